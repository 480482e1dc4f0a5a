#pragma once

#include <QMessageBox>
#include <QString>

class QDialog;

// The one way the library talks to the operator: message boxes,
// confirmations, modal dialogs and sounds all pass here, so that a test can
// answer them and read what was shown. The default handler shows real
// widgets; a test installs its own.
namespace Interaction {

class Handler {
public:
    virtual ~Handler() = default;
    virtual QMessageBox::StandardButton messageBox(QMessageBox::Icon icon, const QString &caption,
                                                   const QString &text, QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton) = 0;
    // Runs a dialog modally; returns its result code.
    virtual int execDialog(QDialog &dialog) = 0;
    // Plays a sound file (one that exists).
    virtual void playSound(const QString &file) = 0;
    // The system beep, for a sound whose file does not exist.
    virtual void beep() = 0;
};

// The handler in force (the widget handler unless a test set another). The
// library calls it on the user-interface thread only.
Handler &handler();
// Installs a handler (not owned); nullptr restores the widget handler.
void setHandler(Handler *handler);

// The caption of device and station warnings.
inline const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

QMessageBox::StandardButton message(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
void information(const QString &caption, const QString &text);
void warning(const QString &caption, const QString &text);
void error(const QString &caption, const QString &text);
// A yes/no question; true for yes.
bool confirm(const QString &caption, const QString &text);
int exec(QDialog &dialog);
// Plays a sound file; the system beep when the file does not exist.
void playSound(const QString &file);
// The error sound (the setting KORVA_SOUND_ERROR, else the installed
// "Erro.wav"); a sound that cannot play never stops the caller.
void errorSound();
// A sound's file: the setting `setting` (an environment variable) when it is
// set, else the installed sound `name`.
QString soundFile(const char *setting, const QString &name);

} // namespace Interaction
