// The recycle bin's store: what an entry holds for the record a delete is about to
// remove, in a form that reads back to the same rows on both backends.

#include "common/RecycleBin.h"

#include "common/AppState.h"
#include "support/BooksCheck.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::common;

namespace {

// Runs SaveToRecycleBin against real tables and checks the result from both ends: entries() gives
// the stored text of DeleRec as it stands, and readRecycleEntry gives the rows built again from
// it. The signed-in user comes from the shared application state, so it is set before each test
// and cleared after it.
class RecycleStore : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        app().currentUser = QStringLiteral("ANITA");
    }
    void TearDown() override
    {
        app().currentUser.clear();
        DbTest::TearDown();
    }
    // The null flags stand beside the texts because an empty text alone would not tell an empty
    // field from one that was left NULL.
    struct Stored {
        QString rectype, recno, delby, mtbl, mfld, mfldval, dtbl, dfld, dfldval, dkeys, dtypes;
        bool dtblNull = false, dfldNull = false;
    };
    std::vector<Stored> entries()
    {
        std::vector<Stored> out;
        auto rs = cnn().query("SELECT * FROM DeleRec ORDER BY Sno");
        // The values are matched to the members of Stored by position, so the two lists must
        // change together.
        while (rs.next())
            out.push_back({rs.text("Rectype"), rs.text("Recno"), rs.text("Delby"), rs.text("MTBL"), rs.text("MFLD"),
                           rs.text("MFLDVAL"), rs.text("DTBL"), rs.text("DFLD"), rs.text("DFLDVAL"),
                           rs.text("DTBLNOFLD"), rs.text("DTBLNOFLDType"), rs.isNull("DTBL"), rs.isNull("DFLD")});
        return out;
    }
    void addOperator(int sno, const QString &name)
    {
        // The fraction in MRTStartno is there for the test that reads numbers back.
        cnn().exec("INSERT INTO Operator (Sno, [Date], UserName, [group], MRTStartno) VALUES (?, ?, ?, 2, 2.5)",
                   {sno, Date(2024, 4, 1), name});
    }
    void addRight(const char *table, int sno, const QString &menu)
    {
        // The table name is put into the statement because a placeholder can stand for a value but
        // not for a table. Rights and Formname are left NULL and show up as empty values in the
        // stored row.
        cnn().exec(QString("INSERT INTO %1 (Sno, MenuName, MenuIndex, RightName) VALUES (?, ?, 0, 'Entry')").arg(table),
                   {sno, menu});
    }
};

// One master table with two detail tables. Their key value is left empty, which makes the record's
// own number select their rows too.
RecycleCopy operatorCopy(const QString &no)
{
    return {"Operator Creation", no, "Sno", 1, "Operator",
            {{"OperatorRight", "Sno", 1, {}}, {"OperatorGroupRight", "Sno", 1, {}}}};
}

