-- The items that money receipts settle, as far as the report functions and the fee
-- screens read them. The student record (Admission) belongs to the students area, the
-- ledger lines (Voucherdetail) to the accounts area.

-- Money receipts: one row per receipt of a student (Sno, one series with the monthly
-- fee receipt, whose rows carry Fromdate/Todate). Pcode is the student's ledger account
-- (a saved receipt always has one); Amount what was paid, Payable the dues shown, Balance
-- the student's credit (negative), Adjustable Amount + Balance. Bankdeposit, Bankaccno,
-- Vchtype and Mno describe the receipt's bank-deposit voucher (Voucher.Mno). Changestamp
-- is drawn afresh at each save, and by the data file's own triggers at any other write
-- (db/TakeForChange.h): a correction or deletion saves over only the receipt its screen
-- loaded.
CREATE TABLE [Money] (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Pcode INTEGER,
  Classcode INTEGER DEFAULT 0,
  Sectioncode INTEGER DEFAULT 0,
  Admissionno INTEGER,
  Fromdate DATE,
  Todate DATE,
  Mop VARCHAR(1),
  Mopno VARCHAR(30),
  Mopdate DATE,
  Mopbank VARCHAR(50),
  Mopamount amount DEFAULT 0,
  Cleardate DATE,
  Amount amount DEFAULT 0,
  Payable amount DEFAULT 0,
  Balance amount DEFAULT 0,
  Adjustable amount DEFAULT 0,
  Fromno VARCHAR(50),
  Remarks VARCHAR(255),
  Bankdeposit SMALLINT DEFAULT 0,
  Mno VARCHAR(50),
  Bankaccno INTEGER DEFAULT 0,
  Vchtype INTEGER DEFAULT 0,
  Username VARCHAR(50),
  Changestamp BIGINT,
  Docmark VARCHAR(40),
  Madein VARCHAR(40)
);
CREATE INDEX Money_Sdate ON [Money] (Sdate);
-- Each receipt's mark once in the file (common::KeepReceiptMarksOnce: a file made before it
-- whose receipts share a mark opens without it and names them).
CREATE UNIQUE INDEX Money_Docmark_Once ON [Money] (Docmark);
CREATE INDEX Money_Admissionno ON [Money] (Admissionno);

-- The open items a money receipt settles: Sno the receipt, Tono and Type the item
-- ('M' demand bill, 'A' admission fee, 'S' sale invoice, 'OS'/'OM' opening balances),
-- Fromno the adjustment voucher number the item's ledger lines carry (Voucherno; their
-- Mno is "S" followed by it for the settlement, "L" for the late fine). Gross, Paid and
-- Dues are the item's figures before this receipt, Adjust what it applied; the late-fine
-- fields keep what the fee-head adjustment settled.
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
  Duedays INTEGER DEFAULT 0,
  LFineCharge amount DEFAULT 0,
  LFineForPeriod VARCHAR(20),
  LatefineAmt amount DEFAULT 0,
  LatefineExcuse amount DEFAULT 0,
  LatefinePaid amount DEFAULT 0,
  LateFineAccount INTEGER DEFAULT 0,
  -- 1: the monthly fee receipt made this bill (it goes with the receipt).
  Newbill SMALLINT DEFAULT 0
);
CREATE INDEX Moneydetail_item ON Moneydetail (Tono, Type);
-- A receipt's items: what its save, change or deletion takes back first.
CREATE INDEX Moneydetail_Sno ON Moneydetail (Sno);
-- The receipt behind an adjustment posting, for the ledgers' references: the first
-- receipt of an adjustment from the index alone.
CREATE INDEX Moneydetail_Fromno_Sno ON Moneydetail (Fromno, Sno);

