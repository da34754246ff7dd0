#include "output/TextPrint.h"

#include "common/AppState.h"
#include "common/UserOutput.h"
#include "output/FrmRPrintDialog.h"
#include "output/OutputSeams.h"
#include "output/TextPrintPreview.h"
#include "platform/ComputerName.h"
#include "platform/Files.h"
#include "platform/Shell.h"
#include "report/Report.h"
#include "report/TextFigures.h"
#include "ui/FileDialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>

namespace raridi::output {

QString GridSnapshot::text(int r, int c) const
{
    if (r < 0 || r >= int(cells.size()) || c < 0 || c >= cells[size_t(r)].size())
        return {};
    return cells[size_t(r)].at(c);
}

GridSnapshot GridSnapshot::fromGrid(const ui::FlexGrid &g)
{
    GridSnapshot s;
    s.rows = g.Rows();
    s.cols = g.Cols();
    s.fixedRows = g.FixedRows();
    for (int c = 0; c < s.cols; ++c) {
        s.colWidth.push_back(g.ColWidth(c));
        s.colAlign.push_back(g.ColAlignment(c));
        s.colData.push_back(g.ColData(c));
    }
    for (int r = 0; r < s.rows; ++r) {
        s.rowData.push_back(g.RowData(r));
        QStringList row;
        for (int c = 0; c < s.cols; ++c)
            row << g.TextMatrix(r, c);
        s.cells.push_back(row);
    }
    return s;
}

namespace {

bool isMarked(int v) { return v == 999999 || v == 9999991 || v == 9999994; }

class Writer {
public:
    Writer(const GridSnapshot &g, const QString &title, const QString &heading, const TextPrintSettings &s)
        : g_(g), s_(s)
    {
        headingLines_ = heading.split(QStringLiteral("::"));
        headingBlank_ = heading.trimmed().isEmpty();
        titleLines_ = title.split(QStringLiteral("::"));
        titleBlank_ = title.trimmed().isEmpty();
        L_ = s.pageLength();
        C_ = s.charsPerLine;
        for (int c = 0; c < g.cols; ++c)
            if (colData(c) == 102)
                selected_ = true;
    }

    QStringList run(report::TextBlocks *blocks = nullptr)
    {
        add(QString());
        int running = 0, first = 0;
        for (int c = 0; c < g_.cols; ++c) {
            if (!printed(c))
                continue;
            const int w = charWidth(c);
            running += w;
            if (C_ > 0 && running > C_) {
                running -= w;
                group(first, c - 1);
                first = c;
                running = w;
            }
        }
        if (g_.cols > 0)
            group(first, g_.cols - 1);
        if (blocks)
            *blocks = keptBlocks();
        return out_;
    }

private:
    int colWidth(int c) const { return c < int(g_.colWidth.size()) ? g_.colWidth[size_t(c)] : -1; }
    int colAlign(int c) const { return c < int(g_.colAlign.size()) ? g_.colAlign[size_t(c)] : 0; }
    int colData(int c) const { return c < int(g_.colData.size()) ? g_.colData[size_t(c)] : 0; }
    int rowData(int r) const { return r < int(g_.rowData.size()) ? g_.rowData[size_t(r)] : 0; }
    int charWidth(int c) const { return colWidth(c) < 0 ? 0 : colWidth(c) / 100; }
    // The field a column prints in on every row of the strip being printed (fields()).
    int fieldWidth(int c) const { return c < int(field_.size()) ? field_[size_t(c)] : charWidth(c); }
    // Whether the text a row shows in column c prints in that column alone: on a marked
    // row a run of equal cells prints once over them all.
    bool ownCell(int r, int c, const std::vector<int> &cols, size_t i) const
    {
        return !isMarked(rowData(r)) || ((i == 0 || g_.text(r, cols[i - 1]) != g_.text(r, c))
                                         && (i + 1 == cols.size() || g_.text(r, cols[i + 1]) != g_.text(r, c)));
    }

