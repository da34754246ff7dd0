#include "common/ExportExcel.h"

#include "common/AppState.h"
#include "common/UserOutput.h"
#include "platform/Files.h"
#include "platform/Shell.h"
#include "ui/Msg.h"
#include "ui/FlexGrid.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStatusBar>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <map>
#include <tuple>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace raridi::common {

// ---------------------------------------------------------------- grid cells

GridCells::GridCells(std::vector<QStringList> rows) : rows_(std::move(rows))
{
    for (const QStringList &r : rows_)
        cols_ = std::max(cols_, int(r.size()));
}

GridCells::GridCells(const ui::FlexGrid &grid)
{
    const int rows = grid.Rows();
    cols_ = grid.Cols();
    headingRows_ = grid.FixedRows();
    rows_.reserve(std::max(rows, 0));
    for (int r = 0; r < rows; ++r) {
        QStringList line;
        line.reserve(cols_);
        for (int c = 0; c < cols_; ++c)
            line << grid.TextMatrix(r, c);
        rows_.push_back(std::move(line));
    }
    // A left-aligned body column holds texts (names, codes, numbers kept as written).
    for (int c = 0; c < cols_; ++c) {
        const int align = grid.ColAlignment(c);
        if (align >= 0 && align <= 2)
            setColumnKind(c, ColumnKind::Text);
    }
}

bool GridCells::hasData() const
{
    for (int r = std::max(headingRows_, 0); r < rows(); ++r)
        for (const QString &t : rows_[size_t(r)])
            if (!t.trimmed().isEmpty())
                return true;
    return false;
}

ColumnKind GridCells::columnKind(int col) const
{
    return col >= 0 && col < int(kinds_.size()) ? kinds_[size_t(col)] : ColumnKind::Auto;
}

void GridCells::setColumnKind(int col, ColumnKind kind)
{
    if (col < 0)
        return;
    if (col >= int(kinds_.size()))
        kinds_.resize(size_t(col) + 1, ColumnKind::Auto);
    kinds_[size_t(col)] = kind;
}

bool isPlainNumberText(const QString &text)
{
    // An optional minus, then 0 or a number without leading zeros, and decimals after a
    // point; a whole number of at most nine digits (longer ones are account or phone
    // numbers), a decimal one of at most thirteen before the point.
    static const QRegularExpression whole(QStringLiteral("^-?(0|[1-9][0-9]{0,8})$"));
    static const QRegularExpression decimal(QStringLiteral("^-?(0|[1-9][0-9]{0,12})\\.[0-9]{1,6}$"));
    return whole.match(text).hasMatch() || decimal.match(text).hasMatch();
}

QString GridCells::text(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0)
        return {};
    const QStringList &r = rows_[size_t(row)];
    return col < r.size() ? r[col] : QString();
}

// ---------------------------------------------------------------- settings

namespace {

ExportProgress &progressHook()
{
    static ExportProgress p;
    return p;
}

QString &folderSetting()
{
    static QString f;
    return f;
}

} // namespace

void setExportProgress(ExportProgress progress)
{
    progressHook() = std::move(progress);
}

void setExportFolder(const QString &folder)
{
    folderSetting() = folder;
}

QString exportFolder(QString *error)
{
    if (folderSetting().isEmpty())
        return userOutputSubfolder(QStringLiteral("Exports"), error);
    return platform::privateFolder(folderSetting(), error) ? folderSetting() : QString();
}

// ---------------------------------------------------------------- the sheet

