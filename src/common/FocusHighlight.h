#pragma once
// The focused control of every screen is highlighted: command buttons turn
// #C04000, text boxes and the other entry controls #008000 (grids, lists and trees
// keep their colours); a text or masked box has its text selected when the clerk moves
// into it (not when the keyboard only comes back to it: ui/FocusEntry.h), and the
// main window's status bar (panel 1) shows the control's tool tip, " | " and the
// caption of its screen. The control highlighted before gets its own background back.
//
// A screen either calls HighlightActiveControl from each control's focus handler
// and ClearActiveControlHighlight when it unloads, or attaches once:
//   attachFocusHighlight(this);          // every control of the screen, mode 0
//   longText->setProperty(kHighlightModeProperty, 1); // this one without select-all

#include <QColor>

class QObject;
class QWidget;

namespace raridi::common {

inline const QColor kButtonHighlight{192, 64, 0}; // #C04000
inline const QColor kEntryHighlight{0, 128, 0};   // #008000

// Modes: 0 highlight and select the text of a text or masked box; 1 highlight
// without selecting; 2 only remember/restore and paint command buttons.
void HighlightActiveControl(QWidget *form, QWidget *control, int mode = 0);

// Empties panel 1 of the status bar and forgets the highlighted control without
// giving it its colour back.
void ClearActiveControlHighlight();

// The background colour of a control as the highlight paints it (tests, screens).
QColor controlBackColor(const QWidget *control);

// Dynamic property read by attachFocusHighlight: the mode for that control.
inline constexpr const char *kHighlightModeProperty = "highlightMode";

// Highlights every control of `form` as it gets the focus, and clears the
// highlight when the form is hidden or destroyed. Returns the helper object (a child
// of the form).
QObject *attachFocusHighlight(QWidget *form);

} // namespace raridi::common
