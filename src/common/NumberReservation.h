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
// without regard to case. Table and column names come from the program's code; every
// typed value is a parameter.
//
// Holders: a hold belongs to the run of the program that wrote it (XXX.Runid,
// platform::runId()), not merely to its desktop: two programs on one desktop, or
// two desktops that report one name, never take each other's holds. The desktop's
// name (platform::computerName(), in Cn) is what the messages show. A row that names
// no run is nobody's: an old row, a lock row or a retired number.
//
// Lost answers: a hold of this run that none of its reservations handed out (the call
// that wrote it never had its answer, as when the server went away in between) holds
// no screen's number. The next reservation that comes to its number takes that hold
// as its own, so the number is not skipped for the rest of the run; a hold that this
// run handed out is never handed out a second time until it is given up.
//
// Order: a number is held first and checked against the table after, so that a
// record saved by another desktop a moment earlier is always seen; a save releases
// its hold only after it has committed.
//
// Holds of ended runs: ClearEndedHolds, run when a data file opens, removes the holds
// of this desktop whose run has ended (platform/RunLock.h tells live runs from ended
// ones by their lock files in the home folder). Retired numbers ("(DELETED)") stay.
//
// A reservation gives a number (or keeps the typed one) or, when it cannot, a reason in
// lastReservationError(): a row written by another run a moment earlier only sends the
// search on. A highest number that could not be read gives no number at all (never the
// first one, nor the start number): lastReservationFailure() then tells that the data file
// could not be read, which tellReservationFailure says each time, as every failed read is
// said. No routine shows a message, except tellReservationFailure. Each runs on the given
// connection (the data connection of the run by default).

#include "common/AppState.h"

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

