#include "output/DefaultLayouts.h"

#include "platform/Files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>

static void initOutputLayouts() { Q_INIT_RESOURCE(output_layouts); }

namespace raridi::output {

namespace {
const char *kPrefix = ":/output/layouts";
} // namespace

QString earlierTextKey(const QString &file, const QByteArray &sha256Hex)
{
    return (file + QLatin1Char('\t') + QString::fromLatin1(sha256Hex)).toUpper();
}

QSet<QString> earlierShippedTexts()
{
    initOutputLayouts();
    QSet<QString> out;
    QFile f(QStringLiteral(":/output/EarlierLayouts.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QByteArray row = line.trimmed();
        if (!row.isEmpty())
            out.insert(QString::fromLatin1(row).toUpper());
    }
    return out;
}

namespace {
// Whether the file holds, byte for byte, a text of `name` that an earlier version of
// the program installed: never edited since, it is no layout of the school's own.
bool earlierShippedText(const QSet<QString> &earlier, const QString &name, const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray sum = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
    return earlier.contains(earlierTextKey(name, sum));
}
} // namespace

QStringList defaultLayoutFiles()
{
    initOutputLayouts();
    return QDir(QString::fromLatin1(kPrefix)).entryList(QDir::Files, QDir::Name);
}

QStringList installDefaultLayouts(const QString &reportFolder, QString *error)
{
    return installDefaultLayouts(reportFolder, earlierShippedTexts(), error);
}

QStringList installDefaultLayouts(const QString &reportFolder, const QSet<QString> &earlier, QString *error)
{
    QStringList written;
    if (!QDir().mkpath(reportFolder)) {
        if (error)
            *error = QStringLiteral("The report folder %1 cannot be made.").arg(reportFolder);
        return written;
    }
    for (const QString &f : defaultLayoutFiles()) {
        QString target = reportFolder + QLatin1Char('/') + f;
        if (const auto there = platform::findFileNoCase(reportFolder, f)) {
            if (!earlierShippedText(earlier, f, *there))
                continue;
            target = *there;
        }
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
