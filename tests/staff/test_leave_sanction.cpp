// Leave sanctions: overlapping sanctions and attendance sheets refused, the leave
// plan's limit recomputed at Accept from the service record in force, and the save,
// load and delete.

#include "StaffFixture.h"

#include "common/NumberReservation.h"
#include "db/TakeForChange.h"
#include "staff/ModLeaveSanction.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;

namespace {

// Saves, loads and deletes leave sanctions over seeded service records and leave plans. The plan
// limits for leave 91 differ by employment type, 12 days for type 1 and 10 for type 2, so a result
// shows which service record was used. The save() helper turns an outcome into one text, which
// lets tables of cases be compared directly, and a second connection stands for another desktop.
class LeaveSanctions : public test::StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        if (IsSkipped())
            return;
        // Employee 1 is permanent until 31/08/2024 and temporary from 01/09/2024;
        // employee 2 has no service record.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Emptype (Sno, Sname) VALUES (1, 'PERMANENT'), (2, 'TEMPORARY');"
            "INSERT INTO AttendanceType (Sno, Type, Attendancetype, Sname, CountDays) VALUES "
            "(91, 'L', 'CASUAL LEAVE', 'CL', 1), (92, 'L', 'MEDICAL LEAVE', 'ML', 1);"
            "INSERT INTO Empmaster (Empno, Empname, Dropout) VALUES (1, 'RAM KUMAR', 0), (2, 'SITA DEVI', 0);"
            "INSERT INTO EmpStatus (Sno, Fromdate, Empno, Emptype, Department, Designation, Dcbasis, nitems) VALUES "
            "(1, '2024-04-01', 1, 1, 1, 1, 'T', 1), (2, '2024-09-01', 1, 2, 1, 1, 'T', 1);"
            "INSERT INTO LeavePlan (Sno, Emptype, Leavetype, Validdays) VALUES (1, 1, 91, 12), (2, 2, 91, 10), "
            "(3, 1, 92, 30), (4, 2, 92, 30)"));
    }
    // The arguments are ordered by how often tests vary them, not as in SanctionEntry, where the
    // approved date comes second. "X" and "Y" fill the name fields.
    static SanctionEntry sanction(const char *number, const char *from, const char *to, const char *emp = "1",
                                  const char *leave = "91", const char *approved = "01/06/2024")
    {
        return {QString::fromLatin1(number), QString::fromLatin1(approved), QStringLiteral("X"), QString::fromLatin1(emp),
                QStringLiteral("Y"), QString::fromLatin1(leave), QString::fromLatin1(from), QString::fromLatin1(to),
                QStringLiteral("PRINCIPAL")};
    }
    // Anything but a successful save returns the refusal and error texts, so a database error
    // appears in the failed comparison instead of being taken for a refusal. Without a connection
    // given, the fixture's own is used.
    QString save(const SanctionEntry &e, bool asNew = true, db::Connection *on = nullptr)
    {
        const StoreOutcome out = SaveLeaveSanction(on ? *on : cnn(), e, asNew);
        return out.status == StoreOutcome::Saved ? QStringLiteral("saved") : out.refusal.message + out.error;
    }
};

} // namespace

TEST_F(LeaveSanctions, OverlapsAndAttendanceSheetsAreRefused)
{
    // The stored sanction that the clash cases are measured against: 11 to 15 March, leave 92.
    ASSERT_EQ(save(sanction("1", "11/03/2025", "15/03/2025", "1", "92")), "saved");
    // A sheet for 10 February with no items. It still blocks a sanction from 9 to 11 February.
    cnn().exec("INSERT INTO Empattendance (Sno, Sdate, Attendancedate, Nitem) VALUES (1, '2025-02-10', '2025-02-10', 0)");
    // Gives employee 2 a service record, without which no plan would apply and the case for
    // another employee would be refused for its days.
    cnn().exec("INSERT INTO EmpStatus (Sno, Fromdate, Empno, Emptype) VALUES (3, '2024-04-01', 2, 1)");
    const QString clash = QStringLiteral("Duplicate Leave Sanction Not Allowed ???");
    // Both ends of a period count. 10 to 11 March clashes because it shares the 11th, while 5 to
    // 10 March and 16 to 17 March only touch the stored period from outside and are saved.
    const struct {
        const char *from, *to, *emp;
        QString expected;
    } cases[] = {
        {"10/03/2025", "11/03/2025", "1", clash},
        {"15/03/2025", "16/03/2025", "1", clash},
        {"12/03/2025", "13/03/2025", "1", clash},
        {"10/03/2025", "20/03/2025", "1", clash}, // encloses the stored one
        {"05/03/2025", "10/03/2025", "1", "saved"},
        {"16/03/2025", "17/03/2025", "1", "saved"},
        {"11/03/2025", "15/03/2025", "2", "saved"}, // another employee
        {"09/02/2025", "11/02/2025", "1", "First Remove All Attendance Entry Between From And To Date ???"},
        {"20/03/2025", "19/03/2025", "1", "From Date Cannot Be More Then To Date ???"},
        {"  /  /    ", "19/03/2025", "1", "Please Enter From Date ???"},
        {"20/03/2025", "  /  /    ", "1", "Please Enter To Date ???"},
    };
    int n = 10;
    for (const auto &c : cases) {
        // Lifts the limit so far that no case can be refused for its number of days; only the
        // dates and the sheet decide.
        cnn().exec("UPDATE LeavePlan SET Validdays = 100");
        // The numbers run from 11 upwards, so none meets the stored number 1. The temporary byte
        // array lives until the end of the full expression, and sanction() copies its text before
        // that.
        EXPECT_EQ(save(sanction(QByteArray::number(++n).constData(), c.from, c.to, c.emp, "92")), c.expected)
            << c.from << "-" << c.to;
    }
    // Its own stored row never clashes.
    EXPECT_EQ(save(sanction("1", "11/03/2025", "14/03/2025", "1", "92"), false), "saved");
    // 11 to 14 March is 4 days, as the first and the last day are both counted.
    EXPECT_EQ(column("SELECT noofdays FROM LeaveSanction WHERE Sno = 1"), QStringList({"4"}));
}

