// Grouped lists: the rows a list of records gives (headings, records, blank rows, group
// totals, the grand total) for the shapes the registers and detail lists use, and the
// fee-head pivot.

#include "output/GroupedList.h"
#include "ui/FlexGrid.h"

#include <gtest/gtest.h>
#include <optional>

using namespace raridi;
using namespace raridi::output;

namespace {

// A record under one or two keys, its amount in column 1.
ListRecord rec(QStringList keys, const QString &name, const QString &amount)
{
    ListRecord r;
    r.keys = std::move(keys);
    r.cells = {name, amount};
    return r;
}

// Each row as "<role>:<cell 0>:<cell 1>": H heading, R record, B blank, T total, G grand.
std::vector<QString> shape(const GroupedList &list)
{
    std::vector<QString> out;
    for (const ListRow &r : list.rows) {
        const char *role = "RHTGB" + int(r.role);
        QString s = QString(QLatin1Char(*role));
        if (r.role != ListRowRole::Blank)
            s += QLatin1Char(':') + r.cells.value(0) + QLatin1Char(':') + r.cells.value(1);
        out.push_back(s);
    }
    return out;
}

GroupedListSpec dayList()
{
    GroupedListSpec s;
    s.columns = {{QStringLiteral("Name"), 3000}, {QStringLiteral("Paid"), 1200, 7}};
    s.totalColumns = {1};
    s.grand = {QStringLiteral("GRAND TOTAL"), RowColour::RedText};
    s.grandWhen = GrandWhen::Always;
    return s;
}

GroupLevel dateLevel()
{
    GroupLevel day;
    day.heading = [](const ListRecord &r) { return QStringList{r.keys.value(0)}; };
    day.headingColour = RowColour::WhiteOnBlueFirstCell;
    day.total = {QStringLiteral("DAY TOTAL"), RowColour::RedText};
    day.blankBeforeTotal = true;
    day.blankBetween = true;
    return day;
}

GroupedListSpec periodList(bool students)
{
    GroupedListSpec s = dayList();
    s.levels = {dateLevel()};
    if (students) {
        GroupLevel student;
        student.total = {QStringLiteral("TOTAL"), RowColour::None};
        student.firstRowOnly = {0};
        s.levels.push_back(student);
    }
    s.grandWhen = GrandWhen::TwoOrMoreGroups;
    return s;
}

struct Case {
    const char *name;
    GroupedListSpec spec;
    std::vector<ListRecord> records;
    std::vector<QString> rows;
};

TEST(GroupedList, RowSequences)
{
    const QString A = QStringLiteral("05 Apr 2024"), B = QStringLiteral("06 Apr 2024");
    const std::vector<Case> cases = {
        {"day list, no record", dayList(), {}, {"B", "G:GRAND TOTAL:0.00"}},
        {"day list, two records", dayList(), {rec({}, "x", "1.00"), rec({}, "y", "")},
         {"R:x:1.00", "R:y:", "B", "G:GRAND TOTAL:1.00"}},
        {"period list, no record", periodList(false), {}, {}},
        {"period list, one record", periodList(false), {rec({A}, "x", "1.00")}, {"H:" + A + ":", "R:x:1.00"}},
        {"three on one date",
         periodList(false),
         {rec({A}, "x", "1.00"), rec({A}, "y", "2.00"), rec({A}, "z", "3.00")},
         {"H:" + A + ":", "R:x:1.00", "R:y:2.00", "R:z:3.00", "B", "T:DAY TOTAL:6.00"}},
        {"A, A, B",
         periodList(false),
         {rec({A}, "x", "1.00"), rec({A}, "y", "2.00"), rec({B}, "z", "4.00")},
         {"H:" + A + ":", "R:x:1.00", "R:y:2.00", "B", "T:DAY TOTAL:3.00", "B", "H:" + B + ":", "R:z:4.00", "B",
          "G:GRAND TOTAL:7.00"}},
        {"A, B, A fed as they come",
         periodList(false),
         {rec({A}, "x", "1.00"), rec({B}, "y", "2.00"), rec({A}, "z", "4.00")},
         {"H:" + A + ":", "R:x:1.00", "B", "H:" + B + ":", "R:y:2.00", "B", "H:" + A + ":", "R:z:4.00", "B",
          "G:GRAND TOTAL:7.00"}},
        // Student A twice and B once on the first date, B again on the second.
        {"student groups inside the days",
         periodList(true),
         {rec({A, "1"}, "A", "1.00"), rec({A, "1"}, "A", "2.00"), rec({A, "2"}, "B", "4.00"), rec({B, "2"}, "B", "8.00")},
         {"H:" + A + ":", "R:A:1.00", "R::2.00", "T:TOTAL:3.00", "R:B:4.00", "B", "T:DAY TOTAL:7.00", "B",
          "H:" + B + ":", "R:B:8.00", "B", "G:GRAND TOTAL:15.00"}},
        {"a student last on one date and first on the next",
         periodList(true),
         {rec({A, "1"}, "A", "1.00"), rec({B, "1"}, "A", "2.00"), rec({B, "1"}, "A", "4.00")},
         {"H:" + A + ":", "R:A:1.00", "B", "H:" + B + ":", "R:A:2.00", "R::4.00", "T:TOTAL:6.00", "B",
          "T:DAY TOTAL:6.00", "B", "G:GRAND TOTAL:7.00"}},
    };
    for (const Case &c : cases) {
        const GroupedList list = buildGroupedList(c.spec, c.records);
        EXPECT_EQ(shape(list), c.rows) << c.name;
    }
}

TEST(GroupedList, NestedTotalsCountGroupsAndCarryAdjustedSums)
{
    // Parties holding invoices holding product lines: an invoice total always, with the
    // invoice's own adjustment added; a party total from two invoices, right below the
    // last invoice total at the end of the list; a grand total from two parties.
    GroupedListSpec s;
    s.columns = {{QStringLiteral("Name")}, {QStringLiteral("Amount"), 1500, 7}};
    s.totalColumns = {1};
    GroupLevel party;
    party.heading = [](const ListRecord &r) { return QStringList{QStringLiteral("party ") + r.keys.value(0)}; };
    party.total = {QStringLiteral("PARTY TOTAL"), RowColour::RedText};
    party.countInnerGroups = true;
    party.blankBeforeTotal = true;
    party.lastTotalDirect = true;
    party.blankBetween = true;
    GroupLevel invoice;
    invoice.heading = [](const ListRecord &r) { return QStringList{QStringLiteral("invoice ") + r.keys.value(1)}; };
    invoice.total = {QStringLiteral("INV. TOTAL"), RowColour::RedText};
    invoice.totalFrom = 0;
    invoice.adjust = [](ListRow &row, const ListRecord &) {
        row.amounts[0] += Money::fromPaise(100);
        row.cells[1] = row.amounts[0].toString();
    };
    s.levels = {party, invoice};
    s.grand = {QStringLiteral("GRAND TOTAL"), RowColour::RedText};
    s.grandWhen = GrandWhen::TwoOrMoreGroups;

    ListRecord empty;
    empty.keys = {"A", "2"};
    empty.opensOnly = true; // an invoice without lines
    const std::vector<ListRecord> records = {rec({"A", "1"}, "pen", "10.00"), rec({"A", "1"}, "ink", "5.50"), empty,
                                             rec({"B", "3"}, "pad", "2.00")};
    EXPECT_EQ(shape(buildGroupedList(s, records)),
              (std::vector<QString>{"H:party A:", "H:invoice 1:", "R:pen:10.00", "R:ink:5.50", "T:INV. TOTAL:16.50",
                                    "H:invoice 2:", "T:INV. TOTAL:1.00", "B", "T:PARTY TOTAL:17.50", "B", "H:party B:",
                                    "H:invoice 3:", "R:pad:2.00", "T:INV. TOTAL:3.00", "B", "G:GRAND TOTAL:20.50"}));

    const std::vector<ListRecord> oneParty = {rec({"A", "1"}, "pen", "10.00"), rec({"A", "2"}, "ink", "5.50")};
    EXPECT_EQ(shape(buildGroupedList(s, oneParty)),
              (std::vector<QString>{"H:party A:", "H:invoice 1:", "R:pen:10.00", "T:INV. TOTAL:11.00", "H:invoice 2:",
                                    "R:ink:5.50", "T:INV. TOTAL:6.50", "T:PARTY TOTAL:17.50"}));
}

TEST(GroupedList, GroupRunningOnAcrossOuterGroupsAndTotalWhen)
{
    // Days holding parties holding lines, the party running on into the next day: the
    // new day gets no party heading for it and does not count it; its total comes when
    // the party changes, under the new day's heading; the day totals hold their own
    // days' lines only.
    GroupedListSpec s = dayList();
    GroupLevel day = dateLevel();
    day.countInnerGroups = true;
    GroupLevel party;
    party.heading = [](const ListRecord &r) { return QStringList{QStringLiteral("party ") + r.keys.value(1)}; };
    party.total = {QStringLiteral("PARTY TOTAL"), RowColour::RedText};
    party.blankBeforeTotal = true;
    party.lastTotalDirect = true;
    party.spansOuter = true;
    s.levels = {day, party};
    s.grandWhen = GrandWhen::TwoOrMoreGroups;
    const std::vector<ListRecord> records = {rec({"01", "A"}, "a1", "1.00"), rec({"01", "B"}, "b1", "2.00"),
                                             rec({"02", "B"}, "b2", "4.00"), rec({"02", "C"}, "c1", "8.00")};
    EXPECT_EQ(shape(buildGroupedList(s, records)),
              (std::vector<QString>{"H:01:", "H:party A:", "R:a1:1.00", "H:party B:", "R:b1:2.00", "B",
                                    "T:DAY TOTAL:3.00", "B", "H:02:", "R:b2:4.00", "B", "T:PARTY TOTAL:6.00",
                                    "H:party C:", "R:c1:8.00", "B", "G:GRAND TOTAL:15.00"}));

    // A total asked for by its own figures, not by its count.
    GroupedListSpec one = dayList();
    GroupLevel d = dateLevel();
    d.totalWhen = [](int count, const ListRow &row) { return count > 1 || row.amounts.at(0) > Money::fromRupees(5); };
    one.levels = {d};
    one.grandWhen = GrandWhen::Never;
    EXPECT_EQ(shape(buildGroupedList(one, {rec({"01"}, "a", "6.00"), rec({"02"}, "b", "1.00")})),
              (std::vector<QString>{"H:01:", "R:a:6.00", "B", "T:DAY TOTAL:6.00", "B", "H:02:", "R:b:1.00"}));
}

TEST(GroupedList, TypedAmountsAndRegisterShape)
{
    // A register: a blank row first and last, a bold bill total from two rows of one
    // receipt, the day total from two receipts; typed amounts count, not the cells.
    GroupedListSpec s;
    s.columns = {{QStringLiteral("Name")}, {QStringLiteral("Total"), 1500, 7}};
    s.totalColumns = {1};
    GroupLevel receipt;
    receipt.total = {QStringLiteral("BILL TOTAL"), RowColour::Bold};
    s.levels = {receipt};
    s.grand = {QStringLiteral("DAY TOTAL"), RowColour::YellowRed};
    s.grandWhen = GrandWhen::TwoOrMoreGroups;
    s.blankFirst = s.blankLast = true;
    ListRecord a = rec({"1"}, "A", "shown");
    a.amounts = {Money::fromPaise(1001)};
    const GroupedList list = buildGroupedList(s, {a, rec({"1"}, "", "2.00"), rec({"2"}, "B", "3.00")});
    EXPECT_EQ(shape(list), (std::vector<QString>{"B", "R:A:shown", "R::2.00", "T:BILL TOTAL:12.01", "R:B:3.00", "B",
                                                 "G:DAY TOTAL:15.01", "B"}));
    EXPECT_EQ(list.grand.front(), Money::fromPaise(1501));
    EXPECT_EQ(list.records, 3);
    EXPECT_EQ(list.outerGroups, 2);
    EXPECT_EQ(list.rows[3].colour, RowColour::Bold);
    EXPECT_EQ(list.rows[6].colour, RowColour::YellowRed);

    // One receipt alone: no total rows at all.
    EXPECT_EQ(shape(buildGroupedList(s, {rec({"1"}, "A", "1.00")})), (std::vector<QString>{"B", "R:A:1.00", "B"}));
}

TEST(GroupedList, GridColours)
{
    GroupedListSpec s = periodList(false);
    const QString A = QStringLiteral("05 Apr 2024"), B = QStringLiteral("06 Apr 2024");
    const GroupedList list = buildGroupedList(s, {rec({A}, "x", "1.00"), rec({B}, "y", "2.00")});
    ui::FlexGrid grid;
    fillGroupedGrid(grid, s.columns, list.rows, 1);
    ASSERT_EQ(grid.Rows(), 1 + int(list.rows.size()));
    auto fore = [&](int r, int c) {
        grid.setRow(r);
        grid.setCol(c);
        return grid.CellForeColor();
    };
    auto back = [&](int r, int c) {
        grid.setRow(r);
        grid.setCol(c);
        return grid.CellBackColor();
    };
    EXPECT_EQ(back(1, 0), QColor(0, 0, 255));
    EXPECT_EQ(fore(1, 0), QColor(255, 255, 255));
    EXPECT_NE(back(1, 1), QColor(0, 0, 255));
    const int grandRow = grid.Rows() - 1;
    EXPECT_EQ(grid.TextMatrix(grandRow, 0), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(fore(grandRow, 1), QColor(255, 0, 0));
    EXPECT_EQ(fore(0, 1), QColor(255, 0, 0)); // the heading row with it
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);

    // A period list without records: the heading row alone, nothing red.
    ui::FlexGrid empty;
    fillGroupedGrid(empty, s.columns, buildGroupedList(s, {}).rows, 1);
    EXPECT_EQ(empty.Rows(), 1);
    empty.setRow(0);
    empty.setCol(1);
    EXPECT_NE(empty.CellForeColor(), QColor(255, 0, 0));
}

TEST(GroupedList, FeeHeadPivot)
{
    // By name character by character ("Fee10" before "Fee9"), each code once, headed by
    // the short name when there is one; two heads of one name stay two columns.
    const CodePivot p({{7, QStringLiteral("Fee9"), QString()},
                       {3, QStringLiteral("Fee10"), QStringLiteral("F10")},
                       {9, QStringLiteral("Fee9"), QStringLiteral("  ")},
                       {3, QStringLiteral("Fee10"), QStringLiteral("F10")}});
    EXPECT_EQ(p.codes(), (QList<qint64>{3, 7, 9}));
    EXPECT_EQ(p.headings(), (QStringList{"F10", "Fee9", "Fee9"}));
    std::vector<Money> row = p.zeros();
    EXPECT_TRUE(p.add(row, 9, Money::fromPaise(250)));
    EXPECT_TRUE(p.add(row, 9, Money::fromPaise(250)));
    EXPECT_TRUE(p.add(row, 3, Money::fromPaise(1)));
    EXPECT_FALSE(p.add(row, 4, Money::fromPaise(100)));
    EXPECT_EQ(p.cells(row, true), (QStringList{"0.01", "0.00", "5.00", "5.01"}));
    EXPECT_EQ(p.cells(row, false).size(), 3);
}

TEST(GroupedList, FeeColumnsAtFixedPositions)
{
    // The settings' columns in their order: unset (0, negative) columns take nothing, a
    // head given twice fills both of its columns, a code of no column is refused.
    const CodePivot p = CodePivot::fixedPositions({501, 0, 502, -5, 501}, {"TUITION", "", "BUS", "", "TUITION"});
    EXPECT_EQ(p.size(), 5);
    EXPECT_EQ(p.headings(), (QStringList{"TUITION", "", "BUS", "", "TUITION"}));
    std::vector<Money> row = p.zeros();
    EXPECT_TRUE(p.add(row, 501, Money::fromPaise(1000)));
    EXPECT_TRUE(p.add(row, 501, Money::fromPaise(500)));
    EXPECT_TRUE(p.add(row, 502, Money::fromPaise(300)));
    EXPECT_FALSE(p.add(row, 0, Money::fromPaise(100)));
    EXPECT_FALSE(p.add(row, -5, Money::fromPaise(100)));
    EXPECT_FALSE(p.add(row, 503, Money::fromPaise(100)));
    EXPECT_EQ(p.cells(row, false), (QStringList{"15.00", "0.00", "3.00", "0.00", "15.00"}));
}

TEST(GroupedList, UnheadedFirstColumnTakesLinesOfNoHead)
{
    // A line whose head is no account: the unheaded first column, there only once asked
    // for; heads keep their columns after it, and a cross-tab row counts it in its TOTAL.
    CodePivot p({{5, QStringLiteral("TUITION"), QString()}, {2, QStringLiteral("BUS"), QString()}});
    EXPECT_FALSE(p.hasUnheaded());
    std::vector<Money> before = p.zeros();
    EXPECT_FALSE(p.add(before, 99, Money::fromPaise(100)));
    p.addUnheadedColumn();
    p.addUnheadedColumn(); // once only
    EXPECT_TRUE(p.hasUnheaded());
    EXPECT_EQ(p.headings(), (QStringList{"", "BUS", "TUITION"}));
    EXPECT_TRUE(p.isHead(5));
    EXPECT_FALSE(p.isHead(99));
    EXPECT_EQ(p.indexOf(99), 0);
    EXPECT_EQ(p.indexOf(2), 1);
    std::vector<Money> row = p.zeros();
    EXPECT_TRUE(p.add(row, 99, Money::fromPaise(100)));
    EXPECT_TRUE(p.add(row, 0, Money::fromPaise(50)));
    EXPECT_TRUE(p.add(row, 5, Money::fromPaise(1000)));
    EXPECT_EQ(p.cells(row, true), (QStringList{"1.50", "0.00", "10.00", "11.50"}));

    const CrossTab paid{{QStringLiteral("PAID")}, {QStringLiteral("TOTAL"), QStringLiteral("PAID")}};
    std::vector<Money> values = p.crossTabValues(paid);
    EXPECT_TRUE(p.addValue(paid, values, 77, 0, Money::fromPaise(300)));
    EXPECT_TRUE(p.addValue(paid, values, 77, 1, Money::fromPaise(100)));
    EXPECT_TRUE(p.addValue(paid, values, 2, 0, Money::fromPaise(200)));
    const QList<ListColumn> cols = p.crossTabColumns(paid, {});
    ASSERT_EQ(cols.size(), 8);
    EXPECT_EQ(cols.at(0).heading, QString());
    EXPECT_EQ(cols.at(1).heading, QStringLiteral("PAID"));
    EXPECT_EQ(p.crossTabCells(paid, p.crossTabAmounts(paid, values), false),
              (QStringList{"3.00", "1.00", "2.00", "0.00", "0.00", "0.00", "5.00", "1.00"}));
}

} // namespace

