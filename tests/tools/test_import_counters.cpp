// Fees > Import Fee/Money Receipt as a school of two counters uses it: each counter keeps a
// data file of its own, made from one school's file (the same pupils, bills and receipts
// up to then), takes its own receipts (their adjustment vouchers numbered on from the same
// MADJ number in both files) on the month's bills, the admission fees and the dues the
// year closing carried, and the files are merged both ways, and again after a counter
// deleted and corrected receipts.

#include "DataToolsFixture.h"

#include "accounts/DocumentPostings.h"
#include "accounts/Postings.h"
#include "common/AppState.h"
#include "common/NumberReservation.h"
#include "db/Date.h"
#include "db/Money.h"
#include "fees/ModSFeeReceipt.h"
#include "support/SchoolDay.h"
#include "tools/ModDataVerification.h"
#include "tools/ModImport.h"
#include "support/BooksCheck.h"

#include "db/Schema.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <map>
#include <random>
#include <set>
#include <chrono>
#include <memory>
#include <thread>

using namespace raridi;
using namespace raridi::tools;

namespace {

class TwoCounters : public test::DataToolsTest {
protected:
    void SetUp() override
    {
        DataToolsTest::SetUp();
        if (IsSkipped())
            return;
        second = makeDataFile(QStringLiteral("counter2"));
        other = db::Connection::open(second);
        createDocumentTables(cnn());
        school = test::makeSchool(cnn());
        madeAsACopy(other);
        for (db::Connection *c : {&cnn(), &other})
            for (qint64 n : school.receipts)
                if (const auto r = fees::LoadMoneyReceipt(*c, n))
                    recordOf(*c).receipts[n] = test::recordOf(*r, QStringLiteral("the school"));
        // Last year's dues as the closing carried them, in both files: pupils 1 to 4 of
        // class I and II each owe bill 70 + k of last year.
        for (db::Connection *c : {&cnn(), &other})
            for (std::size_t k = 0; k < 4; ++k)
                carryLastYearsDues(*c, pupil(k), 70 + qint64(k), {{school.tuition, Money::fromRupees(300)},
                                                                  {school.computer, Money::fromRupees(50)}});
    }
    void TearDown() override
    {
        other.close();
        third.close();
        DataToolsTest::TearDown();
    }

    // A counter's file made as a copy of the school's (the same pupils, bills and
    // receipts): each receipt the school took before the counter kept a file of its own as
    // its last save stamped it, under the identity the school's file gave it.
    void madeAsACopy(db::Connection &c)
    {
        createDocumentTables(c);
        const test::School twin = test::makeSchool(c);
        ASSERT_EQ(twin.pupils.size(), school.pupils.size());
        for (std::size_t i = 0; i < school.pupils.size(); ++i)
            ASSERT_EQ(twin.pupils[i].admissionNo, school.pupils[i].admissionNo);
        const bool marked = db::Schema::hasColumn(cnn(), QStringLiteral("Money"), QStringLiteral("Docmark"));
        for (qint64 n : school.receipts) {
            auto rs = cnn().query(QStringLiteral("SELECT Changestamp, %1 FROM [Money] WHERE Sno = ?")
                                      .arg(marked ? QStringLiteral("Docmark, Madein") : QStringLiteral("NULL, NULL")),
                                  {n});
            ASSERT_TRUE(rs.next());
            if (marked)
                c.exec(QStringLiteral("UPDATE [Money] SET Changestamp = ?, Docmark = ?, Madein = ? WHERE Sno = ?"),
                       {rs.integer(0), db::Param::fromVariant(rs.value(1)), db::Param::fromVariant(rs.value(2)), n});
            else
                c.exec(QStringLiteral("UPDATE [Money] SET Changestamp = ? WHERE Sno = ?"), {rs.integer(0), n});
        }
    }
    // A third file, a copy of the school's as the second is.
    void makeThirdFile()
    {
        thirdFile = makeDataFile(QStringLiteral("counter3"));
        third = db::Connection::open(thirdFile);
        madeAsACopy(third);
    }
    // The period's receipts of one file imported into another.
    ImportResult importBetween(const db::ConnectionInfo &from, db::Connection &into)
    {
        return importReceipts(from, &into == &cnn() ? common::Cnn() : into, Date(school.day.year(), 4, 1),
                              Date(school.day.year() + 1, 3, 31));
    }
    static Money amountOf(db::Connection &c, qint64 n)
    {
        return Money::fromPaise(c.scalar(QStringLiteral("SELECT Amount FROM [Money] WHERE Sno = ?"), {n}).toLongLong());
    }
    static qint64 pupilOf(db::Connection &c, qint64 n)
    {
        return c.scalar(QStringLiteral("SELECT Admissionno FROM [Money] WHERE Sno = ?"), {n}).toLongLong();
    }
    // A correction through the receipt's save: a rupee less on one of its heads. Its new
    // amount; nothing when it had no rupee to lose, or was refused (a failure of the test).
    std::optional<Money> correct(db::Connection &c, qint64 n, const char *who = "")
    {
        std::optional<fees::MoneyReceipt> r = fees::LoadMoneyReceipt(c, n);
        if (!r) {
            ADD_FAILURE() << who << " receipt " << n << " is not there";
            return std::nullopt;
        }
        const Money before = r->amount;
        test::lowerByARupee(*r);
        if (r->amount == before)
            return std::nullopt;
        try {
            fees::SaveMoneyReceipt(c, *r, fees::ReceiptSave::Modify);
        } catch (...) {
            ADD_FAILURE() << who << "'s correction of receipt " << n
                          << " refused: " << qPrintable(test::wordsOf(std::current_exception()));
            return std::nullopt;
        }
        return r->amount;
    }
    // The counters' first pupils' open items (bills, admission fees, and with `carried`
    // last year's carried bills), each with its amount and what the school's receipts
    // before the counters parted paid.
    struct OpenItem {
        test::OpenItemKey key;
        std::size_t pupil = 0;
        Money gross, paidBefore;
    };
    std::vector<OpenItem> openItems(std::size_t pupils, bool carried)
    {
        std::vector<OpenItem> out;
        for (std::size_t k = 0; k < pupils; ++k) {
            const test::School::Pupil &p = pupil(k);
            QString sql = QStringLiteral("SELECT 'M', Sno, Gross, COALESCE(Paid, 0) FROM StudentFeestruct WHERE Admissionno = ? "
                                         "UNION ALL SELECT 'A', Admissionno, NetAmount, COALESCE(Paid, 0) FROM Admissionfee "
                                         "WHERE Admissionno = ?");
            db::Params params{p.admissionNo, p.admissionNo};
            if (carried) {
                sql += QStringLiteral(" UNION ALL SELECT 'OM', Sno, Gross, COALESCE(Paid, 0) FROM OpFee WHERE Admissionno = ?");
                params.push_back(p.admissionNo);
            }
            for (auto rs = cnn().query(sql, params); rs.next();)
                out.push_back({{rs.text(0), rs.integer(1)}, k, rs.money(2), rs.money(3)});
        }
        return out;
    }
    // The seed of a random sequence: RARIDI_TEST_SEED, else a new one.
    static unsigned sequenceSeed()
    {
        bool given = false;
        const unsigned s = qEnvironmentVariable("RARIDI_TEST_SEED").toUInt(&given);
        return given ? s : std::random_device{}();
    }

    // The pupils of classes I and II, the counters' pupils.
    const test::School::Pupil &pupil(std::size_t k) const
    {
        std::vector<const test::School::Pupil *> counters;
        for (const test::School::Pupil &p : school.pupils)
            if (p.classCode == school.classes[0].code || p.classCode == school.classes[1].code)
                counters.push_back(&p);
        return *counters.at(k % counters.size());
    }

    // A carried bill of last year as the year closing writes it: a row of Openingbalance
    // (type M) a fee head under the bill's number, its OpFee header, and its dues in her
    // account's opening balance.
    void carryLastYearsDues(db::Connection &c, const test::School::Pupil &p, qint64 bill,
                            const std::vector<std::pair<qint64, Money>> &heads)
    {
        const Date date(school.day.year() - 1, 12, 1);
        Money gross;
        for (const auto &[head, amount] : heads) {
            c.exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, duedate, Admissionno, Pcode, Cramount, Dramount, "
                                  "Feemonth, Feeno, Type, Paid) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, 'M', 0)"),
                   {bill, date, date, p.admissionNo, p.account, amount, school.months[0].number, head});
            gross += amount;
        }
        c.exec(QStringLiteral("INSERT INTO OpFee (Sno, Sdate, Duedate, Admissionno, Classcode, Feemonth, Nitems, Gross, Paid) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
               {bill, date, date, p.admissionNo, p.classCode, school.months[0].number, qint64(heads.size()), gross});
        c.exec(QStringLiteral("UPDATE Party SET Dropening = COALESCE(Dropening, 0) + ? WHERE Pcode = ?"), {gross, p.account});
        auto rs = c.query(QStringLiteral("SELECT COALESCE(Cropening, 0), COALESCE(Dropening, 0), (SELECT MIN(Fromyear) FROM Dt) "
                                         "FROM Party WHERE Pcode = ?"),
                          {p.account});
        ASSERT_TRUE(rs.next());
        accounts::postDocument(c, accounts::openingBalancePosting(p.account, rs.money(0), rs.money(1), rs.date(2)));
    }

    // A counter's receipt through the money receipt's save, told saved: of the pupil's
    // oldest bill or admission fee, or of an item of hers, up to `cap`.
    void take(db::Connection &c, const test::School::Pupil &p, qint64 number, Money cap,
              const std::optional<test::OpenItemKey> &which = {})
    {
        try {
            const auto r = test::takeMoneyReceipt(c, school, p, number, cap, which);
            ASSERT_TRUE(r.has_value()) << "pupil " << p.admissionNo << " owes nothing for receipt " << number;
            recordOf(c).receipts[number] = test::recordOf(*r, counterOf(c));
        } catch (...) {
            ADD_FAILURE() << "receipt " << number << " refused: " << qPrintable(test::wordsOf(std::current_exception()));
        }
    }
    // Each counter's own day: receipts on bills and admission fees, on last year's
    // carried dues, and at the second counter a joining pupil's receipt on her own dues.
    void countersDay()
    {
        for (std::size_t k = 0; k < 8; ++k) {
            take(cnn(), pupil(k), 1001 + qint64(k), Money::fromRupees(150));
            take(other, pupil(k + 2), 2001 + qint64(k), Money::fromRupees(140));
        }
        for (std::size_t k = 0; k < 2; ++k) {
            take(cnn(), pupil(k), 1101 + qint64(k), Money::fromRupees(110), test::OpenItemKey{QStringLiteral("OM"), 70 + qint64(k)});
            take(other, pupil(k + 2), 2101 + qint64(k), Money::fromRupees(120),
                 test::OpenItemKey{QStringLiteral("OM"), 72 + qint64(k)});
        }
        joiner = test::admitJoiner(other, school, QStringLiteral("NEW PUPIL JOINING"), Money::fromRupees(800));
        take(other, joiner, 2201, Money::fromRupees(300), test::OpenItemKey{QStringLiteral("OM"), 5});
        take(other, joiner, 2202, Money::fromRupees(400), test::OpenItemKey{QStringLiteral("A"), joiner.admissionNo});
    }

    QString counterOf(db::Connection &c) { return &c == &cnn() ? QStringLiteral("counter 1") : QStringLiteral("counter 2"); }
    test::DayRecord &recordOf(db::Connection &c) { return &c == &cnn() ? firstRecord : secondRecord; }

    ImportResult importInto(db::Connection &into)
    {
        const Date from(school.day.year(), 4, 1), to(school.day.year() + 1, 3, 31);
        return &into == &cnn() ? importReceipts(second, common::Cnn(), from, to) : importReceipts(dataFile(), other, from, to);
    }

