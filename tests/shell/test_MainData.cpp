// What the main window reads from the data file: the captions of its load and the
// texts of the scrolling line.
#include "support/BooksCheck.h"
#include "support/TestDb.h"

#include "db/Schema.h"
#include "shell/ModMainRaridi.h"
#include "shell/ModScrolling.h"

using namespace raridi;
using namespace raridi::shell;

// Adds nothing to DbTest; it gives these tests a suite name and a database connection through
// cnn().
class MainCaptionsTest : public test::DbTest {};

// The day asked for, 5 April 2010, lies after the stored year ends on 31 March. The year in label4
// thus comes from the Dt row, while label24, text1 and label1 follow the date passed in.
TEST_F(MainCaptionsTest, SchoolNameLinesYearAndUser)
{
    // Stored in small and mixed letters to show that both header lines are put in capitals; the
    // user name in label9 keeps its case.
    cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1, Header2) VALUES ('my school', 'Dehradun')"));
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2009, 4, 1), Date(2010, 3, 31)});
    const MainCaptions c = loadMainCaptions(cnn(), Date(2010, 4, 5), QStringLiteral("admin"));
    EXPECT_EQ(c.label4, QStringLiteral("MY SCHOOL ( APR 2009 - MAR 2010 )"));
    EXPECT_EQ(c.label8, QStringLiteral("DEHRADUN"));
    EXPECT_EQ(c.label9, QStringLiteral("USER : admin"));
    EXPECT_EQ(c.label24, QStringLiteral("05 Apr 2010"));
    EXPECT_EQ(c.text1, QStringLiteral("2"));
    EXPECT_EQ(c.label1, QStringLiteral("MONDAY"));
    EXPECT_TRUE(c.picture1Visible);
}

TEST_F(MainCaptionsTest, BlankOrMissingRows)
{
    // No rows at all: no school name, a blank, no year.
    MainCaptions c = loadMainCaptions(cnn(), Date(2024, 6, 9), QStringLiteral("x"));
    // With no MFBHF row the caption is a single blank, not an empty string.
    EXPECT_EQ(c.label4, QStringLiteral(" "));
    EXPECT_FALSE(c.picture1Visible);
    // A first line of blanks hides the top panel, the year still follows it.
    cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1) VALUES ('   ')"));
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    c = loadMainCaptions(cnn(), Date(2024, 6, 9), QStringLiteral("x"));
    EXPECT_FALSE(c.picture1Visible);
    // The blanks of Header1 are kept as stored: its three and the one that parts name from year
    // make the four in front of the bracket.
    EXPECT_EQ(c.label4, QStringLiteral("    ( APR 2024 - MAR 2025 )"));
}

// Weekdays count from Sunday as 1 to Saturday as 7, whereas QDate::dayOfWeek() has Monday as 1.
// The Day column of Timetabledetail uses the same numbers, so a change here also moves the
// timetable line.
TEST(MainCaptions, DaysAndClock)
{
    struct Day {
        Date date;
        int number;
        const char *name;
    };
    const Day days[] = {{Date(2024, 6, 9), 1, "SUNDAY"}, {Date(2024, 6, 10), 2, "MONDAY"},
                        {Date(2024, 6, 15), 7, "SATURDAY"}};
    for (const auto &d : days) {
        EXPECT_EQ(weekdayNumber(d.date), d.number);
        EXPECT_EQ(weekdayName(d.number), QString::fromLatin1(d.name));
    }
    // 0 and 8 lie just outside the range on either side and give an empty name.
    EXPECT_TRUE(weekdayName(0).isEmpty());
    EXPECT_TRUE(weekdayName(8).isEmpty());
    struct Clock {
        QTime t;
        const char *text;
    };
    // The edges of the 12-hour clock: the hour after midnight is 12 AM, noon is 12 PM, and 13
    // becomes 01. Hours keep two digits.
    const Clock clocks[] = {{QTime(0, 5, 9), "12:05:09 AM"},  {QTime(9, 0, 0), "09:00:00 AM"},
                            {QTime(12, 0, 0), "12:00:00 PM"}, {QTime(13, 59, 59), "01:59:59 PM"},
                            {QTime(23, 59, 59), "11:59:59 PM"}};
    for (const auto &c : clocks)
        EXPECT_EQ(clockText(c.t), QString::fromLatin1(c.text));
    EXPECT_EQ(financialYearText(Date(2009, 4, 1), Date(2010, 3, 31)), QStringLiteral("( APR 2009 - MAR 2010 )"));
}

