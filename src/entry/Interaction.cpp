/*
 * Sends each message, dialog and sound through one replaceable Handler. The free functions are
 * thin wrappers that ask handler() at every call, so a handler set later takes effect at once.
 * WidgetHandler does the work with real widgets while none is installed.
 */
#include "Interaction.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>

namespace Interaction {
namespace {

class WidgetHandler final : public Handler {
public:
    QMessageBox::StandardButton messageBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) override
    {
        // A carriage return in a message is a line break.
        QString shown = text;
        // The pair is replaced first; otherwise "\r\n" would become two line breaks.
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        QMessageBox box(icon, caption, shown, buttons, QApplication::activeWindow());
        box.setDefaultButton(defaultButton);
        return QMessageBox::StandardButton(box.exec());
    }
    int execDialog(QDialog &dialog) override { return dialog.exec(); }
    void playSound(const QString &file) override
    {
        // Playing goes on after this function returns, so the effect lives on the heap and deletes
        // itself when it stops. The application owns it in case it quits first.
        auto *effect = new QSoundEffect(qApp);
        effect->setSource(QUrl::fromLocalFile(file));
        QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
            if (!effect->isPlaying())
                effect->deleteLater();
        });
        effect->play();
    }
    void beep() override { QApplication::beep(); }
};

WidgetHandler widgetHandler;
// Null means that no handler is installed and widgetHandler answers.
Handler *current = nullptr;

} // namespace

Handler &handler() { return current ? *current : widgetHandler; }
void setHandler(Handler *h) { current = h; }

QMessageBox::StandardButton message(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return handler().messageBox(icon, caption, text, buttons, defaultButton);
}

void information(const QString &caption, const QString &text) { message(QMessageBox::Information, caption, text); }
void warning(const QString &caption, const QString &text) { message(QMessageBox::Warning, caption, text); }
void error(const QString &caption, const QString &text) { message(QMessageBox::Critical, caption, text); }

bool confirm(const QString &caption, const QString &text)
{
    // Yes is the default button, and any other answer counts as no.
    return message(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

int exec(QDialog &dialog) { return handler().execDialog(dialog); }
void playSound(const QString &file)
{
    if (QFile::exists(file))
        handler().playSound(file);
    else
        handler().beep();
}

void errorSound()
{
    // Exceptions are swallowed because this sound accompanies an error that the caller is still
    // handling.
    try {
        playSound(soundFile("KORVA_SOUND_ERROR", QStringLiteral("Erro.wav")));
    } catch (...) {
    }
}

QString soundFile(const char *setting, const QString &name)
{
    // A variable that is set but empty counts as not set.
    const QString configured = qEnvironmentVariable(setting);
    return configured.isEmpty() ? QStringLiteral("/usr/share/korva/sounds/") + name : configured;
}

} // namespace Interaction
