// Rendering to PDF, images, printers and the preview, read back with poppler's tools:
// groups, a sub-report, formulas, a picture and totals; paper and margins; the
// "EXACT HEIGHT" page; Format hooks that suppress sections and put in photos.

#include "SampleData.h"
#include "report/Report.h"
#include "report/ReportPreview.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace raridi::report;
using namespace raridi::report::test;

namespace {

bool havePoppler()
{
    return !runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-v")}).isNull()
           || QFileInfo::exists(QStringLiteral("/usr/bin/pdfinfo"));
}

QStringList linesOf(const QString &text)
{
    return text.split(QLatin1Char('\n'));
}

int lineIndex(const QStringList &lines, const QRegularExpression &re, int from = 0)
{
    for (int i = from; i < lines.size(); ++i)
        if (re.match(lines.at(i)).hasMatch())
            return i;
    return -1;
}

// A one-line field of table `table` named after its column, 240 twips high.
ReportObject fieldOf(const char *table, const char *name, int x, int width, Align align)
{
    ReportObject o;
    o.name = QString::fromLatin1(name);
    o.kind = ObjectKind::Field;
    o.expression = QStringLiteral("{%1.%2}").arg(QLatin1String(table), o.name);
    o.x = x;
    o.width = width;
    o.height = 240;
    o.align = align;
    return o;
}

class FeeRegisterPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(havePoppler());
        report = openLayout(QStringLiteral("fee-register"));
        ASSERT_TRUE(report);
        feedSample(*report, QStringLiteral("fee-register"));
        pdf = tmp.filePath(QStringLiteral("register.pdf"));
        QString error;
        ASSERT_TRUE(report->writePdf(pdf, &error)) << error.toStdString();
        text = pdfText(pdf);
        lines = linesOf(text);
        ASSERT_FALSE(text.isEmpty());
    }
    QTemporaryDir tmp;
    std::unique_ptr<Report> report;
    QString pdf, text;
    QStringList lines;
    FeeData data = feeData();
};

