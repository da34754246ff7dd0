// Organisation records: the data file and its first rows made whole or not at all,
// the checks of a short name, changes, renames and deletes with a backup copy, and
// none of a file that other programs have open.
#include "ShellFixture.h"

#include "common/OperatorSeed.h"
#include "db/Schema.h"
#include "platform/ComputerName.h"
#include "shell/ModOrgMaster.h"
#include "shell/ModOrglist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QThread>
#include <cstdio>

using namespace raridi;
using namespace raridi::shell;

namespace {

// Fills the fields that check() asks for; whatever else a test needs it sets itself. The dates
// stay text, day first, as typed into the form, so that tests can also pass dates that do not
// exist.
Organisation org(const QString &number, const QString &name, const QString &shortName,
                 const QString &from = QStringLiteral("01/04/2024"), const QString &to = QStringLiteral("31/03/2025"))
{
    Organisation o;
    o.number = number;
    o.name = name;
    o.shortName = shortName;
    o.fromText = from;
    o.toText = to;
    return o;
}

// Counts the organisations on record. Tests use it to show that a refused or failed save left no
// row in Master.
int masterRows(DataFiles &files)
{
    auto main = files.openMain();
    return main.scalar(QStringLiteral("SELECT COUNT(*) FROM Master")).toInt();
}

// A data-file store whose new data files lack the Dt table, so that the save fails
// half-way.
class BrokenFiles : public DataFiles {
public:
    // Wraps the test's own store instead of replacing it, so whatever a failed save leaves behind
    // can be looked for through files() afterwards.
    explicit BrokenFiles(DataFiles &inner) : inner_(inner) {}
    db::Connection openMain() override { return inner_.openMain(); }
    db::ConnectionInfo info(const QString &n) const override { return inner_.info(n); }
    bool exists(const QString &n) override { return inner_.exists(n); }
    // The file is made in full first and only then loses Dt. Creation therefore succeeds, and the
    // save fails later, when it comes to write the years, which is the point where there is
    // something to undo.
    void create(const QString &n) override
    {
        inner_.create(n);
        auto cnn = inner_.open(n);
        cnn.exec(QStringLiteral("DROP TABLE Dt"));
    }
    void drop(const QString &n) override { inner_.drop(n); }
    void rename(const QString &a, const QString &b) override { inner_.rename(a, b); }
    QString backup(const QString &n) override { return inner_.backup(n); }

private:
    // Not owned: the wrapped store has to outlive this object.
    DataFiles &inner_;
};

} // namespace

// Adds nothing of its own. files(), home() and onPostgres(), which the tests use, come from
// ShellHome.
class OrgMasterTest : public test::ShellHome {};

