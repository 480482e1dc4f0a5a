/*
 * Builds the tabbed screen that edits one production parameter record and applies the rules that
 * tie its fields together. The layout is driven by the column table: each montaX method names
 * places, criaCampos fetches the columns of a place, and criaEditor makes the control and
 * registers it in campos under the upper-case column name. The rules, the locks and MostraCampo
 * then find controls by column name, so the pages must be built before any of them runs. FormShow
 * sets the enabled state for the current record, clicks on the check boxes run the rules again,
 * and changing the main tab refreshes the label limit and moves the focus. Edits go to the query
 * handed in by the list, which this screen shares.
 */
#include "U_ParametroDetalhe.h"

#include "ColunasParametros.h"
#include "U_ParametroDetalheHintRastreabilidade.h"
#include "U_ParametroSQL.h"

#include "devices/U_PortaComunicacao.h"
#include "entry/Interaction.h"
#include "entry/Query.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"
#include "entry/CachedQuery.h"
#include "framework/DBControles.h"
#include "framework/DBEdit.h"
#include "framework/EventosSaida.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The movement types a saved code locks on this screen.
const QStringList kTiposTravados{
    QStringLiteral("PRODUCAO"), QStringLiteral("DESOSSA"), QStringLiteral("RECLASSIFICACAO_SAIDA"),
    QStringLiteral("REPROCESSAMENTO_SAIDA"), QStringLiteral("RECLASSIFICACAO"), QStringLiteral("RECEPCAO_ENTRADA"),
    QStringLiteral("RECEPCAO_COMPRA_PRODUTOS"), QStringLiteral("RECEPCAO_IMPORTACAO_PRODUTO"),
    QStringLiteral("RECEPCAO_CANCELAMENTO_NFE"), QStringLiteral("RECEPCAO_DEVOLUCAO"),
    QStringLiteral("RECEPCAO_ENTRADA_MATERIAL"), QStringLiteral("RECEPCAO_TRANSFERENCIA_EXP"),
    QStringLiteral("TIPO_MOV_QUARTEIO_ENTRADA"), QStringLiteral("TIPO_MOV_QUARTEIO_SAIDA"),
    QStringLiteral("ESTORNO_ENTRADA"), QStringLiteral("ESTORNO_SAIDA"), QStringLiteral("REPROCESSAMENTO"),
    QStringLiteral("ENTRADA_BALANCO_PRODUTO"), QStringLiteral("SAIDA_BALANCO_PRODUTO"),
    QStringLiteral("ESTORNO_EXPEDICAO"), QStringLiteral("EXPEDICAO"), QStringLiteral("ID_TIPO_MOVIM_PESAGEM_PRODUTO"),
    QStringLiteral("REQUISICAO_ESTORNO"), QStringLiteral("DECOMPOSICAO_ENTRADA"), QStringLiteral("DECOMPOSICAO_SAIDA"),
    QStringLiteral("TP_MOV_QUARTEIO_AUTO_AJUSTE_E"), QStringLiteral("TP_MOV_QUARTEIO_AUTO_AJUSTE_S"),
    QStringLiteral("TIPO_MOV_ENTRADA_REMESSA"), QStringLiteral("TIPO_MOV_SAIDA_REMESSA_ARMAZEM"),
    QStringLiteral("TIPO_MOV_ESTORNO_ENT_REMESSA"), QStringLiteral("TIPO_MOV_ESTORNO_SAIDA_REMESSA")};

const QString kHintMascara = QStringLiteral(
    "Exemplo de Máscara.\r\nssss/dd/mm/aa-XX-Y-Z\r\nssss - Número de controle veterinário (Nº do SIF) do "
    "estabelecimento de abate;\r\ndd/mm/aa - Dia/mês/ano do abate;\r\nXX - Número do lote (01, 02, etc.)\r\nY - Sexo "
    "dos animais do lote (1=macho e 2=fêmea)\r\nZ - Idade aproximada (1, 2 ou 3)");

// The date of a time of day stored as a date-time, when the field has none.
const QDate kDataZero(1899, 12, 30);

// The trailing stretch is part of the contract: adicionaCampo later adds labels and editors to
// this row by inserting them just before its last item. A null parent is fine for rows that are
// put into a layout, which gives them their parent.
QWidget *emLinha(QWidget *pai, std::initializer_list<QWidget *> widgets)
{
    auto *caixa = new QWidget(pai);
    auto *layout = new QHBoxLayout(caixa);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    layout->addStretch(1);
    return caixa;
}

} // namespace

