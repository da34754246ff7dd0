// The school fee register as a clerk uses it from the main window: "Raridi Fee Register"
// and F7's chooser open the one month window (again: brought forward, not read
// again); Enter and F2 drill to a month's classes, Enter on an amount to a class's
// students; total, empty and 0 cells open nothing; Esc asks, "&Quit" closes; the text
// print (heading, title, every student on one page, every head printed), a PDF and the
// export read back; a withheld Print right or opening right; a failing query.

#include "FeeRegisterFixture.h"
#include "ScreenSteps.h"

#include "accounts/ledgers/LedgerScreens.h"
#include "common/AppState.h"
#include "output/FrmRPrintDialog.h"
#include "output/FrmRaridiRegister.h"
#include "output/OutputSeams.h"
#include "output/RegisterOutput.h"
#include "output/RegisterWindow.h"
#include "platform/Shell.h"
#include "registers/RegisterScreens.h"
#include "registers/feeregister/FeeRegisterWindows.h"
#include "shell/FrmMainRaridi.h"
#include "shell/ModMainRaridi.h"
#include "support/BooksCheck.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using output::RegisterWindow;
using registers::FrmMSFeeRegister;

class FeeRegisterScreens : public MenuScreensTest<FeeRegisterTest> {
protected:
    void SetUp() override
    {
        FeeRegisterTest::SetUp();
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        common::app().appPath = tempDir(); // the text print's file goes into the home folder
        cnn().exec(QStringLiteral("DELETE FROM MFBHF"));
        cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1, Header2) VALUES ('Sunrise Public School', 'Ranchi')"));
        feeRegisterSchool();
        output::setPrintHeadingProvider([] {
            const shell::MainCaptions c = shell::loadMainCaptions(common::Cnn(), Date(2024, 8, 15), QStringLiteral("CLERK"));
            return c.label4 + QStringLiteral("::") + c.label8;
        });
        openMainWindow(accounts::registerLedgerScreens);
    }
    void TearDown() override
    {
        output::setPrintHeadingProvider({});
        MenuScreensTest::TearDown();
    }

    static RegisterWindow *instance(const char *key)
    {
        return qobject_cast<RegisterWindow *>(ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(key)));
    }
    RegisterWindow *fromMenu()
    {
        QAction *item = main_->menuAction(QStringLiteral("mnuMreceipt"), 14);
        EXPECT_TRUE(item && item->isEnabled());
        if (item)
            item->trigger();
        settle();
        return instance(registers::kFeeRegisterKey);
    }
    // F7's chooser answered with "RARIDI FEE REGISTER".
    void fromChooser()
    {
        whenModal(QStringLiteral("FrmAskoption"), [](QWidget *picker) {
            auto *list = find<QListWidget>(picker, QStringLiteral("List1"));
            const auto found = list->findItems(QStringLiteral("RARIDI FEE REGISTER"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found.first());
            pressKey(list, Qt::Key_Return);
        });
        ui::ScreenRegistry::instance().open(QString::fromLatin1(accounts::kAccountStatusChooserKey));
        settle();
    }
    // A key on a cell of a window's grid.
    static void keyOn(RegisterWindow *w, int row, int col, int key)
    {
        w->MSHFlexGrid1->setCurrentCell(row, col);
        focus(w->MSHFlexGrid1);
        pressKey(w->MSHFlexGrid1, key);
        settle();
    }
    static QStringList gridRow(RegisterWindow *w, int row) { return test::gridRow(w->MSHFlexGrid1, row); }
    // The text print's file, its dialog answered with Preview; empty when no dialog came up.
    QString printed(RegisterWindow *w)
    {
        bool asked = false;
        output::setModalRunner([&asked](QDialog &d) {
            if (auto *dlg = qobject_cast<output::FrmRPrintDialog *>(&d)) {
                asked = true;
                dlg->Text2->setText(QStringLiteral("0")); // no line limit: whole rows
                dlg->Check2->setChecked(true);           // the heading on every page
                dlg->Command2->click();                  // Preview
            }
            return 1;
        });
        platform::ShellRecorder shell;
        w->action(QStringLiteral("mnuPreview"))->trigger();
        settle();
        output::setModalRunner({});
        if (!asked || shell.opened().isEmpty())
            return {};
        QFile f(shell.opened().first());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }
};

