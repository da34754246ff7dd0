// Text prints on a character printer's continuous stationery, on a bench school year
// (bench/BenchData.h: students admitted through the admission save, fee months billed
// by the billing run, receipts through their saves): the file that Save writes, fed as
// it is to a printer whose form is the print's lines per page, prints page k on form k
// from its top, no form fed blank and no more forms than pages. The class demand bill
// sheet (three bills a band, with and without the bills' header and footer lines), the
// school fee register by months and the class-wise students list (strips of columns),
// and the daily collection register of the report engine, at 60, 66 and 72 lines, with
// and without the heading and the page footer. The class demand bill sheet's paper with
// the page footer and without it, and the fee bill sheet's pages on every route.

#include "BenchYearFixture.h"

#ifdef RARIDI_REGISTERS_BENCHDATA
#include "fees/bills/ModFeebillHF.h"
#include "fees/bills/ModStudentFeeBillPrint.h"
#include "output/DefaultLayouts.h"
#include "output/GroupedList.h"
#include "output/OutputSeams.h"
#include "output/PrintStyles.h"
#include "output/RegisterRows.h"
#include "output/TextPrint.h"
#include "output/TextPrintPreview.h"
#include "platform/Shell.h"
#include "registers/ClassBillSheet.h"
#include "registers/StudentPrintouts.h"
#include "registers/StudentRegisters.h"
#include "registers/feeregister/FeeRegisterWindows.h"
#include "registers/feeregister/SchoolFeeRegister.h"
#include "report/Report.h"
#include "support/BooksCheck.h"
#include "support/TextPages.h"
#include "ui/FlexGrid.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <sstream>

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using namespace registers;

class PrinterForms : public BenchYearTest {
protected:
    PrinterForms() : BenchYearTest(Date(2024, 6, 15), bench::SchoolYearSize{240, 2, 0, 2}) {}

    QStringList names(const char *sql)
    {
        QStringList out;
        auto rs = cnn().query(QString::fromLatin1(sql));
        while (rs.next())
            out << rs.text(0);
        return out;
    }

    // The class demand bills of the first fee month, every class.
    std::vector<ClassBillRecord> firstMonthBills()
    {
        MonthClassCriteria criteria;
        criteria.months = names("SELECT FeeMonthname FROM FeeMonth WHERE FeeMonthno = 1");
        criteria.classes = names("SELECT Class FROM Class");
        return readClassBills(cnn(), criteria);
    }
public:
    // The bills' header and footer lines: two of each.
    static fees::BillHeaderFooter billHeaderFooter()
    {
        fees::BillHeaderFooter lines;
        lines.lines = {QStringLiteral("SUNRISE PUBLIC SCHOOL"), QStringLiteral("MAIN ROAD, DHANBAD"), {}, {}, {},
                       QStringLiteral("Fees are due by the 10th"), QStringLiteral("Late fine after the due date"), {}};
        return lines;
    }

protected:
    // The grid's text print at each page length, with the school's heading, the title
    // and both footers on every page and with none of them, checked on the forms.
    void expectGridOnForms(const ui::FlexGrid &grid, const QString &title, const std::string &what)
    {
        const output::GridSnapshot snapshot = output::GridSnapshot::fromGrid(grid);
        const QString heading = QStringLiteral("SUNRISE PUBLIC SCHOOL ( APR 2024 - MAR 2025 )::MAIN ROAD, DHANBAD");
        for (const int length : {60, 66, 72}) {
            for (const bool headerFooter : {false, true}) {
                output::TextPrintSettings s;
                s.linesPerPage = length;
                s.headerAllPages = s.titleAllPages = s.pageNumber = s.dateTime = headerFooter;
                s.now = QDateTime(QDate(2024, 6, 15), QTime(11, 5));
                std::ostringstream named;
                named << what << ", " << length << " lines, heading and footer " << headerFooter;
                const QStringList lines = output::gridTextLines(snapshot, title, heading, s);
                expectPagesOnForms(output::gridText(snapshot, title, heading, s), length, textPages(lines, s),
                                   named.str());
            }
        }
    }
};

