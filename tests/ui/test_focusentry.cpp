// The whole text of a box is selected when the keyboard moves into it, and not when it
// only comes back to the box it was in: what was typed stays, and typing goes on after it.

#include "support/Widgets.h"

#include "ui/FocusEntry.h"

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

// A screen of two boxes that select their text on entry through the shared rule.
struct Screen : QWidget
{
    QLineEdit *text1 = new QLineEdit(this);
    QLineEdit *text2 = new QLineEdit(this);

    Screen()
    {
        auto *lay = new QVBoxLayout(this);
        for (QLineEdit *b : {text1, text2}) {
            lay->addWidget(b);
            b->installEventFilter(this);
        }
        text1->setObjectName(QStringLiteral("Text1"));
        text2->setObjectName(QStringLiteral("Text2"));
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

} // namespace
