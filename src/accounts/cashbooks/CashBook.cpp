#include "accounts/cashbooks/CashBook.h"

#include "accounts/cashbooks/BookSettings.h"
#include "accounts/cashbooks/CashKept.h"

#include "accounts/Postings.h"
#include "accounts/ledgers/AccountLedger.h"
#include "common/AppState.h"
#include "common/Lookup.h"
#include "common/VoucherRef.h"
#include "db/Connection.h"
#include "picklists/Criteria.h"
#include "users/Rights.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <charconv>
#include <deque>
#include <future>
#include <functional>
#include <map>
#include <unordered_map>

namespace raridi::accounts {

namespace {

struct Groups {
    std::optional<qint64> cash, student, employee;
};

// A group setting's value as bookGroupSetting() reads it.
std::optional<qint64> groupOf(const QVariant &v)
{
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The cash account's opening balance line ("OPBAL1"), debit less credit, by its number.
const QString kOpeningLine = QStringLiteral("COALESCE(SUM(Dramount), 0) - COALESCE(SUM(Cramount), 0) "
                                            "FROM Voucherdetail WHERE Mno = 'OPBAL1' AND Pcode + 0 = 1");

struct KeptRow {
    bool found = false;
    Date from, upto;
    std::optional<qint64> cash, student;
};

std::optional<qint64> optionalCode(const db::Recordset &rs, int column)
{
    return rs.isNull(column) ? std::nullopt : std::optional<qint64>(rs.integer(column));
}

// What keptCashBefore() reads for a day (kKeptColumns from its first column on): the
// opening line, the kept row (found when it keeps days) and the kept cash before the day.
struct KeptRead {
    Date cutoff;
    Money opening;
    KeptRow k;
    Money closing;
};

// The columns of a KeptRead, the day bound to the one parameter; FROM ... kKeptJoin.
const QString kKeptColumns = QStringLiteral("(SELECT ") + kOpeningLine
                             + QStringLiteral("), K.Fromday, K.Upto, K.Cashgroup, K.Studentgroup, "
                                              "(SELECT Closing FROM CashBookDay WHERE Cashday < ? ORDER BY Cashday DESC LIMIT 1)");
const QString kKeptJoin = QStringLiteral(" LEFT JOIN CashBookKept K ON K.Keptno = 1");

KeptRead keptReadOf(const db::Recordset &rs, int first, const Date &cutoff)
{
    KeptRead r;
    r.cutoff = cutoff;
    r.opening = rs.money(first);
    if (!rs.isNull(first + 2)) {
        r.k.found = true;
        r.k.from = rs.date(first + 1);
        r.k.upto = rs.date(first + 2);
        r.k.cash = optionalCode(rs, first + 3);
        r.k.student = optionalCode(rs, first + 4);
        r.closing = rs.money(first + 5);
    }
    return r;
}

// The groups as BookSettings.h gives them, read in one statement (a data file whose
// settings row lacks a column is read setting by setting).
// With `cutoff` the same statement reads what keptCashBefore() reads for that day into
// `kept` (left empty when the kept days cannot be read so).
Groups readGroups(db::Connection &cnn, const Date *cutoff = nullptr, std::optional<KeptRead> *kept = nullptr)
{
    const QString groups = QStringLiteral("SELECT P.Acctype, R.CashAccno, R.StudentAccno, R.Employeeaccno");
    const QString from = QStringLiteral(" FROM (SELECT 1 AS One) X LEFT JOIN Party P ON P.Pcode = ? LEFT JOIN Raridi R ON 1 = 1");
    const auto groupsOf = [](const db::Recordset &rs) {
        Groups g{groupOf(rs.value(0)), groupOf(rs.value(2)), groupOf(rs.value(3))};
        if (!g.cash)
            g.cash = groupOf(rs.value(1));
        return g;
    };
    if (cutoff && kept) {
        kept->reset();
        try {
            auto rs = cnn.query(groups + QStringLiteral(", ") + kKeptColumns + from + kKeptJoin, {*cutoff, kCashAccount});
            if (rs.next()) {
                *kept = keptReadOf(rs, 4, *cutoff);
                return groupsOf(rs);
            }
        } catch (const db::Error &) {
            // The groups alone, below; the kept days are read apart.
        }
    }
    try {
        auto rs = cnn.query(groups + from, {kCashAccount});
        if (rs.next())
            return groupsOf(rs);
    } catch (const db::Error &) {
    }
    return {cashGroup(cnn), bookGroupSetting(cnn, "StudentAccno"), bookGroupSetting(cnn, "Employeeaccno")};
}

constexpr qint64 kNoGroup = kNoAccountGroup - 1;

std::function<void()> &periodBookReadHook()
{
    static std::function<void()> hook;
    return hook;
}

// Runs `run` over the values in IN lists of a few hundred each (the engines' limits on
// bound values are far above), each once.
constexpr size_t kChunk = 500;

// Ranges of up to this many days read their credits' names and receipts line by line.
constexpr qint64 kFewDays = 7;

// While it lives, PostgreSQL keeps one plan of each statement for any values (a generic
// plan) instead of planning it again for each call's values: a few days' reads by their
// indexes cost more to plan for each day than to run, and their plans do not hang on
// the day. The setting goes back to the server's own when it ends (a failure inside a
// transaction takes it back with the rest of the failed statement).
class OnePlanReads {
public:
    OnePlanReads(db::Connection &cnn, bool on) : cnn_(cnn)
    {
        if (!on || cnn.backend() != db::Backend::PostgreSQL)
            return;
        try {
            cnn.exec(QStringLiteral("SET plan_cache_mode TO force_generic_plan"));
            set_ = true;
        } catch (const db::Error &) {
            // A server without the setting plans each call, as before.
        }
    }
    ~OnePlanReads()
    {
        if (!set_ || cnn_.isLost())
            return;
        try {
            cnn_.exec(QStringLiteral("RESET plan_cache_mode"));
        } catch (const std::exception &) {
        }
    }
    OnePlanReads(const OnePlanReads &) = delete;
    OnePlanReads &operator=(const OnePlanReads &) = delete;

private:
    db::Connection &cnn_;
    bool set_ = false;
};

// A credit's adjustment receipt, as findAdjustmentReceipts() finds it for a source that
// is an adjustment ("SMADJ12": the lowest Sno of the items whose Fromno is "MADJ12"),
// -1 when no item carries it; Null for any other source (and for one whose case only a
// full comparison tells, left to findAdjustmentReceipts()).
const QString kAdjustmentReceipt =
    QStringLiteral("CASE WHEN upper(substr(trim(D.Mno), 1, 5)) IN ('SAADJ', 'SMADJ', 'SSADJ') THEN "
                   "COALESCE((SELECT MIN(M.Sno) FROM Moneydetail M WHERE M.Fromno = substr(trim(D.Mno), 2)), -1) END ");

// The receipts of adjustments by their items' Fromno ("MADJ12"), as
// findAdjustmentReceipts() finds them: the lowest Sno of the items that carry the text.
// A text of four characters and a number (nearly every one) is held by its number in a
// list of its four characters' texts, so that a year's lines and items are matched
// without hashing a text; any other text by the text itself.
class AdjustmentReceipts {
public:
    // The integer of a text of four characters below 0x80 (none NUL) then one to ten
    // digits without a leading zero: each such text its own, never 0; 0 for any other.
    // Its four characters are key >> kNumberBits, its number the bits below.
    static quint64 fromNoKey(QStringView t)
    {
        const qsizetype n = t.size();
        if (n < 5 || n > 14 || t[4] == u'0')
            return 0;
        quint64 key = 0;
        for (qsizetype i = 0; i < 4; ++i) {
            const char16_t c = t[i].unicode();
            if (c == 0 || c >= 0x80)
                return 0;
            key = key << 7 | c;
        }
        quint64 number = 0;
        for (qsizetype i = 4; i < n; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                return 0;
            number = number * 10 + (c - u'0');
        }
        return key << kNumberBits | number;
    }

    // Room for about this many texts: numbers up to a few times as many are listed.
    explicit AdjustmentReceipts(size_t texts) : bound_(4 * texts + 4096) {}

    // A text to find (kept alive by the caller until receipt() is asked); its key.
    quint64 want(QStringView fromNo)
    {
        const quint64 key = fromNoKey(fromNo);
        if (!key) {
            byText_.insert(fromNo, kFound);
            return key;
        }
        qint64 *entry = place(key, true);
        if (*entry == kUnwanted) {
            *entry = kFound;
            keyed_.push_back(fromNo);
        }
        return key;
    }

    // The one pass over the items that find() makes for many texts.
    static const QString &allItems()
    {
        // In the order of the (Fromno, Sno) index, which both engines then read alone
        // (PostgreSQL would otherwise read the whole table).
        static const QString sql = QStringLiteral("SELECT Fromno, Sno FROM Moneydetail WHERE Fromno IS NOT NULL "
                                                  "AND Sno IS NOT NULL ORDER BY Fromno");
        return sql;
    }

    // Reads the receipts: a few texts by the (Fromno, Sno) index, many in one pass.
    void find(db::Connection &cnn)
    {
        const qsizetype wanted = qsizetype(keyed_.size()) + byText_.size();
        if (wanted == 0)
            return;
        if (wanted <= kSearched) {
            QHash<QStringView, qint64> texts = byText_;
            for (QStringView t : keyed_)
                texts.insert(t, kFound);
            findAdjustmentReceipts(cnn, texts);
            for (QStringView t : keyed_)
                *place(fromNoKey(t), false) = texts.value(t, kFound);
            byText_ = std::move(texts);
            return;
        }
        auto rs = cnn.query(allItems());
        while (rs.next()) {
            const QString text = rs.text(0);
            qint64 *found = nullptr;
            if (const quint64 key = fromNoKey(text))
                found = place(key, false);
            else if (!byText_.isEmpty())
                if (const auto it = byText_.find(QStringView(text)); it != byText_.end())
                    found = &*it;
            if (!found || *found == kUnwanted)
                continue;
            const qint64 receipt = rs.integer(1);
            if (*found < 0 || receipt < *found)
                *found = receipt;
        }
    }

    // Every item's text with its lowest receipt, from a pass over allItems(), for lines
    // that are not known yet (a table that receipt() then answers for any text, and
    // only reads: threads may ask it at once).
    void keepAll(db::Recordset &rs)
    {
        while (rs.next()) {
            QString text = rs.text(0);
            qint64 *found = nullptr;
            if (const quint64 key = fromNoKey(text)) {
                found = place(key, true);
            } else {
                auto it = byText_.find(QStringView(text));
                if (it == byText_.end()) {
                    owned_.push_back(std::move(text));
                    it = byText_.insert(QStringView(owned_.back()), kUnwanted);
                }
                found = &*it;
            }
            const qint64 receipt = rs.integer(1);
            if (*found < 0 || receipt < *found)
                *found = receipt;
        }
    }

    // The receipt of a text want() took, by its key (0: by the text); -1 when none.
    qint64 receipt(quint64 key, QStringView fromNo)
    {
        const qint64 r = key ? *place(key, false) : byText_.value(fromNo, kFound);
        return r < 0 ? -1 : r;
    }

private:
    static constexpr int kNumberBits = 34; // ten digits stay below 2^34
    // Past this many texts one pass over the items costs less than a search for each
    // (as findAdjustmentReceipts() has it).
    static constexpr qsizetype kSearched = 1000;
    static constexpr qint64 kFound = -1;    // wanted, no receipt yet
    static constexpr qint64 kUnwanted = -2; // a listed number no line asked for

    // The entry of a key, made (unwanted) with `add`; else one that stays unwanted.
    qint64 *place(quint64 key, bool add)
    {
        const quint64 head = key >> kNumberBits;
        const size_t number = size_t(key & ((quint64(1) << kNumberBits) - 1));
        if (number < bound_) {
            auto h = std::find_if(heads_.begin(), heads_.end(), [head](const Head &x) { return x.head == head; });
            if (h == heads_.end() && add && heads_.size() < kHeads)
                h = heads_.insert(heads_.end(), Head{head, {}});
            if (h != heads_.end()) {
                if (number < h->receipts.size())
                    return &h->receipts[number];
                if (add) {
                    h->receipts.resize(number + 1, kUnwanted);
                    return &h->receipts[number];
                }
                return &none_;
            }
        }
        if (add)
            return &byKey_.try_emplace(key, kUnwanted).first->second;
        const auto it = byKey_.find(key);
        return it == byKey_.end() ? &none_ : &it->second;
    }

    static constexpr size_t kHeads = 8;
    struct Head {
        quint64 head;
        std::vector<qint64> receipts; // by number
    };
    size_t bound_;
    std::vector<Head> heads_;
    std::unordered_map<quint64, qint64> byKey_; // numbers past the bound, heads past the first few
    std::vector<QStringView> keyed_;            // the wanted texts that have a key, each once
    QHash<QStringView, qint64> byText_;
    std::deque<QString> owned_;                 // keepAll()'s texts without a key
    qint64 none_ = kUnwanted;
};

void forEachChunk(const db::Params &values, const std::function<void(const picklists::InList &)> &run)
{
    for (size_t at = 0; at < values.size(); at += kChunk) {
        const auto end = values.begin() + qsizetype(std::min(values.size(), at + kChunk));
        run(picklists::inValues(db::Params(values.begin() + qsizetype(at), end)));
    }
}

// The entered vouchers' lines are found through the numbers of the Voucher headers (the
// ledger lines' index on Mno), never by a look-up per ledger line.
// A student posting's reference marks a document that took no money
// (studentPostingTakesMoney(), the rule of studentCashPosting()).
bool noCashSource(const QString &source) { return !studentPostingTakesMoney(source); }

// Whether trimmed() would take anything off the text.
bool blankEnded(const QString &text) { return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace()); }

// "RCP::<receipt>", written in one go.
QString receiptReference(const QString &prefix, qint64 receipt)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, receipt).ptr;
    QString ref(prefix.size() + (end - digits), Qt::Uninitialized);
    QChar *out = std::copy(prefix.cbegin(), prefix.cend(), ref.data());
    for (const char *d = digits; d != end; ++d)
        *out++ = QLatin1Char(*d);
    return ref;
}

