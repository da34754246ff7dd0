// The register windows as a clerk meets them in the main window, every area registered
// as the program registers them, on a 1366x768 display: every register item of the
// menus opens its window filling the working area with its menu in view and the
// keyboard in it, and Esc with Yes closes it with its frame; a register window closed
// brings the window below it back to the front; an empty register says "Nothing To
// Print" and stays; the keyboard is back in the register after a print or an export;
// and a quick walk through every menu item by the keyboard leaves the program running
// with every window closed.

#include "app/MainWindow.h"
#include "support/BooksCheck.h"
#include "support/ClerkFixture.h"
#include "support/FileModes.h"
#include "support/ScreenSteps.h"
#include "support/Widgets.h"

#include "app/Registration.h"
#include "common/ExportExcel.h"
#include "common/MenuTree.h"
#include "common/StartupHooks.h"
#include "db/Connection.h"
#include "db/Date.h"
#include "gridwin/VqCommon.h"
#include "output/FrmDailyRegister.h"
#include "output/FrmRaridiRegister.h"
#include "output/FrmReports.h"
#include "output/OutputSeams.h"
#include "output/RegisterWindow.h"
#include "output/TextPrint.h"
#include "platform/Shell.h"
#include "shell/FrmMainRaridi.h"
#include "ui/FileDialogs.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"
#include "users/RightsTree.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFontDialog>
#include <QFontInfo>
#include <QFile>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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
            a.yes = closing && r.text.contains(QLatin1String("Are you Sure ?"), Qt::CaseInsensitive);
            return a;
        });
        previousFiles_ = ui::FileDialogs::setHandler([this](const ui::FileDialogRequest &r) {
            if (r.kind == ui::FileDialogKind::Save)
                ++filesAsked;
            return QString();
        });
    }
    ~Answers()
    {
        ui::Msg::setHandler(previous_);
        ui::FileDialogs::setHandler(previousFiles_);
    }
    bool closing = false;
    QStringList texts;
    int filesAsked = 0; // a file to save to asked for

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
        main_ = showMainWindow();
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
    // The sub-windows shown now.
    QList<QMdiSubWindow *> shownFrames() const
    {
        QList<QMdiSubWindow *> out;
        for (QMdiSubWindow *s : mdi_->subWindowList())
            if (s->isVisible())
                out << s;
        return out;
    }
    // The report window opened by F10 from the main window, showing its list of classes
    // (List Reports > Class); nothing when the window did not open.
    output::FrmReports *classListOfTheReportWindow()
    {
        QTest::keyClick(main_, Qt::Key_F10);
        letGo();
        output::FrmReports *reports = nullptr;
        for (QMdiSubWindow *s : shownFrames())
            if ((reports = qobject_cast<output::FrmReports *>(registerIn(s))))
                break;
        if (!reports)
            return nullptr;
        reports->action(QStringLiteral("mnuLclass"))->trigger();
        letGo();
        return reports;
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
// view and the keyboard in the register, every text of its grids (paged through) and
// every caption shows whole, and Esc answered Yes closes it, frame and all.
TEST_F(RegisterWindows, EveryRegisterFillsTheAreaShowsItsTextsWholeAndClosesByEsc)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // A student of a long name and a registration number as a school writes it, with a
    // sale of a seven-figure amount, so that the registers have such texts to show.
    admit(3, "LAKSHMINARAYANAN VENKATASUBRAMANIAN IYER");
    cnn().execScript(QStringLiteral(
        "UPDATE Admission SET Registrationno = 'RS28/2024' WHERE Admissionno = 3;"
        "INSERT INTO Party (Pcode, Pname) VALUES (903, 'LAKSHMINARAYANAN VENKATASUBRAMANIAN IYER');"
        "UPDATE Admission SET Pcode = 903 WHERE Admissionno = 3;"
        "INSERT INTO Sale (Sno, Sdate, Pcode, Payable, Paid) VALUES (1, '2024-06-10', 903, 1234567.5, 0);"
        "INSERT INTO Saledetail (Sno, Pno1, Qty, Amount) VALUES (1, 1, 1, 1234567.5);"));
    msgs.reset();
    Answers answers;
    int registers = 0;
    for (const QString &key : ui::ScreenRegistry::instance().keys()) {
        QAction *a = item(key);
        if (!a || !reachableByKeys(a))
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
            for (ui::FlexGrid *g : w->findChildren<ui::FlexGrid *>()) {
                if (g->isVisible()) {
                    EXPECT_EQ(cutCellsThroughout(g), QStringList()) << what.toStdString() << " " << g->objectName().toStdString();
                }
            }
            EXPECT_EQ(cutLabels(w), QStringList()) << what.toStdString();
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

// An empty register's Print says "Nothing To Print" and its Export "Nothing To Export"
// (no empty workbook is written); the window stays, the keyboard back in its grid.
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
    answers.texts.clear();
    {
        CriteriaAccepter accept;
        w->clickButton(QStringLiteral("Export"));
        letGo();
    }
    EXPECT_EQ(answers.texts, QStringList{"Nothing To Export"});
    EXPECT_EQ(QDir(tempDir() + QStringLiteral("/export")).entryList(QDir::Files), QStringList());
    EXPECT_EQ(shell_->opened(), QStringList());
    EXPECT_EQ(QApplication::focusWidget(), w->MSHFlexGrid1) << "the keyboard is not back in the register";
}

// With every Print node of the rights tree unticked for the clerk's group, no register,
// report, printout or screen of the program prints, previews, exports or saves what it
// shows: every menu item of the main window and every report of the report window (F10)
// is run, and in each window it opens every print, preview, export and save button and
// menu item is pressed and Ctrl+P, Ctrl+M and Ctrl+S typed. No print window comes up, no
// printer is asked for, no file is asked for, written or opened on the desktop.
TEST_F(RegisterWindows, WithEveryPrintRightWithheldNothingPrintsExportsOrSaves)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    // A receipt of the day, a sale and a purchase, so that the registers have rows.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Party (Pcode, Pname) VALUES (901, 'ASHA');"
        "UPDATE Admission SET Pcode = 901 WHERE Admissionno = 1;"
        "INSERT INTO Sale (Sno, Sdate, Pcode, Payable, Paid) VALUES (1, '2024-06-10', 901, 500, 0);"
        "INSERT INTO Saledetail (Sno, Pno1, Qty, Amount) VALUES (1, 1, 1, 500);"));
    users::RightsTree tree = users::RightsTree::buildFromMainMenu();
    int printNodes = 0;
    for (int i = 0; i < tree.size(); ++i)
        if (tree.node(i).text == QLatin1String("Print")) {
            tree.setChecked(i, false);
            ++printNodes;
        }
    ASSERT_GT(printNodes, 80);
    for (const users::RightsRow &r : tree.uncheckedRows())
        cnn().exec(QStringLiteral("INSERT INTO OperatorGroupRight (Sno, Rights, Formname, MenuName, MenuIndex, RightName) "
                                  "VALUES (2, ?, ?, ?, ?, ?)"),
                   {r.rights, r.formName, r.menuName, r.menuIndex, r.rightName});
    users::ReloadMenuRights(main_, cnn()); // as the group's rights screen leaves it
    ASSERT_EQ(users::OperatorRights::current().status(), users::OperatorRights::Status::Loaded);

    msgs.reset();
    Answers answers;
    QStringList printWindows;
    int printers = 0;
    output::setModalRunner([&printWindows](QDialog &d) {
        printWindows << d.objectName();
        return 0;
    });
    output::setPrinterProvider([&printers] {
        ++printers;
        auto p = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(QDir::temp().filePath(QStringLiteral("raridi-not-printed.pdf")));
        return p;
    });
    const QString exportFolder = tempDir() + QStringLiteral("/export");
    auto exported = [&] { return QDir(exportFolder).entryList(QDir::Files); };
    QStringList offenders;
    // What came out of the step: nothing, or the ways it printed.
    auto outcome = [&]() -> QString {
        QStringList out;
        if (!printWindows.isEmpty())
            out << QStringLiteral("print window ") + printWindows.join(QLatin1Char(','));
        if (printers)
            out << QStringLiteral("printer");
        if (answers.filesAsked)
            out << QStringLiteral("file asked");
        if (!exported().isEmpty())
            out << QStringLiteral("written ") + exported().join(QLatin1Char(','));
        if (!shell_->opened().isEmpty())
            out << QStringLiteral("opened ") + shell_->opened().join(QLatin1Char(','));
        printWindows.clear();
        printers = 0;
        answers.filesAsked = 0;
        for (const QString &f : exported())
            QFile::remove(exportFolder + QLatin1Char('/') + f);
        shell_.reset(); // the recorder before gives its place back first
        shell_ = std::make_unique<platform::ShellRecorder>();
        return out.join(QStringLiteral("; "));
    };
    auto check = [&](const QString &what) {
        const QString o = outcome();
        if (!o.isEmpty())
            offenders << what + QStringLiteral(": ") + o;
    };
    static const QRegularExpression printing(QStringLiteral("print|preview|export|excel|pdf|save"),
                                             QRegularExpression::CaseInsensitiveOption);
    auto caption = [](QString text) { return text.remove(QLatin1Char('&')); };
    // Every way a window offers to print, export or save, each tried once.
    auto tryOutputs = [&](QWidget *w, const QString &what) {
        QList<QPointer<QObject>> controls;
        for (QAction *a : w->findChildren<QAction *>())
            if (!a->menu() && !a->isSeparator() && printing.match(caption(a->text())).hasMatch())
                controls << a;
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (printing.match(caption(b->text())).hasMatch() || printing.match(b->toolTip()).hasMatch())
                controls << b;
        for (const QPointer<QObject> &c : controls) {
            if (!c || !w->isVisible())
                break;
            CriteriaAccepter accept;
            QString name;
            if (auto *a = qobject_cast<QAction *>(c.data())) {
                name = caption(a->text());
                if (a->isEnabled())
                    a->trigger();
            } else if (auto *b = qobject_cast<QAbstractButton *>(c.data())) {
                name = caption(b->text());
                if (b->isEnabled() && b->isVisible())
                    b->click();
            }
            letGo();
            check(what + QStringLiteral(" ") + name);
        }
        for (const QKeyCombination k : {Qt::CTRL | Qt::Key_P, Qt::CTRL | Qt::Key_M, Qt::CTRL | Qt::Key_S}) {
            if (!w->isVisible())
                break;
            QWidget *box = QApplication::focusWidget();
            CriteriaAccepter accept;
            QTest::keyClick(box && w->isAncestorOf(box) ? box : w, k.key(), k.keyboardModifiers());
            letGo();
            check(what + QStringLiteral(" ") + QKeySequence(k).toString());
        }
    };
    // The windows shown now: the main window's sub-windows and the other top-level ones.
    auto windows = [&] {
        QList<QWidget *> out;
        for (QMdiSubWindow *s : shownFrames())
            if (QWidget *w = s->widget())
                out << (qobject_cast<QScrollArea *>(w) ? qobject_cast<QScrollArea *>(w)->widget() : w);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != main_ && w->isVisible() && !qobject_cast<QMenu *>(w))
                out << w;
        return out;
    };

    int items = 0;
    for (const QString &key : ui::ScreenRegistry::instance().keys()) {
        QAction *a = item(key);
        if (!a || !reachableByKeys(a))
            continue;
        ++items;
        const QList<QWidget *> before = windows();
        {
            CriteriaAccepter accept;
            a->trigger();
            settle();
        }
        letGo();
        check(key);
        for (QWidget *w : windows())
            if (w && !before.contains(w) && w->objectName() != QLatin1String("FrmRegInfoWindow"))
                tryOutputs(w, key + QStringLiteral(" ") + w->objectName());
        answers.closing = true; // a screen that asks before closing is let go
        tidyUp();
        answers.closing = false;
    }
    EXPECT_GT(items, 150) << "the walk met too few menu items";

    // The report window and each of its reports.
    QTest::keyClick(main_, Qt::Key_F10);
    letGo();
    output::FrmReports *reports = nullptr;
    for (QWidget *w : windows())
        if ((reports = qobject_cast<output::FrmReports *>(w)))
            break;
    ASSERT_NE(reports, nullptr);
    // The reports of its menus, the lists of masters (classes, castes ...) among them,
    // each under the Print right of its master; the Report menu holds the window's own
    // tools, which each report's walk tries.
    QStringList reportItems;
    for (QMenu *m : reports->findChildren<QMenuBar *>().value(0)->findChildren<QMenu *>()) {
        const QString title = caption(m->title());
        if (title == QLatin1String("Report"))
            continue;
        for (QAction *a : m->actions())
            if (!a->menu() && !a->isSeparator() && !a->objectName().isEmpty())
                reportItems << a->objectName();
    }
    EXPECT_GT(reportItems.size(), 30) << "the walk met too few reports";
    for (const QString &name : reportItems) {
        QAction *a = reports->action(name);
        if (!a || !a->isEnabled())
            continue;
        {
            CriteriaAccepter accept;
            a->trigger();
            settle();
        }
        letGo();
        check(QStringLiteral("FrmReports ") + name);
        tryOutputs(reports, QStringLiteral("FrmReports ") + name);
    }
    answers.closing = true;
    tidyUp();
    output::setModalRunner({});
    output::setPrinterProvider({});
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QLatin1Char('\n')).toStdString();
}

