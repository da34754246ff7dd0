// The student lists as a clerk opens them from the main window: the five registers of
// List of Students with the criteria window answered through its grids and check box,
// the report window's three lists with the option window answered, Reject opening
// nothing, the rights of each, the text print's title and rows and the export read back.
// Each list's picture goes to the gallery.

#include "RegistersFixture.h"

#include "common/ExportExcel.h"
#include "output/FrmRPrintDialog.h"
#include "output/FrmRaridiRegister.h"
#include "output/FrmReports.h"
#include "output/OutputSeams.h"
#include "output/RegisterOutput.h"
#include "output/TextPrint.h"
#include "registers/RegisterScreens.h"
#include "shell/FrmMainRaridi.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/RegisterUsers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

using Toggles = std::vector<std::pair<int, QString>>; // criteria grid, row text

class StudentListScreens : public test::RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        if (IsSkipped())
            return;
        school();
        common::setExportFolder(tempDir() + QStringLiteral("/export"));
        auto &registry = ui::ScreenRegistry::instance();
        registerUsersScreens(registry);
        output::registerOutputScreens(registry);
        registers::registerScreens(registry);
        main_ = new shell::FrmMainRaridi;
        main_->show();
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<output::FrmRaridiRegister *>(w))
                w->close();
        output::setModalRunner({});
        RegistersTest::TearDown();
        delete main_.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QList<output::FrmRaridiRegister *> registers()
    {
        QList<output::FrmRaridiRegister *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *r = qobject_cast<output::FrmRaridiRegister *>(w); r && r->isVisible())
                out << r;
        return out;
    }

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
        const QList<output::FrmRaridiRegister *> before = registers();
        QAction *item = main_->menuAction(QStringLiteral("mnuListofstudentsM"), index);
        EXPECT_TRUE(item && item->isEnabled());
        if (!item)
            return nullptr;
        item->trigger();
        test::settle();
        output::FrmRaridiRegister *shown = nullptr;
        for (output::FrmRaridiRegister *r : registers())
            if (!before.contains(r)) {
                EXPECT_EQ(shown, nullptr) << "two register windows";
                shown = r;
            }
        return shown;
    }

    output::FrmReports *reportWindow()
    {
        test::click(main_->toolButton(QStringLiteral("Option17")));
        test::settle();
        return qobject_cast<output::FrmReports *>(ui::ScreenRegistry::instance().openInstance(QStringLiteral("FrmReports")));
    }
    // Runs a report of the window with the option window answered: the entries ticked
    // by their text, then Accept (or Reject, confirmed).
    void runReport(output::FrmReports *w, const char *item, const QStringList &ticks, bool accept = true)
    {
        test::whenModal(QStringLiteral("SOPT"), [ticks, accept](QWidget *o) {
            auto *list = find<QListWidget>(o, "List1");
            for (const QString &t : ticks) {
                const auto found = list->findItems(t, Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1) << t.toStdString();
                list->setCurrentItem(found.first());
                QTest::keyClick(list, Qt::Key_Space);
            }
            test::click(find<QPushButton>(o, accept ? QStringLiteral("Command1") : QStringLiteral("Command2")));
        });
        if (!accept)
            msgs->yes();
        w->action(QString::fromLatin1(item))->trigger();
        test::settle();
    }

    // Column `col` of the rows below the headings; a yellow cell marked [Y], bold [B],
    // white on blue [W], red text [R].
    static QStringList column(ui::FlexGrid *g, int col = 0)
    {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r) {
            g->setCurrentCell(r, col);
            QString t = g->TextMatrix(r, col);
            if (g->CellBackColor() == ui::vbColor(0x00FFFF))
                t += QStringLiteral("[Y]");
            if (g->CellBackColor() == QColor(0, 0, 255) && g->CellForeColor() == QColor(255, 255, 255))
                t += QStringLiteral("[W]");
            if (g->CellForeColor() == QColor(255, 0, 0))
                t += QStringLiteral("[R]");
            if (g->CellFontBold())
                t += QStringLiteral("[B]");
            out << t;
        }
        return out;
    }
    static QStringList headings(ui::FlexGrid *g)
    {
        QStringList out;
        for (int c = 0; c < g->Cols(); ++c)
            out << g->TextMatrix(0, c);
        return out;
    }
    // The title the text print carries (its dialog answered with Reject); empty when
    // no dialog came up.
    QString printTitle(const std::function<void()> &print)
    {
        QString title;
        output::setModalRunner([&title](QDialog &d) {
            if (auto *dlg = qobject_cast<output::FrmRPrintDialog *>(&d))
                title = dlg->Check6->toolTip();
            return 0;
        });
        print();
        output::setModalRunner({});
        return title;
    }
    QString exported()
    {
        const QString dir = tempDir() + QStringLiteral("/export");
        const QStringList files = QDir(dir).entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Time);
        if (files.isEmpty())
            return {};
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir + QLatin1Char('/') + files.first(),
                                              QStringLiteral("xl/sharedStrings.xml")});
        unzip.waitForFinished();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    }

    QPointer<shell::FrmMainRaridi> main_;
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
                                      "MINA", "NO. OF STUDENTS : 1[B]", "", "CLASS : V A[Y]", "ASHA", "RAVI",
                                      "NO. OF STUDENTS : 2[B]", "", "CLASS : VI B[Y]", "ODD", "NO. OF STUDENTS : 1[B]",
                                      "", "", "TOTAL NO OF STUDENTS : 5[B]", "", ""}));
    test::saveScreenshot(w, QStringLiteral("FrmRaridiRegister_StudentClassWise"));
    EXPECT_EQ(printTitle([w] { w->clickButton(QStringLiteral("Print")); }), "CLASS WISE CURRENT STUDENT LIST");
    w->clickButton(QStringLiteral("Export"));
    const QString strings = exported();
    for (const char *t : {"CLASS WISE CURRENT STUDENT LIST", "WARD TYPE", "CLASS : O'NEIL A", "KIM", "FEMALE",
                          "TOTAL NO OF STUDENTS : 5"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(t).toHtmlEscaped())) << t;

    // Both statuses, section A, general and staff wards.
    auto *some = runList(0, {{1, QStringLiteral("NOT CONTINUED")}, {3, QStringLiteral("A")},
                             {4, QStringLiteral("GENERAL WARDS")}, {4, QStringLiteral("STAFF WARDS")}});
    ASSERT_NE(some, nullptr);
    EXPECT_EQ(some->title(), "CLASS WISE ALL STUDENT LIST (CURRENT+PREVIOUS)");
    EXPECT_EQ(column(some->MSHFlexGrid1), (QStringList{"", "CLASS : V A[Y]", "ASHA", "RAVI", "OLD",
                                                        "NO. OF STUDENTS : 3[B]", "", "", "TOTAL NO OF STUDENTS : 3[B]",
                                                        "", ""}));
    EXPECT_EQ(registers().size(), 2) << "each run has a window of its own";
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
         {"", "SESSION : 2024-25[Y]", "CLASS : O'NEIL A[B]", "KIM", "", "CLASS : V A[B]", "ASHA", "",
          "CLASS : VI B[B]", "ODD", "NO. OF SESSION STUDENTS : 3[B]", "", "SESSION : 2025-26[Y]", "CLASS : V A[B]",
          "RAVI", "NO. OF SESSION STUDENTS : 1[B]", "", "TOTAL NO OF STUDENTS : 4[B]", ""},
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
    EXPECT_EQ(msgs->texts(), (QStringList{"You Have No Right To Open This Screen ???"}));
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

} // namespace
