// Combos kept in step with a master table, the typed-name check, and the membership
// tests on list boxes and grid columns.

#include "common/Combo.h"

#include "support/MsgScript.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::common;

namespace {

QStringList items(const QComboBox &c)
{
    QStringList out;
    for (int i = 0; i < c.count(); ++i)
        out << QStringLiteral("%1=%2").arg(c.itemText(i)).arg(c.itemData(i).toLongLong());
    return out;
}

class ComboTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript("CREATE TABLE TComboParty (Pcode INTEGER, Pname VARCHAR(40), Acctype VARCHAR(5))");
        add(3, "CASH", "11");
        add(1, "BANK", "11");
        add(2, "ANITA", "2");
        combo_.setEditable(true);
    }
    void add(qint64 code, const char *name, const char *type)
    {
        cnn().exec("INSERT INTO TComboParty (Pcode, Pname, Acctype) VALUES (?, ?, ?)", {code, name, type});
    }
    void refresh(int filter = 0)
    {
        RefreshComboFromTable(&combo_, "Pname", "Pcode", "TComboParty", "Acctype", filter, cnn());
    }
    QComboBox combo_;
};

TEST_F(ComboTest, FillsInNameOrderAndKeepsTheTypedText)
{
    combo_.setEditText("BA");
    refresh();
    EXPECT_EQ(items(combo_), (QStringList{"ANITA=2", "BANK=1", "CASH=3"}));
    EXPECT_EQ(combo_.currentText(), "BA");

    // Same count: nothing changes (a renamed row is not picked up).
    cnn().exec("UPDATE TComboParty SET Pname = 'BANK OF INDIA' WHERE Pcode = 1");
    refresh();
    EXPECT_EQ(items(combo_), (QStringList{"ANITA=2", "BANK=1", "CASH=3"}));

    cnn().exec("UPDATE TComboParty SET Pname = 'BANK' WHERE Pcode = 1");

    // One row more: exactly that row is appended at the end.
    add(7, "AARTI", "2");
    refresh();
    EXPECT_EQ(items(combo_), (QStringList{"ANITA=2", "BANK=1", "CASH=3", "AARTI=7"}));
    EXPECT_EQ(combo_.currentText(), "BA");
}

TEST_F(ComboTest, RemovesItemsWhoseRowsWereDeleted)
{
    refresh();
    cnn().exec("DELETE FROM TComboParty WHERE Pcode = 3");
    combo_.setEditText("typed");
    refresh();
    EXPECT_EQ(items(combo_), (QStringList{"ANITA=2", "BANK=1"}));
    EXPECT_EQ(combo_.currentText(), "typed");
}

TEST_F(ComboTest, FilterTakesRowsOfOneAccountType)
{
    refresh(11);
    EXPECT_EQ(items(combo_), (QStringList{"BANK=1", "CASH=3"}));
}

// A list that cannot be read stays as it was, and says that it is not the table's: once,
// though the refresh runs again each time the keyboard comes back to the combo (from the
// message itself), and again once it has been read and then fails anew.
TEST_F(ComboTest, FailingQueryLeavesTheListAndSaysSoOnce)
{
    test::MsgScript msgs;
    refresh();
    for (int i = 0; i < 2; ++i)
        RefreshComboFromTable(&combo_, "Pname", "Pcode", "NoSuchTable", {}, 0, cnn());
    EXPECT_EQ(items(combo_).size(), 3);
    ASSERT_EQ(msgs.count(), 1) << msgs.texts().join(" | ").toStdString();
    EXPECT_TRUE(msgs.last().startsWith(QStringLiteral("The list could not be read: "))) << msgs.last().toStdString();

    refresh();
    RefreshComboFromTable(&combo_, "Pname", "Pcode", "NoSuchTable", {}, 0, cnn());
    EXPECT_EQ(msgs.count(), 2);
}

TEST(MatchComboText, ChecksTheTypedNameAgainstTheItems)
{
    struct Case {
        QStringList list;
        const char *typed;
        bool ok;
        const char *code; // code box afterwards (it starts as "99")
    } cases[] = {
        {{"CASH", "BANK"}, "cash", true, "11"},
        {{"CASH", "BANK"}, "Bank", true, "12"},
        {{"CASH", "BANK"}, "", true, "99"},
        {{"CASH", "BANK"}, "CASHBOOK", false, ""},
        {{}, "CASH", false, ""}, // an empty list accepts no name
    };
    for (const Case &c : cases) {
        QComboBox combo;
        combo.setEditable(true);
        for (int i = 0; i < c.list.size(); ++i)
            combo.addItem(c.list[i], 11 + i);
        combo.setEditText(c.typed);
        QLineEdit code("99");
        EXPECT_EQ(MatchComboText(&combo, &code), c.ok) << c.typed;
        EXPECT_EQ(code.text(), c.code) << c.typed;
    }
}

TEST(ListAndGridMembership, CompareWithoutCaseAndSkipTheHeading)
{
    QListWidget list;
    list.addItems({"Science", "Maths"});
    EXPECT_TRUE(ListBoxContains(&list, "MATHS"));
    EXPECT_FALSE(ListBoxContains(&list, "Math"));

    ui::FlexGrid grid;
    grid.setRows(3);
    grid.setCols(2);
    grid.setFixedRows(1);
    grid.setTextMatrix(0, 1, "SUBJECT");
    grid.setTextMatrix(1, 1, "English");
    grid.setTextMatrix(2, 0, "Hindi");
    QLineEdit box("english");
    EXPECT_TRUE(GridColumnHasText(&box, &grid, 1));
    EXPECT_FALSE(GridColumnHasText("SUBJECT", &grid, 1)); // the heading never counts
    EXPECT_FALSE(GridColumnHasText("Hindi", &grid, 1));
    EXPECT_TRUE(GridColumnHasText("HINDI", &grid, 0));
    EXPECT_FALSE(GridColumnHasText("HINDI", &grid, 5));
}

} // namespace
