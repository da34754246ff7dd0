// The database server goes away while a clerk works (the program's session is ended
// on the server, as a restarted server ends it): each action of the clerk that needs
// the data file asks "Reconnect?" once, before anything else is said; declined, the
// action ends with one message and the next action asks again; agreed, the work goes
// on on a new connection.

#include "EntryAccepts.h"
#include "NumberedScreens.h"
#include "app/MainWindow.h"
#include "support/BooksCheck.h"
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
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <algorithm>
#include <utility>

using namespace raridi;
using namespace raridi::test;

namespace {

const QString kClassKey = QStringLiteral("mnuStudentMastercreation(0)");
const QString kAccept = QStringLiteral("Accept  !!!\rAre you Sure ?");
// The question when the connection to the tests' server (on this computer) was lost.
const QString kReconnect = QStringLiteral(
    "The connection to the database server was lost.\rIf the database server of this computer is not running, or the "
    "network to it is down: start it, or ask whoever looks after it, then answer Yes.\rReconnect?");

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
        main_ = showMainWindow();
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

    // The screen of a menu entry, chosen as the clerk chooses it.
    QWidget *openFromMenu(const QString &key)
    {
        choose(key);
        return ui::ScreenRegistry::instance().openInstance(key);
    }

    // An entry's screen opened from its menu entry, with the rows the entry needs, and the
    // entry typed in it; null when the screen did not open.
    QWidget *openTypedEntry(const EntryAccept &c)
    {
        if (c.rows)
            c.rows(cnn());
        QWidget *screen = openFromMenu(QString::fromLatin1(c.menu));
        if (screen)
            c.fill(screen, *msgs);
        return screen;
    }

