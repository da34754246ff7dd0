/*
 * Turns what a clerk types or presses in a box into queries on the caller's connection and writes
 * the answer back into the box. The overloads that take a QLineEdit read its text, pass it to a
 * text-only counterpart and handle a null box themselves. Table and field names are pasted into
 * the SQL while values are bound, so names must never come from typed text. Nothing is cached
 * here: lasting state sits in the database, the caller's numberField and the changed-flag check
 * box. Typed characters tick that flag, and the two reject paths read it and ask the same
 * question.
 */
#include "picklists/FrameworkEntry.h"

#include "picklists/FrameworkNumbering.h"
#include "picklists/PickSearch.h"
#include "ui/Msg.h"
#include "ui/UnsavedEntry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <cmath>

namespace raridi::picklists {

namespace {

// Being tied to scope, the wait cursor is taken back on an early return and also when a query
// throws.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

bool sameNumberText(const QString &cell, const QString &box)
{
    // Equal text is tried first so that numbers such as "A1", or two blanks, can match; otherwise
    // "007" and " 7 " both match 7 by value.
    if (cell == box)
        return true;
    return isNumeric(cell) && isNumeric(box) && cell.trimmed().toDouble() == box.trimmed().toDouble();
}

} // namespace

QString NavigateRecordKeys(int key, const QString &current, QString &numberField, const QString &table,
                           db::Connection &cnn, Date *documentDate, const QString &dateField)
{
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        BusyCursor busy;
        auto rs = cnn.query(QString("SELECT %1 FROM %2 ORDER BY %1").arg(numberField, table));
        QStringList numbers;
        // A null number is kept as a blank entry, so positions stay in step with the rows and a
        // blank box finds it.
        while (rs.next())
            numbers << (rs.isNull(0) ? QString() : rs.text(0));
        qsizetype at = -1;
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            if (sameNumberText(numbers[i], current)) {
                at = i;
                break;
            }
        }
        // One past the end serves both keys: with rows 1, 2, 5 and "9" in the box, at is 3, so
        // PageUp gives index 2 ("5") and PageDown gives 4, out of range, which leaves "9". An
        // empty table leaves the box alone for either key.
        if (at < 0) // the search ended after the last row
            at = numbers.size();
        const qsizetype to = key == Qt::Key_PageUp ? at - 1 : at + 1;
        if (to >= 0 && to < numbers.size())
            return numbers[to];
        return current;
    }
    if (key == Qt::Key_Insert) {
        BusyCursor busy;
        // Written back through the reference, so the caller's later calls use the bracketed name
        // too.
        if (numberField.trimmed().compare("NO", Qt::CaseInsensitive) == 0)
            numberField = "[NO]";
        return QString::number(GetNextReservedNumber(numberField, table, cnn, documentDate, dateField));
    }
    return current;
}

void NavigateRecordKeys(int key, QLineEdit *numberBox, QString &numberField, const QString &table,
                        db::Connection &cnn, Date *documentDate, const QString &dateField)
{
    if (!numberBox)
        return;
    const QString next = NavigateRecordKeys(key, numberBox->text(), numberField, table, cnn, documentDate,
                                            dateField);
    // QLineEdit::setText also moves the cursor and clears the undo history, which a key that leads
    // nowhere should not do.
    if (next != numberBox->text())
        numberBox->setText(next);
}

QVariant LookupNameByCode(const QString &nameField, const QString &codeField, const QString &code,
                          const QString &table, db::Connection &cnn)
{
    auto rs = cnn.query(QString("SELECT %1, %2 FROM %3 WHERE val(%2) = ?").arg(nameField, codeField, table),
                        {val(code)});
    if (rs.next())
        return rs.value(0);
    return QVariant();
}

Resolved resolveCodeOrName(const QString &entry, const QString &codeField, const QString &nameField,
                           const QString &table, db::Connection &cnn, const QString &alternateField)
{
    Resolved r;
    if (entry.trimmed().isEmpty()) {
        r.ok = true;
        return r;
    }
    // Reads only the first row, name in column 0 and code in column 1, so each select passed to it
    // must keep that order. A null column becomes blank text, yet the row still counts as found.
    auto take = [&](db::Recordset &rs) {
        if (!rs.next())
            return false;
        r.ok = r.found = true;
        r.name = rs.isNull(0) ? QString() : rs.text(0);
        r.code = rs.isNull(1) ? QString() : rs.text(1);
        return true;
    };
    const QString select = QString("SELECT %1, %2 FROM %3 WHERE ").arg(nameField, codeField, table);
    // A numeric entry that matches no code falls through, so "12" can still be found as a name or
    // in the alternate field.
    if (isNumeric(entry)) {
        auto rs = cnn.query(select + QString("val(%1) = ?").arg(codeField), {entry.trimmed().toDouble()});
        if (take(rs))
            return r;
    }
    {
        auto rs = cnn.query(select + QString("upper(%1) = upper(?)").arg(nameField), {entry});
        if (take(rs))
            return r;
    }
    if (!alternateField.trimmed().isEmpty()) {
        // The cast lets the alternate field be a number column as well as text.
        auto rs = cnn.query(select + QString("upper(CAST(%1 AS VARCHAR(255))) = upper(?)").arg(alternateField),
                            {entry});
        if (take(rs))
            return r;
    }
    return r;
}

