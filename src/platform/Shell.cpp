/*
 * Sends each request to open a file or address to the installed handler, to an in-memory list when
 * no handler is set on a headless platform, or else to the desktop. Both open calls meet in
 * openUrlWithDesktop, so a handler sees local paths as file URLs. The handler and the list are
 * globals behind one mutex.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>

namespace raridi::platform {

namespace {

QMutex g_mutex;
OpenHandler g_handler;   // guarded by g_mutex
QStringList g_recorded;  // guarded by g_mutex

QString describeUrl(const QUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

bool headless()
{
    QString platform = QGuiApplication::platformName();
    if (platform.isEmpty())
        platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return true; // no desktop session to open anything in
    return platform.startsWith(QLatin1String("offscreen")) || platform.startsWith(QLatin1String("minimal"));
}

} // namespace

bool openUrlWithDesktop(const QUrl &url)
{
    // Copied under the lock but called after its release, so a handler that itself calls
    // setOpenHandler or lastOpened does not deadlock on the non-recursive mutex.
    OpenHandler handler;
    {
        QMutexLocker lock(&g_mutex);
        handler = g_handler;
        if (!handler && headless()) {
            g_recorded << describeUrl(url);
            return true;
        }
    }
    if (handler)
        return handler(url);
    return QDesktopServices::openUrl(url);
}

bool openWithDesktop(const QString &path)
{
    return openUrlWithDesktop(QUrl::fromLocalFile(path));
}

void setOpenHandler(OpenHandler handler)
{
    QMutexLocker lock(&g_mutex);
    g_handler = std::move(handler);
}

QStringList lastOpened()
{
    QMutexLocker lock(&g_mutex);
    return g_recorded;
}

void clearLastOpened()
{
    QMutexLocker lock(&g_mutex);
    g_recorded.clear();
}

ShellRecorder::ShellRecorder(bool answer)
{
    QMutexLocker lock(&g_mutex);
    previous_ = g_handler;
    // The handler captures this, so overlapping recorders must end in reverse order of creation;
    // otherwise a destructor puts back the handler of a recorder already gone.
    g_handler = [this, answer](const QUrl &url) {
        opened_ << describeUrl(url);
        return answer;
    };
}

ShellRecorder::~ShellRecorder()
{
    QMutexLocker lock(&g_mutex);
    g_handler = std::move(previous_);
}

} // namespace raridi::platform
