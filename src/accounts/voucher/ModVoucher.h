#pragma once
// Hand-entered vouchers: one Voucher header per voucher (receipt, payment, journal or
// any type of Vchtype), numbered by its type's prefix, with its ledger lines in
// Voucherdetail. A type of entry type 1 (credit lines) or 2 (debit lines) gets one
// counter-line on its counter account (Vchtype.Optype) for every entered line, at the
// same position (VchPos); a type of entry type 3 (both sides) must balance.
//
// The routines here work on a connection and know nothing of the screen: the voucher
// screen (FrmVoucher) hands them what its boxes hold, and the benchmark's generator
// saves its vouchers through the same saveVoucherRecord.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace raridi::accounts {

inline constexpr const char *kVoucherMenuKey = "mnumultivoucher(0)";
inline constexpr const char *kVoucherMenuControl = "mnumultivoucher";
inline constexpr const char *kVoucherAuditType = "Voucher";
inline constexpr const char *kVoucherReportCode = "VCH";
inline constexpr qint64 kVoucherPrintForm = 52;
// The remembered type of this desktop (settings section and key).
inline constexpr const char *kVoucherSettingSection = "SVoucher";
inline constexpr const char *kVoucherSettingKey = "Vchtype";

// A voucher type as the voucher screen uses it.
struct VoucherTypeInfo {
    qint64 sno = 0;
    QString name;
    int entryType = 0;      // 1 credit lines, 2 debit lines, 3 both
    QString prefix;         // trimmed
    qint64 startNo = 0;
    qint64 counterAccount = 0; // Optype, 0 when none
    QString shortcut;
};
// The type whose Sno has the numeric value of the text; nothing when none. Throws db::Error.
std::optional<VoucherTypeInfo> findVoucherTypeInfo(db::Connection &cnn, const QString &typeNumber);
// The type of that name (trimmed, without regard to case). Throws db::Error.
std::optional<VoucherTypeInfo> findVoucherTypeByName(db::Connection &cnn, const QString &name);
// Every type, by name (the order of the screen's type buttons). Throws db::Error.
std::vector<VoucherTypeInfo> voucherTypesByName(db::Connection &cnn);

// "########0.00".
QString voucherAmountText(Money m);

// One line of the voucher's grid.
struct VoucherLine {
    QString side;  // "CR" or "DR"
    QString party; // the account's name as shown
    qint64 pcode = 0;
    Money cr;
    Money dr;
};

// What the voucher screen holds when Accept is pressed.
struct VoucherEntry {
    QString number;   // the number box as typed
    QString dateText; // dd/mm/yyyy; blank "  /  /    "
    QString typeName;
    QString typeNumber;
    QString mop;      // the mode of payment as shown ("CASH" ...)
    QString mopNo;
    QString mopDateText;
    QString mopBank;
    Money mopAmount;
    QString clearDateText;
    QString narration;
    std::vector<VoucherLine> lines;
    // The screen showed no stored voucher under the number ("&Accept").
    bool asNew = true;
    // A stored voucher's stamp as its screen loaded it (VoucherHeader::stamp): the
    // correction writes over only that voucher, refused "Voucher No. JNL930001 was
    // changed or deleted on another desktop since this screen showed it: show it again
    // ???" once another desktop saved or deleted it. None: any stored one (a tool's).
    std::optional<qint64> stamp = std::nullopt;
};

// Which box a refusal sends the focus to.
enum class VoucherField { None, Number, Date, TypeName, Mop, MopDate, ClearDate, Party, Lines };
struct VoucherRefusal {
    QString message;
    VoucherField focus = VoucherField::None;
    bool clearTypeName = false;
};

// The checks of a save before its question, in their order. Nothing when the voucher
// may be saved. Reads the type, the year and the accounts.
std::optional<VoucherRefusal> checkVoucherEntry(db::Connection &cnn, const VoucherEntry &e);

