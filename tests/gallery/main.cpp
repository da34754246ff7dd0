// The gallery: a picture of every registered screen, and of the control stand-ins, in
// ${build}/screens, to look at the screens without running the program.

#include "support/Gallery.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"

#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ProgramLook.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"

#ifdef RARIDI_GALLERY_REGISTER
#include "app/Registration.h"
#include "common/AppState.h"
#include "common/DataFile.h"
#include "platform/Home.h"
#include "shell/DataFiles.h"
#include "output/FrmRPrintDialog.h"
#include "output/TextPrintPreview.h"
#include "shell/FrmMainRaridi.h"
#include "shell/ModOrgMaster.h"
#include "users/Rights.h"
#include <QTemporaryDir>
#endif

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QFileInfo>
#include <QTimer>
#include <QFormLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <iostream>

using namespace raridi;
using raridi::ui::FlexGrid;

namespace {

// The smallest display the program is made for: 1366x768 less a task bar of 40, and
// the main window's title bar on it.
const QSize kWorkArea(1366, 728);
const int kTitleBar = 30;
// QSize subtracts each side on its own: 1366x728 less 0x30 leaves 1366x698, the size the main
// window gets and the limit it is checked against.
const QSize kMainClient = kWorkArea - QSize(0, kTitleBar);

QString sizeText(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// The main window as a clerk has it on that display, maximised (the screens open in
// its working area); without the program's registrations a bare window of that size.
QMainWindow *mainWindow()
{
    // Built on the first call and kept for the whole run: the tests share this one window, and
    // nothing here deletes it, so its state carries over from test to test.
    static QMainWindow *w = [] {
#ifdef RARIDI_GALLERY_REGISTER
        auto *win = new shell::FrmMainRaridi;
        // The static pointer outlives a close, so closing must not delete the window.
        win->setAttribute(Qt::WA_DeleteOnClose, false);
        win->load();
#else
        auto *win = new QMainWindow;
        auto *mdi = new QMdiArea;
        win->setCentralWidget(mdi);
        win->setWindowTitle(QStringLiteral("raridi"));
        // workingArea() reads the area back from the registry; in the bare build this call is what
        // gives it one.
        ui::ScreenRegistry::instance().setMdiArea(mdi);
#endif
        // Sized after loading, so that this size is the last one set. Events are then let run,
        // because the working area's viewport has its real size only after the layout.
        win->resize(kMainClient);
        win->show();
        test::settle();
        return win;
    }();
    return w;
}

// Call mainWindow() first: the area exists once the main window does.
QMdiArea *workingArea() { return ui::ScreenRegistry::instance().mdiArea(); }

// A window's smallest and opening sizes within the room it has.
void expectFits(const QString &what, QSize minimum, QSize opened, QSize room)
{
    // Both checks are non-fatal, so one bad window reports its smallest and its opening size
    // together and the run goes on. A size equal to the room passes.
    EXPECT_TRUE(minimum.width() <= room.width() && minimum.height() <= room.height())
        << what.toStdString() << ": smallest size " << sizeText(minimum).toStdString() << " is larger than "
        << sizeText(room).toStdString();
    EXPECT_TRUE(opened.width() <= room.width() && opened.height() <= room.height())
        << what.toStdString() << ": opens at " << sizeText(opened).toStdString() << ", larger than "
        << sizeText(room).toStdString();
}

// Within one window every Alt key runs one button: Qt only moves the focus between
// buttons that share a key.
void expectOwnAccessKeys(const QString &what, QWidget *window)
{
    const QStringList shared = test::sharedAccessKeys(window);
    EXPECT_TRUE(shared.isEmpty()) << what.toStdString() << " shares access keys: "
                                  << shared.join(QStringLiteral("; ")).toStdString();
}

// The criteria window takes neither Esc nor its close box: its Reject button closes it.
QAbstractButton *criteriaReject(QWidget *modal)
{
    // Null for every other window, so callers can try this first and fall through to the usual
    // ways of closing.
    if (modal->objectName() != QLatin1String("VQ_FrmCusparty"))
        return nullptr;
    return modal->findChild<QAbstractButton *>(QStringLiteral("Command2"));
}

// One object per registered screen, created at run time through main(), so each screen passes or
// fails on its own. The body opens the screen and then takes one of three ways: a menu action or a
// screen behind a question ends early, a register window is found among the widgets, and an
// ordinary screen is measured, maximised if it is a sub-window, and closed by its key.
class GalleryScreen : public ::testing::Test
{
public:
    explicit GalleryScreen(QString key) : m_key(std::move(key)) {}

    void TestBody() override
    {
        mainWindow();
        // Lenient lets boxes come up without a scripted answer; their count explains a screen that
        // did not open, and their texts are printed at the end.
        test::MsgScript msgs(test::MsgScript::Lenient);
        auto &reg = ui::ScreenRegistry::instance();
        // A screen that first asks something in a modal dialog (a date period, an
        // option) would wait for a clerk: take a picture of the dialog and cancel it.
        int dialogs = 0;
        // open() does not return while a modal dialog runs inside it, but the dialog's own event
        // loop still fires this timer, which is how the dialog gets closed.
        QTimer closer;
        closer.setInterval(100);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto *modal = QApplication::activeModalWidget()) {
                // The number grows on each tick that finds a modal window, so a chain of questions
                // gives _dialog1, _dialog2 and so on; later it matters only whether it is zero.
                test::saveScreenshot(modal, m_key + QStringLiteral("_dialog%1").arg(++dialogs));
                expectOwnAccessKeys(m_key + QStringLiteral(" (dialog %1)").arg(modal->objectName()), modal);
                // The option window's Reject asks first (answered No here): closed without it.
                const bool asks = modal->objectName() == QLatin1String("SOPT");
                // The criteria window comes first in the chain, because reject() or close() would
                // leave it open and open() would not return.
                if (auto *reject = criteriaReject(modal))
                    reject->click();
                else if (auto *dlg = qobject_cast<QDialog *>(modal))
                    asks ? dlg->done(QDialog::Rejected) : dlg->reject();
                else
                    modal->close();
            }
        });
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto *modal = QApplication::activeModalWidget())
                expectFits(m_key + QStringLiteral(" (dialog)"), modal->minimumSizeHint(), modal->size(), kWorkArea);
        });
        closer.start();
        int files = 0; // a menu action that first asks for a file: cancelled
        // The comma expression counts the request and returns an empty choice. The handler that
        // was there before is kept and put back as soon as open() returns.
        auto lastFiles = ui::FileDialogs::setHandler([&](const ui::FileDialogRequest &) { return ++files, QString(); });
        // Registers already open are noted, so that the one this item opens can be told from them.
        // QPointer clears itself when a window is deleted, so a new window that happens to get an
        // old address is not taken for an old one.
        QList<QPointer<QWidget>> registersBefore;
        for (QWidget *x : QApplication::allWidgets())
            if (x->objectName() == QLatin1String("FrmRaridiRegister"))
                registersBefore << x;
        QWidget *w = reg.open(m_key);
        ui::FileDialogs::setHandler(lastFiles);
        // Stopped before the checks, which let events run: a later tick must not close or count
        // anything more.
        closer.stop();
        // A null result counts as explained when a dialog, a message or a file request came up;
        // with none of these it must be a register item, or the assertion below fails.
        if (!w && (dialogs > 0 || msgs.count() > 0 || files > 0))
            return; // the screen opens only after its dialog is answered, or it is a menu action
        if (!w) {
            // A register item shows a register window of its own, which the registry keeps not.
            for (QWidget *x : QApplication::allWidgets())
                if (x->objectName() == QLatin1String("FrmRaridiRegister") && !registersBefore.contains(x)) {
                    test::settle();
                    expectOwnAccessKeys(m_key, x);
                    // Null when the window stands on its own instead of in an MDI area; then the
                    // window itself is pictured and no fit is checked.
                    QMdiSubWindow *sub = ui::ScreenRegistry::subWindowOf(x);
                    EXPECT_FALSE(test::saveScreenshot(sub ? static_cast<QWidget *>(sub) : x, m_key).isEmpty());
                    if (sub) {
                        // The register in the main window as a 1366x768 display shows it: whole.
                        test::saveScreenshot(mainWindow(), m_key + QStringLiteral("_1366x768"));
                        // The smallest size is the larger, side by side, of what the layout asks
                        // for and what is set by hand: a hint of 500x300 and a minimum of 400x350
                        // give 500x350.
                        expectFits(m_key, sub->minimumSizeHint().expandedTo(sub->minimumSize()), sub->size(),
                                   workingArea()->viewport()->size());
                    }
                    // The registry does not hold this window, so it is closed through the widget
                    // and not by the key.
                    ui::ScreenRegistry::closeScreen(x);
                    test::settle();
                    // Letting events run does not carry out deleteLater() here, so the deletions
                    // are sent by hand; otherwise the closed window could still be among
                    // allWidgets() for the next screen.
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    return;
                }
        }
        ASSERT_NE(w, nullptr) << "the screen " << m_key.toStdString() << " did not open";
        test::settle();
        expectOwnAccessKeys(m_key, w);
        QMdiSubWindow *sub = ui::ScreenRegistry::subWindowOf(w);
        QWidget *shot = sub ? static_cast<QWidget *>(sub) : w;
        const QString path = test::saveScreenshot(shot, m_key);
        EXPECT_FALSE(path.isEmpty()) << "no picture written for " << m_key.toStdString();
        if (sub) {
            // The screen in the main window as a 1366x768 display shows it.
            test::saveScreenshot(mainWindow(), m_key + QStringLiteral("_1366x768"));
            const QSize room = workingArea()->viewport()->size();
            expectFits(m_key, sub->minimumSizeHint().expandedTo(sub->minimumSize()), sub->size(), room);
            // QIcon has no comparison of its own, so both icons are drawn at 16x16 and the images
            // compared.
            EXPECT_EQ(sub->windowIcon().pixmap(16, 16).toImage(), ui::programIcon().pixmap(16, 16).toImage())
                << m_key.toStdString() << " does not carry the program's icon";
            // Maximised, the screen fills the working area (a document screen: the
            // front panel that holds it).
            sub->showMaximized();
            test::settle();
            // A sub-window may sit in an area other than the main one; maximised, it then has to
            // match that area's size, and otherwise the room measured above.
            EXPECT_EQ(sub->size(), sub->mdiArea() && sub->mdiArea() != workingArea() ? sub->mdiArea()->size() : room)
                << m_key.toStdString() << " maximised";
            // QMdiArea can pass a maximised state on to the next active sub-window, so it is
            // undone before the screen closes.
            sub->showNormal();
        } else {
            // A free window lies on the display itself, so its frame and title bar count and the
            // limit is the whole work area, not the MDI viewport.
            expectFits(m_key, w->minimumSizeHint(), w->frameGeometry().size(), kWorkArea);
        }
        for (const auto &m : msgs.shown())
            std::cout << "[gallery] " << m_key.toStdString() << " showed: " << m.text.toStdString() << "\n";
        reg.close(m_key);
        test::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QString m_key;
};

