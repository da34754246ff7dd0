#include "tools/ModDataVerification.h"

#include "accounts/DocumentPostings.h"
#include "accounts/LineTypes.h"
#include "accounts/Postings.h"
#include "accounts/cashbooks/CashKept.h"
#include "common/AppState.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "fees/ReceiptCore.h"
#include "tools/InGroups.h"
#include "tools/ToolProgress.h"
#include "tools/ToolRights.h"
#include "ui/Msg.h"

#include <QGuiApplication>
#include <functional>
#include <optional>
#include <vector>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <map>
#include <utility>

namespace raridi::tools {

namespace {

// The steps of one run: each names the tables (and "Table.Column"s) it needs.
class Steps {
public:
    // `catalogue`: the data file's, when the caller has read it already.
    Steps(db::Connection &cnn, QStringList *skipped, const db::Catalogue *catalogue = nullptr)
        : cnn_(cnn), cat_(catalogue ? *catalogue : db::Schema::readCatalogue(cnn)), skipped_(skipped)
    {
    }

    bool has(const QString &what) const
    {
        const QString table = what.section(QLatin1Char('.'), 0, 0);
        const QString column = what.section(QLatin1Char('.'), 1);
        const db::TableInfo *t = cat_.table(table);
        return t && (column.isEmpty() || t->column(column));
    }

    // Runs the statement when every named table and column is there.
    void run(const QString &step, const QStringList &needs, const QString &sql, const db::Params &params = {})
    {
        call(step, needs, [&] { cnn_.exec(sql, params); });
    }

    // True when every named table and column is there; a step that cannot run is
    // listed as skipped.
    bool available(const QString &step, const QStringList &needs)
    {
        for (const QString &n : needs) {
            if (!has(n)) {
                if (skipped_ && !skipped_->contains(step))
                    *skipped_ << step;
                return false;
            }
        }
        return true;
    }

    // Runs `work` when every named table and column is there; a failure names the step.
    template <typename Work>
    void call(const QString &step, const QStringList &needs, Work work)
    {
        if (!available(step, needs))
            return;
        try {
            work();
        } catch (const db::Contention &) {
            throw; // the transaction is run again as it is
        } catch (const db::Error &e) {
            throw db::Error(QStringLiteral("%1: %2").arg(step, e.message()), e.sql());
        }
    }

    db::Connection &cnn() { return cnn_; }

private:
    db::Connection &cnn_;
    db::Catalogue cat_;
    QStringList *skipped_;
};

const QStringList kVd = {QStringLiteral("Voucherdetail")};

QStringList with(QStringList a, const QStringList &b)
{
    a << b;
    return a;
}

// A row's receipt number when its receipt exists, else 0; the rows are written only
// where it changes. (The receipts' numbers are looked up as one set, not once a row.)
QString receiptOf(const QString &table)
{
    return QStringLiteral("CASE WHEN %1.Sno IN (SELECT m.Sno FROM [Money] m) THEN %1.Sno ELSE 0 END").arg(table);
}

// The receipt clean-up of a table's rows under `where` (with its parameters): the rows of
// no receipt deleted, each judged by the statement that deletes it (a receipt another
// desktop saves or corrects meanwhile keeps every row it has when the statement runs),
// and each row left given its receipt's number in VRF.
void receiptRowsJudged(db::Connection &cnn, const QString &table, const QString &where, const db::Params &params)
{
    cnn.exec(QStringLiteral("DELETE FROM %1 WHERE %2 AND %3 = 0").arg(table, where, receiptOf(table)), params);
    cnn.exec(QStringLiteral("UPDATE %1 SET VRF = %2 WHERE %3 AND VRF IS DISTINCT FROM %2").arg(table, receiptOf(table), where), params);
}

void receiptCleanUp(Steps &s)
{
    const QStringList need = {QStringLiteral("Money"), QStringLiteral("Moneydetail1")};
    const QStringList items = {QStringLiteral("Money"), QStringLiteral("Moneydetail")};
    s.available(QStringLiteral("fee-head rows: receipt numbers"), need);
    s.available(QStringLiteral("receipt items: receipt numbers"), items);
    s.call(QStringLiteral("receipt items without a receipt"), items,
           [&] { receiptRowsJudged(s.cnn(), QStringLiteral("Moneydetail"), QStringLiteral("1 = 1"), {}); });
    s.call(QStringLiteral("fee-head rows without a receipt"), need,
           [&] { receiptRowsJudged(s.cnn(), QStringLiteral("Moneydetail1"), QStringLiteral("1 = 1"), {}); });
}

// A receipt's item by its receipt, number and kind.
struct ReceiptItem {
    qint64 receipt = 0, item = 0;
    QString kind;
    bool operator==(const ReceiptItem &) const = default;
};

size_t qHash(const ReceiptItem &i, size_t seed = 0)
{
    return qHashMulti(seed, i.receipt, i.item, i.kind);
}

// The fee-head rows of items of existing receipts, and those items.
const char *kFeeHeadRows =
    "FROM Moneydetail1 d1 JOIN [Money] m ON m.Sno = d1.Sno "
    "WHERE EXISTS (SELECT 1 FROM Moneydetail d WHERE d.Sno = d1.Sno AND d.Tono = d1.Tono AND d.Type = d1.Type)";

// A row's key in a table whose paid amounts are counted: its document's number and,
// for a line, its fee head (0 for a document).
struct PaidKey {
    qint64 document = 0, head = 0;
    auto operator<=>(const PaidKey &) const = default;
};

size_t qHash(const PaidKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.document, k.head);
}

// Adds an amount to a sum; false where the sum would not fit (as the database's sum
// would not).
bool addTo(Money &sum, Money amount)
{
    qint64 paise = 0;
    if (__builtin_add_overflow(sum.paise(), amount.paise(), &paise))
        return false;
    sum = Money::fromPaise(paise);
    return true;
}

// Sums by key: the amounts are added, then summed once (finish) into a list in key order.
// The tables whose paid amounts are counted are mostly read in the order of their keys,
// so a key is looked for first where the last one was found.
class PaidSums {
public:
    void add(const PaidKey &key, Money amount) { sums_.push_back({key, amount}); }

    // False when a sum does not fit.
    bool finish()
    {
        const auto byKey = [](const Sum &a, const Sum &b) { return a.key < b.key; };
        if (!std::is_sorted(sums_.begin(), sums_.end(), byKey))
            std::sort(sums_.begin(), sums_.end(), byKey);
        bool fits = true;
        std::size_t n = 0;
        for (std::size_t i = 0; i < sums_.size(); ++i) {
            if (n > 0 && sums_[n - 1].key == sums_[i].key) {
                if (!addTo(sums_[n - 1].amount, sums_[i].amount))
                    fits = false;
            } else {
                sums_[n++] = sums_[i];
            }
        }
        sums_.resize(n);
        return fits;
    }

    Money value(const PaidKey &key) const
    {
        std::size_t i = next_;
        if (!((i == 0 || sums_[i - 1].key < key) && (i == sums_.size() || !(sums_[i].key < key))))
            i = std::size_t(std::lower_bound(sums_.begin(), sums_.end(), key, [](const Sum &s, const PaidKey &k) { return s.key < k; })
                            - sums_.begin());
        next_ = i;
        if (i == sums_.size() || !(sums_[i].key == key))
            return Money();
        ++next_;
        return sums_[i].amount;
    }

private:
    struct Sum {
        PaidKey key;
        Money amount;
    };
    std::vector<Sum> sums_;
    mutable std::size_t next_ = 0;
};

// What the receipts' fee-head rows and the discount lines add up to, by document and by
// document and fee head, each table read once. `whole` is false when an amount is not a
// whole number of paise (then the sums are left to the database). The fee-head rows are
// taken from account verification's reading of them when it gives them (`feeHeadRows`).
struct PaidSources {
    PaidSums bills, billLines, fees, feeLines, discounts, discountLines;
    bool whole = true;
    bool feeHeadRows = false;

    // The sums made from what was added; `whole` is false when one does not fit.
    void finish()
    {
        for (PaidSums *sums : {&bills, &billLines, &fees, &feeLines, &discounts, &discountLines})
            if (!sums->finish())
                whole = false;
    }

