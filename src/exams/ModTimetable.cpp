/*
 * Stores class timetables one line at a time and refuses a write whose dates overlap another
 * timetable of the same class and section, or whose teacher is already booked. Adding a line,
 * taking one back and accepting all pass through writeTimetable, which checks the header boxes,
 * opens the transaction through inTransaction and hands the parsed number to the operation's own
 * lambda. A lambda may write before it refuses, because a refusal leaves the transaction
 * uncommitted. Deletion runs in a separate transaction under the same lock key. A saved write
 * returns a new stamp, which the screen passes in with its next write or deletion.
 */
#include "exams/ModTimetable.h"

#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/SaveLock.h"
#include "common/UserLog.h"
#include "db/DocumentMoment.h"
#include "db/TakeForChange.h"
#include "masters/DocumentDelete.h"
#include "masters/RowReading.h"

namespace raridi::exams {

namespace {

const QString kRecordType = QStringLiteral("Time-Table");
// One key serves the whole table rather than one number, because the date and teacher rules read
// other timetables too. Writes and deletions must use the same key, or they would not wait for
// each other.
const QString kLockKey = QStringLiteral("Timetable*TIMETABLES");

const QString kNumberBox = QStringLiteral("Text1");

TimetableRefusal datesClashRefusal()
{
    return {QStringLiteral("Duplicate Timetable Not Allowed !!!\r\nFrom Date/To Date Conflicts With Any Prev. "
                           "Timetable ???"),
            QStringLiteral("MaskEdBox2")};
}

// Unparsable text becomes 0, which no timetable may have as its number. writeTimetable calls this
// only after checkHeader has refused such text, so the fallback is not reached there.
qint64 numberOf(const QString &numberText)
{
    return masters::parseMasterCode(numberText).value_or(0);
}

// The header's checks shared by Ok, take back and Accept: the number, the three dates
// (To not before From), the class.
std::optional<TimetableRefusal> checkHeader(const TimetableHeader &h)
{
    if (auto r = checkTimetableNumber(h.number))
        return r;
    if (h.entryDate.isNull())
        return TimetableRefusal{QStringLiteral("Please Enter Serial Date ???"), QStringLiteral("MaskEdBox1")};
    if (h.fromDate.isNull())
        return TimetableRefusal{QStringLiteral("Please Enter From Date ???"), QStringLiteral("MaskEdBox2")};
    if (h.toDate.isNull())
        return TimetableRefusal{QStringLiteral("Please Enter To Date ???"), QStringLiteral("MaskEdBox3")};
    // Both dates are known to be given by now. Equal dates pass, so a timetable may cover a single
    // day.
    if (h.toDate < h.fromDate)
        return TimetableRefusal{QStringLiteral("To Date Cannot Be Less Than From Date ???"), QStringLiteral("MaskEdBox3")};
    return std::nullopt;
}

// Kept apart from checkHeader because addTimetableLine reports a date clash before a missing
// class. Both the name and a positive code are needed: a name without a code is refused, and so is
// a code left behind under an empty name.
std::optional<TimetableRefusal> checkClass(const TimetableHeader &h)
{
    if (!h.classGiven || h.classCode <= 0)
        return TimetableRefusal{QStringLiteral("Please Enter Class ???"), QStringLiteral("Text15")};
    return std::nullopt;
}

// Holds just the header values that the clash rules depend on. The entry date is left out, so
// changing it alone causes no recheck of the stored lines.
struct StoredHeader {
    Date from, to;
    qint64 classCode = 0, sectionCode = 0;
};

std::optional<StoredHeader> storedHeader(db::Connection &cnn, qint64 sno)
{
    // A NULL section is read as 0, the value the header uses for no section. Without this the two
    // would compare as different in headerChanged.
    auto rs = cnn.query(QStringLiteral("SELECT Fdate, Tdate, Class, COALESCE([Section], 0) FROM Timetable WHERE Sno = ?"),
                        {sno});
    if (!rs.next())
        return std::nullopt;
    return StoredHeader{rs.date(0), rs.date(1), rs.integer(2), rs.integer(3)};
}

// A missing header counts as changed, so a first write also runs the recheck over whatever lines
// are stored under the number.
bool headerChanged(const std::optional<StoredHeader> &s, const TimetableHeader &h)
{
    return !s || s->from != h.fromDate || s->to != h.toDate || s->classCode != h.classCode ||
           s->sectionCode != h.sectionCode;
}

// Every stored line's teacher again under the header's dates; the refusal names the
// line.
std::optional<TimetableRefusal> recheckTeachers(db::Connection &cnn, qint64 sno, const TimetableHeader &h)
{
    // Stops at the first busy teacher. isTeacherBusy leaves out this timetable's own number, so
    // its lines cannot clash with each other here. The focus goes to From Date because it is the
    // header's change, not a newly typed line, that caused the refusal.
    for (const TimetableLine &l : timetableLines(cnn, QString::number(sno)))
        if (isTeacherBusy(cnn, sno, l.day, l.period, l.teacher, h.fromDate, h.toDate))
            return TimetableRefusal{QStringLiteral("Teacher Is Not Free For That Period On That Day ???\r\n") + l.dayName +
                                        QStringLiteral(" / ") + l.periodName + QStringLiteral(" / ") + l.teacherName,
                                    QStringLiteral("MaskEdBox2")};
    return std::nullopt;
}

// The header written as the screen holds it, Nitem the lines stored, and the audit row.
bool writeHeader(db::Connection &cnn, qint64 sno, const TimetableHeader &h, bool exists)
{
    // Counted inside the transaction, after the caller has inserted or deleted its line, so Nitem
    // includes that change. With three lines stored, adding one writes 4 and taking one back
    // writes 2.
    const qint64 items = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Timetabledetail WHERE Sno = ?"), {sno}).toLongLong();
    if (exists)
        cnn.exec(QStringLiteral("UPDATE Timetable SET Sdate = ?, Class = ?, [Section] = ?, Fdate = ?, Tdate = ?, Nitem = ? "
                                "WHERE Sno = ?"),
                 {h.entryDate, h.classCode, h.sectionCode, h.fromDate, h.toDate, items, sno});
    else
        cnn.exec(QStringLiteral("INSERT INTO Timetable (Sno, Sdate, Class, [Section], Fdate, Tdate, Nitem) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {sno, h.entryDate, h.classCode, h.sectionCode, h.fromDate, h.toDate, items});
    common::WriteUserLog(cnn, kRecordType, QString::number(sno),
                         exists ? common::UserLogAction::Modified : common::UserLogAction::Created);
    // True means that the header was inserted. Callers pass this on as `created`, which ends up in
    // TimetableOutcome::created.
    return !exists;
}

// One write of a timetable: the save-turn lock, the checks (inside, after the lock),
// the write; a refusal rolls everything back.
TimetableOutcome inTransaction(db::Connection &cnn,
                               const std::function<std::optional<TimetableRefusal>(bool &created)> &work)
{
    // The status starts as Failed and stays so when a db::Error is caught, so only the error text
    // has to be filled in below.
    TimetableOutcome out;
    try {
        db::Transaction tx(cnn);
        // Taken before `work` reads anything. If the checks ran first, another desktop could store
        // a clashing timetable between the check and the write.
        common::TakeSaveLock(cnn, kLockKey, QStringLiteral("Timetable"), QStringLiteral("Sno"));
        bool created = false;
        if (auto r = work(created)) {
            out.status = TimetableOutcome::Refused;
            out.refusal = *r;
            return out; // rolled back, the lock row with it
        }
        // Dropped before the commit, so the removal of the lock row and the timetable's changes
        // take effect together.
        common::DropSaveLock(cnn, kLockKey);
        tx.commit();
        out.status = TimetableOutcome::Saved;
        out.created = created;
    } catch (const db::UniqueViolation &) {
        // Another desktop stored the day and period a moment earlier.
        out.status = TimetableOutcome::Refused;
        // The same text, focus and duplicate flag as the check in addTimetableLine, so the window
        // treats a clash found by the unique index like one found by the query.
        out.refusal = {QStringLiteral("Duplicate Period For Same Day Not Allowed ???"), QStringLiteral("Text13"), true};
    } catch (const db::Error &e) {
        out.error = e.message();
    }
    return out;
}

// The stored timetable a screen shows, taken for its write or deletion: the refusal
// unless it is stored still as the screen holds it. Inside a transaction.
std::optional<QString> shownTimetableRefusal(db::Connection &cnn, qint64 sno, std::optional<qint64> shownStamp)
{
    return db::refusalUnlessAsShown(cnn, QStringLiteral("Timetable"), QStringLiteral("Sno"), sno, shownStamp,
                                    QStringLiteral("Time-Table No %1").arg(sno));
}

// Must run under the save-turn lock. A number that was free when the window opened may have been
// stored since, and the write would then update that other timetable.
std::optional<TimetableRefusal> alreadySaved(db::Connection &cnn, qint64 sno, bool isNew)
{
    if (isNew && storedHeader(cnn, sno))
        return TimetableRefusal{QStringLiteral("Serial No. %1 Already Saved ???").arg(sno), kNumberBox};
    return std::nullopt;
}

// A write of the timetable `h` names: the header's checks, then in one transaction the
// number's own check (a new entry never lands on a stored one) and `work` on the number.
TimetableOutcome writeTimetable(db::Connection &cnn, const TimetableHeader &h, bool isNew,
                                const std::function<std::optional<TimetableRefusal>(qint64 sno, bool &created)> &work)
{
    // Checked before the transaction is opened, so an incomplete header never takes the lock other
    // desktops wait for.
    if (auto r = checkHeader(h))
        return {TimetableOutcome::Refused, false, *r, {}, 0};
    // Kept outside the lambda and copied to the outcome only once the status is Saved. A stamp
    // given inside a transaction that then fails to commit must not reach the screen.
    qint64 stamp = 0;
    TimetableOutcome out = inTransaction(cnn, [&](bool &created) -> std::optional<TimetableRefusal> {
        const qint64 sno = numberOf(h.number);
        if (auto r = alreadySaved(cnn, sno, isNew))
            return r;
        // A stored timetable's write from a screen takes only the one it shows.
        if (!isNew)
            if (auto why = shownTimetableRefusal(cnn, sno, h.stamp))
                return TimetableRefusal{*why, kNumberBox};
        // The operation writes its rows before the class and section are taken. If one of those is
        // gone, the refusal below undoes the rows as well.
        if (auto r = work(sno, created))
            return r;
        // The class and section the header names are taken as a line's masters are.
        if (auto gone = common::takeMastersForUse(
                cnn, {{QStringLiteral("Class"), QStringLiteral("Classcode"), h.classCode, QStringLiteral("Class"),
                       h.className},
                      {QStringLiteral("[Section]"), QStringLiteral("Sectioncode"), h.sectionCode,
                       QStringLiteral("Section"), h.sectionName}}))
            return TimetableRefusal{*gone, QStringLiteral("Text15")};
        // Comes after `work` because a new timetable has no row to stamp until writeHeader has
        // inserted it.
        stamp = db::stampChange(cnn, QStringLiteral("Timetable"), QStringLiteral("Sno = ?"), {sno});
        return std::nullopt;
    });
    if (out.status == TimetableOutcome::Saved)
        out.stamp = stamp;
    return out;
}

} // namespace

std::optional<TimetableRefusal> checkTimetableNumber(const QString &numberText)
{
    // Blank is tested before zero so that an empty box gets its own message. A text such as 2.5
    // passes both tests and is refused by the whole-number parse at the end.
    if (numberText.trimmed().isEmpty())
        return TimetableRefusal{QStringLiteral("Please Enter Serial No. ???"), kNumberBox};
    if (db::val(numberText.trimmed()) == 0)
        return TimetableRefusal{QStringLiteral("Serial No. Cannot Be Zero ???"), kNumberBox};
    if (!masters::parseMasterCode(numberText))
        return TimetableRefusal{QStringLiteral("Please Enter A Valid Serial No. !!!"), kNumberBox};
    return std::nullopt;
}

std::optional<StoredTimetable> findTimetable(db::Connection &cnn, const QString &numberText)
{
    // The LEFT JOINs keep the timetable in the result when it has no section, or when its class or
    // section master is missing. A row never stamped reads as stamp 0.
    auto rs = cnn.query(QStringLiteral("SELECT t.Sdate, t.Fdate, t.Tdate, t.Class, COALESCE(t.[Section], 0), c.Class, "
                                       "s.[Section], t.Nitem, COALESCE(t.Changestamp, 0) FROM (Timetable t LEFT JOIN Class c ON t.Class = c.Classcode) "
                                       "LEFT JOIN [Section] s ON t.[Section] = s.Sectioncode WHERE t.Sno = ?"),
                        {db::val(numberText.trimmed())});
    if (!rs.next())
        return std::nullopt;
    StoredTimetable t;
    // The fields are filled by position, so their order must follow the SELECT list exactly. A
    // column added or moved there has to be added or moved here too.
    masters::readFields(rs, t.entryDate, t.fromDate, t.toDate, t.classCode, t.sectionCode, t.className, t.sectionName,
                        t.items, t.stamp);
    return t;
}

std::vector<TimetableLine> timetableLines(db::Connection &cnn, const QString &numberText)
{
    // Each code is joined to its master for the name, with LEFT JOINs so that a line whose master
    // is missing is still returned. Rechecks and the screen both rely on getting every stored
    // line. The lambda reads the columns by position.
    return masters::readRows<TimetableLine>(
        cnn.query(
            QStringLiteral("SELECT d.[Day], d.[Period], d.Subject, d.Teacher, dm.Dayname, p.Pname, sb.Subname, e.Empname "
                           "FROM (((Timetabledetail d LEFT JOIN Daymaster dm ON d.[Day] = dm.Dno) "
                           "LEFT JOIN [Period] p ON d.[Period] = p.Periodno) LEFT JOIN Subject sb ON d.Subject = sb.Subcode) "
                           "LEFT JOIN Empmaster e ON d.Teacher = e.Empno WHERE d.Sno = ? ORDER BY d.[Day], d.[Period]"),
            {db::val(numberText.trimmed())}),
        [](const db::Recordset &rs) {
            TimetableLine l;
            masters::readFields(rs, l.day, l.period, l.subject, l.teacher, l.dayName, l.periodName, l.subjectName,
                                l.teacherName);
            return l;
        });
}

ShownTimetable showTimetable(db::Connection &cnn, const QString &numberText)
{
    // Lines are read first and the header second, within one document moment, so a write from
    // another desktop cannot pair old lines with a new header. The result is then put into the
    // struct's order, header first.
    auto [lines, header] = db::readLinesThenHeader(
        cnn, [&] { return timetableLines(cnn, numberText); }, [&] { return findTimetable(cnn, numberText); });
    return {std::move(header), std::move(lines)};
}

std::vector<QStringList> listTimetables(db::Connection &cnn)
{
    return masters::readRows<QStringList>(
        cnn.query(QStringLiteral("SELECT t.Sno, t.Sdate, t.Fdate, t.Tdate, c.Class, s.[Section] "
                                 "FROM (Timetable t LEFT JOIN Class c ON t.Class = c.Classcode) "
                                 "LEFT JOIN [Section] s ON t.[Section] = s.Sectioncode "
                                 "WHERE t.Sdate IS NOT NULL ORDER BY t.Sno")),
        [](const db::Recordset &rs) -> QStringList {
            return {rs.text(0), rs.date(1).toString(), rs.date(2).toString(), rs.date(3).toString(), rs.text(4),
                    rs.text(5)};
        });
}

// The new To date is compared with the stored From date, and the new From date with the stored To
// date. Against a stored 1 to 31 March, a range from 31 March to 30 April clashes because both
// include 31 March, while one starting on 1 April does not. A timetable without a section clashes
// only with others of the class that have none, not with those of a named section.
bool timetableDatesClash(db::Connection &cnn, qint64 sno, const Date &from, const Date &to, qint64 classCode,
                         qint64 sectionCode)
{
    return cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Timetable WHERE Sno <> ? AND Class = ? "
                                     "AND COALESCE([Section], 0) = ? AND Fdate <= ? AND Tdate >= ?"),
                      {sno, classCode, sectionCode, to, from})
               .toLongLong() > 0;
}

// Looks only at lines of this one timetable. The same day and period may be used freely by other
// classes, where only the teacher matters.
bool isPeriodTakenOnDay(db::Connection &cnn, qint64 sno, qint64 day, qint64 period)
{
    return cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Timetabledetail WHERE Sno = ? AND [Day] = ? AND [Period] = ?"),
                      {sno, day, period})
               .toLongLong() > 0;
}

