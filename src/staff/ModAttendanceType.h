#pragma once
// Attendance types (table AttendanceType): the kinds of day a staff member is marked
// with on a daily sheet, each with a short name that heads its column on the monthly
// sheet and the days one marked day credits. Nothing here touches a widget.

#include "common/DocumentStore.h"
#include "db/Connection.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::staff {

inline constexpr const char *kAttendanceTypeMenuKey = "mnuEmpMastercreation(0)";

// The fields a refusal of the attendance screens sends the focus to.
enum class AttendanceField { None, Number, Date, AttendanceDate, Name, ShortName, Days, Employee, Attendance, InTime, OutTime,
                             WorkMonth, Lines };

struct AttendanceRefusal {
    QString message;
    AttendanceField focus = AttendanceField::None;
    // A line refused as a duplicate of one already added: its box is left blank, and Enter
    // on it goes on past the line (ui::KeyRouter::lineRefusedAsDuplicate).
    bool duplicate = false;
};

using AttendanceSaveOutcome = common::SaveOutcomeOf<AttendanceRefusal>;

// The four kinds: P present, O overtime, L payable leave, A non payable leave.
QString attendanceKindWord(const QString &kind); // "PRESENT", ...; empty for any other letter

struct AttendanceTypeEntry {
    QString number;    // Text1
    QString name;      // Text2
    QString kind;      // the selected option's letter, empty when none
    QString shortName; // Text4
    QString days;      // Text3
    // A stored type's stamp as its screen loaded it (as shown: the stamp of its last
    // change, 0: none; db/TakeForChange.h): the save writes over only that type. Nothing:
    // a new type, or a caller that loaded none.
    std::optional<qint64> stamp = std::nullopt;
};

// The number box's checks shared by the attendance screens: empty, zero, else a whole
// number above 0.
std::optional<AttendanceRefusal> checkSheetNumber(const QString &number, const QString &empty, const QString &zero);

// True when another type (another number) has the name, respectively the short name,
// compared trimmed without regard to case; a blank text is never a duplicate.
bool IsDuplicateAttendanceTypeName(db::Connection &cnn, const QString &name, const QString &numberText);
bool IsDuplicateAttendanceShortName(db::Connection &cnn, const QString &shortName, const QString &numberText);

// The checks of Accept, in order.
std::optional<AttendanceRefusal> checkAttendanceType(db::Connection &cnn, const AttendanceTypeEntry &e);

// One transaction: the checks again; for a new type the number not saved meanwhile; a
// stored one with a stamp only while it still bears it ("Attendance Type No. 3 was
// changed or deleted on another desktop since this screen showed it: show it again ???");
// the row (name trimmed; a blank short name keeps the stored one; days the leading
// number of the days box), stamped anew (the outcome holds the stamp); then the audit
// row "Created" or "Modified".
AttendanceSaveOutcome SaveAttendanceType(db::Connection &cnn, const AttendanceTypeEntry &e, bool asNew);

// The entry's days as stored, and its stamp (0: none).
using AttendanceTypeRecord = common::StoredEntry<AttendanceTypeEntry>;
AttendanceTypeRecord ShowAttendanceType(db::Connection &cnn, const QString &numberText);

// Refused while a daily or monthly sheet, a leave plan or sanction uses the type; else
// the recycle-bin copy, the row and the audit row, in one transaction.
masters::DeleteOutcome DeleteAttendanceType(db::Connection &cnn, const QString &numberText,
                                            std::optional<qint64> shownStamp = std::nullopt);

struct AttendanceTypeListRow {
    QString number, name, shortName, kindWord, days;
};
// Every type of the four kinds, by name.
std::vector<AttendanceTypeListRow> ListAttendanceTypes(db::Connection &cnn);

// The figures of the attendance sheets as text: plain decimals, at most 15 significant
// digits (3 x 0.1 is "0.3").
QString plainFigure(double v);

} // namespace raridi::staff

namespace raridi::staff {
// The uses of attendance types, employees and work months by the attendance sheets,
// and the monthly attendance print form.
void registerAttendanceData();
} // namespace raridi::staff
