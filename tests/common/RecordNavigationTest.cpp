// The number box keys (Insert, PageUp, PageDown, any other key) on numbered and
// prefixed keys, and the look-up boxes that resolve a code, name or second key.

#include "common/RecordNavigation.h"

#include "platform/ComputerName.h"
#include "support/TestDb.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::common;

namespace {

// Gives the tests small tables of their own, a known computer name and no rights hooks. Each test
// then puts a text in a line edit, hands it to one of the navigation functions with a key code or
// field names, and checks the text left in the box, the returned value and, for numbered records,
// the reservations made in XXX. The hooks and the computer name are shared by the whole program,
// so they are set before each test and cleared after it.
class Navigation : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // When the base class skips the test there may be no database to work on, so no table is
        // made.
        if (IsSkipped())
            return;
        platform::setComputerName(QStringLiteral("DESK-A"));
        // The rows are stored out of order, so stepping cannot lean on the order of entry. V10
        // beside V2 separates number order from text order, R1 is a key of another type, and class
        // 2 is named 10 so that digits can also be a name.
        cnn().execScript(QStringLiteral(
            "CREATE TABLE TstExam (Examno INTEGER, Examname VARCHAR(40));"
            "INSERT INTO TstExam (Examno) VALUES (3); INSERT INTO TstExam (Examno) VALUES (9);"
            "INSERT INTO TstExam (Examno) VALUES (5);"
            "CREATE TABLE TstVch (Vno VARCHAR(20));"
            "INSERT INTO TstVch VALUES ('V10'); INSERT INTO TstVch VALUES ('V2'); INSERT INTO TstVch VALUES ('V1');"
            "INSERT INTO TstVch VALUES ('V3'); INSERT INTO TstVch VALUES ('R1');"
            "CREATE TABLE TstClass (Classcode INTEGER, Classname VARCHAR(40), Regno VARCHAR(20));"
            "INSERT INTO TstClass VALUES (1, 'NURSERY', 'R-1'); INSERT INTO TstClass VALUES (2, '10', 'R-2');"
            "INSERT INTO TstClass VALUES (3, 'One', 'R-3')"));
        setRecordRights({});
    }
    void TearDown() override
    {
        // The hooks set by the tests refer to their local variables, so they must not outlive the
        // test.
        setRecordRights({});
        platform::setComputerName(QString());
        DbTest::TearDown();
    }
    qint64 reservationCount()
    {
        return cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM XXX")).toLongLong();
    }
};

// Key 33 steps to the next lower number and 34 to the next higher, stopping at the ends; 7, which
// is not stored, goes to its neighbours 5 or 9. From an empty box 34 gives the first number and 33
// gives nothing. The other keys leave the text alone and choose the buttons: mode 0 for the stored
// 5, mode 1 for 6 and for abc.
TEST_F(Navigation, NumberBoxKeys)
{
    std::vector<int> modes;
    setRecordRights({nullptr, [&](QWidget *, int mode) { modes.push_back(mode); }});
    struct Case {
        const char *text;
        int key;
        const char *after;
        int mode; // the button mode set, -1 none
    };
    const Case cases[] = {
        {"5", 33, "3", -1},  {"3", 33, "3", -1}, {"9", 34, "9", -1}, {"5", 34, "9", -1},
        {"", 34, "3", -1},   {"", 33, "", -1},   {"7", 33, "5", -1}, {"7", 34, "9", -1},
        {"5", 0, "5", 0},    {"6", 13, "6", 1},  {"abc", 65, "abc", 1},
    };
    for (const auto &c : cases) {
        modes.clear();
        QLineEdit box;
        box.setText(QString::fromLatin1(c.text));
        // The handler can change the key it is given, so it gets a copy and the table stays as it
        // is.
        int key = c.key;
        EXPECT_EQ(HandleRecordNumberKeys(key, &box, QStringLiteral("Examno"), QStringLiteral("TstExam"), nullptr, cnn()),
                  c.mode)
            << c.text << " key " << c.key;
        EXPECT_EQ(box.text(), QString::fromLatin1(c.after)) << c.text << " key " << c.key;
        // The hook is called once with the returned mode, and not at all when the key only steps.
        EXPECT_EQ(modes, c.mode < 0 ? std::vector<int>{} : std::vector<int>{c.mode}) << c.text << " key " << c.key;
    }
    EXPECT_EQ(reservationCount(), 0);
}

