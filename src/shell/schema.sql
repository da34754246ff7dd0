-- The financial year of the data file (one row).
CREATE TABLE Dt (
  Fromyear DATE,
  Toyear DATE
);

-- The organisation list, kept in the organisation database Main: one row per
-- organisation and period, naming its data file.
CREATE TABLE Master (
  Compno VARCHAR(10),
  Name VARCHAR(150),
  Datafile VARCHAR(20),
  Fromyear DATE,
  Toyear DATE,
  Address1 VARCHAR(200),
  Address2 VARCHAR(200),
  City VARCHAR(50),
  State VARCHAR(50),
  Pin VARCHAR(50),
  Phone1 VARCHAR(20),
  Phone2 VARCHAR(20),
  Phone3 VARCHAR(20),
  Email VARCHAR(50),
  Fax VARCHAR(30),
  Chairman VARCHAR(150),
  Secretary VARCHAR(150),
  Director VARCHAR(150),
  Principal VARCHAR(150)
);

-- Header and footer lines of the printouts (one row).
CREATE TABLE MFBHF (
  Header1 VARCHAR(255),
  Header2 VARCHAR(255),
  Header3 VARCHAR(255),
  Header4 VARCHAR(255),
  Header5 VARCHAR(255),
  Footer1 VARCHAR(255),
  Footer2 VARCHAR(255),
  Footer3 VARCHAR(255),
  Changestamp BIGINT
);
