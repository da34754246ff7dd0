#include "accounts/DocumentPostings.h"

#include "accounts/LineTypes.h"
#include "accounts/cashbooks/CashKept.h"

#include "common/AppState.h"
#include "db/Connection.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <QStringList>
#include <optional>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace raridi::accounts {

// ---- the rules ------------------------------------------------------------------------

DocumentPosting openingBalancePosting(qint64 account, Money creditOpening, Money debitOpening, const Date &date)
{
    const QString reference = openingReference(account);
    return {reference,
            {{.account = account, .reference = reference, .date = date, .debit = debitOpening, .credit = creditOpening,
              .remarks = QStringLiteral("OPENING BALANCE"), .kind = PostingKind::Own,
              .side = debitOpening.isZero() ? QStringLiteral("CR") : QStringLiteral("DR"), .billType = QStringLiteral("O"),
              .billNo = QString::number(account)}}};
}

namespace {

// A line of a document in a kind's fields: verification's types of such a line are none
// and '0'.
Posting documentLine(qint64 account, const QString &reference, const Date &date, Money debit, Money credit,
                     const QString &remarks, const QString &side)
{
    return {.account = account, .reference = reference, .date = date, .debit = debit, .credit = credit, .remarks = remarks,
            .kind = PostingKind::Document, .side = side, .billType = QString(),
            .billNo = QStringLiteral("0")};
}

} // namespace

QString demandBillReference(qint64 bill)
{
    return QStringLiteral("MFee") + QString::number(bill);
}

DocumentPosting demandBillPosting(qint64 bill, qint64 studentAccount, const Date &date, Money gross, const QString &feeMonthName)
{
    const QString reference = demandBillReference(bill);
    return {reference,
            {documentLine(studentAccount, reference, date, gross, Money(),
                          QStringLiteral("FEE FOR MONTH ") + feeMonthName.trimmed(), QStringLiteral("DR"))}};
}

QString admissionFeeReference(qint64 admissionNo)
{
    return QStringLiteral("FEE") + QString::number(admissionNo);
}

DocumentPosting admissionFeePosting(qint64 admissionNo, qint64 studentAccount, const Date &date, Money netFee)
{
    const QString reference = admissionFeeReference(admissionNo);
    return {reference, {documentLine(studentAccount, reference, date, netFee, Money(), QStringLiteral("Admission Fee"), QStringLiteral("DR"))}};
}

QString admittedInAnEarlierYearSql(const QString &admissionDate)
{
    return QStringLiteral("(CASE WHEN %1 < (SELECT MIN(dt.Fromyear) FROM Dt dt) THEN 1 ELSE 0 END = 1)").arg(admissionDate);
}

bool admittedInAnEarlierYear(db::Connection &cnn, const Date &admissionDate)
{
    if (admissionDate.isNull())
        return false;
    return cnn.scalar(QStringLiteral("SELECT CASE WHEN ") + admittedInAnEarlierYearSql(QStringLiteral("?"))
                          + QStringLiteral(" THEN 1 ELSE 0 END"),
                      {admissionDate})
               .toInt()
           == 1;
}

QString openingDuesReference(qint64 admissionNo)
{
    return QStringLiteral("OPDUE") + QString::number(admissionNo);
}

QString openingDuesDateSql(const QString &admissionDate)
{
    return QStringLiteral("(CASE WHEN %1 THEN (SELECT MIN(dt.Fromyear) FROM Dt dt) ELSE %2 END)")
        .arg(admittedInAnEarlierYearSql(admissionDate), admissionDate);
}

Date openingDuesDate(db::Connection &cnn, const Date &admissionDate)
{
    if (admissionDate.isNull())
        return admissionDate;
    auto rs = cnn.query(QStringLiteral("SELECT ") + openingDuesDateSql(QStringLiteral("?")), {admissionDate, admissionDate});
    return rs.next() ? rs.date(0) : admissionDate;
}

