// The database server goes away while a clerk works (the program's session is ended
// on the server, as a restarted server ends it): each action of the clerk that needs
// the data file asks "Reconnect?" once, before anything else is said; declined, the
// action ends with one message and the next action asks again; agreed, the work goes
// on on a new connection.

#include "support/ClerkFixture.h"
#include "support/OwnServer.h"
#include "support/ScreenSteps.h"
#include "support/Widgets.h"

#include "app/Registration.h"
#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/StartupHooks.h"
#include "db/Date.h"
#include "fees/DemandBills.h"
#include "fees/ModSFeeReceipt.h"
#include "shell/FrmMainRaridi.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <utility>

using namespace raridi;
using namespace raridi::test;

namespace {

const QString kClassKey = QStringLiteral("mnuStudentMastercreation(0)");
const QString kAccept = QStringLiteral("Accept  !!!\rAre you Sure ?");

class LostServer : public ClerkTest {
protected:
    void SetUp() override
    {
        ClerkTest::SetUp();
        if (IsSkipped())
            return;
        if (!onPostgres())
            GTEST_SKIP() << "a file of this machine has no connection to lose";
        Date::setToday(Date(2024, 6, 10));
        common::app().appPath = tempDir();
        cnn().exec(QStringLiteral("INSERT INTO Operator (Sno, UserName, [group]) VALUES (5, 'CLERK', 1)"));
        cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY')"));
        registerAllScreens(ui::ScreenRegistry::instance());
        previous_ = db::setReconnectQuestion({});
        common::installReconnectQuestion();
        main_ = new shell::FrmMainRaridi;
        main_->setAttribute(Qt::WA_DeleteOnClose, false);
        main_->load();
        main_->resize(1366, 698);
        main_->show();
        main_->activateWindow();
        settle();
    }
    void afterScreensClosed() override
    {
        delete main_.data();
        ui::ScreenRegistry::instance().clear();
        common::hooks::resetAll();
        db::setReconnectQuestion(previous_);
        Date::setToday(Date());
        common::app().appPath.clear();
    }

    // The server ends the program's session.
    void cutServer()
    {
        const qint64 pid = common::Cnn().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        ASSERT_TRUE(cnn().scalar(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {pid}).toBool());
    }

