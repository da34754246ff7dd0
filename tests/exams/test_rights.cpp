// The rights of the "Master Creation - Result" items hold in every exam master window
// and action, however the window was reached: the menu, a quick-add "+" button of
// another screen, or the result chooser (which puts no rights onto the buttons).

#include "ExamsFixture.h"

#include "exams/FrmExamMasters.h"
#include "exams/ModExamMasters.h"
#include "exams/ModSubjectmaster.h"
#include "exams/RegisterExams.h"
#include "support/Widgets.h"
#include "ui/LookupBox.h"
#include "users/Rights.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

// Goes through a table of cases, each with one right withheld, and checks that the attempted
// action brings a single refusal and leaves the compared tables as they were. Route picks how the
// window is opened and Action picks what act() does in it, while a case's index ties together the
// right, the menu key and the quick-add kind. SetUp() stores records under number 1, which act()
// types when it wants a stored one. The shorter tests look at the buttons themselves and at the
// grade window that the menu and the chooser share.
enum class Route { Menu, QuickAdd, Chooser };
enum class Action { SaveNew, SaveStored, Delete, Plus };

class ExamRights : public test::ExamsTest {
protected:
    void SetUp() override
    {
        ExamsTest::SetUp();
        // A skip in the base SetUp() returns from that function alone, so it has to be asked for
        // here before the inserts run.
        if (IsSkipped())
            return;
        // Every table filled here gets a record number 1, so the 1 typed by act() finds a stored
        // record and its 5 a free number. The stored timing runs from nine to ten, which keeps it
        // clear of the eleven to twelve that act() enters for a new one.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (1, 'ANNUAL', 1);"
            "INSERT INTO Grade (Gradeno, Gradename, Subgroup, SubSection) VALUES (1, 'A1', 0, 0);"
            "INSERT INTO DIndicator (DIndicatorno, DIndicatorname) VALUES (1, 'NEAT');"
            "INSERT INTO ExTime (ExTimeno, ExTime, FromTime, ToTime, Tname) VALUES (1, 'I', '09:00:00', '10:00:00', 'I');"
            "INSERT INTO RegularTest (RegularTestno, RegularTestName, RegularTestFor) VALUES (1, 'UNIT I', 1);"));
    }

    // Runs the action in the window and tells what the clerk was told.
    QStringList act(exams::ExamMasterForm *form, Action action)
    {
        // Earlier messages are dropped, so the returned list holds just what this action brought.
        msgs->clear();
        auto *number = find<QLineEdit>(form, "Text1");
        switch (action) {
        case Action::SaveNew:
        case Action::SaveStored: {
            retype(number, QString());
            retype(number, action == Action::SaveStored ? QStringLiteral("1") : QStringLiteral("5"));
            // A stored record fills the boxes by itself once its number is typed; a new one starts
            // empty. It gets valid entries here, because a complaint about an empty box could
            // otherwise come in place of the refusal under test.
            if (action == Action::SaveNew) {
                const bool timing = form->kind() == exams::ExamMaster::Timing;
                fill(form, {{"Text2", timing ? QStringLiteral("z") : QStringLiteral("new one")}});
                if (timing)
                    fill(form, {{"MaskEdBox1", "1100am"}, {"MaskEdBox2", "1200pm"}});
                // Both kinds need a Text12 entry: the group for an exam, the exam for a regular
                // test. Code 1 serves for either.
                if (form->kind() == exams::ExamMaster::Exam || form->kind() == exams::ExamMaster::RegularTest)
                    fill(form, {{"Text12", "1"}});
            }
            // The form's method is called directly, here and for the delete, instead of clicking
            // the button. A disabled button ignores clicks, so a click in a greyed window would
            // tell nothing about the check behind it.
            form->save();
            break;
        }
        case Action::Delete:
            retype(number, QString());
            retype(number, QStringLiteral("1"));
            form->deleteClicked();
            break;
        case Action::Plus:
            form->plusClicked(QStringLiteral("Command5"));
            break;
        }
        test::settle();
        return msgs->texts();
    }
};

