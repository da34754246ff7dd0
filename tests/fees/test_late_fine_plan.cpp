// The late fine plan window: the plan name completed from what is typed, a plan
// saved, shown back, modified and deleted with its audit rows, and the refusals.

#include "FeesFixture.h"

#include "fees/FrmLateFinePlan.h"
#include "fees/ModLateFinePlan.h"
#include "support/LooseFigures.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::fees;
using raridi::test::find;

namespace {

// The function rewrites its argument and returns whether the text may stand. Blank text passes
// untouched, leading spaces are ignored, and a prefix of either name becomes the whole name. The
// two names differ in their first letter, so a single letter settles the choice. Refused text is
// left as typed: "FEE LATE FINE" fails at its fourth character, where the name has a hyphen.
TEST(LateFinePlanName, CompletesAPrefixOfEitherPlan)
{
    struct Case {
        const char *typed;
        bool passes;
        // For a refused text this equals what was typed, which proves the refusal leaves it alone.
        const char *after;
    };
    const Case cases[] = {
        {"", true, ""},
        {"   ", true, "   "},
        {"F", true, "FEE-LATE FINE"},
        {"FEE-L", true, "FEE-LATE FINE"},
        {"FEE-LATE ", true, "FEE-LATE FINE"},
        {" LIB", true, "LIBRARY-LATE FINE"},
        {"LIBRARY-L", true, "LIBRARY-LATE FINE"},
        {"LIBRARY-LATE FINE", true, "LIBRARY-LATE FINE"},
        {"FEES", false, "FEES"},
        {"LATE", false, "LATE"},
        {"FEE LATE FINE", false, "FEE LATE FINE"},
        {"fee", false, "fee"}, // only typed letters become capitals
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QString t = QString::fromLatin1(c.typed);
        EXPECT_EQ(CompleteLateFinePlanName(t), c.passes);
        EXPECT_EQ(t, QString::fromLatin1(c.after));
    }
}

// Holds one open plan window and plain pointers to its boxes and buttons. The window owns those
// widgets, so the pointers are good only as long as it lives.
class LateFinePlanWindow : public test::FeesTest {
protected:
    void SetUp() override
    {
        FeesTest::SetUp();
        if (IsSkipped())
            return;
        // The heads are stored before the window is made, as the tests name them in the account
        // box by code or by name.
        addFeeHead(601, QStringLiteral("LATE FINE"));
        addFeeHead(602, QStringLiteral("LIBRARY FINE"));
        window = std::make_unique<FrmLateFinePlan>();
        test::showWindow(window.get());
        plan = find<QLineEdit>(window.get(), "Text1");
        account = find<QLineEdit>(window.get(), "Text4");
        perDay = find<QLineEdit>(window.get(), "Text2");
        period = find<QLineEdit>(window.get(), "Text3");
        maxFine = find<QLineEdit>(window.get(), "Text5");
        maxPeriod = find<QLineEdit>(window.get(), "Text6");
        accept = find<QPushButton>(window.get(), "Command2");
        del = find<QPushButton>(window.get(), "Command3");
    }
    void TearDown() override
    {
        // The window goes first, while the data the base fixture set up is still there for it.
        window.reset();
        FeesTest::TearDown();
    }
    // Uses key presses because capitals are made only from typed letters: "f" typed here completes
    // to a plan, while a lower case text handed to the completing function is refused. Enter at
    // the end makes the window take the name.
    void typePlan(const QString &text)
    {
        retype(plan, QString());
        test::focus(plan);
        test::typeInto(plan, text);
        test::pressKey(plan, Qt::Key_Return);
    }
    // After the account come the fine per day, the days it runs, the largest fine and its days. An
    // empty text blanks the box.
    void fill(const QString &acct, const QString &a, const QString &b, const QString &c, const QString &d)
    {
        test::focus(account);
        retype(account, acct);
        test::focus(perDay); // leaving the account box looks it up
        retype(perDay, a);
        retype(period, b);
        retype(maxFine, c);
        retype(maxPeriod, d);
    }
    // One line per plan, columns joined by "|", with F always before L. Fines come back in
    // hundredths and periods as plain days.
    QStringList stored()
    {
        return rows(QStringLiteral("SELECT Name, PlanFor, Account, FinePerday, FinePerdayPeriod, MaxFineAmt, MaxFineAmtPeriod "
                                   "FROM LateFinePlan ORDER BY PlanFor"));
    }

