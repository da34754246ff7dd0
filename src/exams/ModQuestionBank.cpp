/*
 * Keeps the question bank, one QuestionBank row for each question number. A save runs
 * checkQuestion and then the write through the common transaction helper, so the write can rely on
 * what the check has established. Type and subject are required, while class and answer may be
 * missing: they are stored as null and shown as empty text. The stamp that findQuestion reads
 * returns with a save or deletion through questionRow, which ties it to the row on the screen.
 */
#include "exams/ModQuestionBank.h"

#include "common/Lookup.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"

namespace raridi::exams {

namespace {
const QString kTable = QStringLiteral("QuestionBank");

// A code of 7 is stored as 7, while 0 or less becomes null, so "no class" never looks like a
// reference to class 0.
QVariant codeOrNull(qint64 code)
{
    return code > 0 ? QVariant(code) : QVariant();
}
// Only a truly empty text becomes null; the caller trims first, so an answer of spaces is stored
// as null too.
QVariant textOrNull(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}
masters::StampedRow questionRow(const QString &numberText, bool isNew, std::optional<qint64> stamp)
{
    return detail::shownRow(kTable, QStringLiteral("Qno"), QStringLiteral("Question"), numberText, isNew, stamp);
}
} // namespace

// The LEFT JOINs let a question be opened even when its type, subject or class is gone from the
// masters.
std::optional<QuestionRecord> findQuestion(db::Connection &cnn, const QString &numberText)
{
    auto rs = cnn.query(QStringLiteral("SELECT q.Type, t.Sname, q.Subject, s.Subname, q.Classcode, c.Class, q.Question, "
                                       "q.Answer, COALESCE(q.Changestamp, 0) FROM ((QuestionBank q LEFT JOIN Questiontype t ON q.Type = t.Sno) "
                                       "LEFT JOIN Subject s ON q.Subject = s.Subcode) "
                                       "LEFT JOIN Class c ON q.Classcode = c.Classcode WHERE q.Qno = ?"),
                        {db::val(numberText.trimmed())});
    if (!rs.next())
        return std::nullopt;
    QuestionRecord r;
    // The reverse of codeOrNull: a code not above 0 is shown as empty text.
    auto code = [&rs](int i) { return rs.integer(i) > 0 ? rs.text(i) : QString(); };
    r.typeCode = code(0);
    // The name is taken only along with a usable code, so a box never shows a name that has no
    // code behind it. Subject and class follow the same rule.
    r.typeName = r.typeCode.isEmpty() ? QString() : rs.text(1);
    r.subjectCode = code(2);
    r.subjectName = r.subjectCode.isEmpty() ? QString() : rs.text(3);
    r.classCode = code(4);
    r.className = r.classCode.isEmpty() ? QString() : rs.text(5);
    r.question = rs.text(6);
    r.answer = rs.text(7);
    r.stamp = rs.integer(8);
    return r;
}

// The inner joins leave out a question whose type or subject no longer exists, although
// findQuestion still opens it by number.
ListRows listQuestions(db::Connection &cnn)
{
    ListRows rows;
    auto rs = cnn.query(QStringLiteral("SELECT q.Qno, t.Sname, s.Subname, q.Question, q.Answer "
                                       "FROM (QuestionBank q JOIN Questiontype t ON q.Type = t.Sno) "
                                       "JOIN Subject s ON q.Subject = s.Subcode ORDER BY q.Qno"));
    while (rs.next()) {
        QStringList r;
        // The bound matches the five columns of the SELECT and has to change with them.
        for (int c = 0; c < 5; ++c)
            r << rs.text(c);
        rows.push_back(r);
    }
    return rows;
}

// Outer spaces and case do not count, so a stored " What is air? " matches "WHAT IS AIR?", while
// different spacing inside the text makes another question. SQL does the uppercasing on both
// sides, so the two are folded by the same rules.
bool isDuplicateQuestion(db::Connection &cnn, const QString &numberText, const QString &question)
{
    auto rs = cnn.query(QStringLiteral("SELECT Qno FROM QuestionBank WHERE upper(trim(Question)) = upper(?)"),
                        {question.trimmed()});
    // The question's own number is passed over, so it can be saved again with its text unchanged.
    const double number = db::val(numberText.trimmed());
    while (rs.next())
        if (rs.number(0) != number)
            return true;
    return false;
}

// The tests on the entry itself come before the two that query the table, and the first failure is
// the one reported.
std::optional<ExamRefusal> checkQuestion(db::Connection &cnn, const QuestionEntry &e, bool isNew)
{
    // Of the common number check only the message is kept; the focus and the flag are set for this
    // screen.
    if (auto r = masters::checkNumberText(e.number, {QStringLiteral("Please Enter Question Serial No. !!!"),
                                                     QStringLiteral("Question Serial No.  Cannot be Zero ???"),
                                                     QStringLiteral("Please Enter A Valid Serial No. !!!")}))
        return ExamRefusal{r->message, QStringLiteral("Text1"), false};
    // Both are needed: the box must name a type and the entry must carry its code, so a name
    // without a code is refused. The subject is tested in the same way.
    if (!e.typeNamed || e.type <= 0)
        return ExamRefusal{QStringLiteral("Please Enter Question Type ???"), QStringLiteral("Text11"), true};
    if (!e.subjectNamed || e.subject <= 0)
        return ExamRefusal{QStringLiteral("Please Enter Question Subject ???"), QStringLiteral("Text12"), true};
    if (e.question.trimmed().isEmpty())
        return ExamRefusal{QStringLiteral("Please Enter Question !!!"), QStringLiteral("Text5"), false};
    if (isDuplicateQuestion(cnn, e.number, e.question))
        return ExamRefusal{QStringLiteral("Duplicate Question Not Allowed ???"), QStringLiteral("Text5"), false};
    // Only a new question must find its number free; a correction expects it to be stored.
    if (isNew && cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM QuestionBank WHERE Qno = ?"),
                            {db::val(e.number.trimmed())})
                         .toLongLong() > 0)
        return ExamRefusal{QStringLiteral("Question No. ") + e.number.trimmed() + QStringLiteral(" Already Saved ???"),
                           QStringLiteral("Text1"), true};
    return std::nullopt;
}

