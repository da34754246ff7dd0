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

-- The receipts the receipt import brought from another data file: the receipt's number
-- here and there (one number: it keeps the one it was made under) and the data file it
-- came from (its name, in capitals), so that a receipt is the same receipt in both files
-- only by where it was made and its number there, and the receipts this file numbers
-- itself follow its own, not those brought. Sourcedigest: the receipt as that file held
-- it when it was brought; Copydigest: as it was written here (each a digest of the
-- columns the import compares; NULL on marks of an earlier release). An import of a
-- period again takes back the receipts it brought from that file that the file no
-- longer holds, or holds changed, and brings them as they stand there now; one
-- corrected or deleted here since it was brought is never written over or brought back.
CREATE TABLE ImportedReceipt (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Source VARCHAR(255),
  Sourcedigest VARCHAR(40),
  Copydigest VARCHAR(40)
);
CREATE INDEX ImportedReceipt_Source ON ImportedReceipt (Source);
