// The database server goes away while a clerk works (the program's session is ended
// on the server, as a restarted server ends it): each action of the clerk that needs
// the data file asks "Reconnect?" once, before anything else is said; declined, the
// action ends with one message and the next action asks again; agreed, the work goes
// on on a new connection.

#include "support/ClerkFixture.h"
#include "support/Widgets.h"

#include "app/Registration.h"
#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/StartupHooks.h"
#include "db/Date.h"
#include "shell/FrmMainRaridi.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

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

} // namespace
