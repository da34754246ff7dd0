// Work months: the main-menu window driven as a clerk types, its checks as a table of
// cases, the day counts, deletion guarded by the sheets that keep a number, the
// pop-up of the work month "+" buttons, and two desktops saving at once.

#include "StaffFixture.h"

#include "staff/FrmWorkmonthmaster.h"
#include "staff/ModWorkmonthmaster.h"
#include "support/LooseFigures.h"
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
using namespace raridi::staff;
using raridi::test::find;

namespace {

// Replaces a box's text through key events, so the box's own key filters and edit handling run as
// they do for a clerk. An empty text types nothing after the Backspace and leaves the box cleared.
// Date boxes are given digits only, such as 01042024.
void retype(QLineEdit *box, const QString &text)
{
    test::focus(box);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// Each test starts with the main-menu window open on the fixture's database. The window is the one
// under test, and database contents are checked through the fixture's own connection rather than
// through the screen.
class WorkMonths : public test::StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the lines below would still run.
        if (IsSkipped())
            return;
        w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kWorkMonthMenuKey));
        ASSERT_NE(w, nullptr);
        // The name tells the main-menu window from the pop-up of the same form, which is found as
        // FrmWorkmonthmaster without the 1.
        ASSERT_EQ(w->objectName(), "FrmWorkmonthmaster1");
        test::showWindow(w);
        number = find<QLineEdit>(w, "Text1");
        name = find<QLineEdit>(w, "Text2");
        from = find<ui::MaskedDateEdit>(w, "MaskEdBox1");
        to = find<ui::MaskedDateEdit>(w, "MaskEdBox2");
        holidays = find<QLineEdit>(w, "Text5");
        accept = find<QPushButton>(w, "Command2");
        del = find<QPushButton>(w, "Command3");
    }

    // Fills every box a save reads, so nothing is left over from the case before; leaving out the
    // last argument empties the holidays. Dates are digits in day, month, year order.
    void enter(const QString &no, const QString &nm, const QString &f, const QString &t, const QString &h = QString())
    {
        number->setText(no); // the key filter lets no "-" pass by typing
        retype(name, nm);
        retype(from, f);
        retype(to, t);
        retype(holidays, h);
    }
    // One text per stored month, its columns joined by "|" in the order selected and sorted by
    // number, so a whole table compares against a list.
    QStringList months()
    {
        return rows(QStringLiteral("SELECT Workmonthno, Workmonth, Fromdate, Todate, Totaldays, NSunday, Holidays, "
                                   "Workingdays FROM Workmonth ORDER BY Workmonthno"));
    }

    // Set in SetUp by object name and null until then. The tests only borrow these pointers and
    // never delete them.
    QWidget *w = nullptr;
    QLineEdit *number = nullptr;
    QLineEdit *name = nullptr;
    ui::MaskedDateEdit *from = nullptr;
    ui::MaskedDateEdit *to = nullptr;
    QLineEdit *holidays = nullptr;
    QPushButton *accept = nullptr;
    QPushButton *del = nullptr;
};

