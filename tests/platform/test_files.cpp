/*
 * Checks file lookup, name screening, backup copying and desktop launching, the file cases against
 * real files in temporary folders. writeText lays down the input and readBytes turns a result into
 * bytes to compare, so a wrong copy shows up as a difference in content. The copying tests build
 * up from one file, through modes and open readers, to a whole folder with a copier supplied by
 * the caller. The shell test uses a record of opened targets that outlives its recorders, so it
 * clears that record before and after.
 */
#include "platform/Files.h"
#include "platform/Shell.h"

#include "PrintQt.h"
#include "support/FileModes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace raridi::platform;

namespace {

void writeText(const QString &path, const QByteArray &text)
{
    // Opening a file for writing does not make its folders, and the temporary folder starts empty,
    // so Dir/Sub must exist before File.TXT can.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // ASSERT macros return without a value, so this helper has to stay void.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from an empty one, which gives empty
    // bytes.
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

TEST(FindFileNoCase, MatchesEachPartWithoutRegardToCase)
{
    QTemporaryDir t;
    const QString d = t.path();
    writeText(d + "/Reports/FeeBill.rpt", "x");
    writeText(d + "/front.jpg", "x");
    writeText(d + "/Dir/Sub/File.TXT", "x");
    // These two names differ only in case, so the test needs a file system that tells them apart;
    // elsewhere the second write would replace the first.
    writeText(d + "/same.txt", "lower");
    writeText(d + "/SAME.TXT", "upper");
    struct Case {
        const char *name;
        std::optional<QString> expected;
    };
    // A backslash separates parts just as a slash does. A dot part is refused even where the path
    // would end inside the folder, as Reports/../front.jpg does, and a file in the middle of a
    // path, as in front.jpg/x, matches nothing.
    const Case cases[] = {
        {"reports/feebill.RPT", d + "/Reports/FeeBill.rpt"},
        {"FRONT.JPG", d + "/front.jpg"},
        {"Front.Jpg", d + "/front.jpg"},
        {"dir/sub/file.txt", d + "/Dir/Sub/File.TXT"},
        {"DIR\\SUB\\file.txt", d + "/Dir/Sub/File.TXT"},
        {"dir", d + "/Dir"},
        {"same.txt", d + "/same.txt"},   // the exact spelling wins
        {"SAME.TXT", d + "/SAME.TXT"},
        {"missing.rpt", std::nullopt},
        {"reports/missing.rpt", std::nullopt},
        {"front.jpg/x", std::nullopt},
        {"../front.jpg", std::nullopt},
        {"Reports/../front.jpg", std::nullopt},
        {"./front.jpg", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findFileNoCase(d, QString::fromUtf8(c.name)), c.expected);
    }
    // A base folder that does not exist gives no match.
    EXPECT_EQ(findFileNoCase(d + "/nope", "front.jpg"), std::nullopt);
    // pathNoCase gives the spelling on disk when there is a match and otherwise the name as asked
    // for, so the result can also name a file yet to be made.
    EXPECT_EQ(pathNoCase(d, "FRONT.jpg"), d + "/front.jpg");
    EXPECT_EQ(pathNoCase(d, "New.jpg"), d + "/New.jpg");
}

TEST(PlainFileName, NamesFromDataMustStayNames)
{
    // Two dots in a row are refused even without a separator, as in a..b. The length limit lies
    // between the last two rows: 255 characters pass, 256 do not. The NUL row is put together from
    // pieces because a plain literal would end at the NUL.
    const std::pair<QString, bool> cases[] = {
        {"ABC2024", true},
        {"St. Mary's School", true},
        {"FeeBill.rpt", true},
        {QString::fromUtf8("विद्यालय"), true},
        {"a-b_c (1)", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a..b", false},
        {"../x", false},
        {"a/b", false},
        {"a\\b", false},
        {"C:x", false},
        {"x*", false},
        {"x?", false},
        {"a\"b", false},
        {"<a>", false},
        {"a|b", false},
        {"a\tb", false},
        {QString("a") + QChar(0) + "b", false},
        {QString("a\nb"), false},
        {QString(QChar(0x2028)), false},
        {QString(256, 'x'), false},
        {QString(255, 'x'), true},
    };
    for (const auto &[name, ok] : cases)
        EXPECT_EQ(isPlainFileName(name), ok) << name.toStdString();
}

TEST(ChildPathInside, RefusesToLeaveTheFolder)
{
    QTemporaryDir t;
    const QString d = t.path() + "/home";
    QDir().mkpath(d + "/Reports");
    QDir().mkpath(t.path() + "/outside");
    // The first argument is the target and the second the link, so home/escape leads to the
    // sibling folder outside.
    ASSERT_TRUE(QFile::link(t.path() + "/outside", d + "/escape"));
    // ABC.db and Fee.rpt are never created: a path may be accepted before its file exists. The
    // folder itself, given as a dot, does not count as a child.
    const std::pair<const char *, std::optional<QString>> cases[] = {
        {"ABC.db", d + "/ABC.db"},
        {"Reports/Fee.rpt", d + "/Reports/Fee.rpt"},
        {"../ABC.db", std::nullopt},
        {"Reports/../../x", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"C:\\x", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"escape", std::nullopt},       // a link inside that leads outside
        {"escape/x.db", std::nullopt},  // not there yet, but through the link
    };
    for (const auto &[name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(childPathInside(d, QString::fromUtf8(name)), expected);
    }
}

TEST(BackupNames, Stamps)
{
    // Day, month, two-digit year, hour and minute, each padded to two digits: 5 March 2024 at
    // 14:07 becomes 05 03 24 14 07.
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7));
    EXPECT_EQ(backupStamp(when), "0503241407");
    EXPECT_EQ(dayStamp(QDate(2024, 12, 31)), "311224");
}

TEST(CopyFile, CopiesAndRefusesWhatItShould)
{
    QTemporaryDir t;
    // The folders deep and er do not exist yet, so the first copy has to make them.
    const QString a = t.filePath("a.db"), b = t.filePath("deep/er/b.db");
    writeText(a, "data");
    QString error;
    ASSERT_TRUE(copyFile(a, b, false, &error)) << error.toStdString();
    EXPECT_EQ(readBytes(b), "data");
    // The source now differs from the earlier copy, so a refused copy that wrote anyway would be
    // seen.
    writeText(a, "newer");
    EXPECT_FALSE(copyFile(a, b, false, &error));
    EXPECT_EQ(readBytes(b), "data");
    EXPECT_TRUE(copyFile(a, b, true, &error)) << error.toStdString();
    EXPECT_EQ(readBytes(b), "newer");
    // Overwriting is allowed here, so the failure comes from the missing source, and no empty
    // target may remain.
    EXPECT_FALSE(copyFile(t.filePath("none.db"), t.filePath("c.db"), true, &error));
    EXPECT_FALSE(QFileInfo::exists(t.filePath("c.db")));
    // Emptying the target first would destroy the source when both are the same file, so the
    // contents are checked too.
    EXPECT_FALSE(copyFile(a, a, true, &error));
    EXPECT_EQ(readBytes(a), "newer");
    // No temporary file is left behind.
    EXPECT_EQ(QDir(t.filePath("deep/er")).entryList(QDir::Files), QStringList({"b.db"}));
}

// A copy is its owner's alone whatever the file it copies allows and whatever the umask:
// the folders it makes too. A file it replaces is replaced, not written into: whoever
// had the old one open (another user, when it was readable by all) sees none of the new.
TEST(CopyFile, TheCopyIsTheOwnersAloneAndReplacesWhatWasThere)
{
    QTemporaryDir t;
    const QString from = t.filePath("layout.json");
    writeText(from, "new layout");
    // With the source open to everyone, a copy that took over its mode would fail the check for
    // 0600.
    ASSERT_EQ(::chmod(QFile::encodeName(from).constData(), 0666), 0);
    for (const mode_t mask : raridi::test::kUmasks) {
        SCOPED_TRACE(mask);
        // The mask in the name gives each round fresh paths, which the first copy needs because it
        // may not overwrite.
        const QString folder = t.filePath(QStringLiteral("copies%1").arg(mask));
        const QString there = t.filePath(QStringLiteral("there%1.json").arg(mask));
        writeText(there, "old layout");
        ASSERT_EQ(::chmod(QFile::encodeName(there).constData(), 0644), 0);
        // Opened before the copy and read only after it, this handle stays with the old file. If
        // the copy wrote into that file in place, the last check would read the new text.
        QFile reader(there);
        ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
        QString error;
        {
            raridi::test::UmaskScope scope(mask);
            ASSERT_TRUE(copyFile(from, folder + "/made/layout.json", false, &error)) << error.toStdString();
            ASSERT_TRUE(copyFile(from, there, true, &error)) << error.toStdString();
        }
        EXPECT_EQ(raridi::test::modesOtherThan(folder, 0700, 0600), "");
        EXPECT_EQ(readBytes(there), "new layout");
        EXPECT_EQ(raridi::test::modeOf(there), 0600);
        EXPECT_EQ(reader.readAll(), "old layout");
    }
}

TEST(CopyFolder, BackupOfTheHomeFolderIntoItself)
{
    QTemporaryDir t;
    const QString home = t.path() + "/home";
    writeText(home + "/Main.db", "main");
    for (const char *side : {"-wal", "-shm", "-journal"})
        writeText(home + "/Main.db" + side, "side");
    writeText(home + "/Front/Front.Jpg", "pic");
    writeText(home + "/Backup/old.txt", "old");
    writeText(home + "/skipme/x", "x");
    // The destination lies inside the source. The walk must copy Backup/old.txt but not enter the
    // folder it is filling, or it would copy its own output.
    const QString dest = home + "/Backup/0503241407";
    QString error;
    // A data file is handed to the caller's copier (which reads it through the
    // database), never read here; its side files are left out. Without a copier it
    // is left out as well.
    QStringList handed;
    // The text differs from what Main.db holds, so the check on the result shows that this copier
    // made the file and not a plain copy.
    const FileCopier throughTheDatabase = [&](const QString &from, const QString &to, QString *) {
        handed << from;
        writeText(to, "copied through the database");
        return true;
    };
    // The folder on disk is skipme, so the names to leave out are matched without regard to case.
    ASSERT_TRUE(copyFolder(home, dest, &error, {"SKIPME"}, throughTheDatabase)) << error.toStdString();
    EXPECT_EQ(handed, QStringList{home + "/Main.db"});
    EXPECT_EQ(readBytes(dest + "/Main.db"), "copied through the database");
    for (const char *side : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFileInfo::exists(dest + "/Main.db" + side)) << side;
    // Added after the first backup, so it does not upset the list of handed files. The second call
    // has no copier and must still succeed without it.
    writeText(home + "/Front/pictures.db", "db");
    ASSERT_TRUE(copyFolder(home + "/Front", t.path() + "/front2", &error));
    EXPECT_EQ(QDir(t.path() + "/front2").entryList(QDir::Files), QStringList{"Front.Jpg"});
    EXPECT_EQ(readBytes(dest + "/Front/Front.Jpg"), "pic");
    EXPECT_EQ(readBytes(dest + "/Backup/old.txt"), "old");
    EXPECT_FALSE(QFileInfo::exists(dest + "/Backup/0503241407"));
    EXPECT_FALSE(QFileInfo::exists(dest + "/skipme"));
    EXPECT_FALSE(copyFolder(home, home, &error));
    EXPECT_FALSE(copyFolder(t.path() + "/none", t.path() + "/to", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Shell, TestsRecordInsteadOfLaunching)
{
    clearLastOpened();
    {
        ShellRecorder rec;
        EXPECT_TRUE(openWithDesktop("/tmp/report.xlsx"));
        EXPECT_TRUE(openUrlWithDesktop(QUrl("https://example.org/sms?x=1")));
        EXPECT_EQ(rec.opened(), QStringList({"/tmp/report.xlsx", "https://example.org/sms?x=1"}));
        {
            // A recorder made with false makes the launch report failure but still notes the
            // target.
            ShellRecorder inner(false);
            EXPECT_FALSE(openWithDesktop("/tmp/a.txt"));
            EXPECT_EQ(inner.opened(), QStringList({"/tmp/a.txt"}));
        }
        EXPECT_TRUE(openWithDesktop("/tmp/b.txt"));
        // Two targets from before the inner recorder and one after it make three; a.txt went to
        // the inner one alone.
        EXPECT_EQ(rec.opened().size(), 3);
    }
    // What a recorder catches does not reach the general record.
    EXPECT_TRUE(lastOpened().isEmpty());
    // Without a recorder, a headless run still launches nothing.
    EXPECT_TRUE(openWithDesktop("/tmp/c.txt"));
    EXPECT_EQ(lastOpened(), QStringList({"/tmp/c.txt"}));
    clearLastOpened();
}

} // namespace