// A register-like grid: heading row, a fixed serial column, amounts right-aligned,
// a merged, bold total row and a coloured cell.
FlexGrid *sampleGrid(QWidget *parent)
{
    auto *g = new FlexGrid(parent);
    g->setObjectName(QStringLiteral("MSHFlexGrid1"));
    g->setRows(1);
    g->setCols(5);
    g->setFixedRows(1);
    g->setFixedCols(1);
    // In a FlexGrid format string, | parts the columns, a leading ^, < or > centres the column or
    // aligns it left or right, and the spaces widen it.
    g->setFormatString(QStringLiteral("^Sno|<Student Name                |<Class   |>Fee Amount  |>Paid Amount  "));
    const QStringList names = {"AARAV SHARMA", "DIYA PATEL", "KABIR SINGH", "MEERA NAIR", "ROHAN GUPTA",
                               "SANYA IYER", "VIHAAN RAO", "ZARA KHAN"};
    // The fee rises by 100 per row from 1250.00. Rows with i = 0, 3 and 6 have paid nothing, the
    // others in full.
    for (int i = 0; i < names.size(); ++i) {
        g->AddItem(QStringLiteral("%1\t%2\tVII-A\t%3\t%4")
                       .arg(i + 1)
                       .arg(names[i])
                       .arg(1250.0 + 100 * i, 0, 'f', 2)
                       .arg(i % 3 == 0 ? 0.0 : 1250.0 + 100 * i, 0, 'f', 2));
    }
    // Read before the row is added, Rows() is the index the total will get: one heading and eight
    // students give 9.
    const int total = g->Rows();
    // The totals are written out by hand. Fees: 8 x 1250 + 100 x (0+1+...+7) = 12800. Paid: less
    // the unpaid 1250, 1550 and 1850, which leaves 8150. Change the list or an amount and they
    // must change too. TOTAL stands in two neighbouring cells so that the merge has equal texts to
    // join.
    g->AddItem(QStringLiteral("\tTOTAL\tTOTAL\t12800.00\t8150.00"));
    g->setMergeCells(1);
    g->setMergeRow(total, true);
    g->setRow(total);
    g->setCol(1);
    g->setColSel(4);
    // While the fill style is 1, the formats set next go to the whole selection, columns 1 to 4 of
    // the total row; it is set back to 0 so that the colours further down touch a single cell.
    g->setFillStyle(1);
    g->setCellFontBold(true);
    g->setCellBackColor(ui::vbColor(0x00C0FFFF));
    g->setFillStyle(0);
    g->setRow(3);
    g->setCol(4);
    g->setCellBackColor(ui::vbColor(0x0080C0FF));
    g->setCellForeColor(Qt::darkRed);
    g->setRow(2);
    g->setCol(1);
    g->setRowSel(4);
    g->setColSel(2);
    return g;
}

