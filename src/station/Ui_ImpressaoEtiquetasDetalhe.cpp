/*
 * Builds the controls of the label-number window inside a TFilter5 form and stores them in the
 * struct's pointers. setupUi goes from top to bottom: the form's own buttons, the entry group, the
 * details group, the two motive rows, and last the column that stacks them. Small local helpers
 * create each widget under its parent and name it at once, so the pointer and the object name come
 * from the same call. The pointers hold nothing usable until setupUi has run. Each widget belongs
 * to its Qt parent, which deletes it; the struct only keeps the address.
 */
#include "Ui_ImpressaoEtiquetasDetalhe.h"

#include "framework/BarraFerramentas.h"
#include "framework/C_Filter5.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// T needs a constructor that takes just the parent widget. The name is read byte by byte as
// Latin-1, so keep it plain ASCII or a later lookup by object name may not match.
template <typename T>
T *componente(const char *nome, QWidget *pai)
{
    auto *widget = new T(pai);
    widget->setObjectName(QLatin1String(nome));
    return widget;
}

// Without a focus policy the button still answers the mouse, but neither Tab nor a click moves the
// keyboard focus to it, so the cursor stays in the edit the user was typing in.
QToolButton *botaoPesquisa(const char *nome, QWidget *pai)
{
    auto *botao = componente<QToolButton>(nome, pai);
    botao->setText(QStringLiteral("..."));
    botao->setFocusPolicy(Qt::NoFocus);
    return botao;
}

// Starts with no text; the sunken frame keeps the field's place visible until a value is set.
QLabel *detalhe(const char *nome, QWidget *pai)
{
    auto *rotulo = componente<QLabel>(nome, pai);
    rotulo->setFrameShape(QFrame::Panel);
    rotulo->setFrameShadow(QFrame::Sunken);
    return rotulo;
}

// A motive row: the id edit, its search button and the description.
QFrame *linhaMotivo(const char *painel, const QString &legenda, QLineEdit *&edit, const char *nomeEdit,
                    QToolButton *&botao, const char *nomeBotao, QLabel *&descricao, const char *nomeDescricao,
                    QWidget *pai)
{
    // The edit, button and description go back through the reference arguments, straight into the
    // caller's struct fields. The frame is the return value because the caller has to place it,
    // and hiding that one frame hides the whole row.
    auto *frame = componente<QFrame>(painel, pai);
    edit = componente<QLineEdit>(nomeEdit, frame);
    // Nine digits at most, so an accepted id fits a 32-bit int. Letters are refused while typing,
    // but an empty edit can still be left as it is, so the reader of the text must handle the
    // empty case. The edit is the validator's parent because setValidator does not take ownership.
    edit->setValidator(new QIntValidator(0, 999999999, edit));
    edit->setMaximumWidth(90);
    botao = botaoPesquisa(nomeBotao, frame);
    descricao = detalhe(nomeDescricao, frame);
    auto *linha = new QHBoxLayout(frame);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(new QLabel(legenda, frame));
    linha->addWidget(edit);
    linha->addWidget(botao);
    // The description takes all the width left over, as the edit is capped at 90 pixels.
    linha->addWidget(descricao, 1);
    return frame;
}

} // namespace

