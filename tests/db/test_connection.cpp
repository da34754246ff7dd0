// Statements, parameters and results on the backend of this run.

#include "db/Internal.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cmath>
#include <limits>

using namespace raridi;
using namespace raridi::db;

namespace {

class DbConnection : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "CREATE TABLE Sample (Id INTEGER, Code BIGINT, Qty DOUBLE PRECISION, Amt amount, "
            "Nm VARCHAR(50), Memo TEXT, D DATE, T TIME, Ts TIMESTAMP, Flag SMALLINT, Pic blob)"));
    }

    void insertSample(int id, const Params &values)
    {
        Params p{id};
        p.insert(p.end(), values.begin(), values.end());
        cnn().exec(QStringLiteral("INSERT INTO Sample (Id, Code, Qty, Amt, Nm, Memo, D, T, Ts, Flag, Pic) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), p);
    }

    Recordset row(int id)
    {
        Recordset rs = cnn().query(QStringLiteral("SELECT * FROM Sample WHERE Id = ?"), {id});
        EXPECT_TRUE(rs.next()) << "no row " << id;
        return rs;
    }
};

TEST_F(DbConnection, ParametersOfEveryKindReadBackAsWritten)
{
    QByteArray pic;
    for (int i = 0; i < 256; ++i)
        pic.append(char(i));
    const QString name = QStringLiteral("O'Brien \"रारिडी\" ? [x] -- y");
    insertSample(1, {9000000000123LL, 2.75, Money::fromPaise(123456789), name, QStringLiteral("line1\nline2"),
                     Date(2024, 2, 29), QTime(14, 5, 9), QDateTime(QDate(2024, 3, 3), QTime(23, 59, 58)), true,
                     pic});

    Recordset rs = row(1);
    EXPECT_EQ(rs.integer("Code"), 9000000000123LL);
    EXPECT_DOUBLE_EQ(rs.number("Qty"), 2.75);
    EXPECT_EQ(rs.money("Amt"), Money::fromPaise(123456789));
    EXPECT_EQ(rs.text("Nm"), name);
    EXPECT_EQ(rs.text("Memo"), QStringLiteral("line1\nline2"));
    EXPECT_EQ(rs.date("D"), Date(2024, 2, 29));
    EXPECT_EQ(rs.text("D"), QStringLiteral("2024-02-29"));
    EXPECT_EQ(rs.time("T"), QTime(14, 5, 9));
    EXPECT_EQ(rs.dateTime("Ts"), QDateTime(QDate(2024, 3, 3), QTime(23, 59, 58)));
    EXPECT_TRUE(rs.boolean("Flag"));
    EXPECT_EQ(rs.integer("Flag"), 1);
    EXPECT_EQ(rs.blob("Pic"), pic);
    EXPECT_FALSE(rs.next());
    EXPECT_TRUE(rs.eof());

    // Numbers as text take their shortest form on both backends.
    EXPECT_EQ(rs.rowCount(), 1);
    Recordset t = cnn().query(QStringLiteral("SELECT Qty, Code, Amt FROM Sample"));
    ASSERT_TRUE(t.next());
    EXPECT_EQ(t.text("Qty"), QStringLiteral("2.75"));
    EXPECT_EQ(t.text("Code"), QStringLiteral("9000000000123"));
    EXPECT_EQ(t.value("Amt"), QVariant(qlonglong(123456789)));
}

TEST_F(DbConnection, NullsReadAsEmptyValuesAndAreToldApart)
{
    insertSample(1, {Param(), nullptr, Param::null(), Param(), Param(), Date(), QTime(), QDateTime(), Param(),
                     Param()});
    insertSample(2, {0, 0.0, Money(), QString(), QStringLiteral(""), Param(), Param(), Param(), false,
                     QByteArray()});

    Recordset n = row(1);
    for (const char *f : {"Code", "Qty", "Amt", "Nm", "Memo", "D", "T", "Ts", "Flag", "Pic"})
        EXPECT_TRUE(n.isNull(QString::fromLatin1(f))) << f;
    EXPECT_EQ(n.integer("Code"), 0);
    EXPECT_EQ(n.number("Qty"), 0.0);
    EXPECT_TRUE(n.money("Amt").isZero());
    EXPECT_EQ(n.text("Nm"), QString(""));
    EXPECT_FALSE(n.text("Nm").isNull());
    EXPECT_TRUE(n.date("D").isNull());
    EXPECT_FALSE(n.time("T").isValid());
    EXPECT_FALSE(n.dateTime("Ts").isValid());
    EXPECT_FALSE(n.value("Code").isValid());

    // A null QString binds as an empty text, not as NULL; zeros are not NULL.
    Recordset z = row(2);
    EXPECT_FALSE(z.isNull("Nm"));
    EXPECT_FALSE(z.isNull("Code"));
    EXPECT_FALSE(z.isNull("Amt"));
    EXPECT_FALSE(z.isNull("Flag"));
    EXPECT_FALSE(z.boolean("Flag"));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(*) FROM Sample WHERE Nm IS NULL")).toInt(), 1);
}

// Texts repeat from row to row (a class, a mode of payment), and the layer gives out a
// text it has made before when the bytes are the same: every row still reads as stored,
// however its texts stand to the rows before it and to the other columns.
TEST_F(DbConnection, TextsThatRepeatReadBackAsStoredRowAfterRow)
{
    struct Row {
        const char *nm;   // nullptr: NULL
        const char *memo;
    };
    const Row rows[] = {
        {"C", "C"},     {"C", "H"},      {"H", "C"},      {"", "C"},       {nullptr, ""},   {"C", nullptr},
        {"CC", "C"},    {"CD", "CC"},    {"DC", "CD"},    {"ळ", "ळ"},      {"ळ", "ल"},      {"ल", "ळ"},
        {"FEE OF APRIL", "FEE OF APRIL"}, {"FEE OF APRIL", "FEE OF MAY"}, {"FEE OF MAY", ""}, {"", nullptr},
    };
    auto param = [](const char *t) { return t ? Param(QString::fromUtf8(t)) : Param(); };
    for (int i = 0; i < int(std::size(rows)); ++i)
        cnn().exec(QStringLiteral("INSERT INTO Sample (Id, Nm, Memo) VALUES (?, ?, ?)"),
                   {i, param(rows[i].nm), param(rows[i].memo)});

    Recordset rs = cnn().query(QStringLiteral("SELECT Nm, Memo, Nm AS Again FROM Sample ORDER BY Id"));
    for (const Row &r : rows) {
        ASSERT_TRUE(rs.next());
        const QString nm = QString::fromUtf8(r.nm ? r.nm : ""), memo = QString::fromUtf8(r.memo ? r.memo : "");
        // Read in varying order, and twice: each time the row's own text.
        EXPECT_EQ(rs.text(1), memo) << r.nm;
        EXPECT_EQ(rs.text(0), nm) << r.nm;
        EXPECT_EQ(rs.text(2), nm) << r.nm;
        EXPECT_EQ(rs.text(0), nm) << r.nm;
        EXPECT_EQ(rs.isNull(0), r.nm == nullptr);
        EXPECT_FALSE(rs.text(0).isNull());
        EXPECT_EQ(rs.value(1), r.memo ? QVariant(memo) : QVariant()) << r.nm;
    }
    EXPECT_FALSE(rs.next());
}

// Values read as their text would, at the edges of each type, on every run of a
// statement (PostgreSQL sends the rows of a statement whose columns allow it in binary
// form): each getter gives the text form's value, the first time and the times after.
TEST_F(DbConnection, EveryRunOfAStatementReadsItsValuesAlike)
{
    // What each getter gives for one value; a date as ISO text ("" none).
    struct Reading {
        bool null;
        QString text;
        qint64 integer;
        double number;
        QString date;
        QByteArray blob;
        QVariant value;
    };
    auto readingOf = [](const Recordset &rs, int c) {
        return Reading{rs.isNull(c), rs.text(c),                            rs.integer(c),
                       rs.number(c), rs.date(c).isNull() ? QString() : rs.date(c).toIso(),
                       rs.blob(c),   rs.value(c)};
    };
    auto expectSame = [](const Reading &got, const Reading &want, const QString &what) {
        EXPECT_EQ(got.null, want.null) << qPrintable(what);
        EXPECT_EQ(got.text, want.text) << qPrintable(what);
        EXPECT_EQ(got.integer, want.integer) << qPrintable(what);
        if (std::isnan(want.number))
            EXPECT_TRUE(std::isnan(got.number)) << qPrintable(what);
        else
            EXPECT_EQ(got.number, want.number) << qPrintable(what);
        EXPECT_EQ(got.date, want.date) << qPrintable(what);
        EXPECT_EQ(got.blob, want.blob) << qPrintable(what);
        if (want.value.typeId() == QMetaType::Double && std::isnan(want.value.toDouble()))
            EXPECT_TRUE(std::isnan(got.value.toDouble())) << qPrintable(what);
        else
            EXPECT_EQ(got.value, want.value) << qPrintable(what);
    };
    const QVariant none;
    const QString hindi = QStringLiteral("रारिडी ₹ 12");
    QByteArray bytes;
    for (int i = 255; i >= 0; --i)
        bytes.append(char(i));

    // Stored values, on both backends: Code (bigint), Qty (double), Amt (amount), Nm, D
    // (date), Flag (smallint), Pic (blob), each read with every getter.
    struct Stored {
        const char *what;
        Param value;
        const char *column;
        Reading want;
    };
    const qint64 big = std::numeric_limits<qint64>::max(), small = std::numeric_limits<qint64>::min();
    const Stored stored[] = {
        {"a negative amount", Money::fromPaise(-1), "Amt", {false, "-1", -1, -1, "", "", QVariant(qlonglong(-1))}},
        {"the largest amount", Money::fromPaise(big), "Amt",
         {false, QString::number(big), big, double(big), "", "", QVariant(qlonglong(big))}},
        {"the smallest amount", Money::fromPaise(small), "Amt",
         {false, QString::number(small), small, double(small), "", "", QVariant(qlonglong(small))}},
        {"a large code", 9000000000123LL, "Code",
         {false, "9000000000123", 9000000000123LL, 9000000000123.0, "", "", QVariant(qlonglong(9000000000123LL))}},
        {"a fraction", 2.75, "Qty", {false, "2.75", 3, 2.75, "", "", QVariant(2.75)}},
        {"a tenth", 0.1, "Qty", {false, "0.1", 0, 0.1, "", "", QVariant(0.1)}},
        {"a negative fraction", -1e300, "Qty",
         {false, "-1e+300", small, -1e300, "", "", QVariant(-1e300)}},
        {"the smallest flag", -32768, "Flag", {false, "-32768", -32768, -32768, "", "", QVariant(qlonglong(-32768))}},
        {"a leap day", Date(2024, 2, 29), "D",
         {false, "2024-02-29", 2024, 2024, "2024-02-29", "2024-02-29", QVariant(QStringLiteral("2024-02-29"))}},
        {"the day before 2000", Date(1999, 12, 31), "D",
         {false, "1999-12-31", 1999, 1999, "1999-12-31", "1999-12-31", QVariant(QStringLiteral("1999-12-31"))}},
        {"the first day", Date(1, 1, 1), "D",
         {false, "0001-01-01", 1, 1, "0001-01-01", "0001-01-01", QVariant(QStringLiteral("0001-01-01"))}},
        {"the last day", Date(9999, 12, 31), "D",
         {false, "9999-12-31", 9999, 9999, "9999-12-31", "9999-12-31", QVariant(QStringLiteral("9999-12-31"))}},
        {"no date", Date(), "D", {true, "", 0, 0, "", "", none}},
        {"an empty text", QStringLiteral(""), "Nm", {false, "", 0, 0, "", "", QVariant(QStringLiteral(""))}},
        {"no text", Param(), "Nm", {true, "", 0, 0, "", "", none}},
        {"a text beyond ASCII", hindi, "Nm", {false, hindi, 0, 0, "", hindi.toUtf8(), QVariant(hindi)}},
        {"a number's text", QStringLiteral(" 12.5 kg"), "Nm",
         {false, " 12.5 kg", 13, 12.5, "", " 12.5 kg", QVariant(QStringLiteral(" 12.5 kg"))}},
        {"every byte", bytes, "Pic", {false, QString::fromUtf8(bytes), 0, 0, "", bytes, QVariant(bytes)}},
        {"no bytes", QByteArray(""), "Pic", {false, "", 0, 0, "", "", QVariant(QByteArray(""))}},
    };
    for (int i = 0; i < int(std::size(stored)); ++i)
        cnn().exec(QStringLiteral("INSERT INTO Sample (Id, %1) VALUES (?, ?)").arg(QLatin1String(stored[i].column)),
                   {i, stored[i].value});
    for (int run = 1; run <= 3; ++run) {
        Recordset rs = cnn().query(QStringLiteral("SELECT Id, Code, Qty, Amt, Nm, D, Flag, Pic FROM Sample ORDER BY Id"));
        for (const Stored &c : stored) {
            ASSERT_TRUE(rs.next());
            expectSame(readingOf(rs, rs.fieldIndex(QLatin1String(c.column))), c.want,
                       QStringLiteral("%1, run %2").arg(QLatin1String(c.what)).arg(run));
        }
        // A row's empty columns are NULL whatever their type.
        rs = cnn().query(QStringLiteral("SELECT Code, Qty, Amt, D, Flag, Pic FROM Sample WHERE Id = 14"));
        ASSERT_TRUE(rs.next());
        for (int c = 0; c < rs.fieldCount(); ++c)
            expectSame(readingOf(rs, c), {true, "", 0, 0, "", "", none},
                       QStringLiteral("NULL %1, run %2").arg(rs.fieldName(c)).arg(run));
    }

    // Sums and averages of amounts (PostgreSQL: numeric, with decimals for an average).
    for (int run = 1; run <= 3; ++run) {
        Recordset rs = cnn().query(QStringLiteral("SELECT SUM(Amt) FROM Sample WHERE Id IN (0, 14)"));
        ASSERT_TRUE(rs.next());
        expectSame(readingOf(rs, 0), {false, "-1", -1, -1, "", "", QVariant(qlonglong(-1))},
                   QStringLiteral("a sum, run %1").arg(run));
        Recordset avg = cnn().query(QStringLiteral("SELECT AVG(Amt) FROM Sample WHERE Id IN (0, 14)"));
        ASSERT_TRUE(avg.next());
        expectSame(readingOf(avg, 0), {false, "-1", -1, -1, "", "", QVariant(-1.0)},
                   QStringLiteral("an average, run %1").arg(run));
    }
    if (!onPostgres())
        return;

    // The server's other values at their edges, as their text reads.
    const double nan = std::nan("");
    struct Computed {
        const char *sql;
        Reading want;
    };
    const Computed computed[] = {
        {"12.50::numeric(10,2)", {false, "12.5", 13, 12.5, "", "", QVariant(12.5)}},
        {"(-0.0001)::numeric", {false, "-1e-04", 0, -0.0001, "", "", QVariant(-0.0001)}},
        {"100000000::numeric", {false, "100000000", 100000000, 1e8, "", "", QVariant(qlonglong(100000000))}},
        {"(-123456789012345678)::numeric",
         {false, "-123456789012345678", -123456789012345678LL, -123456789012345678.0, "", "",
          QVariant(qlonglong(-123456789012345678LL))}},
        {"123456789012345678901234567890::numeric",
         {false, "1.2345678901234568e+29", big, 1.2345678901234568e+29, "", "",
          QVariant(1.2345678901234568e+29)}},
        {"7.000::numeric", {false, "7", 7, 7, "", "", QVariant(7.0)}},
        {"'NaN'::numeric", {false, "NaN", 0, nan, "", "", QVariant(nan)}},
        {"0::numeric", {false, "0", 0, 0, "", "", QVariant(qlonglong(0))}},
        {"1.5::real", {false, "1.5", 2, 1.5, "", "", QVariant(1.5)}},
        {"0.1::real", {false, "0.1", 0, 0.1, "", "", QVariant(0.1)}},
        {"'-Infinity'::double precision", {false, "-Infinity", small, -HUGE_VAL, "", "", QVariant(-HUGE_VAL)}},
        {"5e-324::double precision", {false, "5e-324", 0, 5e-324, "", "", QVariant(5e-324)}},
        {"true", {false, "1", 1, 1, "", "", QVariant(qlonglong(1))}},
        {"false", {false, "0", 0, 0, "", "", QVariant(qlonglong(0))}},
        {"4294967295::oid", {false, "4294967295", 4294967295LL, 4294967295.0, "", "", QVariant(qlonglong(4294967295LL))}},
        {"(-2147483648)::integer", {false, "-2147483648", -2147483648LL, -2147483648.0, "", "", QVariant(qlonglong(-2147483648LL))}},
        {"'ab'::char(4)", {false, "ab  ", 0, 0, "", "ab  ", QVariant(QStringLiteral("ab  "))}},
        {"'infinity'::date", {false, "infinity", 0, 0, "", "infinity", QVariant(QStringLiteral("infinity"))}},
        {"'0044-03-15 BC'::date", {false, "0044-03-15 BC", 44, 44, "0044-03-15", "0044-03-15 BC", QVariant(QStringLiteral("0044-03-15 BC"))}},
        {"'12000-01-01'::date", {false, "12000-01-01", 12000, 12000, "", "12000-01-01", QVariant(QStringLiteral("12000-01-01"))}},
        {"'\\x00ff'::bytea", {false, QString::fromUtf8(QByteArray("\x00\xff", 2)), 0, 0, "", QByteArray("\x00\xff", 2), QVariant(QByteArray("\x00\xff", 2))}},
        {"NULL::date", {true, "", 0, 0, "", "", none}},
    };
    for (const Computed &c : computed) {
        for (int run = 1; run <= 3; ++run) {
            Recordset rs = cnn().query(QStringLiteral("SELECT ") + QLatin1String(c.sql));
            ASSERT_TRUE(rs.next()) << c.sql;
            expectSame(readingOf(rs, 0), c.want, QStringLiteral("%1, run %2").arg(QLatin1String(c.sql)).arg(run));
        }
    }
}

TEST_F(DbConnection, TableAndFieldNamesIgnoreCase)
{
    insertSample(7, {1, 1.5, Money::fromRupees(3), QStringLiteral("Asha"), Param(), Param(), Param(), Param(),
                     Param(), Param()});
    Recordset rs = cnn().query(QStringLiteral("select ID, nm, AMT from SAMPLE where nM = ?"), {QStringLiteral("Asha")});
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.integer("id"), 7);
    EXPECT_EQ(rs.integer("Id"), 7);
    EXPECT_EQ(rs.text("NM"), QStringLiteral("Asha"));
    EXPECT_EQ(rs.money("amt"), Money::fromRupees(3));
    EXPECT_EQ(rs.fieldIndex("Amt"), 2);
    EXPECT_EQ(rs.fieldIndex("Missing"), -1);
    EXPECT_THROW(rs.text("Missing"), Error);
}

