#pragma once
// In-screen pick grids and pick forms.
//
// A pick grid sits in a frame with a label that shows what the user has typed so far;
// the text box it serves sits above it. The screen fills the grid, shows the frame and
// gives the grid the focus; from then on the grid's character keys go to
// HandlePickGridKey (AttachPickGrid wires that up):
//   - letters and digits build the search text (in capitals, in the label), and the
//     grid moves to the first row that begins with it (SearchGridByPrefix);
//   - Backspace takes the last character off the search text and searches again;
//   - Enter puts column 0 of the current row into the text box, hides the frame and
//     gives the text box the focus;
//   - Esc hides the frame and gives the text box the focus, leaving its text.
// The framework pick lists and the recycle bin use the Active twin
// (HandleActiveGridKey): Enter empties the text box before filling it, Backspace on
// an empty label does nothing, the hourglass shows while a key is handled and the
// search is SearchActiveGridByPrefix.

#include "common/GridSearch.h"

#include <QString>

class QLabel;
class QWidget;

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::common {

// Character codes as the grid's KeyPress signal gives them.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEsc = 27;

// The key handlers. The grid is the form's control that has (or last had) the focus;
// the overloads with a grid name it directly. textBox is any control with a text
// (a line edit, an editable combo, ...).
void HandlePickGridKey(int keyCode, QWidget *form, QWidget *textBox, QLabel *label, QWidget *frame);
void HandleActiveGridKey(QWidget *form, QWidget *textBox, QLabel *label, int keyCode, QWidget *frame);
void HandlePickGridKey(int keyCode, ui::FlexGrid *grid, QWidget *textBox, QLabel *label,
                       QWidget *frame, PickGridKind kind = PickGridKind::Form);

// Routes the grid's character keys (and, when doubleClickIsEnter, a double-click as
// Enter) to the key handler of the kind. The grid's own handling of those keys is
// left out; arrows and page keys still move in the grid.
void AttachPickGrid(ui::FlexGrid *grid, QWidget *textBox, QLabel *label, QWidget *frame,
                    PickGridKind kind = PickGridKind::Form, bool doubleClickIsEnter = false);

// The text of a text-bearing control, and setting it (line edits, combo boxes, text
// edits, labels, buttons; other widgets through their "text" property).
QString controlText(const QWidget *control);
void setControlText(QWidget *control, const QString &text);

// Opens a pick or quick-add window modally and puts what it hands back in
// app().pickReturn into the target control: pickReturn is emptied first; a top
// position above 0 (twips) places the window's top edge there; a value that is not
// blank goes into the target untrimmed; the target gets the focus in any case.
void ShowPickForm(QWidget *window, QWidget *target, int topTwips = 0);

// Sets every column to the width of its widest text plus 150 twips, measured with the
// label in the grid's font (the heading row included; a column can also shrink).
void AutoFitGridColumns(ui::FlexGrid *grid, QLabel *measuringLabel);

// Gives every row the height of row 0.
void EqualizeGridRowHeights(ui::FlexGrid *grid);

} // namespace raridi::common
