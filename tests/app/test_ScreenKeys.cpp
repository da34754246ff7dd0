// The keyboard of the screens inside the main window, every area registered as the
// program registers them: a screen's own access keys win over the main menu's titles,
// a screen opened from its menu item, by keys or by the mouse, takes the typing in its
// first entry box, and the money screens walk their boxes with Enter as the clerk
// expects (the fee structure's Ok, a date box that keeps its date, Esc in a receipt's
// number).

#include "support/BooksCheck.h"
#include "support/ClerkFixture.h"
#include "support/ScreenSteps.h"
#include "support/Widgets.h"

#include "accounts/StarterRows.h"
#include "app/Registration.h"
#include "common/FocusHighlight.h"
#include "common/MenuTree.h"
#include "common/StartupHooks.h"
#include "db/Date.h"
#include "platform/Shell.h"
#include "exams/ModResult.h"
#include "fees/DemandBills.h"
#include "output/DefaultLayouts.h"
#include "output/PrintStyles.h"
#include "shell/FrmMainRaridi.h"
#include "shell/FrmRegInfo.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ProgramFonts.h"
#include "ui/ScreenRegistry.h"
#include "ui/UnsavedEntry.h"
#include "users/ModOperator.h"
#include "users/Rights.h"
#ifdef RARIDI_APP_BENCHDATA
#include "BenchData.h"
#endif

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWheelEvent>
#include <QWindow>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include <optional>
#include <map>
#include <memory>
#include <vector>

using namespace raridi;
using namespace raridi::test;

namespace {

QMdiSubWindow *screenWindowOf(QWidget *w)
{
    return ui::ScreenRegistry::subWindowOf(w);
}

// Closes whatever modal window a button's work puts up (a question the script has
// answered already, a print dialog, a criteria window) as long as it lives.
class ModalCloser
{
public:
    int closed = 0;

    explicit ModalCloser(bool popupsToo = true)
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this, popupsToo] {
            QWidget *modal = QApplication::activeModalWidget();
            closed += modal != nullptr;
            // The criteria window takes neither Esc nor its close box: its Reject does;
            // the option window's Reject asks first, so it is closed without.
            auto *criteriaReject = modal && modal->objectName() == QLatin1String("VQ_FrmCusparty")
                ? modal->findChild<QAbstractButton *>(QStringLiteral("Command2"))
                : nullptr;
            if (criteriaReject)
                criteriaReject->click();
            else if (auto *dlg = qobject_cast<QDialog *>(modal))
                modal->objectName() == QLatin1String("SOPT") ? dlg->done(QDialog::Rejected) : dlg->reject();
            else if (modal)
                modal->close();
            if (QWidget *popup = QApplication::activePopupWidget(); popup && popupsToo)
                popup->close();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

class ScreenKeys : public ClerkTest
{
protected:
    void SetUp() override
    {
        ClerkTest::SetUp();
        if (IsSkipped())
            return;
        withhold({}); // the clerk's operator row, which the main window reads the rights from
        // The school's name lines, which every school fills in: the main window shows them
        // in its band on top, over the working area the screens have.
        cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', "
                                  "'12, STATION ROAD, NASHIK')"));
        registerAllScreens(ui::ScreenRegistry::instance());
        main_ = new shell::FrmMainRaridi;
        main_->load();
        // Maximised on a 1366x768 display, under a window manager's title bar.
        main_->resize(kMaximisedMainWindow);
        main_->show();
        main_->activateWindow();
        settle();
        ASSERT_TRUE(main_->isActiveWindow());
    }

    void afterScreensClosed() override
    {
        delete main_.data();
        ui::ScreenRegistry::instance().clear();
        common::hooks::resetAll();
    }

    QAction *item(const QString &key)
    {
        QString name;
        int index = 0;
        if (!common::MenuTree::parseKey(key, &name, &index))
            return nullptr;
        return main_->menuAction(name, index);
    }

    // A click on the menu item.
    QWidget *openByMouse(const QString &key)
    {
        QAction *a = item(key);
        if (!a) {
            ADD_FAILURE() << "no menu item " << key.toStdString();
            return nullptr;
        }
        a->trigger();
        settle();
        return ui::ScreenRegistry::instance().openInstance(key);
    }

    // The menu item reached from the keyboard: Alt and the menu's letter, the item made
    // current, Right into a sub-menu, Enter on the item.
    QWidget *openByKeys(const QString &key)
    {
        QAction *target = item(key);
        if (!target) {
            ADD_FAILURE() << "no menu item " << key.toStdString();
            return nullptr;
        }
        // The chain of menus from the menu bar down to the item.
        QList<QAction *> path{target};
        for (QAction *a = target;;) {
            QMenu *menu = nullptr;
            for (QObject *o : a->associatedObjects())
                if ((menu = qobject_cast<QMenu *>(o)))
                    break;
            if (!menu)
                break;
            a = menu->menuAction();
            path.prepend(a);
            bool onBar = false;
            for (QObject *o : a->associatedObjects())
                onBar = onBar || qobject_cast<QMenuBar *>(o);
            if (onBar)
                break;
        }
        QWidget *from = focused() ? focused() : main_.data();
        const QKeySequence title = QKeySequence::mnemonic(path.first()->text());
        QTest::keyClick(from, Qt::Key(title[0].key()), Qt::AltModifier);
        settle();
        for (int level = 1; level < path.size(); ++level) {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) {
                ADD_FAILURE() << "no menu open on the way to " << key.toStdString();
                return nullptr;
            }
            // (Down to the item, which the pointer's place over the menu may unsettle.)
            menu->setActiveAction(path[level]);
            if (menu->activeAction() != path[level]) {
                ADD_FAILURE() << "the keys do not reach " << path[level]->text().toStdString() << " of "
                              << key.toStdString();
                return nullptr;
            }
            QTest::keyClick(menu, level + 1 < path.size() ? Qt::Key_Right : Qt::Key_Return);
            settle();
        }
        settle();
        return ui::ScreenRegistry::instance().openInstance(key);
    }

    // One way the main window opens a screen, as a clerk takes it.
    struct Opening
    {
        QString route;
        std::function<void()> take;
    };

    // Every way the main window opens a screen: the menu item of each registered screen
    // by the mouse (and, with `byKeys`, by keys where the keyboard reaches it), each
    // button of the window's own (the toolbar's, the front panel's: whatever stands
    // outside the screens and the menu bar) and each key that the window takes itself.
    // Read from the window, so that a button or a key added to it is walked too.
    std::vector<Opening> openings(bool byKeys)
    {
        std::vector<Opening> out;
        for (const QString &key : ui::ScreenRegistry::instance().keys()) {
            QAction *a = item(key);
            if (!a)
                continue;
            out.push_back({key + QStringLiteral(" by the mouse"), [this, key] { openByMouse(key); }});
            if (byKeys && reachableByKeys(a))
                out.push_back({key + QStringLiteral(" by keys"), [this, key] { openByKeys(key); }});
        }
        for (QAbstractButton *b : main_->findChildren<QAbstractButton *>()) {
            if (!b->isVisible() || !b->isEnabled())
                continue;
            QMdiSubWindow *sub = screenWindowOf(b);
            if (sub && sub->widget() != main_->frontPanel())
                continue; // a screen's own
            bool onMenuBar = false;
            for (QWidget *p = b; p && !onMenuBar; p = p->parentWidget())
                onMenuBar = qobject_cast<QMenuBar *>(p) != nullptr;
            if (onMenuBar)
                continue;
            QPointer<QAbstractButton> button = b;
            out.push_back({QStringLiteral("the button %1 \"%2\"").arg(b->objectName(), b->text()), [button] {
                               if (button)
                                   QTest::mouseClick(button, Qt::LeftButton);
                           }});
        }
        for (QShortcut *sc : main_->findChildren<QShortcut *>(Qt::FindDirectChildrenOnly)) {
            if (!sc->isEnabled() || sc->key().isEmpty())
                continue;
            const QKeyCombination k = sc->key()[0];
            out.push_back({QStringLiteral("the key ") + sc->key().toString(), [this, k] {
                               QWidget *to = focused() ? focused() : main_.data();
                               QTest::keyClick(to, k.key(), k.keyboardModifiers());
                               settle();
                           }});
        }
        return out;
    }

    // The screen that taking the way opened: the registry's screen that was not open
    // before; null when none opened.
    QWidget *openedBy(const Opening &o)
    {
        auto &reg = ui::ScreenRegistry::instance();
        QSet<QString> before;
        for (const QString &key : reg.keys())
            if (reg.openInstance(key))
                before.insert(key);
        o.take();
        settle();
        for (const QString &key : reg.keys())
            if (QWidget *w = reg.openInstance(key); w && !before.contains(key))
                return w;
        return nullptr;
    }

    // One round of Ctrl held down: the Tabs (Shift+Tab: true) pressed meanwhile, as the
    // keyboard sends them (Ctrl pressed once; QTest's own clicks would press it again
    // for every key).
    static void ctrlTabRound(const std::vector<bool> &backwards)
    {
        auto key = [](QEvent::Type type, int k, Qt::KeyboardModifiers mods) {
            QKeyEvent e(type, k, mods);
            QApplication::sendEvent(focused(), &e);
        };
        key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        for (bool back : backwards) {
            const Qt::KeyboardModifiers mods = back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
            key(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab, mods);
            key(QEvent::KeyRelease, back ? Qt::Key_Backtab : Qt::Key_Tab, mods);
        }
        key(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        settle();
    }

    // Back to the main window alone: lists, screens and windows of their own (a
    // preview, a register) closed.
    void tidyUp()
    {
        closePopups();
        closeAllScreens();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != main_ && w->isVisible())
                w->close();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main_->activateWindow();
        settle();
    }

    QPointer<shell::FrmMainRaridi> main_;
};

struct AccessKeyCase
{
    const char *what;
    const char *menuKey;
    Qt::Key key;
    const char *button;
};

TEST_F(ScreenKeys, AScreensAccessKeyPressesItsButtonNotTheMainMenu)
{
    const AccessKeyCase cases[] = {
        {"class result sheet, Show", "mnuExCrosslist(0)", Qt::Key_S, "Command1"},
        {"timetable, Ok", "mnuTimetable(0)", Qt::Key_O, "Command1"},
        {"test results, Ok", "mnuRegularTestR(0)", Qt::Key_O, "Command1"},
        {"syllabus, Ok", "mnusyllabus(0)", Qt::Key_O, "Command1"},
        {"book lists, Ok", "MnuBookList(0)", Qt::Key_O, "Command1"},
        {"exam schedule, Ok", "mnuExamSchedule(0)", Qt::Key_O, "Command1"},
        {"report cards, Ok", "mnuExamsReportcard(0)", Qt::Key_O, "Command1"},
        {"subjects (exam masters), Ok", "mnuExammastercreation(3)", Qt::Key_O, "Command5"},
        {"results, Print Preview", "mnuExamResult(0)", Qt::Key_P, "Command10"},
        {"test results, Print Preview", "mnuRegularTestR(0)", Qt::Key_P, "Command10"},
        {"exam schedule, Print Preview", "mnuExamSchedule(0)", Qt::Key_P, "Command10"},
        {"timetable, Print Preview", "mnuTimetable(0)", Qt::Key_P, "Command6"},
        {"syllabus, Print Preview", "mnusyllabus(0)", Qt::Key_P, "Command7"},
        {"admission, Show Op-Balance", "mnuAdmission(0)", Qt::Key_S, "Command29"},
        {"admission, Print Preview", "mnuAdmission(0)", Qt::Key_P, "Command7"},
    };
    msgs.reset();
    MsgScript lenient(MsgScript::Lenient); // the buttons' own questions answered No
    for (const AccessKeyCase &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *screen = openByMouse(QString::fromLatin1(c.menuKey));
        ASSERT_NE(screen, nullptr);
        auto *button = find<QAbstractButton>(screen, QString::fromLatin1(c.button));
        QWidget *in = focused();
        ASSERT_TRUE(in && screen->isAncestorOf(in)) << "the keyboard is not in the screen";
        QSignalSpy pressed(button, &QAbstractButton::clicked);
        {
            ModalCloser closer;
            QTest::keyClick(in, c.key, Qt::AltModifier);
            settle();
        }
        EXPECT_EQ(pressed.count(), 1) << "the button was not pressed";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu of the main window opened";
        tidyUp();
    }
}

// Every access letter of every button on every screen the program registers, pressed
// inside the main window with the keyboard in the screen: the button takes it. (The
// buttons' work is left out: only the key's way is looked at.) The key runs the check of the
// box it leaves first, so the boxes hold what their checks take: a day of the organisation's
// year in the date boxes the screens open with.
TEST_F(ScreenKeys, EveryButtonsAccessLetterIsReachableInsideTheMainWindow)
{
    struct Today {
        Today() { Date::setToday(Date(2024, 6, 10)); }
        ~Today() { Date::setToday(Date()); }
    } today;
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    msgs.reset();
    MsgScript lenient(MsgScript::Lenient);
    auto &reg = ui::ScreenRegistry::instance();
    int screens = 0, keys = 0;
    for (const QString &key : reg.keys()) {
        QWidget *screen = nullptr;
        {
            ModalCloser closer; // a screen that asks first (a period, an option) opens not
            screen = item(key) ? openByMouse(key) : reg.open(key);
            settle();
        }
        QMdiSubWindow *sub = screen ? screenWindowOf(screen) : nullptr;
        if (!sub || !screen->isVisible()) {
            tidyUp();
            continue;
        }
        ++screens;
        std::map<int, QList<QAbstractButton *>> byKey;
        for (QAbstractButton *b : sub->findChildren<QAbstractButton *>()) {
            if (!b->isVisible() || !b->isEnabled() || screenWindowOf(b) != sub)
                continue;
            const QKeySequence k = QKeySequence::mnemonic(b->text());
            if (!k.isEmpty())
                byKey[int(k[0].key())] << b;
        }
        for (const auto &[letter, buttons] : byKey) {
            if (buttons.size() != 1) {
                QStringList names;
                for (QAbstractButton *b : buttons)
                    names << b->objectName() + QLatin1Char(' ') + b->text();
                ADD_FAILURE() << key.toStdString() << ": Alt+" << QKeySequence(letter).toString().toStdString()
                              << " stands on " << names.join(QStringLiteral(", ")).toStdString();
                continue;
            }
            QAbstractButton *b = buttons.first();
            QObject::disconnect(b, nullptr, nullptr, nullptr); // the key's way only
            QSignalSpy pressed(b, &QAbstractButton::clicked);
            QWidget *in = focused();
            if (!in || !sub->isAncestorOf(in)) {
                for (QWidget *w : sub->widget()->findChildren<QWidget *>())
                    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                        w->setFocus(Qt::OtherFocusReason);
                        break;
                    }
                in = focused();
            }
            if (!in || !sub->isAncestorOf(in))
                break; // nothing of the screen takes the keyboard (the opening test's business)
            QTest::keyClick(in, Qt::Key(letter), Qt::AltModifier);
            ++keys;
            const bool menuOpened = QApplication::activePopupWidget() != nullptr;
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            EXPECT_EQ(pressed.count(), 1) << key.toStdString() << ": " << b->objectName().toStdString() << " \""
                                          << b->text().toStdString() << "\" is not pressed by its access key";
            EXPECT_FALSE(menuOpened) << key.toStdString() << ": " << b->text().toStdString()
                                     << " opened a menu of the main window";
        }
        tidyUp();
    }
    EXPECT_TRUE(screens > 0 && keys > 0) << "no screen's keys were tried";
}

// A click on a blank part of the working area, of the front panel (its picture, or its own
// area beside the screen it holds) or of the screen itself (a caption, a frame) takes nothing:
// the box keeps the keyboard and its green, on a screen the front panel holds (Admission) and
// on one in a window of its own (Class), also while the front panel holds a screen behind it
// (Admission, opened first): that one does not come in front.
TEST_F(ScreenKeys, AClickOnABlankPartOfTheWorkingAreaLeavesTheKeyboardInItsBox)
{
    // The widget under a point of `in` that no screen's window covers (a blank part of the
    // working area or of the front panel: its picture, its strip, the panel's own area around
    // the screens it holds), and that point in its own terms; none where every point is covered.
    auto blankPart = [](QWidget *in) -> std::pair<QWidget *, QPoint> {
        for (int y = in->height() - 5; y > 0; y -= 10)
            for (int x = in->width() - 5; x > 0; x -= 10) {
                QWidget *w = in->childAt(x, y);
                bool blank = true;
                for (QWidget *p = w; p && p != in && blank; p = p->parentWidget())
                    blank = !qobject_cast<QMdiSubWindow *>(p) && !qobject_cast<shell::GlyphLabel *>(p)
                            && !(p->focusPolicy() & Qt::ClickFocus) && !qobject_cast<QScrollBar *>(p);
                if (blank) {
                    QWidget *target = w ? w : in;
                    return {target, target->mapFrom(in, QPoint(x, y))};
                }
            }
        return {nullptr, {}};
    };
    const struct {
        const char *menuKey, *what;
        const char *behind; // a screen opened before it, left open behind it
    } screens[] = {
        {"mnuAdmission(0)", "Admission, in the front panel", nullptr},
        {"mnuStudentMastercreation(0)", "Class, a window of its own", nullptr},
        {"mnuStudentMastercreation(0)", "Class, a window of its own, over Admission in the front panel", "mnuAdmission(0)"},
    };
    for (const auto &s : screens) {
        SCOPED_TRACE(s.what);
        if (s.behind) {
            ASSERT_NE(openByKeys(QString::fromLatin1(s.behind)), nullptr);
        }
        // (Over a screen whose buttons take the menu's letter: by the mouse.)
        QWidget *screen = s.behind ? openByMouse(QString::fromLatin1(s.menuKey)) : openByKeys(QString::fromLatin1(s.menuKey));
        ASSERT_NE(screen, nullptr);
        QMdiSubWindow *window = ui::ScreenRegistry::subWindowOf(screen);
        auto *area = find<QMdiArea>(main_, QStringLiteral("MDIClient"));
        QWidget *box = focused();
        ASSERT_TRUE(box && screen->isAncestorOf(box));
        ASSERT_EQ(common::controlBackColor(box), common::kEntryHighlight);
        const struct {
            const char *what;
            QWidget *in;
        } parts[] = {
            {"the working area", find<QMdiArea>(main_, QStringLiteral("MDIClient"))->viewport()},
            {"the front panel", find<QWidget>(main_, QStringLiteral("FrmRegInfo"))},
            {"the screen, beside its boxes", screen},
        };
        for (const auto &part : parts) {
            SCOPED_TRACE(part.what);
            auto [target, at] = blankPart(part.in);
            if (part.in == screen) // beside the boxes: a caption
                for (QLabel *caption : screen->findChildren<QLabel *>())
                    if (caption->isVisible() && !caption->text().isEmpty()
                        && caption->visibleRegion().contains(caption->rect().center())) {
                        target = caption;
                        at = caption->rect().center();
                        break;
                    }
            ASSERT_NE(target, nullptr) << "no blank part to click";
            QTest::mouseClick(target, Qt::LeftButton, {}, at);
            settle();
            EXPECT_EQ(focused(), box) << "the keyboard went to "
                                      << (focused() ? focused()->metaObject()->className() : "nothing") << " "
                                      << (focused() ? focused()->objectName().toStdString() : "");
            EXPECT_EQ(common::controlBackColor(box), common::kEntryHighlight);
            if (window && window->mdiArea() == area) {
                EXPECT_EQ(area->activeSubWindow(), window) << "another screen came in front";
            }
        }
        tidyUp();
    }
}

// Letters that no control of the screen takes still open the main menu, and the menu
// stays reachable with Alt alone.
TEST_F(ScreenKeys, TheMainMenuKeepsTheLettersTheScreenLeaves)
{
    QWidget *screen = openByMouse(QStringLiteral("mnuTimetable(0)"));
    ASSERT_NE(screen, nullptr);
    QWidget *in = focused();
    ASSERT_TRUE(in && screen->isAncestorOf(in));
    QTest::keyClick(in, Qt::Key_F, Qt::AltModifier); // "&Fees": the timetable has no F
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("mnuFees"));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTest::keyClick(menu, Qt::Key_Escape);
    settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Alt pressed and let go alone: the menu bar takes the keyboard, and a letter then
    // opens its menu, "&Student" for S although the timetable has no S of its own.
    focus(in);
    QTest::keyPress(in, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(in, Qt::Key_Alt);
    settle();
    ASSERT_NE(qobject_cast<QMenuBar *>(focused()), nullptr) << "Alt alone does not reach the menu bar";
    QTest::keyClick(focused(), Qt::Key_S);
    menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("mnuFile"));
    closePopups();
}

// A screen's own Report menu is reached from the keyboard, Alt+R from any box of the
// screen, also where its items have no keys of their own (the Accounts Ledger's Print
// Preview, the class sheet's Update Roll No By Rank): the arrows then choose its item.
TEST_F(ScreenKeys, AScreensOwnReportMenuOpensWithAltR)
{
    const struct {
        const char *menuKey;
        const char *what;
    } screens[] = {
        {"mnupartyacledger(0)", "Accounts Ledger"},   {"mnuEmployeemenu(13)", "Employee A/c Ledger"},
        {"mnuAdmission(8)", "Student A/c Ledger"},     {"mnuExamsReportcard(0)", "exam report card"},
        {"mnuRegularTestR(1)", "class test result sheet"},
    };
    for (const auto &s : screens) {
        SCOPED_TRACE(s.what);
        QWidget *screen = openByKeys(QString::fromLatin1(s.menuKey));
        ASSERT_NE(screen, nullptr);
        QWidget *in = focused();
        ASSERT_TRUE(in && screen->isAncestorOf(in));
        QTest::keyClick(in, Qt::Key_R, Qt::AltModifier);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "Alt+R opened no menu";
        EXPECT_TRUE(screen->findChildren<QMenu *>().contains(menu)) << menu->objectName().toStdString();
        EXPECT_EQ(menu->objectName(), QStringLiteral("Mnufile"));
        QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_NE(menu->activeAction(), nullptr);
        EXPECT_FALSE(menu->activeAction()->text().isEmpty());
        closePopups();
        tidyUp();
    }
}

// Where the keyboard is after a screen opened: the box that has the focus, when it is
// inside the screen and the main window takes the keys; empty when the typing would go
// elsewhere (the menu bar, nowhere).
QString keyboardOutside(QWidget *screen, QWidget *main)
{
    auto within = [screen](QWidget *w) { // across windows: a list the screen dropped down counts
        for (QWidget *p = w; p; p = p->parentWidget())
            if (p == screen)
                return true;
        return false;
    };
    if (QWidget *popup = QApplication::activePopupWidget(); popup && within(popup))
        return {}; // the screen's own list, dropped down as its box took the focus
    QWidget *f = QApplication::focusWidget();
    if (!f)
        return QStringLiteral("no widget has the keyboard");
    if (!within(f))
        return QStringLiteral("the keyboard is in %1 (%2)").arg(f->objectName(), QString::fromLatin1(f->metaObject()->className()));
    if (QGuiApplication::focusWindow() != main->windowHandle())
        return QStringLiteral("the main window does not take the keys (%1 does)")
            .arg(QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->objectName() : QStringLiteral("none"));
    return {};
}

// A key typed as the keyboard sends it (to the window with the focus) reaches the box.
bool typingReaches(QWidget *box)
{
    return keyPressReaches(box, [] {
        if (QWindow *w = QGuiApplication::focusWindow())
            QTest::keyClick(w, Qt::Key_Shift);
    });
}

// The entry boxes a clerk types into first: a text, number or date box, or a grid.
bool takesTyping(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w)
        || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QAbstractItemView *>(w);
}

TEST_F(ScreenKeys, AScreenOpenedFromTheMenuHasTheKeyboardInItsFirstBox)
{
    struct Route {
        const char *what;
        const char *menuKey;
        bool byKeys;
    } routes[] = {
        {"Student > Master Creation > Class, by keys", "mnuStudentMastercreation(0)", true},
        {"Student > Master Creation > Class, by the mouse", "mnuStudentMastercreation(0)", false},
        {"Fees > Demand Bill Creation, by the mouse", "mnuMreceipt(3)", false},
        {"Fees > Demand Bill Creation, by keys", "mnuMreceipt(3)", true},
        {"Fees > Monthly Fee Structure, by keys", "mnuMreceipt(6)", true},
        {"Voucher > Party Account, by keys", "mnuAccountmastercreation(0)", true},
    };
    for (const Route &r : routes) {
        SCOPED_TRACE(r.what);
        const QString key = QString::fromLatin1(r.menuKey);
        QWidget *screen = r.byKeys ? openByKeys(key) : openByMouse(key);
        ASSERT_NE(screen, nullptr);
        const QString outside = keyboardOutside(screen, main_);
        EXPECT_TRUE(outside.isEmpty()) << outside.toStdString();
        QWidget *box = QApplication::focusWidget();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(takesTyping(box)) << box->objectName().toStdString();
        EXPECT_TRUE(typingReaches(box)) << "typed keys go elsewhere than " << box->objectName().toStdString();
        tidyUp();
    }
}

// Screens whose cursor starts past their number box, in the name: opened from their
// menu items by keys and by the mouse.
TEST_F(ScreenKeys, TheFeeMonthOpensWithTheCursorInItsName)
{
    for (const bool byKeys : {true, false}) {
        SCOPED_TRACE(byKeys ? "by keys" : "by the mouse");
        const QString key = QStringLiteral("mnuFeeMasterCreation(1)");
        QWidget *screen = byKeys ? openByKeys(key) : openByMouse(key);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->objectName(), QStringLiteral("FrmFeemonthmaster1"));
        QWidget *box = QApplication::focusWidget();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->objectName(), QStringLiteral("Text2"));
        EXPECT_TRUE(screen->isAncestorOf(box));
        tidyUp();
    }
}

// The same for every screen that a menu item opens in the main window, by the mouse
// and, where the item is in reach of the keyboard, by keys; and for the screens that
// open from elsewhere (the toolbar, a chooser) the same way.
TEST_F(ScreenKeys, EveryScreenOpensWithTheKeyboardInIt)
{
    msgs.reset();
    MsgScript lenient(MsgScript::Lenient);
    auto &reg = ui::ScreenRegistry::instance();
    for (const QString &key : reg.keys()) {
        for (const bool byKeys : {false, true}) {
            QAction *a = item(key);
            if (byKeys && (!a || !reachableByKeys(a)))
                continue;
            QWidget *screen = nullptr;
            bool asked = false;
            {
                ModalCloser closer(false); // a list the screen drops down stays
                const int before = lenient.count();
                screen = byKeys ? openByKeys(key) : a ? openByMouse(key) : reg.open(key);
                asked = lenient.count() > before;
            }
            settle();
            if (!QApplication::activeWindow() || !QGuiApplication::focusWindow()) {
                // A window that came and went meanwhile (a period asked first, a progress
                // window): the desktop gives the main window the keyboard back.
                main_->activateWindow();
                settle();
            }
            if (!screen || !screenWindowOf(screen) || !screen->isVisible() || asked) {
                tidyUp();
                continue; // a menu action, a modal window, or a screen that asked first
            }
            const QString route = key + (byKeys ? QStringLiteral(" by keys") : QStringLiteral(" by the mouse"));
            const QString outside = keyboardOutside(screen, main_);
            EXPECT_TRUE(outside.isEmpty()) << route.toStdString() << ": " << outside.toStdString();
            if (QWidget *box = QApplication::focusWidget(); box && screen->isAncestorOf(box)) {
                EXPECT_TRUE(typingReaches(box)) << route.toStdString();
            }
            tidyUp();
        }
    }
}

using ui::isEntryBox;

// The control a box of the chain stands for: a drop-down or a number box for its own
// editor.
QWidget *controlOf(QWidget *w, QWidget *root)
{
    for (QWidget *p = w ? w->parentWidget() : nullptr; p && p != root; p = p->parentWidget())
        if (qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p))
            return p;
    return w;
}