TEST_F(DbConnection, BracketedReservedWordsWorkAsNames)
{
    cnn().execScript(QStringLiteral(
        "CREATE TABLE [Where] ([Group] INTEGER, [Order] INTEGER, [User] VARCHAR(20), [Section] VARCHAR(20))"));
    cnn().exec(QStringLiteral("INSERT INTO [Where] ([Group], [Order], [User], [Section]) VALUES (?, ?, ?, ?)"),
               {3, 1, QStringLiteral("admin"), QStringLiteral("A")});
    Recordset rs = cnn().query(QStringLiteral(
        "SELECT [Group], [order], [USER], [Section] FROM [where] WHERE [User] = ? ORDER BY [Order]"),
        {QStringLiteral("admin")});
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.integer("Group"), 3);
    EXPECT_EQ(rs.integer("Order"), 1);
    EXPECT_EQ(rs.text("User"), QStringLiteral("admin"));
    EXPECT_EQ(rs.text("section"), QStringLiteral("A"));
}

TEST_F(DbConnection, ValGivesTheLeadingNumber)
{
    struct Case {
        const char *text;
        double expected;
    } cases[] = {
        {" 12ab", 12}, {"ab", 0},    {"", 0},        {"-3", -3},     {"4.5x", 4.5},  {"12", 12},
        {"007", 7},    {"1 2 3", 123}, {"  -  4", -4}, {"+8", 8},     {".5", 0.5},    {"1.2.3", 1.2},
        {"-", 0},      {"x12", 0},   {"12-5", 12},   {"\t9\n", 9},   {"2024-03-01", 2024},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_DOUBLE_EQ(val(text), c.expected) << "C++ val(\"" << c.text << "\")";
        Recordset rs = cnn().query(QStringLiteral("SELECT val(?) AS v"), {text});
        ASSERT_TRUE(rs.next());
        EXPECT_DOUBLE_EQ(rs.number("v"), c.expected) << "SQL val(\"" << c.text << "\")";
    }

    // Numbers pass through, NULL stays NULL, and it works on columns in aggregates.
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("SELECT val(12)")).toDouble(), 12);
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("SELECT val(4.5)")).toDouble(), 4.5);
    for (auto [id, nm] : {std::pair{1, "9"}, {2, "10"}, {3, "x"}, {4, " 2 "}})
        insertSample(id, {id * 100, double(id), Money(), QString::fromLatin1(nm), Param(), Param(), Param(),
                          Param(), Param(), Param()});
    insertSample(5, {Param(), Param(), Money(), Param(), Param(), Param(), Param(), Param(), Param(), Param()});
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT max(val(Nm)) FROM Sample")).toLongLong(), 10);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT max(val(Code)) FROM Sample")).toLongLong(), 400);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(*) FROM Sample WHERE val(Nm) = ?"), {2}).toInt(), 1);
    EXPECT_FALSE(cnn().scalar(QStringLiteral("SELECT val(Nm) FROM Sample WHERE Id = 5")).isValid());
}

