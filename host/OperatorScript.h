#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

// An operator's steps played against the screens the plug-in opens, for
// unattended runs (the headless demo, the end-to-end test). One step a line;
// "#" starts a comment; NAME is a control's or a window's object name, and
// controls are looked up in the active window (the top modal one):
//
//   window NAME [SECONDS]  wait until the active window is NAME
//   type NAME TEXT         focus the field NAME and type TEXT into it
//   key KEY                press KEY on the focused control (F1, Tab, Return, Esc, Alt+F6...)
//   click NAME             click the button NAME
//   check NAME             tick the check box NAME
//   lots N [SECONDS]       wait until N production lots were recorded since the start
//   pause MS               let the screens run for MS milliseconds
//
// Controls are waited for (visible and enabled) like windows; a wait that
// runs out fails the script with what the active window shows. Steps run
// from the event loop, so they go on inside the screens' modal loops.
class OperatorScript : public QObject {
    Q_OBJECT
public:
    // `lotsRecorded` counts the production lots in the host database.
    OperatorScript(QStringList steps, std::function<int()> lotsRecorded);

    // Parses the file; throws std::runtime_error naming the bad line.
    static QStringList read(const QString &path);

    void start();
    bool finished() const { return next >= steps.size() && !actionPending; }

signals:
    // The script cannot go on: line number and reason.
    void failed(int line, const QString &reason);

private:
    static constexpr int kTickMs = 20;
    static constexpr int kDefaultWaitSeconds = 30;

    QStringList steps;
    std::function<int()> lotsRecorded;
    int lotsAtStart = 0;
    int next = 0;
    QTimer ticker;
    QDeadlineTimer deadline;
    bool waiting = false;
    bool actionPending = false;

    void tick();
    // Whether the step can act now (a wait step: whether it is over).
    bool ready(const QStringList &step);
    void act(const QStringList &step);
    bool waitFor(const std::function<bool()> &done, int seconds);
    QWidget *control(const QString &name) const;
    bool isChecked(const QString &name) const;
    QString activeWindowText() const;
    void screenshot(const QString &path);
};