// A student posting's line as both student statements read it (Detailno, Mdate, Mno,
// Pcode, Cramount first), into `l`; false for a reference that is no cash.
bool studentCashLine(const db::Recordset &rs, const Groups &g, CashLine &l)
{
    l.source = rs.text(2);
    if (noCashSource(l.source))
        return false;
    l.lineNo = rs.integer(0);
    l.date = rs.date(1);
    l.partyCode = rs.integer(3);
    l.received = rs.money(4);
    l.group = g.student.value_or(kNoGroup); // the statement's P.Acctype
    return true;
}

// What a longer range's credits are checked against while they are made and referenced
// (CreditPart): only read there, by several threads at once; the documents are filled
// in while the credits are made, before they are referenced.
struct CreditsKnown {
    const Groups &g;
    QHash<qint64, QString> students;        // the student accounts' names
    std::vector<qint64> voucherLines;       // the entered vouchers' lines, sorted
    QHash<QStringView, qint32> documents;   // the other documents' numbers (Mno) on the cash group
};

// A longer range's credits of one date part, made into the book's lines on a thread of
// its own: it touches only its own rows and lines and reads what it is given, never the
// connection.
struct CreditPart {
    std::vector<CashLine> lines;
    std::vector<char> documents; // by CreditsKnown::documents: a student's credit carries its number

