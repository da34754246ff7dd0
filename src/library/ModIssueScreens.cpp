/*
 * Reads what the issue and return screens display and supplies the SQL of their pick lists;
 * nothing here writes to the database. A card number is first turned into an admission number,
 * which then selects the member's details, the books still out and the line to be returned. Rows
 * leave as plain text lists addressed by position, so the order of columns in each SELECT is part
 * of the contract with the code that shows them. A line counts as not returned when its Return is
 * 0 or null.
 */
#include "library/ModIssueScreens.h"

#include "db/Money.h"
#include "masters/RowReading.h"

namespace raridi::library {

// Callers must keep the two empty answers apart: 0 means there was nothing to look up, while
// nullopt means a real number was asked for and no card has it. The query runs only for a value of
// at least 1.
std::optional<qint64> cardToAdmissionNo(db::Connection &cnn, const QString &cardText)
{
    const double n = db::val(cardText);
    if (n < 1)
        return qint64(0);
    // The cast drops a fraction, so a value of 12.7 looks up card 12.
    auto rs = cnn.query(QStringLiteral("SELECT Admissionno FROM Library WHERE Cardno = ?"), {qint64(n)});
    if (!rs.next())
        return std::nullopt;
    return rs.integer(0);
}

// Goes through the text lookup so both share one rule. value_or folds "no such card" into the same
// 0 that a number below 1 gives, so a caller who must tell them apart needs cardToAdmissionNo.
qint64 cardHolder(db::Connection &cnn, qint64 cardNo) { return cardToAdmissionNo(cnn, QString::number(cardNo)).value_or(0); }

// The student decides whether there is a result at all: an unknown admission number gives nullopt
// before the card is read. City, state, class and section are left joined, so a student lacking
// one of them is still found.
std::optional<MemberDetail> memberDetail(db::Connection &cnn, qint64 admissionNo, qint64 cardNo)
{
    auto rs = cnn.query(
        QStringLiteral("SELECT a.Studentname, a.Fathername, a.Mothername, a.Address1, a.Address2, ci.City, st.State, "
                       "a.Pincode, a.Phone, a.Registrationno, c.Class, se.Section, a.Rollno FROM Admission a "
                       "LEFT JOIN City ci ON ci.Citycode = a.City LEFT JOIN State st ON st.Statecode = a.State "
                       "LEFT JOIN Class c ON c.Classcode = a.Classcode "
                       "LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode WHERE a.Admissionno = ?"),
        {admissionNo});
    if (!rs.next())
        return std::nullopt;
    MemberDetail m;
    m.studentName = rs.text(0);
    // Column 0 is the name, and columns 1 to 12 go into labels in SELECT order, so label 0 is the
    // father and label 11 the roll number. Inserting a column shifts every label after it.
    for (int i = 1; i <= 12; ++i)
        m.labels << rs.text(i);
    // Validity belongs to the card, not the student, hence the second query. When no card has the
    // number, validUpto keeps its default and the member is still returned.
    auto v = cnn.query(QStringLiteral("SELECT Validupto FROM Library WHERE Cardno = ?"), {cardNo});
    if (v.next())
        m.validUpto = v.date(0);
    return m;
}

std::vector<QStringList> booksNotReturned(db::Connection &cnn, qint64 admissionNo)
{
    // COALESCE makes a line whose Return was never set count as still out. The author and
    // publisher are left joined so that a lent book without them stays in the list.
    auto rs = cnn.query(
        QStringLiteral("SELECT i.Issueno, i.Issuedate, b.Title, a.Authorname, p.Publishername, b.edition, b.Noofpages, "
                       "b.price FROM BookIssuedetail d JOIN BookIssue i ON i.Issueno = d.Issueno "
                       "LEFT JOIN Bookmaster b ON b.Pno1 = d.Pno1 LEFT JOIN Author a ON a.Authorno = b.Authorno "
                       "LEFT JOIN Publisher p ON p.Publisherno = b.Publisherno "
                       "WHERE COALESCE(d.Return, 0) = 0 AND i.Admissionno = ? ORDER BY i.Issueno, d.Lineid"),
        {admissionNo});
    return masters::readRows<QStringList>(std::move(rs), [](const db::Recordset &rs) -> QStringList {
        // Pages and price are tested for null so that an unknown value shows as blank rather than
        // as a number.
        return {rs.text(0), rs.date(1).toString(), rs.text(2), rs.text(3), rs.text(4), rs.text(5),
                rs.isNull(6) ? QString() : rs.text(6), rs.isNull(7) ? QString() : rs.money(7).toString()};
    });
}

// The result has seven cells whether or not the book exists, so a caller can fill its seven boxes
// without checking the size first.
QStringList bookDetail(db::Connection &cnn, qint64 pno1)
{
    auto rs = cnn.query(QStringLiteral("SELECT a.Authorname, p.Publishername, b.Bookserialno, b.Isbnno, b.edition, "
                                       "b.Noofpages, b.price FROM Bookmaster b "
                                       "LEFT JOIN Author a ON a.Authorno = b.Authorno "
                                       "LEFT JOIN Publisher p ON p.Publisherno = b.Publisherno WHERE b.Pno1 = ?"),
                        {pno1});
    if (!rs.next())
        return QStringList(7);
    QStringList groups;
    // The groups hang on the book's serial number, column 2 of the first query, and not on pno1.
    // That column is read only for this lookup; its place in the result is taken by the joined
    // groups.
    auto g = cnn.query(QStringLiteral("SELECT r.Recomended FROM BookRecomended br JOIN Recomended r "
                                      "ON r.Recomendedno = br.RecomendedFor WHERE br.Bookserialno = ? ORDER BY br.Lineno"),
                       {rs.integer(2)});
    while (g.next())
        groups << g.text(0);
    return {rs.text(0),
            rs.text(1),
            groups.join(QStringLiteral(", ")),
            rs.text(3),
            rs.text(4),
            rs.isNull(5) ? QString() : rs.text(5),
            rs.isNull(6) ? QString() : rs.money(6).toString()};
}

namespace {

// A stored issue or return as its list shows it: the number, the date, then the
// student's name, class, roll and registration numbers, father and mother as read.
QStringList storedRow(const db::Recordset &rs)
{
    // Both list queries below share this reader, so they must select the same eight columns in the
    // same order; a column changed in one has to change in the other and here.
    return {rs.text(0), rs.date(1).toString(), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6), rs.text(7)};
}

} // namespace

