#pragma once
// Ctrl+Tab and Ctrl+Shift+Tab in a window's working area go from screen to screen over
// all the screens in it: those of the area itself and those that a window of it holds
// in an area of its own (the document screens of the main window's front panel), one
// list for both. Pressed once, Ctrl+Tab (or Ctrl+Shift+Tab) goes back to the screen used
// before; Tab again with Ctrl held goes on down the list of the screens as they were
// last used, Shift+Tab back up it; releasing Ctrl ends the round. A window of the area
// that holds an area of its own is no stop itself, its screens are; nor is a window
// with nothing that takes the keyboard (the front panel's picture). The screens passed
// on the way while Ctrl is held do not count as used: the round's start is the screen
// used before the one it lands on.
//
//   new ui::ScreenSwitch(mdiArea, mainWindow);   // a child of the main window
//
// Qt's own switch of an area stays within the innermost area of the focus, so that a
// screen held in the front panel could not reach the others; this one takes the keys
// before it, while no modal window or menu is up.
//
// Maximised screens go round the same way: the screen that comes to the front is
// maximised where the one in front of its area was, and has the keyboard in the box it
// was left in. A window hides for a moment while it is maximised, restored or minimised,
// which would move the keyboard on through its boxes (each box's leave check running);
// so while a screen's window changes its state the keyboard waits outside the screens,
// the screen takes none meanwhile (nor does a screen that puts the keyboard into a box of
// its own as it shows pull it there), and the box it was in has it again afterwards. So
// too for a window restored from minimised, which held the keyboard on its own frame
// (its title bar), where the keys typed go to no box: the box the screen was left in has
// it again. And when the main window comes back from iconified (the window manager's
// button, the task bar), its screens show again: the box the keyboard was in keeps it.
//
// A click on a screen lying behind another (its title bar, its black title band, a blank
// part beside its boxes) brings it in front so too, with the keyboard in the box it was left
// in; a click on a box of it puts the keyboard in that box, as ever. A click on a window that
// holds screens, beside them (the front panel's picture, its own area around the screens it
// holds), is on none of them: it takes nothing, and the screen in front stays. A screen's window takes
// no keyboard by a click of its own (ui::takeNoKeyboardByClick), so that a click on a blank
// part of the screen in front leaves the keyboard in its box.

#include <QList>
#include <QObject>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace raridi::ui {

// The screen's window `sub` in front, and every window that holds it in front of its own
// area (the front panel), with the keyboard in `box`, the box the screen was left in (none,
// or one not of the screen: the box its window has). Where the window in front of an area is
// maximised, `sub` comes maximised in its turn, the keyboard waiting in `aside` (a widget
// that holds no screen) while the windows change, so that no box of the screen left is
// walked through and no leave check of one (a date begun, or refused) pulls the keyboard
// back. Ctrl+Tab brings its screens forward so, and so does a screen's menu item chosen
// while the screen is open (ui/ScreenRegistry.h).
void bringScreenForward(QMdiSubWindow *sub, QWidget *box, QWidget *aside);

class ScreenSwitch : public QObject
{
    Q_OBJECT

public:
    ScreenSwitch(QMdiArea *area, QObject *parent);
    ~ScreenSwitch() override;

    // The screens' windows, the one in use first, then the others as they were last used.
    QList<QMdiSubWindow *> screensByUse() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void step(int by);
    // A click (its press) on `on`: a screen lying behind comes in front, as Ctrl+Tab brings it.
    void clicked(QWidget *on);
    // The screen is the one used last (the keyboard went into it, out of a round).
    void used(QMdiSubWindow *screen);
    // The keyboard leaves `box` for `to` (none: for no box); a screen it leaves so keeps
    // the box, for when it comes back to it.
    void left(QWidget *box, QWidget *to);
    // The window's change of state (maximised, restored, minimised) handled: true.
    bool changeWindowState(QMdiSubWindow *sub, QEvent *event);
    // After `minimised` went to its icon: the screen used before it in view, where the
    // window that holds it would stand over every screen with nothing of its own to show.
    void showScreenUsedBefore(QMdiSubWindow *minimised);
    // The window in front of its area, and every window that holds it in front of its own.
    void raiseWithItsHolders(QMdiSubWindow *sub);
    // The main window's change of state (back from iconified) handled: true.
    bool changeMainWindowState(QWidget *window, QEvent *event);

    QPointer<QMdiArea> area_;
    QList<QPointer<QMdiSubWindow>> used_;  // the screens by their last use, the latest first
    QList<QPointer<QMdiSubWindow>> round_; // the list of this round (while Ctrl is held)
    int at_ = 0;
    struct LeftIn {
        QPointer<QMdiSubWindow> screen;
        QPointer<QWidget> box;
    };
    QList<LeftIn> boxes_; // the box each screen was left in
    QWidget *boxOf(const QMdiSubWindow *screen) const;
    bool windowChanging_ = false; // a window of the area is being maximised, restored...
};

} // namespace raridi::ui
