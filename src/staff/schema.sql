-- Staff: the employees' bio-data, their qualification and experience lines and photos.

-- One row per employee, keyed by Empno. Pcode is the employee's own ledger account
-- (Party.Pcode); Religion, Caste, Ccity, Cstate, Pcity and Pstate hold master codes.
-- Dropout and Dropoutdate are set when the employee leaves; Department and
-- Designation are kept for the salary screens.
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
  Dropoutdate DATE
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
