// The structure check of a data file against the template: the comparison codes,
// and the upgrade that adds missing tables and columns in place, keeping every row,
// after a dated safety copy, and never while another desktop has the file open.

#include "common/StructureCheck.h"

#include "common/DataFileCopies.h"
#include "common/NumberReservation.h"

#include "support/BooksCheck.h"
#include "support/FullDisk.h"
#include "support/TestDb.h"
#include "ui/Msg.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace raridi;
using namespace raridi::common;

namespace {

db::Catalogue catalogue(std::initializer_list<std::pair<const char *, std::vector<const char *>>> tables)
{
    db::Catalogue c;
    for (const auto &[name, cols] : tables) {
        db::TableInfo t;
        t.name = QString::fromLatin1(name);
        for (const char *col : cols)
            t.columns.push_back({QString::fromLatin1(col), QStringLiteral("integer")});
        c.tables.push_back(t);
    }
    return c;
}

TEST(StructureCompare, CodesOfTheFirstDifference)
{
    const auto templ = catalogue({{"Exam", {"Examno", "Examname"}}, {"Class", {"Classcode", "Class"}}});
    struct Case {
        const char *name;
        db::Catalogue data;
        int code;
    };
    const Case cases[] = {
        {"identical", catalogue({{"Exam", {"Examno", "Examname"}}, {"Class", {"Classcode", "Class"}}}), 0},
        {"case only", catalogue({{"EXAM", {"examno", "EXAMNAME"}}, {"class", {"CLASSCODE", "class"}}}), 0},
        {"template has a table more", catalogue({{"Exam", {"Examno", "Examname"}}}), 2},
        {"data file has a table more",
         catalogue({{"Exam", {"Examno", "Examname"}}, {"Class", {"Classcode", "Class"}}, {"Old", {"A"}}}), 1},
        {"a table the template lacks", catalogue({{"Exam", {"Examno", "Examname"}}, {"Klass", {"Classcode", "Class"}}}),
         1},
        {"a column under another name", catalogue({{"Exam", {"Examno", "Title"}}, {"Class", {"Classcode", "Class"}}}), 1},
        {"a column fewer", catalogue({{"Exam", {"Examno"}}, {"Class", {"Classcode", "Class"}}}), 2},
        {"a column more", catalogue({{"Exam", {"Examno", "Examname", "X"}}, {"Class", {"Classcode", "Class"}}}), 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CompareDataFileStructure(c.data, templ), c.code) << c.name;
}

TEST(StructureCompare, MissingPartsAreListed)
{
    const auto templ = catalogue({{"Exam", {"Examno", "Examname"}}, {"Class", {"Classcode", "Class"}}});
    const auto data = catalogue({{"EXAM", {"Examno", "Extra"}}, {"Old", {"A"}}});
    const MissingStructure m = findMissingStructure(data, templ);
    EXPECT_EQ(m.tables, QStringList{QStringLiteral("Class")});
    ASSERT_EQ(m.columns.size(), 1u);
    EXPECT_EQ(m.columns[0], std::make_pair(QStringLiteral("EXAM"), QStringLiteral("Examname")));
}

class Upgrade : public test::DbTest {
protected:
    const QDateTime when{QDate(2024, 7, 9), QTime(10, 15, 30)};

    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        // An older data file: table Company is missing and XXX lacks column CL; XXX
        // and Userlog hold rows.
        cnn().execScript(QStringLiteral(
            "DROP TABLE Company;"
            "ALTER TABLE XXX DROP COLUMN CL;"
            "INSERT INTO XXX (Sno, Tblname, Cn) VALUES ('Exam1', 'Exam', 'DESK-A');"
            "INSERT INTO XXX (Sno, Tblname, Cn) VALUES ('Exam2', 'Exam', 'DESK-B');"
            "INSERT INTO XXX (Sno, Tblname, Cn) VALUES ('Party7', 'Party', 'DESK-A')"));
        cnn().exec(QStringLiteral("INSERT INTO Userlog (Username, Rectype, Recno, Action) VALUES (?, ?, ?, ?)"),
                   {QStringLiteral("RAM"), QStringLiteral("Exam"), QStringLiteral("1"), QStringLiteral("Created")});
        cnn().close(); // the upgrade needs the file to itself
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            for (const QString &copy : safetyCopiesOf(dataFile()))
                db::Schema::dropDataFile(copyInfo(copy));
        }
        DbTest::TearDown();
    }
    db::ConnectionInfo copyInfo(const QString &copy) const
    {
        return onPostgres() ? db::ConnectionInfo::postgres(dataFile().server, copy, dataFile().password)
                            : db::ConnectionInfo::sqlite(copy);
    }

