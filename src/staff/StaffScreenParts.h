#pragma once
// Pieces that the staff document screens build alike: the black title strip, the Escape key
// of the number box, the work-month box, and the marked rows of the attendance and salary
// sheets.

#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>
#include <optional>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QLabel;
class QWidget;

namespace raridi::ui {
class FlexGrid;
struct LookupBoxConfig;
} // namespace raridi::ui

namespace raridi::masters::parts {
class RecordNumberBox;
} // namespace raridi::masters::parts

namespace raridi::staff {

// Paints `screen` steel blue and puts the black strip "Picture1" across its top,
// `widthTw` by `heightTw` twips.
QWidget *titleStrip(QWidget *screen, int widthTw, int heightTw);

// A staff screen's window: its object name and title, its size in twips, and the black
// strip `stripTw` high across its top with the yellow title (named `titleName`, placed at
// `titleTopTw` with its width and height) that repeats the window's title.
struct StaffWindow {
    QString form;
    QString title;
    int widthTw = 0, heightTw = 0;
    int stripTw = 600;
    QString titleName = QStringLiteral("Label1");
    int titleTopTw = 60, titleWidthTw = 0, titleHeightTw = 480;
};
// Sets `screen` up as `w` says; returns the strip for its captions.
QWidget *staffWindow(QWidget *screen, const StaffWindow &w);

// The strip's yellow, right-aligned title, from 3000 twips in.
QLabel *stripTitle(QWidget *strip, const QString &text, const QString &name, int topTw, int widthTw, int heightTw);

// A white caption on the strip (the program's and the area's names), 400 twips high.
QLabel *stripCaption(QWidget *strip, const QString &text, const QString &name, int leftTw, int topTw, int widthTw);

// The boxes of the staff screens, placed in twips on `parent`: an unnamed caption, an
// entry box typed in capitals (`maxLen` 0: no limit), and the "+" button of a quick-add
// window, under the quick-add right.
QLabel *captionTw(QWidget *parent, const QString &caption, int leftTw, int topTw, int widthTw, int heightTw = 315);
QLineEdit *capitalsBox(QWidget *parent, const char *name, int leftTw, int topTw, int widthTw, int maxLen = 0);
// The same box typed as it comes.
QLineEdit *entryBoxTw(QWidget *parent, const char *name, int leftTw, int topTw, int widthTw, int maxLen = 0);
QPushButton *quickAddButton(QWidget *parent, const char *name, int leftTw, int topTw, const QString &tip = QString());

// The boxes of `screen` by their names emptied, or written, without their change handling.
void clearQuietly(const QWidget *screen, std::initializer_list<const char *> names);
void writeQuietly(const QWidget *screen, std::initializer_list<std::pair<const char *, QString>> texts);

// A box holding nothing but blanks.
bool isBlankText(const QLineEdit *b);

// The boxes of `screen` a line needs, each by its name with the words that refuse it blank:
// the first blank one is told and takes the focus (false); true when none is blank.
bool noBoxBlank(const QWidget *screen, std::initializer_list<std::pair<const char *, const char *>> needed);

// The tool tip of a box whose Enter or double click opens its list.
QString listTip();

// Escape in the number box: shows the typed document (or says why it cannot) and moves
// on to the grid's first row, or to `whenEmpty` when the grid has no rows.
void leaveNumberBoxForGrid(masters::parts::RecordNumberBox *number, ui::FlexGrid *grid, QWidget *whenEmpty);

// The look-up of a work-month box: a month's number or name; Enter over a blank or
// unknown text opens the "WORK-MONTH LIST".
ui::LookupBoxConfig workMonthLookup(QWidget *next);

// Opens the quick-add window of work months over `parent`: the month saved, or an empty
// text; nothing (and no window) when the operator may not add masters.
std::optional<QString> quickAddWorkMonth(QWidget *parent);

// The tick of a row of a sheet whose rows are marked (the monthly attendance, the salary
// sheet): "1" or "0" in the hidden last column and the box in the first.
void paintRowMark(ui::FlexGrid *grid, int row, bool on);

// The keys over such a sheet's grid: Space ticks the row, F3 ticks or clears them all, Esc
// goes to Accept (only while it is enabled, where `acceptOnlyEnabled`), Enter over a cell
// that takes an entry goes on to the first enabled button; the moving keys and the Ctrl and
// Alt chords stay the grid's; any other key is typed into the cell. True when taken.
struct MarkedSheetKeys {
    std::function<void()> toggleRow;
    std::function<void()> toggleAll;
    std::function<bool()> atEntryCell;
    std::function<void(QKeyEvent *)> type;
    QPushButton *accept = nullptr;
    std::vector<QPushButton *> buttons;
    bool acceptOnlyEnabled = false;
};
bool markedSheetKey(QKeyEvent *k, const MarkedSheetKeys &keys);

} // namespace raridi::staff
