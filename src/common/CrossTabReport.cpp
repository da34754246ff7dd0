#include "common/CrossTabReport.h"

#include "common/AppState.h"
#include "common/SettingsStore.h"
#include "platform/ComputerName.h"
#include "platform/Files.h"

#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <map>

namespace raridi::common {

std::vector<CrossTabRecord> GridCrossTabRecords(const GridCells &grid)
{
    std::vector<CrossTabRecord> out;
    if (grid.rows() < 2 || grid.cols() < 2)
        return out;
    out.reserve(size_t(grid.rows() - 1) * size_t(grid.cols() - 1));
    for (int i = 1; i < grid.rows(); ++i)
        for (int j = 1; j < grid.cols(); ++j)
            out.push_back({grid.text(i, 0), grid.text(0, j), grid.text(i, j)});
    return out;
}

namespace {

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
        if (allNumbers)
            return any ? QString::number(sum, 'f', decimals) : QString();
        for (const QString &v : values)
            if (!v.trimmed().isEmpty())
                return v;
        return {};
    }
};

QString clip(const QString &s, int width)
{
    return s.size() > width ? s.left(width) : s;
}

} // namespace

QStringList RenderCrossTabPages(const std::vector<CrossTabRecord> &records, int linesPerPage,
                                int charsPerLine)
{
    QStringList rowNames, colNames;
    std::map<QString, int> rowIndex, colIndex;
    std::map<std::pair<int, int>, CellValues> cells;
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
        cells[{ri->second, ci->second}].values << r.value;
    }
    if (rowNames.isEmpty() || colNames.isEmpty())
        return {};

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
    captionWidth = std::min(captionWidth, std::min(40, lineWidth / 2));
    std::vector<int> widths;
    for (int c = 0; c < colNames.size(); ++c) {
        int w = int(colNames[c].size());
        for (int r = 0; r < rowNames.size(); ++r)
            w = std::max(w, int(shown[size_t(r)][c].size()));
        widths.push_back(std::min(w, std::max(lineWidth - captionWidth - 2, 1)));
    }

    // Bands of columns that fit the line, each printed over all the rows.
    std::vector<std::pair<int, int>> bands;
    for (int c = 0; c < colNames.size();) {
        int used = captionWidth, end = c;
        while (end < colNames.size() && (end == c || used + 2 + widths[size_t(end)] <= lineWidth)) {
            used += 2 + widths[size_t(end)];
            ++end;
        }
        bands.emplace_back(c, end);
        c = end;
    }

    const int pageLines = std::max(linesPerPage, 6);
    const int bodyLines = pageLines - 4; // heading, rule, ..., blank, page number
    QStringList pages;
    for (const auto &[first, end] : bands) {
        auto line = [&](const QString &caption, auto cellText) {
            QString s = clip(caption, captionWidth).leftJustified(captionWidth);
            for (int c = first; c < end; ++c)
                s += QStringLiteral("  ") + clip(cellText(c), widths[size_t(c)]).rightJustified(widths[size_t(c)]);
            while (s.endsWith(QLatin1Char(' ')))
                s.chop(1);
            return s;
        };
        const QString heading = line(QString(), [&](int c) { return colNames[c]; });
        const QString rule(qMax(int(heading.size()), captionWidth), QLatin1Char('-'));
        for (int r = 0; r < rowNames.size(); r += bodyLines) {
            QStringList page{heading, rule};
            for (int k = r; k < std::min(int(rowNames.size()), r + bodyLines); ++k)
                page << line(rowNames[k], [&](int c) { return shown[size_t(k)][c]; });
            while (page.size() < pageLines - 1)
                page << QString();
            page << QStringLiteral("Page %1").arg(pages.size() + 1);
            pages << page.join(QLatin1Char('\n'));
        }
    }
    return pages;
}

QString CrossTabReportPath()
{
    QString name = platform::computerName() + QStringLiteral("Demandbills.txt");
    if (!platform::isPlainFileName(name))
        name = QStringLiteral("Demandbills.txt");
    return app().appPath + QLatin1Char('/') + name;
}

QString ExportGridCrossTabReport(const GridCells &grid)
{
    const std::vector<CrossTabRecord> records = GridCrossTabRecords(grid);
    if (records.empty())
        return {};
    const TextPrintOptions options = LoadTextPrintOptions();
    const QStringList pages = RenderCrossTabPages(records, options.linesPerPage, options.charsPerLine);
    const QString path = CrossTabReportPath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return {};
    // Pages are separated by a form feed, as printers and text viewers expect.
    file.write(pages.join(QStringLiteral("\n\f")).toUtf8() + "\n");
    if (!file.commit())
        return {};
    return path;
}

} // namespace raridi::common