    QStringList xxxRows(db::Connection &c)
    {
        QStringList out;
        auto rs = c.query(QStringLiteral("SELECT Sno, Cn FROM XXX ORDER BY Sno"));
        while (rs.next())
            out << rs.text(0) + QLatin1Char('/') + rs.text(1);
        return out;
    }
    db::Connection openCopy(const QString &copy) { return db::Connection::open(copyInfo(copy)); }
};

const QStringList kRows = {QStringLiteral("Exam1/DESK-A"), QStringLiteral("Exam2/DESK-B"), QStringLiteral("Party7/DESK-A")};

TEST_F(Upgrade, AddsMissingTableAndColumnKeepingEveryRowAfterASafetyCopy)
{
    {
        db::Connection c = db::Connection::open(dataFile());
        EXPECT_EQ(CompareDataFileStructure(c), 2);
    }
    const UpgradeResult r = upgradeStructureInPlace(dataFile(), when);
    ASSERT_EQ(r.outcome, UpgradeResult::Upgraded) << qPrintable(r.message);
    EXPECT_EQ(r.added.tables, QStringList{QStringLiteral("Company")});
    ASSERT_EQ(r.added.columns.size(), 1u);
    EXPECT_EQ(r.added.columns[0].second, QStringLiteral("CL"));
    // Named as the tools name theirs: the data file's name and the moment, to the second.
    EXPECT_EQ(r.safetyCopy, onPostgres() ? dataFile().database + QStringLiteral("_090724101530_old")
                                         : tempDir() + QLatin1Char('/') + QFileInfo(dataFile().path).completeBaseName()
                                               + QStringLiteral("_090724101530.OLD"));

    db::Connection c = db::Connection::open(dataFile());
    EXPECT_EQ(CompareDataFileStructure(c), 0);
    EXPECT_EQ(xxxRows(c), kRows);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM XXX WHERE CL IS NULL")).toInt(), 3);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Username FROM Userlog")).toString(), QStringLiteral("RAM"));
    c.exec(QStringLiteral("INSERT INTO Company (YearFrom, Yearto) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    c.exec(QStringLiteral("UPDATE XXX SET CL = 'X' WHERE Sno = 'Exam1'"));

    // The safety copy is the file as it was before.
    db::Connection old = openCopy(r.safetyCopy);
    EXPECT_EQ(xxxRows(old), kRows);
    EXPECT_EQ(CompareDataFileStructure(old), 2);
}

TEST_F(Upgrade, ComparesFilesByHowTheyAreReached)
{
    const db::ConnectionInfo fresh = makeDataFile(QStringLiteral("fresh"));
    EXPECT_EQ(CompareDataFileStructure(fresh), 0);
    EXPECT_EQ(CompareDataFileStructure(dataFile()), 2); // the older file lacks a table
    EXPECT_EQ(CompareDataFileStructure(fresh, dataFile()), 1);
    EXPECT_EQ(CompareDataFileStructure(dataFile(), dataFile()), 0);

    // A file that cannot be opened has no tables, and is not made by the comparison.
    db::ConnectionInfo missing = fresh;
    if (onPostgres())
        missing.database += QStringLiteral("_none");
    else
        missing.path = tempDir() + QStringLiteral("/none.db");
    EXPECT_EQ(CompareDataFileStructure(missing), 2);
    EXPECT_EQ(CompareDataFileStructure(fresh, missing), 1);
    EXPECT_FALSE(db::Schema::dataFileExists(missing));
}

TEST_F(Upgrade, NothingChangesWhileAnotherDesktopHasTheFileOpen)
{
    db::Connection other = openSecond();
    EXPECT_EQ(xxxRows(other).size(), 3);
    const UpgradeResult r = upgradeStructureInPlace(dataFile(), when);
    EXPECT_EQ(r.outcome, UpgradeResult::InUse) << qPrintable(r.message);
    EXPECT_TRUE(r.added.isEmpty());
    EXPECT_EQ(CompareDataFileStructure(other), 2);
    EXPECT_EQ(xxxRows(other), kRows);
    other.close();

    // Once it is closed there, the upgrade goes through.
    EXPECT_EQ(upgradeStructureInPlace(dataFile(), when).outcome, UpgradeResult::Upgraded);
}

TEST_F(Upgrade, AsksFirstAndReportsTheOutcome)
{
    QStringList shown;
    QList<bool> unasked;
    bool answer = false;
    auto previous = ui::Msg::setHandler([&](const ui::MsgRequest &req) {
        shown << req.text;
        unasked << req.unasked;
        return ui::MsgAnswer{answer, {}};
    });

    EXPECT_EQ(UpgradeDataFileStructure(dataFile()).outcome, UpgradeResult::Declined);
    EXPECT_EQ(shown, QStringList{structureQuestion(dataFile())});
    // It comes on its own as the file opens: a question that typing does not answer,
    // which says what Yes does (the safety copy, named) and what No leaves undone.
    EXPECT_EQ(unasked, QList<bool>{true});
    const QString question = structureQuestion(dataFile());
    EXPECT_TRUE(question.startsWith(QStringLiteral("Copy Data ???\rAre You Sure ?\r"))) << qPrintable(question);
    const QString shape = onPostgres() ? dataFile().database + QStringLiteral("_<ddmmyyhhmmss>_old")
                                       : QFileInfo(dataFile().path).completeBaseName() + QStringLiteral("_<ddmmyyhhmmss>.OLD");
    EXPECT_TRUE(question.contains(shape)) << qPrintable(question);
    EXPECT_FALSE(question.contains(tempDir() + QLatin1Char('/'))) << "no folder path in the question";
    EXPECT_TRUE(question.contains(QStringLiteral("the data file opens with its old structure"))) << qPrintable(question);
    {
        db::Connection c = db::Connection::open(dataFile());
        EXPECT_EQ(CompareDataFileStructure(c), 2); // unchanged
    }

    shown.clear();
    answer = true;
    const UpgradeResult r = UpgradeDataFileStructure(dataFile());
    EXPECT_EQ(r.outcome, UpgradeResult::Upgraded) << qPrintable(r.message);
    // The closing message names the safety copy made.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], structureQuestion(dataFile()));
    EXPECT_EQ(shown[1], QStringLiteral("Copy Data Successfully !!!\r") + safetyCopyWords(dataFile(), r.safetyCopy)
                            + QLatin1Char('\r') + keptCopiesWords(dataFile()));
    EXPECT_TRUE(shown[1].contains(QStringLiteral("1 safety copy of this data file is kept"))) << qPrintable(shown[1]);
    EXPECT_TRUE(shown[1].contains(QFileInfo(r.safetyCopy).fileName())) << qPrintable(shown[1]);

    // An up-to-date file opens without a question.
    shown.clear();
    EXPECT_EQ(UpgradeDataFileStructure(dataFile()).outcome, UpgradeResult::UpToDate);
    EXPECT_TRUE(shown.isEmpty());
    ui::Msg::setHandler(previous);
}

TEST_F(Upgrade, ABusyFileIsReportedNotAnnouncedAsCopied)
{
    QStringList shown;
    auto previous = ui::Msg::setHandler([&](const ui::MsgRequest &req) {
        shown << req.text;
        return ui::MsgAnswer{true, {}};
    });
    db::Connection other = openSecond();
    other.scalar(QStringLiteral("SELECT COUNT(*) FROM XXX"));
    EXPECT_EQ(UpgradeDataFileStructure(dataFile()).outcome, UpgradeResult::InUse);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_FALSE(shown[1].contains(QLatin1String("Successfully")));
    ui::Msg::setHandler(previous);
}

// A second upgrade in the same second keeps the first one's copy: each has its own.
TEST_F(Upgrade, TwoUpgradesInOneSecondKeepACopyEach)
{
    const UpgradeResult first = upgradeStructureInPlace(dataFile(), when);
    ASSERT_EQ(first.outcome, UpgradeResult::Upgraded) << qPrintable(first.message);
    {
        db::Connection c = db::Connection::open(dataFile());
        c.execScript(QStringLiteral("DROP TABLE Company; INSERT INTO XXX (Sno, Cn) VALUES ('Exam3', 'DESK-C')"));
    }
    const UpgradeResult second = upgradeStructureInPlace(dataFile(), when);
    ASSERT_EQ(second.outcome, UpgradeResult::Upgraded) << qPrintable(second.message);
    EXPECT_NE(second.safetyCopy, first.safetyCopy);
    QStringList copies = safetyCopiesOf(dataFile()), made{first.safetyCopy, second.safetyCopy};
    copies.sort();
    made.sort();
    EXPECT_EQ(copies, made);
    {
        db::Connection old = openCopy(first.safetyCopy); // as it was before the first
        EXPECT_EQ(xxxRows(old), kRows);
        EXPECT_LT(old.query(QStringLiteral("SELECT * FROM XXX WHERE 1 = 0")).fieldIndex(QStringLiteral("CL")), 0);
    }
    db::Connection old = openCopy(second.safetyCopy); // as it was before the second
    EXPECT_EQ(xxxRows(old).size(), 4);
    EXPECT_FALSE(old.query(QStringLiteral("SELECT * FROM XXX WHERE 1 = 0")).fieldIndex(QStringLiteral("CL")) < 0);
}

// A disk that fills up under the upgrade, at its safety copy or as it adds what is
// missing, is said in plain words (what failed, that the data file was not changed,
// what to do), never in the engine's; the data file is as it was, byte for byte, and
// nothing the upgrade made is left beside it (a copy being made, its journal) but a
// safety copy it finished.
TEST_F(Upgrade, AFullDiskIsSaidInPlainWordsAndLeavesTheFileAsItWas)
{
    struct Case {
        const char *step;
        qint64 room; // SQLite: what the disk holds beyond the copy (-1: half the copy)
    };
    const Case cases[] = {
        {"the safety copy of the data file could not be made", -1},
        {"the missing tables and columns could not be added", 40 * 1024},
    };
    if (onPostgres()) {
        // The server's disk_full, raised as the server raises it for a file it cannot
        // extend, as the upgrade adds a table or a column in its copy of the database.
        cnn() = db::Connection::open(dataFile());
        cnn().execScript(QStringLiteral(
            "CREATE FUNCTION test_full_disk() RETURNS event_trigger LANGUAGE plpgsql AS $$ BEGIN "
            "RAISE EXCEPTION 'could not extend file \"base/1/2\": No space left on device' USING ERRCODE = 'disk_full'; END $$; "
            "CREATE EVENT TRIGGER test_full_disk ON ddl_command_start WHEN TAG IN ('ALTER TABLE', 'CREATE TABLE') "
            "EXECUTE FUNCTION test_full_disk()"));
        cnn().close();
        const UpgradeResult r = upgradeStructureInPlace(dataFile(), when);
        EXPECT_EQ(r.outcome, UpgradeResult::Failed);
        // (The tests' server is reached through a socket of this computer.)
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("The disk of the database server of this computer is full: %1.\rThe "
                                                        "data file was not changed.\rMake room on the server's disk and open "
                                                        "the organisation again (the question comes again): ")
                                             .arg(QLatin1String(cases[1].step))))
            << qPrintable(r.message);
        for (const QString &part : dataFile().server.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_FALSE(r.message.contains(part.section(QLatin1Char('='), 1))) << qPrintable(r.message);
        EXPECT_FALSE(r.message.contains(QLatin1String("database or disk is full"))) << qPrintable(r.message);
        EXPECT_EQ(safetyCopiesOf(dataFile()), QStringList());
        db::Connection c = db::Connection::open(dataFile());
        EXPECT_EQ(CompareDataFileStructure(c), 2);
        EXPECT_EQ(xxxRows(c), kRows);
        return;
    }
    // The pupils' photos: more than SQLite's cache holds, as a school's data file is.
    {
        db::Connection c = db::Connection::open(dataFile());
        db::Transaction tx(c);
        for (int n = 1; n <= 30; ++n)
            c.exec(QStringLiteral("INSERT INTO Spic (Sno, Spic) VALUES (?, ?)"),
                   {QString::number(n), QByteArray(100 * 1024, char('a' + n % 26))});
        tx.commit();
    }
    const QString home = tempDir();
    auto files = [&] {
        QMap<QString, QByteArray> out;
        for (const QString &name : QDir(home).entryList(QDir::Files | QDir::Hidden)) {
            QFile f(QDir(home).filePath(name));
            QCryptographicHash hash(QCryptographicHash::Sha256);
            if (f.open(QIODevice::ReadOnly))
                hash.addData(&f);
            out.insert(name, hash.result());
        }
        return out;
    };
    // The size of the safety copy, as the upgrade makes it.
    qint64 copySize = 0;
    {
        QTemporaryDir elsewhere;
        db::Connection c = db::Connection::open(dataFile());
        db::Schema::copySqliteFile(c, elsewhere.filePath(QStringLiteral("copy.db")));
        copySize = QFileInfo(elsewhere.filePath(QStringLiteral("copy.db"))).size();
    }
    int second = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        QMap<QString, QByteArray> before = files();
        UpgradeResult r;
        {
            test::FullDisk full(home, c.room < 0 ? copySize / 2 : copySize + c.room);
            r = upgradeStructureInPlace(dataFile(), when.addSecs(++second));
        }
        EXPECT_EQ(r.outcome, UpgradeResult::Failed);
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("The disk that holds the home folder %1 is full: %2.\rThe data file "
                                                        "was not changed.\rMake room on that disk and open the "
                                                        "organisation again (the question comes again): ")
                                             .arg(QDir::toNativeSeparators(home), QLatin1String(c.step))))
            << qPrintable(r.message);
        EXPECT_FALSE(r.message.contains(QLatin1String("database or disk is full"))) << qPrintable(r.message);
        if (!r.safetyCopy.isEmpty())
            before.insert(QFileInfo(r.safetyCopy).fileName(), files().value(QFileInfo(r.safetyCopy).fileName()));
        EXPECT_EQ(files().keys(), before.keys());
        EXPECT_EQ(files(), before) << "the data file is as it was";
    }
    db::Connection c = db::Connection::open(dataFile());
    EXPECT_EQ(CompareDataFileStructure(c), 2);
}

