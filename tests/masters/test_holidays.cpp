// The school holidays window: periods entered as a clerk types them, the overlap rule
// as a table of cases, the date checks, the list, deletion, rights, and a save that
// fails leaving neither its period nor its audit row.

#include "MastersFixture.h"

#include "masters/FrmSholidays.h"
#include "masters/RegisterMasters.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::masters;
using raridi::test::find;

namespace {

class Holidays : public test::MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        if (IsSkipped())
            return;
        registerMastersScreens(ui::ScreenRegistry::instance());
        // The window itself, shown as a window of its own (the menu shows it modally).
        window = std::make_unique<FrmSholidays>();
        w = window.get();
        test::showWindow(w);
        number = find<QLineEdit>(w, "Text1");
        from = find<ui::MaskedDateEdit>(w, "MaskEdBox1");
        to = find<ui::MaskedDateEdit>(w, "MaskEdBox2");
        days = find<QLineEdit>(w, "Text3");
        reason = find<QLineEdit>(w, "Text2");
        accept = find<QPushButton>(w, "Command2");
    }

    static void retype(QLineEdit *box, const QString &text)
    {
        test::focus(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // Number, dates (digits only, as typed into the masks) and reason, then Accept.
    void enter(const QString &no, const QString &fromDigits, const QString &toDigits, const QString &why)
    {
        retype(number, no);
        retype(from, fromDigits);
        retype(to, toDigits);
        retype(reason, why);
        test::click(accept);
    }
    QStringList periods()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT Sno, Remarks, Fromdate, Todate, Totaldays FROM Holiday ORDER BY Sno"));
        while (rs.next())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(rs.text(0), rs.text(1), rs.date(2).toString(), rs.date(3).toString(), rs.text(4));
        return out;
    }
    void keepOnly(const QString &row)
    {
        cnn().exec(QStringLiteral("DELETE FROM Holiday"));
        const QStringList p = row.split(QLatin1Char('|'));
        cnn().exec(QStringLiteral("INSERT INTO Holiday (Sno, Remarks, Fromdate, Todate, Totaldays) VALUES (?, ?, ?, ?, ?)"),
                   {p[0].toInt(), p[1], Date::parse(p[2]), Date::parse(p[3]), p[4].toInt()});
    }

    void TearDown() override
    {
        if (window)
            window->close();
        window.reset();
        MastersTest::TearDown();
    }

    std::unique_ptr<FrmSholidays> window;
    QWidget *w = nullptr;
    QLineEdit *number = nullptr;
    ui::MaskedDateEdit *from = nullptr;
    ui::MaskedDateEdit *to = nullptr;
    QLineEdit *days = nullptr;
    QLineEdit *reason = nullptr;
    QPushButton *accept = nullptr;
};

TEST_F(Holidays, APeriodIsSavedWithItsDayCountAndAudit)
{
    EXPECT_EQ(w->windowTitle(), "  Raridi Holidays");
    EXPECT_EQ(number->text(), "1");
    retype(from, QStringLiteral("10062024"));
    retype(to, QStringLiteral("20062024"));
    EXPECT_EQ(days->text(), "11");
    retype(reason, QStringLiteral("summer break"));
    EXPECT_EQ(reason->text(), "SUMMER BREAK");
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Accept  !!!\rAre you Sure ?"});
    EXPECT_EQ(periods(), QStringList{"1|SUMMER BREAK|10/06/2024|20/06/2024|11"});
    EXPECT_EQ(auditRows(), QStringList{"Holiday|1|Created"});
    // The window moves on to a new number with empty fields.
    EXPECT_EQ(number->text(), "2");
    EXPECT_EQ(from->Text(), "  /  /    ");
    EXPECT_TRUE(reason->text().isEmpty());
    // Typing the number of the period shows it.
    retype(number, QStringLiteral("1"));
    EXPECT_EQ(from->Text(), "10/06/2024");
    EXPECT_EQ(to->Text(), "20/06/2024");
    EXPECT_EQ(days->text(), "11");
    EXPECT_EQ(reason->text(), "SUMMER BREAK");
}