TEST_F(FeeRegisterPdf, HeadingsGroupsAndTotals)
{
    EXPECT_EQ(report->problems(), QStringList());
    const int pages = pdfPageCount(pdf);
    EXPECT_EQ(pages, report->pageCount());
    EXPECT_GE(pages, 3);
    QSizeF size = pdfPageSizePoints(pdf);
    EXPECT_NEAR(size.width(), 595.28, 0.5);
    EXPECT_NEAR(size.height(), 841.89, 0.5);

    EXPECT_EQ(text.count(QStringLiteral("SUNRISE PUBLIC SCHOOL")), 1);   // report header, first page only
    EXPECT_TRUE(text.contains(QStringLiteral("FEE COLLECTION REGISTER")));
    EXPECT_TRUE(text.contains(QStringLiteral("Printed on 15/06/2024")));
    EXPECT_EQ(text.count(QStringLiteral("Student Name / Fee Head")), pages);   // page header on every page
    // On the first page: the report's header, the page header, then the first class's rows.
    const int pageHeader = lineIndex(lines, QRegularExpression(QStringLiteral("Student Name / Fee Head")));
    EXPECT_LT(lineIndex(lines, QRegularExpression(QStringLiteral("FEE COLLECTION REGISTER"))), pageHeader);
    EXPECT_LT(pageHeader, lineIndex(lines, QRegularExpression(QStringLiteral("Class : I\\s*$"))));
    EXPECT_LT(pageHeader, lineIndex(lines, QRegularExpression(QStringLiteral("^\\s*1001\\s"))));

    // Classes in code order although the receipts come interleaved; each class opens
    // once (further pages repeat it marked "continued").
    QRegularExpression open(QStringLiteral("Class : (I|II|III)\\s*$"));
    QStringList opened;
    for (const QString &l : lines)
        if (auto m = open.match(l); m.hasMatch())
            opened << m.captured(1);
    EXPECT_EQ(opened, (QStringList{"I", "II", "III"}));
    EXPECT_GE(text.count(QStringLiteral("(continued)")), 1);

    // Group totals and the grand total, in Indian grouping.
    struct { const char *cls; const char *total; } totals[] = {{"I", "19,678.50"}, {"II", "19,678.50"}, {"III", "19,653.50"}};
    for (auto &t : totals) {
        QRegularExpression re(QStringLiteral("Total for Class : %1 \\(14 receipts\\)\\s+%2\\s*$")
                                  .arg(QString::fromLatin1(t.cls), QRegularExpression::escape(QString::fromLatin1(t.total))));
        EXPECT_GE(lineIndex(lines, re), 0) << t.cls;
    }
    EXPECT_GE(lineIndex(lines, QRegularExpression(QStringLiteral("GRAND TOTAL\\s+59,010\\.50\\s*$"))), 0);
    // Formulas: the registered InWords got the total as rupees; counts, largest, smallest.
    EXPECT_TRUE(text.contains(QStringLiteral("Amount in words: Rupees 59010.50 only")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Receipts: 42\\s+Largest: 1,575\\.50\\s+Smallest: 1,250\\.00"))));

    // Page footers: numbering, and page totals that add up to the grand total.
    qint64 pageSum = 0;
    QRegularExpression foot(QStringLiteral("Collected on this page\\s+([0-9,]+)\\.(\\d\\d)"));
    for (const QString &l : lines)
        if (auto m = foot.match(l); m.hasMatch())
            pageSum += m.captured(1).remove(QLatin1Char(',')).toLongLong() * 100 + m.captured(2).toLongLong();
    EXPECT_EQ(pageSum, data.total);
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of %1").arg(pages)));
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %1").arg(pages)));
}

TEST_F(FeeRegisterPdf, SubReportListsEachReceiptsOwnFeeLines)
{
    // Receipt 1010 (even, multiple of 5): three fee lines right under it; 1001 has one.
    int r1010 = lineIndex(lines, QRegularExpression(QStringLiteral("^\\s*1010\\s+\\d\\d/04/2024\\s+509\\s+Sunil Tirkey\\s+1,575\\.50")));
    ASSERT_GE(r1010, 0) << text.toStdString();
    EXPECT_TRUE(lines.value(r1010 + 1).contains(QRegularExpression(QStringLiteral("Tuition Fee\\s+1,250\\.00"))));
    EXPECT_TRUE(lines.value(r1010 + 2).contains(QRegularExpression(QStringLiteral("Computer Fee\\s+300\\.50"))));
    EXPECT_TRUE(lines.value(r1010 + 3).contains(QRegularExpression(QStringLiteral("Late Fine\\s+25\\.00"))));
    int r1001 = lineIndex(lines, QRegularExpression(QStringLiteral("^\\s*1001\\s+01/04/2024\\s+500\\s+Asha Kumari\\s+1,250\\.00")));
    ASSERT_GE(r1001, 0);
    EXPECT_TRUE(lines.value(r1001 + 1).contains(QStringLiteral("Tuition Fee")));
    EXPECT_FALSE(lines.value(r1001 + 2).contains(QStringLiteral("Fee")));
    // Every fee line of the data printed once.
    EXPECT_EQ(text.count(QStringLiteral("Tuition Fee")), 42);
    EXPECT_EQ(text.count(QStringLiteral("Computer Fee")), 21);
    EXPECT_EQ(text.count(QStringLiteral("Late Fine")), 8);
}

TEST(ReportHooks, SuppressingASectionHidesItButKeepsTheTotals)
{
    auto report = openLayout(QStringLiteral("fee-register"));
    ASSERT_TRUE(report);
    feedSample(*report, QStringLiteral("fee-register"));
    QStringList seen;
    report->addFormatHook([&](FormatEvent &e) {
        seen << e.sectionName();
        if (e.field(QStringLiteral("Receipt.Rno")).toInt() == 1005)
            e.suppress();
    }, QStringLiteral("Da"));
    // The sub-report's own "Da" is reached by its qualified name only.
    int feeLines = 0;
    report->addFormatHook([&](FormatEvent &e) {
        EXPECT_EQ(e.subreport(), QStringLiteral("FeeHeads"));
        ++feeLines;
    }, QStringLiteral("FeeHeads/Da"));
    report->addFormatHook([&](FormatEvent &e) { e.suppress(); }, QStringLiteral("PFa"));
    QTemporaryDir tmp;
    QString pdf = tmp.filePath(QStringLiteral("suppressed.pdf"));
    ASSERT_TRUE(report->writePdf(pdf));
    QString text = pdfText(pdf);
    EXPECT_EQ(seen.size(), 42);
    EXPECT_EQ(feeLines, 71 - 2);   // receipt 1005's two lines went with it
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\b1005\\b"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b1004\\b"))));
    EXPECT_FALSE(text.contains(QStringLiteral("Collected on this page")));
    // The suppressed receipt's fee lines went with it (one tuition line fewer).
    EXPECT_EQ(text.count(QStringLiteral("Tuition Fee")), 41);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("GRAND TOTAL\\s+59,010\\.50"))));
}