TEST_F(LeaveSanctions, LimitIsRecomputedAtAccept)
{
    // The figures follow from the steps below: 12 approved less 7 and 3 already sanctioned leaves
    // 2.
    const QString over2 = "Leave Days Cannot Be More Than 2 Days !!!\r   Total Days Approved - 12\r"
                          "   Previous Leave Sanction - 10\r   Remaining Leave - 2";
    // The steps build on each other. Saving sanction 2 again works although all 12 days are used:
    // its own 3 are left out, so 9 plus 3 is still 12. In October the temporary plan of 10
    // applies, but the 12 days taken earlier still count, which gives the remainder of -2.
    // Employee 2 has no service record and so an allowance of 0, which refuses even one day.
    const struct {
        SanctionEntry entry;
        bool asNew;
        QString expected;
    } steps[] = {
        {sanction("1", "01/06/2024", "07/06/2024"), true, "saved"},           // 7 of 12
        {sanction("2", "01/07/2024", "03/07/2024"), true, "saved"},           // 3: 10 of 12
        {sanction("3", "01/08/2024", "03/08/2024"), true, over2},             // 3 more refused
        {sanction("3", "01/08/2024", "02/08/2024"), true, "saved"},           // 2 more: 12 of 12
        {sanction("2", "01/07/2024", "03/07/2024"), false, "saved"},          // modified: its own days left out
        {sanction("4", "01/10/2024", "01/10/2024", "1", "91", "01/10/2024"),  // temporary from 01/09: 10 allowed
         true,
         "Leave Days Cannot Be More Than -2 Days !!!\r   Total Days Approved - 10\r"
         "   Previous Leave Sanction - 12\r   Remaining Leave - -2"},
        {sanction("5", "01/10/2024", "01/10/2024", "2"), true,                 // no record, no plan
         "Leave Days Cannot Be More Than 0 Days !!!\r   Total Days Approved - 0\r"
         "   Previous Leave Sanction - 0\r   Remaining Leave - 0"},
        {sanction("0", "01/10/2024", "01/10/2024"), true, "Leave Sanction No. Cannot be Zero"},
        {sanction("", "01/10/2024", "01/10/2024"), true, "Please Enter Leave Sanction No. !!!"},
        {sanction("6", "01/10/2024", "01/10/2024", "1", "91", "  /  /    "), true, "Please Enter Approved Date ???"},
    };
    for (const auto &s : steps)
        EXPECT_EQ(save(s.entry, s.asNew), s.expected) << s.entry.number.toStdString() << " " << s.entry.fromDate.toStdString();
    // Sanction 3 holds the 2 days of its second try, and none of the later refusals left a row.
    EXPECT_EQ(rows("SELECT Sno, noofdays FROM LeaveSanction ORDER BY Sno"), QStringList({"1|7", "2|3", "3|2"}));
    EXPECT_EQ(auditRows(), QStringList({"Leave Sanction|1|Created", "Leave Sanction|2|Created",
                                        "Leave Sanction|3|Created", "Leave Sanction|2|Modified"}));
}

TEST_F(LeaveSanctions, TwoConnectionsTakingTheLastDays)
{
    // With 3 days allowed and 2 taken by the first save, one day remains, so a second sanction of
    // 2 days must be refused.
    cnn().exec("UPDATE LeavePlan SET Validdays = 3 WHERE Sno = 1");
    db::Connection other = openSecond();
    EXPECT_EQ(save(sanction("1", "01/06/2024", "02/06/2024")), "saved");
    // The second connection must count the days the first one has just stored; with an older total
    // of 0 it would let the sanction through.
    EXPECT_EQ(save(sanction("2", "01/07/2024", "02/07/2024"), true, &other),
              "Leave Days Cannot Be More Than 1 Days !!!\r   Total Days Approved - 3\r"
              "   Previous Leave Sanction - 2\r   Remaining Leave - 1");
    EXPECT_EQ(column("SELECT COUNT(*) FROM LeaveSanction"), QStringList({"1"}));
}

