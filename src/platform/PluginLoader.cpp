/*
 * Turns a plug-in name into a loaded root object by walking the search folders in order and trying
 * each library file whose base name matches. A file that fails to load does not end the search;
 * its reason is kept and reported only if nothing else loads. A non-empty override list replaces
 * the environment and program folders altogether.
 */
#include "platform/PluginLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPluginLoader>

namespace raridi::platform {

namespace {

QStringList &overridePath()
{
    static QStringList folders;
    return folders;
}

} // namespace

QStringList pluginSearchPath()
{
    if (!overridePath().isEmpty())
        return overridePath();
    QStringList folders;
    const QString env = qEnvironmentVariable("RARIDI_PLUGIN_DIR");
    // Empty parts are dropped, so an unset variable adds no folder.
    for (const QString &f : env.split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders << QDir::cleanPath(f);
    // Without an application object there is no program folder to look in.
    const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!appDir.isEmpty()) {
        folders << QDir::cleanPath(appDir + QStringLiteral("/../plugins"));
        folders << QDir::cleanPath(appDir + QStringLiteral("/plugins"));
    }
    return folders;
}

void setPluginSearchPath(const QStringList &folders)
{
    overridePath() = folders;
}

QObject *loadPlugin(const QString &name, QString *error)
{
    QStringList reasons;
    if (!name.isEmpty()) {
        const QString libName = QStringLiteral("lib") + name;
        for (const QString &folder : pluginSearchPath()) {
            const QDir dir(folder);
            // An empty name would make QDir stand for the current directory, which must not be
            // searched by accident.
            if (folder.isEmpty() || !dir.exists())
                continue;
            // Sorting by name fixes which file is tried first: calfmt.so comes before
            // libcalfmt.so.
            const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
            for (const QFileInfo &file : files) {
                if (!QLibrary::isLibrary(file.fileName()))
                    continue;
                // Only the last suffix is cut off, so libcalfmt.so matches "calfmt" but
                // libcalfmt.so.1 does not.
                const QString base = file.completeBaseName();
                if (base != name && base != libName)
                    continue;
                // The loader's destructor does not unload the library, so the returned object
                // outlives it.
                QPluginLoader loader(file.absoluteFilePath());
                if (QObject *root = loader.instance())
                    return root;
                reasons << loader.errorString();
            }
        }
    }
    if (error)
        *error = reasons.isEmpty() ? QStringLiteral("plug-in %1 not found").arg(name) : reasons.join(QLatin1Char('\n'));
    return nullptr;
}

} // namespace raridi::platform