    // `billsIn`, `feesIn`: conditions narrowing the rows read to some bills and admission
    // fees (" AND ..." over the row's document number, by name), empty for all.
    void read(Steps &s, const QString &billsIn = {}, const QString &feesIn = {})
    {
        // A row with a Null amount adds nothing, one with a Null head adds to its
        // document alone, as the sums in SQL take them.
        if (!feeHeadRows && s.has(QStringLiteral("Moneydetail1"))) {
            const QString which = billsIn.isEmpty() && feesIn.isEmpty()
                                      ? QStringLiteral("Type IN ('M', 'A')")
                                      : QStringLiteral("((Type = 'M'%1) OR (Type = 'A'%2))")
                                            .arg(QString(billsIn).replace(QLatin1String("%DOC%"), QLatin1String("Tono")),
                                                 QString(feesIn).replace(QLatin1String("%DOC%"), QLatin1String("Tono")));
            auto rs = s.cnn().query(QStringLiteral("SELECT CASE WHEN Type = 'M' THEN 1 ELSE 0 END, Tono, Feeno, Adjust, "
                                                   "CASE WHEN Adjust = ROUND(Adjust) THEN 1 ELSE 0 END FROM Moneydetail1 "
                                                   "WHERE %1 AND Tono IS NOT NULL AND Adjust IS NOT NULL")
                                        .arg(which));
            while (rs.next())
                add(rs, rs.integer(0) == 1 ? bills : fees, rs.integer(0) == 1 ? billLines : feeLines);
        }
        if (s.has(QStringLiteral("StudentFeeDisdetail"))) {
            auto rs = s.cnn().query(QStringLiteral("SELECT 1, Billno, Feeno, Disamt, CASE WHEN Disamt = ROUND(Disamt) THEN 1 ELSE 0 END "
                                                   "FROM StudentFeeDisdetail WHERE Billno IS NOT NULL AND Disamt IS NOT NULL%1")
                                        .arg(QString(billsIn).replace(QLatin1String("%DOC%"), QLatin1String("Billno"))));
            while (rs.next())
                add(rs, discounts, discountLines);
        }
    }

    // A fee-head row of a receipt's item of type `type` ("M" a bill, "A" an admission
    // fee; other types add nothing) on document `tono`, as read above: columns `tono`,
    // `head`, `amount` and `wholeFlag` of the row.
    void addFeeHeadRow(const db::Recordset &rs, const QString &type, int tono, int head, int amount, int wholeFlag)
    {
        if (rs.isNull(tono) || rs.isNull(amount))
            return;
        if (type == QLatin1String("M"))
            add(rs, tono, head, amount, wholeFlag, bills, billLines);
        else if (type == QLatin1String("A"))
            add(rs, tono, head, amount, wholeFlag, fees, feeLines);
    }

private:
    void add(const db::Recordset &rs, PaidSums &documents, PaidSums &lines) { add(rs, 1, 2, 3, 4, documents, lines); }

    void add(const db::Recordset &rs, int document, int head, int amountAt, int wholeFlag, PaidSums &documents, PaidSums &lines)
    {
        if (rs.integer(wholeFlag) != 1)
            whole = false;
        const Money amount = rs.money(amountAt);
        const qint64 number = rs.integer(document);
        documents.add({number, 0}, amount);
        if (!rs.isNull(head))
            lines.add({number, rs.integer(head)}, amount);
    }
};

// The documents whose lines account verification writes again, each kind read in one
// statement and posted through its own rule (accounts/DocumentPostings.h), the rule its
// save posts through. `key` narrows a reading to one document (its number bound to the
// one parameter).
class Documents {
public:
    explicit Documents(Steps &s) : s_(s) {}

    std::vector<accounts::DocumentPosting> postings;

    // Every account's opening balance; one of 0 only where its line is there (the
    // account screen writes it, other accounts have none).
    void openingBalances()
    {
        const QStringList needs = with(kVd, {QStringLiteral("Party.Cropening"), QStringLiteral("Party.Dropening"), QStringLiteral("Dt")});
        const QString date = s_.has(QStringLiteral("Party.Creationdate"))
                                 ? QStringLiteral("COALESCE(p.Creationdate, (SELECT MIN(Fromyear) FROM Dt))")
                                 : QStringLiteral("(SELECT MIN(Fromyear) FROM Dt)");
        read(QStringLiteral("opening balances"), needs,
             QStringLiteral("SELECT p.Pcode, COALESCE(p.Cropening, 0), COALESCE(p.Dropening, 0), %1, "
                            "CASE WHEN COALESCE(p.Cropening, 0) <> 0 OR COALESCE(p.Dropening, 0) <> 0 OR EXISTS "
                            "(SELECT 1 FROM Voucherdetail v WHERE %2 = upper('OPBAL' || p.Pcode)) THEN 1 ELSE 0 END "
                            "FROM Party p ORDER BY p.Pcode")
                 .arg(date, accounts::referenceSql(QStringLiteral("v.Voucherno"))),
             {}, [this](const db::Recordset &rs) {
                 if (rs.integer(4) == 1)
                     postings.push_back(accounts::openingBalancePosting(rs.integer(0), rs.money(1), rs.money(2), rs.date(3)));
             });
    }

    // Demand bills whose student and fee month are there (those of the condition `key`
    // with its parameters, when given).
    void demandBills(const QString &key = {}, const db::Params &params = {})
    {
        read(QStringLiteral("demand bills"),
             with(kVd, {QStringLiteral("StudentFeestruct"), QStringLiteral("Admission"), QStringLiteral("FeeMonth")}),
             QStringLiteral("SELECT b.Sno, b.Sdate, a.Pcode, b.Gross, f.FeeMonthname FROM StudentFeestruct b "
                            "JOIN Admission a ON a.Admissionno = b.Admissionno JOIN FeeMonth f ON f.FeeMonthno = b.Feemonth")
                 + where(key) + QStringLiteral(" ORDER BY b.Sno"),
             params, [this](const db::Recordset &rs) {
                 postings.push_back(accounts::demandBillPosting(rs.integer(0), rs.integer(2), rs.date(1), rs.money(3), rs.text(4)));
             });
    }

    // Every admission's fee (0 without fee lines) but those of the pupils admitted in an
    // earlier year, whose fee the closing carried in their opening balance.
    void admissionFees(const QString &key = {}, const db::Params &params = {})
    {
        QStringList conditions;
        if (s_.has(QStringLiteral("Dt")))
            conditions << QStringLiteral("NOT ") + accounts::admittedInAnEarlierYearSql(QStringLiteral("a.Admissiondate"));
        if (!key.isEmpty())
            conditions << key;
        read(QStringLiteral("admission fees"), with(kVd, {QStringLiteral("Admission"), QStringLiteral("Admissionfee")}),
             QStringLiteral("SELECT a.Admissionno, a.Admissiondate, a.Pcode, "
                            "COALESCE((SELECT SUM(f.NetAmount) FROM Admissionfee f WHERE f.Admissionno = a.Admissionno), 0) "
                            "FROM Admission a")
                 + where(conditions.join(QStringLiteral(" AND "))) + QStringLiteral(" ORDER BY a.Admissionno"),
             params, [this](const db::Recordset &rs) {
                 postings.push_back(accounts::admissionFeePosting(rs.integer(0), rs.integer(2), rs.date(1), rs.money(3)));
             });
    }

    // The opening dues entered at admission (Openingbalance.Posted), by admission, as the
    // admission's save posts them, and the carried lines taken out on her admission screen
    // (Openingtakenout), taken off again; the rows of a removed admission, or carried in
    // by the closing, post nothing.
    void openingDues()
    {
        std::optional<qint64> admission;
        qint64 account = 0;
        Date date;
        std::vector<accounts::OpeningDue> dues;
        const auto flush = [&] {
            if (admission)
                postings.push_back(accounts::openingDuesPosting(*admission, account, date, dues));
            dues.clear();
        };
        read(QStringLiteral("opening dues"),
             with(kVd, {QStringLiteral("Openingbalance.Posted"), QStringLiteral("Admission")}),
             QStringLiteral("SELECT o.Admissionno, a.Pcode, %1, o.Sno, o.Debit, o.Credit, o.Takenout FROM %2 o "
                            "JOIN Admission a ON a.Admissionno = o.Admissionno")
                     .arg(s_.has(QStringLiteral("Dt")) ? accounts::openingDuesDateSql(QStringLiteral("a.Admissiondate"))
                                                       : QStringLiteral("a.Admissiondate"),
                          accounts::openingDuesRowsSql(s_.has(QStringLiteral("Openingtakenout.Dramount"))))
                 + accounts::openingDuesOrder(QStringLiteral("o")),
             {}, [&](const db::Recordset &rs) {
                 if (!admission || *admission != rs.integer(0)) {
                     flush();
                     admission = rs.integer(0);
                     account = rs.integer(1);
                     date = rs.date(2);
                 }
                 dues.push_back({rs.integer(3), rs.money(4), rs.money(5), rs.integer(6) == 1});
             });
        flush();
    }

    // Purchases without a marked purchase line kept (one under the invoice's reference or
    // its bare number keeps its place).
    void purchases()
    {
        read(QStringLiteral("purchases"), with(kVd, {QStringLiteral("Purchase"), QStringLiteral("Voucherdetail.Purchase")}),
             QStringLiteral("SELECT p.Sno, p.Sdate, p.Pcode, p.Payable FROM Purchase p "
                            "WHERE NOT EXISTS (SELECT 1 FROM Voucherdetail v WHERE v.Purchase = 1 AND %1 IN ('PURCHASE' || p.Sno, '' || p.Sno)) "
                            "ORDER BY p.Sno")
                 .arg(accounts::referenceSql(QStringLiteral("v.Voucherno"))),
             {}, [this](const db::Recordset &rs) {
                 postings.push_back(accounts::purchasePosting(rs.integer(0), rs.integer(2), rs.date(1), rs.money(3)));
             });
    }