QString openingDuesRowsSql(bool takenOutKept)
{
    QString rows = QStringLiteral("SELECT Admissionno, Sno, Type, Feeno, COALESCE(Dramount, 0) AS Debit, "
                                  "COALESCE(Cramount, 0) AS Credit, 0 AS Takenout FROM Openingbalance WHERE Posted = 1");
    if (takenOutKept)
        rows += QStringLiteral(" UNION ALL SELECT Admissionno, Sno, Type, Feeno, COALESCE(Cramount, 0), COALESCE(Dramount, 0), 1 "
                               "FROM Openingtakenout");
    return QLatin1Char('(') + rows + QLatin1Char(')');
}

QString openingItemsDuesByPupilSql()
{
    // A row is never paid beyond its Dr amount, so the bills' dues are the rows'.
    static const QString owing = QStringLiteral(
        "COALESCE(SUM(CASE WHEN COALESCE(Dramount, 0) > COALESCE(Paid, 0) "
        "THEN COALESCE(Dramount, 0) - COALESCE(Paid, 0) ELSE 0 END), 0) - COALESCE(SUM(COALESCE(Cramount, 0)), 0)");
    return QStringLiteral("(SELECT Admissionno, CASE WHEN %1 > 0 THEN %1 ELSE 0 END AS Dues FROM Openingbalance "
                          "GROUP BY Admissionno)")
        .arg(owing);
}

QString openingDuesOrder(const QString &alias)
{
    return QStringLiteral(" ORDER BY %1.Admissionno, %1.Takenout, %1.Sno, %1.Type, %1.Feeno").arg(alias);
}

DocumentPosting openingDuesPosting(qint64 admissionNo, qint64 studentAccount, const Date &date,
                                   const std::vector<OpeningDue> &bills)
{
    DocumentPosting out{openingDuesReference(admissionNo), {}};
    for (const OpeningDue &b : bills)
        out.lines.push_back(documentLine(studentAccount, out.reference, date, b.debit, b.credit,
                                         b.takenOut ? QStringLiteral("CARRIED BILL NO. %1 TAKEN OUT").arg(b.billNo)
                                                    : QStringLiteral("OPENING BALANCE BILL NO. ") + QString::number(b.billNo),
                                         b.debit.isZero() ? QStringLiteral("CR") : QStringLiteral("DR")));
    return out;
}

QString purchaseReference(qint64 invoice)
{
    return QStringLiteral("PURCHASE") + QString::number(invoice);
}

DocumentPosting purchasePosting(qint64 invoice, qint64 supplier, const Date &date, Money payable)
{
    const QString reference = purchaseReference(invoice);
    Posting line = documentLine(supplier, reference, date, Money(), payable,
                                QStringLiteral("PURCHASE INVOICE ") + QString::number(invoice), QStringLiteral("CR"));
    // The purchase line is typed by its mark, its reference its number.
    line.purchase = true;
    line.billType = QStringLiteral("P");
    line.billNo = reference;
    return {reference, {line}};
}

QString saleReference(qint64 invoice)
{
    return QStringLiteral("SALE") + QString::number(invoice);
}

DocumentPosting salePosting(qint64 invoice, qint64 buyer, const Date &date, Money payable, Money paidAtCounter)
{
    const QString reference = saleReference(invoice);
    const QString remarks = QStringLiteral("SALE INVOICE ") + QString::number(invoice);
    DocumentPosting d{reference, {documentLine(buyer, reference, date, payable, paidAtCounter, remarks, QStringLiteral("DR"))}};
    if (!paidAtCounter.isZero())
        d.lines.push_back(documentLine(kCashAccount, reference, date, paidAtCounter, Money(), remarks, QStringLiteral("DR")));
    return d;
}

QString feeDiscountReference(qint64 entry)
{
    return QStringLiteral("FDIS") + QString::number(entry);
}

DocumentPosting feeDiscountPosting(qint64 entry, qint64 studentAccount, const Date &date, Money total)
{
    const QString reference = feeDiscountReference(entry);
    DocumentPosting d{reference, {}};
    if (studentAccount > 0)
        d.lines.push_back(documentLine(studentAccount, reference, date, Money(), total, QStringLiteral("BY FEE DISCOUNT"), QStringLiteral("CR")));
    return d;
}

namespace {

struct ReceiptMode {
    const char *letter;
    const char *name;
};
constexpr ReceiptMode kReceiptModes[] = {{"C", "CASH"}, {"H", "CHEQUE"}, {"D", "DRAFT"}, {"E", "ECS"}};

} // namespace

