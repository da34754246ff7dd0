/*
 * Checks, stores and deletes class periods, leaning on the helpers and the record type that exam
 * timings use. savePeriod takes a shared lock row before its checks and drops it after the write,
 * so saves on different desktops judge the times one after the other. The overlap rule sits in
 * periodTimeTaken alone, which serves both the save check and a period restored from the bin. That
 * restore check, and the tie to the timetable lines, exist only once registerPeriodData has run.
 */
#include "exams/ModPeriodmaster.h"

#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/SaveLock.h"

namespace raridi::exams {

namespace {
// Taking and dropping the lock must use the same key, and every period save shares it, whatever
// its number.
const QString kLockKey = QStringLiteral("Period*PERIODS");
const QString kNumber = QStringLiteral("Text1");
const QString kName = QStringLiteral("Text2");

// Save and deletion both describe their row through this, so they hold the screen's stamp against
// the same table and number.
masters::StampedRow periodRow(const QString &numberText, bool isNew, std::optional<qint64> stamp)
{
    return detail::shownRow(QStringLiteral("[Period]"), QStringLiteral("Periodno"), QStringLiteral("Period"), numberText,
                            isNew, stamp);
}
} // namespace

std::optional<PeriodRecord> findPeriod(db::Connection &cnn, const QString &numberText)
{
    return detail::findSpan(
        cnn,
        QStringLiteral("SELECT [Period], FromTime, ToTime, COALESCE(Changestamp, 0) FROM [Period] WHERE Periodno = ?"),
        numberText);
}

ListRows listPeriods(db::Connection &cnn)
{
    return detail::listSpans(
        cnn, QStringLiteral("SELECT Periodno, [Period], FromTime, ToTime, Pname FROM [Period] ORDER BY Periodno"));
}

QString periodDisplayText(const QString &name, const QTime &from, const QTime &to)
{
    return timingDisplayText(name, from, to);
}

// Two spans clash when each starts before the other ends. Against a stored 08:00 to 08:40, the
// span 08:30 to 09:00 clashes, while 08:40 to 09:20 does not because 08:40 < 08:40 is false. The
// end is bound before the start, following the order of the question marks. The period's own
// number is left out, so it can be corrected.
bool periodTimeTaken(db::Connection &cnn, const QString &numberText, const QTime &from, const QTime &to)
{
    return cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM [Period] WHERE Periodno <> ? AND FromTime < ? AND ? < ToTime"),
                      {db::val(numberText.trimmed()), to, from})
               .toLongLong() > 0;
}

std::optional<ExamRefusal> checkPeriod(db::Connection &cnn, const PeriodEntry &e, bool isNew)
{
    if (auto r = checkNumber(e.number, QStringLiteral("Please Enter Period No. !!!"), QStringLiteral("Period")))
        return r;
    // Asked for new periods only, since a correction is expected to find its number stored.
    if (isNew && common::NumberExistsInTable(db::val(e.number.trimmed()), QStringLiteral("Periodno"),
                                             QStringLiteral("[Period]"), cnn))
        return ExamRefusal{common::alreadySavedMessage(e.number.trimmed()), kNumber, true};
    if (e.name.trimmed().isEmpty())
        return ExamRefusal{QStringLiteral("Please Enter Period Name !!!"), kName};
    if (detail::nameTaken(cnn, QStringLiteral("[Period]"), QStringLiteral("Periodno"), QStringLiteral("[Period]"), e.name,
                          e.number))
        return ExamRefusal{QStringLiteral("Duplicate Period Name Not Allowed"), kName};
    // This must stay ahead of the overlap test, which dereferences both parsed times without
    // testing them again.
    if (auto r = detail::checkSpanTimes(e.fromText, e.toText))
        return r;
    if (periodTimeTaken(cnn, e.number, *parseTimeText(e.fromText), *parseTimeText(e.toText)))
        return ExamRefusal{QStringLiteral("Duplicate Period Timing Not Allowed ???"), QStringLiteral("MaskEdBox1"), true};
    return std::nullopt;
}

