/*
 * Finds, lists, checks, saves and deletes five numbered masters: exams, grades, descriptive
 * indicators, exam timings and regular tests. A save gives detail::saveInTransaction its check,
 * its write step and a stamped row; the check runs inside the transaction, so the write step may
 * take the number and times from the entry without testing them again. A delete goes through
 * deleteShown, which compares the stamp only when the caller gives one, and then
 * masters::deleteWithAudit. Numbers travel as the text of their box and are trimmed and converted
 * where they are used.
 */
#include "exams/ModExamMasters.h"

#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"
#include "masters/RowReading.h"
#include "platform/ComputerName.h"

#include <QRegularExpression>
#include <functional>

namespace raridi::exams {

namespace {

// Focus names for refusals: the number box and the name box go by the same names for all five
// masters, so the shared checks can use them.
const QString kNumber = QStringLiteral("Text1");
const QString kName = QStringLiteral("Text2");

// Turns empty text into an invalid QVariant, so that saveGrade can clear a column instead of
// storing an empty text in it.
QVariant textOrNull(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Table and column names cannot be bound as parameters, so they are put into the SQL text and must
// be constants of the code; only the number is bound. The checks call this after checkNumber has
// passed the text.
bool rowExists(db::Connection &cnn, const QString &table, const QString &keyField, const QString &numberText)
{
    return cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, keyField),
                      {db::val(numberText.trimmed())})
               .toLongLong() > 0;
}

// Given only when a new record is being saved; a correction expects to find its number stored.
std::optional<ExamRefusal> alreadySavedRefusal(const QString &numberText)
{
    return ExamRefusal{common::alreadySavedMessage(numberText.trimmed()), kNumber, true};
}

// Needs text that parseMasterCode accepts, because the result is dereferenced at once. The write
// steps call it after checkNumber has passed the same text.
qint64 numberOf(const QString &numberText)
{
    return *masters::parseMasterCode(numberText);
}

// The number is kept trimmed, so " 7 " goes into the copy as "7". Field and table are passed on as
// given, and some callers write them in brackets.
common::RecycleCopy binCopy(const QString &location, const QString &numberText, const QString &field,
                            const QString &table)
{
    return common::RecycleCopy{location, numberText.trimmed(), field, 1, table, {}};
}

// Reads the first `cols` columns of each row as text, so `cols` has to follow the SELECT: a column
// added there stays out of the list until the count is raised too.
ListRows rowsOf(db::Connection &cnn, const QString &sql, int cols)
{
    return masters::readRows<QStringList>(cnn.query(sql), [cols](const db::Recordset &rs) {
        QStringList r;
        for (int c = 0; c < cols; ++c)
            r << rs.text(c);
        return r;
    });
}

// The stamped rows of the masters here, as a save or a delete takes them.
masters::StampedRow examRow(const QString &numberText, bool isNew, std::optional<qint64> stamp)
{
    // The first "Exam" is the table, the second the title that a refusal uses for the record. The
    // two differ for other masters, as with DIndicator and "Descriptive Indicator".
    return detail::shownRow(QStringLiteral("Exam"), QStringLiteral("Examno"), QStringLiteral("Exam"), numberText, isNew,
                            stamp);
}
masters::StampedRow gradeRow(const QString &numberText, bool isNew, std::optional<qint64> stamp)
{
    return detail::shownRow(QStringLiteral("Grade"), QStringLiteral("Gradeno"), QStringLiteral("Grade"), numberText,
                            isNew, stamp);
}
masters::StampedRow indicatorRow(const QString &numberText, bool isNew, std::optional<qint64> stamp)
{
    return detail::shownRow(QStringLiteral("DIndicator"), QStringLiteral("DIndicatorno"),
                            QStringLiteral("Descriptive Indicator"), numberText, isNew, stamp);
}
masters::StampedRow timingRow(const QString &numberText, bool isNew, std::optional<qint64> stamp)
{
    return detail::shownRow(QStringLiteral("ExTime"), QStringLiteral("ExTimeno"), QStringLiteral("Exam Timing"),
                            numberText, isNew, stamp);
}
masters::StampedRow regularTestRow(const QString &numberText, bool isNew, std::optional<qint64> stamp)
{
    return detail::shownRow(QStringLiteral("RegularTest"), QStringLiteral("RegularTestno"),
                            QStringLiteral("Regular Test"), numberText, isNew, stamp);
}

// Stored "33.5" becomes "33.50". An empty value stays empty, so that a percentage never entered
// does not show as "0.00".
QString twoDecimals(const QString &stored)
{
    if (stored.isEmpty())
        return stored;
    return QString::number(db::val(stored), 'f', 2);
}

} // namespace

