#pragma once
// The list of a drop-down box while it stands dropped, however it dropped: by the screen as
// the keyboard moved into the box (common/Combo.h, DropDownCombo), or by the clerk (its
// arrow, Alt+Down, F4, a click). Every list behaves alike then:
//
// - It stands on the line the box names (its text, without regard to case), or on none:
//   over an empty box, or over a name not in the list, no line is chosen until the clerk
//   chooses one (an arrow or Page key, a typed letter, the mouse).
// - What is typed into an editable box while its list stands (a letter, a figure, a blank,
//   Backspace, Delete) goes into the box as typed there, never into the list's own search,
//   and the list stands on the first line, from the top, that begins with the box's text.
// - Enter takes the line chosen into the box and goes on from the box as Enter there does;
//   with none chosen it closes the list and goes on from the box with what it holds, for
//   the box's own check to take or refuse.
//
// prepareApplication (ui/ProgramLook.h) watches every drop-down of the program so; the
// screens need do nothing.

class QComboBox;

namespace raridi::ui {

// The combo's list has just dropped down: it stands as above while it stays dropped.
void watchDroppedList(QComboBox *combo);

// The drop-down box whose list (a window of its own while it stands dropped) holds the
// widget, or null.
QComboBox *comboOfDroppedList(const QWidget *w);

} // namespace raridi::ui
