#pragma once
// Grouped lists: the registers, books and detail lists that show records in groups (a
// day, a party, a receipt, a student), each group with an optional heading row and an
// optional total row, a blank row between groups, and a grand total at the end. The
// list is built from plain typed records without any widget, then put into a grid.
//
//   GroupedListSpec spec;
//   spec.columns = {...};
//   spec.totalColumns = {5, 6};                       // the columns that are summed
//   GroupLevel day;                                  // outer group: the day
//   day.heading = [](const ListRecord &r) { return QStringList{r.keys[0]}; };
//   day.headingColour = RowColour::WhiteOnBlueFirstCell;
//   day.total = {"DAY TOTAL", RowColour::RedText};
//   day.blankBeforeTotal = day.blankBetween = true;
//   GroupLevel student;                              // inner group: the student
//   student.total = {"TOTAL", RowColour::None};
//   student.firstRowOnly = {0, 1, 2, 3, 4};
//   spec.levels = {day, student};
//   spec.grand = {{"GRAND TOTAL", RowColour::RedText}, GrandWhen::TwoOrMoreGroups};
//   std::vector<ListRow> rows = buildGroupedList(spec, records);
//   fillGroupedGrid(*grid, spec.columns, rows);
//
// Groups are runs of consecutive records with the same key at their level and every
// level outside it: the records come in the list's order, and a key that comes back
// after another forms a second group. Totals are sums of amounts in paise; a group's
// total (as its total row shows it, after `adjust`) is what it adds to the group that
// holds it and to the grand total.
//
// The fee-head pivot (CodePivot) turns accounts named in lines into amount columns,
// one per account code, headed by the account's short name or else its name.

#include "db/Money.h"
#include "ui/GridRow.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::output {

// How a row is painted.
enum class RowColour {
    None,
    RedFirstCell,         // red text in column 0 (the day headings of the cash books)
    WhiteOnBlueFirstCell, // white on blue in column 0 (the date headings of the detail lists)
    RedText,              // red text on the grid's own background, every cell, and the heading row
    RedRow,               // red text on the grid's own background, every cell of the row only
    YellowRed,            // red text on yellow, every cell
    Yellow,               // yellow background, every cell (the text as the grid has it)
    BlueText,             // blue text on the grid's own background, every cell
    Bold,                 // bold text in the cells that hold one
    YellowFirstCell,      // yellow background (65535) in column 0 (the group rows of the bus-student lists)
    BoldFirstCell,        // bold text in column 0 (the class headings and counts of the student registers)
    BoldUnderlineFirstCell, // bold underlined text in column 0 (the class headings of the demand bill registers)
    RedLastCell,          // red text in the last column (a one-line receipt's total in the money receipt summary)
    RedOnBlack,           // red text on black, every cell (the inflow-outflow summary's grand total)
};

enum class ListRowRole { Record, Heading, Total, GrandTotal, Blank };

// Grid alignment codes: 1 left, 4 centre, 7 right (all vertically centred).
struct ListColumn {
    QString heading;
    int widthTw = 1500;
    int align = 1;
    int headingAlign = -1; // -1: as the cells
    double headingPoints = 0; // the heading cell's font size; 0: the grid's
    QString dateFormat{};     // how the column shows typed dates (empty: "dd/MM/yyyy")
};

struct ListRecord {
    QStringList keys;        // the group keys, outermost first; one per level
    QStringList cells;       // the cells of its row
    std::vector<Money> amounts; // one per total column; empty: read from the cells (an empty cell is 0)
    int tag = -1;            // the caller's own index, carried onto the row
    bool opensOnly = false;  // opens its groups (heading rows) but is no row and counts no record
    // Typed cells (texts, amounts, dates, numbers) instead of `cells`: the grid turns them
    // into text only when it paints them. A total column's Money is its amount when
    // `amounts` is empty.
    std::vector<ui::GridCell> values{};
};

struct ListRow {
    ListRowRole role = ListRowRole::Record;
    int level = -1;          // the group level of a heading or total row
    RowColour colour = RowColour::None;
    QStringList cells;
    std::vector<Money> amounts; // a record's amounts, or a total row's sums
    int tag = -1;            // a record's tag; a heading or total row: the tag of the group's first record
    std::vector<ui::GridCell> values{}; // a typed record's cells (then `cells` is empty)

    bool typed() const { return !values.empty(); }
    // The text a cell shows, typed or not (dates in the column's format).
    QString text(int c, const QString &dateFormat = {}) const;
    QStringList texts(const QList<ListColumn> &columns = {}) const;
};

