-- Number reservations: one row per record number that a desktop holds while a
-- screen shows it. Sno (table name followed by the number or key) is unique; a
-- refused second row is how two desktops reserving the same number are told apart.
-- The holder is the run of the program that wrote the row (Runid, see
-- platform/RunLock.h); Cn or CL names its desktop for the messages.
CREATE TABLE XXX (
  Sno VARCHAR(255) NOT NULL PRIMARY KEY,
  Tblname VARCHAR(100),
  Fldname VARCHAR(100),
  fldvalue VARCHAR(100),
  Cn VARCHAR(100),
  No VARCHAR(100),
  Name VARCHAR(100),
  CL VARCHAR(100),
  Runid VARCHAR(40)
);
-- The routines match keys without regard to case; so does the database.
CREATE UNIQUE INDEX XXX_Sno_nocase ON XXX (upper(Sno));

-- The audit log: one row for each record that a screen creates, changes or deletes.
CREATE TABLE Userlog (
  Logno INTEGER PRIMARY KEY,
  Username VARCHAR(100),
  Rectype VARCHAR(100),
  Recno VARCHAR(100),
  Udate DATE,
  Utime TIME,
  Action VARCHAR(50)
);

-- Student photos: at most one row per admission number (Sno, the number as it was
-- given, matched by its numeric value); Spic holds the picture file's bytes.
CREATE TABLE Spic (
  Sno VARCHAR(20),
  Spic blob
);

-- The older year table that the recycle bin's date check reads; nothing in the
-- program writes it.
CREATE TABLE Company (
  YearFrom DATE,
  Yearto DATE
);

-- The recycle bin: one row (an entry) per record deleted from a screen, holding a text
-- copy of its master row(s) and detail rows, from which it can be written back.
-- Row blocks: values joined by "|P|M|S|", each row followed by "|D|N|D|"; detail
-- sections joined by "|D|Y|N|O|D|E|"; lists of detail tables, key fields, key types
-- and own key values joined by ",".
CREATE TABLE DeleRec (
  Sno INTEGER PRIMARY KEY,
  Sdate DATE,
  Stime TIME,
  Delby VARCHAR(100),
  Rectype VARCHAR(100),
  Recno VARCHAR(100),
  RecnoFld VARCHAR(100),
  RecnoFldtype INTEGER,
  MTBL VARCHAR(100),
  MFLD TEXT,
  MFLDVAL TEXT,
  DTBL TEXT,
  DFLD TEXT,
  DFLDVAL TEXT,
  DTBLNOFLD TEXT,
  DTBLNOFLDType TEXT,
  DTBLKEYVAL TEXT,
  StockPnoFld VARCHAR(100),
  StockBatchFld VARCHAR(100),
  StockQtyFld VARCHAR(100),
  StockQtyCal VARCHAR(100)
);
CREATE INDEX DeleRec_Sdate ON DeleRec (Sdate, Stime);

-- The newest release of the program that has opened this data file (common/ProgramRelease.h):
-- one row (Releaseno 1), raised by each opening of a newer release, never lowered. A
-- desktop of an older release is kept from the tools that rewrite data.
-- Releaseorder orders the releases (1.2.10 is 1002010).
CREATE TABLE Programrelease (
  Releaseno INTEGER NOT NULL PRIMARY KEY,
  Releasename VARCHAR(20),
  Releaseorder BIGINT,
  Openedon TIMESTAMP
);

-- The one-time changes the program has made to this data file (common/OneTimeChanges.h):
-- a release's new default brought to what still held an earlier release's, once in
-- the file's life. A row is the mark of one change, written in the transaction that
-- made it; a change whose mark is here never runs again. Kept by Clear Data, carried
-- into the next year's file.
CREATE TABLE Onetimechange (
  Changename VARCHAR(100) NOT NULL PRIMARY KEY,
  Changedon TIMESTAMP,
  Rowschanged INTEGER
);

-- The data file's own identity (common/DocumentIdentity.h): the row in use (Inuse 1)
-- names this file where it now lies (Place: its path, or its database). A file found
-- at another place than its row names (a copy of it, at a counter that started from the
-- office's file) takes an identity of its own there, so that two files that began as
-- one are told apart from then on; the earlier rows stay, as what the file was before.
CREATE TABLE DataFileIdentity (
  Fileid VARCHAR(40) NOT NULL PRIMARY KEY,
  Place VARCHAR(255),
  Inuse SMALLINT DEFAULT 0,
  Madeon TIMESTAMP
);

-- The history of each document across the files that hold it (common/DocumentIdentity.h,
-- db/DocumentMarks.h): Docmark its identity, Docno its number where it happened, Event
-- 'S' a stamp of its last change (Stamp) it bore before a later change, 'D' deleted as
-- it bore Stamp, 'B' brought by an import from file Fromfile as it bore Stamp, 'R' restored
-- from the recycle bin as it bore Stamp; Fileid the
-- file where it happened; the same in small letters ('s', 'd', 'b', 'r'), what happened in
-- another file, carried here with the document. The stamp a document bears now is its
-- row's own. Written by the data file's triggers and by the import.
CREATE TABLE DocumentHistory (
  Kind VARCHAR(20),
  Docmark VARCHAR(40),
  Docno BIGINT,
  Stamp BIGINT,
  Event VARCHAR(1),
  Fileid VARCHAR(40),
  Fromfile VARCHAR(40)
);
CREATE INDEX DocumentHistory_Docmark ON DocumentHistory (Docmark);
