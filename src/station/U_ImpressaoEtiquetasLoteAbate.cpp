// The slaughter lots of the box: the panel shown for order items that take
// them, the shares the operator lists (checked against the order's raw
// material), the shares of the product's last box proposed, the weighing
// locked until "Confirma (F5)", and the shares recorded for the summary's
// selected label.
#include "U_ImpressaoEtiquetas.h"

#include "LotesAbate.h"

#include "entry/U_Erro.h"
#include "entry/U_MensagemPadrao.h"
#include "framework/EventosCampo.h"

#include <QApplication>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Blank text becomes a null value rather than 0, so a field left empty stays distinct from a typed
// zero: " 12 " gives 12, "" gives null.
QVariant numeroDigitado(const QString &texto)
{
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed().toInt());
}

QString textoDe(const QVariant &valor)
{
    return valor.isNull() ? QString() : QString::number(valor.toInt());
}

// isVisible is also false when a parent panel is hidden, so this covers an edit inside a hidden
// panel too.
bool podeFocar(const QWidget *controle)
{
    return controle->isVisible() && controle->isEnabled();
}

// Rebuilds the rows from (lot, pieces) pairs. The table owns the items given to setItem and
// deletes those they replace, so repeated calls leave nothing behind. A negative `atual` selects
// no row.
void mostraParcelas(QTableWidget *grade, const QList<QPair<QVariant, QVariant>> &linhas, int atual)
{
    grade->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        grade->setItem(i, 0, new QTableWidgetItem(textoDe(linhas[i].first)));
        grade->setItem(i, 1, new QTableWidgetItem(textoDe(linhas[i].second)));
    }
    if (atual >= 0)
        grade->selectRow(atual);
}

} // namespace

void TF_ImpressaoEtiquetas::conectaLoteAbate()
{
    for (QLineEdit *edicao : {ui.dbeNumeroLote, ui.dbeQuantidadePecas}) {
        // The range keeps the typed text to digits that always fit the int conversion in
        // numeroDigitado.
        edicao->setValidator(new QIntValidator(0, 999999, edicao));
        eventosCampo->aoTeclar(edicao, [this](QKeyEvent *tecla) { return DBCtrlGrid3KeyDown(tecla); });
    }
    // Each edit writes into the current share as it is typed. With no current share one is
    // inserted first; if that is refused, the text is not recorded. textEdited fires only for the
    // operator's typing, so the setText calls in mostraLoteAbate do not come back here.
    conectaProtegido(ui.dbeNumeroLote, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (Q_LoteAbate.Atual() < 0 && !Q_LoteAbate.Inserir())
            return;
        Q_LoteAbate.DefineSequencia(numeroDigitado(texto));
        mostraLoteAbate();
    });
    conectaProtegido(ui.dbeQuantidadePecas, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (Q_LoteAbate.Atual() < 0 && !Q_LoteAbate.Inserir())
            return;
        Q_LoteAbate.DefinePecas(numeroDigitado(texto));
        mostraLoteAbate();
    });
    conectaProtegido(ui.b_confirmaLote, &QPushButton::clicked, this, &TF_ImpressaoEtiquetas::b_confirmaLoteClick);
    // Only the new row matters. It is -1 when the table has no current cell, which
    // Q_ResumoAfterScroll turns away.
    conectaProtegido(ui.grdResumo, &QTableWidget::currentCellChanged, this,
                     [this](int linha, int, int, int) { Q_ResumoAfterScroll(linha); });
    // Entering the shares' group, from outside it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        // Moving between two controls of the group does nothing, since both are inside. Coming
        // back from another application counts as entering, because `antes` is null then, so the
        // weighing is held again.
        if (agora && ui.GroupBox3->isAncestorOf(agora) && !(antes && ui.GroupBox3->isAncestorOf(antes)))
            ProtegeEvento([this] { GroupBox3Enter(); });
    });
    // The list of shares calls back into the form through these two: one judges a share and may
    // fill its lot id, the other receives the piece total. The total goes into the spin edit
    // before the tare is updated.
    Q_LoteAbate.validaLinha = [this](TParcelaLoteAbate &linha) { return ValidaLoteOP(linha); };
    Q_LoteAbate.aoSomarPecas = [this](int pecas) {
        ui.AdrockSpinEdit1->setValue(pecas);
        Atualiza_Tara();
    };
}