TEST_F(DbConnection, YearMonthDayOfDatesAndDateTexts)
{
    insertSample(1, {Param(), Param(), Money(), Param(), Param(), Date(2023, 11, 5), Param(),
                     QDateTime(QDate(2022, 7, 31), QTime(8, 0)), Param(), Param()});
    Recordset rs = cnn().query(QStringLiteral(
        "SELECT year(D) AS y, month(D) AS m, day(D) AS d, year(Ts) AS ty, month(Ts) AS tm, day(Ts) AS td "
        "FROM Sample WHERE year(D) = ? AND month(D) = ?"), {2023, 11});
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.integer("y"), 2023);
    EXPECT_EQ(rs.integer("m"), 11);
    EXPECT_EQ(rs.integer("d"), 5);
    EXPECT_EQ(rs.integer("ty"), 2022);
    EXPECT_EQ(rs.integer("tm"), 7);
    EXPECT_EQ(rs.integer("td"), 31);

    struct Case {
        const char *text;
        int y, m, d; // 0: NULL
    } cases[] = {{"2024-02-29", 2024, 2, 29}, {"1999-12-01 10:00:00", 1999, 12, 1}, {"nonsense", 0, 0, 0},
                 {"", 0, 0, 0}, {"2024-13-01", 0, 0, 0}};
    for (const Case &c : cases) {
        Recordset r = cnn().query(QStringLiteral("SELECT year(?) AS y, month(?) AS m, day(?) AS d"),
                                  {c.text, c.text, c.text});
        ASSERT_TRUE(r.next());
        if (c.y == 0) {
            EXPECT_TRUE(r.isNull("y") && r.isNull("m") && r.isNull("d")) << c.text;
        } else {
            EXPECT_EQ(r.integer("y"), c.y) << c.text;
            EXPECT_EQ(r.integer("m"), c.m) << c.text;
            EXPECT_EQ(r.integer("d"), c.d) << c.text;
        }
    }
}

