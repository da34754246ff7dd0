// Fee months: the main-menu window driven as a clerk types, the name and period rules
// as a table of cases, the due date kept on Modify, deletion guarded by the records
// that keep a month's number, the pop-up of the "+" buttons, and two desktops saving
// at once.

#include "FeesFixture.h"

#include "fees/FrmFeemonthmaster.h"
#include "fees/ModFeemonthmaster.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <thread>

using namespace raridi;
using namespace raridi::fees;
using raridi::test::find;

namespace {

// Fixture around the fee month window, opened from the screen registry as the main menu does. The
// window is held by a plain pointer that the fixture does not delete. A test that calls
// closeAllScreens must not touch w or the widget pointers afterwards and has to look up the
// widgets of the window it opens itself.
class FeeMonths : public test::FeesTest {
protected:
    void SetUp() override
    {
        FeesTest::SetUp();
        if (IsSkipped())
            return;
        w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kFeeMonthMenuKey));
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with null
        // widget pointers.
        ASSERT_NE(w, nullptr);
        // The main-menu window carries a trailing 1 in its object name; the pop-up goes by the
        // same name without it.
        ASSERT_EQ(w->objectName(), "FrmFeemonthmaster1");
        test::showWindow(w);
        number = find<QLineEdit>(w, "Text1");
        name = find<QLineEdit>(w, "Text2");
        from = find<ui::MaskedDateEdit>(w, "MaskEdBox1");
        to = find<ui::MaskedDateEdit>(w, "MaskEdBox2");
        due = find<ui::MaskedDateEdit>(w, "MaskEdBox3");
        accept = find<QPushButton>(w, "Command2");
        del = find<QPushButton>(w, "Command3");
    }

    // The number has to come first: typing a stored number loads that month and would overwrite
    // whatever was already in the other fields. Dates are given as bare digits, 01042024 for
    // 01/04/2024. Leaving out the last argument empties the due date.
    void enter(const QString &no, const QString &nm, const QString &f, const QString &t, const QString &d = QString())
    {
        retype(number, no);
        retype(name, nm);
        retype(from, f);
        retype(to, t);
        retype(due, d);
    }
    // A month without a due date ends in a bare bar, as in "3|JULY|2024-07-01|2024-07-31|".
    QStringList months()
    {
        return rows(QStringLiteral("SELECT FeeMonthno, FeeMonthname, Fromdate, Todate, Duedate FROM FeeMonth ORDER BY FeeMonthno"));
    }

    QWidget *w = nullptr;
    QLineEdit *number = nullptr;
    QLineEdit *name = nullptr;
    ui::MaskedDateEdit *from = nullptr;
    ui::MaskedDateEdit *to = nullptr;
    ui::MaskedDateEdit *due = nullptr;
    QPushButton *accept = nullptr;
    QPushButton *del = nullptr;
};