// A sanction screen left standing over sanction N (desktop B) while desktop A deletes it
// and saves another sanction under the number it is offered again (the highest plus
// one): B's Accept and B's Delete are refused in words, and A's sanction stands.
TEST_F(LeaveSanctions, AStaleScreenNeverWritesOverTheSanctionSavedUnderItsNumberAgain)
{
    // Reserves the next number and releases it at once, so the call shows what would be offered
    // without holding it. A failed reservation gives 0.
    const auto offer = [&] {
        const qint64 n = common::ReserveNextNumber(QStringLiteral("Sno"), QStringLiteral("LeaveSanction"), cnn()).value_or(0);
        common::ReleaseReservation(QStringLiteral("LeaveSanction"), QString::number(n), cnn());
        return QString::number(n);
    };
    const QString number = offer();
    // Kept in a variable because both saves of this number take a pointer into it.
    const QByteArray no = number.toLatin1();
    ASSERT_EQ(save(sanction(no.constData(), "03/06/2024", "04/06/2024")), "saved");
    // The screen gives up the number it held once the sanction is saved.
    common::ReleaseReservation(QStringLiteral("LeaveSanction"), number, cnn());
    db::Connection b = openSecond();
    // What B's screen shows, read before A deletes the sanction. Its stamp is the only thing that
    // later tells the old sanction from the new one, as both bear the same number.
    const SanctionRecord shownOnB = LoadLeaveSanction(b, number);
    ASSERT_TRUE(shownOnB.found);
    EXPECT_GT(shownOnB.stamp, 0) << "a saved sanction bears a stamp";
    // A passes the stamp it has just read, so its own delete is accepted.
    ASSERT_EQ(DeleteLeaveSanction(cnn(), number, LoadLeaveSanction(cnn(), number).stamp).status, masters::DeleteOutcome::Deleted);
    ASSERT_EQ(offer(), number) << "the deleted number is the one offered next";
    // Other dates than the first sanction had, so that the stored row shows which of the two is
    // there.
    ASSERT_EQ(save(sanction(no.constData(), "10/06/2024", "11/06/2024")), "saved");
    const QString told = db::changedOnAnotherDesktop(QStringLiteral("Leave Sanction No %1").arg(number));
    const auto stands = [&] { return rows(QStringLiteral("SELECT Sno, Fromdate, noofdays FROM LeaveSanction")); };
    // Taken before B acts; both of B's attempts must leave exactly this row.
    const QStringList asSaved = stands();
    ASSERT_EQ(asSaved.size(), 1);
    SanctionEntry corrected = shownOnB.entry;
    corrected.toDate = QStringLiteral("05/06/2024");
    // The stamp goes from the loaded record into the entry, which is how the save learns which
    // state of the sanction was on the screen.
    corrected.stamp = shownOnB.stamp;
    EXPECT_EQ(save(corrected, false, &b), told);
    EXPECT_EQ(stands(), asSaved);
    const masters::DeleteOutcome deleted = DeleteLeaveSanction(b, number, shownOnB.stamp);
    // A stale delete is reported with the status InUse, so the message is what tells the user that
    // the sanction changed elsewhere.
    EXPECT_EQ(deleted.status, masters::DeleteOutcome::InUse);
    EXPECT_EQ(deleted.message, told);
    EXPECT_EQ(stands(), asSaved);
}

TEST_F(LeaveSanctions, LoadDeleteAndBlankApprover)
{
    ASSERT_EQ(save(sanction("1", "01/06/2024", "03/06/2024")), "saved");
    SanctionEntry e = sanction("1", "01/06/2024", "02/06/2024");
    // Replaces "PRINCIPAL" from the first save with blanks, which must load back as an empty
    // approver.
    e.approvedBy = "  ";
    ASSERT_EQ(save(e, false), "saved");
    const SanctionRecord r = LoadLeaveSanction(cnn(), "1");
    ASSERT_TRUE(r.found);
    // The names come back from the employee and leave tables, not as the fillers "X" and "Y" that
    // were passed in.
    EXPECT_EQ(r.entry.employeeName, "RAM KUMAR");
    EXPECT_EQ(r.entry.leaveName, "CASUAL LEAVE");
    EXPECT_EQ(r.entry.toDate, "02/06/2024");
    // The days follow the modified period, 1 to 2 June, not the 3 days first saved.
    EXPECT_EQ(r.days, 2);
    EXPECT_TRUE(r.entry.approvedBy.isEmpty());
    // Nothing is stored under 9, so the recycle table must hold just the one row from the delete
    // of sanction 1. Neither call passes a stamp here.
    EXPECT_EQ(DeleteLeaveSanction(cnn(), "9").status, masters::DeleteOutcome::NotFound);
    EXPECT_EQ(DeleteLeaveSanction(cnn(), "1").status, masters::DeleteOutcome::Deleted);
    EXPECT_EQ(column("SELECT Rectype FROM DeleRec"), QStringList({"LEAVE-SANCTION"}));
    EXPECT_EQ(auditRows().last(), "Leave Sanction|1|Deleted");
}
