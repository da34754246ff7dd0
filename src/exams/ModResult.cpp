/*
 * Loads, checks, stores and deletes mark sheets of two sorts, exam results and regular test
 * results, through one set of functions steered by a SheetKind that holds the table names, field
 * names and messages. showSheet reads a sheet together with a text made from its lines. saveSheet
 * takes the stored row first, runs checkSheet and takes the masters and pupils, then rewrites the
 * lines and updates the header in the same transaction. Two stamps guard against overwriting
 * another desktop's work: the header's Changestamp number and the text from sheetLinesStamp. Apart
 * from the records, LoadSubjectMarksScheme supplies the grade bands with which
 * ComputeResultLineMarks turns marks into grade, point, weighted marks and remark.
 */
#include "exams/ModResult.h"

#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/Date.h"
#include "db/DocumentMoment.h"
#include "db/TakeForChange.h"
#include "masters/DocumentDelete.h"
#include "masters/RowReading.h"

#include <set>

namespace raridi::exams {

namespace {

// Fills two places in examSheetKind, so both audit texts of an exam sheet read the same; the test
// sheet has two different ones.
const QString kRecordType = QStringLiteral("Exam Result");
const QString kDuplicate = QStringLiteral("Duplicate Class Subject Result Not Allowed ???");

// Spaces alone count as blank, so a box holding only spaces is treated as not filled in.
bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

// The checks and the save build their refusals here; focus names the control the refusal belongs
// to, such as "Text1" for the serial number.
ExamRefusal info(const QString &message, const char *focus)
{
    return ExamRefusal{message, QString::fromLatin1(focus), true};
}

// A stored number as the boxes show it: plain decimals, empty when NULL.
QString storedNumber(const db::Recordset &rs, int i)
{
    // A stored 0 still gives a text while NULL gives none, so the two stay apart on the screen.
    return rs.isNull(i) ? QString() : Marks::fromDouble(rs.number(i)).text();
}

// The cast cuts off any fraction, so this suits codes and counts only; marks go through
// storedNumber.
QString wholeText(const db::Recordset &rs, int i)
{
    return rs.isNull(i) ? QString() : QString::number(qint64(rs.number(i)));
}

// A grid row begun with the student's cells, read from the record's first four fields
// (name, registration no., roll no., father's name).
ResultGridRow studentCells(const db::Recordset &rs)
{
    // The query has to select these four fields first and in this order; a caller's own fields
    // start at index 4.
    ResultGridRow r;
    r[kColStudent] = rs.text(0);
    r[kColRegdNo] = rs.text(1);
    r[kColRollNo] = wholeText(rs, 2);
    r[kColFather] = rs.text(3);
    return r;
}

// A code from field `i` and its name from the next; no name where there is no code.
void readCodeAndName(const db::Recordset &rs, int i, qint64 &code, QString &name)
{
    // The name must be selected directly after its code: findSheet passes 1, 3, 5, 7, 9 and 11 for
    // its six pairs. With a code of 0 or below, a name the join may have found is dropped.
    code = qint64(rs.number(i));
    name = code > 0 ? rs.text(i + 1) : QString();
}

// Gives the key the queries bind. It refuses nothing; checkSheet does the strict reading of the
// number, and saveSheet treats a result of 0 or below as no stored sheet.
qint64 sheetNumber(const QString &numberText)
{
    return qint64(db::val(numberText.trimmed()));
}

// The codes of the combination: a blank name stands for code 0.
struct Combination {
    qint64 session, exam, cls, subject, section;
};
// The name decides, not the code: if a class box was emptied but its code 7 is still held, the
// class counts as 0. findDuplicateSheet and the header UPDATE in saveSheet both go through here,
// so the combination that is compared is also the one that is stored.
Combination combinationOf(const ResultSheetEntry &e)
{
    return {blank(e.sessionName) ? 0 : e.sessionNo, blank(e.examName) ? 0 : e.examNo,
            blank(e.className) ? 0 : e.classCode, blank(e.subjectName) ? 0 : e.subcode,
            blank(e.sectionName) ? 0 : e.sectionCode};
}

// Both limits belong to the band. With bands 60-80 and 80-100 the value 80 fits both, and the
// loops in ComputeResultLineMarks then keep the later one.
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
        // A band with a range reads like "A(80-100) : 10"; one whose two limits are equal shows
        // only its name and point, "A : 10".
        if (b.max != b.min)
            items << b.name + QLatin1Char('(') + b.min.text() + QLatin1Char('-') + b.max.text() +
                         QStringLiteral(") : ") + b.point.text();
        else
            items << b.name + QStringLiteral(" : ") + b.point.text();
    }
    return items.join(QStringLiteral(", "));
}

