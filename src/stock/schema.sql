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
-- maker's ledger account.
CREATE TABLE Product (
    Pno1 INTEGER NOT NULL PRIMARY KEY,
    Pname VARCHAR(100),
    PRate amount,
    Srate amount,
    Taxper DOUBLE PRECISION,
    Discper DOUBLE PRECISION,
    Company INTEGER,
    Type INTEGER DEFAULT 1
);
-- No two products share a name, whatever its letter case or surrounding blanks.
CREATE UNIQUE INDEX Product_name_u ON Product (upper(trim(Pname)));

-- Opening stock: one row per line entered on the opening stock screen (and per stock
-- row the year closing carries forward), numbered by the database.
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
    Gross amount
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
-- Pcode is the supplier's ledger account.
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
    remarks VARCHAR(255)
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