// The layout of the sections, case by case: which detail tables hold rows decides where
// the section separators stand, and item k always belongs to detail table k.
TEST_F(RecycleStore, SectionsKeepTheirPositions)
{
    struct Case {
        const char *name;
        bool rightRows;      // OperatorRight holds rows of the operator
        bool groupRightRows; // OperatorGroupRight holds rows
        const char *dfld;    // expected DFLD with R / G standing for the two field lists
        bool detailNull;     // DFLD and DFLDVAL left empty
    };
    const QString sep = "|D|Y|N|O|D|E|";
    const QString fields = "Sno,Rights,Formname,MenuName,MenuIndex,RightName";
    const Case cases[] = {
        {"both have rows", true, true, "R|G", false},
        {"last one empty leaves a trailing separator", true, false, "R|", false},
        {"first one empty: the section begins with the separator", false, true, "|G", false},
        {"none has rows", false, false, "", true},
    };
    int sno = 10;
    // Each round uses a new operator number, from 11 to 14, so rows left by earlier rounds are not
    // picked up. The bin is emptied so that the one entry found is this round's.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cnn().exec("DELETE FROM DeleRec");
        ++sno;
        addOperator(sno, QString("OP%1").arg(sno));
        if (c.rightRows) {
            addRight("OperatorRight", sno, "mnuA");
            addRight("OperatorRight", sno, "mnuB");
        }
        if (c.groupRightRows)
            addRight("OperatorGroupRight", sno, "mnuC");
        SaveToRecycleBin(cnn(), operatorCopy(QString::number(sno)));
        auto e = entries();
        ASSERT_EQ(e.size(), 1u);
        // Both table names, keys and key types are stored even when a table holds no rows; this is
        // what lets the sections be matched by position.
        EXPECT_EQ(e[0].dtbl, "OperatorRight,OperatorGroupRight");
        EXPECT_EQ(e[0].dkeys, "Sno,Sno");
        EXPECT_EQ(e[0].dtypes, "1,1");
        EXPECT_EQ(e[0].dfldNull, c.detailNull);
        QString expected = QString(c.dfld);
        // R has to be replaced before G: the field list contains capital R but no capital G, so
        // the other order would put a field list inside a field list. For "|G" the result is the
        // separator followed by the field list.
        expected.replace("R", fields).replace("G", fields).replace("|", sep);
        EXPECT_EQ(e[0].dfld, expected);
        // The rows: every row block ends with the row mark, one per row.
        const QStringList sections = e[0].dfldval.split(sep);
        // With no detail rows the field is empty and splits into a single section, so the two
        // sections are looked for only when something was stored.
        if (!c.detailNull) {
            ASSERT_EQ(sections.size(), 2);
            EXPECT_EQ(sections[0].count("|D|N|D|"), c.rightRows ? 2 : 0);
            EXPECT_EQ(sections[1].count("|D|N|D|"), c.groupRightRows ? 1 : 0);
            if (c.rightRows) {
                // For operator 11 the first row reads 11, two empty values for the NULL fields,
                // then mnuA, 0 and Entry, with the value mark between them and the row mark at the
                // end.
                EXPECT_TRUE(sections[0].startsWith(QString("%1|P|M|S||P|M|S||P|M|S|mnuA|P|M|S|0|P|M|S|Entry|D|N|D|").arg(sno)))
                    << sections[0].toStdString();
            }
        }
        // One master row, one row mark at its end; dates in ISO form.
        EXPECT_TRUE(e[0].mfldval.endsWith("|D|N|D|"));
        EXPECT_EQ(e[0].mfldval.count("|D|N|D|"), 1);
        // One arg call fills both places marked %1, the number and the name: 11 and OP11 in the
        // first round.
        EXPECT_TRUE(e[0].mfldval.startsWith(QString("%1|P|M|S|2024-04-01|P|M|S|OP%1|P|M|S|").arg(sno)))
            << e[0].mfldval.toStdString();
        // Read back, the sections pair with their tables.
        auto entry = readRecycleEntry(cnn(), cnn().scalar("SELECT MAX(Sno) FROM DeleRec").toLongLong());
        ASSERT_TRUE(entry);
        ASSERT_EQ(entry->details.size(), 2u);
        EXPECT_EQ(entry->details[0].table, "OperatorRight");
        // A detail table without rows still gets its place in the list, with no rows in it, so the
        // second item remains OperatorGroupRight when the first is empty.
        EXPECT_EQ(entry->details[0].rows.size(), c.rightRows ? 2u : 0u);
        EXPECT_EQ(entry->details[1].table, "OperatorGroupRight");
        EXPECT_EQ(entry->details[1].rows.size(), c.groupRightRows ? 1u : 0u);
    }
}