// Reads in three steps that depend on each other: the subject gives its subgroup and subsection,
// subject and exam give the marks, and the subgroup and subsection pick the grade bands. A missing
// row is no error; its values stay as MarksScheme starts them.
MarksScheme LoadSubjectMarksScheme(db::Connection &cnn, qint64 subcode, qint64 examNo)
{
    MarksScheme s;
    {
        // The block ends this recordset before the next query is opened; the Subjectdetail read
        // below is enclosed for the same effect.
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
    // The order by Gradeno has an effect beyond display: where bands overlap, the one read last
    // wins in ComputeResultLineMarks, and gradeLegend lists them in this order.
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
        // Where the full marks read as zero, the highest grade point takes their place: bands with
        // points 10, 8 and 6 give full marks "10". Marks on record are left alone, and without a
        // band point above zero nothing is filled in.
        if (Marks::fromText(s.fullMarks).isZero() && highest > Marks())
            s.fullMarks = highest.text();
        s.legend = gradeLegend(s.bands);
    }
    return s;
}

// Works from its arguments alone, without the database. The percentage is found only with marks
// and full marks above zero, the weighted marks only with marks and weight above zero; otherwise
// they stay at zero and empty.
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
    // Marks of 45 out of 50 in a teaching subject are 90 percent, so the band around 90 gives
    // grade, point and remark. Zero marks, missing full marks or a non-teaching subject lead to
    // the other branch.
    if (percent > Marks() && !nonTeaching) {
        // The loop doesn't stop at the first fit, so the last fitting band decides. When no band
        // fits, grade, point and remark stay empty.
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
                // On this path out.point is not set, and a weighted value worked out above is
                // replaced once a band fits. Zero marks can still earn a grade here, from a band
                // whose limits include 0.
                out.grade = b.name;
                out.weighted = b.point.text();
                out.remark = b.remarks;
            }
    }
    return out;
}

// Returns false for an unknown indicator and leaves the line as it is. True means only that the
// indicator exists; the line may still be unchanged if its cells were already filled.
bool LookupIndicatorGrade(db::Connection &cnn, double indicatorNo, WorkingLine &line)
{
    auto rs = cnn.query(QStringLiteral("SELECT Grade, gradepoint FROM DIndicator WHERE DIndicatorno = ?"), {indicatorNo});
    if (!rs.next())
        return false;
    const QString grade = rs.text(0);
    const Marks point = Marks::fromDouble(rs.number(1));
    // Marks that read as zero count as not entered and take the indicator's point. What the line
    // already holds stays, and a point of zero or below fills in neither marks nor point.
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
    // COALESCE lets pupils through whose Transfer is NULL as well as those with 0; a plain
    // comparison with 0 would lose the NULL ones.
    QString sql = QStringLiteral("SELECT Studentname, Registrationno, Rollno, Fathername, Admissionno FROM Admission "
                                 "WHERE Classcode = ? AND COALESCE(Transfer, 0) = 0");
    db::Params params{classCode};
    // A section code of 0 lists the whole class, whatever section each pupil is in. The condition
    // and its parameter must be added together, as the parameters bind by position.
    if (sectionCode > 0) {
        sql += QStringLiteral(" AND Sectioncode = ?");
        params.push_back(sectionCode);
    }
    // Pupils without a roll number come last. The CASE states this outright because databases
    // differ in where they sort NULL; Admissionno settles equal roll numbers, so the order stays
    // the same from one load to the next.
    sql += QStringLiteral(" ORDER BY CASE WHEN Rollno IS NULL THEN 1 ELSE 0 END, Rollno, Admissionno");
    return masters::readRows<ResultGridRow>(cnn.query(sql, params), [](const db::Recordset &rs) {
        ResultGridRow r = studentCells(rs);
        r[kColAdmission] = wholeText(rs, 4);
        return r;
    });
}