// The scrolling texts read tables of the student, account, timetable and staff areas.
// Where the template does not have them yet, the test makes small ones.
class ScrollTextTest : public test::DbTest {
protected:
    // Creates the table only if the catalogue lacks it. A table that the template already has
    // keeps its own columns, so the inserts below name the columns they fill.
    void ensure(const QString &table, const QString &columns)
    {
        // SQL needs the brackets around names such as [Section], but the catalogue is asked for
        // the plain name, Section.
        QString bare = table;
        bare.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        // The catalogue is read afresh on each call, so a table made by an earlier ensure is found
        // and not created twice.
        if (!db::Schema::readCatalogue(cnn()).table(bare))
            cnn().exec(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + columns + QStringLiteral(")"));
    }
    void makeStudentTables()
    {
        ensure(QStringLiteral("Admission"), QStringLiteral("Admissionno INTEGER, Studentname VARCHAR(100), "
                                                           "Classcode INTEGER, Sectioncode INTEGER, "
                                                           "Rollno VARCHAR(20), Pcode INTEGER"));
        ensure(QStringLiteral("Class"), QStringLiteral("Classcode INTEGER, Class VARCHAR(50)"));
        ensure(QStringLiteral("[Section]"), QStringLiteral("Sectioncode INTEGER, [Section] VARCHAR(50)"));
        ensure(QStringLiteral("Voucherdetail"), QStringLiteral("Sno INTEGER, Pcode INTEGER, Dramount amount, "
                                                               "Cramount amount"));
    }
    // Starts with the student tables because the timetable lines also print the class and section
    // names.
    void makeTimetableTables()
    {
        makeStudentTables();
        ensure(QStringLiteral("Timetable"),
               QStringLiteral("Sno INTEGER, Class INTEGER, [Section] INTEGER, Fdate DATE, Tdate DATE"));
        ensure(QStringLiteral("Timetabledetail"),
               QStringLiteral("Sno INTEGER, [Day] INTEGER, [Period] INTEGER, Subject INTEGER, Teacher INTEGER"));
        ensure(QStringLiteral("Subject"), QStringLiteral("Subcode INTEGER, Subname VARCHAR(50)"));
        ensure(QStringLiteral("Empmaster"), QStringLiteral("Empno INTEGER, Empname VARCHAR(100)"));
        ensure(QStringLiteral("[Period]"), QStringLiteral("Periodno INTEGER, Pname VARCHAR(50)"));
        ensure(QStringLiteral("AttendanceType"), QStringLiteral("Sno INTEGER, [Type] VARCHAR(5)"));
        ensure(QStringLiteral("EmpAttendancedetail"),
               QStringLiteral("Empno INTEGER, Attendancedate DATE, Attendance INTEGER"));
    }
    // Amounts are given in paise: 200000 is 2000.00 rupees. The line belongs to a student through
    // Pcode, which must match Admission.Pcode, not Admissionno.
    void ledger(int pcode, qint64 dr, qint64 cr)
    {
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Pcode, Dramount, Cramount) VALUES (?, ?, ?)"),
                   {pcode, Money::fromPaise(dr), Money::fromPaise(cr)});
    }
};

// A missing table must give the outcome Unavailable instead of an error. The student and timetable
// halves are judged apart, so a template that has one of them still tests the other; the test is
// skipped only when it has both.
TEST_F(ScrollTextTest, WithoutTheTablesNothingIsShown)
{
    // Whichever of the tables the template does not have yet: the line stays silent.
    const db::Catalogue cat = db::Schema::readCatalogue(cnn());
    const bool students = cat.table(QStringLiteral("Admission")) && cat.table(QStringLiteral("Voucherdetail"));
    const bool timetable = cat.table(QStringLiteral("Timetable")) && cat.table(QStringLiteral("EmpAttendancedetail"));
    if (students && timetable)
        GTEST_SKIP() << "the template has every table of the scrolling line";
    if (!students) {
        EXPECT_EQ(studentDuesLine(cnn()).outcome, LineOutcome::Unavailable);
    }
    if (!timetable) {
        EXPECT_EQ(todayTimetableLine(cnn(), Date(2024, 6, 10)).outcome, LineOutcome::Unavailable);
        EXPECT_EQ(vacantPeriodsLine(cnn(), Date(2024, 6, 10)).outcome, LineOutcome::Unavailable);
    }
}

