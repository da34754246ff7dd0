#pragma once
// A data file of its own for each test with the rows every new data file gets (the
// cash and sale accounts, the starter account groups), opened as the run's data
// connection with the test's own connection beside it; a financial year 01/04/2024 -
// 31/03/2025, the operator "CLERK" on desktop "DESK-A", scripted message boxes, and
// the accounts and masters screens registered.

#include "common/AppState.h"
#include "support/MsgScript.h"
#include "support/TestDb.h"

#include <QStringList>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "{ ";
    for (const QString &s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}

namespace raridi::test {

class AccountsTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One column of the rows of a query, as texts.
    QStringList column(const QString &sql, const db::Params &params = {});
    // The ledger lines, oldest first, as
    // "Voucherno|Mno|Pcode|Cramount|Dramount|Remarks|Username|Purchase".
    QStringList ledger();
    // The audit rows as "Rectype|Recno|Action", oldest first.
    QStringList auditRows();

    // Withholds rights of menu items from the operator: {"mnuAccountmastercreation", 0, "Delete"}.
    struct Withheld {
        const char *menu;
        int index;
        const char *right;
    };
    void withhold(const std::vector<Withheld> &rights);

    std::unique_ptr<MsgScript> msgs;

private:
    bool ready_ = false; // SetUp went through: TearDown cleans up, also after a skip
};

void closeAllScreens();

} // namespace raridi::test
