// The login window, driven key by key as a clerk would use it.

#include "UsersFixture.h"
#include "support/Widgets.h"

#include "common/AppState.h"
#include "common/StartupHooks.h"
#include "platform/Settings.h"
#include "users/FrmLogin.h"
#include "users/FrmOperator.h"
#include "users/ModLoginusermaster.h"
#include "users/Passwords.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace raridi;
using namespace raridi::test;
using raridi::common::app;

namespace {

const QString kRefused = QStringLiteral("Please Enter Valid Username & Password ???");
const QString kLong50 = QStringLiteral("Abcdefghij.Klmnopqrst.Uvwxyz0123.456789abcd.efghij"); // 50 characters

class LoginWindow : public UsersTest {
protected:
    void SetUp() override
    {
        UsersTest::SetUp();
        if (IsSkipped())
            return;
        addGroup(1, QStringLiteral("ADMINISTRATOR"));
        addGroup(2, QStringLiteral("CLERKS"));
        addOperator(1, QStringLiteral("ADMIN"), QStringLiteral("secret"), 1);
        addOperator(2, QStringLiteral("O'BRIEN"), QStringLiteral("Irish.1"), 2);
        addOperator(3, QStringLiteral("Mixed"), QStringLiteral("pw"), 2);
        addOperator(4, QStringLiteral("LONGPASS"), kLong50, 2);
    }

    // Types the name and password into a fresh window and presses Enter in the
    // password box; returns whether the window accepted.
    bool login(const QString &name, const QString &password, QString *passwordLeft = nullptr)
    {
        users::FrmLogin w;
        showWindow(&w);
        typeInto(find<QLineEdit>(&w, "Text1"), name);
        auto *pw = find<QLineEdit>(&w, "Text2");
        typeInto(pw, password);
        pressKey(pw, Qt::Key_Return);
        if (passwordLeft)
            *passwordLeft = pw->text();
        if (w.result() != QDialog::Accepted) {
            EXPECT_EQ(focused(), find<QWidget>(&w, "Text1")) << "a refused login goes back to the user name";
            EXPECT_TRUE(w.isVisible());
        }
        return w.result() == QDialog::Accepted;
    }
};

TEST_F(LoginWindow, NamesAndPasswords)
{
    struct Case {
        QString name, password;
        bool accepted;
        QString user; // CurrentUser after an accepted login
    };
    const Case cases[] = {
        {"ADMIN", "secret", true, "ADMIN"},
        {"admin", "secret", true, "ADMIN"},          // small letters are typed as capitals
        {"ADMIN   ", "secret", true, "ADMIN"},       // blanks around the name do not count
        {"ADMIN", " secret ", true, "ADMIN"},        // nor around the password
        {"ADMIN", "SECRET", false, ""},              // the password's letter case counts
        {"ADMIN", "", false, ""},
        {"NOBODY", "secret", false, ""},
        {"O'BRIEN", "Irish.1", true, "O'BRIEN"},     // an apostrophe is an ordinary character
        {"X' OR '1'='1", "x' OR '1'='1", false, ""},
        {"MIXED", "pw", true, "MIXED"},              // stored as "Mixed": the name as typed
        {"LONGPASS", kLong50, true, "LONGPASS"},     // a password longer than ten characters
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " / " + c.password.toStdString());
        app().currentUser.clear();
        MsgScript msgs;
        QString left;
        EXPECT_EQ(login(c.name, c.password, &left), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(msgs.count(), 0);
            EXPECT_EQ(app().currentUser, c.user);
        } else {
            EXPECT_EQ(msgs.texts(), QStringList{kRefused});
            EXPECT_TRUE(app().currentUser.isEmpty());
            EXPECT_EQ(left, c.password) << "the password box keeps its text";
        }
    }
}