TEST_F(ExamRights, EveryWindowAndActionMeetsItsItemsRights)
{
    // The expected texts are taken from refusalText(), so the cases fix which role is refused and
    // not how the refusal is worded.
    const QString noEntry = users::refusalText(users::Role::Save);
    const QString noModify = users::refusalText(users::Role::Modify);
    const QString noDelete = users::refusalText(users::Role::Delete);
    const QString noOpen = users::refusalText(users::Role::Open);
    const struct {
        const char *what;
        exams::ExamMaster kind;
        Route route;
        // Used three times per case: in the withheld right, as the place in menuKeys and as the
        // place in kinds. Index 6, for example, stands for kTimingMenuKey and "extime".
        int index; // of mnuExammastercreation
        const char *withheld;
        Action action;
        // The refusal need not name the withheld right. Withholding Entry gives the QuickAdd text
        // on the exam's plus button, and the Open text for a new regular test.
        QString refusal;
    } cases[] = {
        {"exam, new", exams::ExamMaster::Exam, Route::Menu, 0, "Entry", Action::SaveNew, noEntry},
        {"exam, change", exams::ExamMaster::Exam, Route::Menu, 0, "Modify", Action::SaveStored, noModify},
        {"exam, delete", exams::ExamMaster::Exam, Route::Menu, 0, "Delete", Action::Delete, noDelete},
        {"exam, its group's +", exams::ExamMaster::Exam, Route::Menu, 0, "Entry", Action::Plus,
         users::refusalText(users::Role::QuickAdd)},
        {"exam pop-up, new", exams::ExamMaster::Exam, Route::QuickAdd, 0, "Entry", Action::SaveNew, noEntry},
        {"exam pop-up, delete", exams::ExamMaster::Exam, Route::QuickAdd, 0, "Delete", Action::Delete, noDelete},
        {"timing, a stored one needs Modify", exams::ExamMaster::Timing, Route::Menu, 6, "Modify", Action::SaveStored,
         noModify},
        {"timing, a new one needs Entry", exams::ExamMaster::Timing, Route::Menu, 6, "Entry", Action::SaveNew, noEntry},
        {"timing pop-up, delete", exams::ExamMaster::Timing, Route::QuickAdd, 6, "Delete", Action::Delete, noDelete},
        {"grade, new", exams::ExamMaster::Grade, Route::Menu, 7, "Entry", Action::SaveNew, noEntry},
        {"grade from the result chooser, delete", exams::ExamMaster::Grade, Route::Chooser, 7, "Delete", Action::Delete,
         noDelete},
        {"grade from the result chooser, change", exams::ExamMaster::Grade, Route::Chooser, 7, "Modify",
         Action::SaveStored, noModify},
        // Items without rights of their own: an operator has the whole item or none of it.
        {"indicator, change", exams::ExamMaster::Indicator, Route::Menu, 9, "Modify", Action::SaveStored, noOpen},
        {"indicator, delete", exams::ExamMaster::Indicator, Route::Menu, 9, "Delete", Action::Delete, noOpen},
        {"regular test, new", exams::ExamMaster::RegularTest, Route::Menu, 11, "Entry", Action::SaveNew, noOpen},
        {"regular test pop-up, change", exams::ExamMaster::RegularTest, Route::QuickAdd, 11, "Modify",
         Action::SaveStored, noOpen},
        {"regular test, the exam's +", exams::ExamMaster::RegularTest, Route::Menu, 11, "Entry", Action::Plus, noOpen},
        {"subject, new", exams::ExamMaster::Subject, Route::Menu, 3, "Entry", Action::SaveNew, noEntry},
        {"subject, change", exams::ExamMaster::Subject, Route::Menu, 3, "Modify", Action::SaveStored, noModify},
        {"subject pop-up, change", exams::ExamMaster::Subject, Route::QuickAdd, 3, "Modify", Action::SaveStored,
         noModify},
        {"subject pop-up, delete", exams::ExamMaster::Subject, Route::QuickAdd, 3, "Delete", Action::Delete, noDelete},
    };
    // Ordered by the case's index, with nullptr where no case takes the menu route. A new Menu
    // case on such an index needs its key put in here first.
    const char *menuKeys[] = {exams::kExamMenuKey, nullptr, nullptr, exams::kSubjectMenuKey, nullptr, nullptr,
                              exams::kTimingMenuKey, exams::kGradeMenuKey, nullptr, exams::kIndicatorMenuKey,
                              nullptr, exams::kRegularTestMenuKey};
    // Filled at 0, 3, 6 and 11, the indexes of the QuickAdd cases. Grade, at 7, stays empty
    // because its second route is the chooser.
    const char *kinds[] = {"exam", "", "", "subject", "", "", "extime", "", "", "", "", "regulartest"};
    bool operatorAdded = false;
    for (const auto &c : cases) {
        // Read again for each case, so that a case is measured against the state it found and one
        // failure does not spread to the cases after it.
        const QStringList before = rows(QStringLiteral("SELECT COUNT(*) FROM Exam")) +
                                   rows(QStringLiteral("SELECT * FROM ExTime")) +
                                   rows(QStringLiteral("SELECT * FROM Grade")) +
                                   rows(QStringLiteral("SELECT * FROM DIndicator")) +
                                   rows(QStringLiteral("SELECT * FROM RegularTest")) +
                                   rows(QStringLiteral("SELECT * FROM Subject"));
        if (!operatorAdded) {
            withhold({{"mnuExammastercreation", c.index, c.withheld}});
            operatorAdded = true;
        } else {
            // After the first case the rights are loaded straight into the current operator, with
            // a list that holds this case's right alone. The group is 2 both in the operator and
            // in the row, which ties the two together.
            users::OperatorSettings op;
            op.found = true;
            op.userName = QStringLiteral("CLERK");
            op.group = 2;
            users::OperatorRights::current().load(
                op, {{2, QStringLiteral("mnuExammastercreation"), c.index, QString::fromLatin1(c.withheld)}});
        }
        QStringList told;
        switch (c.route) {
        case Route::Menu: {
            // The cast gives null both when no window came and when it is of another type, and the
            // assertion then ends the whole test.
            auto *form = qobject_cast<exams::ExamMasterForm *>(open(menuKeys[c.index]));
            ASSERT_NE(form, nullptr) << c.what;
            told = act(form, c.action);
            // An open grade window would be brought forward again by the chooser, so each window
            // is closed before the next case asks for its own.
            test::closeAllScreens();
            break;
        }
        case Route::Chooser: {
            auto *form = qobject_cast<exams::ExamMasterForm *>(exams::OpenGradeMasterFromChooser());
            ASSERT_NE(form, nullptr) << c.what;
            test::showWindow(form);
            // Holds even in the case that withholds Delete. The button gives no hint there, so the
            // refusal has to come from the action itself.
            EXPECT_TRUE(find<QPushButton>(form, "Command3")->isEnabled()) << "the chooser applies no rights";
            told = act(form, c.action);
            test::closeAllScreens();
            break;
        }
        case Route::QuickAdd:
            // The first function opens the pop-up and the second works in it. told is captured by
            // reference, which carries the messages out to the checks below the switch.
            withModal(
                [&] {
                    ui::QuickAddRequest r;
                    r.kind = QString::fromLatin1(kinds[c.index]);
                    ui::runQuickAddWindow(r);
                },
                [&](QWidget *modal) {
                    auto *form = modal->findChild<exams::ExamMasterForm *>();
                    ASSERT_NE(form, nullptr) << c.what;
                    told = act(form, c.action);
                    // Rejecting closes the pop-up, without which the later check for a remaining
                    // modal window would fail.
                    if (auto *m = qobject_cast<QDialog *>(modal))
                        m->reject();
                });
            break;
        }
        // Compares the whole list, so a second message or a confirmation question beside the
        // refusal fails the case too.
        EXPECT_EQ(told, QStringList{c.refusal}) << c.what;
        const QStringList after = rows(QStringLiteral("SELECT COUNT(*) FROM Exam")) +
                                  rows(QStringLiteral("SELECT * FROM ExTime")) +
                                  rows(QStringLiteral("SELECT * FROM Grade")) +
                                  rows(QStringLiteral("SELECT * FROM DIndicator")) +
                                  rows(QStringLiteral("SELECT * FROM RegularTest")) +
                                  rows(QStringLiteral("SELECT * FROM Subject"));
        EXPECT_EQ(after, before) << c.what;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.what << ": no window opened";
    }
    // Asked once after the loop, which covers all the cases: a refused action leaves no audit row
    // either.
    EXPECT_TRUE(auditRows().isEmpty());
}

