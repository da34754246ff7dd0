// The rows of the student registers and of the report window's student lists, built
// from small lists of students: headings, counts, blank rows, totals and the columns
// a grouped register leaves out.

#include "registers/QuickLists.h"
#include "registers/StudentRegisters.h"
#include "support/ClerkFixture.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::registers;
using output::ListRow;
using output::RowColour;

namespace {

// Column 0 of every row, a coloured first cell marked: [Y] yellow, [B] bold, [W] white
// on blue, [R] red.
QStringList firstColumn(const std::vector<ListRow> &rows)
{
    QStringList out;
    for (const ListRow &r : rows) {
        // value() gives an empty text for a row without cells, so blank rows compare as "" whether
        // they have empty cells or none.
        QString t = r.cells.value(0);
        // The mark is added to the text, so one comparison covers both the wording and the colour
        // of a heading or count. A colour outside these four leaves the text bare.
        switch (r.colour) {
        case RowColour::YellowFirstCell: t += QStringLiteral("[Y]"); break;
        case RowColour::BoldFirstCell: t += QStringLiteral("[B]"); break;
        case RowColour::WhiteOnBlueFirstCell: t += QStringLiteral("[W]"); break;
        case RowColour::RedFirstCell: t += QStringLiteral("[R]"); break;
        default: break;
        }
        out << t;
    }
    return out;
}

// A student of group `group` (its code the name's first letter), class and section
// given as "V/A" (codes: the class's length-sorted place, the section letter).
RegisterStudent st(const QString &name, const QString &cls, const QString &group = QString())
{
    RegisterStudent s;
    s.groupName = group;
    // The code is the last character of the group's name: '1' for S1 and '2' for S2, so the two
    // sessions differ although they begin alike. PATNA and RANCHI end in A and I. Groups used
    // together in a case must differ in that character.
    s.groupCode = group.isEmpty() ? 0 : group.at(group.size() - 1).unicode();
    // "V/" gives class V and an empty section, the form used for a student without one. The class
    // part must not be empty, since its first character is read below.
    const QString c = cls.section(QLatin1Char('/'), 0, 0), sec = cls.section(QLatin1Char('/'), 1, 1);
    s.className = c;
    // The length weighs more than the letter, so V becomes 186 and VI becomes 286, and a longer
    // class name has the higher code.
    s.classCode = c.size() * 100 + c.at(0).unicode();
    s.sectionName = sec;
    // 0 stands for no section; any named section has the code of its first letter, such as 65 for
    // A.
    s.sectionCode = sec.isEmpty() ? 0 : sec.at(0).unicode();
    // Each cell after the name carries its own position, "c1" to "c28". When a register drops a
    // column, the text of a cell still tells which column it came from.
    s.cells = QStringList(29, QString());
    s.cells[0] = name;
    for (int i = 1; i < 29; ++i)
        s.cells[i] = QStringLiteral("c%1").arg(i);
    return s;
}

// The expected rows are written as firstColumn() gives them, marks included; the other cells are
// not compared in this table.
struct RegisterCase {
    const char *what;
    StudentGrouping grouping;
    std::vector<RegisterStudent> students;
    QStringList rows;
};

// The students are passed in the order in which the register is to show them, group by group, and
// the rows are expected to follow it.
TEST(StudentRegisterRows, CaseTable)
{
    // Class registers count even a class of one, while the grouped ones leave out a class count of
    // one. In the case of two sessions, S1 has A1 and A2 in V and B1 in VI: V is counted with 2,
    // VI not at all, the session with 3. S2 adds 2, so the closing total is 5. The total appears
    // only where there is more than one session or city.
    const RegisterCase cases[] = {
        {"no student: the empty row and the closing row", StudentGrouping::Class, {}, {"", ""}},
        {"one class and section, two students", StudentGrouping::Class,
         {st("ASHA", "V/A"), st("RAVI", "V/A")},
         {"", "CLASS : V A[Y]", "ASHA", "RAVI", "NO. OF STUDENTS : 2[B]", "", "", "TOTAL NO OF STUDENTS : 2[B]", "", ""}},
        {"two sections, each its heading and count", StudentGrouping::Class,
         {st("ASHA", "V/A"), st("RAVI", "V/A"), st("MINA", "V/B")},
         {"", "CLASS : V A[Y]", "ASHA", "RAVI", "NO. OF STUDENTS : 2[B]", "", "CLASS : V B[Y]", "MINA",
          "NO. OF STUDENTS : 1[B]", "", "", "TOTAL NO OF STUDENTS : 3[B]", "", ""}},
        {"a row without section heads its own class, never the section before it", StudentGrouping::Class,
         {st("ASHA", "V/"), st("RAVI", "V/A"), st("MINA", "VI/")},
         {"", "CLASS : V [Y]", "ASHA", "NO. OF STUDENTS : 1[B]", "", "CLASS : V A[Y]", "RAVI", "NO. OF STUDENTS : 1[B]",
          "", "CLASS : VI [Y]", "MINA", "NO. OF STUDENTS : 1[B]", "", "", "TOTAL NO OF STUDENTS : 3[B]", "", ""}},
        {"one session, one class, two students", StudentGrouping::Session,
         {st("ASHA", "V/A", "S1"), st("RAVI", "V/A", "S1")},
         {"", "SESSION : S1[Y]", "CLASS : V A[B]", "ASHA", "RAVI", "NO. OF CLASS STUDENTS : 2[B]", ""}},
        {"one session, one student: no count at all", StudentGrouping::Session, {st("ASHA", "V/A", "S1")},
         {"", "SESSION : S1[Y]", "CLASS : V A[B]", "ASHA", ""}},
        {"a class of one student: no count, a blank before the next class", StudentGrouping::Session,
         {st("ASHA", "V/A", "S1"), st("RAVI", "VI/A", "S1"), st("MINA", "VI/A", "S1")},
         {"", "SESSION : S1[Y]", "CLASS : V A[B]", "ASHA", "", "CLASS : VI A[B]", "RAVI", "MINA",
          "NO. OF CLASS STUDENTS : 2[B]", "NO. OF SESSION STUDENTS : 3[B]", ""}},
        {"two sessions: counts, one blank, the total; the next session's class keeps its heading",
         StudentGrouping::Session,
         {st("A1", "V/A", "S1"), st("A2", "V/A", "S1"), st("B1", "VI/A", "S1"), st("C1", "VI/A", "S2"),
          st("C2", "VI/A", "S2")},
         {"", "SESSION : S1[Y]", "CLASS : V A[B]", "A1", "A2", "NO. OF CLASS STUDENTS : 2[B]", "", "CLASS : VI A[B]",
          "B1", "NO. OF SESSION STUDENTS : 3[B]", "", "SESSION : S2[Y]", "CLASS : VI A[B]", "C1", "C2",
          "NO. OF CLASS STUDENTS : 2[B]", "NO. OF SESSION STUDENTS : 2[B]", "", "TOTAL NO OF STUDENTS : 5[B]", ""}},
        {"a first session of one class heading has no session count; the later one has", StudentGrouping::Session,
         {st("A1", "V/A", "S1"), st("A2", "V/A", "S1"), st("B1", "VI/A", "S2")},
         {"", "SESSION : S1[Y]", "CLASS : V A[B]", "A1", "A2", "NO. OF CLASS STUDENTS : 2[B]", "", "SESSION : S2[Y]",
          "CLASS : VI A[B]", "B1", "NO. OF SESSION STUDENTS : 1[B]", "", "TOTAL NO OF STUDENTS : 3[B]", ""}},
        {"in-out nature: the name alone, the class without its label", StudentGrouping::Nature,
         {st("ASHA", "V/", "DAY"), st("RAVI", "V/", "DAY")},
         {"", "DAY[Y]", "V [B]", "ASHA", "RAVI", "NO. OF CLASS STUDENTS : 2[B]", ""}},
        {"city: two cities, the second's count by the same label", StudentGrouping::City,
         {st("ASHA", "V/A", "PATNA"), st("RAVI", "VI/A", "RANCHI"), st("MINA", "VI/A", "RANCHI")},
         {"", "CITY : PATNA[Y]", "CLASS : V A[B]", "ASHA", "", "CITY : RANCHI[Y]", "CLASS : VI A[B]", "RAVI", "MINA",
          "NO. OF CLASS STUDENTS : 2[B]", "NO. OF STUDENTS : 2[B]", "", "TOTAL NO OF STUDENTS : 3[B]", ""}},
        {"medium: the name alone", StudentGrouping::Medium, {st("ASHA", "V/A", "HINDI")},
         {"", "HINDI[Y]", "CLASS : V A[B]", "ASHA", ""}},
    };
    for (const RegisterCase &c : cases) {
        // Names the case in a failure message, as the compared lists alone would not tell which
        // one it was.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(firstColumn(buildStudentRegister(c.grouping, c.students).rows), c.rows);
    }
}

// A register grouped by session, city or medium already names the group in a heading row. Its
// column goes, and the columns behind it move one place to the left, in the headings and in the
// student's cells alike.
TEST(StudentRegisterRows, GroupedRegistersLeaveTheirGroupsColumnOut)
{
    struct Case {
        StudentGrouping grouping;
        int columns;
        const char *absent;
        int at;          // a column of the finished register
        const char *heading;
        const char *cell; // the student's cell in it
    };
    // Without SESSION, column 24 is LANGUAGE MEDIUM and holds "c25", the cell that was one place
    // further on. Without CITY, STATE moves from 15 to 14 and SESSION from 24 to 23. Class and
    // nature registers keep all 29 columns, so there column 24 still holds "c24".
    const Case cases[] = {
        {StudentGrouping::Class, 29, "", 24, "SESSION", "c24"},
        {StudentGrouping::Session, 28, "SESSION", 24, "LANGUAGE MEDIUM", "c25"},
        {StudentGrouping::City, 28, "CITY", 23, "SESSION", "c24"},
        {StudentGrouping::City, 28, "CITY", 14, "STATE", "c15"},
        {StudentGrouping::Nature, 29, "", 24, "SESSION", "c24"},
        {StudentGrouping::Medium, 28, "LANGUAGE MEDIUM", 25, "PREVIOUS CLASS", "c26"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.heading);
        const RegisterList list = buildStudentRegister(c.grouping, {st("ASHA", "V/A", "G")});
        // Stops the case here when the number of columns is wrong, because the lookups by position
        // below need the column to exist.
        ASSERT_EQ(list.columns.size(), c.columns);
        QStringList headings;
        for (const auto &col : list.columns)
            headings << col.heading;
        // An empty text marks a register that drops nothing, so there is no heading to look for.
        if (*c.absent) {
            EXPECT_FALSE(headings.contains(QString::fromLatin1(c.absent)));
        }
        EXPECT_EQ(headings.at(c.at), c.heading);
        // The student's row is found by name, since the blank and heading rows ahead of it depend
        // on the grouping.
        const auto student = std::find_if(list.rows.begin(), list.rows.end(),
                                          [](const ListRow &r) { return r.cells.value(0) == QLatin1String("ASHA"); });
        ASSERT_NE(student, list.rows.end());
        // A heading dropped without its cell would leave the row one cell too long and shift
        // everything behind it.
        EXPECT_EQ(student->cells.size(), c.columns);
        EXPECT_EQ(student->cells.at(c.at), c.cell);
    }
}

// The ward letter must match exactly: a small "g", an unknown letter, an empty text and a longer
// one such as "GS" all give no word.
TEST(StudentRegisterRows, WardWordsAndTitles)
{
    const std::pair<const char *, const char *> words[] = {
        {"G", "GENERAL"}, {"S", "STAFF"}, {"P", "PROJECT"}, {"F", "FULL-FREE"}, {"H", "HALF-FREE"},
        {"M", "MANUAL-DIS"}, {"g", ""}, {"X", ""}, {"", ""}, {"GS", ""}};
    for (const auto &[letter, word] : words)
        EXPECT_EQ(wardWord(QString::fromLatin1(letter)), word) << letter;
    EXPECT_EQ(statusFromRows(true, false), RegisterStatus::Current);
    EXPECT_EQ(statusFromRows(false, true), RegisterStatus::Previous);
    // Both kinds of rows, or neither, make the status All, so an empty result is titled like a
    // full one.
    EXPECT_EQ(statusFromRows(true, true), RegisterStatus::All);
    EXPECT_EQ(statusFromRows(false, false), RegisterStatus::All);
    EXPECT_EQ(registerTitle(StudentGrouping::Class, RegisterStatus::All), "CLASS WISE ALL STUDENT LIST (CURRENT+PREVIOUS)");
    EXPECT_EQ(registerTitle(StudentGrouping::Nature, RegisterStatus::Previous),
              "IN/OUT NATURE WISE WISE PREVIOUS STUDENT LIST");
    EXPECT_EQ(registerTitle(StudentGrouping::Medium, RegisterStatus::Current), "LANGUAGE-MEDIUM WISE CURRENT STUDENT LIST");
}

// A quick-list student of class (or bus) `group` and section `section` (empty: none).
QuickStudent qs(const QString &name, const QString &group, const QString &section = QString())
{
    QuickStudent s;
    s.groupName = group;
    // The same rule as for classes: "10" becomes 249 and "9" becomes 157. The group must not be
    // empty, because its first character is read.
    s.groupCode = group.size() * 100 + group.at(0).unicode();
    s.sectionName = section;
    s.sectionCode = section.isEmpty() ? 0 : section.at(0).unicode();
    s.studentName = name;
    // Every student has the same bus and stop; ColumnsAndCells uses them to see which of the two a
    // list shows.
    s.busNo = QStringLiteral("JH01");
    s.stopName = QStringLiteral("GATE");
    // The class repeats the group even when the group is a bus, which does no harm in the bus
    // cases, as they compare only the first column.
    s.className = group;
    return s;
}

// Covers the rows between the students: headings for the group and the section, totals, and the
// blank rows that part the groups. The two empty rows at the end come even when there are no
// students.
TEST(QuickListRows, CaseTable)
{
    struct Case {
        const char *what;
        QuickList list;
        std::vector<QuickStudent> students;
        QStringList rows;
    };
    // Sections of 2 and 3 students give "TOTAL - 2", "TOTAL - 3" and then "TOTAL - 5" for the
    // class. Students without a section get a total of their own only when a section follows them
    // in the same class; otherwise the class total serves alone. The bus lists have no totals, and
    // bus 10 stays ahead of bus 9 because the given order is kept.
    const Case cases[] = {
        {"two sections: each totalled, the last before the class total", QuickList::Students,
         {qs("A1", "V", "A"), qs("A2", "V", "A"), qs("B1", "V", "B"), qs("B2", "V", "B"), qs("B3", "V", "B")},
         {"", "Class : V[W]", "Section : A[R]", "A1", "A2", "TOTAL - 2", "Section : B[R]", "B1", "B2", "B3", "TOTAL - 3",
          "TOTAL - 5", "", ""}},
        {"a class without sections: no section heading or total; no count carries on", QuickList::Students,
         {qs("A1", "VI"), qs("A2", "VI"), qs("B1", "VII", "A")},
         {"", "Class : VI[W]", "A1", "A2", "TOTAL - 2", "", "Class : VII[W]", "Section : A[R]", "B1", "TOTAL - 1",
          "TOTAL - 1", "", ""}},
        {"students without a section ahead of a section are totalled apart", QuickList::Students,
         {qs("A1", "V"), qs("B1", "V", "A")},
         {"", "Class : V[W]", "A1", "TOTAL - 1", "Section : A[R]", "B1", "TOTAL - 1", "TOTAL - 2", "", ""}},
        {"nothing chosen has students: the headings and two empty rows", QuickList::Students, {}, {"", ""}},
        {"bus students by class: headings, no totals", QuickList::BusStudentsByClass,
         {qs("A1", "V", "A"), qs("B1", "V", "B"), qs("C1", "VI")},
         {"", "Class : V[W]", "Section : A[R]", "A1", "Section : B[R]", "B1", "", "Class : VI[W]", "C1", "", ""}},
        {"bus students by bus: the bus rows, no sections", QuickList::BusStudentsByBus,
         {qs("A1", "10", "A"), qs("B1", "10", "B"), qs("C1", "9")},
         {"", "Bus : 10[W]", "A1", "B1", "", "Bus : 9[W]", "C1", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(firstColumn(buildQuickList(c.list, c.students).rows), c.rows);
    }
}

// One student goes through all three lists, so the differences between the expected rows come from
// the list alone.
TEST(QuickListRows, ColumnsAndCells)
{
    // The birth date is left unset and gives an empty cell. Of the address only address2 is set,
    // and the cell reads ", MAIN ROAD": the comma stays although nothing stands before it.
    QuickStudent s = qs("ASHA", "V", "A");
    s.regdNo = QStringLiteral("R-1");
    s.sex = QStringLiteral("F");
    s.rollNo = QStringLiteral("7");
    s.fatherName = QStringLiteral("HARI");
    s.address2 = QStringLiteral("MAIN ROAD");
    s.cityName = QStringLiteral("PATNA");
    s.phone = QStringLiteral("555");
    struct Case {
        QuickList list;
        QStringList headings;
        QStringList cells;
    };
    // The list by class adds the bus after the roll number, making ten columns of nine. The list
    // by bus has twelve: class and section follow the name, as the heading rows no longer tell
    // them, and the stop takes the place of the bus.
    const Case cases[] = {
        {QuickList::Students,
         {"Student Name", "Regd. No.", "Birth Date", "Sex", "Roll No.", "Father Name", "Address", "City", "Phone"},
         {"ASHA", "R-1", "", "F", "7", "HARI", ", MAIN ROAD", "PATNA", "555"}},
        {QuickList::BusStudentsByClass,
         {"Student Name", "Regd. No.", "Birth Date", "Sex", "Roll No.", "Bus No./Name", "Father Name", "Address", "City",
          "Phone"},
         {"ASHA", "R-1", "", "F", "7", "JH01", "HARI", ", MAIN ROAD", "PATNA", "555"}},
        {QuickList::BusStudentsByBus,
         {"Student Name", "Class", "Section", "Regd. No.", "Birth Date", "Sex", "Roll No.", "Bus Stop", "Father Name",
          "Address", "City", "Phone"},
         {"ASHA", "V", "A", "R-1", "", "F", "7", "GATE", "HARI", ", MAIN ROAD", "PATNA", "555"}},
    };
    for (const Case &c : cases) {
        const output::ReportList list = buildQuickList(c.list, {s});
        QStringList headings;
        for (const auto &col : list.columns)
            headings << col.heading;
        EXPECT_EQ(headings, c.headings);
        // Looks past the blank and heading rows for the student. The check that follows guards the
        // access to the row found.
        const auto row = std::find_if(list.rows.begin(), list.rows.end(),
                                      [](const ListRow &r) { return r.cells.value(0) == QLatin1String("ASHA"); });
        ASSERT_NE(row, list.rows.end());
        // Compares the whole row, so a cell in the wrong place fails as well as a missing one.
        EXPECT_EQ(row->cells, c.cells);
    }
}

} // namespace
