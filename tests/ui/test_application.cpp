// The program's guard around event handlers: an exception that leaves a screen's
// handler is told as a failure and the program goes on, where without the guard the
// exception would end it with every open window.

#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "ui/Application.h"
#include "ui/Msg.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using raridi::test::MsgScript;
using raridi::ui::Application;
using raridi::ui::MsgKind;

TEST(Application, AnExceptionFromAHandlerIsToldAndTheProgramGoesOn)
{
    ASSERT_NE(dynamic_cast<Application *>(QApplication::instance()), nullptr)
        << "the test programs run under the program's own application";
    MsgScript msgs;
    QWidget window;
    auto *box = new QLineEdit(&window);
    auto *button = new QPushButton(QStringLiteral("Save"), &window);
    box->move(0, 0);
    button->move(0, 40);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] {
        if (++clicks == 1)
            throw std::runtime_error("The amount is too large.");
    });
    // A focus change and a key press that throw, as an event filter of a screen would.
    struct Thrower : QObject {
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress)
                throw std::runtime_error("no such table: Feehead");
            return false;
        }
    } thrower;
    box->installEventFilter(&thrower);
    raridi::test::showWindow(&window);

    raridi::test::click(button);
    QTest::keyClick(box, Qt::Key_A);
    raridi::test::click(button); // the window still answers
    QTimer::singleShot(0, [] { throw std::logic_error("timer step"); });
    QCoreApplication::processEvents();

    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_EQ(msgs.texts(), QStringList({Application::failureText(QStringLiteral("The amount is too large.")),
                                         Application::failureText(QStringLiteral("no such table: Feehead")),
                                         Application::failureText(QStringLiteral("timer step"))}));
    for (const auto &shown : msgs.shown())
        EXPECT_EQ(shown.kind, MsgKind::Error);
    EXPECT_TRUE(window.isVisible());
}
