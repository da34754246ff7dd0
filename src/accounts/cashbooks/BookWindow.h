#pragma once
// BookWindow: the one window of the cash-book family (the daily cash book, the daily
// inflow and outflow book, the expenses book, the cash book for a period), and of the
// day books that show two or three lists. A member is a configuration (BookSetup):
// its titles, its book routine, its Ctrl+D caller tag, its print.
//
// The window shows a BookPage and keeps it: Refresh (after a drill-down), Print Preview
// and Export To Excel use the page shown, never the date boxes (which only show the day).
// It does, for every member:
//   - Ctrl+D (Shift and Alt do not matter) asks for another day through the single-date
//     dialog under the member's caller tag (or, for a period, the date-period dialog);
//     the routine registered under the tag refills the window; Esc there changes nothing;
//   - Esc asks "Reject  !!!" / "Are you Sure ?"; Yes closes;
//   - Enter or a double-click on a row that has a reference opens its document, then
//     the book is computed again for the page's day and the current row comes back
//     (row 1 when the list grew shorter); rows without a reference do nothing;
//   - the current cell is light orange while it is current (never the heading row);
//   - File: "Print Preview", "Export To Excel" (both under the Print right of the
//     member's menu item), "Exit".
// A failing book says "<title> Not Shown: <reason> ???" and the window keeps its page.

#include "accounts/cashbooks/BookPage.h"

#include <QWidget>
#include <functional>
#include <future>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenuBar;

namespace raridi::ui {
class FlexGrid;
class MaskedDateEdit;
} // namespace raridi::ui

namespace raridi::accounts {

struct BookSetup {
    QString formName;      // "FrmDailycashbook"
    QString menuKey;       // "mnucashinhand(0)": whose Print right applies
    QString bookTitle;     // "Cash Book", in "<title> Not Shown: ..."
    QString titleWord1;    // "Daily Cash" (Text3)
    QString titleWord2;    // "Book" (Text4)
    QString label1;        // "Cash In Hand Detail"
    QString callerTag;     // "CASH BOOK"; empty for a period book
    bool period = false;   // two date boxes and the date-period dialog
    bool stacked = false;  // the grids one above the other
    // A third list across the window under the first two (the day books' outstandings);
    // its total is shown only when its grid has a total caption.
    bool thirdGrid = false;
    bool cellMarker = true;   // the current cell light orange
    bool drillDown = true;    // Enter and double-click open a row's document
    bool gridTabStops = true; // the grids take the focus by Tab (else only by a click)
    QString openingCaption = QStringLiteral("Opening Balance ( Cash In Hand ) :");
    QString closingCaption = QStringLiteral("Closing Balance ( Cash In Hand ) :");
    bool showBalances = true;
    QString exportTitle = QStringLiteral("CASH IN HAND AS ON "); // followed by the day caption
    bool exportTwoGrids = false; // one total only: the two-list workbook
    // Computes the page of a day (first == last) or a period.
    std::function<BookPage(const Date &first, const Date &last)> compute;
    // Prints the page shown (Print Preview), after the right is checked.
    std::function<void(const BookPage &page)> print;
};

class BookWindow : public QWidget {
    Q_OBJECT
public:
    explicit BookWindow(BookSetup setup, QWidget *parent = nullptr);
    ~BookWindow() override;

    const BookSetup &setup() const { return setup_; }
    const BookPage &page() const { return page_; }

    // Computes and shows the book of a day, or of a period.
    bool showDay(const Date &day) { return showRange(day, day); }
    bool showRange(const Date &first, const Date &last);
    // Shows a page computed elsewhere (kept by the window: a page handed over is moved).
    void showPage(BookPage page);

    // The operations of the window, also for tests.
    void changeDay();     // Ctrl+D
    void drillDown(ui::FlexGrid *grid);
    void printPreview();  // File > Print Preview
    QString exportToExcel(); // File > Export To Excel; the file written
    void exitScreen();    // File > Exit
    QAction *action(const QString &name) const;

    ui::FlexGrid *grid(int index) const;

    ui::FlexGrid *MSHFlexGrid1 = nullptr;
    ui::FlexGrid *MSHFlexGrid2 = nullptr;
    ui::FlexGrid *MSHFlexGrid3 = nullptr;
    ui::MaskedDateEdit *MaskEdBox1 = nullptr;
    ui::MaskedDateEdit *MaskEdBox2 = nullptr;
    QLabel *Label4 = nullptr;  // opening balance
    QLabel *Label6 = nullptr;  // closing balance
    QLabel *Label8 = nullptr;  // first total
    QLabel *Label10 = nullptr; // second total
    QLabel *Label11 = nullptr; // the day
    QMenuBar *menuBar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void paintCell(ui::FlexGrid *g, bool current);
    void wireGrid(ui::FlexGrid *g);

    BookSetup setup_;
    BookPage page_;
    // The page shown before, let go on a thread of its own (a year's book holds tens of
    // thousands of rows), waited for before the next page goes and when the window goes.
    std::future<void> dropped_;
    QList<QGroupBox *> gridFrames_;
    QList<QLabel *> totalCaptions_;
    QList<QLabel *> totals_;
    QList<QAction *> actions_;
    bool closing_ = false;
};

} // namespace raridi::accounts
