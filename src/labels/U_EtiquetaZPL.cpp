#include "U_EtiquetaZPL.h"

#include "BloqueioImpressaoPorta.h"
#include "FormatoNumero.h"
#include "LayoutRegistro.h"
#include "ParametrosLayout.h"
#include "U_GeraEtiquetaProducao.h"
#include "U_PortaImpressao.h"

#include "entry/Errors.h"
#include "entry/Query.h"
#include "entry/U_KORVA.h"

#include <QFile>

#include <cmath>
#include <mutex>

namespace {

// A run through the spool holds no port lock for its whole run; what it
// still writes to the port (templates, record layouts sent directly) takes
// the lock for that write, so two labels never reach a port together.
std::unique_lock<QMutex> bloqueioEscritaPorta(const TEtiqueta &e)
{
    return e.usaSpoolImpressora ? std::unique_lock<QMutex>(BloqueioImpressaoPorta) : std::unique_lock<QMutex>();
}

// Every parameter of the query takes the label's value of its name; a name
// the record layouts do not know is null.
void BindParametrosRegistro(TQuery &q, const TParametrosEtiquetaList &parametros)
{
    for (const QString &nome : q.ParamNames()) {
        if (const TParametrosEtiqueta *p = parametros.GetParam(nome))
            BindParametro(q, *p);
        else
            q.bindNull(nome);
    }
}

QString MensagemSemDados(const QString &chave, const QStringList &nomes, const TParametrosEtiquetaList &parametros)
{
    QString texto = QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (") + chave
        + QStringLiteral(") ! Parametros: ");
    for (const QString &nome : nomes) {
        const TParametrosEtiqueta *p = parametros.GetParam(nome);
        texto += nome + QStringLiteral(" = ") + (p ? TextoValor(p->valor) : QString()) + u'\n';
    }
    return texto + QStringLiteral("Total parametros: ") + QString::number(nomes.size());
}

// Shows a message of a printer routine through the worker.
MostraMensagem MensagemDoGerador(TGeraEtiquetaTesteira &gerador)
{
    return [&gerador](const QString &texto, int tamanhoFonte, bool disparaSom) {
        gerador.mensagemSincronizada = texto;
        gerador.tamanhoFonteMsg = tamanhoFonte;
        gerador.disparaSomErro = disparaSom;
        gerador.MostrarMensagem();
    };
}

// Deletes the print file, if there is one, when the label's print ends,
// whatever happened to it.
struct ApagaArquivo {
    const QString &arquivo;
    ~ApagaArquivo()
    {
        if (!arquivo.isEmpty() && QFile::exists(arquivo))
            QFile::remove(arquivo);
    }
};

// Sends the print file through the spool or to the label's port; true when
// that failed (the operator has been told why).
bool EnvioFalhou(TGeraEtiquetaTesteira &gerador, const QString &arquivo)
{
    const TEtiqueta &e = gerador.etiqueta;
    if (e.usaSpoolImpressora)
        return EnviarArquivoSpool(arquivo, QString(), MensagemDoGerador(gerador)) != 0;
    return EnviarArquivoPorta(arquivo, e.portaImpressora, MensagemDoGerador(gerador));
}

// A printer target that labels may not be sent to: the operator is told
// why and the label is undone as a failed print.
bool PortaRecusada(TGeraEtiquetaTesteira &gerador)
{
    const QString recusa = RecusaAlvoImpressora(gerador.etiqueta.portaImpressora);
    if (recusa.isEmpty())
        return false;
    gerador.Mensagem(recusa, 20);
    gerador.CancelarEtiqueta(QStringLiteral("04-Falha na impressão"));
    gerador.etiquetaImpressa = false;
    return true;
}

// Record layout: rendered by the database, written to a print file that is
// sent to the printer, or sent directly when it has a Unicode field. A
// label that cannot be printed is undone.
bool ImprimirLayoutRegistro(TGeraEtiquetaTesteira &gerador, double idLayout, const TQuery &layout)
{
    TEtiqueta &e = gerador.etiqueta;
    const QString chave = FloatToStr(idLayout);
    bool impressa = false;
    // A label is undone at most once; a failed undo ends the run.
    bool desfeita = false;
    const auto desfazer = [&](const QString &motivo) {
        gerador.CancelarEtiqueta(motivo);
        desfeita = true;
    };
    QString arquivo;
    const ApagaArquivo apaga{arquivo};
    try {
        arquivo = NomeArquivoImpressao(PastaArquivosImpressao(), e.numeroCaixa);
        if (layout.AsInteger(QStringLiteral("ATIVO")) == 0) {
            gerador.Mensagem(QStringLiteral("O Layout Informado(") + chave
                                 + QStringLiteral(") encontra-se inativo! Por favor, verifique!"),
                             20);
            throw EAbort();
        }
        const bool sqlFixa = !e.sqlFixaImpressao.trimmed().isEmpty();
        TQuery dados;
        dados.setSql(sqlFixa ? e.sqlFixaImpressao : layout.AsString(QStringLiteral("SQL")));
        const QStringList nomes = dados.ParamNames();
        const TParametrosEtiquetaList parametros = ParametrosLayout(e, nomes, TTipoLayout::Registro);
        BindParametrosRegistro(dados, parametros);
        dados.Open();

        const QString campos = MontarSelectLayout(idLayout, dados, gerador.Impressaodll);
        TQuery render;
        render.setSql(ConsultaRenderizacao(campos, sqlFixa ? e.sqlFixaImpressao.trimmed()
                                                           : layout.AsString(QStringLiteral("SQL"))));
        BindParametrosRegistro(render, parametros);
        render.Open();
        if (render.Eof()) {
            const QString mensagem = MensagemSemDados(chave, nomes, parametros);
            desfazer(QStringLiteral("02-") + mensagem);
            gerador.Mensagem(mensagem, 20);
        } else if (gerador.Impressaodll) {
            const auto bloqueio = bloqueioEscritaPorta(e);
            EnviarTextoImpressora(TextoDiretoLayout(render), e.portaImpressora);
            impressa = true;
        } else {
            GravarArquivoImpressao(arquivo, LinhasLayout(render));
            impressa = true;
        }
    } catch (const EFalhaCancelamento &) {
        throw;
    } catch (const std::exception &erro) {
        const QString mensagem = QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\n")
            + TextoValor(layout.FieldByName(QStringLiteral("ID_LAYOUT_EXP"))) + QStringLiteral(" - ")
            + layout.AsString(QStringLiteral("DESCRICAO")) + QStringLiteral("!\n\n") + QString::fromUtf8(erro.what());
        gerador.Mensagem(mensagem, 9);
        impressa = false;
        desfazer(QStringLiteral("03-") + mensagem);
    }

    if (idLayout != 0)
        RegistraUsoLayout(Data_Base(), idLayout);
    if (e.setaImpressaoClassificacaoFinalRastreabilidade && !e.cracha.trimmed().isEmpty())
        gerador.MarcarRegistroAbate();
    if (!gerador.Impressaodll && !desfeita && EnvioFalhou(gerador, arquivo)) {
        impressa = false;
        desfazer(QStringLiteral("04-Falha na impressão"));
    }
    gerador.Impressaodll = false;
    gerador.etiquetaImpressa = impressa;
    return impressa;
}

// The internal-label mode's extra parameters, read on the user-interface
// thread: one text parameter per row.
void AdicionarParametrosAdicionais(TGeraEtiquetaTesteira &gerador, TParametrosEtiquetaList &itens)
{
    gerador.Sincronizar([&] {
        TDataSetEstacao *adicionais = gerador.etiqueta.Q_ParametrosAdicionais;
        if (!adicionais || !adicionais->Active())
            return;
        for (adicionais->First(); !adicionais->Eof(); adicionais->Next())
            itens.Add({adicionais->FieldByName(QStringLiteral("parametro")).toString(),
                       adicionais->FieldByName(QStringLiteral("valor")).toString(), tpTexto});
    });
}

// Template layout: a label that cannot be printed is shown and undone, as a
// record layout's is: a label that did not reach the printer as a failed
// print, any other failure as a layout error.
bool ImprimirLayoutModelo(TGeraEtiquetaTesteira &gerador, double idLayout, const QString &sqlLayout)
{
    const TEtiqueta &e = gerador.etiqueta;
    bool impressa = false;
    try {
        TQuery consulta;
        consulta.setSql(sqlLayout);
        TParametrosEtiquetaList itens =
            ParametrosLayout(e, consulta.ParamNames(), TTipoLayout::Modelo, gerador.quantidadeEtiquetasInternas);
        if (e.etiquetaInterna)
            AdicionarParametrosAdicionais(gerador, itens);
        const auto bloqueio = bloqueioEscritaPorta(e);
        impressa = itens.ImprimirNovoLayout(e.portaImpressora, e.sqlFixaImpressao, QString(), idLayout);
    } catch (const EFalhaImpressao &erro) {
        gerador.Mensagem(erro.message(), 20);
        gerador.CancelarEtiqueta(QStringLiteral("04-Falha na impressão"));
    } catch (const std::exception &erro) {
        const QString mensagem = QString::fromUtf8(erro.what());
        gerador.Mensagem(mensagem, 20);
        gerador.CancelarEtiqueta(QStringLiteral("03-") + mensagem);
    }
    gerador.etiquetaImpressa = impressa;
    return impressa;
}

} // namespace

bool ImprimirEtiquetaLayout(TGeraEtiquetaTesteira &gerador, bool secundario)
{
    const TEtiqueta &e = gerador.etiqueta;
    const bool temSecundario = std::trunc(e.idLayoutImpressaoSecundaria) > 0;
    if (secundario && !temSecundario)
        return true;
    const double idLayout = secundario ? e.idLayoutImpressaoSecundaria : e.idLayoutImpressao;

    TQuery layout;
    layout.SQL = {QStringLiteral("SELECT L.ID_LAYOUT_EXP, L.DESCRICAO, L.PREFIXO, L.EXTENSAO, L.TIPO, L.ID_IDIOMA, L.SQL,"),
                  QStringLiteral("       L.ATIVO, NVL(L.NOVO_LAYOUT, 0) NOVO_LAYOUT"),
                  QStringLiteral("  FROM KORVA_VEN.LAYOUT_EXP L"),
                  QStringLiteral(" WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT")};
    layout.bindFloat(QStringLiteral("ID_LAYOUT"), idLayout);
    layout.Open();
    if (layout.Eof()) {
        gerador.Mensagem(QStringLiteral("Verifique a existência do Layout Informado(") + FloatToStr(idLayout)
                             + QStringLiteral(")!"),
                         20);
        throw EAbort();
    }
    const bool modelo = layout.AsInteger(QStringLiteral("NOVO_LAYOUT")) == 1;
    // Only a record layout's print file can go through the spool instead.
    if ((modelo || !e.usaSpoolImpressora) && PortaRecusada(gerador))
        return false;
    if (modelo)
        return ImprimirLayoutModelo(gerador, idLayout, layout.AsString(QStringLiteral("SQL")));
    return ImprimirLayoutRegistro(gerador, idLayout, layout);
}
