#pragma once
// A document screen opened from another document (a salary sheet from its list, an
// admission from a fee receipt) as a window of its own over the program: modal to the
// whole program, deleted once closed, placed under the caller's title and waited for.

class QWidget;

namespace raridi::masters {

// Makes `screen` such a window: its own window, modal to the program, deleted on close.
void makeCalledWindow(QWidget *screen);
// Places `screen` 1120 twips below the top of the caller's window (the screen's top-left
// corner at the caller's window's left), shows it and returns once it is closed.
void runBelowCaller(QWidget *screen, QWidget *caller);

} // namespace raridi::masters