// The date range belongs to the header, so each line is joined to its timetable. The class plays
// no part: a teacher with day 2, period 3 in timetable 5 is busy for that day and period in
// timetable 8 if the two ranges share at least one day. This timetable is left out by its number,
// as its own lines are covered by isPeriodTakenOnDay.
bool isTeacherBusy(db::Connection &cnn, qint64 sno, qint64 day, qint64 period, qint64 teacher, const Date &from,
                   const Date &to)
{
    return cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Timetabledetail d INNER JOIN Timetable t ON d.Sno = t.Sno "
                                     "WHERE d.Teacher = ? AND d.[Day] = ? AND d.[Period] = ? AND d.Sno <> ? "
                                     "AND t.Fdate <= ? AND t.Tdate >= ?"),
                      {teacher, day, period, sno, to, from})
               .toLongLong() > 0;
}

// The header is written together with each line, so a new timetable is stored from its first line
// on and does not wait for Accept. The next line must then come with isNew false, or alreadySaved
// refuses it.
TimetableOutcome addTimetableLine(db::Connection &cnn, const TimetableHeader &h, const LineBoxes &boxes, bool isNew)
{
    // The order of the checks: number, dates, the date clash, class, the line's boxes,
    // its day and period, its teacher.
    return writeTimetable(cnn, h, isNew, [&](qint64 sno, bool &created) -> std::optional<TimetableRefusal> {
        if (timetableDatesClash(cnn, sno, h.fromDate, h.toDate, h.classCode, h.sectionCode))
            return datesClashRefusal();
        if (auto r = checkClass(h))
            return r;
        const TimetableLine &l = boxes.line;
        // Each box needs both a name and a positive code, as the class does in checkClass. The
        // boxes are tested in entry order, and the focus goes to the first one that is incomplete.
        if (!boxes.dayGiven || l.day <= 0)
            return TimetableRefusal{QStringLiteral("Please Enter Day ???"), QStringLiteral("Text12")};
        if (!boxes.periodGiven || l.period <= 0)
            return TimetableRefusal{QStringLiteral("Please Enter Period ???"), QStringLiteral("Text13")};
        if (!boxes.subjectGiven || l.subject <= 0)
            return TimetableRefusal{QStringLiteral("Please Enter Subject ???"), QStringLiteral("Text14")};
        if (!boxes.teacherGiven || l.teacher <= 0)
            return TimetableRefusal{QStringLiteral("Please Enter Teacher ???"), QStringLiteral("Text17")};
        // The line's masters are taken: one deleted on another desktop since the boxes
        // named it is refused, and its deletion waits for this write and then finds the line.
        if (auto gone = common::takeMastersForUse(
                cnn, {{QStringLiteral("[Period]"), QStringLiteral("Periodno"), l.period, QStringLiteral("Period"),
                       l.periodName},
                      {QStringLiteral("Subject"), QStringLiteral("Subcode"), l.subject, QStringLiteral("Subject"),
                       l.subjectName},
                      {QStringLiteral("Empmaster"), QStringLiteral("Empno"), l.teacher, QStringLiteral("Teacher"),
                       l.teacherName}}))
            return TimetableRefusal{*gone, QStringLiteral("Text13")};
        // Read before anything is written, because it decides both whether the older lines need a
        // recheck and whether writeHeader inserts or updates.
        const auto stored = storedHeader(cnn, sno);
        // Lines stored earlier were checked against the old dates only. If From or To has moved, a
        // teacher who was free may now be busy elsewhere, so they are checked again before the new
        // line is added.
        if (headerChanged(stored, h))
            if (auto r = recheckTeachers(cnn, sno, h))
                return r;
        if (isPeriodTakenOnDay(cnn, sno, l.day, l.period))
            return TimetableRefusal{QStringLiteral("Duplicate Period For Same Day Not Allowed ???"), QStringLiteral("Text13"),
                                    true};
        // The new line is not stored yet, so recheckTeachers did not cover it and its teacher
        // needs this check of its own.
        if (isTeacherBusy(cnn, sno, l.day, l.period, l.teacher, h.fromDate, h.toDate))
            return TimetableRefusal{QStringLiteral("Teacher Is Not Free For That Period On That Day ???"),
                                    QStringLiteral("Text17")};
        // Inserted before writeHeader so that the line is included in Nitem.
        cnn.exec(QStringLiteral("INSERT INTO Timetabledetail (Sno, [Day], [Period], Subject, Teacher) VALUES (?, ?, ?, ?, ?)"),
                 {sno, l.day, l.period, l.subject, l.teacher});
        created = writeHeader(cnn, sno, h, stored.has_value());
        return std::nullopt;
    });
}