    // The receipts of the other counter brought into `into`: told saved there, each item's
    // adjustment voucher the one this file gave it.
    void broughtFrom(db::Connection &from, db::Connection &into, const std::vector<qint64> &numbers)
    {
        for (qint64 n : numbers) {
            auto it = recordOf(from).receipts.find(n);
            ASSERT_NE(it, recordOf(from).receipts.end()) << n;
            test::DayRecord::Receipt r = it->second;
            for (test::DayRecord::Item &i : r.items)
                i.reference = into.scalar(QStringLiteral("SELECT MIN(Fromno) FROM Moneydetail WHERE Sno = ? AND Type = ? AND Tono = ?"),
                                          {n, i.type, i.number})
                                  .toString()
                                  .trimmed();
            recordOf(into).receipts[n] = r;
        }
    }

    // What an auditor finds wrong in a file: a receipt not whole or not on its own pupil's
    // account, an adjustment voucher named by two receipts, a bill, admission fee or
    // carried item whose paid amount is not its receipts'.
    std::string faults(db::Connection &c) { return faultList(c).join(QLatin1Char('\n')).toStdString(); }
    // The same for the file's books alone, whatever receipts the test recorded.
    std::string booksFaults(db::Connection &c)
    {
        const test::DayRecord kept = recordOf(c);
        recordOf(c) = test::DayRecord();
        const std::string f = faults(c);
        recordOf(c) = kept;
        return f;
    }
    QStringList faultList(db::Connection &c)
    {
        QStringList out = test::schoolMoneyFaults(c, recordOf(c));
        for (const char *table : {"Moneydetail", "Moneydetail1"}) {
            auto rs = c.query(QStringLiteral("SELECT upper(trim(Fromno)), MIN(Sno), MAX(Sno) FROM %1 WHERE Fromno IS NOT NULL "
                                             "GROUP BY upper(trim(Fromno)) HAVING MIN(Sno) <> MAX(Sno)")
                                  .arg(QString::fromLatin1(table)));
            while (rs.next())
                out << QStringLiteral("adjustment voucher %1 is named by receipts %2 and %3 in %4")
                           .arg(rs.text(0), rs.text(1), rs.text(2), QString::fromLatin1(table));
        }
        auto heads = c.query(QStringLiteral(
            "SELECT o.Sno, o.Admissionno, o.Feeno, COALESCE(o.Paid, 0), COALESCE((SELECT SUM(h.Adjust) FROM Moneydetail1 h "
            "INNER JOIN [Money] m ON m.Sno = h.Sno WHERE h.Type = 'OM' AND h.Tono = o.Sno AND m.Admissionno = o.Admissionno "
            "AND h.Feeno = o.Feeno), 0) FROM Openingbalance o WHERE o.Type = 'M' ORDER BY o.Admissionno, o.Sno, o.Feeno"));
        while (heads.next())
            if (heads.money(3) != heads.money(4))
                out << QStringLiteral("carried bill %1 of admission %2, head %3: paid %4, its receipts %5")
                           .arg(heads.text(0), heads.text(1), heads.text(2), heads.money(3).toString(), heads.money(4).toString());
        auto bills = c.query(QStringLiteral(
            "SELECT f.Sno, f.Admissionno, COALESCE(f.Paid, 0), COALESCE((SELECT SUM(d.Adjust) FROM Moneydetail d "
            "INNER JOIN [Money] m ON m.Sno = d.Sno WHERE d.Type = 'OM' AND d.Tono = f.Sno AND m.Admissionno = f.Admissionno), 0) "
            "FROM OpFee f ORDER BY f.Admissionno, f.Sno"));
        while (bills.next())
            if (bills.money(2) != bills.money(3))
                out << QStringLiteral("carried bill %1 of admission %2: paid %3, its receipts %4")
                           .arg(bills.text(0), bills.text(1), bills.money(2).toString(), bills.money(3).toString());
        return out;
    }

    // The ledger and the paid amounts, as Account Verification would find them to write.
    static QStringList books(db::Connection &c)
    {
        QStringList out;
        const char *const reads[] = {
            "SELECT Pcode, upper(trim(Voucherno)), Dramount, Cramount FROM Voucherdetail ORDER BY 2, 1, 3, 4",
            "SELECT Sno, Paid FROM StudentFeestruct ORDER BY 1",
            "SELECT Sno, Feeno, Paid FROM StudentFeestructdetail ORDER BY 1, 2, 3",
            "SELECT Admissionno, Paid FROM Admissionfee ORDER BY 1",
            "SELECT Admissionno, Fee, Paid FROM AdmissionFeedetail ORDER BY 1, 2, 3",
            "SELECT Admissionno, Sno, Feeno, Paid FROM Openingbalance ORDER BY 1, 2, 3",
            "SELECT Admissionno, Sno, Paid FROM OpFee ORDER BY 1, 2",
        };
        for (const char *sql : reads) {
            auto rs = c.query(QString::fromLatin1(sql));
            const int n = rs.fieldCount();
            while (rs.next()) {
                QStringList row;
                for (int i = 0; i < n; ++i)
                    row << rs.value(i).toString().trimmed();
                out << row.join(QLatin1Char('|'));
            }
        }
        return out;
    }
    // Account Verification run on the file finds nothing to change.
    void verificationChangesNothing(db::Connection &c, db::Connection &run)
    {
        const QStringList before = books(c);
        const VerifyResult v = verifyAccountData(run);
        ASSERT_TRUE(v.ok) << qPrintable(v.message);
        const QStringList after = books(c);
        for (const QString &line : before)
            EXPECT_TRUE(after.contains(line)) << "Account Verification changed or removed " << qPrintable(line);
        for (const QString &line : after)
            EXPECT_TRUE(before.contains(line)) << "Account Verification wrote " << qPrintable(line);
    }

    db::ConnectionInfo second, thirdFile;
    db::Connection other, third;
    test::School school;
    test::School::Pupil joiner;
    test::DayRecord firstRecord, secondRecord;
};

std::vector<qint64> numbersOf(const test::DayRecord &r, qint64 from, qint64 to)
{
    std::vector<qint64> out;
    for (const auto &[n, rec] : r.receipts)
        if (n >= from && n <= to)
            out.push_back(n);
    return out;
}

// Merged both ways and again after the second counter deleted one receipt, corrected
// another and took a new one: every receipt of both files is whole in each, its ledger
// lines on its own pupil under an adjustment voucher no other receipt has, every bill,
// admission fee and carried bill paid by its receipts, and Account Verification afterwards
// finds nothing to change.
TEST_F(TwoCounters, MergedBothWaysAndAgainEveryReceiptIsWholeOnItsOwnPupil)
{
    countersDay();
    ASSERT_EQ(faults(cnn()), "");
    ASSERT_EQ(faults(other), "");

    struct Way {
        const char *name;
        db::Connection *into, *from;
        qint64 first, last; // the other counter's receipts
    };
    const Way ways[] = {{"the second counter's receipts into the first's file", &cnn(), &other, 2001, 2999},
                        {"the first counter's receipts into the second's file", &other, &cnn(), 1001, 1999}};
    for (const Way &w : ways) {
        SCOPED_TRACE(w.name);
        const std::vector<qint64> theirs = numbersOf(recordOf(*w.from), w.first, w.last);
        const ImportResult r = importInto(*w.into);
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
        EXPECT_EQ(r.imported, int(theirs.size()));
        EXPECT_TRUE(r.refused.isEmpty()) << qPrintable(r.refused.join(QLatin1Char('\n')));
        broughtFrom(*w.from, *w.into, theirs);
        EXPECT_EQ(faults(*w.into), "");
        // The receipts both files had before the counters parted, and those merged the other
        // way before, are here as they are there: none is left out.
        EXPECT_TRUE(r.leftOutWords.isEmpty()) << qPrintable(r.leftOutWords.join(QLatin1Char('\n')));
    }
    // The joining pupil came along with her admission, account and dues.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Studentname FROM Admission WHERE Admissionno = ?"), {joiner.admissionNo}).toString(),
              joiner.name);

    // The second counter deletes one of its receipts, corrects another, takes a new one.
    ASSERT_TRUE(fees::DeleteMoneyReceipt(other, 2002));
    recordOf(other).deleted[2002] = recordOf(other).receipts.at(2002);
    recordOf(other).receipts.erase(2002);
    {
        std::optional<fees::MoneyReceipt> r = fees::LoadMoneyReceipt(other, 2003);
        ASSERT_TRUE(r.has_value());
        test::lowerByARupee(*r);
        fees::SaveMoneyReceipt(other, *r, fees::ReceiptSave::Modify);
        recordOf(other).receipts[2003] = test::recordOf(*r, QStringLiteral("counter 2"));
    }
    take(other, pupil(5), 2009, Money::fromRupees(90));
    ASSERT_EQ(faults(other), "");

    recordOf(cnn()).deleted[2002] = recordOf(cnn()).receipts.at(2002);
    recordOf(cnn()).receipts.erase(2002);
    const ImportResult again = importInto(cnn());
    ASSERT_TRUE(again.ok) << qPrintable(again.message);
    EXPECT_EQ(again.imported, 1);  // 2009
    EXPECT_EQ(again.replaced, 1);  // 2003
    EXPECT_EQ(again.takenBack, 1); // 2002
    EXPECT_TRUE(again.refused.isEmpty()) << qPrintable(again.refused.join(QLatin1Char('\n')));
    broughtFrom(other, cnn(), {2003, 2009});
    EXPECT_EQ(faults(cnn()), "");

    for (db::Connection *c : {&cnn(), &other}) {
        SCOPED_TRACE(counterOf(*c).toStdString());
        verificationChangesNothing(*c, c == &cnn() ? common::Cnn() : other);
        EXPECT_EQ(faults(*c), "");
    }
}

