// KeyRouter: Enter and Up arrow move between fields, lookup and record keys call the
// screen, buttons take Enter and Esc, and a failed check keeps the focus in its box.

#include "support/Widgets.h"

#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>

using raridi::test::focused;
using raridi::test::pressKey;
using raridi::ui::KeyRouter;

namespace {

struct Form : QWidget
{
    QLineEdit *text1 = add<QLineEdit>("Text1");
    QLineEdit *text2 = add<QLineEdit>("Text2");
    QLineEdit *text3 = add<QLineEdit>("Text3");
    QCheckBox *check = add<QCheckBox>("Check3");
    QPushButton *accept = add<QPushButton>("Command2");
    QPushButton *reject = add<QPushButton>("Command4");
    KeyRouter *keys = new KeyRouter(this);
    int accepted = 0, rejected = 0;

    Form()
    {
        auto *lay = new QVBoxLayout(this);
        for (QWidget *w : {static_cast<QWidget *>(text1), static_cast<QWidget *>(text2), static_cast<QWidget *>(text3),
                           static_cast<QWidget *>(check), static_cast<QWidget *>(accept), static_cast<QWidget *>(reject)})
            lay->addWidget(w);
        QObject::connect(accept, &QPushButton::clicked, [this] { ++accepted; });
        QObject::connect(reject, &QPushButton::clicked, [this] { ++rejected; });
        // Text3 before Text2 in the order on purpose: the order, not the layout, counts.
        keys->setFields({text1, text3, text2, check});
        keys->setButtons({accept, reject}, text1);
    }

    template <class T>
    T *add(const char *name)
    {
        auto *w = new T(this);
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }
};

} // namespace

TEST(KeyRouter, EnterAndUpFollowTheOrderSkippingWhatCannotTakeTheFocus)
{
    Form f;
    raridi::test::focus(f.text1);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focused(), f.text3);
    pressKey(Qt::Key_Enter); // the keypad Enter too
    EXPECT_EQ(focused(), f.text2);
    pressKey(Qt::Key_Up);
    EXPECT_EQ(focused(), f.text3);

    f.text2->setEnabled(false);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focused(), f.check) << "a disabled field is skipped";
    f.text1->hide();
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focused(), f.text3) << "the order wraps round, past a hidden field";
    f.keys->setNavigation(f.text3, KeyRouter::EnterMoves);
    pressKey(Qt::Key_Up);
    EXPECT_EQ(focused(), f.text3) << "Up arrow does not move from a field without it";
}

TEST(KeyRouter, OwnKeysLookupAndRecordKeysCallTheScreen)
{
    Form f;
    QStringList calls;
    f.keys->setLookup(f.text2, [&] { calls << "lookup"; });
    f.keys->onKey(f.text2, Qt::Key_Return, [&] { calls << "own enter"; });
    f.keys->setRecordKeys(
        f.text1, [&] { calls << "insert"; }, [&] { calls << "previous"; }, [&] { calls << "next"; });
    f.keys->onKey(f.text1, Qt::Key_Escape, [&] { calls << "esc"; });

    raridi::test::focus(f.text1);
    pressKey(Qt::Key_Insert);
    pressKey(Qt::Key_PageUp);
    pressKey(Qt::Key_PageDown);
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(focused(), f.text1);
    raridi::test::focus(f.text2);
    pressKey(Qt::Key_F2);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focused(), f.text2) << "the screen's own Enter replaces the move";
    raridi::test::doubleClick(f.text2);
    EXPECT_EQ(calls, QStringList({"insert", "previous", "next", "esc", "lookup", "own enter", "lookup"}));
}

TEST(KeyRouter, ButtonsTakeEnterAndSendEscBackToTheFirstField)
{
    Form f;
    raridi::test::focus(f.accept);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(f.accepted, 1);
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(focused(), f.text1);
}