// What the entry's own fields hold: location, user, record number, and the cases where
// nothing is stored.
TEST_F(RecycleStore, EntryFieldsAndWhenNothingIsStored)
{
    cnn().exec("INSERT INTO Holiday (Sno, Remarks, Fromdate, Todate, Totaldays) VALUES (7, 'DIWALI', ?, ?, 3)",
               {Date(2024, 11, 1), Date(2024, 11, 3)});
    struct Case {
        const char *name;
        RecycleCopy copy;
        QString user;
        bool stored;
        const char *rectype;
        const char *delby;
    };
    // The location is tidied for the entry, while the record number is used in two ways: "7
    // (Diwali)" finds row 7 by its digits but is stored in full. A missing row or a blank table
    // name stores nothing and throws nothing, so the caller's delete can go on.
    const Case cases[] = {
        {"location trimmed and in capitals", {"  holiday master ", "7", "Sno", 1, "Holiday", {}}, "ANITA", true,
         "HOLIDAY MASTER", "ANITA"},
        {"number read by its leading digits", {"HOLIDAY", "7 (Diwali)", "Sno", 1, "Holiday", {}}, "ANITA", true,
         "HOLIDAY", "ANITA"},
        {"nobody logged in leaves Delby empty", {"HOLIDAY", "7", "Sno", 1, "Holiday", {}}, "", true, "HOLIDAY", ""},
        {"no row of that number", {"HOLIDAY", "8", "Sno", 1, "Holiday", {}}, "ANITA", false, "", ""},
        {"blank master table", {"HOLIDAY", "7", "Sno", 1, " ", {}}, "ANITA", false, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cnn().exec("DELETE FROM DeleRec");
        app().currentUser = c.user;
        SaveToRecycleBin(cnn(), c.copy);
        auto e = entries();
        if (!c.stored) {
            EXPECT_TRUE(e.empty());
            continue;
        }
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].rectype, c.rectype);
        EXPECT_EQ(e[0].recno, c.copy.recordNo); // as the caller passed it
        EXPECT_EQ(e[0].delby, c.delby);
        // The stored fields are those of the table itself, not those named in the insert, so
        // Changestamp is among them.
        EXPECT_EQ(e[0].mfld, "Sno,Remarks,Fromdate,Todate,Totaldays,Changestamp");
        // (the stamp the data file gave the period)
        EXPECT_EQ(e[0].mfldval, QString("7|P|M|S|DIWALI|P|M|S|2024-11-01|P|M|S|2024-11-03|P|M|S|3|P|M|S|%1|D|N|D|")
                                    .arg(cnn().scalar("SELECT Changestamp FROM Holiday WHERE Sno = 7").toLongLong()));
        EXPECT_TRUE(e[0].dtblNull); // no detail tables: the detail fields stay empty
        EXPECT_TRUE(e[0].dfldNull);
        EXPECT_TRUE(cnn().scalar("SELECT DTBLNOFLD FROM DeleRec").isNull());
    }
    // Deleted, entered again and deleted again: two entries side by side.
    app().currentUser = "ANITA";
    // The last round above emptied the bin and stored nothing, so the count of two comes from
    // these two calls alone.
    SaveToRecycleBin(cnn(), {"HOLIDAY", "7", "Sno", 1, "Holiday", {}});
    SaveToRecycleBin(cnn(), {"HOLIDAY", "7", "Sno", 1, "Holiday", {}});
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM DeleRec WHERE Recno = '7' AND Rectype = 'HOLIDAY'").toInt(), 2);
    // Date and time of the deletion.
    auto rs = cnn().query("SELECT Sdate, Stime FROM DeleRec ORDER BY Sno DESC");
    // Sorted by falling Sno, the first row is the newest entry.
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.date("Sdate"), Date::today());
    EXPECT_TRUE(rs.time("Stime").isValid());
}