// The start-up's preparation runs only while a stored hash is being compared, before
// any operator is set; a refusal discards it before the refusal is said, and a login
// that passes leaves it to the start-up, never shown.
TEST_F(LoginWindow, WhatIsPreparedDuringThePasswordCheckGoesWithARefusal)
{
    struct Case {
        QString name, password;
        bool accepted;
        QStringList steps; // prepared / discarded, in order
    };
    const Case cases[] = {
        {"ADMIN", "secret", true, {"prepared"}},
        {"ADMIN", "SECRET", false, {"prepared", "discarded"}},
        {"ADMIN", "", false, {"prepared", "discarded"}},
        {"NOBODY", "secret", false, {}}, // no stored hash: nothing to wait for
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " / " + c.password.toStdString());
        app().currentUser.clear();
        MsgScript msgs;
        QStringList steps;
        std::unique_ptr<QWidget> prepared;
        common::hooks::setLoginPreparation({[&] {
                                                steps << QStringLiteral("prepared");
                                                EXPECT_TRUE(app().currentUser.isEmpty()) << "no operator yet";
                                                prepared = std::make_unique<QWidget>();
                                            },
                                            [&] {
                                                steps << QStringLiteral("discarded");
                                                EXPECT_EQ(msgs.count(), 0) << "discarded before the refusal is said";
                                                prepared.reset();
                                            }});
        EXPECT_EQ(login(c.name, c.password), c.accepted);
        common::hooks::setLoginPreparation({});
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(msgs.texts(), c.accepted ? QStringList() : QStringList{kRefused});
        EXPECT_EQ(prepared != nullptr, c.accepted);
        if (prepared) {
            EXPECT_FALSE(prepared->isVisible());
        }
    }
}

// A password with symbols, typed on the operator screen, is the password the operator
// then logs in with.
TEST_F(LoginWindow, SymbolsInAPasswordSurviveTheOperatorScreenAndTheLogin)
{
    const QString passwords[] = {QStringLiteral("Clerk@1"), QStringLiteral("#$%&*()-+=!~"),
                                 QStringLiteral("a b\\c/\"d'<>?,;:[]{}|`^_")};
    int number = 20;
    for (const QString &password : passwords) {
        SCOPED_TRACE(password.toStdString());
        const QString name = QStringLiteral("SYM%1").arg(number);
        loginAs(QStringLiteral("ADMIN"));
        {
            users::FrmOperator op;
            showWindow(&op);
            typeInto(find<QLineEdit>(&op, "Text2"), name);
            typeInto(find<QLineEdit>(&op, "Text3"), password);
            typeInto(find<QLineEdit>(&op, "Text4"), password);
            EXPECT_EQ(find<QLineEdit>(&op, "Text3")->text(), password);
            auto *group = find<QLineEdit>(&op, "Text5");
            typeInto(group, QStringLiteral("2"));
            pressKey(group, Qt::Key_Return);
            ASSERT_EQ(group->text(), QStringLiteral("CLERKS"));
            MsgScript msgs;
            click(find<QPushButton>(&op, "Command2"));
            EXPECT_EQ(msgs.count(), 0) << msgs.texts().join(QLatin1Char('|')).toStdString();
        }
        app().currentUser.clear();
        MsgScript msgs;
        EXPECT_TRUE(login(name, password));
        EXPECT_EQ(app().currentUser, name);
        ++number;
    }
}

TEST_F(LoginWindow, LoginAndOperatorScreenTakeTheSamePasswordLength)
{
    users::FrmLogin w;
    showWindow(&w);
    auto *pw = find<QLineEdit>(&w, "Text2");
    typeInto(pw, kLong50 + QStringLiteral("0123456789"));
    EXPECT_EQ(pw->text(), kLong50);
    EXPECT_EQ(pw->maxLength(), users::kMaxPasswordLength);

    loginAs(QStringLiteral("ADMIN"));
    users::FrmOperator op;
    EXPECT_EQ(find<QLineEdit>(&op, "Text3")->maxLength(), pw->maxLength());
    EXPECT_EQ(find<QLineEdit>(&op, "Text4")->maxLength(), pw->maxLength());
}

