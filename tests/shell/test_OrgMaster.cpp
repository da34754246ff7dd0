// Organisation records: the data file and its first rows made whole or not at all,
// the checks of a short name, changes, renames and deletes with a backup copy.
#include "ShellFixture.h"

#include "common/OperatorSeed.h"
#include "db/Schema.h"
#include "shell/ModOrgMaster.h"
#include "shell/ModOrglist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace raridi;
using namespace raridi::shell;

namespace {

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

int masterRows(DataFiles &files)
{
    auto main = files.openMain();
    return main.scalar(QStringLiteral("SELECT COUNT(*) FROM Master")).toInt();
}

// A data-file store whose new data files lack the Dt table, so that the save fails
// half-way.
class BrokenFiles : public DataFiles {
public:
    explicit BrokenFiles(DataFiles &inner) : inner_(inner) {}
    db::Connection openMain() override { return inner_.openMain(); }
    db::ConnectionInfo info(const QString &n) const override { return inner_.info(n); }
    bool exists(const QString &n) override { return inner_.exists(n); }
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
    DataFiles &inner_;
};

} // namespace

class OrgMasterTest : public test::ShellHome {};

TEST_F(OrgMasterTest, NewOrganisationGetsItsDataFileAndFirstRows)
{
    OrgMaster m(files());
    Organisation o = org(QStringLiteral("1"), QStringLiteral("GREEN VALLEY SCHOOL"), QStringLiteral("GVS-2024"));
    o.address2 = QStringLiteral("MALL ROAD");
    o.headers[1] = QStringLiteral("AFFILIATED TO CBSE");
    o.footers[0] = QStringLiteral("THANK YOU");
    ASSERT_FALSE(m.check(o).has_value());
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
        EXPECT_FALSE(rs.next());
    }
    auto cnn = files().open(QStringLiteral("GVS-2024"));
    auto r = cnn.query(QStringLiteral("SELECT * FROM Raridi"));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.integer("Raridino"), 1);
    EXPECT_EQ(r.text("Raridiname"), QStringLiteral("GREEN VALLEY SCHOOL"));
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
    EXPECT_EQ(common::checkAdministrator(cnn, QStringLiteral("administrator"), QStringLiteral("secret1")),
              common::AdminCheck::Granted);
    EXPECT_EQ(common::checkAdministrator(cnn, QStringLiteral("Administrator"), QStringLiteral("secret2")),
              common::AdminCheck::Refused);
    cnn.exec(QStringLiteral("UPDATE Operator SET [group] = 2"));
    EXPECT_EQ(common::checkAdministrator(cnn, QStringLiteral("Administrator"), QStringLiteral("secret1")),
              common::AdminCheck::Refused);
}

TEST_F(OrgMasterTest, EntriesThatAreRefused)
{
    OrgMaster m(files());
    m.save(org(QStringLiteral("1"), QStringLiteral("FIRST"), QStringLiteral("ABC")), QStringLiteral("pw"));
    files().create(QStringLiteral("LOOSE")); // a data file that no organisation names

    struct Case {
        QString number, name, shortName, from, to;
        QString message;
        QString control;
    };
    const QString y1 = QStringLiteral("01/04/2024"), y2 = QStringLiteral("31/03/2025");
    const QString blank = QStringLiteral("  /  /    ");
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
        EXPECT_THROW(m.save(o, QStringLiteral("pw")), OrgError);
    }
    EXPECT_EQ(masterRows(files()), 1);
    // The organisation itself may keep its short name, in any case.
    EXPECT_FALSE(m.check(org(QStringLiteral("1"), QStringLiteral("FIRST"), QStringLiteral("abc"))).has_value());
    EXPECT_FALSE(m.check(org(QStringLiteral("01"), QStringLiteral("FIRST"), QStringLiteral("ABC"))).has_value());
}

TEST_F(OrgMasterTest, AFailedCreationLeavesNothingBehind)
{
    BrokenFiles broken(files());
    OrgMaster m(broken);
    try {
        m.save(org(QStringLiteral("1"), QStringLiteral("HALF"), QStringLiteral("HALF")), QStringLiteral("pw"));
        FAIL() << "the save should fail";
    } catch (const OrgError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("The organisation cannot be saved.")))
            << e.message().toStdString();
    }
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
    for (const auto &o : {a, b, c})
        m.save(o, QStringLiteral("pw"));

    auto main = files().openMain();
    const auto rows = loadOrganisationList(main);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].branch, QStringLiteral("S2024"));
    EXPECT_EQ(rows[1].branch, QStringLiteral("S2023"));
    EXPECT_EQ(rows[2].branch, QStringLiteral("S2022"));
    EXPECT_EQ(rows[0].period, QStringLiteral("01/04/24 - 31/03/25"));
    EXPECT_EQ(rows[0].cityState, QStringLiteral("DEHRADUN, UK"));
    EXPECT_EQ(rows[1].address, QStringLiteral("SECOND LINE"));
    EXPECT_EQ(rows[1].phone, QStringLiteral("111, 333"));
    EXPECT_TRUE(rows[2].phone.isEmpty());
    EXPECT_EQ(rows[1].compno, QStringLiteral("1"));
    EXPECT_EQ(nextOrganisationNumber(main), 4);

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
    EXPECT_EQ(joinFilled({QStringLiteral(" "), QStringLiteral("B")}), QStringLiteral(" , B"));
    EXPECT_EQ(periodText(Date(), Date(2025, 3, 31)), QStringLiteral(" - 31/03/25"));
}