// Enter presses every push button of the screen: one in the field order (an Ok that
// adds a line), one the router was given no role for, with the keypad's Enter too; a
// button's own Enter (onKey) stays its own, and a check box is no push button.
TEST(KeyRouter, EnterPressesAnyPushButtonOfTheScreen)
{
    Form f;
    auto *ok = f.add<QPushButton>("Command1");
    auto *loose = f.add<QPushButton>("Command7");
    auto *own = f.add<QPushButton>("Command8");
    for (QWidget *w : {static_cast<QWidget *>(ok), static_cast<QWidget *>(loose), static_cast<QWidget *>(own)})
        f.layout()->addWidget(w);
    f.keys->addField(ok);
    int okPressed = 0, loosePressed = 0, ownPressed = 0, ownKey = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++okPressed; });
    QObject::connect(loose, &QPushButton::clicked, [&] { ++loosePressed; });
    QObject::connect(own, &QPushButton::clicked, [&] { ++ownPressed; });
    f.keys->onKey(own, Qt::Key_Return, [&] { ++ownKey; });
    f.show();
    struct Case {
        QPushButton *button;
        Qt::Key key;
        const int *pressed;
    };
    const Case cases[] = {{ok, Qt::Key_Return, &okPressed}, {ok, Qt::Key_Enter, &okPressed},
                          {loose, Qt::Key_Return, &loosePressed}, {loose, Qt::Key_Enter, &loosePressed}};
    int expectedOk = 0, expectedLoose = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        raridi::test::focus(c.button);
        pressKey(c.key);
        (c.button == ok ? expectedOk : expectedLoose) += 1;
        EXPECT_EQ(okPressed, expectedOk);
        EXPECT_EQ(loosePressed, expectedLoose);
        EXPECT_EQ(focused(), c.button) << "Enter pressed the button, it did not move on";
    }
    raridi::test::focus(own);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(ownKey, 1);
    EXPECT_EQ(ownPressed, 0);
    raridi::test::focus(f.check);
    pressKey(Qt::Key_Return);
    EXPECT_FALSE(f.check->isChecked());
    EXPECT_EQ(focused(), ok) << "Enter moves on from a check box, to the next field";
    EXPECT_EQ(okPressed, expectedOk);
}

// A line's Ok: Enter presses it while any box of its line holds something (a text, a
// date, a tick), and with the whole line blank goes on past the line without pressing it,
// to the widget named or else the field after the Ok. A click presses it either way.
TEST(KeyRouter, EnterOnALinesOkPressesItUnlessTheLineIsBlank)
{
    Form f;
    auto *ok = f.add<QPushButton>("Command1");
    auto *date = f.add<raridi::ui::MaskedDateEdit>("MaskEdBox1");
    f.layout()->addWidget(ok);
    f.layout()->addWidget(date);
    // The line: Text3, the date and the tick box, then its Ok; Accept comes after.
    f.keys->setFields({f.text1, f.text3, date, f.check, ok, f.accept});
    int pressed = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++pressed; });
    f.show();
    struct Case {
        const char *what;
        std::function<void()> fill;
        bool presses;
    };
    const Case cases[] = {
        {"all blank", [] {}, false},
        {"blanks only", [&] { f.text3->setText(QStringLiteral("   ")); }, false},
        {"a nought, as an amount box shows it", [&] { f.text3->setText(QStringLiteral("0.00")); }, false},
        {"an amount", [&] { f.text3->setText(QStringLiteral("0.50")); }, true},
        {"a month box's separator only", [&] { f.text3->setInputMask(QStringLiteral("99/9999")); }, false},
        {"a month", [&] {
             f.text3->setInputMask(QStringLiteral("99/9999"));
             f.text3->setText(QStringLiteral("072024"));
         }, true},
        {"a text", [&] { f.text3->setText(QStringLiteral("B.A.")); }, true},
        {"a date", [&] { date->setText(QStringLiteral("01/04/2024")); }, true},
        {"a tick", [&] { f.check->setChecked(true); }, true},
    };
    for (QWidget *after : {static_cast<QWidget *>(nullptr), static_cast<QWidget *>(f.text1)}) {
        f.keys->setLineOk(ok, {f.text3, date, f.check}, after);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (after ? ", on to Text1" : ""));
            f.text3->setInputMask(QString());
            f.text3->clear();
            date->setText(QString());
            f.check->setChecked(false);
            c.fill();
            pressed = 0;
            raridi::test::focus(ok);
            pressKey(Qt::Key_Return);
            EXPECT_EQ(pressed, c.presses ? 1 : 0);
            EXPECT_EQ(focused(), c.presses ? static_cast<QWidget *>(ok) : after ? after : f.accept);
        }
    }
    f.text3->clear();
    f.check->setChecked(false);
    pressed = 0;
    raridi::test::click(ok);
    EXPECT_EQ(pressed, 1) << "a click on a blank line's Ok presses it";
}