// The first hook sees the key before it acts and returns the key to go on with, so 0 cancels an
// Insert. When allowed, Insert ignores the 5 in the box and takes one more than the highest
// number, 9 + 1 = 10.
TEST_F(Navigation, InsertReservesTheNextNumberUnlessTheRightsRefuse)
{
    bool allowInsert = true;
    QWidget *seenForm = nullptr;
    setRecordRights({[&](QWidget *form, int key) {
                         seenForm = form;
                         return key == 45 && !allowInsert ? 0 : key;
                     },
                     nullptr});
    QWidget form;
    auto *box = new QLineEdit(&form);
    box->setText(QStringLiteral("5"));
    int key = 45;
    EXPECT_EQ(HandleRecordNumberKeys(key, box, QStringLiteral("Examno"), QStringLiteral("TstExam"), nullptr, cnn()),
              int(NewRecordButtons));
    EXPECT_EQ(box->text(), QStringLiteral("10"));
    EXPECT_EQ(seenForm, &form);
    // A reservation is stored under the table name followed by the number, with the name of the
    // computer that holds it.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Cn FROM XXX WHERE Sno = 'TstExam10'")).toString(),
              QStringLiteral("DESK-A"));

    allowInsert = false;
    box->setText(QStringLiteral("5"));
    key = 45;
    EXPECT_EQ(HandleRecordNumberKeys(key, box, QStringLiteral("Examno"), QStringLiteral("TstExam"), nullptr, cnn()),
              int(ExistingRecordButtons)); // only the buttons, from the number in the box
    // The refused Insert is carried on as key 0, which acts like any ordinary key: 5 is stored, so
    // the buttons for an existing record are set and no second reservation is made.
    EXPECT_EQ(key, 0);
    EXPECT_EQ(box->text(), QStringLiteral("5"));
    EXPECT_EQ(reservationCount(), 1);
}

// The keys of type V step as 1, 2, 3, 10, where text order would put V10 straight after V1. R1 is
// never reached, the case of the typed key does not matter, and Insert gives one more than the
// highest, V11.
TEST_F(Navigation, PrefixedKeysStepInNumberOrder)
{
    struct Case {
        const char *text;
        int key;
        const char *after;
    };
    const Case cases[] = {
        {"V10", 33, "V3"}, {"V3", 34, "V10"}, {"V2", 33, "V1"}, {"V1", 33, "V1"}, {"V10", 34, "V10"},
        {"X5", 33, "V10"}, // no match: the highest key of the type
        {"X5", 34, "X5"},  {"v2", 34, "V3"},  {"V2", 13, "V2"},
    };
    for (const auto &c : cases) {
        QLineEdit box;
        box.setText(QString::fromLatin1(c.text));
        qint64 start = 1;
        HandlePrefixedNumberKeys(QStringLiteral("V"), c.key, &box, QStringLiteral("Vno"), QStringLiteral("TstVch"),
                                 start, cnn());
        EXPECT_EQ(box.text(), QString::fromLatin1(c.after)) << c.text << " key " << c.key;
    }
    QLineEdit box;
    qint64 start = 1;
    HandlePrefixedNumberKeys(QStringLiteral("V"), 45, &box, QStringLiteral("Vno"), QStringLiteral("TstVch"), start, cnn());
    EXPECT_EQ(box.text(), QStringLiteral("V11"));
}

// The typed text may be a code, a name or, when a field for it is given, a second key; a match
// fills both boxes from the row found. Without a match the answer is false and both boxes keep
// their text. Blank input counts as answered but changes nothing. The apostrophe in it's must
// reach the query as data, not end a string there.
TEST_F(Navigation, LookupBoxFindsCodeNameOrSecondKey)
{
    struct Case {
        const char *typed;
        const char *extra;
        bool answer;
        const char *entryAfter;
        const char *codeAfter;
    };
    const Case cases[] = {
        {"  ", "Regno", true, "  ", "old"},
        {"1", "Regno", true, "NURSERY", "1"},
        {"10", "Regno", true, "10", "2"},       // no code 10: the class named 10
        {" one ", "Regno", true, "One", "3"},   // the name, trimmed, any case
        {"R-2", "Regno", true, "10", "2"},      // the second key
        {"R-2", "", false, "R-2", "old"},
        {"xyz", "Regno", false, "xyz", "old"},
        {"it's", "Regno", false, "it's", "old"},
    };
    for (const auto &c : cases) {
        QLineEdit entry, code;
        entry.setText(QString::fromLatin1(c.typed));
        code.setText(QStringLiteral("old"));
        EXPECT_EQ(FillCodeAndNameBoxes(&entry, &code, QStringLiteral("Classname"), QStringLiteral("Classcode"),
                                       QStringLiteral("TstClass"), QString::fromLatin1(c.extra), cnn()),
                  c.answer)
            << c.typed;
        EXPECT_EQ(entry.text(), QString::fromLatin1(c.entryAfter)) << c.typed;
        EXPECT_EQ(code.text(), QString::fromLatin1(c.codeAfter)) << c.typed;
    }
}

} // namespace
