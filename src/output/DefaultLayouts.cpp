#include "output/DefaultLayouts.h"

#include "platform/Files.h"

#include <QDir>
#include <QFile>

static void initOutputLayouts() { Q_INIT_RESOURCE(output_layouts); }

namespace raridi::output {

namespace {
const char *kPrefix = ":/output/layouts";
}

QStringList defaultLayoutFiles()
{
    initOutputLayouts();
    return QDir(QString::fromLatin1(kPrefix)).entryList(QDir::Files, QDir::Name);
}

QStringList installDefaultLayouts(const QString &reportFolder, QString *error)
{
    QStringList written;
    if (!QDir().mkpath(reportFolder)) {
        if (error)
            *error = QStringLiteral("The report folder %1 cannot be made.").arg(reportFolder);
        return written;
    }
    for (const QString &f : defaultLayoutFiles()) {
        if (platform::findFileNoCase(reportFolder, f))
            continue;
        const QString target = reportFolder + QLatin1Char('/') + f;
        QFile src(QString::fromLatin1(kPrefix) + QLatin1Char('/') + f);
        if (!src.open(QIODevice::ReadOnly) || !platform::writePrivateFile(target, src.readAll())) {
            if (error)
                *error = QStringLiteral("%1 could not be installed.").arg(f);
            continue;
        }
        written << target;
    }
    return written;
}

} // namespace raridi::output
