#pragma once
// The recycle bin: a copy of a record's rows kept in table DeleRec before they are deleted.
//
// A delete calls SaveToRecycleBin on its own connection, inside its own transaction,
// before the rows go:
//
//   db::Transaction tx(cnn);
//   common::SaveToRecycleBin(cnn, {.location = "CLASS MASTER", .recordNo = "12",
//                                   .numberField = "Classcode", .masterTable = "Class"});
//   cnn.exec("Delete From Class Where Classcode = ?", {12});
//   ...
//   tx.commit();
//
// When the copy cannot be stored it throws db::Error, so the delete does not happen
// either: nothing is deleted that the bin does not hold.
//
// Areas whose records need more than their rows written back (a ledger account's
// opening-balance line, a document's postings) register a restore step for their master
// table; the bin's restore runs it in the restore's transaction after the rows are back.

#include "common/References.h"
#include "db/Connection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>


namespace raridi::common {

struct RecycleDetailTable {
    QString table;    // as the caller names it ("Vchcrdetail", "[Grade]")
    QString keyField; // the field that holds the record's number
    int keyType = 1;  // 1: the key is compared as a number, 0: as text
    QString keyValue; // empty: the record number; else this table's own key value
                      // (the admission's Pcode for Party)
};

struct RecycleCopy {
    QString location;     // what the record is, shown in the bin ("CLASS MASTER")
    QString recordNo;     // the record number as the screen shows it
    QString numberField;  // the master table's number field
    int numberType = 1;   // 1: the number field holds a number, 0: text
    QString masterTable;  // the master table
    std::vector<RecycleDetailTable> details;
};

// Stores one DeleRec entry holding the master row(s) and the detail rows. Throws db::Error.
void SaveToRecycleBin(db::Connection &cnn, const RecycleCopy &copy);

// One stored entry, its blocks split back into rows of values (text form).
struct RecycleTable {
    QString table;
    QString keyField;
    int keyType = 1;
    QString keyValue; // a detail table's own key value; empty: the record number
    QStringList fields;
    std::vector<QStringList> rows;
};
struct RecycleEntry {
    qint64 sno = 0;
    QString location;
    QString recordNo;
    QString deletedBy;
    RecycleTable master;
    std::vector<RecycleTable> details;
};

// The entry of DeleRec numbered `sno`, or nothing when there is none. Throws db::Error.
std::optional<RecycleEntry> readRecycleEntry(db::Connection &cnn, qint64 sno);

// The text form of the stored rows. A value is written as the database gives it back
// as text (ISO dates, whole paise, numbers in their shortest form, blobs in hex) with
// "\" written "\\", "|" written "\p" and "," written "\c", so that no value can
// hold a separator; a null value and an empty text are both written as nothing.
QString recycleValueText(const QString &value);
// The record number as the key field compares it: the text as given (key type 0), or its
// leading number (a whole number binds as an integer, so that text columns holding
// numbers compare as a literal would).
db::Param recycleKeyParam(const QString &key, int keyType);
QString recycleValueFromText(const QString &text);
// Splits a row block ("v|P|M|S|v|D|N|D|...") into rows of values, escapes undone;
// rows that are blank are left out.
std::vector<QStringList> splitRecycleRows(const QString &block);

// Runs after an entry's rows are written back, in the restore's transaction; throwing
// db::Error undoes the restore.
using RestoreStep = std::function<void(db::Connection &cnn, const RecycleEntry &entry)>;
void addRestoreStep(const QString &masterTable, RestoreStep step);
// A step that leaves words for the clerk, shown after the restore's own (empty: none).
using RestoreStepWithNote = std::function<QString(db::Connection &cnn, const RecycleEntry &entry)>;
void addRestoreStepWithNote(const QString &masterTable, RestoreStepWithNote step);
// Runs in the restore's transaction once the entry is claimed, before its rows are written
// back: for an area whose restore step takes a turn that its saves take first (the roll
// numbers' turn of an admission or a promotion), so that the restore takes it in the
// order the saves do and none of them waits for another's rows while holding it.
using RestoreFirstStep = std::function<void(db::Connection &cnn)>;
void addRestoreFirstStep(const QString &masterTable, RestoreFirstStep step);
RestoreFirstStep restoreFirstStepFor(const QString &masterTable);
// The clerk's words for the key of a table whose rows an entry keeps under a key of their
// own ("Bill No." for the bills a monthly fee receipt made, "A/c Code" for an account),
// as a restore refused while another record holds that key names it ("Bill No. 12 Is In
// Use"); a table without words is named by its key field.
void addRestoreKeyName(const QString &table, const QString &words);
QString restoreKeyNameFor(const QString &table);
// The masters a stored document names, which a restore takes as the document's save takes
// them (common::takeMastersForUse) before a row of it is written back: a receipt whose
// pupil, account or fee head was deleted while it lay in the bin stays there, refused in
// the words a save uses, and is restored once the master is back. Each names the table
// of the entry that holds the code (its master table or a detail table), the field, and
// the master's table, code field and the clerk's words for it.
struct RestoredMaster {
    QString table;       // "Moneydetail1"
    QString field;       // "Feeno"
    QString masterTable; // "Party"
    QString codeField;   // "Pcode"
    QString title;       // "Fee Head"
};
void addRestoreMasters(const QString &masterTable, std::vector<RestoredMaster> masters);
// The masters an entry's rows name, each code once, in the order they were added (a
// code of 0 or below, or a value that is no whole number, names none).
std::vector<NamedMaster> mastersNamedBy(const RecycleEntry &entry);
// The step of a master table (compared without case and brackets), or an empty function.
RestoreStep restoreStepFor(const QString &masterTable);
RestoreStepWithNote restoreStepWithNoteFor(const QString &masterTable);

} // namespace raridi::common
