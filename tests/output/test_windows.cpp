// The output windows driven as a clerk uses them, and their pictures for the gallery.

#include "common/AppState.h"
#include "common/Lookup.h"
#include "common/GridSearch.h"
#include "output/DefaultLayouts.h"
#include "output/DesignCanvas.h"
#include "output/FrmCRviewer.h"
#include "output/FrmPrintFiledetail.h"
#include "output/FrmPrintoption.h"
#include "output/FrmRaridiRegister.h"
#include "output/FrmReports.h"
#include "output/FrmRPrintDialog.h"
#include "output/OutputSeams.h"
#include "output/PrintStyles.h"
#include "output/PrintableForms.h"
#include "output/ReportDesigner.h"
#include "output/ReportRunner.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "report/ReportPreview.h"
#include "support/FileModes.h"
#include "support/Gallery.h"
#include "support/MsgScript.h"
#include "support/TestDb.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QFileInfo>
#include <QStatusBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::output;

namespace {

// Runs `steps` on the next modal window once it is up (the pick lists open modally).
void onNextModal(std::function<void(QWidget *)> steps)
{
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [steps, tries, poll] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) {
            if (++*tries > 1000) {
                ADD_FAILURE() << "no modal window opened";
                return;
            }
            QTimer::singleShot(2, *poll);
            return;
        }
        steps(w);
    };
    QTimer::singleShot(0, *poll);
}

class WindowsTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        common::app().appPath = tempDir();
        common::app().cnn = db::Connection::open(dataFile());
        platform::Settings::setPath(tempDir() + QStringLiteral("/settings"));
        installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
        cnn().exec("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'Ranchi')");
        // The printable forms every data file gets when the program opens it; a clerk
        // has added the style PLAIN LIST to the master list and made it its default.
        addMissingPrintableForms(cnn());
        listForm = common::GetPrintFormNo(QString::fromLatin1(kMasterListForm), cnn()).toLongLong();
        stylesForm = common::GetPrintFormNo(QString::fromLatin1(kPrintStylesForm), cnn()).toLongLong();
        ASSERT_GT(listForm, 0);
        ASSERT_GT(stylesForm, 0);
        cnn().exec("INSERT INTO PrintFiledetail (Sno, Sname, Formno, ReportFilename, DosPrinting, Paperorientation, "
                   "Papersize, Leftmargin, Rightmargin, Topmargin, Bottommargin, Linesperpage, CharPerinch) "
                   "VALUES (5, 'PLAIN LIST', ?, 'MASTERLIST', 0, 2, 'A4', 0.5, 0.5, 0.75, 0.5, 60, 10)",
                   {listForm});
        saveFormDefaultPrintStyle(cnn(), listForm, 5);
    }
    void TearDown() override
    {
        setModalRunner({});
        setOutputRightsCheck({});
        common::app().cnn = db::Connection();
        platform::Settings::setPath({});
        DbTest::TearDown();
    }
    qint64 listForm = 0, stylesForm = 0;
    void fillRegister(FrmRaridiRegister &w)
    {
        auto *g = w.MSHFlexGrid1;
        g->setRows(5);
        g->setCols(4);
        g->setFixedRows(1);
        g->setFixedCols(0);
        const QStringList head = {"Adm.No", "Student Name", "Class", "Fee Paid"};
        const QList<QStringList> rows = {{"101", "RAVI KUMAR", "V", "1200.00"},
                                         {"102", "SITA DEVI", "V", "1350.00"},
                                         {"103", "AMAN SINGH", "VI", "900.00"},
                                         {"", "TOTAL", "", "3450.00"}};
        const int widths[] = {900, 3000, 900, 1400};
        const int align[] = {1, 1, 4, 7};
        for (int c = 0; c < 4; ++c) {
            g->setTextMatrix(0, c, head[c]);
            g->setColWidth(c, widths[c]);
            g->setColAlignment(c, align[c]);
        }
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 4; ++c)
                g->setTextMatrix(r + 1, c, rows[r][c]);
        w.setTitle(QStringLiteral("Fee Register From 01/04/24 To 30/04/24"));
    }
};

} // namespace

TEST_F(WindowsTest, RegisterWindowPrintsMarkedColumnsAsTextAndPreviewsIt)
{
    FrmRaridiRegister w;
    fillRegister(w);
    w.showRegister();
    // Ctrl + left click on the name column marks it (red cell in row 1, ColData 102).
    w.MSHFlexGrid1->setCurrentCell(2, 1);
    w.toggleColumnMark(1);
    EXPECT_EQ(w.MSHFlexGrid1->ColData(1), 102);
    test::saveScreenshot(&w, QStringLiteral("FrmRaridiRegister"));

    setModalRunner([](QDialog &d) {
        auto *dlg = qobject_cast<FrmRPrintDialog *>(&d);
        dlg->Text2->setText(QStringLiteral("0"));
        dlg->Check1->setChecked(true);
        dlg->Command2->click();   // Preview
        return 1;
    });
    platform::ShellRecorder shell;
    w.clickButton(QStringLiteral("Print"));
    ASSERT_EQ(shell.opened().size(), 1);
    QFile f(shell.opened().first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("SITA DEVI")));
    EXPECT_FALSE(text.contains(QStringLiteral("1350.00")));   // not a marked column
    EXPECT_TRUE(text.contains(QStringLiteral("Fee Register From")));
    EXPECT_EQ(platform::GetAppSetting(QStringLiteral("RPRINT"), QStringLiteral("CharPerLine")), QStringLiteral("0"));

    // Format items: insert a column at the current column, then remove it again.
    w.MSHFlexGrid1->setCurrentCell(1, 2);
    w.chooseItem(QStringLiteral("InsertCol"));
    EXPECT_EQ(w.MSHFlexGrid1->Cols(), 5);
    EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(0, 3), QStringLiteral("Class"));
    w.chooseItem(QStringLiteral("RemoveCol"));
    EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(0, 2), QStringLiteral("Class"));
    // Without the grid window library the Split item flips back and forth.
    w.chooseItem(QStringLiteral("Split"));
    EXPECT_FALSE(w.MSHFlexGrid1->isEnabled());
    w.chooseItem(QStringLiteral("Split"));
    EXPECT_TRUE(w.MSHFlexGrid1->isEnabled());
    EXPECT_EQ(w.item(QStringLiteral("Split"))->text(), QStringLiteral("Split Window"));
}

