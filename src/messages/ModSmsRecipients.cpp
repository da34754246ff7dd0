/*
 * Builds the recipient lists of the bulk SMS screen and gathers the ticked numbers. Each list
 * function puts one SELECT together from shared pieces of SQL and runs it through read, which
 * fills the rows by column position. Values are bound, not written into the text, so they must be
 * added in the order in which their question marks appear. Tables that may be absent are looked up
 * with hasTable before a query names them.
 */
#include "messages/ModSmsRecipients.h"

#include <QRegularExpression>

namespace raridi::messages {

namespace {

// The five columns must stay in the order of RecipientRow's fields, since read goes by position.
// The LEFT JOINs keep students without a class or city. The blank at the end separates the text
// from the WHERE that follows.
const char *const kStudentSelect =
    "SELECT Admission.Studentname, Class.Class, Admission.Mobile, City.City, Admission.Fathername "
    "FROM (Admission LEFT JOIN Class ON Admission.Classcode = Class.Classcode) "
    "LEFT JOIN City ON Admission.City = City.Citycode ";

// Tests the length only, so ten characters with letters among them pass; collectMobileNumbers
// tests for digits.
const char *const kMobileCondition = "length(Admission.Mobile) = 10 AND Admission.Mobile IS NOT NULL";

// Gives the placeholders of an IN list: 3 makes "?, ?, ?".
QString marks(int n)
{
    QStringList m(n, QStringLiteral("?"));
    return m.join(QStringLiteral(", "));
}

std::vector<RecipientRow> read(db::Connection &cnn, const QString &sql, const db::Params &params)
{
    std::vector<RecipientRow> out;
    auto rs = cnn.query(sql, params);
    auto text = [&rs](int i) { return rs.isNull(i) ? QString() : rs.text(i); };
    while (rs.next())
        out.push_back({text(0), text(1), text(2), text(3), text(4)});
    return out;
}

// "Class.Class IN (...)" with the names bound.
QString classCondition(const QStringList &classes, db::Params &params)
{
    // Adds to `params` as it builds the text, so it must be called where its condition stands
    // among the other bound ones.
    for (const QString &c : classes)
        params.push_back(c);
    return QStringLiteral(" AND Class.Class IN (%1)").arg(marks(int(classes.size())));
}

// A Transfer mark that is Null counts as 0, so the student is continued.
QString statusCondition(StudentStatus status)
{
    switch (status) {
    case StudentStatus::Continued: return QStringLiteral(" AND COALESCE(Admission.Transfer, 0) = 0");
    case StudentStatus::NotContinued: return QStringLiteral(" AND COALESCE(Admission.Transfer, 0) <> 0");
    case StudentStatus::Any: break;
    }
    return {};
}

} // namespace

StudentStatus statusOf(bool continuedTicked, bool notContinuedTicked)
{
    if (continuedTicked && !notContinuedTicked)
        return StudentStatus::Continued;
    if (notContinuedTicked && !continuedTicked)
        return StudentStatus::NotContinued;
    return StudentStatus::Any;
}

bool hasTable(db::Connection &cnn, const QString &table)
{
    // Each database keeps its own catalogue of tables. Both sides are lowered because PostgreSQL
    // folds unquoted names to lower case while SQLite keeps them as written.
    const QString sql = cnn.backend() == db::Backend::SQLite
                            ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)")
                            : QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE "
                                             "table_schema = current_schema() AND lower(table_name) = lower(?)");
    return cnn.scalar(sql, {table}).toLongLong() > 0;
}

std::vector<RecipientRow> listAllRecipients(db::Connection &cnn)
{
    // The CASE puts students without a class last on both databases; by itself SQLite sorts Null
    // first and PostgreSQL last.
    return read(cnn,
                QString::fromLatin1(kStudentSelect) + QStringLiteral("WHERE ") + QString::fromLatin1(kMobileCondition) +
                    QStringLiteral(" ORDER BY CASE WHEN Class.Classcode IS NULL THEN 1 ELSE 0 END, Class.Classcode, Admission.Admissionno"),
                {});
}

std::vector<RecipientRow> listRecipientsByClass(db::Connection &cnn, const QStringList &classes, StudentStatus status)
{
    db::Params params;
    QString sql = QString::fromLatin1(kStudentSelect) + QStringLiteral("WHERE ") + QString::fromLatin1(kMobileCondition);
    sql += classCondition(classes, params);
    sql += statusCondition(status);
    sql += QStringLiteral(" ORDER BY CASE WHEN Class.Classcode IS NULL THEN 1 ELSE 0 END, Class.Classcode, Admission.Admissionno");
    return read(cnn, sql, params);
}

