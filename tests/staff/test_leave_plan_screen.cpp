// The leave plan screen through its widgets: a new plan, the refusals, modify from the
// list, delete.

#include "StaffFixture.h"

#include "staff/FrmLeavePlan.h"
#include "staff/ModEmpStatus.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;
using raridi::test::find;

namespace {

// Drives the leave plan screen by key presses and clicks, then compares the message boxes, the
// widgets and the stored rows. Answers to the questions are prepared in msgs before the click that
// raises them.
class LeavePlanScreen : public test::StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "INSERT INTO Emptype (Sno, Sname) VALUES (1, 'PERMANENT'), (2, 'TEMPORARY');"
            "INSERT INTO AttendanceType (Sno, Type, Attendancetype, Sname, CountDays) VALUES "
            "(91, 'L', 'CASUAL LEAVE', 'CL', 1), (92, 'L', 'MEDICAL LEAVE', 'ML', 1)"));
    }
    // May return null when the registry opens no screen, so the caller asserts on the result
    // before it looks for widgets.
    QWidget *open()
    {
        QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kLeavePlanMenuKey));
        if (w)
            test::showWindow(w);
        return w;
    }
    // Selecting everything and pressing Backspace first means that an empty text really empties
    // the box, which the refusal for missing days depends on.
    static void retype(QWidget *w, const char *name, const QString &t)
    {
        auto *box = find<QLineEdit>(w, name);
        test::focus(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        if (!t.isEmpty())
            QTest::keyClicks(box, t);
    }
    // Return after the typing completes the entry: "casual leave" typed into Text9 this way is
    // followed by 91 in Text4.
    static void enter(QWidget *w, const char *name, const QString &t)
    {
        retype(w, name, t);
        test::pressKey(find<QLineEdit>(w, name), Qt::Key_Return);
    }
    // Clearing first leaves only the texts of this click in msgs, and the yes has to be set before
    // the click because the question comes up during it.
    void accept(QWidget *w)
    {
        msgs->clear();
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
    }
};

} // namespace

// One screen goes through the whole life of a plan, so every part relies on the state left by the
// part before it.
TEST_F(LeavePlanScreen, NewPlanRefusalsModifyAndDelete)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    // With no plan stored, the first number offered is 1.
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "1");
    enter(w, "Text8", "permanent");
    enter(w, "Text9", "casual leave");
    EXPECT_EQ(find<QLineEdit>(w, "Text4")->text(), "91");
    const struct {
        const char *days;
        const char *message;
    } refused[] = {{"", "Please Enter Valid Days ???"}, {"0", "Valid Days Cannot Be Zero ???"},
                   {"-2", "Valid Days Cannot Be Zero ???"}};
    // No yes is prepared here: the refusal has to come before the question, so exactly one text is
    // expected per click.
    for (const auto &c : refused) {
        retype(w, "Text2", c.days);
        msgs->clear();
        test::click(find<QPushButton>(w, "Command2"));
        EXPECT_EQ(msgs->texts(), QStringList({c.message})) << c.days;
    }
    retype(w, "Text2", "1.5");
    accept(w);
    EXPECT_EQ(msgs->texts(), QStringList({"Accept  !!!\rAre you Sure ?"}));
    EXPECT_EQ(rows("SELECT Sno, Emptype, Leavetype, Validdays FROM LeavePlan"), QStringList({"1|1|91|1.5"}));
    // After the save the screen moves on by itself to the next free number, ready for another new
    // plan.
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");
    auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_EQ(g->TextMatrix(1, 1), "PERMANENT");

    // The same pair again under the next number.
    enter(w, "Text8", "permanent");
    enter(w, "Text9", "91"); // by its number
    retype(w, "Text2", "4");
    msgs->clear();
    test::click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs->texts(), QStringList({"Duplicate Leave Plan Not Allowed ???"}));

    // Back to plan 1, changed.
    retype(w, "Text1", "1");
    // Typing a stored number is enough to load its plan, without Return, and the caption shows
    // that Accept will now change a row instead of adding one.
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    EXPECT_EQ(find<QLineEdit>(w, "Text9")->text(), "CASUAL LEAVE");
    retype(w, "Text2", "12");
    accept(w);
    // A single value proves that the plan was changed in place and that the refused duplicate was
    // not stored.
    EXPECT_EQ(column("SELECT Validdays FROM LeavePlan"), QStringList({"12"}));
    EXPECT_EQ(auditRows(), QStringList({"Leave Plan|1|Created", "Leave Plan|1|Modified"}));

    // The delete asks first as well, so its yes is set before the click.
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(column("SELECT COUNT(*) FROM LeavePlan"), QStringList({"0"}));
    // Once the plan is gone the screen is back to entering a new one.
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
}
