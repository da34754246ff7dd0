#include "common/Combo.h"

#include "db/Connection.h"
#include "ui/FlexGrid.h"
#include "ui/FocusEntry.h"
#include "ui/ReadFailed.h"

#include <QAbstractItemView>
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

// The list of a combo that DropDownCombo dropped down over the combo's empty box, while it
// stands: no line of it is chosen until the clerk chooses one (an arrow key or Page key, a
// typed letter, the mouse over a line or a click). Enter with none chosen closes the list,
// leaves the box empty and goes on from the box as Enter there does. The list opened by the
// clerk (its arrow, Alt+Down, F4) is the combo's own as ever.
class UnchosenList : public QObject
{
public:
    explicit UnchosenList(QComboBox *combo) : QObject(combo), combo_(combo) {}

    static UnchosenList *of(QComboBox *combo)
    {
        for (QObject *child : combo->children())
            if (auto *watch = dynamic_cast<UnchosenList *>(child))
                return watch;
        return new UnchosenList(combo);
    }

    // The list has just dropped down over the empty box.
    void arm()
    {
        QAbstractItemView *view = combo_->view();
        if (view != view_) {
            if (view_)
                view_->removeEventFilter(this);
            view_ = view;
            view_->installEventFilter(this);
        }
        // The list's view makes its first line current as it takes the keyboard; here it
        // stands with none.
        view_->setCurrentIndex(QModelIndex());
        armed_ = true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!armed_ || watched != view_)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            // (Taking the keyboard again, the view would make its first line current.)
            if (!view_->currentIndex().isValid())
                view_->setCurrentIndex(QModelIndex());
            return false;
        case QEvent::Hide:
            armed_ = false;
            return false;
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || view_->currentIndex().isValid())
                return false;
            armed_ = false;
            QPointer<QComboBox> combo = combo_;
            combo->hidePopup();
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
    QComboBox *combo_;
    QPointer<QAbstractItemView> view_;
    bool armed_ = false;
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
    combo->showPopup();
    if (combo->currentText().isEmpty() && combo->view()->isVisible())
        UnchosenList::of(combo)->arm();
}

void DropDownComboOnEntry(QComboBox *combo)
{
    if (combo && ui::movedInto(combo))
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
