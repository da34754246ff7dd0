// The register windows as a clerk meets them in the main window, every area registered
// as the program registers them, on a 1366x768 display: every register item of the
// menus opens its window filling the working area with its menu in view and the
// keyboard in it, and Esc with Yes closes it with its frame; a register window closed
// brings the window below it back to the front; an empty register says "Nothing To
// Print" and stays; the keyboard is back in the register after a print or an export;
// and a quick walk through every menu item by the keyboard leaves the program running
// with every window closed.

#include "support/ClerkFixture.h"
#include "support/Widgets.h"

#include "app/Registration.h"
#include "common/ExportExcel.h"
#include "common/MenuTree.h"
#include "common/StartupHooks.h"
#include "db/Date.h"
#include "output/FrmDailyRegister.h"
#include "output/FrmRaridiRegister.h"
#include "output/FrmReports.h"
#include "output/RegisterWindow.h"
#include "platform/Shell.h"
#include "shell/FrmMainRaridi.h"
#include "ui/FileDialogs.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

using namespace raridi;
using namespace raridi::test;

namespace {

// Answers the criteria windows a register asks first as a clerk in a hurry does (the
// period as it stands, the option and criteria windows accepted with nothing ticked)
// and closes any other modal window (a print dialog, a chooser) or drop-down list.
class CriteriaAccepter
{
public:
    CriteriaAccepter()
    {
        timer_.setInterval(15);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            const QString name = modal->objectName();
            // A window that keeps refusing the answer is closed after a few tries.
            if (modal == last_ && ++tries_ > 8) {
                if (auto *dlg = qobject_cast<QDialog *>(modal))
                    dlg->done(QDialog::Rejected);
                else
                    modal->close();
                return;
            }
            if (modal != last_)
                tries_ = 0;
            last_ = modal;
            if (name == QLatin1String("FrmDatedialog")) {
                // The year up to today.
                auto *from = modal->findChild<ui::MaskedDateEdit *>(QStringLiteral("MaskEdBox1"));
                auto *to = modal->findChild<ui::MaskedDateEdit *>(QStringLiteral("MaskEdBox2"));
                from->setDate(QDate(2024, 4, 1));
                to->setDate(QDate(2024, 6, 10));
                QTest::keyClick(to, Qt::Key_Return);
            } else if (name == QLatin1String("SOPT") || name == QLatin1String("VQ_FrmCusparty")) {
                modal->findChild<QAbstractButton *>(QStringLiteral("Command1"))->click();
            } else if (name == QLatin1String("Frmaskdailydate")) {
                QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Return);
            } else if (auto *dlg = qobject_cast<QDialog *>(modal)) {
                dlg->done(QDialog::Rejected);
            } else {
                modal->close();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
    QPointer<QWidget> last_;
    int tries_ = 0;
};

// The message boxes: the closing question answered Yes while `closing`, every other
// question No and every input empty; each text kept. A file asked for is cancelled.
class Answers
{
public:
    Answers()
    {
        previous_ = ui::Msg::setHandler([this](const ui::MsgRequest &r) {
            texts << r.text;
            ui::MsgAnswer a;
            a.yes = closing && r.text.contains(QLatin1String("Are you Sure ?"));
            return a;
        });
        previousFiles_ = ui::FileDialogs::setHandler([](const ui::FileDialogRequest &) { return QString(); });
    }
    ~Answers()
    {
        ui::Msg::setHandler(previous_);
        ui::FileDialogs::setHandler(previousFiles_);
    }
    bool closing = false;
    QStringList texts;

private:
    ui::Msg::Handler previous_;
    ui::FileDialogs::Handler previousFiles_;
};

// The register window a sub-window holds (its own, or inside the scroll area that holds
// a window larger than the working area); null for any other screen.
QWidget *registerIn(QMdiSubWindow *sub)
{
    QWidget *w = sub->widget();
    if (auto *scroll = qobject_cast<QScrollArea *>(w))
        w = scroll->widget();
    if (qobject_cast<output::FrmRaridiRegister *>(w) || qobject_cast<output::RegisterWindow *>(w)
        || qobject_cast<output::FrmDailyRegister *>(w) || qobject_cast<output::FrmReports *>(w))
        return w;
    return nullptr;
}

// The menu bar (or toolbar) with which the window offers Print and Export.
QWidget *menuOf(QWidget *w)
{
    if (auto *bar = w->findChild<QMenuBar *>())
        return bar;
    return w->findChild<QToolBar *>();
}

// True when the whole widget shows in its window: nothing cut by a parent or scrolled away.
bool wholeInView(QWidget *w)
{
    QRect shown = QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        shown &= QRect(p->mapTo(p->window(), QPoint(0, 0)), p->size());
        if (p->isWindow())
            break;
    }
    return shown.size() == w->size();
}

class RegisterWindows : public ClerkTest
{
protected:
    void SetUp() override
    {
        ClerkTest::SetUp();
        if (IsSkipped())
            return;
        Date::setToday(Date(2024, 6, 10));
        common::app().appPath = tempDir();
        withhold({}); // the clerk's operator row, which the main window reads the rights from
        // A small school in its year: a class with a section and two students.
        cnn().execScript(QStringLiteral(
            "INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'NASHIK');"
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'V');"
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
            "INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2024-25');"));
        cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
        admit(1, "ASHA");
        admit(2, "RAVI");
        common::setExportFolder(tempDir() + QStringLiteral("/export"));
        shell_ = std::make_unique<platform::ShellRecorder>(); // nothing opens on the desktop
        registerAllScreens(ui::ScreenRegistry::instance());
        main_ = new shell::FrmMainRaridi;
        main_->setAttribute(Qt::WA_DeleteOnClose, false);
        main_->load();
        main_->resize(1366, 698); // maximised on a 1366x768 display
        main_->show();
        main_->activateWindow();
        settle();
        mdi_ = main_->findChild<QMdiArea *>();
        ASSERT_NE(mdi_, nullptr);
    }
    void afterScreensClosed() override
    {
        delete main_.data();
        ui::ScreenRegistry::instance().clear();
        common::hooks::resetAll();
        Date::setToday(Date());
        common::app().appPath.clear();
        common::setExportFolder(QString());
        shell_.reset();
    }

