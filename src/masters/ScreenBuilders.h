#pragma once
// Builders for the parts an entry screen makes in numbers: its steel-blue ground with
// the header band, its hidden boxes and check boxes, a row of buttons with the rights
// that govern them, and the list of saved entries that pops up over its fields. Each takes a list of the screen's members
// with their names, so that a screen's builder says what it holds once instead of a
// line per box.

#include "ui/ScreenWidgetsFwd.h"
#include "users/Rights.h"

#include <initializer_list>

class QString;
class QWidget;

namespace raridi::masters::parts {

struct Header;

// Names and titles the form, sizes it (twips) and paints its ground steel blue.
void steelBlueForm(QWidget *form, const QString &name, const QString &windowTitle, int widthTw, int heightTw);
// The same with the black header band across the form under `headerTitle`.
Header steelBlueFormWithHeader(QWidget *form, const QString &name, const QString &windowTitle,
                               const QString &headerTitle, int widthTw, int heightTw);

// A hidden box (a QLineEdit that never takes the focus) or a hidden check box, the
// member that keeps it and its object name.
struct HiddenBox {
    QLineEdit **box;
    const char *name;
};
struct HiddenCheck {
    QCheckBox **box;
    const char *name;
};
// Makes the hidden boxes (then the check boxes) on `form` in the order given.
void hiddenBoxes(QWidget *form, std::initializer_list<HiddenBox> boxes);
void hiddenChecks(QWidget *form, std::initializer_list<HiddenCheck> boxes);

// A button of a row: the member that keeps it, its object name and its caption.
struct RowButton {
    QPushButton **button;
    const char *name;
    const char *caption;
};
// Where a row of buttons stands on its frame (twips): the first button's left and top,
// each button's width and height, and the step from one button's left to the next.
struct RowPlace {
    int left;
    int top;
    int width;
    int height;
    int step;
};
// Makes the buttons on `frame` in the order given and places them in that order.
void buttonRow(QWidget *frame, std::initializer_list<RowButton> buttons, const RowPlace &place);

// The right that governs each button (users::registerButtonRole for each, in order).
struct ButtonRole {
    QWidget *button;
    users::Role role;
};
void buttonRoles(std::initializer_list<ButtonRole> buttons);

// The list of saved entries a screen pops up (F2 in its number box): the frame Frame10
// on `parent`, the grid MSHFlexGrid3 in it and the search label (dark red, bold), made
// in that order and hidden. Places in twips: the frame on its parent, the grid at
// (60, 180) and the label at (60, labelTop) in the frame.
struct PickList {
    QGroupBox **frame;
    ui::FlexGrid **grid;
    QLabel **search;
    const char *searchName;
};
struct PickListPlace {
    int left;
    int top;
    int width;
    int height;
    int gridWidth;
    int gridHeight;
    int labelTop;
    int labelWidth;
    int labelHeight;
};
void pickList(QWidget *parent, const PickList &list, const PickListPlace &place);

} // namespace raridi::masters::parts
