#pragma once
// Transfer-out records (table Transfer): a student leaving the school, with the facts
// the leaving or transfer certificate prints. The student's leaving mark
// Admission.Transfer is kept in step with the stored rows: 1 exactly while some
// transfer names the student. Nothing here touches a widget.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace raridi::report {
class Report;
}

namespace raridi::students {

inline constexpr const char *kTransferMenuKey = "mnuAdmission(1)";

// The four kinds of leaving, as the type box completes them; the two that have a certificate.
inline constexpr const char *kLeavingTypes = "RARIDI LEAVING,TRANSFER OUT,SUSPENDED,EXPELLED OUT";
inline constexpr const char *kLeavingCertificateType = "RARIDI LEAVING";
inline constexpr const char *kTransferCertificateType = "TRANSFER OUT";

// The report code of the certificates and of the record print.
inline constexpr const char *kTransferReportCode = "TC";

enum class TransferField { None, Number, Date, Student, Type, UptoDate };

struct TransferRefusal {
    QString message;
    TransferField focus = TransferField::None;
};

// What the screen holds, as typed.
struct TransferEntry {
    QString number;       // Text1
    QString date;         // MaskEdBox1
    QString admissionNo;  // Text10 (hidden)
    QString studentName;  // Text12
    QString type;         // Text23
    QString uptoDate;     // MaskEdBox2
    QString pcode;        // Text13 (hidden)
    QString examYear;     // Text2
    QString prevExam;     // Text22
    QString examGrade;    // Text6
    QString boardName;    // Text5
    QString subject1;     // Text7
    QString subject2;     // Text14
    QString character;    // Text15
    QString othersGrade;  // Text21
    QString activity1;    // Text18
    QString activity2;    // Text19
    QString activity3;    // Text20
    QString reason;       // Text17
    // A stored transfer's stamp as its screen loaded it (TransferRecord::stamp): the save
    // writes over only that transfer, refused "Transfer No 3 was changed or deleted on
    // another desktop since this screen showed it: show it again ???" when another
    // desktop saved it since, or deleted it (and perhaps saved another pupil's under its
    // number). Nothing: any stored one.
    std::optional<qint64> stamp = std::nullopt;
};

struct TransferOutcome {
    enum Status { Saved, Refused, Failed } status = Failed;
    bool created = false;
    TransferRefusal refusal; // Refused
    QString error;           // Failed: why
    QString note;            // Saved: a pupil back on the roll whose roll number was taken, and hers
    qint64 stamp = 0;        // Saved: the transfer's new stamp, which its screen keeps
};

// The checks of Accept, in order: number, zero, date (blank, not a date, outside the
// year), student, type, a filled Up To Date that is no date.
std::optional<TransferRefusal> checkTransfer(db::Connection &cnn, const TransferEntry &e);

// One transaction: the checks again; for a new transfer the number neither saved
// meanwhile nor held by another desktop; the row (blank boxes keep what is stored);
// the leaving marks of the student named before and of the one named now; the audit
// row. Any failure rolls everything back.
TransferOutcome SaveTransferRecord(db::Connection &cnn, const TransferEntry &e, bool asNew);

struct TransferRecord {
    bool found = false;
    TransferEntry entry;
    qint64 stamp = 0; // of its last save (db/TakeForChange.h); 0: none
};
TransferRecord ShowTransferRecord(db::Connection &cnn, const QString &numberText);

// Recycle-bin copy, the row, the leaving mark of its student, the audit row, in one
// transaction. A pupil back on the roll takes her roll number again, or the number after
// the highest of her section where it was given meanwhile (Deleted: `message` says so, else empty). NotFound
// (a number without a transfer) writes nothing.
// With `shownStamp` (the stamp the screen loaded), refused (InUse, in the words of
// TransferEntry::stamp) when the stored transfer is no longer the one loaded.
masters::DeleteOutcome DeleteTransferRecord(db::Connection &cnn, const QString &numberText,
                                            std::optional<qint64> shownStamp = std::nullopt);

struct TransferListRow {
    QString number, date, student, className, sectionName, type, reason;
};
// Every transfer, by date then number, with the student's present class and section.
std::vector<TransferListRow> ListTransfers(db::Connection &cnn);

// The student panel of the screen.
struct TransferStudent {
    bool found = false;
    QString name, fatherName, motherName, address1, address2, city, state, pincode, phone, registrationNo,
        className, sectionName, admissionDate, pcode;
};
TransferStudent LoadTransferStudent(db::Connection &cnn, const QString &admissionNo);

struct AccountTotals {
    Money credit;
    Money debit;
};
// The sums of the account's ledger lines; zero for no account.
AccountTotals ShowStudentAccountTotals(db::Connection &cnn, const QString &pcodeText);

// The statements of the "TC" print preview, with the number bound to the first: the
// transfer, the students, cities, states and heading lines, and the states again (the
// state of the pupil's city, table 6 "CityState" of the certificates).
QString transferPrintQueryList();
std::vector<db::Params> transferPrintParams(const QString &numberText);

// The layout a kind of leaving prints with: RPTSLC, RPTTC, else TCRECORD.
QString layoutForLeavingType(const QString &type);

// A certificate report fed with the transfer of the number, the students, cities,
// states and heading lines (main report and its sub-report "Character"); nullptr with
// the reason when the layout cannot be opened.
std::unique_ptr<report::Report> transferCertificateReport(db::Connection &cnn, const QString &layout,
                                                          const QString &numberText, QString *error);
// Preview in the report viewer (a design saved there replaces the layout).
void PreviewLeavingCertificate(const QString &numberText);
void PreviewTransferCertificate(const QString &numberText);

// The restore step that marks a restored transfer's student again.
void registerTransferData();

} // namespace raridi::students
