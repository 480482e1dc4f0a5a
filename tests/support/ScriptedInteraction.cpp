/*
 * Registers itself as the interaction handler when built and clears the handler when destroyed, so
 * a test needs only to keep the object alive. Each call is first logged as an Event under the
 * mutex; then a message takes its reply from the answers queue and a dialog from the onDialog
 * callback. The readers work on a copy of the log, so they can run while another thread adds to
 * it.
 */
#include "ScriptedInteraction.h"

ScriptedInteraction::ScriptedInteraction() { Interaction::setHandler(this); }
ScriptedInteraction::~ScriptedInteraction() { Interaction::setHandler(nullptr); }

QList<ScriptedInteraction::Event> ScriptedInteraction::events() const
{
    QMutexLocker lock(&mutex);
    return log;
}

QStringList ScriptedInteraction::texts() const
{
    QStringList list;
    for (const Event &e : events())
        list << e.text;
    return list;
}

QStringList ScriptedInteraction::messages() const
{
    QStringList list;
    for (const Event &e : events()) {
        if (e.kind == QLatin1String("message"))
            list << e.text;
    }
    return list;
}

void ScriptedInteraction::clear()
{
    QMutexLocker lock(&mutex);
    log.clear();
}

QMessageBox::StandardButton ScriptedInteraction::messageBox(QMessageBox::Icon icon, const QString &caption,
                                                            const QString &text,
                                                            QMessageBox::StandardButtons buttons,
                                                            QMessageBox::StandardButton defaultButton)
{
    // Indexed by the QMessageBox::Icon value, from NoIcon (0) to Question (4).
    static const char *icons[] = {"none", "information", "warning", "critical", "question"};
    {
        QMutexLocker lock(&mutex);
        log.append({QStringLiteral("message"), caption, text, QLatin1String(icons[int(icon)]), 0});
        // Each scripted answer serves one message, in order; once the list is empty the default
        // rules below apply.
        if (!answers.isEmpty())
            return answers.takeFirst();
    }
    if (defaultButton != QMessageBox::NoButton)
        return defaultButton;
    return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::Yes;
}

int ScriptedInteraction::execDialog(QDialog &dialog)
{
    {
        // The lock ends with this block, before onDialog runs: the callback may raise messages or
        // read events(), and QMutex is not recursive, so holding it there would deadlock.
        QMutexLocker lock(&mutex);
        log.append({QStringLiteral("dialog"), dialog.windowTitle(), dialog.property("interactionText").toString(),
                    dialog.objectName(), dialog.property("interactionFontSize").toInt()});
    }
    if (onDialog)
        return onDialog(dialog);
    // The dialog is never shown; setting the result makes dialog.result() agree with the value
    // returned.
    dialog.setResult(QDialog::Accepted);
    return QDialog::Accepted;
}

void ScriptedInteraction::playSound(const QString &file)
{
    QMutexLocker lock(&mutex);
    log.append({QStringLiteral("sound"), QString(), QString(), file, 0});
}

void ScriptedInteraction::beep()
{
    QMutexLocker lock(&mutex);
    log.append({QStringLiteral("sound"), QString(), QString(), QStringLiteral("beep"), 0});
}
