// The student lists as a clerk opens them from the main window: the five registers of
// List of Students with the criteria window answered through its grids and check box,
// the report window's three lists with the option window answered, Reject opening
// nothing, the rights of each, the text print's title and rows and the export read back.
// Each list's picture goes to the gallery.

#include "RegistersFixture.h"
#include "ScreenSteps.h"

#include "output/FrmRaridiRegister.h"
#include "output/FrmReports.h"
#include "output/RegisterOutput.h"
#include "output/TextPrint.h"
#include "shell/FrmMainRaridi.h"
#include "support/BooksCheck.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

using Toggles = std::vector<std::pair<int, QString>>; // criteria grid, row text

class StudentListScreens : public test::MenuScreensTest<test::RegistersTest> {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        if (IsSkipped())
            return;
        school();
        openMainWindow();
    }

    static QList<output::FrmRaridiRegister *> registers() { return test::registerWindows(); }

    // Runs List of Students > item `index` with the criteria window answered: rows
    // toggled by their text, the check box ticked when asked, then Accept or Reject.
    output::FrmRaridiRegister *runList(int index, const Toggles &toggles, bool tick = false, bool accept = true)
    {
        test::whenModal(QStringLiteral("VQ_FrmCusparty"), [toggles, tick, accept](QWidget *w) {
            for (const auto &[n, text] : toggles) {
                auto *g = find<ui::FlexGrid>(w, QStringLiteral("MSHFlexGrid%1").arg(n));
                bool found = false;
                for (int r = 1; r < g->Rows(); ++r)
                    if (g->TextMatrix(r, 2) == text) {
                        test::focus(g);
                        g->setCurrentCell(r, 2);
                        QTest::keyClick(g, Qt::Key_Space);
                        found = true;
                    }
                EXPECT_TRUE(found) << text.toStdString();
            }
            if (tick)
                find<QCheckBox>(w, "Check1")->setChecked(true);
            test::click(find<QPushButton>(w, accept ? QStringLiteral("Command1") : QStringLiteral("Command2")));
        });
        return openRegister("mnuListofstudentsM", index);
    }

    output::FrmReports *reportWindow() { return test::openReportWindow(main_.data()); }
    // Runs a report of the window with the option window answered: the entries ticked
    // by their text (in List1, then List2), then Accept (or Reject, confirmed).
    void runReport(output::FrmReports *w, const char *item, const QStringList &ticks, bool accept = true,
                   const QStringList &ticks2 = {})
    {
        test::OptionAnswer a;
        for (const auto &[n, texts] : {std::pair{1, ticks}, std::pair{2, ticks2}})
            for (const QString &t : texts)
                a.ticks.emplace_back(n, t);
        a.accept = accept;
        test::answerOptions(*msgs, a);
        test::chooseReport(w, item);
    }

    // Column `col` of the rows below the headings; a yellow cell marked [Y], bold [B],
    // white on blue [W], red text [R].
    static QStringList column(ui::FlexGrid *g, int col = 0)
    {
        return test::gridColumn(g, col, test::MarkYellow | test::MarkWhiteOnBlue | test::MarkRed | test::MarkBold);
    }
    static QStringList headings(ui::FlexGrid *g) { return test::gridHeadings(g); }
    static QString printTitle(const std::function<void()> &print) { return test::printTitle(print); }
};