// Gives name, registration number, roll number and father's name in that order, or four empty
// texts for an unknown admission number. Transferred pupils are found too, unlike in
// FillResultGridWithClass.
std::array<QString, 4> ShowResultLineStudent(db::Connection &cnn, qint64 admissionNo)
{
    auto rs = cnn.query(QStringLiteral("SELECT Studentname, Registrationno, Rollno, Fathername FROM Admission "
                                       "WHERE Admissionno = ?"),
                        {admissionNo});
    if (!rs.next())
        return {};
    return {rs.text(0), rs.text(1), wholeText(rs, 2), rs.text(3)};
}

// Built once and handed out by reference. The values are matched to the fields by position, so a
// new field in SheetKind needs its value at the same place here and in testSheetKind. Table and
// field names are put straight into the SQL text, so they must stay fixed texts and never come
// from input; entered values are bound as parameters.
const SheetKind &examSheetKind()
{
    static const SheetKind k{QStringLiteral("Result"),
                             QStringLiteral("Resultdetail"),
                             QStringLiteral("Resultno"),
                             QStringLiteral("Resultdate"),
                             QStringLiteral("Examno"),
                             QStringLiteral("Exam"),
                             QStringLiteral("Examname"),
                             QStringLiteral("Please Enter Exam Name ???"),
                             kDuplicate,
                             QStringLiteral("Result Sheet Changed On Another Desktop ???"),
                             QStringLiteral(" Already Saved ???"),
                             kRecordType,
                             kRecordType,
                             QStringLiteral("EXAM RESULT"),
                             true};
    return k;
}

// The last value is false here: a test line consists of pupil and marks only, so sheetLines,
// sheetLinesStamp and saveSheet leave out grade, point, credit, remarks and indicator.
const SheetKind &testSheetKind()
{
    static const SheetKind k{QStringLiteral("TestResult"),
                             QStringLiteral("TestResultdetail"),
                             QStringLiteral("TestResultno"),
                             QStringLiteral("TestResultdate"),
                             QStringLiteral("RegularTestno"),
                             QStringLiteral("RegularTest"),
                             QStringLiteral("RegularTestname"),
                             QStringLiteral("Please Enter RegularTest Name ???"),
                             QStringLiteral("Duplicate Class Subject TestResult Not Allowed ???"),
                             QStringLiteral("Test Result Sheet Changed On Another Desktop ???"),
                             QStringLiteral(" Already Saved ???"),
                             QStringLiteral("RegularTest TestResult"),
                             QStringLiteral("Regular-Test Result"),
                             QStringLiteral("TEST RESULT"),
                             false};
    return k;
}

namespace {
// The header with the names of its codes; %1 the header, %2 second key, %3 second
// table, %4 its name field.
QString headerJoins(const SheetKind &k)
{
    // The joins are LEFT joins so that a sheet with code 0, or whose master row is gone, is still
    // returned, just without that name. Callers rely on the aliases r, se and sc, and on the blank
    // at the end, since they append WHERE or ORDER BY directly.
    return QStringLiteral("FROM (((((%1 r LEFT JOIN %3 ON r.%2 = %3.%2) "
                          "LEFT JOIN [Session] se ON r.Sessionno = se.Sessionno) "
                          "LEFT JOIN Class ON r.Classcode = Class.Classcode) "
                          "LEFT JOIN Subject ON r.Subcode = Subject.Subcode) "
                          "LEFT JOIN [Section] sc ON r.Sectioncode = sc.Sectioncode) "
                          "LEFT JOIN Empmaster ON r.Examiner = Empmaster.Empno ")
        .arg(k.header, k.second, k.secondTable);
}
} // namespace

// Returns nothing for an unknown number. The fields are read by position, 0 to 17, so a change to
// the SELECT list means renumbering the reads below. A Changestamp of NULL is read as 0, just as
// checkSheet reads it, so a sheet never stamped compares equal to itself.
std::optional<ResultSheetRecord> findSheet(db::Connection &cnn, const SheetKind &k, const QString &numberText)
{
    auto rs = cnn.query(QStringLiteral("SELECT r.%1, r.%2, %3.%4, r.Sessionno, se.[Session], r.Classcode, "
                                       "Class.Class, r.Subcode, Subject.Subname, r.Sectioncode, sc.[Section], "
                                       "r.Examiner, Empmaster.Empname, r.noofitems, r.Totalmarks, r.Passmarks, "
                                       "r.Remarks, COALESCE(r.Changestamp, 0) ")
                                .arg(k.date, k.second, k.secondTable, k.secondName) +
                            headerJoins(k) + QStringLiteral("WHERE r.%1 = ?").arg(k.key),
                        {sheetNumber(numberText)});
    if (!rs.next())
        return std::nullopt;
    ResultSheetRecord r;
    r.sheetDate = rs.isNull(0) ? QString() : rs.date(0).toString();
    readCodeAndName(rs, 1, r.examNo, r.examName);
    readCodeAndName(rs, 3, r.sessionNo, r.sessionName);
    readCodeAndName(rs, 5, r.classCode, r.className);
    readCodeAndName(rs, 7, r.subcode, r.subjectName);
    readCodeAndName(rs, 9, r.sectionCode, r.sectionName);
    readCodeAndName(rs, 11, r.examiner, r.examinerName);
    r.items = wholeText(rs, 13);
    r.fullMarks = storedNumber(rs, 14);
    r.passMarks = storedNumber(rs, 15);
    r.remarks = rs.text(16);
    r.stamp = rs.integer(17);
    return r;
}