TEST(ReportHooks, StudentPhotosComeFromTheHookOrTheStoredPicture)
{
    auto report = openLayout(QStringLiteral("admission-form"));
    ASSERT_TRUE(report);
    feedSample(*report, QStringLiteral("admission-form"));
    // As the photo handler does: read the admission number the section is about to
    // print and put in that student's photo. Student 2 has none stored: green here.
    QList<QVariant> numbers;
    report->addFormatHook([&](FormatEvent &e) {
        QVariant adm = e.objectValue(QStringLiteral("Admissionno1"));
        numbers << adm;
        EXPECT_FALSE(e.objectValue(QStringLiteral("admissionno1")).isValid());   // case counts
        if (adm.toInt() == 2) {
            QImage green(40, 50, QImage::Format_RGB32);
            green.fill(Qt::green);
            e.setPicture(QStringLiteral("Picture1"), green);
        }
    }, QStringLiteral("GH1a"));
    report->addFormatHook([](FormatEvent &e) {
        if (e.field(QStringLiteral("Admissionno")).toInt() == 3)
            e.suppress();
    }, QStringLiteral("GH1b"));
    EXPECT_EQ(report->pageCount(), 1);
    EXPECT_EQ(numbers, (QList<QVariant>{1.0, 2.0, 3.0}));

    // The photo of student k sits at the centre of Picture1 in the k-th GH1a block.
    const double dpi = 96;
    QImage page = report->pageImage(0, dpi);
    auto centre = [&](int k, int gh1bHeights) {
        double top = 900 + 1500 + k * 3000 + gh1bHeights * 700;
        QPointF twips(900 + 7900 + 950, top + 250 + 1150);
        return page.pixelColor(int(twips.x() * dpi / 1440), int(twips.y() * dpi / 1440));
    };
    EXPECT_EQ(centre(0, 0), QColor(Qt::red));
    EXPECT_EQ(centre(1, 1), QColor(Qt::green));
    EXPECT_EQ(centre(2, 2), QColor(Qt::blue));

    QTemporaryDir tmp;
    QString pdf = tmp.filePath(QStringLiteral("forms.pdf"));
    ASSERT_TRUE(report->writePdf(pdf));
    QString text = pdfText(pdf);
    EXPECT_EQ(text.count(QStringLiteral("Admission fee received")), 2);   // GH1b suppressed for student 3
    EXPECT_TRUE(text.contains(QStringLiteral("ROHIT VERMA")));
    // The long address grew its field onto a second line.
    EXPECT_TRUE(text.contains(QStringLiteral("Jharkhand")));
}

