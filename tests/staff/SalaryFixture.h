#pragma once
// A small payroll: heads BASIC and HRA (earnings), PF and LOAN (deductions); work
// months JUNE 2024 (30 days, 26 working) and SIX DAYS (1-6 July, all working).
// AMIT has two service records (the newer: BASIC 3000.00 by working days, PF 200.00),
// two loans on LOAN with instalments on June's first and last day and outside June,
// and credited days 20 then 24 on two June attendance sheets; BINA draws BASIC 3000.00
// by the month's days and HRA 500.00 under a department that no longer exists; CHAND
// has left; DEEPA's record starts on 2 June; ESHA (HRA 500.00) has no ledger account;
// FARAH draws BASIC 1000.00 by working days.

#include "StaffFixture.h"

namespace raridi::test {

class SalaryTest : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "INSERT INTO Department (Departmentno, Department) VALUES (1, 'ACADEMIC');"
            "INSERT INTO Designation (Designationno, Designation) VALUES (1, 'TEACHER');"
            "INSERT INTO Party (Pcode, Pname, Sname, Acctype) VALUES (501, 'BASIC PAY', 'BASIC', 9), "
            "(502, 'H.R.A.', 'HRA', 9), (503, 'P.F.', 'PF', 9), (504, 'STAFF LOAN', 'LOAN', 9), "
            "(601, 'AMIT', '', 7), (602, 'BINA', '', 7), (603, 'CHAND', '', 7), (604, 'DEEPA', '', 7), (606, 'FARAH', '', 7);"
            "INSERT INTO Workmonth (Workmonthno, Workmonth, Fromdate, Todate, Totaldays, NSunday, Holidays, Workingdays) VALUES "
            "(1, 'JUNE 2024', '2024-06-01', '2024-06-30', 30, 4, 0, 26), (2, 'SIX DAYS', '2024-07-01', '2024-07-06', 6, 0, 0, 6);"
            "INSERT INTO Empmaster (Empno, Empname, Pcode, Dropout) VALUES (1, 'AMIT', 601, 0), (2, 'BINA', 602, 0), "
            "(3, 'CHAND', 603, 1), (4, 'DEEPA', 604, 0), (5, 'ESHA', NULL, 0), (6, 'FARAH', 606, 0);"
            "INSERT INTO EmpStatus (Sno, Fromdate, Empno, Department, Designation, Dcbasis) VALUES "
            "(1, '2024-04-01', 1, 1, 1, 'W'), (2, '2024-05-01', 1, 1, 1, 'W'), (3, '2024-04-01', 2, 9, 1, 'T'), "
            "(4, '2024-04-01', 3, 1, 1, 'W'), (5, '2024-06-02', 4, 1, 1, 'W'), (6, '2024-04-01', 5, 1, 1, 'W'), "
            "(7, '2024-04-01', 6, 1, 1, 'W');"
            "INSERT INTO EmpStatusdetail (Sno, RecPos, Pcode, Type, Amount, Dailycalculation) VALUES "
            "(1, 1, 501, 'E', 100000, 1), (2, 1, 501, 'E', 300000, 1), (2, 2, 503, 'D', 20000, 0), "
            "(3, 1, 501, 'E', 300000, 1), (3, 2, 502, 'E', 50000, 0), (4, 1, 501, 'E', 100000, 0), "
            "(5, 1, 501, 'E', 100000, 0), (6, 1, 502, 'E', 50000, 0), (7, 1, 501, 'E', 100000, 1);"
            "INSERT INTO EmpLoan (Sno, Sdate, Empno, Pcode, Amount, Total, noofinstallments) VALUES "
            "(1, '2024-05-10', 1, 504, 100000, 100000, 2), (2, '2024-05-20', 1, 504, 50000, 50000, 2);"
            "INSERT INTO EmpLoanDetail (Sno, Instno, Instmonth, InstAmount, Amount) VALUES "
            "(1, 1, '2024-06-01', 50000, 50000), (1, 2, '2024-07-01', 50000, 50000), "
            "(2, 1, '2024-06-30', 25000, 25000), (2, 2, '2024-05-31', 25000, 25000);"
            "INSERT INTO EmpMonthlyAttendance (Sno, Sdate, Workmonth, Nitem) VALUES (1, '2024-06-30', 1, 1), "
            "(2, '2024-06-30', 1, 1);"
            "INSERT INTO EmpMonthlyAttendancedetail (Sno, Empno, Attendance, Dvalue, Crdays) VALUES "
            "(1, 1, 1, 20, 20), (2, 1, 1, 24, 24)"));
    }

    // Debits less credits of a reference's ledger lines, and their count.
    QString ledger(const QString &reference)
    {
        return rows(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Dramount), 0) - COALESCE(SUM(Cramount), 0) FROM Voucherdetail "
                                   "WHERE Voucherno = ?"),
                    {reference})
            .value(0);
    }
};

} // namespace raridi::test
