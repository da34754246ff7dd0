#pragma once
// FlexGrid: the grid of the program's registers, lists and entry screens.
//
// It keeps the member names the screens are written with (Rows, Cols, TextMatrix,
// Row, Col, ColWidth in twips, MergeCells, Cell* formats, ...), so that a screen's
// grid code reads like its description. Rows and columns count from 0, fixed ones
// included. Fixed rows (at the top) and fixed columns (at the left) are ordinary cells
// drawn as grey heading cells; they stay in place while the other cells scroll and
// the user cannot select them.
//
// Current cell and selection: Row/Col is the current cell, RowSel/ColSel the other
// corner of the selection. Setting Row or Col moves the current cell and collapses
// the selection onto it. The signals LeaveCell, RowColChange, EnterCell and SelChange
// are raised only when the value really changes, also for changes made by code.
//
// Invalid indexes: a getter outside the grid returns an empty/zero value; a setter
// outside the grid is ignored (the grid stays unchanged).
//
// Colours are QColor values; ui::vbColor turns a 0x00BBGGRR number into one.
//
// Headings: a text of a fixed row (at the top) that is wider than its column (or its
// merged run of columns) is drawn over as many lines as it takes, broken at its words
// (and inside a word only when the word alone is wider); the column keeps its width and
// the heading row grows to the lines, never below the height set for it.
//
// Fonts: the body's cells are in the grid's font (setFont), the fixed ones in FontFixed.
// Setting either measures every text again: the columns go back to their set widths and
// widen as far as the texts need in the new font (a smaller one narrows them again).
//
// Body cells: no text shown loses a character. A text of words wider than its cell (its
// merged run of columns) goes over as many lines as it takes, broken at its words, and its
// row grows to them; a figure (an amount, a number, a date), or a word, wider than its
// cell widens the column, as far as it takes. A rule (a run of dashes, equals signs or
// underscores) is drawn as far as its cell goes and widens nothing. The rows are measured
// as they come into view (a register of many thousand rows costs what it shows); the rows
// grow and the columns widen on screen only: RowHeight and ColWidth keep what was set,
// and the printouts and exports go by them. A column narrower than 100 twips hides its
// cells on purpose and is never widened; a text of several lines ("\n") is left as it is.
// What grows keeps the clerk's place: a current cell that stood wholly in view stands so
// again, and a column off to the left of those shown widens without moving them. A grid
// that lines are added to one by one at its end (an entry's lines, each at its Ok) follows
// its end: a row added after a last row that stood wholly in view comes wholly into view
// itself, while the keyboard is not in the grid. A grid filled with several rows at once
// (a register, a stored document shown) stays at its top.
//
// Keys and wheel: the arrows, PageUp/PageDown, Home/End (the row's first and last
// columns) and Ctrl+Home/Ctrl+End (the first and last cells) move the current cell and
// bring it wholly into view. The wheel scrolls the rows; while the keyboard is in the grid,
// a current cell that it would take out of view goes along to the nearest row wholly in
// view, in its column (a selection of several cells stays as it is marked, and only the rows
// scroll; a cell event that keeps the cell where it was brings the view back to it). With an
// editor open over the current cell (a box of the grid's own has the keyboard), the cell
// stays and the wheel scrolls no farther than keeps it wholly in view, so that what is typed
// goes where the clerk sees it. With the keyboard elsewhere on the screen the wheel only
// scrolls: no cell event runs while the clerk works in another box, and the keyboard moving
// into the grid (Tab, Enter, the screen's own move) brings its current cell into view.

#include "ui/GridRow.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPixmap>
#include <QStringList>
#include <QTableView>
#include <vector>