namespace detail {

// True when a row of another number has the name (trimmed, letter case ignored);
// `extra` narrows the rows (the grade's group and section).
bool nameTaken(db::Connection &cnn, const QString &table, const QString &keyField, const QString &nameField,
               const QString &name, const QString &numberText, const QString &extra,
               const db::Params &extraParams)
{
    // The name's placeholder comes first in the SQL and those of `extra` follow it, so the
    // parameters are added in that order. `extra` must begin with " AND", as it is joined straight
    // to the WHERE clause.
    db::Params params{name.trimmed()};
    for (const auto &p : extraParams)
        params.push_back(p);
    // Both sides are upper-cased by the database, so its rules for letter case decide what counts
    // as the same name.
    auto rs = cnn.query(QStringLiteral("SELECT %1 FROM %2 WHERE upper(trim(%3)) = upper(?)%4")
                            .arg(keyField, table, nameField, extra),
                        params);
    // The record's own row is skipped by its number, which lets a correction keep its name. With
    // number 3, a match in row 3 is passed over and a match in row 7 makes the name taken. A new
    // record has no row of its own, so a match under another number refuses it.
    const double number = db::val(numberText.trimmed());
    while (rs.next())
        if (rs.number(0) != number)
            return true;
    return false;
}

// The checks, the row and its audit row in one transaction: the masters' save step
// (masters::saveWithAudit; a refused duplicate key rolls back and the checks run again
// to say why), its refusal kept as the exam windows word it. The step's own refusal (a
// stamped row that is not the one shown) is told as it words it, on the number box.
ExamSaveOutcome saveInTransaction(db::Connection &cnn, const QString &recordType, const QString &numberText,
                                  const std::function<std::optional<ExamRefusal>()> &check,
                                  const std::function<bool()> &write,
                                  const std::optional<masters::StampedRow> &stamped)
{
    // Kept outside the check because masters::Refusal is built from the message alone: the focus
    // box and the flag of an ExamRefusal would be lost on the way through saveWithAudit.
    std::optional<ExamRefusal> refused;
    const auto examCheck = [&]() -> std::optional<masters::Refusal> {
        // Assigned on every run, so when the checks run a second time the outcome tells the result
        // of the last run and not a refusal left from the first.
        refused = check();
        if (!refused)
            return std::nullopt;
        return masters::Refusal{refused->message};
    };
    const masters::SaveOutcome saved =
        masters::saveWithAudit(cnn, recordType, numberText, examCheck, write, stamped);
    // Created and error are copied whatever the status. Only Saved and Refused are translated
    // below; any other status leaves the outcome's own default in place, with the error text
    // beside it.
    ExamSaveOutcome out;
    out.created = saved.created;
    out.error = saved.error;
    if (saved.status == masters::SaveOutcome::Saved) {
        out.status = ExamSaveOutcome::Saved;
        // The new stamp goes back to the caller, whose next correction or delete can then be
        // compared with this save.
        out.stamp = saved.stamp;
    } else if (saved.status == masters::SaveOutcome::Refused) {
        out.status = ExamSaveOutcome::Refused;
        // An empty `refused` here means that the check passed and the save step itself refused, so
        // only its message is at hand and the focus goes to the number box.
        out.refusal = refused ? *refused : ExamRefusal{saved.refusal.message, kNumber, true};
    }
    return out;
}

// A stamp passed along with a new record is dropped: there is no stored row yet that a screen
// could have shown.
masters::StampedRow shownRow(const QString &table, const QString &keyColumn, const QString &title,
                             const QString &numberText, bool isNew, std::optional<qint64> shownStamp)
{
    return masters::stampedRow(table, keyColumn, title, numberText, isNew ? std::nullopt : shownStamp);
}

// `remove` does the whole delete, and this only decides whether the stamp comparison goes in front
// of it.
masters::DeleteOutcome deleteShown(db::Connection &cnn, const masters::StampedRow &row,
                                   const std::function<masters::DeleteOutcome()> &remove)
{
    // Without a stamp the stored row is deleted whatever its state, for callers that have not
    // loaded it first.
    if (!row.shown)
        return remove();
    // The comparison is passed as a function so that deleteAsShown runs it together with the
    // delete; made here beforehand, it could be out of date by the time the row goes.
    return masters::deleteAsShown(
        cnn,
        [&] { return db::refusalUnlessAsShown(cnn, row.table, row.keyColumn, row.key, row.shown, row.what); },
        remove);
}

// The query must have one placeholder, for the number, and select name, from time, to time and
// stamp in that order, because the columns are read by position. The times are returned as text in
// the form the boxes use.
std::optional<TimingRecord> findSpan(db::Connection &cnn, const QString &sql, const QString &numberText)
{
    auto rs = cnn.query(sql, {db::val(numberText.trimmed())});
    if (!rs.next())
        return std::nullopt;
    return TimingRecord{rs.text(0), timeText(rs.time(1)), timeText(rs.time(2)), rs.integer(3)};
}

// When this returns nothing, both texts parse and the span does not run backwards. checkTiming and
// saveTiming rely on that when they dereference parseTimeText.
std::optional<ExamRefusal> checkSpanTimes(const QString &fromText, const QString &toText)
{
    if (isBlankTimeText(fromText))
        return ExamRefusal{QStringLiteral("Please Enter From Time ???"), QStringLiteral("MaskEdBox1"), true};
    if (isBlankTimeText(toText))
        return ExamRefusal{QStringLiteral("Please Enter To Time ???"), QStringLiteral("MaskEdBox2"), true};
    const auto from = parseTimeText(fromText);
    const auto to = parseTimeText(toText);
    // A half-filled or impossible time such as "13:00 PM" gets this message too, as it does not
    // parse. Equal times pass: 09:00 AM to 09:00 AM is accepted, 09:00 AM to 08:59 AM is refused.
    // The parse tests must stand first, since the comparison dereferences both.
    if (!from || !to || *to < *from)
        return ExamRefusal{QStringLiteral("To Time Cannot Be Less Than From Time ???"), QStringLiteral("MaskEdBox2"),
                           true};
    return std::nullopt;
}

// Takes the column count from the result, so a query may carry more columns than the timings need.
ListRows listSpans(db::Connection &cnn, const QString &sql)
{
    return masters::readRows<QStringList>(cnn.query(sql), [](const db::Recordset &rs) {
        QStringList r;
        // Columns 2 and 3, counted from 0, must be the from and to times; any other column is read
        // as text.
        for (int c = 0; c < rs.fieldCount(); ++c)
            r << (c == 2 || c == 3 ? timeText(rs.time(c)) : rs.text(c));
        return r;
    });
}

} // namespace detail