    // A click on the menu entry in its open menu, as the clerk chooses it.
    void choose(const QString &key)
    {
        QAction *a = main_->menuAction(key.section(QLatin1Char('('), 0, 0), key.section(QLatin1Char('('), 1).chopped(1).toInt());
        ASSERT_NE(a, nullptr) << key.toStdString();
        QMenu *menu = nullptr;
        for (QObject *o : a->associatedObjects())
            if (auto *m = qobject_cast<QMenu *>(o))
                menu = m;
        ASSERT_NE(menu, nullptr) << key.toStdString();
        menu->popup(main_->mapToGlobal(QPoint(40, 40)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        settle();
        menu->hide();
    }

    // What one action of the clerk said, declined: the question first, then one
    // message, and nothing more.
    void expectAskedOnceThenOneMessage(const char *action)
    {
        SCOPED_TRACE(action);
        const QStringList shown = msgs->texts();
        msgs->clear();
        ASSERT_EQ(shown.size(), 2) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown[0].startsWith(QLatin1String("The connection to the database server was lost (")))
            << shown[0].toStdString();
        EXPECT_TRUE(shown[0].endsWith(QLatin1String("\rReconnect?"))) << shown[0].toStdString();
        EXPECT_FALSE(shown[1].endsWith(QLatin1String("\rReconnect?"))) << shown[1].toStdString();
        EXPECT_TRUE(shown[1].contains(QLatin1String("The connection to the database server was lost (")))
            << shown[1].toStdString();
        EXPECT_EQ(msgs->answersLeft(), 0);
    }

    QPointer<shell::FrmMainRaridi> main_;
    db::ReconnectQuestion previous_;
};

TEST_F(LostServer, EachActionAsksOnceBeforeAnythingElseAndDeclinedEndsWithOneMessage)
{
    choose(kClassKey);
    QWidget *classes = ui::ScreenRegistry::instance().openInstance(kClassKey);
    ASSERT_NE(classes, nullptr) << msgs->texts().join(" | ").toStdString();
    auto *code = find<QLineEdit>(classes, QStringLiteral("Text1"));
    auto *name = find<QLineEdit>(classes, QStringLiteral("Text2"));
    ASSERT_EQ(code->text(), QStringLiteral("2"));
    typeInto(name, QStringLiteral("lkg"));
    msgs->clear();
    cutServer();

    // A save.
    msgs->no();
    click(find<QPushButton>(classes, QStringLiteral("Command2")));
    expectAskedOnceThenOneMessage("a save");
    EXPECT_EQ(rows(QStringLiteral("SELECT Classcode, Class FROM Class")), QStringList({"1|NURSERY"}));

    // PageUp in the number box.
    msgs->no();
    pressKey(code, Qt::Key_PageUp);
    expectAskedOnceThenOneMessage("PageUp in the number box");

    // Opening a master.
    msgs->no();
    choose(QStringLiteral("mnuStudentMastercreation(1)"));
    expectAskedOnceThenOneMessage("opening the section master");

    // Opening the school settings from the toolbar.
    msgs->no();
    click(main_->toolButton(QStringLiteral("Option5")));
    settle();
    expectAskedOnceThenOneMessage("opening the settings");

    // Yes, at the class master's menu entry: connected again, the master opens, and
    // the save goes through.
    msgs->yes();
    choose(kClassKey);
    EXPECT_EQ(msgs->texts().size(), 1) << msgs->texts().join(" | ").toStdString();
    EXPECT_TRUE(msgs->last().endsWith(QLatin1String("\rReconnect?"))) << msgs->last().toStdString();
    EXPECT_FALSE(common::Cnn().isLost());
    classes = ui::ScreenRegistry::instance().openInstance(kClassKey);
    ASSERT_NE(classes, nullptr);
    msgs->clear();
    typeInto(find<QLineEdit>(classes, QStringLiteral("Text2")), QStringLiteral("lkg"));
    msgs->yes();
    click(find<QPushButton>(classes, QStringLiteral("Command2")));
    EXPECT_EQ(msgs->texts(), QStringList({kAccept}));
    EXPECT_EQ(column(QStringLiteral("SELECT Class FROM Class ORDER BY Classcode")), QStringList({"NURSERY", "LKG"}));
}

// A step that the program runs on its own between the clerk's actions (a timer's, or
// one put off until the waiting events are handled) and that takes a lost connection
// quietly: declined, it ends with the one message as a clerk's action does; a step
// after it, while the connection is still declined, neither asks nor says anything.
TEST_F(LostServer, AProgramStepThatMeetsADeclinedReconnectEndsWithOneMessage)
{
    int runs = 0;
    auto quietStep = [&runs] {
        ++runs;
        try {
            common::Cnn().query(QStringLiteral("SELECT Class FROM Class"));
        } catch (const db::Error &) {
            // a look-up that finds nothing shows nothing
        }
    };
    for (const int delay : {0, 5}) {
        SCOPED_TRACE(delay ? "a timer's step" : "a step put off");
        cutServer();
        msgs->clear();
        msgs->no();
        QTimer::singleShot(delay, main_.data(), quietStep);
        const int before = runs;
        while (runs == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        settle();
        expectAskedOnceThenOneMessage("the step");

        QTimer::singleShot(delay, main_.data(), quietStep);
        while (runs == before + 1)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        settle();
        EXPECT_EQ(msgs->texts(), QStringList()) << msgs->texts().join(" | ").toStdString();

        // The clerk's next action asks again: Yes connects.
        msgs->yes();
        db::userActionBegins();
        EXPECT_EQ(common::Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Class")).toInt(), 1);
        EXPECT_FALSE(common::Cnn().isLost());
        msgs->clear();
    }
}

// The school's year, a class's two pupils and the fee months of a term, each with the
// class's structure (tuition 500.00): what the money receipt and the bill run need.
class StoppedServer : public OwnServer<LostServer> {
protected:
    void SetUp() override
    {
        OwnServer<LostServer>::SetUp();
        if (IsSkipped())
            return;
        cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
        cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, CashAccno, FeeHeadaccno) VALUES (1, 5, 7)"));
        cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A')"));
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (501, 'TUITION', '7')"));
        for (const auto &[no, name] : {std::pair{11, "ASHA"}, std::pair{12, "BIJU"}})
            cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, "
                                      "Pcode, Wardtype, Admissiondate, Transfer) VALUES (?, ?, 1, 1, ?, ?, 'G', ?, 0)"),
                       {no, QString::fromLatin1(name), no, 1000 + no, Date(2024, 4, 1)});
        const char *months[] = {"APRIL", "MAY", "JUNE", "JULY"};
        for (int m = 1; m <= 4; ++m) {
            cnn().exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate) VALUES (?, ?, ?, ?)"),
                       {m, QString::fromLatin1(months[m - 1]), Date(2024, 3 + m, 1), Date(2024, 3 + m, 1).addMonths(1).addDays(-1)});
            cnn().exec(QStringLiteral("INSERT INTO Classfeestruct (Sno, Class, Feemonth, Nitems, Gross) VALUES (?, 1, ?, 1, 50000)"),
                       {m, m});
            cnn().exec(QStringLiteral("INSERT INTO Classfeestructdetail (Sno, Feeno, Amount) VALUES (?, 501, 50000)"), {m});
        }
    }
    // Every box the program asks for goes to the script, but for the question that takes
    // no typed answer: its own box comes up, and `answer` works it with the clerk's keys.
    void showUnaskedBoxes()
    {
        script_ = ui::Msg::setHandler({});
        ui::Msg::setHandler([this](const ui::MsgRequest &r) {
            if (!r.unasked)
                return script_(r);
            unasked_ << r.text;
            return ui::Msg::showBox(r);
        });
    }
    void TearDown() override
    {
        if (script_)
            ui::Msg::setHandler(std::exchange(script_, {})); // the script's own again, before it goes
        OwnServer<LostServer>::TearDown();
    }
    // The reconnect question's own box, once it is up: the clerk goes on typing "n" and
    // Enter, which must answer nothing, then answers with Alt+Y or Alt+N.
    void answerReconnect(bool yes, bool *answeredByTyping)
    {
        whenModal(QStringLiteral("MsgUnaskedQuestion"), [yes, answeredByTyping](QWidget *q) {
            EXPECT_TRUE(find<QLabel>(q, QStringLiteral("Text"))->text().endsWith(QStringLiteral("\nReconnect?")));
            QTest::keyClicks(q->focusWidget(), QStringLiteral("n"));
            QTest::keyClick(q->focusWidget(), Qt::Key_Return);
            *answeredByTyping = QTest::qWaitFor([q] { return !q->isVisible(); }, 300);
            if (q->isVisible())
                QTest::keyClick(q->focusWidget(), yes ? Qt::Key_Y : Qt::Key_N, Qt::AltModifier);
        });
    }

    QStringList unasked_;