std::vector<QStringList> listBookIssues(db::Connection &cnn)
{
    return masters::readRows<QStringList>(
        cnn.query(QStringLiteral("SELECT i.Issueno, i.Issuedate, a.Studentname, c.Class, a.Rollno, a.Registrationno, "
                                 "a.Fathername, a.Mothername FROM BookIssue i "
                                 "JOIN Admission a ON a.Admissionno = i.Admissionno "
                                 "JOIN Class c ON c.Classcode = a.Classcode ORDER BY i.Issueno")),
        storedRow);
}

std::vector<QStringList> listBookReturns(db::Connection &cnn)
{
    // The left join keeps a return in the list when the student's class is not found; its class
    // cell then has no stored value to show.
    return masters::readRows<QStringList>(
        cnn.query(QStringLiteral("SELECT r.Returnno, r.Returndate, a.Studentname, c.Class, a.Rollno, a.Registrationno, "
                                 "a.Fathername, a.Mothername FROM BookReturn r "
                                 "JOIN Admission a ON a.Admissionno = r.Admissionno "
                                 "LEFT JOIN Class c ON c.Classcode = a.Classcode ORDER BY r.Returnno")),
        storedRow);
}

std::vector<QStringList> returnLinesShown(db::Connection &cnn, qint64 returnNo)
{
    auto rs = cnn.query(QStringLiteral("SELECT p.Pname, d.Issuedate, d.Duedate, d.Latedays, d.Latefineper, d.LateFine, "
                                       "d.Discount, d.NetFine, d.Issueno, d.Pno1, d.Issuelineid FROM BookReturndetail d "
                                       "LEFT JOIN Product p ON p.Pno1 = d.Pno1 WHERE d.Returnno = ? ORDER BY d.Issuelineid"),
                        {returnNo});
    return masters::readRows<QStringList>(std::move(rs), [](const db::Recordset &rs) -> QStringList {
        // Cells 8 to 10 are the issue number, product number and issue line, which tie a shown
        // line back to the loan it closed.
        return {rs.text(0), rs.date(1).toString(), rs.date(2).toString(), QString::number(rs.number(3)),
                rs.money(4).toString(), rs.money(5).toString(), rs.money(6).toString(), rs.money(7).toString(),
                rs.text(8), rs.text(9), rs.text(10)};
    });
}

// Returns the statement instead of rows, with the number written into the text, since a bare
// string carries no bound parameters. Keep the argument an integer type: a text put in with arg
// would become part of the SQL.
QString pendingPickListSql(qint64 admissionNo)
{
    // The admission number comes from the card, as a number: no typed text.
    return QStringLiteral("SELECT d.Pno1, d.Issueno, i.Issuedate, p.Pname, d.Duedate, d.Lineid FROM BookIssue i "
                          "JOIN BookIssuedetail d ON d.Issueno = i.Issueno JOIN Product p ON p.Pno1 = d.Pno1 "
                          "WHERE i.Admissionno = %1 AND COALESCE(d.Return, 0) = 0 ORDER BY i.Issuedate, d.Lineid")
        .arg(admissionNo);
}

