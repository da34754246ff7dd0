/*
 * Stores exam schedules as one ExamSchedule header row plus ExamScheduledetail lines under the
 * same Sno, and reads them back for screens, a list and a tree. The line check and the save check
 * both begin with the header check, and each hands back the first refusal with the box to focus,
 * or nothing when the entry passes. saveSchedule repeats the save check inside its transaction,
 * then takes the masters it names, and only then writes. The stamp read by findSchedule comes back
 * with a save or deletion, which is refused when the stored one has moved on.
 */
#include "exams/ModExamSchedule.h"

#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/Date.h"
#include "db/DocumentMoment.h"
#include "db/TakeForChange.h"
#include "masters/DocumentDelete.h"
#include "masters/RowReading.h"

#include <QSet>

namespace raridi::exams {

namespace {

const QString kDateBox = QStringLiteral("MaskEdBox4");

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

// A masked date box that is blank still holds its slashes ("  /  /    "), so a plain test for
// empty text would not catch it.
bool blankDate(const QString &s)
{
    return Date::isBlankMask(s);
}

// Text that does not parse gives a default Date instead of an error, so the checks ask blankDate
// first where a missing date needs its own message.
Date dateOf(const QString &s)
{
    return Date::tryParse(s).value_or(Date());
}

// The texts go through fromLatin1, so literals passed here must stay within Latin-1.
ExamRefusal info(const char *message, const char *focus)
{
    return ExamRefusal{QString::fromLatin1(message), QString::fromLatin1(focus), true};
}

// Steps 13 and 14: the exam date inside the period, both days included.
std::optional<ExamRefusal> checkInPeriod(const ScheduleEntry &e, const QString &examDate)
{
    const Date d = dateOf(examDate);
    // Both comparisons are strict: with a period from the 1st to the 10th, exams on the 1st and
    // the 10th pass and one on the 11th is refused by the second test.
    if (dateOf(e.fromDate).qdate() > d.qdate())
        return info("Exam Date Cannot Be Less Than From Date !!!", "MaskEdBox4");
    if (dateOf(e.toDate).qdate() < d.qdate())
        return info("Exam Date Cannot Be More Than To Date !!!", "MaskEdBox4");
    return std::nullopt;
}

// A null date column becomes an empty text, not the blank mask that the date boxes hold.
QString dmy(const db::Recordset &rs, int i)
{
    return rs.isNull(i) ? QString() : rs.date(i).toString();
}

QString changedMeanwhile(const QString &numberText)
{
    return db::changedOnAnotherDesktop(QStringLiteral("Exam Schedule No %1").arg(numberText.trimmed()));
}

} // namespace

// The LEFT JOINs keep a schedule readable after its exam, session or class master is gone. A row
// never stamped reads as stamp 0.
std::optional<ScheduleRecord> findSchedule(db::Connection &cnn, const QString &numberText)
{
    auto rs = cnn.query(QStringLiteral(
                            "SELECT es.Sdate, es.Exmno, Exam.Examname, es.Sessionno, se.[Session], es.Classcode, "
                            "Class.Class, es.Fdate, es.Tdate, es.noofitems, es.Remarks, COALESCE(es.Changestamp, 0) "
                            "FROM ((ExamSchedule es LEFT JOIN Exam ON es.Exmno = Exam.Examno) "
                            "LEFT JOIN [Session] se ON es.Sessionno = se.Sessionno) "
                            "LEFT JOIN Class ON es.Classcode = Class.Classcode WHERE es.Sno = ?"),
                        {db::val(numberText.trimmed())});
    if (!rs.next())
        return std::nullopt;
    ScheduleRecord r;
    r.serialDate = dmy(rs, 0);
    // Fields are filled by column position: six from column 1, the dates from 7 and 8, items and
    // remarks from 9, the stamp from 11. A column added to the SELECT moves all that follow it.
    masters::readFieldsFrom(rs, 1, r.examNo, r.examName, r.sessionNo, r.sessionName, r.classCode, r.className);
    r.fromDate = dmy(rs, 7);
    r.toDate = dmy(rs, 8);
    masters::readFieldsFrom(rs, 9, r.items, r.remarks);
    r.stamp = rs.integer(11);
    return r;
}

// The order rests on Lineno, which saveSchedule does not supply when it inserts, so the table has
// to number the lines as they arrive.
std::vector<ScheduleLine> scheduleLines(db::Connection &cnn, const QString &numberText)
{
    return masters::readRows<ScheduleLine>(
        cnn.query(QStringLiteral("SELECT Subject.Subname, d.Examdate, ExTime.Tname, d.Subcode, d.Timeno "
                                 "FROM (ExamScheduledetail d LEFT JOIN Subject ON d.Subcode = Subject.Subcode) "
                                 "LEFT JOIN ExTime ON d.Timeno = ExTime.ExTimeno "
                                 "WHERE d.Sno = ? ORDER BY d.Lineno"),
                  {db::val(numberText.trimmed())}),
        [](const db::Recordset &rs) -> ScheduleLine {
            return {rs.text(0), dmy(rs, 1), rs.text(2), qint64(rs.number(3)), qint64(rs.number(4))};
        });
}

ShownSchedule showSchedule(db::Connection &cnn, const QString &numberText)
{
    // The helper gives back the lines first, while ShownSchedule holds the header first, so the
    // two change places in the return.
    auto [lines, header] = db::readLinesThenHeader(
        cnn, [&] { return scheduleLines(cnn, numberText); }, [&] { return findSchedule(cnn, numberText); });
    return {std::move(header), std::move(lines)};
}

ListRows listSchedules(db::Connection &cnn)
{
    return masters::readRows<QStringList>(
        cnn.query(QStringLiteral(
            "SELECT es.Sno, es.Sdate, se.[Session], Exam.Examname, Class.Class, es.Fdate, es.Tdate, es.noofitems, "
            "es.Remarks FROM ((ExamSchedule es LEFT JOIN [Session] se ON es.Sessionno = se.Sessionno) "
            "LEFT JOIN Exam ON es.Exmno = Exam.Examno) LEFT JOIN Class ON es.Classcode = Class.Classcode "
            "ORDER BY es.Sno")),
        [](const db::Recordset &rs) -> QStringList {
            return {rs.text(0), dmy(rs, 1), rs.text(2), rs.text(3), rs.text(4), dmy(rs, 5), dmy(rs, 6), rs.text(7),
                    rs.text(8)};
        });
}

bool isDuplicateSchedule(db::Connection &cnn, const ScheduleEntry &e)
{
    // A blank name box counts as code 0 whatever code the entry still carries, so a code left over
    // from an earlier choice cannot produce a match.
    auto rs = cnn.query(
        QStringLiteral("SELECT Sno FROM ExamSchedule WHERE Exmno = ? AND Sessionno = ? AND Classcode = ? ORDER BY Sno"),
        {blank(e.examName) ? 0 : e.examNo, blank(e.sessionName) ? 0 : e.sessionNo,
         blank(e.className) ? 0 : e.classCode});
    // The entry's own number is skipped, or no stored schedule could be corrected. When schedule 3
    // is saved and the query finds 3 and 7, the row 3 is passed over and 7 makes it a duplicate;
    // with 3 alone the answer is false.
    const double number = db::val(e.number.trimmed());
    while (rs.next())
        if (rs.number(0) != number)
            return true;
    return false;
}

// The first failing test decides the message and the focus, so the order here is the order in
// which the user is led through the boxes. The duplicate search waits until all three names are
// filled, since it compares their codes.
std::optional<ExamRefusal> checkScheduleHeader(db::Connection &cnn, const ScheduleEntry &e)
{
    if (blank(e.number))
        return info("Please Enter Serial No. ???", "Text1");
    if (db::val(e.number.trimmed()) == 0)
        return info("Serial No. Cannot Be Zero !!!", "Text1");
    if (blankDate(e.serialDate))
        return info("Please Enter Serial Date !!!", "MaskEdBox1");
    if (blank(e.examName))
        return info("Please Enter Exam Name ???", "Text14");
    if (blank(e.sessionName))
        return info("Please Enter Session ???", "Text15");
    if (blank(e.className))
        return info("Please Enter Class Name ???", "Text16");
    if (isDuplicateSchedule(cnn, e))
        return info("Duplicate Exam Schedule Not Allowed ???", "Text16");
    if (blankDate(e.fromDate))
        return info("Please Enter From Date !!!", "MaskEdBox2");
    if (blankDate(e.toDate))
        return info("Please Enter To Date !!!", "MaskEdBox3");
    return std::nullopt;
}

// e.lines holds the lines already accepted. The new line must not be among them yet, or it would
// be refused as a duplicate of itself.
std::optional<ExamRefusal> checkScheduleLine(db::Connection &cnn, const ScheduleEntry &e, const ScheduleLine &line)
{
    if (auto r = checkScheduleHeader(cnn, e))
        return r;
    if (blank(line.subjectName))
        return info("Please Enter Subject Name ???", "Text17");
    // A subject repeats when its name matches regardless of case and outer spaces, or when its
    // code matches. Codes count only above 0, so two lines without a code are told apart by name
    // alone.
    const QString subject = line.subjectName.trimmed().toUpper();
    for (const ScheduleLine &l : e.lines)
        if (l.subjectName.trimmed().toUpper() == subject || (line.subcode > 0 && l.subcode == line.subcode))
            return ExamRefusal{QStringLiteral("Duplicate Subject Not Allowed ???"), QStringLiteral("Text17"), true, true};
    if (blankDate(line.examDate))
        return info("Please Enter Exam Date !!!", "MaskEdBox4");
    if (auto r = checkInPeriod(e, line.examDate))
        return r;
    if (blank(line.timingName))
        return info("Please Enter Exam Timming ???", "Text18");
    // Only the pair of day and timing must be unique: two subjects on the 5th pass with timings 1
    // and 2, and the second is refused when both have timing 1.
    const QDate d = dateOf(line.examDate).qdate();
    for (const ScheduleLine &l : e.lines)
        if (dateOf(l.examDate).qdate() == d && l.timeno == line.timeno)
            return ExamRefusal{QStringLiteral("Duplicate Exam Date & Timing Not Allowed ???"), QStringLiteral("Text18"),
                               true, true};
    return std::nullopt;
}

// A new schedule must not find its number stored. A correction with a stamp must find the row with
// that very stamp; one without a stamp takes whatever is there, even no row, and saveSchedule then
// inserts it.
std::optional<ExamRefusal> checkScheduleSave(db::Connection &cnn, const ScheduleEntry &e, bool isNew)
{
    if (auto r = checkScheduleHeader(cnn, e))
        return r;
    auto rs = cnn.query(QStringLiteral("SELECT COALESCE(Changestamp, 0) FROM ExamSchedule WHERE Sno = ?"),
                        {db::val(e.number.trimmed())});
    // The stamp may be read only when a row came back; the order of the tests below keeps
    // rs.integer(0) from being reached without one.
    const bool stored = rs.next();
    if (isNew && stored)
        return ExamRefusal{common::alreadySavedMessage(e.number.trimmed()), QStringLiteral("Text1"), true};
    // Another schedule under the number since its screen loaded it (or this one saved since).
    if (!isNew && e.stamp && (!stored || rs.integer(0) != *e.stamp))
        return ExamRefusal{changedMeanwhile(e.number), QStringLiteral("Text1"), true};
    // The loop below would let an empty list through, so it is refused first. The two together
    // also keep out a reversed period: from the 10th to the 1st, no exam date can satisfy both
    // comparisons.
    if (e.lines.empty())
        return info("Please Enter Exam Schedule Detail ???", "Text17");
    // The period may have changed since the lines were added.
    for (const ScheduleLine &l : e.lines)
        if (auto r = checkInPeriod(e, l.examDate))
            return r;
    return std::nullopt;
}

// The first lambda may refuse and writes nothing to the schedule; the second does the writing and
// returns true when the number was not stored before.
ExamSaveOutcome saveSchedule(db::Connection &cnn, const ScheduleEntry &e, bool isNew)
{
    return detail::saveInTransaction(
        cnn, QStringLiteral("Exam Schedule"), e.number,
        [&]() -> std::optional<ExamRefusal> {
            // A correction from a screen takes only the schedule it loaded.
            const qint64 n = qint64(db::val(e.number.trimmed()));
            // Anything but AsShown refuses, so a schedule deleted meanwhile is turned away like a
            // changed one. A new schedule, or an entry without a stamp, skips this step.
            if (!isNew && e.stamp &&
                db::takeAsShown(cnn, QStringLiteral("ExamSchedule"), QStringLiteral("Sno"), QStringLiteral("Sno = ?"),
                                {n}, *e.stamp) != db::Taken::AsShown)
                return ExamRefusal{changedMeanwhile(e.number), QStringLiteral("Text1"), true};
            // The check must run again here, because other desktops may have saved since the
            // screen last asked.
            if (auto r = checkScheduleSave(cnn, e, isNew))
                return r;
            // The masters the schedule names are taken: one deleted on another desktop since
            // the boxes named it is refused, and its deletion waits for this save and then
            // finds the schedule.
            std::vector<common::NamedMaster> named{
                {QStringLiteral("Exam"), QStringLiteral("Examno"), e.examNo, QStringLiteral("Exam"), e.examName},
                {QStringLiteral("[Session]"), QStringLiteral("Sessionno"), e.sessionNo, QStringLiteral("Session"),
                 e.sessionName},
                {QStringLiteral("Class"), QStringLiteral("Classcode"), e.classCode, QStringLiteral("Class"), e.className}};
            // Each line adds its subject and its timing to the three header masters, so a schedule
            // of four lines names 3 + 8 = 11. A timing used by several lines is listed once for
            // each.
            for (const ScheduleLine &l : e.lines) {
                named.push_back({QStringLiteral("Subject"), QStringLiteral("Subcode"), l.subcode,
                                 QStringLiteral("Subject"), l.subjectName});
                named.push_back({QStringLiteral("ExTime"), QStringLiteral("ExTimeno"), l.timeno,
                                 QStringLiteral("Exam Timing"), l.timingName});
            }
            // The focus goes to Text17 whichever master is gone, a header master included; the
            // message has to tell which one it is.
            if (auto gone = common::takeMastersForUse(cnn, named))
                return ExamRefusal{*gone, QStringLiteral("Text17"), true};
            return std::nullopt;
        },
        [&] {
            const qint64 n = qint64(db::val(e.number.trimmed()));
            // The lines are replaced as a whole, so one removed on the screen disappears and the
            // rest take the order of the entry.
            cnn.exec(QStringLiteral("DELETE FROM ExamScheduledetail WHERE Sno = ?"), {n});
            for (const ScheduleLine &l : e.lines)
                cnn.exec(QStringLiteral("INSERT INTO ExamScheduledetail (Sno, Subcode, Examdate, Timeno) "
                                        "VALUES (?, ?, ?, ?)"),
                         {n, l.subcode, dateOf(l.examDate), l.timeno});
            const bool exists =
                cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM ExamSchedule WHERE Sno = ?"), {n}).toLongLong() > 0;
            // A new number first gets a bare row, so that the same UPDATE below fills both new and
            // stored schedules.
            if (!exists)
                cnn.exec(QStringLiteral("INSERT INTO ExamSchedule (Sno) VALUES (?)"), {n});
            // noofitems is counted from the lines just written, not taken from the screen, which
            // keeps it in step with the detail rows.
            cnn.exec(QStringLiteral("UPDATE ExamSchedule SET Sdate = ?, noofitems = ?, Sessionno = ?, Exmno = ?, "
                                    "Classcode = ?, Fdate = ?, Tdate = ? WHERE Sno = ?"),
                     {dateOf(e.serialDate), qint64(e.lines.size()), e.sessionNo, e.examNo, e.classCode,
                      dateOf(e.fromDate), dateOf(e.toDate), n});
            // An emptied remarks box keeps what is stored.
            if (!e.remarks.trimmed().isEmpty())
                cnn.exec(QStringLiteral("UPDATE ExamSchedule SET Remarks = ? WHERE Sno = ?"), {e.remarks.trimmed(), n});
            // The new stamp makes every screen that loaded the schedule earlier out of date, so
            // its next save or deletion with the old stamp is refused.
            db::stampChange(cnn, QStringLiteral("ExamSchedule"), QStringLiteral("Sno = ?"), {n});
            return !exists;
        });
}

// Without a stamp the deletion takes whatever is stored under the number. With one, only the
// result Changed refuses; other results run on, and a schedule already gone is then reported as
// NotFound.
masters::DeleteOutcome deleteSchedule(db::Connection &cnn, const QString &numberText,
                                      std::optional<qint64> shownStamp)
{
    const double n = db::val(numberText.trimmed());
    return masters::deleteInTransaction<masters::DeleteOutcome>(cnn, [&](masters::DeleteOutcome &out) {
        // A screen's deletion takes only the schedule it loaded.
        if (shownStamp && db::takeAsShown(cnn, QStringLiteral("ExamSchedule"), QStringLiteral("Sno"),
                                          QStringLiteral("Sno = ?"), {n}, *shownStamp) == db::Taken::Changed) {
            out.status = masters::DeleteOutcome::InUse;
            out.message = changedMeanwhile(numberText);
            return false;
        }
        // Asked before the deletes, since the count would be 0 afterwards. The answer decides the
        // bin copy, the log entry and the final status.
        const bool exists =
            cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM ExamSchedule WHERE Sno = ?"), {n}).toLongLong() > 0;
        // The copy has to be made while the header and its lines are still in their tables.
        if (exists)
            common::SaveToRecycleBin(
                cnn, common::RecycleCopy{QStringLiteral("EXAM SCHEDULE"),
                                         numberText.trimmed(),
                                         QStringLiteral("Sno"),
                                         1,
                                         QStringLiteral("ExamSchedule"),
                                         {{QStringLiteral("ExamScheduledetail"), QStringLiteral("Sno"), 1, {}}}});
        // This runs even without a stored header, so lines left under the number are removed too.
        cnn.exec(QStringLiteral("DELETE FROM ExamScheduledetail WHERE Sno = ?"), {n});
        cnn.exec(QStringLiteral("DELETE FROM ExamSchedule WHERE Sno = ?"), {n});
        if (exists)
            common::WriteUserLog(cnn, QStringLiteral("Exam Schedule"), numberText.trimmed(),
                                 common::UserLogAction::Deleted);
        out.status = exists ? masters::DeleteOutcome::Deleted : masters::DeleteOutcome::NotFound;
        return true;
    });
}

// The query gives one row for each schedule line, repeating session, exam and class, and the rows
// are folded into nodes. The INNER JOINs leave out a schedule whose session, exam or class is
// gone, though listSchedules still shows it. Sorting by name and then by code keeps two sessions
// of the same name apart; lines come by exam date here, not in the order entered.
std::vector<ScheduleTreeNode> scheduleTree(db::Connection &cnn)
{
    std::vector<ScheduleTreeNode> nodes;
    QSet<QString> seen;
    auto rs = cnn.query(QStringLiteral(
        "SELECT es.Sessionno, se.[Session], es.Exmno, Exam.Examname, es.Classcode, Class.Class, es.Sno, "
        "d.Lineno, Subject.Subname, d.Examdate, ExTime.Tname "
        "FROM ((((((ExamSchedule es INNER JOIN [Session] se ON es.Sessionno = se.Sessionno) "
        "INNER JOIN Exam ON es.Exmno = Exam.Examno) "
        "INNER JOIN Class ON es.Classcode = Class.Classcode) "
        "LEFT JOIN ExamScheduledetail d ON d.Sno = es.Sno) "
        "LEFT JOIN Subject ON d.Subcode = Subject.Subcode) "
        "LEFT JOIN ExTime ON d.Timeno = ExTime.ExTimeno) "
        "ORDER BY se.[Session], es.Sessionno, Exam.Examname, es.Exmno, Class.Class, es.Classcode, es.Sno, "
        "d.Examdate, d.Lineno"));
    // Only the first row with a key makes a node; later rows with that key are passed over.
    auto add = [&](const QString &key, const QString &parent, const QString &text, bool expanded, bool line) {
        if (seen.contains(key))
            return;
        seen.insert(key);
        nodes.push_back({key, parent, text, expanded, line});
    };
    while (rs.next()) {
        // Keys carry the codes of their parents, so exam 5 under sessions 2 and 3 gives two nodes.
        // Session 2, exam 5, class 7 and schedule 3 give S|2, E|2|5 and C|2|5|7|3; the schedule
        // number at the end keeps two schedules of one class separate.
        const QString s = QStringLiteral("S|") + rs.text(0);
        const QString e = QStringLiteral("E|") + rs.text(0) + QLatin1Char('|') + rs.text(2);
        const QString c = QStringLiteral("C|") + rs.text(0) + QLatin1Char('|') + rs.text(2) + QLatin1Char('|') +
                          rs.text(4) + QLatin1Char('|') + rs.text(6);
        // Parents go in before their children, and all three before the test for missing line
        // data, so a schedule without lines still shows its class.
        add(s, QString(), rs.text(1), true, false);
        add(e, s, rs.text(3), true, false);
        add(c, e, rs.text(5), false, false);
        // A line whose subject or timing is gone stays out of the tree.
        if (rs.isNull(7) || rs.isNull(8) || rs.isNull(10))
            continue;
        // Schedule number and Lineno make the key. A line for Maths at Morning without a date
        // reads "Maths (::Morning)".
        add(QStringLiteral("L|") + rs.text(6) + QLatin1Char('|') + rs.text(7), c,
            rs.text(8) + QStringLiteral(" (") + dmy(rs, 9) + QStringLiteral("::") + rs.text(10) + QLatin1Char(')'),
            false, true);
    }
    return nodes;
}

} // namespace raridi::exams
