/*
 * Plays a list of text steps against whatever window is active, driven by a repeating timer. On a
 * tick the current step is polled through ready; once it can go, the position moves on and act
 * runs from the event loop in a call of its own. The waiting flag and the deadline belong to the
 * step being polled, and actionPending holds back further ticks until the queued action begins. A
 * wait that expires or a screenshot that cannot be saved stops the timer and emits failed.
 */
#include "OperatorScript.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTextStream>

#include <stdexcept>

namespace {

const QStringList kSteps{QStringLiteral("window"), QStringLiteral("type"),  QStringLiteral("key"),
                         QStringLiteral("click"),  QStringLiteral("check"), QStringLiteral("lots"),
                         QStringLiteral("pause"),  QStringLiteral("screenshot"), QStringLiteral("checked")};

// Cuts the line at its first # and drops empty parts, so "type Edit2 10  20 # note" gives type,
// Edit2, 10, 20. A typed text therefore cannot hold a # or keep a run of spaces.
QStringList words(const QString &line)
{
    return line.section(u'#', 0, 0).split(u' ', Qt::SkipEmptyParts);
}

QWidget *activeWindow()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

OperatorScript::OperatorScript(QStringList steps, std::function<int()> lotsRecorded)
    : steps(std::move(steps)), lotsRecorded(std::move(lotsRecorded))
{
    ticker.setInterval(kTickMs);
    connect(&ticker, &QTimer::timeout, this, &OperatorScript::tick);
}

QStringList OperatorScript::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("cannot read %1").arg(path).toStdString());
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines << in.readLine();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList step = words(lines[i]);
        if (!step.isEmpty() && (!kSteps.contains(step[0]) || step.size() < 2))
            throw std::runtime_error(QStringLiteral("%1:%2: not a step: %3").arg(path).arg(i + 1).arg(lines[i]).toStdString());
    }
    // Blank and comment lines stay in the list, so that an index plus one is the line number in
    // the file.
    return lines;
}

void OperatorScript::start()
{
    // The lots steps count from here, so boxes already in the database do not satisfy them.
    lotsAtStart = lotsRecorded();
    ticker.start();
}

// A step that acts may open a modal screen, whose loop then runs the steps
// after it. A timer does not fire again while its own slot runs, so the
// action runs on its own from the event loop, and the script moves on as
// soon as it has begun.
void OperatorScript::tick()
{
    if (actionPending)
        return;
    while (next < steps.size() && words(steps[next]).isEmpty())
        ++next;
    if (finished()) {
        ticker.stop();
        return;
    }
    const QStringList step = words(steps[next]);
    if (!ready(step))
        return;
    // The next step that waits must set a deadline of its own instead of inheriting this one.
    waiting = false;
    // The position moves before the action runs, so a modal loop opened by the action continues
    // with the following step.
    ++next;
    actionPending = true;
    QTimer::singleShot(0, this, [this, step] {
        // Cleared before act, which may not return until a modal screen closes; ticks from that
        // screen's loop would otherwise keep returning early.
        actionPending = false;
        act(step);
    });
}

bool OperatorScript::waitFor(const std::function<bool()> &done, int seconds)
{
    // Ticks poll the same step again and again, so the deadline is set on the first poll alone.
    if (!waiting) {
        waiting = true;
        deadline.setRemainingTime(seconds * 1000);
    }
    // The condition is tested before the deadline, so a step that becomes ready just as time runs
    // out still passes.
    if (done())
        return true;
    if (deadline.hasExpired()) {
        ticker.stop();
        emit failed(next + 1, QStringLiteral("gave up waiting; the screen shows: %1").arg(activeWindowText()));
    }
    return false;
}

QWidget *OperatorScript::control(const QString &name) const
{
    QWidget *window = activeWindow();
    if (!window)
        return nullptr;
    // findChild searches the children and not the window itself, hence the separate comparison of
    // its name.
    auto *widget = window->objectName() == name ? window : window->findChild<QWidget *>(name);
    return widget && widget->isVisible() && widget->isEnabled() ? widget : nullptr;
}