// A line whose pupil is no longer in Admission is kept: her name cells come back empty, but the
// admission number is taken from the line itself, so saving the sheet again doesn't lose her
// marks.
std::vector<ResultGridRow> sheetLines(db::Connection &cnn, const SheetKind &k, const QString &numberText)
{
    const QString extra = k.gradedLines ? QStringLiteral(", d.Grade, d.Gradepoint, d.Credit, d.Remarks, d.Indicatorno")
                                        : QString();
    auto rs = cnn.query(QStringLiteral("SELECT a.Studentname, a.Registrationno, a.Rollno, a.Fathername, d.Obtained, "
                                       "d.Admissionno%1 FROM %2 d LEFT JOIN Admission a "
                                       "ON d.Admissionno = a.Admissionno WHERE d.%3 = ? ORDER BY d.Lineno")
                            .arg(extra, k.detail, k.key),
                        {sheetNumber(numberText)});
    return masters::readRows<ResultGridRow>(std::move(rs), [&k](const db::Recordset &rs) {
        ResultGridRow r = studentCells(rs);
        r[kColMarks] = storedNumber(rs, 4);
        r[kColAdmission] = wholeText(rs, 5);
        if (k.gradedLines) {
            r[kColGrade] = rs.text(6);
            r[kColPoint] = storedNumber(rs, 7);
            r[kColWeighted] = storedNumber(rs, 8);
            r[kColIndicator] = rs.text(9);
            r[kColIndicatorNo] = wholeText(rs, 10);
        }
        return r;
    });
}

// Makes one text of the stored lines so that two states of a sheet can be compared for equality.
// Any changed cell, added or removed line or changed order gives another text; a sheet without
// lines gives an empty one.
QString sheetLinesStamp(db::Connection &cnn, const SheetKind &k, const QString &numberText)
{
    QStringList parts;
    const int cols = k.gradedLines ? 7 : 2;
    const QString fields = k.gradedLines
                               ? QStringLiteral("Admissionno, Obtained, Grade, Gradepoint, Credit, Remarks, Indicatorno")
                               : QStringLiteral("Admissionno, Obtained");
    auto rs = cnn.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY Lineno").arg(fields, k.detail, k.key),
                        {sheetNumber(numberText)});
    while (rs.next()) {
        QStringList cells;
        // NULL gets a mark of its own so that it differs from an empty text. Columns 2 and 5,
        // Grade and Remarks, are texts and the others numbers. A test sheet with pupil 101 at 45
        // and pupil 102 at NULL gives 101, \x02, 45, \x03, 102, \x02, \x01.
        for (int c = 0; c < cols; ++c)
            cells << (rs.isNull(c) ? QStringLiteral("\x01") : (c == 2 || c == 5) ? rs.text(c) : storedNumber(rs, c));
        parts << cells.join(QLatin1Char('\x02'));
    }
    return parts.join(QLatin1Char('\x03'));
}

// The rows and their comparison text are fetched in one step, before the header, so that the text
// belongs to the rows displayed. Handed back to saveSheet as shownStamp, it shows whether the
// lines have changed since.
ShownSheet showSheet(db::Connection &cnn, const SheetKind &k, const QString &numberText)
{
    auto [lines, header] = db::readLinesThenHeader(
        cnn, [&] { return std::pair{sheetLines(cnn, k, numberText), sheetLinesStamp(cnn, k, numberText)}; },
        [&] { return findSheet(cnn, k, numberText); });
    return {std::move(header), std::move(lines.first), std::move(lines.second)};
}

