/*
 * Turns a grid into a cross-tab text report and saves it as a file. ExportGridCrossTabReport takes
 * the records from GridCrossTabRecords and hands them to RenderCrossTabPages, where buildCrossTab
 * groups them by caption and splits the columns into bands that fit the line, and the report
 * engine sets the result as pages of text. Layout and data table are tied together only by names
 * ("CrossTab", "Band", "RowName", "V1" and on), so a name changed in one must be changed in the
 * other. An empty path tells the caller that nothing was saved.
 */
#include "common/CrossTabReport.h"

#include "common/AppState.h"
#include "common/SettingsStore.h"
#include "common/UserOutput.h"
#include "platform/ComputerName.h"
#include "platform/Files.h"
#include "report/Report.h"

#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <map>

namespace raridi::common {

std::vector<CrossTabRecord> GridCrossTabRecords(const GridCells &grid)
{
    std::vector<CrossTabRecord> out;
    // Row 0 and column 0 hold the captions, so a grid needs at least two of each to have a value;
    // a 3 by 3 grid gives 4 records.
    if (grid.rows() < 2 || grid.cols() < 2)
        return out;
    out.reserve(size_t(grid.rows() - 1) * size_t(grid.cols() - 1));
    for (int i = 1; i < grid.rows(); ++i)
        for (int j = 1; j < grid.cols(); ++j)
            out.push_back({grid.text(i, 0), grid.text(0, j), grid.text(i, j)});
    return out;
}

namespace {

// Accepts plain digits with an optional minus and decimals: "12.50" gives two decimals and "12"
// none, while "1,500", ".5" and "5." are not numbers. The outputs are written only on success.
bool numberText(const QString &text, double *value, int *decimals)
{
    static const QRegularExpression re(QStringLiteral("^\\s*-?[0-9]+(\\.([0-9]+))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    *value = text.trimmed().toDouble();
    *decimals = int(m.captured(2).size());
    return true;
}

// The values that meet in one cell of the cross-tab.
struct CellValues {
    QStringList values;

    // A single value is shown exactly as it came. Several are added up when all that are not blank
    // are numbers, with the most decimals found among them: "1.5", "" and "2.25" give "3.75". One
    // text among them ends the adding, and the first value that is not blank is shown instead.
    QString shown() const
    {
        if (values.size() == 1)
            return values.front();
        double sum = 0;
        int decimals = 0;
        bool allNumbers = true, any = false;
        for (const QString &v : values) {
            if (v.trimmed().isEmpty())
                continue;
            double d = 0;
            int dec = 0;
            if (!numberText(v, &d, &dec)) {
                allNumbers = false;
                break;
            }
            any = true;
            sum += d;
            decimals = std::max(decimals, dec);
        }
        // Values that are all blank leave the cell blank; a "0" would claim a figure nobody
        // entered.
        if (allNumbers)
            return any ? QString::number(sum, 'f', decimals) : QString();
        for (const QString &v : values)
            if (!v.trimmed().isEmpty())
                return v;
        return {};
    }
};

} // namespace

namespace {

// An inch has 1440 twips, so 10 characters give 144 each and 6 lines give 240 each.
// RenderCrossTabPages passes the same pitch to the text export, so that one character of the
// layout falls on one character of the page.
constexpr int kTwipsPerChar = 144;   // at 10 characters per inch
constexpr int kTwipsPerLine = 240;   // 6 lines per inch

// The cross-tab of the records as the report engine lays it out: one record per line
// caption and band of columns that fits the line (Band, RowName, V1..Vk), and the
// layout that prints them, its objects placed in characters and lines.
struct CrossTabReport {
    report::Layout layout;
    report::DataTable table;
};

// Works in stages: captions and cells, cell texts and widths, bands, then table and layout from
// those same bands. With no records both parts come back empty, which RenderCrossTabPages
// recognises by the missing rows.
CrossTabReport buildCrossTab(const std::vector<CrossTabRecord> &records, int linesPerPage, int charsPerLine)
{
    QStringList rowNames, colNames;
    std::map<QString, int> rowIndex, colIndex;
    std::map<std::pair<int, int>, CellValues> cells;
    // Captions keep the order in which they first appear. The maps sort by text and serve only to
    // find a caption's index, so the order has to come from the two lists.
    for (const CrossTabRecord &r : records) {
        auto ri = rowIndex.find(r.rowName);
        if (ri == rowIndex.end()) {
            ri = rowIndex.emplace(r.rowName, int(rowNames.size())).first;
            rowNames << r.rowName;
        }
        auto ci = colIndex.find(r.colName);
        if (ci == colIndex.end()) {
            ci = colIndex.emplace(r.colName, int(colNames.size())).first;
            colNames << r.colName;
        }
        // Records with the same pair of captions collect in one cell, where CellValues settles
        // what is shown.
        cells[{ri->second, ci->second}].values << r.value;
    }
    CrossTabReport out;
    if (rowNames.isEmpty() || colNames.isEmpty())
        return out;

    // The texts of the cells, and the widths of the columns.
    std::vector<QStringList> shown(size_t(rowNames.size()), QStringList());
    for (int r = 0; r < rowNames.size(); ++r)
        for (int c = 0; c < colNames.size(); ++c) {
            auto it = cells.find({r, c});
            shown[size_t(r)] << (it == cells.end() ? QString() : it->second.shown());
        }
    const int lineWidth = std::max(charsPerLine, 20);
    int captionWidth = 4;
    for (const QString &n : rowNames)
        captionWidth = std::max(captionWidth, int(n.size()));
    // The caption column takes at most half the line and never over 40 characters, so that values
    // have room: a line of 80 allows 40, a line of 20 allows 10.
    captionWidth = std::min(captionWidth, std::min(40, lineWidth / 2));
    std::vector<int> widths;
    for (int c = 0; c < colNames.size(); ++c) {
        int w = int(colNames[c].size());
        for (int r = 0; r < rowNames.size(); ++r)
            w = std::max(w, int(shown[size_t(r)][c].size()));
        // A column is capped at what is left beside the caption and the gap of two; with a line of
        // 20 and captions of 10 that is 8.
        widths.push_back(std::min(w, std::max(lineWidth - captionWidth - 2, 1)));
    }

    // Bands of columns that fit the line, each printed over all the rows.
    std::vector<std::pair<int, int>> bands;
    int widest = 0;
    for (int c = 0; c < colNames.size();) {
        int used = captionWidth, end = c;
        // The first column of a band is taken without a test, so the outer loop always moves on.
        // With a line of 80, captions of 20 and columns of 10, each column uses 12: five bring the
        // line to exactly 80 and the sixth starts the next band.
        while (end < colNames.size() && (end == c || used + 2 + widths[size_t(end)] <= lineWidth)) {
            used += 2 + widths[size_t(end)];
            ++end;
        }
        bands.emplace_back(c, end);
        widest = std::max(widest, end - c);
        c = end;
    }

    // The data: one record per band and line caption.
    report::DataTable &t = out.table;
    t.name = QStringLiteral("CrossTab");
    t.columns = {QStringLiteral("Band"), QStringLiteral("RowName")};
    for (int k = 1; k <= widest; ++k)
        t.columns << QStringLiteral("V%1").arg(k);
    for (int b = 0; b < int(bands.size()); ++b)
        for (int r = 0; r < rowNames.size(); ++r) {
            QVariantList row{b + 1, rowNames[r]};
            // A band narrower than the widest gives a record with fewer values than the table has
            // V columns; the fields of the surplus columns belong to other bands and are
            // suppressed for it.
            for (int c = bands[size_t(b)].first; c < bands[size_t(b)].second; ++c)
                row << shown[size_t(r)][c];
            t.rows << row;
        }

    // The layout: the band's column headings and a rule at the top of every page of
    // the band, a line per caption, the page number at the foot of the page.
    report::Layout &l = out.layout;
    l.name = QStringLiteral("Report1");
    l.title = QStringLiteral("Cross-tab");
    l.page.leftMargin = l.page.rightMargin = l.page.topMargin = l.page.bottomMargin = 0;
    // The minimum of 6 lines is applied here and again to the export options in
    // RenderCrossTabPages; the two must stay equal, or layout and text pages differ in length.
    l.page.setUserDefinedSize(int(std::max(linesPerPage, 6) * 260 / 6), int(lineWidth * 26));
    l.font.family = QStringLiteral("DejaVu Sans Mono");
    l.tables = {report::TableDef{QStringLiteral("CrossTab"), {}}};
    l.detailTable = QStringLiteral("CrossTab");
    report::Group band;
    band.name = QStringLiteral("Band");
    band.field = QStringLiteral("{CrossTab.Band}");
    // The table is filled band by band, so the records of a band already stand together and need
    // no sorting.
    band.sort = report::Group::Sort::Original;
    band.repeatHeader = true;
    l.groups = {band};
    l.addSection(report::SectionType::GroupHeader, 1, 2 * kTwipsPerLine).name = QStringLiteral("GH1a");
    l.addSection(report::SectionType::Detail, 0, kTwipsPerLine).name = QStringLiteral("Da");
    l.addSection(report::SectionType::PageFooter, 0, 2 * kTwipsPerLine).name = QStringLiteral("PFa");
    // The references are fetched only after the last addSection, so that they do not depend on
    // earlier sections staying where they were in memory.
    report::Section &head = *l.section(QStringLiteral("GH1a"));
    report::Section &line = *l.section(QStringLiteral("Da"));
    report::Section &foot = *l.section(QStringLiteral("PFa"));
    head.newPageBefore = true;

    // Takes position and width in characters and lines and converts them to twips, with each
    // object one line high.
    auto object = [&l](report::ObjectKind kind, int col, int row, int chars) {
        report::ReportObject o;
        o.kind = kind;
        o.x = col * kTwipsPerChar;
        o.y = row * kTwipsPerLine;
        o.width = chars * kTwipsPerChar;
        o.height = kTwipsPerLine;
        o.name = l.uniqueObjectName(kind == report::ObjectKind::Text ? QStringLiteral("Text")
                                                                     : QStringLiteral("Field"));
        return o;
    };
    report::ReportObject caption = object(report::ObjectKind::Field, 0, 0, captionWidth);
    caption.expression = QStringLiteral("{CrossTab.RowName}");
    line.objects << caption;
    for (int b = 0; b < int(bands.size()); ++b) {
        // The objects of all bands lie over one another in the same two sections, and this
        // condition hides those of the other bands. On a record of band 2, only objects whose
        // condition reads "<> 2" are printed.
        const QString onlyThisBand = QStringLiteral("{CrossTab.Band} <> %1").arg(b + 1);
        int col = captionWidth;
        for (int c = bands[size_t(b)].first; c < bands[size_t(b)].second; ++c) {
            // The gap of two is the one counted when the bands were formed; a different gap here
            // would push the last column past the line.
            col += 2;
            const int w = widths[size_t(c)];
            report::ReportObject heading = object(report::ObjectKind::Text, col, 0, w);
            heading.text = colNames[c];
            heading.align = report::Align::Right;
            heading.suppressIf = onlyThisBand;
            head.objects << heading;
            report::ReportObject value = object(report::ObjectKind::Field, col, 0, w);
            // The V numbers start again in each band: in a band that begins at column 5, column 5
            // reads V1 and column 6 reads V2.
            value.expression = QStringLiteral("{CrossTab.V%1}").arg(c - bands[size_t(b)].first + 1);
            value.align = report::Align::Right;
            value.suppressIf = onlyThisBand;
            line.objects << value;
            col += w;
        }
        // By now col is the full width of the band, so the rule in the heading's second line runs
        // under the captions and all the columns.
        report::ReportObject rule = object(report::ObjectKind::Text, 0, 1, col);
        rule.text = QString(col, QLatin1Char('-'));
        rule.suppressIf = onlyThisBand;
        head.objects << rule;
    }
    report::ReportObject page = object(report::ObjectKind::Formula, 0, 1, lineWidth);
    page.expression = QStringLiteral("'Page ' & ToText(PageNumber)");
    foot.objects << page;
    return out;
}

} // namespace

QStringList RenderCrossTabPages(const std::vector<CrossTabRecord> &records, int linesPerPage,
                                int charsPerLine)
{
    CrossTabReport ct = buildCrossTab(records, linesPerPage, charsPerLine);
    if (ct.table.rows.isEmpty())
        return {};
    report::Report rep(ct.layout);
    rep.setTables({ct.table});
    report::TextExportOptions opt;
    opt.linesPerPage = std::max(linesPerPage, 6);
    opt.charsPerInch = 10;
    opt.lineHeightTwips = kTwipsPerLine;
    QStringList pages;
    for (QStringList lines : rep.textPages(opt)) {
        for (QString &l : lines)
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
        pages << lines.join(QLatin1Char('\n'));
    }
    return pages;
}

QString CrossTabReportPath(QString *error)
{
    QString name = platform::computerName() + QStringLiteral("Demandbills.txt");
    // A computer name may hold characters that do not suit a file name; the report then goes
    // without it.
    if (!platform::isPlainFileName(name))
        name = QStringLiteral("Demandbills.txt");
    return userOutputFile(name, error);
}

QString ExportGridCrossTabReport(const GridCells &grid)
{
    const std::vector<CrossTabRecord> records = GridCrossTabRecords(grid);
    if (records.empty())
        return {};
    const TextPrintOptions options = LoadTextPrintOptions();
    const QStringList pages = RenderCrossTabPages(records, options.linesPerPage, options.charsPerLine);
    const QString path = CrossTabReportPath();
    if (path.isEmpty())
        return {};
    // QSaveFile writes to a temporary file and replaces the target only at commit, so each early
    // return leaves an earlier report as it was. The permissions are narrowed to the owner before
    // any text is written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return {};
    // Each line ends in a line feed; a form feed in place of a page's last one parts
    // the pages, as a character printer's forms take them.
    QStringList lines;
    for (const QString &page : pages) {
        if (!lines.isEmpty())
            lines << QStringLiteral("\f");
        lines << page.split(QLatin1Char('\n'));
    }
    // The result of write needs no check of its own, because commit fails after a write error.
    file.write(report::formFeedText(lines, QStringLiteral("\n")).toUtf8());
    if (!file.commit())
        return {};
    return path;
}

} // namespace raridi::common
