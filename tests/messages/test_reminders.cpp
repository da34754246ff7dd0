// Reminder messages: the window's checks (numbers not whole above 0 refused), saving
// with the kind's letter, delete asked twice with its recycle-bin copy and audit row;
// and the pop-up after login: today to ten days ahead, only after a Reject of the
// backup window, nothing when there is nothing to show.

#include "MessagesFixture.h"

#include "common/StartupHooks.h"
#include "messages/FrmRMSG.h"
#include "messages/RegisterMessages.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::messages;
using raridi::test::find;

namespace {

// Tests the reminder window by typing into it, and the pop-up by running the after-login steps
// with a chosen way of leaving the backup window. Both work on table RemMessage: the pop-up tests
// insert rows directly, the window test lets Accept write them. The login steps are kept for the
// whole program, so they are reset before each run and again in TearDown. A modal pop-up blocks
// the code that raised it, so a timer reads its grid and closes it.
class Reminders : public test::MessagesTest {
protected:
    void TearDown() override
    {
        // Takes away the steps afterLogin() added, which would otherwise still be there for the
        // next test.
        if (!IsSkipped())
            common::hooks::resetAll();
        MessagesTest::TearDown();
    }
    // Empties the box and types the text key by key, so the window's own key handling takes part,
    // which setText would pass by. An empty text leaves the box empty.
    static void retype(QWidget *box, const QString &text)
    {
        test::focus(box);
        if (auto *l = qobject_cast<QLineEdit *>(box)) {
            l->selectAll();
            QTest::keyClick(l, Qt::Key_Backspace);
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(box)) {
            p->selectAll();
            QTest::keyClick(p, Qt::Key_Backspace);
        }
        if (!text.isEmpty())
            QTest::keyClicks(box, text);
    }
    // The kind is always 'R' here, as the pop-up tests look at dates and texts only.
    void addMessage(int no, const Date &d, const char *text)
    {
        cnn().exec(QStringLiteral("INSERT INTO RemMessage (Sno, Msgdate, MSGType, MSG) VALUES (?, ?, 'R', ?)"),
                   {no, d, QString::fromLatin1(text)});
    }
    // Runs the after-login steps with a backup window that is left as `exit`; the
    // rows of the reminder pop-up when it came up (its date and message columns),
    // else nothing.
    std::optional<QStringList> afterLogin(common::AppState::BackupExit exit)
    {
        // A test may call this twice; without the reset the steps of the first call would run
        // again.
        common::hooks::resetAll();
        // Stands in for the backup window: it leaves only the exit value, which must be set before
        // the reminder step looks at it.
        common::hooks::addAfterLoginStep(100, [exit](QWidget *) { common::app().backupExit = exit; });
        registerMessagesScreens(ui::ScreenRegistry::instance());
        std::optional<QStringList> shown;
        bool up = false;
        // While the pop-up is up, runAfterLoginSteps does not return, but its event loop still
        // serves timers. Polling also copes with a window that never comes.
        QTimer poll;
        poll.setInterval(2);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m || m->objectName() != QLatin1String("FrmRemmessage"))
                return;
            // Stopped before the grid is read, so that no further tick works on the same window.
            poll.stop();
            up = true;
            auto *g = find<ui::FlexGrid>(m, "MSHFlexGrid1");
            QStringList rows;
            // Starts at row 0, so the title row and the column headings are part of the result.
            for (int r = 0; r < g->Rows(); ++r)
                rows << g->TextMatrix(r, 0) + QLatin1Char('|') + g->TextMatrix(r, 1);
            shown = rows;
            // Closes the pop-up, without which the login steps would never end.
            test::pressKey(g, Qt::Key_Escape);
        });
        poll.start();
        common::hooks::runAfterLoginSteps(nullptr);
        // Needed when no pop-up came and the timer is still running.
        poll.stop();
        if (!up)
            return std::nullopt;
        return shown;
    }
};

