#pragma once
// The grid report frame of the general report window: the steps that its outstanding,
// demand bill and receipt reports share, kept once and under their own names. A report
// asks its choices (FillReportChoiceList, CountChosenItems, IsItemChosen), steps the
// progress window (ReportProgress), and lays out its rows on a ReportFrame: a column
// table, rows of the five kinds (group heading, detail, total, grand total, blank) with
// their texts and colour roles, and the finishing options. The frame holds no widget:
// FinishReportGrid gives the ReportList that FrmReports::showList (through runReport)
// puts into the grid, so a report is built and tested without a window.
//
//   ReportFrame f;
//   f.SetUpReportGrid(columns);                       // row 0 headings, row 1 blank
//   f.appendGrouped(spec, records);                   // heading, detail and total rows
//   int r = f.AppendReportRow();                      // or one row at a time
//   f.setCell(r, 0, "GRAND TOTAL"); f.MarkGrandTotalRow(r);
//   output::ReportList list = f.FinishReportGrid({.fixedCols = 1, .startCol = 0});
//
// Amounts are Money throughout; AddCellToTotal adds the amount a cell shows (its leading
// number), so totals add the shown paise exactly. Headings of the fee-head columns are
// fitted by fitHeadingWidth in the grid's heading font.

#include "db/Connection.h"
#include "db/Money.h"
#include "output/FrmReports.h"
#include "output/GroupedList.h"
#include "picklists/Dialogs.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace raridi::output {

// ---- Criteria step -------------------------------------------------------------------
// A choice list from a query: the text field's value per row, its number field as the
// item's data, in the order the query gives.
picklists::OptionList FillReportChoiceList(db::Connection &cnn, const QString &sql, const QString &textField,
                                           const QString &numberField, const db::Params &params = {});
// The items ticked in a list; none ticked means every item is chosen.
int CountChosenItems(const picklists::OptionAnswer &list);
bool IsItemChosen(const picklists::OptionAnswer &list, int index, int chosenCount);
// How many items a report runs over: the ticked ones, or all when none is ticked.
int chosenOrAll(const picklists::OptionAnswer &list);

// ---- Progress step -------------------------------------------------------------------
// The bar at (100 / total) x step: StartReportProgress sets step 1, each advance the
// next one; a total of chosen items + 3 reaches 100 at the last advance.
class ReportProgress {
public:
    explicit ReportProgress(picklists::ProgressWindow *bar = nullptr) : bar_(bar) {}
    void StartReportProgress(int total);
    void AdvanceReportProgress();
    double value() const { return total_ > 0 ? 100.0 / total_ * step_ : 0; }
    int step() const { return step_; }

private:
    void show();
    picklists::ProgressWindow *bar_;
    int total_ = 0;
    int step_ = 0;
    int shown_ = -1; // the percent the bar was last set to
};

// ---- Grid ----------------------------------------------------------------------------
// The width a heading needs in the grid's heading font with the cell's margins, in twips.
using HeadingMeasure = std::function<int(const QString &heading)>;
HeadingMeasure measureInFont(const QWidget *grid);
// The fitted width of a measured heading: the measure when above `above`, else
// `otherwise` (the demand bill cross-tabs: above 1500 else 1500; the receipt
// cross-tabs: above 1500 else 1200).
int fitHeadingWidth(int measuredTw, int above = 1500, int otherwise = 1500);

// Where the current cell is left when the grid is shown.
enum class FinishCell {
    Row1,       // row 1 (blank under the headings), column startCol
    LastMarked, // the last coloured cell (the last cell of the last marked row)
};

struct FrameFinish {
    int fixedCols = 0;
    int startCol = 1;
    FinishCell cell = FinishCell::Row1;
    bool blankLast = true; // one blank row at the bottom
};

class ReportFrame {
public:
    // Row 0 takes the headings; with `row1Blank` row 1 stays blank and the report's rows
    // begin at row 2, else at row 1. Rows of an earlier layout are gone.
    void SetUpReportGrid(QList<ListColumn> columns, bool row1Blank = true);
    const QList<ListColumn> &columns() const { return columns_; }
    QList<ListColumn> &columns() { return columns_; }

    // Room for this many rows (a report that knows its size).
    void reserveRows(size_t n) { rows_.reserve(n); }
    // Appends one empty row; returns its grid row (headings are row 0).
    int AppendReportRow();
    // Appends a row of record cells (a blank row when they are all empty).
    int AppendReportRow(QStringList cells);
    // Appends a row of texts made once and shown by many rows, kept shared as they are
    // (one per column); `blank`: they are all empty (the row is a blank one).
    int appendSharedRow(const QStringList &cells, bool blank);
    // Appends a row of typed cells (amounts, dates, numbers shown when painted).
    int AppendReportRow(std::vector<ui::GridCell> values);
    // The same, the row made in place: `fill(cells)` writes into the row's cells (one per
    // column, all empty) and returns whether it wrote any that shows (else the row is a
    // blank one). For reports of many rows: no list of cells is made and moved.
    template <typename Fill>
    int appendTypedRow(Fill &&fill)
    {
        ListRow &row = rows_.emplace_back();
        row.values.resize(size_t(columns_.size()));
        if (!fill(row.values))
            row.role = ListRowRole::Blank;
        return int(rows_.size());
    }
    int Rows() const { return int(rows_.size()) + 1; }
    void setCell(int r, int c, const QString &text);
    QString cell(int r, int c) const;

    void MarkGroupHeadingCell(int r); // white on blue, column 0
    void MarkRedCell(int r);          // red text, column 0 (the class headings)
    void MarkTotalRow(int r);         // red text, every cell of the row
    void MarkGrandTotalRow(int r);    // red on yellow, every cell
    void MarkSubTotalRow(int r);      // red on yellow, every cell, as a group's total
    void MarkRedLastCell(int r);      // red text in the last column (a record's own total)

    // total + the amount at the start of the cell's text (an empty or wordy cell adds 0).
    Money AddCellToTotal(Money total, int r, int c) const;

    // Appends the rows of a grouped list (buildGroupedList over the frame's columns).
    GroupedList appendGrouped(GroupedListSpec spec, const std::vector<ListRecord> &records);
    void appendRows(const std::vector<ListRow> &rows);
    void appendRows(std::vector<ListRow> &&rows);

    ReportList FinishReportGrid(const FrameFinish &finish) const &;
    // The same, the frame's rows moved into the list (the frame is done with).
    ReportList FinishReportGrid(const FrameFinish &finish) &&;

private:
    ListRow &row(int r);
    ReportList FinishFrom(const FrameFinish &finish, std::vector<ListRow> rows) const;
    QList<ListColumn> columns_;
    std::vector<ListRow> rows_; // grid rows 1 ..
};

// The leading amount of a cell's text ("1250.50", "0.00 Cr ", "12 days"); 0 when it
// starts with no number.
Money leadingAmount(const QString &text);

} // namespace raridi::output