TF_ParametroDetalhe::TF_ParametroDetalhe(TCachedQuery *parametros, QWidget *parent)
    : TF_DetailGrid5(parent), lblEmpresa(new QLabel(QStringLiteral("Empresa"), Corpo)),
      RAZAO_SOCIAL(new TDBEdit(parametros, QStringLiteral("RAZAO_SOCIAL"), Corpo)),
      PageControl1(new QTabWidget(Corpo)), PageTiposMovimento(new QTabWidget), PageExpedicao(new QTabWidget),
      PagePermissoes(new QTabWidget), btnHintRastreabilidade(new QPushButton(QStringLiteral("?"))),
      chkLimitarEtiquetasMultiplas(new QCheckBox(QStringLiteral("Limitar Quantidade Etiquetas Múltiplas")))
{
    // Must come before the montaX calls, because the editors they create bind to MainTable.
    // RAZAO_SOCIAL is created earlier, in the initializer list, and so takes the parameter
    // instead.
    MainTable = parametros;
    setObjectName(QStringLiteral("F_ParametroDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Parâmetros Módulo Produção"));
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageTiposMovimento->setObjectName(QStringLiteral("PageTiposMovimento"));
    PageExpedicao->setObjectName(QStringLiteral("PageExpedicao"));
    PagePermissoes->setObjectName(QStringLiteral("PagePermissoes"));
    btnHintRastreabilidade->setObjectName(QStringLiteral("btnHintRastreabilidade"));
    chkLimitarEtiquetasMultiplas->setObjectName(QStringLiteral("chkLimitarEtiquetasMultiplas"));
    RAZAO_SOCIAL->setObjectName(QStringLiteral("RAZAO_SOCIAL"));
    RAZAO_SOCIAL->setReadOnly(true);
    RAZAO_SOCIAL->setFocusPolicy(Qt::NoFocus);
    RAZAO_SOCIAL->setMinimumWidth(360);

    auto *empresa = new QHBoxLayout;
    QFont negrito = lblEmpresa->font();
    negrito.setBold(true);
    lblEmpresa->setFont(negrito);
    empresa->addWidget(lblEmpresa);
    empresa->addWidget(RAZAO_SOCIAL);
    empresa->addStretch(1);
    auto *layout = new QVBoxLayout(Corpo);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(empresa);
    layout->addWidget(PageControl1, 1);

    montaEstoque();
    montaProducao();
    montaEtiquetas();
    montaPaginasMenores();
    // Campo finds a control only after the pages above have registered it, so this line and the
    // connections below have to follow the montaX calls.
    FirstTabField = Campo(QStringLiteral("PRODUCAO"));

    // The rules run when their check box is clicked.
    const auto aoClicar = [this](const char *coluna, void (TF_ParametroDetalhe::*regra)()) {
        // The cast needs each of these columns to be of the Marca kind in the column table. The
        // signal is clicked and not toggled, so loading a record into the box does not run the
        // rule; FormShow settles the state for that case.
        conectaProtegido(static_cast<QCheckBox *>(Campo(QLatin1String(coluna))), &QCheckBox::clicked, this, regra);
    };
    aoClicar("DESCLASSIFICA_CARCARCA_PH", &TF_ParametroDetalhe::RegraPH);
    aoClicar("UTILIZA_QUEBRA_FRIO_DESOSSA", &TF_ParametroDetalhe::RegraQuebraFrioDesossa);
    aoClicar("UTILIZA_QUEBRA_FRIO_EXPEDICAO", &TF_ParametroDetalhe::RegraQuebraFrioExpedicao);
    aoClicar("PRODUTO_VENCIDO_INVENTARIO", &TF_ParametroDetalhe::RegraProdutoVencido);
    aoClicar("UTILIZA_CONTROLE_PARADAS", &TF_ParametroDetalhe::RegraControleParadas);
    aoClicar("ULTIMAS_CONFERENCIAS_CARCACAS", &TF_ParametroDetalhe::RegraUltimasPesagens);
    conectaProtegido(chkLimitarEtiquetasMultiplas, &QCheckBox::clicked, this,
                     &TF_ParametroDetalhe::RegraLimiteEtiquetasMultiplas);
    // Connected after the pages exist, because a tab widget already signals a change of tab when
    // its first page is added, and abaMudou would then run on a half-built screen.
    conectaProtegido(PageControl1, &QTabWidget::currentChanged, this, &TF_ParametroDetalhe::abaMudou);
    conectaProtegido(btnHintRastreabilidade, &QPushButton::clicked, this, [this] {
        TF_ParametroDetalheHintRastreabilidade ajuda(this);
        Interaction::exec(ajuda);
    });
    // Every tab visible at once on a 1366-pixel screen; descriptions and
    // shown-only values read as such.
    setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"true\"] { background: palette(window); }"));
    QFont abas = PageControl1->tabBar()->font();
    abas.setPointSizeF(abas.pointSizeF() * 0.9);
    for (QTabWidget *paginas : {PageControl1, PageTiposMovimento, PageExpedicao, PagePermissoes})
        paginas->tabBar()->setFont(abas);
    resize(1320, 660);
}

// ---- Layout -------------------------------------------------------------

QWidget *TF_ParametroDetalhe::criaPagina(QTabWidget *abas, const QString &titulo, const QString &nome)
{
    auto *pagina = new QWidget;
    // The object name is more than a label for the main tabs: abaMudou compares it to choose what
    // to refresh and which field gets the focus.
    pagina->setObjectName(nome);
    abas->addTab(pagina, titulo);
    return pagina;
}

QGroupBox *TF_ParametroDetalhe::criaGrupo(const QString &titulo, const QString &lugar)
{
    auto *grupo = new QGroupBox(titulo);
    auto *layout = new QVBoxLayout(grupo);
    // The fields' area is the group's first child widget, and montaProducao relies on that to
    // reach the grid inside. Widgets added to a group later must come after it.
    layout->addWidget(criaCampos(lugar));
    return grupo;
}

QWidget *TF_ParametroDetalhe::criaCampos(const QString &lugar)
{
    auto *area = new QWidget;
    auto *grade = new QGridLayout(area);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setHorizontalSpacing(8);
    grade->setVerticalSpacing(4);
    grade->setColumnStretch(2, 1);
    // This is the next free row. adicionaCampo takes it by reference and advances it only when a
    // column opens a row of its own.
    int linha = 0;
    for (const TColunaParametro *c : ColunasNoLugar(lugar))
        adicionaCampo(grade, linha, *c);
    // The row after the last field takes the spare height, which keeps the fields together at the
    // top. It also makes the grid count that row, a fact montaProducao uses to find where to
    // append.
    grade->setRowStretch(linha, 1);
    return area;
}