#ifdef RARIDI_GALLERY_REGISTER
TEST(Gallery, MainWindowFitsTheDisplay)
{
    {
        // A main window of its own, neither loaded nor shown, checked for the size it is built
        // with. It lives on the stack and ends with this block, before the shared window is
        // measured.
        shell::FrmMainRaridi fresh;
        fresh.setAttribute(Qt::WA_DeleteOnClose, false);
        expectFits(QStringLiteral("FrmMainRaridi"), fresh.minimumSizeHint().expandedTo(fresh.minimumSize()),
                   fresh.size(), kMainClient);
    }
    QMainWindow *main = mainWindow();
    expectFits(QStringLiteral("FrmMainRaridi (loaded)"), main->minimumSizeHint().expandedTo(main->minimumSize()),
               main->size(), kMainClient);
    EXPECT_EQ(main->windowIcon().pixmap(16, 16).toImage(), ui::programIcon().pixmap(16, 16).toImage());
    // The front-picture panel with its arrows lies wholly in the working area.
    auto *front = static_cast<shell::FrmMainRaridi *>(main)->frontPanel();
    ASSERT_TRUE(front);
    QMdiSubWindow *panel = ui::ScreenRegistry::subWindowOf(front);
    ASSERT_TRUE(panel);
    const QSize room = workingArea()->viewport()->size();
    expectFits(QStringLiteral("FrmRegInfo"), panel->minimumSizeHint(), panel->size(), room);
    auto *next = front->findChild<QWidget *>(QStringLiteral("Label9"));
    ASSERT_TRUE(next);
    EXPECT_TRUE(front->rect().contains(next->geometry()));
    EXPECT_FALSE(test::saveScreenshot(main, QStringLiteral("FrmMainRaridi_1366x768")).isEmpty());
    EXPECT_FALSE(test::saveScreenshot(front, QStringLiteral("FrmRegInfo")).isEmpty());
}
#endif

#ifdef RARIDI_GALLERY_REGISTER
// The text print questions, asked before a register prints as text.
TEST(Gallery, TextPrintDialog)
{
    output::FrmRPrintDialog d(mainWindow());
    d.show();
    test::settle();
    expectFits(QStringLiteral("FrmRPrintDialog"), d.minimumSizeHint(), d.frameGeometry().size(), kWorkArea);
    EXPECT_FALSE(test::saveScreenshot(&d, QStringLiteral("FrmRPrintDialog")).isEmpty());
    expectOwnAccessKeys(QStringLiteral("FrmRPrintDialog"), &d);
    d.hide();
}

// The program's own text preview (where no desktop program opens a text file), on a
// page as wide as the text print's default line.
TEST(Gallery, TextPreviewWindow)
{
    // The folder and its file are removed when the test ends; the preview is declared later and so
    // is destroyed first.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("SCHPRINT.TXT"));
    QString text;
    // Two pages of 60 lines. Each line is a number padded to 4, a space and 100 dashes, 105
    // characters in all.
    for (int page = 1; page <= 2; ++page) {
        for (int i = 0; i < 60; ++i)
            text += QStringLiteral("%1 %2\r\n").arg(i, 4).arg(QString(100, QLatin1Char('-')));
        // Drops the last CR and LF, so that the form feed follows the 60th line directly and no
        // empty 61st line stands before it.
        text.chop(2);
        text += QLatin1Char('\f');
    }
    ASSERT_TRUE(output::writeTextFile(file, text));
    output::FrmTextPreview p(file, 60, mainWindow());
    p.show();
    test::settle();
    expectFits(QStringLiteral("FrmTextPreview"), p.minimumSizeHint(), p.frameGeometry().size(), kWorkArea);
    EXPECT_FALSE(test::saveScreenshot(&p, QStringLiteral("FrmTextPreview")).isEmpty());
    expectOwnAccessKeys(QStringLiteral("FrmTextPreview"), &p);
    p.hide();
}
#endif