using detail::deleteShown;
using detail::nameTaken;
using detail::saveInTransaction;
using detail::shownRow;

// `what` is built into two of the messages: with "Exam" a zero is refused as "Exam No. Cannot be
// Zero" and an unreadable number as "Please Enter A Valid Exam No. !!!". The message for an empty
// box is passed whole because its wording differs between masters.
std::optional<ExamRefusal> checkNumber(const QString &numberText, const QString &emptyMessage, const QString &what)
{
    auto r = masters::checkNumberText(numberText, {emptyMessage, what + QStringLiteral(" No. Cannot be Zero"),
                                                   QStringLiteral("Please Enter A Valid ") + what +
                                                       QStringLiteral(" No. !!!")});
    if (!r)
        return std::nullopt;
    return ExamRefusal{r->message, kNumber, false};
}

// ---- exams ---------------------------------------------------------------------------

std::optional<ExamRecord> findExam(db::Connection &cnn, const QString &numberText)
{
    // Left joins keep an exam findable when its group or sub group is unset or no longer has a
    // master row; just the joined name is then missing. COALESCE gives a row never stamped the
    // stamp 0.
    auto rs = cnn.query(QStringLiteral(
                            "SELECT Exam.Examname, Exam.Examgroupno, Examgroup.Examgroupname, Exam.Examsubgroupno, "
                            "Examsubgroup.Examsubgroupname, Exam.Shortname, Exam.Wtgper, "
                            "COALESCE(Exam.Changestamp, 0) "
                            "FROM (Exam LEFT JOIN Examgroup ON Exam.Examgroupno = Examgroup.Examgroupno) "
                            "LEFT JOIN Examsubgroup ON Exam.Examsubgroupno = Examsubgroup.Examsubgroupno "
                            "WHERE Exam.Examno = ?"),
                        {db::val(numberText.trimmed())});
    if (!rs.next())
        return std::nullopt;
    ExamRecord r;
    // Fields are filled by position, so this list must follow the SELECT column by column: each
    // code is directly followed by its name, and the stamp comes last.
    masters::readFields(rs, r.name, r.group.code, r.group.name, r.subGroup.code, r.subGroup.name, r.shortName,
                        r.weightage, r.stamp);
    return r;
}

// The number as second sort key keeps exams of the same name in a steady order.
ListRows listExams(db::Connection &cnn)
{
    return rowsOf(cnn,
                  QStringLiteral("SELECT Exam.Examno, Exam.Examname, Examgroup.Examgroupname, "
                                 "Examsubgroup.Examsubgroupname, Exam.Shortname, Exam.Wtgper "
                                 "FROM (Exam LEFT JOIN Examgroup ON Exam.Examgroupno = Examgroup.Examgroupno) "
                                 "LEFT JOIN Examsubgroup ON Exam.Examsubgroupno = Examsubgroup.Examsubgroupno "
                                 "ORDER BY Exam.Examname, Exam.Examno"),
                  6);
}

// The order decides which refusal the user sees first. The number comes before everything else
// because the two database lookups, rowExists and nameTaken, need a usable one.
std::optional<ExamRefusal> checkExam(db::Connection &cnn, const ExamEntry &e, bool isNew)
{
    if (auto r = checkNumber(e.number, QStringLiteral("Please Enter Exam No !!!"), QStringLiteral("Exam")))
        return r;
    if (isNew && rowExists(cnn, QStringLiteral("Exam"), QStringLiteral("Examno"), e.number))
        return alreadySavedRefusal(e.number);
    if (e.name.trimmed().isEmpty())
        return ExamRefusal{QStringLiteral("Please Enter Exam Name !!!"), kName};
    // A group counts as entered only with a code above 0, so a box that was given but holds 0 is
    // refused as well. The sub group is not asked for.
    if (!e.group.given || e.group.code <= 0)
        return ExamRefusal{QStringLiteral("Please Enter Exam Group !!!"), QStringLiteral("Text12")};
    if (nameTaken(cnn, QStringLiteral("Exam"), QStringLiteral("Examno"), QStringLiteral("Examname"), e.name, e.number))
        return ExamRefusal{QStringLiteral("Duplicate Exam Name Not Allowed"), kName};
    return std::nullopt;
}

// The window may have run checkExam already; it runs again here because another desktop can save
// the same number or name in between.
ExamSaveOutcome saveExam(db::Connection &cnn, const ExamEntry &e, bool isNew)
{
    return saveInTransaction(
        cnn, QStringLiteral("Exam"), e.number, [&] { return checkExam(cnn, e, isNew); },
        [&] {
            const qint64 n = numberOf(e.number);
            // A correction whose row is gone falls back to an insert, and is then reported as
            // created. For a new record the lookup is skipped, since checkExam has just refused a
            // number already stored.
            const bool exists = !isNew && findExam(cnn, e.number).has_value();
            // The insert only has to bring the row into being. The updates below then serve a new
            // and a corrected exam alike, so a column added to the exam needs its update there.
            if (!exists)
                cnn.exec(QStringLiteral("INSERT INTO Exam (Examno, Examname, Wtgper) VALUES (?, ?, ?)"),
                         {n, e.name.trimmed(), e.weightage});
            // Boxes left empty keep what the exam holds.
            cnn.exec(QStringLiteral("UPDATE Exam SET Examname = ?, Wtgper = ? WHERE Examno = ?"),
                     {e.name.trimmed(), e.weightage, n});
            // Updated apart from the name and weightage so that a box not given leaves the column
            // alone. Name and weightage are overwritten at each save, a weightage of 0 included.
            if (e.group.given)
                cnn.exec(QStringLiteral("UPDATE Exam SET Examgroupno = ? WHERE Examno = ?"), {e.group.code, n});
            if (e.subGroup.given)
                cnn.exec(QStringLiteral("UPDATE Exam SET Examsubgroupno = ? WHERE Examno = ?"), {e.subGroup.code, n});
            if (!e.shortName.trimmed().isEmpty())
                cnn.exec(QStringLiteral("UPDATE Exam SET Shortname = ? WHERE Examno = ?"), {e.shortName.trimmed(), n});
            return !exists;
        },
        examRow(e.number, isNew, e.stamp));
}