// Decides whether the selected item takes slaughter lots and who fills the piece count: the shares
// when it does, otherwise the operator, if the line allows it.
void TF_ImpressaoEtiquetas::AjustaPainelLoteAbate()
{
    // DetalhesAbertos comes first so that the field is read only from an open query. When the
    // line's own flag is 1 as well, the order's destination has the last word and can still hide
    // the panels.
    bool aplica = DetalhesAbertos() && Q_DetalhesProduto.Campo(QStringLiteral("LOTE_ABATE_ETIQUETA")).toDouble() == 1;
    if (aplica && campoLinha(QStringLiteral("LOTE_ABATE_ETIQUETA_OP_DESTINO")).toDouble() == 1)
        aplica = LoteAbateTesteiraDestino(Q_DetalhesProduto.Campo(QStringLiteral("ID_ORDEM_VENDA")).toDouble());
    ui.pnlLoteAbate->setVisible(aplica);
    ui.pnlResumoLote->setVisible(aplica);
    if (aplica) {
        ui.AdrockSpinEdit1->setReadOnly(true);
        mostraResumoLote();
    } else {
        // Typing is allowed only when both conditions agree: INFORMAR_QTDE_PECAS is 1 and the
        // product does not require a label reading. With 1 and a required reading the count stays
        // read-only.
        ui.AdrockSpinEdit1->setReadOnly(campoLinha(QStringLiteral("INFORMAR_QTDE_PECAS")).toDouble() != 1
                                        || produtoOrdem.vProdutoExigeLeituraEtiqueta);
    }
}

// Unlocks both edits and reopens the list of shares, then shows what it holds. Nothing happens
// while the panel is not visible, so the list is left as it was for items without lots.
void TF_ImpressaoEtiquetas::PreparaLoteAbate()
{
    if (!ui.pnlLoteAbate->isVisible())
        return;
    ui.dbeNumeroLote->setReadOnly(false);
    ui.dbeQuantidadePecas->setReadOnly(false);
    Q_LoteAbate.Fechar();
    Q_LoteAbate.Abrir();
    mostraLoteAbate();
}

// A share is checked only with both its lot and its pieces; a share of
// no pieces is kept without a lot (the weighing confirmation drops it).
bool TF_ImpressaoEtiquetas::ValidaLoteOP(TParcelaLoteAbate &linha)
{
    if (linha.sequencia.isNull() || linha.quantidade_peca.isNull() || linha.quantidade_peca.toInt() == 0)
        return true;
    // An empty optional means the lot is not among the order's raw material; otherwise it carries
    // the lot's id.
    const std::optional<QVariant> lote =
        LoteAbateDaOrdem(BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("ID_TABELA_PCP")).toDouble(), linha.sequencia);
    if (!lote) {
        ExibeMensagemPadrao(QStringLiteral("Lote de Abate ") + textoDe(linha.sequencia)
                                + QStringLiteral(" não informado na Matéria-Prima da OP!"),
                            15, false);
        ui.dbeNumeroLote->setFocus();
        return false;
    }
    // Null and zero pieces have already returned above, so this turns away negative quantities
    // only.
    if (linha.quantidade_peca.toInt() <= 0) {
        ExibeMensagemPadrao(QStringLiteral("É necessário Informar a Quantidade de Peças!"), 15, false);
        ui.dbeQuantidadePecas->setFocus();
        return false;
    }
    // The id is written into the caller's share only once every check has passed; a refused share
    // keeps the id it had.
    linha.id_lote_abate = *lote;
    return true;
}