TEST_F(OrgMasterTest, NewOrganisationGetsItsDataFileAndFirstRows)
{
    OrgMaster m(files());
    Organisation o = org(QStringLiteral("1"), QStringLiteral("GREEN VALLEY SCHOOL"), QStringLiteral("GVS-2024"));
    o.address2 = QStringLiteral("MALL ROAD");
    // The arrays count from 0 and the columns from 1, so headers[1] is read back below as Header2
    // and footers[0] as Footer1.
    o.headers[1] = QStringLiteral("AFFILIATED TO CBSE");
    o.footers[0] = QStringLiteral("THANK YOU");
    // check() returns a refusal or nothing, so an empty result means the entry is accepted.
    ASSERT_FALSE(m.check(o).has_value());
    // The blanks around the password are deliberate: below it is verified as "secret1", so they
    // must not count as part of it.
    m.save(o, QStringLiteral(" secret1 "));

    ASSERT_TRUE(files().exists(QStringLiteral("GVS-2024")));
    {
        auto main = files().openMain();
        auto rs = main.query(QStringLiteral("SELECT * FROM Master"));
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.text("Compno"), QStringLiteral("1"));
        EXPECT_EQ(rs.text("Datafile"), QStringLiteral("GVS-2024"));
        EXPECT_EQ(rs.date("Fromyear"), Date(2024, 4, 1));
        EXPECT_EQ(rs.text("Address2"), QStringLiteral("MALL ROAD"));
        // A second next() that finds nothing proves there is exactly one row. The same is done for
        // each table below.
        EXPECT_FALSE(rs.next());
    }
    auto cnn = files().open(QStringLiteral("GVS-2024"));
    auto r = cnn.query(QStringLiteral("SELECT * FROM Raridi"));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.integer("Raridino"), 1);
    EXPECT_EQ(r.text("Raridiname"), QStringLiteral("GREEN VALLEY SCHOOL"));
    // The short name is kept twice, as Datafile in Master and as Branchname in the data file
    // itself, so a rename has to change both.
    EXPECT_EQ(r.text("Branchname"), QStringLiteral("GVS-2024"));
    EXPECT_FALSE(r.next());
    auto h = cnn.query(QStringLiteral("SELECT * FROM MFBHF"));
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.text("Header1"), QStringLiteral("GREEN VALLEY SCHOOL")); // line 1 empty: the name
    EXPECT_EQ(h.text("Header2"), QStringLiteral("AFFILIATED TO CBSE"));
    EXPECT_EQ(h.text("Footer1"), QStringLiteral("THANK YOU"));
    EXPECT_FALSE(h.next());
    auto d = cnn.query(QStringLiteral("SELECT * FROM Dt"));
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.date("Fromyear"), Date(2024, 4, 1));
    EXPECT_EQ(d.date("Toyear"), Date(2025, 3, 31));
    EXPECT_FALSE(d.next());

    // The first operator: Administrator of group 1, the password only as a hash.
    ASSERT_TRUE(common::hasOperatorTable(cnn));
    auto op = cnn.query(QStringLiteral("SELECT UserName, Password, [group] AS Grp FROM Operator"));
    ASSERT_TRUE(op.next());
    EXPECT_EQ(op.text("UserName"), QStringLiteral("Administrator"));
    EXPECT_EQ(op.integer("Grp"), 1);
    EXPECT_FALSE(op.text("Password").contains(QStringLiteral("secret1")));
    EXPECT_TRUE(common::verifyOperatorPassword(op.text("Password"), QStringLiteral("secret1")));
    // The operator's name is matched without regard to case, while the password has to be right.
    EXPECT_EQ(common::checkAdministrator(cnn, QStringLiteral("administrator"), QStringLiteral("secret1")),
              common::AdminCheck::Granted);
    EXPECT_EQ(common::checkAdministrator(cnn, QStringLiteral("Administrator"), QStringLiteral("secret2")),
              common::AdminCheck::Refused);
    // Moves the operator out of group 1 to show that name and password are not enough: with the
    // same password the check now refuses.
    cnn.exec(QStringLiteral("UPDATE Operator SET [group] = 2"));
    EXPECT_EQ(common::checkAdministrator(cnn, QStringLiteral("Administrator"), QStringLiteral("secret1")),
              common::AdminCheck::Refused);
}

TEST_F(OrgMasterTest, EntriesThatAreRefused)
{
    OrgMaster m(files());
    // Puts ABC on file so that "abc" in the cases below is a duplicate, which shows that short
    // names are compared without regard to case.
    m.save(org(QStringLiteral("1"), QStringLiteral("FIRST"), QStringLiteral("ABC")), QStringLiteral("pw"));
    // "loose" below meets this file without a Master row, so check() has to look at the data files
    // as well as at the organisations.
    files().create(QStringLiteral("LOOSE")); // a data file that no organisation names

    struct Case {
        QString number, name, shortName, from, to;
        QString message;
        // The box of the form that the refusal belongs to.
        QString control;
    };
    const QString y1 = QStringLiteral("01/04/2024"), y2 = QStringLiteral("31/03/2025");
    // What an unfilled date box of the form dd/mm/yyyy holds: the slashes with blanks between
    // them. It has to count as empty although the text is not.
    const QString blank = QStringLiteral("  /  /    ");
    // 31/02/2024 has the right shape but is no date, and gets the same message as an empty box. A
    // reserved name is shown in capitals however it was typed, while the name of an existing data
    // file is shown as typed.
    const Case cases[] = {
        {"", "X", "X1", y1, y2, "Please Enter Organisation/Branch No. !!!", "Text1"},
        {"0", "X", "X1", y1, y2, "Organisation/Branch No. Cannot be Zero ???", "Text1"},
        {"2", "   ", "X1", y1, y2, "Please Enter Organisation/Branch Name !!!", "Text10"},
        {"2", "X", " ", y1, y2, "Please Enter Organisation/Branch Short Name !!!", "Text26"},
        {"2", "X", "SCH 1", y1, y2, "Short Name May Hold Only Letters, Digits, ( ) And - ???", "Text26"},
        {"2", "X", "../ETC", y1, y2, "Short Name May Hold Only Letters, Digits, ( ) And - ???", "Text26"},
        {"2", "X", "A.B", y1, y2, "Short Name May Hold Only Letters, Digits, ( ) And - ???", "Text26"},
        {"2", "X", "MAIN", y1, y2, "Short Name MAIN Is Reserved By The Program ???", "Text26"},
        {"2", "X", "start", y1, y2, "Short Name START Is Reserved By The Program ???", "Text26"},
        {"2", "X", "abc", y1, y2, "Duplicate Short Name Not Allowed ???", "Text26"},
        {"2", "X", "loose", y1, y2, "A Data File Named loose Exists Already ???", "Text26"},
        {"2", "X", "X1", blank, y2, "Please Enter Year From !!!", "MaskEdBox1"},
        {"2", "X", "X1", "31/02/2024", y2, "Please Enter Year From !!!", "MaskEdBox1"},
        {"2", "X", "X1", y1, blank, "Please Enter Year To !!!", "MaskEdBox2"},
        {"2", "X", "X1", y2, y1, "Year From Cannot be After Year To ???", "MaskEdBox1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shortName.toStdString() + " / " + c.message.toStdString());
        const Organisation o = org(c.number, c.name, c.shortName, c.from, c.to);
        const auto r = m.check(o);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->message, c.message);
        EXPECT_EQ(r->control, c.control);
        // save() has to refuse on its own what check() refuses, so that a caller who skips the
        // check cannot put such an entry on file.
        EXPECT_THROW(m.save(o, QStringLiteral("pw")), OrgError);
    }
    // Only FIRST is there: none of the refused saves above added a row.
    EXPECT_EQ(masterRows(files()), 1);
    // The organisation itself may keep its short name, in any case.
    EXPECT_FALSE(m.check(org(QStringLiteral("1"), QStringLiteral("FIRST"), QStringLiteral("abc"))).has_value());
    // "01" and the stored "1" are the same number, so this is organisation 1 keeping its own short
    // name, not a second one taking it.
    EXPECT_FALSE(m.check(org(QStringLiteral("01"), QStringLiteral("FIRST"), QStringLiteral("ABC"))).has_value());
}

