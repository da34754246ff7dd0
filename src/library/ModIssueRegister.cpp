/*
 * Builds the issue and return register as rows of text, one for each book line of an issue, from a
 * single query over the issue tables and the masters they refer to. Headings and cells match only
 * by position, so a column added or moved must change alike in the SELECT, the cell reads and the
 * heading list.
 */
#include "library/ModIssueRegister.h"

namespace raridi::library {

QStringList issueRegisterHeadings()
{
    return {QStringLiteral("ISSUE NO"),          QStringLiteral("ISSUE DATE"), QStringLiteral("BOOK NO"),
            QStringLiteral("BOOK TITLE"),        QStringLiteral("CATEGORY"),   QStringLiteral("ISSUED TO STUDENT"),
            QStringLiteral("CLASS"),             QStringLiteral("ROLL NO"),    QStringLiteral("DUE DATE"),
            QStringLiteral("RETURN DATE")};
}

std::vector<QStringList> issueReturnRegister(db::Connection &cnn, const Date &from, const Date &to, LoanStatus status)
{
    // The inner join gives a row per book, so an issue of three books fills three rows. The left
    // joins keep a row whose book, category, student or class is not found.
    QString sql = QStringLiteral(
        "SELECT i.Issueno, i.Issuedate, b.Bookserialno, b.Title, c.Category, a.Studentname, k.Class, a.Rollno, "
        "d.Duedate, d.Returndate FROM BookIssue i "
        "INNER JOIN BookIssuedetail d ON d.Issueno = i.Issueno "
        "LEFT JOIN Bookmaster b ON b.Pno1 = d.Pno1 "
        "LEFT JOIN Category c ON c.Categoryno = b.Category "
        "LEFT JOIN Admission a ON a.Admissionno = i.Admissionno "
        "LEFT JOIN Class k ON k.Classcode = a.Classcode "
        "WHERE i.Issuedate >= ? AND i.Issuedate <= ?");
    if (status == LoanStatus::Pending)
        sql += QStringLiteral(" AND d.Return = 0");
    else if (status == LoanStatus::Returned)
        sql += QStringLiteral(" AND d.Return <> 0");
    // Appended last because ORDER BY must follow the status condition; for All no condition is
    // added.
    sql += QStringLiteral(" ORDER BY i.Issuedate, i.Issueno, d.Lineid");
    std::vector<QStringList> rows;
    auto rs = cnn.query(sql, {from, to});
    auto day = [](const Date &d) { return d.isNull() ? QString() : d.format(QStringLiteral("dd/MM/yy")); };
    while (rs.next())
        rows.push_back({rs.text(0), day(rs.date(1)), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6),
                        rs.text(7), day(rs.date(8)), day(rs.date(9))});
    return rows;
}

} // namespace raridi::library