QString receiptModeLetter(const QString &mode)
{
    const QString m = mode.trimmed().toUpper().remove(QLatin1Char(' '));
    for (const ReceiptMode &r : kReceiptModes)
        if (m == QLatin1String(r.name))
            return QString::fromLatin1(r.letter);
    return {};
}

QString receiptModeName(const QString &letter)
{
    const QString l = letter.trimmed().toUpper();
    for (const ReceiptMode &r : kReceiptModes)
        if (l == QLatin1String(r.letter))
            return QString::fromLatin1(r.name);
    return {};
}

QString receiptPaymentRemarks(const QString &modeLetter, const QString &modeNo)
{
    const QString mode = receiptModeName(modeLetter);
    if (mode.isEmpty() || mode == QLatin1String("CASH"))
        return QStringLiteral("Payment By Cash");
    return QStringLiteral("Payment By ") + mode + QStringLiteral(" [No.-") + modeNo + QStringLiteral("]");
}

DocumentPosting receiptPosting(const QString &reference, qint64 receiptNo, qint64 studentAccount, const Date &date,
                               const QString &paymentRemarks, const std::map<qint64, Money> &feeHeads)
{
    const QString ref = reference.trimmed();
    std::map<qint64, Money> debits;
    Money credit;
    for (const auto &[head, amount] : feeHeads) {
        if (!(amount > Money()))
            continue;
        debits[head == 0 ? kCashAccount : head] += amount;
        credit += amount;
    }
    DocumentPosting d{ref, {}};
    if (debits.empty())
        return d;
    const QString number = QString::number(receiptNo);
    const QString billType = QStringLiteral("M");
    const auto line = [&](qint64 account, Money debit, Money cr, const QString &remarks, const QString &side) {
        return Posting{.account = account, .reference = ref, .date = date, .debit = debit, .credit = cr, .remarks = remarks,
                       .kind = PostingKind::Document, .side = side, .billType = billType, .billNo = number};
    };
    d.lines.reserve(debits.size() + 1);
    d.lines.push_back(line(studentAccount, Money(), credit, paymentRemarks, QStringLiteral("CR")));
    for (const auto &[account, amount] : debits)
        d.lines.push_back(line(account, amount, Money(), QString(), QStringLiteral("DR")));
    return d;
}

// ---- writing ----------------------------------------------------------------------------

namespace {

// The columns a document's line is compared and rewritten by (not its operator).
const char *const kLineColumns = "Voucherno, Mno, Mdate, Pcode, Dramount, Cramount, Remarks, Purchase, Type, Vchtype, "
                                 "VchPos, Billtype, Billno, Sale";

// A line as stored, or as a posting leaves it: what a posting leaves unset holds the
// column's default (0 for the amounts and marks, Null for the rest).
struct LineValues {
    std::optional<QString> voucherNo, mno, remarks, side, billType, billNo;
    Date date;
    std::optional<qint64> account, position;
    std::optional<Money> debit = Money(), credit = Money();
    std::optional<qint64> purchase = 0, voucherType = 0, sale = 0;

