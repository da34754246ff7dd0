/*
 * Adds classes, sections, teachers and periods to the exam fixture's data and fixes today's date,
 * so that timetable tests give the same result on any day. head and boxes build the input
 * structures in memory, while stored writes a timetable straight into the tables. storedLines
 * reads the detail lines back for comparison.
 */
#include "TimetableFixture.h"

#include "exams/FrmPeriodmaster.h"
#include "ui/ScreenRegistry.h"

namespace raridi::test {

void TimetableTest::SetUp()
{
    ExamsTest::SetUp();
    if (IsSkipped())
        return;
    // The date is set through a static call, not on a member of the fixture, so TearDown has to
    // put it back. The periods below follow on without a gap: the first ends at 08:40, when the
    // second starts.
    Date::setToday(Date(2024, 6, 14));
    cnn().execScript(QStringLiteral(
        "INSERT INTO Class (Classcode, Class) VALUES (1, 'I');"
        "INSERT INTO Class (Classcode, Class) VALUES (2, 'II');"
        "INSERT INTO Class (Classcode, Class) VALUES (3, 'III');"
        "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
        "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (2, 'B');"
        "INSERT INTO Empmaster (Empno, Empname) VALUES (1, 'RAM');"
        "INSERT INTO Empmaster (Empno, Empname) VALUES (2, 'SITA');"
        "INSERT INTO Empmaster (Empno, Empname) VALUES (3, 'HARI');"
        "INSERT INTO [Period] (Periodno, [Period], FromTime, ToTime, Pname) "
        "VALUES (1, '1ST', '08:00:00', '08:40:00', '1ST[ 08:00 AM - 08:40 AM ]');"
        "INSERT INTO [Period] (Periodno, [Period], FromTime, ToTime, Pname) "
        "VALUES (2, '2ND', '08:40:00', '09:20:00', '2ND[ 08:40 AM - 09:20 AM ]');"
        "INSERT INTO [Period] (Periodno, [Period], FromTime, ToTime, Pname) "
        "VALUES (3, '3RD', '09:20:00', '10:00:00', '3RD[ 09:20 AM - 10:00 AM ]');"));
    exams::registerTimetableScreens(ui::ScreenRegistry::instance());
}

void TimetableTest::TearDown()
{
    Date::setToday(Date());
    ExamsTest::TearDown();
}

// Class 0 stands for a box left empty: head(5, 0, ...) gives classGiven false. The entry date is
// the fixture's today.
exams::TimetableHeader TimetableTest::head(int sno, int cls, int section, const Date &from, const Date &to)
{
    exams::TimetableHeader h;
    h.number = QString::number(sno);
    h.entryDate = Date(2024, 6, 14);
    h.fromDate = from;
    h.toDate = to;
    h.classGiven = cls > 0;
    h.classCode = cls;
    h.sectionCode = section;
    return h;
}

// All four boxes count as filled, even for a code of 0; a test of an empty box must clear its flag
// afterwards.
exams::LineBoxes TimetableTest::boxes(int day, int period, int subject, int teacher)
{
    exams::LineBoxes b;
    b.dayGiven = b.periodGiven = b.subjectGiven = b.teacherGiven = true;
    b.line.day = day;
    b.line.period = period;
    b.line.subject = subject;
    b.line.teacher = teacher;
    return b;
}

void TimetableTest::stored(int sno, int cls, int section, const Date &from, const Date &to,
                           const std::vector<std::tuple<int, int, int, int>> &lines)
{
    // Nitem is taken from the list, so header and lines agree; an empty list stores a header alone
    // with 0.
    cnn().exec(QStringLiteral("INSERT INTO Timetable (Sno, Sdate, Class, [Section], Fdate, Tdate, Nitem) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {sno, Date(2024, 4, 1), cls, section, from, to, qint64(lines.size())});
    for (const auto &[d, p, s, t] : lines)
        cnn().exec(QStringLiteral("INSERT INTO Timetabledetail (Sno, [Day], [Period], Subject, Teacher) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {sno, d, p, s, t});
}

QStringList TimetableTest::storedLines(int sno)
{
    // Sorted by day and period, so the order of insertion does not matter: period 2 on day 1 with
    // subject 1 and teacher 3 reads "1|2|1|3".
    return rows(QStringLiteral("SELECT [Day], [Period], Subject, Teacher FROM Timetabledetail WHERE Sno = %1 "
                               "ORDER BY [Day], [Period]")
                    .arg(sno));
}

QWidget *TimetableTest::openTimetable()
{
    return open(exams::kTimetableMenuKey);
}

} // namespace raridi::test