// A new organisation is spread over two places, a row in Master and a data file, and a failure
// between them must take back both.
TEST_F(OrgMasterTest, AFailedCreationLeavesNothingBehind)
{
    BrokenFiles broken(files());
    OrgMaster m(broken);
    try {
        m.save(org(QStringLiteral("1"), QStringLiteral("HALF"), QStringLiteral("HALF")), QStringLiteral("pw"));
        // Reached only if save() did not throw. FAIL records the error and returns, so the checks
        // after the handler do not run.
        FAIL() << "the save should fail";
    } catch (const OrgError &e) {
        // Only the opening words are compared; what follows them is left open and printed if the
        // check fails.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("The organisation cannot be saved.")))
            << e.message().toStdString();
    }
    // A file left here would block the next attempt, since check() refuses a short name whose data
    // file exists already. A row left in Master would name a data file that is not there.
    EXPECT_FALSE(files().exists(QStringLiteral("HALF")));
    EXPECT_EQ(masterRows(files()), 0);
}

TEST_F(OrgMasterTest, ListShowsNewestPeriodFirstWithJoinedColumns)
{
    OrgMaster m(files());
    Organisation a = org(QStringLiteral("1"), QStringLiteral("OLD YEAR"), QStringLiteral("S2023"),
                         QStringLiteral("01/04/2023"), QStringLiteral("31/03/2024"));
    a.address2 = QStringLiteral("SECOND LINE");
    a.phone1 = QStringLiteral("111");
    a.phone3 = QStringLiteral("333");
    Organisation b = org(QStringLiteral("2"), QStringLiteral("NEW YEAR"), QStringLiteral("S2024"));
    b.city = QStringLiteral("DEHRADUN");
    b.state = QStringLiteral("UK");
    Organisation c = org(QStringLiteral("3"), QStringLiteral("OLDEST"), QStringLiteral("S2022"),
                         QStringLiteral("01/04/2022"), QStringLiteral("31/03/2023"));
    // Saved as 2023, 2024, 2022. Neither this order nor its reverse is newest first, so the order
    // checked below must come from the periods.
    for (const auto &o : {a, b, c})
        m.save(o, QStringLiteral("pw"));

    auto main = files().openMain();
    const auto rows = loadOrganisationList(main);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].branch, QStringLiteral("S2024"));
    EXPECT_EQ(rows[1].branch, QStringLiteral("S2023"));
    EXPECT_EQ(rows[2].branch, QStringLiteral("S2022"));
    // The list shortens the years to two digits, although they were entered with four.
    EXPECT_EQ(rows[0].period, QStringLiteral("01/04/24 - 31/03/25"));
    EXPECT_EQ(rows[0].cityState, QStringLiteral("DEHRADUN, UK"));
    // The first address line is empty and leaves no separator in front of the second. The empty
    // second phone number is skipped in the same way.
    EXPECT_EQ(rows[1].address, QStringLiteral("SECOND LINE"));
    EXPECT_EQ(rows[1].phone, QStringLiteral("111, 333"));
    EXPECT_TRUE(rows[2].phone.isEmpty());
    EXPECT_EQ(rows[1].compno, QStringLiteral("1"));
    // Numbers 1, 2 and 3 are in use, so the next is one above the highest.
    EXPECT_EQ(nextOrganisationNumber(main), 4);

    // Pairs of a text to show and the organisation's number. Here organisation 1 with S2023 comes
    // first, not the newest period as in the rows above.
    const auto items = organisationListItems(main);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].first, QStringLiteral("S2023  ( OLD YEAR )"));
    EXPECT_EQ(items[0].second, QStringLiteral("1"));
}

