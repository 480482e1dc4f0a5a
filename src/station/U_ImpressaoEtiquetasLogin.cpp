/*
 * Signs the operator in to the label station. The first showing loads the session user, the line
 * types that user may print, the lines, a default line and the printer port; OK checks the
 * password, saves the port and runs the station modally. The current rows of Q_Linha and
 * Q_Processo are the shared state: combo choices move them, and the later queries take the line
 * and its company from them. The type list under key 0 must therefore be filled before the lines
 * open, and a line positioned before anything that depends on it. Checks that fail after the
 * password end the sequence with EAbort.
 */
#include "U_ImpressaoEtiquetasLogin.h"

#include "U_ImpressaoEtiquetas.h"

#include "entry/Errors.h"
#include "entry/Interaction.h"
#include "entry/Query.h"
#include "entry/U_Datamodule_Library.h"
#include "entry/U_Erro.h"
#include "entry/U_KORVA.h"
#include "entry/U_MensagemPadrao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Goes back to null when the login it points to is destroyed, so code that uses it later must test
// it.
TF_ImpressaoEtiquetasLogin *F_ImpressaoEtiquetasLogin = nullptr;

namespace {

// An SQL comment, ignored by the database when it runs the statement; every statement in this unit
// carries it.
const QString kTag = QStringLiteral("/*PRG# 4901*/");

QString comTag(const QString &primeiraPalavra, const QString &resto)
{
    return primeiraPalavra + u' ' + kTag + u' ' + resto;
}

} // namespace

// Members are initialised in the order the class declares them, not in the order written here.
// ComboBox1 takes gbPortaImpressora as its parent, so it must stay declared after the group box.
TF_ImpressaoEtiquetasLogin::TF_ImpressaoEtiquetasLogin(QWidget *parent)
    : TCF_Login(parent), DBLookupComboBox2(new QComboBox(Corpo)), lblProcesso(new QLabel(QStringLiteral("Processo"), Corpo)),
      cmbProcessos(new QComboBox(Corpo)), gbPortaImpressora(new QGroupBox(QStringLiteral("Porta Impressora"), Corpo)),
      ComboBox1(new QComboBox(gbPortaImpressora))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasLogin"));
    setWindowTitle(QStringLiteral("Login"));
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    lblProcesso->setObjectName(QStringLiteral("lblProcesso"));
    cmbProcessos->setObjectName(QStringLiteral("cmbProcessos"));
    gbPortaImpressora->setObjectName(QStringLiteral("gbPortaImpressora"));
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));

    // The password is checked against the name in this field, which FormShow fills with the
    // session's user; the operator cannot type another.
    Edit1->setReadOnly(true);
    // Being editable lets the combo show a stored port that is not in the list; setCurrentText
    // would ignore such a text on a fixed list.
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("TSPRN"), QStringLiteral("GENERIC"), QStringLiteral("PRN"),
                         QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
                         QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3")});
    SpeedButton2->setToolTip(QStringLiteral("Loga o usuário"));
    SpeedButton1->setToolTip(QStringLiteral("Fecha a tela"));

    // The cast is not checked at run time: the login base must give Corpo a grid layout and leave
    // rows 3 to 5 free.
    auto *campos = static_cast<QGridLayout *>(Corpo->layout());
    auto *lblLinha = new QLabel(QStringLiteral("Linha"), Corpo);
    lblLinha->setBuddy(DBLookupComboBox2);
    campos->addWidget(lblLinha, 3, 1);
    campos->addWidget(DBLookupComboBox2, 3, 2);
    campos->addWidget(lblProcesso, 4, 1);
    campos->addWidget(cmbProcessos, 4, 2);
    campos->addWidget(gbPortaImpressora, 5, 1, 1, 2);
    auto *porta = new QVBoxLayout(gbPortaImpressora);
    porta->addWidget(ComboBox1);

    // The activated signal comes only from a choice by the user, not from setCurrentIndex. Code
    // that changes the line itself has to call the handler, as EscolheLinha does.
    conectaProtegido(DBLookupComboBox2, &QComboBox::activated, this,
                     &TF_ImpressaoEtiquetasLogin::DBLookupComboBox2CloseUp);
    // The combo index serves as the row number, which holds because preencheCombo adds one entry
    // per row in row order.
    connect(cmbProcessos, &QComboBox::activated, this, [this](int indice) { Q_Processo.Posiciona(indice); });
}

