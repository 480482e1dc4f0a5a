#pragma once

#include "entry/Interaction.h"

#include <QDialog>
#include <QList>
#include <QMutex>
#include <QString>

#include <functional>

// The operator of a test: records every message, dialog and sound, and
// answers them from a script. Installed for its lifetime.
class ScriptedInteraction : public Interaction::Handler {
public:
    struct Event {
        QString kind;    // "message", "dialog", "sound"
        QString caption; // message caption, or dialog window title
        QString text;    // message text, or the dialog's "interactionText" property
        QString name;    // dialog objectName, message icon name, or sound file ("beep" for the system beep)
        int fontSize = 0;
    };

    ScriptedInteraction();
    ~ScriptedInteraction() override;

    // The button answered to messages (default: the default button, else Ok
    // or Yes).
    QList<QMessageBox::StandardButton> answers;
    // What to do with a dialog; default: accept it at once.
    std::function<int(QDialog &)> onDialog;

    QList<Event> events() const;
    QStringList texts() const;
    // The texts of the message boxes only, in order.
    QStringList messages() const;
    void clear();

    QMessageBox::StandardButton messageBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) override;
    int execDialog(QDialog &dialog) override;
    void playSound(const QString &file) override;
    void beep() override;

private:
    mutable QMutex mutex;
    QList<Event> log;
};
