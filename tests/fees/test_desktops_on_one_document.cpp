// Two desktops correcting or deleting one stored fee document at once (a money receipt, a
// monthly fee receipt, a fee discount, a demand bill beside the receipts on it), made to
// meet: on PostgreSQL a third desktop holds rows the first one writes after it has read
// the document, the first is seen waiting for them, then the second starts and is seen
// waiting too, and only then the hold ends. On SQLite one desktop writes at a time: the
// first runs whole, then the second, which finds the document no longer the one its screen
// showed and is refused. Afterwards the money as a school's auditor checks it
// (support/SchoolDay.h).

#include "FeesFixture.h"

#include "accounts/Postings.h"
#include "fees/DemandBills.h"
#include "fees/ExtraFees.h"
#include "fees/ModSFeeDis.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/monthly/ModFeeReceipt.h"
#include "common/NumberReservation.h"
#include "db/Schema.h"
#include "support/SchoolDay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace raridi;
using namespace raridi::fees;

namespace {

// What a desktop did: went through (saved, deleted), or the words it was refused with.
struct Outcome {
    bool done = false;
    QString words;
};

template <typename Work>
Outcome outcomeOf(Work &&work)
{
    try {
        return work();
    } catch (...) {
        return {false, test::wordsOf(std::current_exception())};
    }
}

using Desk = std::function<Outcome(db::Connection &)>;

class DesktopsOnOneDocument : public test::FeesTest {
public:
    void SetUp() override
    {
        FeesTest::SetUp();
        if (IsSkipped())
            return;
        school = test::makeSchool(cnn(), {.perClass = 6});
        for (qint64 n : school.receipts)
            if (const auto r = LoadMoneyReceipt(cnn(), n))
                record.receipts[n] = test::recordOf(*r, QStringLiteral("the school"));
    }

    // The desks on connections of their own, made to meet (see the top of the file):
    // `hold` runs in a transaction of a third desktop, which ends (rolled back, or
    // committed when `holdCommits`) once every desk waits. The outcomes in the desks'
    // order.
    std::vector<Outcome> meet(const std::function<void(db::Connection &)> &hold, const std::vector<Desk> &desks,
                              bool holdCommits = false)
    {
        std::vector<db::Connection> connections;
        for (std::size_t i = 0; i < desks.size(); ++i)
            connections.push_back(openSecond());
        std::vector<Outcome> out(desks.size());
        db::Connection holder = openSecond();
        if (!onPostgres()) {
            {
                db::Transaction tx(holder);
                hold(holder);
                if (holdCommits)
                    tx.commit();
            }
            for (std::size_t i = 0; i < desks.size(); ++i)
                out[i] = desks[i](connections[i]);
            return out;
        }
        db::Transaction tx(holder);
        hold(holder);
        std::vector<std::thread> threads;
        std::vector<std::unique_ptr<std::atomic<bool>>> finished;
        for (std::size_t i = 0; i < desks.size(); ++i) {
            const qint64 pid = connections[i].scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
            finished.push_back(std::make_unique<std::atomic<bool>>(false));
            threads.emplace_back([&, i] {
                out[i] = desks[i](connections[i]);
                *finished[i] = true;
            });
            // The barrier: this desk waits for a row another transaction holds.
            bool waits = false;
            for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                 !*finished[i] && std::chrono::steady_clock::now() < until;
                 std::this_thread::sleep_for(std::chrono::milliseconds(2)))
                if (cnn().scalar(QStringLiteral("SELECT cardinality(pg_blocking_pids(?))"), {pid}).toInt() > 0) {
                    waits = true;
                    break;
                }
            EXPECT_TRUE(waits) << "desk " << i + 1 << " never waited for the other desktops (it ended: " << bool(*finished[i])
                               << ", " << qPrintable(out[i].words) << ")";
            if (!waits)
                break;
        }
        if (holdCommits)
            tx.commit();
        else
            tx.rollback();
        for (std::thread &t : threads)
            t.join();
        return out;
    }

    // The third desktop's hold: the fee-head lines of every bill and admission fee the
    // receipt pays, which a correction or deletion of it writes once it has read it.
    static void holdWhatTheReceiptPays(db::Connection &h, qint64 receipt)
    {
        const qint64 n =
            h.exec(QStringLiteral("UPDATE StudentFeestructdetail SET Paid = Paid WHERE Sno IN (SELECT Tono FROM Moneydetail "
                                  "WHERE Sno = ? AND Type = 'M')"),
                   {receipt})
            + h.exec(QStringLiteral("UPDATE AdmissionFeedetail SET Paid = Paid WHERE Admissionno IN (SELECT Tono FROM Moneydetail "
                                    "WHERE Sno = ? AND Type = 'A')"),
                     {receipt});
        ASSERT_GT(n, 0) << "receipt " << receipt << " pays nothing to hold";
    }

    // Another receipt of 150.00 on what the receipt pays first, so that its document's
    // paid amount holds more than the receipt's own.
    void payTheSameDocumentAgain(qint64 receipt)
    {
        const std::optional<MoneyReceipt> r = LoadMoneyReceipt(cnn(), receipt);
        ASSERT_TRUE(r && !r->items.empty());
        const auto p = std::find_if(school.pupils.begin(), school.pupils.end(),
                                    [&](const test::School::Pupil &x) { return x.admissionNo == r->admissionNo; });
        ASSERT_NE(p, school.pupils.end());
        payAgain(*p, {r->items.front().type, r->items.front().number});
    }
    void payAgain(const test::School::Pupil &p, const test::OpenItemKey &item)
    {
        const auto again = test::takeMoneyReceipt(cnn(), school, p, nextReceipt, Money::fromRupees(150), item);
        ASSERT_TRUE(again);
        record.receipts[nextReceipt++] = test::recordOf(*again, QStringLiteral("the school"));
    }