void TF_ParametroDetalhe::adicionaCampo(QGridLayout *grade, int &linha, const TColunaParametro &c)
{
    QWidget *editor = criaEditor(c);
    // A column marked mesmaLinha that comes first in its place has no row to join, so it gets a
    // row of its own.
    if (c.mesmaLinha && linha > 0) {
        // After the previous field, on its line.
        auto *anterior = grade->itemAtPosition(linha - 1, 1)->widget();
        // Every row is built with emLinha, so the cast to a horizontal layout holds. Check boxes
        // and option groups start in column 0 but span three columns, which is why looking in
        // column 1 finds them too.
        auto *caixa = static_cast<QHBoxLayout *>(anterior->layout());
        const int fim = caixa->count() - 1; // before the stretch
        if (!c.rotulo.isEmpty() && c.editor != TEditorParametro::SQL)
            caixa->insertWidget(fim, new QLabel(c.rotulo));
        // The position is counted again because a label may have been inserted just above. With
        // one editor and the stretch, fim is 1: the label goes to 1, the count becomes 3 and the
        // editor goes to 2, still before the stretch.
        caixa->insertWidget(caixa->count() - 1, editor);
        if (!c.sufixo.isEmpty())
            caixa->insertWidget(caixa->count() - 1, new QLabel(c.sufixo));
        // The row number is not advanced, so several mesmaLinha columns in a row all join the same
        // line.
        return;
    }
    switch (c.editor) {
    case TEditorParametro::Marca:
    case TEditorParametro::Opcoes:
        // These editors carry their own caption, so they take the whole width instead of leaving
        // the label column empty.
        grade->addWidget(emLinha(nullptr, {editor}), linha, 0, 1, 3);
        break;
    default: {
        if (c.nome == QLatin1String("QUANTIDADE_MAX_ETIQ_MULTIPLA")) {
            // The check box that turns the limit on stands where this column's label would be.
            grade->addWidget(chkLimitarEtiquetasMultiplas, linha, 0, Qt::AlignLeft | Qt::AlignVCenter);
        } else if (c.editor != TEditorParametro::SQL) {
            auto *rotulo = new QLabel(c.rotulo);
            rotulo->setBuddy(editor);
            grade->addWidget(rotulo, linha, 0, Qt::AlignRight | Qt::AlignVCenter);
        }
        QWidget *caixa = emLinha(nullptr, {editor});
        // Position 1 lies between the editor and the stretch, so the suffix sits right beside the
        // editor.
        if (!c.sufixo.isEmpty())
            static_cast<QHBoxLayout *>(caixa->layout())->insertWidget(1, new QLabel(c.sufixo));
        grade->addWidget(caixa, linha, 1, 1, 2);
    }
    }
    ++linha;
}

QWidget *TF_ParametroDetalhe::criaEditor(const TColunaParametro &c)
{
    // The upper-case name is the key in campos and the control's object name. Campo also converts
    // to upper case, so callers may use any case.
    const QString nome = c.nome.toUpper();
    QWidget *editor = nullptr;
    switch (c.editor) {
    case TEditorParametro::Marca:
        editor = new TDBCheckBox(MainTable, nome, c.rotulo);
        break;
    case TEditorParametro::Opcoes:
        editor = new TDBRadioGroup(MainTable, nome, c.rotulo, c.opcoes);
        break;
    case TEditorParametro::Modelo:
        editor = new TDBComboBox(MainTable, nome, {QStringLiteral("A")});
        editor->setFixedWidth(60);
        break;
    case TEditorParametro::Contador:
        editor = new TDBSpinEdit(MainTable, nome, 1, 9);
        editor->setFixedWidth(60);
        break;
    case TEditorParametro::TipoMovimento:
    case TEditorParametro::Layout:
    case TEditorParametro::Codigo:
        // Returns at once because criaPesquisa registers the code edit itself. Going on to the
        // common ending would put the whole row in campos in place of the edit.
        return criaPesquisa(c);
    case TEditorParametro::Hora:
    case TEditorParametro::HoraJob:
        editor = criaHora(c);
        break;
    case TEditorParametro::SQL: {
        auto *botao = new QPushButton(c.rotulo);
        conectaProtegido(botao, &QPushButton::clicked, this, [this, nome] {
            // Any SQL column other than SQL_CODIGO_BARRAS opens the second dialog, so a further
            // one in the column table would need its own branch here.
            if (nome == QLatin1String("SQL_CODIGO_BARRAS")) {
                TF_ParametroSQL dialogo(MainTable, this);
                Interaction::exec(dialogo);
            } else {
                TF_ParametroSQLEtiquetaTendal dialogo(MainTable, this);
                Interaction::exec(dialogo);
            }
        });
        editor = botao;
        break;
    }
    default: {
        auto *edit = new TDBEdit(MainTable, nome);
        const bool numero = c.editor == TEditorParametro::Numero || c.editor == TEditorParametro::Exibe;
        edit->setFixedWidth(numero ? 90 : 300);
        if (numero)
            edit->setAlignment(Qt::AlignRight);
        if (c.editor == TEditorParametro::Exibe) {
            edit->setReadOnly(true);
            edit->setFocusPolicy(Qt::NoFocus);
        }
        editor = edit;
        if (nome == QLatin1String("MASCARA_CODIGO_RASTREABILIDADE")) {
            edit->setToolTip(QString(kHintMascara).replace(QLatin1String("\r\n"), QLatin1String("\n")));
            btnHintRastreabilidade->setFixedWidth(28);
            edit->setObjectName(nome);
            // Registered here and not at the end, because what is returned is the row with the
            // help button. Campo must give the edit itself, or focus and enabling would act on the
            // container.
            campos.insert(nome, edit);
            return emLinha(nullptr, {edit, btnHintRastreabilidade});
        }
    }
    }
    editor->setObjectName(nome);
    campos.insert(nome, editor);
    return editor;
}