    // The part's credits on student accounts that are no entered voucher's line (a
    // line of both kinds is a voucher line), each under its student's name.
    void make(db::Recordset &rs, const CreditsKnown &known)
    {
        lines.reserve(size_t(rs.rowCount()));
        while (rs.next()) {
            const auto student = known.students.constFind(rs.integer(3));
            if (student == known.students.constEnd()
                || std::binary_search(known.voucherLines.begin(), known.voucherLines.end(), rs.integer(0)))
                continue;
            CashLine &l = lines.emplace_back();
            if (!studentCashLine(rs, known.g, l)) {
                lines.pop_back();
                continue;
            }
            l.party = *student;
        }
    }

    // Each adjustment's receipt and reference from the items' table (only read); the
    // other lines are referenced with the rest of the book's. The documents the
    // part's credits carry are marked.
    void reference(AdjustmentReceipts &items, const QString &receiptRef, const CreditsKnown &known)
    {
        documents.assign(size_t(known.documents.size()), 0);
        for (CashLine &l : lines) {
            if (!known.documents.isEmpty())
                if (const auto d = known.documents.constFind(QStringView(l.source)); d != known.documents.cend())
                    documents[size_t(*d)] = 1;
            if (!isAdjustmentSource(blankEnded(l.source) ? l.source.trimmed() : l.source))
                continue;
            const QStringView fromNo = adjustmentFromNoIn(l.source);
            const qint64 r = items.receipt(AdjustmentReceipts::fromNoKey(fromNo), fromNo);
            if (r >= 0) {
                l.receiptNo = r;
                l.reference = receiptReference(receiptRef, r);
            } else {
                l.reference = receiptRef;
                l.order = numberedKey(l.reference);
            }
            l.referenced = true;
        }
    }
};