    // The money as the auditor finds it.
    void expectTheMoneyWhole()
    {
        EXPECT_EQ(test::schoolMoneyFaults(cnn(), record).join(QLatin1Char('\n')).toStdString(), "");
    }

    const test::School::Pupil &pupil(std::size_t classIndex, std::size_t k) const
    {
        std::size_t seen = 0;
        for (const test::School::Pupil &p : school.pupils)
            if (p.classCode == school.classes[classIndex].code && seen++ == k)
                return p;
        throw std::out_of_range("no such pupil");
    }

    test::School school;
    test::DayRecord record;
    qint64 nextReceipt = 2000;
};

// What a desk does to a receipt it has on its screen.
enum class Act { Changed, Unchanged, Deleted };

QString nameOf(Act a)
{
    return QString::fromLatin1(a == Act::Changed ? "corrected" : a == Act::Unchanged ? "corrected unchanged" : "deleted");
}

// What the second desk is told: both screens showed the document before either saved, so
// the second never writes over what the first left.
enum class Told { Nothing, Deleted, Changed };

struct Case {
    Act first, second;
    Told second_; // the second desk's refusal
};

// Every pair that two clerks make of one receipt.
const Case kCases[] = {
    {Act::Changed, Act::Unchanged, Told::Changed}, {Act::Unchanged, Act::Changed, Told::Changed},
    {Act::Deleted, Act::Deleted, Told::Nothing},   {Act::Deleted, Act::Changed, Told::Deleted},
    {Act::Changed, Act::Deleted, Told::Changed},
};

// The words of a refusal of document `what` ("Receipt 41").
QString wordsOf(Told told, const QString &what)
{
    switch (told) {
    case Told::Deleted:
        return what + QStringLiteral(" was deleted on another desktop meanwhile ???");
    case Told::Changed:
        return what + QStringLiteral(" was changed or deleted on another desktop since this screen showed it: show it again ???");
    case Told::Nothing:
        break;
    }
    return {};
}

// The two desks of a case on one receipt, each with the receipt as its screen showed it
// (`shown`, saved again by `save` or deleted by `remove`), made to meet; what each was
// told is checked and noted in the record, in the order they saved, and the money checked.
template <typename Receipt, typename Remove, typename Save>
void twoDesksOnAReceipt(DesktopsOnOneDocument &t, const Case &c, qint64 number, std::vector<Receipt> &shown, Remove remove, Save save)
{
    std::vector<Desk> desks;
    for (std::size_t d = 0; d < 2; ++d) {
        const Act act = d == 0 ? c.first : c.second;
        desks.push_back([&, act, d](db::Connection &own) {
            return outcomeOf([&] {
                if (act == Act::Deleted)
                    return Outcome{remove(own, number, shown[d].stamp), {}};
                save(own, shown[d]);
                return Outcome{true, {}};
            });
        });
    }
    const std::vector<Outcome> out = t.meet([&](db::Connection &h) { t.holdWhatTheReceiptPays(h, number); }, desks);
    if (::testing::Test::HasFatalFailure())
        return;
    EXPECT_TRUE(out[0].done) << out[0].words.toStdString();
    EXPECT_FALSE(out[1].done);
    EXPECT_EQ(out[1].words, wordsOf(c.second_, QStringLiteral("Receipt %1").arg(number)));
    for (std::size_t d = 0; d < 2; ++d) {
        if (!out[d].done)
            continue;
        if ((d == 0 ? c.first : c.second) == Act::Deleted) {
            t.record.deleted[number] = t.record.receipts[number];
            t.record.receipts.erase(number);
        } else {
            t.record.receipts[number] = test::recordOf(shown[d], QStringLiteral("desk %1").arg(d + 1));
        }
    }
    t.expectTheMoneyWhole();
}

TEST_F(DesktopsOnOneDocument, AMoneyReceiptCorrectedOrDeletedOnTwoDesktopsStaysWhole)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(school.receipts.size(), std::size(kCases));
    std::size_t next = 0;
    for (const Case &c : kCases) {
        const qint64 number = school.receipts[next++];
        SCOPED_TRACE(QStringLiteral("receipt %1 %2, then %3").arg(number).arg(nameOf(c.first), nameOf(c.second)).toStdString());
        payTheSameDocumentAgain(number);
        ASSERT_FALSE(HasFatalFailure());
        // Each desk as its screen shows the receipt before either saves.
        std::vector<MoneyReceipt> shown;
        for (const Act act : {c.first, c.second}) {
            std::optional<MoneyReceipt> r = LoadMoneyReceipt(cnn(), number);
            ASSERT_TRUE(r);
            if (act == Act::Changed)
                test::lowerByARupee(*r);
            shown.push_back(*r);
        }
        twoDesksOnAReceipt(*this, c, number, shown,
                           [](db::Connection &own, qint64 n, qint64 stamp) { return DeleteMoneyReceipt(own, n, stamp); },
                           [](db::Connection &own, MoneyReceipt &r) { SaveMoneyReceipt(own, r, ReceiptSave::Modify); });
        ASSERT_FALSE(HasFatalFailure());
    }
}

