// Look-ups by code, the settings row, print form numbers, amount differences, folder
// tests, the voucher menu and the centring of a window.

#include "common/Lookup.h"

#include "common/AppState.h"
#include "db/Schema.h"
#include "support/TestDb.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::common;

namespace {

// Makes a table that the template does not (yet) hold, for the test's rows.
void ensureTable(db::Connection &cnn, const QString &name, const QString &ddl)
{
    // A table already in the catalogue is kept and ddl is ignored, so a test may rely only on
    // columns that both definitions have.
    if (!db::Schema::readCatalogue(cnn).table(name))
        cnn.execScript(ddl);
}

// Gives each test three rows that differ in how the code is written: a leading zero, a plain digit
// whose amount is NULL, and a code that is no number.
class LookupTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself before using the connection.
        if (IsSkipped())
            return;
        cnn().execScript("CREATE TABLE TLookupCode (Code VARCHAR(10), Name VARCHAR(40), Amt INTEGER)");
        cnn().exec("INSERT INTO TLookupCode (Code, Name, Amt) VALUES ('012', 'TWELVE', 5)");
        cnn().exec("INSERT INTO TLookupCode (Code, Name, Amt) VALUES ('7', 'SEVEN', NULL)");
        cnn().exec("INSERT INTO TLookupCode (Code, Name, Amt) VALUES ('x', 'NOT A NUMBER', 0)");
    }
};

TEST_F(LookupTest, FindsByTheNumericValueOfTheCode)
{
    struct Case {
        const char *key;
        const char *name; // nullptr: no value
    } cases[] = {
        {"12", "TWELVE"}, {"012", "TWELVE"}, {" 12 ", "TWELVE"}, {"7", "SEVEN"}, {"007", "SEVEN"},
        {"12.0", "TWELVE"}, {"", nullptr}, {"12A", nullptr}, {"13", nullptr}, {"x", nullptr},
        {"1; DROP TABLE TLookupCode", nullptr},
    };
    for (const Case &c : cases) {
        const QVariant v = LookupFieldByCode("Name", "Code", c.key, "TLookupCode", cnn());
        if (c.name)
            EXPECT_EQ(v.toString(), c.name) << c.key;
        else
            EXPECT_FALSE(v.isValid()) << c.key;
    }
    // Still three rows: the key holding SQL text was treated as a value and not run.
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM TLookupCode").toInt(), 3);
}

// A NULL field gives no value; a look-up that cannot read throws, for what it could not
// read is not a code without a name.
TEST_F(LookupTest, NullFieldGivesNoValueAndAFailedQueryThrows)
{
    EXPECT_FALSE(LookupFieldByCode("Amt", "Code", "7", "TLookupCode", cnn()).isValid());
    EXPECT_EQ(LookupFieldByCode("Amt", "Code", "12", "TLookupCode", cnn()).toInt(), 5);
    EXPECT_THROW(LookupFieldByCode("Name", "Code", "12", "NoSuchTable", cnn()), db::Error);

    // Inside a save, a failed look-up leaves the save's transaction usable.
    db::Transaction tx(cnn());
    cnn().exec("INSERT INTO TLookupCode (Code, Name) VALUES ('20', 'TWENTY')");
    // PostgreSQL refuses further statements in a transaction after one has failed, until a
    // rollback. The look-up therefore has to confine its own failure, or the read and the commit
    // below would fail too.
    EXPECT_THROW(LookupFieldByCode("Nope", "Code", "12", "TLookupCode", cnn()), db::Error);
    EXPECT_EQ(LookupFieldByCode("Name", "Code", "20", "TLookupCode", cnn()).toString(), "TWENTY");
    tx.commit();
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM TLookupCode").toInt(), 4);
}

TEST_F(LookupTest, SettingsRowFieldAndAMissingPrintForm)
{
    ensureTable(cnn(), "Raridi", "CREATE TABLE Raridi (CashAccno INTEGER, Branchname VARCHAR(50))");
    EXPECT_FALSE(GetRaridiField("CashAccno", cnn()).isValid()); // empty table
    cnn().exec("INSERT INTO Raridi (CashAccno, Branchname) VALUES (1, 'MAIN')");
    // The field name is matched without regard to case.
    EXPECT_EQ(GetRaridiField("cashaccno", cnn()).toInt(), 1);
    EXPECT_EQ(GetRaridiField("Branchname", cnn()).toString(), "MAIN");
    // An unknown field here gives no value, whereas LookupFieldByCode throws for one.
    EXPECT_FALSE(GetRaridiField("NoSuchField", cnn()).isValid());

    // The printable forms come from the output area (its tests find them by name).
    EXPECT_FALSE(GetPrintFormNo("Admission", cnn()).isValid());
}

