// The employee registers built from plain rows: the cells, the row kinds and the
// formats of the appointment, drop-out, salary I and II and daily attendance registers.

#include "staff/EmployeeRegisters.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;

namespace {

// Every grid row from 1 as its cells joined by "|", trailing empty cells cut.
QStringList shown(const RegisterSheet &s, int lastCol = -1)
{
    QStringList out;
    for (int r = 1; r < s.gridRows(); ++r) {
        QStringList cells;
        // A negative lastCol, the default, means the whole width of the sheet. Tests that look at
        // names and row kinds pass a small one to keep the expected rows short.
        const int last = lastCol < 0 ? int(s.columns.size()) - 1 : lastCol;
        for (int c = 0; c <= last; ++c)
            cells << s.text(r, c);
        // A row without any text thus becomes an empty string, which is how the separator rows
        // appear in the expected lists. Empty cells before the last filled one keep their bars.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// format() gives a null pointer for a cell that has no format, which counts here as not bold.
bool bold(const RegisterSheet &s, int r, int c)
{
    const RegisterCellFormat *f = s.format(r, c);
    return f && f->bold;
}
// Empty both for a cell without a format and for one whose format sets no background, so
// EXPECT_FALSE on the result means that the cell keeps the grid's own colour.
std::optional<QColor> back(const RegisterSheet &s, int r, int c)
{
    const RegisterCellFormat *f = s.format(r, c);
    return f ? f->back : std::nullopt;
}
std::optional<QColor> fore(const RegisterSheet &s, int r, int c)
{
    const RegisterCellFormat *f = s.format(r, c);
    return f ? f->fore : std::nullopt;
}

// ---- appointment and drop-out ---------------------------------------------------------------

TEST(EmployeeRegisters, AppointmentAndDropOutRows)
{
    const Date day(2024, 6, 10);
    AppointmentRegisterRow a;
    a.empno = 7;
    a.joining = day;
    a.birth = Date(1990, 1, 2);
    // The 25 texts fill the columns around the three typed fields. The first two go to columns 2
    // and 3, the birth date takes column 4, and a text from index 2 on lands three columns further
    // right: PATNA at index 8 is column 11, SB 1 at 18 is column 21, YES at 24 is column 27.
    a.texts = QStringList{"AMIT", "RAM", "M", "SINGLE", "", "HINDU", "ROAD 1", "", "PATNA", "BIHAR", "800001",
                          "", "P ROAD", "", "", "", "", "", "SB 1", "PAN1", "EPF1", "ESI1", "E-7", "NEW", "YES"};
    AppointmentRegisterRow b = a;
    b.empno = 9;
    b.texts[0] = QStringLiteral("BINA");
    struct Case {
        const char *name;
        std::vector<AppointmentRegisterRow> records;
        int gridRows;
    };
    // One record gives the heading, its own row and the empty last row, 3 in all. No record gives
    // 3 as well, because a row 1 exists for the cursor even then.
    const Case cases[] = {{"none", {}, 3}, {"one", {a}, 3}, {"two", {a, b}, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RegisterSheet s = buildAppointmentRegister(c.records, day, day);
        EXPECT_EQ(s.gridRows(), c.gridRows) << "N records give N + 2 rows, none gives 3";
        EXPECT_EQ(s.title, "Appointment Register From 10/06/24 To 10/06/24");
        ASSERT_EQ(s.columns.size(), 28u);
        // Two columns share the heading ADD2, so a column has to be addressed by its index and not
        // by its heading.
        EXPECT_EQ(s.columns[10].heading, "ADD2");
        EXPECT_EQ(s.columns[16].heading, "ADD2");
        EXPECT_EQ(s.columns[27].heading, "DECLARATION");
        EXPECT_EQ(s.columns[26].widthTw, 4000);
        EXPECT_EQ(s.currentRow, 1);
        EXPECT_EQ(s.currentCol, 0);
        EXPECT_EQ(shown(s).last(), "") << "one empty row at the end";
    }
    const RegisterSheet s = buildAppointmentRegister({a, b}, day, day);
    // The empty text between SINGLE and HINDU keeps its place as a double bar; dates are day,
    // month and two-digit year.
    EXPECT_EQ(shown(s, 9), (QStringList{"7|10/06/24|AMIT|RAM|02/01/90|M|SINGLE||HINDU|ROAD 1",
                                        "9|10/06/24|BINA|RAM|02/01/90|M|SINGLE||HINDU|ROAD 1", ""}));
    EXPECT_EQ(s.text(1, 11), "PATNA");
    EXPECT_EQ(s.text(1, 21), "SB 1");
    EXPECT_EQ(s.text(1, 27), "YES");

    DropOutRegisterRow d{4, day, "CHAND", "HARI", Date(1980, 12, 31), "M", "MARRIED", "RESIGNED", "MOVED", "PRINCIPAL"};
    DropOutRegisterRow gone{5, day, "", "", Date(), "", "", "RETIRED", "AGE", "BOARD"}; // the employee is gone
    const RegisterSheet o = buildDropOutRegister({d, gone}, Date(2024, 4, 1), day);
    EXPECT_EQ(o.title, "Drop-Out Register From 01/04/24 To 10/06/24");
    // This register writes the birth date in the system's short format, whereas the appointment
    // register has a fixed one. The expected text is therefore built from the same locale; a
    // literal would fail on a machine set up differently.
    const QString birth = QLocale::system().toString(QDate(1980, 12, 31), QLocale::ShortFormat);
    // A null birth date must give an empty cell, so the second record shows five empty cells
    // between its date and RETIRED.
    EXPECT_EQ(shown(o), (QStringList{"4|10/06/24|CHAND|HARI|" + birth + "|M|MARRIED|RESIGNED|MOVED|PRINCIPAL",
                                     "5|10/06/24||||||RETIRED|AGE|BOARD", ""}));
    EXPECT_EQ(o.columns[7].heading, "DROP-OUT TYPE");
}

// ---- salary registers -------------------------------------------------------------------------

struct L {
    qint64 month;
    qint64 emp;
    const char *head;
    // In paise: 20000 is 200.00.
    qint64 paise;
    // E is an earning and D a deduction; one case passes X to show that such a line is added to
    // neither.
    const char *type;
    // Zero takes the code from the head's name; another value overrides it, as 77 does for the
    // line without a head name.
    qint64 pcode = 0;
};

// Months 1 JUNE 2024, 2 JULY 2024, 3 AUG 2024 (1 Jan 2024), 4 JAN 2024 (1 Aug 2024: named
// against its date); employees 1 AMIT (TEACHER), 2 BINA (CLERK), 3 CHAND (PEON), 7 and 8
// both RAM (DRIVER, GUARD).
std::vector<SalaryRegisterLine> lines(std::initializer_list<L> ls)
{
    std::vector<SalaryRegisterLine> out;
    // Each line gets a sheet number of its own, so lines of one employee and month come together
    // in a register only if it groups them by month and employee and not by sheet.
    qint64 sheet = 0;
    for (const L &l : ls) {
        SalaryRegisterLine s;
        s.sheetNo = ++sheet;
        s.monthNo = l.month;
        // The first entry of both lists is padding that lets months 1 to 4 serve as indexes
        // directly. A test must not pass a month outside that range.
        s.month = QStringList{"", "JUNE 2024", "JULY 2024", "AUG 2024", "JAN 2024"}.at(int(l.month));
        s.monthFrom = std::vector<Date>{Date(), Date(2024, 6, 1), Date(2024, 7, 1), Date(2024, 1, 1),
                                        Date(2024, 8, 1)}[size_t(l.month)];
        s.empno = l.emp;
        const std::map<qint64, std::pair<QString, QString>> emps = {{1, {"AMIT", "TEACHER"}}, {2, {"BINA", "CLERK"}},
                                                                    {3, {"CHAND", "PEON"}}, {7, {"RAM", "DRIVER"}},
                                                                    {8, {"RAM", "GUARD"}}};
        // at() throws for an employee who is not in the map, so a mistyped number stops the test
        // instead of giving a row with no name.
        s.empname = emps.at(l.emp).first;
        s.designation = emps.at(l.emp).second;
        s.department = QStringLiteral("ACADEMIC");
        s.headName = QString::fromLatin1(l.head);
        // An empty head name stands for a pay code whose head was not found.
        s.headFound = !s.headName.isEmpty();
        const std::map<QString, std::pair<qint64, QString>> heads = {
            {"BASIC PAY", {501, "BASIC"}}, {"H.R.A.", {502, "HRA"}}, {"D.A.", {505, ""}}, {"P.F.", {503, "PF"}},
            {"STAFF LOAN", {504, "LOAN"}}};
        // The line's own code comes first, then the one known for the head's name, and 999 for a
        // name not in the map.
        s.pcode = l.pcode ? l.pcode : heads.count(s.headName) ? heads.at(s.headName).first : 999;
        s.headShort = heads.count(s.headName) ? heads.at(s.headName).second : QString();
        s.wdays = QStringLiteral("26");
        s.crdays = QStringLiteral("24.5");
        s.amount = Money::fromPaise(l.paise);
        s.type = QString::fromLatin1(l.type);
        out.push_back(s);
    }
    return out;
}

TEST(EmployeeRegisters, SalaryRegisterIBlocks)
{
    struct Case {
        const char *name;
        std::vector<SalaryRegisterLine> in;
        QStringList rows;
    };
    // In the first case 3000.00, 500.00 and 250.55 make 3750.55, and less 200.00 the net is
    // 3550.55. Earnings and deductions fill their own sides from the top, though the P.F. line
    // comes first. The name stands on a block's first row and the designation on its second, so a
    // single head still takes two rows. With deductions alone the net goes below zero: 0.00 less
    // 700.00 is -700.00.
    const Case cases[] = {
        {"three earnings and one deduction",
         lines({{1, 1, "P.F.", 20000, "D"}, {1, 1, "BASIC PAY", 300000, "E"}, {1, 1, "H.R.A.", 50000, "E"},
                {1, 1, "D.A.", 25055, "E"}}),
         {"", "JUNE 2024", "AMIT|BASIC PAY|3000.00|P.F.|200.00", "TEACHER|H.R.A.|500.00", "|D.A.|250.55",
          "|TOTAL EARNINGS|3750.55|TOTAL DEDUCTIONS|200.00", "|NET SALRY|3550.55", "", ""}},
        {"one earning only",
         lines({{1, 2, "BASIC PAY", 100000, "E"}}),
         {"", "JUNE 2024", "BINA|BASIC PAY|1000.00", "CLERK", "|TOTAL EARNINGS|1000.00|TOTAL DEDUCTIONS|0.00",
          "|NET SALRY|1000.00", "", ""}},
        {"deductions only",
         lines({{1, 3, "P.F.", 20000, "D"}, {1, 3, "STAFF LOAN", 50000, "D"}}),
         {"", "JUNE 2024", "CHAND|||P.F.|200.00", "PEON|||STAFF LOAN|500.00",
          "|TOTAL EARNINGS|0.00|TOTAL DEDUCTIONS|700.00", "|NET SALRY|-700.00", "", ""}},
        {"a type neither E nor D",
         lines({{1, 1, "BASIC PAY", 100000, "E"}, {1, 1, "H.R.A.", 70000, "X"}}),
         {"", "JUNE 2024", "AMIT|BASIC PAY|1000.00", "TEACHER", "|TOTAL EARNINGS|1000.00|TOTAL DEDUCTIONS|0.00",
          "|NET SALRY|1000.00", "", ""}},
        {"two employees of one name: two blocks",
         lines({{1, 8, "BASIC PAY", 200000, "E"}, {1, 7, "BASIC PAY", 100000, "E"}}),
         {"", "JUNE 2024", "RAM|BASIC PAY|1000.00", "DRIVER", "|TOTAL EARNINGS|1000.00|TOTAL DEDUCTIONS|0.00",
          "|NET SALRY|1000.00", "", "RAM|BASIC PAY|2000.00", "GUARD", "|TOTAL EARNINGS|2000.00|TOTAL DEDUCTIONS|0.00",
          "|NET SALRY|2000.00", "", ""}},
        {"blank rows between blocks and months; months by date",
         lines({{2, 1, "BASIC PAY", 100000, "E"}, {1, 2, "BASIC PAY", 100000, "E"}, {1, 1, "BASIC PAY", 100000, "E"},
                {4, 1, "BASIC PAY", 100000, "E"}, {3, 1, "BASIC PAY", 100000, "E"}}),
         {"", "AUG 2024", "AMIT|BASIC PAY|1000.00", "TEACHER", "|TOTAL EARNINGS|1000.00|TOTAL DEDUCTIONS|0.00",
          "|NET SALRY|1000.00", "", "JUNE 2024", "AMIT|BASIC PAY|1000.00", "TEACHER",
          "|TOTAL EARNINGS|1000.00|TOTAL DEDUCTIONS|0.00", "|NET SALRY|1000.00", "", "BINA|BASIC PAY|1000.00", "CLERK",
          "|TOTAL EARNINGS|1000.00|TOTAL DEDUCTIONS|0.00", "|NET SALRY|1000.00", "", "JULY 2024",
          "AMIT|BASIC PAY|1000.00", "TEACHER", "|TOTAL EARNINGS|1000.00|TOTAL DEDUCTIONS|0.00", "|NET SALRY|1000.00", "",
          "JAN 2024", "AMIT|BASIC PAY|1000.00", "TEACHER", "|TOTAL EARNINGS|1000.00|TOTAL DEDUCTIONS|0.00",
          "|NET SALRY|1000.00", "", ""}},
        {"nothing chosen", {}, {"", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RegisterSheet s = buildSalaryRegisterI(c.in);
        // Comparing all rows at once also fixes the separators: one blank row at the top, one
        // after each block, and one more at the end of the sheet.
        EXPECT_EQ(shown(s), c.rows);
        EXPECT_EQ(s.title, "EMPLOYEE SALARY SHEET");
        EXPECT_EQ(s.currentRow, 1);
        EXPECT_EQ(s.currentCol, 1);
    }
    // Formats: the month cell yellow, name and designation bold, totals and net bold.
    const RegisterSheet s = buildSalaryRegisterI(cases[0].in);
    // In this case the month is on row 2, name and designation on 3 and 4, the third earning on 5,
    // the totals on 6 and the net on 7. Changing the number of heads in the case moves the last
    // two.
    EXPECT_EQ(back(s, 2, 0), QColor(255, 255, 0));
    // The yellow covers the month's own cell and does not run on along the row.
    EXPECT_FALSE(back(s, 2, 1));
    EXPECT_TRUE(bold(s, 3, 0));
    EXPECT_TRUE(bold(s, 4, 0));
    EXPECT_FALSE(bold(s, 3, 1));
    for (int c = 1; c <= 4; ++c)
        EXPECT_TRUE(bold(s, 6, c)) << c;
    EXPECT_TRUE(bold(s, 7, 1));
    EXPECT_TRUE(bold(s, 7, 2));
    // An amount column has one alignment for its cells and another for its heading, so the two are
    // checked apart.
    EXPECT_EQ(s.columns[2].align, 7);
    EXPECT_EQ(s.columns[2].headingAlign, 1);
}

TEST(EmployeeRegisters, SalaryRegisterIIRows)
{
    // Columns 0-4, the heads, EARNINGS, DEDUCTIONS, NET SALARY.
    auto headings = [](const RegisterSheet &s) {
        // The columns between PD and EARNINGS come from the heads found in the lines, so the
        // headings differ from one input to the next.
        QStringList h;
        for (const RegisterColumn &c : s.columns)
            h << c.heading;
        return h;
    };
    {
        SCOPED_TRACE("two months of three employees");
        // The lines come with July before June and the employees from 3 down to 1, so the expected
        // order shows that the register sorts by itself. The head columns do not follow the input
        // either: the P.F. line comes before the H.R.A. line, yet HRA stands before PF.
        const RegisterSheet s = buildSalaryRegisterII(
            lines({{2, 3, "BASIC PAY", 100000, "E"}, {2, 2, "BASIC PAY", 200000, "E"}, {2, 1, "BASIC PAY", 300000, "E"},
                   {1, 3, "BASIC PAY", 100000, "E"}, {1, 2, "BASIC PAY", 200000, "E"}, {1, 1, "BASIC PAY", 300000, "E"},
                   {1, 1, "P.F.", 20000, "D"}, {1, 2, "H.R.A.", 50000, "E"}}));
        EXPECT_EQ(headings(s), (QStringList{"MONTH/EMPLOYEE NAME", "DESIGNATION", "DEPARTMENT", "WD", "PD", "BASIC",
                                            "HRA", "PF", "EARNINGS", "DEDUCTIONS", "NET SALARY"}));
        // A head that an employee has no line for shows 0.00, not a blank. AMIT's June is 3000.00
        // less 200.00, so 2800.00. The month's TOTAL is 6500.00 less 200.00, so 6300.00, and with
        // July's 6000.00 the GRAND TOTAL is 12300.00. WD and PD are not totalled.
        EXPECT_EQ(shown(s), (QStringList{
                                "", "JUNE 2024", "AMIT|TEACHER|ACADEMIC|26|24.5|3000.00|0.00|200.00|3000.00|200.00|2800.00",
                                "BINA|CLERK|ACADEMIC|26|24.5|2000.00|500.00|0.00|2500.00|0.00|2500.00",
                                "CHAND|PEON|ACADEMIC|26|24.5|1000.00|0.00|0.00|1000.00|0.00|1000.00",
                                "TOTAL|||||6000.00|500.00|200.00|6500.00|200.00|6300.00", "", "JULY 2024",
                                "AMIT|TEACHER|ACADEMIC|26|24.5|3000.00|0.00|0.00|3000.00|0.00|3000.00",
                                "BINA|CLERK|ACADEMIC|26|24.5|2000.00|0.00|0.00|2000.00|0.00|2000.00",
                                "CHAND|PEON|ACADEMIC|26|24.5|1000.00|0.00|0.00|1000.00|0.00|1000.00",
                                "TOTAL|||||6000.00|0.00|0.00|6000.00|0.00|6000.00", "",
                                "GRAND TOTAL|||||12000.00|500.00|200.00|12500.00|200.00|12300.00", ""}));
        EXPECT_EQ(back(s, 2, 0), QColor(255, 255, 0));
        // Row 6 is June's TOTAL. Its label and its amounts are bold, while the blank cell beside
        // the label is left alone.
        EXPECT_TRUE(bold(s, 6, 0));
        EXPECT_TRUE(bold(s, 6, 5));
        EXPECT_TRUE(bold(s, 6, 10));
        EXPECT_FALSE(bold(s, 6, 1));
        EXPECT_FALSE(bold(s, 3, 0));
        EXPECT_EQ(s.currentRow, 1);
        EXPECT_EQ(s.currentCol, 1);
    }
    {
        SCOPED_TRACE("one employee in a month: no TOTAL, the separator kept; one month: no GRAND TOTAL");
        const RegisterSheet two = buildSalaryRegisterII(
            lines({{1, 1, "BASIC PAY", 100000, "E"}, {2, 1, "BASIC PAY", 100000, "E"}}));
        // A TOTAL over one employee would only repeat his row, and it is left out; the GRAND TOTAL
        // appears because there are two months.
        EXPECT_EQ(shown(two, 0), (QStringList{"", "JUNE 2024", "AMIT", "", "JULY 2024", "AMIT", "", "GRAND TOTAL", ""}));
        const RegisterSheet one = buildSalaryRegisterII(
            lines({{1, 1, "BASIC PAY", 100000, "E"}, {1, 2, "BASIC PAY", 100000, "E"}}));
        // The other way round: two employees bring a TOTAL, while a GRAND TOTAL over this single
        // month would only repeat it.
        EXPECT_EQ(shown(one, 0), (QStringList{"", "JUNE 2024", "AMIT", "BINA", "TOTAL", ""}));
    }
    {
        SCOPED_TRACE("one head as E and D; two sheets of one month summed; a head missing from Party");
        // The loan appears once as an earning and once as a deduction, and the last line has a
        // code but no head name. All five lines belong to one employee in one month, although each
        // has its own sheet number.
        auto in = lines({{1, 1, "STAFF LOAN", 30000, "E"}, {1, 1, "STAFF LOAN", 10000, "D"},
                         {1, 1, "BASIC PAY", 100055, "E"}, {1, 1, "BASIC PAY", 100000, "E"}, {1, 1, "", 700, "D", 77}});
        const RegisterSheet s = buildSalaryRegisterII(in);
        // Head and type together make a column, so LOAN stands twice, the earning first. The head
        // without a name is headed by its code 77, and it leads although it is a deduction: the
        // columns are not grouped by type.
        EXPECT_EQ(headings(s), (QStringList{"MONTH/EMPLOYEE NAME", "DESIGNATION", "DEPARTMENT", "WD", "PD", "77", "BASIC",
                                            "LOAN", "LOAN", "EARNINGS", "DEDUCTIONS", "NET SALARY"}));
        // 1000.55 and 1000.00 add up to 2000.55 under BASIC. With the loan's 300.00 the earnings
        // are 2300.55, the deductions are 100.00 and 7.00, and the net is 2193.55. The days are
        // shown as 26 and 24.5, not added up over the five lines.
        EXPECT_EQ(shown(s), (QStringList{"", "JUNE 2024",
                                         "AMIT|TEACHER|ACADEMIC|26|24.5|7.00|2000.55|300.00|100.00|2300.55|107.00|2193.55",
                                         ""}));
    }
    {
        SCOPED_TRACE("namesakes apart; months named against their dates in date order");
        // Employee 8 comes before 7 in the input; with equal names the number decides, so DRIVER
        // must come out above GUARD.
        const RegisterSheet s = buildSalaryRegisterII(
            lines({{3, 8, "BASIC PAY", 200000, "E"}, {4, 7, "BASIC PAY", 100000, "E"}, {3, 7, "BASIC PAY", 100000, "E"}}));
        EXPECT_EQ(shown(s, 1), (QStringList{"", "AUG 2024", "RAM|DRIVER", "RAM|GUARD", "TOTAL", "", "JAN 2024",
                                            "RAM|DRIVER", "", "GRAND TOTAL", ""}));
        // AUG 2024 is dated January: it comes first.
    }
    {
        SCOPED_TRACE("nothing chosen");
        const RegisterSheet s = buildSalaryRegisterII({});
        // The five fixed columns and the three totals remain when no line brings a head.
        EXPECT_EQ(s.columns.size(), 8u);
        EXPECT_EQ(shown(s), (QStringList{"", ""}));
    }
}

// ---- daily attendance ----------------------------------------------------------------------------

const std::vector<AttendanceTypeInfo> kTypes = {{1, "P", 1}, {2, "L", 1}, {3, "A", 0}, {4, "HD", 0.5}};

// One attendance entry in short form. The type is a number from kTypes: 4, for example, is HD,
// which counts as half a day.
struct Day {
    int y, m, d;
    qint64 emp;
    qint64 type; // 0: a sheet without lines
};
std::vector<DailyAttendanceLine> days(std::initializer_list<Day> ds)
{
    std::vector<DailyAttendanceLine> out;
    for (const Day &d : ds) {
        DailyAttendanceLine l;
        l.date = Date(d.y, d.m, d.d);
        // With type 0 just the date is set, as for a sheet that was saved with no employee on it.
        if (d.type > 0) {
            l.empno = d.emp;
            // Any number other than 1 and 2 is named RAM, so 7 and 8 are namesakes for the sorting
            // test.
            l.empname = d.emp == 1 ? QStringLiteral("AMIT") : d.emp == 2 ? QStringLiteral("BINA") : QStringLiteral("RAM");
            l.department = QStringLiteral("ACADEMIC");
            l.designation = QStringLiteral("TEACHER");
            l.type = d.type;
            // The mark is looked up by number. A type that is not in kTypes would leave it empty.
            for (const AttendanceTypeInfo &t : kTypes)
                if (t.sno == d.type)
                    l.mark = t.sname;
        }
        out.push_back(l);
    }
    return out;
}

// Day cells 1..31 of a grid row as one text, "." for an empty cell.
QString dayCells(const RegisterSheet &s, int r)
{
    QString out;
    // A day stands in the column three above its number: the 1st in column 4, the 31st in column
    // 34. The dot keeps an empty day visible, so that the texts can be compared and cut by
    // position.
    for (int c = 4; c <= 34; ++c) {
        const QString t = s.text(r, c);
        out += t.isEmpty() ? QStringLiteral(".") : t;
        if (c < 34)
            out += QLatin1Char(' ');
    }
    return out;
}
QString totals(const RegisterSheet &s, int r)
{
    QStringList t;
    // From column 35 come the days of the month, the working days and the credited days, then one
    // column for each attendance type. The loop runs to the sheet's last column because their
    // number depends on the types.
    for (int c = 35; c < int(s.columns.size()); ++c)
        t << s.text(r, c);
    return t.join(QLatin1Char('|'));
}

TEST(EmployeeRegisters, AttendanceDaysAndTotals)
{
    // April 2024: the 1st a Monday, Sundays 7, 14, 21, 28. AMIT present 1-5 and on
    // Sunday 7th, on leave the 8th, absent the 9th, half day the 10th; a holiday from
    // Sunday 14 to Monday 15; a sheet without lines on the 20th.
    const RegisterSheet s = buildAttendanceRegister(
        kTypes,
        days({{2024, 4, 1, 1, 1}, {2024, 4, 2, 1, 1}, {2024, 4, 3, 1, 1}, {2024, 4, 4, 1, 1}, {2024, 4, 5, 1, 1},
              {2024, 4, 7, 1, 1}, {2024, 4, 8, 1, 2}, {2024, 4, 9, 1, 3}, {2024, 4, 10, 1, 4}, {2024, 4, 20, 0, 0}}),
        {{Date(2024, 4, 14), Date(2024, 4, 15)}});
    EXPECT_EQ(s.title, "Daily Employee Attendance Register");
    EXPECT_TRUE(s.autoFit);
    // Four columns for the employee, 31 days, three totals and the four types of kTypes.
    ASSERT_EQ(s.columns.size(), 42u);
    EXPECT_EQ(s.columns[4].heading, "01");
    EXPECT_EQ(s.columns[34].heading, "31");
    EXPECT_EQ(s.columns[41].heading, "HD");
    EXPECT_EQ(s.columns[3].align, 4);
    EXPECT_EQ(s.columns[2].align, 1);
    // Three types: three rows of AMIT, then the count line and the last empty row.
    EXPECT_EQ(shown(s, 3), (QStringList{"", "MONTH : APR 2024", "AMIT|1|ACADEMIC|TEACHER", "AMIT|1|ACADEMIC|TEACHER",
                                        "AMIT|1|ACADEMIC|TEACHER", "AMIT|1|ACADEMIC|TEACHER",
                                        "TOTAL NO OF EMPLOYEES : 4", ""}));
    EXPECT_EQ(back(s, 2, 0), QColor(255, 255, 0));
    EXPECT_TRUE(bold(s, 7, 0));
    // P row: a marked Sunday is a working day; the unmarked Sunday 14th in the holiday
    // shows "S", Monday 15th "H".
    EXPECT_EQ(dayCells(s, 3), "P P P P P . P . . . . . . S H . . . . . S . . . . . . S . . .");
    // Of April's 30 days, the unmarked Sundays 14, 21 and 28 and the holiday on Monday 15 drop
    // out, which leaves 26. Six days marked P at a value of 1 give 6 credited days, and the same 6
    // under P.
    EXPECT_EQ(totals(s, 3), "30|26|6|6|||");
    // The first nine days: the 7th is marked P, but on the row for L it is an ordinary Sunday.
    EXPECT_EQ(dayCells(s, 4).section(QLatin1Char(' '), 0, 8), ". . . . . . S L .");
    EXPECT_EQ(totals(s, 4), "30|25|1||1||") << "the unmarked Sunday 7th is no working day here";
    // A type with CountDays 0 counts in its column and in WD, not in CRD.
    EXPECT_EQ(totals(s, 5), "30|25|0|||1|");
    // One half day credits 0.5, yet its own column counts the day as 1.
    EXPECT_EQ(totals(s, 6), "30|25|0.5||||1");
    // Column 4 plus 13 is the 14th, where the S is red, and the next is the 15th, where the H is
    // green.
    EXPECT_EQ(fore(s, 3, 4 + 13), QColor(255, 0, 0));
    EXPECT_EQ(fore(s, 3, 4 + 14), QColor(0, 255, 0));
    EXPECT_FALSE(fore(s, 3, 4 + 6)) << "the marked Sunday keeps the grid's colours";
    // April's 31st is black on every employee row, nowhere else.
    EXPECT_EQ(back(s, 3, 34), QColor(0, 0, 0));
    EXPECT_FALSE(back(s, 3, 33));
    EXPECT_FALSE(back(s, 2, 34));

    // February 2009: 29, 30 and 31 black; March: none.
    const RegisterSheet feb = buildAttendanceRegister(kTypes, days({{2009, 2, 2, 1, 1}, {2009, 3, 2, 1, 1}}), {});
    EXPECT_EQ(shown(feb, 0), (QStringList{"", "MONTH : FEB 2009", "AMIT", "MONTH : MAR 2009", "AMIT",
                                          "TOTAL NO OF EMPLOYEES : 1", ""}))
        << "a single row: no count line between the months, the last month's written";
    // Column 31 is the 28th, February's last day in 2009, so the black begins at column 32.
    for (int c = 31; c <= 34; ++c)
        EXPECT_EQ(back(feb, 3, c).has_value(), c >= 32) << c;
    // Row 5 is March's employee row, since no blank or count line stands between the two months.
    for (int c = 4; c <= 34; ++c)
        EXPECT_FALSE(back(feb, 5, c)) << c;
    EXPECT_EQ(totals(feb, 3).section(QLatin1Char('|'), 0, 0), "28");
}

TEST(EmployeeRegisters, AttendanceHolidaysMonthsAndCountLines)
{
    // Holidays overlapping April: 28 Mar - 2 Apr marks the 1st and 2nd; 25 Mar - 31 May
    // covers the whole month.
    {
        const RegisterSheet s = buildAttendanceRegister(kTypes, days({{2024, 4, 3, 1, 1}}),
                                                        {{Date(2024, 3, 28), Date(2024, 4, 2)}});
        // Nine characters are the first five days with the spaces between them. The part of the
        // holiday that lies in March has no cell in this sheet.
        EXPECT_EQ(dayCells(s, 3).left(9), "H H P . .");
        // 30 days less four Sundays and the two holidays leave 24.
        EXPECT_EQ(totals(s, 3).section(QLatin1Char('|'), 0, 2), "30|24|1");
    }
    {
        const RegisterSheet s = buildAttendanceRegister(kTypes, days({{2024, 4, 3, 1, 1}}),
                                                        {{Date(2024, 3, 25), Date(2024, 5, 31)}});
        // The mark on the 3rd wins over the holiday, and Sundays show S inside it. The last cell
        // is the 31st, which stays empty because the holiday is written only on days that April
        // has.
        EXPECT_EQ(dayCells(s, 3), "H H P H H H S H H H H H H S H H H H H H S H H H H H H S H H .");
        // Four Sundays and 25 holidays are taken from 30, so the one marked day is all that is
        // left to work.
        EXPECT_EQ(totals(s, 3).section(QLatin1Char('|'), 0, 2), "30|1|1");
    }
    // Two months of two employees: each month headed once, a count line and an empty
    // row after April, the last count line without one; rows by name, then number.
    const RegisterSheet s = buildAttendanceRegister(
        kTypes, days({{2024, 5, 2, 2, 1}, {2024, 4, 2, 2, 1}, {2024, 5, 2, 1, 1}, {2024, 4, 2, 1, 1}, {2024, 4, 3, 8, 1},
                      {2024, 4, 3, 7, 1}}),
        {});
    // The input is mixed on purpose: May before April, BINA before AMIT and 8 before 7. The two
    // RAMs have attendance in April alone, so May counts 2.
    EXPECT_EQ(shown(s, 1), (QStringList{"", "MONTH : APR 2024", "AMIT|1", "BINA|2", "RAM|7", "RAM|8",
                                        "TOTAL NO OF EMPLOYEES : 4", "", "MONTH : MAY 2024", "AMIT|1", "BINA|2",
                                        "TOTAL NO OF EMPLOYEES : 2", ""}));
    // No attendance: headings, the empty row 1 and the last empty row.
    const RegisterSheet none = buildAttendanceRegister(kTypes, {}, {});
    EXPECT_EQ(shown(none), (QStringList{"", ""}));
}

TEST(EmployeeRegisters, FinancialYearMonthsInEnglish)
{
    const auto months = financialYearMonths(Date(2008, 4, 1), Date(2009, 3, 31));
    // Both ends of the year are included, from April to the following March.
    ASSERT_EQ(months.size(), 12u);
    // The expected names are English literals, so they must not change with the system's locale.
    EXPECT_EQ(englishMonthName(months.front()), "Apr 2008");
    EXPECT_EQ(englishMonthName(months.back()), "Mar 2009");
    // The sign has to survive although the rupee part is zero.
    EXPECT_EQ(moneyText(Money::fromPaise(-5)), "-0.05");
    // No thousands separators are put in, whatever the size of the amount.
    EXPECT_EQ(moneyText(Money::fromPaise(123456789)), "1234567.89");
}

} // namespace
