-- The student records: one Admission row per student ever admitted, with the
-- admission fee demand and its fee-head lines, the documents handed in and the
-- opening-balance bills a student joins with. The student's own ledger account is a
-- Party row (accounts area) whose code Admission.Pcode keeps; the photo is a Spic row.

-- One row per admitted student. Admissionno is the student's number; Pcode the
-- student's own ledger account (Party.Pcode); the other codes point into the
-- code-and-name masters (0 for none). Wardtype: G general, S staff child, P project
-- (Projecttype), F full free, H half free, M manual discount (FeeDiscountmaster).
-- Transfer is 1 once the student has left through a transfer-out.
CREATE TABLE Admission (
  Admissionno INTEGER NOT NULL PRIMARY KEY,
  Studentname VARCHAR(50),
  Classcode INTEGER,
  Sectioncode INTEGER,
  Rollno INTEGER,
  Pcode INTEGER,
  Admissiondate DATE,
  Registrationno VARCHAR(20),
  [Session] INTEGER,
  Lmedium INTEGER,
  Address1 VARCHAR(50),
  Address2 VARCHAR(50),
  City INTEGER,
  State INTEGER,
  Pincode VARCHAR(10),
  Phone VARCHAR(30),
  DOB DATE,
  Sex VARCHAR(1),
  Castecode INTEGER,
  Relogioncode INTEGER,
  Nationalitycode INTEGER,
  Fathername VARCHAR(50),
  FatherQualification INTEGER,
  FatherOccupation INTEGER,
  Mothername VARCHAR(50),
  MotherQualification INTEGER,
  MotherOccupation INTEGER,
  Idmark VARCHAR(80),
  Phone2 VARCHAR(30),
  Mobile VARCHAR(30),
  Bloodgroup INTEGER,
  Physicalstatus INTEGER,
  Nature INTEGER,
  FatherAnnualincome amount DEFAULT 0,
  MotherAnnualincome amount DEFAULT 0,
  TotalAnnualincome amount DEFAULT 0,
  BCG VARCHAR(1),
  OPV VARCHAR(1),
  OPVBOOSTER VARCHAR(1),
  DPT VARCHAR(1),
  DPTBOOSTER VARCHAR(1),
  MMR VARCHAR(1),
  MEASLES VARCHAR(1),
  THYROID VARCHAR(1),
  HEPATITISB VARCHAR(1),
  ALLERGYFROM VARCHAR(100),
  HISTORYOFDISORDER TEXT,
  Previousclass VARCHAR(20),
  Tcno VARCHAR(20),
  Previousschool VARCHAR(50),
  Wardtype VARCHAR(1),
  Projecttype INTEGER,
  Transfer SMALLINT DEFAULT 0
);
CREATE INDEX Admission_Class_Section ON Admission (Classcode, Sectioncode);
-- A class's students in the order of its list (section, roll number, admission number)
-- with what the list shows, from the index alone: the multi-student ledger's class list.
CREATE INDEX Admission_Class_List ON Admission (Classcode, Sectioncode, Rollno, Admissionno, Pcode, Registrationno, Studentname, Fathername);
CREATE INDEX Admission_Pcode ON Admission (Pcode);
CREATE INDEX Admission_Admissiondate ON Admission (Admissiondate);

-- The admission fee demand of a student: at most one row, made when the admission is
-- saved with fee lines. NetAmount is Gross cut to whole rupees toward zero, Roundoff
-- the fraction dropped. Paid is raised and lowered by the money receipts.
CREATE TABLE Admissionfee (
  Admissionno INTEGER NOT NULL PRIMARY KEY,
  Nitems INTEGER DEFAULT 0,
  Total amount DEFAULT 0,
  Discount amount DEFAULT 0,
  Gross amount DEFAULT 0,
  NetAmount amount DEFAULT 0,
  Roundoff amount DEFAULT 0,
  Paid amount DEFAULT 0
);

-- One row per fee head of a demand: Fee the fee head's ledger account (Party.Pcode).
-- Lineno, numbered by the database, keeps the lines in the order they were written.
CREATE TABLE AdmissionFeedetail (
  Lineno INTEGER PRIMARY KEY,
  Admissionno INTEGER,
  Fee INTEGER,
  Charge amount DEFAULT 0,
  Paid amount DEFAULT 0
);
-- An admission's fee lines, and its lines of one head: both columns (see the bill lines).
CREATE INDEX AdmissionFeedetail_Admissionno_Fee ON AdmissionFeedetail (Admissionno, Fee);
-- Whether an account is a fee head of the admission fees (the school fee day book).
CREATE INDEX AdmissionFeedetail_Fee ON AdmissionFeedetail (Fee);

-- One row per document a student handed in (Document.Documentno), in the order the
-- admission screen listed them.
CREATE TABLE Documentdetail (
  Lineno INTEGER PRIMARY KEY,
  Admissionno INTEGER,
  Document INTEGER
);
CREATE INDEX Documentdetail_Admissionno ON Documentdetail (Admissionno);

