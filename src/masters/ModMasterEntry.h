#pragma once
// The data work of the code-and-name masters: showing, listing, the duplicate check,
// saving and deleting an entry. The windows (FrmMasterEntry, FrmMasterEntry1) call
// these with the texts of their boxes; nothing here touches a widget.
//
// Every statement runs on the connection given; the code and name typed reach the
// statements only as parameters; table and field names come from the program.

#include "db/Connection.h"
#include "common/RecycleBin.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace raridi::masters {

struct MasterDef;

// The four texts a window is opened with.
struct MasterSpec {
    QString title;
    QString codeField;
    QString nameField;
    QString table;

    static MasterSpec of(const MasterDef &def);
    // The audit rows' record type: the window's caption, a blank and the title (" Class").
    QString recordType() const { return QLatin1Char(' ') + title; }
    // The recycle bin's location: the title and " Master".
    QString location() const { return title + QStringLiteral(" Master"); }
};

// Which window asks: the quick-add pop-up or the main-menu window.
enum class MasterRoute { QuickAdd, MainMenu };

struct MasterRow {
    QString code;
    QString name;
};

// The entries as the window lists them: the pop-up only rows with a name, by code;
// the main-menu window every row, by name.
std::vector<MasterRow> listMasterEntries(db::Connection &cnn, const MasterSpec &spec, MasterRoute route);

// The stored name of the entry whose code equals the number in the code box (an
// empty text for a row without a name); nothing when there is no such entry.
std::optional<QString> findMasterEntry(db::Connection &cnn, const MasterSpec &spec, const QString &codeText);

// The entry as its window shows it: its name and the stamp of its last change (0: none).
struct StoredMasterEntry {
    QString name;
    qint64 stamp = 0;
};
std::optional<StoredMasterEntry> readMasterEntry(db::Connection &cnn, const MasterSpec &spec, const QString &codeText);

// True when another entry (another code) has the name, compared trimmed and without
// regard to case.
bool isDuplicateMasterName(db::Connection &cnn, const MasterSpec &spec, const QString &name,
                           const QString &codeText);

// The code typed, when it is a whole number above 0 ("12", " 12 ", "12.0").
std::optional<qint64> parseMasterCode(const QString &codeText);

// The field a refusal sends the focus to (the master windows share the names).
enum class EntryField { None, Code, Name, State, FromDate, ToDate, Reason, Group, Date, Opening };

struct Refusal {
    QString message;
    EntryField focus = EntryField::None;
    bool information = false; // shown with the information icon (else the exclamation)
    // A line refused as a duplicate of one already added: its box is left blank, and Enter
    // on it goes on past the line (ui::KeyRouter::lineRefusedAsDuplicate).
    bool duplicate = false;
};

// The refusals of a number box, in their order: nothing typed, zero, not a whole
// number above 0 (a negative or broken number that the box's key filter let through).
struct NumberRefusals {
    QString empty;
    QString zero;
    QString invalid;
};
std::optional<Refusal> checkNumberText(const QString &numberText, const NumberRefusals &messages);

// The dates of a period master (fee months, work months), in their order: a from date
// and a to date typed; both, and then each of `alsoInYear`, within the financial year
// (information icon); to not before from; `taken` (another entry's period shares a day)
// false. Nothing when the period may be saved.
struct DateInYear {
    QString text;
    EntryField field;
};
std::optional<Refusal> checkPeriod(db::Connection &cnn, const QString &fromText, const QString &toText,
                                   const std::vector<DateInYear> &alsoInYear,
                                   const std::function<bool(const Date &from, const Date &to)> &taken);

// The checks of a save, in their order: code given, not zero, a valid whole number,
// for a new entry (`isNew`: the window shows no stored entry) no stored entry of the
// code ("No 12 Already Saved ???"), a name, no other entry of that name. Nothing when
// the entry may be saved.
std::optional<Refusal> checkMasterEntry(db::Connection &cnn, const MasterSpec &spec, const QString &codeText,
                                        const QString &nameText, bool isNew = false);

// The refusal of a new entry whose number another desktop saved meanwhile.
Refusal alreadySaved(const QString &numberText);

struct SaveOutcome {
    enum Status { Saved, Refused, Failed } status = Failed;
    bool created = false;  // a new row (else the name of an existing row was replaced)
    Refusal refusal;       // Refused: why
    QString error;         // Failed: the database's message
    qint64 stamp = 0;      // Saved, of a stamped row (StampedRow): the stamp it ends with
};

// The outcome of a screen's save of a stamped row, its stamp kept in `shown` (the stamp
// the screen holds for its next save) when the save went through.
inline SaveOutcome keepingStamp(const SaveOutcome &out, std::optional<qint64> &shown)
{
    if (out.status == SaveOutcome::Saved)
        shown = out.stamp;
    return out;
}