// The cash lines of a range, each once, with their display references: the student
// postings with a credit, the entered vouchers' lines outside the cash group (a line of
// both kinds is a voucher line), the other documents' lines on the cash group. Three
// statements, each reading its lines once: the vouchers by their numbers and the cash
// group's few accounts through the (Pcode, Mdate) index, then the credits by the date
// index of credits (the index alone answers the conditions) and their student
// accounts; then the adjustments' receipts in one more (AdjustmentReceipts).
std::vector<CashLine> readCashLines(db::Connection &cnn, const DateBounds &range, const Groups &g)
{
    const bool few = range.from.daysTo(range.until) <= kFewDays;
    const OnePlanReads onePlan(cnn, few);
    // A longer range's independent reads run together, of one moment, each aside on a
    // sibling connection of its own: the student accounts (first, so that they come
    // before any part is taken), the credits in four parts of the range (by their date
    // index) and the items' pass, while the vouchers' lines are read here. The items are
    // read whether or not they are needed (a few adjustments would find theirs by
    // text): a sibling's time, not the book's. The items with their lowest receipts,
    // made into a table while the credits are made into lines:
    std::optional<AdjustmentReceipts> items;
    const QString receiptRef = QLatin1String(common::DocKind::MoneyReceipt) + QLatin1String("::");
    std::optional<db::ReadSnapshot> moment;
    constexpr int kCreditParts = 4;
    db::Pending creditsRead[kCreditParts], studentsRead, itemsRead;
    const QString wideCredits = QStringLiteral("SELECT D.Detailno, D.Mdate, D.Mno, D.Pcode, D.Cramount ");
    const QString creditLines = QStringLiteral("FROM Voucherdetail D WHERE D.Mdate >= ? AND D.Mdate < ? AND D.Cramount <> 0 "
                                               "AND (D.Vchtype = 0 OR D.Vchtype IS NULL)");
    const QString studentAccounts = QStringLiteral("SELECT Pcode, Pname FROM Party WHERE Acctype = ?");
    if (!few && g.student && !cnn.inTransaction()) {
        moment.emplace(cnn, kCreditParts + 1);
        studentsRead = moment->aside(studentAccounts, {*g.student});
        const qint64 days = range.from.daysTo(range.until);
        for (int k = 0; k < kCreditParts; ++k)
            creditsRead[k] = moment->aside(wideCredits + creditLines, {range.from.addDays(days * k / kCreditParts),
                                                                       range.from.addDays(days * (k + 1) / kCreditParts)});
        itemsRead = moment->aside(AdjustmentReceipts::allItems());
        if (const auto &hook = periodBookReadHook())
            hook();
    }
    std::vector<CashLine> lines;
    // The adjustments' receipts the short ranges' reading found, by source (-1: none).
    QHash<QString, qint64> receiptOfSource;
    // The entered vouchers' lines, by the vouchers' numbers, and the cash group's lines
    // of the other documents (see below), read in one statement: Part 1 and Part 2.
    struct CashGroupLine {
        qint64 lineNo, code;
        Date date;
        QString mno;
        Money debit, credit;
    };
    std::vector<CashGroupLine> read;
    // A longer range read aside: each of `read`'s lines' document, and whether a student's
    // credit of the range carries it.
    std::vector<qint32> readDocument;
    std::vector<char> readWithStudent;
    {
        const QString voucherLines = QStringLiteral("SELECT 1 AS Part, D.Detailno, D.Mdate, D.Mno, P.Pname, D.Cramount, P.Acctype, "
                                                    "D.Dramount, D.Pcode FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode "
                                                    "WHERE D.Mdate >= ? AND D.Mdate < ? AND ")
                                     + voucherCashLine();
        const QString otherLines = QStringLiteral(" UNION ALL SELECT 2, D.Detailno, D.Mdate, D.Mno, NULL, D.Cramount, NULL, "
                                                  "D.Dramount, D.Pcode FROM %1 WHERE %2 D.Mdate >= ? AND D.Mdate < ? "
                                                  "AND substr(upper(D.Mno), 1, 5) <> 'OPBAL' "
                                                  "AND D.Mno NOT IN (SELECT V.Mno FROM Voucher V WHERE V.Mno IS NOT NULL)");
        db::Params params{range.from, range.until, kNoAccountGroup, bookGroupParam(g.cash)};
        db::Recordset rs;
        if (few) {
            // A few days: the cash group's few accounts first, then their lines by the
            // (Pcode, Mdate) index (with one plan for any group, the group's accounts
            // joined would be counted as many as a group's average and their lines
            // read by the date index).
            db::Params accounts;
            auto a = cnn.query(QStringLiteral("SELECT Pcode FROM Party WHERE Acctype = ?"), {bookGroupParam(g.cash)});
            while (a.next())
                accounts.emplace_back(a.integer(0));
            QString sql = voucherLines;
            if (!accounts.empty()) {
                const picklists::InList in = picklists::inValues(std::move(accounts));
                sql += otherLines.arg(QStringLiteral("Voucherdetail D"), QStringLiteral("D.Pcode ") + in.sql + QStringLiteral(" AND"));
                params.insert(params.end(), in.params.begin(), in.params.end());
                params.insert(params.end(), {range.from, range.until});
            }
            rs = cnn.query(sql, params);
        } else {
            params.insert(params.end(), {bookGroupParam(g.cash), range.from, range.until});
            rs = cnn.query(voucherLines
                               + otherLines.arg(QStringLiteral("Party P CROSS JOIN Voucherdetail D"),
                                                QStringLiteral("D.Pcode = P.Pcode AND P.Acctype = ? AND")),
                           params);
        }
        lines.reserve(size_t(rs.rowCount()));
        while (rs.next()) {
            if (rs.integer(0) == 2) {
                read.push_back({rs.integer(1), rs.integer(8), rs.date(2), rs.text(3), rs.money(7), rs.money(5)});
                continue;
            }
            CashLine l;
            l.lineNo = rs.integer(1);
            l.date = rs.date(2);
            l.source = rs.text(3);
            l.party = rs.text(4);
            l.received = rs.money(5);
            l.group = rs.isNull(6) ? kNoGroup : rs.integer(6);
            l.paid = rs.money(7);
            l.partyCode = rs.integer(8);
            l.kind = CashLine::Kind::Voucher;
            lines.push_back(std::move(l));
        }
    }
    // The student postings: a debit of theirs is never cash. The range's credits are
    // read alone from their own index by date (the ledger's credits are the money that
    // came in: receipts, adjustments and few others), then which of their accounts are
    // students', by the group's accounts at once for many, by their numbers for a few
    // (joined, SQLite would search every student account and PostgreSQL hash the whole
    // group for a day's few hundred lines). A few days' credits bring their student's
    // name and their adjustment's receipt along, each looked up by its index for the
    // line (one statement instead of three). The voucher type is tested by two
    // comparisons, not COALESCE, so that PostgreSQL counts on the lines there are.
    if (g.student) {
        // Each credit is read into its place among the lines (the vouchers' lines before
        // them), where a few days' keep it and a longer range's are kept below when
        // their account is a student's.
        const size_t firstCredit = lines.size();
        auto keep = [&](db::Recordset rs, size_t parts) {
            if (lines.size() == firstCredit)
                lines.reserve(firstCredit + parts * size_t(rs.rowCount()) + parts);
            while (rs.next()) {
                if (few && rs.isNull(5))
                    continue; // not a student's account
                CashLine &l = lines.emplace_back();
                if (!studentCashLine(rs, g, l)) {
                    lines.pop_back();
                    continue;
                }
                if (few) {
                    l.party = rs.text(5);
                    if (!rs.isNull(6))
                        receiptOfSource.insert(l.source, rs.integer(6));
                }
            }
        };
        // A longer range's credits read aside: the students and the vouchers' lines
        // known first; then each part taken here in its order (a query that cannot run
        // aside runs here when taken: only this thread touches the connection) and made
        // into lines on a thread of its own while the next parts are taken, the items'
        // table on another and the other documents' numbers here; then each part's
        // adjustments referenced on their threads, each part moved there into its place
        // among the lines (in the parts' order, after the vouchers' lines).
        auto keepCreditsAside = [&] {
            CreditsKnown known{g, {}, {}, {}};
            {
                auto p = studentsRead.take();
                known.students.reserve(p.rowCount());
                while (p.next())
                    known.students.insert(p.integer(0), p.text(1));
            }
            for (const CashLine &l : lines)
                known.voucherLines.push_back(l.lineNo);
            std::sort(known.voucherLines.begin(), known.voucherLines.end());
            CreditPart parts[kCreditParts];
            {
                std::future<void> made[kCreditParts + 1];
                for (int k = 0; k < kCreditParts; ++k)
                    made[k] = std::async(std::launch::async, [&known, &part = parts[k], rs = creditsRead[k].take()]() mutable {
                        part.make(rs, known);
                    });
                db::Recordset itemRows = itemsRead.take();
                items.emplace(size_t(std::max(itemRows.rowCount(), 0)));
                made[kCreditParts] = std::async(std::launch::async,
                                                [&table = *items, rs = std::move(itemRows)]() mutable { table.keepAll(rs); });
                readDocument.reserve(read.size());
                for (const CashGroupLine &c : read) {
                    auto d = known.documents.find(QStringView(c.mno));
                    if (d == known.documents.end())
                        d = known.documents.insert(QStringView(c.mno), qint32(known.documents.size()));
                    readDocument.push_back(*d);
                }
                for (std::future<void> &f : made)
                    f.get();
            }
            size_t at[kCreditParts + 1] = {lines.size()};
            for (int k = 0; k < kCreditParts; ++k)
                at[k + 1] = at[k] + parts[k].lines.size();
            lines.resize(at[kCreditParts]);
            {
                std::future<void> referenced[kCreditParts];
                for (int k = 0; k < kCreditParts; ++k)
                    referenced[k] = std::async(std::launch::async, [&, k] {
                        parts[k].reference(*items, receiptRef, known);
                        std::move(parts[k].lines.begin(), parts[k].lines.end(), lines.begin() + qsizetype(at[k]));
                    });
                for (std::future<void> &f : referenced)
                    f.get();
            }
            readWithStudent.assign(read.size(), 0);
            for (const CreditPart &part : parts)
                for (size_t i = 0; i < read.size(); ++i)
                    readWithStudent[i] |= part.documents[size_t(readDocument[i])];
        };
        if (few)
            keep(cnn.query(QStringLiteral("SELECT D.Detailno, D.Mdate, D.Mno, D.Pcode, D.Cramount, "
                                          "(SELECT COALESCE(P.Pname, '') FROM Party P WHERE P.Pcode = D.Pcode AND P.Acctype = ?), ")
                               + kAdjustmentReceipt + creditLines,
                           {*g.student, range.from, range.until}),
                 1);
        else if (moment)
            keepCreditsAside();
        else
            keep(cnn.query(wideCredits + creditLines, {range.from, range.until}), 1);
        if (!few && !moment && lines.size() > firstCredit) {
            const auto credits = lines.begin() + qsizetype(firstCredit);
            QHash<qint64, QString> students;
            if (lines.size() - firstCredit > kChunk) {
                auto p = cnn.query(studentAccounts, {*g.student});
                students.reserve(p.rowCount());
                while (p.next())
                    students.insert(p.integer(0), p.text(1));
            } else {
                QSet<qint64> accounts;
                for (auto l = credits; l != lines.end(); ++l)
                    accounts.insert(l->partyCode);
                forEachChunk(db::Params(accounts.cbegin(), accounts.cend()), [&](const picklists::InList &in) {
                    db::Params params{*g.student};
                    params.insert(params.end(), in.params.begin(), in.params.end());
                    auto p = cnn.query(QStringLiteral("SELECT Pcode, Pname FROM Party WHERE Acctype = ? AND Pcode ") + in.sql,
                                       params);
                    while (p.next())
                        students.insert(p.integer(0), p.text(1));
                });
            }
            // The students' credits kept in place (no line is moved twice).
            lines.erase(std::remove_if(credits, lines.end(),
                                       [&students](CashLine &l) {
                                           const auto it = students.constFind(l.partyCode);
                                           if (it == students.constEnd())
                                               return true;
                                           l.party = *it;
                                           return false;
                                       }),
                        lines.end());
        }
    }
    // Each line once: a line of both kinds as a voucher line (the credits read aside
    // are made so).
    if (!moment) {
        std::vector<qint64> voucherLines;
        for (const CashLine &l : lines)
            if (l.kind == CashLine::Kind::Voucher)
                voucherLines.push_back(l.lineNo);
        std::sort(voucherLines.begin(), voucherLines.end());
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [&voucherLines](const CashLine &l) {
                                       return l.kind != CashLine::Kind::Voucher
                                           && std::binary_search(voucherLines.begin(), voucherLines.end(), l.lineNo);
                                   }),
                    lines.end());
    }
    // The other documents' cash, one line per document and day: the debits less the
    // credits of its lines on the cash group, named by its first account outside the
    // group (else by its first cash account). The cash group's few accounts are found
    // by the group index (Party_Acctype), their lines through the (Pcode, Mdate) index;
    // a line's document is told a student one by the student lines read above, and
    // only the rest (a loan, a sale, a purchase) are looked up by their numbers, for a
    // student posting dated outside the range and for their party.
    {
        struct DocumentSum {
            qint64 lineNo = 0, firstCode = 0;
            Money debit, credit;
        };
        // The documents with a student posting of their own: their cash is the student's
        // credit, never their lines on the cash group (documentCashLine()). The cash
        // group's few documents are looked for among the many student lines.
        QSet<QString> studentDocuments;
        if (readWithStudent.empty())
            for (const CashGroupLine &c : read)
                studentDocuments.insert(c.mno);
        if (!read.empty() && readWithStudent.empty()) {
            QSet<QString> withStudent;
            for (const CashLine &l : lines)
                if (l.kind == CashLine::Kind::Student && studentDocuments.contains(l.source))
                    withStudent.insert(l.source);
            studentDocuments = std::move(withStudent);
        }
        std::map<std::pair<QString, Date>, DocumentSum> sums;
        QSet<QString> others;
        for (size_t i = 0; i < read.size(); ++i) {
            const CashGroupLine &c = read[i];
            if (readWithStudent.empty() ? studentDocuments.contains(c.mno) : readWithStudent[i] != 0)
                continue;
            auto [it, added] = sums.try_emplace({c.mno, c.date});
            DocumentSum &d = it->second;
            if (added || c.lineNo < d.lineNo) {
                d.lineNo = c.lineNo;
                d.firstCode = c.code;
            }
            d.debit += c.debit;
            d.credit += c.credit;
            others.insert(c.mno);
        }
        QHash<QString, std::pair<qint64, qint64>> parties; // the first line outside the group
        if (!others.isEmpty()) {
            const db::Params numbers(others.cbegin(), others.cend());
            forEachChunk(numbers, [&](const picklists::InList &in) {
                db::Params params{bookGroupParam(g.student)};
                params.insert(params.end(), in.params.begin(), in.params.end());
                auto st = cnn.query(QStringLiteral("SELECT DISTINCT S.Mno FROM Voucherdetail S JOIN Party SP ON SP.Pcode = S.Pcode "
                                                   "WHERE S.Cramount <> 0 AND SP.Acctype = ? AND ")
                                        + studentCashPosting(QStringLiteral("S")) + QStringLiteral(" AND S.Mno ") + in.sql,
                                    params);
                while (st.next())
                    others.remove(st.text(0));
                params = {kNoAccountGroup, bookGroupParam(g.cash)};
                params.insert(params.end(), in.params.begin(), in.params.end());
                auto o = cnn.query(QStringLiteral("SELECT O.Mno, O.Detailno, O.Pcode FROM Voucherdetail O JOIN Party OP "
                                                  "ON OP.Pcode = O.Pcode WHERE COALESCE(OP.Acctype, ?) <> ? AND O.Mno ")
                                       + in.sql,
                                   params);
                while (o.next()) {
                    const std::pair<qint64, qint64> line{o.integer(1), o.integer(2)};
                    auto it = parties.find(o.text(0));
                    if (it == parties.end())
                        parties.insert(o.text(0), line);
                    else if (line.first < it->first)
                        *it = line;
                }
            });
        }
        std::vector<CashLine> documents;
        db::Params codes;
        for (const auto &[key, d] : sums) {
            if (!others.contains(key.first))
                continue;
            CashLine l;
            l.kind = CashLine::Kind::Document;
            l.lineNo = d.lineNo;
            l.date = key.second;
            l.source = key.first;
            const Money net = d.debit - d.credit;
            (net.isNegative() ? l.paid : l.received) = net.isNegative() ? -net : net;
            const auto party = parties.constFind(key.first);
            l.partyCode = party == parties.constEnd() ? d.firstCode : party->second;
            codes.emplace_back(l.partyCode);
            documents.push_back(std::move(l));
        }
        if (!documents.empty()) {
            QHash<qint64, std::pair<QString, qint64>> named;
            forEachChunk(codes, [&](const picklists::InList &in) {
                auto p = cnn.query(QStringLiteral("SELECT Pcode, Pname, Acctype FROM Party WHERE Pcode ") + in.sql, in.params);
                while (p.next())
                    named.insert(p.integer(0), {p.text(1), p.isNull(2) ? kNoGroup : p.integer(2)});
            });
            for (CashLine &l : documents) {
                const auto it = named.constFind(l.partyCode);
                if (it != named.constEnd()) {
                    l.party = it->first;
                    l.group = it->second;
                } else {
                    l.group = kNoGroup;
                }
                lines.push_back(std::move(l));
            }
        }
    }
    // The adjustments' receipts, by their items' Fromno, each looked up as it stands in
    // its line's source.
    std::vector<QStringView> fromNos(lines.size());
    std::vector<quint64> keys(lines.size());
    std::vector<char> adjustment(lines.size());
    AdjustmentReceipts receipts(items ? 0 : lines.size());
    AdjustmentReceipts &receiptsOf = items ? *items : receipts;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].referenced)
            continue;
        const QString &source = lines[i].source;
        if (!(adjustment[i] = isAdjustmentSource(blankEnded(source) ? source.trimmed() : source)))
            continue;
        if (!receiptOfSource.isEmpty()) {
            if (const auto known = receiptOfSource.constFind(lines[i].source); known != receiptOfSource.cend()) {
                lines[i].receiptNo = *known;
                adjustment[i] = 2;
                continue;
            }
        }
        fromNos[i] = adjustmentFromNoIn(lines[i].source);
        keys[i] = items ? AdjustmentReceipts::fromNoKey(fromNos[i]) : receipts.want(fromNos[i]);
    }
    if (!items)
        receipts.find(cnn);
    QHash<QString, QString> known; // each other source's reference, worked out once
    for (size_t i = 0; i < lines.size(); ++i) {
        CashLine &l = lines[i];
        if (l.referenced)
            continue;
        if (adjustment[i]) {
            const qint64 r = adjustment[i] == 2 ? l.receiptNo : receiptsOf.receipt(keys[i], fromNos[i]);
            if (r >= 0) {
                l.receiptNo = r;
                l.reference = receiptReference(receiptRef, r);
            } else {
                l.reference = receiptRef;
            }
        } else {
            const QString trimmed = l.source.trimmed();
            auto it = known.constFind(trimmed);
            if (it == known.constEnd())
                it = known.insert(trimmed, ledgerDisplayReference(trimmed, -1, cnn));
            l.reference = it.value();
        }
        if (l.receiptNo < 0)
            l.order = numberedKey(l.reference);
    }
    return lines;
}

