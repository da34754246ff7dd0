// The screens on a real desktop: the program on an X display under a window manager, the
// mouse and the keys sent through the X server as the clerk's hands send them (xdotool),
// so that the keys reach the box the way the platform routes them (to the widget that has
// the keyboard in the window the X server gives it to), not handed to a widget directly.
// A screen's window minimised and restored, maximised and restored, and the main window
// iconified and brought back by the window manager: what is typed next goes on in the box
// the keyboard was in, and Enter moves on from it.
//
// These run through scripts/with-desktop.sh (the app_window_manager entries), which starts
// a private X display and the window manager; elsewhere they are skipped.

#include "support/ClerkFixture.h"
#include "support/Widgets.h"

#include "MainWindow.h"
#include "app/Registration.h"
#include "common/StartupHooks.h"
#include "shell/DataFiles.h"
#include "shell/FrmMainRaridi.h"
#include "shell/FrmOrgList.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QAbstractButton>
#include <QSignalSpy>
#include <QProcess>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QScrollBar>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;

namespace {

// Lets the program take what the X server sends until `done` holds, for `ms` at most.
bool waitUntil(const std::function<bool()> &done, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return done();
}

// Lets the events of the last thing sent arrive and be handled (the X server keeps their
// order: what is sent next comes after them).
void letArrive()
{
    waitUntil([] { return false; }, 100);
}

// Runs xdotool (the X server's test input, as the hands give it); true when it did.
bool xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    const bool ran = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    EXPECT_TRUE(ran) << "xdotool " << args.join(QLatin1Char(' ')).toStdString() << ": "
                     << p.readAllStandardError().toStdString();
    return ran;
}

// The pointer moved onto a point of a widget and its left button clicked there (twice: a
// double-click). Clicks apart come further apart than a double-click's two, as a hand's do.
void clickAt(QWidget *w, QPoint at, int times = 1)
{
    static QElapsedTimer sinceLast;
    if (sinceLast.isValid())
        waitUntil([] { return sinceLast.elapsed() > QApplication::doubleClickInterval() + 100; }, 2000);
    const QPoint g = w->mapToGlobal(at);
    // (Waiting for a move to where the pointer is already would wait for good.)
    if (QCursor::pos() != g)
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(g.x()), QString::number(g.y())});
    letArrive();
    xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times), QStringLiteral("--delay"),
             QStringLiteral("120"), QStringLiteral("1")});
    sinceLast.start();
    letArrive();
}

// A part of a screen's window's title bar (its buttons, its icon, its caption), as the
// window's style places it in the window's state now.
QPoint titleBarPart(QMdiSubWindow *sub, QStyle::SubControl part)
{
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = int(sub->windowState());
    opt.text = sub->windowTitle();
    opt.icon = sub->windowIcon();
    opt.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, part, sub).center();
}

void clickTitleBar(QMdiSubWindow *sub, QStyle::SubControl part, int times = 1)
{
    clickAt(sub, titleBarPart(sub, part), times);
}

// The restore button of a maximised screen's window: in the main window's menu bar, or
// on its own title bar where it keeps one (a window inside the front panel).
void clickRestoreOfMaximised(QMdiSubWindow *sub)
{
    if (QWidget *buttons = sub->maximizedButtonsWidget()) {
        QStyleOptionComplex opt;
        opt.initFrom(buttons);
        opt.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        clickAt(buttons,
                buttons->style()->subControlRect(QStyle::CC_MdiControls, &opt, QStyle::SC_MdiNormalButton, buttons).center());
    } else {
        clickTitleBar(sub, QStyle::SC_TitleBarNormalButton);
    }
}

// Keys typed on the keyboard, and one key pressed.
void typeKeys(const QString &text)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
    letArrive();
}

void pressKeyOnKeyboard(const QString &key)
{
    xdotool({QStringLiteral("key"), key});
    letArrive();
}

// Whether a key that the X server sends reaches `box` (nothing: no box has the keyboard).
bool keysFromTheKeyboardReach(QWidget *box)
{
    return keyPressReaches(box, [] { pressKeyOnKeyboard(QStringLiteral("shift")); });
}

// The name of the control a widget is part of (a drop-down's own editor or list: the drop-down).
QString walkName(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return p->objectName();
    return QString::fromLatin1(w ? w->metaObject()->className() : "nothing");
}

// Keys pressed on the keyboard one just after the other, `ms` apart, as a fast typist's
// come ("n Return").
void pressKeysOnKeyboard(const QString &keys, int ms)
{
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(ms)}
            + keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    letArrive();
}

// The presses of Enter that reach a widget of `in` while it watches, each where the keyboard is.
class EntersReaching : public QObject
{
public:
    explicit EntersReaching(QWidget *in) : in_(in) { qApp->installEventFilter(this); }
    ~EntersReaching() override { qApp->removeEventFilter(this); }
    int count() const { return enters_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return && in_
            && o == QApplication::focusWidget() && (o == in_.data() || in_->isAncestorOf(static_cast<QWidget *>(o))))
            ++enters_;
        return false;
    }

private:
    QPointer<QWidget> in_;
    int enters_ = 0;
};

