-- The items that money receipts settle, as far as the report functions and the fee
-- screens read them. The student record (Admission) belongs to the students area, the
-- ledger lines (Voucherdetail) to the accounts area.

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