// The row of a master that keeps a stamp of its last change (db/TakeForChange.h), as a
// save writes it: its table, its key, the words a refusal names it by ("Party No. 3"),
// and the stamp its screen loaded it with (0: none stored). Without a shown stamp (a new
// entry, a caller that loaded nothing) the row is written as it stands.
struct StampedRow {
    QString table;
    QString keyColumn;
    qint64 key = 0;
    QString what;
    std::optional<qint64> shown;
};
// The stamped row of a master keyed by the whole number typed (`numberText`), named in a
// refusal "<title> No. <number>" ("Party No. 3").
StampedRow stampedRow(const QString &table, const QString &keyColumn, const QString &title, const QString &numberText,
                      std::optional<qint64> shown);

// The screen's correction or deletion of the stamped row it loaded (db::refusalUnlessAsShown):
// nothing without a row or a stamp shown, or while the stored row bears the one shown (taken
// then, for the rest of the transaction); else the refusal in the shared words ("Party No. 3
// was changed or deleted on another desktop since this screen showed it: show it again ???"),
// also when the row is gone. Inside a transaction.
std::optional<QString> refusalUnlessAsShown(db::Connection &cnn, const std::optional<StampedRow> &stamped);

// One save of a master row in one transaction: `check` (run inside it, so that what
// it read still holds at the write), `write` (adds or replaces the row; true when it
// added one), then the audit row under the record type and the number ("Created" for
// an added row, "Modified" else). A database error rolls everything back (Failed).
// A refused duplicate key (another desktop saved the number or the name after the
// check read the table) rolls back too, and `check` runs again after the rollback to
// say why (Refused).
//
// With `stamped`, a correction writes only over the row its screen loaded: once the
// checks pass, the stored row is taken (db::refusalUnlessAsShown) and the save refused,
// "Party No. 3 was changed or deleted on another desktop since this screen showed it:
// show it again ???", when another desktop saved or deleted it since; after the write the
// row is stamped anew (db::stampChange) and the outcome holds that stamp, which the
// screen keeps for its next save.
SaveOutcome saveWithAudit(db::Connection &cnn, const QString &recordType, const QString &numberText,
                          const std::function<std::optional<Refusal>()> &check, const std::function<bool()> &write,
                          const std::optional<StampedRow> &stamped = std::nullopt);

// Writes the entry (a new row, or the new name of the existing row of that code) and
// its audit row in one transaction; the checks run again inside it. The name is
// stored trimmed. A new entry (`isNew`) is only ever added: a row of its code stored
// meanwhile refuses the save and is left as it is. A stored entry with `shownStamp` (the
// stamp its window read) is written only while it bears it (StampedRow, "Class No. 3
// was changed or deleted on another desktop ..."); the outcome holds its new stamp.
SaveOutcome saveMasterEntry(db::Connection &cnn, const MasterSpec &spec, const QString &codeText,
                            const QString &nameText, bool isNew = false,
                            std::optional<qint64> shownStamp = std::nullopt);

struct DeleteOutcome {
    enum Status { Deleted, NotFound, InUse, Failed } status = Failed;
    QString message; // InUse: the refusal to show; Failed: the database's message
};

// One delete of a master row, found by the numeric value of its number, in one
// transaction: NotFound when there is no row; InUse while a record of another table
// keeps the code (common/References, when usedAs names the master for the refusal);
// else the recycle-bin copy (when given), the row, and its audit row "Deleted".
//
// With `stamped` (as saveWithAudit takes it), a screen deletes only the row it loaded: a
// row another desktop saved or deleted since the screen showed it is refused, InUse in the
// shared words (refusalUnlessAsShown: "Party No. 3 was changed or deleted on another
// desktop since this screen showed it: show it again ???"), and nothing is written. A
// screen keeps the stamp its own save left (keepingStamp), so that it deletes what it has
// just saved.
struct RowDelete {
    QString table;
    QString codeField;
    QString recordType;
    QString usedAs; // empty: no in-use test
    std::optional<common::RecycleCopy> recycle;
};
DeleteOutcome deleteWithAudit(db::Connection &cnn, const RowDelete &row, const QString &numberText,
                              const std::optional<StampedRow> &stamped = std::nullopt);

// A screen's deletion of the entry it loaded, in one transaction: `refusal` takes the stored
// entry and says why it is not the one the screen showed (InUse with those words); else
// `remove` deletes it inside the same transaction, committed only when it deleted.
DeleteOutcome deleteAsShown(db::Connection &cnn, const std::function<std::optional<QString>()> &refusal,
                            const std::function<DeleteOutcome()> &remove);

// Deletes the entry of the code with its audit row in one transaction, unless a
// record of another table still uses the code. Both windows keep a copy in the
// recycle bin first, under the master's heading. With `shownStamp` (the stamp its window
// read, or its last save left) only while the entry bears it ("Class No. 3 was changed or
// deleted on another desktop ...", deleteWithAudit).
DeleteOutcome deleteMasterEntry(db::Connection &cnn, const MasterSpec &spec, const QString &codeText,
                                MasterRoute route, std::optional<qint64> shownStamp = std::nullopt);

} // namespace raridi::masters
