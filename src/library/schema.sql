-- Book titles, their authors and publishers (kept by the library's masters). Every
-- title is a product of Type 2 (Pno1); Supplier is a Party.Pcode, Category a
-- Category.Categoryno. Changestamp: the stamp of the title's last change
-- (db/TakeForChange.h).
CREATE TABLE Bookmaster (
    Bookserialno INTEGER NOT NULL PRIMARY KEY,
    Pno1 INTEGER,
    Title VARCHAR(150),
    Isbnno VARCHAR(50),
    Authorno INTEGER,
    Publisherno INTEGER,
    Category INTEGER,
    edition VARCHAR(50),
    Noofpages INTEGER,
    price amount,
    Supplier INTEGER,
    Changestamp BIGINT
);
CREATE INDEX Bookmaster_Pno1 ON Bookmaster (Pno1);
CREATE UNIQUE INDEX Bookmaster_title_u ON Bookmaster (upper(trim(Title)));

-- The classes of reader a title is recommended for, in the order they were written.
CREATE TABLE BookRecomended (
    Bookserialno INTEGER NOT NULL,
    Lineno INTEGER NOT NULL,
    RecomendedFor INTEGER,
    PRIMARY KEY (Bookserialno, Lineno)
);

CREATE TABLE Author (
    Authorno INTEGER NOT NULL PRIMARY KEY,
    Authorname VARCHAR(100),
    Address1 VARCHAR(100),
    Address2 VARCHAR(100),
    City VARCHAR(50),
    State VARCHAR(50),
    phone VARCHAR(30),
    Mobile VARCHAR(30),
    Changestamp BIGINT
);
CREATE UNIQUE INDEX Author_name_u ON Author (upper(trim(Authorname)));

CREATE TABLE Publisher (
    Publisherno INTEGER NOT NULL PRIMARY KEY,
    Publishername VARCHAR(100),
    Address1 VARCHAR(100),
    Address2 VARCHAR(100),
    City VARCHAR(50),
    State VARCHAR(50),
    phone VARCHAR(30),
    Mobile VARCHAR(30),
    Changestamp BIGINT
);
CREATE UNIQUE INDEX Publisher_name_u ON Publisher (upper(trim(Publishername)));

-- Library member cards: one per student. The fee is charged every FeeForPeriod units
-- of Periodtype ("YYYY", "M" or "D") from Issuedate until Validupto; Duedate is the
-- next fee date. Changestamp: the stamp of the card's last save (db/TakeForChange.h).
CREATE TABLE Library (
    Cardno INTEGER NOT NULL PRIMARY KEY,
    Admissionno INTEGER,
    Issuedate DATE,
    Validupto DATE,
    Libraryfee amount,
    FeeForPeriod INTEGER,
    Periodtype VARCHAR(4),
    Duedate DATE,
    Changestamp BIGINT
);
CREATE UNIQUE INDEX Library_admission_u ON Library (Admissionno);

-- Books lent: one header per issue and one line per book (Lineid numbered by the
-- database; Return/Returndate set when the book comes back).
-- Changestamp (here and in BookReturn): the stamp of the document's last save
-- (db/TakeForChange.h); NULL on rows saved before it was kept.
CREATE TABLE BookIssue (
    Issueno INTEGER NOT NULL PRIMARY KEY,
    Issuedate DATE,
    Cardno INTEGER,
    Admissionno INTEGER,
    Noofbooks INTEGER,
    Remarks VARCHAR(200),
    Changestamp BIGINT
);
CREATE INDEX BookIssue_date ON BookIssue (Issuedate);
CREATE TABLE BookIssuedetail (
    Lineid INTEGER PRIMARY KEY AUTOINCREMENT,
    Issueno INTEGER,
    Pno1 INTEGER,
    Qty DOUBLE PRECISION,
    Duedate DATE,
    Return SMALLINT DEFAULT 0,
    Returndate DATE
);
CREATE INDEX BookIssuedetail_issue ON BookIssuedetail (Issueno);
CREATE INDEX BookIssuedetail_pno ON BookIssuedetail (Pno1, Return);

-- Books taken back, with their late fines; each line closes one issue line.
CREATE TABLE BookReturn (
    Returnno INTEGER NOT NULL PRIMARY KEY,
    Returndate DATE,
    Cardno INTEGER,
    Admissionno INTEGER,
    Noofbooks INTEGER,
    FineAmount amount DEFAULT 0,
    Discount amount DEFAULT 0,
    Payable amount DEFAULT 0,
    Paid amount DEFAULT 0,
    Remarks VARCHAR(200),
    Changestamp BIGINT
);
CREATE TABLE BookReturndetail (
    Returnno INTEGER,
    Issuelineid INTEGER,
    Issueno INTEGER,
    Pno1 INTEGER,
    Issuedate DATE,
    Duedate DATE,
    Latedays DOUBLE PRECISION,
    Latefineper amount,
    LateFine amount,
    Discount amount,
    NetFine amount
);
CREATE INDEX BookReturndetail_return ON BookReturndetail (Returnno);
