/*
 * Gives ledger lines a type letter and a document number, worked out from the purchase flag, the
 * prefix of the reference, and the receipt or voucher behind the line. There are two sets of
 * rules: the kept kind, written once in C++ and once as SQL, and DocumentKinds, which builds its
 * SQL fragments in the constructor and uses them to read, update and delete lines. Within each set
 * the C++ and SQL forms must test in the same order, or one line would get two answers. Parameters
 * are bound by position, so their lists must follow the order of the markers in the finished
 * statement.
 */
#include "accounts/LineTypes.h"
#include "accounts/cashbooks/CashKept.h"

#include "accounts/Postings.h"
#include "db/Connection.h"

#include <QStringList>

namespace raridi::accounts {

// `feeHeadRows` must name the rows d1 and end inside a WHERE clause, because an AND follows it.
// The outer statement must read Voucherdetail without an alias. The result is text: the highest
// Sno of the matching rows, or null when none match, as MAX is then null and joining '' to null
// stays null.
QString receiptOfLineSql(const QString &feeHeadRows)
{
    // The fee-head rows' side is written as their index on the reference holds it
    // (Moneydetail1_Fromno_ref), so that each line finds its rows through the index.
    return QStringLiteral("(SELECT '' || MAX(d1.Sno) %1 AND %2 = %3)")
        .arg(feeHeadRows, referenceSql(QStringLiteral("d1.Fromno")), referenceSql(QStringLiteral("Voucherdetail.Voucherno")));
}

const std::vector<std::pair<QString, QString>> &keptPrefixes()
{
    // Both readers go through this list from its end, so if one prefix began with another, the
    // later entry would win. The prefixes must be upper-case ASCII, as beginsWith folds only the
    // line's text.
    static const std::vector<std::pair<QString, QString>> prefixes = {
        {QStringLiteral("ELOAN"), QStringLiteral("N")}, {QStringLiteral("ESALARY"), QStringLiteral("R")}, {QStringLiteral("LIB"), QStringLiteral("L")}};
    return prefixes;
}

namespace {

bool isAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// The text with the blanks around it dropped, as SQL's trim() drops them.
QString blanksTrimmed(const QString &text)
{
    // QString::trimmed() would not do here: it also drops tabs and line ends.
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

// Whether the trimmed text begins with the prefix (upper-case letters), ASCII letters
// compared without regard to case.
bool beginsWith(const QString &trimmed, const QString &prefix)
{
    if (trimmed.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        const char16_t c = trimmed.at(i).unicode();
        // Only a to z are folded: 'e' (101) becomes 'E' (69), and other characters are compared as
        // they are.
        const char16_t upper = c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
        if (upper != prefix.at(i).unicode())
            return false;
    }
    return true;
}

} // namespace

// The first rule that applies decides: purchase flag, reference prefix, voucher, then an Mno
// beginning with L. A line that meets none keeps the default type with number "0". keptLineKindSql
// states the same order in SQL, so the two must be changed together.
LineKind keptLineKind(const std::optional<QString> &reference, const std::optional<QString> &mno, bool voucher,
                      bool purchaseLine)
{
    LineKind k;
    if (purchaseLine) {
        k.type = QStringLiteral("P");
        // A purchase line without a reference keeps its number unset, which differs from the "0"
        // given further down.
        if (reference)
            k.number = blanksTrimmed(*reference);
        return k;
    }
    if (reference) {
        const QString ref = blanksTrimmed(*reference);
        // Case folding here covers ASCII only, so a reference with other characters is marked as
        // not certain, even if a prefix then matches.
        k.certain = isAscii(ref);
        const auto &prefixes = keptPrefixes();
        for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it) {
            if (beginsWith(ref, it->first)) {
                k.type = it->second;
                // For " lib 42 " the trimmed text is "lib 42"; LIB matches, the rest is " 42" and
                // the number is "42".
                k.number = blanksTrimmed(ref.mid(it->first.size()));
                return k;
            }
        }
    }
    k.number = QStringLiteral("0");
    if (voucher) {
        k.type = QStringLiteral("V");
        return k;
    }
    if (mno) {
        const QString m = blanksTrimmed(*mno);
        // Only the first character of Mno is looked at, so only that one can make the answer
        // uncertain.
        if (!m.isEmpty() && m.at(0).unicode() >= 0x80)
            k.certain = false;
        if (!m.isEmpty() && (m.at(0) == QLatin1Char('L') || m.at(0) == QLatin1Char('l')))
            k.type = QStringLiteral("L");
    }
    return k;
}

// The statement yields the type and the number of one line. `params` is emptied and refilled, but
// the last marker, Detailno, is left for the caller to append.
QString keptLineKindSql(bool vouchers, bool purchase, db::Params &params)
{
    // A constant false condition stands in when vouchers are not to be looked at, so the statement
    // does not name the Voucher table at all.
    const QString isVoucher = vouchers ? QStringLiteral("Mno IN (SELECT v.Mno FROM Voucher v WHERE v.Mno IS NOT NULL)")
                                       : QStringLiteral("1 = 0");
    const QString isPurchase = purchase ? QStringLiteral("Purchase = 1") : QStringLiteral("1 = 0");
    const auto &prefixes = keptPrefixes();
    QString kindSql = QStringLiteral("CASE WHEN %1 THEN 'P'").arg(isPurchase);
    QString numberSql = QStringLiteral("CASE WHEN %1 THEN trim(Voucherno)").arg(isPurchase);
    params.clear();
    const QString ref = referenceSql(QStringLiteral("Voucherno"));
    for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it) {
        const QString match = QStringLiteral(" WHEN substr(%1, 1, %2) = upper(?) THEN ").arg(ref).arg(it->first.size());
        kindSql += match + QStringLiteral("?");
        // SQL counts characters from 1, so the text after LIB starts at position 4, the prefix
        // length plus one.
        numberSql += match + QStringLiteral("trim(substr(trim(Voucherno), %1))").arg(it->first.size() + 1);
        params.push_back(it->first);
        params.push_back(it->second);
    }
    // The number expression follows the whole type expression, so its prefixes are bound in a
    // second pass. With three prefixes that makes 6 + 3 values, and Detailno is the tenth.
    for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it)
        params.push_back(it->first);
    kindSql += QStringLiteral(" WHEN %1 THEN 'V' WHEN upper(substr(trim(Mno), 1, 1)) = 'L' THEN 'L' ELSE '' END").arg(isVoucher);
    numberSql += QStringLiteral(" ELSE '0' END");
    return QStringLiteral("SELECT ") + kindSql + QStringLiteral(", ") + numberSql + QStringLiteral(" FROM Voucherdetail WHERE Detailno = ?");
}

