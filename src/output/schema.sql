-- The printable forms of the system: each printout that goes through a report layout
-- belongs to one; Dfileno names its default print style (PrintFiledetail.Sno).
CREATE TABLE PrintForms (
  Formno INTEGER NOT NULL PRIMARY KEY,
  Formname VARCHAR(100),
  Displayname VARCHAR(100),
  Dfileno INTEGER
);

-- Print styles: the layout file, text-mode flag and paper settings of a printable form.
-- Measures in inches. Schoolsaved is 1 once the school has saved the style (the print
-- style master, or the print window's "Save As Default Print Style Setting"): no later
-- release's default ever comes over it.
CREATE TABLE PrintFiledetail (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sname VARCHAR(30),
  Formno INTEGER,
  ReportFilename VARCHAR(100),
  DosPrinting SMALLINT DEFAULT 0,
  Paperorientation SMALLINT DEFAULT 1,
  Papersize VARCHAR(50),
  PaperWidth DOUBLE PRECISION DEFAULT 0,
  PaperHeight DOUBLE PRECISION DEFAULT 0,
  Leftmargin DOUBLE PRECISION DEFAULT 0,
  Rightmargin DOUBLE PRECISION DEFAULT 0,
  Topmargin DOUBLE PRECISION DEFAULT 0,
  Bottommargin DOUBLE PRECISION DEFAULT 0,
  CharPerinch DOUBLE PRECISION DEFAULT 0,
  Linesperpage DOUBLE PRECISION DEFAULT 0,
  Schoolsaved SMALLINT DEFAULT 0
);