// Builds a code edit, its search button and a read-only description as one row. The code and the
// button are stored under the same column name in two maps, which lets habilita switch both with
// one call.
QWidget *TF_ParametroDetalhe::criaPesquisa(const TColunaParametro &c)
{
    const QString nome = c.nome.toUpper();
    auto *codigo = new TDBEdit(MainTable, nome);
    codigo->setObjectName(nome);
    codigo->setFixedWidth(80);
    codigo->setAlignment(Qt::AlignRight);
    auto *botao = new QToolButton;
    botao->setObjectName(QStringLiteral("btn") + nome);
    botao->setText(QStringLiteral("..."));
    botao->setFocusPolicy(Qt::NoFocus);
    auto *descricao = new TDBEdit(MainTable, c.descricao);
    descricao->setObjectName(c.descricao);
    descricao->setReadOnly(true);
    descricao->setFocusPolicy(Qt::NoFocus);
    descricao->setMinimumWidth(240);
    campos.insert(nome, codigo);
    botoes.insert(nome, botao);
    // Leaving the code refreshes its description.
    OnExit->define(codigo, [this, c, nome] {
        // The handler outlives this call, so it holds its own copy of the column's definition. An
        // empty code gives an empty description without a lookup.
        const QVariant codigoAtual = MainTable->FieldByName(nome);
        const QVariant texto = codigoAtual.isNull() ? QVariant()
                                                    : BuscaValor(c.tabela, QStringLiteral("DESCRICAO"), c.chave,
                                                                 QString(), codigoAtual);
        // Written only when the text differs, so that merely passing through the field leaves the
        // record untouched. As text, a null and an empty description count as the same.
        if (texto.toString() != MainTable->FieldByName(c.descricao).toString())
            GravaNoCampo(MainTable, c.descricao, texto);
    });
    auto *caixa = emLinha(nullptr, {codigo, botao, descricao});
    // The description takes part in sharing the spare width of the row; the code and the button
    // stay small.
    static_cast<QHBoxLayout *>(caixa->layout())->setStretch(2, 1);
    return caixa;
}

// Serves two kinds of column. A HoraJob column stores the hour as a fraction of a day and shows
// the text kept in DESC_HR_EXECUCAO_BLOQUEIO, so both must be written together; a Hora column
// stores a full date-time and shows only its time.
QLineEdit *TF_ParametroDetalhe::criaHora(const TColunaParametro &c)
{
    // HH:MM, blanks allowed while typing; an empty edit reads ":".
    auto *edit = new QLineEdit;
    edit->setInputMask(QStringLiteral("00:00;_"));
    edit->setFixedWidth(60);
    const bool job = c.editor == TEditorParametro::HoraJob;
    const QString nome = c.nome.toUpper();
    AcompanhaRegistro(edit, MainTable, [this, edit, job, nome] {
        // Without this test a refresh of the record would overwrite what the user is typing and
        // has not stored yet.
        if (edit->hasFocus() && edit->isModified())
            return;
        // With the query closed or no current record there is no value to read, so the edit is
        // blanked.
        if (!MainTable->Active() || MainTable->RecNo() < 0) {
            edit->clear();
            return;
        }
        const QVariant valor = MainTable->FieldByName(job ? QStringLiteral("DESC_HR_EXECUCAO_BLOQUEIO") : nome);
        edit->setText(job ? valor.toString() : valor.toDateTime().toString(QStringLiteral("HH:mm")));
        edit->setModified(false);
    });
    OnExit->define(edit, [this, edit, job, nome] {
        // Only text the user typed is stored. A value put there by the refresh above is not
        // modified, so leaving the field does not write it back.
        if (!edit->isModified())
            return;
        // Cleared before storing, so that a refresh caused by the writes below, or a second exit,
        // does not treat the same text as new input.
        edit->setModified(false);
        const QString texto = edit->text().trimmed();
        if (texto == QLatin1String(":")) {
            GravaNoCampo(MainTable, nome, QVariant());
            if (job)
                GravaNoCampo(MainTable, QStringLiteral("DESC_HR_EXECUCAO_BLOQUEIO"), QVariant());
            return;
        }
        const double fracao = HoraParaFracaoDia(texto);
        if (job) {
            // The null test is needed for midnight: a null reads as 0, which equals the fraction
            // of 00:00, and the hour would otherwise never be stored.
            if (MainTable->FieldByName(nome).isNull() || MainTable->FieldByName(nome).toDouble() != fracao)
                GravaNoCampo(MainTable, nome, fracao);
            GravaNoCampo(MainTable, QStringLiteral("DESC_HR_EXECUCAO_BLOQUEIO"), texto);
            return;
        }
        const QDateTime anterior = MainTable->FieldByName(nome).toDateTime();
        // Changing the time keeps the date already stored; a field with no valid date-time gets
        // the zero date.
        const QDate dia = anterior.isValid() ? anterior.date() : kDataZero;
        // For 06:30 the fraction is about 0.2708333, and times 86400 it rounds to 23400 seconds
        // after midnight. Rounding matters because a product just under the whole second would
        // otherwise lose one.
        GravaNoCampo(MainTable, nome, QDateTime(dia, QTime(0, 0)).addSecs(qRound64(fracao * 86400.0)));
    });
    return edit;
}