// Typed records (texts, amounts, dates, numbers) give the rows and the grid their texts
// would: the same cells, totals, colours and widths; moved or copied alike, an adjusted
// total still seeing its group's first record; a refill of the grid replaces the rows.
TEST(GroupedList, TypedRowsShowAsTheirTexts)
{
    GroupedListSpec s;
    s.columns = {{QStringLiteral("Name"), 1500}, {QStringLiteral("Date"), 100}, {QStringLiteral("No"), 100, 7},
                 {QStringLiteral("Amount"), 100, 7}};
    s.columns[1].dateFormat = QStringLiteral("dd/MM/yy");
    s.totalColumns = {3};
    GroupLevel day = dateLevel();
    day.firstRowOnly = {1};
    day.adjust = [](ListRow &row, const ListRecord &first) {
        row.cells[0] += QLatin1Char(' ') + (first.values.empty() ? first.cells.value(0) : ui::gridCellText(first.values[0]));
    };
    s.levels = {day};
    s.grand = {QStringLiteral("GRAND TOTAL"), RowColour::YellowRed};
    s.grandWhen = GrandWhen::TwoOrMoreGroups;
    auto typed = [](const char *day, const char *name, Date d, qint64 no, std::optional<Money> m) {
        ListRecord r;
        r.keys = {QString::fromLatin1(day)};
        r.values = {QString::fromLatin1(name), d, no, m ? ui::GridCell(*m) : ui::GridCell()};
        return r;
    };
    auto text = [](const char *day, const char *name, const char *d, const char *no, const char *m) {
        ListRecord r;
        r.keys = {QString::fromLatin1(day)};
        r.cells = {QString::fromLatin1(name), QString::fromLatin1(d), QString::fromLatin1(no), QString::fromLatin1(m)};
        return r;
    };
    const std::vector<ListRecord> typedRecords{
        typed("D1", "ASHA", Date(2024, 4, 5), 7, Money::fromPaise(125050)),
        typed("D1", "RAVI", Date(2024, 4, 5), 12345678, Money::fromPaise(-300)),
        typed("D2", "MINA", Date(2024, 4, 6), 9, std::nullopt)};
    const std::vector<ListRecord> textRecords{text("D1", "ASHA", "05/04/24", "7", "1250.50"),
                                              text("D1", "RAVI", "05/04/24", "12345678", "-3.00"),
                                              text("D2", "MINA", "06/04/24", "9", "")};
    const GroupedList fromTexts = buildGroupedList(s, textRecords);
    const GroupedList copied = buildGroupedList(s, typedRecords);
    const GroupedList moved = buildGroupedList(s, std::vector<ListRecord>(typedRecords));
    ASSERT_EQ(copied.rows.size(), fromTexts.rows.size());
    ASSERT_EQ(moved.rows.size(), fromTexts.rows.size());
    for (size_t i = 0; i < fromTexts.rows.size(); ++i) {
        EXPECT_EQ(copied.rows[i].texts(s.columns), fromTexts.rows[i].texts(s.columns)) << i;
        EXPECT_EQ(moved.rows[i].texts(s.columns), fromTexts.rows[i].texts(s.columns)) << i;
        EXPECT_EQ(copied.rows[i].colour, fromTexts.rows[i].colour) << i;
    }
    EXPECT_EQ(copied.grand, fromTexts.grand);
    EXPECT_EQ(copied.grand.front(), Money::fromPaise(124750));
    EXPECT_EQ(copied.rows[4].texts(), (QStringList{"DAY TOTAL ASHA", "", "", "1247.50"})) << "the adjusted total";
    EXPECT_EQ(moved.rows[4].texts(), copied.rows[4].texts()) << "the first record kept for the adjustment";
    EXPECT_TRUE(copied.rows[2].typed());
    EXPECT_TRUE(ui::gridCellEmpty(copied.rows[2].values[1])) << "the date on the group's first row only";

    ui::FlexGrid a, b;
    fillGroupedGrid(a, s.columns, fromTexts.rows);
    GroupedList again = buildGroupedList(s, typedRecords);
    fillGroupedGrid(b, s.columns, std::move(again.rows));
    ASSERT_EQ(b.Rows(), a.Rows());
    ASSERT_EQ(b.Cols(), a.Cols());
    for (int r = 0; r < a.Rows(); ++r)
        for (int c = 0; c < a.Cols(); ++c) {
            EXPECT_EQ(b.TextMatrix(r, c), a.TextMatrix(r, c)) << r << "," << c;
            a.setRow(r);
            a.setCol(c);
            b.setRow(r);
            b.setCol(c);
            EXPECT_EQ(b.CellForeColor(), a.CellForeColor()) << r << "," << c;
            EXPECT_EQ(b.CellBackColor(), a.CellBackColor()) << r << "," << c;
            EXPECT_EQ(b.CellFontBold(), a.CellFontBold()) << r << "," << c;
        }
    for (int c = 0; c < a.Cols(); ++c)
        EXPECT_EQ(b.ColWidth(c), a.ColWidth(c)) << "column " << c << " widened alike for its dates and amounts";
    EXPECT_GT(b.ColWidth(2), 100) << "the widest number is not cut";

    // A refill with fewer rows replaces every row, dates in the new list's format.
    GroupedListSpec one = s;
    one.columns[1].dateFormat.clear();
    fillGroupedGrid(b, one.columns, buildGroupedList(one, {typed("D3", "ODD", Date(2024, 5, 1), 1, Money())}).rows);
    EXPECT_EQ(b.Rows(), 1 + 2);
    EXPECT_EQ(b.TextMatrix(2, 0), QStringLiteral("ODD"));
    EXPECT_EQ(b.TextMatrix(2, 1), QStringLiteral("01/05/2024"));
    EXPECT_EQ(b.TextMatrix(2, 3), QStringLiteral("0.00"));
}

