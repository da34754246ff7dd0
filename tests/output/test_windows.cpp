// The output windows driven as a clerk uses them, and their pictures for the gallery.

#include "common/AppState.h"
#include "output/DefaultLayouts.h"
#include "output/FrmCRviewer.h"
#include "output/FrmPrintFiledetail.h"
#include "output/FrmPrintoption.h"
#include "output/FrmRaridiRegister.h"
#include "output/FrmReports.h"
#include "output/FrmRPrintDialog.h"
#include "output/OutputSeams.h"
#include "output/ReportDesigner.h"
#include "output/ReportRunner.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "report/ReportPreview.h"
#include "support/Gallery.h"
#include "support/MsgScript.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::output;

namespace {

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
        cnn().exec("INSERT INTO PrintForms (Formno, Formname, Displayname, Dfileno) VALUES (37, 'LIST', 'MASTER LIST', 5)");
        cnn().exec("INSERT INTO PrintForms (Formno, Formname, Displayname, Dfileno) VALUES (11, 'DBILL', 'DEMAND BILL', 0)");
        cnn().exec("INSERT INTO PrintFiledetail (Sno, Sname, Formno, ReportFilename, DosPrinting, Paperorientation, "
                   "Papersize, Leftmargin, Rightmargin, Topmargin, Bottommargin, Linesperpage, CharPerinch) "
                   "VALUES (5, 'PLAIN LIST', 37, 'MASTERLIST', 0, 2, 'A4', 0.5, 0.5, 0.75, 0.5, 60, 10)");
    }
    void TearDown() override
    {
        setModalRunner({});
        setOutputRightsCheck({});
        common::app().cnn = db::Connection();
        platform::Settings::setPath({});
        DbTest::TearDown();
    }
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
    w.prepare(37);
    EXPECT_EQ(w.Text11->text(), QStringLiteral("PLAIN LIST"));
    EXPECT_EQ(w.Text10->text(), QStringLiteral("9"));
    EXPECT_TRUE(w.Option2->isChecked());
    EXPECT_TRUE(w.Text8->isHidden());   // A4: no page size boxes
    w.show();
    test::saveScreenshot(&w, QStringLiteral("FrmPrintoption"));
    w.Text1->setText(QStringLiteral("1.25"));
    w.Text7->setText(QStringLiteral("CUSTOM"));
    EXPECT_FALSE(w.Text8->isHidden());
    w.Check2->setChecked(true);
    w.Command2->click();
    EXPECT_EQ(w.choice().action, PrintAction::Preview);
    EXPECT_EQ(w.choice().paperCode, 256);
    EXPECT_DOUBLE_EQ(cnn().scalar("SELECT Leftmargin FROM PrintFiledetail WHERE Sno = 5").toDouble(), 1.25);
    EXPECT_EQ(cnn().scalar("SELECT Papersize FROM PrintFiledetail WHERE Sno = 5").toString(), QStringLiteral("CUSTOM"));

    // A form without a default style: empty boxes, Portrait; Reject saves nothing.
    FrmPrintoption empty(cnn());
    empty.prepare(11);
    EXPECT_TRUE(empty.Text11->text().isEmpty());
    EXPECT_TRUE(empty.Option1->isChecked());
    empty.Check1->setChecked(true);
    empty.Command4->click();
    EXPECT_EQ(empty.choice().action, PrintAction::Reject);
    EXPECT_EQ(cnn().scalar("SELECT Dfileno FROM PrintForms WHERE Formno = 11").toInt(), 0);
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

    v.showDesigner();
    auto *d = v.CRDesignerCtrl1;
    ASSERT_TRUE(d->selectObject(QStringLiteral("HName")));
    EXPECT_TRUE(d->setSelectedProperty(QStringLiteral("text"), QStringLiteral("Class Name")));
    EXPECT_TRUE(d->setSelectedProperty(QStringLiteral("x"), QStringLiteral("2400")));
    EXPECT_FALSE(d->setSelectedProperty(QStringLiteral("name"), QStringLiteral("HCode")));   // names stay unique
    test::saveScreenshot(&v, QStringLiteral("FrmCRviewer-designer"));

    // Without the layout-editing right nothing is saved.
    setOutputRightsCheck([](OutputRight r) { return r != OutputRight::EditLayout; });
    EXPECT_FALSE(v.saveDesign(&err));
    EXPECT_FALSE(QDir(tempDir() + QStringLiteral("/Reports/LayoutBackup")).exists());
    setOutputRightsCheck([](OutputRight) { return true; });
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray original = before.readAll();
    before.close();
    ASSERT_TRUE(v.saveDesign(&err)) << err.toStdString();
    const QStringList backups = QDir(tempDir() + QStringLiteral("/Reports/LayoutBackup")).entryList(QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    QFile copy(tempDir() + QStringLiteral("/Reports/LayoutBackup/") + backups.first());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original);
    auto again = report::Report::open(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->layout().object(QStringLiteral("HName"))->text, QStringLiteral("Class Name"));
    v.viewReport();
    EXPECT_EQ(v.mode(), FrmCRviewer::Mode::ViewerWithDesigner);
}

TEST_F(WindowsTest, StyleMasterSavesAndDeletesUnderTheItemsRights)
{
    test::MsgScript msgs;
    FrmPrintFiledetail w(cnn());
    w.show();
    EXPECT_EQ(w.Text1->text(), QStringLiteral("6"));
    EXPECT_EQ(w.MSHFlexGrid3->TextMatrix(1, 1), QStringLiteral("PLAIN LIST"));
    QTest::keyClicks(w.Text2, QStringLiteral("wide list"));
    EXPECT_EQ(w.Text2->text(), QStringLiteral("WIDE LIST"));
    w.Text18->setText(QStringLiteral("37"));
    QTest::keyClick(w.Text18, Qt::Key_Return);
    EXPECT_EQ(w.Text18->text(), QStringLiteral("MASTER LIST"));
    w.Text4->setText(QStringLiteral("PRINTSTYLES"));
    test::saveScreenshot(&w, QStringLiteral("FrmPrintFiledetail"));
    msgs.yes();
    w.Command2->click();
    EXPECT_EQ(cnn().scalar("SELECT Sname FROM PrintFiledetail WHERE Sno = 6").toString(), QStringLiteral("WIDE LIST"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("7"));
    EXPECT_EQ(w.MSHFlexGrid3->Rows(), 3);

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
    EXPECT_TRUE(msgs.saw(QStringLiteral("no right")));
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
    // A list whose table is missing in this data file ends quietly.
    w.choose(QStringLiteral("mnuLvchtype"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("LIST OF CASTES"));
    bool ran = false;
    registerGeneralReport(QStringLiteral("mnuStdlist"), [&ran](FrmReports &r) {
        ran = true;
        r.Label2->setText(QStringLiteral("RARIDI STUDENT LIST [ CLASS WISE ]"));
    });
    w.choose(QStringLiteral("mnuStdlist"));
    EXPECT_TRUE(ran);
    w.choose(QStringLiteral("mnusalesprofit"));   // unbound: nothing happens
    EXPECT_EQ(w.Label2->text(), QStringLiteral("RARIDI STUDENT LIST [ CLASS WISE ]"));
    test::saveScreenshot(&w, QStringLiteral("FrmReports"));
}
