// Two desktops correcting or deleting the same staff loan or salary sheet at once: the
// first holds its transaction open until the second has begun and waits for it. The
// second then works on what the first left, or is refused in plain words; afterwards no
// instalment stands without its loan, no sheet line without its sheet, no ledger line
// without its document.

#include "SalaryFixture.h"

#include "common/NumberReservation.h"
#include "db/TakeForChange.h"
#include "staff/ModEmpLoan.h"
#include "staff/ModEmpStatus.h"
#include "staff/ModEmpmaster.h"
#include "staff/ModEmpWork.h"
#include "support/DocumentMeet.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;

namespace {

class StaffMeet : public test::SalaryTest {
protected:
    // A loan of 1000.00 to AMIT, repaid in instalments of `parts` equal amounts from August.
    static LoanSchedule schedule(int parts)
    {
        LoanSchedule s;
        s.loanAmount = Money::fromRupees(1000);
        for (int i = 0; i < parts; ++i) {
            const Money m = Money::fromRupees(1000 / parts);
            s.rows.push_back({i + 1, Date(2024, 8 + i, 1), m, {}, m, {}});
        }
        return s;
    }
    static LoanSaveOutcome saveLoan(db::Connection &on, qint64 number, const LoanSchedule &s, bool isNew,
                                    std::optional<qint64> stamp = std::nullopt)
    {
        return SaveEmployeeLoan(on, {QString::number(number), "10/05/2024", "AMIT", "1", "STAFF LOAN", "504", "1000", "0",
                                     {}, isNew, &s, stamp});
    }
    // The sheet of the six days of July paying the employees named.
    SalarySheetModel sheet(const QStringList &paid)
    {
        SalarySheetModel s = FillSalarySheet(cnn(), *ReadSalaryMonth(cnn(), 2));
        for (SalaryRow &r : s.rows)
            r.marked = paid.contains(r.name);
        return s;
    }
    static SalarySaveOutcome saveSheet(db::Connection &on, qint64 number, const SalarySheetModel &s, bool isNew,
                                       std::optional<qint64> stamp = std::nullopt)
    {
        return SaveSalarySheet(on, {QString::number(number), "06/07/2024", "SIX DAYS", "2", isNew, &s, stamp});
    }

