#include "common/Combo.h"

#include "db/Connection.h"
#include "ui/FlexGrid.h"
#include "ui/FocusEntry.h"
#include "ui/ReadFailed.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include <optional>

namespace raridi::common {

namespace {

bool sameText(const QString &a, const QString &b)
{
    return a.toUpper() == b.toUpper();
}

// The reason the combo's list last could not be read, while it still could not be.
const char *const kUnreadWhy = "raridiComboUnreadWhy";

void restoreText(QComboBox *combo, const QString &text)
{
    if (combo->isEditable()) {
        combo->setEditText(text);
    } else {
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

// The list of a combo that DropDownCombo dropped down, while it stands. A line the clerk
// takes from it by Enter goes into the box, and the keyboard goes on from the box as Enter
// there does (the list only stood in the way of the box's Enter). Dropped down over the
// combo's empty box, no line of it is chosen until the clerk chooses one (an arrow key or
// Page key, a typed letter, the mouse over a line or a click); Enter with none chosen closes
// the list, leaves the box empty and goes on the same way. The list opened by the clerk (its
// arrow, Alt+Down, F4) is the combo's own as ever.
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

    // The list has just dropped down; `unchosen`: over the empty box.
    void watch(bool unchosen)
    {
        QAbstractItemView *view = combo_->view();
        if (view != view_) {
            if (view_)
                view_->removeEventFilter(this);
            view_ = view;
            view_->installEventFilter(this);
        }
        dropped_ = true;
        unchosen_ = unchosen;
        // The list's view makes its first line current as it takes the keyboard; over the
        // empty box it stands with none.
        if (unchosen_)
            view_->setCurrentIndex(QModelIndex());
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
        int line = -1;
        if (!typed.isEmpty())
            for (int i = 0; i < combo_->count() && line < 0; ++i)
                if (combo_->itemText(i).startsWith(typed, Qt::CaseInsensitive))
                    line = i;
        unchosen_ = line < 0;
        view_->setCurrentIndex(line < 0 ? QModelIndex() : combo_->model()->index(line, combo_->modelColumn(), combo_->rootModelIndex()));
    }

    static bool isEnter(const QEvent *event)
    {
        const auto *key = static_cast<const QKeyEvent *>(event);
        return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
               && !(key->modifiers() & ~Qt::KeypadModifier);
    }

private:
    QComboBox *combo_;
    QPointer<QAbstractItemView> view_;
    bool dropped_ = false;
    bool unchosen_ = false;
    bool goOn_ = false; // a line taken by Enter: its key press goes on from the box
    QPointer<QWidget> modal_; // the modal window in front as the line was taken
};

} // namespace

void RefreshComboFromTable(QComboBox *combo, const QString &nameField, const QString &codeField,
                           const QString &table, const QString &filterField, int filterValue,
                           db::Connection &cnn)
{
    if (!combo || !cnn.isOpen())
        return;
    const QString text = combo->currentText();
    try {
        // Inside the caller's transaction the reads get a savepoint of their own, so
        // that a failing one does not spoil it.
        std::optional<db::Transaction> sp;
        if (cnn.inTransaction())
            sp.emplace(cnn);
        QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(nameField, codeField, table);
        db::Params params;
        if (filterValue >= 1 && !filterField.isEmpty()) {
            sql += QStringLiteral(" WHERE val(%1) = ?").arg(filterField);
            params.push_back(filterValue);
        }
        sql += QStringLiteral(" ORDER BY %1").arg(nameField);
        auto rs = cnn.query(sql, params);
        const int rows = rs.rowCount();

        if (combo->count() < rows) {
            const QSignalBlocker block(combo);
            while (rs.next()) {
                const QString name = rs.text(0);
                if (combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
                    continue;
                combo->addItem(name, rs.isNull(1) ? qint64(0) : rs.integer(1));
            }
            restoreText(combo, text);
        } else if (combo->count() > rows) {
            const QString exists = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, nameField);
            const QSignalBlocker block(combo);
            for (int i = combo->count() - 1; i >= 0; --i) {
                if (cnn.scalar(exists, {combo->itemText(i)}).toLongLong() == 0)
                    combo->removeItem(i);
            }
            restoreText(combo, text);
        }
        if (sp)
            sp->commit();
        combo->setProperty(kUnreadWhy, QVariant());
    } catch (const db::Error &e) {
        // The list stays as it was, and the clerk is told that it is not the table's: once
        // for one reason, for the refresh runs again as the keyboard comes back to the
        // combo from the message.
        if (combo->currentText() != text)
            restoreText(combo, text);
        if (combo->property(kUnreadWhy).toString() != e.message()) {
            combo->setProperty(kUnreadWhy, e.message());
            ui::tellListNotRead(e.message());
        }
    }
}

bool MatchComboText(QComboBox *combo, QLineEdit *codeBox)
{
    if (!combo)
        return false;
    const QString text = combo->currentText();
    if (text.isEmpty())
        return true;
    for (int i = 0; i < combo->count(); ++i) {
        if (sameText(combo->itemText(i), text)) {
            if (codeBox)
                codeBox->setText(QString::number(combo->itemData(i).toLongLong()));
            return true;
        }
    }
    if (codeBox)
        codeBox->clear();
    return false;
}

void DropDownCombo(QComboBox *combo)
{
    if (!combo)
        return;
    const bool empty = combo->currentText().isEmpty();
    combo->showPopup();
    if (combo->view()->isVisible())
        DroppedList::of(combo)->watch(empty);
}

void DropDownComboOnEntry(QComboBox *combo)
{
    if (combo && ui::movedInto(combo) && !ui::sentBackToCorrect(combo) && !ui::keyboardPassesThrough(combo))
        DropDownCombo(combo);
}

bool ListBoxContains(const QListWidget *list, const QString &text)
{
    if (!list)
        return false;
    for (int i = 0; i < list->count(); ++i)
        if (sameText(list->item(i)->text(), text))
            return true;
    return false;
}

bool GridColumnHasText(const QString &text, const ui::FlexGrid *grid, int column)
{
    if (!grid || column < 0 || column >= grid->Cols())
        return false;
    for (int r = 1; r < grid->Rows(); ++r)
        if (sameText(grid->TextMatrix(r, column), text))
            return true;
    return false;
}

bool GridColumnHasText(const QLineEdit *textBox, const ui::FlexGrid *grid, int column)
{
    return textBox && GridColumnHasText(textBox->text(), grid, column);
}

} // namespace raridi::common
