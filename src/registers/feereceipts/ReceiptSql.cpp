/*
 * Assembles the SQL and bound values for reports over money receipts, and reads student records by
 * admission number. A ReceiptQuery gathers join flags, conditions and values; select() writes the
 * flagged joins in one fixed order, whatever the order of the calls, and changes nothing, so one
 * query can give several texts. Conditions and values must grow in step, the two dates first,
 * because the placeholders are matched by position.
 */
#include "registers/feereceipts/ReceiptSql.h"

#include "picklists/Criteria.h"

#include <algorithm>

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
    // The join of l refers to d, so asking for lines switches the items on as well.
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
    // Conditions are joined with AND, so one that contains OR needs its own parentheses.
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
    // This join uses the alias l too, so a query takes either lines() or receiptLines().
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

static QString studentsSql(const QString &columns)
{
    return QStringLiteral("SELECT ") + columns +
           QStringLiteral(" FROM Admission a LEFT JOIN Class c ON c.Classcode = a.Classcode"
                          " LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode");
}

void readEveryStudent(db::Connection &cnn, const QString &columns,
                      const std::function<void(qint64 number, const db::Recordset &rs)> &row)
{
    auto rs = cnn.query(studentsSql(columns));
    while (rs.next())
        row(rs.integer(0), rs);
}

void readStudentsOf(db::Connection &cnn, const QString &columns, const QSet<qint64> &numbers,
                    const std::function<void(qint64 number, const db::Recordset &rs)> &row)
{
    if (numbers.isEmpty())
        return;
    QString sql = studentsSql(columns);
    db::Params params;
    constexpr qsizetype kFewStudents = 500;
    if (numbers.size() <= kFewStudents) {
        QList<qint64> list(numbers.begin(), numbers.end());
        // A QSet has no fixed order; sorting gives the same numbers the same parameter order.
        std::sort(list.begin(), list.end());
        const picklists::InList in = picklists::inValues(db::Params(list.begin(), list.end()));
        sql += QStringLiteral(" WHERE a.Admissionno ") + in.sql;
        params = in.params;
    }
    auto rs = cnn.query(sql, params);
    // Column 0 must be the admission number. When the whole table was read, the set test drops the
    // students not asked for.
    while (rs.next())
        if (const qint64 number = rs.integer(0); numbers.contains(number))
            row(number, rs);
}

std::vector<std::pair<qint64, qint64>> numberSpans(qint64 low, qint64 high, int parts)
{
    // Subtracting as unsigned avoids signed overflow between distant ends; a reversed range is
    // caught before the result is used.
    const quint64 span = quint64(high) - quint64(low); // the numbers less one
    // 1 to 3 in 3 parts has a span of 2 and stays whole.
    if (high < low || parts < 2 || span < quint64(parts))
        return {{low, high}};
    const quint64 step = span / quint64(parts);
    std::vector<std::pair<qint64, qint64>> out;
    for (int i = 0; i < parts; ++i) {
        const quint64 first = quint64(low) + step * quint64(i);
        // 1 to 10 in 3 parts: the span 9 gives a step of 3, so 1-3, 4-6 and 7-10.
        out.emplace_back(qint64(first), i + 1 == parts ? high : qint64(first + step - 1));
    }
    return out;
}

std::optional<std::pair<qint64, qint64>> lineRowidEnds(db::Connection &cnn)
{
    auto rs = cnn.query(QStringLiteral("SELECT (SELECT MIN(rowid) FROM Moneydetail1), (SELECT MAX(rowid) FROM Moneydetail1)"));
    // On an empty table the query still returns a row, with NULL in it.
    if (!rs.next() || rs.isNull(0))
        return std::nullopt;
    return std::pair{rs.integer(0), rs.integer(1)};
}

} // namespace raridi::registers::feereceipts