TF_ImpressaoEtiquetasLogin::~TF_ImpressaoEtiquetasLogin()
{
    // The comparison keeps a login that is destroyed late from clearing the pointer to another
    // one.
    if (F_ImpressaoEtiquetasLogin == this)
        F_ImpressaoEtiquetasLogin = nullptr;
}

void TF_ImpressaoEtiquetasLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window is shown again. Loading twice would throw away
    // the line and port already chosen.
    if (mostrado)
        return;
    // Set before the loading starts, so a failure inside FormShow does not make the next show
    // event run it again.
    mostrado = true;
    ProtegeEvento([this] { FormShow(); });
}

bool TF_ImpressaoEtiquetasLogin::FormKeyPress(QKeyEvent *key)
{
    // Returning true tells the caller the key was used; other keys return false.
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ProtegeEvento([this] {
            // With the focus still in the line combo, its exit work runs first, so that Q_Linha
            // stands on the line shown when B_OkClick reads it.
            if (DBLookupComboBox2->hasFocus())
                DBLookupComboBox2Exit();
            B_OkClick();
        });
        return true;
    case Qt::Key_Escape:
        ProtegeEvento([this] { B_CancelClick(); });
        return true;
    default:
        return false;
    }
}

// The company comes from the current row of Q_Linha, so the result changes with the selected line;
// the line queries themselves use EmpresaAtual instead.
double TF_ImpressaoEtiquetasLogin::empresaLinha() const
{
    return Q_Linha.Campo(QStringLiteral("CODIGO_EMPRESA")).toDouble();
}

void TF_ImpressaoEtiquetasLogin::preencheCombo(QComboBox *combo, const TDadosConsulta &dados, const QString &chave,
                                               const QString &texto)
{
    // Clearing and refilling would otherwise emit index changes for rows that are only passing
    // through.
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    for (int i = 0; i < dados.Count(); ++i)
        combo->addItem(dados.Campo(i, texto).toString(), dados.Campo(i, chave));
    // The data set decides the selection: the combo shows the row that is already current and does
    // not move it.
    combo->setCurrentIndex(dados.Atual());
}