// Values that the separators could break, nulls, money, numbers and bytes all read back
// as they were.
TEST_F(RecycleStore, ValuesReadBackExactly)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    struct Case {
        const char *name;
        QString remarks;
    };
    // Each text holds something the stored form uses itself: bars, commas, the value, row and
    // section marks, or the backslash of the escape. If one went in unescaped, the row would split
    // in the wrong place and its size would no longer equal the number of fields.
    const Case cases[] = {
        {"a bar", "A|B"},
        {"a separator inside", "x|P|M|S|y|D|N|D|z|D|Y|N|O|D|E|"},
        {"backslashes and the escape's own letters", "C:\\p\\c\\\\"},
        {"commas", "one, two,three"},
        {"a bar at the end", "ends|"},
        {"empty text", ""},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A number of its own for each round, V1, V2 and so on, keeps the master at exactly one
        // row.
        const QString mno = QString("V%1").arg(++n);
        cnn().exec("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount, Remarks, Purchase) "
                   "VALUES (?, ?, 4, ?, 0, ?, 1)",
                   {mno, Date(2025, 1, 31), Money::parse("1234.50"), c.remarks});
        // Key type 0 goes with a text key such as V1; the tables with a numbered Sno are given 1.
        SaveToRecycleBin(cnn(), {"VOUCHER", mno, "Mno", 0, "Voucherdetail", {}});
        auto entry = readRecycleEntry(cnn(), cnn().scalar("SELECT MAX(Sno) FROM DeleRec").toLongLong());
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->recordNo, mno);
        EXPECT_EQ(entry->master.keyType, 0);
        ASSERT_EQ(entry->master.rows.size(), 1u);
        const QStringList &f = entry->master.fields;
        const QStringList &row = entry->master.rows[0];
        ASSERT_EQ(row.size(), f.size());
        // Values are looked up by field name, so the checks do not depend on the order of the
        // table's columns.
        auto value = [&](const char *field) { return row[f.indexOf(field)]; };
        EXPECT_EQ(value("Remarks"), c.remarks);
        EXPECT_EQ(value("Mdate"), "2025-01-31");
        EXPECT_EQ(value("Dramount"), "123450"); // whole paise
        // A NULL reads back as an empty text, the same as the empty Remarks of the last case, so
        // the two cannot be told apart in the values read back.
        EXPECT_EQ(value("Voucherno"), "");      // null
        EXPECT_EQ(value("Purchase"), "1");
    }
    // Bytes are kept in hex; a number with a fraction in its shortest form.
    const QByteArray photo("\x00\x01|P|M|S|\xff", 11);
    // The bytes begin with a zero and contain the value mark. Kept as plain text they could be cut
    // short or split; in hex they hold neither.
    cnn().exec("INSERT INTO Spic (Sno, Spic) VALUES ('15', ?)", {photo});
    SaveToRecycleBin(cnn(), {"PHOTO", "15", "Sno", 1, "Spic", {}});
    auto pic = readRecycleEntry(cnn(), cnn().scalar("SELECT MAX(Sno) FROM DeleRec").toLongLong());
    ASSERT_TRUE(pic);
    ASSERT_EQ(pic->master.rows.size(), 1u);
    EXPECT_EQ(QByteArray::fromHex(pic->master.rows[0][1].toLatin1()), photo);
    addOperator(3, "RAVI");
    SaveToRecycleBin(cnn(), operatorCopy("3"));
    auto op = readRecycleEntry(cnn(), cnn().scalar("SELECT MAX(Sno) FROM DeleRec").toLongLong());
    ASSERT_TRUE(op);
    // The value written by addOperator, with no zeros added behind it.
    EXPECT_EQ(op->master.rows[0][op->master.fields.indexOf("MRTStartno")], "2.5");
}

// A detail table may be selected by a key value of its own (an admission keeps its
// student's ledger lines, found by the admission's reference, not by its number).
TEST_F(RecycleStore, DetailWithItsOwnKey)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    cnn().exec("INSERT INTO Admission (Admissionno, Studentname, Pcode) VALUES (12, 'ASHA', 907)");
    cnn().exec("INSERT INTO Voucherdetail (Mno, Voucherno, Pcode, Dramount) VALUES ('SFEE12', 'FEE12', 907, 50000)");
    // A line that carries the admission's own number, 12, in both Voucherno and Pcode. It would be
    // picked up if the detail's key value were ignored in favour of the record number.
    cnn().exec("INSERT INTO Voucherdetail (Mno, Voucherno, Pcode, Dramount) VALUES ('S12', '12', 12, 100)");
    // The same table is named three times, each time with its own field and value. The last value
    // matches no row, but its comma and bar show that key values are escaped as well.
    SaveToRecycleBin(cnn(), {"student admission", "12", "Admissionno", 1, "Admission",
                             {{"Voucherdetail", "Voucherno", 0, "FEE12"}, {"Voucherdetail", "Pcode", 1, "907"},
                              {"Voucherdetail", "Voucherno", 0, "a,b|c"}}});
    auto entry = readRecycleEntry(cnn(), cnn().scalar("SELECT MAX(Sno) FROM DeleRec").toLongLong());
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->details.size(), 3u);
    struct Expect {
        QString keyValue;
        int keyType;
        size_t rows;
    };
    // FEE12 and 907 each find the one line SFEE12, by different fields, and it is stored under
    // both. The third finds none and still keeps its key value and type.
    const Expect expect[] = {{"FEE12", 0, 1}, {"907", 1, 1}, {"a,b|c", 0, 0}};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(entry->details[k].keyValue, expect[k].keyValue);
        EXPECT_EQ(entry->details[k].keyType, expect[k].keyType);
        ASSERT_EQ(entry->details[k].rows.size(), expect[k].rows);
        if (expect[k].rows) {
            EXPECT_EQ(entry->details[k].rows[0][entry->details[k].fields.indexOf("Mno")], "SFEE12");
        }
    }
}