TEST_F(WindowsTest, SaveAsTextAsksBeforeReplacingAFile)
{
    FrmRaridiRegister w;
    fillRegister(w);
    const QString target = tempDir() + QStringLiteral("/saved.TXT");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    setModalRunner([](QDialog &d) {
        qobject_cast<FrmRPrintDialog *>(&d)->Command1->click();   // Save
        return 1;
    });
    test::FileDialogScript files;
    test::MsgScript msgs;
    files.answer(target);
    msgs.no();
    w.clickButton(QStringLiteral("Print"));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    f.close();
    files.answer(target);
    msgs.yes();
    w.clickButton(QStringLiteral("Print"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("RAVI KUMAR"));
}

TEST_F(WindowsTest, PrintOptionWindowLoadsTheDefaultStyleAndSavesWhatIsTicked)
{
    FrmPrintoption w(cnn());
    w.prepare(listForm);
    EXPECT_EQ(w.Text11->text(), QStringLiteral("PLAIN LIST"));
    EXPECT_EQ(w.Text10->text(), QStringLiteral("9"));
    EXPECT_TRUE(w.Option2->isChecked());
    EXPECT_TRUE(w.Text8->isHidden());   // A4: no page size boxes
    w.show();
    test::saveScreenshot(&w, QStringLiteral("FrmPrintoption"));
    w.Text1->setText(QStringLiteral("1.25"));
    w.Check2->setChecked(true);
    // The clerk types the paper size and clicks Preview straight from its box.
    test::focus(w.Text7);
    w.Text7->selectAll();
    test::typeInto(w.Text7, QStringLiteral("custom"));
    EXPECT_FALSE(w.Text8->isHidden());
    test::click(w.Command2);
    EXPECT_EQ(w.choice().action, PrintAction::Preview);
    EXPECT_EQ(w.choice().paperCode, 256);
    EXPECT_DOUBLE_EQ(cnn().scalar("SELECT Leftmargin FROM PrintFiledetail WHERE Sno = 5").toDouble(), 1.25);
    EXPECT_EQ(cnn().scalar("SELECT Papersize FROM PrintFiledetail WHERE Sno = 5").toString(), QStringLiteral("CUSTOM"));

    // A form whose default style has been deleted: empty boxes, Portrait; Reject saves
    // nothing.
    const qint64 gone = *formDefaultStyle(cnn(), stylesForm);
    ASSERT_TRUE(deletePrintStyle(cnn(), gone));
    FrmPrintoption empty(cnn());
    empty.prepare(stylesForm);
    EXPECT_TRUE(empty.Text11->text().isEmpty());
    EXPECT_TRUE(empty.Option1->isChecked());
    empty.Check1->setChecked(true);
    empty.Command4->click();
    EXPECT_EQ(empty.choice().action, PrintAction::Reject);
    EXPECT_EQ(cnn().scalar("SELECT Dfileno FROM PrintForms WHERE Formno = ?", {stylesForm}).toLongLong(), gone);
}

// A tick that the data file refuses to keep is said, the style left as it was; the print
// still goes ahead with the settings on the window.
TEST_F(WindowsTest, APrintStyleTheDataFileRefusesIsToldNotSaved)
{
    if (onPostgres()) {
        cnn().execScript(QStringLiteral(
            "CREATE FUNCTION refuse_style() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN RAISE EXCEPTION 'disk full'; END $$;"
            "CREATE TRIGGER refuse_style BEFORE UPDATE ON printfiledetail FOR EACH ROW EXECUTE FUNCTION refuse_style();"
            "CREATE TRIGGER refuse_form BEFORE UPDATE ON printforms FOR EACH ROW EXECUTE FUNCTION refuse_style()"));
    } else {
        cnn().execScript(QStringLiteral(
            "CREATE TRIGGER refuse_style BEFORE UPDATE ON PrintFiledetail BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
            "CREATE TRIGGER refuse_form BEFORE UPDATE ON PrintForms BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    }
    test::MsgScript msgs(test::MsgScript::Lenient);
    FrmPrintoption w(cnn());
    w.prepare(listForm);
    w.show();
    w.Text1->setText(QStringLiteral("1.25"));
    w.Check1->setChecked(true);
    w.Check2->setChecked(true);
    test::click(w.Command2);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Default Print Style Not Saved ???"))) << msgs.texts().join('|').toStdString();
    EXPECT_TRUE(msgs.saw(QStringLiteral("Print Style Not Saved ???\r"))) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(w.choice().action, PrintAction::Preview);
    EXPECT_DOUBLE_EQ(w.choice().leftMargin, 1.25);
    EXPECT_DOUBLE_EQ(cnn().scalar("SELECT Leftmargin FROM PrintFiledetail WHERE Sno = 5").toDouble(), 0.5);
}

TEST_F(WindowsTest, ViewerShowsTheReportAndTheDesignerSavesWithABackup)
{
    QString path, err;
    auto rep = openLayout(cnn(), QStringLiteral("MASTERLIST"), &err, &path);
    ASSERT_TRUE(rep) << err.toStdString();
    feedReport(*rep, runQueryList(cnn(), QStringLiteral(
        "Select * From MFBHF::Select 1 As Code, 'CLASS I' As Name Union All Select 2, 'CLASS II' Union All Select 3, 'CLASS III'")));
    FrmCRviewer v(*rep, path);
    v.setMode(FrmCRviewer::Mode::ViewerWithDesigner);
    v.show();
    v.CRViewer91->updatePreview();
    test::saveScreenshot(&v, QStringLiteral("FrmCRviewer"));
    // Every Alt key of the viewer runs one button ("Save as PD&F" beside "&Designer").
    EXPECT_EQ(test::sharedAccessKeys(&v), QStringList());

    v.showDesigner();
    auto *d = v.CRDesignerCtrl1;
    ASSERT_TRUE(d->selectObject(QStringLiteral("HName")));
    EXPECT_TRUE(d->setSelectedProperty(QStringLiteral("text"), QStringLiteral("Class Name")));
    EXPECT_TRUE(d->setSelectedProperty(QStringLiteral("x"), QStringLiteral("2400")));
    EXPECT_FALSE(d->setSelectedProperty(QStringLiteral("name"), QStringLiteral("HCode")));   // names stay unique
    v.resize(1400, 900);
    test::saveScreenshot(&v, QStringLiteral("FrmCRviewer-designer"));

    // Without the layout-editing right nothing is saved.
    setOutputRightsCheck([](OutputRight r) { return r != OutputRight::EditLayout; });
    EXPECT_FALSE(v.saveDesign(&err));
    EXPECT_EQ(err, QStringLiteral("You Have No Right To Modify Records Here ???"));
    EXPECT_FALSE(QFile::exists(savedDesignPath()));
    setOutputRightsCheck([](OutputRight) { return true; });
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray original = before.readAll();
    before.close();

    // Save Design writes the temporary layout of the program folder; saved twice, it
    // holds the second design. The layout file is not touched while the window is open.
    ASSERT_TRUE(v.saveDesign(&err)) << err.toStdString();
    EXPECT_TRUE(d->setSelectedProperty(QStringLiteral("text"), QStringLiteral("Name of the Class")));
    ASSERT_TRUE(v.saveDesign(&err)) << err.toStdString();
    EXPECT_EQ(savedDesignPath(), tempDir() + QStringLiteral("/Vq_TempReport.rpt"));
    EXPECT_TRUE(v.designSaved());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    EXPECT_EQ(before.readAll(), original);
    before.close();
    v.viewReport();
    EXPECT_EQ(v.mode(), FrmCRviewer::Mode::ViewerWithDesigner);

    // Once the window has closed the saved design replaces the layout; the layout as
    // it was is kept in LayoutBackup and the temporary file is gone.
    ASSERT_TRUE(installSavedDesign(path, &err)) << err.toStdString();
    EXPECT_FALSE(QFile::exists(savedDesignPath()));
    const QStringList backups = QDir(tempDir() + QStringLiteral("/Reports/LayoutBackup")).entryList(QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    QFile copy(tempDir() + QStringLiteral("/Reports/LayoutBackup/") + backups.first());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original);
    auto again = report::Report::open(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->layout().object(QStringLiteral("HName"))->text, QStringLiteral("Name of the Class"));
    EXPECT_EQ(again->layout().object(QStringLiteral("HName"))->x, 2400);
    // Nothing saved: nothing to install, nothing changes.
    EXPECT_TRUE(installSavedDesign(path, &err));
    EXPECT_EQ(QDir(tempDir() + QStringLiteral("/Reports/LayoutBackup")).entryList(QDir::Files).size(), 1);
}

TEST_F(WindowsTest, PreviewPagesZoomsPrintsAndSavesAPdfFromTheKeyboard)
{
    // Enough castes for three pages of the master list.
    for (int i = 1; i <= 120; ++i)
        cnn().exec("INSERT INTO Caste (Castecode, Caste) VALUES (?, ?)", {i, QStringLiteral("CASTE %1").arg(i, 3, 10, QChar('0'))});
    QString path, err;
    auto rep = openLayout(cnn(), QStringLiteral("MASTERLIST"), &err, &path);
    ASSERT_TRUE(rep) << err.toStdString();
    feedReport(*rep, runQueryList(cnn(), QStringLiteral(
        "Select * From MFBHF::Select Castecode As Code, Caste As Name From Caste Order By Castecode")));
    const int pages = rep->pageCount();
    ASSERT_GE(pages, 3);
    const QString pdf = tempDir() + QStringLiteral("/printed.pdf");
    int printed = 0;
    setPrinterProvider([&] {
        ++printed;
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    FrmCRviewer v(*rep, path);
    v.setMode(FrmCRviewer::Mode::ViewerOnly);
    test::showWindow(&v);
    // The viewer and its button strip fit a 1366x768 display under a task bar; the
    // window fills the work area with its frame (maximised), its title bar on screen.
    EXPECT_LE(v.minimumSizeHint().width(), 1366);
    EXPECT_LE(v.minimumSizeHint().height(), 728);
    const QRect area = v.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(v.frameGeometry())) << v.frameGeometry().height() << " in " << area.height();
    EXPECT_TRUE(v.windowState() & Qt::WindowMaximized);
    test::focus(v.CRViewer91);
    const QString of = QStringLiteral(" of %1").arg(pages);
    EXPECT_EQ(v.LblPage->text(), QStringLiteral("Page 1") + of);
    EXPECT_FALSE(v.CmdPrevious->isEnabled());

    // Keys on the preview, one after the other, and the page each leaves.
    const struct {
        Qt::Key key;
        int page;
    } steps[] = {
        {Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2}, {Qt::Key_End, pages},
        {Qt::Key_PageDown, pages}, {Qt::Key_Home, 1}, {Qt::Key_PageUp, 1},
    };
    for (const auto &st : steps) {
        test::pressKey(test::focused(), st.key);
        EXPECT_EQ(v.currentPage(), st.page) << st.key;
        EXPECT_EQ(v.LblPage->text(), QStringLiteral("Page %1").arg(st.page) + of) << st.key;
    }
    EXPECT_TRUE(v.isVisible()) << "PageUp on the first page keeps the window";

    // Zoom: fit the width, then a step in and a step out of it.
    test::click(v.CmdFitWidth);
    const double wide = v.CRViewer91->zoomFactor();
    test::pressKey(test::focused(), Qt::Key_Plus);
    EXPECT_GT(v.CRViewer91->zoomFactor(), wide * 1.2);
    test::pressKey(test::focused(), Qt::Key_Minus);
    EXPECT_NEAR(v.CRViewer91->zoomFactor(), wide, wide * 0.01);
    test::click(v.CmdFitPage);
    EXPECT_LT(v.CRViewer91->zoomFactor(), wide);

    // Ctrl+P prints the whole report on the printer of the print seam.
    test::pressKey(test::focused(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed, 1);
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    // Save as PDF asks for the file; the extension is added when left out.
    test::FileDialogScript files;
    files.answer(tempDir() + QStringLiteral("/castes"));
    test::click(v.CmdPdf);
    EXPECT_GT(QFileInfo(tempDir() + QStringLiteral("/castes.pdf")).size(), 0);
    files.cancel();
    EXPECT_TRUE(v.saveAsPdf().isEmpty());

    // Esc closes the preview.
    test::pressKey(test::focused(), Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
    setPrinterProvider({});
}

// A PDF saved from the preview is the clerk's alone (0600) whatever the umask, also in
// place of a file of that name that others could read; so are the layouts the program
// installs.
TEST_F(WindowsTest, WhatThePreviewSavesIsTheClerksAlone)
{
    cnn().exec("INSERT INTO Caste (Castecode, Caste) VALUES (1, 'GENERAL')");
    QString path, err;
    auto rep = openLayout(cnn(), QStringLiteral("MASTERLIST"), &err, &path);
    ASSERT_TRUE(rep) << err.toStdString();
    feedReport(*rep, runQueryList(cnn(), QStringLiteral(
        "Select * From MFBHF::Select Castecode As Code, Caste As Name From Caste Order By Castecode")));
    FrmCRviewer v(*rep, path);
    v.setMode(FrmCRviewer::Mode::ViewerOnly);
    test::showWindow(&v);
    test::MsgScript msgs;
    test::FileDialogScript files;
    const QString pdf = tempDir() + QStringLiteral("/castes.pdf");
    const struct Case {
        const char *what;
        mode_t umask;
        bool there; // a file readable by all in its place, replaced after the question
    } cases[] = {
        {"umask 022", 022, false},
        {"umask 000", 0, false},
        {"umask 000, over a file readable by all", 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(pdf);
        if (c.there) {
            QFile old(pdf);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("an older file");
            old.close();
            ASSERT_EQ(::chmod(QFile::encodeName(pdf).constData(), 0644), 0);
            msgs.yes(); // "... already exists. Do you want to replace it?"
        }
        files.answer(pdf);
        {
            test::UmaskScope mask(c.umask);
            test::click(v.CmdPdf);
        }
        EXPECT_EQ(msgs.answersLeft(), 0);
        QFile written(pdf);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.read(5) == "%PDF-");
        EXPECT_EQ(test::modeOf(pdf), 0600);
        EXPECT_EQ(QDir(tempDir()).entryList({QStringLiteral("castes*")}, QDir::Files), QStringList{"castes.pdf"});
    }

    for (const mode_t mask : test::kUmasks) {
        const QString folder = tempDir() + QStringLiteral("/Layouts%1").arg(mask);
        QStringList installed;
        {
            test::UmaskScope scope(mask);
            installed = installDefaultLayouts(folder);
        }
        ASSERT_FALSE(installed.isEmpty());
        for (const QString &f : installed)
            EXPECT_EQ(test::modeOf(f), 0600) << qPrintable(f) << " umask " << mask;
    }
}

TEST_F(WindowsTest, StyleMasterSavesAndDeletesUnderTheItemsRights)
{
    test::MsgScript msgs;
    FrmPrintFiledetail w(cnn());
    w.show();
    EXPECT_EQ(w.Text1->text(), QStringLiteral("6"));
    // The list in number order: the forms' default styles, then the clerk's.
    EXPECT_EQ(w.MSHFlexGrid3->TextMatrix(1, 1), QStringLiteral("MASTER LIST"));
    EXPECT_EQ(w.MSHFlexGrid3->TextMatrix(3, 1), QStringLiteral("PLAIN LIST"));
    QTest::keyClicks(w.Text2, QStringLiteral("wide list"));
    EXPECT_EQ(w.Text2->text(), QStringLiteral("WIDE LIST"));
    w.Text18->setText(QString::number(listForm));
    QTest::keyClick(w.Text18, Qt::Key_Return);
    EXPECT_EQ(w.Text18->text(), QStringLiteral("MASTER LIST"));
    w.Text4->setText(QStringLiteral("PRINTSTYLES"));
    test::saveScreenshot(&w, QStringLiteral("FrmPrintFiledetail"));
    msgs.yes();
    w.Command2->click();
    EXPECT_EQ(cnn().scalar("SELECT Sname FROM PrintFiledetail WHERE Sno = 6").toString(), QStringLiteral("WIDE LIST"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("7"));
    EXPECT_EQ(w.MSHFlexGrid3->Rows(), 5);   // heading, two default styles, PLAIN LIST, WIDE LIST

    // An operator without the delete right: the button is off and nothing goes.
    setOutputRightsCheck([](OutputRight r) { return r != OutputRight::StyleDelete; });
    w.applyRights();
    EXPECT_FALSE(w.Command3->isEnabled());
    w.Text1->setText(QStringLiteral("6"));
    EXPECT_EQ(w.Text2->text(), QStringLiteral("WIDE LIST"));
    // An operator who may not modify: Accept on an existing style is refused.
    setOutputRightsCheck([](OutputRight r) { return r == OutputRight::StyleEntry; });
    w.Text2->setText(QStringLiteral("CHANGED"));
    w.SavePrintStyle();
    EXPECT_EQ(cnn().scalar("SELECT Sname FROM PrintFiledetail WHERE Sno = 6").toString(), QStringLiteral("WIDE LIST"));
    EXPECT_EQ(msgs.last(), QStringLiteral("You Have No Right To Modify Records Here ???"));
    // ... nor a new one without the Entry right: refused in the other screens' words.
    setOutputRightsCheck([](OutputRight x) { return x != OutputRight::StyleEntry; });
    w.Text1->setText(QStringLiteral("77"));
    w.Text2->setText(QStringLiteral("ANOTHER"));
    w.Text18->setText(QStringLiteral("MASTER LIST"));
    w.Text4->setText(QStringLiteral("MASTERLIST"));
    msgs.clear();
    w.SavePrintStyle();
    EXPECT_EQ(msgs.last(), QStringLiteral("You Have No Right To Enter New Records Here ???"));
    EXPECT_EQ(cnn().scalar("SELECT Sname FROM PrintFiledetail WHERE Sno = 6").toString(), QStringLiteral("WIDE LIST"));
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM PrintFiledetail WHERE Sno = 77").toInt(), 0);
}

TEST_F(WindowsTest, GeneralReportWindowListsMastersAndRunsBoundReports)
{
    cnn().exec("INSERT INTO Caste (Castecode, Caste) VALUES (2, 'GENERAL')");
    cnn().exec("INSERT INTO Caste (Castecode, Caste) VALUES (1, 'OBC')");
    FrmReports w;
    w.show();
    w.choose(QStringLiteral("mnulcaste"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("LIST OF CASTES"));
    EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(0, 1), QStringLiteral("CASTE NAME"));
    EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(1, 1), QStringLiteral("GENERAL"));
    EXPECT_GE(w.MSHFlexGrid1->ColWidth(1), 1500);
    // The masters that come with the template and that no screen keeps: their lists show
    // on a new organisation's data file (empty), where a missing table kept the last list.
    const struct {
        const char *key, *title;
    } templateMasters[] = {
        {"mnuLclassrom", "LIST OF CLASS ROOMS"},
        {"mnuLfloor", "LIST OF FLOORS"},
        {"mnuLpayhead", "LIST OF EMPLOYEE PAY HEADS"},
    };
    for (const auto &m : templateMasters) {
        SCOPED_TRACE(m.key);
        w.choose(QStringLiteral("mnulcaste"));
        w.choose(QString::fromLatin1(m.key));
        EXPECT_EQ(w.Label2->text(), QString::fromLatin1(m.title));
        EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(1, 1), QString());
    }
    bool ran = false;
    registerGeneralReport(QStringLiteral("mnuStdlist"), [&ran](FrmReports &r) {
        ran = true;
        r.Label2->setText(QStringLiteral("RARIDI STUDENT LIST [ CLASS WISE ]"));
    });
    w.choose(QStringLiteral("mnuStdlist"));
    EXPECT_TRUE(ran);
    w.choose(QStringLiteral("mnusalesprofit"));   // unbound: nothing happens
    EXPECT_EQ(w.Label2->text(), QStringLiteral("RARIDI STUDENT LIST [ CLASS WISE ]"));
    // Print Preview: the lists have no printable form, and the window says so.
    {
        test::MsgScript said;
        w.action(QStringLiteral("Mnusave"))->trigger();
        EXPECT_EQ(said.texts(), QStringList({QString::fromLatin1(kNoPrintPreviewText)}));
    }
    test::saveScreenshot(&w, QStringLiteral("FrmReports"));
}

TEST_F(WindowsTest, DesignerMovesAndResizesObjectsWithTheMouse)
{
    QString path, err;
    auto rep = openLayout(cnn(), QStringLiteral("MASTERLIST"), &err, &path);
    ASSERT_TRUE(rep) << err.toStdString();
    feedReport(*rep, runQueryList(cnn(), QStringLiteral("Select * From MFBHF::Select 1 As Code, 'CLASS I' As Name")));
    FrmCRviewer v(*rep, path);
    for (auto mode : {FrmCRviewer::Mode::ViewerWithDesigner, FrmCRviewer::Mode::Designer}) {
        v.setMode(mode);
        EXPECT_LE(v.minimumSizeHint().width(), 1366);
        EXPECT_LE(v.minimumSizeHint().height(), 728);
    }
    v.setMode(FrmCRviewer::Mode::Designer);
    v.resize(1800, 1100);   // the whole width of the design view in sight
    v.show();
    auto *d = v.CRDesignerCtrl1;
    DesignCanvas *canvas = d->canvas();
    const auto &layout = rep->layout();
    const int step = DesignCanvas::TwipsPerPixel;

    // A click on an object picks it in the tree; dragging it moves it, and the
    // property table shows the new place in twips.
    const QPoint grab = canvas->objectRect(QStringLiteral("HName")).center();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, grab);
    ASSERT_TRUE(d->tree()->currentItem());
    EXPECT_EQ(d->tree()->currentItem()->text(0), QStringLiteral("HName"));
    QTest::mousePress(canvas, Qt::LeftButton, {}, grab);
    QTest::mouseMove(canvas, grab + QPoint(5, 1));
    QTest::mouseMove(canvas, grab + QPoint(10, 2));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, grab + QPoint(10, 2));
    // (Looked up anew each time: the layout's lists may move when the preview copies it.)
    auto hnameOf = [&layout] { return layout.object(QStringLiteral("HName")); };
    const auto *hname = hnameOf();
    EXPECT_EQ(hname->x, 2160 + 10 * step);
    EXPECT_EQ(hname->y, 1110 + 2 * step);
    EXPECT_EQ(d->propertyText(QStringLiteral("x")), QString::number(2160 + 10 * step));
    EXPECT_EQ(d->propertyText(QStringLiteral("y")), QString::number(1110 + 2 * step));

    // The corner handle resizes it: narrower and taller.
    const QPoint corner = canvas->handleRect(DesignCanvas::Handle::Corner).center();
    QTest::mousePress(canvas, Qt::LeftButton, {}, corner);
    QTest::mouseMove(canvas, corner + QPoint(-20, 4));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, corner + QPoint(-20, 4));
    hname = hnameOf();
    EXPECT_EQ(hname->width, 7800 - 20 * step);
    EXPECT_EQ(hname->height, 260 + 4 * step);
    EXPECT_EQ(d->propertyText(QStringLiteral("width")), QString::number(7800 - 20 * step));
    // The right edge handle changes the width alone.
    const QPoint edge = canvas->handleRect(DesignCanvas::Handle::Right).center();
    QTest::mousePress(canvas, Qt::LeftButton, {}, edge);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, edge + QPoint(6, 9));
    hname = hnameOf();
    EXPECT_EQ(hname->width, 7800 - 14 * step);
    EXPECT_EQ(hname->height, 260 + 4 * step);
    test::saveScreenshot(&v, QStringLiteral("FrmCRviewer-designer-drag"));

    // An object stays inside its section: dragged far up it stops at the top.
    const QPoint code = canvas->objectRect(QStringLiteral("Code1")).center();
    QTest::mousePress(canvas, Qt::LeftButton, {}, code);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, code + QPoint(-200, -300));
    EXPECT_EQ(layout.object(QStringLiteral("Code1"))->x, 0);
    EXPECT_EQ(layout.object(QStringLiteral("Code1"))->y, 0);
    EXPECT_EQ(d->tree()->currentItem()->text(0), QStringLiteral("Code1"));

    // The bottom edge of a section makes it taller, and never shorter than its objects.
    const QRect da = canvas->sectionRect(1);
    ASSERT_EQ(layout.sections.at(1).name, QStringLiteral("Da"));
    const QPoint border(da.left() + 3, da.top() + da.height());
    QTest::mousePress(canvas, Qt::LeftButton, {}, border);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, border + QPoint(0, 8));
    EXPECT_EQ(layout.sections.at(1).height, 280 + 8 * step);
    const QPoint border2(da.left() + 3, canvas->sectionRect(1).top() + canvas->sectionRect(1).height());
    QTest::mousePress(canvas, Qt::LeftButton, {}, border2);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, border2 + QPoint(0, -100));
    EXPECT_EQ(layout.sections.at(1).height, 270);   // Name1 reaches 30 + 240

    // The arrow keys nudge the picked object by one pixel.
    ASSERT_TRUE(d->selectObject(QStringLiteral("Name1")));
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_EQ(layout.object(QStringLiteral("Name1"))->x, 2160 + step);
}

