-- Staff: the employees' bio-data, their qualification and experience lines and photos.

-- One row per employee, keyed by Empno. Pcode is the employee's own ledger account
-- (Party.Pcode); Religion, Caste, Ccity, Cstate, Pcity and Pstate hold master codes.
-- Dropout and Dropoutdate are set when the employee leaves; Department and
-- Designation are kept for the salary screens. Changestamp: the stamp of the record's
-- own last change, not of the leaving marks (db/TakeForChange.h).
CREATE TABLE Empmaster (
  Empno INTEGER NOT NULL PRIMARY KEY,
  Empcode VARCHAR(50),
  Empname VARCHAR(50),
  Fathername VARCHAR(50),
  Sex VARCHAR(10),
  Birthdate DATE,
  Joiningdate DATE,
  Maritalstatus VARCHAR(10),
  Religion INTEGER,
  Caste INTEGER,
  Cadd1 VARCHAR(50),
  Cadd2 VARCHAR(50),
  Ccity INTEGER,
  Cstate INTEGER,
  Cpin VARCHAR(6),
  Cphone VARCHAR(20),
  Padd1 VARCHAR(50),
  Padd2 VARCHAR(50),
  Pcity INTEGER,
  Pstate INTEGER,
  PPin VARCHAR(6),
  Pphone VARCHAR(20),
  BankAcno VARCHAR(80),
  Panno VARCHAR(30),
  Epfno VARCHAR(30),
  ESIno VARCHAR(30),
  remarks VARCHAR(250),
  Declaration TEXT,
  Pcode INTEGER,
  Designation INTEGER,
  Department INTEGER,
  Dropout SMALLINT NOT NULL DEFAULT 0,
  Dropoutdate DATE,
  Changestamp BIGINT
);
CREATE INDEX Empmaster_Empname_upper ON Empmaster (upper(Empname));

-- Qualification lines of an employee, Lineno (numbered by the database) keeping the
-- order in which they were written.
CREATE TABLE EmpQualificationdetail (
  Lineno INTEGER PRIMARY KEY,
  Empno INTEGER,
  Qualificationno INTEGER,
  Universityname VARCHAR(50),
  Passingyear VARCHAR(30),
  Marksper DOUBLE PRECISION
);
CREATE INDEX EmpQualificationdetail_Empno ON EmpQualificationdetail (Empno);

-- Experience lines of an employee, in written order.
CREATE TABLE EmpExperiencedetail (
  Lineno INTEGER PRIMARY KEY,
  Empno INTEGER,
  Experienceno INTEGER,
  WorkingPlace VARCHAR(50),
  Workingperiod VARCHAR(50)
);
CREATE INDEX EmpExperiencedetail_Empno ON EmpExperiencedetail (Empno);

-- One photo per employee: the bytes of a BMP file.
CREATE TABLE Empic (
  empno INTEGER NOT NULL,
  emphoto blob
);
CREATE UNIQUE INDEX Empic_empno ON Empic (empno);

-- Service records: from Fromdate on, an employee's type, department, designation and
-- salary structure. The record in force at a date is the employee's record with the
-- latest Fromdate on or before it (ties to the higher Sno). Totals in whole paise.
-- Changestamp: the stamp of its last save (db/TakeForChange.h).
CREATE TABLE EmpStatus (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Fromdate DATE,
  Empno INTEGER,
  Emptype INTEGER,
  Department INTEGER,
  Designation INTEGER,
  Dcbasis VARCHAR(1),
  nitems INTEGER,
  SalaryEarnigs amount DEFAULT 0,
  SalaryDeductions amount DEFAULT 0,
  NetSalary amount DEFAULT 0,
  Remarks VARCHAR(250),
  Changestamp BIGINT
);
CREATE INDEX EmpStatus_Empno_Fromdate ON EmpStatus (Empno, Fromdate);

