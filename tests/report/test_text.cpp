// Paginated text export: fixed lines per page with the page footer at the bottom,
// columns from the objects' positions at the chosen characters per inch, a form feed
// in place of each page's last line end, wrapped remarks, blank zero amounts and group
// totals.

#include "SampleData.h"
#include "report/Report.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace raridi::report;
using namespace raridi::report::test;

namespace {

// A text line with each part starting at its column.
QString at(std::initializer_list<std::pair<int, const char *>> parts)
{
    QString line;
    for (const auto &p : parts) {
        if (line.size() < p.first)
            line += QString(p.first - line.size(), QLatin1Char(' '));
        line += QString::fromUtf8(p.second);
    }
    return line;
}

QString centred(const QString &s, int width)
{
    return QString((width - s.size()) / 2, QLatin1Char(' ')) + s;
}

class TextRegister : public ::testing::Test {
protected:
    void SetUp() override
    {
        report = openLayout(QStringLiteral("text-register"));
        ASSERT_TRUE(report);
        feedSample(*report, QStringLiteral("text-register"));
        TextExportOptions o;
        o.linesPerPage = 20;
        o.charsPerInch = 10;
        text = report->toText(o);
        ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        // A form feed stands in place of the line end of a page's last line.
        for (const QString &part : text.split(QLatin1Char('\f')))
            pages << part.split(QStringLiteral("\r\n"));
        pages.last().removeLast();
        ASSERT_EQ(report->textPages(o), pages);
    }
    std::unique_ptr<Report> report;
    QString text;
    QList<QStringList> pages;
};

TEST_F(TextRegister, PagesOfFixedLengthWithHeadersAndFooters)
{
    ASSERT_EQ(pages.size(), 2);
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        const QStringList &lines = pages.at(p);
        ASSERT_EQ(lines.size(), 20);
        EXPECT_EQ(lines.at(0), centred(QStringLiteral("SUNRISE PUBLIC SCHOOL"), 60));
        EXPECT_EQ(lines.at(1), centred(QStringLiteral("CLASS-WISE DUES REGISTER"), 60));
        EXPECT_EQ(lines.at(2), at({{0, "Adm.No"}, {11, "Name"}, {44, "Due"}, {48, "Remarks"}}));
        EXPECT_EQ(lines.at(3), QString(60, QLatin1Char('-')));
        EXPECT_EQ(lines.at(19), centred(QStringLiteral("Page %1 of 2").arg(p + 1), 60));
        for (const QString &l : lines)
            EXPECT_LE(l.size(), 60) << l.toStdString();
    }
}

TEST_F(TextRegister, ColumnsAmountsAndWrappedRemarks)
{
    const QStringList &p1 = pages.at(0);
    EXPECT_EQ(p1.at(4), QStringLiteral("CLASS V"));
    EXPECT_EQ(p1.at(5), at({{0, "1001"}, {11, "Asha Kumari"}, {40, "1250.00"}}));
    // A zero due prints blank; the remark still prints.
    EXPECT_EQ(p1.at(6), at({{0, "1002"}, {11, "Rohit Verma"}, {48, "paid"}}));
    EXPECT_EQ(p1.at(7), at({{0, "1003"}, {11, "Sneha Oraon"}, {41, "300.50"}}));
    // A remark longer than its 12 characters wraps; the next student moves down.
    EXPECT_EQ(p1.at(8), at({{0, "1004"}, {11, "Aman Gupta"}, {40, "2500.00"}, {48, "two months"}}));
    EXPECT_EQ(p1.at(9), at({{48, "pending"}}));
    EXPECT_EQ(p1.at(10), at({{48, "since April"}}));
    EXPECT_EQ(p1.at(11), at({{0, "1005"}, {11, "Priya Soren"}, {40, "1250.00"}}));
    EXPECT_EQ(p1.at(15), at({{37, "----------"}}));
    EXPECT_EQ(p1.at(16), at({{11, "Class total"}, {40, "7825.50"}}));
    // The next group's header stays with its first student.
    EXPECT_EQ(p1.at(17), QStringLiteral("CLASS VI"));
    EXPECT_EQ(p1.at(18), at({{0, "1101"}, {11, "Pooja Toppo"}, {40, "1400.00"}}));

    const QStringList &p2 = pages.at(1);
    EXPECT_EQ(p2.at(4), at({{0, "1102"}, {11, "Sunil Tirkey"}}));
    EXPECT_EQ(p2.at(9), at({{37, "----------"}}));
    EXPECT_EQ(p2.at(10), at({{11, "Class total"}, {40, "6300.00"}}));
    EXPECT_EQ(p2.at(11), at({{11, "GRAND TOTAL"}, {39, "14125.50"}}));
    for (int i = 12; i < 19; ++i)
        EXPECT_EQ(p2.at(i), QString()) << i;
}