TEST_F(StudentListScreens, ClassWiseRegisterFromItsItem)
{
    // Reject opens nothing.
    EXPECT_EQ(runList(0, {}, false, false), nullptr);

    // Accepted as it comes: the current students of every class.
    auto *w = runList(0, {});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), "CLASS WISE CURRENT STUDENT LIST");
    auto *g = w->MSHFlexGrid1;
    ASSERT_EQ(g->Cols(), 29);
    EXPECT_EQ(g->TextMatrix(0, 28), "WARD TYPE");
    EXPECT_EQ(g->FixedRows(), 1);
    EXPECT_EQ(g->FixedCols(), 0);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 0);
    EXPECT_EQ(column(g), (QStringList{"", "CLASS : O'NEIL A[Y]", "KIM", "NO. OF STUDENTS : 1[B]", "", "CLASS : V [Y]",
                                      "MINA", "NO. OF STUDENTS : 1[B]", "", "CLASS : V A[Y]", "ASHA", "RAVI", "NOSEX",
                                      "NO. OF STUDENTS : 3[B]", "", "CLASS : VI B[Y]", "ODD", "NO. OF STUDENTS : 1[B]",
                                      "", "", "TOTAL NO OF STUDENTS : 6[B]", "", ""}));
    test::saveScreenshot(w, QStringLiteral("FrmRaridiRegister_StudentClassWise"));
    EXPECT_EQ(printTitle([w] { w->clickButton(QStringLiteral("Print")); }), "CLASS WISE CURRENT STUDENT LIST");
    w->clickButton(QStringLiteral("Export"));
    const QString strings = exported();
    for (const char *t : {"CLASS WISE CURRENT STUDENT LIST", "WARD TYPE", "CLASS : O'NEIL A", "KIM", "FEMALE",
                          "TOTAL NO OF STUDENTS : 6"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(t).toHtmlEscaped())) << t;

    // Both statuses, section A, general and staff wards.
    auto *some = runList(0, {{1, QStringLiteral("NOT CONTINUED")}, {3, QStringLiteral("A")},
                             {4, QStringLiteral("GENERAL WARDS")}, {4, QStringLiteral("STAFF WARDS")}});
    ASSERT_NE(some, nullptr);
    EXPECT_EQ(some->title(), "CLASS WISE ALL STUDENT LIST (CURRENT+PREVIOUS)");
    EXPECT_EQ(column(some->MSHFlexGrid1), (QStringList{"", "CLASS : V A[Y]", "ASHA", "RAVI", "OLD", "NOSEX",
                                                        "NO. OF STUDENTS : 4[B]", "", "", "TOTAL NO OF STUDENTS : 4[B]",
                                                        "", ""}));
    EXPECT_EQ(registers().size(), 2) << "each run has a window of its own";
}

// The class-wise list of a large class with long names, each of one line or two in the
// name column, paged and stepped through from its item in the main window to its end and
// back as a clerk does: after every key the current row stands wholly in view.
TEST_F(StudentListScreens, TheCurrentRowStaysInViewWhileAClerkPagesTheClassWiseList)
{
    static const char *const names[] = {"LAKSHMINARAYANAN VENKATASUBRAMANIAN IYER", "ASHA RANI",
                                        "MOHAMMED ABDUL RAHMAN QURESHI SIDDIQUI", "GURPREET SINGH",
                                        "PRIYADARSHINI CHATTOPADHYAY BANERJEE", "RAVI", "ANANYA KUMARI"};
    for (int i = 0; i < 240; ++i)
        admit({100 + i, names[(i * 3 + i / 7) % 7], 1, 1, i % 2 ? "M" : "F", 10 + i});
    main_->resize(1366, 698); // maximised on a 1366x768 display
    auto *w = runList(0, {});
    ASSERT_NE(w, nullptr);
    ui::FlexGrid *g = w->MSHFlexGrid1;
    test::focus(g);
    const int last = g->Rows() - 1;
    struct Step {
        const char *name;
        int key;
        Qt::KeyboardModifiers mods;
        int untilRow; // -1: once
    };
    const Step walk[] = {
        {"PgDn", Qt::Key_PageDown, Qt::NoModifier, last}, {"PgUp", Qt::Key_PageUp, Qt::NoModifier, 1},
        {"Down", Qt::Key_Down, Qt::NoModifier, last},     {"Up", Qt::Key_Up, Qt::NoModifier, 1},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, -1}, {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, -1},
        {"End", Qt::Key_End, Qt::NoModifier, -1},         {"PgDn", Qt::Key_PageDown, Qt::NoModifier, last},
        {"Home", Qt::Key_Home, Qt::NoModifier, -1},
    };
    QStringList cut;
    for (const Step &s : walk)
        cut << test::keyWalkCuts(g, QString::fromLatin1(s.name), s.key, s.mods, s.untilRow);
    EXPECT_TRUE(cut.isEmpty()) << cut.mid(0, 6).join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(g->Row(), last) << "the walk went to the end";
}