// Every kind of the daily register window, run from its menu item on a day with nothing
// in it: Print (Ctrl+P) says "Nothing To Print" and no print window comes up, whichever
// way the kind prints; Export To Excel (Ctrl+M) says "Nothing To Export" and writes no
// workbook.
TEST_F(RegisterWindows, AnEmptyDaysDailyRegisterOfEveryKindSaysNothingToPrintOrExport)
{
    // A period, so that the period-wise time-table of the day has its choice to offer.
    cnn().exec(QStringLiteral("INSERT INTO [Period] (Periodno, Pname) VALUES (1, 'FIRST')"));
    msgs.reset();
    Answers answers;
    QStringList printWindows;
    output::setModalRunner([&printWindows](QDialog &d) {
        printWindows << d.objectName();
        return 0;
    });
    QStringList kinds;
    for (const QString &key : ui::ScreenRegistry::instance().keys()) {
        QAction *a = item(key);
        if (!a || !reachableByKeys(a))
            continue;
        SCOPED_TRACE(key.toStdString());
        {
            CriteriaAccepter accept;
            a->trigger();
            settle();
        }
        letGo();
        output::FrmDailyRegister *w = output::FrmDailyRegister::shared(false);
        if (w && w->isVisible() && !kinds.contains(w->kind())) {
            kinds << w->kind();
            answers.texts.clear();
            printWindows.clear();
            {
                CriteriaAccepter accept;
                QTest::keyClick(w->MSHFlexGrid1, Qt::Key_P, Qt::ControlModifier);
                letGo();
            }
            EXPECT_EQ(answers.texts, QStringList{"Nothing To Print"}) << w->kind().toStdString();
            EXPECT_EQ(printWindows, QStringList()) << w->kind().toStdString();
            answers.texts.clear();
            {
                CriteriaAccepter accept;
                QTest::keyClick(w->MSHFlexGrid1, Qt::Key_M, Qt::ControlModifier);
                letGo();
            }
            EXPECT_EQ(answers.texts, QStringList{"Nothing To Export"}) << w->kind().toStdString();
            EXPECT_EQ(QDir(tempDir() + QStringLiteral("/export")).entryList(QDir::Files), QStringList())
                << w->kind().toStdString();
        }
        tidyUp();
    }
    output::setModalRunner({});
    // Today's accounts status offers no account on such a day, so it shows nothing.
    EXPECT_EQ(kinds, (QStringList{"DFEE RECEIPT", "MONEY RECEIPT", "Period Time-Table", "Class Time-Table"}));
}

