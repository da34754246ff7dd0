#include "platform/ComputerName.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSysInfo>

namespace raridi::platform {

namespace {

QMutex g_mutex;
QString g_name; // guarded by g_mutex

} // namespace

QString hostComputerName()
{
    const QString host = QSysInfo::machineHostName().trimmed();
    return host.isEmpty() ? QStringLiteral("localhost") : host;
}

QString computerName()
{
    {
        QMutexLocker lock(&g_mutex);
        if (!g_name.isEmpty())
            return g_name;
    }
    return hostComputerName();
}

void setComputerName(const QString &name)
{
    QMutexLocker lock(&g_mutex);
    g_name = name.trimmed();
}

bool sameComputer(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace raridi::platform
