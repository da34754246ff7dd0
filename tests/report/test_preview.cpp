// The print preview of a long report: it draws the pages that come into view, not the
// whole report; each page it shows is the page as the report draws it, at any zoom; it
// keeps only the pages in view drawn; and the report printed after paging through the
// preview prints every page as it prints without one.

#include "SampleData.h"
#include "report/Report.h"
#include "report/ReportPreview.h"

#include <QApplication>
#include <QPrinter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

using namespace raridi::report;
using namespace raridi::report::test;

namespace {

// A ledger of `lines` lines, some fifty to a page, "Page n of m" at the foot of each;
// its page header holds a text too wide for its box, cut on every page that is drawn.
std::unique_ptr<Report> longLedger(int lines)
{
    Layout l;
    l.tables = {TableDef{QStringLiteral("L"), {}}};
    auto text = [](const char *name, ObjectKind kind, const QString &what, int width) {
        ReportObject o;
        o.name = QString::fromLatin1(name);
        o.kind = kind;
        (kind == ObjectKind::Text ? o.text : o.expression) = what;
        o.width = width;
        o.height = 260;
        return o;
    };
    l.addSection(SectionType::PageHeader, 0, 400).objects = {
        text("Party", ObjectKind::Text, QStringLiteral("CITY STATIONERS, PLOT 14, INDUSTRIAL ESTATE, SATPUR"), 1500)};
    l.addSection(SectionType::Detail, 0, 280).objects = {text("Line", ObjectKind::Field, QStringLiteral("{L.Text}"), 6000)};
    l.addSection(SectionType::PageFooter, 0, 300).objects = {text(
        "PPage", ObjectKind::Formula, QStringLiteral("'Page ' & ToText(PageNumber) & ' of ' & ToText(TotalPageCount)"), 4000)};
    EXPECT_EQ(l.validate(), QStringList());
    auto r = std::make_unique<Report>(l);
    DataTable t({QStringLiteral("Text")}, {});
    for (int i = 1; i <= lines; ++i)
        t.rows.append({QStringLiteral("LINE %1 OF THE LEDGER").arg(i)});
    r->setTables({t});
    return r;
}

// The pages the report drew since clipped texts were watched: each drawn page cuts the
// page header's text once.
QSet<int> pagesDrawnBy(const Report &r)
{
    QSet<int> pages;
    for (const ClippedText &c : r.clippedTexts())
        if (c.object == QLatin1String("Party"))
            pages << c.page;
    return pages;
}

// What the preview's viewport shows now.
QImage shown(ReportPreview &p)
{
    return p.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The part of page `page` in view, as the viewport shows it and as the report draws
// the page at the preview's zoom.
void expectPageAsDrawn(ReportPreview &p, Report &r, int page, const char *what)
{
    const QImage view = shown(p);
    const QRect at = p.pageRect(page);
    const QRect inView = at & view.rect();
    ASSERT_FALSE(inView.isEmpty()) << what;
    const QImage drawn = r.pageImage(page - 1, p.zoomFactor() * p.logicalDpiY()).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), at.size()) << what;
    EXPECT_TRUE(view.copy(inView) == drawn.copy(inView.translated(-at.topLeft()))) << what << ": page " << page;
}

// The text of each page of a PDF.
QStringList pdfPages(const QString &pdf)
{
    QStringList pages = pdfText(pdf).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString printed(Report &r, const QString &pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QString error;
    EXPECT_TRUE(r.print(printer, &error)) << error.toStdString();
    return pdf;
}

} // namespace

TEST(ReportPreview, DrawsOnlyThePagesInViewEachAsTheReportDrawsIt)
{
    auto report = longLedger(400);
    Report &r = *report;
    const int pages = r.pageCount();
    ASSERT_GE(pages, 6);
    r.watchClippedTexts(true);
    ReportPreview preview(r);
    preview.resize(700, 800);   // narrower than a page is high: one page in view
    preview.show();
    QApplication::processEvents();
    EXPECT_EQ(preview.pageCount(), pages);
    expectPageAsDrawn(preview, r, 1, "opened");
    EXPECT_EQ(pagesDrawnBy(r), QSet<int>{1}) << "the preview drew pages it does not show";
    EXPECT_EQ(preview.pagesKept(), QList<int>{1});

    // Keys and zoom steps, one after the other: the page each leaves in view, drawn as
    // the report draws it; the preview keeps drawn only that page and its neighbours.
    const struct {
        const char *what;
        std::function<void()> step;
        int page;
    } steps[] = {
        {"End", [&] { QTest::keyClick(&preview, Qt::Key_End); }, pages},
        {"PageUp", [&] { QTest::keyClick(&preview, Qt::Key_PageUp); }, pages - 1},
        {"zoom in", [&] { preview.zoomIn(1.25); }, pages - 1},
        {"Home", [&] { QTest::keyClick(&preview, Qt::Key_Home); }, 1},
        {"PageDown", [&] { QTest::keyClick(&preview, Qt::Key_PageDown); }, 2},
        {"fit in view", [&] { preview.fitInView(); }, 2},
        {"fit to width", [&] { preview.fitToWidth(); }, 2},
        {"a page further", [&] { preview.setCurrentPage(3); }, 3},
    };
    for (const auto &s : steps) {
        s.step();
        EXPECT_EQ(preview.currentPage(), s.page) << s.what;
        expectPageAsDrawn(preview, r, s.page, s.what);
        for (int kept : preview.pagesKept())
            EXPECT_LE(std::abs(kept - s.page), 1) << s.what << ": page " << kept << " is kept drawn";
    }
    // Only pages gone to were drawn.
    EXPECT_EQ(pagesDrawnBy(r), (QSet<int>{1, 2, 3, pages - 1, pages}));
}

TEST(ReportPreview, AReportPrintedFromThePreviewPrintsAsWithoutIt)
{
    QTemporaryDir tmp;
    auto direct = longLedger(400);
    const QStringList expected = pdfPages(printed(*direct, tmp.filePath(QStringLiteral("direct.pdf"))));
    ASSERT_GE(expected.size(), 6);
    EXPECT_TRUE(expected.last().contains(QStringLiteral("LINE 400 OF THE LEDGER")));
    EXPECT_TRUE(expected.last().contains(QStringLiteral("Page %1 of %1").arg(expected.size())));

    auto report = longLedger(400);
    ReportPreview preview(*report);
    preview.resize(700, 800);
    preview.show();
    QApplication::processEvents();
    preview.setCurrentPage(preview.pageCount());
    preview.zoomIn(1.5);
    shown(preview);
    EXPECT_EQ(preview.pageCount(), int(expected.size()));
    EXPECT_EQ(pdfPages(printed(*report, tmp.filePath(QStringLiteral("previewed.pdf")))), expected);
}