TEST_F(DesktopsOnOneDocument, AMonthlyFeeReceiptCorrectedOrDeletedOnTwoDesktopsStaysWhole)
{
    ASSERT_FALSE(HasFatalFailure());
    // Monthly receipts of class III (billed for April and May) and of class IV (billed for
    // no month: each receipt makes its month's bill).
    struct Taken {
        qint64 number;
        bool madeItsBill;
    };
    std::vector<Taken> taken;
    qint64 number = 500;
    for (std::size_t k = 0; k < std::size(kCases); ++k)
        for (const std::size_t classIndex : {std::size_t(2), std::size_t(3)}) {
            const auto r = test::takeMonthlyReceipt(cnn(), school, pupil(classIndex, k), number, Money::fromRupees(250));
            ASSERT_TRUE(r);
            record.receipts[number] = test::recordOf(*r, QStringLiteral("the school"));
            taken.push_back({number++, classIndex == 3});
        }
    std::size_t next = 0;
    for (const Case &c : kCases)
        for (int kind = 0; kind < 2; ++kind) {
            const Taken t = taken[next++];
            SCOPED_TRACE(QStringLiteral("monthly receipt %1 (%2) %3, then %4")
                             .arg(t.number)
                             .arg(QString::fromLatin1(t.madeItsBill ? "it made its bill" : "on a bill"), nameOf(c.first), nameOf(c.second))
                             .toStdString());
            std::vector<MonthlyFeeReceipt> shown;
            for (const Act act : {c.first, c.second}) {
                std::optional<MonthlyFeeReceipt> r = LoadMonthlyFeeReceipt(cnn(), t.number);
                ASSERT_TRUE(r);
                if (act == Act::Changed) {
                    const auto line = std::find_if(r->lines.begin(), r->lines.end(),
                                                   [](const FeeReceiptLine &l) { return l.paid > Money::fromRupees(2); });
                    ASSERT_NE(line, r->lines.end());
                    line->paid -= Money::fromRupees(1);
                }
                shown.push_back(*r);
            }
            twoDesksOnAReceipt(*this, c, t.number, shown,
                               [](db::Connection &own, qint64 n, qint64 stamp) { return DeleteMonthlyFeeReceipt(own, n, stamp); },
                               [](db::Connection &own, MonthlyFeeReceipt &r) { SaveMonthlyFeeReceipt(own, r, ReceiptSave::Modify); });
            ASSERT_FALSE(HasFatalFailure());
        }
}

TEST_F(DesktopsOnOneDocument, AFeeDiscountCorrectedOrDeletedOnTwoDesktopsIsCountedOnce)
{
    ASSERT_FALSE(HasFatalFailure());
    // A discount of 50.00 on the first open line of a class III pupil's bills, one a case.
    qint64 sno = 1;
    for (const Case &c : kCases) {
        const test::School::Pupil &p = pupil(2, std::size_t(sno - 1));
        SCOPED_TRACE(QStringLiteral("fee discount %1 %2, then %3").arg(sno).arg(nameOf(c.first), nameOf(c.second)).toStdString());
        // A receipt of 150.00 on her April bill (its computer fee whole, 50.00 of tuition),
        // whose tuition line the discount then shares.
        payAgain(p, {QStringLiteral("M"),
                     cnn()
                         .scalar(QStringLiteral("SELECT Sno FROM StudentFeestruct WHERE Admissionno = ? AND Feemonth = ?"),
                                 {p.admissionNo, school.months[0].number})
                         .toLongLong()});
        ASSERT_FALSE(HasFatalFailure());
        FeeDiscountEntry entry;
        entry.sno = sno;
        entry.sdate = school.day;
        entry.admissionNo = p.admissionNo;
        entry.lines = ListOpenBillLinesForDiscount(cnn(), p.admissionNo);
        ASSERT_FALSE(entry.lines.empty());
        for (FeeDiscountEntryLine &l : entry.lines)
            l.discount = Money();
        entry.lines.front().discount = Money::fromRupees(50);
        const qint64 bill = entry.lines.front().billNo;
        ASSERT_EQ(SaveStudentFeeDiscount(cnn(), entry).status, FeeDiscountOutcome::Saved);
        // Each desk as its screen shows the entry: the stored lines.
        std::vector<FeeDiscountEntry> shown;
        for (const Act act : {c.first, c.second}) {
            FeeDiscountEntry e = entry;
            e.isNew = false;
            const StoredFeeDiscount stored = loadStudentFeeDiscount(cnn(), sno);
            e.lines = stored.lines;
            e.stamp = stored.stamp;
            ASSERT_EQ(e.lines.size(), 1u);
            if (act == Act::Changed)
                e.lines.front().discount -= Money::fromRupees(1);
            shown.push_back(e);
        }
        std::vector<Desk> desks;
        for (std::size_t d = 0; d < 2; ++d) {
            const Act act = d == 0 ? c.first : c.second;
            desks.push_back([&, act, d](db::Connection &own) {
                const FeeDiscountOutcome o =
                    act == Act::Deleted ? DeleteStudentFeeDiscount(own, sno, shown[d].stamp) : SaveStudentFeeDiscount(own, shown[d]);
                return Outcome{o.status == FeeDiscountOutcome::Saved, o.message};
            });
        }
        const std::vector<Outcome> out = meet(
            [&](db::Connection &h) {
                ASSERT_GT(h.exec(QStringLiteral("UPDATE StudentFeestructdetail SET Paid = Paid WHERE Sno = ?"), {bill}), 0);
            },
            desks);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(out[0].done) << out[0].words.toStdString();
        EXPECT_FALSE(out[1].done);
        // A second deletion finds the entry gone, and says so.
        EXPECT_EQ(out[1].words, wordsOf(c.second_ == Told::Nothing ? Told::Deleted : c.second_, QStringLiteral("Fee Discount %1").arg(sno)));
        const bool kept = c.first != Act::Deleted;
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM StudentFeeDis WHERE Sno = ?"), {sno}).toInt(), kept ? 1 : 0);
        expectTheMoneyWhole();
        ++sno;
    }
}

