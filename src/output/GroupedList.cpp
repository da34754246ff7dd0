/*
 * Turns sorted, keyed records into a printed-looking list of headings, record rows, subtotals and
 * blanks, and puts such lists into a FlexGrid. Control runs in two stages: buildGroupedList walks
 * the records once and gives rows, then a fillGroupedGrid overload readies the grid, packs the
 * rows in blocks and finishes widths, colours and current cell. ListRows is a block-wise store for
 * the same rows, which lets memory go while the grid fills. CodePivot stands beside them: it maps
 * codes to columns and lays out the amounts that such records carry. Records must arrive sorted by
 * their keys, since a group ends as soon as its key changes.
 */
#include "output/GroupedList.h"

#include "ui/FlexGrid.h"
#include "ui/FlexGridMetrics.h"

#include <QRegularExpression>

#include <QColor>
#include <QVarLengthArray>
#include <algorithm>
#include <limits>
#include <utility>

namespace raridi::output {

namespace {

// The running state of one grouping level; buildList holds one per level and reuses it for group
// after group. Closing a group only clears `open`, so `seen` lives on to tell the next group
// whether a sibling came before it.
struct OpenGroup {
    bool open = false;
    QString key;
    int first = -1;    // the index of its first record
    int records = 0;   // records listed in it
    int inner = 0;     // groups of the next level opened in it
    int seen = 0;      // groups of this level so far inside the enclosing group
    std::vector<Money> sums;
};

// A record's key at a level (none: empty), without a copy.
const QString &keyAt(const ListRecord &r, int level)
{
    // Static, because the function returns a reference: a local empty string would be gone by the
    // time the caller compares it.
    static const QString none;
    return level < r.keys.size() ? r.keys.at(level) : none;
}

// Stops at the shorter of the two lists and leaves `sums` at its size, so an amounts list that is
// too short or too long does no harm to the totals.
void addTo(std::vector<Money> &sums, const std::vector<Money> &amounts)
{
    for (size_t i = 0; i < sums.size() && i < amounts.size(); ++i)
        sums[i] += amounts[i];
}

} // namespace

namespace {

// The records are moved from when `Records` is not const, but for the first record of a
// group whose total row is adjusted (the adjustment reads it when the group closes).
template <class Records>
GroupedList buildList(const GroupedListSpec &spec, Records &records)
{
    // Deduced from the overload called: a const vector gives copies, the rvalue overload's vector
    // gives moves. The rest of the function is the same for both.
    constexpr bool mayMove = !std::is_const_v<Records>;
    const bool adjusted = std::any_of(spec.levels.begin(), spec.levels.end(),
                                      [](const GroupLevel &l) { return bool(l.adjust); });
    GroupedList out;
    const int cols = int(spec.columns.size());
    const size_t nTotals = size_t(spec.totalColumns.size());
    const int levels = int(spec.levels.size());
    out.grand.assign(nTotals, Money());
    std::vector<OpenGroup> open(static_cast<size_t>(levels));
    // Counts over the whole list, unlike OpenGroup::inner, which starts again with each outer
    // group. closeLevel reads it for totalFromInnerSoFar.
    std::vector<int> openedSoFar(static_cast<size_t>(levels), 0); // groups opened per level, never set back

    const QStringList blankCells(cols, QString()); // shared by every blank row
    auto blank = [&] { out.rows.push_back({ListRowRole::Blank, -1, RowColour::None, blankCells, {}, -1}); };
    // Builds a total row without listing it, so that the caller can add counts, adjust it or drop
    // it. The i-th sum goes to the column totalColumns[i]: with total columns 3 and 5, sums[1] is
    // written in column 5. Columns outside the list are passed over, but their sums stay in the
    // row's amounts.
    auto totalRow = [&](ListRowRole role, int level, const TotalRowSpec &t, const std::vector<Money> &sums, int tag) {
        ListRow row{role, level, t.colour, QStringList(cols, QString()), sums, tag};
        if (t.captionColumn >= 0 && t.captionColumn < cols)
            row.cells[t.captionColumn] = t.caption;
        for (size_t i = 0; i < nTotals; ++i) {
            const int c = spec.totalColumns.at(qsizetype(i));
            if (c >= 0 && c < cols)
                row.cells[c] = sums[i].toString();
        }
        return row;
    };
    // Adds amounts into the sums of level lv (the grand sums below 0); a level that spans
    // its outer groups passes them on to the next outer level as well.
    auto addUp = [&](int lv, const std::vector<Money> &amounts) {
        // Example with level 0 plain and level 1 spanning: a record of 100 goes into the sums of
        // level 1 and at once into level 0, where the loop returns. With both levels plain it
        // stops at level 1 and reaches level 0 when that group closes. A spanning group may close
        // after its outer group has ended, so its amounts cannot wait for the closing.
        for (; lv >= 0; --lv) {
            addTo(open[size_t(lv)].sums, amounts);
            if (!spec.levels[size_t(lv)].spansOuter)
                return;
        }
        addTo(out.grand, amounts);
    };
    // Ends the open group of a level and does nothing when there is none, which covers the first
    // record and an empty list. The total row is built even when it will not be listed, because
    // its amounts still have to climb to the outer level. `last` is true only for the closings at
    // the end of the list.
    auto closeLevel = [&](int lv, bool last) {
        OpenGroup &g = open[size_t(lv)];
        if (!g.open)
            return;
        const GroupLevel &level = spec.levels[size_t(lv)];
        // Read from the records at closing time, long after that record was listed. This is why a
        // group's first record must keep its contents when a level has an `adjust`; the tag is not
        // moved and can be read either way.
        const ListRecord &first = records[size_t(g.first)];
        const int count = level.countInnerGroups ? g.inner : g.records;
        ListRow row = totalRow(ListRowRole::Total, lv, level.total, g.sums, first.tag);
        if (level.total.appendCount && level.total.captionColumn >= 0 && level.total.captionColumn < cols)
            row.cells[level.total.captionColumn] += QString::number(count);
        if (level.total.countColumn >= 0 && level.total.countColumn < cols)
            row.cells[level.total.countColumn] = level.total.countCaption + QString::number(count);
        // Comes after the caption and the count are in the row and before the decision and the
        // addition below. An adjustment can therefore change the texts, sway totalWhen, and alter
        // what the outer groups receive. For a spanning level the outer sums were fed record by
        // record, so there it changes this row alone.
        if (level.adjust)
            level.adjust(row, first);
        // totalWhen, when given, replaces the count test. Otherwise with totalFrom 2 a group of
        // one record gets no total row, though its amount still counts in the outer totals.
        bool wanted = level.totalWhen ? level.totalWhen(count, row) : count >= level.totalFrom;
        // A further condition on top of the one above. The innermost level has no inner groups to
        // count, so with this set it lists no total.
        if (level.totalFromInnerSoFar > 0)
            wanted = wanted && lv + 1 < levels && openedSoFar[size_t(lv + 1)] >= level.totalFromInnerSoFar;
        if (!level.spansOuter)
            addUp(lv - 1, row.amounts);
        // An empty caption suppresses the row whatever the count. The blank line goes with the
        // row, so a suppressed total leaves no blank before it; blankAfter below is independent
        // and is added even then.
        if (!level.total.caption.isEmpty() && wanted) {
            if (level.blankBeforeTotal && !(last && level.lastTotalDirect))
                blank();
            out.rows.push_back(std::move(row));
        }
        if (level.blankAfter)
            blank();
        g.open = false;
    };

    // Room for the records and the headings, totals and blanks among them, so that
    // the rows are never moved while the list grows (the room not used is never touched).
    out.rows.reserve(records.size() + records.size() / 2 + 16);
    if (spec.blankFirst)
        blank();
    std::vector<char> changes(size_t(levels), 0), fresh(size_t(levels), 0);
    for (size_t ri = 0; ri < records.size(); ++ri) {
        auto &rec = records[ri];
        // Which levels change: a new key, or a new outer group (unless the level spans
        // its outer groups); `fresh`: the enclosing group is new as well.
        bool outerChanged = false;
        // Going from keys (A, 1) to (B, 1), level 1 has an equal key but changes as well, because
        // its outer group is new; a spanning level 1 would carry on. `fresh` is taken before
        // outerChanged takes in this level, so it speaks of the enclosing levels only.
        for (int lv = 0; lv < levels; ++lv) {
            const OpenGroup &g = open[size_t(lv)];
            const bool own = !g.open || g.key != keyAt(rec, lv);
            changes[size_t(lv)] = own || (outerChanged && !spec.levels[size_t(lv)].spansOuter);
            fresh[size_t(lv)] = outerChanged;
            outerChanged = outerChanged || changes[size_t(lv)];
        }
        if (outerChanged) {
            // The levels that end with their outer group close inside out; a spanning level
            // closes just before it opens again, under its outer group's new heading.
            for (int lv = levels - 1; lv >= 0; --lv)
                if (changes[size_t(lv)] && !spec.levels[size_t(lv)].spansOuter)
                    closeLevel(lv, false);
            for (int lv = 0; lv < levels; ++lv) {
                if (!changes[size_t(lv)])
                    continue;
                OpenGroup &g = open[size_t(lv)];
                const GroupLevel &level = spec.levels[size_t(lv)];
                // Must come before the resets below, which wipe the sums, the counts and the first
                // record that the closing total is made from.
                if (level.spansOuter)
                    closeLevel(lv, false);
                const int seen = fresh[size_t(lv)] && !level.spansOuter ? 0 : g.seen; // a new enclosing group starts the count again
                if (level.blankBetween && seen > 0)
                    blank();
                g.open = true;
                g.key = keyAt(rec, lv);
                g.first = int(ri);
                g.records = g.inner = 0;
                g.seen = seen + 1;
                g.sums.assign(nTotals, Money()); // its room kept from the level's last group
                // The loop runs from the outside in, so an outer group opened by this same record
                // has already had its `inner` set to 0 and counts this group as its first.
                if (lv > 0)
                    ++open[size_t(lv - 1)].inner;
                else
                    ++out.outerGroups;
                ++openedSoFar[size_t(lv)];
                // Called while the record still has its cells, which may be moved out further
                // down. An empty list from the callback means no heading row; a short one is
                // padded to the column count.
                if (level.heading) {
                    QStringList cells = level.heading(rec);
                    if (!cells.isEmpty()) {
                        while (cells.size() < cols)
                            cells << QString();
                        out.rows.push_back({ListRowRole::Heading, lv, level.headingColour, std::move(cells), {}, rec.tag});
                    }
                }
            }
        }
        // Such a record opens its groups and their headings but gives no row, no amount and no
        // count. A group made of nothing else closes with a record count of 0.
        if (rec.opensOnly)
            continue;
        ListRow row{ListRowRole::Record, -1, RowColour::None, {}, {}, rec.tag};
        // outerChanged means that this record has just become the first of at least one group. If
        // some level has an `adjust`, closeLevel hands that record to it later, so it is copied
        // here instead of emptied.
        const bool moving = mayMove && !(outerChanged && adjusted);
        if constexpr (mayMove) {
            if (moving) {
                row.cells = std::move(rec.cells);
                row.values = std::move(rec.values);
                row.amounts = std::move(rec.amounts);
            }
        }
        if (!moving) {
            row.cells = rec.cells;
            row.values = rec.values;
            row.amounts = rec.amounts;
        }
        const bool typed = row.typed();
        if (typed) {
            if (int(row.values.size()) < cols)
                row.values.resize(size_t(cols));
        } else {
            while (row.cells.size() < cols)
                row.cells << QString();
        }
        // A record that brings its own amounts is taken at its word, and its cells are not read
        // for the sums. Without them, each total column is read from the row: a Money cell as it
        // is, other contents through their text.
        if (row.amounts.empty()) {
            // Read from the total columns before any is left empty below.
            row.amounts.assign(nTotals, Money());
            for (size_t i = 0; i < nTotals; ++i) {
                const int c = spec.totalColumns.at(qsizetype(i));
                if (!typed)
                    row.amounts[i] = Money::parseOrZero(row.cells.value(c).trimmed());
                else if (c >= 0 && c < int(row.values.size())) {
                    const ui::GridCell &v = row.values[size_t(c)];
                    if (const Money *m = std::get_if<Money>(&v))
                        row.amounts[i] = *m;
                    else
                        row.amounts[i] = Money::parseOrZero(ui::gridCellText(v).trimmed());
                }
            }
        }
        // Blanks repeated values from a group's second listed record on. The record count is
        // raised only after this loop, so the first record sees 0 and keeps its cells. With a name
        // column in firstRowOnly, three records of one group show the name once. The amounts were
        // taken beforehand, so blanking a column does not change a total.
        for (int lv = 0; lv < levels; ++lv)
            if (open[size_t(lv)].records > 0)
                for (int c : spec.levels[size_t(lv)].firstRowOnly) {
                    if (typed) {
                        if (c >= 0 && c < int(row.values.size()) && !ui::gridCellEmpty(row.values[size_t(c)]))
                            row.values[size_t(c)] = std::monostate();
                    } else if (c >= 0 && c < row.cells.size() && !std::as_const(row.cells).at(c).isEmpty()) {
                        row.cells[c].clear();
                    }
                }
        // Brings the amounts to one per total column, cutting surplus ones and filling missing
        // ones with zero.
        row.amounts.resize(nTotals);
        for (int lv = 0; lv < levels; ++lv)
            ++open[size_t(lv)].records;
        // Feeds the innermost level; the outer ones get the amount when it closes or by
        // spansOuter. With no levels the index is -1 and the amount goes straight to the grand
        // sums.
        addUp(levels - 1, row.amounts);
        ++out.records;
        out.rows.push_back(std::move(row));
    }
    // The groups still open at the end of the records, innermost first so that the sums climb
    // before the grand total row is made.
    for (int lv = levels - 1; lv >= 0; --lv)
        closeLevel(lv, true);

    bool grand = false;
    // outerGroups counts openings and not distinct keys: outer keys A, B, A make 3 groups. Records
    // that only open a group are not in out.records.
    switch (spec.grandWhen) {
    case GrandWhen::Never: break;
    case GrandWhen::Always: grand = true; break;
    case GrandWhen::AnyRecord: grand = out.records >= 1; break;
    case GrandWhen::TwoOrMoreRecords: grand = out.records >= 2; break;
    case GrandWhen::TwoOrMoreGroups: grand = out.outerGroups >= 2; break;
    }
    if (grand && !spec.grand.caption.isEmpty()) {
        if (spec.blankBeforeGrand)
            blank();
        ListRow row = totalRow(ListRowRole::GrandTotal, -1, spec.grand, out.grand, -1);
        if (spec.grand.appendCount && spec.grand.captionColumn >= 0 && spec.grand.captionColumn < cols)
            row.cells[spec.grand.captionColumn] += QString::number(out.records);
        if (spec.grand.countColumn >= 0 && spec.grand.countColumn < cols)
            row.cells[spec.grand.countColumn] =
                spec.grand.countCaption + QString::number(spec.grand.countOuterGroups ? out.outerGroups : out.records);
        // Works on the row alone. out.grand keeps the plain sums, and it is filled whether or not
        // a grand total row is listed.
        if (spec.adjustGrand)
            spec.adjustGrand(row);
        out.rows.push_back(std::move(row));
        if (spec.blankAfterGrand)
            blank();
    }
    if (spec.blankLast)
        blank();
    return out;
}

} // namespace

GroupedList buildGroupedList(const GroupedListSpec &spec, const std::vector<ListRecord> &records)
{
    return buildList(spec, records);
}

GroupedList buildGroupedList(const GroupedListSpec &spec, std::vector<ListRecord> &&records)
{
    // A named rvalue reference is an lvalue, so Records is deduced as a non-const vector and
    // buildList may move from it. The vector keeps its length, but most records come back without
    // their cells, values and amounts.
    return buildList(spec, records);
}

QString ListRow::text(int c, const QString &dateFormat) const
{
    if (!typed())
        return cells.value(c);
    if (c < 0 || c >= int(values.size()))
        return {};
    return ui::gridCellText(values[size_t(c)], dateFormat);
}

QStringList ListRow::texts(const QList<ListColumn> &columns) const
{
    // A text row gives its cells as they stand. A typed row gives one text per value, with the
    // column's date format; values beyond the columns get an empty format.
    if (!typed())
        return cells;
    QStringList out;
    out.reserve(qsizetype(values.size()));
    for (int c = 0; c < int(values.size()); ++c)
        out << text(c, c < columns.size() ? columns.at(c).dateFormat : QString());
    return out;
}

namespace {

// The colours of a row coloured whole (false for the colourings of single cells).
bool wholeRowColours(RowColour colour, QColor *fore, QColor *back)
{
    // An invalid QColor means that this side is left as the grid has it. When the answer is false
    // neither output is written, so callers may pass fresh colours and use the function as a plain
    // test.
    switch (colour) {
    case RowColour::RedText:
    case RowColour::RedRow: *fore = QColor(255, 0, 0); *back = QColor(); return true;
    case RowColour::YellowRed: *fore = QColor(255, 0, 0); *back = QColor(255, 255, 0); return true;
    case RowColour::Yellow: *fore = QColor(); *back = QColor(255, 255, 0); return true;
    case RowColour::BlueText: *fore = QColor(0, 0, 255); *back = QColor(); return true;
    case RowColour::RedOnBlack: *fore = QColor(255, 0, 0); *back = QColor(0, 0, 0); return true;
    default: return false;
    }
}

} // namespace

void paintGridRow(ui::FlexGrid &grid, int row, RowColour colour)
{
    // Colours through the grid's current cell, so the current row and column are different
    // afterwards. A caller that cares must set them again, as finishFill does after its painting.
    const int cols = grid.Cols();
    auto cell = [&](int c) {
        grid.setRow(row);
        grid.setCol(c);
    };
    switch (colour) {
    case RowColour::None: break;
    case RowColour::RedFirstCell:
        cell(0);
        grid.setCellForeColor(QColor(255, 0, 0));
        break;
    case RowColour::WhiteOnBlueFirstCell:
        cell(0);
        grid.setCellBackColor(QColor(0, 0, 255));
        grid.setCellForeColor(QColor(255, 255, 255));
        break;
    case RowColour::RedText:
    case RowColour::RedRow:
    case RowColour::YellowRed:
    case RowColour::Yellow:
    case RowColour::BlueText:
    case RowColour::RedOnBlack: {
        QColor fore, back;
        wholeRowColours(colour, &fore, &back);
        for (int c = 0; c < cols; ++c) {
            cell(c);
            if (fore.isValid())
                grid.setCellForeColor(fore);
            if (back.isValid())
                grid.setCellBackColor(back);
        }
        break;
    }
    case RowColour::YellowFirstCell:
        cell(0);
        grid.setCellBackColor(QColor(255, 255, 0));
        break;
    case RowColour::BoldFirstCell:
        cell(0);
        grid.setCellFontBold(true);
        break;
    case RowColour::BoldUnderlineFirstCell:
        cell(0);
        grid.setCellFontBold(true);
        grid.setCellFontUnderline(true);
        break;
    case RowColour::RedLastCell:
        if (cols > 0) {
            cell(cols - 1);
            grid.setCellForeColor(QColor(255, 0, 0));
        }
        break;
    case RowColour::Bold:
        // Only cells with a text are made bold, so the row's texts must be in the grid before this
        // is called.
        for (int c = 0; c < cols; ++c)
            if (!grid.TextMatrix(row, c).isEmpty()) {
                cell(c);
                grid.setCellFontBold(true);
            }
        break;
    }
}

void paintFilledGridRow(ui::FlexGrid &grid, int row, RowColour colour)
{
    QColor fore, back;
    // Whole-row colours go to the grid in one call. What remains is painted cell by cell and moves
    // the current cell.
    if (wholeRowColours(colour, &fore, &back))
        grid.setRowColors(row, fore, back);
    else if (colour != RowColour::None)
        paintGridRow(grid, row, colour);
}

void dropColumn(QList<ListColumn> &columns, std::vector<ListRow> &rows, int column)
{
    if (column < 0 || column >= columns.size())
        return;
    // Later columns move one to the left, so column numbers kept elsewhere no longer fit; to drop
    // several, start with the highest. Rows too short to have the column are left alone. Row
    // amounts are untouched, as they are numbered by total column and not by grid column.
    columns.removeAt(column);
    for (ListRow &row : rows) {
        if (column < row.cells.size())
            row.cells.removeAt(column);
        if (column < int(row.values.size()))
            row.values.erase(row.values.begin() + column);
    }
}

namespace {

constexpr int kHiddenBelowTwips = 100;

// A date ("15/06/2024") or an amount ("1250.50", "-3", "0.00 Cr", "12,500"): texts a
// column must never cut.
bool isDateOrAmount(const QString &text)
{
    if (text.isEmpty())
        return false;
    // A cheap look at the first character, so that names and other words do not reach the pattern
    // match.
    const QChar first = text.at(0);
    if (!first.isDigit() && first != QLatin1Char('-') && first != QLatin1Char(' '))
        return false;
    // Plain whole numbers match as well: "101" counts as an amount. "2024-25" does not, being
    // neither a date of three parts nor a single number.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2}[/-]\\d{1,2}[/-]\\d{2,4}|-?\\d[\\d,]*(\\.\\d+)?(\\s*(Cr|Dr|CR|DR))?)\\s*$"));
    return pattern.match(text).hasMatch();
}

// Widens each column that would cut a date or an amount of its rows to the width the
// text needs in its row's font; a column's own width stands when it is enough. The rows
// are seen once each, in their order (add), then the columns widened (widen).
class DateAndAmountWidths {
public:
    explicit DateAndAmountWidths(int columns) : cols_(size_t(std::max(columns, 0))) {}