// Whether the window manager stacks `upper` above `lower` (its list of the windows from the
// bottom up, as the X server's root window holds it).
bool stackedAbove(QWidget *upper, QWidget *lower)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!p.waitForFinished(10000))
        return false;
    const QString out = QString::fromLatin1(p.readAllStandardOutput());
    QList<quint64> ids;
    for (const QString &word : out.mid(out.indexOf(QLatin1Char('#')) + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids << word.trimmed().toULongLong(nullptr, 16);
    const qsizetype up = ids.indexOf(quint64(upper->window()->winId()));
    const qsizetype low = ids.indexOf(quint64(lower->window()->winId()));
    return up >= 0 && low >= 0 && up > low;
}

class WindowManager : public ClerkTest
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("RARIDI_TEST_WINDOW_MANAGER")
            || QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a desktop of its own: run through scripts/with-desktop.sh";
        ClerkTest::SetUp();
        if (IsSkipped())
            return;
        withhold({}); // the clerk's operator row, which the main window reads the rights from
        registerAllScreens(ui::ScreenRegistry::instance());
        main_ = showMainWindow();
        ui::Msg::setParentWindow(main_); // as the program's start sets it
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_, 10000)) << "the window manager did not make the main window active";
        letArrive();
    }

    void afterScreensClosed() override
    {
        ui::Msg::setParentWindow(nullptr);
        delete main_;
        ui::ScreenRegistry::instance().clear();
        common::hooks::resetAll();
    }

    // The main window's own X window, as the window manager knows it.
    QString mainWindowId() const { return QString::number(main_->winId()); }

    shell::FrmMainRaridi *main_ = nullptr;
};

// Minimised and restored (its buttons, a double-click on its title bar, its icon menu),
// maximised and restored, the main window iconified and brought back: the keys typed next
// go on in the box that had the keyboard, and Enter moves on from it, on the screens that
// stand on their own in the working area (the Class master: its name box, which the screen
// would take the keyboard to as it shows, and its number box) and on those that the front
// panel holds (Admission's Name; Voucher Entry's Remarks, with the Class master left open
// behind it, which would take the keyboard as the main window shows its screens again).
TEST_F(WindowManager, TypingGoesOnInTheBoxAfterItsWindowIsMinimisedOrMaximisedAndRestored)
{
    QMdiSubWindow *window = nullptr;
    const auto minimise = [&] {
        clickTitleBar(window, QStyle::SC_TitleBarMinButton);
        ASSERT_TRUE(waitUntil([&] { return window->isMinimized(); })) << "the window did not minimise";
    };
    const auto restored = [&] {
        ASSERT_TRUE(waitUntil([&] { return !window->isMinimized() && !window->isMaximized(); }))
            << "the window was not restored";
    };
    const auto maximised = [&] {
        ASSERT_TRUE(waitUntil([&] { return window->isMaximized(); })) << "the window did not maximise";
    };
    const struct Way {
        const char *what;
        std::function<void()> go;
    } ways[] = {
        {"its minimise button, then the minimised window's restore button",
         [&] {
             minimise();
             clickTitleBar(window, QStyle::SC_TitleBarNormalButton);
             restored();
         }},
        {"its minimise button, then a double-click on the minimised window's title bar",
         [&] {
             minimise();
             clickTitleBar(window, QStyle::SC_TitleBarLabel, 2);
             restored();
         }},
        {"its minimise button, then Restore in the minimised window's icon menu",
         [&] {
             minimise();
             clickTitleBar(window, QStyle::SC_TitleBarSysMenu);
             ASSERT_TRUE(waitUntil([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }))
                 << "the window's icon opened no menu";
             pressKeyOnKeyboard(QStringLiteral("r"));
             restored();
         }},
        {"its maximise button, then its restore button",
         [&] {
             clickTitleBar(window, QStyle::SC_TitleBarMaxButton);
             maximised();
             clickRestoreOfMaximised(window);
             restored();
         }},
        {"a double-click on its title bar, then its restore button",
         [&] {
             clickTitleBar(window, QStyle::SC_TitleBarLabel, 2);
             maximised();
             clickRestoreOfMaximised(window);
             restored();
         }},
        {"the main window iconified, then brought back as the task bar brings it",
         [&] {
             xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), mainWindowId()});
             ASSERT_TRUE(waitUntil([&] { return main_->isMinimized() && !main_->isActiveWindow(); }))
                 << "the window manager did not iconify the main window";
             xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), mainWindowId()});
             ASSERT_TRUE(waitUntil([&] { return !main_->isMinimized() && main_->isActiveWindow(); }))
                 << "the window manager did not bring the main window back";
         }},
    };
    const char *classes = "mnuStudentMastercreation(0)";
    const struct Screen {
        const char *what;
        const char *menuKey;
        const char *box;
        const char *before; // typed before the way, and after it
        const char *after;
        const char *behind; // a screen opened first, left open behind it
    } screens[] = {
        {"Class master, Name", classes, "Text2", "KX", "Y", nullptr},
        {"Class master, No.", classes, "Text1", "1", "2", nullptr},
        {"Student Admission, Name", "mnuAdmission(0)", "Text5", "RA", "VI", nullptr},
        {"Multi - Voucher Entry, Remarks, the Class master open behind it", "mnumultivoucher(0)", "Text11", "CASH ",
         "PAID", classes},
    };
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.what);
        if (s.behind) {
            ASSERT_NE(chooseMenuItem(main_, QString::fromLatin1(s.behind)), nullptr);
        }
        QWidget *screen = chooseMenuItem(main_, QString::fromLatin1(s.menuKey));
        ASSERT_NE(screen, nullptr);
        window = ui::ScreenRegistry::subWindowOf(screen);
        ASSERT_NE(window, nullptr);
        auto *box = find<QLineEdit>(screen, QString::fromLatin1(s.box));
        for (const Way &w : ways) {
            SCOPED_TRACE(w.what);
            box->clear();
            clickAt(box, box->rect().center());
            ASSERT_TRUE(waitUntil([&] { return focused() == box; })) << "a click in the box gave it no keyboard";
            typeKeys(QString::fromLatin1(s.before));
            w.go();
            if (::testing::Test::HasFatalFailure())
                return;
            typeKeys(QString::fromLatin1(s.after));
            const QString typed = QString::fromLatin1(s.before) + QString::fromLatin1(s.after);
            EXPECT_TRUE(waitUntil([&] { return box->text() == typed; }))
                << "the box holds \"" << box->text().toStdString() << "\"; the keyboard is in "
                << (focused() ? focused()->metaObject()->className() : "nothing") << " "
                << (focused() ? focused()->objectName().toStdString() : std::string());
            pressKeyOnKeyboard(QStringLiteral("Return"));
            EXPECT_TRUE(waitUntil([&] { return focused() != box; })) << "Enter did not move on";
            EXPECT_TRUE(focused() && screen->isAncestorOf(focused())) << "Enter left the screen";
        }
        closeAllScreens();
    }
}