    // Sales, with what was paid at the counter.
    void sales()
    {
        const QString paid = s_.has(QStringLiteral("Sale.CurPaid")) ? QStringLiteral("COALESCE(s.CurPaid, 0)") : QStringLiteral("0");
        read(QStringLiteral("sales"), with(kVd, {QStringLiteral("Sale")}),
             QStringLiteral("SELECT s.Sno, s.Sdate, s.Pcode, s.Payable, %1 FROM Sale s ORDER BY s.Sno").arg(paid), {},
             [this](const db::Recordset &rs) {
                 postings.push_back(accounts::salePosting(rs.integer(0), rs.integer(2), rs.date(1), rs.money(3), rs.money(4)));
             });
    }

    // Fee discount entries whose student is there.
    void feeDiscounts()
    {
        read(QStringLiteral("fee discounts"), with(kVd, {QStringLiteral("StudentFeeDis"), QStringLiteral("Admission")}),
             QStringLiteral("SELECT d.Sno, d.Sdate, a.Pcode, d.Totaldiscount FROM StudentFeeDis d "
                            "JOIN Admission a ON a.Admissionno = d.Admissionno ORDER BY d.Sno"),
             {}, [this](const db::Recordset &rs) {
                 postings.push_back(accounts::feeDiscountPosting(rs.integer(0), rs.integer(2), rs.date(1), rs.money(3)));
             });
    }

    // The adjustment vouchers of existing receipts: the fee-head rows of their items, by
    // adjustment reference, taken in the order of the receipts, then of the fee heads
    // and their amounts.
    void receipts(const QString &key = {}, const db::Params &params = {}, PaidSources *paid = nullptr)
    {
        if (key.isEmpty()) {
            everyReceipt(paid);
            return;
        }
        const bool mode = hasModes();
        ReceiptVouchers vouchers;
        read(QStringLiteral("receipts"), receiptNeeds(),
             QStringLiteral("SELECT m.Sno, m.Sdate, m.Pcode, %1, %2, d1.Fromno, d1.Feeno, d1.Adjust ")
                     .arg(mode ? QStringLiteral("m.Mop") : QStringLiteral("NULL"), mode ? QStringLiteral("m.Mopno") : QStringLiteral("NULL"))
                 + QString::fromLatin1(kFeeHeadRows) + QStringLiteral(" AND d1.Adjust > 0 AND d1.Fromno IS NOT NULL")
                 + QStringLiteral(" AND ") + key + QStringLiteral(" ORDER BY m.Sno, d1.Feeno, d1.Adjust"),
             params, [&](const db::Recordset &rs) {
                 vouchers.add(rs.text(5), rs.integer(0), rs.integer(6), rs.money(7), [&] {
                     return ReceiptVouchers::Voucher{rs.integer(0), rs.integer(2), rs.date(1),
                                                     accounts::receiptPaymentRemarks(rs.text(3), rs.text(4)), {}};
                 });
             });
        vouchers.post(postings);
    }

private:
    // The vouchers of the receipts' fee-head rows, by adjustment reference (without regard
    // to case and to blanks around it): a voucher takes its receipt, student, date and
    // remarks from the first row under its reference, and sums each fee head's amounts.
    class ReceiptVouchers {
    public:
        struct Voucher {
            qint64 receipt = 0, account = 0;
            Date date;
            QString remarks;
            std::map<qint64, Money> heads;
        };

        template <typename First>
        void add(const QString &fromNo, qint64 receipt, qint64 head, Money amount, First first)
        {
            // A receipt's rows mostly repeat the reference of the row before.
            if (last_ == npos || receipt != lastReceipt_ || fromNo != lastFromNo_) {
                const QString reference = fromNo.trimmed();
                const QString k = reference.toUpper();
                auto it = byReference_.constFind(k);
                if (it == byReference_.cend()) {
                    it = byReference_.insert(k, vouchers_.size());
                    vouchers_.emplace_back(reference, first());
                }
                last_ = *it;
                lastReceipt_ = receipt;
                lastFromNo_ = fromNo;
            }
            vouchers_[last_].second.heads[head] += amount;
        }

        void reserve(std::size_t n)
        {
            vouchers_.reserve(n);
            byReference_.reserve(qsizetype(n));
        }

        void post(std::vector<accounts::DocumentPosting> &postings) const
        {
            for (const auto &[reference, v] : vouchers_)
                postings.push_back(accounts::receiptPosting(reference, v.receipt, v.account, v.date, v.remarks, v.heads));
        }

    private:
        static constexpr std::size_t npos = std::size_t(-1);
        std::vector<std::pair<QString, Voucher>> vouchers_;
        QHash<QString, std::size_t> byReference_;
        std::size_t last_ = npos;
        qint64 lastReceipt_ = 0;
        QString lastFromNo_;
    };

    bool hasModes() const { return s_.has(QStringLiteral("Money.Mop")) && s_.has(QStringLiteral("Money.Mopno")); }
    static QStringList receiptNeeds()
    {
        return with(kVd, {QStringLiteral("Money"), QStringLiteral("Moneydetail"), QStringLiteral("Moneydetail1")});
    }

    // Every receipt's vouchers: the receipts, their items and the fee-head rows each read
    // once, whole, and matched here as the keyed reading's join matches them (a row with
    // a Null in a key it is matched by matches nothing). The same reading of the fee-head
    // rows gives `paid` its sums.
    void everyReceipt(PaidSources *paid)
    {
        const bool mode = hasModes();
        s_.call(QStringLiteral("receipts"), receiptNeeds(), [&] {
            struct Receipt {
                qint64 account = 0;
                Date date;
                QString mode, modeNo;
            };
            QHash<qint64, Receipt> receipts;
            {
                auto rs = s_.cnn().query(QStringLiteral("SELECT Sno, Sdate, Pcode, %1, %2 FROM [Money]")
                                             .arg(mode ? QStringLiteral("Mop") : QStringLiteral("NULL"),
                                                  mode ? QStringLiteral("Mopno") : QStringLiteral("NULL")));
                receipts.reserve(rs.rowCount());
                while (rs.next())
                    if (!rs.isNull(0))
                        receipts.insert(rs.integer(0), {rs.integer(2), rs.date(1), rs.text(3), rs.text(4)});
            }

            QSet<ReceiptItem> items;
            {
                auto rs = s_.cnn().query(QStringLiteral("SELECT Sno, Tono, Type FROM Moneydetail "
                                                        "WHERE Sno IS NOT NULL AND Tono IS NOT NULL AND Type IS NOT NULL"));
                items.reserve(rs.rowCount());
                while (rs.next())
                    items.insert({rs.integer(0), rs.integer(1), rs.text(2)});
            }

            // A receipt's rows come together: its look-ups are made once for them, and the
            // remarks once for the receipts that pay alike.
            bool receiptKnown = false, itemKnown = false, itemFound = false, remarksMade = false;
            auto receipt = receipts.cend();
            ReceiptItem item;
            QString lastMode, lastModeNo, remarks;
            ReceiptVouchers vouchers;
            vouchers.reserve(std::size_t(items.size()));
            const auto addRow = [&](qint64 sno, qint64 tono, const QString &type, const QString &fromNo, qint64 head,
                                    Money amount) {
                if (!receiptKnown || receipt.key() != sno) {
                    receipt = receipts.constFind(sno);
                    receiptKnown = receipt != receipts.cend();
                    if (!receiptKnown)
                        return;
                }
                if (!itemKnown || item.receipt != sno || item.item != tono || item.kind != type) {
                    item = {sno, tono, type};
                    itemFound = items.contains(item);
                    itemKnown = true;
                }
                if (!itemFound)
                    return;
                vouchers.add(fromNo, sno, head, amount, [&] {
                    if (!remarksMade || receipt->mode != lastMode || receipt->modeNo != lastModeNo) {
                        lastMode = receipt->mode;
                        lastModeNo = receipt->modeNo;
                        remarks = accounts::receiptPaymentRemarks(lastMode, lastModeNo);
                        remarksMade = true;
                    }
                    return ReceiptVouchers::Voucher{sno, receipt->account, receipt->date, remarks, {}};
                });
            };

            // The fee-head rows, in the order the vouchers are taken in: those of a
            // receipt's items (a positive amount, an adjustment reference) make the
            // vouchers, those of bills and admission fees the paid sums. An amount that
            // is not a whole number (which the database compares by its own rules)
            // leaves the choice of the vouchers' rows to the database.
            bool plain = true;
            {
                auto rs = s_.cnn().query(QStringLiteral("SELECT Sno, Tono, Type, Fromno, Feeno, Adjust, "
                                                        "CASE WHEN Adjust = ROUND(Adjust) THEN 1 ELSE 0 END FROM Moneydetail1 "
                                                        "ORDER BY Sno, Feeno, Adjust"));
                while (rs.next()) {
                    const QString type = rs.text(2);
                    if (paid)
                        paid->addFeeHeadRow(rs, type, 1, 4, 5, 6);
                    if (rs.isNull(0) || rs.isNull(1) || rs.isNull(2) || rs.isNull(3) || rs.isNull(5) || !plain)
                        continue;
                    if (rs.integer(6) != 1) {
                        plain = false;
                        continue;
                    }
                    const Money amount = rs.money(5);
                    if (amount > Money())
                        addRow(rs.integer(0), rs.integer(1), type, rs.text(3), rs.integer(4), amount);
                }
                if (paid)
                    paid->feeHeadRows = true;
            }
            if (!plain) {
                vouchers = ReceiptVouchers();
                auto rs = s_.cnn().query(QStringLiteral("SELECT Sno, Tono, Type, Fromno, Feeno, Adjust FROM Moneydetail1 "
                                                        "WHERE Adjust > 0 AND Fromno IS NOT NULL AND Sno IS NOT NULL "
                                                        "AND Tono IS NOT NULL AND Type IS NOT NULL ORDER BY Sno, Feeno, Adjust"));
                while (rs.next())
                    addRow(rs.integer(0), rs.integer(1), rs.text(2), rs.text(3), rs.integer(4), rs.money(5));
            }
            vouchers.post(postings);
        });
    }

private:
    static QString where(const QString &key)
    {
        return key.isEmpty() ? QString() : QStringLiteral(" WHERE ") + key;
    }