// The printouts of a list that nothing is in yet (no class has a book list, no teacher a
// period in a time-table) say "Nothing To Print" at once and print nothing.
TEST_F(RegisterWindows, PrintoutsOfNothingSayNothingToPrint)
{
    msgs.reset();
    Answers answers;
    QStringList printWindows;
    output::setModalRunner([&printWindows](QDialog &d) {
        printWindows << d.objectName();
        return 0;
    });
    for (const char *menu : {"MnuBookListpreview", "mnusyllabusdetail", "mnuTeachersTimetable"}) {
        SCOPED_TRACE(menu);
        QAction *a = main_->menuAction(QString::fromLatin1(menu));
        ASSERT_TRUE(a && a->isEnabled());
        answers.texts.clear();
        printWindows.clear();
        {
            CriteriaAccepter accept;
            a->trigger();
            letGo();
        }
        EXPECT_EQ(answers.texts, QStringList{"Nothing To Print"});
        EXPECT_EQ(printWindows, QStringList());
        tidyUp();
    }
    output::setModalRunner({});
}

// What the program writes for the clerk is his alone: a workbook goes to the Exports
// folder of his home folder, made for him alone (0700), or brought to it when he had it
// open to all, and is readable by him alone (0600), as his text print file is, whatever
// the umask.
TEST_F(RegisterWindows, ExportsAndTextPrintsAreTheClerksAlone)
{
    common::setExportFolder(QString()); // where the program puts them
    msgs.reset();
    Answers answers;
    output::FrmReports *reports = classListOfTheReportWindow();
    ASSERT_NE(reports, nullptr);
    const QString exports = tempDir() + QStringLiteral("/Exports");
    const FolderCase cases[] = {
        {"made, umask 022", 022, 0},
        {"there, open to all, umask 000", 0, 0777},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.prepare(exports));
        shell_.reset();
        shell_ = std::make_unique<platform::ShellRecorder>();
        {
            UmaskScope mask(c.umask);
            QTest::keyClick(reports->MSHFlexGrid1, Qt::Key_M, Qt::ControlModifier);
            letGo();
        }
        const QStringList written = QDir(exports).entryList(QDir::Files);
        ASSERT_EQ(written.size(), 1) << answers.texts.join('|').toStdString();
        EXPECT_EQ(shell_->opened(), QStringList{exports + QLatin1Char('/') + written.first()});
        EXPECT_EQ(modeOf(exports), 0700);
        EXPECT_EQ(modeOf(exports + QLatin1Char('/') + written.first()), 0600);
    }
    const mode_t umaskBefore = ::umask(022);

    // The class-wise list of students printed as text and previewed: the desktop's print
    // file in the home folder.
    tidyUp();
    output::setModalRunner([](QDialog &d) {
        if (d.objectName() == QLatin1String("FrmRPrintDialog"))
            d.findChild<QAbstractButton *>(QStringLiteral("Command2"))->click(); // Preview
        return d.result();
    });
    {
        CriteriaAccepter accept;
        main_->menuAction(QStringLiteral("mnuListofstudentsM"), 0)->trigger();
        letGo();
    }
    output::FrmRaridiRegister *list = nullptr;
    for (QMdiSubWindow *s : shownFrames())
        if (auto *r = qobject_cast<output::FrmRaridiRegister *>(registerIn(s)))
            list = r;
    ASSERT_NE(list, nullptr);
    list->clickButton(QStringLiteral("Print"));
    letGo();
    output::setModalRunner({});
    ::umask(umaskBefore);
    const QString printFile = output::textPrintFile();
    EXPECT_TRUE(printFile.startsWith(tempDir() + QLatin1Char('/'))) << printFile.toStdString();
    EXPECT_TRUE(shell_->opened().contains(printFile)) << shell_->opened().join('|').toStdString();
    EXPECT_EQ(modeOf(printFile), 0600);
}

