/*
 * Stores a class's attendance for one day as a header row in SAttendance plus one
 * SAttendancedetail row per pupil, joined by Sno. A screen gets its pupils from the class list or
 * from a stored sheet. Saving runs the field checks, the stamp check and the writes inside one
 * transaction, and reports a refusal together with the field it concerns. The stamp ties loading,
 * saving and deleting together: a load hands it out, and a correction or a screen's deletion gives
 * it back to show that the sheet is unchanged. The last functions supply the sheet list and the
 * print queries with their parameters.
 */
#include "students/ModSAttendance.h"

#include "masters/RowReading.h"
#include "students/DocumentRecord.h"
#include "students/RecordText.h"

#include "common/DateEntry.h"
#include "common/DocumentStore.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/DocumentMoment.h"
#include "db/TakeForChange.h"

#include <set>

namespace raridi::students {

namespace {

// What the user log and the recycle bin call the document.
constexpr const char *kAttendanceAuditType = "Student Attendance";
constexpr const char *kAttendanceBinLocation = "STUDENT ATTENDANCE";

using namespace record;

// Shared by the check before saving and by both places that handle a clash found during the save,
// so the user reads the same words either way.
const QString kDuplicate = QStringLiteral("Duplicate Attendance Not Allowed ???");

} // namespace

// Starts a fresh sheet with the pupils of a class whose Transfer is 0 or null. A section code of 0
// or less means the whole class, since the section condition is then left out.
std::vector<AttendanceRow> FillAttendanceStudents(db::Connection &cnn, qint64 classCode, qint64 sectionCode)
{
    std::vector<AttendanceRow> out;
    QString sql = QStringLiteral("SELECT Studentname, Admissionno, Registrationno, Rollno, Fathername FROM Admission "
                                 "WHERE Classcode = ? AND COALESCE(Transfer, 0) = 0");
    // The values are bound by position, so the section code must be appended after the class code,
    // just as its condition is appended to the SQL.
    db::Params params{classCode};
    if (sectionCode > 0) {
        sql += QStringLiteral(" AND Sectioncode = ?");
        params.push_back(sectionCode);
    }
    auto rs = cnn.query(sql, params);
    // The mark starts as a single space. SaveAttendanceSheet trims it to nothing and stores P, so
    // a pupil left unmarked counts as P.
    while (rs.next())
        out.push_back({rs.text(0), rs.text(1), rs.text(2), rs.isNull(3) ? QString() : rs.text(3), rs.text(4),
                       QStringLiteral(" ")});
    return out;
}

// Looks for another sheet of the same date, class and section. The sheet's own number is excluded,
// so correcting sheet 12 does not clash with sheet 12 itself. An unreadable or null date answers
// false; checkAttendanceSheet tests the date before it asks here.
bool IsDuplicateAttendanceSheet(db::Connection &cnn, const QString &numberText, const QString &attendanceDate,
                                qint64 classCode, qint64 sectionCode)
{
    const auto date = Date::tryParse(attendanceDate.trimmed());
    if (!date || date->isNull())
        return false;
    // A header stored with a null section is compared as section 0, so it clashes with a sheet
    // entered for the class with section code 0.
    return cnn
        .query(QStringLiteral("SELECT Sno FROM SAttendance WHERE Attendancedate = ? AND Classcode = ? AND "
                              "COALESCE(Sectioncode, 0) = ? AND Sno <> ?"),
               {*date, classCode, sectionCode, codeOf(numberText)})
        .next();
}

// Returns the first refusal found, or nothing when the sheet may be saved. The order matters: the
// duplicate search needs a date and a class that have already passed, and SaveAttendanceSheet
// reads the number and the dates without testing them again.
std::optional<AttendanceRefusal> checkAttendanceSheet(db::Connection &cnn, const AttendanceSheet &s)
{
    if (const QString why = record::numberRefusal(s.number, QStringLiteral("Serial No."), QStringLiteral("!!!"));
        !why.isEmpty())
        return AttendanceRefusal{why, AttendanceField::Number};
    if (const QString why = record::dateRefusal(cnn, s.serialDate, QStringLiteral("Please Enter Serial Date !!!"));
        !why.isEmpty())
        return AttendanceRefusal{why, AttendanceField::SerialDate};
    if (const QString why =
            record::dateRefusal(cnn, s.attendanceDate, QStringLiteral("Please Enter Attendance Date !!!"));
        !why.isEmpty())
        return AttendanceRefusal{why, AttendanceField::AttendanceDate};
    // Both the name and a positive code are required, so a class name typed without a matching
    // code is refused. The section has no such test and may be left out.
    if (blank(s.className) || codeOf(s.classCode) <= 0)
        return AttendanceRefusal{QStringLiteral("Please Enter Class Name ???"), AttendanceField::Class};
    if (IsDuplicateAttendanceSheet(cnn, s.number, s.attendanceDate, codeOf(s.classCode), codeOf(s.sectionCode)))
        return AttendanceRefusal{kDuplicate, AttendanceField::AttendanceDate};
    return std::nullopt;
}

namespace {

// The stored sheet a screen loaded, taken for its correction or deletion: the refusal
// unless it is stored still as the screen showed it. Inside a transaction.
std::optional<QString> shownSheetRefusal(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp)
{
    return db::refusalUnlessAsShown(cnn, QStringLiteral("SAttendance"), QStringLiteral("Sno"), number, shownStamp,
                                    QStringLiteral("S.Attendance No %1").arg(number));
}

} // namespace

// Writes a new sheet or a correction. Each refusal leaves the lambda before the header is written,
// except a clash raised by the header write itself. A correction needs the stamp its screen
// loaded; a new sheet needs an acceptable number instead.
AttendanceOutcome SaveAttendanceSheet(db::Connection &cnn, const AttendanceSheet &s, bool asNew)
{
    using Out = AttendanceOutcome;
    const auto save = [&](Out &out) {
        const auto refused = [&out](const AttendanceRefusal &r) { common::refuseDocument(out, r); };
        if (auto r = checkAttendanceSheet(cnn, s))
            return refused(*r);
        // Dereferenced without a test because checkAttendanceSheet has just refused a number that
        // cannot be used.
        const qint64 number = *numberOf(s.number);
        // A correction takes only the sheet its screen loaded.
        if (!asNew)
            if (auto why = shownSheetRefusal(cnn, number, s.stamp))
                return refused({*why, AttendanceField::Number});
        // Decides between INSERT and UPDATE below, and later the logged action and the created
        // flag. It must be read before the header is written.
        const bool stored = cnn.query(QStringLiteral("SELECT Sno FROM SAttendance WHERE Sno = ?"), {number}).next();
        if (asNew)
            if (const QString why =
                    record::newNumberRefusal(cnn, stored, number, QStringLiteral("Sno"), QStringLiteral("SAttendance"),
                                             QStringLiteral("S.Attendance No "));
                !why.isEmpty())
                return refused({why, AttendanceField::Number});
        // Each pupil the sheet marks anew is taken: one deleted on another desktop since the
        // sheet listed her is refused, and her deletion waits for this save and then finds
        // her line. A pupil the stored sheet marks already is kept by her line.
        std::set<qint64> onSheet;
        // The old lines have to be read before the DELETE further down; afterwards every pupil
        // would look newly marked.
        if (stored) {
            auto rs = cnn.query(QStringLiteral("SELECT Admissionno FROM SAttendancedetail WHERE Sno = ?"), {number});
            while (rs.next())
                onSheet.insert(rs.integer(0));
        }
        for (const AttendanceRow &r : s.rows) {
            const qint64 adm = codeOf(r.admissionNo);
            // Rows without a positive admission code are passed over here and again when the lines
            // are written, so they are neither taken nor counted.
            if (adm <= 0 || onSheet.count(adm))
                continue;
            if (auto gone = common::takeMastersForUse(
                    cnn, {{QStringLiteral("Admission"), QStringLiteral("Admissionno"), adm, QStringLiteral("Student"),
                           r.studentName.trimmed().isEmpty() ? r.admissionNo.trimmed() : r.studentName.trimmed()}}))
                return refused({*gone, AttendanceField::Students});
        }
        const Date serial = Date::parse(s.serialDate.trimmed());
        const Date day = Date::parse(s.attendanceDate.trimmed());
        const qint64 cls = codeOf(s.classCode), sec = codeOf(s.sectionCode);
        // Only the header write stands inside this try, so a unique violation caught here is
        // reported as a duplicate sheet on the date field.
        try {
            // Nitem starts at 0 because the number of lines is known only after they have been
            // written.
            if (!stored)
                cnn.exec(QStringLiteral("INSERT INTO SAttendance (Sno, Sdate, Attendancedate, Classcode, Sectioncode, "
                                        "Nitem) VALUES (?, ?, ?, ?, ?, 0)"),
                         {number, serial, day, cls, sec});
            else
                cnn.exec(QStringLiteral("UPDATE SAttendance SET Sdate = ?, Attendancedate = ?, Classcode = ?, "
                                        "Sectioncode = ? WHERE Sno = ?"),
                         {serial, day, cls, sec, number});
        } catch (const db::UniqueViolation &) {
            // Another desktop saved a sheet of the date, class and section meanwhile.
            return refused({kDuplicate, AttendanceField::AttendanceDate});
        }
        // The lines are replaced as a whole, so a pupil no longer among the rows loses her line
        // and a changed mark needs no separate update.
        cnn.exec(QStringLiteral("DELETE FROM SAttendancedetail WHERE Sno = ?"), {number});
        int saved = 0;
        for (const AttendanceRow &r : s.rows) {
            const qint64 adm = codeOf(r.admissionNo);
            if (adm <= 0)
                continue;
            // Marks are stored trimmed and in capitals: " a " becomes "A", and a blank one becomes
            // "P".
            const QString mark = r.mark.trimmed().isEmpty() ? QStringLiteral("P") : r.mark.trimmed().toUpper();
            cnn.exec(QStringLiteral("INSERT INTO SAttendancedetail (Sno, Admissionno, Attendance) VALUES (?, ?, ?)"),
                     {number, adm, mark});
            ++saved;
        }
        // Counts the lines really written, not the rows received: 30 rows of which one has
        // admission code 0 give 29.
        cnn.exec(QStringLiteral("UPDATE SAttendance SET Nitem = ? WHERE Sno = ?"), {saved, number});
        // Stamped after the last change to the header, and returned so that the caller holds the
        // current stamp for a further correction.
        out.stamp = db::stampChange(cnn, QStringLiteral("SAttendance"), QStringLiteral("Sno = ?"), {number});
        common::WriteUserLog(cnn, QString::fromLatin1(kAttendanceAuditType), QString::number(number),
                             stored ? common::UserLogAction::Modified : common::UserLogAction::Created);
        out.created = !stored;
        out.saved = saved;
    };
    // Another desktop saved a sheet of the date, class and section meanwhile.
    const Out out = common::saveInTransaction<Out>(
        cnn, save, [](Out &o) { common::refuseDocument(o, AttendanceRefusal{kDuplicate, AttendanceField::AttendanceDate}); });
    // The reserved number is released only once a new sheet is saved. After a refusal it stays
    // reserved, so the user can put the entry right and save under the same number.
    if (out.status == Out::Saved && asNew)
        common::ReleaseReservation(QStringLiteral("SAttendance"), QString::number(*numberOf(s.number)), cnn);
    return out;
}

// Loads a sheet for the screen. Text that is no number gives an empty result; a number without a
// header gives found as false, with the number filled in.
StoredAttendance ShowAttendanceSheet(db::Connection &cnn, const QString &numberText)
{
    StoredAttendance r;
    const auto number = numberOf(numberText);
    if (!number)
        return r;
    r.sheet.number = QString::number(*number);
    // The lines and the header with its stamp of one moment, so that the stamp the
    // screen keeps is that of the lines it shows.
    db::DocumentMoment moment(cnn);
    auto rows = cnn.query(QStringLiteral("SELECT a.Studentname, a.Admissionno, a.Registrationno, a.Rollno, a.Fathername, "
                                         "d.Attendance FROM SAttendancedetail d JOIN Admission a ON a.Admissionno = "
                                         "d.Admissionno WHERE d.Sno = ? ORDER BY a.Studentname, a.Admissionno"),
                          {*number});
    while (rows.next())
        r.sheet.rows.push_back({rows.text(0), rows.text(1), rows.text(2), rows.isNull(3) ? QString() : rows.text(3),
                                rows.text(4), rows.text(5)});
    moment.step();
    // A header that was never stamped yields 0 rather than null, so the stamp returned is still a
    // number to compare with.
    auto rs = cnn.query(QStringLiteral("SELECT Sdate, Attendancedate, Classcode, Sectioncode, COALESCE(Changestamp, 0) "
                                       "FROM SAttendance WHERE Sno = ?"),
                        {*number});
    if (!rs.next())
        return r;
    r.found = true;
    AttendanceSheet &s = r.sheet;
    // Null dates become empty text, because the sheet carries its dates as the text shown in the
    // fields.
    s.serialDate = rs.isNull(0) ? QString() : rs.date(0).toString();
    s.attendanceDate = rs.isNull(1) ? QString() : rs.date(1).toString();
    const qint64 cls = rs.integer(2), sec = rs.integer(3);
    s.classCode = QString::number(cls);
    s.className = nameByCode(cnn, "Class", "Classcode", "Class", cls);
    s.sectionCode = QString::number(sec);
    s.sectionName = nameByCode(cnn, "[Section]", "Sectioncode", "[Section]", sec);
    r.stamp = rs.integer(4);
    return r;
}

// Deletes a sheet in one of two ways. With a stamp, the check and the deletion go through
// deleteAsShown, whose second callback calls this function again without the stamp and so reaches
// the plain deletion below. Giving the stamp to that inner call would make it repeat itself.
masters::DeleteOutcome DeleteAttendanceSheet(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    if (const auto number = numberOf(numberText); number && shownStamp) {
        // A screen's deletion takes only the sheet it loaded.
        return masters::deleteAsShown(
            cnn, [&] { return shownSheetRefusal(cnn, *number, shownStamp); }, [&] { return DeleteAttendanceSheet(cnn, numberText); });
    }
    const record::DocumentDelete sheet{QString::fromLatin1(kAttendanceBinLocation),
                                       QStringLiteral("Sno"),
                                       QStringLiteral("SAttendance"),
                                       {{QStringLiteral("SAttendancedetail"), QStringLiteral("Sno"), 1, {}}},
                                       QString::fromLatin1(kAttendanceAuditType)};
    // The first callback tells whether the sheet exists, the second removes it; returning nothing
    // from the second means no refusal.
    return record::deleteDocument(
        cnn, numberText, sheet,
        [&](qint64 number) {
            return cnn.query(QStringLiteral("SELECT Sno FROM SAttendance WHERE Sno = ?"), {number}).next();
        },
        [&](qint64 number) -> std::optional<QString> {
            // The lines go before their header, so at no step do lines remain whose header is
            // already gone.
            cnn.exec(QStringLiteral("DELETE FROM SAttendancedetail WHERE Sno = ?"), {number});
            cnn.exec(QStringLiteral("DELETE FROM SAttendance WHERE Sno = ?"), {number});
            return std::nullopt;
        });
}

// The left joins keep a sheet in the list even when its class or section code has no master row,
// as with a sheet of section 0.
std::vector<AttendanceListRow> ListAttendanceSheets(db::Connection &cnn)
{
    return masters::readRows<AttendanceListRow>(
        cnn.query(QStringLiteral("SELECT s.Sno, s.Sdate, s.Attendancedate, c.Class, t.[Section] FROM SAttendance s "
                                 "LEFT JOIN Class c ON c.Classcode = s.Classcode LEFT JOIN [Section] t ON "
                                 "t.Sectioncode = s.Sectioncode WHERE s.Sdate IS NOT NULL "
                                 "ORDER BY s.Attendancedate, s.Sdate, s.Sno")),
        [&](db::Recordset &rs) -> AttendanceListRow {
            // Sdate is read without a null test because the query leaves out sheets where it is
            // null; Attendancedate may be null and is tested.
            return {rs.text(0), rs.date(1).toString(), rs.isNull(2) ? QString() : rs.date(2).toString(), rs.text(3),
                    rs.text(4)};
        });
}

// Eight queries separated by "::". Only the first two have a placeholder, and
// attendancePrintParams supplies its values in that order, so a change to the order here must be
// made there too.
QString attendancePrintQueryList()
{
    return QStringLiteral("Select * From SAttendance Where Sno = ?::Select * From SAttendancedetail Where Sno = ?::"
                          "Select * From Class::Select * From [Section]::Select * From City::Select * From State::"
                          "Select * From Admission::Select * From MFBHF");
}

std::vector<db::Params> attendancePrintParams(const QString &numberText)
{
    // Text that is no number becomes 0. Number 12 gives two sets, {12} for the header and {12} for
    // the lines; the six remaining queries take no parameters.
    const qint64 n = numberOf(numberText).value_or(0);
    return {db::Params{n}, db::Params{n}};
}

} // namespace raridi::students