    template <typename Row>
    void read(const QString &step, const QStringList &needs, const QString &sql, const db::Params &params, Row row)
    {
        s_.call(step, needs, [&] {
            auto rs = s_.cnn().query(sql, params);
            while (rs.next())
                row(rs);
        });
    }

    Steps &s_;
};

// The documents whose lines name no account or an account that is gone (an older file,
// an import of a release that copied no accounts): they cannot be posted, so their
// stored lines are left as they are and they are named in `unposted`, in the documents'
// order, each with the account it names.
void leaveUnpostable(db::Connection &cnn, std::vector<accounts::DocumentPosting> &postings, QStringList &unposted)
{
    QSet<qint64> accounts;
    {
        auto rs = cnn.query(QStringLiteral("SELECT Pcode FROM Party WHERE Pcode IS NOT NULL"));
        accounts.reserve(rs.rowCount());
        while (rs.next())
            accounts.insert(rs.integer(0));
    }
    for (accounts::DocumentPosting &d : postings)
        for (const accounts::Posting &line : d.lines) {
            if (line.account > 0 && accounts.contains(line.account))
                continue;
            d.leftAsStored = true;
            const QString reference = d.reference.trimmed();
            unposted << (line.account > 0 ? QStringLiteral("%1 (account %2)").arg(reference).arg(line.account)
                                          : QStringLiteral("%1 (no account)").arg(reference));
            break;
        }
}

// The ledger brought back into line with the documents: the lines of entered vouchers,
// loans, salaries, the library, late fines and purchase postings keep theirs (and get
// their kinds); every other line gives way to the documents' lines, posted by their
// rules. The documents are read before the ledger is written (no reading of theirs
// looks at a line that gives way, but for the purchase marks and opening-balance lines,
// which keep their places), and lines that already hold what they would be written with
// stay as they are. A document that cannot be posted (leaveUnpostable) keeps its lines
// and is named in `unposted`; every other one is posted.
void rebuildLedger(Steps &s, PaidSources *paid, QStringList &unposted)
{
    const bool ledger = s.available(QStringLiteral("bill types cleared"), kVd);
    const bool vouchers = s.available(QStringLiteral("entered vouchers"), with(kVd, {QStringLiteral("Voucher")}));
    for (const auto &p : accounts::keptPrefixes())
        s.available(QStringLiteral("references %1").arg(p.first), kVd);
    s.available(QStringLiteral("late fines"), kVd);
    const bool purchase = s.available(QStringLiteral("purchase postings"), {QStringLiteral("Voucherdetail.Purchase")});
    s.available(QStringLiteral("lines of no document"), kVd);
    // The documents are read before the ledger is written.
    Documents d(s);
    d.openingBalances();
    d.demandBills();
    d.admissionFees();
    d.openingDues();
    d.purchases();
    d.sales();
    d.feeDiscounts();
    d.receipts({}, {}, paid);
    s.call(QStringLiteral("lines of no document"), kVd, [&] {
        if (s.has(QStringLiteral("Party")))
            leaveUnpostable(s.cnn(), d.postings, unposted);
        accounts::rebuildLedger(s.cnn(), vouchers, purchase && ledger, d.postings);
    });
}

// How long a run that holds its tables goes on trying while the desktops save. Each try
// gives way to the saves after a moment (db::holdTables), so a day of corrections and
// receipts can meet many tries in a row, and a desktop hung inside a save holds its
// tables until the server ends its session (the hold limit, 50 s): a save's dozen tries
// are not enough for a tool, which the administrator waits for anyway.
constexpr std::chrono::seconds kToolTriesFor{60};

} // namespace

void retryingAsATool(db::Connection &cnn, const std::function<void()> &work)
{
    const auto until = std::chrono::steady_clock::now() + kToolTriesFor;
    for (int rounds = 1;; ++rounds) {
        try {
            db::retrying(cnn, work);
            return;
        } catch (const db::Contention &) {
            if (cnn.inTransaction() || std::chrono::steady_clock::now() >= until)
                throw;
        }
        db::waitBeforeTryingAgain(rounds);
    }
}

namespace {

// The run as one transaction with its audit row, run again from its start when it met
// another desktop's save (retryingAsATool).
template <typename Body>
VerifyResult runInTransaction(db::Connection &cnn, const QString &tool, Body body)
{
    VerifyResult r;
    try {
        retryingAsATool(cnn, [&] {
            r.skipped.clear();
            r.unposted.clear();
            db::Transaction tx(cnn);
            Steps s(cnn, &r.skipped);
            body(s, r);
            auditTool(cnn, tool, QStringLiteral("Done"));
            tx.commit();
        });
        r.ok = true;
    } catch (const db::Error &e) {
        r.message = e.message();
    }
    return r;
}

// What account verification judges by and writes, in the order the saves write them: the
// lines a receipt pays, the cash books' kept days and the ledger, the documents' headers,
// the receipts' rows, the discounts, the receipts; then what it only reads.
const char *const kAccountVerificationTables[] = {
    "StudentFeestructdetail", "AdmissionFeedetail", "Sale",        "Openingbalance",      "CashBookKept",  "Voucherdetail",
    "StudentFeestruct",       "Admissionfee",       "OpFee",       "OpSale",              "Moneydetail1",  "Moneydetail",
    "StudentFeeDisdetail",    "StudentFeeDis",      "Money",       "Voucher",             "Party",         "Admission",
    "FeeMonth",               "Purchase",           "Dt"};

// What the paid amounts are counted from and written into, in the same order.
const char *const kPaidTables[] = {"StudentFeestructdetail", "AdmissionFeedetail", "Sale",   "Openingbalance",
                                   "StudentFeestruct",       "Admissionfee",       "OpFee",  "OpSale",
                                   "Moneydetail1",           "Moneydetail",        "StudentFeeDisdetail"};

// The tables (those the data file has) held against the other desktops' writes for the
// rest of the transaction: every row read from them stays as read until what is judged
// by it is written, and a save that comes meanwhile waits, then writes on what was
// written (db::holdTables).
template <std::size_t N>
void holdTables(Steps &s, const char *const (&tables)[N])
{
    QStringList held;
    for (const char *t : tables)
        if (s.has(QString::fromLatin1(t)))
            held << QStringLiteral("[%1]").arg(QString::fromLatin1(t));
    db::holdTables(s.cnn(), held);
}

} // namespace

QString unpostedMessage(const QStringList &unposted)
{
    const QStringList named = ui::firstNamed(unposted);
    return QStringLiteral("Account Verification is done, but these documents were not posted, as they name an account "
                          "that does not exist:\n%1\nTheir ledger lines are left as they were. Make the account again in "
                          "the Account Master under that number, or correct the document, then run Account Verification "
                          "again.")
        .arg(named.join(QLatin1Char('\n')));
}

namespace {

void showOutcome(const VerifyResult &r, const QString &tool, const QString &success)
{
    if (r.ok) {
        ui::Msg::information(success);
        return;
    }
    auditToolQuietly(tool, QStringLiteral("Failed"));
    ui::Msg::error(QStringLiteral("%1 Not Done ???\n%2\nNothing was changed.").arg(tool, r.message));
}

} // namespace