TEST_F(WorkMonths, SavesAndRefusesAsAClerkTypes)
{
    EXPECT_EQ(w->windowTitle(), "  Raridi Work Month");
    EXPECT_EQ(number->text(), "1");
    EXPECT_EQ(test::focused(), name);

    // One attempt to save. The cases run in order on the same window and database, so a later one
    // leans on what earlier ones stored: the duplicate name needs April saved, and the overlap
    // cases need May.
    struct Case {
        const char *what;
        const char *no;
        const char *name;
        const char *from;
        const char *to;
        const char *holidays;
        const char *message; // nullptr: asked and saved
    };
    // April 2024 has 30 days and 4 Sundays, so at most 30 - 4 = 26 holidays fit: 27 is refused,
    // and 26 in the last case is saved with no working day left. Periods may touch but not share a
    // day: May starting on 1 May passes after April, while a June starting on 31 May is refused.
    // The last case also shows that a month does not collide with its own name or dates.
    const Case cases[] = {
        {"no number", "", "APRIL", "01042024", "30042024", "", "Please Enter Work_Month No. !!!"},
        {"number zero", "0", "APRIL", "01042024", "30042024", "", "Workmonth No. Cannot be Zero"},
        {"number zeros", "00", "APRIL", "01042024", "30042024", "", "Workmonth No. Cannot be Zero"},
        {"negative number", "-3", "APRIL", "01042024", "30042024", "", "Please Enter A Valid Work_Month No. !!!"},
        {"no name", "1", "  ", "01042024", "30042024", "", "Please Enter Work_Month Name !!!"},
        {"holidays above the days less Sundays", "1", "APRIL 2024", "01042024", "30042024", "27",
         "Holidays Cannot Be More Than 26 ???"},
        {"April: 30 days, 4 Sundays, 2 holidays", "1", "april 2024", "01042024", "30042024", "2", nullptr},
        {"May begins the day after April ends", "2", "MAY 2024", "01052024", "31052024", "", nullptr},
        {"the name again in another case", "3", " April 2024 ", "01062024", "30062024", "",
         "Duplicate Work_Month Name Not Allowed"},
        {"sharing May's last day", "3", "JUNE", "31052024", "30062024", "", "Duplicate Date Period Not Allowed ???"},
        {"around May", "3", "JUNE", "15042024", "15062024", "", "Duplicate Date Period Not Allowed ???"},
        {"one day, a Sunday", "3", "SUNDAY 2 JUNE", "02062024", "02062024", "", nullptr},
        {"Monday to Sunday", "4", "WEEK", "03062024", "09062024", "1", nullptr},
        {"April again under its own number", "1", "APRIL 2024", "01042024", "30042024", "26", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        msgs->clear();
        enter(QString::fromLatin1(c.no), QString::fromLatin1(c.name), QString::fromLatin1(c.from),
              QString::fromLatin1(c.to), QString::fromLatin1(c.holidays));
        // The question names the button's caption, so it is read before the click, while it still
        // belongs to the document being saved.
        const QString word = accept->text() == QLatin1String("&Accept") ? QStringLiteral("Accept") : QStringLiteral("Modify");
        if (!c.message)
            msgs->yes();
        test::click(accept);
        // The whole list is compared, so a refusal must be the single message and must come
        // without the question being asked.
        if (c.message)
            EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        else
            EXPECT_EQ(msgs->texts(), QStringList{word + QStringLiteral("  !!!\rAre you Sure ?")});
    }
    // Refused cases leave no row. April shows the figures of its second save: 30 days, 4 Sundays,
    // 26 holidays and 0 working days, where the first save had 2 holidays and 24. The week from 3
    // June gives 7 - 1 - 1 = 5.
    EXPECT_EQ(months(), QStringList({"1|APRIL 2024|2024-04-01|2024-04-30|30|4|26|0", "2|MAY 2024|2024-05-01|2024-05-31|31|4|0|27",
                                     "3|SUNDAY 2 JUNE|2024-06-02|2024-06-02|1|1|0|0",
                                     "4|WEEK|2024-06-03|2024-06-09|7|1|1|5"}));
    // One audit row for each of the five saves, with April's second save recorded as a
    // modification.
    EXPECT_EQ(auditRows(), QStringList({"Work Month|1|Created", "Work Month|2|Created", "Work Month|3|Created",
                                        "Work Month|4|Created", "Work Month|1|Modified"}));
    // Row 0 holds the headings, so the months start at row 1; row 4, column 4 is the total days of
    // the week saved as number 4.
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_EQ(grid->TextMatrix(0, 7), "W.Days");
    EXPECT_EQ(grid->TextMatrix(1, 1), "APRIL 2024");
    EXPECT_EQ(grid->TextMatrix(4, 4), "7");
}

// Holidays pasted that are no whole number of days: named, the focus in the box, no
// question asked and nothing saved.
TEST_F(WorkMonths, HolidaysThatAreNoCountAreRefusedByName)
{
    for (const char *text : test::kLooseTexts) {
        SCOPED_TRACE(text);
        enter(QStringLiteral("1"), QStringLiteral("APRIL 2024"), QStringLiteral("01042024"), QStringLiteral("30042024"));
        holidays->setText(QString::fromLatin1(text)); // pasted: the key filter lets digits only pass
        // The box holds three characters: what it kept is what is read ("2ab"; seventeen
        // digits keep "999", too many holidays for April).
        const QString held = holidays->text();
        // Checks the cut to three characters first, since the expected message below is built from
        // what the box really holds.
        ASSERT_EQ(held, QString::fromLatin1(text).left(3));
        msgs->clear();
        test::click(accept);
        EXPECT_EQ(msgs->texts(), QStringList{held == QLatin1String("999")
                                                 ? QStringLiteral("Holidays Cannot Be More Than 26 ???")
                                                 : test::looseTextMessage(test::Figure::Count, QStringLiteral("Holidays"), held)});
        EXPECT_EQ(test::focused(), holidays);
    }
    EXPECT_EQ(months(), QStringList());
}

// The figures must follow the typing with no save in between. From 3 to 9 June is 7 days with 1
// Sunday, so 6 working days, then 4 once 2 holidays are typed. Extending to 16 June gives 14 days
// with 2 Sundays, and 14 - 2 - 2 = 10.
TEST_F(WorkMonths, TheBoxesCountTheDaysAsTheDatesAndHolidaysAreTyped)
{
    retype(from, QStringLiteral("03062024"));
    retype(to, QStringLiteral("09062024"));
    EXPECT_EQ(find<QLineEdit>(w, "Text3")->text(), "7");
    EXPECT_EQ(find<QLineEdit>(w, "Text4")->text(), "1");
    EXPECT_EQ(find<QLineEdit>(w, "Text6")->text(), "6");
    retype(holidays, QStringLiteral("2"));
    EXPECT_EQ(find<QLineEdit>(w, "Text6")->text(), "4");
    retype(to, QStringLiteral("16062024")); // a changed date keeps the holidays subtracted
    EXPECT_EQ(find<QLineEdit>(w, "Text3")->text(), "14");
    EXPECT_EQ(find<QLineEdit>(w, "Text6")->text(), "10");
    // A From Date moved past the To Date is refused at the save.
    retype(name, QStringLiteral("JUNE"));
    retype(from, QStringLiteral("20062024"));
    msgs->clear();
    test::click(accept);
    // Only a From Date after the To Date is refused here; equal dates make a one-day month, which
    // the table of cases above saves.
    EXPECT_EQ(msgs->texts(), QStringList{"To Date Must Be Greater Than From Date ???"});
    EXPECT_TRUE(months().isEmpty());
}

TEST_F(WorkMonths, AMonthASheetKeepsIsNotDeletedAnUnusedOneGoesToTheBin)
{
    // Month 1 is kept by an attendance sheet, month 2 by a work sheet and month 3 by nothing.
    // Inserting them directly writes no audit rows, so the check at the end sees the deletion
    // alone.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Workmonth (Workmonthno, Workmonth, Fromdate, Todate, Totaldays, NSunday, Holidays, Workingdays) VALUES "
        "(1, 'APRIL', '2024-04-01', '2024-04-30', 30, 4, 0, 26), (2, 'MAY', '2024-05-01', '2024-05-31', 31, 4, 0, 27),"
        "(3, 'JUNE', '2024-06-01', '2024-06-30', 30, 5, 0, 25);"
        "INSERT INTO EmpMonthlyAttendance (Sno, Sdate, Workmonth, Nitem) VALUES (1, '2024-04-30', 1, 0);"
        "INSERT INTO EmpWork (Sno, Sdate, Workmonth, Nitem, Total) VALUES (1, '2024-05-31', 2, 0, 0)"));
    for (const char *used : {"1", "2"}) {
        SCOPED_TRACE(used);
        msgs->clear();
        retype(number, QString::fromLatin1(used));
        msgs->yes();
        test::click(del);
        // Two messages: the question, answered yes, and then the refusal.
        ASSERT_EQ(msgs->count(), 2);
        EXPECT_TRUE(msgs->last().contains(QLatin1String("Delete Not Allowed"))) << msgs->last().toStdString();
    }
    msgs->clear();
    retype(number, QStringLiteral("3"));
    // Typing the number alone brings up the stored month, with the focus still in the number box.
    EXPECT_EQ(find<QLineEdit>(w, "Text6")->text(), "25");
    msgs->yes();
    test::click(del);
    EXPECT_EQ(msgs->texts(), QStringList{"Delete  !!!\rAre you Sure ?"});
    EXPECT_EQ(column(QStringLiteral("SELECT Workmonthno FROM Workmonth ORDER BY Workmonthno")), QStringList({"1", "2"}));
    // A single bin row also shows that the two refused deletions put nothing there.
    EXPECT_EQ(column(QStringLiteral("SELECT Rectype FROM DeleRec")), QStringList{"WORK-MONTH"});
    EXPECT_EQ(auditRows(), QStringList{"Work Month|3|Deleted"});
    // After the deletion the screen is back to a new entry and offers the freed number 3 again.
    EXPECT_EQ(number->text(), "3");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
}