// Proposes the shares of the product's last box, but only to an open, empty list, so shares
// already listed are neither replaced nor doubled.
void TF_ImpressaoEtiquetas::CarregaUltimosLotesAbate()
{
    try {
        // A current share without a lot number is dropped first. Otherwise a list holding just one
        // blank row would not count as empty and would get no proposal.
        if (Q_LoteAbate.Aberta() && Q_LoteAbate.Atual() >= 0 && Q_LoteAbate.Linha().sequencia.isNull())
            Q_LoteAbate.Excluir();
        if (Q_LoteAbate.Aberta() && Q_LoteAbate.Vazia()) {
            const QList<TParcelaLoteAbate> ultimas =
                UltimoLoteInformado(Q_DetalhesProduto.Campo(QStringLiteral("CODIGO_PRODUTO")).toString(),
                                    BuscaOrdem.Q_OrdemProducao.Campo(QStringLiteral("ID_TABELA_PCP")).toDouble());
            for (const TParcelaLoteAbate &parcela : ultimas) {
                // The first share refused ends the proposal; those stored before it stay in the
                // list.
                if (!Q_LoteAbate.Inserir())
                    break;
                Q_LoteAbate.DefineSequencia(parcela.sequencia);
                Q_LoteAbate.DefinePecas(parcela.quantidade_peca);
                if (!Q_LoteAbate.Gravar())
                    break;
            }
        }
    } catch (const std::exception &) {
        // The proposal is a help: the operator types the shares.
    }
    // Runs after a failure too, so the grid and the edits match whatever shares were left.
    mostraLoteAbate();
}

// After a product entry: the shares of the box are typed first.
void TF_ImpressaoEtiquetas::abreLotesAbate()
{
    if (ui.Edit2->text().trimmed().isEmpty() || !ui.pnlLoteAbate->isVisible()
        || Q_DetalhesProduto.Campo(QStringLiteral("LOTE_ABATE_ETIQUETA")).toDouble() != 1)
        return;
    // The list has to be open before the focus moves: entering the group runs
    // CarregaUltimosLotesAbate, which proposes nothing to a closed list.
    if (!Q_LoteAbate.Aberta())
        Q_LoteAbate.Abrir();
    ui.dbeNumeroLote->setFocus();
}

// Tells the weighing confirmation whether the box may go on: true at once for items without lots,
// false when no share with pieces is left.
bool TF_ImpressaoEtiquetas::confereLotesAbate()
{
    if (Q_DetalhesProduto.Campo(QStringLiteral("LOTE_ABATE_ETIQUETA")).toDouble() != 1 || !ui.pnlLoteAbate->isVisible())
        return true;
    ui.AdrockSpinEdit1->setValue(0);
    // Shares of no pieces go first: a box whose shares all had none has none.
    for (int i = Q_LoteAbate.Count() - 1; i >= 0; --i)
        if (Q_LoteAbate.Campo(i, QStringLiteral("QUANTIDADE_PECA")).toInt() == 0) {
            // Counting down keeps the indexes valid, since a removal shifts only rows already
            // visited: with pieces 5, 0, 0 rows 2 and 1 go and row 0 stays. A null quantity reads
            // as 0 and goes as well.
            Q_LoteAbate.Posiciona(i);
            Q_LoteAbate.Excluir();
        }
    mostraLoteAbate();
    if (Q_LoteAbate.Vazia()) {
        ExibeMensagemPadrao(QStringLiteral("É necessário confirmar os Lotes <F3> "), 18, true);
        return false;
    }
    return true;
}

void TF_ImpressaoEtiquetas::SomaPecasLoteAbate()
{
    ui.AdrockSpinEdit1->setValue(Q_LoteAbate.SomaPecas());
}