TEST_F(StudentListScreens, GroupedRegistersFromTheirItems)
{
    struct Case {
        int index;
        Toggles toggles;
        bool previous;
        const char *title;
        int columns;
        QStringList rows;
        const char *picture;
    };
    const Case cases[] = {
        {2, {}, false, "SESSION/CLASS WISE CURRENT STUDENT LIST", 28,
         {"", "SESSION : 2024-25[Y]", "CLASS : O'NEIL A[B]", "KIM", "", "CLASS : V A[B]", "ASHA", "NOSEX",
          "NO. OF CLASS STUDENTS : 2[B]", "", "CLASS : VI B[B]", "ODD", "NO. OF SESSION STUDENTS : 4[B]", "",
          "SESSION : 2025-26[Y]", "CLASS : V A[B]", "RAVI", "NO. OF SESSION STUDENTS : 1[B]", "",
          "TOTAL NO OF STUDENTS : 5[B]", ""},
         "FrmRaridiRegister_StudentSessionWise"},
        {1, {{1, QStringLiteral("RANCHI")}}, false, "CITY/CLASS WISE CURRENT STUDENT LIST", 28,
         {"", "CITY : RANCHI[Y]", "CLASS : V A[B]", "RAVI", ""}, "FrmRaridiRegister_StudentCityWise"},
        {3, {{1, QStringLiteral("HOSTEL")}}, false, "IN/OUT NATURE WISE CURRENT STUDENT LIST", 29,
         {"", "HOSTEL[Y]", "VI B[B]", "ODD", ""}, "FrmRaridiRegister_StudentNatureWise"},
        {4, {}, true, "LANGUAGE-MEDIUM WISE PREVIOUS STUDENT LIST", 28,
         {"", "HINDI[Y]", "CLASS : V A[B]", "OLD", ""}, "FrmRaridiRegister_StudentMediumWise"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(runList(c.index, c.toggles, c.previous, false), nullptr) << "Reject opens nothing";
        auto *w = runList(c.index, c.toggles, c.previous);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->title(), c.title);
        EXPECT_EQ(w->MSHFlexGrid1->Cols(), c.columns);
        EXPECT_EQ(column(w->MSHFlexGrid1), c.rows);
        test::saveScreenshot(w, QString::fromLatin1(c.picture));
    }
}