// A screen opened over one that the front panel holds (the Class master over Admission) stays
// in view and reachable when that one, brought in front again, is minimised by its title bar's
// button: it is not left behind the front panel's picture, and a click in its box types there.
TEST_F(WindowManager, AScreenOpenedOverAnotherStaysInViewWhenTheOneUnderItIsMinimised)
{
    QWidget *admission = chooseMenuItem(main_, QStringLiteral("mnuAdmission(0)"));
    ASSERT_NE(admission, nullptr);
    QMdiSubWindow *under = ui::ScreenRegistry::subWindowOf(admission);
    ASSERT_NE(under, nullptr);
    QWidget *classes = chooseMenuItem(main_, QStringLiteral("mnuStudentMastercreation(0)"));
    ASSERT_NE(classes, nullptr);
    QMdiSubWindow *over = ui::ScreenRegistry::subWindowOf(classes);
    ASSERT_NE(over, nullptr);
    auto *name = find<QLineEdit>(classes, QStringLiteral("Text2"));
    // What the clerk sees at a point of a widget: the widget under the pointer there.
    const auto seenAt = [](QWidget *w, QPoint at) { return QApplication::widgetAt(w->mapToGlobal(at)); };
    ASSERT_TRUE(waitUntil([&] { return seenAt(name, name->rect().center()) == name; })) << "the Class master is not in view";
    // Admission brought in front again (Ctrl+Tab), over the Class master, and minimised.
    pressKeyOnKeyboard(QStringLiteral("ctrl+Tab"));
    const QPoint minimiseButton = titleBarPart(under, QStyle::SC_TitleBarMinButton);
    ASSERT_TRUE(waitUntil([&] { return seenAt(under, minimiseButton) == under; }))
        << "Admission did not come in front";
    clickTitleBar(under, QStyle::SC_TitleBarMinButton);
    ASSERT_TRUE(waitUntil([&] { return under->isMinimized(); })) << "Admission did not minimise";
    QWidget *seen = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        seen = seenAt(name, name->rect().center());
        return seen == name;
    })) << "the Class master's name box is behind " << (seen ? seen->metaObject()->className() : "nothing") << " "
        << (seen ? seen->objectName().toStdString() : std::string());
    clickAt(name, name->rect().center());
    typeKeys(QStringLiteral("KX"));
    EXPECT_TRUE(waitUntil([&] { return name->text() == QStringLiteral("KX"); }))
        << "the name box holds \"" << name->text().toStdString() << "\"";
    closeAllScreens();
}

