-- The small code-and-name masters: one row per entry, a whole-number code (the key,
-- the highest code plus one for a new entry) and a name (unique within the table,
-- without regard to case, as the entry windows check). Other tables keep the code.
-- Changestamp: the stamp of the entry's last change (db/TakeForChange.h), so that a
-- correction from its window writes over only the entry it showed.

CREATE TABLE Class (
  Classcode INTEGER NOT NULL PRIMARY KEY,
  Class VARCHAR(50),
  Status SMALLINT DEFAULT 0,
  Corder INTEGER,
  Changestamp BIGINT
);

CREATE TABLE [Section] (
  Sectioncode INTEGER NOT NULL PRIMARY KEY,
  [Section] VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE [Session] (
  Sessionno INTEGER NOT NULL PRIMARY KEY,
  [Session] VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE Lmedium (
  Lmediumno INTEGER NOT NULL PRIMARY KEY,
  Lmedium VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE State (
  StateCode INTEGER NOT NULL PRIMARY KEY,
  State VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE Caste (
  CasteCode INTEGER NOT NULL PRIMARY KEY,
  Caste VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE Religion (
  ReligionCode INTEGER NOT NULL PRIMARY KEY,
  Religion VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE Nationality (
  NationalityCode INTEGER NOT NULL PRIMARY KEY,
  Nationality VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE Qualification (
  QualificationCode INTEGER NOT NULL PRIMARY KEY,
  Qualification VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE Occupation (
  OccupationCode INTEGER NOT NULL PRIMARY KEY,
  Occupation VARCHAR(50),
  Changestamp BIGINT
);

-- Documents an admission may bring; Mandatory (1 yes, 0 no) is shown in its list.
CREATE TABLE Document (
  Documentno INTEGER NOT NULL PRIMARY KEY,
  Document VARCHAR(50),
  Mandatory SMALLINT DEFAULT 0,
  Changestamp BIGINT
);

CREATE TABLE Bloodgroup (
  Bloodgroupno INTEGER NOT NULL PRIMARY KEY,
  Bloodgroup VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE Physicalstatus (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sname VARCHAR(50),
  Changestamp BIGINT
);

-- In/out nature of a student.
CREATE TABLE Nature (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sname VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE ProjectType (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sname VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE Dropouttype (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sname VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE Emptype (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sname VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE Department (
  Departmentno INTEGER NOT NULL PRIMARY KEY,
  Department VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE Designation (
  Designationno INTEGER NOT NULL PRIMARY KEY,
  Designation VARCHAR(50),
  Changestamp BIGINT
);

-- Masters that come with the template and are read by the report window's lists: class
-- rooms (the table's name is spelled Classeroom), hostel floors and employees' pay heads.
-- No screen of the program keeps them yet: a school's rows come with its data file.
CREATE TABLE Classeroom (
  Classroomno INTEGER NOT NULL PRIMARY KEY,
  Classroom VARCHAR(50)
);

CREATE TABLE Floor (
  Floorno INTEGER NOT NULL PRIMARY KEY,
  Floorname VARCHAR(50)
);

CREATE TABLE Payhead (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Payhead VARCHAR(50)
);

CREATE TABLE Experience (
  Experienceno INTEGER NOT NULL PRIMARY KEY,
  Experiencename VARCHAR(50),
  Changestamp BIGINT
);

-- Book categories.
CREATE TABLE Category (
  Categoryno INTEGER NOT NULL PRIMARY KEY,
  Category VARCHAR(50),
  Changestamp BIGINT
);

-- The reader groups a book is recommended for.
CREATE TABLE Recomended (
  Recomendedno INTEGER NOT NULL PRIMARY KEY,
  Recomended VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE Examgroup (
  Examgroupno INTEGER NOT NULL PRIMARY KEY,
  Examgroupname VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE Examsubgroup (
  Examsubgroupno INTEGER NOT NULL PRIMARY KEY,
  Examsubgroupname VARCHAR(50),
  Changestamp BIGINT
);

-- Subject groups and subject sections.
CREATE TABLE Subgroup (
  Subgroupno INTEGER NOT NULL PRIMARY KEY,
  Subgroupname VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE Subsection (
  Subsectionno INTEGER NOT NULL PRIMARY KEY,
  Subsectionname VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE Questiontype (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sname VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE SyllabusTitle (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sname VARCHAR(50),
  Changestamp BIGINT
);

CREATE TABLE SyllabusMonth (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sname VARCHAR(50),
  Changestamp BIGINT
);

-- The account groups under which ledger accounts are kept.
CREATE TABLE AccountGroup (
  Groupno INTEGER NOT NULL PRIMARY KEY,
  Groupname VARCHAR(50),
  Changestamp BIGINT
);

-- Cities, each with the code of its state (State.StateCode). Names are unique
-- without regard to case, whatever the state.
CREATE TABLE City (
  Citycode INTEGER NOT NULL PRIMARY KEY,
  City VARCHAR(30),
  State INTEGER,
  Changestamp BIGINT
);

-- The periods in which the school is closed: every day from Fromdate to Todate, both
-- included, is a holiday. No day lies in two periods.
CREATE TABLE Holiday (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Remarks VARCHAR(30),
  Fromdate DATE,
  Todate DATE,
  Totaldays INTEGER,
  Changestamp BIGINT
);

-- Saved texts of free-text boxes: one row per note of one screen (FName, the form's
-- name) and one box on it (LName, the box's name). A new note is at most 80
-- characters; an edited note is kept as typed.
CREATE TABLE NMaster (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Ndetail VARCHAR(255),
  FName VARCHAR(50),
  LName VARCHAR(50)
);

-- Names are unique without regard to case and surrounding blanks: two desktops
-- saving the same name at once cannot both store it. (Rows without a name are
-- allowed any number of times.)
CREATE UNIQUE INDEX Class_name_u ON Class (upper(trim(Class)));
CREATE UNIQUE INDEX Section_name_u ON [Section] (upper(trim([Section])));
CREATE UNIQUE INDEX Session_name_u ON [Session] (upper(trim([Session])));
CREATE UNIQUE INDEX Lmedium_name_u ON Lmedium (upper(trim(Lmedium)));
CREATE UNIQUE INDEX State_name_u ON State (upper(trim(State)));
CREATE UNIQUE INDEX Caste_name_u ON Caste (upper(trim(Caste)));
CREATE UNIQUE INDEX Religion_name_u ON Religion (upper(trim(Religion)));
CREATE UNIQUE INDEX Nationality_name_u ON Nationality (upper(trim(Nationality)));
CREATE UNIQUE INDEX Qualification_name_u ON Qualification (upper(trim(Qualification)));
CREATE UNIQUE INDEX Occupation_name_u ON Occupation (upper(trim(Occupation)));
CREATE UNIQUE INDEX Document_name_u ON Document (upper(trim(Document)));
CREATE UNIQUE INDEX Bloodgroup_name_u ON Bloodgroup (upper(trim(Bloodgroup)));
CREATE UNIQUE INDEX Physicalstatus_name_u ON Physicalstatus (upper(trim(Sname)));
CREATE UNIQUE INDEX Nature_name_u ON Nature (upper(trim(Sname)));
CREATE UNIQUE INDEX ProjectType_name_u ON ProjectType (upper(trim(Sname)));
CREATE UNIQUE INDEX Dropouttype_name_u ON Dropouttype (upper(trim(Sname)));
CREATE UNIQUE INDEX Emptype_name_u ON Emptype (upper(trim(Sname)));
CREATE UNIQUE INDEX Department_name_u ON Department (upper(trim(Department)));
CREATE UNIQUE INDEX Designation_name_u ON Designation (upper(trim(Designation)));
CREATE UNIQUE INDEX Experience_name_u ON Experience (upper(trim(Experiencename)));
CREATE UNIQUE INDEX Category_name_u ON Category (upper(trim(Category)));
CREATE UNIQUE INDEX Recomended_name_u ON Recomended (upper(trim(Recomended)));
CREATE UNIQUE INDEX Examgroup_name_u ON Examgroup (upper(trim(Examgroupname)));
CREATE UNIQUE INDEX Examsubgroup_name_u ON Examsubgroup (upper(trim(Examsubgroupname)));
CREATE UNIQUE INDEX Subgroup_name_u ON Subgroup (upper(trim(Subgroupname)));
CREATE UNIQUE INDEX Subsection_name_u ON Subsection (upper(trim(Subsectionname)));
CREATE UNIQUE INDEX Questiontype_name_u ON Questiontype (upper(trim(Sname)));
CREATE UNIQUE INDEX SyllabusTitle_name_u ON SyllabusTitle (upper(trim(Sname)));
CREATE UNIQUE INDEX SyllabusMonth_name_u ON SyllabusMonth (upper(trim(Sname)));
CREATE UNIQUE INDEX AccountGroup_name_u ON AccountGroup (upper(trim(Groupname)));
CREATE UNIQUE INDEX City_name_u ON City (upper(trim(City)));
-- The saved notes of one box of one screen are unique in the same way.
CREATE UNIQUE INDEX NMaster_note_u ON NMaster (FName, LName, upper(trim(Ndetail)));
