-- Notices and certificates, letters, reminder messages and the SMS gateway settings.

-- One row per kind of notice or certificate: the prefix and first serial of its
-- numbers and the texts a new notice of the kind starts from. Each kind is an item of
-- the main window's notice menu.
CREATE TABLE NoticeType (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sname VARCHAR(50),
  Prefix VARCHAR(6),
  Startno INTEGER,
  Header VARCHAR(255),
  Matter TEXT,
  Footer VARCHAR(255),
  Changestamp BIGINT
);
CREATE UNIQUE INDEX NoticeType_name_u ON NoticeType (upper(trim(Sname)));

-- One row per notice or certificate: Sno is the type's prefix followed by a serial
-- (TC1, TC2, ...); Type the NoticeType.Sno.
CREATE TABLE Notice (
  Sno VARCHAR(12) NOT NULL PRIMARY KEY,
  Sdate DATE,
  Type INTEGER,
  Header VARCHAR(255),
  Matter TEXT,
  Footer VARCHAR(255),
  Changestamp BIGINT
);
CREATE UNIQUE INDEX Notice_Sno_nocase ON Notice (upper(Sno));

-- Letters kept for the office: a subject, three paragraphs and a footer.
CREATE TABLE LetterMaster (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sname VARCHAR(50),
  Subject TEXT,
  Para1 TEXT,
  Para2 TEXT,
  Para3 TEXT,
  Footer TEXT,
  Changestamp BIGINT
);
CREATE UNIQUE INDEX LetterMaster_name_u ON LetterMaster (upper(trim(Sname)));

-- Dated reminder messages, shown after login for the next ten days. MSGType: H
-- holiday, R reminder, S special assembly, C school calendar.
CREATE TABLE RemMessage (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Msgdate DATE,
  MSGType VARCHAR(1),
  MSG TEXT,
  Changestamp BIGINT
);

-- The SMS gateway settings: no row or one. Password holds the gateway password
-- encrypted (never in clear).
CREATE TABLE SMSSetting (
  ProviderURL TEXT,
  Username VARCHAR(50),
  Password TEXT,
  SenderId VARCHAR(8),
  SMSAfterDbill SMALLINT DEFAULT 0,
  SMSAfterFeeReciept SMALLINT DEFAULT 0,
  SMSAfterAdmission SMALLINT DEFAULT 0,
  Changestamp BIGINT
);