// A screen's own menu opened by the mouse and closed with Esc twice, the keys sent through the
// X server: the keyboard is back in the box it was in (a question the second Esc asks comes
// up in its box and is answered No with Alt+N), typing reaches the box, Alt+letter presses
// the screen's button with that letter, and Alt alone reaches the main menu bar, whose letter
// opens its menu. On a screen of each kind that has a menu bar of its own.
TEST_F(WindowManager, TheKeysReachTheScreenAfterItsOwnMenuIsClosedWithEsc)
{
    QStringList asked;
    const ui::Msg::Handler before = ui::Msg::setHandler([&asked](const ui::MsgRequest &r) {
        asked << r.text;
        return r.kind == ui::MsgKind::Question ? ui::Msg::showBox(r) : ui::MsgAnswer{};
    });
    const struct {
        const char *what, *menuKey;
    } screens[] = {
        {"Accounts Ledger", "mnupartyacledger(0)"},
        {"Student A/c Ledger", "mnuAdmission(8)"},
        {"daily cash book", "mnucashinhand(0)"},
        {"daily fee receipt register", "mnudailyfreceipt(0)"},
        {"sales register", "mnusalesledger(0)"},
        {"trial balance", "mnuTrialbalance(0)"},
        {"class result sheet", "mnuExCrosslist(0)"},
        {"report card", "mnuExamsReportcard(0)"},
    };
    QMenuBar *mainBar = main_->menuBar();
    QAction *mainTitle = nullptr; // the main menu's first title
    for (QAction *a : mainBar->actions())
        if (!mainTitle && a->isVisible() && a->menu() && !QKeySequence::mnemonic(a->text()).isEmpty())
            mainTitle = a;
    ASSERT_NE(mainTitle, nullptr);
    const auto where = [] {
        QWidget *f = focused();
        return f ? std::string(f->metaObject()->className()) + " " + f->objectName().toStdString() : std::string("nothing");
    };
    // The letter of an access key as xdotool names its key.
    const auto letterOf = [](const QKeySequence &k) { return QKeySequence(k[0].key()).toString().toLower(); };
    for (const auto &s : screens) {
        SCOPED_TRACE(s.what);
        asked.clear();
        QWidget *screen = chooseMenuItem(main_, QString::fromLatin1(s.menuKey));
        ASSERT_NE(screen, nullptr);
        QMdiSubWindow *sub = ui::ScreenRegistry::subWindowOf(screen);
        ASSERT_TRUE(waitUntil([&] { return focused() && screen->isAncestorOf(focused()); })) << "the keyboard is not in the screen";
        QWidget *box = focused();
        auto *bar = sub->findChild<QMenuBar *>();
        ASSERT_NE(bar, nullptr);
        QAction *title = bar->actions().value(0);
        ASSERT_TRUE(title && title->menu());
        QAbstractButton *button = nullptr; // a button of the screen with a letter of its own
        for (QAbstractButton *b : sub->findChildren<QAbstractButton *>())
            if (!button && b->isVisible() && b->isEnabled() && ui::ScreenRegistry::subWindowOf(b) == sub
                && !QKeySequence::mnemonic(b->text()).isEmpty()
                && QKeySequence::mnemonic(b->text()) != QKeySequence::mnemonic(title->text()))
                button = b;

        // (The pointer off the title first: the last screen's click left it there.)
        const QPoint off = box->mapToGlobal(box->rect().center());
        xdotool({QStringLiteral("mousemove"), QString::number(off.x()), QString::number(off.y())});
        letArrive();
        clickAt(bar, bar->actionGeometry(title).center());
        ASSERT_TRUE(waitUntil([&] { return QApplication::activePopupWidget() == title->menu(); })) << "the click opened no menu";
        pressKeyOnKeyboard(QStringLiteral("Escape"));
        ASSERT_TRUE(waitUntil([] { return !QApplication::activePopupWidget(); })) << "Esc left the menu open";
        {
            // A question the Esc asks holds its own loop: it is answered No from there, once
            // the window manager made its box active.
            QTimer answer;
            answer.setInterval(50);
            QObject::connect(&answer, &QTimer::timeout, [&answer] {
                if (QWidget *box = QApplication::activeModalWidget(); box && box->isActiveWindow()) {
                    answer.stop();
                    pressKeyOnKeyboard(QStringLiteral("alt+n"));
                }
            });
            answer.start();
            pressKeyOnKeyboard(QStringLiteral("Escape"));
            letArrive();
            ASSERT_TRUE(waitUntil([] { return !QApplication::activeModalWidget(); })) << "the question was not answered";
        }
        ASSERT_EQ(ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(s.menuKey)), screen) << "the screen closed";
        EXPECT_EQ(asked, QStringList()) << "asked on leaving the menu";
        EXPECT_TRUE(waitUntil([&] { return focused() == box; })) << "the keyboard is in " << where();

        EXPECT_TRUE(keysFromTheKeyboardReach(box)) << "typing does not reach the box";

        if (button) {
            const QKeySequence k = QKeySequence::mnemonic(button->text());
            SCOPED_TRACE(k.toString().toStdString() + " " + button->text().toStdString());
            QObject::disconnect(button, nullptr, nullptr, nullptr); // the key's way only
            QSignalSpy pressed(button, &QAbstractButton::clicked);
            pressKeyOnKeyboard(QStringLiteral("alt+") + letterOf(k));
            EXPECT_EQ(pressed.count(), 1) << "Alt+letter does not press the screen's button";
        }
        pressKeyOnKeyboard(QStringLiteral("alt"));
        EXPECT_TRUE(waitUntil([&] { return focused() == mainBar; }))
            << "Alt alone does not reach the main menu bar; the keyboard is in " << where();
        pressKeyOnKeyboard(letterOf(QKeySequence::mnemonic(mainTitle->text())));
        EXPECT_TRUE(waitUntil([&] { return QApplication::activePopupWidget() == mainTitle->menu(); }))
            << "the main menu's letter opens no menu";
        closePopups();
        closeAllScreens();
        letArrive();
    }
    ui::Msg::setHandler(before);
}