ExamSaveOutcome saveQuestion(db::Connection &cnn, const QuestionEntry &e, bool isNew)
{
    return detail::saveInTransaction(
        cnn, QStringLiteral("Question Bank"), e.number, [&] { return checkQuestion(cnn, e, isNew); },
        [&] {
            // The dereference relies on the number check that checkQuestion made earlier in this
            // save.
            const qint64 n = *masters::parseMasterCode(e.number);
            const bool exists =
                cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM QuestionBank WHERE Qno = ?"), {n}).toLongLong() > 0;
            // A bare row goes in first, so one UPDATE serves both new and stored questions.
            if (!exists)
                cnn.exec(QStringLiteral("INSERT INTO QuestionBank (Qno) VALUES (?)"), {n});
            // Type and subject are bound as they are, since the check has proved them above 0;
            // class and answer go through the null helpers because they may be missing.
            cnn.exec(QStringLiteral("UPDATE QuestionBank SET Type = ?, Subject = ?, Classcode = ?, Question = ?, "
                                    "Answer = ? WHERE Qno = ?"),
                     {e.type, e.subject, db::Param::fromVariant(codeOrNull(e.classCode)), e.question.trimmed(),
                      db::Param::fromVariant(textOrNull(e.answer.trimmed())), n});
            // The value was read before the insert, so true means that the question is new.
            return !exists;
        },
        questionRow(e.number, isNew, e.stamp));
}

// The stamp guard wraps the audited deletion, so a question changed since it was shown can be
// refused before the bin copy is made. Without a stamp, any stored state of it is accepted.
masters::DeleteOutcome deleteQuestion(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    return detail::deleteShown(cnn, questionRow(numberText, false, shownStamp), [&] {
        return masters::deleteWithAudit(cnn,
                                        {kTable, QStringLiteral("Qno"), QStringLiteral("Question Bank"), {},
                                         common::RecycleCopy{QStringLiteral("QUESTION-BANK"), numberText.trimmed(),
                                                             QStringLiteral("Qno"), 1,
                                                             QStringLiteral("[QuestionBank]"), {}}},
                                        numberText);
    });
}

} // namespace raridi::exams
