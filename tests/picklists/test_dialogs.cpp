// The date-period and single-date dialogs, the report option window, the task picker
// and the progress window.
#include "PickTest.h"
#include "picklists/Dialogs.h"
#include "ui/MaskedDateEdit.h"

#include <QListWidget>
#include <QProgressBar>

using namespace raridi;
using namespace raridi::picklists;
using namespace raridi::test;

namespace {

// Makes 1 April 2024 to 31 March 2025 the one financial year in Dt, against which the period
// dialog checks its dates. The program's period starts as two days in 2000, outside that year, so
// a test can tell whether a dialog has written it.
class Dialogs : public PickFixture {
protected:
    void SetUp() override
    {
        PickFixture::SetUp();
        if (IsSkipped())
            return;
        cnn().exec("DELETE FROM Dt");
        cnn().exec("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)", {Date(2024, 4, 1), Date(2025, 3, 31)});
        auto &app = common::app();
        app.fromDate = Date(2000, 1, 1);
        app.toDate = Date(2000, 1, 2);
        app.dialogOK = true;
    }
};

void typeDate(ui::MaskedDateEdit *box, const QString &text)
{
    box->setText(text);
}

} // namespace

TEST_F(Dialogs, DatePeriod)
{
    struct Case {
        const char *what;
        const char *start;
        const char *end;
        bool accepted;
        Date from, to;
        QStringList messages;
    };
    // Dates are typed day first. A blank start stands for the first day of the year and a blank
    // end for its last. Each refused case fails a different check: 09/05/2024 lies in the year but
    // before the start, 01/04/2025 is one day past the year's end, and 31/02/2025 is no day of the
    // calendar.
    const Case cases[] = {
        {"both blank: the whole year", "", "", true, Date(2024, 4, 1), Date(2025, 3, 31), {}},
        {"start blank", "", "15/06/2024", true, Date(2024, 4, 1), Date(2024, 6, 15), {}},
        {"one day", "10/05/2024", "10/05/2024", true, Date(2024, 5, 10), Date(2024, 5, 10), {}},
        {"end before start", "10/05/2024", "09/05/2024", false, {}, {},
         {"To Date Cannot Be Less Than From Date ???"}},
        {"end outside the year", "10/05/2024", "01/04/2025", false, {}, {},
         {"Date Must Be Between 01/04/2024 And 31/03/2025 ???"}},
        {"end not a date", "10/05/2024", "31/02/2025", false, {}, {}, {"Not A Valid date ???"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MsgScript msgs;
        // Set again for each case, since a refused case turns dialogOK off and an accepted one
        // writes fromDate. Otherwise the checks after the call could see what an earlier case
        // left.
        common::app().dialogOK = true;
        common::app().fromDate = Date(2000, 1, 1);
        onModal([&](QWidget *w) {
            auto *start = find<ui::MaskedDateEdit>(w, "MaskEdBox1");
            auto *end = find<ui::MaskedDateEdit>(w, "MaskEdBox2");
            EXPECT_EQ(start->date(), QDate::currentDate());
            typeDate(start, c.start);
            typeDate(end, c.end);
            end->setFocus();
            QTest::keyClick(end, Qt::Key_Return);
            // Return in the end box either closes the dialog or leaves it open with the focus
            // unchanged. In the second case Esc has to end it, and the call below then returns no
            // period.
            if (w->isVisible()) {
                EXPECT_FALSE(c.accepted);
                EXPECT_TRUE(end->hasFocus());
                QTest::keyClick(end, Qt::Key_Escape);
            }
        }, "FrmDatedialog");
        const auto period = ShowDatePeriodDialog(host.get());
        EXPECT_EQ(period.has_value(), c.accepted);
        EXPECT_EQ(common::app().dialogOK, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(period->from, c.from);
            EXPECT_EQ(period->to, c.to);
            EXPECT_EQ(common::app().fromDate, c.from);
            EXPECT_EQ(common::app().toDate, c.to);
        } else {
            EXPECT_EQ(common::app().fromDate, Date(2000, 1, 1)); // an earlier period stays
        }
        EXPECT_EQ(msgs.texts(), c.messages);
    }
}

TEST_F(Dialogs, DatePeriodStartBoxIsCheckedWhenLeft)
{
    MsgScript msgs;
    QStringList steps;
    onModal([&](QWidget *w) {
        auto *start = find<ui::MaskedDateEdit>(w, "MaskEdBox1");
        auto *end = find<ui::MaskedDateEdit>(w, "MaskEdBox2");
        start->setFocus();
        // January 2024 comes before the year that begins on 01/04/2024 and is refused, while the
        // same day of 2025 lies inside it and lets the focus move on. The single message expected
        // at the end also shows that neither Up from the end box nor Esc complains.
        typeDate(start, "01/01/2024");
        QTest::keyClick(start, Qt::Key_Return); // refused: stays in the start box
        settle();
        steps << QApplication::focusWidget()->objectName();
        typeDate(start, "01/01/2025");
        QTest::keyClick(start, Qt::Key_Up); // Up wraps to the end box, after the check
        settle();
        steps << QApplication::focusWidget()->objectName();
        QTest::keyClick(end, Qt::Key_Up); // back without a check
        settle();
        steps << QApplication::focusWidget()->objectName();
        QTest::keyClick(start, Qt::Key_Escape);
    }, "FrmDatedialog");
    EXPECT_FALSE(ShowDatePeriodDialog(host.get()));
    EXPECT_EQ(steps, (QStringList{"MaskEdBox1", "MaskEdBox2", "MaskEdBox1"}));
    EXPECT_EQ(msgs.texts(), (QStringList{"Date Must Be Between 01/04/2024 And 31/03/2025 ???"}));
}

TEST_F(Dialogs, ReportOptions)
{
    ReportOptions o;
    cnn().exec("CREATE TABLE TClass (Classcode INTEGER, Class VARCHAR(50))");
    cnn().exec("INSERT INTO TClass VALUES (1, 'I'), (2, 'II'), (3, 'O''NEIL HOUSE')");
    // The first column of the query becomes the text of an item and the second its number, which
    // inNumbers() gives back further down.
    o.List1 = optionListFromQuery(cnn(), "Select Class, Classcode From TClass Order By Classcode");
    o.List2.visible = true;
    o.List2.items = {{"APRIL", 0}, {"MAY", 0}};
    o.Check1Caption = "Including Payments Detail";
    o.Label1Caption = "No. of Bills Column";
    o.Text1 = "2";

    // Esc asks; No keeps every tick; Yes rejects.
    {
        MsgScript msgs;
        // The answers are used in this order: the first Esc gets No and the window stays open with
        // its tick, the second gets Yes and closes it.
        msgs.no().yes();
        onModal([&](QWidget *w) {
            auto *l1 = find<QListWidget>(w, "List1");
            EXPECT_FALSE(find<QListWidget>(w, "List3")->isVisibleTo(w));
            l1->setCurrentRow(2);
            QTest::keyClick(l1, Qt::Key_Space);
            QTest::keyClick(l1, Qt::Key_Escape);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(l1->item(2)->checkState(), Qt::Checked);
            QTest::keyClick(l1, Qt::Key_Escape);
        }, "SOPT");
        const ReportOptionsResult r = ShowReportOptions(o, host.get());
        EXPECT_FALSE(r);
        EXPECT_FALSE(common::app().dialogOK);
        EXPECT_EQ(msgs.texts(), (QStringList{"Reject  !!!\rAre you Sure ?", "Reject  !!!\rAre you Sure ?"}));
    }
    // Enter moves on through the lists, ticks with Space, the entry in capitals.
    QStringList focusOrder;
    onModal([&](QWidget *w) {
        auto *l1 = find<QListWidget>(w, "List1");
        l1->setCurrentRow(2);
        // The tick of the rejected run has not reached o. If it had, this Space would clear it,
        // and with nothing ticked chosenTexts() would give all three classes.
        QTest::keyClick(l1, Qt::Key_Space);
        QTest::keyClick(l1, Qt::Key_Return);
        focusOrder << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        focusOrder << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        focusOrder << QApplication::focusWidget()->objectName();
        auto *t = find<QLineEdit>(w, "Text1");
        // The box opens with the 2 from o.Text1, which is selected so that the typing replaces it.
        t->selectAll();
        QTest::keyClicks(t, "3x");
        QTest::keyClick(t, Qt::Key_Return);
        focusOrder << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }, "SOPT");
    const ReportOptionsResult r = ShowReportOptions(o, host.get());
    ASSERT_TRUE(r);
    EXPECT_TRUE(common::app().dialogOK);
    EXPECT_EQ(focusOrder, (QStringList{"List2", "Check1", "Text1", "Command1"}));
    EXPECT_EQ(r.List1.chosenTexts(), (QStringList{"O'NEIL HOUSE"}));
    EXPECT_EQ(r.List2.chosenTexts(), (QStringList{"APRIL", "MAY"})); // nothing ticked: all
    EXPECT_TRUE(r.checked);
    EXPECT_EQ(r.text, "3X");
    // The one ticked class goes into params, so its apostrophe needs no doubling here, unlike in
    // the INSERT above, where the name is written into the statement itself.
    const InList in = r.List1.inTexts();
    EXPECT_EQ(cnn().scalar("SELECT Classcode FROM TClass WHERE Class " + in.sql, in.params).toInt(), 3);
    const InList codes = r.List1.inNumbers();
    EXPECT_EQ(cnn().scalar("SELECT Class FROM TClass WHERE Classcode " + codes.sql, codes.params).toString(),
              "O'NEIL HOUSE");
}

TEST_F(Dialogs, SingleDateCallsTheBookOfItsTag)
{
    QStringList calls;
    for (const QString &tag : dayBookTags())
        registerDayBookRoutine(tag, [&calls, tag](const QString &d) { calls << tag + " " + d; });
    struct Case {
        const char *tag;
        const char *typed;
        const char *call;  // "" none
        QStringList messages;
    };
    // The date is handed on as typed, and the financial year does not limit it as it does in the
    // period dialog. A tag without a routine leaves the window open with no message; SALE differs
    // from Sale only in its case. A blank or impossible date also leaves it open, but with a
    // message.
    const Case cases[] = {
        {"CASH BOOK", "05/06/2024", "CASH BOOK 05/06/2024", {}},
        {"Sale", "01/01/2030", "Sale 01/01/2030", {}},  // outside the year: passed on
        {"DFEE RECEIPT", "05/06/2024", "DFEE RECEIPT 05/06/2024", {}},
        {"Class Time-Table", "05/06/2024", "Class Time-Table 05/06/2024", {}},
        {"SALE", "05/06/2024", "", {}},                  // tags are case-sensitive: stays open
        {"Text1", "05/06/2024", "", {}},
        {"CASH BOOK", "", "", {"Please Enter ValidDate ???"}},
        {"CASH BOOK", "31/02/2024", "", {"Please Enter ValidDate ???"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.typed);
        calls.clear();
        MsgScript msgs;
        bool stayed = false;
        onModal([&](QWidget *w) {
            auto *box = find<ui::MaskedDateEdit>(w, "MaskEdBox1");
            EXPECT_EQ(box->date(), QDate::currentDate());
            box->setText(c.typed);
            QTest::keyClick(box, Qt::Key_Return);
            stayed = w->isVisible();
            if (stayed)
                QTest::keyClick(box, Qt::Key_Escape);
        }, "Frmaskdailydate");
        const auto date = ShowSingleDateDialog(c.tag, host.get());
        EXPECT_EQ(stayed, QString(c.call).isEmpty());
        // Two calls would be joined by a semicolon, so this also checks that the routine ran just
        // once.
        EXPECT_EQ(calls.join(';'), c.call);
        EXPECT_EQ(date.has_value(), !QString(c.call).isEmpty());
        EXPECT_EQ(msgs.texts(), c.messages);
    }
}

TEST_F(Dialogs, TaskPicker)
{
    const QStringList items{"LIBRARY BOOKS STOCK", "BOOKS STOCK FOR SALE", "ITEMS STOCK FOR SALE", "OPENING STOCK"};
    struct Case {
        const char *what;
        std::vector<int> keys;
        int index;
    };
    // The first item is current when the window opens, so Enter alone gives 0 and two Downs give
    // 2. Esc gives -1 even though Down has moved to the second item.
    const Case cases[] = {
        {"Enter at once picks the first", {Qt::Key_Return}, 0},
        {"Down, Down, Enter", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 2},
        {"Esc", {Qt::Key_Down, Qt::Key_Escape}, -1},
    };
    for (const auto &c : cases) {
        onModal([&](QWidget *w) {
            auto *list = find<QListWidget>(w, "List1");
            EXPECT_EQ(find<QLabel>(w, "Label1")->text(), "Pick a task");
            for (int k : c.keys)
                QTest::keyClick(list, Qt::Key(k));
        }, "FrmAskoption");
        const TaskChoice t = ShowTaskPicker(items, 2855, host.get());
        EXPECT_EQ(t.index, c.index) << c.what;
        if (t) {
            EXPECT_EQ(t.text, items[t.index]);
        }
    }
    // A click highlights; Enter then picks it.
    onModal([&](QWidget *w) {
        auto *list = find<QListWidget>(w, "List1");
        const QRect r = list->visualItemRect(list->item(3));
        // visualItemRect() uses the coordinates of the viewport, which is also the widget that
        // takes a list's mouse events, so the click goes there and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QTest::keyClick(list, Qt::Key_Return);
    }, "FrmAskoption");
    EXPECT_EQ(ShowTaskPicker(items, 2855, host.get()).text, "OPENING STOCK");
}

TEST_F(Dialogs, ProgressWindowTurnsTheCharactersAndKeepsItsBar)
{
    QStringList plays;
    setAssistantHooks({[&](int ch, int anim, QWidget *, int place) {
                           plays << QString("%1/%2/%3").arg(ch).arg(anim).arg(place);
                       },
                       [&] { plays << "hide"; }});
    // This counter picks the character and lives on between windows, so it must start from a known
    // value. From 0, the ten windows show characters 1 to 9 and then 1 again.
    common::app().progressTick = 0;
    QStringList characters;
    for (int i = 0; i < 10; ++i) {
        plays.clear();
        ProgressWindow p(i == 0 ? QString("Closing Current Financial Year !!! Please Wait ........") : QString());
        EXPECT_EQ(p.window()->windowTitle(),
                  i == 0 ? "Closing Current Financial Year !!! Please Wait ........" : ProgressCaption);
        // 66.67 is rounded to 67. The 120 and -1 that follow are ignored, not cut to 100 and 0, so
        // the bar keeps its 67.
        p.setValue(100.0 / 3 * 2);
        EXPECT_EQ(p.value(), 67);
        p.setValue(120);
        p.setValue(-1);
        EXPECT_EQ(p.value(), 67);
        // Closing makes the last two calls, animation 10 and then hide, so it has to come before
        // the notes are compared.
        p.close();
        characters << plays.value(0).section('/', 0, 0);
        EXPECT_EQ(plays.mid(1), (QStringList{plays.value(0).section('/', 0, 0) + "/10/9", "hide"}));
        EXPECT_EQ(plays.value(0).section('/', 1), "5/9");
    }
    setAssistantHooks({});
    EXPECT_EQ(characters, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "1"}));
}

// A report steps its bar a hundred times or more in a moment: the bar takes every value,
// and whatever it leaves undrawn between, its first step and its 100 are drawn at once.
TEST_F(Dialogs, ProgressWindowDrawsItsFirstStepAndItsEnd)
{
    QStringList events;
    // P marks a drawing of the bar and S the report of a set value, so the order in the list shows
    // which came first.
    setProgressObserver([&events](ProgressEvent e, int value) {
        events << QString("%1%2").arg(e == ProgressEvent::Painted ? 'P' : 'S').arg(value);
    });
    {
        ProgressWindow p;
        auto *bar = p.window()->findChild<QProgressBar *>("ProgressBar1");
        ASSERT_NE(bar, nullptr);
        events.clear();
        p.setValue(1);
        EXPECT_TRUE(events.contains("P1")) << events.join(' ').toStdString();
        for (int step = 2; step < 100; ++step) {
            p.setValue(step);
            EXPECT_EQ(bar->value(), step);
        }
        // One S for the first step and 98 for steps 2 to 99 make 99: every value is reported, even
        // if the bar was not drawn for it.
        EXPECT_EQ(events.filter("S").size(), 99);
        events.clear();
        p.setValue(100);
        EXPECT_TRUE(events.contains("P100")) << events.join(' ').toStdString();
        // S100 comes last, so P100 came before it: the full bar is drawn inside setValue(),
        // without waiting for the event loop to run again.
        EXPECT_EQ(events.last(), "S100");
    }
    // The observer refers to events, a local of this test, so it is removed before that list ends.
    // The inner block has already destroyed the window.
    setProgressObserver({});
}
