/*
 * Builds the settings in layers: the constructor puts the defaults in place, then readFile goes
 * through the ini text line by line and overwrites what it finds. load is the usual way in; it
 * writes the template when no file is there and then reads it back through the same parser. The
 * first malformed line or refused value ends the reading with a ConfigError, while unknown
 * sections and keys are passed over in silence.
 */
#include "platform/InstallConfig.h"

#include "platform/ComputerName.h"
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace raridi::platform {

namespace {

// The active lines repeat the constructor's defaults, so a freshly written file changes nothing
// when it is read back. Once written they override the constructor, so a default changed there
// must be changed here too. Password, HoldLimit and Name are commented out and leave their
// defaults in force.
const char kDefaultFile[] =
    "; raridi installation settings.\n"
    "; Lines that begin with ';' are comments. Names are not case-sensitive.\n"
    "\n"
    "[Database]\n"
    "; sqlite: the data files are in this folder (<name>.db).\n"
    "; postgres: the data files are databases of a PostgreSQL server.\n"
    "Backend=sqlite\n"
    "\n"
    "; The server, for Backend=postgres.\n"
    "Host=localhost\n"
    "Port=5432\n"
    "User=raridi\n"
    "\n"
    "; The installation's database password, the same for every data file.\n"
    "; Without this line the installation default is used.\n"
    "; Password=\n"
    "\n"
    "; PostgreSQL: how many seconds a desktop's unfinished work may stand idle on the\n"
    "; server (a desktop that hangs or sleeps) before the server ends it, freeing what it\n"
    "; holds for the other desktops. Without this line: 50.\n"
    "; HoldLimit=50\n"
    "\n"
    "[Workstation]\n"
    "; The name of this desktop (document numbers are reserved per desktop).\n"
    "; Without this line the host name is used.\n"
    "; Name=\n";

// Takes off one enclosing pair of double quotes. The caller trims first, so quotes are the way to
// keep outer spaces: " a " in quotes keeps both blanks. There are no escapes; inner quotes stay as
// they are.
QString unquote(const QString &v)
{
    // The size test keeps a lone quote character from counting as both the opening and the closing
    // one.
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        return v.mid(1, v.size() - 2);
    return v;
}

} // namespace

InstallConfig::InstallConfig()
    : host_(QStringLiteral("localhost")),
      user_(QStringLiteral("raridi")),
      password_(QString::fromLatin1(DefaultDbPassword)),
      workstation_(hostComputerName())
{
}

QString InstallConfig::filePathIn(const QString &home)
{
    return QDir(home).filePath(QString::fromLatin1(FileName));
}

QString InstallConfig::backendName() const
{
    return backend_ == Backend::Postgres ? QStringLiteral("postgres") : QStringLiteral("sqlite");
}

void InstallConfig::setWorkstation(const QString &w)
{
    // A blank name counts as none, so the workstation falls back to the host name instead of
    // becoming empty.
    workstation_ = w.trimmed().isEmpty() ? hostComputerName() : w.trimmed();
}

bool InstallConfig::writeDefaultFile(const QString &path, QString *error)
{
    // The result is not looked at: a folder that could not be made shows up as the failure to open
    // the file just below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and puts it under the real name only in commit(), so a
    // failed write leaves no half-written settings file. The order of the tests matters: commit()
    // is reached only after a successful write.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text) || f.write(kDefaultFile) < 0 || !f.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), f.errorString());
        return false;
    }
    // It may hold the database password: for the owner alone.
    if (!makePrivate(path)) {
        if (error)
            *error = QStringLiteral("Cannot make %1 private").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

// When a key is repeated, the later line wins. An empty Host, User or Password line changes
// nothing, but an empty Name sets the host name again.
InstallConfig InstallConfig::readFile(const QString &path)
{
    InstallConfig c;
    // Set before the file is looked for, so sourceFile() gives the path even when the file is
    // missing and the defaults are returned.
    c.file_ = path;
    QFile f(path);
    if (!f.exists())
        return c;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ConfigError(QStringLiteral("Cannot read %1: %2")
                              .arg(QDir::toNativeSeparators(path), f.errorString())
                              .toStdString());
    const QString where = QDir::toNativeSeparators(path);
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF))) // a byte-order mark left by an editor
        text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QString section;
    int lineNo = 0;
    for (QString line : lines) {
        // Counted before blank and comment lines are skipped, so that the number in a message
        // matches the one an editor shows.
        ++lineNo;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        // "[ Database ]" becomes "database". Keys above the first header have an empty section and
        // are ignored, though they must still have the Name=value form.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Covers both a line without '=' (-1) and one with nothing before it (0, as in "=5").
        if (eq <= 0)
            throw ConfigError(QStringLiteral("%1, line %2: expected Name=value").arg(where).arg(lineNo).toStdString());
        const QString key = line.left(eq).trimmed().toLower();
        // Only the first '=' separates, so "Password=a=b" gives "a=b". A ';' after a value does
        // not start a comment: "Port=5432 ; main" is refused as a port.
        const QString value = unquote(line.mid(eq + 1).trimmed());
        if (section == QLatin1String("database")) {
            if (key == QLatin1String("backend")) {
                const QString b = value.toLower();
                if (b == QLatin1String("sqlite"))
                    c.backend_ = Backend::Sqlite;
                else if (b == QLatin1String("postgres") || b == QLatin1String("postgresql"))
                    c.backend_ = Backend::Postgres;
                else
                    throw ConfigError(QStringLiteral("%1, line %2: Backend must be sqlite or postgres, not \"%3\"")
                                          .arg(where).arg(lineNo).arg(value).toStdString());
            } else if (key == QLatin1String("host")) {
                if (!value.isEmpty())
                    c.host_ = value;
            } else if (key == QLatin1String("port")) {
                bool ok = false;
                const int p = value.toInt(&ok);
                // Empty text is not a number either, so "Port=" is an error, where "Host=" keeps
                // the default.
                if (!ok || p < 1 || p > 65535)
                    throw ConfigError(QStringLiteral("%1, line %2: Port must be a number from 1 to 65535, not \"%3\"")
                                          .arg(where).arg(lineNo).arg(value).toStdString());
                c.port_ = p;
            } else if (key == QLatin1String("holdlimit")) {
                bool ok = false;
                const int s = value.toInt(&ok);
                // 0 is refused here because holdLimitSeconds() returns it for "not set".
                if (!ok || s < 1 || s > 3600)
                    throw ConfigError(QStringLiteral("%1, line %2: HoldLimit must be a number of seconds from 1 to 3600, "
                                                     "not \"%3\"")
                                          .arg(where).arg(lineNo).arg(value).toStdString());
                c.holdLimit_ = s;
            } else if (key == QLatin1String("user")) {
                if (!value.isEmpty())
                    c.user_ = value;
            } else if (key == QLatin1String("password")) {
                // An empty line keeps the default; the value is never echoed.
                if (!value.isEmpty())
                    c.password_ = value;
            }
        } else if (section == QLatin1String("workstation")) {
            if (key == QLatin1String("name"))
                c.setWorkstation(value);
        }
    }
    return c;
}

InstallConfig InstallConfig::load(const QString &home)
{
    const QString path = filePathIn(home);
    if (!QFileInfo::exists(path)) {
        QString error;
        if (!writeDefaultFile(path, &error))
            throw ConfigError(error.toStdString());
    }
    return readFile(path);
}

QString InstallConfig::describe() const
{
    QStringList lines;
    if (!file_.isEmpty())
        lines << QStringLiteral("Settings file: %1").arg(QDir::toNativeSeparators(file_));
    lines << QStringLiteral("Backend: %1").arg(backendName());
    if (backend_ == Backend::Postgres) {
        lines << QStringLiteral("Server: %1:%2").arg(host_).arg(port_);
        lines << QStringLiteral("User: %1").arg(user_);
    }
    // A fixed text, so that neither the length of the password nor whether it is the default can
    // be told from it.
    lines << QStringLiteral("Database password: ********");
    lines << QStringLiteral("Workstation: %1").arg(workstation_);
    return lines.join(QLatin1Char('\n'));
}

} // namespace raridi::platform
