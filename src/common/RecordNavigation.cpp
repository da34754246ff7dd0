/*
 * Turns the keys of a number box into a reserved, previous or next number, and resolves look-up
 * entries to a stored code and name. Table and column names are put into the SQL text as given,
 * while the values compared with them are bound as parameters. The stepping functions catch read
 * errors and report them, leaving the box as it was; the look-up functions let them pass to the
 * caller, so that a failed read is not taken for a missing row. The rights hooks live in one
 * process-wide object, and either hook may be unset.
 */
#include "common/RecordNavigation.h"

#include "common/NumberReservation.h"
#include "ui/ReadFailed.h"

#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>

namespace raridi::common {

namespace {

// Built on first use and shared by all screens; setRecordRights replaces both hooks at once, so
// setting one alone clears the other.
RecordRights &rights()
{
    static RecordRights r;
    return r;
}

// Brackets a column name unless it already starts with one: Examno and [Examno] both give
// [Examno].
QString column(const QString &name)
{
    const QString n = name.trimmed();
    return n.startsWith(QLatin1Char('[')) ? n : QLatin1Char('[') + n + QLatin1Char(']');
}

// Takes the first row's text as the table stores it. No row, an empty text and a failed read all
// give nothing, but the failed read is also told to the user here, so callers need not tell it
// again.
std::optional<QString> nearest(db::Connection &cnn, const QString &sql, double number)
{
    try {
        auto rs = cnn.query(sql, {number});
        if (rs.next() && !rs.text(0).isEmpty())
            return rs.text(0);
    } catch (const db::Error &e) {
        // Not "no record before it": the number stays, and that is said.
        ui::tellDataNotRead(ui::readFailureReason(e));
    }
    return std::nullopt;
}

// The first row whose column, compared as given, equals the value. A table that cannot
// be read throws: what could not be read is neither found nor missing.
std::optional<CodeAndName> firstRow(db::Connection &cnn, const QString &sql, const db::Param &value)
{
    // The queries passed in select the name first and the code second, so the columns are swapped
    // into CodeAndName's order of code, then name.
    auto rs = cnn.query(sql, {value});
    if (rs.next())
        return CodeAndName{rs.text(1), rs.text(0)};
    return std::nullopt;
}

} // namespace

// Goes by the reservation's last recorded failure, so call it right after the reservation that
// returned nothing, before another one can change that record.
void tellNextNumberFailure()
{
    if (lastReservationFailure() == ReservationFailure::NotRead)
        ui::tellDataNotRead(lastReservationError());
    else
        tellReservationFailure();
}

void setRecordRights(RecordRights r) { rights() = std::move(r); }

// Climbs the parents and stops at a window, at a widget without a parent, or at the child of an
// MDI sub-window. A null control gives null.
QWidget *formOf(QWidget *control)
{
    QWidget *w = control;
    while (w) {
        QWidget *parent = w->parentWidget();
        if (w->isWindow() || !parent || qobject_cast<QMdiSubWindow *>(parent))
            return w;
        w = parent;
    }
    return nullptr;
}

// Compares and sorts by val(), not by text: with 2, 9 and 10 stored, the number before 10 is 9,
// where a text order would put 10 before 2.
std::optional<QString> previousRecordNumber(double number, const QString &keyColumn,
                                            const QString &table, db::Connection &cnn)
{
    const QString c = column(keyColumn);
    return nearest(cnn,
                   QStringLiteral("SELECT %1 FROM %2 WHERE val(%1) < ? ORDER BY val(%1) DESC LIMIT 1").arg(c, table),
                   number);
}

std::optional<QString> nextRecordNumber(double number, const QString &keyColumn, const QString &table,
                                        db::Connection &cnn)
{
    const QString c = column(keyColumn);
    return nearest(cnn,
                   QStringLiteral("SELECT %1 FROM %2 WHERE val(%1) > ? ORDER BY val(%1) LIMIT 1").arg(c, table),
                   number);
}

// The rights are asked first and may change the caller's key; a key turned into 0 falls to the
// default branch, so it neither reserves nor moves. With no form given, the one holding the box is
// used for both hooks.
int HandleRecordNumberKeys(int &key, QLineEdit *numberBox, const QString &keyColumn,
                           const QString &table, QWidget *form, db::Connection &cnn)
{
    if (!numberBox)
        return -1;
    if (!form)
        form = formOf(numberBox);
    if (rights().checkRecordAccessRight)
        key = rights().checkRecordAccessRight(form, key);
    auto applyMode = [&](int mode) {
        if (rights().applyRightsToFormControls)
            rights().applyRightsToFormControls(form, mode);
        return mode;
    };

    // Read before the box is changed, so PageUp and PageDown step from the number the operator
    // saw.
    const double n = db::val(numberBox->text());
    switch (key) {
    case 45: // Insert
        if (auto next = ReserveNextNumber(keyColumn, table, cnn))
            numberBox->setText(QString::number(*next));
        else
            tellNextNumberFailure();
        // The new-record mode is set even when no number could be reserved; the box then keeps its
        // text.
        return applyMode(NewRecordButtons);
    case 33: // PageUp
        if (auto v = previousRecordNumber(n, keyColumn, table, cnn))
            numberBox->setText(*v);
        return -1;
    case 34: // PageDown
        if (auto v = nextRecordNumber(n, keyColumn, table, cnn))
            numberBox->setText(*v);
        return -1;
    default:
        try {
            return applyMode(NumberExistsInTable(n, keyColumn, table, cnn) ? ExistingRecordButtons
                                                                            : NewRecordButtons);
        } catch (const db::Error &e) {
            // Neither a stored record's buttons nor a new one's: the buttons stay.
            ui::tellDataNotRead(ui::readFailureReason(e));
            return -1;
        }
    }
}

// Insert reserves, PageUp and PageDown step through the stored keys of the prefix, and other keys
// do nothing. All keys of the prefix are read into memory at each step, since the place is found
// by matching the typed text.
void HandlePrefixedNumberKeys(const QString &prefix, int key, QLineEdit *numberBox,
                              const QString &keyColumn, const QString &table, qint64 &startNumber,
                              db::Connection &cnn)
{
    if (!numberBox)
        return;
    if (key == 45) {
        if (auto k = ReserveNextPrefixedNumber(prefix, keyColumn, table, startNumber, cnn))
            numberBox->setText(*k);
        else
            tellNextNumberFailure();
        return;
    }
    if (key != 33 && key != 34)
        return;

    // The keys of the prefix, fewer digits first, so that the order is numeric.
    QStringList keys;
    try {
        // Length sorts before text, so R9 comes before R10. The prefix is compared without regard
        // to case over its own length, and keys with other prefixes stay out of the list.
        const QString c = column(keyColumn);
        auto rs = cnn.query(QStringLiteral("SELECT %1 FROM %2 WHERE upper(substr(%1, 1, %3)) = upper(?) "
                                           "ORDER BY length(%1), %1")
                                .arg(c, table)
                                .arg(prefix.size()),
                            {prefix});
        while (rs.next())
            keys << rs.text(0);
    } catch (const db::Error &e) {
        ui::tellDataNotRead(ui::readFailureReason(e));
        return;
    }
    const QString typed = numberBox->text();
    // The first key that begins with the typed text is the place to step from, so a partly typed
    // number works too. With R9, R10 and R11 stored, typing R1 stops at R10: PageUp gives R9 and
    // PageDown gives R11.
    qsizetype at = -1;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i].startsWith(typed, Qt::CaseInsensitive)) {
            at = i;
            break;
        }
    }
    // At the first key PageUp leaves the box alone, as PageDown does at the last key or when
    // nothing matches.
    if (key == 33) {
        if (at < 0 && !keys.isEmpty())
            numberBox->setText(keys.last()); // no match: the highest key of the prefix
        else if (at > 0)
            numberBox->setText(keys[at - 1]);
    } else if (at >= 0 && at + 1 < keys.size()) {
        numberBox->setText(keys[at + 1]);
    }
}

