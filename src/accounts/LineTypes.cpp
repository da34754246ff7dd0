#include "accounts/LineTypes.h"

#include "accounts/Postings.h"
#include "db/Connection.h"

#include <QStringList>

namespace raridi::accounts {

void clearLineTypes(db::Connection &cnn)
{
    cnn.exec(QStringLiteral("UPDATE Voucherdetail SET Billtype = '', Billno = '0'"));
}

void typeVoucherLines(db::Connection &cnn)
{
    cnn.exec(QStringLiteral("UPDATE Voucherdetail SET Billtype = 'V' WHERE Mno IN (SELECT v.Mno FROM Voucher v WHERE v.Mno IS NOT NULL)"));
}

void typeReferencePrefix(db::Connection &cnn, const QString &prefix, const QString &type)
{
    cnn.exec(QStringLiteral("UPDATE Voucherdetail SET Billtype = ?, Billno = trim(substr(trim(Voucherno), %1)) "
                            "WHERE substr(%2, 1, %3) = upper(?)")
                 .arg(prefix.size() + 1)
                 .arg(referenceSql(QStringLiteral("Voucherno")))
                 .arg(prefix.size()),
             {type, prefix});
}

void typePurchaseLines(db::Connection &cnn)
{
    cnn.exec(QStringLiteral("UPDATE Voucherdetail SET Billtype = 'P', Billno = trim(Voucherno) WHERE Purchase = 1"));
}

void typeReceiptLines(db::Connection &cnn, const QString &feeHeadRows)
{
    const QString match = referenceSql(QStringLiteral("d1.Fromno")) + QStringLiteral(" = ")
        + referenceSql(QStringLiteral("Voucherdetail.Voucherno"));
    cnn.exec(QStringLiteral("UPDATE Voucherdetail SET Billtype = 'M', Billno = (SELECT '' || MAX(d1.Sno) %1 AND %2) "
                            "WHERE EXISTS (SELECT 1 %1 AND %2)")
                 .arg(feeHeadRows, match));
}

void typeLateFineLines(db::Connection &cnn)
{
    cnn.exec(QStringLiteral("UPDATE Voucherdetail SET Billtype = 'L' WHERE (Billtype IS NULL OR trim(Billtype) = '') "
                            "AND upper(substr(trim(Mno), 1, 1)) = 'L'"));
}

namespace {

// Whether the reference, blanks before it dropped and upper-cased as SQL does, may begin
// with the prefix (upper-case letters). Certain for references of plain letters, digits
// and signs; one with another character before the prefix is decided is a maybe.
bool mayBeginWith(const QString &reference, const QString &prefix)
{
    qsizetype at = 0;
    while (at < reference.size() && reference.at(at) == QLatin1Char(' '))
        ++at;
    for (qsizetype i = 0; i < prefix.size(); ++i, ++at) {
        if (at >= reference.size())
            return false;
        const char16_t c = reference.at(at).unicode();
        if (c >= 0x80)
            return true;
        const char16_t upper = c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
        if (upper != prefix.at(i).unicode())
            return false;
    }
    return true;
}

void addValue(db::Params &row, const QVariant &value)
{
    row.push_back(db::Param::fromVariant(value));
}

} // namespace

std::vector<qint64> typeKeptLines(db::Connection &cnn, bool vouchers, const std::vector<std::pair<QString, QString>> &prefixes,
                                  bool purchase)
{
    const QString isVoucher = vouchers ? QStringLiteral("Mno IN (SELECT v.Mno FROM Voucher v WHERE v.Mno IS NOT NULL)")
                                       : QStringLiteral("1 = 0");
    const QString isPurchase = purchase ? QStringLiteral("Purchase = 1") : QStringLiteral("1 = 0");
    // Most lines are told apart by their Mno and Purchase mark alone; a line whose
    // reference may begin with a prefix, or whose Mno may begin with "L", has its kind
    // and number worked out by the statements' own rules.
    db::Recordset rs = cnn.query(QStringLiteral("SELECT Detailno, Voucherno, Mno, Billtype, Billno, "
                                                "CASE WHEN %1 THEN 1 ELSE 0 END, CASE WHEN %2 THEN 1 ELSE 0 END, "
                                                "CASE WHEN %2 THEN trim(Voucherno) END FROM Voucherdetail ORDER BY Detailno")
                                     .arg(isVoucher, isPurchase));
    QString kindSql = QStringLiteral("CASE WHEN %1 THEN 'P'").arg(isPurchase);
    QString numberSql = QStringLiteral("CASE WHEN %1 THEN trim(Voucherno)").arg(isPurchase);
    db::Params params;
    const QString ref = referenceSql(QStringLiteral("Voucherno"));
    for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it) {
        const QString match = QStringLiteral(" WHEN substr(%1, 1, %2) = upper(?) THEN ").arg(ref).arg(it->first.size());
        kindSql += match + QStringLiteral("?");
        numberSql += match + QStringLiteral("trim(substr(trim(Voucherno), %1))").arg(it->first.size() + 1);
        params.push_back(it->first);
        params.push_back(it->second);
    }
    for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it)
        params.push_back(it->first);
    kindSql += QStringLiteral(" WHEN %1 THEN 'V' WHEN upper(substr(trim(Mno), 1, 1)) = 'L' THEN 'L' ELSE '' END").arg(isVoucher);
    numberSql += QStringLiteral(" ELSE '0' END");
    const QString exactSql = QStringLiteral("SELECT ") + kindSql + QStringLiteral(", ") + numberSql
        + QStringLiteral(" FROM Voucherdetail WHERE Detailno = ?");

    std::vector<qint64> untyped;
    std::optional<db::Batch> writes;
    while (rs.next()) {
        const qint64 line = rs.integer(0);
        bool maybe = false;
        if (!rs.isNull(1)) {
            const QString reference = rs.text(1);
            for (const auto &p : prefixes)
                maybe = maybe || mayBeginWith(reference, p.first);
        }
        if (!maybe && !rs.isNull(2)) {
            const QString mno = rs.text(2);
            qsizetype at = 0;
            while (at < mno.size() && mno.at(at) == QLatin1Char(' '))
                ++at;
            maybe = at < mno.size() && (mno.at(at).unicode() >= 0x80 || mno.at(at) == QLatin1Char('L') || mno.at(at) == QLatin1Char('l'));
        }
        QVariant kind;
        QVariant number;
        if (maybe) {
            db::Params p = params;
            p.push_back(line);
            db::Recordset exact = cnn.query(exactSql, p);
            exact.next();
            kind = exact.value(0);
            number = exact.value(1);
        } else if (rs.integer(6) == 1) {
            kind = QStringLiteral("P");
            number = rs.value(7);
        } else if (rs.integer(5) == 1) {
            kind = QStringLiteral("V");
            number = QStringLiteral("0");
        } else {
            kind = QString();
        }
        if (kind.isNull() || kind.toString().isEmpty()) {
            untyped.push_back(line);
            continue;
        }
        const auto differs = [&rs](int column, const QVariant &value) {
            return rs.isNull(column) != value.isNull() || (!value.isNull() && rs.text(column) != value.toString());
        };
        if (differs(3, kind) || differs(4, number)) {
            if (!writes)
                writes.emplace(cnn, QStringLiteral("UPDATE Voucherdetail SET Billtype = ?, Billno = ? WHERE Detailno = ?"));
            db::Params row;
            addValue(row, kind);
            addValue(row, number);
            row.push_back(line);
            writes->add(row);
        }
    }
    if (writes)
        writes->finish();
    return untyped;
}

void removeUntypedLines(db::Connection &cnn)
{
    cnn.exec(QStringLiteral("DELETE FROM Voucherdetail WHERE Billtype IS NULL OR trim(Billtype) = ''"));
}

} // namespace raridi::accounts