-- The fee-head split of a receipt item: one row per fee head (Feeno, a ledger account;
-- 2, the sale account, for invoices) with a positive Adjust.
CREATE TABLE Moneydetail1 (
  Sno INTEGER,
  Tono INTEGER,
  Type VARCHAR(2),
  Feeno INTEGER,
  Gross amount DEFAULT 0,
  Paid amount DEFAULT 0,
  Dues amount DEFAULT 0,
  Adjust amount DEFAULT 0,
  Fromno VARCHAR(50),
  VRF INTEGER DEFAULT 0
);
-- A receipt's lines, and their heads and amounts read from the index alone (the
-- collection register and the monthly report sum a period's receipts head by head).
CREATE INDEX Moneydetail1_Sno ON Moneydetail1 (Sno, Feeno, Adjust);
-- An item's fee-head rows, and what a bill's or admission fee's line of one head was
-- paid from the index alone (the paid amounts' recount). Named anew when it was widened, so
-- that the structure check adds it to older data files (it adds indexes by name).
CREATE INDEX Moneydetail1_itemhead ON Moneydetail1 (Tono, Type, Feeno, Adjust);
-- The fee-head rows under an adjustment reference, matched as references are (without
-- regard to case and to blanks around it): Data Verification finds each ledger line's
-- receipt through it.
CREATE INDEX Moneydetail1_Fromno_ref ON Moneydetail1 (upper(trim(Fromno)), Sno);

-- Fee months: named periods of dates with an optional due date. FeeMonthno is the
-- number other tables keep (0 there means no particular month); no two months share
-- a name (compared in capitals) or a day. Changestamp: the stamp of the month's last
-- change (db/TakeForChange.h).
CREATE TABLE FeeMonth (
  FeeMonthno INTEGER NOT NULL PRIMARY KEY,
  FeeMonthname VARCHAR(50),
  Fromdate DATE,
  Todate DATE,
  Duedate DATE,
  Changestamp BIGINT
);
CREATE UNIQUE INDEX FeeMonth_name_upper ON FeeMonth (upper(FeeMonthname));

-- Admission fee structures: the one-time fees of a class (Class 0: every class
-- without a structure of its own). Lines come back in written order by Lineid.
-- Changestamp: the stamp of the structure's last change (db/TakeForChange.h).
CREATE TABLE Admfeestruct (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Class INTEGER DEFAULT 0,
  Nitems INTEGER DEFAULT 0,
  Gross amount DEFAULT 0,
  Remarks VARCHAR(255),
  Changestamp BIGINT
);
CREATE UNIQUE INDEX Admfeestruct_class ON Admfeestruct (Class);

CREATE TABLE Admfeestructdetail (
  Lineid INTEGER PRIMARY KEY,
  Sno INTEGER,
  Feeno INTEGER,
  Amount amount DEFAULT 0
);
CREATE INDEX Admfeestructdetail_sno ON Admfeestructdetail (Sno);

-- Monthly class fee structures: the fees of a class for a fee month (Class 0: any
-- class, Feemonth 0: any month), with the due date bills propose (may be empty).
-- Changestamp: the stamp of the structure's last change (db/TakeForChange.h).
CREATE TABLE Classfeestruct (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Class INTEGER DEFAULT 0,
  Feemonth INTEGER DEFAULT 0,
  Duedate DATE,
  Nitems INTEGER DEFAULT 0,
  Gross amount DEFAULT 0,
  Remarks VARCHAR(255),
  Changestamp BIGINT
);
CREATE UNIQUE INDEX Classfeestruct_class_month ON Classfeestruct (Class, Feemonth);

CREATE TABLE Classfeestructdetail (
  Lineid INTEGER PRIMARY KEY,
  Sno INTEGER,
  Feeno INTEGER,
  Amount amount DEFAULT 0
);
CREATE INDEX Classfeestructdetail_sno ON Classfeestructdetail (Sno);

-- The project fee plan: one amount per project type (ProjectType.Sno) and class.
-- Changestamp: the stamp of the row's last change (db/TakeForChange.h); the plan's window
-- saves over only the plan it showed (fees/PlanTables.h), as the other plans below.
CREATE TABLE ProjectFeePlan (
  ProjectType INTEGER,
  Classcode INTEGER,
  Amount amount DEFAULT 0,
  Changestamp BIGINT
);
CREATE UNIQUE INDEX ProjectFeePlan_type_class ON ProjectFeePlan (ProjectType, Classcode);

-- Demand bills: what a student owes for a fee month. One bill per student and month,
-- whoever writes it (the unique index refuses a second one). Lines come back in
-- written order by Lineid; Amount = FeeAmt - FeeDiscount on a new bill, Paid is what
-- receipts and discount entries settled. Changestamp: the stamp of the bill's own last
-- save (made or modified; db/TakeForChange.h), not of the payments written into it.
CREATE TABLE StudentFeestruct (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Admissionno INTEGER,
  Classcode INTEGER DEFAULT 0,
  Feemonth INTEGER DEFAULT 0,
  Duedate DATE,
  Nitems INTEGER DEFAULT 0,
  Total amount DEFAULT 0,
  Discount amount DEFAULT 0,
  Gross amount DEFAULT 0,
  Paid amount DEFAULT 0,
  Remarks VARCHAR(255),
  Changestamp BIGINT
);
CREATE UNIQUE INDEX StudentFeestruct_student_month ON StudentFeestruct (Admissionno, Feemonth);
CREATE INDEX StudentFeestruct_class_month ON StudentFeestruct (Classcode, Feemonth);
-- The bills of a date period (the demand bill registers by date, the day books), the
-- bills' sums before a day from the index alone, and the bills still open (the
-- outstandings of a day start from these).
CREATE INDEX StudentFeestruct_Sdate_Gross ON StudentFeestruct (Sdate, Gross);
CREATE INDEX StudentFeestruct_open ON StudentFeestruct (Sno) WHERE Gross > Paid;