namespace raridi::common {

// Reserves the next number of `table` (its highest numeric `keyColumn` plus one,
// stepping past numbers saved meanwhile and numbers any desktop holds in XXX).
// Nothing when the highest number cannot be read or the reservation table cannot be used.
std::optional<qint64> ReserveNextNumber(const QString &keyColumn, const QString &table,
                                        db::Connection &cnn = Cnn());
// The same, numbered above `after` as well: a number still kept by rows of other tables
// (an admission number whose pupil has gone, his fee and bus rows still under it).
std::optional<qint64> ReserveNextNumber(const QString &keyColumn, const QString &table, qint64 after,
                                        db::Connection &cnn);

// The numbers of one part of a table, numbered apart from its other parts: the roll
// numbers of one class and section. `where` selects the part's rows (SQL of the
// program's code, its values in `params`); `name` begins the keys of the part's holds in
// place of the table's name, so that one number of two parts is held apart ("ROLLNO
// 2/1 " followed by the number). Empty: the whole table, as the other routines number it.
struct NumberSeries {
    QString name;
    QString where;
    db::Params params;
};

// A row that a save makes under a number of its own choosing, inside its transaction:
// a bill that a bill run or a monthly fee receipt makes, the stock item of a book. Every
// writer of a table's numbers takes them by one rule, the screens that show a number
// before the save (ReserveNextNumber) and the saves that take one themselves alike: the
// number is held first. Here the hold is written inside the save's transaction: nobody
// else sees it before the commit, yet another writer's hold of the same number waits
// for this transaction's end (the hold table's unique key), then finds the row and goes
// on to the next number. The hold goes with the commit, in the same transaction as the
// row, so that the number is always either held or stored.
struct NumberedRow {
    QString keyColumn;
    QString table;
    // Numbers within a part of the table (empty: the whole table).
    NumberSeries series = {};
    // A number this run holds already for the row (a screen showed it before the save);
    // 0: none. Taken when it is free; stored meanwhile by another writer, the next free
    // number is taken instead, and the hold is the caller's to give up after the
    // transaction (heldPassedOver).
    qint64 held = 0;
    // The search starts above this number (a run of saves passes the last one it took).
    qint64 after = 0;
    // A number shown before the save without a hold (the screen proposed it, as the next
    // roll number, or could not write its hold): held here first, and taken when free.
    // When a run holds it or a row has it, the next free number is taken instead,
    // silently; with `typedByClerk` (the clerk chose it) nothing is written and the
    // call returns 0, for the caller to refuse it in its words.
    qint64 unheld = 0;
    bool typedByClerk = false;
    // The first free number from a number on (FirstFreeNumber of the row's own series),
    // where the row's series is not simply the highest number plus one; empty: the
    // highest plus one.
    std::function<qint64(qint64)> firstFree = {};
    // Writes the row under the number; a db::UniqueViolation thrown by it is a clash.
    std::function<void(qint64)> insert;
    // Asked at a clash, before the number is looked at: throws the caller's own refusal
    // when the clash was on another key of the row (a student billed for that month
    // meanwhile). Nothing: only the number can clash.
    std::function<void()> clashOnAnotherKey = {};
};
// Stores the row under the held number (or the unheld one, when free), else the next
// free one (the highest stored plus one, past every number a run holds), and returns the
// number it took; 0 when the number the clerk typed was not free. A clash on
// the number alone (another writer stored it a moment earlier) takes the next free
// number, silently; a clash on anything else is rethrown. `heldPassedOver` receives the
// held number when it had been stored meanwhile. Must run inside a transaction. Throws
// db::Error when the tables cannot be read or written.
qint64 InsertUnderFreeNumber(db::Connection &cnn, const NumberedRow &row, qint64 *heldPassedOver = nullptr);

// A key that a save brings back as it was stored (a document restored from the recycle
// bin, its adjustment voucher's reference): taken inside the save's transaction by the
// rule of the numbers, held first and then looked for in `keyColumn` of `table` (as
// KeyExistsInTable compares it). True when no run holds it and no row has it: another
// writer's hold of the key then waits for this transaction's end, and sees the rows it
// saved. False when a run holds it (a screen of another desktop, or of this run, shows
// it) or a row has it: the caller refuses. Must run inside a transaction. Throws db::Error.
bool TakeKeyInSave(db::Connection &cnn, const QString &keyColumn, const QString &table, const QString &key);

// Holds `number` of `table` for this run when no run holds it (this one included) and
// no record has it in `keyColumn`: true when held (two statements; a third gives the
// hold up again when a record was saved under the number meanwhile). The hold's key is
// the table's name followed by the number, as ReserveNextNumber writes it. Throws
// db::UniqueViolation when another run wrote the same hold at that moment, db::Error
// when the tables cannot be used.
bool HoldNumberIfFree(const QString &keyColumn, const QString &table, qint64 number, db::Connection &cnn = Cnn());

// The lowest number from `from` on whose hold key (`keyName` followed by the number) no
// run holds: a block of numbers held together (an import's, which holds the receipt and
// adjustment voucher numbers it will write before it writes them) is passed over in one
// statement, never a number at a time. Rows are not looked at: the caller's hold of the
// number does that. Throws db::Error.
qint64 FirstUnheldNumber(db::Connection &cnn, const QString &keyName, qint64 from);

// Reserves the next prefixed key ("RCP" followed by the next number after the
// prefix). With no key of the prefix yet, the number is `startNumber` (0 counts as 1,
// and the caller's variable then holds 1). Nothing when it cannot reserve, or cannot
// read the highest key of the prefix.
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

// For a numbering of this run that writes its holds itself (the framework's): the
// hold of reservation key `key` that it has just written is handed out, as these
// routines' holds are, so that it is never taken for a hold whose answer was lost;
// GiveUpOwnHold deletes this run's hold of `key`, whichever numbering wrote it (throws
// db::Error).
void NoteHoldHandedOut(db::Connection &cnn, const QString &key);
void GiveUpOwnHold(db::Connection &cnn, const QString &key);
// The same numbering has deleted its holds of `keys` itself (many in one statement): no
// longer handed out.
void NoteHoldsGivenUp(db::Connection &cnn, const QStringList &keys);

// Deletes this desktop's reservation of `key` (a number or a prefixed key) in
// `table`: for a document saved under a reserved key without a number box.
void ReleaseReservation(const QString &table, const QString &key, db::Connection &cnn = Cnn());

// Whether a row of `table` has `column` equal to the value: as numbers
// (NumberExistsInTable) or as text, without regard to case (KeyExistsInTable).
// Throws db::Error when the table cannot be read: a number whose record could not be
// looked up is neither there nor free. A whole number in a column the template declares whole
// (integer, bigint, smallint) is compared as stored, by the column's index; a text
// column's values by val(). A key of a column the template indexes as a reference
// (upper(trim(column))) is found by that index.
bool NumberExistsInTable(double value, const QString &column, const QString &table,
                         db::Connection &cnn = Cnn());
bool KeyExistsInTable(const QString &value, const QString &column, const QString &table,
                      db::Connection &cnn = Cnn());

// The highest number that follows `prefix` in the values of `column` that begin with
// it, blanks around a value ignored and without regard to case: val() of the rest
// ("MADJ" with "MADJ9" and "madj10 " stored: 10); 0 when there is none. A column the
// template gives a reference-number index (referenceNumberIndexSql) is read by it: a
// few index entries, however many values the prefix has.
double HighestPrefixedNumber(const QString &prefix, const QString &column, const QString &table,
                             db::Connection &cnn = Cnn());
// The two expressions of a column's reference-number index, as the schema writes them:
// the value without its trailing digits ("MADJ" of " madj10"), and the number those
// digits make (10; NULL when there are none), in SQL that both databases know.
QString referencePrefixSql(const QString &column);
QString referenceNumberSql(const QString &column);

// The highest numeric value of `column` plus one, or 1 for an empty table; reserves
// nothing. Throws db::Error when the table cannot be read: no number follows a highest
// number that could not be read.
qint64 GetNextNumber(const QString &column, const QString &table, db::Connection &cnn = Cnn());
// The first number from `from` on that no row of `table` has in `column` (a whole-number
// column), found in one statement however many numbers above `from` are stored: the next
// free number of a series that other numbers fill in part (a receipt series that an import
// of another counter's file filled above this file's own highest). Reserves nothing.
// Throws db::Error when the table cannot be read.
qint64 FirstFreeNumber(const QString &column, const QString &table, qint64 from, db::Connection &cnn);
// The same within a part of the table (its highest number plus one, 1 for none).
qint64 GetNextNumber(const QString &column, const QString &table, const NumberSeries &series, db::Connection &cnn);
inline qint64 GetNextNumberOn(const QString &column, const QString &table, db::Connection &cnn)
{
    return GetNextNumber(column, table, cnn);
}

// The words of a reservation that gave up because the data file stayed busy with other
// desktops' saves (the embedded file locked past its wait, or every number tried refused
// by another desktop's hold written at that moment): "The data file was busy with other
// desktops' saves, so no <what> could be held: please try again."
QString fileBusyWords(const QString &what = QStringLiteral("number"));
// Whether the error is the embedded data file found locked by other desktops' saves past
// its wait.
bool isFileBusy(const db::Error &e, const db::Connection &cnn);

// The database's message when the last reservation call of this thread could not
// use the reservation table or read the number; empty after a call that could.
QString lastReservationError();

// What the last reservation call of this thread could not do: write its hold (the data
// file cannot be written), or read the number (the highest number, a record or a hold
// that could not be read; a connection to the server that was lost is always this).
enum class ReservationFailure { None, NotWritten, NotRead };
ReservationFailure lastReservationFailure();
// The disk that the last reservation call of this thread found full, as
// db::DiskFull::diskOf names it (the home folder's, or the database server's); empty
// when it met no full disk.
QString lastReservationFullDisk();

// A hold row: the desktop that it names (Cn, else CL, as stored) and its run.
struct NumberHold {
    QString desktop;
    QString run;
    // Written by this run of the program.
    bool ours() const;
};
// The hold of a reservation key (table name followed by the number or key), compared
// trimmed and without regard to case; nothing when none. Throws db::Error.
std::optional<NumberHold> findHold(db::Connection &cnn, const QString &key);

// Deletes the holds of this desktop (Cn or CL naming it) whose run has ended, as the
// run lock files of `homeFolder` tell, and those that name no run; a live run's
// holds, other desktops' holds and retired numbers stay. Returns how many went.
// Throws db::Error.
int ClearEndedHolds(db::Connection &cnn, const QString &homeFolder);

// What a screen says when a typed number cannot be kept: "<label><number> Reserved
// By <holder>" when another run holds it, else (the reservation could not be made)
// why, as lastReservationError() tells: a full disk as a save says it ("The disk that
// holds the home folder /home/school/raridi is full: No 5 cannot be reserved.\rMake room
// on that disk, then try the number again."), a hold that could not be read as the number
// not looked up (ui::lookupNotReadText), one that could not be written as the data file
// not written. A number kept by an entry's deletion (its holder "(DELETED)") names no
// desktop: "<label><number> was deleted: the number of a deleted entry is not given again
// ???".
QString reservationRefusal(const QString &label, const QString &number, const QString &holder);

// The holder of a number that an entry's deletion keeps, so that it is never given again
// ("(DELETED)"): no desktop's.
bool isRetiredHolder(const QString &holder);

// Says once, until the next data file opens (resetReservationNotice), that the data
// file cannot be written, with the database's reason (lastReservationError()), when
// the last reservation call failed for that reason; a full disk is said each time, as a
// save says it ("<disk> is full: no number can be reserved and nothing can be
// saved.\rMake room on that disk, then try again."), and so is a number that could not
// be read, as the data file not read and no number offered (ui::tellNumberNotRead).
// True when a failure was there to tell (whether or not it was shown this time).
bool tellReservationFailure();
void resetReservationNotice();
// Records the failure of a reservation made elsewhere (the framework's numbering
// throws db::Error) as the last one, for lastReservationError and the notice; an empty
// message records none.
void noteReservationFailure(const QString &message, ReservationFailure kind = ReservationFailure::NotWritten);
// The same from the failure itself on `cnn`: a full disk is noted with its disk, and a
// lost connection as a number not read.
void noteReservationFailure(const db::Error &e, ReservationFailure kind, const db::Connection &cnn);

// The refusal of a save in the new-entry state when the number is already a record:
// "No 12 Already Saved ???".
QString alreadySavedMessage(const QString &number);

} // namespace raridi::common
