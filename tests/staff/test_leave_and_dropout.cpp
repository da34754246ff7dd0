// Leave plans and drop-outs: their checks, saves, deletes, and the leaving mark that
// follows the drop-out records.

#include "StaffFixture.h"

#include "staff/ModLeaveAndDropOut.h"
#include "tools/Vq_ModDeleRec.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;

namespace {

// Runs the leave plan and drop-out functions against a database seeded with two employment types,
// two leave types, two drop-out types and three employees who have not left. Entries are built by
// plan() and dropOut(), passed to the save functions, and the outcome is then checked both in the
// returned status or message and in the stored rows. The tests with several steps share one
// database, so the order of their rows matters.
class LeaveAndDropOut : public test::StaffTest {
protected:
    void SetUp() override
    {
        // A skip raised in the base SetUp only leaves that function, so this one has to ask
        // IsSkipped() itself before it uses the connection.
        StaffTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "INSERT INTO Emptype (Sno, Sname) VALUES (1, 'PERMANENT'), (2, 'TEMPORARY');"
            "INSERT INTO AttendanceType (Sno, Type, Attendancetype, Sname, CountDays) VALUES "
            "(91, 'L', 'CASUAL LEAVE', 'CL', 1), (92, 'L', 'MEDICAL LEAVE', 'ML', 1);"
            "INSERT INTO Dropouttype (Sno, Sname) VALUES (1, 'RESIGNED'), (2, 'RETIRED');"
            "INSERT INTO Empmaster (Empno, Empname, Dropout) VALUES (1, 'RAM KUMAR', 0), (2, 'SITA DEVI', 0), "
            "(3, 'MOHAN LAL', 0)"));
    }
    // The names "X" and "Y" are fillers beside the numbers. LeavePlanChecks loads a plan back and
    // gets the names from the type tables, which shows that the fillers are not what is kept.
    static LeavePlanEntry plan(const char *number, const char *type, const char *leave, const char *days)
    {
        return {QString::fromLatin1(number), QStringLiteral("X"), QString::fromLatin1(type), QStringLiteral("Y"),
                QString::fromLatin1(leave), QString::fromLatin1(days)};
    }
    // The reason has a blank on either side on purpose: LeavingMarkFollowsTheRecords expects it
    // stored trimmed. The default date lies inside the year that DropOutChecks sees in the refusal
    // text, so a test that is not about dates passes that check.
    static DropOutEntry dropOut(const char *number, const char *emp, const char *date = "10/08/2024")
    {
        return {QString::fromLatin1(number), QString::fromLatin1(date), QStringLiteral("X"), QString::fromLatin1(emp),
                QStringLiteral("RESIGNED"), QStringLiteral("1"), QStringLiteral(" left for study "), QStringLiteral("PRINCIPAL")};
    }
    // Gives "number|mark" for all employees, not just the one acted on, so a mark set or cleared
    // on the wrong person shows up too.
    QStringList marks()
    {
        return rows("SELECT Empno, Dropout FROM Empmaster ORDER BY Empno");
    }
};

} // namespace