// The place strings, such as "Estoque/Recepção", are the keys used to look up columns. They must
// match the column table exactly, accents included; the tab titles are separate and only shown.
void TF_ParametroDetalhe::montaEstoque()
{
    QWidget *estoque = criaPagina(PageControl1, QStringLiteral("Estoque"), QStringLiteral("TabEstoque"));
    auto *tipos = new QGroupBox(QStringLiteral("Tipos de Movimento"));
    auto *tiposLayout = new QVBoxLayout(tipos);
    tiposLayout->addWidget(PageTiposMovimento);

    QWidget *producao = criaPagina(PageTiposMovimento, QStringLiteral("Produção"), QStringLiteral("TabTipoProducao"));
    auto *producaoLayout = new QVBoxLayout(producao);
    producaoLayout->addWidget(criaGrupo(QStringLiteral("Produção"), QStringLiteral("Estoque/Produção/Produção")));
    producaoLayout->addWidget(criaGrupo(QStringLiteral("Reprocessamento"), QStringLiteral("Estoque/Produção/Reprocessamento")));
    producaoLayout->addWidget(criaGrupo(QStringLiteral("Reclassificação"), QStringLiteral("Estoque/Produção/Reclassificação")));
    producaoLayout->addStretch(1);

    // Returns the page's layout with the fields at position 0, so a caller can insert an extra
    // group at position 1, directly below them. Unlike montaPaginasMenores, it puts the fields on
    // the page without a group box.
    const auto simples = [this](QTabWidget *abas, const QString &titulo, const QString &nome, const QString &lugar) {
        QWidget *pagina = criaPagina(abas, titulo, nome);
        auto *l = new QVBoxLayout(pagina);
        l->addWidget(criaCampos(lugar));
        return l;
    };
    simples(PageTiposMovimento, QStringLiteral("Recepção"), QStringLiteral("TabTipoRecepcao"), QStringLiteral("Estoque/Recepção"));
    simples(PageTiposMovimento, QStringLiteral("Quarteio"), QStringLiteral("TabTipoQuarteio"), QStringLiteral("Estoque/Quarteio"))
        ->insertWidget(1, criaGrupo(QStringLiteral("Ajuste Quarteio Automático"),
                                    QStringLiteral("Estoque/Quarteio/Ajuste Quarteio Automático")));
    simples(PageTiposMovimento, QStringLiteral("Estorno"), QStringLiteral("TabTipoEstorno"), QStringLiteral("Estoque/Estorno"));

    QWidget *expedicao = criaPagina(PageTiposMovimento, QStringLiteral("Expedição"), QStringLiteral("TabTipoExpedicao"));
    (new QVBoxLayout(expedicao))->addWidget(PageExpedicao);
    simples(PageExpedicao, QStringLiteral("Interno"), QStringLiteral("TabExpedicaoInterno"), QStringLiteral("Estoque/Expedição/Interno"))
        ->insertWidget(1, criaGrupo(QString(), QStringLiteral("Estoque/Expedição/Interno/Quebra de Frio")));
    simples(PageExpedicao, QStringLiteral("Remessa Armazenagem"), QStringLiteral("TabExpedicaoRemessa"),
            QStringLiteral("Estoque/Expedição/Remessa Armazenagem"));
    simples(PageExpedicao, QStringLiteral("Beneficiamento Externo"), QStringLiteral("TabExpedicaoBeneficiamento"),
            QStringLiteral("Estoque/Expedição/Beneficiamento Externo"));
    simples(PageTiposMovimento, QStringLiteral("Transformação Produto"), QStringLiteral("TabTipoTransformacao"),
            QStringLiteral("Estoque/Transformação Produto"));
    simples(PageTiposMovimento, QStringLiteral("Requisição Produtos"), QStringLiteral("TabTipoRequisicao"),
            QStringLiteral("Estoque/Requisição Produtos"));

    auto *direita = new QVBoxLayout;
    direita->addWidget(criaGrupo(QStringLiteral("Inventário "), QStringLiteral("Estoque/Inventário")));
    direita->addWidget(criaGrupo(QStringLiteral("Endereçamento de Caixas"), QStringLiteral("Estoque/Endereçamento de Caixas")));
    direita->addStretch(1);
    auto *l = new QHBoxLayout(estoque);
    l->addWidget(tipos, 3);
    l->addLayout(direita, 2);
}

