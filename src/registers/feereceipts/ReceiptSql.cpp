#include "registers/feereceipts/ReceiptSql.h"

namespace raridi::registers::feereceipts {

ReceiptQuery::ReceiptQuery(const Date &from, const Date &to)
{
    conditions_ << QStringLiteral("m.Sdate BETWEEN ? AND ?");
    params_ = {from, to};
}

ReceiptQuery &ReceiptQuery::items()
{
    items_ = true;
    return *this;
}

ReceiptQuery &ReceiptQuery::lines()
{
    items_ = lines_ = true;
    return *this;
}

ReceiptQuery &ReceiptQuery::receiptLines()
{
    receiptLines_ = true;
    return *this;
}

ReceiptQuery &ReceiptQuery::student()
{
    student_ = true;
    return *this;
}

ReceiptQuery &ReceiptQuery::receiptClass()
{
    receiptClass_ = true;
    return *this;
}

ReceiptQuery &ReceiptQuery::where(const QString &condition, const db::Params &params)
{
    conditions_ << condition;
    params_.insert(params_.end(), params.begin(), params.end());
    return *this;
}

QString ReceiptQuery::select(const QString &columns, const QString &tail) const
{
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM [Money] m");
    if (student_)
        sql += QStringLiteral(" LEFT JOIN Admission a ON a.Admissionno = m.Admissionno"
                              " LEFT JOIN Class c ON c.Classcode = a.Classcode"
                              " LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode");
    if (receiptClass_)
        sql += QStringLiteral(" LEFT JOIN Class rc ON rc.Classcode = m.Classcode");
    if (items_)
        sql += QStringLiteral(" LEFT JOIN Moneydetail d ON d.Sno = m.Sno");
    if (lines_)
        sql += QStringLiteral(" LEFT JOIN Moneydetail1 l ON l.Sno = d.Sno AND l.Tono = d.Tono AND l.Type = d.Type");
    if (receiptLines_)
        sql += QStringLiteral(" INNER JOIN Moneydetail1 l ON l.Sno = m.Sno");
    sql += QStringLiteral(" WHERE ") + conditions_.join(QStringLiteral(" AND "));
    if (!tail.isEmpty())
        sql += QLatin1Char(' ') + tail;
    return sql;
}

QString ReceiptQuery::everyLine(const QString &columns)
{
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Moneydetail1 l");
}

} // namespace raridi::registers::feereceipts