TEST_F(FeeRegisterScreens, DrillFromTheMenuAndTheChooser)
{
    // The levels open in the main window's working area, on a 1366x768 display.
    main_->resize(1366, 698);
    ui::ScreenRegistry::instance().setMdiArea(main_->findChild<QMdiArea *>());
    settle();
    RegisterWindow *year = fromMenu();
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->objectName(), "FrmSFeeRegister");
    EXPECT_EQ(year->Label1->text(), "Raridi Fee Register");
    EXPECT_EQ(year->Label3->text(), "FINANCIAL YEAR : 2024 - 2025");
    EXPECT_EQ(year->Label4->text(), "TO VIEW DETAIL OF DESIRED MONTH PRESS FOLLOWING KEY ON THAT MONTH LINE");
    ui::FlexGrid *g = year->MSHFlexGrid1;
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(gridRow(year, 1).mid(0, 8),
              (QStringList{"APR 2024", "77.00", "2200.00", "200.00", "300.00", "1100.00", "3877.00", "1700.00"}));
    saveScreenshot(year, QStringLiteral("FrmSFeeRegister"));

    // Again from the menu and from the chooser: the same window, not read again.
    billOn(20, 2, 1, 3, QDate(2024, 4, 9), {{101, "1000"}});
    EXPECT_EQ(fromMenu(), year);
    fromChooser();
    EXPECT_EQ(instance(registers::kFeeRegisterKey), year);
    EXPECT_EQ(g->TextMatrix(1, 6), "3877.00");

    // Enter on April: its classes without paid columns.
    keyOn(year, 1, 3, Qt::Key_Return);
    auto *classes = qobject_cast<FrmMSFeeRegister *>(instance(registers::kClassFeeRegisterForm));
    ASSERT_NE(classes, nullptr);
    EXPECT_EQ(classes->Label3->text(), "MONTH : April 2024");
    EXPECT_FALSE(classes->withPaid);
    EXPECT_EQ(gridRow(classes, 1).first(), "V");
    EXPECT_EQ(gridRow(classes, 1).at(6), "4677.00") << "read afresh: the bill of 09/04 is in";
    EXPECT_EQ(gridRow(classes, 3).first(), "Grand Total");
    saveScreenshot(classes, QStringLiteral("FrmMSFeeRegister"));

    // The Grand Total, an empty cell, a 0.00 cell and the class name open nothing.
    keyOn(classes, 3, 1, Qt::Key_Return);
    keyOn(classes, 2, 1, Qt::Key_Return);
    keyOn(classes, 2, 7, Qt::Key_Return);
    keyOn(classes, 1, 0, Qt::Key_Return);
    EXPECT_EQ(instance(registers::kStudentFeeRegisterForm), nullptr);
    // An amount of class V: its students.
    keyOn(classes, 1, 2, Qt::Key_Return);
    RegisterWindow *students = instance(registers::kStudentFeeRegisterForm);
    ASSERT_NE(students, nullptr);
    EXPECT_EQ(students->Label3->text(), "FEE DETAIL OF CLASS V (April 2024)");
    EXPECT_EQ(students->MSHFlexGrid1->TextMatrix(0, 0), "STUDENT NAME");
    EXPECT_EQ(students->MSHFlexGrid1->TextMatrix(0, 6), "TOTAL");
    EXPECT_EQ(students->MSHFlexGrid1->Rows(), 6) << "ASHA, ASHA, ODD, RAVI, Grand Total";
    saveScreenshot(students, QStringLiteral("FrmDSFeeRegister"));
    // Each level's window carries the register's name in its title bar.
    for (RegisterWindow *level : {year, static_cast<RegisterWindow *>(classes), students}) {
        QMdiSubWindow *sub = ui::ScreenRegistry::subWindowOf(level);
        ASSERT_NE(sub, nullptr) << level->objectName().toStdString();
        EXPECT_EQ(sub->windowTitle(), "Raridi Fee Register") << level->objectName().toStdString();
    }

    // F2 on May: the one class window with paid columns; Enter on the GRAND TOTAL row
    // of the months changes nothing.
    keyOn(year, 2, 1, Qt::Key_F2);
    EXPECT_EQ(instance(registers::kClassFeeRegisterForm), classes);
    EXPECT_TRUE(classes->withPaid);
    EXPECT_EQ(classes->Label3->text(), "MONTH : May 2024");
    EXPECT_EQ(classes->MSHFlexGrid1->TextMatrix(0, classes->MSHFlexGrid1->Cols() - 2), "TOTAL FEE");
    keyOn(year, 13, 1, Qt::Key_Return);
    EXPECT_EQ(classes->Label3->text(), "MONTH : May 2024");
    // Enter on V's TUITION FEE: the students with paid columns.
    keyOn(classes, 1, classes->MSHFlexGrid1->Cols() - 4, Qt::Key_Return);
    EXPECT_EQ(instance(registers::kStudentFeeRegisterForm), students);
    EXPECT_EQ(students->Label3->text(), "FEE DETAIL OF CLASS V (May 2024)");
    EXPECT_EQ(gridRow(students, 1), (QStringList{"ASHA", "", "", "", "", "", "", "500.00", "0.00", "500.00", "0.00"}));

    // Esc: No keeps the window as it is, Yes closes it; the class window's "&Quit"
    // closes at once and the month window stays usable.
    msgs->no();
    keyOn(students, 1, 1, Qt::Key_Escape);
    EXPECT_EQ(instance(registers::kStudentFeeRegisterForm), students);
    EXPECT_EQ(msgs->texts().last(), "Exit  !!!\rAre you Sure ?");
    // Each level fills the working area with its Report menu in view.
    for (RegisterWindow *w : {year, static_cast<RegisterWindow *>(classes), students}) {
        QMdiSubWindow *sub = ui::ScreenRegistry::subWindowOf(w);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->widget(), w) << "scrolls inside its frame";
        EXPECT_EQ(sub->geometry(), sub->mdiArea()->viewport()->rect());
        EXPECT_TRUE(w->menuBar->isVisible());
        EXPECT_EQ(w->menuBar->mapTo(sub, QPoint(0, 0)), w->mapTo(sub, QPoint(0, 0))) << "the menu bar scrolled away";
    }
    // A level closed: its frame goes, and the level it was opened from comes back to
    // the front (above the main window's front panel) with the keyboard.
    auto inFront = [](RegisterWindow *w) {
        QMdiSubWindow *sub = ui::ScreenRegistry::subWindowOf(w);
        return sub && sub->mdiArea()->activeSubWindow() == sub
            && sub->mdiArea()->subWindowList(QMdiArea::StackingOrder).last() == sub;
    };
    QPointer<QMdiSubWindow> studentsFrame = ui::ScreenRegistry::subWindowOf(students);
    msgs->yes();
    keyOn(students, 1, 1, Qt::Key_Escape);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(instance(registers::kStudentFeeRegisterForm), nullptr);
    EXPECT_TRUE(!studentsFrame || !studentsFrame->isVisible()) << "an empty frame is left";
    EXPECT_TRUE(inFront(classes));
    EXPECT_TRUE(classes->isAncestorOf(QApplication::focusWidget()));
    classes->action(QStringLiteral("mnuQuit"))->trigger();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(instance(registers::kClassFeeRegisterForm), nullptr);
    EXPECT_TRUE(year->isEnabled());
    EXPECT_TRUE(inFront(year));
    EXPECT_TRUE(year->isAncestorOf(QApplication::focusWidget()));
    year->action(QStringLiteral("mnuQuit"))->trigger();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(instance(registers::kFeeRegisterKey), nullptr) << "the month level's \"&Quit\" closes it too";

    // Opened again after closing: read again.
    year = fromMenu();
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->MSHFlexGrid1->TextMatrix(1, 6), "4877.00");
}

