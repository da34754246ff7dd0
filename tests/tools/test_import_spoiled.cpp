// Fees > Import Fee/Money Receipt from a counter's data file that came spoiled or edited by
// hand: the counter's file is a real data file of the program (its school, and two
// receipts its receipt screen saved), then edited with SQL, one spoil a case. Each receipt
// the spoil makes one the screens would never save is left out and named, the other comes;
// a file that is no data file of the program is refused in words; what the screens would
// save comes. After each, the office's books are right, and the counter's file is byte for
// byte as it was (it is only read).

#include "DataToolsFixture.h"

#include "common/AppState.h"
#include "db/Date.h"
#include "db/Money.h"
#include "fees/ModSFeeReceipt.h"
#include "support/SchoolDay.h"
#include "tools/ModImport.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>

using namespace raridi;
using namespace raridi::tools;

namespace {

struct Spoil {
    const char *name;
    // SQL run on the counter's file after its receipts (%A %B: the two pupils' admission
    // numbers, %PA %PB their accounts, %R the spoiled receipt, %Y the year's first year);
    // or, beginning "file:", what is done to the file itself ("empty", "text", or
    // "write-protected": its folder seen read-only, as a write-protected pen drive is).
    const char *edit;
    enum Outcome { LeftOut, Refused, Imported } outcome;
    // Words the clerk is told (left out: in the words naming the receipt spoiled; refused:
    // in the refusal).
    const char *words;
    // The receipt the spoil keeps out: %R, or the receipt of the pupil joining at the
    // counter, whom the office lacks (%J her admission, %PJ her account): a spoil of the
    // rows she would bring keeps her out, and her receipt with her.
    qint64 spoiled = 5001;
};

constexpr qint64 kSpoiled = 5001, kSound = 5002, kJoining = 5003;

const Spoil kSpoils[] = {
    {"as saved", "", Spoil::Imported, ""},
    {"kept in a rollback journal", "PRAGMA journal_mode=DELETE", Spoil::Imported, ""},
    {"on a write-protected pen drive", "file:write-protected", Spoil::Imported, ""},
    {"no items", "DELETE FROM Moneydetail WHERE Sno = %R; DELETE FROM Moneydetail1 WHERE Sno = %R", Spoil::LeftOut,
     "it has no items"},
    {"an item unreadable", "UPDATE Moneydetail SET Adjust = 'abc' WHERE Sno = %R", Spoil::LeftOut, "Adjust 'abc' is no amount"},
    {"a negative amount",
     "UPDATE Moneydetail SET Adjust = -10000 WHERE Sno = %R; UPDATE Moneydetail1 SET Adjust = -10000 WHERE Sno = %R; "
     "UPDATE [Money] SET Amount = -10000, Adjustable = -10000 WHERE Sno = %R",
     Spoil::LeftOut, "pays -100.00"},
    {"a bill that does not exist",
     "UPDATE Moneydetail SET Tono = 99999 WHERE Sno = %R; UPDATE Moneydetail1 SET Tono = 99999 WHERE Sno = %R", Spoil::LeftOut,
     "bill 99999, which neither file has"},
    {"another pupil's bill",
     "UPDATE Moneydetail SET Tono = (SELECT MIN(Sno) FROM StudentFeestruct WHERE Admissionno = %B) WHERE Sno = %R; "
     "UPDATE Moneydetail1 SET Tono = (SELECT MIN(Sno) FROM StudentFeestruct WHERE Admissionno = %B) WHERE Sno = %R",
     Spoil::LeftOut, "not its pupil's"},
    {"amount NULL", "UPDATE [Money] SET Amount = NULL WHERE Sno = %R", Spoil::LeftOut, "it has no amount"},
    {"amount 'abc'", "UPDATE [Money] SET Amount = 'abc' WHERE Sno = %R", Spoil::LeftOut, "its Amount 'abc' is no amount"},
    {"amount beyond any", "UPDATE [Money] SET Amount = 9223372036854775807 WHERE Sno = %R", Spoil::LeftOut,
     "more than the largest amount"},
    {"amount 100.00 over its items",
     "UPDATE [Money] SET Amount = Amount + 10000, Adjustable = Adjustable + 10000 WHERE Sno = %R", Spoil::LeftOut,
     "is not what its items pay"},
    {"the other pupil's account", "UPDATE [Money] SET Pcode = %PB WHERE Sno = %R", Spoil::LeftOut,
     "is not its pupil's own account"},
    {"a fee head that is a pupil's account",
     "UPDATE Moneydetail1 SET Feeno = %PA WHERE Sno = %R AND rowid = (SELECT MIN(rowid) FROM Moneydetail1 WHERE Sno = %R)",
     Spoil::LeftOut, "which is no fee head of bill"},
    {"a fee head that is the cash",
     "UPDATE Moneydetail1 SET Feeno = 1 WHERE Sno = %R AND rowid = (SELECT MIN(rowid) FROM Moneydetail1 WHERE Sno = %R)",
     Spoil::LeftOut, "which is no fee head of bill"},
    // (The office lacks the bill, which comes along with the receipt.)
    {"a bill brought with a text wider than its column",
     "UPDATE StudentFeestruct SET Sno = 99998, Feemonth = Feemonth + 50, "
     "  Remarks = replace(hex(zeroblob(50000)), '0', 'X') WHERE Sno = (SELECT MIN(Tono) FROM Moneydetail WHERE Sno = %R); "
     "UPDATE StudentFeestructdetail SET Sno = 99998 WHERE Sno = "
     "(SELECT MIN(Tono) FROM Moneydetail WHERE Sno = %R); UPDATE Moneydetail1 SET Tono = 99998 WHERE Sno = %R; "
     "UPDATE Moneydetail SET Tono = 99998 WHERE Sno = %R",
     Spoil::LeftOut, "(bill 99998): correct the bill in that file"},
    {"of no pupil", "UPDATE [Money] SET Admissionno = NULL WHERE Sno = %R", Spoil::LeftOut, "it names no pupil"},
    {"of a class the school lacks", "UPDATE [Money] SET Classcode = 77 WHERE Sno = %R", Spoil::LeftOut,
     "it names class 77, which this school does not have"},
    {"number 0",
     "UPDATE Moneydetail SET Sno = 0 WHERE Sno = %R; UPDATE Moneydetail1 SET Sno = 0 WHERE Sno = %R; "
     "UPDATE [Money] SET Sno = 0 WHERE Sno = %R",
     Spoil::LeftOut, "its receipt number is not a whole number above 0"},
    {"number -5",
     "UPDATE Moneydetail SET Sno = -5 WHERE Sno = %R; UPDATE Moneydetail1 SET Sno = -5 WHERE Sno = %R; "
     "UPDATE [Money] SET Sno = -5 WHERE Sno = %R",
     Spoil::LeftOut, "its receipt number is not a whole number above 0"},
    {"payment mode 'Z'", "UPDATE [Money] SET Mop = 'Z' WHERE Sno = %R", Spoil::LeftOut, "its payment mode 'Z' is none of"},
    {"remarks of 100,000 characters",
     "UPDATE [Money] SET Remarks = replace(hex(zeroblob(50000)), '0', 'X') WHERE Sno = %R", Spoil::LeftOut,
     "its Remarks is 100000 characters long, of at most 255"},
    {"a pupil brought with no name and no class",
     "INSERT INTO Admission (Admissionno, Studentname, Classcode) VALUES (900, NULL, NULL); "
     "UPDATE [Money] SET Admissionno = 900 WHERE Sno = %R",
     Spoil::LeftOut, "has no name in that file"},
    {"a pupil's name of 100,000 characters",
     "UPDATE Admission SET Studentname = replace(hex(zeroblob(50000)), '0', 'X') WHERE Admissionno = %A", Spoil::LeftOut,
     "the two files admitted two pupils under one number"},
    // The receipt table rebuilt without its key (as a hand edit does), so that a number
    // can repeat or be a text.
    {"two receipts numbered alike",
     "CREATE TABLE M0 AS SELECT * FROM [Money]; DROP TABLE [Money]; CREATE TABLE [Money] AS SELECT * FROM M0; "
     "INSERT INTO [Money] SELECT * FROM M0 WHERE Sno = %R; DROP TABLE M0",
     Spoil::LeftOut, "that file has 2 receipts under the number 5001"},
    {"number 'abc'",
     "CREATE TABLE M0 AS SELECT * FROM [Money]; DROP TABLE [Money]; CREATE TABLE [Money] AS SELECT * FROM M0; DROP TABLE M0; "
     "UPDATE Moneydetail SET Sno = 'abc' WHERE Sno = %R; UPDATE Moneydetail1 SET Sno = 'abc' WHERE Sno = %R; "
     "UPDATE [Money] SET Sno = 'abc' WHERE Sno = %R",
     Spoil::LeftOut, "its receipt number is not a whole number above 0"},
    {"date %Y-13-45", "UPDATE [Money] SET Sdate = '%Y-13-45' WHERE Sno = %R", Spoil::LeftOut,
     "its Sdate '%Y-13-45' cannot be read as a date"},
    {"a date in no period", "UPDATE [Money] SET Sdate = '45/13/%Y' WHERE Sno = %R", Spoil::LeftOut,
     "its date cannot be read, so it is in no period"},
    // The rows a pupil brought along brings: as her admission's save writes them, or no
    // pupil of hers comes.
    {"a brought pupil's fee line of no fee head", "UPDATE AdmissionFeedetail SET Fee = 1 WHERE Admissionno = %J",
     Spoil::LeftOut, "her admission fee line of account 1 names no fee head of this school", kJoining},
    {"a brought pupil's fee line on her own account", "UPDATE AdmissionFeedetail SET Fee = %PJ WHERE Admissionno = %J",
     Spoil::LeftOut, "names no fee head of this school", kJoining},
    {"a brought pupil's fee line below 0",
     "UPDATE AdmissionFeedetail SET Charge = -100000 WHERE Admissionno = %J; "
     "UPDATE Admissionfee SET Total = -100000, Gross = -100000, NetAmount = -100000 WHERE Admissionno = %J",
     Spoil::LeftOut, "charges -1000.00", kJoining},
    {"a brought pupil's admission fee above its lines",
     "UPDATE Admissionfee SET Total = Total + 10000, Gross = Gross + 10000, NetAmount = NetAmount + 10000 "
     "WHERE Admissionno = %J",
     Spoil::LeftOut, "her admission fee (net 1100.00) is not what its lines charge (1000.00)", kJoining},
    {"a brought pupil's admission fee lines without their fee", "DELETE FROM Admissionfee WHERE Admissionno = %J",
     Spoil::LeftOut, "her admission fee lines have no admission fee", kJoining},
    {"a brought pupil's opening dues on another account", "UPDATE Openingbalance SET Pcode = %PA WHERE Admissionno = %J",
     Spoil::LeftOut, "her opening bill 5 is on account", kJoining},
    {"a brought pupil's opening dues of no fee head", "UPDATE Openingbalance SET Feeno = 1 WHERE Admissionno = %J",
     Spoil::LeftOut, "her opening bill 5 names account 1, which is no fee head", kJoining},
    {"a brought pupil's opening dues below 0", "UPDATE Openingbalance SET Dramount = -50000 WHERE Admissionno = %J",
     Spoil::LeftOut, "her opening bill 5 owes -500.00 Dr", kJoining},
    {"a brought pupil's opening dues paid above them", "UPDATE Openingbalance SET Paid = Dramount + 100 WHERE Admissionno = %J",
     Spoil::LeftOut, "her opening bill 5 is paid 801.00 of 800.00", kJoining},
    {"a brought pupil's opening dues of no date", "UPDATE Openingbalance SET Sdate = NULL WHERE Admissionno = %J",
     Spoil::LeftOut, "her opening bill 5 has no date", kJoining},
    {"a brought pupil's opening dues of an unreadable date", "UPDATE Openingbalance SET Sdate = '%Y-02-31' WHERE Admissionno = %J",
     Spoil::LeftOut, "her opening bill 5's Sdate '%Y-02-31' cannot be read as a date", kJoining},
    {"a brought pupil's opening dues of a month the school lacks",
     "UPDATE Openingbalance SET Feemonth = 99 WHERE Admissionno = %J", Spoil::LeftOut,
     "names fee month 99, which this school does not have", kJoining},
    {"a brought pupil's carried bill above its lines",
     "INSERT INTO OpFee (Sno, Sdate, Admissionno, Nitems, Gross, Paid) VALUES (5, '%Y-03-01', %J, 1, 99900, 0)",
     Spoil::LeftOut, "her carried bill 5 owes 999.00, its lines 800.00", kJoining},
    {"a brought pupil's carried invoice paid above it",
     "INSERT INTO OpSale (Sno, Sdate, Pcode, Payable, Paid) VALUES (41, '%Y-03-01', %PJ, 5000, 9000)", Spoil::LeftOut,
     "her carried invoice 41 is paid 90.00 of 50.00", kJoining},
    {"a brought pupil's account the cash",
     "UPDATE Admission SET Pcode = 1 WHERE Admissionno = %J; UPDATE [Money] SET Pcode = 1 WHERE Admissionno = %J", Spoil::LeftOut,
     "her ledger account 1 is no pupil's account", kJoining},
    {"a brought pupil's account another pupil's",
     "UPDATE Admission SET Pcode = %PA WHERE Admissionno = %J; UPDATE [Money] SET Pcode = %PA WHERE Admissionno = %J",
     Spoil::LeftOut, "is admission %A's too", kJoining},
    {"an empty file", "file:empty", Spoil::Refused, "The data file counter.db is empty"},
    {"not a database", "file:text", Spoil::Refused, "The data file counter.db is no data file of this program"},
    {"without the receipt table", "DROP TABLE [Money]", Spoil::Refused,
     "The data file counter.db is no data file of this program: it has no table Money"},
    {"the receipt table a view", "DROP TABLE [Money]; CREATE VIEW [Money] AS SELECT Sno, Sno AS Sdate FROM Moneydetail",
     Spoil::Refused, "The data file counter.db is no data file of this program: it has no table Money"},
};

class ImportSpoiled : public test::DataToolsTest, public ::testing::WithParamInterface<Spoil> {
protected:
    void SetUp() override
    {
        DataToolsTest::SetUp();
        if (IsSkipped())
            return;
        createDocumentTables(cnn());
        school = test::makeSchool(cnn());
        // The counter's file: always a SQLite file of the program's template, whichever
        // the office's backend.
        QDir(tempDir()).mkpath(QStringLiteral("counter"));
        counterPath = tempDir() + QStringLiteral("/counter/counter.db");
        const db::ConnectionInfo counterFile = db::ConnectionInfo::sqlite(counterPath);
        db::Schema::createDataFile(counterFile);
        db::Connection counter = db::Connection::open(counterFile);
        createDocumentTables(counter);
        const test::School twin = test::makeSchool(counter);
        ASSERT_EQ(twin.pupils.size(), school.pupils.size());
        // The receipts the school took before the counter kept a file of its own: one
        // receipt in both files, as its last save stamped it, under the identity the
        // school's file gave it.
        for (qint64 n : school.receipts) {
            auto rs = cnn().query(QStringLiteral("SELECT Changestamp, Docmark, Madein FROM [Money] WHERE Sno = ?"), {n});
            ASSERT_TRUE(rs.next());
            counter.exec(QStringLiteral("UPDATE [Money] SET Changestamp = ?, Docmark = ?, Madein = ? WHERE Sno = ?"),
                         {rs.integer(0), db::Param::fromVariant(rs.value(1)), db::Param::fromVariant(rs.value(2)), n});
        }
        for (qint64 n : school.receipts)
            if (const auto r = fees::LoadMoneyReceipt(cnn(), n))
                office.receipts[n] = test::recordOf(*r, QStringLiteral("office"));
        // The counter's two receipts, of two pupils of class I.
        for (const test::School::Pupil &p : school.pupils)
            if (p.classCode == school.classes[0].code && pupils.size() < 2)
                pupils.push_back(p);
        ASSERT_EQ(pupils.size(), 2u);
        // And a pupil who joined at the counter (the office lacks her), paying her fee.
        joiner = test::admitJoiner(counter, school, QStringLiteral("JOINED AT THE COUNTER"), Money::fromRupees(800));
        pupils.push_back(joiner);
        for (std::size_t k = 0; k < 3; ++k) {
            const auto r = test::takeMoneyReceipt(counter, school, pupils[k], kSpoiled + qint64(k), Money::fromRupees(150));
            ASSERT_TRUE(r.has_value());
            taken[r->number] = test::recordOf(*r, QStringLiteral("counter"));
        }
        pupils.pop_back();
        counter.close();
    }

