/*
 * Reads, checks, writes and deletes subjects together with their per-exam marks lines. A line
 * added in the grid passes checkMarksLine, which first runs checkSubject. saveSubject runs
 * checkSubject again before it writes, so a refusal reads the same at both moments. Saving and
 * deleting both describe the row they expect through subjectRow, whose stamp comes from the record
 * findSubject returned to the screen. The functions keep no state between calls: everything is in
 * the database or in the entry passed in.
 */
#include "exams/ModSubjectmaster.h"

#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/DocumentMoment.h"
#include "masters/DocumentDelete.h"
#include "masters/InUseRefusal.h"

namespace raridi::exams {

namespace {

// Names of the boxes a refusal points to, so they must match the names the window gives its boxes.
const QString kNumber = QStringLiteral("Text1");
const QString kName = QStringLiteral("Text2");
const QString kExamBox = QStringLiteral("Text20");

// Names the stored subject and the stamp it should still bear. One helper serves both save and
// delete so that the two test the same row in the same way.
masters::StampedRow subjectRow(const QString &numberText, bool isNew, std::optional<qint64> stamp)
{
    return detail::shownRow(QStringLiteral("Subject"), QStringLiteral("Subcode"), QStringLiteral("Subject"), numberText,
                            isNew, stamp);
}

} // namespace

std::optional<SubjectRecord> findSubject(db::Connection &cnn, const QString &numberText)
{
    // The lines are read by the first function and the header by the second. The pair goes through
    // one call because a save rewrites both, and two separate reads could join an old scheme to a
    // new header.
    auto [lines, subject] = db::readLinesThenHeader(
        cnn, [&] { return subjectLines(cnn, numberText); },
        [&]() -> std::optional<SubjectRecord> {
            // The left joins keep a subject whose group or subsection code matches no master, with
            // the name left empty. A row that has no stamp reads as 0, which the record takes as
            // none.
            auto rs = cnn.query(
                QStringLiteral("SELECT Subject.Subname, Subject.Subgroup, Subgroup.Subgroupname, "
                               "Subject.SubSection, Subsection.Subsectionname, Subject.Nonteaching, "
                               "Subject.Remarks, COALESCE(Subject.Changestamp, 0) "
                               "FROM (Subject LEFT JOIN Subgroup ON Subject.Subgroup = Subgroup.Subgroupno) "
                               "LEFT JOIN Subsection ON Subject.SubSection = Subsection.Subsectionno "
                               "WHERE Subject.Subcode = ?"),
                {db::val(numberText.trimmed())});
            if (!rs.next())
                return std::nullopt;
            // The values fill SubjectRecord by position, so the column order of the SELECT and the
            // field order of the struct must change together. The last braces leave the lines
            // empty until they are moved in below.
            return SubjectRecord{rs.text(0), rs.text(1), rs.text(2), rs.text(3),
                                 rs.text(4), rs.number(5) != 0, rs.text(6), rs.integer(7), {}};
        });
    // Without a header the lines are dropped and the caller gets nullopt, even if Subjectdetail
    // holds rows under that number.
    if (subject)
        subject->lines = std::move(lines);
    return subject;
}

std::vector<MarksLine> subjectLines(db::Connection &cnn, const QString &numberText)
{
    std::vector<MarksLine> lines;
    // Subjectdetail leads the join, so a line whose exam is gone still comes back with its marks
    // and Examno. Lineno gives the order; without it the grid could show the lines in a different
    // order each time.
    auto rs = cnn.query(QStringLiteral("SELECT Exam.Examname, Subjectdetail.Fullmarks, Subjectdetail.Passmarks, "
                                       "Subjectdetail.Wtgper, Subjectdetail.Examno "
                                       "FROM Subjectdetail LEFT JOIN Exam ON Subjectdetail.Examno = Exam.Examno "
                                       "WHERE Subjectdetail.Subcode = ? ORDER BY Subjectdetail.Lineno"),
                        {db::val(numberText.trimmed())});
    while (rs.next())
        lines.push_back(MarksLine{rs.text(0), rs.number(1), rs.number(2), rs.number(3), qint64(rs.number(4))});
    return lines;
}

ListRows listSubjects(db::Connection &cnn)
{
    ListRows rows;
    auto rs = cnn.query(QStringLiteral(
        "SELECT Subject.Subcode, Subject.Subname, Subgroup.Subgroupname, Subsection.Subsectionname "
        "FROM (Subject LEFT JOIN Subgroup ON Subject.Subgroup = Subgroup.Subgroupno) "
        "LEFT JOIN Subsection ON Subject.SubSection = Subsection.Subsectionno ORDER BY Subject.Subcode"));
    while (rs.next())
        rows.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3)});
    return rows;
}