// A line's Ok with an Enter of its own (onKey): that Enter runs while the line holds
// something; with the line blank Enter goes on past the line all the same.
TEST(KeyRouter, ALinesOkWithItsOwnEnterGoesOnPastABlankLine)
{
    Form f;
    auto *ok = f.add<QPushButton>("Command1");
    f.layout()->addWidget(ok);
    f.keys->setFields({f.text1, f.text3, ok, f.accept});
    int added = 0;
    f.keys->onKey(ok, Qt::Key_Return, [&] { ++added; });
    f.keys->setLineOk(ok, {f.text3});
    f.show();
    raridi::test::focus(ok);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(focused(), f.accept);
    f.text3->setText(QStringLiteral("B.A."));
    raridi::test::focus(ok);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(focused(), ok);
}

// A line's box whose own Enter opens a list (here a stand-in that picks `picked`, or
// nothing as Esc or an empty list does): a first Enter opens it; when it leaves the box
// blank with the focus in it, the next Enter goes on past the line as the Ok would. The
// list opens again for a box left and come back to, and whenever the line holds something.
TEST(KeyRouter, EnterOnALinesBoxThatItsListLeftBlankGoesOnPastTheLine)
{
    Form f;
    auto *ok = f.add<QPushButton>("Command1");
    f.layout()->addWidget(ok);
    f.keys->setFields({f.text1, f.text3, f.text2, ok, f.accept});
    int lists = 0;
    QString picked;
    f.keys->onKey(f.text3, Qt::Key_Return, [&] {
        ++lists;
        if (!picked.isEmpty()) {
            f.text3->setText(picked);
            f.text2->setFocus(Qt::OtherFocusReason);
        }
    });
    f.keys->setLineOk(ok, {f.text3, f.text2}, f.accept);
    f.show();

    raridi::test::focus(f.text3);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(lists, 1) << "the first Enter on the blank box opens its list";
    EXPECT_EQ(focused(), f.text3);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(lists, 1) << "the list left the box blank: no list again";
    EXPECT_EQ(focused(), f.accept) << "on past the line";

    raridi::test::focus(f.text3);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(lists, 2) << "back in the box, Enter opens the list again";
    f.text2->setText(QStringLiteral("5"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(lists, 3) << "with the line holding something, the list opens again";
    EXPECT_EQ(focused(), f.text3);

    f.text2->clear();
    picked = QStringLiteral("GRADUATE");
    raridi::test::focus(f.text1);
    raridi::test::focus(f.text3);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(lists, 4);
    EXPECT_EQ(focused(), f.text2) << "a row picked: the walk goes on as the list leads";
}

// A box that may be left blank, whose own Enter opens its list (a stand-in that picks
// nothing, as Esc does): the first Enter lists, the next goes on to the widget given; a
// text in the box, or the box no longer optional, lists on every Enter.
TEST(KeyRouter, EnterOnAnOptionalBoxThatItsListLeftBlankGoesOn)
{
    Form f;
    int lists = 0;
    f.keys->onKey(f.text3, Qt::Key_Return, [&] { ++lists; });
    f.keys->setOptionalBox(f.text3, true, f.accept);
    f.show();

    raridi::test::focus(f.text3);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(lists, 1) << "the first Enter on the blank box opens its list";
    EXPECT_EQ(focused(), f.text3);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(lists, 1) << "the list left the box blank: no list again";
    EXPECT_EQ(focused(), f.accept) << "on to the widget given";

    f.text3->setText(QStringLiteral("GRADU"));
    raridi::test::focus(f.text3);
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(lists, 3) << "a text the list did not resolve lists again";
    EXPECT_EQ(focused(), f.text3);

    f.text3->clear();
    f.keys->setOptionalBox(f.text3, false);
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(lists, 5) << "a box the entry must fill lists on every Enter";
    EXPECT_EQ(focused(), f.text3);
}

// An optional box whose choice leaves the keyboard in it (the widget given is the box
// itself) or goes to a widget that cannot take the keyboard: once its list left it blank,
// the next Enter goes on to the field after it in the order, not back into the box.
TEST(KeyRouter, AnOptionalBoxLeftBlankGoesOnToTheNextFieldWhenItsWidgetCannotTakeIt)
{
    Form f;
    int lists = 0;
    f.keys->onKey(f.text3, Qt::Key_Return, [&] { ++lists; });
    f.show();
    for (QWidget *after : {static_cast<QWidget *>(f.text3), static_cast<QWidget *>(f.reject)}) {
        SCOPED_TRACE(after->objectName().toStdString());
        f.reject->setEnabled(after != f.reject);
        f.keys->setOptionalBox(f.text3, true, after);
        lists = 0;
        raridi::test::focus(f.text3);
        pressKey(Qt::Key_Return);
        EXPECT_EQ(lists, 1);
        pressKey(Qt::Key_Return);
        EXPECT_EQ(lists, 1) << "the list opened again";
        EXPECT_EQ(focused(), f.text2) << "Enter after the blank list";
    }
}

// A line's Ok that refuses its line as a duplicate: the box is left blank with the keyboard
// in it, and the next Enter goes on past the line instead of opening the box's list; where the
// rest of the line still holds something, Enter opens the list as ever.
TEST(KeyRouter, ALineRefusedAsADuplicateLeavesItsBoxBlankAndEnterGoesOnPastIt)
{
    Form f;
    auto *ok = f.add<QPushButton>("Command1");
    f.layout()->addWidget(ok);
    f.keys->setFields({f.text1, f.text3, f.text2, ok, f.accept});
    int lists = 0;
    f.keys->onKey(f.text3, Qt::Key_Return, [&] { ++lists; });
    QObject::connect(ok, &QPushButton::clicked, [&] { f.keys->lineRefusedAsDuplicate(f.text3); });
    f.keys->setLineOk(ok, {f.text3, f.text2}, f.accept);
    f.show();

    for (const char *rest : {"", "5"}) {
        SCOPED_TRACE(*rest ? "the rest of the line filled" : "the rest of the line blank");
        f.text3->setText(QStringLiteral("GRADUATE"));
        f.text2->setText(QString::fromLatin1(rest));
        raridi::test::focus(ok);
        lists = 0;
        pressKey(Qt::Key_Return);
        EXPECT_EQ(focused(), f.text3);
        EXPECT_EQ(f.text3->text(), QString()) << "the duplicate is not left in the box";
        EXPECT_EQ(f.keys->goesPastLine(f.text3), !*rest);
        pressKey(Qt::Key_Return);
        EXPECT_EQ(lists, *rest ? 1 : 0);
        EXPECT_EQ(focused(), *rest ? static_cast<QWidget *>(f.text3) : f.accept);
    }
}

TEST(KeyRouter, FailedCheckKeepsTheFocusAndDropsTheClick)
{
    Form f;
    bool valid = false;
    int checks = 0;
    f.keys->setValidator(f.text2, [&] { ++checks; return valid; });
    f.keys->setCausesValidation(f.reject, false);

    raridi::test::focus(f.text2);
    pressKey(Qt::Key_Return);
    raridi::test::settle();
    EXPECT_EQ(focused(), f.text2) << "Enter cannot leave a box whose check fails";

    raridi::test::click(f.accept);
    raridi::test::settle();
    EXPECT_EQ(f.accepted, 0) << "the click that tried to leave the box is dropped";
    EXPECT_EQ(focused(), f.text2);

    raridi::test::click(f.reject);
    raridi::test::settle();
    EXPECT_EQ(f.rejected, 1) << "Reject does not trigger the check";

    raridi::test::focus(f.text2);
    valid = true;
    raridi::test::click(f.accept);
    raridi::test::settle();
    EXPECT_EQ(f.accepted, 1);
    EXPECT_EQ(focused(), f.accept);
    EXPECT_GE(checks, 3);
}

TEST(KeyRouter, FocusHookSeesEveryKnownWidget)
{
    Form f;
    QStringList seen;
    f.keys->setFocusHook([&](QWidget *w, bool in) { seen << (in ? "+" : "-") + w->objectName(); });
    raridi::test::focus(f.text1);
    pressKey(Qt::Key_Return);
    raridi::test::focus(f.accept);
    EXPECT_EQ(seen, QStringList({"+Text1", "-Text1", "+Text3", "-Text3", "+Command2"}));
}

TEST(KeyRouter, WidgetsOutsideTheOrderFollowTheFocusChain)
{
    QWidget form;
    auto *lay = new QVBoxLayout(&form);
    auto *a = new QLineEdit(&form);
    auto *b = new QLineEdit(&form);
    auto *c = new QLineEdit(&form);
    for (QWidget *w : {a, b, c})
        lay->addWidget(w);
    auto *keys = new KeyRouter(&form);
    keys->setNavigation(a, KeyRouter::EnterAndUp);
    keys->setNavigation(b, KeyRouter::EnterAndUp);
    b->setEnabled(false);
    raridi::test::focus(a);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focused(), c);
    raridi::test::focus(a);
    pressKey(Qt::Key_Up);
    EXPECT_EQ(focused(), c) << "backwards from the first widget wraps to the last";
}