    // The fields of the columns a .. b, the same on every row, so that a column's figures
    // end in one cell under its heading: a right-aligned column whose widest figure (an
    // amount, a total) needs more than its field (the figure and one blank) takes the
    // blanks that a left-aligned column before it leaves on every row, then the room it
    // still needs beside it; the columns after it give that room back out of the blanks
    // they leave on every row, so that they stand in their places again as soon as they
    // can.
    void fields(int a, int b)
    {
        field_.assign(size_t(qMax(0, g_.cols)), 0);
        std::vector<int> cols;
        for (int c = a; c <= b; ++c)
            if (printed(c))
                cols.push_back(c);
        // Per column: the room its texts need on the rows (each and one blank), and its
        // figures' when it is right-aligned.
        std::vector<int> need(cols.size(), 0), figures(cols.size(), 0);
        for (int r = 0; r < g_.rows; ++r)
            for (size_t i = 0; i < cols.size(); ++i) {
                const QString t = g_.text(r, cols[i]).trimmed();
                if (t.isEmpty() || !ownCell(r, cols[i], cols, i))
                    continue;
                need[i] = qMax(need[i], int(t.size()) + 1);
                if (colAlign(cols[i]) == 7 && report::isFigureText(t))
                    figures[i] = qMax(figures[i], int(t.size()) + 1);
            }
        int late = 0;   // how far the next field starts after where its column does
        for (size_t i = 0; i < cols.size(); ++i) {
            int w = charWidth(cols[i]);
            const int back = qMin(late, qMax(0, w - need[i]));
            w -= back;
            late -= back;
            if (figures[i] > w) {
                int more = figures[i] - w;
                if (i > 0 && colAlign(cols[i - 1]) != 7 && colAlign(cols[i - 1]) != 4) {
                    int &before = field_[size_t(cols[i - 1])];
                    const int take = qMin(more, qMax(0, before - need[i - 1]));
                    before -= take;
                    w += take;
                    more -= take;
                }
                w += more;
                late += more;
            }
            field_[size_t(cols[i])] = w;
        }
    }
    // The rows after r that stay on r's page (0: none).
    int keepCount(int r) const
    {
        const int rv = rowData(r);
        return (rv >= 1 && rv < 999999) ? rv : 0;
    }
    // A centred title directly above a row that keeps rows together: it heads them.
    bool headsKeptRows(int r) const
    {
        return r + 1 < g_.rows && rowData(r) == 9999994 && keepCount(r + 1) > 0;
    }
    // Columns under one character wide are left out of the text.
    bool printed(int c) const { return (!selected_ || colData(c) == 102) && charWidth(c) > 0; }

    QString dateTimeText() const
    {
        const QDateTime t = s_.now.isValid() ? s_.now : QDateTime::currentDateTime();
        return t.toString(QStringLiteral("dd/MM/yyyy hh:mm AP"));
    }

    static QString fit(QString text, int width, int n, int mode /*0 left 1 right 2 centre*/)
    {
        int pad;
        if (n > width - 1) {
            text = text.left(qMax(0, width - 1));
            pad = 1;
        } else {
            pad = width - n;
        }
        if (mode == 1) {
            text = QString(qMax(0, pad - 1), QLatin1Char(' ')) + text;
            pad = 1;
        } else if (mode == 2) {
            const int before = pad / 2;
            text = QString(before, QLatin1Char(' ')) + text + QString(qMax(0, pad - before - 1), QLatin1Char(' '));
            pad = 1;
        }
        return text + QString(qMax(0, pad), QLatin1Char(' '));
    }

