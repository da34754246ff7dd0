#include "ui/Application.h"

#include "ui/FocusEntry.h"
#include "ui/Msg.h"
#include "ui/MsgShown.h"
#include "ui/ReadFailed.h"

#include "db/Connection.h"
#include "db/ReconnectState.h"

#include <QDialog>
#include <QEvent>
#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>
#include <exception>

namespace raridi::ui {

namespace {

// A failure inside the failure box (say, a second one while it is up) is not shown
// again: one box at a time.
bool g_reporting = false;

void report(const QString &what)
{
    if (g_reporting)
        return;
    g_reporting = true;
    try {
        Msg::error(Application::failureText(what));
    } catch (...) {
    }
    g_reporting = false;
}

// The user's input being handled, outermost first: input that comes while some is
// being handled (in a message box it raised, say) continues its action.
int g_inputDepth = 0;
// The steps that the program runs on its own between the user's actions being handled:
// a timer's, and a call put off until the waiting events have been handled
// (QTimer::singleShot(0, ...), a queued signal). Input in a message box that such a
// step raised continues the step.
int g_stepDepth = 0;

bool isProgramStep(const QEvent *event)
{
    return event->type() == QEvent::Timer || event->type() == QEvent::MetaCall;
}

// Input to a modal window of the program's own, other than a message box, begins an
// action of its own even while the input that opened the window is being handled:
// working in a pick list or a login window is one action after another.
bool inOwnModalWindow(QObject *receiver)
{
    auto *w = qobject_cast<QWidget *>(receiver);
    QWidget *top = w ? w->window() : nullptr;
    if (!top || !top->isModal() || !qobject_cast<QDialog *>(top))
        return false;
    return !qobject_cast<QMessageBox *>(top) && !qobject_cast<QInputDialog *>(top);
}

} // namespace

bool Application::isUserInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: // a button's click, a menu entry's choice
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    watchFocusReturns();
}

QString Application::failureText(const QString &what)
{
    const QString why = what.trimmed().isEmpty() ? QStringLiteral("Unknown error.") : what.trimmed();
    return QStringLiteral("This step could not be completed:\r%1").arg(why);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    const bool input = isUserInput(event);
    const bool outermost = g_inputDepth == 0 && g_stepDepth == 0;
    const bool begins = input && (outermost || inOwnModalWindow(receiver));
    // A step of the program's own does not begin an action of the user: a connection
    // that the user declined to connect again stays so until the user's next action.
    const bool step = !input && outermost && isProgramStep(event);
    if (begins)
        db::userActionBegins();
    const int boxesBefore = msgBoxesShown();
    const int questionsBefore = db::reconnectQuestionsAsked();
    struct Depth {
        int &depth;
        bool counted;
        Depth(int &d, bool c) : depth(d), counted(c) { depth += counted; }
        ~Depth() { depth -= counted; }
    } inputDepth(g_inputDepth, input), stepDepth(g_stepDepth, step);
    bool handled = false;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        // A database error's own words, without its statement.
        report(readFailureReason(e));
    } catch (...) {
        report(QString());
    }
    // The user declined to connect again and the step said nothing more (it took the
    // failure quietly): the action ends with the one message that says what failed. A
    // step of the program's own does so when the question was asked during it (a loss
    // declined before it was told by the action that declined it).
    if (begins || step) {
        const QString lost = db::declinedLoss();
        const int questions = db::reconnectQuestionsAsked() - questionsBefore;
        if (!lost.isEmpty() && (begins || questions > 0) && msgBoxesShown() - boxesBefore == questions)
            report(lost);
    }
    return handled;
}

} // namespace raridi::ui