TEST_F(DbConnection, MoneyAndDatesRoundTripExactly)
{
    const qint64 paise[] = {0, 1, -1, 5, 99, 100, 1999999, -10000001, 123456789012345LL,
                            9007199254740993LL /* 2^53 + 1: not a double */, 4611686018427387905LL};
    const Date dates[] = {Date(1900, 1, 1), Date(1999, 12, 31), Date(2000, 2, 29), Date(2024, 4, 1),
                          Date(9999, 12, 31), Date(2024, 3, 31), Date(2024, 1, 31), Date(2023, 12, 1),
                          Date(2025, 1, 1), Date(1970, 1, 1), Date(2024, 2, 28)};
    qint64 total = 0;
    for (int i = 0; i < int(std::size(paise)); ++i) {
        insertSample(i, {Param(), Param(), Money::fromPaise(paise[i]), Param(), Param(), dates[i], Param(),
                         Param(), Param(), Param()});
        if (std::abs(paise[i]) < 1000000000000000LL)
            total += paise[i];
    }
    Recordset rs = cnn().query(QStringLiteral("SELECT Id, Amt, D FROM Sample ORDER BY Id"));
    for (int i = 0; i < int(std::size(paise)); ++i) {
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.money("Amt").paise(), paise[i]);
        EXPECT_EQ(rs.date("D"), dates[i]);
    }
    // Sums stay whole paise (PostgreSQL sums bigint as numeric).
    Recordset s = cnn().query(QStringLiteral("SELECT sum(Amt) AS s FROM Sample WHERE Amt > ? AND Amt < ?"),
                              {Money::fromPaise(-1000000000000000LL), Money::fromPaise(1000000000000000LL)});
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.money("s").paise(), total);

    // Date ranges compare as dates on both backends: 2024-03-31 .. 2024-04-01.
    Recordset r = cnn().query(QStringLiteral("SELECT D FROM Sample WHERE D BETWEEN ? AND ? ORDER BY D"),
                              {Date(2024, 3, 1), Date(2024, 12, 31)});
    QList<Date> got;
    while (r.next())
        got << r.date("D");
    EXPECT_EQ(got, (QList<Date>{Date(2024, 3, 31), Date(2024, 4, 1)}));
}

