#pragma once
// A data file of its own for each test with the rows every new data file gets (the
// cash and sale accounts, the account groups, the settings row: students' accounts in
// group 2, fee heads in group 6), the operator "CLERK" on desktop "DESK-A", a
// financial year 01/04/2024 - 31/03/2025 and today 15/06/2024. The masters an
// admission names: session 1 "2024-25", medium 1 "ENGLISH", class 2 "II", section 1
// "A", city 7 "SHILLONG" in state 3 "MEGHALAYA", documents 1 "BIRTH CERTIFICATE" and
// 2 "TRANSFER CERTIFICATE", fee heads 501 "TUITION FEE", 502 "ADMISSION FEE" and
// 503 "COMPUTER FEE".

#include "common/AppState.h"
#include "students/ModStudentAdmission.h"
#include "support/TestDb.h"

#include <QStringList>
#include <QWidget>
#include <ostream>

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

class StudentsTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One column of a query's rows, as texts.
    QStringList column(const QString &sql, const db::Params &params = {});
    QStringList column(db::Connection &c, const QString &sql, const db::Params &params = {});
    // The ledger lines, oldest first: "Voucherno|Mno|Pcode|Cramount|Dramount|Remarks|Username".
    QStringList ledger();
    // The audit rows, oldest first: "Rectype|Recno|Action".
    QStringList auditRows();
    // The reservations: "Sno|Cn", in key order.
    QStringList reservations();
    qint64 rows(const QString &table, const QString &where = QString(), const db::Params &params = {});

    // The screen opened for a new admission on the run's data connection.
    students::AdmissionScreen openNew();
    // The boxes the save demands, filled (class II, section A, roll 5, ASHA, MALE, RAM).
    static void fill(students::AdmissionScreen &s);
    // A new admission filled and accepted; returns its number.
    qint64 admit(const QString &name = QStringLiteral("ASHA"), const std::vector<students::FeeLine> &lines = {});

    // The window of the menu item, opened and shown; null when it did not open.
    static QWidget *openMenuScreen(const char *menuKey);
    // Clears the box from the keyboard and types the text into it.
    static void retype(QWidget *w, const char *name, const QString &text);
    // Retypes the box and presses Enter in it.
    static void enter(QWidget *w, const char *name, const QString &text);

    // Withholds rights of the admission menu item from the operator ("Entry", "Modify", ...).
    void withhold(const QStringList &rights);

private:
    bool ready_ = false;
};

} // namespace raridi::test