// Each counter billed the same month on its own: the first counter class I, the second
// class II and then class I, so that the same bill numbers are other pupils' in the two
// files. A receipt on a bill that cannot come is left out and named, with what stands in
// its way; the import of the others goes through and this file's bills are paid as before.
TEST_F(TwoCounters, AMonthBilledAtBothCountersStandsInTheWayInWordsNotWhole)
{
    const test::School::Month &june = school.months[2];
    ASSERT_EQ(test::runSchoolBills(cnn(), school, school.classes[0].code, june), QString());
    ASSERT_EQ(test::runSchoolBills(other, school, school.classes[1].code, june), QString());
    ASSERT_EQ(test::runSchoolBills(other, school, school.classes[0].code, june), QString());
    const auto billOf = [&](db::Connection &c, const test::School::Pupil &p) {
        return c.scalar(QStringLiteral("SELECT Sno FROM StudentFeestruct WHERE Admissionno = ? AND Feemonth = ?"),
                        {p.admissionNo, june.number})
            .toLongLong();
    };
    const test::School::Pupil &first = pupil(0);  // class I
    const test::School::Pupil &second = pupil(6); // class II
    ASSERT_EQ(second.classCode, school.classes[1].code);
    const qint64 ownBill = billOf(cnn(), first);
    ASSERT_EQ(billOf(other, second), ownBill); // the same number, another pupil's bill

    take(other, second, 2001, Money::fromRupees(100), test::OpenItemKey{QStringLiteral("M"), billOf(other, second)});
    take(other, first, 2002, Money::fromRupees(100), test::OpenItemKey{QStringLiteral("M"), billOf(other, first)});
    take(other, pupil(3), 2003, Money::fromRupees(100));
    // Both counters numbered a receipt 3001 (the numbering not kept apart).
    take(other, pupil(4), 3001, Money::fromRupees(100));
    take(cnn(), pupil(5), 3001, Money::fromRupees(70));
    // And a pupil paid 100.00 at each counter, both numbered 3002: two payments alike in
    // all but the counter that took them, never one.
    take(other, pupil(7), 3002, Money::fromRupees(100));
    take(cnn(), pupil(7), 3002, Money::fromRupees(100));
    const auto amountPaid = [&] {
        return cnn().scalar(QStringLiteral("SELECT Paid FROM StudentFeestruct WHERE Sno = ?"), {ownBill}).toLongLong();
    };
    take(cnn(), first, 1001, Money::fromRupees(50), test::OpenItemKey{QStringLiteral("M"), ownBill});
    const qint64 paidBefore = amountPaid();

    const ImportResult r = importInto(cnn());
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(r.imported, 1); // 2003
    struct Case {
        qint64 receipt;
        const test::School::Pupil &pupil;
        QString why, next; // why it cannot come, and what the clerk does
    };
    const QString oneFileOnly = QStringLiteral(". Take the payment in one file only: take it again here on that pupil's bill "
                                               "here, and delete it in that file (bill each month at one counter only)");
    const Case cases[] = {
        {2001, second,
         QStringLiteral("bill %1 here is admission %2's of JUNE, not admission %3's of JUNE")
             .arg(ownBill)
             .arg(first.admissionNo)
             .arg(second.admissionNo),
         oneFileOnly},
        {2002, first,
         QStringLiteral("its bill %1 (admission %2, JUNE) cannot come along: this file has its own bill %3 of that pupil "
                        "for that month")
             .arg(billOf(other, first))
             .arg(first.admissionNo)
             .arg(ownBill),
         oneFileOnly},
        {3001, pupil(4),
         QStringLiteral("this file has another receipt under that number (Receipt 3001 of %1, %2 (admission %3), 70.00)")
             .arg(school.day.toString(), pupil(5).name)
             .arg(pupil(5).admissionNo),
         QStringLiteral(": two payments under one number: take this payment again in that file first (Fees > Money "
                        "Receipt: it gets a new number there), then delete this receipt there, then import the period "
                        "again")},
        {3002, pupil(7),
         QStringLiteral("this file has another receipt under that number, alike in all but the counter that took it "
                        "(Receipt 3002 of %1, %2 (admission %3), 100.00): if the pupil paid once, delete it in that file; if "
                        "twice, take this payment again in that file first (Fees > Money Receipt: it gets a new number "
                        "there), then delete this receipt there, then import the period again")
             .arg(school.day.toString(), pupil(7).name)
             .arg(pupil(7).admissionNo),
         QString()},
    };
    const QString words = importOutcomeWords(r);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.receipt);
        const QString expected = QStringLiteral("Receipt %1 of %2, %3 (admission %4), 100.00: %5")
                                     .arg(k.receipt)
                                     .arg(school.day.toString(), k.pupil.name)
                                     .arg(k.pupil.admissionNo)
                                     .arg(k.why) + k.next;
        EXPECT_TRUE(r.leftOutWords.contains(expected)) << qPrintable(r.leftOutWords.join(QLatin1Char('\n')));
        EXPECT_TRUE(words.contains(expected)) << qPrintable(words);
        // The number here is this file's own receipt, as it was (3002: the pupil's own payment here).
        if (k.receipt != 3002) {
            EXPECT_NE(cnn().scalar(QStringLiteral("SELECT Admissionno FROM [Money] WHERE Sno = ?"), {k.receipt}).toLongLong(),
                      k.pupil.admissionNo);
        }
    }
    EXPECT_EQ(amountPaid(), paidBefore);
    broughtFrom(other, cnn(), {2003});
    EXPECT_EQ(faults(cnn()), "");
}

// A desktop of this file saves a receipt at one of the import's steps, on a connection of
// its own; given several saves, the next at each time the import comes to that step (a
// run after another). On PostgreSQL the import holds the paid amounts only at its end, so
// the save goes through at that step (the test waits for it there); an SQLite file is the
// import's from its start, so the save waits for the import's end: the desktop, started
// at the step, reads and saves once the import has ended (finish()), so that what it
// reads is the same on every run.
class DeskAtAStep {
public:
    using Save = std::function<void(db::Connection &)>;
    DeskAtAStep(const db::ConnectionInfo &file, bool waitThere, QString stepName, Save save)
        : DeskAtAStep(file, waitThere, std::move(stepName), std::vector<Save>{std::move(save)})
    {
    }
    DeskAtAStep(const db::ConnectionInfo &file, bool waitThere, QString stepName, std::vector<Save> saves)
        : file_(file), waitThere_(waitThere), step_(std::move(stepName))
    {
        for (Save &s : saves) {
            desks_.push_back(std::make_unique<Desk>());
            desks_.back()->save = std::move(s);
        }
        setImportStepHook([this](const QString &name) {
            if (name != step_)
                return;
            const int at = reached_++;
            if (at >= int(desks_.size()))
                return;
            Desk &d = *desks_[std::size_t(at)];
            d.started = true;
            d.thread = std::thread([this, &d] {
                while (!waitThere_ && !go_)
                    QThread::msleep(5);
                try {
                    db::Connection c = db::Connection::open(file_);
                    if (waitThere_)
                        d.session = c.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
                    d.session.notify_all();
                    d.save(c);
                    d.saved = true;
                } catch (...) {
                    d.refusal = test::wordsOf(std::current_exception());
                }
                if (d.session == -1)
                    d.session = 0;
                d.session.notify_all();
                d.done = true;
            });
            if (!waitThere_)
                return;
            // The import stands at the step until the desktop's save is done, or is seen
            // waiting for a lock that another session holds (the import's, for nothing else
            // works on the file meanwhile): what the save waits on, never how long it took
            // on a busy machine. (A save that neither ends nor waits on a lock in two
            // minutes is hung.)
            d.session.wait(-1);
            db::Connection look = db::Connection::open(file_);
            const auto hung = std::chrono::steady_clock::now() + std::chrono::minutes(2);
            while (!d.done && std::chrono::steady_clock::now() < hung) {
                if (d.session > 0
                    && look.scalar(QStringLiteral("SELECT cardinality(pg_blocking_pids(CAST(? AS INTEGER)))"), {qint64(d.session)}).toLongLong() > 0
                    && !d.done) {
                    d.waitedOnTheImport = true;
                    break;
                }
                QThread::msleep(20);
            }
            d.savedAtTheStep = d.saved.load() && !d.waitedOnTheImport;
        });
    }
    ~DeskAtAStep()
    {
        setImportStepHook({});
        finish();
    }
    void finish()
    {
        go_ = true;
        for (auto &d : desks_)
            if (d->thread.joinable())
                d->thread.join();
    }
    // How often the import came to the step.
    int reached() const { return reached_; }
    // The `i`th save's.
    bool started(std::size_t i = 0) const { return desks_.at(i)->started; }
    bool saved(std::size_t i = 0) const { return desks_.at(i)->saved; }
    // Saved while the import stood at the step, without waiting on anything it held.
    bool savedAtTheStep(std::size_t i = 0) const { return desks_.at(i)->savedAtTheStep; }
    bool waitedOnTheImport(std::size_t i = 0) const { return desks_.at(i)->waitedOnTheImport; }
    QString refusal(std::size_t i = 0) const { return desks_.at(i)->refusal; }

private:
    struct Desk {
        Save save;
        std::thread thread;
        std::atomic<bool> started{false}, saved{false}, done{false};
        std::atomic<qint64> session{-1}; // the save's server session (0: none known), once connected
        bool savedAtTheStep = false, waitedOnTheImport = false;
        QString refusal;
    };
    db::ConnectionInfo file_;
    bool waitThere_;
    QString step_;
    std::vector<std::unique_ptr<Desk>> desks_;
    std::atomic<int> reached_{0};
    std::atomic<bool> go_{false};
};

// A desktop here pays the rest of a bill while the import, having judged the other
// counter's receipt that pays the same rest, brings and posts what it imports. The
// desktop's receipt is saved then, without waiting for the import's end (PostgreSQL),
// and the bill is never paid above its amount: the import's receipt on it is refused
// and named (an SQLite file: the desktop's save comes after the import, and is refused).
TEST_F(TwoCounters, AReceiptSavedHereWhileTheImportWorksIsNeverOverpaid)
{
    const test::School::Pupil &p = pupil(2);
    const qint64 bill = cnn().scalar(QStringLiteral("SELECT Sno FROM StudentFeestruct WHERE Admissionno = ? AND Feemonth = ?"),
                                     {p.admissionNo, school.months[0].number})
                            .toLongLong();
    ASSERT_GT(bill, 0);
    const test::OpenItemKey onBill{QStringLiteral("M"), bill};
    take(other, p, 2001, Money::fromRupees(100000), onBill); // the rest of the bill, at the other counter
    take(other, pupil(3), 2002, Money::fromRupees(100));
    const auto billPaid = [&](const char *sql) {
        return cnn().scalar(QString::fromLatin1(sql), {bill}).toLongLong();
    };
    DeskAtAStep desk(dataFile(), onPostgres(), QStringLiteral("judged"), [&](db::Connection &c) {
        if (!test::takeMoneyReceipt(c, school, p, 1001, Money::fromRupees(100000), onBill))
            throw std::runtime_error("the pupil owes nothing on the bill");
    });

    const ImportResult r = importInto(cnn());
    desk.finish();
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    ASSERT_TRUE(desk.started());
    const qint64 gross = billPaid("SELECT Gross FROM StudentFeestruct WHERE Sno = ?");
    const qint64 paid = billPaid("SELECT Paid FROM StudentFeestruct WHERE Sno = ?");
    EXPECT_EQ(paid, billPaid("SELECT COALESCE(SUM(Adjust), 0) FROM Moneydetail1 WHERE Type = 'M' AND Tono = ?")
                        + billPaid("SELECT COALESCE(SUM(Disamt), 0) FROM StudentFeeDisdetail WHERE Billno = ?"));
    EXPECT_EQ(paid, gross) << "the bill paid whole, once";
    const bool imported = cnn().scalar(QStringLiteral("SELECT 1 FROM [Money] WHERE Sno = 2001")).isValid();
    const bool refused = std::any_of(r.refused.begin(), r.refused.end(), [&](const QString &w) {
        return w.startsWith(QStringLiteral("Receipt 2001: bill %1 ").arg(bill));
    });
    if (onPostgres()) {
        EXPECT_TRUE(desk.savedAtTheStep()) << "the desktop's receipt waited for the import: " << qPrintable(desk.refusal());
        EXPECT_FALSE(imported);
        EXPECT_TRUE(refused) << qPrintable(importOutcomeWords(r));
        EXPECT_EQ(r.imported, 1); // 2002
    } else {
        EXPECT_TRUE(imported);
        EXPECT_FALSE(desk.saved());
        EXPECT_EQ(r.imported, 2);
    }
    EXPECT_TRUE(cnn().scalar(QStringLiteral("SELECT 1 FROM [Money] WHERE Sno = 2002")).isValid());
}