std::optional<ExamRefusal> checkSubject(db::Connection &cnn, const SubjectEntry &e, bool isNew)
{
    // The number is tested first because the queries below use it. The first failing check decides
    // the refusal, so its order is also the order in which the user is led through the boxes.
    if (auto r = checkNumber(e.number, QStringLiteral("Please Enter Sub Code !!!"), QStringLiteral("Sub")))
        return r;
    // Only a new subject is refused for a number already stored; a modified one is expected to
    // find its own row there.
    if (isNew && cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Subject WHERE Subcode = ?"),
                            {db::val(e.number.trimmed())})
                         .toLongLong() > 0)
        return ExamRefusal{common::alreadySavedMessage(e.number.trimmed()), kNumber, true};
    if (e.name.trimmed().isEmpty())
        return ExamRefusal{QStringLiteral("Please Enter Sub Name !!!"), kName};
    if (detail::nameTaken(cnn, QStringLiteral("Subject"), QStringLiteral("Subcode"), QStringLiteral("Subname"), e.name,
                          e.number))
        return ExamRefusal{QStringLiteral("Duplicate Sub Name Not Allowed"), kName};
    return std::nullopt;
}

std::optional<ExamRefusal> checkMarksLine(db::Connection &cnn, const SubjectEntry &e, bool isNew, const MarksLine &line)
{
    // The subject's own boxes must be right before a line is accepted, so this can refuse with a
    // message about the number or name rather than the line.
    if (auto r = checkSubject(cnn, e, isNew))
        return r;
    const QString exam = line.examName.trimmed().toUpper();
    if (exam.isEmpty())
        return ExamRefusal{QStringLiteral("Please Enter Exam Name ???"), kExamBox, true};
    // Either the name or the exam number makes a duplicate: " Final " meets "FINAL" by name, and a
    // renamed exam is still met by its number. Numbers count only above 0, since two lines without
    // a code would otherwise match each other.
    for (const MarksLine &l : e.lines)
        if (l.examName.trimmed().toUpper() == exam || (line.examNo > 0 && l.examNo == line.examNo))
            return ExamRefusal{QStringLiteral("Duplicate Exam Name Not Allowed ???"), kExamBox, true, true};
    // Equal marks are accepted: 50 out of 50 passes, while pass marks of 51 against 50 are
    // refused.
    if (line.fullMarks < line.passMarks)
        return ExamRefusal{QStringLiteral("Pass Marks Cannot Be Greater Than Full Marks !!!"), QStringLiteral("Text6")};
    return std::nullopt;
}

