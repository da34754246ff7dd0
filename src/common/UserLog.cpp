#include "common/UserLog.h"

#include "common/AppState.h"
#include "db/Connection.h"
#include "ui/UnsavedEntry.h"

#include <QTime>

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
    // The screen's entry is in the data file now: closing the program need not ask.
    ui::entrySaved();
}

void WriteUserLog(db::Connection &cnn, const QString &recType, qint64 recNo,
                  const QString &action)
{
    WriteUserLog(cnn, recType, QString::number(recNo), action);
}

} // namespace raridi::common