    // What one action of the clerk said, declined: the question first, then one
    // message, and nothing more.
    void expectAskedOnceThenOneMessage(const char *action)
    {
        SCOPED_TRACE(action);
        const QStringList shown = msgs->texts();
        msgs->clear();
        ASSERT_EQ(shown.size(), 2) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown[0].startsWith(QLatin1String("The connection to the database server was lost.")))
            << shown[0].toStdString();
        EXPECT_TRUE(shown[0].endsWith(QLatin1String("\rReconnect?"))) << shown[0].toStdString();
        EXPECT_FALSE(shown[1].endsWith(QLatin1String("\rReconnect?"))) << shown[1].toStdString();
        EXPECT_TRUE(shown[1].contains(QLatin1String("The connection to the database server was lost.")))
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
        // Each pupil with her ledger account, as the admission makes it.
        for (const auto &[no, name] : {std::pair{11, "ASHA"}, std::pair{12, "BIJU"}}) {
            cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 2)"),
                       {1000 + no, QString::fromLatin1(name)});
            cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, "
                                      "Pcode, Wardtype, Admissiondate, Transfer) VALUES (?, ?, 1, 1, ?, ?, 'G', ?, 0)"),
                       {no, QString::fromLatin1(name), no, 1000 + no, Date(2024, 4, 1)});
        }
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

    static void retype(QLineEdit *box, const QString &text)
    {
        focus(box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // Demand Bill Creation opened from its menu item, as the bill-run tests drive it.
    struct BillRun {
        QWidget *screen = nullptr;
        QLineEdit *month = nullptr, *klass = nullptr;
        ui::FlexGrid *students = nullptr;
        QPushButton *accept = nullptr;
        // The month and the class chosen, every pupil listed ticked (F3).
        void chooseMonth(const QString &name) const
        {
            retype(month, name);
            retype(klass, QStringLiteral("NURSERY"));
            focus(students);
            pressKey(students, Qt::Key_F3);
        }
        // The bill named in the words about Asha's cut bill.
        static QString cutBill(const QString &text)
        {
            const auto m = QRegularExpression(QStringLiteral("Demand Bill (\\d+) \\(ASHA\\)")).match(text);
            return m.hasMatch() ? m.captured(1) : QString();
        }
    };
    BillRun openBillRun()
    {
        BillRun run;
        run.screen = openFromMenu(QString::fromLatin1(fees::kDemandBillMenuKey));
        if (!run.screen)
            return run;
        run.month = find<QLineEdit>(run.screen, QStringLiteral("Text19"));
        run.klass = find<QLineEdit>(run.screen, QStringLiteral("Text18"));
        run.students = find<ui::FlexGrid>(run.screen, QStringLiteral("MSHFlexGrid2"));
        run.accept = find<QPushButton>(run.screen, QStringLiteral("Command2"));
        return run;
    }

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
        EXPECT_TRUE(unasked_[0].startsWith(QLatin1String("The connection to the database server was lost.")))
            << unasked_[0].toStdString();
        EXPECT_FALSE(list.seen()) << "a list of no pupils was shown";
        ASSERT_EQ(msgs->count(), 1) << msgs->texts().join(" | ").toStdString();
        const QString said = msgs->last();
        EXPECT_TRUE(said.startsWith(*typed ? QStringLiteral("\"ASHA\" could not be looked up: The connection to the "
                                                          "database server was lost.")
                                           : QStringLiteral("The list could not be read: The connection to the database "
                                                            "server was lost.")))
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

// The server stops at once while a bill run commits its first bill (Asha's): before the
// COMMIT reached it, or once it had committed and before its answer came. Connected again
// at once, the clerk is told of that bill as the data file holds it: not saved (the run
// stopped, the pupils offered again and billed by the next Accept) or saved (the run went
// on). Declined, the run says that it is not known whether that bill was saved, naming it,
// and the next Accept looks it up and names it as it was found before it bills the pupils
// on the screen; a bill found saved is never made twice. A bill's Modify is told as a
// receipt's Accept is.
TEST_F(StoppedServer, ABillRunCutByAStopOfTheServerIsToldAsTheDataFileHoldsIt)
{
    CommitCut cut(server.server());
    ASSERT_TRUE(cut.start()) << cut.why().toStdString();
    const DataConnectionThroughCut through(cut, dataFile().database, dataFile().password);
    const BillRun run = openBillRun();
    ASSERT_NE(run.screen, nullptr) << msgs->texts().join(" | ").toStdString();
    QWidget *w = run.screen;
    ui::FlexGrid *students = run.students;
    QPushButton *accept = run.accept;
    const auto back = [this] { serverBackAndOthersSave(); };
    const QString acceptWords = QStringLiteral("Accept  !!!\rAre you Sure ?");
    const QString preview = QStringLiteral("Show Print Preview  !!!\rAre you Sure ?");
    const QString lost = QStringLiteral("The connection to the database server was lost.");
    const auto chooseMonth = [&run](const char *name) { run.chooseMonth(QString::fromLatin1(name)); };
    const auto pressAccept = [&] {
        click(accept);
        settle();
        return msgs->texts();
    };
    // The pupils billed for the month, each as "admission|bill".
    const auto billed = [this](int m) {
        return rows(QStringLiteral("SELECT Admissionno, Sno FROM StudentFeestruct WHERE Feemonth = ? ORDER BY Admissionno"),
                    {m});
    };
    // The run of the month accepted with Asha's commit cut at `when`; `answers` scripts
    // what is asked after Accept's question.
    const auto runCut = [&](const char *name, CommitCut::When when, const std::function<void()> &answers) {
        chooseMonth(name);
        msgs->clear();
        cut.arm(when, [this] { server.stop(); });
        msgs->yes();
        answers();
        return pressAccept();
    };

    {
        SCOPED_TRACE("the COMMIT never reached the server; connected again");
        const QStringList shown = runCut("APRIL", CommitCut::NeverArrived, [&] { msgs->answer(true, back); });
        ASSERT_EQ(shown.size(), 3) << shown.join(" | ").toStdString();
        EXPECT_EQ(shown[0], acceptWords);
        EXPECT_TRUE(shown[1].startsWith(lost) && shown[1].endsWith(QLatin1String("\rReconnect?"))) << shown[1].toStdString();
        const QString n = BillRun::cutBill(shown[2]);
        EXPECT_TRUE(shown[2].startsWith(lost)) << shown[2].toStdString();
        EXPECT_TRUE(shown[2].endsWith(QStringLiteral("\rConnected again, Demand Bill %1 (ASHA) was looked up: it was not "
                                                     "saved.\r0 Demand Bill(s) Saved")
                                          .arg(n)))
            << shown[2].toStdString();
        EXPECT_EQ(billed(1), QStringList());
        // Both pupils are offered again, and the next Accept bills them.
        EXPECT_EQ(students->Rows(), 3);
        focus(students);
        pressKey(students, Qt::Key_F3);
        msgs->clear();
        msgs->yes().no();
        EXPECT_EQ(pressAccept(), (QStringList{acceptWords, preview}));
        EXPECT_EQ(billed(1).size(), 2);
    }
    {
        SCOPED_TRACE("committed, the answer lost with the server; connected again");
        const QStringList shown = runCut("MAY", CommitCut::AnswerLost, [&] { msgs->answer(true, back).no(); });
        ASSERT_EQ(shown.size(), 4) << shown.join(" | ").toStdString();
        const QString n = BillRun::cutBill(shown[2]);
        EXPECT_EQ(shown[2], QStringLiteral("The connection to the database server was lost while saving. Connected again, "
                                           "Demand Bill %1 (ASHA) was looked up: it is saved.")
                                .arg(n));
        EXPECT_EQ(shown[3], preview);
        const QStringList may = billed(2);
        ASSERT_EQ(may.size(), 2) << may.join(" ").toStdString();
        EXPECT_EQ(may[0], QStringLiteral("11|") + n);
    }
    // Declined at the cut: not known, and looked up at the next Accept.
    for (const auto &[name, m, when] : {std::tuple{"JUNE", 3, CommitCut::NeverArrived},
                                        std::tuple{"JULY", 4, CommitCut::AnswerLost}}) {
        const bool kept = when == CommitCut::AnswerLost;
        SCOPED_TRACE(kept ? "committed, the answer lost; declined" : "the COMMIT never reached the server; declined");
        const QStringList shown = runCut(name, when, [&] { msgs->no(); }); // Reconnect? No
        ASSERT_GE(shown.size(), 3) << shown.join(" | ").toStdString();
        const QString n = BillRun::cutBill(shown[2]);
        EXPECT_TRUE(shown[2].startsWith(lost)) << shown[2].toStdString();
        EXPECT_TRUE(shown[2].endsWith(QStringLiteral("\rIt is not known whether Demand Bill %1 (ASHA) was saved: it will be "
                                                     "looked up at the next Accept.\r0 Demand Bill(s) Saved")
                                          .arg(n)))
            << shown[2].toStdString();
        EXPECT_FALSE(shown.contains(preview));
        for (const QString &more : shown.mid(3)) // what could not be done meanwhile says why
            EXPECT_TRUE(more.contains(lost)) << more.toStdString();

        // The server back: the month and class chosen again (the question comes at the first
        // look at the file), then Accept names the bill it looked up first.
        msgs->clear();
        msgs->answer(true, back);
        chooseMonth(name);
        EXPECT_EQ(msgs->answersLeft(), 0);
        ASSERT_EQ(students->Rows(), kept ? 2 : 3) << "the pupils not billed";
        msgs->clear();
        msgs->yes().no();
        const QStringList next = pressAccept();
        const QString found = kept ? QStringLiteral("it is saved.") : QStringLiteral("it was not saved. Enter it again.");
        EXPECT_EQ(next, (QStringList{QStringLiteral("Demand Bill %1 (ASHA), accepted before the connection was lost, was "
                                                    "looked up: %2 The Accept goes on for Demand Bill Run %3 (NURSERY).")
                                         .arg(n, found, QString::fromLatin1(name)),
                                     acceptWords, preview}));
        const QStringList bills = billed(m);
        ASSERT_EQ(bills.size(), 2) << bills.join(" ").toStdString();
        if (kept) {
            EXPECT_EQ(bills[0], QStringLiteral("11|") + n);
        }
    }
    {
        SCOPED_TRACE("a bill's Modify, committed, the answer lost; declined");
        const QString n = billed(1).value(0).section(QLatin1Char('|'), 1);
        auto *number = find<QLineEdit>(w, QStringLiteral("Text1"));
        retype(number, n);
        pressKey(number, Qt::Key_Escape); // shows the bill, under Modify
        settle();
        const QString modifyWords = QStringLiteral("Modify  !!!\rAre you Sure ?");
        msgs->clear();
        cut.arm(CommitCut::AnswerLost, [this] { server.stop(); });
        msgs->yes().no(); // Modify, Reconnect? No
        QStringList shown = pressAccept();
        ASSERT_EQ(shown.size(), 3) << shown.join(" | ").toStdString();
        EXPECT_EQ(shown[0], modifyWords);
        EXPECT_TRUE(shown[2].startsWith(lost)) << shown[2].toStdString();
        EXPECT_TRUE(shown[2].endsWith(QStringLiteral("\rIt is not known whether Demand Bill %1 (ASHA) was saved: it will be "
                                                     "looked up at the next Accept.")
                                          .arg(n)))
            << shown[2].toStdString();
        msgs->clear();
        msgs->answer(true, back); // Reconnect?, at the look-up
        shown = pressAccept();
        ASSERT_EQ(shown.size(), 2) << shown.join(" | ").toStdString();
        EXPECT_EQ(shown[1], QStringLiteral("Demand Bill %1 (ASHA), accepted before the connection was lost, was looked up: "
                                           "it is saved. It is not saved again.")
                                .arg(n));
    }
    EXPECT_EQ(msgs->answersLeft(), 0);
    EXPECT_EQ(cut.cuts(), 5);
    closeAllScreens(); // while the program's connection still goes through the forwarder
}

// The clerk's own keys and clicks on the "Reconnect?" that a bill run's save asks while the
// run's progress window stands: each goes where the desktop sends it (to the window that
// has the keyboard, through the blocking of modal windows), never straight to a button.
class KeyedReconnect {
public:
    static constexpr int kReading = 4500; // ms: longer than a progress window waits to come
    enum How { AltLetter, TabThenEnter };
    struct Answer {
        bool yes;
        How how;
        std::function<void()> meanwhile = {}; // before the keys: the server started again
        int readFor = kReading;               // how long the clerk reads it first (ms)
    };
    struct Seen {
        bool progressStood = false;    // the run's progress window stood under the question
        bool answeredByTyping = false; // the "n" and Enter typed on answered it
        bool cancelledUnder = false;   // a click on the progress window's Cancel reached it
        bool answeredByKeys = false;   // the answer's keys answered it
    };

    KeyedReconnect()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    void answer(Answer a) { answers_.push_back(std::move(a)); }
    const std::vector<Seen> &seen() const { return seen_; }
    int answersLeft() const { return int(answers_.size()); }

private:
    static QWidget *progress()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("DemandBillProgress") && w->isVisible())
                return w;
        return nullptr;
    }
    static void keyToTheDesktopsWindow(int key, Qt::KeyboardModifiers mods = {})
    {
        if (QWindow *w = QGuiApplication::focusWindow())
            QTest::keyClick(w, Qt::Key(key), mods);
    }
    void poll()
    {
        QWidget *box = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("MsgUnaskedQuestion") && w->isVisible())
                box = w;
        if (!box || box == handled_)
            return;
        handled_ = box;
        if (answers_.empty()) {
            ADD_FAILURE() << "a \"Reconnect?\" that the test did not expect";
            find<QPushButton>(box, QStringLiteral("No"))->click();
            return;
        }
        const Answer a = answers_.front();
        answers_.erase(answers_.begin());
        Seen seen;
        // The clerk reads the question for some seconds before typing on.
        QTest::qWait(a.readFor);
        QWidget *bar = progress();
        seen.progressStood = bar != nullptr;
        const auto gone = [box] { return !box->isVisible(); };
        keyToTheDesktopsWindow(Qt::Key_N);
        keyToTheDesktopsWindow(Qt::Key_Return);
        seen.answeredByTyping = QTest::qWaitFor(gone, 200);
        if (bar && !seen.answeredByTyping) {
            auto *cancel = bar->findChild<QPushButton *>();
            if (cancel && cancel->isVisible() && bar->windowHandle()) {
                QTest::mouseClick(bar->windowHandle(), Qt::LeftButton, {},
                                  bar->windowHandle()->mapFromGlobal(cancel->mapToGlobal(cancel->rect().center())));
                seen.cancelledUnder = static_cast<QProgressDialog *>(bar)->wasCanceled();
            }
        }
        if (a.meanwhile)
            a.meanwhile();
        if (!gone()) {
            if (a.how == AltLetter) {
                keyToTheDesktopsWindow(a.yes ? Qt::Key_Y : Qt::Key_N, Qt::AltModifier);
            } else {
                keyToTheDesktopsWindow(Qt::Key_Tab); // from the text to Yes
                if (!a.yes)
                    keyToTheDesktopsWindow(Qt::Key_Tab); // on to No
                keyToTheDesktopsWindow(Qt::Key_Return);
            }
            seen.answeredByKeys = QTest::qWaitFor(gone, 500);
        }
        seen_.push_back(seen);
        if (!gone()) // answered for the clerk, so that the run goes on to fail the test
            find<QPushButton>(box, a.yes ? QStringLiteral("Yes") : QStringLiteral("No"))->click();
    }

    QTimer timer_;
    std::vector<Answer> answers_;
    std::vector<Seen> seen_;
    QPointer<QWidget> handled_;
};