TEST_F(OrgMasterTest, NextNumberReadsNumbersKeptAsText)
{
    auto main = files().openMain();
    EXPECT_EQ(nextOrganisationNumber(main), 1);
    main.exec(QStringLiteral("INSERT INTO Master (Compno, Datafile) VALUES ('07', 'A'), ('3', 'B'), ('X', 'C')"));
    EXPECT_EQ(nextOrganisationNumber(main), 8);
}

TEST_F(OrgMasterTest, ChangingKeepsStoredValuesRewritesLinesAndRenamesTheFile)
{
    OrgMaster m(files());
    Organisation o = org(QStringLiteral("7"), QStringLiteral("SCHOOL"), QStringLiteral("OLDNAME"));
    o.address1 = QStringLiteral("FIRST ADDRESS");
    o.headers[0] = QStringLiteral("LINE ONE");
    o.footers[2] = QStringLiteral("LAST FOOTER");
    m.save(o, QStringLiteral("pw"));
    {
        auto main = files().openMain();
        main.exec(QStringLiteral("UPDATE Master SET Compno = '07'"));
        auto cnn = files().open(QStringLiteral("OLDNAME"));
        cnn.exec(QStringLiteral("INSERT INTO MFBHF (Header1) VALUES ('EXTRA ROW')"));
    }

    // Shown as stored: address from the data file's settings row, lines, years.
    ShownOrganisation s = m.show(QStringLiteral("7"));
    ASSERT_TRUE(s.onFile);
    EXPECT_TRUE(s.dataFileFound);
    EXPECT_EQ(s.values.shortName, QStringLiteral("OLDNAME"));
    EXPECT_EQ(s.values.address1, QStringLiteral("FIRST ADDRESS"));
    EXPECT_EQ(s.values.headers[0], QStringLiteral("LINE ONE"));
    EXPECT_EQ(s.values.fromText, QStringLiteral("01/04/2024"));
    EXPECT_FALSE(m.show(QStringLiteral("8")).onFile);

    Organisation changed = s.values;
    changed.number = QStringLiteral("7");
    changed.shortName = QStringLiteral("NEWNAME");
    changed.address1.clear();           // an emptied box keeps the stored value
    changed.headers[0].clear();         // an emptied line empties the column
    changed.footers[2].clear();
    changed.toText = QStringLiteral("30/03/2025");
    ASSERT_FALSE(m.check(changed).has_value());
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
    EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM MFBHF")).toInt(), 1);
    EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT Header1 FROM MFBHF")).toString(), QStringLiteral("SCHOOL"));
    EXPECT_TRUE(cnn.scalar(QStringLiteral("SELECT Footer3 FROM MFBHF")).isNull());
    EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT Address1 FROM Raridi")).toString(), QStringLiteral("FIRST ADDRESS"));
    EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT Branchname FROM Raridi")).toString(), QStringLiteral("NEWNAME"));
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
        cnn.exec(QStringLiteral("UPDATE MFBHF SET Header5 = 'KEEP ME'"));
    }
    QString place, dropError;
    EXPECT_TRUE(m.remove(QStringLiteral("1"), &place, &dropError));
    EXPECT_TRUE(dropError.isEmpty()) << dropError.toStdString();
    EXPECT_EQ(masterRows(files()), 0);
    EXPECT_FALSE(files().exists(QStringLiteral("GONE")));
    ASSERT_FALSE(place.isEmpty());

    // The copy holds the data.
    db::ConnectionInfo copy = files().info(QStringLiteral("GONE"));
    if (onPostgres()) {
        copy.database = place;
    } else {
        copy.path = place;
    }
    ASSERT_TRUE(db::Schema::dataFileExists(copy));
    auto cnn = db::Connection::open(copy);
    EXPECT_EQ(cnn.scalar(QStringLiteral("SELECT Header5 FROM MFBHF")).toString(), QStringLiteral("KEEP ME"));
    if (!onPostgres()) {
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
    auto cnn = files().open(QStringLiteral("OPEN"));
    cnn.exec(QStringLiteral("UPDATE MFBHF SET Header5 = 'IN THE LOG'"));
    const QString place = files().backup(QStringLiteral("OPEN"));

    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {path, QStringLiteral("SELECT Header5 FROM MFBHF")});
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.readAllStandardOutput().trimmed(), QByteArray("IN THE LOG"));
    EXPECT_TRUE(QFile::exists(path + QStringLiteral("-wal"))) << "the shell removed the -wal of the open data file";
    auto copy = db::Connection::open(db::ConnectionInfo::sqlite(place));
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT Header5 FROM MFBHF")).toString(), QStringLiteral("IN THE LOG"));
}

TEST_F(OrgMasterTest, DeletingARowWhoseFileIsGone)
{
    OrgMaster m(files());
    m.save(org(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("NOFILE")), QStringLiteral("pw"));
    files().drop(QStringLiteral("NOFILE"));
    EXPECT_TRUE(m.remove(QStringLiteral("1")));
    EXPECT_EQ(masterRows(files()), 0);
}