// Entering the shares proposes the last box's and holds the weighing until
// they are confirmed.
void TF_ImpressaoEtiquetas::GroupBox3Enter()
{
    CarregaUltimosLotesAbate();
    // Held until b_confirmaLoteClick sets it true again, so a box cannot be weighed against shares
    // still being edited.
    pesagem.pesagemAtiva = false;
    ui.b_confirmaLote->setEnabled(true);
    ui.BitBtn3->setEnabled(false);
}

// Ends the editing of the shares: puts their total into the piece count and releases the weighing
// that GroupBox3Enter held. An empty list or a refused insert returns early, leaving the weighing
// held.
void TF_ImpressaoEtiquetas::b_confirmaLoteClick()
{
    if (Q_LoteAbate.Vazia()) {
        ExibeMensagemPadrao(QStringLiteral("É necessário Informar Lote Abate e a Quantidade de Peças!"), 15, false);
        return;
    }
    if (!Q_LoteAbate.Inserir())
        return;
    Q_LoteAbate.Gravar();
    SomaPecasLoteAbate();
    pesagem.pesagemAtiva = true;
    ui.BitBtn3->setFocus();
    ui.b_confirmaLote->setEnabled(false);
    mostraLoteAbate();
}

// Returns true for the keys handled here and false for the rest, such as digits.
bool TF_ImpressaoEtiquetas::DBCtrlGrid3KeyDown(QKeyEvent *key)
{
    const bool noLote = focusWidget() == ui.dbeNumeroLote;
    const bool nasPecas = focusWidget() == ui.dbeQuantidadePecas;
    if (key->key() == Qt::Key_F2) {
        ui.btnProduto->click();
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (noLote) {
            ui.dbeQuantidadePecas->setFocus();
        } else if (nasPecas) {
            // The focus moves before the insert, so if ValidaLoteOP is called during it and sends
            // the operator back to a field, that focus is the one that remains. A new share is
            // asked for only when both fields are filled.
            ui.dbeNumeroLote->setFocus();
            if (!ui.dbeNumeroLote->text().isEmpty() && !ui.dbeQuantidadePecas->text().isEmpty())
                Q_LoteAbate.Inserir();
            mostraLoteAbate();
        }
        return true;
    }
    // Delete without Ctrl falls through to the switch and returns false, leaving it for editing
    // the text.
    if (key->key() == Qt::Key_Delete && key->modifiers() & Qt::ControlModifier) {
        if (!Q_LoteAbate.Vazia())
            Q_LoteAbate.Excluir();
        mostraLoteAbate();
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        navegaLoteAbate(key->key());
        return true;
    default:
        return false;
    }
}

// The arrows move between the two edits and the shares; leaving a share
// stores it when it has pieces, else drops the changes.
void TF_ImpressaoEtiquetas::navegaLoteAbate(int tecla)
{
    const bool noLote = focusWidget() == ui.dbeNumeroLote;
    const bool nasPecas = focusWidget() == ui.dbeQuantidadePecas;
    if (tecla == Qt::Key_Left && nasPecas)
        ui.dbeNumeroLote->setFocus();
    if (tecla == Qt::Key_Right && noLote)
        ui.dbeQuantidadePecas->setFocus();
    // Left and Right end here: they change field within the same share, so nothing is stored or
    // cancelled.
    if (tecla != Qt::Key_Up && tecla != Qt::Key_Down)
        return;
    const auto estado = Q_LoteAbate.Estado();
    // The pending share is settled before the position changes. If Gravar refuses it, the move is
    // abandoned and the operator stays on it.
    if (estado == TLotesAbateCaixa::Editando || estado == TLotesAbateCaixa::Inserindo) {
        if (ui.dbeQuantidadePecas->text().isEmpty())
            Q_LoteAbate.Cancelar();
        else if (!Q_LoteAbate.Gravar())
            return;
    }
    // Down past the last share starts a new one: with 3 shares, from index 1 it goes to 2 (2 < 3),
    // and from index 2 it inserts.
    if (tecla == Qt::Key_Up)
        Q_LoteAbate.Posiciona(Q_LoteAbate.Atual() - 1);
    else if (Q_LoteAbate.Atual() + 1 < Q_LoteAbate.Count())
        Q_LoteAbate.Posiciona(Q_LoteAbate.Atual() + 1);
    else if (Q_LoteAbate.Inserir() && podeFocar(ui.dbeNumeroLote))
        ui.dbeNumeroLote->setFocus();
    mostraLoteAbate();
}

