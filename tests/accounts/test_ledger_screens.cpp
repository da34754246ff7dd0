// The four ledger screens and the account status chooser, driven through their widgets.

#include "AccountsFixture.h"

#include "accounts/ledgers/AccountLedger.h"
#include "accounts/ledgers/LedgerScreens.h"
#include "common/ExportExcel.h"
#include "db/Connection.h"
#include "output/DefaultLayouts.h"
#include "output/OutputSeams.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "support/BooksCheck.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/Units.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using accounts::FrmAcstatus;
using accounts::FrmEmpAcstatus;
using accounts::FrmMultiSAcstatus;
using accounts::FrmSAcstatus;
using accounts::LedgerScreen;

const QColor kYellow(255, 255, 0);
const QColor kOrange = ui::vbColor(0x80C0FF);

class LedgerScreens : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        common::setExportFolder(exportDir_.path());
        exec("INSERT INTO Class (Classcode, Class) VALUES (1, 'I'), (2, 'II')");
        exec("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A'), (2, 'B')");
        // Students, listed by class, section and roll number.
        exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (101, 'RAMAN KUMAR', 2), (102, 'ANITA SHAH', 2), "
             "(103, 'RAMESH PAL', 2), (104, 'RAJ VERMA', 2), (301, 'MEENA IYER', 3), (302, 'MEENA IYER', 3), "
             "(401, 'CITY STATIONERS', 5)");
        exec("INSERT INTO Admission (Admissionno, Studentname, Fathername, Registrationno, Rollno, Classcode, Sectioncode, "
             "Pcode, Admissiondate) VALUES "
             "(1, 'RAMAN KUMAR', 'K KUMAR', 'R-1', 2, 1, 1, 101, '2024-04-02'), "
             "(2, 'ANITA SHAH', 'P SHAH', 'R-2', 1, 1, 1, 102, '2024-04-02'), "
             "(3, 'RAMESH PAL', 'S PAL', 'R-3', 1, 2, 1, 103, '2024-04-02'), "
             "(4, 'RAJ VERMA', 'D VERMA', 'R-4', 3, 1, 1, 104, '2024-04-03')");
        // Employee 2's code is employee 1's account number.
        exec("INSERT INTO Empmaster (Empno, Empcode, Empname, Fathername, Pcode) VALUES "
             "(1, 'E-1', 'MEENA IYER', 'S IYER', 301), (2, '301', 'MEENA IYER', 'R IYER', 302)");
        exec("INSERT INTO Department (Departmentno, Department) VALUES (1, 'ACCOUNTS')");
        exec("INSERT INTO Designation (Designationno, Designation) VALUES (1, 'CLERK')");
        exec("INSERT INTO EmpStatus (Sno, Empno, Fromdate, Department, Designation) VALUES (1, 1, '2024-06-15', 1, 1), "
             "(2, 2, '2024-06-16', 1, 1)");
        for (int pcode : {101, 102, 103, 104, 301, 302, 401}) {
            addLine(pcode, "2024-04-10", "SMFEE1", "500", "0", "april fee");
            addLine(pcode, "2024-05-10", "VCH7", "0", "300", "cash paid");
        }
    }
    void TearDown() override
    {
        common::setExportFolder(QString());
        AccountsTest::TearDown();
    }
    void exec(const char *sql) { cnn().exec(QString::fromLatin1(sql)); }
    void addLine(int pcode, const char *date, const char *mno, const char *dr, const char *cr, const char *remarks)
    {
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount, Remarks) VALUES "
                                  "(?, ?, ?, ?, ?, ?)"),
                   {QString::fromLatin1(mno), Date::fromIso(QString::fromLatin1(date)), pcode,
                    Money::parse(QString::fromLatin1(dr)), Money::parse(QString::fromLatin1(cr)), QString::fromLatin1(remarks)});
    }
    template <class T>
    T *open(const char *key)
    {
        auto *w = qobject_cast<T *>(ui::ScreenRegistry::instance().open(QString::fromLatin1(key)));
        if (w) {
            showWindow(w);
            settle();
        }
        return w;
    }
    // Picks the row of a pick list whose cell in `column` is `text`, when it comes up.
    static void pickRow(const char *window, int column, const QString &text)
    {
        whenModal(QString::fromLatin1(window), [column, text](QWidget *w) {
            auto *g = find<ui::FlexGrid>(w, QStringLiteral("MSHFlexGrid1"));
            QTest::keyClick(g, Qt::Key_Home); // a list over a blank box stands on no row
            for (int r = 1; r < g->Rows(); ++r)
                if (g->TextMatrix(r, column) == text) {
                    g->setRow(r);
                    break;
                }
            QTest::keyClick(g, Qt::Key_Return);
        });
    }
    static QStringList rowTexts(ui::FlexGrid *g, int r)
    {
        QStringList out;
        for (int c = 0; c < g->Cols(); ++c)
            out << g->TextMatrix(r, c);
        return out;
    }
    static QColor cellBack(ui::FlexGrid *g, int r, int c)
    {
        const int keepR = g->Row(), keepC = g->Col();
        const QSignalBlocker quiet(g);
        g->setCurrentCell(r, c);
        const QColor col = g->CellBackColor();
        g->setCurrentCell(keepR, keepC);
        return col;
    }
    // The cells of the one workbook written, as texts.
    QString exportedStrings()
    {
        const QStringList files = QDir(exportDir_.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Time);
        if (files.isEmpty())
            return {};
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), exportDir_.path() + QLatin1Char('/') + files.first(),
                                              QStringLiteral("xl/sharedStrings.xml")});
        unzip.waitForFinished();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    }
    int exportedFiles() { return int(QDir(exportDir_.path()).entryList({QStringLiteral("*.xlsx")}).size()); }

    // Drill-down from the grid into test openers for entered vouchers.
    void drillDownChecks(LedgerScreen *w, int summaryRow)
    {
        auto *g = w->MSHFlexGrid1;
        auto &reg = ui::ScreenRegistry::instance();
        // An opener that changes nothing: the current cell comes back.
        QStringList opened;
        reg.registerDocumentOpener(QStringLiteral("VCH"), [&](const QString &no, QWidget *, int mode) {
            opened << no + QStringLiteral("/") + QString::number(mode);
        });
        focus(g);
        g->setCurrentCell(2, 4);
        pressKey(g, Qt::Key_Return);
        settle();
        EXPECT_EQ(opened, QStringList({"VCH7/1"}));
        EXPECT_EQ(g->Row(), 2);
        EXPECT_EQ(g->Col(), 4);
        EXPECT_EQ(focused(), g);
        EXPECT_EQ(cellBack(g, summaryRow, 2), kYellow) << "the summary row keeps its colour";
        // The summary row and the blank rows open nothing.
        g->setCurrentCell(summaryRow, 2);
        pressKey(g, Qt::Key_Return);
        g->setCurrentCell(summaryRow - 1, 2);
        pressKey(g, Qt::Key_Return);
        EXPECT_EQ(opened.size(), 1);
        EXPECT_EQ(cellBack(g, summaryRow, 2), kYellow);
        // An opener that deletes the account's lines: the ledger is rebuilt, and the row
        // being gone, the current cell is row 1, column 2.
        const qint64 account = qint64(db::val(w->accountCode()));
        reg.registerDocumentOpener(QStringLiteral("VCH"), [&](const QString &, QWidget *, int) {
            cnn().exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Pcode = ?"), {account});
        });
        {
            const QPoint p = g->cellRect(2, 1).center();
            QWidget *target = g->childAt(p) ? g->childAt(p) : g;
            const QPoint local = target->mapFrom(g, p);
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
            QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, local);
        }
        settle();
        EXPECT_EQ(g->Rows(), 2); // the headings and a blank row
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(g->Col(), 2);
        reg.registerDocumentOpener(QStringLiteral("VCH"), {});
    }

    QTemporaryDir exportDir_;
};

