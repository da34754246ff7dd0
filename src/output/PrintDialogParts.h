#pragma once
// Small pieces the print windows share. Internal to the output area.

class QLineEdit;
class QObject;
class QPushButton;

namespace raridi::output {

// The print dialogs' command button: green, dark orange with the focus; Enter on it
// is not a default-button press.
void stylePrintButton(QPushButton *b);

// Gives the focus back to the box once the focus change under way has finished (a
// box that must pass its check before it is left). Nothing happens if the box is
// gone by then; `context` is the window the call belongs to.
void refocusLater(QObject *context, QLineEdit *box);

} // namespace raridi::output
