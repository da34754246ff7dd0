#pragma once
// The framework's record numbering for its own entry screens (operator groups, saved
// SQL statements, saved narrations): the lowest free number inside the range the
// table already uses, else the highest plus one, reserved for this desktop by a row of
// the reservation table XXX (key Sno = table name followed by the number).
//
// The program-wide numbering of the common routines keeps its reservations in the
// same table under the same key (its own columns Tblname/Fldname/fldvalue/Cn; these
// routines fill No/Name/CL), so each family sees the other's reservations and the
// unique key on Sno keeps two desktops, and the two families, apart.
//
// Table and field names come from program code and go into the SQL unchanged; every
// number, code or key that a clerk typed is a bound parameter. A database failure
// throws db::Error, except where a routine below says it answers false instead.
//
// Holders: a row belongs to the run of the program that wrote it (Runid, as in
// common/NumberReservation.h); CL names its desktop, read from
// platform::computerName() at every call, for the messages. A hold is written before
// the number is checked against the table, and released by the run that wrote it,
// whichever of the two families it came from.

#include "db/Connection.h"
#include "db/Date.h"

#include <QString>

namespace raridi::picklists {

// Shown as the holder of a number that belongs to a deleted record (see RetireNumber).
inline constexpr const char *RetiredHolder = "(DELETED)";

// The next free number of `table` reserved for this desktop. Without a date field the
// lowest gap of the used numbers, else the highest number plus one (1 for an empty
// table). With a date field the gap search looks at the records of the document's day,
// and a document date earlier than the table's latest date is moved to that date
// (documentDate is updated). A candidate that another desktop reserves first, or that
// has meanwhile become a record, is skipped for the next one. Throws db::Error when a
// reservation row cannot be written for any reason other than a refused duplicate:
// no number is ever handed out without its reservation row; and when the numbers
// cannot be read: no number follows a highest number that could not be read. Either
// failure is noted as the last reservation's (common::lastReservationFailure()), for
// common::tellReservationFailure to say.
int GetNextReservedNumber(const QString &numberField, const QString &table, db::Connection &cnn,
                          Date *documentDate = nullptr, const QString &dateField = QString());

// Reserves a number (code) the clerk typed, exactly as typed. True when the number
// needs no reservation (0 or less / blank code), is reserved already by any desktop,
// is an existing record, or was reserved now; false only when writing the row failed.
bool ReserveTypedNumber(const QString &typed, const QString &numberField, const QString &table,
                        db::Connection &cnn);
bool ReserveTypedCode(const QString &typed, const QString &codeField, const QString &table,
                      db::Connection &cnn);

// False when another run holds a reservation of the typed number (code) and no
// record has it; *holder then receives that desktop's name (empty when the row names
// none, RetiredHolder for a deleted record's number). True otherwise, holder untouched.
bool CheckNumberReservedElsewhere(const QString &typed, const QString &numberField,
                                  const QString &nameField, const QString &table,
                                  db::Connection &cnn, QString *holder);
bool CheckCodeReservedElsewhere(const QString &typed, const QString &codeField,
                                const QString &nameField, const QString &table,
                                db::Connection &cnn, QString *holder);

// Gives up this run's reservation of lastReserved (another run's row stays),
// then lastReserved := number, as the screen's hidden last-reserved box does.
void ReleaseNumberReservation(const QString &number, QString &lastReserved,
                              const QString &numberField, const QString &nameField,
                              const QString &table, db::Connection &cnn);

// The gap search: the lowest number inside [lowest used, highest used] that no record
// has and no desktop has reserved; 0 when there is none. The dated form looks at the
// records of the given day for the range, and at all records for "no record has it".
int FindFreeNumberInGaps(const QString &numberField, const QString &table, db::Connection &cnn);
int FindFreeNumberOnDate(const Date &documentDate, const QString &dateField,
                         const QString &numberField, const QString &table, db::Connection &cnn);

// True when a record of the table has that number (the field read as val() does).
bool IsNumberUsed(qint64 number, const QString &numberField, const QString &table,
                  db::Connection &cnn);
// True when a row has the field equal to the value as text, without regard to case.
bool IsValueUsed(const QString &value, const QString &field, const QString &table,
                 db::Connection &cnn);

// Numbers of deleted records are never handed out again: the deleting routine calls
// this (after the delete, in the same transaction where it has one) and the number
// keeps a permanent reservation row held by RetiredHolder, which both numbering
// families skip and which no desktop's release removes. So a new record can never
// take over the rows that still point at the deleted record's number.
void RetireNumber(const QString &number, const QString &numberField, const QString &table,
                  db::Connection &cnn);

// The key under which a number of a table is reserved.
QString reservationKey(const QString &table, const QString &number);

} // namespace raridi::picklists