    // What a school's auditor finds wrong: an instalment of no loan, a sheet line of no
    // sheet, a loan's or a sheet's ledger lines without it.
    QStringList staffFaults()
    {
        QStringList out;
        for (const char *sql :
             {"SELECT 'loan ' || d.Sno || ': instalment ' || d.Instno || ' of no loan' FROM EmpLoanDetail d "
              "WHERE NOT EXISTS (SELECT 1 FROM EmpLoan l WHERE l.Sno = d.Sno)",
              "SELECT 'sheet ' || d.Sno || ': a line of no sheet' FROM EmpWorkdetail d "
              "WHERE NOT EXISTS (SELECT 1 FROM EmpWork w WHERE w.Sno = d.Sno)",
              "SELECT 'ledger line ' || v.Voucherno || ' of no document' FROM Voucherdetail v "
              "WHERE (v.Voucherno LIKE 'ELOAN%' AND NOT EXISTS (SELECT 1 FROM EmpLoan l WHERE 'ELOAN' || l.Sno = v.Voucherno)) "
              "OR (v.Voucherno LIKE 'ESALARY%' AND NOT EXISTS (SELECT 1 FROM EmpWork w WHERE 'ESALARY' || w.Sno = v.Voucherno))",
              "SELECT 'loan ' || l.Sno || ': ' || l.noofinstallments || ' instalments, ' || "
              "(SELECT COUNT(*) FROM EmpLoanDetail d WHERE d.Sno = l.Sno) || ' stored' FROM EmpLoan l "
              "WHERE l.noofinstallments <> (SELECT COUNT(*) FROM EmpLoanDetail d WHERE d.Sno = l.Sno)"})
            out << column(QString::fromLatin1(sql));
        return out;
    }
};

TEST_F(StaffMeet, TwoDesktopsOnOneLoanOrSheetLeaveNoLineWithoutItsDocument)
{
    enum Document { Loan, Sheet };
    enum Step { Modify, Delete };
    struct Case {
        Document document;
        Step first, second;
        const char *secondWords; // the second's refusal; "" when it goes through, nullptr: refused in any words
        qint64 left;             // documents of the number stored afterwards
    };
    const Case cases[] = {
        // The deletion waits for the correction, then takes the lines it wrote.
        {Loan, Modify, Delete, "", 0},
        {Sheet, Modify, Delete, "", 0},
        // The correction of a document deleted meanwhile writes nothing of it again.
        {Loan, Delete, Modify, "Loan No. %1 Has Been Deleted ???", 0},
        {Sheet, Delete, Modify, "Emp-Work No. %1 Has Been Deleted ???", 0},
        // Two deletions: one deletes.
        {Loan, Delete, Delete, nullptr, 0},
        {Sheet, Delete, Delete, nullptr, 0},
        // Two corrections: one after the other.
        {Loan, Modify, Modify, "", 1},
    };
    db::Connection other = openSecond();
    qint64 number = 10;
    for (const Case &c : cases) {
        ++number;
        SCOPED_TRACE(number);
        const LoanSchedule two = schedule(2), four = schedule(4);
        const SalarySheetModel amit = sheet({"AMIT"}), both = sheet({"FARAH", "BINA"});
        if (c.document == Loan)
            ASSERT_EQ(saveLoan(cnn(), number, two, true).status, LoanSaveOutcome::Saved);
        else
            ASSERT_EQ(saveSheet(cnn(), number, amit, true).status, SalarySaveOutcome::Saved);
        const auto step = [&](Step s) {
            return [&, s](db::Connection &on) {
                if (c.document == Loan && s == Modify) {
                    const LoanSaveOutcome out = saveLoan(on, number, four, false);
                    return test::ChangeOutcome{out.status == LoanSaveOutcome::Saved, out.refusal.message + out.error};
                }
                if (c.document == Loan) {
                    const LoanDeleteOutcome out = DeleteEmployeeLoan(on, number);
                    return test::ChangeOutcome{out.status == LoanDeleteOutcome::Deleted, out.error};
                }
                if (s == Modify) {
                    const SalarySaveOutcome out = saveSheet(on, number, both, false);
                    return test::ChangeOutcome{out.status == SalarySaveOutcome::Saved, out.refusal.message + out.error};
                }
                const SalaryDeleteOutcome out = DeleteSalarySheet(on, number);
                return test::ChangeOutcome{out.status == SalaryDeleteOutcome::Deleted, out.error};
            };
        };
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondWords, number);
        const char *table = c.document == Loan ? "EmpLoan" : "EmpWork";
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Sno = ?").arg(QString::fromLatin1(table)), {number}),
                  QStringList{QString::number(c.left)});
        EXPECT_EQ(staffFaults(), QStringList{});
    }
}

// A loan deleted or corrected while a salary sheet that deducts its instalment is saved on
// another desktop: the loan reads the sheets in their turn, sees the deduction and is
// refused, so no sheet deducts an instalment of a loan deleted or changed under it.
TEST_F(StaffMeet, ALoanDeletedOrChangedWhileASheetDeductsItIsRefused)
{
    cnn().exec("UPDATE Party SET City = 'D' WHERE Pcode IN (503, 504)");
    LoanSchedule changed;
    changed.loanAmount = Money::fromRupees(1000);
    changed.rows = {{1, Date(2024, 6, 1), Money::fromRupees(600), {}, Money::fromRupees(600), {}},
                    {2, Date(2024, 7, 1), Money::fromRupees(400), {}, Money::fromRupees(400), {}}};
    const struct {
        const char *how;
        test::DocumentChange loan;
        const char *refusal;
    } cases[] = {
        {"deleted",
         [](db::Connection &on) {
             const LoanDeleteOutcome out = DeleteEmployeeLoan(on, 1);
             return test::ChangeOutcome{out.status == LoanDeleteOutcome::Deleted, out.error};
         },
         "Loan/Advance In Use By Salary Sheet Record, Delete Not Allowed ???"},
        {"June's instalment changed",
         [&](db::Connection &on) {
             const LoanSaveOutcome out = saveLoan(on, 1, changed, false);
             return test::ChangeOutcome{out.status == LoanSaveOutcome::Saved, out.refusal.message + out.error};
         },
         "Installment No. 1 (06/2024) Deducted In Salary Sheet No. 30, Modify Not Allowed ???"},
    };
    db::Connection other = openSecond();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        SalarySheetModel june = FillSalarySheet(cnn(), *ReadSalaryMonth(cnn(), 1));
        for (SalaryRow &r : june.rows)
            r.marked = r.name == QLatin1String("AMIT");
        const auto sheet = [&](db::Connection &on) {
            const SalarySaveOutcome out = SaveSalarySheet(on, {"30", "30/06/2024", "JUNE 2024", "1", true, &june});
            return test::ChangeOutcome{out.status == SalarySaveOutcome::Saved, out.refusal.message + out.error};
        };
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, sheet, c.loan), c.refusal, 1);
        EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Instno, InstAmount FROM EmpLoanDetail WHERE Sno = 1 ORDER BY Instno")),
                  (QStringList{"1|1|50000", "1|2|50000"}));
        ASSERT_EQ(DeleteSalarySheet(cnn(), 30).status, SalaryDeleteOutcome::Deleted);
    }
}