    std::unique_ptr<FrmLateFinePlan> window;
    QLineEdit *plan = nullptr, *account = nullptr, *perDay = nullptr, *period = nullptr, *maxFine = nullptr,
              *maxPeriod = nullptr;
    QPushButton *accept = nullptr, *del = nullptr;
};

// One story in which each step starts from what the last one left on the screen and in the table,
// so steps cannot be reordered or dropped alone. The audit list near the end counts on all of
// them.
TEST_F(LateFinePlanWindow, PlansAreSavedShownModifiedAndDeleted)
{
    // Refusals first: no plan name, no account.
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Please Enter Plan Name ???"});
    typePlan(QStringLiteral("f"));
    EXPECT_EQ(plan->text(), "FEE-LATE FINE");
    EXPECT_EQ(accept->text(), "&Accept");
    msgs->clear();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Please Enter Account Name For Plan ???"});

    // A new plan: the account typed by its code, a blank fine stored as 0.
    fill(QStringLiteral("601"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("30"));
    // The code typed has been replaced by the head's name, while the row stored below keeps the
    // code 601.
    EXPECT_EQ(account->text(), "LATE FINE");
    msgs->clear();
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Accept  !!!\rAre you Sure ?"});
    // 5 is stored as 500 and 100 as 10000; the day counts 10 and 30 are stored as typed.
    EXPECT_EQ(stored(), QStringList{"FEE-LATE FINE|F|601|500|10|10000|30"});
    EXPECT_TRUE(plan->text().isEmpty()); // ready for the other plan

    typePlan(QStringLiteral("LIB"));
    // This time the account is given by name, and the empty fine per day is stored as 0.
    fill(QStringLiteral("LIBRARY FINE"), QString(), QStringLiteral("7"), QStringLiteral("20"), QStringLiteral("15"));
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(stored(), QStringList({"FEE-LATE FINE|F|601|500|10|10000|30", "LIBRARY-LATE FINE|L|602|0|7|2000|15"}));

    // The stored plan shown back and modified: name and letter stay, values kept on screen.
    typePlan(QStringLiteral("FEE"));
    // The button's caption shows that the name was found among the stored plans.
    EXPECT_EQ(accept->text(), "&Modify");
    EXPECT_EQ(account->text(), "LATE FINE");
    EXPECT_EQ(perDay->text(), "5.00");
    EXPECT_EQ(period->text(), "10");
    EXPECT_EQ(maxFine->text(), "100.00");
    EXPECT_EQ(maxPeriod->text(), "30");
    retype(perDay, QStringLiteral("6"));
    msgs->clear();
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Modify  !!!\rAre you Sure ?"});
    // Only the fine per day moves, from 500 to 600; the other columns prove that the unchanged
    // boxes were written back as they were.
    EXPECT_EQ(stored().first(), "FEE-LATE FINE|F|601|600|10|10000|30");
    EXPECT_EQ(plan->text(), "FEE-LATE FINE");
    EXPECT_EQ(perDay->text(), "6.00");

    // Delete: the name stays, the rest is empty and the mode is Accept again.
    msgs->yes();
    test::click(del);
    EXPECT_EQ(stored(), QStringList{"LIBRARY-LATE FINE|L|602|0|7|2000|15"});
    EXPECT_EQ(plan->text(), "FEE-LATE FINE");
    EXPECT_TRUE(account->text().isEmpty());
    EXPECT_EQ(accept->text(), "&Accept");
    // The refused Accepts at the start have left no row here; only completed changes are audited.
    EXPECT_EQ(auditRows(), QStringList({"Late Fine Plan|FEE-LATE FINE|Created", "Late Fine Plan|LIBRARY-LATE FINE|Created",
                                        "Late Fine Plan|FEE-LATE FINE|Modified", "Late Fine Plan|FEE-LATE FINE|Deleted"}));
    // A second delete finds nothing and writes nothing.
    msgs->yes();
    test::click(del);
    EXPECT_EQ(auditRows().size(), 4);
}

// "LATE" occurs inside both names but begins neither, so it cannot be completed.
TEST_F(LateFinePlanWindow, PlanBoxThatCannotBeCompletedKeepsTheFocus)
{
    test::focus(plan);
    test::typeInto(plan, QStringLiteral("LATE"));
    // An attempt to leave the box; settling afterwards lets the window bring the focus back before
    // it is checked.
    account->setFocus();
    test::settle();
    EXPECT_EQ(QApplication::focusWidget(), plan);
    // Enter opens the choice list instead of moving on.
    test::whenModal(QStringLiteral("FrmSelection"), [](QWidget *list) { test::pressKey(list, Qt::Key_Escape); });
    // The handler that presses Escape is set up beforehand, because the list opens while this key
    // press is being handled.
    test::pressKey(plan, Qt::Key_Return);
    // Asks the window for its own focus box, an answer that does not depend on the window being
    // the active one.
    EXPECT_EQ(window->focusWidget(), plan);
    // Another desktop's plan for the same letter: this save changes it.
    cnn().exec(QStringLiteral("INSERT INTO LateFinePlan (Name, PlanFor, Account) VALUES ('FEE-LATE FINE', 'F', 601)"));
    // No letter is set, only the name. The save must find the row already stored for F: one row is
    // left, its account now 602 and its fine 2.00, stored as 200.
    LateFinePlan p;
    p.name = QStringLiteral("FEE-LATE FINE");
    p.account = 602;
    p.finePerDay = Money::parse(QStringLiteral("2"));
    EXPECT_EQ(SaveLateFinePlan(cnn(), p).status, masters::SaveOutcome::Saved);
    EXPECT_EQ(rows(QStringLiteral("SELECT Account, FinePerday FROM LateFinePlan")), QStringList{"602|200"});
}

// Opened from its menu item (a window of its own): each figure box read whole, a text
// that is none named, the focus in its box, nothing saved and no question asked.
TEST_F(LateFinePlanWindow, EveryFigureIsReadWholeOrRefusedByName)
{
    // From here the fixture's pointers lead nowhere. The plan and figure boxes are found again in
    // the new window so that typePlan and fill work on it; accept and del are not, which is why
    // Command2 is looked up in w each time.
    window.reset();
    // Set as the last step of the callback, so the test cannot pass when the window never opened
    // and nothing in it was checked.
    bool driven = false;
    withModal([] { ui::ScreenRegistry::instance().open(QString::fromLatin1(kLateFinePlanMenuKey)); },
              [&](QWidget *w) {
                  plan = find<QLineEdit>(w, "Text1");
                  account = find<QLineEdit>(w, "Text4");
                  perDay = find<QLineEdit>(w, "Text2");
                  period = find<QLineEdit>(w, "Text3");
                  maxFine = find<QLineEdit>(w, "Text5");
                  maxPeriod = find<QLineEdit>(w, "Text6");
                  typePlan(QStringLiteral("f"));
                  // Both period boxes carry the same caption, so the message alone cannot tell
                  // them apart; the focus check does.
                  const struct {
                      QLineEdit *box;
                      test::Figure figure;
                      const char *caption;
                  } boxes[] = {{perDay, test::Figure::Amount, "Fine/ Day"},
                               {period, test::Figure::Count, "Period (Days)"},
                               {maxFine, test::Figure::Amount, "Max Fine"},
                               {maxPeriod, test::Figure::Count, "Period (Days)"}};
                  for (const auto &b : boxes)
                      for (const char *text : test::kLooseTexts) {
                          SCOPED_TRACE(std::string(b.caption) + " " + text);
                          // All boxes are filled afresh each round, so the bad text of the round
                          // before is gone and only the box under test can be refused.
                          fill(QStringLiteral("601"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("100"),
                               QStringLiteral("30"));
                          b.box->setText(QString::fromLatin1(text));
                          msgs->clear();
                          test::click(find<QPushButton>(w, "Command2"));
                          // An exact list of one message also proves that no question to confirm
                          // the save followed; no answer is scripted for one.
                          EXPECT_EQ(msgs->texts(), QStringList{test::looseTextMessage(
                                                       b.figure, QString::fromLatin1(b.caption), QString::fromLatin1(text))});
                          EXPECT_EQ(QApplication::focusWidget(), b.box);
                      }
                  // Checked once after all rounds: had any of the loose texts been saved, its row
                  // would still be here.
                  EXPECT_EQ(stored(), QStringList());
                  // Blank boxes stand for nothing: 0 stored.
                  fill(QStringLiteral("601"), QString(), QString(), QString(), QString());
                  msgs->clear();
                  msgs->yes();
                  test::click(find<QPushButton>(w, "Command2"));
                  EXPECT_EQ(stored(), QStringList{"FEE-LATE FINE|F|601|0|0|0|0"});
                  driven = true;
              });
    EXPECT_TRUE(driven);
}

} // namespace
