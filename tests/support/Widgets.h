#pragma once
// Widget drivers for screen tests: find a control by its objectName, give it the
// focus, type into it, press keys, click. Everything goes through QTest events, so the
// screens see what a clerk's keyboard and mouse would give them.
//
//   auto *no = find<QLineEdit>(screen, "Text1");
//   typeInto(no, "12");
//   pressKey(no, Qt::Key_Return);                // Enter in Text1
//   EXPECT_EQ(focused(), find<QWidget>(screen, "Text2"));
//   click(find<QPushButton>(screen, "Command2"));
//
// Test programs with widgets start with runQtTests (a QApplication, and message boxes
// and file dialogs that fail the test instead of waiting for a user).

#include <QObject>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <stdexcept>

class QAbstractButton;
class QAction;
class QLineEdit;
class QAbstractItemView;

namespace raridi::test {

// The child of root with that objectName and type; throws (failing the test with the
// name in the message) when there is none.
template <class T = QWidget>
T *find(QObject *root, const QString &objectName)
{
    T *w = root ? root->findChild<T *>(objectName) : nullptr;
    if (!w)
        throw std::runtime_error("no control named \"" + objectName.toStdString() + "\" of the expected type");
    return w;
}

// Shows the widget's window (if hidden), makes it the active window and waits for it.
void showWindow(QWidget *w);
// Shows the window and puts the focus on the widget.
void focus(QWidget *w);
// The widget that has the keyboard focus (null when none).
QWidget *focused();

// Focuses the widget and types the text into it, key by key.
void typeInto(QWidget *w, const QString &text);
// One key press and release sent to the widget.
void pressKey(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
// The same, sent to whatever widget has the focus (fails the test when none has).
void pressKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);

// A left click in the middle of a button (or at pos of any widget).
void click(QAbstractButton *button);
void click(QWidget *w, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier,
           QPoint pos = QPoint());
void doubleClick(QWidget *w, QPoint pos = QPoint());

// Lets queued work (deferred focus changes, posted events) run.
void settle();

// Lets a list that fills itself in the background (a file system's folders) show its
// first row under its root; whether it did, within about ten seconds.
bool waitUntilListed(QAbstractItemView *list);

// Closes drop-down lists that opened as a box took the focus (a user list, a combo).
void closePopups();

// Runs `fn` on the modal window named `name` once it is up; the caller then does what
// opens it. Open drop-down lists are closed first. A window that does not come within
// about `tries` polls of 5 ms fails the test; an exception inside `fn` fails the test
// and closes the window, so that the run goes on.
void whenModal(const QString &name, std::function<void(QWidget *)> fn, int tries = 4000);

// Whether the keyboard reaches the menu item: it and every menu above it shown and
// enabled.
bool reachableByKeys(QAction *item);

// The clerk types "ABC" into the box, takes `way` (which leaves the box and brings the
// keyboard back, or moves it in again) and types "DEF": what the box then holds. Fails
// the test (and gives an empty text) when the keyboard is not in the box before or after.
QString typedAroundAWay(QLineEdit *box, const std::function<void()> &way);

// main() of a widget test program: QApplication, GoogleTest, and a guard that fails a
// The access keys (Alt+letter) that two or more buttons of one window share, each as
// "P: &Preview, &Print"; buttons hidden in the window (another page of a stack, say)
// are left out, as Qt leaves them out. Empty when every key runs one button.
QStringList sharedAccessKeys(QWidget *window);

// test when a message box or file dialog would open without a script. beforeRun runs
// after the application exists and before the tests (to register tests, say).
int runQtTests(int argc, char **argv, const std::function<void()> &beforeRun = {});

// Whether a key that `press` sends (through the keyboard's route: the X server, the focus
// window) reaches `box` as a key press; false for no box.
bool keyPressReaches(QWidget *box, const std::function<void()> &press);

} // namespace raridi::test
