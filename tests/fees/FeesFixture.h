#pragma once
// A data file of its own for each test, opened as the run's data connection (the
// windows use it) with the test's own connection beside it for checking; a financial
// year 01/04/2024 - 31/03/2025, the operator "CLERK" on desktop "DESK-A", scripted
// message boxes, the settings store in the test's folder and the fees area's screens
// registered.

#include "common/AppState.h"
#include "support/MsgScript.h"
#include "support/TestDb.h"

#include <QStringList>
#include <functional>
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

class QLineEdit;
class QWidget;

namespace raridi::test {

class FeesTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QStringList column(const QString &sql, const db::Params &params = {});
    // Every row of a query, its columns joined by "|".
    QStringList rows(const QString &sql, const db::Params &params = {});
    // The audit rows as "Rectype|Recno|Action", oldest first.
    QStringList auditRows();
    // The recycle-bin entries as "table|recno|location", oldest first.
    QStringList recycled();

    // Withholds rights of menu items from the operator: {"mnuMreceipt", 6, "Delete"}.
    struct Withheld {
        const char *menu;
        int index;
        const char *right;
    };
    void withhold(const std::vector<Withheld> &rights);

    // Data rows a school keeps: a class, a fee month, a fee head (a ledger account of
    // the fee group), a project type.
    void addClass(qint64 code, const QString &name);
    void addFeeMonth(qint64 no, const QString &name, const QString &from, const QString &to,
                     const QString &due = QString());
    void addFeeHead(qint64 pcode, const QString &name);
    void addProjectType(qint64 sno, const QString &name);

    // Runs `open` (which shows a modal window and waits) while `drive` works the modal
    // window once it is up; the window is closed afterwards if `drive` left it open.
    void withModal(const std::function<void()> &open, const std::function<void(QWidget *modal)> &drive);

    static void retype(QLineEdit *box, const QString &text);

    std::unique_ptr<MsgScript> msgs;
};

void closeAllScreens();

} // namespace raridi::test