namespace {

enum Border : unsigned { Left = 1, Right = 2, Top = 4, Bottom = 8 };

struct Cell {
    QString text;
    bool number = false;   // written as a number
    bool bold = false;
    unsigned borders = 0;
    bool fit = true; // counts when the columns are fitted to their contents
};

// A sheet being laid out; rows and columns counted from 1 as on the sheet.
class Sheet {
public:
    void put(int row, int col, const QString &text, bool fit = true)
    {
        Cell &c = cells_[{row, col}];
        c.text = text;
        c.number = false;
        c.fit = fit;
    }
    // The grid's cells from (row, col); its heading row (row 0) is text, the other
    // rows' plain numbers are numbers where the column may hold them.
    void putGrid(int row, int col, const GridCells &g, int fromRow = 0)
    {
        for (int r = fromRow; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c) {
                const QString t = g.text(r, c);
                if (t.isEmpty())
                    continue;
                put(row + r - fromRow, col + c, t);
                const ColumnKind kind = g.columnKind(c);
                if (r > 0 && kind != ColumnKind::Text && isPlainNumberText(t))
                    cells_[{row + r - fromRow, col + c}].number = true;
            }
    }
    void bold(int row, int col)
    {
        cells_[{row, col}].bold = true;
    }
    // Bold, with one continuous border around the cells of row from col1 to col2.
    void boldBoxRow(int row, int col1, int col2)
    {
        for (int c = col1; c <= col2; ++c) {
            Cell &cell = cells_[{row, c}];
            cell.bold = true;
            cell.borders |= Top | Bottom;
            if (c == col1)
                cell.borders |= Left;
            if (c == col2)
                cell.borders |= Right;
        }
    }
    const std::map<std::pair<int, int>, Cell> &cells() const { return cells_; }

private:
    std::map<std::pair<int, int>, Cell> cells_;
};

// Column widths in the sheet's character units, each column as wide as its widest
// fitted text (bold texts are a little wider).
std::map<int, double> fittedWidths(const Sheet &sheet)
{
    std::map<int, double> widths;
    for (const auto &[pos, cell] : sheet.cells()) {
        if (!cell.fit || cell.text.isEmpty())
            continue;
        const double w = std::ceil(cell.text.size() * (cell.bold ? 1.1 : 1.0)) + 1.0;
        double &cur = widths[pos.second];
        cur = std::max(cur, w);
    }
    for (auto &[col, w] : widths)
        w = std::min(w, 255.0);
    return widths;
}

// A new workbook's path in the export folder, the file made there empty for its owner
// alone (so that nothing of that name, a link neither, is written through); "" with the
// reason in *error when the folder is refused or no file can be made.
QString newWorkbookFile(const QString &title, QString *error)
{
    QString base = title.trimmed();
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _-]+")), QStringLiteral(" "));
    base = base.simplified().left(60);
    base.replace(QLatin1Char(' '), QLatin1Char('_'));
    if (base.isEmpty())
        base = QStringLiteral("Export");
    const QString folder = exportFolder(error);
    if (folder.isEmpty())
        return {};
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n < 1000; ++n) {
        const QString path = n == 1 ? QStringLiteral("%1/%2-%3.xlsx").arg(folder, base, stamp)
                                    : QStringLiteral("%1/%2-%3-%4.xlsx").arg(folder, base, stamp).arg(n);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              0600);
        if (fd >= 0) {
            ::fchmod(fd, 0600); // whatever the umask
            ::close(fd);
            return path;
        }
        if (errno != EEXIST)
            break;
    }
    if (error)
        *error = QString::fromLatin1(kExportFailedText) + QDir::toNativeSeparators(folder);
    return {};
}

