#pragma once
// A data file of its own for each test with the rows every new data file gets, opened
// as the run's data connection with the test's own connection beside it; operator
// "CLERK" on desktop "DESK-A", scripted message boxes, three students, two hostels
// (1 "BOYS", 2 "GIRLS") and rooms A, B, C, D of hostel 1 (numbers 1-4) and G of hostel 2
// (number 5).

#include "support/MsgScript.h"
#include "support/TestDb.h"

#include <QStringList>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "{ ";
    for (const QString &s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}

namespace raridi::test {

class HostelTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    QStringList rows(const QString &sql, const db::Params &params = {});
    std::unique_ptr<MsgScript> msgs;

private:
    bool ready_ = false;
};

} // namespace raridi::test