TEST_F(StudentListScreens, ReportWindowListsFromItsMenu)
{
    output::FrmReports *w = reportWindow();
    ASSERT_NE(w, nullptr);
    const QString today = w->Label2->text();

    // Reject keeps the window as it was.
    runReport(w, "mnuStdlist", {QStringLiteral("V")}, false);
    EXPECT_EQ(w->Label2->text(), today);

    // Class V: its sections, their totals and the class total.
    runReport(w, "mnuStdlist", {QStringLiteral("V")});
    EXPECT_EQ(w->Label2->text(), "RARIDI STUDENT LIST [ CLASS WISE ]");
    auto *g = w->MSHFlexGrid1;
    EXPECT_EQ(headings(g), (QStringList{"Student Name", "Regd. No.", "Birth Date", "Sex", "Roll No.", "Father Name",
                                        "Address", "City", "Phone"}));
    EXPECT_EQ(column(g), (QStringList{"", "Class : V[W]", "MINA", "TOTAL - 1", "Section : A[R]", "ASHA", "RAVI", "NOSEX",
                                      "TOTAL - 3", "TOTAL - 4", "", ""}));
    EXPECT_EQ(g->TextMatrix(6, 0), "ASHA");
    EXPECT_EQ(g->TextMatrix(6, 1), "R-1");
    EXPECT_EQ(g->TextMatrix(6, 3), "F");
    EXPECT_EQ(g->TextMatrix(6, 6), "LANE 1, ");
    EXPECT_EQ(g->TextMatrix(6, 7), "PATNA");
    EXPECT_EQ(g->TextMatrix(3, 7), "") << "MINA has no city";
    EXPECT_EQ(g->FixedCols(), 1);
    test::saveScreenshot(w, QStringLiteral("FrmReports_mnuStdlist"));

    // The text print: the title, and the rows in the text.
    EXPECT_EQ(printTitle([w] { w->choose(QStringLiteral("Mnusave")); }), "RARIDI STUDENT LIST [ CLASS WISE ]");
    const QString text = output::gridText(output::GridSnapshot::fromGrid(*g), w->Label2->text(), QString(), {});
    for (const char *t : {"RARIDI STUDENT LIST [ CLASS WISE ]", "Section : A", "ASHA", "TOTAL - 4"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(t))) << t;
    w->choose(QStringLiteral("Mnucancel"));
    const QString strings = exported();
    for (const char *t : {"RARIDI STUDENT LIST [ CLASS WISE ]", "Class : V", "NOSEX", "TOTAL - 4"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(t))) << t;

    // Bus students of every class (nothing ticked): no totals; two services twice.
    runReport(w, "mnubusstdclass", {});
    EXPECT_EQ(w->Label2->text(), "RARIDI BUS STUDENT LIST [ CLASS WISE ]");
    EXPECT_EQ(column(g), (QStringList{"", "Class : V[W]", "MINA", "Section : A[R]", "ASHA", "ASHA", "OLD", "",
                                      "Class : VI[W]", "Section : B[R]", "ODD", "", ""}));
    EXPECT_EQ(column(g, 5), (QStringList{"", "", "", "", "9", "10", "9", "", "", "", "9", "", ""}));
    test::saveScreenshot(w, QStringLiteral("FrmReports_mnubusstdclass"));

    // Bus students of every bus: "10" before "9".
    runReport(w, "mnubusstdbus", {});
    EXPECT_EQ(w->Label2->text(), "RARIDI BUS STUDENT LIST [ BUS WISE ]");
    EXPECT_EQ(column(g), (QStringList{"", "Bus : 10[W]", "ASHA", "", "Bus : 9[W]", "GHOST", "ASHA", "OLD", "ODD", "",
                                      ""}));
    EXPECT_EQ(column(g, 7), (QStringList{"", "", "BAZAR", "", "", "BAZAR", "GATE", "GATE", "", "", ""}));
    test::saveScreenshot(w, QStringLiteral("FrmReports_mnubusstdbus"));

    // No bus has a service: the option window's list is empty and, accepted, changes nothing.
    cnn().exec(QStringLiteral("DELETE FROM Busstudent"));
    runReport(w, "mnubusstdbus", {});
    EXPECT_EQ(w->Label2->text(), "RARIDI BUS STUDENT LIST [ BUS WISE ]");
    EXPECT_EQ(column(g, 7), (QStringList{"", "", "BAZAR", "", "", "BAZAR", "GATE", "GATE", "", "", ""}));

    // A class none of whose students uses a bus: the list is empty, headings kept.
    runReport(w, "mnubusstdclass", {QStringLiteral("O'NEIL")});
    EXPECT_EQ(column(g), (QStringList{"", ""}));
    EXPECT_EQ(w->Label2->text(), "RARIDI BUS STUDENT LIST [ CLASS WISE ]");
}

TEST_F(StudentListScreens, TheReportWindowPrintsAndExportsAfterTheListsRight)
{
    output::FrmReports *r = reportWindow();
    ASSERT_NE(r, nullptr);
    runReport(r, "mnuStdlist", {});
    EXPECT_EQ(r->Label2->text(), "RARIDI STUDENT LIST [ CLASS WISE ]");
    // The operator's rights change while the list is shown (another login): the list's
    // item is withheld now, the bus lists' items are not.
    withhold({{"mnuListofstudentsM", 0, "Print"}});
    msgs->clear();
    EXPECT_TRUE(printTitle([r] { r->choose(QStringLiteral("Mnusave")); }).isEmpty()) << "no print dialog";
    EXPECT_EQ(msgs->texts(), (QStringList{"You Have No Right To Print Here ???"}));
    r->choose(QStringLiteral("Mnucancel"));
    EXPECT_TRUE(exported().isEmpty());
    runReport(r, "mnubusstdclass", {});
    EXPECT_EQ(printTitle([r] { r->choose(QStringLiteral("Mnusave")); }), "RARIDI BUS STUDENT LIST [ CLASS WISE ]");
    // A master list keeps its message.
    r->choose(QStringLiteral("mnuLclass"));
    msgs->clear();
    r->choose(QStringLiteral("Mnusave"));
    EXPECT_EQ(msgs->texts(), (QStringList{QString::fromLatin1(output::kNoPrintPreviewText)}));
}