// Writes the sheet as a workbook of one worksheet. Returns false when the file cannot
// be written (a half-written file is removed).
bool writeWorkbook(const Sheet &sheet, const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *wb = workbook_new(file.constData());
    if (!wb)
        return false;
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sheet1");
    bool ok = ws != nullptr;

    // One format per look: bold, border sides and the two decimals of an amount.
    auto twoDecimals = [](const Cell &c) {
        return c.number && c.text.size() > 3 && c.text.at(c.text.size() - 3) == QLatin1Char('.');
    };
    std::map<std::tuple<bool, unsigned, bool>, lxw_format *> formats;
    auto formatFor = [&](const Cell &c) -> lxw_format * {
        const bool amount = twoDecimals(c);
        if (!c.bold && !c.borders && !amount)
            return nullptr;
        lxw_format *&f = formats[{c.bold, c.borders, amount}];
        if (!f) {
            f = workbook_add_format(wb);
            if (amount)
                format_set_num_format(f, "0.00");
            if (c.bold)
                format_set_bold(f);
            if (c.borders & Left)
                format_set_left(f, LXW_BORDER_THIN);
            if (c.borders & Right)
                format_set_right(f, LXW_BORDER_THIN);
            if (c.borders & Top)
                format_set_top(f, LXW_BORDER_THIN);
            if (c.borders & Bottom)
                format_set_bottom(f, LXW_BORDER_THIN);
        }
        return f;
    };

    if (ok) {
        for (const auto &[col, width] : fittedWidths(sheet))
            worksheet_set_column(ws, lxw_col_t(col - 1), lxw_col_t(col - 1), width, nullptr);

        for (const auto &[pos, cell] : sheet.cells()) {
            const lxw_row_t r = lxw_row_t(pos.first - 1);
            const lxw_col_t c = lxw_col_t(pos.second - 1);
            lxw_error err = LXW_NO_ERROR;
            // Texts go as they are: a code with leading zeros or a 12-digit account
            // number read as a number would lose its digits.
            if (cell.text.isEmpty()) {
                if (lxw_format *f = formatFor(cell))
                    err = worksheet_write_blank(ws, r, c, f);
            } else if (cell.number) {
                err = worksheet_write_number(ws, r, c, cell.text.toDouble(), formatFor(cell));
            } else {
                const QByteArray utf8 = cell.text.left(32767).toUtf8();
                err = worksheet_write_string(ws, r, c, utf8.constData(), formatFor(cell));
            }
            if (err != LXW_NO_ERROR)
                ok = false;
        }
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        ok = false;
    if (!ok)
        QFile::remove(path);
    return ok;
}

QString finish(const Sheet &sheet, const QString &name)
{
    QString why;
    const QString path = newWorkbookFile(name, &why);
    if (path.isEmpty()) {
        ui::Msg::error(why.startsWith(QLatin1String(kExportFailedText)) ? why
                                                                       : QString::fromLatin1(kExportRefusedText) + why);
        return {};
    }
    if (!writeWorkbook(sheet, path)) {
        ui::Msg::error(QString::fromLatin1(kExportFailedText) + QDir::toNativeSeparators(QFileInfo(path).path()));
        return {};
    }
    // Where no program opens the workbook, the clerk learns where it is.
    if (!platform::openWithDesktop(path))
        ui::Msg::information(QString::fromLatin1(kExportNotOpenedText) + QDir::toNativeSeparators(path));
    else if (QStatusBar *bar = app().appStatusBar)
        bar->showMessage(QDir::toNativeSeparators(path), 10000);
    return path;
}

// The progress of the single-grid export: total steps Rows + Cols + 2, shown first at
// step 1 and after every step.
class Progress {
public:
    explicit Progress(int total) : total_(std::max(total, 1))
    {
        const ExportProgress &p = progressHook();
        if (p.show)
            p.show(QLatin1String(kExportProgressCaption));
        report();
    }
    ~Progress()
    {
        if (progressHook().close)
            progressHook().close();
    }
    void step()
    {
        ++counter_;
        report();
    }

private:
    void report()
    {
        if (progressHook().update)
            progressHook().update(counter_ * 100.0 / total_);
    }
    int total_;
    int counter_ = 1;
};

// The top block of a book page: titles on row 5, heading rows on row 6, data rows
// from row 7, totals on row D + 7. Returns D, the number of data rows of the block.
struct TopGrid {
    const GridCells *grid;
    int firstCol;
    QString title, totalCaption, totalValue;
};

int putTopBlock(Sheet &sheet, const std::vector<TopGrid> &grids, int blockWidth)
{
    int d = 0;
    for (const TopGrid &g : grids)
        d = std::max(d, g.grid->rows() - 1);
    for (const TopGrid &g : grids) {
        if (!g.title.isEmpty())
            sheet.put(5, g.firstCol, g.title);
        sheet.putGrid(6, g.firstCol, *g.grid);
        const int lastCol = g.firstCol + std::max(g.grid->cols(), 1) - 1;
        if (!g.totalCaption.isEmpty())
            sheet.put(d + 7, g.firstCol, g.totalCaption);
        if (!g.totalValue.isEmpty())
            sheet.put(d + 7, lastCol, g.totalValue);
    }
    sheet.boldBoxRow(5, 1, std::max(blockWidth, 1));
    return d;
}

void putBottomGrid(Sheet &sheet, int d, const GridCells &bottom, const QString &title)
{
    if (!title.isEmpty())
        sheet.put(d + 12, 1, title);
    sheet.bold(d + 12, 1);
    sheet.putGrid(d + 13, 1, bottom);
    if (bottom.rows() > 0 && bottom.cols() > 0)
        sheet.boldBoxRow(d + 13, 1, bottom.cols());
}

void putBookLines(Sheet &sheet, int d, const QString &heading, const QString &opening,
                  const QString &closing)
{
    // Written last, after the columns were fitted: they do not widen the columns.
    sheet.put(1, 1, heading, false);
    sheet.bold(1, 1);
    sheet.put(3, 1, opening, false);
    sheet.bold(3, 1);
    sheet.put(d + 9, 1, closing, false);
    sheet.bold(d + 9, 1);
}

} // namespace