TEST_F(LoginWindow, AutoCompleteOperatorIsOfferedWithoutItsPassword)
{
    OperatorFlags f;
    f.autoComplete = true;
    f.savePassword = true; // even a saved password is never filled in
    addOperator(5, QStringLiteral("CLERK"), QStringLiteral("pw5"), 2, f);

    {
        users::FrmLogin w;
        showWindow(&w);
        EXPECT_EQ(find<QLineEdit>(&w, "Text1")->text(), QStringLiteral("CLERK"));
        EXPECT_TRUE(find<QCheckBox>(&w, "Check2")->isChecked());
        EXPECT_TRUE(find<QLineEdit>(&w, "Text2")->text().isEmpty());
        EXPECT_EQ(focused(), find<QWidget>(&w, "Text2"));
        MsgScript msgs;
        typeInto(find<QLineEdit>(&w, "Text2"), QStringLiteral("pw5"));
        pressKey(Qt::Key_Return);
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(app().currentUser, QStringLiteral("CLERK"));
    }
    // Logging in as another operator with Auto Complete ticked moves the flag there.
    {
        users::FrmLogin w;
        showWindow(&w);
        auto *name = find<QLineEdit>(&w, "Text1");
        click(name);
        name->selectAll();
        typeInto(name, QStringLiteral("ADMIN"));
        typeInto(find<QLineEdit>(&w, "Text2"), QStringLiteral("secret"));
        pressKey(Qt::Key_Return);
        ASSERT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Operator WHERE Autocomplete = 1")), 1);
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT UserName FROM Operator WHERE Autocomplete = 1")).toString(),
              QStringLiteral("ADMIN"));
    // ... and logging in with it cleared leaves nobody to offer.
    {
        users::FrmLogin w;
        showWindow(&w);
        EXPECT_EQ(find<QLineEdit>(&w, "Text1")->text(), QStringLiteral("ADMIN"));
        find<QCheckBox>(&w, "Check2")->setChecked(false);
        typeInto(find<QLineEdit>(&w, "Text2"), QStringLiteral("secret"));
        pressKey(find<QCheckBox>(&w, "Check2"), Qt::Key_Return); // Enter on a check box logs in
        ASSERT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Operator WHERE Autocomplete = 1")), 0);
    users::FrmLogin w;
    showWindow(&w);
    EXPECT_TRUE(find<QLineEdit>(&w, "Text1")->text().isEmpty());
    EXPECT_EQ(focused(), find<QWidget>(&w, "Text1"));
}

TEST_F(LoginWindow, SavePasswordIsRememberedByTheDesktopButThePasswordIsAsked)
{
    {
        users::FrmLogin w;
        showWindow(&w);
        typeInto(find<QLineEdit>(&w, "Text1"), QStringLiteral("ADMIN"));
        find<QCheckBox>(&w, "Check1")->setChecked(true);
        typeInto(find<QLineEdit>(&w, "Text2"), QStringLiteral("secret"));
        pressKey(Qt::Key_Return);
        ASSERT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT Savepassword FROM Operator WHERE Sno = 1")).toInt(), 1);
    EXPECT_TRUE(users::isPasswordHash(storedPassword(1)));
    QFile settings(platform::Settings::filePath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settings.readAll().contains("secret")) << "no password in the settings store";

    users::FrmLogin w;
    showWindow(&w);
    typeInto(find<QLineEdit>(&w, "Text1"), QStringLiteral("ADMIN"));
    EXPECT_TRUE(find<QCheckBox>(&w, "Check1")->isChecked());
    EXPECT_TRUE(find<QLineEdit>(&w, "Text2")->text().isEmpty());
    MsgScript msgs;
    pressKey(find<QLineEdit>(&w, "Text2"), Qt::Key_Return);
    EXPECT_EQ(msgs.texts(), QStringList{kRefused}) << "Enter alone does not log in";
}

TEST_F(LoginWindow, ClearPasswordsOfAnOlderDataFileAreHashedAtTheLoginStep)
{
    addClearOperator(9, QStringLiteral("OLDHAND"), QStringLiteral(" tea.time "), 2);
    bool sawWindow = false;
    whenModal(QStringLiteral("FrmLogin"), [&](QWidget *w) {
        sawWindow = true;
        EXPECT_TRUE(users::isPasswordHash(storedPassword(9))) << "hashed before the window shows";
        typeInto(find<QLineEdit>(w, "Text1"), QStringLiteral("OLDHAND"));
        typeInto(find<QLineEdit>(w, "Text2"), QStringLiteral("tea.time"));
        pressKey(Qt::Key_Return);
    });
    EXPECT_TRUE(users::runLoginStep(nullptr));
    EXPECT_TRUE(sawWindow);
    EXPECT_EQ(app().currentUser, QStringLiteral("OLDHAND"));
    EXPECT_TRUE(users::isPasswordHash(storedPassword(9)));
}

// The way out of the login, as the guide gives it: Esc leaves the window as it is, its
// close box ends the login with nobody logged in (the organisation list comes back).
TEST_F(LoginWindow, OnlyTheCloseBoxLeavesTheWindow)
{
    app().currentUser.clear();
    bool stayedOnEsc = false;
    whenModal(QStringLiteral("FrmLogin"), [&](QWidget *w) {
        auto *name = find<QLineEdit>(w, "Text1");
        typeInto(name, QStringLiteral("ADMIN"));
        pressKey(name, Qt::Key_Escape);
        settle();
        stayedOnEsc = w->isVisible() && name->text() == QStringLiteral("ADMIN");
        w->close(); // its close box, or Alt+F4
    });
    MsgScript msgs;
    EXPECT_FALSE(users::runLoginStep(nullptr));
    EXPECT_TRUE(stayedOnEsc);
    EXPECT_TRUE(app().currentUser.isEmpty());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(LoginWindow, UserListFillsTheName)
{
    users::FrmLogin w;
    showWindow(&w);
    auto *name = find<QLineEdit>(&w, "Text1");
    auto *list = find<QComboBox>(&w, "Combo1");
    EXPECT_FALSE(list->isVisible());
    focus(name);
    pressKey(name, Qt::Key_Space);
    closePopups();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 4) << "the operators, by name";
    for (int key : {Qt::Key_A, Qt::Key_D, Qt::Key_M, Qt::Key_I, Qt::Key_N})
        pressKey(list->lineEdit(), key);
    EXPECT_EQ(list->currentText(), QStringLiteral("ADMIN")) << "typed small letters become capitals";
    pressKey(list->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(name->text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(focused(), find<QWidget>(&w, "Text2"));
}

// The user list drops down as it takes the keyboard (Space in the empty name box), with no
// user chosen in it: Enter alone closes it and takes nobody; Down or a typed letter (the first
// name it begins), then Enter as the keyboard sends it, takes the user they reach into the name
// and goes on to the password.
TEST_F(LoginWindow, TheDroppedUserListTakesAUserOnlyWhenOneIsChosen)
{
    const struct Case {
        const char *what;
        std::function<void()> keys; // in the dropped list, before Enter
        const char *taken;
    } cases[] = {
        {"Enter alone", [] {}, ""},
        {"Down, Enter", [] { pressKey(Qt::Key_Down); }, "ADMIN"},
        {"l typed, Enter", [] { QTest::keyClicks(focused(), QStringLiteral("l")); }, "LONGPASS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        users::FrmLogin w;
        showWindow(&w);
        auto *name = find<QLineEdit>(&w, "Text1");
        auto *list = find<QComboBox>(&w, "Combo1");
        focus(name);
        pressKey(name, Qt::Key_Space);
        settle();
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the user list did not drop down";
        c.keys();
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        settle();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(list->currentText(), QString::fromLatin1(c.taken));
        EXPECT_EQ(name->text(), QString::fromLatin1(c.taken));
        if (*c.taken) {
            EXPECT_EQ(focused(), find<QWidget>(&w, "Text2"));
        }
        closePopups();
    }
}

TEST_F(LoginWindow, LeavingTheUserList)
{
    users::FrmLogin w;
    showWindow(&w);
    auto *name = find<QLineEdit>(&w, "Text1");
    auto *pw = find<QLineEdit>(&w, "Text2");
    auto *list = find<QComboBox>(&w, "Combo1");
    struct Case {
        const char *typed;     // into the list's text
        bool leaves;           // the focus may go
        const char *nameAfter; // the user-name box afterwards
    };
    const Case cases[] = {
        {"NOBODY", false, "OLD"},       // matches no operator: the focus stays in the list
        {"mixed", true, "MIXED"},       // an operator's name in any case, as typed (capitals)
        {"", true, ""},                 // an empty list empties the user-name box
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        name->clear(); // Space opens the list only in an empty box
        focus(name);
        pressKey(name, Qt::Key_Space);
        closePopups();
        ASSERT_TRUE(list->isVisible());
        name->setText(QStringLiteral("OLD")); // what the box held before the list
        list->lineEdit()->clear();
        QTest::keyClicks(list->lineEdit(), QString::fromLatin1(c.typed));
        click(pw);
        settle();
        closePopups();
        if (c.leaves) {
            EXPECT_FALSE(list->isVisible());
            EXPECT_EQ(name->text(), QString::fromLatin1(c.nameAfter));
        } else {
            EXPECT_TRUE(list->isVisible());
            EXPECT_TRUE(list->hasFocus() || list->isAncestorOf(focused()));
            EXPECT_EQ(name->text(), QStringLiteral("OLD"));
            list->lineEdit()->clear(); // an empty text lets it go
            click(pw);
            settle();
            closePopups();
            EXPECT_FALSE(list->isVisible());
        }
    }
}

TEST_F(LoginWindow, OnlyCtrlAltF9InTheUserListOpensTheLegacyMaster)
{
    users::FrmLogin w;
    showWindow(&w);
    auto *name = find<QLineEdit>(&w, "Text1");
    MsgScript msgs;
    // In the user-name box the keys do nothing.
    focus(name);
    {
        bool opened = false;
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()); d && d != &w) {
                opened = true;
                d->reject();
            }
        });
        guard.start(20);
        pressKey(name, Qt::Key_F9, Qt::ControlModifier | Qt::AltModifier);
        settle();
        EXPECT_FALSE(opened);
    }
    // In the list, Ctrl+F9 and Alt+F9 alone do nothing either.
    pressKey(name, Qt::Key_Space);
    auto *list = find<QComboBox>(&w, "Combo1");
    closePopups();
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        // Should a window open after all, it is noted and closed, so that the test ends.
        bool opened = false;
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()); d && d != &w) {
                opened = true;
                d->reject();
            }
        });
        guard.start(20);
        pressKey(list, Qt::Key_F9, mods);
        settle();
        EXPECT_FALSE(opened);
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(LoginWindow, LegacyUserMasterNeedsAnAdministratorFirst)
{
    addOperator(6, QStringLiteral("CLERK"), QStringLiteral("pw6"), 2);
    users::FrmLogin w;
    showWindow(&w);
    auto *name = find<QLineEdit>(&w, "Text1");
    focus(name);
    pressKey(name, Qt::Key_Space);
    auto *list = find<QComboBox>(&w, "Combo1");
    closePopups();

    MsgScript msgs;
    QStringList windows;
    // A clerk's login is refused and the master is not shown.
    whenModal(QStringLiteral("FrmAdminLogin"), [&](QWidget *dlg) {
        windows << dlg->objectName();
        typeInto(find<QLineEdit>(dlg, "Text1"), QStringLiteral("CLERK"));
        typeInto(find<QLineEdit>(dlg, "Text2"), QStringLiteral("pw6"));
        click(find<QPushButton>(dlg, "Command1"));
        click(find<QPushButton>(dlg, "Command2")); // cancel
    });
    pressKey(list, Qt::Key_F9, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(windows, QStringList{"FrmAdminLogin"});
    EXPECT_EQ(msgs.texts(), QStringList{kRefused});

    // An administrator's login opens it; no password is shown there.
    windows.clear();
    data().exec(QStringLiteral("INSERT INTO [user] (Username, Password, Entry, Modify, [Delete], Print) "
                               "VALUES ('OLD', ?, 1, 0, 1, 1)"),
                {users::hashPassword(QStringLiteral("pw"))});
    whenModal(QStringLiteral("FrmAdminLogin"), [&](QWidget *dlg) {
        windows << dlg->objectName();
        whenModal(QStringLiteral("FrmUsermaster"), [&](QWidget *master) {
            windows << master->objectName();
            auto *combo = find<QComboBox>(master, "Combo1");
            EXPECT_EQ(combo->count(), 1);
            combo->setCurrentIndex(0);
            emit combo->activated(0);
            EXPECT_EQ(find<QLineEdit>(master, "Text1")->text(), QStringLiteral("OLD"));
            EXPECT_TRUE(find<QLineEdit>(master, "Text2")->text().isEmpty());
            EXPECT_TRUE(find<QLineEdit>(master, "Text3")->text().isEmpty());
            EXPECT_FALSE(find<QCheckBox>(master, "Check2")->isChecked());
            static_cast<QDialog *>(master)->reject();
        });
        typeInto(find<QLineEdit>(dlg, "Text1"), QStringLiteral("admin"));
        typeInto(find<QLineEdit>(dlg, "Text2"), QStringLiteral("secret"));
        click(find<QPushButton>(dlg, "Command1"));
    });
    pressKey(list, Qt::Key_F9, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(windows, (QStringList{"FrmAdminLogin", "FrmUsermaster"}));
}

} // namespace
