// The issue-return register: the period's loans by status, both period ends included.

#include "LibraryFixture.h"

#include "library/ModIssueRegister.h"
#include "output/FrmRaridiRegister.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::library;

namespace {

// Checks the issue-return register twice over the same loans: as rows straight from
// issueReturnRegister, and as lines in the register window reached through its menu item and two
// dialogs. The seed puts one loan on each side of both ends of April 2024, and every second loan
// is returned, so each status has a known answer. IssueRegisterWindow inherits this seed and adds
// the steps that answer the dialogs. A last test follows the chooser list to the issue and return
// screens.
class IssueRegister : public test::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        if (IsSkipped())
            return;
        // Serial numbers 10 and 11 differ from product numbers 1 and 2, so a mix-up of the two
        // would show. GITANJALI has category 0, which no Category row has.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'V');"
            "INSERT INTO Category (Categoryno, Category) VALUES (1, 'NOVEL');"
            "INSERT INTO Admission (Admissionno, Studentname, Classcode, Rollno) VALUES (5, 'ASHA', 1, 7);"
            "INSERT INTO Product (Pno1, Pname, Type) VALUES (1, 'GODAN', 2), (2, 'GITANJALI', 2);"
            "INSERT INTO Bookmaster (Bookserialno, Pno1, Title, Category) VALUES (10, 1, 'GODAN', 1), (11, 2, 'GITANJALI', 0)"));
        // Issues on the period's first day, its last day, and one day either side.
        const Date days[] = {Date(2024, 3, 31), Date(2024, 4, 1), Date(2024, 4, 30), Date(2024, 5, 1)};
        // Doubles as the issue number: 1 is 31 March, 2 is 1 April, 3 is 30 April and 4 is 1 May.
        int n = 0;
        for (const Date &d : days) {
            ++n;
            cnn().exec(QStringLiteral("INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno, Noofbooks) VALUES (?, ?, 1, 5, 1)"),
                       {n, d});
            // Issues 2 and 4 are returned, so inside April one loan is back and one is pending.
            const bool back = n % 2 == 0;
            // The product is 1 + n % 2: issue 2 is GODAN and issue 3 is GITANJALI. A loan that is
            // not back gets an empty parameter as its return date.
            cnn().exec(QStringLiteral("INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Duedate, Return, Returndate) "
                                      "VALUES (?, ?, 1, ?, ?, ?)"),
                       {n, 1 + n % 2, d.addDays(14), back ? 1 : 0, back ? db::Param(d.addDays(3)) : db::Param()});
        }
    }
};

TEST_F(IssueRegister, StatusesAtThePeriodEnds)
{
    struct Case {
        LoanStatus status;
        QStringList issues;
    };
    // Issues 1 and 4 lie one day outside the period and must be missing under each status.
    const Case cases[] = {
        {LoanStatus::All, {"2", "3"}},
        {LoanStatus::Pending, {"3"}},
        {LoanStatus::Returned, {"2"}},
    };
    for (const Case &c : cases) {
        QStringList issues;
        // Both days passed are inside the period: issue 2 falls on the first, issue 3 on the last.
        for (const QStringList &row : issueReturnRegister(cnn(), Date(2024, 4, 1), Date(2024, 4, 30), c.status))
            issues << row[0];
        EXPECT_EQ(issues, c.issues) << int(c.status);
    }
    const auto rows = issueReturnRegister(cnn(), Date(2024, 4, 1), Date(2024, 4, 30), LoanStatus::All);
    // The rows are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(rows.size(), 2u);
    // Issue 2 of 1 April is due 14 days later, on the 15th, and came back after 3 days, on the
    // 4th. The register writes years with two digits.
    EXPECT_EQ(rows[0], (QStringList{"2", "01/04/24", "10", "GODAN", "NOVEL", "ASHA", "V", "7", "15/04/24", "04/04/24"}));
    EXPECT_EQ(rows[1][3], "GITANJALI");
    EXPECT_EQ(rows[1][4], "") << "no category";
    EXPECT_EQ(rows[1][9], "") << "not back yet";
}

} // namespace

