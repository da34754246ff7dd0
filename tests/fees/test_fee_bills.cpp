// Printed demand bills, bill sheets, the single bill preview, identity cards and the
// header and footer lines, on a small school, on both backends.

#include "FeesFixture.h"

#include "common/AppState.h"
#include "common/StudentPhoto.h"
#include "fees/DemandBills.h"
#include "fees/FrmStudentfeestruct.h"
#include "fees/bills/FrmFeebillHF.h"
#include "fees/bills/FrmPrintFeebill.h"
#include "fees/bills/ModFeebillHF.h"
#include "fees/bills/ModStudentFeeBillPrint.h"
#include "output/DefaultLayouts.h"
#include "output/OutputSeams.h"
#include "output/FrmCRviewer.h"
#include "output/PrintStyles.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "platform/ComputerName.h"
#include "platform/Shell.h"
#include "report/Report.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"
#include "support/BooksCheck.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::fees;
using raridi::test::find;

namespace {

class FeeBills : public test::FeesTest {
protected:
    void SetUp() override
    {
        FeesTest::SetUp();
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its bills, admission fees and opening bills are written by hand, part paid by no receipt and posted to no ledger");
        home = tempDir() + QStringLiteral("/home");
        QDir().mkpath(home);
        common::app().appPath = home;
        output::installDefaultLayouts(output::reportFolder(cnn()));
        cnn().exec(QStringLiteral("DELETE FROM MFBHF"));
        cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1, Header2, Footer1) VALUES ('SUNRISE PUBLIC SCHOOL', 'RANCHI', 'PAY BY THE DUE DATE')"));
        addClass(1, QStringLiteral("I"));
        addClass(2, QStringLiteral("O'NEIL HOUSE"));
        cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A'), (2, 'B')"));
        addFeeHead(11, QStringLiteral("TUITION FEE"));
        addFeeHead(12, QStringLiteral("COMPUTER FEE"));
        const char *months[6] = {"APRIL 2024", "MAY 2024", "JUNE 2024", "JULY 2024", "JUNE EXTRA", "AUGUST 2024"};
        for (int i = 0; i < 6; ++i)
            addFeeMonth(i + 1, QString::fromLatin1(months[i]), QStringLiteral("01/04/2024"), QStringLiteral("31/03/2025"));
        // 104 was billed in class I and moved to O'NEIL HOUSE since.
        addStudent(101, "ASHA KUMARI", 1, 1, 1);
        addStudent(102, "BHOLA NATH", 1, 2, 2);
        addStudent(103, "CHANDA DEVI", 2, 1, 1);
        addStudent(104, "DEEPAK RAJ", 2, 2, 2);
        // ASHA's July bill (4) with earlier bills: 40 days overdue (500 owed), 10 days
        // overdue (200 owed), overpaid by 50, and one not yet due on 01/07 (200 owed).
        addBill(1, 101, 1, 1, "01/04/2024", "22/05/2024", 50000, 0);
        addBill(2, 101, 1, 2, "01/05/2024", "21/06/2024", 30000, 10000);
        addBill(3, 101, 1, 3, "01/06/2024", "11/06/2024", 40000, 45000);
        addBill(5, 101, 1, 5, "15/06/2024", "15/07/2024", 20000, 0);
        addBill(4, 101, 1, 4, "01/07/2024", "10/07/2024", 100000, 0);
        addBill(6, 102, 1, 4, "01/07/2024", "10/07/2024", 90000, 0);
        addBill(7, 103, 2, 4, "01/07/2024", "10/07/2024", 80000, 0);
        addBill(8, 104, 1, 4, "01/07/2024", "10/07/2024", 70000, 0);
        addBill(9, 101, 1, 6, "01/08/2024", "10/08/2024", 60000, 0); // after July
        cnn().exec(QStringLiteral("INSERT INTO LateFinePlan (Name, PlanFor, FinePerday, FinePerdayPeriod, MaxFineAmt, MaxFineAmtPeriod) "
                                  "VALUES ('LIBRARY-LATE FINE', 'L', 500, 30, 10000, 30)"));
        cnn().exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Admissionno, Dramount, Paid) VALUES (1, 101, 30000, 10000)"));
        cnn().exec(QStringLiteral("INSERT INTO Admissionfee (Admissionno, NetAmount, Paid) VALUES (101, 150000, 100000)"));
    }

    void addStudent(qint64 adm, const char *name, qint64 cls, qint64 sec, int roll)
    {
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Fathername, Classcode, Sectioncode, Rollno) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {adm, QString::fromLatin1(name), QStringLiteral("FATHER OF ") + QString::fromLatin1(name), cls, sec, roll});
    }
    // A bill with a tuition line of its whole amount.
    void addBill(qint64 sno, qint64 adm, qint64 cls, qint64 month, const char *date, const char *due, qint64 gross, qint64 paid)
    {
        cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Duedate, Nitems, "
                                  "Total, Gross, Paid) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?)"),
                   {sno, Date::parse(QString::fromLatin1(date)), adm, cls, month, Date::parse(QString::fromLatin1(due)),
                    Money::fromPaise(gross), Money::fromPaise(gross), Money::fromPaise(paid)});
        cnn().exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, FeeAmt, Amount, Paid) VALUES (?, 11, ?, ?, ?)"),
                   {sno, Money::fromPaise(gross), Money::fromPaise(gross), Money::fromPaise(paid)});
    }

    // ASHA's July bill (4) made a bill of a hundred lines, she given a long name; the name.
    QString hundredLineBill()
    {
        const QString name = QStringLiteral("LAKSHMINARAYANAN VENKATASUBRAMANIAN IYER");
        cnn().exec(QStringLiteral("UPDATE Admission SET Studentname = ? WHERE Admissionno = 101"), {name});
        for (int k = 1; k < 100; ++k) {
            addFeeHead(200 + k, QStringLiteral("DEVELOPMENT AND MAINTENANCE FEE PART %1").arg(k));
            cnn().exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, FeeAmt, Amount, Paid) "
                                      "VALUES (4, ?, 1000, 1000, 0)"),
                       {200 + k});
        }
        return name;
    }

    static QStringList column(const report::DataTable &t, const QString &name)
    {
        QStringList out;
        for (int r = 0; r < t.rows.size(); ++r)
            out << t.cell(r, t.columnIndex(name)).toString();
        return out;
    }
    static QStringList sortedColumn(const report::DataTable &t, const QString &name)
    {
        QStringList out = column(t, name);
        std::sort(out.begin(), out.end());
        return out;
    }
    // The row of the table whose column equals the value, its named cells joined by "|".
    static QString rowOf(const report::DataTable &t, const QString &key, const QString &value, const QStringList &cells)
    {
        for (int r = 0; r < t.rows.size(); ++r)
            if (t.cell(r, t.columnIndex(key)).toString() == value) {
                QStringList out;
                for (const QString &c : cells) {
                    const QVariant v = t.cell(r, t.columnIndex(c));
                    out << (v.isNull() ? QStringLiteral("null") : QString::number(v.toLongLong()));
                }
                return out.join(QLatin1Char('|'));
            }
        return QStringLiteral("none");
    }
    static QString pdfText(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString home;
};