// Sheets without a date go to the end, and sheets of the same day follow each other by number.
ListRows listSheets(db::Connection &cnn, const SheetKind &k)
{
    auto rs = cnn.query(QStringLiteral("SELECT r.%1, r.%2, se.[Session], %3.%4, Class.Class, sc.[Section], "
                                       "Subject.Subname, r.Totalmarks, r.Passmarks, Empmaster.Empname, r.Remarks ")
                            .arg(k.key, k.date, k.secondTable, k.secondName) +
                        headerJoins(k) +
                        QStringLiteral("ORDER BY CASE WHEN r.%1 IS NULL THEN 1 ELSE 0 END, r.%1, r.%2")
                            .arg(k.date, k.key));
    return masters::readRows<QStringList>(std::move(rs), [](const db::Recordset &rs) -> QStringList {
        return {wholeText(rs, 0), rs.isNull(1) ? QString() : rs.date(1).toString(), rs.text(2), rs.text(3), rs.text(4),
                rs.text(5), rs.text(6), storedNumber(rs, 7), storedNumber(rs, 8), rs.text(9), rs.text(10)};
    });
}

// Exam or test, session, class, subject and section must all agree. A sheet without a section is
// stored with 0, so it clashes with another such sheet but not with one for a single section.
bool findDuplicateSheet(db::Connection &cnn, const SheetKind &k, const ResultSheetEntry &e)
{
    const Combination c = combinationOf(e);
    auto rs = cnn.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND Sessionno = ? AND Classcode = ? AND "
                                       "Subcode = ? AND Sectioncode = ? ORDER BY %1")
                            .arg(k.key, k.header, k.second),
                        {c.exam, c.session, c.cls, c.subject, c.section});
    // The sheet's own number is passed over, or no stored sheet could be saved again: for sheet
    // 12, a find of 12 alone is no duplicate, while 12 and 15 is one.
    const double number = db::val(e.number.trimmed());
    while (rs.next())
        if (rs.number(0) != number)
            return true;
    return false;
}

// The first failed check decides the message. The cheap checks of the boxes come before those that
// query the database, and the duplicate check needs the names that were checked just before it.
// saveSheet calls this inside its transaction, after taking the stored row.
std::optional<ExamRefusal> checkSheet(db::Connection &cnn, const SheetKind &k, const ResultSheetEntry &e, bool isNew,
                                      const std::optional<QString> &shownStamp)
{
    const QString number = e.number.trimmed();
    if (number.isEmpty())
        return info(QStringLiteral("Please Enter Serial No. ???"), "Text1");
    const double value = db::val(number);
    if (value == 0)
        return info(QStringLiteral("Serial No. Cannot Be Zero !!!"), "Text1");
    // This catches what passes the test for zero: "12.5" is not a whole number and "-3" lies below
    // 1.
    bool whole = false;
    const qint64 n = number.toLongLong(&whole);
    if (!whole || n <= 0)
        return info(QStringLiteral("Please Enter A Valid Serial No. !!!"), "Text1");
    if (Date::isBlankMask(e.sheetDate))
        return info(QStringLiteral("Please Enter Serial Date !!!"), "MaskEdBox1");
    if (blank(e.examName))
        return info(k.secondMissing, "Text23");
    if (blank(e.sessionName))
        return info(QStringLiteral("Please Enter Session ???"), "Text24");
    if (blank(e.className))
        return info(QStringLiteral("Please Enter Class Name ???"), "Text25");
    if (blank(e.subjectName))
        return info(QStringLiteral("Please Enter Subject Name ???"), "Text27");
    if (findDuplicateSheet(cnn, k, e))
        return info(k.duplicate, "Text27");
    // One read answers two questions: whether the number is in use, which refuses a new sheet, and
    // which Changestamp it bears, which must match the one an existing sheet was loaded with.
    auto rs = cnn.query(QStringLiteral("SELECT COALESCE(Changestamp, 0) FROM %1 WHERE %2 = ?").arg(k.header, k.key),
                        {n});
    const bool stored = rs.next();
    if (isNew && stored)
        return info(QStringLiteral("Serial No. ") + QString::number(n) + k.serialSaved, "Text1");
    // Another sheet under the number since its screen loaded it (or this one saved since).
    if (!isNew && stored && e.stamp && rs.integer(0) != *e.stamp)
        return info(db::changedOnAnotherDesktop(QStringLiteral("Serial No. %1").arg(n)), "Text1");
    // Compares the lines themselves, in addition to the header's stamp. A caller that passes no
    // shownStamp skips this comparison.
    if (!isNew && shownStamp && sheetLinesStamp(cnn, k, number) != *shownStamp)
        return info(k.changed, "Text1");
    return std::nullopt;
}

