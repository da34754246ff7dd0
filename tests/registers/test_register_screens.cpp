// The student registers and special reports as a clerk opens them from the main
// window: the period registers with the date dialog answered (Esc opens nothing), the
// attendance register's one window (Reject keeps it, a rerun refills it), their print
// title, export and withheld rights; the special reports' items reaching the print
// window (Reject in the criteria window: none), the monthly report's messages, the
// photo admission register's preview with a saved design replacing its layout, and the
// daily fee receipt register's Print.

#include "ScreenSteps.h"
#include "StudentPrintoutsFixture.h"

#include "accounts/cashbooks/CashBookScreens.h"
#include "output/FrmCRviewer.h"
#include "output/FrmDailyRegister.h"
#include "output/FrmPrintoption.h"
#include "output/FrmRPrintDialog.h"
#include "output/FrmRaridiRegister.h"
#include "output/ClsRaridi.h"
#include "output/OutputSeams.h"
#include "output/PrintStyles.h"
#include "output/RegisterOutput.h"
#include "output/ReportRunner.h"
#include "output/TextPrint.h"
#include "output/TextPrintPreview.h"
#include "platform/Shell.h"
#include "support/BooksCheck.h"
#include "support/MsgScript.h"
#include "output/PrintableForms.h"
#include "registers/PeriodRegisters.h"
#include "registers/RegisterScreens.h"
#include "registers/StudentPrintouts.h"
#include "shell/FrmMainRaridi.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QDir>
#include <QDialog>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

class RegisterScreens : public test::MenuScreensTest<test::StudentPrintoutsTest> {
protected:
    void SetUp() override
    {
        StudentPrintoutsTest::SetUp();
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        cnn().execScript(QStringLiteral(
            "INSERT INTO Transfer (Transferno, Transferdate, Admissionno, Reason) VALUES (1, '2024-05-10', 4, 'MOVED');"
            "INSERT INTO Promotion (Sno, Sdate, Fromclass, FromSection, ToClass, ToSection, Remarks) VALUES "
            "(1, '2024-04-10', 1, 1, 2, 2, 'ANNUAL');"
            "INSERT INTO Promotiondetail (Sno, Admissionno, PrevRollno, Rollno) VALUES (1, 2, 2, 1), (1, 1, 1, 2);"
            "INSERT INTO SAttendance (Sno, Attendancedate, Classcode, Sectioncode) VALUES (1, '2024-06-03', 1, 1), "
            "(2, '2024-07-01', 1, 1);"
            "INSERT INTO SAttendancedetail (Sno, Admissionno, Attendance) VALUES (1, 1, 'P'), (1, 2, 'A'), (2, 1, 'P');"
            "INSERT INTO Holiday (Sno, Remarks, Fromdate, Todate, Totaldays) VALUES (1, 'SUMMER', '2024-06-10', '2024-06-12', 3);"));
        output::addMissingPrintableForms(cnn());
        openMainWindow(accounts::registerCashBookScreens);
    }

    static QList<output::FrmRaridiRegister *> registers() { return test::registerWindows(); }
    void trigger(const char *menu, int index)
    {
        QAction *item = main_->menuAction(QString::fromLatin1(menu), index);
        ASSERT_TRUE(item && item->isEnabled()) << menu << index;
        item->trigger();
        test::settle();
    }
    // Runs a period register's item with the dates typed (or Esc); the new window.
    output::FrmRaridiRegister *period(int index, const QString &from, const QString &to)
    {
        test::answerPeriod(from, to);
        return openRegister("mnuAdmRpt", index);
    }
    // The attendance register's item with the option window answered: entries of
    // List1..3 ticked by their text, then Accept or Reject (confirmed).
    void attendance(const test::OptionTicks &ticks, bool accept = true)
    {
        test::answerOptions(*msgs, {ticks, accept});
        trigger("mnuAdmRpt", 3);
    }
    static QStringList column(ui::FlexGrid *g, int col = 0) { return test::gridColumn(g, col); }
    static QString printTitle(output::FrmRaridiRegister *w)
    {
        return test::printTitle([w] { w->clickButton(QStringLiteral("Print")); });
    }
    // Runs a Special Reports item with the criteria window driven (or the date dialog
    // for the collection register); the modal windows that came up after it, by name.
    QStringList special(int index, const std::function<void(QWidget *)> &criteria, bool accept = true)
    {
        QStringList shown;
        output::setModalRunner([&shown](QDialog &d) {
            shown << d.objectName();
            return 0; // the print window rejected
        });
        if (index == 1) {
            test::answerPeriod(accept ? QStringLiteral("01/05/2024") : QString(), QStringLiteral("31/05/2024"));
        } else {
            test::whenModal(QStringLiteral("VQ_FrmCusparty"), [criteria, accept](QWidget *w) {
                if (criteria)
                    criteria(w);
                test::click(find<QPushButton>(w, accept ? "Command1" : "Command2"));
            });
        }
        trigger("mnuSpecialReport", index);
        output::setModalRunner({});
        return shown;
    }
    static void tick(QWidget *w, int grid, const QString &text)
    {
        auto *g = find<ui::FlexGrid>(w, QStringLiteral("MSHFlexGrid%1").arg(grid));
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 2) == text) {
                test::focus(g);
                g->setCurrentCell(r, 2);
                QTest::keyClick(g, Qt::Key_Space);
                return;
            }
        ADD_FAILURE() << text.toStdString();
    }
};

