#pragma once
// Combo boxes that pick a master row by name, and membership tests on lists and grid
// columns.
//
// The combo protocol of the entry screens:
//   1. on focus-in: RefreshComboFromTable(combo, "Pname", "Pno1", "Product");
//   2. then, when the combo's text is empty: DropDownCombo(combo);
//   3. on leaving: if (!MatchComboText(combo, codeBox)) keep the focus in the combo.
// Each item carries its row's code as a whole number in its item data (Qt::UserRole).

#include "common/AppState.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::common {

// Brings the combo's list in step with the table, keeping the combo's text. Source
// rows: nameField and codeField of table in name order; when filterValue is 1 or more
// only rows whose filterField, read as a number, equals it. When the list has fewer
// items than the source has rows, the rows whose name is not yet an item (compared
// exactly) are appended with their code; when it has more, the items whose name no
// longer exists in the table are removed; equal counts change nothing. A query that
// fails leaves the list as it was and says that the list could not be read (once while
// it fails for the same reason: the refresh runs again as the keyboard comes back).
void RefreshComboFromTable(QComboBox *combo, const QString &nameField, const QString &codeField,
                           const QString &table, const QString &filterField = {},
                           int filterValue = 0, db::Connection &cnn = Cnn());

// Checks the combo's text against its items (without regard to case):
// - an empty text: true, the code box is left alone;
// - the text of an item: that item's code goes into the code box, true;
// - anything else (an empty list included): the code box is emptied, false.
bool MatchComboText(QComboBox *combo, QLineEdit *codeBox);

// A combo with the hidden box that holds the code of the row it names.
struct CodedCombo {
    QComboBox *list = nullptr;
    QLineEdit *code = nullptr;
};
inline bool MatchComboText(const CodedCombo &c)
{
    return MatchComboText(c.list, c.code);
}

// The check of a combo as it is left: MatchComboText, and a text that names no item is
// refused in the look-up's words, `what` the kind of entry ("No Company \"XYZ\" !!!\rChoose
// one from the list.", ui::notListedText).
bool MatchComboTextOrSay(QComboBox *combo, QLineEdit *codeBox, const QString &what);
inline bool MatchComboTextOrSay(const CodedCombo &c, const QString &what)
{
    return MatchComboTextOrSay(c.list, c.code, what);
}

// Opens the combo's drop-down list: the list a box drops down by itself, as the keyboard
// moves into it (the screens call it only then). Over an empty box no line of the list stands
// chosen: a line is taken only when the clerk chooses one (an arrow key, a typed letter, the
// mouse); Enter with none chosen closes the list, leaves the box empty and goes on as Enter in
// the box does. A box that must not be left empty says so in its screen's own check. The list
// then stands as every dropped list does, whoever dropped it (ui/DroppedList.h).
void DropDownCombo(QComboBox *combo);
// The same for a combo that opens its list as it takes the keyboard, called from its
// focus-in (or just after it, while it still has the keyboard): only when the clerk moved
// into it (ui/FocusEntry.h). The keyboard only coming back to it (a menu closed, Ctrl+Tab
// back to its screen, a click on its window's title bar) leaves the list as it was left, and
// so does a refusal that sends the keyboard to it (its text, or its emptiness, is to be
// corrected by typing) or that takes the keyboard back past it to the refused box.
void DropDownComboOnEntry(QComboBox *combo);

// True when some item of the list equals the text, without regard to case.
bool ListBoxContains(const QListWidget *list, const QString &text);

// True when some data row of the grid (row 1 on; the heading row never counts) holds
// in that column a cell equal to the text, without regard to case.
bool GridColumnHasText(const QString &text, const ui::FlexGrid *grid, int column);
bool GridColumnHasText(const QLineEdit *textBox, const ui::FlexGrid *grid, int column);

} // namespace raridi::common