    bool operator==(const LineValues &) const = default;
};


// A null QString binds as "": so it is compared.
std::optional<QString> bound(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return text->isNull() ? QString(QLatin1String("")) : *text;
}

LineValues valuesOf(const Posting &p)
{
    LineValues v;
    if (p.kind != PostingKind::Deposit)
        v.voucherNo = p.reference.trimmed();
    v.mno = postingMno(p);
    v.date = p.date;
    v.account = p.account;
    if (p.debit)
        v.debit = *p.debit;
    if (p.credit)
        v.credit = *p.credit;
    v.remarks = bound(p.remarks);
    if (p.purchase)
        v.purchase = 1;
    v.side = bound(p.side);
    if (p.voucherType)
        v.voucherType = *p.voucherType;
    v.position = p.position;
    v.billType = bound(p.billType);
    v.billNo = bound(p.billNo);
    return v;
}

// Reads the columns of kLineColumns from `first` on.
LineValues valuesOf(const db::Recordset &rs, int first)
{
    const auto text = [&rs](int i) { return rs.isNull(i) ? std::nullopt : std::optional<QString>(rs.text(i)); };
    const auto number = [&rs](int i) { return rs.isNull(i) ? std::nullopt : std::optional<qint64>(rs.integer(i)); };
    const auto money = [&rs](int i) { return rs.isNull(i) ? std::nullopt : std::optional<Money>(rs.money(i)); };
    LineValues v;
    v.voucherNo = text(first);
    v.mno = text(first + 1);
    v.date = rs.isNull(first + 2) ? Date() : rs.date(first + 2);
    v.account = number(first + 3);
    v.debit = money(first + 4);
    v.credit = money(first + 5);
    v.remarks = text(first + 6);
    v.purchase = number(first + 7);
    v.side = text(first + 8);
    v.voucherType = number(first + 9);
    v.position = number(first + 10);
    v.billType = text(first + 11);
    v.billNo = text(first + 12);
    v.sale = number(first + 13);
    return v;
}

// The values a rewrite binds for a posting, in kLineColumns' order, then the line.
db::Params rewriteRow(const Posting &p, qint64 line)
{
    const LineValues v = valuesOf(p);
    const auto opt = [](const auto &o) { return o ? db::Param(*o) : db::Param(); };
    return {opt(v.voucherNo), opt(v.mno),      v.date,          opt(v.account),     opt(v.debit),  opt(v.credit),
            opt(v.remarks),   opt(v.purchase), opt(v.side),     opt(v.voucherType), opt(v.position), opt(v.billType),
            opt(v.billNo),    opt(v.sale),     line};
}

const QString &rewriteSql()
{
    static const QString sql = [] {
        QStringList sets;
        for (const QString &c : QString::fromLatin1(kLineColumns).split(QStringLiteral(", ")))
            sets << c + QStringLiteral(" = ?");
        return QStringLiteral("UPDATE Voucherdetail SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE Detailno = ?");
    }();
    return sql;
}

struct StoredLine {
    qint64 line = 0;
    LineValues values;
};

// The writes that make a reference's lines (in the order added) hold the postings.
struct Writes {
    std::vector<qint64> removed;
    std::vector<std::pair<qint64, const Posting *>> rewritten;
    std::vector<Posting> added;

    void match(const std::vector<const StoredLine *> &lines, const std::vector<const Posting *> &postings, bool withOperator)
    {
        std::size_t i = 0;
        for (; i < lines.size() && i < postings.size(); ++i)
            if (!(lines[i]->values == valuesOf(*postings[i])))
                rewritten.emplace_back(lines[i]->line, postings[i]);
        for (std::size_t j = i; j < lines.size(); ++j)
            removed.push_back(lines[j]->line);
        for (std::size_t j = i; j < postings.size(); ++j) {
            Posting p = *postings[j];
            if (!withOperator && p.kind == PostingKind::Document)
                p.kind = PostingKind::Unsigned;
            added.push_back(std::move(p));
        }
    }

    // cashNoted: the cash books were told from the first day the added lines change.
    void run(db::Connection &cnn, bool cashNoted = false)
    {
        // Every line's account is checked before any line is written (add() checks the
        // lines it adds again).
        std::vector<const Posting *> lines;
        for (const auto &[line, posting] : rewritten)
            lines.push_back(posting);
        for (const Posting &p : added)
            lines.push_back(&p);
        requireAccounts(cnn, lines);
        if (!removed.empty()) {
            db::Batch b(cnn, QStringLiteral("DELETE FROM Voucherdetail WHERE Detailno = ?"));
            for (qint64 l : removed)
                b.add({l});
            b.finish();
        }
        if (!rewritten.empty()) {
            db::Batch b(cnn, rewriteSql());
            for (const auto &[line, posting] : rewritten)
                b.add(rewriteRow(*posting, line));
            b.finish();
        }
        if (!added.empty())
            add(cnn, added, cashNoted);
    }
};

QString referenceKey(const QString &reference)
{
    return reference.trimmed().toUpper();
}

} // namespace

