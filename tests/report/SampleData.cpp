/*
 * Supplies the report tests with fixed data, opened layouts and a way to read back the PDFs they
 * produce. A test opens a layout by its base name, has feedSample attach the tables that layout
 * expects, and then inspects the output through helpers that run pdftotext and pdfinfo. Money is
 * held as whole paise in 64-bit integers, so expected totals are exact. The data comes from
 * constants and loop counters, with no clock or random source, so the same figures appear on each
 * run.
 */
#include "SampleData.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace raridi::report::test {

// The source folder comes from the environment. If the variable is unset the path begins at
// /resources, and opening the layout fails.
QString layoutPath(const QString &baseName)
{
    QString src = qEnvironmentVariable("RARIDI_SOURCE_DIR");
    return src + QStringLiteral("/resources/reports/test/") + baseName + QStringLiteral(".json");
}

// Uses the system's temporary folder when no build folder is set. mkpath creates missing parents
// and accepts a folder that already exists, so repeated calls do no harm.
QString outputDir()
{
    QString build = qEnvironmentVariable("RARIDI_BUILD_DIR", QDir::tempPath());
    QString dir = build + QStringLiteral("/reports");
    QDir().mkpath(dir);
    return dir;
}

// Returns null when the layout cannot be opened, so callers must test the result. The print date
// is fixed to keep a printed date or time the same from run to run.
std::unique_ptr<Report> openLayout(const QString &baseName)
{
    QString error;
    auto r = Report::open(layoutPath(baseName), &error);
    if (r)
        r->setPrintDate(QDateTime(QDate(2024, 6, 15), QTime(10, 30)));
    return r;
}

DataTable headingTable()
{
    return DataTable({"Hline1", "Hline2", "Hline3"},
                     {{"SUNRISE PUBLIC SCHOOL", "Station Road, Hazaribagh - 825301", "Session 2024-2025"}});
}

// Builds 42 receipts, 1001 to 1042, and adds up the expected totals alongside them. Each has
// tuition, even numbers add a computer fee and multiples of 5 a late fine: receipt 1010 comes to
// 125000 + 30050 + 2500 = 157550 paise. The grand total is 5901050.
FeeData feeData()
{
    static const char *names[] = {"Asha Kumari", "Rohit Verma", "Sneha Oraon", "Aman Gupta", "Priya Soren",
                                  "Vikash Mahto", "Neha Sinha", "Rahul Yadav", "Pooja Toppo", "Sunil Tirkey",
                                  "Kiran Devi", "Manish Ram", "Anjali Ekka", "Deepak Sahu"};
    static const char *classNames[] = {"", "I", "II", "III"};
    FeeData d;
    d.receipts = DataTable({"Rno", "Rdate", "Admno", "Name", "Classcode", "Classname", "Amount"}, {}, {"Amount"});
    d.feeLines = DataTable({"Rno", "Feehead", "Amount"}, {}, {"Amount"});
    for (int i = 0; i < 42; ++i) {
        int rno = 1001 + i;
        int cls = i % 3 + 1;
        qint64 amount = 0;
        // Adds the fee line and its amount in one step, so a receipt's amount cannot drift from
        // the sum of its lines.
        auto line = [&](const char *head, qint64 paise) {
            d.feeLines.rows.append({rno, QString::fromLatin1(head), paise});
            amount += paise;
        };
        line("Tuition Fee", 125000);
        if (rno % 2 == 0)
            line("Computer Fee", 30050);
        if (rno % 5 == 0)
            line("Late Fine", 2500);
        // Appended after the fee lines because amount is complete only then. Dates run over 1 to
        // 20 April and start again, and the 14 names repeat.
        d.receipts.rows.append({rno, QDate(2024, 4, 1).addDays(i % 20), 500 + i, QString::fromLatin1(names[i % 14]),
                                cls, QString::fromLatin1(classNames[cls]), amount});
        d.total += amount;
        d.classTotal[cls] += amount;
    }
    return d;
}

// Subreports are given their own copy of the table list, under each name the layout reports,
// besides the tables set on the main report.
void feedFeeRegister(Report &r, const FeeData &d)
{
    QList<DataTable> tables = {headingTable(), d.receipts, d.feeLines};
    r.setTables(tables);
    for (const QString &s : r.subreportNames())
        r.setSubreportTables(s, tables);
}

