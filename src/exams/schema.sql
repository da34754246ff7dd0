-- The exam masters: exams, result grade bands, descriptive indicators, exam timings
-- and regular tests, and the subjects that indicators may name. Changestamp (here, in
-- the question bank and the class periods): the stamp of its last change
-- (db/TakeForChange.h).

CREATE TABLE Exam (
  Examno INTEGER NOT NULL PRIMARY KEY,
  Examname VARCHAR(30),
  Examgroupno INTEGER,
  Examsubgroupno INTEGER,
  Shortname VARCHAR(30),
  Wtgper DOUBLE PRECISION,
  Changestamp BIGINT
);

CREATE TABLE Grade (
  Gradeno INTEGER NOT NULL PRIMARY KEY,
  Gradename VARCHAR(50),
  Mingradeper DOUBLE PRECISION,
  Maxgradeper DOUBLE PRECISION,
  GradePoint DOUBLE PRECISION,
  Subgroup INTEGER,
  SubSection INTEGER,
  Remarks VARCHAR(255),
  Dindicators VARCHAR(255),
  Changestamp BIGINT
);

CREATE TABLE DIndicator (
  DIndicatorno INTEGER NOT NULL PRIMARY KEY,
  DIndicatorname VARCHAR(250),
  Subcode INTEGER,
  gradepoint DOUBLE PRECISION,
  Grade VARCHAR(30),
  Description TEXT,
  Changestamp BIGINT
);

CREATE TABLE ExTime (
  ExTimeno INTEGER NOT NULL PRIMARY KEY,
  ExTime VARCHAR(3),
  FromTime TIME,
  ToTime TIME,
  Tname VARCHAR(40),
  Changestamp BIGINT
);

CREATE TABLE RegularTest (
  RegularTestno INTEGER NOT NULL PRIMARY KEY,
  RegularTestName VARCHAR(30),
  RegularTestFor INTEGER,
  Changestamp BIGINT
);

CREATE TABLE Subject (
  Subcode INTEGER NOT NULL PRIMARY KEY,
  Subname VARCHAR(50),
  Fullmarks DOUBLE PRECISION,
  PassMarks DOUBLE PRECISION,
  Subgroup INTEGER,
  SubSection INTEGER,
  Nonteaching SMALLINT,
  Remarks VARCHAR(255),
  Changestamp BIGINT
);

CREATE UNIQUE INDEX Exam_name_u ON Exam (upper(trim(Examname)));
CREATE UNIQUE INDEX Grade_name_u ON Grade (Subgroup, SubSection, upper(trim(Gradename)));
CREATE UNIQUE INDEX DIndicator_name_u ON DIndicator (upper(trim(DIndicatorname)));
CREATE UNIQUE INDEX ExTime_name_u ON ExTime (upper(trim(ExTime)));
CREATE UNIQUE INDEX RegularTest_name_u ON RegularTest (upper(trim(RegularTestName)));
CREATE UNIQUE INDEX Subject_name_u ON Subject (upper(trim(Subname)));

-- The marks scheme of a subject: one line per exam, in the order the clerk gave them.
CREATE TABLE Subjectdetail (
  Lineno INTEGER PRIMARY KEY,
  Subcode INTEGER,
  Examno INTEGER,
  Fullmarks DOUBLE PRECISION,
  Passmarks DOUBLE PRECISION,
  Wtgper DOUBLE PRECISION
);

CREATE UNIQUE INDEX Subjectdetail_exam_u ON Subjectdetail (Subcode, Examno);

-- The weightage of each exam for each class.
CREATE TABLE ClassWtgdetail (
  Classcode INTEGER,
  Examno INTEGER,
  WTG DOUBLE PRECISION
);

CREATE UNIQUE INDEX ClassWtgdetail_u ON ClassWtgdetail (Classcode, Examno);

