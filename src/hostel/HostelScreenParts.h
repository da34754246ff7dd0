#pragma once
// What the allotment, transfer and release screens have alike: the full-size steel-blue
// window with its header band, a name box found by code or name, the hostel box with
// its list and add window, and the room box listing the free rooms of the chosen
// hostel with its add window.

#include "ui/ScreenWidgetsFwd.h"
#include "masters/MasterWindowParts.h"

#include <QString>

class QAbstractButton;

namespace raridi::ui {
class KeyRouter;
class LookupBox;
struct LookupBoxConfig;
} // namespace raridi::ui

namespace raridi::hostel::screenparts {

// Sizes and paints a full-size screen and gives it the header band titled `headerTitle`.
masters::parts::Header fullScreen(QWidget *screen, const QString &headerTitle, int heightTw = 9345);

// Finds a typed text as a code or a name of `table` (`extra`: a further column to match).
ui::LookupBoxConfig codeNameConfig(const QString &name, const QString &code, const QString &table, const QString &extra);

// The hostel box: its number in `codeBox`, the hostel list, the add button; it must
// name a hostel to be left.
ui::LookupBox *hostelLookup(QWidget *screen, QLineEdit *nameBox, QLineEdit *codeBox, QAbstractButton *add,
                            ui::KeyRouter *keys);

// The room box: its number in `codeBox`, the list of the rooms of the hostel in
// `hostelCodeBox` with no one in them, the add button; it must name a room to be left.
ui::LookupBox *roomLookup(QWidget *screen, QLineEdit *nameBox, QLineEdit *codeBox, QLineEdit *hostelCodeBox,
                          QAbstractButton *add, QWidget *focusAfterChoice, ui::KeyRouter *keys);

} // namespace raridi::hostel::screenparts