// Works on the day and period alone, since these identify a line within a timetable. If no such
// line is stored, the deletion removes nothing and the header is still written.
TimetableOutcome takeBackTimetableLine(db::Connection &cnn, const TimetableHeader &h, qint64 day, qint64 period,
                                       bool isNew)
{
    return writeTimetable(cnn, h, isNew, [&](qint64 sno, bool &created) -> std::optional<TimetableRefusal> {
        if (auto r = checkClass(h))
            return r;
        // Deleted before the recheck so that the line being removed is no longer tested. A line
        // whose teacher is busy under the new dates can thus be taken out, where checking first
        // would refuse its removal. If a later check refuses, the line comes back with the
        // rollback.
        cnn.exec(QStringLiteral("DELETE FROM Timetabledetail WHERE Sno = ? AND [Day] = ? AND [Period] = ?"),
                 {sno, day, period});
        const auto stored = storedHeader(cnn, sno);
        // With an unchanged header, removing a line cannot create a clash, so both rules are
        // skipped. addTimetableLine and saveTimetable, by contrast, test the date range every
        // time.
        if (headerChanged(stored, h)) {
            if (timetableDatesClash(cnn, sno, h.fromDate, h.toDate, h.classCode, h.sectionCode))
                return datesClashRefusal();
            if (auto r = recheckTeachers(cnn, sno, h))
                return r;
        }
        // Taking out the last line leaves the header stored with Nitem 0. Accept then refuses the
        // timetable until a line is added.
        created = writeHeader(cnn, sno, h, stored.has_value());
        return std::nullopt;
    });
}

