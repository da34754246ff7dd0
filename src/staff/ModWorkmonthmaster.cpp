/*
 * Keeps the rows of table Workmonth by handing one table description, workMonths(), to the shared
 * period helpers in masters, which run the common checks, the save and the delete. What is
 * particular to work months stays here: counting days and Sundays, limiting the holidays and
 * writing the columns. A save passes its check and its write as two lambdas, and both work the day
 * counts out again from the entry's dates, so a caller's own totals are never used. Number boxes
 * arrive as text and go through masters::parseMasterCode before they are compared or bound.
 */
#include "staff/ModWorkmonthmaster.h"

#include "common/AmountEntry.h"
#include "common/DateEntry.h"
#include "common/RecycleBin.h"
#include "masters/RowReading.h"
#include "masters/PeriodMaster.h"
#include "staff/StaffRecords.h"

namespace raridi::staff {

using masters::DeleteOutcome;
using masters::EntryField;
using masters::Refusal;
using masters::SaveOutcome;

namespace {

// What the user log and the recycle bin call the document.
constexpr const char *kWorkMonthAuditType = "Work Month";
constexpr const char *kWorkMonthBinLocation = "WORK-MONTH";

// Built on the first call and shared by the checks, the save and the delete. The strings are
// matched by position, so a new or moved member of masters::PeriodTable must be followed here;
// "%1" marks the place of the number.
const masters::PeriodTable &workMonths()
{
    static const masters::PeriodTable t{QStringLiteral("Workmonth"),
                                        QStringLiteral("Workmonthno"),
                                        QStringLiteral("Workmonth"),
                                        QStringLiteral("Workmonth*SAVES"),
                                        QString::fromLatin1(kWorkMonthAuditType),
                                        QStringLiteral("Please Enter Work_Month Name !!!"),
                                        QStringLiteral("Duplicate Work_Month Name Not Allowed"),
                                        QStringLiteral("Work_Month No. %1 Is Already Saved ???"),
                                        QStringLiteral("Work Month No. %1")};
    return t;
}

} // namespace

std::optional<WorkMonthRecord> findWorkMonthRecord(db::Connection &cnn, const QString &numberText)
{
    // Text that is not a valid number ends as "not found" without a query, so a caller can't tell
    // it from a number that is not stored.
    const auto number = masters::parseMasterCode(numberText);
    if (!number)
        return std::nullopt;
    // The columns are read by position below and must keep the order of WorkMonthRecord. COALESCE
    // turns a row without a stamp into 0, the record's value for none.
    auto rs = cnn.query(QStringLiteral("SELECT Workmonthno, Workmonth, Fromdate, Todate, Totaldays, NSunday, Holidays, "
                                       "Workingdays, COALESCE(Changestamp, 0) FROM Workmonth WHERE Workmonthno = ?"),
                        {*number});
    if (!rs.next())
        return std::nullopt;
    return WorkMonthRecord{rs.integer(0),        rs.text(1),           rs.date(2),           rs.date(3),
                           int(rs.integer(4)),   int(rs.integer(5)),   int(rs.integer(6)),   int(rs.integer(7)),
                           rs.integer(8)};
}

DayCount CountWorkMonthDays(const Date &from, const Date &to)
{
    DayCount c;
    if (from.isNull() || to.isNull() || to < from)
        return c;
    // daysTo leaves out the first day, hence the 1: from the 1st to the 31st it gives 30, and the
    // total is 31.
    c.total = int(from.daysTo(to)) + 1;
    // Whole weeks hold one Sunday each; the rest is walked.
    c.sundays = c.total / 7;
    // Starts after the whole weeks, so at most six days are walked. For 31 days from a Friday,
    // four weeks give 4 Sundays and the walk covers the 29th to the 31st, Friday to Sunday, making
    // 5. For exactly 28 days the start is already past `to` and nothing is walked.
    for (Date d = from.addDays(qint64(c.sundays) * 7); !(to < d); d = d.addDays(1))
        if (d.dayOfWeek() == 7)
            ++c.sundays;
    return c;
}

std::vector<QStringList> listWorkMonths(db::Connection &cnn)
{
    // The number comes last in the order, so rows with equal dates still list in a fixed order.
    return masters::readRows<QStringList>(
        cnn.query(QStringLiteral("SELECT Workmonthno, Workmonth, Fromdate, Todate, Totaldays, NSunday, Holidays, "
                                 "Workingdays FROM Workmonth ORDER BY Fromdate, Todate, Workmonthno")),
        [](const db::Recordset &rs) {
            return QStringList{rs.text(0), rs.text(1), rs.date(2).toString(), rs.date(3).toString(),
                               rs.text(4), rs.text(5), rs.text(6), rs.text(7)};
        });
}

bool IsWorkMonthNameTaken(db::Connection &cnn, const QString &name, const QString &numberText)
{
    // The entry's own number goes along so that saving a month again under its own name is no
    // duplicate. Unreadable text becomes 0, a number no work month has.
    return masters::isPeriodNameTaken(cnn, workMonths(), name, masters::parseMasterCode(numberText).value_or(0));
}

bool IsWorkMonthPeriodTaken(db::Connection &cnn, const QString &numberText, const Date &from, const Date &to)
{
    return masters::isPeriodTaken(cnn, workMonths(), masters::parseMasterCode(numberText).value_or(0), from, to);
}

std::optional<Refusal> checkWorkMonth(db::Connection &cnn, const WorkMonthEntry &e)
{
    // The shared checks of number, name and dates come first, so their refusal is shown before one
    // about holidays.
    if (auto refusal = masters::checkPeriodRow(cnn, workMonths(),
                                               {QStringLiteral("Please Enter Work_Month No. !!!"),
                                                QStringLiteral("Workmonth No. Cannot be Zero"),
                                                QStringLiteral("Please Enter A Valid Work_Month No. !!!")},
                                               e.number, e.name, e.fromDate, e.toDate, {},
                                               masters::parseMasterCode(e.number).value_or(0)))
        return refusal;
    const Date from = Date::parse(e.fromDate);
    const Date to = Date::parse(e.toDate);
    const DayCount days = CountWorkMonthDays(from, to);
    // Holidays: empty is none, else a whole number 0 or more.
    QString why;
    // On failure `why` carries the reason, which is joined to the box's name in the refusal.
    const auto holidays = common::readCount(e.holidays, &why);
    if (!holidays)
        return Refusal{common::boxRefusal(QStringLiteral("Holidays"), why), EntryField::Opening, true};
    // Keeps the working days from going below zero. With 30 days and 4 Sundays, 26 holidays pass
    // and leave 0 working days; 27 are refused.
    if (*holidays > days.total - days.sundays)
        return Refusal{QStringLiteral("Holidays Cannot Be More Than %1 ???").arg(days.total - days.sundays),
                       EntryField::Opening, true};
    return std::nullopt;
}

SaveOutcome SaveWorkMonth(db::Connection &cnn, const WorkMonthEntry &e)
{
    // The check is handed over as a function, not as a result, so that it can run again inside the
    // transaction against the rows as they then stand.
    return masters::savePeriodRow(
        cnn, workMonths(), e.number, e.isNew, [&] { return checkWorkMonth(cnn, e); },
        [&](qint64 number, bool stored) {
            const Date from = Date::parse(e.fromDate);
            const Date to = Date::parse(e.toDate);
            const DayCount days = CountWorkMonthDays(from, to);
            // Dereferenced without a test: this relies on checkWorkMonth having accepted the same
            // entry, since it refuses holidays that can't be read.
            const int holidays = int(*common::readCount(e.holidays));
            // One list serves both statements because the number is last in each: the WHERE of the
            // UPDATE and the final column of the INSERT. A new column must go before it in the
            // list and in both texts.
            const db::Params values{e.name.trimmed(), from, to, days.total, days.sundays, holidays,
                                    days.total - days.sundays - holidays, number};
            if (stored)
                cnn.exec(QStringLiteral("UPDATE Workmonth SET Workmonth = ?, Fromdate = ?, Todate = ?, Totaldays = ?, "
                                        "NSunday = ?, Holidays = ?, Workingdays = ? WHERE Workmonthno = ?"),
                         values);
            else
                cnn.exec(QStringLiteral("INSERT INTO Workmonth (Workmonth, Fromdate, Todate, Totaldays, NSunday, Holidays, "
                                        "Workingdays, Workmonthno) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         values);
        },
        e.stamp);
}

DeleteOutcome DeleteWorkMonth(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    // The same trimmed text names the row for the recycle-bin copy, the delete and the stamp
    // check.
    const QString number = numberText.trimmed();
    masters::RowDelete row{QStringLiteral("Workmonth"), QStringLiteral("Workmonthno"),
                           QString::fromLatin1(kWorkMonthAuditType), QStringLiteral("Work Month"),
                           common::RecycleCopy{QString::fromLatin1(kWorkMonthBinLocation), number,
                                               QStringLiteral("Workmonthno"), 1, QStringLiteral("Workmonth"), {}}};
    return masters::deleteWithAudit(cnn, row, number, masters::stampedPeriodRow(workMonths(), number, shownStamp));
}

void registerWorkMonthData()
{
    // In the two sheet tables the column Workmonth holds the number, while in table Workmonth
    // itself that column is the name. Another table that keeps the number needs its own line here,
    // or its rows are not known as users of the month.
    records::addReferences({
        {"Workmonth", "Workmonthno", "EmpMonthlyAttendance", "Workmonth", "Employee Monthly Attendance"},
        {"Workmonth", "Workmonthno", "EmpWork", "Workmonth", "Salary Preperation"},
    });
}

} // namespace raridi::staff