TEST_F(LookupTest, VoucherMenuSkipsEmptyNamesAndReusesItemZero)
{
    ensureTable(cnn(), "Vchtype", "CREATE TABLE Vchtype (Sno INTEGER, Vchname VARCHAR(50))");
    cnn().exec("INSERT INTO Vchtype (Sno, Vchname) VALUES (3, 'RECEIPT')");
    cnn().exec("INSERT INTO Vchtype (Sno, Vchname) VALUES (4, '')");
    cnn().exec("INSERT INTO Vchtype (Sno, Vchname) VALUES (5, NULL)");
    cnn().exec("INSERT INTO Vchtype (Sno, Vchname) VALUES (1, 'JOURNAL')");

    QMenu menu;
    auto *first = menu.addAction("Voucher");
    first->setObjectName("MVCH(0)");
    QList<QAction *> items{first};
    // Four rows, of which the empty and the NULL name are left out. JOURNAL comes first although
    // it was inserted last.
    EXPECT_EQ(LoadVoucherTypeMenu(items, &menu, cnn()), 2);
    ASSERT_EQ(items.size(), 2);
    // The action already in the menu is given the first voucher type instead of being replaced, so
    // the menu ends with two entries, not three. Further actions are added with the next index in
    // their object name.
    EXPECT_EQ(items[0], first);
    EXPECT_EQ(items[0]->text(), "JOURNAL");
    EXPECT_EQ(items[0]->data().toString(), "1");
    EXPECT_EQ(items[1]->text(), "RECEIPT");
    EXPECT_EQ(items[1]->data().toString(), "3");
    EXPECT_EQ(items[1]->objectName(), "MVCH(1)");
    EXPECT_EQ(menu.actions().size(), 2);
}

TEST(AmountDifference, FormatsTheDifferenceOfTwoAmounts)
{
    struct Case {
        const char *a, *b, *text;
    } cases[] = {
        {"100", "25.5", "74.50"}, {"25.5", "100", "-74.50"}, {"", "12", "-12.00"},
        {"12", " ", "12.00"},     {"40", "40.00", "0.00"},   {"1 000", "0.01", "999.99"},
        {"abc", "", "0.00"},      {"123456789.12", "0", "123456789.12"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatAmountDifference(c.a, c.b), c.text) << c.a << " - " << c.b;
}

TEST(FolderTests, FilesAndSubFoldersIgnoreCase)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QFile f(home.filePath("Demandbills.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QDir(home.path()).mkdir("Backup");

    // appPath is shared by the whole program, so it is put back once the file checks are done.
    const QString before = app().appPath;
    app().appPath = home.path();
    EXPECT_TRUE(AppFolderFileExists("DEMANDBILLS.TXT"));
    EXPECT_FALSE(AppFolderFileExists("Vq_TempReport.rpt"));
    EXPECT_FALSE(AppFolderFileExists("Backup")); // a folder is no file
    app().appPath = before;

    EXPECT_TRUE(SubFolderExists(home.path(), "backup"));
    EXPECT_FALSE(SubFolderExists(home.path(), "Demandbills.txt"));
    // A parent folder that does not exist answers false like a missing sub-folder.
    EXPECT_FALSE(SubFolderExists(home.filePath("missing"), "Backup"));
}

TEST(CenterForm, PlacesTheWindowBelowTheCentreOfTheUpperScreen)
{
    // Left is half the spare width: (12000 - 5000) / 2 = 3500. For the top, 85% of the screen
    // height is halved, half the window height taken off and 1500 added: 9000 gives 7650, then
    // 3825 - 1500 + 1500 = 3825.
    struct Case {
        double sw, sh, ww, wh;
        int left, top;
    } cases[] = {
        {12000, 9000, 5000, 3000, 3500, 3825},  // 7650 \ 2 - 1500 + 1500
        {15360, 11520, 6000, 4000, 4680, 4396}, // 9792 \ 2 - 2000 + 1500
    };
    for (const Case &c : cases) {
        const QPoint p = CenterFormPosition(QSizeF(c.sw, c.sh), QSizeF(c.ww, c.wh));
        EXPECT_EQ(p.x(), c.left);
        EXPECT_EQ(p.y(), c.top);
    }
    // Halves round to even before the whole-number division: 2.5 -> 2, 3.5 -> 4.
    EXPECT_EQ(CenterFormPosition(QSizeF(10, 0), QSizeF(2.5, 0)).x(), 5 - 1);
    // 3.5 becomes 4, whose half is 2, so left is 3; cutting 3.5 down to 3 would give a half of 1
    // and a left of 4.
    EXPECT_EQ(CenterFormPosition(QSizeF(10, 0), QSizeF(3.5, 0)).x(), 5 - 2);
}

} // namespace
