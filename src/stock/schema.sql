-- Stock rows: the quantity on hand of one product per stock type (1 sale, 2 library,
-- 3 others) and unit cost. Changed only through the common stock-row routines; the
-- year closing deletes the empty rows of the new year's file. A row's number is never
-- given again once the row is gone: sale lines keep the number they took stock from.
CREATE TABLE Stock (
    Sno INTEGER PRIMARY KEY AUTOINCREMENT,
    Pno1 INTEGER,
    Stock INTEGER,
    mrp amount,
    Netrate amount,
    Qty DOUBLE PRECISION
);
CREATE INDEX Stock_Pno1 ON Stock (Pno1, Stock);

-- The goods the school buys, stocks and sells: items (Type 1) made on the product
-- master, books (Type 2) made by the book master. Company is the Party.Pcode of the
-- maker's ledger account. Changestamp: the stamp of the product's last change
-- (db/TakeForChange.h), by either master.
CREATE TABLE Product (
    Pno1 INTEGER NOT NULL PRIMARY KEY,
    Pname VARCHAR(100),
    PRate amount,
    Srate amount,
    Taxper DOUBLE PRECISION,
    Discper DOUBLE PRECISION,
    Company INTEGER,
    Type INTEGER DEFAULT 1,
    Changestamp BIGINT
);
-- No two products share a name, whatever its letter case or surrounding blanks.
CREATE UNIQUE INDEX Product_name_u ON Product (upper(trim(Pname)));

-- Opening stock: one row per line entered on the opening stock screen (and per stock
-- row the year closing carries forward), numbered by the database (a removed last
-- line's number may be given to the next line). Changestamp: the stamp of the line's
-- save (db/TakeForChange.h), so that a screen removes only the line it shows.
CREATE TABLE Prodstockopening (
    Sno INTEGER PRIMARY KEY,
    Pno1 INTEGER,
    Stock INTEGER,
    Qty DOUBLE PRECISION,
    PRate amount,
    mrp amount,
    Taxper DOUBLE PRECISION,
    Discper DOUBLE PRECISION,
    Netrate amount,
    Tax amount,
    Discount amount,
    Gross amount,
    Changestamp BIGINT
);

-- The names of the stock type codes; they come with every data file.
CREATE TABLE Stocktype (
    Sno INTEGER NOT NULL PRIMARY KEY,
    StockType VARCHAR(50)
);
INSERT INTO Stocktype (Sno, StockType) VALUES (1, 'SALE');
INSERT INTO Stocktype (Sno, StockType) VALUES (2, 'LIBRARY');
INSERT INTO Stocktype (Sno, StockType) VALUES (3, 'OTHERS');

-- Purchase invoices: one header per invoice, stored from its first line on, and one
-- Purchasedetail row per line (ProductPos: the line's place on the invoice, 1 up).
-- Pcode is the supplier's ledger account. Changestamp: the stamp of the invoice's last
-- change (db/TakeForChange.h).
CREATE TABLE Purchase (
    Sno INTEGER NOT NULL PRIMARY KEY,
    Sdate DATE,
    Pcode INTEGER,
    Nitem INTEGER,
    Total amount,
    Producttax amount,
    ProductDiscount amount,
    Cashdiscounton amount,
    Cashdiscountper DOUBLE PRECISION,
    Cashdiscount amount,
    Freight amount,
    Otheradj amount,
    Gross amount,
    Roundoff amount,
    Payable amount,
    remarks VARCHAR(255),
    Changestamp BIGINT
);
CREATE INDEX Purchase_Sdate ON Purchase (Sdate);

CREATE TABLE Purchasedetail (
    Sno INTEGER,
    Pno1 INTEGER,
    Rate amount,
    mrp amount,
    Stock INTEGER,
    Qty DOUBLE PRECISION,
    Taxper DOUBLE PRECISION,
    Discper DOUBLE PRECISION,
    Amount amount,
    Tax amount,
    Discount amount,
    ProductPos INTEGER
);
CREATE INDEX Purchasedetail_Sno ON Purchasedetail (Sno);

-- Sale invoices to students: one header per invoice, stored from its first line on.
-- Pcode is the buyer's ledger account (a student's Party.Pcode); Payable the amount
-- due; CurPaid what was paid at the sale itself; Paid everything paid, CurPaid and
-- the money receipts that settle the invoice (Moneydetail rows of Type 'S').
-- Changestamp: the stamp of the invoice's own last change, not of the receipts that
-- settle it (db/TakeForChange.h).
CREATE TABLE Sale (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Pcode INTEGER,
  Nitem INTEGER DEFAULT 0,
  Total amount DEFAULT 0,
  Producttax amount DEFAULT 0,
  ProductDiscount amount DEFAULT 0,
  Cashdiscounton amount DEFAULT 0,
  Cashdiscountper DOUBLE PRECISION DEFAULT 0,
  Cashdiscount amount DEFAULT 0,
  Freight amount DEFAULT 0,
  Otheradj amount DEFAULT 0,
  Gross amount DEFAULT 0,
  Roundoff amount DEFAULT 0,
  Payable amount DEFAULT 0,
  Paid amount DEFAULT 0,
  CurPaid amount DEFAULT 0,
  remarks VARCHAR(255),
  Changestamp BIGINT
);
CREATE INDEX Sale_Pcode ON Sale (Pcode);
CREATE INDEX Sale_Sdate ON Sale (Sdate);

-- One row per sale line (ProductPos: the line's place on the invoice, 1 up). Stockno
-- is the stock row the quantity was taken from, Stock that row's type (1 sale, 2
-- library), so that the quantity can go back to a row of the same type when its own
-- row is gone; MRP and Netrate are the row's price and unit cost at the sale.
CREATE TABLE Saledetail (
  Sno INTEGER,
  Pno1 INTEGER,
  Rate amount,
  MRP amount,
  Netrate amount,
  Qty DOUBLE PRECISION,
  Taxper DOUBLE PRECISION,
  Discper DOUBLE PRECISION,
  Amount amount,
  Tax amount,
  Discount amount,
  ProductPos INTEGER,
  Stockno INTEGER,
  Stock INTEGER
);
CREATE INDEX Saledetail_Sno ON Saledetail (Sno);
