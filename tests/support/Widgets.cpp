/*
 * Drives widgets as a user would and reports what goes wrong as test failures. The click and
 * typing helpers first bring the window up and active through showWindow, then send QTest events;
 * settle lets the queued consequences run before anything is looked at. Modal windows block their
 * opener, so whenModal is called beforehand and leaves a polling timer that works inside the
 * window's own event loop. Scripts still waiting at the end of a test are stopped by a listener
 * that runQtTests installs.
 */
#include "Widgets.h"

#include "ui/Application.h"
#include "ui/FileDialogs.h"
#include "ui/Msg.h"
#include "ui/ProgramLook.h"

#include <QEvent>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QKeySequence>
#include <QMap>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace raridi::test {

void settle()
{
    // More than one round, because handling one event may queue another, such as a focus change
    // that posts an update.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool waitUntilListed(QAbstractItemView *list)
{
    // Counted under the view's root index and not the model's, since a file system model has other
    // rows above the folder shown. A view without a model counts as not listed.
    auto listed = [list] { return list->model() && list->model()->rowCount(list->rootIndex()) > 0; };
    // The events must run between the sleeps, or rows found by a background thread would never
    // reach the model. 2000 rounds of 5 ms make the ten seconds.
    for (int i = 0; i < 2000 && !listed(); ++i) {
        settle();
        QThread::msleep(5);
    }
    return listed();
}

void closePopups()
{
    settle();
    // Popups can stand on one another, as a submenu on its menu; closing the active one brings up
    // the next until none is left.
    while (QWidget *p = QApplication::activePopupWidget())
        p->close();
    settle();
}

namespace {
// The scripts of modal windows still waiting for their window, with its name: a test's
// script must not run on a later test's window.
QList<QPair<QPointer<QTimer>, QString>> &pendingModalScripts()
{
    // The QPointer turns null once a timer has deleted itself, so entries of used scripts may stay
    // here harmlessly until the test ends.
    static QList<QPair<QPointer<QTimer>, QString>> pending;
    return pending;
}

class ModalScriptsEnd : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &info) override
    {
        // An unused script is only noted on stderr and does not fail the test: the window may
        // rightly not have come.
        for (auto &[timer, name] : pendingModalScripts())
            if (timer && timer->isActive()) {
                std::fprintf(stderr, "%s.%s: the script for the modal window %s was not used\n",
                             info.test_suite_name(), info.name(), qPrintable(name));
                timer->stop();
                timer->deleteLater();
            }
        pendingModalScripts().clear();
    }
};
} // namespace

void whenModal(const QString &name, std::function<void(QWidget *)> fn, int tries)
{
    // The timer has no parent and must delete itself on each way out: script run, window missed,
    // or test ended. The counters are shared pointers so that they last from one tick to the next
    // after this function has returned.
    auto *timer = new QTimer;
    pendingModalScripts().append({QPointer<QTimer>(timer), name});
    timer->setInterval(5);
    auto left = std::make_shared<int>(tries);
    auto inactive = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, name, fn, left, inactive] {
        QWidget *w = QApplication::activeModalWidget();
        // Each tick counts, also those spent waiting for activation. The default of 4000 ticks at
        // 5 ms gives about 20 seconds.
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
        // Keys go by the active window: a key pressed before the window manager has made
        // the new window active would reach the shortcuts of the window below it. Wait a
        // while for the activation (on a busy machine it comes late).
        if (!w->isActiveWindow() && ++*inactive < 100) {
            w->activateWindow();
            return;
        }
        // Stopped before closePopups and the script, since both can run the event loop, where
        // another tick would start the script a second time.
        timer->stop();
        timer->deleteLater();
        closePopups();
        // Exceptions, such as those find() throws for a missing control, must not pass through
        // Qt's event loop. Closing the window lets the code that opened it go on.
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
    // A compound widget may hand the focus to a child, such as the line edit inside an editable
    // combo box; that counts as focused too.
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
    // A tick box or an option is clicked on its mark, as a clerk does: the middle of a
    // wide one may lie past its caption, where a click does nothing.
    if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(std::min(6, button->width() / 2), button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

void click(QWidget *w, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos)
{
    showWindow(w);
    // A null QPoint is (0, 0), so that position stands for "the centre"; the exact top left pixel
    // cannot be asked for.
    QTest::mouseClick(w, button, mods, pos.isNull() ? w->rect().center() : pos);
}

void doubleClick(QWidget *w, QPoint pos)
{
    showWindow(w);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, pos.isNull() ? w->rect().center() : pos);
}

int runQtTests(int argc, char **argv, const std::function<void()> &beforeRun)
{
    // The application object must exist before any widget is made, and so before beforeRun and the
    // tests.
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
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalScriptsEnd);
    if (beforeRun)
        beforeRun();
    return RUN_ALL_TESTS();
}

bool reachableByKeys(QAction *item)
{
    // Climbs from the item to the menu that holds it, then to that menu's own action, and so on.
    // It ends at an action that lies in no QMenu, such as a top-level menu's on the menu bar.
    for (QAction *a = item; a;) {
        if (!a->isVisible() || !a->isEnabled())
            return false;
        QMenu *menu = nullptr;
        for (QObject *o : a->associatedObjects())
            if ((menu = qobject_cast<QMenu *>(o)))
                break;
        a = menu ? menu->menuAction() : nullptr;
    }
    return true;
}

QString typedAroundAWay(QLineEdit *box, const std::function<void()> &way)
{
    if (focused() != box) {
        ADD_FAILURE() << "the keyboard is not in " << box->objectName().toStdString() << " to start with";
        return {};
    }
    // A box that keeps its text and cursor ends with "ABCDEF"; one that selects everything on the
    // keyboard's return ends with "DEF", as the typing replaces the selection.
    box->clear();
    QTest::keyClicks(box, QStringLiteral("ABC"));
    way();
    settle();
    if (focused() != box) {
        ADD_FAILURE() << "the keyboard did not come back to " << box->objectName().toStdString();
        return {};
    }
    QTest::keyClicks(box, QStringLiteral("DEF"));
    return box->text();
}

QStringList sharedAccessKeys(QWidget *window)
{
    QMap<QString, QStringList> byKey;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        // isVisibleTo asks whether the button would show if the window did, so the window need not
        // be on screen. The second test leaves out buttons of dialogs that are children of this
        // window.
        if (!b->isVisibleTo(window) || b->window() != window->window())
            continue;
        // "&Print" gives Alt+P, and a text without a mnemonic gives an empty key. "&Preview"
        // beside it makes the entry "Alt+P: &Preview, &Print".
        const QKeySequence key = QKeySequence::mnemonic(b->text());
        if (key.isEmpty())
            continue;
        byKey[key.toString()] << b->text();
    }
    QStringList out;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1)
            out << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return out;
}

bool keyPressReaches(QWidget *box, const std::function<void()> &press)
{
    if (!box)
        return false;
    // Returns false so that the box still handles the key as usual. A key taken by a shortcut
    // arrives as no KeyPress and is not counted.
    struct Count : QObject {
        int keys = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            keys += e->type() == QEvent::KeyPress;
            return false;
        }
    } count;
    box->installEventFilter(&count);
    // `press` has to let the key be delivered before it returns, as the filter is taken off
    // straight afterwards.
    press();
    box->removeEventFilter(&count);
    return count.keys > 0;
}

} // namespace raridi::test