// A folder in the way of the clerk's exports, which he does not own or which is a link
// to elsewhere, is never written into: the export says why and writes nothing.
TEST_F(RegisterWindows, AnExportFolderNotTheClerksOwnIsNeverWrittenInto)
{
    common::setExportFolder(QString());
    const QString exports = tempDir() + QStringLiteral("/Exports");
    const QString elsewhere = tempDir() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const bool root = ::geteuid() == 0;
    const struct Case {
        const char *what;
        std::function<bool()> make;
        QString inside; // where nothing may be written
    } cases[] = {
        {"a link to another folder", [&] { return QFile::link(elsewhere, exports); }, elsewhere},
        {"another user's folder",
         [&] { return root && QDir().mkpath(exports) && ::chown(QFile::encodeName(exports).constData(), 4242, 4242) == 0; },
         exports},
    };
    msgs.reset();
    Answers answers;
    output::FrmReports *reports = classListOfTheReportWindow();
    ASSERT_NE(reports, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(exports);
        QDir(exports).removeRecursively();
        if (!c.make()) {
            ADD_FAILURE() << "cannot make " << c.what << (root ? "" : " (the test needs root for it)");
            continue;
        }
        answers.texts.clear();
        QTest::keyClick(reports->MSHFlexGrid1, Qt::Key_M, Qt::ControlModifier);
        letGo();
        ASSERT_EQ(answers.texts.size(), 1) << answers.texts.join('|').toStdString();
        EXPECT_TRUE(answers.texts.first().startsWith(QStringLiteral("The Spreadsheet Was Not Written:\r")))
            << answers.texts.first().toStdString();
        EXPECT_TRUE(answers.texts.first().contains(QDir::toNativeSeparators(exports)))
            << answers.texts.first().toStdString();
        EXPECT_EQ(QDir(c.inside).entryList(QDir::Files), QStringList());
        EXPECT_EQ(shell_->opened(), QStringList());
    }
    QFile::remove(exports);
    QDir(exports).removeRecursively();
}