TEST_F(TextRegister, FileAndOptions)
{
    QTemporaryDir tmp;
    QString path = tmp.filePath(QStringLiteral("DUESPC2.txt"));
    TextExportOptions o;
    o.linesPerPage = 20;
    QString error;
    ASSERT_TRUE(report->exportText(path, o, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), text.toLocal8Bit());

    // Defaults: 60 lines, one page; Unix line ends when asked.
    TextExportOptions d;
    d.linesPerPage = 0;
    d.lineEnd = QStringLiteral("\n");
    QString one = report->toText(d);
    EXPECT_FALSE(one.contains(QLatin1Char('\f')));
    EXPECT_FALSE(one.contains(QLatin1Char('\r')));
    EXPECT_EQ(one.count(QLatin1Char('\n')), 60);

    // Twelve characters per inch moves the columns: 1584 twips is column 13.
    TextExportOptions c;
    c.charsPerInch = 12;
    c.linesPerPage = 60;
    QString twelve = report->toText(c);
    EXPECT_TRUE(twelve.contains(at({{0, "1001"}, {13, "Asha Kumari"}})));

    QString bad = tmp.filePath(QStringLiteral("no/such/folder/x.txt"));
    EXPECT_FALSE(report->exportText(bad, o, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot write"))) << error.toStdString();
}

} // namespace

namespace {

ReportObject textObject(const char *name, ObjectKind kind, int x, int width, const char *content)
{
    ReportObject o;
    o.name = QString::fromLatin1(name);
    o.kind = kind;
    o.x = x;
    o.width = width;
    o.height = 240;
    (kind == ObjectKind::Text ? o.text : o.expression) = QString::fromLatin1(content);
    return o;
}

TEST(TextOptions, PageBreaksConditionalSectionsAndRepeatedValues)
{
    Layout l;
    l.tables = {TableDef{QStringLiteral("T"), {QStringLiteral("Due")}}};
    l.groups = {Group{QString(), QStringLiteral("{T.Class}"), Group::Sort::Original, false}};
    Section &da = l.addSection(SectionType::Detail, 0, 240);
    ReportObject cls = textObject("Class1", ObjectKind::Field, 0, 720, "{T.Class}");
    cls.suppressDuplicates = true;
    ReportObject due = textObject("Due1", ObjectKind::Field, 3888, 1440, "{T.Due}");
    due.align = Align::Right;
    due.suppressIf = QStringLiteral("{T.Due} > 1000");
    da.objects = {cls, textObject("Name1", ObjectKind::Field, 864, 2880, "{T.Name}"), due};
    Section &db = l.addSection(SectionType::Detail, 0, 240);
    db.suppressIf = QStringLiteral("{T.Due} <> 0");
    db.objects = {textObject("NoDues1", ObjectKind::Text, 864, 2880, "(no dues)")};
    Section &gf = l.addSection(SectionType::GroupFooter, 1, 240);
    gf.newPageAfter = true;
    gf.objects = {textObject("End1", ObjectKind::Text, 0, 2880, "end of class")};
    l.addSection(SectionType::ReportFooter, 0, 240).objects = {textObject("Rf1", ObjectKind::Text, 0, 1440, "END")};
    ASSERT_EQ(l.validate(), QStringList());

    Report r(l);
    r.setTables({DataTable({"Class", "Name", "Due"},
                           {{"V", "Asha", 1000}, {"V", "Rohit", 0}, {"VI", "Sneha", 200000}, {"VI", "Kiran", 500}})});
    TextExportOptions o;
    o.linesPerPage = 6;
    o.lineEnd = QStringLiteral("\n");
    // (A form feed in place of the line end of a page's sixth line.)
    const QStringList pages = r.toText(o).split(QLatin1Char('\f'));
    ASSERT_EQ(pages.size(), 3);
    const QString nl = QStringLiteral("\n");
    SCOPED_TRACE(pages.join(QStringLiteral("<FF>")).toStdString());
    EXPECT_EQ(pages.at(0), at({{0, "V"}, {6, "Asha"}, {32, "10.00"}}) + nl + at({{6, "Rohit"}, {33, "0.00"}}) + nl
                               + at({{6, "(no dues)"}}) + nl + QStringLiteral("end of class") + nl + nl);
    // A new page after the group footer; the repeated class prints again on it, and a
    // due over 1000 is suppressed by its condition.
    EXPECT_EQ(pages.at(1), at({{0, "VI"}, {6, "Sneha"}}) + nl + at({{6, "Kiran"}, {33, "5.00"}}) + nl
                               + QStringLiteral("end of class") + nl + nl + nl);
    EXPECT_EQ(pages.at(2), QStringLiteral("END\n\n\n\n\n\n"));
    EXPECT_EQ(r.problems(), QStringList());
}

} // namespace

namespace {

// Ten characters an inch, 144 twips a character: a date in a column of 6, an amount in
// a right-aligned column of 5 and a late fine in the right-aligned column after it.
// The date runs on to the right and the amount into the blank cells on its left. The
// fine, nine characters ending where its column of five ends, would need the amount's
// last cells; it is not pushed out of its column, and the amount may stand back from
// its column's end only while it ends in the right half of its column: at this pitch
// the two cannot both print whole, both are listed as lost. At 15 characters an inch
// the amount stands back two cells, a blank before the fine, and the amount of the line
// below stands back with it, so that the column's figures end in one cell; at 20 each
// stands whole at the end of its column.
TEST(TextOptions, AFigureLongerThanItsColumnTakesTheRoomBesideItAndNeverTouchesAnother)
{
    Layout l;
    l.tables = {TableDef{QStringLiteral("T"), {QStringLiteral("Amount"), QStringLiteral("Fine")}}};
    Section &da = l.addSection(SectionType::Detail, 0, 240);
    ReportObject amount = textObject("Amount1", ObjectKind::Field, 2880, 720, "{T.Amount}");
    amount.align = Align::Right;
    ReportObject fine = textObject("Fine1", ObjectKind::Field, 3600, 720, "{T.Fine}");
    fine.align = Align::Right;
    da.objects = {textObject("Date1", ObjectKind::Field, 0, 864, "{T.Date}"), amount, fine};
    ASSERT_EQ(l.validate(), QStringList());

    Report r(l);
    r.setTables({DataTable({"Date", "Amount", "Fine"}, {{"05/04/2024", 500000089, 20000089}, {"06/04/24", 500, 100}})});
    TextExportOptions o;
    o.linesPerPage = 2;
    o.lineEnd = QStringLiteral("\n");
    QList<ClippedText> cut;
    const QStringList lines = r.toText(o, &cut).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("05/04/2024 "))) << lines.at(0).toStdString();
    EXPECT_EQ(lines.at(1), at({{0, "06/04/24"}, {21, "5.00"}, {26, "1.00"}}));
    QStringList lost;
    for (const ClippedText &c : figuresCut(cut))
        lost << c.object + QLatin1Char(' ') + c.text;
    EXPECT_EQ(lost, QStringList({"Amount1 5000000.89", "Fine1 200000.89"}));
    EXPECT_EQ(r.textPitchThatFits(o), 15);

    // 96 twips a character: the amount's column is [30, 38), the fine's [38, 45) (its
    // right edge at 4320 twips, cell 45).
    o.charsPerInch = 15;
    cut.clear();
    EXPECT_EQ(r.toText(o, &cut).toStdString(),
              (at({{0, "05/04/2024"}, {25, "5000000.89"}, {36, "200000.89"}}) + QStringLiteral("\n")
               + at({{0, "06/04/24"}, {31, "5.00"}, {41, "1.00"}}) + QStringLiteral("\n"))
                  .toStdString());
    EXPECT_TRUE(cut.isEmpty());

    o.charsPerInch = 20;
    cut.clear();
    EXPECT_EQ(r.toText(o, &cut).toStdString(),
              (at({{0, "05/04/2024"}, {40, "5000000.89"}, {51, "200000.89"}}) + QStringLiteral("\n")
               + at({{0, "06/04/24"}, {46, "5.00"}, {56, "1.00"}}) + QStringLiteral("\n"))
                  .toStdString());
    EXPECT_TRUE(cut.isEmpty());
}

