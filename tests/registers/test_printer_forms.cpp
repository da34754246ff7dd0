// Text prints on a character printer's continuous stationery, on a bench school year
// (bench/BenchData.h: students admitted through the admission save, fee months billed
// by the billing run, receipts through their saves): the file that Save writes, fed as
// it is to a printer whose form is the print's lines per page, prints page k on form k
// from its top, no form fed blank and no more forms than pages. The class demand bill
// sheet (three bills a band, with and without the bills' header and footer lines), the
// school fee register by months and the class-wise students list (strips of columns),
// and the daily collection register of the report engine, at 60, 66 and 72 lines, with
// and without the heading and the page footer.

#include "BenchYearFixture.h"

#ifdef RARIDI_REGISTERS_BENCHDATA
#include "fees/bills/ModFeebillHF.h"
#include "output/DefaultLayouts.h"
#include "output/GroupedList.h"
#include "output/RegisterRows.h"
#include "output/TextPrint.h"
#include "registers/ClassBillSheet.h"
#include "registers/StudentPrintouts.h"
#include "registers/StudentRegisters.h"
#include "registers/feeregister/FeeRegisterWindows.h"
#include "registers/feeregister/SchoolFeeRegister.h"
#include "report/Report.h"
#include "support/TextPages.h"
#include "ui/FlexGrid.h"

#include <QDir>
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
    // The bills' header and footer lines: two of each.
    static fees::BillHeaderFooter billHeaderFooter()
    {
        fees::BillHeaderFooter lines;
        lines.lines = {QStringLiteral("SUNRISE PUBLIC SCHOOL"), QStringLiteral("MAIN ROAD, DHANBAD"), {}, {}, {},
                       QStringLiteral("Fees are due by the 10th"), QStringLiteral("Late fine after the due date"), {}};
        return lines;
    }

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
// next page; two bands on a page still stand a blank row apart.
TEST_F(PrinterForms, ClassBillsTakeLittleMorePaperWithThePageFooter)
{
    const std::vector<ClassBillRecord> bills = firstMonthBills();
    ASSERT_GT(bills.size(), 200u);
    ui::FlexGrid grid;
    renderClassBillSheet(grid, buildClassBillSheet(classBillOptions(3, true, billHeaderFooter()), bills));
    const output::GridSnapshot snapshot = output::GridSnapshot::fromGrid(grid);
    const QString title = QString::fromLatin1(kMonthlyClassDemandBillsTitle);
    for (const int length : {60, 66, 72}) {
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
                    << length << " lines, page " << p + 1 << ": a band stands right under \"" << above.toStdString() << "\"";
            }
        }
    }
}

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