-- The salary lines of a service record, RecPos 1..n; a formula names other lines
-- as "R" followed by their RecPos. Formula is NULL for a typed amount.
CREATE TABLE EmpStatusdetail (
  Sno INTEGER NOT NULL,
  RecPos INTEGER NOT NULL,
  Pcode INTEGER,
  Type VARCHAR(1),
  Formula VARCHAR(250),
  Amount amount DEFAULT 0,
  Dailycalculation SMALLINT NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX EmpStatusdetail_Sno_RecPos ON EmpStatusdetail (Sno, RecPos);

-- Days of each leave type an employee type may take in the year. Changestamp: the
-- stamp of its last save (db/TakeForChange.h).
CREATE TABLE LeavePlan (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Emptype INTEGER,
  Leavetype INTEGER,
  Validdays DOUBLE PRECISION,
  Changestamp BIGINT
);
CREATE UNIQUE INDEX LeavePlan_Emptype_Leavetype ON LeavePlan (Emptype, Leavetype);

-- Leave sanctioned to an employee, From and To inclusive. Changestamp: the stamp of its
-- last save (db/TakeForChange.h).
CREATE TABLE LeaveSanction (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Empno INTEGER,
  Leavetype INTEGER,
  Fromdate DATE,
  Todate DATE,
  noofdays DOUBLE PRECISION,
  Approvedby VARCHAR(250),
  Changestamp BIGINT
);
CREATE INDEX LeaveSanction_Empno ON LeaveSanction (Empno);

-- Employees who left: one record per employee; while it exists the employee's
-- Empmaster.Dropout is set. Changestamp: the stamp of its last save
-- (db/TakeForChange.h).
CREATE TABLE EmpDropout (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Empno INTEGER,
  Dropouttype INTEGER,
  Reason VARCHAR(250),
  Approvedby VARCHAR(250),
  Changestamp BIGINT
);
CREATE UNIQUE INDEX EmpDropout_Empno ON EmpDropout (Empno);

-- Kinds of staff attendance: P present, O overtime, L payable leave, A not payable;
-- CountDays is what one marked day credits.
CREATE TABLE AttendanceType (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Type VARCHAR(2),
  Attendancetype VARCHAR(30),
  Sname VARCHAR(2),
  CountDays DOUBLE PRECISION,
  Changestamp BIGINT
);
CREATE UNIQUE INDEX AttendanceType_name_u ON AttendanceType (upper(trim(Attendancetype)));
CREATE UNIQUE INDEX AttendanceType_sname_u ON AttendanceType (upper(trim(Sname)));

-- Daily staff attendance sheets, one per day.
CREATE TABLE Empattendance (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Attendancedate DATE,
  Nitem INTEGER,
  Changestamp BIGINT
);
CREATE UNIQUE INDEX Empattendance_Attendancedate ON Empattendance (Attendancedate);

-- The lines of a daily sheet: one per employee, with the post of the day and the
-- times of coming and going (both or neither).
CREATE TABLE EmpAttendancedetail (
  Sno INTEGER,
  Empno INTEGER,
  Department INTEGER,
  Designation INTEGER,
  Attendance INTEGER,
  Intime TIME,
  Outtime TIME,
  Attendancedate DATE
);
CREATE UNIQUE INDEX EmpAttendancedetail_Sno_Empno ON EmpAttendancedetail (Sno, Empno);
CREATE INDEX EmpAttendancedetail_Attendancedate ON EmpAttendancedetail (Attendancedate);

-- Pay periods: a name, the first and last day (both in the period) and its day counts;
-- Workingdays = Totaldays - NSunday - Holidays. No two share a name or a day.
-- Changestamp: the stamp of the period's last change (db/TakeForChange.h).
CREATE TABLE Workmonth (
  Workmonthno INTEGER NOT NULL PRIMARY KEY,
  Workmonth VARCHAR(50),
  Fromdate DATE,
  Todate DATE,
  Totaldays INTEGER,
  NSunday INTEGER,
  Holidays INTEGER,
  Workingdays INTEGER,
  Changestamp BIGINT
);
CREATE UNIQUE INDEX Workmonth_name_u ON Workmonth (upper(trim(Workmonth)));

-- Monthly staff attendance sheets of a work month; Nitem the employees stored.
CREATE TABLE EmpMonthlyAttendance (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Workmonth INTEGER,
  Nitem INTEGER,
  Changestamp BIGINT
);
CREATE INDEX EmpMonthlyAttendance_Workmonth ON EmpMonthlyAttendance (Workmonth);

-- One row per employee and attendance type of a sheet: the days of the type (Dvalue)
-- and, repeated on each of the employee's rows, the month's credited days (Crdays).
CREATE TABLE EmpMonthlyAttendancedetail (
  Sno INTEGER,
  Empno INTEGER,
  Department INTEGER,
  Designation INTEGER,
  Tdays DOUBLE PRECISION,
  Sdays DOUBLE PRECISION,
  Hdays DOUBLE PRECISION,
  Wdays DOUBLE PRECISION,
  Attendance INTEGER,
  Dvalue DOUBLE PRECISION,
  Crdays DOUBLE PRECISION
);
CREATE UNIQUE INDEX EmpMonthlyAttendancedetail_key ON EmpMonthlyAttendancedetail (Sno, Empno, Attendance);
CREATE INDEX EmpMonthlyAttendancedetail_Empno ON EmpMonthlyAttendancedetail (Empno);

-- Salary sheets: one per serial number; Workmonth the period paid, Nitem the employees
-- paid and Total their net salaries (paise). Posted under "ESALARY" + Sno.
-- Changestamp: the stamp of the sheet's last save (db/TakeForChange.h).
CREATE TABLE EmpWork (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Workmonth INTEGER,
  Nitem INTEGER,
  Total amount DEFAULT 0,
  Changestamp BIGINT
);
CREATE INDEX EmpWork_Workmonth ON EmpWork (Workmonth);

-- One row per employee and head of a sheet: the service record the pay came from,
-- the days, and the head's pay, per-day amount (0: not by days) and full amount.
CREATE TABLE EmpWorkdetail (
  Sno INTEGER,
  Empno INTEGER,
  Statusno INTEGER,
  Wdays DOUBLE PRECISION,
  Crdays DOUBLE PRECISION,
  Pcode INTEGER,
  Amount amount DEFAULT 0,
  Type VARCHAR(1),
  Amtperday amount DEFAULT 0,
  NetAmount amount DEFAULT 0
);
CREATE INDEX EmpWorkdetail_Sno ON EmpWorkdetail (Sno);
CREATE INDEX EmpWorkdetail_Empno ON EmpWorkdetail (Empno);
CREATE INDEX EmpWorkdetail_Statusno ON EmpWorkdetail (Statusno);

-- Loans and advances to employees, debited to the head Pcode and credited to cash
-- under "ELOAN" + Sno; Total = Amount + InterestAmt, repaid by the instalments.
-- Changestamp is drawn afresh at each save (db/TakeForChange.h): a correction or
-- deletion saves over only the loan its screen loaded; NULL on rows saved before it.
CREATE TABLE EmpLoan (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Empno INTEGER,
  Pcode INTEGER,
  Amount amount DEFAULT 0,
  Interestper DOUBLE PRECISION,
  InterestAmt amount DEFAULT 0,
  AddInterest SMALLINT NOT NULL DEFAULT 0,
  Total amount DEFAULT 0,
  noofinstallments INTEGER,
  Remarks VARCHAR(250),
  Changestamp BIGINT
);
CREATE INDEX EmpLoan_Empno ON EmpLoan (Empno);

-- The instalments of a loan: Instmonth the first day of the month it is deducted in
-- (one per month), InstAmount what the salary sheet deducts, Amount its principal.
CREATE TABLE EmpLoanDetail (
  Sno INTEGER NOT NULL,
  Instno INTEGER NOT NULL,
  Instmonth DATE,
  InstAmount amount DEFAULT 0,
  Interest amount DEFAULT 0,
  Amount amount DEFAULT 0,
  Narration VARCHAR(250)
);
CREATE UNIQUE INDEX EmpLoanDetail_Sno_Instno ON EmpLoanDetail (Sno, Instno);
CREATE INDEX EmpLoanDetail_Instmonth ON EmpLoanDetail (Instmonth);