TEST_F(LeaveAndDropOut, LeavePlanChecks)
{
    // Takes the pair of type 1 and leave 91, which the duplicate case below runs into and the last
    // case modifies.
    ASSERT_EQ(SaveLeavePlan(cnn(), plan("1", "1", "91", "12"), true).status, StoreOutcome::Saved);
    // Zero is judged by value, not by spelling: "00" and "0.0" are refused like "0". A lone "-"
    // gets the zero message as well, while an empty text has its own. Number 2 is refused several
    // times before the 1.5 case saves it, so a refusal must not leave a row behind.
    const struct {
        LeavePlanEntry entry;
        const char *message; // "" : saved
    } cases[] = {
        {plan("", "1", "92", "5"), "Please Enter Leave Plan No. !!!"},
        {plan("0", "1", "92", "5"), "Leave Plan No. Cannot be Zero"},
        {plan("00", "1", "92", "5"), "Leave Plan No. Cannot be Zero"},
        {plan("-2", "1", "92", "5"), "Please Enter A Valid Serial No. !!!"},
        {plan("2", "1", "92", ""), "Please Enter Valid Days ???"},
        {plan("2", "1", "92", "0"), "Valid Days Cannot Be Zero ???"},
        {plan("2", "1", "92", "0.0"), "Valid Days Cannot Be Zero ???"},
        {plan("2", "1", "92", "-2"), "Valid Days Cannot Be Zero ???"},
        {plan("2", "1", "92", "-"), "Valid Days Cannot Be Zero ???"},
        {plan("2", "1", "91", "4"), "Duplicate Leave Plan Not Allowed ???"},
        {plan("2", "1", "92", "1.5"), ""},
        {plan("1", "1", "91", "10"), ""}, // its own pair under its own number
    };
    for (const auto &c : cases) {
        // Only number 1 exists beforehand, so it alone is saved as a modification; the other
        // numbers go in as new.
        const StoreOutcome out = SaveLeavePlan(cnn(), c.entry, c.entry.number != "1");
        if (*c.message) {
            EXPECT_EQ(out.status, StoreOutcome::Refused) << c.message;
            EXPECT_EQ(out.refusal.message, c.message);
        } else {
            EXPECT_EQ(out.status, StoreOutcome::Saved) << c.entry.number.toStdString() << out.error.toStdString();
        }
    }
    // Plan 1 went from 12 to 10 days in place, and the half day of plan 2 survived storage.
    EXPECT_EQ(rows("SELECT Sno, Emptype, Leavetype, Validdays FROM LeavePlan ORDER BY Sno"),
              QStringList({"1|1|91|10", "2|1|92|1.5"}));
    // Three successful saves give three entries in the order they happened; the refused ones leave
    // no trace.
    EXPECT_EQ(auditRows(), QStringList({"Leave Plan|1|Created", "Leave Plan|2|Created", "Leave Plan|1|Modified"}));
    // The fallback of -1 makes a plan that was not found fail the comparison instead of passing
    // for a number of days.
    EXPECT_EQ(GetLeavePlanDays(cnn(), 1, 92).value_or(-1), 1.5);
    EXPECT_FALSE(GetLeavePlanDays(cnn(), 2, 92));
    const LeavePlanRecord r = LoadLeavePlan(cnn(), "2");
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.entry.typeName, "PERMANENT");
    EXPECT_EQ(r.entry.leaveName, "MEDICAL LEAVE");

    // Deleting a missing number must not fill the recycle table either: the check below finds one
    // row, from the delete of plan 2.
    EXPECT_EQ(DeleteLeavePlan(cnn(), "7").status, masters::DeleteOutcome::NotFound);
    EXPECT_EQ(DeleteLeavePlan(cnn(), "2").status, masters::DeleteOutcome::Deleted);
    EXPECT_EQ(column("SELECT Rectype FROM DeleRec"), QStringList({"LEAVE-PLAN"}));
    EXPECT_EQ(auditRows().last(), "Leave Plan|2|Deleted");
}

// The two saves use different numbers, so the refusal can only come from the pair of type 2 and
// leave 91. The second connection has to see what the first one stored.
TEST_F(LeaveAndDropOut, OnePairSavedOnTwoConnectionsOnlyOnce)
{
    db::Connection other = openSecond();
    ASSERT_EQ(SaveLeavePlan(cnn(), plan("1", "2", "91", "8"), true).status, StoreOutcome::Saved);
    const StoreOutcome out = SaveLeavePlan(other, plan("2", "2", "91", "9"), true);
    EXPECT_EQ(out.status, StoreOutcome::Refused);
    EXPECT_EQ(out.refusal.message, "Duplicate Leave Plan Not Allowed ???");
    EXPECT_EQ(column("SELECT Sno FROM LeavePlan"), QStringList({"1"}));
}

