// The PDF file the engine writes itself, read back with poppler's tools: its text as a
// reader copies it out (accents, ligatures, the rupee sign, wrapped and bold lines), its
// pages one for one with the engine's, and each page drawn as the preview draws it.

#include "SampleData.h"
#include "report/Report.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace raridi::report;
using namespace raridi::report::test;

namespace {

// An object of the kind at its place, in twips.
ReportObject placed(ObjectKind kind, const QString &name, int x, int y, int width, int height)
{
    ReportObject o;
    o.name = name;
    o.kind = kind;
    o.x = x;
    o.y = y;
    o.width = width;
    o.height = height;
    return o;
}

ReportObject field(const QString &name, int x, int y, int width, int height)
{
    ReportObject o = placed(ObjectKind::Field, name, x, y, width, height);
    o.expression = QStringLiteral("{T.%1}").arg(name);
    return o;
}

ReportObject box(const QString &name, int x, int y, int width, int height, const QString &fill, int radius = 0)
{
    ReportObject o = placed(ObjectKind::Box, name, x, y, width, height);
    o.fill = fill;
    o.radius = radius;
    o.lineWidth = 15;
    return o;
}

ReportObject rule(const QString &name, int x, int y, int width, LineStyle style)
{
    ReportObject o = placed(ObjectKind::Line, name, x, y, width, 0);
    o.lineWidth = 20;
    o.lineStyle = style;
    return o;
}

// A bill-like record: a number, a name, a wrapped note, a bold amount on the right, a
// framed and filled caption, rules solid and dotted, a rounded box.
struct Bills {
    Layout layout;
    QList<QVariantList> rows;
};

Bills bills(int count)
{
    Bills b;
    Layout &l = b.layout;
    l.tables = {TableDef{QStringLiteral("T"), {}}};
    Section &da = l.addSection(SectionType::Detail, 0, 1500);
    ReportObject no = field(QStringLiteral("No"), 0, 0, 1500, 260);
    ReportObject name = field(QStringLiteral("Name"), 1600, 0, 4000, 260);
    ReportObject note = field(QStringLiteral("Note"), 0, 320, 5600, 260);
    note.canGrow = true;
    ReportObject amount = field(QStringLiteral("Amount"), 5700, 0, 3000, 260);
    amount.align = Align::Right;
    FontSpec bold;
    bold.size = 11;
    bold.bold = true;
    amount.font = bold;
    ReportObject caption = field(QStringLiteral("Caption"), 5700, 400, 3000, 300);
    caption.border = 10;
    caption.background = QStringLiteral("#ffd0d0");
    caption.color = QStringLiteral("#0000c0");
    caption.align = Align::Center;
    da.objects = {no,
                  name,
                  note,
                  amount,
                  caption,
                  rule(QStringLiteral("Under1"), 0, 1000, 8700, LineStyle::Solid),
                  rule(QStringLiteral("Cut1"), 0, 1400, 8700, LineStyle::Dot),
                  box(QStringLiteral("Stamp1"), 7200, 1050, 1400, 300, QStringLiteral("#40a040"), 60)};
    for (int i = 1; i <= count; ++i)
        b.rows.append({QStringLiteral("No. %1").arg(i), QStringLiteral("Ågård Müller %1").arg(i),
                       QStringLiteral("The office's fifty fluffy files of record %1 wait for the clerk to file them "
                                      "in the cupboard by the window before the end of the month")
                           .arg(i),
                       QStringLiteral("₹ %1,250.00").arg(i), QStringLiteral("PAID %1").arg(i)});
    return b;
}

QString squeezed(QString text)
{
    return text.simplified();
}

// The page as poppler draws it from the PDF, at `dpi`.
QImage popplerPage(const QString &pdf, int page, int dpi, const QString &dir)
{
    const QString stem = dir + QStringLiteral("/page%1").arg(page);
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                                         QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                                         QStringLiteral("-png"), pdf, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// How much of the ink of one picture has no ink of the other within a pixel of it, as
// a share of all ink (either way); and how many inked pixels there are.
struct Likeness {
    double unmatched = 1;
    int ink = 0;
};
Likeness likeness(const QImage &a, const QImage &b)
{
    const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
    auto inked = [](const QImage &img, int x, int y) { return qGray(img.pixel(x, y)) < 200; };
    auto near = [&](const QImage &img, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px >= 0 && py >= 0 && px < w && py < h && inked(img, px, py))
                    return true;
            }
        return false;
    };
    int ink = 0, unmatched = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool ia = inked(a, x, y), ib = inked(b, x, y);
            ink += ia + ib;
            unmatched += (ia && !near(b, x, y)) + (ib && !near(a, x, y));
        }
    return {ink ? double(unmatched) / ink : 0.0, ink};
}

