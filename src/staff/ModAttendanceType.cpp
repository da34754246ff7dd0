/*
 * Checks, stores, shows, lists and deletes the rows of AttendanceType, and lends its number check
 * and figure formatting to the other attendance code. A save runs its checks, its writes, the new
 * stamp and the log entry through one saveInTransaction call; a second lambda words the refusal
 * when another desktop got there first. ShowAttendanceType hands out the row's Changestamp, which
 * a later save or delete gives back to tell whether the row is still the one shown. The references
 * registered at the end tie the types and work months to the sheets that use them.
 */
#include "staff/ModAttendanceType.h"

#include "common/DocumentStore.h"
#include "db/TakeForChange.h"

#include "staff/StaffRecords.h"
#include "common/NumberReservation.h"
#include "common/UserLog.h"
#include "masters/RowReading.h"
#include "staff/ModMonthlyEmpAttendance.h"

#include <cmath>

namespace raridi::staff {

using namespace records;

namespace {

// What the user log and the recycle bin call the document.
constexpr const char *kAttendanceTypeAuditType = "AttendanceType";
constexpr const char *kAttendanceTypeBinLocation = "ATTENDANCE-TYPE";


// The column name is pasted into the SQL, since a placeholder can stand only for a value; callers
// must pass a fixed column name, never text from a screen. With "Present" stored as number 3, the
// text " present " is a duplicate for number 5 but not for number 3.
bool isDuplicate(db::Connection &cnn, const char *field, const QString &text, const QString &numberText)
{
    // Types may go without a short name, so blank texts must not match each other. A blank name is
    // refused by checkAttendanceType before it gets here.
    if (blank(text))
        return false;
    auto rs = cnn.query(QStringLiteral("SELECT Sno FROM AttendanceType WHERE upper(trim(%1)) = upper(?)")
                            .arg(QString::fromLatin1(field)),
                        {text.trimmed()});
    // The match may be the very type being corrected, which must be able to keep its own name;
    // only a different number makes it a duplicate.
    return rs.next() && rs.number(0) != db::val(numberText.trimmed());
}

} // namespace

QString plainFigure(double v)
{
    // The test also holds for negative zero, so no sign is shown, and an infinity or a NaN becomes
    // "0" instead of a word in a figure column.
    if (v == 0 || !std::isfinite(v))
        return QStringLiteral("0");
    // The 'g' format drops trailing zeros: 1.0 gives "1" and 0.5 gives "0.5".
    return QString::number(v, 'g', 15);
}

// The letter is trimmed and raised first, so " p" gives "PRESENT". ListAttendanceTypes names the
// same four letters in its SQL; a new kind has to be added in both places.
QString attendanceKindWord(const QString &kind)
{
    const QString k = kind.trimmed().toUpper();
    if (k == QLatin1String("P"))
        return QStringLiteral("PRESENT");
    if (k == QLatin1String("O"))
        return QStringLiteral("OVERTIME");
    if (k == QLatin1String("L"))
        return QStringLiteral("PAYABLE LEAVE");
    if (k == QLatin1String("A"))
        return QStringLiteral("NON PAYABLE LEAVE");
    return {};
}

// Blank and zero are tested first to get the caller's own wording; what is left, such as "2.5",
// gets the general message. A pass means that parseMasterCode accepts the text, and the saves rely
// on this when they dereference its result without a test.
std::optional<AttendanceRefusal> checkSheetNumber(const QString &number, const QString &empty, const QString &zero)
{
    if (blank(number))
        return AttendanceRefusal{empty, AttendanceField::Number};
    if (db::val(number.trimmed()) == 0)
        return AttendanceRefusal{zero, AttendanceField::Number};
    if (!masters::parseMasterCode(number))
        return AttendanceRefusal{QStringLiteral("Please Enter A Valid Serial No. !!!"), AttendanceField::Number};
    return std::nullopt;
}

bool IsDuplicateAttendanceTypeName(db::Connection &cnn, const QString &name, const QString &numberText)
{
    return isDuplicate(cnn, "Attendancetype", name, numberText);
}

bool IsDuplicateAttendanceShortName(db::Connection &cnn, const QString &shortName, const QString &numberText)
{
    return isDuplicate(cnn, "Sname", shortName, numberText);
}

// The number is checked first because both duplicate tests use it to leave out the type itself.
// The first failure is returned, with the field to go to. The save calls this again inside its
// transaction, so an earlier pass on the screen is not relied on.
std::optional<AttendanceRefusal> checkAttendanceType(db::Connection &cnn, const AttendanceTypeEntry &e)
{
    if (auto r = checkSheetNumber(e.number, QStringLiteral("Please Enter Attendance Type No !!!"),
                                  QStringLiteral("Attendance Type No. Cannot be Zero")))
        return r;
    if (blank(e.name))
        return AttendanceRefusal{QStringLiteral("Please Enter Attendance Type !!!"), AttendanceField::Name};
    if (IsDuplicateAttendanceTypeName(cnn, e.name, e.number))
        return AttendanceRefusal{QStringLiteral("Duplicate Attendance Type Not Allowed"), AttendanceField::Name};
    if (IsDuplicateAttendanceShortName(cnn, e.shortName, e.number))
        return AttendanceRefusal{QStringLiteral("Duplicate Short Name Not Allowed"), AttendanceField::ShortName};
    return std::nullopt;
}

AttendanceSaveOutcome SaveAttendanceType(db::Connection &cnn, const AttendanceTypeEntry &e, bool asNew)
{
    using Out = AttendanceSaveOutcome;
    // Each refusal comes before the first INSERT or UPDATE, so a refused entry has changed no
    // column of the row. Keep new checks above the writes.
    const auto save = [&](Out &out) {
        const auto refuse = [&out](const AttendanceRefusal &r) { common::refuseDocument(out, r); };
        if (auto r = checkAttendanceType(cnn, e))
            return refuse(*r);
        const qint64 number = *masters::parseMasterCode(e.number);
        // Read before the insert, because it decides four things: the refusal of a new type,
        // whether a row is inserted, the action logged and out.created.
        const bool stored = cnn.query(QStringLiteral("SELECT Sno FROM AttendanceType WHERE Sno = ?"), {number}).next();
        if (asNew && stored)
            return refuse({common::alreadySavedMessage(QString::number(number)), AttendanceField::Number});
        // A correction writes over only the type its screen showed.
        if (!asNew)
            if (auto why = db::refusalUnlessAsShown(cnn, QStringLiteral("AttendanceType"), QStringLiteral("Sno"), number,
                                                    e.stamp, QStringLiteral("Attendance Type No. %1").arg(number)))
                return refuse({*why, AttendanceField::Number});
        // Only the number is inserted; the updates below then fill the columns in the same way for
        // a new and a stored row.
        if (!stored)
            cnn.exec(QStringLiteral("INSERT INTO AttendanceType (Sno) VALUES (?)"), {number});
        cnn.exec(QStringLiteral("UPDATE AttendanceType SET Attendancetype = ?, CountDays = ? WHERE Sno = ?"),
                 {e.name.trimmed(), db::val(e.days.trimmed()), number});
        // Without a chosen kind the column is left alone, so a correction keeps the stored letter.
        // The letter is written in the case given; the readers raise it.
        if (!e.kind.trimmed().isEmpty())
            cnn.exec(QStringLiteral("UPDATE AttendanceType SET [Type] = ? WHERE Sno = ?"), {e.kind.trimmed(), number});
        if (!blank(e.shortName))
            cnn.exec(QStringLiteral("UPDATE AttendanceType SET Sname = ? WHERE Sno = ?"),
                     {e.shortName.trimmed().toUpper(), number});
        // Stamped after the last update, and handed back so that the screen can save the same type
        // again without loading it anew.
        out.stamp = db::stampChange(cnn, QStringLiteral("AttendanceType"), QStringLiteral("Sno = ?"), {number});
        common::WriteUserLog(cnn, QString::fromLatin1(kAttendanceTypeAuditType), QString::number(number),
                             stored ? common::UserLogAction::Modified : common::UserLogAction::Created);
        out.created = !stored;
    };
    // Another desktop saved the number, the name or the short name meanwhile.
    return common::saveInTransaction<Out>(cnn, save, [&](Out &out) {
        // Running the checks again finds a name or short name taken in the meantime and names the
        // right field. If they pass for a new type, the number is reported as already saved; for a
        // correction nothing is added to the outcome here.
        if (auto r = checkAttendanceType(cnn, e))
            common::refuseDocument(out, *r);
        else if (asNew)
            common::refuseDocument(out, AttendanceRefusal{common::alreadySavedMessage(e.number.trimmed()),
                                                          AttendanceField::Number});
    });
}

// An unusable number and a number without a row give the same answer: an empty record with found
// still false. Callers must look at found before they use the entry.
AttendanceTypeRecord ShowAttendanceType(db::Connection &cnn, const QString &numberText)
{
    AttendanceTypeRecord r;
    const auto number = masters::parseMasterCode(numberText);
    if (!number)
        return r;
    auto rs = cnn.query(QStringLiteral("SELECT Attendancetype, Sname, [Type], CountDays, COALESCE(Changestamp, 0) "
                                       "FROM AttendanceType WHERE Sno = ?"),
                        {*number});
    if (!rs.next())
        return r;
    r.found = true;
    r.entry.number = QString::number(*number);
    r.entry.name = rs.text(0);
    r.entry.shortName = rs.text(1);
    r.entry.kind = rs.text(2).trimmed().toUpper();
    // A NULL stays an empty box, so days never given can be told from a stored 0.
    r.entry.days = rs.isNull(3) ? QString() : plainFigure(rs.number(3));
    r.entry.stamp = rs.integer(4);
    return r;
}

// Only describes the deletion: the table and key, the recycle-bin copy, and the stamp test built
// by stampedRow. deleteWithAudit is handed all of it with the number still as text, so no number
// is parsed here.
masters::DeleteOutcome DeleteAttendanceType(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    masters::RowDelete row;
    row.table = QStringLiteral("AttendanceType");
    row.codeField = QStringLiteral("Sno");
    row.recordType = QString::fromLatin1(kAttendanceTypeAuditType);
    row.usedAs = QStringLiteral("Attendance Type");
    common::RecycleCopy copy;
    copy.location = QString::fromLatin1(kAttendanceTypeBinLocation);
    copy.recordNo = numberText.trimmed();
    copy.numberField = QStringLiteral("Sno");
    copy.numberType = 1;
    copy.masterTable = QStringLiteral("AttendanceType");
    row.recycle = copy;
    return masters::deleteWithAudit(cnn, row, numberText,
                                    masters::stampedRow(QStringLiteral("AttendanceType"), QStringLiteral("Sno"),
                                                        QStringLiteral("Attendance Type"), numberText, shownStamp));
}

// A type whose letter is NULL or outside the four is left out, though ShowAttendanceType still
// finds it by number. Sno settles the order among equal names.
std::vector<AttendanceTypeListRow> ListAttendanceTypes(db::Connection &cnn)
{
    return masters::readRows<AttendanceTypeListRow>(
        cnn.query(QStringLiteral("SELECT Sno, Attendancetype, Sname, [Type], CountDays FROM AttendanceType "
                                 "WHERE upper(trim([Type])) IN ('P', 'O', 'L', 'A') ORDER BY Attendancetype, Sno")),
        [](const db::Recordset &rs) {
            return AttendanceTypeListRow{rs.text(0), rs.text(1), rs.text(2), attendanceKindWord(rs.text(3)),
                                         rs.isNull(4) ? QString() : plainFigure(rs.number(4))};
        });
}

// Each row gives a master table, its key, the table that refers to it, the column holding the key,
// and the words for that use. A line of EmpAttendancedetail with 3 in Attendance is thus a use of
// type 3. A new table that stores a type's number needs a row here.
void registerAttendanceData()
{
    records::addReferences({
        {"AttendanceType", "Sno", "EmpAttendancedetail", "Attendance", "Employee Attendance"},
        {"AttendanceType", "Sno", "EmpMonthlyAttendancedetail", "Attendance", "Employee Monthly Attendance"},
        {"Workmonth", "Workmonthno", "EmpMonthlyAttendance", "Workmonth", "Employee Monthly Attendance"},
    });

    records::registerNumberedForm(kMonthlyAttendanceFormNo, kMonthlyAttendanceReportCode, "MONTHLYATT");
}

} // namespace raridi::staff