// The first entry box of a window's tab chain: the first entry box that is shown,
// enabled and a tab stop, in the order Tab walks; null when the window has none.
QWidget *firstEntryBox(QWidget *root)
{
    for (QWidget *c = root->nextInFocusChain(); c && c != root; c = c->nextInFocusChain()) {
        if (!root->isAncestorOf(c) || !c->isVisible() || !c->isEnabled() || (c->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        if (QWidget *box = controlOf(c, root); isEntryBox(box))
            return box;
    }
    return nullptr;
}

// Looks at a screen as it first shows: when the first control of a window that was not
// open before takes the focus (before any of its boxes has had it, so that the number
// and date boxes a screen fills as it opens are no tab stops yet), it notes the window's
// first entry box.
class FirstShowing : public QObject
{
public:
    explicit FirstShowing(QMdiArea *mdi) : mdi_(mdi)
    {
        for (QMdiSubWindow *sub : mdi->subWindowList())
            before_ << sub;
        qApp->installEventFilter(this);
    }
    ~FirstShowing() override { qApp->removeEventFilter(this); }

    bool seen = false;
    QPointer<QWidget> firstBox;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (seen || e->type() != QEvent::FocusIn || !o->isWidgetType())
            return false;
        QMdiSubWindow *sub = screenWindowOf(static_cast<QWidget *>(o));
        if (!sub || sub->mdiArea() != mdi_ || before_.contains(sub) || !sub->widget())
            return false;
        seen = true;
        firstBox = firstEntryBox(sub->widget());
        return false;
    }

private:
    QPointer<QMdiArea> mdi_;
    QList<QPointer<QMdiSubWindow>> before_;
};

// Every screen that the main window opens (a menu item by the mouse and, where the item
// is in reach of the keyboard, by keys; a button of the toolbar or the front panel; a key
// of the window's own): the keyboard is in its first entry box, whatever stands before
// that box in its window (a tree, a list, a grid or a button that a compacted layout
// put first); a screen without an entry box is the walk above's business. The boxes
// named here are the screens whose own description has them open elsewhere.
TEST_F(ScreenKeys, EveryScreenOpensInItsFirstEntryBox)
{
    // The screen (by its form's name), the box it opens in, and why.
    const std::map<QString, QString> opensIn = {
        // The code box is out of the tab order until the name box has had the focus.
        {"FrmMasterEntry", "Text2"},
        // The serial number box starts outside the tab order: the focus starts in Class.
        {"FrmClassfeestruct", "Text18"},
        // The number and date boxes are out of the tab order until the first box named
        // here has had the focus: the regular test, and the student of a room transfer
        // or a release.
        {"FrmTestResult", "Text23"},
        {"FrmRoomTransfer", "Text12"},
        {"FrmRoomdischarge", "Text12"},
    };
    msgs.reset();
    MsgScript lenient(MsgScript::Lenient);
    auto *mdi = main_->findChild<QMdiArea *>();
    ASSERT_NE(mdi, nullptr);
    int walked = 0;
    QStringList routes;
    for (const Opening &way : openings(true)) {
        QWidget *screen = nullptr;
        bool asked = false;
        std::unique_ptr<FirstShowing> showing = std::make_unique<FirstShowing>(mdi);
        {
            ModalCloser closer(false);
            const int before = lenient.count();
            screen = openedBy(way);
            asked = lenient.count() > before;
        }
        settle();
        const bool seen = showing->seen;
        QPointer<QWidget> first = showing->firstBox;
        showing.reset();
        if (!screen || !screenWindowOf(screen) || !screen->isVisible() || asked || !seen) {
            tidyUp();
            continue; // a menu action, a modal window, or a screen that asked first
        }
        const auto named = opensIn.find(screen->objectName());
        QWidget *expected = named != opensIn.end() ? screen->findChild<QWidget *>(named->second) : first.data();
        if (!expected) {
            tidyUp();
            continue; // no entry box
        }
        ++walked;
        routes << way.route;
        QWidget *box = controlOf(QApplication::focusWidget(), screen);
        const QString route = way.route + QLatin1Char(' ') + screen->objectName();
        EXPECT_EQ(box, expected) << route.toStdString() << ": the keyboard is in "
                                 << (box ? (box->objectName() + QLatin1Char(' ') + QString::fromLatin1(box->metaObject()->className())).toStdString()
                                         : std::string("nothing"))
                                 << ", not in " << expected->objectName().toStdString();
        tidyUp();
    }
    EXPECT_GT(walked, 0);
    // The window's own ways are walked as its menus are: the school settings, which
    // only the toolbar and its key open, among them.
    for (const char *way : {"the button Option5", "the key Ctrl+I"})
        EXPECT_TRUE(std::any_of(routes.begin(), routes.end(), [way](const QString &r) { return r.startsWith(QLatin1String(way)); }))
            << way << " was not walked";
}

} // namespace

namespace {

// The monthly fee structure from the keyboard alone: Enter walks Particulars, Amount
// and Ok, and Enter on Ok adds the line (the focus back in Particulars for the next
// one); a click on Ok straight from the Amount box adds it too.
TEST_F(ScreenKeys, EnterWalksAFeeLineToItsOkAndAddsIt)
{
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname) VALUES (11, 'TUITION FEE')"));
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname) VALUES (12, 'COMPUTER FEE')"));
    QWidget *screen = openByKeys(QStringLiteral("mnuMreceipt(6)"));
    ASSERT_NE(screen, nullptr);
    auto *head = find<QLineEdit>(screen, QStringLiteral("Text20"));
    auto *amount = find<QLineEdit>(screen, QStringLiteral("Text6"));
    auto *ok = find<QAbstractButton>(screen, QStringLiteral("Command1"));
    auto *items = find<QLabel>(screen, QStringLiteral("Label10"));
    typeInto(head, QStringLiteral("TUITION FEE"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focused(), amount);
    QTest::keyClicks(amount, QStringLiteral("500"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(focused(), ok);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(items->text(), QStringLiteral("1")) << "Enter on Ok adds the line";
    EXPECT_EQ(focused(), head);
    typeInto(head, QStringLiteral("COMPUTER FEE"));
    pressKey(Qt::Key_Return);
    QTest::keyClicks(amount, QStringLiteral("250"));
    click(ok);
    EXPECT_EQ(items->text(), QStringLiteral("2")) << "the first click on Ok adds the line";
}

// The two fee structures from the keyboard alone, opened by keys: typing goes straight
// into the box the screen opens in (Class on the monthly one, the serial number on the
// admission one), Enter walks the class, the month and a line, Alt+A saves, and the
// structure is stored for the class (and month) typed.
TEST_F(ScreenKeys, AFeeStructureIsKeyedInFromItsOpening)
{
    // The organisation's year, and a day in it (the due date the monthly one proposes).
    struct Today {
        Today() { Date::setToday(Date(2024, 6, 10)); }
        ~Today() { Date::setToday(Date()); }
    } today;
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (3, 'FIRST')"));
    cnn().exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (4, 'APRIL')"));
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname) VALUES (11, 'TUITION FEE')"));
    const struct Case {
        const char *what, *menuKey, *table;
        std::vector<std::pair<const char *, const char *>> walk; // the box, what is typed
        const char *stored; // the class, the month, the gross (in paise)
    } cases[] = {
        {"monthly", "mnuMreceipt(6)", "Classfeestruct",
         {{"Text18", "FIRST"}, {"Text19", "APRIL"}, {"MaskEdBox1", ""}, {"Text20", "TUITION FEE"}, {"Text6", "500"}},
         "3|4|50000"},
        {"admission", "mnuMreceipt(7)", "Admfeestruct",
         {{"Text1", ""}, {"Text18", "FIRST"}, {"Text20", "TUITION FEE"}, {"Text6", "500"}}, "3|50000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *screen = openByKeys(QString::fromLatin1(c.menuKey));
        ASSERT_NE(screen, nullptr);
        for (const auto &[box, typed] : c.walk) {
            ASSERT_TRUE(focused()) << "no box has the keyboard before " << box;
            ASSERT_EQ(focused()->objectName().toStdString(), box) << msgs->texts().join(QLatin1Char('|')).toStdString();
            if (*typed)
                QTest::keyClicks(focused(), QString::fromLatin1(typed));
            pressKey(Qt::Key_Return);
            settle();
        }
        ASSERT_EQ(focused(), find<QWidget>(screen, QStringLiteral("Command1"))) << "Enter did not reach Ok";
        pressKey(Qt::Key_Return); // Ok adds the line
        ASSERT_EQ(find<QLabel>(screen, QStringLiteral("Label10"))->text(), QStringLiteral("1"));
        msgs->yes();
        QTest::keyClick(focused(), Qt::Key_A, Qt::AltModifier);
        settle();
        const QString columns = QString::fromLatin1(c.table) == QLatin1String("Classfeestruct")
            ? QStringLiteral("Class, Feemonth, Gross") : QStringLiteral("Class, Gross");
        const QStringList stored = rows(QStringLiteral("SELECT %1 FROM %2").arg(columns, QString::fromLatin1(c.table)));
        ASSERT_EQ(stored.size(), 1) << msgs->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(stored.first(), QString::fromLatin1(c.stored));
        tidyUp();
    }
}

// A name typed into a date box by mistake (Enter from the account number lands in
// the creation date, as the tab order has it) leaves the date as it was.
TEST_F(ScreenKeys, ANameTypedIntoTheCreationDateLeavesTheDate)
{
    QWidget *screen = openByKeys(QStringLiteral("mnuAccountmastercreation(0)"));
    ASSERT_NE(screen, nullptr);
    auto *number = find<QLineEdit>(screen, QStringLiteral("Text1"));
    auto *date = find<QLineEdit>(screen, QStringLiteral("MaskEdBox1"));
    const QString today = date->text();
    ASSERT_FALSE(today.trimmed().isEmpty());
    focus(number);
    pressKey(Qt::Key_Return);
    ASSERT_EQ(focused(), date);
    QTest::keyClicks(date, QStringLiteral("RAMESH"));
    EXPECT_EQ(date->text(), today);
}

} // namespace

namespace {

// A saved receipt's number typed into the receipt number box and Esc: the receipt
// comes back, on the money receipt and on the monthly fee receipt alike.
TEST_F(ScreenKeys, EscInTheReceiptNumberShowsTheSavedReceipt)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Pcode, Admissionno, Fromdate, Todate, Amount) "
                              "VALUES (9, '2024-04-30', 500, 1, '2024-04-01', '2024-04-30', 10000)"));
    for (const char *menuKey : {"mnuMreceipt(0)", "mnuMreceipt(1)"}) {
        SCOPED_TRACE(menuKey);
        QWidget *screen = openByMouse(QString::fromLatin1(menuKey));
        ASSERT_NE(screen, nullptr);
        auto *number = find<QLineEdit>(screen, QStringLiteral("Text1"));
        auto *date = find<QLineEdit>(screen, QStringLiteral("MaskEdBox1"));
        focus(number);
        number->selectAll();
        QTest::keyClicks(number, QStringLiteral("9"));
        pressKey(number, Qt::Key_Escape);
        settle();
        EXPECT_EQ(number->text(), QStringLiteral("9"));
        EXPECT_EQ(date->text(), QStringLiteral("30/04/2024")) << "the saved receipt is not shown";
        tidyUp();
    }
}

} // namespace

namespace {

// What of a control is cut: by its window, a frame it sits in, or a scroll area that
// would have to be scrolled to show it. Empty when the whole control shows.
bool wholeInView(QWidget *w)
{
    QRect shown(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        shown &= QRect(p->mapTo(p->window(), QPoint(0, 0)), p->size());
        if (p->isWindow())
            break;
    }
    return shown.size() == w->size();
}

// A control that belongs to a widget with parts of its own (a grid's corner, a tab
// bar's arrows, a spin box's buttons): the widget is looked at, not its parts.
bool partOfAnother(QWidget *w, QWidget *screen)
{
    for (QWidget *p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView *>(p) || qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p)
            || p->inherits("QTabBar") || p->inherits("QMenuBar") || p->inherits("QPlainTextEdit")
            || p->inherits("QTextEdit"))
            return true;
    return false;
}

// A caption's text in the room its control gives it; empty when it fits.
QString cutCaption(QWidget *w)
{
    if (auto *l = qobject_cast<QLabel *>(w)) {
        if (l->text().isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText || !l->pixmap().isNull()
            || Qt::mightBeRichText(l->text()) || l->text().contains(QLatin1Char('\n')))
            return {};
        // Blanks that pad a caption are not drawn over anything: the words must fit.
        const QString words = l->text().trimmed();
        const int room = l->contentsRect().width() - 2 * l->margin() - 2 * std::max(0, l->indent());
        if (l->fontMetrics().horizontalAdvance(words) > room)
            return words;
        return {};
    }
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        if (b->text().isEmpty() || !b->icon().isNull())
            return {};
        if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b))
            return b->sizeHint().width() > b->width() ? b->text() : QString();
        const QString text = b->text().trimmed();
        // The room the style leaves for the words inside the button's frame.
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const int room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
        // A caption over several lines is as wide as its widest line; "&" marks the access key.
        return b->fontMetrics().size(Qt::TextShowMnemonic, text).width() > room ? text : QString();
    }
    return {};
}

// The controls of a screen that one can read or work (captions, boxes, buttons, grids)
// whose places overlap, as "name / name"; a control's own parts are left out.
QStringList overlappingControls(QWidget *screen)
{
    QList<QWidget *> controls;
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        const bool readable = (qobject_cast<QLabel *>(w) && !static_cast<QLabel *>(w)->text().trimmed().isEmpty())
                              || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
                              || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                              || qobject_cast<QComboBox *>(w) || qobject_cast<QPlainTextEdit *>(w);
        if (readable && w->isVisible() && w->width() > 1 && w->height() > 1 && !partOfAnother(w, screen))
            controls << w;
    }
    auto nameOf = [](QWidget *w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    QStringList out;
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget *a = controls[i], *b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect ra(a->mapTo(screen, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(screen, QPoint(0, 0)), b->size());
            if (ra.intersects(rb))
                out << nameOf(a) + QStringLiteral(" / ") + nameOf(b);
        }
    return out;
}

// The desktop's own face for sans serif, as its font settings choose it; empty when it
// is one of the program's own faces (nothing can then be told from it).
QString desktopsOwnFace()
{
    const QString face = QFontInfo(QFont(QStringLiteral("sans-serif"))).family();
    return ui::programFaces().contains(face) ? QString() : face;
}

// The controls under `root` (and the menus it holds, shown or not) that draw in the
// desktop's own face, not in one the program names.
QStringList inTheDesktopsFace(QWidget *root, const QString &face)
{
    QStringList out;
    if (face.isEmpty())
        return out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if ((w->isVisible() || qobject_cast<QMenu *>(w)) && QFontInfo(w->font()).family() == face)
            out << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    return out;
}

// Every screen that the main window opens (a menu item, a button of the toolbar or the
// front panel, a key of the window's own), as the clerk opens it inside the main window
// of a 1366x768 display: each button and caption shows whole without scrolling (no part of it
// outside the screen's window or the working area), each caption's text fits it, and the
// screen's window has a title. On a desktop whose font settings prefer a face of their
// own for sans serif, neither a screen nor the main window (its menus included) draws in
// that face: the working area and the screens measure as on any other desktop.
TEST_F(ScreenKeys, EveryScreenShowsItsButtonsAndCaptionsWholeAt1366x768)
{
    msgs.reset();
    MsgScript lenient(MsgScript::Lenient);
    // A run for a desktop whose font settings prefer a face of their own for sans serif
    // (the suite runs this check once more so): that face is in force.
    const QString desktopFace = desktopsOwnFace();
    if (const QString wanted = qEnvironmentVariable("RARIDI_TEST_DESKTOP_FACE"); !wanted.isEmpty()) {
        ASSERT_TRUE(desktopFace.startsWith(wanted))
            << "the desktop's sans serif is \"" << QFontInfo(QFont(QStringLiteral("sans-serif"))).family().toStdString()
            << "\", not " << wanted.toStdString() << " (scripts/install-deps.sh installs it)";
    }
    // The main window's menus and band measure the same whatever that face.
    const QStringList mainInDesktopFace = inTheDesktopsFace(main_, desktopFace);
    EXPECT_TRUE(mainInDesktopFace.isEmpty())
        << "the main window draws in the desktop's own face: " << mainInDesktopFace.join(QStringLiteral(", ")).toStdString();
    int screens = 0;
    for (const Opening &way : openings(false)) {
        const QString &key = way.route;
        QWidget *screen = nullptr;
        {
            ModalCloser closer;
            screen = openedBy(way);
        }
        settle();
        QMdiSubWindow *sub = screen ? screenWindowOf(screen) : nullptr;
        if (!sub || !screen->isVisible()) {
            tidyUp();
            continue;
        }
        ++screens;
        QStringList outOfView, cut;
        for (QWidget *w : screen->findChildren<QWidget *>()) {
            const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLabel *>(w);
            if (!control || !w->isVisible() || w->width() <= 1 || w->height() <= 1 || partOfAnother(w, screen))
                continue;
            const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                           : w->objectName();
            if (qobject_cast<QAbstractButton *>(w) && !wholeInView(w))
                outOfView << name;
            else if (qobject_cast<QLabel *>(w) && !static_cast<QLabel *>(w)->text().isEmpty() && !wholeInView(w))
                outOfView << name + QStringLiteral(" \"") + static_cast<QLabel *>(w)->text() + QLatin1Char('"');
            if (const QString c = cutCaption(w); !c.isEmpty())
                cut << name + QStringLiteral(" \"") + c + QLatin1Char('"');
        }
        // Neither the screen's own scroll area (the one its form stands on) nor the one its
        // window holds a screen larger than the working area in shows a scroll bar: the
        // whole form is in view as it opens.
        QList<QScrollArea *> areas = screen->findChildren<QScrollArea *>();
        for (QWidget *p = screen->parentWidget(); p && p != sub; p = p->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(p))
                areas << area;
        QStringList scrolls;
        for (QScrollArea *area : areas) {
            if (!area->isVisible())
                continue;
            if (area->horizontalScrollBar()->isVisible())
                scrolls << QStringLiteral("sideways");
            if (area->verticalScrollBar()->isVisible())
                scrolls << QStringLiteral("down");
        }
        EXPECT_TRUE(scrolls.isEmpty()) << key.toStdString() << " (" << screen->objectName().toStdString()
                                       << "): scrolls " << scrolls.join(QStringLiteral(" and ")).toStdString();
        // Its window carries its caption, as the title bar shows it.
        EXPECT_FALSE(sub->windowTitle().trimmed().isEmpty())
            << key.toStdString() << " (" << screen->objectName().toStdString() << "): an empty title bar";
        EXPECT_TRUE(outOfView.isEmpty()) << key.toStdString() << " (" << screen->objectName().toStdString()
                                         << "): not in view without scrolling: "
                                         << outOfView.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(cut.isEmpty()) << key.toStdString() << " (" << screen->objectName().toStdString()
                                   << "): captions cut: " << cut.join(QStringLiteral(", ")).toStdString();
        const QStringList inDesktopFace = inTheDesktopsFace(screen, desktopFace);
        EXPECT_TRUE(inDesktopFace.isEmpty()) << key.toStdString() << " (" << screen->objectName().toStdString()
                                             << "): in the desktop's own face: "
                                             << inDesktopFace.join(QStringLiteral(", ")).toStdString();
        tidyUp();
    }
    EXPECT_GT(screens, 0);
}

// Library > Books Return: the status line (the count of items and the total fine of the
// lines) stands between the lines and the payment band; no caption, box or button of the
// screen lies over another, so each can be read.
TEST_F(ScreenKeys, TheBookReturnStatusLineStandsClearOfThePaymentBand)
{
    QWidget *screen = openByMouse(QStringLiteral("mnuReturn(0)"));
    ASSERT_NE(screen, nullptr);
    const QStringList overlaps = overlappingControls(screen);
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(QStringLiteral(", ")).toStdString();
    auto top = [screen](const char *name) {
        QWidget *w = screen->findChild<QWidget *>(QString::fromLatin1(name));
        return w ? w->mapTo(screen, QPoint(0, 0)).y() : -1;
    };
    auto bottom = [screen](const char *name) {
        QWidget *w = screen->findChild<QWidget *>(QString::fromLatin1(name));
        return w ? w->mapTo(screen, QPoint(0, w->height())).y() : -1;
    };
    EXPECT_LE(bottom("Frame3"), top("Picture2")) << "the status line is not under the lines";
    EXPECT_LE(bottom("Picture2"), top("Frame5")) << "the status line is not above the payment band";
}


// The tallest entry screens open whole in the working area of a 1366x768 display under
// a title bar and the school's name band, and keep room below them: no scroll bar in
// their window, and a few pixels between the window and the foot of the working area, so
// that a desktop a little different (a taller title bar or task bar) keeps their buttons.
TEST_F(ScreenKeys, TheTallestEntryScreensKeepRoomBelowThemAt1366x768)
{
    constexpr int kRoomBelow = 8; // pixels
    for (const char *key : {"mnuEmployeemenu(0)", "mnuHostalallotment(0)"}) {
        SCOPED_TRACE(key);
        QWidget *screen = openByMouse(QString::fromLatin1(key));
        ASSERT_NE(screen, nullptr);
        settle();
        QMdiSubWindow *sub = screenWindowOf(screen);
        ASSERT_NE(sub, nullptr);
        QStringList scrolls;
        for (QWidget *p = screen->parentWidget(); p && p != sub; p = p->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(p)) {
                if (area->verticalScrollBar()->isVisible())
                    scrolls << QStringLiteral("down");
                if (area->horizontalScrollBar()->isVisible())
                    scrolls << QStringLiteral("sideways");
            }
        EXPECT_TRUE(scrolls.isEmpty()) << "its window scrolls " << scrolls.join(QStringLiteral(" and ")).toStdString();
        const int below = sub->mdiArea()->viewport()->height() - (sub->geometry().bottom() + 1);
        EXPECT_GE(below, kRoomBelow) << "the window ends " << below << " pixels above the foot of the working area";
        tidyUp();
    }
}

} // namespace

namespace {

// Student > Admission: Enter from Gender walks the student's boxes as they read, row by
// row (the address, city, state, pincode and the phones before the caste), blank
// optional boxes included.
TEST_F(ScreenKeys, EnterWalksTheAdmissionBoxesInReadingOrder)
{
    for (const char *sql : {"INSERT INTO City (Citycode, City) VALUES (1, 'NASHIK')",
                            "INSERT INTO State (Statecode, State) VALUES (1, 'MAHARASHTRA')",
                            "INSERT INTO Caste (Castecode, Caste) VALUES (1, 'GENERAL')",
                            "INSERT INTO Religion (Religioncode, Religion) VALUES (1, 'HINDU')",
                            "INSERT INTO Nationality (Nationalitycode, Nationality) VALUES (1, 'INDIAN')",
                            "INSERT INTO Bloodgroup (Bloodgroupno, Bloodgroup) VALUES (1, 'O+')",
                            "INSERT INTO Physicalstatus (Sno, Sname) VALUES (1, 'NORMAL')",
                            "INSERT INTO [Nature] (Sno, Sname) VALUES (1, 'DAY SCHOLAR')"})
        cnn().exec(QString::fromLatin1(sql));
    QWidget *screen = openByMouse(QStringLiteral("mnuAdmission(0)"));
    ASSERT_NE(screen, nullptr);
    // The boxes after Gender, with what a look-up box needs to let Enter on.
    const std::pair<const char *, const char *> walk[] = {
        {"Text6", ""},         {"Text7", ""},       {"Text51", "NASHIK"}, {"Text52", "MAHARASHTRA"},
        {"Text8", ""},         {"Text9", ""},       {"Text75", ""},       {"Text76", ""},
        {"Text48", "GENERAL"}, {"Text49", "HINDU"}, {"Text50", "INDIAN"}, {"Text68", "O+"},
        {"Text72", "NORMAL"},  {"Text77", "DAY SCHOLAR"}, {"Text57", ""}, {"Text83", ""},
        {"Text84", ""},        {"Text63", ""}};
    auto *gender = find<QLineEdit>(screen, QStringLiteral("Text47"));
    focus(gender);
    QTest::keyClicks(gender, QStringLiteral("M"));
    pressKey(gender, Qt::Key_Return);
    for (const auto &[name, typed] : walk) {
        QWidget *now = focused();
        ASSERT_TRUE(now) << "no box has the focus before " << name;
        ASSERT_EQ(now->objectName().toStdString(), name);
        if (*typed)
            QTest::keyClicks(now, QString::fromLatin1(typed));
        pressKey(now, Qt::Key_Return);
        settle();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "a list opened in " << name;
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "a window opened in " << name;
    }
    EXPECT_EQ(find<QLineEdit>(screen, QStringLiteral("Text47"))->text(), QStringLiteral("MALE"));
}

// Student > Admission: Enter in an empty look-up opens its list, as on every look-up box.
// In one that the admission may leave blank (section, caste, city, blood group, the
// parents' occupations), Esc in the list leaves it empty with the keyboard in it, and the
// next Enter goes on to the next box, past its "+", without a list; back in the box, Enter
// lists again. In the class, which the save asks for, Enter after Esc lists again.
TEST_F(ScreenKeys, EnterListsAnEmptyLookupAndAfterEscGoesOnFromAnOptionalOne)
{
    for (const char *sql : {"INSERT INTO Class (Classcode, Class) VALUES (1, 'FIRST')",
                            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A')",
                            "INSERT INTO Caste (Castecode, Caste) VALUES (1, 'GENERAL')",
                            "INSERT INTO City (Citycode, City) VALUES (1, 'NASHIK')",
                            "INSERT INTO Bloodgroup (Bloodgroupno, Bloodgroup) VALUES (1, 'O+')",
                            "INSERT INTO Occupation (Occupationcode, Occupation) VALUES (1, 'FARMER')"})
        cnn().exec(QString::fromLatin1(sql));
    QWidget *screen = openByMouse(QStringLiteral("mnuAdmission(0)"));
    ASSERT_NE(screen, nullptr);
    int lists = 0;
    // Enter in the box: the list is left with Esc.
    const auto enterAndEsc = [&](QWidget *box) {
        whenModal(QStringLiteral("FrmSelection"), [&](QWidget *list) {
            ++lists;
            pressKey(focused() ? focused() : list, Qt::Key_Escape);
        });
        pressKey(box, Qt::Key_Return);
        settle();
    };
    const std::pair<const char *, const char *> optional[] = {{"Text46", "Text35"}, {"Text48", "Text49"},
                                                              {"Text51", "Text52"}, {"Text68", "Text72"},
                                                              {"Text54", "Text69"}};
    for (const auto &[name, next] : optional) {
        SCOPED_TRACE(name);
        auto *box = find<QLineEdit>(screen, QString::fromLatin1(name));
        focus(box);
        box->clear();
        lists = 0;
        enterAndEsc(box);
        EXPECT_EQ(lists, 1) << "Enter in the empty box opened no list";
        EXPECT_EQ(focused(), box) << "Esc in the list took the keyboard away";
        EXPECT_EQ(box->text(), QString());
        {
            ModalCloser closer;
            pressKey(box, Qt::Key_Return);
            settle();
            EXPECT_EQ(closer.closed, 0) << "the list opened again after Esc";
        }
        ASSERT_TRUE(focused());
        EXPECT_EQ(focused()->objectName().toStdString(), next) << "Enter after Esc";
        focus(box);
        enterAndEsc(box);
        EXPECT_EQ(lists, 2) << "back in the box, Enter opened no list";
        EXPECT_EQ(focused(), box);
    }
    auto *cls = find<QLineEdit>(screen, QStringLiteral("Text45"));
    focus(cls);
    cls->clear();
    lists = 0;
    enterAndEsc(cls);
    enterAndEsc(cls);
    EXPECT_EQ(lists, 2) << "Enter after Esc in the empty class opened no list";
    EXPECT_EQ(focused(), cls) << "the empty class let the focus go";
}

// The look-up boxes that the other screens' saves (or, on a criteria screen, its list)
// let the clerk leave empty, each screen opened from its menu item: Enter in the empty box
// opens its list, as on every look-up; Esc there leaves the box empty with the keyboard in
// it; the next Enter goes on to the box a choice would lead to, without the list again. A
// box beside them that the save asks for lists again instead, the keyboard kept in it.
TEST_F(ScreenKeys, EnterAfterEscInTheListOfAnEmptyOptionalLookupGoesOn)
{
    struct Case {
        const char *menuKey;            // or, with `instance`, the main window's own button
        const char *box;
        const char *next;               // where the Enter after Esc goes (null: a box the
                                        // save asks for, which lists again)
        const char *first = nullptr;    // a button clicked first, that lets the box work
        const char *instance = nullptr; // the screen the main window's button opens
    };
    const Case cases[] = {
        // Fees: the money receipt's class and section narrow its student list; the monthly
        // receipt's mode left empty is cash; an extra fee or a fee structure without a fee
        // month (or a class) serves every one.
        {"mnuMreceipt(0)", "Text21", "Text22"},
        {"mnuMreceipt(0)", "Text22", "Text12"},
        {"mnuMreceipt(1)", "Text23", "Text5"},
        {"mnuMreceipt(8)", "Text2", "Text5"},
        {"mnuMreceipt(6)", "Text18", "Text19"},
        {"mnuMreceipt(6)", "Text19", "MaskEdBox1"},
        {"mnuMreceipt(7)", "Text18", "Text20"},
        // Library: the book's author, publisher, supplier and category.
        {"mnuLibMastercreation(0)", "Text16", "Text17"},
        {"mnuLibMastercreation(0)", "Text17", "Text18"},
        {"mnuLibMastercreation(0)", "Text18", "Text19"},
        {"mnuLibMastercreation(0)", "Text19", "Text20"},
        // Settings, from the main window's button: every look-up (a fee head, a group, a
        // ledger, a voucher type, the session, the designation), also one whose choice leaves
        // the keyboard in it.
        {"Option5", "Text43", "Text44", nullptr, "FrmRaridiInfo"},
        {"Option5", "Text62", "Text19", nullptr, "FrmRaridiInfo"},
        {"Option5", "Text85", "Text86", nullptr, "FrmRaridiInfo"},
        {"Option5", "Text41", "Text19", nullptr, "FrmRaridiInfo"},
        {"Option5", "Text83", "Text93", nullptr, "FrmRaridiInfo"},
        {"Option5", "TxtExpVch", "TxtBankAccount", nullptr, "FrmRaridiInfo"},
        {"Option5", "Text37", "Text38", nullptr, "FrmRaridiInfo"},
        {"Option5", "Text99", "Command2", nullptr, "FrmRaridiInfo"},
        // Staff: the employee's cities and states.
        {"mnuEmployeemenu(0)", "Text51", "Text52"},
        {"mnuEmployeemenu(0)", "Text52", "Text7"},
        {"mnuEmployeemenu(0)", "Text37", "Text38"},
        {"mnuEmployeemenu(0)", "Text38", "Text11"},
        // Exams: the exam's sub-group, the grade's group and section, the indicator's
        // subject, the subject's group and section, the timetable's and the marks sheets'
        // section, the examiner, the question's class, and the class and section that
        // narrow a result sheet or a report card.
        {"mnuExammastercreation(0)", "Text7", "Command2"},
        {"mnuExammastercreation(7)", "Text25", "Text7"},
        {"mnuExammastercreation(7)", "Text7", "Text3"},
        {"mnuExammastercreation(9)", "Text12", "Text7"},
        {"mnuExammastercreation(3)", "Text25", "Text4"},
        {"mnuExammastercreation(3)", "Text4", "Text2"},
        {"mnuTimetable(0)", "Text16", "MaskEdBox2"},
        {"mnuExamResult(0)", "Text26", "Text27"},
        {"mnuExamResult(0)", "Text28", "Text2"},
        {"mnuRegularTestR(0)", "Text26", "Text27"},
        {"mnuQuestionbank(0)", "Text13", "Text5"},
        {"mnuExCrosslist(0)", "Text10", "Command1"},
        {"mnuRegularTestR(1)", "Text10", "Command1"},
        {"mnuExamsReportcard(0)", "Text12", "Text13"},
        {"mnuExamsReportcard(0)", "Text13", "Text11"},
        {"mnuRegularTestR(2)", "Text13", "Text11"},
        // Students: the attendance's and the promotion's sections.
        {"mnuAdmission(3)", "Text16", "MaskEdBox2"},
        {"mnuAdmission(2)", "Text16", "Text17"},
        {"mnuAdmission(2)", "Text18", "MSHFlexGrid2"},
        // Transport and hostels: the bus's driver, the hostel's administrator.
        {"mnuTransportMasterCreation(0)", "Text18", "Text3"},
        {"mnuHostalMasterCreation(0)", "Text9", "Text10"},
        // Accounts: the class and section that narrow the student ledgers' students.
        {"mnuAdmission(8)", "Text12", "Text13"},
        {"mnuAdmission(8)", "Text13", "Text11"},
        {"mnuAdmission(9)", "Text12", "Text13"},
        {"mnuAdmission(9)", "Text13", "MSHFlexGrid2"},
        // Tools: the recycle bin's location (none: every location).
        {"mnuRecycleBin(0)", "Text1", "MaskEdBox1", "Option2"},
        // Boxes the saves ask for: the receipt's student, the employee's religion, the exam's
        // group, the class promoted from, the result sheet's and the timetable's class.
        {"mnuMreceipt(0)", "Text12", nullptr},
        {"mnuEmployeemenu(0)", "Text49", nullptr},
        {"mnuExammastercreation(0)", "Text12", nullptr},
        {"mnuAdmission(2)", "Text15", nullptr},
        {"mnuExamResult(0)", "Text25", nullptr},
        {"mnuTimetable(0)", "Text15", nullptr},
    };
    // Esc in every pick list that comes up, counted; any other window is a fault.
    const QStringList pickLists{"FrmSelection", "FrmMultiColSelection", "VQ_FrmSelection", "VQ_FrmMulticolSelection"};
    int lists = 0;
    QStringList others;
    QPointer<QWidget> handled;
    QTimer esc;
    esc.setInterval(5);
    QObject::connect(&esc, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w == handled)
            return;
        if (!w->isActiveWindow()) {
            w->activateWindow();
            return;
        }
        handled = w;
        if (!pickLists.contains(w->objectName())) {
            others << w->objectName();
            w->close();
            return;
        }
        ++lists;
        QWidget *f = focused();
        pressKey(f && w->isAncestorOf(f) ? f : w, Qt::Key_Escape);
    });
    esc.start();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.menuKey) + " " + c.box);
        QWidget *screen = nullptr;
        if (c.instance) {
            click(main_->toolButton(QString::fromLatin1(c.menuKey)));
            settle();
            screen = ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(c.instance));
        } else {
            screen = openByMouse(QString::fromLatin1(c.menuKey));
        }
        ASSERT_NE(screen, nullptr);
        if (c.first)
            click(find<QAbstractButton>(screen, QString::fromLatin1(c.first)));
        auto *box = find<QLineEdit>(screen, QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        focus(box);
        box->clear();
        lists = 0;
        pressKey(box, Qt::Key_Return);
        settle();
        EXPECT_EQ(lists, 1) << "Enter in the empty box opened no list";
        EXPECT_EQ(focused(), box) << "Esc in the list took the keyboard away";
        EXPECT_EQ(box->text(), QString());
        pressKey(box, Qt::Key_Return);
        settle();
        if (c.next) {
            EXPECT_EQ(lists, 1) << "Enter after Esc opened the list again";
            ASSERT_TRUE(focused());
            EXPECT_EQ(focused()->objectName().toStdString(), c.next) << "Enter after Esc";
        } else {
            EXPECT_EQ(lists, 2) << "Enter after Esc in a box the save asks for opened no list";
            EXPECT_EQ(focused(), box) << "the empty box the save asks for let the keyboard go";
        }
        EXPECT_EQ(others, QStringList()) << "windows other than a pick list came up";
        others.clear();
    }
}

