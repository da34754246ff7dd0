/*
 * Reads the account groups the books select on and builds the SQL conditions that decide which
 * ledger lines are cash. The condition texts hold question marks, and the caller binds the groups
 * in the order the marks stand in. The list of moneyless sources feeds both the SQL test and its
 * C++ twin, so the two change together.
 */
#include "accounts/cashbooks/BookSettings.h"

#include "accounts/Postings.h"
#include "common/Lookup.h"

namespace raridi::accounts {

std::optional<qint64> bookGroupSetting(db::Connection &cnn, const char *field)
{
    const QVariant v = common::GetRaridiField(QString::fromLatin1(field), cnn);
    if (!v.isValid())
        return std::nullopt;
    // An empty or non-numeric text leaves ok false and counts as no setting, not as group 0.
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

db::Param bookGroupParam(const std::optional<qint64> &group) { return group ? db::Param(*group) : db::Param(); }

std::optional<qint64> cashGroup(db::Connection &cnn)
{
    auto rs = cnn.query(QStringLiteral("SELECT Acctype FROM Party WHERE Pcode = ?"), {kCashAccount});
    // A missing cash account and one whose group is NULL both fall through to the setting.
    if (rs.next() && !rs.isNull(0))
        return rs.integer(0);
    return bookGroupSetting(cnn, "CashAccno");
}

const QStringList &noMoneyStudentSources()
{
    // Entries must be five capitals: the SQL compares five characters, and the C++ loop reads
    // s.at(0) to s.at(4).
    static const QStringList sources{QStringLiteral("SFDIS"), QStringLiteral("OPBAL"), QStringLiteral("SOPDU")};
    return sources;
}

bool studentPostingTakesMoney(const QString &mno, qint64 voucherType)
{
    if (voucherType != 0)
        return false;
    // The first five letters as the SQL's upper() compares them: only a plain letter
    // has another case that matches.
    if (mno.size() < 5)
        return true;
    const auto plainUpper = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= u'a' && u <= u'z' ? char16_t(u - 0x20) : u;
    };
    // "sfdis12" matches "SFDIS" in all five places and gives false; "SFDXX1" stops at the fourth
    // letter and goes on to the next source.
    for (const QString &s : noMoneyStudentSources()) {
        int i = 0;
        while (i < 5 && plainUpper(mno.at(i)) == s.at(i).unicode())
            ++i;
        if (i == 5)
            return false;
    }
    return true;
}

QString studentCashPosting(const QString &alias)
{
    static const QString list = [] {
        QStringList quoted;
        for (const QString &s : noMoneyStudentSources())
            quoted << QLatin1Char('\'') + s + QLatin1Char('\'');
        return quoted.join(QStringLiteral(", "));
    }();
    return QStringLiteral("(COALESCE(%1.Vchtype, 0) = 0 AND substr(upper(%1.Mno), 1, 5) NOT IN (%2))").arg(alias, list);
}

QString voucherCashLine()
{
    return QStringLiteral("(D.Mno IN (SELECT V.Mno FROM Voucher V) AND COALESCE(P.Acctype, ?) <> ?)");
}

QString documentCashLine()
{
    // The document's student posting is looked for among the lines of its reference
    // (the ledger's index on Mno), the voucher headers by their numbers.
    return QStringLiteral("(P.Acctype = ? AND substr(upper(D.Mno), 1, 5) <> 'OPBAL' "
                          "AND D.Mno NOT IN (SELECT V.Mno FROM Voucher V WHERE V.Mno IS NOT NULL) "
                          "AND NOT EXISTS (SELECT 1 FROM Voucherdetail S JOIN Party SP ON SP.Pcode = S.Pcode "
                          "WHERE S.Mno = D.Mno AND S.Cramount <> 0 AND SP.Acctype = ? AND ")
        + studentCashPosting(QStringLiteral("S")) + QStringLiteral("))");
}

} // namespace raridi::accounts
