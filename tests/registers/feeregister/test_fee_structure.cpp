// The fee structure registers on both backends: the summary cross tables and the
// detail grids of chosen classes and fee months (none chosen: all; one row, one group,
// two groups; a structure without lines against none; a line of no account; the
// structures of every class or month unlisted), and the four items of Fee Structure
// Reports driven through the option window.

#include "FeeRegisterFixture.h"
#include "ScreenSteps.h"

#include "output/FrmRaridiRegister.h"
#include "output/RegisterOutput.h"
#include "registers/feeregister/FeeStructureRegisters.h"
#include "shell/FrmMainRaridi.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using namespace registers;

// Flattens a register to text: the headings first, then one line per row, cells joined by bars. A
// row of six empty cells therefore reads "|||||", and a missing or extra column shows as a changed
// number of bars. Row colours are not part of the text, so a test that cares about them must look
// at the rows themselves.
QStringList listRows(const FrameList &l)
{
    QStringList out;
    QStringList heading;
    for (const output::ListColumn &c : l.columns)
        heading << c.heading;
    out << heading.join(QLatin1Char('|'));
    for (const output::ListRow &r : l.rows)
        out << r.cells.join(QLatin1Char('|'));
    return out;
}

class FeeStructures : public FeeRegisterTest {
protected:
    // The base fixture runs first because it decides whether the backend can be used. A skip
    // raised there only leaves the base method, so it has to be asked for again here before the
    // structures are written.
    void SetUp() override
    {
        FeeRegisterTest::SetUp();
        if (IsSkipped())
            return;
        structures();
    }
    // Runs a query of two columns, a name and then its code, and turns each row into a list entry.
    // The row text is split at the bars, so a name must not contain one, and a code that is no
    // number becomes 0.
    QList<picklists::OptionItem> items(const QString &sql)
    {
        QList<picklists::OptionItem> out;
        for (const QString &r : rows(sql)) {
            const QStringList p = r.split(QLatin1Char('|'));
            out << picklists::OptionItem{p.value(0), p.value(1).toLongLong()};
        }
        return out;
    }
    // Takes the codes out of the entries in the same order. This is how the tests say that
    // everything was chosen: they pass all the codes, not an empty list.
    static QList<qint64> codes(const QList<picklists::OptionItem> &l)
    {
        QList<qint64> out;
        for (const auto &i : l)
            out << i.data;
        return out;
    }
    // Ordered by code and not by name, which is why the summaries head their class columns V, VI,
    // O'NEIL.
    QList<picklists::OptionItem> classes() { return items(QStringLiteral("SELECT Class, Classcode FROM Class ORDER BY Classcode")); }
    // One of the months has an empty name, which gives the blank heading between AUGUST and TOTAL
    // in the class/month summary.
    QList<picklists::OptionItem> months()
    {
        return items(QStringLiteral("SELECT FeeMonthname, FeeMonthno FROM FeeMonth ORDER BY FeeMonthno"));
    }
    // Reads the sums of the chosen classes and months and builds the cross table from them. The
    // columns are handed over apart from the choice, so the caller must pass entries of the other
    // axis: months when the rows are classes, classes when the rows are months.
    QStringList summary(StructureOrder o, const QList<qint64> &cls, const QList<qint64> &mon,
                        const QList<picklists::OptionItem> &columns)
    {
        return listRows(buildFeeStructureSummary(feeStructureRegister(false, o), o, columns,
                                                 readFeeStructureSums(cnn(), o, cls, mon)));
    }
    // The detail counterpart of summary(). It takes no columns, because the fee heads that become
    // columns come from the lines that were read, so the width of the grid changes with the
    // choice.
    QStringList detail(StructureOrder o, const QList<qint64> &cls, const QList<qint64> &mon)
    {
        return listRows(buildFeeStructureDetail(feeStructureRegister(true, o), o, readFeeStructureLines(cnn(), o, cls, mon)));
    }
};

