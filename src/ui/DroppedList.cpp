#include "ui/DroppedList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace raridi::ui {

namespace {

// The list of a combo while it stands dropped, as the header says. A line the clerk takes
// from it by Enter goes into the box, and the keyboard goes on from the box as Enter there
// does (the list only stood in the way of the box's Enter).
class DroppedList : public QObject
{
public:
    explicit DroppedList(QComboBox *combo) : QObject(combo), combo_(combo) {}

    static DroppedList *of(QComboBox *combo)
    {
        for (QObject *child : combo->children())
            if (auto *watch = dynamic_cast<DroppedList *>(child))
                return watch;
        return new DroppedList(combo);
    }

    // The list has just dropped down.
    void watch()
    {
        QAbstractItemView *view = combo_->view();
        if (view != view_) {
            if (view_)
                view_->removeEventFilter(this);
            view_ = view;
            view_->installEventFilter(this);
        }
        dropped_ = true;
        goOn_ = false;
        // The line the box names, or none (Qt's own list would stand on the combo's current
        // item, which an editable box's text no longer names once typed over, and its view
        // makes the first line current as it takes the keyboard).
        standOn(lineNamed(combo_->currentText(), false));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != view_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            goOn_ = false;
            return false;
        case QEvent::FocusIn:
            // (Taking the keyboard again, the view would make its first line current.)
            if (dropped_ && unchosen_ && !view_->currentIndex().isValid())
                view_->setCurrentIndex(QModelIndex());
            return false;
        case QEvent::Hide:
            dropped_ = unchosen_ = false;
            return false;
        case QEvent::ShortcutOverride:
            // The combo's own list takes the chosen line at this Enter, and closes; the key
            // press itself comes after it, to the list just closed.
            if (dropped_ && isEnter(event) && view_->currentIndex().isValid()) {
                goOn_ = true;
                modal_ = QApplication::activeModalWidget();
            }
            return false;
        case QEvent::KeyPress: {
            if (dropped_ && typesIntoBox(static_cast<QKeyEvent *>(event))) {
                typeIntoBox(static_cast<QKeyEvent *>(event));
                return true;
            }
            if (!isEnter(event) || (!goOn_ && !dropped_))
                return false;
            auto *key = static_cast<QKeyEvent *>(event);
            QPointer<QComboBox> combo = combo_;
            if (goOn_) {
                goOn_ = false;
                // The line taken brought up a message or another list: nothing goes on.
                if (QApplication::activeModalWidget() != modal_ || QApplication::activePopupWidget())
                    return true;
            } else if (view_->currentIndex().isValid()) {
                return false;
            } else {
                dropped_ = unchosen_ = false;
                combo->hidePopup();
            }
            if (combo && combo->isVisible() && combo->isEnabled()) {
                QKeyEvent enter(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
                QCoreApplication::sendEvent(combo, &enter);
            }
            return true;
        }
        default: return false;
        }
    }

private:
    // The first line, from the top, that the text names (`prefix`: that begins with it),
    // without regard to case; -1 for none or an empty text.
    int lineNamed(const QString &text, bool prefix) const
    {
        if (text.isEmpty())
            return -1;
        for (int i = 0; i < combo_->count(); ++i) {
            const QString line = combo_->itemText(i);
            if (prefix ? line.startsWith(text, Qt::CaseInsensitive) : line.compare(text, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    void standOn(int line)
    {
        unchosen_ = line < 0;
        view_->setCurrentIndex(line < 0 ? QModelIndex()
                                        : combo_->model()->index(line, combo_->modelColumn(), combo_->rootModelIndex()));
    }

    // A key that types into an editable box (a letter, a figure, a blank, Backspace, Delete):
    // typed while the list stands, it goes into the box, never into the list's own search.
    bool typesIntoBox(const QKeyEvent *key) const
    {
        if (!combo_->isEditable() || !combo_->lineEdit()
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
            return true;
        const QString text = key->text();
        return !text.isEmpty() && text.at(0).isPrint();
    }

    // The key goes into the box as if typed there; the list then stands on the first line
    // that begins with what the box holds (typed, without the rest the box completes), or
    // on none: Enter then takes that line, or with none goes on from the box with the typed
    // text, for the box's own check to refuse or take.
    void typeIntoBox(const QKeyEvent *key)
    {
        QLineEdit *edit = combo_->lineEdit();
        QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       ushort(key->count()));
        QCoreApplication::sendEvent(edit, &copy);
        const QString typed = edit->hasSelectedText() && edit->selectionStart() + edit->selectedText().size() == edit->text().size()
            ? edit->text().left(edit->selectionStart())
            : edit->text();
        standOn(lineNamed(typed, true));
    }

    static bool isEnter(const QEvent *event)
    {
        const auto *key = static_cast<const QKeyEvent *>(event);
        return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
               && !(key->modifiers() & ~Qt::KeypadModifier);
    }

    QComboBox *combo_;
    QPointer<QAbstractItemView> view_;
    bool dropped_ = false;
    bool unchosen_ = false;
    bool goOn_ = false; // a line taken by Enter: its key press goes on from the box
    QPointer<QWidget> modal_; // the modal window in front as the line was taken
};

} // namespace

void watchDroppedList(QComboBox *combo)
{
    if (combo && combo->view())
        DroppedList::of(combo)->watch();
}

QComboBox *comboOfDroppedList(const QWidget *w)
{
    if (!w || !w->window() || !(w->window()->windowType() == Qt::Popup))
        return nullptr;
    for (QWidget *p = w->window()->parentWidget(); p; p = p->parentWidget())
        if (auto *combo = qobject_cast<QComboBox *>(p))
            return combo;
    return nullptr;
}

} // namespace raridi::ui