TEST_F(OrgMasterTest, JoinedCells)
{
    EXPECT_EQ(joinFilled({QString(), QStringLiteral("B")}), QStringLiteral("B"));
    EXPECT_EQ(joinFilled({QStringLiteral("A"), QString(), QStringLiteral("C")}), QStringLiteral("A, C"));
    EXPECT_TRUE(joinFilled({QString(), QString()}).isEmpty());
    EXPECT_TRUE(joinFilled({QStringLiteral(" "), QString()}).isEmpty()); // nothing but blanks
    // Only empty parts are skipped, and a blank is not empty: " " and "B" give " , B". Blank parts
    // are dropped only when the whole result is blank, as in the line before.
    EXPECT_EQ(joinFilled({QStringLiteral(" "), QStringLiteral("B")}), QStringLiteral(" , B"));
    // A missing date gives an empty text, but the dash between the two stays.
    EXPECT_EQ(periodText(Date(), Date(2025, 3, 31)), QStringLiteral(" - 31/03/25"));
}

TEST_F(OrgMasterTest, NextNumberReadsNumbersKeptAsText)
{
    auto main = files().openMain();
    // An empty Master table starts the numbering at 1.
    EXPECT_EQ(nextOrganisationNumber(main), 1);
    // As text, '07' would sort before '3' and 'X' after both. Read as numbers they are 7 and 3,
    // 'X' does not count, and the next number is 8.
    main.exec(QStringLiteral("INSERT INTO Master (Compno, Datafile) VALUES ('07', 'A'), ('3', 'B'), ('X', 'C')"));
    EXPECT_EQ(nextOrganisationNumber(main), 8);
}

