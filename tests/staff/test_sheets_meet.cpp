// The staff attendance sheets and leave sanctions beside another desktop: a sheet shown
// while another desktop saves a correction of it is shown as one save left it, so that
// its Accept never writes the old lines back; an employee deleted beside a sheet or a
// sanction that names him leaves nothing naming him.

#include "MonthlyFixture.h"

#include "db/DocumentMoment.h"
#include "db/TakeForChange.h"
#include "staff/ModEmpAttendance.h"
#include "staff/ModEmpmaster.h"
#include "staff/ModLeaveSanction.h"
#include "staff/ModMonthlyEmpAttendance.h"
#include "support/DocumentMeet.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;

namespace {

class SheetsMeet : public test::MonthlyTest {
protected:
    void TearDown() override
    {
        db::setDocumentReadStepHook({});
        MonthlyTest::TearDown();
    }

    // The shown sheet's lines in a word each ("2:1" employee 2 of type 1; the monthly
    // sheet's counts after the type).
    static QStringList lines(const DailySheet &s)
    {
        QStringList out;
        for (const DailyLine &l : s.lines)
            out << QStringLiteral("%1:%2").arg(l.empno).arg(l.attendanceNo);
        return out;
    }
    static QStringList lines(const MonthlySheet &s)
    {
        QStringList out;
        for (const MonthlyRow &r : s.rows) {
            QString w = QString::number(r.empno);
            for (double c : r.counts)
                w += QLatin1Char(':') + QString::number(c);
            out << w;
        }
        return out;
    }
};

} // namespace

// Desktop B shows a sheet while desktop A saves a correction of it, the correction
// committed between B's reads of the lines and of the header (the step the reads pass).
// B shows the sheet as it was before the correction, with that save's stamp, and B's
// Accept is refused: A's correction stands (AMIT's days as A corrected them, which the
// salary sheet pays).
TEST_F(SheetsMeet, ASheetShownWhileAnotherDesktopCorrectsItIsOfOneSave)
{
    const auto columns = MonthlyAttendanceColumns(cnn());
    MonthlySheet month{QStringLiteral("1"), QStringLiteral("30/06/2024"), QStringLiteral("JUNE 2024"),
                       QStringLiteral("1"), columns, {}, std::nullopt};
    month.rows = FillMonthlyStaffAttendance(cnn(), *ReadWorkMonth(cnn(), 1), columns);
    for (MonthlyRow &r : month.rows)
        r.marked = true;
    ASSERT_EQ(SaveMonthlyStaffAttendance(cnn(), month, true).status, AttendanceSaveOutcome::Saved);

    struct Kind {
        const char *name;
        // Shows the sheet on `on`: its lines in words and its stamp (B's screen keeps
        // what it shows on B).
        std::function<std::pair<QStringList, qint64>(db::Connection &on)> show;
        // A's correction (of what `on` shows now), B's Accept of what B showed: the
        // outcome's words, "saved" when saved.
        std::function<QString(db::Connection &on)> correct;
        std::function<QString(db::Connection &on)> acceptShown;
        QString changedWhat; // in the refusal's words
    };
    std::optional<DailyRecord> shownDaily;
    std::optional<MonthlyRecord> shownMonthly;
    const auto words = [](const AttendanceSaveOutcome &o) {
        return o.status == AttendanceSaveOutcome::Saved ? QStringLiteral("saved") : o.refusal.message + o.error;
    };
    const Kind kinds[] = {
        {"daily sheet 3",
         [&](db::Connection &on) {
             const DailyRecord r = ShowDailyStaffAttendance(on, QStringLiteral("3"));
             if (&on == &cnn())
                 shownDaily = r;
             return std::pair{lines(r.sheet), r.stamp};
         },
         [&](db::Connection &on) {
             DailyRecord r = ShowDailyStaffAttendance(on, QStringLiteral("3"));
             r.sheet.stamp = r.stamp;
             for (DailyLine &l : r.sheet.lines)
                 l.attendanceNo = l.attendanceNo == 1 ? 3 : 1; // present, or absent after all
             return words(SaveDailyStaffAttendance(on, r.sheet, false));
         },
         [&](db::Connection &on) {
             DailySheet s = shownDaily->sheet;
             s.stamp = shownDaily->stamp;
             return words(SaveDailyStaffAttendance(on, s, false));
         },
         QStringLiteral("Attendance No 3")},
        {"monthly sheet 1",
         [&](db::Connection &on) {
             const MonthlyRecord r = ShowMonthlyStaffAttendance(on, QStringLiteral("1"));
             if (&on == &cnn())
                 shownMonthly = r;
             return std::pair{lines(r.sheet), r.stamp};
         },
         [&](db::Connection &on) {
             MonthlyRecord r = ShowMonthlyStaffAttendance(on, QStringLiteral("1"));
             r.sheet.stamp = r.stamp;
             for (MonthlyRow &row : r.sheet.rows) {
                 row.counts[0] += 4; // four days more present, which the salary sheet pays
                 row.crdays = creditedDays(r.sheet.columns, row.counts);
             }
             return words(SaveMonthlyStaffAttendance(on, r.sheet, false));
         },
         [&](db::Connection &on) {
             MonthlySheet s = shownMonthly->sheet;
             s.stamp = shownMonthly->stamp;
             return words(SaveMonthlyStaffAttendance(on, s, false));
         },
         QStringLiteral("Monthly Attendance No 1")},
    };
    db::Connection a = openSecond();
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.name);
        // Stamped by a save first, as any sheet saved on this release is.
        ASSERT_EQ(k.correct(cnn()), QStringLiteral("saved"));
        const auto [before, stampBefore] = k.show(cnn());
        QString corrected;
        int steps = 0;
        db::setDocumentReadStepHook([&](db::Connection &reader) {
            if (&reader == &cnn() && steps++ == 0)
                corrected = k.correct(a);
        });
        const auto [shown, shownStamp] = k.show(cnn());
        db::setDocumentReadStepHook({});
        ASSERT_EQ(steps, 1) << "the show never passed between its reads";
        ASSERT_EQ(corrected, QStringLiteral("saved"));
        const auto [after, stampAfter] = k.show(a);
        ASSERT_NE(after, before) << "the correction changed nothing";
        EXPECT_EQ(shown, before) << "the lines of before the correction";
        EXPECT_EQ(shownStamp, stampBefore) << "the lines of one save with the stamp of another";
        EXPECT_EQ(k.acceptShown(cnn()), db::changedOnAnotherDesktop(k.changedWhat));
        EXPECT_EQ(k.show(cnn()).first, after) << "the correction written over";
    }
}

