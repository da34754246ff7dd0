// The keyboard of the screens inside the main window, every area registered as the
// program registers them: a screen's own access keys win over the main menu's titles,
// a screen opened from its menu item, by keys or by the mouse, takes the typing in its
// first entry box, and the money screens walk their boxes with Enter as the clerk
// expects (the fee structure's Ok, a date box that keeps its date, Esc in a receipt's
// number).

#include "support/ClerkFixture.h"
#include "support/Widgets.h"

#include "app/Registration.h"
#include "common/MenuTree.h"
#include "common/StartupHooks.h"
#include "shell/FrmMainRaridi.h"
#include "ui/ProgramFonts.h"
#include "ui/ScreenRegistry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QComboBox>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWindow>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>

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
// buttons' work is left out: only the key's way is looked at.)
TEST_F(ScreenKeys, EveryButtonsAccessLetterIsReachableInsideTheMainWindow)
{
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
    struct Count : QObject
    {
        int keys = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            keys += e->type() == QEvent::KeyPress;
            return false;
        }
    } count;
    box->installEventFilter(&count);
    if (QWindow *w = QGuiApplication::focusWindow())
        QTest::keyClick(w, Qt::Key_Shift);
    box->removeEventFilter(&count);
    return count.keys > 0;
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
    auto reachable = [](QAction *a) {
        for (; a; ) {
            if (!a->isVisible() || !a->isEnabled())
                return false;
            QMenu *menu = nullptr;
            for (QObject *o : a->associatedObjects())
                if ((menu = qobject_cast<QMenu *>(o)))
                    break;
            a = menu ? menu->menuAction() : nullptr;
        }
        return true;
    };
    for (const QString &key : reg.keys()) {
        for (const bool byKeys : {false, true}) {
            QAction *a = item(key);
            if (byKeys && (!a || !reachable(a)))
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

// Every screen that a menu item opens, as the clerk opens it inside the main window of a
// 1366x768 display: each button and caption shows whole without scrolling (no part of it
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
    auto &reg = ui::ScreenRegistry::instance();
    int screens = 0;
    for (const QString &key : reg.keys()) {
        if (!item(key))
            continue;
        QWidget *screen = nullptr;
        {
            ModalCloser closer;
            screen = openByMouse(key);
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

// Student > Admission: Enter in an empty look-up that the admission may leave blank
// (caste, city, blood group, the parents' occupations) goes on to the next box without a
// list; in the class, which the save asks for, it opens the class list.
TEST_F(ScreenKeys, EnterLeavesAnEmptyOptionalLookupAndListsAMandatoryOne)
{
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'FIRST')"));
    QWidget *screen = openByMouse(QStringLiteral("mnuAdmission(0)"));
    ASSERT_NE(screen, nullptr);
    const std::pair<const char *, const char *> optional[] = {
        {"Text48", "Text49"}, {"Text51", "Text52"}, {"Text68", "Text72"}, {"Text54", "Text69"}};
    for (const auto &[name, next] : optional) {
        auto *box = find<QLineEdit>(screen, QString::fromLatin1(name));
        focus(box);
        box->clear();
        ModalCloser closer;
        pressKey(box, Qt::Key_Return);
        settle();
        EXPECT_EQ(closer.closed, 0) << "a list opened for the empty " << name;
        ASSERT_TRUE(focused()) << name;
        EXPECT_EQ(focused()->objectName().toStdString(), next) << "Enter in the empty " << name;
    }
    auto *cls = find<QLineEdit>(screen, QStringLiteral("Text45"));
    focus(cls);
    cls->clear();
    {
        ModalCloser closer;
        pressKey(cls, Qt::Key_Return);
        settle();
        EXPECT_EQ(closer.closed, 1) << "Enter in the empty class opened no list";
    }
    EXPECT_EQ(focused(), cls) << "the empty class let the focus go";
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