// A click on a screen lying behind another brings it in front with the keyboard in the box it
// had, whatever part of it is clicked: its title bar, its black title band, a blank part beside
// its boxes; a click on a box of it puts the keyboard in that box. Both ways, between a screen
// the front panel holds (Promotion) and one of the working area's own (Voucher Type, opened over
// it and moved aside). A click on a blank part of the screen in front takes the keyboard from no
// box: it stays in the box it was in.
TEST_F(WindowManager, AClickOnAScreenBehindBringsItInFrontWithTheKeyboardInItsBox)
{
    struct Screen {
        const char *what, *menuKey;
        QWidget *screen = nullptr;
        QMdiSubWindow *window = nullptr;
        QWidget *box = nullptr; // the box the keyboard was left in
    } screens[] = {{"Promotion, in the front panel", "mnuAdmission(2)"},
                   {"Voucher Type, a window of the working area", "mnuAccountmastercreation(2)"}};
    for (Screen &s : screens) {
        s.screen = chooseMenuItem(main_, QString::fromLatin1(s.menuKey));
        ASSERT_NE(s.screen, nullptr) << s.what;
        ASSERT_TRUE(waitUntil([&] { return focused() && s.screen->isAncestorOf(focused()); })) << s.what;
        s.box = focused();
        s.window = ui::ScreenRegistry::subWindowOf(s.screen);
        ASSERT_NE(s.window, nullptr);
    }
    // Voucher Type moved aside, down and to the right: the Promotion's title bar and band show.
    QMdiSubWindow *aside = screens[1].window;
    QWidget *area = aside->parentWidget();
    aside->move(std::max(area->width() - aside->width(), area->width() / 3),
                std::max(area->height() - aside->height(), area->height() / 4));
    letArrive();

    // A point of `in`, within `rect` (its terms), where the clerk sees `in` itself or, with
    // `blank`, a part of it that takes no keyboard by a click (a caption, the band's words).
    const auto seenAt = [](QWidget *w, QPoint at) { return QApplication::widgetAt(w->mapToGlobal(at)); };
    const auto pointOf = [&](QWidget *in, QRect rect, bool blank) -> std::optional<QPoint> {
        for (int y = rect.top() + 3; y < rect.bottom() - 2; y += 4)
            for (int x = rect.left() + 3; x < rect.right() - 2; x += 4) {
                QWidget *seen = seenAt(in, {x, y});
                if (seen == in)
                    return QPoint(x, y);
                if (!blank || !seen || !in->isAncestorOf(seen))
                    continue;
                bool takesNone = true;
                for (QWidget *p = seen; p && p != in && takesNone; p = p->parentWidget())
                    takesNone = !(p->focusPolicy() & Qt::ClickFocus) && !qobject_cast<QAbstractButton *>(p)
                                && !qobject_cast<QMdiSubWindow *>(p) && !qobject_cast<QScrollBar *>(p);
                if (takesNone)
                    return QPoint(x, y);
            }
        return std::nullopt;
    };
    const auto titleBarHeight = [](QMdiSubWindow *w) {
        QStyleOptionTitleBar opt;
        opt.initFrom(w);
        return w->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, w);
    };
    const struct Part {
        const char *what;
        std::function<std::optional<std::pair<QWidget *, QPoint>>(const Screen &)> find;
    } parts[] = {
        {"its title bar",
         [&](const Screen &s) -> std::optional<std::pair<QWidget *, QPoint>> {
             if (auto at = pointOf(s.window, QRect(0, 0, s.window->width(), titleBarHeight(s.window)), false))
                 return std::pair{static_cast<QWidget *>(s.window), *at};
             return std::nullopt;
         }},
        {"its black title band",
         [&](const Screen &s) -> std::optional<std::pair<QWidget *, QPoint>> {
             auto *band = find<QWidget>(s.screen, QStringLiteral("Picture1"));
             if (auto at = band ? pointOf(band, band->rect(), true) : std::nullopt)
                 return std::pair{band, *at};
             return std::nullopt;
         }},
        {"a blank part beside its boxes",
         [&](const Screen &s) -> std::optional<std::pair<QWidget *, QPoint>> {
             QWidget *band = find<QWidget>(s.screen, QStringLiteral("Picture1"));
             const QRect below = band ? QRect(0, band->height(), s.screen->width(), s.screen->height() - band->height())
                                      : s.screen->rect();
             if (auto at = pointOf(s.screen, below, true))
                 return std::pair{s.screen, *at};
             return std::nullopt;
         }},
    };
    const auto inFront = [](const Screen &s) {
        for (QWidget *p = s.window; p; p = p->parentWidget())
            if (auto *w = qobject_cast<QMdiSubWindow *>(p); w && w->mdiArea() && w->mdiArea()->activeSubWindow() != w)
                return false;
        return true;
    };
    const auto where = [] {
        QWidget *f = focused();
        return f ? std::string(f->metaObject()->className()) + " " + f->objectName().toStdString() : std::string("nothing");
    };
    for (const Part &part : parts) {
        SCOPED_TRACE(part.what);
        const bool blankPart = &part != &parts[0];
        for (int front : {1, 0}) {
            Screen &behind = screens[1 - front];
            const Screen &other = screens[front];
            SCOPED_TRACE(std::string(behind.what) + ", behind " + other.what);
            ASSERT_TRUE(inFront(other) && focused() == other.box) << "the keyboard is in " << where();
            const auto at = part.find(behind);
            if (!at) {
                ADD_FAILURE() << "no point of it in view";
                continue;
            }
            clickAt(at->first, at->second);
            EXPECT_TRUE(waitUntil([&] { return inFront(behind); })) << "it did not come in front";
            EXPECT_TRUE(waitUntil([&] { return focused() == behind.box; })) << "the keyboard is in " << where();
            EXPECT_TRUE(keysFromTheKeyboardReach(behind.box)) << "typing does not reach its box";
            // Again, on the screen in front now: a blank part takes nothing.
            if (const auto again = part.find(behind); again && blankPart) {
                clickAt(again->first, again->second);
                EXPECT_EQ(focused(), behind.box) << "a click on a blank part took the keyboard to " << where();
            }
        }
    }
    // A box of the screen behind: the screen in front, the keyboard in that box.
    QWidget *front = screens[0].window->isAncestorOf(focused()) ? screens[0].screen : screens[1].screen;
    Screen &behind = front == screens[0].screen ? screens[1] : screens[0];
    QLineEdit *other = nullptr;
    for (QLineEdit *b : behind.screen->findChildren<QLineEdit *>())
        if (!other && b != behind.box && b->isEnabled() && (b->focusPolicy() & Qt::ClickFocus) && !b->isReadOnly()
            && seenAt(b, b->rect().center()) == b)
            other = b;
    ASSERT_NE(other, nullptr) << "no other box of " << behind.what << " in view";
    clickAt(other, other->rect().center());
    EXPECT_TRUE(waitUntil([&] { return inFront(behind); })) << behind.what << " did not come in front";
    EXPECT_TRUE(waitUntil([&] { return focused() == other; })) << "the keyboard is in " << where();
    closeAllScreens();
}

