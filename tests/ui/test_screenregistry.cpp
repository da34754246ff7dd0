// ScreenRegistry: one shared instance per key inside the MDI area, menu actions that
// follow the bindings, and document openers.

#include "support/Widgets.h"

#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using raridi::ui::ScreenRegistry;

namespace {

class ScreenRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reg().clear();
        main.setCentralWidget(mdi);
        main.resize(800, 600);
        reg().setMdiArea(mdi);
        raridi::test::showWindow(&main);
    }
    void TearDown() override
    {
        reg().clear();
        reg().setMdiArea(nullptr);
    }
    static ScreenRegistry &reg() { return ScreenRegistry::instance(); }

    // Registers a screen that counts how often it was made.
    void registerCounting(const QString &key, const QString &title = QStringLiteral("Print Files Details"))
    {
        reg().registerScreen(key, title, [this, key] {
            ++made;
            auto *w = new QLabel(QStringLiteral("screen %1").arg(key));
            w->setObjectName(QStringLiteral("FrmPrintFiledetail"));
            return w;
        });
    }

    static void flushDeletes()
    {
        raridi::test::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        raridi::test::settle();
    }

    QMainWindow main;
    QMdiArea *mdi = new QMdiArea;
    int made = 0;
};

} // namespace

TEST_F(ScreenRegistryTest, OpenMakesOneSharedInstanceAtTheTopLeft)
{
    registerCounting(QStringLiteral("mnuprintfiledetail(0)"));
    registerCounting(QStringLiteral("FrmOther"), QStringLiteral("Other"));
    QWidget *first = reg().open(QStringLiteral("mnuprintfiledetail(0)"));
    ASSERT_NE(first, nullptr);
    QMdiSubWindow *sub = ScreenRegistry::subWindowOf(first);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->mdiArea(), mdi);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_EQ(first->windowTitle(), "Print Files Details");

    reg().open(QStringLiteral("FrmOther"));
    EXPECT_NE(mdi->activeSubWindow(), sub);
    EXPECT_EQ(reg().open(QStringLiteral("mnuprintfiledetail(0)")), first) << "the second open finds the same screen";
    EXPECT_EQ(mdi->activeSubWindow(), sub) << "and brings it to the front";
    EXPECT_EQ(made, 2);
    EXPECT_EQ(reg().keys(), QStringList({"mnuprintfiledetail(0)", "FrmOther"}));
}

TEST_F(ScreenRegistryTest, ClosingDestroysTheInstanceAndTheNextOpenMakesANewOne)
{
    const QString key = QStringLiteral("mnuMaster(3)");
    registerCounting(key);
    QPointer<QWidget> first = reg().open(key);
    ScreenRegistry::subWindowOf(first)->close(); // the user closes the sub-window
    flushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(reg().openInstance(key), nullptr);

    QPointer<QWidget> second = reg().open(key);
    EXPECT_EQ(made, 2);
    QPointer<QMdiSubWindow> sub = ScreenRegistry::subWindowOf(second);
    ScreenRegistry::closeScreen(second); // the screen closes itself (Reject)
    flushDeletes();
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(sub.isNull()) << "its sub-window went with it";
    EXPECT_TRUE(mdi->subWindowList().isEmpty());

    QPointer<QWidget> third = reg().open(key);
    QPointer<QMdiSubWindow> sub3 = ScreenRegistry::subWindowOf(third);
    third->close(); // plain close() on the screen itself
    flushDeletes();
    EXPECT_TRUE(sub3.isNull());
    EXPECT_NE(reg().open(key), nullptr);
    EXPECT_EQ(made, 4);
}

TEST_F(ScreenRegistryTest, ActionsAreDisabledUntilTheirKeyIsBound)
{
    QAction bound(QStringLiteral("Print Files Detail")), later(QStringLiteral("Class Master"));
    registerCounting(QStringLiteral("mnuprintfiledetail(0)"));
    reg().bindAction(&bound, QStringLiteral("mnuprintfiledetail(0)"));
    reg().bindAction(&later, QStringLiteral("mnuMaster(3)"));
    EXPECT_TRUE(bound.isEnabled());
    EXPECT_FALSE(later.isEnabled()) << "nobody registered the key";
    EXPECT_EQ(reg().open(QStringLiteral("mnuMaster(3)")), nullptr);

    registerCounting(QStringLiteral("mnuMaster(3)"));
    EXPECT_TRUE(later.isEnabled()) << "the registration enables the menu item";
    later.trigger();
    EXPECT_NE(reg().openInstance(QStringLiteral("mnuMaster(3)")), nullptr);
    EXPECT_EQ(made, 1);
}