// Encodes the picture in memory, with no file involved. The buffer writes straight into bytes, so
// they are complete once save returns.
QByteArray solidPng(const QColor &c, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

DataTable students()
{
    return DataTable({"Admissionno", "Name", "Father", "Class", "Dob", "Address", "Admfee"},
                     {{1, "Asha Kumari", "Ramesh Prasad", "V", QDate(2013, 3, 14),
                       "House 12, Near Shiv Mandir, Matwari, Hazaribagh, Jharkhand 825301", qint64(150000)},
                      {2, "Rohit Verma", "Suresh Verma", "V", QDate(2013, 8, 2), "Korra Chowk, Hazaribagh", qint64(150000)},
                      {3, "Sneha Oraon", "Bandhan Oraon", "VI", QDate(2012, 11, 23), "Lepo Road, Hazaribagh", qint64(175000)}},
                     {"Admfee"});
}

// Has pictures for numbers 1 and 3 but none for 2, so the student in the middle is one without a
// photo.
DataTable photos()
{
    return DataTable({"Sno", "Spic"}, {{1, solidPng(Qt::red)}, {3, solidPng(Qt::blue)}});
}

// Makes as many passes as asked, and an empty table for 0. Stops repeat every five and buses every
// three: the sixth is Passenger 06, Korra Chowk, JH02 1102.
DataTable passes(int count)
{
    DataTable t({"Name", "Busstop", "Busno"}, {});
    static const char *stops[] = {"Korra Chowk", "Matwari", "Lepo Road", "Canary Hill", "Jhanda Chowk"};
    for (int i = 0; i < count; ++i)
        t.rows.append({QStringLiteral("Passenger %1").arg(i + 1, 2, 10, QLatin1Char('0')),
                       QString::fromLatin1(stops[i % 5]), QStringLiteral("JH02 %1").arg(1100 + i % 3)});
    return t;
}

// Rows are already in class order, eight of V and then six of VI. The dues come to 782550 and
// 630000 paise, together 1412550. Zero dues, empty remarks and one long remark are included on
// purpose as edge cases of a text column.
DataTable dues()
{
    DataTable t({"Class", "Admno", "Name", "Due", "Remark"}, {}, {"Due"});
    auto add = [&](const char *cls, int adm, const char *name, qint64 due, const char *remark) {
        t.rows.append({QString::fromLatin1(cls), adm, QString::fromLatin1(name), due, QString::fromLatin1(remark)});
    };
    add("V", 1001, "Asha Kumari", 125000, "");
    add("V", 1002, "Rohit Verma", 0, "paid");
    add("V", 1003, "Sneha Oraon", 30050, "");
    add("V", 1004, "Aman Gupta", 250000, "two months pending since April");
    add("V", 1005, "Priya Soren", 125000, "");
    add("V", 1006, "Vikash Mahto", 2500, "fine");
    add("V", 1007, "Neha Sinha", 125000, "");
    add("V", 1008, "Rahul Yadav", 125000, "");
    add("VI", 1101, "Pooja Toppo", 140000, "");
    add("VI", 1102, "Sunil Tirkey", 0, "");
    add("VI", 1103, "Kiran Devi", 140000, "");
    add("VI", 1104, "Manish Ram", 70000, "half waived");
    add("VI", 1105, "Anjali Ekka", 140000, "");
    add("VI", 1106, "Deepak Sahu", 140000, "");
    return t;
}

// Attaches tables by the layout's base name; a name not listed here leaves the report without
// data.
void feedSample(Report &r, const QString &baseName)
{
    if (baseName == QLatin1String("fee-register")) {
        feedFeeRegister(r, feeData());
        // Formats the number with two decimals and does not spell it out: 1250 gives "Rupees
        // 1250.00 only". A call without arguments reads as 0.
        r.registerFunction(QStringLiteral("InWords"), [](const QVariantList &a) {
            return QVariant(QStringLiteral("Rupees %1 only").arg(a.value(0).toDouble(), 0, 'f', 2));
        });
    } else if (baseName == QLatin1String("admission-form")) {
        r.setTables({headingTable(), students(), photos()});
    } else if (baseName == QLatin1String("exact-height")) {
        r.setTables({headingTable(), passes(22)});
    } else if (baseName == QLatin1String("text-register")) {
        r.setTables({headingTable(), dues()});
    }
}

// Gives an empty string if the program cannot start, runs longer than 60 seconds or exits with an
// error. Callers cannot tell these from a run that printed nothing.
QString runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted() || !p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// -layout keeps the text arranged as on the page, so columns stay side by side, and the final "-"
// sends it to standard output.
QString pdfText(const QString &pdfPath)
{
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

// Reads a line such as "Page size: 595.28 x 841.89 pts". If the tool fails or the line is absent,
// the size returned is an invalid QSizeF.
QSizeF pdfPageSizePoints(const QString &pdfPath)
{
    QString info = runTool(QStringLiteral("pdfinfo"), {pdfPath});
    static const QRegularExpression re(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    auto m = re.match(info);
    if (!m.hasMatch())
        return {};
    return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
}

// -1 stands for a tool that failed or output without a page count, so it cannot be mistaken for a
// real count.
int pdfPageCount(const QString &pdfPath)
{
    QString info = runTool(QStringLiteral("pdfinfo"), {pdfPath});
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    auto m = re.match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Finds the first word whose text equals the one asked for and gives its left and top edges in
// points, measured from the page's top left corner. A phrase with spaces finds nothing, because
// pdftotext lists each word separately. The page it stands on is not returned.
std::optional<QPointF> pdfWordPosition(const QString &pdfPath, const QString &word)
{
    QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    // Groups 1 and 2 capture the left and top edges and group 3 the text. The right and bottom
    // edges are matched but not captured.
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    auto it = re.globalMatch(html);
    while (it.hasNext()) {
        auto m = it.next();
        if (m.captured(3) == word)
            return QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return std::nullopt;
}

} // namespace raridi::report::test
