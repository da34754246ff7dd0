// The map of the records that use a master's code, and the type-ahead of master lists.

#include "MastersFixture.h"

#include "common/References.h"
#include "masters/FindGridRowByPrefix.h"
#include "masters/MasterCatalogue.h"
#include "ui/FlexGrid.h"
#include "ui/Units.h"

#include <gtest/gtest.h>

using namespace raridi;

namespace {

// Checks two helpers of the master lists: the map that tells which records still use a master's
// code, and the search that follows a name as it is typed. The map tests store records or add
// lines to the map, then ask findUse or referencesTo what is found. Lines added with addReference
// stay in the shared map until resetReferences, so counts are compared with one taken beforehand.
// The search tests work on one small grid, where each call sorts by the current column and a match
// moves to the name column, so the result depends on the calls before it.
class References : public test::MastersTest {};

TEST_F(References, FindsUsesInTheTablesOfTheDataFile)
{
    cnn().exec(QStringLiteral("INSERT INTO State (StateCode, State) VALUES (1, 'BIHAR'), (2, 'ASSAM')"));
    // City.State holds the state's code, so this row uses BIHAR (1) and leaves ASSAM (2) unused.
    cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (1, 'PATNA', 1)"));
    cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, DefaultSession) VALUES (1, 3)"));

    auto stateUse = common::findUse(cnn(), QStringLiteral("State"), 1);
    ASSERT_TRUE(stateUse.has_value());
    // The use is reported by the caption of the kind of record, which inUseMessage later puts into
    // the refusal.
    EXPECT_EQ(stateUse->kindCaption, "City");
    EXPECT_FALSE(common::findUse(cnn(), QStringLiteral("State"), 2).has_value());

    // The bracketed name is the same table.
    auto sessionUse = common::findUse(cnn(), QStringLiteral("[Session]"), 3);
    ASSERT_TRUE(sessionUse.has_value());
    EXPECT_EQ(sessionUse->kindCaption, "School Settings");
    EXPECT_EQ(common::inUseMessage(QStringLiteral("Session"), *sessionUse),
              "Session In Use By School Settings Record, Delete Not Allowed ???");
    // A code text that is no whole number above 0 has no uses.
    EXPECT_FALSE(common::findUse(cnn(), QStringLiteral("[Session]"), QStringLiteral("abc")).has_value());
}

TEST_F(References, SkipsTablesAndFieldsTheDataFileLacksAndReadsTextFieldsByTheirNumber)
{
    // Both added lines point at something the data file lacks, first a table and then a column.
    // findUse must pass over them and report no use instead of failing.
    common::addReference(QStringLiteral("Class"), QStringLiteral("Classcode"), QStringLiteral("NoSuchTable"),
                         QStringLiteral("Classcode"), QStringLiteral("Nothing"));
    common::addReference(QStringLiteral("Class"), QStringLiteral("Classcode"), QStringLiteral("City"),
                         QStringLiteral("NoSuchColumn"), QStringLiteral("Nothing"));
    EXPECT_FALSE(common::findUse(cnn(), QStringLiteral("Class"), 1).has_value());

    cnn().execScript(QStringLiteral("CREATE TABLE TstText (Code VARCHAR(10))"));
    // The field is text, so it is compared by the number it begins with: 12A counts as 12, while
    // NULL and the empty text hold no code.
    cnn().exec(QStringLiteral("INSERT INTO TstText (Code) VALUES ('12A'), (NULL), ('')"));
    common::addReference(QStringLiteral("Class"), QStringLiteral("Classcode"), QStringLiteral("TstText"),
                         QStringLiteral("Code"), QStringLiteral("Text Use"));
    struct Case {
        qint64 code;
        bool used;
    };
    // Code 1 guards against comparing by the first characters, as 12A also begins with 1. Code 0
    // guards against an empty text being read as 0 and taken for a use.
    for (const Case c : {Case{12, true}, Case{1, false}, Case{0, false}}) {
        auto use = common::findUse(cnn(), QStringLiteral("Class"), c.code);
        EXPECT_EQ(use.has_value(), c.used) << c.code;
    }
}

TEST_F(References, AddingALineTwiceKeepsOne)
{
    // The map may already hold lines for Caste, so the test looks at the growth and not at a fixed
    // number.
    const size_t before = common::referencesTo(QStringLiteral("Caste")).size();
    for (int i = 0; i < 2; ++i)
        common::addReference(QStringLiteral("Caste"), QStringLiteral("CasteCode"), QStringLiteral("Busstudent"),
                             QStringLiteral("Caste"), QStringLiteral("Bus Service"));
    // Two equal additions make one line, and the name in small letters finds the same list.
    EXPECT_EQ(common::referencesTo(QStringLiteral("caste")).size(), before + 1);
    common::resetReferences();
    // The reset removes the added line but keeps those that were there before.
    EXPECT_EQ(common::referencesTo(QStringLiteral("Caste")).size(), before);
}