// The register from its menu item: the period and the status asked, the lines in the
// register window, which the next run reuses.
namespace {

class IssueRegisterWindow : public IssueRegister {
protected:
    // The register window outlives the run that made it, so it is closed here and does not reach
    // the next test.
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<output::FrmRaridiRegister *>(w))
                w->close();
        // A deletion put off with deleteLater waits for the event loop; sending these events
        // carries it out now, before the base class tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        IssueRegister::TearDown();
    }
    // Runs the menu item: the period typed (or Esc), then the status row ticked.
    output::FrmRaridiRegister *run(const QString &from, const QString &to, int statusRow)
    {
        // Set up before the menu item is opened, because a modal dialog holds up that call until
        // it is answered. The second handler is set inside the first, so it is ready before the
        // date window closes.
        test::whenModal(QStringLiteral("FrmDatedialog"), [from, to, statusRow](QWidget *d) {
            test::whenModal(QStringLiteral("VQ_FrmCusparty"), [statusRow](QWidget *w) {
                auto *g = test::find<ui::FlexGrid>(w, "MSHFlexGrid1");
                // Row 1 asks for all loans, 2 for pending and 3 for returned; Space ticks the row.
                g->setCurrentCell(statusRow, 2);
                QTest::keyClick(g, Qt::Key_Space);
                test::click(test::find<QPushButton>(w, "Command1"));
            });
            // An empty start date stands for Esc. The status window still follows, which is why
            // its handler is set before this return.
            if (from.isEmpty()) {
                test::pressKey(test::find<QWidget>(d, "MaskEdBox1"), Qt::Key_Escape);
                return;
            }
            test::find<ui::MaskedDateEdit>(d, "MaskEdBox1")->setText(from);
            test::find<ui::MaskedDateEdit>(d, "MaskEdBox2")->setText(to);
            test::pressKey(test::find<QWidget>(d, "MaskEdBox2"), Qt::Key_Return);
        });
        // The menu item hands back no screen, so the register is looked for among the top-level
        // windows below.
        EXPECT_EQ(ui::ScreenRegistry::instance().open(QStringLiteral("mnuissueretregister(0)")), nullptr);
        test::settle();
        output::FrmRaridiRegister *shown = nullptr;
        // A register that exists but is hidden does not count as shown.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *r = qobject_cast<output::FrmRaridiRegister *>(w); r && r->isVisible())
                shown = r;
        return shown;
    }
    static QStringList issues(output::FrmRaridiRegister *w)
    {
        QStringList out;
        // Row 0 holds the headings, and column 0 the issue number.
        for (int r = 1; r < w->MSHFlexGrid1->Rows(); ++r)
            out << w->MSHFlexGrid1->TextMatrix(r, 0);
        return out;
    }
};

TEST_F(IssueRegisterWindow, StatusesThroughTheWindowAndOneWindowReused)
{
    struct Case {
        int row;
        QStringList issues; // with the closing blank row
    };
    const Case cases[] = {{1, {"2", "3", ""}}, {2, {"3", ""}}, {3, {"2", ""}}};
    output::FrmRaridiRegister *first = nullptr;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        output::FrmRaridiRegister *w = run(QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"), c.row);
        ASSERT_NE(w, nullptr);
        // The first run's window is remembered, and each later run must give the same pointer.
        if (!first)
            first = w;
        EXPECT_EQ(w, first) << "one register window";
        EXPECT_EQ(issues(w), c.issues);
        EXPECT_EQ(w->MSHFlexGrid1->TextMatrix(0, 5), "ISSUED TO STUDENT");
    }
    EXPECT_EQ(first->title(), "ISSUE/RETURN REGISTER FROM 01/04/2024 TO 30/04/2024");
    // Esc in the date window keeps the period last set.
    output::FrmRaridiRegister *w = run(QString(), QString(), 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(issues(w), (QStringList{"2", "3", ""}));
}

// The toolbar's library button opens the issue and return screens by their menu items.
TEST_F(IssueRegisterWindow, ChooserOpensTheScreensOfItsFirstTwoTasks)
{
    struct Case {
        int downs;
        const char *key;
    };
    // The Down presses start from the first entry: 0 picks the issue, 1 the return, and 4 reaches
    // the last of the five. The entries tried past the second open neither screen.
    const Case cases[] = {{0, "mnuLibissue(0)"}, {1, "mnuReturn(0)"}, {2, nullptr}, {4, nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.downs);
        // Must be waiting before the chooser is opened, since it answers the modal list.
        test::whenModal(QStringLiteral("FrmAskoption"), [c](QWidget *w) {
            auto *list = test::find<QListWidget>(w, "List1");
            EXPECT_EQ(list->count(), 5);
            for (int i = 0; i < c.downs; ++i)
                QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        });
        ui::ScreenRegistry::instance().open(QStringLiteral("ChooseLibraryScreen"));
        test::settle();
        // Both screens are looked up in each case, so opening the wrong one fails as well as
        // opening none. A null key expects both to be closed.
        for (const char *key : {"mnuLibissue(0)", "mnuReturn(0)"})
            EXPECT_EQ(ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(key)) != nullptr,
                      c.key && QLatin1String(c.key) == QLatin1String(key))
                << key;
        // Without this, the screen opened in one case would still be found in the next.
        test::closeAllScreens();
    }
}

} // namespace
