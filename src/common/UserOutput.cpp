/*
 * Builds output paths on one checked home folder: the file and subfolder functions both go through
 * userOutputFolder, so a refused home gives an empty string before any path is made.
 */
#include "common/UserOutput.h"

#include "common/AppState.h"
#include "platform/Files.h"
#include "platform/Home.h"

#include <QDir>
#include <QFileInfo>

namespace raridi::common {

QString userOutputFolder(QString *error)
{
    QString home = app().appPath;
    // With no appPath set, the home is resolved on each call and not stored back.
    if (home.isEmpty())
        home = platform::resolveHome({}).path;
    // The home folder is the one the user chose, through a link too; what it leads to
    // must be his own.
    if (!platform::ownFolder(home, false, true, error))
        return {};
    return home;
}

QString userOutputFile(const QString &name, QString *error)
{
    if (!platform::isPlainFileName(name)) {
        if (error)
            *error = QStringLiteral("\"%1\" cannot name a file.").arg(name);
        return {};
    }
    const QString folder = userOutputFolder(error);
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name;
}

QString userOutputSubfolder(const QString &name, QString *error)
{
    const QString home = userOutputFolder(error);
    if (home.isEmpty())
        return {};
    QString folder = home + QLatin1Char('/') + name;
    // An existing "EXPORTS" serves for "Exports", so no second folder differing only in case is
    // made.
    if (auto found = platform::findFileNoCase(home, name))
        folder = *found;
    if (!platform::privateFolder(folder, error))
        return {};
    return folder;
}

} // namespace raridi::common
