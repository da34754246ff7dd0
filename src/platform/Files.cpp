/*
 * Looks up paths without regard to case, vets names, sets owner-only permissions, and writes and
 * copies files, using POSIX calls, Qt and std::filesystem together. Writing centres on
 * PrivateFile: open() makes a part file, file() takes the bytes, and commit() renames the part
 * over the target. copyFile streams into such an object, and copyFolder walks a tree and hands its
 * plain files to copyFile or its databases to the caller's copier. Failures come back as false or
 * nullopt, with a text where the function takes an error pointer.
 */
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <system_error>

namespace fs = std::filesystem;

namespace raridi::platform {

namespace {

fs::path toPath(const QString &s)
{
#ifdef _WIN32
    return fs::path(s.toStdWString());
#else
    return fs::path(QFile::encodeName(s).toStdString());
#endif
}

QString fromPath(const fs::path &p)
{
#ifdef _WIN32
    return QString::fromStdWString(p.wstring());
#else
    return QFile::decodeName(QByteArray::fromStdString(p.string()));
#endif
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Both separators split on every platform, and empty parts vanish: "Sub//x.rpt" gives "Sub" and
// "x.rpt".
QStringList splitRelative(const QString &relativePath)
{
    return relativePath.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
}

// A colon in second place counts as a drive letter on every platform, so "C:x" is refused on Linux
// too.
bool isAbsoluteName(const QString &name)
{
    return name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))
        || QDir::isAbsolutePath(name) || (name.size() >= 2 && name[1] == QLatin1Char(':'));
}

// The slash added to dir keeps "/a/bc" from passing as inside "/a/b". Only the texts are compared,
// so a caller that cares about links passes canonical paths.
bool insideOrSame(const QString &path, const QString &dir)
{
    const QString d = QDir::cleanPath(dir);
    const QString p = QDir::cleanPath(path);
    return p == d || p.startsWith(d.endsWith(QLatin1Char('/')) ? d : d + QLatin1Char('/'));
}

// The default argument is evaluated at each call, so errno is read there and must still be that of
// the failed call.
QString systemError(int code = errno) { return QString::fromLocal8Bit(std::strerror(code)); }

// File systems that keep no permissions of their own, their owner and modes being set
// for the whole mount: FAT and exFAT (a USB stick), NTFS and what FUSE mounts, the
// shares of Windows.
bool keepsNoPermissions(int fd)
{
    struct statfs st {};
    if (::fstatfs(fd, &st) != 0)
        return false;
    // The mask keeps the low 32 bits, so a value such as 0xff534d42 matches even when f_type is a
    // signed type that extended its top bit.
    switch (static_cast<unsigned long>(st.f_type) & 0xffffffffUL) {
    case 0x4d44UL:     // FAT
    case 0x2011bab0UL: // exFAT
    case 0x5346544eUL: // NTFS
    case 0x65735546UL: // FUSE
    case 0x517bUL:     // SMB
    case 0xff534d42UL: // CIFS
    case 0xfe534d42UL: // SMB2
        return true;
    default:
        return false;
    }
}

// Sets the permissions of an open file or folder, whatever the umask made of them.
bool setMode(int fd, mode_t mode)
{
    struct stat st {};
    // 07777 strips the file type but keeps the setuid, setgid and sticky bits, so a mode with one
    // of these set is not taken as equal to 0700.
    if (::fstat(fd, &st) == 0 && (st.st_mode & 07777) == mode)
        return true;
    // A refused fchmod still counts as success where the file system has no permissions to set;
    // otherwise nothing could be written to such a disk.
    return ::fchmod(fd, mode) == 0 || keepsNoPermissions(fd);
}

bool setFolderMode(const QByteArray &name, mode_t mode)
{
    // A link as the last part of the name makes this open fail. Working on the descriptor means
    // that the folder opened is the very one whose mode changes.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool set = setMode(fd, mode);
    ::close(fd);
    return set;
}

// The folder and those above it that are missing, made for their owner alone.
bool makeMissingFolders(const QString &folder, QString *error)
{
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QStringList missing;
    // Climbs until something exists, putting each missing folder in front: for "/a/b/c" with only
    // "/a" there, the list is "/a/b", "/a/b/c", the order mkdir needs. A link that leads nowhere
    // does not "exist", so it is tested for separately and ends the climb.
    for (QString at = clean; !QFileInfo::exists(at) && !QFileInfo(at).isSymLink();) {
        missing.prepend(at);
        const QString up = QFileInfo(at).absolutePath();
        if (up == at)
            break;
        at = up;
    }
    for (const QString &f : missing) {
        const QByteArray name = QFile::encodeName(f);
        const bool made = ::mkdir(name.constData(), 0700) == 0;
        // EEXIST means that the folder appeared since the climb; it is accepted, and its
        // permissions are left alone because made is false.
        if (!made && errno != EEXIST) {
            setError(error, QStringLiteral("Cannot create the folder %1: %2").arg(native(f), systemError()));
            return false;
        }
        if (made && !setFolderMode(name, 0700)) {
            setError(error, QStringLiteral("Cannot make the folder %1 private: %2").arg(native(f), systemError()));
            return false;
        }
    }
    // Reached with an empty list too, so this is what refuses a plain file or a dead link standing
    // at the folder's own path.
    if (!QFileInfo(clean).isDir()) {
        setError(error, QStringLiteral("%1 is not a folder.").arg(native(clean)));
        return false;
    }
    return true;
}

} // namespace