TEST(ReportPaper, PageSizesAndMarginsReachThePdf)
{
    struct Case {
        int code, orientation, userHeight, userWidth;
        double wPt, hPt;
        int left, top;
    } cases[] = {
        {9, 1, 0, 0, 595.28, 841.89, 1440, 1080},
        {9, 2, 0, 0, 841.89, 595.28, 720, 720},
        {5, 1, 0, 0, 612, 1008, 2880, 1440},
        {11, 1, 0, 0, 419.53, 595.28, 360, 360},
        {256, 1, 2600, 1300, 360, 720, 720, 1440},
        {256, 2, 2600, 1300, 720, 360, 720, 720},
    };
    QTemporaryDir tmp;
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("paper %1 orientation %2 margins %3,%4").arg(c.code).arg(c.orientation).arg(c.left).arg(c.top).toStdString());
        auto report = openLayout(QStringLiteral("text-register"));
        ASSERT_TRUE(report);
        feedSample(*report, QStringLiteral("text-register"));
        PageSetup &p = report->pageSetup();
        p.paperCode = c.code;
        p.orientation = c.orientation;
        if (c.code == 256) {
            ASSERT_TRUE(p.setUserDefinedSize(c.userHeight, c.userWidth));
        }
        p.leftMargin = c.left;
        p.topMargin = c.top;
        QString pdf = tmp.filePath(QStringLiteral("paper.pdf"));
        ASSERT_TRUE(report->writePdf(pdf));
        QSizeF size = pdfPageSizePoints(pdf);
        EXPECT_NEAR(size.width(), c.wPt, 0.5);
        EXPECT_NEAR(size.height(), c.hPt, 0.5);
        // "Adm.No" heads the first column: at the left margin, 480 twips below the top one.
        auto pos = pdfWordPosition(pdf, QStringLiteral("Adm.No"));
        ASSERT_TRUE(pos);
        EXPECT_NEAR(pos->x(), c.left / 20.0, 1.5);
        EXPECT_NEAR(pos->y(), (c.top + 480) / 20.0, 3.0);
    }
}

TEST(ReportPaper, ExactHeightPageHoldsEveryRecord)
{
    auto report = openLayout(QStringLiteral("exact-height"));
    ASSERT_TRUE(report);
    feedSample(*report, QStringLiteral("exact-height"));
    ASSERT_TRUE(report->pageSetup().setExactHeight(22, report->layout().detailHeightTwips(), 2.0, 8.27));
    QTemporaryDir tmp;
    QString pdf = tmp.filePath(QStringLiteral("exact.pdf"));
    ASSERT_TRUE(report->writePdf(pdf));
    EXPECT_EQ(pdfPageCount(pdf), 1);
    QSizeF size = pdfPageSizePoints(pdf);
    EXPECT_NEAR(size.width(), 2150 / 260.0 * 72, 0.5);
    EXPECT_NEAR(size.height(), 1720 / 260.0 * 72, 0.5);
    QString text = pdfText(pdf);
    for (int i = 1; i <= 22; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Passenger %1").arg(i, 2, 10, QLatin1Char('0')))) << i;
    EXPECT_TRUE(text.contains(QStringLiteral("Total pass holders: 22")));
    EXPECT_FALSE(text.contains(QStringLiteral("NOT PRINTED")));

    // The same list on A4 needs no second page either; on a short page it does.
    report->pageSetup().paperCode = 9;
    EXPECT_EQ(report->pageCount(), 1);
    report->pageSetup().setUserDefinedSize(900, 2150);
    EXPECT_GT(report->pageCount(), 1);
}

TEST(ReportOutput, FirstPageOfEveryTestLayoutAsPng)
{
    const QString dir = outputDir();
    const QStringList layouts = QDir(QFileInfo(layoutPath(QStringLiteral("x"))).absolutePath())
                                    .entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(layouts.isEmpty());
    for (const QString &file : layouts) {
        QString base = QFileInfo(file).completeBaseName();
        SCOPED_TRACE(base.toStdString());
        auto report = openLayout(base);
        ASSERT_TRUE(report);
        feedSample(*report, base);
        QImage img = report->pageImage(0, 110);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(report->problems(), QStringList());
        // Something is printed: the page is not blank white.
        bool ink = false;
        for (int y = 0; y < img.height() && !ink; y += 3)
            for (int x = 0; x < img.width() && !ink; x += 3)
                ink = img.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_TRUE(ink);
        EXPECT_TRUE(img.save(dir + QLatin1Char('/') + base + QStringLiteral(".png")));
    }
}

TEST(ReportOutput, PreviewAndPrinterGetTheSamePages)
{
    auto report = openLayout(QStringLiteral("fee-register"));
    ASSERT_TRUE(report);
    feedSample(*report, QStringLiteral("fee-register"));
    ReportPreview preview(*report);
    preview.resize(800, 1000);
    preview.updatePreview();
    EXPECT_EQ(preview.pageCount(), report->pageCount());

    // A printer writing a PDF, as the "Print" action without a dialog would use it.
    QTemporaryDir tmp;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tmp.filePath(QStringLiteral("printed.pdf")));
    QString error;
    ASSERT_TRUE(report->print(printer, &error)) << error.toStdString();
    EXPECT_EQ(pdfPageCount(printer.outputFileName()), report->pageCount());
    QSizeF size = pdfPageSizePoints(printer.outputFileName());
    EXPECT_NEAR(size.width(), 595.28, 0.5);
    EXPECT_TRUE(pdfText(printer.outputFileName()).contains(QStringLiteral("GRAND TOTAL")));
}