TEST_F(Holidays, NoDayLiesInTwoPeriods)
{
    struct Case {
        const char *no;
        const char *from;
        const char *to;
        bool saved;
    };
    // Beside period 1, 10/06/2024 to 20/06/2024.
    const Case cases[] = {
        {"2", "21062024", "25062024", true},  // begins the day after it ends
        {"2", "05062024", "09062024", true},  // ends the day before it begins
        {"2", "20062024", "22062024", false}, // shares its last day
        {"2", "09062024", "10062024", false}, // shares its first day
        {"2", "12062024", "15062024", false}, // inside it
        {"2", "01062024", "30062024", false}, // around it
        {"2", "01072024", "01072024", true},  // one day elsewhere
        {"1", "12062024", "25062024", true},  // the period itself moved over its own days
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.no) + " " + c.from + "-" + c.to);
        keepOnly(QStringLiteral("1|SUMMER|10/06/2024|20/06/2024|11"));
        msgs->clear();
        if (c.saved)
            msgs->yes();
        enter(QString::fromLatin1(c.no), QString::fromLatin1(c.from), QString::fromLatin1(c.to), QStringLiteral("RAIN"));
        if (c.saved) {
            EXPECT_EQ(msgs->texts(), QStringList{"Accept  !!!\rAre you Sure ?"});
        } else {
            EXPECT_EQ(msgs->texts(), QStringList{"Duplicate Holidays Date Period Not Allowed ???"});
            EXPECT_EQ(test::focused(), from);
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Holiday")), QString::fromLatin1(c.no) == "1" || !c.saved ? 1 : 2);
    }
    EXPECT_EQ(periods(), QStringList{"1|RAIN|12/06/2024|25/06/2024|14"});
    EXPECT_EQ(auditRows().last(), "Holiday|1|Modified");
}

