// The whole text of a box is selected when the keyboard moves into it, and not when it
// only comes back to the box it was in: what was typed stays, and typing goes on after it.
// A refusal that sends the keyboard back to the box to be corrected selects it again.

#include "support/MsgScript.h"
#include "support/Widgets.h"

#include "ui/FocusEntry.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/SaveStep.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>

using raridi::test::focused;
using raridi::test::pressKey;
using raridi::test::settle;
using raridi::test::showWindow;

namespace {

// A screen of two boxes and a date box that select their text on entry through the shared
// rule.
struct Screen : QWidget
{
    QLineEdit *text1 = new QLineEdit(this);
    QLineEdit *text2 = new QLineEdit(this);
    raridi::ui::MaskedDateEdit *date = new raridi::ui::MaskedDateEdit(this);

    Screen()
    {
        auto *lay = new QVBoxLayout(this);
        for (QLineEdit *b : {text1, text2, static_cast<QLineEdit *>(date)}) {
            lay->addWidget(b);
            b->installEventFilter(this);
        }
        text1->setObjectName(QStringLiteral("Text1"));
        text2->setObjectName(QStringLiteral("Text2"));
        date->setObjectName(QStringLiteral("MaskEdBox1"));
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            raridi::ui::selectWholeTextOnEntry(static_cast<QLineEdit *>(o), static_cast<QFocusEvent *>(e));
        return false;
    }
};

TEST(FocusEntry, TheTextIsSelectedOnlyWhenTheKeyboardMovesIntoTheBox)
{
    raridi::ui::watchFocusReturns();
    QMdiArea area;
    auto *screen = new Screen;
    auto *other = new Screen;
    QMdiSubWindow *sub = area.addSubWindow(screen);
    area.addSubWindow(other);
    area.resize(600, 400);
    showWindow(&area);
    sub->show();
    other->parentWidget()->show();
    area.setActiveSubWindow(sub);
    screen->text2->setFocus(Qt::OtherFocusReason);
    settle();
    ASSERT_EQ(focused(), screen->text2);
    QLineEdit *box = screen->text2;

    const struct Case {
        const char *what;
        std::function<void()> way;
        const char *holds; // after "ABC", the way, and "DEF"
    } cases[] = {
        {"a menu popped up over the box and closed with Esc",
         [&] {
             QMenu menu;
             menu.addAction(QStringLiteral("Item"));
             menu.popup(box->mapToGlobal(QPoint(0, 0)));
             settle();
             ASSERT_EQ(QApplication::activePopupWidget(), &menu);
             QTest::keyClick(&menu, Qt::Key_Escape);
             settle();
         },
         "ABCDEF"},
        {"another window active, then this one again",
         [&] {
             QWidget window;
             window.resize(200, 100);
             showWindow(&window);
             showWindow(&area);
             settle();
         },
         "ABCDEF"},
        {"the other sub-window in front, then this one again",
         [&] {
             area.setActiveSubWindow(qobject_cast<QMdiSubWindow *>(other->parentWidget()));
             settle();
             ASSERT_TRUE(other->isAncestorOf(focused()));
             area.setActiveSubWindow(sub);
             settle();
         },
         "ABCDEF"},
        {"another window that put a text of its own into the box, then this one again",
         [&] {
             QWidget list;
             list.resize(200, 100);
             showWindow(&list);
             box->setText(QStringLiteral("ASHA VERMA"));
             showWindow(&area);
             box->setFocus(Qt::OtherFocusReason);
             settle();
         },
         "DEF"},
        {"Shift+Tab from the box after it",
         [&] {
             pressKey(box, Qt::Key_Tab);
             pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
         },
         "DEF"},
        {"the program moving the keyboard from the other box",
         [&] {
             screen->text1->setFocus(Qt::OtherFocusReason);
             settle();
             box->setFocus(Qt::OtherFocusReason);
         },
         "DEF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(raridi::test::typedAroundAWay(box, c.way).toStdString(), c.holds);
    }
}

// While it lives, the program's messages come up in their boxes as the clerk sees them, and
// each is answered with Enter.
class RealBoxes
{
public:
    RealBoxes()
        : previous_(raridi::ui::Msg::setHandler([](const raridi::ui::MsgRequest &r) {
              raridi::test::whenModal(QString(), [](QWidget *box) {
                  QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
              });
              return raridi::ui::Msg::showBox(r);
          }))
    {
    }
    ~RealBoxes() { raridi::ui::Msg::setHandler(previous_); }

private:
    raridi::ui::Msg::Handler previous_;
};

void toldInABox(const QString &text)
{
    RealBoxes boxes;
    raridi::ui::Msg::information(text);
}

// The window below a closed box active again, as the desktop makes it.
void activeAgain(QWidget *window)
{
    window->activateWindow();
    settle();
}

// A refusal that tells its message and sends the keyboard back to the box to be corrected:
// the box's whole text stands selected, and the value typed again replaces the refused one,
// whichever shared route the refusal takes and whether or not the box had the keyboard all
// along (the message told by the script, which leaves the keyboard where it is, or in a box
// the clerk answers, after which the window is active again). A message box closed over the
// box with no refusal still leaves the text as it was.
TEST(FocusEntry, ARefusalSendsTheKeyboardBackWithTheBoxsTextSelected)
{
    using raridi::ui::KeyRouter;
    raridi::ui::watchFocusReturns();
    Screen screen;
    screen.resize(300, 200);
    auto *keys = new KeyRouter(&screen);
    keys->setFields({screen.text1, screen.text2, screen.date});
    // What a box's own Enter and its check on leaving do in each case below.
    std::function<void()> enter;
    std::function<bool()> leave;
    keys->onKey(screen.text2, Qt::Key_Return, [&] { enter(); });
    keys->onKey(screen.date, Qt::Key_Return, [&] { enter(); });
    keys->setValidator(screen.text2, [&] { return !leave || leave(); });
    showWindow(&screen);

    const auto scripted = [](const QString &text) {
        raridi::test::MsgScript msgs;
        raridi::ui::Msg::information(text);
    };
    const struct Case {
        const char *what;
        std::function<void(QLineEdit *box)> way;
        const char *holds; // after "ABC", the way, and "DEF"
    } cases[] = {
        {"refused in its own Enter, the message told",
         [&](QLineEdit *box) {
             enter = [&, box] {
                 scripted(QStringLiteral("Not A Valid date ???"));
                 box->setFocus(Qt::OtherFocusReason);
             };
             pressKey(box, Qt::Key_Return);
         },
         "DEF"},
        {"refused in its own Enter, the message in a box",
         [&](QLineEdit *box) {
             enter = [&, box] {
                 toldInABox(QStringLiteral("Not A Valid date ???"));
                 box->setFocus(Qt::OtherFocusReason);
             };
             pressKey(box, Qt::Key_Return);
             activeAgain(&screen);
         },
         "DEF"},
        {"refused in its own Enter, the message told, the focus left as it was",
         [&](QLineEdit *) {
             enter = [&] { scripted(QStringLiteral("Date Must Be Between  And  ???")); };
             pressKey(Qt::Key_Return);
         },
         "DEF"},
        {"refused as the keyboard leaves it, the message in a box",
         [&](QLineEdit *) {
             enter = {};
             leave = [&] {
                 toldInABox(QStringLiteral("Date Must Be Between  And  ???"));
                 return false;
             };
             keys->focusNext(screen.text2);
             settle();
             activeAgain(&screen);
             leave = {};
         },
         "DEF"},
        {"a save stopped, the stop's focus on the box that had the keyboard",
         [&](QLineEdit *box) {
             raridi::test::MsgScript msgs;
             raridi::ui::tellStop({QStringLiteral("Please Enter Voucher Name ???"),
                                   raridi::ui::SaveStop::Icon::Information,
                                   [box] { box->setFocus(Qt::OtherFocusReason); }});
         },
         "DEF"},
        {"a save stopped, the message in a box",
         [&](QLineEdit *box) {
             {
                 RealBoxes boxes;
                 raridi::ui::tellStop({QStringLiteral("Please Enter Voucher Name ???"),
                                       raridi::ui::SaveStop::Icon::Warning,
                                       [box] { box->setFocus(Qt::OtherFocusReason); }});
             }
             activeAgain(&screen);
         },
         "DEF"},
        {"a message box closed over it, nothing refused",
         [&](QLineEdit *) {
             toldInABox(QStringLiteral("Record Saved !!!"));
             activeAgain(&screen);
         },
         "ABCDEF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        screen.text2->setFocus(Qt::OtherFocusReason);
        settle();
        EXPECT_EQ(raridi::test::typedAroundAWay(screen.text2, [&] { c.way(screen.text2); }).toStdString(), c.holds);
    }

    // A date box refused in its own Enter takes the date typed again from its first place.
    for (const bool inABox : {false, true}) {
        SCOPED_TRACE(inABox ? "the message in a box" : "the message told");
        enter = [&, inABox] {
            if (inABox)
                toldInABox(QStringLiteral("Date Must Be Between 01/04/2024 And 31/03/2025 ???"));
            else
                scripted(QStringLiteral("Date Must Be Between 01/04/2024 And 31/03/2025 ???"));
            screen.date->setFocus(Qt::OtherFocusReason);
        };
        screen.date->setFocus(Qt::OtherFocusReason);
        settle();
        screen.date->clear();
        QTest::keyClicks(screen.date, QStringLiteral("31032026"));
        pressKey(screen.date, Qt::Key_Return);
        activeAgain(&screen);
        ASSERT_EQ(focused(), screen.date);
        QTest::keyClicks(screen.date, QStringLiteral("31032025"));
        EXPECT_EQ(screen.date->Text(), QStringLiteral("31/03/2025"));
    }
}

} // namespace