#ifdef RARIDI_GALLERY_REGISTER
// What Esc does on each screen, by the screen's form name. Every registered screen must
// have a row: a new screen declares its Esc here.
enum class Esc {
    ButtonsToField, // Esc on a button puts the focus into `field`; elsewhere it does nothing
    AsksToClose,    // Esc anywhere asks "Reject  !!!" / "Are you Sure ?" (or `question`); Yes closes
    Nothing,        // Esc does nothing
    Closes,         // Esc closes the window without a question (a picker)
};
// One row of the table, filled by position, so the order of the fields matters and unused ones in
// the middle must be given as "". FrmPlAccount, for instance, passes four empty strings to reach
// `question`. Trailing fields can be left out: an empty `first`, `escBoxTo` or `question` means
// that the screen has none.
struct EscRule {
    const char *form;
    Esc esc;
    QStringList buttons;
    const char *field = "";
    // Esc in this box (the number box, on a new entry with its name empty) moves the
    // focus to escBoxTo ("" when the screen has no such key).
    const char *escBox = "";
    // Empty together with an escBox equal to `field` means that Esc in that box is not pressed at
    // all, as for FrmPrintoption, where it closes the window.
    const char *escBoxTo = "";
    // A button clicked first, to bring the screen where its boxes take the focus.
    const char *first = "";
    // AsksToClose: the question when it is not "Reject  !!!" / "Are you Sure ?".
    const char *question = "";
};