// A sheet filled while AMIT's two loans each had a June instalment (500.00 and 250.00 on
// LOAN), one loan deleted on another desktop before the sheet is saved: the save is
// refused, for it would deduct what no loan holds any more; filled again, the sheet
// deducts what the loans left hold (then, the second loan deleted too, no loan at all).
TEST_F(StaffMeet, ASheetFilledBeforeALoansDeletionDoesNotDeductIt)
{
    const struct {
        qint64 loan;
        const char *deductedAfterFill;
    } cases[] = {{1, "25000"}, {2, nullptr}}; // nullptr: no LOAN head left to deduct
    for (const auto &c : cases) {
        SCOPED_TRACE(c.loan);
        SalarySheetModel june = FillSalarySheet(cnn(), *ReadSalaryMonth(cnn(), 1));
        for (SalaryRow &r : june.rows)
            r.marked = r.name == QLatin1String("AMIT");
        ASSERT_EQ(DeleteEmployeeLoan(cnn(), c.loan).status, LoanDeleteOutcome::Deleted);
        const SalarySaveOutcome out = SaveSalarySheet(cnn(), {"30", "30/06/2024", "JUNE 2024", "1", true, &june});
        EXPECT_EQ(out.status, SalarySaveOutcome::Refused);
        EXPECT_EQ(out.refusal.message,
                  QStringLiteral("Loan/Advance Of AMIT was changed or deleted on another desktop meanwhile: fill the sheet again ???"));
        EXPECT_EQ(rows(QStringLiteral("SELECT Sno FROM EmpWork")), QStringList{});
        EXPECT_EQ(rows(QStringLiteral("SELECT Voucherno FROM Voucherdetail WHERE Voucherno LIKE 'ESALARY%'")), QStringList{});

        june = FillSalarySheet(cnn(), *ReadSalaryMonth(cnn(), 1));
        for (SalaryRow &r : june.rows)
            r.marked = r.name == QLatin1String("AMIT");
        const SalarySaveOutcome again = SaveSalarySheet(cnn(), {"30", "30/06/2024", "JUNE 2024", "1", true, &june});
        ASSERT_EQ(again.status, SalarySaveOutcome::Saved) << again.refusal.message.toStdString() << again.error.toStdString();
        EXPECT_EQ(rows(QStringLiteral("SELECT Amount FROM EmpWorkdetail WHERE Sno = 30 AND Empno = 1 AND Pcode = 504")),
                  c.deductedAfterFill ? QStringList{QString::fromLatin1(c.deductedAfterFill)} : QStringList{});
        EXPECT_EQ(staffFaults(), QStringList{});
        // The next case fills June again with the loans left.
        ASSERT_EQ(DeleteSalarySheet(cnn(), 30).status, SalaryDeleteOutcome::Deleted);
    }
}