void postDocument(db::Connection &cnn, const DocumentPosting &document)
{
    for (const Posting &p : document.lines)
        if (p.date.isNull())
            throw db::Error(QStringLiteral("The ledger line of %1 has no valid date.").arg(document.reference.trimmed()));
    const QString ref = document.reference.trimmed();
    auto rs = cnn.query(QStringLiteral("SELECT Detailno, %1 FROM Voucherdetail WHERE ").arg(QString::fromLatin1(kLineColumns))
                            + referenceMatch(QStringLiteral("Voucherno"))
                            + QStringLiteral(" AND upper(trim(Mno)) IN (upper(?), upper(?)) ORDER BY Detailno"),
                        {ref, QStringLiteral("S") + ref, ref});
    std::vector<StoredLine> stored;
    while (rs.next())
        stored.push_back({rs.integer(0), valuesOf(rs, 1)});
    std::vector<const StoredLine *> lines;
    for (const StoredLine &l : stored)
        lines.push_back(&l);
    std::vector<const Posting *> postings;
    for (const Posting &p : document.lines)
        postings.push_back(&p);
    Writes w;
    w.match(lines, postings, true);
    bool cashNoted = false;
    if (!w.removed.empty() || !w.rewritten.empty() || !w.added.empty()) {
        // The cash books from the document's first day, before or after.
        Date first;
        const auto earlier = [&first](const Date &d) {
            if (!d.isNull() && (first.isNull() || d < first))
                first = d;
        };
        for (const StoredLine &l : stored)
            earlier(l.values.date);
        for (const Posting &p : document.lines)
            earlier(p.date);
        // Lines added under the document's reference: from the first day of all the
        // reference's lines as well (what add() would tell again), in one look-up.
        const QString key = ref.toUpper();
        cashNoted = !w.added.empty() && std::all_of(w.added.begin(), w.added.end(), [&](const Posting &p) {
            return p.reference.trimmed().toUpper() == key;
        });
        if (cashNoted)
            cashChangedForReference(cnn, ref, first);
        else
            cashChangedFrom(cnn, first);
    }
    w.run(cnn, cashNoted);
}

namespace {

// True when the line read at `first` (kLineColumns' order) holds the posting's values:
// what valuesOf(rs, first) == valuesOf(p) tells, without making the posting's values
// (its Mno is compared as its kind's prefix and the reference), read column by column,
// the numbers first, and stopping at the first that differs.
bool holds(const db::Recordset &rs, int first, const Posting &p)
{
    // A Null reads as 0 and as "" (and as no date): it is told apart only where the value
    // looked for is one of those.
    const auto value = [&rs](int i, qint64 v) { return rs.integer(i) == v && (v != 0 || !rs.isNull(i)); };
    const auto number = [&rs, &value](int i, const std::optional<qint64> &v) { return v ? value(i, *v) : rs.isNull(i); };
    const auto money = [&value](int i, Money v) { return value(i, v.paise()); };
    // A null text is compared as "" (as it binds).
    const auto text = [&rs](int i, QStringView v) { return rs.text(i) == v && (!v.isEmpty() || !rs.isNull(i)); };
    const auto optionalText = [&rs, &text](int i, const std::optional<QString> &v) { return v ? text(i, *v) : rs.isNull(i); };
    // What a posting leaves unset holds the column's default: 0 for the amounts and marks.
    if (!(number(first + 3, p.account) && money(first + 4, p.debit.value_or(Money()))
          && money(first + 5, p.credit.value_or(Money())) && value(first + 7, p.purchase ? 1 : 0)
          && value(first + 9, p.voucherType.value_or(0)) && number(first + 10, p.position) && value(first + 13, 0)
          && rs.date(first + 2) == p.date))
        return false;
    const QStringView reference = QStringView(p.reference).trimmed();
    if (p.kind == PostingKind::Deposit ? !rs.isNull(first) : !text(first, reference))
        return false;
    {
        // postingMno: the kind's prefix, then the reference.
        QLatin1StringView prefix;
        switch (p.kind) {
        case PostingKind::Document:
        case PostingKind::Unsigned:
            prefix = QLatin1StringView("S");
            break;
        case PostingKind::LateFine:
            prefix = QLatin1StringView("L");
            break;
        case PostingKind::Own:
        case PostingKind::Voucher:
        case PostingKind::Deposit:
            break;
        }
        const QString mno = rs.text(first + 1);
        if (mno.size() != prefix.size() + reference.size() || !QStringView(mno).startsWith(prefix)
            || QStringView(mno).sliced(prefix.size()) != reference || (mno.isEmpty() && rs.isNull(first + 1)))
            return false;
    }
    return optionalText(first + 6, p.remarks) && optionalText(first + 8, p.side) && optionalText(first + 11, p.billType)
           && optionalText(first + 12, p.billNo);
}

// A reference as the documents' references are found by (referenceKey: blanks around it
// trimmed, upper case), without making an upper-case copy of an ASCII one: such a key is
// the trimmed reference itself, compared letter by letter without regard to the case of
// its ASCII letters (ReferenceKeys). Another is upper-cased, and then compares alike: the
// upper case of a text has no lower-case ASCII letter, and two ASCII texts are equal in
// upper case exactly when their letters are equal without regard to case.
QString referenceKeyOf(const QString &reference)
{
    QString key = reference.trimmed(); // no copy when there are no blanks around it
    for (QChar c : std::as_const(key))
        if (c.unicode() >= 0x80)
            return referenceKey(reference);
    return key;
}

char16_t asciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

// The keys of referenceKeyOf, found without regard to the case of their ASCII letters.
struct ReferenceKeyHash {
    std::size_t operator()(const QString &key) const
    {
        std::size_t h = 14695981039346656037ull;
        for (QChar c : key)
            h = (h ^ asciiUpper(c.unicode())) * 1099511628211ull;
        return h;
    }
};
struct ReferenceKeyEqual {
    bool operator()(const QString &a, const QString &b) const
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (asciiUpper(a.at(i).unicode()) != asciiUpper(b.at(i).unicode()))
                return false;
        return true;
    }
};
using ReferenceKeys = std::unordered_map<QString, std::size_t, ReferenceKeyHash, ReferenceKeyEqual>;