    QString rowLine(int r, int a, int b, bool capture)
    {
        QString line;
        const int rv = rowData(r);
        std::vector<int> cols;
        for (int c = a; c <= b; ++c)
            if (printed(c))
                cols.push_back(c);
        // A text longer than its field runs on over the empty cells that follow it on
        // the line (taking them into its field), and the line's last one into the rest
        // of the line, so that it is not cut while there is room beside it.
        auto runOn = [&](size_t &i, int &width, int n) {
            while (n > width - 1 && i + 1 < cols.size() && g_.text(r, cols[i + 1]).trimmed().isEmpty()) {
                ++i;
                width += fieldWidth(cols[i]);
            }
            if (n > width - 1 && i + 1 == cols.size())
                width = qMax(width, qMin(n + 1, W_ - int(line.size())));
        };
        // Where the next cell's field starts when no figure before it took more room than
        // its own field.
        int fieldStart = 0;
        // The room a cell's text takes, `width` its field (after runOn). A figure (a date,
        // an amount, a number) is never cut, as in a report's text: one longer than its
        // field takes the blanks the line ends in (one blank kept before it), then the room
        // it still needs, and the cells after it give that room back out of their own
        // blanks, so that the columns after it stand in their places again as soon as
        // they can. Words longer than their field are cut to it; one blank always parts
        // two cells.
        auto roomFor = [&](int width, const QString &text) {
            const int n = int(text.trimmed().size());
            const int own = width;
            const int late = int(line.size()) - fieldStart;
            if (late > 0 && n + 1 < width)
                width -= qMin(late, width - (n + 1));
            if (n + 1 > width && report::isFigureText(text)) {
                int blanks = 0;
                while (blanks < line.size() && line.at(line.size() - 1 - blanks) == QLatin1Char(' '))
                    ++blanks;
                const int spare = blanks == int(line.size()) ? blanks : qMax(0, blanks - 1);
                const int take = qMin(spare, n + 1 - width);
                line.chop(take);
                if (capture)
                    captured_.chop(take);
                width = qMax(width + take, n + 1);
            }
            fieldStart += own;
            return width;
        };
        if (!isMarked(rv)) {
            for (size_t i = 0; i < cols.size(); ++i) {
                const int c = cols[i];
                const QString t = g_.text(r, c);
                const int al = colAlign(c);
                const int n = int(t.trimmed().size());
                int width = fieldWidth(c);
                runOn(i, width, n);
                const int field = width;
                width = roomFor(width, t);
                const QString shown = width == field ? t : t.trimmed();
                const QString cell = fit(shown, width, n, field > fieldWidth(c) ? 0 : al == 7 ? 1 : al == 4 ? 2 : 0);
                line += cell;
                if (capture)
                    captured_ += cell;
            }
            return line;
        }
        // A run of equal cells prints over their widths together (the fields' room given
        // or taken beside them counted in).
        int carry = 0, carryMore = 0;
        for (size_t i = 0; i < cols.size(); ++i) {
            const int c = cols[i];
            const QString t = g_.text(r, c);
            const int more = fieldWidth(c) - charWidth(c);
            if (i + 1 < cols.size() && t == g_.text(r, cols[i + 1])) {
                carry += colWidth(c);
                carryMore += more;
                continue;
            }
            int width = (colWidth(c) + carry) / 100 + carryMore + more;
            carry = carryMore = 0;
            const int al = colAlign(c);
            int mode = (al == 7 && rv == 999999) ? 1 : (al == 4 || rv == 9999994) ? 2 : 0;
            const int own = width;
            if (!t.trimmed().isEmpty())
                runOn(i, width, int(t.size()));
            if (width > own && mode == 1)
                mode = 0;
            const int field = width;
            width = roomFor(width, t);
            const QString shown = width == field ? t : t.trimmed();
            line += fit(shown, width, int(shown.size()), mode);
        }
        return line;
    }

    // Whether columns a .. b hold a text of their own on some row: not blank, and not
    // the continuation of a run of equal cells on a marked row that began before a (a
    // title merged over the whole row).
    bool holdsText(int a, int b) const
    {
        for (int r = 0; r < g_.rows; ++r) {
            const bool marked = isMarked(rowData(r));
            int prev = -1;
            for (int c = 0; c < a; ++c)
                if (printed(c))
                    prev = c;
            bool continuing = prev >= 0;
            for (int c = a; c <= b; ++c) {
                if (!printed(c))
                    continue;
                const QString t = g_.text(r, c);
                continuing = continuing && marked && prev >= 0 && t == g_.text(r, prev);
                if (!continuing && !t.trimmed().isEmpty())
                    return true;
                prev = c;
            }
        }
        return false;
    }

