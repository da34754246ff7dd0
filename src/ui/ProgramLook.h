#pragma once
// What every window of the program shares, set up once on the application:
//
// - Accelerators never type: a key press with Alt (without Ctrl, so AltGr still types
//   on keyboards that send it as Ctrl+Alt) that carries a printable character is an
//   accelerator or nothing. When no button or menu takes it as its shortcut it is
//   dropped instead of reaching the focused widget, so Alt+D can never put a "d" into
//   a box past its key filter and capitals. Alt with keys that type nothing (Alt+F2,
//   Alt+Up) still reaches the screens.
// - A screen inside the main window keeps its access keys: while the keyboard is in an
//   MDI sub-window, Alt+letter presses that screen's button (shows its tab, opens its
//   own menu) with the letter, before the main window's menu titles can claim it. A
//   letter the screen has no control for still opens the main menu; Alt alone reaches
//   the menu bar. So too while a list stands over a box of the screen: a drop-down's list
//   dropped (one that drops as its box takes the keyboard, after a line's Ok, or one the
//   clerk dropped) closes, the box's check runs as leaving the box would run it
//   (KeyRouter::checkAsLeaving: a refusal keeps the keyboard in the box and presses
//   nothing), and the screen's button is pressed; a pick list of the program's own (standsAsListOf) closes
//   as Esc closes it, and the button is pressed once the list has gone. Windows of their own
//   (dialogs, the bill sheet windows) are left to Qt, but while such a list stands over a box
//   of theirs, where Qt's shortcuts reach no control of the window: the same rule there.
// - Every drop-down's list, dropped by its screen or by the clerk, stands as ui/DroppedList.h
//   says: what is typed goes into its box, and Enter takes the line chosen or none.
// - A button's access key presses it at once (a dialog's, a message box's Alt+N), not after
//   the tenth of a second of Qt's animated click, in which an Enter typed next would press
//   the default button instead.
// - Keys that the platform gave to a window as it went (a message box answered by a key, and
//   the keys typed just after that one) never reach that window: they are held, and each
//   goes, in the order typed, to the window that has the keyboard once it settles (the window
//   the box stood over, or a box the answer brought up). While a KeysWait stands, every key
//   typed waits so.
// - A menu bar holds the keyboard only while the clerk walks its titles (Alt alone, or a
//   menu closed with Esc), and gives it back to the box it took it from: at Esc, before
//   the screen's own Esc (which asks about leaving the screen) can take it, and when the
//   keyboard comes back to the bar with its window after another window took it meanwhile
//   (a message box, another program), which ended the walk.
// - The program's icon on every window (the application icon), made from the
//   program's resources.
// - The program's own faces for the font families the screens ask for (ProgramFonts.h),
//   and the forms' 8-point caption face.
//
//   QApplication app(argc, argv);
//   ui::prepareApplication();        // the program and every test program

#include <QIcon>

#include <functional>

class QKeyEvent;
class QWidget;

namespace raridi::ui {

// Installs the key guard (once), the program's icon and its fonts; call after the
// application object exists.
void prepareApplication();

// True for a key press that an accelerator guard drops when no shortcut took it.
bool isStrayAccelerator(const QKeyEvent &event);

// The program's icon.
QIcon programIcon();

// `list`, a window of the program's own, stands as the list of `box` (a pick list over the box it
// was opened from) until it is destroyed: Alt+letter in it works the controls of the box's
// screen or window, `close` closing the list first as Esc does (see above).
void standsAsListOf(QWidget *list, QWidget *box, std::function<void()> close);

// While one stands, the keys typed (and those held for a window that went) wait, and go on,
// in the order typed, to wherever the keyboard is once the last one ends: a message box's
// caller waiting for the window it stood over to be active again, or a refusal that hands the
// keyboard back to its box once the focus change it stopped is over, so that what the program
// does with the answer comes first. Keep it short: no window takes the keys meanwhile.
class KeysWait
{
public:
    KeysWait();
    ~KeysWait();
    KeysWait(const KeysWait &) = delete;
    KeysWait &operator=(const KeysWait &) = delete;

private:
    bool counted_ = false;
};

} // namespace raridi::ui