TEST_F(FeeMonths, SavesRefusalsAndPeriodsAsAClerkTypesThem)
{
    EXPECT_EQ(w->windowTitle(), "  Raridi Work Month");
    EXPECT_EQ(number->text(), "1"); // the first month of an empty table
    // The number is already filled in, so typing starts at the name.
    EXPECT_EQ(test::focused(), name);

    struct Case {
        const char *what;
        const char *no;
        const char *name;
        const char *from;
        const char *to;
        const char *message; // nullptr: asked "Accept" and saved
    };
    // The rows run in order against one table and build on each other: the clashes need May and
    // June to be saved first. The repeated name comes with a free July period, so that only the
    // name can be refused. Of the clashing periods, one starts on May's last day, one lies within
    // June and one encloses May. The last row saves June over itself, which works only if a month
    // is not compared with its own record.
    const Case cases[] = {
        {"number zero", "00", "APRIL", "01042024", "30042024", "Fee-Month No. Cannot be Zero"},
        {"no name", "1", "  ", "01042024", "30042024", "Please Enter Fee-Month Name !!!"},
        {"May", "1", "may 2024", "01052024", "31052024", nullptr},
        {"June begins the day after May ends", "2", "JUNE 2024", "01062024", "30062024", nullptr},
        {"the name again in other case with blanks", "3", "  May 2024 ", "01072024", "31072024",
         "Duplicate Fee-Month Name Not Allowed"},
        {"sharing May's last day", "3", "JULY", "31052024", "30062024", "Duplicate Date Period Not Allowed ???"},
        {"inside June", "3", "JULY", "10062024", "20062024", "Duplicate Date Period Not Allowed ???"},
        {"around May", "3", "JULY", "15042024", "15062024", "Duplicate Date Period Not Allowed ???"},
        {"July", "3", "JULY", "01072024", "31072024", nullptr},
        {"June under its own number and dates", "2", "JUNE 2024", "01062024", "30062024", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        msgs->clear();
        enter(QString::fromLatin1(c.no), QString::fromLatin1(c.name), QString::fromLatin1(c.from),
              QString::fromLatin1(c.to));
        // Read before the click, because a save moves the window on and may change the caption. It
        // is Modify once the typed number belongs to a stored month, as in the last row.
        const QString word = accept->text() == QLatin1String("&Accept") ? QStringLiteral("Accept") : QStringLiteral("Modify");
        // A refusal has to come before the question, so an answer is lined up only for the rows
        // that save.
        if (!c.message)
            msgs->yes();
        test::click(accept);
        if (c.message)
            EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        else
            EXPECT_EQ(msgs->texts(), QStringList{word + QStringLiteral("  !!!\rAre you Sure ?")});
    }
    // Names are stored in capitals, "may 2024" as "MAY 2024", and the refused rows have left
    // nothing.
    EXPECT_EQ(months(), QStringList({"1|MAY 2024|2024-05-01|2024-05-31|", "2|JUNE 2024|2024-06-01|2024-06-30|",
                                     "3|JULY|2024-07-01|2024-07-31|"}));
    // Four rows for the four saves in the order they were made; a refused attempt is not logged.
    EXPECT_EQ(auditRows(), QStringList({"Fee-Month|1|Created", "Fee-Month|2|Created", "Fee-Month|3|Created",
                                        "Fee-Month|2|Modified"}));
    // The list beside the fields shows every month by period.
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    // Row 0 is the header, so row 3 is July, the latest period. The list shows dates as
    // day/month/year, while the table keeps them year first.
    EXPECT_EQ(grid->TextMatrix(0, 1), "FeeMonth");
    EXPECT_EQ(grid->TextMatrix(1, 1), "MAY 2024");
    EXPECT_EQ(grid->TextMatrix(3, 3), "31/07/2024");
}

// The To date was right when it was typed, against a From date of 1 August. Moving From to 5
// September afterwards turns the period round without another visit to the To box, so the save
// must compare the two dates again. No answer is lined up, as the refusal comes before the
// question.
TEST_F(FeeMonths, AFromDateMovedPastTheToDateIsRefusedAtTheSave)
{
    enter(QStringLiteral("1"), QStringLiteral("AUGUST"), QStringLiteral("01082024"), QStringLiteral("31082024"));
    retype(from, QStringLiteral("05092024")); // the From box checks the year only
    msgs->clear();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"To Date Must Be Greater Than From Date ???"});
    EXPECT_TRUE(months().isEmpty());
}

TEST_F(FeeMonths, ModifyWithABlankDueDateKeepsTheStoredOneAndNoChangesNothing)
{
    addFeeMonth(4, QStringLiteral("APRIL"), QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"),
                QStringLiteral("10/04/2024"));
    // Typing a stored number loads the month and turns the Accept button into Modify.
    retype(number, QStringLiteral("4"));
    EXPECT_EQ(accept->text(), "&Modify");
    EXPECT_EQ(due->Text(), "10/04/2024");
    // No to the question: nothing is written, not even the audit row.
    retype(name, QStringLiteral("APRIL FEES"));
    msgs->no();
    test::click(accept);
    EXPECT_EQ(months(), QStringList{"4|APRIL|2024-04-01|2024-04-30|2024-04-10"});
    EXPECT_TRUE(auditRows().isEmpty());
    // Yes with the due date emptied: the name changes, the due date stays.
    retype(due, QString());
    // The name is not typed again: after the No the window still holds APRIL FEES, and this save
    // writes it.
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(months(), QStringList{"4|APRIL FEES|2024-04-01|2024-04-30|2024-04-10"});
    // A single row, from the save that was confirmed.
    EXPECT_EQ(auditRows(), QStringList{"Fee-Month|4|Modified"});
    EXPECT_EQ(test::focused(), number); // after a change the focus returns to the number
}