// An employee deleted on one desktop while another saves a loan to him, the first holding
// its transaction open until the second has begun and waits for it: the deletion that
// comes second finds the loan and refuses; the loan that comes second finds him gone and
// is refused in words that name him. No loan names an employee who is not stored.
TEST_F(StaffMeet, ALoanAndTheDeletionOfItsEmployeeTakeTurns)
{
    enum Step { Loan, DeleteHim };
    const struct {
        Step first, second;
        const char *secondRefusal;
        int employeesLeft, loans;
    } cases[] = {
        {Loan, DeleteHim, "Employee In Use By Employee Loan Record, Delete Not Allowed ???", 1, 1},
        {DeleteHim, Loan, "Employee GITA was deleted on another desktop meanwhile ???", 0, 0},
    };
    db::Connection other = openSecond();
    qint64 number = 10;
    const LoanSchedule s = schedule(2);
    for (const auto &c : cases) {
        ++number;
        SCOPED_TRACE(number);
        cnn().exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, 'GITA', 7)", {600 + number});
        cnn().exec("INSERT INTO Empmaster (Empno, Empname, Pcode, Dropout) VALUES (?, 'GITA', ?, 0)", {number, 600 + number});
        const auto step = [&](Step st) {
            return [&, st](db::Connection &on) {
                if (st == Loan) {
                    const LoanSaveOutcome out =
                        SaveEmployeeLoan(on, {QString::number(number), "10/05/2024", "GITA", QString::number(number),
                                              "STAFF LOAN", "504", "1000", "0", {}, true, &s});
                    return test::ChangeOutcome{out.status == LoanSaveOutcome::Saved, out.refusal.message + out.error};
                }
                const auto out = DeleteEmployee(on, QString::number(number));
                return test::ChangeOutcome{out.status == decltype(out)::Deleted, out.message};
            };
        };
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, number);
        EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM Empmaster WHERE Empno = ?", {number}).toInt(), c.employeesLeft);
        EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM EmpLoan WHERE Sno = ?", {number}).toInt(), c.loans);
        EXPECT_EQ(column(QStringLiteral("SELECT l.Sno FROM EmpLoan l WHERE NOT EXISTS "
                                        "(SELECT 1 FROM Empmaster e WHERE e.Empno = l.Empno)")),
                  QStringList{});
    }
}

