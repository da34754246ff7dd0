#pragma once
// The pieces the admission's files share among themselves (not for other screens): the
// table and field names, the small readings of the data file, the account-code holds and
// the opening-balance bill rows.

#include "students/ModStudentAdmission.h"

#include "db/Connection.h"
#include "masters/DataFileTables.h"
#include "users/Rights.h"

#include <QSet>
#include <optional>
#include <utility>
#include <vector>

namespace raridi::students::admission_parts {

inline const QString kAdmission = QStringLiteral("Admission");
inline const QString kAdmissionNoField = QStringLiteral("Admissionno");
inline const QString kParty = QStringLiteral("Party");
inline const QString kPcode = QStringLiteral("Pcode");
inline const QString kReceiptRefusal = QStringLiteral("Cannot Remove ! Fee Receipt Exists ???\rFirst Remove Receipt Against It !!!");

// Tells the save-step probe (tests) which step the save has reached.
void probe(const QString &step);

bool blank(const QString &t);
// A text box's value for a field that is null when the box is empty.
db::Param textOrNull(const QString &t);
// The tables of later areas that the admission reads: a data file without one has none
// of its rows.
using masters::tableExists;
// Which of the tables the data file has, in lower case, in one look-up.
QSet<QString> existingTables(db::Connection &cnn, const QStringList &tables);
// Whether a row of the table has the whole-number key (an indexed look-up).
bool keyExists(db::Connection &cnn, const QString &table, const QString &field, qint64 value);
std::optional<Money> parseAmount(const QString &text);
QString dateText(const Date &d);
AdmissionRefusal refusal(const QString &message, AdmissionField focus);
std::optional<AdmissionRefusal> rightRefusal(users::Role role);
// The admission number's digits as the references and audit rows use them.
QString numberDigits(qint64 n);
void clearForShow(AdmissionScreen &s, bool keepDefaults);
// The account code box takes a code: the code held before is released (when this
// desktop holds it) and the new one reserved when it is neither a stored account nor
// reserved yet.
void releaseAccountCode(db::Connection &cnn, AdmissionScreen &s);
void setAccountCode(db::Connection &cnn, AdmissionScreen &s, qint64 code);
// The first row's value of a services table, or 0 (also without the table).
qint64 firstServiceNo(db::Connection &cnn, const QSet<QString> &tables, const QString &table, const QString &field,
                      qint64 number);

// The paid amounts stored for an admission, per fee head, and of the demand.
struct PaidNow {
    Money demand;
    std::vector<std::pair<qint64, Money>> byHead;
    Money forHead(qint64 fee) const
    {
        Money m;
        for (const auto &[f, p] : byHead)
            if (f == fee)
                m += p;
        return m;
    }
};

// Admission numbers kept by other tables than Admission: a pupil who left (dropped from
// Admission by the year closing) or was removed leaves his admission fee, bus place, fee
// discount, library card, carried bills and photo under his number, and a number retired
// by a deletion stays retired. The highest of them all, Admission's own included (throws
// db::Error when they cannot be read): a new admission is numbered after it.
qint64 highestAdmissionNoOnFile(db::Connection &cnn);
// The refusal of `number` for a new admission when another pupil's rows stand under it
// (or a delete or the closing retired it), naming what stands there in the clerk's words;
// empty when nothing does. Throws db::Error when the rows cannot be read.
QString admissionNoKeptRefusal(db::Connection &cnn, qint64 number);

PaidNow readPaid(db::Connection &cnn, qint64 number);
// The opening-balance lines of the screen written over the rows the screen showed, inside
// the save's transaction: a line kept as shown writes nothing; a corrected line is written
// over its row, and a line no longer on the screen deletes its row, each only while nothing
// is paid on it, judged in the statement that writes it; a new line is added, entered at
// admission (Posted), unless its bill number stands on file under a row the screen did not
// show. The refusal when one was paid or stored meanwhile, or when a carried row's amounts
// were changed (carriedBillRefusal).
// The refusal of a new Cr or Dr amount on a row the closing carried in (bill `billNo`).
QString carriedBillRefusal(qint64 billNo);
std::optional<AdmissionRefusal> writeOpeningBills(db::Connection &cnn, qint64 number, qint64 account,
                                                  const AdmissionScreen &s);
QString failure(const QString &what, const db::Error &e);
// The holds of a number change: when they cannot be committed they are simply not
// there, and the save takes them itself.
void commitQuietly(db::Transaction &tx);

} // namespace raridi::students::admission_parts