TEST_F(Holidays, RefusalsOfTheSave)
{
    struct Case {
        const char *no;
        const char *from;
        const char *to;
        const char *why;
        const char *message;
    };
    const Case cases[] = {
        {"", "10062024", "20062024", "X", "Please Enter Serial No. !!!"},
        {"0", "10062024", "20062024", "X", "Serial No. Cannot be Zero"},
        {"4", "10062024", "20062024", "", "Please Enter Reason !!!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        msgs->clear();
        enter(QString::fromLatin1(c.no), QString::fromLatin1(c.from), QString::fromLatin1(c.to), QString::fromLatin1(c.why));
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
    }
    // From empty.
    msgs->clear();
    number->setText(QStringLiteral("5"));
    reason->setText(QStringLiteral("X"));
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"Please Enter From Date !!!"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Holiday")), 0);
}

TEST_F(Holidays, AFirstDateAfterTheLastIsRefusedAtTheSave)
{
    retype(number, QStringLiteral("3"));
    retype(from, QStringLiteral("10072024"));
    retype(to, QStringLiteral("15072024"));
    // Back to the first date, which only checks the financial year.
    retype(from, QStringLiteral("20072024"));
    EXPECT_TRUE(days->text().isEmpty()) << "no day count for a last date before the first";
    retype(reason, QStringLiteral("LATE"));
    msgs->clear();
    test::click(accept);
    EXPECT_EQ(msgs->texts(), QStringList{"To Date Must Be Greater Than From Date ???"});
    EXPECT_EQ(test::focused(), to);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Holiday")), 0);
}

TEST_F(Holidays, DateBoxesKeepTheFocusUntilTheirDateIsAccepted)
{
    retype(from, QStringLiteral("10062023"));
    test::pressKey(from, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(msgs->last(), "Date Must Be Between 01/04/2024 And 31/03/2025 ???");
    EXPECT_EQ(test::focused(), from);
    retype(from, QStringLiteral("10062024"));
    test::pressKey(from, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(test::focused(), to);
    // An empty To box cannot be left either (except for Reject).
    msgs->clear();
    test::pressKey(to, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"To Date Must Be Greater Than From Date ???"});
    EXPECT_EQ(test::focused(), to);
    retype(to, QStringLiteral("10062024"));
    test::pressKey(to, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(days->text(), "1");
    EXPECT_NE(test::focused(), to);
}

TEST_F(Holidays, ListOnF2PicksAPeriodAndDeleteRemovesIt)
{
    keepOnly(QStringLiteral("7|DIWALI|30/10/2024|03/11/2024|5"));
    cnn().exec(QStringLiteral("INSERT INTO Holiday (Sno, Remarks, Fromdate, Todate, Totaldays) VALUES (3, 'HOLI', ?, ?, 2)"),
               {Date(2025, 3, 13), Date(2025, 3, 14)});
    test::focus(number);
    test::pressKey(number, Qt::Key_F2);
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    auto *panel = find<QWidget>(w, "Frame10");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(grid->TextMatrix(1, 1), "DIWALI") << "listed by first date";
    EXPECT_EQ(grid->TextMatrix(2, 2), "13/03/2025");
    test::pressKey(grid, Qt::Key_Down);
    test::pressKey(grid, Qt::Key_Return);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(number->text(), "3");
    EXPECT_EQ(reason->text(), "HOLI");

    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(periods(), QStringList{"7|DIWALI|30/10/2024|03/11/2024|5"});
    EXPECT_EQ(auditRows(), QStringList{"Holiday|3|Deleted"});
    EXPECT_EQ(recycled(), QStringList{"Holiday|3|HOLIDAYS"});
    EXPECT_EQ(number->text(), "8") << "a new number after a delete";
}

TEST_F(Holidays, AFailedSaveLeavesNeitherThePeriodNorItsAuditRow)
{
    // The audit table cannot take the row: the whole save is undone and said so.
    cnn().execScript(QStringLiteral("DROP TABLE Userlog"));
    msgs->yes();
    enter(QStringLiteral("1"), QStringLiteral("10062024"), QStringLiteral("12062024"), QStringLiteral("X"));
    ASSERT_EQ(msgs->count(), 2);
    EXPECT_TRUE(msgs->last().startsWith("Holiday Not Saved ???")) << msgs->last().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Holiday")), 0);
    EXPECT_EQ(number->text(), "1") << "the entry stays as typed";
    EXPECT_EQ(reason->text(), "X");
}

TEST_F(Holidays, TheMenuItemOpensTheWindowModallyUnderItsRights)
{
    // The menu item and the task picker's "RARIDI HOLIDAYS" open the same key.
    window->close();
    window.reset();
    keepOnly(QStringLiteral("1|SUMMER|10/06/2024|20/06/2024|11"));
    withhold({{"mnusholidays", 0, "Delete"}, {"mnusholidays", 0, "Modify"}});
    bool leftOpen = true;
    withModal([&] { leftOpen = ui::ScreenRegistry::instance().open(QStringLiteral("mnusholidays(0)")) != nullptr; },
              [&](QWidget *modal) {
                  EXPECT_EQ(modal->windowTitle(), "  Raridi Holidays");
                  ASSERT_NE(modal->findChild<FrmSholidays *>(), nullptr);
                  auto *no = find<QLineEdit>(modal, "Text1");
                  EXPECT_EQ(no->text(), "2");
                  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX WHERE Tblname = 'Holiday'")), 1);
                  EXPECT_FALSE(find<QPushButton>(modal, "Command3")->isEnabled());
                  // Esc asks Reject's question, wherever the focus is; No keeps the window open.
                  for (const char *box : {"Text1", "Text2", "Command2"}) {
                      msgs->clear();
                      msgs->no();
                      test::pressKey(find<QWidget>(modal, box), Qt::Key_Escape);
                      EXPECT_EQ(msgs->texts(), QStringList{"Reject  !!!\rAre you Sure ?"}) << box;
                      EXPECT_TRUE(modal->isVisible()) << box;
                  }
                  no->setText(QStringLiteral("1"));
                  find<QLineEdit>(modal, "Text2")->setText(QStringLiteral("CHANGED"));
                  msgs->clear();
                  test::click(find<QPushButton>(modal, "Command2"));
                  EXPECT_EQ(msgs->texts(), QStringList{"You Have No Right To Modify Records Here ???"});
                  // Reject asks; No keeps the window open, Yes closes it.
                  msgs->no();
                  test::click(find<QPushButton>(modal, "Command4"));
                  EXPECT_TRUE(modal->isVisible());
                  msgs->yes();
                  test::click(find<QPushButton>(modal, "Command4"));
                  EXPECT_FALSE(modal->isVisible());
              });
    EXPECT_FALSE(leftOpen) << "nothing stays open after the modal window";
    EXPECT_EQ(periods(), QStringList{"1|SUMMER|10/06/2024|20/06/2024|11"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM XXX")), 0) << "closing gave up the number held";
}

TEST_F(Holidays, TheReasonBoxKeepsAndPicksNarrationNotes)
{
    // Insert keeps the reason as a note of this window's Reason box; F2 picks it.
    retype(reason, QStringLiteral("summer vacation"));
    msgs->yes();
    test::pressKey(reason, Qt::Key_Insert);
    EXPECT_EQ(column(QStringLiteral("SELECT FName || '|' || LName || '|' || Ndetail FROM NMaster")),
              QStringList{"FrmSholidays|Text2|SUMMER VACATION"});
    reason->clear();
    withModal([&] { test::pressKey(reason, Qt::Key_F2); },
              [&](QWidget *notes) {
                  EXPECT_EQ(notes->objectName(), "VQ_Formnmaster");
                  test::pressKey(find<ui::FlexGrid>(notes, "MSHFlexGrid1"), Qt::Key_Return);
              });
    EXPECT_EQ(reason->text(), "SUMMER VACATION");
}

} // namespace