// The student ledger: class, section and student from their lists, particulars, "&Ok",
// drill-down, colours, a changed student, export, print statements, Esc.
TEST_F(LedgerScreens, StudentLedger)
{
    auto *w = open<FrmSAcstatus>(accounts::kStudentLedgerMenuKey);
    ASSERT_NE(w, nullptr);
    auto *g = w->MSHFlexGrid1;
    EXPECT_EQ(rowTexts(g, 0), QStringList({"DATE", "BILL/VCH NO.", "PARTICULARS", "DR AMOUNT", "CR AMOUNT", "BALANCE"}));
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(w->Label2->text(), "15 June 2024");

    pickRow("FrmSelection", 0, QStringLiteral("I"));
    focus(w->Text12);
    pressKey(w->Text12, Qt::Key_Return);
    settle();
    EXPECT_EQ(w->Text1->text(), "1");
    EXPECT_EQ(focused(), w->Text13);
    pickRow("FrmMultiColSelection", 4, QStringLiteral("RAMAN KUMAR"));
    focus(w->Text11);
    pressKey(w->Text11, Qt::Key_Return);
    settle();
    EXPECT_EQ(w->Text11->text(), "RAMAN KUMAR");
    EXPECT_EQ(w->Text5->text(), "101");
    EXPECT_EQ(QStringList({w->Text6->text(), w->Text7->text(), w->Text8->text(), w->Text12->text(), w->Text13->text()}),
              QStringList({"K KUMAR", "R-1", "2", "I", "A"}));
    EXPECT_EQ(focused(), w->Command1);
    pressKey(w->Command1, Qt::Key_Return);
    settle();
    ASSERT_EQ(g->Rows(), 6);
    EXPECT_EQ(rowTexts(g, 1), QStringList({"10/04/2024", "DBILL::1", "APRIL FEE", "500.00", "0.00", "500.00 Dr"}));
    EXPECT_EQ(rowTexts(g, 4), QStringList({"", "", "ACCOUNT SUMMARRY", "500.00", "300.00", "200.00 Dr"}));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 2);
    // The current cell is orange, the summary row never.
    focus(g);
    g->setCurrentCell(4, 3);
    EXPECT_EQ(cellBack(g, 4, 3), kYellow);
    g->setCurrentCell(2, 3);
    EXPECT_EQ(cellBack(g, 2, 3), kOrange);
    EXPECT_EQ(cellBack(g, 4, 3), kYellow);

    // Export: the title and the cells.
    w->action(QStringLiteral("Mnucancel"))->trigger();
    settle();
    const QString strings = exportedStrings();
    EXPECT_TRUE(strings.contains(QStringLiteral("Student : RAMAN KUMAR  Class : I A"))) << strings.toStdString();
    EXPECT_TRUE(strings.contains(QStringLiteral("ACCOUNT SUMMARRY")));
    EXPECT_TRUE(strings.contains(QStringLiteral("200.00 Dr")));

    // The print statements: the account's lines bound, the student's tables after.
    EXPECT_EQ(w->printStatements(),
              "Select * From Voucher::Select * From Voucherdetail Where Pcode = ?::Select * From MFBHF::Select * From Party::"
              "Select * From Admission::Select * From Class::Select * From [Section]");

    drillDownChecks(w, 4);

    // Another student: the grid goes back to its headings until "&Ok".
    focus(w->Text11);
    w->Text11->setText(QStringLiteral("R-2"));
    pressKey(w->Text11, Qt::Key_Return);
    settle();
    EXPECT_EQ(w->Text11->text(), "ANITA SHAH");
    EXPECT_EQ(g->Rows(), 1);
    click(w->Command1);
    settle();
    EXPECT_EQ(g->TextMatrix(1, 3), "500.00");

    saveScreenshot(w, QStringLiteral("FrmSAcstatus_ledger"));

    // Esc: No on "&Ok" goes to the class box; Yes closes.
    msgs->no();
    focus(w->Command1);
    pressKey(w->Command1, Qt::Key_Escape);
    settle();
    EXPECT_EQ(msgs->last(), QStringLiteral("Reject  !!!\rAre you Sure ?"));
    EXPECT_EQ(focused(), w->Text12);
    QPointer<QWidget> guard = w;
    msgs->yes();
    pressKey(w->Text12, Qt::Key_Escape);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

