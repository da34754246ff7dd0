// The program's plug-in loader: where it looks, in which order, and what it does with
// files that are no plug-in of that name.

#include "platform/PluginLoader.h"

#include "PrintQt.h"
#include "ProbePlugin.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>

using namespace raridi;

namespace {

// The probe plug-in built next to this test program.
QString builtProbe()
{
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/probe"));
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files))
        if (QLibrary::isLibrary(f.fileName()) && f.completeBaseName() == QStringLiteral("RaridiProbe"))
            return f.absoluteFilePath();
    return {};
}

// The library suffix of the probe (".so", ".dll" ...).
QString suffix()
{
    const QString probe = builtProbe();
    return probe.mid(probe.lastIndexOf(QLatin1Char('.')));
}

class PluginLoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(builtProbe().isEmpty()) << "the probe plug-in was not built next to the test";
        platform::setPluginSearchPath({});
        savedEnv = qgetenv("RARIDI_PLUGIN_DIR");
        qunsetenv("RARIDI_PLUGIN_DIR");
    }
    void TearDown() override
    {
        platform::setPluginSearchPath({});
        if (savedEnv.isEmpty())
            qunsetenv("RARIDI_PLUGIN_DIR");
        else
            qputenv("RARIDI_PLUGIN_DIR", savedEnv);
    }
    // A folder holding the probe under the given file name.
    QString folderWith(const QString &fileName)
    {
        auto dir = std::make_unique<QTemporaryDir>();
        const QString path = dir->path();
        EXPECT_TRUE(QFile::copy(builtProbe(), QDir(path).filePath(fileName)));
        dirs.push_back(std::move(dir));
        return path;
    }
    QString emptyFolder()
    {
        dirs.push_back(std::make_unique<QTemporaryDir>());
        return dirs.back()->path();
    }

    QByteArray savedEnv;
    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
};

TEST_F(PluginLoader, LooksInTheEnvironmentFoldersThenBesideTheProgram)
{
    const QString exe = QCoreApplication::applicationDirPath();
    const QStringList besideProgram{QDir::cleanPath(exe + QStringLiteral("/../plugins")),
                                    QDir::cleanPath(exe + QStringLiteral("/plugins"))};
    EXPECT_EQ(platform::pluginSearchPath(), besideProgram);

    const QString sep = QString(QDir::listSeparator());
    qputenv("RARIDI_PLUGIN_DIR", QStringLiteral("/opt/raridi/plugins/").append(sep).append(sep)
                                     .append(QStringLiteral("/srv/x/../more")).toLocal8Bit());
    EXPECT_EQ(platform::pluginSearchPath(),
              (QStringList{QStringLiteral("/opt/raridi/plugins"), QStringLiteral("/srv/more")} + besideProgram));

    // A test's own folders replace all of them; an empty list goes back.
    platform::setPluginSearchPath({QStringLiteral("/a"), QStringLiteral("/b")});
    EXPECT_EQ(platform::pluginSearchPath(), (QStringList{QStringLiteral("/a"), QStringLiteral("/b")}));
    platform::setPluginSearchPath({});
    EXPECT_EQ(platform::pluginSearchPath().mid(2), besideProgram);
}

TEST_F(PluginLoader, LoadsByNameWithOrWithoutTheLibPrefix)
{
    for (const QString &file : {QStringLiteral("Probe") + suffix(), QStringLiteral("libProbe") + suffix()}) {
        SCOPED_TRACE(file.toStdString());
        platform::setPluginSearchPath({emptyFolder(), folderWith(file)});
        QString error;
        QObject *root = platform::loadPlugin(QStringLiteral("Probe"), &error);
        ASSERT_NE(root, nullptr) << qPrintable(error);
        auto *probe = qobject_cast<test::ProbeInterface *>(root);
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->probeName(), QStringLiteral("probe"));
    }
}

TEST_F(PluginLoader, FoundThroughTheEnvironmentVariable)
{
    qputenv("RARIDI_PLUGIN_DIR", folderWith(QStringLiteral("EnvProbe") + suffix()).toLocal8Bit());
    EXPECT_NE(platform::loadPlugin(QStringLiteral("EnvProbe")), nullptr);
}

TEST_F(PluginLoader, OtherNamesAndBrokenFilesAreNotTaken)
{
    // A library of another name, a name that only begins alike, and a file of the
    // right name that is no library at all.
    const QString other = folderWith(QStringLiteral("Other") + suffix());
    QFile::copy(builtProbe(), QDir(other).filePath(QStringLiteral("ProbeX") + suffix()));
    const QString broken = emptyFolder();
    {
        QFile f(QDir(broken).filePath(QStringLiteral("Probe") + suffix()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a library");
    }
    platform::setPluginSearchPath({QStringLiteral("/no/such/folder"), other, broken});
    QString error;
    EXPECT_EQ(platform::loadPlugin(QStringLiteral("Probe"), &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains(QLatin1String("not found"))); // the broken file's reason

    EXPECT_EQ(platform::loadPlugin(QStringLiteral("Missing"), &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("plug-in Missing not found"));
    EXPECT_EQ(platform::loadPlugin(QString(), &error), nullptr);

    // A later folder still gives the plug-in when an earlier file is broken.
    platform::setPluginSearchPath({broken, folderWith(QStringLiteral("Probe") + suffix())});
    EXPECT_NE(platform::loadPlugin(QStringLiteral("Probe"), &error), nullptr) << qPrintable(error);
}

} // namespace