// Uses only what the window holds and reads no database, so it can run before the question is
// asked. saveTimetable repeats the checks under the lock, together with those that need stored
// data.
std::optional<TimetableRefusal> checkTimetableSave(const TimetableHeader &h, int linesShown)
{
    if (auto r = checkHeader(h))
        return r;
    if (auto r = checkClass(h))
        return r;
    if (linesShown < 1)
        return TimetableRefusal{QStringLiteral("Please Enter Timetable Detail ???"), QStringLiteral("Text12")};
    return std::nullopt;
}

TimetableOutcome saveTimetable(db::Connection &cnn, const TimetableHeader &h, bool isNew)
{
    return writeTimetable(cnn, h, isNew, [&](qint64 sno, bool &created) -> std::optional<TimetableRefusal> {
        if (auto r = checkClass(h))
            return r;
        // Counts the stored lines, not the ones shown, since another desktop may have removed some
        // since the screen was filled.
        if (cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Timetabledetail WHERE Sno = ?"), {sno}).toLongLong() == 0)
            return TimetableRefusal{QStringLiteral("Please Enter Timetable Detail ???"), QStringLiteral("Text12")};
        if (timetableDatesClash(cnn, sno, h.fromDate, h.toDate, h.classCode, h.sectionCode))
            return datesClashRefusal();
        // The lines themselves are already stored, so only a changed header calls for testing
        // their teachers again.
        const auto stored = storedHeader(cnn, sno);
        if (headerChanged(stored, h))
            if (auto r = recheckTeachers(cnn, sno, h))
                return r;
        created = writeHeader(cnn, sno, h, stored.has_value());
        return std::nullopt;
    });
}

masters::DeleteOutcome deleteTimetable(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    // The number is not run through checkTimetableNumber here. One that matches neither a header
    // nor a line ends as NotFound, unless the stamp check refuses it first.
    const qint64 sno = qint64(db::val(numberText.trimmed()));
    return masters::deleteInTransaction<masters::DeleteOutcome>(cnn, [&](masters::DeleteOutcome &out) {
        common::TakeSaveLock(cnn, kLockKey, QStringLiteral("Timetable"), QStringLiteral("Sno"));
        // A screen's deletion takes only the timetable it shows.
        if (auto why = shownTimetableRefusal(cnn, sno, shownStamp)) {
            out.status = masters::DeleteOutcome::InUse;
            out.message = *why;
            return false;
        }
        // Header and lines are looked up separately, so lines left without a header can still be
        // removed. In that case nothing goes to the recycle bin and no audit row is written, as
        // both are tied to the header.
        const bool header = storedHeader(cnn, sno).has_value();
        const qint64 lines =
            cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Timetabledetail WHERE Sno = ?"), {sno}).toLongLong();
        if (!header && lines == 0) {
            out.status = masters::DeleteOutcome::NotFound;
            return false;
        }
        // The copy must be made while the rows still exist, hence before the two deletions. It
        // names the detail table with its key column, so the lines belong to the same bin entry.
        if (header)
            common::SaveToRecycleBin(cnn, {QStringLiteral("TIME-TABLE"), QString::number(sno), QStringLiteral("Sno"), 1,
                                           QStringLiteral("Timetable"),
                                           {{QStringLiteral("Timetabledetail"), QStringLiteral("Sno"), 1, {}}}});
        cnn.exec(QStringLiteral("DELETE FROM Timetabledetail WHERE Sno = ?"), {sno});
        if (header) {
            cnn.exec(QStringLiteral("DELETE FROM Timetable WHERE Sno = ?"), {sno});
            common::WriteUserLog(cnn, kRecordType, QString::number(sno), common::UserLogAction::Deleted);
        }
        common::DropSaveLock(cnn, kLockKey);
        out.status = masters::DeleteOutcome::Deleted;
        return true;
    });
}

int weekdayNumber(const Date &day)
{
    return day.dayOfWeek() % 7 + 1; // Sunday 7 -> 1, Monday 1 -> 2, ... Saturday 6 -> 7
}

namespace detail {
// A restored timetable must not clash with what was stored while it lay in the bin.
void recheckRestoredTimetable(db::Connection &cnn, const common::RecycleEntry &entry)
{
    const qint64 sno = qint64(db::val(entry.recordNo.trimmed()));
    // Reads the timetable from its own tables, so this must run once the restore has put the rows
    // back. Without a header there is no date range to compare, and the check ends.
    const auto h = storedHeader(cnn, sno);
    if (!h)
        return;
    // A refusal is thrown here rather than returned, as the function has no result to carry it.
    if (timetableDatesClash(cnn, sno, h->from, h->to, h->classCode, h->sectionCode))
        throw db::Error(QStringLiteral("Duplicate Timetable Not Allowed !!! From Date/To Date Conflicts With Any Prev. "
                                       "Timetable ???"));
    // Only the dates are filled in because recheckTeachers uses nothing else of the header.
    TimetableHeader th;
    th.fromDate = h->from;
    th.toDate = h->to;
    // The refusal was worded for a message box with a line break before the day, period and
    // teacher. The break becomes a space so that the error text stays on one line.
    if (auto r = recheckTeachers(cnn, sno, th))
        throw db::Error(QString(r->message).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
}
} // namespace detail

} // namespace raridi::exams