// A screen left standing over a loan or a salary sheet (desktop B) while desktop A deletes
// it and saves the next new one under the number it is offered again (the highest plus
// one): B's Accept and B's Delete are refused in words, and A's new document stands as A
// saved it, with its ledger lines.
TEST_F(StaffMeet, AStaleScreenNeverWritesOverTheLoanOrSheetSavedUnderItsNumberAgain)
{
    cnn().exec("UPDATE Party SET City = 'D' WHERE Pcode IN (503, 504)");
    const LoanSchedule two = schedule(2), four = schedule(4);
    const SalarySheetModel amit = sheet({"AMIT"}), both = sheet({"FARAH", "BINA"});
    struct Kind {
        const char *table, *what;
        // A: saves the document under the number, the first (B's) or the next one.
        std::function<bool(db::Connection &, qint64, bool next)> save;
        // The stamp of the document as a screen loads it.
        std::function<qint64(db::Connection &, qint64)> show;
        // B: its Accept and its Delete on what it loaded; the refusal's words ("" saved).
        std::function<QString(db::Connection &, qint64, qint64)> accept, remove;
        const char *stands; // the stored document's figure: B's first, then A's next
        QString first, next;
    };
    const Kind kinds[] = {
        {"EmpLoan", "Loan No. %1",
         [&](db::Connection &a, qint64 n, bool next) {
             return saveLoan(a, n, next ? four : two, true).status == LoanSaveOutcome::Saved;
         },
         [](db::Connection &c, qint64 n) { return ShowEmployeeLoan(c, n).stamp; },
         [&](db::Connection &b, qint64 n, qint64 stamp) {
             const LoanSaveOutcome o = saveLoan(b, n, two, false, stamp);
             return o.status == LoanSaveOutcome::Saved ? QString() : o.refusal.message + o.error;
         },
         [](db::Connection &b, qint64 n, qint64 stamp) {
             const LoanDeleteOutcome o = DeleteEmployeeLoan(b, n, stamp);
             return o.status == LoanDeleteOutcome::Deleted ? QString() : o.error;
         },
         "SELECT noofinstallments || '|' || (SELECT COUNT(*) FROM Voucherdetail WHERE Voucherno = 'ELOAN' || ?) "
         "FROM EmpLoan WHERE Sno = ?",
         "2|2", "4|2"},
        {"EmpWork", "Emp-Work No. %1",
         [&](db::Connection &a, qint64 n, bool next) {
             return saveSheet(a, n, next ? both : amit, true).status == SalarySaveOutcome::Saved;
         },
         [](db::Connection &c, qint64 n) { return ShowSalarySheet(c, n).stamp; },
         [&](db::Connection &b, qint64 n, qint64 stamp) {
             const SalarySaveOutcome o = saveSheet(b, n, amit, false, stamp);
             return o.status == SalarySaveOutcome::Saved ? QString() : o.refusal.message + o.error;
         },
         [](db::Connection &b, qint64 n, qint64 stamp) {
             const SalaryDeleteOutcome o = DeleteSalarySheet(b, n, stamp);
             return o.status == SalaryDeleteOutcome::Deleted ? QString() : o.error;
         },
         "SELECT w.Nitem || '|' || (SELECT COUNT(DISTINCT Empno) FROM EmpWorkdetail d WHERE d.Sno = w.Sno) "
         "FROM EmpWork w WHERE w.Sno = ? AND ? > 0",
         "1|1", "2|2"},
    };
    db::Connection b = openSecond();
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.table);
        const QString table = QString::fromLatin1(kind.table);
        const auto offer = [&] {
            const qint64 n = common::ReserveNextNumber(QStringLiteral("Sno"), table, cnn()).value_or(0);
            common::ReleaseReservation(table, QString::number(n), cnn());
            return n;
        };
        const auto stands = [&](qint64 n) { return column(QString::fromLatin1(kind.stands), {n, n}); };
        const qint64 number = offer();
        ASSERT_GT(number, 0);
        ASSERT_TRUE(kind.save(cnn(), number, false));
        ASSERT_EQ(stands(number), QStringList{kind.first});
        const qint64 shownOnB = kind.show(b, number);
        EXPECT_GT(shownOnB, 0) << "a saved document bears a stamp";
        // A deletes it as its own screen shows it, and saves the next new one under the number.
        ASSERT_EQ(kind.remove(cnn(), number, kind.show(cnn(), number)), QString());
        ASSERT_EQ(offer(), number) << "the deleted number is the one offered next";
        ASSERT_TRUE(kind.save(cnn(), number, true));
        const QString told = db::changedOnAnotherDesktop(QString::fromLatin1(kind.what).arg(number));
        for (const auto &[act, step] : {std::pair{"Accept", &Kind::accept}, std::pair{"Delete", &Kind::remove}}) {
            SCOPED_TRACE(act);
            EXPECT_EQ((kind.*step)(b, number, shownOnB), told);
            EXPECT_EQ(stands(number), QStringList{kind.next});
        }
        // A screen showing the new one corrects and deletes it.
        EXPECT_EQ(kind.accept(b, number, kind.show(b, number)), QString());
        EXPECT_EQ(kind.remove(b, number, kind.show(b, number)), QString());
        EXPECT_EQ(staffFaults(), QStringList{});
    }
}

} // namespace