TEST_F(FeeRegisterScreens, PrintsExportsAndMakesAPdf)
{
    RegisterWindow *year = fromMenu();
    ASSERT_NE(year, nullptr);
    // The month level prints every head (BUS is coded 102) under the school's heading.
    const QString months = printed(year);
    EXPECT_TRUE(months.contains("SUNRISE PUBLIC SCHOOL ( APR 2024 - MAR 2025 )")) << months.toStdString();
    EXPECT_TRUE(months.contains("RANCHI"));
    EXPECT_TRUE(months.contains("FINANCIAL YEAR : 2024 - 2025"));
    for (const char *t : {"APR 2024", "ANNUAL CHARGES", "TUITION FEE", "3877.00", "GRAND TOTAL"})
        EXPECT_TRUE(months.contains(QString::fromLatin1(t))) << t;
    EXPECT_FALSE(months.contains("01/04/2024")) << "the hidden date columns are not printed";

    // The students of a class all on one page.
    keyOn(year, 1, 1, Qt::Key_Return);
    RegisterWindow *classes = instance(registers::kClassFeeRegisterForm);
    ASSERT_NE(classes, nullptr);
    keyOn(classes, 1, 2, Qt::Key_Return);
    RegisterWindow *students = instance(registers::kStudentFeeRegisterForm);
    ASSERT_NE(students, nullptr);
    const QString list = printed(students);
    const QString firstPage = list.section(QLatin1Char('\f'), 0, 0);
    for (const char *t : {"FEE DETAIL OF CLASS V (April 2024)", "ASHA", "ODD", "RAVI", "Grand Total", "3677.00"})
        EXPECT_TRUE(firstPage.contains(QString::fromLatin1(t))) << t << "\n" << list.toStdString();

    // Export: the month level's title after "Raridi Fee Register For", the others as shown.
    year->action(QStringLiteral("mnuexpexcel"))->trigger();
    settle();
    const QString sheet = exported();
    EXPECT_TRUE(sheet.contains("Raridi Fee Register ForFINANCIAL YEAR : 2024 - 2025")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("APR 2024"));
    EXPECT_TRUE(sheet.contains("GRAND TOTAL"));
    classes->action(QStringLiteral("mnuexptoexcel"))->trigger();
    settle();
    EXPECT_TRUE(exported().contains("MONTH : April 2024"));

    // Print to a PDF printer: the class's students.
    const QString pdf = tempDir() + QStringLiteral("/students.pdf");
    printToPdf(*msgs, pdf, [students] {
        students->action(QStringLiteral("mnuPreview"))->trigger();
        settle();
    });
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("FEE DETAIL OF CLASS V (April 2024)")) << text.toStdString();
    EXPECT_TRUE(text.contains("RAVI"));
}