// Hands two steps to saveInTransaction: the first returns a refusal or nothing, the second writes
// and returns true if the header was new. The write step relies on the first having taken the rows
// it touches.
ExamSaveOutcome saveSheet(db::Connection &cnn, const SheetKind &k, const ResultSheetEntry &e, bool isNew,
                          const std::optional<QString> &shownStamp)
{
    // Lives outside both steps because the write step sets it and it is passed on only after the
    // outcome is known.
    qint64 stamp = 0;
    ExamSaveOutcome out = detail::saveInTransaction(
        cnn, k.auditSave, e.number,
        [&]() -> std::optional<ExamRefusal> {
            // A stored sheet is taken before its lines are read or written: its deletion on
            // another desktop waits, then finds the lines this save wrote, or went first and
            // the sheet is refused here, never left as lines without their sheet.
            // With the stamp its screen loaded, only that sheet is taken: one deleted and
            // saved afresh under its number since (another class's perhaps) is refused.
            const qint64 n = sheetNumber(e.number);
            // A new sheet has no row to take, and a number of 0 or below can't name one; both go
            // on to checkSheet, which has the fitting message. Without a loaded stamp the row is
            // taken whatever its state.
            const db::Taken taken =
                isNew || n <= 0 ? db::Taken::AsShown
                : e.stamp ? db::takeAsShown(cnn, k.header, k.key, k.key + QStringLiteral(" = ?"), {n}, *e.stamp)
                : db::takeForChange(cnn, k.header, k.key, k.key + QStringLiteral(" = ?"), {n}) ? db::Taken::AsShown
                                                                                                : db::Taken::Gone;
            if (taken == db::Taken::Gone)
                return info(QStringLiteral("Serial No. %1 was deleted on another desktop meanwhile ???")
                                .arg(e.number.trimmed()),
                            "Text1");
            if (taken == db::Taken::Changed)
                return info(db::changedOnAnotherDesktop(QStringLiteral("Serial No. %1").arg(n)), "Text1");
            // Runs after the row is taken, so the stamps it compares belong to a row already held
            // for this save.
            if (auto r = checkSheet(cnn, k, e, isNew, shownStamp))
                return r;
            // The masters the header names are taken as the pupils are below: one deleted on
            // another desktop since the boxes named it is refused, and its deletion waits for
            // this save and then finds the sheet.
            if (auto gone = common::takeMastersForUse(
                    cnn, {{k.secondTable, k.second, e.examNo,
                           k.gradedLines ? QStringLiteral("Exam") : QStringLiteral("Regular Test"), e.examName},
                          {QStringLiteral("[Session]"), QStringLiteral("Sessionno"), e.sessionNo,
                           QStringLiteral("Session"), e.sessionName},
                          {QStringLiteral("Class"), QStringLiteral("Classcode"), e.classCode, QStringLiteral("Class"),
                           e.className},
                          {QStringLiteral("[Section]"), QStringLiteral("Sectioncode"), e.sectionCode,
                           QStringLiteral("Section"), e.sectionName},
                          {QStringLiteral("Subject"), QStringLiteral("Subcode"), e.subcode, QStringLiteral("Subject"),
                           e.subjectName},
                          {QStringLiteral("Empmaster"), QStringLiteral("Empno"), e.examiner, QStringLiteral("Examiner"),
                           e.examinerName}}))
                return info(*gone, "Text27");
            // Each pupil a line names anew is taken: one deleted on another desktop since the
            // grid listed her is refused, and her deletion waits for this save and then
            // finds her marks. A pupil the stored sheet names already is kept by her line
            // (a line of a pupil gone before is written again as it stands).
            std::set<qint64> onSheet;
            // Must be read here, as the write step deletes the stored lines and with them the
            // record of who was on the sheet.
            if (!isNew && n > 0) {
                auto rs = cnn.query(QStringLiteral("SELECT Admissionno FROM %1 WHERE %2 = ?").arg(k.detail, k.key), {n});
                while (rs.next())
                    onSheet.insert(rs.integer(0));
            }
            // Pupils are taken one at a time, so the message names the first one found missing and
            // points to the grid.
            for (const ResultLine &l : e.lines) {
                if (onSheet.count(l.admissionNo))
                    continue;
                // A line without a name is reported by its admission number instead.
                const QString name = blank(l.studentName) ? QString::number(l.admissionNo) : l.studentName.trimmed();
                if (auto gone = common::takeMastersForUse(cnn, {{QStringLiteral("Admission"), QStringLiteral("Admissionno"),
                                                                 l.admissionNo, QStringLiteral("Student"), name}}))
                    return info(*gone, "MSHFlexGrid1");
            }
            return std::nullopt;
        },
        [&] {
            const qint64 n = sheetNumber(e.number);
            // The lines are replaced as a whole, not matched one by one: a pupil dropped from the
            // grid disappears, and the rest are written in grid order. Lines left under a new
            // sheet's number are cleared too.
            cnn.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(k.detail, k.key), {n});
            if (k.gradedLines) {
                db::Batch lines(cnn, QStringLiteral("INSERT INTO %1 (%2, Admissionno, Obtained, Grade, Gradepoint, "
                                                    "Credit, Remarks, Indicatorno) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                         .arg(k.detail, k.key));
                // A blank grade or remark is stored as NULL, others are trimmed. The values must
                // follow the order of the field list above.
                for (const ResultLine &l : e.lines)
                    lines.add({n, l.admissionNo, l.obtained.toDouble(),
                               blank(l.grade) ? db::Param() : db::Param(l.grade.trimmed()), l.gradePoint.toDouble(),
                               l.credit.toDouble(), blank(l.remarks) ? db::Param() : db::Param(l.remarks.trimmed()),
                               l.indicatorNo});
                lines.finish();
            } else {
                db::Batch lines(cnn, QStringLiteral("INSERT INTO %1 (%2, Admissionno, Obtained) VALUES (?, ?, ?)")
                                         .arg(k.detail, k.key));
                for (const ResultLine &l : e.lines)
                    lines.add({n, l.admissionNo, l.obtained.toDouble()});
                lines.finish();
            }
            const bool exists =
                cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(k.header, k.key), {n})
                    .toLongLong() > 0;
            // A new sheet first gets a short row with its key and codes; the UPDATE below then
            // fills in the rest for new and stored sheets alike.
            if (!exists)
                cnn.exec(QStringLiteral("INSERT INTO %1 (%2, Sessionno, %3, Classcode, Subcode, Sectioncode) "
                                        "VALUES (?, ?, ?, ?, ?, ?)")
                             .arg(k.header, k.key, k.second),
                         {n, e.sessionNo, e.examNo, e.classCode, e.subcode, e.sectionCode});
            // Codes whose names are blank are written as 0, which is what findDuplicateSheet
            // compares with. noofitems is counted from the lines just written.
            const Combination c = combinationOf(e);
            const std::optional<Date> date = Date::isBlankMask(e.sheetDate) ? std::nullopt : Date::tryParse(e.sheetDate);
            cnn.exec(QStringLiteral("UPDATE %1 SET %3 = ?, noofitems = ?, Sessionno = ?, %4 = ?, Classcode = ?, "
                                    "Subcode = ?, Sectioncode = ?, Examiner = ?, Totalmarks = ?, Passmarks = ? "
                                    "WHERE %2 = ?")
                         .arg(k.header, k.key, k.date, k.second),
                     {date ? db::Param(*date) : db::Param(), qint64(e.lines.size()), c.session, c.exam, c.cls,
                      c.subject, c.section, e.examiner, e.fullMarks.toDouble(), e.passMarks.toDouble(), n});
            // An emptied remarks box keeps what is stored.
            if (!blank(e.remarks))
                cnn.exec(QStringLiteral("UPDATE %1 SET Remarks = ? WHERE %2 = ?").arg(k.header, k.key),
                         {e.remarks.trimmed(), n});
            // Comes after the header's other updates. The new stamp goes back to the caller, so a
            // screen that keeps it can save the same sheet again without being refused for its own
            // change.
            stamp = db::stampChange(cnn, k.header, k.key + QStringLiteral(" = ?"), {n});
            return !exists;
        });
    // A refused or failed save passes on no stamp, since the write it would belong to doesn't
    // stand.
    if (out.status == ExamSaveOutcome::Saved)
        out.stamp = stamp;
    // Another desktop's sheet of the combination, stored between the check and the
    // write, is refused by the unique key.
    if (out.status == ExamSaveOutcome::Failed &&
        out.error.contains(k.header + QStringLiteral("_combination_u"), Qt::CaseInsensitive)) {
        // The key is recognised by its name in the error text, for exam sheets
        // Result_combination_u. The failure then becomes the same refusal findDuplicateSheet leads
        // to; other errors remain failures.
        out.status = ExamSaveOutcome::Refused;
        out.refusal = info(k.duplicate, "Text27");
    }
    return out;
}