TEST_F(StudentListScreens, AHiddenItemOpensNeitherTheRegisterNorTheReport)
{
    withhold({{"mnuListofstudentsM", 2, "Hidden"}, {"mnuListofstudentsM", 0, "Hidden"}});
    EXPECT_EQ(ui::ScreenRegistry::instance().open(QStringLiteral("mnuListofstudentsM(2)")), nullptr);
    EXPECT_EQ(msgs->texts(), (QStringList{"You Have No Right To Open This Screen ???"}));
    EXPECT_TRUE(registers().isEmpty());
    output::FrmReports *r = reportWindow();
    ASSERT_NE(r, nullptr);
    const QString before = r->Label2->text();
    msgs->clear();
    r->choose(QStringLiteral("mnuStdlist")); // no option window comes up
    EXPECT_EQ(msgs->texts(), (QStringList{"You Have No Right To Open This Screen ???"}));
    EXPECT_EQ(r->Label2->text(), before);
}

TEST_F(StudentListScreens, AFailingQuerySaysSoAndOpensNothing)
{
    output::FrmReports *r = reportWindow();
    ASSERT_NE(r, nullptr);
    runReport(r, "mnuStdlist", {QStringLiteral("V")});
    const int rows = r->MSHFlexGrid1->Rows();
    cnn().exec(QStringLiteral("DROP TABLE City"));
    msgs->clear();
    runReport(r, "mnuStdlist", {QStringLiteral("V")});
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().first().startsWith(QStringLiteral("RARIDI STUDENT LIST [ CLASS WISE ] Not Shown: ")));
    EXPECT_EQ(r->MSHFlexGrid1->Rows(), rows) << "the grid keeps the last list";
    EXPECT_EQ(r->Label2->text(), "RARIDI STUDENT LIST [ CLASS WISE ]");

    msgs->clear();
    EXPECT_EQ(runList(0, {}), nullptr);
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().first().startsWith(QStringLiteral("CLASS WISE CURRENT STUDENT LIST Not Shown: ")));
}

// ---- The fee outstanding and demand bill reports of the report window ----

class FeeReportScreens : public StudentListScreens {
protected:
    void SetUp() override
    {
        StudentListScreens::SetUp();
        if (IsSkipped())
            return;
        Date::setToday(Date(2024, 6, 15));
        feeSchool();
        for (auto [adm, pcode] : {std::pair{1, 501}, {3, 503}, {7, 507}})
            giveAccount(adm, pcode);
        ledger(501, QDate(2024, 4, 5), "1000", "400");
        ledger(503, QDate(2024, 4, 5), "100", "150.50");
        ledger(507, QDate(2024, 4, 6), "400", "1000");
        sale(1, 501, QDate(2024, 6, 14), "250", "0");
    }
    void afterScreensClosed() override { Date::setToday(Date()); }
    // The period dialog answered with the two dates, or left with Esc.
    static void period(const QString &from, const QString &to) { test::answerPeriod(from, to); }
};

