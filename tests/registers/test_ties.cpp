// On students admitted through the admission save (the benchmarks' school), on both
// backends: every student register lists each matching admission once, its total and
// its class counts agree with the Admission rows, and the report window's class totals
// are the classes' current students.

#include "BenchYearFixture.h"

#ifdef RARIDI_REGISTERS_BENCHDATA
#include "registers/QuickLists.h"
#include "registers/StudentRegisters.h"

#include <gtest/gtest.h>

#include <map>

namespace raridi::test {
namespace {

using namespace registers;

// Reshapes the admitted students so that the registers' filters have something to separate. The
// divisors 7, 11, 13 and 17 are different primes, so the groups can overlap: number 77 has both
// left and lost its section. For Nature, odd numbers get 2 (HOSTEL) and even ones 1 (DAY).
class RegisterTies : public BenchYearTest {
protected:
    RegisterTies() : BenchYearTest(Date(2024, 6, 15), 90) {} // inside the data file's year
    void SetUp() override
    {
        BenchYearTest::SetUp();
        // A failed ASSERT in the base's SetUp leaves only that function, so a fatal failure is
        // tested as well as a skip before the updates run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Some have left, some are day scholars, a few have no section.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Nature (Sno, Sname) VALUES (1, 'DAY'), (2, 'HOSTEL');"
            "UPDATE Admission SET Transfer = 1 WHERE MOD(Admissionno, 7) = 0;"
            "UPDATE Admission SET Nature = 1 + MOD(Admissionno, 2);"
            "UPDATE Admission SET Sectioncode = NULL WHERE MOD(Admissionno, 11) = 0;"
            // A few of neither sex, as older data holds them: listed and counted all the same.
            "UPDATE Admission SET Sex = 'X' WHERE MOD(Admissionno, 13) = 0;"
            "UPDATE Admission SET Sex = NULL WHERE MOD(Admissionno, 17) = 0;"));
    }
    // Reads one whole column of a master table, to tick each of its groups. The names go into the
    // SQL as written, which is why the callers put brackets around Session.
    QStringList all(const char *table, const char *field)
    {
        return column(QStringLiteral("SELECT %1 FROM %2").arg(QString::fromLatin1(field), QString::fromLatin1(table)));
    }
    qint64 count(const QString &sql) { return cnn().scalar(sql).toLongLong(); }
};

