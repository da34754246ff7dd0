#pragma once
// Which records still use a master's code.
//
// A master row (a class, a city, an account group, ...) must not be deleted while
// another table keeps its code: the admissions would show an empty class, the
// ledger accounts an empty group. This is the one map of those uses: for each master
// table and its code field, the tables and fields that hold the code, each with the
// words that name that kind of record on screen ("Student Admission").
//
// The map is built into the program for the tables the system knows; an area that
// adds a table keeping a master's code adds its line with addReference() when it
// registers its screens:
//
//   addReference("Class", "Classcode", "Busstudent", "Classcode", "Bus Service");
//
// Before a delete, inside the delete's transaction:
//
//   if (auto use = findUse(cnn, "Class", code)) {
//       Msg::information(inUseMessage("Class", *use));   // refuse the delete
//       return;
//   }
//
// A referencing table or field that the open data file does not have (an area not
// installed yet, an older file) is passed over. Table and field names are compared
// without regard to case and without the brackets of reserved names ("[Section]" is
// "Section").

#include "db/Connection.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <set>
#include <vector>

namespace raridi::common {

struct MasterReference {
    QString masterTable;      // as given ("Class", "[Section]")
    QString codeField;        // the master's code field
    QString referencingTable; // the table that keeps the code
    QString referencingField; // its field holding the code
    QString kindCaption;      // what that table's rows are, as the clerk knows them
};

// Adds one use of a master's code. A line already in the map (same master table,
// referencing table and field) is not added twice.
void addReference(const QString &masterTable, const QString &codeField, const QString &referencingTable,
                  const QString &referencingField, const QString &kindCaption);

// The uses of a master table's codes, in the order they were added (the built-in
// lines first).
std::vector<MasterReference> referencesTo(const QString &masterTable);

// Every line of the map.
std::vector<MasterReference> allReferences();

// The first use of `code` found in the data file: a row of a referencing table
// whose field holds the code (compared as numbers; a text field by its leading
// number). Nothing when no row uses it. Referencing tables or fields missing from
// the data file are skipped. A failing query throws db::Error, so that a delete
// that cannot be checked does not go ahead.
std::optional<MasterReference> findUse(db::Connection &cnn, const QString &masterTable, qint64 code);
std::optional<MasterReference> findUse(db::Connection &cnn, const QString &masterTable,
                                       const QString &codeText);

// A row that keeps a master's code as a part of itself, not as a use of it: a book's
// row keeps the book's own stock item, which goes with the book.
struct OwnerRow {
    QString table;    // the referencing table ("Bookmaster")
    QString keyField; // its key field ("Bookserialno")
    qint64 key = 0;   // the owner's key
};
// findUse with the owner's row passed over: the first use of `code` by any other row.
std::optional<MasterReference> findUse(db::Connection &cnn, const QString &masterTable, qint64 code,
                                       const OwnerRow &owner);

// findUse with the uses by the referencing tables in `passOver` (named as the map names
// them) passed over: rows that go with the master when it goes (a pupil's own marks on
// her class's sheets), so that they do not keep it.
std::optional<MasterReference> findUseBesides(db::Connection &cnn, const QString &masterTable, qint64 code,
                                              const QStringList &passOver);

// The refusal a delete shows: "<title> In Use By <kind> Record, Delete Not Allowed ???".
QString inUseMessage(const QString &title, const MasterReference &use);

// ---- A master beside the documents that name it ----------------------------------
//
// Two desktops: one deletes a master (an account, a class, a bus) while the other saves a
// document naming it. The deletion takes the master's row first and only then looks for
// its uses; the save takes each master it names inside its own transaction and refuses
// when it is gone. Whichever comes second waits for the first: the deletion then finds the
// document just saved and refuses, or the save finds the master gone and refuses.
//
//   deletion:  if (!takeMasterForDelete(cnn, "Busmaster", "Busserialno", code)) -> not found
//              if (auto use = findUse(cnn, "Busmaster", code)) -> refuse in use
//              ...delete...
//   save:      if (!takeMasterForUse(cnn, "Busmaster", "Busserialno", code))
//                  refuse(masterGoneMessage("Bus", name));
//
// Both run inside the caller's transaction (a db::Error else).

// The master's row taken for its deletion (PostgreSQL: the row's lock, as an update takes
// it; SQLite: the file's write lock). False when no such row is stored.
bool takeMasterForDelete(db::Connection &cnn, const QString &table, const QString &codeField, const db::Param &code);

// The master's row taken for a document that names it (PostgreSQL: SELECT ... FOR SHARE,
// which a deletion's lock waits for and which waits for a deletion under way; SQLite:
// the save's write lock). Other saves naming the same master do not wait for each other.
// False when no such row is stored: deleted on another desktop, maybe since a screen
// listed it. A code of 0 or below names no master (false).
bool takeMasterForUse(db::Connection &cnn, const QString &table, const QString &codeField, qint64 code);

// What a read of master rows appends so that it takes them as takeMasterForUse does:
// " FOR SHARE" on PostgreSQL inside a transaction, else nothing. For a plain SELECT of one
// table (no aggregate, no outer join).
QString forShare(db::Connection &cnn);

// A master a document names, with the words that name it on screen.
struct NamedMaster {
    QString table;     // "Class", "[Section]"
    QString codeField; // "Classcode"
    qint64 code = 0;   // 0 or below: none named (an optional master left empty)
    QString title;     // "Class"
    QString name;      // "VI", as the screen showed it
};
// Takes each named master for the save (takeMasterForUse); the refusal of the first one
// gone (masterGoneMessage), nothing when all are there.
std::optional<QString> takeMastersForUse(db::Connection &cnn, const std::vector<NamedMaster> &masters);

// Takes the rows of many codes of one master table at once, as takeMasterForUse takes one
// (a document of many lines: a salary sheet's employees). The codes above 0 that are not
// stored; codes of 0 or below are passed over.
std::set<qint64> takeMasterCodesForUse(db::Connection &cnn, const QString &table, const QString &codeField,
                                       const std::vector<qint64> &codes);

// The refusal of a save whose master is gone: "<title> <name> was deleted on another
// desktop meanwhile ???".
QString masterGoneMessage(const QString &title, const QString &name);

// Back to the built-in map only (tests).
void resetReferences();

// A table or field name as the map compares it: brackets removed, trimmed, lower case.
QString referenceNameKey(const QString &name);

} // namespace raridi::common
