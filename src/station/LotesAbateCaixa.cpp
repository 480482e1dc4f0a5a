/*
 * Keeps a box's slaughter-lot shares in memory as an editable list with one current row. It is
 * closed, browsing, editing or inserting; setting a value while browsing starts an edit, which
 * Gravar stores or Cancelar undoes. Saving, deleting a stored row and closing report the piece
 * total through aoSomarPecas.
 */
#include "LotesAbateCaixa.h"

void TLotesAbateCaixa::Abrir()
{
    Fechar();
    estado = Navegando;
}

void TLotesAbateCaixa::Fechar()
{
    linhas.clear();
    atual = -1;
    estado = Fechada;
    modificada = false;
    if (aoSomarPecas)
        aoSomarPecas(0);
}

QVariant TLotesAbateCaixa::Campo(int linha, const QString &nome) const
{
    if (linha < 0 || linha >= linhas.size())
        return {};
    const TParcelaLoteAbate &p = linhas[linha];
    const QString campo = nome.toUpper();
    if (campo == QLatin1String("NUMERO_LOTE"))
        return p.numero_lote;
    if (campo == QLatin1String("ID_LOTE_ABATE"))
        return p.id_lote_abate;
    if (campo == QLatin1String("QUANTIDADE_PECA"))
        return p.quantidade_peca;
    if (campo == QLatin1String("SEQUENCIA"))
        return p.sequencia;
    return {};
}

void TLotesAbateCaixa::Posiciona(int linha)
{
    if (linha >= 0 && linha < linhas.size())
        atual = linha;
}

bool TLotesAbateCaixa::Localiza(const QVariant &sequencia)
{
    // Rows without a sequence are skipped, because null converts to 0 and would match a search for
    // 0. When nothing matches, the current row stays put.
    for (int i = 0; i < linhas.size(); ++i)
        if (!linhas[i].sequencia.isNull() && linhas[i].sequencia.toDouble() == sequencia.toDouble()) {
            atual = i;
            return true;
        }
    return false;
}

bool TLotesAbateCaixa::Inserir()
{
    if (estado == Editando || estado == Inserindo) {
        // A changed row must be saved before a new one is added, and if it is refused nothing is
        // inserted. An untouched row is cancelled instead, so repeated inserts do not pile up
        // blank rows.
        if (modificada) {
            if (!Gravar())
                return false;
        } else {
            Cancelar();
        }
    }
    linhas.append(TParcelaLoteAbate());
    atual = int(linhas.size()) - 1;
    estado = Inserindo;
    modificada = false;
    return true;
}

void TLotesAbateCaixa::editar()
{
    // The backup is taken only on leaving browsing, so later changes in the same edit still cancel
    // back to the first values. An inserted row needs none, as cancelling removes it.
    if (estado == Navegando && atual >= 0) {
        original = linhas[atual];
        estado = Editando;
    }
}

void TLotesAbateCaixa::DefineSequencia(const QVariant &sequencia)
{
    if (atual < 0)
        return;
    editar();
    linhas[atual].sequencia = sequencia;
    modificada = true;
}

void TLotesAbateCaixa::DefinePecas(const QVariant &pecas)
{
    if (atual < 0)
        return;
    editar();
    linhas[atual].quantidade_peca = pecas;
    modificada = true;
}

bool TLotesAbateCaixa::Gravar()
{
    if (estado != Editando && estado != Inserindo)
        return true;
    // Validation runs on a copy: a refusal leaves the row still being edited and the total
    // unreported.
    TParcelaLoteAbate linha = linhas[atual];
    if (validaLinha && !validaLinha(linha))
        return false;
    linhas[atual] = linha;
    estado = Navegando;
    modificada = false;
    // The sequence is noted before the total is reported, so that the row can be found again
    // whatever the callback did to the position.
    const QVariant sequencia = linha.sequencia;
    somaPecas();
    if (!sequencia.isNull())
        Localiza(sequencia);
    return true;
}

void TLotesAbateCaixa::Cancelar()
{
    if (estado == Inserindo) {
        linhas.removeAt(atual);
        atual = int(linhas.size()) - 1;
    } else if (estado == Editando) {
        linhas[atual] = original;
    }
    if (estado != Fechada)
        estado = Navegando;
    modificada = false;
}

void TLotesAbateCaixa::Excluir()
{
    if (atual < 0)
        return;
    // An unsaved insertion was never in a reported total, so dropping it reports nothing.
    if (estado == Inserindo) {
        Cancelar();
        return;
    }
    estado = Navegando;
    modificada = false;
    linhas.removeAt(atual);
    // Deleting the last of three rows gives min(2, 1) = 1, the new last row; deleting the only row
    // gives -1, no current row.
    atual = qMin(atual, int(linhas.size()) - 1);
    const QVariant sequencia = Linha().sequencia;
    somaPecas();
    if (!sequencia.isNull())
        Localiza(sequencia);
}

int TLotesAbateCaixa::SomaPecas() const
{
    int soma = 0;
    // A row without pieces adds 0, so 2, null and 3 total 5.
    for (const TParcelaLoteAbate &p : linhas)
        soma += p.quantidade_peca.toInt();
    return soma;
}

void TLotesAbateCaixa::somaPecas()
{
    if (aoSomarPecas)
        aoSomarPecas(SomaPecas());
}