// Tells three kinds of cell apart: an amount, 0.00 for a structure without lines (V in MAY), and
// an empty cell where there is no structure at all (V in AUGUST). The TOTAL row makes no such
// difference and prints 0.00 under a column that has no amount.
TEST_F(FeeStructures, SummaryCrossTables)
{
    const auto allClasses = codes(classes()), allMonths = codes(months());
    struct Case {
        const char *what;
        StructureOrder order;
        QList<qint64> classes, months;
        QStringList rows;
    };
    // Both orders add up the same figures: 725.00 for V and 650.00 for VI make 1375.00, once down
    // the APRIL column and once along the APRIL row. With only VI chosen the single row is its own
    // sum, so the TOTAL row is left out.
    const Case cases[] = {
        {"classes against every month: a structure without lines 0.00, none empty", StructureOrder::ClassMonth,
         allClasses, allMonths,
         {"CLASS NAME|APRIL|MAY|AUGUST||TOTAL", "V|725.00|0.00|||725.00", "VI|650.00||||650.00", "|||||",
          "TOTAL|1375.00|0.00|0.00|0.00|1375.00", "|||||"}},
        {"months against every class", StructureOrder::MonthClass, allClasses, allMonths,
         {"FEE-MONTH NAME|V|VI|O'NEIL|TOTAL", "APRIL|725.00|650.00||1375.00", "MAY|0.00|||0.00", "||||",
          "TOTAL|725.00|650.00|0.00|1375.00", "||||"}},
        {"one row: no TOTAL row", StructureOrder::ClassMonth, {2}, allMonths,
         {"CLASS NAME|APRIL|MAY|AUGUST||TOTAL", "VI|650.00||||650.00", "|||||"}},
    };
    for (const Case &c : cases) {
        // The rows are one axis and the columns the other, so the column entries have to be
        // switched with the order.
        const bool byClass = c.order == StructureOrder::ClassMonth;
        EXPECT_EQ(summary(c.order, c.classes, c.months, byClass ? months() : classes()), c.rows) << c.what;
    }
    // No fee month to choose from: the class column and TOTAL, one empty row.
    EXPECT_EQ(summary(StructureOrder::ClassMonth, allClasses, {}, {}), (QStringList{"CLASS NAME|TOTAL", "|"}));
    // The chosen months only, in the list's order.
    EXPECT_EQ(summary(StructureOrder::ClassMonth, allClasses, {2, 5}, {{"MAY", 2}, {"AUGUST", 5}}),
              (QStringList{"CLASS NAME|MAY|AUGUST|TOTAL", "V|0.00||0.00", "|||"}));
}