namespace raridi::ui {

class FlexGridDelegate;
class FlexGridModel;
class FlexGridPane;

class FlexGrid : public QTableView
{
    Q_OBJECT

public:
    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    // ---- Shape ----------------------------------------------------------------
    // A larger count adds empty rows/columns at the end, a smaller one drops the last
    // ones with their texts, formats and data. FixedRows/FixedCols above the count
    // grow the count; a count below the fixed count lowers the fixed count.
    int Rows() const;
    void setRows(int n);
    int Cols() const;
    void setCols(int n);
    int FixedRows() const;
    void setFixedRows(int n);
    int FixedCols() const;
    void setFixedCols(int n);
    // Empties every cell's text and format; shape, sizes and RowData/ColData stay.
    void Clear();
    // Adds a row at index (at the end when index < 0) whose cells are filled from the
    // text, cells separated by tabs; RemoveItem drops one row.
    void AddItem(const QString &text, int index = -1);
    void RemoveItem(int index);
    // The same counts under the names of Qt's item views.
    int rowCount() const;
    int columnCount() const;
    void setRowCount(int n) { setRows(n); }
    void setColumnCount(int n) { setCols(n); }
    void insertRow(int index) { AddItem(QString(), index < 0 ? Rows() : index); }
    void removeRow(int index) { RemoveItem(index); }
    void insertColumn(int index);
    void removeColumn(int index);

    // ---- Bulk filling --------------------------------------------------------------
    // Hands the texts of whole rows over at once, from row `first` on: a list of cell
    // texts per row (cells past the list are emptied, parts past the last column
    // dropped); rows past the grid's end are left out. Formats stay. For a register of
    // thousands of rows this is what TextMatrix per cell would do, without the cost.
    void setRowTexts(int first, QList<QStringList> rows);
    // Hands whole rows over as typed values (GridRow), from row `first` on, in one step:
    // each row's cells (cells past the row's list are emptied, parts past the last
    // column dropped) and its own colours; rows past the grid's end are left out; cell
    // formats stay. The grid keeps the values and turns them into text only for a cell
    // it paints or is asked for: TextMatrix gives the text shown (an amount as
    // Money::toString, a date in its column's ColDateFormat, a number in digits).
    void setTypedRows(int first, std::vector<GridRow> rows);
    // The same for rows that stand in the caller's own arrays (GridRowView): each row's
    // cells packed straight from where they stand, no list made per row.
    void packTypedRows(int first, const std::vector<GridRowView> &rows);
    // The Qt date format a column's dates are shown in (empty: "dd/MM/yyyy").
    QString ColDateFormat(int c) const;
    void setColDateFormat(int c, const QString &qtFormat);
    // A row's own colours, under any cell's own colour (an invalid colour: none, the
    // grid's). CellForeColor/CellBackColor read them on the row's cells.
    void setRowColors(int r, const QColor &fore, const QColor &back = QColor());

    // ---- Current cell, selection, scrolling --------------------------------------
    int Row() const;
    void setRow(int r);
    int Col() const;
    void setCol(int c);
    int RowSel() const;
    void setRowSel(int r);
    int ColSel() const;
    void setColSel(int c);
    // Sets Row and Col together (one LeaveCell/EnterCell pair).
    void setCurrentCell(int r, int c);
    // First non-fixed row/column shown at the top/left of the scrolling area.
    int TopRow() const;
    void setTopRow(int r);
    int LeftCol() const;
    void setLeftCol(int c);
    // Row/column under the mouse at the last mouse event on the grid (-1: none).
    int MouseRow() const;
    int MouseCol() const;
    // True when the row/column is at least partly on screen.
    bool RowIsVisible(int r) const;
    bool ColIsVisible(int c) const;
    // Scrolls so that the cell is wholly on screen (fixed cells are always on screen); the
    // rows and columns it brings into view are measured first (see the header's comment),
    // so that the cell stays in view as they grow.
    void ensureCellVisible(int r, int c);
    // 0 free, 1 by row (the whole rows of the selection), 2 by column.
    int SelectionMode() const;
    void setSelectionMode(int mode);

    // ---- Cell texts ------------------------------------------------------------
    QString TextMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString &text);
    // index = row * Cols + column
    QString TextArray(int index) const;
    void setTextArray(int index, const QString &text);
    // Text of the current cell; setting it fills the current cell (FillStyle 0) or
    // every selected cell (FillStyle 1).
    QString Text() const;
    void setText(const QString &text);
    // The selection as text: cells separated by tabs, rows by carriage returns.
    // Setting it fills the selection from its top-left cell; rows are split at "\r"
    // (or "\r\n"), cells at "\t"; parts outside the selection are dropped and cells
    // without a part keep their text.
    QString Clip() const;
    void setClip(const QString &text);
    // Binds a query result: row 0 holds the headings (one fixed row), the rows follow.
    // A result without rows leaves one empty body row, as a bound grid shows it.
    void setRecordsetRows(const QStringList &headings, const QList<QStringList> &rows);