// The other counter deletes a receipt the import brought on a bill; while the import,
// having judged, brings and posts, a desktop here takes a receipt on the same bill. The
// import takes the deleted receipt's paid back from the bill only under its short hold, so
// the desktop's save goes through at that step (PostgreSQL; an SQLite file is the import's
// from its start), and the bill ends paid by its receipts here, the deleted one's gone.
TEST_F(TwoCounters, ADesktopSavingOnABillWhoseReceiptTheImportTakesBackIsNotHeldUp)
{
    const test::School::Pupil &p = pupil(2);
    const qint64 bill = cnn().scalar(QStringLiteral("SELECT Sno FROM StudentFeestruct WHERE Admissionno = ? AND Feemonth = ?"),
                                     {p.admissionNo, school.months[0].number})
                            .toLongLong();
    ASSERT_GT(bill, 0);
    const test::OpenItemKey onBill{QStringLiteral("M"), bill};
    take(other, p, 2001, Money::fromPaise(10037), onBill); // a part of a head's line
    take(other, pupil(3), 2002, Money::fromRupees(100));
    ASSERT_TRUE(importInto(cnn()).ok);
    ASSERT_TRUE(fees::DeleteMoneyReceipt(other, 2001));
    const auto billSum = [&](const char *sql) { return cnn().scalar(QString::fromLatin1(sql), {bill}).toLongLong(); };
    const qint64 gross = billSum("SELECT Gross FROM StudentFeestruct WHERE Sno = ?");
    DeskAtAStep desk(dataFile(), onPostgres(), QStringLiteral("judged"), [&](db::Connection &c) {
        if (!test::takeMoneyReceipt(c, school, p, 1001, Money::fromRupees(100000), onBill)) // the rest, as it stands
            throw std::runtime_error("the pupil owes nothing on the bill");
    });

    const ImportResult r = importInto(cnn());
    desk.finish();
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    ASSERT_TRUE(desk.started());
    EXPECT_TRUE(desk.saved()) << qPrintable(desk.refusal());
    if (onPostgres()) {
        EXPECT_TRUE(desk.savedAtTheStep()) << "the desktop's receipt waited for the import";
    }
    EXPECT_EQ(r.takenBack, 1);
    EXPECT_FALSE(cnn().scalar(QStringLiteral("SELECT 1 FROM [Money] WHERE Sno = 2001")).isValid());
    // At the step the desktop paid the rest the bill then owed, 2001's 100.37 still on it;
    // after an SQLite import, the rest without it.
    const qint64 paid = onPostgres() ? gross - 10037 : gross;
    EXPECT_EQ(billSum("SELECT Paid FROM StudentFeestruct WHERE Sno = ?"), paid);
    EXPECT_EQ(billSum("SELECT SUM(COALESCE(Paid, 0)) FROM StudentFeestructdetail WHERE Sno = ?"), paid);
    EXPECT_EQ(billSum("SELECT COALESCE(SUM(Adjust), 0) FROM Moneydetail1 WHERE Type = 'M' AND Tono = ?")
                  + billSum("SELECT COALESCE(SUM(Disamt), 0) FROM StudentFeeDisdetail WHERE Billno = ?"),
              paid);
    EXPECT_EQ(faults(cnn()), "");
}

// A desktop here saves a receipt under a number the other counter's file also has, while
// the import works on what it read of this file's numbers at its start: once it has judged
// the receipts, and again once it has chosen their adjustment voucher numbers, just before
// it writes their rows. The desktop's receipt stands; the other file's of that number is
// left out and named, and the rest of the period is imported (on PostgreSQL the import
// failed whole on the receipts' key: "Import Not Done"). An SQLite file is the import's
// from its start: the desktop's save comes after it, and finds the number taken.
TEST_F(TwoCounters, AReceiptSavedHereUnderTheOthersNumberWhileTheImportWorksIsLeftOutInWords)
{
    struct Case {
        const char *step;
        qint64 same, next; // the number both files end with, and another receipt of the other's
    };
    const Case cases[] = {{"judged", 2001, 2002}, {"voucher numbers chosen", 2003, 2004}};
    const test::School::Pupil &theirs = pupil(2), &ours = pupil(5);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.step);
        take(other, theirs, k.same, Money::fromRupees(100));
        take(other, pupil(3), k.next, Money::fromRupees(100));
        DeskAtAStep desk(dataFile(), onPostgres(), QString::fromLatin1(k.step), [&](db::Connection &c) {
            if (!test::takeMoneyReceipt(c, school, ours, k.same, Money::fromRupees(70)))
                throw std::runtime_error("the pupil owes nothing");
        });
        const ImportResult r = importInto(cnn());
        desk.finish();
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
        ASSERT_TRUE(desk.started());
        EXPECT_TRUE(cnn().scalar(QStringLiteral("SELECT 1 FROM [Money] WHERE Sno = ?"), {k.next}).isValid());
        const qint64 holder =
            cnn().scalar(QStringLiteral("SELECT Admissionno FROM [Money] WHERE Sno = ?"), {k.same}).toLongLong();
        if (onPostgres()) {
            EXPECT_TRUE(desk.savedAtTheStep()) << qPrintable(desk.refusal());
            EXPECT_EQ(holder, ours.admissionNo) << "the desktop's receipt was written over";
            EXPECT_EQ(r.imported, 1);
            const QString words = QStringLiteral("Receipt %1 of %2, %3 (admission %4), 100.00: this file has another "
                                                 "receipt under that number (Receipt %1 of %2, %5 (admission %6), 70.00)")
                                      .arg(k.same)
                                      .arg(school.day.toString(), theirs.name)
                                      .arg(theirs.admissionNo)
                                      .arg(ours.name)
                                      .arg(ours.admissionNo);
            // (then what the clerk does about it)
            EXPECT_TRUE(std::any_of(r.leftOutWords.cbegin(), r.leftOutWords.cend(),
                                    [&](const QString &line) { return line.startsWith(words + QStringLiteral(": ")); }))
                << qPrintable(r.leftOutWords.join(QLatin1Char('\n')));
            EXPECT_TRUE(importOutcomeWords(r).contains(words));
            if (const auto rec = fees::LoadMoneyReceipt(cnn(), k.same))
                recordOf(cnn()).receipts[k.same] = test::recordOf(*rec, QStringLiteral("counter 1"));
            broughtFrom(other, cnn(), {k.next});
        } else {
            EXPECT_FALSE(desk.saved());
            EXPECT_EQ(holder, theirs.admissionNo);
            EXPECT_EQ(r.imported, 2);
            broughtFrom(other, cnn(), {k.same, k.next});
        }
        EXPECT_EQ(faults(cnn()), "");
    }
}

// A desktop hangs in the middle of a receipt's save, a bill line of its pupil written.
// The import's hold of the paid amounts waits for it as Account Verification's does,
// until the server ends the hung desktop's session (its hold limit, 8 s here), and then
// goes on: the period is imported (it gave up after a few seconds, "Another desktop was
// changing the same entries ..."). An SQLite file: a frozen desktop keeps the file's
// write lock, and the import, as every save, gives up after the busy wait.
TEST_F(TwoCounters, TheImportWaitsOutADesktopHungInsideASave)
{
    if (!onPostgres())
        GTEST_SKIP() << "a frozen desktop keeps an SQLite file's write lock: the busy wait decides";
    take(other, pupil(2), 2001, Money::fromRupees(100));
    const qint64 bill = cnn().scalar(QStringLiteral("SELECT MIN(Sno) FROM StudentFeestruct WHERE Admissionno = ?"),
                                     {pupil(5).admissionNo})
                            .toLongLong();
    ASSERT_GT(bill, 0);
    db::ConnectionInfo desktop = dataFile();
    desktop.holdLimit = 8;
    db::Connection hung = db::Connection::open(desktop);
    db::Transaction save(hung);
    hung.exec(QStringLiteral("UPDATE StudentFeestructdetail SET Paid = COALESCE(Paid, 0) WHERE Sno = ?"), {bill});
    // (The desktop now stands still.)
    const ImportResult r = importInto(cnn());
    try {
        save.rollback();
    } catch (const db::Error &) {
        // (its session ended by the server)
    }
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(r.imported, 1);
    broughtFrom(other, cnn(), {2001});
    EXPECT_EQ(faults(cnn()), "");
}

// Desktops here pay the rest of bills the import pays, each between the import's judging
// and its hold of the paid amounts of a run, one run after another, more runs than the
// import lets itself be overtaken. Each run so overtaken (a receipt it brought would pay a
// bill above its amount) is run again as the first is, holding the paid amounts only for
// its last step: every desktop's receipt is saved at its step, never waiting on anything
// the import holds (the fourth run held the paid tables from its start, and the fourth
// desktop waited for the whole run). No bill is paid above its amount: each of the other
// counter's receipts on them, judged again on a bill the desktops paid in full, is refused
// and named, and the rest of the period comes. An SQLite file is the import's from its
// start: one run, the desktops' saves after it.
TEST_F(TwoCounters, DesktopsSavingOnABillTheImportPaysNeverWaitForAWholeRun)
{
    constexpr std::size_t kDesks = 4;
    std::vector<qint64> bills;
    for (std::size_t k = 0; k < kDesks; ++k) {
        const test::School::Pupil &p = pupil(2 + k);
        const qint64 bill = cnn().scalar(QStringLiteral("SELECT Sno FROM StudentFeestruct WHERE Admissionno = ? AND Feemonth = ?"),
                                         {p.admissionNo, school.months[0].number})
                                .toLongLong();
        ASSERT_GT(bill, 0);
        ASSERT_GT(cnn().scalar(QStringLiteral("SELECT Gross - COALESCE(Paid, 0) FROM StudentFeestruct WHERE Sno = ?"), {bill})
                      .toLongLong(),
                  20000)
            << "the bill owes room for two receipts";
        bills.push_back(bill);
        take(other, p, 2001 + qint64(k), Money::fromRupees(100), test::OpenItemKey{QStringLiteral("M"), bill});
    }
    take(other, pupil(2 + kDesks), 2001 + qint64(kDesks), Money::fromRupees(100));
    std::vector<DeskAtAStep::Save> saves;
    for (std::size_t k = 0; k < kDesks; ++k)
        saves.push_back([&, k](db::Connection &c) {
            if (!test::takeMoneyReceipt(c, school, pupil(2 + k), 1001 + qint64(k), Money::fromRupees(100000),
                                        test::OpenItemKey{QStringLiteral("M"), bills[k]}))
                throw std::runtime_error("the pupil owes nothing on the bill");
        });
    DeskAtAStep desks(dataFile(), onPostgres(), QStringLiteral("judged"), saves);

    const ImportResult r = importInto(cnn());
    desks.finish();
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    std::vector<qint64> taken;
    for (std::size_t k = 0; k < kDesks; ++k) {
        SCOPED_TRACE(k);
        const auto billSum = [&](const char *sql) { return cnn().scalar(QString::fromLatin1(sql), {bills[k]}).toLongLong(); };
        const qint64 paid = billSum("SELECT Paid FROM StudentFeestruct WHERE Sno = ?");
        EXPECT_EQ(paid, billSum("SELECT COALESCE(SUM(Adjust), 0) FROM Moneydetail1 WHERE Type = 'M' AND Tono = ?")
                            + billSum("SELECT COALESCE(SUM(Disamt), 0) FROM StudentFeeDisdetail WHERE Billno = ?"));
        EXPECT_LE(paid, billSum("SELECT Gross FROM StudentFeestruct WHERE Sno = ?")) << "the bill paid above its amount";
        // (On SQLite only the first desktop comes, after the import's one run.)
        if (!desks.started(k)) {
            EXPECT_FALSE(onPostgres()) << "the import ran once more after each desktop's save";
            continue;
        }
        EXPECT_EQ(paid, billSum("SELECT Gross FROM StudentFeestruct WHERE Sno = ?")) << "the bill paid whole, once";
        EXPECT_TRUE(desks.saved(k)) << qPrintable(desks.refusal(k));
        taken.push_back(1001 + qint64(k));
        if (onPostgres()) {
            EXPECT_FALSE(desks.waitedOnTheImport(k)) << "the desktop's receipt waited on what the import held";
            EXPECT_TRUE(desks.savedAtTheStep(k)) << qPrintable(desks.refusal(k));
            EXPECT_TRUE(std::any_of(r.refused.begin(), r.refused.end(), [&](const QString &w) {
                return w.startsWith(QStringLiteral("Receipt %1: bill %2 ").arg(2001 + qint64(k)).arg(bills[k]));
            })) << qPrintable(importOutcomeWords(r));
        }
    }
    if (onPostgres()) {
        EXPECT_GT(desks.reached(), int(kDesks)) << "the import ran once more after each desktop's save";
        EXPECT_EQ(r.imported, 1);
        broughtFrom(other, cnn(), {2001 + qint64(kDesks)});
    } else {
        EXPECT_EQ(desks.reached(), 1);
        EXPECT_EQ(r.imported, int(kDesks) + 1);
        std::vector<qint64> all;
        for (std::size_t k = 0; k <= kDesks; ++k)
            all.push_back(2001 + qint64(k));
        broughtFrom(other, cnn(), all);
    }
    for (qint64 n : taken)
        if (const auto rec = fees::LoadMoneyReceipt(cnn(), n))
            recordOf(cnn()).receipts[n] = test::recordOf(*rec, QStringLiteral("counter 1"));
    EXPECT_EQ(faults(cnn()), "");
}