std::optional<QString> findFileNoCase(const QString &dir, const QString &relativePath)
{
    if (relativePath.trimmed().isEmpty() || isAbsoluteName(relativePath))
        return std::nullopt;
    const QStringList parts = splitRelative(relativePath);
    if (parts.isEmpty())
        return std::nullopt;
    QString current = dir;
    // Each part that is found becomes the folder in which the next is sought. When a part turns
    // out to be a file and more parts follow, d.exists() fails and the answer is nullopt.
    for (const QString &part : parts) {
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return std::nullopt;
        const QDir d(current);
        if (!d.exists())
            return std::nullopt;
        const QString exact = d.filePath(part);
        // The link test lets a dead link count as an exact match, as exists() looks at the link's
        // target.
        if (QFileInfo(exact).exists() || QFileInfo(exact).isSymLink()) {
            current = exact;
            continue;
        }
        // The sorted listing keeps the choice repeatable when two entries, such as "FRONT" and
        // "Front", both match "front".
        const QStringList entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                    | QDir::NoDotAndDotDot,
                                                QDir::Name);
        QString found;
        for (const QString &e : entries) {
            if (e.compare(part, Qt::CaseInsensitive) == 0) {
                found = e;
                break;
            }
        }
        if (found.isEmpty())
            return std::nullopt;
        current = d.filePath(found);
    }
    return current;
}

QString pathNoCase(const QString &dir, const QString &relativePath)
{
    if (auto p = findFileNoCase(dir, relativePath))
        return *p;
    return QDir(dir).filePath(relativePath);
}

bool isPlainFileName(const QString &name)
{
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    // The limit is on bytes, not characters: 128 letters "é" take 256 bytes and are refused.
    if (name.toUtf8().size() > 255)
        return false;
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c))
            return false;
        // Catches what the numeric test above lets through: the control characters from 0x80 to
        // 0x9f and the Unicode line and paragraph separators.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            return false;
    }
    return true;
}

std::optional<QString> childPathInside(const QString &dir, const QString &name)
{
    if (name.isEmpty() || isAbsoluteName(name))
        return std::nullopt;
    // Unlike splitRelative, this split keeps empty parts, so "Sub//x.rpt" and "Sub/" are refused
    // by isPlainFileName.
    const QStringList parts = name.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    for (const QString &part : parts)
        if (!isPlainFileName(part))
            return std::nullopt;
    const QString base = QDir::cleanPath(dir);
    const QString result = QDir::cleanPath(base + QLatin1Char('/') + parts.join(QLatin1Char('/')));
    if (!insideOrSame(result, base) || result == base)
        return std::nullopt;
    // A symbolic link inside dir may still lead out of it: the deepest part of the
    // path that exists must really be inside dir (or be dir itself, for a part that
    // is still to be made).
    const QString realDir = QFileInfo(base).canonicalFilePath();
    if (realDir.isEmpty())
        return result; // dir is not there yet: nothing in it can be a link
    // Climbs from the result to the deepest entry that is there. For "Sub/x.rpt" with only Sub
    // present, Sub is checked; with neither present, the climb ends at base and there is no link
    // to check.
    QString probe = result;
    while (probe != base && !QFileInfo(probe).exists() && !QFileInfo(probe).isSymLink())
        probe = QFileInfo(probe).path();
    if (probe != base) {
        const QString realPath = QFileInfo(probe).canonicalFilePath();
        // A dead link has an empty canonical path and is refused, as its target can't be judged. A
        // link that leads back to dir itself is refused too.
        if (realPath.isEmpty() || !insideOrSame(realPath, realDir) || realPath == realDir)
            return std::nullopt;
    }
    return result;
}

