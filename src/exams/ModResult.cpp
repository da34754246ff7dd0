#include "exams/ModResult.h"

#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/Date.h"

namespace raridi::exams {

namespace {

const QString kRecordType = QStringLiteral("Exam Result");
const QString kDuplicate = QStringLiteral("Duplicate Class Subject Result Not Allowed ???");

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

ExamRefusal info(const QString &message, const char *focus)
{
    return ExamRefusal{message, QString::fromLatin1(focus), true};
}

// A stored number as the boxes show it: plain decimals, empty when NULL.
QString storedNumber(const db::Recordset &rs, int i)
{
    return rs.isNull(i) ? QString() : Marks::fromDouble(rs.number(i)).text();
}

QString wholeText(const db::Recordset &rs, int i)
{
    return rs.isNull(i) ? QString() : QString::number(qint64(rs.number(i)));
}

qint64 sheetNumber(const QString &numberText)
{
    return qint64(db::val(numberText.trimmed()));
}

// The codes of the combination: a blank name stands for code 0.
struct Combination {
    qint64 session, exam, cls, subject, section;
};
Combination combinationOf(const ResultSheetEntry &e)
{
    return {blank(e.sessionName) ? 0 : e.sessionNo, blank(e.examName) ? 0 : e.examNo,
            blank(e.className) ? 0 : e.classCode, blank(e.subjectName) ? 0 : e.subcode,
            blank(e.sectionName) ? 0 : e.sectionCode};
}

bool fits(const GradeBand &b, Marks v)
{
    return b.min <= v && b.max >= v;
}

} // namespace

// ---- marks scheme, weighted marks and grades --------------------------------------

QString gradeLegend(const std::vector<GradeBand> &bands)
{
    QStringList items;
    for (const GradeBand &b : bands) {
        if (b.max != b.min)
            items << b.name + QLatin1Char('(') + b.min.text() + QLatin1Char('-') + b.max.text() +
                         QStringLiteral(") : ") + b.point.text();
        else
            items << b.name + QStringLiteral(" : ") + b.point.text();
    }
    return items.join(QStringLiteral(", "));
}

MarksScheme LoadSubjectMarksScheme(db::Connection &cnn, qint64 subcode, qint64 examNo)
{
    MarksScheme s;
    {
        auto rs = cnn.query(QStringLiteral("SELECT Subgroup, SubSection, Nonteaching FROM Subject WHERE Subcode = ?"),
                            {subcode});
        if (rs.next()) {
            s.subgroup = qint64(rs.number(0));
            s.subsection = qint64(rs.number(1));
            s.nonTeaching = rs.number(2) != 0;
        }
    }
    {
        auto rs = cnn.query(
            QStringLiteral("SELECT Fullmarks, Passmarks, Wtgper FROM Subjectdetail WHERE Subcode = ? AND Examno = ?"),
            {subcode, examNo});
        if (rs.next()) {
            s.fullMarks = storedNumber(rs, 0);
            s.passMarks = storedNumber(rs, 1);
            s.wtgPercent = storedNumber(rs, 2);
        }
    }
    auto rs = cnn.query(QStringLiteral("SELECT Gradeno, Gradename, Mingradeper, Maxgradeper, GradePoint, Remarks "
                                       "FROM Grade WHERE Subgroup = ? AND SubSection = ? ORDER BY Gradeno"),
                        {s.subgroup, s.subsection});
    while (rs.next())
        s.bands.push_back({qint64(rs.number(0)), rs.text(1), Marks::fromDouble(rs.number(2)),
                           Marks::fromDouble(rs.number(3)), Marks::fromDouble(rs.number(4)), rs.text(5)});
    if (subcode > 0) {
        Marks highest;
        for (const GradeBand &b : s.bands)
            highest = std::max(highest, b.point);
        if (Marks::fromText(s.fullMarks).isZero() && highest > Marks())
            s.fullMarks = highest.text();
        s.legend = gradeLegend(s.bands);
    }
    return s;
}

LineMarks ComputeResultLineMarks(const QString &marksText, Marks fullMarks, Marks wtgPercent, bool nonTeaching,
                                 const std::vector<GradeBand> &bands)
{
    LineMarks out;
    const Marks m = Marks::fromText(marksText);
    Marks percent;
    if (m > Marks()) {
        if (fullMarks > Marks())
            percent = Marks::percentOf(m, fullMarks);
        if (wtgPercent > Marks())
            out.weighted = Marks::weighted(m, wtgPercent).text();
    }
    if (percent > Marks() && !nonTeaching) {
        for (const GradeBand &b : bands)
            if (fits(b, percent)) {
                out.grade = b.name;
                out.point = b.point.text();
                out.remark = b.remarks;
            }
    } else {
        // The marks themselves against the limits; the band's point stands in WTG
        // (the CCE certificate reads it there).
        for (const GradeBand &b : bands)
            if (fits(b, m)) {
                out.grade = b.name;
                out.weighted = b.point.text();
                out.remark = b.remarks;
            }
    }
    return out;
}

bool LookupIndicatorGrade(db::Connection &cnn, double indicatorNo, WorkingLine &line)
{
    auto rs = cnn.query(QStringLiteral("SELECT Grade, gradepoint FROM DIndicator WHERE DIndicatorno = ?"), {indicatorNo});
    if (!rs.next())
        return false;
    const QString grade = rs.text(0);
    const Marks point = Marks::fromDouble(rs.number(1));
    if (Marks::fromText(line.marks).isZero() && point > Marks())
        line.marks = point.text();
    if (blank(line.grade) && !blank(grade))
        line.grade = grade;
    if (Marks::fromText(line.point).isZero() && point > Marks())
        line.point = point.text();
    return true;
}

// ---- records ------------------------------------------------------------------------

std::vector<ResultGridRow> FillResultGridWithClass(db::Connection &cnn, qint64 classCode, qint64 sectionCode)
{
    QString sql = QStringLiteral("SELECT Studentname, Registrationno, Rollno, Fathername, Admissionno FROM Admission "
                                 "WHERE Classcode = ? AND COALESCE(Transfer, 0) = 0");
    db::Params params{classCode};
    if (sectionCode > 0) {
        sql += QStringLiteral(" AND Sectioncode = ?");
        params.push_back(sectionCode);
    }
    sql += QStringLiteral(" ORDER BY CASE WHEN Rollno IS NULL THEN 1 ELSE 0 END, Rollno, Admissionno");
    std::vector<ResultGridRow> rows;
    auto rs = cnn.query(sql, params);
    while (rs.next()) {
        ResultGridRow r;
        r[kColStudent] = rs.text(0);
        r[kColRegdNo] = rs.text(1);
        r[kColRollNo] = wholeText(rs, 2);
        r[kColFather] = rs.text(3);
        r[kColAdmission] = wholeText(rs, 4);
        rows.push_back(r);
    }
    return rows;
}

std::array<QString, 4> ShowResultLineStudent(db::Connection &cnn, qint64 admissionNo)
{
    auto rs = cnn.query(QStringLiteral("SELECT Studentname, Registrationno, Rollno, Fathername FROM Admission "
                                       "WHERE Admissionno = ?"),
                        {admissionNo});
    if (!rs.next())
        return {};
    return {rs.text(0), rs.text(1), wholeText(rs, 2), rs.text(3)};
}

std::optional<ResultSheetRecord> findResultSheet(db::Connection &cnn, const QString &numberText)
{
    auto rs = cnn.query(
        QStringLiteral("SELECT r.Resultdate, r.Examno, Exam.Examname, r.Sessionno, se.[Session], r.Classcode, "
                       "Class.Class, r.Subcode, Subject.Subname, r.Sectioncode, sc.[Section], r.Examiner, "
                       "Empmaster.Empname, r.noofitems, r.Totalmarks, r.Passmarks, r.Remarks "
                       "FROM (((((Result r LEFT JOIN Exam ON r.Examno = Exam.Examno) "
                       "LEFT JOIN [Session] se ON r.Sessionno = se.Sessionno) "
                       "LEFT JOIN Class ON r.Classcode = Class.Classcode) "
                       "LEFT JOIN Subject ON r.Subcode = Subject.Subcode) "
                       "LEFT JOIN [Section] sc ON r.Sectioncode = sc.Sectioncode) "
                       "LEFT JOIN Empmaster ON r.Examiner = Empmaster.Empno WHERE r.Resultno = ?"),
        {sheetNumber(numberText)});
    if (!rs.next())
        return std::nullopt;
    ResultSheetRecord r;
    r.sheetDate = rs.isNull(0) ? QString() : rs.date(0).toString();
    r.examNo = qint64(rs.number(1));
    r.examName = r.examNo > 0 ? rs.text(2) : QString();
    r.sessionNo = qint64(rs.number(3));
    r.sessionName = r.sessionNo > 0 ? rs.text(4) : QString();
    r.classCode = qint64(rs.number(5));
    r.className = r.classCode > 0 ? rs.text(6) : QString();
    r.subcode = qint64(rs.number(7));
    r.subjectName = r.subcode > 0 ? rs.text(8) : QString();
    r.sectionCode = qint64(rs.number(9));
    r.sectionName = r.sectionCode > 0 ? rs.text(10) : QString();
    r.examiner = qint64(rs.number(11));
    r.examinerName = r.examiner > 0 ? rs.text(12) : QString();
    r.items = wholeText(rs, 13);
    r.fullMarks = storedNumber(rs, 14);
    r.passMarks = storedNumber(rs, 15);
    r.remarks = rs.text(16);
    return r;
}

std::vector<ResultGridRow> resultSheetLines(db::Connection &cnn, const QString &numberText)
{
    std::vector<ResultGridRow> rows;
    auto rs = cnn.query(QStringLiteral("SELECT a.Studentname, a.Registrationno, a.Rollno, a.Fathername, d.Obtained, "
                                       "d.Admissionno, d.Grade, d.Gradepoint, d.Credit, d.Remarks, d.Indicatorno "
                                       "FROM Resultdetail d LEFT JOIN Admission a ON d.Admissionno = a.Admissionno "
                                       "WHERE d.Resultno = ? ORDER BY d.Lineno"),
                        {sheetNumber(numberText)});
    while (rs.next()) {
        ResultGridRow r;
        r[kColStudent] = rs.text(0);
        r[kColRegdNo] = rs.text(1);
        r[kColRollNo] = wholeText(rs, 2);
        r[kColFather] = rs.text(3);
        r[kColMarks] = storedNumber(rs, 4);
        r[kColAdmission] = wholeText(rs, 5);
        r[kColGrade] = rs.text(6);
        r[kColPoint] = storedNumber(rs, 7);
        r[kColWeighted] = storedNumber(rs, 8);
        r[kColIndicator] = rs.text(9);
        r[kColIndicatorNo] = wholeText(rs, 10);
        rows.push_back(r);
    }
    return rows;
}

QString resultLinesStamp(db::Connection &cnn, const QString &numberText)
{
    QStringList parts;
    auto rs = cnn.query(QStringLiteral("SELECT Admissionno, Obtained, Grade, Gradepoint, Credit, Remarks, Indicatorno "
                                       "FROM Resultdetail WHERE Resultno = ? ORDER BY Lineno"),
                        {sheetNumber(numberText)});
    while (rs.next()) {
        QStringList cells;
        for (int c = 0; c < 7; ++c)
            cells << (rs.isNull(c) ? QStringLiteral("\x01") : (c == 2 || c == 5) ? rs.text(c) : storedNumber(rs, c));
        parts << cells.join(QLatin1Char('\x02'));
    }
    return parts.join(QLatin1Char('\x03'));
}

ListRows ListResultSheets(db::Connection &cnn)
{
    ListRows rows;
    auto rs = cnn.query(QStringLiteral(
        "SELECT r.Resultno, r.Resultdate, se.[Session], Exam.Examname, Class.Class, sc.[Section], Subject.Subname, "
        "r.Totalmarks, r.Passmarks, Empmaster.Empname, r.Remarks "
        "FROM (((((Result r LEFT JOIN [Session] se ON r.Sessionno = se.Sessionno) "
        "LEFT JOIN Exam ON r.Examno = Exam.Examno) "
        "LEFT JOIN Class ON r.Classcode = Class.Classcode) "
        "LEFT JOIN [Section] sc ON r.Sectioncode = sc.Sectioncode) "
        "LEFT JOIN Subject ON r.Subcode = Subject.Subcode) "
        "LEFT JOIN Empmaster ON r.Examiner = Empmaster.Empno "
        "ORDER BY CASE WHEN r.Resultdate IS NULL THEN 1 ELSE 0 END, r.Resultdate, r.Resultno"));
    while (rs.next())
        rows.push_back({wholeText(rs, 0), rs.isNull(1) ? QString() : rs.date(1).toString(), rs.text(2), rs.text(3),
                        rs.text(4), rs.text(5), rs.text(6), storedNumber(rs, 7), storedNumber(rs, 8), rs.text(9),
                        rs.text(10)});
    return rows;
}

bool FindDuplicateResultSheet(db::Connection &cnn, const ResultSheetEntry &e)
{
    const Combination c = combinationOf(e);
    auto rs = cnn.query(QStringLiteral("SELECT Resultno FROM Result WHERE Examno = ? AND Sessionno = ? AND "
                                       "Classcode = ? AND Subcode = ? AND Sectioncode = ? ORDER BY Resultno"),
                        {c.exam, c.session, c.cls, c.subject, c.section});
    const double number = db::val(e.number.trimmed());
    while (rs.next())
        if (rs.number(0) != number)
            return true;
    return false;
}

std::optional<ExamRefusal> checkResultSheet(db::Connection &cnn, const ResultSheetEntry &e, bool isNew,
                                            const std::optional<QString> &shownStamp)
{
    const QString number = e.number.trimmed();
    if (number.isEmpty())
        return info(QStringLiteral("Please Enter Serial No. ???"), "Text1");
    const double value = db::val(number);
    if (value == 0)
        return info(QStringLiteral("Serial No. Cannot Be Zero !!!"), "Text1");
    bool whole = false;
    const qint64 n = number.toLongLong(&whole);
    if (!whole || n <= 0)
        return info(QStringLiteral("Please Enter A Valid Serial No. !!!"), "Text1");
    if (Date::isBlankMask(e.sheetDate))
        return info(QStringLiteral("Please Enter Serial Date !!!"), "MaskEdBox1");
    if (blank(e.examName))
        return info(QStringLiteral("Please Enter Exam Name ???"), "Text23");
    if (blank(e.sessionName))
        return info(QStringLiteral("Please Enter Session ???"), "Text24");
    if (blank(e.className))
        return info(QStringLiteral("Please Enter Class Name ???"), "Text25");
    if (blank(e.subjectName))
        return info(QStringLiteral("Please Enter Subject Name ???"), "Text27");
    if (FindDuplicateResultSheet(cnn, e))
        return info(kDuplicate, "Text27");
    const bool stored =
        cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Result WHERE Resultno = ?"), {n}).toLongLong() > 0;
    if (isNew && stored)
        return info(QStringLiteral("Serial No. ") + QString::number(n) + QStringLiteral(" Already Saved ???"), "Text1");
    if (!isNew && shownStamp && resultLinesStamp(cnn, number) != *shownStamp)
        return info(QStringLiteral("Result Sheet Changed On Another Desktop ???"), "Text1");
    return std::nullopt;
}

ExamSaveOutcome SaveResultSheet(db::Connection &cnn, const ResultSheetEntry &e, bool isNew,
                                const std::optional<QString> &shownStamp)
{
    ExamSaveOutcome out = detail::saveInTransaction(
        cnn, kRecordType, e.number, [&] { return checkResultSheet(cnn, e, isNew, shownStamp); },
        [&] {
            const qint64 n = sheetNumber(e.number);
            cnn.exec(QStringLiteral("DELETE FROM Resultdetail WHERE Resultno = ?"), {n});
            db::Batch lines(cnn, QStringLiteral("INSERT INTO Resultdetail (Resultno, Admissionno, Obtained, Grade, "
                                                "Gradepoint, Credit, Remarks, Indicatorno) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const ResultLine &l : e.lines)
                lines.add({n, l.admissionNo, l.obtained.toDouble(),
                           blank(l.grade) ? db::Param() : db::Param(l.grade.trimmed()), l.gradePoint.toDouble(),
                           l.credit.toDouble(), blank(l.remarks) ? db::Param() : db::Param(l.remarks.trimmed()),
                           l.indicatorNo});
            lines.finish();
            const bool exists =
                cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Result WHERE Resultno = ?"), {n}).toLongLong() > 0;
            if (!exists)
                cnn.exec(QStringLiteral("INSERT INTO Result (Resultno, Sessionno, Examno, Classcode, Subcode, "
                                        "Sectioncode) VALUES (?, ?, ?, ?, ?, ?)"),
                         {n, e.sessionNo, e.examNo, e.classCode, e.subcode, e.sectionCode});
            const Combination c = combinationOf(e);
            const std::optional<Date> date = Date::isBlankMask(e.sheetDate) ? std::nullopt : Date::tryParse(e.sheetDate);
            cnn.exec(QStringLiteral("UPDATE Result SET Resultdate = ?, noofitems = ?, Sessionno = ?, Examno = ?, "
                                    "Classcode = ?, Subcode = ?, Sectioncode = ?, Examiner = ?, Totalmarks = ?, "
                                    "Passmarks = ? WHERE Resultno = ?"),
                     {date ? db::Param(*date) : db::Param(), qint64(e.lines.size()), c.session, c.exam,
                      c.cls, c.subject, c.section, e.examiner, e.fullMarks.toDouble(), e.passMarks.toDouble(), n});
            // An emptied remarks box keeps what is stored.
            if (!blank(e.remarks))
                cnn.exec(QStringLiteral("UPDATE Result SET Remarks = ? WHERE Resultno = ?"), {e.remarks.trimmed(), n});
            return !exists;
        });
    // Another desktop's sheet of the combination, stored between the check and the
    // write, is refused by the unique key.
    if (out.status == ExamSaveOutcome::Failed && out.error.contains(QLatin1String("Result_combination_u"),
                                                                    Qt::CaseInsensitive)) {
        out.status = ExamSaveOutcome::Refused;
        out.refusal = info(kDuplicate, "Text27");
    }
    return out;
}

masters::DeleteOutcome DeleteResultSheet(db::Connection &cnn, const QString &numberText)
{
    masters::DeleteOutcome out;
    const qint64 n = sheetNumber(numberText);
    try {
        db::Transaction tx(cnn);
        const bool exists =
            cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Result WHERE Resultno = ?"), {n}).toLongLong() > 0;
        if (exists)
            common::SaveToRecycleBin(cnn, common::RecycleCopy{QStringLiteral("EXAM RESULT"),
                                                              numberText.trimmed(),
                                                              QStringLiteral("Resultno"),
                                                              1,
                                                              QStringLiteral("Result"),
                                                              {{QStringLiteral("Resultdetail"),
                                                                QStringLiteral("Resultno"), 1, {}}}});
        cnn.exec(QStringLiteral("DELETE FROM Resultdetail WHERE Resultno = ?"), {n});
        cnn.exec(QStringLiteral("DELETE FROM Result WHERE Resultno = ?"), {n});
        if (exists)
            common::WriteUserLog(cnn, kRecordType, numberText.trimmed(), common::UserLogAction::Deleted);
        tx.commit();
        out.status = exists ? masters::DeleteOutcome::Deleted : masters::DeleteOutcome::NotFound;
    } catch (const db::Error &err) {
        out.status = masters::DeleteOutcome::Failed;
        out.message = err.message();
    }
    return out;
}

void addResultReferences()
{
    using common::addReference;
    const QString result = QStringLiteral("Result");
    addReference(QStringLiteral("Class"), QStringLiteral("Classcode"), result, QStringLiteral("Classcode"), result);
    addReference(QStringLiteral("[Section]"), QStringLiteral("Sectioncode"), result, QStringLiteral("Sectioncode"),
                 result);
    addReference(QStringLiteral("[Session]"), QStringLiteral("Sessionno"), result, QStringLiteral("Sessionno"), result);
}

} // namespace raridi::exams