namespace {

// One sum a paid amount is made of: the step that adds it, what it needs, the sum for
// one row of the table in SQL (Null when nothing is there to add), and the same sums by
// the rows' keys.
struct PaidPart {
    QString step;
    QStringList needs;
    QString sum;
    const PaidSums *sums;
};

// A table's paid amounts counted again: zero (the `cleared` step) plus each part the
// data file has, in order, written only where the amount comes out different. The
// table's rows are matched to the parts' sums by their key columns (`keys`: the
// document's number, then the fee head for a line); a row with a Null key takes no sum.
// Without `sources` (amounts that are not whole paise) the database sums them. A failure
// is named by the step that brings it: the first part whose running total cannot be
// written, else the clearing step. With `rows` (an SQL condition on the table's rows)
// only the rows it holds for are counted; the others keep their paid amounts.
void recountPaid(Steps &s, const QString &table, const QStringList &keys, const QString &cleared,
                 const std::vector<PaidPart> &parts, bool sources, const QString &rows = {})
{
    const QString onlyRows = rows.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(rows);
    if (!s.available(cleared, {table}))
        return;
    std::vector<const PaidPart *> present;
    for (const PaidPart &p : parts)
        if (s.available(p.step, p.needs))
            present.push_back(&p);
    const auto total = [&present](std::size_t n) {
        QString sql = QStringLiteral("0");
        for (std::size_t i = 0; i < n; ++i)
            sql += QStringLiteral(" + COALESCE((%1), 0)").arg(present[i]->sum);
        return sql;
    };
    // A total that does not fit fails as the database's would (the parts then tried in turn).
    const auto paidOf = [&present](const PaidKey &key) {
        Money paid;
        for (const PaidPart *p : present)
            if (!addTo(paid, p->sums->value(key)))
                throw db::Error(QStringLiteral("integer overflow"));
        return paid;
    };
    try {
        db::Transaction tx(s.cnn());
        if (!sources) {
            const QString paid = total(present.size());
            s.cnn().exec(QStringLiteral("UPDATE %1 SET Paid = %2 WHERE Paid IS DISTINCT FROM %2%3").arg(table, paid, onlyRows));
        } else {
            const bool byHead = keys.size() > 1;
            QSet<PaidKey> changed;
            bool nullKeyChanged = false;
            {
                // A paid amount that is not a whole number is written again (SQLite's are
                // told by their kind: a whole number stored otherwise is only offered to
                // the update, which leaves an equal amount as it is).
                const bool sqlite = s.cnn().backend() == db::Backend::SQLite;
                auto rs = s.cnn().query(QStringLiteral("SELECT %1, Paid%2 FROM %3%4")
                                            .arg(keys.join(QStringLiteral(", ")),
                                                 sqlite ? QString() : QStringLiteral(", CASE WHEN Paid = ROUND(Paid) THEN 1 ELSE 0 END"),
                                                 table,
                                                 rows.isEmpty() ? QString() : QStringLiteral(" WHERE ") + rows));
                const int paid = int(keys.size());
                while (rs.next()) {
                    const bool nullKey = rs.isNull(0) || (byHead && rs.isNull(1));
                    const PaidKey key{rs.integer(0), byHead ? rs.integer(1) : 0};
                    const Money expected = nullKey ? Money() : paidOf(key);
                    const bool whole = sqlite ? rs.value(paid).typeId() == QMetaType::LongLong : rs.integer(paid + 1) == 1;
                    if (whole && rs.money(paid) == expected)
                        continue;
                    if (nullKey)
                        nullKeyChanged = true;
                    else
                        changed.insert(key);
                }
            }
            if (!changed.isEmpty() && s.cnn().backend() == db::Backend::PostgreSQL) {
                // One statement for every changed row: a server takes them at once, where a
                // statement a row (a year's import changes some hundred thousand lines) keeps
                // the tables held as long again.
                QStringList columns(keys.size() + 1), match;
                for (const PaidKey &key : std::as_const(changed)) {
                    columns[0] += QString::number(paidOf(key).paise()) + QLatin1Char(',');
                    columns[1] += QString::number(key.document) + QLatin1Char(',');
                    if (byHead)
                        columns[2] += QString::number(key.head) + QLatin1Char(',');
                }
                QStringList unnested;
                db::Params lists;
                for (qsizetype i = 0; i < columns.size(); ++i) {
                    columns[i].chop(1);
                    lists.push_back(columns[i]);
                    unnested << QStringLiteral("unnest(string_to_array(?, ','))::bigint AS c%1").arg(i);
                    if (i > 0)
                        match << QStringLiteral("%1.%2 = v.c%3").arg(table, keys[i - 1]).arg(i);
                }
                s.cnn().exec(QStringLiteral("UPDATE %1 SET Paid = v.c0 FROM (SELECT %2) v WHERE %3 AND %1.Paid IS DISTINCT FROM v.c0")
                                 .arg(table, unnested.join(QStringLiteral(", ")), match.join(QStringLiteral(" AND "))),
                             lists);
            } else if (!changed.isEmpty()) {
                QStringList match;
                for (const QString &k : keys)
                    match << k + QStringLiteral(" = ?");
                db::Batch b(s.cnn(), QStringLiteral("UPDATE %1 SET Paid = ? WHERE %2 AND Paid IS DISTINCT FROM ?")
                                         .arg(table, match.join(QStringLiteral(" AND "))));
                for (const PaidKey &key : changed) {
                    const Money expected = paidOf(key);
                    db::Params row{expected, key.document};
                    if (byHead)
                        row.push_back(key.head);
                    row.push_back(expected);
                    b.add(row);
                }
                b.finish();
            }
            if (nullKeyChanged) {
                QStringList isNull;
                for (const QString &k : keys)
                    isNull << k + QStringLiteral(" IS NULL");
                s.cnn().exec(QStringLiteral("UPDATE %1 SET Paid = 0 WHERE (%2) AND Paid IS DISTINCT FROM 0%3")
                                 .arg(table, isNull.join(QStringLiteral(" OR ")), onlyRows));
            }
        }
        tx.commit();
    } catch (const db::Contention &) {
        throw; // the whole run is run again
    } catch (const db::Error &e) {
        // Each running total written in turn, and taken back.
        for (std::size_t n = 1; n <= present.size(); ++n) {
            try {
                db::Transaction trial(s.cnn());
                s.cnn().exec(QStringLiteral("UPDATE %1 SET Paid = %2%3")
                                 .arg(table, total(n), rows.isEmpty() ? QString() : QStringLiteral(" WHERE ") + rows));
            } catch (const db::Error &partError) {
                throw db::Error(QStringLiteral("%1: %2").arg(present[n - 1]->step, partError.message()), partError.sql());
            }
        }
        throw db::Error(QStringLiteral("%1: %2").arg(cleared, e.message()), e.sql());
    }
}

} // namespace


namespace {

// The carried dues' paid amounts counted again, as the receipts' write-back moves them
// (fees/ReceiptCore.h): a pupil's Openingbalance row of type M is paid what it came in
// with (Carriedpaid; nothing for a bill entered at admission) and what her receipts' items
// of type OM put on its number and fee head; a row of type S what it came in with and
// what her items of type OS put on its number. A row carried by an earlier release, which
// keeps no Carriedpaid, is left as it stands: what was paid on it before the year is not
// known. OpFee and OpSale, the carried bills' and invoices' headers, are paid what their
// rows are (those of the same pupil, or account, and number).
void recountCarriedPaid(Steps &s, const QString &pupilsIn = {}, const QString &accountsIn = {})
{
    const QString rows = QStringLiteral("Openingbalance");
    const QStringList needs = {rows, QStringLiteral("Openingbalance.Carriedpaid"), QStringLiteral("Openingbalance.Posted"),
                               QStringLiteral("Money"), QStringLiteral("Moneydetail1")};
    const QString known = QStringLiteral("(Carriedpaid IS NOT NULL OR Posted = 1)");
    const auto rowPaid = [](const QString &itemType, const QString &head) {
        return QStringLiteral("COALESCE(Carriedpaid, 0) + COALESCE((SELECT SUM(r.Adjust) FROM Moneydetail1 r "
                              "INNER JOIN [Money] m ON m.Sno = r.Sno WHERE r.Type = '%1' AND r.Tono = Openingbalance.Sno%2 "
                              "AND m.Admissionno = Openingbalance.Admissionno), 0)")
            .arg(itemType, head);
    };
    const QString billRow = rowPaid(QStringLiteral("OM"), QStringLiteral(" AND r.Feeno = Openingbalance.Feeno"));
    // A carried invoice kept in rows of several heads is paid as the receipt's write-back
    // fills it (fees::carriedInvoiceRowShare).
    const QString invoiceRow = QStringLiteral("COALESCE(Carriedpaid, 0) + ") + fees::carriedInvoiceRowShare(true);
    const QString ofPupils = QString(pupilsIn).replace(QLatin1String("%DOC%"), QLatin1String("Admissionno"));
    s.run(QStringLiteral("carried bill lines: paid"), needs,
          QStringLiteral("UPDATE Openingbalance SET Paid = %1 WHERE upper(Type) = 'M' AND %2 AND Paid IS DISTINCT FROM %1%3")
              .arg(billRow, known, ofPupils));
    s.run(QStringLiteral("carried invoices: paid"), needs,
          QStringLiteral("UPDATE Openingbalance SET Paid = %1 WHERE upper(Type) = 'S' AND %2 AND Paid IS DISTINCT FROM %1%3")
              .arg(invoiceRow, known, ofPupils));
    const QString billPaid = QStringLiteral("(SELECT SUM(COALESCE(o.Paid, 0)) FROM Openingbalance o WHERE o.Sno = OpFee.Sno "
                                            "AND o.Admissionno = OpFee.Admissionno AND upper(o.Type) = 'M')");
    s.run(QStringLiteral("carried bills: paid"), with(needs, {QStringLiteral("OpFee")}),
          QStringLiteral("UPDATE OpFee SET Paid = %1 WHERE %1 IS NOT NULL AND Paid IS DISTINCT FROM %1%2").arg(billPaid, ofPupils));
    const QString invoicePaid = QStringLiteral("(SELECT SUM(COALESCE(o.Paid, 0)) FROM Openingbalance o WHERE o.Sno = OpSale.Sno "
                                               "AND o.Pcode = OpSale.Pcode AND upper(o.Type) = 'S')");
    s.run(QStringLiteral("carried invoices' headers: paid"), with(needs, {QStringLiteral("OpSale")}),
          QStringLiteral("UPDATE OpSale SET Paid = %1 WHERE %1 IS NOT NULL AND Paid IS DISTINCT FROM %1%2")
              .arg(invoicePaid, QString(accountsIn).replace(QLatin1String("%DOC%"), QLatin1String("Pcode"))));
}

} // namespace

