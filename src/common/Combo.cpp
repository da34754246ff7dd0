/*
 * Keeps name combos in step with their tables and tests texts against combos, lists and grid
 * columns. RefreshComboFromTable compares the number of items with the number of rows and then
 * adds or removes names; the code it stores with each item is what MatchComboText later writes
 * into the code box. The refresh matches names exactly, while the tests of entered text go through
 * sameText and ignore case.
 */
#include "common/Combo.h"

#include "db/Connection.h"
#include "ui/DroppedList.h"
#include "ui/FlexGrid.h"
#include "ui/FocusEntry.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/ReadFailed.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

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
    // An editable combo keeps its text even when no item bears it; a fixed one falls to index -1,
    // nothing chosen, when the text is gone from the list.
    if (combo->isEditable()) {
        combo->setEditText(text);
    } else {
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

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
        // Table and column names cannot be bound as parameters, so they go into the SQL text as
        // given; the filter value is bound.
        QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(nameField, codeField, table);
        db::Params params;
        if (filterValue >= 1 && !filterField.isEmpty()) {
            sql += QStringLiteral(" WHERE val(%1) = ?").arg(filterField);
            params.push_back(filterValue);
        }
        sql += QStringLiteral(" ORDER BY %1").arg(nameField);
        auto rs = cnn.query(sql, params);
        const int rows = rs.rowCount();

        // Rows that share a name give one item, with the code of the row read first. Such a table
        // always has more rows than the combo has items, so this branch runs at each refresh and
        // the findText test stops a second copy.
        if (combo->count() < rows) {
            // Handlers of the combo's change signals must not run on a half-built list. Adding to
            // an empty combo also makes the first item current, which is why the text is put back
            // afterwards.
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
            // Runs from the end, because removing an item shifts the ones after it.
            for (int i = combo->count() - 1; i >= 0; --i) {
                if (cnn.scalar(exists, {combo->itemText(i)}).toLongLong() == 0)
                    combo->removeItem(i);
            }
            restoreText(combo, text);
        }
        if (sp)
            sp->commit();
        // Forgetting the reason after a good read lets the same failure be reported again if it
        // comes back later.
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
    // The first item that matches wins, so of two names differing only in case the upper one gives
    // its code.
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

bool MatchComboTextOrSay(QComboBox *combo, QLineEdit *codeBox, const QString &what)
{
    if (MatchComboText(combo, codeBox))
        return true;
    // A null combo also fails the match, but has no text to quote, so it is refused silently.
    if (combo)
        ui::Msg::information(ui::notListedText(what, combo->currentText()));
    return false;
}

void DropDownCombo(QComboBox *combo)
{
    if (!combo)
        return;
    combo->showPopup();
    // showPopup opens nothing for a combo without items, so only a list that really stands open is
    // watched.
    if (combo->view()->isVisible())
        ui::watchDroppedList(combo);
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
    // A column outside the grid counts as no match and is never asked of TextMatrix.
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