TEST_F(PrinterForms, GridTextPrintsPrintEachPageOnItsOwnForm)
{
    // The class demand bills of the first fee month, three a band.
    const std::vector<ClassBillRecord> bills = firstMonthBills();
    ASSERT_GT(bills.size(), 200u);
    const fees::BillHeaderFooter lines = billHeaderFooter();
    for (const bool billLines : {false, true}) {
        ui::FlexGrid grid;
        renderClassBillSheet(grid, buildClassBillSheet(classBillOptions(3, billLines, lines), bills));
        expectGridOnForms(grid, QString::fromLatin1(kMonthlyClassDemandBillsTitle),
                          billLines ? "class bills with their header and footer" : "class bills");
    }

    // The school fee register by months: its heads in strips of columns.
    {
        ui::FlexGrid grid;
        output::renderRegister(grid, buildMonthWiseFeeRegister(readMonthWiseFeeRegister(cnn()), feeRegisterHeadingMeasure()));
        ASSERT_GT(grid.Cols(), 12);
        expectGridOnForms(grid, QStringLiteral("RARIDI FEE REGISTER"), "fee register");
    }

    // The class-wise students list of every student.
    {
        RegisterCriteria c;
        c.status = RegisterStatus::All;
        c.classes = names("SELECT Class FROM Class");
        const RegisterList list =
            buildStudentRegister(StudentGrouping::Class, readRegisterStudents(cnn(), StudentGrouping::Class, c));
        ASSERT_GT(list.rows.size(), 240u);
        ui::FlexGrid grid;
        output::fillGroupedGrid(grid, list.columns, list.rows);
        expectGridOnForms(grid, QStringLiteral("RARIDI STUDENT LIST [ CLASS WISE ]"), "class-wise students list");
    }
}

// The class demand bill sheet with its bills' header and footer lines, three bills a
// band, at 60, 66 and 72 lines: with the page number and the date at every page's foot
// (the three lines they take) it takes at most a fifth more pages than without them, for
// the blank rows above a band give way where keeping them would push the band to the
// next page; two bands on a page still stand a blank row apart. The bills' lines of the
// earlier tests make bands of 33 lines, which never pair on a 66-line form; a header of
// the school's name alone makes bands of 30, two of which, with the page's title and one
// blank row between them, fill 62 of the 63 lines above the page footer (at 60 lines
// they pair only without it, on pages that the 57 lines above it cannot match).
TEST_F(PrinterForms, ClassBillsTakeLittleMorePaperWithThePageFooter)
{
    const std::vector<ClassBillRecord> bills = firstMonthBills();
    ASSERT_GT(bills.size(), 200u);
    fees::BillHeaderFooter nameOnly;
    nameOnly.lines = {QStringLiteral("SUNRISE PUBLIC SCHOOL"), {}, {}, {}, {}, {}, {}, {}};
    const struct {
        const char *what;
        fees::BillHeaderFooter lines;
        std::vector<int> lengths;
    } headers[] = {{"two lines of header and of footer", billHeaderFooter(), {60, 66, 72}},
                   {"the school's name alone", nameOnly, {66, 72}}};
    const QString title = QString::fromLatin1(kMonthlyClassDemandBillsTitle);
    for (const auto &h : headers) {
        SCOPED_TRACE(h.what);
        ui::FlexGrid grid;
        renderClassBillSheet(grid, buildClassBillSheet(classBillOptions(3, true, h.lines), bills));
        const output::GridSnapshot snapshot = output::GridSnapshot::fromGrid(grid);
        for (const int length : h.lengths) {
            auto pagesOf = [&](bool footer) {
                output::TextPrintSettings s;
                s.linesPerPage = length;
                s.pageNumber = s.dateTime = footer;
                s.now = QDateTime(QDate(2024, 6, 15), QTime(11, 5));
                return textPages(output::gridTextLines(snapshot, title, QString(), s), s);
            };
            const QList<QStringList> plain = pagesOf(false), footed = pagesOf(true);
            EXPECT_LE(footed.size() * 5, plain.size() * 6)
                << length << " lines: " << footed.size() << " pages with the page footer, " << plain.size() << " without";
            // A band opens with the school's name: above it its group's title, the page's
            // title or a blank row, never the last line of the band before.
            for (qsizetype p = 0; p < footed.size(); ++p) {
                const QStringList &page = footed.at(p);
                for (qsizetype i = 1; i < page.size(); ++i) {
                    if (!page.at(i).trimmed().startsWith(QStringLiteral("SUNRISE PUBLIC SCHOOL")))
                        continue;
                    const QString above = page.at(i - 1).trimmed();
                    EXPECT_TRUE(above.isEmpty() || above == title || above.startsWith(QStringLiteral("DEMAND BILLS OF")))
                        << length << " lines, page " << p + 1 << ": a band stands right under \"" << above.toStdString()
                        << "\"";
                }
            }
        }
    }
}