// Follows one organisation through being shown, changed and renamed. The settings are kept in more
// than one table and in two files, so each copy is checked after the change.
TEST_F(OrgMasterTest, ChangingKeepsStoredValuesRewritesLinesAndRenamesTheFile)
{
    OrgMaster m(files());
    Organisation o = org(QStringLiteral("7"), QStringLiteral("SCHOOL"), QStringLiteral("OLDNAME"));
    o.address1 = QStringLiteral("FIRST ADDRESS");
    o.headers[0] = QStringLiteral("LINE ONE");
    o.footers[2] = QStringLiteral("LAST FOOTER");
    m.save(o, QStringLiteral("pw"));
    {
        // The block ends both connections before the rename further down, so that this test's own
        // work does not keep OLDNAME open.
        auto main = files().openMain();
        // Stored with a leading zero while the test goes on asking for "7", so the row has to be
        // found by the value of its number.
        main.exec(QStringLiteral("UPDATE Master SET Compno = '07'"));
        auto cnn = files().open(QStringLiteral("OLDNAME"));
        // A second row of header lines, which the save below has to clear away.
        cnn.exec(QStringLiteral("INSERT INTO MFBHF (Header1) VALUES ('EXTRA ROW')"));
    }

    // Shown as stored: address from the data file's settings row, lines, years.
    ShownOrganisation s = m.show(QStringLiteral("7"));
    ASSERT_TRUE(s.onFile);
    // The row in Master and the data file are reported separately, because a row can outlive its
    // file.
    EXPECT_TRUE(s.dataFileFound);
    EXPECT_EQ(s.values.shortName, QStringLiteral("OLDNAME"));
    EXPECT_EQ(s.values.address1, QStringLiteral("FIRST ADDRESS"));
    EXPECT_EQ(s.values.headers[0], QStringLiteral("LINE ONE"));
    EXPECT_EQ(s.values.fromText, QStringLiteral("01/04/2024"));
    // An unknown number is no error for show(); it is reported through onFile.
    EXPECT_FALSE(m.show(QStringLiteral("8")).onFile);

    // Starts from the shown values, so the fields left alone go back to save() just as they were
    // read.
    Organisation changed = s.values;
    changed.number = QStringLiteral("7");
    changed.shortName = QStringLiteral("NEWNAME");
    changed.address1.clear();           // an emptied box keeps the stored value
    changed.headers[0].clear();         // an emptied line empties the column
    changed.footers[2].clear();
    changed.toText = QStringLiteral("30/03/2025");
    ASSERT_FALSE(m.check(changed).has_value());
    // No password is given: it serves the first operator of a new data file. The check at the end
    // shows that a change leaves the existing operator's password as it was.
    m.save(changed);

    EXPECT_FALSE(files().exists(QStringLiteral("OLDNAME")));
    ASSERT_TRUE(files().exists(QStringLiteral("NEWNAME")));
    auto main = files().openMain();
    auto rs = main.query(QStringLiteral("SELECT * FROM Master"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.text("Compno"), QStringLiteral("07")); // kept as stored
    EXPECT_EQ(rs.text("Datafile"), QStringLiteral("NEWNAME"));
    EXPECT_EQ(rs.text("Address1"), QStringLiteral("FIRST ADDRESS"));
    EXPECT_FALSE(rs.next());
    auto cnn = files().open(QStringLiteral("NEWNAME"));
    // The extra row is gone: a save leaves one row of lines, however many there were.
    EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM MFBHF")).toInt(), 1);
    // An emptied first header falls back to the organisation's name, as it does for a new
    // organisation. The emptied footer has no such stand-by and becomes NULL.
    EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT Header1 FROM MFBHF")).toString(), QStringLiteral("SCHOOL"));
    EXPECT_TRUE(cnn.scalar(QStringLiteral("SELECT Footer3 FROM MFBHF")).isNull());
    // The address is held in Master and in the data file, and an emptied box must leave both
    // copies alone.
    EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT Address1 FROM Raridi")).toString(), QStringLiteral("FIRST ADDRESS"));
    EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT Branchname FROM Raridi")).toString(), QStringLiteral("NEWNAME"));
    // The years were changed in the one row, not added as a second.
    EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Dt")).toInt(), 1);
    auto dt = cnn.query(QStringLiteral("SELECT Toyear FROM Dt"));
    ASSERT_TRUE(dt.next());
    EXPECT_EQ(dt.date("Toyear"), Date(2025, 3, 30));
    // The operator made with the file is still there.
    EXPECT_EQ(common::checkAdministrator(cnn, QStringLiteral("Administrator"), QStringLiteral("pw")),
              common::AdminCheck::Granted);
}

TEST_F(OrgMasterTest, DeleteKeepsABackupCopyFirst)
{
    OrgMaster m(files());
    m.save(org(QStringLiteral("1"), QStringLiteral("GONE"), QStringLiteral("GONE")), QStringLiteral("pw"));
    {
        auto cnn = files().open(QStringLiteral("GONE"));
        // A mark that a new data file would not have. Finding it in the copy proves that the copy
        // was taken from this file, with its later changes.
        cnn.exec(QStringLiteral("UPDATE MFBHF SET Header5 = 'KEEP ME'"));
    }
    // place receives where the backup copy was put, and dropError stays empty when the data file
    // could be removed as well.
    QString place, dropError;
    EXPECT_TRUE(m.remove(QStringLiteral("1"), &place, &dropError));
    EXPECT_TRUE(dropError.isEmpty()) << dropError.toStdString();
    EXPECT_EQ(masterRows(files()), 0);
    EXPECT_FALSE(files().exists(QStringLiteral("GONE")));
    ASSERT_FALSE(place.isEmpty());

    // The copy holds the data.
    db::ConnectionInfo copy = files().info(QStringLiteral("GONE"));
    // The connection details of the deleted file serve for its copy, with one part replaced: the
    // database name on PostgreSQL, the file path otherwise.
    if (onPostgres()) {
        copy.database = place;
    } else {
        copy.path = place;
    }
    // Checked before the copy is opened, so a missing copy fails as such and not as a missing
    // table in the query below.
    ASSERT_TRUE(db::Schema::dataFileExists(copy));
    auto cnn = db::Connection::open(copy);
    EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT Header5 FROM MFBHF")).toString(), QStringLiteral("KEEP ME"));
    if (!onPostgres()) {
        // Only the folder and the start of the name are fixed; the rest of the name is left open.
        EXPECT_TRUE(place.startsWith(home() + QStringLiteral("/Backup/GONE-")));
    }

    // A number without a row deletes nothing.
    EXPECT_FALSE(m.remove(QStringLiteral("5")));
}

// The backup copy of a data file is read through SQLite: a file that this program has
// open keeps its locks, so that another program opening and closing it meanwhile (the
// stock sqlite3 shell) leaves its -wal, and the copy holds what the -wal holds.
TEST_F(OrgMasterTest, TheBackupCopyOfAnOpenDataFileGoesThroughSqlite)
{
    if (onPostgres())
        GTEST_SKIP() << "a copy of the database made by the server";
    OrgMaster m(files());
    m.save(org(QStringLiteral("1"), QStringLiteral("OPEN"), QStringLiteral("OPEN")), QStringLiteral("pw"));
    const QString path = files().info(QStringLiteral("OPEN")).path;
    // Has to stay open to the end of the test. When the last connection to a database in WAL mode
    // closes, SQLite moves the log into the file and removes the -wal, and there would be nothing
    // left to check.
    auto cnn = files().open(QStringLiteral("OPEN"));
    cnn.exec(QStringLiteral("UPDATE MFBHF SET Header5 = 'IN THE LOG'"));
    // On POSIX systems a process loses its locks on a file as soon as it closes any descriptor of
    // it. A plain copy of the file made in this process would therefore drop the locks that cnn
    // relies on, without a sign of it here.
    const QString place = files().backup(QStringLiteral("OPEN"));

    QProcess shell;
    // It has to be another process: locks of this kind do not conflict within one process, so a
    // second connection here would not show whether they are still held.
    shell.start(QStringLiteral("sqlite3"), {path, QStringLiteral("SELECT Header5 FROM MFBHF")});
    // Also false when sqlite3 could not be started, so the test needs that program on the machine.
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.readAllStandardOutput().trimmed(), QByteArray("IN THE LOG"));
    // If the shell had found no locks, it would have taken itself for the last user and removed
    // the log on closing. The file still being there shows that cnn's locks survived the backup.
    EXPECT_TRUE(QFile::exists(path + QStringLiteral("-wal"))) << "the shell removed the -wal of the open data file";
    auto copy = db::Connection::open(db::ConnectionInfo::sqlite(place));
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT Header5 FROM MFBHF")).toString(), QStringLiteral("IN THE LOG"));
}

