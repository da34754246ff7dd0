/*
 * Wraps SQLite's default file system in a shim and registers it as the new default, so that files
 * of connections opened afterwards pass their calls through it to the real file. On the way,
 * writes are noted and charged against the room, growing shared memory is charged and syncs are
 * noted. FullDisk and SqliteFileLog only set and clear fields of one process-wide State, so a
 * second one of either kind alive at the same time replaces the first one's settings. SmallDisk
 * shares none of this and runs the system's mount command.
 */
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <sqlite3.h>
#include <string>

namespace raridi::test {

namespace {

// The file as SQLite sees it through the shim: the shim's own part first, the real
// file's after it.
struct ShimFile {
    // Must stay the first member: SQLite holds a sqlite3_file pointer to it, and the shim
    // functions cast that pointer back to ShimFile.
    sqlite3_file base;
    sqlite3_file *real;
    const char *name; // SQLite keeps it until the file is closed
};

struct State {
    std::mutex logMutex; // the log is written by any connection's thread
    std::string logFolder;
    std::vector<SqliteFileLog::Event> log;
    sqlite3_vfs *real = nullptr;
    sqlite3_vfs shim{};
    sqlite3_io_methods methods{};
    std::string folder;
    long long room = 0;
    int refused = 0;
    bool active = false;
    int lastErrno = 0;
};

State &state()
{
    // Built at the first call, because install() already needs it while the program's static
    // objects are being set up.
    static State s;
    return s;
}

sqlite3_file *real(sqlite3_file *f) { return reinterpret_cast<ShimFile *>(f)->real; }

// The file lies under the full folder.
bool watched(sqlite3_file *f)
{
    const State &s = state();
    // The name is null for a temporary file that SQLite opens without one; such a file is not
    // watched. The folder ends in a slash, so /a/home/ matches /a/home/x.db but not /a/home2/x.db.
    const char *name = reinterpret_cast<ShimFile *>(f)->name;
    return s.active && name && !s.folder.empty() && std::strncmp(name, s.folder.c_str(), s.folder.size()) == 0;
}

void note(sqlite3_file *f, SqliteFileLog::Event::Kind kind)
{
    State &s = state();
    const char *name = reinterpret_cast<ShimFile *>(f)->name;
    std::lock_guard lock(s.logMutex);
    if (name && !s.logFolder.empty() && std::strncmp(name, s.logFolder.c_str(), s.logFolder.size()) == 0)
        s.log.push_back({kind, QFile::decodeName(name)});
}

// One more byte than there is room for is refused.
bool takeRoom(sqlite3_file *f, long long end)
{
    State &s = state();
    auto *file = reinterpret_cast<ShimFile *>(f);
    if (!watched(f))
        return true;
    sqlite3_int64 size = 0;
    if (file->real->pMethods->xFileSize(file->real, &size) != SQLITE_OK)
        return true;
    // Only growth past the present end costs room. In a file of 8192 bytes, a write of 4096 at 0
    // ends at 4096, growth is -4096, and it passes even with no room left.
    const long long growth = end - size;
    if (growth <= 0)
        return true;
    if (growth > s.room) {
        ++s.refused;
        s.lastErrno = ENOSPC;
        return false;
    }
    // Taken before the real write is made; truncating a file later gives nothing back.
    s.room -= growth;
    return true;
}

int shimClose(sqlite3_file *f)
{
    sqlite3_file *r = real(f);
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    return rc;
}
int shimRead(sqlite3_file *f, void *p, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), p, n, at); }
int shimWrite(sqlite3_file *f, const void *p, int n, sqlite3_int64 at)
{
    // Noted before the room is checked, so the log holds refused writes as well.
    note(f, SqliteFileLog::Event::Write);
    if (!takeRoom(f, at + n)) {
        // What fitted is written, as on a real disk.
        sqlite3_int64 size = 0;
        real(f)->pMethods->xFileSize(real(f), &size);
        // With 4096 bytes in the file, room 1000 and a write of 4096 at 4096, takeRoom refuses and
        // leaves the room as it is; min(4096, 4096 + 1000 - 4096) then lets 1000 bytes through,
        // and the room drops to 0. A write starting beyond the reach of the room gives a negative
        // figure, raised to 0, and nothing is written.
        const long long fits = std::max<long long>(0, std::min<long long>(n, size + state().room - at));
        if (fits > 0) {
            real(f)->pMethods->xWrite(real(f), p, int(fits), at);
            state().room = std::max<long long>(0, state().room - (at + fits - size));
        }
        return SQLITE_FULL;
    }
    return real(f)->pMethods->xWrite(real(f), p, n, at);
}
int shimTruncate(sqlite3_file *f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int shimSync(sqlite3_file *f, int flags)
{
    note(f, SqliteFileLog::Event::Sync);
    return real(f)->pMethods->xSync(real(f), flags);
}
int shimFileSize(sqlite3_file *f, sqlite3_int64 *size) { return real(f)->pMethods->xFileSize(real(f), size); }
int shimLock(sqlite3_file *f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int shimUnlock(sqlite3_file *f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int shimCheckReservedLock(sqlite3_file *f, int *out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int shimFileControl(sqlite3_file *f, int op, void *arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int shimSectorSize(sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); }
int shimDeviceCharacteristics(sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int shimShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    // The shared memory of a watched file grows only while there is room.
    State &s = state();
    if (extend && watched(f)) {
        // Checked before the real file is asked, and with no partial success as for a write: with
        // room 1000, a region of 32768 bytes is refused and the 1000 stay.
        if (s.room < size) {
            ++s.refused;
            s.lastErrno = ENOSPC;
            *out = nullptr;
            return SQLITE_IOERR_SHMSIZE;
        }
        s.room -= size;
    }
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int shimShmLock(sqlite3_file *f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); }
void shimShmBarrier(sqlite3_file *f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shimShmUnmap(sqlite3_file *f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); }

int shimOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    State &s = state();
    auto *file = reinterpret_cast<ShimFile *>(f);
    // The real file's object lies right behind this one in the block that SQLite allocates;
    // szOsFile in install() makes it large enough for both.
    file->real = reinterpret_cast<sqlite3_file *>(file + 1);
    // Cleared first, so that a non-null value after the call shows that the real open set it and
    // the file needs closing.
    file->real->pMethods = nullptr;
    file->name = name;
    const int rc = s.real->xOpen(s.real, name, file->real, flags, outFlags);
    // Closed through the shim even when the open failed halfway.
    f->pMethods = file->real->pMethods ? &s.methods : nullptr;
    return rc;
}

int shimLastError(sqlite3_vfs *, int n, char *out)
{
    State &s = state();
    // The real file system knows nothing of an error made by the shim, so ENOSPC is handed over
    // here, once, with an empty message.
    if (s.lastErrno) {
        const int e = s.lastErrno;
        s.lastErrno = 0;
        if (n > 0 && out)
            out[0] = 0;
        return e;
    }
    return s.real->xGetLastError(s.real, n, out);
}

void install()
{
    State &s = state();
    // A second run would find the shim itself as the default and make it forward to itself.
    if (s.real)
        return;
    s.real = sqlite3_vfs_find(nullptr);
    // Copied whole, so that the functions not replaced below, such as deleting a file, keep
    // working with the real one's data.
    s.shim = *s.real;
    s.shim.iVersion = std::min(s.real->iVersion, 3);
    s.shim.zName = "raridi_full_disk";
    s.shim.pNext = nullptr;
    s.shim.szOsFile = int(sizeof(ShimFile)) + s.real->szOsFile;
    s.shim.xOpen = shimOpen;
    s.shim.xGetLastError = shimLastError;
    sqlite3_io_methods &m = s.methods;
    m.iVersion = 2; // no memory-mapped reads: every write comes through xWrite
    m.xClose = shimClose;
    m.xRead = shimRead;
    m.xWrite = shimWrite;
    m.xTruncate = shimTruncate;
    m.xSync = shimSync;
    m.xFileSize = shimFileSize;
    m.xLock = shimLock;
    m.xUnlock = shimUnlock;
    m.xCheckReservedLock = shimCheckReservedLock;
    m.xFileControl = shimFileControl;
    m.xSectorSize = shimSectorSize;
    m.xDeviceCharacteristics = shimDeviceCharacteristics;
    m.xShmMap = shimShmMap;
    m.xShmLock = shimShmLock;
    m.xShmBarrier = shimShmBarrier;
    m.xShmUnmap = shimShmUnmap;
    // The default for every connection opened from now on; it passes everything
    // through while no FullDisk is active.
    sqlite3_vfs_register(&s.shim, 1);
}

// In place before the program's first connection: a connection keeps the file system
// it was opened with (the in-memory template writes new data files through it).
[[maybe_unused]] const bool installedAtStart = (install(), true);

} // namespace

FullDisk::FullDisk(const QString &folder, long long room)
{
    install();
    State &s = state();
    // SQLite opens data files by absolute path, so a relative folder would match nothing in
    // watched().
    s.folder = QFile::encodeName(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/')).toStdString();
    s.room = room;
    s.refused = 0;
    s.active = true;
}

FullDisk::~FullDisk()
{
    State &s = state();
    s.active = false;
    s.folder.clear();
}

int FullDisk::refused() const { return state().refused; }

// ---------------------------------------------------------------- SqliteFileLog

SqliteFileLog::SqliteFileLog(const QString &folder)
{
    install();
    State &s = state();
    std::lock_guard lock(s.logMutex);
    s.logFolder = QFile::encodeName(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/')).toStdString();
    s.log.clear();
}

SqliteFileLog::~SqliteFileLog()
{
    State &s = state();
    std::lock_guard lock(s.logMutex);
    // An empty folder makes note() record nothing, also for connections that stay open.
    s.logFolder.clear();
    s.log.clear();
}

std::vector<SqliteFileLog::Event> SqliteFileLog::events() const
{
    State &s = state();
    std::lock_guard lock(s.logMutex);
    return s.log;
}

// ---------------------------------------------------------------- SmallDisk

SmallDisk::SmallDisk(const QString &folder, long long bytes) : folder_(folder)
{
    QDir().mkpath(folder);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                      QStringLiteral("size=%1,mode=0700").arg(bytes), QStringLiteral("tmpfs"), folder});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        why_ = QStringLiteral("mount refused: ") + QString::fromLocal8Bit(p.readAll()).trimmed() + p.errorString();
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk()
{
    // With -l the folder is detached even while files in it are still open.
    if (mounted_)
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), folder_});
}

void SmallDisk::fill(const QString &name)
{
    filler_ = folder_ + QLatin1Char('/') + name;
    QFile f(filler_);
    if (!f.open(QIODevice::WriteOnly))
        return;
    // QFile keeps written data in a buffer; the flush after each block makes a full disk show in
    // that same round.
    const QByteArray block(4096, 'x');
    while (f.write(block) == block.size() && f.flush()) {
    }
    // The last partial block.
    const QByteArray byte(1, 'x');
    while (f.write(byte) == 1 && f.flush()) {
    }
}

void SmallDisk::room()
{
    if (!filler_.isEmpty())
        QFile::remove(filler_);
}

} // namespace raridi::test