    // ---- Sizes and alignment ---------------------------------------------------
    // Width in twips; -1 is the default width (and what the getter returns for a column
    // whose width was never set). Index -1 sets every column.
    int ColWidth(int c) const;
    void setColWidth(int c, int twips);
    // Height in twips (the getter gives the default height when none was set). Index
    // -1 sets every row; twips -1 returns to the default height.
    int RowHeight(int r) const;
    void setRowHeight(int r, int twips);
    // Alignment codes: 0-2 left (top, centre, bottom), 3-5 centre, 6-8 right, 9 general
    // (numbers right, texts left). ColAlignment applies to the column's body cells,
    // ColAlignmentFixed to its fixed cells. Index -1 sets every column.
    int ColAlignment(int c) const;
    void setColAlignment(int c, int code);
    int ColAlignmentFixed(int c) const;
    void setColAlignmentFixed(int c, int code);
    // Per column an optional sign "<" (left), "^" (centre) or ">" (right) and the
    // heading text, columns joined by "|"; after a ";" the same for the fixed column's
    // row headings. Sets headings in row 0 (column 0 for row headings), ColAlignment,
    // and widths at least as wide as the heading text. Adds columns/rows when needed.
    QString FormatString() const;
    void setFormatString(const QString &format);

    // ---- Per-row and per-column data ---------------------------------------------
    int RowData(int r) const;
    void setRowData(int r, int value);
    int ColData(int c) const;
    void setColData(int c, int value);

    // ---- Moving rows and columns -----------------------------------------------
    // Moves row r (column c) to index n with its texts, formats, data, size and merge
    // flag; the ones between shift by one. Refused when either index is outside the
    // grid or inside the fixed rows (columns).
    void setRowPosition(int r, int n);
    void setColPosition(int c, int n);

    // ---- Cell formats ------------------------------------------------------------
    // FillStyle 0: the Cell* setters change the current cell; 1: every selected cell.
    // The getters read the current cell. An invalid colour clears the cell's own colour
    // (back to the grid's colour).
    int FillStyle() const;
    void setFillStyle(int style);
    QColor CellBackColor() const;
    void setCellBackColor(const QColor &c);
    QColor CellForeColor() const;
    void setCellForeColor(const QColor &c);
    // A picture drawn centred in the cell, under its text (a tick box); a null
    // picture takes it away. Set on the cells of the fill range like the colours.
    QPixmap CellPicture() const;
    void setCellPicture(const QPixmap &picture);
    bool CellFontBold() const;
    void setCellFontBold(bool on);
    bool CellFontItalic() const;
    void setCellFontItalic(bool on);
    bool CellFontUnderline() const;
    void setCellFontUnderline(bool on);
    bool CellFontStrikeThrough() const;
    void setCellFontStrikeThrough(bool on);
    QString CellFontName() const;
    void setCellFontName(const QString &name);
    double CellFontSize() const;
    void setCellFontSize(double points);
    // Alignment code of the cell (see ColAlignment); -1 clears it (the column's).
    // The getter gives the code in effect.
    int CellAlignment() const;
    void setCellAlignment(int code);
    // Place and size of the current cell in twips, relative to the grid's top-left
    // corner (frame included), as it is on screen now.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;
    // The same in pixels, for any cell (spans included).
    QRect cellRect(int r, int c) const;

    // ---- Merging -----------------------------------------------------------------
    // MergeCells 0 never; any other value merges freely: on a row whose MergeRow is
    // true, adjacent cells with equal text show as one cell, and likewise down a
    // column whose MergeCol is true (where no row merge covers the cells). Runs do not
    // cross from fixed into body cells. Spans follow text changes automatically (they
    // are brought up to date before painting, or at once by applyMerges()).
    int MergeCells() const;
    void setMergeCells(int mode);
    bool MergeRow(int r) const;
    void setMergeRow(int r, bool on);
    bool MergeCol(int c) const;
    void setMergeCol(int c, bool on);
    void applyMerges();

