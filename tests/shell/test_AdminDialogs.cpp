// The password window of a new data file's Administrator, driven key by key.

#include "support/MsgScript.h"
#include "support/Widgets.h"

#include "shell/AdminDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;

namespace {

// Each case types a first pair of passwords with the keyboard and, if the window is still open, a
// good pair sent with the button. The script is handed to whenModal before
// askNewAdministratorPassword is called, because that call returns only once the window is done.
TEST(AdministratorPassword, EnterMovesOnAndBlanksAreNoPassword)
{
    struct Case {
        const char *what;
        QString first, second;
        QStringList messages; // shown before the second try with "Adm@n #1"
    };
    // Outer blanks do not count: " Adm@n #1 " and "Adm@n #1" agree, and the result comes back
    // without them. Three blanks therefore give the same message as an empty box.
    const Case cases[] = {
        {"symbols, blanks around them", QStringLiteral(" Adm@n #1 "), QStringLiteral("Adm@n #1"), {}},
        {"blanks only", QStringLiteral("   "), QStringLiteral("   "), {"Please Enter The Password ???"}},
        {"nothing typed", QString(), QString(), {"Please Enter The Password ???"}},
        {"two different passwords", QStringLiteral("Adm@n #1"), QStringLiteral("Adm@n #2"),
         {"The Two Passwords Differ ???"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MsgScript msgs;
        QStringList shownFirst;
        whenModal(QStringLiteral("FrmAdminPassword"), [&](QWidget *w) {
            auto *first = find<QLineEdit>(w, "Text1");
            auto *second = find<QLineEdit>(w, "Text2");
            typeInto(first, c.first);
            EXPECT_EQ(first->text(), c.first) << "every character is taken";
            pressKey(first, Qt::Key_Return);
            EXPECT_EQ(focused(), second) << "Enter moves to the second box";
            EXPECT_TRUE(msgs.texts().isEmpty());
            typeInto(second, c.second);
            pressKey(second, Qt::Key_Return);
            // Copied before the second try, so that only the messages of the first pair are
            // compared with the case.
            shownFirst = msgs.texts();
            // An accepted pair has closed the window by now; a refused one leaves it open for
            // another try.
            if (!w->isVisible())
                return;
            first->clear();
            second->clear();
            typeInto(first, QStringLiteral("Adm@n #1"));
            typeInto(second, QStringLiteral("Adm@n #1"));
            click(find<QPushButton>(w, "Command1"));
        });
        const auto password = shell::askNewAdministratorPassword(nullptr);
        ASSERT_TRUE(password.has_value());
        EXPECT_EQ(*password, QStringLiteral("Adm@n #1"));
        EXPECT_EQ(shownFirst, c.messages);
    }
}

} // namespace