    void admit(int adm, const char *name)
    {
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Sex, Rollno, "
                                  "Transfer, [Session], Registrationno, Admissiondate) VALUES (?, ?, 1, 1, 'F', ?, 0, 1, ?, ?)"),
                   {adm, QString::fromLatin1(name), adm, QStringLiteral("R-%1").arg(adm), QDate(2024, 4, 2)});
    }

    QAction *item(const QString &key) const
    {
        QString name;
        int index = 0;
        if (!common::MenuTree::parseKey(key, &name, &index))
            return nullptr;
        return main_->menuAction(name, index);
    }
    static bool reachable(QAction *a)
    {
        for (; a;) {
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
    // The sub-windows shown now.
    QList<QMdiSubWindow *> shownFrames() const
    {
        QList<QMdiSubWindow *> out;
        for (QMdiSubWindow *s : mdi_->subWindowList())
            if (s->isVisible())
                out << s;
        return out;
    }
    // Back to the main window alone.
    void tidyUp()
    {
        closePopups();
        closeAllScreens();
        for (QMdiSubWindow *s : mdi_->subWindowList())
            if (s->objectName() != QLatin1String("FrmRegInfoWindow"))
                s->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != main_ && w->isVisible())
                w->close();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main_->activateWindow();
        settle();
    }
    static void letGo()
    {
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }

    QPointer<shell::FrmMainRaridi> main_;
    QPointer<QMdiArea> mdi_;
    std::unique_ptr<platform::ShellRecorder> shell_;
};

