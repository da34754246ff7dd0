/*
 * Checks how the home folder is chosen and filled, how raridi.ini is written, read and described,
 * and how computer names are set and compared. The home tests pin the environment with EnvGuard,
 * so the machine's own settings do not decide the result. The configuration tests put a raridi.ini
 * in a temporary folder and pass that folder to InstallConfig::load, which reads the file or
 * writes one when there is none. The environment and the set computer name belong to the whole
 * process, so a test that changes them has to put them back.
 */
#include "platform/ComputerName.h"
#include "platform/Home.h"
#include "platform/InstallConfig.h"

#include "PrintQt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

using namespace raridi::platform;

namespace {

// Sets (or unsets) an environment variable for one test and puts it back after.
class EnvGuard {
public:
    // No value removes the variable, while an empty string would leave it set but empty. The old
    // state must be taken before either change.
    EnvGuard(const char *name, const std::optional<QString> &value) : name_(name)
    {
        // qgetenv gives empty bytes both for an unset variable and for an empty one, so whether it
        // was set is kept separately.
        had_ = qEnvironmentVariableIsSet(name);
        old_ = qgetenv(name);
        if (value)
            qputenv(name, value->toUtf8());
        else
            qunsetenv(name);
    }
    ~EnvGuard()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the string literals passed
    // here do.
    const char *name_;
    bool had_;
    QByteArray old_;
};

TEST(Home, ArgumentThenEnvironmentThenDataFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString argDir = tmp.filePath("from-arg");
    const QString envDir = tmp.filePath("from-env");
    const QString xdg = tmp.filePath("xdg");
    using S = HomeResolution::Source;
    struct Case {
        const char *what;
        QStringList args;
        // No value means that RARIDI_HOME is unset for the row, which is not the same as the row
        // holding blanks.
        std::optional<QString> env;
        S source;
        QString path;
    };
    // The first two rows also set the environment, to show that the argument wins. In the last row
    // --home stands in the program's place, so it is skipped and the data folder is used.
    const Case cases[] = {
        {"--home wins over the environment", {"raridi", "--home", argDir}, envDir, S::Argument, argDir},
        {"--home=DIR form", {"raridi", "--home=" + argDir}, envDir, S::Argument, argDir},
        {"other arguments are passed by", {"raridi", "-x", "--home", argDir, "y"}, std::nullopt, S::Argument, argDir},
        {"environment without --home", {"raridi"}, envDir, S::Environment, envDir},
        {"a blank environment counts as unset", {"raridi"}, QString("  "), S::Default, xdg + "/raridi"},
        {"data folder last", {"raridi"}, std::nullopt, S::Default, xdg + "/raridi"},
        {"the program name is not an option", {"--home"}, std::nullopt, S::Default, xdg + "/raridi"},
    };
    // Pinning the data folder makes the default predictable: it must be raridi below this folder,
    // not below the user's own.
    EnvGuard xdgGuard("XDG_DATA_HOME", xdg);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each row and undone at its end, so no row sees the setting of the one
        // before.
        EnvGuard envGuard("RARIDI_HOME", c.env);
        const HomeResolution r = resolveHome(c.args);
        EXPECT_EQ(r.source, c.source);
        EXPECT_EQ(r.path, QDir::cleanPath(c.path));
    }
}

TEST(Home, RelativeFolderBecomesAbsoluteAndMissingFolderIsRefused)
{
    EnvGuard envGuard("RARIDI_HOME", std::nullopt);
    // The relative name is resolved against the current folder and loses its trailing slash:
    // started in /work, demo-home/ gives /work/demo-home.
    const HomeResolution r = resolveHome({"raridi", "--home", "demo-home/"});
    EXPECT_TRUE(QDir::isAbsolutePath(r.path));
    EXPECT_EQ(r.path, QDir::cleanPath(QDir::current().absoluteFilePath("demo-home")));
    // An option without a folder is an error; it does not fall back to the environment or the
    // default.
    EXPECT_THROW(resolveHome({"raridi", "--home"}), std::invalid_argument);
    EXPECT_THROW(resolveHome({"raridi", "--home="}), std::invalid_argument);
}