namespace {

// The paid amounts counted again from the sums, read here but for what `sums` already holds.
// " AND %DOC% IN (...)" for the numbers (%DOC% the column that names the document, put
// in by each statement; nothing matches an empty list), or nothing without a scope.
QString scopedTo(const PaidScope *scope, const QList<qint64> &numbers)
{
    if (!scope)
        return {};
    QStringList list;
    for (qint64 n : sortedUnique(numbers))
        list << QString::number(n);
    return QStringLiteral(" AND %DOC% IN (%1)").arg(list.isEmpty() ? QStringLiteral("NULL") : list.join(QLatin1Char(',')));
}

// The condition of a scope alone, as a row condition of recountPaid (empty: every row).
QString rowsOf(const QString &scoped, const QString &column)
{
    return scoped.isEmpty() ? QString() : QString(scoped).mid(5).replace(QLatin1String("%DOC%"), column);
}

QString bothOf(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() ? b : a;
    return QStringLiteral("(%1) AND (%2)").arg(a, b);
}

void recountPaidAmounts(db::Connection &cnn, QStringList *skipped, PaidSources &sums, const db::Catalogue *catalogue = nullptr,
                        const PaidScope *scope = nullptr)
{
    Steps s(cnn, skipped, catalogue);
    const QString billsIn = scopedTo(scope, scope ? scope->bills : QList<qint64>());
    const QString feesIn = scopedTo(scope, scope ? scope->admissionFees : QList<qint64>());
    try {
        sums.read(s, billsIn, feesIn);
    } catch (const db::Contention &) {
        throw;
    } catch (const db::Error &) {
        // Left to the database, whose statements name the step that fails.
        sums.whole = false;
    }
    sums.finish();
    const bool sources = sums.whole;
    const QString bill = QStringLiteral("StudentFeestruct");
    const QString line = QStringLiteral("StudentFeestructdetail");
    const QString d1 = QStringLiteral("Moneydetail1");
    const QString dis = QStringLiteral("StudentFeeDisdetail");
    recountPaid(s, bill, {QStringLiteral("Sno")}, QStringLiteral("bills: paid cleared"),
                {{QStringLiteral("bills: receipts"), {bill, d1},
                  QStringLiteral("SELECT SUM(r.Adjust) FROM Moneydetail1 r WHERE r.Type = 'M' AND r.Tono = StudentFeestruct.Sno"),
                  &sums.bills},
                 {QStringLiteral("bills: discounts"), {bill, dis},
                  QStringLiteral("SELECT SUM(x.Disamt) FROM StudentFeeDisdetail x WHERE x.Billno = StudentFeestruct.Sno"),
                  &sums.discounts}},
                sources, rowsOf(billsIn, QStringLiteral("Sno")));
    recountPaid(s, line, {QStringLiteral("Sno"), QStringLiteral("Feeno")}, QStringLiteral("bill lines: paid cleared"),
                {{QStringLiteral("bill lines: receipts"), {line, d1},
                  QStringLiteral("SELECT SUM(r.Adjust) FROM Moneydetail1 r WHERE r.Type = 'M' AND r.Tono = StudentFeestructdetail.Sno "
                                 "AND r.Feeno = StudentFeestructdetail.Feeno"),
                  &sums.billLines},
                 {QStringLiteral("bill lines: discounts"), {line, dis},
                  QStringLiteral("SELECT SUM(x.Disamt) FROM StudentFeeDisdetail x WHERE x.Billno = StudentFeestructdetail.Sno "
                                 "AND x.Feeno = StudentFeestructdetail.Feeno"),
                  &sums.discountLines}},
                sources, rowsOf(billsIn, QStringLiteral("Sno")));
    const QString fee = QStringLiteral("Admissionfee");
    const QString feeLine = QStringLiteral("AdmissionFeedetail");
    // The fees of the pupils admitted in an earlier year keep what the closing carried
    // and this year's receipts added: last year's receipts are not in this file.
    const auto thisYears = [&](const QString &table) {
        if (!s.has(QStringLiteral("Dt")) || !s.has(QStringLiteral("Admission.Admissiondate")))
            return QString();
        return QStringLiteral("NOT EXISTS (SELECT 1 FROM Admission a WHERE a.Admissionno = %1.Admissionno AND %2)")
            .arg(table, accounts::admittedInAnEarlierYearSql(QStringLiteral("a.Admissiondate")));
    };
    recountPaid(s, fee, {QStringLiteral("Admissionno")}, QStringLiteral("admission fees: paid cleared"),
                {{QStringLiteral("admission fees: receipts"), {fee, d1},
                  QStringLiteral("SELECT SUM(r.Adjust) FROM Moneydetail1 r WHERE r.Type = 'A' AND r.Tono = Admissionfee.Admissionno"),
                  &sums.fees}},
                sources, bothOf(thisYears(fee), rowsOf(feesIn, QStringLiteral("Admissionno"))));
    recountPaid(s, feeLine, {QStringLiteral("Admissionno"), QStringLiteral("Fee")}, QStringLiteral("admission fee lines: paid cleared"),
                {{QStringLiteral("admission fee lines: receipts"), {feeLine, d1},
                  QStringLiteral("SELECT SUM(r.Adjust) FROM Moneydetail1 r WHERE r.Type = 'A' AND r.Tono = AdmissionFeedetail.Admissionno "
                                 "AND r.Feeno = AdmissionFeedetail.Fee"),
                  &sums.feeLines}},
                sources, bothOf(thisYears(feeLine), rowsOf(feesIn, QStringLiteral("Admissionno"))));
    const QString paidAtSale = s.has(QStringLiteral("Sale.CurPaid")) ? QStringLiteral("COALESCE(CurPaid, 0)") : QStringLiteral("0");
    const QString salePaid = QStringLiteral("%1 + COALESCE((SELECT SUM(d.Adjust) FROM Moneydetail d "
                                            "WHERE d.Type = 'S' AND d.Tono = Sale.Sno), 0)")
                                 .arg(paidAtSale);
    s.run(QStringLiteral("sales: paid"), {QStringLiteral("Sale"), QStringLiteral("Moneydetail")},
          QStringLiteral("UPDATE Sale SET Paid = %1 WHERE Paid IS DISTINCT FROM %1%2")
              .arg(salePaid, QString(scopedTo(scope, scope ? scope->sales : QList<qint64>()))
                                 .replace(QLatin1String("%DOC%"), QLatin1String("Sno"))));
    recountCarriedPaid(s, scopedTo(scope, scope ? scope->pupils : QList<qint64>()),
                       scopedTo(scope, scope ? scope->accounts : QList<qint64>()));
}

} // namespace

void recountPaidAmounts(db::Connection &cnn, QStringList *skipped, const db::Catalogue *catalogue)
{
    // The receipts, discounts and documents held against other desktops' writes while
    // the sums are read and written (what a receipt saves meanwhile waits, then adds to
    // the amounts written).
    Steps s(cnn, skipped, catalogue);
    holdTables(s, kPaidTables);
    PaidSources sums;
    recountPaidAmounts(cnn, skipped, sums, catalogue);
}

void recountPaidAmounts(db::Connection &cnn, const PaidScope &scope, QStringList *skipped, const db::Catalogue *catalogue)
{
    Steps s(cnn, skipped, catalogue);
    holdTables(s, kPaidTables);
    PaidSources sums;
    // So many documents that naming them would cost more than reading them all: counted
    // whole, which gives each the same amount.
    const bool whole = scope.whole
                       || scope.bills.size() + scope.admissionFees.size() + scope.sales.size() + scope.pupils.size()
                                  + scope.accounts.size()
                              > kPaidScopeNamedAtMost;
    recountPaidAmounts(cnn, skipped, sums, catalogue, whole ? nullptr : &scope);
}

