#pragma once
// The note keys of the free-text boxes. A box hands every key pressed in it to
// HandleNarrationNoteKeys, which turns two of them into note keys:
//  - F2 picks a saved note of this screen and box and puts it in at the caret (or in
//    place of the selection); Ctrl+F2 picks from all notes of the screen, Alt+F2 from
//    all notes, Shift+F2 from the values already stored in the box's field;
//  - Insert keeps the box's text, or its selected part, as a new note.
// The key itself goes on to the box unchanged.
//
// A screen wires a box once:
//   masters::attachNarrationNoteKeys(ui.Text2, "FrmSholidays", "Remarks", "Holiday");

#include <QString>

class QWidget;

namespace raridi::masters {

// shiftState: 1 Shift, 2 Ctrl, 4 Alt, added together. keyCode: 113 F2, 45 Insert (any
// other key does nothing). box: a QLineEdit, QPlainTextEdit or QTextEdit whose
// objectName is the box's name. selStart and selLength: the box's selection when the
// key was pressed (the caret position and 0 when nothing is selected).
void HandleNarrationNoteKeys(int shiftState, int keyCode, const QString &screenName, QWidget *box, int selStart,
                             int selLength, const QString &fieldName, const QString &tableName);

// Hands the box's key presses to HandleNarrationNoteKeys (the keys still reach the box).
void attachNarrationNoteKeys(QWidget *box, const QString &screenName, const QString &fieldName,
                             const QString &tableName);

} // namespace raridi::masters