ExamSaveOutcome savePeriod(db::Connection &cnn, const PeriodEntry &e, bool isNew)
{
    return detail::saveInTransaction(
        cnn, QStringLiteral("Period"), e.number,
        [&] {
            // The lock comes before the checks: otherwise two desktops could both find 08:00 to
            // 08:40 free and both store it.
            common::TakeSaveLock(cnn, kLockKey, QStringLiteral("Period"), QStringLiteral("FromTime"));
            return checkPeriod(cnn, e, isNew);
        },
        [&] {
            // The dereferences here rely on checkPeriod having passed in the same transaction.
            const qint64 n = *masters::parseMasterCode(e.number);
            const QTime from = *parseTimeText(e.fromText);
            const QTime to = *parseTimeText(e.toText);
            // Pname is built again at each save, so the text shown by the timetables follows a
            // changed name or time.
            const QString pname = periodDisplayText(e.name, from, to);
            // What is stored decides between UPDATE and INSERT, not isNew, and also gives the
            // result: true for a period that was not there.
            const bool exists = common::NumberExistsInTable(double(n), QStringLiteral("Periodno"),
                                                            QStringLiteral("[Period]"), cnn);
            if (exists)
                cnn.exec(QStringLiteral("UPDATE [Period] SET [Period] = ?, FromTime = ?, ToTime = ?, Pname = ? "
                                        "WHERE Periodno = ?"),
                         {e.name.trimmed(), from, to, pname, n});
            else
                cnn.exec(QStringLiteral("INSERT INTO [Period] (Periodno, [Period], FromTime, ToTime, Pname) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {n, e.name.trimmed(), from, to, pname});
            // Dropped only after the row is written, so that the next save in turn checks against
            // it.
            common::DropSaveLock(cnn, kLockKey);
            return !exists;
        },
        periodRow(e.number, isNew, e.stamp));
}

// A deletion concerns a stored period, hence the false for isNew. Without a stamp, any stored
// state of it is accepted.
masters::DeleteOutcome deletePeriod(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    return detail::deleteShown(cnn, periodRow(numberText, false, shownStamp), [&] {
        return masters::deleteWithAudit(
            cnn,
            {QStringLiteral("[Period]"), QStringLiteral("Periodno"), QStringLiteral("Period"), QStringLiteral("Period"),
             common::RecycleCopy{QStringLiteral("CLASS-PERIOD"), numberText.trimmed(), QStringLiteral("Periodno"), 1,
                                 QStringLiteral("[Period]"), {}}},
            numberText);
    });
}

void registerPeriodData()
{
    // Timetabledetail.Period holds the period number; this entry is what lets a deletion be
    // refused while a timetable line uses the period.
    common::addReference(QStringLiteral("[Period]"), QStringLiteral("Periodno"), QStringLiteral("Timetabledetail"),
                         QStringLiteral("Period"), QStringLiteral("Time-Table"));
    // A period back from the bin must not clash with the periods stored meanwhile.
    common::addRestoreStep(QStringLiteral("Period"), [](db::Connection &cnn, const common::RecycleEntry &entry) {
        // The times are read from the table, so the step needs the restored row to be back in it.
        // The overlap test skips that row by its number, so it cannot clash with itself.
        auto rs = cnn.query(QStringLiteral("SELECT FromTime, ToTime FROM [Period] WHERE Periodno = ?"),
                            {db::val(entry.recordNo.trimmed())});
        // The step returns nothing, so it refuses by throwing.
        if (rs.next() && periodTimeTaken(cnn, entry.recordNo, rs.time(0), rs.time(1)))
            throw db::Error(QStringLiteral("Duplicate Period Timing Not Allowed ???"));
    });
}

} // namespace raridi::exams