// An employee deleted on one desktop while another saves a daily sheet, a monthly sheet,
// a leave sanction or a drop-out naming him, the first holding its transaction open until the second
// has begun and waits for it: the deletion that comes second finds the lines and refuses;
// the save that comes second finds him gone and is refused in words that name him (a
// sanction is never first: it needs a service record, which keeps him anyway). Then
// (the deletion long done) a screen that listed him before is refused as well. Nothing
// names an employee who is not stored.
TEST_F(SheetsMeet, AnEmployeeIsNeverLeftOnASheetOrSanctionWhileHeIsDeleted)
{
    enum Step { Daily, Monthly, Leave, DropOut, DeleteHim };
    const struct {
        Step first, second;
        const char *secondRefusal;
        int employeesLeft;
    } cases[] = {
        {Daily, DeleteHim, "Employee In Use By Employee Attendance Record, Delete Not Allowed ???", 1},
        {DeleteHim, Daily, "Employee GITA was deleted on another desktop meanwhile ???", 0},
        {Monthly, DeleteHim, "Employee In Use By Employee Monthly Attendance Record, Delete Not Allowed ???", 1},
        {DeleteHim, Monthly, "Employee GITA was deleted on another desktop meanwhile ???", 0},
        {DeleteHim, Leave, "Employee GITA was deleted on another desktop meanwhile ???", 0},
        {DropOut, DeleteHim, "Employee In Use By Employee Drop Out Record, Delete Not Allowed ???", 1},
        {DeleteHim, DropOut, "Employee GITA was deleted on another desktop meanwhile ???", 0},
    };
    const auto columns = MonthlyAttendanceColumns(cnn());
    db::Connection other = openSecond();
    qint64 number = 10;
    const auto save = [&](Step st, db::Connection &on) -> test::ChangeOutcome {
        const QString n = QString::number(number), day = QStringLiteral("%1/08/2024").arg(number);
        const auto told = [](const auto &out) {
            return test::ChangeOutcome{out.status == std::decay_t<decltype(out)>::Saved, out.refusal.message + out.error};
        };
        if (st == Daily) {
            DailySheet s{n, day, day, {}};
            s.lines.push_back({QStringLiteral("GITA"), QStringLiteral("ACADEMIC"), QStringLiteral("TEACHER"),
                               QStringLiteral("PRESENT"), QString(), QString(), number, 1, 1, 1});
            return told(SaveDailyStaffAttendance(on, s, true));
        }
        if (st == Monthly) {
            MonthlyRow r{number, QStringLiteral("GITA"), QStringLiteral("ACADEMIC"), QStringLiteral("TEACHER"), 1, 1,
                         31, 4, 0, 27, std::vector<double>(columns.size(), 0), 0, true};
            r.counts[0] = 27;
            r.crdays = creditedDays(columns, r.counts);
            return told(SaveMonthlyStaffAttendance(on, {n, QStringLiteral("31/07/2024"), QStringLiteral("JULY 2024"),
                                                        QStringLiteral("2"), columns, {r}, std::nullopt},
                                                   true));
        }
        if (st == DropOut)
            return told(SaveEmployeeDropOut(on, {n, day, QStringLiteral("GITA"), n, QStringLiteral("RESIGNED"),
                                                 QStringLiteral("1"), QString(), QStringLiteral("PRINCIPAL"), std::nullopt},
                                            true));
        return told(SaveLeaveSanction(on, {n, QStringLiteral("01/08/2024"), QStringLiteral("GITA"), n,
                                           QStringLiteral("CASUAL LEAVE"), QStringLiteral("4"), day, day,
                                           QStringLiteral("PRINCIPAL")},
                                      true));
    };
    const auto remove = [&](db::Connection &on) {
        const auto out = DeleteEmployee(on, QString::number(number));
        return test::ChangeOutcome{out.status == decltype(out)::Deleted, out.message};
    };
    const auto addGita = [&] {
        cnn().exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, 'GITA', 7)", {600 + number});
        cnn().exec("INSERT INTO Empmaster (Empno, Empname, Pcode, Dropout) VALUES (?, 'GITA', ?, 0)", {number, 600 + number});
    };
    const auto nothingNamesNoEmployee = [&] {
        EXPECT_EQ(column(QStringLiteral(
                      "SELECT 'daily ' || d.Sno FROM EmpAttendancedetail d WHERE NOT EXISTS "
                      "(SELECT 1 FROM Empmaster e WHERE e.Empno = d.Empno) UNION ALL SELECT 'monthly ' || d.Sno FROM "
                      "EmpMonthlyAttendancedetail d WHERE NOT EXISTS (SELECT 1 FROM Empmaster e WHERE e.Empno = d.Empno) "
                      "UNION ALL SELECT 'sanction ' || s.Sno FROM LeaveSanction s WHERE NOT EXISTS "
                      "(SELECT 1 FROM Empmaster e WHERE e.Empno = s.Empno) UNION ALL SELECT 'drop-out ' || d.Sno "
                      "FROM EmpDropout d WHERE NOT EXISTS (SELECT 1 FROM Empmaster e WHERE e.Empno = d.Empno)")),
                  QStringList{});
    };
    for (const auto &c : cases) {
        ++number;
        SCOPED_TRACE(number);
        addGita();
        const auto step = [&](Step st) {
            return [&, st](db::Connection &on) { return st == DeleteHim ? remove(on) : save(st, on); };
        };
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, number);
        EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM Empmaster WHERE Empno = ?", {number}).toInt(), c.employeesLeft);
        nothingNamesNoEmployee();
    }
    // A screen that listed him before his deletion saves afterwards.
    for (Step st : {Daily, Monthly, Leave, DropOut}) {
        ++number;
        SCOPED_TRACE(number);
        addGita();
        ASSERT_TRUE(remove(cnn()).done);
        const test::ChangeOutcome out = save(st, cnn());
        EXPECT_FALSE(out.done);
        EXPECT_EQ(out.words, QStringLiteral("Employee GITA was deleted on another desktop meanwhile ???"));
    }
    nothingNamesNoEmployee();
}
