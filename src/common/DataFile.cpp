#include "common/DataFile.h"

#include "common/DataFileCopies.h"
#include "common/DocumentIdentity.h"
#include "common/NumberReservation.h"
#include "common/ProgramRelease.h"
#include "common/StartupHooks.h"
#include "common/StructureCheck.h"
#include "db/DocumentMarks.h"
#include "db/Schema.h"
#include "db/TakeForChange.h"
#include "platform/ComputerName.h"
#include "platform/Files.h"
#include "platform/Home.h"
#include "platform/RunLock.h"
#include "ui/Msg.h"
#include "ui/SaveStep.h"

#include <QCoreApplication>
#include <memory>
#include <QDir>
#include <QFileInfo>

namespace raridi::common {

namespace {

struct DataFileState {
    std::optional<platform::InstallConfig> config;
    DataFileOpenedHook opened;
    DataFileClosingHook closing;
    // While an embedded data file is open: the mark that tells other desktops which
    // desktop has it open (a whole-file tool refused names it).
    std::unique_ptr<platform::RunMark> openMark;
};

DataFileState &state()
{
    static DataFileState s;
    return s;
}

void failOpen(const QString &reason)
{
    ui::Msg::error(QStringLiteral("The data file could not be opened: ") + reason);
}

// A disk with no room left, met by whichever step of the opening: said as the start
// says it, naming where the disk is.
void failOpenOnFullDisk(const db::ConnectionInfo &info, const QString &name)
{
    ui::Msg::error(diskFullText(info, QStringLiteral("the data file %1 cannot be opened").arg(name),
                                QStringLiteral("open it again")));
}

// Another desktop's whole-file tool has taken the data file: said naming the
// organisation as the organisation list does, as the tools' own refusal does.
QString heldWords(const db::ConnectionInfo &info, const QString &name)
{
    std::optional<QString> by;
    try {
        by = db::Schema::toolHolding(info); // "Close Financial Year on DESK-1"
    } catch (const db::Error &) {
    }
    return db::DataFileHeld::words(name, by.value_or(QString()));
}

void failOpenWhileHeld(const db::ConnectionInfo &info, const QString &name)
{
    failOpen(heldWords(info, name));
}

// Runs one step of the opening (`step`: true when it went through, false when it said
// why not) until another program's upgrade no longer holds the file (waiting for that
// upgrade: WaitForAnotherUpgrade). A full disk and a file that stays held are said as
// the opening says them; any other failure goes to `failed`. `info` is the file as the
// step has it when it fails.
template <class Step, class Failed>
bool stepWhileUpgraded(const db::ConnectionInfo &info, const QString &name, Step step, Failed failed)
{
    for (;;) {
        try {
            return step();
        } catch (const db::DiskFull &) {
            failOpenOnFullDisk(info, name);
            return false;
        } catch (const db::DataFileHeld &) {
            if (WaitForAnotherUpgrade(info))
                continue;
            failOpenWhileHeld(info, name);
            return false;
        } catch (const db::ServerUnreachable &e) {
            // The server is what cannot be reached, whichever of its databases the step
            // connected to (its own, to look the data file up): said as the start says it.
            ui::Msg::error(serverUnreachableText(e, QStringLiteral("open the organisation again")));
            return false;
        } catch (const std::exception &e) {
            failed(e);
            return false;
        }
    }
}

// What a tool left of the data file when it failed as the database server stopped (its
// work copy could not be dropped then) or when it was killed goes as soon as the file
// opens again, while no tool is at work on it; the log names it.
void clearLeftWorkCopies(const db::ConnectionInfo &info)
{
    const QStringList removed = removeLeftWorkCopiesUnlessHeld(info);
    if (!removed.isEmpty())
        qInfo("raridi: %s", qUtf8Printable(removedWorkCopiesWords(removed)));
}

} // namespace

QString homeDiskFullText(const QString &home, const QString &cannot, const QString &again)
{
    return db::DiskFull::words(db::DiskFull::folderDisk(home), cannot, again);
}

QString diskFullText(const db::ConnectionInfo &info, const QString &cannot, const QString &again)
{
    return db::DiskFull::words(db::DiskFull::diskOf(info), cannot, again);
}

QString serverUnreachableText(const db::ServerUnreachable &e, const QString &again)
{
    return e.message() + QLatin1Char('\r') + db::ServerUnreachable::whatToDo(again);
}

QString openOnAnotherDesktop(const QString &shortName, const QStringList &desktops)
{
    const QString who = desktops.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(desktops.join(QStringLiteral(", ")));
    return shortName + QStringLiteral(" is open on another desktop") + who + QStringLiteral(": close it there first");
}

QString programFolder()
{
    if (!app().appPath.isEmpty())
        return app().appPath;
    try {
        return platform::resolveHome(QCoreApplication::arguments()).path;
    } catch (const std::exception &) {
        return platform::resolveHome({}).path;
    }
}

platform::InstallConfig installConfig()
{
    if (state().config)
        return *state().config;
    return platform::InstallConfig::load(programFolder());
}

void setInstallConfig(const platform::InstallConfig &config) { state().config = config; }
void resetInstallConfig() { state().config.reset(); }

void applyDesktopSettings(const platform::InstallConfig &config)
{
    platform::setComputerName(config.workstation());
    db::setHoldLimitSeconds(config.holdLimitSeconds());
}

db::ConnectionInfo dataFileInfo(const QString &baseName)
{
    const platform::InstallConfig cfg = installConfig();
    if (cfg.backend() == platform::Backend::Sqlite)
        return db::ConnectionInfo::sqlite(platform::pathNoCase(programFolder(), baseName + QStringLiteral(".db")));
    const QString server = QStringLiteral("host=%1 port=%2 user=%3").arg(cfg.host()).arg(cfg.port()).arg(cfg.user());
    return db::ConnectionInfo::postgres(server, db::ConnectionInfo::postgresDatabaseName(baseName),
                                        cfg.databasePassword());
}

db::ConnectionInfo BuildConnectionString(const QString &fullPath)
{
    const platform::InstallConfig cfg = installConfig();
    if (cfg.backend() == platform::Backend::Sqlite)
        return db::ConnectionInfo::sqlite(fullPath);
    db::ConnectionInfo info = dataFileInfo(QFileInfo(fullPath).completeBaseName());
    return info;
}

db::ConnectionInfo BuildAppFileConnectionString(const QString &baseName)
{
    app().appPath = programFolder();
    return dataFileInfo(baseName);
}

std::optional<db::Connection> OpenDaoDatabase(const QString &fullPath, QString *error)
{
    try {
        return db::Connection::open(BuildConnectionString(fullPath));
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

bool OpenDataFile(const QString &baseName)
{
    AppState &s = app();
    s.dialogOK = false;
    s.appPath = programFolder();

    // The connection of an earlier data file goes first: nothing of it stays, and the
    // structure check needs the file to itself.
    CloseDataFile();

    if (baseName.trimmed().isEmpty() || !platform::isPlainFileName(baseName.trimmed() + QStringLiteral(".db"))) {
        failOpen(QStringLiteral("\"%1\" is not a data file name.").arg(baseName));
        return false;
    }
    const QString name = baseName.trimmed();
    db::ConnectionInfo info;
    // From the first look at the file to this program's own connection, the opening is
    // marked for other programs opening the file at the same moment: their upgrade waits
    // for its looks, not for a program that works in the file.
    std::optional<OpeningUnderWay> opening(std::in_place, dataFileInfo(name));
    // (A file that another program opening it at the same moment is upgrading is opened
    // once that upgrade is done: WaitForAnotherUpgrade.)
    const bool looked = stepWhileUpgraded(
        info, name,
        [&] {
            info = dataFileInfo(name);
            if (!db::Schema::dataFileExists(info)) {
                failOpen(QStringLiteral("%1 does not exist.").arg(info.describe()));
                return false;
            }
            // An empty or foreign file is refused before the structure check, which would
            // otherwise fill it with empty tables and open it as an organisation.
            if (const QString reason = db::Schema::unusableReason(info); !reason.isEmpty()) {
                failOpen(reason);
                return false;
            }
            return true;
        },
        [](const std::exception &e) { failOpen(QString::fromUtf8(e.what())); });
    if (!looked)
        return false;

    // Brings the file to the template's structure when the user agrees; on any
    // outcome the file is opened as it then is.
    UpgradeDataFileStructure(info);

    if (info.backend == db::Backend::SQLite)
        state().openMark = std::make_unique<platform::RunMark>(QFileInfo(info.path).absolutePath(),
                                                               platform::kDataFileOpenMark, info.path);
    const bool opened = stepWhileUpgraded(
        info, name,
        [&] {
            s.cnn = db::Connection::open(info);
            return true;
        },
        [&info](const std::exception &e) {
            const auto *error = dynamic_cast<const db::Error *>(&e);
            failOpen(QStringLiteral("%1 (%2)").arg(info.describe(), error ? error->message() : QString::fromUtf8(e.what())));
        });
    opening.reset();
    if (!opened) {
        state().openMark.reset();
        return false;
    }
    clearLeftWorkCopies(info);
    // The rows every data file must hold (printable forms ...), added when missing.
    hooks::runDataFileSteps(s.cnn);
    // The newest release that has opened the file, raised to this one's when older.
    recordOpeningRelease(s.cnn);
    s.connInfo = info;
    s.dataFile = name;
    s.dataPath = s.appPath + QLatin1Char('/') + name;
    // This run marks itself live in the home folder, then the number holds that
    // this desktop's ended runs (a killed program, a crash) left behind are cleared.
    resetReservationNotice();
    platform::holdRunLock(s.appPath);
    try {
        ClearEndedHolds(s.cnn, s.appPath);
        // Indexes that came into the template after the file was made (the unique
        // names); a file whose stored names do not allow one goes on without it.
        addMissingIndexes(s.cnn);
        // Each receipt's mark once: a file whose receipts share one opens without that
        // index, and the clerk is told which they are.
        if (const QString copies = KeepReceiptMarksOnce(s.cnn); !copies.isEmpty())
            ui::Msg::warning(copies);
        // The triggers that move the change stamps for every writer (an earlier release's
        // desktop too), and a stamp on each row that has none, in a file made before them.
        db::keepStampsMoving(s.cnn);
        // The triggers that give each receipt its mark and keep its history, for every
        // writer too, and the file's own identity where it now lies (a copy of the file
        // takes its own at its first opening there).
        db::keepDocumentMarks(s.cnn);
        DataFileIdentityOf(s.cnn);
    } catch (const db::Error &) {
        // A data file that cannot be written keeps them; its screens say so.
    }
    if (state().opened)
        state().opened(info);
    return true;
}

void CloseDataFile()
{
    AppState &s = app();
    if (s.cnn.isOpen() && state().closing)
        state().closing();
    s.cnn.close();
    state().openMark.reset();
    s.connInfo = db::ConnectionInfo();
    s.dataFile.clear();
    s.dataPath.clear();
}

SuspendedDataFile SuspendDataFile()
{
    AppState &s = app();
    SuspendedDataFile out;
    // How the open connection itself reaches the file (the same as connInfo once
    // OpenDataFile opened it).
    out.info = s.cnn.isOpen() ? s.cnn.info() : s.connInfo;
    out.dataFile = s.dataFile;
    out.dataPath = s.dataPath;
    out.wasOpen = s.cnn.isOpen();
    CloseDataFile();
    return out;
}

bool ResumeDataFile(const SuspendedDataFile &suspended, QString *error)
{
    if (!suspended.wasOpen)
        return true;
    AppState &s = app();
    try {
        s.cnn = db::Connection::open(suspended.info);
    } catch (const db::Error &e) {
        qWarning("raridi: the data file could not be opened again: %s", qUtf8Printable(e.message()));
        const QString cannot = QStringLiteral("raridi could not open the data file again");
        const QString again = QStringLiteral("open the organisation again");
        if (!error)
            return false;
        if (dynamic_cast<const db::DiskFull *>(&e))
            *error = diskFullText(suspended.info, cannot, again);
        else if (const auto *away = dynamic_cast<const db::ServerUnreachable *>(&e))
            *error = serverUnreachableText(*away, again);
        else if (dynamic_cast<const db::DataFileHeld *>(&e)) // a tool of another desktop took it meanwhile
            *error = QStringLiteral("%1: %2").arg(cannot, heldWords(suspended.info, suspended.dataFile.isEmpty()
                                                                            ? db::DataFileHeld::shortNameOf(suspended.info)
                                                                            : suspended.dataFile));
        else
            *error = QStringLiteral("%1: %2.").arg(cannot, again);
        return false;
    }
    clearLeftWorkCopies(suspended.info);
    s.connInfo = suspended.info;
    s.dataFile = suspended.dataFile;
    s.dataPath = suspended.dataPath;
    if (state().opened)
        state().opened(suspended.info);
    return true;
}

QString reconnectQuestionText(const db::ConnectionLost &lost)
{
    // Every connection of the program goes to the installation's one server: the data
    // connection's, else the one raridi.ini names.
    const db::ConnectionInfo server = Cnn().isOpen() && Cnn().backend() == db::Backend::PostgreSQL
                                          ? Cnn().info()
                                          : dataFileInfo(QStringLiteral("Main"));
    const QString again = QStringLiteral("answer Yes");
    const QString unreachable = db::ServerUnreachable::words(server);
    QString text;
    if (lost.message() == unreachable) {
        // A Yes that found no server.
        text = serverUnreachableText(db::ServerUnreachable(unreachable), again);
    } else if (lost.endedPastHoldLimit()) {
        // The server runs: it ended this desktop's unfinished work itself, and says so.
        text = lost.message();
    } else {
        const QString whatToDo = db::ServerUnreachable::whatToDo(again);
        text = lost.message() + QStringLiteral("\rIf %1 is not running, or the network to it is down: %2")
                                    .arg(server.serverWords(), whatToDo.left(1).toLower() + whatToDo.mid(1));
    }
    return text + QStringLiteral("\rReconnect?");
}

void installReconnectQuestion()
{
    // The question comes while the clerk may be typing on (a look-up's Enter meets the
    // lost server as well as an Accept): no letter typed ahead and no Enter answers it.
    db::setReconnectQuestion(
        [](const db::ConnectionLost &lost) { return ui::Msg::unaskedQuestion(reconnectQuestionText(lost)); });
    // A save whose commit's answer was lost is looked up on the data connection.
    ui::setLostCommitLookup([] { Cnn().settleLostCommit(); });
}

void setDataFileOpenedHook(DataFileOpenedHook hook) { state().opened = std::move(hook); }
void setDataFileClosingHook(DataFileClosingHook hook) { state().closing = std::move(hook); }

} // namespace raridi::common