TEST_F(ScreenRegistryTest, AGuardCanRefuseTheOpening)
{
    registerCounting(QStringLiteral("mnuTools(1)"));
    QStringList asked;
    reg().setOpenGuard([&](const QString &key) {
        asked << key;
        return false;
    });
    EXPECT_EQ(reg().open(QStringLiteral("mnuTools(1)")), nullptr);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(asked, QStringList({"mnuTools(1)"}));
}

TEST_F(ScreenRegistryTest, DocumentOpenersByKind)
{
    QLabel caller;
    EXPECT_FALSE(reg().openDocument(QStringLiteral("DBILL"), QStringLiteral("312"), &caller, 1));
    QString gotNo;
    QWidget *gotCaller = nullptr;
    int gotMode = -1;
    reg().registerDocumentOpener(QStringLiteral("DBILL"), [&](const QString &no, QWidget *c, int mode) {
        gotNo = no;
        gotCaller = c;
        gotMode = mode;
    });
    EXPECT_TRUE(reg().hasDocumentOpener(QStringLiteral("DBILL")));
    EXPECT_TRUE(reg().openDocument(QStringLiteral("DBILL"), QStringLiteral("312"), &caller, 1));
    EXPECT_EQ(gotNo, "312");
    EXPECT_EQ(gotCaller, &caller);
    EXPECT_EQ(gotMode, 1);
    EXPECT_FALSE(reg().openDocument(QStringLiteral("RCP"), QStringLiteral("1"), &caller, 0));

    // An opener under its screen's menu item meets the open guard first, as the menu's
    // opening does: refused, the opener is not called (the guard has said why).
    QStringList asked;
    bool allow = false;
    reg().setOpenGuard([&](const QString &key) {
        asked << key;
        return allow;
    });
    gotNo.clear();
    reg().registerDocumentOpener(QStringLiteral("DBILL"), QStringLiteral("mnuMreceipt(3)"),
                                 [&](const QString &no, QWidget *, int) { gotNo = no; });
    EXPECT_EQ(reg().documentScreenKey(QStringLiteral("DBILL")), "mnuMreceipt(3)");
    EXPECT_TRUE(reg().openDocument(QStringLiteral("DBILL"), QStringLiteral("313"), &caller, 1));
    EXPECT_EQ(asked, QStringList{"mnuMreceipt(3)"});
    EXPECT_TRUE(gotNo.isEmpty());
    allow = true;
    EXPECT_TRUE(reg().openDocument(QStringLiteral("DBILL"), QStringLiteral("314"), &caller, 1));
    EXPECT_EQ(gotNo, "314");
    reg().setOpenGuard({});
}