// A desktop here saves a receipt after the import chose the adjustment voucher numbers
// for what it brings, and before it posts them: the desktop's receipt takes the next
// number of this file's series, the one the import chose. No two receipts end under one
// adjustment voucher, and each voucher's ledger lines are its own pupil's.
TEST_F(TwoCounters, AVoucherNumberTakenHereWhileTheImportWorksIsNeverTwoReceipts)
{
    take(other, pupil(2), 2001, Money::fromRupees(100));
    const test::School::Pupil &here = pupil(5);
    DeskAtAStep desk(dataFile(), onPostgres(), QStringLiteral("voucher numbers chosen"), [&](db::Connection &c) {
        if (!test::takeMoneyReceipt(c, school, here, 1001, Money::fromRupees(100)))
            throw std::runtime_error("the pupil owes nothing");
    });
    const ImportResult r = importInto(cnn());
    desk.finish();
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    ASSERT_TRUE(desk.started());
    EXPECT_TRUE(desk.saved()) << qPrintable(desk.refusal());
    if (onPostgres()) {
        EXPECT_TRUE(desk.savedAtTheStep()) << "the desktop's receipt waited for the import";
    }
    EXPECT_EQ(r.imported, 1);
    const auto vouchersOf = [&](qint64 receipt) {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT DISTINCT upper(trim(Fromno)) FROM Moneydetail WHERE Sno = ? ORDER BY 1"),
                              {receipt});
        while (rs.next())
            out << rs.text(0);
        return out;
    };
    const QStringList imported = vouchersOf(2001), taken = vouchersOf(1001);
    ASSERT_FALSE(imported.isEmpty());
    ASSERT_FALSE(taken.isEmpty());
    for (const QString &v : imported)
        EXPECT_FALSE(taken.contains(v)) << qPrintable(v) << " is both receipts'";
    struct Case {
        QStringList vouchers;
        const test::School::Pupil &pupil, &notHers;
    };
    for (const Case &k : {Case{imported, pupil(2), here}, Case{taken, here, pupil(2)}})
        for (const QString &v : k.vouchers) {
            SCOPED_TRACE(qPrintable(v));
            EXPECT_GT(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE upper(trim(Voucherno)) = ? AND Pcode = ?"),
                                   {v, k.pupil.account})
                          .toLongLong(),
                      0);
            EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE upper(trim(Voucherno)) = ? AND Pcode = ?"),
                                   {v, k.notHers.account})
                          .toLongLong(),
                      0);
        }
    recordOf(cnn()).receipts.erase(1001); // (taken on a connection of its own)
    if (const auto rec = fees::LoadMoneyReceipt(cnn(), 1001))
        recordOf(cnn()).receipts[1001] = test::recordOf(*rec, QStringLiteral("counter 1"));
    broughtFrom(other, cnn(), {2001});
    EXPECT_EQ(faults(cnn()), "");
}

// Another desktop's save holds the next adjustment voucher number of this file (the one
// the import chose) at the moment the import takes its numbers, and posts its voucher
// under it while the import waits for that hold: the import passes the number over for
// the next free one, and the desktop's voucher keeps its lines. Only a database server
// lets a save run beside the import (an SQLite file is the import's from its start).
TEST_F(TwoCounters, AVoucherNumberPostedHereWhileTheImportWaitsForItsHoldIsPassedOver)
{
    raridi::test::leaveBooksUnchecked("another desktop's voucher is posted by hand under the import's chosen number, of no receipt");
    if (!onPostgres())
        GTEST_SKIP() << "an SQLite file is the import's alone from its start";
    take(other, pupil(2), 2001, Money::fromRupees(100));
    const qint64 highest = cnn().scalar(QStringLiteral(
        "SELECT MAX(n) FROM (SELECT val(substr(trim(Voucherno), 5)) AS n FROM Voucherdetail WHERE upper(trim(Voucherno)) "
        "LIKE 'MADJ%' UNION ALL SELECT val(substr(trim(Fromno), 5)) FROM Moneydetail WHERE upper(trim(Fromno)) LIKE 'MADJ%') x"))
                                .toLongLong();
    const QString number = QStringLiteral("MADJ%1").arg(highest + 1); // the import's first choice
    const test::School::Pupil &here = pupil(5);
    std::atomic<bool> held{false};
    std::thread desk;
    setImportStepHook([&](const QString &step) {
        if (step != QLatin1String("holding numbers") || desk.joinable())
            return;
        desk = std::thread([&] {
            db::Connection c = db::Connection::open(dataFile());
            db::Transaction tx(c);
            // The save's hold of its number, as another run writes it.
            c.exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) VALUES (?, 'Voucherdetail', "
                                  "'Voucherno', ?, 'DESK-2', ?)"),
                   {QStringLiteral("Voucherdetail") + number, number, QString(32, QLatin1Char('b'))});
            held = true;
            db::Connection admin = db::Connection::open(dataFile());
            for (int i = 0; i < 500; ++i) {
                if (admin.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                                "AND wait_event_type = 'Lock'"))
                        .toInt()
                    > 0)
                    break;
                QThread::msleep(20);
            }
            // Its voucher posted under the number, its hold given up, saved.
            const Date day = school.day;
            accounts::add(c, {accounts::Posting{.account = here.account, .reference = number, .date = day,
                                                .credit = Money::fromRupees(100), .side = QStringLiteral("CR")},
                              accounts::Posting{.account = accounts::kCashAccount, .reference = number, .date = day,
                                                .debit = Money::fromRupees(100), .side = QStringLiteral("DR")}});
            c.exec(QStringLiteral("DELETE FROM XXX WHERE upper(Sno) = upper(?)"), {QStringLiteral("Voucherdetail") + number});
            tx.commit();
        });
        for (int i = 0; i < 500 && !held; ++i)
            QThread::msleep(20);
    });
    const ImportResult r = importInto(cnn());
    setImportStepHook({});
    if (desk.joinable())
        desk.join();
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    ASSERT_TRUE(held);
    EXPECT_EQ(r.imported, 1);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Moneydetail WHERE Sno = 2001 AND upper(trim(Fromno)) = ?"),
                           {number})
                  .toLongLong(),
              0)
        << "the import's receipt under the desktop's voucher " << qPrintable(number);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT SUM(Cramount) FROM Voucherdetail WHERE upper(trim(Voucherno)) = ? AND Pcode = ?"),
                           {number, here.account})
                  .toLongLong(),
              10000)
        << "the desktop's voucher lost its lines";
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail WHERE upper(trim(Voucherno)) = ? AND Pcode = ?"),
                           {number, pupil(2).account})
                  .toLongLong(),
              0);
}

// Four desks here take receipts without pause, each numbering hers as the receipt screen
// does, while the import brings many receipts of the other counter numbered in this
// file's own series (the numbers the desks come to next). The import holds the numbers it
// is to write before its write, so a desk's receipt never comes to a number whose row the
// import has written and not yet committed: on a database server each desk saves a
// receipt while the import's rows stand uncommitted (it never waits for the import's
// end); an SQLite file is the import's alone while it writes, and its desks wait or are
// refused in words. On both: the import ends, every receipt of the other counter is here
// or left out and named for a desk's receipt under its number, every desk's receipt is
// saved or refused in words, no number is two receipts, and the books are right.
TEST_F(TwoCounters, DesksTakingReceiptsBesideAnImportInTheirSeriesNeverWaitForIt)
{
    const qint64 highest = cnn().scalar(QStringLiteral("SELECT MAX(Sno) FROM [Money]")).toLongLong();
    constexpr int kBrought = 60, kDesks = 4;
    for (int k = 0; k < kBrought; ++k)
        take(other, pupil(std::size_t(k % 4)), highest + 1 + k, Money::fromRupees(5));

    struct Desk {
        std::thread thread;
        std::atomic<int> saved{0};
        std::map<qint64, qint64> receipts; // number -> pupil
        QStringList refusals;
        std::vector<fees::MoneyReceipt> kept;
    };
    std::vector<std::unique_ptr<Desk>> desks;
    std::atomic<bool> stop{false};
    // The desks begin once the import has judged what it brings (its numbers held).
    const auto startDesks = [&] {
    for (int d = 0; d < kDesks; ++d) {
        desks.push_back(std::make_unique<Desk>());
        Desk &desk = *desks.back();
        const test::School::Pupil &p = pupil(std::size_t(4 + d));
        desk.thread = std::thread([&, &p = p] {
            db::Connection c = db::Connection::open(dataFile());
            while (!stop) {
                const qint64 n = fees::ReserveNextReceiptNumber(c, 0);
                if (n == 0) {
                    desk.refusals << common::lastReservationError();
                    continue;
                }
                try {
                    const auto r = test::takeMoneyReceipt(c, school, p, n, Money::fromRupees(1));
                    if (!r)
                        desk.refusals << QStringLiteral("(the pupil owes nothing)");
                    else {
                        desk.receipts[n] = p.admissionNo;
                        desk.kept.push_back(*r);
                        ++desk.saved;
                    }
                } catch (...) {
                    desk.refusals << test::wordsOf(std::current_exception());
                }
                common::ReleaseReservation(QStringLiteral("Money"), QString::number(n), c);
            }
        });
    }
    };
    // With the import's rows written and not committed, each desk saves one receipt more.
    bool desksWentOn = true;
    setImportStepHook([&](const QString &step) {
        if (step == QLatin1String("judged") && desks.empty())
            startDesks();
        if (step != QLatin1String("receipts written") || !onPostgres())
            return;
        std::vector<int> before;
        for (const auto &d : desks)
            before.push_back(d->saved);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (std::size_t i = 0; i < desks.size(); ++i)
            while (desks[i]->saved <= before[i] && std::chrono::steady_clock::now() < until)
                QThread::msleep(20);
        for (std::size_t i = 0; i < desks.size(); ++i)
            if (desks[i]->saved <= before[i])
                desksWentOn = false;
    });
    const ImportResult r = importInto(cnn());
    setImportStepHook({});
    stop = true;
    for (const auto &d : desks)
        d->thread.join();

    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_TRUE(desksWentOn) << "a desk's receipt waited for the import";
    std::map<qint64, qint64> desksReceipts;
    for (const auto &d : desks) {
        EXPECT_GT(d->saved, 0) << "a desk saved no receipt: " << qPrintable(d->refusals.join(QLatin1Char('\n')));
        for (const QString &why : std::as_const(d->refusals))
            EXPECT_FALSE(why.trimmed().isEmpty()) << "a desk's receipt refused without a word";
        for (const auto &[n, admission] : d->receipts)
            EXPECT_TRUE(desksReceipts.emplace(n, admission).second) << "receipt " << n << " saved by two desks";
        for (const fees::MoneyReceipt &kept : d->kept)
            recordOf(cnn()).receipts[kept.number] = test::recordOf(kept, QStringLiteral("a desk"));
    }
    std::vector<qint64> brought;
    for (qint64 n = highest + 1; n <= highest + kBrought; ++n) {
        SCOPED_TRACE(n);
        const qint64 holder = cnn().scalar(QStringLiteral("SELECT Admissionno FROM [Money] WHERE Sno = ?"), {n}).toLongLong();
        if (const auto desk = desksReceipts.find(n); desk != desksReceipts.end()) {
            EXPECT_EQ(holder, desk->second) << "a desk's receipt was written over";
            EXPECT_TRUE(importOutcomeWords(r).contains(QStringLiteral("Receipt %1 ").arg(n)))
                << "the other counter's receipt left out unnamed:\n" << qPrintable(importOutcomeWords(r));
        } else {
            EXPECT_EQ(holder, secondRecord.receipts.at(n).admissionNo) << qPrintable(importOutcomeWords(r));
            brought.push_back(n);
        }
    }
    for (const auto &[n, admission] : desksReceipts)
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Admissionno FROM [Money] WHERE Sno = ?"), {n}).toLongLong(), admission)
            << "desk's receipt " << n;
    EXPECT_FALSE(cnn().query(QStringLiteral("SELECT 1 FROM XXX WHERE upper(Sno) LIKE 'MONEY%' OR upper(Sno) LIKE "
                                            "'VOUCHERDETAIL%'")).next())
        << "the import left holds behind";
    broughtFrom(other, cnn(), brought);
    EXPECT_EQ(faults(cnn()), "");
    verificationChangesNothing(cnn(), common::Cnn());
}