TEST(ReportData, TablesByPositionJoinsAndMissingTables)
{
    // Two tables joined by code; a third declared but not fed prints nothing.
    Layout l;
    l.tables = {TableDef{QStringLiteral("Fee"), {QStringLiteral("Amount")}}, TableDef{QStringLiteral("Student"), {}},
                TableDef{QStringLiteral("Extra"), {}}};
    l.detailTable = QStringLiteral("Fee");
    l.links = {TableLink{QStringLiteral("Fee.Admno"), QStringLiteral("Student.Admno"), false}};
    l.recordFilter = QStringLiteral("{Fee.Amount} > 0");
    l.sort = {SortField{QStringLiteral("{Student.Name}"), true}};
    Report r(l);
    r.setTables({DataTable({"Admno", "Amount"}, {{2, 500}, {1, 700}, {3, 0}, {9, 100}}),
                 DataTable({"Admno", "Name"}, {{"1", "Asha"}, {2, "Rohit"}, {3, "Sneha"}})});
    // Numbers held as text join with numbers; the unmatched fee keeps its row (left join).
    EXPECT_EQ(r.evaluate(QStringLiteral("Count({Fee.Admno})")).toDouble(), 3);
    EXPECT_EQ(r.evaluate(QStringLiteral("{Student.Name}"), 1).toString(), QStringLiteral("Rohit"));   // descending
    EXPECT_EQ(r.evaluate(QStringLiteral("{Student.Name}"), 2).toString(), QStringLiteral("Asha"));
    EXPECT_FALSE(r.evaluate(QStringLiteral("{Student.Name}"), 3).isValid());
    EXPECT_EQ(r.evaluate(QStringLiteral("Sum({Fee.Amount})")).toLongLong(), 1300);   // paise, from the layout's flag
    QString error;
    EXPECT_FALSE(r.evaluate(QStringLiteral("{Extra.Anything}"), 1, &error).isValid());
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // An inner join drops the unmatched fee.
    r.layout().links[0].inner = true;
    EXPECT_EQ(r.evaluate(QStringLiteral("Count({Fee.Admno})")).toDouble(), 2);
}

TEST(ReportData, EmptyDataStillPrintsHeadingsAndZeroTotals)
{
    auto report = openLayout(QStringLiteral("fee-register"));
    ASSERT_TRUE(report);
    FeeData none;
    none.receipts = DataTable({"Rno", "Rdate", "Admno", "Name", "Classcode", "Classname", "Amount"}, {}, {"Amount"});
    none.feeLines = DataTable({"Rno", "Feehead", "Amount"}, {}, {"Amount"});
    feedFeeRegister(*report, none);
    report->registerFunction(QStringLiteral("InWords"), [](const QVariantList &) { return QVariant(QStringLiteral("Nil")); });
    QTemporaryDir tmp;
    QString pdf = tmp.filePath(QStringLiteral("empty.pdf"));
    ASSERT_TRUE(report->writePdf(pdf));
    EXPECT_EQ(pdfPageCount(pdf), 1);
    QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("SUNRISE PUBLIC SCHOOL")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("GRAND TOTAL\\s+0\\.00"))));
    EXPECT_FALSE(text.contains(QStringLiteral("Class :")));
}

