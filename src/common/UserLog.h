#pragma once
// The audit log: one row of table Userlog for each record that a screen creates,
// changes or deletes (the login user register lists them by date).
//
// The row belongs to the save it records: the screen writes it on the same connection
// and inside the same transaction, after its own rows, so that a save that fails
// leaves no audit row and a save that succeeds always has one:
//
//   db::Transaction tx(cnn);
//   bool existed = ...;                        // the screen's own look-up
//   ...insert or update the record...
//   WriteUserLog(cnn, "Hostal", code, existed ? UserLogAction::Modified : UserLogAction::Created);
//   tx.commit();
//
// A failure to write the row throws db::Error like any other statement of the save.
// The screen the clerk saves from holds no unsaved entry once the save has committed
// (ui/UnsavedEntry.h); a save that rolls back or fails to commit leaves it as it was.

#include <QDateTime>
#include <QString>

namespace raridi::db {
class Connection;
}

namespace raridi::common {

namespace UserLogAction {
inline constexpr const char *Created = "Created";
inline constexpr const char *Modified = "Modified";
inline constexpr const char *Deleted = "Deleted";
inline constexpr const char *Delete = "Delete"; // voucher entry and voucher type master
} // namespace UserLogAction

// Appends the row: Username = the operator who logged in (app().currentUser),
// Rectype, Recno, udate = today's date, utime = the time now (whole seconds), Action.
void WriteUserLog(db::Connection &cnn, const QString &recType, const QString &recNo,
                  const QString &action);
void WriteUserLog(db::Connection &cnn, const QString &recType, qint64 recNo,
                  const QString &action);

// The same with the user and the moment given (the register's tests, imports).
void WriteUserLogAt(db::Connection &cnn, const QString &user, const QString &recType,
                    const QString &recNo, const QString &action, const QDateTime &when);

} // namespace raridi::common
