#include "ui/Application.h"

#include "ui/Msg.h"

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

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

QString Application::failureText(const QString &what)
{
    const QString why = what.trimmed().isEmpty() ? QStringLiteral("Unknown error.") : what.trimmed();
    return QStringLiteral("This step could not be completed:\r%1").arg(why);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        report(QString::fromUtf8(e.what()));
    } catch (...) {
        report(QString());
    }
    return false;
}

} // namespace raridi::ui