// Texts drawn by the engine come out as QPainter::drawText draws them in their boxes:
// left, centred and right, single lines and wrapped ones, a box lower than its line
// (drawText clips it), an underlined heading, values repeated from record to record
// and values met once, names in capitals (wrapped ones too).
TEST(ReportText, FieldsDrawAsDrawTextDrawsThemInTheirBoxes)
{
    struct Case {
        const char *name;
        int x, y, width, height;
        Align align;
        double size;
        bool bold, underline, canGrow;
    } cases[] = {
        {"Left1", 0, 0, 3000, 240, Align::Left, 10, false, false, false},
        {"Right1", 3100, 0, 2500, 240, Align::Right, 10, true, false, false},
        {"Centre1", 5700, 0, 3300, 240, Align::Center, 10, false, false, false},
        {"Low1", 0, 300, 3000, 150, Align::Left, 10, false, false, false},
        {"LowRight1", 3100, 300, 2500, 120, Align::Right, 12, false, false, false},
        {"Heading1", 5700, 300, 3300, 300, Align::Center, 12, true, true, false},
        {"Wrapped1", 0, 650, 5000, 240, Align::Left, 9, false, false, true},
        {"WrappedCentre1", 5100, 650, 3900, 240, Align::Center, 9, false, false, true},
        {"WrappedName1", 9100, 0, 1300, 240, Align::Right, 9, true, false, true},
    };
    Layout l;
    l.tables = {TableDef{QStringLiteral("T"), {}}};
    Section &da = l.addSection(SectionType::Detail, 0, 1000);
    for (const Case &c : cases) {
        ReportObject o;
        o.name = QString::fromLatin1(c.name);
        o.kind = ObjectKind::Field;
        o.expression = QStringLiteral("{T.%1}").arg(o.name);
        o.x = c.x;
        o.y = c.y;
        o.width = c.width;
        o.height = c.height;
        o.align = c.align;
        o.canGrow = c.canGrow;
        FontSpec f;
        f.size = c.size;
        f.bold = c.bold;
        f.underline = c.underline;
        o.font = f;
        da.objects << o;
    }
    ASSERT_EQ(l.validate(), QStringList());
    QStringList columns;
    for (const Case &c : cases)
        columns << QString::fromLatin1(c.name);
    // The first and third records alike; the second one's own values.
    const QVariantList common = {"Bill No.", "1,250.00", "MONTHLY FEE", "Quitting yearly", "gjpqy 100.00",
                                 "DEMAND BILL", "Rupees One Thousand Two Hundred Only", "Net Payable", "R.K. DAS"};
    const QVariantList own = {"ASHA KUMARI", "99.50", "CLASS VIII - B", "Pygmy judge", "Ågård 7",
                              "FEE BILL", "Rupees Ninety Nine and Paise Fifty Only", "Late Fine", "O'NEIL (B)"};
    const QList<QVariantList> rows = {common, own, common};
    Report r(l);
    r.setTables({DataTable(columns, rows)});

    for (double dpi : {96.0, 150.0}) {
        SCOPED_TRACE(dpi);
        const QImage page = r.pageImage(0, dpi);
        QImage expected(page.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        expected.setDotsPerMeterX(page.dotsPerMeterX());
        expected.setDotsPerMeterY(page.dotsPerMeterY());
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.scale(dpi / 1440, dpi / 1440);
        for (int rec = 0; rec < rows.size(); ++rec)
            for (int i = 0; i < int(std::size(cases)); ++i) {
                const Case &c = cases[i];
                QFont font(QStringLiteral("DejaVu Serif"));
                font.setPixelSize(int(std::lround(c.size * 20)));
                font.setBold(c.bold);
                font.setUnderline(c.underline);
                font.setHintingPreference(QFont::PreferNoHinting);
                font.setKerning(false);
                const int align = c.align == Align::Right ? Qt::AlignRight : c.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
                p.save();
                p.translate(l.page.leftMargin, l.page.topMargin + rec * 1000);
                p.setFont(font);
                p.setPen(Qt::black);
                p.drawText(QRectF(c.x, c.y, c.width, c.height),
                           align | Qt::AlignTop | (c.canGrow ? Qt::TextWordWrap : Qt::TextSingleLine),
                           rows.at(rec).at(i).toString());
                p.restore();
            }
        p.end();
        int differ = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                differ += page.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differ, 0);
    }
    EXPECT_EQ(r.problems(), QStringList());
}

