#pragma once
// A full disk under one folder, as SQLite meets it, without a full disk: while a
// FullDisk lives, the SQLite files opened under the folder (data files, their
// journals and shared memory) may grow by `room` bytes in all; a write past that
// fails as the system fails it on a full disk (SQLITE_FULL, "no space left" for the
// shared memory), after the part that fitted was written. Files elsewhere are not
// touched.
//
//   FullDisk full(home);          // no room at all
//   EXPECT_THROW(db::Schema::createDataFile(...), db::DiskFull);
//
// For tests that cannot mount a small file system (not root, or no mount allowed).

#include <QString>
#include <vector>

namespace raridi::test {

class FullDisk {
public:
    explicit FullDisk(const QString &folder, long long room = 0);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    // Writes refused so far.
    int refused() const;
};

// What SQLite asks of the files under a folder while a SqliteFileLog lives, in order:
// each write and each sync (a file's data made to reach the disk), with the file's path.
// For telling what a save has put on the disk before it returned. Through the same file
// system in place of SQLite's own as FullDisk.
//
//   SqliteFileLog log(folder);   save(...);   for (auto &e : log.events()) ...
class SqliteFileLog {
public:
    explicit SqliteFileLog(const QString &folder);
    ~SqliteFileLog();
    SqliteFileLog(const SqliteFileLog &) = delete;
    SqliteFileLog &operator=(const SqliteFileLog &) = delete;

    struct Event {
        enum Kind { Write, Sync } kind;
        QString file;
    };
    std::vector<Event> events() const;
};

// A small file system of its own mounted on `folder` (tmpfs of `bytes`), for a real
// full disk. Unmounted when it goes. mounted() is false when mounting is not allowed
// (not root, no tmpfs): a test skips that variant then.
class SmallDisk {
public:
    SmallDisk(const QString &folder, long long bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    // Fills what room is left with a file `name` in the folder; room() frees it.
    void fill(const QString &name = QStringLiteral("filler"));
    void room();

private:
    QString folder_, filler_, why_;
    bool mounted_ = false;
};

} // namespace raridi::test