// ---- the kinds data verification gives every line ---------------------------------------

const std::vector<std::pair<QString, QString>> &documentPrefixes()
{
    // These letters are not those of keptPrefixes: ESALARY gives E here and R there, so the two
    // lists cannot stand in for each other.
    static const std::vector<std::pair<QString, QString>> prefixes = {
        {QStringLiteral("FEE"), QStringLiteral("A")},     {QStringLiteral("MFEE"), QStringLiteral("D")},
        {QStringLiteral("ESALARY"), QStringLiteral("E")}, {QStringLiteral("OPBAL"), QStringLiteral("O")},
        {QStringLiteral("PURCHASE"), QStringLiteral("P")}, {QStringLiteral("SALE"), QStringLiteral("S")},
        {QStringLiteral("FDIS"), QStringLiteral("F")},    {QStringLiteral("ELOAN"), QStringLiteral("N")},
        {QStringLiteral("LIB"), QStringLiteral("L")},     {QStringLiteral("OPDUE"), QStringLiteral("B")}};
    return prefixes;
}

namespace {

// The fee-head rows of receipts that exist and have items: a line under their reference
// is its receipt's.
const char *const kReceiptFeeHeadRows =
    "FROM Moneydetail1 d1 JOIN [Money] m ON m.Sno = d1.Sno "
    "WHERE EXISTS (SELECT 1 FROM Moneydetail d WHERE d.Sno = d1.Sno)";

} // namespace

