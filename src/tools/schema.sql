-- Saved SQL statements of the SQL Master window: a number, a work name (unique) and
-- the statement's text. The program never runs them.
CREATE TABLE SQLMaster (
  Sno INTEGER NOT NULL PRIMARY KEY,
  SName VARCHAR(255),
  Description TEXT
);

-- Data and account verification and the receipt import find a receipt's items by the
-- receipt's number, item by item (and account verification whether a receipt has an
-- item of a fee-head row, from the index alone).
CREATE INDEX Moneydetail_Snotype ON Moneydetail (Sno, Tono, Type);