// What a band draws stands in the order of its objects, texts too: a white box laid
// over a text hides it, a text laid over a filled box shows on it, and texts of two
// inks each keep their own.
TEST(ReportText, TextsAndBoxesOfABandDrawInTheirOrder)
{
    Layout l;
    l.tables = {TableDef{QStringLiteral("T"), {}}};
    Section &da = l.addSection(SectionType::Detail, 0, 1000);
    auto text = [](const char *name, int x, int y, const char *color) {
        ReportObject o;
        o.name = QString::fromLatin1(name);
        o.kind = ObjectKind::Field;
        o.expression = QStringLiteral("{T.Word}");
        o.x = x;
        o.y = y;
        o.width = 3000;
        o.height = 400;
        o.color = QString::fromLatin1(color);
        FontSpec f;
        f.size = 14;
        o.font = f;
        return o;
    };
    auto box = [](const char *name, int x, int y, const char *fill) {
        ReportObject o;
        o.name = QString::fromLatin1(name);
        o.kind = ObjectKind::Box;
        o.x = x;
        o.y = y;
        o.width = 3000;
        o.height = 400;
        o.fill = QString::fromLatin1(fill);
        o.color = QString::fromLatin1(fill);
        return o;
    };
    da.objects = {text("Hidden1", 0, 0, ""),        box("Cover1", 0, 0, "#ffffff"),
                  box("Ground1", 0, 500, "#00ff00"), text("Shown1", 0, 500, ""),
                  text("Red1", 3500, 0, "#ff0000"),  text("Black1", 3500, 500, "")};
    ASSERT_EQ(l.validate(), QStringList());
    Report r(l);
    r.setTables({DataTable({"Word"}, {{"WWWW MMMM"}})});
    const double dpi = 144;
    const QImage page = r.pageImage(0, dpi);
    auto px = [&](double twips) { return int(twips * dpi / 1440); };
    const int left = l.page.leftMargin, top = l.page.topMargin;
    auto count = [&](double x, double y, const std::function<bool(QRgb)> &what) {
        int n = 0;
        for (int py = px(top + y) + 1; py < px(top + y + 400) - 1; ++py)
            for (int pxl = px(left + x) + 1; pxl < px(left + x + 3000) - 1; ++pxl)
                n += what(page.pixel(pxl, py));
        return n;
    };
    const auto white = [](QRgb c) { return c == qRgb(255, 255, 255); };
    const auto dark = [](QRgb c) { return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100; };
    const auto reddish = [](QRgb c) { return qRed(c) > 150 && qGreen(c) < 100 && qBlue(c) < 100; };
    const auto green = [](QRgb c) { return c == qRgb(0, 255, 0); };
    EXPECT_EQ(count(0, 0, [&](QRgb c) { return !white(c); }), 0);   // the covered text
    EXPECT_GT(count(0, 500, dark), 20);                               // the text on the ground
    EXPECT_GT(count(0, 500, green), 100);                             // and the ground around it
    EXPECT_GT(count(3500, 0, reddish), 20);
    EXPECT_EQ(count(3500, 0, dark), 0);
    EXPECT_GT(count(3500, 500, dark), 20);
    EXPECT_EQ(count(3500, 500, reddish), 0);
    EXPECT_EQ(r.problems(), QStringList());
}