// A demand bill modified (a line added) while receipts on it are corrected, deleted or
// taken: the modify holds the bill, the receipt waits for its lines, and writes them as
// the modify left them. Then a bill's lines removed and written anew under a waiting
// receipt, as an earlier release's modify did: the receipt is never committed without its
// write to them.
TEST_F(DesktopsOnOneDocument, ABillModifiedBesideReceiptsOnItKeepsWhatTheyPaid)
{
    ASSERT_FALSE(HasFatalFailure());
    // Receipts of 200.00 on the April bill of class I and II pupils, for the receipt desks
    // to work on.
    qint64 number = 1000;
    struct Paying {
        qint64 bill = 0, receipt = 0;
        const test::School::Pupil *pupil = nullptr;
    };
    const auto billOf = [&](const test::School::Pupil &p) {
        return cnn()
            .scalar(QStringLiteral("SELECT Sno FROM StudentFeestruct WHERE Admissionno = ? AND Feemonth = ?"),
                    {p.admissionNo, school.months[0].number})
            .toLongLong();
    };
    std::vector<Paying> paying;
    for (std::size_t k = 0; k < 6; ++k) {
        const test::School::Pupil &p = pupil(k % 2, 2 + k / 2);
        Paying y{billOf(p), number, &p};
        const auto r = test::takeMoneyReceipt(cnn(), school, p, number++, Money::fromRupees(200), test::OpenItemKey{QStringLiteral("M"), y.bill});
        ASSERT_TRUE(r);
        record.receipts[y.receipt] = test::recordOf(*r, QStringLiteral("the school"));
        paying.push_back(y);
    }

    enum class Receipt { Unchanged, Changed, Deleted, New };
    struct BillCase {
        Receipt receipt;
        bool earlierRelease; // the bill's lines written anew by the third desktop itself
    };
    const BillCase cases[] = {{Receipt::Unchanged, false}, {Receipt::Changed, false}, {Receipt::Deleted, false},
                              {Receipt::New, false},       {Receipt::Unchanged, true}, {Receipt::New, true}};
    std::size_t next = 0;
    for (const BillCase &c : cases) {
        const Paying y = paying[next++];
        SCOPED_TRACE(QStringLiteral("bill %1 %2 while its receipt %3 is %4")
                         .arg(y.bill)
                         .arg(QString::fromLatin1(c.earlierRelease ? "written anew by an earlier release" : "modified"))
                         .arg(y.receipt)
                         .arg(QString::fromLatin1(c.receipt == Receipt::Unchanged ? "corrected unchanged"
                                                  : c.receipt == Receipt::Changed ? "corrected"
                                                  : c.receipt == Receipt::Deleted ? "deleted"
                                                                                  : "joined by a new one"))
                         .toStdString());
        // The receipt desk, as its screen shows the receipt (or the new one) before the bill
        // changes.
        std::optional<MoneyReceipt> shown = LoadMoneyReceipt(cnn(), y.receipt);
        ASSERT_TRUE(shown);
        if (c.receipt == Receipt::Changed)
            test::lowerByARupee(*shown);
        const qint64 newNumber = number++;
        const Desk receiptDesk = [&](db::Connection &own) {
            return outcomeOf([&] {
                switch (c.receipt) {
                case Receipt::Deleted:
                    return Outcome{DeleteMoneyReceipt(own, y.receipt), {}};
                case Receipt::New: {
                    const auto r = test::takeMoneyReceipt(own, school, *y.pupil, newNumber, Money::fromRupees(50),
                                                          test::OpenItemKey{QStringLiteral("M"), y.bill});
                    if (r)
                        shown = *r;
                    return Outcome{bool(r), {}};
                }
                default:
                    SaveMoneyReceipt(own, *shown, ReceiptSave::Modify);
                    return Outcome{true, {}};
                }
            });
        };
        // The bill as its screen shows it, with a line of 50.00 added.
        const StoredBill bill = loadDemandBill(cnn(), y.bill);
        ASSERT_TRUE(bill.found);
        ModifyRequest modify;
        modify.sno = bill.sno;
        modify.billDate = bill.sdate;
        modify.feeMonthName = bill.feeMonthName;
        modify.paidWhenShown = bill.paid;
        for (const StoredBillLine &l : bill.lines) {
            modify.lines.push_back({l.feeno, l.particulars, l.feeAmt, l.discount, l.amount, l.paid});
            modify.linePaidWhenShown.push_back(l.paid);
        }
        modify.lines.push_back({school.admissionFee, QStringLiteral("ADMISSION FEE"), Money::fromRupees(50), {}, Money::fromRupees(50), {}});
        const Desk billDesk = [&](db::Connection &own) {
            const BillOutcome o = modifyDemandBill(own, modify);
            return Outcome{o.status == BillOutcome::Done, o.message};
        };

        std::vector<Outcome> out;
        if (c.earlierRelease) {
            // Its lines deleted and inserted again as they stood, paid amounts and all.
            out = meet(
                [&](db::Connection &h) {
                    ASSERT_GT(h.exec(QStringLiteral("DELETE FROM StudentFeestructdetail WHERE Sno = ?"), {y.bill}), 0);
                    for (const StoredBillLine &l : bill.lines)
                        h.exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, FeeAmt, FeeDiscount, Amount, Paid) "
                                              "VALUES (?, ?, ?, ?, ?, ?)"),
                               {y.bill, l.feeno, l.feeAmt, l.discount, l.amount, l.paid});
                },
                {receiptDesk}, true);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(out[0].done) << out[0].words.toStdString();
        } else {
            // The third desktop holds the bill's ledger line, which the modify writes last.
            out = meet(
                [&](db::Connection &h) {
                    ASSERT_GT(h.exec(QStringLiteral("UPDATE Voucherdetail SET Pcode = Pcode WHERE ")
                                         + accounts::referenceMatch(QStringLiteral("Voucherno")),
                                     {demandBillReference(y.bill)}),
                              0);
                },
                {billDesk, receiptDesk});
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(out[0].done) << out[0].words.toStdString();
            EXPECT_TRUE(out[1].done) << out[1].words.toStdString();
            EXPECT_EQ(loadDemandBill(cnn(), y.bill).gross, bill.gross + Money::fromRupees(50));
        }
        const Outcome &receipt = out.back();
        if (receipt.done) {
            if (c.receipt == Receipt::Deleted) {
                record.deleted[y.receipt] = record.receipts[y.receipt];
                record.receipts.erase(y.receipt);
            } else {
                record.receipts[shown->number] = test::recordOf(*shown, QStringLiteral("receipt desk"));
            }
        }
        expectTheMoneyWhole();
    }
}