// ---- the kept days (CashKept.h)

KeptRow readKept(db::Connection &cnn)
{
    KeptRow k;
    auto rs = cnn.query(QStringLiteral("SELECT Fromday, Upto, Cashgroup, Studentgroup FROM CashBookKept WHERE Keptno = 1"));
    if (rs.next()) {
        k.found = true;
        k.from = rs.date(0);
        k.upto = rs.date(1);
        k.cash = optionalCode(rs, 2);
        k.student = optionalCode(rs, 3);
    }
    return k;
}

// The student group as the kept row holds it, marked with this release's rule of what is
// cash (studentCashPosting(): a pupil's opening dues are no cash). An earlier release
// stored the group itself and kept the days by its own rule: its days never hold here,
// nor these there, so each keeps them again by its rule (at a data file's first opening
// here, and after an earlier release's desktop kept them on a day both work on it). A
// release that changes the rule takes another mark.
std::optional<qint64> keptStudentMark(const std::optional<qint64> &student)
{
    constexpr qint64 kRuleMark = 1000000000;
    return student.value_or(-1) + kRuleMark;
}

// Whether the kept days hold for the groups as they stand.
bool keptHolds(const KeptRow &k, const Groups &g)
{
    return k.found && !k.from.isNull() && !k.upto.isNull() && k.from <= k.upto && k.cash == g.cash
        && k.student == keptStudentMark(g.student);
}

