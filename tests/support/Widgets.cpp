#include "Widgets.h"

#include "ui/Application.h"
#include "ui/FileDialogs.h"
#include "ui/Msg.h"
#include "ui/ProgramLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace raridi::test {

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void closePopups()
{
    settle();
    while (QWidget *p = QApplication::activePopupWidget())
        p->close();
    settle();
}

void whenModal(const QString &name, std::function<void(QWidget *)> fn, int tries)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    auto left = std::make_shared<int>(tries);
    QObject::connect(timer, &QTimer::timeout, [timer, name, fn, left] {
        QWidget *w = QApplication::activeModalWidget();
        if (--*left < 0) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window " << name.toStdString()
                          << (w ? " (closing " + w->objectName().toStdString() + ")" : std::string());
            // Close what stands instead, so that a missed window fails the test rather
            // than leaving the run waiting on it.
            if (w)
                w->close();
            return;
        }
        if (!w || w->objectName() != name || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        closePopups();
        try {
            fn(w);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
            w->close();
        }
    });
    timer->start();
}

void showWindow(QWidget *w)
{
    QWidget *win = w->window();
    if (!win->isVisible())
        win->show();
    win->raise();
    win->activateWindow();
    if (!QTest::qWaitForWindowActive(win, 2000))
        ADD_FAILURE() << "the window did not become active";
}

void focus(QWidget *w)
{
    showWindow(w);
    w->setFocus(Qt::OtherFocusReason);
    settle();
    if (!w->hasFocus() && !(QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget())))
        ADD_FAILURE() << "could not focus " << w->objectName().toStdString();
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

void typeInto(QWidget *w, const QString &text)
{
    focus(w);
    QTest::keyClicks(w, text);
}

void pressKey(QWidget *w, int key, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(w, Qt::Key(key), mods);
}

void pressKey(int key, Qt::KeyboardModifiers mods)
{
    QWidget *w = QApplication::focusWidget();
    if (!w) {
        ADD_FAILURE() << "no widget has the focus for the key " << key;
        return;
    }
    QTest::keyClick(w, Qt::Key(key), mods);
}

void click(QAbstractButton *button)
{
    showWindow(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void click(QWidget *w, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos)
{
    showWindow(w);
    QTest::mouseClick(w, button, mods, pos.isNull() ? w->rect().center() : pos);
}

void doubleClick(QWidget *w, QPoint pos)
{
    showWindow(w);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, pos.isNull() ? w->rect().center() : pos);
}

int runQtTests(int argc, char **argv, const std::function<void()> &beforeRun)
{
    ui::Application app(argc, argv); // the program's guard around event handlers
    QApplication::setApplicationName(QStringLiteral("raridi"));
    QApplication::setOrganizationName(QStringLiteral("TRVO"));
    ui::prepareApplication(); // as the program's start does
    ::testing::InitGoogleTest(&argc, argv);
    // A real box would wait for a user who is not there: fail the test instead.
    ui::Msg::setHandler([](const ui::MsgRequest &r) {
        ADD_FAILURE() << "message box without a script: \"" << r.text.toStdString() << "\"";
        return ui::MsgAnswer{};
    });
    ui::FileDialogs::setHandler([](const ui::FileDialogRequest &r) {
        ADD_FAILURE() << "file dialog without a script: \"" << r.caption.toStdString() << "\"";
        return QString();
    });
    if (beforeRun)
        beforeRun();
    return RUN_ALL_TESTS();
}

} // namespace raridi::test