void TF_ImpressaoEtiquetasLogin::FormShow()
{
    // On activation: the session's user, the focus on the password.
    Edit1->setText(UsuarioBanco());
    Edit2->setFocus();

    // -1 stands for no production location; BuscaLocalProducao replaces it when the user has one.
    ID_Local_Producao = -1;

    TQuery direitos;
    direitos.setSql(comTag(QStringLiteral("SELECT"),
                           QStringLiteral("imprimir_etiqueta_desossa, imprimir_etiqueta_miudos, "
                                          "imprimir_etiqueta_tendal, imprimir_etiqueta_embutidos, "
                                          "imprimir_etiq_industrializado FROM korva_rh.funcionario "
                                          "WHERE username = USER")));
    direitos.Open();
    // The list under key 0 is emptied first, so types from an earlier login do not stay. Each
    // right equal to 1 then adds its letter: desossa and tendal at 1 with the others at 0 leave D
    // and T, and only lines of those two types are offered. A user without a row gets an empty
    // list, hence no lines, and VerificaLinhasUsuario stops the login.
    LimpaClausulaIn(0);
    const QList<QPair<QString, QString>> tipos{{QStringLiteral("imprimir_etiqueta_desossa"), QStringLiteral("D")},
                                               {QStringLiteral("imprimir_etiqueta_miudos"), QStringLiteral("M")},
                                               {QStringLiteral("imprimir_etiqueta_tendal"), QStringLiteral("T")},
                                               {QStringLiteral("imprimir_etiqueta_embutidos"), QStringLiteral("E")},
                                               {QStringLiteral("imprimir_etiq_industrializado"), QStringLiteral("I")}};
    if (!direitos.Eof())
        for (const auto &[coluna, tipo] : tipos)
            if (direitos.AsFloat(coluna) == 1)
                InsereClausulaIn(0, tipo);
    direitos.Close();

    abreLinhas();
    // Needed even though posicionaLinha does the same below: when no default line is found, this
    // call is the one that fits the process controls to the current row.
    AjustaLayoutLinha();
    UsandoLocalProducao = ProducaoPorLocal();

    // Picks the default line: the first by description among those assigned to the user in the
    // current company, limited to the types listed under key 0.
    TQuery padrao;
    padrao.SQL = {comTag(QStringLiteral("SELECT"), QStringLiteral("L.id_linha_producao, L.tipo_processo")),
                  QStringLiteral("FROM KORVA_PCP.LINHA_PRODUCAO L"),
                  QStringLiteral("JOIN KORVA_FIS.EMPRESA E ON L.CODIGO_EMPRESA = E.CODIGO_EMPRESA"),
                  QStringLiteral("JOIN KORVA_PCP.USUARIO_LINHA_PRODUCAO U ON L.ID_LINHA_PRODUCAO = U.ID_LINHA_PRODUCAO"),
                  QStringLiteral("WHERE KORVA.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) = 1"),
                  QStringLiteral("  AND U.USUARIO = :usuario"),
                  QStringLiteral("  AND L.CODIGO_EMPRESA = :codigo_empresa"),
                  QStringLiteral("  AND L.TIPO_PROCESSO IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)"),
                  QStringLiteral("ORDER BY L.DESCRICAO")};
    padrao.bindText(QStringLiteral("usuario"), UsuarioBanco().trimmed());
    padrao.bindFloat(QStringLiteral("codigo_empresa"), EmpresaAtual().toDouble());
    padrao.Open();
    // This query does not ask for ATIVA = 1 while abreLinhas does, so its line may be absent from
    // Q_Linha. The current row is then kept.
    if (!padrao.Eof() && Q_Linha.Localiza(QStringLiteral("ID_LINHA_PRODUCAO"),
                                          padrao.FieldByName(QStringLiteral("id_linha_producao"))))
        posicionaLinha(Q_Linha.Atual());
    padrao.Close();

    // Read after the default line is positioned; earlier it would hold the type of another row.
    v_origem = Q_Linha.Campo(QStringLiteral("TIPO_PROCESSO")).toString();

    // The first port of the list is only a starting value. The parameters stored for the line's
    // company and this workstation then supply the port shown, and their id is kept for
    // gravaPortaImpressora.
    ComboBox1->setCurrentIndex(0);
    LerParametrizacaoPeriferico(int(empresaLinha()), NomeEstacao(), parametroPeriferico);
    ComboBox1->setCurrentText(parametroPeriferico.portaImpressora1);

    arquivo_balanca = BuscaConfiguracao(QStringLiteral("arquivo_balanca")).toString();
}