    // The lines a text takes on the page: one more for each line break it holds.
    static int paperLines(const QString &line) { return 1 + int(line.count(QLatin1Char('\n'))); }

    // Writes a line of the current page.
    void put(const QString &line)
    {
        add(line);
        pageLines_ += paperLines(line);
    }
    // A line of the text, from the grid row being put (putRow_) or from none.
    void add(const QString &line)
    {
        out_ << line;
        rowOf_.push_back(putRow_);
    }
    QString takeAt(qsizetype i)
    {
        rowOf_.erase(rowOf_.begin() + i);
        return out_.takeAt(i);
    }
    // A grid row's key in rowOf_: the row within its strip of columns.
    int rowKey(int r) const { return groups_ * (g_.rows + 1) + r; }

    // Where the rows kept together stand in the text, as the pages of a character
    // printer part it (textPrintPages): on one page each, the blocks a sheet is cut between.
    report::TextBlocks keptBlocks() const
    {
        struct At { int page, line, lines; };
        QHash<int, At> at;
        int page = 0, line = 0;
        for (qsizetype i = 0; i < out_.size(); ++i) {
            if (out_.at(i) == QLatin1String("\f")) {
                ++page;
                line = 0;
                continue;
            }
            const int n = paperLines(out_.at(i));
            if (rowOf_[size_t(i)] >= 0)
                at.insert(rowOf_[size_t(i)], At{page, line, n});
            // A page the lines fill ends with them; its last line's end (or the form feed
            // in its place) starts the next.
            line += n;
            if (line >= L_ && !(i + 1 < out_.size() && out_.at(i + 1) == QLatin1String("\f"))) {
                ++page;
                line = 0;
            }
        }
        report::TextBlocks out;
        for (const auto &[first, last] : kept_) {
            // Rows left out where a page ended (blank ones) do not count.
            int a = first, b = last;
            while (a <= b && !at.contains(a))
                ++a;
            while (b >= a && !at.contains(b))
                --b;
            if (a > b)
                continue;
            const At &from = at[a], &to = at[b];
            if (from.page == to.page && (out.isEmpty() || out.last().page != from.page || out.last().first + out.last().lines <= from.line))
                out << report::TextBlock{from.page, from.line, to.line + to.lines - from.line};
        }
        return out;
    }

    void centred(const QString &line)
    {
        const int n = int(line.trimmed().size());
        const int blanks = (W_ - n) / 2;
        put(QString(qMax(0, blanks), QLatin1Char(' ')) + line);
    }

    bool hasFooter() const { return s_.pageNumber || s_.dateTime; }
    int footerLines() const { return hasFooter() ? 3 : 0; }

    void footer(bool pageEnd)
    {
        const QString page = QStringLiteral("Page ") + QString::number(pageNo_);
        if (s_.pageNumber && s_.dateTime) {
            put(QString());
            const QString dt = dateTimeText();
            const int col = (W_ - int(page.size())) / 2;
            if (int(dt.size()) > col)
                put(page);
            else
                put(dt + QString(col - int(dt.size()), QLatin1Char(' ')) + page);
            put(QString());
        } else if (s_.pageNumber) {
            put(QString());
            centred(page);
            put(QString());
        } else if (s_.dateTime) {
            put(QString());
            put(dateTimeText());
            put(QString());
        } else {
            return;
        }
        if (s_.pageNumber)
            ++pageNo_;
        if (pageEnd)
            add(QStringLiteral("\f"));
    }

    void headingLines()
    {
        for (const QString &h : headingLines_)
            centred(h);
        put(QString());
    }

    void titleLines()
    {
        for (const QString &t : titleLines_)
            centred(t);
    }

    // The top of a page after the first: the heading and title when they go on every
    // page, the column heading between rules.
    void laterPageTop(const QString &rule)
    {
        if (s_.headerAllPages && !headingBlank_)
            headingLines();
        if (s_.titleAllPages && !titleBlank_)
            titleLines();
        if (g_.fixedRows > 0) {
            put(rule);
            put(captured_);
            put(rule);
        }
    }