CREATE TABLE StudentFeestructdetail (
  Lineid INTEGER PRIMARY KEY,
  Sno INTEGER,
  Feeno INTEGER,
  FeeAmt amount DEFAULT 0,
  FeeDiscount amount DEFAULT 0,
  Amount amount DEFAULT 0,
  Paid amount DEFAULT 0
);
-- A bill's lines, and its lines of one head (a receipt's payment taken onto its lines): both
-- columns, or SQLite would look the lines of one head up through the heads' index below.
CREATE INDEX StudentFeestructdetail_Sno_Feeno ON StudentFeestructdetail (Sno, Feeno);
-- The fee heads a bill line names (the school fee register's columns; whether an account
-- is a fee head of the bills, in the school fee day book).
CREATE INDEX StudentFeestructdetail_feeno ON StudentFeestructdetail (Feeno);

-- Extra fees: a one-off charge on a fee head in a fee month (0: every month), with
-- the students charged and their amounts. Changestamp: the stamp of its last save
-- (db/TakeForChange.h).
CREATE TABLE ExtraFees (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Feemonthno INTEGER DEFAULT 0,
  Pcode INTEGER,
  Nitems INTEGER DEFAULT 0,
  TotalAmt amount DEFAULT 0,
  Changestamp BIGINT
);

CREATE TABLE ExtraFeesdetail (
  Lineid INTEGER PRIMARY KEY,
  Sno INTEGER,
  Admissionno INTEGER,
  Amount amount DEFAULT 0
);
CREATE INDEX ExtraFeesdetail_sno ON ExtraFeesdetail (Sno);
CREATE INDEX ExtraFeesdetail_admissionno ON ExtraFeesdetail (Admissionno);

-- Late fine plans: at most one for fees ('F') and one for the library ('L'); the
-- unique key on PlanFor keeps two desktops from both adding one. Changestamp as on the
-- project fee plan's rows.
CREATE TABLE LateFinePlan (
  Name VARCHAR(50) NOT NULL PRIMARY KEY,
  PlanFor VARCHAR(1) NOT NULL,
  Account INTEGER,
  FinePerday amount,
  FinePerdayPeriod INTEGER,
  MaxFineAmt amount,
  MaxFineAmtPeriod INTEGER,
  FineAmt amount,
  Midfineperday amount,
  MidFineAmt amount,
  MidFineAmtPeriod INTEGER,
  Maxfineperday amount,
  Changestamp BIGINT
);
CREATE UNIQUE INDEX LateFinePlan_for ON LateFinePlan (PlanFor);

-- Standing discounts per fee head: a student's own list (ward type 'M') and the one
-- list for wards of staff (ward type 'S'). Disper is a percent of the fee; Disamt a
-- fixed amount that counts only while Disper is not above 0. One line per fee head.
-- Changestamp on each line, as on the project fee plan's rows.
CREATE TABLE FeeDiscountmaster (
  Admissionno INTEGER NOT NULL,
  Feeno INTEGER NOT NULL,
  Disper DOUBLE PRECISION DEFAULT 0,
  Disamt amount DEFAULT 0,
  Changestamp BIGINT
);
CREATE UNIQUE INDEX FeeDiscountmaster_student_head ON FeeDiscountmaster (Admissionno, Feeno);

CREATE TABLE StaffDis (
  Feeno INTEGER NOT NULL,
  Disper DOUBLE PRECISION DEFAULT 0,
  Disamt amount DEFAULT 0,
  Changestamp BIGINT
);
CREATE UNIQUE INDEX StaffDis_head ON StaffDis (Feeno);

-- Fee discount entries: a discount given later on open lines of a student's demand
-- bills. Each line's Disamt counts in Paid of its bill line and its bill; Amount,
-- Paid and Dues are the bill line's figures when the entry first listed it.
-- Changestamp: the stamp of the entry's last save (db/TakeForChange.h).
CREATE TABLE StudentFeeDis (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Admissionno INTEGER,
  Totaldiscount amount DEFAULT 0,
  Remarks VARCHAR(255),
  Changestamp BIGINT
);

CREATE TABLE StudentFeeDisdetail (
  Lineid INTEGER PRIMARY KEY,
  Sno INTEGER,
  Billno INTEGER,
  Feemonth INTEGER,
  Feeno INTEGER,
  Amount amount DEFAULT 0,
  Paid amount DEFAULT 0,
  Dues amount DEFAULT 0,
  Disamt amount DEFAULT 0
);
CREATE INDEX StudentFeeDisdetail_sno ON StudentFeeDisdetail (Sno);
CREATE INDEX StudentFeeDisdetail_bill ON StudentFeeDisdetail (Billno);