// A bill run whose first bill's commit (Asha's) is cut by a stop of the server, before the
// COMMIT reached it or once it had committed and before its answer came: "Reconnect?"
// comes above the run's progress window, which stands under it, and takes the keyboard and
// the mouse: the "n" and Enter the clerk goes on typing answer nothing and do not press the
// progress window's Cancel, a click on that Cancel does nothing, and Alt+Y or Alt+N, or Tab
// to a button and Enter, answer it. Then the run goes on or stops as the data file holds
// the bill: connected again, saved (the run goes on and bills Biju too) or not saved (the
// run stops, both offered again); declined, not known, and looked up at the next Accept.
TEST_F(StoppedServer, TheBillRunsReconnectComesAboveItsProgressWindowAndIsAnsweredByKeys)
{
    CommitCut cut(server.server());
    ASSERT_TRUE(cut.start()) << cut.why().toStdString();
    const DataConnectionThroughCut through(cut, dataFile().database, dataFile().password);
    const BillRun run = openBillRun();
    ASSERT_NE(run.screen, nullptr) << msgs->texts().join(" | ").toStdString();
    QLineEdit *month = run.month;
    ui::FlexGrid *students = run.students;
    QPushButton *accept = run.accept;
    showUnaskedBoxes();
    KeyedReconnect keys;
    const auto back = [this] { serverBackAndOthersSave(); };
    const QString acceptWords = QStringLiteral("Accept  !!!\rAre you Sure ?");
    const QString preview = QStringLiteral("Show Print Preview  !!!\rAre you Sure ?");
    const QString lost = QStringLiteral("The connection to the database server was lost.");
    const auto chooseMonth = [&run](const QString &name) { run.chooseMonth(name); };
    const auto pressAccept = [&] {
        click(accept);
        settle();
        return msgs->texts();
    };
    const auto billed = [this](int m) {
        return rows(QStringLiteral("SELECT Admissionno FROM StudentFeestruct WHERE Feemonth = ? ORDER BY Admissionno"),
                    {m});
    };

    using K = KeyedReconnect;
    const struct Case {
        const char *what;
        const char *month;
        int m;
        CommitCut::When when;
        K::Answer answer;
    } cases[] = {
        {"the COMMIT never reached the server; Alt+Y", "APRIL", 1, CommitCut::NeverArrived, {true, K::AltLetter, back}},
        {"committed, its answer lost; Tab to Yes and Enter", "MAY", 2, CommitCut::AnswerLost,
         {true, K::TabThenEnter, back}},
        {"the COMMIT never reached the server; Tab to No and Enter", "JUNE", 3, CommitCut::NeverArrived,
         {false, K::TabThenEnter}},
        {"committed, its answer lost; Alt+N", "JULY", 4, CommitCut::AnswerLost, {false, K::AltLetter}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool yes = c.answer.yes;
        const bool committed = c.when == CommitCut::AnswerLost;
        chooseMonth(QString::fromLatin1(c.month));
        ASSERT_EQ(students->Rows(), 3);
        msgs->clear();
        cut.arm(c.when, [this] { server.stop(); });
        msgs->yes(); // Accept
        if (yes && committed)
            msgs->no(); // the print preview of the bills made
        keys.answer(c.answer);
        const std::size_t asked = keys.seen().size();
        const QStringList shown = pressAccept();
        ASSERT_EQ(keys.seen().size(), asked + 1) << "no \"Reconnect?\" came";
        const K::Seen &seen = keys.seen().back();
        EXPECT_TRUE(seen.progressStood) << "the question came without the run's progress window";
        EXPECT_FALSE(seen.answeredByTyping) << "the \"n\" and Enter typed on answered the question";
        EXPECT_FALSE(seen.cancelledUnder) << "the progress window under the question took a click";
        EXPECT_TRUE(seen.answeredByKeys) << "the question did not take the clerk's keys";
        EXPECT_EQ(msgs->answersLeft(), 0) << shown.join(" | ").toStdString();

        ASSERT_GE(shown.size(), 2) << shown.join(" | ").toStdString();
        EXPECT_EQ(shown[0], acceptWords);
        const QString n = BillRun::cutBill(shown[1]);
        if (yes && committed) {
            EXPECT_EQ(shown.mid(1).join(" | ").toStdString(),
                      (QStringLiteral("The connection to the database server was lost while saving. Connected again, "
                                      "Demand Bill %1 (ASHA) was looked up: it is saved. | ")
                           .arg(n)
                       + preview)
                          .toStdString());
            EXPECT_EQ(billed(c.m), (QStringList{QStringLiteral("11"), QStringLiteral("12")})) << "the run went on";
            continue;
        }
        if (yes) {
            EXPECT_EQ(shown.mid(1).join(" | ").toStdString(),
                      (lost + QStringLiteral("\rConnected again, Demand Bill %1 (ASHA) was looked up: it was not saved."
                                             "\r0 Demand Bill(s) Saved")
                                  .arg(n))
                          .toStdString());
            EXPECT_EQ(billed(c.m), QStringList()) << "the run stopped at the bill not saved";
            EXPECT_EQ(students->Rows(), 3) << "both pupils offered again";
            continue;
        }
        EXPECT_EQ(shown[1].toStdString(), (lost + QStringLiteral("\rIt is not known whether Demand Bill %1 (ASHA) was "
                                                                 "saved: it will be looked up at the next Accept.\r0 "
                                                                 "Demand Bill(s) Saved")
                                                      .arg(n))
                                             .toStdString());
        EXPECT_FALSE(shown.contains(preview));

        // The server back, the next look at the file asks again (Alt+Y), and Accept names
        // the bill it looked up before it bills the pupils on the screen; a bill found saved
        // is not made twice.
        keys.answer({true, K::AltLetter, back, 50});
        retype(month, QString::fromLatin1(c.month));
        pressKey(month, Qt::Key_Return);
        settle();
        EXPECT_EQ(keys.answersLeft(), 0);
        chooseMonth(QString::fromLatin1(c.month));
        ASSERT_EQ(students->Rows(), committed ? 2 : 3) << "the pupils not billed";
        msgs->clear();
        msgs->yes().no();
        const QStringList next = pressAccept();
        const QString found = committed ? QStringLiteral("it is saved.") : QStringLiteral("it was not saved. Enter it again.");
        EXPECT_EQ(next.join(" | ").toStdString(),
                  QStringList({QStringLiteral("Demand Bill %1 (ASHA), accepted before the connection was lost, was "
                                              "looked up: %2 The Accept goes on for Demand Bill Run %3 (NURSERY).")
                                   .arg(n, found, QString::fromLatin1(c.month)),
                               acceptWords, preview})
                      .join(" | ")
                      .toStdString());
        EXPECT_EQ(billed(c.m), (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
    }
    EXPECT_EQ(keys.answersLeft(), 0);
    closeAllScreens(); // while the program's connection still goes through the forwarder
}

// The server stops before an entry screen's Accept: its checks' first read asks
// "Reconnect?"; declined, the Accept says in plain words that the data file could not be
// read, refuses nothing typed (no date refused for a year it could not read, no state as
// missing) and saves nothing; every box keeps what was typed. The server back, the next
// Accept asks again, and Yes saves the entry as typed.
TEST_F(StoppedServer, AnAcceptWhoseChecksMeetAStoppedServerRefusesNothingTyped)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    common::hooks::runNewDataFileSteps(cnn()); // the starter rows that a new organisation gets
    cnn().exec(QStringLiteral("INSERT INTO State (StateCode, State) VALUES (1, 'KERALA')"));
    const QString notRead = QStringLiteral("The data file could not be read: The connection to the database server was "
                                           "lost.\rNothing is saved and nothing typed is refused: the entry stays on the "
                                           "screen; accept it again once the data file can be read.");
    const auto back = [this] { serverBackAndOthersSave(); };
    for (const EntryAccept &c : entryAccepts()) {
        SCOPED_TRACE(c.screen);
        QWidget *screen = openTypedEntry(c);
        ASSERT_NE(screen, nullptr) << msgs->texts().join(" | ").toStdString();
        const QStringList typed = boxTexts(screen);
        const int before = cnn().scalar(QString::fromLatin1(c.saved)).toInt();
        auto *accept = find<QPushButton>(screen, QStringLiteral("Command2"));
        server.stop();
        msgs->clear();
        msgs->no(); // Reconnect?
        click(accept);
        settle();
        const QStringList shown = msgs->texts();
        ASSERT_EQ(shown.size(), 2) << shown.join(" | ").toStdString();
        EXPECT_EQ(shown[0].toStdString(), kReconnect.toStdString());
        EXPECT_EQ(shown[1].toStdString(), notRead.toStdString());
        EXPECT_EQ(boxTexts(screen), typed);

        msgs->clear();
        msgs->answer(true, back).yes(); // Reconnect?, Accept
        QString asked = kReconnect + QStringLiteral(" | ") + kAccept;
        if (c.afterSave) {
            msgs->no();
            asked += QStringLiteral(" | ") + QString::fromLatin1(c.afterSave);
        }
        click(accept);
        settle();
        EXPECT_EQ(msgs->texts().join(" | ").toStdString(), asked.toStdString());
        EXPECT_EQ(msgs->answersLeft(), 0);
        EXPECT_EQ(cnn().scalar(QString::fromLatin1(c.saved)).toInt(), before + 1) << "the next Accept did not save it";
        msgs->clear();
        closeAllScreens();
    }
}

// The server stops while the clerk works: the reconnect question names the server and
// says what to do while it stays away (start it, or ask whoever looks after it, then
// answer Yes), before any Yes; a Yes that finds no server asks again in the words that
// the start and every opening use for a server that cannot be reached. The server back,
// Yes connects and the entry is saved.
TEST_F(StoppedServer, TheReconnectQuestionSaysWhatToDoWhileTheServerStaysAway)
{
    QWidget *classes = openFromMenu(kClassKey);
    ASSERT_NE(classes, nullptr) << msgs->texts().join(" | ").toStdString();
    typeInto(find<QLineEdit>(classes, QStringLiteral("Text2")), QStringLiteral("lkg"));
    auto *accept = find<QPushButton>(classes, QStringLiteral("Command2"));
    server.stop();
    msgs->clear();
    msgs->yes().no(); // Reconnect? Yes, the server still stopped; asked again: No
    click(accept);
    settle();
    const QStringList shown = msgs->texts();
    ASSERT_EQ(shown.size(), 3) << shown.join(" | ").toStdString();
    EXPECT_EQ(shown[0].toStdString(),
              "The connection to the database server was lost.\rIf the database server of this computer is not running, "
              "or the network to it is down: start it, or ask whoever looks after it, then answer Yes.\rReconnect?");
    EXPECT_EQ(shown[1].toStdString(),
              "The database server of this computer cannot be reached: it is not running, or the network to it is "
              "down.\rStart it, or ask whoever looks after it, then answer Yes.\rReconnect?");
    EXPECT_EQ(msgs->answersLeft(), 0);

    msgs->clear();
    msgs->answer(true, [this] { serverBackAndOthersSave(); }).yes(); // Reconnect?, Accept
    click(accept);
    settle();
    EXPECT_EQ(msgs->texts(), QStringList({kReconnect, kAccept}));
    EXPECT_EQ(column(QStringLiteral("SELECT Class FROM Class WHERE Class = 'LKG'")), QStringList({"LKG"}));
}

// The server stops while the clerk answers the Accept question, so that the save meets it
// (its checks inside its transaction read first): the clerk declining to connect again,
// the screen's words that it is not saved are followed by plain words that the data file
// could not be read and nothing is saved, never the engine's words in the "... Not
// Saved: ... ???" of a failure; every box keeps what was typed, and the next Accept, the
// server back, saves it.
TEST_F(StoppedServer, ASaveThatMeetsAStoppedServerSaysTheDataFileCouldNotBeRead)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    common::hooks::runNewDataFileSteps(cnn()); // the starter rows that a new organisation gets
    cnn().exec(QStringLiteral("INSERT INTO State (StateCode, State) VALUES (1, 'KERALA')"));
    const QString lost = QStringLiteral("The connection to the database server was lost.");
    const QString notRead = QStringLiteral("The data file could not be read: ") + lost
                            + QStringLiteral("\rNothing is saved: the entry stays on the screen; accept it again once "
                                             "the data file can be read.");
    const auto back = [this] { serverBackAndOthersSave(); };
    for (const EntryAccept &c : entryAccepts()) {
        SCOPED_TRACE(c.screen);
        QWidget *screen = openTypedEntry(c);
        ASSERT_NE(screen, nullptr) << msgs->texts().join(" | ").toStdString();
        const QStringList typed = boxTexts(screen);
        const int before = cnn().scalar(QString::fromLatin1(c.saved)).toInt();
        auto *accept = find<QPushButton>(screen, QStringLiteral("Command2"));
        msgs->clear();
        msgs->answer(true, [this] { server.stop(); }).no(); // Accept, Reconnect?
        click(accept);
        settle();
        const QStringList shown = msgs->texts();
        ASSERT_EQ(shown.size(), 3) << shown.join(" | ").toStdString();
        EXPECT_EQ(shown[0], kAccept);
        EXPECT_EQ(shown[1].toStdString(), kReconnect.toStdString());
        EXPECT_TRUE(shown[2].endsWith(notRead)) << shown[2].toStdString();
        EXPECT_FALSE(shown[2].contains(lost + QStringLiteral(" ???"))) << shown[2].toStdString();
        EXPECT_EQ(boxTexts(screen), typed);

        msgs->clear();
        msgs->answer(true, back).yes(); // Reconnect?, Accept
        if (c.afterSave)
            msgs->no();
        click(accept);
        settle();
        EXPECT_EQ(msgs->answersLeft(), 0) << msgs->texts().join(" | ").toStdString();
        EXPECT_EQ(cnn().scalar(QString::fromLatin1(c.saved)).toInt(), before + 1) << "the next Accept did not save it";
        msgs->clear();
        closeAllScreens();
    }
}

// The staff screens (the employee master, the salary and pay screens) and the stock
// screens, each opened from its menu item while the server is stopped, the reconnect
// declined: no number is proposed for the new entry (no 1, no other), and that the data
// file could not be read is said once. Their Accept, the server still stopped, saves
// nothing and says so; the server back and connected again, the Accept takes the next
// number afresh, says so and saves nothing yet.
TEST_F(StoppedServer, StaffAndStockScreensOpenedWithTheServerStoppedProposeNoNumber)
{
    const QString lost = QStringLiteral("The connection to the database server was lost.");
    const QString reconnect = kReconnect;
    const QString notRead = QStringLiteral("The data file could not be read: ") + lost;
    const auto back = [this] { serverBackAndOthersSave(); };
    for (const NumberedScreen &c : staffAndStockScreens()) {
        SCOPED_TRACE(c.menu);
        const QString next = QString::number(
            cnn().scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2")
                             .arg(QString::fromLatin1(c.column), QString::fromLatin1(c.table)))
                .toLongLong());
        const QString stored = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(c.table));
        const int before = cnn().scalar(stored).toInt();
        server.stop();
        msgs->clear();
        msgs->no(); // Reconnect?
        QWidget *screen = openFromMenu(QString::fromLatin1(c.menu));
        ASSERT_NE(screen, nullptr) << msgs->texts().join(" | ").toStdString();
        auto *number = find<QLineEdit>(screen, QStringLiteral("Text1"));
        EXPECT_EQ(number->text().toStdString(), "") << "a number was proposed for one that could not be read";
        QStringList shown = msgs->texts();
        ASSERT_EQ(shown.size(), 2) << shown.join(" | ").toStdString();
        EXPECT_EQ(shown[0], reconnect);
        // What the screen could not read first is said: its number, or a list it shows;
        // the other reads of the action fail for the same reason, not said again.
        EXPECT_TRUE(shown[1].startsWith(notRead) || shown[1].startsWith(QStringLiteral("The list could not be read: ") + lost))
            << shown[1].toStdString();

        // The keyboard on Accept within the same action (leaving a box may read: it is
        // told nothing more), then Accept clicked.
        auto *accept = find<QPushButton>(screen, QStringLiteral("Command2"));
        accept->setFocus(Qt::OtherFocusReason);
        settle();
        msgs->clear();
        msgs->no(); // Reconnect?
        click(accept);
        settle();
        shown = msgs->texts();
        ASSERT_EQ(shown.size(), 2) << shown.join(" | ").toStdString();
        EXPECT_EQ(shown[0], reconnect);
        EXPECT_EQ(shown[1].toStdString(),
                  (notRead + QStringLiteral("\rNothing is saved and nothing typed is refused: the entry stays on the "
                                            "screen; accept it again once the data file can be read."))
                      .toStdString());
        EXPECT_EQ(number->text().toStdString(), "");

        msgs->clear();
        msgs->answer(true, back); // Reconnect?
        click(accept);
        settle();
        EXPECT_EQ(msgs->texts().join(" | ").toStdString(),
                  (reconnect + QStringLiteral(" | The new entry takes No %1: no number could be read for it before.\r"
                                              "Accept it again to save it.")
                                   .arg(next))
                      .toStdString());
        EXPECT_EQ(number->text(), next);
        EXPECT_EQ(cnn().scalar(stored).toInt(), before);
        EXPECT_EQ(msgs->answersLeft(), 0);
        msgs->clear();
        closeAllScreens();
    }
}