// What a student owes is the sum of Dramount less the sum of Cramount over the lines of his Pcode.
// For 110 that is 2000.00 - 500.00 = 1500.00, and for 112 it is 100.00 - 24.50 = 75.50.
TEST_F(ScrollTextTest, DuesOneEntryPerStudent)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    makeStudentTables();
    // Asked while the new tables are still empty: tables without dues give a message, unlike
    // missing tables.
    EXPECT_EQ(studentDuesLine(cnn()).message, QStringLiteral("No Any Outstandings ???"));
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (5, 'V'), (6, 'VI')"));
    cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A')"));
    // Two students who share name, class, section and roll number stay two entries; a
    // student without a roll number shows 0.
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, Pcode) "
                              "VALUES (10, 'Student A', 5, 1, 12, 110), (11, 'Student A', 5, 1, 12, 111), "
                              "(12, 'Student B', 6, 0, 3, 112), (13, 'Paid Up', 5, 1, 1, 113), "
                              "(14, 'Lost Class', 9, 0, NULL, 114)"));
    ledger(110, 200000, 50000);
    ledger(111, 7550, 0);
    ledger(112, 10000, 2450);
    // Debit and credit cancel out, so this student must get no entry at all.
    ledger(113, 5000, 5000);
    ledger(114, 100, 0);
    const LineResult r = studentDuesLine(cnn());
    ASSERT_EQ(r.outcome, LineOutcome::Text);
    // Class V (5) first, then VI (6); a class that no longer exists shows empty, and
    // sorts first on both backends only when nulls come first, so it is checked apart.
    EXPECT_TRUE(r.text.contains(QStringLiteral("Student A(CLASS-V A,ROLL NO.-12):1500.00 RS. | ")));
    EXPECT_TRUE(r.text.contains(QStringLiteral("Student A(CLASS-V A,ROLL NO.-12):75.50 RS.")));
    // Section code 0 has no row in Section, so the class name stands alone, without a blank after
    // it.
    EXPECT_TRUE(r.text.contains(QStringLiteral("Student B(CLASS-VI,ROLL NO.-3):75.50 RS.")));
    EXPECT_TRUE(r.text.contains(QStringLiteral("Lost Class(CLASS-,ROLL NO.-0):1.00 RS.")));
    EXPECT_FALSE(r.text.contains(QStringLiteral("Paid Up")));
    // Four entries have three separators between them, and none follows the last.
    EXPECT_EQ(r.text.count(QStringLiteral(" | ")), 3);
    EXPECT_LT(r.text.indexOf(QStringLiteral("Student A")), r.text.indexOf(QStringLiteral("Student B")));
    // Numbered in order.
    EXPECT_TRUE(r.text.startsWith(QStringLiteral("1.")));
    EXPECT_TRUE(r.text.contains(QStringLiteral(" | 4.")));
}