TEST_F(WindowsTest, PrintOptionLookupBoxesKeepTheFocusUntilTheyNameSomething)
{
    cnn().exec("INSERT INTO PrintFiledetail (Sno, Sname, Formno, ReportFilename, Papersize) "
               "VALUES (8, 'BILL COPY', ?, 'MASTERLIST', 'LEGAL')", {stylesForm});
    FrmPrintoption w(cnn());
    w.prepare(listForm);
    test::showWindow(&w);
    test::focus(w.Text11);

    // A name that matches no style: Tab, a click in another box and Preview all leave
    // the focus in the box, and nothing is chosen.
    w.Text11->selectAll();
    test::typeInto(w.Text11, QStringLiteral("no such"));
    EXPECT_EQ(w.Text11->text(), QStringLiteral("NO SUCH"));
    test::pressKey(w.Text11, Qt::Key_Tab);
    test::settle();
    EXPECT_EQ(test::focused(), w.Text11);
    test::click(w.Text1);
    test::settle();
    EXPECT_EQ(test::focused(), w.Text11);
    test::click(w.Command2);
    test::settle();
    EXPECT_EQ(test::focused(), w.Text11);
    EXPECT_TRUE(w.Text15->text().isEmpty());
    EXPECT_TRUE(w.isVisible());

    // The number or name of a style of another form is accepted and loads that style.
    w.Text11->setText(QStringLiteral("8"));
    test::pressKey(w.Text11, Qt::Key_Tab);
    test::settle();
    EXPECT_EQ(test::focused(), w.Option1);
    EXPECT_EQ(w.Text11->text(), QStringLiteral("BILL COPY"));
    EXPECT_EQ(w.Text13->text(), QStringLiteral("8"));
    EXPECT_EQ(w.Text10->text(), QStringLiteral("5"));   // LEGAL

    // The Paper Size box refuses a blank or unknown name, whatever the way out.
    test::focus(w.Text7);
    w.Text7->clear();
    test::pressKey(w.Text7, Qt::Key_Tab);
    test::settle();
    EXPECT_EQ(test::focused(), w.Text7);
    test::typeInto(w.Text7, QStringLiteral("10x14"));
    EXPECT_EQ(w.Text7->text(), QStringLiteral("10X14"));
    test::click(w.Command3);
    test::settle();
    EXPECT_EQ(test::focused(), w.Text7);
    EXPECT_TRUE(w.Text15->text().isEmpty());
    w.Text7->clear();
    test::typeInto(w.Text7, QStringLiteral("a4"));
    test::pressKey(w.Text7, Qt::Key_Tab);
    test::settle();
    EXPECT_NE(test::focused(), w.Text7);
    EXPECT_EQ(w.Text10->text(), QStringLiteral("9"));

    // Reject is never held up by a box: with an unknown style in the box it closes
    // the window with action 0.
    test::focus(w.Text11);
    w.Text11->setText(QStringLiteral("NO SUCH"));
    test::click(w.Command4);
    test::settle();
    EXPECT_EQ(w.choice().action, PrintAction::Reject);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(WindowsTest, StyleMasterListSearchesAsTypedAndItsBoxesHoldTheFocus)
{
    cnn().exec("INSERT INTO PrintFiledetail (Sno, Sname, Formno, ReportFilename) VALUES (6, 'ACCOUNT COPY', ?, 'MASTERLIST')", {listForm});
    cnn().exec("INSERT INTO PrintFiledetail (Sno, Sname, Formno, ReportFilename) VALUES (7, 'ABSTRACT', ?, 'MASTERLIST')", {listForm});
    cnn().exec("INSERT INTO PrintFiledetail (Sno, Sname, Formno, ReportFilename) VALUES (9, 'ACE LIST', ?, 'PRINTSTYLES')", {stylesForm});
    test::MsgScript msgs;
    FrmPrintFiledetail w(cnn());
    test::showWindow(&w);
    auto *list = w.MSHFlexGrid3;
    ASSERT_EQ(list->Rows(), 7);   // heading, the two default styles, PLAIN LIST and these three

    // Typing a name in the name box makes the list follow it.
    test::focus(w.Text2);
    test::typeInto(w.Text2, QStringLiteral("ab"));
    EXPECT_EQ(list->TextMatrix(list->Row(), 1), QStringLiteral("ABSTRACT"));
    EXPECT_EQ(list->Col(), 1);

    // F2 goes to the list; A and C typed there search the current (name) column and
    // show under the list; Backspace takes the last letter off again.
    test::focus(w.Text1);
    test::pressKey(w.Text1, Qt::Key_F2);
    EXPECT_EQ(test::focused(), list);
    test::pressKey(list, Qt::Key_A);
    test::pressKey(list, Qt::Key_C);
    EXPECT_EQ(w.Label2->text(), QStringLiteral("AC"));
    EXPECT_TRUE(list->TextMatrix(list->Row(), 1).startsWith(QStringLiteral("AC")));
    test::pressKey(list, Qt::Key_E);
    EXPECT_EQ(list->TextMatrix(list->Row(), 1), QStringLiteral("ACE LIST"));
    // The current cell of the list is light orange.
    list->setFillStyle(0);
    EXPECT_EQ(list->CellBackColor(), common::pickHighlightColor(common::PickGridKind::Form));
    test::pressKey(list, Qt::Key_Backspace);
    EXPECT_EQ(w.Label2->text(), QStringLiteral("AC"));
    // Enter takes that row's style into the boxes; the list stays.
    test::pressKey(list, Qt::Key_E);
    test::pressKey(list, Qt::Key_Return);
    EXPECT_EQ(test::focused(), w.Text1);
    EXPECT_EQ(w.Text1->text(), QStringLiteral("9"));
    EXPECT_EQ(w.Text2->text(), QStringLiteral("ACE LIST"));
    EXPECT_EQ(w.Text18->text(), QStringLiteral("PRINT STYLES"));
    EXPECT_TRUE(list->isVisible());
    // Esc in the list goes back to the number box.
    test::focus(list);
    test::pressKey(list, Qt::Key_Escape);
    EXPECT_EQ(test::focused(), w.Text1);

    // A report file that is not in the report folder holds the focus, blank included;
    // Accept does nothing then, and Reject still asks.
    test::focus(w.Text4);
    w.Text4->setText(QStringLiteral("NOSUCH"));
    test::pressKey(w.Text4, Qt::Key_Tab);
    test::settle();
    EXPECT_EQ(test::focused(), w.Text4);
    test::click(w.Command2);
    test::settle();
    EXPECT_EQ(test::focused(), w.Text4);
    EXPECT_EQ(cnn().scalar("SELECT ReportFilename FROM PrintFiledetail WHERE Sno = 9").toString(), QStringLiteral("PRINTSTYLES"));
    const int asked = msgs.count();
    test::click(w.Command3);   // Delete does not even ask
    test::settle();
    EXPECT_EQ(test::focused(), w.Text4);
    EXPECT_EQ(msgs.count(), asked);
    w.Text4->clear();
    test::click(w.Text2);
    test::settle();
    EXPECT_EQ(test::focused(), w.Text4);
    msgs.no();
    test::click(w.Command4);
    EXPECT_TRUE(msgs.saw(QStringLiteral("Reject  !!!")));
    test::settle();
    EXPECT_TRUE(w.isVisible());

    // A form name that names no form holds the focus; a blank one may be left.
    w.Text4->setText(QStringLiteral("MASTERLIST"));
    test::focus(w.Text18);
    w.Text18->setText(QStringLiteral("NO SUCH FORM"));
    test::pressKey(w.Text18, Qt::Key_Tab);
    test::settle();
    EXPECT_EQ(test::focused(), w.Text18);
    w.Text18->clear();
    test::pressKey(w.Text18, Qt::Key_Tab);
    test::settle();
    EXPECT_EQ(test::focused(), w.Text4);
}

TEST_F(WindowsTest, PrintOptionListsOpenOnDoubleClick)
{
    cnn().exec("INSERT INTO PrintFiledetail (Sno, Sname, Formno, ReportFilename) VALUES (6, 'WIDE LIST', ?, 'MASTERLIST')", {listForm});
    cnn().exec("INSERT INTO PrintFiledetail (Sno, Sname, Formno, ReportFilename) VALUES (8, 'BILL COPY', ?, 'MASTERLIST')", {stylesForm});
    FrmPrintoption w(cnn());
    w.prepare(listForm);
    test::showWindow(&w);

    // The style list holds the styles of this form only, in name order.
    QStringList offered;
    onNextModal([&offered](QWidget *list) {
        auto *g = list->findChild<ui::FlexGrid *>();
        ASSERT_TRUE(g);
        for (int r = 1; r < g->Rows(); ++r)
            offered << g->TextMatrix(r, 0);
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == QLatin1String("WIDE LIST"))
                g->setCurrentCell(r, 0);
        QTest::keyClick(g, Qt::Key_Return);
    });
    test::doubleClick(w.Text11);
    EXPECT_EQ(offered, QStringList({QStringLiteral("MASTER LIST"), QStringLiteral("PLAIN LIST"), QStringLiteral("WIDE LIST")}));
    EXPECT_EQ(w.Text11->text(), QStringLiteral("WIDE LIST"));
    EXPECT_EQ(w.Text13->text(), QStringLiteral("6"));

    // The paper list: a choice stays in the Paper Size box, with its code.
    onNextModal([](QWidget *list) {
        auto *g = list->findChild<ui::FlexGrid *>();
        ASSERT_TRUE(g);
        EXPECT_EQ(g->Rows() - 1, 43);
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == QLatin1String("LEGAL"))
                g->setCurrentCell(r, 0);
        QTest::keyClick(g, Qt::Key_Return);
    });
    test::doubleClick(w.Text7);
    test::settle();
    EXPECT_EQ(w.Text7->text(), QStringLiteral("LEGAL"));
    EXPECT_EQ(w.Text10->text(), QStringLiteral("5"));
    EXPECT_EQ(test::focused(), w.Text7);
}