TEST_F(Upgrade, CommonFieldListBracketsNo)
{
    db::Connection c = db::Connection::open(dataFile());
    const QString list = CommonFieldList(QStringLiteral("XXX"), QStringLiteral("XXX"), c, c);
    EXPECT_EQ(list.toUpper(), QStringLiteral("SNO,TBLNAME,FLDNAME,FLDVALUE,CN,[NO],NAME,RUNID"));
    EXPECT_EQ(CommonFieldList(QStringLiteral("XXX"), QStringLiteral("XXX"), c, c, QStringLiteral(" cn , Name")).toUpper(),
              QStringLiteral("SNO,TBLNAME,FLDNAME,FLDVALUE,[NO],RUNID"));
    EXPECT_EQ(CommonFieldList(QStringLiteral("XXX"), QStringLiteral("NoSuchTable"), c, c), QString());
}

class RowCopy : public test::DbTest {};

TEST_F(RowCopy, ReplacesRowsOverSharedColumnsAndCountsRefusedRows)
{
    cnn().execScript(QStringLiteral(
        "INSERT INTO XXX (Sno, Cn) VALUES ('Exam1', 'DESK-A');"
        "INSERT INTO Company (YearFrom, Yearto) VALUES ('2024-04-01', '2025-03-31');"
        "CREATE TABLE TstUniq (Code VARCHAR(10), Note VARCHAR(10))"));
    // The first refused row comes after many good ones, beyond the first rows that go
    // to the other file together: none of those is lost or doubled.
    {
        db::Transaction tx(cnn());
        for (int i = 1; i <= 1200; ++i)
            cnn().exec(QStringLiteral("INSERT INTO TstUniq VALUES (?, 'many')"), {QStringLiteral("K%1").arg(i)});
        cnn().exec(QStringLiteral("INSERT INTO TstUniq VALUES ('K1000', 'again')"));
        tx.commit();
    }
    cnn().execScript(QStringLiteral("INSERT INTO TstUniq VALUES ('A', 'first'); INSERT INTO TstUniq VALUES ('A', 'second');"
                                    "INSERT INTO TstUniq VALUES ('B', 'third')"));
    for (int i = 1; i <= 3; ++i)
        cnn().exec(QStringLiteral("INSERT INTO Userlog (Username, Action) VALUES (?, 'Created')"),
                   {QStringLiteral("USER%1").arg(i)});

    const db::ConnectionInfo destInfo = makeDataFile(QStringLiteral("dest"));
    {
        db::Connection dest = db::Connection::open(destInfo);
        dest.execScript(QStringLiteral(
            "INSERT INTO Company (YearFrom) VALUES ('2001-01-01');"
            "ALTER TABLE Userlog DROP COLUMN Action;"
            "CREATE TABLE TstUniq (Code VARCHAR(10) PRIMARY KEY, Note VARCHAR(10))"));
    }
    const RowCopyReport r = CopyTableRowsToFile(dataFile(), destInfo);
    EXPECT_EQ(r.refusedRows, 2);
    ASSERT_EQ(r.problems.size(), 1);
    EXPECT_TRUE(r.problems[0].startsWith(QLatin1String("TstUniq"), Qt::CaseInsensitive)) << qPrintable(r.problems[0]);
    EXPECT_FALSE(r.complete());

    db::Connection dest = db::Connection::open(destInfo);
    EXPECT_EQ(dest.scalar(QStringLiteral("SELECT COUNT(*) FROM XXX")).toInt(), 0); // reservations stay behind
    EXPECT_EQ(dest.scalar(QStringLiteral("SELECT COUNT(*) FROM Company")).toInt(), 1);
    EXPECT_EQ(dest.query(QStringLiteral("SELECT YearFrom FROM Company")).next(), true);
    EXPECT_EQ(dest.scalar(QStringLiteral("SELECT Yearto FROM Company")).toString(), QStringLiteral("2025-03-31"));
    EXPECT_EQ(dest.scalar(QStringLiteral("SELECT COUNT(*) FROM Userlog")).toInt(), 3);
    EXPECT_EQ(dest.scalar(QStringLiteral("SELECT COUNT(*) FROM TstUniq")).toInt(), 1202);
    EXPECT_EQ(dest.scalar(QStringLiteral("SELECT Note FROM TstUniq WHERE Code = 'K1000'")).toString(), QStringLiteral("many"));
    // Keys that the database numbers go on after the copied ones.
    dest.exec(QStringLiteral("INSERT INTO Userlog (Username) VALUES ('USER4')"));
    EXPECT_EQ(dest.scalar(QStringLiteral("SELECT COUNT(DISTINCT Logno) FROM Userlog")).toInt(), 4);
}