// A question asked over a window of its own (the bill sheet windows, walked by Enter alone to
// their button) stands over that window, which stays in front of the main window meanwhile;
// answered No, the window is in front and active again, with the keyboard where the question's
// No puts it, and what is typed next reaches that box: the first empty box after "Go on?", the
// button pressed after the class-wise window's "Preview Bills".
TEST_F(WindowManager, AQuestionOverAWindowOfItsOwnComesBackToItWithTheKeyboard)
{
    // Three classes with a pupil each, billed for two months.
    cnn().execScript(QStringLiteral(
        "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
        "INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Transfer) VALUES "
        "(1, 'ASHA', 1, 1, 0), (2, 'BIJU', 2, 1, 0), (3, 'CHITRA', 3, 1, 0);"
        "INSERT INTO StudentFeestruct (Sno, Admissionno, Classcode, Feemonth) VALUES "
        "(1, 1, 1, 1), (2, 2, 2, 1), (3, 3, 3, 1), (4, 1, 1, 2), (5, 2, 2, 2), (6, 3, 3, 2);"));
    QStringList asked;
    const ui::Msg::Handler before = ui::Msg::setHandler([&asked](const ui::MsgRequest &r) {
        asked << r.text;
        return ui::Msg::showBox(r);
    });
    const QString everyBill = QStringLiteral("All fee months, every class: 6 bills. Go on?");
    const QString preview = QStringLiteral("Preview Bills  !!!\rAre you Sure ?");
    const struct Case {
        const char *what, *menuKey;
        QStringList answers; // "y" or "n", one a question
        QStringList questions;
        const char *keyboard; // where it is after the No
    } cases[] = {
        {"Fee Bill Sheet - Student Wise", "mnuFeeBillSheet(1)", {"n"}, {everyBill}, "Combo1"},
        {"Fee Bill Sheet - Class Wise, Preview answered No", "mnuFeeBillSheet(0)", {"n"}, {preview}, "Command2"},
        {"Fee Bill Sheet - Class Wise, Preview, then Go on? answered No", "mnuFeeBillSheet(0)", {"y", "n"},
         {preview, everyBill}, "Combo1"},
    };
    const auto where = [] {
        QWidget *f = focused();
        return f ? std::string(f->metaObject()->className()) + " " + f->objectName().toStdString() : std::string("nothing");
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        QWidget *window = chooseMenuItem(main_, QString::fromLatin1(c.menuKey));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isWindow());
        ASSERT_TRUE(waitUntil([&] { return window->isActiveWindow() && focused() && window->isAncestorOf(focused()); }))
            << "the window did not take the keyboard";
        auto *button = find<QWidget>(window, QStringLiteral("Command2"));
        // By Enter alone to the button (a list dropped as its box took the keyboard closes first).
        for (int i = 0; i < 12 && focused() != button; ++i) {
            pressKeyOnKeyboard(QApplication::activePopupWidget() ? QStringLiteral("Escape") : QStringLiteral("Return"));
            waitUntil([] { return false; }, 150);
        }
        ASSERT_EQ(focused(), button) << "the walk by Enter ended in " << where();
        // Each question, once its box is up and active: is the window above the main window?
        QStringList overMain;
        int answered = 0;
        QTimer answer;
        answer.setInterval(100);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box || !box->isActiveWindow() || answered >= c.answers.size())
                return;
            letArrive();
            overMain << (stackedAbove(window, main_) ? QStringLiteral("over") : QStringLiteral("under"));
            pressKeyOnKeyboard(QStringLiteral("alt+") + c.answers[answered++]);
            waitUntil([box] { return QApplication::activeModalWidget() != box; }, 3000);
        });
        answer.start();
        pressKeyOnKeyboard(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([&] { return answered == c.answers.size() && !QApplication::activeModalWidget(); }))
            << "the questions were not answered";
        answer.stop();
        EXPECT_EQ(asked.join(QLatin1Char('|')).toStdString(), c.questions.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(overMain.join(QLatin1Char(' ')).toStdString(),
                  QStringList(c.answers.size(), QStringLiteral("over")).join(QLatin1Char(' ')).toStdString())
            << "the window went behind the main window while the question stood";
        ASSERT_TRUE(window->isVisible()) << "the window went on to make the sheet";
        EXPECT_TRUE(waitUntil([&] { return window->isActiveWindow(); }))
            << "the active window is " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
        EXPECT_TRUE(stackedAbove(window, main_)) << "the window is behind the main window";
        auto *box = find<QWidget>(window, QString::fromLatin1(c.keyboard));
        EXPECT_TRUE(waitUntil([&] { return focused() == box || (box && box->isAncestorOf(focused())); }))
            << "the keyboard is in " << where();
        closePopups();
        EXPECT_TRUE(keysFromTheKeyboardReach(focused())) << "what is typed goes nowhere";
        const ui::Msg::Handler shown = ui::Msg::setHandler([](const ui::MsgRequest &) { return ui::MsgAnswer{true, {}}; });
        closeAllScreens();
        letArrive();
        ui::Msg::setHandler(shown);
    }
    ui::Msg::setHandler(before);
}

