#pragma once
// When a box that takes the focus has its whole text selected: only when the clerk moves
// into it (Tab, Shift+Tab, Enter, an access key, a click, the program handing the
// keyboard to another box, a window opening in its first box), never when the keyboard
// only comes back to the box it was in: a menu of the main window closed (Esc, or a
// command chosen), the window active again (a message box, a pick list or another
// program closed over it), its screen brought to the front again (Ctrl+Tab, its menu
// item or toolbar button chosen again, the window it opened closed), or its screen's window
// pressed on (its title bar's buttons or caption: maximised, restored, minimised, moved) or
// changing its state, the main window's too. Then the text and
// the caret stay as the clerk left them, and what is typed next goes on from there; a text
// that stood selected then (a refused value, a text moved in over) stands selected again,
// though the box let go of the selection as the keyboard left it for the menu bar or another
// screen, and what is typed next replaces it. A box
// whose text the program changed while the keyboard was away (a pick list's choice put
// into it, the keyboard handed back to it) holds nothing the clerk was typing: coming back
// to it is moving into it, and its new text is selected.
//
// A refusal is no return either: when a check refuses what a box holds and, its message
// told, sends the keyboard back to the box to be corrected (sendBackToCorrect), the box's
// whole text stands selected, so that the value typed again replaces the refused one, as
// in a box moved into. So whether the box had the keyboard all along (a box refused in its
// own Enter) or takes it as its window is active again after the message box. A grid sent
// back has the text of its current cell (the cell the refusal named) selected so
// (FlexGrid::selectCellText).
//
// Every place that selects a box's text on focus asks here:
//
//   if (ui::movedInto(box)) selectAll...;          // a focus-in filter, or focusChanged
//   ui::selectWholeTextOnEntry(edit, focusEvent);    // the same, once the focus settled
//
// The answer comes from a filter over the whole program that sees each focus-out and
// focus-in before the windows do: it notes the box each window had when the keyboard
// left it, and a focus-in that brings the keyboard back to that box (for any reason but
// Tab, Shift+Tab and an access key) is a return, as is the focus coming back from a
// menu or a list that popped up over the box. The program's QApplication starts it;
// the first call here starts it where that did not.

#include "ui/ProgramLook.h"

#include <QPointer>

#include <functional>

class QFocusEvent;
class QLineEdit;
class QWidget;

namespace raridi::ui {

// Starts the watch (once; needs the QApplication).
void watchFocusReturns();

// The focus-in that `box` is receiving now (or has just received: a handler of
// QApplication::focusChanged) is the clerk moving into it. True when the watch saw no
// focus-in for the box (the program selecting a box's text outside a focus change).
bool movedInto(const QWidget *box);

// On a focus-in of `box` (its event `e`): when the clerk moved into it, its whole text
// is selected once the focus change is over, so that the click that gave it the focus
// does not put the caret back over the selection.
void selectWholeTextOnEntry(QLineEdit *box, const QFocusEvent *e);

// A refusal hands the keyboard back to `box` for the refused value to be corrected (after
// its message): the box takes the keyboard with its whole text selected (but a lead it keeps,
// below) (a masked box takes
// the digits typed next from its first place), now when its window has the keyboard, else
// as the window is active again. No drop-down's list stands dropped then: one that dropped
// meanwhile over the box the keyboard was going to closes, and the box's own does not drop as
// it takes the keyboard (sentBackToCorrect below). The routes that refuse hand the focus back
// through here: the save step's stops (ui/SaveStep.h), a router's check that keeps the focus in
// its box and a box's own key that told a message and left the keyboard in a box
// (ui/KeyRouter.h).
void sendBackToCorrect(QWidget *box);
// The same where the refusal's own step puts the keyboard into the box (a save step's stop):
// `putFocus` runs as the box is sent back, so that the box taking the keyboard then drops no
// list either, and the box that has the keyboard in `window` afterwards (null: in the active
// window) is sent back.
void sendBackToCorrect(const std::function<void()> &putFocus, QWidget *window);
// The focus-in that `box` is receiving now (or has just received) is a refusal's: sent back to
// be corrected, a drop-down box keeps its list closed (common::DropDownComboOnEntry).
bool sentBackToCorrect(const QWidget *box);

// While one stands, a refusal is taking the keyboard back to `box` (a check that refused the box
// as the keyboard left it, and gives it back once that focus change is over): a box the keyboard
// passes on the way drops no list as it takes it (keyboardPassesThrough), and what is typed
// meanwhile waits, to go into the refused box (ui::KeysWait).
class GoingBackToCorrect
{
public:
    explicit GoingBackToCorrect(QWidget *box);
    ~GoingBackToCorrect();
    GoingBackToCorrect(const GoingBackToCorrect &) = delete;
    GoingBackToCorrect &operator=(const GoingBackToCorrect &) = delete;

private:
    KeysWait keys_;
    QPointer<QWidget> box_;
};
// `box` has the keyboard only on its way back to another box that a refusal sends it to.
bool keyboardPassesThrough(const QWidget *box);

// A box whose text begins with a lead that the clerk cannot type (a document number's prefix,
// held in `lead`; letters are not taken): sent back to be corrected, its text stands selected
// after the lead, so that the number typed again replaces the refused one and the lead stays.
// A text that does not begin with the lead is selected whole.
void keepLeadWhenCorrected(QLineEdit *box, QLineEdit *lead);

} // namespace raridi::ui
