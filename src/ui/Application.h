#pragma once
// Application: the program's QApplication. It adds one guard around every event that
// a window handles: an exception that leaves a screen's handler (a key, a click, a
// focus change, a timer) is shown as a failure message through Msg, and the program
// goes on with the event counted as not handled. Without it such an exception would
// end the program and take every open window with it.
//
// A save that fails this way has saved nothing: its transaction rolls back as the
// exception leaves it. The program and the test programs both start with it.
//
// It also tells the database layer where one action of the user begins (a key, a
// click, a menu command: db::userActionBegins), so that a lost connection to the
// server that the user declined to connect again is asked about once per action.
// What happens while that input is handled belongs to the same action, the answers
// given in its message boxes included; input to a modal window of the program's own
// (a pick list, a login) begins an action of its own.
//
// It starts the watch that tells a clerk's move into a box from the keyboard coming back
// to it (ui/FocusEntry.h), which decides whether the box's text is selected.

#include <QApplication>
#include <QString>

namespace raridi::ui {

class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // The text the guard shows for an exception's message.
    static QString failureText(const QString &what);

    // The event is the user's input (a key, a click, a shortcut) rather than the
    // program's own (a timer, a paint, a focus change).
    static bool isUserInput(const QEvent *event);
};

} // namespace raridi::ui