// The print preview hands the account's lines and particulars to the layout of the
// screen's form (the statements' tables, then the ledger as the screen shows it); here
// each is printed to a PDF and read back.
TEST_F(LedgerScreens, PrintPreviewTables)
{
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    exec("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'Ranchi')");
    output::addMissingPrintableForms(cnn());
    struct Case {
        const char *key;
        const char *code;
        int tables;
        QStringList shown;
    };
    const Case cases[] = {
        {accounts::kStudentLedgerMenuKey, "101", 7, {"SUNRISE PUBLIC SCHOOL", "RAMAN KUMAR", "K KUMAR", "APRIL FEE", "500.00 Dr", "200.00 Dr", "300.00"}},
        {accounts::kPartyLedgerMenuKey, "401", 4, {"CITY STATIONERS", "CASH PAID", "500.00 Dr", "200.00 Dr"}},
        {accounts::kEmployeeLedgerMenuKey, "301", 7, {"MEENA IYER", "S IYER", "500.00 Dr", "200.00 Dr"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        auto *w = open<LedgerScreen>(c.key);
        ASSERT_NE(w, nullptr);
        auto *codeBox = find<QLineEdit>(w, QString::fromLatin1(QLatin1String(c.key) == QLatin1String(accounts::kStudentLedgerMenuKey)
                                                                    ? "Text5"
                                                                    : "Text1"));
        codeBox->setText(QString::fromLatin1(c.code));
        std::vector<db::Params> params(2);
        params[1] = {qint64(QString::fromLatin1(c.code).toLongLong())};
        QStringList problems;
        const auto tables = output::runQueryList(cnn(), w->printStatements(), &problems, params);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(tables.size(), c.tables);
        EXPECT_EQ(tables[1].rows.size(), 2) << "the account's two lines";
        const QString pdf = tempDir() + QStringLiteral("/sac.pdf");
        QFile::remove(pdf);
        output::PrintChoice print;
        print.action = output::PrintAction::Print;
        const auto out = output::RunFormReportWithStyle(QStringLiteral("SAC"), w->setup().formno, w->printTables(),
                                                        QString(), cnn(), print, pdf);
        ASSERT_TRUE(out.printed) << out.error.toStdString();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString &shown : c.shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
        ui::ScreenRegistry::instance().close(QString::fromLatin1(c.key));
        settle();
    }
    // Nothing is printed without an account.
    auto *w = open<FrmAcstatus>(accounts::kPartyLedgerMenuKey);
    msgs->clear();
    int dialogs = 0;
    output::setModalRunner([&](QDialog &) { return ++dialogs, 0; });
    w->Text1->setText(QStringLiteral("0"));
    w->printPreview();
    output::setModalRunner({});
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(msgs->count(), 0);
}

// The employee ledger: lookup by account number before employee code, then name;
// particulars from the service record in force today.
TEST_F(LedgerScreens, EmployeeLedger)
{
    auto *w = open<FrmEmpAcstatus>(accounts::kEmployeeLedgerMenuKey);
    ASSERT_NE(w, nullptr);
    auto *g = w->MSHFlexGrid1;
    EXPECT_EQ(g->TextMatrix(0, 3), "DR AMOUNT");
    // "301" is employee 1's account and nobody's code but employee 1's: account first.
    focus(w->Text18);
    typeInto(w->Text18, QStringLiteral("301"));
    pressKey(w->Text18, Qt::Key_Return);
    settle();
    EXPECT_EQ(w->Text1->text(), "301");
    EXPECT_EQ(QStringList({w->Text2->text(), w->Text5->text(), w->Text6->text()}),
              QStringList({"S IYER", "ACCOUNTS", "CLERK"}));
    click(w->Command1);
    settle();
    EXPECT_EQ(g->TextMatrix(0, 3), "CR AMOUNT");
    EXPECT_EQ(rowTexts(g, 2), QStringList({"10/05/2024", "VCH7", "cash paid", "300.00", "0.00", "200.00 Dr"}));
    drillDownChecks(w, 4);

    // Employee 2's record starts tomorrow: no particulars today.
    focus(w->Text18);
    w->Text18->clear();
    typeInto(w->Text18, QStringLiteral("302"));
    pressKey(w->Text18, Qt::Key_Return);
    settle();
    EXPECT_EQ(w->Text1->text(), "302");
    EXPECT_EQ(w->Text2->text(), "");
    EXPECT_EQ(g->Rows(), 1) << "another employee: the grid back to its headings";
    Date::setToday(Date(2024, 6, 16));
    w->Text1->setText(QStringLiteral("301"));
    w->Text1->setText(QStringLiteral("302"));
    EXPECT_EQ(w->Text2->text(), "R IYER");
    // A name typed in small letters shows in capitals; the name of the employee chosen
    // keeps that employee, though another has the same name.
    focus(w->Text18);
    w->Text18->clear();
    typeInto(w->Text18, QStringLiteral("meena iyer"));
    EXPECT_EQ(w->Text18->text(), "MEENA IYER");
    pressKey(w->Text18, Qt::Key_Return);
    settle();
    EXPECT_EQ(w->Text1->text(), "302");
    EXPECT_EQ(focused(), w->Command1);
    click(w->Command1);
    settle();
    saveScreenshot(w, QStringLiteral("FrmEmpAcstatus_ledger"));
}

// The party ledger: a code typed, the account's group and address; a grid of headings
// alone is nothing to export; no highlight on its boxes.
TEST_F(LedgerScreens, PartyLedger)
{
    exec("UPDATE Party SET Address1 = 'SHOP 4', City = 'PUNE', State = 'MH' WHERE Pcode = 401");
    auto *w = open<FrmAcstatus>(accounts::kPartyLedgerMenuKey);
    ASSERT_NE(w, nullptr);
    auto *g = w->MSHFlexGrid1;
    msgs->clear();
    w->action(QStringLiteral("Mnucancel"))->trigger();
    settle();
    EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Nothing To Export")});
    EXPECT_EQ(exportedFiles(), 0) << "the party screen exports its headings alone";

    pickRow("FrmMultiColSelection", 1, QStringLiteral("CITY STATIONERS"));
    focus(w->Text11);
    pressKey(w->Text11, Qt::Key_Return);
    settle();
    EXPECT_EQ(w->Text11->text(), "CITY STATIONERS");
    EXPECT_EQ(QStringList({w->Text1->text(), w->Text2->text(), w->Text5->text(), w->Text6->text(), w->Text7->text()}),
              QStringList({"401", "SUPPLIERS", "SHOP 4", "PUNE", "MH"}));
    click(w->Command1);
    settle();
    EXPECT_EQ(rowTexts(g, 0), QStringList({"DATE", "REF NO", "PARTICULARS", "CR AMOUNT", "DR AMOUNT", "BALANCE"}));
    EXPECT_EQ(rowTexts(g, 4), QStringList({"", "", "ACCOUNT SUMMARRY", "300.00", "500.00", "200.00 Dr"}));
    drillDownChecks(w, 4);

    // Another account by its code; the grid back to its headings until "&Ok".
    focus(w->Text11);
    w->Text11->setText(QStringLiteral("0101"));
    pressKey(w->Text11, Qt::Key_Return);
    settle();
    EXPECT_EQ(w->Text11->text(), "RAMAN KUMAR");
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(w->exportTitle(), QStringLiteral("Party : RAMAN KUMAR"));
    click(w->Command1);
    settle();
    saveScreenshot(w, QStringLiteral("FrmAcstatus_ledger"));
}

// The multi-student ledger: the first student at load, arrow moves, type-ahead, a class
// picked from its list.
TEST_F(LedgerScreens, MultiStudentLedger)
{
    auto *w = open<FrmMultiSAcstatus>(accounts::kMultiStudentLedgerMenuKey);
    ASSERT_NE(w, nullptr);
    auto *list = w->MSHFlexGrid2;
    auto *g = w->MSHFlexGrid1;
    // Class I section A by roll number: ANITA (1), RAMAN (2), RAJ (3); then class II.
    ASSERT_EQ(list->Rows(), 5);
    EXPECT_EQ(QStringList({list->TextMatrix(1, 3), list->TextMatrix(2, 3), list->TextMatrix(3, 3), list->TextMatrix(4, 3)}),
              QStringList({"ANITA SHAH", "RAMAN KUMAR", "RAJ VERMA", "RAMESH PAL"}));
    EXPECT_EQ(w->Text5->text(), "102");
    EXPECT_EQ(w->Text12->text(), "I");
    EXPECT_EQ(g->TextMatrix(4, 2), "ACCOUNT SUMMARRY");

    focus(list);
    pressKey(list, Qt::Key_Down);
    settle();
    EXPECT_EQ(w->Text5->text(), "101");
    EXPECT_EQ(w->Text6->text(), "K KUMAR");
    EXPECT_EQ(focused(), list) << "the progress window leaves the focus in the list";
    addLine(101, "2024-06-01", "VCH9", "0", "50", "more");
    pressKey(list, Qt::Key_Right); // another column of the same row: nothing rebuilt
    EXPECT_EQ(g->TextMatrix(3, 2), "");
    pressKey(list, Qt::Key_Left);

    // Type-ahead in the name column.
    struct Step {
        int key;
        const char *search;
        const char *student;
    };
    const Step steps[] = {
        {Qt::Key_R, "R", "RAMAN KUMAR"},     {Qt::Key_A, "RA", "RAMAN KUMAR"}, {Qt::Key_J, "RAJ", "RAJ VERMA"},
        {Qt::Key_Backspace, "RA", "RAMAN KUMAR"}, {Qt::Key_M, "RAM", "RAMAN KUMAR"}, {Qt::Key_E, "RAME", "RAMESH PAL"},
        {Qt::Key_Space, "RAME ", "RAMESH PAL"},   {Qt::Key_Backspace, "RAM", "RAMAN KUMAR"},
        {Qt::Key_Backspace, "RA", "RAMAN KUMAR"}, {Qt::Key_Backspace, "R", "RAMAN KUMAR"},
        {Qt::Key_Backspace, "", "ANITA SHAH"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.search);
        QTest::keyClick(list, Qt::Key(s.key));
        settle();
        EXPECT_EQ(w->searchText(), QString::fromLatin1(s.search));
        EXPECT_EQ(w->Text11->text(), QString::fromLatin1(s.student));
    }
    EXPECT_EQ(g->TextMatrix(4, 2), "ACCOUNT SUMMARRY");
    // Another column: the admission numbers.
    list->setCol(1);
    QTest::keyClick(list, Qt::Key_4);
    settle();
    EXPECT_EQ(w->searchText(), "4");
    EXPECT_EQ(w->Text11->text(), "RAJ VERMA");
    drillDownChecks(w, 4);

    // Class II picked from its list (the section box still holds A from the student).
    pickRow("FrmSelection", 0, QStringLiteral("II"));
    w->Text12->clear();
    focus(w->Text12);
    pressKey(w->Text12, Qt::Key_Return);
    settle();
    ASSERT_EQ(list->Rows(), 2);
    EXPECT_EQ(w->Text5->text(), "103");
    EXPECT_EQ(w->Text11->text(), "RAMESH PAL");
    // A section without students empties the particulars and the ledger.
    pickRow("FrmSelection", 0, QStringLiteral("B"));
    w->Text13->clear();
    focus(w->Text13);
    pressKey(w->Text13, Qt::Key_Return);
    settle();
    EXPECT_EQ(list->Rows(), 1);
    EXPECT_EQ(w->Text5->text(), "");
    EXPECT_EQ(w->Text6->text(), "");
    EXPECT_EQ(g->TextMatrix(1, 1), "");
    w->Text13->clear();
    w->FillClassStudentList();
    settle();
    saveScreenshot(w, QStringLiteral("FrmMultiSAcstatus_ledger"));
}

// Print and export meet the Print right of the screen's menu item.
TEST_F(LedgerScreens, PrintRightWithheld)
{
    withhold({{"mnuAdmission", 8, "Print"}});
    auto *w = open<FrmSAcstatus>(accounts::kStudentLedgerMenuKey);
    ASSERT_NE(w, nullptr);
    w->Text5->setText(QStringLiteral("101"));
    click(w->Command1);
    settle();
    msgs->clear();
    int dialogs = 0;
    output::setModalRunner([&](QDialog &) { return ++dialogs, 0; });
    w->printPreview();
    w->exportToExcel();
    output::setModalRunner({});
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(msgs->count(), 2);
    EXPECT_EQ(exportedFiles(), 0);
}

// The toolbar's chooser: eleven entries, Enter opens the student ledger, Esc nothing,
// the same list each time, and a withheld right keeps the screen shut.
TEST_F(LedgerScreens, AccountStatusChooser)
{
    auto &reg = ui::ScreenRegistry::instance();
    const QStringList entries = accounts::accountStatusEntries();
    ASSERT_EQ(entries.size(), 11);
    EXPECT_EQ(entries.last(), "TRAIL BALANCE");
    for (int round = 0; round < 2; ++round) {
        QStringList shown;
        whenModal(QStringLiteral("FrmAskoption"), [&](QWidget *picker) {
            auto *l = find<QListWidget>(picker, QStringLiteral("List1"));
            for (int i = 0; i < l->count(); ++i)
                shown << l->item(i)->text();
            pressKey(l, Qt::Key_Escape);
        });
        reg.open(QString::fromLatin1(accounts::kAccountStatusChooserKey));
        settle();
        EXPECT_EQ(shown, entries);
    }
    EXPECT_EQ(reg.openInstance(QString::fromLatin1(accounts::kStudentLedgerMenuKey)), nullptr);

    whenModal(QStringLiteral("FrmAskoption"), [&](QWidget *picker) {
        pressKey(find<QListWidget>(picker, QStringLiteral("List1")), Qt::Key_Return);
    });
    reg.open(QString::fromLatin1(accounts::kAccountStatusChooserKey));
    settle();
    EXPECT_NE(qobject_cast<FrmSAcstatus *>(reg.openInstance(QString::fromLatin1(accounts::kStudentLedgerMenuKey))), nullptr);

    // An entry not built yet opens nothing and says nothing.
    msgs->clear();
    whenModal(QStringLiteral("FrmAskoption"), [&](QWidget *picker) {
        auto *l = find<QListWidget>(picker, QStringLiteral("List1"));
        l->setCurrentRow(10);
        pressKey(l, Qt::Key_Return);
    });
    reg.open(QString::fromLatin1(accounts::kAccountStatusChooserKey));
    settle();
    EXPECT_EQ(msgs->count(), 0);
}

TEST_F(LedgerScreens, AccountStatusChooserMeetsTheRights)
{
    auto &reg = ui::ScreenRegistry::instance();
    bool allowed = true;
    reg.setOpenGuard([&](const QString &key) {
        allowed = key != QString::fromLatin1(accounts::kPartyLedgerMenuKey);
        return allowed;
    });
    whenModal(QStringLiteral("FrmAskoption"), [&](QWidget *picker) {
        auto *l = find<QListWidget>(picker, QStringLiteral("List1"));
        l->setCurrentRow(2);
        pressKey(l, Qt::Key_Return);
    });
    reg.open(QString::fromLatin1(accounts::kAccountStatusChooserKey));
    settle();
    reg.setOpenGuard({});
    EXPECT_FALSE(allowed);
    EXPECT_EQ(reg.openInstance(QString::fromLatin1(accounts::kPartyLedgerMenuKey)), nullptr);
}

} // namespace
} // namespace raridi::test
