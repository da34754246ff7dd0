-- Hostels: the school's hostels, their rooms and beds, the students allotted to them,
-- each stay of a student in a room, room transfers and releases.

-- One row per hostel. Administrator is the ledger account (Party.Pcode) of the hostel's
-- administrator; RoomCharges the standard yearly charge proposed for its rooms.
CREATE TABLE Hostal (
  Hostalno INTEGER NOT NULL PRIMARY KEY,
  Hostalname VARCHAR(50),
  Address1 VARCHAR(50),
  Address2 VARCHAR(50),
  Phone VARCHAR(30),
  Administrator INTEGER,
  RoomCharges amount,
  Changestamp BIGINT
);
CREATE UNIQUE INDEX Hostal_name_u ON Hostal (upper(trim(Hostalname)));

-- One row per room or bed; its name is unique over all hostels. Charge is its yearly charge.
-- Changestamp, here and in Hostal: the stamp of the row's last change (db/TakeForChange.h).
CREATE TABLE Room (
  Roomno INTEGER NOT NULL PRIMARY KEY,
  Roomname VARCHAR(50),
  Hostalno INTEGER,
  Location VARCHAR(80),
  Charge amount,
  Changestamp BIGINT
);
CREATE UNIQUE INDEX Room_name_u ON Room (upper(trim(Roomname)));
CREATE INDEX Room_Hostalno ON Room (Hostalno);

-- One allotment per student. Hostalno and Roomno are the room the student is in now
-- (moved by transfers); roomdetailsno the open stay (Roomsdetail.Sno) of the allotment.
-- Discharge is 1 once released, Checkoutdate the release date. The demand bills read
-- Admissionno, Checkindate, Charge, FeeForPeriod, PeriodType and Discharge.
-- Changestamp: the stamp of the allotment's own last save (db/TakeForChange.h), not of
-- the transfers and releases that move it.
CREATE TABLE Hostalstudent (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Admissionno INTEGER,
  Hostalno INTEGER,
  Roomno INTEGER,
  Charge amount,
  Checkindate DATE,
  Duedate DATE,
  undercareof VARCHAR(80),
  remarks VARCHAR(80),
  FeeForPeriod INTEGER,
  PeriodType VARCHAR(4),
  roomdetailsno INTEGER DEFAULT 0,
  Discharge SMALLINT DEFAULT 0,
  Checkoutdate DATE,
  Changestamp BIGINT
);
CREATE UNIQUE INDEX Hostalstudent_Admissionno_u ON Hostalstudent (Admissionno);

-- Each stay of an allotment in a room: Checkout 0 while the student is in the room.
-- A bed has at most one open stay, an allotment at most one. Transferno is the transfer
-- that began the stay (empty for the first one).
CREATE TABLE Roomsdetail (
  Sno INTEGER PRIMARY KEY AUTOINCREMENT,
  Hsdno INTEGER,
  Admissionno INTEGER,
  Hostalno INTEGER,
  Roomno INTEGER,
  Checkindate DATE,
  Checkout SMALLINT DEFAULT 0,
  Checkoutdate DATE,
  Transferno INTEGER
);
CREATE UNIQUE INDEX Roomsdetail_open_room ON Roomsdetail (Roomno) WHERE Checkout = 0;
CREATE UNIQUE INDEX Roomsdetail_open_allotment ON Roomsdetail (Hsdno) WHERE Checkout = 0;
CREATE INDEX Roomsdetail_Hsdno ON Roomsdetail (Hsdno);

-- A move of an allotment from one room to another; roomdetailsno is the stay it closed.
-- Changestamp: the stamp of its last save (db/TakeForChange.h).
CREATE TABLE RoomTransfer (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Admissionno INTEGER,
  Hsdno INTEGER,
  FromHostal INTEGER,
  FromRoomno INTEGER,
  ToHostal INTEGER,
  ToRoomno INTEGER,
  remarks VARCHAR(80),
  roomdetailsno INTEGER,
  Changestamp BIGINT
);

-- The release of an allotment; roomdetailsno is the stay it closed. Changestamp: the
-- stamp of its last save (db/TakeForChange.h).
CREATE TABLE Roomdischarge (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Admissionno INTEGER,
  Hsdno INTEGER,
  Reasonofdischarge VARCHAR(80),
  remarks VARCHAR(80),
  roomdetailsno INTEGER,
  Changestamp BIGINT
);
