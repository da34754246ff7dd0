// The fee plans kept whole (the staff-ward and a pupil's discount lists, the project fee
// plan, a late fine plan) as their windows save them over what they showed: whatever
// another writer did to the plan since (a desktop of an earlier release, a tool or SQL
// typed by hand, none of which knows of the plan's mark), a save or a delete with the
// mark shown is refused in the shared words and writes nothing; with no such write it
// goes through and hands back the mark the plan then bears.

#include "FeesFixture.h"

#include "db/TakeForChange.h"
#include "fees/ModLateFinePlan.h"
#include "fees/ModProjectFeePlan.h"
#include "fees/ModStaffDismaster.h"
#include "fees/PlanTables.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace raridi;
using namespace raridi::fees;

namespace {

struct OtherWrite {
    const char *what;
    const char *sql;
    bool onEmptyPlan = false; // the window showed no plan
};

struct Plan {
    const char *what;  // as the refusal names it
    const char *rows;  // the stored plan
    const char *table; // its rows, compared whole
    std::function<qint64(db::Connection &)> show;
    std::function<masters::SaveOutcome(db::Connection &, qint64)> save; // what the window shows, saved again
    std::function<masters::DeleteOutcome(db::Connection &, qint64)> remove;
    std::vector<OtherWrite> others;
};

LateFinePlan feePlan(db::Connection &cnn)
{
    if (auto p = loadLateFinePlan(cnn, QStringLiteral("FEE-LATE FINE")))
        return *p;
    LateFinePlan p;
    p.name = QStringLiteral("FEE-LATE FINE");
    p.account = 501;
    return p;
}

const Plan &plan(int i)
{
    static const std::vector<Plan> plans = {
        {"Staff Discount Master", "INSERT INTO StaffDis (Feeno, Disper, Disamt) VALUES (501, 0, 5000), (502, 10, 0)",
         "StaffDis", [](db::Connection &c) { return showStaffDiscounts(c).second; },
         [](db::Connection &c, qint64 m) { return SaveStaffDiscounts(c, LoadStaffDiscounts(c), m); },
         [](db::Connection &c, qint64 m) { return DeleteStaffDiscounts(c, m); },
         {{"a line's amount corrected", "UPDATE StaffDis SET Disamt = 7700 WHERE Feeno = 501"},
          {"a line's fee head changed", "UPDATE StaffDis SET Feeno = 503 WHERE Feeno = 502"},
          {"a line added", "INSERT INTO StaffDis (Feeno, Disper, Disamt) VALUES (503, 5, 0)"},
          {"a line taken out", "DELETE FROM StaffDis WHERE Feeno = 502"},
          {"the list emptied", "DELETE FROM StaffDis"},
          {"a list saved while the window showed none",
           "INSERT INTO StaffDis (Feeno, Disper, Disamt) VALUES (503, 5, 0)", true}}},
        {"Fee Discount Master of Admission No. 31",
         "INSERT INTO FeeDiscountmaster (Admissionno, Feeno, Disper, Disamt) VALUES (31, 501, 0, 5000), (31, 502, 10, 0), "
         "(32, 503, 0, 100)",
         "FeeDiscountmaster", [](db::Connection &c) { return showFeeDiscounts(c, 31).second; },
         [](db::Connection &c, qint64 m) { return SaveFeeDiscounts(c, 31, loadFeeDiscounts(c, 31), m); },
         [](db::Connection &c, qint64 m) { return DeleteFeeDiscounts(c, 31, m); },
         {{"a line's percent corrected", "UPDATE FeeDiscountmaster SET Disper = 12 WHERE Admissionno = 31 AND Feeno = 502"},
          {"a line moved to her from another pupil", "UPDATE FeeDiscountmaster SET Admissionno = 31 WHERE Admissionno = 32"},
          {"a line taken out", "DELETE FROM FeeDiscountmaster WHERE Admissionno = 31 AND Feeno = 501"},
          {"a list saved while the window showed none",
           "INSERT INTO FeeDiscountmaster (Admissionno, Feeno, Disper, Disamt) VALUES (31, 503, 5, 0)", true}}},
        {"Project Fee Plan", "INSERT INTO ProjectFeePlan (ProjectType, Classcode, Amount) VALUES (1, 1, 30000), (2, 1, 5000)",
         "ProjectFeePlan", [](db::Connection &c) { return showProjectFeePlan(c).second; },
         [](db::Connection &c, qint64 m) { return SaveProjectFeePlan(c, listProjectFeePlan(c), m); },
         [](db::Connection &c, qint64 m) { return DeleteProjectFeePlan(c, m); },
         {{"an amount corrected", "UPDATE ProjectFeePlan SET Amount = 9900 WHERE ProjectType = 2"},
          {"a row's project type changed", "UPDATE ProjectFeePlan SET ProjectType = 3 WHERE ProjectType = 2"},
          {"a row added", "INSERT INTO ProjectFeePlan (ProjectType, Classcode, Amount) VALUES (1, 2, 100)"},
          {"a plan saved while the window showed none",
           "INSERT INTO ProjectFeePlan (ProjectType, Classcode, Amount) VALUES (1, 2, 100)", true}}},
        {"Late Fine Plan FEE-LATE FINE",
         "INSERT INTO LateFinePlan (Name, PlanFor, Account, FinePerday, FinePerdayPeriod, MaxFineAmt, MaxFineAmtPeriod) "
         "VALUES ('FEE-LATE FINE', 'F', 501, 500, 10, 10000, 30)",
         "LateFinePlan", [](db::Connection &c) { return showLateFinePlan(c, QStringLiteral("FEE-LATE FINE")).second; },
         [](db::Connection &c, qint64 m) { return SaveLateFinePlan(c, feePlan(c), m); },
         [](db::Connection &c, qint64 m) { return DeleteLateFinePlan(c, QStringLiteral("FEE-LATE FINE"), m); },
         {{"its fine per day corrected", "UPDATE LateFinePlan SET FinePerday = 700 WHERE PlanFor = 'F'"},
          {"deleted", "DELETE FROM LateFinePlan"},
          {"a plan saved while the window showed none",
           "INSERT INTO LateFinePlan (Name, PlanFor, Account, FinePerday) VALUES ('FEE-LATE FINE', 'F', 501, 100)", true}}},
    };
    return plans.at(size_t(i));
}

class PlanFixture : public test::FeesTest {
protected:
    void SetUp() override
    {
        FeesTest::SetUp();
        if (IsSkipped())
            return;
        addFeeHead(501, QStringLiteral("TUITION FEE"));
        addFeeHead(502, QStringLiteral("COMPUTER FEE"));
        addFeeHead(503, QStringLiteral("SPORTS FEE"));
    }
    QStringList stored(const Plan &p) { return rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(p.table)); }
};