    // Blank lines down to the footer, so that every page is a whole page long (the
    // next page starts at the top of its sheet even where no form feed parts them).
    void fillPage()
    {
        while (pageLines_ < L_ - footerLines())
            put(QString());
    }

    void group(int a, int b)
    {
        fields(a, b);
        int width = 0;
        for (int c = a; c <= b; ++c)
            if (printed(c))
                width += fieldWidth(c);
        if (width == 0)
            return;   // a group without columns prints nothing
        if (groups_ > 0 && !holdsText(a, b))
            return;   // nor a later one that holds nothing but the ends of runs begun before it
        if (groups_++ > 0) {
            add(QStringLiteral("\f"));
            pageLines_ = 0;
        } else {
            pageLines_ = int(out_.size());   // the empty line the text opens with
        }
        W_ = C_ > 0 ? C_ : width;
        const QString rule(width, QLatin1Char('-'));
        captured_.clear();
        pageNo_ = 1;

        // Every row of the group as it prints, with the lines it takes.
        std::vector<QString> lines(size_t(qMax(0, g_.rows)));
        std::vector<int> height(lines.size(), 1);
        int lastText = -1;   // the last row that prints anything
        for (int r = 0; r < g_.rows; ++r) {
            lines[size_t(r)] = rowLine(r, a, b, r == 0);
            height[size_t(r)] = 1 + int(lines[size_t(r)].count(QLatin1Char('\n')));
            if (!lines[size_t(r)].trimmed().isEmpty())
                lastText = r;
        }
        auto heightOf = [&](int from, int to) {
            int h = 0;
            for (int r = from; r <= to && r < g_.rows; ++r)
                h += height[size_t(r)];
            return h;
        };
        auto blank = [&](int r) { return lines[size_t(r)].trimmed().isEmpty(); };
        // The lines rows from .. to need on a page: blank rows after the last that prints
        // anything need none, for where the page ends they are left out.
        auto printedHeightOf = [&](int from, int to) {
            while (to >= from && blank(to))
                --to;
            return heightOf(from, to);
        };

        if ((s_.headerFirstPage || s_.headerAllPages) && !headingBlank_)
            headingLines();
        if ((s_.titleFirstPage || s_.titleAllPages) && !titleBlank_)
            titleLines();
        int r = 0;
        if (g_.fixedRows > 0) {
            put(rule);
            if (g_.rows > 0) {
                put(lines[0]);
                put(rule);
                r = 1;
            }
        }
        // The lines a later page has for rows: its length less its top and its footer.
        int laterRoom;
        {
            const int before = pageLines_;
            const int at = int(out_.size());
            laterPageTop(rule);
            laterRoom = L_ - footerLines() - (pageLines_ - before);
            out_.erase(out_.begin() + at, out_.end());
            rowOf_.erase(rowOf_.begin() + at, rowOf_.end());
            pageLines_ = before;
        }
        // Whether the current page holds rows that say something: not only blank rows
        // and the titles of what follows.
        bool pageHasText = false;
        // The blank rows that may give way on the current page (see below): those put
        // last, after its last row that prints anything, and the places in the page's
        // lines of the blank rows that stand under a title that heads them.
        int blankRun = 0;
        std::vector<qsizetype> titleSpacers;
        for (; r < g_.rows; ++r) {
            const bool fits = pageLines_ + height[size_t(r)] <= L_ - footerLines();
            if (r > lastText && !fits)
                break;   // blank rows at the end do not open a page of their own
            // A blank row for which the page has no more room is where the page ends: it
            // is left out, not carried to the top of the next page (so a band's blank rows
            // after its last line never push it on).
            if (fits || !blank(r)) {
                putRow_ = rowKey(r);
                put(lines[size_t(r)]);
                putRow_ = -1;
                if (blank(r) && r > 0 && headsKeptRows(r - 1) && !blank(r - 1)) {
                    titleSpacers.push_back(out_.size() - 1);
                    blankRun = 0;
                } else {
                    blankRun = blank(r) ? blankRun + 1 : 0;
                }
            }
            if (!blank(r) && !headsKeptRows(r))
                pageHasText = true;
            if (r + 1 >= g_.rows || r + 1 > lastText)
                continue;
            // What must stand together from the next row on: a group's title with the
            // rows it heads, the rows a keep count holds together, else the next row.
            int until = r + 1;
            const bool kept = headsKeptRows(r + 1) || keepCount(r) > 0;
            if (headsKeptRows(r + 1))
                until = r + 2 + keepCount(r + 2);
            else if (keepCount(r) > 0)
                until = r + keepCount(r);
            until = qMin(until, g_.rows - 1);
            if (kept)
                kept_.emplace_back(rowKey(r + 1), rowKey(until));
            const int need = printedHeightOf(r + 1, until);
            const int room = L_ - footerLines() - pageLines_;
            if (need <= room)
                continue;
            // Rows kept together (a band of bills) that would go to the next page only for
            // blank rows above them stay on the page that already holds rows that print:
            // the blank rows between them and the rows before give way, down to one, and
            // the blank rows under the titles on the page.
            if (kept && pageHasText) {
                int spare = 0;
                for (int k = 1; k < blankRun; ++k)
                    spare += paperLines(out_.at(out_.size() - k));
                for (const qsizetype at : titleSpacers)
                    spare += paperLines(out_.at(at));
                if (need <= room + spare) {
                    for (; blankRun > 1 && need > L_ - footerLines() - pageLines_; --blankRun)
                        pageLines_ -= paperLines(takeAt(out_.size() - 1));
                    for (; !titleSpacers.empty() && need > L_ - footerLines() - pageLines_; titleSpacers.pop_back())
                        pageLines_ -= paperLines(takeAt(titleSpacers.back()));
                    continue;
                }
            }
            // What no page holds runs on from here when its title and first words fit.
            if (need > laterRoom) {
                int words = r + 1;
                while (words < until && (blank(words) || headsKeptRows(words)))
                    ++words;
                if (heightOf(r + 1, words) <= room)
                    continue;
            }
            // A page that holds nothing yet but blank rows and titles takes the next row.
            if (!pageHasText && height[size_t(r + 1)] <= room)
                continue;
            fillPage();
            footer(true);
            pageLines_ = 0;
            pageHasText = false;
            blankRun = 0;
            titleSpacers.clear();
            laterPageTop(rule);
        }
        fillPage();
        footer(false);
    }