// A question's letter answers it at once, and a key typed just after the answer goes to the
// window behind, never to the box that is going: N then Enter, a few milliseconds apart as a fast
// typist's keys come, on "Delete  !!!" of the Blood Group master showing a record and on
// "Accept  !!!" of a new one leave the data file as it was, the Enter going on in the screen
// (where the No left the keyboard); Alt+N then Enter alike. On the organisation list, Esc's
// question answered so leaves the list (and the program) open, and the Enter opens the
// organisation chosen in it.
TEST_F(WindowManager, AQuestionsLetterAnswersAtOnceAndTheKeyAfterGoesToTheWindowBehind)
{
    const QString oneBloodGroup =
        QStringLiteral("DELETE FROM Bloodgroup; INSERT INTO Bloodgroup (Bloodgroupno, Bloodgroup) VALUES (1, 'A+');");
    QStringList asked;
    const ui::Msg::Handler before = ui::Msg::setHandler([&asked](const ui::MsgRequest &r) {
        asked << r.text;
        return ui::Msg::showBox(r);
    });
    // The first box, once it is up and active, answered by `keys`; any box after it (none is
    // expected) by Esc.
    struct Answer
    {
        QTimer timer;
        int boxes = 0;
        QPointer<QWidget> last;
        void start(const QString &keys)
        {
            boxes = 0;
            last = nullptr;
            timer.setInterval(50);
            QObject::disconnect(&timer, nullptr, nullptr, nullptr);
            QObject::connect(&timer, &QTimer::timeout, [this, keys] {
                QWidget *box = QApplication::activeModalWidget();
                if (!box || !box->isActiveWindow() || box == last)
                    return;
                last = box;
                letArrive();
                pressKeysOnKeyboard(boxes++ == 0 ? keys : QStringLiteral("Escape"), 5);
            });
            timer.start();
        }
    };
    const auto where = [] {
        QWidget *f = focused();
        return f ? std::string(f->metaObject()->className()) + " " + f->objectName().toStdString() : std::string("nothing");
    };
    const auto backIn = [](QWidget *window) {
        return waitUntil([window] { return !QApplication::activeModalWidget() && window->isActiveWindow(); });
    };
    const QString bloodGroups = QStringLiteral("SELECT Bloodgroupno, Bloodgroup FROM Bloodgroup ORDER BY Bloodgroupno");
    const QStringList stored{QStringLiteral("1|A+")};
    const struct Case {
        const char *what;
        bool shown;     // a stored record shown (Delete), or a new entry (Accept)
        const char *question;
        const char *button; // its access key
    } cases[] = {
        {"a record shown, Delete", true, "Delete  !!!\rAre you Sure ?", "alt+d"},
        {"a new entry, Accept", false, "Accept  !!!\rAre you Sure ?", "alt+a"},
    };
    for (const char *answer : {"n Return", "alt+n Return"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", answered " + answer);
            cnn().execScript(oneBloodGroup); // (as an answer taken for Yes may have left it)
            QWidget *screen = chooseMenuItem(main_, QStringLiteral("mnuStudentMastercreation(12)"));
            ASSERT_NE(screen, nullptr);
            auto *number = find<QLineEdit>(screen, QStringLiteral("Text1"));
            auto *name = find<QLineEdit>(screen, QStringLiteral("Text2"));
            if (c.shown) {
                clickAt(number, number->rect().center());
                pressKeyOnKeyboard(QStringLiteral("ctrl+a"));
                typeKeys(QStringLiteral("1"));
                pressKeyOnKeyboard(QStringLiteral("Return"));
                ASSERT_TRUE(waitUntil([&] { return name->text() == QStringLiteral("A+") && focused() == name; }))
                    << "the record is not shown; the keyboard is in " << where();
            } else {
                ASSERT_TRUE(waitUntil([&] { return focused() == name; })) << "the keyboard is in " << where();
                typeKeys(QStringLiteral("B"));
            }
            asked.clear();
            EntersReaching enters(screen);
            Answer a;
            a.start(QString::fromLatin1(answer));
            pressKeyOnKeyboard(QString::fromLatin1(c.button));
            ASSERT_TRUE(backIn(main_)) << "the question was not answered";
            a.timer.stop();
            EXPECT_EQ(asked, QStringList{QString::fromLatin1(c.question)});
            EXPECT_EQ(rows(bloodGroups), stored) << "the data file changed";
            EXPECT_TRUE(waitUntil([&] { return enters.count() > 0; })) << "the Enter went nowhere";
            EXPECT_NE(focused(), name) << "the Enter did not move on from the name";
            const ui::Msg::Handler quiet = ui::Msg::setHandler([](const ui::MsgRequest &) { return ui::MsgAnswer{true, {}}; });
            closeAllScreens();
            letArrive();
            ui::Msg::setHandler(quiet);
        }
    }

    // The organisation list, the window the program starts on.
    const QString home = tempDir() + QStringLiteral("/home");
    ASSERT_TRUE(QDir().mkpath(home));
    std::unique_ptr<shell::DataFiles> files = shell::sqliteDataFiles(home);
    files->openMain().exec(QStringLiteral("INSERT INTO Master (Compno, Name, Datafile, Fromyear, Toyear) "
                                          "VALUES ('1', 'HILL VIEW SCHOOL', 'HILLVIEW', ?, ?)"),
                           {Date(2024, 4, 1), Date(2025, 3, 31)});
    for (const char *answer : {"n Return", "alt+n Return"}) {
        SCOPED_TRACE(std::string("the organisation list, Esc answered ") + answer);
        QStringList opened;
        shell::FrmOrgList list(*files, [&opened](const QString &datafile) { opened << datafile; });
        list.show();
        list.activateWindow();
        ASSERT_TRUE(waitUntil([&] { return list.isActiveWindow() && focused() == list.grid(); }))
            << "the list did not take the keyboard; it is in " << where();
        ASSERT_GT(list.grid()->Rows(), 1);
        asked.clear();
        Answer a;
        a.start(QString::fromLatin1(answer));
        pressKeyOnKeyboard(QStringLiteral("Escape"));
        ASSERT_TRUE(backIn(&list)) << "the question was not answered";
        a.timer.stop();
        EXPECT_EQ(asked, QStringList{QStringLiteral("Reject  !!!\rAre you Sure ?")});
        EXPECT_TRUE(list.isVisible()) << "the program ends";
        EXPECT_TRUE(waitUntil([&] { return !opened.isEmpty(); })) << "the Enter did not reach the list";
        EXPECT_EQ(opened, QStringList{QStringLiteral("HILLVIEW")});
        list.hide();
        letArrive();
    }
    ui::Msg::setHandler(before);
}

