#include "helpers/CRUFLVQFN/plugin/QRB.h"

#include "common/AmountInWords.h"
#include "common/VoucherRef.h"

#include <QRegularExpression>
#include <exception>

namespace raridi::CRUFLVQFN {

namespace {

// A table or field name as the program writes it: a plain name, bracketed or not.
// Names reach the statement as text, so nothing else is let in.
bool isPlainName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*|\\[[A-Za-z_][A-Za-z0-9_]*\\])$"));
    return re.match(name).hasMatch();
}

} // namespace

Money QRB::StudentDues(qint64 Admno, const Date &Pdate)
{
    if (!cnn_.isOpen() || Pdate.isNull())
        return Money();
    try {
        auto rs = cnn_.query(
            QStringLiteral("SELECT SUM(Voucherdetail.Dramount) AS Dramount, SUM(Voucherdetail.Cramount) AS Cramount "
                           "FROM Admission INNER JOIN Voucherdetail ON Admission.Pcode = Voucherdetail.Pcode "
                           "WHERE val(Admission.Admissionno) = ? AND Voucherdetail.Mdate < ?"),
            {Admno, Pdate});
        if (!rs.next())
            return Money();
        const Money debit = rs.money(QStringLiteral("Dramount"));
        const Money credit = rs.money(QStringLiteral("Cramount"));
        return credit < debit ? debit - credit : Money();
    } catch (const std::exception &) {
        return Money();
    }
}

QString QRB::CodeStr(const QString &Strfield, const QString &Intfield, qint64 IntValue, const QString &Tbl)
{
    const QString field = Strfield.trimmed(), key = Intfield.trimmed(), table = Tbl.trimmed();
    if (!cnn_.isOpen() || !isPlainName(field) || !isPlainName(key) || !isPlainName(table))
        return {};
    try {
        auto rs = cnn_.query(QStringLiteral("SELECT %1 FROM %2 WHERE val(%3) = ?").arg(field, table, key), {IntValue});
        if (!rs.next() || rs.isNull(0))
            return {};
        return rs.text(0);
    } catch (const std::exception &) {
        return {};
    }
}

QString QRB::VCHREFNO(const QString &P_Mno)
{
    // The ledgers' own rule, but for the fee discount entries: report layouts show
    // their references as stored.
    if (P_Mno.trimmed().startsWith(QLatin1String("SFDIS"), Qt::CaseInsensitive))
        return P_Mno.trimmed();
    try {
        return common::SourceToVoucherRef(P_Mno, cnn_);
    } catch (const std::exception &) {
        return P_Mno.trimmed();
    }
}

QString QRB::FeeReceiptNo(const QString &P_Mno)
{
    try {
        return common::FindReceiptNoByFromNo(P_Mno, cnn_);
    } catch (const std::exception &) {
        return {};
    }
}

QString QRB::InWords(double rp)
{
    Money amount;
    try {
        amount = Money::fromDouble(rp);
    } catch (const std::exception &) {
        amount = Money();
    }
    return common::AmountInWords(amount);
}

QString QRB::Convert(const QString &T)
{
    static const QRegularExpression re(QStringLiteral("^[1-9][0-9]?$"));
    if (!re.match(T).hasMatch())
        return {};
    return common::TwoDigitWords(qint64(T.toInt()));
}

QString QRB::SuperTrim(const QString &txt)
{
    return common::CollapseSpaces(txt);
}

QString QRB::ConString(const db::ConnectionInfo &P_cnnStr)
{
    cnn_.close();
    cnn_ = db::Connection();
    try {
        cnn_ = db::Connection::open(P_cnnStr);
    } catch (const std::exception &) {
        cnn_ = db::Connection(); // stays closed until a later ConString succeeds
    }
    return {};
}

int QRB::CloseCon()
{
    cnn_.close();
    return 0;
}

} // namespace raridi::CRUFLVQFN