-- The exam schedules: one per session, exam and class, with one dated subject paper
-- per line.
CREATE TABLE ExamSchedule (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Sessionno INTEGER,
  Exmno INTEGER,
  Classcode INTEGER,
  Fdate DATE,
  Tdate DATE,
  noofitems INTEGER,
  Remarks VARCHAR(255),
  Changestamp BIGINT
);

CREATE UNIQUE INDEX ExamSchedule_u ON ExamSchedule (Sessionno, Exmno, Classcode);

CREATE TABLE ExamScheduledetail (
  Lineno INTEGER PRIMARY KEY,
  Sno INTEGER,
  Subcode INTEGER,
  Examdate DATE,
  Timeno INTEGER
);

CREATE UNIQUE INDEX ExamScheduledetail_subject_u ON ExamScheduledetail (Sno, Subcode);
CREATE UNIQUE INDEX ExamScheduledetail_slot_u ON ExamScheduledetail (Sno, Examdate, Timeno);

-- The exam result sheets: the marks of one class (and section) in one subject of one
-- exam and session; one sheet per combination (section 0: the whole class).
CREATE TABLE Result (
  Resultno INTEGER NOT NULL PRIMARY KEY,
  Resultdate DATE,
  noofitems INTEGER,
  Sessionno INTEGER,
  Examno INTEGER,
  Classcode INTEGER,
  Subcode INTEGER,
  Sectioncode INTEGER,
  Examiner INTEGER,
  Totalmarks DOUBLE PRECISION,
  Passmarks DOUBLE PRECISION,
  Remarks VARCHAR(255),
  Changestamp BIGINT
);

CREATE UNIQUE INDEX Result_combination_u ON Result (Sessionno, Examno, Classcode, Subcode, Sectioncode);

-- One line per student of a sheet, in the order written.
CREATE TABLE Resultdetail (
  Lineno INTEGER PRIMARY KEY,
  Resultno INTEGER,
  Admissionno INTEGER,
  Obtained DOUBLE PRECISION,
  Grade VARCHAR(30),
  Gradepoint DOUBLE PRECISION,
  Credit DOUBLE PRECISION,
  Remarks VARCHAR(255),
  Indicatorno INTEGER
);

CREATE INDEX Resultdetail_Resultno ON Resultdetail (Resultno);
CREATE UNIQUE INDEX Resultdetail_student_u ON Resultdetail (Resultno, Admissionno);

-- The regular test result sheets: the marks of one class (and section) in one subject
-- of one regular test and session; one sheet per combination (section 0: the whole
-- class).
CREATE TABLE TestResult (
  TestResultno INTEGER NOT NULL PRIMARY KEY,
  TestResultdate DATE,
  noofitems INTEGER,
  Sessionno INTEGER,
  RegularTestno INTEGER,
  Classcode INTEGER,
  Subcode INTEGER,
  Sectioncode INTEGER,
  Examiner INTEGER,
  Totalmarks DOUBLE PRECISION,
  Passmarks DOUBLE PRECISION,
  Remarks VARCHAR(255),
  Changestamp BIGINT
);

CREATE UNIQUE INDEX TestResult_combination_u ON TestResult (Sessionno, RegularTestno, Classcode, Subcode, Sectioncode);

-- One line per student of a sheet, in the order written.
CREATE TABLE TestResultdetail (
  Lineno INTEGER PRIMARY KEY,
  TestResultno INTEGER,
  Admissionno INTEGER,
  Obtained DOUBLE PRECISION
);

CREATE INDEX TestResultdetail_TestResultno ON TestResultdetail (TestResultno);
CREATE UNIQUE INDEX TestResultdetail_student_u ON TestResultdetail (TestResultno, Admissionno);

-- The question bank: one question with its model answer per serial number, filed
-- under a question type, a subject and (optionally) a class.
CREATE TABLE QuestionBank (
  Qno INTEGER NOT NULL PRIMARY KEY,
  Type INTEGER,
  Subject INTEGER,
  Classcode INTEGER,
  Question TEXT,
  Answer TEXT,
  Changestamp BIGINT
);

