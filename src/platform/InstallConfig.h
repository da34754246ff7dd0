#pragma once
// raridi.ini in the home folder: the installation's settings. Which database engine
// holds the data files, how the server is reached, the installation's database
// password and the name of this desktop.
//
//   [Database]
//   Backend=sqlite            ; or postgres
//   Host=localhost
//   Port=5432
//   User=raridi
//   Password=...              ; when absent: the installation default
//   HoldLimit=50              ; seconds a transaction may stand idle on the server
//   [Workstation]
//   Name=OFFICE-1             ; when absent: the host name
//
// The database password is held in memory only: describe() and every message masks
// it, and the default file written here does not contain it.

#include <QString>
#include <stdexcept>

namespace raridi::platform {

// raridi.ini cannot be read, or holds a value that is not allowed. what() names the
// file, the key and what is wrong (never a password).
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Backend { Sqlite, Postgres };

class InstallConfig {
public:
    static constexpr const char *DefaultDbPassword = "pinetreevalleyriver";
    static constexpr const char *FileName = "raridi.ini";

    InstallConfig(); // the defaults: sqlite, localhost:5432, user raridi, host name

    // Reads home/raridi.ini; writes the commented default file first when it is
    // missing. Throws ConfigError when it cannot be written or read, or when Backend
    // or Port holds a value that is not allowed.
    static InstallConfig load(const QString &home);
    // Reads one file without writing anything; a missing file gives the defaults.
    static InstallConfig readFile(const QString &path);
    // Writes the commented default file (it holds no password). False with a
    // message in *error when it cannot.
    static bool writeDefaultFile(const QString &path, QString *error = nullptr);
    static QString filePathIn(const QString &home);

    Backend backend() const { return backend_; }
    QString backendName() const; // "sqlite" or "postgres"
    QString host() const { return host_; }
    int port() const { return port_; }
    QString user() const { return user_; }
    // The installation's database password. Never log or show it.
    const QString &databasePassword() const { return password_; }
    bool passwordIsDefault() const { return password_ == QLatin1String(DefaultDbPassword); }
    // Database/HoldLimit: the seconds a desktop's unfinished transaction may stand idle on
    // the database server before the server ends it (db::setHoldLimitSeconds); 0 when
    // not set (the program's default).
    int holdLimitSeconds() const { return holdLimit_; }
    // Workstation/Name when set, else the host name; trimmed.
    QString workstation() const { return workstation_; }
    QString sourceFile() const { return file_; } // empty when built in memory

    void setBackend(Backend b) { backend_ = b; }
    void setHost(const QString &h) { host_ = h; }
    void setPort(int p) { port_ = p; }
    void setUser(const QString &u) { user_ = u; }
    void setDatabasePassword(const QString &p) { password_ = p; }
    void setWorkstation(const QString &w);

    // The settings for a log or an about box, one "Key: value" per line; the
    // password is shown as "********".
    QString describe() const;

private:
    Backend backend_ = Backend::Sqlite;
    QString host_;
    int port_ = 5432;
    int holdLimit_ = 0;
    QString user_;
    QString password_;
    QString workstation_;
    QString file_;
};

} // namespace raridi::platform
