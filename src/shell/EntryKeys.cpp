/*
 * Filters key presses for the boxes handed to attach(), each by its own set of flags. A key press
 * is tested first as a focus move, then as a character to drop or capitalise; returning true
 * swallows it, false lets the box handle it.
 */
#include "shell/EntryKeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace raridi::shell {

void EntryKeys::attach(QWidget *w, int flags)
{
    // The flags are kept on the widget itself, so one EntryKeys object can serve many boxes with
    // different rules. Attaching a box again replaces its flags.
    w->setProperty("entryKeys", flags);
    w->installEventFilter(this);
}

namespace {

bool isCodeChar(QChar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '('
        || c == ')';
}

void moveFocus(QWidget *from, bool forward)
{
    QWidget *w = from;
    // The next control in tab order that takes the focus by Tab.
    for (int guard = 0; guard < 200; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window() == from->window()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

} // namespace

bool EntryKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    const int flags = w->property("entryKeys").toInt();
    auto *ke = static_cast<QKeyEvent *>(event);
    const int key = ke->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (flags & Move)) {
        moveFocus(w, true);
        return true;
    }
    if (key == Qt::Key_Up && (flags & UpMoves)) {
        moveFocus(w, false);
        return true;
    }
    auto *edit = qobject_cast<QLineEdit *>(w);
    const QString text = ke->text();
    if (!edit || text.size() != 1 || ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    QChar c = text[0];
    if (c.unicode() < 32 || c.unicode() == 127)
        return false; // Backspace and the other control keys pass
    // Tested before the capitals, so with both flags "a" passes here and is then entered as "A",
    // while "_" or a space is dropped.
    if ((flags & CodeOnly) && !isCodeChar(c))
        return true; // dropped: the box receives nothing
    if ((flags & Capitals) && c >= 'a' && c <= 'z') {
        // insert() replaces the selection as typing would, but it also writes into a read-only
        // box, hence the test.
        if (!edit->isReadOnly())
            edit->insert(QString(c.toUpper()));
        return true;
    }
    return false;
}

} // namespace raridi::shell