TEST_F(LeaveAndDropOut, LeavingMarkFollowsTheRecords)
{
    // Save marks the employee.
    StoreOutcome out = SaveEmployeeDropOut(cnn(), dropOut("1", "1"), true);
    ASSERT_EQ(out.status, StoreOutcome::Saved) << out.error.toStdString();
    EXPECT_EQ(marks(), QStringList({"1|1", "2|0", "3|0"}));
    // The join also shows the date turned from day/month/year into year-month-day.
    EXPECT_EQ(rows("SELECT Dropoutdate, Reason FROM Empmaster e JOIN EmpDropout d ON d.Empno = e.Empno"),
              QStringList({"2024-08-10|left for study"}));

    // Each step starts from the records the one before it left, so they cannot be reordered or
    // dropped singly. The expected list holds the marks of all three employees after the step.
    const struct {
        const char *step;
        std::function<void()> act;
        QStringList expected;
    } steps[] = {
        {"a second record of the same employee", [&] {
             EXPECT_EQ(SaveEmployeeDropOut(cnn(), dropOut("2", "1"), true).refusal.message,
                       "Duplicate Drop Out Not Allowed ???");
         }, {"1|1", "2|0", "3|0"}},
        {"moved to another employee", [&] {
             // Record 1 changes hands from employee 1 to employee 2, so one save has to clear the
             // old mark and set the new one.
             EXPECT_EQ(SaveEmployeeDropOut(cnn(), dropOut("1", "2"), false).status, StoreOutcome::Saved);
         }, {"1|0", "2|1", "3|0"}},
        {"a second record", [&] {
             EXPECT_EQ(SaveEmployeeDropOut(cnn(), dropOut("2", "3"), true).status, StoreOutcome::Saved);
         }, {"1|0", "2|1", "3|1"}},
        {"delete of a number without a record", [&] {
             EXPECT_EQ(DeleteEmployeeDropOut(cnn(), "5").status, masters::DeleteOutcome::NotFound);
         }, {"1|0", "2|1", "3|1"}},
        {"delete", [&] {
             // Record 1 belongs to employee 2 by now, so that mark is the one cleared; employee 3
             // keeps the mark from record 2.
             EXPECT_EQ(DeleteEmployeeDropOut(cnn(), "1").status, masters::DeleteOutcome::Deleted);
         }, {"1|0", "2|0", "3|1"}},
        {"restore", [&] {
             // The bin number is looked up because restoring goes by the bin's own Sno, not by the
             // drop-out number. One row is expected, as the delete of number 5 found nothing to
             // put there.
             const QStringList bin = column("SELECT Sno FROM DeleRec WHERE Rectype = 'EMP. DROP-OUT'");
             // Inside a lambda this assertion only leaves the lambda; the loop still goes on to
             // compare the marks.
             ASSERT_EQ(bin.size(), 1);
             EXPECT_EQ(tools::restoreRecycleEntry(cnn(), bin.first().toLongLong()).status,
                       tools::RestoreOutcome::Restored);
         }, {"1|0", "2|1", "3|1"}},
    };
    for (const auto &s : steps) {
        s.act();
        EXPECT_EQ(marks(), s.expected) << s.step;
    }
    // Blank reason and approved-by clear the stored texts.
    DropOutEntry e = dropOut("2", "3");
    // Blanks alone count as empty, and both fields must end as NULL rather than as empty text.
    e.reason = "  ";
    e.approvedBy.clear();
    ASSERT_EQ(SaveEmployeeDropOut(cnn(), e, false).status, StoreOutcome::Saved);
    EXPECT_EQ(rows("SELECT Reason IS NULL, Approvedby IS NULL FROM EmpDropout WHERE Sno = 2"), QStringList({"1|1"}));
    EXPECT_EQ(auditRows().first(), "EMP Drop Out|1|Created");
}

TEST_F(LeaveAndDropOut, DropOutChecks)
{
    // Each entry is valid except for the one thing its message names. The last two are built by
    // lambdas called on the spot, which blank a single field of a good entry. A date of blanks and
    // slashes counts as not entered.
    const struct {
        DropOutEntry entry;
        const char *message;
    } cases[] = {
        {dropOut("", "1"), "Please Enter Drop Out No. !!!"},
        {dropOut("00", "1"), "Drop Out No. Cannot be Zero"},
        {dropOut("1", "1", "  /  /    "), "Please Enter Drop Out Date ???"},
        {dropOut("1", "1", "10/08/2023"), "Date Must Be Between 01/04/2024 And 31/03/2025 ???"},
        {[] { auto e = dropOut("1", "1"); e.employeeName = " "; return e; }(), "Please Enter Employee Name ???"},
        {[] { auto e = dropOut("1", "1"); e.typeName.clear(); return e; }(), "Please Enter Drop Out Type ???"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SaveEmployeeDropOut(cnn(), c.entry, true).refusal.message, c.message);
    // A refused save must not have set the mark before it was turned down.
    EXPECT_EQ(marks(), QStringList({"1|0", "2|0", "3|0"}));
}

// Both records name employee 2 under different numbers, so it is the employee, not the number,
// that makes the second one a duplicate across connections.
TEST_F(LeaveAndDropOut, OneEmployeeOnTwoConnections)
{
    db::Connection other = openSecond();
    ASSERT_EQ(SaveEmployeeDropOut(cnn(), dropOut("1", "2"), true).status, StoreOutcome::Saved);
    const StoreOutcome out = SaveEmployeeDropOut(other, dropOut("2", "2"), true);
    EXPECT_EQ(out.refusal.message, "Duplicate Drop Out Not Allowed ???");
    EXPECT_EQ(column("SELECT Sno FROM EmpDropout"), QStringList({"1"}));
}
