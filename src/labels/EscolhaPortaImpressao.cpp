/*
 * Keeps the port for graphic packages in an INI entry and lets the operator change it in a small
 * dialog. The dialog shows what PortaImpressaoGRF returns and hands the confirmed text to
 * GravaPortaImpressaoGRF. Reading prefers the INI entry and falls back to the older first-line
 * form, so a newly saved port takes precedence over an old one.
 */
#include "EscolhaPortaImpressao.h"

#include "devices/U_PortaComunicacao.h"
#include "entry/Errors.h"
#include "entry/Interaction.h"
#include "entry/U_Erro.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>

namespace {

const QString kGrupo = QStringLiteral("ImpressaoGRF");
const QString kChave = QStringLiteral("Porta");
// The closing space belongs to the prefix: a line without it is not recognised.
const QByteArray kPrefixoAntigo = "[PORTA] ";

} // namespace

QString PortaImpressaoGRF()
{
    const QSettings ini(ArquivoPorta(), QSettings::IniFormat);
    const QString porta = ini.value(kGrupo + u'/' + kChave).toString().trimmed();
    if (!porta.isEmpty())
        return porta;
    QFile arquivo(ArquivoPorta());
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    // The line "[PORTA] LPT1" gives "LPT1"; the trim below also drops the line ending.
    const QByteArray primeiraLinha = arquivo.readLine();
    if (!primeiraLinha.startsWith(kPrefixoAntigo))
        return {};
    return QString::fromLocal8Bit(primeiraLinha.mid(kPrefixoAntigo.size())).trimmed();
}

void GravaPortaImpressaoGRF(const QString &porta)
{
    QSettings ini(ArquivoPorta(), QSettings::IniFormat);
    ini.setValue(kGrupo + u'/' + kChave, porta);
    // Writes the file now, so that the status checked next tells whether the port was really
    // stored.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw EKorva(QStringLiteral("Não foi possível gravar a porta de impressão em ") + ArquivoPorta());
}

void TF_PortaImpressao::Tela::setupUi(TF_PortaImpressao *form)
{
    form->setObjectName(QStringLiteral("F_PortaImpressao"));
    form->setWindowTitle(QStringLiteral("Porta Impressão"));
    ComboBox1 = new QComboBox(form->Corpo);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("GENERIC"),
                         QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("LPT4"),
                         QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                         QStringLiteral("COM4")});
    b_OK = new QPushButton(QStringLiteral("&OK"), form->Corpo);
    b_OK->setObjectName(QStringLiteral("b_OK"));
    auto *layout = new QHBoxLayout(form->Corpo);
    layout->addWidget(ComboBox1, 1);
    layout->addWidget(b_OK);
}

TF_PortaImpressao::TF_PortaImpressao(QWidget *parent) : TF_Single_Form5(parent)
{
    ui.setupUi(this);
    conectaProtegido(ui.b_OK, &QPushButton::clicked, this, &TF_PortaImpressao::b_OKClick);
}

void TF_PortaImpressao::FormShow()
{
    const QString porta = PortaImpressaoGRF();
    // Set as text, not by list position, so a typed port outside the list is shown as well. With
    // nothing stored the box stays on its first entry, PRN.
    if (!porta.isEmpty())
        ui.ComboBox1->setEditText(porta);
}

void TF_PortaImpressao::b_OKClick()
{
    const QString porta = ui.ComboBox1->currentText().trimmed();
    if (porta.isEmpty()) {
        Interaction::error(QStringLiteral("Erro"), QStringLiteral("A porta de impressão não foi selecionada!"));
        return;
    }
    // Throws when the port cannot be stored, and the dialog then stays open because close is not
    // reached.
    GravaPortaImpressaoGRF(porta);
    close();
}
