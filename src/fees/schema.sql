-- Students, their ledger lines and the items their money receipts settle, as far as
-- the report functions and the fee screens read them. The student record and the
-- ledger belong to the admission and accounts screens; their columns are here until
-- those screens keep their own tables.

-- One row per admitted student. Admissionno is the student's number (compared by its
-- numeric value); Pcode the student's own ledger account (Party.Pcode).
CREATE TABLE Admission (
  Admissionno INTEGER NOT NULL PRIMARY KEY,
  Studentname VARCHAR(50),
  Classcode INTEGER,
  Sectioncode INTEGER,
  Rollno VARCHAR(25),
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
  FatherAnnualincome DOUBLE PRECISION,
  MotherAnnualincome DOUBLE PRECISION,
  TotalAnnualincome DOUBLE PRECISION,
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

-- Ledger lines: one row per debit or credit of an account. Automatic postings keep
-- "S" followed by the source document's reference in Mno and the reference itself in
-- Voucherno.
CREATE TABLE Voucherdetail (
  Mno VARCHAR(50),
  Mdate DATE,
  Voucherno VARCHAR(50),
  Pcode INTEGER,
  Dramount amount DEFAULT 0,
  Cramount amount DEFAULT 0,
  Remarks VARCHAR(255),
  Username VARCHAR(50),
  Purchase SMALLINT DEFAULT 0,
  Type VARCHAR(2),
  Vchtype INTEGER DEFAULT 0,
  VchPos INTEGER,
  Billtype VARCHAR(2),
  Billno VARCHAR(20),
  Sale SMALLINT DEFAULT 0
);

-- The open items a money receipt settles: Sno the receipt, Tono and Type the item
-- ('M' demand bill, 'A' admission fee, 'S' sale invoice, 'OS'/'OM' opening balances),
-- Fromno the adjustment posting that settled it (its ledger Mno without the "S").
CREATE TABLE Moneydetail (
  Sno INTEGER,
  Tono INTEGER,
  Type VARCHAR(2),
  Fromno VARCHAR(50),
  pcode INTEGER,
  Todate DATE,
  Remarks VARCHAR(255),
  Gross amount DEFAULT 0,
  Paid amount DEFAULT 0,
  Dues amount DEFAULT 0,
  Adjust amount DEFAULT 0,
  VRF INTEGER DEFAULT 0,
  Duedate DATE,
  Duedays INTEGER,
  LFineCharge amount DEFAULT 0,
  LFineForPeriod VARCHAR(20),
  LatefineAmt amount DEFAULT 0,
  LatefineExcuse amount DEFAULT 0,
  LatefinePaid amount DEFAULT 0,
  LateFineAccount INTEGER
);