// Every kind of value comes into the other file as it was stored: texts with the
// characters a copy's own format gives a meaning to, figures to their last digit, money
// beyond what a double holds, dates and times, pictures of every byte, and empty
// values left empty (not turned into empty texts, nor the reverse).
TEST_F(RowCopy, EveryValueIsCopiedAsItWasStored)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    QByteArray photo;
    for (int i = 0; i < 512; ++i)
        photo.append(char(i % 256));
    const QStringList remarks = {QStringLiteral("tab\there"), QStringLiteral("line\nand\r\nmore"),
                                 QStringLiteral("back\\slash \\N \\."), QStringLiteral("it's \"quoted\", comma"),
                                 QStringLiteral("\u20b9 500 \u0928\u092e\u0938\u094d\u0924\u0947"), QString(), QStringLiteral("")};
    {
        db::Transaction tx(cnn());
        for (int i = 0; i < int(remarks.size()); ++i)
            cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount, Remarks) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("V%1").arg(i), Date(2024, 4, 1).addDays(i), i + 1,
                        Money::fromPaise(9007199254740993LL + i), Money::fromPaise(-1 - i),
                        remarks[i].isNull() ? db::Param() : db::Param(remarks[i])});
        cnn().exec(QStringLiteral("INSERT INTO Spic (Sno, Spic) VALUES ('1', ?), ('2', NULL)"), {photo});
        cnn().exec(QStringLiteral("INSERT INTO OpLibIsuue (Issueno, Qty, Returndate) VALUES (1, ?, NULL), (2, ?, ?)"),
                   {0.1 + 0.2, 1.0 / 3.0, Date(2025, 3, 31)});
        cnn().exec(QStringLiteral("INSERT INTO Userlog (Username, Udate, Utime) VALUES ('CLERK', ?, ?)"),
                   {Date(2024, 12, 17), QTime(23, 59, 58)});
        tx.commit();
    }
    const QStringList reads = {
        QStringLiteral("SELECT Mno, Mdate, Pcode, Dramount, Cramount, Remarks, Remarks IS NULL FROM Voucherdetail ORDER BY Mno"),
        QStringLiteral("SELECT Sno, Spic, Spic IS NULL FROM Spic ORDER BY Sno"),
        QStringLiteral("SELECT Issueno, Qty, Returndate FROM OpLibIsuue ORDER BY Issueno"),
        QStringLiteral("SELECT Username, Udate, Utime FROM Userlog WHERE Username = 'CLERK'"),
    };
    // Each row as its values joined by "|": NULL as such, a picture's bytes in hex.
    auto rowsOf = [](db::Connection &c, const QString &sql) {
        QStringList out;
        auto rs = c.query(sql);
        while (rs.next()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(i);
                row << (v.isNull()                                   ? QStringLiteral("NULL")
                        : v.typeId() == QMetaType::QByteArray ? QStringLiteral("0x") + QString::fromLatin1(v.toByteArray().toHex())
                                                                     : v.toString());
            }
            out << row.join(QLatin1Char('|'));
        }
        return out;
    };
    std::vector<QStringList> before;
    for (const QString &sql : reads)
        before.push_back(rowsOf(cnn(), sql));
    ASSERT_EQ(before[0].size(), remarks.size());

    const db::ConnectionInfo destInfo = makeDataFile(QStringLiteral("dest"));
    const RowCopyReport r = CopyTableRowsToFile(dataFile(), destInfo);
    EXPECT_TRUE(r.complete()) << qPrintable(r.problems.join(QStringLiteral("; ")));
    db::Connection dest = db::Connection::open(destInfo);
    for (qsizetype k = 0; k < reads.size(); ++k) {
        SCOPED_TRACE(reads[k].toStdString());
        EXPECT_EQ(rowsOf(dest, reads[k]).join(QLatin1Char('\n')), before[size_t(k)].join(QLatin1Char('\n')));
    }
    EXPECT_EQ(dest.scalar(QStringLiteral("SELECT Spic FROM Spic WHERE Sno = '1'")).toByteArray(), photo);
    EXPECT_EQ(dest.scalar(QStringLiteral("SELECT Remarks FROM Voucherdetail WHERE Mno = 'V1'")).toString(),
              QStringLiteral("line\nand\r\nmore"));
}

} // namespace