    static bool boldRole(ListRowRole role) { return role == ListRowRole::Total || role == ListRowRole::GrandTotal; }

    void add(const ListRow &row)
    {
        if (row.typed())
            addCells(boldRole(row.role), row.values.data(), row.values.size());
        else
            addTexts(boldRole(row.role), row.cells.constData(), size_t(row.cells.size()));
    }

    // A typed row's cells; `bold`: a total row's.
    void addCells(bool bold, const ui::GridCell *cells, size_t size)
    {
        // The flag serves as the index into the pairs of Column: 0 for the body font, 1 for the
        // bold total rows.
        const int b = bold;
        const size_t n = std::min(size, cols_.size());
        for (size_t c = 0; c < n; ++c) {
            Column &col = cols_[c];
            const ui::GridCell &v = cells[c];
            // Numbers are compared as values and turned into text once per column in widen. Of
            // -1200, 7 and 300 only -1200 and 300 are kept, and one of them has the most
            // characters. Empty cells match no branch.
            if (const Money *m = std::get_if<Money>(&v))
                col.money[b].add(m->paise());
            else if (const qint64 *w = std::get_if<qint64>(&v))
                col.whole[b].add(*w);
            else if (const Date *d = std::get_if<Date>(&v)) {
                if (!d->isNull())
                    col.aDate[b] = *d;
            } else if (const QString *s = std::get_if<QString>(&v)) {
                QString &into = b ? col.longestBold : col.longest;
                if (s->size() > into.size() && isDateOrAmount(*s))
                    into = *s;
            }
        }
    }

