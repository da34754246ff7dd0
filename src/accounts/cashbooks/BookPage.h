#pragma once
// BookPage: a book (cash book, day book, daily register) computed from the data file
// without any widget, then shown, printed or exported as it stands. A page covers one
// day or a period, keeps its opening and closing balances as amounts with the side a
// zero balance takes, and up to three lists of typed rows with their totals.
//
//   BookPage page = DailyCashBook(cnn, day, empInDaybook);   // computing
//   showBookGrid(*grid1, page.grids[0]);                      // showing
//
// Refresh, Print Preview and the spreadsheet export always read the page the window
// shows, never a date box or a label's text.

#include "accounts/LedgerText.h"
#include "db/Date.h"
#include "db/Money.h"
#include "output/GroupedList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::accounts {

enum class BookRowKind {
    Line,       // one listed ledger line (or receipt); its reference opens its document
    DayHeading, // the day of the lines under it, in red in column 0
    Others,     // the employees' lines summed into one row
    GroupTotal, // a group's total row (bold)
    GrandTotal, // the book's total row (yellow, red text)
    Blank,      // an empty row
};

struct BookRow {
    BookRowKind kind = BookRowKind::Line;
    QStringList cells;
    QString reference; // the document the row opens; empty: none
    Money amount;
    // How the row is painted; None: as its kind (day headings red in column 0, group
    // totals bold, the grand total red on yellow).
    output::RowColour colour = output::RowColour::None;
};

// Grid alignment codes: 1 left, 4 centre, 7 right (all vertically centred).
struct BookColumn {
    QString heading;
    int widthTw = 1500;
    int align = 1;
    int headingAlign = -1; // -1: as the cells
};

struct BookGrid {
    QString caption;             // the frame's caption
    QString totalCaption;        // "Total Receipts :"
    QString exportTitle;         // the list's title in the spreadsheet: "Receipts"
    QList<BookColumn> columns;
    std::vector<BookRow> rows;   // in the order shown, without the heading row
    Money total;
    int referenceColumn = 1;     // the column that shows each row's reference
    int fixedCols = 0;           // the registers keep column 0 fixed
};

struct BookPage {
    Date first;                  // the day, or the period's first day
    Date last;                   // the same day, or the period's last day
    bool period = false;
    Money opening;               // debit minus credit, at the start of the first day
    Money closing;               // at the end of the last day
    ZeroSide zeroSide = ZeroSide::Dr;
    std::vector<BookGrid> grids; // one to three
    QString failure;             // why the book could not be read; empty when it was

    bool ok() const { return failure.isEmpty(); }
    QString openingText() const { return balanceText(opening, zeroSide); }
    QString closingText() const { return balanceText(closing, zeroSide); }
    // "dd mmmm yyyy" for a day; "dd/mm/yyyy - dd/mm/yyyy" for a period.
    QString dayCaption() const;
};

// The half-open ranges the books select on: a day is [D, D+1), a period [F, T+1).
struct DateBounds {
    Date from;
    Date until; // excluded
};
inline DateBounds dayBounds(const Date &day) { return {day, day.addDays(1)}; }
inline DateBounds periodBounds(const Date &first, const Date &last) { return {first, last.addDays(1)}; }

// Appends the rows of a grouped list (output::buildGroupedList): records become lines,
// headings day headings, group totals and the grand total their kinds, each keeping the
// list's colour. A record's reference is `reference(tag)` when given. The grid's total
// is left to the caller.
void appendListRows(BookGrid &grid, const std::vector<output::ListRow> &rows,
                    const std::function<QString(int tag)> &reference = {});
// The book's columns as a grouped list's columns.
QList<output::ListColumn> listColumns(const QList<BookColumn> &columns);

// Puts a grid of the page into a flex grid: headings, widths, alignments, rows (day
// headings in red), one empty row when there is none, the heading row fixed.
void showBookGrid(ui::FlexGrid &grid, const BookGrid &book);
// The row of the flex grid that shows book row `index` is index + 1.
// The same texts for a spreadsheet: the heading row, the rows (one empty row when none).
std::vector<QStringList> bookGridCells(const BookGrid &book);

// Sorts texts the way the books order references: character by character, so that
// "RCP10" comes before "RCP9" on every engine and in every collation.
inline bool referenceLess(const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; }

// Sorts references with their numbers as numbers: runs of digits compare by value
// ("RCP::9" before "RCP::10", "9" before "10"), everything else character by character;
// texts equal that way ("RCP::08", "RCP::8") fall back to referenceLess.
int compareNumbered(QStringView a, QStringView b);
inline bool numberedLess(const QString &a, const QString &b) { return compareNumbered(a, b) < 0; }
// A text whose plain order (character by character) is compareNumbered's order up to
// the last fall-back: each run of digits becomes '0', its length without leading zeros
// as one character, then those digits. Two texts whose keys are equal compare as
// compareNumbered has them only by the texts themselves, so a long list is sorted by
// (key, text) with each key made once.
QString numberedKey(QStringView text);

} // namespace raridi::accounts