// A document stands on desktop B's screen for a correction; desktop A deletes it, and the
// next new document, another pupil's, is offered its number (the highest plus one) and
// saved under it. B's Accept and B's Delete are refused in words and the other pupil's
// document stands, paid as she paid it. One walk a kind whose deleted numbers are given
// again; desk B on a connection of its own. Then again with desk A a desktop of an earlier
// release, whose SQL writes the documents' headers with no stamp: the data file stamps
// them itself, so B is refused as before.
struct StaleKind {
    const char *name;
    QString what; // "Receipt", "Fee Discount": the refusal's document
    // A: the number the next new document is offered (held, then given up).
    std::function<qint64(db::Connection &)> offer;
    // A: a new document of the pupil under the number, of at most `cap`.
    std::function<void(db::Connection &, qint64, const test::School::Pupil &, Money)> save;
    // B: the document as its screen loads it; then its Accept (a correction of a rupee
    // less) and its Delete on what it loaded. A: its Delete, as its screen loaded it.
    std::function<void(db::Connection &, qint64)> show;
    std::function<void(db::Connection &)> accept, remove;
    std::function<void(db::Connection &, qint64)> removeOnA;
    // Whose document the number is now, and for how much.
    std::function<std::pair<qint64, Money>(db::Connection &, qint64)> stands;
    QString header; // the table of its header row, which holds its stamp
};

// A document's header row as a desktop of an earlier release writes it: inserted by SQL that
// names no Changestamp nor a receipt's identity (that release knows neither), its earlier
// row deleted. Its lines stay.
void writtenByAnEarlierRelease(db::Connection &c, const QString &header, qint64 sno)
{
    const QString bare = QString(header).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    const db::Catalogue cat = db::Schema::readCatalogue(c);
    const db::TableInfo *t = cat.table(bare);
    ASSERT_NE(t, nullptr) << bare.toStdString();
    QStringList columns;
    for (const db::ColumnInfo &col : t->columns)
        if (col.name.compare(QLatin1String("Changestamp"), Qt::CaseInsensitive) != 0
            && col.name.compare(QLatin1String("Sno"), Qt::CaseInsensitive) != 0
            && col.name.compare(QLatin1String("Docmark"), Qt::CaseInsensitive) != 0
            && col.name.compare(QLatin1String("Madein"), Qt::CaseInsensitive) != 0)
            columns << QLatin1Char('[') + col.name + QLatin1Char(']');
    const QString list = columns.join(QStringLiteral(", "));
    db::Transaction tx(c);
    ASSERT_EQ(c.exec(QStringLiteral("INSERT INTO %1 (Sno, %2) SELECT -Sno, %2 FROM %1 WHERE Sno = ?").arg(header, list), {sno}), 1);
    c.exec(QStringLiteral("DELETE FROM %1 WHERE Sno = ?").arg(header), {sno});
    c.exec(QStringLiteral("UPDATE %1 SET Sno = ? WHERE Sno = ?").arg(header), {sno, -sno});
    tx.commit();
}

