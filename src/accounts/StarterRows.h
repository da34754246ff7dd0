#pragma once
// The accounts every new data file starts with: the cash account (1, "CASH") and the
// sale account (2, "SALE"), which the postings use, and a starter chart of account
// groups. The year closing gives some group numbers a fixed meaning: 2 students, 3 and
// 12 employees, 6 fee heads and other income and expense heads (not carried), 11 cash
// in hand; the other groups of the chart stand at free numbers. The school settings'
// group fields point at the chart: the cash group (CashAccno) is the cash account's
// group 11, the fee heads' group (FeeHeadaccno) 6.

#include <QString>
#include <QtGlobal>
#include <vector>

namespace raridi::db {
class Connection;
}

namespace raridi::accounts {

struct StarterGroup {
    int number;
    const char *name;
    const char *raridiField; // the settings field that names the group, or nullptr
};
const std::vector<StarterGroup> &starterGroups();

// The voucher types a school starts with: cash receipt and cash payment (credit-only
// and debit-only lines, their counter-lines on CASH), bank receipt, bank payment,
// journal and contra (credit and debit lines), each with the account groups its
// lines may use.
struct StarterVoucherType {
    qint64 number;
    const char *name;
    int entryType; // 1 credit lines, 2 debit lines, 3 both
    const char *prefix;
    qint64 oppositeAccount; // 0: none
    std::vector<qint64> creditGroups;
    std::vector<qint64> debitGroups;
};
const std::vector<StarterVoucherType> &starterVoucherTypes();

// Adds the groups, the two accounts and the settings' group fields that the data file
// lacks (an existing row or a set field is left as it is), and the starter voucher
// types when the data file has no voucher type at all.
void writeStarterRows(db::Connection &cnn);
void writeStarterVoucherTypes(db::Connection &cnn);

} // namespace raridi::accounts