    // ---- Look ------------------------------------------------------------------
    // Grid lines: 0 none, 1 flat, 2 inset, 3 raised.
    int GridLines() const;
    void setGridLines(int style);
    int GridLinesFixed() const;
    void setGridLinesFixed(int style);
    // 0 never, 1 always, 2 only while the grid has the focus.
    int HighLight() const;
    void setHighLight(int mode);
    // 0 no focus rectangle on the current cell, otherwise one while focused.
    int FocusRect() const;
    void setFocusRect(int mode);
    QColor BackColor() const;
    void setBackColor(const QColor &c);
    QColor ForeColor() const;
    void setForeColor(const QColor &c);
    QColor BackColorFixed() const;
    void setBackColorFixed(const QColor &c);
    QColor ForeColorFixed() const;
    void setForeColorFixed(const QColor &c);
    QColor BackColorSel() const;
    void setBackColorSel(const QColor &c);
    QColor ForeColorSel() const;
    void setForeColorSel(const QColor &c);
    // Colour of the area beyond the last row and column.
    QColor BackColorBkg() const;
    void setBackColorBkg(const QColor &c);
    QColor GridColor() const;
    void setGridColor(const QColor &c);
    QColor GridColorFixed() const;
    void setGridColorFixed(const QColor &c);
    // Font of the body cells is the widget's font (setFont); FontFixed that of the
    // fixed cells, which follows the widget's font until it is set.
    QFont Font() const;
    QFont FontFixed() const;
    void setFontFixed(const QFont &f);
    // 0 none, 1 horizontal, 2 vertical, 3 both (as needed).
    int ScrollBars() const;
    void setScrollBars(int mode);
    // false stops painting (for bulk filling); true paints again.
    bool Redraw() const;
    void setRedraw(bool on);

    // ---- Sorting -------------------------------------------------------------------
    // Sorts the rows from Row to RowSel on the columns from Col to ColSel (left to right
    // as keys; either corner may come first). 1 generic ascending, 2 generic descending
    // (two numbers compare by value, a number comes before a text, texts compare
    // without regard to case), 3/4 numeric ascending/descending, 5/6 text without
    // regard to case, 7/8 text with case. Rows move whole (texts, formats, RowData,
    // height); equal keys keep their order. Fixed rows never move. The getter gives the
    // last value set.
    int Sort() const;
    void setSort(int order);

    // ---- Other members -----------------------------------------------------------
    QString ColHeaderCaption(int band, int c) const;
    void setColHeaderCaption(int band, int c, const QString &text);
    QString Tag() const;
    void setTag(const QString &tag);
    // Place and size of the grid in its parent, in twips.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);

    // ---- Typing into the current cell ---------------------------------------------
    // A screen that takes the keys typed on the grid into its current cell (a roll
    // number, a day's count, a discount) replaces the cell's text by the first character
    // typed while the text stands selected, and appends the next ones. The text stands
    // selected, and CellTextSelected is raised, when the cell is entered: the current cell
    // moves to it, the keyboard moves into the grid (not when it only comes back after a
    // menu, a message or another window: ui::movedInto), or a refusal sends the keyboard back
    // to the grid to correct the cell (ui::sendBackToCorrect). typedIntoCell tells the grid
    // that the cell has been typed into since.
    bool isCellTextSelected() const { return m_cellTextSelected; }
    void selectCellText();
    void typedIntoCell() { m_cellTextSelected = false; }

    // How many times a single cell's text has changed (TextMatrix, Text, Clip and the
    // like, as typing into a cell changes it; rows handed over whole do not count): the
    // watch of unsaved entries tells by it whether a key typed into the grid.
    quint32 cellTextChanges() const;

