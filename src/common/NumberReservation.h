#pragma once
// Record numbers for several desktops: the next number of a table is its highest
// number plus one, reserved for this desktop by a row of table XXX so that no other
// desktop takes it. A screen reserves the number it starts a new record with, or the
// free number the clerk types, and releases it when the number box moves to another
// number or the screen closes.
//
//   new record:    box->setText(QString::number(*ReserveNextNumber("Examno", "Exam")));
//   box changed:   ReleaseReservedNumber("Exam", box, reservedBox);
//                  ReserveEnteredNumber("Examno", "Exam", box);
//   box validate:  QString holder;
//                  if (!ReserveEnteredNumber("Examno", "Exam", box, &holder))
//                      Msg::information("No " + box->text() + " Reserved By " + holder);
//   close:         ReleaseReservedNumber("Exam", box, reservedBox);
//
// The reservation key (XXX.Sno) is the table name as passed followed by the number
// in plain digits, or by the whole prefixed key; keys are compared trimmed and
// without regard to case. Computer names come from platform::computerName() and
// are compared trimmed and without regard to case. Table and column names come from
// the program's code; every typed value is a parameter.
//
// No routine shows a message. Each runs on the given connection (the data
// connection of the run by default).

#include "common/AppState.h"

#include <QString>
#include <optional>

class QLineEdit;

namespace raridi::common {

// Reserves the next number of `table` (its highest numeric `keyColumn` plus one,
// stepping past numbers saved meanwhile and numbers any desktop holds in XXX).
// Nothing when the reservation table cannot be used.
std::optional<qint64> ReserveNextNumber(const QString &keyColumn, const QString &table,
                                        db::Connection &cnn = Cnn());

// Reserves the next prefixed key ("RCP" followed by the next number after the
// prefix). With no key of the prefix yet, the number is `startNumber` (0 counts as 1,
// and the caller's variable then holds 1). Nothing when it cannot reserve.
std::optional<QString> ReserveNextPrefixedNumber(const QString &prefix, const QString &keyColumn,
                                                 const QString &table, qint64 &startNumber,
                                                 db::Connection &cnn = Cnn());

// May the screen keep the typed number? True when it is not above 0, when it is an
// existing record, when this desktop holds it or has just reserved it. False when
// another desktop holds it (`holder` receives that desktop's name as stored) or when
// the reservation cannot be made or read (lastReservationError() tells why).
bool ReserveEnteredNumber(const QString &keyColumn, const QString &table, const QString &typed,
                          QString *holder = nullptr, db::Connection &cnn = Cnn());
bool ReserveEnteredNumber(const QString &keyColumn, const QString &table, QLineEdit *numberBox,
                          QString *holder = nullptr, db::Connection &cnn = Cnn());
// The same for text keys (voucher and notice numbers): a blank text needs nothing.
bool ReserveEnteredKey(const QString &keyColumn, const QString &table, const QString &typed,
                       QString *holder = nullptr, db::Connection &cnn = Cnn());
bool ReserveEnteredKey(const QString &keyColumn, const QString &table, QLineEdit *numberBox,
                       QString *holder = nullptr, db::Connection &cnn = Cnn());

// Gives up this desktop's reservation of the number in `reserved` (another desktop's
// is left alone), then `reserved` takes the number box's text.
void ReleaseReservedNumber(const QString &table, const QString &numberText, QString &reserved,
                           db::Connection &cnn = Cnn());
void ReleaseReservedNumber(const QString &table, QLineEdit *numberBox, QLineEdit *reservedBox,
                           db::Connection &cnn = Cnn());
void ReleaseReservedKey(const QString &table, const QString &keyText, QString &reserved,
                        db::Connection &cnn = Cnn());
void ReleaseReservedKey(const QString &table, QLineEdit *numberBox, QLineEdit *reservedBox,
                        db::Connection &cnn = Cnn());

// Deletes this desktop's reservation of `key` (a number or a prefixed key) in
// `table`: for a document saved under a reserved key without a number box.
void ReleaseReservation(const QString &table, const QString &key, db::Connection &cnn = Cnn());

// Whether a row of `table` has `column` equal to the value: as numbers
// (NumberExistsInTable) or as text, without regard to case (KeyExistsInTable).
// False when the query fails.
bool NumberExistsInTable(double value, const QString &column, const QString &table,
                         db::Connection &cnn = Cnn());
bool KeyExistsInTable(const QString &value, const QString &column, const QString &table,
                      db::Connection &cnn = Cnn());

// The highest numeric value of `column` plus one, or 1; reserves nothing.
qint64 GetNextNumber(const QString &column, const QString &table, db::Connection &cnn = Cnn());
inline qint64 GetNextNumberOn(const QString &column, const QString &table, db::Connection &cnn)
{
    return GetNextNumber(column, table, cnn);
}

// The database's message when the last reservation call of this thread could not
// use the reservation table; empty after a call that could.
QString lastReservationError();

} // namespace raridi::common