ExamSaveOutcome saveSubject(db::Connection &cnn, const SubjectEntry &e, bool isNew)
{
    return detail::saveInTransaction(
        cnn, QStringLiteral("Subject"), e.number, [&] { return checkSubject(cnn, e, isNew); },
        [&] {
            // The result is dereferenced without a test, so this step relies on checkSubject
            // having accepted the number first.
            const qint64 n = *masters::parseMasterCode(e.number);
            // A modified subject with no stored row takes the insert branch, so the answer depends
            // on the table as well as on isNew.
            const bool exists = !isNew && findSubject(cnn, e.number).has_value();
            const QString remarks = e.remarks.trimmed();
            // Blank remarks are stored as an empty parameter, not as an empty text.
            const db::Param remarksValue = remarks.isEmpty() ? db::Param() : db::Param(remarks);
            if (exists)
                cnn.exec(QStringLiteral("UPDATE Subject SET Subname = ?, Subgroup = ?, SubSection = ?, "
                                        "Nonteaching = ?, Remarks = ? WHERE Subcode = ?"),
                         {e.name.trimmed(), e.groupCode, e.sectionCode, e.nonTeaching ? 1 : 0, remarksValue, n});
            else
                cnn.exec(QStringLiteral("INSERT INTO Subject (Subcode, Subname, Subgroup, SubSection, Nonteaching, "
                                        "Remarks) VALUES (?, ?, ?, ?, ?, ?)"),
                         {n, e.name.trimmed(), e.groupCode, e.sectionCode, e.nonTeaching ? 1 : 0, remarksValue});
            // The scheme is replaced whole rather than compared line by line, so lines removed
            // from the grid disappear and e.lines must hold the full scheme. The inserts follow
            // grid order, which subjectLines gives back through Lineno.
            cnn.exec(QStringLiteral("DELETE FROM Subjectdetail WHERE Subcode = ?"), {n});
            for (const MarksLine &l : e.lines)
                cnn.exec(QStringLiteral("INSERT INTO Subjectdetail (Subcode, Examno, Fullmarks, Passmarks, Wtgper) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {n, l.examNo, l.fullMarks, l.passMarks, l.weightage});
            // True tells the caller that a row was added, false that one was updated.
            return !exists;
        },
        subjectRow(e.number, isNew, e.stamp));
}

masters::DeleteOutcome deleteSubject(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    const QString number = numberText.trimmed();
    return detail::deleteShown(cnn, subjectRow(numberText, false, shownStamp), [&] {
        return masters::deleteInTransaction<masters::DeleteOutcome>(cnn, [&](masters::DeleteOutcome &out) {
            // The subject first, then its uses: a document saved at this moment naming it is
            // waited for and found.
            if (!common::takeMasterForDelete(cnn, QStringLiteral("Subject"), QStringLiteral("Subcode"),
                                             db::val(number))) {
                out.status = masters::DeleteOutcome::NotFound;
                return false;
            }
            // The refusal is already in out when this returns true, so the function only has to
            // leave with false before anything is copied or deleted.
            if (masters::refusedInUse(cnn, out, QStringLiteral("Subject"), number, QStringLiteral("Subject")))
                return false;
            // The copy must come before the two deletes, as it is taken from the rows they remove.
            common::SaveToRecycleBin(
                cnn, common::RecycleCopy{QStringLiteral("SUBJECT MASTER"),
                                         number,
                                         QStringLiteral("Subcode"),
                                         1,
                                         QStringLiteral("Subject"),
                                         {{QStringLiteral("Subjectdetail"), QStringLiteral("Subcode"), 1, {}}}});
            cnn.exec(QStringLiteral("DELETE FROM Subjectdetail WHERE Subcode = ?"), {db::val(number)});
            cnn.exec(QStringLiteral("DELETE FROM Subject WHERE Subcode = ?"), {db::val(number)});
            common::WriteUserLog(cnn, QStringLiteral("Subject"), number, common::UserLogAction::Deleted);
            out.status = masters::DeleteOutcome::Deleted;
            return true;
        });
    });
}

// Registers the places where a subject's number is kept, which the in-use test of deleteSubject
// depends on. A new table that stores the number needs a line here, or its rows will not hold back
// a delete.
void addSubjectReferences()
{
    using common::addReference;
    const QString subject = QStringLiteral("Subject");
    const QString subcode = QStringLiteral("Subcode");
    addReference(subject, subcode, QStringLiteral("ExamScheduledetail"), subcode, QStringLiteral("Exam Schedule"));
    addReference(subject, subcode, QStringLiteral("Result"), subcode, QStringLiteral("Result"));
    addReference(subject, subcode, QStringLiteral("TestResult"), subcode, QStringLiteral("Test Result"));
    addReference(subject, subcode, QStringLiteral("DIndicator"), subcode, QStringLiteral("Descriptive Indicator"));
    // This table and Timetabledetail keep the number in a column called Subject, not Subcode, so
    // the variable holding the table name serves here as the column name.
    addReference(subject, subcode, QStringLiteral("QuestionBank"), subject, QStringLiteral("Question Bank"));
    addReference(subject, subcode, QStringLiteral("Timetabledetail"), subject, QStringLiteral("Time Table"));
}

} // namespace raridi::exams
