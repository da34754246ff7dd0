#pragma once
// Fee structures: the admission fee structure of a class (Admfeestruct with its lines
// in Admfeestructdetail) and the monthly fee structure of a class and fee month
// (Classfeestruct / Classfeestructdetail). A line is a fee head (a ledger account,
// Party.Pcode) with a non-zero amount; lines are kept in the order they were written.
// At most one structure per class (admission) and per class and month (monthly);
// class 0 serves every class without its own, month 0 every month.
//
// The two structure windows call these with plain values; nothing here touches a
// widget. Every statement runs on the connection given.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::fees {

using masters::DeleteOutcome;
using masters::EntryField;
using masters::Refusal;
using masters::SaveOutcome;

// One fee line: the fee head's account code and name, and the amount.
struct FeeLine {
    qint64 feeno = 0;
    QString particulars;
    Money amount;
};

// Which kind of structure: its tables and its words.
enum class StructureKind { Admission, Monthly };

// A structure as stored (or as the window holds it before the save).
struct FeeStructure {
    qint64 sno = 0;
    bool stored = false;     // a header row exists (lines may exist without one)
    qint64 classCode = 0;
    QString className;       // empty for class 0 or a class no longer kept
    qint64 feeMonth = 0;     // monthly only
    QString feeMonthName;
    Date dueDate;            // monthly only; null when none
    int nitems = 0;          // as stored
    Money gross;             // as stored
    QString remarks;
    std::vector<FeeLine> lines; // in written order
    qint64 stamp = 0;           // Changestamp, 0: none (db/TakeForChange.h)
};

// The structure of the number (its lines even when the header is gone), read in one
// moment.
FeeStructure loadFeeStructure(db::Connection &cnn, StructureKind kind, const QString &numberText);

// Another structure (another number) serves the class (and month): any stored one,
// with or without a due date; a blank box counts as 0.
bool hasOtherFeeStructure(db::Connection &cnn, StructureKind kind, qint64 classCode, qint64 feeMonth,
                          const QString &numberText);

// The line the window's Ok adds, checked against the lines already there. Refusals in
// their order: no number, number 0, no particulars (or a name not resolved to an
// account), the particulars already among the lines (trimmed, in capitals), no amount,
// a text that is not an amount (the program's message), an amount of value 0. A
// negative amount passes.
std::optional<Refusal> checkFeeLine(const QString &numberText, const QString &particulars, const QString &feenoText,
                                    const QString &amountText, const std::vector<FeeLine> &lines);

// What a save writes: the number as typed, codes (0 for a blank box), the due date
// box's text (monthly; blank keeps the stored one), remarks (blank keeps the stored
// ones) and the lines in the window's order.
struct FeeStructureEntry {
    QString number;
    qint64 classCode = 0;
    qint64 feeMonth = 0;
    QString dueDate;
    QString remarks;
    std::vector<FeeLine> lines;
    bool isNew = true; // the window shows a new structure ("&Accept")
    // A stored structure's stamp as the window loaded it (FeeStructure::stamp): the save
    // writes over only that structure, refused "Fee Structure No 3 was changed or deleted
    // on another desktop since this screen showed it: show it again ???" once another
    // desktop saved or deleted it. None: any stored one (a caller's own change).
    std::optional<qint64> stamp = std::nullopt;
};

// Lines, header (Nitems and Gross counted from the lines) and audit row in one
// transaction; the one-structure rule is tested again inside it over every stored
// structure. A new structure whose number was saved meanwhile is refused. The outcome's
// stamp: the structure's as the save left it.
SaveOutcome saveFeeStructure(db::Connection &cnn, StructureKind kind, const FeeStructureEntry &entry);

// The recycle-bin copy, the lines, the header and the audit row "Deleted" in one
// transaction; NotFound (nothing written) when the number has neither. With `shownStamp`
// (the stamp its window read, or its own last save left) only while the header bears it:
// "Fee Structure No 3 was changed or deleted on another desktop since this screen showed
// it: show it again ???" else, and nothing is written.
DeleteOutcome deleteFeeStructure(db::Connection &cnn, StructureKind kind, const QString &numberText,
                                 std::optional<qint64> shownStamp = std::nullopt);

// The record types and recycle-bin names of the two kinds.
QString structureRecordType(StructureKind kind);
QString structureLocation(StructureKind kind);

} // namespace raridi::fees