    const GridSnapshot &g_;
    TextPrintSettings s_;
    QStringList headingLines_, titleLines_;
    bool headingBlank_ = true, titleBlank_ = true, selected_ = false;
    int L_ = 60, C_ = 0, W_ = 0, pageNo_ = 1, groups_ = 0, pageLines_ = 0;
    QString captured_;
    QStringList out_;
    std::vector<int> rowOf_;                      // per line of out_: its row's key, -1 none
    int putRow_ = -1;
    std::vector<std::pair<int, int>> kept_;       // rows kept together: first and last keys
    std::vector<int> field_;                      // per column: its field in the strip (fields())
};

} // namespace

QStringList gridTextLines(const GridSnapshot &grid, const QString &title, const QString &heading,
                          const TextPrintSettings &settings, report::TextBlocks *blocks)
{
    return Writer(grid, title, heading, settings).run(blocks);
}

QString gridText(const GridSnapshot &grid, const QString &title, const QString &heading,
                 const TextPrintSettings &settings, report::TextBlocks *blocks)
{
    return report::formFeedText(gridTextLines(grid, title, heading, settings, blocks));
}

QString textPrintFile(QString *error)
{
    QString name = platform::computerName();
    if (!platform::isPlainFileName(name))
        name.clear();
    return common::userOutputFile(name + QStringLiteral("SCHPRINT.TXT"), error);
}

bool writeTextFile(const QString &path, const QString &text, QString *error)
{
    const QFileInfo fi(path);
    if (fi.exists() && !fi.isWritable()) {
        if (error)
            *error = QStringLiteral("%1 is read-only.").arg(path);
        return false;
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || f.write(text.toUtf8()) < 0 || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

QList<QStringList> textSheets(const QList<QStringList> &pages, int linesPerSheet, const report::TextBlocks &blocks)
{
    QList<QStringList> sheets;
    const int room = qMax(1, linesPerSheet);
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList &page = pages.at(p);
        if (page.size() <= room) {
            sheets << page;
            continue;
        }
        // The page in pieces that stand together: its blocks, and each line outside them.
        struct Piece {
            int from, to;                               // [from, to)
            const QStringList *heading = nullptr;       // a block's, for a sheet going on with it
        };
        std::vector<Piece> pieces;
        int next = 0;
        auto upTo = [&](int line) {
            for (; next < line; ++next)
                pieces.push_back({next, next + 1});
        };
        for (const report::TextBlock &b : blocks) {
            if (b.page != p || b.lines <= 0 || b.first < next || b.first >= page.size())
                continue;
            upTo(b.first);
            next = qMin(int(page.size()), b.first + b.lines);
            pieces.push_back({b.first, next, &b.heading});
        }
        upTo(int(page.size()));
        QStringList sheet;
        const qsizetype firstSheet = sheets.size();
        auto endSheet = [&] {
            // A sheet after the page's first one holds something that prints.
            if (sheets.size() == firstSheet || !sheet.join(QString()).trimmed().isEmpty())
                sheets << sheet;
            sheet.clear();
        };
        for (const Piece &piece : pieces) {
            const int from = piece.from, to = piece.to;
            if (!sheet.isEmpty() && sheet.size() + (to - from) > room)
                endSheet();
            if (sheet.isEmpty() && sheets.size() > firstSheet && to - from == 1 && page.at(from).trimmed().isEmpty())
                continue; // a blank line between blocks does not open a sheet
            for (int l = from; l < to; ++l) {
                if (sheet.size() == room) {
                    // A block taller than a sheet goes on over the next one, under its
                    // heading (what it is, and whose) where the sheet has room beside it.
                    endSheet();
                    if (piece.heading && piece.heading->size() < room)
                        sheet << *piece.heading;
                }
                sheet << page.at(l);
            }
        }
        if (!sheet.isEmpty() || sheets.size() == firstSheet)
            endSheet();
    }
    return sheets;
}

bool printTextFile(const QString &path, int linesPerPage, QString *error, int orientation, const report::TextBlocks &blocks)
{
    QList<QStringList> pages;
    if (!readTextPages(path, linesPerPage, &pages, error))
        return false;
    int pageLines = qMax(1, linesPerPage), maxChars = 1;
    for (const auto &p : pages) {
        pageLines = qMax(pageLines, int(p.size()));
        for (const QString &l : p)
            maxChars = qMax(maxChars, int(l.size()));
    }
    auto printer = defaultPrinter();
    if (orientation == 1 || orientation == 2)
        printer->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(printer.get())) {
        if (error)
            *error = QStringLiteral("The printer could not be opened.");
        return false;
    }
    const QRectF area = printer->pageLayout().paintRectPixels(printer->resolution());
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    auto metrics = [&](double points) {
        QFont f = font;
        f.setPointSizeF(points);
        return QFontMetricsF(f, printer.get());
    };
    // The widest line across the sheet (down to 4 points); a page's lines down it at a
    // size that can still be read (down to 6 points), else the page runs on over as many
    // sheets as it takes at the width's size. No line is left off a sheet.
    constexpr double Largest = 10, SmallestAcross = 4, SmallestDown = 6;
    const double across = area.width() / (metrics(Largest).horizontalAdvance(QLatin1Char('M')) * maxChars);
    double size = qBound(SmallestAcross, Largest * across, Largest);
    auto pageFits = [&](double points) { return metrics(points).lineSpacing() * pageLines <= area.height(); };
    for (double down = size; !pageFits(size) && down >= SmallestDown; down -= 0.25)
        if (pageFits(down))
            size = down;
    font.setPointSizeF(size);
    painter.setFont(font);
    const QFontMetricsF fm(font, printer.get());
    const int linesPerSheet = qMax(1, int(area.height() / fm.lineSpacing()));
    const QList<QStringList> sheets = textSheets(pages, linesPerSheet, blocks);
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        if (i > 0)
            printer->newPage();
        double y = fm.ascent();
        for (const QString &l : sheets.at(i)) {
            painter.drawText(QPointF(0, y), l);
            y += fm.lineSpacing();
        }
    }
    painter.end();
    return true;
}