// Student > Admission from the menu, from the keyboard: the class typed, the section box
// passed by Enter, Esc in its list and Enter, the student's boxes typed; Accept saves the
// student without a section, with the class's first roll number, and the demand bill
// creation offers her with her class.
TEST_F(ScreenKeys, AnAdmissionLeftWithoutASectionIsSavedAndOfferedForBilling)
{
    cnn().execScript(QStringLiteral(
        "INSERT INTO Dt (Fromyear, Toyear) VALUES ('2024-04-01', '2025-03-31');"
        "INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2024-25');"
        "INSERT INTO Lmedium (Lmediumno, Lmedium) VALUES (1, 'HINDI');"
        "INSERT INTO Class (Classcode, Class) VALUES (1, 'V');"
        "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A'), (2, 'B');"));
    Date::setToday(Date(2024, 6, 15));
    struct TodayBack {
        ~TodayBack() { Date::setToday(Date()); }
    } todayBack;
    QWidget *screen = openByMouse(QStringLiteral("mnuAdmission(0)"));
    ASSERT_NE(screen, nullptr);
    const auto typeAndEnter = [](const QString &text) {
        QTest::keyClicks(focused(), text);
        pressKey(Qt::Key_Return);
        settle();
    };
    ASSERT_EQ(focused(), find<QLineEdit>(screen, QStringLiteral("Text43")));
    typeAndEnter(QStringLiteral("2024-25"));
    typeAndEnter(QStringLiteral("hindi"));
    typeAndEnter(QStringLiteral("v"));
    auto *section = find<QLineEdit>(screen, QStringLiteral("Text46"));
    ASSERT_EQ(focused(), section);
    bool listed = false;
    whenModal(QStringLiteral("FrmSelection"), [&](QWidget *list) {
        listed = true;
        pressKey(focused() ? focused() : list, Qt::Key_Escape);
    });
    pressKey(Qt::Key_Return);
    settle();
    EXPECT_TRUE(listed) << "Enter in the empty section opened no list";
    ASSERT_EQ(focused(), section);
    pressKey(Qt::Key_Return);
    settle();
    ASSERT_EQ(focused(), find<QLineEdit>(screen, QStringLiteral("Text35")));
    EXPECT_EQ(find<QLineEdit>(screen, QStringLiteral("Text35"))->text(), QStringLiteral("1"));
    pressKey(Qt::Key_Return);
    settle();
    ASSERT_EQ(focused(), find<QLineEdit>(screen, QStringLiteral("Text5")));
    typeAndEnter(QStringLiteral("puja"));
    pressKey(Qt::Key_Return); // no date of birth
    settle();
    ASSERT_EQ(focused(), find<QLineEdit>(screen, QStringLiteral("Text47")));
    typeAndEnter(QStringLiteral("f"));
    auto *father = find<QLineEdit>(screen, QStringLiteral("Text10"));
    click(father);
    QTest::keyClicks(father, QStringLiteral("mohan"));
    msgs->yes();
    click(find<QAbstractButton>(screen, QStringLiteral("Command2")));
    settle();
    EXPECT_EQ(rows(QStringLiteral("SELECT Studentname, Classcode, COALESCE(Sectioncode, -1), Rollno FROM Admission")),
              QStringList{"PUJA|1|-1|1"});
    QStringList offered;
    for (const fees::UnbilledStudent &u : fees::ListUnbilledStudents(cnn(), 1, 1))
        offered << u.name + QLatin1Char('|') + u.section;
    EXPECT_EQ(offered, QStringList{"PUJA|"});
}

// Voucher > Multi - Voucher Entry: an empty Mode Of Payment lets Enter on, as any box
// does (the line's Ok asks for it); a word that is no mode opens the list.
TEST_F(ScreenKeys, EnterLeavesAnEmptyModeOfPayment)
{
    QWidget *screen = openByMouse(QStringLiteral("mnumultivoucher(0)"));
    ASSERT_NE(screen, nullptr);
    auto *mode = find<QLineEdit>(screen, QStringLiteral("Text23"));
    focus(mode);
    mode->clear();
    pressKey(mode, Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the list opened for an empty box";
    EXPECT_NE(focused(), mode) << "Enter stayed in the empty Mode Of Payment";
    EXPECT_TRUE(focused() && screen->isAncestorOf(focused()));
}

// Voucher > Multi - Voucher Entry: a word that is no mode of payment opens the MODE OF PAYMENTS
// list with no row chosen and none looking current; Enter alone there keeps the word for the
// box's own check. The first Down or Up stands on the first row, CASH, and Enter takes it (it
// took the second row, or with Up nothing, the word left in the box); the next Down the second.
TEST_F(ScreenKeys, TheModeOfPaymentListTakesTheRowTheClerkMovesTo)
{
    QWidget *screen = openByMouse(QStringLiteral("mnumultivoucher(0)"));
    ASSERT_NE(screen, nullptr);
    auto *mode = find<QLineEdit>(screen, QStringLiteral("Text23"));
    const struct Case {
        const char *what;
        QList<Qt::Key> keys; // in the list, before its Enter
        const char *taken;   // the box's text afterwards
    } cases[] = {
        {"Enter alone", {}, "Q"},
        {"Down, Enter", {Qt::Key_Down}, "CASH"},
        {"Up, Enter", {Qt::Key_Up}, "CASH"},
        {"Down, Down, Enter", {Qt::Key_Down, Qt::Key_Down}, "CHEQUE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        focus(mode);
        mode->selectAll();
        QTest::keyClicks(mode, QStringLiteral("Q"));
        bool listed = false;
        whenModal(QStringLiteral("FrmSelection"), [&](QWidget *list) {
            listed = true;
            auto *grid = list->findChild<ui::FlexGrid *>();
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->FocusRect(), 0) << "a row looks current though none is chosen";
            for (const Qt::Key k : c.keys)
                QTest::keyClick(grid, k);
            if (!c.keys.isEmpty()) {
                EXPECT_NE(grid->FocusRect(), 0) << "the row moved to does not look current";
            }
            QTest::keyClick(grid, Qt::Key_Return);
        });
        pressKey(mode, Qt::Key_Return);
        settle();
        EXPECT_TRUE(listed) << "Enter opened no list";
        EXPECT_EQ(mode->text(), QString::fromLatin1(c.taken));
        MsgScript lenient(MsgScript::Lenient);
        closePopups();
    }
}

// Fees > Money Receipt: Ctrl+A in Serial No. selects the number, so that a digit typed
// then replaces it.
TEST_F(ScreenKeys, CtrlASelectsTheTextOfANumberBox)
{
    QWidget *screen = openByMouse(QStringLiteral("mnuMreceipt(0)"));
    ASSERT_NE(screen, nullptr);
    auto *number = find<QLineEdit>(screen, QStringLiteral("Text1"));
    focus(number);
    number->setText(QStringLiteral("3"));
    number->end(false);
    QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(number->selectedText(), QStringLiteral("3"));
    QTest::keyClicks(number, QStringLiteral("2"));
    EXPECT_EQ(number->text(), QStringLiteral("2"));
}

} // namespace

namespace {

// A screen with a line typed above a list or grid, added by the line's Ok.
struct LineScreen
{
    const char *what;
    const char *menuKey;
    const char *first; // the line's first box
    const char *start; // where the walk on empty masters begins: past the line's boxes whose
                       // lists hold rows whatever the masters (fixed words, the week's days)
    const char *ok;    // the line's Ok
    const char *reach = "Command2"; // where Enter alone leads (Accept)
    bool modal = false;             // the menu item opens the screen in a window of its own and waits
    // Date boxes that open on today's date, which a new data file's year (it has none yet)
    // refuses: they are emptied first, which the year check lets by.
    const char *dated = nullptr;
};

const LineScreen kLineScreens[] = {
    {"Student > Admission, the documents", "mnuAdmission(0)", "Text58", "Text58", "Command20"},
    {"Fees > Monthly Fee Receipt", "mnuMreceipt(1)", "Text9", "Text9", "Command1"},
    {"Voucher > Voucher Type, the Cr and Dr groups", "mnuAccountmastercreation(2)", "Combo4", "Combo4", "Command5"},
    {"Library > Books Return", "mnuReturn(0)", "Text16", "Text16", "Command1"},
    {"Fees > Monthly Fee Structure", "mnuMreceipt(6)", "Text20", "Text20", "Command1"},
    {"Fees > Admission Fee Structure", "mnuMreceipt(7)", "Text20", "Text20", "Command1"},
    {"Fees > Demand Bill Creation", "mnuMreceipt(3)", "Text20", "Text20", "Command1"},
    // (From its Ok on empty masters: the return date the line offers lies past this data file's year.)
    {"Library > Books Issue", "mnuLibissue(0)", "Text9", "Command1", "Command1"},
    {"Transport > Bus, its route", "mnuTransportMasterCreation(0)", "Text12", "Text12", "Command6"},
    // (Accept waits for a balanced schedule: the walk goes on to the loan's totals.)
    {"Employee > Loan, its instalments", "mnuEmployeemenu(11)", "Text10", "Text10", "Command8", "Text13"},
    // (Enter starts a new line in the declaration, which Esc leaves.)
    {"Employee > Bio-Data, the qualifications and experiences", "mnuEmployeemenu(0)", "Text39", "Text39", "Command10",
     "Text46"},
    {"Fees > Project Student Fee Plan", "mnuFeeMasterCreation(3)", "Text8", "Text5", "Command1", "Command2", true},
    {"Fees > Staff Discount Master", "mnuFeeMasterCreation(2)", "Text3", "Text5", "Command1", "Command2", true},
    {"Employee > Attendance", "mnuEmployeemenu(7)", "Text18", "Text9", "Command1", "Command2", false,
     "MaskEdBox1 MaskEdBox2"},
    {"Employee > Service Record, the salary", "mnuEmployeemenu(1)", "Text22", "Text2", "Command8"},
    {"Exam > Exam Schedule", "mnuExamSchedule(0)", "Text17", "Command1", "Command1"},
    {"Exam > Time Table", "mnuTimetable(0)", "Text12", "Command1", "Command1"},
    {"Exam > Regular Test Result", "mnuRegularTestR(0)", "Text15", "Text19", "Command1"},
    {"Exam > Syllabus", "mnusyllabus(0)", "Text10", "Text6", "Command1"},
    {"Exam > Book List", "MnuBookList(0)", "Text9", "Text6", "Command1"},
    // (The line is the window: Ok stores it, and the walk goes on to Reject.)
    {"Exam > Class Wise Exam Waitage", "mnuExammastercreation(10)", "Text1", "Text5", "Command1", "Command4", true},
    {"Exam > Subject, its marks scheme", "mnuExammastercreation(3)", "Text20", "Text5", "Command5"},
    {"Library > Book, recommended for", "mnuLibMastercreation(0)", "Text20", "Command9", "Command9"},
    {"Stock > Opening Stock", "mnuOpStock(0)", "Combo4", "Text2", "Command1", "Command4"},
    {"Stock > Purchase", "mnuPurchase(0)", "Text29", "Text2", "Command1"},
    {"Stock > Sale", "mnusale(0)", "Text33", "Text2", "Command1"},
    {"Voucher > Multi - Voucher Entry", "mnumultivoucher(0)", "Text5", "Text6", "Command1"},
};

// The name the walk gives a widget: its own, or that of the box it belongs to.
QString walkName(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return p->objectName();
    return QString::fromLatin1(w ? w->metaObject()->className() : "nothing");
}

// Enter as the keyboard sends it (to the window that takes the keys: a list the screen
// dropped down takes it), then the events it caused.
void pressEnter()
{
    if (QWindow *w = QGuiApplication::focusWindow())
        QTest::keyClick(w, Qt::Key_Return);
    else
        pressKey(Qt::Key_Return);
    settle();
}

// The data file as a new organisation has it: the account groups among its rows.
class LineOkKeys : public ScreenKeys
{
protected:
    void SetUp() override
    {
        ScreenKeys::SetUp();
        if (IsSkipped())
            return;
        accounts::writeStarterRows(cnn());
    }
};

// The focus put in a box as the clerk's Tab would; a list the box drops down as it takes
// the focus is closed with Esc, so that the typing goes into the box.
void focusBox(QWidget *box)
{
    box->setFocus(Qt::TabFocusReason);
    settle();
    if (QWidget *popup = QApplication::activePopupWidget()) {
        QTest::keyClick(popup, Qt::Key_Escape);
        settle();
    }
    ASSERT_EQ(focused(), box) << "could not focus " << box->objectName().toStdString();
}

// While it lives, a window that opens modally (a pick list) is answered as the walking
// clerk answers it, with Enter (or with Esc, leaving the list without a choice); one that
// stays up after a few is closed.
class ModalAnswer
{
public:
    int opened = 0;

    // own: the screen's own window, when it is a modal one, which is left alone.
    explicit ModalAnswer(QWidget *own = nullptr, Qt::Key answer = Qt::Key_Return) : own_(own)
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == own_) {
                last_ = nullptr;
                return;
            }
            if (modal != last_) {
                last_ = modal;
                tries_ = 0;
                ++opened;
                // A pick list over a blank box stands on no row: Down stands on its first.
                if (answer == Qt::Key_Return && modal->objectName().endsWith(QLatin1String("Selection")))
                    QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Down);
            }
            if (++tries_ > 3) {
                if (auto *dlg = qobject_cast<QDialog *>(modal))
                    dlg->reject();
                else
                    modal->close();
                return;
            }
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, answer);
        });
        timer_.start();
    }

private:
    QTimer timer_;
    QPointer<QWidget> own_;
    QPointer<QWidget> last_;
    int tries_ = 0;
};

// From `start`, Enter alone until the focus is on `reach` (a list on the way answered
// with `answer`, Enter or Esc; a drop-down left with Esc): the widgets met on the way; the
// walk gives up after `limit` presses.
struct Walk
{
    QStringList path;
    bool reached = false;
};
Walk walkToAccept(QWidget *screen, QWidget *start, const char *reach, Qt::Key answer = Qt::Key_Return, int limit = 40)
{
    Walk walk;
    auto *accept = find<QWidget>(screen, QString::fromLatin1(reach));
    focusBox(start);
    ModalAnswer lists(screen->window(), answer);
    for (int i = 0; i < limit; ++i) {
        QWidget *now = focused();
        if (now == accept) {
            walk.reached = true;
            break;
        }
        walk.path << walkName(now);
        if (QWidget *popup = QApplication::activePopupWidget()) {
            // A box's own drop-down, left without a choice: the line stays blank.
            QTest::keyClick(popup, Qt::Key_Escape);
            settle();
            walk.path << QStringLiteral("(a drop-down, left with Esc)");
        }
        const int before = lists.opened;
        pressEnter();
        if (lists.opened > before)
            walk.path << QStringLiteral("(a list)");
    }
    return walk;
}

// Each screen of the table walked by Enter alone, the lists on the way answered with
// `answer`: the walk goes on past the line, adds nothing and says nothing, and reaches
// Accept. Answered with Enter, the lists lead on to the line's Ok, which the walk passes.
class LineWalk : public ScreenKeys
{
protected:
    void walkEveryLineScreen(Qt::Key answer)
    {
        for (const LineScreen &s : kLineScreens) {
            SCOPED_TRACE(s.what);
            auto walkIn = [&s, answer, this](QWidget *screen) {
                if (s.dated)
                    for (const QString &name : QString::fromLatin1(s.dated).split(QLatin1Char(' ')))
                        find<QLineEdit>(screen, name)->clear();
                msgs->clear();
                const char *from = answer == Qt::Key_Return ? s.start : s.first;
                const Walk walk = walkToAccept(screen, find<QWidget>(screen, QString::fromLatin1(from)), s.reach, answer);
                EXPECT_TRUE(walk.reached) << "the walk by Enter went " << walk.path.join(QStringLiteral(" ")).toStdString();
                if (answer == Qt::Key_Return) {
                    EXPECT_TRUE(walk.path.contains(QString::fromLatin1(s.ok)))
                        << "the walk did not pass the line's Ok: " << walk.path.join(QStringLiteral(" ")).toStdString();
                }
                EXPECT_EQ(msgs->texts(), QStringList()) << "on the walk " << walk.path.join(QStringLiteral(" ")).toStdString();
                for (auto *list : screen->findChildren<QListWidget *>())
                    EXPECT_EQ(list->count(), 0) << list->objectName().toStdString();
            };
            if (s.modal) {
                QAction *a = item(QString::fromLatin1(s.menuKey));
                ASSERT_NE(a, nullptr);
                withModal([a] { a->trigger(); }, walkIn);
            } else {
                QWidget *screen = openByMouse(QString::fromLatin1(s.menuKey));
                ASSERT_NE(screen, nullptr);
                walkIn(screen);
            }
            tidyUp();
        }
    }
};

// Enter alone through each screen's line with the line left blank (the lists the line's
// boxes open hold nothing yet, so Enter in them chooses nothing): on the line's Ok it goes
// on past the line, adds nothing and says nothing, and the walk reaches Accept.
TEST_F(LineWalk, EnterOnABlankLinesOkGoesOnToAccept)
{
    walkEveryLineScreen(Qt::Key_Return);
}

// Stock > Sale before any product is made: Enter on the blank PARTICULARS opens the empty
// product list once, Enter in it picks nothing and leaves the focus in the box, and the
// next Enter goes on past the item line to the invoice's charges, with nothing said.
TEST_F(LineWalk, TheSalesParticularsWithNoProductsLetEnterOn)
{
    QWidget *screen = openByMouse(QStringLiteral("mnusale(0)"));
    ASSERT_NE(screen, nullptr);
    msgs->clear();
    const Walk walk = walkToAccept(screen, find<QWidget>(screen, QStringLiteral("Text33")), "Text12", Qt::Key_Return, 6);
    EXPECT_TRUE(walk.reached) << "the walk by Enter went " << walk.path.join(QStringLiteral(" ")).toStdString();
    EXPECT_EQ(walk.path, (QStringList{"Text33", "(a list)", "Text33"}));
    EXPECT_EQ(msgs->texts(), QStringList());
}

// A school's masters: one row in each list that the lines' boxes open, and the rows a new
// organisation's data file gets (the account groups and the settings that name them).
class FilledLineWalk : public LineWalk
{
protected:
    void SetUp() override
    {
        LineWalk::SetUp();
        if (IsSkipped())
            return;
        accounts::writeStarterRows(cnn());
        struct Row
        {
            const char *table;
            const char *columns;
            db::Params values;
        };
        const Row rows[] = {
            {"Document", "Documentno, Document", {1, "BIRTH CERTIFICATE"}},
            {"Qualification", "QualificationCode, Qualification", {1, "GRADUATE"}},
            {"Experience", "Experienceno, Experiencename", {1, "TEACHING"}},
            {"Class", "Classcode, Class", {1, "NURSERY"}},
            {"Busstop", "Busstopno, Busstop, Charge", {1, "STATION ROAD", 0}},
            {"FeeMonth", "FeeMonthno, FeeMonthname", {1, "APRIL"}},
            {"ProjectType", "Sno, Sname", {1, "SCIENCE FAIR"}},
            {"SyllabusMonth", "Sno, Sname", {1, "APRIL"}},
            {"Subject", "Subcode, Subname", {1, "ENGLISH"}},
            {"Exam", "Examno, Examname", {1, "HALF YEARLY"}},
            {"Recomended", "Recomendedno, Recomended", {1, "CLASS V"}},
            {"Party", "Pcode, Pname, Acctype", {101, "TUITION FEE", 6}},
            {"Party", "Pcode, Pname, Acctype", {102, "RAM KUMAR", 3}},
            {"Party", "Pcode, Pname, Acctype", {103, "ASHA VERMA", 2}},
            {"Party", "Pcode, Pname, Acctype", {104, "BASIC PAY", 10}},
            {"AttendanceType", "Sno, Type, Attendancetype, Sname", {1, "P", "PRESENT", "P"}},
            {"Empmaster", "Empno, Empname", {1, "RAM KUMAR"}},
            {"Admission", "Admissionno, Studentname, Pcode, Classcode, Admissiondate",
             {1, "ASHA VERMA", 103, 1, "2026-04-01"}},
            {"Product", "Pno1, Pname, Type", {1, "NOTE BOOK", 1}},
            {"Product", "Pno1, Pname, Type", {2, "ENGLISH READER", 2}},
            {"Bookmaster", "Bookserialno, Pno1, Title", {1, 2, "ENGLISH READER"}},
            {"Stock", "Pno1, Stock, Qty", {2, 2, 5}},
        };
        for (const Row &r : rows) {
            const QStringList marks(int(r.values.size()), QStringLiteral("?"));
            cnn().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(QString::fromLatin1(r.table), QString::fromLatin1(r.columns), marks.join(QLatin1Char(','))),
                       r.values);
        }
    }
};

// The same walk from each line's first box with the masters filled, every list on the way
// left with Esc: the box stays blank, and Enter on it goes on past the line (no list again,
// no line added, no "Duplicate ... Not Allowed ???").
TEST_F(FilledLineWalk, EnterAfterEscInALinesListGoesOnPastTheLine)
{
    walkEveryLineScreen(Qt::Key_Escape);
}

// A line of one box whose list a clerk walks by Enter: Enter on the blank box opens its list
// (a drop-down stands open as the box takes the keyboard, and its first row is chosen with
// Down), Enter takes the list's first row and Enter on Ok adds it; the same again takes that
// row once more, and the Ok refuses it as a duplicate with the line's message. The box is left
// blank with the keyboard in it, and the next Enter goes on past the line: Enter alone gets past
// a line already filled.
TEST_F(FilledLineWalk, EnterPastALineRefusedAsADuplicate)
{
    const struct Case {
        const char *what;
        const char *menuKey;
        const char *box;
        const char *ok;
        const char *past; // where the keyboard goes past the line
        const char *list;
        const char *said;
    } cases[] = {
        {"Student > Admission, the documents", "mnuAdmission(0)", "Text58", "Command20", "Text59", "List1",
         "Duplicate Document Not Allowed ???"},
        {"Voucher > Voucher Type, the Cr groups", "mnuAccountmastercreation(2)", "Combo4", "Command5", "Combo5", "List1",
         "Duplicate Account Not Allowed ???"},
        {"Library > Book, recommended for", "mnuLibMastercreation(0)", "Text20", "Command9", "Command2", "List1",
         "Duplicate Document Not Allowed ???"},
        {"Transport > Bus, its route", "mnuTransportMasterCreation(0)", "Text12", "Command6", "Command2", "List1",
         "Duplicate Stop Name Not Allowed ???"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *screen = openByMouse(QString::fromLatin1(c.menuKey));
        ASSERT_NE(screen, nullptr);
        auto *box = find<QWidget>(screen, QString::fromLatin1(c.box));
        auto *ok = find<QWidget>(screen, QString::fromLatin1(c.ok));
        auto *list = find<QListWidget>(screen, QString::fromLatin1(c.list));
        box->setFocus(Qt::TabFocusReason);
        settle();
        msgs->clear();
        {
            ModalAnswer lists(screen->window(), Qt::Key_Return);
            for (int line = 0; line < 2; ++line) {
                for (int i = 0; i < 6 && focused() != ok; ++i) {
                    if (QApplication::activePopupWidget())
                        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Down);
                    pressEnter();
                }
                ASSERT_EQ(focused(), ok) << "Enter does not lead from " << c.box << " to " << c.ok;
                pressEnter();
            }
        }
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.said)});
        EXPECT_EQ(list->count(), 1);
        EXPECT_EQ(focused(), box);
        EXPECT_TRUE(ui::KeyRouter::isBlank(box)) << "the duplicate stays in " << c.box;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "its list dropped down again";
        pressEnter();
        EXPECT_EQ(walkName(focused()), QString::fromLatin1(c.past));
        EXPECT_EQ(list->count(), 1);
        EXPECT_EQ(msgs->count(), 1);
        tidyUp();
    }
}