    // ---- For the delegate and the panes (not for screens) ------------------------
    bool isFixedCell(int r, int c) const;
    bool isCellHighlighted(int r, int c) const;
    bool isCurrentCellFocused(int r, int c) const;
    int effectiveAlignment(int r, int c) const;
    QFont cellFont(int r, int c) const;
    void handlePaneMouse(FlexGridPane *pane, QMouseEvent *e);

signals:
    void EnterCell();
    void LeaveCell();
    void RowColChange();
    // The current cell's text stands selected again (see selectCellText).
    void CellTextSelected();
    void SelChange();
    void Scroll();
    void Click();
    void DblClick();
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    // Every key pressed on the grid (Qt key code), before the grid moves on it.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Character keys: the character's code; Enter 13, Esc 27, Backspace 8.
    void KeyPress(int keyAscii);
    void GotFocus();
    void LostFocus();
    // A double click on a body cell (row, column).
    void cellDoubleClicked(int row, int column);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void changeEvent(QEvent *e) override;
    void updateGeometries() override;
    void wheelEvent(QWheelEvent *e) override;

private:
    friend class FlexGridPane;
    bool validCell(int r, int c) const { return r >= 0 && c >= 0 && r < rowCount() && c < columnCount(); }
    QList<QPair<int, int>> fillCells() const;
    void setCellRole(int role, const QVariant &v);
    QVariant cellRole(int role) const;
    void moveTo(int r, int c, int rs, int cs);
    void normalizeSelection(int &r1, int &c1, int &r2, int &c2) const;
    void structureChanged(int rowsToCheck, int colsToCheck);
    // Hidden flags of the first rowLimit rows and colLimit columns (-1: all).
    void applyHidden(int rowLimit = -1, int colLimit = -1);
    void applyRowSize(int r);
    void applyColSize(int c);
    void applyAllSizes();
    void updateFixedArea();
    void placePanes();
    void syncPaneScroll();
    void markMergesDirty();
    // The body rows shown measured against their cells (see the header's comment), before
    // each painting: a row whose cells, fonts or room changed since it was measured is
    // measured again. widenForRow widens the columns the row's texts need; wrappedRowPx
    // gives the pixels its wrapped texts then take (0: one line).
    // True when a size changed. A column wholly off to the left of those shown that widens
    // adds its growth to m_heldShiftX.
    bool fitShownRows();
    // The fit before a painting; when it changed sizes, holdView follows once the painting
    // is done (a scroll is no step of a painting).
    void fitBeforePainting();
    // The view back where the clerk had it after a fit: the columns shown where they stood
    // (m_heldShiftX), and the current cell wholly in view again when keepCurrent.
    void holdView(bool keepCurrent);
    void applyHeldShift();
    // The current cell stands wholly in the scrolling area, or as much of it as the area
    // holds (fixed rows and columns always stand in view).
    bool currentCellWhollyShown() const;
    // The first and last body rows wholly in view (first > last: none).
    void wholeRowsShown(int *first, int *last) const;
    // True when the row has a text of words wider than its cell.
    bool widenForRow(int r);
    int wrappedRowPx(int r) const;
    // The pixels text takes on one line in cell (r, c)'s font.
    int cellTextPx(int r, int c, const QString &text) const;
    // The pixels text takes broken into lines `room` wide in cell (r, c)'s font
    // (flexWrappedHeightPx).
    int cellWrappedPx(int r, int c, const QString &text, int room) const;
    // Calls f(c, cs) for each cell of row r that starts a run of cs columns on that row
    // (cs 1: a cell of its own), leaving out the cells of runs that span rows.
    template <class F>
    void eachRunOfRow(int r, F &&f) const;
    quint32 fitStamp() const;
    bool hiddenOnPurpose(int c) const;
    // The columns back to their widths as set (every text measured again).
    void resetColumnFits();
    // The heading rows' texts changed, or the room they have: their heights are fitted
    // again before the next painting (fitHeadings).
    void markHeadingsDirty();
    void fitHeadings();
    // The pixel width a heading cell's text has (its merged run's), or -1 for a cell that
    // a run starting elsewhere covers, or that spans heading rows.
    int headingWidthPx(int r, int c) const;
    // Rows first .. last were handed over whole: their merges are laid again.
    void typedRowsSet(int first, int last);
    void flushMerges();
    // The views hold as spans only the merged runs of the rows about those shown (and of
    // the fixed rows); every run is kept in m_spans. A few runs are all laid at once.
    void showSpansOfVisibleRows();
    void laySpansAround(int r);
    void laySpans(int first, int last);
    void onRowsInserted(int first, int last);
    void onRowsRemoved(int first, int last);
    void onColsInserted(int first, int last);
    void onColsRemoved(int first, int last);
    void clampCurrent();
    void repaintAll();
    int defaultRowPx() const;
    int defaultColPx() const;
    int rowPx(int r) const;
    int colPx(int c) const;
    int firstBodyRow() const;
    int firstBodyCol() const;
    void userMoveTo(int r, int c, bool extend);
    QModelIndex bodyIndexAt(const QPoint &viewportPos) const;
    QList<QTableView *> views() const;