// ---- "DBILL" ------------------------------------------------------------------------------

TEST_F(FeeBills, DemandBillStatementsCarryDuesDaysAndThePlan)
{
    const QStringList fine = {"Dues", "MinFineday", "MaxFineday", "MinFineCharge", "MaxFineCharge", "MaxFineChargeForDays"};
    {
        const auto t = demandBillStatements(cnn(), {1, 4}, {101, 102}).run(cnn());
        ASSERT_EQ(t.size(), 9);
        EXPECT_EQ(sortedColumn(t[0], "Sno"), (QStringList{"1", "4", "6"}));
        EXPECT_EQ(sortedColumn(t[1], "Sno"), (QStringList{"1", "4", "6"}));
        // First bill: no row. July: 500 + 200 - 50 + 200 owed; 10 days up to the
        // 30-day period, 40 beyond it; the settled and the not yet due bills add no days.
        EXPECT_EQ(rowOf(t[8], "Sno", "1", fine), "none");
        EXPECT_EQ(rowOf(t[8], "Sno", "4", fine), "85000|10|40|500|10000|30");
        EXPECT_EQ(rowOf(t[8], "Sno", "6", fine), "none");
        // Other dues: opening balance 300 - 100, admission fee 1500 - 1000; 0 without rows.
        EXPECT_EQ(rowOf(t[0], "Sno", "4", {"Opdues", "Admdues"}), "20000|50000");
        EXPECT_EQ(rowOf(t[0], "Sno", "6", {"Opdues", "Admdues"}), "0|0");
        EXPECT_EQ(rowOf(t[5], "Admissionno", "101", {"Dues1", "Dues2"}), "50000|20000");
        EXPECT_EQ(rowOf(t[5], "Admissionno", "103", {"Dues1", "Dues2"}), "0|0");
        EXPECT_EQ(t[5].rows.size(), 4); // every student
    }
    // Without a library plan the plan figures and the day sums are empty.
    cnn().exec(QStringLiteral("UPDATE LateFinePlan SET PlanFor = 'F'"));
    const auto t = demandBillStatements(cnn(), {4}, {101}).run(cnn());
    EXPECT_EQ(rowOf(t[8], "Sno", "4", fine), "85000|null|null|null|null|null");
}