const QList<EscRule> &escRules()
{
    // Static, so that checkEsc() can keep a pointer to a row. When two rows name the same form, as
    // for VQ_FrmCusparty, they must agree: the search by the screen's own name ends with the last
    // one and the search for an inner form with the first.
    static const QList<EscRule> rules = {
        {"FrmRaridiInfo", Esc::ButtonsToField, {"Command2", "Command14", "Command3", "Command4"}, "Text10"},
        {"FrmMasterEntry", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmCitymaster1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmLibBookIssue", Esc::ButtonsToField, {"Command2", "Command5", "Command3", "Command4"}, "Text1", "Text1", "Text9"},
        {"FrmLibBookReturn", Esc::ButtonsToField, {"Command5", "Command4"}, "Text1", "Text1", "Text16"},
        {"frmBookmaster1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Text20"},
        {"frmAuthormaster1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"frmPublishermaster1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmBusstopmaster1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"frmBusmaster1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"frmHostalMaster1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"frmRoomsMaster1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmBusService1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1"},
        // The criteria window the registers ask their choices in: Esc moves between its grids.
        {"VQ_FrmCusparty", Esc::Nothing, {}},
        // The print options of "Route Wise Buses": Esc in the style box closes the window as a dialog.
        {"FrmPrintoption", Esc::ButtonsToField, {"Command2", "Command3", "Command1", "Command4"}, "Text11", "Text11"},
        {"FrmExammaster1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmIndicatormaster1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmIndicatormaster", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmRegularTestmaster1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmExamSchedule", Esc::ButtonsToField, {"Command2", "Command10", "Command3", "Command4"}, "Text1", "Text1", "Text17"},
        {"FrmClassWtg", Esc::ButtonsToField, {"Command1", "Command4"}, "Text1"},
        {"FrmTimetable", Esc::ButtonsToField, {"Command1", "Command2", "Command3", "Command4"}, "Text1", "Text1", "Text12"},
        {"FrmPeriodmaster1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmResult", Esc::ButtonsToField, {"Command2", "Command10", "Command3", "Command4"}, "Text1"},
        {"FrmTestResult", Esc::ButtonsToField, {"Command2", "Command10", "Command3", "Command4"}, "Text1", "Text1",
         "Text15"},
        {"FrmClassResult", Esc::AsksToClose, {}},
        {"FrmClassTestResult", Esc::AsksToClose, {}},
        {"FrmQuestionBank", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Text5"},
        {"FrmClassSyllabus", Esc::ButtonsToField, {"Command2", "Command7", "Command3", "Command4"}, "Text1", "Text1",
         "Text9"},
        {"FrmClassBooks", Esc::ButtonsToField, {"Command2", "Command7", "Command3", "Command4"}, "Text1", "Text1",
         "Text9"},
        {"FrmReportCard", Esc::AsksToClose, {}},
        // The criteria window of CCE Certificate - Multi: Esc moves between its lists.
        {"VQ_FrmCusparty", Esc::Nothing, {}},
        {"FrmTestReportCard", Esc::AsksToClose, {}},
        {"FrmCCECertificate", Esc::AsksToClose, {}},
        {"FrmSubjectmaster1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Text20"},
        {"FrmGrademaster", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1"},
        {"FrmExTimemaster1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1"},
        {"FrmSholidays", Esc::AsksToClose, {}},
        {"Vq_FrmOperator", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"Vq_FrmOperatorGroup", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1",
         "Command4"},
        // The dates take the focus once "date wise" is chosen.
        {"Vq_FrmRecycleBin", Esc::ButtonsToField, {"Command1", "Command2", "Command3"}, "MaskEdBox1", "MaskEdBox1",
         "", "Option2"},
        {"FrmPrintFiledetail", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1"},
        {"frmPartymaster1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmVouchertype", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1"},
        {"FrmVoucher", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Text23"},
        {"FrmReports", Esc::AsksToClose, {}},
        {"FrmSAcstatus", Esc::AsksToClose, {}},
        {"FrmMultiSAcstatus", Esc::AsksToClose, {}},
        {"FrmAcstatus", Esc::AsksToClose, {}},
        {"FrmEmpAcstatus", Esc::AsksToClose, {}},
        {"FrmDailycashbook", Esc::AsksToClose, {}},
        {"FrmMonthlycashbook", Esc::AsksToClose, {}},
        {"FrmFcashbook", Esc::AsksToClose, {}},
        {"FrmExpensebook", Esc::AsksToClose, {}},
        {"FrmDailyRegister", Esc::AsksToClose, {}},
        {"FrmMFeebook", Esc::AsksToClose, {}},
        {"FrmRaridiFeebook", Esc::AsksToClose, {}},
        {"FrmAdmissionbook", Esc::AsksToClose, {}},
        {"FrmSalebook", Esc::AsksToClose, {}},
        {"FrmPurchasebook", Esc::AsksToClose, {}},
        {"FrmEmpbook", Esc::AsksToClose, {}},
        {"Frmaskdailydate", Esc::Closes, {}},
        {"FrmPlAccount", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmMPlAccount", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmDPlAccount", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmSRegister", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmMSRegister", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmDSRegister", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmPRegister", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmMPRegister", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmDPRegister", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmSProfit", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmMSProfit", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmDSProfit", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmSFeeRegister", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmMSFeeRegister", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmDSFeeRegister", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmBalanceSheet", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmBSheetdetail", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmUserLogRegister", Esc::AsksToClose, {}},
        {"FRMAQRB", Esc::Nothing, {}},
        {"FrmFeemonthmaster1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmClassfeestruct", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Text20"},
        {"FrmSFeeReceipt", Esc::ButtonsToField, {"Command2", "Command7", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmFeeReceipt", Esc::ButtonsToField, {"Command2", "Command5", "Command3", "Command4"}, "Text1"},
        {"FrmStudentfeestruct", Esc::ButtonsToField, {"Command2", "Command5", "Command3", "Command4"}, "Text1", "Text1", "MaskEdBox1"},
        {"FrmDelmultidemandbill", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmPrintFeebill", Esc::ButtonsToField, {"Command2", "Command1", "Command4", "Command3"}, "Combo1"},
        {"FrmPrintSFeebill", Esc::ButtonsToField, {"Command2", "Command1"}, "Combo1"},
        {"frmFeebillHF", Esc::ButtonsToField, {"Command2", "Command4"}, "Text1"},
        {"FrmExtraFees", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmAdmfeestruct", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Text20"},
        {"FrmProjectFeePlan", Esc::ButtonsToField, {"Command1", "Command2", "Command3", "Command4"}, "Text3", "Text3", "Command4"},
        {"FrmLateFinePlan", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"frmSFeediscount", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", ""},
        {"FrmStaffDismaster", Esc::ButtonsToField, {"Command1", "Command2", "Command3", "Command4"}, "Text3", "Text3", "Command4"},
        {"frmProductmaster", Esc::ButtonsToField, {"Command5", "Command2", "Command3", "Command4"}, "Text1"},
        {"FrmOpstock", Esc::ButtonsToField, {"Command6", "Command1", "Command4"}, "Combo1"},
        {"FrmPurchase", Esc::ButtonsToField, {"Command2", "Command7", "Command3", "Command4"}, "Text1", "Text1", "Text29"},
        {"FrmSale", Esc::ButtonsToField, {"Command2", "Command7", "Command3", "Command4"}, "Text1", "Text1", "Text33"},
        {"FrmStockStatus", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmAskoption", Esc::Closes, {}},
        {"FrmNoticeType", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Text7"},
        {"FrmLetterMaster", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Text7"},
        {"FrmNotice", Esc::ButtonsToField, {"Command2", "Command7", "Command3", "Command4"}, "Text1", "Text1", "Text7"},
        {"FrmRMSG", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmSMSSetting", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1"},
        {"Vq_FrmSendSMS", Esc::ButtonsToField, {"Command1", "Command2", "Command3"}, "Text4"},
        {"FrmEmpmaster", Esc::ButtonsToField, {"Command2", "Command15", "Command3", "Command4", "Command12"}, "Text1",
         "Text1", "Text5"},
        {"FrmAdmission", Esc::ButtonsToField, {"Command2", "Command7", "Command3", "Command4"}, "Text1", "Text1",
         "Text5"},
        {"FrmTransferout", Esc::ButtonsToField, {"Command2", "Command7", "Command3", "Command4"}, "Text1", "Text1",
         "Text22"},
        {"FrmStudentPromotion", Esc::ButtonsToField, {"Command2", "Command5", "Command3", "Command4"}, "Text1", "Text1",
         "Command4"},
        {"FrmSAttendance", Esc::ButtonsToField, {"Command2", "Command1", "Command3", "Command4"}, "Text1", "Text1",
         "Command4"},
        {"FrmStudentVerification", Esc::AsksToClose, {}, "", "", "", "", "Exit  !!!\rAre you Sure ?"},
        {"FrmLeavePlan", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmEmpDropOut", Esc::ButtonsToField, {"Command2", "Command9", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmLeaveSanction", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmHostalAllotment1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Text13"},
        {"FrmRoomTransfer", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Text13"},
        {"FrmRoomdischarge", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Text5"},
        {"FrmAttendanceType1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmEmpAttendance", Esc::ButtonsToField, {"Command2", "Command5", "Command3", "Command4"}, "Text1", "Text1",
         "Command4"},
        {"FrmEmpMonthlyAttendance", Esc::ButtonsToField, {"Command2", "Command1", "Command3", "Command4"}, "Text1",
         "Text1", "Command4"},
        {"FrmWorkmonthmaster1", Esc::ButtonsToField, {"Command2", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmEmpLoan", Esc::ButtonsToField, {"Command2", "Command9", "Command3", "Command4"}, "Text1", "Text1", "Text10"},
        {"FrmEmpWork", Esc::ButtonsToField, {"Command2", "Command1", "Command3", "Command4"}, "Text1", "Text1", "Command4"},
        {"FrmEmpStatus", Esc::ButtonsToField, {"Command2", "Command9", "Command3", "Command4"}, "Text1", "Text1", "Text22"},
        {"Vq_FrmOpenTable", Esc::Nothing, {}},
        {"VQ_frmSQLMaster", Esc::ButtonsToField, {"Command2", "Command1", "Command3"}, "Text1", "Text1", "Command3"},
        {"FrmRunCommand", Esc::ButtonsToField, {"Command2", "Command4"}, "Text1"},
        {"FrmBackup", Esc::ButtonsToField, {"Command5", "Command4"}, "Text2"},
        {"FrmClosing", Esc::ButtonsToField, {"Command2", "Command4"}, "Text2"},
    };
    return rules;
}

// Compared character for character, with the two spaces before !!! and the \r between the lines.
const QString kRejectQuestion = QStringLiteral("Reject  !!!\rAre you Sure ?");

// Applies the screen's rule; `closed` tells whether the screen has gone.
void checkEsc(QWidget *screen, const std::function<bool()> &closed)
{
    const EscRule *rule = nullptr;
    // The screen's own name is tried before its children's, so a host that has a row of its own is
    // not passed over for a form inside it.
    for (const EscRule &r : escRules())
        if (screen->objectName() == QLatin1String(r.form))
            rule = &r;
    // A modal window may hold the form.
    for (const EscRule &r : escRules())
        if (!rule)
            if (QWidget *inner = screen->findChild<QWidget *>(QLatin1String(r.form))) {
                // From here on the checks work on the inner form, while `closed` still watches the
                // window the caller gave it.
                rule = &r;
                screen = inner;
            }
    // Fatal for this function alone: the caller goes on, still closes the window and takes the
    // next screen.
    ASSERT_TRUE(rule) << "no Esc rule for the screen " << screen->objectName().toStdString();
    const QString form = screen->objectName();
    // The widget gets the focus before the key is pressed, and events are let run after it, so
    // that a focus change or a close has happened before the check looks.
    auto esc = [](QWidget *w) {
        test::focus(w);
        test::pressKey(w, Qt::Key_Escape);
        test::settle();
    };
    switch (rule->esc) {
    case Esc::ButtonsToField: {
        test::MsgScript msgs; // no box may come up
        if (*rule->first)
            test::click(test::find<QAbstractButton>(screen, QString::fromLatin1(rule->first)));
        auto *field = test::find<QWidget>(screen, QString::fromLatin1(rule->field));
        for (const QString &name : rule->buttons) {
            SCOPED_TRACE(name.toStdString());
            auto *b = test::find<QAbstractButton>(screen, name);
            if (!b->isEnabled())
                continue; // a button the rights switch off takes no focus
            esc(b);
            EXPECT_EQ(QApplication::focusWidget(), field)
                << form.toStdString() << ": the focus is in "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        }
        // Esc in a box that has no Esc of its own does nothing.
        if (QLatin1String(rule->field) != QLatin1String(rule->escBox)) {
            // Reached when the field has no Esc rule of its own: FrmBusService1 names Text1 as
            // field and no escBox, so the focus must stay in Text1. For FrmMasterEntry both are
            // Text1, and the next check expects the focus to move to Command4.
            esc(field);
            EXPECT_EQ(QApplication::focusWidget(), field);
        }
        if (*rule->escBoxTo) {
            esc(test::find<QWidget>(screen, QString::fromLatin1(rule->escBox)));
            EXPECT_EQ(QApplication::focusWidget(), test::find<QWidget>(screen, QString::fromLatin1(rule->escBoxTo)))
                << form.toStdString() << ": Esc in " << rule->escBox;
        }
        EXPECT_FALSE(closed());
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
        break;
    }
    case Esc::AsksToClose: {
        const QString question = *rule->question ? QString::fromLatin1(rule->question) : kRejectQuestion;
        // The place where the focus stands when the screen is up, or the screen itself when
        // nothing has it. The same target gets the first Esc, answered No, and the last one,
        // answered Yes.
        QWidget *target = screen->focusWidget() ? screen->focusWidget() : screen;
        {
            // The scope ends this script before the loop starts its own, so each script holds just
            // the boxes of one key press.
            test::MsgScript msgs;
            msgs.no();
            esc(target);
            EXPECT_EQ(msgs.texts(), QStringList({question})) << form.toStdString();
            EXPECT_FALSE(closed()) << form.toStdString() << " closed on No";
        }
        // Wherever the focus is: every box and button of the screen asks the same
        // (a number box's key filter, say, must not take the key).
        for (QWidget *box : screen->findChildren<QWidget *>()) {
            // Keeps to what a clerk can reach with Tab. A widget with a focus proxy is left out,
            // because the focus would go to the proxy and not to it.
            if (!box->isVisible() || !box->isEnabled() || !(box->focusPolicy() & Qt::TabFocus) || box->focusProxy())
                continue;
            {
                // Leaving the box before may meet its own check (a date out of order),
                // which may keep the focus: the key then goes to the box all the same.
                test::MsgScript lenient(test::MsgScript::Lenient);
                box->setFocus(Qt::OtherFocusReason);
                test::settle();
            }
            // A fresh strict script after the move, so that a message from the box just left is
            // not counted as an answer to Esc.
            test::MsgScript msgs;
            msgs.no();
            // Sent to the box straight and not through the helper above, which would set the focus
            // again outside the lenient script.
            test::pressKey(box, Qt::Key_Escape);
            test::settle();
            if (closed())
                break;
            EXPECT_EQ(msgs.texts(), QStringList({question}))
                << form.toStdString() << ": Esc in " << box->objectName().toStdString() << " ("
                << box->metaObject()->className() << ")";
            EXPECT_FALSE(closed()) << form.toStdString() << " closed on No";
        }
        test::MsgScript msgs;
        msgs.yes();
        QPointer<QWidget> guard = screen;
        test::pressKey(target, Qt::Key_Escape);
        test::settle();
        // A screen opened by the registry counts as closed when its object is deleted, not when it
        // is hidden, so the pending deletion has to run before closed() is asked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(msgs.texts(), QStringList({question}));
        EXPECT_TRUE(closed()) << form.toStdString() << " stayed open on Yes";
        break;
    }
    case Esc::Closes: {
        test::MsgScript msgs;
        test::pressKey(screen->focusWidget() ? screen->focusWidget() : screen, Qt::Key_Escape);
        test::settle();
        EXPECT_TRUE(closed()) << form.toStdString() << " stayed open";
        EXPECT_TRUE(msgs.texts().isEmpty());
        break;
    }
    case Esc::Nothing: {
        test::MsgScript msgs;
        esc(screen->focusWidget() ? screen->focusWidget() : screen);
        EXPECT_FALSE(closed());
        EXPECT_TRUE(msgs.texts().isEmpty());
        break;
    }
    }
}

// Walks all registered screens in one test. A screen is checked either from the timer, while it
// runs modally inside open(), or after open() has returned it; items that show just a question, a
// file request or a register window pass without an Esc check.
TEST(Gallery, EscOnEveryScreenDoesWhatItsRuleSays)
{
    mainWindow();
    auto &reg = ui::ScreenRegistry::instance();
    for (const QString &key : reg.keys()) {
        SCOPED_TRACE(key.toStdString());
        // `modal` means that a window was checked during opening, `preQuestion` that a question
        // was dismissed; either one explains a null result.
        bool modal = false;
        bool preQuestion = false;
        // A screen that runs modally inside its opening is checked while it is up.
        QTimer poll;
        poll.setInterval(20);
        // Runs inside the modal window's event loop, while the call to open() below is still
        // waiting. If it left the window up, open() would not return and the test would hang.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m || modal)
                return;
            // Esc or the closing below may delete the window, so after checkEsc() it is reached
            // through this pointer alone.
            QPointer<QWidget> guard = m;
            if (m->objectName() == QLatin1String("FrmDatedialog") || m->objectName() == QLatin1String("SOPT")
                || m->objectName() == QLatin1String("VQ_FrmCusparty")) {
                // a question asked before the screen: not the screen itself (closed
                // without its own "Reject" question); a window may still follow it
                if (auto *d = qobject_cast<QDialog *>(m))
                    d->done(QDialog::Rejected);
                // The timer keeps running and `modal` stays false, so the screen that may come up
                // after the question is still caught by a later tick.
                preQuestion = true;
                return;
            }
            // Set and stopped before the check, because checkEsc() lets events run and a tick in
            // the middle would start a second check on the same window.
            modal = true;
            poll.stop();
            // A modal window may be hidden and still alive until open() returns, so hidden counts
            // as closed here.
            checkEsc(m, [guard] { return guard.isNull() || !guard->isVisible(); });
            if (guard && guard->isVisible()) {
                if (auto *reject = criteriaReject(guard.data()))
                    reject->click();
                else if (auto *d = qobject_cast<QDialog *>(guard.data()))
                    d->reject();
                else
                    guard->close();
            }
        });
        poll.start();
        test::MsgScript asked(test::MsgScript::Lenient); // a menu action asks first: No
        int files = 0;
        auto lastFiles = ui::FileDialogs::setHandler([&](const ui::FileDialogRequest &) { return ++files, QString(); });
        // A register item opens a register window of its own each time (not kept by the registry).
        QList<QPointer<QWidget>> registersBefore;
        for (QWidget *x : QApplication::allWidgets())
            if (x->objectName() == QLatin1String("FrmRaridiRegister"))
                registersBefore << x;
        // A QPointer, since the Esc check itself may delete the screen; it turns null then, which
        // is what the check below looks at.
        QPointer<QWidget> w = reg.open(key);
        ui::FileDialogs::setHandler(lastFiles);
        poll.stop();
        if (!w) {
            bool registerShown = false;
            for (QWidget *x : QApplication::allWidgets())
                if (x->objectName() == QLatin1String("FrmRaridiRegister") && !registersBefore.contains(x)) {
                    registerShown = true;
                    x->close();
                }
            test::settle();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(modal || preQuestion || asked.count() > 0 || files > 0 || registerShown)
                << "the screen neither opened nor showed a window";
            continue;
        }
        test::settle();
        // Stricter than for a modal window: being hidden is not enough, the screen has to be
        // deleted.
        checkEsc(w, [w] { return w.isNull(); });
        // After a rule such as AsksToClose the screen has already gone, and there is nothing left
        // for the registry to close.
        if (w)
            reg.close(key);
        test::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
#endif

TEST(Gallery, FlexGridSample)
{
    QWidget form;
    form.setWindowTitle(QStringLiteral("FlexGrid"));
    auto *lay = new QVBoxLayout(&form);
    lay->addWidget(new QLabel(QStringLiteral("Fee Register (FlexGrid)")));
    FlexGrid *g = sampleGrid(&form);
    lay->addWidget(g);
    form.resize(720, 330);
    test::showWindow(&form);
    // Focused after the window is shown, so that the picture has the grid as a clerk sees it while
    // using it.
    g->setFocus();
    EXPECT_FALSE(test::saveScreenshot(&form, QStringLiteral("ui_FlexGrid")).isEmpty());
}

TEST(Gallery, FlexGridScrolledKeepsFixedCells)
{
    QWidget form;
    auto *lay = new QVBoxLayout(&form);
    auto *g = new FlexGrid(&form);
    lay->addWidget(g);
    g->setRows(60);
    g->setCols(14);
    g->setFixedRows(2);
    g->setFixedCols(1);
    for (int c = 0; c < g->Cols(); ++c) {
        g->setTextMatrix(0, c, c == 0 ? QStringLiteral("Row") : QStringLiteral("Month %1").arg(c));
        g->setTextMatrix(1, c, c == 0 ? QString() : QStringLiteral("Amount"));
    }
    // The serial starts at 1 in row 2, below the headings. Each amount follows from its place,
    // (37r + 11c) mod 500, so a shifted cell can be seen: row 25, column 4 holds 969 mod 500,
    // shown as 469.00 next to serial 24.
    for (int r = 2; r < g->Rows(); ++r) {
        g->setTextMatrix(r, 0, QString::number(r - 1));
        for (int c = 1; c < g->Cols(); ++c)
            g->setTextMatrix(r, c, QString::number((r * 37 + c * 11) % 500) + QStringLiteral(".00"));
    }
    form.resize(640, 360);
    test::showWindow(&form);
    // Scrolled after showing, when the grid has its real size. Reading the values back proves that
    // the grid did not cut them to a smaller row or column.
    g->setTopRow(25);
    g->setLeftCol(4);
    EXPECT_EQ(g->TopRow(), 25);
    EXPECT_EQ(g->LeftCol(), 4);
    EXPECT_FALSE(test::saveScreenshot(&form, QStringLiteral("ui_FlexGrid_scrolled")).isEmpty());
}

TEST(Gallery, MaskedDateEditStates)
{
    QWidget form;
    form.setWindowTitle(QStringLiteral("MaskedDateEdit"));
    auto *lay = new QFormLayout(&form);
    auto *empty = new ui::MaskedDateEdit;
    auto *partly = new ui::MaskedDateEdit;
    auto *full = new ui::MaskedDateEdit;
    lay->addRow(QStringLiteral("Empty"), empty);
    lay->addRow(QStringLiteral("Partly typed"), partly);
    lay->addRow(QStringLiteral("Date"), full);
    form.resize(300, 120);
    test::showWindow(&form);
    // Typed key by key into the shown window: four of the eight digits, which leaves the date half
    // filled. The full one is set by the program instead.
    test::typeInto(partly, QStringLiteral("1203"));
    full->setText(QStringLiteral("15/08/2024"));
    EXPECT_FALSE(test::saveScreenshot(&form, QStringLiteral("ui_MaskedDateEdit")).isEmpty());
}

#ifdef RARIDI_GALLERY_REGISTER
// A home folder with one organisation, open as the program has it after the login,
// so that every screen shows on a real data file.
void openDemoOrganisation()
{
    // Static, because the data files and appPath stay in use after this function returns; the
    // folder is removed when the program ends.
    static QTemporaryDir home;
    const QString dir = home.path();
    // Folders and appPath come first, then the main data file, because the organisation is stored
    // through `files`.
    platform::ensureHomeFolders(dir);
    common::app().appPath = dir;
    auto files = shell::installationDataFiles(dir);
    files->openMain();
    shell::OrgMaster master(*files);
    shell::Organisation org;
    org.number = QStringLiteral("1");
    org.fromText = QStringLiteral("01/04/2026");
    org.toText = QStringLiteral("31/03/2027");
    org.name = QStringLiteral("SUNRISE PUBLIC SCHOOL");
    org.shortName = QStringLiteral("DEMO2026");
    org.address1 = QStringLiteral("12, STATION ROAD");
    org.city = QStringLiteral("NASHIK");
    org.state = QStringLiteral("MAHARASHTRA");
    org.principal = QStringLiteral("MRS. A. KULKARNI");
    org.headers = {QStringLiteral("SUNRISE PUBLIC SCHOOL"), QStringLiteral("12, STATION ROAD, NASHIK"),
                   QString(), QString(), QString()};
    // Saving has to come before OpenDataFile(), which is asked for the organisation by its short
    // name.
    master.save(org, QStringLiteral("gallery"));
    // A failure is just printed and the run goes on, so look for this line first when many screens
    // fail at once.
    if (!common::OpenDataFile(org.shortName))
        std::cerr << "[gallery] the demo data file did not open\n";
    common::app().currentUser = QStringLiteral("Administrator");
    users::OperatorSettings admin;
    admin.group = 1;
    // Loaded before a screen opens, since the rights can switch buttons off and the Esc checks
    // pass over disabled ones.
    users::OperatorRights::current().load(admin, {});
}
#endif

} // namespace

int main(int argc, char **argv)
{
    return test::runQtTests(argc, argv, [] {
        auto &reg = ui::ScreenRegistry::instance();
#ifdef RARIDI_GALLERY_REGISTER
        openDemoOrganisation();
        registerAllScreens(reg);
#endif
        // The screens are known at run time, so one test per key is registered here instead of
        // with TEST. The factory keeps its own copy of the key, because it is called after this
        // loop has ended.
        for (const QString &key : reg.keys()) {
            // The test takes its picture's file name without the suffix, so a failed test leads
            // straight to its picture.
            const std::string name = QFileInfo(test::screenshotFileName(key)).completeBaseName().toStdString();
            ::testing::RegisterTest("GalleryScreen", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                    [key]() -> ::testing::Test * { return new GalleryScreen(key); });
        }
    });
}
