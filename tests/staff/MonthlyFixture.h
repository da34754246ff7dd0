#pragma once
// A small staff month for the monthly attendance tests: work months June and July
// 2024; attendance types PRESENT (1 day), HALF DAY (0.5), ABSENT (0) and CASUAL LEAVE
// (kind L, 1); AMIT with two service records, BINA, CHAND who left, DEEPA whose record
// starts the day after June, ESHA whose record starts on June's last day; daily
// sheets on 31 May, 1, 15, 16, 17 and 30 June and 1 July; sanctions inside June,
// across each of its edges and one enclosing it.

#include "StaffFixture.h"

namespace raridi::test {

class MonthlyTest : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "INSERT INTO Department (Departmentno, Department) VALUES (1, 'ACADEMIC');"
            "INSERT INTO Designation (Designationno, Designation) VALUES (1, 'TEACHER'), (2, 'PRINCIPAL');"
            "INSERT INTO Workmonth (Workmonthno, Workmonth, Fromdate, Todate, Totaldays, NSunday, Holidays) VALUES "
            "(1, 'JUNE 2024', '2024-06-01', '2024-06-30', 30, 5, 1), (2, 'JULY 2024', '2024-07-01', '2024-07-31', 31, 4, 0);"
            "INSERT INTO AttendanceType (Sno, Type, Attendancetype, Sname, CountDays) VALUES "
            "(1, 'P', 'PRESENT', 'P', 1), (2, 'P', 'HALF DAY', 'HD', 0.5), (3, 'A', 'ABSENT', 'AB', 0), "
            "(4, 'L', 'CASUAL LEAVE', 'CL', 1);"
            "INSERT INTO Empmaster (Empno, Empname, Dropout) VALUES (1, 'AMIT', 0), (2, 'BINA', 0), (3, 'CHAND', 1), "
            "(4, 'DEEPA', 0), (5, 'ESHA', 0);"
            "INSERT INTO EmpStatus (Sno, Fromdate, Empno, Department, Designation) VALUES "
            "(1, '2024-04-01', 1, 1, 1), (2, '2024-06-10', 1, 1, 2), (3, '2024-04-01', 2, 1, 1), "
            "(4, '2024-04-01', 3, 1, 1), (5, '2024-07-01', 4, 1, 1), (6, '2024-06-30', 5, 1, 1);"
            "INSERT INTO Empattendance (Sno, Sdate, Attendancedate, Nitem) VALUES "
            "(1, '2024-05-31', '2024-05-31', 1), (2, '2024-06-01', '2024-06-01', 1), (3, '2024-06-15', '2024-06-15', 2), "
            "(4, '2024-06-16', '2024-06-16', 1), (5, '2024-06-17', '2024-06-17', 1), (6, '2024-06-30', '2024-06-30', 3), "
            "(7, '2024-07-01', '2024-07-01', 1);"
            "INSERT INTO EmpAttendancedetail (Sno, Empno, Attendance, Attendancedate) VALUES "
            "(1, 2, 1, '2024-05-31'), (2, 2, 1, '2024-06-01'), (3, 2, 2, '2024-06-15'), (3, 1, 4, '2024-06-15'), "
            "(4, 2, 2, '2024-06-16'), (5, 2, 2, '2024-06-17'), (6, 2, 1, '2024-06-30'), (6, 5, 3, '2024-06-30'), "
            "(6, 3, 1, '2024-06-30'), (7, 2, 1, '2024-07-01');"
            "INSERT INTO LeaveSanction (Sno, Empno, Leavetype, Fromdate, Todate) VALUES "
            "(1, 2, 4, '2024-06-10', '2024-06-12'), (2, 1, 4, '2024-05-28', '2024-06-02'), "
            "(3, 1, 4, '2024-06-29', '2024-07-03'), (4, 5, 4, '2024-05-20', '2024-07-10')"));
    }
};

} // namespace raridi::test