TEST_F(FeeBills, DemandBillSelectionThroughTheOptionWindow)
{
    auto choose = [&](const std::function<void(QWidget *)> &first, const std::function<void(QWidget *)> &second = {}) {
        DemandBillChoice c;
        bool firstDone = false;
        withModal([&] { c = ChooseDemandBills(nullptr); },
                  [&](QWidget *w) {
                      first(w);
                      firstDone = true;
                      test::click(find<QPushButton>(w, "Command1"));
                      // Awaited only now: the click may wait for the first pass to be the
                      // active window, and the second pass has the first's name.
                      if (second)
                          test::whenModal(QStringLiteral("SOPT"), second);
                  });
        EXPECT_TRUE(firstDone);
        std::sort(c.admissionNos.begin(), c.admissionNos.end());
        std::sort(c.feeMonths.begin(), c.feeMonths.end());
        return c;
    };
    auto pick = [](QWidget *w, const char *list, const QStringList &texts) {
        auto *l = find<QListWidget>(w, list);
        for (int i = 0; i < l->count(); ++i)
            if (texts.contains(l->item(i)->text()))
                l->item(i)->setCheckState(Qt::Checked);
    };
    // The months come last first; nothing chosen: every month, class and section, which
    // is said first with its bills (answered Yes).
    const QString everyBill = QStringLiteral("All fee months, every class: %1 bills. Go on?")
                                  .arg(cnn().scalar(QStringLiteral("SELECT count(*) FROM StudentFeestruct")).toLongLong());
    msgs->clear();
    DemandBillChoice c = choose([&](QWidget *w) {
        auto *l = find<QListWidget>(w, "List1");
        ASSERT_GE(l->count(), 2);
        EXPECT_EQ(l->item(0)->text(), "AUGUST 2024");
        msgs->yes();
    });
    EXPECT_EQ(msgs->texts(), QStringList{everyBill});
    EXPECT_EQ(c.feeMonths, (std::vector<qint64>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(c.admissionNos, (std::vector<qint64>{101, 102, 103, 104}));
    // A class with an apostrophe; 104 is found by the class it is in now.
    c = choose([&](QWidget *w) {
        pick(w, "List1", {"JULY 2024"});
        pick(w, "List2", {"O'NEIL HOUSE"});
    });
    EXPECT_EQ(c.feeMonths, (std::vector<qint64>{4}));
    EXPECT_EQ(c.admissionNos, (std::vector<qint64>{103, 104}));
    // Section B only (of every month and class: said first).
    c = choose([&](QWidget *w) {
        pick(w, "List3", {"B"});
        msgs->yes();
    });
    EXPECT_EQ(c.admissionNos, (std::vector<qint64>{102, 104}));
    // "Selection of Students": a second pass lists the students billed; one is chosen.
    c = choose(
        [&](QWidget *w) {
            pick(w, "List1", {"JULY 2024"});
            find<QCheckBox>(w, "Check1")->setChecked(true);
        },
        [&](QWidget *w) {
            auto *l = find<QListWidget>(w, "List1");
            QStringList names;
            for (int i = 0; i < l->count(); ++i)
                names << l->item(i)->text();
            EXPECT_EQ(names, (QStringList{"ASHA KUMARI", "BHOLA NATH", "CHANDA DEVI", "DEEPAK RAJ"}));
            pick(w, "List1", {"CHANDA DEVI"});
            test::click(find<QPushButton>(w, "Command1"));
        });
    EXPECT_EQ(c.admissionNos, (std::vector<qint64>{103}));
    // Rejecting the second pass prints nothing.
    c = choose([&](QWidget *w) { find<QCheckBox>(w, "Check1")->setChecked(true); },
               [&](QWidget *w) {
                   msgs->yes();
                   test::click(find<QPushButton>(w, "Command2"));
               });
    EXPECT_TRUE(c.admissionNos.empty());
    EXPECT_TRUE(c.feeMonths.empty());
}

TEST_F(FeeBills, DemandBillPdfHoldsNamesAmountsAndTheLateFine)
{
    output::addMissingPrintableForms(cnn());
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Formname FROM PrintForms WHERE Formno = 11")).toString().trimmed(), "DBILL");
    const StatementList s = demandBillStatements(cnn(), {4}, {101, 102});
    output::PrintChoice choice;
    choice.action = output::PrintAction::Preview;
    const QString pdf = reportsDir() + QStringLiteral("/DBILL.pdf");
    const auto out = output::RunFormReportWithStyle(QString::fromLatin1(kDemandBillReportCode), kDemandBillFormNo, s.joined(),
                                                    QStringLiteral("0,1,8"), cnn(), choice, pdf, s.params);
    ASSERT_TRUE(out.printed) << out.error.toStdString();
    const QString text = pdfText(pdf);
    for (const char *part : {"SUNRISE PUBLIC SCHOOL", "ASHA KUMARI", "BHOLA NATH", "TUITION FEE", "JULY 2024",
                             "850.00",   // earlier dues
                             "700.00",   // opening balance and admission fee still owed
                             "250.00",   // 10 x 5.00 + 2 x 100.00
                             "2800.00",  // 1000 + 850 + 700 + 250
                             "PAY BY THE DUE DATE"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part;
}

// A bill of a hundred fee lines, of a pupil with a long name, runs over sheets on every
// route a bill prints by: Demand Bill Print on A4 sheets and as the text of a character
// printer's forms of each usual length, the bill preview, and the Fee Bill Sheet through
// the program's Print. Every sheet after a bill's first names the bill and its pupil
// ("MONTHLY DEMAND BILL  Bill No. 4 (continued)  -  <name>, Adm. No. 101"); a sheet that
// starts a bill afresh says nothing of the bill before it.
TEST_F(FeeBills, ABillOfAHundredLinesNamesTheBillAndItsPupilOnEverySheet)
{
    const QString name = hundredLineBill();
    const QString continued = QStringLiteral("Bill No. 4 (continued)");
    const QString pupil = name + QStringLiteral(", Adm. No. 101");
    // Each sheet (page) of a route after a bill's first names the bill and the pupil; BHOLA's
    // one-line bill after it is never "continued".
    auto check = [&](const char *route, const QStringList &sheets) {
        SCOPED_TRACE(route);
        const std::string all = sheets.join(QStringLiteral("\n=====\n")).toStdString();
        ASSERT_GE(sheets.size(), 2) << all;
        EXPECT_TRUE(sheets.first().contains(QStringLiteral("MONTHLY DEMAND BILL")));
        EXPECT_FALSE(sheets.first().contains(QStringLiteral("(continued)"))) << all;
        int lines = 0;
        for (qsizetype k = 0; k < sheets.size(); ++k) {
            const QString sheet = QString(sheets.at(k)).simplified();
            lines += int(sheet.count(QStringLiteral("DEVELOPMENT AND MAINTENANCE FEE PART")));
            if (k == 0 || !sheet.contains(QStringLiteral("DEVELOPMENT AND MAINTENANCE FEE PART")))
                continue;
            EXPECT_TRUE(sheet.contains(QStringLiteral("MONTHLY DEMAND BILL ") + continued)) << "sheet " << k + 1 << ":\n" << all;
            EXPECT_TRUE(sheet.contains(pupil.simplified())) << "sheet " << k + 1 << ":\n" << all;
        }
        EXPECT_EQ(lines, 99) << "every fee line prints once";
        EXPECT_TRUE(sheets.join(QString()).contains(QStringLiteral("BHOLA NATH")));
        EXPECT_FALSE(sheets.join(QString()).contains(QStringLiteral("(continued)  -  BHOLA"))) << all;
    };
    // Demand Bill Print: the bills of July of ASHA and BHOLA on A4 sheets, through the form's
    // default style (a PDF of the printer's pages).
    output::addMissingPrintableForms(cnn());
    const StatementList s = demandBillStatements(cnn(), {4}, {101, 102});
    output::PrintChoice choice;
    choice.action = output::PrintAction::Print;
    const QString pdf = reportsDir() + QStringLiteral("/DBILL-100.pdf");
    const auto out = output::RunFormReportWithStyle(QString::fromLatin1(kDemandBillReportCode), kDemandBillFormNo, s.joined(),
                                                    QStringLiteral("0,1,8"), cnn(), choice, pdf, s.params);
    ASSERT_TRUE(out.printed) << out.error.toStdString();
    QStringList pages = pdfText(pdf).split(QLatin1Char('\f'));
    pages.removeLast(); // after the last page's feed
    check("Demand Bill Print on A4", pages);
    // The same layout as the text of forms of 40, 60, 66 and 72 lines.
    QString error;
    auto bill = output::openLayout(cnn(), QString::fromLatin1(kDemandBillLayout), &error);
    ASSERT_TRUE(bill) << error.toStdString();
    output::feedReport(*bill, s.run(cnn()));
    for (const int length : {40, 60, 66, 72}) {
        report::TextExportOptions forms;
        forms.linesPerPage = length;
        QStringList text;
        for (const QStringList &page : bill->textPages(forms))
            text << page.join(QLatin1Char('\n'));
        check(QStringLiteral("forms of %1 lines").arg(length).toLatin1().constData(), text);
    }
    // The bill preview.
    auto preview = output::openLayout(cnn(), QString::fromLatin1(kBillPreviewLayout), &error);
    ASSERT_TRUE(preview) << error.toStdString();
    output::feedReport(*preview, demandBillPreviewTables(cnn(), {101, 102}, 4, 1));
    const QString previewPdf = reportsDir() + QStringLiteral("/RPTDEMANDBILL-100.pdf");
    ASSERT_TRUE(preview->writePdf(previewPdf));
    pages = pdfText(previewPdf).split(QLatin1Char('\f'));
    pages.removeLast();
    check("Demand Bill Preview", pages);
    // The Fee Bill Sheet of the two, printed on A4 sheets: its one long page cut between
    // bills, the long bill going on over sheets.
    const QString sheetPdf = reportsDir() + QStringLiteral("/RPTDBILL-100.pdf");
    output::setPrinterProvider([sheetPdf] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(sheetPdf);
        p->setPageSize(QPageSize(QPageSize::A4));
        return p;
    });
    const BillSheetOutcome sheet = PrintStudentBillSheets({101, 102}, 4, 1, 1);
    output::setPrinterProvider({});
    ASSERT_TRUE(sheet.handedOn) << sheet.error.toStdString();
    pages = pdfText(sheetPdf).split(QLatin1Char('\f'));
    pages.removeLast();
    check("Fee Bill Sheet on A4", pages);
}

// A school upgrades with its report folder as the previous release left it: its demand
// bill layout as that release installed it, never edited, gives way to the current one at
// the next opening, and the hundred-line bill names its pupil on its second sheet; the
// same layout edited in the designer (its title changed) is kept as the school left it.
TEST_F(FeeBills, AnUneditedEarlierBillLayoutTakesTheCurrentOneAndAnEditedOneIsKept)
{
    const QString name = hundredLineBill();
    QFile earlierFile(qEnvironmentVariable("RARIDI_SOURCE_DIR") + QStringLiteral("/tests/fees/earlier/DBILL.json"));
    ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly)) << "the previous release's layout";
    const QByteArray earlier = earlierFile.readAll();
    QByteArray edited = earlier;
    edited.replace("\"title\": \"Monthly Demand Bill\"", "\"title\": \"OUR SCHOOL BILL\"");
    ASSERT_NE(edited, earlier);
    const QString path = output::reportFolder(cnn()) + QStringLiteral("/DBILL.json");
    const auto tables = demandBillStatements(cnn(), {4}, {101}).run(cnn());
    for (const bool wasEdited : {false, true}) {
        SCOPED_TRACE(wasEdited ? "edited" : "as the previous release installed it");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(wasEdited ? edited : earlier);
        }
        // The organisation opened by this release for the first time on this desktop, as
        // the step after the login does it (the report folder holds no mark of the change
        // yet).
        QFile::remove(output::reportFolder(cnn()) + QStringLiteral("/Onetimechange.tsv"));
        output::replaceEarlierLayouts(output::reportFolder(cnn()));
        output::installDefaultLayouts(output::reportFolder(cnn()));
        QFile now(path);
        ASSERT_TRUE(now.open(QIODevice::ReadOnly));
        const QByteArray text = now.readAll();
        QString error;
        auto rep = output::openLayout(cnn(), QString::fromLatin1(kDemandBillLayout), &error);
        ASSERT_TRUE(rep) << error.toStdString();
        output::feedReport(*rep, tables);
        const QList<QStringList> pages = rep->textPages();
        ASSERT_GE(pages.size(), 2);
        const QString second = pages.at(1).join(QLatin1Char('\n')).simplified();
        if (wasEdited) {
            EXPECT_EQ(text, edited);
            EXPECT_FALSE(second.contains(QStringLiteral("(continued)")));
        } else {
            EXPECT_NE(text, earlier);
            EXPECT_TRUE(second.contains(QStringLiteral("Bill No. 4 (continued) - ") + name)) << second.toStdString();
        }
    }
}