TEST_F(DesktopsOnOneDocument, AStaleScreenNeverWritesOverTheDocumentSavedUnderItsNumberAgain)
{
    ASSERT_FALSE(HasFatalFailure());
    const auto receiptNumber = [](db::Connection &a) {
        const qint64 n = ReserveNextReceiptNumber(a, 1);
        common::ReleaseReservation(QString::fromLatin1(kReceiptReservationTable), QString::number(n), a);
        return n;
    };
    const auto receiptStands = [](db::Connection &c, qint64 n) {
        auto rs = c.query(QStringLiteral("SELECT Admissionno, Adjustable FROM [Money] WHERE Sno = ?"), {n});
        return rs.next() ? std::pair{rs.integer(0), rs.money(1)} : std::pair{qint64(0), Money()};
    };
    // What desk B's screen holds, by kind.
    std::optional<MoneyReceipt> money;
    std::optional<MonthlyFeeReceipt> monthly;
    FeeDiscountEntry discount;
    ExtraFeeEntry extra;
    const auto lowerALine = [](MonthlyFeeReceipt &r) {
        for (FeeReceiptLine &l : r.lines)
            if (l.paid > Money::fromRupees(2)) {
                l.paid -= Money::fromRupees(1);
                return;
            }
    };
    const StaleKind kinds[] = {
        {"money receipt", QStringLiteral("Receipt"), receiptNumber,
         [&](db::Connection &a, qint64 n, const test::School::Pupil &p, Money cap) {
             const auto r = test::takeMoneyReceipt(a, school, p, n, cap);
             ASSERT_TRUE(r);
             record.receipts[n] = test::recordOf(*r, QStringLiteral("desk A"));
         },
         [&](db::Connection &b, qint64 n) {
             money = LoadMoneyReceipt(b, n);
             ASSERT_TRUE(money);
             test::lowerByARupee(*money);
         },
         [&](db::Connection &b) { SaveMoneyReceipt(b, *money, ReceiptSave::Modify); },
         [&](db::Connection &b) {
             if (!DeleteMoneyReceipt(b, money->number, money->stamp))
                 throw ReceiptRefused(receiptDeletedMeanwhile(money->number).toStdString());
         },
         [&](db::Connection &a, qint64 n) {
             const auto shown = LoadMoneyReceipt(a, n);
             ASSERT_TRUE(shown && DeleteMoneyReceipt(a, n, shown->stamp));
             record.receipts.erase(n);
         },
         receiptStands, QStringLiteral("[Money]")},
        {"monthly fee receipt", QStringLiteral("Receipt"), receiptNumber,
         [&](db::Connection &a, qint64 n, const test::School::Pupil &p, Money cap) {
             const auto r = test::takeMonthlyReceipt(a, school, p, n, cap);
             ASSERT_TRUE(r);
             record.receipts[n] = test::recordOf(*r, QStringLiteral("desk A"));
         },
         [&](db::Connection &b, qint64 n) {
             monthly = LoadMonthlyFeeReceipt(b, n);
             ASSERT_TRUE(monthly);
             lowerALine(*monthly);
         },
         [&](db::Connection &b) { SaveMonthlyFeeReceipt(b, *monthly, ReceiptSave::Modify); },
         [&](db::Connection &b) {
             if (!DeleteMonthlyFeeReceipt(b, monthly->number, monthly->stamp))
                 throw ReceiptRefused(receiptDeletedMeanwhile(monthly->number).toStdString());
         },
         [&](db::Connection &a, qint64 n) {
             const auto shown = LoadMonthlyFeeReceipt(a, n);
             ASSERT_TRUE(shown && DeleteMonthlyFeeReceipt(a, n, shown->stamp));
             record.receipts.erase(n);
         },
         receiptStands, QStringLiteral("[Money]")},
        {"fee discount", QStringLiteral("Fee Discount"),
         [](db::Connection &a) {
             const qint64 n = common::ReserveNextNumber(QStringLiteral("Sno"), QStringLiteral("StudentFeeDis"), a).value_or(0);
             common::ReleaseReservation(QStringLiteral("StudentFeeDis"), QString::number(n), a);
             return n;
         },
         [&](db::Connection &a, qint64 n, const test::School::Pupil &p, Money cap) {
             FeeDiscountEntry e;
             e.sno = n;
             e.sdate = school.day;
             e.admissionNo = p.admissionNo;
             e.lines = ListOpenBillLinesForDiscount(a, p.admissionNo);
             ASSERT_FALSE(e.lines.empty());
             for (FeeDiscountEntryLine &l : e.lines)
                 l.discount = Money();
             e.lines.front().discount = std::min(cap, e.lines.front().dues);
             const FeeDiscountOutcome o = SaveStudentFeeDiscount(a, e);
             ASSERT_EQ(o.status, FeeDiscountOutcome::Saved) << o.message.toStdString();
         },
         [&](db::Connection &b, qint64 n) {
             const StoredFeeDiscount stored = loadStudentFeeDiscount(b, n);
             ASSERT_TRUE(stored.stored);
             discount = {.sno = n, .sdate = stored.sdate, .admissionNo = stored.admissionNo, .remarks = stored.remarks,
                         .lines = stored.lines, .isNew = false, .stamp = stored.stamp};
             discount.lines.front().discount -= Money::fromRupees(1);
         },
         [&](db::Connection &b) {
             const FeeDiscountOutcome o = SaveStudentFeeDiscount(b, discount);
             if (o.status != FeeDiscountOutcome::Saved)
                 throw ReceiptRefused(o.message.toStdString());
         },
         [&](db::Connection &b) {
             const FeeDiscountOutcome o = DeleteStudentFeeDiscount(b, discount.sno, discount.stamp);
             if (o.status != FeeDiscountOutcome::Saved)
                 throw ReceiptRefused(o.message.toStdString());
         },
         [&](db::Connection &a, qint64 n) {
             const FeeDiscountOutcome o = DeleteStudentFeeDiscount(a, n, loadStudentFeeDiscount(a, n).stamp);
             ASSERT_EQ(o.status, FeeDiscountOutcome::Saved) << o.message.toStdString();
         },
         [](db::Connection &c, qint64 n) {
             auto rs = c.query(QStringLiteral("SELECT Admissionno, Totaldiscount FROM StudentFeeDis WHERE Sno = ?"), {n});
             return rs.next() ? std::pair{rs.integer(0), rs.money(1)} : std::pair{qint64(0), Money()};
         },
         QStringLiteral("StudentFeeDis")},
        {"extra fee", QStringLiteral("Extra Fee"),
         [](db::Connection &a) {
             const qint64 n = common::ReserveNextNumber(QStringLiteral("Sno"), QStringLiteral("ExtraFees"), a).value_or(0);
             common::ReleaseReservation(QStringLiteral("ExtraFees"), QString::number(n), a);
             return n;
         },
         [&](db::Connection &a, qint64 n, const test::School::Pupil &p, Money cap) {
             ExtraFeeEntry e;
             e.sno = n;
             e.sdate = school.day;
             e.feeMonth = school.months.back().number;
             e.feeHead = school.computer;
             ExtraFeeStudent charged;
             charged.admissionNo = p.admissionNo;
             charged.amount = cap;
             e.rows.push_back(charged);
             const ExtraFeeOutcome o = saveExtraFee(a, e);
             ASSERT_EQ(o.status, ExtraFeeOutcome::Saved) << o.message.toStdString();
         },
         [&](db::Connection &b, qint64 n) {
             const ExtraFee stored = loadExtraFee(b, n);
             ASSERT_TRUE(stored.stored);
             extra = {.sno = n, .sdate = stored.sdate, .feeMonth = stored.feeMonth, .feeHead = stored.feeHead,
                      .rows = stored.students, .isNew = false, .stamp = stored.stamp};
             extra.rows.front().amount -= Money::fromRupees(1);
         },
         [&](db::Connection &b) {
             const ExtraFeeOutcome o = saveExtraFee(b, extra);
             if (o.status != ExtraFeeOutcome::Saved)
                 throw ReceiptRefused(o.message.toStdString());
         },
         [&](db::Connection &b) {
             const ExtraFeeOutcome o = deleteExtraFee(b, extra.sno, extra.stamp);
             if (o.status != ExtraFeeOutcome::Saved)
                 throw ReceiptRefused(o.message.toStdString());
         },
         [&](db::Connection &a, qint64 n) {
             const ExtraFeeOutcome o = deleteExtraFee(a, n, loadExtraFee(a, n).stamp);
             ASSERT_EQ(o.status, ExtraFeeOutcome::Saved) << o.message.toStdString();
         },
         [](db::Connection &c, qint64 n) {
             auto rs = c.query(QStringLiteral("SELECT d.Admissionno, h.TotalAmt FROM ExtraFees h JOIN ExtraFeesdetail d "
                                              "ON d.Sno = h.Sno WHERE h.Sno = ?"),
                               {n});
             return rs.next() ? std::pair{rs.integer(0), rs.money(1)} : std::pair{qint64(0), Money()};
         },
         QStringLiteral("ExtraFees")},
    };
    db::Connection b = openSecond();
    std::size_t k = 0;
    // Desk A of this release, then of an earlier one (during an upgrade one desktop at a
    // time): its saves write the header as that release does, with no stamp.
    for (const bool earlierA : {false, true})
    for (const StaleKind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        SCOPED_TRACE(earlierA ? "desk A of an earlier release" : "desk A of this release");
        const auto asA = [&](qint64 n) {
            if (earlierA)
                writtenByAnEarlierRelease(cnn(), kind.header, n);
        };
        // Two pupils of class IV (the monthly receipt bills her month; an extra fee needs no
        // bill) or III (billed).
        const std::string_view name = kind.name;
        const std::size_t classIndex = name == "monthly fee receipt" || name == "extra fee" ? 3 : 2;
        const test::School::Pupil &first = pupil(classIndex, k % 3), &other = pupil(classIndex, k % 3 + 3);
        ++k;
        const qint64 number = kind.offer(cnn());
        ASSERT_GT(number, 0);
        kind.save(cnn(), number, first, Money::fromRupees(100));
        asA(number);
        ASSERT_FALSE(HasFatalFailure());
        kind.show(b, number);
        ASSERT_FALSE(HasFatalFailure());
        kind.removeOnA(cnn(), number);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(kind.offer(cnn()), number) << "the deleted number is the one offered next";
        kind.save(cnn(), number, other, Money::fromRupees(1));
        asA(number);
        ASSERT_FALSE(HasFatalFailure());
        const QString told = wordsOf(Told::Changed, QStringLiteral("%1 %2").arg(kind.what).arg(number));
        for (const auto &[act, step] : {std::pair{"Accept", &StaleKind::accept}, std::pair{"Delete", &StaleKind::remove}}) {
            SCOPED_TRACE(act);
            const Outcome o = outcomeOf([&] {
                (kind.*step)(b);
                return Outcome{true, {}};
            });
            EXPECT_FALSE(o.done);
            EXPECT_EQ(o.words, told);
            EXPECT_EQ(kind.stands(cnn(), number), (std::pair{other.admissionNo, Money::fromRupees(1)}));
        }
        expectTheMoneyWhole();
    }
}