-- Class syllabi: per class and syllabus title, one syllabus text per month or period.
-- The lines keep the order they were entered in (Lineno). Changestamp (here and in
-- ClassBook): the stamp of its last save (db/TakeForChange.h).
CREATE TABLE Classsyllabus (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Classcode INTEGER,
  Titleno INTEGER,
  noofitems INTEGER,
  Remarks VARCHAR(80),
  Changestamp BIGINT
);

CREATE TABLE Classsyllabusdetail (
  Lineno INTEGER PRIMARY KEY,
  Sno INTEGER,
  Syllabusmonthno INTEGER,
  Syllabus TEXT
);

CREATE UNIQUE INDEX Classsyllabusdetail_u ON Classsyllabusdetail (Sno, Syllabusmonthno);

-- Class book lists: the books of a class with the price entered for each.
CREATE TABLE ClassBook (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Class INTEGER,
  Remarks VARCHAR(80),
  total amount DEFAULT 0,
  noofitems INTEGER,
  Changestamp BIGINT
);

CREATE TABLE ClassBookdetail (
  Lineno INTEGER PRIMARY KEY,
  Sno INTEGER,
  Bookserialno INTEGER,
  Price amount DEFAULT 0
);

CREATE UNIQUE INDEX ClassBookdetail_u ON ClassBookdetail (Sno, Bookserialno);

-- The class periods of the school day: a number, a short name and the times; Pname is
-- the text the timetables show ("1ST[ 08:00 AM - 08:40 AM ]").
CREATE TABLE [Period] (
  Periodno INTEGER NOT NULL PRIMARY KEY,
  [Period] VARCHAR(3),
  FromTime TIME,
  ToTime TIME,
  Pname VARCHAR(40),
  Changestamp BIGINT
);

CREATE UNIQUE INDEX Period_name_u ON [Period] (upper(trim([Period])));

-- The class timetables: one per class and section (0: none) for a range of dates,
-- with one line per day of the week and period, naming a subject and a teacher.
-- Changestamp: the stamp of its last write (db/TakeForChange.h).
CREATE TABLE Timetable (
  Sno INTEGER NOT NULL PRIMARY KEY,
  Sdate DATE,
  Class INTEGER,
  [Section] INTEGER,
  Fdate DATE,
  Tdate DATE,
  Nitem INTEGER,
  Changestamp BIGINT
);

CREATE INDEX Timetable_class ON Timetable (Class, [Section]);

CREATE TABLE Timetabledetail (
  Sno INTEGER NOT NULL,
  [Day] INTEGER NOT NULL,
  [Period] INTEGER NOT NULL,
  Subject INTEGER,
  Teacher INTEGER
);

CREATE UNIQUE INDEX Timetabledetail_slot_u ON Timetabledetail (Sno, [Day], [Period]);
CREATE INDEX Timetabledetail_teacher ON Timetabledetail (Teacher, [Day], [Period]);

-- The days of the week, 1 Sunday to 7 Saturday (a date's weekday counted from Sunday).
CREATE TABLE Daymaster (
  Dno INTEGER NOT NULL PRIMARY KEY,
  Dayname VARCHAR(10)
);

INSERT INTO Daymaster (Dno, Dayname) VALUES (1, 'SUNDAY');
INSERT INTO Daymaster (Dno, Dayname) VALUES (2, 'MONDAY');
INSERT INTO Daymaster (Dno, Dayname) VALUES (3, 'TUESDAY');
INSERT INTO Daymaster (Dno, Dayname) VALUES (4, 'WEDNESDAY');
INSERT INTO Daymaster (Dno, Dayname) VALUES (5, 'THURSDAY');
INSERT INTO Daymaster (Dno, Dayname) VALUES (6, 'FRIDAY');
INSERT INTO Daymaster (Dno, Dayname) VALUES (7, 'SATURDAY');