TEST(ScreenRegistryAlone, WithoutAnMdiAreaTheScreenIsAWindowOfItsOwn)
{
    auto &reg = ScreenRegistry::instance();
    reg.clear();
    reg.setMdiArea(nullptr);
    reg.registerScreen(QStringLiteral("FrmAlone"), QStringLiteral("Alone"), [] { return new QLabel(QStringLiteral("x")); });
    QPointer<QWidget> w = reg.open(QStringLiteral("FrmAlone"));
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    reg.close(QStringLiteral("FrmAlone"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    reg.clear();
}

// A screen designed larger than the working area (boxes placed by position, or a
// layout that cannot shrink) opens in a window that fits and scrolls; the focus moving
// to a button out of sight brings it into view; the screen closes as any other.
TEST_F(ScreenRegistryTest, AScreenLargerThanTheWorkingAreaScrollsInAWindowThatFits)
{
    struct Case {
        const char *what;
        bool placed; // boxes placed by position (no layout)
        QSize size;
    };
    const Case cases[] = {
        {"placed, too high", true, QSize(500, 900)},
        {"placed, too wide", true, QSize(1200, 300)},
        {"laid out, too high", false, QSize(400, 900)},
        {"fits", true, QSize(400, 300)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<QPushButton> bottom;
        reg().registerScreen(QStringLiteral("FrmBig"), QStringLiteral("Big"), [&] {
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("FrmBig"));
            auto *first = new QLineEdit(w);
            first->setObjectName(QStringLiteral("Text1"));
            bottom = new QPushButton(QStringLiteral("&Accept"), w);
            bottom->setObjectName(QStringLiteral("Command2"));
            if (c.placed) {
                first->setGeometry(10, 10, 200, 24);
                bottom->setGeometry(c.size.width() - 120, c.size.height() - 40, 100, 28);
                w->resize(c.size);
            } else {
                auto *lay = new QVBoxLayout(w);
                lay->addWidget(first);
                lay->addSpacing(c.size.height() - 80);
                lay->addWidget(bottom);
            }
            return w;
        });
        QPointer<QWidget> screen = reg().open(QStringLiteral("FrmBig"));
        ASSERT_TRUE(screen);
        flushDeletes();
        QMdiSubWindow *sub = ScreenRegistry::subWindowOf(screen);
        ASSERT_TRUE(sub);
        const QSize area = mdi->viewport()->size();
        EXPECT_LE(sub->width(), area.width());
        EXPECT_LE(sub->height(), area.height());
        EXPECT_LE(sub->minimumSizeHint().height(), area.height());
        EXPECT_EQ(sub->windowTitle(), QStringLiteral("Big"));
        raridi::test::focus(bottom);
        flushDeletes();
        const QRect seen(QPoint(0, 0), sub->size());
        EXPECT_TRUE(seen.contains(QRect(bottom->mapTo(sub, QPoint(0, 0)), bottom->size())))
            << "the focused button is out of sight";
        reg().close(QStringLiteral("FrmBig"));
        flushDeletes();
        EXPECT_TRUE(screen.isNull());
    }
}

namespace {

// A form of boxes placed by position, of a fixed size: a box at the top and a button
// whose foot stands `buttonFoot` pixels down.
QWidget *fixedForm(QSize size, int buttonFoot)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("FrmFixed"));
    auto *first = new QLineEdit(w);
    first->setObjectName(QStringLiteral("Text1"));
    first->setGeometry(10, 10, 200, 24);
    auto *button = new QPushButton(QStringLiteral("&Accept"), w);
    button->setObjectName(QStringLiteral("Command2"));
    button->setGeometry(10, buttonFoot - 28, 100, 28);
    auto *kept = new QLineEdit(w); // a box kept hidden, below everything
    kept->setObjectName(QStringLiteral("Text11"));
    kept->setGeometry(10, size.height() - 30, 100, 24);
    kept->hide();
    w->setFixedSize(size);
    return w;
}

bool insideAScrollArea(QWidget *w, QWidget *upTo)
{
    for (QWidget *p = w->parentWidget(); p && p != upTo; p = p->parentWidget())
        if (qobject_cast<QScrollArea *>(p))
            return true;
    return false;
}

} // namespace

// A form of a fixed size that the working area cannot hold, but whose boxes all stand
// within the room of a window there, opens in a window that holds it without scrolling,
// its lower part (empty) cut off; a form exactly as high as that room opens whole
// without scrolling too (the room is the area less the window's real frame).
TEST_F(ScreenRegistryTest, AFormWhoseBoxesFitTheWorkingAreaOpensWithoutScrolling)
{
    // The frame a screen's window has in this area, from a small screen.
    registerCounting(QStringLiteral("FrmSmall"));
    QWidget *small = reg().open(QStringLiteral("FrmSmall"));
    ASSERT_TRUE(small);
    flushDeletes();
    QMdiSubWindow *smallSub = ScreenRegistry::subWindowOf(small);
    ASSERT_TRUE(smallSub);
    const QSize frame = smallSub->size() - small->size();
    reg().close(QStringLiteral("FrmSmall"));
    flushDeletes();
    const QSize area = mdi->viewport()->size();
    const int room = area.height() - frame.height();

    struct Case {
        const char *what;
        int height;     // the form's
        int buttonFoot; // how far down its lowest shown box ends
    };
    const Case cases[] = {
        {"taller than the area, its boxes in the upper part", area.height() + 300, 300},
        {"taller than the area, its boxes down to the foot of the room", area.height() + 300, room},
        {"as high as the room", room, room},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reg().registerScreen(QStringLiteral("FrmFixed"), QStringLiteral("Fixed"),
                             [&] { return fixedForm(QSize(500, c.height), c.buttonFoot); });
        QPointer<QWidget> screen = reg().open(QStringLiteral("FrmFixed"));
        ASSERT_TRUE(screen);
        flushDeletes();
        QMdiSubWindow *sub = ScreenRegistry::subWindowOf(screen);
        ASSERT_TRUE(sub);
        EXPECT_FALSE(insideAScrollArea(screen, sub)) << "the form scrolls in its window";
        EXPECT_LE(sub->height(), area.height());
        auto *button = screen->findChild<QPushButton *>(QStringLiteral("Command2"));
        ASSERT_TRUE(button);
        const QRect seen(QPoint(0, 0), sub->size());
        EXPECT_TRUE(seen.contains(QRect(button->mapTo(sub, QPoint(0, 0)), button->size())))
            << "the button is out of sight";
        reg().close(QStringLiteral("FrmFixed"));
        flushDeletes();
        EXPECT_TRUE(screen.isNull());
    }
}