// The cash in hand at the end of the last kept day before `cutoff` (0 before the
// first), the opening line left out.
Money keptClosingBefore(db::Connection &cnn, const Date &cutoff)
{
    auto rs = cnn.query(QStringLiteral("SELECT Closing FROM CashBookDay WHERE Cashday < ? ORDER BY Cashday DESC LIMIT 1"), {cutoff});
    return rs.next() ? rs.money(0) : Money();
}

// Keeps the days before `cutoff` in the caller's transaction (whose writes hold the kept
// row from the first statement on) and gives the cash in hand before it, the opening
// line left out. Days kept for other groups, or moved back before the first kept day,
// are kept again from the ledger's first day.
Money keepDays(db::Connection &cnn, const Date &cutoff, const Groups &g)
{
    if (cnn.exec(QStringLiteral("UPDATE CashBookKept SET Keptno = Keptno WHERE Keptno = 1")) == 0)
        cnn.exec(QStringLiteral("INSERT INTO CashBookKept (Keptno) VALUES (1)"));
    KeptRow k = readKept(cnn);
    if (!keptHolds(k, g)) {
        cnn.exec(QStringLiteral("DELETE FROM CashBookDay"));
        auto first = cnn.query(QStringLiteral("SELECT MIN(Mdate) FROM Voucherdetail"));
        k.from = first.next() && !first.isNull(0) ? first.date(0) : cutoff;
        k.upto = k.from;
    }
    if (cutoff > k.upto) {
        Money closing = keptClosingBefore(cnn, k.upto);
        cnn.exec(QStringLiteral("DELETE FROM CashBookDay WHERE Cashday >= ?"), {k.upto});
        std::map<Date, std::pair<Money, Money>> days;
        for (const CashLine &l : readCashLines(cnn, {k.upto, cutoff}, g)) {
            auto &[received, paid] = days[l.date];
            received += l.received;
            paid += l.paid;
        }
        db::Batch rows(cnn, QStringLiteral("INSERT INTO CashBookDay (Cashday, Received, Paid, Closing) VALUES (?, ?, ?, ?)"));
        for (const auto &[day, sums] : days) {
            closing += sums.first - sums.second;
            rows.add({day, sums.first, sums.second, closing});
        }
        rows.finish();
        k.upto = cutoff;
    }
    cnn.exec(QStringLiteral("UPDATE CashBookKept SET Fromday = ?, Upto = ?, Cashgroup = ?, Studentgroup = ? WHERE Keptno = 1"),
             {k.from, k.upto, bookGroupParam(g.cash), bookGroupParam(keptStudentMark(g.student))});
    return cutoff <= k.from ? Money() : keptClosingBefore(cnn, cutoff);
}

