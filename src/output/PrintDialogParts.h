#pragma once
// Small pieces the print windows share. Internal to the output area.

class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

namespace raridi::output {

// The print dialogs' command button: green, dark orange with the focus. It is no
// default button of its window, but Enter on it clicks it as Space does.
void stylePrintButton(QPushButton *b);

// A top-level window made to fill the screen's work area with its frame: maximised,
// and sized so that its title bar and borders stay on the screen where the desktop
// does not maximise it (a frame not known yet counts as a title bar of 32 pixels).
void fitToWorkArea(QWidget *window);

// Gives the focus back to the box once the focus change under way has finished (a
// box that must pass its check before it is left). Nothing happens if the box is
// gone by then; `context` is the window the call belongs to.
void refocusLater(QObject *context, QLineEdit *box);

} // namespace raridi::output
