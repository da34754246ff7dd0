// The project fee plan window: rows put in and taken back as a clerk does, Accept
// replacing the stored plan as one transaction, a plan row whose master is gone
// written back unchanged, Delete, and the rights of its menu item.

#include "FeesFixture.h"

#include "fees/FrmProjectFeePlan.h"
#include "fees/ModProjectFeePlan.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "users/Rights.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::fees;
using raridi::test::find;

namespace {

class ProjectFeePlan : public test::FeesTest {
protected:
    void SetUp() override
    {
        FeesTest::SetUp();
        if (IsSkipped())
            return;
        addClass(1, QStringLiteral("NURSERY"));
        addClass(2, QStringLiteral("LKG"));
        addProjectType(1, QStringLiteral("CHILD AID"));
        addProjectType(2, QStringLiteral("SPONSOR"));
    }
    void openWindow()
    {
        window = std::make_unique<FrmProjectFeePlan>();
        test::showWindow(window.get());
        type = find<QLineEdit>(window.get(), "Text8");
        klass = find<QLineEdit>(window.get(), "Text3");
        amount = find<QLineEdit>(window.get(), "Text5");
        ok = find<QPushButton>(window.get(), "Command1");
        accept = find<QPushButton>(window.get(), "Command2");
        grid = find<ui::FlexGrid>(window.get(), "MSHFlexGrid1");
    }
    void TearDown() override
    {
        window.reset();
        FeesTest::TearDown();
    }
    void put(const QString &t, const QString &c, const QString &a)
    {
        retype(type, t);
        retype(klass, c);
        retype(amount, a);
        test::click(ok);
    }
    QStringList gridRows()
    {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, 0) + QLatin1Char('|') + grid->TextMatrix(r, 1) + QLatin1Char('|') + grid->TextMatrix(r, 2);
        return out;
    }
    QStringList plan()
    {
        return rows(QStringLiteral("SELECT ProjectType, Classcode, Amount FROM ProjectFeePlan ORDER BY ProjectType, Classcode"));
    }

    std::unique_ptr<FrmProjectFeePlan> window;
    QLineEdit *type = nullptr, *klass = nullptr, *amount = nullptr;
    QPushButton *ok = nullptr, *accept = nullptr;
    ui::FlexGrid *grid = nullptr;
};

TEST_F(ProjectFeePlan, RowsGoInAndComeBackAndAcceptReplacesThePlan)
{
    openWindow();
    struct Case {
        const char *type;
        const char *klass;
        const char *amount;
        const char *message; // nullptr: put into the grid
    };
    const Case cases[] = {
        {"child aid", "nursery", "300", nullptr},
        {"CHILD AID", "LKG", "-25", nullptr},
        {"SPONSOR", "NURSERY", "0", "Please Enter Project Fee Amt ???"},
        {"SPONSOR", "NURSERY", "", "Please Enter Project Fee Amt ???"},
        {" Child Aid ", "nursery", "10", "Duplicate Fee Name Not Allowed !!!"},
        {"", "NURSERY", "10", "Please Enter Project-Type !!!"},
        {"SPONSOR", "", "10", "Please Enter Class Name !!!"},
        {"SPONSOR", "NURSERY", "120.5", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.klass + "/" + c.amount);
        msgs->clear();
        put(QString::fromLatin1(c.type), QString::fromLatin1(c.klass), QString::fromLatin1(c.amount));
        if (c.message)
            EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        else
            EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->last().toStdString();
    }
    EXPECT_EQ(gridRows(), QStringList({"CHILD AID|NURSERY|300.00", "CHILD AID|LKG|-25.00", "SPONSOR|NURSERY|120.50"}));
    // Taking back two rows before Ok returns the first to the grid.
    grid->setFocus();
    grid->setCurrentCell(1, 0);
    QTest::keyClick(grid, Qt::Key_Return);
    grid->setFocus();
    grid->setCurrentCell(1, 0);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(type->text(), "CHILD AID");
    EXPECT_EQ(klass->text(), "LKG");
    EXPECT_EQ(gridRows(), QStringList({"SPONSOR|NURSERY|120.50", "CHILD AID|NURSERY|300.00"}));
    // Accept with LKG still taken back: it leaves the plan.
    msgs->clear();
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Accept  !!!\rAre you Sure ?"});
    EXPECT_EQ(plan(), QStringList({"1|1|30000", "2|1|12050"}));
    EXPECT_EQ(auditRows(), QStringList{"Project Fee Plan|2|Created"});
}

TEST_F(ProjectFeePlan, AFailingWriteLeavesTheStoredPlanAndAnOrphanRowIsKept)
{
    // Class 9 left the class master: the plan keeps its code.
    cnn().exec(QStringLiteral("INSERT INTO ProjectFeePlan (ProjectType, Classcode, Amount) VALUES (1, 1, 30000), (2, 9, 5000)"));
    const std::vector<ProjectFeeRow> stored = listProjectFeePlan(cnn());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].className, "");
    EXPECT_EQ(stored[1].classCode, 9);
    // Two rows of one type and class cannot both be written: nothing changes.
    std::vector<ProjectFeeRow> broken = stored;
    broken.push_back({QStringLiteral("CHILD AID"), QStringLiteral("NURSERY"), Money::fromRupees(1), 1, 1});
    const auto out = SaveProjectFeePlan(cnn(), broken);
    EXPECT_EQ(out.status, masters::SaveOutcome::Refused);
    EXPECT_EQ(plan(), QStringList({"1|1|30000", "2|9|5000"}));
    EXPECT_TRUE(auditRows().isEmpty());
    // Through the window, the orphan row is written back as it was.
    openWindow();
    put(QStringLiteral("SPONSOR"), QStringLiteral("LKG"), QStringLiteral("75"));
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(plan(), QStringList({"1|1|30000", "2|2|7500", "2|9|5000"}));
    EXPECT_EQ(auditRows(), QStringList{"Project Fee Plan|3|Modified"});
    // Delete empties the plan and the grid.
    msgs->yes();
    test::click(find<QPushButton>(window.get(), "Command3"));
    EXPECT_TRUE(plan().isEmpty());
    EXPECT_TRUE(gridRows().isEmpty());
}

TEST_F(ProjectFeePlan, NoAcceptWithoutTheEntryRight)
{
    cnn().exec(QStringLiteral("INSERT INTO ProjectFeePlan (ProjectType, Classcode, Amount) VALUES (1, 1, 30000)"));
    withhold({{"mnuFeeMasterCreation", 3, "Entry"}});
    openWindow();
    msgs->clear();
    window->SaveProjectFeePlan(); // the action itself, whatever the button shows
    window->DeleteProjectFeePlan();
    EXPECT_EQ(msgs->count(), 2) << "each action said why it refused";
    EXPECT_FALSE(msgs->saw(QStringLiteral("Are you Sure")));
    EXPECT_EQ(plan(), QStringList{"1|1|30000"});
    EXPECT_TRUE(auditRows().isEmpty());
}

} // namespace
