/*
 * Chooses the home folder and makes it ready for use. resolveHome only works out a path and
 * creates nothing; ensureHomeFolders takes a path and makes the folder and its sub-folders,
 * relying on findFileNoCase to keep those spelt in another case.
 */
#include "platform/Home.h"

#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

namespace raridi::platform {

namespace {

// A relative path is taken from the current folder at this moment: "data/../home/" in "/srv" gives
// "/srv/home".
QString absoluteClean(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

HomeResolution resolveHome(const QStringList &args)
{
    // The first "--home" wins, and other arguments are passed over.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        QString dir;
        if (a == QLatin1String("--home")) {
            if (i + 1 >= args.size() || args[i + 1].trimmed().isEmpty())
                throw std::invalid_argument("--home needs a folder: --home DIR");
            dir = args[i + 1];
        } else if (a.startsWith(QLatin1String("--home="))) {
            // 7 is the length of "--home=".
            dir = a.mid(7);
            if (dir.trimmed().isEmpty())
                throw std::invalid_argument("--home needs a folder: --home=DIR");
        } else {
            continue;
        }
        return {absoluteClean(dir), HomeResolution::Source::Argument};
    }
    const QString env = qEnvironmentVariable("RARIDI_HOME");
    // A blank variable counts as unset, whereas a blank argument throws.
    if (!env.trimmed().isEmpty())
        return {absoluteClean(env), HomeResolution::Source::Environment};
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return {absoluteClean(base + QStringLiteral("/raridi")), HomeResolution::Source::Default};
}

QStringList homeSubfolders()
{
    return {QStringLiteral("Front"), QStringLiteral("RTWAGENT"), QStringLiteral("Backup"),
            QStringLiteral("Reports")};
}

bool ensureHomeFolders(const QString &home, QString *error)
{
    QDir dir(home);
    // Noted before mkpath, as afterwards a new folder can't be told from an old one, whose
    // permissions must stay.
    const bool made = !dir.exists();
    if (!dir.mkpath(QStringLiteral(".")) || (made && !makePrivate(home))) {
        if (error)
            *error = QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(home));
        return false;
    }
    for (const QString &sub : homeSubfolders()) {
        // A folder that is there under another case ("front") is the one to use.
        if (auto found = findFileNoCase(home, sub); found && QFileInfo(*found).isDir())
            continue;
        // Also reached when a file bears the name; mkpath then fails if the spelling is the same.
        if (!dir.mkpath(sub) || !makePrivate(dir.filePath(sub))) {
            if (error)
                *error = QStringLiteral("Cannot create the folder %1")
                             .arg(QDir::toNativeSeparators(dir.filePath(sub)));
            return false;
        }
    }
    return true;
}

} // namespace raridi::platform