TEST_F(WorkMonths, ThePlusOfTheMonthlyAttendanceOpensThePopUpAndTheBoxKeepsItsText)
{
    QString returned = QStringLiteral("unchanged");
    // The steps are handed over before the window is opened, because the call that opens it
    // returns only once it is closed. They must therefore end by closing it, here with Command4
    // and a yes.
    test::whenModal(QStringLiteral("FrmWorkmonthmaster"), [&](QWidget *modal) {
        EXPECT_FALSE(find<QWidget>(modal, "Frame10")->isVisible());
        retype(find<QLineEdit>(modal, "Text2"), QStringLiteral("july"));
        retype(find<QLineEdit>(modal, "MaskEdBox1"), QStringLiteral("01072024"));
        retype(find<QLineEdit>(modal, "MaskEdBox2"), QStringLiteral("31072024"));
        msgs->yes();
        test::click(find<QPushButton>(modal, "Command2"));
        // F2 shows the list over the fields.
        test::focus(find<QLineEdit>(modal, "Text1"));
        test::pressKey(find<QLineEdit>(modal, "Text1"), Qt::Key_F2);
        EXPECT_TRUE(find<QWidget>(modal, "Frame10")->isVisible());
        EXPECT_EQ(find<ui::FlexGrid>(modal, "MSHFlexGrid3")->TextMatrix(1, 1), "JULY");
        msgs->yes();
        test::click(find<QPushButton>(modal, "Command4"));
    });
    ui::QuickAddRequest r;
    r.kind = QStringLiteral("workmonth");
    r.table = QStringLiteral("Workmonth");
    returned = ui::runQuickAddWindow(r);
    // An empty result gives the caller nothing to put in its box, although a month was saved in
    // the pop-up.
    EXPECT_TRUE(returned.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT Workmonth, Totaldays, NSunday FROM Workmonth")), QStringList{"JULY|31|4"});
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM XXX")), QStringList{"Workmonth1"}) << "only the main window holds one";
}

// The periods share 15 to 30 April while numbers and names differ, so only the overlap can stop
// the second save. Each thread has its own connection and its own outcome, and the outcomes are
// read only after both joins.
TEST_F(WorkMonths, TwoDesktopsSavingOverlappingMonthsSaveOne)
{
    db::Connection one = openSecond();
    db::Connection two = openSecond();
    masters::SaveOutcome ra, rb;
    const WorkMonthEntry a{"1", "APRIL", "01/04/2024", "30/04/2024", "", true};
    const WorkMonthEntry b{"2", "APRIL-MAY", "15/04/2024", "15/05/2024", "", true};
    std::thread ta([&] { ra = SaveWorkMonth(one, a); });
    std::thread tb([&] { rb = SaveWorkMonth(two, b); });
    ta.join();
    tb.join();
    // Either desktop may win, so the test counts the saves instead of naming the winner; a sum of
    // 1 rules out both saving and both failing.
    EXPECT_EQ(int(ra.status == masters::SaveOutcome::Saved) + int(rb.status == masters::SaveOutcome::Saved), 1)
        << ra.error.toStdString() << rb.error.toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT Workmonthno FROM Workmonth")).size(), 1);
    one.close();
    two.close();
}

} // namespace
