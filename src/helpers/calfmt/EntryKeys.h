#pragma once
// The keyboard habits that every entry screen gets from calfmt's Class1, by one call:
//
//   calfmt::attachEntryKeys(this);                // every entry field of the screen
//   keys->onKey(Text18, Qt::Key_Return, ...);     // a field's own Enter set afterwards wins
//
// - Enter in a text box, masked date box, combo box, check box or spin box moves to the
//   next control of the screen's tab order (KeyF: a Tab is queued, so the move happens
//   after the key's other handling);
// - Up arrow (with or without Shift) in a text box, masked date box or check box moves
//   to the previous control (KeyB);
// - a text box, masked date box or editable combo box has its whole text selected when
//   it gets the focus (TextSelect).
// The keys go through the screen's ui::KeyRouter (one is made when none is given), so
// that its validators keep the focus as usual. Lists and grids take Enter only when
// attached one by one. Without the plug-in the keys do nothing and nothing is selected.

#include <QtGlobal>

class QObject;
class QWidget;

namespace raridi::ui {
class KeyRouter;
}

namespace raridi::calfmt {

enum EntryHabit {
    EnterMoves = 1,    // KeyF
    UpMoves = 2,       // KeyB
    SelectOnFocus = 4, // TextSelect
    AllHabits = EnterMoves | UpMoves | SelectOnFocus,
};

// Every entry field under `form` (see above). Returns the router used: the one given,
// else the form's own (a KeyRouter child of the form), else a new one made as a child
// of the form. Fields added to the form later are attached by calling it again.
ui::KeyRouter *attachEntryKeys(QWidget *form, ui::KeyRouter *router = nullptr);

// One field (any widget: a list or a grid too) with the habits given.
void attachEntryKeys(ui::KeyRouter *router, QWidget *field, int habits = AllHabits);

} // namespace raridi::calfmt
