-- The operators who log in. Password holds a salted hash (Argon2id), never the
-- password itself. The eight yes/no flags are 1 or 0.
CREATE TABLE Operator (
  Sno INTEGER NOT NULL PRIMARY KEY,
  [Date] DATE,
  UserName VARCHAR(20),
  Password VARCHAR(255),
  [group] INTEGER,
  Pcode INTEGER,
  Savepassword SMALLINT,
  Autocomplete SMALLINT,
  Lastmodify SMALLINT,
  ViewRecords SMALLINT,
  Nomastercreation SMALLINT,
  disableQuicktoolbar SMALLINT,
  disablehiddenkeys SMALLINT,
  Empindbook SMALLINT,
  MRTStartno DOUBLE PRECISION,
  MAdjprefix VARCHAR(3)
);

-- Operator groups; Operator.[group] holds the group's Sno, which is also its level.
CREATE TABLE OperatorGroup (
  Sno INTEGER NOT NULL PRIMARY KEY,
  GroupName VARCHAR(20),
  GDate DATE
);

-- Rights withheld from one operator: one row per unticked node of the rights tree.
CREATE TABLE OperatorRight (
  Sno INTEGER,
  Rights TEXT,
  Formname VARCHAR(50),
  MenuName VARCHAR(50),
  MenuIndex INTEGER,
  RightName VARCHAR(255)
);

-- Rights withheld from every member of a group, as OperatorRight.
CREATE TABLE OperatorGroupRight (
  Sno INTEGER,
  Rights TEXT,
  Formname VARCHAR(50),
  MenuName VARCHAR(50),
  MenuIndex INTEGER,
  RightName VARCHAR(255)
);

-- The older login user list of the legacy user master; nothing else reads it.
-- Password holds a salted hash like Operator.Password.
CREATE TABLE [user] (
  Userno INTEGER PRIMARY KEY,
  Username VARCHAR(50),
  Password VARCHAR(255),
  Entry SMALLINT,
  Modify SMALLINT,
  [Delete] SMALLINT,
  Print SMALLINT,
  Accounts SMALLINT,
  Admission SMALLINT,
  Empappointment SMALLINT,
  EmpAttendance SMALLINT,
  EmpWork SMALLINT,
  Exam SMALLINT,
  Feereceipt SMALLINT,
  Feestructure SMALLINT,
  Hostel SMALLINT,
  Library SMALLINT,
  Mastercreation SMALLINT,
  Purchase SMALLINT,
  Sale SMALLINT,
  Syllabus SMALLINT,
  Timetable SMALLINT,
  Transfer SMALLINT,
  Reports SMALLINT,
  Voucher SMALLINT
);

-- Operator and group names are unique without regard to case and surrounding blanks,
-- so that two desktops saving the same name at once cannot both store it.
CREATE UNIQUE INDEX Operator_name_u ON Operator (upper(trim(UserName)));
CREATE UNIQUE INDEX OperatorGroup_name_u ON OperatorGroup (upper(trim(GroupName)));