namespace {

class Indexes : public test::DbTest {};

// A data file made before the unique names came into the template gets their indexes
// when it opens; one whose stored names are not unique goes on without that index
// (and says which), every other index is still added.
TEST_F(Indexes, MissingIndexesAreAddedWhereTheRowsAllowThem)
{
    cnn().execScript(QStringLiteral("DROP INDEX Class_name_u; DROP INDEX State_name_u; DROP INDEX Operator_name_u"));
    cnn().execScript(QStringLiteral("INSERT INTO State (StateCode, State) VALUES (1, 'ASSAM');"
                                    "INSERT INTO State (StateCode, State) VALUES (2, 'assam ');"
                                    "INSERT INTO Class (Classcode, Class) VALUES (1, 'I')"));
    const IndexReport first = addMissingIndexes(cnn());
    QStringList added = first.added;
    added.sort(Qt::CaseInsensitive);
    EXPECT_EQ(added, (QStringList{"Class_name_u", "Operator_name_u"}));
    ASSERT_EQ(first.refused.size(), 1);
    EXPECT_TRUE(first.refused[0].startsWith(QLatin1String("State_name_u: "))) << qPrintable(first.refused[0]);
    EXPECT_THROW(cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (2, ' i')")), db::UniqueViolation);

    // Nothing more to add at the next opening; the refused one is tried again.
    const IndexReport second = addMissingIndexes(cnn());
    EXPECT_TRUE(second.added.isEmpty());
    EXPECT_EQ(second.refused.size(), 1);
    cnn().exec(QStringLiteral("DELETE FROM State WHERE StateCode = 2"));
    EXPECT_EQ(addMissingIndexes(cnn()).added, QStringList{"State_name_u"});
}

} // namespace

namespace {

class PlainTools : public test::DbTest {
protected:
    // The names of the data file's indexes, in lower case and in order.
    QStringList indexNames()
    {
        QStringList names;
        auto rs = cnn().query(onPostgres() ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()")
                                           : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
        while (rs.next())
            names << rs.text(0).toLower();
        names.sort();
        return names;
    }
    // What the stock SQLite tools meet in the file: its check's answer and the outcome
    // of a ledger line written by them, on a connection of the C library that knows
    // none of this program's functions.
    std::pair<QString, QString> checkedByPlainSqlite()
    {
        sqlite3 *db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(dataFile().path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_busy_timeout(db, 10000);
        QString check;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                check += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        } else {
            check = QString::fromUtf8(sqlite3_errmsg(db));
        }
        sqlite3_finalize(st);
        char *err = nullptr;
        const int rc = sqlite3_exec(db, "INSERT INTO Voucherdetail (Voucherno, Pcode, Mdate) VALUES ('MADJ12', 1, '2024-05-01')",
                                    nullptr, nullptr, &err);
        const QString insert = rc == SQLITE_OK ? QStringLiteral("inserted") : QString::fromUtf8(err);
        sqlite3_free(err);
        sqlite3_close(db);
        return {check, insert};
    }
};

// The reference-number index as data files had it, over the program's own val().
const char *const kOldReferenceNumberIndex =
    "CREATE INDEX Voucherdetail_refnumber ON Voucherdetail (rtrim(upper(trim(Voucherno)), '0123456789'), "
    "val(substr(upper(trim(Voucherno)), length(rtrim(upper(trim(Voucherno)), '0123456789')) + 1)))";

// A data file is a plain database: no index calls a function that only this program
// defines, so the stock sqlite3 shell checks it and writes a ledger line into it. A
// file made from the template is one; a file that still has the index of an earlier
// version becomes one as it opens, with the template's indexes and no other.
TEST_F(PlainTools, ADataFileNeedsNoFunctionOfTheProgram)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    const QStringList templateIndexes = indexNames();
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "a file with the earlier index, opened" : "a file made from the template");
        if (earlier) {
            for (const QString &name : templateIndexes)
                if (name.startsWith(QLatin1String("voucherdetail_ref")) && name != QLatin1String("voucherdetail_voucherno_ref"))
                    cnn().execScript(QStringLiteral("DROP INDEX ") + name);
            cnn().execScript(QString::fromLatin1(kOldReferenceNumberIndex));
            addMissingIndexes(cnn());
            EXPECT_EQ(indexNames(), templateIndexes);
        }
        if (onPostgres())
            continue;
        const auto [check, insert] = checkedByPlainSqlite();
        EXPECT_EQ(check.toStdString(), "ok");
        EXPECT_EQ(insert.toStdString(), "inserted");
    }
    // The program still finds the next reference of a prefix by the index, on both
    // backends (PostgreSQL told to use an index wherever one serves).
    EXPECT_EQ(HighestPrefixedNumber(QStringLiteral("MADJ"), QStringLiteral("Voucherno"), QStringLiteral("Voucherdetail"), cnn()),
              onPostgres() ? 0 : 12);
    const QString lookUp = QStringLiteral("SELECT MAX(%1) FROM Voucherdetail WHERE %2 = 'MADJ'")
                               .arg(referenceNumberSql(QStringLiteral("Voucherno")), referencePrefixSql(QStringLiteral("Voucherno")));
    if (onPostgres())
        cnn().execScript(QStringLiteral("SET enable_seqscan = off"));
    QStringList plan;
    auto rs = cnn().query((onPostgres() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + lookUp);
    while (rs.next())
        plan << rs.text(onPostgres() ? 0 : 3);
    EXPECT_TRUE(plan.join(QLatin1Char(' ')).contains(QLatin1String("voucherdetail_refnum"), Qt::CaseInsensitive))
        << qPrintable(plan.join(QLatin1Char(';')));
}

} // namespace