// Compares the ledger's pages on a thread of its own, each in the order read, while the
// caller reads the next one. Every statement runs on the caller's thread: a line whose
// kind only the database can tell is asked of it (ask, on the comparing thread), and it
// answers while it waits to hand over a page or for the last one. An error on either
// side stops both; it is thrown again on the caller's thread.
class PageComparer {
public:
    using Kind = std::pair<QVariant, QVariant>; // kind and number
    using Ask = std::function<Kind(qint64 line)>;
    using Compare = std::function<void(db::Recordset &page, const Ask &ask)>;

    PageComparer(Compare compare, std::function<Kind(qint64 line)> answer)
        : compare_(std::move(compare)), answer_(std::move(answer)), thread_([this] { work(); })
    {
    }
    PageComparer(const PageComparer &) = delete;
    PageComparer &operator=(const PageComparer &) = delete;
    ~PageComparer()
    {
        {
            std::lock_guard l(m_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }

    // Hands the page over once the page before it is taken.
    void add(db::Recordset page)
    {
        serveUntil([this] { return !waiting_; });
        {
            std::lock_guard l(m_);
            waiting_ = std::move(page);
        }
        cv_.notify_all();
    }

    // Waits until every page is compared.
    void finish()
    {
        serveUntil([this] { return !waiting_ && !busy_; });
    }

private:
    struct Stopped {};

    template <typename Done>
    void serveUntil(Done done)
    {
        std::unique_lock l(m_);
        for (;;) {
            if (error_)
                std::rethrow_exception(error_);
            if (question_) {
                const qint64 line = *question_;
                question_.reset();
                l.unlock();
                std::optional<Kind> a;
                try {
                    a = answer_(line);
                } catch (...) {
                    l.lock();
                    stop_ = true;
                    cv_.notify_all();
                    throw;
                }
                l.lock();
                given_ = std::move(a);
                cv_.notify_all();
                continue;
            }
            if (done())
                return;
            cv_.wait(l);
        }
    }

    Kind ask(qint64 line)
    {
        std::unique_lock l(m_);
        question_ = line;
        cv_.notify_all();
        cv_.wait(l, [this] { return given_.has_value() || stop_; });
        if (!given_)
            throw Stopped{};
        Kind a = std::move(*given_);
        given_.reset();
        return a;
    }

    void work()
    {
        const Ask ask = [this](qint64 line) { return this->ask(line); };
        for (;;) {
            db::Recordset page;
            {
                std::unique_lock l(m_);
                cv_.wait(l, [this] { return waiting_.has_value() || stop_; });
                if (stop_)
                    return;
                page = std::move(*waiting_);
                waiting_.reset();
                busy_ = true;
            }
            cv_.notify_all();
            std::exception_ptr error;
            try {
                compare_(page, ask);
            } catch (const Stopped &) {
                return;
            } catch (...) {
                error = std::current_exception();
            }
            {
                std::lock_guard l(m_);
                busy_ = false;
                if (error)
                    error_ = error;
            }
            cv_.notify_all();
            if (error)
                return;
        }
    }

    Compare compare_;
    std::function<Kind(qint64)> answer_;
    std::mutex m_;
    std::condition_variable cv_;
    std::optional<db::Recordset> waiting_;
    bool busy_ = false, stop_ = false;
    std::optional<qint64> question_;
    std::optional<Kind> given_;
    std::exception_ptr error_;
    std::thread thread_; // last: started when everything above is made
};

} // namespace

void rebuildLedger(db::Connection &cnn, bool vouchers, bool purchase, const std::vector<DocumentPosting> &documents,
                   int pageLines)
{
    cashKeptDropped(cnn);
    db::Params kindParams;
    const QString kindSql = keptLineKindSql(vouchers, purchase, kindParams);
    // The entered vouchers' group keys: a line's Mno in ASCII is one of them when it holds
    // the same text (the database compares them byte for byte); one with any other
    // character is left to the database.
    QSet<QString> voucherMnos;
    if (vouchers) {
        auto rs = cnn.query(QStringLiteral("SELECT Mno FROM Voucher WHERE Mno IS NOT NULL"));
        voucherMnos.reserve(rs.rowCount());
        while (rs.next())
            voucherMnos.insert(rs.text(0));
    }

    // The documents' lines by reference, the references in the documents' order; `taken`
    // counts the reference's lines met in the ledger so far.
    struct Reference {
        std::vector<const Posting *> postings;
        std::size_t taken = 0;
        bool leftAsStored = false;
    };
    std::vector<Reference> references;
    references.reserve(documents.size());
    ReferenceKeys byKey;
    byKey.reserve(documents.size());
    for (const DocumentPosting &d : documents) {
        const auto [it, added] = byKey.try_emplace(referenceKeyOf(d.reference), references.size());
        if (added)
            references.emplace_back();
        if (d.leftAsStored)
            references[it->second].leftAsStored = true;
        for (const Posting &p : d.lines)
            references[it->second].postings.push_back(&p);
    }

    // One reading of the ledger, in the order the lines were added: the lines kept get
    // their kinds; each other line is its reference's next line, matched to that
    // reference's next posting (rewritten where it holds other values), removed when the
    // reference has no posting left for it.
    Writes w;
    std::vector<std::tuple<QVariant, QVariant, qint64>> kinds; // kind, number, line
    {
        // A page of lines at a time, compared on a thread of its own while the next page is
        // read. A page ends at its last line, found before it is read.
        const int page = pageLines > 0 ? pageLines : 16384;
        const QString columns = QString::fromLatin1(kLineColumns);
        const QString pageEnd = QStringLiteral("SELECT Detailno FROM Voucherdetail WHERE Detailno > ? ORDER BY Detailno LIMIT 1 OFFSET %1")
                                    .arg(page - 1);
        const QString firstEnd = QStringLiteral("SELECT Detailno FROM Voucherdetail ORDER BY Detailno LIMIT 1 OFFSET %1").arg(page - 1);
        const QString select = QStringLiteral("SELECT Detailno, %1 FROM Voucherdetail").arg(columns);
        // The kind found for the last line, by what it was found from.
        struct KindOf {
            std::optional<QString> reference, mno;
            bool purchaseLine = false;
            bool ascii = true;
            LineKind kind;
        };
        std::optional<KindOf> lastKind;
        // The reference of the last line matched to the documents, and its documents' lines.
        QString lastReference;
        bool lastKnown = false;
        Reference *last = nullptr;
        const auto compare = [&](db::Recordset &rs, const PageComparer::Ask &ask) {
            while (rs.next()) {
                const qint64 line = rs.integer(0);
                const std::optional<QString> reference = rs.isNull(1) ? std::nullopt : std::optional<QString>(rs.text(1));
                const std::optional<QString> mno = rs.isNull(2) ? std::nullopt : std::optional<QString>(rs.text(2));
                const bool purchaseLine = purchase && !rs.isNull(8) && rs.integer(8) == 1;
                QVariant kind;
                QVariant number;
                // A document's lines mostly share their reference and Mno with the line
                // before: their kind is found once for them.
                if (!lastKind || lastKind->reference != reference || lastKind->mno != mno
                    || lastKind->purchaseLine != purchaseLine) {
                    const bool ascii =
                        !mno || std::all_of(mno->cbegin(), mno->cend(), [](QChar c) { return c.unicode() < 0x80; });
                    lastKind = KindOf{reference, mno, purchaseLine, ascii,
                                      keptLineKind(reference, mno, mno && voucherMnos.contains(*mno), purchaseLine)};
                }
                const bool ascii = lastKind->ascii;
                const LineKind &k = lastKind->kind;
                if (k.certain && ascii) {
                    if (!k.type.isEmpty()) {
                        kind = k.type;
                        number = k.number ? QVariant(*k.number) : QVariant();
                    }
                } else {
                    std::tie(kind, number) = ask(line);
                }
                if (kind.isNull()) {
                    if (!reference) {
                        w.removed.push_back(line);
                        continue;
                    }
                    // A document's lines mostly follow one another: the reference of the
                    // line before is looked up once for them.
                    if (!lastKnown || *reference != lastReference) {
                        const auto it = byKey.find(referenceKeyOf(*reference));
                        last = it == byKey.end() ? nullptr : &references[it->second];
                        lastReference = *reference;
                        lastKnown = true;
                    }
                    Reference *r = last;
                    if (r && r->leftAsStored)
                        continue;
                    if (!r || r->taken == r->postings.size())
                        w.removed.push_back(line);
                    else if (const Posting *p = r->postings[r->taken++]; !holds(rs, 1, *p))
                        w.rewritten.emplace_back(line, p);
                    continue;
                }
                const auto differs = [&rs](int i, const QVariant &value) {
                    return rs.isNull(i) != value.isNull() || (!rs.isNull(i) && rs.text(i) != value.toString());
                };
                if (differs(12, kind) || differs(13, number))
                    kinds.emplace_back(kind, number, line);
            }
        };
        // The kind the database gives a line (one with a character outside ASCII).
        const auto exactKind = [&](qint64 line) {
            db::Params p = kindParams;
            p.push_back(line);
            auto exact = cnn.query(kindSql, p);
            exact.next();
            PageComparer::Kind k;
            if (!exact.isNull(0) && !exact.text(0).isEmpty())
                k = {exact.value(0), exact.value(1)};
            return k;
        };
        PageComparer comparer(compare, exactKind);
        std::optional<qint64> after; // the last line of the page before
        for (bool more = true; more;) {
            auto end = after ? cnn.query(pageEnd, {*after}) : cnn.query(firstEnd);
            more = end.next();
            const std::optional<qint64> pageLast = more ? std::optional<qint64>(end.integer(0)) : std::nullopt;
            db::Params params;
            QString where;
            if (after) {
                where += QStringLiteral(" WHERE Detailno > ?");
                params.push_back(*after);
            }
            if (pageLast) {
                where += after ? QStringLiteral(" AND Detailno <= ?") : QStringLiteral(" WHERE Detailno <= ?");
                params.push_back(*pageLast);
            }
            comparer.add(cnn.query(select + where + QStringLiteral(" ORDER BY Detailno"), params));
            after = pageLast;
        }
        comparer.finish();
    }
    if (!kinds.empty()) {
        db::Batch b(cnn, QStringLiteral("UPDATE Voucherdetail SET Billtype = ?, Billno = ? WHERE Detailno = ?"));
        for (const auto &[kind, number, line] : kinds)
            b.add({db::Param::fromVariant(kind), db::Param::fromVariant(number), line});
        b.finish();
    }
    // The postings no line was left for are added, in the documents' order.
    static const std::vector<const StoredLine *> none;
    for (const Reference &r : references)
        if (!r.leftAsStored && r.taken < r.postings.size())
            w.match(none, {r.postings.begin() + std::ptrdiff_t(r.taken), r.postings.end()}, false);
    w.run(cnn);
}

} // namespace raridi::accounts