// Both counters take an instalment of one bill, each half of what it owes: each receipt
// puts it on the bill's first fee head as the screen spreads a part payment, so that
// together they pay that head above its amount, though not the bill. Merged both ways,
// each file holds both receipts, the one brought spread over the heads still owed there:
// the bill paid by both, every head by its receipts, nothing refused.
TEST_F(TwoCounters, AnInstalmentAtEachCounterOnOneBillIsSpreadOverTheHeadsStillOwed)
{
    const test::School::Pupil &p = pupil(3);
    const qint64 bill = cnn().scalar(QStringLiteral("SELECT Sno FROM StudentFeestruct WHERE Admissionno = ? AND Feemonth = ?"),
                                     {p.admissionNo, school.months[1].number})
                            .toLongLong();
    ASSERT_GT(bill, 0);
    const auto owed = [&](db::Connection &c) {
        return Money::fromPaise(
            c.scalar(QStringLiteral("SELECT Gross - COALESCE(Paid, 0) FROM StudentFeestruct WHERE Sno = ?"), {bill}).toLongLong());
    };
    const Money half = Money::fromPaise(owed(cnn()).paise() / 2);
    const Money firstHead = Money::fromPaise(
        cnn().scalar(QStringLiteral("SELECT Amount - COALESCE(Paid, 0) FROM StudentFeestructdetail WHERE Sno = ? ORDER BY Lineid"),
                     {bill})
            .toLongLong());
    ASSERT_GT(half + half, firstHead) << "the two instalments pay the first head above its amount";
    const test::OpenItemKey onBill{QStringLiteral("M"), bill};
    take(cnn(), p, 1001, half, onBill);
    take(other, p, 2001, half, onBill);

    for (db::Connection *into : {&cnn(), &other}) {
        SCOPED_TRACE(counterOf(*into).toStdString());
        const ImportResult r = importInto(*into);
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
        EXPECT_TRUE(r.refused.isEmpty()) << qPrintable(importOutcomeWords(r));
        EXPECT_EQ(r.imported, 1);
        broughtFrom(into == &cnn() ? other : cnn(), *into, {into == &cnn() ? qint64(2001) : qint64(1001)});
    }
    for (db::Connection *c : {&cnn(), &other}) {
        SCOPED_TRACE(counterOf(*c).toStdString());
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno IN (1001, 2001)")).toLongLong(), 2);
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM StudentFeestructdetail WHERE Sno = ? AND Paid > Amount"), {bill})
                      .toLongLong(),
                  0);
        EXPECT_EQ(faults(*c), "");
        verificationChangesNothing(*c, c == &cnn() ? common::Cnn() : other);
    }
    EXPECT_EQ(owed(cnn()), owed(other));
    EXPECT_LE(owed(cnn()), Money::fromPaise(1)); // (half of an odd number of paise)
}

// A receipt changed in both files is kept as this file holds it and named, with what to
// do; so is one deleted here that the other file corrected since. A receipt the other
// file corrected reads as corrected, never as money missing.
TEST_F(TwoCounters, AReceiptChangedInBothFilesIsKeptAndNamed)
{
    take(other, pupil(2), 2001, Money::fromRupees(150));
    take(other, pupil(3), 2002, Money::fromRupees(150));
    take(other, pupil(4), 2003, Money::fromRupees(150));
    take(cnn(), pupil(5), 1001, Money::fromRupees(150));
    ASSERT_TRUE(importInto(cnn()).ok);
    ASSERT_TRUE(importInto(other).ok);
    correct(cnn(), 2001); // corrected here and there, otherwise
    correct(other, 2001);
    correct(other, 2001);
    ASSERT_TRUE(fees::DeleteMoneyReceipt(cnn(), 2002)); // deleted here, corrected there
    correct(other, 2002);
    correct(other, 2003); // corrected there only: brought again as it now stands
    correct(other, 1001); // this file's own, corrected there

    const Money here2001 = Money::fromPaise(cnn().scalar(QStringLiteral("SELECT Amount FROM [Money] WHERE Sno = 2001")).toLongLong());
    const ImportResult r = importInto(cnn());
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    // 2003, and this file's own 1001: one receipt corrected in one file is a correction of
    // it, whichever file made it.
    EXPECT_EQ(r.replaced, 2);
    EXPECT_EQ(r.imported, 0);
    struct Case {
        qint64 receipt;
        QString words;
    };
    const Case cases[] = {
        {2001, QStringLiteral("corrected in both files since they parted (this file holds it as %1): this file keeps it as "
                              "corrected here. Compare the two, and correct the one that is wrong (Fees > Money Receipt, "
                              "Modify) so that both hold it alike; never take it again")
                   .arg(here2001.toString())},
        {2002, QStringLiteral("deleted here, and corrected in that file since: it stays deleted here. If it was deleted here "
                              "in error, restore it from the Recycle Bin (Utility > Recycle Bin) and import the period again "
                              "(the correction then comes); if not, delete it in that file too")},
    };
    const QString words = importOutcomeWords(r);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.receipt);
        const auto line = std::find_if(r.kept.begin(), r.kept.end(), [&](const QString &w) {
            return w.startsWith(QStringLiteral("Receipt %1 of ").arg(k.receipt));
        });
        ASSERT_NE(line, r.kept.end()) << qPrintable(words);
        EXPECT_TRUE(line->endsWith(QStringLiteral(": ") + k.words)) << qPrintable(*line);
        EXPECT_TRUE(words.contains(*line));
    }
    EXPECT_EQ(Money::fromPaise(cnn().scalar(QStringLiteral("SELECT Amount FROM [Money] WHERE Sno = 2001")).toLongLong()), here2001);
    EXPECT_FALSE(cnn().scalar(QStringLiteral("SELECT 1 FROM [Money] WHERE Sno = 2002")).isValid());
    for (const char *sql : {"SELECT Amount FROM [Money] WHERE Sno = 2003", "SELECT Amount FROM [Money] WHERE Sno = 1001"})
        EXPECT_EQ(cnn().scalar(QString::fromLatin1(sql)).toLongLong(), other.scalar(QString::fromLatin1(sql)).toLongLong())
            << sql;
    EXPECT_FALSE(words.contains(QStringLiteral("left out"))) << qPrintable(words);
}

// A counter's receipt brought into the office and deleted as taken in error; the
// counter's next payment is given the number again (the numbering after the highest
// receipt is deleted). It is another receipt: it comes into the office under that number,
// whether the office deleted its copy of the first too or not, nothing of the first
// comes back in either file, and no words tell the clerk to take anything again.
TEST_F(TwoCounters, AReceiptNumberGivenAgainAfterADeletionIsANewReceiptThatComes)
{
    for (const bool officeDeletedToo : {true, false}) {
        SCOPED_TRACE(officeDeletedToo ? "deleted in both files" : "deleted at the counter only");
        const qint64 n = officeDeletedToo ? 2001 : 2002;
        const test::School::Pupil &wrong = pupil(1), &right = pupil(2);
        take(other, wrong, n, Money::fromRupees(100));
        ASSERT_TRUE(importInto(cnn()).ok);
        ASSERT_EQ(pupilOf(cnn(), n), wrong.admissionNo);
        ASSERT_TRUE(fees::DeleteMoneyReceipt(other, n));
        if (officeDeletedToo) {
            ASSERT_TRUE(fees::DeleteMoneyReceipt(cnn(), n));
        }
        take(other, right, n, Money::fromRupees(150));
        const Money taken = amountOf(other, n);

        const ImportResult r = importInto(cnn());
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
        const QString words = importOutcomeWords(r);
        EXPECT_EQ(pupilOf(cnn(), n), right.admissionNo) << qPrintable(words);
        EXPECT_EQ(amountOf(cnn(), n), taken) << qPrintable(words);
        EXPECT_TRUE(r.kept.isEmpty() && r.leftOutWords.isEmpty()) << qPrintable(words);
        EXPECT_FALSE(words.contains(QStringLiteral("again here"))) << qPrintable(words);
        EXPECT_EQ(booksFaults(cnn()), "");
        // And back: the counter holds its payment once, the first one nowhere.
        const ImportResult back = importInto(other);
        ASSERT_TRUE(back.ok) << qPrintable(back.message);
        for (db::Connection *c : {&cnn(), &other}) {
            SCOPED_TRACE(counterOf(*c).toStdString());
            EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno = ? AND Admissionno = ?"),
                                {n, right.admissionNo})
                          .toLongLong(),
                      1);
            EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Admissionno = ? AND Amount = 10000 "
                                               "AND Sno >= 2001"),
                                {wrong.admissionNo})
                          .toLongLong(),
                      0);
        }
    }
}

// One receipt corrected in one file is a correction of it, never two receipts: through
// three files (the office's receipt brought into both counters, corrected at the office
// and brought again into the first counter, which the second imports), and for a receipt
// the files held before they parted that one of them corrected. Each file ends holding it
// once, as corrected, and no words tell the clerk to delete or take it again.
TEST_F(TwoCounters, AReceiptCorrectedInOneFileIsOneCorrectionThroughThreeFiles)
{
    makeThirdFile();
    struct Case {
        const char *name;
        qint64 receipt;
        bool fromBeforeTheyParted;
    };
    const Case cases[] = {{"made at the office after the files parted", 1001, false},
                          {"held by every file from before they parted", school.receipts.front(), true}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        if (!k.fromBeforeTheyParted) {
            take(cnn(), pupil(3), k.receipt, Money::fromRupees(100));
            ASSERT_TRUE(importBetween(dataFile(), other).ok);
            ASSERT_TRUE(importBetween(dataFile(), third).ok);
        }
        correct(cnn(), k.receipt);
        const Money corrected = amountOf(cnn(), k.receipt);
        ASSERT_TRUE(importBetween(dataFile(), other).ok);
        ASSERT_EQ(amountOf(other, k.receipt), corrected);

        const ImportResult r = importBetween(second, third);
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
        const QString words = importOutcomeWords(r);
        EXPECT_EQ(r.replaced, 1) << qPrintable(words);
        EXPECT_TRUE(r.leftOutWords.isEmpty() && r.kept.isEmpty()) << qPrintable(words);
        for (const char *advice : {"delete it in that file", "take this payment again", "two payments"})
            EXPECT_FALSE(words.contains(QString::fromLatin1(advice))) << qPrintable(words);
        // Merged every way: one receipt, as corrected, in each file.
        const std::pair<const db::ConnectionInfo *, db::Connection *> files[] = {
            {&dataFile(), &cnn()}, {&second, &other}, {&thirdFile, &third}};
        for (const auto &[fromInfo, fromCnn] : files)
            for (const auto &[intoInfo, into] : files)
                if (fromInfo != intoInfo) {
                    const ImportResult m = importBetween(*fromInfo, *into);
                    ASSERT_TRUE(m.ok) << qPrintable(m.message);
                    EXPECT_TRUE(m.leftOutWords.isEmpty() && m.kept.isEmpty()) << qPrintable(importOutcomeWords(m));
                }
        for (const auto &[info, c] : files) {
            EXPECT_EQ(amountOf(*c, k.receipt), corrected) << qPrintable(info->describe());
            EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Moneydetail WHERE Sno = ?"), {k.receipt}).toLongLong(),
                      other.scalar(QStringLiteral("SELECT COUNT(*) FROM Moneydetail WHERE Sno = ?"), {k.receipt}).toLongLong());
        }
    }
    EXPECT_EQ(booksFaults(cnn()), "");
}