// No print style is the form's own print: Enter on the emptied Print Style box opens the
// list, and once Esc left it blank the next Enter goes on instead of opening it again.
TEST_F(WindowsTest, PrintStyleListLeftWithEscIsNoLoop)
{
    FrmPrintoption w(cnn());
    w.prepare(listForm);
    test::showWindow(&w);
    int lists = 0;
    // Any list that opens within the next moments is counted and closed with Esc.
    const auto escAnyList = [&lists, &w] {
        auto *timer = new QTimer;
        timer->setInterval(5);
        auto left = std::make_shared<int>(100);
        QObject::connect(timer, &QTimer::timeout, [timer, left, &lists, &w] {
            if (QWidget *m = QApplication::activeModalWidget(); m && m != &w && m->isVisible() && m->isActiveWindow()) {
                ++lists;
                QTest::keyClick(m->focusWidget() ? m->focusWidget() : m, Qt::Key_Escape);
            }
            if (--*left < 0) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start();
    };
    test::focus(w.Text11);
    w.Text11->selectAll();
    QTest::keyClick(w.Text11, Qt::Key_Backspace);
    escAnyList();
    test::pressKey(w.Text11, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(test::focused(), w.Text11);
    EXPECT_TRUE(w.Text11->text().isEmpty());
    escAnyList();
    test::pressKey(w.Text11, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(lists, 1) << "no list the second time";
    EXPECT_EQ(test::focused(), w.Option1) << "Enter after Esc goes on";
    // Moved back into the box, Enter opens the list again; a style named moves on.
    test::pressKey(w.Option1, Qt::Key_Up);
    ASSERT_EQ(test::focused(), w.Text11);
    escAnyList();
    test::pressKey(w.Text11, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(lists, 2);
    test::settle();
    test::typeInto(w.Text11, QStringLiteral("plain list"));
    test::pressKey(w.Text11, Qt::Key_Return);
    EXPECT_EQ(test::focused(), w.Option1);
    EXPECT_EQ(w.Text11->text(), QStringLiteral("PLAIN LIST"));
    EXPECT_EQ(lists, 2);
}

TEST_F(WindowsTest, TextPrintDialogReadsAndStoresThisDesksDefaults)
{
    const QString sec = QStringLiteral("RPRINT");
    {
        // Nothing stored: 60 lines, 110 characters; page number and both title options.
        FrmRPrintDialog d;
        EXPECT_EQ(d.Text1->text(), QStringLiteral("60"));
        EXPECT_EQ(d.Text2->text(), QStringLiteral("110"));
        const std::pair<QCheckBox *, bool> expected[] = {{d.Check2, false}, {d.Check3, false}, {d.Check6, true},
                                                         {d.Check7, true},  {d.Check4, true},  {d.Check5, false},
                                                         {d.Check1, false}};
        for (const auto &[box, ticked] : expected)
            EXPECT_EQ(box->isChecked(), ticked) << box->objectName().toStdString();
        test::showWindow(&d);
        // Up arrow on an option box goes back; Esc on Reject only returns to Text1.
        test::focus(d.Check3);
        test::pressKey(d.Check3, Qt::Key_Up);
        EXPECT_EQ(test::focused(), d.Check2);
        test::pressKey(d.Check2, Qt::Key_Return);
        EXPECT_EQ(test::focused(), d.Check3);
        EXPECT_FALSE(d.Check2->isChecked());   // Enter moves on, it does not tick
        test::focus(d.Command4);
        test::pressKey(d.Command4, Qt::Key_Escape);
        EXPECT_EQ(test::focused(), d.Text1);
        EXPECT_TRUE(d.isVisible());
        // No to "Print  !!!" leaves everything as it was.
        test::MsgScript msgs;
        msgs.no();
        test::click(d.Command3);
        EXPECT_TRUE(msgs.saw(QStringLiteral("Print  !!!")));
        EXPECT_EQ(d.resultCode(), 0);
        EXPECT_TRUE(d.isVisible());
        // A mix of options stored as defaults: each key takes its own box's state.
        d.Text1->setText(QStringLiteral("45 lines"));
        d.Text2->setText(QStringLiteral("abc"));
        d.Check2->setChecked(true);
        d.Check7->setChecked(false);
        d.Check5->setChecked(true);
        d.Check1->setChecked(true);
        test::click(d.Command2);
        EXPECT_EQ(d.resultCode(), 5);
        d.saveAsDefaults();
    }
    const std::pair<const char *, const char *> stored[] = {
        {"LinesperPage", "45"}, {"CharPerLine", "0"}, {"PHF", "YES"}, {"PHA", "NO"},
        {"PRF", "YES"},         {"PRA", "NO"},        {"PGN", "YES"}, {"PDF", "YES"}};
    for (const auto &[key, value] : stored)
        EXPECT_EQ(platform::GetAppSetting(sec, QString::fromLatin1(key)), QString::fromLatin1(value)) << key;

    // The next opening shows them; "yes" in lower case ticks nothing; the save box is
    // unticked again.
    platform::SaveAppSetting(sec, QStringLiteral("PGN"), QStringLiteral("yes"));
    FrmRPrintDialog again;
    EXPECT_EQ(again.Text1->text(), QStringLiteral("45"));
    EXPECT_TRUE(again.Check2->isChecked());
    EXPECT_FALSE(again.Check7->isChecked());
    EXPECT_FALSE(again.Check4->isChecked());
    EXPECT_FALSE(again.Check1->isChecked());
}

TEST_F(WindowsTest, EscOnTheGridAsksBeforeClosingEitherReportWindow)
{
    test::MsgScript msgs;
    {
        auto *w = new FrmRaridiRegister;
        QPointer<FrmRaridiRegister> alive(w);
        fillRegister(*w);
        w->showRegister();
        test::showWindow(w);
        test::focus(w->MSHFlexGrid1);
        w->MSHFlexGrid1->setCurrentCell(1, 0);
        // Panels: current cell text, row:col, selection end, (sum empty), rows, cols.
        w->refreshStatus();
        const auto panels = w->StatusBar1->findChildren<QLabel *>();
        ASSERT_GE(panels.size(), 6);
        EXPECT_EQ(panels.at(0)->text(), QStringLiteral("101"));
        EXPECT_EQ(panels.at(1)->text(), QStringLiteral("1:0"));
        EXPECT_TRUE(panels.at(3)->text().isEmpty());
        EXPECT_EQ(panels.at(4)->text(), QStringLiteral("5"));
        EXPECT_EQ(panels.at(5)->text(), QStringLiteral("4"));
        msgs.no();
        test::pressKey(w->MSHFlexGrid1, Qt::Key_Escape);
        EXPECT_TRUE(msgs.saw(QStringLiteral("Quit  !!!")));
        test::settle();
        ASSERT_TRUE(alive);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->MSHFlexGrid1->TextMatrix(2, 1), QStringLiteral("SITA DEVI"));
        msgs.yes();
        test::pressKey(w->MSHFlexGrid1, Qt::Key_Escape);
        test::settle();
        EXPECT_TRUE(!alive || !alive->isVisible());
        if (alive)
            delete alive.data();
    }
    {
        auto *r = new FrmReports;
        QPointer<FrmReports> alive(r);
        test::showWindow(r);
        test::focus(r->MSHFlexGrid1);
        msgs.no();
        test::pressKey(r->MSHFlexGrid1, Qt::Key_Escape);
        EXPECT_TRUE(msgs.saw(QStringLiteral("Reject  !!!")));
        test::settle();
        ASSERT_TRUE(alive);
        EXPECT_TRUE(r->isVisible());
        msgs.yes();
        test::pressKey(r->MSHFlexGrid1, Qt::Key_Escape);
        test::settle();
        EXPECT_TRUE(!alive || !alive->isVisible());
        if (alive)
            delete alive.data();
    }
}