TEST_F(Reminders, ThePopUpListsTodayToTenDaysAheadAfterAReject)
{
    const Date today = Date::today();
    // The numbers are deliberately out of date order: message 1 is the latest one due and must be
    // listed after message 3. Day 10 is the last one shown, day 11 and yesterday fall outside.
    addMessage(1, today.addDays(10), "TEN DAYS");
    addMessage(2, today.addDays(-1), "YESTERDAY");
    addMessage(3, today, "TODAY");
    addMessage(4, today.addDays(11), "ELEVEN DAYS");
    const auto shown = afterLogin(common::AppState::BackupExit::Rejected);
    ASSERT_TRUE(shown.has_value());
    // Row 0 repeats the title in both columns, row 1 holds the headings, and the messages follow
    // by date.
    EXPECT_EQ(*shown, (QStringList{"DID YOU KNOW|DID YOU KNOW", "DATE|MESSAGE", today.toString() + "|TODAY",
                                   today.addDays(10).toString() + "|TEN DAYS"}));
    // After a backup was taken, nothing.
    EXPECT_EQ(afterLogin(common::AppState::BackupExit::Taken), std::nullopt);
}

TEST_F(Reminders, NothingToShowShowsNoWindow)
{
    addMessage(1, Date::today().addDays(-3), "OLD");
    // The exit is the one that allows the pop-up, so the old date alone keeps it away.
    EXPECT_EQ(afterLogin(common::AppState::BackupExit::Rejected), std::nullopt);
}

TEST_F(Reminders, TheWindowRefusesBadNumbersAndKeepsTheKindsLetter)
{
    FrmRMSG w;
    test::showWindow(&w);
    auto *number = find<QLineEdit>(&w, "Text1");
    auto *date = find<ui::MaskedDateEdit>(&w, "MaskEdBox1");
    auto *type = find<QLineEdit>(&w, "Text12");
    auto *message = find<QPlainTextEdit>(&w, "Text2");
    auto *accept = find<QPushButton>(&w, "Command2");
    // The first number proposed for an empty table.
    EXPECT_EQ(number->text(), "1");
    struct Case {
        const char *no, *date, *type, *text, *message;
    };
    // One field is wrong in each case and the rest are good, so the message names the check that
    // refused it. "01052024" is typed without slashes, for 1 May 2024.
    const Case cases[] = {
        {"", "01052024", "HOLIDAY", "x", "Please Enter No. ???"},
        {"0", "01052024", "HOLIDAY", "x", "Please Enter A Valid No !!!"},
        {"-1", "01052024", "HOLIDAY", "x", "Please Enter A Valid No !!!"},
        {"1.5", "01052024", "HOLIDAY", "x", "Please Enter A Valid No !!!"},
        {"1", "", "HOLIDAY", "x", "Please Enter Msg Date ???"},
        {"1", "01052024", "", "x", "Please Enter Msg Type ???"},
        {"1", "01052024", "HOLIDAY", " ", "Please Enter Message ???"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // All four boxes are typed anew each time, so nothing is left over from the case before.
        retype(number, QString::fromLatin1(c.no));
        retype(date, QString::fromLatin1(c.date));
        retype(type, QString::fromLatin1(c.type));
        retype(message, QString::fromLatin1(c.text));
        // Cleared after the typing, so that only what Accept says is compared.
        msgs->clear();
        test::click(accept);
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RemMessage")), 0);
    retype(number, QStringLiteral("1"));
    retype(date, QStringLiteral("01052024"));
    // Typed in small letters; the row keeps only the capital S, and the message is stored trimmed
    // and in capitals.
    retype(type, QStringLiteral("special-assembly"));
    retype(message, QStringLiteral(" founders day "));
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(column(QStringLiteral("SELECT MSGType || '|' || MSG FROM RemMessage WHERE Sno = 1")),
              QStringList{"S|FOUNDERS DAY"});
    EXPECT_EQ(auditRows(), QStringList{"Reminder Message|1|Created"});
    EXPECT_EQ(number->text(), "2");
    // Delete asks twice; a No to the second keeps the message.
    retype(number, QStringLiteral("1"));
    // Typing the number of a stored message brings it back, with the kind written out in full from
    // its letter.
    EXPECT_EQ(type->text(), "SPECIAL-ASSEMBLY");
    // Answers are used in the order given: Yes to the first question, No to the second.
    msgs->yes().no();
    test::click(find<QPushButton>(&w, "Command3"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RemMessage")), 1);
    msgs->yes().yes();
    test::click(find<QPushButton>(&w, "Command3"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RemMessage")), 0);
    EXPECT_EQ(recycled(), QStringList{"RemMessage|1|REMINDER MESSAGE"});
    // One "Deleted" row only: the delete given up at the second question left no trace in the
    // audit.
    EXPECT_EQ(auditRows(), (QStringList{"Reminder Message|1|Created", "Reminder Message|1|Deleted"}));
    w.close();
}

} // namespace