// A box that a refusal sends back to be corrected has the keyboard once the refusal's OK is
// pressed, with its text selected and no list dropped (neither its own nor that of the box the
// keyboard was going to), so that what is typed next replaces the refused text, also when it is
// typed at once after the OK: Fee Bill Sheet - Student Wise, a class the fee month has no bills
// for typed and left by Enter, Tab or a click on the Section box ("No Bills For Class ..."), then
// the billed class typed (also where the class is typed while its list stands dropped); a class
// typed before its fee month ("Please Select Fee Month First"),
// the keyboard sent to the empty fee month, then the month typed.
TEST_F(WindowManager, AfterARefusalsOKTheKeysGoToTheRefusedBoxWithNoListDropped)
{
    cnn().execScript(QStringLiteral(
        "INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY'), (2, 'LKG'), (3, 'UKG');"
        "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate) VALUES (1, 'APRIL', '2024-04-01', '2024-04-30');"
        "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A'), (2, 'B');"
        "INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Transfer) VALUES "
        "(1, 'ASHA', 1, 1, 0), (2, 'BIJU', 3, 2, 0);"
        "INSERT INTO StudentFeestruct (Sno, Admissionno, Classcode, Feemonth) VALUES (1, 1, 1, 1), (2, 2, 3, 1);"));
    QStringList told;
    const ui::Msg::Handler before = ui::Msg::setHandler([&told](const ui::MsgRequest &r) {
        told << r.text;
        return ui::Msg::showBox(r);
    });
    const auto where = [] {
        QWidget *f = focused();
        return f ? std::string(f->metaObject()->className()) + " " + f->objectName().toStdString() : std::string("nothing");
    };
    // Typed into the box that has the keyboard, a list dropped as it took it closed first
    // (or left standing, the keys typed over it).
    const auto typeIn = [](const QString &text, bool overItsList = false) {
        if (QApplication::activePopupWidget() && !overItsList)
            pressKeyOnKeyboard(QStringLiteral("Escape"));
        typeKeys(text);
    };
    const QString noBills = QStringLiteral("No Bills For Class \"XYZ\" In This Fee Month !!!\rChoose one from the list.");
    const struct Case {
        const char *what;
        const char *month;   // typed in the fee month ("": left empty)
        const char *refused; // typed in the class, and refused
        const char *leave;   // the key that leaves it (null: a click on the Section box)
        QString said;
        const char *back;    // the box the keyboard goes back to
        const char *typed;   // typed there after the OK
        bool atOnce;         // typed with the OK, a few milliseconds after its Enter
        bool overItsList = false; // the refused class typed while the Class list stands dropped
    } cases[] = {
        {"a class with no bills in the month, left by Enter", "APRIL", "XYZ", "Return", noBills, "Combo2", "UKG", false},
        {"a class with no bills in the month, left by Tab", "APRIL", "XYZ", "Tab", noBills, "Combo2", "UKG", false},
        {"a class with no bills in the month, left by a click on the Section box", "APRIL", "XYZ", nullptr, noBills,
         "Combo2", "UKG", false},
        {"a class with no bills in the month, left by Enter, the class typed at once after the OK", "APRIL", "XYZ",
         "Return", noBills, "Combo2", "UKG", true},
        {"a class with no bills in the month typed over its dropped list, left by Enter", "APRIL", "XYZ", "Return",
         noBills, "Combo2", "UKG", false, true},
        {"a class before its fee month", "", "UKG", "Return",
         QStringLiteral("Please Select Fee Month First !!!\rThe Class list holds the classes billed in it."), "Combo1",
         "APRIL", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *window = chooseMenuItem(main_, QStringLiteral("mnuFeeBillSheet(1)"));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(waitUntil([&] { return window->isActiveWindow() && walkName(focused()) == QStringLiteral("Combo1"); }))
            << "the keyboard is in " << where();
        typeIn(QString::fromLatin1(c.month));
        pressKeyOnKeyboard(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([&] { return walkName(focused()) == QStringLiteral("Combo2"); })) << "the keyboard is in " << where();
        if (c.overItsList) {
            ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() != nullptr; })) << "the Class list did not drop";
        }
        typeIn(QString::fromLatin1(c.refused), c.overItsList);
        told.clear();
        // The refusal's box answered by Enter (its OK) once it is up and active; the text after
        // it typed at once, or once the box has gone.
        QString okKeys = QStringLiteral("Return");
        if (c.atOnce)
            for (const QChar ch : QString::fromLatin1(c.typed))
                okKeys += QLatin1Char(' ') + ch;
        QTimer ok;
        ok.setInterval(50);
        QObject::connect(&ok, &QTimer::timeout, [&ok, okKeys] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box || !box->isActiveWindow())
                return;
            ok.stop();
            letArrive();
            pressKeysOnKeyboard(okKeys, 5);
        });
        ok.start();
        if (c.leave) {
            pressKeyOnKeyboard(QString::fromLatin1(c.leave));
        } else {
            auto *section = find<QComboBox>(window, QStringLiteral("Combo3"));
            clickAt(section->lineEdit(), section->lineEdit()->rect().center());
        }
        ASSERT_TRUE(waitUntil([&] { return !told.isEmpty() && !QApplication::activeModalWidget() && window->isActiveWindow(); }))
            << "no refusal came, or it was not answered";
        ok.stop();
        letArrive();
        EXPECT_EQ(told, QStringList{c.said});
        auto *back = find<QComboBox>(window, QString::fromLatin1(c.back));
        EXPECT_TRUE(waitUntil([&] { return walkName(focused()) == back->objectName(); }, 1000))
            << "the keyboard is in " << where();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr)
            << "a list stands dropped: " << walkName(QApplication::activePopupWidget()).toStdString();
        if (!c.atOnce) {
            EXPECT_EQ(back->lineEdit()->selectedText(), back->currentText()) << "the text is not selected";
            typeKeys(QString::fromLatin1(c.typed));
        }
        EXPECT_EQ(back->currentText(), QString::fromLatin1(c.typed)) << "what was typed went elsewhere";
        const ui::Msg::Handler quiet = ui::Msg::setHandler([](const ui::MsgRequest &) { return ui::MsgAnswer{true, {}}; });
        closePopups();
        closeAllScreens();
        letArrive();
        ui::Msg::setHandler(quiet);
    }
    ui::Msg::setHandler(before);
}

} // namespace