// Ten characters an inch: a ledger's line, the reference in a column of 5, the
// particulars in one of 10 from column 6, the debit in a right-aligned column of 8 from
// 17 and the credit in one of 8 from 26; over it a heading's label and its number.
// Particulars too long for their column take the blank cells beside them, but never an
// amount's: the debit stays under its heading, the particulars give way, wrapped onto
// the lines below in the room they have, nothing of them cut, and the next line comes
// below them. The number after its label moves right inside its own column, clear of
// the label.
TEST(TextOptions, ATextThatRunsIntoAnAmountGivesWayAndTheAmountKeepsItsColumn)
{
    Layout l;
    l.tables = {TableDef{QStringLiteral("T"), {}}};
    Section &ph = l.addSection(SectionType::PageHeader, 0, 240);
    ph.objects = {textObject("Label1", ObjectKind::Text, 0, 1296, "Serial No."),
                  textObject("Number1", ObjectKind::Field, 1296, 2016, "{T.Serial}")};
    Section &da = l.addSection(SectionType::Detail, 0, 240);
    ReportObject dr = textObject("Dr1", ObjectKind::Field, 2448, 1152, "{T.Dr}");
    dr.align = Align::Right;
    ReportObject cr = textObject("Cr1", ObjectKind::Field, 3744, 1152, "{T.Cr}");
    cr.align = Align::Right;
    da.objects = {textObject("Ref1", ObjectKind::Field, 0, 720, "{T.Ref}"),
                  textObject("Particulars1", ObjectKind::Field, 864, 1440, "{T.Particulars}"), dr, cr};
    ASSERT_EQ(l.validate(), QStringList());

    Report r(l);
    r.setTables({DataTable({"Serial", "Ref", "Particulars", "Dr", "Cr"},
                           {{"3", "R251", "FEE FOR MONTH SEPTEMBER", "2675.00", "0.00"},
                            {"3", "R252", "FEE", "0.00", "2675.00"}})});
    TextExportOptions o;
    o.linesPerPage = 5;
    o.lineEnd = QStringLiteral("\n");
    QList<ClippedText> cut;
    EXPECT_EQ(r.toText(o, &cut).toStdString(),
              (at({{0, "Serial No."}, {11, "3"}}) + QStringLiteral("\n")
               + at({{0, "R251"}, {6, "FEE FOR"}, {18, "2675.00"}, {30, "0.00"}}) + QStringLiteral("\n")
               + at({{6, "MONTH"}}) + QStringLiteral("\n") + at({{6, "SEPTEMBER"}}) + QStringLiteral("\n")
               + at({{0, "R252"}, {6, "FEE"}, {21, "0.00"}, {27, "2675.00"}}) + QStringLiteral("\n"))
                  .toStdString());
    EXPECT_TRUE(cut.isEmpty());
    EXPECT_EQ(r.textPitchThatFits(o), 10);
}