TEST_F(RegisterScreens, PeriodRegistersFromTheirItems)
{
    struct Case {
        int index;
        const char *title;
        QStringList firstColumn;
        const char *picture;
    };
    const Case cases[] = {
        {0, "Admission Register From 02/04/24 To 31/05/24", {"1", "2", "3", "4", "5", "6", "7", "8", ""},
         "FrmRaridiRegister_AdmissionRegister"},
        {1, "Transfer Register From 02/04/24 To 31/05/24", {"1", ""}, "FrmRaridiRegister_TransferRegister"},
        {2, "Promotion Register From 02/04/24 To 31/05/24", {"1", "1", ""}, "FrmRaridiRegister_PromotionRegister"},
    };
    for (const Case &c : cases) {
        auto *w = period(c.index, QStringLiteral("02/04/2024"), QStringLiteral("31/05/2024"));
        ASSERT_NE(w, nullptr) << c.title;
        EXPECT_EQ(w->title(), c.title);
        EXPECT_EQ(column(w->MSHFlexGrid1), c.firstColumn) << c.title;
        EXPECT_EQ(w->MSHFlexGrid1->FixedRows(), 1);
        EXPECT_EQ(w->MSHFlexGrid1->Row(), 1);
        test::saveScreenshot(w, QString::fromLatin1(c.picture));
        // Esc in the date dialog opens nothing.
        EXPECT_EQ(period(c.index, QString(), QString()), nullptr) << c.title;
    }
    auto *w = registers().first();
    EXPECT_EQ(printTitle(w), w->title());
    w->clickButton(QStringLiteral("Export"));
    EXPECT_FALSE(QDir(exportFolder()).entryList({QStringLiteral("*.xlsx")}).isEmpty());
    EXPECT_EQ(registers().size(), 3) << "each run has a window of its own";
}

// A modal window shown and made the active window, as exec() leaves it, so that its
// keys go where a clerk's would.
void activate(QWidget *w)
{
    w->show();
    w->raise();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    (void)QTest::qWaitForWindowActive(w, 2000);
    test::settle();
}

// Waits until a window hides itself (a button's access key clicks it a moment later).
bool hidden(QWidget *w)
{
    for (int i = 0; i < 100 && w->isVisible(); ++i)
        QTest::qWait(20);
    return !w->isVisible();
}