bool OperatorScript::ready(const QStringList &step)
{
    const QString &verb = step[0];
    const QString &name = step[1];
    const int seconds = step.size() > 2 ? step[2].toInt() : kDefaultWaitSeconds;
    if (verb == QLatin1String("window"))
        return waitFor([&] { return activeWindow() && activeWindow()->objectName() == name; }, seconds);
    if (verb == QLatin1String("checked"))
        return waitFor([&] { return isChecked(name); }, seconds);
    if (verb == QLatin1String("lots"))
        return waitFor([&] { return lotsRecorded() - lotsAtStart >= name.toInt(); }, seconds);
    if (verb == QLatin1String("pause")) {
        // A pause keeps its own deadline because running out is its success, whereas waitFor would
        // report it as a failure.
        if (!waiting) {
            waiting = true;
            deadline.setRemainingTime(name.toInt());
        }
        return deadline.hasExpired();
    }
    if (verb == QLatin1String("key") || verb == QLatin1String("screenshot"))
        return true;
    // The remaining verbs act on a control. They take the default wait because their third word is
    // not a time: in "type Edit2 1001" it is the text.
    return waitFor([&] { return control(name) != nullptr; }, kDefaultWaitSeconds);
}

void OperatorScript::act(const QStringList &step)
{
    const QString &verb = step[0];
    const QString &name = step[1];
    if (verb == QLatin1String("key")) {
        const QKeyCombination key = QKeySequence::fromString(name, QKeySequence::PortableText)[0];
        // With no focused widget the key goes to the active window, so shortcuts can still reach
        // it.
        if (QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : activeWindow())
            QTest::keyClick(target, key.key(), key.keyboardModifiers());
        return;
    }
    if (verb == QLatin1String("screenshot")) {
        screenshot(name);
        return;
    }
    // Looked up again rather than kept from ready, since the event loop has run in between and the
    // window may have changed.
    QWidget *widget = control(name);
    if (!widget)
        return;
    if (verb == QLatin1String("type")) {
        widget->setFocus(Qt::OtherFocusReason);
        // Old content is cleared, or selected in a spin box, so that the typed text replaces it
        // instead of being added to it.
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            edit->clear();
        else if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->lineEdit())
            combo->lineEdit()->clear();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
            spin->selectAll();
        // The words are joined again with single spaces; a step without text just empties the
        // field.
        QTest::keyClicks(widget, step.mid(2).join(u' '));
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        // A check step leaves a ticked box alone, because click would untick it.
        if (verb == QLatin1String("click") || !button->isChecked())
            button->click();
    }
}

// What the operator sees: the whole screen where the platform can show
// it (a display, real or virtual), else the active window alone.
void OperatorScript::screenshot(const QString &path)
{
    QPixmap picture;
    if (QScreen *screen = QApplication::primaryScreen())
        picture = screen->grabWindow(0);
    if (picture.isNull())
        if (QWidget *window = activeWindow())
            picture = window->grab();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (picture.isNull() || !picture.save(path)) {
        ticker.stop();
        // The position has already moved past this step, so it equals the step's line number
        // without the one that waitFor adds.
        emit failed(next, QStringLiteral("cannot save the screen to %1").arg(path));
    }
}

bool OperatorScript::isChecked(const QString &name) const
{
    QWidget *window = activeWindow();
    auto *button = window ? window->findChild<QAbstractButton *>(name) : nullptr;
    return button && button->isChecked();
}

QString OperatorScript::activeWindowText() const
{
    QWidget *window = activeWindow();
    if (!window)
        return QStringLiteral("(no window)");
    QStringList texts{window->objectName(), window->windowTitle()};
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().trimmed().isEmpty())
            texts << label->text().simplified();
    return texts.join(QStringLiteral(" | ")).left(600);
}