// Every register item of the menus: its window fills the working area with its menu in
// view and the keyboard in the register, and Esc answered Yes closes it, frame and all.
TEST_F(RegisterWindows, EveryRegisterFillsTheAreaAndClosesByEscWithNoFrameLeft)
{
    msgs.reset();
    Answers answers;
    int registers = 0;
    for (const QString &key : ui::ScreenRegistry::instance().keys()) {
        QAction *a = item(key);
        if (!a || !reachable(a))
            continue;
        SCOPED_TRACE(key.toStdString());
        QList<QPointer<QMdiSubWindow>> before;
        for (QMdiSubWindow *s : shownFrames())
            before << s;
        {
            CriteriaAccepter accept;
            a->trigger();
            settle();
        }
        letGo();
        for (QMdiSubWindow *s : shownFrames()) {
            if (before.contains(s))
                continue;
            QWidget *w = registerIn(s);
            if (!w)
                continue;
            ++registers;
            const QString what = key + QStringLiteral(" ") + w->objectName();
            EXPECT_EQ(s->geometry(), mdi_->viewport()->rect()) << what.toStdString() << ": not filling the working area";
            EXPECT_EQ(s->widget(), w) << what.toStdString() << ": scrolls inside its frame";
            QWidget *menu = menuOf(w);
            EXPECT_TRUE(menu && menu->isVisible() && wholeInView(menu)) << what.toStdString() << ": its menu out of view";
            QWidget *box = QApplication::focusWidget();
            EXPECT_TRUE(box && w->isAncestorOf(box)) << what.toStdString() << ": the keyboard is not in the register";
            QPointer<QMdiSubWindow> frame = s;
            answers.closing = true;
            QTest::keyClick(box && w->isAncestorOf(box) ? box : w, Qt::Key_Escape);
            answers.closing = false;
            letGo();
            EXPECT_TRUE(!frame || !frame->isVisible()) << what.toStdString() << ": a frame is left after Esc";
        }
        tidyUp();
    }
    EXPECT_GT(registers, 40) << "the walk met too few register windows";
    EXPECT_TRUE(main_->isVisible());
    EXPECT_EQ(shownFrames().size(), 1) << "only the front panel stays";
}

// An empty register's Print says "Nothing To Print" and the window stays, the keyboard
// back in its grid; so after Ctrl+M's export.
TEST_F(RegisterWindows, AnEmptyRegisterSaysNothingToPrintAndKeepsTheKeyboard)
{
    msgs.reset();
    Answers answers;
    QAction *a = main_->menuAction(QStringLiteral("mnuAllotregister"));
    ASSERT_TRUE(a && a->isEnabled());
    a->trigger();
    letGo();
    output::FrmRaridiRegister *w = nullptr;
    for (QMdiSubWindow *s : shownFrames())
        if (auto *r = qobject_cast<output::FrmRaridiRegister *>(s->widget()))
            w = r;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w->MSHFlexGrid1);
    {
        CriteriaAccepter accept;
        QTest::keyClick(w->MSHFlexGrid1, Qt::Key_P, Qt::ControlModifier);
        letGo();
    }
    EXPECT_TRUE(answers.texts.contains(QStringLiteral("Nothing To Print"))) << answers.texts.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->MSHFlexGrid1);
    main_->setFocus(); // the keyboard elsewhere, as a dialog leaves it
    {
        CriteriaAccepter accept;
        w->clickButton(QStringLiteral("Export"));
        letGo();
    }
    EXPECT_EQ(QApplication::focusWidget(), w->MSHFlexGrid1) << "the keyboard is not back in the register";
}

// Every menu item of the main window opened by the keyboard with no pause between the
// keys (Alt and the menu's letter, Down to the item, Right into a sub-menu, Enter) and
// its windows closed: the program goes on running and no window is left.
TEST_F(RegisterWindows, AQuickKeyboardWalkThroughEveryMenuItemLeavesTheProgramRunning)
{
    msgs.reset();
    Answers answers;
    for (const QString &key : ui::ScreenRegistry::instance().keys()) {
        QAction *target = item(key);
        if (!target || !reachable(target))
            continue;
        SCOPED_TRACE(key.toStdString());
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
        {
            CriteriaAccepter accept;
            const QKeySequence title = QKeySequence::mnemonic(path.first()->text());
            QWidget *from = QApplication::focusWidget() ? QApplication::focusWidget() : main_.data();
            QTest::keyClick(from, Qt::Key(title[0].key()), Qt::AltModifier);
            for (int level = 1; level < path.size(); ++level) {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu)
                    break; // the menu did not open (its title's letter is taken)
                menu->setActiveAction(path[level]);
                QTest::keyClick(menu, level + 1 < path.size() ? Qt::Key_Right : Qt::Key_Return);
            }
            // Straight on: Esc twice into whatever came up, then the next item.
            if (QWidget *box = QApplication::focusWidget()) {
                answers.closing = true;
                QTest::keyClick(box, Qt::Key_Escape);
                answers.closing = false;
            }
            settle();
        }
        tidyUp();
        ASSERT_TRUE(main_ && main_->isVisible()) << "the program ended";
    }
    EXPECT_EQ(shownFrames().size(), 1) << "only the front panel stays";
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w != main_ && w->isVisible() && w->isWindow() && !qobject_cast<QMenu *>(w))
            << "left open: " << w->objectName().toStdString();
}

} // namespace