// MM is the month and mm the minutes: 7 March 2024 at 09:05 gives "0703240905". With the day
// first, the names do not sort by date.
QString backupStamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("ddMMyyHHmm"));
}

QString dayStamp(const QDate &day)
{
    return day.toString(QStringLiteral("ddMMyy"));
}

// The mode replaces all earlier bits rather than adding to them. Links are followed, so it is the
// target of a link that changes, and a path that does not exist gives false.
bool makePrivate(const QString &path)
{
    std::error_code ec;
    const fs::path p = toPath(path);
    const bool folder = fs::is_directory(p, ec);
    if (ec)
        return false;
    fs::permissions(p, folder ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace, ec);
    return !ec;
}

bool ownFolder(const QString &folder, bool make, bool followLinks, QString *error)
{
    const QString shown = native(folder);
    const QByteArray name = QFile::encodeName(folder);
    struct stat st {};
    // lstat describes a link itself, which lets the S_ISLNK test below refuse it; stat describes
    // what the link leads to, so that folder's type and owner are judged instead.
    int rc = followLinks ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st);
    if (rc != 0 && errno == ENOENT && make) {
        // Made here for its owner alone; when someone else made it first, it is looked at
        // as found.
        const bool made = ::mkdir(name.constData(), 0700) == 0;
        if (!made && errno != EEXIST) {
            setError(error, QStringLiteral("Cannot create the folder %1").arg(shown));
            return false;
        }
        // Looks again without following links, even with followLinks set: a dead link gets here
        // through ENOENT and then EEXIST, and is refused as a link.
        rc = ::lstat(name.constData(), &st);
        // Only a folder made by this call has its mode set; one that was found keeps its own.
        if (made && rc == 0 && S_ISDIR(st.st_mode))
            setFolderMode(name, 0700); // whatever the umask
    }
    if (rc != 0) {
        setError(error, QStringLiteral("The folder %1 cannot be found.").arg(shown));
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        setError(error, QStringLiteral("%1 is a link, not a folder of your own: nothing is written there.").arg(shown));
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        setError(error, QStringLiteral("%1 is not a folder: nothing is written there.").arg(shown));
        return false;
    }
    // The effective user is compared, as that is the identity under which files are created.
    if (st.st_uid != ::geteuid()) {
        setError(error, QStringLiteral("The folder %1 belongs to another user: nothing is written there.").arg(shown));
        return false;
    }
    return true;
}

bool privateFolder(const QString &folder, QString *error)
{
    if (!ownFolder(folder, true, false, error))
        return false;
    // Runs after ownFolder, so a refused folder never has its mode touched. setFolderMode opens
    // the name afresh without following links, so a link put there since the check makes this
    // fail.
    if (!setFolderMode(QFile::encodeName(folder), 0700)) {
        setError(error, QStringLiteral("Cannot make the folder %1 private: %2").arg(native(folder), systemError()));
        return false;
    }
    return true;
}

PrivateFile::PrivateFile(const QString &path) : path_(path)
{
    // The process id and this counter keep part names apart, both between processes and between
    // objects for one path: the first in process 42 for "a.pdf" is "a.pdf.42-1.raridi-part". Lying
    // in the target's folder, the part can be renamed into place.
    static std::atomic<int> files{0};
    part_ = QStringLiteral("%1.%2-%3.raridi-part").arg(path).arg(qint64(::getpid())).arg(++files);
}

// After a commit file_ is closed, so drop() does nothing here; on an early return it removes the
// part file.
PrivateFile::~PrivateFile() { drop(); }

bool PrivateFile::open(QString *error)
{
    // A second open() discards the unfinished part of the first.
    drop();
    const QByteArray name = QFile::encodeName(part_);
    // O_EXCL fails if the name is taken, so nothing already there is written into. The umask can
    // only remove bits from 0600, and setMode below restores them.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(native(path_), systemError()));
        return false;
    }
    // With AutoCloseHandle, file_ takes over the descriptor and closes it in close().
    if (!setMode(fd, 0600) || !file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(native(path_), systemError()));
        ::close(fd);
        ::unlink(name.constData());
        return false;
    }
    return true;
}