// Passes false for isNew, as shownRow would otherwise drop the stamp and the delete would go ahead
// uncompared.
masters::DeleteOutcome deleteExam(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    return deleteShown(cnn, examRow(numberText, false, shownStamp), [&] {
        return masters::deleteWithAudit(cnn,
                                        {QStringLiteral("Exam"), QStringLiteral("Examno"), QStringLiteral("Exam"),
                                         QStringLiteral("Exam"),
                                         binCopy(QStringLiteral("EXAM MASTER"), numberText, QStringLiteral("Examno"),
                                                 QStringLiteral("Exam"))},
                                        numberText);
    });
}

// ---- result grade bands ----------------------------------------------------------------

std::optional<GradeRecord> findGrade(db::Connection &cnn, const QString &numberText)
{
    // The sub group and section names come through left joins, so a grade for which neither is set
    // is still found.
    auto rs = cnn.query(QStringLiteral(
                            "SELECT Grade.Gradename, Grade.Mingradeper, Grade.Maxgradeper, Grade.GradePoint, "
                            "Grade.Remarks, Grade.Subgroup, Subgroup.Subgroupname, Grade.SubSection, "
                            "Subsection.Subsectionname, Grade.Dindicators, COALESCE(Grade.Changestamp, 0) "
                            "FROM (Grade LEFT JOIN Subgroup ON Grade.Subgroup = Subgroup.Subgroupno) "
                            "LEFT JOIN Subsection ON Grade.SubSection = Subsection.Subsectionno "
                            "WHERE Grade.Gradeno = ?"),
                        {db::val(numberText.trimmed())});
    if (!rs.next())
        return std::nullopt;
    GradeRecord g;
    // Eleven columns are read into eleven fields by position; a column added to the SELECT must be
    // added at the same place here.
    masters::readFields(rs, g.name, g.minPercent, g.maxPercent, g.gradePoint, g.remarks, g.subGroup.code,
                        g.subGroup.name, g.subSection.code, g.subSection.name, g.indicators, g.stamp);
    return g;
}

ListRows listGrades(db::Connection &cnn)
{
    ListRows rows = rowsOf(cnn,
                           QStringLiteral("SELECT Grade.Gradeno, Grade.Gradename, Grade.Mingradeper, Grade.Maxgradeper, "
                                          "Grade.GradePoint, Subgroup.Subgroupname, Subsection.Subsectionname, "
                                          "Grade.Remarks "
                                          "FROM (Grade LEFT JOIN Subgroup ON Grade.Subgroup = Subgroup.Subgroupno) "
                                          "LEFT JOIN Subsection ON Grade.SubSection = Subsection.Subsectionno "
                                          "ORDER BY Grade.Gradeno"),
                           8);
    // Indexes 2 and 3 are the minimum and maximum percent in the SELECT above. Moving columns
    // there means moving these too.
    for (QStringList &r : rows) {
        r[2] = twoDecimals(r[2]);
        r[3] = twoDecimals(r[3]);
    }
    return rows;
}

std::optional<ExamRefusal> checkGrade(db::Connection &cnn, const GradeEntry &e, bool isNew)
{
    if (auto r = checkNumber(e.number, QStringLiteral("Please Enter Grade no !!!"), QStringLiteral("Grade")))
        return r;
    if (isNew && rowExists(cnn, QStringLiteral("Grade"), QStringLiteral("Gradeno"), e.number))
        return alreadySavedRefusal(e.number);
    if (e.name.trimmed().isEmpty())
        return ExamRefusal{QStringLiteral("Please Enter Grade Name !!!"), kName};
    // Names have to be unique only within one sub group and section, so "A1" may exist once for
    // each such pair. A stored grade with NULL in either column never matches, because SQL's = is
    // not true for NULL.
    if (nameTaken(cnn, QStringLiteral("Grade"), QStringLiteral("Gradeno"), QStringLiteral("Gradename"), e.name, e.number,
                  QStringLiteral(" AND Subgroup = ? AND SubSection = ?"), {e.subGroup, e.subSection}))
        return ExamRefusal{QStringLiteral("Duplicate Grade Name Not Allowed"), kName};
    // Equal bounds are allowed, which makes a band of a single value: 33 to 33 passes, 40 to 33 is
    // refused.
    if (e.maxPercent < e.minPercent)
        return ExamRefusal{QStringLiteral("Min Marks% Cannot Be Greater Than Max Marks% !!!"), QStringLiteral("Text6")};
    return std::nullopt;
}

