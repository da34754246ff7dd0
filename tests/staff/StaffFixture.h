#pragma once
// A data file of its own for each test with the rows every new data file gets, opened
// as the run's data connection with the test's own connection beside it; a financial
// year 01/04/2024 - 31/03/2025, the operator "CLERK" on desktop "DESK-A", scripted
// message boxes, a few masters (religions, castes, cities, states, qualifications,
// experiences), employee accounts under group 7, and the staff screens registered.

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

class QWidget;

namespace raridi::test {

class StaffTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One column of the rows of a query, as texts.
    QStringList column(const QString &sql, const db::Params &params = {});
    // The rows of a query, each as its columns joined by "|".
    QStringList rows(const QString &sql, const db::Params &params = {});
    QStringList auditRows();

    // Withholds rights of menu items from the operator: {"mnuEmployeemenu", 0, "Delete"}.
    struct Withheld {
        const char *menu;
        int index;
        const char *right;
    };
    void withhold(const std::vector<Withheld> &rights);

    // The employee screen, from its menu item.
    QWidget *openScreen();
    // A JPEG picture file of the given size in the test's folder.
    QString writeJpeg(int w, int h);

    std::unique_ptr<MsgScript> msgs;

private:
    bool ready_ = false;
};

} // namespace raridi::test
