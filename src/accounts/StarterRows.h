#pragma once
// The accounts every new data file starts with: the cash account (1, "CASH") and the
// sale account (2, "SALE"), which the postings use, and a starter chart of account
// groups. The year closing gives some group numbers a fixed meaning: 2 students, 3 and
// 12 employees, 6 fee heads and other income and expense heads (not carried), 11 cash
// in hand; the other groups of the chart stand at free numbers. The school settings'
// group fields point at the chart: the cash group (CashAccno) is the cash account's
// group 11, the fee heads' group (FeeHeadaccno) 6.

#include <QString>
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

// Adds the groups, the two accounts and the settings' group fields that the data file
// lacks (an existing row or a set field is left as it is).
void writeStarterRows(db::Connection &cnn);

} // namespace raridi::accounts
