#pragma once
// Text printing of a report grid: fixed-width columns cut from the grid's column widths
// (100 twips a character), column groups when the grid is wider than a line, page
// headings, the column heading repeated on every page, page footers with page number
// and printing time, and form feeds between pages. A cell's words longer than its field
// are cut to it; a figure (report::isFigureText: a date, an amount, a number) is never
// cut, and one blank always parts two cells: a figure longer than its field takes the
// blanks before it, then the room it needs, which the cells after it give back. A
// right-aligned column does so on every row of its strip, as its widest figure needs,
// so that its figures (its lines and its totals) end in one cell under its heading.
//
//   PrintGridAsText(*MSHFlexGrid1, Label4->text(), heading1 + "::" + heading2);
//
// A title of more than one line parts them with "::", as the heading does ("Report
// Card::<the pupil>"): where the title prints, on the first page or on every page, all
// its lines print.
//
// The text is made for continuous stationery whose form is the lines per page. Every
// page holds at most the lines per page, its heading, title, column heading and footer
// counted, and is filled with blank lines to that length (its footer at its foot);
// where a form feed parts two pages (after a footer, before a strip of columns) it
// stands in place of the page's last line end, so that page k prints on form k, and
// where none does the lines alone bring the next page to the top of its form. Blank
// rows that the page has no room for end it: they are left out, not carried to the top
// of the next page, and need no room when rows are kept together.
//
// Grid markers read: ColData 102 marks a column chosen for printing (when any column
// carries it, only those print); RowData 999999, 9999991 and 9999994 mark a row whose
// equal neighbouring cells print once over their summed width; a RowData from 1 to
// 999998 keeps that many following rows on the same page (rows more than a page holds
// start a page unless the title and first lines fit where they are), and a 9999994
// row directly above such a row (a group's title) goes to the page of the rows it
// heads. Where rows kept together would go to the next page only for blank rows above
// them on a page that holds rows already (two bands of bills), those blank rows give
// way: the ones between them and the rows before down to one, and the blank rows under
// the page's titles. No page holds only titles and blank rows. Columns narrower than one character
// (hidden code columns) are left out.

#include "report/TextBlocks.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::output {

// The cells and markers of a grid that text printing reads.
struct GridSnapshot {
    int rows = 0, cols = 0, fixedRows = 0;
    std::vector<int> colWidth, colAlign, colData, rowData;
    std::vector<QStringList> cells;   // [row][col]
    QString text(int r, int c) const;
    static GridSnapshot fromGrid(const ui::FlexGrid &grid);
};

struct TextPrintSettings {
    int linesPerPage = 60;            // 0: 60
    int charsPerLine = 110;           // 0 or less: no limit
    bool headerFirstPage = false;     // PHF
    bool headerAllPages = false;      // PHA
    bool titleFirstPage = true;       // PRF
    bool titleAllPages = true;        // PRA
    bool pageNumber = true;           // PGN
    bool dateTime = false;            // PDF
    QDateTime now;                    // the printing time; invalid: the clock
    // The lines of a page, as printed: linesPerPage, 0 taken as 60.
    int pageLength() const { return linesPerPage == 0 ? 60 : linesPerPage; }
};

// The lines of the text (without line ends; a form feed is a line holding "\f").
// `blocks`, when given, receives where the rows kept together (a group's title with its
// rows, the rows of a keep count: a band of bills) stand on the pages of the text, for the
// sheets of printTextFile.
QStringList gridTextLines(const GridSnapshot &grid, const QString &title, const QString &heading,
                          const TextPrintSettings &settings, report::TextBlocks *blocks = nullptr);
// The file's content: every line ended by CR LF, a form feed in place of the line end
// of the page it closes (report::formFeedText), for a character printer whose form is
// the lines per page.
QString gridText(const GridSnapshot &grid, const QString &title, const QString &heading,
                 const TextPrintSettings &settings, report::TextBlocks *blocks = nullptr);

// The per-desktop print file: <home>/<computer>SCHPRINT.TXT; "" with the reason in
// *error when the home folder is not the user's own (common/UserOutput.h).
QString textPrintFile(QString *error = nullptr);
// Writes a text file (UTF-8), for its owner alone (0600). False with the reason when it
// cannot be written; a read-only file is not replaced.
bool writeTextFile(const QString &path, const QString &text, QString *error = nullptr);
// Prints a text print file on the default printer in a fixed-width font: its pages as a
// character printer whose form is `linesPerPage` lines parts them (textPrintPages),
// each from the top of a sheet, the whole page on one sheet where its lines can be read
// so; none of its lines is left off. `orientation` as a print style gives it (1
// portrait, 2 landscape) turns the printer's sheets so; any other value keeps the
// printer's own. A page longer than a sheet goes on over the next sheets, cut between
// its `blocks` (the documents the text holds, report::Report::textBlocks): a block that
// the rest of a sheet cannot hold starts the next sheet, one taller than a sheet starts a
// sheet of its own and goes on over the next; lines outside any block part anywhere.
bool printTextFile(const QString &path, int linesPerPage, QString *error = nullptr, int orientation = 0,
                   const report::TextBlocks &blocks = {});
// The sheets the pages of a text print take at `linesPerSheet` lines a sheet, as
// printTextFile cuts them.
QList<QStringList> textSheets(const QList<QStringList> &pages, int linesPerSheet, const report::TextBlocks &blocks = {});

// Asks in the text print dialog, writes the text and previews (opens it with the
// desktop's application, else the program's own preview), prints or saves it. Nothing
// happens, said, when the Print right of the parent's menu item is withheld.
void PrintGridAsText(const ui::FlexGrid &grid, const QString &title, const QString &heading,
                     QWidget *parent = nullptr);
// The same text shown at once, as the dialog's Preview shows it: written with the
// settings this desktop saved in the dialog and shown as showTextForPrint shows it.
void PreviewGridAsText(const ui::FlexGrid &grid, const QString &title, const QString &heading,
                       QWidget *parent = nullptr);

} // namespace raridi::output
