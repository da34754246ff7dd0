// The admission, transfer, promotion and attendance registers: their queries on the
// small school of RegistersFixture.h on both backends (periods, orders, missing
// masters, who is left out) and the attendance register's rows built from marks
// (month lengths, Sundays, holidays, blank marks, the figures and the row count).

#include "RegistersFixture.h"

#include "registers/AttendanceRegister.h"
#include "registers/PeriodRegisters.h"
#include "staff/EmployeeRegisters.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::registers;

namespace {

// Adds the twins, transfers and promotions to the base school, and is itself the base of the
// attendance fixture below. A changed row here therefore shifts expected values in both groups of
// tests.
class StudentRegisterQueries : public test::RegistersTest {
protected:
    void SetUp() override
    {
        // The base goes first because it prepares the connection that the following statements
        // use. A skip raised inside it returns only from the base's own function, so the flag has
        // to be tested here before touching the database.
        RegistersTest::SetUp();
        if (IsSkipped())
            return;
        school();
        // Twins whose promotion lines read alike in every cell.
        admit({9, "TWIN", 2, 2, "F", 0});
        admit({10, "TWIN", 2, 2, "F", 0});
        // The dates set the edges of the period tests. Admissions 2, 3, 6 and 7 stay on 2 April, 1
        // and 4 move to the 1st and 3rd, and 5, 8 and the twins fall outside 1 to 3 April.
        // Transfer 3 has the highest number but the earliest date, which separates ordering by
        // date from ordering by number. Promotion 2 has no detail lines, and admission 99 has no
        // student.
        cnn().execScript(QStringLiteral(
            "UPDATE Admission SET Registrationno = 'R-9', Fathername = 'SAME', Admissiondate = '2024-04-20' WHERE Admissionno IN (9, 10);"
            "UPDATE Admission SET Admissiondate = '2024-04-01' WHERE Admissionno = 1;"
            "UPDATE Admission SET Admissiondate = '2024-04-03' WHERE Admissionno = 4;"
            "UPDATE Admission SET Admissiondate = '2024-04-05' WHERE Admissionno = 5;"
            "UPDATE Admission SET Admissiondate = '2024-03-31' WHERE Admissionno = 8;"
            "INSERT INTO Transfer (Transferno, Transferdate, Admissionno, Uptodate, Prevexam, Reason) VALUES "
            "(1, '2024-05-10', 4, '2024-05-01', 'CLASS V', 'MOVED'), (2, '2024-05-10', 99, NULL, 'CLASS IV', 'GONE'), "
            "(3, '2024-05-09', 2, NULL, 'CLASS V', 'FEES');"
            "INSERT INTO Promotion (Sno, Sdate, Fromclass, FromSection, ToClass, ToSection, Remarks) VALUES "
            "(1, '2024-04-10', 1, 1, 2, 2, 'ANNUAL'), (2, '2024-04-10', 1, 1, 2, 1, 'EMPTY'), "
            "(3, '2024-04-11', 2, 9, 77, 2, 'AGAIN');"
            "INSERT INTO Promotiondetail (Sno, Admissionno, PrevRollno, Rollno) VALUES "
            "(1, 2, 2, 1), (1, 4, 4, 2), (1, 5, 1, 3), (1, 1, 1, 4), (1, 8, 1, 5), (1, 7, 5, 6), (1, 99, 9, 9), "
            "(3, 9, NULL, 7), (3, 10, NULL, 7);"));
    }
    // Reduces a register to one cell per row, in the order the query gave. value() yields an empty
    // string past the end of a short row, so a wrong column shows up as a failed comparison
    // instead of a crash.
    QStringList column(PeriodRegister which, const Date &from, const Date &to, int col)
    {
        QStringList out;
        for (const QStringList &r : readPeriodRegister(cnn(), which, from, to))
            out << r.value(col);
        return out;
    }
};

TEST_F(StudentRegisterQueries, PeriodsAndOrders)
{
    struct Case {
        const char *what;
        PeriodRegister which;
        Date from, to;
        int column;
        QStringList expected;
    };
    // Column numbers count from 0 and differ between registers: sex is column 10 in the admission
    // register and column 5 in the promotion register.
    const Case cases[] = {
        {"one day: its admissions, of any sex", PeriodRegister::Admission, Date(2024, 4, 2), Date(2024, 4, 2), 0,
         {"2", "3", "6", "7"}},
        {"both ends included, by admission number", PeriodRegister::Admission, Date(2024, 4, 1), Date(2024, 4, 3), 0,
         {"1", "2", "3", "4", "6", "7"}},
        {"boys, girls and one of neither sex interleaved", PeriodRegister::Admission, Date(2024, 4, 1),
         Date(2024, 4, 3), 10, {"FEMALE", "MALE", "FEMALE", "MALE", "MALE", "OTHER"}},
        {"an empty period", PeriodRegister::Admission, Date(2024, 5, 1), Date(2024, 5, 31), 0, {}},
        {"transfers by date, then number", PeriodRegister::Transfer, Date(2024, 5, 1), Date(2024, 5, 31), 0,
         {"3", "1", "2"}},
        {"a transfer's student gone: empty name", PeriodRegister::Transfer, Date(2024, 5, 10), Date(2024, 5, 10), 2,
         {"OLD", ""}},
        {"3 boys, 2 girls, one of neither sex; no lines, no student: nothing", PeriodRegister::Promotion,
         Date(2024, 4, 10), Date(2024, 4, 10), 5, {"MALE", "MALE", "MALE", "FEMALE", "FEMALE", "OTHER"}},
        {"two identical lines are two students", PeriodRegister::Promotion, Date(2024, 4, 11), Date(2024, 4, 11), 3,
         {"TWIN", "TWIN"}},
    };
    for (const Case &c : cases) {
        QStringList got = column(c.which, c.from, c.to, c.column);
        // Promotion 1 has seven detail lines, of which number 99 has no student, leaving 3 + 2 + 1
        // = 6. The size check is needed beside the three counts, since a line with an empty or
        // unknown sex would pass them unnoticed.
        if (c.which == PeriodRegister::Promotion && c.column == 5) {
            // The order within one promotion is open: the count of each is what holds.
            EXPECT_EQ(got.count("MALE"), 3) << c.what;
            EXPECT_EQ(got.count("FEMALE"), 2) << c.what;
            EXPECT_EQ(got.count("OTHER"), 1) << c.what;
            EXPECT_EQ(got.size(), 6) << c.what;
            continue;
        }
        // List equality checks order as well as content. The twins' promotion also comes through
        // here, because its two names are equal and so read the same in either order.
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST_F(StudentRegisterQueries, CellsAndMissingMasters)
{
    // The occupation must be stored before the register is read: the last cell checked for RAVI is
    // the name found through this code.
    cnn().exec(QStringLiteral("INSERT INTO Occupation (OccupationCode, Occupation) VALUES (1, 'FARMER')"));
    cnn().exec(QStringLiteral("UPDATE Admission SET FatherOccupation = 1 WHERE Admissionno = 2"));
    const auto rows = readPeriodRegister(cnn(), PeriodRegister::Admission, Date(2024, 4, 2), Date(2024, 4, 2));
    // An ASSERT, so that a short result ends the test before rows[3] is indexed. The rows come by
    // admission number: 2, 3, 6, 7.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].size(), 28);
    EXPECT_EQ(rows[3].mid(8, 3), (QStringList{"NOSEX", "09/03/2015", "OTHER"})); // listed, its sex told as such
    // RAVI: session 2, city RANCHI, his father's occupation; dates in four-digit years.
    EXPECT_EQ(rows[0].mid(0, 11), (QStringList{"2", "02/04/2024", "R-2", "2025-26", "HINDI", "V", "A", "2", "RAVI",
                                               "09/03/2015", "MALE"}));
    EXPECT_EQ(rows[0][13], "RANCHI");
    EXPECT_EQ(rows[0][19], "FARMER");
    // MINA: no session row, no section, no city: empty cells, still listed.
    EXPECT_EQ(rows[1][3], "");
    EXPECT_EQ(rows[1][6], "");
    EXPECT_EQ(rows[1][13], "");
    // GHOST: class 99 has no row.
    EXPECT_EQ(rows[2][5], "");

    // The transfer shows the student's present class; the certificate's cells as stored.
    const auto tr = readPeriodRegister(cnn(), PeriodRegister::Transfer, Date(2024, 5, 10), Date(2024, 5, 10));
    ASSERT_EQ(tr.size(), 2u);
    EXPECT_EQ(tr[0].mid(0, 9), (QStringList{"1", "10/05/2024", "OLD", "R-4", "V", "A", "4", "01/05/2024", "CLASS V"}));
    EXPECT_EQ(tr[0][19], "MOVED");
    // Transfer 2 names admission 99. The row survives with its own number and date, while the five
    // cells taken from the student stay empty.
    EXPECT_EQ(tr[1].mid(2, 5), (QStringList{"", "", "", "", ""}));

    // A promotion's lines carry its classes and sections; a missing class or section is empty.
    const auto pr = readPeriodRegister(cnn(), PeriodRegister::Promotion, Date(2024, 4, 11), Date(2024, 4, 11));
    ASSERT_EQ(pr.size(), 2u);
    // The three empty cells in the middle come from section 9, the NULL previous roll number and
    // class 77. None of them drops the line, and section 2 still reads B although its class is
    // missing.
    EXPECT_EQ(pr[0], (QStringList{"3", "11/04/2024", "R-9", "TWIN", "SAME", "FEMALE", "VI", "", "", "", "B", "7", "AGAIN"}));
    // The admission number is not among the cells, so the twins 9 and 10 give equal rows. A query
    // that removed duplicates would return one row and fail the size check above.
    EXPECT_EQ(pr[1], pr[0]);
}

// Needs no database: the builder takes plain records, so the row layout is tested apart from the
// queries.
TEST(PeriodRegisterRows, RecordsThenOneEmptyRow)
{
    // With 0 records the list holds two rows, with 1 it holds the record and a blank, with 3 it
    // holds four. Adding the heading row gives 3, 3 and 5.
    for (int n : {0, 1, 3}) {
        std::vector<QStringList> records(size_t(n), QStringList{"1", "x"});
        const PeriodList list = buildPeriodRegister(PeriodRegister::Transfer, records);
        // The grid: the heading row, n records, one empty row (two without records).
        EXPECT_EQ(int(list.rows.size()) + 1, n == 0 ? 3 : n + 2) << n;
        EXPECT_EQ(list.rows.back().role, output::ListRowRole::Blank);
        EXPECT_EQ(list.columns.size(), 20);
    }
    EXPECT_EQ(periodRegisterColumns(PeriodRegister::Admission).size(), 28);
    EXPECT_EQ(periodRegisterColumns(PeriodRegister::Admission).at(26).heading, "INDETIFICATION MARK");
    EXPECT_EQ(periodRegisterColumns(PeriodRegister::Promotion).size(), 13);
    // The title writes years with two digits, unlike the date cells of the rows, which use four.
    EXPECT_EQ(periodRegisterTitle(PeriodRegister::Promotion, Date(2024, 4, 1), Date(2025, 3, 31)),
              "Promotion Register From 01/04/24 To 31/03/25");
}

// ---- the attendance register --------------------------------------------------------------

class AttendanceQueries : public StudentRegisterQueries {
protected:
    // Builds on the parent's rows, so the students marked here already have their changed
    // admissions when the sheets go in.
    void SetUp() override
    {
        StudentRegisterQueries::SetUp();
        if (IsSkipped())
            return;
        // Sheets 1 and 2 both mark student 1 on 3 June, P and then A, to show which one counts.
        // Sheet 4 has section 0, and sheet 6 marks GHOST, whose own class 99 has no row, together
        // with number 99, who is no student. Neither of these two may appear under class 1,
        // although the sheet carries that class.
        cnn().execScript(QStringLiteral(
            "INSERT INTO SAttendance (Sno, Attendancedate, Classcode, Sectioncode) VALUES "
            "(1, '2024-06-03', 1, 1), (2, '2024-06-03', 2, 1), (3, '2024-07-01', 1, 1), (4, '2024-06-04', 1, 0), "
            "(5, '2024-06-04', 2, 2), (6, '2024-06-05', 1, 1);"
            "INSERT INTO SAttendancedetail (Sno, Admissionno, Attendance) VALUES "
            "(1, 1, 'P'), (1, 2, 'A'), (2, 1, 'A'), (3, 1, 'P'), (4, 3, 'P'), (5, 5, 'P'), (6, 6, 'P'), (6, 99, 'P');"));
    }
    // Keeps only the names, in the order read, so a case can state who is listed and in which
    // order in one line.
    QStringList students(const AttendanceCriteria &c)
    {
        QStringList out;
        for (const AttendanceStudent &s : readStudentAttendance(cnn(), c))
            out << s.name;
        return out;
    }
};

TEST_F(AttendanceQueries, ChosenMonthsClassesAndSections)
{
    const Date june(2024, 6, 1), july(2024, 7, 1);
    struct Case {
        const char *what;
        AttendanceCriteria criteria;
        QStringList names;
    };
    // std::nullopt leaves sections unfiltered, which keeps MINA, who has none. A list holding 1
    // drops her, and ODD too. July has only sheet 3, for a student of class 1, so class 2 comes
    // back empty.
    const Case cases[] = {
        {"a class: by section (none first), roll", {{june}, {1}, std::nullopt}, {"MINA", "ASHA", "RAVI"}},
        {"two classes: by class name", {{june}, {1, 2}, std::nullopt}, {"MINA", "ASHA", "RAVI", "ODD"}},
        {"a section ticked", {{june}, {1, 2}, QList<qint64>{1}}, {"ASHA", "RAVI"}},
        {"a month without marks of the class", {{july}, {2}, std::nullopt}, {}},
        {"a class code without a Class row never", {{june}, {99}, std::nullopt}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(students(c.criteria), c.names) << c.what;

    // The first mark of a day is the lowest sheet's; two months keep both.
    const auto both = readStudentAttendance(cnn(), {{june, july}, {1}, QList<qint64>{1}});
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].months.size(), 2u);
    // Months are keyed by their first day and marks are indexed by day number, so [3] is 3 June. P
    // shows that sheet 1 won over the A of sheet 2.
    EXPECT_EQ(both[0].months.at(june)[3].value_or("?"), "P");
    EXPECT_EQ(both[0].months.at(july)[1].value_or("?"), "P");
    // An unmarked day holds no value at all, which is different from a mark with empty text.
    EXPECT_FALSE(both[0].months.at(june)[4].has_value());
}

// Makes a student in memory for the builder tests. The roll number repeats the admission number,
// and an empty section name gives section code 0, the way to ask for a student without a section.
AttendanceStudent pupil(qint64 adm, const QString &name, const Date &month, std::map<int, QString> marks,
                        const QString &cls = "V", const QString &sec = "A")
{
    AttendanceStudent s;
    s.admissionno = adm;
    s.name = name;
    s.rollno = QString::number(adm);
    s.classCode = 1;
    s.className = cls;
    s.sectionCode = sec.isEmpty() ? 0 : 1;
    s.sectionName = sec;
    // Indexing creates the month even when no marks are given. Without that entry, the cases with
    // no marks would have no month block to check.
    auto &m = s.months[month];
    for (const auto &[day, mark] : marks)
        m[size_t(day)] = mark;
    return s;
}

TEST(AttendanceRows, DaysAndFigures)
{
    const Date june(2024, 6, 1);
    std::map<int, QString> mostlyPresent; // 24 P, 2 A: one of them on Sunday the 2nd
    // The right side is evaluated before the new entry is inserted, so size() counts earlier days
    // only. June 2024 has 25 days that are not Sundays: the first 24 get P and the 29th gets A.
    // The Sunday set below brings the marked days to 26.
    for (int d = 1; d <= 30; ++d)
        if (Date(2024, 6, d).dayOfWeek() != 7)
            mostlyPresent[d] = mostlyPresent.size() < 24 ? "P" : "A";
    mostlyPresent[2] = "A";
    struct Case {
        const char *what;
        Date month;
        std::map<int, QString> marks;
        std::vector<staff::HolidayPeriod> holidays;
        QStringList figures; // TD, WD, AD, PD, PD%
        std::map<int, QString> cells; // day -> text
    };
    // WD is the month's days less unmarked Sundays and holidays; a mark brings a day back. For the
    // holiday of 10 to 12 June, 30 - 5 - 3 = 22, and the mark on the 11th makes 23, so PD% is 1 /
    // 23. In the holiday spanning the month only the marked 10th is left, and Sundays still read
    // S, not H.
    const Case cases[] = {
        {"30-day month: unmarked Sundays out", june, {}, {}, {"30", "25", "0", "0", "0"}, {{2, "S"}, {3, ""}, {31, ""}}},
        {"February 2023", Date(2023, 2, 1), {}, {}, {"28", "24", "0", "0", "0"}, {{29, ""}}},
        {"February 2024", Date(2024, 2, 1), {}, {}, {"29", "25", "0", "0", "0"}, {{29, ""}}},
        {"a marked Sunday counts", june, {{2, "P"}}, {}, {"30", "26", "0", "1", "3.84615384615385"}, {{2, "P"}}},
        {"a holiday", june, {{11, "P"}}, {{Date(2024, 6, 10), Date(2024, 6, 12)}}, {"30", "23", "0", "1", "4.34782608695652"},
         {{10, "H"}, {11, "P"}, {12, "H"}}},
        {"a holiday spanning the month", june, {{10, "P"}}, {{Date(2024, 5, 20), Date(2024, 7, 5)}},
         {"30", "1", "0", "1", "100"}, {{1, "H"}, {2, "S"}, {10, "P"}, {30, "S"}}},
        {"a blank mark is no mark", june, {{3, " "}, {4, "A"}}, {}, {"30", "25", "1", "0", "0"}, {{4, "A"}}},
        {"24 of 26", june, mostlyPresent, {}, {"30", "26", "2", "24", "92.3076923076923"}, {{2, "A"}}},
    };
    for (const Case &c : cases) {
        const AttendanceList list = buildStudentAttendanceRegister({pupil(1, "ASHA", c.month, c.marks)}, c.holidays);
        ASSERT_EQ(list.rows.size(), 7u) << c.what; // blank, month, class, student, total, blank, blank
        const QStringList &cells = list.rows[3].cells;
        // A row has 40 cells: four leading ones, days 1 to 31 in columns 4 to 34, then the five
        // figures from column 35.
        EXPECT_EQ(cells.mid(35, 5), c.figures) << c.what;
        // Day d is in column 3 + d. The text is trimmed because only the mark matters here, so
        // padding around it does not fail a case.
        for (const auto &[day, text] : c.cells)
            EXPECT_EQ(cells.at(3 + day).trimmed(), text) << c.what << " day " << day;
        for (const ColouredCell &cc : list.colouredCells) {
            // Coloured cells count grid rows, heading included, so the student at rows[3] is row
            // 4.
            EXPECT_EQ(cc.row, 4) << c.what;
            const QString text = cells.at(cc.col);
            // Sundays are red and holidays green. The check after it makes sure that nothing else,
            // such as a P or an A, is coloured.
            EXPECT_EQ(cc.fore, text == "S" ? QColor(255, 0, 0) : QColor(0, 255, 0)) << c.what << " " << cc.col;
            EXPECT_TRUE(text == "S" || text == "H") << c.what;
        }
    }
    struct Pct {
        int present, working;
        const char *text;
    };
    // No working days must give 0 instead of a division by zero, even with 3 present. Whole
    // results carry no decimals, and long ones stop at 15 significant digits.
    for (const Pct &p : {Pct{3, 8, "37.5"}, Pct{24, 26, "92.3076923076923"}, Pct{5, 5, "100"}, Pct{0, 5, "0"}, Pct{3, 0, "0"}})
        EXPECT_EQ(presencePercent(p.present, p.working), p.text);
}

TEST(AttendanceRows, HeadingsCountsAndMonths)
{
    const Date june(2024, 6, 1), july(2024, 7, 1);
    // One month, one class: n + 7 grid rows.
    const AttendanceList one = buildStudentAttendanceRegister(
        {pupil(1, "ASHA", june, {{3, "P"}}), pupil(2, "RAVI", june, {{3, "A"}}), pupil(3, "MINA", june, {{3, "P"}})}, {});
    // Three students give nine list rows: blank, month, class, three students, total and two
    // blanks. The heading row makes ten.
    EXPECT_EQ(one.rows.size() + 1, 3u + 7u);
    QStringList firsts;
    for (const auto &r : one.rows)
        firsts << r.cells.value(0);
    EXPECT_EQ(firsts, (QStringList{"", "MONTH : JUN 2024", "CLASS : V A", "ASHA", "RAVI", "MINA",
                                   "TOTAL NO OF STUDENTS : 3", "", ""}));
    EXPECT_EQ(one.rows[1].colour, output::RowColour::YellowFirstCell);
    EXPECT_EQ(one.rows[2].colour, output::RowColour::BoldFirstCell);
    EXPECT_EQ(one.rows[6].colour, output::RowColour::BoldFirstCell);

    // Two months: a block each, the class heading again under the second month; a
    // student without a section is headed by the bare class name.
    AttendanceStudent both = pupil(1, "ASHA", june, {{3, "P"}}, "V", "");
    // Gives the same pupil a second month, so one student must yield two lines.
    both.months[july][1] = "A";
    const AttendanceList two = buildStudentAttendanceRegister({both}, {});
    firsts.clear();
    for (const auto &r : two.rows)
        firsts << r.cells.value(0);
    // The total counts student lines, not persons: the one pupil appears in June and in July, so
    // it reads 2.
    EXPECT_EQ(firsts, (QStringList{"", "MONTH : JUN 2024", "CLASS : V", "ASHA", "MONTH : JUL 2024", "CLASS : V", "ASHA",
                                   "TOTAL NO OF STUDENTS : 2", "", ""}));
    // Row 6 is the pupil's July line, and its TD must be July's 31 days, not June's 30.
    EXPECT_EQ(two.rows[6].cells.at(35), "31");

    // No student: the heading row and two empty rows.
    EXPECT_EQ(buildStudentAttendanceRegister({}, {}).rows.size() + 1, 3u);
    // Four leading columns, 31 days whatever the month's length, and five figures.
    EXPECT_EQ(attendanceColumns().size(), 40);
    EXPECT_EQ(attendanceColumns().at(4).heading, "01");
    EXPECT_EQ(attendanceColumns().at(39).heading, "PD%");
}

} // namespace