TEST_F(DbConnection, LikeIgnoresCaseOnBothBackends)
{
    for (auto [id, nm] : {std::pair{1, "ABC school"}, {2, "abd"}, {3, "xab"}})
        insertSample(id, {Param(), Param(), Money(), QString::fromLatin1(nm), Param(), Param(), Param(), Param(),
                          Param(), Param()});
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(*) FROM Sample WHERE Nm LIKE ?"), {"ab%"}).toInt(), 2);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(*) FROM Sample WHERE Nm NOT LIKE 'AB%'")).toInt(), 1);
}

TEST_F(DbConnection, RowsAffectedAndScalar)
{
    for (int id = 1; id <= 3; ++id)
        insertSample(id, {id, Param(), Money(), Param(), Param(), Param(), Param(), Param(), Param(), Param()});
    EXPECT_EQ(cnn().exec(QStringLiteral("UPDATE Sample SET Nm = ? WHERE Id >= ?"), {"x", 2}), 2);
    EXPECT_EQ(cnn().exec(QStringLiteral("DELETE FROM Sample WHERE Id = ?"), {99}), 0);
    EXPECT_FALSE(cnn().scalar(QStringLiteral("SELECT Nm FROM Sample WHERE Id = ?"), {99}).isValid());
    EXPECT_FALSE(cnn().scalar(QStringLiteral("SELECT Nm FROM Sample WHERE Id = ?"), {1}).isValid());
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Nm FROM Sample WHERE Id = ?"), {3}).toString(), "x");
}

