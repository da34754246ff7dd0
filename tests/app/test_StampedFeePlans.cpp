// The fee plans a clerk corrects on a grid or plan window (the late fine plan, the project
// fee plan, the staff discount list and a pupil's own discount list), each opened from
// its menu item in the main window (a pupil's list from her admission's "Manual Dis")
// over a stored plan: corrected twice in a row from the same window (both go through: the
// window keeps the plan's mark its own save left), then corrected once more and deleted
// while another desktop has corrected the plan since the window showed it (both refused
// in the shared words, nothing of the stale window written); and a Delete right after the
// window's own save goes through.

#include "app/YearAtTheMainWindow.h"
#include "support/ClerkFixture.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"

#include "db/TakeForChange.h"
#include "shell/FrmMainRaridi.h"
#include "ui/FlexGrid.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;

namespace {

std::string joined(const QStringList &texts)
{
    return texts.join(QStringLiteral(" | ")).toStdString();
}

void retypeBox(QWidget *w, const char *name, const QString &text)
{
    auto *box = find<QLineEdit>(w, QString::fromLatin1(name));
    focus(box);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// The grid's first line taken back into the entry boxes (Enter on it), its amount box
// retyped, and the line put in again with Ok.
void firstLineRetyped(QWidget *w, const char *amountBox, const QString &amount)
{
    auto *grid = find<ui::FlexGrid>(w, QStringLiteral("MSHFlexGrid1"));
    grid->setFocus();
    grid->setCurrentCell(1, 0);
    QTest::keyClick(grid, Qt::Key_Return);
    settle();
    retypeBox(w, amountBox, amount);
    click(find<QPushButton>(w, QStringLiteral("Command1")));
    settle();
}

struct StampedPlan {
    const char *what;   // the plan as the shared refusal names it
    const char *menu;   // its menu item
    const char *window; // the modal window the menu item (or the admission's button) opens
    const char *rows;   // the stored plan and what it names
    // Shows the stored plan on the window (the grid windows show it as they open).
    std::function<void(QWidget *)> show;
    // Types a correction of the plan's figure (rupees).
    std::function<void(QWidget *, const QString &)> correct;
    const char *stored;    // what the correction is stored as (paise)
    const char *otherDesk; // another desktop's correction, storing 9900
    const char *count;     // the plan's rows
    // The admission screen's "Manual Dis" opens the window, for the pupil shown there.
    bool fromAdmission = false;
};

const StampedPlan kPlans[] = {
    {"Late Fine Plan FEE-LATE FINE", "mnulatefineplan(0)", "FrmLateFinePlanWindow",
     "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (920, 'LATE FINE', 6);"
     "INSERT INTO LateFinePlan (Name, PlanFor, Account, FinePerday, FinePerdayPeriod, MaxFineAmt, MaxFineAmtPeriod) "
     "VALUES ('FEE-LATE FINE', 'F', 920, 500, 10, 10000, 30)",
     [](QWidget *w) {
         retypeBox(w, "Text1", QStringLiteral("FEE-LATE FINE"));
         settle();
     },
     [](QWidget *w, const QString &amount) { retypeBox(w, "Text2", amount); },
     "SELECT FinePerday FROM LateFinePlan", "UPDATE LateFinePlan SET FinePerday = 9900 WHERE PlanFor = 'F'",
     "SELECT COUNT(*) FROM LateFinePlan"},
    {"Project Fee Plan", "mnuFeeMasterCreation(3)", "FrmProjectFeePlanWindow",
     "INSERT INTO ProjectType (Sno, Sname) VALUES (1, 'CHILD AID');"
     "INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY');"
     "INSERT INTO ProjectFeePlan (ProjectType, Classcode, Amount) VALUES (1, 1, 30000)",
     [](QWidget *) {}, [](QWidget *w, const QString &amount) { firstLineRetyped(w, "Text5", amount); },
     "SELECT Amount FROM ProjectFeePlan", "UPDATE ProjectFeePlan SET Amount = 9900 WHERE ProjectType = 1",
     "SELECT COUNT(*) FROM ProjectFeePlan"},
    {"Staff Discount Master", "mnuFeeMasterCreation(2)", "FrmStaffDismasterWindow",
     "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (910, 'TUITION FEE', 6);"
     "INSERT INTO StaffDis (Feeno, Disper, Disamt) VALUES (910, 0, 5000)",
     [](QWidget *) {}, [](QWidget *w, const QString &amount) { firstLineRetyped(w, "Text6", amount); },
     "SELECT Disamt FROM StaffDis", "UPDATE StaffDis SET Disamt = 9900 WHERE Feeno = 910",
     "SELECT COUNT(*) FROM StaffDis"},
    {"Fee Discount Master of Admission No. 31", "mnuAdmission(0)", "FrmFeeDiscountmasterWindow",
     "INSERT INTO Class (Classcode, Class) VALUES (2, 'LKG');"
     "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (1031, 'DEVI', 3);"
     "INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, Pcode, Wardtype, "
     "  Admissiondate, Transfer) VALUES (31, 'DEVI', 2, 1, 31, 1031, 'M', '2024-04-01', 0);"
     "INSERT INTO FeeDiscountmaster (Admissionno, Feeno, Disper, Disamt) VALUES (31, 910, 0, 5000)",
     [](QWidget *) {}, [](QWidget *w, const QString &amount) { firstLineRetyped(w, "Text6", amount); },
     "SELECT Disamt FROM FeeDiscountmaster", "UPDATE FeeDiscountmaster SET Disamt = 9900 WHERE Admissionno = 31",
     "SELECT COUNT(*) FROM FeeDiscountmaster", true},
};

class StampedFeePlans : public YearAtTheMainWindow {
protected:
    void SetUp() override
    {
        YearAtTheMainWindow::SetUp();
        if (IsSkipped())
            return;
        cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A')"));
    }

    // Opens the plan's window from its menu item (a pupil's list: her admission shown, then
    // "Manual Dis") and runs `steps` on it; the window is closed after them.
    void inPlanWindow(const StampedPlan &k, const std::function<void(QWidget *)> &steps)
    {
        bool ran = false;
        whenModal(QString::fromLatin1(k.window), [&](QWidget *w) {
            k.show(w);
            steps(w);
            ran = true;
            qobject_cast<QDialog *>(w)->reject();
        });
        if (k.fromAdmission) {
            QWidget *admission = chooseMenuItem(main_, QString::fromLatin1(k.menu));
            ASSERT_NE(admission, nullptr) << joined(msgs->texts());
            retypeBox(admission, "Text1", QStringLiteral("31"));
            settle();
            auto *manual = find<QPushButton>(admission, QStringLiteral("Command33"));
            ASSERT_TRUE(manual->isEnabled()) << "her ward type is Manual Dis";
            click(manual);
        } else {
            chooseMenuItem(main_, QString::fromLatin1(k.menu));
        }
        settle();
        EXPECT_TRUE(ran);
        closeAllScreens();
    }

    void pressAccept(QWidget *w)
    {
        msgs->yes();
        click(find<QPushButton>(w, QStringLiteral("Command2")));
        settle();
    }
    void pressDelete(QWidget *w)
    {
        msgs->yes();
        click(find<QPushButton>(w, QStringLiteral("Command3")));
        settle();
    }
};

TEST_F(StampedFeePlans, EachIsCorrectedTwiceInARowAndNeverOverAnotherDesktopsCorrection)
{
    db::Connection other = openSecond();
    for (const StampedPlan &k : kPlans) {
        SCOPED_TRACE(k.what);
        cnn().execScript(QString::fromLatin1(k.rows));
        msgs->clear();
        const QString stored = QString::fromLatin1(k.stored);
        inPlanWindow(k, [&](QWidget *w) {
            for (const char *rupees : {"11", "12"}) {
                SCOPED_TRACE(rupees);
                msgs->clear();
                k.correct(w, QString::fromLatin1(rupees));
                pressAccept(w);
                EXPECT_EQ(joined(column(stored)), std::string(rupees) + "00") << joined(msgs->texts());
                EXPECT_FALSE(msgs->saw(QStringLiteral("another desktop"))) << joined(msgs->texts());
                EXPECT_EQ(msgs->answersLeft(), 0) << joined(msgs->texts());
            }
            // Another desktop corrects the plan: this window's Accept and Delete are
            // refused in the shared words and write nothing.
            other.exec(QString::fromLatin1(k.otherDesk));
            const QStringList audit = auditRows();
            msgs->clear();
            k.correct(w, QStringLiteral("13"));
            pressAccept(w);
            EXPECT_TRUE(msgs->last().endsWith(db::changedOnAnotherDesktop(QString::fromLatin1(k.what))))
                << joined(msgs->texts());
            msgs->clear();
            pressDelete(w);
            EXPECT_TRUE(msgs->last().endsWith(db::changedOnAnotherDesktop(QString::fromLatin1(k.what))))
                << joined(msgs->texts());
            EXPECT_EQ(joined(column(stored)), "9900");
            EXPECT_EQ(joined(auditRows()), joined(audit)) << "nothing of the stale window is written";
        });
        // Shown anew: corrected, then deleted from the same window.
        inPlanWindow(k, [&](QWidget *w) {
            msgs->clear();
            k.correct(w, QStringLiteral("14"));
            pressAccept(w);
            EXPECT_EQ(joined(column(stored)), "1400") << joined(msgs->texts());
            pressDelete(w);
            EXPECT_FALSE(msgs->saw(QStringLiteral("another desktop"))) << joined(msgs->texts());
            EXPECT_EQ(joined(column(QString::fromLatin1(k.count))), "0") << joined(msgs->texts());
        });
        msgs->clear();
    }
}

// The bill header and footer lines, from the fee bill printing's Header/Footer: saved twice in
// a row from one window, then refused over lines another desktop saved since it showed them.
TEST_F(StampedFeePlans, TheBillHeaderAndFooterAreSavedTwiceInARowAndNeverOverAnotherDesktops)
{
    db::Connection other = openSecond();
    const QString what = QStringLiteral("The Bill Header / Footer");
    const auto stored = [&] { return joined(column(QStringLiteral("SELECT Header1 FROM MFBHF"))); };
    bool ran = false;
    whenModal(QStringLiteral("frmFeebillHFWindow"), [&](QWidget *w) {
        for (const char *line : {"FIRST LINE", "SECOND LINE"}) {
            SCOPED_TRACE(line);
            msgs->clear();
            retypeBox(w, "Text1", QString::fromLatin1(line));
            pressAccept(w);
            EXPECT_EQ(stored(), line) << joined(msgs->texts());
            EXPECT_FALSE(msgs->saw(QStringLiteral("another desktop"))) << joined(msgs->texts());
        }
        other.exec(QStringLiteral("UPDATE MFBHF SET Header1 = 'OTHER DESK'"));
        const QStringList audit = auditRows();
        msgs->clear();
        retypeBox(w, "Text1", QStringLiteral("STALE LINE"));
        pressAccept(w);
        EXPECT_TRUE(msgs->saw(db::changedOnAnotherDesktop(what))) << joined(msgs->texts());
        EXPECT_EQ(stored(), "OTHER DESK");
        EXPECT_EQ(joined(auditRows()), joined(audit)) << "nothing of the stale window is written";
        ran = true;
        qobject_cast<QDialog *>(w)->reject();
    });
    QWidget *bills = chooseMenuItem(main_, QStringLiteral("mnuFeeBillSheet(0)"));
    ASSERT_NE(bills, nullptr) << joined(msgs->texts());
    click(find<QPushButton>(bills, QStringLiteral("Command4")));
    settle();
    EXPECT_TRUE(ran);
    closeAllScreens();
}

} // namespace
