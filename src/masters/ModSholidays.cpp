/*
 * Turns the texts of a screen's boxes into reads, checks and writes of table Holiday. A save hands
 * two steps to saveWithAudit: the first takes the periods lock and runs checkHoliday, the second
 * parses the same texts again, writes the row and drops the lock. That second parse relies on the
 * check having passed just before it. The stamp that findHoliday reads comes back from the screen
 * as shownStamp, so that a row changed elsewhere meanwhile is not overwritten or deleted. Nothing
 * is kept here between calls.
 */
#include "masters/ModSholidays.h"

#include "common/DateEntry.h"
#include "common/SaveLock.h"


namespace raridi::masters {

namespace {

bool isBlankDate(const QString &text)
{
    return Date::isBlankMask(text);
}

// The saves of holiday periods take turns (common/SaveLock), so that a second
// desktop's overlap test sees the period just saved.
const char *const kPeriodsLock = "Holiday*PERIODS";

void takePeriodsLock(db::Connection &cnn)
{
    common::TakeSaveLock(cnn, QString::fromLatin1(kPeriodsLock), QStringLiteral("Holiday"), QStringLiteral("Fromdate"));
}

void dropPeriodsLock(db::Connection &cnn)
{
    common::DropSaveLock(cnn, QString::fromLatin1(kPeriodsLock));
}

} // namespace

std::vector<HolidayRow> listHolidays(db::Connection &cnn)
{
    std::vector<HolidayRow> rows;
    auto rs = cnn.query(QStringLiteral("SELECT Sno, Remarks, Fromdate, Todate, Totaldays FROM Holiday ORDER BY Fromdate, Todate"));
    while (rs.next())
        rows.push_back({rs.text(0), rs.text(1), rs.date(2).toString(), rs.date(3).toString(), rs.text(4)});
    return rows;
}

std::optional<HolidayRecord> findHoliday(db::Connection &cnn, const QString &numberText)
{
    // A row without a Changestamp reads as 0, the value that stands for "none stored" in
    // StampedRow, so it can be compared like a stamped one.
    auto rs = cnn.query(QStringLiteral("SELECT Remarks, Fromdate, Todate, Totaldays, COALESCE(Changestamp, 0) FROM Holiday "
                                       "WHERE Sno = ?"),
                        {db::val(numberText.trimmed())});
    if (!rs.next())
        return std::nullopt;
    return HolidayRecord{rs.text(0), rs.date(1), rs.date(2), rs.isNull(3) ? QString() : rs.text(3), rs.integer(4)};
}

QString countHolidayDays(const QString &fromText, const QString &toText)
{
    const auto from = Date::tryParse(fromText);
    const auto to = Date::tryParse(toText);
    if (!from || !to || *to < *from)
        return {};
    // daysTo counts the steps between the dates, so 1 is added to include the first day: the 10th
    // to the 12th gives 2 + 1 = 3, a single day 0 + 1 = 1.
    return QString::number(from->daysTo(*to) + 1);
}

bool holidayPeriodOverlaps(db::Connection &cnn, const QString &numberText, const Date &from, const Date &to)
{
    // False here means only that there is no period to compare; checkHoliday refuses blank and
    // reversed dates itself before it asks.
    if (from.isNull() || to.isNull() || to < from)
        return false;
    // Two periods share a day when each begins no later than the other ends, hence `to` is bound
    // before `from`. With the 10th to the 12th stored, the 12th to the 15th is counted (10 <= 15,
    // 12 >= 12) and the 13th to the 15th is not (12 < 13). The number is left out so that a
    // corrected period does not collide with its own stored row.
    const QVariant n = cnn.scalar(
        QStringLiteral("SELECT COUNT(*) FROM Holiday WHERE Fromdate <= ? AND Todate >= ? AND Sno <> ?"),
        {to, from, db::val(numberText.trimmed())});
    return n.toLongLong() > 0;
}

std::optional<Refusal> checkHoliday(db::Connection &cnn, const QString &numberText, const QString &fromText,
                                    const QString &toText, const QString &reasonText, bool isNew)
{
    // Comes first because the later queries compare with the number, and because saveHoliday takes
    // the parsed number without testing it again.
    if (auto refusal = checkNumberText(numberText, {QStringLiteral("Please Enter Serial No. !!!"),
                                                    QStringLiteral("Serial No. Cannot be Zero"),
                                                    QStringLiteral("Please Enter A Valid Serial No. !!!")}))
        return refusal;
    if (isNew && findHoliday(cnn, numberText))
        return alreadySaved(numberText);
    if (isBlankDate(fromText))
        return Refusal{QStringLiteral("Please Enter From Date !!!"), EntryField::FromDate};
    if (isBlankDate(toText))
        return Refusal{QStringLiteral("Please Enter To Date !!!"), EntryField::ToDate};
    // Dates that the boxes would not let go of are refused here too.
    const QString fromRefusal = common::finYearRefusal(fromText, cnn);
    if (!fromRefusal.isEmpty())
        return Refusal{fromRefusal, EntryField::FromDate, true};
    const QString toRefusal = common::finYearRefusal(toText, cnn);
    if (!toRefusal.isEmpty())
        return Refusal{toRefusal, EntryField::ToDate, true};
    // Parsed only now, when both texts have passed the blank and financial-year tests.
    const Date from = Date::parse(fromText);
    const Date to = Date::parse(toText);
    // Equal dates pass, as a holiday of one day has them. This must precede the overlap test,
    // which answers false for a reversed period.
    if (to < from)
        return Refusal{QStringLiteral("To Date Must Be Greater Than From Date ???"), EntryField::ToDate, true};
    if (holidayPeriodOverlaps(cnn, numberText.trimmed(), from, to))
        return Refusal{QStringLiteral("Duplicate Holidays Date Period Not Allowed ???"), EntryField::FromDate, true};
    if (reasonText.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Reason !!!"), EntryField::Reason};
    return std::nullopt;
}

SaveOutcome saveHoliday(db::Connection &cnn, const QString &numberText, const QString &fromText,
                        const QString &toText, const QString &reasonText, bool isNew, std::optional<qint64> shownStamp)
{
    return saveWithAudit(
        cnn, QStringLiteral("Holiday"), numberText,
        [&] {
            // Taken before the check reads the table: with the lock taken later, two desktops
            // could each find the days free and both write.
            takePeriodsLock(cnn);
            return checkHoliday(cnn, numberText, fromText, toText, reasonText, isNew);
        },
        [&] {
            const qint64 number = *parseMasterCode(numberText);
            const Date from = Date::parse(fromText);
            const Date to = Date::parse(toText);
            // Counted from the dates being stored, not taken from the screen, so Totaldays agrees
            // with Fromdate and Todate.
            const qint64 days = from.daysTo(to) + 1;
            // A new period skips the lookup and goes to the INSERT, so it can never replace a
            // stored row. Otherwise the stored number decides between UPDATE and INSERT.
            const bool exists = !isNew && findHoliday(cnn, numberText).has_value();
            if (exists)
                cnn.exec(QStringLiteral("UPDATE Holiday SET Remarks = ?, Fromdate = ?, Todate = ?, Totaldays = ? WHERE Sno = ?"),
                         {reasonText.trimmed(), from, to, days, number});
            else
                cnn.exec(QStringLiteral("INSERT INTO Holiday (Sno, Remarks, Fromdate, Todate, Totaldays) VALUES (?, ?, ?, ?, ?)"),
                         {number, reasonText.trimmed(), from, to, days});
            dropPeriodsLock(cnn);
            // True for an added row, which makes the audit row "Created" instead of "Modified".
            return !exists;
        },
        stampedRow(QStringLiteral("Holiday"), QStringLiteral("Sno"), QStringLiteral("Holiday"), numberText,
                   isNew ? std::nullopt : shownStamp));
}

DeleteOutcome deleteHoliday(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    // No in-use test: nothing keeps a holiday's number.
    return deleteWithAudit(cnn,
                           {QStringLiteral("Holiday"), QStringLiteral("Sno"), QStringLiteral("Holiday"), {},
                            common::RecycleCopy{QStringLiteral("HOLIDAYS"), numberText.trimmed(), QStringLiteral("Sno"), 1,
                                                QStringLiteral("Holiday"), {}}},
                           numberText,
                           stampedRow(QStringLiteral("Holiday"), QStringLiteral("Sno"), QStringLiteral("Holiday"), numberText,
                                      shownStamp));
}

} // namespace raridi::masters