// A salary sheet filled while GITA's service record stood, saved beside the deletion of
// that record (and of GITA after it): the first holds its transaction open until the
// second has begun and waits for it. A deletion that comes second finds her paid on the
// sheet and is refused; a save that comes second finds what its row was built from gone
// and is refused in words that name her. Then (the deletion long done) a sheet filled
// before it is refused as well. No sheet line names a record or employee that is gone,
// and no ledger line lies on an account that is gone.
TEST_F(StaffMeet, ASalarySheetAndTheDeletionOfWhatItsRowWasBuiltFromTakeTurns)
{
    enum Step { Save, DeleteRecord, DeleteRecordAndHer };
    const struct {
        Step first, second;
        const char *secondRefusal;
    } cases[] = {
        {Save, DeleteRecord, "Service Record In Use By Salary Sheet Record, Delete Not Allowed ???"},
        {Save, DeleteRecordAndHer, "Service Record In Use By Salary Sheet Record, Delete Not Allowed ???"},
        {DeleteRecord, Save, "Service Record of GITA was deleted on another desktop meanwhile ???"},
        {DeleteRecordAndHer, Save, "Employee GITA was deleted on another desktop meanwhile ???"},
    };
    db::Connection other = openSecond();
    qint64 number = 10;
    const auto addGita = [&] {
        cnn().exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, 'GITA', 7)", {600 + number});
        cnn().exec("INSERT INTO Empmaster (Empno, Empname, Pcode, Dropout) VALUES (?, 'GITA', ?, 0)", {number, 600 + number});
        cnn().exec("INSERT INTO EmpStatus (Sno, Fromdate, Empno, Department, Designation, Dcbasis) "
                   "VALUES (?, '2024-04-01', ?, 1, 1, 'W')",
                   {100 + number, number});
        cnn().exec("INSERT INTO EmpStatusdetail (Sno, RecPos, Pcode, Type, Amount, Dailycalculation) "
                   "VALUES (?, 1, 501, 'E', 280000, 0)",
                   {100 + number});
    };
    const auto remove = [&](Step st, db::Connection &on) {
        auto out = DeleteServiceRecord(on, QString::number(100 + number));
        if (out.status == decltype(out)::Deleted && st == DeleteRecordAndHer)
            out = DeleteEmployee(on, QString::number(number));
        return test::ChangeOutcome{out.status == decltype(out)::Deleted, out.message};
    };
    const auto sheetOfGita = [&] { // this case's GITA alone, filled while her record stands
        SalarySheetModel s = FillSalarySheet(cnn(), *ReadSalaryMonth(cnn(), 2));
        for (SalaryRow &r : s.rows)
            r.marked = r.empno == number;
        return s;
    };
    const auto nothingNamesWhatIsGone = [&] {
        EXPECT_EQ(column(QStringLiteral(
                      "SELECT 'sheet ' || d.Sno || ': employee ' || d.Empno FROM EmpWorkdetail d WHERE NOT EXISTS "
                      "(SELECT 1 FROM Empmaster e WHERE e.Empno = d.Empno) UNION ALL "
                      "SELECT 'sheet ' || d.Sno || ': service record ' || d.Statusno FROM EmpWorkdetail d "
                      "WHERE NOT EXISTS (SELECT 1 FROM EmpStatus s WHERE s.Sno = d.Statusno) UNION ALL "
                      "SELECT 'ledger ' || v.Voucherno || ': account ' || v.Pcode FROM Voucherdetail v "
                      "WHERE NOT EXISTS (SELECT 1 FROM Party p WHERE p.Pcode = v.Pcode)")),
                  QStringList{});
    };
    for (const auto &c : cases) {
        ++number;
        SCOPED_TRACE(number);
        addGita();
        const SalarySheetModel gita = sheetOfGita();
        const auto step = [&](Step st) {
            return [&, st](db::Connection &on) {
                if (st != Save)
                    return remove(st, on);
                const SalarySaveOutcome out = saveSheet(on, number, gita, true);
                return test::ChangeOutcome{out.status == SalarySaveOutcome::Saved, out.refusal.message + out.error};
            };
        };
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, number);
        nothingNamesWhatIsGone();
    }
    // A sheet filled before the deletion, saved after it.
    for (Step st : {DeleteRecord, DeleteRecordAndHer}) {
        ++number;
        SCOPED_TRACE(number);
        addGita();
        const SalarySheetModel gita = sheetOfGita();
        ASSERT_TRUE(remove(st, cnn()).done);
        const SalarySaveOutcome out = saveSheet(cnn(), number, gita, true);
        EXPECT_EQ(out.status, SalarySaveOutcome::Refused);
        EXPECT_EQ(out.refusal.message, st == DeleteRecord
                                           ? QStringLiteral("Service Record of GITA was deleted on another desktop meanwhile ???")
                                           : QStringLiteral("Employee GITA was deleted on another desktop meanwhile ???"));
    }
    nothingNamesWhatIsGone();
}