// Ten characters an inch: a ledger's line as above, its particulars a growing text in a
// column of 10 from column 6, the debit right-aligned in a column of 8 from 17 and the
// credit in one of 8 from 26. Particulars wider than their column run on into the blanks
// before the next text on their line, a blank kept before it: the debit's blanks up to
// its figure, or the whole empty debit column up to the credit, and take one line; they
// wrap, between words, only where those blanks cannot hold them (a debit that fills its
// column, words that need more than the room), and then at their own width when the
// wider room saves no line.
TEST(TextOptions, AGrowingTextTakesTheBlanksBeforeTheNextTextAndWrapsOnlyWhereTheyCannotHoldIt)
{
    const struct {
        const char *what;
        const char *particulars, *dr, *cr;
        QStringList lines;
    } cases[] = {
        {"up to the debit", "SALE BILL 12", "500.00", "", {at({{0, "S12"}, {6, "SALE BILL 12"}, {19, "500.00"}})}},
        {"over the empty debit column", "SALE INVOICE 1234", "", "500.00",
         {at({{0, "S12"}, {6, "SALE INVOICE 1234"}, {28, "500.00"}})}},
        {"a debit that fills its column", "SALE BILL 12", "12500.00", "",
         {at({{0, "S12"}, {6, "SALE BILL"}, {17, "12500.00"}}), at({{6, "12"}})}},
        {"more words than the room holds", "FEE OF MAY AND JUNE", "500.00", "",
         {at({{0, "S12"}, {6, "FEE OF MAY"}, {19, "500.00"}}), at({{6, "AND JUNE"}})}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Layout l;
        l.tables = {TableDef{QStringLiteral("T"), {}}};
        Section &da = l.addSection(SectionType::Detail, 0, 240);
        ReportObject particulars = textObject("Particulars1", ObjectKind::Field, 864, 1440, "{T.Particulars}");
        particulars.canGrow = true;
        ReportObject dr = textObject("Dr1", ObjectKind::Field, 2448, 1152, "{T.Dr}");
        dr.align = Align::Right;
        ReportObject cr = textObject("Cr1", ObjectKind::Field, 3744, 1152, "{T.Cr}");
        cr.align = Align::Right;
        da.objects = {textObject("Ref1", ObjectKind::Field, 0, 720, "{T.Ref}"), particulars, dr, cr};
        ASSERT_EQ(l.validate(), QStringList());
        Report r(l);
        r.setTables({DataTable({"Ref", "Particulars", "Dr", "Cr"}, {{"S12", c.particulars, c.dr, c.cr}})});
        TextExportOptions o;
        o.linesPerPage = 3;
        o.lineEnd = QStringLiteral("\n");
        QList<ClippedText> cut;
        QStringList expected = c.lines;
        while (expected.size() < o.linesPerPage)
            expected << QString();
        EXPECT_EQ(r.toText(o, &cut).toStdString(), (expected.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString());
        EXPECT_TRUE(cut.isEmpty());
    }
}

// Ten characters an inch: a value in a column of 4 at the line's start and an amount in
// a right-aligned column of 5 after it, so that the value has no room beside its column.
// What is a figure is told by the value's kind (an amount, a date), or by a text that
// holds a figure and nothing else (a statement's balance): such a value cut to its
// column is a figure lost, and the form does not fit the pitch. Words, digits in them
// or not, wrap in the room they have; a word longer than that room is cut, and listed,
// but no figure is lost.
TEST(TextOptions, AFigureIsANumberADateOrAnAmountAndWordsBesideItWrap)
{
    struct Case {
        const char *what;
        const char *field;
        QVariant value;
        QStringList lines;   // the value's lines, the amount beside the first
        bool listed;         // listed as cut
        bool lost;           // a figure lost
    };
    const Case cases[] = {
        {"an amount", "{T.Paid}", qint64(123456), {"1234"}, true, true},
        {"a date", "{T.Value}", QDate(2024, 4, 5), {"05/0"}, true, true},
        {"a balance as the statement gives it", "{T.Value}", QStringLiteral("2425.00 Dr"), {"2425"}, true, true},
        {"a reference", "{T.Value}", QStringLiteral("RCP::624"), {"RCP:"}, true, false},
        {"words with digits in them", "{T.Value}", QStringLiteral("FEE 2024 DUE"), {"FEE", "2024", "DUE"}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Layout l;
        l.tables = {TableDef{QStringLiteral("T"), {QStringLiteral("Paid"), QStringLiteral("Fee")}}};
        Section &da = l.addSection(SectionType::Detail, 0, 240);
        ReportObject value = textObject("Value1", ObjectKind::Field, 0, 576, c.field);
        if (c.value.typeId() == QMetaType::QDate)
            value.format = QStringLiteral("dd/MM/yyyy");
        ReportObject fee = textObject("Fee1", ObjectKind::Field, 720, 720, "{T.Fee}");
        fee.align = Align::Right;
        da.objects = {value, fee};
        ASSERT_EQ(l.validate(), QStringList());

        Report r(l);
        r.setTables({DataTable({"Value", "Paid", "Fee"}, {{c.value, c.value, 5000}})});
        TextExportOptions o;
        o.linesPerPage = 4;
        o.lineEnd = QStringLiteral("\n");
        QList<ClippedText> cut;
        QStringList expected{at({{0, c.lines.first().toLatin1().constData()}, {5, "50.00"}})};
        expected << c.lines.mid(1);
        while (expected.size() < o.linesPerPage)
            expected << QString();
        EXPECT_EQ(r.toText(o, &cut).toStdString(), (expected.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString());
        EXPECT_EQ(cut.size(), c.listed ? 1 : 0);
        EXPECT_EQ(figuresCut(cut).size(), c.lost ? 1 : 0);
        EXPECT_EQ(lostInText(cut).isEmpty(), !c.lost);
        if (!c.lost) {
            EXPECT_EQ(r.textPitchThatFits(o), 10);
        }
    }
}

// Amounts in neighbouring right-aligned columns, as a register's totals: where the one
// after runs into the cells on its left, the one before stands back from its column's
// end, a blank between them, so long as it ends in the right half of its own column;
// a chain of them stands back one after another. Where it would have to stand back
// further both figures are lost at that pitch.
TEST(TextOptions, FiguresOfNeighbouringColumnsKeepABlankBetweenThem)
{
    struct Column {
        int x, width;
    };
    struct Case {
        const char *what;
        double pitch;
        std::vector<Column> columns;
        QStringList values;
        QString line;     // the printed line; empty when the figures are lost
    };
    const Case cases[] = {
        {"a collection register's grand totals at 15", 15, {{5335, 985}, {6350, 985}}, {"906903.75", "1066072.50"},
         at({{56, "906903.75"}, {66, "1066072.50"}})},
        {"a fee ledger's grand totals at 10", 10, {{4500, 1300}, {5900, 1300}, {7300, 1300}},
         {"11847300.00", "9979322.45", "1867977.55"}, at({{27, "11847300.00"}, {39, "9979322.45"}, {50, "1867977.55"}})},
        {"totals that fit their columns at 10", 10, {{4500, 1300}, {5900, 1300}}, {"847300.00", "979322.45"},
         at({{31, "847300.00"}, {41, "979322.45"}})},
        {"a total too long for its neighbour at 10", 10, {{4320, 985}, {5335, 985}}, {"1033350.00", "99906903.75"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Layout l;
        QStringList names;
        QVariantList row;
        Section &rf = l.addSection(SectionType::ReportFooter, 0, 240);
        for (size_t i = 0; i < c.columns.size(); ++i) {
            names << QStringLiteral("Total%1").arg(i + 1);
            row << c.values.at(qsizetype(i)).toDouble() * 100;
            const QByteArray field = QStringLiteral("{T.%1}").arg(names.last()).toLatin1();
            ReportObject total = textObject(names.last().toLatin1().constData(), ObjectKind::Field, c.columns[i].x,
                                            c.columns[i].width, field.constData());
            total.align = Align::Right;
            rf.objects.append(total);
        }
        l.tables = {TableDef{QStringLiteral("T"), names}};
        ASSERT_EQ(l.validate(), QStringList());
        Report r(l);
        r.setTables({DataTable(names, {row})});
        TextExportOptions o;
        o.linesPerPage = 1;
        o.charsPerInch = c.pitch;
        o.lineEnd = QStringLiteral("\n");
        QList<ClippedText> cut;
        const QString text = r.toText(o, &cut);
        if (c.line.isEmpty()) {
            EXPECT_EQ(figuresCut(cut).size(), 2) << text.toStdString();
        } else {
            EXPECT_EQ(text.toStdString(), (c.line + QLatin1Char('\n')).toStdString());
            EXPECT_TRUE(cut.isEmpty());
        }
    }
}

// A ledger's summary at 10 characters an inch under its lines: a narration of twenty
// characters up to the first amount on one line leaves that column no room to stand
// back. A total that the total after it pushes back from where its column's figures end
// stands out of its column, and the pitch does not fit (the total listed, whole, as
// standing out): so also a total longer than its column, and a total on a page that
// holds none of its column's figures. One longer than its column that ends where its
// column ends fits. Each fits at 12.
TEST(TextOptions, ATotalPushedBackOutOfItsColumnDoesNotFitThePitch)
{
    const struct {
        const char *what;
        QVariantList totals;   // the credit and debit totals, paise
        int linesPerPage;      // 3: the summary on the lines' page; 2: on a page of its own
        bool standsOut;
    } cases[] = {
        {"two totals longer than their columns", {qlonglong(24691325525), qlonglong(24691325525)}, 3, true},
        {"a total filling its column beside a longer one", {987651821, 1234567890}, 3, true},
        {"a total beside a longer one on a page of its own", {987651821, 1234567890}, 2, true},
        {"a total longer than its column beside a short one", {qlonglong(2469132525), 416000}, 3, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Layout l;
        l.tables = {TableDef{QStringLiteral("T"), {QStringLiteral("Cr"), QStringLiteral("Dr")}},
                    TableDef{QStringLiteral("S"), {QStringLiteral("Crtotal"), QStringLiteral("Drtotal")}}};
        // The party ledger's columns: particulars in 20 cells, amounts in 10 ending at 55
        // and 66.
        auto amount = [](const char *name, int x, const char *field) {
            ReportObject o = textObject(name, ObjectKind::Field, x, 1440, field);
            o.align = Align::Right;
            return o;
        };
        l.addSection(SectionType::Detail, 0, 240).objects = {
            textObject("Particulars", ObjectKind::Field, 3456, 2880, "{T.Particulars}"),
            amount("Amount1", 6480, "{T.Cr}"), amount("Amount2", 8064, "{T.Dr}")};
        l.addSection(SectionType::ReportFooter, 0, 240).objects = {
            textObject("SumL", ObjectKind::Text, 3168, 2160, "ACCOUNT SUMMARY"), amount("Sum1", 6480, "{S.Crtotal}"),
            amount("Sum2", 8064, "{S.Drtotal}")};
        ASSERT_EQ(l.validate(), QStringList());
        Report r(l);
        r.setTables({DataTable({"Particulars", "Cr", "Dr"},
                               {{"STATIONERY BILL 1049", 987651821, 0}, {"PAID BY CHEQUE 1050", 0, 987651821}}),
                     DataTable({"Crtotal", "Drtotal"}, {c.totals})});
        TextExportOptions o;
        o.linesPerPage = c.linesPerPage;
        o.charsPerInch = 10;
        o.lineEnd = QStringLiteral("\n");
        QList<ClippedText> cut;
        const QString text = r.toText(o, &cut);
        const QList<ClippedText> lost = lostInText(cut);
        if (!c.standsOut) {
            EXPECT_EQ(lost.size(), 0) << text.toStdString();
            continue;
        }
        EXPECT_EQ(lost.size(), 1) << text.toStdString();
        if (lost.isEmpty())
            continue;
        EXPECT_EQ(lost.first().object, QStringLiteral("Sum1"));
        EXPECT_TRUE(lost.first().figure);
        EXPECT_TRUE(lost.first().outOfColumn) << "a whole total is listed as cut";
        EXPECT_EQ(r.textPitchThatFits(o), 12) << text.toStdString();
    }
}

// A collection register's columns at every pitch the print styles offer: right-aligned
// columns of 985 twips, 1015 apart, so that at some pitches a column ends in the cell
// where the next begins. Each heading and the day's lines hold short amounts; the grand
// total holds in each column an amount as wide as the column, so that the totals fill
// their columns side by side and some must stand back from their columns' ends to keep
// a blank between them. A column that stands back does so on every line: the last digit
// of every total stands in the cell of the last digit of the lines above it and of the
// end of its heading; no figure is lost. So too where the totals stand in boxes of their
// own, wider than the figures' and ending a little past them, as a day book's totals
// do (52 twips, less than a character at every pitch): their last digits stand in the
// figures' cells.
TEST(TextOptions, EveryTotalEndsInTheCellOfItsColumnsFiguresAtEveryPitch)
{
    const struct {
        double pitch;
        QStringList totals;   // one a column, as wide as the column at this pitch
        int past = 0;         // how far the totals' boxes end past the figures', twips
    } cases[] = {
        {10, {"1033.50", "9069.75", "1066.50", "9151.45"}},
        {12, {"10333.50", "90690.75", "10660.50", "91510.45"}},
        {15, {"1033350.00", "1006903.75", "1066072.50", "9151374.50"}},
        {17, {"103335000.00", "100690375.00", "106607250.00", "915137450.00"}},
        {10, {"1033.50", "906.75", "1066.50", "915.45"}, 52},
        {12, {"1033.50", "90690.75", "1066.50", "91510.45"}, 52},
        {15, {"45375.00", "1006903.75", "1066.50", "9151374.50"}, 52},
        {17, {"45375.00", "10069037.50", "10660.50", "91513745.00"}, 52},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pitch);
        SCOPED_TRACE(c.past);
        Layout l;
        QStringList names;
        QList<ReportObject> ph, da{textObject("Rcp1", ObjectKind::Field, 0, 850, "{T.Rcp}")},
            rf{textObject("GrandL", ObjectKind::Text, 1740, 2560, "GRAND TOTAL")};
        for (int i = 0; i < 4; ++i) {
            const int x = 4320 + 1015 * i;
            const QByteArray n = QByteArray::number(i + 1);
            ReportObject head = textObject(("Head" + n).constData(), ObjectKind::Text, x, 985, ("FEE " + n).constData());
            ReportObject fee = textObject(("Fee" + n).constData(), ObjectKind::Field, x, 985, ("{T.Fee" + n + "}").constData());
            ReportObject total = textObject(("Total" + n).constData(), ObjectKind::Field, x - c.past,
                                            985 + 2 * c.past, ("{T.Total" + n + "}").constData());
            for (ReportObject *o : {&head, &fee, &total})
                o->align = Align::Right;
            ph << head;
            da << fee;
            rf << total;
            names << QStringLiteral("Fee%1").arg(i + 1) << QStringLiteral("Total%1").arg(i + 1);
        }
        l.addSection(SectionType::PageHeader, 0, 240).objects = ph;
        l.addSection(SectionType::Detail, 0, 240).objects = da;
        l.addSection(SectionType::ReportFooter, 0, 240).objects = rf;
        l.tables = {TableDef{QStringLiteral("T"), names}};
        ASSERT_EQ(l.validate(), QStringList());
        QVariantList first{"1"}, second{"2"};
        for (int i = 0; i < 4; ++i) {
            const qint64 total = qint64(std::llround(c.totals.at(i).toDouble() * 100));
            first << 21000 + 500 * i << total;
            second << 350000 << total;
        }
        Report r(l);
        r.setTables({DataTable(QStringList{"Rcp"} + names, {first, second})});
        TextExportOptions o;
        o.linesPerPage = 4;
        o.charsPerInch = c.pitch;
        o.lineEnd = QStringLiteral("\n");
        QList<ClippedText> cut;
        const QList<QStringList> pages = r.textPages(o, &cut);
        ASSERT_EQ(pages.size(), 1) << r.toText(o).toStdString();
        const QStringList lines = pages.first();
        const QString shown = lines.join(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lostInText(cut).size(), 0) << shown.toStdString();
        // Where each column's texts end on a line, left to right.
        auto ends = [](const QString &line, const QRegularExpression &text) {
            QList<int> out;
            for (auto it = text.globalMatch(line); it.hasNext();)
                out << int(it.next().capturedEnd());
            return out;
        };
        static const QRegularExpression amount(QStringLiteral("\\d+\\.\\d\\d")), heading(QStringLiteral("FEE \\d"));
        const QList<int> columns = ends(lines.at(0), heading);
        ASSERT_EQ(columns.size(), 4) << shown.toStdString();
        EXPECT_EQ(ends(lines.at(1), amount), columns) << shown.toStdString();
        EXPECT_EQ(ends(lines.at(2), amount), columns) << shown.toStdString();
        EXPECT_EQ(ends(lines.at(3), amount), columns) << shown.toStdString();
        EXPECT_EQ(ends(lines.at(3), QRegularExpression(QStringLiteral("\\d+\\.\\d\\d(?= |$)"))).size(), 4)
            << "two totals touch: " << shown.toStdString();
    }
}

// A student's line of a fee ledger's group heading, put together with wide gaps, beside
// the student's total: it wraps in the 30 cells it has where its gap is widest, the
// parts after it whole and their blanks as the text has them.
TEST(TextOptions, AWrappedTextBreaksAtItsWidestGap)
{
    Layout l;
    l.tables = {TableDef{QStringLiteral("T"), {QStringLiteral("Total")}}};
    Section &da = l.addSection(SectionType::Detail, 0, 240);
    ReportObject total = textObject("Total1", ObjectKind::Field, 4464, 1296, "{T.Total}");
    total.align = Align::Right;
    da.objects = {textObject("Name1", ObjectKind::Formula, 0, 4320,
                             "{T.Name} & '   ADM NO ' & ToText({T.Admno}, '0') & '   ROLL 5'"),
                  total};
    ASSERT_EQ(l.validate(), QStringList());
    Report r(l);
    r.setTables({DataTable({"Name", "Admno", "Total"}, {{"SRINIVASAN BHATTACHARYA", 98, 4353200}})});
    TextExportOptions o;
    o.linesPerPage = 2;
    o.lineEnd = QStringLiteral("\n");
    QList<ClippedText> cut;
    EXPECT_EQ(r.toText(o, &cut).toStdString(),
              (at({{0, "SRINIVASAN BHATTACHARYA"}, {32, "43532.00"}}) + QStringLiteral("\nADM NO 98   ROLL 5\n"))
                  .toStdString());
    EXPECT_TRUE(cut.isEmpty());
}

ReportObject rule(const char *name, int x, int y, int width)
{
    ReportObject o;
    o.name = QString::fromLatin1(name);
    o.kind = ObjectKind::Line;
    o.x = x;
    o.y = y;
    o.width = width;
    o.lineWidth = 10;
    return o;
}

// Figures that fill their columns side by side (a phone number, then two amounts) at
// 10 characters an inch: their columns leave no blank between them, so the one not
// aligned right stands out of its column to the left, into the room the word before it
// leaves; each prints whole and apart, the amounts at their columns' ends or within a
// blank of them, and nothing is lost. Where no room is left of it, the word there gives
// way and is cut, and still no figure is lost.
TEST(TextOptions, FiguresFillingTheirColumnsSideBySideStandApart)
{
    const struct {
        const char *word;
        const char *line;
        int wordsCut;
    } cases[] = {
        {"ACCOUNT", "ACCOUNT 9835000001, 746742.90 951500.00", 0},
        {"ACCOUNTS", "ACCOUNT 9835000001, 746742.90 951500.00", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        Layout l;
        l.tables = {TableDef{QStringLiteral("T"), {}}};
        Section &da = l.addSection(SectionType::Detail, 0, 240);
        // Columns of 10, 11, 9 and 9 characters.
        ReportObject cr = textObject("Cr1", ObjectKind::Field, 3024, 1296, "{T.Cr}");
        cr.align = Align::Right;
        ReportObject dr = textObject("Dr1", ObjectKind::Field, 4320, 1296, "{T.Dr}");
        dr.align = Align::Right;
        da.objects = {textObject("Dept1", ObjectKind::Field, 0, 1440, "{T.Dept}"),
                      textObject("Phone1", ObjectKind::Field, 1440, 1584, "{T.Phone}"), cr, dr};
        ASSERT_EQ(l.validate(), QStringList());
        Report r(l);
        r.setTables({DataTable({"Dept", "Phone", "Cr", "Dr"},
                               {{QString::fromLatin1(c.word), "9835000001, ", "746742.90", "951500.00"}})});
        TextExportOptions o;
        o.linesPerPage = 2;
        o.charsPerInch = 10;
        o.lineEnd = QStringLiteral("\n");
        QList<ClippedText> cut;
        const QString text = r.toText(o, &cut);
        EXPECT_EQ(text.section(QLatin1Char('\n'), 0, 0).toStdString(), c.line);
        EXPECT_TRUE(lostInText(cut).isEmpty()) << text.toStdString();
        EXPECT_EQ(cut.size(), c.wordsCut);
    }
}

// A thin line in a one-line section lands on the text's own line: the text stays and
// the line is left out where it would cross it; a line clear of the text, or on a
// line of its own, still prints.
TEST(TextOptions, ALineSharingATextLineNeverOverwritesTheText)
{
    Layout l;
    l.tables = {TableDef{QStringLiteral("T"), {}}};
    Section &da = l.addSection(SectionType::Detail, 0, 240);
    // The underline (drawn before and after the text in file order) spans the name.
    da.objects = {rule("Over1", 0, 20, 2880), textObject("Name1", ObjectKind::Field, 0, 2880, "{T.Name}"),
                  rule("Under1", 0, 225, 2880)};
    Section &rf = l.addSection(SectionType::ReportFooter, 0, 480);
    // "Signed" and its signature line share the first line without crossing; the rule
    // under them has the second line to itself.
    rf.objects = {textObject("Sign1", ObjectKind::Text, 0, 1008, "Signed"), rule("SignLine", 1152, 100, 1440),
                  rule("Last", 0, 300, 2592)};
    ASSERT_EQ(l.validate(), QStringList());

    Report r(l);
    r.setTables({DataTable({"Name"}, {{"Asha Kumari"}, {"Rohit"}})});
    TextExportOptions o;
    o.linesPerPage = 4;
    o.lineEnd = QStringLiteral("\n");
    EXPECT_EQ(r.toText(o).toStdString(),
              (QStringLiteral("Asha Kumari\nRohit\n") + at({{0, "Signed"}, {8, "----------"}}) + QStringLiteral("\n")
               + QString(18, QLatin1Char('-')) + QStringLiteral("\n")).toStdString());

    // With nothing printed on the line (a blank name), the line prints there.
    Report blank(l);
    blank.setTables({DataTable({"Name"}, {{""}})});
    EXPECT_TRUE(blank.toText(o).startsWith(QString(20, QLatin1Char('-')) + QStringLiteral("\n")));
}

} // namespace

namespace {

// A report lists each text it could not show whole while it is watched: clipped at its
// box on a page, cut to its column in paginated text when the line has no room for it;
// a text that fits, a wrapped one and an unwatched report list nothing.
TEST(ClippedTexts, EachTextNotShownWholeIsListedWithItsObjectPageAndText)
{
    Layout l;
    l.tables = {TableDef{QStringLiteral("T"), {}}};
    Section &da = l.addSection(SectionType::Detail, 0, 480);
    da.name = QStringLiteral("Da");
    ReportObject name = textObject("Name1", ObjectKind::Field, 0, 1440, "{T.Name}");
    ReportObject amount = textObject("Amount1", ObjectKind::Field, 1500, 720, "{T.Amount}");
    amount.align = Align::Right;
    ReportObject remark = textObject("Remark1", ObjectKind::Field, 2400, 1440, "{T.Remark}");
    remark.canGrow = true;
    da.objects = {name, amount, remark};
    Section &ph = l.addSection(SectionType::PageHeader, 0, 240);
    ph.name = QStringLiteral("PHa");
    ph.objects = {textObject("Title1", ObjectKind::Text, 0, 4320, "FEE REGISTER")};
    ASSERT_EQ(l.validate(), QStringList());

    Report r(l);
    r.setTables({DataTable({"Name", "Amount", "Remark"},
                           {{"ASHA", "12.50", "PAID IN FULL BY CHEQUE AT THE OFFICE"},
                            {"SRINIVASAN BHATTACHARYA", "1234567.50", "NONE"}})});
    // Unwatched: nothing listed.
    r.pageImage(0, 72);
    EXPECT_TRUE(r.clippedTexts().isEmpty());

    r.watchClippedTexts(true);
    r.pageImage(0, 72);
    const QList<ClippedText> painted = r.clippedTexts();
    ASSERT_EQ(painted.size(), 2) << painted.size();
    EXPECT_EQ(painted.at(0), (ClippedText{QStringLiteral("Name1"), QStringLiteral("Da"), 1,
                                          QStringLiteral("SRINIVASAN BHATTACHARYA"), false}));
    EXPECT_EQ(painted.at(1), (ClippedText{QStringLiteral("Amount1"), QStringLiteral("Da"), 1,
                                          QStringLiteral("1234567.50"), false}));

    // Text at 10 characters an inch: the name has 10 columns, the amount 5 ending at
    // column 15. The amount takes the name's last cells and stands whole at the end of
    // its column; the name gives way, cut short of it, and is listed (a word, not a
    // figure: the text has lost no figure).
    r.watchClippedTexts(true);
    TextExportOptions o;
    o.linesPerPage = 10;
    o.lineEnd = QStringLiteral("\n");
    QList<ClippedText> cut;
    const QString wide = r.toText(o, &cut);
    EXPECT_TRUE(wide.contains(QStringLiteral("\nSRIN 1234567.50  NONE\n"))) << wide.toStdString();
    ASSERT_EQ(cut.size(), 1);
    EXPECT_EQ(cut.first(), (ClippedText{QStringLiteral("Name1"), QStringLiteral("Da"), 1,
                                        QStringLiteral("SRINIVASAN BHATTACHARYA"), true}));
    EXPECT_TRUE(figuresCut(cut).isEmpty());
    EXPECT_EQ(r.clippedTexts(), cut);
    // At 6 characters an inch the amount's column ends 9 characters from the line's
    // start, short of the ten of 1234567.50: that amount cannot end its column whole and
    // is cut to it; the names give way to the amounts beside them.
    o.charsPerInch = 6;
    r.watchClippedTexts(true);
    const QString narrow = r.toText(o, &cut);
    const QList<ClippedText> text = r.clippedTexts();
    ASSERT_EQ(text.size(), 3) << narrow.toStdString();
    EXPECT_EQ(text, cut);
    EXPECT_EQ(text.at(0).object, QStringLiteral("Name1"));
    EXPECT_EQ(text.at(1).object, QStringLiteral("Name1"));
    EXPECT_EQ(text.at(2).text, QStringLiteral("1234567.50"));
    EXPECT_TRUE(text.at(2).textMode);
    // The amount is a figure: the text has lost one.
    EXPECT_EQ(figuresCut(text), QList<ClippedText>({text.at(2)}));

    r.watchClippedTexts(false);
    r.pageImage(0, 72);
    EXPECT_TRUE(r.clippedTexts().isEmpty());
}

} // namespace

namespace {

// On a page, two texts on one line within a blank of each other are listed when both are
// figures (dates, amounts, numbers, a balance with its side), for they read as one; a
// text of words beside a figure is not, whether it holds digits (a reference, a month's
// name with its year) or not. The same rule as paginated text's.
TEST(ClippedTexts, APageListsFiguresThatTouchNotWordsThatHoldDigits)
{
    const struct {
        const char *left, *right;
        bool listed;
    } cases[] = {
        {"RCP::624", "05/04/2024", false},
        {"FEE FOR APRIL 2024", "2500.00", false},
        {"CLASS VII A", "1200.00", false},
        {"2425.00 Dr", "05/04/2024", true},
        {"1813807.50", "2132145.00", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.left);
        Layout l;
        l.tables = {TableDef{QStringLiteral("T"), {}}};
        Section &da = l.addSection(SectionType::Detail, 0, 240);
        da.name = QStringLiteral("Da");
        // The left text ends where its box does, the right one starts where its own does.
        ReportObject left = textObject("Left1", ObjectKind::Field, 0, 2880, "{T.Left}");
        left.align = Align::Right;
        da.objects = {left, textObject("Right1", ObjectKind::Field, 2880, 2880, "{T.Right}")};
        ASSERT_EQ(l.validate(), QStringList());
        Report r(l);
        r.setTables({DataTable({"Left", "Right"}, {{QString::fromLatin1(c.left), QString::fromLatin1(c.right)}})});
        r.watchClippedTexts(true);
        r.pageImage(0, 72);
        const QList<ClippedText> listed = r.clippedTexts();
        ASSERT_EQ(listed.size(), c.listed ? 1 : 0);
        if (c.listed) {
            EXPECT_TRUE(listed.first().text == QLatin1String(c.left) || listed.first().text == QLatin1String(c.right));
        }
    }
}

} // namespace

namespace {

// Bills as a demand bill prints them: a detail section with the student's name (which
// grows), the class row under it, the bill's fee lines as a sub-report linked by bill
// and the total row below them; and a list closed by a sub-report headed by its title.
Layout billLayout()
{
    Layout lines;
    lines.name = QStringLiteral("Lines");
    lines.tables = {TableDef{QStringLiteral("L"), {QStringLiteral("Amount")}}};
    ReportObject amount = textObject("Amount1", ObjectKind::Field, 2880, 1152, "{L.Amount}");
    amount.align = Align::Right;
    lines.addSection(SectionType::Detail, 0, 240).objects = {textObject("Head1", ObjectKind::Field, 0, 2736, "{L.Head}"),
                                                            amount};
    Layout l;
    l.tables = {TableDef{QStringLiteral("B"), {QStringLiteral("Total")}}};
    Section &da = l.addSection(SectionType::Detail, 0, 740);
    da.keepTogether = true;
    ReportObject name = textObject("Name1", ObjectKind::Field, 1152, 2016, "{B.Name}");
    name.canGrow = true;
    ReportObject classLabel = textObject("ClassL", ObjectKind::Text, 0, 1008, "Class");
    classLabel.y = 240;
    ReportObject cls = textObject("Class1", ObjectKind::Field, 1152, 1440, "{B.Class}");
    cls.y = 240;
    ReportObject sub;
    sub.name = QStringLiteral("Lines1");
    sub.kind = ObjectKind::Subreport;
    sub.subreport = QStringLiteral("Lines");
    sub.y = 480;
    sub.width = 5040;
    sub.height = 10;
    sub.links = {SubreportLink{QStringLiteral("L.Bill"), QStringLiteral("{B.Bill}")}};
    ReportObject total = textObject("Total1", ObjectKind::Field, 2880, 1152, "{B.Total}");
    total.align = Align::Right;
    total.y = 500;
    da.objects = {textObject("NameL", ObjectKind::Text, 0, 1008, "Student"), name, classLabel, cls, sub,
                  textObject("TotalL", ObjectKind::Text, 0, 1008, "Total"), total};
    da.objects[5].y = 500;
    l.subreports.push_back(lines);
    return l;
}

void feedBills(Report &r)
{
    r.setTables({DataTable({"Bill", "Name", "Class", "Total"},
                           {{1, "LAKSHMINARAYANAN VENKATASUBRAMANIAN", "II", 300000},
                            {2, "ASHA", "IV", 300000},
                            {3, "RAVI KUMAR", "V", 300000}})});
    QVariantList rows;
    r.setSubreportTables(QStringLiteral("Lines"),
                         {DataTable({"Bill", "Head", "Amount"},
                                    {{1, "TUITION FEE", 100000}, {1, "COMPUTER FEE", 100000}, {1, "LIBRARY FEE", 100000},
                                     {2, "TUITION FEE", 100000}, {2, "COMPUTER FEE", 100000}, {2, "LIBRARY FEE", 100000},
                                     {3, "TUITION FEE", 100000}, {3, "COMPUTER FEE", 100000}, {3, "LIBRARY FEE", 100000}})});
}

// Ten characters an inch, pages of ten lines. The long name takes two lines and the
// class row comes under it, in the text as on the page; the first bill takes seven
// lines, so the second, which the three lines left cannot hold, starts the next page
// whole with its lines and total, and so does the third.
TEST(TextOptions, ABillStaysWholeOnAPageAndItsGrowingNamePushesTheRowsBelowDown)
{
    Layout l = billLayout();
    ASSERT_EQ(l.validate(), QStringList());
    Report r(l);
    feedBills(r);
    TextExportOptions o;
    o.linesPerPage = 10;
    o.lineEnd = QStringLiteral("\n");
    const QList<QStringList> pages = r.textPages(o);
    ASSERT_EQ(pages.size(), 3) << r.toText(o).toStdString();
    const QStringList first{at({{0, "Student"}, {8, "LAKSHMINARAYANAN"}}),
                            at({{8, "VENKATASUBRAMANIAN"}}),
                            at({{0, "Class"}, {8, "II"}}),
                            at({{0, "TUITION FEE"}, {21, "1000.00"}}),
                            at({{0, "COMPUTER FEE"}, {21, "1000.00"}}),
                            at({{0, "LIBRARY FEE"}, {21, "1000.00"}}),
                            at({{0, "Total"}, {21, "3000.00"}})};
    auto shown = [](const QStringList &lines) { return lines.join(QLatin1Char('\n')).toStdString(); };
    EXPECT_EQ(shown(pages.at(0).mid(0, 7)), shown(first));
    for (int p = 1; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(shown(pages.at(p).mid(0, 6)),
                  shown({at({{0, "Student"}, {8, p == 1 ? "ASHA" : "RAVI KUMAR"}}), at({{0, "Class"}, {8, p == 1 ? "IV" : "V"}}),
                         first.at(3), first.at(4), first.at(5), first.at(6)}));
    }

    // On the page the class row stands below the name's second line, clear of it.
    const double dpi = 144;
    const QImage page = r.pageImage(0, dpi);
    auto ink = [&](double fromX, double toX, double fromY, double toY) {
        int n = 0;
        for (int y = int(fromY * dpi / 1440); y < int(toY * dpi / 1440); ++y)
            for (int x = int(fromX * dpi / 1440); x < int(toX * dpi / 1440); ++x)
                n += page.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    };
    const int left = l.page.leftMargin, top = l.page.topMargin;
    EXPECT_EQ(ink(left, left + 1000, top + 260, top + 460), 0) << "the class row did not move below the grown name";
    EXPECT_GT(ink(left, left + 1000, top + 260 + 240, top + 460 + 240), 0) << "no class row under the name";
    EXPECT_EQ(r.problems(), QStringList());
}

// The blocks of a text print: the lines each bill prints with its fee lines and total,
// on one long page, and on pages of ten lines where each bill starts a page of its own;
// a page's header stands apart from the bills.
TEST(TextOptions, EachBillsLinesAreABlockOfItsPage)
{
    Layout l = billLayout();
    Report r(l);
    feedBills(r);
    TextExportOptions o;
    o.lineEnd = QStringLiteral("\n");
    o.linesPerPage = 40;
    r.textPages(o);
    EXPECT_EQ(r.textBlocks(), (TextBlocks{{0, 0, 7}, {0, 7, 6}, {0, 13, 6}}));
    o.linesPerPage = 10;
    r.textPages(o);
    EXPECT_EQ(r.textBlocks(), (TextBlocks{{0, 0, 7}, {1, 0, 6}, {2, 0, 6}}));

    l.addSection(SectionType::PageHeader, 0, 480).objects = {textObject("Head", ObjectKind::Text, 0, 2880, "DEMAND BILLS")};
    Report headed(l);
    feedBills(headed);
    o.linesPerPage = 40;
    headed.textPages(o);
    EXPECT_EQ(headed.textBlocks(), (TextBlocks{{0, 0, 2}, {0, 2, 7}, {0, 9, 6}, {0, 15, 6}}));
}

// A sub-report's title and column heading that come last on a page go to the next page
// with its first line, in the text and on the page.
TEST(TextOptions, ASubReportsHeadingGoesToThePageOfItsFirstLine)
{
    Layout list;
    list.name = QStringLiteral("Dues");
    list.tables = {TableDef{QStringLiteral("D"), {}}};
    list.addSection(SectionType::ReportHeader, 0, 480).objects = {textObject("DuesTitle", ObjectKind::Text, 0, 2880, "OUTSTANDINGS"),
                                                                  textObject("DuesHead", ObjectKind::Text, 0, 2880, "Student")};
    list.sections.last().objects[1].y = 240;
    list.addSection(SectionType::Detail, 0, 240).objects = {textObject("Due1", ObjectKind::Field, 0, 2880, "{D.Name}")};
    Layout l;
    l.tables = {TableDef{QStringLiteral("T"), {}}};
    l.addSection(SectionType::Detail, 0, 240).objects = {textObject("Name1", ObjectKind::Field, 0, 2880, "{T.Name}")};
    ReportObject sub;
    sub.name = QStringLiteral("Dues1");
    sub.kind = ObjectKind::Subreport;
    sub.subreport = QStringLiteral("Dues");
    sub.width = 5040;
    sub.height = 10;
    l.addSection(SectionType::ReportFooter, 0, 240).objects = {sub};
    l.subreports.push_back(list);
    ASSERT_EQ(l.validate(), QStringList());
    Report r(l);
    r.setTables({DataTable({"Name"}, {{"ASHA"}, {"RAVI"}, {"SNEHA"}})});
    r.setSubreportTables(QStringLiteral("Dues"), {DataTable({"Name"}, {{"KIRAN"}, {"MEENA"}})});
    // Five lines a page: the two lines left under the list hold the heading, not its
    // first line as well.
    TextExportOptions o;
    o.linesPerPage = 5;
    const QList<QStringList> pages = r.textPages(o);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.at(0).join(QLatin1Char('|')).toStdString(), "ASHA|RAVI|SNEHA||");
    EXPECT_EQ(pages.at(1).join(QLatin1Char('|')).toStdString(), "OUTSTANDINGS|Student|KIRAN|MEENA|");
}

} // namespace
