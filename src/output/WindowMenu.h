#pragma once
// The menu items and the Esc question the report and register windows share.
//
//   addMenuItem(this, menu, actions_, "mnuPreview", "Print", Qt::CTRL | Qt::Key_P, [this] { print(); });
//   QAction *a = menuItem(actions_, "mnupreview");
//   if (!closing_ && escapeAsks(this, watched, event, "Exit  !!!\rAre you Sure ?", [this] { quit(); }))
//       return true;

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

class QAction;
class QEvent;
class QMenu;
class QObject;
class QWidget;

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::output {

// Adds an item named `name` to `menu` and to `items`. A shortcut (none when `keys` is
// empty) works anywhere in `window`; `slot` runs in the window's context.
QAction *addMenuItem(QWidget *window, QMenu *menu, QList<QAction *> &items, const QString &name, const QString &caption,
                     const QKeySequence &keys, std::function<void()> slot);

// The item of `items` named `name` in any case, or null.
QAction *menuItem(const QList<QAction *> &items, const QString &name);

// A key press of Esc on a widget of `window`'s own window: asks `question` and runs
// `close` on Yes. True when it was such a key (whatever the answer).
bool escapeAsks(QWidget *window, QObject *watched, QEvent *event, const QString &question,
                const std::function<void()> &close);

// What a register or printout with nothing in it says, and prints nothing.
inline constexpr const char *kNothingToPrintText = "Nothing To Print";

// A register with no row to print (only its headings and blank rows): says "Nothing To
// Print" and gives true; the window stays as it is.
bool nothingToPrint(const ui::FlexGrid &grid, const QString &message = QString::fromLatin1(kNothingToPrintText));

} // namespace raridi::output