// Offers only active lines that are assigned to the user, belong to the current company with
// permission for it, and have a type listed under key 0. FormShow must have filled that list
// beforehand. The NVL calls make two of the pre-label flags read 0 instead of null.
void TF_ImpressaoEtiquetasLogin::abreLinhas()
{
    TQuery q;
    q.SQL = {comTag(QStringLiteral("SELECT"),
                    QStringLiteral("L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO, L.TIPO_PROCESSO,")),
             QStringLiteral("       L.CODIGO_ALMOXARIFADO_PRODUCAO, L.CODIGO_FABRICA, L.DESATIVAR_CONTROLE_PC_PRODUZ,"),
             QStringLiteral("       L.PERMITE_SELECIONAR_OP, L.LOTE_ABATE_ETIQUETA_OP_DESTINO, L.INFORMAR_QTDE_PECAS,"),
             QStringLiteral("       L.POSSUI_ETAPAS_PRODUCAO, L.LOCALIZA_OP_SAID_PROD_CODBARRA,"),
             QStringLiteral("       L.IDENTIFICA_PRODUTO_PRODUZIR, L.PERMITE_ALT_DT_IMPRES_SD_PRD,"),
             QStringLiteral("       L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA, L.UTILIZA_ESTEIRA_AUTOMATIZADA,"),
             QStringLiteral("       L.OBRIGA_ORDEM_RECEBIMENTO_OP, L.UTILIZA_PRE_ETQ_QUANTIDADE,"),
             QStringLiteral("       NVL(L.PRE_ETIQUETA_SAIDA_PRODUCAO, 0) PRE_ETIQUETA_SAIDA_PRODUCAO,"),
             QStringLiteral("       L.FORNECEDOR_ESTEIRA_AUTOMAT,"),
             QStringLiteral("       NVL(L.PRE_ETIQUETA_IDALFANUMERICO, 0) PRE_ETIQUETA_IDALFANUMERICO"),
             QStringLiteral("FROM KORVA_PCP.LINHA_PRODUCAO L"),
             QStringLiteral("JOIN KORVA_FIS.EMPRESA E ON L.CODIGO_EMPRESA = E.CODIGO_EMPRESA"),
             QStringLiteral("JOIN KORVA_PCP.USUARIO_LINHA_PRODUCAO U ON L.ID_LINHA_PRODUCAO = U.ID_LINHA_PRODUCAO"),
             QStringLiteral("WHERE L.ATIVA = 1"),
             QStringLiteral("  AND KORVA.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) = 1"),
             QStringLiteral("  AND U.USUARIO = :usuario"),
             QStringLiteral("  AND L.CODIGO_EMPRESA = :codigo_empresa"),
             QStringLiteral("  AND L.TIPO_PROCESSO IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)"),
             QStringLiteral("ORDER BY L.DESCRICAO")};
    q.bindText(QStringLiteral("usuario"), UsuarioBanco().trimmed());
    q.bindFloat(QStringLiteral("codigo_empresa"), EmpresaAtual().toDouble());
    Q_Linha.Abrir(q);
    preencheCombo(DBLookupComboBox2, Q_Linha, QStringLiteral("ID_LINHA_PRODUCAO"), QStringLiteral("DESCRICAO"));
}

// Moves the data row and the combo together. Signals are blocked while the combo changes, so the
// layout is adjusted once, by the explicit call at the end.
void TF_ImpressaoEtiquetasLogin::posicionaLinha(int indice)
{
    Q_Linha.Posiciona(indice);
    const QSignalBlocker bloqueio(DBLookupComboBox2);
    DBLookupComboBox2->setCurrentIndex(indice);
    AjustaLayoutLinha();
}