TEST_F(DbConnection, OneStatementServesParametersOfAnyKind)
{
    insertSample(1, {Param(), Param(), Money(), Param(), Param(), Param(), Param(), Param(), Param(), Param()});
    // The same text, cached once, with an integer and then a fraction.
    const QString sql = QStringLiteral("UPDATE Sample SET Qty = ? WHERE Id = ?");
    cnn().exec(sql, {2, 1});
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("SELECT Qty FROM Sample")).toDouble(), 2.0);
    cnn().exec(sql, {2.5, 1});
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("SELECT Qty FROM Sample")).toDouble(), 2.5);
    cnn().exec(sql, {Param(), 1});
    EXPECT_FALSE(cnn().scalar(QStringLiteral("SELECT Qty FROM Sample")).isValid());
}

TEST_F(DbConnection, CachedStatementsFollowAChangedTable)
{
    insertSample(1, {Param(), Param(), Money(), QStringLiteral("a"), Param(), Param(), Param(), Param(), Param(),
                     Param()});
    const QString sql = QStringLiteral("SELECT * FROM Sample WHERE Id = ?");
    EXPECT_EQ(cnn().query(sql, {1}).fieldCount(), 11);
    cnn().execScript(QStringLiteral("ALTER TABLE Sample ADD COLUMN Extra VARCHAR(10)"));
    Recordset rs = cnn().query(sql, {1});
    EXPECT_EQ(rs.fieldCount(), 12);
    ASSERT_TRUE(rs.next());
    EXPECT_TRUE(rs.isNull("Extra"));
    // Inside a transaction too.
    Transaction tx(cnn());
    cnn().execScript(QStringLiteral("ALTER TABLE Sample ADD COLUMN Extra2 INTEGER"));
    EXPECT_EQ(cnn().query(sql, {1}).fieldCount(), 13);
    tx.commit();
}