// A receipt read for a screen while another desktop saves a correction of it is read in
// one moment: its header and its items from before the correction, or both from after,
// never the header from before with the items from after (the screen would then save
// that tear). PostgreSQL, where the reading desktop is held between its statements: the
// correcting desktop holds the receipts' item rows' table, the reader reads the header
// and waits for the items; the correction is saved and committed, and the reader goes on.
// An SQLite reader is never held by a writer.
TEST_F(DesktopsOnOneDocument, AReceiptIsReadForTheScreenInOneMomentWhileAnotherDesktopCorrectsIt)
{
    ASSERT_FALSE(HasFatalFailure());
    if (!onPostgres())
        GTEST_SKIP() << "an SQLite reader is never held between its statements";
    const qint64 number = school.receipts.front();
    std::optional<MoneyReceipt> corrected = LoadMoneyReceipt(cnn(), number);
    ASSERT_TRUE(corrected);
    const Money before = corrected->adjustable;
    test::lowerByARupee(*corrected);
    ASSERT_NE(corrected->adjustable, before);

    db::Connection writer = openSecond(), reader = openSecond();
    const qint64 readerPid = reader.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    std::optional<MoneyReceipt> read;
    QString readFailed;
    {
        db::Transaction tx(writer);
        writer.exec(QStringLiteral("LOCK TABLE Moneydetail IN ACCESS EXCLUSIVE MODE"));
        std::thread t([&] {
            try {
                read = LoadMoneyReceipt(reader, number);
            } catch (const std::exception &e) {
                readFailed = QString::fromUtf8(e.what());
            }
        });
        bool held = false;
        for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
             !held && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(2)))
            held = cnn().scalar(QStringLiteral("SELECT cardinality(pg_blocking_pids(?))"), {readerPid}).toInt() > 0;
        EXPECT_TRUE(held) << "the reader never waited for the items";
        if (held)
            SaveMoneyReceipt(writer, *corrected, ReceiptSave::Modify);
        tx.commit();
        t.join();
    }
    ASSERT_TRUE(readFailed.isEmpty()) << readFailed.toStdString();
    ASSERT_TRUE(read);
    Money items;
    for (const ReceiptItem &i : read->items)
        items += i.adjust;
    EXPECT_EQ(items.toString(), read->adjustable.toString()) << "header and items of two moments";
    EXPECT_EQ(read->adjustable.toString(), before.toString()) << "read before the correction committed";
}