TEST_F(OrgMasterTest, DeletingARowWhoseFileIsGone)
{
    OrgMaster m(files());
    m.save(org(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("NOFILE")), QStringLiteral("pw"));
    // Removes the data file behind the organisation's back, so that Master names a file that is
    // not there.
    files().drop(QStringLiteral("NOFILE"));
    // There is nothing to back up or drop, and that must not stop the delete, or such a row could
    // never be removed.
    EXPECT_TRUE(m.remove(QStringLiteral("1")));
    EXPECT_EQ(masterRows(files()), 0);
}

namespace {

const char *const kOtherRole = "RARIDI_ORG_OTHER";    // "saver" or "reader"
const char *const kOtherFile = "RARIDI_ORG_FILE";     // the file's path, or the database
const char *const kOtherSigns = "RARIDI_ORG_SIGNS";   // where the signs are left

// Looks for the file about once a millisecond, for two minutes or a little more. The last look
// decides the result, so a file that appears just at the end still counts, and a timeout is
// returned as false.
bool waitFor(const QString &path)
{
    for (int i = 0; i < 120000 && !QFileInfo::exists(path); ++i)
        QThread::msleep(1);
    return QFileInfo::exists(path);
}

} // namespace

// Another program with an organisation's data file open, started by the test below:
// the saver saves a receipt every few milliseconds and prints each one it was told is
// saved; the reader reads once and stays. Both keep the file until told to stop.
TEST(OrgMasterOtherProgram, Child)
{
    // In an ordinary run of all tests the role is not set, and this test skips itself. It does its
    // work only when the test below starts the program again with the three variables.
    const QString role = qEnvironmentVariable(kOtherRole);
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as another program of OrgMasterTest";
    const QString file = qEnvironmentVariable(kOtherFile);
    const QString signs = qEnvironmentVariable(kOtherSigns);
    const bool postgres = qEnvironmentVariable("RARIDI_TEST_BACKEND") == QLatin1String("postgres");
    // Set before the connection is opened, so that a PostgreSQL session carries the name the other
    // test expects in the refusal, such as DESK-READER.
    platform::setComputerName(QStringLiteral("DESK-") + role.toUpper());
    auto cnn = db::Connection::open(postgres ? db::ConnectionInfo::postgres(qEnvironmentVariable("RARIDI_TEST_PG"), file)
                                             : db::ConnectionInfo::sqlite(file));
    // SQLite puts off opening the file until it is first used, so without this read the program
    // might not hold the file at all when it reports ready.
    cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM [Money]"));
    const QString stop = signs + QStringLiteral("/stop");
    // The reader leaves its sign and then only waits; its connection stays open, idle, until the
    // stop sign appears and the function returns.
    if (role != QLatin1String("saver")) {
        QFile(signs + QStringLiteral("/ready-") + role).open(QIODevice::WriteOnly);
        ASSERT_TRUE(waitFor(stop));
        return;
    }
    for (int n = 1; !QFileInfo::exists(stop); ++n) {
        // A failed save is printed and the loop goes on, so the other test learns of it from the
        // output instead of from a program that ended early.
        try {
            cnn.exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Pcode) VALUES (?, '2024-05-01', 500)"), {n});
            // Printed only after the insert has returned, and flushed at once because the output
            // is a pipe and would be buffered. What the other test reads is what this program was
            // told is saved.
            std::printf("SAVED %d\n", n);
            std::fflush(stdout);
        } catch (const db::Error &e) {
            std::printf("NOTSAVED %d %s\n", n, qPrintable(e.message()));
        }
        // The sign comes after the third try, so the delete and the rename meet a saver that is
        // already at work.
        if (n == 3)
            QFile(signs + QStringLiteral("/ready-") + role).open(QIODevice::WriteOnly);
        QThread::msleep(5);
    }
}

