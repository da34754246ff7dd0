#pragma once
// A data file of its own for each test, opened as the run's data connection (the
// windows use it) with the test's own connection beside it for checking (another
// desktop); the operator "CLERK", scripted message boxes, the settings store in the
// test's folder.

#include "common/AppState.h"
#include "support/MsgScript.h"
#include "support/TestDb.h"

#include <QString>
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

class ToolsTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QStringList column(const QString &sql, const db::Params &params = {});
    qint64 count(const QString &sql, const db::Params &params = {});
    // The audit rows as "Rectype|Recno|Action", oldest first.
    QStringList auditRows();
    // An operator of group 2 from whom these rights of the entry are withheld
    // ({"mnuRecycleBin", 0, "Delete"}).
    struct Withheld {
        const char *menu;
        int index;
        const char *right;
    };
    void withhold(const std::vector<Withheld> &rights);

    std::unique_ptr<MsgScript> msgs;
};

void closeAllScreens();

} // namespace raridi::test