// A source that is switched off becomes a constant that never matches, so its table or column is
// not named in the SQL. Lines that only this source would explain then come out with an empty
// kind.
DocumentKinds::DocumentKinds(const DocumentKindSources &sources)
{
    // The prefixes are tried from the last: the last one a reference begins with decides.
    const auto &prefixes = documentPrefixes();
    const QString ref = referenceSql(QStringLiteral("Voucherno"));
    QString prefixType = QStringLiteral("CASE");
    QString prefixNumber = QStringLiteral("CASE");
    // Kept apart because the type expression takes two values for each prefix and the number
    // expression one: 20 and 10 for the ten prefixes.
    db::Params typeParams, numberParams;
    for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it) {
        const QString when = QStringLiteral(" WHEN substr(%1, 1, %2) = ? THEN ").arg(ref).arg(it->first.size());
        prefixType += when + QStringLiteral("?");
        prefixNumber += when + QStringLiteral("trim(substr(trim(Voucherno), %1))").arg(it->first.size() + 1);
        typeParams.push_back(it->first);
        typeParams.push_back(it->second);
        numberParams.push_back(it->first);
    }
    prefixType += QStringLiteral(" ELSE '' END");
    prefixNumber += QStringLiteral(" END");
    const QString purchase = sources.purchase ? QStringLiteral("Purchase = 1") : QStringLiteral("1 = 0");
    const QString receipt = sources.receipts ? receiptOfLineSql(QString::fromLatin1(kReceiptFeeHeadRows)) : QStringLiteral("NULL");
    const QString voucher = sources.vouchers ? QStringLiteral("Mno IN (SELECT v.Mno FROM Voucher v WHERE v.Mno IS NOT NULL)")
                                             : QStringLiteral("1 = 0");

    // Six columns, read by position in kindOf: purchase flag, type by prefix, number by prefix,
    // receipt, voucher flag and the trimmed reference.
    columns_ = QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END, %2, %3, %4, CASE WHEN %5 THEN 1 ELSE 0 END, trim(Voucherno)")
                   .arg(purchase, prefixType, prefixNumber, receipt, voucher);
    columnParams_ = typeParams;
    columnParams_.insert(columnParams_.end(), numberParams.begin(), numberParams.end());

    // The same choice in SQL, as kindOf makes it.
    kindSql_ = QStringLiteral("CASE WHEN %1 THEN 'P' ELSE COALESCE(NULLIF(%2, ''), CASE WHEN %3 IS NOT NULL THEN 'M' "
                              "WHEN %4 THEN 'V' ELSE '' END) END")
                   .arg(purchase, prefixType, receipt, voucher);
    // The type expression occurs once in kindSql_, so its values are needed once. The final ELSE
    // '' keeps the kind from being null, which the comparisons with '' below depend on.
    kindParams_ = typeParams;
    numberSql_ = QStringLiteral("CASE WHEN %1 THEN trim(Voucherno) WHEN %2 <> '' THEN %3 ELSE COALESCE(%4, CASE WHEN %5 THEN '0' END) END")
                     .arg(purchase, prefixType, prefixNumber, receipt, voucher);
    // numberSql_ tests the prefix type before it takes the prefix number, so the type values come
    // first, 30 in all.
    numberParams_ = typeParams;
    numberParams_.insert(numberParams_.end(), numberParams.begin(), numberParams.end());
}

QString DocumentKinds::columns() const
{
    return columns_;
}

// `first` is the position at which the text of columns() begins in the row. A prefix outranks a
// receipt, and a receipt outranks a voucher; a line with none of them returns the default kind.
DocumentKind DocumentKinds::kindOf(const db::Recordset &rs, int first) const
{
    DocumentKind k;
    const auto text = [&rs](int i) { return rs.isNull(i) ? std::nullopt : std::optional<QString>(rs.text(i)); };
    const QString prefixed = rs.isNull(first + 1) ? QString() : rs.text(first + 1);
    if (rs.integer(first) == 1) {
        k.type = QStringLiteral("P");
        k.number = text(first + 5);
    } else if (!prefixed.isEmpty()) {
        k.type = prefixed;
        k.number = text(first + 2);
    } else if (!rs.isNull(first + 3)) {
        k.type = QStringLiteral("M");
        k.number = rs.text(first + 3);
    } else if (rs.integer(first + 4) == 1) {
        k.type = QStringLiteral("V");
        k.number = QStringLiteral("0");
    }
    return k;
}

void DocumentKinds::typeLines(db::Connection &cnn, const std::vector<qint64> &lines) const
{
    if (lines.empty())
        return;
    // The kind expression stands in both the SET and the WHERE part, so its values are bound
    // twice, around the number's values and the line: 20 + 30 + 1 + 20 for each row. A line of
    // empty kind keeps the Billtype and Billno it has.
    db::Batch b(cnn, QStringLiteral("UPDATE Voucherdetail SET Billtype = %1, Billno = %2 WHERE Detailno = ? AND %1 <> ''")
                         .arg(kindSql_, numberSql_));
    for (qint64 line : lines) {
        db::Params row = kindParams_;
        row.insert(row.end(), numberParams_.begin(), numberParams_.end());
        row.push_back(line);
        row.insert(row.end(), kindParams_.begin(), kindParams_.end());
        b.add(row);
    }
    b.finish();
}

// The kind is worked out again inside the DELETE, so a listed line that has a document by then
// stays. Sources switched off at construction matter here: without vouchers, a line known only by
// its voucher has an empty kind and is deleted.
qint64 DocumentKinds::removeLinesOfNoDocument(db::Connection &cnn, const std::vector<qint64> &lines) const
{
    if (lines.empty())
        return 0;
    cashKeptDropped(cnn);
    db::Batch b(cnn, QStringLiteral("DELETE FROM Voucherdetail WHERE Detailno = ? AND %1 = ''").arg(kindSql_));
    for (qint64 line : lines) {
        // The line comes first here, as Detailno stands before the kind expression in this
        // statement.
        db::Params row{line};
        row.insert(row.end(), kindParams_.begin(), kindParams_.end());
        b.add(row);
    }
    return b.finish();
}

} // namespace raridi::accounts
