/*
 * Three lookups by admission number. studentAccount folds the optional of findStudentAccount into
 * 0, so a caller that must tell a missing student from one without an account needs the optional
 * form.
 */
#include "students/StudentLookup.h"

namespace raridi::students {

std::optional<qint64> findStudentAccount(db::Connection &cnn, qint64 admissionNo)
{
    auto rs = cnn.query(QStringLiteral("SELECT Pcode FROM Admission WHERE Admissionno = ?"), {admissionNo});
    if (!rs.next())
        return std::nullopt;
    return rs.integer(0);
}

qint64 studentAccount(db::Connection &cnn, qint64 admissionNo)
{
    return findStudentAccount(cnn, admissionNo).value_or(0);
}

QString studentName(db::Connection &cnn, qint64 admissionNo)
{
    if (admissionNo <= 0)
        return QString();
    return cnn.scalar(QStringLiteral("SELECT Studentname FROM Admission WHERE Admissionno = ?"), {admissionNo}).toString();
}

} // namespace raridi::students