    QString placed(QString text) const
    {
        return text.replace(QLatin1String("%PJ"), QString::number(joiner.account))
            .replace(QLatin1String("%J"), QString::number(joiner.admissionNo))
            .replace(QLatin1String("%PA"), QString::number(pupils[0].account))
            .replace(QLatin1String("%PB"), QString::number(pupils[1].account))
            .replace(QLatin1String("%A"), QString::number(pupils[0].admissionNo))
            .replace(QLatin1String("%B"), QString::number(pupils[1].admissionNo))
            .replace(QLatin1String("%R"), QString::number(kSpoiled))
            .replace(QLatin1String("%Y"), QString::number(school.day.year() - (school.day.month() < 4 ? 1 : 0)));
    }

    void TearDown() override
    {
        if (!penDrive.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {penDrive});
        DataToolsTest::TearDown();
    }

    void spoil(const QString &edit)
    {
        if (edit == QLatin1String("file:write-protected")) {
            // The counter's folder seen through a read-only mount of it.
            penDrive = tempDir() + QStringLiteral("/pen");
            QDir(tempDir()).mkpath(QStringLiteral("pen"));
            if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), QStringLiteral("-o"), QStringLiteral("ro"),
                                                            tempDir() + QStringLiteral("/counter"), penDrive})
                != 0) {
                penDrive.clear();
                GTEST_SKIP() << "no read-only folder can be made on this machine";
            }
            counterPath = penDrive + QStringLiteral("/counter.db");
            return;
        }
        if (edit == QLatin1String("file:empty") || edit == QLatin1String("file:text")) {
            QFile f(counterPath);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (edit == QLatin1String("file:text"))
                f.write(QByteArray("Receipts of April\n").repeated(400));
            return;
        }
        if (edit.isEmpty())
            return;
        db::Connection counter = db::Connection::open(db::ConnectionInfo::sqlite(counterPath));
        counter.execScript(edit);
    }

    QByteArray bytesOf(const QString &path) const
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return "(none)";
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    // The receipts of the counter brought into the office: as told saved there, each
    // item's adjustment voucher the one the office gave it.
    void brought(qint64 n)
    {
        test::DayRecord::Receipt r = taken.at(n);
        for (test::DayRecord::Item &i : r.items)
            i.reference = cnn()
                              .scalar(QStringLiteral("SELECT MIN(Fromno) FROM Moneydetail WHERE Sno = ? AND Type = ? AND Tono = ?"),
                                      {n, i.type, i.number})
                              .toString()
                              .trimmed();
        office.receipts[n] = r;
    }

    qint64 count(const QString &sql, const db::Params &p = {}) { return cnn().scalar(sql, p).toLongLong(); }

    test::School school;
    std::vector<test::School::Pupil> pupils;
    test::School::Pupil joiner;
    std::map<qint64, test::DayRecord::Receipt> taken;
    test::DayRecord office;
    QString counterPath;
    QString penDrive; // the read-only mount of the counter's folder, when made
};