ExamSaveOutcome saveGrade(db::Connection &cnn, const GradeEntry &e, bool isNew)
{
    return saveInTransaction(
        cnn, QStringLiteral("Grade"), e.number, [&] { return checkGrade(cnn, e, isNew); },
        [&] {
            const qint64 n = numberOf(e.number);
            const bool exists = !isNew && findGrade(cnn, e.number).has_value();
            // Only the number is inserted; the update that follows fills the rest for new and
            // existing grades alike. Both run in the save's transaction, so the bare row is not
            // left behind alone.
            if (!exists)
                cnn.exec(QStringLiteral("INSERT INTO Grade (Gradeno) VALUES (?)"), {n});
            // These columns take what the entry holds, empty or zero included. Cleared indicators
            // are therefore cleared in the table as well, unlike the remarks below.
            cnn.exec(QStringLiteral("UPDATE Grade SET Gradename = ?, Mingradeper = ?, Maxgradeper = ?, Subgroup = ?, "
                                    "SubSection = ?, GradePoint = ?, Dindicators = ? WHERE Gradeno = ?"),
                     {e.name.trimmed(), e.minPercent, e.maxPercent, e.subGroup, e.subSection, e.gradePoint,
                      db::Param::fromVariant(textOrNull(e.indicators.trimmed())), n});
            // An emptied remarks box keeps the stored remarks.
            if (!e.remarks.trimmed().isEmpty())
                cnn.exec(QStringLiteral("UPDATE Grade SET Remarks = ? WHERE Gradeno = ?"), {e.remarks.trimmed(), n});
            return !exists;
        },
        gradeRow(e.number, isNew, e.stamp));
}

masters::DeleteOutcome deleteGrade(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    // Results keep a grade by its name, not its number: nothing to check.
    return deleteShown(cnn, gradeRow(numberText, false, shownStamp), [&] {
        // The fourth field is left empty here, where the other masters give a title, in keeping
        // with there being nothing to check. Stamp comparison, audit row and bin copy work as for
        // the others.
        return masters::deleteWithAudit(cnn,
                                        {QStringLiteral("Grade"), QStringLiteral("Gradeno"), QStringLiteral("Grade"), {},
                                         binCopy(QStringLiteral("RESULT-GRADE"), numberText, QStringLiteral("Gradeno"),
                                                 QStringLiteral("[Grade]"))},
                                        numberText);
    });
}

// ---- descriptive indicators ------------------------------------------------------------

std::optional<IndicatorRecord> findIndicator(db::Connection &cnn, const QString &numberText)
{
    // The subject is joined on the left, so an indicator without one is found too.
    auto rs = cnn.query(QStringLiteral("SELECT DIndicator.DIndicatorname, DIndicator.Subcode, Subject.Subname, "
                                       "DIndicator.gradepoint, DIndicator.Grade, DIndicator.Description, "
                                       "COALESCE(DIndicator.Changestamp, 0) "
                                       "FROM DIndicator LEFT JOIN Subject ON DIndicator.Subcode = Subject.Subcode "
                                       "WHERE DIndicator.DIndicatorno = ?"),
                        {db::val(numberText.trimmed())});
    if (!rs.next())
        return std::nullopt;
    IndicatorRecord r;
    masters::readFields(rs, r.name, r.subject.code, r.subject.name, r.gradePoint, r.grade, r.description, r.stamp);
    // A code of 0, or none, means no subject. The name is cleared so that a Subject row that
    // happens to match such a code is not shown as the indicator's subject.
    if (db::val(r.subject.code) <= 0)
        r.subject.name.clear();
    return r;
}

ListRows listIndicators(db::Connection &cnn)
{
    return rowsOf(cnn,
                  QStringLiteral("SELECT DIndicator.DIndicatorno, DIndicator.DIndicatorname, Subject.Subname "
                                 "FROM DIndicator LEFT JOIN Subject ON DIndicator.Subcode = Subject.Subcode "
                                 "ORDER BY DIndicator.DIndicatorname, DIndicator.DIndicatorno"),
                  3);
}

// Only number and name are tested. Subject, grade and description may stay empty, and
// saveIndicator then leaves their columns as they are.
std::optional<ExamRefusal> checkIndicator(db::Connection &cnn, const IndicatorEntry &e, bool isNew)
{
    if (auto r = checkNumber(e.number, QStringLiteral("Please Enter DIndicator No. !!!"), QStringLiteral("DIndicator")))
        return r;
    if (isNew && rowExists(cnn, QStringLiteral("DIndicator"), QStringLiteral("DIndicatorno"), e.number))
        return alreadySavedRefusal(e.number);
    if (e.name.trimmed().isEmpty())
        return ExamRefusal{QStringLiteral("Please Enter DIndicator Name !!!"), kName};
    if (nameTaken(cnn, QStringLiteral("DIndicator"), QStringLiteral("DIndicatorno"), QStringLiteral("DIndicatorname"),
                  e.name, e.number))
        return ExamRefusal{QStringLiteral("Duplicate DIndicator Name Not Allowed"), kName};
    return std::nullopt;
}

ExamSaveOutcome saveIndicator(db::Connection &cnn, const IndicatorEntry &e, bool isNew)
{
    return saveInTransaction(
        cnn, QStringLiteral("DIndicator"), e.number, [&] { return checkIndicator(cnn, e, isNew); },
        [&] {
            const qint64 n = numberOf(e.number);
            const bool exists = !isNew && findIndicator(cnn, e.number).has_value();
            if (!exists)
                cnn.exec(QStringLiteral("INSERT INTO DIndicator (DIndicatorno) VALUES (?)"), {n});
            // Name and grade point are written at each save. The three updates below run only for
            // a box that was filled, so emptying one of those boxes does not erase what is stored.
            cnn.exec(QStringLiteral("UPDATE DIndicator SET DIndicatorname = ?, gradepoint = ? WHERE DIndicatorno = ?"),
                     {e.name.trimmed(), e.gradePoint, n});
            if (e.subject.given)
                cnn.exec(QStringLiteral("UPDATE DIndicator SET Subcode = ? WHERE DIndicatorno = ?"), {e.subject.code, n});
            if (!e.grade.trimmed().isEmpty())
                cnn.exec(QStringLiteral("UPDATE DIndicator SET Grade = ? WHERE DIndicatorno = ?"), {e.grade.trimmed(), n});
            if (!e.description.trimmed().isEmpty())
                cnn.exec(QStringLiteral("UPDATE DIndicator SET Description = ? WHERE DIndicatorno = ?"),
                         {e.description.trimmed(), n});
            return !exists;
        },
        indicatorRow(e.number, isNew, e.stamp));
}