TEST_F(RegisterScreens, AdmissionRegisterPrintsFromTheKeysAndPreviewsInItsOwnWindow)
{
    auto *w = period(0, QStringLiteral("02/04/2024"), QStringLiteral("31/05/2024"));
    ASSERT_NE(w, nullptr);
    // Its admission and birth dates show whole.
    EXPECT_EQ(test::cutCells(w->MSHFlexGrid1), QStringList());

    // The print dialog: Alt+P asks "Print" (No keeps the dialog), Esc on the button goes
    // back to the lines box and Esc there rejects; Enter on a focused button runs it;
    // Alt+W previews. The desktop opens no text file here: the program's own preview
    // shows the pages, turned by Page Down / Page Up, printed by Alt+P, closed by Esc.
    platform::ShellRecorder desktop(false);
    const QString pdf = tempDir() + QStringLiteral("/preview.pdf");
    output::setPrinterProvider([pdf] {
        auto p = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    QStringList shown;
    int run = 0;
    output::setModalRunner([&](QDialog &d) -> int {
        shown << d.objectName();
        activate(&d);
        EXPECT_EQ(test::sharedAccessKeys(&d), QStringList()) << d.objectName().toStdString();
        if (auto *dlg = qobject_cast<output::FrmRPrintDialog *>(&d)) {
            if (run++ == 0) {
                msgs->no();
                QTest::keyClick(&d, Qt::Key_P, Qt::AltModifier);
                QTest::qWait(300);
                EXPECT_TRUE(msgs->saw(QStringLiteral("Print  !!!"))) << "Alt+P runs Print";
                EXPECT_TRUE(d.isVisible());
                dlg->Command4->setFocus();
                QTest::keyClick(dlg->Command4, Qt::Key_Escape);
                EXPECT_EQ(QApplication::focusWidget(), dlg->Text1);
                QTest::keyClick(dlg->Text1, Qt::Key_Escape);
                EXPECT_TRUE(hidden(&d)) << "Esc closes the dialog";
                EXPECT_EQ(dlg->resultCode(), 0);
            } else if (run == 2) {
                dlg->Command2->setFocus();
                QTest::keyClick(dlg->Command2, Qt::Key_Return);
                EXPECT_TRUE(hidden(&d)) << "Enter runs the focused Preview";
            } else {
                QTest::keyClick(&d, Qt::Key_W, Qt::AltModifier);
                EXPECT_TRUE(hidden(&d)) << "Alt+W runs Preview";
            }
            return d.result();
        }
        auto *p = qobject_cast<output::FrmTextPreview *>(&d);
        if (!p)
            return 0;
        EXPECT_TRUE(p->LblFile->text().contains(QDir::toNativeSeparators(output::textPrintFile())))
            << p->LblFile->text().toStdString();
        EXPECT_GE(p->pageCount(), 2) << "the register's column groups are pages";
        EXPECT_EQ(p->currentPage(), 1);
        EXPECT_TRUE(p->pageText().contains(w->title())) << p->pageText().toStdString();
        EXPECT_TRUE(p->TxtPage->isReadOnly());
        EXPECT_TRUE(QFontInfo(p->TxtPage->font()).fixedPitch());
        QTest::keyClick(p->TxtPage, Qt::Key_PageDown);
        EXPECT_EQ(p->currentPage(), 2);
        QTest::keyClick(p->TxtPage, Qt::Key_PageUp);
        EXPECT_EQ(p->currentPage(), 1);
        if (run == 3) {
            msgs->yes();
            QTest::keyClick(&d, Qt::Key_P, Qt::AltModifier);
            QTest::qWait(300);
            EXPECT_FALSE(test::pdfText(pdf).isEmpty()) << "Alt+P prints the text";
        }
        QTest::keyClick(p->TxtPage, Qt::Key_Escape);
        EXPECT_TRUE(hidden(&d)) << "Esc closes the preview";
        return d.result();
    });
    for (int i = 0; i < 3; ++i)
        w->clickButton(QStringLiteral("Print"));
    output::setModalRunner({});
    output::setPrinterProvider({});
    EXPECT_EQ(shown, (QStringList{"FrmRPrintDialog", "FrmRPrintDialog", "FrmTextPreview", "FrmRPrintDialog",
                                  "FrmTextPreview"}));
    EXPECT_EQ(desktop.opened(), (QStringList{output::textPrintFile(), output::textPrintFile()}))
        << "the desktop was asked first";
}

TEST_F(RegisterScreens, AttendanceRegisterKeepsOneWindow)
{
    // Reject before any run: nothing.
    attendance({}, false);
    EXPECT_EQ(registers::AttendanceRegisterWindow(), nullptr);

    attendance({{1, QStringLiteral("Jun 2024")}, {2, QStringLiteral("V")}});
    QPointer<output::FrmRaridiRegister> w = registers::AttendanceRegisterWindow();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->title(), "Month/Class Wise Student Attendance Register");
    auto *g = w->MSHFlexGrid1;
    EXPECT_EQ(column(g), (QStringList{"", "MONTH : JUN 2024", "CLASS : V A", "ASHA", "RAVI", "TOTAL NO OF STUDENTS : 2", "", ""}));
    EXPECT_EQ(g->TextMatrix(4, 3 + 3), "P");  // the 3rd
    EXPECT_EQ(g->TextMatrix(4, 3 + 2), "S");  // Sunday the 2nd
    EXPECT_EQ(g->TextMatrix(4, 3 + 10), "H"); // the 10th, a holiday
    g->setCurrentCell(4, 5);
    EXPECT_EQ(g->CellForeColor(), QColor(255, 0, 0));
    g->setCurrentCell(4, 13);
    EXPECT_EQ(g->CellForeColor(), QColor(0, 255, 0));
    g->setCurrentCell(3, 0);
    EXPECT_TRUE(g->CellFontBold());
    // ASHA: 30 days less 5 Sundays and 3 holidays; present on the one marked day.
    EXPECT_EQ(g->TextMatrix(4, 36), "22");
    EXPECT_EQ(g->TextMatrix(4, 39), "4.54545454545455");
    test::saveScreenshot(w, QStringLiteral("FrmRaridiRegister_AttendanceRegister"));

    // Reject keeps the register shown as it was.
    attendance({}, false);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(column(g).value(1), "MONTH : JUN 2024");

    // A rerun refills the same window.
    attendance({{1, QStringLiteral("Jul 2024")}, {2, QStringLiteral("V")}});
    EXPECT_EQ(registers::AttendanceRegisterWindow(), w.data());
    EXPECT_EQ(column(w->MSHFlexGrid1), (QStringList{"", "MONTH : JUL 2024", "CLASS : V A", "ASHA", "TOTAL NO OF STUDENTS : 1", "", ""}));
    int shown = 0;
    for (auto *r : registers())
        shown += r == w.data();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(printTitle(w), "Month/Class Wise Student Attendance Register");
}

TEST_F(RegisterScreens, AWithheldPrintRightLeavesTheRegistersToRead)
{
    // Print withheld alone: the register opens to be read, but neither prints, saves nor
    // exports; a printout, which only prints, refuses before it asks anything. An item
    // unticked itself stays closed.
    withhold({{"mnuAdmRpt", 0, "Print"}, {"mnuAdmRpt", 3, "Attendance Register"}, {"mnuSpecialReport", 5, "Print"}});
    auto *w = period(0, QStringLiteral("02/04/2024"), QStringLiteral("31/05/2024"));
    ASSERT_NE(w, nullptr);
    EXPECT_GT(w->MSHFlexGrid1->Rows(), 2);
    test::ModalWatch printDialog(QStringLiteral("FrmRPrintDialog"));
    msgs->clear();
    for (const char *b : {"Print", "Save", "Export"})
        w->clickButton(QString::fromLatin1(b));
    test::settle();
    printDialog.stop();
    EXPECT_EQ(msgs->texts(), QStringList(3, QStringLiteral("You Have No Right To Print Here ???")));
    EXPECT_FALSE(printDialog.seen());
    EXPECT_TRUE(exported().isEmpty());
    w->close();
    test::settle();

    bool asked = false;
    for (const char *dialog : {"FrmDatedialog", "SOPT", "VQ_FrmCusparty"})
        test::whenModal(QString::fromLatin1(dialog), [&asked](QWidget *d) {
            asked = true;
            d->close();
        }, 200);
    const struct {
        const char *key, *refusal;
    } closed[] = {{registers::kAttendanceRegisterKey, "You Have No Right To Open This Screen ???"},
                  {registers::kStudentDuesListKey, "You Have No Right To Print Here ???"}};
    for (const auto &c : closed) {
        msgs->clear();
        EXPECT_EQ(ui::ScreenRegistry::instance().open(QString::fromLatin1(c.key)), nullptr);
        test::settle();
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.refusal)}) << c.key;
    }
    EXPECT_FALSE(asked);
}

