#pragma once
// The ledger reports of the general report window (F10 > Reports > Account Reports): the
// inflow-outflow summary of a period by account and day, the lines of the vouchers
// entered by hand (by voucher type, by date, for the whole period, of chosen voucher
// types, of chosen accounts), and the day-by-day summary of chosen accounts between
// their opening and closing balances. Each report reads plain records (read...), lays
// them out on the report frame (output/ReportFrame.h) in a pure function (build...),
// and is run from its menu item by ModReceiptReports.h. Nothing is written.
//
//   auto lines = readVoucherLines(cnn, VoucherReport::ChosenTypes, from, to, {901, 903});
//   output::ReportList list = buildVoucherDetail(VoucherReport::ChosenTypes, lines);
//
// Accounts and voucher types are grouped by their codes and shown by name; balances are
// written by accounts::balanceText ("150.00 Dr", "0.00 Cr").

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "output/FrmReports.h"
#include "output/ReportFrame.h"
#include "picklists/Dialogs.h"
#include "registers/RecordStep.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace raridi::registers {

// A group setting of Raridi (CashAccno, StudentAccno ...) as a group code; empty,
// missing or not a number: 0, no group.
qint64 raridiGroup(db::Connection &cnn, const QString &field);

// ---- Inflow-outflow summary ----
// The account groups that decide which accounts are shown and which side is inflow.
struct FlowSettings {
    qint64 cash = 0, student = 0, purchase = 0, employee = 0; // 0: no group
};
FlowSettings readFlowSettings(db::Connection &cnn);

// One account's ledger lines of one day: the cash group's accounts (the cash account
// itself never) with their debits as inflow, the employee group's debits as outflow
// alone, every other account (the student and purchase groups never) its credits as
// inflow and debits as outflow.
struct FlowDay {
    qint64 pcode = 0;
    QString account, group;
    Date mdate;
    Money inflow, outflow;
};
// By group name, account name and code, day.
std::vector<FlowDay> readInflowOutflow(db::Connection &cnn, const FlowSettings &settings, const Date &from,
                                       const Date &to);
output::ReportList buildInflowOutflow(const std::vector<FlowDay> &days, const RecordStep &recordStep = {});

// ---- Voucher details ----
enum class VoucherReport {
    ByType,         // every voucher of the period, grouped by voucher type
    ByDate,         // grouped by voucher date
    Period,         // one list
    ChosenTypes,    // the chosen voucher types, grouped by type
    ChosenAccounts, // the chosen accounts' own lines, grouped by account
};

// One ledger line of a voucher entered by hand (a Voucher row heads it).
struct VoucherLine {
    QString mno;
    Date mdate;
    qint64 typeNo = 0;      // Voucher.Vchtype
    bool typeRow = false;   // the voucher type's row exists
    QString typeName;
    std::optional<qint64> entryType; // 1 the credit side entered, 2 the debit side, else both
    qint64 pcode = 0;
    QString account;        // empty when the account's row is gone
    std::optional<Money> cr, dr;
    QString side;           // "CR" or "DR" as stored
    QString mop, mopno, mopbank, narration;
    Date mopdate, cleardate;
};
// The period's lines in the report's order; `chosen`: the voucher types (ChosenTypes)
// or the accounts (ChosenAccounts).
std::vector<VoucherLine> readVoucherLines(db::Connection &cnn, VoucherReport report, const Date &from, const Date &to,
                                          const QList<qint64> &chosen = {});
output::ReportList buildVoucherDetail(VoucherReport report, const std::vector<VoucherLine> &lines,
                                      const RecordStep &recordStep = {});

// Whether a line is listed: a type whose credit side is entered lists its "CR" lines, a
// type whose debit side is entered its "DR" lines (the side in any case), any other type,
// and a voucher whose type row is gone, every line.
bool isListedLine(const VoucherLine &line);
// "CASH", "CHEQUE", "DRAFT", "OTHER" for C, H, D, O (exactly); anything else nothing.
QString mopWord(const QString &mop);
// The type's name; "TYPE <number>" for a type whose row is gone, its number for a
// type without a name.
QString typeCaption(const VoucherLine &line);

// The voucher types on the period's vouchers (those whose row is gone first, then by
// name, number); a type without a name is offered as its number.
picklists::OptionList voucherTypesOffered(db::Connection &cnn, const Date &from, const Date &to);
// The accounts on the period's vouchers but the cash account (by name, code); an
// account without a name, or whose row is gone, is offered as its code.
picklists::OptionList voucherAccountsOffered(db::Connection &cnn, const Date &from, const Date &to);

// ---- Account summary ----
// One account's ledger lines of one day as the report shows them: the cash group's sides
// exchanged (its debits under CR AMOUNT).
struct AccountDay {
    qint64 pcode = 0;
    QString account;
    Date mdate;
    Money cr, dr;
};
struct AccountOpening {
    Money cr, dr; // the lines before the period, sides as shown
};
struct AccountSummaryData {
    std::vector<AccountDay> days;            // by account name, code, day
    QHash<qint64, AccountOpening> openings;  // by account
};
// The chosen accounts' days of the period and their openings, in one moment.
AccountSummaryData readAccountSummary(db::Connection &cnn, const QList<qint64> &accounts, const Date &from,
                                      const Date &to, qint64 cashGroup);
output::ReportList buildAccountSummary(const AccountSummaryData &data, const RecordStep &recordStep = {});
// The accounts with ledger lines in the period but the cash account (by name, code); an
// account without a name is offered as its code.
picklists::OptionList accountSummaryAccounts(db::Connection &cnn, const Date &from, const Date &to);

} // namespace raridi::registers
