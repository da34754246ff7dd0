#pragma once
// The ties' tests: the benchmarks' school made by its generator (bench/BenchData.h) in
// the clerk's data file, which holds only what a new organisation gets (the generator
// makes its own masters, so the registers' small school is left out): the operator
// CLERK, the starter rows, the financial year 2024-25 and today's date inside it. A
// fixture passes its today and its school to the constructor (students admitted and
// fee months billed, or a whole year of bench::SchoolYearSize), which SetUp makes; its
// own SetUp goes on after BenchYearTest::SetUp() unless IsSkipped() or
// HasFatalFailure(). Built with the generator only (RARIDI_REGISTERS_BENCHDATA).

#include "RegistersFixture.h"

#ifdef RARIDI_REGISTERS_BENCHDATA
#include "BenchData.h"
#include "accounts/StarterRows.h"
#include "common/AppState.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace raridi::test {

class BenchYearTest : public RegistersTest {
protected:
    explicit BenchYearTest(const Date &today) : today_(today) {}
    // `students` admitted, then (with `billedMonths`) billed for that many fee months.
    BenchYearTest(const Date &today, int students, int billedMonths = 0)
        : today_(today), students_(students), billedMonths_(billedMonths)
    {
    }
    // A whole year of that size (benchYear says what was made).
    BenchYearTest(const Date &today, const bench::SchoolYearSize &year) : today_(today), year_(year) {}

    void SetUp() override
    {
        ClerkTest::SetUp(); // not the registers' school: the generator makes its own masters
        if (IsSkipped())
            return;
        common::app().currentUser = QStringLiteral("CLERK");
        Date::setToday(today_);
        accounts::writeStarterRows(cnn()); // the groups and settings a new organisation gets
        cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {kYearFrom, kYearTo});
        if (year_)
            makeYear(*year_);
        else if (students_ > 0)
            admitSchool(students_);
        if (billedMonths_ > 0 && !HasFatalFailure())
            billSchool(billedMonths_);
    }
    void afterScreensClosed() override { Date::setToday(Date()); }

    // The generator's masters and `students` admitted through the admission save; then
    // (billSchool) `months` fee months billed through the billing run. A fatal failure
    // when the generator stops: the caller's SetUp returns on HasFatalFailure().
    void admitSchool(int students)
    {
        benchSchool = bench::makeMasters(cnn());
        QString error;
        ASSERT_TRUE(bench::admitStudents(cnn(), benchSchool, students, &error)) << error.toStdString();
    }
    void billSchool(int months)
    {
        QString error;
        ASSERT_TRUE(bench::makeBilledYear(cnn(), benchSchool, months, &error)) << error.toStdString();
    }
    // A whole year of that size made by the generator (admissions, bills, receipts
    // through their saves and the rest of bench::SchoolYear); a fatal failure when it stops.
    void makeYear(const bench::SchoolYearSize &size)
    {
        QString error;
        ASSERT_TRUE(bench::makeSchoolYear(cnn(), benchYear, size, &error)) << error.toStdString();
    }

    // The sums of a query's first row (whole paise) as the money cells show them.
    QStringList sums(const QString &sql, const db::Params &params = {})
    {
        QStringList out;
        for (const QString &v : rows(sql, params).value(0).split(QLatin1Char('|')))
            out << Money::fromPaise(v.toLongLong()).toString();
        return out;
    }
    // The first column of a query's rows as codes.
    QList<qint64> codes(const QString &sql)
    {
        QList<qint64> out;
        for (const QString &c : column(sql))
            out << c.toLongLong();
        return out;
    }

    bench::SchoolData benchSchool; // admitSchool's masters and students
    bench::SchoolYear benchYear;   // what makeYear made

    static inline const Date kYearFrom{2024, 4, 1}, kYearTo{2025, 3, 31};

private:
    Date today_;
    int students_ = 0, billedMonths_ = 0;
    std::optional<bench::SchoolYearSize> year_;
};

} // namespace raridi::test
#endif