// Voucher > Voucher Type: Esc in a group's list, which drops down as the blank box takes the
// keyboard, leaves the box blank; the first Enter then goes on past the line (to the other
// side's groups, and from there to Accept), as the guide has it, not to the line's Ok.
TEST_F(FilledLineWalk, EnterAfterEscInAVoucherTypesGroupListGoesOnPastTheLine)
{
    QWidget *screen = openByMouse(QStringLiteral("mnuAccountmastercreation(2)"));
    ASSERT_NE(screen, nullptr);
    find<QWidget>(screen, QStringLiteral("Combo4"))->setFocus(Qt::TabFocusReason);
    settle();
    QStringList walk;
    for (int i = 0; i < 2; ++i) {
        walk << walkName(focused());
        if (!QApplication::activePopupWidget()) {
            walk << QStringLiteral("(no list)");
            break;
        }
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        settle();
        pressEnter();
    }
    walk << walkName(focused());
    EXPECT_EQ(walk, (QStringList{"Combo4", "Combo5", "Command2"}));
    EXPECT_EQ(msgs->texts(), QStringList());
}

// A line typed in full is added by Enter on its Ok, as ever; one typed in part is pressed
// too, and refused with the line's own message; the walk to Ok is by Enter.
TEST_F(LineOkKeys, EnterOnAFilledLinesOkAddsItAndAPartLineIsRefused)
{
    for (const char *sql : {"INSERT INTO Document (Documentno, Document) VALUES (1, 'BIRTH CERTIFICATE')",
                            "INSERT INTO AccountGroup (Groupno, Groupname) VALUES (99, 'SCHOOL FUNDS')"})
        cnn().exec(QString::fromLatin1(sql));
    struct Case
    {
        const char *what;
        const char *menuKey;
        const char *box;   // typed into, then Enter up to the Ok
        const char *typed;
        const char *ok;
        const char *list;  // the list the line goes to (none: a grid)
        QStringList lines; // the list's lines afterwards
        QStringList said;
    } cases[] = {
        {"Admission, a document", "mnuAdmission(0)", "Text58", "BIRTH CERTIFICATE", "Command20", "List1",
         {"BIRTH CERTIFICATE"}, {}},
        {"Voucher Type, a Cr group", "mnuAccountmastercreation(2)", "Combo4", "SCHOOL FUNDS", "Command5", "List1",
         {"SCHOOL FUNDS"}, {}},
        {"Voucher Type, a Dr group", "mnuAccountmastercreation(2)", "Combo5", "SCHOOL FUNDS", "Command1", "List2",
         {"SCHOOL FUNDS"}, {}},
        {"Monthly Fee Receipt, a paid amount without its month", "mnuMreceipt(1)", "Text20", "100", "Command1",
         nullptr, {}, {"Select Fee-Month ???"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *screen = openByMouse(QString::fromLatin1(c.menuKey));
        ASSERT_NE(screen, nullptr);
        auto *box = find<QWidget>(screen, QString::fromLatin1(c.box));
        auto *ok = find<QWidget>(screen, QString::fromLatin1(c.ok));
        focusBox(box);
        QTest::keyClicks(focused(), QString::fromLatin1(c.typed));
        for (int i = 0; i < 8 && focused() != ok; ++i)
            pressEnter();
        ASSERT_EQ(focused(), ok) << "Enter does not lead from " << c.box << " to " << c.ok;
        msgs->clear();
        pressEnter();
        EXPECT_EQ(msgs->texts(), c.said);
        if (c.list) {
            QStringList lines;
            auto *list = find<QListWidget>(screen, QString::fromLatin1(c.list));
            for (int i = 0; i < list->count(); ++i)
                lines << list->item(i)->text();
            EXPECT_EQ(lines, c.lines);
        }
        tidyUp();
    }
}

// Voucher Type: a group already in its side's list is refused with its message when it
// is added again, and the list keeps it once; the other side may hold it too.
TEST_F(LineOkKeys, AVoucherTypesGroupAddedTwiceStandsInItsListOnce)
{
    cnn().exec(QStringLiteral("INSERT INTO AccountGroup (Groupno, Groupname) VALUES (99, 'SCHOOL FUNDS')"));
    QWidget *screen = openByMouse(QStringLiteral("mnuAccountmastercreation(2)"));
    ASSERT_NE(screen, nullptr);
    auto lines = [screen](const char *name) {
        QStringList out;
        auto *list = find<QListWidget>(screen, QString::fromLatin1(name));
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    };
    for (const auto &[comboName, okName] : {std::pair{"Combo4", "Command5"}, std::pair{"Combo5", "Command1"}}) {
        auto *combo = find<QWidget>(screen, QString::fromLatin1(comboName));
        auto *ok = find<QWidget>(screen, QString::fromLatin1(okName));
        for (int time = 0; time < 2; ++time) {
            focusBox(combo);
            QTest::keyClicks(focused(), QStringLiteral("school funds"));
            pressEnter();
            ASSERT_EQ(focused(), ok);
            pressEnter();
        }
    }
    EXPECT_EQ(msgs->texts(), (QStringList{"Duplicate Account Not Allowed ???", "Duplicate Account Not Allowed ???"}));
    EXPECT_EQ(lines("List1"), QStringList{"SCHOOL FUNDS"});
    EXPECT_EQ(lines("List2"), QStringList{"SCHOOL FUNDS"});
}

} // namespace

namespace {

// A click (or a double-click) on a part of a screen's window's title bar (its maximise,
// minimise or restore button, its icon, its caption), the pointer moved over it first as
// the mouse does.
void clickTitleBar(QMdiSubWindow *sub, QStyle::SubControl part, bool twice = false)
{
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = int(sub->windowState());
    opt.text = sub->windowTitle();
    opt.icon = sub->windowIcon();
    opt.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
    const QPoint at = sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, part, sub).center();
    QTest::mouseMove(sub, at);
    if (twice)
        QTest::mouseDClick(sub, Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(sub, Qt::LeftButton, {}, at);
    settle();
}

// A click on one of the buttons that a maximised screen's window keeps in the main
// window's menu bar (minimise, restore, close).
void clickMaximisedButton(QMdiSubWindow *sub, QStyle::SubControl button)
{
    QWidget *buttons = sub->maximizedButtonsWidget();
    ASSERT_NE(buttons, nullptr) << "the maximised window has no buttons in the menu bar";
    QStyleOptionComplex opt;
    opt.initFrom(buttons);
    opt.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    const QPoint at = buttons->style()->subControlRect(QStyle::CC_MdiControls, &opt, button, buttons).center();
    QTest::mouseMove(buttons, at);
    QTest::mouseClick(buttons, Qt::LeftButton, {}, at);
    settle();
}

// What the clerk typed into a box stays when the keyboard only comes back to it: a menu
// of the main window opened and closed with Esc (by its key or by the mouse), Ctrl+Tab to
// the other screen and Ctrl+Shift+Tab back, another screen's menu item and then this
// one's again, another window in front and then the main window again, the screen's window
// maximised and restored (its buttons, a double-click on its title bar, its icon's menu),
// minimised and restored, the main window maximised and restored. What is typed next goes
// on after the text. Moving into the box (Enter from the box before it, Shift+Tab from the
// button after it) selects its whole text: what is typed next replaces it.
TEST_F(ScreenKeys, TypingGoesOnInABoxThatTheKeyboardComesBackTo)
{
    const QString classes = QStringLiteral("mnuStudentMastercreation(0)");
    const QString months = QStringLiteral("mnuFeeMasterCreation(1)");
    QWidget *screen = openByMouse(classes);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(openByMouse(months), nullptr); // the other screen, after this one
    ASSERT_EQ(openByMouse(classes), screen);
    auto *box = find<QLineEdit>(screen, QStringLiteral("Text2"));
    ASSERT_EQ(focused(), box);
    QMdiSubWindow *window = screenWindowOf(screen);

    // Esc until no menu is open and the menu bar has given the keyboard back.
    auto closeMenus = [] {
        for (int i = 0; i < 3 && (QApplication::activePopupWidget() || qobject_cast<QMenuBar *>(focused())); ++i) {
            QWidget *to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : focused();
            QTest::keyClick(to, Qt::Key_Escape);
            settle();
        }
    };
    auto menuOpened = [] {
        settle();
        EXPECT_NE(qobject_cast<QMenu *>(QApplication::activePopupWidget()), nullptr) << "no menu opened";
    };
    // Ctrl held down while Tab (or Shift+Tab) is pressed, as the clerk switches screens.
    auto switchScreens = [](Qt::Key key, Qt::KeyboardModifiers mods) {
        QWidget *from = focused();
        QTest::keyPress(from, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyClick(from, key, mods | Qt::ControlModifier);
        QTest::keyRelease(from, Qt::Key_Control);
        settle();
    };
    QMenuBar *bar = main_->menuBar();
    QAction *fees = nullptr;
    for (QAction *a : bar->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String("mnuFees"))
            fees = a;
    ASSERT_NE(fees, nullptr);

    const struct Case {
        const char *what;
        std::function<void()> way;
        const char *holds; // the box's text after "ABC", the way, and "DEF"
    } cases[] = {
        {"a menu opened by its key and closed with Esc",
         [&] {
             QTest::keyClick(box, Qt::Key_F, Qt::AltModifier);
             menuOpened();
             closeMenus();
         },
         "ABCDEF"},
        {"a menu opened by the mouse and closed with Esc",
         [&] {
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fees).center());
             menuOpened();
             closeMenus();
         },
         "ABCDEF"},
        {"Ctrl+Tab to the other screen and Ctrl+Shift+Tab back",
         [&] {
             switchScreens(Qt::Key_Tab, Qt::NoModifier);
             EXPECT_FALSE(focused() && screen->isAncestorOf(focused())) << "Ctrl+Tab did not leave the screen";
             switchScreens(Qt::Key_Backtab, Qt::ShiftModifier);
         },
         "ABCDEF"},
        {"the other screen's menu item, then this one's again",
         [&] {
             openByMouse(months);
             openByMouse(classes);
         },
         "ABCDEF"},
        {"another window in front, then the main window again",
         [&] {
             QWidget other;
             other.setObjectName(QStringLiteral("AnotherWindow"));
             other.resize(200, 100);
             showWindow(&other);
             EXPECT_FALSE(main_->isActiveWindow());
             main_->activateWindow();
             settle();
         },
         "ABCDEF"},
        {"its window's maximise button, then the maximised window's restore button",
         [&] {
             clickTitleBar(window, QStyle::SC_TitleBarMaxButton);
             EXPECT_TRUE(window->isMaximized());
             clickMaximisedButton(window, QStyle::SC_MdiNormalButton);
             EXPECT_FALSE(window->isMaximized());
         },
         "ABCDEF"},
        {"a double-click on its window's title bar, then the maximised window's restore button",
         [&] {
             clickTitleBar(window, QStyle::SC_TitleBarLabel, true);
             EXPECT_TRUE(window->isMaximized());
             clickMaximisedButton(window, QStyle::SC_MdiNormalButton);
             EXPECT_FALSE(window->isMaximized());
         },
         "ABCDEF"},
        {"its window's minimise button, then the minimised window's restore button",
         [&] {
             clickTitleBar(window, QStyle::SC_TitleBarMinButton);
             EXPECT_TRUE(window->isMinimized());
             clickTitleBar(window, QStyle::SC_TitleBarNormalButton);
             EXPECT_FALSE(window->isMinimized());
         },
         "ABCDEF"},
        {"its window's icon menu, Maximize by its key, then the maximised window's restore button",
         [&] {
             clickTitleBar(window, QStyle::SC_TitleBarSysMenu);
             auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
             ASSERT_NE(menu, nullptr) << "the window's icon opened no menu";
             QTest::keyClick(menu, Qt::Key_X);
             settle();
             EXPECT_TRUE(window->isMaximized());
             clickMaximisedButton(window, QStyle::SC_MdiNormalButton);
             EXPECT_FALSE(window->isMaximized());
         },
         "ABCDEF"},
        {"the main window maximised and restored, the screen's window maximised",
         [&] {
             window->showMaximized();
             settle();
             main_->showMaximized();
             settle();
             main_->showNormal();
             main_->resize(kMaximisedMainWindow);
             settle();
             clickMaximisedButton(window, QStyle::SC_MdiNormalButton);
             EXPECT_FALSE(window->isMaximized());
         },
         "ABCDEF"},
        {"Enter from the box before it",
         [&] {
             pressKey(box, Qt::Key_Up);
             ASSERT_NE(focused(), box);
             pressKey(Qt::Key_Return);
         },
         "DEF"},
        {"Shift+Tab from the button after it",
         [&] {
             pressKey(box, Qt::Key_Tab);
             ASSERT_NE(focused(), box);
             pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
         },
         "DEF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(typedAroundAWay(box, c.way), QString::fromLatin1(c.holds));
        ASSERT_TRUE(main_->isActiveWindow());
    }
}

} // namespace

namespace {

// Keys typed as the keyboard sends them, to the box that has it, each one let through.
void typeKeys(const QString &keys)
{
    for (const QChar ch : keys) {
        QTest::keyClicks(focused(), QString(ch));
        settle();
    }
}

// Shows a stored record as the clerk does: its number typed in the screen's number box
// (Text1) and Enter.
void showStoredRecord(QWidget *screen, const QString &number)
{
    auto *box = find<QLineEdit>(screen, "Text1");
    focusBox(box);
    box->selectAll();
    typeKeys(number);
    pressKey(box, Qt::Key_Return);
    settle();
}

// Student > Misc Reports > Admission Register, its DATE PERIOD SELECTION, from the keyboard:
// each date it refuses with its message (the start date as the keyboard leaves it, the end
// date in its own Enter: before the start date, outside the year) stands selected in its box
// after the message, so that the date typed again replaces it from its first digit, and the
// period taken is the one typed last.
TEST_F(ScreenKeys, ADateThePeriodDialogRefusesIsTypedOverAfterItsMessage)
{
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    const QString outside = QStringLiteral("Date Must Be Between 01/04/2024 And 31/03/2025 ???");
    QStringList boxes; // each box's date after each retyping
    whenModal(QStringLiteral("FrmDatedialog"), [&](QWidget *d) {
        auto *start = find<ui::MaskedDateEdit>(d, QStringLiteral("MaskEdBox1"));
        auto *end = find<ui::MaskedDateEdit>(d, QStringLiteral("MaskEdBox2"));
        const struct Step {
            const char *typed; // then Enter
            ui::MaskedDateEdit *in; // where the keyboard is then
        } steps[] = {
            {"01042023", start}, // refused as it leaves the start box
            {"01052024", end},
            {"30042024", end},   // before the start date
            {"31032026", end},   // outside the year
        };
        for (const Step &step : steps) {
            typeKeys(QString::fromLatin1(step.typed));
            boxes << (focused() == start ? start : end)->Text();
            pressKey(Qt::Key_Return);
            settle();
            EXPECT_EQ(focused(), step.in) << "after " << step.typed;
        }
        typeKeys(QStringLiteral("31032025"));
        boxes << end->Text();
        pressKey(Qt::Key_Return);
        settle();
        if (d->isVisible()) // the period not taken: the test fails, and the run goes on
            static_cast<QDialog *>(d)->reject();
    });
    QAction *a = item(QStringLiteral("mnuAdmRpt(0)"));
    ASSERT_NE(a, nullptr);
    a->trigger();
    settle();
    EXPECT_EQ(boxes, (QStringList{"01/04/2023", "01/05/2024", "30/04/2024", "31/03/2026", "31/03/2025"}));
    EXPECT_EQ(msgs->texts(), (QStringList{outside, "To Date Cannot Be Less Than From Date ???", outside}));
    EXPECT_EQ(common::app().fromDate, Date(2024, 5, 1));
    EXPECT_EQ(common::app().toDate, Date(2025, 3, 31));
    tidyUp();
}

// Account > the Admission Book, Ctrl+D for another day: a date the day's dialog refuses
// ("Please Enter ValidDate ???") stands selected after the message, and the date typed again
// replaces it; the book shows that day.
TEST_F(ScreenKeys, ADateTheDayDialogRefusesIsTypedOverAfterItsMessage)
{
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    QWidget *book = openByMouse(QStringLiteral("mnuadmbook(0)"));
    ASSERT_NE(book, nullptr);
    QStringList shown;
    whenModal(QStringLiteral("Frmaskdailydate"), [&](QWidget *d) {
        auto *box = find<ui::MaskedDateEdit>(d, QStringLiteral("MaskEdBox1"));
        EXPECT_EQ(focused(), box);
        typeKeys(QStringLiteral("31022025"));
        shown << box->Text();
        pressKey(Qt::Key_Return);
        settle();
        EXPECT_EQ(focused(), box);
        typeKeys(QStringLiteral("28022025"));
        shown << box->Text();
        pressKey(Qt::Key_Return);
        settle();
        if (d->isVisible()) // the day not taken: the test fails, and the run goes on
            static_cast<QDialog *>(d)->reject();
    });
    pressKey(find<QWidget>(book, QStringLiteral("MSHFlexGrid1")), Qt::Key_D, Qt::ControlModifier);
    settle();
    EXPECT_EQ(shown, (QStringList{"31/02/2025", "28/02/2025"}));
    EXPECT_EQ(msgs->texts(), QStringList{"Please Enter ValidDate ???"});
    EXPECT_EQ(find<QLabel>(book, QStringLiteral("Label11"))->text(), QStringLiteral("28 February 2025"));
    tidyUp();
}

} // namespace

namespace {

// Hostel > Allotment: the months the charge is for ("Charge For No of Months") is no stop
// of the keyboard's: Enter from the charge goes on to the remarks, and so does Tab; the
// mouse reaches the months box, and Enter in it goes on to the remarks too.
TEST_F(ScreenKeys, EnterFromTheAllotmentsChargeGoesOnToItsRemarks)
{
    QWidget *screen = openByKeys(QStringLiteral("mnuHostalallotment(0)"));
    ASSERT_NE(screen, nullptr);
    auto *charge = find<QLineEdit>(screen, QStringLiteral("Text7"));
    auto *months = find<QLineEdit>(screen, QStringLiteral("Text17"));
    auto *remarks = find<QLineEdit>(screen, QStringLiteral("Text15"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        focusBox(charge);
        pressKey(charge, key);
        EXPECT_EQ(focused(), remarks);
    }
    click(months);
    ASSERT_EQ(focused(), months);
    pressKey(months, Qt::Key_Return);
    EXPECT_EQ(focused(), remarks);
}

// A class of forty students, their fee accounts, and an exam sheet's masters: the session,
// the exam, the subject with its marks scheme in the exam and the grade of its group.
class FilledGrids : public ScreenKeys
{
protected:
    void SetUp() override
    {
        ScreenKeys::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2024-25');"
            "INSERT INTO Exam (Examno, Examname) VALUES (1, 'HALF YEARLY');"
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'V');"
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
            "INSERT INTO Subgroup (Subgroupno, Subgroupname) VALUES (1, 'SCHOLASTIC');"
            "INSERT INTO Subsection (Subsectionno, Subsectionname) VALUES (1, 'PART A');"
            "INSERT INTO Subject (Subcode, Subname, Subgroup, SubSection) VALUES (1, 'ENGLISH', 1, 1);"
            "INSERT INTO Subjectdetail (Subcode, Examno, Fullmarks, Passmarks, Wtgper) VALUES (1, 1, 60, 20, 25);"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, GradePoint, Subgroup, SubSection) "
            "VALUES (1, 'A', 0, 100, 10, 1, 1);"));
        for (int i = 1; i <= kStudents; ++i) {
            cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 2)"),
                       {1000 + i, studentName(i)});
            cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Admissiondate, Studentname, Registrationno, "
                                      "Rollno, Pcode, Classcode, Sectioncode, Transfer) VALUES (?, ?, ?, ?, ?, ?, 1, 1, 0)"),
                       {100 + i, Date(2024, 4, 1), studentName(i), QStringLiteral("R%1").arg(100 + i), i, 1000 + i});
        }
    }

    static constexpr int kStudents = 40;
    static QString studentName(int i) { return QStringLiteral("STUDENT %1").arg(i, 2, 10, QLatin1Char('0')); }

    // Enter on a blank look-up box opens its list; Enter takes the list's row.
    static void enterThroughList(const char *list)
    {
        // A list over a blank box stands on no row: Down stands on its first, Enter takes it.
        whenModal(QString::fromLatin1(list), [](QWidget *w) {
            pressKey(focused() ? focused() : w, Qt::Key_Down);
            pressKey(focused() ? focused() : w, Qt::Key_Return);
        });
        pressKey(Qt::Key_Return);
        settle();
    }
    // What a list's choice brings up is read under the program's progress window, which
    // takes the test platform's activation with it when it goes (a desktop gives it back
    // to the window it was over).
    void keyboardBack()
    {
        if (!main_->isActiveWindow()) {
            main_->activateWindow();
            settle();
        }
    }
    // Typed into the box the clerk moved to, then Enter.
    static void typeAndEnter(const QString &text)
    {
        QTest::keyClicks(focused(), text);
        pressKey(Qt::Key_Return);
        settle();
    }
    // The wheel turned over the grid's cells, notch by notch (negative: down the rows).
    static void wheel(ui::FlexGrid *g, int notches)
    {
        for (int i = 0; i < std::abs(notches); ++i) {
            const QPoint at = g->viewport()->rect().center();
            QWheelEvent turn(at, g->viewport()->mapToGlobal(at), QPoint(), QPoint(0, notches < 0 ? -120 : 120),
                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(g->viewport(), &turn);
            settle();
        }
    }
};

// Exam > Result: marks typed into the cell editor, the wheel turned before Enter. The
// cell being typed stays the current one and stays in view with its editor, however far
// the wheel turns, so that Enter stores the marks in the row the clerk sees them in, and
// the rows the wheel passed keep theirs.
TEST_F(FilledGrids, TheWheelKeepsTheMarksBeingTypedInTheirRowAndInView)
{
    QWidget *screen = openByKeys(QStringLiteral("mnuExamResult(0)"));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(focused(), find<QWidget>(screen, "Text24"));
    typeAndEnter(QStringLiteral("2024-25"));
    typeAndEnter(QStringLiteral("half yearly"));
    ASSERT_EQ(focused(), find<QWidget>(screen, "Text25"));
    enterThroughList("FrmSelection"); // the class
    auto *g = find<ui::FlexGrid>(screen, "MSHFlexGrid1");
    ASSERT_EQ(g->Rows(), kStudents + 1);
    focusBox(find<QWidget>(screen, "Text27"));
    typeAndEnter(QStringLiteral("english"));
    focusBox(find<QWidget>(screen, "Text2"));
    pressKey(Qt::Key_Return); // into the grid: the editor opens on the first row's marks
    auto *editor = find<QLineEdit>(screen, "Text39");
    ASSERT_EQ(focused(), editor);
    for (int r = 1; r < 10; ++r)
        typeAndEnter(QStringLiteral("50"));
    ASSERT_EQ(g->Row(), 10);
    QTest::keyClicks(editor, QStringLiteral("45"));
    for (const int notches : {-8, 3, -20}) {
        SCOPED_TRACE(notches);
        wheel(g, notches);
        EXPECT_EQ(g->Row(), 10) << "the current cell went along with the wheel";
        EXPECT_EQ(currentCellCut(g), QString());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(g->viewport()->geometry().contains(editor->parentWidget()->geometry()))
            << "the editor stands out of the cells shown";
        EXPECT_EQ(focused(), editor);
    }
    pressKey(Qt::Key_Return);
    settle();
    EXPECT_EQ(g->TextMatrix(10, exams::kColMarks), QStringLiteral("45"));
    for (int r = 11; r <= kStudents; ++r)
        EXPECT_EQ(g->TextMatrix(r, exams::kColMarks), QString()) << "row " << r;
    EXPECT_EQ(g->Row(), 11);
    EXPECT_EQ(focused(), editor);
}

// A name chosen from a list and put into the box the list was opened from, the keyboard
// back in that box (Fees > Fee - Discount, the student): the clerk did not type it, so it
// stands selected and typing replaces it, as in a box moved into; a list left with Esc
// leaves what was typed, the caret after it.
TEST_F(FilledGrids, ANameChosenFromAListStandsSelectedInItsBox)
{
    QWidget *screen = openByKeys(QStringLiteral("mnuMreceipt(10)"));
    ASSERT_NE(screen, nullptr);
    auto *student = find<QLineEdit>(screen, "Text12");
    ASSERT_EQ(focused(), student);
    enterThroughList("FrmMultiColSelection");
    keyboardBack();
    ASSERT_EQ(focused(), student);
    ASSERT_EQ(student->text(), studentName(1));
    QTest::keyClicks(student, QStringLiteral("STUDENT 0"));
    EXPECT_EQ(student->text(), QStringLiteral("STUDENT 0"));

    whenModal(QStringLiteral("FrmMultiColSelection"), [](QWidget *w) { pressKey(focused() ? focused() : w, Qt::Key_Escape); });
    pressKey(student, Qt::Key_Return);
    settle();
    keyboardBack();
    ASSERT_EQ(focused(), student);
    QTest::keyClicks(student, QStringLiteral("2"));
    EXPECT_EQ(student->text(), QStringLiteral("STUDENT 02"));
}

// Student > Student A/c Ledger - Multi: the class's students listed, a name being typed
// into the student box while the wheel scrolls the list. The list only scrolls: its
// current student stays and nothing of his is put into the boxes over what the clerk
// types. Back in the list from the box before it, its current student comes into view.
TEST_F(FilledGrids, TheWheelOverAListLeavesTheBoxBeingTypedIn)
{
    QWidget *screen = openByKeys(QStringLiteral("mnuAdmission(9)"));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(focused(), find<QWidget>(screen, "Text12"));
    ASSERT_EQ(find<QLineEdit>(screen, "Text12")->text(), QStringLiteral("V")) << "the class it opens on";
    pressKey(Qt::Key_Return);
    ASSERT_EQ(focused(), find<QWidget>(screen, "Text13"));
    pressKey(Qt::Key_Return); // the whole class, no section
    auto *list = find<ui::FlexGrid>(screen, "MSHFlexGrid2");
    ASSERT_EQ(focused(), list);
    ASSERT_EQ(list->Rows(), kStudents + 1);
    const int current = list->Row();
    auto *name = find<QLineEdit>(screen, "Text11");
    const QString shown = name->text();
    EXPECT_NE(shown, QString()) << "the list's current student is not shown";
    focusBox(name);
    QTest::keyClicks(name, QStringLiteral("RAV"));
    const QString typed = name->text();
    wheel(list, -6);
    ASSERT_GT(list->TopRow(), current + 1) << "the list did not scroll";
    ASSERT_EQ(name->text(), typed) << "the list's student was put over the name being typed";
    EXPECT_EQ(focused(), name);
    EXPECT_EQ(list->Row(), current);

    // The name given up, Enter from the box before the list.
    for (int i = 0; i < 3; ++i)
        pressKey(name, Qt::Key_Backspace);
    focusBox(find<QWidget>(screen, "Text13"));
    pressKey(Qt::Key_Return);
    ASSERT_EQ(focused(), list);
    EXPECT_EQ(list->Row(), current);
    EXPECT_EQ(currentCellCut(list), QString()) << "the keyboard came into the list on a student out of view";
}

// Ctrl+Tab goes over every screen of the working area, the document screens that the
// front panel holds (a voucher, a sale) and the others alike, by their last use: once,
// back to the screen used before; again with Ctrl held, on down the list; Ctrl+Shift+Tab
// back up it. What was typed in a screen left so is there, and goes on, when the
// keyboard comes back to it.
TEST_F(ScreenKeys, CtrlTabGoesOverTheScreensThatTheFrontPanelHoldsAndTheOthers)
{
    const QString party = QStringLiteral("mnuAccountmastercreation(0)");
    const QString voucher = QStringLiteral("mnumultivoucher(0)");
    const QString sale = QStringLiteral("mnusale(0)");
    auto &reg = ui::ScreenRegistry::instance();
    const struct Case {
        const char *what;
        std::vector<bool> keys;
        const QString &lands; // the screen the keyboard is in afterwards
    } cases[] = {
        {"Ctrl+Tab: the screen used before, held in the panel too", {false}, voucher},
        {"Ctrl+Tab, Tab: the one before that, outside the panel", {false, false}, party},
        {"Ctrl+Shift+Tab: the screen used before", {true}, voucher},
        {"Ctrl+Tab, Tab, Shift+Tab: back up the list", {false, false, true}, voucher},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &key : {party, voucher, sale})
            ASSERT_NE(openByMouse(key), nullptr);
        QWidget *saleScreen = reg.openInstance(sale);
        ASSERT_TRUE(focused() && saleScreen->isAncestorOf(focused()));
        auto *box = qobject_cast<QLineEdit *>(focused());
        ASSERT_NE(box, nullptr);
        QWidget *landed = nullptr;
        // Ctrl+Tab away, and a round that comes back: Ctrl+Tab once goes back to the
        // screen used before, the sale.
        EXPECT_EQ(typedAroundAWay(box,
                                  [&] {
                                      ctrlTabRound(c.keys);
                                      landed = focused();
                                      ctrlTabRound({false});
                                  }),
                  QStringLiteral("ABCDEF"));
        QWidget *expected = reg.openInstance(c.lands);
        EXPECT_TRUE(landed && expected && expected->isAncestorOf(landed))
            << "the keyboard went to " << (landed ? landed->objectName().toStdString() : "nothing");
        tidyUp();
    }
}

