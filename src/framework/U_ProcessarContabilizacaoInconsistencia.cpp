/*
 * Lists accounting inconsistencies in a dialog and prints them as a report.
 * ExibeInconsistenciasContabeis opens the query and shows the dialog only when there are rows. The
 * AfterOpen handler then has the grid's columns arranged and the total filled in. Printing goes
 * from B_ImprimeClick through Relatorio to TRelatorioInconsistencias, which walks the same query
 * the grid shows, so the current row is shared between screen and report.
 */
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "BarraFerramentas.h"
#include "LigaGrade.h"
#include "U_Relatorio_Default5.h"

#include "entry/CachedQuery.h"
#include "entry/Interaction.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The report: company and period under the title, one line per
// inconsistency with its full description.
class TRelatorioInconsistencias : public TF_Relatorio_Default5 {
public:
    TRelatorioInconsistencias(TCachedQuery *dados, const QString &empresa, const QString &periodo)
        : dados(dados), empresa(empresa), periodo(periodo)
    {
        QRLabel1 = QStringLiteral("Relação Inconsistências Contabilização");
        QRLabel6.Caption = QStringLiteral("Pag.:");
    }

protected:
    // Starts again from the first row, so the same report object can be printed more than once.
    void Inicia() override { proxima = 0; }

    // Repeats the company and period on each page, then prints from `proxima` on. Returns true
    // when rows remain for another page and false when all are printed.
    bool ImprimeCorpo(QPainter &painter, int topo, int base) override
    {
        const int largura = BandWidth();
        int y = topo;
        painter.drawText(QRect(0, y, largura, 16), Qt::AlignLeft, QStringLiteral("Empresa: ") + empresa);
        y += 16;
        painter.drawText(QRect(0, y, largura, 16), Qt::AlignLeft, QStringLiteral("Período: ") + periodo);
        y += 22;
        for (; proxima < dados->rowCount(); ++proxima) {
            // FieldByName reads the current row, so the query itself has to move; Relatorio puts
            // it back afterwards.
            dados->setRecNo(proxima);
            const QString linha = QStringList{dados->FieldByName(QStringLiteral("CODIGO_EMPRESA")).toString(),
                                              dados->FieldByName(QStringLiteral("ESPECIE")).toString(),
                                              dados->FieldByName(QStringLiteral("DATA")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                              dados->FieldByName(QStringLiteral("CHAVE")).toString(),
                                              dados->FieldByName(QStringLiteral("DOCUMENTO")).toString()}
                                      .join(QStringLiteral("   "));
            const QString descricao = dados->FieldByName(QStringLiteral("DESCRICAO_ERRO")).toString();
            // Measures the wrapped description in a rectangle far taller than needed, to learn its
            // height before deciding whether the entry fits.
            const QRect caixa = painter.boundingRect(QRect(20, 0, largura - 20, 10000), Qt::TextWordWrap, descricao);
            // The first entry of a page, at topo + 38, is drawn even if it is too tall; otherwise
            // it would be put off to a new page for ever. With topo 0, base 100 and a description
            // 60 high, the entry at 38 would end at 114 but is printed, and the next one, at 118,
            // goes to the following page.
            if (y + 16 + caixa.height() > base && y > topo + 38)
                return true;
            painter.drawText(QRect(0, y, largura, 16), Qt::AlignLeft, linha);
            painter.drawText(QRect(20, y + 16, largura - 20, caixa.height()), Qt::TextWordWrap, descricao);
            // 16 for the heading line, the description's height, and a gap of 4 before the next
            // entry.
            y += 20 + caixa.height();
        }
        return false;
    }

private:
    TCachedQuery *dados;
    QString empresa;
    QString periodo;
    int proxima = 0;
};

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent), DBGrid1(new QTableView(Corpo)), lblTotal(new QLabel(Corpo)),
      Q_Inconsistencia(new TCachedQuery(this))
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    B_Imprime = criaBotaoBarra(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                               QStringLiteral("Imprimir o relatório"));
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->ReadOnly = true;
    // The grid shows the description cut to 250 characters, while I.* still brings the full
    // DESCRICAO_ERRO that the report prints.
    Q_Inconsistencia->SQL = {QStringLiteral("SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO"),
                             QStringLiteral("  FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO I"),
                             QStringLiteral(" ORDER BY I.DATA, I.ESPECIE")};
    LigaGrade(DBGrid1, Q_Inconsistencia);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *layout = new QVBoxLayout(Corpo);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(lblTotal, 0, Qt::AlignRight);

    connect(Q_Inconsistencia, &TCachedQuery::AfterOpen, this, [this] {
        // Field and caption of each column to show, in order from left to right.
        static const QList<QPair<QString, QString>> colunas{
            {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa")}, {QStringLiteral("DATA"), QStringLiteral("Data")},
            {QStringLiteral("CHAVE"), QStringLiteral("Chave")},           {QStringLiteral("ESPECIE"), QStringLiteral("Espécie")},
            {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento")},   {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}};
        const QStringList campos = Q_Inconsistencia->FieldNames();
        // Hides everything first, so a field that the SELECT * brings but the list above does not
        // name stays out of sight.
        for (int i = 0; i < campos.size(); ++i)
            DBGrid1->setColumnHidden(i, true);
        for (int visual = 0; visual < colunas.size(); ++visual) {
            const int coluna = Q_Inconsistencia->FieldIndex(colunas[visual].first);
            if (coluna < 0)
                continue;
            Q_Inconsistencia->setDisplayLabel(colunas[visual].first, colunas[visual].second);
            DBGrid1->setColumnHidden(coluna, false);
            // The column's present position is read anew each time, because every move shifts the
            // sections between its old and new places.
            DBGrid1->horizontalHeader()->moveSection(DBGrid1->horizontalHeader()->visualIndex(coluna), visual);
        }
        lblTotal->setText(QStringLiteral("Total:") + QLocale().toString(Q_Inconsistencia->RecordCount()));
    });
    conectaProtegido(B_Imprime, &QToolButton::clicked, this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);

    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    // One reading serves both ends of the period, so they cannot fall on different days.
    const QString hoje = DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::Relatorio(QPrinter &printer)
{
    TRelatorioInconsistencias relatorio(Q_Inconsistencia, sEmpresaContabil, sPeriodoContabil);
    // Printing leaves the query on another row; the saved number returns it, and with it the
    // grid's selection, to where the user was.
    const int linha = Q_Inconsistencia->RecNo();
    relatorio.Print(printer);
    Q_Inconsistencia->setRecNo(linha);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // The dialog writes the user's choices into this printer, which is used only if the dialog is
    // accepted.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialogo(&printer, this);
    dialogo.setObjectName(QStringLiteral("PrintDialog"));
    if (Interaction::exec(dialogo) == QDialog::Accepted)
        Relatorio(printer);
}

void ExibeInconsistenciasContabeis()
{
    TF_ProcessarContabilizacaoInconsistencia dialogo;
    // Opened before the dialog is shown, so that an empty result brings up no window at all.
    dialogo.Q_Inconsistencia->Open();
    if (!dialogo.Q_Inconsistencia->IsEmpty())
        Interaction::exec(dialogo);
}