// Tries the code as a number, then the name, then the extra column, and the first hit wins. Where
// several rows match, no order is asked for, so the row returned is whichever the data file gives
// first.
std::optional<CodeAndName> findCodeAndName(const QString &entry, const QString &nameColumn,
                                           const QString &codeColumn, const QString &table,
                                           const QString &extraColumn, db::Connection &cnn)
{
    const QString text = entry.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QString n = column(nameColumn), c = column(codeColumn);

    bool isNumber = false;
    // Read by the C locale, so the desktop's regional settings do not change what counts as a
    // number. Codes are compared by value, so 007 finds code 7; a number that is no code still
    // goes on to the name, which may itself be made of digits.
    const double number = QLocale::c().toDouble(text, &isNumber);
    if (isNumber) {
        if (auto row = firstRow(cnn, QStringLiteral("SELECT %1, %2 FROM %3 WHERE val(%2) = ?").arg(n, c, table),
                                number))
            return row;
    }
    // The cast lets a numeric column be compared as text as well. The column is trimmed here, the
    // entry above.
    const QString byText = QStringLiteral("SELECT %1, %2 FROM %3 WHERE upper(trim(CAST(%4 AS VARCHAR(255)))) = upper(?)");
    if (auto row = firstRow(cnn, byText.arg(n, c, table, n), text))
        return row;
    if (!extraColumn.trimmed().isEmpty()) {
        if (auto row = firstRow(cnn, byText.arg(n, c, table, column(extraColumn)), text))
            return row;
    }
    return std::nullopt;
}

// The row is complete before either box is written, so a look-up that finds nothing or throws
// leaves both texts alone. The code box may be null; a null entry box gives false.
bool FillCodeAndNameBoxes(QLineEdit *entryBox, QLineEdit *codeBox, const QString &nameColumn,
                          const QString &codeColumn, const QString &table, const QString &extraColumn,
                          db::Connection &cnn)
{
    if (!entryBox)
        return false;
    if (entryBox->text().trimmed().isEmpty())
        return true;
    auto row = findCodeAndName(entryBox->text(), nameColumn, codeColumn, table, extraColumn, cnn);
    if (!row)
        return false;
    entryBox->setText(row->name);
    if (codeBox)
        codeBox->setText(row->code);
    return true;
}

} // namespace raridi::common