// Lists the processes of the current line whose output weighing is 'M', in their sequence. In the
// descriptions DECODE turns 'A' into "Automática" and any other value, null included, into
// "Manual".
void TF_ImpressaoEtiquetasLogin::abreProcessos()
{
    TQuery q;
    q.SQL = {comTag(QStringLiteral("SELECT"),
                    QStringLiteral("LP.ID_LINHA_PRODUCAO_PROCESSO, LP.ID_LINHA_PRODUCAO, LP.ID_PROCESSO,")),
             QStringLiteral("       P.DESCRICAO DESCRICAO_PROCESSO, LP.SEQUENCIA, LP.PESAGEM_ENTRADA,"),
             QStringLiteral("       DECODE(LP.PESAGEM_ENTRADA, 'A', 'Automática', 'Manual') DESCRICAO_ENTRADA,"),
             QStringLiteral("       LP.PESAGEM_SAIDA,"),
             QStringLiteral("       DECODE(LP.PESAGEM_SAIDA, 'A', 'Automática', 'Manual') DESCRICAO_SAIDA,"),
             QStringLiteral("       LP.AGRUPAR, LP.IMPRIMIR_ETIQUETA, LP.CODIGO_ALMOXARIFADO"),
             QStringLiteral("FROM KORVA_PCP.PROCESSO P"),
             QStringLiteral("JOIN KORVA_PCP.LINHA_PRODUCAO_PROCESSO LP ON P.ID_PROCESSO = LP.ID_PROCESSO"),
             QStringLiteral("WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
             QStringLiteral("  AND LP.PESAGEM_SAIDA = 'M'"),
             QStringLiteral("ORDER BY LP.SEQUENCIA")};
    q.bindFloat(QStringLiteral("ID_LINHA_PRODUCAO"), Q_Linha.Campo(QStringLiteral("ID_LINHA_PRODUCAO")).toDouble());
    Q_Processo.Abrir(q);
    preencheCombo(cmbProcessos, Q_Processo, QStringLiteral("ID_PROCESSO"), QStringLiteral("DESCRICAO_PROCESSO"));
}

// Loads the reversal rights of the database session's user for the company of the selected line.
// The names are compared in upper case, so their spelling in the table does not matter.
void TF_ImpressaoEtiquetasLogin::abreDireitosEstorno()
{
    TQuery q;
    q.setSql(comTag(QStringLiteral("select"),
                    QStringLiteral("codigo_empresa, tipo_permissao_estorno, forma_leitura, usuario "
                                   "from korva_pcp.parametro_usuario_estorno "
                                   "where upper(usuario) = upper(USER) and codigo_empresa = :codigo_empresa")));
    q.bindFloat(QStringLiteral("codigo_empresa"), empresaLinha());
    Q_DireitosUsuarioEstorno.Abrir(q);
}

// Answers true only for a stored value of 1. A null, a missing parameter row and a database error
// all count as no, so none of them blocks the login.
bool TF_ImpressaoEtiquetasLogin::ProducaoPorLocal()
{
    try {
        TQuery q;
        q.setSql(comTag(QStringLiteral("select"),
                        QStringLiteral("nvl(producao_por_local, 0) producao_por_local from korva_pcp.parametros "
                                       "where codigo_empresa = :codigo_empresa")));
        q.bindFloat(QStringLiteral("codigo_empresa"), empresaLinha());
        q.Open();
        return !q.Eof() && q.AsFloat(QStringLiteral("producao_por_local")) == 1;
    } catch (const EDatabaseError &) {
        return false;
    }
}

// Takes the user's location with the lowest id: with locations 3 and 7, ID_Local_Producao becomes
// 3. Without a row, or on a database error, it is set to -1 and the result is false, which
// VerificaLocalProducao reports to the operator.
bool TF_ImpressaoEtiquetasLogin::BuscaLocalProducao()
{
    try {
        TQuery q;
        q.SQL = {comTag(QStringLiteral("select"),
                        QStringLiteral("l.id_local_producao, l.id_local_producao || ' - ' || l.descricao descricao")),
                 QStringLiteral("from korva_pcp.parametros p"),
                 QStringLiteral("join korva_pcp.local_producao_usuario lu on p.id_parametros = lu.id_parametros"),
                 QStringLiteral("join korva_pcp.Local_Producao l on lu.id_local_producao = l.id_local_producao"),
                 QStringLiteral("where p.codigo_empresa = :codigo_empresa"),
                 QStringLiteral("  and upper(lu.usuario) = upper(:usuario)"),
                 QStringLiteral("order by l.id_local_producao")};
        q.bindFloat(QStringLiteral("codigo_empresa"), empresaLinha());
        q.bindText(QStringLiteral("usuario"), Edit1->text());
        q.Open();
        ID_Local_Producao = q.Eof() ? -1 : int(q.AsInteger(QStringLiteral("id_local_producao")));
        return !q.Eof();
    } catch (const EDatabaseError &) {
        ID_Local_Producao = -1;
        return false;
    }
}

// Fits the login, and the station when it is open, to the current line. Processes are queried and
// shown only for a line with production stages.
void TF_ImpressaoEtiquetasLogin::AjustaLayoutLinha()
{
    const bool etapas = Q_Linha.Campo(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).toDouble() == 1;
    lblProcesso->setVisible(etapas);
    cmbProcessos->setVisible(etapas);
    if (etapas)
        abreProcessos();
    // The station does not exist until B_OkClick creates it, while FormShow already passes through
    // here.
    if (F_ImpressaoEtiquetas)
        F_ImpressaoEtiquetas->AjustaLayoutLinha(etapas, Q_Processo.Campo(QStringLiteral("ID_PROCESSO")),
                                                Q_Linha.Campo(QStringLiteral("LOCALIZA_OP_SAID_PROD_CODBARRA")).toDouble() == 1);
}

// Moves to the chosen line, then renews what was derived from the previous one: the type in
// v_origem and the rule for production by location. posicionaLinha must come first because both
// are read from the current row.
void TF_ImpressaoEtiquetasLogin::DBLookupComboBox2CloseUp()
{
    posicionaLinha(DBLookupComboBox2->currentIndex());
    v_origem = Q_Linha.Campo(QStringLiteral("TIPO_PROCESSO")).toString();
    UsandoLocalProducao = ProducaoPorLocal();
}

void TF_ImpressaoEtiquetasLogin::DBLookupComboBox2Exit()
{
    DBLookupComboBox2CloseUp();
}

// Stores the port in the parameter row that FormShow read for this workstation. The update runs as
// a PL/SQL block, so the semicolons inside the text are part of it.
void TF_ImpressaoEtiquetasLogin::gravaPortaImpressora()
{
    TQuery q;
    q.SQL = {QStringLiteral("begin "),
             QStringLiteral("  update korva_pcp.parametro_balanca ") + kTag,
             QStringLiteral("     set porta_impressora_1 = :porta_impressora_1"),
             QStringLiteral("   where id_parametro_balanca = :id_parametro_balanca;"),
             QStringLiteral("end; ")};
    q.bindText(QStringLiteral("porta_impressora_1"), ComboBox1->currentText());
    q.bindFloat(QStringLiteral("id_parametro_balanca"), parametroPeriferico.id_parametro_balanca.toDouble());
    q.ExecSQL();
}

// EAbort leaves B_OkClick before the station is created; the operator has already seen the
// warning.
void TF_ImpressaoEtiquetasLogin::VerificaLinhasUsuario()
{
    if (!Q_Linha.Vazio())
        return;
    Interaction::warning(QStringLiteral("Aviso"), QStringLiteral("O Usuário sem permissão para esta operação ! "));
    throw EAbort();
}

// The line needs at least one order that is not closed and has an hours record in situation 'A' or
// 'S' without an end date. A record whose DATA_FIM is filled does not count, even if its situation
// matches. Otherwise the message names the line and EAbort stops the login.
void TF_ImpressaoEtiquetasLogin::VerificaOrdemAtiva()
{
    TQuery q;
    q.SQL = {comTag(QStringLiteral("SELECT"), QStringLiteral("DISTINCT H.ID_TABELA_PCP")),
             QStringLiteral("FROM KORVA_PCP.HISTORICO_HORAS_TABELA_PCP H"),
             QStringLiteral("JOIN KORVA_PCP.TABELA_PCP T ON H.ID_TABELA_PCP = T.ID_TABELA_PCP"),
             QStringLiteral("WHERE H.SITUACAO IN ('A', 'S')"),
             QStringLiteral("  AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
             QStringLiteral("  AND T.DATA_ENCERRAMENTO IS NULL"),
             QStringLiteral("  AND H.DATA_FIM IS NULL")};
    q.bindFloat(QStringLiteral("ID_LINHA_PRODUCAO"), Q_Linha.Campo(QStringLiteral("ID_LINHA_PRODUCAO")).toDouble());
    q.Open();
    if (!q.Eof())
        return;
    ExibeMensagemPadrao(QStringLiteral("Não é possível iniciar a pesagem! ") + u'\n'
                            + QStringLiteral("Não existe Ordem de Produção ativa  para a linha ")
                            + Q_Linha.Campo(QStringLiteral("ID_LINHA_PRODUCAO")).toString() + QStringLiteral(" - ")
                            + Q_Linha.Campo(QStringLiteral("DESCRICAO")).toString() + QStringLiteral(" !"),
                        27, true);
    throw EAbort();
}

void TF_ImpressaoEtiquetasLogin::VerificaLocalProducao()
{
    // The order of the test matters: the location is looked up only when the company works by
    // location, and the lookup itself fills ID_Local_Producao for the station.
    if (!UsandoLocalProducao || BuscaLocalProducao())
        return;
    Interaction::error(QStringLiteral("Erro"),
                       QStringLiteral("Nenhhum \"Local de Produção\" cadastrado para o usuário ") + Edit1->text()
                           + u'.' + u'\n' + QStringLiteral(" Informe o Local de Produção nos Parâmetros para continuar !"));
    throw EAbort();
}

void TF_ImpressaoEtiquetasLogin::B_OkClick()
{
    // Type and location rule are read again here, so they belong to the line selected at the
    // moment of OK.
    v_origem = Q_Linha.Campo(QStringLiteral("TIPO_PROCESSO")).toString();
    UsandoLocalProducao = ProducaoPorLocal();
    // The typed password is kept no longer than the check: the login stays
    // open behind the station for the whole session.
    const bool senhaCerta = ConectaUsuario(*Database_Login, Edit1->text(), Edit2->text());
    Edit2->clear();
    if (!senhaCerta) {
        // A refused attempt also drops the name left by an earlier successful one, and the focus
        // returns to the emptied password field.
        conectou = false;
        Interaction::error(QStringLiteral("Erro"), QStringLiteral("Senha e usuário não combinam !"));
        current_user.clear();
        Edit2->setFocus();
        return;
    }
    // Only someone who knows the password redirects the workstation's labels.
    gravaPortaImpressora();
    abreDireitosEstorno();
    conectou = true;
    current_user = Edit1->text();
    TQuery usuario;
    usuario.setSql(comTag(QStringLiteral("select"), QStringLiteral("user_id from all_users where username = :usuario")));
    usuario.bindText(QStringLiteral("usuario"), current_user);
    usuario.Open();
    // A user not found in all_users gets the code 0.
    codigo_user = usuario.Eof() ? 0 : int(usuario.AsInteger(QStringLiteral("user_id")));
    usuario.Close();

    // Both checks run before the station is built, so an abort leaves nothing to dispose of. The
    // lines come first because the order check needs a current line.
    VerificaLinhasUsuario();
    VerificaOrdemAtiva();

    // The global is set before the station runs, since AjustaLayoutLinha reaches the station
    // through it when the line is changed from there.
    F_ImpressaoEtiquetas = new TF_ImpressaoEtiquetas(this);
    // Shared by both ways out. The pointer is reset right after the delete, so that
    // AjustaLayoutLinha does not call a destroyed window.
    auto descartaEstacao = [this] {
        delete F_ImpressaoEtiquetas;
        F_ImpressaoEtiquetas = nullptr;
        close();
    };
    try {
        VerificaLocalProducao();
    } catch (const EAbort &) {
        descartaEstacao();
        // The same exception goes on after the clean-up, so the caller still sees the login as
        // aborted.
        throw;
    }
    // Returns only when the station is closed; the login behind it then closes too.
    Interaction::exec(*F_ImpressaoEtiquetas);
    descartaEstacao();
}

void TF_ImpressaoEtiquetasLogin::B_CancelClick()
{
    // Cancelling gives up the database session as well as the dialog.
    Database_Login->Close();
    reject();
}

void TF_ImpressaoEtiquetasLogin::EscolheLinha(int indice)
{
    // Setting the index emits no activated signal, so the handler is called directly to move
    // Q_Linha and renew the values that depend on it.
    DBLookupComboBox2->setCurrentIndex(indice);
    DBLookupComboBox2CloseUp();
}

void TF_ImpressaoEtiquetasLogin::EscolheProcesso(int indice)
{
    // The data row and the combo must move together, because the station reads the process from
    // Q_Processo and not from the combo.
    Q_Processo.Posiciona(indice);
    const QSignalBlocker bloqueio(cmbProcessos);
    cmbProcessos->setCurrentIndex(indice);
}

// The port can be typed by hand, so spaces around it are cut off.
QString TF_ImpressaoEtiquetasLogin::PortaImpressora() const { return ComboBox1->currentText().trimmed(); }