// ---------------------------------------------------------------- the exports

QString ExportGridToExcel(const GridCells &grid, const QString &title)
{
    // As Print says "Nothing To Print" of a grid with no row, Export writes no empty sheet.
    if (!grid.hasData()) {
        ui::Msg::information(QString::fromLatin1(kNothingToExportText));
        return {};
    }
    Sheet sheet;
    {
        Progress progress(grid.rows() + grid.cols() + 2);
        if (grid.rows() > 0) {
            for (int c = 0; c < grid.cols(); ++c)
                progress.step(); // the heading row, cell by cell
            for (int r = 1; r < grid.rows(); ++r)
                progress.step(); // each data row
        }
        progress.step(); // the workbook is made
        if (grid.rows() > 0 && grid.cols() > 0) {
            sheet.putGrid(3, 1, grid);
            sheet.boldBoxRow(3, 1, grid.cols());
        }
        progress.step(); // the cells are written
    }
    // The title goes in after the columns were fitted, so it does not widen column A.
    sheet.put(1, 1, title, false);
    sheet.bold(1, 1);
    return finish(sheet, title);
}

QString ExportTwoGridsToExcel(const GridCells &top, const GridCells &bottom,
                              const QString &topTitle, const QString &bottomTitle,
                              const QString &totalCaption, const QString &totalValue,
                              const QString &openingLine, const QString &closingLine,
                              const QString &headingLine)
{
    Sheet sheet;
    const int d = putTopBlock(sheet, {{&top, 1, topTitle, totalCaption, totalValue}}, top.cols());
    putBottomGrid(sheet, d, bottom, bottomTitle);
    putBookLines(sheet, d, headingLine, openingLine, closingLine);
    return finish(sheet, headingLine);
}

QString ExportThreeGridsToExcel(const GridCells &left, const GridCells &right,
                                const QString &leftTitle, const QString &rightTitle,
                                const QString &leftTotalCaption, const QString &rightTotalCaption,
                                const QString &leftTotalValue, const QString &rightTotalValue,
                                const QString &openingLine, const QString &closingLine,
                                const QString &headingLine, const GridCells &bottom,
                                const QString &bottomTitle, int bottomFlag)
{
    Sheet sheet;
    const int rightCol = left.cols() + 2; // one empty column between the two grids
    const int d = putTopBlock(sheet,
                              {{&left, 1, leftTitle, leftTotalCaption, leftTotalValue},
                               {&right, rightCol, rightTitle, rightTotalCaption, rightTotalValue}},
                              left.cols() + right.cols() + 1);
    if (bottomFlag == 1)
        putBottomGrid(sheet, d, bottom, bottomTitle);
    putBookLines(sheet, d, headingLine, openingLine, closingLine);
    return finish(sheet, headingLine);
}

} // namespace raridi::common
