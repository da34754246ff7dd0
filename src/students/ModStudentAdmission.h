#pragma once
// The admission record: admitting a student, showing, changing, listing and deleting
// admissions, with the fee lines, opening-balance bills and submitted documents of
// the admission screen. The screen (FrmAdmission) maps its widgets onto an
// AdmissionScreen and calls these routines; none of them shows a message or touches
// a widget. A refusal comes back as its message and the box to put the focus on.
//
//   AdmissionScreen s;
//   OpenNewAdmission(cnn, s);                  // Student > Admission
//   ... the clerk types; the screen writes s ...
//   if (auto r = checkAdmissionHeader(s, ...)) -> show r->message, focus r->focus
//   confirm (the question confirmationText(s) words), then:
//   AdmissionOutcome o = SaveAdmissionRecord(cnn, s);
//
// The admission number box and the account code box hold reservations of this
// desktop (table XXX) while they show a new admission; ChangeAdmissionNo is the one
// sequence that moves the screen to another number (release, reserve, show, propose a
// registration number), CloseAdmissionScreen the one that leaves it.
//
// Money is whole paise (Money), codes are whole numbers, 0 for none. The boxes whose
// refusals the save words itself (the admission number, the roll number and the two
// dates) are kept as the clerk typed them.

#include "common/NumberReservation.h"
#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace raridi::common {
struct RecycleEntry;
}