// Fees > "Fee Bill Sheet - Class Wise" for the second fee month (whose bills, as every
// later month's, have rows of earlier dues), of one class and of the whole school:
// printed (on A4 sheets), its file sent as it is to forms of 66 lines and of the page
// length it was written with, and previewed, it takes as many pages as hold its bills'
// lines: none of them blank. Every bill is on it.
TEST_F(PrinterForms, FeeBillSheetTakesOnlyPagesThatHoldItsBills)
{
    output::installDefaultLayouts(output::reportFolder(cnn()));
    const QString pdf = tempDir() + QStringLiteral("/sheets.pdf");
    output::setPrinterProvider([pdf] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        p->setPageSize(QPageSize(QPageSize::A4));
        return p;
    });
    QList<QStringList> previewed;
    output::setModalRunner([&previewed](QDialog &d) {
        if (auto *preview = qobject_cast<output::FrmTextPreview *>(&d))
            for (int p = 1; p <= preview->pageCount(); ++p) {
                preview->goToPage(p);
                previewed << preview->pageText().split(QLatin1Char('\n'));
            }
        return 0;
    });
    // How many of the pages hold a printed character.
    auto holdingLines = [](const QList<QStringList> &pages) {
        return std::count_if(pages.begin(), pages.end(), [](const QStringList &page) {
            return std::any_of(page.begin(), page.end(), [](const QString &l) { return !l.trimmed().isEmpty(); });
        });
    };
    const qint64 month = 2;
    const qint64 oneClass = codes(QStringLiteral("SELECT MIN(Classcode) FROM StudentFeestruct WHERE Feemonth = 2")).value(0);
    const struct {
        const char *what;
        std::vector<qint64> classes;
        QString bills;
    } cases[] = {
        {"one class", {oneClass}, QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct WHERE Feemonth = 2 AND Classcode = ?")},
        {"the whole school", {}, QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct WHERE Feemonth = 2")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int bills = column(c.bills, c.classes.empty() ? db::Params{} : db::Params{oneClass}).value(0).toInt();
        ASSERT_GT(bills, 10);

        QFile::remove(pdf);
        const fees::BillSheetOutcome printed = fees::PrintClassBillSheets(month, c.classes, 1);
        ASSERT_TRUE(printed.handedOn) << printed.error.toStdString();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(60000));
        QList<QStringList> sheets;
        for (const QString &sheet : QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f')))
            sheets << sheet.split(QLatin1Char('\n'));
        sheets.removeLast(); // after the last sheet's feed
        EXPECT_EQ(holdingLines(sheets), sheets.size()) << "printed on A4 sheets";

        QFile f(printed.file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString bytes = QString::fromLocal8Bit(f.readAll());
        EXPECT_EQ(bytes.count(QStringLiteral("MONTHLY DEMAND BILL")), bills);
        for (const int length : {66, int(printed.linesPerPage)}) {
            const QList<QStringList> forms = printedForms(bytes, length);
            EXPECT_EQ(holdingLines(forms), formsFed(bytes, length)) << "sent to forms of " << length << " lines";
        }

        previewed.clear();
        platform::ShellRecorder noProgram(false);
        EXPECT_TRUE(fees::PrintClassBillSheets(month, c.classes, 0).handedOn);
        ASSERT_FALSE(previewed.isEmpty());
        EXPECT_EQ(holdingLines(previewed), previewed.size()) << "previewed";
    }
    output::setModalRunner({});
    output::setPrinterProvider({});
}

// A school of 240 students billed for its first fee months (GetParam() of them) through
// the billing run, some bills paid by receipts, with the school's header and footer lines
// on its bills (two of each).
class FeeBillSheetSheets : public BenchYearTest, public ::testing::WithParamInterface<int> {
protected:
    FeeBillSheetSheets() : BenchYearTest(Date(2024, 6, 15), 240, GetParam()) {}
};

// Fees > "Fee Bill Sheet - Class Wise" for the school's last fee month billed: its first
// (no earlier dues anywhere in the data file) or its second, of one class and of the whole
// school, with the generator's short names and with a long name (two lines on the bill)
// for a student in three: the file is one page, and printed on A4 sheets, from the
// window's Print and from its text preview's, every bill stands whole on one sheet (from
// the school's name above it to its signatory and cut line) and every bill is printed.
TEST_P(FeeBillSheetSheets, EveryBillPrintsWholeOnOneSheet)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    output::installDefaultLayouts(output::reportFolder(cnn()));
    ASSERT_TRUE(fees::SaveBillHeaderFooter(cnn(), PrinterForms::billHeaderFooter()).saved);
    const QString pdf = tempDir() + QStringLiteral("/sheets.pdf");
    output::setPrinterProvider([pdf] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        p->setPageSize(QPageSize(QPageSize::A4));
        return p;
    });
    // The sheets of the PDF printed last, as their lines.
    auto printedSheets = [&pdf] {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(60000));
        QList<QStringList> sheets;
        for (const QString &sheet : QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f')))
            sheets << sheet.split(QLatin1Char('\n'));
        sheets.removeLast(); // after the last sheet's feed
        return sheets;
    };
    // Every sheet holds whole bills only: its first line that prints is a bill's first (the
    // school's name), its last a bill's last (the signatory, or the cut line under it), and
    // between them each bill that opens closes before the next opens. Gives the bills.
    auto expectWholeBills = [](const QList<QStringList> &sheets, const std::string &route) {
        const QRegularExpression rule(QStringLiteral("^[-_ ]+$"));
        int bills = 0;
        for (qsizetype k = 0; k < sheets.size(); ++k) {
            bool open = false, whole = true;
            QString last;
            for (const QString &l : sheets.at(k)) {
                const QString t = l.trimmed();
                if (t.isEmpty())
                    continue;
                if (t.startsWith(QStringLiteral("SUNRISE PUBLIC SCHOOL"))) {
                    whole = whole && !open;
                    open = true;
                    ++bills;
                } else if (t.startsWith(QStringLiteral("Authorised Signatory"))) {
                    whole = whole && open;
                    open = false;
                } else if (!open && !(rule.match(t).hasMatch() && last.startsWith(QStringLiteral("Authorised")))) {
                    whole = false; // a piece of a bill begun on the sheet before
                }
                if (!rule.match(t).hasMatch())
                    last = t;
            }
            EXPECT_TRUE(whole && !open) << route << ": sheet " << k + 1 << " of " << sheets.size()
                                        << " holds part of a bill:\n" << sheets.at(k).join(QLatin1Char('\n')).toStdString();
        }
        return bills;
    };
    const qint64 month = GetParam();
    const qint64 oneClass = codes(QStringLiteral("SELECT MIN(Classcode) FROM StudentFeestruct")).value(0);
    const QString longName = QStringLiteral("LAKSHMINARAYANAN VENKATASUBRAMANIAN IYER");
    for (const bool longNames : {false, true}) {
        if (longNames)
            cnn().exec(QStringLiteral("UPDATE Admission SET Studentname = ? WHERE Admissionno % 3 = 0"), {longName});
        for (const bool school : {false, true}) {
            std::ostringstream named;
            named << (school ? "the whole school" : "one class") << ", fee month " << month
                  << (longNames ? ", long names" : ", short names");
            SCOPED_TRACE(named.str());
            const std::vector<qint64> classes = school ? std::vector<qint64>{} : std::vector<qint64>{oneClass};
            const int bills = column(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct WHERE Feemonth = ?")
                                         + (school ? QString() : QStringLiteral(" AND Classcode = ?")),
                                     school ? db::Params{month} : db::Params{month, oneClass})
                                  .value(0)
                                  .toInt();
            ASSERT_GT(bills, 10);

            QFile::remove(pdf);
            const fees::BillSheetOutcome printed = fees::PrintClassBillSheets(month, classes, 1);
            ASSERT_TRUE(printed.handedOn) << printed.error.toStdString();
            EXPECT_EQ(expectWholeBills(printedSheets(), "the window's Print"), bills);
            QFile f(printed.file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString bytes = QString::fromLocal8Bit(f.readAll());
            EXPECT_FALSE(bytes.contains(QLatin1Char('\f'))) << "the file is one page";
            EXPECT_EQ(bytes.count(QStringLiteral("MONTHLY DEMAND BILL")), bills);
            EXPECT_EQ(printedForms(bytes, int(printed.linesPerPage)).size(), 1);

            // The text preview's Print, where no program of the desktop opens the file.
            QFile::remove(pdf);
            platform::ShellRecorder noProgram(false);
            output::setModalRunner([this](QDialog &d) {
                if (auto *preview = qobject_cast<output::FrmTextPreview *>(&d)) {
                    msgs->yes();
                    preview->CmdPrint->click();
                }
                return 0;
            });
            EXPECT_TRUE(fees::PrintClassBillSheets(month, classes, 0).handedOn);
            output::setModalRunner({});
            EXPECT_EQ(expectWholeBills(printedSheets(), "the text preview's Print"), bills);
        }
    }
    output::setPrinterProvider({});
}

INSTANTIATE_TEST_SUITE_P(FirstAndSecondMonth, FeeBillSheetSheets, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int> &p) { return p.param == 1 ? "FirstMonth" : "SecondMonth"; });