// A mark in the other file saying that a receipt came from this one decides nothing:
// this file never held it, so it is that file's receipt and comes in.
TEST_F(TwoCounters, AMarkInTheOtherFileClaimingAReceiptCameFromHereIsCheckedHere)
{
    take(other, pupil(2), 2001, Money::fromRupees(120));
    const QString ours = cnn().backend() == db::Backend::SQLite
                             ? QFileInfo(dataFile().path).completeBaseName().toUpper()
                             : dataFile().database.mid(7).toUpper();
    other.exec(QStringLiteral("INSERT INTO ImportedReceipt (Sno, Source, Sourcedigest, Copydigest) VALUES (2001, ?, ?, ?)"),
               {ours, QStringLiteral("as it stood here"), QStringLiteral("as it stood there")});
    const QString here = db::Schema::hasColumn(cnn(), QStringLiteral("DataFileIdentity"), QStringLiteral("Fileid"))
                             ? cnn().scalar(QStringLiteral("SELECT MIN(Fileid) FROM DataFileIdentity WHERE Inuse = 1")).toString()
                             : QString();
    if (!here.isEmpty())
        other.exec(QStringLiteral("UPDATE [Money] SET Madein = ? WHERE Sno = 2001"), {here});
    const ImportResult r = importInto(cnn());
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(r.imported, 1) << qPrintable(importOutcomeWords(r));
    EXPECT_EQ(pupilOf(cnn(), 2001), pupil(2).admissionNo);
    EXPECT_EQ(booksFaults(cnn()), "");
}

// A desktop of the previous release at the office after an import: it numbers a receipt
// after the file's highest, which is the counter's receipt brought by the import, and
// writes it as that release's save does, without the columns of a receipt's identity. The
// data file refuses it in words, so that the counter's own next receipt of that number
// comes in at the next import; the same release's receipt numbered after one of the
// office's own, and this release's saves, are let through.
TEST_F(TwoCounters, AnEarlierReleasesReceiptNumberedAfterOneBroughtByAnImportIsRefusedInWords)
{
    const QString words = QStringLiteral(
        "The receipt is not saved from this desktop: the receipt before its number was brought from another counter's "
        "file by an import, and this desktop, of an earlier release of raridi, numbers after it, in that counter's "
        "series, whose own receipt of the number would then be left out of the next import. Upgrade raridi on this "
        "desktop first (every desktop of the office is upgraded before anyone runs the tools).");
    take(cnn(), pupil(0), 1001, Money::fromRupees(100));
    take(other, pupil(2), 2001, Money::fromRupees(120));
    ASSERT_TRUE(importInto(cnn()).ok);
    // That release's save of a receipt, as its SQL writes the row; kept when `kept` (else
    // given up: the test looks only at the insert).
    const auto olderSave = [&](qint64 number, bool kept) -> QString {
        db::Transaction tx(cnn());
        try {
            cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Pcode, Classcode, Sectioncode, Admissionno, Mopno, "
                                      "Mopdate, Mopbank, Amount, Payable, Balance, Adjustable, Fromno, Remarks, Bankdeposit, "
                                      "Mno, Bankaccno, Vchtype, Mop, Username, Changestamp) VALUES (?, ?, ?, 0, 0, ?, NULL, "
                                      "NULL, NULL, 5000, 5000, 0, 5000, NULL, NULL, 0, NULL, 0, 0, 'C', 'ADMINISTRATOR', ?)"),
                       {number, school.day, pupil(1).account, pupil(1).admissionNo, qint64(777000 + number)});
        } catch (const db::Error &e) {
            return e.message();
        }
        if (kept)
            tx.commit();
        return QString();
    };
    const qint64 highest = cnn().scalar(QStringLiteral("SELECT MAX(Sno) FROM [Money]")).toLongLong();
    ASSERT_EQ(highest, 2001);
    struct Case {
        qint64 number;
        bool refused;
    } cases[] = {{highest + 1, true}, {1002, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(olderSave(c.number, c.refused), c.refused ? words : QString());
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sno = ?"), {c.number}).toLongLong(), 0);
    }
    // This release's saves: the office's next in its own series, and a number typed after
    // the counter's.
    EXPECT_EQ(fees::NextReceiptNumberFloor(cnn(), 1), 1002);
    take(cnn(), pupil(1), 1002, Money::fromRupees(50));
    take(cnn(), pupil(3), 2003, Money::fromRupees(50));
    // The counter's next receipt comes in.
    take(other, pupil(4), 2002, Money::fromRupees(130));
    const ImportResult r = importInto(cnn());
    ASSERT_TRUE(r.ok) << qPrintable(r.message);
    EXPECT_EQ(pupilOf(cnn(), 2002), pupil(4).admissionNo) << qPrintable(importOutcomeWords(r));
    EXPECT_EQ(amountOf(cnn(), 2002), amountOf(other, 2002));
    EXPECT_EQ(booksFaults(cnn()), "");
}

// Two counters played for several days from a seeded random sequence: each takes
// receipts, instalments among them, on the pupils' bills and admission fees (also on
// those the other counter takes on), corrects and deletes receipts of its own and of
// the other's, each numbered in its own series (counter 1 from 1, counter 2 from
// 100001), and the files are merged one way or the other at random points. After every
// import, each file holds every payment it should once, as it should stand: its own as
// it made or corrected it, the other's as that file holds it unless corrected here, and
// nothing it deleted. The seed (RARIDI_TEST_SEED chooses one) is printed on failure.
TEST_F(TwoCounters, TwoCountersPlayedAtRandomKeepEveryPaymentOnceAndNothingDeletedComesBack)
{
    const unsigned seed = sequenceSeed();
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " (RARIDI_TEST_SEED=" << seed << " plays it again)");
    std::mt19937 random(seed);

    db::Connection *const files[2] = {&cnn(), &other};
    const qint64 starts[2] = {1, 100001};
    const char *const names[2] = {"counter 1", "counter 2"};

    // What each file should hold: receipt -> its amount; and what it did to them.
    struct Held {
        std::map<qint64, Money> receipts;
        std::set<qint64> brought;   // imported from the other file, as that file holds them
        std::set<qint64> corrected; // corrected here since the two files last held them alike
        std::set<qint64> deleted;   // deleted here
        std::map<qint64, test::DayRecord::Receipt> deletedRecords;
        qint64 lastNumber = 0;      // the highest number this counter gave
    } held[2];
    // What each receipt pays (as first saved; a correction only lowers it), by its number.
    std::map<qint64, std::vector<std::pair<test::OpenItemKey, Money>>> pays;
    const auto amountIn = [](db::Connection &c, qint64 n) {
        return Money::fromPaise(c.scalar(QStringLiteral("SELECT Amount FROM [Money] WHERE Sno = ?"), {n}).toLongLong());
    };
    for (int f = 0; f < 2; ++f)
        for (qint64 n : school.receipts) {
            held[f].receipts[n] = amountIn(*files[f], n);
            held[f].lastNumber = std::max(held[f].lastNumber, n);
        }

    // The items the counters take on (the counters' pupils' bills and admission fees),
    // each with its amount and what the school's receipts before the counters parted paid.
    using Item = OpenItem;
    const std::vector<Item> items = openItems(12, false);
    ASSERT_FALSE(items.empty());
    // What an item has left to pay in whichever file pays it most: so that no receipt
    // the sequence takes is more than the item owes once the files are merged.
    const auto leftToPay = [&](const Item &item) {
        Money taken = item.paidBefore;
        std::set<qint64> live;
        for (const Held &h : held)
            for (const auto &kv : h.receipts)
                live.insert(kv.first);
        for (qint64 n : live)
            if (const auto it = pays.find(n); it != pays.end())
                for (const auto &[key, adjust] : it->second)
                    if (key.type == item.key.type && key.number == item.key.number)
                        taken += adjust;
        return item.gross - taken;
    };

    const auto checkFiles = [&](const QString &after) {
        SCOPED_TRACE(after.toStdString());
        for (int f = 0; f < 2; ++f) {
            SCOPED_TRACE(names[f]);
            db::Connection &c = *files[f];
            std::map<qint64, Money> found;
            auto rs = c.query(QStringLiteral("SELECT Sno, Amount FROM [Money] ORDER BY Sno"));
            while (rs.next())
                found[rs.integer(0)] = rs.money(1);
            for (qint64 n : held[f].deleted) {
                if (!held[f].receipts.count(n)) {
                    EXPECT_FALSE(found.count(n)) << "receipt " << n << ", deleted in this file, is back";
                }
            }
            for (const auto &[n, amount] : held[f].receipts) {
                const auto it = found.find(n);
                if (it == found.end())
                    ADD_FAILURE() << "receipt " << n << " (" << qPrintable(amount.toString()) << ") is missing";
                else
                    EXPECT_EQ(it->second, amount) << "receipt " << n;
            }
            for (const auto &[n, amount] : found)
                if (!held[f].receipts.count(n))
                    ADD_FAILURE() << "receipt " << n << " (" << qPrintable(amount.toString()) << ") should not be here";
            // Each receipt whole and on its own pupil, every bill, admission fee and carried
            // bill paid by its receipts, nothing of a deleted receipt left.
            test::DayRecord &record = recordOf(c);
            record = test::DayRecord();
            for (const auto &[n, amount] : held[f].receipts)
                if (const auto r = fees::LoadMoneyReceipt(c, n))
                    record.receipts[n] = test::recordOf(*r, QString::fromLatin1(names[f]));
            for (const auto &[n, r] : held[f].deletedRecords)
                if (!held[f].receipts.count(n))
                    record.deleted[n] = r;
            EXPECT_EQ(faults(c), "");
        }
    };

    // A receipt's rows in a file as the import compares them: every column but the
    // verification mark, the adjustment and bank-deposit voucher numbers and the stamp.
    const auto storedAs = [](db::Connection &c, qint64 n) {
        QStringList rows;
        for (const char *table : {"[Money]", "Moneydetail", "Moneydetail1"}) {
            auto rs = c.query(QStringLiteral("SELECT * FROM %1 WHERE Sno = ?").arg(QString::fromLatin1(table)), {n});
            while (rs.next()) {
                QStringList row{QString::fromLatin1(table)};
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    const QString name = rs.fieldName(i).toUpper();
                    if (name != QLatin1String("VRF") && name != QLatin1String("FROMNO") && name != QLatin1String("MNO")
                        && name != QLatin1String("CHANGESTAMP"))
                        row << rs.value(i).toString();
                }
                rows << row.join(QLatin1Char('|'));
            }
        }
        rows.sort();
        return rows;
    };

    // An import of one counter's file into the other's, and what the other should then hold.
    int imports = 0;
    const auto importFrom = [&](int from, int day, int step) {
        const int f = 1 - from;
        db::Connection &c = *files[f];
        Held &h = held[f];
        ++imports;
        // A receipt corrected in either file that both now hold alike (before the import,
        // and after it) is one version of it in both: what either file does to it from
        // then on is a correction of it.
        const auto agreed = [&] {
            for (Held *side : {&h, &held[from]})
                for (auto it = side->corrected.begin(); it != side->corrected.end();) {
                    if (held[from].receipts.count(*it) && h.receipts.count(*it)
                        && storedAs(c, *it) == storedAs(*files[from], *it))
                        it = side->corrected.erase(it);
                    else
                        ++it;
                }
        };
        agreed();
        const ImportResult r = importInto(c);
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
        EXPECT_TRUE(r.refused.isEmpty()) << qPrintable(importOutcomeWords(r));
        const Held &there = held[from];
        // That file's receipts as this file should now hold them.
        for (auto it = h.receipts.begin(); it != h.receipts.end();) {
            const qint64 n = it->first;
            if (h.brought.count(n) && !h.corrected.count(n) && !there.receipts.count(n)) {
                h.brought.erase(n); // taken back: deleted there
                it = h.receipts.erase(it);
            } else {
                ++it;
            }
        }
        for (const auto &[n, amount] : there.receipts) {
            if (h.receipts.count(n)) {
                // One receipt in both files (the same one: neither file gives a number of the
                // other's series): corrected there, not here, it stands as corrected there,
                // whichever file made it.
                if (!h.corrected.count(n))
                    h.receipts[n] = amount;
            } else if (!h.deleted.count(n)) {
                h.receipts[n] = amount;
                h.brought.insert(n);
                h.corrected.erase(n);
            }
        }
        agreed();
        checkFiles(QStringLiteral("day %1, step %2: %3's file imported into %4's: %5")
                       .arg(day + 1)
                       .arg(step + 1)
                       .arg(QString::fromLatin1(names[from]), QString::fromLatin1(names[f]), importOutcomeWords(r)));
    };

    constexpr int kDays = 4, kStepsADay = 10;
    for (int day = 0; day < kDays && !HasFailure(); ++day) {
        test::School today = school;
        today.day = school.day.addDays(day);
        for (int step = 0; step < kStepsADay && !HasFailure(); ++step) {
            const int f = int(random() % 2);
            db::Connection &c = *files[f];
            Held &h = held[f];
            const int what = int(random() % 100);
            if (what < 55) {
                // A receipt (an instalment, or the rest) on an item, numbered in this counter's series.
                const Item &item = items[random() % items.size()];
                const Money left = leftToPay(item);
                if (left <= Money())
                    continue;
                const Money cap = std::min(left, Money::fromRupees(50 + qint64(random() % 400)));
                const qint64 n = fees::NextReceiptNumberFloor(c, starts[f]);
                ASSERT_GT(n, h.lastNumber) << names[f] << " numbered a receipt below its last";
                ASSERT_EQ(n >= 100001, f == 1) << names[f] << " numbered receipt " << n << " in the other's series";
                std::optional<fees::MoneyReceipt> r;
                try {
                    r = test::takeMoneyReceipt(c, today, pupil(item.pupil), n, cap, item.key);
                } catch (...) {
                    FAIL() << names[f] << "'s receipt " << n << " refused: " << qPrintable(test::wordsOf(std::current_exception()));
                }
                if (!r)
                    continue; // (this file has it paid already)
                h.lastNumber = n;
                h.receipts[n] = r->amount;
                for (const fees::ReceiptItem &i : r->items)
                    if (i.adjust > Money())
                        pays[n].push_back({{i.type, i.number}, i.adjust});
            } else if (what < 75 && !h.receipts.empty()) {
                // A correction: a rupee less on one of its heads.
                auto it = h.receipts.begin();
                std::advance(it, random() % h.receipts.size());
                const qint64 n = it->first;
                const std::optional<Money> amount = correct(c, n, names[f]);
                if (!amount)
                    continue;
                it->second = *amount;
                h.corrected.insert(n);
            } else if (what < 90 && !h.receipts.empty()) {
                // A deletion (not of the counter's highest number, which its next receipt follows).
                auto it = h.receipts.begin();
                std::advance(it, random() % h.receipts.size());
                const qint64 n = it->first;
                if (n == h.lastNumber)
                    continue;
                if (const auto r = fees::LoadMoneyReceipt(c, n))
                    h.deletedRecords[n] = test::recordOf(*r, QString::fromLatin1(names[f]));
                ASSERT_TRUE(fees::DeleteMoneyReceipt(c, n)) << names[f] << " receipt " << n;
                h.receipts.erase(it);
                h.deleted.insert(n);
            } else {
                importFrom(1 - f, day, step);
            }
        }
        // The day's end: the files merged both ways, in a random order.
        const int first = int(random() % 2);
        for (int from : {first, 1 - first})
            if (!HasFailure())
                importFrom(from, day, kStepsADay);
    }
    EXPECT_GE(imports, 2 * kDays);
}