namespace raridi::students {

// The menu item whose rights govern the admission screen, wherever it is opened from.
inline constexpr const char *kAdmissionMenuKey = "mnuAdmission(0)";
// What the audit log and the recycle bin call an admission.
inline constexpr const char *kAdmissionAuditType = "Admission";
inline constexpr const char *kAdmissionBinLocation = "STUDENT ADMISSION";

// The boxes a refusal puts the focus on (the screen's controls in brackets).
enum class AdmissionField {
    None,
    AdmissionNo,    // Text1
    AdmissionDate,  // MaskEdBox1
    RegistrationNo, // Text2
    Session,        // Text43
    Medium,         // Text44
    ClassName,      // Text45
    RollNo,         // Text35
    StudentName,    // Text5
    DateOfBirth,    // MaskEdBox2
    Gender,         // Text47
    FatherName,     // Text10
    FeeName,        // Text59
    FeeCharge,      // Text17
    BillNo,         // Text62
    BillDate,       // MaskEdBox3
    BillDueDate,    // MaskEdBox4
    BillCredit,     // Text64
    DocumentName,   // Text58
    SaveButton,     // Command2
    City,           // Text51
    State,          // Text52
    Caste,          // Text48
    Religion,       // Text49
    Nationality,    // Text50
    BloodGroup,     // Text68
    PhysicalStatus, // Text72
    Nature,         // Text77
    FatherQualification, // Text53
    FatherOccupation,    // Text54
    MotherQualification, // Text55
    MotherOccupation,    // Text56
    ProjectType,         // Text85
};

struct AdmissionRefusal {
    QString message;
    AdmissionField focus = AdmissionField::None;
    // A line refused as a duplicate of one already added: its box is left blank, and Enter
    // on it goes on past the line (ui::KeyRouter::lineRefusedAsDuplicate).
    bool duplicate = false;
};

// One line of the fee grid (MSHFlexGrid1).
struct FeeLine {
    QString feeName;  // column 0: the fee head's account name
    Money charge;     // column 1
    qint64 feeNo = 0; // column 2 (hidden): the fee head's account code
    Money paid;       // column 3 (hidden): received against the line
};

// The hidden totals boxes under the fee grid: Text36, Text12 to Text16. The total
// under the grid (Label12) shows `total`.
struct FeeTotals {
    int items = 0;
    Money total;
    Money discount;
    Money gross;
    Money roundOff;
    Money netAmount;
};

// Gross = total - discount; the net amount is the gross cut to whole rupees toward
// zero; the round-off is the fraction dropped (negative with a negative gross).
void TotalAdmissionFees(FeeTotals &totals);

// Where a line of the opening-balance grid stands on file: its row of Openingbalance,
// by the admission, the bill number, the type and the fee head (the table's unique key).
struct BillRowKey {
    qint64 billNo = 0;
    QString type;
    qint64 feeNo = 0;
    bool operator==(const BillRowKey &) const = default;
};

// One line of the opening-balance grid (MSHFlexGrid2): one row of Openingbalance, so a
// bill the closing carried shows one line per fee head under its number.
struct OpeningBill {
    qint64 billNo = 0;    // column 0
    Date billDate;        // column 1
    Date dueDate;         // column 2, may be empty
    Money credit;         // column 3
    Money debit;          // column 4
    QString feeMonthName; // column 5
    QString feeName;      // column 6
    qint64 feeMonth = 0;  // column 7 (hidden)
    qint64 feeNo = 0;     // column 8 (hidden)
    Money paid;           // column 9 (hidden)
    bool stored = false;  // a row of Openingbalance; else written by the admission's Accept
    QString type() const; // "M" with a fee month and a fee name, else "S"
    // Stored lines: the row they stand in (a line put back after a correction keeps the
    // row it was taken from), and whether the row was entered at admission (Posted) or
    // carried in by the closing.
    BillRowKey storedAs = {};
    bool posted = true;
    BillRowKey key() const; // as the line stands now
};

// One entry of the submitted-documents list (List1): text and item data.
struct SubmittedDocument {
    QString name;
    qint64 documentNo = 0;
};

// The fee entry boxes: Text59 (name), Text33 (code), Text17 (charge as typed).
struct FeeLineEntry {
    QString feeName;
    qint64 feeNo = 0;
    QString charge;
};

// The opening-balance entry row: Text62, MaskEdBox3, MaskEdBox4, Text64, Text65,
// Text66 with Text81, Text67 with Text82.
struct BillEntry {
    QString billNo;
    QString billDate; // dd/mm/yyyy or the empty mask
    QString dueDate;
    QString credit;
    QString debit;
    QString feeMonthName;
    qint64 feeMonth = 0;
    QString feeName;
    qint64 feeNo = 0;
    // The grid's line taken back into the row for correction (Enter or a double-click),
    // until Ok puts it back: nothing of it is written before the admission's save.
    std::optional<OpeningBill> takenUp = {};
};

// The document entry boxes: Text58 (name), Text32 (number).
struct DocumentEntry {
    QString name;
    qint64 documentNo = 0;
};

// Ward types (Option1 to Option6).
enum class WardType { General, Staff, Project, FullFree, HalfFree, ManualDiscount };
QString wardTypeCode(WardType w);          // "G", "S", "P", "F", "H", "M"
WardType wardTypeFromCode(const QString &); // exact letters; anything else General

// Everything the admission screen holds.
struct AdmissionScreen {
    QString admissionNo;             // Text1, as typed
    QString reservedAdmissionNo;     // Text42: the number this screen holds reserved (empty: none)
    QString numberNotRead;           // why the next number could not be read, none offered (empty: it could)
    QString numberRefusal;           // why the number typed is not free for a new admission (empty: it is)
    bool isNew = true;               // a new admission (else a stored one): Command2 "&Accept" or "&Modify"
    // A stored admission's stamp as the screen loaded it (Admission.Changestamp, 0: none):
    // its Modify and Delete write over only that admission, refused "Admission No. 3 was
    // changed or deleted on another desktop since this screen showed it: show it again
    // ???" once another desktop saved it. None: a new admission, or a caller's own change.
    std::optional<qint64> shownStamp;
    qint64 accountCode = 0;          // Text60: the student's own ledger account
    qint64 reservedAccountCode = 0;  // Text61: the account code it holds (0: none)
    qint64 feeAccountGroup = 0;      // Text40: the fee heads' group (common::FeeHeadGroupSetting)
    qint64 studentAccountGroup = 0;  // Text41: Raridi.StudentAccno

    QString admissionDate;           // MaskEdBox1, dd/mm/yyyy or the empty mask
    QString registrationNo;          // Text2
    qint64 sessionCode = 0;          // Text19
    QString sessionName;             // Text43
    qint64 mediumCode = 0;           // Text22
    QString mediumName;              // Text44
    qint64 classCode = 0;            // Text20
    QString className;               // Text45
    qint64 sectionCode = 0;          // Text21
    QString sectionName;             // Text46
    QString rollNo;                  // Text35, as typed
    bool rollNoTyped = false;        // Text35 typed by the clerk (else proposed, or as stored)