// The store runs in the delete's transaction: when it cannot keep the copy it throws,
// and the caller's delete goes with it.
TEST_F(RecycleStore, AFailedStoreRefusesTheDelete)
{
    cnn().exec("INSERT INTO Holiday (Sno, Remarks) VALUES (4, 'HOLI')");
    struct Case {
        const char *name;
        RecycleCopy copy;
        bool breakBin;
    };
    const Case cases[] = {
        {"the bin refuses the row", {"HOLIDAY", "4", "Sno", 1, "Holiday", {}}, true},
        {"a detail table cannot be read", {"HOLIDAY", "4", "Sno", 1, "Holiday", {{"NoSuchTable", "Sno", 1, {}}}},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Renaming the table makes the store fail in the database itself, with the holiday row
        // untouched.
        if (c.breakBin)
            cnn().execScript("ALTER TABLE DeleRec RENAME TO DeleRecAway");
        bool threw = false;
        try {
            // The copy comes before the delete in one transaction. The throw skips both the delete
            // and the commit, and leaving the block without a commit undoes whatever was done in
            // it.
            db::Transaction tx(cnn());
            SaveToRecycleBin(cnn(), c.copy);
            cnn().exec("DELETE FROM Holiday WHERE Sno = 4");
            tx.commit();
        } catch (const db::Error &) {
            threw = true;
        }
        // Put back outside the try block, so it happens whether or not the store threw; the counts
        // below and the next case need the table.
        if (c.breakBin)
            cnn().execScript("ALTER TABLE DeleRecAway RENAME TO DeleRec");
        EXPECT_TRUE(threw);
        // The holiday is still there and no part of an entry is left behind.
        EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM Holiday WHERE Sno = 4").toInt(), 1);
        EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM DeleRec").toInt(), 0);
    }
}

// Bars and commas divide the stored lists, so neither may appear in an escaped value. The
// backslash has to be escaped too: a value that already reads \p would otherwise come back as
// something else, and one that ends in a backslash would run into what follows it.
TEST(RecycleValueText, EscapesAreReversible)
{
    const QString values[] = {"", "plain", "|", "\\", "\\p", ",", "a|b,c\\d", "|P|M|S|", "trailing\\"};
    for (const QString &v : values) {
        const QString t = recycleValueText(v);
        EXPECT_FALSE(t.contains('|')) << v.toStdString();
        EXPECT_FALSE(t.contains(',')) << v.toStdString();
        EXPECT_EQ(recycleValueFromText(t), v);
    }
}

// A step is registered under a table name and found again whatever the case and with or without
// brackets, so the three spellings run the same step and the counter reaches 3. A table without a
// step gives an empty one, which tests as false and must not be called.
TEST(RecycleRestoreSteps, FoundByTableWithoutCaseOrBrackets)
{
    int ran = 0;
    addRestoreStep("[Vchtype]", [&](db::Connection &, const RecycleEntry &) { ++ran; });
    // The connection is never opened; the step ignores both of its arguments, so it needs no
    // database.
    db::Connection none;
    for (const char *name : {"Vchtype", "VCHTYPE", "[vchtype]"}) {
        RestoreStep step = restoreStepFor(name);
        ASSERT_TRUE(step) << name;
        step(none, RecycleEntry{});
    }
    EXPECT_EQ(ran, 3);
    EXPECT_FALSE(restoreStepFor("Party"));
}

} // namespace