class PlanMarks : public PlanFixture, public ::testing::WithParamInterface<int> {};
using PlanTurns = PlanFixture;

TEST_P(PlanMarks, ASaveOrDeleteOverAnotherWritersChangeIsRefusedAndWritesNothing)
{
    const Plan &p = plan(GetParam());
    db::Connection other = openSecond();
    const QString refusal = db::changedOnAnotherDesktop(QString::fromLatin1(p.what));
    for (const OtherWrite &w : p.others) {
        SCOPED_TRACE(w.what);
        cnn().exec(QStringLiteral("DELETE FROM %1").arg(p.table));
        if (!w.onEmptyPlan)
            cnn().execScript(QString::fromLatin1(p.rows));
        const qint64 shown = p.show(cnn());
        other.exec(QString::fromLatin1(w.sql));
        const QStringList before = stored(p);
        const QStringList audit = auditRows();

        const masters::SaveOutcome saved = p.save(cnn(), shown);
        EXPECT_EQ(saved.status, masters::SaveOutcome::Refused);
        EXPECT_EQ(saved.refusal.message, refusal);
        const masters::DeleteOutcome deleted = p.remove(cnn(), shown);
        EXPECT_EQ(deleted.status, masters::DeleteOutcome::InUse);
        EXPECT_EQ(deleted.message, refusal);
        EXPECT_EQ(stored(p), before);
        EXPECT_EQ(auditRows(), audit);
    }
    // Nobody else wrote: the save goes through and hands back the plan's mark as it now
    // stands, under which the next save and the delete go through too.
    cnn().exec(QStringLiteral("DELETE FROM %1").arg(p.table));
    cnn().execScript(QString::fromLatin1(p.rows));
    const masters::SaveOutcome first = p.save(cnn(), p.show(cnn()));
    ASSERT_EQ(first.status, masters::SaveOutcome::Saved) << first.refusal.message.toStdString();
    EXPECT_EQ(first.stamp, p.show(cnn()));
    const masters::SaveOutcome second = p.save(cnn(), first.stamp);
    ASSERT_EQ(second.status, masters::SaveOutcome::Saved) << second.refusal.message.toStdString();
    EXPECT_EQ(p.remove(cnn(), second.stamp).status, masters::DeleteOutcome::Deleted);
}

INSTANTIATE_TEST_SUITE_P(EachPlan, PlanMarks, ::testing::Range(0, 4));

} // namespace

// Two desktops on one plan at the same moment: a window's save that starts while another
// desktop's save of the plan is under way waits for it, then finds the plan changed and
// is refused; it never writes its lines beside or over the other's.
TEST_F(PlanTurns, ASaveBesideAnotherDesktopsSaveWaitsForItAndIsRefused)
{
    const Plan &p = plan(0); // the staff list
    cnn().execScript(QString::fromLatin1(p.rows));
    const qint64 shown = p.show(cnn());
    // The other desktop's save of the staff list, under way: its turn taken, its lines written.
    db::Connection other = openSecond();
    const PlanRows staffList{QStringLiteral("StaffDis"), QStringLiteral("Feeno"), QStringLiteral("1 = 1"), {},
                             QString::fromLatin1(p.what)};
    db::Transaction tx(other);
    ASSERT_FALSE(refusalUnlessPlanAsShown(other, staffList, shown));
    other.exec(QStringLiteral("DELETE FROM StaffDis"));
    other.exec(QStringLiteral("INSERT INTO StaffDis (Feeno, Disper, Disamt) VALUES (503, 0, 4400)"));
    masters::SaveOutcome mine;
    std::thread window([&] { mine = p.save(cnn(), shown); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    planDone(other, staffList);
    tx.commit();
    window.join();
    EXPECT_EQ(mine.status, masters::SaveOutcome::Refused);
    EXPECT_EQ(mine.refusal.message, db::changedOnAnotherDesktop(QString::fromLatin1(p.what)));
    EXPECT_EQ(rows(QStringLiteral("SELECT Feeno, Disamt FROM StaffDis")), QStringList{"503|4400"});
}
