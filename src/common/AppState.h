#pragma once
// The program-wide state of a run: the open data file and its connection, the
// operator, the answer buffers of the dialogs and pick windows.
// Strings start empty, numbers at 0, the connection closed.

#include "db/Connection.h"
#include "db/Date.h"

#include <QPointer>
#include <QString>
#include <QColor>

class QWidget;
class QStatusBar;

namespace raridi::common {

struct AppState {
    QString appPath;      // the home folder, without a trailing separator
    QString dataPath;     // appPath + "/" + base name of the open data file, no extension
    QString dataFile;     // base name of the open data file (Master.Datafile); empty when none
    QString currentUser;  // trimmed name of the operator who logged in
    int progressTick = 0;
    Date fromDate;        // answer of the date-period dialog
    Date toDate;
    bool dialogOK = false; // answer of the date-period dialog and the option window
    db::ConnectionInfo connInfo; // how the open data file is reached (password kept apart)
    db::Connection cnn;          // the data connection of the run
    QString pickReturn;   // value handed back by a pick window or quick-add master
    int gridRow = 0;
    int gridCol = 0;
    QPointer<QWidget> focusControl; // the highlighted control
    QColor focusBackColor;          // its colour before it was highlighted (invalid = none)
    QPointer<QStatusBar> appStatusBar;
    // How this login's backup window was left (the after-login steps start from
    // NotShown): the reminders of the next days follow a Reject, not a backup taken.
    enum class BackupExit { NotShown, Taken, Rejected };
    BackupExit backupExit = BackupExit::NotShown;
};

// The one state object of the run.
AppState &app();

// Short names used throughout the screens, as the routines of the original read.
inline db::Connection &Cnn() { return app().cnn; }

} // namespace raridi::common