TEST_F(FeeReportScreens, TheEightReportsFromTheirMenuItems)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    output::FrmReports *w = reportWindow();
    ASSERT_NE(w, nullptr);
    auto *g = w->MSHFlexGrid1;
    struct Case {
        const char *item;
        QStringList classes, months; // ticked (none: every item)
        bool period;
        const char *title;
        QStringList col0;
        const char *picture;
    };
    const Case cases[] = {
        {"mnumfeeout", {}, {}, false, "MONTHLY FEE OUTSTANDING REPORT",
         {"", "Fee Month : APRIL[W]", "MINA  3", "MINA  3", "ASHA  1", "OLD  4", "A  125", "TOTAL[R]", "",
          "Fee Month : MAY[W]", "ODD  5", "",
          "Fee Month : [W]", "NOSEX  7", "", "GRAND TOTAL[Y][R]", ""},
         "FrmReports_mnumfeeout"},
        {"mnusout", {"V"}, {}, true, "STUDENTS OUTSTANDING REPORT [ CLASS WISE ]",
         {"", "Class : V [W]", "MINA", "", "Class : V [ A ][W]", "ASHA", "NOSEX", "TOTAL[R]", "", "GRAND TOTAL[Y][R]", ""},
         nullptr},
        {"mnuhj", {"V"}, {"MAY"}, false, "STUDENTS OUTSTANDING REPORT [ CLASS WISE ]",
         {"", "FEE-MONTH: MAY[W]", "CLASS: VI B[R]", "ODD  5", ""}, nullptr},
        {"mnusalesout", {}, {}, false, "SALES OUTSTANDING REPORT", {"ASHA", "", ""}, nullptr},
        {"mnudbillmonthclass", {"VI"}, {"APRIL", "MAY"}, false, "STUDENTS DEMAND BILLS REPORT [ CLASS WISE ]",
         {"", "FEE-MONTH: APRIL[W]", "CLASS: VI A[R]", "A  125", ""}, nullptr},
        {"mnuclassfeestruct", {}, {"APRIL", "MAY"}, false, "CLASSES DEMAND BILLS STRUCTURE",
         {"", "FEE-MONTH: APRIL[W]", "CLASS: O'NEIL A[R]", "KIM  8", "CLASS: V [R]", "MINA  3", "CLASS: V A[R]",
          "ASHA  1", "RAVI  2", "CLASS TOTAL[R]", "CLASS: VI A[R]", "A  125", "FEE-MONTH TOTAL[Y][R]", "",
          "FEE-MONTH: MAY[W]", "CLASS: VI B[R]", "ODD  5", "",
          "GRAND TOTAL[Y][R]", ""},
         "FrmReports_mnuclassfeestruct"},
        {"mnudemandbillsmonth", {"V"}, {"APRIL"}, false, "CLASSES DEMAND BILLS DETAIL",
         {"", "FEE-MONTH: APRIL[W]", "CLASS: V [R]", "MINA  3", "CLASS: V A[R]", "ASHA  1", "RAVI  2", "CLASS TOTAL[R]",
          "FEE-MONTH TOTAL[Y][R]", ""},
         nullptr},
        {"billsoutheadwise", {"V", "VI"}, {"APRIL"}, false, "MONTHLY FEE OUTSTANDINGS [BILL WISE]",
         {"", "FEE-MONTH: APRIL[W]", "CLASS: V [R]", "MINA  3", "CLASS: VI A[R]", "A  125", "FEE-MONTH TOTAL[Y][R]", ""},
         "FrmReports_billsoutheadwise"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_TRUE(output::isGeneralReportBound(QString::fromLatin1(c.item)));
        if (c.period)
            period(QStringLiteral("01/04/2024"), QStringLiteral("30/06/2024"));
        if (QLatin1String(c.item) == QLatin1String("mnusalesout")) {
            w->action(QStringLiteral("mnusalesout"))->trigger(); // asks nothing
            test::settle();
        } else {
            runReport(w, c.item, c.classes, true, c.months);
        }
        EXPECT_EQ(w->Label2->text(), c.title);
        EXPECT_EQ(column(g), c.col0);
        EXPECT_EQ(g->FixedRows(), 1);
        if (c.picture)
            test::saveScreenshot(w, QString::fromLatin1(c.picture));
    }
    // The last one's columns: three per head and the bill's three.
    EXPECT_EQ(headings(g), (QStringList{"CLASS / STUDENT NAME", "BILL NO", "BUS", "PAID", "DUES", "TUITION FEE", "PAID",
                                        "DUES", "BILL TOTAL", "PAID", "DUES"}));
    EXPECT_EQ(g->FixedCols(), 1);
    EXPECT_EQ(g->TextMatrix(4, 10), "984.50");

    // Print Preview prints it under its title; Export To Excel exports it.
    EXPECT_EQ(printTitle([w] { w->choose(QStringLiteral("Mnusave")); }), "MONTHLY FEE OUTSTANDINGS [BILL WISE]");
    w->choose(QStringLiteral("Mnucancel"));
    const QString strings = exported();
    for (const char *t : {"MONTHLY FEE OUTSTANDINGS [BILL WISE]", "FEE-MONTH TOTAL", "MINA  3", "TUITION FEE"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(t))) << t;
}

// A new year whose dues are all carried in (no bill of its own yet): Fee Outstandings
// Summary [ Month Wise ] offers their fee months and lists them, its total the dues the
// pupils' open items hold.
TEST_F(FeeReportScreens, TheMonthWiseOutstandingsListTheDuesCarriedIntoAYearOfNoBills)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    cnn().execScript(QStringLiteral("DELETE FROM StudentFeestructdetail; DELETE FROM StudentFeestruct;"));
    output::FrmReports *w = reportWindow();
    ASSERT_NE(w, nullptr);
    runReport(w, "mnumfeeout", {});
    EXPECT_EQ(w->Label2->text(), "MONTHLY FEE OUTSTANDING REPORT");
    ui::FlexGrid *g = w->MSHFlexGrid1;
    EXPECT_EQ(column(g), (QStringList{"", "Fee Month : APRIL[W]", "MINA  3", "ASHA  1", "TOTAL[R]", "", ""}));
    EXPECT_EQ(column(g, 4), (QStringList{"", "", "901", "902", "[R]", "", ""}));
    const QString dues = Money::fromPaise(cnn()
                                              .scalar(QStringLiteral("SELECT SUM(Dramount - COALESCE(Paid, 0)) "
                                                                     "FROM Openingbalance WHERE Type = 'M'"))
                                              .toLongLong())
                             .toString();
    EXPECT_EQ(dues, "450.00");
    EXPECT_EQ(g->TextMatrix(5, 7), dues) << "the TOTAL's Dues";
}

