#pragma once
// Where the organisation database and the organisations' data files live: SQLite
// files in the home folder (Main.db, <Datafile>.db) or PostgreSQL databases
// (raridi_main, raridi_<datafile>), as the installation chooses.

#include "db/Connection.h"

#include <QString>
#include <memory>

namespace raridi::shell {

// A whole-file step (delete, rename) refused because another program has the data
// file open; message() says so in the clerk's words.
class DataFileOpenElsewhere : public db::Error {
public:
    using db::Error::Error;
};

class DataFiles {
public:
    virtual ~DataFiles() = default;
    // The organisation database, made from the template when it is missing.
    virtual db::Connection openMain() = 0;
    // How the data file of a short name is reached.
    virtual db::ConnectionInfo info(const QString &shortName) const = 0;
    virtual bool exists(const QString &shortName) = 0;
    // A new data file from the template (throws db::Error; refuses to replace one).
    virtual void create(const QString &shortName) = 0;
    // Removes a data file that nobody has open (throws DataFileOpenElsewhere, db::Error).
    virtual void drop(const QString &shortName) = 0;
    // Renames a data file that nobody has open (throws DataFileOpenElsewhere, db::Error).
    virtual void rename(const QString &from, const QString &to) = 0;
    // Keeps a copy of the data file before it is deleted; returns where it went
    // (throws db::Error when no copy could be made).
    virtual QString backup(const QString &shortName) = 0;

    db::Connection open(const QString &shortName) { return db::Connection::open(info(shortName)); }
    // Throws DataFileOpenElsewhere, "<short name> is open on another desktop: close it
    // there first", while another program (or another connection of this one) has the
    // data file open, or "<short name> is being worked on by Repair Database on DESK-2:
    // try again when it is done" while a tool holds it; db::Error when that cannot be
    // told.
    void refuseWhileOpen(const QString &shortName) const;
};

// The data files of the home folder with the installation's backend (raridi.ini).
std::unique_ptr<DataFiles> installationDataFiles(const QString &home);

} // namespace raridi::shell

namespace raridi::shell {

// The data files of `home` on SQLite, or on the PostgreSQL server reached by
// `server` (libpq "host=... port=... user=..." without database and password), each
// data file a database named databasePrefix + the short name in lower case (empty
// prefix: "raridi_"; tests give each run a prefix of its own).
std::unique_ptr<DataFiles> sqliteDataFiles(const QString &home);
std::unique_ptr<DataFiles> postgresDataFiles(const QString &home, const QString &server,
                                             const QString &password, const QString &databasePrefix = {});

} // namespace raridi::shell