TEST_P(ImportSpoiled, LeavesOutOrRefusesInWordsWhatTheScreensWouldNotSave)
{
    const Spoil &k = GetParam();
    spoil(placed(QString::fromLatin1(k.edit)));
    if (IsSkipped())
        return;
    const QByteArray before = bytesOf(counterPath);
    const qint64 receiptsBefore = count(QStringLiteral("SELECT COUNT(*) FROM [Money]"));
    const qint64 linesBefore = count(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail"));

    // As the menu item gives it, and as a caller that does not say it is only read.
    const Date from(school.day.year() - (school.day.month() < 4 ? 1 : 0), 4, 1);
    const Date to(from.year() + 1, 3, 31);
    const ImportResult r = importReceipts(db::ConnectionInfo::sqlite(counterPath), common::Cnn(), from, to);
    const QString told = r.ok ? importOutcomeWords(r) : r.message;
    const QString words = placed(QString::fromLatin1(k.words));

    switch (k.outcome) {
    case Spoil::Imported:
        ASSERT_TRUE(r.ok) << qPrintable(told);
        EXPECT_EQ(r.imported, 3) << qPrintable(told);
        EXPECT_TRUE(r.leftOutWords.isEmpty()) << qPrintable(told);
        for (const auto &[n, receipt] : taken)
            brought(n);
        break;
    case Spoil::LeftOut: {
        ASSERT_TRUE(r.ok) << qPrintable(told);
        EXPECT_EQ(r.imported, 2) << qPrintable(told);
        const auto named = std::find_if(r.leftOutWords.begin(), r.leftOutWords.end(),
                                        [&](const QString &w) { return w.contains(words); });
        ASSERT_NE(named, r.leftOutWords.end()) << qPrintable(told);
        EXPECT_TRUE(named->startsWith(QStringLiteral("Receipt "))) << qPrintable(*named);
        EXPECT_LT(named->size(), 600) << "named at a sane length";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno = ?"), {k.spoiled}), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno <= 0")), 0);
        for (const auto &[n, receipt] : taken)
            if (n != k.spoiled)
                brought(n);
        break;
    }
    case Spoil::Refused:
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(words)) << qPrintable(r.message);
        EXPECT_FALSE(r.message.contains(tempDir())) << "no folder in the words: " << qPrintable(r.message);
        EXPECT_FALSE(r.message.contains(QLatin1String("sqlite"), Qt::CaseInsensitive)) << qPrintable(r.message);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [Money]")), receiptsBefore);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail")), linesBefore);
        break;
    }
    // The office's books: every receipt whole with its ledger lines, its bills paid by
    // their receipts, nothing of a receipt left out anywhere.
    EXPECT_EQ(test::schoolMoneyFaults(cnn(), office).join(QLatin1Char('\n')).toStdString(), "");
    const qint64 spoiledLines = count(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE Billtype = 'M' AND Billno = ?"),
                                      {QString::number(k.spoiled)});
    // The pupil who joined at the counter comes with her receipt, or nothing of her does.
    const qint64 herRows = count(QStringLiteral("SELECT (SELECT COUNT(*) FROM Admission WHERE Admissionno = ?) + (SELECT "
                                                "COUNT(*) FROM Admissionfee WHERE Admissionno = ?) + (SELECT COUNT(*) FROM "
                                                "Openingbalance WHERE Admissionno = ?) + (SELECT COUNT(*) FROM Party WHERE "
                                                "Pcode = ?) + (SELECT COUNT(*) FROM Voucherdetail WHERE Pcode = ?)"),
                                 {joiner.admissionNo, joiner.admissionNo, joiner.admissionNo, joiner.account, joiner.account});
    if (k.outcome == Spoil::Refused || k.spoiled == kJoining)
        EXPECT_EQ(herRows, 0);
    else
        EXPECT_GT(herRows, 0);
    if (k.outcome == Spoil::Imported)
        EXPECT_GT(spoiledLines, 0);
    else
        EXPECT_EQ(spoiledLines, 0);
    // The counter's file only read: byte for byte as it was, its journal mode too.
    EXPECT_EQ(bytesOf(counterPath), before);
    EXPECT_FALSE(QFile::exists(counterPath + QStringLiteral("-journal")));
}

INSTANTIATE_TEST_SUITE_P(Files, ImportSpoiled, ::testing::ValuesIn(kSpoils), [](const auto &info) {
    QString name = QString::fromLatin1(info.param.name);
    for (QChar &c : name)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    return name.toStdString();
});

} // namespace