// Walks one small timetable through a Monday and a Tuesday, then adds attendance step by step
// until no period is left vacant. The later expectations rest on the rows inserted earlier, so the
// order of the steps matters.
TEST_F(ScrollTextTest, TodaysTimetableAndVacantPeriods)
{
    makeTimetableTables();
    const Date monday(2024, 6, 10); // weekday 2
    // The tables exist but hold no rows yet, which gives a message and not Unavailable.
    EXPECT_EQ(todayTimetableLine(cnn(), monday).message, QStringLiteral("Time-Table Not Available ???"));
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (5, 'V'), (6, 'VI')"));
    cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A')"));
    cnn().exec(QStringLiteral("INSERT INTO Subject (Subcode, Subname) VALUES (1, 'English'), (2, 'Hindi'), (3, 'Maths')"));
    cnn().exec(QStringLiteral("INSERT INTO Empmaster (Empno, Empname) VALUES (1, 'Teacher A'), (2, 'Teacher B')"));
    cnn().exec(QStringLiteral("INSERT INTO [Period] (Periodno, Pname) VALUES (1, '1'), (2, '2')"));
    // Timetable 3 has ended before the day: its line is not shown.
    cnn().exec(QStringLiteral("INSERT INTO Timetable (Sno, Class, [Section], Fdate, Tdate) VALUES "
                              "(1, 5, 1, ?, ?), (2, 6, 0, ?, ?), (3, 6, 0, ?, ?)"),
               {Date(2024, 4, 1), Date(2024, 9, 30), monday, monday.addDays(1), Date(2024, 4, 1), monday.addDays(-1)});
    // Day 2 is Monday and day 3 Tuesday. The last row belongs to the ended timetable 3; if its
    // dates were ignored, period 2 would also show VI-ENGLISH BY TEACHER A.
    cnn().exec(QStringLiteral("INSERT INTO Timetabledetail (Sno, [Day], [Period], Subject, Teacher) VALUES "
                              "(1, 2, 1, 1, 1), (2, 2, 1, 2, 2), (1, 2, 2, 3, 2), (1, 3, 1, 3, 1), (3, 2, 2, 1, 1)"));
    LineResult r = todayTimetableLine(cnn(), monday);
    ASSERT_EQ(r.outcome, LineOutcome::Text);
    // Timetable 2 begins on this very Monday and its VI-HINDI cell is shown, so the first day
    // counts. Names stored in mixed case come out in capitals, and the comma after the last cell
    // stays.
    EXPECT_EQ(r.text, QStringLiteral("TODAY'S TIME-TABLE - PERIOD 1:: V A-ENGLISH BY TEACHER A, VI-HINDI BY TEACHER B, "
                                     "| PERIOD 2:: V A-MATHS BY TEACHER B,"));
    // Tuesday has one cell.
    r = todayTimetableLine(cnn(), monday.addDays(1));
    EXPECT_EQ(r.text, QStringLiteral("TODAY'S TIME-TABLE - PERIOD 1:: V A-MATHS BY TEACHER A,"));

    // Teacher B present today: only Teacher A's cells are vacant; a mark of another
    // kind, or of another day, does not count as present.
    cnn().exec(QStringLiteral("INSERT INTO AttendanceType (Sno, [Type]) VALUES (1, 'P'), (2, 'A')"));
    // Attendance holds the Sno of an AttendanceType row, and the teacher is present when that
    // row's Type is P. Here 1 means P and 2 means A.
    cnn().exec(QStringLiteral("INSERT INTO EmpAttendancedetail (Empno, Attendancedate, Attendance) VALUES "
                              "(2, ?, 1), (1, ?, 2), (1, ?, 1)"),
               {monday, monday, monday.addDays(-1)});
    r = vacantPeriodsLine(cnn(), monday);
    ASSERT_EQ(r.outcome, LineOutcome::Text);
    // Both of Teacher B's cells drop out, and with them the whole heading of period 2, which had
    // no other cell.
    EXPECT_EQ(r.text, QStringLiteral("TODAY'S VACANT CLASS-PERIODS - PERIOD 1:: V A-ENGLISH BY TEACHER A,"));
    // Teacher A now has two marks for the same Monday, A and P; one P is enough to count as
    // present.
    cnn().exec(QStringLiteral("INSERT INTO EmpAttendancedetail (Empno, Attendancedate, Attendance) VALUES (1, ?, 1)"),
               {monday});
    r = vacantPeriodsLine(cnn(), monday);
    // Cells exist for the day but none is vacant, so the outcome is NothingFound with its own
    // message.
    EXPECT_EQ(r.outcome, LineOutcome::NothingFound);
    EXPECT_EQ(r.message, QStringLiteral("No Any Vacant Class-Periods Found ???"));
}

// Checks the form of the credits and not their wording: capitals throughout, and three parts
// joined by two separators.
TEST(ScrollText, CreditsAreUpperCase)
{
    const QString c = creditsLine();
    EXPECT_EQ(c, c.toUpper());
    EXPECT_EQ(c.count(QStringLiteral(" | ")), 2);
}
