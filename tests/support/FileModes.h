#pragma once
// The permissions of what the program writes, as a test looks at them: a file's or
// folder's mode bits, and a umask set for a scope (the process's, restored after).
//
//   for (const mode_t mask : kUmasks) {
//       test::UmaskScope scope(mask);
//       ... write ...;  EXPECT_EQ(test::modeOf(path), 0600);
//   }

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <string>
#include <sys/stat.h>

namespace raridi::test {

// The umasks a desktop runs under: the usual one, and one that takes nothing away.
inline constexpr mode_t kUmasks[] = {022, 0};

// The permission bits of the file or folder (a link itself, not what it leads to); -1
// when there is none.
inline int modeOf(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// Every file and folder under `folder` (the folder itself first) whose mode is not the
// one its kind should have, a line each, "path mode" in octal; "" when all are as they
// should be.
inline std::string modesOtherThan(const QString &folder, int folderMode, int fileMode)
{
    QStringList odd;
    auto check = [&](const QString &path) {
        const int mode = modeOf(path);
        const bool isDir = QFileInfo(path).isDir() && !QFileInfo(path).isSymLink();
        if (mode != (isDir ? folderMode : fileMode))
            odd << QStringLiteral("%1 %2").arg(path).arg(mode, 0, 8);
    };
    check(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!QFileInfo(path).isSymLink())
            check(path);
    }
    return odd.join(QLatin1Char('\n')).toStdString();
}

// A run of a folder of the program's own: the umask it runs under and the permissions of
// the folder it finds there (0 for none), and the folder put in that state (empty).
struct FolderCase {
    const char *what;
    mode_t umask;
    int foundMode;

    bool prepare(const QString &folder) const
    {
        QDir(folder).removeRecursively();
        return !foundMode
            || (QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder).constData(), mode_t(foundMode)) == 0);
    }
};

class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskScope() { ::umask(old_); }
    UmaskScope(const UmaskScope &) = delete;
    UmaskScope &operator=(const UmaskScope &) = delete;

private:
    mode_t old_;
};

} // namespace raridi::test