TEST_F(FeeMonths, AMonthThatAStructureKeepsIsNotDeletedAnUnusedOneGoesToTheBin)
{
    addFeeMonth(1, QStringLiteral("APRIL"), QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"));
    addFeeMonth(2, QStringLiteral("MAY"), QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"));
    // A class structure that refers to month 1 is enough to block its deletion; month 2 has no
    // such record.
    cnn().exec(QStringLiteral("INSERT INTO Classfeestruct (Sno, Class, Feemonth, Nitems, Gross) VALUES (1, 0, 1, 0, 0)"));

    retype(number, QStringLiteral("1"));
    msgs->yes();
    test::click(del);
    // The question and then the refusal: the look for records using the month happens after the
    // clerk has said yes. This is an ASSERT because the next line reads the last message.
    ASSERT_EQ(msgs->count(), 2);
    EXPECT_TRUE(msgs->last().contains(QLatin1String("Delete Not Allowed"))) << msgs->last().toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT FeeMonthno FROM FeeMonth ORDER BY FeeMonthno")), QStringList({"1", "2"}));

    msgs->clear();
    retype(number, QStringLiteral("2"));
    msgs->yes();
    test::click(del);
    EXPECT_EQ(msgs->texts(), QStringList{"Delete  !!!\rAre you Sure ?"});
    // Only the month that no structure uses is gone; month 1 is still there after its refused
    // deletion.
    EXPECT_EQ(column(QStringLiteral("SELECT FeeMonthno FROM FeeMonth")), QStringList{"1"});
    EXPECT_EQ(recycled(), QStringList{"FeeMonth|2|FEE-MONTH"});
    // Deletions are logged under "Work Month" and saves under "Fee-Month", so a search of the
    // audit rows by name needs both. The refused deletion of month 1 has no row.
    EXPECT_EQ(auditRows(), QStringList{"Work Month|2|Deleted"});
    // The same number is shown again, empty, for a new month.
    EXPECT_EQ(number->text(), "2");
    EXPECT_EQ(accept->text(), "&Accept");
    EXPECT_TRUE(name->text().isEmpty());
}

TEST_F(FeeMonths, TheRightsOfTheMenuItemBindTheButtonsAndTheActions)
{
    // The window opened by SetUp came up before the rights were withheld, so it is closed and the
    // windows checked below are opened afterwards.
    test::closeAllScreens();
    withhold({{"mnuFeeMasterCreation", 1, "Delete"}, {"mnuFeeMasterCreation", 1, "Modify"}});
    addFeeMonth(1, QStringLiteral("APRIL"), QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024"));
    // The pop-up has no menu item of its own here, so the rights withheld from the menu item must
    // hold for it as well as for the main window.
    for (bool popup : {false, true}) {
        SCOPED_TRACE(popup ? "pop-up" : "main-menu window");
        auto check = [&](QWidget *win) {
            // A stored number is needed for the check: with a new number the same button would be
            // Accept, which is not withheld.
            retype(find<QLineEdit>(win, "Text1"), QStringLiteral("1"));
            EXPECT_FALSE(find<QPushButton>(win, "Command2")->isEnabled()); // Modify withheld
            EXPECT_FALSE(find<QPushButton>(win, "Command3")->isEnabled());
            // Calls the slot directly, past the mouse. Qt's click() does nothing on a disabled
            // button, so the month has to be still there.
            QMetaObject::invokeMethod(find<QPushButton>(win, "Command3"), "click");
            EXPECT_EQ(column(QStringLiteral("SELECT FeeMonthno FROM FeeMonth")), QStringList{"1"});
        };
        if (popup) {
            withModal([&] { RunFeeMonthPopup(nullptr); }, [&](QWidget *modal) { check(modal); });
        } else {
            QWidget *main = ui::ScreenRegistry::instance().open(QString::fromLatin1(kFeeMonthMenuKey));
            test::showWindow(main);
            check(main);
        }
    }
}

TEST_F(FeeMonths, ThePopUpOfThePlusButtonsHandsTheSavedMonthBack)
{
    test::closeAllScreens();
    // Whether a "+" asks for the fee month window or for the code-and-name pop-up of
    // table Feemonth, the fee month window with its dates opens.
    struct Case {
        const char *kind;
        const char *table;
        const char *name;
    };
    // Two ways of asking for the same window: by its own kind with no table, or by the general
    // kind "master" with the table named.
    for (const Case &c : {Case{"feemonth", "", "september"}, Case{"master", "Feemonth", "october"}}) {
        SCOPED_TRACE(c.kind);
        // Both passes use September's dates, so the month saved by the first would make the second
        // fail as a duplicate period.
        cnn().exec(QStringLiteral("DELETE FROM FeeMonth"));
        QString returned;
        // The request blocks until the modal window is finished, so the name handed back is set
        // only when withModal returns.
        withModal(
            [&] {
                ui::QuickAddRequest r;
                r.kind = QString::fromLatin1(c.kind);
                r.title = QStringLiteral("Fee Month");
                r.codeField = QStringLiteral("Feemonthno");
                r.nameField = QStringLiteral("Feemonthname");
                r.table = QString::fromLatin1(c.table);
                returned = ui::runQuickAddWindow(r);
            },
            [&](QWidget *modal) {
                EXPECT_EQ(modal->objectName(), "FrmFeemonthmaster");
                EXPECT_FALSE(find<QWidget>(modal, "Frame10")->isVisible()); // the list shows on F2 only
                // The number is not typed, since the pop-up has already taken one for the new
                // month.
                retype(find<QLineEdit>(modal, "Text2"), QString::fromLatin1(c.name));
                retype(find<QLineEdit>(modal, "MaskEdBox1"), QStringLiteral("01092024"));
                retype(find<QLineEdit>(modal, "MaskEdBox2"), QStringLiteral("30092024"));
                msgs->yes();
                test::click(find<QPushButton>(modal, "Command2"));
                msgs->yes();
                test::click(find<QPushButton>(modal, "Command4"));
            });
        // The caller gets the name as it was stored, "SEPTEMBER" for the typed "september", so it
        // matches the record.
        EXPECT_EQ(returned, QString::fromLatin1(c.name).toUpper());
        EXPECT_EQ(rows(QStringLiteral("SELECT FeeMonthname, Fromdate, Todate FROM FeeMonth")),
                  QStringList{QString::fromLatin1(c.name).toUpper() + QStringLiteral("|2024-09-01|2024-09-30")});
        EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM XXX")), QStringList()) << "the pop-up gave up the number it held";
    }
}

// Checking for a clash and then writing are two steps, and two desktops could both pass the check
// before either writes. The saves run in two threads, each on a connection of its own, to show
// that they take turns.
TEST_F(FeeMonths, TwoDesktopsSavingAtOnceSaveOneOfEachClash)
{
    struct Case {
        const char *what;
        FeeMonthEntry a;
        FeeMonthEntry b;
    };
    // Each pair breaks one rule only. The first has different names and shares 15 to 30 April; the
    // second has separate periods and names that differ only in case. The numbers are 1 and 2 in
    // both, so the number cannot decide the outcome.
    const Case cases[] = {
        {"overlapping periods", {"1", "APRIL", "01/04/2024", "30/04/2024", "", true},
         {"2", "APRIL-MAY", "15/04/2024", "15/05/2024", "", true}},
        {"equal names", {"1", "OCTOBER", "01/10/2024", "31/10/2024", "", true},
         {"2", "october", "01/11/2024", "30/11/2024", "", true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The winner of the previous pair must go, or it would hold one of the numbers and spoil
        // the count of one below.
        cnn().exec(QStringLiteral("DELETE FROM FeeMonth"));
        db::Connection one = openSecond();
        db::Connection two = openSecond();
        // Each outcome is written by one thread and read only after both joins, so no lock is
        // needed.
        SaveOutcome ra, rb;
        std::thread ta([&] { ra = SaveFeeMonth(one, c.a); });
        std::thread tb([&] { rb = SaveFeeMonth(two, c.b); });
        ta.join();
        tb.join();
        // Either desktop may win, so the test counts the saves and does not name the winner. The
        // error texts are printed if the count is wrong.
        EXPECT_EQ(int(ra.status == SaveOutcome::Saved) + int(rb.status == SaveOutcome::Saved), 1)
            << ra.error.toStdString() << rb.error.toStdString();
        // The loser has to be Refused as in an ordinary clash; any other status fails the test.
        EXPECT_EQ(int(ra.status == SaveOutcome::Refused) + int(rb.status == SaveOutcome::Refused), 1);
        EXPECT_EQ(column(QStringLiteral("SELECT FeeMonthno FROM FeeMonth")).size(), 1);
        // In LIKE the asterisk is an ordinary character, so this finds the rows whose Sno contains
        // one.
        EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM XXX WHERE Sno LIKE '%*%'")), QStringList()) << "the lock row is gone";
        one.close();
        two.close();
    }
}

} // namespace