// Raridi Information opened from the toolbar while the server is stopped: declined, it
// says that the data file could not be read and opens no screen of blank boxes, whose
// Accept would save them. The server back, it opens on the school's settings.
TEST_F(StoppedServer, RaridiInformationThatCouldNotBeReadIsNotShown)
{
    server.stop();
    msgs->clear();
    msgs->no(); // Reconnect?
    click(main_->toolButton(QStringLiteral("Option5")));
    settle();
    const QStringList shown = msgs->texts();
    ASSERT_EQ(shown.size(), 2) << shown.join(" | ").toStdString();
    EXPECT_EQ(shown[0].toStdString(), kReconnect.toStdString());
    EXPECT_EQ(shown[1].toStdString(), QStringLiteral("The data file could not be read: The connection to the database "
                                                     "server was lost.\rWhat the screen shows is not read from it: do it "
                                                     "again once the data file can be read.")
                                          .toStdString());
    EXPECT_EQ(ui::ScreenRegistry::instance().openInstance(QStringLiteral("FrmRaridiInfo")), nullptr)
        << "the settings opened with nothing read";

    msgs->clear();
    msgs->answer(true, [this] { serverBackAndOthersSave(); });
    click(main_->toolButton(QStringLiteral("Option5")));
    settle();
    EXPECT_EQ(msgs->texts().join(" | ").toStdString(), kReconnect.toStdString());
    QWidget *settings = ui::ScreenRegistry::instance().openInstance(QStringLiteral("FrmRaridiInfo"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(find<QLineEdit>(settings, QStringLiteral("MaskEdBox1"))->text(), QStringLiteral("01/04/2024"));
    EXPECT_EQ(find<QLineEdit>(settings, QStringLiteral("MaskEdBox2"))->text(), QStringLiteral("31/03/2025"));
}

// The settings that an Accept saves outside an entry screen, Raridi Information and its
// bills' header and footer (its Print Setting), go through the same save step: their
// commit cut by a stop of the server and the reconnect declined, the clerk is told that
// it is not known whether they were saved (never "Not Saved"), and the next Accept looks
// them up and names them before it saves.
TEST_F(StoppedServer, SettingsSavedWithTheirCommitCutAreLookedUpAtTheNextAccept)
{
    CommitCut cut(server.server());
    ASSERT_TRUE(cut.start()) << cut.why().toStdString();
    const DataConnectionThroughCut through(cut, dataFile().database, dataFile().password);
    click(main_->toolButton(QStringLiteral("Option5")));
    settle();
    QWidget *settings = ui::ScreenRegistry::instance().openInstance(QStringLiteral("FrmRaridiInfo"));
    ASSERT_NE(settings, nullptr) << msgs->texts().join(" | ").toStdString();
    const auto back = [this] { serverBackAndOthersSave(); };
    const QString acceptWords = QStringLiteral("Accept  !!!\rAre you Sure ?");
    const QString lost = QStringLiteral("The connection to the database server was lost.");
    // Accept in `window` with the commit cut before it reached the server, declined; then,
    // the server back, Accept again.
    const auto acceptCutThenAgain = [&](QWidget *window, const QString &entry) {
        SCOPED_TRACE(entry.toStdString());
        auto *accept = find<QPushButton>(window, QStringLiteral("Command2"));
        msgs->clear();
        cut.arm(CommitCut::NeverArrived, [this] { server.stop(); });
        msgs->yes().no(); // Accept, Reconnect? No
        click(accept);
        settle();
        QStringList shown = msgs->texts();
        ASSERT_EQ(shown.size(), 3) << shown.join(" | ").toStdString();
        EXPECT_EQ(shown[0], acceptWords);
        EXPECT_TRUE(shown[2].startsWith(lost)) << shown[2].toStdString();
        EXPECT_TRUE(shown[2].endsWith(
            QStringLiteral("\rIt is not known whether %1 was saved: it will be looked up at the next Accept.").arg(entry)))
            << shown[2].toStdString();
        msgs->clear();
        msgs->answer(true, back).yes(); // Reconnect? at the look-up, then Accept
        click(accept);
        settle();
        shown = msgs->texts();
        ASSERT_EQ(shown.size(), 3) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown[0].endsWith(QLatin1String("\rReconnect?"))) << shown[0].toStdString();
        EXPECT_EQ(shown[1], QStringLiteral("%1, accepted before the connection was lost, was looked up: it was not saved. "
                                           "The Accept goes on to save it.")
                                .arg(entry));
        EXPECT_EQ(shown[2], acceptWords);
    };

    acceptCutThenAgain(settings, QStringLiteral("Raridi Information"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Raridino FROM Raridi")), QStringList{"1"});

    // Print Setting: the bills' header and footer, in a window of its own.
    whenModal(QStringLiteral("frmFeebillHFWindow"), [&](QWidget *hf) {
        auto *line = find<QLineEdit>(hf, QStringLiteral("Text1"));
        focus(line);
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("GREEN VALLEY SCHOOL"));
        acceptCutThenAgain(hf, QStringLiteral("Bill Header / Footer"));
        hf->close();
    });
    click(find<QPushButton>(settings, QStringLiteral("Command14")));
    settle();
    EXPECT_EQ(rows(QStringLiteral("SELECT Header1 FROM MFBHF")), QStringList{"GREEN VALLEY SCHOOL"});
    EXPECT_EQ(msgs->answersLeft(), 0);
    EXPECT_EQ(cut.cuts(), 2);
    closeAllScreens(); // while the program's connection still goes through the forwarder
}

// The server stops while the clerk works. F2 in a document's number box, and Esc that
// looks the typed number up, meet it: "Reconnect?" comes in its own box, which the typed
// "n" and Enter answer nothing, and answered No (Alt+N) the list says that it could not
// be read and opens no list of no documents, the keyboard staying in the box; a document
// that could not be looked up is said so, and the screen is not made ready for a new one
// under its number. The server back, Yes opens the list and shows the document.
TEST_F(StoppedServer, AListOrADocumentThatCouldNotBeReadSaysSoAndShowsNothingInItsPlace)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Nitems, Total, "
                              "Gross) VALUES (1, ?, 11, 1, 1, 1, 50000, 50000)"),
               {Date(2024, 4, 2)});
    const QString lost = QStringLiteral("The connection to the database server was lost.");
    const auto listShown = [](QWidget *screen) {
        for (QWidget *f : screen->findChildren<QWidget *>(QStringLiteral("Frame10")))
            if (f->isVisible())
                return true;
        return false;
    };
    showUnaskedBoxes();
    // Each key pressed in `box` with the server stopped and the question answered No: what
    // the clerk was told besides the question.
    const auto pressDeclined = [&](QWidget *box, int key) {
        msgs->clear();
        unasked_.clear();
        bool answeredByTyping = true;
        answerReconnect(false, &answeredByTyping);
        pressKey(box, key);
        settle();
        EXPECT_FALSE(answeredByTyping) << "the typed \"n\" answered the question";
        EXPECT_EQ(unasked_.size(), 1);
        return msgs->texts();
    };
    const auto pressConnectedAgain = [&](QWidget *box, int key) {
        EXPECT_TRUE(server.start()) << server.why().toStdString();
        msgs->clear();
        bool answeredByTyping = true;
        answerReconnect(true, &answeredByTyping);
        pressKey(box, key);
        settle();
        EXPECT_FALSE(answeredByTyping);
        EXPECT_EQ(msgs->texts(), QStringList());
    };

    struct Case {
        const char *menu;
        const char *screen;
    } const lists[] = {
        {fees::kDemandBillMenuKey, "demand bill"},      {fees::kMoneyReceiptMenuKey, "fee/money receipt"},
        {"mnuAdmission(0)", "admission"},               {"mnuAdmission(1)", "transfer out"},
        {"mnusale(0)", "sale"},                         {"mnuEmployeemenu(0)", "employee"},
    };
    for (const Case &c : lists) {
        SCOPED_TRACE(c.screen);
        QWidget *screen = openFromMenu(QString::fromLatin1(c.menu));
        ASSERT_NE(screen, nullptr) << msgs->texts().join(" | ").toStdString();
        auto *number = find<QLineEdit>(screen, QStringLiteral("Text1"));
        focus(number);
        server.stop();
        const QStringList said = pressDeclined(number, Qt::Key_F2);
        ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
        EXPECT_TRUE(said[0].startsWith(QStringLiteral("The list could not be read: ") + lost)) << said[0].toStdString();
        EXPECT_FALSE(listShown(screen)) << "a list of no documents was shown";
        EXPECT_EQ(main_->focusWidget(), number); // the keyboard's place once the main window is back

        pressConnectedAgain(number, Qt::Key_F2);
        EXPECT_TRUE(listShown(screen));
        closeAllScreens();
    }

    // The demand bill's Esc looks the number typed up.
    QWidget *bills = openFromMenu(QString::fromLatin1(fees::kDemandBillMenuKey));
    ASSERT_NE(bills, nullptr);
    auto *number = find<QLineEdit>(bills, QStringLiteral("Text1"));
    auto *student = find<ui::FlexGrid>(bills, QStringLiteral("MSHFlexGrid2"));
    focus(number);
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("1"));
    server.stop();
    const QStringList said = pressDeclined(number, Qt::Key_Escape);
    ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("The data file could not be read: ") + lost)) << said[0].toStdString();
    EXPECT_EQ(number->text(), QStringLiteral("1")) << "the bill's number gave way to a new bill's";
    EXPECT_EQ(main_->focusWidget(), number);

    pressConnectedAgain(number, Qt::Key_Escape);
    EXPECT_EQ(number->text(), QStringLiteral("1"));
    EXPECT_EQ(student->TextMatrix(1, 1), QStringLiteral("ASHA"));
    closeAllScreens();

    // A register whose criteria window lists the classes: no window of no classes.
    server.stop();
    msgs->clear();
    unasked_.clear();
    bool answeredByTyping = true;
    answerReconnect(false, &answeredByTyping);
    bool criteriaSeen = false;
    QTimer watch; // a criteria window that comes up is seen and rejected (it has no close box)
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&criteriaSeen] {
        if (QWidget *m = QApplication::activeModalWidget(); m && m->objectName() == QLatin1String("VQ_FrmCusparty")) {
            criteriaSeen = true;
            click(find<QPushButton>(m, QStringLiteral("Command2")));
        }
    });
    watch.start();
    choose(QStringLiteral("mnuBusStudentReport(1)"));
    watch.stop();
    EXPECT_FALSE(answeredByTyping);
    EXPECT_EQ(unasked_.size(), 1);
    EXPECT_FALSE(criteriaSeen) << "a criteria window without its classes";
    ASSERT_EQ(msgs->count(), 1) << msgs->texts().join(" | ").toStdString();
    EXPECT_TRUE(msgs->last().startsWith(QStringLiteral("The list could not be read: ") + lost)) << msgs->last().toStdString();
}