// A long list's rows laid out where they stand, for a register that builds thousands of
// rows itself (a year's lines): a row costs its role, colour and tag and a place in the
// list's own blocks, its typed cells lie in those blocks (no list of its own per row), and
// a text row keeps its QStringList (shared with the rows that show the same texts).
// fillGroupedGrid hands the rows over block by block and lets each block go as soon as it
// is packed, so the list and the grid never both hold every row.
//
//   ListRows rows;
//   ui::GridCell *cells = rows.addTyped(ListRowRole::Record, -1, RowColour::None, tag, cols);
//   cells[0] = name; cells[3] = amount;               // good until the next row is added
//   rows.addTexts(ListRowRole::Total, 0, RowColour::Bold, tag, totalCells);
//   fillGroupedGrid(grid, columns, std::move(rows));
class ListRows {
public:
    // A typed row of `n` cells, all empty, for the caller to fill: the cells stand until
    // the next row is added.
    ui::GridCell *addTyped(ListRowRole role, int level, RowColour colour, int tag, int n);
    // A row of texts, as they are (cells past them are empty).
    void addTexts(ListRowRole role, int level, RowColour colour, int tag, QStringList cells);
    // A row as ListRow has it: its cells taken (its amounts are not kept).
    void add(ListRow &&row);

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    ListRowRole role(size_t i) const { return ListRowRole(head(i).role); }
    RowColour colour(size_t i) const { return RowColour(head(i).colour); }
    int level(size_t i) const { return head(i).level; }
    int tag(size_t i) const { return head(i).tag; }
    bool typed(size_t i) const { return head(i).typed; }
    // The text a cell shows (dates in the column's format), as ListRow::text.
    QString text(size_t i, int c, const QString &dateFormat = {}) const;
    QStringList texts(size_t i, const QList<ListColumn> &columns = {}) const;
    // Row i as a ListRow (its cells copied; no amounts).
    ListRow row(size_t i) const;

    // Rows go in blocks of this many.
    static constexpr size_t kBlockRows = 4096;

private:
    struct Head {
        quint8 role = 0, colour = 0;
        bool typed = false;
        qint32 level = -1, tag = -1;
        quint32 at = 0;   // the first cell (typed) or the texts (else) in the block
        quint32 size = 0; // the number of typed cells
    };
    struct Block {
        std::vector<Head> heads;
        std::vector<ui::GridCell> cells;
        std::vector<QStringList> texts;
    };
    Block &open();
    const Head &head(size_t i) const { return blocks_[i / kBlockRows].heads[i % kBlockRows]; }

    std::vector<Block> blocks_;
    size_t size_ = 0;
    size_t cellsPerBlock_ = 0; // the cells the last full block held: room for the next

    friend void fillGroupedGrid(ui::FlexGrid &, const QList<ListColumn> &, ListRows &&, int, bool);
};

struct TotalRowSpec {
    QString caption;         // empty: no total row
    RowColour colour = RowColour::None;
    int captionColumn = 0;
    // The caption is followed by the number of records counted: the group's (its inner
    // groups with countInnerGroups), or the whole list's for the grand total.
    bool appendCount = false;
    // A cell of its own that shows the count: countCaption followed by the number (the
    // group's records, or its inner groups with countInnerGroups; for the grand total the
    // list's records, or its outermost groups with countOuterGroups).
    int countColumn = -1;
    QString countCaption{};
    bool countOuterGroups = false;
};

struct GroupLevel {
    // The heading row that opens each group, its cells from the group's first record;
    // none when not set, or for a group whose heading gives an empty list.
    std::function<QStringList(const ListRecord &first)> heading;
    RowColour headingColour = RowColour::None;
    // Columns shown only on the group's first record row (left empty below it).
    QList<int> firstRowOnly;
    TotalRowSpec total;
    // A group gets its total row when it holds at least this many records (or groups of
    // the next level, with countInnerGroups).
    int totalFrom = 2;
    bool countInnerGroups = false;
    bool blankBeforeTotal = false;
    bool lastTotalDirect = false; // the list's last group has no blank row before its total
    bool blankBetween = false;    // a blank row between two groups of this level
    bool blankAfter = false;      // a blank row after each group (after its total row)
    // The group gets its total row only once this many groups of the next level have
    // been opened since the list began (a count that no outer group sets back).
    int totalFromInnerSoFar = 0;
    // Changes a total row before it is added (its cells and sums); its sums then count on.
    std::function<void(ListRow &row, const ListRecord &first)> adjust;
    // When set, decides instead of totalFrom whether the group gets its total row, from
    // its count and its total row (after adjust).
    std::function<bool(int count, const ListRow &total)> totalWhen;
    // The group runs on across a change of the outer groups: it ends only when its own
    // key changes (a party whose bills run on into the next day). Its heading and total
    // then come after the outer group's new heading; its inner groups add their totals
    // both to it and to the outer group, and its own total adds to nothing.
    bool spansOuter = false;
};

