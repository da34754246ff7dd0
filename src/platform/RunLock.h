#pragma once
// This run of the program, as the number holds of several desktops name it.
//
// Every run makes a random id at its first use (runId()). A run marks itself live by a
// lock file in the home folder, <home>/Runs/<run id>.run, which it keeps open with an
// exclusive lock for as long as the process lives (holdRunLock). The system drops the
// lock when the process ends in any way, a killed process included, so another run
// of the same home folder can tell a live run from an ended one (runState): a run
// whose file is there but not locked has ended. A run whose file is not in the folder
// is unknown here (another home folder, or a run that never marked itself) and is
// never taken for ended.

#include <QString>
#include <QStringList>

namespace raridi::platform {

// The id of this run: 32 hexadecimal digits, the same for every call of the process.
QString runId();

// Marks this run live in `homeFolder` (<home>/Runs made when missing, and brought to its
// owner alone, 0700, as every folder of the program's own). Once per
// folder; false, with the reason in *error, when the file cannot be made or locked.
bool holdRunLock(const QString &homeFolder, QString *error = nullptr);

enum class RunState {
    Live,    // this run, or a process holds the run's lock file
    Ended,   // the lock file is there and nobody holds it (it is removed here)
    Unknown, // no lock file of the run in this folder, or not a run id at all
};
RunState runState(const QString &homeFolder, const QString &runId);

// A file that a program holds locked while it works on what the file stands for (a
// folder it is writing): made when missing (for its owner alone, 0600), already locked
// when it appears under its name, and locked exclusively while the object lives. The system drops the lock when the process ends in
// any way, a killed process included, so that another program tells work under way from
// work that a killed program left (heldElsewhere).
class HeldFile {
public:
    explicit HeldFile(const QString &path);
    ~HeldFile();
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;
    // False when the file could not be made or locked (another holds it).
    bool held() const { return fd_ >= 0; }
    // Whether the file is there and locked by another program (or another HeldFile).
    static bool heldElsewhere(const QString &path);

private:
    int fd_ = -1;
};

// A mark that this run works on a file for a while (as it opens a data file, while it has
// it open), for the other runs whose home folder is `folder` to see while it lasts:
// <folder>/Runs/<run id>.<kind>, naming the file and, on its second line, this desktop
// (computerName), kept locked while the mark lives and removed when it goes. The lock
// goes with the process however it ends, so the mark of a killed run is nobody's (and
// removed by the next run that looks). One mark of a kind at a time in a run.
// The kind of the mark that a run keeps on the data file it has open.
inline const QString kDataFileOpenMark = QStringLiteral("open");

class RunMark {
public:
    RunMark(const QString &folder, const QString &kind, const QString &file);
    ~RunMark();
    RunMark(const RunMark &) = delete;
    RunMark &operator=(const RunMark &) = delete;
    // False when the mark could not be made (the folder cannot be written).
    bool made() const { return fd_ >= 0; }
    // Whether another live run has a mark of `kind` on `file` in `folder`'s Runs folder
    // now; a mark whose file is not named yet counts, as one being made.
    static bool elsewhere(const QString &folder, const QString &kind, const QString &file);
    // The desktops named by the live marks of `kind` on `file` in `folder`'s Runs folder,
    // this run's own included, each once, in name order (a mark of an earlier version
    // names none).
    static QStringList desktops(const QString &folder, const QString &kind, const QString &file);

private:
    QString path_;
    int fd_ = -1;
};

} // namespace raridi::platform
