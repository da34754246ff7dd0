// The month's bill runs beside a school's day (support/SchoolDay.h: other desktops
// paying the bills of classes I and II, taking monthly receipts of class III that bill
// the months not billed yet, admitting, promoting and billing class V), then the
// auditor's money check.

#include "FeesFixture.h"

#include "fees/DemandBills.h"
#include "support/SchoolDay.h"

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using BillRunsBesideTheDay = FeesTest;

// Bill runs of classes I to III for the months after the two billed, run by another
// desktop while the school works: every run goes through (a pupil that a monthly receipt
// billed meanwhile is named, not billed again), each pupil is billed once a month
// whoever billed her, every bill has its ledger line, and no desk's save is refused or
// lost.
TEST_F(BillRunsBesideTheDay, EachPupilIsBilledOnceAMonthAndNoSaveIsLost)
{
    const School school = makeSchool(cnn());
    const Money tuition = Money::fromRupees(500), computer = Money::fromRupees(100); // the classes' structure
    SchoolDay day(dataFile(), school, {.rounds = 100000, .limit = std::chrono::minutes(10)}); // until it is stopped
    day.start();
    db::Connection office = openSecond(); // the clerk at the bill run
    std::size_t billed = 0;
    int runs = 0;
    for (std::size_t m = 2; m < school.months.size(); ++m)
        for (std::size_t c = 0; c < 3; ++c) {
            const School::Month &month = school.months[m];
            const qint64 classCode = school.classes[c].code;
            SCOPED_TRACE(qPrintable(QStringLiteral("%1, class %2").arg(month.name, school.classes[c].name)));
            // Each run comes after one more money receipt and monthly receipt of the desks,
            // and two more saves of any kind.
            ++runs;
            for (const char *kind : {"money receipt", "monthly receipt"})
                EXPECT_TRUE(day.waitForSaves(QString::fromLatin1(kind), runs)) << "the desks stopped before " << kind << " " << runs;
            EXPECT_TRUE(day.waitForSaves({}, 4 * runs)) << "the desks stopped";
            std::vector<qint64> pupils;
            for (const fees::UnbilledStudent &u : fees::ListUnbilledStudents(office, classCode, month.number))
                pupils.push_back(u.admissionNo);
            if (pupils.empty())
                continue;
            fees::RunRequest r;
            r.classCode = classCode;
            r.feeMonth = month.number;
            r.feeMonthName = month.name;
            r.billDate = std::min(month.from.addDays(4), school.day);
            r.lines = {{school.tuition, QStringLiteral("TUITION FEE"), tuition, {}, {}, {}},
                       {school.computer, QStringLiteral("COMPUTER FEE"), computer, {}, {}, {}}};
            const fees::RunOutcome out = fees::saveDemandBillRun(office, fees::readBillSettings(office), r,
                                                                 fees::loadRunSources(office, pupils, classCode, month.number));
            EXPECT_TRUE(out.error.isEmpty()) << qPrintable(out.error);
            EXPECT_FALSE(out.cancelled);
            billed += out.billNumbers.size();
        }
    EXPECT_TRUE(day.running()) << "the day ended before the bill runs did";
    const DayRecord &record = day.finish();
    EXPECT_GE(record.saves, 4 * runs);
    EXPECT_GE(record.done.count(QStringLiteral("monthly receipt")) ? record.done.at(QStringLiteral("monthly receipt")) : 0, runs);
    EXPECT_GT(billed, 0u);
    const QStringList faults = schoolMoneyFaults(cnn(), record);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults: " << qPrintable(faults.mid(0, 12).join(QLatin1Char('\n')));
    // Every pupil of I to III on the roll is billed for each of those months.
    for (std::size_t m = 2; m < school.months.size(); ++m)
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_TRUE(fees::ListUnbilledStudents(cnn(), school.classes[c].code, school.months[m].number).empty())
                << qPrintable(school.months[m].name) << ", class " << qPrintable(school.classes[c].name);
}

// The month's bill run of class IV listed, then pupils of it promoted to V on another
// desktop through the promotion's save: one before Accept reads the run, one after it read
// it and before it writes. Those two are not billed and are named; the others are billed
// in IV on their own accounts, and no ledger line goes to account 0.
TEST_F(BillRunsBesideTheDay, PupilsPromotedBeforeAcceptAreNamedAndNotBilled)
{
    const School school = makeSchool(cnn());
    db::Connection desk = openSecond(); // the desktop that promotes
    const qint64 four = school.classes[3].code, five = school.classes[4].code;
    const School::Month &month = school.months[0];
    std::vector<qint64> listed;
    QStringList names;
    for (const fees::UnbilledStudent &u : fees::ListUnbilledStudents(cnn(), four, month.number)) {
        listed.push_back(u.admissionNo);
        names << u.name;
    }
    ASSERT_GE(listed.size(), 4u);
    fees::RunRequest r;
    r.classCode = four;
    r.feeMonth = month.number;
    r.feeMonthName = month.name;
    r.billDate = month.from.addDays(4);
    r.lines = {{school.tuition, QStringLiteral("TUITION FEE"), Money::fromRupees(500), {}, {}, {}}};

    ASSERT_EQ(promoteSchoolPupils(desk, school, 9801, four, five, {listed[0]}).toStdString(), "");
    const auto sources = fees::loadRunSources(cnn(), listed, four, month.number);
    ASSERT_EQ(promoteSchoolPupils(desk, school, 9802, four, five, {listed[1]}).toStdString(), "");
    const fees::RunOutcome out = fees::saveDemandBillRun(cnn(), fees::readBillSettings(cnn()), r, sources);

    EXPECT_EQ(out.error.toStdString(), "");
    EXPECT_EQ(out.movedMeanwhile, (QStringList{names[0] + QStringLiteral(" moved to ") + school.classes[4].name + QStringLiteral(" meanwhile: not billed"),
                                               names[1] + QStringLiteral(" moved to ") + school.classes[4].name + QStringLiteral(" meanwhile: not billed")}));
    EXPECT_EQ(out.billedStudents, std::vector<qint64>(listed.begin() + 2, listed.end()));
    // Each bill in IV, its ledger line on the pupil's own account; none for the two.
    for (const qint64 pupil : listed) {
        SCOPED_TRACE(pupil);
        const bool moved = pupil == listed[0] || pupil == listed[1];
        EXPECT_EQ(rows(QStringLiteral("SELECT b.Classcode, CASE WHEN v.Pcode = a.Pcode THEN 'own' END, v.Dramount / 100 FROM StudentFeestruct b "
                                      "JOIN Admission a ON a.Admissionno = b.Admissionno "
                                      "LEFT JOIN Voucherdetail v ON upper(trim(v.Voucherno)) = upper('MFee' || b.Sno) "
                                      "WHERE b.Admissionno = ? AND b.Feemonth = ?"),
                       {pupil, month.number}),
                  moved ? QStringList() : QStringList{QStringLiteral("%1|own|500").arg(four)});
    }
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail v WHERE NOT EXISTS "
                                    "(SELECT 1 FROM Party p WHERE p.Pcode = v.Pcode)")),
              QStringList{"0"})
        << "no ledger line of no account";
    const QStringList faults = schoolMoneyFaults(cnn(), DayRecord{});
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.mid(0, 12).join(QLatin1Char('\n')));
}

} // namespace
} // namespace raridi::test