std::optional<ReturnCandidate> returnCandidate(db::Connection &cnn, qint64 admissionNo, qint64 lineId, qint64 pno1)
{
    // A positive lineId means a line was picked and is looked up directly. Otherwise the first row
    // of the sorted query is taken: with copies of one book lent on 3 May and 10 May and both
    // still out, the 3 May line is the candidate.
    auto rs = lineId > 0
                  ? cnn.query(QStringLiteral("SELECT d.Lineid, d.Issueno, i.Issuedate, d.Duedate FROM BookIssuedetail d "
                                             "JOIN BookIssue i ON i.Issueno = d.Issueno WHERE d.Lineid = ?"),
                              {lineId})
                  : cnn.query(QStringLiteral("SELECT d.Lineid, d.Issueno, i.Issuedate, d.Duedate FROM BookIssuedetail d "
                                             "JOIN BookIssue i ON i.Issueno = d.Issueno WHERE i.Admissionno = ? "
                                             "AND d.Pno1 = ? AND COALESCE(d.Return, 0) = 0 "
                                             "ORDER BY i.Issuedate, d.Issueno, d.Lineid"),
                              {admissionNo, pno1});
    if (!rs.next())
        return std::nullopt;
    return ReturnCandidate{rs.integer(0), rs.integer(1), rs.date(2), rs.date(3)};
}

std::optional<BookMatch> findBookByText(db::Connection &cnn, const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool numeric = false;
    const qint64 n = t.toLongLong(&numeric);
    // A number that matches no product falls through to the title search, so a book titled "1984"
    // is still found by typing 1984, unless a book has that product number, which then wins.
    if (numeric) {
        auto rs = cnn.query(QStringLiteral("SELECT Pno1, Title FROM Bookmaster WHERE Pno1 = ?"), {n});
        if (rs.next())
            return BookMatch{rs.integer(0), rs.text(1)};
    }
    // The typed text was trimmed above and the stored title is trimmed here, so outer spaces on
    // either side do not prevent a match. The whole title must match, not a part of it.
    auto rs = cnn.query(QStringLiteral("SELECT Pno1, Title FROM Bookmaster WHERE upper(trim(Title)) = upper(?)"), {t});
    if (rs.next())
        return BookMatch{rs.integer(0), rs.text(1)};
    return std::nullopt;
}

QString cardPickListSql()
{
    // The inner joins leave out a card whose student, or whose student's class, is not found.
    return QStringLiteral("SELECT l.Cardno, a.Studentname, c.Class, a.Rollno, a.Registrationno, a.Fathername, "
                          "a.Mothername FROM Library l JOIN Admission a ON a.Admissionno = l.Admissionno "
                          "JOIN Class c ON c.Classcode = a.Classcode ORDER BY l.Cardno");
}

namespace {
// An amount column as "########0.00" (paise are whole and not below 0 in a lot).
QString money(const char *field)
{
    const QString f = QStringLiteral("COALESCE(%1, 0)").arg(QLatin1String(field));
    return QLatin1Char('(') + f + QStringLiteral(" / 100) || '.' || CASE WHEN ") + f +
           QStringLiteral(" % 100 < 10 THEN '0' ELSE '' END || (") + f + QStringLiteral(" % 100)");
}
} // namespace

QString bookPickListSql()
{
    // The list starts from Stock, so a title appears once for each stock row that passes the
    // filter, and stock without a Bookmaster row drops out. Product number breaks ties between
    // equal titles to keep the order steady.
    return QStringLiteral("SELECT s.Pno1, b.Title, ") + money("s.mrp") + QStringLiteral(", ") + money("s.Netrate") +
           QStringLiteral(
               ", s.Qty, b.edition, b.Noofpages, a.Authorname, p.Publishername, pa.Pname, c.Category FROM Stock s "
               "JOIN Bookmaster b ON b.Pno1 = s.Pno1 LEFT JOIN Author a ON a.Authorno = b.Authorno "
               "LEFT JOIN Party pa ON pa.Pcode = b.Supplier LEFT JOIN Publisher p ON p.Publisherno = b.Publisherno "
               "LEFT JOIN Category c ON c.Categoryno = b.Category WHERE s.Stock = 2 ORDER BY b.Title, s.Pno1");
}

} // namespace raridi::library