// With a shownStamp only the sheet that was loaded is deleted; without one, whatever is stored
// under the number.
masters::DeleteOutcome deleteSheet(db::Connection &cnn, const SheetKind &k, const QString &numberText,
                                   std::optional<qint64> shownStamp)
{
    const qint64 n = sheetNumber(numberText);
    return masters::deleteInTransaction<masters::DeleteOutcome>(cnn, [&](masters::DeleteOutcome &out) {
        // The sheet first, then its lines: a save of it at this moment is waited for, and
        // the lines it wrote go with it.
        // A screen's deletion takes only the sheet it loaded.
        const QString where = k.key + QStringLiteral(" = ?");
        const db::Taken taken = shownStamp ? db::takeAsShown(cnn, k.header, k.key, where, {n}, *shownStamp)
                                : db::takeForChange(cnn, k.header, k.key, where, {n}) ? db::Taken::AsShown
                                                                                      : db::Taken::Gone;
        // Stops before the recycle-bin copy and the deletes, so a sheet changed since it was
        // loaded keeps its header and lines.
        if (taken == db::Taken::Changed) {
            out.status = masters::DeleteOutcome::InUse;
            out.message = db::changedOnAnotherDesktop(QStringLiteral("Serial No. %1").arg(n));
            return false;
        }
        const bool exists = taken == db::Taken::AsShown;
        // The copy has to be made before the deletes, while header and lines are still there to be
        // read.
        if (exists)
            common::SaveToRecycleBin(cnn, common::RecycleCopy{k.bin, numberText.trimmed(), k.key, 1, k.header,
                                                              {{k.detail, k.key, 1, {}}}});
        // Both deletes run even if no header was found, so lines left under the number are removed
        // as well. That case is reported as NotFound and gets neither copy nor audit row.
        cnn.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(k.detail, k.key), {n});
        cnn.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(k.header, k.key), {n});
        if (exists)
            common::WriteUserLog(cnn, k.auditDelete, numberText.trimmed(), common::UserLogAction::Deleted);
        out.status = exists ? masters::DeleteOutcome::Deleted : masters::DeleteOutcome::NotFound;
        return true;
    });
}