// The title "Descriptive Indicator" is used towards the user, while the audit row goes by
// "DIndicator", the same record type as in saveIndicator, so that an indicator's history stays
// under one type.
masters::DeleteOutcome deleteIndicator(db::Connection &cnn, const QString &numberText,
                                       std::optional<qint64> shownStamp)
{
    return deleteShown(cnn, indicatorRow(numberText, false, shownStamp), [&] {
        return masters::deleteWithAudit(cnn,
                                        {QStringLiteral("DIndicator"), QStringLiteral("DIndicatorno"),
                                         QStringLiteral("DIndicator"), QStringLiteral("Descriptive Indicator"),
                                         binCopy(QStringLiteral("INDICATOR MASTER"), numberText,
                                                 QStringLiteral("DIndicatorno"), QStringLiteral("DIndicator"))},
                                        numberText);
    });
}

// ---- exam timings ----------------------------------------------------------------------

std::optional<QTime> parseTimeText(const QString &text)
{
    // Accepts one or two hour digits, exactly two minute digits and AM or PM in either letter
    // case, with blanks allowed around the parts. "9:05am" and " 09:05 AM " both match; "9:5 AM"
    // and "09:05" do not. Being static, the pattern is built once.
    static const QRegularExpression shape(QStringLiteral("^\\s*(\\d{1,2})\\s*:\\s*(\\d{2})\\s*([AaPp])[Mm]\\s*$"));
    const auto m = shape.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int h = m.captured(1).toInt();
    const int mins = m.captured(2).toInt();
    // The pattern limits only the number of digits, so "13:00 PM" and "10:75 AM" get this far and
    // are refused here.
    if (h > 12 || mins > 59)
        return std::nullopt;
    // On the 12-hour clock 12 stands for 0, and this must come before the PM step: "12:05 AM"
    // gives 00:05, "12:05 PM" gives 0 + 12 = 12:05 and "03:07 PM" gives 15:07.
    if (h == 12)
        h = 0;
    if (m.captured(3).toUpper() == QLatin1String("P"))
        h += 12;
    return QTime(h, mins);
}

// Tells a box never filled, which shows only its mask such as "__:__", from one filled wrongly.
// Empty text counts as blank too. A single digit or letter, even the A of "AM", makes it not
// blank, and parseTimeText then decides.
bool isBlankTimeText(const QString &text)
{
    for (const QChar c : text)
        if (!c.isSpace() && c != QLatin1Char(':') && c != QLatin1Char('_'))
            return false;
    return true;
}

// The reverse of parseTimeText, giving text it can read back. An invalid time, as read from an
// empty column, gives empty text.
QString timeText(const QTime &t)
{
    if (!t.isValid())
        return {};
    // Hours 0 and 12 both leave 0 and are shown as 12: 00:05 becomes "12:05 AM", 12:05 becomes
    // "12:05 PM" and 15:07 becomes "03:07 PM".
    int h = t.hour() % 12;
    if (h == 0)
        h = 12;
    return QStringLiteral("%1:%2 %3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// "Morning" from 09:00 to 12:00 gives "Morning[ 09:00 AM - 12:00 PM ]". saveTiming stores this
// text in Tname, so a change of form reaches a stored timing only when it is saved again.
QString timingDisplayText(const QString &name, const QTime &from, const QTime &to)
{
    return name.trimmed() + QStringLiteral("[ ") + timeText(from) + QStringLiteral(" - ") + timeText(to) +
           QStringLiteral(" ]");
}

// Inside the SELECT, ExTime is the name column of the table ExTime. The column order is the one
// findSpan reads by position.
std::optional<TimingRecord> findTiming(db::Connection &cnn, const QString &numberText)
{
    return detail::findSpan(
        cnn, QStringLiteral("SELECT ExTime, FromTime, ToTime, COALESCE(Changestamp, 0) FROM ExTime WHERE ExTimeno = ?"),
        numberText);
}

ListRows listTimings(db::Connection &cnn)
{
    return detail::listSpans(cnn,
                             QStringLiteral("SELECT ExTimeno, ExTime, FromTime, ToTime FROM ExTime ORDER BY ExTimeno"));
}

// Two spans overlap when each starts before the other ends. Against a stored 09:00 to 10:00, a new
// 09:30 to 10:30 overlaps, while 10:00 to 11:00 only touches it and is allowed. Stored rows whose
// from time is not before their to time are left out by the FromTime < ToTime test, and the
// timing's own row by its number.
bool timingOverlaps(db::Connection &cnn, const QString &numberText, const QTime &from, const QTime &to)
{
    return cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM ExTime WHERE ExTimeno <> ? AND FromTime < ToTime "
                                     "AND ToTime > ? AND FromTime < ?"),
                      {db::val(numberText.trimmed()), from, to})
               .toLongLong() > 0;
}