// The order matters: flush() hands Qt's buffer to the system, fsync() puts it on the disk, and
// only then does the rename show it under the real name, so a crash can't leave a half-written
// file there. Success or failure, file_ ends up closed, and a second commit() reports that it is
// not open.
bool PrivateFile::commit(QString *error)
{
    if (!file_.isOpen()) {
        setError(error, QStringLiteral("cannot write %1: it is not open").arg(native(path_)));
        return false;
    }
    QString why;
    bool ok = file_.flush();
    if (!ok)
        why = file_.errorString();
    if (ok && ::fsync(file_.handle()) != 0) {
        ok = false;
        // Taken at once, since the close and unlink that follow may change errno.
        why = systemError();
    }
    file_.close();
    if (ok && ::rename(QFile::encodeName(part_).constData(), QFile::encodeName(path_).constData()) != 0) {
        ok = false;
        why = systemError();
    }
    // Only the part file is removed; whatever stood at path_ is untouched.
    if (!ok) {
        ::unlink(QFile::encodeName(part_).constData());
        setError(error, QStringLiteral("cannot write %1: %2").arg(native(path_), why));
    }
    return ok;
}

void PrivateFile::drop()
{
    // An open file_ is the sign that a part file exists. Callers must therefore leave closing to
    // commit() or drop(): after a close() through file(), neither would remove the part.
    if (!file_.isOpen())
        return;
    file_.close();
    ::unlink(QFile::encodeName(part_).constData());
}

bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *error)
{
    PrivateFile f(path);
    if (!f.open(error))
        return false;
    // On a short write the destructor of f removes the part. Bytes may still sit in a buffer after
    // a full count, so a full disk may show up only in commit().
    if (f.file().write(bytes) != bytes.size()) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(native(path), f.file().errorString()));
        return false;
    }
    return f.commit(error);
}

bool copyFile(const QString &from, const QString &to, bool overwrite, QString *error)
{
    std::error_code ec;
    const fs::path src = toPath(from);
    const fs::path dst = toPath(to);
    if (!fs::is_regular_file(src, ec)) {
        setError(error, QStringLiteral("The file %1 does not exist.").arg(native(from)));
        return false;
    }
    if (!overwrite && fs::exists(dst, ec)) {
        setError(error, QStringLiteral("The file %1 exists already.").arg(native(to)));
        return false;
    }
    // Compares the files themselves, not their names, so a link or a second hard link to the
    // source is caught. With no target yet the answer is false and the copy goes on.
    if (fs::equivalent(src, dst, ec)) {
        setError(error, QStringLiteral("Cannot copy %1 onto itself.").arg(native(from)));
        return false;
    }
    // Comes after the checks, so a refused copy leaves no new folders behind.
    if (!makeMissingFolders(QFileInfo(to).absolutePath(), error))
        return false;
    QFile in(from);
    PrivateFile out(to);
    QString why;
    if (!in.open(QIODevice::ReadOnly)) {
        why = in.errorString();
    } else if (out.open(&why)) {
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        qint64 n = 0;
        // n tells afterwards how the loop ended: below zero the read failed, above zero a write
        // fell short, and zero is the end of the source. Only the last leads to commit();
        // otherwise the destructor of out drops the part.
        while ((n = in.read(chunk.data(), chunk.size())) > 0)
            if (out.file().write(chunk.constData(), n) != n)
                break;
        if (n < 0)
            why = in.errorString();
        else if (n > 0)
            why = out.file().errorString();
        else if (out.commit(&why))
            return true;
    }
    setError(error, QStringLiteral("Cannot copy %1 to %2: %3").arg(native(from), native(to), why));
    return false;
}

