// The monthly attendance fill on a small month: which employees get a row and with
// which post, the daily lines counted inside the month only, the sanctioned days
// inside it whatever part of the leave does, counts of one type added up, and the
// credited days per CountDays.

#include "MonthlyFixture.h"

#include "staff/ModEmpAttendance.h"
#include "staff/ModMonthlyEmpAttendance.h"

#include <gtest/gtest.h>
#include <atomic>
#include <thread>

using namespace raridi;
using namespace raridi::staff;

namespace {
class MonthlyFill : public test::MonthlyTest {};
} // namespace

TEST_F(MonthlyFill, CountsDailyLinesAndSanctionedDaysInsideTheMonth)
{
    const auto columns = MonthlyAttendanceColumns(cnn());
    ASSERT_EQ(columns.size(), 4u);
    const auto june = ReadWorkMonth(cnn(), 1);
    ASSERT_TRUE(june);
    EXPECT_EQ(june->workingDays(), 24);
    QStringList got;
    for (const MonthlyRow &r : FillMonthlyStaffAttendance(cnn(), *june, columns)) {
        QStringList counts;
        for (double c : r.counts)
            counts << plainFigure(c);
        got << QStringLiteral("%1 %2 %3/%4/%5/%6 %7 = %8")
                   .arg(r.name, r.designation, plainFigure(r.tdays), plainFigure(r.sdays), plainFigure(r.hdays),
                        plainFigure(r.wdays), counts.join(QLatin1Char(',')), plainFigure(r.crdays));
    }
    // Columns P, HD, AB, CL. ESHA: her record starts on the last day, the enclosing
    // sanction gives all 30 days. AMIT: one row with the newer post; two sanctions
    // across the edges (2 + 2 days) and a daily line of the same type. BINA: the lines
    // of 1 and 30 June, not those of 31 May and 1 July; three half days; three days of
    // leave. CHAND has left, DEEPA starts in July.
    EXPECT_EQ(got, QStringList({"ESHA TEACHER 30/5/1/24 0,0,1,30 = 30", "AMIT PRINCIPAL 30/5/1/24 0,0,0,5 = 5",
                                "BINA TEACHER 30/5/1/24 2,3,0,3 = 6.5"}));

    // July: AMIT's sanction gives 3 days, ESHA's 10, BINA's line of 1 July; DEEPA now
    // stands on it. Employees already on the sheet are passed over.
    const auto july = ReadWorkMonth(cnn(), 2);
    ASSERT_TRUE(july);
    QStringList julyRows;
    for (const MonthlyRow &r : FillMonthlyStaffAttendance(cnn(), *july, columns, {5}))
        julyRows << QStringLiteral("%1 %2").arg(r.name, plainFigure(r.crdays));
    EXPECT_EQ(julyRows, QStringList({"DEEPA 0", "AMIT 3", "BINA 1"}));
}

TEST_F(MonthlyFill, FiguresArePlainDecimals)
{
    const std::vector<AttendanceColumn> tenth = {{9, "T", 0.1, "P"}};
    EXPECT_EQ(plainFigure(creditedDays(tenth, {3})), "0.3");
    EXPECT_EQ(plainFigure(creditedDays({{1, "P", 1, "P"}, {2, "HD", 0.5, "P"}}, {20, 3})), "21.5");
    EXPECT_EQ(plainFigure(0), "0");
}

// Two desktops at the same moment: sheets of one work month marking the same
// employee, and daily sheets of one date. One is saved, the other refused.
TEST_F(MonthlyFill, TwoDesktopsAtOnceSaveOneSheet)
{
    MonthlySheet june;
    june.date = "30/06/2024";
    june.workMonthName = "JUNE 2024";
    june.workMonthNo = "1";
    june.columns = MonthlyAttendanceColumns(cnn());
    june.rows = FillMonthlyStaffAttendance(cnn(), *ReadWorkMonth(cnn(), 1), june.columns);
    for (MonthlyRow &r : june.rows)
        r.marked = r.name == QLatin1String("BINA");
    DailySheet day;
    day.serialDate = day.attendanceDate = "20/06/2024";
    DailyLine l;
    l.employee = "BINA";
    l.empno = 2;
    l.attendanceNo = 1;
    day.lines = {l};
    for (int round = 0; round < 3; ++round) {
        cnn().execScript(QStringLiteral("DELETE FROM EmpMonthlyAttendancedetail; DELETE FROM EmpMonthlyAttendance; "
                                        "DELETE FROM EmpAttendancedetail WHERE Sno > 100; "
                                        "DELETE FROM Empattendance WHERE Sno > 100"));
        db::Connection a = openSecond();
        db::Connection b = openSecond();
        std::atomic<int> ready{0};
        AttendanceSaveOutcome outs[4];
        auto run = [&ready](const std::function<AttendanceSaveOutcome()> &save, AttendanceSaveOutcome &out) {
            ++ready;
            while (ready.load() < 2) {
            }
            out = save();
        };
        MonthlySheet one = june, two = june;
        one.number = "1";
        two.number = "2";
        DailySheet d1 = day, d2 = day;
        d1.number = "101";
        d2.number = "102";
        std::thread ta(run, [&] { return SaveMonthlyStaffAttendance(a, one, true); }, std::ref(outs[0]));
        std::thread tb(run, [&] { return SaveMonthlyStaffAttendance(b, two, true); }, std::ref(outs[1]));
        ta.join();
        tb.join();
        ready = 0;
        std::thread tc(run, [&] { return SaveDailyStaffAttendance(a, d1, true); }, std::ref(outs[2]));
        std::thread td(run, [&] { return SaveDailyStaffAttendance(b, d2, true); }, std::ref(outs[3]));
        tc.join();
        td.join();
        for (int pair = 0; pair < 2; ++pair) {
            const AttendanceSaveOutcome &x = outs[2 * pair], &y = outs[2 * pair + 1];
            const int saved = (x.status == AttendanceSaveOutcome::Saved) + (y.status == AttendanceSaveOutcome::Saved);
            EXPECT_EQ(saved, 1) << "round " << round << " pair " << pair << ": " << x.error.toStdString() << " / "
                                << y.error.toStdString();
            const AttendanceSaveOutcome &lost = x.status == AttendanceSaveOutcome::Saved ? y : x;
            EXPECT_EQ(lost.status, AttendanceSaveOutcome::Refused) << lost.error.toStdString();
            if (pair == 0)
                EXPECT_TRUE(lost.refusal.message.startsWith("Employee BINA Already In Sheet No "))
                    << lost.refusal.message.toStdString();
            else
                EXPECT_EQ(lost.refusal.message, "Duplicate Attendance Date Not Allowed ???");
        }
        EXPECT_EQ(column("SELECT COUNT(*) FROM EmpMonthlyAttendance"), QStringList({"1"}));
        EXPECT_EQ(column("SELECT COUNT(*) FROM Empattendance WHERE Sno > 100"), QStringList({"1"}));
        EXPECT_EQ(column("SELECT COUNT(*) FROM XXX WHERE Sno LIKE '%*%'"), QStringList({"0"}));
    }
}