TEST_F(FeeRegisterScreens, WithheldRightsRefuse)
{
    RegisterWindow *year = fromMenu();
    ASSERT_NE(year, nullptr);
    keyOn(year, 1, 1, Qt::Key_Return);
    RegisterWindow *classes = instance(registers::kClassFeeRegisterForm);
    ASSERT_NE(classes, nullptr);
    withhold({{"mnuMreceipt", 14, "Print"}});
    msgs->clear();
    EXPECT_TRUE(printed(year).isEmpty()) << "no print dialog";
    classes->action(QStringLiteral("mnuexptoexcel"))->trigger();
    settle();
    EXPECT_TRUE(exported().isEmpty());
    EXPECT_EQ(msgs->texts(), (QStringList{"You Have No Right To Print Here ???", "You Have No Right To Print Here ???"}))
        << "the rights' own refusal of a withheld Print";

    // Without the right to open it, neither the menu's way nor the chooser's opens it.
    year->action(QStringLiteral("mnuQuit"))->trigger();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cnn().exec(QStringLiteral("DELETE FROM Operator WHERE Sno = 2"));
    withhold({{"mnuMreceipt", 14, "Hidden"}});
    msgs->clear();
    EXPECT_EQ(ui::ScreenRegistry::instance().open(QString::fromLatin1(registers::kFeeRegisterKey)), nullptr);
    fromChooser();
    EXPECT_EQ(instance(registers::kFeeRegisterKey), nullptr);
    EXPECT_EQ(msgs->texts(), (QStringList{"You Have No Right To Open This Screen ???",
                                          "You Have No Right To Open This Screen ???"}));
}

TEST_F(FeeRegisterScreens, AFailingQueryIsSaidAndKeepsWhatWasShown)
{
    RegisterWindow *year = fromMenu();
    ASSERT_NE(year, nullptr);
    keyOn(year, 1, 1, Qt::Key_Return);
    RegisterWindow *classes = instance(registers::kClassFeeRegisterForm);
    ASSERT_NE(classes, nullptr);
    cnn().exec(QStringLiteral("ALTER TABLE StudentFeestructdetail RENAME TO Lines_gone"));
    msgs->clear();
    keyOn(year, 2, 1, Qt::Key_F2);
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().first().startsWith("Raridi Fee Register Not Shown: ")) << msgs->texts().first().toStdString();
    EXPECT_TRUE(msgs->texts().first().endsWith(" ???"));
    EXPECT_EQ(classes->Label3->text(), "MONTH : April 2024") << "the class window keeps April";
    EXPECT_EQ(classes->MSHFlexGrid1->TextMatrix(1, 0), "V");
    // A student window that was not open stays unopened.
    keyOn(classes, 1, 2, Qt::Key_Return);
    EXPECT_EQ(instance(registers::kStudentFeeRegisterForm), nullptr);
    cnn().exec(QStringLiteral("ALTER TABLE Lines_gone RENAME TO StudentFeestructdetail"));
}

} // namespace
} // namespace raridi::test