std::vector<RecipientRow> listRecipientsWithDues(db::Connection &cnn, const QStringList &classes, StudentStatus status)
{
    // The balance of each chosen student's own account (in paise), summed over that
    // account's ledger lines through the index on Pcode: a join with the sums of every
    // account makes PostgreSQL scan those sums once per student.
    db::Params params;
    QString sql = QString::fromLatin1(kStudentSelect) + QStringLiteral("WHERE ") + QString::fromLatin1(kMobileCondition);
    sql += classCondition(classes, params);
    sql += statusCondition(status);
    // Debits of 150000 and credits of 100000 paise leave 50000, so the student is listed; a
    // balance of 0 or a credit is not. Without ledger lines the sum is Null, which is not above 0
    // either.
    sql += QStringLiteral(" AND (SELECT SUM(Voucherdetail.Dramount - Voucherdetail.Cramount) FROM Voucherdetail "
                          "WHERE Voucherdetail.Pcode = Admission.Pcode) > 0"
                          " ORDER BY CASE WHEN Class.Classcode IS NULL THEN 1 ELSE 0 END, Class.Classcode, Admission.Admissionno");
    return read(cnn, sql, params);
}

std::vector<RecipientRow> listAbsentRecipients(db::Connection &cnn, const QStringList &classes, const Date &day)
{
    db::Params params;
    QString sql = QString::fromLatin1(kStudentSelect) + QStringLiteral("WHERE ") +
                  QString::fromLatin1(kMobileCondition) + QStringLiteral(" AND COALESCE(Admission.Transfer, 0) = 0");
    sql += classCondition(classes, params);
    // Without both tables there can be no present mark, so the condition is left out and all
    // continued students of the classes are listed.
    if (hasTable(cnn, QStringLiteral("SAttendance")) && hasTable(cnn, QStringLiteral("SAttendancedetail"))) {
        // Absence is the lack of a "P", not a mark of its own: a student on no sheet of that day
        // is listed, and one "P" on any sheet takes the student off.
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM SAttendancedetail INNER JOIN SAttendance "
                              "ON SAttendance.Sno = SAttendancedetail.Sno WHERE SAttendancedetail.Admissionno = "
                              "Admission.Admissionno AND SAttendancedetail.Attendance = 'P' AND "
                              "SAttendance.Attendancedate = ?)");
        // Added after the class names, because its question mark comes after theirs.
        params.push_back(day);
    }
    sql += QStringLiteral(" ORDER BY CASE WHEN Class.Classcode IS NULL THEN 1 ELSE 0 END, Class.Classcode, Admission.Admissionno");
    return read(cnn, sql, params);
}

std::vector<RecipientRow> listRecipientsByBus(db::Connection &cnn, const QStringList &stops, const QStringList &buses)
{
    // The inner joins need all three tables. Naming a missing one would make the query fail, so
    // the list is empty instead.
    for (const char *t : {"Busstudent", "Busstop", "Busmaster"})
        if (!hasTable(cnn, QString::fromLatin1(t)))
            return {};
    db::Params params;
    // The same five positions as in the student lists, with the stop in the second and the bus
    // number in the fourth.
    QString sql = QStringLiteral(
                      "SELECT Admission.Studentname, Busstop.Busstop, Admission.Mobile, Busmaster.Busno, "
                      "Admission.Fathername FROM ((Admission INNER JOIN Busstudent ON Admission.Admissionno = "
                      "Busstudent.Admissionno) INNER JOIN Busstop ON Busstudent.Busstop = Busstop.Busstopno) "
                      "INNER JOIN Busmaster ON Busstudent.Busserialno = Busmaster.Busserialno WHERE ") +
                  QString::fromLatin1(kMobileCondition);
    // Stops are bound before buses, as their conditions stand in the text.
    for (const QString &s : stops)
        params.push_back(s);
    sql += QStringLiteral(" AND Busstop.Busstop IN (%1)").arg(marks(int(stops.size())));
    for (const QString &b : buses)
        params.push_back(b);
    sql += QStringLiteral(" AND Busmaster.Busno IN (%1)").arg(marks(int(buses.size())));
    sql += QStringLiteral(" ORDER BY Busstop.Busstop, Admission.Studentname, Admission.Admissionno");
    return read(cnn, sql, params);
}

std::optional<Date> parseAttendanceDate(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern captures day, month, year, while QDate takes them the other way round.
    // "31/2/2024" fits the pattern but is no valid date, so it is refused below.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return Date(d);
}

// A ticked row whose number is not ten digits is passed over without a message. Repeated numbers
// stay, so two rows with one number give it twice; with nothing ticked the result is empty.
QString collectMobileNumbers(const std::vector<std::pair<bool, QString>> &rows)
{
    static const QRegularExpression tenDigits(QStringLiteral("^[0-9]{10}$"));
    QStringList out;
    for (const auto &[ticked, mobile] : rows)
        if (ticked && tenDigits.match(mobile).hasMatch())
            out << mobile;
    return out.join(QLatin1Char(','));
}

} // namespace raridi::messages