namespace {
// Writes the grid's text into the file, its rows kept together in *blocks; says so when
// it cannot.
bool writeGridText(const ui::FlexGrid &grid, const QString &title, const QString &heading,
                   const TextPrintSettings &settings, const QString &file, report::TextBlocks *blocks)
{
    QString err;
    if (writeTextFile(file, gridText(GridSnapshot::fromGrid(grid), title, heading, settings, blocks), &err))
        return true;
    ui::Msg::error(ui::headedReason(QStringLiteral("The print file could not be written."), err));
    return false;
}

// The desktop's print file; "" once the clerk was told why there is none.
QString printFileOrSay()
{
    QString why;
    const QString file = textPrintFile(&why);
    if (file.isEmpty())
        ui::Msg::error(ui::headedReason(QStringLiteral("The print file could not be written."), why));
    return file;
}
} // namespace

void PreviewGridAsText(const ui::FlexGrid &grid, const QString &title, const QString &heading, QWidget *parent)
{
    if (parent && !users::checkFormRight(parent, users::Role::Print))
        return;
    // The settings this desktop saved in the text print dialog, without asking.
    const TextPrintSettings settings = FrmRPrintDialog(parent).settings();
    const QString file = printFileOrSay();
    report::TextBlocks blocks;
    if (!file.isEmpty() && writeGridText(grid, title, heading, settings, file, &blocks))
        showTextForPrint(file, settings.pageLength(), parent, 0, blocks);
}

