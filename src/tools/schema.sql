-- Saved SQL statements of the SQL Master window: a number, a work name (unique) and
-- the statement's text. The program never runs them.
CREATE TABLE SQLMaster (
  Sno INTEGER NOT NULL PRIMARY KEY,
  SName VARCHAR(255),
  Description TEXT
);