TEST(Home, EnsureCreatesSubfoldersAndKeepsOnesOfAnotherCase)
{
    QTemporaryDir tmp;
    const QString home = tmp.filePath("a/b/home");
    // Only a lower-case front exists beforehand, so a Front made beside it would show up as a
    // fifth entry.
    ASSERT_TRUE(QDir().mkpath(home + "/front"));
    QString error;
    ASSERT_TRUE(ensureHomeFolders(home, &error)) << error.toStdString();
    const QStringList entries = QDir(home).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Sorting by name puts capitals before small letters, hence RTWAGENT before Reports and front
    // last.
    EXPECT_EQ(entries, QStringList({"Backup", "RTWAGENT", "Reports", "front"}));
    EXPECT_TRUE(ensureHomeFolders(home, &error)); // a second start changes nothing

    // A file where the home folder should be.
    QFile f(tmp.filePath("plainfile"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(ensureHomeFolders(tmp.filePath("plainfile"), &error));
    EXPECT_FALSE(error.isEmpty());
}

QString readAll(const QString &path)
{
    QFile f(path);
    // ASSERT cannot be used in a function that returns a value, so a failed open is noted and an
    // empty string comes back.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

void writeText(const QString &path, const QByteArray &text)
{
    // The file is opened without text mode, so line ends and a byte order mark reach the parser
    // exactly as given. The folder must already exist.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

TEST(InstallConfigTest, MissingFileIsWrittenWithDefaultsAndNoPassword)
{
    QTemporaryDir home;
    // On an empty folder, load both returns the defaults and leaves a file behind.
    const InstallConfig c = InstallConfig::load(home.path());
    const QString file = home.filePath("raridi.ini");
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(c.backend(), Backend::Sqlite);
    EXPECT_EQ(c.host(), "localhost");
    EXPECT_EQ(c.port(), 5432);
    EXPECT_EQ(c.user(), "raridi");
    EXPECT_EQ(c.databasePassword(), "pinetreevalleyriver");
    EXPECT_TRUE(c.passwordIsDefault());
    EXPECT_EQ(c.workstation(), hostComputerName());
    // The built-in password is in force but must not be put on disk.
    EXPECT_FALSE(readAll(file).contains("pinetreevalleyriver"));
    // The file written reads back as the same settings.
    const InstallConfig again = InstallConfig::readFile(file);
    EXPECT_EQ(again.backend(), c.backend());
    // The file holds no password, so reading it has to supply the default again.
    EXPECT_EQ(again.databasePassword(), c.databasePassword());
}

TEST(InstallConfigTest, ValuesAreReadWithoutRegardToCase)
{
    QTemporaryDir home;
    // The text mixes a byte order mark, a comment, CRLF line ends, section and key names in
    // varying case, and blanks around values. Quotes keep the semicolon, the equals sign and the
    // last blank in the password, while the unquoted workstation name is trimmed.
    writeText(home.filePath("raridi.ini"),
              "\xEF\xBB\xBF; edited by hand\r\n"
              "[database]\r\n"
              "BACKEND = PostgreSQL\r\n"
              "host=db.school.lan\r\n"
              "Port= 6543 \r\n"
              "user=office\r\n"
              "Password=\"s3cret;with=signs \"\r\n"
              "[WORKSTATION]\r\n"
              "name =  Office-2  \r\n");
    const InstallConfig c = InstallConfig::load(home.path());
    EXPECT_EQ(c.backend(), Backend::Postgres);
    EXPECT_EQ(c.host(), "db.school.lan");
    EXPECT_EQ(c.port(), 6543);
    EXPECT_EQ(c.user(), "office");
    EXPECT_EQ(c.databasePassword(), "s3cret;with=signs ");
    EXPECT_FALSE(c.passwordIsDefault());
    EXPECT_EQ(c.workstation(), "Office-2");
}

TEST(InstallConfigTest, DescribeNeverShowsThePassword)
{
    QTemporaryDir home;
    // The empty round writes no Password line, so the built-in password is the one to hide; the
    // other round hides one from the file.
    for (const QByteArray &password : {QByteArray(), QByteArray("Tr0ub4dor&3")}) {
        QByteArray text = "[Database]\nBackend=postgres\n";
        if (!password.isEmpty())
            text += "Password=" + password + "\n";
        writeText(home.filePath("raridi.ini"), text);
        const InstallConfig c = InstallConfig::load(home.path());
        const QString d = c.describe();
        // Taken from the loaded settings, so the same check fits both rounds.
        const QString secret = c.databasePassword();
        SCOPED_TRACE(d.toStdString());
        EXPECT_FALSE(d.contains(secret));
        EXPECT_FALSE(d.contains("pinetreevalleyriver"));
        EXPECT_TRUE(d.contains("********"));
        EXPECT_TRUE(d.contains("postgres"));
    }
}

TEST(InstallConfigTest, WrongValuesAreRefusedWithoutEchoingThePassword)
{
    QTemporaryDir home;
    struct Case {
        const char *text;
        const char *mentions;
    };
    // The password comes before the wrong value, so it has been read by the time the error arises.
    // 70000 is a number but above the highest port, 65535. The last row lacks its equals sign, so
    // the message must give the line number, counted from 1, without quoting the line.
    const Case cases[] = {
        {"[Database]\nPassword=hunter22\nBackend=oracle\n", "Backend"},
        {"[Database]\nPassword=hunter22\nPort=ninety\n", "Port"},
        {"[Database]\nPassword=hunter22\nPort=70000\n", "Port"},
        {"[Database]\nPassword hunter22\n", "line 2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        writeText(home.filePath("raridi.ini"), c.text);
        // The message itself is examined, so the exception is caught here; reaching the failure
        // line means that load accepted the text.
        try {
            InstallConfig::load(home.path());
            ADD_FAILURE() << "accepted";
        } catch (const ConfigError &e) {
            const QString msg = QString::fromUtf8(e.what());
            EXPECT_TRUE(msg.contains(c.mentions)) << e.what();
            EXPECT_FALSE(msg.contains("hunter22")) << e.what();
        }
    }
}

TEST(InstallConfigTest, UnwritableHomeIsAnError)
{
    QTemporaryDir tmp;
    // A plain file cannot contain raridi.ini, so writing fails even for a user whom permission
    // bits would not stop.
    writeText(tmp.filePath("file"), "x");
    EXPECT_THROW(InstallConfig::load(tmp.filePath("file")), ConfigError);
}

TEST(ComputerNameTest, SetNameAndComparison)
{
    setComputerName("  DESK-2 ");
    EXPECT_EQ(computerName(), "DESK-2");
    // An empty name drops the one set before and returns to the host's, which also leaves the
    // shared name reset for later tests.
    setComputerName("");
    EXPECT_EQ(computerName(), hostComputerName());
    EXPECT_FALSE(hostComputerName().isEmpty());

    // Case and outer blanks do not matter, but the whole name must match: DESK-2 is not DESK-20.
    // Two empty names count as the same.
    const std::tuple<const char *, const char *, bool> cases[] = {
        {"desk-2", "DESK-2", true}, {" DESK-2 ", "DESK-2", true}, {"DESK-2", "DESK-20", false},
        {"", "", true},             {"DESK-1", "DESK-2", false},
    };
    for (const auto &[a, b, same] : cases)
        EXPECT_EQ(sameComputer(a, b), same) << a << " / " << b;
}

} // namespace