// The rows go to the grid a few thousand at a time, packed from where they stand: a list
// handed over by reference keeps every row as it was, one moved in gives its rows up,
// and both fill the grid alike on either side of a hand-over's boundary (every kind of
// cell, text rows among typed ones, a bold and a red row, cells past the last column).
TEST(GroupedList, RowsHandedOverKeepEveryCellStyleAndDateFormat)
{
    QList<ListColumn> columns = {{QStringLiteral("Name"), 1500}, {QStringLiteral("Date"), 1500},
                                 {QStringLiteral("No"), 900, 7}, {QStringLiteral("Amount"), 1200, 7}};
    columns[1].dateFormat = QStringLiteral("dd/MM/yy");
    struct Kind {
        const char *name;
        ListRow row;
        QStringList shown;
        bool red, bold;
    };
    auto typed = [](std::vector<ui::GridCell> values, RowColour colour = RowColour::None) {
        ListRow r;
        r.colour = colour;
        r.values = std::move(values);
        return r;
    };
    ListRow textRow;
    textRow.cells = {QStringLiteral("RAVI"), QStringLiteral("06/04/24"), QStringLiteral("8"), QStringLiteral("3.00")};
    const std::vector<Kind> kinds{
        {"typed", typed({QStringLiteral("ASHA"), Date(2024, 4, 5), qint64(7), Money::fromPaise(125050)}),
         {"ASHA", "05/04/24", "7", "1250.50"}, false, false},
        {"texts", textRow, {"RAVI", "06/04/24", "8", "3.00"}, false, false},
        {"bold", typed({QStringLiteral("TOTAL"), Date(), ui::GridCell(), Money::fromPaise(99)}, RowColour::Bold),
         {"TOTAL", "", "", "0.99"}, false, true},
        {"red", typed({QString(), Date(2024, 5, 1), qint64(-5), Money()}, RowColour::RedText),
         {"", "01/05/24", "-5", "0.00"}, true, false},
        {"past the last column", typed({QStringLiteral("X"), Date(2024, 12, 31), qint64(1), Money::fromPaise(1),
                                        QStringLiteral("SPILL")}),
         {"X", "31/12/24", "1", "0.01"}, false, false},
        {"trailing empty", typed({QStringLiteral("ONLY")}), {"ONLY", "", "", ""}, false, false},
        {"wide amount", typed({QStringLiteral("SUM"), Date(), qint64(123456789), Money::fromPaise(1234567890125)}),
         {"SUM", "", "123456789", "12345678901.25"}, false, false},
    };
    const size_t count = 4096 + 2 * kinds.size() + 1; // past the first hand-over
    std::vector<ListRow> rows;
    for (size_t i = 0; i < count; ++i)
        rows.push_back(kinds[i % kinds.size()].row);

    // The same rows laid out in a list's own blocks (ListRows), read back before they go.
    ListRows laidRows;
    for (const ListRow &row : rows)
        laidRows.add(ListRow(row));
    ASSERT_EQ(laidRows.size(), count);
    for (size_t i = 0; i < count; ++i) {
        const Kind &k = kinds[i % kinds.size()];
        EXPECT_EQ(laidRows.texts(i, columns), k.row.texts(columns)) << k.name << " row " << i << " laid out";
        EXPECT_EQ(laidRows.colour(i), k.row.colour) << k.name << " row " << i << " laid out";
    }

    ui::FlexGrid byReference, moved, laid;
    fillGroupedGrid(byReference, columns, rows);
    std::vector<ListRow> given = rows;
    fillGroupedGrid(moved, columns, std::move(given));
    fillGroupedGrid(laid, columns, std::move(laidRows));
    ASSERT_EQ(byReference.Rows(), 1 + int(count));
    ASSERT_EQ(moved.Rows(), 1 + int(count));
    ASSERT_EQ(laid.Rows(), 1 + int(count));
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(moved.ColWidth(c), byReference.ColWidth(c)) << "col " << c;
        EXPECT_EQ(laid.ColWidth(c), byReference.ColWidth(c)) << "col " << c;
    }
    EXPECT_GT(byReference.ColWidth(3), 1200) << "widened to the widest amount";
    const QColor red(255, 0, 0);
    for (size_t i = 0; i < count; ++i) {
        const Kind &k = kinds[i % kinds.size()];
        EXPECT_EQ(rows[i].texts(columns), k.row.texts(columns)) << k.name << " row " << i << " kept by its list";
        const size_t n = kinds.size();
        if (i >= n && (i + n < 4096 || i >= 4096 + n) && i + n < count)
            continue; // the grid read at the first rows, about the boundary and at the end
        for (ui::FlexGrid *g : {&byReference, &moved, &laid}) {
            const int r = int(i) + 1;
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(g->TextMatrix(r, c), k.shown.at(c)) << k.name << " row " << i << " col " << c;
                g->setRow(r);
                g->setCol(c);
                EXPECT_EQ(g->CellForeColor() == red, k.red) << k.name << " row " << i << " col " << c;
                EXPECT_EQ(g->CellFontBold(), k.bold && !k.shown.at(c).isEmpty()) << k.name << " row " << i << " col " << c;
            }
        }
    }
}