// Ctrl+Tab goes over the screens while the one in front is maximised (its window's
// maximise button, pressed while the clerk types) as it does when none is: the screen
// used before comes to the front, maximised in its turn where its area had the maximised
// one, with the keyboard in the box it was left in, and Ctrl+Tab again goes back to what
// was being typed. Maximised, a screen opened over another stays in front with the
// keyboard where it was, and a box left with an entry that its leave check refuses (a
// date begun) draws no keyboard back into the screen that was left.
TEST_F(ScreenKeys, CtrlTabGoesOverTheScreensWhileOneIsMaximised)
{
    const QString party = QStringLiteral("mnuAccountmastercreation(0)");
    const QString voucher = QStringLiteral("mnumultivoucher(0)");
    const QString sale = QStringLiteral("mnusale(0)");
    const QString classes = QStringLiteral("mnuStudentMastercreation(0)");
    auto &reg = ui::ScreenRegistry::instance();
    const struct Case {
        const char *what;
        std::vector<QString> opened; // in this order, the last one in front and maximised
        const char *box;             // where the clerk types in it
        const char *first, *then, *holds;
        std::vector<bool> keys;
        const QString &lands;
        bool maximised; // the screen it lands in (maximised where its area had the maximised one)
    } cases[] = {
        {"a sale held in the front panel, Ctrl+Tab", {party, voucher, sale}, "Text32", "ABC", "DEF", "ABCDEF",
         {false}, voucher, true},
        {"a sale held in the front panel, Ctrl+Tab, Tab", {party, voucher, sale}, "Text32", "ABC", "DEF", "ABCDEF",
         {false, false}, party, false},
        {"a party account opened over the class master", {classes, party}, "Text2", "ABC", "DEF", "ABCDEF", {false},
         classes, true},
        {"a party account with its date begun", {classes, party}, "MaskEdBox1", "12", "06", "12/06/", {false},
         classes, true},
        {"a party account's number being typed", {classes, party}, "Text1", "1", "2", "12", {false}, classes, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &key : c.opened)
            ASSERT_NE(openByMouse(key), nullptr);
        QWidget *front = reg.openInstance(c.opened.back());
        auto *box = find<QLineEdit>(front, QString::fromLatin1(c.box));
        focusBox(box);
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(c.first));
        QMdiSubWindow *window = ui::ScreenRegistry::subWindowOf(front);
        window->showMaximized();
        settle();
        ASSERT_TRUE(window->isMaximized());
        ASSERT_TRUE(window->mdiArea()->activeSubWindow() == window) << "the maximised screen is not in front";
        EXPECT_EQ(focused(), box) << "maximised, the screen's keyboard moved on";
        ctrlTabRound(c.keys);
        QWidget *landed = focused();
        QWidget *expected = reg.openInstance(c.lands);
        EXPECT_TRUE(landed && expected && expected->isAncestorOf(landed))
            << "the keyboard went to " << (landed ? landed->objectName().toStdString() : "nothing");
        if (QMdiSubWindow *to = ui::ScreenRegistry::subWindowOf(expected)) {
            EXPECT_EQ(to->isMaximized(), c.maximised);
        }
        ctrlTabRound({false});
        EXPECT_EQ(focused(), box) << "the keyboard did not come back to " << c.box;
        QTest::keyClicks(focused(), QString::fromLatin1(c.then));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.holds));
        EXPECT_TRUE(window->isMaximized() && window->mdiArea()->activeSubWindow() == window);
        tidyUp();
    }
}

// The screens maximised, a sale begun in the front panel and another screen opened from
// the menu over it: the windows change their state as the new one comes to the front
// (the panel restored, the new one maximised), and Ctrl+Tab comes back to the sale with
// the keyboard in the box it was left in, what was typed there going on.
TEST_F(ScreenKeys, CtrlTabComesBackToTheBoxThatAScreenLeftWhileMaximised)
{
    auto &reg = ui::ScreenRegistry::instance();
    QWidget *party = openByMouse(QStringLiteral("mnuAccountmastercreation(0)"));
    ASSERT_NE(party, nullptr);
    ui::ScreenRegistry::subWindowOf(party)->showMaximized();
    settle();
    QWidget *sale = openByMouse(QStringLiteral("mnusale(0)"));
    ASSERT_NE(sale, nullptr);
    auto *box = find<QLineEdit>(sale, "Text32");
    focusBox(box);
    box->clear();
    QTest::keyClicks(box, QStringLiteral("ABC"));
    ASSERT_NE(openByMouse(QStringLiteral("mnuStudentMastercreation(0)")), nullptr);
    QMdiSubWindow *classes = ui::ScreenRegistry::subWindowOf(reg.openInstance(QStringLiteral("mnuStudentMastercreation(0)")));
    ASSERT_TRUE(classes->isMaximized() && focused() && classes->isAncestorOf(focused()));
    ctrlTabRound({false});
    EXPECT_EQ(focused(), box) << "the keyboard went to " << (focused() ? focused()->objectName().toStdString() : "nothing");
    QTest::keyClicks(focused(), QStringLiteral("DEF"));
    EXPECT_EQ(box->text(), QStringLiteral("ABCDEF"));
}

} // namespace

#ifdef RARIDI_APP_BENCHDATA
namespace {

// A small school year of the benchmarks' generator (admissions, bills, receipts, bus
// services, attendance through their saves), on 20/08/2024.
class BenchWalk : public ScreenKeys
{
protected:
    void SetUp() override
    {
        ScreenKeys::SetUp();
        if (IsSkipped())
            return;
        Date::setToday(Date(2024, 8, 20));
        accounts::writeStarterRows(cnn()); // the groups and settings a new organisation gets
        cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
        QString error;
        ASSERT_TRUE(bench::makeSchoolYear(cnn(), year_, {48, 4, 1, 2}, &error)) << error.toStdString();
    }
    void afterScreensClosed() override
    {
        ScreenKeys::afterScreensClosed();
        Date::setToday(Date());
    }

    bench::SchoolYear year_;
};

// A stored record brought up by typing its number and Enter, or by PgUp, as the clerk
// looks one up all day, and left as the data file holds it: closing the program asks
// nothing about it. A change typed into it afterwards is asked about.
TEST_F(BenchWalk, ClosingAsksNothingAboutARecordLookedUpByItsNumber)
{
    const struct Case {
        const char *what;
        const char *menu;
        const char *numberSql; // the stored record's number
        Qt::Key key;           // 0: the number typed, then Enter
        const char *changed;   // a box whose text the clerk changes afterwards
    } cases[] = {
        {"Student > Admission, typed", "mnuAdmission(0)", "SELECT max(Admissionno) - 3 FROM Admission", Qt::Key(0), "Text5"},
        {"Student > Admission, PgUp", "mnuAdmission(0)", "", Qt::Key_PageUp, "Text5"},
        {"Fees > Monthly Fee Receipt, typed", "mnuMreceipt(1)", "SELECT max(Sno) - 3 FROM Money", Qt::Key(0), "Text2"},
        {"Fees > Monthly Fee Receipt, PgUp", "mnuMreceipt(1)", "", Qt::Key_PageUp, "Text2"},
        {"Transport > Start/Stop Service, typed", "mnuTransportServiceStart(0)", "SELECT min(Sno) FROM Busstudent",
         Qt::Key(0), "Text7"},
        {"Transport > Start/Stop Service, PgUp", "mnuTransportServiceStart(0)", "", Qt::Key_PageUp, "Text7"},
        {"Exam > Time Table, typed", "mnuTimetable(0)", "SELECT min(Sno) FROM Timetable", Qt::Key(0), "Text12"},
        {"Exam > Time Table, PgUp", "mnuTimetable(0)", "", Qt::Key_PageUp, "Text12"},
    };
    // Two classes' time tables of the year.
    for (int i = 0; i < 2; ++i)
        cnn().exec(QStringLiteral("INSERT INTO Timetable (Sno, Sdate, Class, Fdate, Tdate, Nitem) VALUES (?, ?, ?, ?, ?, 0)"),
                   {i + 1, Date(2024, 4, 1), year_.school.classes.at(size_t(i)), Date(2024, 4, 1), Date(2025, 3, 31)});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *screen = openByMouse(QString::fromLatin1(c.menu));
        ASSERT_NE(screen, nullptr);
        auto *number = find<QLineEdit>(screen, "Text1");
        focusBox(number);
        if (c.key) {
            pressKey(number, c.key);
        } else {
            const QString no = column(QString::fromLatin1(c.numberSql)).value(0);
            ASSERT_FALSE(no.isEmpty());
            number->selectAll();
            QTest::keyClicks(number, no);
            pressKey(number, Qt::Key_Return);
        }
        settle();
        if (!main_->isActiveWindow()) { // the progress window over the look-up took it
            main_->activateWindow();
            settle();
        }
        EXPECT_FALSE(ui::holdsUnsavedEntry(screen)) << "number " << number->text().toStdString();
        msgs->clear();
        EXPECT_TRUE(ui::mayThrowAwayEntries(main_));
        EXPECT_EQ(msgs->count(), 0) << msgs->texts().join(QLatin1Char('|')).toStdString();

        auto *box = find<QLineEdit>(screen, c.changed);
        focusBox(box);
        QTest::keyClicks(box, QStringLiteral("9"));
        msgs->clear();
        msgs->no();
        EXPECT_FALSE(ui::mayThrowAwayEntries(main_));
        EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Reject  !!!\rAre you Sure ?")});
        MsgScript lenient(MsgScript::Lenient);
        tidyUp();
    }
}

} // namespace
#endif

namespace {

// A school at work: the rows a new organisation gets, the year 2024-25 and a day in it, and
// its masters. With the benchmarks' generator built, its school year (admissions, bills,
// receipts, sales, bus services through their saves); else a few rows of each master the
// walks below go through, under the same names.
class SchoolWalk : public ScreenKeys
{
protected:
    void SetUp() override
    {
        ScreenKeys::SetUp();
        if (IsSkipped())
            return;
        Date::setToday(Date(2024, 8, 20));
        accounts::writeStarterRows(cnn());
        cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"),
                   {Date(2024, 4, 1), Date(2025, 3, 31)});
#ifdef RARIDI_APP_BENCHDATA
        bench::SchoolYear year;
        QString error;
        ASSERT_TRUE(bench::makeSchoolYear(cnn(), year, {48, 4, 1, 2}, &error)) << error.toStdString();
#else
        cnn().execScript(QStringLiteral(
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'NURSERY'), (2, 'LKG'), (3, 'UKG');"
            "INSERT INTO Document (Documentno, Document) VALUES (1, 'BIRTH CERTIFICATE'), (2, 'MARK SHEET');"
            "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate) VALUES "
            "(1, 'APRIL', '2024-04-01', '2024-04-30'), (2, 'MAY', '2024-05-01', '2024-05-31');"));
#endif
    }
    void afterScreensClosed() override
    {
        ScreenKeys::afterScreensClosed();
        Date::setToday(Date());
    }

    // The first fee month with bills and a class billed in it (the last by class code, or the
    // first), two classes billed for two months being written first on a file with no bills.
    std::pair<QString, QString> billedMonthAndClass(bool lastClass)
    {
        if (cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct")).toLongLong() == 0)
            cnn().execScript(QStringLiteral(
                "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
                "INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Transfer) VALUES "
                "(1, 'ASHA', 1, 1, 0), (2, 'BIJU', 2, 1, 0);"
                "INSERT INTO StudentFeestruct (Sno, Admissionno, Classcode, Feemonth) VALUES "
                "(1, 1, 1, 1), (2, 2, 2, 1), (3, 1, 1, 2), (4, 2, 2, 2);"));
        const QString month = cnn().scalar(QStringLiteral("SELECT M.FeeMonthname FROM FeeMonth M WHERE M.FeeMonthno = "
                                                          "(SELECT MIN(Feemonth) FROM StudentFeestruct)")).toString().trimmed();
        const QString klass = cnn().scalar(QStringLiteral("SELECT C.Class FROM Class C WHERE C.Classcode = "
                                                          "(SELECT %1(B.Classcode) FROM StudentFeestruct B WHERE B.Feemonth = "
                                                          "(SELECT MIN(Feemonth) FROM StudentFeestruct))")
                                               .arg(lastClass ? QStringLiteral("MAX") : QStringLiteral("MIN")))
                                  .toString()
                                  .trimmed();
        return {month, klass};
    }

    // Closing the program now: the questions it asks, each answered No (the program is left
    // open as it was); none when it would close unasked.
    QStringList closingAsks()
    {
        MsgScript closing(MsgScript::Lenient);
        const bool closes = ui::mayThrowAwayEntries(main_);
        EXPECT_EQ(closes, closing.count() == 0);
        settle();
        return closing.texts();
    }

    // Accept (or Modify) pressed by its access key, as its caption shows it (a list that
    // dropped down as a box took the keyboard closed first, with Esc).
    static void acceptByItsKey(QWidget *screen)
    {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            settle();
        }
        auto *accept = find<QAbstractButton>(screen, QStringLiteral("Command2"));
        const QKeySequence key = QKeySequence::mnemonic(accept->text());
        ASSERT_FALSE(key.isEmpty()) << accept->text().toStdString();
        QTest::keyClick(focused() ? focused() : screen, key[0].key(), Qt::AltModifier);
        settle();
    }

    // The windows of the working area back to their own size (a window maximised before
    // leaves the area's windows maximised when it closes).
    void restoreWindows()
    {
        for (QMdiSubWindow *sub : find<QMdiArea>(main_, QStringLiteral("MDIClient"))->subWindowList())
            if (sub->isMaximized())
                sub->showNormal();
        settle();
    }

    // The keyboard goes away from the box it is in and only comes back to it: a menu of
    // the main window opened by its key and closed with Esc.
    void menuOpenedAndClosed()
    {
        QTest::keyClick(focused(), Qt::Key_F, Qt::AltModifier);
        settle();
        ASSERT_NE(qobject_cast<QMenu *>(QApplication::activePopupWidget()), nullptr) << "no menu opened";
        for (int i = 0; i < 3 && (QApplication::activePopupWidget() || qobject_cast<QMenuBar *>(focused())); ++i) {
            QWidget *to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : focused();
            QTest::keyClick(to, Qt::Key_Escape);
            settle();
        }
    }
};

// While it lives, the messages that only tell (information, warning, error) come up in
// their boxes as the clerk sees them, each answered with Enter, and the window below is
// active again afterwards, as the desktop makes it; the script records them as ever.
class ToldInBoxes
{
public:
    ToldInBoxes()
    {
        previous_ = ui::Msg::setHandler([this](const ui::MsgRequest &r) {
            const ui::MsgAnswer scripted = previous_ ? previous_(r) : ui::MsgAnswer{};
            if (r.kind == ui::MsgKind::Question || r.kind == ui::MsgKind::Input)
                return scripted;
            whenModal(QString(), [](QWidget *box) {
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            });
            const QPointer<QWidget> below = QApplication::activeWindow();
            const ui::MsgAnswer answered = ui::Msg::showBox(r);
            if (below)
                QTimer::singleShot(0, below, [below] { below->activateWindow(); });
            return answered;
        });
    }
    ~ToldInBoxes() { ui::Msg::setHandler(previous_); }
    ToldInBoxes(const ToldInBoxes &) = delete;
    ToldInBoxes &operator=(const ToldInBoxes &) = delete;

private:
    ui::Msg::Handler previous_;
};

} // namespace

namespace {

// A value refused with its message stands selected in its box, for the value typed again to
// replace it: a name that the save step refuses (Student > Class, a class the school has) and
// a date that its box's check refuses as Enter leaves it (Fees > Fee Month, a day outside the
// year). So it stays when the keyboard goes away from the box and only comes back to it
// before the clerk types: a menu opened and closed with Esc, Ctrl+Tab to another screen and
// back, another screen's menu item and then this one's again, its window maximised and
// restored by its buttons, closing the program asked about it (No); and with the message in
// its box, after which the window is active again.
// So too with the screens maximised: another screen's menu item (one open already, or a new
// one) brings it to the front maximised with the keyboard, no box of this one walked through
// (the refused date's check running again), and this one's brings the keyboard back to the
// refused box. The entry is then saved with the value typed again, and closing asks nothing
// more.
TEST_F(SchoolWalk, ARefusedValueStaysSelectedWhenTheKeyboardComesBackToItsBox)
{
    const QString other = QStringLiteral("mnuAccountmastercreation(0)");
    const QString another = QStringLiteral("mnuAccountmastercreation(2)"); // opened on the way only
    const struct Refusal {
        const char *what, *menuKey;
        std::vector<std::pair<const char *, const char *>> before; // each box, what is typed, then Enter
        const char *said;
        const char *box, *typedAgain;
        std::vector<const char *> after; // typed into the boxes that follow, each then Enter
        const char *storedSql, *stored;
    } refusals[] = {
        {"Student > Class, a name the list holds, at Accept", "mnuStudentMastercreation(0)",
         {{"Text2", "NURSERY"}, {"Command2", ""}}, "Duplicate Name Not Allowed", "Text2", "PREP", {},
         "SELECT Class FROM Class WHERE Class IN ('NURSERY', 'PREP') ORDER BY Class", "NURSERY|PREP"},
        {"Fees > Fee Month, a date outside the year, as Enter leaves it", "mnuFeeMasterCreation(1)",
         {{"Text2", "MARCH TERM"}, {"MaskEdBox1", "01032024"}}, "Date Must Be Between 01/04/2024 And 31/03/2025 ???",
         "MaskEdBox1", "01032025", {"31032025", "10032025"},
         "SELECT Fromdate FROM FeeMonth WHERE FeeMonthname = 'MARCH TERM'", "2025-03-01"},
    };
    auto &reg = ui::ScreenRegistry::instance();
    // The screen the keyboard is in, the one the menu item names, is in front, maximised.
    auto inFrontMaximised = [&reg](const QString &key) {
        QWidget *s = reg.openInstance(key);
        QMdiSubWindow *sub = s ? screenWindowOf(s) : nullptr;
        EXPECT_TRUE(sub && sub->isMaximized() && sub->mdiArea()->activeSubWindow() == sub && focused()
                    && s->isAncestorOf(focused()))
            << key.toStdString() << " is not in front, maximised, with the keyboard";
    };
    const struct Way {
        const char *what;
        std::function<void(const QString &key)> take;
        bool maximised = false; // the other screen maximised, and so this one
        bool inBoxes = false;   // the message in its box
    } ways[] = {
        {"at once", [](const QString &) {}},
        {"a menu opened by its key and closed with Esc", [this](const QString &) { menuOpenedAndClosed(); }},
        {"Ctrl+Tab to the other screen and back",
         [this](const QString &) {
             QWidget *from = focused();
             ctrlTabRound({false});
             EXPECT_NE(screenWindowOf(focused()), screenWindowOf(from)) << "Ctrl+Tab did not leave the screen";
             ctrlTabRound({false});
         }},
        {"the other screen's menu item, then this one's",
         [&](const QString &key) {
             openByMouse(other);
             openByMouse(key);
         }},
        {"its window maximised by its button and restored by its button",
         [&reg](const QString &key) {
             QMdiSubWindow *window = screenWindowOf(reg.openInstance(key));
             clickTitleBar(window, QStyle::SC_TitleBarMaxButton);
             EXPECT_TRUE(window->isMaximized());
             clickMaximisedButton(window, QStyle::SC_MdiNormalButton);
             EXPECT_FALSE(window->isMaximized());
         }},
        {"closing the program, answered No", [this](const QString &) { EXPECT_EQ(closingAsks().size(), 1); }},
        {"the message in its box", [](const QString &) {}, false, true},
        {"maximised, the other screen's menu item, then this one's",
         [&](const QString &key) {
             openByMouse(other);
             inFrontMaximised(other);
             openByMouse(key);
         },
         true},
        {"maximised, a new screen's menu item, then this one's",
         [&](const QString &key) {
             openByMouse(another);
             inFrontMaximised(another);
             openByMouse(key);
         },
         true},
    };
    for (const Refusal &r : refusals) {
        for (const Way &way : ways) {
            SCOPED_TRACE(std::string(r.what) + ", " + way.what);
            const QString key = QString::fromLatin1(r.menuKey);
            cnn().exec(QStringLiteral("DELETE FROM Class WHERE Class = 'PREP'"));
            cnn().exec(QStringLiteral("DELETE FROM FeeMonth WHERE FeeMonthname = 'MARCH TERM'"));
            QWidget *behind = openByMouse(other);
            ASSERT_NE(behind, nullptr);
            if (way.maximised) {
                screenWindowOf(behind)->showMaximized();
                settle();
            }
            std::optional<ToldInBoxes> boxes;
            if (way.inBoxes)
                boxes.emplace();
            QWidget *screen = openByKeys(key);
            ASSERT_NE(screen, nullptr);
            msgs->clear();
            for (const auto &[name, typed] : r.before) {
                ASSERT_EQ(walkName(focused()), QString::fromLatin1(name))
                    << msgs->texts().join(QLatin1Char('|')).toStdString();
                if (auto *date = qobject_cast<ui::MaskedDateEdit *>(focused()))
                    date->clear();
                typeKeys(QString::fromLatin1(typed));
                pressKey(Qt::Key_Return);
                settle();
            }
            auto *box = find<QLineEdit>(screen, QString::fromLatin1(r.box));
            ASSERT_EQ(msgs->texts(), QStringList{QString::fromLatin1(r.said)});
            ASSERT_EQ(focused(), box);
            way.take(key);
            settle();
            ASSERT_EQ(focused(), box) << "the keyboard is not back in " << r.box << " but in "
                                      << walkName(focused()).toStdString();
            EXPECT_EQ(box->selectedText(), box->text());
            typeKeys(QString::fromLatin1(r.typedAgain));
            pressKey(Qt::Key_Return);
            settle();
            for (const char *typed : r.after) {
                if (auto *date = qobject_cast<ui::MaskedDateEdit *>(focused()))
                    date->clear();
                typeKeys(QString::fromLatin1(typed));
                pressKey(Qt::Key_Return);
                settle();
            }
            msgs->yes();
            acceptByItsKey(screen);
            EXPECT_EQ(rows(QString::fromLatin1(r.storedSql)).join(QLatin1Char('|')), QString::fromLatin1(r.stored))
                << msgs->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(closingAsks(), QStringList());
            boxes.reset();
            MsgScript lenient(MsgScript::Lenient);
            tidyUp();
            restoreWindows();
        }
    }
}

} // namespace

namespace {

// Voucher > Multi - Voucher Entry, a number that another desktop holds, typed into the number
// box after the type's prefix: refused with its message as Esc confirms it, or as Enter
// leaves the box, it stands selected after the prefix, which no key types. The number typed
// again replaces it and the prefix stays: the screen holds that voucher number of the type for
// this desktop, not a plain number.
TEST_F(SchoolWalk, ARefusedVoucherNumberTypedAgainKeepsItsTypesPrefix)
{
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "Esc" : "Enter");
        QWidget *screen = openByKeys(QStringLiteral("mnumultivoucher(0)"));
        ASSERT_NE(screen, nullptr);
        auto *number = find<QLineEdit>(screen, "Text1");
        const QString offered = number->text(); // the type's next number: its prefix, then digits
        const auto lastLetter = std::find_if(offered.crbegin(), offered.crend(), [](QChar c) { return !c.isDigit(); });
        const qsizetype digits = std::distance(lastLetter.base(), offered.cend());
        const QString prefix = offered.left(offered.size() - digits);
        ASSERT_FALSE(prefix.isEmpty()) << offered.toStdString();
        const qint64 next = offered.mid(prefix.size()).toLongLong();
        const QString held = QString::number(next + 4), typedAgain = QString::number(next + 5);
        cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) VALUES (?, 'Voucher', "
                                  "'Mno', '', 'DESK-B', '0123456789abcdef0123456789abcdef')"),
                   {QStringLiteral("Voucher") + prefix + held});
        focusBox(number);
        QTest::keyClick(number, Qt::Key_End);
        for (qsizetype i = 0; i < digits; ++i)
            QTest::keyClick(number, Qt::Key_Backspace);
        typeKeys(held);
        msgs->clear();
        pressKey(number, key);
        settle();
        EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Voucher No %1%2 Reserved By DESK-B").arg(prefix, held)});
        ASSERT_EQ(focused(), number);
        EXPECT_EQ(number->selectedText(), held);
        typeKeys(typedAgain);
        EXPECT_EQ(number->text(), prefix + typedAgain);
        pressKey(number, key);
        settle();
        EXPECT_NE(focused(), number);
        EXPECT_EQ(msgs->count(), 1);
        // The numbers this desktop holds.
        const QStringList mine = column(QStringLiteral("SELECT Sno FROM XXX WHERE Cn = 'DESK-A' AND Tblname = 'Voucher'"));
        const std::string holds = mine.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(mine.contains(QStringLiteral("Voucher") + prefix + typedAgain)) << holds;
        EXPECT_FALSE(mine.contains(QStringLiteral("Voucher") + typedAgain)) << holds;
        cnn().exec(QStringLiteral("DELETE FROM XXX WHERE Cn = 'DESK-B'"));
        MsgScript lenient(MsgScript::Lenient);
        tidyUp();
    }
}

// Ctrl+Tab between a screen of the main window (Student > Class, Account > Party) and the one
// screen that the front panel holds (an admission, a sale, a voucher): Ctrl+Tab goes to the
// other screen, and Ctrl+Tab again comes back to the box the clerk left in the panel's screen,
// where typing goes on; not to the panel's window, where typing goes nowhere.
TEST_F(SchoolWalk, CtrlTabComesBackToTheOneScreenThatTheFrontPanelHolds)
{
    const struct Case {
        const char *what, *outside, *held, *box;
    } cases[] = {
        {"an admission's student name, after Student > Class", "mnuStudentMastercreation(0)", "mnuAdmission(0)",
         "Text5"},
        {"a sale's party, after Account > Party", "mnuAccountmastercreation(0)", "mnusale(0)", "Text32"},
        {"a voucher's narration, after Student > Class", "mnuStudentMastercreation(0)", "mnumultivoucher(0)", "Text11"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *outside = openByKeys(QString::fromLatin1(c.outside));
        ASSERT_NE(outside, nullptr);
        QWidget *held = openByKeys(QString::fromLatin1(c.held));
        ASSERT_NE(held, nullptr);
        auto *box = find<QLineEdit>(held, QString::fromLatin1(c.box));
        focusBox(box);
        QWidget *there = nullptr;
        EXPECT_EQ(typedAroundAWay(box,
                                  [&] {
                                      ctrlTabRound({false});
                                      there = focused();
                                      ctrlTabRound({false});
                                  }),
                  QStringLiteral("ABCDEF"));
        EXPECT_TRUE(there && outside->isAncestorOf(there)) << "Ctrl+Tab did not go to the other screen";
        MsgScript lenient(MsgScript::Lenient);
        tidyUp();
    }
}

// Voucher > Voucher Type, a stored type brought up by PgUp (closing asks nothing about it), a
// Cr group chosen from the drop-down with the keys alone (Down, Enter) and added by Enter on
// Ok: the screen holds an entry now, and closing the program asks about it. Accepted, the type
// holds the group in the data file, and closing asks nothing.
TEST_F(SchoolWalk, ClosingAsksAboutAGroupChosenFromADropDown)
{
    QWidget *screen = openByKeys(QStringLiteral("mnuAccountmastercreation(2)"));
    ASSERT_NE(screen, nullptr);
    auto *number = find<QLineEdit>(screen, "Text1");
    focusBox(number);
    pressKey(number, Qt::Key_PageUp);
    settle();
    const QString type = number->text();
    ASSERT_FALSE(find<QLineEdit>(screen, "Text2")->text().isEmpty())
        << "no stored type shown for " << type.toStdString();
    EXPECT_EQ(closingAsks(), QStringList());
    auto *combo = find<QComboBox>(screen, "Combo4");
    auto *list = find<QListWidget>(screen, "List1");
    QStringList groups;
    for (int i = 0; i < list->count(); ++i)
        groups << list->item(i)->text();
    combo->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the group list did not drop down";
    // Down the list to a group the type does not hold yet, then Enter.
    QString chosen;
    for (int i = 0; i < combo->count() && chosen.isEmpty(); ++i) {
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Down);
        auto *view = combo->view();
        const QString at = view->currentIndex().data().toString();
        if (!at.isEmpty() && !groups.contains(at))
            chosen = at;
    }
    ASSERT_FALSE(chosen.isEmpty());
    pressEnter();
    ASSERT_EQ(combo->currentText(), chosen);
    for (int i = 0; i < 3 && focused() != find<QWidget>(screen, "Command5"); ++i)
        pressEnter();
    pressEnter(); // Ok
    ASSERT_EQ(list->count(), groups.size() + 1);
    EXPECT_EQ(closingAsks(), QStringList{QStringLiteral("Reject  !!!\rAre you Sure ?")});
    EXPECT_EQ(list->count(), groups.size() + 1) << "closing, answered No, threw the group away";
    msgs->clear();
    msgs->yes();
    acceptByItsKey(screen);
    const QStringList stored = column(QStringLiteral("SELECT g.Groupname FROM Vchcrdetail d JOIN AccountGroup g "
                                                     "ON g.Groupno = d.Account WHERE d.Sno = ?"),
                                      {type.toLongLong()});
    EXPECT_TRUE(stored.contains(chosen)) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(closingAsks(), QStringList());
}