TEST_F(References, EveryLineNamesAKnownMasterAndItsCodeField)
{
    for (const common::MasterReference &r : common::allReferences()) {
        SCOPED_TRACE((r.masterTable + " <- " + r.referencingTable + "." + r.referencingField).toStdString());
        QString codeField;
        // A table the catalogue does not find is accepted only if it is City, whose code field is
        // given here by hand.
        if (const masters::MasterDef *m = masters::findMasterByTable(r.masterTable))
            codeField = m->codeField;
        else if (common::referenceNameKey(r.masterTable) == "city")
            codeField = QStringLiteral("Citycode");
        ASSERT_FALSE(codeField.isEmpty()) << "not a master";
        // Both names are compared through their keys, so a difference in capitals does not count.
        EXPECT_EQ(common::referenceNameKey(r.codeField), common::referenceNameKey(codeField));
        EXPECT_FALSE(r.kindCaption.trimmed().isEmpty());
    }
}

// ---- the type-ahead of master lists ----------------------------------------------------

class FindGridRow : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setRows(5);
        grid.setCols(2);
        grid.setFixedRows(1);
        grid.setTextMatrix(0, 0, QStringLiteral("NO"));
        grid.setTextMatrix(0, 1, QStringLiteral("NAME"));
        // The codes tell number order from text order: as numbers 10 comes last, as text it would
        // come before 2. The names mix capitals, small letters and a leading blank to test how
        // they are compared.
        const char *rows[4][2] = {{"3", "RANCHI"}, {"1", "KOLKATA"}, {"2", "raipur"}, {"10", " NEW DELHI"}};
        for (int r = 0; r < 4; ++r) {
            grid.setTextMatrix(r + 1, 0, QString::fromLatin1(rows[r][0]));
            grid.setTextMatrix(r + 1, 1, QString::fromLatin1(rows[r][1]));
        }
        // The search sorts by the current column, so starting in column 0 makes the first sort go
        // by code.
        grid.setCurrentCell(1, 0);
    }
    QString currentName() const { return grid.TextMatrix(grid.Row(), 1); }
    QStringList codes() const
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, 0);
        return out;
    }
    ui::FlexGrid grid;
};

TEST_F(FindGridRow, FollowsTheTypedNameInTheOrderOfTheCurrentColumn)
{
    struct Step {
        const char *text;
        int row;            // returned
        const char *name;   // name of the current row afterwards
        int col;            // current column afterwards
    };
    // Each step goes on from the grid the previous one left.
    const Step steps[] = {
        {"", 1, "KOLKATA", 0},       // empty: sorted by code, row 1 current in column 0
        {"   ", 1, "KOLKATA", 0},    // blanks only count as empty
        {"ra", 2, "raipur", 1},      // sorted by code: KOLKATA 1, raipur 2, RANCHI 3, NEW DELHI 10
        {"RAN", 4, "RANCHI", 1},     // now sorted by name: " NEW DELHI", KOLKATA, raipur, RANCHI
        {" new", 1, " NEW DELHI", 1},// the name and the text are compared trimmed
        {"x", -1, " NEW DELHI", 1},  // no match: nothing moves
        {"KOLKATAS", -1, " NEW DELHI", 1}, // a name shorter than the text never matches
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.text);
        // For "ra" the grid is sorted by code, and raipur in row 2 comes before RANCHI in row 3.
        // That match makes the name column current, so "RAN" sorts by name and finds RANCHI in row
        // 4.
        EXPECT_EQ(masters::FindGridRowByPrefix(&grid, QString::fromLatin1(s.text)), s.row);
        // Checked apart from the returned row: after -1 the earlier row must still be current.
        EXPECT_EQ(currentName(), QString::fromLatin1(s.name));
        EXPECT_EQ(grid.Col(), s.col);
    }
}

TEST_F(FindGridRow, HighlightsOnlyTheCellFound)
{
    masters::FindGridRowByPrefix(&grid, QStringLiteral("kol"));
    // CellBackColor reads the current cell, and the search has just made the found cell current.
    EXPECT_EQ(grid.CellBackColor(), ui::vbColor(0x80C0FF));
    const int found = grid.Row();
    masters::FindGridRowByPrefix(&grid, QStringLiteral("ran"));
    grid.setCurrentCell(found, 1);
    EXPECT_NE(grid.CellBackColor(), ui::vbColor(0x80C0FF)) << "the cell left behind loses its colour";
}

TEST_F(FindGridRow, AGridWithOnlyItsHeadingFindsNothing)
{
    grid.setRows(1);
    EXPECT_EQ(masters::FindGridRowByPrefix(&grid, QStringLiteral("A")), -1);
    // An empty text returns row 1 when there are records; with the heading alone there is no such
    // row, so it gives -1 too.
    EXPECT_EQ(masters::FindGridRowByPrefix(&grid, QString()), -1);
}

} // namespace