// Compares each register with a plain query on Admission, so an error in the register's joins
// cannot hide in the expected value.
TEST_F(RegisterTies, EveryRegisterListsItsAdmissionsOnce)
{
    struct Case {
        StudentGrouping grouping;
        RegisterStatus status;
        QStringList groups;
        const char *matching; // the Admission rows the register must list
    };
    // Grouped registers list only students whose group has a master row, hence the IN conditions.
    // Grouping by class takes no groups, and its class condition is part of the common query
    // below.
    const Case cases[] = {
        {StudentGrouping::Class, RegisterStatus::All, {}, "1 = 1"},
        {StudentGrouping::Class, RegisterStatus::Current, {}, "Transfer = 0"},
        {StudentGrouping::Session, RegisterStatus::Current, all("[Session]", "[Session]"),
         "Transfer = 0 AND [Session] IN (SELECT Sessionno FROM [Session])"},
        {StudentGrouping::City, RegisterStatus::Previous, all("City", "City"),
         "Transfer = 1 AND City IN (SELECT Citycode FROM City)"},
        {StudentGrouping::Nature, RegisterStatus::Current, all("Nature", "Sname"),
         "Transfer = 0 AND Nature IN (SELECT Sno FROM Nature)"},
        {StudentGrouping::Medium, RegisterStatus::Current, all("Lmedium", "Lmedium"),
         "Transfer = 0 AND Lmedium IN (SELECT Lmediumno FROM Lmedium)"},
    };
    const QStringList classes = all("Class", "Class");
    for (const Case &c : cases) {
        SCOPED_TRACE(registerTitle(c.grouping, c.status).toStdString());
        RegisterCriteria criteria;
        criteria.status = c.status;
        criteria.groups = c.groups;
        criteria.classes = classes;
        const RegisterList list = buildStudentRegister(c.grouping, readRegisterStudents(cnn(), c.grouping, criteria));
        const QStringList expected =
            column(QStringLiteral("SELECT Admissionno FROM Admission WHERE Classcode IN (SELECT Classcode FROM Class) "
                                  "AND %1 ORDER BY Admissionno").arg(QString::fromLatin1(c.matching)));
        // Without a minimum of rows, an empty register would match an empty query and the tie
        // would prove nothing.
        ASSERT_GT(expected.size(), 5);
        // A multiset keeps repeats, so a student listed twice through a doubled join differs from
        // the expected numbers. A plain set would hide it.
        std::multiset<qint64> listed;
        // -1 means that no grand total row was met, which a real total of 0 could not tell.
        qint64 total = -1, classCounts = 0;
        // Counts are read from the text after the first ": " of the row's first cell. Class totals
        // are at level 0 when grouping by class, and at level 1 under another grouping, where
        // level 0 belongs to the group.
        for (const output::ListRow &r : list.rows) {
            const QString first = r.cells.value(0);
            if (r.role == output::ListRowRole::Record)
                listed.insert(r.cells.value(1).toLongLong());
            else if (r.role == output::ListRowRole::GrandTotal)
                total = first.section(QStringLiteral(": "), 1).toLongLong();
            else if (r.role == output::ListRowRole::Total && r.level == (c.grouping == StudentGrouping::Class ? 0 : 1))
                classCounts += first.section(QStringLiteral(": "), 1).toLongLong();
        }
        std::multiset<qint64> want;
        for (const QString &a : expected)
            want.insert(a.toLongLong());
        EXPECT_EQ(listed, want) << "each matching admission once";
        // The class register must have a grand total, since -1 would fail here. For the other
        // groupings it is checked only when the row exists.
        if (c.grouping == StudentGrouping::Class || total >= 0) {
            EXPECT_EQ(total, qint64(expected.size()));
        }
        if (c.grouping == StudentGrouping::Class) {
            EXPECT_EQ(classCounts, qint64(expected.size())) << "the class counts add up to the total";
        }
    }
}

// Takes each class the window offers and compares the printed totals with a count grouped by class
// name.
TEST_F(RegisterTies, ReportWindowClassTotalsAreTheClassesCurrentStudents)
{
    QList<qint64> codes;
    for (const QuickChoice &c : quickListChoices(cnn(), QuickList::Students))
        codes << c.code;
    ASSERT_FALSE(codes.isEmpty());
    const output::ReportList list = buildQuickList(QuickList::Students, readQuickList(cnn(), QuickList::Students, codes));
    std::map<QString, qint64> totals; // class heading -> its class total
    // Holds the latest class heading, because a total row does not name its class. This relies on
    // a heading coming before its total.
    QString cls;
    for (const output::ListRow &r : list.rows) {
        if (r.role == output::ListRowRole::Heading && r.level == 0)
            cls = r.cells.value(0).mid(8); // after "Class : "
        else if (r.role == output::ListRowRole::Total && r.level == 0)
            totals[cls] = r.cells.value(0).mid(8).toLongLong(); // after "TOTAL - "
    }
    // The inner join gives no line for a class without current students, so the report must print
    // no total for one either.
    QStringList expected = rows(QStringLiteral(
        "SELECT c.Class, COUNT(*) FROM Admission a INNER JOIN Class c ON c.Classcode = a.Classcode "
        "WHERE a.Transfer = 0 GROUP BY c.Class"));
    // The query sets no order, so both sides are sorted as text. The pairs are written as
    // name|count to match the form of the rows read.
    expected.sort();
    QStringList got;
    for (const auto &[name, n] : totals)
        got << name + QLatin1Char('|') + QString::number(n);
    got.sort();
    EXPECT_EQ(got, expected);
}

} // namespace
} // namespace raridi::test
#endif