    bool m_cellTextSelected = true;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    int m_row = 0, m_col = 0, m_rowSel = 0, m_colSel = 0;
    int m_mouseRow = -1, m_mouseCol = -1;
    int m_selectionMode = 0;
    int m_fillStyle = 0;
    int m_mergeCells = 0;
    int m_gridLines = 1;
    int m_gridLinesFixed = 2;
    int m_highLight = 1;
    int m_focusRect = 1;
    int m_scrollBars = 3;
    int m_sort = 0;
    bool m_redraw = true;
    bool m_mergesDirty = false;
    bool m_mergeScheduled = false;
    bool m_dragging = false;
    bool m_spansSet = false;
    bool m_headingsDirty = false;
    bool m_headingsScheduled = false;
    std::vector<int> m_headingPx; // per heading row, the pixels its wrapped texts take (0: one line)
    struct RowFit {
        quint32 stamp = 0; // fitStamp() when the row was measured (0: never)
        int px = 0;        // the pixels its wrapped texts take (0: one line)
    };
    std::vector<RowFit> m_rowFit;  // per row
    std::vector<int> m_colFitPx;   // per column, the pixels its widest unbroken text takes (0: none)
    // The texts measured in the grid's font (m_widthsFont), with their pixels: cleared when
    // the font changes, or once it holds kWidthsKept texts.
    static constexpr qsizetype kWidthsKept = 20000;
    mutable QHash<QString, int> m_widths;
    mutable QFont m_widthsFont;
    // The same for the texts broken into lines, by text and width: the names and narrations
    // of a register over two lines in their column.
    mutable QHash<std::pair<QString, int>, int> m_wrapped;
    mutable QFont m_wrappedFont;
    quint32 m_fitGeneration = 1;   // raised when the cells' room or fonts change
    int m_heldShiftX = 0;          // pixels the columns off to the left of those shown grew by
    bool m_holdQueued = false;     // holdView is to run after the painting
    bool m_holdCurrent = false;    // ... and the current cell stood wholly in view before the fit
    // The end followed (see the header's comment): the rows the grid had when rows were first
    // added at its end in this turn of events, whether its last row then stood wholly in view,
    // and whether rows went meanwhile; checked once the turn is over.
    int m_followFrom = -1;
    bool m_followShown = false, m_followSpoiled = false;
    bool m_followEnd = false; // the last row is to stay in view as the shown rows are measured
    void noteRowsAdded(int first, int last);
    void followEnd();
    bool rowWhollyShown(int r) const;
    QString m_formatString;
    QString m_tag;
    QColor m_backColor, m_foreColor, m_backColorFixed, m_foreColorFixed, m_backColorSel,
        m_foreColorSel, m_backColorBkg, m_gridColor, m_gridColorFixed;
    QFont m_fontFixed;
    bool m_fontFixedSet = false;
    std::vector<int> m_rowData, m_rowHeight; // twips, -1 default
    std::vector<char> m_mergeRow;
    std::vector<int> m_colData, m_colWidth, m_colAlign, m_colAlignFixed;
    std::vector<char> m_mergeCol;
    QMap<QPair<int, int>, QString> m_headerCaptions;
    struct MergeSpan {
        int r, c, rs, cs;
    };
    std::vector<MergeSpan> m_spans;      // every merged run, by row, then column
    int m_spanRowsMost = 1;              // the most rows one run covers
    int m_spansFrom = 0, m_spansTo = -1; // the rows whose runs the views hold as spans
    int m_marginLeft = 0, m_marginTop = 0;
    FlexGridModel *m_model = nullptr;
    FlexGridDelegate *m_delegate = nullptr;
    FlexGridPane *m_top = nullptr;    // fixed rows over the body columns
    FlexGridPane *m_left = nullptr;   // fixed columns beside the body rows
    FlexGridPane *m_corner = nullptr; // fixed rows x fixed columns
};

} // namespace raridi::ui