// A sub-report's bands are cut at the sub-report's width: a value running past it is
// cut there on every record (also once its line is kept laid out), and what fits is
// drawn in full.
TEST(ReportText, SubReportLinesAreCutAtTheSubReportsWidth)
{
    Layout lines;
    lines.name = QStringLiteral("Lines");
    lines.tables = {TableDef{QStringLiteral("L"), {}}};
    Section &ld = lines.addSection(SectionType::Detail, 0, 300);
    auto field = [](const char *name, int x, int width, Align align) { return fieldOf("L", name, x, width, align); };
    // The head's box and text run past the sub-report's 2,500 twips; the number fits.
    ld.objects = {field("No", 0, 400, Align::Right), field("Head", 500, 5000, Align::Left)};
    Layout l;
    l.tables = {TableDef{QStringLiteral("T"), {}}};
    Section &da = l.addSection(SectionType::Detail, 0, 10);
    ReportObject sub;
    sub.name = QStringLiteral("Lines1");
    sub.kind = ObjectKind::Subreport;
    sub.subreport = QStringLiteral("Lines");
    sub.width = 2500;
    sub.height = 10;
    da.objects = {sub};
    l.subreports.push_back(lines);
    ASSERT_EQ(l.validate(), QStringList());

    Report r(l);
    r.setTables({DataTable({"Id"}, {{1}, {2}, {3}, {4}})});
    r.setSubreportTables(QStringLiteral("Lines"), {DataTable({"No", "Head"}, {{"1.", "TUITION FEE FOR THE WHOLE TERM"}})});
    const double dpi = 144;
    const QImage page = r.pageImage(0, dpi);
    auto px = [&](double twips) { return int(twips * dpi / 1440); };
    auto inkIn = [&](double fromX, double toX, double fromY, double toY) {
        int n = 0;
        for (int y = px(fromY); y < px(toY); ++y)
            for (int x = px(fromX); x < px(toX); ++x)
                n += page.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    };
    const int left = l.page.leftMargin, top = l.page.topMargin;
    for (int rec = 0; rec < 4; ++rec) {
        SCOPED_TRACE(rec);
        const double y = top + rec * 300;   // each record is its line
        EXPECT_GT(inkIn(left, left + 400, y, y + 240), 0);                  // the number
        EXPECT_GT(inkIn(left + 500, left + 2500, y, y + 240), 0);           // the head up to the width
        EXPECT_EQ(inkIn(left + 2500 + 20, left + 6000, y, y + 300), 0);   // and nothing past it
    }
    EXPECT_EQ(r.problems(), QStringList());
}

// A layout laid out wider than the room its print style's margins leave on the paper (a
// ledger of eight inches under a style saved with 0.75 and 0.5 inch margins on A4) is
// drawn narrowed to that room: its right-aligned last column ends at the right margin,
// whole, and nothing stands in the margin; a layout that fits is drawn as it stands.
TEST(ReportPaper, ALayoutWiderThanTheRoomBetweenTheMarginsIsDrawnWholeWithinThem)
{
    for (const int width : {11520, 9000}) {
        SCOPED_TRACE(width);
        Layout l;
        l.tables = {TableDef{QStringLiteral("T"), {}}};
        l.page.paperCode = 9;
        l.page.leftMargin = 1080;
        l.page.rightMargin = 720;
        Section &da = l.addSection(SectionType::Detail, 0, 300);
        da.objects = {fieldOf("T", "Date", 0, 1380, Align::Left),
                      fieldOf("T", "Balance", width - 2520, 2520, Align::Right)};
        ASSERT_EQ(l.validate(), QStringList());
        Report r(l);
        r.setTables({DataTable({"Date", "Balance"}, {{"05/09/2024", "1234567.00 Dr"}})});
        const double dpi = 144;
        const QImage page = r.pageImage(0, dpi);
        auto px = [&](double twips) { return std::min(page.width(), int(twips * dpi / 1440)); };
        auto inkIn = [&](double fromX, double toX) {
            int n = 0;
            for (int y = px(l.page.topMargin); y < px(l.page.topMargin + 300); ++y)
                for (int x = px(fromX); x < px(toX); ++x)
                    n += page.pixel(x, y) != qRgb(255, 255, 255);
            return n;
        };
        const double paper = r.pageSizeTwips().width();
        const double end = std::min(paper - l.page.rightMargin, double(l.page.leftMargin + width));
        EXPECT_GT(inkIn(l.page.leftMargin, l.page.leftMargin + 700), 0) << "the date at the left margin";
        EXPECT_EQ(inkIn(0, l.page.leftMargin - 20), 0) << "nothing in the left margin";
        EXPECT_GT(inkIn(end - 400, end), 0) << "the balance's end at the column's end";
        EXPECT_EQ(inkIn(end + 40, paper), 0) << "nothing past it";
    }
}

TEST(ReportOpen, MissingLayoutSaysSo)
{
    QString error;
    EXPECT_FALSE(Report::open(QStringLiteral("/nonexistent/BUSLIST.json"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("layout not found"))) << error.toStdString();
}

} // namespace