// Each group's TOTAL depends on how many structures the group has, and the GRAND TOTAL on how many
// groups there are. The cases vary the two apart, so that one rule cannot stand in for the other.
TEST_F(FeeStructures, DetailGrids)
{
    const auto allClasses = codes(classes()), allMonths = codes(months());
    struct Case {
        const char *what;
        StructureOrder order;
        QList<qint64> classes, months;
        QStringList rows;
    };
    // By class, V in APRIL is 0.00 + 200.00 + 525.00 = 725.00 and VI is 50.00 + 0.00 + 600.00 =
    // 650.00. The GRAND TOTAL adds them by column: 50.00, 200.00, 525.00 + 600.00 = 1125.00, and
    // 1375.00 in all. V has two structures and gets a TOTAL; VI has one and gets none.
    const Case cases[] = {
        {"by class: two groups, a TOTAL for two structures, GRAND TOTAL; the unheaded column takes the line of "
         "no account; headed by the short name, ordered by the name",
         StructureOrder::ClassMonth, allClasses, allMonths,
         {"CLASS/FEE-MONTH NAME|DUE DATE||BUS|TUIT|TOTAL", "|||||", "V|||||", "APRIL|10/04/24|0.00|200.00|525.00|725.00",
          "MAY||0.00|0.00|0.00|0.00", "TOTAL||0.00|200.00|525.00|725.00", "|||||", "VI|||||",
          "APRIL|12/04/24|50.00|0.00|600.00|650.00", "|||||", "GRAND TOTAL||50.00|200.00|1125.00|1375.00", "|||||"}},
        {"by month", StructureOrder::MonthClass, allClasses, allMonths,
         {"FEE-MONTH/CLASS NAME|DUE DATE||BUS|TUIT|TOTAL", "|||||", "APRIL|||||", "V|10/04/24|0.00|200.00|525.00|725.00",
          "VI|12/04/24|50.00|0.00|600.00|650.00", "TOTAL||50.00|200.00|1125.00|1375.00", "|||||", "MAY|||||",
          "V||0.00|0.00|0.00|0.00", "|||||", "GRAND TOTAL||50.00|200.00|1125.00|1375.00", "|||||"}},
        {"one group of two structures: its TOTAL, no GRAND TOTAL", StructureOrder::ClassMonth, {1}, allMonths,
         {"CLASS/FEE-MONTH NAME|DUE DATE||BUS|TUIT|TOTAL", "|||||", "V|||||", "APRIL|10/04/24|0.00|200.00|525.00|725.00",
          "MAY||0.00|0.00|0.00|0.00", "TOTAL||0.00|200.00|525.00|725.00", "|||||"}},
        {"two groups of one structure each: no TOTAL, a GRAND TOTAL", StructureOrder::MonthClass, {1}, allMonths,
         {"FEE-MONTH/CLASS NAME|DUE DATE||BUS|TUIT|TOTAL", "|||||", "APRIL|||||", "V|10/04/24|0.00|200.00|525.00|725.00",
          "|||||", "MAY|||||", "V||0.00|0.00|0.00|0.00", "|||||", "GRAND TOTAL||0.00|200.00|525.00|725.00", "|||||"}},
        {"lines of heads only: no unheaded column", StructureOrder::ClassMonth, {1}, {1},
         {"CLASS/FEE-MONTH NAME|DUE DATE|BUS|TUIT|TOTAL", "||||", "V||||", "APRIL|10/04/24|200.00|525.00|725.00",
          "||||"}},
        {"no structure chosen", StructureOrder::ClassMonth, {3}, allMonths,
         {"CLASS/FEE-MONTH NAME|DUE DATE|TOTAL", "||", "||"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(detail(c.order, c.classes, c.months), c.rows) << c.what;

    // The group headers carry the yellow first cell; the totals no colour.
    const FrameList l = buildFeeStructureDetail(feeStructureRegister(true, StructureOrder::ClassMonth),
                                                StructureOrder::ClassMonth,
                                                readFeeStructureLines(cnn(), StructureOrder::ClassMonth, allClasses, allMonths));
    // The rows here do not include the headings, so the index is one less than in the text lists
    // above: row 0 is blank, row 1 is the header of V, and row 4 is its TOTAL after APRIL and MAY.
    EXPECT_EQ(l.rows[1].colour, output::RowColour::YellowFirstCell);
    EXPECT_EQ(l.rows[4].colour, output::RowColour::None);
}

// ---- the menu items ----------------------------------------------------------------------

class FeeStructureScreens : public MenuScreensTest<FeeStructures> {
protected:
    // The structures are in the database before the main window opens. The skip is checked a
    // second time because the return in the base method ends only that method.
    void SetUp() override
    {
        FeeStructures::SetUp();
        if (IsSkipped())
            return;
        openMainWindow();
    }
    static QList<output::FrmRaridiRegister *> windows() { return registerWindows(); }
    // Runs an item with the option window answered: entries ticked by their text in
    // List1 and List2, then Accept (or Reject, confirmed); the new window.
    output::FrmRaridiRegister *run(int index, const QStringList &ticks1, const QStringList &ticks2, bool accept = true,
                                   QStringList *captions = nullptr)
    {
        // The answer is put in place before the menu item runs, since the option window is opened
        // and closed within openRegister(). Lists without ticks leave the choice open, which the
        // tests expect to mean every entry.
        OptionAnswer a;
        for (const auto &[n, texts] : {std::pair{1, ticks1}, std::pair{2, ticks2}})
            for (const QString &t : texts)
                a.ticks.emplace_back(n, t);
        a.accept = accept;
        // The captions can only be read while the option window is up, so they are collected from
        // inside the answer. The list pointed to must live until run() returns.
        if (captions)
            a.look = [captions](QWidget *o) {
                for (const char *name : {"Caption1", "Caption2"})
                    *captions << find<QLabel>(o, QString::fromLatin1(name))->text();
            };
        answerOptions(*msgs, a);
        return openRegister("mnuFstructRpt", index);
    }
    // Writes the grid in the same form as listRows(), with the headings as row 0, so that the
    // screen can be compared with the same strings as the builders.
    static QStringList gridRows(ui::FlexGrid *g)
    {
        QStringList out;
        for (int r = 0; r < g->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->Cols(); ++c)
                cells << g->TextMatrix(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(FeeStructureScreens, TheFourItems)
{
    // Reject: nothing.
    EXPECT_EQ(run(0, {}, {}, false), nullptr);

    // The summary of every class and month, its lists captioned.
    QStringList captions;
    // Later steps rely on this window staying open: it is compared with the second one and counted
    // at the end.
    auto *summary = run(0, {}, {}, true, &captions);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(captions, (QStringList{"CLASSES", "FEE MONTHS"}));
    EXPECT_EQ(summary->title(), "Monthly Fee Structure Summary");
    ui::FlexGrid *g = summary->MSHFlexGrid1;
    EXPECT_EQ(gridRows(g), (QStringList{"CLASS NAME|APRIL|MAY|AUGUST||TOTAL", "V|725.00|0.00|||725.00",
                                        "VI|650.00||||650.00", "|||||", "TOTAL|1375.00|0.00|0.00|0.00|1375.00",
                                        "|||||"}));
    // The headings are the one fixed row and no column is fixed. The current cell starts at row 1,
    // column 1, the first data row but not its name column.
    EXPECT_EQ(g->FixedRows(), 1);
    EXPECT_EQ(g->FixedCols(), 0);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 1);
    saveScreenshot(summary, QStringLiteral("FrmRaridiRegister_FeeStructureSummary"));

    // Month/class, April ticked (the classes' list whole): a second window.
    auto *byMonth = run(1, {QStringLiteral("APRIL")}, {});
    ASSERT_NE(byMonth, nullptr);
    // A second item opens a window of its own and does not refill the one already shown.
    EXPECT_NE(byMonth, summary);
    EXPECT_EQ(gridRows(byMonth->MSHFlexGrid1),
              (QStringList{"FEE-MONTH NAME|V|VI|O'NEIL|TOTAL", "APRIL|725.00|650.00||1375.00", "||||"}));

    // The details: class VI ticked by class, and by month.
    auto *detail = run(3, {}, {});
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->title(), "Monthly Fee Structure Detail");
    // Only the first four lines are compared; the whole grid is covered by DetailGrids.
    EXPECT_EQ(gridRows(detail->MSHFlexGrid1).mid(0, 4),
              (QStringList{"CLASS/FEE-MONTH NAME|DUE DATE||BUS|TUIT|TOTAL", "|||||", "V|||||",
                           "APRIL|10/04/24|0.00|200.00|525.00|725.00"}));
    // CellBackColor() tells the colour of the current cell, so the cell has to be moved to the
    // header of V first. That is grid row 2, one more than in the built list, because the headings
    // take row 0. Afterwards the cell goes back to (1, 1) for the screenshot.
    detail->MSHFlexGrid1->setCurrentCell(2, 0);
    EXPECT_EQ(detail->MSHFlexGrid1->CellBackColor(), QColor(255, 255, 0));
    detail->MSHFlexGrid1->setCurrentCell(1, 1);
    saveScreenshot(detail, QStringLiteral("FrmRaridiRegister_FeeStructureDetail"));
    // In the month/class order the classes are in the second list, so VI is ticked there. VI has
    // no bus line, so the BUS column is gone, and one group of one structure has neither TOTAL nor
    // GRAND TOTAL.
    auto *vi = run(4, {}, {QStringLiteral("VI")});
    ASSERT_NE(vi, nullptr);
    EXPECT_EQ(gridRows(vi->MSHFlexGrid1), (QStringList{"FEE-MONTH/CLASS NAME|DUE DATE||TUIT|TOTAL", "||||", "APRIL||||",
                                                       "VI|12/04/24|50.00|600.00|650.00", "||||"}));

    // No class to choose from: Accept shows nothing and says nothing.
    cnn().exec(QStringLiteral("DELETE FROM Class"));
    // Forgets the messages of the runs before, so that the check below speaks of this run alone.
    msgs->clear();
    EXPECT_EQ(run(0, {}, {}), nullptr);
    EXPECT_TRUE(msgs->texts().isEmpty());
    // The summary, the month/class summary and the two details. Neither the rejected run nor the
    // one without classes left a window behind.
    EXPECT_EQ(windows().size(), 4);
}

} // namespace
} // namespace raridi::test
