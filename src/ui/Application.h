#pragma once
// Application: the program's QApplication. It adds one guard around every event that
// a window handles: an exception that leaves a screen's handler (a key, a click, a
// focus change, a timer) is shown as a failure message through Msg, and the program
// goes on with the event counted as not handled. Without it such an exception would
// end the program and take every open window with it.
//
// A save that fails this way has saved nothing: its transaction rolls back as the
// exception leaves it. The program and the test programs both start with it.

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
};

} // namespace raridi::ui