struct VoucherSaveOutcome {
    enum Status { Saved, Refused, Failed } status = Failed;
    bool created = false;
    VoucherRefusal refusal; // Refused
    QString error;          // Failed: why, as the database says
    qint64 stamp = 0;       // Saved: the voucher's new stamp, which its screen keeps from now on
};
// Saves the voucher in one transaction: the checks again, the number's state (a new
// voucher only under a number still unsaved that this run holds or can hold; a
// changed one only while it is stored), the header, the lines with their
// counter-lines, the audit row and the release of the number's hold. Nothing is
// written when anything fails.
VoucherSaveOutcome saveVoucherRecord(db::Connection &cnn, const VoucherEntry &e);

// A stored voucher's header.
struct VoucherHeader {
    QString number;
    Date date;
    qint64 type = 0;
    QString mop; // the word ("CASH" ...), empty for another letter
    QString mopNo;
    Date mopDate;
    QString mopBank;
    std::optional<Money> mopAmount;
    Date clearDate;
    QString narration;
    qint64 noitem = 0;
    qint64 stamp = 0; // of its last change (db/TakeForChange.h); 0: none
};
std::optional<VoucherHeader> readVoucherHeader(db::Connection &cnn, const QString &number);

// The lines the screen shows for its entry type ("1": the CR lines, "2": the DR lines,
// "3": all; any other: none), by position. A line whose stored position is not its
// row's has it rewritten (with its counter-line) when renumber is set.
std::vector<VoucherLine> readVoucherLines(db::Connection &cnn, const QString &number, const QString &entryType,
                                          bool renumber = true);
// Rewrites the position of the lines (a line and its counter-line) at `from` to `to`.
void RenumberVoucherLine(db::Connection &cnn, const QString &number, qint64 from, qint64 to);

// Removes the header of the number when it records no items (noitem 0 or Null) and no
// line stands under the number. True when one went. Throws db::Error.
bool RemoveEmptyVoucher(db::Connection &cnn, const QString &number);

// The receipt (Money.Sno) whose bank deposit the voucher is; empty when none (or when
// the data file keeps no receipts).
QString depositReceiptOf(db::Connection &cnn, const QString &number);

struct VoucherDeleteOutcome {
    enum Status { Deleted, NotFound, Refused, Failed } status = Failed;
    QString message; // Refused: the refusal; Failed: the database's message
};
// Deletes a stored voucher in one transaction: the recycle-bin copy (header and
// lines), the lines, the header, the audit row "Delete"; the number is retired so
// that no new voucher takes it. A number without a header changes nothing.
// With `shownStamp` (the stamp the screen loaded), refused in the words of
// VoucherEntry::stamp when the stored voucher is no longer the one loaded.
VoucherDeleteOutcome deleteVoucherRecord(db::Connection &cnn, const QString &number,
                                         std::optional<qint64> shownStamp = std::nullopt);

// One row of the F2 list.
struct VoucherListRow {
    QString number;
    QString date; // dd/mm/yyyy
    QString mop;
    QString mopNo;
    QString mopBank;
    QString mopDate;
    QString clearDate;
    QString typeName;
};
// The dated vouchers of the type, in calendar order, ties by number.
std::vector<VoucherListRow> listVouchers(db::Connection &cnn, const QString &typeNumber);

// The voucher print: five statements (header, lines, accounts, types, school lines),
// the number bound to the first three.
QString voucherPrintQueries();
std::vector<db::Params> voucherPrintParams(const QString &number);
void registerVoucherPrintForm();

// ---- shortcut keys ---------------------------------------------------------------

// One type's shortcut, split at its last "+".
struct VoucherShortcut {
    QString modifier; // "Ctrl", "Shift", "Alt" or empty
    QString key;      // "A".."Z", "Insert", "Del", "Home", "End", "F1".."F12"
};
VoucherShortcut splitVoucherShortcut(const QString &shortcut);

// The key name of a key code (65-90 letters, 45 Insert, 46 Del, 36 Home, 35 End,
// 112-123 F1-F12) for a lookup with a modifier, or for the plain lookup (only Del,
// Home, End, F1-F12); empty when the lookup does not know the key.
QString shortcutKeyName(int keyCode, bool plain);
// The index of the first entry with the modifier and the key code's name; -1 when none.
int findVoucherShortcut(const std::vector<VoucherShortcut> &table, const QString &modifier, int keyCode);

} // namespace raridi::accounts
