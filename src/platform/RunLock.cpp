#include "platform/RunLock.h"

#include "platform/ComputerName.h"
#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <functional>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace raridi::platform {

namespace {

QMutex g_mutex;
QSet<QString> g_lockedFolders; // guarded by g_mutex

QString lockFolder(const QString &home) { return QDir(home).filePath(QStringLiteral("Runs")); }

QString lockFile(const QString &home, const QString &id)
{
    return QDir(lockFolder(home)).filePath(id + QStringLiteral(".run"));
}

bool isRunId(const QString &id)
{
    static const QRegularExpression re(QStringLiteral("^[0-9a-f]{32}$"));
    return re.match(id).hasMatch();
}

} // namespace

QString runId()
{
    static const QString id = [] {
        QString s;
        auto *rng = QRandomGenerator::system();
        for (int i = 0; i < 4; ++i)
            s += QStringLiteral("%1").arg(rng->generate(), 8, 16, QLatin1Char('0'));
        return s;
    }();
    return id;
}

bool holdRunLock(const QString &homeFolder, QString *error)
{
    if (homeFolder.trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("no home folder");
        return false;
    }
    const QString folder = QDir::cleanPath(QDir(homeFolder).absolutePath());
    QMutexLocker lock(&g_mutex);
    if (g_lockedFolders.contains(folder))
        return true;
    // The folder of the program's own, for its owner alone.
    if (!privateFolder(lockFolder(folder), error))
        return false;
    const QByteArray path = QFile::encodeName(lockFile(folder, runId()));
    // The descriptor stays open for the life of the process: closing it would drop
    // the lock. It is not inherited by programs that this one starts.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QFile::decodeName(path), QString::fromLocal8Bit(std::strerror(errno)));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    g_lockedFolders.insert(folder);
    return true;
}

RunState runState(const QString &homeFolder, const QString &id)
{
    const QString run = id.trimmed();
    if (run == runId())
        return RunState::Live;
    if (!isRunId(run))
        return RunState::Unknown;
    const QString file = lockFile(QDir(homeFolder).absolutePath(), run);
    const QByteArray path = QFile::encodeName(file);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return RunState::Unknown;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (free)
        QFile::remove(file); // removed while locked, so that no run starts on it meanwhile
    ::close(fd);
    return free ? RunState::Ended : RunState::Live;
}

HeldFile::HeldFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // A file that is not there yet is made locked under a name of its own and only then
    // linked in under its name, so that no other program finds it there unlocked for a
    // moment and takes it for one that a killed program left.
    const QByteArray made = QFile::encodeName(QStringLiteral("%1.%2-%3.making")
                                                  .arg(path)
                                                  .arg(qint64(::getpid()))
                                                  .arg(QRandomGenerator::global()->generate64(), 0, 16));
    fd_ = ::open(made.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ >= 0) {
        const bool linked = ::flock(fd_, LOCK_EX | LOCK_NB) == 0 && ::link(made.constData(), name.constData()) == 0;
        ::unlink(made.constData());
        if (linked)
            return;
        ::close(fd_);
        fd_ = -1;
    }
    // There already (or the folder takes no second name): locked as it is.
    fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

HeldFile::~HeldFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool HeldFile::heldElsewhere(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

namespace {

// A file as marks name it: its absolute path, links resolved where it exists.
QString markedName(const QString &file)
{
    const QFileInfo fi(file);
    const QString real = fi.canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : real;
}

} // namespace

RunMark::RunMark(const QString &folder, const QString &kind, const QString &file)
{
    const QString runs = lockFolder(QDir(folder).absolutePath());
    if (!privateFolder(runs))
        return;
    path_ = QDir(runs).filePath(runId() + QLatin1Char('.') + kind);
    const QByteArray name = QFile::encodeName(path_);
    for (int tries = 0; tries < 100 && fd_ < 0; ++tries) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return;
        // Locked by a run that looks at marks for a moment, or removed by it as one left
        // unlocked: the mark is made again on the file that is there now.
        struct stat mine {}, there {};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &mine) != 0 || ::stat(name.constData(), &there) != 0
            || mine.st_dev != there.st_dev || mine.st_ino != there.st_ino) {
            ::close(fd);
            ::usleep(2000);
            continue;
        }
        fd_ = fd;
    }
    if (fd_ < 0)
        return;
    const QByteArray named = QFile::encodeName(markedName(file)) + '\n' + computerName().toUtf8().left(200);
    if (::ftruncate(fd_, 0) == 0) {
        const ssize_t written = ::pwrite(fd_, named.constData(), size_t(named.size()), 0);
        (void)written;
    }
}

RunMark::~RunMark()
{
    if (fd_ < 0)
        return;
    // Removed while it is locked: a run that looks afterwards finds no mark.
    QFile::remove(path_);
    ::close(fd_);
}

namespace {

// Each live mark of `kind` in `folder`'s Runs folder (this run's own too when `own`), as
// `seen` is given its text (empty while it is being made); `seen` returns true to stop.
void visitLiveMarks(const QString &folder, const QString &kind, bool own,
                    const std::function<bool(const QByteArray &)> &seen)
{
    const QDir runs(lockFolder(QDir(folder).absolutePath()));
    const QString suffix = QLatin1Char('.') + kind;
    for (const QString &entry : runs.entryList({QStringLiteral("*") + suffix}, QDir::Files | QDir::Hidden)) {
        if ((!own && entry == runId() + suffix) || !isRunId(entry.chopped(suffix.size())))
            continue;
        const QString path = runs.filePath(entry);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            QFile::remove(path); // a killed run's: removed while locked
            ::close(fd);
            continue;
        }
        char text[4096];
        const ssize_t n = ::pread(fd, text, sizeof text, 0);
        ::close(fd);
        if (seen(n > 0 ? QByteArray(text, int(n)) : QByteArray()))
            return;
    }
}

} // namespace

bool RunMark::elsewhere(const QString &folder, const QString &kind, const QString &file)
{
    const QByteArray wanted = QFile::encodeName(markedName(file));
    bool found = false;
    visitLiveMarks(folder, kind, false, [&](const QByteArray &text) {
        // (The file on the first line; an earlier version's mark holds it alone.)
        found = text.isEmpty() || text.split('\n').value(0) == wanted;
        return found;
    });
    return found;
}

QStringList RunMark::desktops(const QString &folder, const QString &kind, const QString &file)
{
    const QByteArray wanted = QFile::encodeName(markedName(file));
    QStringList names;
    visitLiveMarks(folder, kind, true, [&](const QByteArray &text) {
        const QList<QByteArray> lines = text.split('\n');
        const QString desktop = QString::fromUtf8(lines.value(1)).trimmed();
        if (lines.value(0) == wanted && !desktop.isEmpty() && !names.contains(desktop, Qt::CaseInsensitive))
            names << desktop;
        return false;
    });
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace raridi::platform