void holdPaidTables(db::Connection &cnn, const db::Catalogue *catalogue)
{
    Steps s(cnn, nullptr, catalogue);
    holdTables(s, kPaidTables);
}

namespace {

// The lines left under the references by earlier documents removed (only the references
// that have any are removed one by one).
void removeOldLines(Steps &s, const QString &step, const QStringList &needs, const QStringList &references)
{
    s.call(step, needs, [&] {
        QStringList keys;
        for (const QString &r : references)
            keys << r.trimmed().toUpper();
        keys.removeDuplicates();
        QStringList found;
        inGroups(keys, [&](const QString &list, const db::Params &params) {
            auto rs = s.cnn().query(QStringLiteral("SELECT DISTINCT %1 FROM Voucherdetail WHERE %1 IN %2")
                                        .arg(accounts::referenceSql(QStringLiteral("Voucherno")), list),
                                    params);
            while (rs.next())
                found << rs.text(0);
        });
        for (const QString &r : found)
            accounts::removeReference(s.cnn(), r);
    });
}

} // namespace

void postDocuments(db::Connection &cnn, const QList<qint64> &receipts, const QList<qint64> &admissions,
                   const QList<qint64> &bills, QStringList *skipped, const db::Catalogue *catalogue,
                   QStringList *unposted)
{
    Steps s(cnn, skipped, catalogue);
    // Lines left under the same references by an earlier document of that number go first.
    QStringList billReferences, feeReferences, receiptReferences;
    for (qint64 n : bills)
        billReferences << accounts::demandBillReference(n);
    for (qint64 n : admissions)
        feeReferences << accounts::admissionFeeReference(n);
    removeOldLines(s, QStringLiteral("demand bills: old lines"), kVd, billReferences);
    removeOldLines(s, QStringLiteral("admission fees: old lines"), kVd, feeReferences);
    const QStringList receiptNeeds = with(kVd, {QStringLiteral("Moneydetail")});
    s.call(QStringLiteral("receipts: old lines"), receiptNeeds, [&] {
        inGroups(receipts, [&](const QString &list, const db::Params &params) {
            auto rs = s.cnn().query(
                QStringLiteral("SELECT DISTINCT Fromno FROM Moneydetail WHERE Fromno IS NOT NULL AND Sno IN ") + list, params);
            while (rs.next())
                receiptReferences << rs.text(0);
        });
    });
    removeOldLines(s, QStringLiteral("receipts: old lines"), receiptNeeds, receiptReferences);
    // The documents read a group at a time, in number order.
    const auto sorted = [](const QList<qint64> &numbers) { return sortedUnique(numbers); };
    Documents d(s);
    inGroups(sorted(bills), [&](const QString &list, const db::Params &p) { d.demandBills(QStringLiteral("b.Sno IN ") + list, p); });
    inGroups(sorted(admissions),
             [&](const QString &list, const db::Params &p) { d.admissionFees(QStringLiteral("a.Admissionno IN ") + list, p); });
    inGroups(sorted(receipts), [&](const QString &list, const db::Params &p) { d.receipts(QStringLiteral("m.Sno IN ") + list, p); });
    // The late fines the receipts' items took, under the items' adjustment vouchers, as
    // the receipt's save writes them (the old lines removed above held them too).
    const QStringList fineNeeds = with(receiptNeeds, {QStringLiteral("Moneydetail.LatefinePaid"), QStringLiteral("Moneydetail.LateFineAccount"),
                                                      QStringLiteral("Moneydetail.Remarks"), QStringLiteral("Money.Pcode"),
                                                      QStringLiteral("Money.Sdate")});
    s.call(QStringLiteral("receipts: late fines"), fineNeeds, [&] {
        const bool modes = s.has(QStringLiteral("Money.Mop")) && s.has(QStringLiteral("Money.Mopno"));
        inGroups(sorted(receipts), [&](const QString &list, const db::Params &params) {
            auto rs = s.cnn().query(QStringLiteral("SELECT d.Fromno, m.Sdate, m.Pcode, d.LateFineAccount, d.LatefinePaid, "
                                                   "d.Remarks, %1, %2 FROM Moneydetail d JOIN [Money] m ON m.Sno = d.Sno "
                                                   "WHERE d.LatefinePaid > 0 AND d.Fromno IS NOT NULL AND d.Sno IN ")
                                        .arg(modes ? QStringLiteral("m.Mop") : QStringLiteral("NULL"),
                                             modes ? QStringLiteral("m.Mopno") : QStringLiteral("NULL"))
                                        + list + QStringLiteral(" ORDER BY d.Sno, d.Tono"),
                                    params);
            while (rs.next())
                d.postings.push_back({rs.text(0).trimmed(),
                                      fees::LateFineLines(rs.text(0), rs.date(1), rs.integer(2), rs.integer(3), rs.money(4),
                                                          rs.text(5), accounts::receiptPaymentRemarks(rs.text(6), rs.text(7)))});
        });
    });
    // Their references hold no line now: the lines are added, all in one go.
    s.call(QStringLiteral("documents' lines"), kVd, [&] {
        if (unposted && s.has(QStringLiteral("Party"))) {
            leaveUnpostable(s.cnn(), d.postings, *unposted);
            // A receipt's voucher is posted whole or not at all: its late fine with it.
            QSet<QString> left;
            for (const accounts::DocumentPosting &p : d.postings)
                if (p.leftAsStored)
                    left.insert(p.reference.trimmed().toUpper());
            for (accounts::DocumentPosting &p : d.postings)
                if (left.contains(p.reference.trimmed().toUpper()))
                    p.leftAsStored = true;
            unposted->removeDuplicates();
        }
        std::vector<accounts::Posting> lines;
        for (const accounts::DocumentPosting &p : d.postings) {
            if (p.leftAsStored)
                continue;
            for (const accounts::Posting &line : p.lines) {
                if (line.date.isNull())
                    throw db::Error(QStringLiteral("The ledger line of %1 has no valid date.").arg(p.reference.trimmed()));
                lines.push_back(line);
            }
        }
        accounts::add(s.cnn(), lines);
    });
}

