#include "common/UserLog.h"

#include "common/AppState.h"
#include "db/Connection.h"
#include "ui/UnsavedEntry.h"

#include <QPointer>
#include <QTime>
#include <QWidget>

namespace raridi::common {

void WriteUserLogAt(db::Connection &cnn, const QString &user, const QString &recType,
                    const QString &recNo, const QString &action, const QDateTime &when)
{
    const QTime t = when.time();
    // Nothing waits for it: inside a save it goes with the save's next statement.
    cnn.execLater("INSERT INTO Userlog (Username, Rectype, Recno, udate, utime, [Action]) "
             "VALUES (?, ?, ?, ?, ?, ?)",
             {user, recType, recNo, when.date(), QTime(t.hour(), t.minute(), t.second()), action});
}

void WriteUserLog(db::Connection &cnn, const QString &recType, const QString &recNo,
                  const QString &action)
{
    WriteUserLogAt(cnn, app().currentUser, recType, recNo, action, QDateTime::currentDateTime());
    // Once the save is in the data file, the screen's entry is saved: closing the program
    // need not ask about it. A save whose commit fails leaves it asking.
    if (const QPointer<QWidget> screen = ui::screenSavedFrom())
        cnn.afterCommit([screen] {
            if (screen)
                ui::entrySaved(screen);
        });
}

void WriteUserLog(db::Connection &cnn, const QString &recType, qint64 recNo,
                  const QString &action)
{
    WriteUserLog(cnn, recType, QString::number(recNo), action);
}

} // namespace raridi::common