enum class GrandWhen { Never, Always, AnyRecord, TwoOrMoreRecords, TwoOrMoreGroups };

struct GroupedListSpec {
    QList<ListColumn> columns;
    QList<int> totalColumns;
    std::vector<GroupLevel> levels; // outermost first
    TotalRowSpec grand;
    GrandWhen grandWhen = GrandWhen::Never;
    bool blankBeforeGrand = true;
    bool blankAfterGrand = false;
    std::function<void(ListRow &row)> adjustGrand;
    bool blankFirst = false;        // a blank row before everything
    bool blankLast = false;         // a blank row after everything
};

struct GroupedList {
    std::vector<ListRow> rows;
    std::vector<Money> grand;       // the grand sums, one per total column
    int records = 0;
    int outerGroups = 0;
};

GroupedList buildGroupedList(const GroupedListSpec &spec, const std::vector<ListRecord> &records);
// The same, the records' cells moved onto the rows rather than copied.
GroupedList buildGroupedList(const GroupedListSpec &spec, std::vector<ListRecord> &&records);

// Puts the list into a grid: headings and widths in row 0, the rows, the colours. The
// heading row turns red when a RedText row is shown. `fixedCols` columns are fixed;
// the current cell is the first one outside the fixed row and columns. With `emptyRow`
// a list without rows shows one empty row. A list with typed rows goes over typed
// (ui::FlexGrid::setTypedRows), its values formatted only where painted; the rows
// handed over by value are moved into the grid.
void fillGroupedGrid(ui::FlexGrid &grid, const QList<ListColumn> &columns, const std::vector<ListRow> &rows,
                     int fixedCols = 0, bool emptyRow = false);
void fillGroupedGrid(ui::FlexGrid &grid, const QList<ListColumn> &columns, std::vector<ListRow> &&rows,
                     int fixedCols = 0, bool emptyRow = false);
// The same from rows laid out in a ListRows, each block of rows let go once packed.
void fillGroupedGrid(ui::FlexGrid &grid, const QList<ListColumn> &columns, ListRows &&rows, int fixedCols = 0,
                     bool emptyRow = false);
// Paints one grid row as a role asks; the cells' texts decide which cells are bold.
void paintGridRow(ui::FlexGrid &grid, int row, RowColour colour);
// The same for a row just filled: a colour of the whole row becomes the row's own
// (FlexGrid::setRowColors, no cell formats), the others as paintGridRow paints them.
void paintFilledGridRow(ui::FlexGrid &grid, int row, RowColour colour);

// Leaves a column out of a built list: its heading, width and cells go, the columns
// after it move one place left (a register that fills a column while it builds its
// rows and does not show it, as the student registers do with the group's column).
void dropColumn(QList<ListColumn> &columns, std::vector<ListRow> &rows, int column);

// The value columns of a fee-head cross-tab: under each head width() columns (the
// first headed by the head's name, the others by `captions`), then as many for the
// row's totals, headed by `totalCaptions`. With `difference` the last column of each
// group is the first less the second (the dues) and is read from no value of its own.
// A record's total columns show their sum when above 0, else "0.00"; a total row's when
// above 0, else nothing, or always with `totalRowsSigned`.
struct CrossTab {
    QStringList captions;                           // {}, {"PAID"}, {"PAID", "DUES"}
    QStringList totalCaptions{QStringLiteral("TOTAL")};
    bool difference = false;
    bool totalRowsSigned = false;
    int width() const { return 1 + int(captions.size()); }
    int values() const { return width() - (difference ? 1 : 0); } // values read per head
};