// Call it once per form, before any handler is connected. The form must already have its two
// SpeedButtons, ToolBar1 and Corpo, and Corpo must have no layout yet, since Qt refuses a second
// one on the same widget.
void Ui_ImpressaoEtiquetasDetalhe::setupUi(TFilter5 *form)
{
    form->setWindowTitle(QStringLiteral("Informe o Número da Etiqueta...."));
    // The key in angle brackets is only part of the caption: setting the text does not bind F5 or
    // F4, so a change of key has to be made in the handler as well as here.
    form->SpeedButton2->setText(QStringLiteral("<F5> &OK"));
    form->SpeedButton1->setText(QStringLiteral("<F4> &Cancel"));
    B_ConfigScanner = criaBotaoBarra(form->ToolBar1, QStringLiteral("B_ConfigScanner"), QStringLiteral("<F8> Configurar"),
                                     QString(), QSize(100, 25));
    QWidget *corpo = form->Corpo;

    // Entry
    auto *entrada = new QGroupBox(QStringLiteral("Forma de Entrada"), corpo);
    Edit1 = componente<QLineEdit>("Edit1", entrada);
    btnEdit1 = botaoPesquisa("btnEdit1", entrada);
    CheckBox1 = componente<QCheckBox>("CheckBox1", entrada);
    CheckBox1->setText(QStringLiteral("Etiqueta"));
    CheckBox1->setChecked(true);
    // The two radio buttons exclude each other only because they share the parent "entrada";
    // moving one into another container would let both be checked. The check boxes have no such
    // link: checking one leaves the others as they were.
    AdrockRadioButton1 = componente<QRadioButton>("AdrockRadioButton1", entrada);
    AdrockRadioButton1->setText(QStringLiteral("Leitor"));
    AdrockRadioButton1->setChecked(true);
    AdrockRadioButton2 = componente<QRadioButton>("AdrockRadioButton2", entrada);
    AdrockRadioButton2->setText(QStringLiteral("Manual"));
    LedLeitor = componente<QLabel>("LedLeitor", entrada);
    // The label has no text, so the fixed size is what gives the lamp its 16 by 16 area.
    LedLeitor->setFixedSize(16, 16);
    CheckBox2 = componente<QCheckBox>("CheckBox2", entrada);
    CheckBox2->setText(QStringLiteral("Produto"));
    Edit2 = componente<QLineEdit>("Edit2", entrada);
    btnEdit2 = botaoPesquisa("btnEdit2", entrada);
    lblDescricaoProduto = detalhe("lblDescricaoProduto", entrada);
    // The pre-label row has a frame of its own, so its check box, edit and button can be shown or
    // hidden with one call.
    pnlPreEtiqueta = componente<QFrame>("pnlPreEtiqueta", entrada);
    CheckBox3 = componente<QCheckBox>("CheckBox3", pnlPreEtiqueta);
    CheckBox3->setText(QStringLiteral("Pré-Etiqueta"));
    Edit4 = componente<QLineEdit>("Edit4", pnlPreEtiqueta);
    btnEdit4 = botaoPesquisa("btnEdit4", pnlPreEtiqueta);
    auto *preEtiqueta = new QHBoxLayout(pnlPreEtiqueta);
    preEtiqueta->setContentsMargins(0, 0, 0, 0);
    preEtiqueta->addWidget(CheckBox3);
    preEtiqueta->addWidget(Edit4, 1);
    preEtiqueta->addWidget(btnEdit4);

    auto *grade = new QGridLayout(entrada);
    grade->addWidget(CheckBox1, 0, 0);
    grade->addWidget(Edit1, 0, 1);
    grade->addWidget(btnEdit1, 0, 2);
    grade->addWidget(AdrockRadioButton1, 0, 3);
    grade->addWidget(AdrockRadioButton2, 0, 4);
    grade->addWidget(LedLeitor, 0, 5);
    grade->addWidget(CheckBox2, 1, 0);
    grade->addWidget(Edit2, 1, 1);
    grade->addWidget(btnEdit2, 1, 2);
    // Starts at column 3 and spans three columns, so the description lies under the two radio
    // buttons and the lamp of row 0. The pre-label frame below spans columns 0 to 2, the width of
    // check box, edit and search button.
    grade->addWidget(lblDescricaoProduto, 1, 3, 1, 3);
    grade->addWidget(pnlPreEtiqueta, 2, 0, 1, 3);

    // Details
    gbDetalhes = componente<QGroupBox>("gbDetalhes", corpo);
    gbDetalhes->setTitle(QStringLiteral("Detalhes da Etiqueta"));
    lblProduto = detalhe("lblProduto", gbDetalhes);
    lblDataProducao = detalhe("lblDataProducao", gbDetalhes);
    lblQuantidade = detalhe("lblQuantidade", gbDetalhes);
    lblNumeroSerie = detalhe("lblNumeroSerie", gbDetalhes);
    lblPesoBruto = detalhe("lblPesoBruto", gbDetalhes);
    lblTara = detalhe("lblTara", gbDetalhes);
    lblPesoLiquido = detalhe("lblPesoLiquido", gbDetalhes);
    lblLote = detalhe("lblLote", gbDetalhes);
    lblUsuario = detalhe("lblUsuario", gbDetalhes);
    pnlIdPreEtiqueta = componente<QFrame>("pnlIdPreEtiqueta", gbDetalhes);
    lblIdPreEtiqueta = detalhe("lblIdPreEtiqueta", pnlIdPreEtiqueta);
    auto *idPre = new QHBoxLayout(pnlIdPreEtiqueta);
    idPre->setContentsMargins(0, 0, 0, 0);
    idPre->addWidget(new QLabel(QStringLiteral("ID Pré-Etiqueta"), pnlIdPreEtiqueta));
    idPre->addWidget(lblIdPreEtiqueta, 1);
    // Hidden until other code shows it. Caption and value sit together in this frame, so no
    // caption is left behind while the id is hidden, as would happen with an ordinary form row.
    pnlIdPreEtiqueta->setVisible(false);
    auto *detalhes = new QFormLayout(gbDetalhes);
    detalhes->addRow(QStringLiteral("Produto"), lblProduto);
    detalhes->addRow(QStringLiteral("Data de Produção"), lblDataProducao);
    detalhes->addRow(QStringLiteral("Quantidade"), lblQuantidade);
    detalhes->addRow(QStringLiteral("Número de Série"), lblNumeroSerie);
    detalhes->addRow(QStringLiteral("Peso Bruto"), lblPesoBruto);
    detalhes->addRow(QStringLiteral("Tara"), lblTara);
    detalhes->addRow(QStringLiteral("Peso Líquido"), lblPesoLiquido);
    detalhes->addRow(QStringLiteral("Lote"), lblLote);
    detalhes->addRow(QStringLiteral("Usuário"), lblUsuario);
    // With a single argument addRow lets the frame span both the caption and the field column.
    detalhes->addRow(pnlIdPreEtiqueta);

    // Motives
    pnlMotivoEstorno = linhaMotivo("pnlMotivoEstorno", QStringLiteral("Motivo Estorno"), edtMotivoEstorno,
                                   "edtMotivoEstorno", btnMotivoEstorno, "btnMotivoEstorno", lblMotivoEstorno,
                                   "lblMotivoEstorno", corpo);
    pnlMotivo = linhaMotivo("pnlMotivo", QStringLiteral("Motivo"), Edit3, "Edit3", btnMotivo, "btnMotivo", lblMotivo,
                            "lblMotivo", corpo);

    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(entrada);
    // Only the details group has a stretch factor, so it takes the extra height when the window
    // grows and the other rows keep theirs.
    layout->addWidget(gbDetalhes, 1);
    layout->addWidget(pnlMotivoEstorno);
    layout->addWidget(pnlMotivo);
    form->resize(620, 480);
}
