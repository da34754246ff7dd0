/*
 * Gives windows their menu items, found again by name, and two checks: one before closing on Esc,
 * one before printing an empty grid. Each works on what the caller passes in and keeps no state
 * here.
 */
#include "output/WindowMenu.h"

#include "ui/FlexGrid.h"
#include "ui/Msg.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace raridi::output {

QAction *addMenuItem(QWidget *window, QMenu *menu, QList<QAction *> &items, const QString &name, const QString &caption,
                     const QKeySequence &keys, std::function<void()> slot)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    if (!keys.isEmpty()) {
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The shortcut's context is the widget the action belongs to, so the action must be on the
        // window as well as in the menu to work across it.
        window->addAction(a);
    }
    QObject::connect(a, &QAction::triggered, window, std::move(slot));
    items << a;
    return a;
}

QAction *menuItem(const QList<QAction *> &items, const QString &name)
{
    for (QAction *a : items)
        if (a->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

bool escapeAsks(QWidget *window, QObject *watched, QEvent *event, const QString &question,
                const std::function<void()> &close)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return false;
    if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != window->window())
        return false;
    if (ui::Msg::question(question))
        close();
    // True after a No as well, so a caller's event filter can stop the key there.
    return true;
}

bool nothingToPrint(const ui::FlexGrid &grid, const QString &message)
{
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            if (!grid.TextMatrix(r, c).trimmed().isEmpty())
                return false;
    ui::Msg::information(message);
    return true;
}

} // namespace raridi::output