// The report engine's text pages: the year's daily collection register, with its page
// heading and footer and without them.
TEST_F(PrinterForms, ReportTextPagesPrintEachPageOnItsOwnForm)
{
    const QString folder = tempDir() + QStringLiteral("/layouts");
    QDir().mkpath(folder);
    output::installDefaultLayouts(folder);
    QString error;
    auto rep = report::Report::open(folder + QStringLiteral("/COLLREG.json"), &error);
    ASSERT_TRUE(rep) << error.toStdString();
    rep->setTables(collectionRegisterTables(cnn(), kYearFrom, kYearTo));
    for (const bool headerFooter : {true, false}) {
        for (report::Section &s : rep->layout().sections)
            if (s.type == report::SectionType::PageHeader || s.type == report::SectionType::PageFooter)
                s.suppress = !headerFooter;
        for (const int length : {60, 66, 72}) {
            report::TextExportOptions o;
            o.linesPerPage = length;
            o.charsPerInch = 17;
            std::ostringstream what;
            what << "daily collection register, " << length << " lines, heading and footer " << headerFooter;
            const QList<QStringList> pages = rep->textPages(o);
            ASSERT_GT(pages.size(), 3) << what.str();
            expectPagesOnForms(rep->toText(o), length, pages, what.str());
        }
    }
}

} // namespace
} // namespace raridi::test
#endif