    QString studentName;             // Text5
    QString address1;                // Text6
    QString address2;                // Text7
    qint64 cityCode = 0;             // Text23
    QString cityName;                // Text51
    qint64 stateCode = 0;            // Text24
    QString stateName;               // Text52
    QString pincode;                 // Text8
    QString phone;                   // Text9, residence
    QString officePhone;             // Text75
    QString mobile;                  // Text76
    QString dateOfBirth;             // MaskEdBox2, dd/mm/yyyy or the empty mask
    QString gender;                  // Text47: "MALE" or "FEMALE"
    qint64 casteCode = 0;            // Text25
    QString casteName;               // Text48
    qint64 religionCode = 0;         // Text26
    QString religionName;            // Text49
    qint64 nationalityCode = 0;      // Text27
    QString nationalityName;         // Text50
    qint64 bloodGroupCode = 0;       // Text78
    QString bloodGroupName;          // Text68
    qint64 physicalStatusCode = 0;   // Text79
    QString physicalStatusName;      // Text72
    qint64 natureCode = 0;           // Text80
    QString natureName;              // Text77
    QString idMark;                  // Text57
    QString previousClass;           // Text83
    QString previousSchool;          // Text84
    QString tcNo;                    // Text63

    QString fatherName;              // Text10
    qint64 fatherQualificationCode = 0; // Text28
    QString fatherQualificationName;    // Text53
    qint64 fatherOccupationCode = 0;    // Text29
    QString fatherOccupationName;       // Text54
    Money fatherIncome;                 // Text69
    QString motherName;                 // Text11
    qint64 motherQualificationCode = 0; // Text30
    QString motherQualificationName;    // Text55
    qint64 motherOccupationCode = 0;    // Text31
    QString motherOccupationName;       // Text56
    Money motherIncome;                 // Text70
    Money totalIncome;                  // Text71

    bool bcg = false;        // Check3
    bool opv = false;        // Check4
    bool dpt = false;        // Check5
    bool opvBooster = false; // Check6
    bool dptBooster = false; // Check7
    bool measles = false;    // Check8
    bool mmr = false;        // Check9
    bool thyroid = false;    // Check10
    bool hepatitisB = false; // Check11
    QString allergy;         // Text73
    QString history;         // Text74

    WardType wardType = WardType::General; // Option1 to Option6
    qint64 projectTypeCode = 0;            // Text86
    QString projectTypeName;               // Text85

    QByteArray photo;        // Image2: the picture's bytes
    bool photoFlag = false;  // Check1: store the photo with the next save

    std::vector<SubmittedDocument> documents; // List1
    int selectedDocument = -1;                // List1's selected line
    DocumentEntry documentEntry;

    std::vector<FeeLine> feeLines; // MSHFlexGrid1
    FeeTotals feeTotals;
    FeeLineEntry feeEntry;

    std::vector<OpeningBill> bills; // MSHFlexGrid2
    std::vector<OpeningBill> billsShown; // the stored lines as the show read them
    BillEntry billEntry;