// An item of a register window's drop-down menu (Format, Window) as the clerk takes it:
// the button's menu dropped down, the item made current in it and Enter.
void chooseFromButtonMenu(output::FrmRaridiRegister *w, const char *button, const QString &caption)
{
    auto *b = w->findChild<QToolButton *>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    bool found = false;
    QTimer::singleShot(0, b, [caption, &found] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *a : menu->actions())
            if (a->text() == caption) {
                found = true;
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        menu->close();
    });
    b->showMenu();
    settle();
    EXPECT_TRUE(found) << "no item " << caption.toStdString() << " in the menu of " << button;
}

// Student > Misc Reports > Admission Register, its Format > Font: the font window opens on
// the grid's font, and the font chosen there (a larger face, a smaller one) is the grid's,
// its headings' too (bold, as they were), every text of the body measured again in it and
// shown whole (the columns widened for a larger face narrow again for a smaller one), the
// keyboard back in the grid. Cancelled, the font stays. With the grid split (Window >
// Split Window), the panes over it take the font chosen as well.
TEST_F(RegisterWindows, FormatFontSetsTheRegistersFontItsHeadingsAndItsSplitPanes)
{
    admit(3, "LAKSHMINARAYANAN VENKATASUBRAMANIAN IYER");
    // The register window's split panes, from the grid window library the build made.
    const QString build = qEnvironmentVariable("RARIDI_BUILD_DIR");
    gridwin::setPluginSearchPath({QDir::cleanPath(
        (build.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../..") : build)
        + QStringLiteral("/plugins"))});
    gridwin::resetForTests();
    installProgramServices();
    struct Library {
        ~Library()
        {
            output::setRegisterGridServices({});
            gridwin::setPluginSearchPath({});
            gridwin::resetForTests();
        }
    } library;
    msgs.reset();
    Answers answers;
    answerPeriod(QStringLiteral("01/04/2024"), QStringLiteral("31/03/2025"));
    item(QStringLiteral("mnuAdmRpt(0)"))->trigger();
    letGo();
    output::FrmRaridiRegister *w = nullptr;
    for (QMdiSubWindow *s : shownFrames())
        if (auto *r = qobject_cast<output::FrmRaridiRegister *>(registerIn(s)))
            w = r;
    ASSERT_NE(w, nullptr) << answers.texts.join(QLatin1Char('|')).toStdString();
    ui::FlexGrid *g = w->MSHFlexGrid1;
    ASSERT_GE(g->Rows(), 4);
    int dateCol = -1; // the admission dates', which a date of a larger face widens
    for (int c = 0; c < g->Cols() && dateCol < 0; ++c)
        if (g->TextMatrix(1, c) == QLatin1String("02/04/2024"))
            dateCol = c;
    ASSERT_GE(dateCol, 0);

    // A face as the font window lists it: the program's own for a family the screens name.
    auto face = [](const char *family, double points) {
        QFont f(QString::fromLatin1(family));
        f.setFamily(QFontInfo(f).family());
        f.setPointSizeF(points);
        return f;
    };
    // Format > Font, the font window answered: `font` chosen and Enter (OK), or Esc.
    auto chooseFont = [w](const QFont &font, bool ok) {
        QFont offered;
        whenModal(QString(), [&offered, font, ok](QWidget *window) {
            auto *dialog = qobject_cast<QFontDialog *>(window);
            ASSERT_NE(dialog, nullptr) << "not the font window: " << window->metaObject()->className();
            offered = dialog->currentFont();
            dialog->setCurrentFont(font);
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, ok ? Qt::Key_Return : Qt::Key_Escape);
        });
        chooseFromButtonMenu(w, "btnFormat", QStringLiteral("Font"));
        letGo();
        return offered;
    };
    const struct Case {
        const char *what;
        QFont font;
        bool ok;
    } cases[] = {
        {"Arial 14, OK", face("Arial", 14), true},
        {"Times New Roman 8, OK", face("Times New Roman", 8), true},
        {"Arial 12, cancelled", face("Arial", 12), false},
        {"Courier New 16, OK", face("Courier New", 16), true},
    };
    QFont now = g->Font();
    std::map<std::string, int> dateWidth;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QFont offered = chooseFont(c.font, c.ok);
        EXPECT_EQ(offered.family().toStdString(), QFontInfo(now).family().toStdString())
            << "the font window did not open on the grid's face";
        EXPECT_EQ(offered.pointSize(), now.pointSize()) << "the font window did not open on the grid's size";
        if (c.ok)
            now = c.font;
        EXPECT_EQ(g->Font().family().toStdString(), now.family().toStdString());
        EXPECT_EQ(g->Font().pointSizeF(), now.pointSizeF());
        EXPECT_EQ(g->FontFixed().family().toStdString(), now.family().toStdString()) << "the headings kept their font";
        EXPECT_EQ(g->FontFixed().pointSizeF(), now.pointSizeF());
        EXPECT_TRUE(g->FontFixed().bold()) << "the headings are no longer bold";
        // Every text below the headings whole (a heading goes over the lines it needs).
        QStringList cut = cutCellsThroughout(g);
        cut.removeIf([g](const QString &cell) { return cell.section(QLatin1Char(','), 0, 0).toInt() < g->FixedRows(); });
        EXPECT_EQ(cut, QStringList());
        EXPECT_EQ(focused(), g) << "the keyboard is not back in the register";
        dateWidth[c.what] = g->columnWidth(dateCol);
    }
    // Measured afresh in each font: narrower in the small face than in the large ones before
    // and after it.
    EXPECT_LT(dateWidth["Times New Roman 8, OK"], dateWidth["Arial 14, OK"]);
    EXPECT_LT(dateWidth["Times New Roman 8, OK"], dateWidth["Courier New 16, OK"]);

    chooseFromButtonMenu(w, "btnWindow", QStringLiteral("Split Window"));
    letGo();
    QWidget *split = gridwin::windowById(w->item(QStringLiteral("Split"))->property("tagId").toString());
    ASSERT_NE(split, nullptr) << "the grid did not split";
    const QFont chosen = face("Arial", 11);
    chooseFont(chosen, true);
    for (int i = 0; i < 4; ++i) {
        auto *pane = static_cast<ui::FlexGrid *>(split->findChild<QTableView *>(QStringLiteral("MSHFlexGrid3(%1)").arg(i)));
        ASSERT_NE(pane, nullptr) << "pane " << i;
        EXPECT_EQ(pane->Font().family().toStdString(), chosen.family().toStdString()) << "pane " << i;
        EXPECT_EQ(pane->Font().pointSizeF(), chosen.pointSizeF()) << "pane " << i;
        EXPECT_EQ(pane->FontFixed().family().toStdString(), chosen.family().toStdString()) << "pane " << i;
        EXPECT_TRUE(pane->FontFixed().bold()) << "pane " << i;
    }
    chooseFromButtonMenu(w, "btnWindow", QStringLiteral("Unsplit Window"));
    letGo();
    EXPECT_EQ(g->Font().family().toStdString(), chosen.family().toStdString());
    answers.closing = true;
    tidyUp();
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
        if (!target || !reachableByKeys(target))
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
