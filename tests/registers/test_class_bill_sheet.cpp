// The sheet of monthly class demand bills built from plain records, compared row for
// row: bands and slots, later bills written into the first bill's rows, rows pushed in
// below a band's lowest line, the closings' two layouts, header and footer lines, the
// previous dues, the band's row count for the text print; N read from its entry.

#include "ClassBillSheetDump.h"
#include "support/TextPages.h"
#include "common/AmountInWords.h"
#include "fees/bills/ModFeebillHF.h"
#include "output/TextPrint.h"
#include "registers/ClassBillSheet.h"
#include "ui/FlexGrid.h"
#include "ui/Units.h"

#include <QFontMetrics>
#include <QSet>
#include <sstream>

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::registers;
using test::dumpSheet;

namespace {

Money rs(const char *a) { return Money::parse(QString::fromLatin1(a)); }

// A bill's line: bill number, student (admission number and name), its group and roll
// number, the fee head and amount; the dues ("" none).
struct L {
    qint64 sno;
    qint64 adm;
    const char *name;
    const char *head;
    const char *amount;
    const char *dues = "";
    qint64 roll = 1;
    const char *month = "APRIL";
    const char *cls = "V";
    const char *section = "A";
};

// A master row's code from its name (0 for none).
qint64 codeOf(const char *name) { return *name ? qint64(qHash(QByteArray(name)) % 100000) + 1 : 0; }

std::vector<ClassBillRecord> records(const std::vector<L> &lines)
{
    std::vector<ClassBillRecord> out;
    qint64 id = 0;
    for (const L &l : lines) {
        ClassBillRecord r;
        r.sno = l.sno;
        r.sdate = Date(2024, 4, 1);
        r.duedate = Date(2024, 4, 10);
        r.group = {codeOf(l.month), QString::fromLatin1(l.month), codeOf(l.cls), QString::fromLatin1(l.cls),
                   codeOf(l.section), QString::fromLatin1(l.section)};
        r.studentName = QString::fromLatin1(l.name);
        r.admissionNo = l.adm;
        r.regdNo = QStringLiteral("R-%1").arg(l.adm);
        r.rollNo = l.roll;
        r.party = QString::fromLatin1(l.head);
        if (*l.amount)
            r.amount = rs(l.amount);
        if (*l.dues)
            r.dues = rs(l.dues);
        r.lineId = ++id;
        out.push_back(r);
    }
    return out;
}

// The pages of a text print, split at its form feeds.
QList<QStringList> pagesOf(const QStringList &text)
{
    QList<QStringList> pages{{}};
    for (const QString &l : text) {
        if (l == QLatin1String("\f"))
            pages.append(QStringList());
        else
            pages.last() << l;
    }
    return pages;
}

ClassBillOptions opts(int n, bool hf = false, std::array<QString, 5> headers = {}, std::array<QString, 3> footers = {})
{
    fees::BillHeaderFooter lines;
    for (size_t i = 0; i < 5; ++i)
        lines.lines[i] = headers[i];
    for (size_t i = 0; i < 3; ++i)
        lines.lines[5 + i] = footers[i];
    return classBillOptions(n, hf, lines);
}

// ---- Expected rows ----
// The bills of a band, slot by slot: bill number, name, admission number.
struct Who {
    int sno;
    const char *name;
    int adm;
    const char *cls = "V A";
};

QString joined(const QStringList &parts) { return parts.join(QStringLiteral(" || ")); }

// The eight rows of a band's heads (header lines and dues rows aside).
QStringList heads(const std::vector<Who> &band)
{
    QStringList bill, name, number, cls, month, dash, particulars;
    for (const Who &w : band) {
        const QString n = QString::fromLatin1(w.name);
        bill << QStringLiteral("Bill No.;%1;Bill Date;01/04/24").arg(w.sno);
        name << QStringLiteral("Name;%1;%1;%1").arg(n);
        number << QStringLiteral("ADM No.;%1;Regd. No.;R-%1").arg(w.adm);
        cls << QStringLiteral("Class;%1;Roll No.;1").arg(QString::fromLatin1(w.cls));
        month << QStringLiteral("For Month;APRIL;Due Date;10/04/24");
        dash << QStringLiteral("---");
        particulars << QStringLiteral("  PARTICULARS>>AMOUNT");
    }
    return {QStringLiteral("| ") + joined(bill), QStringLiteral("9999991 M | ") + joined(name),
            QStringLiteral("| ") + joined(number), QStringLiteral("| ") + joined(cls), QStringLiteral("| ") + joined(month),
            QStringLiteral("999999 M | ") + joined(dash), QStringLiteral("999999 M | ") + joined(particulars),
            QStringLiteral("999999 M | ") + joined(dash)};
}

// The five closing rows shared by a band: dash, total, dash, words, dash; words too
// long for a slot are given row by row (each row's texts slot by slot).
QStringList closings(const std::vector<const char *> &totals, const std::vector<QStringList> &wordRows = {})
{
    QStringList dash, total, words;
    for (const char *t : totals) {
        dash << QStringLiteral("---");
        total << QStringLiteral("  TOTAL>>") + QString::fromLatin1(t);
        words << common::AmountInWords(rs(t));
    }
    QStringList rows{QStringLiteral("999999 M | ") + joined(dash), QStringLiteral("999999 M | ") + joined(total),
                     QStringLiteral("999999 M | ") + joined(dash)};
    if (wordRows.empty())
        rows << QStringLiteral("9999994 A4 M | ") + joined(words);
    for (const QStringList &w : wordRows)
        rows << QStringLiteral("9999994 A4 M | ") + joined(w);
    return rows << QStringLiteral("999999 M | ") + joined(dash);
}

QString line(const QStringList &perSlot) { return QStringLiteral("999999 M | ") + joined(perSlot); }

const QString kTitleV = QStringLiteral("T 9999994 A4 M | DEMAND BILLS OF V A ( APRIL )");
const QString kBlank = QStringLiteral("|");
QString mark(int rows) { return QStringLiteral("%1 |").arg(rows); }

struct SheetCase {
    const char *what;
    ClassBillOptions options;
    std::vector<L> lines;
    QStringList rows;
};

TEST(ClassBillSheet, BandCasesRowForRow)
{
    const L a{1, 1, "A", "H1", "1"}, b{2, 2, "B", "H1", "2"};
    const SheetCase cases[] = {
        {"one bill of one line: the closing below it, two blank rows, the finishing's row",
         opts(2), {{1, 1, "ASHA", "TUITION", "500"}},
         QStringList{kTitleV, mark(16)} + heads({{1, "ASHA", 1}}) + QStringList{line({"  TUITION>>500.00"})} +
             closings({"500.00"}) + QStringList{kBlank, kBlank, kBlank}},
        {"three per band, four bills: the fourth opens a band below the first band's last row",
         opts(3),
         {{1, 1, "ASHA", "TUITION", "500"}, {1, 1, "ASHA", "BUS", "100"}, {2, 2, "RAVI", "TUITION", "500"},
          {3, 3, "MINA", "TUITION", "400"}, {4, 4, "OM", "TUITION", "300"}},
         QStringList{kTitleV, mark(16)} + heads({{1, "ASHA", 1}, {2, "RAVI", 2}, {3, "MINA", 3}}) +
             QStringList{line({"  TUITION>>500.00", "  TUITION>>500.00", "  TUITION>>400.00"}), line({"  BUS>>100.00"})} +
             closings({"600.00", "500.00", "400.00"}) + QStringList{mark(16)} + heads({{4, "OM", 4}}) +
             QStringList{line({"  TUITION>>300.00"})} + closings({"300.00"}) + QStringList{kBlank, kBlank, kBlank}},
        {"one per band: six closing rows, seven for the last bill",
         opts(1), {{1, 1, "ASHA", "TUITION", "500"}, {2, 2, "RAVI", "TUITION", "450.50"}},
         QStringList{kTitleV, mark(15)} + heads({{1, "ASHA", 1}}) + QStringList{line({"  TUITION>>500.00"})} +
             closings({"500.00"}) + QStringList{mark(16)} + heads({{2, "RAVI", 2}}) +
             QStringList{line({"  TUITION>>450.50"})} + closings({"450.50"}) + QStringList{kBlank, kBlank, kBlank}},
        {"lines 4, 7 and 2 in one band: three rows pushed in, the closings side by side",
         opts(3),
         {{1, 1, "A", "H1", "1"}, {1, 1, "A", "H2", "2"}, {1, 1, "A", "H3", "3"}, {1, 1, "A", "H4", "4"},
          {2, 2, "B", "H1", "1"}, {2, 2, "B", "H2", "1"}, {2, 2, "B", "H3", "1"}, {2, 2, "B", "H4", "1"},
          {2, 2, "B", "H5", "1"}, {2, 2, "B", "H6", "1"}, {2, 2, "B", "H7", "1"}, {3, 3, "C", "H1", "5"},
          {3, 3, "C", "H2", "5"}},
         QStringList{kTitleV, mark(21)} + heads({{1, "A", 1}, {2, "B", 2}, {3, "C", 3}}) +
             QStringList{line({"  H1>>1.00", "  H1>>1.00", "  H1>>5.00"}), line({"  H2>>2.00", "  H2>>1.00", "  H2>>5.00"}),
                         line({"  H3>>3.00", "  H3>>1.00"}), line({"  H4>>4.00", "  H4>>1.00"}),
                         line({"", "  H5>>1.00"}), line({"", "  H6>>1.00"}), line({"", "  H7>>1.00"})} +
             closings({"10.00", "7.00", "10.00"}) + QStringList{kBlank, kBlank}},
        {"dues on the second bill only: on the first bill's first line row, its lines one lower",
         opts(3),
         {{1, 1, "A", "H1", "250"}, {1, 1, "A", "H2", "75.25"}, {2, 2, "B", "H1", "250", "100.50"},
          {2, 2, "B", "H2", "75.25", "100.50"}, {3, 3, "C", "H1", "10", "-5"}},
         QStringList{kTitleV, mark(18)} + heads({{1, "A", 1}, {2, "B", 2}, {3, "C", 3}}) +
             QStringList{line({"  H1>>250.00", "  PREVIOUS DUESES>>100.50", "  H1>>10.00"}),
                         line({"  H2>>75.25", "  H1>>250.00"}), line({"", "  H2>>75.25"})} +
             // Words longer than the slot's 49 characters go on to a second row.
             closings({"325.25", "425.75", "10.00"},
                      {{"Three Hundreds Twenty Five Rupees Twenty Five", "Four Hundreds Twenty Five Rupees Seventy Five",
                        " Ten Rupees Only"},
                       {"Paise Only", "Paise Only"}}) +
             QStringList{kBlank, kBlank}},
        {"headers and footers on, two per band: Header2 empty is left out, the closing of the later bill in place",
         opts(2, true, {"ABC RARIDI", "", "MAIN ROAD", "", ""}, {"Fees are due by the 10th", "F2", "F3"}),
         {a, b, {2, 2, "B", "H2", "2"}},
         QStringList{kTitleV, mark(27), "9999994 A4 M | ABC RARIDI || ABC RARIDI",
                     "9999994 A4 M | MAIN ROAD || MAIN ROAD", "999999 M | --- || ---"} +
             heads({{1, "A", 1}, {2, "B", 2}}) + QStringList{line({"  H1>>1.00", "  H1>>2.00"}), line({"", "  H2>>2.00"})} +
             closings({"1.00", "4.00"}) +
             QStringList{kBlank, kBlank, "999999 A7 M | Signature   || Signature  ", kBlank,
                         "9999991 M | * Fees are due by the 10th || * Fees are due by the 10th", "9999991 M | * F2 || * F2",
                         "9999991 M | * F3 || * F3", kBlank, kBlank, kBlank}},
        {"one per band, option on, Footer2 empty, no header line: the header dash row opens each band",
         opts(1, true, {}, {"F1", "", "F3"}), {a, b},
         QStringList{kTitleV, mark(23), "999999 M | ---"} + heads({{1, "A", 1}}) + QStringList{line({"  H1>>1.00"})} +
             closings({"1.00"}) +
             QStringList{kBlank, kBlank, "999999 A7 M | Signature  ", kBlank, "9999991 M | * F1", "9999991 M | * F3", kBlank,
                         mark(23), "999999 M | ---"} +
             heads({{2, "B", 2}}) + QStringList{line({"  H1>>2.00"})} + closings({"2.00"}) +
             QStringList{kBlank, kBlank, kBlank, "999999 A7 M | Signature  ", kBlank, "9999991 M | * F1",
                         "9999991 M | * F3", kBlank, kBlank}},
        {"option off: no signature or footer rows whatever MFBHF holds", opts(1, false, {"ABC", "", "", "", ""}, {"F1", "F2", "F3"}),
         {a},
         QStringList{kTitleV, mark(16)} + heads({{1, "A", 1}}) + QStringList{line({"  H1>>1.00"})} + closings({"1.00"}) +
             QStringList{kBlank, kBlank, kBlank}},
        {"no bill: two empty rows", opts(2), {}, QStringList{kBlank, kBlank}},
        {"class I section IA and class II section A are two groups",
         opts(2),
         {{1, 1, "A", "H1", "1", "", 1, "APRIL", "I", "IA"}, {2, 2, "B", "H1", "2", "", 1, "APRIL", "II", "A"}},
         QStringList{"T 9999994 A4 M | DEMAND BILLS OF I IA ( APRIL )", mark(16)} + heads({{1, "A", 1, "I IA"}}) +
             QStringList{line({"  H1>>1.00"})} + closings({"1.00"}) +
             QStringList{kBlank, kBlank, "T 9999994 A4 M | DEMAND BILLS OF II A ( APRIL )", mark(16)} +
             heads({{2, "B", 2, "II A"}}) + QStringList{line({"  H1>>2.00"})} + closings({"2.00"}) +
             QStringList{kBlank, kBlank, kBlank}},
    };
    for (const SheetCase &c : cases) {
        const ClassBillSheet sheet = buildClassBillSheet(c.options, records(c.lines));
        EXPECT_EQ(sheet.columns, 5 * c.options.billsPerBand) << c.what;
        const QStringList got = dumpSheet(sheet);
        EXPECT_EQ(got, c.rows) << c.what << "\n" << got.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(ClassBillSheet, BillsPerBandFromItsEntry)
{
    const struct {
        const char *typed;
        std::optional<int> n;
    } cases[] = {{"2", 2},  {"0", 1},      {"", 1},      {"abc", 1}, {" 4 ", 4},           {"2.5", 2},
                 {"-3", 1}, {"10", 10},    {"10.9", 10}, {"11", {}}, {"999999999999", {}}, {"3abc", 3}};
    for (const auto &c : cases)
        EXPECT_EQ(billsPerBandFromText(QString::fromLatin1(c.typed)), c.n) << c.typed;
}

TEST(ClassBillSheet, OptionsTakeTheLinesOnlyWhenTicked)
{
    fees::BillHeaderFooter lines;
    lines.lines = {"ABC RARIDI", "", "MAIN ROAD", "   ", "", "Fees are due by the 10th", "", "Thank you"};
    const ClassBillOptions on = classBillOptions(2, true, lines);
    EXPECT_TRUE(on.headerFooter);
    EXPECT_EQ(on.headers, (std::array<QString, 5>{"ABC RARIDI", "", "MAIN ROAD", "   ", ""})) << "blanks are a line";
    EXPECT_EQ(on.footers, (std::array<QString, 3>{"* Fees are due by the 10th", "", "* Thank you"}));
    const ClassBillOptions off = classBillOptions(2, false, lines);
    EXPECT_FALSE(off.headerFooter);
    EXPECT_EQ(off.headers, (std::array<QString, 5>{}));
    EXPECT_EQ(off.footers, (std::array<QString, 3>{}));

    // A line of blanks is written, centred and merged like the others.
    const ClassBillSheet sheet = buildClassBillSheet(on, records({{1, 1, "A", "H1", "1"}}));
    EXPECT_EQ(dumpSheet(sheet).mid(2, 3),
              (QStringList{"9999994 A4 M | ABC RARIDI", "9999994 A4 M | MAIN ROAD", "9999994 A4 M |    "}));
}

// Two students of one class and section with the same roll number, their lines given
// interleaved: sorted, each bill is one bill with its whole total.
TEST(ClassBillSheet, RollNumberTieKeepsEachBillTogether)
{
    std::vector<ClassBillRecord> recs = records({{8, 2, "RAVI", "TUITION", "500", "", 3},
                                                  {7, 1, "ASHA", "TUITION", "400", "", 3},
                                                  {8, 2, "RAVI", "ANNUAL", "50", "", 3},
                                                  {7, 1, "ASHA", "ANNUAL", "40", "", 3}});
    sortClassBills(recs);
    QStringList order;
    for (const ClassBillRecord &r : recs)
        order << QStringLiteral("%1 %2").arg(r.sno).arg(r.party);
    EXPECT_EQ(order, (QStringList{"7 ANNUAL", "7 TUITION", "8 ANNUAL", "8 TUITION"}));
    const ClassBillSheet sheet = buildClassBillSheet(opts(2), recs);
    EXPECT_EQ(sheet.billTotals, (std::vector<Money>{rs("440"), rs("550")}));
    EXPECT_EQ(dumpSheet(sheet).filter(QStringLiteral("Bill No.")).size(), 1) << "one band of two bills";
}

TEST(ClassBillSheet, RecordsSortByGroupThenRollBillHeadAndLine)
{
    auto rec = [](qint64 sno, MonthClassKey group, std::optional<qint64> roll, const char *party, qint64 line) {
        ClassBillRecord r;
        r.sno = sno;
        r.group = std::move(group);
        r.rollNo = roll;
        r.party = QString::fromLatin1(party);
        r.lineId = line;
        return r;
    };
    const MonthClassKey mayVA{2, "MAY", 1, "V", 1, "A"}, aprilVA{1, "april", 1, "V", 1, "A"},
        augustVA{5, "AUGUST", 1, "V", 1, "A"}, augustV{5, "AUGUST", 1, "V", 0, ""}, augustIVA{5, "AUGUST", 4, "IV", 1, "A"},
        augustV2A{5, "AUGUST", 7, "V", 1, "A"};
    std::vector<ClassBillRecord> recs{
        rec(1, mayVA, 1, "FEE", 1),     rec(2, aprilVA, 1, "FEE", 2),   rec(3, augustVA, 1, "FEE", 3),
        rec(4, augustV, 1, "FEE", 4),   rec(5, augustVA, std::nullopt, "FEE", 5),
        rec(3, augustVA, 1, "", 7),     rec(3, augustVA, 1, "bus", 8),  rec(3, augustVA, 1, "BUS", 9),
        rec(7, augustIVA, 9, "FEE", 10), rec(12, augustV2A, 1, "FEE", 11), rec(11, augustVA, 1, "FEE", 12),
    };
    sortClassBills(recs);
    QList<qint64> lines;
    for (const ClassBillRecord &r : recs)
        lines << r.lineId;
    // "april" with the A's; AUGUST: class IV, then V without section, then V A by roll
    // (none first) and bill, bill 3's heads: none, BUS, bus, FEE; the other class V
    // (code 7) apart after it; then MAY.
    EXPECT_EQ(lines, (QList<qint64>{2, 10, 4, 5, 7, 9, 8, 3, 12, 11, 1}));
}

// The text print of a sheet of two bills a band with headers and footers, on a short
// page: every band on one page, also when a band's first bill is its longest.
TEST(ClassBillSheet, TextPrintKeepsEachBandOnOnePage)
{
    std::vector<L> lines;
    for (int bill = 1; bill <= 8; ++bill) {
        const int heads = bill % 2 ? 6 : 2; // the first bill of each band is the longer
        for (int h = 1; h <= heads; ++h)
            lines.push_back({bill, bill, "STUDENT", h == 1 ? "TUITION" : "OTHER", "10", bill == 3 ? "5" : "", bill});
    }
    const ClassBillSheet sheet =
        buildClassBillSheet(opts(2, true, {"ABC RARIDI", "MAIN ROAD", "", "", ""}, {"F1", "F2", "F3"}), records(lines));
    ui::FlexGrid grid;
    renderClassBillSheet(grid, sheet);
    output::TextPrintSettings settings;
    settings.linesPerPage = 55;
    settings.charsPerLine = 0;
    const QStringList text = output::gridTextLines(output::GridSnapshot::fromGrid(grid),
                                                   QString::fromLatin1(kMonthlyClassDemandBillsTitle), QString(), settings);
    const QList<QStringList> pages = pagesOf(text);
    int bands = 0;
    for (const QStringList &page : pages) {
        const int heads = int(page.filter(QStringLiteral("Bill No.")).size());
        EXPECT_EQ(heads, page.filter(QStringLiteral("  TOTAL")).size()) << page.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(heads, page.filter(QStringLiteral("Signature")).size()) << page.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(heads, page.filter(QStringLiteral("* F3")).size()) << page.join(QLatin1Char('\n')).toStdString();
        bands += heads;
    }
    EXPECT_EQ(bands, 4);
    EXPECT_GT(pages.size(), 2);
    // The bills of a band print side by side, the words under each.
    EXPECT_FALSE(text.filter(QRegularExpression(QStringLiteral("Bill No. +1 .*Bill No. +2 "))).isEmpty());
    EXPECT_FALSE(text.filter(QStringLiteral("Sixty Rupees Only")).isEmpty());
}


// The text print of classes of many bills, 3 and 4 a band, at several page lengths: a
// class's title prints on the page of its first band, never alone at a page's foot.
TEST(ClassBillSheet, TextPrintPutsEachTitleOnThePageOfItsFirstBand)
{
    std::vector<L> lines;
    int bill = 0;
    for (const char *section : {"A", "B", "C"}) {
        for (int k = 1; k <= 13; ++k) {
            ++bill;
            const int heads = 1 + bill % 3;
            for (int h = 1; h <= heads; ++h)
                lines.push_back({bill, bill, "STUDENT", h == 1 ? "TUITION" : h == 2 ? "COMPUTER" : "SMART CLASS",
                                 "450", bill % 4 ? "" : "120", k, "APRIL", "LKG", section});
        }
    }
    const std::vector<ClassBillRecord> recs = records(lines);
    int titlesSeen = 0;
    for (const int perBand : {3, 4}) {
        for (const bool headerFooter : {false, true}) {
            const ClassBillSheet sheet = buildClassBillSheet(
                opts(perBand, headerFooter, {"ABC RARIDI", "", "", "", ""}, {"F1", "", ""}), recs);
            ui::FlexGrid grid;
            renderClassBillSheet(grid, sheet);
            const output::GridSnapshot snapshot = output::GridSnapshot::fromGrid(grid);
            for (int linesPerPage = 30; linesPerPage <= 72; ++linesPerPage) {
                SCOPED_TRACE(testing::Message() << perBand << " a band, header and footer " << headerFooter << ", "
                                                << linesPerPage << " lines a page");
                output::TextPrintSettings settings;
                settings.linesPerPage = linesPerPage;
                settings.charsPerLine = 0;
                const QStringList text = output::gridTextLines(
                    snapshot, QString::fromLatin1(kMonthlyClassDemandBillsTitle), QString(), settings);
                const QList<QStringList> pages = pagesOf(text);
                for (const QStringList &page : pages) {
                    for (int i = 0; i < page.size(); ++i) {
                        if (!page[i].contains(QLatin1String("DEMAND BILLS OF LKG")))
                            continue;
                        ++titlesSeen;
                        EXPECT_FALSE(page.mid(i).filter(QStringLiteral("Bill No.")).isEmpty())
                            << "a title without a band under it:\n" << page.join(QLatin1Char('\n')).toStdString();
                    }
                }
            }
        }
    }
    EXPECT_GE(titlesSeen, 3 * 4 * 43);
}


// The text print's settings at a page length and line width: the school's heading, the
// title and both footers on every page, or none of them but the title on the first.
output::TextPrintSettings printSettings(int length, int chars, bool headerFooter)
{
    output::TextPrintSettings s;
    s.linesPerPage = length;
    s.charsPerLine = chars;
    s.headerAllPages = s.titleAllPages = s.pageNumber = s.dateTime = headerFooter;
    s.now = QDateTime(QDate(2024, 4, 2), QTime(10, 15));
    return s;
}

// A school's month of bills: classes of forty students with 40-character names, two to
// nine fee heads a bill, seven-figure amounts and earlier dues; sorted as the read sorts.
std::vector<ClassBillRecord> schoolMonth()
{
    const char *heads[] = {"TUITION FEE", "COMPUTER FEE", "SMART CLASS FEE", "DEVELOPMENT FEE", "SPORTS FEE",
                           "EXAMINATION FEE", "LIBRARY FEE", "TRANSPORT FEE", "ACTIVITY FEE"};
    const char *amounts[] = {"2625.00", "1354.50", "1234567.89", "987.00", "4500000.00", "87.25", "100.00",
                             "7777777.77", "12500.00"};
    std::vector<ClassBillRecord> recs;
    qint64 sno = 0, id = 0;
    for (const char *cls : {"NURSERY", "LKG", "UKG", "I", "II"}) {
        for (const char *section : {"A", "B"}) {
            for (int k = 1; k <= 40; ++k) {
                ++sno;
                const int lines = 2 + int(sno * 7 % 8);
                for (int h = 0; h < lines; ++h) {
                    ClassBillRecord r;
                    r.sno = sno;
                    r.sdate = Date(2024, 4, 1);
                    r.duedate = Date(2024, 4, 10);
                    r.group = {1, QStringLiteral("APRIL 2024"), codeOf(cls), QString::fromLatin1(cls), codeOf(section),
                               QString::fromLatin1(section)};
                    r.studentName = QStringLiteral("VENKATARAMANA SUBRAHMANYAM BHATTACHARY%1").arg(QChar(u'A' + k % 26));
                    r.admissionNo = 1000000 + sno;
                    r.regdNo = QStringLiteral("RS%1/2024").arg(sno, 3, 10, QLatin1Char('0'));
                    r.rollNo = k;
                    r.party = QString::fromLatin1(heads[h]);
                    r.amount = rs(amounts[(sno + h) % 9]);
                    if (sno % 3 == 0)
                        r.dues = rs("1250000.00");
                    r.lineId = ++id;
                    recs.push_back(r);
                }
            }
        }
    }
    sortClassBills(recs);
    return recs;
}

// The sheet of a school's month, printed as text at 60, 66 and 72 lines a page, with
// and without the school's heading and the page footer, and with and without the bills'
// own header and footer lines: classes of forty students with 40-character names, two
// to nine fee heads a bill, seven-figure amounts and earlier dues, three and four bills
// a band (two strips of columns at 110 characters). No page runs past its length, the
// sheet's title, the class titles and the page number taken with it, and none holds
// only titles and a page number; fed to a character printer whose form is the page
// length, every page prints on its own form.
TEST(ClassBillSheet, TextPrintKeepsEveryPageWithinItsLength)
{
    const std::vector<ClassBillRecord> recs = schoolMonth();
    const qint64 sno = std::max_element(recs.begin(), recs.end(), [](const auto &a, const auto &b) {
                           return a.sno < b.sno;
                       })->sno;   // the bills, numbered from 1
    const QString title = QString::fromLatin1(kMonthlyClassDemandBillsTitle);
    const QString heading = QStringLiteral("SUNRISE PUBLIC SCHOOL ( APR 2024 - MAR 2025 )::MAIN ROAD, DHANBAD");
    auto classTitle = [](const QString &t) { return t.startsWith(QLatin1String("DEMAND BILLS OF ")); };
    for (const int perBand : {3, 4}) {
        for (const bool billLines : {false, true}) {
            const ClassBillSheet sheet = buildClassBillSheet(
                opts(perBand, billLines, {"SUNRISE PUBLIC SCHOOL", "MAIN ROAD, DHANBAD", "", "", ""}, {"F1", "", ""}),
                recs);
            ui::FlexGrid grid;
            renderClassBillSheet(grid, sheet);
            const output::GridSnapshot snapshot = output::GridSnapshot::fromGrid(grid);
            for (const int length : {60, 66, 72}) {
                for (const bool headerFooter : {false, true}) {
                    const output::TextPrintSettings s = printSettings(length, 110, headerFooter);
                    std::ostringstream what;
                    what << perBand << " bills a band, bill lines " << billLines << ", " << length
                         << " lines, heading and footer " << headerFooter;
                    const QStringList text = output::gridTextLines(snapshot, title, heading, s);
                    test::expectWholePages(text, s, title, heading, what.str(), classTitle);
                    test::expectPagesOnForms(output::gridText(snapshot, title, heading, s), length,
                                             test::textPages(text, s), what.str());
                    // Every bill is printed.
                    EXPECT_EQ(text.join(QLatin1Char('\n')).count(QStringLiteral("Bill No.")), sno) << what.str();
                }
            }
        }
    }
}

// Two bands share a page whenever their printed lines fit: the blank foot of a page
// (its blank lines above the footer) cannot hold the first band of the next page (from
// its class title or first line to its last printed line) with the blank rows that part
// two bands. A school's month, three bills a band, on one strip of columns, at 60, 66
// and 72 lines, with and without the bills' header and footer lines and the page's.
TEST(ClassBillSheet, TextPrintPutsTwoBandsOnAPageWheneverTheyFit)
{
    const std::vector<ClassBillRecord> recs = schoolMonth();
    const QString title = QString::fromLatin1(kMonthlyClassDemandBillsTitle);
    const QString heading = QStringLiteral("SUNRISE PUBLIC SCHOOL ( APR 2024 - MAR 2025 )::MAIN ROAD, DHANBAD");
    auto blank = [](const QString &l) { return l.trimmed().isEmpty(); };
    for (const bool billLines : {false, true}) {
        const ClassBillSheet sheet = buildClassBillSheet(
            opts(3, billLines, {"SUNRISE PUBLIC SCHOOL", "MAIN ROAD, DHANBAD", "", "", ""}, {"KEEP THIS BILL", "", ""}),
            recs);
        // The most blank rows that stand between two printed rows of the sheet.
        int parting = 0;
        for (size_t r = 0, run = 0; r < sheet.rows.size(); ++r) {
            const bool empty = std::all_of(sheet.rows[r].cells.begin(), sheet.rows[r].cells.end(), blank);
            run = empty ? run + 1 : 0;
            parting = std::max(parting, int(run));
        }
        ui::FlexGrid grid;
        renderClassBillSheet(grid, sheet);
        const output::GridSnapshot snapshot = output::GridSnapshot::fromGrid(grid);
        for (const int length : {60, 66, 72}) {
            for (const bool headerFooter : {false, true}) {
                const output::TextPrintSettings s = printSettings(length, 0, headerFooter);
                std::ostringstream what;
                what << "bill lines " << billLines << ", " << length << " lines, heading and footer " << headerFooter;
                const QList<QStringList> pages = test::textPages(output::gridTextLines(snapshot, title, heading, s), s);
                ASSERT_GT(pages.size(), 20) << what.str();
                // A page's body: below its title (where it has one), above its footer.
                auto body = [&](const QStringList &page) {
                    const qsizetype top = page.indexOf(QRegularExpression(
                        QStringLiteral(" *%1").arg(QRegularExpression::escape(title))));
                    return page.mid(top + 1, page.size() - top - 1 - (headerFooter ? 3 : 0));
                };
                for (qsizetype k = 0; k + 1 < pages.size(); ++k) {
                    const QStringList here = body(pages.at(k)), next = body(pages.at(k + 1));
                    int foot = 0;
                    while (foot < here.size() && blank(here.at(here.size() - 1 - foot)))
                        ++foot;
                    // The next page's first band: to its last footer line, or to the rule
                    // under its amount in words (the second rule after its TOTAL).
                    const qsizetype first = std::find_if_not(next.begin(), next.end(), blank) - next.begin();
                    qsizetype last = first;
                    if (billLines) {
                        last = next.indexOf(QRegularExpression(QStringLiteral("\\* KEEP THIS BILL.*")), first);
                    } else {
                        const qsizetype total = next.indexOf(QRegularExpression(QStringLiteral("  TOTAL .*")), first);
                        int rules = 0;
                        for (last = total + 1; last < next.size() && rules < 2; ++last)
                            rules += next.at(last).startsWith(QLatin1String("---")) ? 1 : 0;
                        --last;
                    }
                    ASSERT_GE(last, first) << what.str() << ", page " << k + 2 << ":\n"
                                           << next.join(QLatin1Char('\n')).toStdString();
                    const int band = int(last - first + 1);
                    EXPECT_LT(foot, band + parting)
                        << what.str() << ": page " << k + 1 << " ends in " << foot << " blank lines, and the "
                        << band << " lines of the band that opens page " << k + 2 << " would fit there:\n"
                        << pages.at(k).join(QLatin1Char('\n')).toStdString();
                }
            }
        }
    }
}

// Thirteen bills at a school's real volume, two a band, printed as text at the default
// 110 characters and shown on the grid: 40-character names, 10-character registration
// numbers, amounts up to seven figures whose words need two rows of the slot. Every
// value prints whole, the words of each bill read whole from their rows, no page holds
// only the strip of the last gap column, and on the grid a words row too wide to
// centre shows from its start.
TEST(ClassBillSheet, RealVolumePrintsEveryValueWhole)
{
    const char *amounts[] = {"2625.00", "1354.50", "1234567.89", "9876543.21", "2625.00", "1354.50", "87.25",
                             "4500000.00", "2625.00", "1354.50", "1234567.89", "100.00", "7777777.77"};
    std::vector<L> lines;
    for (int bill = 1; bill <= 13; ++bill)
        lines.push_back({bill, 1000000000 + bill, "VENKATARAMANA SUBRAHMANYAM BHATTACHARYA", "TUITION AND DEVELOPMENT FEE",
                         amounts[bill - 1], "", bill});
    std::vector<ClassBillRecord> recs = records(lines);
    for (ClassBillRecord &r : recs)
        r.regdNo = QStringLiteral("RS%1/2024").arg(100 + r.sno, 3, 10, QLatin1Char('0'));
    ASSERT_EQ(recs.front().studentName.size(), 39);
    for (ClassBillRecord &r : recs)
        r.studentName += QLatin1Char('A');   // 40 characters
    ASSERT_EQ(recs.front().regdNo.size(), 10);
    const ClassBillSheet sheet =
        buildClassBillSheet(opts(2, true, {"SUNRISE PUBLIC SCHOOL OF SCIENCE, ARTS AND COMMERCE, DHANBAD", "", "", "", ""}),
                            recs);
    ASSERT_EQ(sheet.billTotals.size(), 13u);

    // The words of each bill, read down its slot's rows, are the whole amount in words.
    // (The words rows of a slot lie between the dash rows under its total.)
    QStringList wordsRead;
    for (int slot = 0; slot < 2; ++slot) {
        int state = 0; // 1: under the total, 2: in the words
        QString running;
        for (const SheetRow &row : sheet.rows) {
            const QString t = row.cells.at(slot * 5);
            const bool dash = t.startsWith(QLatin1String("---"));
            if (t == QLatin1String("  TOTAL"))
                state = 1;
            else if (state == 1 && dash)
                state = 2;
            else if (state == 2 && dash) {
                wordsRead << running;
                running.clear();
                state = 0;
            } else if (state == 2 && !t.trimmed().isEmpty())
                running += (running.isEmpty() ? QString() : QStringLiteral(" ")) + t.trimmed();
        }
    }
    QStringList expected;
    for (const Money &t : sheet.billTotals)
        expected << common::AmountInWords(t).trimmed();
    std::sort(expected.begin(), expected.end());
    std::sort(wordsRead.begin(), wordsRead.end());
    EXPECT_EQ(wordsRead, expected);

    ui::FlexGrid grid;
    renderClassBillSheet(grid, sheet);
    const QStringList text = output::gridTextLines(output::GridSnapshot::fromGrid(grid),
                                                   QString::fromLatin1(kMonthlyClassDemandBillsTitle), QString(), {});
    const QString all = text.join(QLatin1Char('\n'));
    // Every value of the sheet (the dash rules aside) stands whole in the print.
    QSet<QString> values;
    for (const SheetRow &row : sheet.rows)
        for (const QString &c : row.cells)
            if (!c.trimmed().isEmpty() && !c.startsWith(QLatin1String("---")))
                values.insert(c.trimmed());
    for (const QString &v : values)
        EXPECT_TRUE(all.contains(v)) << "cut: " << v.toStdString();
    // Each page holds bills: none carries only the title of an empty strip.
    const QList<QStringList> pages = pagesOf(text);
    for (const QStringList &page : pages)
        EXPECT_FALSE(page.filter(QStringLiteral("Bill No.")).isEmpty()) << page.join(QLatin1Char('\n')).toStdString();

    // On the grid, a centred words row either fits its slot or shows from its start.
    const QFontMetrics metrics(grid.font());
    const int slot = ui::twipsToPixelsX(5050, &grid) - 8;
    for (int r = 0; r < int(sheet.rows.size()); ++r) {
        const SheetRow &row = sheet.rows[size_t(r)];
        if (row.rowData != kMarkRunCentred || row.title)
            continue;
        grid.setRow(r);
        grid.setCol(0);
        const bool fits = metrics.horizontalAdvance(row.cells.at(0)) <= slot &&
                          metrics.horizontalAdvance(row.cells.at(5)) <= slot;
        EXPECT_TRUE(fits || grid.CellAlignment() == 1) << row.cells.at(0).toStdString();
    }
}

} // namespace
