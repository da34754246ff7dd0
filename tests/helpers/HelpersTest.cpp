/*
 * Points the plug-in search at one folder and makes both facades forget their instances, so that a
 * later call loads from that folder. A PluginsMissing guard does this with a temporary folder
 * while it lives, and its destructor goes back to the built folder.
 */
#include "HelpersTest.h"

#include "helpers/CRUFLVQFN/Qrb.h"
#include "helpers/calfmt/Calfmt.h"
#include "helpers/calfmt/PluginLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace raridi::test {

QString builtPluginFolder()
{
    const QString build = qEnvironmentVariable("RARIDI_BUILD_DIR");
    if (!build.isEmpty())
        return QDir::cleanPath(build + QStringLiteral("/plugins"));
    // tests/helpers/test_helpers -> plugins
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../../plugins"));
}

void useBuiltPlugins()
{
    helpers::setPluginSearchPath({builtPluginFolder()});
    calfmt::resetForTests();
    CRUFLVQFN::resetForTests();
}

PluginsMissing::PluginsMissing(const QString &keep)
{
    if (!keep.isEmpty()) {
        const QDir built(builtPluginFolder());
        // The base name is compared without its last suffix, so a library's platform ending does
        // not matter to `keep`.
        for (const QString &file : built.entryList(QDir::Files))
            if (QFileInfo(file).completeBaseName() == keep)
                QFile::link(built.filePath(file), QDir(empty_.path()).filePath(file));
    }
    helpers::setPluginSearchPath({empty_.path()});
    calfmt::resetForTests();
    CRUFLVQFN::resetForTests();
}

PluginsMissing::~PluginsMissing()
{
    useBuiltPlugins();
}

} // namespace raridi::test