// Every screen with drop-downs, from its menu item: a stored record looked up (its number typed
// and Enter, or PgUp) and walked by Enter through every box to its Accept, a list that drops
// down over an empty box left with Esc: Enter on a drop-down that shows an item (a voucher
// type's entry type, its shortcut, its opposite account) takes that item again and is no
// choice, so closing the program asks nothing. A drop-down that the clerk then turns to another
// item with the arrow key is asked about.
TEST_F(SchoolWalk, ClosingAsksNothingAboutARecordWalkedByEnterThroughItsDropDowns)
{
    cnn().exec(QStringLiteral("UPDATE Vchtype SET Shortcut = 'F9' WHERE Sno IN (1, 3)"));
    const struct Case {
        const char *what, *menuKey;
        const char *lookUp;   // typed into the number box Text1, then Enter; "" none, "PgUp"
        const char *start;    // the first box of the walk
        const char *reach;    // where Enter leads at last
        const char *turned;   // the drop-down turned to its next item afterwards (Down)
    } cases[] = {
        {"Voucher > Voucher Type, a Cr type with its shortcut, by its number", "mnuAccountmastercreation(2)", "1",
         "Combo1", "Command2", "Combo1"},
        {"Voucher > Voucher Type, a Dr type without a shortcut, by its number", "mnuAccountmastercreation(2)", "2",
         "Combo1", "Command2", "Combo1"},
        {"Voucher > Voucher Type, a type of both kinds, by its number", "mnuAccountmastercreation(2)", "3", "Combo1",
         "Command2", "Combo2"},
        {"Voucher > Voucher Type, the last type, by PgUp", "mnuAccountmastercreation(2)", "PgUp", "Combo1",
         "Command2", "Combo2"},
        {"Stock > Opening Stock, as it opens", "mnuOpStock(0)", "", "Combo4", "Command4", "Combo4"},
        {"Library > Opening Stock, as it opens", "mnulibstock(0)", "", "Combo4", "Command4", "Combo4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *screen = openByKeys(QString::fromLatin1(c.menuKey));
        ASSERT_NE(screen, nullptr);
        const QString lookUp = QString::fromLatin1(c.lookUp);
        if (!lookUp.isEmpty()) {
            auto *number = find<QLineEdit>(screen, "Text1");
            focusBox(number);
            if (lookUp == QLatin1String("PgUp")) {
                pressKey(number, Qt::Key_PageUp);
            } else {
                number->selectAll();
                typeKeys(lookUp);
                pressKey(number, Qt::Key_Return);
            }
            settle();
            ASSERT_FALSE(find<QLineEdit>(screen, "Text2")->text().isEmpty())
                << "no stored record shown for " << number->text().toStdString();
        }
        msgs->clear();
        const Walk walk = walkToAccept(screen, find<QWidget>(screen, QString::fromLatin1(c.start)), c.reach);
        EXPECT_TRUE(walk.reached) << "the walk by Enter went " << walk.path.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(msgs->texts(), QStringList()) << walk.path.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(closingAsks(), QStringList()) << "after the walk " << walk.path.join(QLatin1Char(' ')).toStdString();

        auto *turned = find<QComboBox>(screen, QString::fromLatin1(c.turned));
        focusBox(turned);
        const QString before = turned->currentText();
        pressKey(turned, Qt::Key_Down);
        settle();
        ASSERT_NE(turned->currentText(), before) << "the arrow did not turn " << c.turned;
        EXPECT_EQ(closingAsks(), QStringList{QStringLiteral("Reject  !!!\rAre you Sure ?")})
            << c.turned << " turned from \"" << before.toStdString() << "\" to \"" << turned->currentText().toStdString()
            << "\"";
        MsgScript lenient(MsgScript::Lenient);
        tidyUp();
    }
}

// A drop-down that opens its list as the clerk moves into it (a voucher type's empty
// shortcut, the opening stock line's kind), its list closed with Esc: the keyboard going away
// and only coming back to it (its window maximised and restored by its buttons, Ctrl+Tab to
// another screen and back, that screen's menu item and then this one's, a menu opened and
// closed) leaves the list closed and the box empty, so that Enter goes on and closing asks
// nothing. Moved into again (Shift+Tab from the box after it), it opens its list.
TEST_F(SchoolWalk, ADropDownsListStaysClosedWhenTheKeyboardOnlyComesBack)
{
    const QString other = QStringLiteral("mnuStudentMastercreation(0)");
    const struct Case {
        const char *what, *menuKey;
        const char *lookUp; // typed into Text1, then Enter ("": none)
        const char *box, *next;
    } cases[] = {
        {"Voucher > Voucher Type, a stored type's empty shortcut", "mnuAccountmastercreation(2)", "2", "Combo2",
         "Combo3"},
        {"Stock > Opening Stock, the line's stock kind", "mnuOpStock(0)", "", "Combo4", "Combo1"},
    };
    auto &reg = ui::ScreenRegistry::instance();
    const struct Way {
        const char *what;
        std::function<void(const QString &key)> take;
    } ways[] = {
        {"its window's maximise button, then the maximised window's restore button",
         [&reg](const QString &key) {
             QMdiSubWindow *window = screenWindowOf(reg.openInstance(key));
             clickTitleBar(window, QStyle::SC_TitleBarMaxButton);
             EXPECT_TRUE(window->isMaximized());
             EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list dropped down as the window maximised";
             clickMaximisedButton(window, QStyle::SC_MdiNormalButton);
             EXPECT_FALSE(window->isMaximized());
         }},
        {"Ctrl+Tab to the other screen and back",
         [](const QString &) {
             ctrlTabRound({false});
             ctrlTabRound({false});
         }},
        {"the other screen's menu item, then this one's",
         [&](const QString &key) {
             openByMouse(other);
             openByMouse(key);
         }},
        {"a menu opened by its key and closed with Esc", [this](const QString &) { menuOpenedAndClosed(); }},
    };
    for (const Case &c : cases) {
        for (const Way &way : ways) {
            SCOPED_TRACE(std::string(c.what) + ", " + way.what);
            const QString key = QString::fromLatin1(c.menuKey);
            ASSERT_NE(openByKeys(other), nullptr);
            QWidget *screen = openByKeys(key);
            ASSERT_NE(screen, nullptr);
            if (*c.lookUp)
                showStoredRecord(screen, QString::fromLatin1(c.lookUp));
            auto *box = find<QComboBox>(screen, QString::fromLatin1(c.box));
            box->setFocus(Qt::TabFocusReason);
            settle();
            ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "its list did not drop down as it was moved into";
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            settle();
            ASSERT_EQ(focused(), box);
            ASSERT_EQ(box->currentText(), QString());
            way.take(key);
            settle();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "its list dropped down again";
            ASSERT_EQ(walkName(focused()), QString::fromLatin1(c.box)) << "the keyboard is not back in " << c.box;
            closePopups();
            pressEnter();
            EXPECT_NE(walkName(focused()), QString::fromLatin1(c.box)) << "Enter stayed in " << c.box;
            EXPECT_EQ(box->currentText(), QString()) << "Enter took an item into " << c.box;
            EXPECT_EQ(closingAsks(), QStringList());
            // Moved into again, it drops its list down.
            focusBox(find<QWidget>(screen, QString::fromLatin1(c.next)));
            QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
            settle();
            EXPECT_NE(QApplication::activePopupWidget(), nullptr) << "Shift+Tab into " << c.box << " opened no list";
            MsgScript lenient(MsgScript::Lenient);
            tidyUp();
            restoreWindows();
        }
    }
}

// A line's Ok that refused its line as a duplicate left the box blank, Enter on it to go on
// past the line (Student > Admission's documents, Voucher Type's Cr groups). So it stays when
// the keyboard goes away and only comes back (a menu opened and closed with Esc, Ctrl+Tab to
// another screen and back): Enter then goes on past the line, with no list again and no second
// duplicate; the drop-down of a group box stays closed. Closing the program asks about the
// line added.
TEST_F(SchoolWalk, EnterGoesPastALineRefusedAsADuplicateAfterAMenuOrAnotherScreen)
{
    const struct Case {
        const char *what, *menuKey, *box, *ok, *past, *list, *said;
    } cases[] = {
        {"Student > Admission, the documents", "mnuAdmission(0)", "Text58", "Command20", "Text59", "List1",
         "Duplicate Document Not Allowed ???"},
        {"Voucher > Voucher Type, the Cr groups", "mnuAccountmastercreation(2)", "Combo4", "Command5", "Combo5", "List1",
         "Duplicate Account Not Allowed ???"},
    };
    const struct Way {
        const char *what;
        std::function<void()> take;
    } ways[] = {
        {"a menu opened by its key and closed with Esc", [this] { menuOpenedAndClosed(); }},
        {"Ctrl+Tab to the other screen and back", [] {
             ctrlTabRound({false});
             ctrlTabRound({false});
         }},
    };
    for (const Case &c : cases) {
        for (const Way &way : ways) {
            SCOPED_TRACE(std::string(c.what) + ", " + way.what);
            ASSERT_NE(openByKeys(QStringLiteral("mnuStudentMastercreation(0)")), nullptr);
            QWidget *screen = openByKeys(QString::fromLatin1(c.menuKey));
            ASSERT_NE(screen, nullptr);
            auto *box = find<QWidget>(screen, QString::fromLatin1(c.box));
            auto *ok = find<QWidget>(screen, QString::fromLatin1(c.ok));
            auto *list = find<QListWidget>(screen, QString::fromLatin1(c.list));
            box->setFocus(Qt::TabFocusReason);
            settle();
            msgs->clear();
            {
                // Enter: the list's first row taken (a drop-down's chosen with Down first), Ok;
                // the same once more.
                ModalAnswer lists(screen->window(), Qt::Key_Return);
                for (int line = 0; line < 2; ++line) {
                    for (int i = 0; i < 6 && focused() != ok; ++i) {
                        if (QApplication::activePopupWidget())
                            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Down);
                        pressEnter();
                    }
                    ASSERT_EQ(focused(), ok) << "Enter does not lead from " << c.box << " to " << c.ok;
                    pressEnter();
                }
            }
            ASSERT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.said)});
            ASSERT_EQ(focused(), box);
            way.take();
            ASSERT_EQ(focused(), box) << "the keyboard is not back in " << c.box;
            EXPECT_TRUE(ui::KeyRouter::isBlank(box));
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "its list dropped down again";
            {
                ModalAnswer lists(screen->window(), Qt::Key_Return);
                pressEnter();
                EXPECT_EQ(lists.opened, 0) << "Enter opened the list again";
            }
            EXPECT_EQ(walkName(focused()), QString::fromLatin1(c.past));
            EXPECT_EQ(list->count(), 1);
            EXPECT_EQ(msgs->count(), 1);
            EXPECT_EQ(closingAsks(), QStringList{QStringLiteral("Reject  !!!\rAre you Sure ?")});
            MsgScript lenient(MsgScript::Lenient);
            tidyUp();
        }
    }
}

// From where the keyboard is, Enter alone until it is on `reach`: a list that dropped down
// over a box takes the Enter as it comes (nothing is chosen in it, nor closed first), and so
// does a pick list. The widgets met on the way, a dropped list noted beside its box.
Walk walkByEnterAlone(QWidget *screen, const char *reach, int limit = 40)
{
    Walk walk;
    auto *target = find<QWidget>(screen, QString::fromLatin1(reach));
    ModalAnswer lists(screen->window(), Qt::Key_Return);
    for (int i = 0; i < limit; ++i) {
        QWidget *now = focused();
        if (now == target) {
            walk.reached = true;
            break;
        }
        walk.path << walkName(now) + (QApplication::activePopupWidget() ? QStringLiteral("(its list)") : QString());
        pressEnter();
    }
    return walk;
}

// The texts of a screen's drop-downs, by name.
QStringList dropDownTexts(QWidget *screen)
{
    QStringList out;
    for (auto *c : screen->findChildren<QComboBox *>())
        out << c->objectName() + QLatin1Char('=') + c->currentText();
    out.sort();
    return out;
}

// Every screen whose drop-downs open their lists by themselves as the keyboard moves into an
// empty box, from its menu item (a stored record looked up by its number where it has one),
// walked by Enter alone, a dropped list taking the Enter as it comes: no list takes a line
// (its first) that the clerk never chose, every box stays as it was, closing the program asks
// nothing and the data file holds what it held. Where Enter goes on to Accept, Accept saves
// the record as it was (a voucher type keeps no shortcut and no group it did not have), or a
// box that must not be empty says so.
TEST_F(SchoolWalk, EnterAloneTakesNoLineFromAListThatDroppedDownByItself)
{
    const QString types = QStringLiteral(
        "SELECT Sno, Vchname, Type, Prefix, Startno, coalesce(Optype, 0), coalesce(Shortcut, '') FROM Vchtype ORDER BY Sno");
    const QString groups =
        QStringLiteral("SELECT 'Cr', Sno, Account FROM Vchcrdetail UNION ALL SELECT 'Dr', Sno, Account FROM Vchdrdetail "
                       "ORDER BY 1, 2, 3");
    const QString stock = QStringLiteral("SELECT Sno, Pno1, Stock, Qty FROM Prodstockopening ORDER BY Sno");
    const QString none;
    const struct Case {
        const char *what, *menuKey;
        const char *lookUp; // typed into the number box Text1, then Enter ("": the screen as it opens)
        const char *start;  // the box the walk starts in ("": where the screen opens)
        const char *reach;  // where Enter leads at last
        bool pressReach;    // Enter on it too (Accept, answered Yes)
        QStringList said;   // what pressing it says
    } cases[] = {
        {"Voucher > Voucher Type, JOURNAL, by its number", "mnuAccountmastercreation(2)", "5", "Combo1", "Command2", true,
         {QStringLiteral("Accept  !!!\rAre you Sure ?")}},
        {"Voucher > Voucher Type, CONTRA, by its number", "mnuAccountmastercreation(2)", "6", "Combo1", "Command2", true,
         {QStringLiteral("Accept  !!!\rAre you Sure ?")}},
        {"Voucher > Voucher Type, a Dr type, by its number", "mnuAccountmastercreation(2)", "2", "Combo1", "Command2",
         true, {QStringLiteral("Accept  !!!\rAre you Sure ?")}},
        {"Voucher > Voucher Type, a new type", "mnuAccountmastercreation(2)", "", "", "Command2", true,
         {QStringLiteral("Please Enter/Select Voucher Type !!!")}},
        {"Stock > Opening Stock, as it opens", "mnuOpStock(0)", "", "", "Command4", false, {}},
        {"Library > Opening Stock, as it opens", "mnulibstock(0)", "", "", "Command4", false, {}},
        {"Fee Bill Sheet - Student Wise, as it opens", "mnuFeeBillSheet(1)", "", "", "Command2", false, {}},
    };
    // A month billed, a section: the fee bill sheet's lists have lines to drop down.
    if (cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct")).toLongLong() == 0)
        cnn().execScript(QStringLiteral(
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
            "INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Transfer) VALUES (1, 'ASHA', 1, 1, 0);"
            "INSERT INTO StudentFeestruct (Sno, Admissionno, Classcode, Feemonth) VALUES (1, 1, 1, 1);"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = rows(types) + rows(groups) + rows(stock);
        QWidget *screen = openByKeys(QString::fromLatin1(c.menuKey));
        ASSERT_NE(screen, nullptr);
        if (*c.lookUp) {
            showStoredRecord(screen, QString::fromLatin1(c.lookUp));
            ASSERT_FALSE(find<QLineEdit>(screen, "Text2")->text().isEmpty()) << "no stored record shown";
        }
        if (*c.start) {
            find<QWidget>(screen, QString::fromLatin1(c.start))->setFocus(Qt::TabFocusReason);
            settle();
        }
        const QStringList shown = dropDownTexts(screen);
        msgs->clear();
        const Walk walk = walkByEnterAlone(screen, c.reach);
        const std::string path = walk.path.join(QLatin1Char(' ')).toStdString();
        ASSERT_TRUE(walk.reached) << "the walk by Enter went " << path;
        EXPECT_TRUE(walk.path.join(QLatin1Char(' ')).contains(QLatin1String("(its list)")))
            << "no list dropped down on the walk " << path;
        EXPECT_EQ(msgs->texts(), QStringList()) << path;
        EXPECT_EQ(dropDownTexts(screen), shown) << "a list took a line on the walk " << path;
        EXPECT_EQ(closingAsks(), QStringList()) << "after the walk " << path;
        if (c.pressReach) {
            msgs->clear();
            if (c.said.contains(QStringLiteral("Accept  !!!\rAre you Sure ?")))
                msgs->yes();
            pressEnter();
            EXPECT_EQ(msgs->texts(), c.said);
        }
        EXPECT_EQ(rows(types) + rows(groups) + rows(stock), before) << "the data file changed, on the walk " << path;
        MsgScript lenient(MsgScript::Lenient);
        tidyUp();
    }
}

// Every window of the menu that makes a sheet of documents per pupil from its criteria (bill
// sheets, bills, identity cards), walked by Enter alone from where it opens to the button that
// makes the sheet, and that pressed by Enter too: the boxes and lists stay empty, which means
// every fee month and every class of the year, so the window says first what that makes, No
// by default. No makes nothing: the window stands with the keyboard in its first empty box.
// The data file holds what it held and closing the program asks nothing.
TEST_F(SchoolWalk, EnterAloneToTheSheetsButtonMakesNoWholeYearUnasked)
{
    // Three classes with a pupil each, billed for two months.
    if (cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct")).toLongLong() == 0)
        cnn().execScript(QStringLiteral(
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
            "INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Transfer) VALUES "
            "(1, 'ASHA', 1, 1, 0), (2, 'BIJU', 2, 1, 0), (3, 'CHITRA', 3, 1, 0);"
            "INSERT INTO StudentFeestruct (Sno, Admissionno, Classcode, Feemonth) VALUES "
            "(1, 1, 1, 1), (2, 2, 2, 1), (3, 3, 3, 1), (4, 1, 1, 2), (5, 2, 2, 2), (6, 3, 3, 2);"));
    // Two sessions' results.
    cnn().execScript(QStringLiteral(
        "INSERT INTO [Session] (Sessionno, [Session]) VALUES (901, '2023-2024'), (902, '2024-2025');"
        "INSERT INTO Result (Resultno, Sessionno, Classcode) VALUES (901, 901, 1), (902, 902, 2);"
        "INSERT INTO Resultdetail (Lineno, Resultno, Admissionno) VALUES (901, 901, 1), (902, 902, 2);"));
    // The layouts the program ships: the identity cards' is read before its window opens.
    output::installDefaultLayouts(output::reportFolder(cnn()));
    const auto count = [this](const char *sql) {
        return QLocale(QLocale::English).toString(cnn().scalar(QString::fromLatin1(sql)).toLongLong());
    };
    const QString everyBill = QStringLiteral("All fee months, every class: %1 bills. Go on?")
                                  .arg(count("SELECT COUNT(*) FROM StudentFeestruct"));
    const QString everyCard = QStringLiteral("Every class: %1 identity cards. Go on?")
                                  .arg(count("SELECT COUNT(*) FROM Admission WHERE Classcode IS NOT NULL"));
    const QString everyLedger = QStringLiteral("%1: %2 fee ledgers. Go on?");
    const QString pupils = count("SELECT COUNT(*) FROM Admission");
    const QString everyCertificate =
        QStringLiteral("Every session, every class: %1 certificates. Go on?")
            .arg(count("SELECT COUNT(*) FROM (SELECT DISTINCT d.Admissionno, r.Sessionno FROM Result r "
                       "JOIN Resultdetail d ON r.Resultno = d.Resultno) x"));
    const QString stored = QStringLiteral(
        "SELECT 'B', Sno, Admissionno, Classcode, Feemonth FROM StudentFeestruct UNION ALL "
        "SELECT 'A', Admissionno, Classcode, Sectioncode, 0 FROM Admission UNION ALL "
        "SELECT 'R', d.Lineno, d.Resultno, d.Admissionno, r.Sessionno FROM Resultdetail d JOIN Result r ON r.Resultno = d.Resultno "
        "ORDER BY 1, 2");
    const struct Case {
        const char *what, *menuKey;
        const char *modal;      // the window's name where it is a modal one ("": a window of its own)
        const char *reach;      // the button that makes the sheet
        const char *firstEmpty; // where No puts the keyboard
        QStringList before;     // asked before, answered Yes
        QString question;
    } cases[] = {
        {"Fees > Fee Bill Sheet - Student Wise", "mnuFeeBillSheet(1)", "", "Command2", "Combo1", {}, everyBill},
        {"Fees > Fee Bill Sheet - Class Wise, Preview", "mnuFeeBillSheet(0)", "", "Command2", "Combo1",
         {QStringLiteral("Preview Bills  !!!\rAre you Sure ?")}, everyBill},
        {"Fees > Demand Bill Print", "mnuMreceipt(4)", "SOPT", "Command1", "List1", {}, everyBill},
        {"Student > Identity Card Preview", "mnuAdmission(6)", "SOPT", "Command1", "List1", {}, everyCard},
        {"Special Reports > Fee Ledger - Class Wise", "mnuSpecialReport(3)", "VQ_FrmCusparty", "Command1",
         "MSHFlexGrid1", {}, everyLedger.arg(QStringLiteral("Every class"), pupils)},
        {"Special Reports > Fee Ledger - Student Wise", "mnuSpecialReport(4)", "VQ_FrmCusparty", "Command1",
         "MSHFlexGrid1", {}, everyLedger.arg(QStringLiteral("Every student"), pupils)},
        {"Exam > CCE Certificate - Multi", "mnuCCECertificate(0)", "VQ_FrmCusparty", "Command1", "MSHFlexGrid1", {},
         everyCertificate},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = rows(stored);
        msgs->clear();
        bool walked = false;
        const auto walkAndPress = [&](QWidget *screen) {
            const Walk walk = walkByEnterAlone(screen, c.reach);
            const std::string path = walk.path.join(QLatin1Char(' ')).toStdString();
            ASSERT_TRUE(walk.reached) << "the walk by Enter went " << path;
            walked = true;
            for (int i = 0; i < c.before.size(); ++i)
                msgs->yes();
            msgs->no();
            pressEnter();
            EXPECT_EQ(msgs->texts(), c.before + QStringList{c.question}) << path;
            if (!msgs->shown().isEmpty()) {
                EXPECT_FALSE(msgs->shown().last().defaultYes) << "the question's Enter says No";
            }
            EXPECT_TRUE(screen->isVisible()) << "the window went on to make the sheet";
            EXPECT_EQ(walkName(focused()), QString::fromLatin1(c.firstEmpty));
        };
        QWidget *screen = nullptr;
        if (*c.modal) {
            whenModal(QString::fromLatin1(c.modal), [&](QWidget *d) {
                walkAndPress(d);
                static_cast<QDialog *>(d)->done(QDialog::Rejected);
            });
            openByKeys(QString::fromLatin1(c.menuKey));
            settle();
        } else {
            screen = openByKeys(QString::fromLatin1(c.menuKey));
            ASSERT_NE(screen, nullptr);
            walkAndPress(screen);
        }
        EXPECT_TRUE(walked);
        EXPECT_EQ(msgs->answersLeft(), 0);
        EXPECT_EQ(rows(stored), before) << "the data file changed";
        EXPECT_EQ(closingAsks(), QStringList());
        MsgScript lenient(MsgScript::Lenient);
        tidyUp();
    }
}

// A bill sheet that would hold no bill (a file with no bills yet, as in a new year's first
// days: no fee month and no class to choose) is refused in words, walked to its button by Enter
// alone: the window stays open with the keyboard in its first empty box, the Fee Month, and no
// empty sheet is opened. So in both bill sheet windows.
TEST_F(SchoolWalk, ABillSheetOfNoBillsIsRefusedInWords)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    cnn().execScript(QStringLiteral("DELETE FROM StudentFeestructdetail; DELETE FROM StudentFeestruct;"));
    const QString noBills = QStringLiteral("No Bills To Print !!!\rNo fee month has bills yet.");
    const struct Case {
        const char *what, *menuKey;
        QStringList before; // asked before, answered Yes
    } cases[] = {
        {"Fees > Fee Bill Sheet - Student Wise, Accept", "mnuFeeBillSheet(1)", {}},
        {"Fees > Fee Bill Sheet - Class Wise, Preview", "mnuFeeBillSheet(0)",
         {QStringLiteral("Preview Bills  !!!\rAre you Sure ?")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *window = openByKeys(QString::fromLatin1(c.menuKey));
        ASSERT_NE(window, nullptr);
        const Walk walk = walkByEnterAlone(window, "Command2");
        ASSERT_TRUE(walk.reached) << "the walk by Enter went " << walk.path.join(QLatin1Char(' ')).toStdString();
        const QList<QWidget *> shownBefore = QApplication::topLevelWidgets();
        msgs->clear();
        for (int i = 0; i < c.before.size(); ++i)
            msgs->yes();
        pressEnter();
        EXPECT_EQ(msgs->texts(), c.before + QStringList{noBills});
        EXPECT_TRUE(window->isVisible()) << "the window closed to make an empty sheet";
        EXPECT_EQ(walkName(focused()), QStringLiteral("Combo1"));
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible() && !shownBefore.contains(w)) << "a window opened: " << walkName(w).toStdString();
        MsgScript lenient(MsgScript::Lenient);
        tidyUp();
    }
}

// A box of the student-wise bill sheet window that cannot be left says why, however the clerk
// leaves it (Enter, Tab, a click on the next box): a class typed with the fee month left empty
// (the Class list holds the classes billed in the month chosen) names the fee month, and the
// keyboard goes to it; a fee month or a class with no bills is named, and the keyboard stays
// in its box, its text chosen to be typed over. A class of the month chosen goes on.
TEST_F(SchoolWalk, ABillSheetBoxThatCannotBeLeftSaysWhyAndWhereTheKeyboardGoes)
{
    const auto [month, billed] = billedMonthAndClass(false);
    ASSERT_FALSE(month.isEmpty() || billed.isEmpty());
    const struct Case {
        const char *what;
        QString month;   // typed in the fee month box ("": left empty)
        QString klass;   // typed in the class box (null: the fee month box is the one left)
        QString said;    // "": none
        const char *keyboard;
    } cases[] = {
        {"a class, the fee month left empty", {}, billed,
         QStringLiteral("Please Select Fee Month First !!!\rThe Class list holds the classes billed in it."), "Combo1"},
        {"a class with no bills in the month", month, QStringLiteral("NO SUCH CLASS"),
         QStringLiteral("No Bills For Class \"NO SUCH CLASS\" In This Fee Month !!!\rChoose one from the list."), "Combo2"},
        {"a fee month with no bills", QStringLiteral("NO SUCH MONTH"), QString(),
         QStringLiteral("No Bills For Fee Month \"NO SUCH MONTH\" !!!\rChoose one from the list."), "Combo1"},
        {"a class of the month", month, billed, {}, "Combo3"},
    };
    const struct Way {
        const char *what;
        std::function<void(QWidget *window, QWidget *next)> leave;
    } ways[] = {
        {"Enter", [](QWidget *, QWidget *) { pressEnter(); }},
        {"Tab",
         [](QWidget *, QWidget *) {
             QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
             settle();
         }},
        {"a click on the next box",
         [](QWidget *, QWidget *next) {
             QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
             settle();
         }},
    };
    const auto typeIn = [](const QString &text) {
        closePopups();
        QTest::keyClicks(focused(), text);
        settle();
        closePopups();
    };
    for (const Case &c : cases) {
        for (const Way &way : ways) {
            SCOPED_TRACE(std::string(c.what) + ", left by " + way.what);
            QWidget *window = openByKeys(QString::fromLatin1("mnuFeeBillSheet(1)"));
            ASSERT_NE(window, nullptr);
            ASSERT_EQ(walkName(focused()), QStringLiteral("Combo1"));
            typeIn(c.month);
            auto *monthBox = find<QComboBox>(window, QStringLiteral("Combo1"));
            auto *classBox = find<QComboBox>(window, QStringLiteral("Combo2"));
            QComboBox *left = monthBox;
            if (!c.klass.isNull()) {
                pressEnter();
                ASSERT_EQ(walkName(focused()), QStringLiteral("Combo2"));
                typeIn(c.klass);
                left = classBox;
            }
            msgs->clear();
            QWidget *next = left == monthBox ? static_cast<QWidget *>(classBox) : find<QComboBox>(window, QStringLiteral("Combo3"));
            way.leave(window, next);
            closePopups();
            settle();
            EXPECT_EQ(msgs->texts(), c.said.isEmpty() ? QStringList() : QStringList{c.said});
            EXPECT_EQ(walkName(focused()), QString::fromLatin1(c.keyboard));
            if (!c.said.isEmpty() && walkName(focused()) == walkName(left)) {
                EXPECT_EQ(left->lineEdit()->selectedText(), left->currentText()) << "the text is not chosen to be typed over";
            }
            MsgScript lenient(MsgScript::Lenient);
            tidyUp();
        }
    }
}

// A class typed while the Class list of the student-wise bill sheet stands dropped (as it drops
// once Enter leaves the fee month) goes into the box, as typed in the box itself: one not
// billed in the month is refused in words at Enter, the keyboard stays in the box with the
// text chosen to be typed over and no list dropped (not the Section list), and the class typed
// again is taken; a billed one (in small letters too) takes its line, and Enter goes on to the
// Section box. Before, the letters went to the list's own search, and Enter
// left the box empty, without a word, and dropped the Section list.
TEST_F(SchoolWalk, AClassTypedWhileItsListStandsDroppedGoesIntoItsBox)
{
    const auto [month, billed] = billedMonthAndClass(true);
    ASSERT_FALSE(month.isEmpty() || billed.isEmpty());
    // Keys as the keyboard gives them, to the window that has it (the dropped list's).
    const auto typeOnKeyboard = [](const QString &text) {
        for (const QChar ch : text)
            QTest::keyClick(QGuiApplication::focusWindow(), ch.toLatin1());
        settle();
    };
    const struct Case {
        const char *what;
        QString typed;  // while the list stands dropped, then Enter
        QString said;   // "": none
        const char *keyboard;
        QString text;   // the class box's text then
    } cases[] = {
        {"a class not billed in the month", QStringLiteral("XYZ"),
         QStringLiteral("No Bills For Class \"XYZ\" In This Fee Month !!!\rChoose one from the list."), "Combo2",
         QStringLiteral("XYZ")},
        {"a billed class, in small letters", billed.toLower(), {}, "Combo3", billed},
        {"a billed class", billed, {}, "Combo3", billed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *window = openByKeys(QString::fromLatin1("mnuFeeBillSheet(1)"));
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(walkName(focused()), QStringLiteral("Combo1"));
        closePopups();
        QTest::keyClicks(focused(), month);
        settle();
        closePopups();
        pressEnter();
        auto *classBox = find<QComboBox>(window, QStringLiteral("Combo2"));
        ASSERT_EQ(walkName(focused()), QStringLiteral("Combo2"));
        ASSERT_TRUE(QApplication::activePopupWidget() && classBox->view()->isVisible()) << "the Class list did not drop";
        msgs->clear();
        typeOnKeyboard(c.typed);
        EXPECT_EQ(classBox->currentText().left(c.typed.size()), c.typed) << "what was typed is not in the box";
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        settle();
        EXPECT_EQ(msgs->texts(), c.said.isEmpty() ? QStringList() : QStringList{c.said});
        EXPECT_EQ(walkName(focused()), QString::fromLatin1(c.keyboard));
        EXPECT_EQ(classBox->currentText(), c.text);
        if (!c.said.isEmpty()) {
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr)
                << "a list stands dropped: " << walkName(QApplication::activePopupWidget()).toStdString();
            EXPECT_EQ(classBox->lineEdit()->selectedText(), c.text) << "the text is not chosen to be typed over";
            QTest::keyClicks(focused(), billed);
            settle();
            EXPECT_EQ(classBox->currentText(), billed) << "the class typed again went elsewhere";
            pressEnter();
            EXPECT_EQ(walkName(focused()), QStringLiteral("Combo3"));
        }
        MsgScript lenient(MsgScript::Lenient);
        tidyUp();
    }
}

// A drop-down's list that opened by itself over its empty box (a voucher type's shortcut, the
// opening stock line's kind) takes a line when the clerk chooses one: Down to its first line,
// a letter typed (the first line it begins), a click on its second line, each then Enter, or
// a click alone; Enter alone takes none and goes on, as an Enter that takes a line goes on from
// the box; a click leaves the keyboard in it. A line taken is the clerk's entry, which closing
// the program asks about.
TEST_F(SchoolWalk, ADropDownsListTakesALineOnlyWhenTheClerkChoosesOne)
{
    const struct Case {
        const char *what, *menuKey, *lookUp, *box;
        const char *first, *second, *letter, *byLetter;
    } cases[] = {
        {"Voucher > Voucher Type, a Dr type's shortcut", "mnuAccountmastercreation(2)", "2", "Combo2", "Ctrl+A",
         "Ctrl+B", "S", "Shift+A"},
        {"Stock > Opening Stock, the line's kind", "mnuOpStock(0)", "", "Combo4", "Book", "Item", "I", "Item"},
    };
    const QStringList asked{QStringLiteral("Reject  !!!\rAre you Sure ?")};
    auto clickLine = [](QComboBox *box, int line) {
        QAbstractItemView *view = box->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(line, 0)).center());
    };
    const struct Way {
        const char *what;
        std::function<void(const Case &, QComboBox *)> choose;
        std::function<QString(const Case &)> taken; // "": none
        bool byEnter; // the keyboard goes on from the box, as Enter in it does
    } ways[] = {
        {"Enter alone", [](const Case &, QComboBox *) { pressEnter(); }, [](const Case &) { return QString(); }, true},
        {"Down, Enter",
         [](const Case &, QComboBox *) {
             QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Down);
             pressEnter();
         },
         [](const Case &c) { return QString::fromLatin1(c.first); }, true},
        {"a letter typed, Enter",
         [](const Case &c, QComboBox *) {
             QTest::keyClicks(focused(), QString::fromLatin1(c.letter));
             pressEnter();
         },
         [](const Case &c) { return QString::fromLatin1(c.byLetter); }, true},
        {"a click on the second line", [clickLine](const Case &, QComboBox *box) { clickLine(box, 1); },
         [](const Case &c) { return QString::fromLatin1(c.second); }, false},
    };
    for (const Case &c : cases) {
        for (const Way &way : ways) {
            SCOPED_TRACE(std::string(c.what) + ", " + way.what);
            QWidget *screen = openByKeys(QString::fromLatin1(c.menuKey));
            ASSERT_NE(screen, nullptr);
            if (*c.lookUp)
                showStoredRecord(screen, QString::fromLatin1(c.lookUp));
            auto *box = find<QComboBox>(screen, QString::fromLatin1(c.box));
            box->setFocus(Qt::TabFocusReason);
            settle();
            ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "its list did not drop down";
            ASSERT_EQ(box->currentText(), QString());
            msgs->clear();
            way.choose(c, box);
            settle();
            const QString taken = way.taken(c);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list stayed open";
            EXPECT_EQ(box->currentText(), taken);
            if (way.byEnter) {
                EXPECT_NE(focused(), box) << "Enter did not go on";
            } else {
                EXPECT_EQ(focused(), box);
            }
            EXPECT_EQ(msgs->texts(), QStringList());
            EXPECT_EQ(closingAsks(), taken.isEmpty() ? QStringList() : asked);
            MsgScript lenient(MsgScript::Lenient);
            tidyUp();
        }
    }
}