TEST_F(RegisterScreens, PrintoutsReachThePrintWindow)
{
    const QStringList printWindow{QStringLiteral("FrmPrintoption")};
    EXPECT_EQ(special(1, {}), printWindow);
    EXPECT_EQ(special(1, {}, false), QStringList()) << "Esc in the date dialog ends the run";
    EXPECT_EQ(special(5, [](QWidget *w) { tick(w, 1, QStringLiteral("V")); }), printWindow) << msgs->texts().join(" / ").toStdString();
    EXPECT_EQ(special(5, {}, false), QStringList());
    // Section A of every class: the fee ledgers that makes are said first (Yes).
    msgs->clear();
    EXPECT_EQ(special(3,
                      [this](QWidget *w) {
                          tick(w, 2, QStringLiteral("A"));
                          msgs->yes();
                      }),
              printWindow);
    ASSERT_EQ(msgs->count(), 1);
    EXPECT_TRUE(msgs->last().startsWith(QLatin1String("Every class: "))) << msgs->last().toStdString();
    EXPECT_TRUE(msgs->last().endsWith(QLatin1String(" fee ledgers. Go on?"))) << msgs->last().toStdString();
    EXPECT_EQ(special(4, [](QWidget *w) { tick(w, 1, QStringLiteral("2")); }), printWindow);
    EXPECT_EQ(special(4, {}, false), QStringList());

    // The monthly report: a month, none, one that has gone meanwhile.
    EXPECT_EQ(special(7, [](QWidget *w) { tick(w, 1, QStringLiteral("MAY 2024")); }), printWindow);
    msgs->clear();
    EXPECT_EQ(special(7, {}), QStringList());
    EXPECT_EQ(msgs->texts(), QStringList{"Please Select A Fee Month ???"});
    msgs->clear();
    EXPECT_EQ(special(7, [this](QWidget *w) {
                  tick(w, 1, QStringLiteral("APRIL 2024"));
                  cnn().exec(QStringLiteral("DELETE FROM FeeMonth WHERE FeeMonthno = 1"));
              }),
              QStringList());
    EXPECT_EQ(msgs->texts(), QStringList{"Fee Month Not Found ???"});
}

