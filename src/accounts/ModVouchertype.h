#pragma once
// Voucher types (table Vchtype) with the account groups allowed on the credit side
// (Vchcrdetail) and on the debit side (Vchdrdetail) of their vouchers: saving,
// deleting and showing a type, and the lists the voucher screens read.

#include "common/StartupHooks.h"
#include "db/Connection.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace raridi::accounts {

using masters::DeleteOutcome;
using masters::Refusal;
using masters::SaveOutcome;

inline constexpr const char *kVoucherTypeMenuKey = "mnuAccountmastercreation(2)";
inline constexpr const char *kVoucherTypeAuditType = "Voucher Type";
inline constexpr const char *kVoucherTypeBinLocation = "VOUCHER-TYPE";

// Entry types: the lines of the entry type box, their codes 1, 2 and 3.
enum VoucherEntryType { EntryCr = 1, EntryDr = 2, EntryBoth = 3 };
QStringList entryTypeNames(); // "Cr", "Dr", "Cr/Dr Both"
// The code of an entry type name (any case, blanks around it ignored); 0 when none.
int entryTypeCode(const QString &text);

// The 117 names of the shortcut-key list, in list order.
const QStringList &shortcutKeyNames();

// One account group of a side.
struct GroupItem {
    qint64 group = 0;
    QString name;
};

struct VoucherTypeRecord {
    qint64 sno = 0;
    QString name;
    int type = 0;
    QString prefix;
    QString startNo;
    QString oppositeAccount; // Optype as stored; empty when none
    QString oppositeName;
    QString shortcut;
    // As the screen lists them: the rows read last come first.
    std::vector<GroupItem> credit;
    std::vector<GroupItem> debit;
    qint64 stamp = 0; // Changestamp, 0: none (db/TakeForChange.h)
};
// The type and its groups, read in one moment.
std::optional<VoucherTypeRecord> findVoucherType(db::Connection &cnn, qint64 sno);
// The groups of a side as the screen shows them (last written first).
std::vector<GroupItem> voucherTypeGroups(db::Connection &cnn, qint64 sno, bool creditSide);

// What the screen holds when Accept is pressed, as typed.
struct VoucherTypeEntry {
    QString serial;
    QString entryType;       // the entry type box's text
    QString name;
    QString startNo;
    QString prefix;
    QString oppositeAccount; // the hidden code of the opposite account
    QString shortcut;
    std::vector<GroupItem> credit; // from the top of the list down
    std::vector<GroupItem> debit;
    // The screen showed no type under the serial: a type saved under it meanwhile (on
    // another desktop) is not overwritten.
    bool asNew = false;
    // A stored type's stamp as the screen loaded it (VoucherTypeRecord::stamp): the save
    // writes over only that type, refused "Voucher Type 3 was changed or deleted on
    // another desktop since this screen showed it: show it again ???" once another desktop
    // saved or deleted it. None: any stored one (a caller's own change).
    std::optional<qint64> stamp = std::nullopt;
};

// Which control a refusal sends the focus to.
enum class VoucherTypeField { Serial, EntryType, Name, StartNo, Prefix, Groups, Opposite, Shortcut };
struct VoucherTypeRefusal {
    QString message;
    VoucherTypeField focus = VoucherTypeField::Serial;
    bool information = false;
    bool clearEntryType = false;
};

// True when another type already bears the name (trimmed, without regard to case).
bool IsDuplicateVoucherTypeName(db::Connection &cnn, const QString &name, const QString &serial);
// The name of another type that already has the shortcut key (trimmed, without regard to
// case); empty when none has it, or when the shortcut is blank.
QString VoucherTypeHoldingShortcut(db::Connection &cnn, const QString &shortcut, const QString &serial);
// True when the lists the entry type needs hold a group.
bool HasVoucherTypeAccounts(const VoucherTypeEntry &entry);

std::optional<VoucherTypeRefusal> checkVoucherType(db::Connection &cnn, const VoucherTypeEntry &entry);

struct VoucherTypeSaveOutcome {
    enum Status { Saved, Refused, Failed } status = Failed;
    bool created = false;
    VoucherTypeRefusal refusal;
    QString error;
    qint64 stamp = 0; // Saved: the type's stamp as the save left it
};
// Writes the type, both group lists and the audit row in one transaction; the checks
// run again inside it. Boxes left blank keep the stored values.
VoucherTypeSaveOutcome SaveVoucherTypeRecord(db::Connection &cnn, const VoucherTypeEntry &entry);

// Deletes the type with its group lists, unless the settings or a voucher use it: a
// copy (with both lists) goes to the recycle bin, an audit row "Delete" is written.
// With `shownStamp` (the stamp its screen read, or its own last save left) only while the
// stored type bears it: "Voucher Type 3 was changed or deleted on another desktop since this
// screen showed it: show it again ???" else, and nothing is written.
DeleteOutcome DeleteVoucherTypeRecord(db::Connection &cnn, const QString &serialText,
                                      std::optional<qint64> shownStamp = std::nullopt);

// The types for the screen's list: number, name, prefix and entry type, by name.
struct VoucherTypeRow {
    QString sno;
    QString name;
    QString prefix;
    QString entryType;
};
std::vector<VoucherTypeRow> listVoucherTypes(db::Connection &cnn);

// The voucher menu's items: one per type with a name, by name, Tag = the number.
std::vector<common::hooks::TypeMenuEntry> voucherTypeMenu(db::Connection &cnn);

// The account groups of a type's credit (or debit) side as a list text: each group in
// single quotes, joined by " , "; empty when the side has none.
QString GetVoucherTypeCrAccounts(db::Connection &cnn, const QString &typeNumber);
QString GetVoucherTypeDrAccounts(db::Connection &cnn, const QString &typeNumber);

} // namespace raridi::accounts