// Registers which fields of the sheets point to a class, section, session or pupil, with the label
// for the place of use. Exam and test sheets need entries of their own, as they are kept in
// separate tables.
void addResultReferences()
{
    using common::addReference;
    const QString result = QStringLiteral("Result");
    addReference(QStringLiteral("Class"), QStringLiteral("Classcode"), result, QStringLiteral("Classcode"), result);
    addReference(QStringLiteral("[Section]"), QStringLiteral("Sectioncode"), result, QStringLiteral("Sectioncode"),
                 result);
    addReference(QStringLiteral("[Session]"), QStringLiteral("Sessionno"), result, QStringLiteral("Sessionno"), result);
    const QString test = QStringLiteral("TestResult");
    addReference(QStringLiteral("Class"), QStringLiteral("Classcode"), test, QStringLiteral("Classcode"), test);
    addReference(QStringLiteral("[Section]"), QStringLiteral("Sectioncode"), test, QStringLiteral("Sectioncode"), test);
    addReference(QStringLiteral("[Session]"), QStringLiteral("Sessionno"), test, QStringLiteral("Sessionno"), test);
    // The pupil while a sheet's marks name her.
    const QString admission = QStringLiteral("Admission"), admissionNo = QStringLiteral("Admissionno");
    // These point to the detail tables, because a pupil is named by the lines and not by the
    // header. The field is called Admissionno on both sides, so one text serves twice.
    addReference(admission, admissionNo, QStringLiteral("Resultdetail"), admissionNo, QStringLiteral("Exam Result"));
    addReference(admission, admissionNo, QStringLiteral("TestResultdetail"), admissionNo,
                 QStringLiteral("Regular Test Result"));
}

} // namespace raridi::exams