    qint64 busServiceNo = 0;      // Text37
    qint64 libraryCardNo = 0;     // Text38
    qint64 hostelAllotmentNo = 0; // Text39
};

// The opening-balance labels: LblNitem, LblOpCr, LblOpDr.
int billCount(const AdmissionScreen &s);
Money billCreditTotal(const AdmissionScreen &s);
Money billDebitTotal(const AdmissionScreen &s);

// The admission number as a whole number above 0; nothing otherwise.
std::optional<qint64> admissionNumber(const QString &text);

// ---- opening, moving between numbers, closing ------------------------------------

// Mode 0: a new admission with today's date, the next free number reserved, the
// school's fee and student account groups and its default session and medium. Returns
// the box to put the focus on (session, medium or class: the first still empty).
AdmissionField OpenNewAdmission(db::Connection &cnn, AdmissionScreen &s);
// Mode 1: the stored admission `number` (a number without one shows as new).
void OpenAdmissionView(db::Connection &cnn, AdmissionScreen &s, const QString &number);

// The admission number box takes `text`: a never-saved number left behind drops its
// standing discounts; the number held is released and the new one reserved when it is
// free; the screen shows what is stored under it; an empty registration number gets
// the proposal. Returns false (and `holder` the other desktop's name) when another
// desktop holds the new number, or when another pupil's rows stand under it (a pupil who
// left or was removed: admissionNoKeptRefusal); s.numberRefusal then says so in the
// clerk's words. The screen shows it all the same.
bool ChangeAdmissionNo(db::Connection &cnn, AdmissionScreen &s, const QString &text, QString *holder = nullptr);

// The next admission number held and shown as a new admission's (ChangeAdmissionNo);
// where it could not be read none is offered, and s.numberNotRead says why.
void OfferNextAdmissionNo(db::Connection &cnn, AdmissionScreen &s);
// A new admission whose number could not be offered takes the next one now, held, the
// entry as typed left as it is: the number, or nothing (s.numberNotRead then says why,
// empty when the hold could not be written).
std::optional<QString> TakeNextAdmissionNo(db::Connection &cnn, AdmissionScreen &s);

// Closing the screen: a never-saved number drops its standing discounts, both
// reservations are released.
void CloseAdmissionScreen(db::Connection &cnn, AdmissionScreen &s);

// The standing discounts (FeeDiscountmaster) of an admission number that has no
// Admission row are deleted; a stored admission's are kept.
void DropUnsavedFeeDiscounts(db::Connection &cnn, const QString &admissionNo);

// ---- showing -----------------------------------------------------------------------

// Empties the screen and fills it from what is stored under the admission number:
// opening-balance bills, documents, fee lines and totals, the student's record with
// the names of its codes and the photo, the bus, library and hostel numbers. A number
// without an Admission row shows as new, with a newly reserved account code; the
// session, medium and admission date on the screen are kept for it. A query that fails
// throws db::Error and leaves the screen as it was: an admission that could not be read
// is never shown as new or without its lines.
void ShowAdmissionRecord(db::Connection &cnn, AdmissionScreen &s);

// ---- saving ------------------------------------------------------------------------

// The header checks of the save, the fee line and the bill line, in their order
// (with the date of birth demanded by the line adds only), and the refusals of the
// number, the roll number and the dates.
std::optional<AdmissionRefusal> checkAdmissionHeader(db::Connection &cnn, const AdmissionScreen &s,
                                                     bool demandDateOfBirth);

// The refusal of the admission date the screen holds, empty when it passes: a stored
// admission keeps the date it was admitted on (also one of an earlier year, which passes
// as it stands and cannot be changed, her admission fee being carried in her opening
// balance); any other date must lie in the financial year. `stored` is the stored
// admission's date (null for a new admission). The Adm. Date box's leave check and the
// save's both ask it.
QString admissionDateRefusal(db::Connection &cnn, const QString &dateText, const Date &stored);
// The stored admission date of admission `number` (null when she is not stored); throws
// db::Error when it cannot be read.
Date storedAdmissionDate(db::Connection &cnn, qint64 number);

// "Accept  !!!" or "Modify  !!!" over "Are you Sure ?".
QString confirmationText(const AdmissionScreen &s);

struct AdmissionOutcome {
    enum Status { Done, Refused, Failed } status = Failed;
    AdmissionRefusal refusal; // Refused and Failed: the message to show, the focus
    bool created = false;     // Done by a save: a new Admission row
    qint64 rollNo = 0;        // Done by a save: the roll number stored (0: none given anew)
    // Done by a save: the proposed roll number was taken meanwhile ("Saved with Roll No. 7:
    // No. 6 was taken meanwhile"), empty otherwise.
    QString note;
};

// Saves the admission in one transaction: documents, fee lines and demand (paid
// amounts carried per fee head), the student's account, the Admission row and its
// audit row, the admission-fee ledger line, the photo when flagged, and a new
// admission's opening-balance bills. Refused (nothing written) for the header
// checks, a missing right, a new number saved or held elsewhere meanwhile, fee
// lines that would drop money received, or two lines of one fee head. A failing
// statement rolls everything back ("Admission Not Saved ???" and why); the screen
// and its reservations stay as they were. After a new admission the screen moves to
// the next free number (focus: class); after a change it shows the stored admission.
AdmissionOutcome SaveAdmissionRecord(db::Connection &cnn, AdmissionScreen &s);

// ---- deleting ----------------------------------------------------------------------

// Whether money receipts ([Money]) or demand bills (StudentFeestruct) carry the
// number. A table the data file does not have counts as none; a failing query throws.
bool AdmissionHasMoneyReceipts(db::Connection &cnn, const QString &admissionNo);
bool AdmissionHasDemandBills(db::Connection &cnn, const QString &admissionNo);

// The admission fee's ledger reference ("FEE" followed by the number) and its posting:
// the student's debit of the net fee, as the save writes it; nothing for a pupil admitted
// in an earlier year, whose fee stands in her opening balance
// (accounts::admittedInAnEarlierYear).
QString admissionFeeReference(qint64 admissionNo);
void postAdmissionFee(db::Connection &cnn, qint64 account, qint64 admissionNo, const Date &date, Money netFee);
// The restore step of an admission back from the recycle bin: its admission-fee line
// posted again from the restored rows, and the pupil's roll number taken again as a pupil
// back on the roll takes hers (GiveRollNumbers): where another pupil of her class and
// section was given it meanwhile, she takes the number after the highest, and the words
// returned say which ("Her roll number was given to another pupil meanwhile, so she has
// ...:\rFIRST WRONG (Adm No. 3) in V B with Roll No. 252: No. 251 was taken"); empty
// when she keeps hers. A pupil who had left holds her number for nobody and keeps it.
QString restoreAdmission(db::Connection &cnn, const common::RecycleEntry &entry);

// The refusals asked before the delete's confirmation: the right, receipts, bills, and
// ledger lines on the student's account other than the admission fee's own ("Party
// Account In Use By Ledger Record, Delete Not Allowed ???"), and the records that keep
// her (a hostel allotment, a library card, a bus service, a promotion, ...; "Student
// Admission In Use By Bus Service Record, Delete Not Allowed ???"). Her own lines on
// her class's sheets do not keep her: they go with her (PupilSheetLines).
std::optional<AdmissionRefusal> checkAdmissionDelete(db::Connection &cnn, const AdmissionScreen &s);

// A pupil's own lines on her class's sheets, which go with her admission when it is
// deleted: the numbers of the attendance sheets, exam result sheets and regular test
// result sheets that mark her, each ascending.
struct PupilSheetLines {
    std::vector<qint64> attendance, results, tests;
    bool empty() const { return attendance.empty() && results.empty() && tests.empty(); }
    bool operator==(const PupilSheetLines &) const = default;
};
PupilSheetLines pupilSheetLines(db::Connection &cnn, qint64 admissionNo);
// The words that name them before the delete's question: "Student NEHA Is Marked On
// Attendance Sheet No 1, 2, Exam Result Sheet No 4 And Regular Test Result Sheet No 7:
// Her Lines There Are Deleted With Her".
QString pupilSheetLinesWords(const QString &studentName, const PupilSheetLines &lines);
// The tables of those lines (the references that do not keep her).
QStringList pupilSheetLineTables();
// Inside the deletion's transaction: her lines off each of the sheets, each sheet taken
// first (db::takeForChange), its count of lines and stamp moved and its audit row
// "Modified" written; then any line still naming her.
void takePupilOffSheets(db::Connection &cnn, qint64 admissionNo, const PupilSheetLines &lines);

// Deletes the admission in one transaction: the checks again, the recycle-bin copy
// (the Admission row, its documents, fee lines, demand, standing discounts and the
// student's account), the rows, the ledger posting, the audit row; the admission
// number and the account code are retired, so that the bills and photo left under
// them never pass to another student. The screen then shows the next new number.
// `agreed`: her lines on the sheets that the clerk agreed to delete with her (the
// question named them): they go too, each sheet's count of lines and stamp moved and an
// audit row "Modified" written for it, as a correction of the sheet would; refused
// ("Student NEHA was marked on a sheet on another desktop meanwhile: delete her again
// ???") when the sheets marking her are no longer those. Without `agreed` any such line
// keeps her ("Student Admission In Use By Student Attendance Record, Delete Not Allowed
// ???").
AdmissionOutcome DeleteAdmissionRecord(db::Connection &cnn, AdmissionScreen &s,
                                       const std::optional<PupilSheetLines> &agreed = std::nullopt);

// ---- list, roll number, registration number, photo ------------------------------------

struct AdmissionListRow {
    QString admissionNo;
    QString admissionDate; // dd/mm/yyyy
    QString studentName;
    QString registrationNo;
    QString rollNo;
    QString className;
    QString sectionName;
    QString cityName;
    QString stateName;
    QString sessionName;
    QString mediumName;
};
// Every admission with an admission date, by date, then number. A query that fails
// throws db::Error.
std::vector<AdmissionListRow> ListAdmissions(db::Connection &cnn);

// One more than the highest roll number stored in the class and section; 1 for none.
// Section 0 is the students of the class without a section. Throws db::Error when the
// roll numbers cannot be read: no number follows a highest one that could not be read.
qint64 SetNextRollNo(db::Connection &cnn, qint64 classCode, qint64 sectionCode);
// The roll numbers of a class and section's pupils who have not left, as one series of
// numbers (common/NumberReservation): every writer of a roll number takes it through it,
// so that two pupils of a section never get one number, whichever desktops save them at
// once.
common::NumberSeries rollNumberSeries(qint64 classCode, qint64 sectionCode);
// The turn of the writers of roll numbers, taken inside a transaction that gives, moves
// or renumbers roll numbers (an admission's save, a promotion, its change, delete and
// restore, a pupil back on the roll, the rank list, an admission restored) and held until
// that transaction ends: such writers on several desktops go one after the other, each
// reading the classes as the one before it left them, and none waits for another's pupils
// while that one waits for its own. TakeRollNumber and GiveRollNumbers take it; a save that
// reads where its pupils are, or writes their rows, before it gives a number takes it first.
// Taken again in the same transaction it changes nothing. Throws db::Error.
void TakeRollNumberTurn(db::Connection &cnn);
// Takes, inside the save's transaction, the roll number `wanted` for a pupil going into
// the class and section (`series`, as rollNumberSeries gives it, perhaps narrowed to
// pass over some pupils): kept when no other pupil of the section has it and no other
// save is giving it at that moment; else the number after the highest of the section
// (past the numbers other saves give at that moment), silently, or, for a
// number the clerk typed (`typed`), none (0). Throws db::Error.
qint64 TakeRollNumber(db::Connection &cnn, const common::NumberSeries &series, qint64 wanted, bool typed);
// The refusal of a typed roll number another pupil of the section has: "Roll No. 5
// Already Given To ASHA (Adm No. 3) ???".
QString rollNumberTakenMessage(db::Connection &cnn, const common::NumberSeries &series, qint64 roll);

// A pupil going to a roll number of a class and section (a promotion, its undo, a rank
// list, a pupil back on the roll). A number the clerk typed (`typed`) is his: refused
// when another pupil has it. Any other is a proposal: when it is taken, the pupil takes
// the number after the highest of the section. 0 or less: the pupil goes without a number.
struct RollNumberWish {
    qint64 admissionNo = 0;
    qint64 sectionCode = 0;
    qint64 wanted = 0;
    bool typed = false;
};
// A proposal that moved on: who, where, the number proposed and the one given.
struct RollNumberMove {
    qint64 admissionNo = 0;
    QString name;
    QString place; // "III A": the class and section
    qint64 proposed = 0, given = 0;
};
struct RollNumbering {
    std::vector<qint64> given;         // per wish: the number written
    std::vector<RollNumberMove> moved; // the proposals that moved on, in the wishes' order
    int refused = -1;                  // a typed number another pupil has: its wish (-1: none)
    QString refusal;                   // then: "Roll No. 5 Already Given To ASHA (Adm No. 3) ???"
};
// Gives the pupils going into sections of one class their roll numbers, inside the
// caller's transaction, by the rule of the numbers (TakeRollNumber): first the typed
// numbers (one that is not free stops it all: `refused`, for the caller to roll back, as
// does one typed for two pupils of a section: "Roll No. 5 Is Also Typed For ASHA (Adm No.
// 3) ???", naming the earlier of them),
// then the proposals that are free, then the other proposals the numbers after the highest. A pupil who
// already stands under the number in the section keeps it. `write(i, n)` stores pupil i
// under n; it runs before the next number is taken. A pupil of the wishes not yet
// written does not count against the others: they are numbered anew together.
// Throws db::Error.
RollNumbering GiveRollNumbers(db::Connection &cnn, qint64 classCode, const std::vector<RollNumberWish> &wishes,
                              const std::function<void(size_t, qint64)> &write);
// The clerk's note of the proposals that moved on, one line a pupil under `heading`
// ("ASHA (Adm No. 11) in UKG A with Roll No. 7: No. 1 was taken"), every pupil (a long
// note comes in a box that scrolls: ui::Msg); empty for none. The heading says which
// rule gave the numbers: a proposal that is taken moves on to the number after the
// highest of the class and section, past the numbers other saves give at that moment
// (never to a lower number left free), as kTakenRollNumbersMovedOn words it.
inline constexpr const char *kTakenRollNumbersMovedOn =
    "Roll numbers already taken moved on to the numbers after the highest of the class and section:";
QString rollNumbersMovedNote(const QString &heading, const std::vector<RollNumberMove> &moved);

// The school's prefix, the admission number, "/" and the year of the admission date
// (today's year when the date is not valid).
void SetDefaultRegistrationNo(db::Connection &cnn, AdmissionScreen &s);

// The picture of a chosen file, stretched to the photo box (2055 x 1875 twips at
// `dpi`) and kept as PNG, flagged for the next save. A file that is no picture
// changes nothing: "Not A Valid Picture File ???".
std::optional<AdmissionRefusal> BrowseStudentPhoto(AdmissionScreen &s, const QByteArray &fileBytes,
                                                   double dpi);

// ---- fee lines ---------------------------------------------------------------------

// Empties the fee grid to its heading row (the totals stay).
void SetAdmissionFeeGridLayout(AdmissionScreen &s);
// Adds the entry boxes' fee line after the header checks; refuses an empty name, a
// fee name or fee head already in the grid, an empty or unreadable charge.
std::optional<AdmissionRefusal> AddAdmissionFeeLine(db::Connection &cnn, AdmissionScreen &s);
// Takes the line back into the entry boxes; refused while money was received on it.
std::optional<AdmissionRefusal> RemoveAdmissionFeeLine(AdmissionScreen &s, int line);
// Replaces the lines by the admission-fee structure of the class (class 0's when the
// class has none); refused while a line with money received would be dropped.
std::optional<AdmissionRefusal> LoadClassAdmissionFees(db::Connection &cnn, AdmissionScreen &s);

// What a bus, library or hostel window leaves for the student when it closes: the
// record it keeps (0 when the student has none) and that record's charge.
struct ServiceRecord {
    ServiceRecord(qint64 n = 0, Money c = Money()) : number(n), charge(c) {}
    qint64 number = 0;
    Money charge;
};
enum class ServiceKind { Bus, Library, Hostel };
// The fee head of a service: the Raridi setting TransportFeeno, LibraryFeeno or
// HostalFeeno (0 when not set).
qint64 serviceFeeHead(db::Connection &cnn, ServiceKind kind);
// Keeps the service's fee line in step with its record: with a record, the line of
// `feeHead` (one typed by hand too) takes the record's charge, or is appended; without
// one, the line is removed. A line with money received against it is left as it is and
// the receipt refusal is returned. Totals follow; a fee head of 0 changes no line.
std::optional<AdmissionRefusal> ApplyServiceFeeLine(db::Connection &cnn, AdmissionScreen &s, qint64 feeHead,
                                                    const ServiceRecord &record);

// ---- opening-balance bills ----------------------------------------------------------

// Empties the opening-balance grid.
void SetOpeningBalanceGridLayout(AdmissionScreen &s);
// Adds the entry row's bill to the screen's lines after the header and bill checks; the
// admission's save writes them. A bill number the grid holds is refused ("Duplicate Bill
// No Not Allowed ???"), but for the line taken up for correction: it goes back under its
// number beside the other fee heads of its bill.
std::optional<AdmissionRefusal> AddOpeningBalanceLine(db::Connection &cnn, AdmissionScreen &s);
// Takes the line (one fee head of a carried bill) back into the entry row for correction;
// the bill's other lines stay, and nothing is written. Refused while money was received
// on it, and while another line taken up is not put back (billNotPutBack).
std::optional<AdmissionRefusal> RemoveOpeningBalanceLine(db::Connection &cnn, AdmissionScreen &s, int line);
// The refusal of a line taken up for correction and neither put back with Ok nor given up
// (its bill number cleared), at the save and when another line is taken up.
std::optional<AdmissionRefusal> billNotPutBack(const AdmissionScreen &s);

// The opening-dues posting of the admission (accounts::openingDuesPosting) from its rows
// entered at admission, on the account and the admission date; no rows, no lines. Inside
// the caller's transaction: the admission's save and restore.
void postOpeningDues(db::Connection &cnn, qint64 admissionNo, qint64 account, const Date &admissionDate);
// The opening dues that an earlier release entered on the admission screen stood in no
// ledger. Such rows are those of a pupil admitted in the data file's own year (dated on
// or after its first day) that are not marked Posted: a year closing carries only the
// dues of pupils admitted in an earlier year, and this release's admission marks what it
// enters. And such rows of last year's admissions that an earlier release's closing
// carried into this year as they stood (not marked Posted, no Carriedpaid, and no carried
// bill or invoice of hers under their number): their dues stood in no ledger of hers nor
// in the balance that closing carried, so her open items owed them while her ledger did
// not; each is marked Posted, what was paid on it before the year kept as its Carriedpaid.
// Each such admission's rows are posted (postOpeningDues), all in one transaction, so her
// ledger owes what her open items owe. A file without the column (its structure not
// brought up to date) is left as it is.
struct EarlierDuesPosted {
    struct Pupil {
        qint64 admissionNo = 0;
        QString name;
        Money dues; // her carried rows' Dr less Cr amounts, posted now
    };
    int admissions = 0;          // of the year, posted
    std::vector<Pupil> carried;  // of last year, whose carried rows were posted
};
EarlierDuesPosted PostEarlierReleasesOpeningDues(db::Connection &cnn);
// The words that name the pupils of last year put right, empty for none:
//   "A year closing of an earlier release carried the opening dues entered at these
//   pupils' admissions last year, which that release never posted to their ledgers.
//   Their ledgers were put right (the dues posted on the year's first day):\rASHA  501:
//   opening dues 450.00"
QString earlierDuesPostedWords(const EarlierDuesPosted &posted);
// A pupil whose carried lines taken out here (Openingtakenout) had lost their lines in
// her ledger ("CARRIED BILL NO. n TAKEN OUT"): an earlier release's admission save posts
// her opening dues again from the rows entered at admission alone, and its Account
// Verification likewise, so her ledger owed the dues her open items no longer hold. Each
// such pupil's opening dues are posted again by this release's rule (postOpeningDues),
// all in one transaction; the pupils put right, by admission number. A quick look finds
// none in a file where every take-out has its line.
struct TakenOutPutRight {
    qint64 admissionNo = 0;
    QString name;
    Money takenOut; // the dues of her lines taken out, credited again
};
std::vector<TakenOutPutRight> PutTakenOutLinesRight(db::Connection &cnn);
// The words that name them, empty for none:
//   "A desktop of an earlier release saved the admission of these pupils, or verified the
//   accounts, and put the dues of their carried lines taken out back in their ledgers.
//   Their ledgers were put right (the lines taken out, credited again):\rASHA  501: taken
//   out 200.00\rUpgrade raridi on every desktop before saving admissions there (the
//   guide: Tools, Upgrading the office to a new release)."
QString takenOutPutRightWords(const std::vector<TakenOutPutRight> &pupils);
// The opening's step that runs both on every data file opened, and names the pupils put
// right (earlierDuesPostedWords, takenOutPutRightWords).
void installEarlierOpeningDuesStep();

// ---- submitted documents -------------------------------------------------------------

// Inserts the document box's entry below the selected line (at the top when none).
std::optional<AdmissionRefusal> AddSubmittedDocument(AdmissionScreen &s);
// Sends the selected line back to the document boxes.
void EditDocumentLine(AdmissionScreen &s);

// ---- tests ---------------------------------------------------------------------------

// Runs before each write step of a save with the step's name ("ledger", "photo"):
// a test makes the save fail there by throwing db::Error. Empty by default.
void setSaveStepProbe(std::function<void(const QString &step)> probe);

} // namespace raridi::students