std::optional<ExamRefusal> checkTiming(db::Connection &cnn, const TimingEntry &e, bool isNew)
{
    if (auto r = checkNumber(e.number, QStringLiteral("Please Enter ExTime Code !!!"), QStringLiteral("ExTime")))
        return r;
    if (isNew && rowExists(cnn, QStringLiteral("ExTime"), QStringLiteral("ExTimeno"), e.number))
        return alreadySavedRefusal(e.number);
    if (e.name.trimmed().isEmpty())
        return ExamRefusal{QStringLiteral("Please Enter ExTime Name !!!"), kName};
    if (nameTaken(cnn, QStringLiteral("ExTime"), QStringLiteral("ExTimeno"), QStringLiteral("ExTime"), e.name, e.number))
        return ExamRefusal{QStringLiteral("Duplicate ExTime Name Not Allowed"), kName};
    // Must stay ahead of the overlap test, which dereferences both parsed times and depends on
    // this having refused whatever does not parse.
    if (auto r = detail::checkSpanTimes(e.fromText, e.toText))
        return r;
    if (timingOverlaps(cnn, e.number, *parseTimeText(e.fromText), *parseTimeText(e.toText)))
        return ExamRefusal{QStringLiteral("Duplicate ExTime Timing Not Allowed ???"), QStringLiteral("MaskEdBox1"),
                           true};
    return std::nullopt;
}

namespace {
// Timing saves take turns: a row of the reservation table, written first in the
// save's transaction and removed before it commits, makes a second desktop's save
// wait until the first has committed, so that its overlap test sees the timing saved.
const char *const kTimingsLock = "ExTime*TIMINGS";

// Does its work only as the first statement of the save's transaction, ahead of any test that
// reads ExTime.
void takeTimingsLock(db::Connection &cnn)
{
    try {
        // The fixed text in Sno is the same on each desktop, and that is what makes two saves meet
        // on one key. The computer name is stored with it but plays no part in the locking.
        cnn.exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn) VALUES (?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(kTimingsLock), QStringLiteral("ExTime"), QStringLiteral("FromTime"), QString(),
                  platform::computerName()});
    } catch (const db::UniqueViolation &) {
        // A row left behind by a save that never ended: the lock is taken over.
    }
}

// Removes the row by its key alone, whichever computer name it carries, so a row that was taken
// over goes as well.
void dropTimingsLock(db::Connection &cnn)
{
    cnn.exec(QStringLiteral("DELETE FROM XXX WHERE Sno = ?"), {QString::fromLatin1(kTimingsLock)});
}
} // namespace