// The cash in hand before `cutoff` from the kept days, the opening line left out:
// outside a transaction the days are kept up to it when they are not yet; inside one
// only what is kept is read. Nothing when the days cannot serve (then the ledger is
// summed).
std::optional<Money> keptCashBefore(db::Connection &cnn, const Date &cutoff, const Groups &g, Money *opening,
                                    const std::optional<KeptRead> *read)
{
    try {
        KeptRead r;
        if (read && *read && (*read)->cutoff == cutoff) {
            r = **read;
        } else {
            auto rs = cnn.query(QStringLiteral("SELECT ") + kKeptColumns + QStringLiteral(" FROM (SELECT 1 AS One) X") + kKeptJoin,
                                {cutoff});
            if (!rs.next())
                return std::nullopt;
            r = keptReadOf(rs, 0, cutoff);
        }
        *opening = r.opening;
        const KeptRow &k = r.k;
        const Money closing = r.closing;
        if (keptHolds(k, g) && cutoff <= k.upto)
            return cutoff <= k.from ? Money() : closing;
        if (cnn.inTransaction())
            return std::nullopt;
        db::Transaction tx(cnn);
        const Money cash = keepDays(cnn, cutoff, g);
        tx.commit();
        return cash;
    } catch (const db::Error &) {
        return std::nullopt;
    }
}

Money cashBefore(db::Connection &cnn, const Date &cutoff, const Groups &g, const std::optional<KeptRead> *read = nullptr);

BookGrid cashGrid(const QString &caption, const QString &totalCaption, const QString &exportTitle)
{
    BookGrid g;
    g.exportTitle = exportTitle;
    g.caption = caption;
    g.totalCaption = totalCaption;
    g.columns = cashBookColumns();
    return g;
}

// Lists the lines (already in the book's order) into a grid: in a period book each day
// under its heading row (red in column 0), as a grouped list by day would list them.
// The day texts and the amount texts are written once and shared. A student's line is
// listed among the receipts alone: its texts are handed over to its row.
void listLines(BookGrid &grid, const std::vector<CashLine *> &lines, bool receipts, bool dayHeadings,
               bool employeesTogether, std::optional<qint64> employeeGroup, output::AmountTexts &amounts)
{
    Money others;
    Money total;
    grid.rows.reserve(lines.size() + (dayHeadings ? 400 : 0));
    Date day;
    bool anyDay = false;
    for (CashLine *l : lines) {
        const Money amount = receipts ? l->received : l->paid;
        if (amount <= Money())
            continue;
        if (employeesTogether && employeeGroup && l->group == *employeeGroup) {
            others += amount;
            continue;
        }
        if (dayHeadings && (!anyDay || l->date != day)) {
            day = l->date;
            anyDay = true;
            BookRow heading;
            heading.kind = BookRowKind::DayHeading;
            heading.colour = output::RowColour::RedFirstCell;
            heading.cells = QStringList{day.toString(), QString(), QString()};
            grid.rows.push_back(std::move(heading));
        }
        BookRow &row = grid.rows.emplace_back();
        row.reference = blankEnded(l->reference) ? l->reference.trimmed() : l->reference;
        row.amount = amount;
        row.cells.reserve(3);
        if (receipts && l->kind == CashLine::Kind::Student) {
            row.cells.append(std::move(l->party));
            row.cells.append(std::move(l->reference));
        } else {
            row.cells.append(l->party);
            row.cells.append(l->reference);
        }
        row.cells.append(amounts(amount));
        total += amount;
    }
    grid.total = total;
    if (others > Money()) {
        grid.rows.push_back({BookRowKind::Others, {QStringLiteral("OTHERS"), QString(), others.toString()}, QString(), others});
        grid.total += others;
    }
}

