#pragma once
// Class promotions (tables Promotion and Promotiondetail): the ticked students of one
// class and section moved to another class and section with new roll numbers, and
// moved back when the promotion is changed or deleted. A save and a delete are each
// one transaction: a class moves whole or not at all. Nothing here touches a widget.

#include "db/Connection.h"
#include "masters/ModMasterEntry.h"
#include "students/ModStudentAdmission.h"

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
    // The roll number typed by the clerk in the list (else carried, a proposal that
    // moves on to the number after the highest where another pupil has it).
    bool rollTyped = false;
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
    // A stored promotion's stamp as its screen loaded it (StoredPromotion::stamp): the
    // save writes over only that promotion, refused "Promotion No 3 was changed or deleted
    // on another desktop since this screen showed it: show it again ???" when another
    // desktop saved it since, or deleted it (and perhaps saved another class's under its
    // number). Nothing: any stored one.
    std::optional<qint64> stamp = std::nullopt;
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
    QString note; // Saved: the pupils whose carried roll numbers were taken, and theirs
};

// The students of a class and section (0: those without a section), not transferred
// out, by section then roll number, every one unticked.
std::vector<PromotionStudent> FillPromotionStudents(db::Connection &cnn, qint64 classCode, qint64 sectionCode);

// The checks of Accept: number, zero, date (blank, not a date, outside the year), from
// class, to class, at least one ticked student, every ticked roll number a whole
// number above 0.
std::optional<PromotionRefusal> checkPromotion(db::Connection &cnn, const PromotionEntry &e);

// Moves students to a class and section (class, section and roll number), all together:
// each roll number by the rule of the numbers (GiveRollNumbers: a typed one that another
// pupil has refuses the whole move, `refused` naming its wish, for the caller to roll
// back; a proposal that is taken moves on to the number after the highest of the section). `before` receives each one's earlier roll number
// (0 for none). A student not on the books is passed over. Throws db::Error.
RollNumbering MoveStudentsToClass(db::Connection &cnn, qint64 classCode, qint64 sectionCode,
                                  std::vector<RollNumberWish> wishes, std::vector<qint64> *before = nullptr);

// One transaction: the checks again; for a new promotion the number neither saved nor
// held elsewhere; an earlier save of the number undone from its stored classes (each
// student must still be in the stored to class and section); every ticked student,
// still in the from class and section, moved with its detail row (the roll number given,
// which is the one carried or typed unless a carried one was taken: `note` then says who
// took which); the header with Nitems = the ticked rows. A typed roll number another
// pupil has refuses, naming the row's pupil and that pupil. A refusal or failure changes
// nothing.
PromotionOutcome SavePromotion(db::Connection &cnn, const PromotionEntry &e, bool asNew);

struct StoredPromotion {
    bool found = false;
    int nitems = 0;
    PromotionEntry entry; // its students ticked, by section then roll number
    qint64 stamp = 0;     // of its last save (db/TakeForChange.h); 0: none
};
// The promotion and its students of one moment (db::ReadSnapshot, outside a transaction).
StoredPromotion ShowPromotion(db::Connection &cnn, const QString &numberText);

// One transaction: the recycle-bin copy, every student moved back from the stored to
// class and section to the stored from class and section with its earlier roll
// number, or the number after the highest where that was given meanwhile (a student moved since
// refuses the whole delete, in message), the rows. Deleted: `message` holds the note of
// the numbers that moved on, empty for none. NotFound writes nothing.
// With `shownStamp` (the stamp the screen loaded), refused (InUse, in the words of
// PromotionEntry::stamp) when the stored promotion is no longer the one loaded.
masters::DeleteOutcome DeletePromotion(db::Connection &cnn, const QString &numberText,
                                       std::optional<qint64> shownStamp = std::nullopt);

struct PromotionListRow {
    QString number, date, fromClass, fromSection, toClass, toSection, nitems, remarks;
};
std::vector<PromotionListRow> ListPromotions(db::Connection &cnn);

// The restore step of a promotion taken back from the recycle bin: its students are
// moved again to its to class and section with their promoted roll numbers, or the
// numbers after the highest where those were given meanwhile (its rows then hold the numbers given).
void registerPromotionData();

// The eight statements of the "PRM" print; the number bound to the first and second
// (the second reads only the promotion's rows).
QString promotionPrintQueryList();
std::vector<db::Params> promotionPrintParams(const QString &numberText);

} // namespace raridi::students