    // A text row's texts; `bold`: a total row's.
    void addTexts(bool bold, const QString *texts, size_t size)
    {
        const int b = bold;
        const size_t n = std::min(size, cols_.size());
        for (size_t c = 0; c < n; ++c) {
            Column &col = cols_[c];
            const QString &t = texts[c]; // the row's own, not a copy
            // A text no longer than both kept ones cannot replace either, so it is passed over
            // before the pattern is run. Once a long amount has been seen, most shorter cells end
            // here.
            if (t.size() <= col.longest.size() && t.size() <= col.longestBold.size())
                continue;
            QString &into = b ? col.longestBold : col.longest;
            if (t.size() > into.size() && isDateOrAmount(t))
                into = t;
        }
    }

    void widen(ui::FlexGrid &grid, const QList<ListColumn> &columns) const
    {
        QFont bold = grid.font();
        bold.setBold(true);
        for (int c = 0; c < int(columns.size()) && c < int(cols_.size()); ++c) {
            const Column &col = cols_[size_t(c)];
            // Working copies, so that widen leaves what was gathered as it is.
            QString longest = col.longest, longestBold = col.longestBold;
            for (int b = 0; b < 2; ++b) {
                QString &into = b ? longestBold : longest;
                auto consider = [&into](const QString &t) {
                    if (t.size() > into.size())
                        into = t;
                };
                if (col.money[b].any) {
                    consider(Money::fromPaise(col.money[b].low).toString());
                    consider(Money::fromPaise(col.money[b].high).toString());
                }
                if (col.whole[b].any) {
                    consider(QString::number(col.whole[b].low));
                    consider(QString::number(col.whole[b].high));
                }
                if (!col.aDate[b].isNull())
                    consider(ui::gridCellText(col.aDate[b], columns.at(c).dateFormat));
            }
            // The plain and the bold candidate are each measured in their own font and the wider
            // wins: a bold text can need more room than a plain one with as many characters.
            int need = 0;
            if (!longest.isEmpty())
                need = ui::flexTextWidthTw(grid, longest.trimmed(), grid.font());
            if (!longestBold.isEmpty())
                need = std::max(need, ui::flexTextWidthTw(grid, longestBold.trimmed(), bold));
            // A column narrower than one digit (the 1 twip of a register's hidden column) is
            // hidden on purpose and stays so.
            if (need > grid.ColWidth(c) && grid.ColWidth(c) >= kHiddenBelowTwips)
                grid.setColWidth(c, need);
        }
    }

private:
    // A typed column's amounts and numbers: the least and the most of each kind (one of
    // them is the longest text); a date: its column's format. [0] the body font, [1] the
    // bold of the total rows.
    struct Range {
        // Tells an empty range from one holding 0. Without it a column of 500 and 700 would report
        // 0 as its least value.
        bool any = false;
        qint64 low = 0, high = 0;
        void add(qint64 v)
        {
            low = any ? std::min(low, v) : v;
            high = any ? std::max(high, v) : v;
            any = true;
        }
    };
    struct Column {
        // The longest such text (digits are of one width in the program's fonts).
        QString longest, longestBold;
        Range money[2], whole[2];
        Date aDate[2];
    };
    std::vector<Column> cols_;
};

} // namespace

namespace {

// The grid made ready for `rows` rows under the columns' headings (fillGroupedGrid's
// first half); gives whether the grid's signals were blocked before.
bool startFill(ui::FlexGrid &grid, const QList<ListColumn> &columns, size_t rows, bool emptyRow)
{
    // Signals and redrawing stay off until finishFill, which needs the returned state to restore
    // the signals. Each startFill must therefore be followed by a finishFill, or the grid stays
    // silent and unpainted.
    const bool blocked = grid.blockSignals(true);
    grid.setRedraw(false);
    grid.Clear();
    grid.setFixedCols(0);
    const int cols = int(columns.size());
    grid.setCols(cols);
    // Row 0 holds the headings. Three rows make 4 grid rows; no rows make 1, or 2 when emptyRow
    // asks for an empty line under the headings.
    grid.setRows(1 + int(rows) + (rows == 0 && emptyRow ? 1 : 0));
    for (int c = 0; c < cols; ++c) {
        const ListColumn &col = columns.at(c);
        grid.setTextMatrix(0, c, col.heading);
        grid.setColWidth(c, col.widthTw);
        grid.setColAlignment(c, col.align);
        grid.setColAlignmentFixed(c, col.headingAlign >= 0 ? col.headingAlign : col.align);
        if (grid.ColDateFormat(c) != col.dateFormat)
            grid.setColDateFormat(c, col.dateFormat); // an earlier list's format goes
        if (col.headingPoints > 0) {
            grid.setRow(0);
            grid.setCol(c);
            grid.setCellFontSize(col.headingPoints);
        }
    }
    return blocked;
}

// The view of one row for the grid's packing, in the row's own style.
void styleView(ui::GridRowView &to, RowColour colour)
{
    // For single-cell colourings the answer is false and the view keeps its default colours;
    // finishFill paints those once the rows are in the grid.
    wholeRowColours(colour, &to.fore, &to.back);
    to.bold = colour == RowColour::Bold;
}

// The rows handed over (`colours`: each row's), the columns widened to their dates and
// amounts, the colours of single cells painted, the fixed row and columns and the
// current cell set (fillGroupedGrid's second half).
void finishFill(ui::FlexGrid &grid, const QList<ListColumn> &columns, const DateAndAmountWidths &widths,
                const std::vector<RowColour> &colours, int fixedCols, bool blocked)
{
    const int cols = int(columns.size());
    bool redHeading = false;
    // Needs the column widths set by startFill, as a column only grows from there.
    widths.widen(grid, columns);
    for (int i = 0; i < int(colours.size()); ++i) {
        const RowColour colour = colours[size_t(i)];
        // Passes over the styles that already went in with the row views, leaving the single-cell
        // ones. The row is i + 1 because the headings are row 0.
        if (QColor fore, back; colour != RowColour::None && colour != RowColour::Bold && !wholeRowColours(colour, &fore, &back))
            paintGridRow(grid, i + 1, colour);
        redHeading = redHeading || colour == RowColour::RedText;
    }
    // One RedText row anywhere turns the heading row red too; this is where it differs from
    // RedRow, which has the same colours.
    if (redHeading)
        paintGridRow(grid, 0, RowColour::RedText);
    grid.setFixedRows(1);
    // At least one column stays scrollable: 3 fixed columns asked of a 3 column list become 2. The
    // current cell is set after the painting above, which has moved it.
    grid.setFixedCols(std::min(fixedCols, std::max(cols - 1, 0)));
    grid.setRow(grid.Rows() > 1 ? 1 : 0);
    grid.setCol(fixedCols < cols ? fixedCols : 0);
    grid.setRedraw(true);
    grid.blockSignals(blocked);
}

// `own`: the rows themselves, whose cells may be moved into the grid (else copied).
void fillGrid(ui::FlexGrid &grid, const QList<ListColumn> &columns, const std::vector<ListRow> &rows,
              std::vector<ListRow> *own, int fixedCols, bool emptyRow)
{
    const bool blocked = startFill(grid, columns, rows.size(), emptyRow);
    DateAndAmountWidths widths(int(columns.size()));
    std::vector<RowColour> colours;
    colours.reserve(rows.size());
    // The rows go over typed, a few thousand at a time, packed by the grid from where
    // they stand: a row coloured whole, or bold, with its row's own style; a text row's
    // texts as they are (the grid keeps a text shared by many cells once). Rows handed
    // over by value give up their texts to the grid and let their cells go as soon as
    // they are packed, so the list and the grid do not both hold every row at once.
    constexpr size_t kChunk = ListRows::kBlockRows;
    std::vector<ui::GridRowView> out;
    out.reserve(std::min(rows.size(), kChunk));
    for (size_t first = 0; first < rows.size(); first += kChunk) {
        const size_t end = std::min(rows.size(), first + kChunk);
        out.clear();
        for (size_t i = first; i < end; ++i) {
            const ListRow &row = rows[i];
            ui::GridRowView &to = out.emplace_back();
            // Must run before the rows are packed, since packing may move the cells out of a row
            // that is handed over.
            widths.add(row);
            colours.push_back(row.colour);
            if (row.typed()) {
                // The views point into the row's own storage, so the rows must stay where they are
                // until packTypedRows returns.
                to.cells = row.values.data();
                to.movable = own ? (*own)[i].values.data() : nullptr;
                to.size = int(row.values.size());
            } else {
                to.texts = row.cells.constData();
                to.size = int(row.cells.size());
            }
            styleView(to, row.colour);
        }
        grid.packTypedRows(1 + int(first), out);
        if (own) {
            for (size_t i = first; i < end; ++i) {
                ListRow &row = (*own)[i];
                // Swapping with an empty temporary gives the memory back at once, whereas clear()
                // would keep the capacity.
                std::vector<ui::GridCell>().swap(row.values);
                QStringList().swap(row.cells);
                std::vector<Money>().swap(row.amounts);
            }
        }
    }
    // `rows` and `*own` are the same vector, so from here on `rows` is empty as well; the row
    // count is not needed any more, as `colours` has one entry per row.
    if (own)
        std::vector<ListRow>().swap(*own);
    finishFill(grid, columns, widths, colours, fixedCols, blocked);
}

} // namespace

void fillGroupedGrid(ui::FlexGrid &grid, const QList<ListColumn> &columns, const std::vector<ListRow> &rows,
                     int fixedCols, bool emptyRow)
{
    fillGrid(grid, columns, rows, nullptr, fixedCols, emptyRow);
}

void fillGroupedGrid(ui::FlexGrid &grid, const QList<ListColumn> &columns, std::vector<ListRow> &&rows,
                     int fixedCols, bool emptyRow)
{
    // The same vector is passed twice, once to be read and once as the owner to be emptied. The
    // caller's vector is empty afterwards.
    fillGrid(grid, columns, rows, &rows, fixedCols, emptyRow);
}

void fillGroupedGrid(ui::FlexGrid &grid, const QList<ListColumn> &columns, ListRows &&rows, int fixedCols,
                     bool emptyRow)
{
    const bool blocked = startFill(grid, columns, rows.size(), emptyRow);
    DateAndAmountWidths widths(int(columns.size()));
    std::vector<RowColour> colours;
    colours.reserve(rows.size());
    std::vector<ui::GridRowView> out;
    out.reserve(std::min(rows.size(), ListRows::kBlockRows));
    // A block at a time: its rows packed, their texts moved out of their cells, and the
    // block let go before the next is packed.
    for (size_t k = 0; k < rows.blocks_.size(); ++k) {
        ListRows::Block &block = rows.blocks_[k];
        out.clear();
        for (const ListRows::Head &h : block.heads) {
            ui::GridRowView &to = out.emplace_back();
            const bool bold = DateAndAmountWidths::boldRole(ListRowRole(h.role));
            if (h.typed) {
                // `at` is an offset into the block's cells. The pointer is made only now, when no
                // more rows are added and the cells can no longer move.
                to.cells = to.movable = block.cells.data() + h.at;
                to.size = int(h.size);
                widths.addCells(bold, to.cells, h.size);
            } else {
                const QStringList &texts = block.texts[h.at];
                to.texts = texts.constData();
                to.size = int(texts.size());
                widths.addTexts(bold, to.texts, size_t(texts.size()));
            }
            colours.push_back(RowColour(h.colour));
            styleView(to, RowColour(h.colour));
        }
        // Block k begins at grid row 1 + k * kBlockRows. This rests on open(), which starts a new
        // block only when the last one is full.
        grid.packTypedRows(1 + int(k * ListRows::kBlockRows), out);
        block = ListRows::Block();
    }
    rows = ListRows();
    finishFill(grid, columns, widths, colours, fixedCols, blocked);
}

ListRows::Block &ListRows::open()
{
    // Gives the block that takes the next row. The count is of heads, so typed and text rows fill
    // a block alike, and every block but the last holds exactly kBlockRows rows; row lookup by
    // division depends on that.
    if (blocks_.empty() || blocks_.back().heads.size() >= kBlockRows) {
        // The full block's cell count is the estimate for the next one, with an eighth to spare:
        // 8000 cells used reserve 9000.
        if (!blocks_.empty())
            cellsPerBlock_ = blocks_.back().cells.size();
        Block &b = blocks_.emplace_back();
        b.heads.reserve(kBlockRows);
        if (cellsPerBlock_ > 0)
            b.cells.reserve(cellsPerBlock_ + cellsPerBlock_ / 8);
    }
    return blocks_.back();
}

ui::GridCell *ListRows::addTyped(ListRowRole role, int level, RowColour colour, int tag, int n)
{
    Block &b = open();
    const size_t size = size_t(std::max(n, 0));
    // With no estimate from an earlier block, room is made as if every row of the block were as
    // wide as this one.
    if (b.cells.capacity() == 0)
        b.cells.reserve(kBlockRows * std::max<size_t>(size, 1));
    const size_t at = b.cells.size();
    b.heads.push_back({quint8(role), quint8(colour), true, level, tag, quint32(at), quint32(size)});
    b.cells.resize(at + size);
    ++size_;
    // The caller writes the row's cells through this pointer. It holds only until the next typed
    // row is added, when the resize above may move the block's cells. For a row of no cells there
    // is nothing behind it to write to.
    return b.cells.data() + at;
}

void ListRows::addTexts(ListRowRole role, int level, RowColour colour, int tag, QStringList cells)
{
    Block &b = open();
    // For a text row `at` is an index into the block's texts, not its cells, and the size stays 0:
    // readers take the length from the list itself.
    b.heads.push_back({quint8(role), quint8(colour), false, level, tag, quint32(b.texts.size()), 0});
    b.texts.push_back(std::move(cells));
    ++size_;
}

void ListRows::add(ListRow &&row)
{
    // The row's amounts are not stored, for typed and text rows alike, so row() gives them back
    // empty.
    if (!row.typed()) {
        addTexts(row.role, row.level, row.colour, row.tag, std::move(row.cells));
        return;
    }
    ui::GridCell *cells = addTyped(row.role, row.level, row.colour, row.tag, int(row.values.size()));
    std::move(row.values.begin(), row.values.end(), cells);
}

ListRow ListRows::row(size_t i) const
{
    const Head &h = head(i);
    const Block &b = blocks_[i / kBlockRows];
    ListRow r{ListRowRole(h.role), h.level, RowColour(h.colour), {}, {}, h.tag};
    if (h.typed)
        r.values.assign(b.cells.begin() + h.at, b.cells.begin() + h.at + h.size);
    else
        r.cells = b.texts[h.at];
    return r;
}

QString ListRows::text(size_t i, int c, const QString &dateFormat) const
{
    const Head &h = head(i);
    const Block &b = blocks_[i / kBlockRows];
    if (!h.typed)
        return b.texts[h.at].value(c);
    // The cells of the block's rows lie end to end, so without this check a column past the row's
    // end would show a cell of the next row.
    if (c < 0 || c >= int(h.size))
        return {};
    return ui::gridCellText(b.cells[h.at + size_t(c)], dateFormat);
}

QStringList ListRows::texts(size_t i, const QList<ListColumn> &columns) const
{
    const Head &h = head(i);
    if (!h.typed)
        return blocks_[i / kBlockRows].texts[h.at];
    QStringList out;
    out.reserve(qsizetype(h.size));
    for (int c = 0; c < int(h.size); ++c)
        out << text(i, c, c < columns.size() ? columns.at(c).dateFormat : QString());
    return out;
}

CodePivot::CodePivot(std::vector<PivotHead> heads)
{
    // Columns go by name, with the code deciding between equal names so that the order is the same
    // each time. Heads 12 "Tuition", 7 "Library", 12 "Tuition" give the codes 7, 12: a repeated
    // code keeps its first entry, while two codes of one name keep a column each.
    std::sort(heads.begin(), heads.end(), [](const PivotHead &a, const PivotHead &b) {
        const int byName = QString::compare(a.name, b.name, Qt::CaseSensitive);
        return byName != 0 ? byName < 0 : a.code < b.code;
    });
    for (const PivotHead &h : heads) {
        if (codes_.contains(h.code))
            continue;
        codes_ << h.code;
        headings_ << (h.shortName.trimmed().isEmpty() ? h.name : h.shortName);
    }
}

CodePivot CodePivot::fixedPositions(const QList<qint64> &codes, const QStringList &headings)
{
    CodePivot p;
    // Positions are kept as given, repeats and unset codes included, since the place of a column
    // has a meaning here. Missing headings become empty.
    p.fixed_ = true;
    for (int k = 0; k < codes.size(); ++k) {
        p.codes_ << codes.at(k);
        p.headings_ << headings.value(k);
    }
    return p;
}

CodePivot CodePivot::inOrder(const std::vector<PivotHead> &keys)
{
    CodePivot p;
    // Keeps the caller's order where the constructor sorts; of a repeated code the first entry
    // stands.
    for (const PivotHead &h : keys) {
        if (p.codes_.contains(h.code))
            continue;
        p.codes_ << h.code;
        p.headings_ << (h.shortName.trimmed().isEmpty() ? h.name : h.shortName);
    }
    return p;
}

int CodePivot::indexOf(qint64 code) const
{
    const int i = int(codes_.indexOf(code));
    // With an unheaded column, an unknown code falls into column 0, where addUnheadedColumn put
    // it; otherwise the answer is -1.
    return i < 0 && unheaded_ ? 0 : i;
}

void CodePivot::addUnheadedColumn()
{
    // Has an effect once, and none on fixed positions. It must come before amounts are gathered:
    // the new column goes in front, so every index already used would be off by one.
    if (unheaded_ || fixed_)
        return;
    unheaded_ = true;
    // The column's own code is one no account has: the lines it takes come by indexOf.
    codes_.prepend(std::numeric_limits<qint64>::min());
    headings_.prepend(QString());
}

bool CodePivot::add(std::vector<Money> &amounts, qint64 code, Money amount) const
{
    if (fixed_ && code <= 0)
        return false; // an unset column takes nothing
    if (!fixed_) {
        const int i = indexOf(code);
        if (i < 0)
            return false;
        if (amounts.size() < size_t(size()))
            amounts.resize(size_t(size()));
        amounts[size_t(i)] += amount;
        return true;
    }
    bool added = false;
    // Fixed positions may name a code more than once, and each of them takes the full amount:
    // positions 5, 0, 5 given 100 for code 5 become 100, 0, 100. The answer is false when no
    // position matched.
    for (int i = 0; i < size(); ++i) {
        if (codes_.at(i) != code)
            continue;
        if (amounts.size() < size_t(size()))
            amounts.resize(size_t(size()));
        amounts[size_t(i)] += amount;
        added = true;
    }
    return added;
}

QStringList CodePivot::cells(const std::vector<Money> &amounts, bool total) const
{
    QStringList out;
    Money sum;
    for (int i = 0; i < size(); ++i) {
        // Columns that took no amount may be missing from the end of the list, as add() sizes it
        // only when needed; they count as zero.
        const Money m = size_t(i) < amounts.size() ? amounts[size_t(i)] : Money();
        out << m.toString();
        sum += m;
    }
    if (total)
        out << sum.toString();
    return out;
}

QList<ListColumn> CodePivot::crossTabColumns(const CrossTab &t, const std::function<int(const QString &)> &width,
                                             double headPoints, double totalPoints) const
{
    QList<ListColumn> out;
    auto add = [&](const QString &heading, double points) {
        out << ListColumn{heading, width ? width(heading) : 1500, 7, 1, points};
    };
    // Each head gives one column under its own heading and one per caption; the total captions
    // close the row. Two heads, two captions and three total captions make 9 columns. The cells of
    // appendCrossTabCells fall under them only while t.width() is one more than the number of
    // captions and the total captions are as many as t.width().
    for (const QString &h : headings_) {
        add(h, headPoints);
        for (const QString &c : t.captions)
            add(c, headPoints);
    }
    for (const QString &c : t.totalCaptions)
        add(c, totalPoints);
    return out;
}

std::vector<Money> CodePivot::crossTabValues(const CrossTab &t) const
{
    return std::vector<Money>(size_t(size() * t.values()));
}

bool CodePivot::addValue(const CrossTab &t, std::vector<Money> &values, qint64 code, int v, Money amount) const
{
    const int i = indexOf(code);
    // A value number outside the range is refused, because its position would belong to a
    // neighbouring head. With 2 values per head, head 3 and value 1 stand at position 7.
    if (i < 0 || v < 0 || v >= t.values())
        return false;
    const size_t at = size_t(i * t.values() + v);
    if (values.size() <= at)
        values.resize(size_t(size() * t.values()));
    values[at] += amount;
    return true;
}

std::vector<Money> CodePivot::crossTabAmounts(const CrossTab &t, const std::vector<Money> &values) const
{
    const int w = t.width(), k = t.values();
    // One group of `w` amounts per head and a last one for the totals. With 2 heads, 2 values,
    // width 3 and the difference on, the values 500, 200, 300, 300 become 500, 200, 300, then 300,
    // 300, 0, then the totals 800, 500, 300.
    std::vector<Money> out(size_t(w * (size() + 1)));
    for (int h = 0; h < size(); ++h)
        for (int v = 0; v < k; ++v) {
            const size_t from = size_t(h * k + v);
            const Money m = from < values.size() ? values[from] : Money();
            out[size_t(h * w + v)] = m;
            out[size_t(size() * w + v)] += m;
        }
    // Runs up to and including size(), so the totals group gets its difference too. It is written
    // in the last place of the group, which must lie beyond the values, and there must be at least
    // two of them to subtract.
    if (t.difference)
        for (int g = 0; g <= size(); ++g)
            out[size_t(g * w + w - 1)] = out[size_t(g * w)] - out[size_t(g * w + 1)];
    return out;
}

QStringList CodePivot::crossTabCells(const CrossTab &t, const std::vector<Money> &amounts, bool totalRow,
                                     AmountTexts *texts) const
{
    QStringList out;
    appendCrossTabCells(out, t, amounts, totalRow, texts);
    return out;
}

void CodePivot::appendCrossTabCells(QStringList &out, const CrossTab &t, const std::vector<Money> &amounts,
                                    bool totalRow, AmountTexts *texts) const
{
    const int w = t.width();
    auto at = [&](int i) { return size_t(i) < amounts.size() ? amounts[size_t(i)] : Money(); };
    auto text = [texts](Money m) { return texts ? (*texts)(m) : m.toString(); };
    out.reserve(out.size() + (size() + 1) * w);
    for (int i = 0; i < size() * w; ++i)
        out << text(at(i));
    const int base = size() * w;
    // On a total row, a sum of 0 or below is left empty unless totalRowsSigned is set.
    if (totalRow) {
        for (int v = 0; v < w; ++v) {
            const Money m = at(base + v);
            out << (t.totalRowsSigned || m > Money() ? text(m) : QString());
        }
        return;
    }
    // A record's totals: each sum when above 0, else "0.00"; the dues from the shown sums.
    QVarLengthArray<Money, 4> shown;
    for (int v = 0; v < w; ++v)
        shown.push_back(at(base + v) > Money() ? at(base + v) : Money());
    // Taken again from the shown sums so that the row adds up as printed: sums of -50 and 200 show
    // as 0 and 200 with a difference of -200, not the -250 held in the amounts.
    if (t.difference)
        shown[w - 1] = shown[0] - shown[1];
    for (const Money &m : shown)
        out << text(m);
}

void CodePivot::appendCrossTabValues(std::vector<ui::GridCell> &out, const CrossTab &t,
                                     const std::vector<Money> &amounts, bool totalRow) const
{
    // Gives typed cells by the same rules as appendCrossTabCells, with an empty cell in place of
    // an empty text. A change to one must be made in the other, or a list would differ between its
    // text and its typed form.
    const int w = t.width();
    auto at = [&](int i) { return size_t(i) < amounts.size() ? amounts[size_t(i)] : Money(); };
    out.reserve(out.size() + size_t((size() + 1) * w));
    for (int i = 0; i < size() * w; ++i)
        out.emplace_back(at(i));
    const int base = size() * w;
    if (totalRow) {
        for (int v = 0; v < w; ++v) {
            const Money m = at(base + v);
            if (t.totalRowsSigned || m > Money())
                out.emplace_back(m);
            else
                out.emplace_back(std::monostate());
        }
        return;
    }
    QVarLengthArray<Money, 4> shown;
    for (int v = 0; v < w; ++v)
        shown.push_back(at(base + v) > Money() ? at(base + v) : Money());
    if (t.difference)
        shown[w - 1] = shown[0] - shown[1];
    for (const Money &m : shown)
        out.emplace_back(m);
}

} // namespace raridi::output
