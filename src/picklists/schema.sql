-- Pick lists and criteria windows.

-- The last choice made in the report criteria window, per report name and number:
-- the tick list of each remembered grid ("0,1,1,0", two characters per row), the
-- asked value and the check box. Shared by every desktop of the data file; rewritten
-- (delete, then add) when the window is accepted.
CREATE TABLE Cusparty (
  ReportName VARCHAR(100) NOT NULL,
  cuspartyno INTEGER NOT NULL,
  Grid1 TEXT,
  Grid2 TEXT,
  Grid3 TEXT,
  Grid4 TEXT,
  Textvalue VARCHAR(255),
  Checkbox SMALLINT,
  PRIMARY KEY (ReportName, cuspartyno)
);