namespace {

// How many rows a page of data verification reads. A page is read outside any
// transaction, and only what comes out different is written, in transactions of its own
// as short as a document's save (a few hundred ledger lines at most, kLinesAWrite): so
// another desktop's save or delete of a receipt waits for one such write at most, never
// for a page or the whole run.
constexpr qint64 kRowsAPage = 2000;
constexpr std::size_t kLinesAWrite = 250;

// The pages of `table` by its integer `key`, from the lowest key to the highest held
// when the run starts (rows added meanwhile are a save's and are left as it wrote them):
// `page(after, upto)` works on the rows with after < key <= upto; `shown` gets the part
// done (0 to 1) after each page. A page reads outside any transaction and writes in
// transactions of its own (pageWrites), as short as a save's.
template <typename Page>
void byPages(db::Connection &cnn, const QString &table, const QString &key, Page page,
             const std::function<void(double)> &shown)
{
    auto bounds = cnn.query(QStringLiteral("SELECT MIN(%1), MAX(%1) FROM %2").arg(key, table));
    if (!bounds.next() || bounds.isNull(0))
        return;
    const qint64 low = bounds.integer(0);
    const qint64 top = bounds.integer(1);
    const QString pageEnd = QStringLiteral("SELECT %1 FROM %2 WHERE %1 > ? AND %1 <= ? ORDER BY %1 LIMIT 1 OFFSET %3")
                                .arg(key, table)
                                .arg(kRowsAPage - 1);
    qint64 after = low - 1;
    while (after < top) {
        const QVariant end = cnn.scalar(pageEnd, {after, top});
        const qint64 upto = end.isValid() && !end.isNull() ? end.toLongLong() : top;
        page(after, upto);
        after = upto;
        if (shown)
            shown(top > low ? double(after - low) / double(top - low) : 1.0);
    }
}

// A page's writes: one transaction, as short as a save's, that gives way to a save
// writing the same rows at that moment (db::GivingWay) and is run again after it
// (db::retrying). Every write judges its rows itself, so a write run again, or after a
// save that came between the reading and it, does what is right then.
template <typename Writes>
void pageWrites(db::Connection &cnn, Writes writes)
{
    db::retrying(cnn, [&] {
        db::Transaction tx(cnn);
        const db::GivingWay way(cnn);
        writes();
        tx.commit();
    });
}

// The receipt clean-up of one table, page by page by receipt number: the rows of no
// receipt go and each row left holds its receipt's number in VRF, each judged by the
// statement that writes it; a page with nothing to change is only read.
void receiptRowsCleanedUp(Steps &s, const QString &table, const QString &numbered, const QString &removed,
                          const std::function<void(double)> &shown)
{
    const QStringList need = {QStringLiteral("Money"), table};
    if (!s.available(numbered, need) || !s.available(removed, need))
        return;
    const QString toChange = QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND (%3 = 0 OR VRF IS DISTINCT FROM %3) LIMIT 1")
                                 .arg(table, QStringLiteral("%1"), receiptOf(table));
    const auto cleanUp = [&](const QString &where, const db::Params &params) {
        s.call(removed, need, [&] {
            if (!s.cnn().query(toChange.arg(where), params).next())
                return;
            pageWrites(s.cnn(), [&] { receiptRowsJudged(s.cnn(), table, where, params); });
        });
    };
    byPages(
        s.cnn(), table, QStringLiteral("Sno"),
        [&](qint64 after, qint64 upto) { cleanUp(QStringLiteral("Sno > ? AND Sno <= ?"), {after, upto}); }, shown);
    // The rows without a receipt number belong to none.
    cleanUp(QStringLiteral("Sno IS NULL"), {});
}

// Every ledger line given its bill type and number, and the lines of no document
// deleted, page by page: each page's lines are read with what decides their kinds (the
// receipt of an adjustment reference found through the fee-head rows' index), and only
// the lines whose kind or number comes out different are written, through the ledger's
// gateway, which judges each again as it writes it (accounts/LineTypes.h).
void typeLedgerLines(Steps &s, const std::function<void(double)> &shown)
{
    const QStringList receiptNeeds = with(kVd, {QStringLiteral("Money"), QStringLiteral("Moneydetail"), QStringLiteral("Moneydetail1")});
    const bool ledger = s.available(QStringLiteral("bill types cleared"), kVd);
    accounts::DocumentKindSources sources;
    sources.vouchers = s.available(QStringLiteral("entered vouchers"), with(kVd, {QStringLiteral("Voucher")}));
    sources.receipts = s.available(QStringLiteral("receipt lines"), receiptNeeds);
    for (const auto &p : accounts::documentPrefixes())
        s.available(QStringLiteral("references %1").arg(p.first), kVd);
    sources.purchase = s.available(QStringLiteral("purchase postings"), {QStringLiteral("Voucherdetail.Purchase")});
    if (!ledger || !s.available(QStringLiteral("lines of no document"), kVd))
        return;

    const accounts::DocumentKinds kinds(sources);
    const QString select = QStringLiteral("SELECT Detailno, Billtype, Billno, %1 FROM Voucherdetail "
                                          "WHERE Detailno > ? AND Detailno <= ? ORDER BY Detailno")
                               .arg(kinds.columns());
    // The steps' own names for a failure: the reading of a page types the lines, the
    // deletions are the lines of no document.
    const QString typing = QStringLiteral("receipt lines");
    const QString untyped = QStringLiteral("lines of no document");
    byPages(
        s.cnn(), QStringLiteral("Voucherdetail"), QStringLiteral("Detailno"),
        [&](qint64 after, qint64 upto) {
            std::vector<qint64> changed, gone;
            s.call(typing, kVd, [&] {
                db::Params p = kinds.columnParams();
                p.push_back(after);
                p.push_back(upto);
                auto rs = s.cnn().query(select, p);
                while (rs.next()) {
                    const accounts::DocumentKind k = kinds.kindOf(rs, 3);
                    if (k.type.isEmpty()) {
                        gone.push_back(rs.integer(0));
                        continue;
                    }
                    const bool sameType = !rs.isNull(1) && rs.text(1) == k.type;
                    const bool sameNumber = rs.isNull(2) ? !k.number : (k.number && rs.text(2) == *k.number);
                    if (!sameType || !sameNumber)
                        changed.push_back(rs.integer(0));
                }
            });
            // The writes go a few hundred lines at a time, each a transaction as short as
            // a save's; the lines of no document first (the cash books told first, as
            // every writer of lines tells them), then the kinds.
            for (std::size_t from = 0; from < gone.size(); from += kLinesAWrite)
                s.call(untyped, kVd, [&] {
                    const std::vector<qint64> part(gone.begin() + std::ptrdiff_t(from),
                                                   gone.begin() + std::ptrdiff_t(std::min(gone.size(), from + kLinesAWrite)));
                    pageWrites(s.cnn(), [&] { kinds.removeLinesOfNoDocument(s.cnn(), part); });
                });
            for (std::size_t from = 0; from < changed.size(); from += kLinesAWrite)
                s.call(typing, kVd, [&] {
                    const std::vector<qint64> part(changed.begin() + std::ptrdiff_t(from),
                                                   changed.begin() + std::ptrdiff_t(std::min(changed.size(), from + kLinesAWrite)));
                    pageWrites(s.cnn(), [&] { kinds.typeLines(s.cnn(), part); });
                });
        },
        shown);
}

} // namespace

VerifyResult verifyReceiptData(db::Connection &cnn, const StepShown &shown)
{
    // Page by page, each page committed on its own: a run stopped by a failure leaves the
    // pages before it verified, and running it again finishes it.
    VerifyResult r;
    const auto part = [&](const QString &step, double from, double to) {
        return std::function<void(double)>([&shown, step, from, to](double done) {
            if (shown)
                shown(step, from + (to - from) * done);
        });
    };
    try {
        Steps s(cnn, &r.skipped);
        receiptRowsCleanedUp(s, QStringLiteral("Moneydetail1"), QStringLiteral("fee-head rows: receipt numbers"),
                             QStringLiteral("fee-head rows without a receipt"),
                             part(QStringLiteral("Fee-head rows"), 0, 15));
        receiptRowsCleanedUp(s, QStringLiteral("Moneydetail"), QStringLiteral("receipt items: receipt numbers"),
                             QStringLiteral("receipt items without a receipt"), part(QStringLiteral("Receipt items"), 15, 20));
        typeLedgerLines(s, part(QStringLiteral("Ledger lines"), 20, 100));
        auditTool(cnn, QStringLiteral("Data Verification"), QStringLiteral("Done"));
        r.ok = true;
    } catch (const db::Error &e) {
        r.message = e.message();
    }
    return r;
}

VerifyResult verifyAccountData(db::Connection &cnn, const StepShown &shown)
{
    const auto step = [&shown](const QString &what, double percent) {
        if (shown)
            shown(what, percent);
    };
    return runInTransaction(cnn, QStringLiteral("Account Verification"), [&cnn, &step](Steps &s, VerifyResult &r) {
        step(QStringLiteral("Receipts"), 0);
        // Every document read stays as read until its lines and paid amounts are written.
        holdTables(s, kAccountVerificationTables);
        receiptCleanUp(s);
        // Late fines posted under an item's adjustment reference keep their lines.
        step(QStringLiteral("Ledger lines"), 10);
        PaidSources paid;
        rebuildLedger(s, &paid, r.unposted);
        step(QStringLiteral("Paid amounts"), 70);
        QStringList skipped;
        recountPaidAmounts(cnn, &skipped, paid);
        // The cash books' kept days are let go: the books keep them again from the
        // ledger as it now stands when they are next read.
        s.call(QStringLiteral("cash books' kept days"), {QStringLiteral("CashBookKept")},
               [&] { accounts::cashKeptDropped(cnn); });
        step(QStringLiteral("Paid amounts"), 100);
    });
}

namespace {

// A verification run from the menu: on a connection of its own to the open data file,
// its steps shown in the progress window while every window stays drawn.
VerifyResult runShown(const QString &tool, VerifyResult (*verify)(db::Connection &, const StepShown &))
{
    VerifyResult r;
    const db::ConnectionInfo info = common::Cnn().info();
    runShowingSteps(tool, [&](const StepShown &shown) {
        try {
            db::Connection own = db::Connection::open(info);
            r = verify(own, shown);
        } catch (const db::Error &e) {
            r.ok = false;
            r.message = e.message();
        }
    });
    return r;
}

} // namespace

void VerifyReceiptData()
{
    const QString tool = QStringLiteral("Data Verification");
    if (!requireAdministrator(tool) || !ui::Msg::question(QStringLiteral("Data Verification ???\rAre You Sure ?")))
        return;
    const VerifyResult r = runShown(tool, &verifyReceiptData);
    if (r.ok) {
        ui::Msg::information(QStringLiteral("Data Verification Completed Successfully !!!"));
        return;
    }
    auditToolQuietly(tool, QStringLiteral("Failed"));
    ui::Msg::error(QStringLiteral("%1 Not Done ???\n%2\nThe lines checked before it stay as they now are; run Data "
                                  "Verification again to finish it.")
                       .arg(tool, r.message));
}

void VerifyAccountData()
{
    const QString tool = QStringLiteral("Account Verification");
    if (!requireAdministrator(tool) || !ui::Msg::question(QStringLiteral("Account Verification ???\rAre You Sure ?")))
        return;
    const VerifyResult r = runShown(tool, &verifyAccountData);
    if (r.ok && !r.unposted.isEmpty()) {
        ui::Msg::warning(unpostedMessage(r.unposted));
        return;
    }
    showOutcome(r, tool, QStringLiteral("Acount Verification Completed Successfully !!!"));
}

} // namespace raridi::tools