// A report whose records are counted only once read (the sales outstandings) has one
// scale for its bar from the start: it never goes back, and it ends full.
TEST_F(FeeReportScreens, TheProgressOfARecordCountedReportNeverGoesBack)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    output::FrmReports *w = reportWindow();
    ASSERT_NE(w, nullptr);
    const test::ProgressSteps steps = test::progressSteps([w] {
        w->action(QStringLiteral("mnusalesout"))->trigger();
        test::settle();
    });
    EXPECT_EQ(w->Label2->text(), QStringLiteral("SALES OUTSTANDING REPORT"));
    ASSERT_FALSE(steps.values.isEmpty());
    EXPECT_TRUE(steps.neverBack()) << steps.text().toStdString();
    EXPECT_EQ(steps.values.last(), 100) << steps.text().toStdString();
}

TEST_F(FeeReportScreens, RejectEscAndAWithheldRightLeaveTheWindowAsItWas)
{
    raridi::test::leaveBooksUnchecked("its data file is made without some of the program's tables on purpose");
    output::FrmReports *w = reportWindow();
    ASSERT_NE(w, nullptr);
    runReport(w, "mnuclassfeestruct", {}, true, {"AUGUST"});
    const QString title = w->Label2->text();
    const QStringList shown = column(w->MSHFlexGrid1);
    auto unchanged = [&] {
        EXPECT_EQ(w->Label2->text(), title);
        EXPECT_EQ(column(w->MSHFlexGrid1), shown);
    };
    // Reject, confirmed, in the option window of a one-list and of a two-list report.
    runReport(w, "mnumfeeout", {"APRIL"}, false);
    unchanged();
    runReport(w, "billsoutheadwise", {"V"}, false);
    unchanged();
    // Esc in the period dialog: no option window follows.
    test::ModalWatch watch(QStringLiteral("SOPT")); // an option window that came up would be closed, and seen
    period(QString(), QString());
    test::chooseReport(w, "mnusout");
    watch.stop();
    EXPECT_FALSE(watch.seen());
    unchanged();
    // A withheld right: said, and nothing asked.
    withhold({{"mnuDBillRpt", 13, "Hidden"}, {"mnusalesledger", 0, "Hidden"}, {"mnuDBillRpt", 10, "Print"}});
    msgs->clear();
    w->action(QStringLiteral("mnuhj"))->trigger();
    w->action(QStringLiteral("mnusalesout"))->trigger();
    test::settle();
    EXPECT_EQ(msgs->texts(), (QStringList{"You Have No Right To Open This Screen ???",
                                          "You Have No Right To Open This Screen ???"}));
    unchanged();
    // The structure's Print right is withheld: no print dialog, no export.
    msgs->clear();
    EXPECT_TRUE(printTitle([w] { w->choose(QStringLiteral("Mnusave")); }).isEmpty());
    w->choose(QStringLiteral("Mnucancel"));
    EXPECT_TRUE(exported().isEmpty());
    EXPECT_EQ(msgs->texts(), (QStringList{"You Have No Right To Print Here ???", "You Have No Right To Print Here ???"}));
    // A report that cannot be read says so once; the window keeps what it showed.
    cnn().exec(QStringLiteral("DROP TABLE Voucherdetail"));
    msgs->clear();
    period(QStringLiteral("01/04/2024"), QStringLiteral("30/06/2024"));
    runReport(w, "mnusout", {"V"});
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().first().startsWith(QStringLiteral("STUDENTS OUTSTANDING REPORT [ CLASS WISE ] Not Shown: ")))
        << msgs->texts().first().toStdString();
    unchanged();
}

} // namespace
