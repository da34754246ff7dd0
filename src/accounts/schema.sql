-- Ledger accounts, voucher types and the ledger.

-- One row per ledger account: the cash account (1), the sale account (2), banks,
-- suppliers, fee heads, salary and expense heads, and one account for every student
-- and employee. Acctype is the account's group (AccountGroup.Groupno). The openings
-- are mirrored by the account's "OPBAL" ledger line. Changestamp: the stamp of the
-- account's last change (db/TakeForChange.h), so that a correction from the account
-- master writes over only the account its screen loaded.
CREATE TABLE Party (
  Pcode INTEGER NOT NULL PRIMARY KEY,
  Pname VARCHAR(100),
  Sname VARCHAR(10),
  Address1 VARCHAR(100),
  Address2 VARCHAR(100),
  City VARCHAR(50),
  State VARCHAR(50),
  Phone VARCHAR(30),
  Mobile VARCHAR(30),
  Acctype INTEGER,
  Creationdate DATE,
  Cropening amount DEFAULT 0,
  Dropening amount DEFAULT 0,
  Changestamp BIGINT
);
-- Names are looked up without regard to case.
CREATE INDEX Party_Pname_upper ON Party (upper(Pname));
-- A group's accounts with their names from the index alone (the cash books' cash
-- group, whose few accounts would otherwise be found by reading every account).
CREATE INDEX Party_Acctype ON Party (Acctype, Pcode, Pname);

-- Voucher types: Type 1 credit entry, 2 debit entry, 3 both; Optype the opposite
-- account (Party.Pcode); Shortcut the name of the key that starts a voucher of the type.
-- Changestamp: the stamp of the type's last change (db/TakeForChange.h).
CREATE TABLE Vchtype (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Vchname VARCHAR(50),
  Type INTEGER,
  Prefix VARCHAR(3),
  Startno INTEGER,
  Optype INTEGER,
  Shortcut VARCHAR(20),
  Changestamp BIGINT
);
CREATE UNIQUE INDEX Vchtype_Vchname_upper ON Vchtype (upper(Vchname));

-- The account groups whose accounts a voucher type's credit and debit lines may use,
-- Lineno (numbered by the database) keeping the order in which they were written.
CREATE TABLE Vchcrdetail (
  Lineno INTEGER PRIMARY KEY,
  Sno INTEGER,
  Account INTEGER
);
CREATE INDEX Vchcrdetail_Sno ON Vchcrdetail (Sno);

CREATE TABLE Vchdrdetail (
  Lineno INTEGER PRIMARY KEY,
  Sno INTEGER,
  Account INTEGER
);
CREATE INDEX Vchdrdetail_Sno ON Vchdrdetail (Sno);

-- Hand-entered vouchers: Mno the type's prefix followed by its number. Changestamp: the
-- stamp of the voucher's last change (db/TakeForChange.h).
CREATE TABLE Voucher (
  Mno VARCHAR(50),
  Mdate DATE,
  Vchtype INTEGER,
  Narration VARCHAR(250),
  Mop VARCHAR(1),
  Mopno VARCHAR(50),
  mopdate DATE,
  mopbank VARCHAR(100),
  noitem INTEGER DEFAULT 0,
  mopamount amount DEFAULT 0,
  cleardate DATE,
  Username VARCHAR(50),
  Changestamp BIGINT
);
CREATE INDEX Voucher_Mno_upper ON Voucher (upper(Mno));
-- The vouchers of a period, for the voucher detail reports.
CREATE INDEX Voucher_Mdate ON Voucher (Mdate);