private:
    ui::Msg::Handler script_;
};

// The server stops while the clerk works in the money receipt. Enter in the pupil box,
// blank or with a name typed, meets it: "Reconnect?" comes in its own box, which the "n"
// and Enter the clerk types on answer nothing; answered No (Alt+N), the pupils' list and
// the look-up of the name say that they could not be read, and no list of no pupils is
// shown; the box keeps what it held. The server back, Yes finds the pupil.
TEST_F(StoppedServer, ThePupilListAndLookUpOfTheMoneyReceiptSayTheyCouldNotBeRead)
{
    choose(QString::fromLatin1(fees::kMoneyReceiptMenuKey));
    QWidget *receipt = ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(fees::kMoneyReceiptMenuKey));
    ASSERT_NE(receipt, nullptr) << msgs->texts().join(" | ").toStdString();
    auto *pupil = find<QLineEdit>(receipt, QStringLiteral("Text12"));
    auto *admission = find<QLineEdit>(receipt, QStringLiteral("Text10"));
    showUnaskedBoxes();
    msgs->clear();
    server.stop();

    for (const char *typed : {"", "ASHA"}) {
        SCOPED_TRACE(*typed ? "a name typed" : "a blank box");
        focus(pupil);
        pupil->clear();
        typeInto(pupil, QString::fromLatin1(typed));
        msgs->clear();
        unasked_.clear();
        bool answeredByTyping = true;
        answerReconnect(false, &answeredByTyping);
        ModalWatch list(QStringLiteral("FrmMultiColSelection"));
        pressKey(pupil, Qt::Key_Return);
        settle();
        list.stop();
        EXPECT_FALSE(answeredByTyping) << "the typed \"n\" answered the question";
        ASSERT_EQ(unasked_.size(), 1);
        EXPECT_TRUE(unasked_[0].startsWith(QLatin1String("The connection to the database server was lost (")))
            << unasked_[0].toStdString();
        EXPECT_FALSE(list.seen()) << "a list of no pupils was shown";
        ASSERT_EQ(msgs->count(), 1) << msgs->texts().join(" | ").toStdString();
        const QString said = msgs->last();
        EXPECT_TRUE(said.startsWith(*typed ? QStringLiteral("\"ASHA\" could not be looked up: The connection to the "
                                                          "database server was lost (")
                                           : QStringLiteral("The list could not be read: The connection to the database "
                                                            "server was lost (")))
            << said.toStdString();
        EXPECT_EQ(pupil->text(), QString::fromLatin1(typed));
        EXPECT_EQ(admission->text(), QString());
        EXPECT_EQ(focused(), pupil);
    }

    // The server back: Enter asks again, and Yes (Alt+Y) finds the pupil.
    ASSERT_TRUE(server.start()) << server.why().toStdString();
    msgs->clear();
    bool answeredByTyping = true;
    answerReconnect(true, &answeredByTyping);
    pressKey(pupil, Qt::Key_Return);
    settle();
    EXPECT_FALSE(answeredByTyping);
    EXPECT_EQ(admission->text(), QStringLiteral("11"));
    EXPECT_EQ(pupil->text(), QStringLiteral("ASHA"));
    EXPECT_EQ(msgs->texts(), QStringList()) << msgs->texts().join(" | ").toStdString();
}

} // namespace