TEST(ReportPdf, TextReadsBackAsWrittenPageByPage)
{
    ASSERT_FALSE(runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-v")}).isNull() && !QFileInfo::exists(QStringLiteral("/usr/bin/pdfinfo")));
    QTemporaryDir tmp;
    struct Case {
        int records;
        const char *what;
    } cases[] = {{1, "one record"}, {9, "a page and a part"}, {40, "several pages"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Bills b = bills(c.records);
        ASSERT_EQ(b.layout.validate(), QStringList());
        Report r(b.layout);
        r.setTables({DataTable({"No", "Name", "Note", "Amount", "Caption"}, b.rows)});
        const QString pdf = tmp.filePath(QStringLiteral("bills%1.pdf").arg(c.records));
        QString error;
        ASSERT_TRUE(r.writePdf(pdf, &error)) << error.toStdString();
        const int pages = r.pageCount();
        EXPECT_EQ(pdfPageCount(pdf), pages);
        if (c.records > 8) {
            EXPECT_GT(pages, 1);
        }
        // pdftotext ends each page with a form feed.
        QStringList texts = pdfText(pdf).split(QLatin1Char('\f'));
        if (!texts.isEmpty() && texts.last().trimmed().isEmpty())
            texts.removeLast();
        ASSERT_EQ(texts.size(), pages);
        int page = 0;
        for (int i = 1; i <= c.records; ++i) {
            SCOPED_TRACE(i);
            const QString no = QStringLiteral("No. %1 ").arg(i);
            // Records run on in order: this one is on the page of the last or a later one.
            while (page < pages && !texts.at(page).contains(no))
                ++page;
            ASSERT_LT(page, pages) << "record " << i << " is on no page after the one before";
            const QString text = squeezed(texts.at(page));
            EXPECT_TRUE(text.contains(QStringLiteral("Ågård Müller %1").arg(i)));
            EXPECT_TRUE(text.contains(QStringLiteral("₹ %1,250.00").arg(i)));
            EXPECT_TRUE(text.contains(QStringLiteral("PAID %1").arg(i)));
            // The ligatures read as their letters, the wrapped note word by word.
            EXPECT_TRUE(text.contains(QStringLiteral("The office's fifty fluffy files of record %1").arg(i)));
            EXPECT_TRUE(text.contains(QStringLiteral("before the end of the month")));
        }
    }
    // A file that cannot be made says so.
    Bills b = bills(1);
    Report r(b.layout);
    r.setTables({DataTable({"No", "Name", "Note", "Amount", "Caption"}, b.rows)});
    QString error;
    EXPECT_FALSE(r.writePdf(tmp.filePath(QStringLiteral("no/such/folder/bills.pdf")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot write"))) << error.toStdString();
}

TEST(ReportPdf, PagesLookAsThePreviewDrawsThem)
{
    QTemporaryDir tmp;
    constexpr int dpi = 100;
    auto compare = [&](Report &r, const QString &name) {
        SCOPED_TRACE(name.toStdString());
        const QString pdf = tmp.filePath(name + QStringLiteral(".pdf"));
        ASSERT_TRUE(r.writePdf(pdf));
        const int pages = std::min(r.pageCount(), 2);
        for (int i = 0; i < pages; ++i) {
            SCOPED_TRACE(i + 1);
            const QImage preview = r.pageImage(i, dpi).convertToFormat(QImage::Format_RGB32);
            const QImage printed = popplerPage(pdf, i + 1, dpi, tmp.path());
            ASSERT_FALSE(printed.isNull());
            EXPECT_LE(std::abs(printed.width() - preview.width()), 1);
            EXPECT_LE(std::abs(printed.height() - preview.height()), 1);
            const Likeness like = likeness(preview, printed);
            EXPECT_GT(like.ink, 1000);
            EXPECT_LT(like.unmatched, 0.002) << "ink " << like.ink;
        }
    };
    // The sample layouts: groups, totals, a sub-report, an SVG crest, photos.
    const QStringList layouts = QDir(QFileInfo(layoutPath(QStringLiteral("x"))).absolutePath())
                                    .entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(layouts.isEmpty());
    for (const QString &file : layouts) {
        const QString base = QFileInfo(file).completeBaseName();
        auto report = openLayout(base);
        ASSERT_TRUE(report);
        feedSample(*report, base);
        compare(*report, base);
    }
    Bills b = bills(12);
    Report r(b.layout);
    r.setTables({DataTable({"No", "Name", "Note", "Amount", "Caption"}, b.rows)});
    compare(r, QStringLiteral("bills"));
    // The coloured parts keep their colours: the caption's pink ground, the green stamp.
    const QString pdf = tmp.filePath(QStringLiteral("bills.pdf"));
    const QImage printed = popplerPage(pdf, 1, dpi, tmp.path());
    int pink = 0, green = 0, blue = 0;
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x) {
            const QRgb c = printed.pixel(x, y);
            pink += c == qRgb(0xff, 0xd0, 0xd0);
            green += c == qRgb(0x40, 0xa0, 0x40);
            blue += qBlue(c) > 150 && qRed(c) < 120 && qGreen(c) < 120;
        }
    EXPECT_GT(pink, 5000);
    EXPECT_GT(green, 5000);
    EXPECT_GT(blue, 100);   // the caption's ink
}

} // namespace