BookPage cashBook(db::Connection &cnn, const Date &first, const Date &last, bool period, bool employeesTogether)
{
    BookPage page;
    page.first = first;
    page.last = last;
    page.period = period;
    page.zeroSide = ZeroSide::Dr;
    page.grids.push_back(cashGrid(QStringLiteral(" Today Receipts "), QStringLiteral("Total Receipts :"), QStringLiteral("Receipts")));
    page.grids.push_back(cashGrid(QStringLiteral("Todays Payments "), QStringLiteral("Total Payments :"), QStringLiteral("Payments")));
    try {
        // The groups and the kept cash before the first day in one statement.
        std::optional<KeptRead> kept;
        const Groups g = readGroups(cnn, &first, &kept);
        page.opening = cashBefore(cnn, first, g, &kept);
        std::vector<CashLine> lines = readCashLines(cnn, periodBounds(first, last), g);
        // The closing balance: the opening and every line of the range, whatever its amount.
        if (last < first) {
            page.closing = cashBefore(cnn, last.addDays(1), g);
        } else {
            page.closing = page.opening;
            for (const CashLine &l : lines)
                page.closing += l.received - l.paid;
        }
        // By day (a period), then by reference with its number as a number (receipt 9
        // before receipt 10), then as stored. What places a line is worked out once: its
        // day, a receipt's number (two receipts' references order by it), the sort key
        // of any other reference.
        struct Placed {
            qint64 day;
            qint64 receipt;
            CashLine *line;
        };
        std::vector<Placed> placed;
        placed.reserve(lines.size());
        for (CashLine &l : lines)
            placed.push_back({period ? l.date.qdate().toJulianDay() : 0, l.receiptNo, &l});
        std::sort(placed.begin(), placed.end(), [](const Placed &x, const Placed &y) {
            if (x.day != y.day)
                return x.day < y.day;
            const CashLine *a = x.line, *b = y.line;
            if (x.receipt >= 0 && y.receipt >= 0) {
                if (x.receipt != y.receipt)
                    return x.receipt < y.receipt;
            } else if (x.receipt >= 0 || y.receipt >= 0) {
                if (const int byRef = compareNumbered(a->reference, b->reference); byRef != 0)
                    return byRef < 0;
            } else if (const int byKey = QString::compare(a->order, b->order, Qt::CaseSensitive); byKey != 0) {
                return byKey < 0;
            } else if (const int byRef = QString::compare(a->reference, b->reference, Qt::CaseSensitive); byRef != 0) {
                return byRef < 0;
            }
            if (a->source != b->source)
                return referenceLess(a->source, b->source);
            return a->lineNo < b->lineNo;
        });
        std::vector<CashLine *> received, paid;
        received.reserve(lines.size());
        for (const Placed &p : placed)
            received.push_back(p.line);
        for (CashLine *l : received)
            if (l->kind != CashLine::Kind::Student)
                paid.push_back(l);
        output::AmountTexts amounts;
        listLines(page.grids[0], received, true, period, employeesTogether, g.employee, amounts);
        listLines(page.grids[1], paid, false, period, employeesTogether, g.employee, amounts);
    } catch (const std::exception &e) {
        page.failure = QString::fromUtf8(e.what());
        page.grids[0].rows.clear();
        page.grids[1].rows.clear();
        page.grids[0].total = page.grids[1].total = Money();
    }
    return page;
}

} // namespace

QList<BookColumn> cashBookColumns()
{
    return {{QStringLiteral("Description"), 3100, 1}, {QStringLiteral("Ref. No."), 1500, 1}, {QStringLiteral("Amount"), 1500, 7}};
}

Money cashInHandBefore(db::Connection &cnn, const Date &cutoff)
{
    return cashBefore(cnn, cutoff, readGroups(cnn));
}

namespace {

Money cashBefore(db::Connection &cnn, const Date &cutoff, const Groups &g, const std::optional<KeptRead> *read)
{
    const db::Param student = bookGroupParam(g.student);
    // The cash account's opening balance, debit less credit, by its voucher number, and
    // the kept days' cash before the day: one statement;
    Money cash;
    if (const std::optional<Money> kept = keptCashBefore(cnn, cutoff, g, &cash, read))
        return cash + *kept;
    // else the opening balance, then three sums, each by the index that narrows it most
    // (one statement of sub-queries lets the engine read every line before the day
    // through the date index):
    {
        auto rs = cnn.query(QStringLiteral("SELECT ") + kOpeningLine);
        if (rs.next())
            cash = rs.money(0);
    }
    // the student postings' credits, account by account from the (Pcode, Mdate) index
    // alone: a sum per account keeps every engine on the accounts first (PostgreSQL would
    // otherwise take the group's accounts for nearly every line and read all the lines
    // before the day through the date index), and only a credit has its reference looked at;
    {
        auto rs = cnn.query(QStringLiteral("SELECT COALESCE(SUM((SELECT SUM(D.Cramount) FROM Voucherdetail D "
                                           "WHERE D.Pcode = P.Pcode AND D.Mdate < ? AND D.Cramount <> 0 AND ")
                                + studentCashPosting() + QStringLiteral(")), 0) FROM Party P WHERE P.Acctype = ?"),
                            {cutoff, student});
        if (rs.next())
            cash += rs.money(0);
    }
    // the entered vouchers' credits and debits outside the cash group, by their numbers,
    // less the credits already counted as student postings;
    {
        auto rs = cnn.query(QStringLiteral("SELECT COALESCE(SUM(D.Cramount), 0), COALESCE(SUM(D.Dramount), 0), "
                                           "COALESCE(SUM(CASE WHEN P.Acctype = ? AND ") + studentCashPosting()
                                + QStringLiteral(" THEN D.Cramount ELSE 0 END), 0) "
                                           "FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode WHERE D.Mdate < ? AND ")
                                + voucherCashLine(),
                            {student, cutoff, kNoAccountGroup, bookGroupParam(g.cash)});
        if (rs.next())
            cash += rs.money(0) - rs.money(2) - rs.money(1);
    }
    // the other documents' lines on the cash group's few accounts, debit less credit
    // (the cash group's lines are few: a receipt posts the student and the fee heads).
    {
        auto rs = cnn.query(QStringLiteral("SELECT COALESCE(SUM(D.Dramount), 0) - COALESCE(SUM(D.Cramount), 0) "
                                           "FROM Party P CROSS JOIN Voucherdetail D WHERE D.Pcode = P.Pcode AND D.Mdate < ? AND ")
                                + documentCashLine(),
                            {cutoff, bookGroupParam(g.cash), student});
        if (rs.next())
            cash += rs.money(0);
    }
    return cash;
}

} // namespace

std::vector<CashLine> cashLines(db::Connection &cnn, const DateBounds &range)
{
    return readCashLines(cnn, range, readGroups(cnn));
}

BookPage DailyCashBook(db::Connection &cnn, const Date &day, bool employeesTogether)
{
    return cashBook(cnn, day, day, false, employeesTogether);
}

BookPage PeriodCashBook(db::Connection &cnn, const Date &first, const Date &last)
{
    return cashBook(cnn, first, last, true, false);
}

void setPeriodBookReadHook(std::function<void()> hook) { periodBookReadHook() = std::move(hook); }

bool employeesTogetherInDayBooks(db::Connection &cnn)
{
    try {
        return users::readOperatorSettings(cnn, common::app().currentUser).empInDaybook;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace raridi::accounts
