// The demand bill register frame on its own: the month/class grouping (headings,
// spacers, totals only for groups of two or more, the bill level) rendered into a
// register window, the cell formats, the progress steps and the month/class condition.

#include "output/FrmRaridiRegister.h"
#include "registers/RegisterFrame.h"
#include "support/ClerkFixture.h"
#include "ui/FlexGrid.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::registers;
using output::ListColumn;
using output::ListRecord;

namespace {

// A record "MONTH/CLASS/SECTION/BILL/NAME/AMOUNT" ("APRIL/V/A/1/ASHA/10"); codes from
// the names, an empty section none.
struct Rec {
    MonthClassKey key;
    qint64 bill;
    QString name, amount;
};
// Splitting keeps empty parts, so "APRIL/V//1/MINA/1" still gives six parts with the section at
// index 2. The parts are read by position with no check on their number, and the month and class
// must not be empty because their first letter is read.
Rec rec(const char *text)
{
    const QStringList p = QString::fromLatin1(text).split(QLatin1Char('/'));
    Rec r;
    r.key.monthName = p[0];
    r.key.monthNo = p[0].at(0).unicode();
    r.key.className = p[1];
    // The length is counted in so that classes sharing a first letter get different codes: "V"
    // gives 100 + 86 = 186 and "VI" gives 200 + 86 = 286.
    r.key.classCode = p[1].size() * 100 + p[1].at(0).unicode();
    r.key.sectionName = p[2];
    // The empty test has to come first, as an empty name has no first letter to read.
    r.key.sectionCode = p[2].isEmpty() ? 0 : p[2].at(0).unicode();
    r.bill = p[3].toLongLong();
    r.name = p[4];
    r.amount = p[5];
    return r;
}

// Column 0 of the rendered grid's rows below the headings, marks: [Y] yellow,
// [BU] bold underlined; and column 1 (the amounts).
struct Rendered {
    QStringList col0, col1;
};
// Takes the records through the whole path a register uses: keys and cells, then the grouping
// spec, then the built rows, then the window's grid. The expected lists are therefore compared
// with what the grid holds, not with the rows before display.
Rendered render(const std::vector<Rec> &recs, bool billLevel)
{
    RegisterDescription d;
    d.menuKey = QStringLiteral("mnuDBillRpt(2)");
    const QList<ListColumn> columns{{QStringLiteral("MONTH/CLASS/STUDENT NAME"), 3500, 1, 1, 0},
                                    {QStringLiteral("AMOUNT"), 1500, 7, 1, 0}};
    MonthClassGrouping g;
    // Column 1 is AMOUNT, so a total appears there with two decimals while a record's own cell
    // keeps its text: "10" and "2.50" add up to "12.50".
    g.totalColumns = {1};
    g.billLevel = billLevel;
    g.billColumns = {};
    std::vector<ListRecord> records;
    // Each record's tag is its index in recs, and the spec's lambda uses it to get back to the
    // month/class key. The bill number enters the key only at the bill level; otherwise two bills
    // of one class differ in nothing the grouping sees.
    for (size_t i = 0; i < recs.size(); ++i)
        records.push_back({monthClassKeys(recs[i].key, billLevel ? std::optional<qint64>(recs[i].bill) : std::nullopt),
                           {recs[i].name, recs[i].amount}, {}, int(i), false});
    const output::GroupedListSpec spec =
        monthClassSpec(d, columns, g, [&recs](int tag) -> const MonthClassKey & { return recs[size_t(tag)].key; });
    FrameList list{columns, output::buildGroupedList(spec, records).rows};
    output::FrmRaridiRegister *w = showFrameList(d, QStringLiteral("T"), list);
    ui::FlexGrid *grid = w->MSHFlexGrid1;
    Rendered out;
    // The opening cell must be checked before the loop below, which moves the current cell.
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
    for (int r = 1; r < grid->Rows(); ++r) {
        // The colour and font getters answer for the current cell, whereas TextMatrix takes its
        // own coordinates, so the cell has to be made current before its marks are read.
        grid->setCurrentCell(r, 0);
        QString t = grid->TextMatrix(r, 0);
        if (grid->CellBackColor() == QColor(255, 255, 0))
            t += QStringLiteral("[Y]");
        // Both are required: a cell that is only bold gets no mark.
        if (grid->CellFontBold() && grid->CellFontUnderline())
            t += QStringLiteral("[BU]");
        out.col0 << t;
        out.col1 << grid->TextMatrix(r, 1);
    }
    w->close();
    return out;
}

// A level's total depends on how many members that level has, not on how many records lie below
// it. In the two-month case each month has one class of one record, so neither gets a total, yet
// the two months together give GRAND TOTAL 30.00. At the bill level, bill 1 has two lines (15.00),
// bill 2 has one and no total, and the class has two bills (22.00).
TEST(RegisterFrame, MonthClassGroupingAsTheGridShowsIt)
{
    struct Case {
        const char *what;
        std::vector<Rec> records;
        bool billLevel;
        QStringList col0, col1;
    };
    // col0 and col1 hold one entry for each grid row below the headings, so a changed spacer or
    // total row must be changed in both lists.
    const Case cases[] = {
        {"no bill: row 1 and the closing row", {}, false, {"", ""}, {"", ""}},
        {"one bill: its headings and row, no total", {rec("APRIL/V/A/1/ASHA/10")}, false,
         {"", "APRIL[Y]", "CLASS : V A[BU]", "ASHA", ""}, {"", "", "", "10", ""}},
        {"two bills of one class: a CLASS TOTAL only",
         {rec("APRIL/V/A/1/ASHA/10"), rec("APRIL/V/A/2/RAVI/2.50")}, false,
         {"", "APRIL[Y]", "CLASS : V A[BU]", "ASHA", "RAVI", "CLASS TOTAL", ""}, {"", "", "", "10", "2.50", "12.50", ""}},
        {"two class groups of two: two CLASS TOTALs, a MONTH TOTAL, no GRAND TOTAL",
         {rec("APRIL/V/A/1/ASHA/10"), rec("APRIL/V/A/2/RAVI/1"), rec("APRIL/V/B/3/MINA/5"), rec("APRIL/V/B/4/ODD/5")},
         false,
         {"", "APRIL[Y]", "CLASS : V A[BU]", "ASHA", "RAVI", "CLASS TOTAL", "CLASS : V B[BU]", "MINA", "ODD",
          "CLASS TOTAL", "MONTH TOTAL", ""},
         {"", "", "", "10", "1", "11.00", "", "5", "5", "10.00", "21.00", ""}},
        {"two months: a spacer before the second, a spacer and the GRAND TOTAL",
         {rec("APRIL/V/A/1/ASHA/10"), rec("MAY/V/A/2/ASHA/20")}, false,
         {"", "APRIL[Y]", "CLASS : V A[BU]", "ASHA", "", "MAY[Y]", "CLASS : V A[BU]", "ASHA", "", "GRAND TOTAL", ""},
         {"", "", "", "10", "", "", "", "20", "", "30.00", ""}},
        {"a student without section heads a class of its own",
         {rec("APRIL/V//1/MINA/1"), rec("APRIL/V/A/2/ASHA/2")}, false,
         {"", "APRIL[Y]", "CLASS : V [BU]", "MINA", "CLASS : V A[BU]", "ASHA", "MONTH TOTAL", ""},
         {"", "", "", "1", "", "2", "3.00", ""}},
        {"the bill level: a BILL TOTAL after two lines, a class counts its bills",
         {rec("APRIL/V/A/1/TUITION/10"), rec("APRIL/V/A/1/BUS/5"), rec("APRIL/V/A/2/TUITION/7")}, true,
         {"", "APRIL[Y]", "CLASS : V A[BU]", "TUITION", "BUS", "BILL TOTAL", "TUITION", "CLASS TOTAL", ""},
         {"", "", "", "10", "5", "15.00", "7", "22.00", ""}},
        {"the bill level: one bill of one line has no total at all", {rec("APRIL/V/A/1/TUITION/10")}, true,
         {"", "APRIL[Y]", "CLASS : V A[BU]", "TUITION", ""}, {"", "", "", "10", ""}},
    };
    for (const Case &c : cases) {
        // Names the case in a failure message, since all cases share the same two checks.
        SCOPED_TRACE(c.what);
        const Rendered r = render(c.records, c.billLevel);
        EXPECT_EQ(r.col0, c.col0);
        EXPECT_EQ(r.col1, c.col1);
    }
}

// A negative result means the first key sorts earlier. The last check guards against comparing
// joined names: "I" with "IA" and "II" with "A" would both read "IIA".
TEST(RegisterFrame, OrdersMonthsClassesAndSectionsByNameThenCode)
{
    // The helper takes each name before its code, while MonthClassKey is filled with the code
    // first.
    auto key = [](const char *m, qint64 mn, const char *c, qint64 cc, const char *s, qint64 sc) {
        return MonthClassKey{mn, QString::fromLatin1(m), cc, QString::fromLatin1(c), sc, QString::fromLatin1(s)};
    };
    // Months by name (APRIL, JUNE, MAY), whatever their numbers; case aside.
    EXPECT_LT(compareMonthClass(key("APRIL", 1, "V", 1, "", 0), key("june", 3, "V", 1, "", 0)), 0);
    // JUNE carries 3 and MAY 2, so an order by number would fail here.
    EXPECT_LT(compareMonthClass(key("JUNE", 3, "V", 1, "", 0), key("MAY", 2, "V", 1, "", 0)), 0);
    // A student without section comes before the sections of the class.
    EXPECT_LT(compareMonthClass(key("MAY", 2, "V", 1, "", 0), key("MAY", 2, "V", 1, "A", 1)), 0);
    // Two classes of one name stay apart, by code.
    EXPECT_LT(compareMonthClass(key("MAY", 2, "V", 1, "A", 1), key("MAY", 2, "V", 2, "A", 1)), 0);
    EXPECT_EQ(compareMonthClass(key("MAY", 2, "V", 2, "A", 1), key("MAY", 2, "V", 2, "A", 1)), 0);
    // The key is a tuple: class "I" section "IA" is not class "II" section "A".
    EXPECT_NE(monthClassKeys(key("MAY", 2, "I", 1, "IA", 5)), monthClassKeys(key("MAY", 2, "II", 2, "A", 1)));
}

TEST(RegisterFrame, CellsAndProgress)
{
    EXPECT_EQ(dateCell(Date(2024, 4, 5)), "05/04/24");
    EXPECT_EQ(dateCell(Date()), "");
    EXPECT_EQ(moneyCell(Money::parse(QStringLiteral("1234.5")), false), "1234.50");
    // The flag decides how a missing amount shows: blank when false, "0.00" when true.
    EXPECT_EQ(moneyCell(std::nullopt, false), "");
    EXPECT_EQ(moneyCell(std::nullopt, true), "0.00");
    EXPECT_EQ(plainNumber(Money::parse(QStringLiteral("500"))), "500");
    EXPECT_EQ(plainNumber(Money::parse(QStringLiteral("234.50"))), "234.5");
    // The whole part of this amount is 0 and carries no sign, so the minus must survive on its
    // own.
    EXPECT_EQ(plainNumber(Money::parse(QStringLiteral("-0.05"))), "-0.05");

    // Step 1 once read, one per record, one after the rows, the last one: 100.
    FrameProgress p;
    // Seven records make 7 + 3 = 10 steps, and the first is already taken at the start, hence the
    // value of 10.
    p.start(7);
    EXPECT_EQ(p.total(), 10);
    EXPECT_DOUBLE_EQ(p.value(), 10);
    // Seven records and the step after the rows make 8, which leaves the tenth step to finish().
    p.advance(8);
    p.finish();
    EXPECT_DOUBLE_EQ(p.value(), 100);
    // No record: below 100 when shown.
    FrameProgress none;
    none.start(0);
    none.advance(0);
    // finish() does not force the value to 100 by itself; here the steps before it were not all
    // taken.
    none.finish();
    EXPECT_LT(none.value(), 100);
}

TEST(RegisterFrame, MonthClassConditionBindsTheNames)
{
    MonthClassCriteria c;
    c.months = {QStringLiteral("APRIL")};
    c.classes = {QStringLiteral("V"), QStringLiteral("O'NEIL")};
    // The column expressions go into the SQL as given, while the names travel as parameters, so
    // the quote in O'NEIL cannot end a string literal. No sections are set yet, so the condition
    // has two parts.
    FrameCondition f = monthClassCondition(c, QStringLiteral("f.FeeMonthname"), QStringLiteral("c.Class"),
                                           QStringLiteral("se.[Section]"));
    EXPECT_EQ(f.sql, "f.FeeMonthname IN (?) AND c.Class IN (?, ?)");
    // One month and two classes: one parameter for each placeholder.
    EXPECT_EQ(f.params.size(), 3u);
    // Ticked sections add their condition; none ticked adds none.
    c.sections = QStringList{QStringLiteral("A")};
    f = monthClassCondition(c, QStringLiteral("m"), QStringLiteral("k"), QStringLiteral("s"));
    EXPECT_EQ(f.sql, "m IN (?) AND k IN (?, ?) AND s IN (?)");
}

} // namespace