// The buttons show the rights of the item: a main-menu window greys what the operator
// may not do.
TEST_F(ExamRights, MenuWindowsGreyWhatIsWithheld)
{
    // Two rights of one item are withheld together: Delete is for Command3, Entry for Command2 and
    // Command5.
    withhold({{"mnuExammastercreation", 0, "Delete"}, {"mnuExammastercreation", 0, "Entry"}});
    QWidget *w = open(exams::kExamMenuKey);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(find<QPushButton>(w, "Command3")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(w, "Command2")->isEnabled()) << "a new exam needs Entry";
    EXPECT_FALSE(find<QPushButton>(w, "Command5")->isEnabled()) << "the + buttons need Entry too";
}

// The timing window's Accept never says "Modify", yet follows the Modify right on a
// stored timing and the Entry right on a new one.
TEST_F(ExamRights, TimingAcceptFollowsTheRightOfWhatItSaves)
{
    // Modify stays granted, so a difference between a new and a stored timing can come only from
    // which right the button follows.
    withhold({{"mnuExammastercreation", 6, "Entry"}});
    QWidget *w = open(exams::kTimingMenuKey);
    ASSERT_NE(w, nullptr);
    auto *accept = find<QPushButton>(w, "Command2");
    EXPECT_FALSE(accept->isEnabled()) << "a new timing";
    // Number 1 is the timing stored by SetUp(). Typing it turns the same button from disabled to
    // enabled, while its caption stays "&Accept".
    retype(find<QLineEdit>(w, "Text1"), QStringLiteral("1"));
    EXPECT_EQ(accept->text(), "&Accept");
    EXPECT_TRUE(accept->isEnabled()) << "a stored timing";
}

} // namespace

namespace {

// The result chooser and the menu item share the one grade window.
TEST_F(ExamRights, TheChooserBringsTheOpenGradeWindowForward)
{
    // The menu goes first, so that a window is already open when the chooser asks; the pointers
    // are then compared, which tells the same window from a second one like it.
    QWidget *fromMenu = open(exams::kGradeMenuKey);
    ASSERT_NE(fromMenu, nullptr);
    EXPECT_EQ(exams::OpenGradeMasterFromChooser(), fromMenu);
}

} // namespace
