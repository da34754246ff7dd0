-- Transport: bus stops, buses with their routes, and the students' bus services.

-- One row per bus stop; Charge is the stop's monthly transport charge, the default
-- charge of a service from the stop. Names are unique without regard to case.
-- Changestamp: the stamp of the stop's last change (db/TakeForChange.h).
CREATE TABLE Busstop (
  Busstopno INTEGER NOT NULL PRIMARY KEY,
  Busstop VARCHAR(30),
  Charge amount DEFAULT 0,
  Changestamp BIGINT
);
CREATE UNIQUE INDEX Busstop_name_u ON Busstop (upper(trim(Busstop)));

-- One row per bus. Driver is the Pcode of the driver's ledger account (Party), 0 or
-- empty for none; Nstop the number of stops on its route when it was saved.
-- Changestamp: the stamp of the bus's last change, its route's with it
-- (db/TakeForChange.h).
CREATE TABLE Busmaster (
  Busserialno INTEGER NOT NULL PRIMARY KEY,
  Busno VARCHAR(30),
  Driver INTEGER,
  Dlno VARCHAR(30),
  Seats INTEGER,
  Nstop INTEGER,
  Changestamp BIGINT
);
CREATE UNIQUE INDEX Busmaster_busno_u ON Busmaster (upper(trim(Busno)));

-- The route of a bus: its stops (Busstop.Busstopno), in the order of Seqno.
CREATE TABLE Busdetail (
  Busserialno INTEGER NOT NULL,
  Seqno INTEGER NOT NULL,
  Busstop INTEGER,
  PRIMARY KEY (Busserialno, Seqno)
);

-- One row per student bus service: the student (Admission.Admissionno), the stop and
-- the bus, the monthly Charge, the start (Fromdate) and, for a stopped service, the end
-- (Todate). Status 1 running, 0 stopped; the demand bills charge the running ones.
-- Changestamp: the stamp of its last save (db/TakeForChange.h).
CREATE TABLE Busstudent (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Admissionno INTEGER,
  Busstop INTEGER,
  Busserialno INTEGER,
  Charge amount DEFAULT 0,
  Fromdate DATE,
  Todate DATE,
  Status SMALLINT DEFAULT 1,
  Changestamp BIGINT
);
CREATE INDEX Busstudent_adm ON Busstudent (Admissionno);