TEST_F(DbConnection, FailuresThrowErrorWithStatementAndMessage)
{
    const QString bad = QStringLiteral("SELECT Nope FROM Sample");
    try {
        cnn().query(bad);
        FAIL() << "no error";
    } catch (const UniqueViolation &) {
        FAIL() << "not a duplicate";
    } catch (const Error &e) {
        EXPECT_EQ(e.sql(), bad);
        EXPECT_TRUE(e.message().contains(QLatin1String("nope"), Qt::CaseInsensitive)) << e.what();
    }
    EXPECT_THROW(cnn().query(QStringLiteral("SELECT * FROM Sample WHERE Id = ?"), {}), Error);
    EXPECT_THROW(cnn().query(QStringLiteral("SELECT * FROM Sample WHERE Id = ?"), {1, 2}), Error);
    // The connection goes on after a failure.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT count(*) FROM Sample")).toInt(), 0);

    Connection closed;
    EXPECT_FALSE(closed.isOpen());
    EXPECT_THROW(closed.exec(QStringLiteral("SELECT 1")), Error);
}

TEST_F(DbConnection, LastInsertIdOfAnAutomaticKey)
{
    cnn().exec(QStringLiteral("INSERT INTO Userlog (Username, Action) VALUES (?, ?)"), {"a", "Created"});
    const qint64 first = cnn().lastInsertId();
    cnn().exec(QStringLiteral("INSERT INTO Userlog (Username, Action) VALUES (?, ?)"), {"b", "Created"});
    const qint64 second = cnn().lastInsertId();
    EXPECT_GT(second, first);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Username FROM Userlog WHERE Logno = ?"), {second}).toString(), "b");
}