// Voucher > Voucher Type: a shortcut key that another type has already is refused at Accept,
// naming that type, and the keyboard goes back to the shortcut box; nothing is written. Another
// key is saved.
TEST_F(SchoolWalk, AVoucherTypesShortcutKeyOfAnotherTypeIsRefusedNamingIt)
{
    cnn().exec(QStringLiteral("UPDATE Vchtype SET Shortcut = 'Ctrl+A' WHERE Sno = 5"));
    QWidget *screen = openByKeys(QStringLiteral("mnuAccountmastercreation(2)"));
    ASSERT_NE(screen, nullptr);
    showStoredRecord(screen, QStringLiteral("6"));
    ASSERT_EQ(find<QLineEdit>(screen, "Text2")->text(), QStringLiteral("CONTRA"));
    auto *shortcut = find<QComboBox>(screen, "Combo2");
    const QString shortcuts = QStringLiteral("SELECT Sno, Shortcut FROM Vchtype WHERE Shortcut <> '' ORDER BY Sno");
    const QStringList before = rows(shortcuts);
    // Ctrl+A chosen from the list, then Accept.
    shortcut->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Down);
    pressEnter();
    ASSERT_EQ(shortcut->currentText(), QStringLiteral("Ctrl+A"));
    msgs->clear();
    acceptByItsKey(screen);
    EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Shortcut Key Ctrl+A Already Given To JOURNAL ???")});
    EXPECT_EQ(focused(), shortcut);
    EXPECT_EQ(shortcut->currentText(), QStringLiteral("Ctrl+A"));
    EXPECT_EQ(rows(shortcuts), before);
    // Another key, typed over it.
    shortcut->lineEdit()->selectAll();
    typeKeys(QStringLiteral("Ctrl+B"));
    msgs->clear();
    msgs->yes();
    acceptByItsKey(screen);
    EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Accept  !!!\rAre you Sure ?")});
    EXPECT_EQ(rows(shortcuts), (QStringList{QStringLiteral("5|Ctrl+A"), QStringLiteral("6|Ctrl+B")}));
    MsgScript lenient(MsgScript::Lenient);
    tidyUp();
}

// Voucher > Voucher Type: a Dr account added by its Ok leaves the Dr Accounts box empty with
// its list dropped over it; Alt+A, typed then, closes the list and accepts, as it does with the
// list closed: the question is asked and the type saved with the account.
TEST_F(SchoolWalk, AcceptsKeyWorksWhileABoxsListStandsDroppedAfterItsOk)
{
    const QString group = cnn().scalar(QStringLiteral(
        "SELECT Groupname FROM AccountGroup WHERE Groupno NOT IN (SELECT Account FROM Vchdrdetail WHERE Sno = 6) "
        "ORDER BY Groupno")).toString().trimmed();
    ASSERT_FALSE(group.isEmpty());
    const QString debits = QStringLiteral("SELECT Account FROM Vchdrdetail WHERE Sno = 6 ORDER BY Account");
    const QStringList before = rows(debits);
    QWidget *screen = openByKeys(QStringLiteral("mnuAccountmastercreation(2)"));
    ASSERT_NE(screen, nullptr);
    showStoredRecord(screen, QStringLiteral("6"));
    ASSERT_EQ(find<QLineEdit>(screen, "Text2")->text(), QStringLiteral("CONTRA"));
    auto *box = find<QComboBox>(screen, "Combo5");
    focusBox(box);
    typeKeys(group);
    pressEnter(); // to its Ok
    ASSERT_EQ(focused(), find<QWidget>(screen, QStringLiteral("Command1")));
    pressEnter(); // the Ok adds the account; the keyboard is back in the box, its list dropped
    ASSERT_TRUE(focused() == box || (QApplication::activePopupWidget() && box->view()->isVisible()))
        << "the keyboard is in " << walkName(focused()).toStdString();
    ASSERT_TRUE(QApplication::activePopupWidget() && box->view()->isVisible()) << "the list did not drop";
    msgs->clear();
    msgs->yes();
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_A, Qt::AltModifier);
    settle();
    EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Accept  !!!\rAre you Sure ?")});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list stands dropped";
    const QString added = cnn().scalar(QStringLiteral("SELECT Groupno FROM AccountGroup WHERE Groupname = ?"), {group}).toString();
    EXPECT_EQ(rows(debits).size(), before.size() + 1);
    EXPECT_TRUE(rows(debits).contains(added)) << "the account added is not saved";
    MsgScript lenient(MsgScript::Lenient);
    tidyUp();
}

// Alt+letter while a list stands over its box works the button of the box's window with that
// letter, as it does on a screen inside the main window: the list closes, and the button is
// pressed (Alt+R asks "Reject  !!! Are you Sure ?", answered No). So for a drop-down's list in a
// window of its own (Fee Bill Sheet - Student Wise's Fee Month, dropped as its box took the
// keyboard; Product Master's Company, dropped by F4) and for the program's own pick list over a
// box (Promotion's CLASS LIST, opened by Enter in its empty From Class).
TEST_F(SchoolWalk, AltLetterWithAListOverItsBoxPressesTheButtonOfItsWindow)
{
    const QString reject = QStringLiteral("Reject  !!!\rAre you Sure ?");
    const auto altR = [] {
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_R, Qt::AltModifier);
        settle();
    };
    // The list's drop-down (or pick list) gone, the question of the button asked, and the
    // screen or window still open with the keyboard in it.
    const auto expectPressed = [&](QWidget *window, const QString &box) {
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list stands dropped";
        EXPECT_EQ(msgs->texts(), QStringList{reject}) << "the button was not pressed";
        EXPECT_TRUE(window->isVisible()) << "the window closed";
        EXPECT_EQ(walkName(focused()), box) << "the keyboard is not back in the box";
    };

    {
        SCOPED_TRACE("Fee Bill Sheet - Student Wise, its Fee Month's list dropped");
        QWidget *window = openByMouse(QStringLiteral("mnuFeeBillSheet(1)"));
        ASSERT_NE(window, nullptr);
        auto *month = find<QComboBox>(window, QStringLiteral("Combo1"));
        if (month->count() == 0)
            month->addItem(QStringLiteral("APRIL"), 1); // (a list to drop, on a file with no bills)
        if (!QApplication::activePopupWidget()) {
            month->showPopup();
            settle();
        }
        ASSERT_TRUE(QApplication::activePopupWidget() && month->view()->isVisible());
        msgs->clear();
        msgs->no();
        altR();
        expectPressed(window, QStringLiteral("Combo1"));
        MsgScript lenient(MsgScript::Lenient);
        tidyUp();
    }
    {
        SCOPED_TRACE("Product Master, its Company's list dropped by F4");
        bool driven = false;
        withModal([&] { openByMouse(QStringLiteral("mnuStockMasterCreation(0)")); },
                  [&](QWidget *window) {
                      auto *company = find<QComboBox>(window, QStringLiteral("Combo1"));
                      focusBox(company);
                      if (company->count() == 0)
                          company->addItem(QStringLiteral("ACME TRADERS"), 9001); // (a list to drop)
                      QTest::keyClick(company, Qt::Key_F4);
                      settle();
                      ASSERT_TRUE(QApplication::activePopupWidget() && company->view()->isVisible())
                          << "F4 dropped no list";
                      msgs->clear();
                      msgs->no();
                      altR();
                      expectPressed(window, QStringLiteral("Combo1"));
                      driven = true;
                      MsgScript lenient(MsgScript::Lenient);
                      closePopups();
                      static_cast<QDialog *>(window)->done(QDialog::Rejected);
                  });
        EXPECT_TRUE(driven);
        tidyUp();
    }
    {
        SCOPED_TRACE("Promotion, its CLASS LIST open over From Class");
        QWidget *screen = openByMouse(QStringLiteral("mnuAdmission(2)"));
        ASSERT_NE(screen, nullptr);
        auto *fromClass = find<QLineEdit>(screen, QStringLiteral("Text15"));
        focusBox(fromClass);
        msgs->clear();
        msgs->no();
        bool listed = false;
        whenModal(QStringLiteral("FrmSelection"), [&](QWidget *list) {
            listed = true;
            altR();
            EXPECT_FALSE(list->isVisible()) << "the list stands";
            if (list->isVisible()) // (left without a choice, for the run to go on)
                QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Escape);
        });
        pressKey(fromClass, Qt::Key_Return);
        settle();
        EXPECT_TRUE(listed) << "Enter opened no list";
        expectPressed(screen, QStringLiteral("Text15"));
        MsgScript lenient(MsgScript::Lenient);
        tidyUp();
    }
}

// A box whose check refuses what it holds without a word (Voucher Type's Opposite Account, a
// name not in its list, left by Enter) keeps the keyboard, and no list stands dropped: the Cr
// Accounts list, which drops as its empty box takes the keyboard on the way, closes again, and
// what is typed next goes into the refused box, also when it is typed at once after the Enter.
TEST_F(SchoolWalk, ARefusalWithoutWordsLeavesNoListDroppedOverTheNextBox)
{
    QWidget *screen = openByMouse(QStringLiteral("mnuAccountmastercreation(2)"));
    ASSERT_NE(screen, nullptr);
    auto *opposite = find<QComboBox>(screen, QStringLiteral("Combo3"));
    auto *credit = find<QComboBox>(screen, QStringLiteral("Combo4"));
    ASSERT_GT((focusBox(credit), credit->count()), 0) << "no list to drop: the fixture has no account groups";
    // Keys as the keyboard gives them, to the window that has it.
    const auto typeOnKeyboard = [](QWindow *window, const QString &text) {
        for (const QChar ch : text)
            QTest::keyClick(window, ch.toLatin1());
    };
    for (const bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "typed at once after the Enter" : "typed after");
        focusBox(opposite);
        opposite->lineEdit()->selectAll();
        typeKeys(QStringLiteral("NO SUCH ACCOUNT"));
        QWindow *window = QGuiApplication::focusWindow();
        ASSERT_NE(window, nullptr);
        QTest::keyClick(window, Qt::Key_Return);
        if (atOnce)
            typeOnKeyboard(window, QStringLiteral("CASH"));
        settle();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr)
            << "a list stands dropped: " << walkName(QApplication::activePopupWidget()).toStdString();
        EXPECT_EQ(walkName(focused()), QStringLiteral("Combo3"));
        if (!atOnce) {
            opposite->lineEdit()->selectAll();
            typeOnKeyboard(QGuiApplication::focusWindow(), QStringLiteral("CASH"));
            settle();
        }
        EXPECT_EQ(opposite->currentText().right(4), QStringLiteral("CASH")) << "what was typed went elsewhere";
        EXPECT_TRUE(credit->currentText().isEmpty()) << "what was typed went into the Cr Accounts";
        closePopups();
    }
    MsgScript lenient(MsgScript::Lenient);
    tidyUp();
}

// Voucher > Voucher Type on an older data file whose JOURNAL and PETTY CASH share Ctrl+A (and
// two bank types Ctrl+B): either of them edited (its prefix, its name, its accounts) and
// accepted is saved with the key it keeps; the key given to a third type, or one type's key
// changed to a key two others share, is refused naming the first holder, and nothing is written.
TEST_F(SchoolWalk, AVoucherTypeThatKeepsAKeyAnotherTypeSharesIsSaved)
{
    cnn().execScript(QStringLiteral(
        "UPDATE Vchtype SET Shortcut = 'Ctrl+A' WHERE Sno = 5;"
        "UPDATE Vchtype SET Shortcut = 'Ctrl+B' WHERE Sno IN (3, 4);"
        "INSERT INTO Vchtype (Sno, Vchname, Type, Prefix, Startno, Shortcut) VALUES (7, 'PETTY CASH', 3, 'PC', 1, 'Ctrl+A');"
        "INSERT INTO Vchcrdetail (Sno, Account) VALUES (7, 11), (7, 8);"
        "INSERT INTO Vchdrdetail (Sno, Account) VALUES (7, 8);"));
    const QString stored = QStringLiteral(
        "SELECT v.Sno, v.Vchname, v.Prefix, coalesce(v.Shortcut, ''), "
        "(SELECT COUNT(*) FROM Vchcrdetail c WHERE c.Sno = v.Sno) FROM Vchtype v ORDER BY v.Sno");
    // A box of the screen retyped as the clerk does.
    auto retype = [](QWidget *screen, const char *name, const QString &text) {
        QWidget *box = find<QWidget>(screen, QString::fromLatin1(name));
        focusBox(box);
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->selectAll();
        else if (auto *combo = qobject_cast<QComboBox *>(box))
            combo->lineEdit()->selectAll();
        typeKeys(text);
    };
    const struct Case {
        const char *what, *serial;
        std::function<void(QWidget *)> edit;
        const char *refusal; // "": saved
        const char *changed; // the type's row after it, where saved
    } cases[] = {
        {"PETTY CASH's prefix", "7", [&](QWidget *w) { retype(w, "Text4", QStringLiteral("PCV")); }, "",
         "7|PETTY CASH|PCV|Ctrl+A|2"},
        {"JOURNAL's name", "5", [&](QWidget *w) { retype(w, "Text2", QStringLiteral("JOURNAL ENTRY")); }, "",
         "5|JOURNAL ENTRY|JNL|Ctrl+A|12"},
        {"PETTY CASH's accounts: a Cr account taken back",
         "7",
         [](QWidget *w) {
             auto *list = find<QListWidget>(w, "List1");
             list->setFocus(Qt::TabFocusReason);
             list->setCurrentRow(0);
             settle();
             pressEnter();
         },
         "", "7|PETTY CASH|PCV|Ctrl+A|1"},
        {"CONTRA given Ctrl+A", "6", [&](QWidget *w) { retype(w, "Combo2", QStringLiteral("Ctrl+A")); },
         "Shortcut Key Ctrl+A Already Given To JOURNAL ENTRY ???", ""},
        {"PETTY CASH's key changed to Ctrl+B", "7", [&](QWidget *w) { retype(w, "Combo2", QStringLiteral("Ctrl+B")); },
         "Shortcut Key Ctrl+B Already Given To BANK RECEIPT ???", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList expected = rows(stored);
        if (*c.changed)
            for (QString &row : expected)
                if (row.section(QLatin1Char('|'), 0, 0) == QString::fromLatin1(c.serial))
                    row = QString::fromLatin1(c.changed);
        QWidget *screen = openByKeys(QStringLiteral("mnuAccountmastercreation(2)"));
        ASSERT_NE(screen, nullptr);
        showStoredRecord(screen, QString::fromLatin1(c.serial));
        c.edit(screen);
        msgs->clear();
        if (!*c.refusal)
            msgs->yes();
        acceptByItsKey(screen);
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(*c.refusal ? c.refusal : "Accept  !!!\rAre you Sure ?")})
            << msgs->texts().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(rows(stored), expected) << rows(stored).join(QLatin1Char(' ')).toStdString();
        MsgScript lenient(MsgScript::Lenient);
        tidyUp();
    }
}

// Voucher > Voucher Type, a new type walked from the keyboard: the entry type taken from its
// list by Down, Down, Enter is Dr, and the keyboard goes on to the name, which the clerk types
// next; Enter there goes on to the start number.
TEST_F(SchoolWalk, ALineTakenByEnterFromADroppedListGoesOnToTheNextBox)
{
    QWidget *screen = openByKeys(QStringLiteral("mnuAccountmastercreation(2)"));
    ASSERT_NE(screen, nullptr);
    auto *entryType = find<QComboBox>(screen, "Combo1");
    pressEnter(); // from the serial number proposed
    ASSERT_TRUE(entryType->view()->isVisible()) << "its list did not drop down";
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Down);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Down);
    pressEnter();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list stayed open";
    EXPECT_EQ(entryType->currentText(), QStringLiteral("Dr"));
    EXPECT_EQ(focused(), find<QLineEdit>(screen, "Text2"));
    typeKeys(QStringLiteral("PETTY CASH"));
    EXPECT_EQ(entryType->currentText(), QStringLiteral("Dr"));
    EXPECT_EQ(find<QLineEdit>(screen, "Text2")->text(), QStringLiteral("PETTY CASH"));
    pressEnter();
    EXPECT_EQ(focused(), find<QLineEdit>(screen, "Text3"));
    MsgScript lenient(MsgScript::Lenient);
    tidyUp();
}

} // namespace

// While it lives, the program's questions come up in their boxes as the clerk sees them
// (the box takes the keyboard), each answered No by a click on its No, and the window below
// is active again afterwards, as the desktop makes it; every box is recorded.
class AskedInBoxes
{
public:
    AskedInBoxes()
    {
        previous_ = ui::Msg::setHandler([this](const ui::MsgRequest &r) {
            asked << r.text;
            if (r.kind != ui::MsgKind::Question)
                return ui::MsgAnswer{};
            whenModal(QString(), [](QWidget *box) {
                for (QAbstractButton *b : box->findChildren<QAbstractButton *>())
                    if (b->text().remove(QLatin1Char('&')) == QLatin1String("No")) {
                        QTest::mouseClick(b, Qt::LeftButton);
                        return;
                    }
                ADD_FAILURE() << "the question has no No";
                box->close();
            });
            const QPointer<QWidget> below = QApplication::activeWindow();
            const ui::MsgAnswer answered = ui::Msg::showBox(r);
            if (below)
                QTimer::singleShot(0, below, [below] { below->activateWindow(); });
            return answered;
        });
    }
    ~AskedInBoxes() { ui::Msg::setHandler(previous_); }
    AskedInBoxes(const AskedInBoxes &) = delete;
    AskedInBoxes &operator=(const AskedInBoxes &) = delete;

    QStringList asked;

private:
    ui::Msg::Handler previous_;
};

// A screen's own menu opened by the mouse and closed with Esc gives the keyboard back to the
// box it was in: the second Esc leaves the menu bar (it asks nothing about leaving the
// screen), and so does another window taking the keyboard while the bar is walked (another
// program in front, then the main window again). Then typing reaches the box, Alt+letter the
// screen's own button with that letter, and Alt alone the main menu bar, whose letter opens
// its menu. On every screen of the main window's menu items that has a menu bar of its own
// (read from the screens, so that one given a menu bar is walked too).
TEST_F(ScreenKeys, TheKeysReachTheScreenAfterItsOwnMenuIsClosedWithEsc)
{
    msgs.reset();
    auto &reg = ui::ScreenRegistry::instance();
    // The keys as the keyboard sends them: to the window that takes the keys.
    auto key = [](int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        if (QWindow *w = QGuiApplication::focusWindow())
            QTest::keyClick(w, Qt::Key(k), mods);
        settle();
    };
    auto where = [] {
        QWidget *f = focused();
        return f ? QStringLiteral("%1 %2").arg(QString::fromLatin1(f->metaObject()->className()), f->objectName())
                       .toStdString()
                 : std::string("nothing");
    };
    QMenuBar *mainBar = main_->menuBar();
    QAction *mainTitle = nullptr; // the main menu's first title, reached by Alt alone
    for (QAction *a : mainBar->actions())
        if (!mainTitle && a->isVisible() && a->menu() && !QKeySequence::mnemonic(a->text()).isEmpty())
            mainTitle = a;
    ASSERT_NE(mainTitle, nullptr);
    const struct {
        const char *what;
        std::function<void()> after; // what follows the first Esc
    } ways[] = {
        {"Esc twice", [&] { key(Qt::Key_Escape); }},
        {"Esc, then another window in front and the main window again",
         [&] {
             QWidget other;
             other.setObjectName(QStringLiteral("AnotherWindow"));
             other.resize(200, 100);
             showWindow(&other);
             EXPECT_FALSE(main_->isActiveWindow());
             main_->activateWindow();
             settle();
         }},
    };
    int walked = 0;
    for (const QString &menuKey : reg.keys()) {
        if (!item(menuKey))
            continue;
        for (const auto &way : ways) {
            QWidget *screen = nullptr;
            {
                MsgScript lenient(MsgScript::Lenient);
                ModalCloser closer; // a screen that asks first (a period, an option)
                screen = openByMouse(menuKey);
                settle();
            }
            QMdiSubWindow *sub = screen ? screenWindowOf(screen) : nullptr;
            QMenuBar *bar = sub ? sub->findChild<QMenuBar *>() : nullptr;
            if (!bar || !bar->isVisible()) {
                tidyUp();
                break;
            }
            SCOPED_TRACE(menuKey.toStdString() + " " + screen->objectName().toStdString() + ", " + way.what);
            ++walked;
            QWidget *box = focused();
            ASSERT_TRUE(box && screen->isAncestorOf(box)) << "the keyboard is not in the screen";
            QAction *title = bar->actions().value(0);
            ASSERT_TRUE(title && title->menu());
            const QKeySequence titleKey = QKeySequence::mnemonic(title->text());
            // A button of the screen with a letter of its own.
            QAbstractButton *button = nullptr;
            for (QAbstractButton *b : sub->findChildren<QAbstractButton *>())
                if (!button && b->isVisible() && b->isEnabled() && screenWindowOf(b) == sub
                    && !QKeySequence::mnemonic(b->text()).isEmpty() && QKeySequence::mnemonic(b->text()) != titleKey)
                    button = b;

            AskedInBoxes boxes; // a question asked is answered No in its box
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
            settle();
            ASSERT_EQ(QApplication::activePopupWidget(), title->menu()) << "the click opened no menu";
            key(Qt::Key_Escape);
            ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
            way.after();
            settle();
            EXPECT_EQ(reg.openInstance(menuKey), screen) << "the screen closed";
            EXPECT_EQ(boxes.asked, QStringList()) << "asked on leaving the menu";
            EXPECT_EQ(focused(), box) << "the keyboard is in " << where();
            EXPECT_TRUE(typingReaches(box)) << "typing does not reach the box";
            if (button) {
                const QKeySequence k = QKeySequence::mnemonic(button->text());
                SCOPED_TRACE(k.toString().toStdString() + " " + button->text().toStdString());
                QObject::disconnect(button, nullptr, nullptr, nullptr); // the key's way only
                QSignalSpy pressed(button, &QAbstractButton::clicked);
                key(k[0].key(), Qt::AltModifier);
                EXPECT_EQ(pressed.count(), 1) << "Alt+letter does not press the screen's button";
                closePopups();
                if (focused() != box)
                    focus(box);
            }
            // Alt alone, then the main menu's letter.
            if (QWindow *w = QGuiApplication::focusWindow()) {
                QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier);
                QTest::keyRelease(w, Qt::Key_Alt, Qt::NoModifier);
            }
            settle();
            EXPECT_EQ(focused(), mainBar) << "Alt alone does not reach the main menu bar; the keyboard is in "
                                          << where();
            key(QKeySequence::mnemonic(mainTitle->text())[0].key());
            EXPECT_EQ(QApplication::activePopupWidget(), mainTitle->menu()) << "the main menu's letter opens no menu";
            closePopups();
            tidyUp();
        }
    }
    EXPECT_GT(walked, 0) << "no screen with a menu bar of its own was walked";
}