-- The opening-balance bills of students: Sno the bill number as the clerk typed it
-- (one row per number within one student), Pcode the student's account, Feemonth and
-- Feeno the fee month and fee head of an old fee bill (0 for none). Type "M" old fee
-- bill, "S" old invoice. Paid is raised by the money receipts. A year closing writes
-- here each bill it carries, one row per fee head under the bill's number, and each
-- invoice it carries (accounts/ModClosing.h): one row per student, number, type and head.
-- Posted is 1 for a bill entered on the admission screen, whose money the admission
-- posts to the pupil's ledger ("OPDUE" + the admission number); 2 for such a bill carried
-- on by a closing (posted in its own year: its money stands in the account's opening
-- balance now, and it takes no late fine, as it took none there); 0 for a row the closing
-- carried in from a bill or invoice, or one entered by an earlier release. Carriedpaid is what was paid on a carried row before this year (the
-- Paid it came in with), kept by the closing so that Account Verification counts its Paid
-- again as that plus this year's receipts; Null on a row entered at admission (nothing
-- paid before) or carried by an earlier release (not known: its Paid is left as stored).
CREATE TABLE Openingbalance (
  Sno INTEGER,
  Sdate DATE,
  duedate DATE,
  Admissionno INTEGER,
  Pcode INTEGER,
  Cramount amount DEFAULT 0,
  Dramount amount DEFAULT 0,
  Feemonth INTEGER DEFAULT 0,
  Feeno INTEGER DEFAULT 0,
  Type VARCHAR(1),
  Paid amount DEFAULT 0,
  Posted SMALLINT DEFAULT 0,
  Carriedpaid amount
);
DROP INDEX IF EXISTS Openingbalance_Admissionno_Sno;
CREATE UNIQUE INDEX Openingbalance_Bill_Head ON Openingbalance (Admissionno, Sno, Type, Feeno);

-- The carried lines (Openingbalance rows of Posted 0 or 2) that a clerk took out on the
-- admission screen's opening-balance grid, one row per line as it stood when it went.
-- Their dues stood in the pupil's opening balance, so her ledger takes them off again:
-- the admission's "OPDUE" lines hold one the other way round for each
-- ("CARRIED BILL NO. n TAKEN OUT"), which Account Verification writes again from here.
-- A year closing starts the new year without them (its opening balance is after them).
CREATE TABLE Openingtakenout (
  Admissionno INTEGER,
  Sno INTEGER,
  Type VARCHAR(1),
  Feeno INTEGER DEFAULT 0,
  Cramount amount DEFAULT 0,
  Dramount amount DEFAULT 0
);
CREATE INDEX Openingtakenout_Admissionno ON Openingtakenout (Admissionno);

-- The carried lines that a clerk renumbered on the opening-balance grid, one row per line
-- under the number it was carried with. With Openingtakenout it keeps the data file's own
-- guard (db/TakeForChange.h): a carried line renumbered or taken out here is not made an
-- open item again under its carried number by any writer (an earlier release's opening
-- makes one for every carried bill without a row of its number). A year closing starts
-- the new year without them.
CREATE TABLE Openingrenumbered (
  Admissionno INTEGER,
  Sno INTEGER,
  Type VARCHAR(1),
  Feeno INTEGER DEFAULT 0
);
CREATE INDEX Openingrenumbered_Admissionno ON Openingrenumbered (Admissionno);

-- One row per transfer-out: a student leaving the school, with the facts the leaving
-- or transfer certificate prints. Admission.Transfer is 1 exactly while some row here
-- names the student. Pcode is the student's ledger account at the time. Changestamp:
-- the stamp of its last save (db/TakeForChange.h).
CREATE TABLE Transfer (
  Transferno INTEGER NOT NULL PRIMARY KEY,
  Transferdate DATE,
  Admissionno INTEGER,
  Transfertype VARCHAR(20),
  Uptodate DATE,
  Pcode INTEGER,
  Examyear VARCHAR(20),
  Prevexam VARCHAR(50),
  Examgrade VARCHAR(30),
  Boardname VARCHAR(80),
  Subject1 VARCHAR(100),
  Subject2 VARCHAR(100),
  [Character] VARCHAR(50),
  Othersgrade VARCHAR(30),
  Otheractivity1 VARCHAR(80),
  Otheractivity2 VARCHAR(80),
  Otheractivity3 VARCHAR(80),
  Reason VARCHAR(150),
  Changestamp BIGINT
);
CREATE INDEX Transfer_Admissionno ON Transfer (Admissionno);

-- A class promotion: the students of one class and section moved to another class and
-- section with new roll numbers. One Promotiondetail row per moved student, with the
-- roll number it had before (PrevRollno), so that the promotion can be undone.
-- Changestamp: the stamp of the promotion's last save (db/TakeForChange.h).
CREATE TABLE Promotion (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Fromclass INTEGER,
  FromSection INTEGER,
  ToClass INTEGER,
  ToSection INTEGER,
  Nitems INTEGER DEFAULT 0,
  Remarks VARCHAR(150),
  Changestamp BIGINT
);
CREATE TABLE Promotiondetail (
  Sno INTEGER NOT NULL,
  Admissionno INTEGER NOT NULL,
  Rollno INTEGER,
  PrevRollno INTEGER
);
CREATE UNIQUE INDEX Promotiondetail_Sno_Admissionno ON Promotiondetail (Sno, Admissionno);

-- Daily student attendance: one sheet per attendance date, class and section (0: the
-- whole class), one mark per student ("P" or "A"). Changestamp: the stamp of its last
-- save (db/TakeForChange.h).
CREATE TABLE SAttendance (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Attendancedate DATE,
  Classcode INTEGER,
  Sectioncode INTEGER DEFAULT 0,
  Nitem INTEGER DEFAULT 0,
  Changestamp BIGINT
);
CREATE UNIQUE INDEX SAttendance_Date_Class_Section ON SAttendance (Attendancedate, Classcode, Sectioncode);
CREATE TABLE SAttendancedetail (
  Sno INTEGER NOT NULL,
  Admissionno INTEGER,
  Attendance VARCHAR(1)
);
CREATE UNIQUE INDEX SAttendancedetail_Sno_Admissionno ON SAttendancedetail (Sno, Admissionno);