// An organisation whose data file other programs have open (one idle, one saving
// receipts) is neither deleted nor renamed, and the clerk is told why; every receipt
// the saver was told is saved is in the file. Once they have closed it, both go
// through.
TEST_F(OrgMasterTest, AnOrganisationOpenInOtherProgramsIsNeitherDeletedNorRenamed)
{
    // One case with an idle program only, and one where receipts are being written while the
    // delete and the rename are tried.
    struct Case {
        const char *shortName;
        QStringList roles;
    };
    const Case cases[] = {
        {"IDLE", {QStringLiteral("reader")}},
        {"BUSY", {QStringLiteral("reader"), QStringLiteral("saver")}},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shortName);
        const QString shortName = QString::fromLatin1(c.shortName);
        const QString no = QString::number(++number);
        OrgMaster m(files());
        m.save(org(no, QStringLiteral("SCHOOL ") + shortName, shortName), QStringLiteral("pw"));
        const db::ConnectionInfo info = files().info(shortName);

        // A new folder for each case; with a shared one the stop sign of the first case would end
        // the programs of the second at once.
        QTemporaryDir signs;
        // A QProcess ends its program when it is destroyed, so an ASSERT that leaves the test
        // early does not leave the others running.
        std::vector<std::unique_ptr<QProcess>> others;
        for (const QString &role : c.roles) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kOtherRole), role);
            env.insert(QString::fromLatin1(kOtherFile), onPostgres() ? info.database : info.path);
            env.insert(QString::fromLatin1(kOtherSigns), signs.path());
            p->setProcessEnvironment(env);
            // Starts this same test program again; /proc/self/exe is the link Linux keeps to it,
            // resolved here to the real path. The filter limits the new run to the one test
            // written for it.
            p->start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                     {QStringLiteral("--gtest_filter=OrgMasterOtherProgram.Child")});
            ASSERT_TRUE(p->waitForStarted());
            others.push_back(std::move(p));
        }
        // All of them must have the file open before the delete is tried, or it could go through
        // simply because it came first.
        for (const QString &role : c.roles)
            ASSERT_TRUE(waitFor(signs.filePath(QStringLiteral("ready-") + role))) << qPrintable(role);

        // PostgreSQL names the desktops by their sessions (an embedded file's plain
        // connections leave no mark).
        QStringList desktops;
        for (const QString &role : c.roles)
            desktops << QStringLiteral("DESK-") + role.toUpper();
        // For BUSY on PostgreSQL this reads "BUSY is open on another desktop (DESK-READER,
        // DESK-SAVER): close it there first". With an embedded file the part in brackets is left
        // out. The names are expected in the order of the roles above.
        const QString refusal = shortName + QStringLiteral(" is open on another desktop")
                                + (onPostgres() ? QStringLiteral(" (%1)").arg(desktops.join(QStringLiteral(", "))) : QString())
                                + QStringLiteral(": close it there first");
        try {
            m.remove(no);
            ADD_FAILURE() << "the delete went through";
        } catch (const OrgError &e) {
            EXPECT_EQ(e.message().toStdString(), refusal.toStdString());
        }
        // A refused delete must leave both halves, the row in Master and the data file.
        EXPECT_TRUE(m.show(no).onFile);
        EXPECT_TRUE(files().exists(shortName));

        // Reading is still allowed while others have the file open. The changed record is kept and
        // saved again, as it is, once they have closed it.
        Organisation renamed = m.show(no).values;
        renamed.number = no;
        renamed.shortName = shortName + QStringLiteral("-NEW");
        try {
            m.save(renamed);
            ADD_FAILURE() << "the rename went through";
        } catch (const OrgError &e) {
            EXPECT_EQ(e.message().toStdString(), refusal.toStdString());
        }
        try {
            // The same rename asked of the data files directly. The refusal has the same words but
            // arrives as db::Error, where OrgMaster throws OrgError.
            files().rename(shortName, shortName + QStringLiteral("-NEW"));
            ADD_FAILURE() << "the data file was renamed";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.message().toStdString(), refusal.toStdString());
        }
        // Neither attempt may be half done: the old short name is still on record, its file is
        // there, and there is none under the new name.
        EXPECT_EQ(m.show(no).values.shortName, shortName);
        EXPECT_TRUE(files().exists(shortName));
        EXPECT_FALSE(files().exists(shortName + QStringLiteral("-NEW")));

        // Creating the empty file is the whole signal; both roles look for its name.
        QFile(signs.filePath(QStringLiteral("stop"))).open(QIODevice::WriteOnly);
        QSet<qint64> saved;
        for (auto &p : others) {
            // The output is read after the program has ended, so it is complete, including
            // receipts saved while the delete and the rename were being refused.
            ASSERT_TRUE(p->waitForFinished(120000));
            const QString out = QString::fromUtf8(p->readAllStandardOutput());
            EXPECT_EQ(p->exitCode(), 0) << qPrintable(out) << qPrintable(QString::fromUtf8(p->readAllStandardError()));
            for (const QString &line : out.split(QLatin1Char('\n'))) {
                // A refused delete or rename must not cost the saver a receipt, so a single failed
                // save fails the test. These lines do not begin with "SAVED ", so the next check
                // does not take them for saved ones.
                if (line.startsWith(QLatin1String("NOTSAVED")))
                    ADD_FAILURE() << qPrintable(line);
                if (line.startsWith(QLatin1String("SAVED ")))
                    saved.insert(line.mid(6).toLongLong());
            }
        }
        if (c.roles.contains(QStringLiteral("saver"))) {
            // The saver reported ready only after its third receipt, so fewer would mean that
            // output was lost.
            EXPECT_GE(saved.size(), 3);
        }
        QSet<qint64> stored;
        // If the file were gone, the set would stay empty and the comparison below would show the
        // loss.
        if (files().exists(shortName)) {
            // Closed again at the end of the block, before the rename below, which would otherwise
            // meet a connection of this test.
            auto cnn = files().open(shortName);
            auto rs = cnn.query(QStringLiteral("SELECT Sno FROM [Money]"));
            while (rs.next())
                stored.insert(rs.integer("Sno"));
        }
        // Equal in both directions: no receipt reported as saved is missing, and none is in the
        // file without a report. For the idle case both sets are empty.
        EXPECT_EQ(stored, saved);

        // Closed there, the rename and the delete go through.
        m.save(renamed);
        EXPECT_FALSE(files().exists(shortName));
        ASSERT_TRUE(files().exists(renamed.shortName));
        QString place, dropError;
        EXPECT_TRUE(m.remove(no, &place, &dropError));
        EXPECT_TRUE(dropError.isEmpty()) << qPrintable(dropError);
        EXPECT_FALSE(m.show(no).onFile);
        EXPECT_FALSE(files().exists(renamed.shortName));
    }
}

