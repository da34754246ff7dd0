/*
 * Finds, lists, checks, saves and deletes the rows of FeeMonth, the table of fee months with their
 * periods and due dates. The general work is done by the period routines in masters, which get the
 * table's names and messages from feeMonths(); what is particular to fee months, chiefly the due
 * date, is added here. A save runs checkFeeMonth through a callback and then writes through a
 * second one.
 */
#include "fees/ModFeemonthmaster.h"

#include "common/DateEntry.h"
#include "common/RecycleBin.h"
#include "masters/PeriodMaster.h"
#include "masters/RowReading.h"

namespace raridi::fees {

namespace {

// Built at the first call and kept for the rest of the run, so callers may hold the reference. The
// members are positional, and the %1 in the last two texts is the place for the month number.
const masters::PeriodTable &feeMonths()
{
    static const masters::PeriodTable t{QStringLiteral("FeeMonth"),
                                        QStringLiteral("FeeMonthno"),
                                        QStringLiteral("FeeMonthname"),
                                        QStringLiteral("FeeMonth*SAVES"),
                                        QStringLiteral("Fee-Month"),
                                        QStringLiteral("Please Enter Fee-Month Name !!!"),
                                        QStringLiteral("Duplicate Fee-Month Name Not Allowed"),
                                        QStringLiteral("Fee-Month No. %1 Is Already Saved ???"),
                                        QStringLiteral("Fee Month No. %1")};
    return t;
}

// The number typed as the month queries bind it (as the SQL function val() reads it).
db::Param boundNumber(const QString &numberText)
{
    return db::val(numberText.trimmed());
}

} // namespace

// An empty result means that no month has this number. A row whose Changestamp is null reads as
// stamp 0. The record is filled by position, so the SELECT order and the FeeMonthRecord fields
// must change together.
std::optional<FeeMonthRecord> findFeeMonth(db::Connection &cnn, const QString &numberText)
{
    auto rs = cnn.query(
        QStringLiteral("SELECT FeeMonthno, FeeMonthname, Fromdate, Todate, Duedate, COALESCE(Changestamp, 0) FROM FeeMonth "
                       "WHERE FeeMonthno = ?"),
        {boundNumber(numberText)});
    if (!rs.next())
        return std::nullopt;
    return FeeMonthRecord{rs.integer(0), rs.text(1), rs.date(2), rs.date(3), rs.date(4), rs.integer(5)};
}

// Ordered by period rather than by number, so month 12 is listed before month 1 if it starts
// earlier. The number only settles ties between equal periods.
std::vector<FeeMonthRow> listFeeMonths(db::Connection &cnn)
{
    return masters::readRows<FeeMonthRow>(
        cnn.query(QStringLiteral(
            "SELECT FeeMonthno, FeeMonthname, Fromdate, Todate FROM FeeMonth ORDER BY Fromdate, Todate, FeeMonthno")),
        [&](db::Recordset &rs) -> FeeMonthRow {
            return {rs.text(0), rs.text(1), rs.date(2).toString(), rs.date(3).toString()};
        });
}

bool IsDuplicateFeeMonthName(db::Connection &cnn, const QString &name, const QString &numberText)
{
    return masters::isPeriodNameTaken(cnn, feeMonths(), name, boundNumber(numberText));
}

bool IsFeeMonthPeriodTaken(db::Connection &cnn, const QString &numberText, const Date &from, const Date &to)
{
    return masters::isPeriodTaken(cnn, feeMonths(), boundNumber(numberText), from, to);
}

// The three texts passed here concern the month number; the texts about the name come from
// feeMonths(). The due date is handed over as an extra date, tied to EntryField::Date. The number
// goes in twice: as typed, and as the value that the queries bind.
std::optional<Refusal> checkFeeMonth(db::Connection &cnn, const FeeMonthEntry &e)
{
    return masters::checkPeriodRow(
        cnn, feeMonths(),
        {QStringLiteral("Please Enter Fee-Month No. !!!"), QStringLiteral("Fee-Month No. Cannot be Zero"),
         QStringLiteral("Please Enter A Valid Fee-Month No. !!!")},
        e.number, e.name, e.fromDate, e.toDate, {{e.dueDate, EntryField::Date}}, boundNumber(e.number));
}

// The first callback is the check and the second the write. The write is told through `stored`
// whether the row exists, and chooses between UPDATE and INSERT by that, not by e.isNew.
SaveOutcome SaveFeeMonth(db::Connection &cnn, const FeeMonthEntry &e)
{
    return masters::savePeriodRow(
        cnn, feeMonths(), e.number, e.isNew, [&] { return checkFeeMonth(cnn, e); },
        [&](qint64 number, bool stored) {
            const Date from = Date::parse(e.fromDate);
            const Date to = Date::parse(e.toDate);
            const QString name = e.name.trimmed();
            if (stored) {
                // The month number is only the key here and is never changed. The due date is left
                // out because it has its own rule below.
                cnn.exec(QStringLiteral(
                             "UPDATE FeeMonth SET FeeMonthname = ?, Fromdate = ?, Todate = ? WHERE FeeMonthno = ?"),
                         {name, from, to, number});
                // A blank Due Date keeps the stored one.
                if (!Date::isBlankMask(e.dueDate))
                    cnn.exec(QStringLiteral("UPDATE FeeMonth SET Duedate = ? WHERE FeeMonthno = ?"),
                             {Date::parse(e.dueDate), number});
            } else {
                // A new row has no earlier due date to keep, so the field is written in the same
                // statement, through parseOrNull rather than the parse used for the period's two
                // dates.
                cnn.exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate, Duedate) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {number, name, from, to, Date::parseOrNull(e.dueDate)});
            }
        },
        e.stamp);
}

// The trimmed number serves as the row's key, as the record number of the recycle bin copy and as
// the number given to the stamp check, so all three name the same month. shownStamp is passed on
// to that check unchanged.
DeleteOutcome DeleteFeeMonth(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    const QString number = numberText.trimmed();
    masters::RowDelete row{QStringLiteral("FeeMonth"), QStringLiteral("FeeMonthno"), QStringLiteral("Work Month"),
                           QStringLiteral("Fee Month"),
                           common::RecycleCopy{QStringLiteral("FEE-MONTH"), number, QStringLiteral("FeeMonthno"), 1,
                                               QStringLiteral("FeeMonth"), {}}};
    return masters::deleteWithAudit(cnn, row, number, masters::stampedPeriodRow(feeMonths(), number, shownStamp));
}

} // namespace raridi::fees
