#pragma once
// Files and folders: look-ups that ignore case (as the original's file system did),
// checks for names that come from data, and the copy helpers of the backups.

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace raridi::platform {

// The path of dir/relativePath as it is on disk, each part of relativePath
// ("Reports/FeeBill.rpt", "front.jpg") matched without regard to case; an exact
// match is preferred, else the first match in name order. nullopt when nothing
// matches, when relativePath is empty or absolute, or when a part is "." or "..".
// dir itself is taken as given.
std::optional<QString> findFileNoCase(const QString &dir, const QString &relativePath);

// findFileNoCase, else dir + "/" + relativePath as given (for a file to be made).
QString pathNoCase(const QString &dir, const QString &relativePath);

// True for a plain file name: not empty, not ".", no "..", no "/" or "\\", none of
// : * ? " < > |, no control characters, at most 255 bytes in UTF-8.
// Names that come from data (organisation short names, layout names) must pass
// before they become part of a path.
bool isPlainFileName(const QString &name);

// dir + "/" + name when every part of name ("x.rpt", "Sub/x.rpt") is a plain file
// name and the result stays inside dir (also after symbolic links, where the path
// exists); nullopt otherwise.
std::optional<QString> childPathInside(const QString &dir, const QString &name);

// Stamps of dated backup names: "ddmmyyhhmm" (24-hour clock) and "ddmmyy".
QString backupStamp(const QDateTime &when);
QString dayStamp(const QDate &day);

// A file that the program writes for its user (a PDF, a layout, a copy): readable and
// writable by its owner alone (0600) from its first byte, whatever the umask. It is
// written under a passing name beside `path` and takes the place of `path` at commit(),
// whole and on the disk; a file that was there is replaced, never written into (a
// program that has it open keeps the old one, and so do its permissions), and a write
// that fails or is dropped leaves it as it was. The folder must be there.
//
//   platform::PrivateFile f(path);
//   if (!f.open(&why) || f.file().write(bytes) != bytes.size() || !f.commit(&why)) ...
class PrivateFile {
public:
    explicit PrivateFile(const QString &path);
    ~PrivateFile(); // a file not committed is dropped
    PrivateFile(const PrivateFile &) = delete;
    PrivateFile &operator=(const PrivateFile &) = delete;

    bool open(QString *error = nullptr);
    // Open for writing between open() and commit().
    QFile &file() { return file_; }
    bool commit(QString *error = nullptr);
    void drop();

private:
    QString path_, part_;
    QFile file_;
};

// The whole file at once, as PrivateFile writes it.
bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Copies one file, as PrivateFile writes it (for its owner alone, put in place only when
// whole). Without overwrite an existing target is an error. Missing folders of the target
// are created, for their owner alone (0700).
bool copyFile(const QString &from, const QString &to, bool overwrite = false,
              QString *error = nullptr);

// Makes a file readable and writable by its owner alone (0600) or a folder usable
// by its owner alone (0700), whatever the umask. Data files, their folder and
// raridi.ini are kept so: they hold the school's records and the database password.
// False when the permissions cannot be set.
bool makePrivate(const QString &path);

// Checks a folder that the program writes its user's outputs into (exports, text
// prints, report text files): it must be a folder of the user's own, not a symbolic link
// in its place nor a folder that another user owns. A missing folder is made, for its
// owner alone (0700), when `make` is set and its parent is a folder; a folder that is
// there keeps its permissions. False with a message in *error when the folder is refused
// or cannot be made. `followLinks` takes a link that leads to a folder of the user's own
// (a home folder given through a link) as that folder.
bool ownFolder(const QString &folder, bool make, bool followLinks = false, QString *error = nullptr);

// A folder of the program's own (Exports, Backup and its dated folders, Runs): made when
// missing, its parent being there, and for its owner alone (0700) whether made now or
// found, whatever the umask. Refused as ownFolder refuses: a link or a file in its place,
// a folder that another user owns. On a file system that keeps no permissions (a USB
// stick's FAT) there are none to set. False with the reason in *error.
bool privateFolder(const QString &folder, QString *error = nullptr);

// Copies a folder with everything in it into `to` (created when missing; files
// already there are overwritten). The folders it makes are for their owner alone (0700)
// and every file it copies is, as copyFile copies it. When `to` lies inside `from` (a backup of the home
// folder into its own Backup folder) that part is not copied into itself. Symbolic
// links are copied as links. Entries of `from` named in skipTopLevel (compared
// without regard to case) are left out with all they hold. A file named as a data
// file ("*.db") is never read here: copyDatabase copies it (through the database, as
// a plain read beside an open connection would drop that connection's locks), and it
// is left out when none is given; its side files ("-wal", "-shm", "-journal") are
// always left out, the copy of the database holding what they hold. Returns false
// with a message at the first failure.
using FileCopier = std::function<bool(const QString &from, const QString &to, QString *error)>;
bool copyFolder(const QString &from, const QString &to, QString *error = nullptr,
                const QStringList &skipTopLevel = {}, const FileCopier &copyDatabase = {});

// True when the disk that holds the folder (or, while the folder is not made yet, its
// nearest existing parent) has next to no room left for the program: less than
// 1 MiB. For telling a full disk from other reasons once a write there has failed.
bool diskIsFull(const QString &folder);

} // namespace raridi::platform