void TF_ParametroDetalhe::montaProducao()
{
    QWidget *producao = criaPagina(PageControl1, QStringLiteral("Produção"), QStringLiteral("TabProducao"));
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(criaGrupo(QString(), QStringLiteral("Produção/Geral")));
    auto *direita = new QVBoxLayout;
    direita->addWidget(criaGrupo(QString(), QStringLiteral("Produção/Controle Paradas")));
    direita->addWidget(criaGrupo(QStringLiteral("Layout Ficha Técnica"), QStringLiteral("Produção/Layout Ficha Técnica")));
    QGroupBox *bloqueio = criaGrupo(QString(), QStringLiteral("Produção/Bloqueio de Produtos Inativos"));
    QGroupBox *servico = criaGrupo(QStringLiteral(" Serviço "), QStringLiteral("Produção/Bloqueio de Produtos Inativos/Serviço"));
    // The job's last and next run, as the server's catalogue has them.
    auto *grade = static_cast<QGridLayout *>(servico->findChild<QWidget *>()->layout());
    // The last row counted is the empty stretch row left by criaCampos, so it is the first free
    // one. With a single field above, rowCount() is 2 and the two dates go to rows 1 and 2.
    int proxima = grade->rowCount() - 1;
    for (const auto &[rotulo, campo] : {std::pair{"Última Execução", "DESC_ULTIMA_EXEC_BLOQUEIO"},
                                        std::pair{"Próxima Execução", "DESC_PROXIMA_EXEC_BLOQUEIO"}}) {
        // These edits are not put in campos, so Campo, MostraCampo and habilita do not know them.
        // They are only shown.
        auto *edit = new TDBEdit(MainTable, QLatin1String(campo));
        edit->setObjectName(QLatin1String(campo));
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setFixedWidth(150);
        grade->addWidget(new QLabel(QString::fromUtf8(rotulo)), proxima, 0, Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(emLinha(nullptr, {edit}), proxima, 1, 1, 2);
        ++proxima;
    }
    // Nests the job's group inside the blocking group, below that group's own fields.
    bloqueio->layout()->addWidget(servico);
    direita->addWidget(bloqueio);
    direita->addStretch(1);
    auto *l = new QHBoxLayout(producao);
    l->addLayout(esquerda, 1);
    l->addLayout(direita, 1);
}

void TF_ParametroDetalhe::montaEtiquetas()
{
    QWidget *etiquetas = criaPagina(PageControl1, QStringLiteral("Etiquetas"), QStringLiteral("TabEtiquetas"));
    auto *grupo = new QGroupBox(QStringLiteral("Impressão de Etiquetas"));
    auto *dentro = new QHBoxLayout(grupo);
    // The fields and the options share the width 3 to 2, as the two halves of the stock tab do.
    dentro->addWidget(criaCampos(QStringLiteral("Etiquetas/Impressão de Etiquetas")), 3);
    auto *opcoes = new QVBoxLayout;
    opcoes->addWidget(criaCampos(QStringLiteral("Etiquetas/Impressão de Etiquetas/Opções")));
    opcoes->addWidget(criaGrupo(QStringLiteral("Impressão Automática"), QStringLiteral("Etiquetas/Impressão Automática")));
    opcoes->addStretch(1);
    dentro->addLayout(opcoes, 2);
    (new QVBoxLayout(etiquetas))->addWidget(grupo);
}

void TF_ParametroDetalhe::montaPaginasMenores()
{
    // The workstations are edited in their own editor on this tab.
    criaPagina(PageControl1, QStringLiteral("Estações de Trabalho"), QStringLiteral("TabEstacoes"));

    const auto pagina = [this](const QString &titulo, const QString &nome,
                               std::initializer_list<std::pair<QString, QString>> grupos) {
        // Makes one main tab with a group for each pair, in the order given, and the spare height
        // below the last one.
        QWidget *p = criaPagina(PageControl1, titulo, nome);
        auto *l = new QVBoxLayout(p);
        for (const auto &[tituloGrupo, lugar] : grupos)
            l->addWidget(criaGrupo(tituloGrupo, lugar));
        l->addStretch(1);
    };
    pagina(QStringLiteral("Entrada Produção"), QStringLiteral("TabEntradaProducao"),
           {{QString(), QStringLiteral("Entrada Produção/Limites")},
            {QString(), QStringLiteral("Entrada Produção/PH")},
            {QString(), QStringLiteral("Entrada Produção/Quebra de Frio")},
            {QString(), QStringLiteral("Entrada Produção/Desossa")}});
    pagina(QStringLiteral("Pesagem Quarteio"), QStringLiteral("TabPesagemQuarteio"),
           {{QString(), QStringLiteral("Pesagem Quarteio/Quarteio")},
            {QStringLiteral("Impressão de Etiquetas"), QStringLiteral("Pesagem Quarteio/Impressão de Etiquetas")}});
    pagina(QStringLiteral("Pesagem Geral"), QStringLiteral("TabPesagemGeral"), {{QString(), QStringLiteral("Pesagem Geral/Taras")}});
    pagina(QStringLiteral("Pallet"), QStringLiteral("TabPallet"),
           {{QStringLiteral("Montagem Pallet"), QStringLiteral("Pallet/Montagem Pallet")},
            {QStringLiteral("Pallet de Gancheira"), QStringLiteral("Pallet/Pallet de Gancheira")}});
    pagina(QStringLiteral("Pesagem Conferência Carcaça"), QStringLiteral("TabConferenciaCarcaca"),
           {{QString(), QStringLiteral("Pesagem Conferência Carcaça/Conferência")}});

    QWidget *permissoes = criaPagina(PageControl1, QStringLiteral("Permissões"), QStringLiteral("TabPermissoes"));
    (new QVBoxLayout(permissoes))->addWidget(PagePermissoes);
    criaPagina(PagePermissoes, QStringLiteral("Liberação Programação Produção"), QStringLiteral("TabLiberacaoProgramacao"));
    QWidget *estorno = criaPagina(PagePermissoes, QStringLiteral("Estorno Produção"), QStringLiteral("TabEstornoProducao"));
    (new QVBoxLayout(estorno))->addWidget(criaCampos(QStringLiteral("Permissões/Estorno Produção")));

    pagina(QStringLiteral("Rendimento Desossa/Miúdos"), QStringLiteral("TabRendimento"),
           {{QString(), QStringLiteral("Rendimento Desossa/Miúdos/Rendimento")}});
}

// ---- Fields ---------------------------------------------------------------

QWidget *TF_ParametroDetalhe::Campo(const QString &coluna) const { return campos.value(coluna.toUpper()); }

// Gives null for a column without a search button, which habilita relies on.
QWidget *TF_ParametroDetalhe::BotaoPesquisa(const QString &coluna) const { return botoes.value(coluna.toUpper()); }

// Brings a column's control into view and focuses it; the list calls it when a save check refuses
// the field. An unknown column is ignored.
void TF_ParametroDetalhe::MostraCampo(const QString &coluna)
{
    QWidget *campo = Campo(coluna);
    if (!campo)
        return;
    // A tab page's parent is the stacked widget inside its tab widget, so when the climb meets
    // one, filho is the page to select. The climb goes on to the top, which opens nested tabs too:
    // a field on an Expedição page turns PageExpedicao, then PageTiposMovimento, then
    // PageControl1.
    for (QWidget *filho = campo, *pai = campo->parentWidget(); pai; filho = pai, pai = pai->parentWidget())
        if (qobject_cast<QStackedWidget *>(pai))
            if (auto *abas = qobject_cast<QTabWidget *>(pai->parentWidget()))
                abas->setCurrentWidget(filho);
    // Focus is set after the tabs have turned, because a change of the main tab makes abaMudou
    // focus that tab's first field, which would otherwise win.
    if (campo->isEnabled() && campo->focusPolicy() != Qt::NoFocus)
        campo->setFocus(Qt::OtherFocusReason);
}

bool TF_ParametroDetalhe::editando() const
{
    return MainTable->State() == TCachedQuery::dsEdit || MainTable->State() == TCachedQuery::dsInsert;
}

bool TF_ParametroDetalhe::marcado(const QString &coluna) const
{
    // A null counts as unmarked, so a column never filled in behaves like a cleared check box.
    const QVariant valor = MainTable->FieldByName(coluna);
    return !valor.isNull() && valor.toDouble() != 0;
}

void TF_ParametroDetalhe::habilita(const QString &coluna, bool habilitar)
{
    // Either control may be missing: most kinds of column have no search button, and a column that
    // is not on the screen has neither.
    if (QWidget *campo = Campo(coluna))
        campo->setEnabled(habilitar);
    if (QWidget *botao = BotaoPesquisa(coluna))
        botao->setEnabled(habilitar);
}

// Empties a field that holds something (and the description of a code).
void TF_ParametroDetalhe::limpa(const QString &coluna)
{
    const QVariant valor = MainTable->FieldByName(coluna);
    // A field holding 0 is left as it is, like a null one, so clearing what is already empty
    // writes nothing to the record.
    if (!valor.isNull() && valor.toString() != QLatin1String("0"))
        GravaNoCampo(MainTable, coluna, QVariant());
    const TColunaParametro *c = ColunaParametro(coluna);
    // Looked at separately from the code, so a description left behind is emptied even when the
    // code itself was already null.
    if (c && !c->descricao.isEmpty() && !MainTable->FieldByName(c->descricao).isNull())
        GravaNoCampo(MainTable, c->descricao, QVariant());
}

// ---- Rules ----------------------------------------------------------------

void TF_ParametroDetalhe::RegraPH()
{
    const bool ligado = marcado(QStringLiteral("DESCLASSIFICA_CARCARCA_PH"));
    // Unlike the other rules, this one clears without asking whether the record is being edited.
    // It is therefore for the check box's click; FormShow repeats only the enabling part.
    if (!ligado) {
        limpa(QStringLiteral("PH_MINIMO"));
        limpa(QStringLiteral("PH_MAXIMO"));
    }
    habilita(QStringLiteral("PH_MINIMO"), ligado);
    habilita(QStringLiteral("PH_MAXIMO"), ligado);
}

void TF_ParametroDetalhe::RegraQuebraFrioDesossa()
{
    const bool ligado = marcado(QStringLiteral("UTILIZA_QUEBRA_FRIO_DESOSSA"));
    for (const QString coluna : {QStringLiteral("TP_MOV_DESOSSA_AJUSTE_ENTRADA"), QStringLiteral("TP_MOV_DESOSSA_AJUSTE_SAIDA")}) {
        habilita(coluna, ligado);
        // Enabling follows the check box in any state, but the codes are emptied only during an
        // insert or a change. FormShow also calls this rule, and merely showing a record must not
        // alter it.
        if (!ligado && editando())
            limpa(coluna);
    }
}

void TF_ParametroDetalhe::RegraQuebraFrioExpedicao()
{
    // Also called by TravaTiposMovimento and LiberaTiposMovimento, as the last word on this pair
    // of codes when no lock applies.
    const bool ligado = marcado(QStringLiteral("UTILIZA_QUEBRA_FRIO_EXPEDICAO"));
    for (const QString coluna : {QStringLiteral("TP_MOV_EXPEDICAO_AJUSTE_ENTDA"), QStringLiteral("TP_MOV_EXPEDICAO_AJUSTE_SAIDA")}) {
        habilita(coluna, ligado);
        if (!ligado && editando())
            limpa(coluna);
    }
}

void TF_ParametroDetalhe::RegraProdutoVencido()
{
    const bool ligado = marcado(QStringLiteral("PRODUTO_VENCIDO_INVENTARIO"));
    habilita(QStringLiteral("DIAS_AVENCER_INVENTARIO"), ligado);
    // The number of days has no meaning with the option off, so it is emptied, but only while the
    // record is being edited.
    if (!ligado && editando())
        limpa(QStringLiteral("DIAS_AVENCER_INVENTARIO"));
}

void TF_ParametroDetalhe::RegraControleParadas()
{
    const bool ligado = marcado(QStringLiteral("UTILIZA_CONTROLE_PARADAS"));
    habilita(QStringLiteral("TEMPO_OCIOSO_CTRL_PARADAS"), ligado);
    // Same pattern as the expired-product rule: the idle time is enabled with its option and
    // emptied when that is turned off during an edit.
    if (!ligado && editando())
        limpa(QStringLiteral("TEMPO_OCIOSO_CTRL_PARADAS"));
}

void TF_ParametroDetalhe::RegraUltimasPesagens()
{
    // Only enables or disables; the quantity keeps its value when the option is turned off.
    habilita(QStringLiteral("QUANTIDADE_PESAGENS_EXIBICAO"), marcado(QStringLiteral("ULTIMAS_CONFERENCIAS_CARCACAS")));
}

void TF_ParametroDetalhe::RegraLimiteEtiquetasMultiplas()
{
    // This check box is not bound to a column. The limit itself carries the state: 0 or null means
    // no limit, and any other number means the box is on.
    const bool limita = chkLimitarEtiquetasMultiplas->isChecked();
    static_cast<QLineEdit *>(Campo(QStringLiteral("QUANTIDADE_MAX_ETIQ_MULTIPLA")))->setReadOnly(!limita);
    // A null reads as 0 here, so the column is written only when it held a real limit. Turning the
    // box off on 5 stores 0, while on a null nothing is stored.
    if (!limita && MainTable->FieldByName(QStringLiteral("QUANTIDADE_MAX_ETIQ_MULTIPLA")).toDouble() != 0)
        GravaNoCampo(MainTable, QStringLiteral("QUANTIDADE_MAX_ETIQ_MULTIPLA"), 0);
}

// Locks the movement types that already have a code and leaves the empty ones open, so a saved
// code cannot be swapped while a missing one can still be filled in.
void TF_ParametroDetalhe::TravaTiposMovimento()
{
    for (const QString &coluna : kTiposTravados)
        habilita(coluna, MainTable->FieldByName(coluna).isNull());
    // Once a record being changed has this option on, the option and its two codes are locked
    // together. Running the rule here instead would enable the codes again.
    if (MainTable->State() == TCachedQuery::dsEdit && marcado(QStringLiteral("UTILIZA_QUEBRA_FRIO_EXPEDICAO"))) {
        habilita(QStringLiteral("UTILIZA_QUEBRA_FRIO_EXPEDICAO"), false);
        habilita(QStringLiteral("TP_MOV_EXPEDICAO_AJUSTE_ENTDA"), false);
        habilita(QStringLiteral("TP_MOV_EXPEDICAO_AJUSTE_SAIDA"), false);
    } else {
        RegraQuebraFrioExpedicao();
    }
}

// Undoes the locks for a new record. The option must be enabled and the rule run last, because the
// two expedition codes still depend on whether that option is marked.
void TF_ParametroDetalhe::LiberaTiposMovimento()
{
    for (const QString &coluna : kTiposTravados)
        habilita(coluna, true);
    habilita(QStringLiteral("UTILIZA_DATA_BASE_INVENTARIO"), true);
    habilita(QStringLiteral("UTILIZA_PALLET_INVENTARIO"), true);
    habilita(QStringLiteral("UTILIZA_QUEBRA_FRIO_EXPEDICAO"), true);
    RegraQuebraFrioExpedicao();
}

// ---- Show, new, tabs --------------------------------------------------------

void TF_ParametroDetalhe::FormShow()
{
    PageControl1->setCurrentIndex(0);
    // This rule can run in any state of the record because it never writes to it.
    RegraUltimasPesagens();
    // Enabled by hand instead of through RegraPH, which would also empty the two limits when the
    // option is off.
    const bool ph = marcado(QStringLiteral("DESCLASSIFICA_CARCARCA_PH"));
    habilita(QStringLiteral("PH_MINIMO"), ph);
    habilita(QStringLiteral("PH_MAXIMO"), ph);

    const bool alterando = MainTable->State() == TCachedQuery::dsEdit;
    if (alterando) {
        // The SQL texts as the database has them now.
        TQuery q;
        q.setSql(QStringLiteral("SELECT p.* FROM KORVA_PCP.parametros p WHERE p.id_parametros = :id_parametros"));
        q.bind(QStringLiteral("id_parametros"), MainTable->FieldByName(QStringLiteral("ID_PARAMETROS")));
        q.Open();
        // The two texts replace those in the record only when they differ, so a record that is up
        // to date is not written to. If the row is not found, the record keeps the texts it has.
        if (!q.Eof())
            for (const QString campo : {QStringLiteral("SQL_CODIGO_BARRAS"), QStringLiteral("SQL_CARNE_COM_OSSO")})
                if (q.AsString(campo) != MainTable->FieldByName(campo).toString())
                    MainTable->setFieldValue(campo, q.FieldByName(campo));
    }
    TravaTiposMovimento();
    // These four options can be set while a record is being created but are locked on a change.
    // LiberaTiposMovimento opens the two inventory ones again when a new record is started from
    // this screen.
    for (const char *coluna : {"INFORMAR_ENDERECO", "INFORMA_CAMARA_ENDERECAMENTO", "UTILIZA_PALLET_INVENTARIO",
                               "UTILIZA_DATA_BASE_INVENTARIO"})
        habilita(QLatin1String(coluna), !alterando);

    PageTiposMovimento->setCurrentIndex(0);
    RegraQuebraFrioDesossa();
    RegraProdutoVencido();

    const QString estoqueAbate = BuscaConfiguracao(QStringLiteral("GERAR_ESTOQUE_ABATE")).toString();
    // Hidden when the setting starts with "A" or "P". Where it does show it is for reading only,
    // since the next line disables it in every case.
    Campo(QStringLiteral("UTILIZA_QUARTEIO_EXPEDICAO"))
        ->setVisible(!estoqueAbate.startsWith(u'A') && !estoqueAbate.startsWith(u'P'));
    Campo(QStringLiteral("UTILIZA_QUARTEIO_EXPEDICAO"))->setEnabled(false);

    RegraControleParadas();
    TF_DetailGrid5::FormShow();
}

void TF_ParametroDetalhe::B_NovoClick()
{
    // The base handler goes first, so that the locks and rules after it read the record it leaves
    // current and not the previous one.
    TF_DetailGrid5::B_NovoClick();
    LiberaTiposMovimento();
    if (QWidget *producao = Campo(QStringLiteral("PRODUCAO")))
        producao->setFocus(Qt::OtherFocusReason);
    // Run again because the enabled state of the days field still reflects the record shown
    // before.
    RegraProdutoVencido();
}

// Runs when the main tab changes, whether by the user or through MostraCampo. It goes by the
// page's object name, so the tabs may be reordered without touching it.
void TF_ParametroDetalhe::abaMudou(int indice)
{
    const QString nome = PageControl1->widget(indice)->objectName();
    if (nome == QLatin1String("TabEtiquetas")) {
        // setChecked does not emit clicked, so the rule has to be called by hand. As the box has
        // just been set from the column, an unmarked box means the limit is already 0 or null, and
        // the rule only sets the edit's read-only state without writing.
        chkLimitarEtiquetasMultiplas->setChecked(
            MainTable->FieldByName(QStringLiteral("QUANTIDADE_MAX_ETIQ_MULTIPLA")).toDouble() != 0);
        RegraLimiteEtiquetasMultiplas();
    }
    static const QHash<QString, QString> primeiro{
        {QStringLiteral("TabEstoque"), QStringLiteral("PRODUCAO")},
        {QStringLiteral("TabProducao"), QStringLiteral("PERCENTUAL_VARIACAO_PESO")},
        {QStringLiteral("TabEtiquetas"), QStringLiteral("ID_LAYOUT_EXP")},
        {QStringLiteral("TabEntradaProducao"), QStringLiteral("DIAS_LIMITE_PRODUCAO")},
        {QStringLiteral("TabPesagemQuarteio"), QStringLiteral("LAYOUT_QUARTEIO")},
        {QStringLiteral("TabPesagemGeral"), QStringLiteral("TARA_CARRETILHA")}};
    // A tab that is not in the table gives an empty name, for which Campo returns null, and the
    // focus stays where it is.
    QWidget *campo = Campo(primeiro.value(nome));
    // A field on an inner tab that is not in front is not visible. For example, PRODUCAO gets no
    // focus while the stock tab is showing its Recepção page.
    if (campo && campo->isEnabled() && campo->isVisible())
        campo->setFocus(Qt::OtherFocusReason);
}
