/*
 * Collects a report's rows in memory and hands them over as a finished ReportList. SetUpReportGrid
 * comes first, because it drops earlier rows and sets the columns that rows are padded to; rows
 * are then appended, filled and marked, and FinishReportGrid can choose the current cell from the
 * marks. Callers count rows from 1 and columns from 0. Helpers for ticked choice lists, a progress
 * bar and heading widths stand beside the frame.
 */
#include "output/ReportFrame.h"

#include "ui/FlexGrid.h"
#include "ui/FlexGridMetrics.h"
#include "ui/Units.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <QRegularExpression>
#include <QWidget>

namespace raridi::output {

picklists::OptionList FillReportChoiceList(db::Connection &cnn, const QString &sql, const QString &textField,
                                           const QString &numberField, const db::Params &params)
{
    picklists::OptionList list;
    list.visible = true;
    auto rs = cnn.query(sql, params);
    while (rs.next())
        list.items << picklists::OptionItem{rs.text(textField), rs.integer(numberField)};
    return list;
}

int CountChosenItems(const picklists::OptionAnswer &list)
{
    int n = 0;
    for (bool t : list.ticked)
        n += t ? 1 : 0;
    return n;
}

// No tick at all means everything is chosen. With ticks {no, yes} the count is 1 and only index 1
// passes; with {no, no} both pass. chosenCount has to come from the same list.
bool IsItemChosen(const picklists::OptionAnswer &list, int index, int chosenCount)
{
    return chosenCount == 0 || list.ticked.value(index, false);
}

// The number of items IsItemChosen lets through: two ticks among five items give 2, no ticks give
// 5.
int chosenOrAll(const picklists::OptionAnswer &list)
{
    const int n = CountChosenItems(list);
    return n > 0 ? n : int(list.items.size());
}

void ReportProgress::StartReportProgress(int total)
{
    total_ = total;
    step_ = 1;
    show();
}

void ReportProgress::AdvanceReportProgress()
{
    ++step_;
    show();
}

void ReportProgress::show()
{
    // The bar is set (and drawn) when the percent it shows moves, not once per record:
    // a year's report steps some 40,000 times.
    if (!bar_ || total_ <= 0)
        return;
    // Steps beyond total_ stay at 100. Only a change of the rounded percent reaches the bar: 41.6
    // and 42.3 both round to 42, so the second sets nothing.
    const double v = std::min(100.0, value());
    const int shown = int(std::lround(v));
    if (shown == shown_)
        return;
    shown_ = shown;
    bar_->setValue(v);
}

// The returned function keeps the grid pointer, so the grid must live as long as it does. A grid
// of another type is measured in its own font, and a null one in the default font.
HeadingMeasure measureInFont(const QWidget *grid)
{
    // The heading row is painted in the grid's fixed font, inside the cell's margins.
    const auto *flex = qobject_cast<const ui::FlexGrid *>(grid);
    return [grid, flex](const QString &heading) {
        if (flex)
            return ui::flexTextWidthTw(*flex, heading, flex->FontFixed());
        const QFontMetrics fm(grid ? grid->font() : QFont());
        return ui::pixelsToTwipsX(fm.horizontalAdvance(heading) + 2 * ui::kFlexCellTextMargin + 1, grid);
    };
}

// The limit itself does not count as above: with a limit of 1200, a width of 1500 is used, while
// 1200 gives the other value.
int fitHeadingWidth(int measuredTw, int above, int otherwise) { return measuredTw > above ? measuredTw : otherwise; }

void ReportFrame::SetUpReportGrid(QList<ListColumn> columns, bool row1Blank)
{
    columns_ = std::move(columns);
    rows_.clear();
    if (row1Blank)
        AppendReportRow();
}

int ReportFrame::AppendReportRow()
{
    rows_.push_back({ListRowRole::Blank, -1, RowColour::None, QStringList(columns_.size(), QString()), {}, -1});
    return int(rows_.size());
}

// Short rows are padded with empty cells, longer ones kept whole. A cell holding only a space is
// not empty, so it makes the row a record.
int ReportFrame::AppendReportRow(QStringList cells)
{
    while (cells.size() < columns_.size())
        cells << QString();
    // Read through a const view: cells shared with other rows stay shared.
    const bool blank = std::all_of(cells.cbegin(), cells.cend(), [](const QString &c) { return c.isEmpty(); });
    rows_.push_back({blank ? ListRowRole::Blank : ListRowRole::Record, -1, RowColour::None, std::move(cells), {}, -1});
    return int(rows_.size());
}

// Neither pads nor tests the cells: the caller says whether the row is blank. The list is
// implicitly shared, so its texts are not copied until one is changed.
int ReportFrame::appendSharedRow(const QStringList &cells, bool blank)
{
    ListRow &row = rows_.emplace_back();
    row.role = blank ? ListRowRole::Blank : ListRowRole::Record;
    row.cells = cells;
    return int(rows_.size());
}

// Such a row keeps its content in values and leaves cells empty; setCell asks typed() which of the
// two to write.
int ReportFrame::AppendReportRow(std::vector<ui::GridCell> values)
{
    if (values.size() < size_t(columns_.size()))
        values.resize(size_t(columns_.size()));
    const bool blank = std::all_of(values.begin(), values.end(), [](const ui::GridCell &v) { return ui::gridCellEmpty(v); });
    ListRow row{blank ? ListRowRole::Blank : ListRowRole::Record, -1, RowColour::None, {}, {}, -1};
    row.values = std::move(values);
    rows_.push_back(std::move(row));
    return int(rows_.size());
}

// Row 1 is rows_[0]; 0 or a number past the end makes at() throw. The reference is good only until
// rows are next added.
ListRow &ReportFrame::row(int r) { return rows_.at(size_t(r - 1)); }

void ReportFrame::setCell(int r, int c, const QString &text)
{
    ListRow &x = row(r);
    if (x.typed()) {
        if (x.values.size() <= size_t(c))
            x.values.resize(size_t(c) + 1);
        x.values[size_t(c)] = text;
    } else {
        while (x.cells.size() <= c)
            x.cells << QString();
        x.cells[c] = text;
    }
    // Writing turns a blank row into a record, even with an empty text, while heading and total
    // rows keep their role.
    if (x.role == ListRowRole::Blank)
        x.role = ListRowRole::Record;
}

// Unlike row(), a row number out of range gives an empty text instead of throwing.
QString ReportFrame::cell(int r, int c) const
{
    if (r < 1 || r > int(rows_.size()))
        return QString();
    return rows_[size_t(r - 1)].text(c, c < columns_.size() ? columns_.at(c).dateFormat : QString());
}

// Here and in the other marks the colour does more than paint: FinishFrom looks for the last
// coloured row to place the current cell.
void ReportFrame::MarkGroupHeadingCell(int r)
{
    row(r).role = ListRowRole::Heading;
    row(r).colour = RowColour::WhiteOnBlueFirstCell;
}

void ReportFrame::MarkRedCell(int r)
{
    row(r).role = ListRowRole::Heading;
    row(r).colour = RowColour::RedFirstCell;
}

void ReportFrame::MarkTotalRow(int r)
{
    row(r).role = ListRowRole::Total;
    row(r).colour = RowColour::RedRow;
}

void ReportFrame::MarkGrandTotalRow(int r)
{
    row(r).role = ListRowRole::GrandTotal;
    row(r).colour = RowColour::YellowRed;
}

void ReportFrame::MarkSubTotalRow(int r)
{
    row(r).role = ListRowRole::Total;
    row(r).colour = RowColour::YellowRed;
}

// Changes the colour alone; the row keeps its role.
void ReportFrame::MarkRedLastCell(int r) { row(r).colour = RowColour::RedLastCell; }

Money ReportFrame::AddCellToTotal(Money total, int r, int c) const { return total + leadingAmount(cell(r, c)); }

// The frame's columns replace those in the spec, so the grouped rows fit the rows already there.
// The frame takes a copy of them and the caller gets the whole list.
GroupedList ReportFrame::appendGrouped(GroupedListSpec spec, const std::vector<ListRecord> &records)
{
    spec.columns = columns_;
    GroupedList list = buildGroupedList(spec, records);
    appendRows(list.rows);
    return list;
}

void ReportFrame::appendRows(const std::vector<ListRow> &rows)
{
    rows_.insert(rows_.end(), rows.begin(), rows.end());
}

void ReportFrame::appendRows(std::vector<ListRow> &&rows)
{
    if (rows_.empty())
        rows_ = std::move(rows);
    else
        rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

// Moves the rows out, so the frame is spent afterwards. The const overload copies them, and that
// frame can be finished again.
ReportList ReportFrame::FinishReportGrid(const FrameFinish &finish) &&
{
    return FinishFrom(finish, std::move(rows_));
}

ReportList ReportFrame::FinishReportGrid(const FrameFinish &finish) const &
{
    return FinishFrom(finish, rows_);
}

ReportList ReportFrame::FinishFrom(const FrameFinish &finish, std::vector<ListRow> rows) const
{
    ReportList out;
    out.columns = columns_;
    out.rows = std::move(rows);
    const int marked = int(out.rows.size()); // the frame's rows, before the blank last one
    if (finish.blankLast)
        out.rows.push_back({ListRowRole::Blank, -1, RowColour::None, QStringList(columns_.size(), QString()), {}, -1});
    out.fixedCols = finish.fixedCols;
    // startCol counts only in this case.
    if (finish.cell == FinishCell::Row1) {
        out.currentRow = 1;
        out.currentCol = finish.startCol;
        return out;
    }
    // Goes upward from the last row to the first coloured one. With colours on rows 2 and 4 of 5,
    // row 4 becomes current, at column 0 for the first-cell colours and at the last column for the
    // others. With no colour the defaults of ReportList stay.
    for (int i = marked - 1; i >= 0; --i) {
        const RowColour c = out.rows[size_t(i)].colour;
        if (c == RowColour::None)
            continue;
        const bool firstCell = c == RowColour::WhiteOnBlueFirstCell || c == RowColour::RedFirstCell;
        out.currentRow = i + 1;
        out.currentCol = firstCell ? 0 : int(columns_.size()) - 1;
        break;
    }
    return out;
}

// Takes the number at the start of the text and ignores what follows: "12.50 Dr" gives 12.50,
// while "Dr 12" gives an empty Money.
Money leadingAmount(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*(-?\\d+(\\.\\d+)?)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? Money::parse(m.captured(1)) : Money();
}

} // namespace raridi::output