TEST_F(FeeBills, PrintsNeedThePrintRightOfTheirMenuItem)
{
    withhold({{"mnuMreceipt", 4, "Print"}, {"mnuAdmission", 6, "Print"}, {"mnuFeeBillSheet", 0, "Print"}});
    QStringList windows;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            windows << d->objectName();
            d->done(QDialog::Rejected);
        }
    });
    closer.start();
    PrintDemandBills(nullptr);
    PrintIdentityCards(nullptr);
    platform::ShellRecorder shell;
    QPointer<QWidget> w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kClassBillSheetMenuKey));
    ASSERT_TRUE(w);
    // The window's Print is off; its routine refuses too.
    EXPECT_FALSE(find<QPushButton>(w, "Command3")->isEnabled());
    static_cast<FrmPrintFeebill *>(w.data())->PrintClassFeeBills(1);
    closer.stop();
    EXPECT_TRUE(windows.isEmpty()) << windows.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(msgs->count(), 3) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shell.opened().isEmpty());
    EXPECT_FALSE(QFile::exists(billSheetFile()));
}

// ---- bill sheets ----------------------------------------------------------------------------

TEST_F(FeeBills, BillSheetSelections)
{
    struct Case {
        const char *what;
        BillSheetRequest request;
        QStringList bills;
    };
    const Case cases[] = {
        {"month and classes", {4, {1}, {}}, {"4", "6", "8"}},
        {"month, every class", {4, {}, {}}, {"4", "6", "7", "8"}},
        {"classes, every month", {0, {2}, {}}, {"7"}},
        {"every bill", {0, {}, {}}, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"students of a month and class", {4, {1}, {101, 103}}, {"4"}},
        {"students of a month", {4, {}, {101, 103}}, {"4", "7"}},
        {"students of a class", {0, {2}, {101, 103}}, {"7"}},
        {"students alone", {0, {}, {102}}, {"6"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const BillSheetTables t = billSheetTables(cnn(), c.request);
        EXPECT_EQ(sortedColumn(t.tables[0], "Sno"), c.bills);
        EXPECT_EQ(t.bills, c.bills.size());
        EXPECT_EQ(sortedColumn(t.tables[1], "Sno"), c.bills);
        EXPECT_EQ(t.headerFooterLines, 3);
    }
    // Class sheet dues: per bill with earlier bills, whatever is printed.
    const BillSheetTables cls = billSheetTables(cnn(), {4, {1}, {}});
    EXPECT_EQ(cls.tables[8].rows.size(), 5); // ASHA's bills after her first: 2, 3, 5, 4 and 9
    EXPECT_EQ(rowOf(cls.tables[8], "Feemonth", "4", {"Dues"}), "85000");
    // Student sheet dues: unpaid selected bills up to the latest selected date.
    const BillSheetTables st = billSheetTables(cnn(), {0, {}, {101}});
    EXPECT_EQ(st.referenceDate, Date(2024, 8, 1));
    EXPECT_EQ(rowOf(st.tables[8], "Admissionno", "101", {"Dues"}), "250000"); // 500 + 200 + 200 + 1000 + 600; 3 is settled
    // Of no fee month: the sheet prints them under each bill as the dues till the date.
    EXPECT_EQ(st.tables[8].columns.join(QLatin1Char(',')).toLower(), "admissionno,feemonth,dues");
    EXPECT_EQ(rowOf(st.tables[8], "Admissionno", "101", {"Feemonth"}), "null");
    // A month: the dues are those of the bills of that month.
    const BillSheetTables july = billSheetTables(cnn(), {4, {}, {101}});
    EXPECT_EQ(july.referenceDate, Date(2024, 7, 1));
    EXPECT_EQ(rowOf(july.tables[8], "Admissionno", "101", {"Dues"}), "100000");
}

TEST_F(FeeBills, BillSheetPageLengthAndTextFile)
{
    EXPECT_EQ(billSheetPageLength(10, 8, 7, 40), 329);
    EXPECT_EQ(billSheetPageLength(10, 0, 7, 40), 249);
    EXPECT_EQ(billSheetPageLength(0, 8, 0, 0), 2);

    platform::ShellRecorder shell;
    const BillSheetOutcome out = PrintClassBillSheets(4, {2}, 0);
    ASSERT_FALSE(out.file.isEmpty()) << out.error.toStdString();
    EXPECT_EQ(out.file, home + QStringLiteral("/DemandbillsDESK-A.txt"));
    EXPECT_EQ(shell.opened(), QStringList{out.file});
    // One bill of 20 lines, 3 heading and footer lines and one fee line. The page length
    // formula also counts the five dues rows of ASHA's bills, not printed here (31
    // lines): the sheet's page ends at the bill's last line, its cut line, and the file
    // holds no blank line after it.
    EXPECT_EQ(out.linesPerPage, 20 + 3 + 1);
    QFile f(out.file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLocal8Bit(f.readAll());
    EXPECT_TRUE(text.contains("CHANDA DEVI"));
    EXPECT_TRUE(text.contains("800.00"));
    EXPECT_FALSE(text.contains("ASHA KUMARI"));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.takeLast(), QString()); // the last line keeps its line end
    ASSERT_EQ(lines.size(), 20 + 3 + 1) << text.toStdString();
    EXPECT_TRUE(lines.last().contains(QStringLiteral("---"))) << lines.last().toStdString();

    // A second desktop writes a file of its own; the first desktop's file stays.
    platform::setComputerName(QStringLiteral("DESK-B"));
    const BillSheetOutcome other = PrintStudentBillSheets({101}, 4, 1, 0);
    EXPECT_EQ(other.file, home + QStringLiteral("/DemandbillsDESK-B.txt"));
    EXPECT_TRUE(QFile::exists(out.file));
    EXPECT_TRUE(QFile::exists(other.file));
    QFile g(other.file);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QString asha = QString::fromLocal8Bit(g.readAll());
    EXPECT_TRUE(asha.contains("ASHA KUMARI"));
    EXPECT_TRUE(asha.contains("Dues Till Date"));
}

// The text sheet tells what the printed bill tells: for every bill of July, printed
// through both layouts, the earlier dues, the other dues, the late fine and the net
// payable are the same amounts (ASHA's July bill: 850.00, 700.00, 250.00 and 2800.00).
TEST_F(FeeBills, BillSheetOwesWhatThePrintedBillOwes)
{
    // The amounts on the lines that carry the caption, in the order the bills print.
    auto amounts = [](const QString &text, const char *caption) {
        const QRegularExpression line(QStringLiteral("%1\\s+(-?\\d+\\.\\d\\d)\\s*$").arg(QString::fromLatin1(caption)),
                                      QRegularExpression::MultilineOption);
        QStringList out;
        for (auto it = line.globalMatch(text); it.hasNext();)
            out << it.next().captured(1);
        return out;
    };
    auto textOf = [&](const char *layout, const QList<report::DataTable> &tables) {
        QString error;
        auto rep = output::openLayout(cnn(), QString::fromLatin1(layout), &error);
        EXPECT_TRUE(rep) << error.toStdString();
        if (!rep)
            return QString();
        output::feedReport(*rep, tables);
        return rep->toText();
    };
    const QString printed =
        textOf(kDemandBillLayout, demandBillStatements(cnn(), {4}, {101, 102, 103, 104}).run(cnn()));
    const QString sheet = textOf(kBillSheetLayout, billSheetTables(cnn(), {4, {}, {}}).tables);
    EXPECT_EQ(amounts(printed, "Net Payable"), (QStringList{"2800.00", "900.00", "700.00", "800.00"})) << printed.toStdString();
    for (const char *caption : {"Earlier Dues", "Other Dues", "Late Fine", "Net Payable"})
        EXPECT_EQ(amounts(sheet, caption), amounts(printed, caption)) << caption << "\n" << sheet.toStdString();

    // The sheet written for ASHA alone says the same.
    platform::ShellRecorder shell;
    const BillSheetOutcome out = PrintStudentBillSheets({101}, 4, 1, 0);
    QFile f(out.file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << out.error.toStdString();
    const QString asha = QString::fromLocal8Bit(f.readAll());
    EXPECT_EQ(amounts(asha, "Net Payable"), QStringList{"2800.00"}) << asha.toStdString();
    EXPECT_EQ(amounts(asha, "Late Fine"), QStringList{"250.00"});
}

// A pupil's December bill (800.00, unpaid) and January bill (1800.00) made the same day:
// the January bill owes December's 800.00 as its earlier dues, 2600.00 in all, and the
// December bill owes nothing earlier, whichever of the two was made first, on every route
// that prints a bill: the bill run's preview, Fees > Demand Bill Print and the Fee Bill
// Sheet. A bill made on an earlier day of a later month is no earlier bill either, and an
// earlier bill whose Paid was never written owes its whole amount.
TEST_F(FeeBills, EveryBillRouteOwesTheEarlierMonthsBillsMadeTheSameDay)
{
    addFeeMonth(7, QStringLiteral("DECEMBER 2024"), QStringLiteral("01/12/2024"), QStringLiteral("31/12/2024"));
    addFeeMonth(8, QStringLiteral("JANUARY 2025"), QStringLiteral("01/01/2025"), QStringLiteral("31/01/2025"));
    addFeeMonth(9, QStringLiteral("FEBRUARY 2025"), QStringLiteral("01/02/2025"), QStringLiteral("28/02/2025"));
    addStudent(105, "ESHA RANI", 1, 1, 5);
    addStudent(106, "FARHAN ALI", 1, 1, 6);
    // ESHA: December made first; FARHAN: January made first, and his February bill made
    // the day before both.
    addBill(10, 105, 1, 7, "02/01/2025", "10/01/2025", 80000, 0);
    addBill(11, 105, 1, 8, "02/01/2025", "10/01/2025", 180000, 0);
    addBill(12, 106, 1, 8, "02/01/2025", "10/01/2025", 180000, 0);
    addBill(13, 106, 1, 7, "02/01/2025", "10/01/2025", 80000, 0);
    addBill(14, 106, 1, 9, "01/01/2025", "10/02/2025", 50000, 0);
    addStudent(107, "GAURI SHANKAR", 1, 1, 7);
    addBill(15, 107, 1, 7, "02/01/2025", "10/01/2025", 80000, 0);
    addBill(16, 107, 1, 8, "03/01/2025", "10/01/2025", 180000, 0);
    cnn().exec(QStringLiteral("UPDATE StudentFeestruct SET Paid = NULL WHERE Sno = 15"));
    auto amounts = [](const QString &text, const char *caption) {
        const QRegularExpression line(QStringLiteral("%1\\s+(-?\\d+\\.\\d\\d)\\s*$").arg(QString::fromLatin1(caption)),
                                      QRegularExpression::MultilineOption);
        QStringList out;
        for (auto it = line.globalMatch(text); it.hasNext();)
            out << it.next().captured(1);
        return out.join(QLatin1Char(','));
    };
    auto textOf = [&](const char *layout, const QList<report::DataTable> &tables) {
        QString error;
        auto rep = output::openLayout(cnn(), QString::fromLatin1(layout), &error);
        EXPECT_TRUE(rep) << error.toStdString();
        if (!rep)
            return QString();
        output::feedReport(*rep, tables);
        return rep->toText();
    };
    const struct {
        const char *what;
        qint64 student, month;
        const char *earlier, *net;
    } cases[] = {
        {"January, December made first", 105, 8, "800.00", "2600.00"},
        {"December, made first", 105, 7, "0.00", "800.00"},
        {"January, made first", 106, 8, "800.00", "2600.00"},
        {"December, made after January", 106, 7, "0.00", "800.00"},
        {"February, made the day before", 106, 9, "2600.00", "3100.00"},
        {"January, December's Paid never written", 107, 8, "800.00", "2600.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const struct {
            const char *route;
            QString text;
        } routes[] = {
            {"the bill run's preview",
             textOf(kBillPreviewLayout, demandBillPreviewTables(cnn(), {c.student}, c.month, 1))},
            {"Demand Bill Print", textOf(kDemandBillLayout, demandBillStatements(cnn(), {c.month}, {c.student}).run(cnn()))},
            {"the Fee Bill Sheet", textOf(kBillSheetLayout, billSheetTables(cnn(), {c.month, {}, {c.student}}).tables)},
        };
        for (const auto &r : routes) {
            EXPECT_EQ(amounts(r.text, "Earlier Dues"), QString::fromLatin1(c.earlier)) << r.route << "\n" << r.text.toStdString();
            EXPECT_EQ(amounts(r.text, "Net Payable"), QString::fromLatin1(c.net)) << r.route;
        }
    }
}

TEST_F(FeeBills, BillSheetWithoutItsLayoutIsReportedAndNothingIsHandedOn)
{
    QFile::remove(output::reportFolder(cnn()) + QStringLiteral("/RPTDBILL.json"));
    platform::ShellRecorder shell;
    const BillSheetOutcome out = PrintClassBillSheets(4, {}, 0);
    EXPECT_TRUE(out.file.isEmpty());
    EXPECT_FALSE(out.handedOn);
    EXPECT_EQ(msgs->texts(), QStringList{"layout not found: RPTDBILL"});
    EXPECT_TRUE(shell.opened().isEmpty());
}

// ---- the bill print windows -----------------------------------------------------------------

TEST_F(FeeBills, ClassWiseWindowRefillsTheClassesForAMonth)
{
    auto &reg = ui::ScreenRegistry::instance();
    QPointer<QWidget> w = reg.open(QString::fromLatin1(kClassBillSheetMenuKey));
    ASSERT_TRUE(w);
    test::showWindow(w);
    auto *list = find<QListWidget>(w, "List1");
    EXPECT_EQ(list->count(), 2); // every class at opening
    auto *month = find<QComboBox>(w, "Combo1");
    test::focus(month);
    month->setEditText(QStringLiteral("june 2024"));
    test::pressKey(month, Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "3");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "I");
    month->setEditText(QStringLiteral("JULY 2024"));
    test::focus(month);
    test::pressKey(month, Qt::Key_Return);
    ASSERT_EQ(list->count(), 2);
    list->item(1)->setSelected(true); // O'NEIL HOUSE
    EXPECT_EQ(test::focused(), list);
    platform::ShellRecorder shell;
    msgs->yes();
    test::click(find<QPushButton>(w, "Command2"));
    test::settle();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    ASSERT_EQ(shell.opened().size(), 1);
    QFile f(shell.opened().first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLocal8Bit(f.readAll());
    EXPECT_TRUE(text.contains("CHANDA DEVI"));
    EXPECT_FALSE(text.contains("BHOLA NATH"));
}

TEST_F(FeeBills, StudentWiseWindowWithASectionPrintsThatSectionOnly)
{
    addStudent(105, "ESHA RANI", 1, 1, 3);
    addBill(10, 105, 1, 4, "01/07/2024", "10/07/2024", 95000, 0);
    auto &reg = ui::ScreenRegistry::instance();
    QPointer<QWidget> w = reg.open(QString::fromLatin1(kStudentBillSheetMenuKey));
    ASSERT_TRUE(w);
    test::showWindow(w);
    auto enter = [&](const char *box, const QString &text) {
        auto *c = find<QComboBox>(w, box);
        test::closePopups();
        c->setFocus(Qt::OtherFocusReason); // an empty box drops its list down: closed again
        test::settle();
        test::closePopups();
        c->setEditText(text);
        test::pressKey(c, Qt::Key_Return);
        test::closePopups();
    };
    enter("Combo1", QStringLiteral("JULY 2024"));
    enter("Combo2", QStringLiteral("I"));
    auto *list = find<QListWidget>(w, "List1");
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    EXPECT_EQ(names, (QStringList{"ASHA KUMARI", "BHOLA NATH", "ESHA RANI"})); // DEEPAK moved on
    enter("Combo3", QStringLiteral("A"));
    ASSERT_EQ(list->count(), 2);
    platform::ShellRecorder shell;
    test::click(find<QPushButton>(w, "Command2"));
    test::settle();
    ASSERT_EQ(shell.opened().size(), 1);
    QFile f(shell.opened().first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLocal8Bit(f.readAll());
    EXPECT_TRUE(text.contains("ASHA KUMARI"));
    EXPECT_TRUE(text.contains("ESHA RANI"));
    EXPECT_FALSE(text.contains("BHOLA NATH"));
}

// ---- the single bill preview ----------------------------------------------------------------

TEST_F(FeeBills, PreviewDuesCountTheBillsUpToTheMonth)
{
    auto dues = [&](const std::vector<qint64> &adm, qint64 month, qint64 cls) {
        const auto t = demandBillPreviewTables(cnn(), adm, month, cls);
        EXPECT_EQ(t.size(), 10);
        return std::make_pair(sortedColumn(t[0], "Sno"), t[8]);
    };
    // July: the unpaid rest of the older bills and the whole July bill; August not counted.
    auto [bills, t9] = dues({101, 101, 102}, 4, 0);
    EXPECT_EQ(bills, (QStringList{"4", "6"}));
    EXPECT_EQ(rowOf(t9, "Admissionno", "101", {"Dues"}), "185000"); // 500 + 200 - 50 + 200 + 1000
    EXPECT_EQ(rowOf(t9, "Admissionno", "103", {"Dues"}), "80000");  // every student of the month
    // A class narrows the bills.
    EXPECT_EQ(dues({101, 103}, 4, 2).first, (QStringList{"7"}));
    // No month: every bill of the students, no dues.
    auto [all, none] = dues({102, 103}, 0, 0);
    EXPECT_EQ(all, (QStringList{"6", "7"}));
    EXPECT_TRUE(none.rows.isEmpty());
}

TEST_F(FeeBills, PreviewShowsTheBillsAndWritesItsPdf)
{
    QString error, path;
    auto rep = output::openLayout(cnn(), QString::fromLatin1(kBillPreviewLayout), &error, &path);
    ASSERT_TRUE(rep) << error.toStdString();
    output::feedReport(*rep, demandBillPreviewTables(cnn(), {101}, 4, 1));
    const QString pdf = reportsDir() + QStringLiteral("/RPTDEMANDBILL.pdf");
    ASSERT_TRUE(rep->writePdf(pdf));
    const QString text = pdfText(pdf);
    for (const char *part : {"ASHA KUMARI", "850.00", "250.00", "2800.00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part;

    // The viewer comes up over the demand bill screen's run.
    int pages = 0;
    withModal([&] { PreviewDemandBill({101, 102}, 4, 1); },
              [&](QWidget *w) { pages = static_cast<output::FrmCRviewer *>(w)->pageCount(); });
    EXPECT_GE(pages, 1);
    // Without its layout: said first, no viewer.
    QFile::remove(path);
    PreviewDemandBill({101}, 4, 1);
    EXPECT_EQ(msgs->texts(), QStringList{"layout not found: RPTDEMANDBILL"});
}

TEST_F(FeeBills, BillSheetAndCardPdfsForTheGallery)
{
    QString error;
    auto rep = output::openLayout(cnn(), QString::fromLatin1(kBillSheetLayout), &error);
    ASSERT_TRUE(rep);
    output::feedReport(*rep, billSheetTables(cnn(), {4, {}, {}}).tables);
    EXPECT_TRUE(rep->writePdf(reportsDir() + QStringLiteral("/RPTDBILL.pdf")));
    IdentityCards cards = openIdentityCards(cnn(), {1, 2}, {}, &error);
    ASSERT_TRUE(cards.report) << error.toStdString();
    EXPECT_TRUE(cards.report->writePdf(reportsDir() + QStringLiteral("/IDCARD.pdf")));
}

// ---- identity cards -------------------------------------------------------------------------

TEST_F(FeeBills, IdentityCardsFollowClassesAndSectionsWithPhotos)
{
    auto students = [&](const std::vector<qint64> &classes, const std::vector<qint64> &sections) {
        return sortedColumn(identityCardTables(cnn(), classes, sections)[0], "Admissionno");
    };
    cnn().exec(QStringLiteral("UPDATE Admission SET Transfer = 1 WHERE Admissionno = 104")); // keeps its card
    EXPECT_EQ(students({1, 2}, {}), (QStringList{"101", "102", "103", "104"}));
    EXPECT_EQ(students({1, 2}, {2}), (QStringList{"102", "104"}));
    EXPECT_EQ(students({1}, {1}), (QStringList{"101"}));

    // Two of the four have photos: two images in the PDF.
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    photo.save(&buf, "PNG");
    for (const char *adm : {"101", "103"})
        cnn().exec(QStringLiteral("INSERT INTO Spic (Sno, Spic) VALUES (?, ?)"), {QString::fromLatin1(adm), bytes});
    QString error;
    IdentityCards cards = openIdentityCards(cnn(), {1, 2}, {}, &error);
    ASSERT_TRUE(cards.report);
    const QString pdf = tempDir() + QStringLiteral("/cards.pdf");
    ASSERT_TRUE(cards.report->writePdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    p.waitForFinished(30000);
    const QStringList rows = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    int images = 0;
    for (const QString &r : rows.mid(2))
        if (r.contains(QLatin1String(" image ")))
            ++images;
    EXPECT_EQ(images, 2);
}

TEST_F(FeeBills, IdentityCardDesignSavedInTheViewerReplacesTheReportFoldersLayout)
{
    const QString layout = output::reportFolder(cnn()) + QStringLiteral("/IDCARD.json");
    const QByteArray before = [&] {
        QFile f(layout);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    withModal([&] { PrintIdentityCards(nullptr); },
              [&](QWidget *sopt) {
                  test::whenModal(QStringLiteral("FrmCRviewer"), [](QWidget *v) {
                      auto *viewer = static_cast<output::FrmCRviewer *>(v);
                      EXPECT_GE(viewer->pageCount(), 1);
                      viewer->showDesigner();
                      QString err;
                      EXPECT_TRUE(viewer->saveDesign(&err)) << err.toStdString();
                      viewer->close();
                  });
                  msgs->yes(); // every class's cards: said first
                  test::click(find<QPushButton>(sopt, "Command1"));
              });
    // The layout used was replaced (its earlier text kept in the backup folder).
    const QStringList backups = QDir(output::reportFolder(cnn()) + QStringLiteral("/LayoutBackup"))
                                    .entryList({QStringLiteral("IDCARD-*")}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    QFile b(output::reportFolder(cnn()) + QStringLiteral("/LayoutBackup/") + backups.first());
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), before);
    EXPECT_TRUE(QFile::exists(layout));
    EXPECT_FALSE(QFile::exists(output::savedDesignPath()));
}

// ---- header and footer lines ----------------------------------------------------------------

class HeaderFooterWindow : public FeeBills {
protected:
    // Opens the window through the settings' key and works it.
    void drive(const std::function<void(QWidget *)> &fn)
    {
        withModal([] { ui::ScreenRegistry::instance().open(QString::fromLatin1(kBillHeaderFooterKey)); },
                  [&](QWidget *w) {
                      fn(w);
                      msgs->yes();
                      test::click(find<QPushButton>(w, "Command4"));
                  });
    }
    QStringList stored() { return rows(QStringLiteral("SELECT Header1, Header2, Footer3 FROM MFBHF")); }
};

TEST_F(HeaderFooterWindow, TypedLettersInCapitalsOneRowAndAnAuditRowPerAccept)
{
    cnn().exec(QStringLiteral("DELETE FROM MFBHF"));
    drive([&](QWidget *w) {
        auto *t1 = find<QLineEdit>(w, "Text1");
        EXPECT_TRUE(t1->text().isEmpty());
        EXPECT_EQ(t1->maxLength(), 255);
        test::focus(t1);
        QTest::keyClicks(t1, QStringLiteral("  st. mary's school "));
        EXPECT_EQ(t1->text(), "  ST. MARY'S SCHOOL ");
        test::pressKey(t1, Qt::Key_Return);
        EXPECT_EQ(test::focused(), find<QLineEdit>(w, "Text2"));
        find<QLineEdit>(w, "Text8")->setText(QStringLiteral("Pasted keeps case"));
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
        EXPECT_EQ(t1->text(), "  ST. MARY'S SCHOOL "); // not reloaded
    });
    EXPECT_EQ(stored(), QStringList{"ST. MARY'S SCHOOL||Pasted keeps case"});
    EXPECT_EQ(auditRows(), (QStringList{"Print Header/Footer|  ST. MARY'S SCHOOL |Modified",
                                        "Print Header/Footer|  ST. MARY'S SCHOOL |Modified"}));
    EXPECT_TRUE(cnn().scalar(QStringLiteral("SELECT Header2 FROM MFBHF")).isNull());
    // The window opens with the stored lines.
    drive([&](QWidget *w) { EXPECT_EQ(find<QLineEdit>(w, "Text8")->text(), "Pasted keeps case"); });
}

TEST_F(HeaderFooterWindow, NoRightOrAFailingSaveKeepsTheOldRow)
{
    withhold({{"mnuscrollRaridiInfo", 0, "Entry"}});
    BillHeaderFooter hf;
    hf.lines[0] = QStringLiteral("NEW SCHOOL");
    EXPECT_FALSE(SaveBillHeaderFooter(cnn(), hf).saved);
    EXPECT_EQ(stored(), QStringList{"SUNRISE PUBLIC SCHOOL|RANCHI|"});
    EXPECT_TRUE(auditRows().isEmpty());
    users::OperatorRights::current().reset();

    // The audit row cannot be written: the lines stay as they were.
    cnn().exec(QStringLiteral("DROP TABLE Userlog"));
    drive([&](QWidget *w) {
        find<QLineEdit>(w, "Text1")->setText(QStringLiteral("NEW SCHOOL"));
        msgs->yes();
        test::click(find<QPushButton>(w, "Command2"));
        EXPECT_EQ(msgs->last(), "Header/Footer Not Saved ???");
    });
    EXPECT_EQ(stored(), QStringList{"SUNRISE PUBLIC SCHOOL|RANCHI|"});
}

// ---- the demand bill screen's previews --------------------------------------------------------

TEST_F(FeeBills, DemandBillScreenPreviewsTheShownBill)
{
    int pages = 0;
    withModal([] { OpenDemandBillCreation(nullptr, 7, 1); },
              [&](QWidget *screen) {
                  test::whenModal(QStringLiteral("FrmCRviewer"), [&](QWidget *v) {
                      pages = static_cast<output::FrmCRviewer *>(v)->pageCount();
                      v->close();
                  });
                  msgs->yes();
                  test::click(find<QPushButton>(screen, "Command5"));
              });
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(msgs->texts(), QStringList{"Print Preview  !!!\rAre you Sure ?"});
}

} // namespace

namespace {

// Pictures of the bill print windows and the header and footer window.
TEST_F(FeeBills, GalleryPictures)
{
    auto &reg = ui::ScreenRegistry::instance();
    QPointer<QWidget> cls = reg.open(QString::fromLatin1(kClassBillSheetMenuKey));
    ASSERT_TRUE(cls);
    test::showWindow(cls);
    find<QListWidget>(cls, "List1")->item(0)->setSelected(true);
    EXPECT_FALSE(test::saveScreenshot(cls, QStringLiteral("FrmPrintFeebill")).isEmpty());
    QPointer<QWidget> st = reg.open(QString::fromLatin1(kStudentBillSheetMenuKey));
    ASSERT_TRUE(st);
    test::showWindow(st);
    test::closePopups();
    auto *month = find<QComboBox>(st, "Combo1");
    month->setCurrentIndex(month->findText(QStringLiteral("JULY 2024")));
    find<QLineEdit>(st, "Text1")->setText(QStringLiteral("4"));
    auto *cl = find<QComboBox>(st, "Combo2");
    cl->setCurrentIndex(0);
    find<QLineEdit>(st, "Text2")->setText(QStringLiteral("1"));
    test::closePopups();
    EXPECT_FALSE(test::saveScreenshot(st, QStringLiteral("FrmPrintSFeebill")).isEmpty());
    withModal([] { ShowBillHeaderFooterWindow(nullptr); },
              [&](QWidget *w) { EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("frmFeebillHF")).isEmpty()); });
}

} // namespace
