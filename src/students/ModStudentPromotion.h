#pragma once
// Class promotions (tables Promotion and Promotiondetail): the ticked students of one
// class and section moved to another class and section with new roll numbers, and
// moved back when the promotion is changed or deleted. A save and a delete are each
// one transaction: a class moves whole or not at all. Nothing here touches a widget.

#include "db/Connection.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::students {

inline constexpr const char *kPromotionMenuKey = "mnuAdmission(2)";
inline constexpr const char *kPromotionReportCode = "PRM";
inline constexpr const char *kPromotionFormName = "PROMOTION";

// One row of the student list.
struct PromotionStudent {
    QString name, section, rollNo, fatherName, registrationNo, admissionNo, pcode;
    bool ticked = false;
};

struct PromotionEntry {
    QString number;          // Text1
    QString date;            // MaskEdBox1
    QString fromClassName;   // Text15
    QString fromClassCode;   // Text5
    QString fromSectionName; // Text16
    QString fromSectionCode; // Text6
    QString toClassName;     // Text17
    QString toClassCode;     // Text7
    QString toSectionName;   // Text18
    QString toSectionCode;   // Text8
    QString remarks;         // Text2
    std::vector<PromotionStudent> students;
};

enum class PromotionField { None, Number, Date, FromClass, ToClass, Students };

struct PromotionRefusal {
    QString message;
    PromotionField focus = PromotionField::None;
    int row = -1; // Students: the list row at fault (0 based), -1 none
};

struct PromotionOutcome {
    enum Status { Saved, Refused, Failed } status = Failed;
    bool created = false;
    PromotionRefusal refusal;
    QString error;
};

// The students of a class and section (0: those without a section), not transferred
// out, by section then roll number, every one unticked.
std::vector<PromotionStudent> FillPromotionStudents(db::Connection &cnn, qint64 classCode, qint64 sectionCode);

// The checks of Accept: number, zero, date (blank, not a date, outside the year), from
// class, to class, at least one ticked student, every ticked roll number a whole
// number above 0.
std::optional<PromotionRefusal> checkPromotion(db::Connection &cnn, const PromotionEntry &e);

// Moves a student: class, section and roll number; returns the roll number it had
// before (0 when there is none or no such student). A roll number the move gives anew
// is taken by the rule of the numbers as the clerk's (TakeRollNumber): when another pupil
// of the class and section has it, nothing is moved and `refusal` names that pupil
// (without `refusal`, db::Error is thrown with those words). The pupils of
// `undonePromotion` (being moved back by its undo) do not count. Throws db::Error.
qint64 MoveStudentToClass(db::Connection &cnn, qint64 admissionNo, qint64 classCode, qint64 sectionCode, qint64 rollNo,
                          QString *refusal = nullptr, qint64 undonePromotion = 0);

// One transaction: the checks again; for a new promotion the number neither saved nor
// held elsewhere; an earlier save of the number undone from its stored classes (each
// student must still be in the stored to class and section); every ticked student,
// still in the from class and section, moved with its detail row; the header with
// Nitems = the ticked rows. A refusal or failure changes nothing.
PromotionOutcome SavePromotion(db::Connection &cnn, const PromotionEntry &e, bool asNew);

struct StoredPromotion {
    bool found = false;
    int nitems = 0;
    PromotionEntry entry; // its students ticked, by section then roll number
};
StoredPromotion ShowPromotion(db::Connection &cnn, const QString &numberText);

// One transaction: the recycle-bin copy, every student moved back from the stored to
// class and section to the stored from class and section with its earlier roll
// number (a student moved since refuses the whole delete, in message), the rows.
// NotFound writes nothing.
masters::DeleteOutcome DeletePromotion(db::Connection &cnn, const QString &numberText);

struct PromotionListRow {
    QString number, date, fromClass, fromSection, toClass, toSection, nitems, remarks;
};
std::vector<PromotionListRow> ListPromotions(db::Connection &cnn);

// The restore step of a promotion taken back from the recycle bin: its students are
// moved again to its to class and section with their promoted roll numbers.
void registerPromotionData();

// The eight statements of the "PRM" print; the number bound to the first and second
// (the second reads only the promotion's rows).
QString promotionPrintQueryList();
std::vector<db::Params> promotionPrintParams(const QString &numberText);

} // namespace raridi::students