// The texts of amounts for a list that shows the same amounts many times (a year's
// bills): each amount is written once, and the cells that show it share that text.
class AmountTexts {
public:
    // The text of an amount, good until the next call.
    const QString &operator()(Money m)
    {
        // The last amounts seen, by their lowest digits, before all of them: a row's
        // amounts come back row after row.
        Recent &r = recent_[size_t(m.paise() % qint64(recent_.size()) + qint64(recent_.size())) % recent_.size()];
        if (r.set && r.paise == m.paise())
            return r.text;
        auto it = texts_.constFind(m.paise());
        if (it == texts_.cend())
            it = texts_.insert(m.paise(), m.toString());
        r = {m.paise(), true, *it};
        return r.text;
    }

private:
    struct Recent {
        qint64 paise = 0;
        bool set = false;
        QString text;
    };
    QHash<qint64, QString> texts_;
    std::array<Recent, 64> recent_{};
};

// Amount columns by account code.
struct PivotHead {
    qint64 code = 0;
    QString name;
    QString shortName;
};

class CodePivot {
public:
    CodePivot() = default;
    // The heads in the order of their names (character by character), then codes; each
    // code once.
    explicit CodePivot(std::vector<PivotHead> heads);
    // Columns at fixed positions, for the settings' twenty fee-head columns (Fee1 ..
    // Fee20) of the collection registers and the monthly report: position k is codes[k];
    // a code not above 0 leaves its column unset (always 0), a code given twice fills
    // both its columns alike. Headings are the heads' names where given.
    static CodePivot fixedPositions(const QList<qint64> &codes, const QStringList &headings = {});
    // Columns in the order given (classes by code, dates by day), each code once, headed
    // by the short name, else the name; otherwise as the heads' pivot.
    static CodePivot inOrder(const std::vector<PivotHead> &keys);

    int size() const { return int(codes_.size()); }
    // A code's column; a code that is no head goes to the unheaded column when there is one.
    int indexOf(qint64 code) const;

    // One first column, without heading, for lines whose head is no account (no `Party`
    // row, or a bill without lines): added only when a register finds such a line, so it
    // is there only then. Codes that are no head add into it from then on.
    void addUnheadedColumn();
    bool hasUnheaded() const { return unheaded_; }
    // Whether a code is one of the heads (the unheaded column aside).
    bool isHead(qint64 code) const { return codes_.indexOf(code) >= (unheaded_ ? 1 : 0); }
    const QList<qint64> &codes() const { return codes_; }
    const QStringList &headings() const { return headings_; } // short name, else name

    // A row's amounts, one per head.
    std::vector<Money> zeros() const { return std::vector<Money>(size_t(size())); }
    // Adds an amount under a code (every column of it); false when the code is no column.
    bool add(std::vector<Money> &amounts, qint64 code, Money amount) const;
    // The amount cells of a row; with `total` its sum after them.
    QStringList cells(const std::vector<Money> &amounts, bool total) const;

    // ---- The cross-tab's value columns (CrossTab) ----
    // The columns after the row's own: per head, then the total group. `width` gives a
    // heading's column width (fitted to the heading); the heads' headings take
    // `headPoints`, the total group's `totalPoints`.
    QList<ListColumn> crossTabColumns(const CrossTab &t, const std::function<int(const QString &)> &width,
                                      double headPoints = 8, double totalPoints = 10) const;
    // The values read for one row: t.values() per head, all 0.
    std::vector<Money> crossTabValues(const CrossTab &t) const;
    // Adds value `v` (0: the head's own amount, 1: the next ...) under a code; false when
    // the code is no column.
    bool addValue(const CrossTab &t, std::vector<Money> &values, qint64 code, int v, Money amount) const;
    // A row's amounts, one per value column: the values with their differences, then the
    // total group's sums (as they are, whatever their sign).
    std::vector<Money> crossTabAmounts(const CrossTab &t, const std::vector<Money> &values) const;
    // The value cells of a record, or of a total row (`totalRow`), from its amounts; with
    // `texts` the amounts' texts come from (and go into) it.
    QStringList crossTabCells(const CrossTab &t, const std::vector<Money> &amounts, bool totalRow,
                              AmountTexts *texts = nullptr) const;
    // The same cells appended to a row's own.
    void appendCrossTabCells(QStringList &cells, const CrossTab &t, const std::vector<Money> &amounts, bool totalRow,
                             AmountTexts *texts = nullptr) const;
    // The same cells typed (an amount as Money, an empty cell as nothing), for a typed row.
    void appendCrossTabValues(std::vector<ui::GridCell> &cells, const CrossTab &t, const std::vector<Money> &amounts,
                              bool totalRow) const;

private:
    QList<qint64> codes_;
    QStringList headings_;
    bool fixed_ = false;
    bool unheaded_ = false;
};

} // namespace raridi::output