bool copyFolder(const QString &from, const QString &to, QString *error,
                const QStringList &skipTopLevel, const FileCopier &copyDatabase)
{
    static const QRegularExpression database(QStringLiteral("\\.db$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sideFile(QStringLiteral("\\.db-(wal|shm|journal)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    std::error_code ec;
    const fs::path src = toPath(from);
    if (!fs::is_directory(src, ec)) {
        setError(error, QStringLiteral("The folder %1 does not exist.").arg(native(from)));
        return false;
    }
    const fs::path dst = toPath(to);
    // Must precede fs::canonical below, which needs the destination to exist.
    if (!makeMissingFolders(to, error))
        return false;
    const fs::path realSrc = fs::canonical(src, ec);
    const fs::path realDst = fs::canonical(dst, ec);
    if (realSrc == realDst) {
        setError(error, QStringLiteral("Cannot copy %1 onto itself.").arg(native(from)));
        return false;
    }
    // With no options set, links to folders are not descended into, so a link that forms a loop
    // can't trap the walk.
    fs::recursive_directory_iterator it(src, fs::directory_options::none, ec);
    if (ec) {
        setError(error, QStringLiteral("Cannot read the folder %1: %2")
                            .arg(native(from), QString::fromStdString(ec.message())));
        return false;
    }
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        const fs::directory_entry &entry = *it;
        const fs::path rel = entry.path().lexically_relative(src);
        const fs::path target = dst / rel;
        std::error_code e2;
        // Names are skipped only directly below the source: with "Backup" given, "Backup" is left
        // out but "Reports/Backup" is copied.
        if (it.depth() == 0) {
            const QString top = fromPath(rel);
            bool skip = false;
            for (const QString &name : skipTopLevel)
                skip = skip || top.compare(name, Qt::CaseInsensitive) == 0;
            if (skip) {
                // Without this, continue would still step down into the skipped folder.
                it.disable_recursion_pending();
                continue;
            }
        }
        // Tested first, because is_directory and is_regular_file follow links and would treat a
        // link as its target. The old target is removed since copy_symlink fails on an existing
        // name; if the removal failed, copy_symlink reports it.
        if (entry.is_symlink(e2)) {
            fs::remove(target, e2);
            e2.clear();
            fs::copy_symlink(entry.path(), target, e2);
        } else if (entry.is_directory(e2)) {
            // The destination itself (or a folder under it) is not copied into itself.
            if (fs::equivalent(entry.path(), realDst, e2)) {
                it.disable_recursion_pending();
                continue;
            }
            // A failed comparison is not a failed copy, so its error must not reach the check at
            // the end of the loop body.
            e2.clear();
            QString why;
            if (!makeMissingFolders(fromPath(target), &why)) {
                setError(error, why);
                return false;
            }
        } else if (entry.is_regular_file(e2)) {
            const QString name = fromPath(entry.path().filename());
            // Case is ignored: "Main.DB" is a database and "Main.db-WAL" a side file. Databases
            // without a copier stop here, so the call below never meets an empty copyDatabase.
            if (sideFile.match(name).hasMatch() || (database.match(name).hasMatch() && !copyDatabase))
                continue;
            QString why;
            const bool copied = database.match(name).hasMatch()
                                    ? copyDatabase(fromPath(entry.path()), fromPath(target), &why)
                                    : copyFile(fromPath(entry.path()), fromPath(target), true, &why);
            if (!copied) {
                setError(error, why);
                return false;
            }
        }
        if (e2) {
            setError(error, QStringLiteral("Cannot copy %1: %2")
                                .arg(native(fromPath(entry.path())), QString::fromStdString(e2.message())));
            return false;
        }
    }
    // A failed increment(ec) turns the iterator into the end iterator, so the loop can finish
    // without reaching its own check; this one keeps a partial copy from passing as complete.
    if (ec) {
        setError(error, QStringLiteral("Cannot read the folder %1: %2")
                            .arg(native(from), QString::fromStdString(ec.message())));
        return false;
    }
    return true;
}

bool diskIsFull(const QString &folder)
{
    constexpr unsigned long long kRoomNeeded = 1024 * 1024;
    QString at = QFileInfo(folder).absoluteFilePath();
    for (;;) {
        struct statvfs st {};
        // f_bavail counts blocks open to ordinary users. With blocks of 4096 bytes, 200 of them
        // make 819200 bytes, which is full, while 256 make exactly 1 MiB, which is not. The cast
        // comes first so that the product is computed in the wide type.
        if (::statvfs(QFile::encodeName(at).constData(), &st) == 0)
            return static_cast<unsigned long long>(st.f_bavail) * st.f_frsize < kRoomNeeded;
        const QString up = QFileInfo(at).absolutePath();
        // Even the root gave no answer; not knowing counts as not full.
        if (up == at)
            return false;
        at = up;
    }
}

} // namespace raridi::platform
