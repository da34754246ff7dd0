#include "accounts/Postings.h"

#include "accounts/DocumentPostings.h"
#include "accounts/LineTypes.h"
#include "accounts/cashbooks/CashKept.h"

#include "common/AppState.h"
#include "common/NumberReservation.h"
#include "common/References.h"

#include <QStringList>
#include <set>

namespace raridi::accounts {

QString referenceSql(const QString &column)
{
    return QStringLiteral("upper(trim(%1))").arg(column);
}

QString referenceMatch(const QString &column)
{
    return referenceSql(column) + QStringLiteral(" = upper(trim(?))");
}

QString nextReference(db::Connection &cnn, const QString &prefix)
{
    const QString p = prefix.trimmed();
    const qint64 last = qint64(common::HighestPrefixedNumber(p, QStringLiteral("Voucherno"), QStringLiteral("Voucherdetail"), cnn));
    return p + QString::number(last + 1);
}

std::optional<QString> reserveNextReference(db::Connection &cnn, const QString &prefix)
{
    qint64 start = 1;
    return common::ReserveNextPrefixedNumber(prefix.trimmed(), QStringLiteral("Voucherno"), QStringLiteral("Voucherdetail"),
                                             start, cnn);
}

void releaseReference(db::Connection &cnn, const QString &reference)
{
    common::ReleaseReservation(QStringLiteral("Voucherdetail"), reference, cnn);
}

namespace {

void requireDate(const Date &date, const QString &reference)
{
    if (date.isNull())
        throw db::Error(QStringLiteral("The ledger line of %1 has no valid date.").arg(reference.trimmed()));
}

// The words of a line refused for its account.
[[noreturn]] void refuseAccount(const Posting &p)
{
    const QString ref = p.reference.trimmed();
    if (p.account <= 0)
        throw db::Error(QStringLiteral("The ledger line of %1 names no account: it is not saved.").arg(ref));
    throw db::Error(QStringLiteral("The ledger line of %1 names account %2, which does not exist: it is not saved.")
                        .arg(ref)
                        .arg(p.account));
}

const QString &voucherNoMatch()
{
    static const QString m = referenceMatch(QStringLiteral("Voucherno"));
    return m;
}

// The line a match picks: the reference's earliest, narrowed by the match (the unary
// plus keeps the planner on the reference's index: an account such as the cash account
// has a large share of all lines).
std::optional<qint64> findLine(db::Connection &cnn, const QString &reference, LineMatch match, qint64 account,
                               std::optional<qint64> besides)
{
    QString sql = QStringLiteral("SELECT MIN(Detailno) FROM Voucherdetail WHERE ") + voucherNoMatch();
    db::Params p{reference};
    switch (match) {
    case LineMatch::Reference:
        break;
    case LineMatch::Account:
        sql += QStringLiteral(" AND +Pcode = ?");
        p.push_back(account);
        break;
    case LineMatch::Purchase:
        sql += QStringLiteral(" AND +Purchase = 1");
        break;
    }
    if (besides) {
        sql += QStringLiteral(" AND Detailno <> ?");
        p.push_back(*besides);
    }
    const QVariant v = cnn.scalar(sql, p);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}


// The columns a posting writes on any line, rewritten or added, with their values. A
// posting that leaves its kind unset gets the kind account verification keeps its line
// by, if any (accounts/LineTypes.h).
void postedColumns(const Posting &p, QStringList &names, db::Params &values)
{
    names << QStringLiteral("Mdate") << QStringLiteral("Pcode");
    values.push_back(p.date);
    values.push_back(p.account);
    const auto put = [&](const char *name, const auto &field) {
        if (field) {
            names << QString::fromLatin1(name);
            values.push_back(*field);
        }
    };
    put("Remarks", p.remarks);
    put("Cramount", p.credit);
    put("Dramount", p.debit);
    if (p.purchase) {
        names << QStringLiteral("Purchase");
        values.push_back(1);
    }
    put("Type", p.side);
    put("Vchtype", p.voucherType);
    put("VchPos", p.position);
    if (p.billType) {
        put("Billtype", p.billType);
        put("Billno", p.billNo);
        return;
    }
    const bool voucher = p.kind == PostingKind::Voucher || p.kind == PostingKind::Deposit;
    const LineKind kept = keptLineKind(p.kind == PostingKind::Deposit ? std::nullopt : std::optional<QString>(p.reference.trimmed()),
                                       postingMno(p), voucher, p.purchase);
    if (!kept.type.isEmpty()) {
        put("Billtype", std::optional<QString>(kept.type));
        put("Billno", kept.number);
    } else {
        put("Billno", p.billNo);
    }
}

// The columns only a line added gets: its reference, Mno and operator, by its kind.
void addedColumns(const Posting &p, QStringList &names, db::Params &values)
{
    const QString ref = p.reference.trimmed();
    if (p.kind != PostingKind::Deposit) {
        names << QStringLiteral("Voucherno");
        values.push_back(ref);
    }
    names << QStringLiteral("Mno");
    values.push_back(postingMno(p));
    if (p.kind == PostingKind::Document || p.kind == PostingKind::LateFine || p.kind == PostingKind::Voucher) {
        names << QStringLiteral("Username");
        values.push_back(common::app().currentUser);
    }
}

QString insertSql(const QStringList &names)
{
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO Voucherdetail (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
        + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The columns and values that add() writes for a posting.
void addedLine(const Posting &p, QStringList &names, db::Params &values)
{
    postedColumns(p, names, values);
    addedColumns(p, names, values);
}

// Runs one statement for each row, a batch for each run of rows with the same statement.
class Batches {
public:
    explicit Batches(db::Connection &cnn) : cnn_(cnn) {}
    void add(const QString &sql, const db::Params &row)
    {
        if (!batch_ || sql != sql_) {
            finish();
            batch_.emplace(cnn_, sql);
            sql_ = sql;
        }
        batch_->add(row);
    }
    void finish()
    {
        if (batch_)
            batch_->finish();
        batch_.reset();
    }

private:
    db::Connection &cnn_;
    std::optional<db::Batch> batch_;
    QString sql_;
};

// True when the stored value is the one a bound parameter stores.
bool sameValue(const db::Recordset &rs, int column, const db::Param &value)
{
    if (value.kind() == db::Param::Kind::Null || rs.isNull(column))
        return value.kind() == db::Param::Kind::Null && rs.isNull(column);
    return rs.text(column) == value.toText();
}

void deleteLine(db::Connection &cnn, std::optional<qint64> found)
{
    if (found)
        cnn.exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Detailno = ?"), {*found});
}

} // namespace

void requireAccounts(db::Connection &cnn, const std::vector<const Posting *> &postings)
{
    std::map<qint64, const Posting *> accounts; // each account with its first line
    for (const Posting *p : postings) {
        if (p->account <= 0)
            refuseAccount(*p);
        accounts.try_emplace(p->account, p);
    }
    if (accounts.empty())
        return;
    // A few accounts are looked up by number, many in one reading of the accounts.
    constexpr std::size_t kLookedUp = 16;
    std::set<qint64> found;
    // Inside a save on PostgreSQL the accounts are taken as the masters its lines name, so
    // that an account's deletion at this moment waits for the save, or the save for it and
    // finds the account gone (common/References.h); looked up in runs of numbers.
    const QString share = common::forShare(cnn);
    if (!share.isEmpty()) {
        constexpr std::size_t kRun = 500;
        auto it = accounts.begin();
        while (it != accounts.end()) {
            QStringList marks;
            db::Params values;
            for (std::size_t n = 0; n < kRun && it != accounts.end(); ++n, ++it) {
                marks << QStringLiteral("?");
                values.push_back(it->first);
            }
            auto rs = cnn.query(QStringLiteral("SELECT Pcode FROM Party WHERE Pcode IN (") + marks.join(QStringLiteral(", "))
                                    + QLatin1Char(')') + share,
                                values);
            while (rs.next())
                found.insert(rs.integer(0));
        }
    } else if (accounts.size() <= kLookedUp) {
        QStringList marks;
        db::Params values;
        for (const auto &[account, p] : accounts) {
            marks << QStringLiteral("?");
            values.push_back(account);
        }
        auto rs = cnn.query(QStringLiteral("SELECT Pcode FROM Party WHERE Pcode IN (") + marks.join(QStringLiteral(", "))
                                + QLatin1Char(')'),
                            values);
        while (rs.next())
            found.insert(rs.integer(0));
    } else {
        auto rs = cnn.query(QStringLiteral("SELECT Pcode FROM Party"));
        while (rs.next())
            found.insert(rs.integer(0));
    }
    for (const auto &[account, p] : accounts)
        if (!found.count(account))
            refuseAccount(*p);
}

void requireAccounts(db::Connection &cnn, const std::vector<Posting> &postings)
{
    std::vector<const Posting *> lines;
    lines.reserve(postings.size());
    for (const Posting &p : postings)
        lines.push_back(&p);
    requireAccounts(cnn, lines);
}

QString postingMno(const Posting &p)
{
    const QString ref = p.reference.trimmed();
    switch (p.kind) {
    case PostingKind::Document:
    case PostingKind::Unsigned:
        return QStringLiteral("S") + ref;
    case PostingKind::LateFine:
        return QStringLiteral("L") + ref;
    case PostingKind::Own:
    case PostingKind::Voucher:
    case PostingKind::Deposit:
        break;
    }
    return ref;
}

qint64 post(db::Connection &cnn, const Posting &posting, LineMatch match, std::optional<qint64> besides)
{
    requireDate(posting.date, posting.reference);
    requireAccounts(cnn, {&posting});
    const std::optional<qint64> found = findLine(cnn, posting.reference, match, posting.account, besides);
    cashChangedForReference(cnn, posting.reference, posting.date);
    QStringList names;
    db::Params values;
    postedColumns(posting, names, values);
    if (found) {
        QStringList sets;
        for (const QString &n : names)
            sets << n + QStringLiteral(" = ?");
        values.push_back(*found);
        cnn.exec(QStringLiteral("UPDATE Voucherdetail SET ") + sets.join(QStringLiteral(", "))
                     + QStringLiteral(" WHERE Detailno = ?"),
                 values);
        return *found;
    }
    addedColumns(posting, names, values);
    cnn.exec(insertSql(names), values);
    return cnn.lastInsertId();
}

void add(db::Connection &cnn, const std::vector<Posting> &postings) { add(cnn, postings, false); }

void add(db::Connection &cnn, const std::vector<Posting> &postings, bool cashNoted)
{
    requireAccounts(cnn, postings);
    // What the lines change in the cash books: from each reference's first line (a few
    // references), else from the start (a salary sheet, a verification run).
    if (!cashNoted) {
        std::map<QString, Date> references;
        for (const Posting &p : postings) {
            auto [it, added] = references.try_emplace(p.reference.trimmed().toUpper(), p.date);
            if (!added && (it->second.isNull() || (!p.date.isNull() && p.date < it->second)))
                it->second = p.date;
        }
        constexpr std::size_t kReferencesLookedUp = 16;
        if (references.size() > kReferencesLookedUp)
            cashKeptDropped(cnn);
        else
            for (const auto &[reference, date] : references)
                cashChangedForReference(cnn, reference, date);
    }
    // A document's few lines inside its save go with the save's next statement; more
    // lines go in one batch for each run of lines that write the same columns, so the
    // lines keep their order.
    constexpr std::size_t kLinesSentLater = 16;
    if (cnn.inTransaction() && postings.size() <= kLinesSentLater) {
        for (const Posting &p : postings) {
            QStringList names;
            db::Params values;
            postedColumns(p, names, values);
            addedColumns(p, names, values);
            cnn.execLater(insertSql(names), values);
        }
        return;
    }
    std::optional<db::Batch> batch;
    QString batchSql;
    for (const Posting &p : postings) {
        QStringList names;
        db::Params values;
        postedColumns(p, names, values);
        addedColumns(p, names, values);
        const QString sql = insertSql(names);
        if (!batch || sql != batchSql) {
            if (batch)
                batch->finish();
            batch.reset();
            batch.emplace(cnn, sql);
            batchSql = sql;
        }
        batch->add(values);
    }
    if (batch)
        batch->finish();
}

void replaceLines(db::Connection &cnn, const std::vector<qint64> &replaced, const std::vector<Posting> &postings)
{
    requireAccounts(cnn, postings);
    cashKeptDropped(cnn);
    const QString removeSql = QStringLiteral("DELETE FROM Voucherdetail WHERE Detailno = ?");
    // The replaced lines after the last line kept can hold the postings in their order;
    // those before it are removed.
    qint64 lastKept = 0;
    {
        db::Recordset lines = cnn.query(QStringLiteral("SELECT Detailno FROM Voucherdetail ORDER BY Detailno"));
        auto r = replaced.begin();
        while (lines.next()) {
            const qint64 line = lines.integer(0);
            while (r != replaced.end() && *r < line)
                ++r;
            if (r == replaced.end() || *r != line)
                lastKept = line;
        }
    }
    Batches writes(cnn);
    auto tailStart = replaced.begin();
    for (; tailStart != replaced.end() && *tailStart <= lastKept; ++tailStart)
        writes.add(removeSql, {*tailStart});
    writes.finish();

    std::size_t next = 0; // the first posting not yet in place
    if (tailStart != replaced.end()) {
        db::Recordset tail = cnn.query(QStringLiteral("SELECT * FROM Voucherdetail WHERE Detailno > ? ORDER BY Detailno"), {lastKept});
        const int detailColumn = tail.fieldIndex(u"Detailno");
        // What a line added gets in the columns a posting leaves unset: the columns' defaults,
        // read from a line added and taken back.
        db::Recordset defaults;
        {
            db::Transaction probe(cnn);
            cnn.exec(QStringLiteral("INSERT INTO Voucherdetail DEFAULT VALUES"));
            defaults = cnn.query(QStringLiteral("SELECT * FROM Voucherdetail WHERE Detailno = ?"), {cnn.lastInsertId()});
            defaults.next();
            probe.rollback();
        }
        std::vector<std::pair<qint64, std::size_t>> rewritten; // a line and the posting it takes
        while (tail.next()) {
            const qint64 line = tail.integer(detailColumn);
            if (next >= postings.size()) {
                writes.add(removeSql, {line});
                continue;
            }
            QStringList names;
            db::Params values;
            addedLine(postings[next], names, values);
            bool same = true;
            for (int c = 0; c < tail.fieldCount() && same; ++c) {
                if (c == detailColumn)
                    continue;
                const QString column = tail.fieldName(c);
                qsizetype i = 0;
                while (i < names.size() && names.at(i).compare(column, Qt::CaseInsensitive) != 0)
                    ++i;
                same = i < names.size() ? sameValue(tail, c, values[std::size_t(i)])
                                        : sameValue(tail, c, db::Param::fromVariant(defaults.value(c)));
            }
            if (!same) {
                writes.add(removeSql, {line});
                rewritten.emplace_back(line, next);
            }
            ++next;
        }
        writes.finish();
        for (const auto &[line, posting] : rewritten) {
            QStringList names{QStringLiteral("Detailno")};
            db::Params values{line};
            addedLine(postings[posting], names, values);
            writes.add(insertSql(names), values);
        }
        writes.finish();
    }
    if (next < postings.size())
        add(cnn, std::vector<Posting>(postings.begin() + qsizetype(next), postings.end()));
}

void removeReference(db::Connection &cnn, const QString &reference)
{
    cashChangedForReference(cnn, reference);
    cnn.exec(QStringLiteral("DELETE FROM Voucherdetail WHERE ") + voucherNoMatch(), {reference});
}

void removeLine(db::Connection &cnn, const QString &reference, LineMatch match, qint64 account)
{
    cashChangedForReference(cnn, reference);
    deleteLine(cnn, findLine(cnn, reference, match, account, std::nullopt));
}

void removeVoucherLines(db::Connection &cnn, const QString &voucherNo)
{
    cashChangedForReference(cnn, voucherNo);
    cnn.exec(QStringLiteral("DELETE FROM Voucherdetail WHERE ") + referenceMatch(QStringLiteral("Mno")), {voucherNo});
}

void moveVoucherLines(db::Connection &cnn, const QString &voucherNo, qint64 fromPosition, qint64 toPosition)
{
    cnn.exec(QStringLiteral("UPDATE Voucherdetail SET VchPos = ? WHERE ") + referenceMatch(QStringLiteral("Mno"))
                 + QStringLiteral(" AND VchPos = ?"),
             {toPosition, voucherNo, fromPosition});
}

void postWithCash(db::Connection &cnn, const Posting &party)
{
    requireDate(party.date, party.reference);
    const qint64 partyLine = post(cnn, party, LineMatch::Reference);
    // The cash line is the reference's other line on account 1: never the party line,
    // also when the party account is itself the cash account.
    const Money credit = party.credit.value_or(Money());
    if (credit.paise() != 0) {
        Posting cash = party;
        cash.account = kCashAccount;
        cash.credit.reset();
        cash.debit = credit;
        cash.purchase = false;
        post(cnn, cash, LineMatch::Account, partyLine);
    } else {
        deleteLine(cnn, findLine(cnn, party.reference, LineMatch::Account, kCashAccount, partyLine)); // post() told the cash books
    }
}

void removeWithCash(db::Connection &cnn, qint64 account, const QString &reference)
{
    removeLine(cnn, reference, LineMatch::Account, account);
    removeLine(cnn, reference, LineMatch::Account, kCashAccount);
}

void postAdjustment(db::Connection &cnn, qint64 account, const QString &reference, const Date &date, Money credit,
                    const QString &remarks, const std::map<qint64, Money> &debits)
{
    post(cnn, {.account = account, .reference = reference, .date = date, .credit = credit, .remarks = remarks},
         LineMatch::Account);
    for (const auto &[to, amount] : debits)
        post(cnn,
             {.account = to == 0 ? kCashAccount : to, .reference = reference, .date = date, .debit = amount,
              .remarks = QString()},
             LineMatch::Account);
}

QString openingReference(qint64 account)
{
    return QStringLiteral("OPBAL") + QString::number(account);
}

void PostOpeningBalance(db::Connection &cnn, qint64 account, Money creditOpening, Money debitOpening, const Date &date)
{
    postDocument(cnn, openingBalancePosting(account, creditOpening, debitOpening, date));
}

void RemoveOpeningBalance(db::Connection &cnn, qint64 account)
{
    removeLine(cnn, openingReference(account), LineMatch::Account, account);
}

} // namespace raridi::accounts
