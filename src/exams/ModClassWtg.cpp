/*
 * Lists, adds and deletes the weightage an exam carries for a class. An add hands its duplicate
 * test and its insert to detail::saveInTransaction, which joins them with the audit row, while a
 * delete opens its own transaction and writes the audit row itself. Both identify the row in the
 * audit by the text rowNumber builds.
 */
#include "exams/ModClassWtg.h"

#include "common/UserLog.h"

namespace raridi::exams {

namespace {

const QString kRecordType = QStringLiteral("Class Exam Waitage");

// Class 5 and exam 2 give "5/2"; the table itself is searched by the two codes, not by this text.
QString rowNumber(qint64 classCode, qint64 examNo)
{
    return QString::number(classCode) + QLatin1Char('/') + QString::number(examNo);
}

} // namespace

std::vector<ClassWtgRow> listClassWeightages(db::Connection &cnn)
{
    std::vector<ClassWtgRow> rows;
    auto rs = cnn.query(QStringLiteral(
        "SELECT Class.Class, Exam.Examname, ClassWtgdetail.WTG, ClassWtgdetail.Classcode, ClassWtgdetail.Examno "
        "FROM (ClassWtgdetail LEFT JOIN Class ON ClassWtgdetail.Classcode = Class.Classcode) "
        "LEFT JOIN Exam ON ClassWtgdetail.Examno = Exam.Examno "
        "ORDER BY ClassWtgdetail.Classcode, ClassWtgdetail.Examno"));
    // The braces fill ClassWtgRow by position, so its fields and the SELECT must keep the same
    // order.
    while (rs.next())
        rows.push_back({rs.text(0), rs.text(1), rs.number(2), qint64(rs.number(3)), qint64(rs.number(4))});
    return rows;
}

ExamSaveOutcome addClassWeightage(db::Connection &cnn, qint64 classCode, qint64 examNo, double weightage)
{
    const QString number = rowNumber(classCode, examNo);
    return detail::saveInTransaction(
        cnn, kRecordType, number,
        [&]() -> std::optional<ExamRefusal> {
            if (cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM ClassWtgdetail WHERE Classcode = ? AND Examno = ?"),
                           {classCode, examNo})
                    .toLongLong() > 0)
                return ExamRefusal{QStringLiteral("Please Class Waitage Not Allowed ???"), QStringLiteral("Text1"), true};
            return std::nullopt;
        },
        [&] {
            cnn.exec(QStringLiteral("INSERT INTO ClassWtgdetail (Classcode, Examno, WTG) VALUES (?, ?, ?)"),
                     {classCode, examNo, weightage});
            // Reports the row as created: a pair already stored was refused by the check above.
            return true;
        });
}

void deleteClassWeightage(db::Connection &cnn, qint64 classCode, qint64 examNo)
{
    db::Transaction tx(cnn);
    cnn.exec(QStringLiteral("DELETE FROM ClassWtgdetail WHERE Classcode = ? AND Examno = ?"), {classCode, examNo});
    common::WriteUserLog(cnn, kRecordType, rowNumber(classCode, examNo), common::UserLogAction::Deleted);
    tx.commit();
}

} // namespace raridi::exams