// While a tool of another desktop is at work on an organisation's data file (Repair
// Database there holds it), its delete and its rename are refused in words that say so
// and name that tool and desktop, not "open on another desktop"; nothing changes.
TEST_F(OrgMasterTest, AnOrganisationAToolWorksOnIsNeitherDeletedNorRenamedAndTheToolIsNamed)
{
    OrgMaster m(files());
    m.save(org(QStringLiteral("1"), QStringLiteral("SCHOOL HELD"), QStringLiteral("HELD")), QStringLiteral("pw"));
    const QString refusal = QStringLiteral("HELD is being worked on by Repair Database on DESK-2: try again when it is done");
    // Read before the file is held, so that the attempts below need nothing but the save itself.
    Organisation renamed = m.show(QStringLiteral("1")).values;
    renamed.number = QStringLiteral("1");
    renamed.shortName = QStringLiteral("HELD-NEW");
    {
        // Holds the file from here to the end of the block. The text given is what the refusal
        // repeats after "is being worked on by", so a tool has to name itself and its desktop in
        // it.
        db::FileHold tool(files().info(QStringLiteral("HELD")), db::FileHold::Session::Keep,
                          QStringLiteral("Repair Database on DESK-2"));
        try {
            m.remove(QStringLiteral("1"));
            ADD_FAILURE() << "the delete went through";
        } catch (const OrgError &e) {
            EXPECT_EQ(e.message().toStdString(), refusal.toStdString());
        }
        try {
            m.save(renamed);
            ADD_FAILURE() << "the rename went through";
        } catch (const OrgError &e) {
            EXPECT_EQ(e.message().toStdString(), refusal.toStdString());
        }
    }
    // Looked at after the hold has ended: the row, the file and the short name are as they were
    // before the two attempts.
    EXPECT_EQ(m.show(QStringLiteral("1")).values.shortName, QStringLiteral("HELD"));
    EXPECT_TRUE(files().exists(QStringLiteral("HELD")));
    EXPECT_FALSE(files().exists(QStringLiteral("HELD-NEW")));
    // The tool done, the delete goes through.
    EXPECT_TRUE(m.remove(QStringLiteral("1")));
    // The same call that was refused under the hold has now removed the file, so the refusals left
    // nothing behind that stands in its way.
    EXPECT_FALSE(files().exists(QStringLiteral("HELD")));
}