ExamSaveOutcome saveTiming(db::Connection &cnn, const TimingEntry &e, bool isNew)
{
    return saveInTransaction(
        cnn, QStringLiteral("ExTime"), e.number,
        [&] {
            // Taken inside the check and not before saveInTransaction, because the check runs
            // within the transaction and may run again in a new one after a rollback has removed
            // the row. Placed after checkTiming, it would let two desktops both find the span free
            // and then both save it.
            takeTimingsLock(cnn);
            return checkTiming(cnn, e, isNew);
        },
        [&] {
            const qint64 n = numberOf(e.number);
            // Both dereferences hold because checkTiming has passed these very texts through
            // checkSpanTimes.
            const QTime from = *parseTimeText(e.fromText);
            const QTime to = *parseTimeText(e.toText);
            // Built anew at each save from the values being written, so Tname keeps in step with
            // the name and the times beside it.
            const QString tname = timingDisplayText(e.name, from, to);
            const bool exists = !isNew && findTiming(cnn, e.number).has_value();
            if (exists)
                cnn.exec(QStringLiteral("UPDATE ExTime SET ExTime = ?, FromTime = ?, ToTime = ?, Tname = ? "
                                        "WHERE ExTimeno = ?"),
                         {e.name.trimmed(), from, to, tname, n});
            else
                cnn.exec(QStringLiteral("INSERT INTO ExTime (ExTimeno, ExTime, FromTime, ToTime, Tname) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {n, e.name.trimmed(), from, to, tname});
            // Dropped only after the timing is written and still inside the transaction, so the
            // lock row and the timing become final together at the commit.
            dropTimingsLock(cnn);
            return !exists;
        },
        timingRow(e.number, isNew, e.stamp));
}

// Takes no timings lock: removing a span cannot bring about an overlap.
masters::DeleteOutcome deleteTiming(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    return deleteShown(cnn, timingRow(numberText, false, shownStamp), [&] {
        return masters::deleteWithAudit(cnn,
                                        {QStringLiteral("ExTime"), QStringLiteral("ExTimeno"), QStringLiteral("ExTime"),
                                         QStringLiteral("Exam Timing"),
                                         binCopy(QStringLiteral("EXAM TIMING"), numberText,
                                                 QStringLiteral("[ExTimeno]"), QStringLiteral("[ExTime]"))},
                                        numberText);
    });
}

// ---- regular tests ---------------------------------------------------------------------

std::optional<RegularTestRecord> findRegularTest(db::Connection &cnn, const QString &numberText)
{
    // RegularTestFor holds an exam number. The left join keeps the test findable when that exam
    // has no master row any more, with the exam name missing.
    auto rs = cnn.query(QStringLiteral("SELECT RegularTest.RegularTestName, RegularTest.RegularTestFor, Exam.Examname, "
                                       "COALESCE(RegularTest.Changestamp, 0) "
                                       "FROM RegularTest LEFT JOIN Exam ON RegularTest.RegularTestFor = Exam.Examno "
                                       "WHERE RegularTest.RegularTestno = ?"),
                        {db::val(numberText.trimmed())});
    if (!rs.next())
        return std::nullopt;
    RegularTestRecord r;
    masters::readFields(rs, r.name, r.exam.code, r.exam.name, r.stamp);
    return r;
}

// Sorted by name for the list, with the number settling the order of equal names.
ListRows listRegularTests(db::Connection &cnn)
{
    return rowsOf(cnn,
                  QStringLiteral("SELECT RegularTest.RegularTestno, RegularTest.RegularTestName, Exam.Examname "
                                 "FROM RegularTest LEFT JOIN Exam ON RegularTest.RegularTestFor = Exam.Examno "
                                 "ORDER BY RegularTest.RegularTestName, RegularTest.RegularTestno"),
                  3);
}

std::optional<ExamRefusal> checkRegularTest(db::Connection &cnn, const RegularTestEntry &e, bool isNew)
{
    if (auto r = checkNumber(e.number, QStringLiteral("Please Enter RegularTest Code !!!"),
                             QStringLiteral("RegularTest")))
        return r;
    if (isNew && rowExists(cnn, QStringLiteral("RegularTest"), QStringLiteral("RegularTestno"), e.number))
        return alreadySavedRefusal(e.number);
    if (e.name.trimmed().isEmpty())
        return ExamRefusal{QStringLiteral("Please Enter RegularTest Name !!!"), kName};
    // Each test belongs to an exam, so a code of 0 or below is refused like an empty box. The save
    // can therefore write the exam without testing it again.
    if (!e.exam.given || e.exam.code <= 0)
        return ExamRefusal{QStringLiteral("Please Enter Exam Name !!!"), QStringLiteral("Text12")};
    if (nameTaken(cnn, QStringLiteral("RegularTest"), QStringLiteral("RegularTestno"), QStringLiteral("RegularTestName"),
                  e.name, e.number))
        return ExamRefusal{QStringLiteral("Duplicate RegularTest Name Not Allowed"), kName};
    return std::nullopt;
}

ExamSaveOutcome saveRegularTest(db::Connection &cnn, const RegularTestEntry &e, bool isNew)
{
    return saveInTransaction(
        cnn, QStringLiteral("RegularTest"), e.number, [&] { return checkRegularTest(cnn, e, isNew); },
        [&] {
            const qint64 n = numberOf(e.number);
            const bool exists = !isNew && findRegularTest(cnn, e.number).has_value();
            // A test has just its name and exam besides the number, and both are compulsory, so
            // one statement writes them all and no box can be empty here that would have to keep
            // its stored value.
            if (exists)
                cnn.exec(QStringLiteral("UPDATE RegularTest SET RegularTestName = ?, RegularTestFor = ? "
                                        "WHERE RegularTestno = ?"),
                         {e.name.trimmed(), e.exam.code, n});
            else
                cnn.exec(QStringLiteral("INSERT INTO RegularTest (RegularTestno, RegularTestName, RegularTestFor) "
                                        "VALUES (?, ?, ?)"),
                         {n, e.name.trimmed(), e.exam.code});
            // False means that an existing test was changed; true covers both a new test and a
            // correction that had to insert its row again.
            return !exists;
        },
        regularTestRow(e.number, isNew, e.stamp));
}

masters::DeleteOutcome deleteRegularTest(db::Connection &cnn, const QString &numberText,
                                         std::optional<qint64> shownStamp)
{
    // The row is described with isNew false so that the shown stamp is kept for the comparison.
    return deleteShown(cnn, regularTestRow(numberText, false, shownStamp), [&] {
        return masters::deleteWithAudit(cnn,
                                        {QStringLiteral("RegularTest"), QStringLiteral("RegularTestno"),
                                         QStringLiteral("RegularTest"), QStringLiteral("Regular Test"),
                                         binCopy(QStringLiteral("REGULAR-TEST"), numberText,
                                                 QStringLiteral("RegularTestno"), QStringLiteral("RegularTest"))},
                                        numberText);
    });
}

// Registers where the numbers of these masters are held elsewhere: master table and key, then the
// table and column that hold the number, then the title for that place. A new table that stores
// one of these numbers needs an entry here. Grades have none, as results keep them by name.
void addExamReferences()
{
    using common::addReference;
    const QString exam = QStringLiteral("Exam");
    const QString examno = QStringLiteral("Examno");
    addReference(exam, examno, QStringLiteral("Subjectdetail"), examno, QStringLiteral("Subject"));
    // The holding column does not always share the key's name: schedules keep the exam number in
    // Exmno, and regular tests keep it in RegularTestFor.
    addReference(exam, examno, QStringLiteral("ExamSchedule"), QStringLiteral("Exmno"), QStringLiteral("Exam Schedule"));
    addReference(exam, examno, QStringLiteral("ClassWtgdetail"), examno, QStringLiteral("Class-Exam Weightage"));
    addReference(exam, examno, QStringLiteral("RegularTest"), QStringLiteral("RegularTestFor"),
                 QStringLiteral("Regular Test"));
    addReference(exam, examno, QStringLiteral("Result"), examno, QStringLiteral("Result"));
    // The timing is held by the schedule's detail rows and not by its header, yet the title is the
    // same "Exam Schedule" that the exam entry uses.
    addReference(QStringLiteral("ExTime"), QStringLiteral("ExTimeno"), QStringLiteral("ExamScheduledetail"),
                 QStringLiteral("Timeno"), QStringLiteral("Exam Schedule"));
    addReference(QStringLiteral("DIndicator"), QStringLiteral("DIndicatorno"), QStringLiteral("Resultdetail"),
                 QStringLiteral("Indicatorno"), QStringLiteral("Result"));
    addReference(QStringLiteral("RegularTest"), QStringLiteral("RegularTestno"), QStringLiteral("TestResult"),
                 QStringLiteral("RegularTestno"), QStringLiteral("Test Result"));
}

} // namespace raridi::exams