TEST_F(RegisterScreens, PhotoAdmissionRegisterAndItsSavedDesign)
{
    // A photo for ASHA.
    QImage photo(40, 50, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    photo.save(&buf, "PNG");
    cnn().exec(QStringLiteral("INSERT INTO Spic (Sno, Spic) VALUES ('1', ?)"), {png});

    EXPECT_EQ(special(0, {}, false), QStringList()) << "Reject: no preview";
    const QString layout = output::reportFolder(cnn()) + QStringLiteral("/ADMREGISTER.json");
    ASSERT_TRUE(QFileInfo::exists(layout));
    int pages = 0;
    QString pdf = reportsDir() + QStringLiteral("/ADMREGISTER.pdf");
    output::setModalRunner([&](QDialog &d) {
        if (auto *v = qobject_cast<output::FrmCRviewer *>(&d)) {
            pages = v->pageCount();
            QString err;
            EXPECT_TRUE(v->saveDesign(&err)) << err.toStdString();
        }
        return 0;
    });
    test::whenModal(QStringLiteral("VQ_FrmCusparty"), [](QWidget *w) {
        tick(w, 1, QStringLiteral("V"));
        test::click(find<QPushButton>(w, "Command1"));
    });
    trigger("mnuSpecialReport", 0);
    output::setModalRunner({});
    EXPECT_GE(pages, 1);
    // The saved design took the layout's place; the layout before it was kept.
    EXPECT_FALSE(QFileInfo::exists(output::savedDesignPath()));
    EXPECT_FALSE(QDir(output::reportFolder(cnn()) + QStringLiteral("/LayoutBackup")).entryList(QDir::Files).isEmpty());

    // The layout with the photo, to PDF.
    QString error, path;
    auto rep = output::openLayout(cnn(), QString::fromLatin1(registers::kAdmissionRegisterLayout), &error, &path);
    ASSERT_TRUE(rep) << error.toStdString();
    rep->setTables(registers::admissionRegisterTables(cnn(), {}));
    output::ClsRaridi photos(cnn());
    photos.attach(*rep, QStringLiteral("D"));
    ASSERT_TRUE(rep->writePdf(pdf));
    const QString text = pdfText(pdf);
    for (const char *t : {"ADMISSION REGISTER", "ASHA", "CLASS : V", "TOTAL STUDENTS"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(t))) << t;
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    images.waitForFinished();
    EXPECT_GE(QString::fromUtf8(images.readAllStandardOutput()).count(QStringLiteral("image")), 1) << "the photo";
}

TEST_F(RegisterScreens, DailyFeeReceiptRegisterPrintsItsDay)
{
    QStringList shown;
    accounts::ShowDailyFeeReceiptRegister(QStringLiteral("03/05/2024"), 0);
    test::settle();
    auto *w = output::FrmDailyRegister::shared(false);
    ASSERT_NE(w, nullptr);
    output::setModalRunner([&shown](QDialog &d) {
        shown << d.objectName();
        return 0;
    });
    w->action(QStringLiteral("mnuPreview"))->trigger();
    output::setModalRunner({});
    EXPECT_EQ(shown, QStringList{"FrmPrintoption"});
    w->close();
}

} // namespace
