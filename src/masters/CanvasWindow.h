#pragma once
// The window that holds a form drawn on a scrolling canvas (parts::scrollingCanvas) in
// the main window's front panel.

class QWidget;

namespace raridi::masters::parts {

// Sizes the form's sub-window to its canvas within the room the panel has: the whole
// form where it fits, with room for a scroll bar only where the canvas is taller than
// the room.
void fitCanvasWindow(QWidget *form);

} // namespace raridi::masters::parts