// Every screen that proposes a number, opened from its menu item while the server is
// stopped (the reconnect declined), offers none, whichever read of its opening failed
// first. The server back and connected again (another desktop has saved meanwhile), the
// entry typed: its Accept takes the next number and says so, or the entry's own steps
// (a voucher's type chosen) took it already; the next Accept saves the entry under it.
class NumbersAfterAStop : public StoppedServer, public ::testing::WithParamInterface<size_t> {};

TEST_P(NumbersAfterAStop, AScreenOpenedWhileTheServerWasStoppedTakesItsNumberAtTheAcceptOnceItIsBack)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    const NumberedScreen c = numberedScreensAndVouchers().at(GetParam());
    SCOPED_TRACE(c.menu);
    common::hooks::runNewDataFileSteps(cnn()); // the starter rows that a new organisation gets
    cnn().exec(QStringLiteral("INSERT INTO State (StateCode, State) VALUES (1, 'KERALA')"));
    const std::vector<EntryAccept> entries = entryAccepts();
    const auto entry = std::find_if(entries.begin(), entries.end(), [&c](const EntryAccept &e) {
        return QLatin1String(e.menu) == QLatin1String(c.menu);
    });
    // The masters whose entry is a name alone, beside the entries of the Accept tests.
    static const char *const namedMasters[] = {
        "mnuEmpMastercreation4",  "mnuAccountmastercreation1", "mnuMiscmasterCreation2", "mnuExammastercreation3",
        "mnuExammastercreation7", "mnuEmpMastercreation0",     "mnuLibMastercreation0",
    };
    const bool named = std::any_of(std::begin(namedMasters), std::end(namedMasters),
                                   [&c](const char *m) { return testNameOfMenu(c.menu) == m; });
    std::function<void(QWidget *, MsgScript &)> fill;
    const char *afterSave = nullptr;
    if (entry != entries.end()) {
        if (entry->rows)
            entry->rows(cnn());
        fill = entry->fill;
        afterSave = entry->afterSave;
    } else if (named) {
        fill = [](QWidget *w, MsgScript &) { retypeBox(w, "Text2", "NEW ONE"); };
    }
    const bool typed = bool(fill);

    server.stop();
    msgs->clear();
    msgs->no(); // Reconnect?
    // Chosen as the clerk chooses it (the monthly fee receipt's item is the Fees menu's
    // hidden one, reached by its side button).
    QWidget *screen = chooseMenuItem(main_, QString::fromLatin1(c.menu));
    ASSERT_NE(screen, nullptr) << msgs->texts().join(" | ").toStdString();
    auto *number = find<QLineEdit>(screen, QStringLiteral("Text1"));
    EXPECT_EQ(number->text().toStdString(), "") << "a number was proposed for one that could not be read";
    EXPECT_EQ(msgs->answersLeft(), 0) << msgs->texts().join(" | ").toStdString();

    serverBackAndOthersSave();
    const QString column = QString::fromLatin1(c.column), table = QString::fromLatin1(c.table);
    const QString prefix = QString::fromLatin1(c.prefix ? c.prefix : "");
    const QString next =
        prefix
        + QString::number(
            (prefix.isEmpty()
                 ? cnn().scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(column, table))
                 : cnn().scalar(QStringLiteral("SELECT COALESCE(MAX(val(substr(%1, %3))), 0) + 1 FROM %2 WHERE %1 LIKE ?")
                                    .arg(column, table)
                                    .arg(prefix.size() + 1),
                                {prefix + QLatin1Char('%')}))
                .toLongLong());
    msgs->clear();
    msgs->yes(); // Reconnect?, at the clerk's next action that reads
    db::userActionBegins();
    common::Cnn().scalar(QStringLiteral("SELECT 1"));
    EXPECT_EQ(msgs->answersLeft(), 0);
    msgs->clear();
    const auto typeEntry = [&] {
        msgs->clear();
        if (typed)
            fill(screen, *msgs);
        EXPECT_EQ(msgs->answersLeft(), 0) << msgs->texts().join(" | ").toStdString();
        msgs->clear();
    };
    if (!c.typedOnceNumbered)
        typeEntry();

    auto *accept = find<QPushButton>(screen, QStringLiteral("Command2"));
    msgs->clear();
    if (number->text().isEmpty()) {
        click(accept);
        settle();
        if (!c.goesOn) {
            EXPECT_EQ(msgs->texts().join(" | ").toStdString(),
                      QStringLiteral("The new entry takes No %1: no number could be read for it before.\r"
                                     "Accept it again to save it.")
                          .arg(next)
                          .toStdString());
        }
    }
    EXPECT_EQ(number->text(), next);
    if (c.typedOnceNumbered)
        typeEntry(); // a voucher's type chosen: the number is that type's
    if (typed) {
        const QString saved = number->text();
        ASSERT_FALSE(saved.isEmpty());
        msgs->clear();
        msgs->yes(); // Accept
        if (afterSave)
            msgs->no();
        click(accept);
        settle();
        EXPECT_EQ(msgs->answersLeft(), 0) << msgs->texts().join(" | ").toStdString();
        const db::Param key = prefix.isEmpty() ? db::Param(saved.toLongLong()) : db::Param(saved);
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {key}).toInt(), 1)
            << "the entry is not saved under its number " << saved.toStdString() << ": "
            << msgs->texts().join(" | ").toStdString();
    }
    msgs->clear();
    closeAllScreens();
}

INSTANTIATE_TEST_SUITE_P(NumberedScreens, NumbersAfterAStop,
                         ::testing::Range<size_t>(0, numberedScreensAndVouchers().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             return testNameOfMenu(numberedScreensAndVouchers().at(info.param).menu);
                         });

} // namespace