void TF_ImpressaoEtiquetas::teclaF3LoteAbate()
{
    CarregaUltimosLotesAbate();
    // F3 switches between the two edits; from anywhere else it goes to the lot number.
    QWidget *destino = focusWidget() == ui.dbeQuantidadePecas ? ui.dbeNumeroLote
                       : focusWidget() == ui.dbeNumeroLote    ? ui.dbeQuantidadePecas
                                                              : ui.dbeNumeroLote;
    if (podeFocar(destino))
        destino->setFocus();
}

// The shares listed, the current one in the two edits.
void TF_ImpressaoEtiquetas::mostraLoteAbate()
{
    QList<QPair<QVariant, QVariant>> linhas;
    for (int i = 0; i < Q_LoteAbate.Count(); ++i)
        linhas.append({Q_LoteAbate.Campo(i, QStringLiteral("SEQUENCIA")),
                       Q_LoteAbate.Campo(i, QStringLiteral("QUANTIDADE_PECA"))});
    mostraParcelas(ui.DBCtrlGrid3, linhas, Q_LoteAbate.Atual());
    const TParcelaLoteAbate atual = Q_LoteAbate.Linha();
    // Written only when different, because setText moves the cursor to the end and this runs on
    // every keystroke. Text that converts to another form is rewritten: "007" becomes "7".
    if (ui.dbeNumeroLote->text() != textoDe(atual.sequencia))
        ui.dbeNumeroLote->setText(textoDe(atual.sequencia));
    if (ui.dbeQuantidadePecas->text() != textoDe(atual.quantidade_peca))
        ui.dbeQuantidadePecas->setText(textoDe(atual.quantidade_peca));
}

void TF_ImpressaoEtiquetas::Q_ResumoAfterScroll(int linha)
{
    // The row can be -1 or lie beyond the loaded summary while the table is being refilled.
    if (!ui.pnlResumoLote->isVisible() || linha < 0 || linha >= Q_Resumo.Count())
        return;
    // Kept in loteProducao because mostraResumoLote reads it from there, also when
    // AjustaPainelLoteAbate calls it without a row.
    loteProducao.idLoteEntradaResumo = Q_Resumo.Campo(linha, QStringLiteral("ID_LOTE_ENTRADA"));
    mostraResumoLote();
}

// The shares recorded for the summary's selected label.
void TF_ImpressaoEtiquetas::mostraResumoLote()
{
    // Emptied first, so a label with no recorded shares shows an empty grid instead of the
    // previous label's.
    loteProducao.Q_ResumoLote.clear();
    for (const TParcelaLoteAbate &parcela : ResumoLote(loteProducao.idLoteEntradaResumo))
        loteProducao.Q_ResumoLote.append({{QStringLiteral("ID_LOTE_ABATE"), parcela.id_lote_abate},
                                          {QStringLiteral("NUMERO_LOTE"), parcela.numero_lote},
                                          {QStringLiteral("SEQUENCIA"), parcela.sequencia},
                                          {QStringLiteral("QUANTIDADE_PECA"), parcela.quantidade_peca}});
    QList<QPair<QVariant, QVariant>> linhas;
    // as_const keeps the range-for from detaching, and so copying, the shared list.
    for (const QVariantMap &parcela : std::as_const(loteProducao.Q_ResumoLote))
        linhas.append({parcela.value(QStringLiteral("SEQUENCIA")), parcela.value(QStringLiteral("QUANTIDADE_PECA"))});
    mostraParcelas(ui.grdResumoLote, linhas, -1);
}