bool ResolveCodeOrName(QLineEdit *entry, QLineEdit *codeBox, const QString &codeField, const QString &nameField,
                       const QString &table, db::Connection &cnn, const QString &alternateField)
{
    if (!entry)
        return false;
    const Resolved r = resolveCodeOrName(entry->text(), codeField, nameField, table, cnn, alternateField);
    // Tests found rather than ok, because a blank entry is ok but has no name or code to show.
    if (r.found) {
        entry->setText(r.name);
        if (codeBox)
            codeBox->setText(r.code);
    }
    return r.ok;
}

bool IsDuplicateName(const QString &numberField, const QString &nameField, const QString &table,
                     const QString &currentNumber, const QString &name, db::Connection &cnn)
{
    auto rs = cnn.query(QString("SELECT %1 FROM %2 WHERE upper(%3) = upper(?)").arg(numberField, table, nameField),
                        {name});
    if (!rs.next())
        return false;
    // Comparing rounded numbers keeps a record from being its own duplicate: saving number 12
    // under its own name finds 12 and gives false, while finding 15 gives true. A null number
    // counts as 0.
    const qint64 found = rs.isNull(0) ? 0 : qint64(std::llround(val(rs.text(0))));
    return found != qint64(std::llround(val(currentNumber)));
}

bool IsKnownValueOrBlank(const QString &text, const QString &field, const QString &table, db::Connection &cnn)
{
    if (text.trimmed().isEmpty())
        return true;
    return cnn.scalar(QString("SELECT COUNT(*) FROM %1 WHERE upper(%2) = upper(?)").arg(table, field), {text})
               .toLongLong()
        > 0;
}

bool IsKnownValueOrBlank(QLineEdit *box, const QString &field, const QString &table, db::Connection &cnn)
{
    // A null box is treated as blank and so gives true.
    return IsKnownValueOrBlank(box ? box->text() : QString(), field, table, cnn);
}

void DeleteRecordByKey(const QString &key, const QString &keyField, const QString &table, db::Connection &cnn)
{
    if (val(key) <= 0)
        return;
    // Only the first row found goes, as the routine always did with duplicate keys.
    const QString rowId = cnn.backend() == db::Backend::PostgreSQL ? "ctid" : "rowid";
    // PostgreSQL has no LIMIT on DELETE, so the inner SELECT picks one row's physical id and the
    // outer DELETE removes that row. The key is compared as text and must be spelt as the database
    // casts it: "07" does not match an integer 7.
    cnn.exec(QString("DELETE FROM %1 WHERE %2 IN (SELECT %2 FROM %1 WHERE CAST(%3 AS VARCHAR(255)) = ? LIMIT 1)")
                 .arg(table, rowId, keyField),
             {key});
}

const QString EditCharacters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789,./?';:]}=+\\|-_)(*&^%$#@!`~0");

bool isEditCharacter(QChar c)
{
    // Upper-casing can lengthen a character ("ß" becomes "SS"), hence the size test before u[0] is
    // looked up.
    const QString u = QString(c).toUpper();
    return u.size() == 1 && EditCharacters.contains(u[0]);
}

void MarkEntryChanged(QChar typed, QCheckBox *changedFlag)
{
    // Only ever ticks; a character outside the list leaves an earlier tick standing.
    if (changedFlag && isEditCharacter(typed))
        changedFlag->setCheckState(Qt::Checked);
}

void MarkEntryChangedByKey(QChar typed, QCheckBox *changedFlag) { MarkEntryChanged(typed, changedFlag); }

QString RejectChangesQuestion() { return QStringLiteral("Reject ???\rAre You Sure ?"); }

bool ConfirmRejectChanges(QCheckBox *changedFlag)
{
    // Without a flag, or with one not fully checked, closing goes ahead and no question appears.
    if (!changedFlag || changedFlag->checkState() != Qt::Checked)
        return true;
    return ui::Msg::question(RejectChangesQuestion(), QString());
}

void WatchChangedFlag(QWidget *screen, QCheckBox *changedFlag)
{
    // The callbacks outlive this call and may outlive the check box; the guarded pointer then
    // turns null and the screen reports nothing unsaved.
    const QPointer<QCheckBox> flag = changedFlag;
    ui::setUnsavedEntryTest(
        screen, [flag] { return flag && flag->checkState() == Qt::Checked; }, RejectChangesQuestion(),
        [flag] {
            if (flag)
                flag->setCheckState(Qt::Unchecked);
        });
}

QString trimTrailingWhiteSpace(const QString &text)
{
    qsizetype n = text.size();
    // Counts back from the end only: "a > b" followed by a space and a line break goes from 7
    // characters to 5. Text of nothing but white space becomes empty.
    while (n > 0 && text[n - 1].isSpace())
        --n;
    return text.left(n);
}

void TrimInvalidTrailingChars(QWidget *statementBox)
{
    // QPlainTextEdit does not derive from QTextEdit, so each needs its own branch; a null or other
    // widget matches none and is left alone. Text is set only when it differs, since setting it
    // resets the cursor and undo history.
    if (auto *line = qobject_cast<QLineEdit *>(statementBox)) {
        const QString t = trimTrailingWhiteSpace(line->text());
        if (t != line->text())
            line->setText(t);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(statementBox)) {
        const QString t = trimTrailingWhiteSpace(plain->toPlainText());
        if (t != plain->toPlainText())
            plain->setPlainText(t);
    } else if (auto *rich = qobject_cast<QTextEdit *>(statementBox)) {
        const QString t = trimTrailingWhiteSpace(rich->toPlainText());
        if (t != rich->toPlainText())
            rich->setPlainText(t);
    }
}

// Qt::Key_Apostrophe has the same value as the character, 39, so key codes and character codes
// both work.
int BlockApostropheKey(int key) { return key == '\'' ? 0 : key; }

} // namespace raridi::picklists