TEST_F(DbConnection, AnotherConnectionSeesOnlyCommittedRows)
{
    Connection other = openSecond();
    Transaction tx(cnn());
    insertSample(1, {Param(), Param(), Money(), Param(), Param(), Param(), Param(), Param(), Param(), Param()});
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT count(*) FROM Sample")).toInt(), 0);
    tx.commit();
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT count(*) FROM Sample")).toInt(), 1);
}

TEST(DbTranslate, PostgresTextOfPortableSql)
{
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"SELECT [Session].[Group] FROM [Session]", "SELECT \"session\".\"group\" FROM \"session\""},
        {"WHERE a = ? AND b = ?", "WHERE a = $1 AND b = $2"},
        {"WHERE a = '?[x]' AND b = ?", "WHERE a = '?[x]' AND b = $1"},
        {"WHERE a = 'it''s ?' AND b = ?", "WHERE a = 'it''s ?' AND b = $1"},
        {"SELECT \"Odd?\" FROM t -- why?\nWHERE x = ?", "SELECT \"Odd?\" FROM t -- why?\nWHERE x = $1"},
        {"/* a ? */ SELECT ?", "/* a ? */ SELECT $1"},
        {"WHERE Nm like ? AND Likely = 1", "WHERE Nm ILIKE $1 AND Likely = 1"},
        {"SELECT $$ [a] ? $$", "SELECT $$ [a] ? $$"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(translateForPostgres(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // The functions' bodies pass untouched.
    EXPECT_EQ(translateForPostgres(postgresFunctionsSql()).toStdString(), postgresFunctionsSql().toStdString());
}

} // namespace

namespace {

// A folder seen through a read-only mount, as a write-protected pen drive is; empty where no
// such mount can be made here.
struct ReadOnlyMount {
    explicit ReadOnlyMount(const QString &folder, const QString &at)
    {
        QDir().mkpath(at);
        if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), QStringLiteral("-o"), QStringLiteral("ro"),
                                                        folder, at})
            == 0)
            path = at;
    }
    ~ReadOnlyMount()
    {
        if (!path.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {path});
    }
    QString path;
};

} // namespace

// A SQLite file read only on a write-protected drive is read whole: also the rows that still
// stand only in its write-ahead log (a copy made while its program had it open), which a file
// read as one nobody changes would leave out. Nothing is written beside it.
TEST(SqliteReadOnly, AFileOnAWriteProtectedDriveIsReadWithItsLog)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("drive"));
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/counter.db");
    struct Case {
        const char *what;
        bool rowsInTheLog;
    };
    for (const Case &c : {Case{"its log folded in", false}, Case{"rows still in its log", true}}) {
        SCOPED_TRACE(c.what);
        for (const QString &f : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")})
            QFile::remove(f);
        // The program that wrote it: its last rows in the log while it still has the file open.
        sqlite3 *writer = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &writer), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(writer,
                               "PRAGMA journal_mode=WAL; CREATE TABLE Sample (Id INTEGER); INSERT INTO Sample VALUES (1);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        if (c.rowsInTheLog) {
            ASSERT_EQ(sqlite3_exec(writer, "PRAGMA wal_autocheckpoint=0; INSERT INTO Sample VALUES (2);", nullptr, nullptr,
                                   nullptr),
                      SQLITE_OK);
        } else {
            ASSERT_EQ(sqlite3_exec(writer, "INSERT INTO Sample VALUES (2);", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(writer);
            writer = nullptr;
            QFile::remove(file + QStringLiteral("-shm"));
        }
        // The drive as it came: the file and its log copied, seen read-only.
        const QString copied = dir.filePath(QStringLiteral("copied"));
        QDir(copied).removeRecursively();
        QDir().mkpath(copied);
        for (const QString &suffix : {QString(), QStringLiteral("-wal")})
            if (QFileInfo::exists(file + suffix)) {
                ASSERT_TRUE(QFile::copy(file + suffix, copied + QStringLiteral("/counter.db") + suffix));
            }
        if (writer)
            sqlite3_close(writer);
        ReadOnlyMount pen(copied, dir.filePath(QStringLiteral("pen")));
        if (pen.path.isEmpty())
            GTEST_SKIP() << "no read-only folder can be made on this machine";
        const QStringList before = QDir(copied).entryList(QDir::Files);
        {
            Connection read = Connection::open(ConnectionInfo::sqliteReadOnly(pen.path + QStringLiteral("/counter.db")));
            EXPECT_EQ(read.scalar(QStringLiteral("SELECT COUNT(*) FROM Sample")).toInt(), 2);
        }
        EXPECT_EQ(QDir(copied).entryList(QDir::Files), before) << "a file was written beside it";
    }
}
