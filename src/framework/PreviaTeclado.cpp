/*
 * Lets a form handle keys before its controls do, through a filter on the application that passes
 * each key press to the form's handler and returns its answer. The free functions below help such
 * handlers decide what Enter means for the control in focus.
 */
#include "PreviaTeclado.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

TPreviaTeclado::TPreviaTeclado(QWidget *f, std::function<bool(QKeyEvent *)> handler)
    : QObject(f), form(f), aoTeclar(std::move(handler))
{
    qApp->installEventFilter(this);
}

TPreviaTeclado::~TPreviaTeclado()
{
    qApp->removeEventFilter(this);
}

bool TPreviaTeclado::eventFilter(QObject *watched, QEvent *event)
{
    // The application's filter also sees objects that are not widgets; this test makes the cast
    // below valid.
    if (event->type() != QEvent::KeyPress || !form || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // A key a control leaves travels on to its parents; the form sees it
    // once, on its way to the control that has the focus.
    if (widget->window() != form || widget != QApplication::focusWidget())
        return false;
    return aoTeclar(static_cast<QKeyEvent *>(event));
}

bool EhEnter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

namespace {

QTableView *gradeDe(QWidget *w)
{
    // Starts at the widget itself, so both the grid and a cell editor inside it lead to the grid.
    for (; w; w = w->parentWidget())
        if (auto *grade = qobject_cast<QTableView *>(w))
            return grade;
    return nullptr;
}

} // namespace

bool EnterNaGrade(QWidget *focado)
{
    QTableView *grade = gradeDe(focado);
    if (!grade)
        return false;
    // While a cell is being edited, Enter ends the edit in the cell editor.
    if (focado != grade || !grade->model())
        return true;
    const QHeaderView *colunas = grade->horizontalHeader();
    // Logical column numbers in the order seen on screen, since the user may have moved or hidden
    // columns.
    QList<int> visiveis;
    for (int visual = 0; visual < colunas->count(); ++visual) {
        const int logical = colunas->logicalIndex(visual);
        if (!colunas->isSectionHidden(logical))
            visiveis << logical;
    }
    if (visiveis.isEmpty())
        return true;
    const QModelIndex atual = grade->currentIndex();
    // With visible columns 2, 0, 5 and the current one 5, the position is 2 and (2 + 1) % 3 gives
    // 0, so column 2 is next. Without a current cell indexOf gives -1, which leads to the first
    // visible column.
    const int posicao = visiveis.indexOf(atual.isValid() ? atual.column() : -1);
    const int proxima = visiveis[(posicao + 1) % visiveis.size()];
    const int linha = atual.isValid() ? atual.row() : 0;
    grade->setCurrentIndex(grade->model()->index(linha, proxima));
    return true;
}

bool EhMemo(QWidget *focado)
{
    return qobject_cast<QPlainTextEdit *>(focado) || qobject_cast<QTextEdit *>(focado);
}
