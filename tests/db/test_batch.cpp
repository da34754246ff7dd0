// Bulk rows through db::Batch: every row stored as written, all or none, and the
// caller's transaction unharmed by a refused row.

#include "support/TestDb.h"

using namespace raridi;
using namespace raridi::db;

namespace {

class DbBatch : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "CREATE TABLE Line (Id INTEGER NOT NULL, Qty DOUBLE PRECISION, Amt amount, Nm VARCHAR(40), "
            "D DATE, Pic blob); CREATE UNIQUE INDEX Line_Id ON Line (Id)"));
    }

    static QString insertSql()
    {
        return QStringLiteral("INSERT INTO Line (Id, Qty, Amt, Nm, D, Pic) VALUES (?, ?, ?, ?, ?, ?)");
    }

    // Row i: every kind of value, NULLs and a double that is whole in some rows.
    static Params rowAt(int i)
    {
        QByteArray pic;
        if (i % 50 == 0)
            pic = QByteArray::fromHex("00ff10") + QByteArray::number(i);
        return {i,
                i % 7 == 0 ? Param() : Param(i % 3 == 0 ? double(i) : i / 4.0),
                Money::fromPaise(qint64(i) * 101 - 5000),
                i % 11 == 0 ? Param() : Param(QStringLiteral("Line %1 'q' \"d\" ? [x] रारिडी").arg(i)),
                i % 13 == 0 ? Param() : Param(Date(2024, 4, 1).addDays(i % 365)),
                pic.isEmpty() ? Param() : Param(pic)};
    }

    int count(const QString &where = QStringLiteral("1 = 1"))
    {
        return cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Line WHERE ") + where).toInt();
    }
};

TEST_F(DbBatch, EveryRowIsStoredAsWrittenWhateverTheGroupsAre)
{
    // 1 row, and counts that end inside and on the edge of the sending groups.
    for (const int n : {1, 250, 1001}) {
        cnn().exec(QStringLiteral("DELETE FROM Line"));
        Batch b(cnn(), insertSql());
        for (int i = 1; i <= n; ++i)
            b.add(rowAt(i));
        EXPECT_EQ(b.finish(), n);
        ASSERT_EQ(count(), n);

        Recordset rs = cnn().query(QStringLiteral("SELECT Id, Qty, Amt, Nm, D, Pic FROM Line ORDER BY Id"));
        for (int i = 1; i <= n; ++i) {
            ASSERT_TRUE(rs.next());
            const Params want = rowAt(i);
            ASSERT_EQ(rs.integer("Id"), i);
            EXPECT_EQ(rs.isNull("Qty"), want[1].kind() == Param::Kind::Null) << i;
            EXPECT_DOUBLE_EQ(rs.number("Qty"), want[1].number()) << i;
            EXPECT_EQ(rs.money("Amt").paise(), want[2].integer()) << i;
            EXPECT_EQ(rs.isNull("Nm"), want[3].kind() == Param::Kind::Null) << i;
            EXPECT_EQ(rs.text("Nm"), want[3].text()) << i;
            EXPECT_EQ(rs.text("D"), want[4].text()) << i;
            EXPECT_EQ(rs.blob("Pic"), want[5].blob()) << i;
        }
    }
}

TEST_F(DbBatch, ARefusedRowUndoesTheBatchAndTheCallersTransactionGoesOn)
{
    cnn().exec(insertSql(), rowAt(700));
    struct Case {
        const char *what;
        Params bad;
        bool unique;
    };
    const Case cases[] = {
        {"a duplicate key", rowAt(700), true},
        {"a missing required value", {Param(), 1.0, Money(), "x", Date(), Param()}, false},
    };
    for (const Case &c : cases) {
        for (const int at : {3, 600}) { // in the first group, and in a later one
            Transaction tx(cnn());
            cnn().exec(insertSql(), rowAt(5000));
            bool refused = false;
            try {
                Batch b(cnn(), insertSql());
                for (int i = 1; i <= 900; ++i)
                    b.add(i == at ? c.bad : rowAt(i));
                b.finish();
            } catch (const UniqueViolation &) {
                refused = c.unique;
            } catch (const Error &) {
                refused = !c.unique;
            }
            EXPECT_TRUE(refused) << c.what << " at " << at;
            // The caller's work before the batch stands and can go on.
            cnn().exec(insertSql(), rowAt(5001));
            tx.commit();
            EXPECT_EQ(count(), 3) << c.what << " at " << at;
            EXPECT_EQ(count(QStringLiteral("Id IN (700, 5000, 5001)")), 3) << c.what << " at " << at;
            cnn().exec(QStringLiteral("DELETE FROM Line WHERE Id <> 700"));
        }
    }
}

TEST_F(DbBatch, AllOrNoneAndNothingAfterTheEnd)
{
    {
        Batch b(cnn(), insertSql());
        for (int i = 1; i <= 300; ++i)
            b.add(rowAt(i));
        // Left without finish(): nothing stays, including the groups already sent.
    }
    EXPECT_EQ(count(), 0);

    {
        // The caller's transaction rolled back takes a finished batch with it.
        Transaction tx(cnn());
        Batch b(cnn(), insertSql());
        for (int i = 1; i <= 10; ++i)
            b.add(rowAt(i));
        EXPECT_EQ(b.finish(), 10);
        EXPECT_THROW(b.add(rowAt(11)), Error);
        EXPECT_THROW(b.finish(), Error);
    }
    EXPECT_EQ(count(), 0);

    // After a refused row the batch takes no more.
    Batch b(cnn(), insertSql());
    b.add(rowAt(1));
    EXPECT_THROW(
        {
            b.add(rowAt(1));
            b.finish();
        },
        UniqueViolation);
    EXPECT_THROW(b.add(rowAt(2)), Error);
    EXPECT_EQ(count(), 0);
    // A row of the wrong width is refused at once.
    Batch w(cnn(), insertSql());
    EXPECT_THROW(w.add({1, 2.0}), Error);
}

TEST_F(DbBatch, OtherStatementsRunOncePerRow)
{
    {
        Batch b(cnn(), insertSql());
        for (int i = 1; i <= 400; ++i)
            b.add(rowAt(i));
        b.finish();
    }
    // An UPDATE per row, some rows matching nothing; a DELETE per row.
    Batch up(cnn(), QStringLiteral("UPDATE Line SET Nm = ?, Amt = Amt + ? WHERE Id = ? OR Id = ?"));
    for (int i = 1; i <= 250; ++i)
        up.add({QStringLiteral("u%1").arg(i), Money::fromPaise(1), i, i + 1000});
    EXPECT_EQ(up.finish(), 250);
    EXPECT_EQ(count(QStringLiteral("Nm LIKE 'u%'")), 250);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Amt FROM Line WHERE Id = 7")).toLongLong(), 7 * 101 - 5000 + 1);

    Batch del(cnn(), QStringLiteral("DELETE FROM Line WHERE Id = ?"));
    for (int i = 1; i <= 400; i += 2)
        del.add({i});
    EXPECT_EQ(del.finish(), 200);
    EXPECT_EQ(count(), 200);
}

} // namespace
