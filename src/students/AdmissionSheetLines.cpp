// A pupil's own lines on her class's sheets (attendance, exam results, regular test
// results), which go with her admission when it is deleted.

#include "students/ModStudentAdmission.h"

#include "common/UserLog.h"
#include "db/TakeForChange.h"

#include <QStringList>

namespace raridi::students {

namespace {

// A kind of sheet that marks pupils one line each: its header and lines, the number both
// keep, the header's count of lines, the user log's word for it and the clerk's.
struct MarkingSheet {
    const char *header, *lines, *key, *count, *auditType, *words;
    std::vector<qint64> PupilSheetLines::*numbers;
};

const MarkingSheet kMarkingSheets[] = {
    {"SAttendance", "SAttendancedetail", "Sno", "Nitem", "Student Attendance", "Attendance Sheet No",
     &PupilSheetLines::attendance},
    {"Result", "Resultdetail", "Resultno", "noofitems", "Exam Result", "Exam Result Sheet No",
     &PupilSheetLines::results},
    {"TestResult", "TestResultdetail", "TestResultno", "noofitems", "RegularTest TestResult",
     "Regular Test Result Sheet No", &PupilSheetLines::tests},
};

} // namespace

QStringList pupilSheetLineTables()
{
    QStringList out;
    for (const MarkingSheet &k : kMarkingSheets)
        out << QString::fromLatin1(k.lines);
    return out;
}

PupilSheetLines pupilSheetLines(db::Connection &cnn, qint64 admissionNo)
{
    PupilSheetLines out;
    for (const MarkingSheet &k : kMarkingSheets) {
        auto rs = cnn.query(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE Admissionno = ? ORDER BY %1")
                                .arg(QString::fromLatin1(k.key), QString::fromLatin1(k.lines)),
                            {admissionNo});
        while (rs.next())
            (out.*k.numbers).push_back(rs.integer(0));
    }
    return out;
}

QString pupilSheetLinesWords(const QString &studentName, const PupilSheetLines &lines)
{
    QStringList kinds;
    for (const MarkingSheet &k : kMarkingSheets) {
        const std::vector<qint64> &numbers = lines.*k.numbers;
        if (numbers.empty())
            continue;
        QStringList n;
        for (qint64 v : numbers)
            n << QString::number(v);
        kinds << QString::fromLatin1(k.words) + QLatin1Char(' ') + n.join(QStringLiteral(", "));
    }
    QString list = kinds.join(QStringLiteral(", "));
    if (kinds.size() > 1) {
        const QString last = kinds.takeLast();
        list = kinds.join(QStringLiteral(", ")) + QStringLiteral(" And ") + last;
    }
    return QStringLiteral("Student %1 Is Marked On %2: Her Lines There Are Deleted With Her")
        .arg(studentName.trimmed(), list);
}

void takePupilOffSheets(db::Connection &cnn, qint64 admissionNo, const PupilSheetLines &lines)
{
    for (const MarkingSheet &k : kMarkingSheets) {
        const QString header = QString::fromLatin1(k.header), key = QString::fromLatin1(k.key),
                      table = QString::fromLatin1(k.lines);
        for (const qint64 sheet : lines.*k.numbers) {
            // The sheet first, as its correction takes it: a correction saving it at this
            // moment is waited for, and what it wrote is read below.
            const bool stands = db::takeForChange(cnn, header, key, key + QStringLiteral(" = ?"), {sheet});
            cnn.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND Admissionno = ?").arg(table, key),
                     {sheet, admissionNo});
            if (!stands)
                continue;
            cnn.exec(QStringLiteral("UPDATE %1 SET %2 = (SELECT COUNT(*) FROM %3 WHERE %4 = ?) WHERE %4 = ?")
                         .arg(header, QString::fromLatin1(k.count), table, key),
                     {sheet, sheet});
            db::stampChange(cnn, header, key + QStringLiteral(" = ?"), {sheet});
            common::WriteUserLog(cnn, QString::fromLatin1(k.auditType), QString::number(sheet),
                                 common::UserLogAction::Modified);
        }
        // Nothing is left naming her.
        cnn.exec(QStringLiteral("DELETE FROM %1 WHERE Admissionno = ?").arg(table), {admissionNo});
    }
}

} // namespace raridi::students