void PrintGridAsText(const ui::FlexGrid &grid, const QString &title, const QString &heading, QWidget *parent)
{
    // The Print right of the screen's menu item, checked at the action whatever asked.
    if (parent && !users::checkFormRight(parent, users::Role::Print))
        return;
    FrmRPrintDialog dlg(parent);
    dlg.Check2->setToolTip(heading);
    dlg.Check3->setToolTip(heading);
    dlg.Check6->setToolTip(title);
    dlg.Check7->setToolTip(title);
    dlg.Check4->setToolTip(QStringLiteral("Page 1,Page2,Page3......."));
    dlg.Check5->setToolTip(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm AP")));
    runModal(dlg);
    const int code = dlg.resultCode();
    if (code == 0)
        return;
    QString file;
    if (code == 25) {
        file = ui::FileDialogs::getSaveFileName(parent, QStringLiteral("Save"), common::app().appPath,
                                                ui::FileDialogs::filterFromPipes(QStringLiteral("Text File(*.TXT)|*.TXT")));
        // The desktop's save dialog asks before replacing a file; a dialog standing in
        // for it (scripted) does not, so the question is asked here.
        if (!file.isEmpty() && ui::FileDialogs::hasHandler() && QFileInfo::exists(file)
            && !ui::Msg::question(QStringLiteral("%1 already exists.\rDo you want to replace it?").arg(file)))
            file.clear();
    } else {
        file = printFileOrSay();
    }
    report::TextBlocks blocks;
    const bool written = !file.isEmpty() && writeGridText(grid, title, heading, dlg.settings(), file, &blocks);
    if (dlg.Check1->isChecked())
        dlg.saveAsDefaults();
    if (!written)
        return;
    const int length = dlg.settings().pageLength();
    if (code == 5) {
        showTextForPrint(file, length, parent, 0, blocks);
    } else if (code == 15) {
        QString err;
        if (!printTextFile(file, length, &err, 0, blocks))
            ui::Msg::error(err);
    }
}

} // namespace raridi::output