namespace {

// The clerk's own ways of dropping a drop-down's list over its box.
struct DropWay {
    const char *what;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};
const DropWay kClerksDrops[] = {{"Alt+Down", Qt::Key_Down, Qt::AltModifier}, {"F4", Qt::Key_F4, Qt::NoModifier}};

// Keys as the keyboard gives them, to the window that has it (a dropped list's, or the screen's).
void typeOnKeyboard(const QString &text)
{
    for (const QChar ch : text)
        QTest::keyClick(QGuiApplication::focusWindow(), ch.toLatin1());
    settle();
}

// The box takes the keyboard and its list, closed (with Esc) where it dropped by itself, is
// dropped again by the clerk's own key.
void dropByTheClerk(QComboBox *box, const DropWay &way)
{
    focusBox(box);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "a list stands before the clerk drops one";
    QTest::keyClick(QGuiApplication::focusWindow(), way.key, way.mods);
    settle();
    ASSERT_TRUE(QApplication::activePopupWidget() && box->view()->isVisible()) << way.what << " dropped no list";
}

// A list that the clerk drops herself (Alt+Down, F4) over a box she can type in is the same
// list as one that drops as the box takes the keyboard: what she types goes into the box, in
// small letters too, and Enter takes the line it begins and goes on to the next box; Enter
// alone over the empty box takes no line (the box stays empty) and goes on. Before, the
// letters were lost, and Enter took the first line (the fee months' APRIL, the Cr Accounts'
// first group) without a word, or stayed in the box. So in both bill sheet windows' Fee Month
// and Voucher Type's Cr Accounts.
TEST_F(SchoolWalk, AListTheClerkDropsTakesWhatIsTypedAndEnterGoesOn)
{
    billedMonthAndClass(false); // (bills, for the fee months to list)
    const struct Case {
        const char *what, *menuKey, *box, *next;
    } cases[] = {
        {"Fee Bill Sheet - Student Wise, Fee Month", "mnuFeeBillSheet(1)", "Combo1", "Combo2"},
        {"Fee Bill Sheet - Class Wise, Fee Month", "mnuFeeBillSheet(0)", "Combo1", "List1"},
        {"Voucher Type, Cr Accounts", "mnuAccountmastercreation(2)", "Combo4", "Command5"},
    };
    for (const Case &c : cases) {
        for (const DropWay &way : kClerksDrops) {
            for (const bool typed : {true, false}) {
                SCOPED_TRACE(std::string(c.what) + ", dropped by " + way.what + (typed ? ", a line typed" : ", Enter alone"));
                QWidget *screen = openByKeys(QString::fromLatin1(c.menuKey));
                ASSERT_NE(screen, nullptr);
                auto *box = find<QComboBox>(screen, QString::fromLatin1(c.box));
                dropByTheClerk(box, way);
                ASSERT_GT(box->count(), 1) << "no second line to type";
                // The second line, not the first that Enter took before.
                const QString line = box->itemText(1);
                msgs->clear();
                if (typed) {
                    typeOnKeyboard(line.toLower());
                    EXPECT_EQ(box->currentText().left(line.size()).toUpper(), line) << "what was typed is not in the box";
                }
                pressEnter();
                EXPECT_FALSE(box->view()->isVisible()) << "the list stands dropped";
                EXPECT_EQ(box->currentText(), typed ? line : QString());
                if (typed) {
                    EXPECT_EQ(walkName(focused()), QString::fromLatin1(c.next));
                } else {
                    EXPECT_NE(walkName(focused()), QString::fromLatin1(c.box)) << "Enter did not go on";
                }
                EXPECT_EQ(msgs->texts(), QStringList());
                MsgScript lenient(MsgScript::Lenient);
                closePopups();
                tidyUp();
            }
        }
    }
}

// Alt+A while the Section list of Fee Bill Sheet - Student Wise stands over a section typed
// into its box (the list dropped as the box took the keyboard, or by the clerk) first runs the
// box's check, as leaving the box does: a section of the school prints that section's bills
// alone; one that is none is refused in words, nothing is printed and the keyboard stays in the
// box with the text chosen to be typed over. Before, the list only closed and Accept printed
// the whole class, both sections, while the box read the one typed. So too with the list
// closed before the section is typed: the access key takes the box's check first, as a
// click on the button or Tab would.
TEST_F(SchoolWalk, AnAccessKeyOverAListRunsItsBoxsCheckFirst)
{
    // Two pupils of one class in two sections, billed for a month (added after the school's
    // own rows, under numbers of their own).
    const qint64 admission = cnn().scalar(QStringLiteral("SELECT COALESCE(MAX(Admissionno), 0) + 100 FROM Admission")).toLongLong();
    const qint64 bill = cnn().scalar(QStringLiteral("SELECT COALESCE(MAX(Sno), 0) + 100 FROM StudentFeestruct")).toLongLong();
    const qint64 section = cnn().scalar(QStringLiteral("SELECT COALESCE(MAX(Sectioncode), 0) + 1 FROM [Section]")).toLongLong();
    const qint64 month = cnn().scalar(QStringLiteral("SELECT MIN(FeeMonthno) FROM FeeMonth")).toLongLong();
    const qint64 klass = cnn().scalar(QStringLiteral("SELECT MIN(Classcode) FROM Class")).toLongLong();
    ASSERT_GT(month, 0);
    ASSERT_GT(klass, 0);
    cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (?, 'QA'), (?, 'QB')"), {section, section + 1});
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Transfer) VALUES "
                              "(?, 'ZARINA QUADRI', ?, ?, 0), (?, 'ZOHRA QUERESHI', ?, ?, 0)"),
               {admission, klass, section, admission + 1, klass, section + 1});
    cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Admissionno, Classcode, Feemonth) VALUES (?, ?, ?, ?), (?, ?, ?, ?)"),
               {bill, admission, klass, month, bill + 1, admission + 1, klass, month});
    const QString monthName = cnn().scalar(QStringLiteral("SELECT FeeMonthname FROM FeeMonth WHERE FeeMonthno = ?"), {month}).toString();
    const QString className = cnn().scalar(QStringLiteral("SELECT Class FROM Class WHERE Classcode = ?"), {klass}).toString();
    output::installDefaultLayouts(output::reportFolder(cnn()));

    const struct Case {
        const char *what;
        const DropWay *drop; // null: the list that drops as the box takes the keyboard
        QString typed;
        QString said;        // "": printed
        bool listClosed = false; // the list closed (Esc) before the section is typed
    } cases[] = {
        {"a section, its list dropped by itself", nullptr, QStringLiteral("QA"), {}},
        {"a section, its list dropped by Alt+Down", &kClerksDrops[0], QStringLiteral("qa"), {}},
        {"no section of the school", nullptr, QStringLiteral("QZ"), QStringLiteral("No Section \"QZ\" !!!\rChoose one from the list.")},
        {"a section, its list closed", nullptr, QStringLiteral("QA"), {}, true},
        {"no section of the school, its list closed", nullptr, QStringLiteral("QZ"),
         QStringLiteral("No Section \"QZ\" !!!\rChoose one from the list."), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *window = openByKeys(QStringLiteral("mnuFeeBillSheet(1)"));
        ASSERT_NE(window, nullptr);
        auto *sectionBox = find<QComboBox>(window, QStringLiteral("Combo3"));
        for (const QString &text : {monthName, className}) {
            closePopups();
            typeOnKeyboard(text);
            closePopups();
            pressEnter();
        }
        ASSERT_EQ(walkName(focused()), QStringLiteral("Combo3"));
        if (c.drop) {
            closePopups();
            QTest::keyClick(QGuiApplication::focusWindow(), c.drop->key, c.drop->mods);
            settle();
        }
        ASSERT_TRUE(QApplication::activePopupWidget() && sectionBox->view()->isVisible()) << "the Section list does not stand";
        if (c.listClosed) {
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
            settle();
            ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "Esc left the Section list standing";
            ASSERT_EQ(walkName(focused()), QStringLiteral("Combo3"));
        }
        typeOnKeyboard(c.typed);
        ASSERT_EQ(sectionBox->currentText().left(c.typed.size()).toUpper(), c.typed.toUpper());
        if (c.listClosed) {
            ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "the Section list dropped again";
        }
        msgs->clear();
        platform::ShellRecorder shell;
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_A, Qt::AltModifier);
        settle();
        EXPECT_EQ(msgs->texts(), c.said.isEmpty() ? QStringList() : QStringList{c.said});
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list stands dropped";
        if (c.said.isEmpty()) {
            ASSERT_EQ(shell.opened().size(), 1) << "no sheet was printed";
            QFile f(shell.opened().first());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromLocal8Bit(f.readAll());
            EXPECT_TRUE(text.contains(QLatin1String("ZARINA QUADRI"))) << "the section's pupil is not printed";
            EXPECT_FALSE(text.contains(QLatin1String("ZOHRA QUERESHI"))) << "the other section's pupil is printed";
        } else {
            EXPECT_TRUE(shell.opened().isEmpty()) << "a sheet was printed";
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(walkName(focused()), QStringLiteral("Combo3"));
            EXPECT_EQ(sectionBox->lineEdit()->selectedText(), c.typed) << "the text is not chosen to be typed over";
        }
        MsgScript lenient(MsgScript::Lenient);
        closePopups();
        tidyUp();
    }
}

// The framework's lists on Operator, opened from the menu: the group list (Enter in the
// Group box) and the operator list (F2 in the number box). Over an empty box or a name not
// in the list each stands on no row, and Enter there takes none, never the first row: the
// box keeps what was typed and its own check has it; a row the box names is taken.
TEST_F(ScreenKeys, TheFrameworksListsStandOnNoRowOverAnEmptyBoxOrAnUnlistedName)
{
    cnn().exec(QStringLiteral("INSERT INTO OperatorGroup (Sno, GroupName) VALUES (21, 'AAA CASHIERS')"));
    cnn().exec(QStringLiteral("INSERT INTO OperatorGroup (Sno, GroupName) VALUES (22, 'CLERKS')"));
    QWidget *screen = openByMouse(QString::fromLatin1(users::kOperatorMenuKey));
    ASSERT_NE(screen, nullptr);
    auto *number = find<QLineEdit>(screen, "Text1");
    auto *group = find<QLineEdit>(screen, "Text5");
    auto *groupNo = find<QLineEdit>(screen, "Text8");
    struct Case {
        const char *what;
        bool operatorList; // else the group list
        const char *typed;
        const char *kept;
    };
    const Case cases[] = {
        {"an empty group", false, "", ""},
        {"a group not in the list", false, "ZZ", "ZZ"},
        {"the start of a group", false, "CL", "CLERKS"},
        {"a number that names no operator", true, "99", "99"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit *box = c.operatorList ? number : group;
        focus(box);
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        msgs->clear();
        bool listShown = false;
        whenModal(QString::fromLatin1(c.operatorList ? "VQ_FrmMulticolSelection" : "VQ_FrmSelection"),
                  [&](QWidget *list) {
                      listShown = true;
                      pressKey(focused() ? focused() : list, Qt::Key_Return);
                  });
        pressKey(box, c.operatorList ? Qt::Key_F2 : Qt::Key_Return);
        settle();
        EXPECT_TRUE(listShown);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.kept));
        if (!c.operatorList && *c.typed == 'C') {
            EXPECT_EQ(groupNo->text(), QStringLiteral("22"));
        } else if (!c.operatorList) {
            EXPECT_NE(groupNo->text(), QStringLiteral("21")) << "the first group was drawn";
        }
        if (QString::fromLatin1(c.kept) == QString::fromLatin1(c.typed)) {
            EXPECT_EQ(focused(), box) << "nothing taken: the keyboard stays in the box";
        }
    }
    MsgScript lenient(MsgScript::Lenient);
    tidyUp();
}

// A button pressed by its access key on a screen of the main window takes the check of the
// box that has the keyboard first, as a click or Tab leaving the box would: on Operator, a
// group typed into the Group box is looked up (its number drawn) before Alt+A accepts; a
// group the school has not got keeps the keyboard in the box and Accept is not pressed.
TEST_F(ScreenKeys, AnAccessKeyRunsTheChecksOfTheBoxItLeaves)
{
    cnn().exec(QStringLiteral("INSERT INTO OperatorGroup (Sno, GroupName) VALUES (22, 'CLERKS')"));
    struct Case {
        const char *what;
        const char *typed;
        bool pressed;
        const char *groupNo; // the group's number when Accept was pressed
    };
    const Case cases[] = {{"a group of the school", "clerks", true, "22"}, {"no group of the school", "zz", false, ""}};
    MsgScript lenient(MsgScript::Lenient); // what Accept itself says
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *screen = openByMouse(QString::fromLatin1(users::kOperatorMenuKey));
        ASSERT_NE(screen, nullptr);
        auto *group = find<QLineEdit>(screen, "Text5");
        auto *groupNo = find<QLineEdit>(screen, "Text8");
        auto *accept = find<QAbstractButton>(screen, "Command2");
        ASSERT_EQ(QKeySequence::mnemonic(accept->text()), QKeySequence(Qt::ALT | Qt::Key_A));
        focus(group);
        QTest::keyClicks(group, QString::fromLatin1(c.typed));
        QString numberAtPress;
        int presses = 0;
        const auto seen = QObject::connect(accept, &QAbstractButton::clicked, [&] {
            ++presses;
            numberAtPress = groupNo->text();
        });
        {
            ModalCloser closer;
            QTest::keyClick(group, Qt::Key_A, Qt::AltModifier);
            settle();
        }
        QObject::disconnect(seen);
        EXPECT_EQ(presses, c.pressed ? 1 : 0);
        if (c.pressed) {
            EXPECT_EQ(numberAtPress, QString::fromLatin1(c.groupNo)) << "Accept ran before the group was looked up";
        } else {
            EXPECT_EQ(focused(), group) << "the refused group let the keyboard go";
        }
        tidyUp();
    }
}

// A box whose check its screen made in its own handlers is checked through the one way of
// leaving a box, so that an access key pressed in it runs the check first, as Tab out of it
// would: a value the box refuses is refused in its words, the keyboard stays in the box and
// the button does nothing; a value it takes lets the button work. Each screen opened from its
// menu item as the clerk opens it.
TEST_F(ScreenKeys, AnAccessKeyRunsTheScreensOwnBoxChecksFirst)
{
    // Tools > SQL Master, for administrators: its number box refuses a number that another
    // desktop holds. Alt+A used to save the statement under that number all the same. The
    // number it takes is the one it offered (a number typed shows that number's statement as
    // the box is left, as Tab does).
    users::OperatorSettings admin;
    admin.found = true;
    admin.userName = QStringLiteral("CLERK");
    admin.group = 1;
    users::OperatorRights::current().load(admin, {});
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) VALUES ('SQLMaster7', "
                              "'SQLMaster', 'Sno', '', 'DESK-B', '0123456789abcdef0123456789abcdef')"));
    struct Case {
        const char *what;
        const char *menuKey;
        const char *box;     // the box the clerk types into last
        const char *typed;   // "": what the box holds, gone back to
        Qt::Key key;         // the button's access key
        const char *said;    // "": the button worked
        std::function<void(QWidget *window)> before; // the other boxes filled first
        std::function<bool()> worked;                 // whether the button did its work
    };
    auto statements = [this](const QString &where) {
        return cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM SQLMaster WHERE ") + where).toInt();
    };
    // Accept saved the statement typed (under the number the box holds); Delete deleted the one numbered.
    std::function<bool()> sqlSaved = [statements] { return statements(QStringLiteral("Sname = 'PUPILS'")) == 1; };
    auto sqlDeleted = [statements](int number) -> std::function<bool()> {
        return [statements, number] { return statements(QStringLiteral("Sno = %1").arg(number)) == 0; };
    };
    auto sqlStatement = [](QWidget *window) {
        test::typeInto(find<QLineEdit>(window, "Text2"), QStringLiteral("PUPILS"));
        test::typeInto(find<QPlainTextEdit>(window, "Text4"), QStringLiteral("SELECT Sno FROM Student"));
    };
    auto nothing = [](QWidget *) {};
    const Case cases[] = {
        {"SQL Master, Accept, a number another desktop holds", "mnuservicesmenu(3)", "Text1", "7", Qt::Key_A,
         "Please Try Other No !!!\nNo Reserved By DESK-B ???", sqlStatement, sqlSaved},
        {"SQL Master, Accept, the number it offered", "mnuservicesmenu(3)", "Text1", "", Qt::Key_A, "", sqlStatement,
         sqlSaved},
        {"SQL Master, Delete, a statement of its own", "mnuservicesmenu(3)", "Text1", "9", Qt::Key_D, "", nothing,
         sqlDeleted(9)},
    };
    cnn().exec(QStringLiteral("INSERT INTO SQLMaster (Sno, Sname, Description) VALUES (9, 'STAFF', 'SELECT 2')"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        msgs.reset();
        msgs = std::make_unique<MsgScript>(MsgScript::Lenient);
        QAction *a = item(QString::fromLatin1(c.menuKey));
        ASSERT_NE(a, nullptr);
        withModal([a] { a->trigger(); }, [&](QWidget *window) {
            c.before(window);
            auto *box = find<QLineEdit>(window, c.box);
            focusBox(box);
            if (*c.typed) {
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                typeKeys(QString::fromLatin1(c.typed));
            }
            ASSERT_EQ(focused(), box);
            msgs->clear();
            if (c.key == Qt::Key_D)
                msgs->yes(); // "Delete !!! Are you Sure ?", should it be asked
            QTest::keyClick(focused(), c.key, Qt::AltModifier);
            settle();
            if (*c.said) {
                EXPECT_EQ(msgs->texts().value(0), QString::fromLatin1(c.said));
                EXPECT_FALSE(c.worked()) << "the button worked on what the box refused";
                EXPECT_EQ(focused(), box) << "the refused value let the keyboard go";
            } else {
                EXPECT_TRUE(c.worked()) << "the button did not work on what the box takes: "
                                        << msgs->texts().join(QLatin1Char('|')).toStdString();
            }
        });
        tidyUp();
    }
}

} // namespace

namespace {

// A look-up box of a screen holding a name no row of its master has.
struct UnlistedNameCase {
    const char *what;
    const char *menuKey;
    const char *box;
    bool modal;   // the screen is a window of its own
    bool escAsks; // Esc in the box asks the screen's question (with the box empty too)
};

const UnlistedNameCase kUnlistedNameBoxes[] = {
    {"Exam > Result, Session", "mnuExamResult(0)", "Text24", false, false},
    {"Regular Test > Result, Session", "mnuRegularTestR(0)", "Text24", false, false},
    {"Syllabus, Class", "mnusyllabus(0)", "Text18", false, false},
    {"Class Wise Exam Waitage, Class", "mnuExammastercreation(10)", "Text1", true, false},
    {"Multi-Demand Bill Deleting, Class/Course", "mnuMreceipt(9)", "Text2", false, true},
};

} // namespace

// Reject (Alt+R, or a click) and, where the screen's Esc asks, Esc leave a screen whatever a
// look-up box of it holds: with a name that no row has, which the box refuses as the keyboard
// goes on to another box, they ask the screen's own question as ever, and Yes closes it.
TEST_F(ScreenKeys, RejectAndEscLeaveAScreenWhoseLookUpBoxHoldsAnUnlistedName)
{
    struct Key {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    const Key keys[] = {{"Alt+R", Qt::Key_R, Qt::AltModifier},
                        {"a click on Reject", Qt::Key_unknown, Qt::NoModifier},
                        {"Esc", Qt::Key_Escape, Qt::NoModifier}};
    for (const UnlistedNameCase &c : kUnlistedNameBoxes) {
        for (const Key &k : keys) {
            if (k.key == Qt::Key_Escape && !c.escAsks)
                continue;
            SCOPED_TRACE(std::string(c.what) + ", " + k.name);
            msgs.reset();
            msgs = std::make_unique<MsgScript>(MsgScript::Lenient);
            bool closed = false;
            const auto press = [&](QWidget *window) {
                auto *box = find<QLineEdit>(window, c.box);
                ASSERT_NE(box, nullptr);
                focusBox(box);
                typeKeys(QStringLiteral("ZZQ"));
                ASSERT_EQ(focused(), box);
                msgs->clear();
                msgs->yes();
                QPointer<QWidget> w = window;
                if (k.key == Qt::Key_unknown)
                    QTest::mouseClick(find<QAbstractButton>(window, "Command4"), Qt::LeftButton);
                else
                    QTest::keyClick(box, k.key, k.mods);
                settle();
                const QStringList said = msgs->texts();
                ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(said[0].endsWith(QLatin1String("Are you Sure ?"))) << said[0].toStdString();
                closed = !w || !w->isVisible();
            };
            if (c.modal) {
                QAction *a = item(QString::fromLatin1(c.menuKey));
                ASSERT_NE(a, nullptr);
                withModal([a] { a->trigger(); }, press);
            } else {
                QWidget *screen = openByMouse(QString::fromLatin1(c.menuKey));
                ASSERT_NE(screen, nullptr);
                press(screen);
                closed = closed || !ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(c.menuKey));
            }
            EXPECT_TRUE(closed) << "the screen stayed open after Yes";
            EXPECT_EQ(msgs->answersLeft(), 0);
            tidyUp();
        }
    }
}

// Reject answered No leaves the clerk on the screen with the box as she left it, unchecked while
// the keyboard stands on Reject; going on from there (a click on another button or box) checks
// it as leaving it would have: the unlisted name is refused in words, the keyboard back in the
// box, the button not pressed and nothing saved.
TEST_F(ScreenKeys, RejectAnsweredNoStillChecksTheBoxItLeft)
{
    struct Case {
        const char *what;
        const char *menuKey;
        const char *box;
        const char *goOnTo; // clicked after the No
        const char *said;
        const char *stored;
    };
    const Case cases[] = {
        {"Opening Stock, Stock Type, then Ok", "mnuOpStock(0)", "Combo3", "Command1",
         "No Stock Type \"ZZQ\" !!!\rChoose one from the list.", "SELECT COUNT(*) FROM Stock"},
        {"Voucher Type, Cr Accounts, then Accept", "mnuAccountmastercreation(2)", "Combo4", "Command2",
         "No Account \"ZZQ\" !!!\rChoose one from the list.", "SELECT COUNT(*) FROM Vchtype"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        msgs.reset();
        msgs = std::make_unique<MsgScript>(MsgScript::Lenient);
        const int before = cnn().scalar(QString::fromLatin1(c.stored)).toInt();
        QWidget *screen = openByMouse(QString::fromLatin1(c.menuKey));
        ASSERT_NE(screen, nullptr);
        QWidget *box = screen->findChild<QWidget *>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        focusBox(box);
        typeKeys(QStringLiteral("ZZQ"));
        closePopups();
        settle();
        msgs->clear();
        msgs->no();
        QTest::mouseClick(find<QAbstractButton>(screen, "Command4"), Qt::LeftButton);
        settle();
        ASSERT_EQ(msgs->texts().size(), 1) << msgs->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(msgs->texts()[0].endsWith(QLatin1String("Are you Sure ?")));
        msgs->clear();
        auto *next = find<QAbstractButton>(screen, c.goOnTo);
        ASSERT_NE(next, nullptr);
        QTest::mouseClick(next, Qt::LeftButton);
        settle();
        EXPECT_EQ(msgs->texts().value(0).toStdString(), c.said) << msgs->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(focused() == box || box->isAncestorOf(focused())) << "the keyboard did not go back to the box";
        EXPECT_EQ(cnn().scalar(QString::fromLatin1(c.stored)).toInt(), before) << "saved on a refused name";
        tidyUp();
    }
}

// A look-up box holding a name that no entry of its list has refuses it in words, whichever
// way the clerk goes on: Enter, or a button's Alt+letter (Alt+A: Accept, Alt+O: a line's Ok)
// pressed in the box,
// whose check refused without a word. The keyboard stays in the box, the button does nothing
// and nothing is saved. Each screen opened from its menu item.
TEST_F(ScreenKeys, ANameNoEntryOfALookUpsListHasIsRefusedInWords)
{
    struct Case {
        const char *what;
        const char *menuKey;
        const char *box;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char *said;
        const char *stored; // a count of the rows the screen saves
        bool modal = false; // the screen is a window of its own
    };
    const char *receipts = "SELECT COUNT(*) FROM Money";
    const char *voucherTypes = "SELECT COUNT(*) FROM Vchtype";
    const char *products = "SELECT COUNT(*) FROM Product";
    const char *stock = "SELECT COUNT(*) FROM Stock";
    const Case cases[] = {
        {"Fee/Money Receipt, Payment Mode, Alt+A", "mnuMreceipt(0)", "Text23", Qt::Key_A, Qt::AltModifier,
         "No Entry \"ZZQ\" In Its List !!!\rChoose one from the list.", receipts},
        {"Books Issue, Book, Alt+A", "mnuLibissue(0)", "Text9", Qt::Key_A, Qt::AltModifier,
         "No Entry \"ZZQ\" In Its List !!!\rChoose one from the list.", "SELECT COUNT(*) FROM BookIssue"},
        {"Voucher Type, Cr Accounts, Enter", "mnuAccountmastercreation(2)", "Combo4", Qt::Key_Return, Qt::NoModifier,
         "No Account \"ZZQ\" !!!\rChoose one from the list.", voucherTypes},
        {"Voucher Type, Cr Accounts, Alt+A", "mnuAccountmastercreation(2)", "Combo4", Qt::Key_A, Qt::AltModifier,
         "No Account \"ZZQ\" !!!\rChoose one from the list.", voucherTypes},
        {"Product Master, Company, Enter", "mnuStockMasterCreation(0)", "Combo1", Qt::Key_Return, Qt::NoModifier,
         "No Company \"ZZQ\" !!!\rChoose one from the list.", products, true},
        {"Product Master, Company, Alt+A", "mnuStockMasterCreation(0)", "Combo1", Qt::Key_A, Qt::AltModifier,
         "No Company \"ZZQ\" !!!\rChoose one from the list.", products, true},
        {"Opening Stock, Stock Type, Enter", "mnuOpStock(0)", "Combo3", Qt::Key_Return, Qt::NoModifier,
         "No Stock Type \"ZZQ\" !!!\rChoose one from the list.", stock},
        {"Opening Stock, Stock Type, Alt+O (its line's Ok)", "mnuOpStock(0)", "Combo3", Qt::Key_O, Qt::AltModifier,
         "No Stock Type \"ZZQ\" !!!\rChoose one from the list.", stock},
        {"Opening Stock, Type, Enter", "mnuOpStock(0)", "Combo4", Qt::Key_Return, Qt::NoModifier,
         "No Type \"ZZQ\" !!!\rChoose one from the list.", stock},
        {"Opening Stock, Particulars, Enter", "mnuOpStock(0)", "Combo1", Qt::Key_Return, Qt::NoModifier,
         "No Product \"ZZQ\" !!!\rChoose one from the list.", stock},
        {"Opening Stock, Particulars, Alt+O (its line's Ok)", "mnuOpStock(0)", "Combo1", Qt::Key_O, Qt::AltModifier,
         "No Product \"ZZQ\" !!!\rChoose one from the list.", stock},
        {"Voucher Type, Entry Type, Enter", "mnuAccountmastercreation(2)", "Combo1", Qt::Key_Return, Qt::NoModifier,
         "No Entry Type \"ZZQ\" !!!\rChoose one from the list.", voucherTypes},
        {"Voucher Type, Cr Account, Enter", "mnuAccountmastercreation(2)", "Combo3", Qt::Key_Return, Qt::NoModifier,
         "No Account \"ZZQ\" !!!\rChoose one from the list.", voucherTypes},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        msgs.reset();
        msgs = std::make_unique<MsgScript>(MsgScript::Lenient);
        const int before = cnn().scalar(QString::fromLatin1(c.stored)).toInt();
        const auto drive = [&](QWidget *window) {
            QWidget *box = window->findChild<QWidget *>(QString::fromLatin1(c.box));
            ASSERT_NE(box, nullptr);
            focusBox(box);
            typeKeys(QStringLiteral("ZZQ"));
            closePopups();
            settle();
            const auto inBox = [box] { return focused() == box || box->isAncestorOf(focused()); };
            ASSERT_TRUE(inBox());
            msgs->clear();
            QTest::keyClick(focused(), c.key, c.mods);
            settle();
            EXPECT_EQ(msgs->texts().value(0).toStdString(), c.said) << msgs->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(inBox()) << "the refused name let the keyboard go";
        };
        if (!c.modal) {
            QWidget *screen = openByMouse(QString::fromLatin1(c.menuKey));
            ASSERT_NE(screen, nullptr);
            drive(screen);
        } else {
            QAction *a = item(QString::fromLatin1(c.menuKey));
            ASSERT_NE(a, nullptr);
            withModal([a] { a->trigger(); }, drive);
        }
        EXPECT_EQ(cnn().scalar(QString::fromLatin1(c.stored)).toInt(), before) << "saved on a refused name";
        tidyUp();
    }
}