// Three files that began as copies of the school's (the office and two counters, each
// numbering in its own series), played from a seeded random sequence: receipts on bills,
// admission fees and last year's carried bills, corrections, deletions (the highest
// receipt of a counter too, so that its next receipt is given that number again), and
// imports between any two files. Each payment is known by the identity its file gave it.
// After every import the file holds no payment twice, nothing it deleted, and books whose
// paid amounts are their receipts'; after the days' end, every payment no file deleted is
// in every file, once, but those the import's words name (a number two payments share).
// The seed (RARIDI_TEST_SEED chooses one) is printed on failure.
TEST_F(TwoCounters, ThreeFilesPlayedAtRandomHoldEveryPaymentOnceAndNothingDeletedComesBack)
{
    const unsigned seed = sequenceSeed();
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " (RARIDI_TEST_SEED=" << seed << " plays it again)");
    std::mt19937 random(seed);
    makeThirdFile();
    db::Connection *const files[3] = {&cnn(), &other, &third};
    const db::ConnectionInfo *const infos[3] = {&dataFile(), &second, &thirdFile};
    const qint64 starts[3] = {1, 100001, 200001};
    const char *const names[3] = {"the office", "counter 1", "counter 2"};
    const auto markOf = [](db::Connection &c, qint64 n) {
        return c.scalar(QStringLiteral("SELECT Docmark FROM [Money] WHERE Sno = ?"), {n}).toString();
    };

    // Every payment the sequence took, by its identity: what it pays (as first taken; a
    // correction only lowers it), and the files that deleted it.
    struct Payment {
        std::vector<std::pair<test::OpenItemKey, Money>> pays;
        std::set<int> deletedIn;
    };
    std::map<QString, Payment> payments;
    for (qint64 n : school.receipts)
        payments[markOf(cnn(), n)];
    using Item = OpenItem;
    const std::vector<Item> items = openItems(8, true);
    ASSERT_FALSE(items.empty());
    // What an item has left once every file's payments on it are merged (a payment one
    // file deleted may stand in another).
    const auto leftToPay = [&](const Item &item) {
        Money taken = item.paidBefore;
        for (const auto &[mark, p] : payments)
            if (p.deletedIn.size() < 3)
                for (const auto &[key, adjust] : p.pays)
                    if (key.type == item.key.type && key.number == item.key.number)
                        taken += adjust;
        return item.gross - taken;
    };
    // The payments each file holds, by identity.
    const auto heldIn = [&](int f) {
        std::map<QString, int> out;
        auto rs = files[f]->query(QStringLiteral("SELECT Docmark FROM [Money]"));
        while (rs.next())
            ++out[rs.text(0)];
        return out;
    };
    QStringList named[3]; // the receipts the imports into each file at the day's end named, in words
    const auto importInto3 = [&](int from, int into, const QString &when) {
        const ImportResult r = importBetween(*infos[from], *files[into]);
        ASSERT_TRUE(r.ok) << qPrintable(r.message);
        const QString words = importOutcomeWords(r);
        SCOPED_TRACE(QStringLiteral("%1: %2's file imported into %3's: %4")
                         .arg(when, QString::fromLatin1(names[from]), QString::fromLatin1(names[into]), words)
                         .toStdString());
        EXPECT_TRUE(r.refused.isEmpty());
        named[into] << r.leftOutWords << r.kept;
        for (const auto &[mark, count] : heldIn(into)) {
            EXPECT_EQ(count, 1) << "a payment held twice";
            const auto p = payments.find(mark);
            if (p == payments.end())
                ADD_FAILURE() << "a receipt no file took";
            else
                EXPECT_FALSE(p->second.deletedIn.count(into)) << "a receipt deleted in this file is back";
        }
        EXPECT_EQ(booksFaults(*files[into]), "");
    };

    constexpr int kDays = 3, kStepsADay = 14;
    for (int day = 0; day < kDays && !HasFailure(); ++day) {
        test::School today = school;
        today.day = school.day.addDays(day);
        for (int step = 0; step < kStepsADay && !HasFailure(); ++step) {
            const int f = int(random() % 3);
            db::Connection &c = *files[f];
            const int what = int(random() % 100);
            if (what < 45) {
                const Item &item = items[random() % items.size()];
                const Money left = leftToPay(item);
                if (left <= Money())
                    continue;
                const Money cap = std::min(left, Money::fromRupees(50 + qint64(random() % 300)));
                const qint64 n = fees::NextReceiptNumberFloor(c, starts[f]);
                std::optional<fees::MoneyReceipt> r;
                try {
                    r = test::takeMoneyReceipt(c, today, pupil(item.pupil), n, cap, item.key);
                } catch (...) {
                    FAIL() << names[f] << "'s receipt " << n << " refused: " << qPrintable(test::wordsOf(std::current_exception()));
                }
                if (!r)
                    continue;
                Payment &p = payments[markOf(c, n)];
                for (const fees::ReceiptItem &i : r->items)
                    if (i.adjust > Money())
                        p.pays.push_back({{i.type, i.number}, i.adjust});
            } else if (what < 80) {
                // A correction or a deletion of one of the file's receipts; a deletion of its
                // highest half of the time, whose number its next receipt is given again.
                std::vector<qint64> numbers;
                for (auto rs = c.query(QStringLiteral("SELECT Sno FROM [Money] ORDER BY Sno")); rs.next();)
                    numbers.push_back(rs.integer(0));
                if (numbers.empty())
                    continue;
                const bool highest = random() % 2 == 0;
                const qint64 n = highest ? numbers.back() : numbers[random() % numbers.size()];
                if (what < 60) {
                    correct(c, n, names[f]);
                } else {
                    const QString mark = markOf(c, n);
                    ASSERT_TRUE(fees::DeleteMoneyReceipt(c, n)) << names[f] << " receipt " << n;
                    payments[mark].deletedIn.insert(f);
                }
            } else {
                const int from = (f + 1 + int(random() % 2)) % 3;
                importInto3(from, f, QStringLiteral("day %1, step %2").arg(day + 1).arg(step + 1));
            }
        }
        // The day's end: every file imported into every other, twice over.
        for (QStringList &words : named)
            words.clear();
        for (int round = 0; round < 2 && !HasFailure(); ++round)
            for (int into = 0; into < 3; ++into)
                for (int from = 0; from < 3; ++from)
                    if (from != into && !HasFailure())
                        importInto3(from, into, QStringLiteral("day %1's end").arg(day + 1));
        // Every payment no file deleted is in every file, but those the words name.
        for (int f = 0; f < 3 && !HasFailure(); ++f) {
            SCOPED_TRACE(names[f]);
            const std::map<QString, int> held = heldIn(f);
            const QString words = named[f].join(QLatin1Char('\n'));
            for (const auto &[mark, p] : payments) {
                if (!p.deletedIn.empty() || held.count(mark))
                    continue;
                // Named: its number in the words of an import into the file at the day's end.
                bool told = false;
                for (int g = 0; g < 3 && !told; ++g)
                    if (const QString n = files[g]->scalar(QStringLiteral("SELECT Sno FROM [Money] WHERE Docmark = ?"), {mark})
                                              .toString();
                        !n.isEmpty())
                        told = words.contains(QStringLiteral("Receipt %1 of ").arg(n));
                EXPECT_TRUE(told) << "a payment of another file is missing, unnamed: " << qPrintable(mark) << "\n"
                                  << qPrintable(words);
            }
        }
    }
}

} // namespace