-- The ledger: one row per debit or credit of an account. Detailno, numbered by the
-- database, tells the order in which lines were added. Automatic postings keep the
-- source document's reference in Voucherno and "S" followed by it in Mno (an
-- opening-balance line keeps the reference itself in Mno); entered vouchers keep
-- their voucher number in Mno, Type "CR"/"DR", Vchtype and VchPos.
CREATE TABLE Voucherdetail (
  Detailno INTEGER PRIMARY KEY,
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
-- A document's lines found by its reference, by the one rule of accounts/Postings.h:
-- without regard to case and to blanks around it (Voucherno; Mno for vouchers).
CREATE INDEX Voucherdetail_Voucherno_ref ON Voucherdetail (upper(trim(Voucherno)));
-- The next reference of a prefix ("MADJ" -> one more than the highest "MADJ<n>") read
-- from a few entries: a reference without its trailing digits, and their number
-- (common/NumberReservation.h, HighestPrefixedNumber). Written with the databases' own
-- functions only, as every index is: the stock tools (the sqlite3 shell) check, copy
-- and write a data file without this program's functions.
CREATE INDEX Voucherdetail_refnum ON Voucherdetail (rtrim(upper(trim(Voucherno)), '0123456789'), CAST(NULLIF(substr(upper(trim(Voucherno)), length(rtrim(upper(trim(Voucherno)), '0123456789')) + 1), '') AS NUMERIC));
-- The same index as earlier versions made it, over the program's own val(): the
-- structure check drops it from the files that have it.
DROP INDEX IF EXISTS Voucherdetail_refnumber;
CREATE INDEX Voucherdetail_Pcode ON Voucherdetail (Pcode);
CREATE INDEX Voucherdetail_Mno ON Voucherdetail (Mno);
CREATE INDEX Voucherdetail_Mno_ref ON Voucherdetail (upper(trim(Mno)));
-- Ledger lines summed by date (profit and loss, cash books).
CREATE INDEX Voucherdetail_Mdate ON Voucherdetail (Mdate);
-- An account's lines up to a day, from the index alone: the cash books' student postings
-- (the reference tells the postings that took no money), the accounts' sums of the day
-- books and balances, and the students' debits and credits of a period (students
-- outstanding by class).
CREATE INDEX Voucherdetail_sums ON Voucherdetail (Pcode, Mdate, Vchtype, Cramount, Dramount, Mno);
-- The credits of a period by day, from the index alone: the cash books' student postings
-- of a range (their accounts are told students' apart).
CREATE INDEX Voucherdetail_credits ON Voucherdetail (Mdate, Pcode, Vchtype, Cramount, Mno, Detailno) WHERE Cramount <> 0;
-- One voucher per number, compared without regard to case.
CREATE UNIQUE INDEX Voucher_Mno_unique ON Voucher (upper(Mno));

-- The cash books' kept days: the cash in hand at the end of every day that moved cash
-- (Closing, the opening balance line "OPBAL1" left out), from the ledger's first day
-- (Fromday) to the day before Upto, as the cash books count cash for the groups named
-- (Cashgroup, Studentgroup). One row (Keptno 1); Upto empty: nothing kept. Every write to
-- the ledger, the voucher headers or an account's group moves Upto back to the first
-- day it touches, in the writer's transaction; the books keep the days again from
-- there when they are next read; account verification lets them go.
CREATE TABLE CashBookKept (
  Keptno INTEGER NOT NULL PRIMARY KEY,
  Fromday DATE,
  Upto DATE,
  Cashgroup INTEGER,
  Studentgroup INTEGER
);
CREATE TABLE CashBookDay (
  Cashday DATE NOT NULL PRIMARY KEY,
  Received amount DEFAULT 0,
  Paid amount DEFAULT 0,
  Closing amount DEFAULT 0
);

-- What a year closing carried into this year's data file: the demand bills still
-- unpaid with their fee-head lines, the unpaid sale invoices and the library books
-- still out. Receipts of opening balances ("OM", "OS") move OpFee.Paid and OpSale.Paid.
-- Openitem is 1 once the row was made the year's open item (its Openingbalance rows, or
-- its book's issue) by the closing or by an opening; from then on that item is the
-- clerk's, and no opening makes it again. Without a default, so that a row an earlier
-- release writes is one still to be made.
CREATE TABLE OpFee (
  Sno INTEGER,
  Sdate DATE,
  Duedate DATE,
  Admissionno INTEGER,
  Classcode INTEGER DEFAULT 0,
  Feemonth INTEGER DEFAULT 0,
  Nitems INTEGER DEFAULT 0,
  Gross amount DEFAULT 0,
  Paid amount DEFAULT 0,
  Remarks VARCHAR(255),
  Openitem SMALLINT
);
CREATE INDEX OpFee_Sno ON OpFee (Sno);

CREATE TABLE OpFeedetail (
  Sno INTEGER,
  Feeno INTEGER,
  Amount amount DEFAULT 0,
  Paid amount DEFAULT 0
);
CREATE INDEX OpFeedetail_Sno ON OpFeedetail (Sno);

CREATE TABLE OpSale (
  Sno INTEGER,
  Sdate DATE,
  Pcode INTEGER,
  Nitem INTEGER DEFAULT 0,
  Total amount DEFAULT 0,
  ProductDiscount amount DEFAULT 0,
  Producttax amount DEFAULT 0,
  Cashdiscountper DOUBLE PRECISION DEFAULT 0,
  Cashdiscounton amount DEFAULT 0,
  Cashdiscount amount DEFAULT 0,
  Freight amount DEFAULT 0,
  Otheradj amount DEFAULT 0,
  Gross amount DEFAULT 0,
  Roundoff amount DEFAULT 0,
  Payable amount DEFAULT 0,
  Paid amount DEFAULT 0,
  Remarks VARCHAR(255),
  Openitem SMALLINT
);
CREATE INDEX OpSale_Sno ON OpSale (Sno);

-- One row per library book line still out at the closing (an issue of several books
-- repeats its Issueno).
CREATE TABLE OpLibIsuue (
  Issueno INTEGER,
  Issuedate DATE,
  Cardno INTEGER,
  Admissionno INTEGER,
  Pno1 INTEGER,
  Qty DOUBLE PRECISION,
  Return SMALLINT DEFAULT 0,
  Duedate DATE,
  Returndate DATE,
  Remarks VARCHAR(200),
  Openitem SMALLINT
);
