#include "UsersFixture.h"

#include "common/AppState.h"
#include "common/MenuTree.h"
#include "common/StartupHooks.h"
#include "db/Date.h"
#include "platform/Settings.h"
#include "ui/ScreenRegistry.h"
#include "users/Passwords.h"
#include "users/Rights.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>

namespace raridi::test {

using common::app;

void UsersTest::SetUp()
{
    DbTest::SetUp();
    // The base class may have skipped the test; without this return the lines below would still
    // run and try to open a connection.
    if (IsSkipped())
        return;
    app().cnn = openSecond();
    app().currentUser.clear();
    app().pickReturn.clear();
    // The rights are held in one shared object, so those worked out for a former test's operator
    // must go before this test logs anybody in.
    users::OperatorRights::current().reset();
    platform::Settings::removeSectionFor(QStringLiteral("TRVO"), QStringLiteral("Login"));
}

void UsersTest::TearDown()
{
    // googletest calls TearDown after a skipped SetUp too, so each step here has to bear having
    // nothing to undo.
    mainWindow_.reset();
    ui::ScreenRegistry::instance().clear();
    common::hooks::resetAll();
    users::OperatorRights::current().reset();
    app().currentUser.clear();
    app().cnn.close();
    DbTest::TearDown();
}

db::Connection &UsersTest::data() { return app().cnn; }

void UsersTest::addOperator(int sno, const QString &name, const QString &password, int group, OperatorFlags f)
{
    // The ten bound values follow the column list, not the order of OperatorFlags: savePassword
    // comes before autoComplete. The last four columns are fixed at 0.
    data().exec(QStringLiteral("INSERT INTO Operator (Sno, [Date], UserName, Password, [group], Savepassword, "
                               "Autocomplete, Lastmodify, ViewRecords, Nomastercreation, disableQuicktoolbar, "
                               "disablehiddenkeys, Empindbook, MRTStartno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"),
                {sno, Date(2024, 4, 1), name, users::hashPassword(password), group, f.savePassword ? 1 : 0,
                 f.autoComplete ? 1 : 0, f.lastModify ? 1 : 0, f.viewRecords ? 1 : 0, f.noMasterCreation ? 1 : 0});
}

void UsersTest::addOperatorWithoutGroup(int sno, const QString &name, const QString &password)
{
    // addOperator takes the group as an int, which cannot say NULL, so the row goes in with group
    // 0 and is emptied afterwards.
    addOperator(sno, name, password, 0);
    data().exec(QStringLiteral("UPDATE Operator SET [group] = NULL WHERE Sno = ?"), {sno});
}

void UsersTest::addClearOperator(int sno, const QString &name, const QString &clearPassword, int group)
{
    // The password is bound as given, without hashPassword. Columns not named here, such as the
    // date, are left to the table.
    data().exec(QStringLiteral("INSERT INTO Operator (Sno, UserName, Password, [group], Autocomplete, Savepassword, "
                               "ViewRecords) VALUES (?, ?, ?, ?, 0, 0, 1)"),
                {sno, name, clearPassword, group});
}

void UsersTest::addGroup(int sno, const QString &name)
{
    data().exec(QStringLiteral("INSERT INTO OperatorGroup (Sno, GroupName, GDate) VALUES (?, ?, ?)"),
                {sno, name, Date(2024, 4, 1)});
}

static void withhold(db::Connection &cnn, const char *table, int sno, const QString &menuName, int menuIndex,
                     const QString &rightName, const QString &path)
{
    // A table name cannot be a bound value, so it is put into the text; both callers pass a
    // literal. With no path given, menu mnuTools and right Add make FrmMainRaridi\mnuTools\Add.
    // The menu index is not part of that path, so a test that needs it there must pass its own.
    cnn.exec(QStringLiteral("INSERT INTO %1 (Sno, Rights, Formname, MenuName, MenuIndex, RightName) "
                            "VALUES (?, ?, 'FrmMainRaridi', ?, ?, ?)")
                 .arg(QString::fromLatin1(table)),
             {sno, path.isEmpty() ? QStringLiteral("FrmMainRaridi\\") + menuName + QLatin1Char('\\') + rightName : path,
              menuName, menuIndex, rightName});
}

void UsersTest::withholdForGroup(int group, const QString &menuName, int menuIndex, const QString &rightName,
                                 const QString &path)
{
    withhold(data(), "OperatorGroupRight", group, menuName, menuIndex, rightName, path);
}

void UsersTest::withholdForOperator(int sno, const QString &menuName, int menuIndex, const QString &rightName,
                                    const QString &path)
{
    withhold(data(), "OperatorRight", sno, menuName, menuIndex, rightName, path);
}

// Only the name is set; the shared OperatorRights object is not touched here.
void UsersTest::loginAs(const QString &name) { app().currentUser = name; }

QString UsersTest::storedPassword(int sno)
{
    // Gives the column as it stands: a hash after addOperator, the clear text after
    // addClearOperator, until something saves the row again.
    return data().scalar(QStringLiteral("SELECT Password FROM Operator WHERE Sno = ?"), {sno}).toString();
}

int UsersTest::count(const QString &sql) { return data().scalar(sql).toInt(); }

QMainWindow *UsersTest::mainWindow(int voucherTypes)
{
    // A second call replaces the window, so pointers to the former one and its actions no longer
    // hold.
    mainWindow_ = std::make_unique<QMainWindow>();
    QMainWindow *w = mainWindow_.get();
    w->setObjectName(QString::fromLatin1(common::kMainFormName));
    const auto &items = common::MenuTree::items();
    QHash<int, QMenu *> menus;
    for (int pos = 0; pos < int(items.size()); ++pos) {
        const auto &d = items[size_t(pos)];
        // Parents are found by their position in the list, so a submenu must stand before its
        // entries; otherwise the lookup gives null and the entry is treated as top-level.
        QMenu *parent = d.parent < 0 ? nullptr : menus.value(d.parent);
        QAction *a = nullptr;
        if (d.hasSubItems()) {
            QMenu *m = parent ? parent->addMenu(d.caption) : w->menuBar()->addMenu(d.caption);
            menus.insert(pos, m);
            a = m->menuAction();
        } else {
            a = new QAction(d.caption, parent ? static_cast<QObject *>(parent) : w);
            if (parent)
                parent->addAction(a);
        }
        a->setProperty("controlName", d.controlName);
        a->setProperty("menuIndex", d.rightsIndex());
        a->setProperty("helpContextId", d.helpContextId);
        a->setProperty("menuPos", pos);
        a->setProperty("Tag", QString());
        a->setVisible(d.visibleAtStart());
        if (d.flags & common::MenuTypeList) {
            a->setProperty("Tag", QStringLiteral("1"));
            // The menu entry itself is type 1, so the loop starts at 1: mainWindow(3) adds VOUCHER
            // TYPE 2 (index 1, Tag 2) and VOUCHER TYPE 3 (index 2, Tag 3). They have no entry of
            // their own in the menu data, hence menuPos -1.
            for (int i = 1; i < voucherTypes && d.controlName == QLatin1String("MVCH"); ++i) {
                auto *m = new QAction(QStringLiteral("VOUCHER TYPE %1").arg(i + 1), parent);
                parent->addAction(m);
                m->setProperty("controlName", d.controlName);
                m->setProperty("menuIndex", i);
                m->setProperty("helpContextId", d.helpContextId);
                m->setProperty("menuPos", -1);
                m->setProperty("Tag", QString::number(i + 1));
            }
        }
    }
    // These boxes are hidden children that serve only to be found by object name on the window.
    for (const char *name : {"ChkdisableQuicktoolbar", "Chkdisablehiddenkeys", "Chkempindaybook"}) {
        auto *c = new QCheckBox(w);
        c->setObjectName(QString::fromLatin1(name));
        c->hide();
    }
    for (const char *name : {"TxtRcpstartno", "TxtAdjprefix"}) {
        auto *t = new QLineEdit(w);
        t->setObjectName(QString::fromLatin1(name));
        t->hide();
    }
    return w;
}

QAction *UsersTest::action(const QString &controlName, int index)
{
    // Searches the window last built, so mainWindow() has to be called first.
    return common::menu::find(mainWindow_.get(), controlName, index);
}

} // namespace raridi::test
