-- Stock rows: the quantity on hand of one product per stock type (1 sale, 2 library,
-- 3 others) and unit cost. Changed only through the common stock-row routines; the
-- year closing deletes the empty rows of the new year's file.
CREATE TABLE Stock (
    Sno INTEGER PRIMARY KEY,
    Pno1 INTEGER,
    Stock INTEGER,
    mrp amount,
    Netrate amount,
    Qty DOUBLE PRECISION
);
