#pragma once
// Steps of screen tests that answer the program's shared criteria windows and read what
// a screen shows, the same for every area:
//
//   answerPeriod("01/04/2024", "30/04/2024");          // the date dialog the item opens
//   answerOptions(*msgs, {{{1, "APRIL"}, {2, "V"}}});  // then the option window
//   item->trigger();
//   EXPECT_EQ(gridColumn(g, 0, MarkYellow | MarkBold), ...);
//
// The answer steps script a modal window the caller then opens (test::whenModal).

#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QWidget;

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::test {

class MsgScript;

// The period dialog ("FrmDatedialog"): the two dates typed, then Enter; Esc when `from`
// is empty.
void answerPeriod(const QString &from, const QString &to);

// Items of an option window's lists ticked by their text: (list number, text), List1 on.
using OptionTicks = std::vector<std::pair<int, QString>>;
// Each text must stand once in its list; the item is ticked from the keyboard (Space).
void tickOptions(QWidget *window, const OptionTicks &ticks);

struct OptionAnswer {
    OptionTicks ticks;
    bool accept = true;                        // Accept, or Reject (its question answered Yes)
    std::function<void(QWidget *)> look = {};  // sees the window as it opens, before the ticks
    std::function<void(QWidget *)> more = {};  // after the ticks: the check box, an entry
};
// The option window ("SOPT"): `look`, the ticks, `more`, then Accept or Reject; a Reject's
// confirmation is answered Yes through `msgs`.
void answerOptions(MsgScript &msgs, const OptionAnswer &answer);

// While it watches, a modal window named `name` that comes up is closed at once and
// remembered: for a step that must not ask (seen() stays false).
class ModalWatch {
public:
    explicit ModalWatch(const QString &name);
    void stop() { timer_.stop(); }
    bool seen() const { return seen_; }

private:
    QTimer timer_;
    bool seen_ = false;
};

// The texts of a grid's row 0 (its headings).
QStringList gridHeadings(ui::FlexGrid *g);
// A grid row's texts.
QStringList gridRow(ui::FlexGrid *g, int row);

// The marks gridColumn adds to a cell's text, in this order.
enum GridMark {
    MarkYellow = 1,         // [Y] yellow background
    MarkWhiteOnBlue = 2,    // [W] white text on blue
    MarkBlack = 4,          // [K] black background
    MarkRed = 8,            // [R] red text
    MarkBold = 16,          // [B] bold
    MarkBoldUnderline = 32, // with MarkBold: [BU] for a bold cell that is underlined too
};
// Column `col` of a grid's rows from `firstRow` (1: below the headings), each cell's text
// with the marks asked for. The grid's current cell moves.
QStringList gridColumn(ui::FlexGrid *g, int col = 0, int marks = 0, int firstRow = 1);

// The shared strings (xl/sharedStrings.xml) of the newest workbook in `folder`; empty
// when there is none.
QString exportedStrings(const QString &folder);
// One cell of a workbook read back: its text (a number's value as written), whether it
// is a number, and a number's format code ("0.00"; empty: General).
struct WorkbookCell {
    QString text;
    bool number = false;
    QString format;
};
// The cells of the first sheet of the newest workbook in `folder`, by reference ("C4").
std::map<QString, WorkbookCell> exportedCells(const QString &folder);
// A sheet reference from a 1-based row and column: (4, 3) -> "C4".
QString cellRef(int row, int col);

// The cells of a grid whose text the grid cuts as it paints them (the cell's font, the
// cell's margins, its column's width): every date and amount below the headings, and the
// headings of `headingCols`. Each as "r,c: text"; empty when all show whole.
QStringList cutCells(ui::FlexGrid *g, const QList<int> &headingCols = {});
// The headings (the texts of the fixed rows) of a grid's shown columns that do not show
// whole in their cells, broken at their words over the lines the cell holds: each as
// "r,c: text"; empty when all show whole.
QStringList cutHeadings(ui::FlexGrid *g);
// The same for the cells of a grid that hold one of `captions`, wherever they stand.
QStringList cutCaptions(ui::FlexGrid *g, const QStringList &captions);

// Every cell of a grid whose text does not show whole as the grid shows it: the grid gone
// through a screenful at a time from its first row to its last, each screenful painted
// first, every cell of the rows shown (all columns, the headings once) measured as it is
// painted: its text in the cell's font inside the cell's margins, broken at its words
// (never inside one) over the lines the cell holds, against the cell as it stands on
// screen (a merged run's whole width). A column narrower than 100 twips hides its cells
// on purpose and is left out, and so is a rule (a run of dashes, equals signs or
// underscores), which is drawn as far as its cell goes. Each as "r,c: text"; empty when
// every text shows whole.
QStringList cutCellsThroughout(ui::FlexGrid *g);
// Where a grid's current cell stands against the grid's scrolling area, as the clerk sees
// it, when not wholly in view: "row 70 col 0 at (0,352)-(232,384) in 544x371"; empty when
// it stands wholly in view.
QString currentCellCut(ui::FlexGrid *g);
// A key pressed on a grid again and again, each press painted as on screen, until the
// current row is `untilRow` (-1: once): after each press, the current cell's place when
// not wholly in view, as "<name>: " and currentCellCut. Empty when it always was.
QStringList keyWalkCuts(ui::FlexGrid *g, const QString &name, int key, Qt::KeyboardModifiers mods, int untilRow);

// The labels of a window that show text and do not show it whole (a label that breaks
// its words over lines measured so): each as "objectName: text".
QStringList cutLabels(QWidget *window);

// The text of a PDF as pdftotext -layout gives it (empty when it cannot be read).
QString pdfText(const QString &pdf);

} // namespace raridi::test
