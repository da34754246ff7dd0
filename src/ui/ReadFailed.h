#pragma once
// A read of the data file that failed (the server gone and not connected again, a file
// that cannot be read) is said as such: a list, a register or a look-up whose rows could
// not be had never stands empty as if that were the answer.
//
//   catch (const std::exception &e) { ui::tellListNotRead(ui::readFailureReason(e)); }
//
// The words name what could not be read and why (the engine's words, never the
// statement), then what the clerk does about it. While the clerk has declined to connect
// again to a lost server, every read of that action fails for the one reason: only the
// first is told.

#include <QString>

#include <exception>

namespace raridi::ui {

// Why a read failed, as the clerk is told it: a database error's own words, else the
// exception's.
QString readFailureReason(const std::exception &e);

// "The list could not be read: <why>\rIts rows are not shown: open the list again once
// the data file can be read."
QString listNotReadText(const QString &why);
void tellListNotRead(const QString &why);

// "\"ASHA\" could not be looked up: <why>\rIt is neither found nor missing: press Enter in
// the box again once the data file can be read."
QString lookupNotReadText(const QString &typed, const QString &why);
void tellLookupNotRead(const QString &typed, const QString &why);

// What a screen fills its boxes and lists from: "The data file could not be read: <why>
// \rWhat the screen shows is not read from it: do it again once the data file can be
// read."
QString dataNotReadText(const QString &why);
void tellDataNotRead(const QString &why);

// The next number of a new entry, which could not be read (the highest number stored):
// "The data file could not be read: <why>\rNo number is offered for the new entry: its
// Accept takes the next number once the data file can be read." The number box stays
// empty; no number is guessed in its place.
QString numberNotReadText(const QString &why);
void tellNumberNotRead(const QString &why);

// What a save's checks could not read (a date's year, a number's record, a name held by
// another, a balance): "The data file could not be read: <why>\rNothing is saved and
// nothing typed is refused: the entry stays on the screen; accept it again once the data
// file can be read."
QString checksNotReadText(const QString &why);
void tellChecksNotRead(const QString &why);

// What a save could not read once under way (its checks inside its transaction, the
// connection to the server lost): the screen's own words that it is not saved ("Employee
// Not Saved ???"; a trailing colon left off), then "The data file could not be read:
// <why>\rNothing is saved: the entry stays on the screen; accept it again once the data
// file can be read." Without words of the screen's, those alone.
QString saveNotReadText(const QString &notSaved, const QString &why);
void tellSaveNotRead(const QString &notSaved, const QString &why);

} // namespace raridi::ui