// A receipt stored before stamps were kept (an older data file: no stamp) is corrected as
// before; the correction stamps it, so that a second screen that showed it unstamped is
// refused, as for any receipt.
TEST_F(DesktopsOnOneDocument, AReceiptStoredWithoutAStampIsCorrectedAsBeforeAndThenStamped)
{
    ASSERT_FALSE(HasFatalFailure());
    const qint64 number = school.receipts.front();
    cnn().exec(QStringLiteral("UPDATE [Money] SET Changestamp = NULL WHERE Sno = ?"), {number});
    db::Connection b = openSecond();
    std::optional<MoneyReceipt> onA = LoadMoneyReceipt(cnn(), number), onB = LoadMoneyReceipt(b, number);
    ASSERT_TRUE(onA && onB);
    EXPECT_EQ(onA->stamp, 0);
    test::lowerByARupee(*onA);
    SaveMoneyReceipt(cnn(), *onA, ReceiptSave::Modify);
    record.receipts[number] = test::recordOf(*onA, QStringLiteral("desk A"));
    EXPECT_NE(cnn().scalar(QStringLiteral("SELECT COALESCE(Changestamp, 0) FROM [Money] WHERE Sno = ?"), {number}).toLongLong(), 0);
    const Outcome second = outcomeOf([&] {
        SaveMoneyReceipt(b, *onB, ReceiptSave::Modify);
        return Outcome{true, {}};
    });
    EXPECT_FALSE(second.done);
    EXPECT_EQ(second.words, wordsOf(Told::Changed, QStringLiteral("Receipt %1").arg(number)));
    expectTheMoneyWhole();
}

// The same walk for a demand bill: class V's last bill of July stands on desktop B for a
// modify; desktop A deletes it, and July's bill run for class IV bills its first pupil
// under that number. B's modify and B's delete are refused in words, and the class IV
// pupil's bill stands.
TEST_F(DesktopsOnOneDocument, AStaleBillScreenNeverWritesOverTheBillMadeUnderItsNumberAgain)
{
    ASSERT_FALSE(HasFatalFailure());
    const test::School::Month &july = school.months[3];
    std::vector<qint64> bills;
    ASSERT_EQ(test::runSchoolBills(cnn(), school, school.classes[4].code, july, &bills), QString());
    ASSERT_FALSE(bills.empty());
    const qint64 number = *std::max_element(bills.begin(), bills.end());
    db::Connection b = openSecond();
    const StoredBill shown = loadDemandBill(b, number);
    ASSERT_TRUE(shown.found);
    ASSERT_EQ(deleteDemandBill(cnn(), number, loadDemandBill(cnn(), number).stamp).status, BillOutcome::Done);
    const qint64 offered = common::ReserveNextNumber(QStringLiteral("Sno"), QStringLiteral("StudentFeestruct"), cnn()).value_or(0);
    common::ReleaseReservation(QStringLiteral("StudentFeestruct"), QString::number(offered), cnn());
    ASSERT_EQ(offered, number);
    std::vector<qint64> again;
    ASSERT_EQ(test::runSchoolBills(cnn(), school, school.classes[3].code, july, &again), QString());
    const StoredBill theirs = loadDemandBill(cnn(), number);
    ASSERT_TRUE(theirs.found);
    ASSERT_NE(theirs.admissionNo, shown.admissionNo);

    ModifyRequest modify;
    modify.sno = shown.sno;
    modify.billDate = shown.sdate;
    modify.feeMonthName = shown.feeMonthName;
    modify.paidWhenShown = shown.paid;
    modify.stampWhenShown = shown.stamp;
    for (const StoredBillLine &l : shown.lines) {
        modify.lines.push_back({l.feeno, l.particulars, l.feeAmt, l.discount, l.amount, l.paid});
        modify.linePaidWhenShown.push_back(l.paid);
    }
    modify.lines.front().feeAmt -= Money::fromRupees(1);
    modify.lines.front().amount -= Money::fromRupees(1);
    const QString told = wordsOf(Told::Changed, QStringLiteral("Demand Bill %1").arg(number));
    for (const bool isModify : {true, false}) {
        SCOPED_TRACE(isModify ? "modify" : "delete");
        const BillOutcome o = isModify ? modifyDemandBill(b, modify) : deleteDemandBill(b, number, shown.stamp);
        EXPECT_EQ(o.status, BillOutcome::Refused);
        EXPECT_EQ(o.message, told);
        const StoredBill now = loadDemandBill(cnn(), number);
        EXPECT_TRUE(now.found);
        EXPECT_EQ(now.admissionNo, theirs.admissionNo);
        EXPECT_EQ(now.gross, theirs.gross);
    }
    expectTheMoneyWhole();
}

} // namespace
