// Saving and deleting an admission: its row, the student's account, the admission fee's
// posting and the opening-balance bills in one transaction; the delete's refusals and its
// copy to the recycle bin.

#include "students/AdmissionParts.h"
#include "accounts/DocumentPostings.h"
#include "accounts/LedgerLines.h"
#include "accounts/PartyLookup.h"
#include "accounts/Postings.h"
#include "accounts/cashbooks/CashKept.h"
#include "common/DateEntry.h"
#include "common/Lookup.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/StudentPhoto.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"
#include "picklists/FrameworkNumbering.h"
#include "students/StudentLookup.h"
#include "users/Rights.h"

#include <QBuffer>
#include <QImage>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <set>

namespace raridi::students {

using namespace admission_parts;

// ---- saving ----------------------------------------------------------------------

namespace {

const QString kReceiptRefusalOnSave = QStringLiteral("Cannot Save ! Fee Receipt Exists ???\rFirst Remove Receipt Against It !!!");
constexpr const char *kCarriedAdmissionFeeRefusal =
    "This pupil was admitted in an earlier year: her admission fee was carried in her opening balance, so its fee "
    "lines and discount cannot be changed here.\rPut the fee lines back as they were to save the admission.";

// The checks that need the stored rows, inside the save's transaction.
std::optional<AdmissionRefusal> checkStoredState(db::Connection &cnn, const AdmissionScreen &s, qint64 number,
                                                 const PaidNow &paid, bool exists)
{
    if (!s.isNew && !exists) // deleted meanwhile on another desktop: its number stays retired
        return refusal(QStringLiteral("Admission No. %1 Not Found ???").arg(number), AdmissionField::AdmissionNo);
    if (s.isNew) {
        if (exists)
            return refusal(QStringLiteral("Admission No. %1 Already Saved ???").arg(number), AdmissionField::AdmissionNo);
        // Another pupil's rows under the number (a pupil who left or was removed) are
        // never taken over by a new one. A number the screen holds was looked at when it
        // took it (offered above every number on file, or typed and found free): what
        // stands under it since is the screen's own (its fee discounts).
        if (s.reservedAdmissionNo.trimmed() != QString::number(number))
            if (const QString kept = admissionNoKeptRefusal(cnn, number); !kept.isEmpty())
                return refusal(kept, AdmissionField::AdmissionNo);
        QString holder;
        if (!common::ReserveEnteredNumber(kAdmissionNoField, kAdmission, QString::number(number), &holder, cnn)) {
            if (holder.isEmpty())
                throw db::Error(common::lastReservationError());
            return refusal(common::reservationRefusal(QStringLiteral("Admission No "), QString::number(number), holder),
                           AdmissionField::AdmissionNo);
        }
    }
    // Two lines of one fee head, and money received that would lose its line.
    std::set<qint64> heads;
    QSet<QString> names;
    for (const FeeLine &l : s.feeLines) {
        if ((l.feeNo != 0 && !heads.insert(l.feeNo).second) || names.contains(l.feeName.toUpper())) {
            return refusal(QStringLiteral("Duplicate Fee Name Not Allowed ???"), AdmissionField::FeeName);
        }
        names.insert(l.feeName.toUpper());
    }
    const QString &receipt = kReceiptRefusalOnSave;
    for (const auto &[fee, p] : paid.byHead)
        if (!p.isZero() && !heads.count(fee) && !(fee == 0 && std::any_of(s.feeLines.begin(), s.feeLines.end(),
                                                                          [](const FeeLine &l) { return l.feeNo == 0; })))
            return refusal(receipt, AdmissionField::FeeName);
    if (!paid.demand.isZero() && s.feeLines.empty())
        return refusal(receipt, AdmissionField::FeeName);
    return std::nullopt;
}

// The admission's fee lines written in place: a stored line of the same fee head (the
// same place among the lines of no head) keeps its row, and with it what receipts wrote
// into it; a new line is added; a line no longer on the screen goes only while nothing is
// paid on it, judged in the statement that deletes it. The demand row likewise: its
// totals rewritten, its Paid the receipts'. False when money was received meanwhile on a
// line or a demand that would go.
bool writeFeeLines(db::Connection &cnn, qint64 number, const std::vector<FeeLine> &lines, const FeeTotals &totals)
{
    struct Stored {
        qint64 lineNo = 0, fee = 0;
        bool kept = false;
    };
    std::vector<Stored> stored;
    auto rs = cnn.query(QStringLiteral("SELECT Lineno, Fee FROM AdmissionFeedetail WHERE Admissionno = ? ORDER BY Lineno"),
                        {number});
    while (rs.next())
        stored.push_back({rs.integer(0), rs.integer(1)});
    for (const FeeLine &l : lines) {
        const auto it = std::find_if(stored.begin(), stored.end(),
                                     [&](const Stored &st) { return !st.kept && st.fee == l.feeNo; });
        if (it != stored.end()) {
            it->kept = true;
            cnn.exec(QStringLiteral("UPDATE AdmissionFeedetail SET Charge = ? WHERE Lineno = ?"), {l.charge, it->lineNo});
        } else {
            cnn.exec(QStringLiteral("INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge, Paid) VALUES (?, ?, ?, 0)"),
                     {number, l.feeNo, l.charge});
        }
    }
    for (const Stored &st : stored)
        if (!st.kept
            && cnn.exec(QStringLiteral("DELETE FROM AdmissionFeedetail WHERE Lineno = ? AND COALESCE(Paid, 0) = 0"), {st.lineNo})
                   == 0)
            return false;
    if (lines.empty()) {
        cnn.exec(QStringLiteral("DELETE FROM Admissionfee WHERE Admissionno = ? AND COALESCE(Paid, 0) = 0"), {number});
        return !cnn.query(QStringLiteral("SELECT 1 FROM Admissionfee WHERE Admissionno = ?"), {number}).next();
    }
    if (cnn.exec(QStringLiteral("UPDATE Admissionfee SET Nitems = ?, Total = ?, Discount = ?, Gross = ?, Roundoff = ?, "
                                "NetAmount = ? WHERE Admissionno = ?"),
                 {totals.items, totals.total, totals.discount, totals.gross, totals.roundOff, totals.netAmount, number})
        == 0)
        cnn.exec(QStringLiteral("INSERT INTO Admissionfee (Admissionno, Nitems, Total, Discount, Gross, Roundoff, "
                                "NetAmount, Paid) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                 {number, totals.items, totals.total, totals.discount, totals.gross, totals.roundOff, totals.netAmount});
    return true;
}

// Whether the screen's fee lines (fee head and charge, in any order) or its totals
// differ from the stored admission's.
bool feeLinesChanged(db::Connection &cnn, qint64 number, const std::vector<FeeLine> &lines, const FeeTotals &totals)
{
    std::multiset<std::pair<qint64, qint64>> stored, shown;
    auto rs = cnn.query(QStringLiteral("SELECT Fee, Charge FROM AdmissionFeedetail WHERE Admissionno = ?"), {number});
    while (rs.next())
        stored.insert({rs.integer(0), rs.money(1).paise()});
    for (const FeeLine &l : lines)
        shown.insert({l.feeNo, l.charge.paise()});
    if (stored != shown)
        return true;
    auto fee = cnn.query(QStringLiteral("SELECT Discount, NetAmount FROM Admissionfee WHERE Admissionno = ?"), {number});
    if (!fee.next())
        return !lines.empty();
    return !lines.empty() && (fee.money(0) != totals.discount || fee.money(1) != totals.netAmount);
}

// The UPDATE of the Admission row: the fields the save writes, each only where its
// box says so.
void writeAdmissionRow(db::Connection &cnn, const AdmissionScreen &s, qint64 number, qint64 account, qint64 roll)
{
    QStringList sets;
    db::Params values;
    const auto set = [&](const char *field, const db::Param &v) {
        sets << QString::fromLatin1(field) + QStringLiteral(" = ?");
        values.push_back(v);
    };
    if (!Date::isBlankMask(s.admissionDate))
        set("Admissiondate", Date::parse(s.admissionDate));
    if (!blank(s.registrationNo))
        set("Registrationno", s.registrationNo.trimmed().left(20));
    if (!blank(s.sessionName))
        set("[Session]", s.sessionCode);
    if (!blank(s.mediumName))
        set("Lmedium", s.mediumCode);
    if (account > 0)
        set("Pcode", account);
    if (!blank(s.className))
        set("Classcode", s.classCode);
    if (!blank(s.sectionName))
        set("Sectioncode", s.sectionCode);
    if (roll > 0)
        set("Rollno", roll);
    if (!blank(s.studentName))
        set("Studentname", s.studentName.trimmed().left(50));
    if (!blank(s.address1))
        set("Address1", s.address1.trimmed().left(50));
    if (!blank(s.address2))
        set("Address2", s.address2.trimmed().left(50));
    set("City", s.cityCode);
    set("State", s.stateCode);
    if (!blank(s.pincode))
        set("Pincode", s.pincode.trimmed().left(10));
    if (!blank(s.phone))
        set("Phone", s.phone.trimmed().left(30));
    if (!Date::isBlankMask(s.dateOfBirth))
        set("DOB", Date::parse(s.dateOfBirth));
    set("Sex", s.gender == QLatin1String("MALE") ? QStringLiteral("M") : QStringLiteral("F"));
    if (!blank(s.casteName))
        set("Castecode", s.casteCode);
    set("Relogioncode", s.religionCode);
    set("Nationalitycode", s.nationalityCode);
    if (!blank(s.fatherName))
        set("Fathername", s.fatherName.trimmed().left(50));
    set("FatherQualification", s.fatherQualificationCode);
    set("FatherOccupation", s.fatherOccupationCode);
    if (!blank(s.motherName))
        set("Mothername", s.motherName.trimmed().left(50));
    set("MotherQualification", s.motherQualificationCode);
    set("MotherOccupation", s.motherOccupationCode);
    if (!blank(s.idMark))
        set("Idmark", s.idMark.trimmed().left(80));
    set("Phone2", textOrNull(s.officePhone.left(30)));
    set("Mobile", textOrNull(s.mobile.left(30)));
    set("Bloodgroup", blank(s.bloodGroupName) ? 0 : s.bloodGroupCode);
    set("Physicalstatus", blank(s.physicalStatusName) ? 0 : s.physicalStatusCode);
    set("Nature", blank(s.natureName) ? 0 : s.natureCode);
    set("FatherAnnualincome", s.fatherIncome);
    set("MotherAnnualincome", s.motherIncome);
    set("TotalAnnualincome", s.totalIncome);
    const auto yn = [](bool b) { return b ? QStringLiteral("Y") : QStringLiteral("N"); };
    set("BCG", yn(s.bcg));
    set("OPV", yn(s.opv));
    set("OPVBOOSTER", yn(s.opvBooster));
    set("MMR", yn(s.mmr));
    set("DPT", yn(s.dpt));
    set("DPTBOOSTER", yn(s.dptBooster));
    set("MEASLES", yn(s.measles));
    set("THYROID", yn(s.thyroid));
    set("HEPATITISB", yn(s.hepatitisB));
    set("ALLERGYFROM", textOrNull(s.allergy.trimmed().left(100)));
    set("HISTORYOFDISORDER", textOrNull(s.history));
    set("Previousclass", textOrNull(s.previousClass.trimmed().left(20)));
    set("Tcno", textOrNull(s.tcNo.trimmed().left(20)));
    set("Previousschool", textOrNull(s.previousSchool.trimmed().left(50)));
    set("Wardtype", wardTypeCode(s.wardType));
    set("Projecttype", s.wardType == WardType::Project ? s.projectTypeCode : 0);
    values.push_back(number);
    cnn.exec(QStringLiteral("UPDATE Admission SET ") + sets.join(QStringLiteral(", "))
                 + QStringLiteral(" WHERE Admissionno = ?"),
             values);
}

void writeStudentAccount(db::Connection &cnn, const AdmissionScreen &s, qint64 account)
{
    if (!accounts::partyExists(cnn, account))
        cnn.exec(QStringLiteral("INSERT INTO Party (Pcode) VALUES (?)"), {account});
    accounts::accountGroupChanging(cnn, account, s.studentAccountGroup);
    QStringList sets{QStringLiteral("Acctype = ?")};
    db::Params values{s.studentAccountGroup};
    const auto setIf = [&](const char *field, const QString &v) {
        if (blank(v))
            return;
        sets << QString::fromLatin1(field) + QStringLiteral(" = ?");
        values.push_back(v.trimmed());
    };
    setIf("Pname", s.studentName);
    setIf("Address1", s.address1);
    setIf("Address2", s.address2);
    setIf("City", s.cityName);
    setIf("State", s.stateName);
    setIf("Phone", s.phone);
    values.push_back(account);
    cnn.exec(QStringLiteral("UPDATE Party SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE Pcode = ?"),
             values);
}

} // namespace

QString admissionFeeReference(qint64 admissionNo)
{
    return accounts::admissionFeeReference(admissionNo);
}

void postAdmissionFee(db::Connection &cnn, qint64 account, qint64 admissionNo, const Date &date, Money netFee)
{
    // A pupil admitted in an earlier year has her fee in her opening balance.
    if (accounts::admittedInAnEarlierYear(cnn, date))
        return;
    accounts::postDocument(cnn, accounts::admissionFeePosting(admissionNo, account, date, netFee));
}

QString restoreAdmission(db::Connection &cnn, const common::RecycleEntry &entry)
{
    const qint64 number = admissionNumber(entry.recordNo).value_or(0);
    // In turn with the other writers of roll numbers, before her row is read.
    TakeRollNumberTurn(cnn);
    auto a = cnn.query(QStringLiteral("SELECT Pcode, Admissiondate, Classcode, COALESCE(Sectioncode, 0), Rollno, "
                                      "COALESCE(Transfer, 0) FROM Admission WHERE Admissionno = ?"),
                       {number});
    if (!a.next())
        return {};
    {
        auto fee = cnn.query(QStringLiteral("SELECT NetAmount FROM Admissionfee WHERE Admissionno = ?"), {number});
        const Money net = fee.next() ? fee.money(0) : Money();
        postAdmissionFee(cnn, a.integer(0), number, a.date(1), net);
        postOpeningDues(cnn, number, a.integer(0), a.date(1));
    }
    const qint64 roll = a.isNull(4) ? 0 : a.integer(4);
    if (roll <= 0 || a.integer(5) != 0)
        return {};
    // Her number is asked for as a proposal, her own row not standing in its way.
    const qint64 classCode = a.integer(2), sectionCode = a.integer(3);
    cnn.exec(QStringLiteral("UPDATE Admission SET Rollno = NULL WHERE Admissionno = ?"), {number});
    const RollNumbering given =
        GiveRollNumbers(cnn, classCode, {{number, sectionCode, roll, false}}, [&](size_t, qint64 n) {
            cnn.exec(QStringLiteral("UPDATE Admission SET Rollno = ? WHERE Admissionno = ?"), {n, number});
        });
    return rollNumbersMovedNote(QStringLiteral("Her roll number was given to another pupil meanwhile, so she has the "
                                               "number after the highest of her class and section:"),
                                given.moved);
}

namespace {

// Takes the stored admission for a change (db::takeForChange), and with `shownStamp`
// only while it bears the stamp its screen loaded (db::takeAsShown): Changed when another
// desktop saved it since, Gone when none is stored.
db::Taken takeShownAdmission(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp)
{
    return db::takeShown(cnn, kAdmission, kAdmissionNoField, QStringLiteral("Admissionno = ?"), {number}, shownStamp);
}

QString changedMeanwhile(qint64 number)
{
    return db::changedOnAnotherDesktop(QStringLiteral("Admission No. %1").arg(number));
}

} // namespace

AdmissionOutcome SaveAdmissionRecord(db::Connection &cnn, AdmissionScreen &s)
{
    AdmissionOutcome out;
    if (auto r = checkAdmissionHeader(cnn, s, false)) {
        out.status = AdmissionOutcome::Refused;
        out.refusal = *r;
        return out;
    }
    if (auto r = rightRefusal(s.isNew ? users::Role::Entry : users::Role::Modify)) {
        out.status = AdmissionOutcome::Refused;
        out.refusal = *r;
        return out;
    }
    if (auto r = billNotPutBack(s)) {
        out.status = AdmissionOutcome::Refused;
        out.refusal = *r;
        return out;
    }
    const qint64 number = *admissionNumber(s.admissionNo);
    const QString digits = numberDigits(number);
    qint64 account = s.accountCode;
    qint64 roll = 0;
    bool created = false;
    QString note;
    FeeTotals totals;
    try {
        // One transaction, run again from the screen as given when it met another desktop's
        // save (db::retrying).
        const bool saved = db::retrying(cnn, [&]() -> bool {
            account = s.accountCode;
            roll = 0;
            created = false;
            note.clear();
            totals = FeeTotals();
            out = AdmissionOutcome();
            db::Transaction tx(cnn);
            // The pupil's stored class and roll number read in turn with the other writers
            // of roll numbers (a promotion, the rank list), whose numbers the save keeps.
            TakeRollNumberTurn(cnn);
            // A stored admission is taken for the change before anything of it is read: a
            // second desktop saving it waits here, then works on what this one left.
            // Only the admission the screen loaded: one saved or deleted on another desktop
            // since is refused, never written over.
            // (One deleted meanwhile is refused below in its own words.)
            if (!s.isNew && takeShownAdmission(cnn, number, s.shownStamp) == db::Taken::Changed) {
                out.status = AdmissionOutcome::Refused;
                out.refusal = refusal(changedMeanwhile(number), AdmissionField::AdmissionNo);
                return false;
            }
            auto storedRow = cnn.query(
                QStringLiteral("SELECT Classcode, Sectioncode, Rollno, Admissiondate FROM Admission WHERE Admissionno = ?"),
                {number});
            const bool exists = storedRow.next();
            const PaidNow paid = readPaid(cnn, number);
            if (auto r = checkStoredState(cnn, s, number, paid, exists)) {
                out.status = AdmissionOutcome::Refused;
                out.refusal = *r;
                return false;
            }
            // Her date judged against the row taken for the change: a pupil admitted in an
            // earlier year keeps hers, whatever the screen holds.
            const Date storedDate = exists ? storedRow.date(3) : Date();
            const bool earlierYear = exists && accounts::admittedInAnEarlierYear(cnn, storedDate);
            if (exists) {
                if (const QString r = admissionDateRefusal(cnn, s.admissionDate, storedDate); !r.isEmpty()) {
                    out.status = AdmissionOutcome::Refused;
                    out.refusal = refusal(r, AdmissionField::AdmissionDate);
                    return false;
                }
            }
            // The session, medium, class and section she is saved into stay while she is
            // saved (each one the screen names; a box left empty keeps what is stored).
            const auto named = [](qint64 code, const QString &name) { return blank(name) ? 0 : code; };
            const struct {
                common::NamedMaster master;
                AdmissionField box;
            } placed[] = {
                {{QStringLiteral("[Session]"), QStringLiteral("Sessionno"), named(s.sessionCode, s.sessionName),
                  QStringLiteral("Session"), s.sessionName},
                 AdmissionField::Session},
                {{QStringLiteral("Lmedium"), QStringLiteral("Lmediumno"), named(s.mediumCode, s.mediumName),
                  QStringLiteral("Medium"), s.mediumName},
                 AdmissionField::Medium},
                {{QStringLiteral("Class"), QStringLiteral("Classcode"), named(s.classCode, s.className),
                  QStringLiteral("Class"), s.className},
                 AdmissionField::ClassName},
                {{QStringLiteral("[Section]"), QStringLiteral("Sectioncode"), named(s.sectionCode, s.sectionName),
                  QStringLiteral("Section"), s.sectionName},
                 AdmissionField::ClassName},
                // Her other masters, each as the save writes its code (kept where the save
                // keeps what is stored).
                {{QStringLiteral("City"), QStringLiteral("Citycode"), s.cityCode, QStringLiteral("City"), s.cityName},
                 AdmissionField::City},
                {{QStringLiteral("State"), QStringLiteral("StateCode"), s.stateCode, QStringLiteral("State"), s.stateName},
                 AdmissionField::State},
                {{QStringLiteral("Caste"), QStringLiteral("CasteCode"), named(s.casteCode, s.casteName),
                  QStringLiteral("Caste"), s.casteName},
                 AdmissionField::Caste},
                {{QStringLiteral("Religion"), QStringLiteral("ReligionCode"), s.religionCode, QStringLiteral("Religion"),
                  s.religionName},
                 AdmissionField::Religion},
                {{QStringLiteral("Nationality"), QStringLiteral("NationalityCode"), s.nationalityCode,
                  QStringLiteral("Nationality"), s.nationalityName},
                 AdmissionField::Nationality},
                {{QStringLiteral("Bloodgroup"), QStringLiteral("Bloodgroupno"), named(s.bloodGroupCode, s.bloodGroupName),
                  QStringLiteral("Blood Group"), s.bloodGroupName},
                 AdmissionField::BloodGroup},
                {{QStringLiteral("Physicalstatus"), QStringLiteral("Sno"), named(s.physicalStatusCode, s.physicalStatusName),
                  QStringLiteral("Physical Status"), s.physicalStatusName},
                 AdmissionField::PhysicalStatus},
                {{QStringLiteral("Nature"), QStringLiteral("Sno"), named(s.natureCode, s.natureName), QStringLiteral("Nature"),
                  s.natureName},
                 AdmissionField::Nature},
                {{QStringLiteral("Qualification"), QStringLiteral("QualificationCode"), s.fatherQualificationCode,
                  QStringLiteral("Qualification"), s.fatherQualificationName},
                 AdmissionField::FatherQualification},
                {{QStringLiteral("Occupation"), QStringLiteral("OccupationCode"), s.fatherOccupationCode,
                  QStringLiteral("Occupation"), s.fatherOccupationName},
                 AdmissionField::FatherOccupation},
                {{QStringLiteral("Qualification"), QStringLiteral("QualificationCode"), s.motherQualificationCode,
                  QStringLiteral("Qualification"), s.motherQualificationName},
                 AdmissionField::MotherQualification},
                {{QStringLiteral("Occupation"), QStringLiteral("OccupationCode"), s.motherOccupationCode,
                  QStringLiteral("Occupation"), s.motherOccupationName},
                 AdmissionField::MotherOccupation},
                {{QStringLiteral("ProjectType"), QStringLiteral("Sno"),
                  s.wardType == WardType::Project ? s.projectTypeCode : 0, QStringLiteral("Project Type"),
                  s.projectTypeName},
                 AdmissionField::ProjectType},
            };
            for (const auto &p : placed)
                if (auto gone = common::takeMastersForUse(cnn, {p.master})) {
                    out.status = AdmissionOutcome::Refused;
                    out.refusal = refusal(*gone, p.box);
                    return false;
                }
            // The documents she submitted and the fee heads of her fee lines.
            for (const SubmittedDocument &d : s.documents)
                if (auto gone = common::takeMastersForUse(
                        cnn, {{QStringLiteral("Document"), QStringLiteral("Documentno"), d.documentNo,
                               QStringLiteral("Document"), d.name}})) {
                    out.status = AdmissionOutcome::Refused;
                    out.refusal = refusal(*gone, AdmissionField::DocumentName);
                    return false;
                }
            for (const FeeLine &l : s.feeLines)
                if (auto gone = common::takeMastersForUse(
                        cnn, {{QStringLiteral("Party"), QStringLiteral("Pcode"), l.feeNo, QStringLiteral("Fee Head"),
                               l.feeName}})) {
                    out.status = AdmissionOutcome::Refused;
                    out.refusal = refusal(*gone, AdmissionField::FeeName);
                    return false;
                }
            // And the fee head and fee month of each opening-balance bill she brings (a bill
            // of no month names none).
            for (const OpeningBill &b : s.bills)
                if (auto gone = common::takeMastersForUse(
                        cnn, {{QStringLiteral("Party"), QStringLiteral("Pcode"), b.feeNo, QStringLiteral("Fee Head"),
                               b.feeName},
                              {QStringLiteral("FeeMonth"), QStringLiteral("FeeMonthno"), b.feeMonth,
                               QStringLiteral("Fee Month"), b.feeMonthName}})) {
                    out.status = AdmissionOutcome::Refused;
                    out.refusal = refusal(*gone, AdmissionField::BillNo);
                    return false;
                }
            // The roll number, where the save gives it to the pupil anew (a new admission,
            // another class, section or number): taken by the rule of the numbers, so that
            // no two pupils of a section share one. A stored pupil who keeps hers saves as
            // she is.
            if (!blank(s.rollNo)) {
                roll = *admissionNumber(s.rollNo);
                const qint64 cls = blank(s.className) && exists ? storedRow.integer(0) : s.classCode;
                const qint64 sec = blank(s.sectionName) && exists ? storedRow.integer(1) : s.sectionCode;
                const bool anew = !exists || cls != storedRow.integer(0) || sec != storedRow.integer(1)
                                  || storedRow.isNull(2) || roll != qint64(db::val(storedRow.text(2)));
                if (anew) {
                    const qint64 typed = roll;
                    const common::NumberSeries series = rollNumberSeries(cls, sec);
                    roll = TakeRollNumber(cnn, series, typed, s.rollNoTyped);
                    if (roll == 0) {
                        out.status = AdmissionOutcome::Refused;
                        out.refusal = refusal(rollNumberTakenMessage(cnn, series, typed), AdmissionField::RollNo);
                        return false;
                    }
                    // The proposal was given to another pupil since the screen showed it.
                    if (roll != typed)
                        note = QStringLiteral("Saved with Roll No. %1: No. %2 was taken meanwhile").arg(roll).arg(typed);
                }
            }
            if (account <= 0) {
                const std::optional<qint64> code = common::ReserveNextNumber(kPcode, kParty, cnn);
                if (!code)
                    throw db::Error(common::lastReservationError());
                account = *code;
            }
            // The student's account is the student's alone: a new admission never takes
            // over an existing account, nor a stored one another student's.
            const bool taken = s.isNew ? keyExists(cnn, kParty, kPcode, account)
                                       : cnn.query(QStringLiteral("SELECT 1 FROM Admission WHERE Pcode = ? AND Admissionno <> ?"),
                                                   {account, number})
                                             .next();
            if (taken) {
                out.status = AdmissionOutcome::Refused;
                out.refusal = refusal(QStringLiteral("A/c Code %1 Already Used ???").arg(account), AdmissionField::SaveButton);
                return false;
            }

            cnn.exec(QStringLiteral("DELETE FROM Documentdetail WHERE Admissionno = ?"), {number});
            for (const SubmittedDocument &d : s.documents)
                cnn.exec(QStringLiteral("INSERT INTO Documentdetail (Admissionno, Document) VALUES (?, ?)"),
                         {number, d.documentNo});
            totals.discount = s.feeTotals.discount;
            for (const FeeLine &l : s.feeLines) {
                totals.total += l.charge;
                ++totals.items;
            }
            TotalAdmissionFees(totals);
            // The admission fee of a pupil admitted in an earlier year was carried in her
            // opening balance, which a change of its lines here would leave apart from
            // her admission's open item: it is refused.
            if (earlierYear && feeLinesChanged(cnn, number, s.feeLines, totals)) {
                out.status = AdmissionOutcome::Refused;
                out.refusal = refusal(QString::fromLatin1(kCarriedAdmissionFeeRefusal), AdmissionField::FeeName);
                return false;
            }
            if (!writeFeeLines(cnn, number, s.feeLines, totals)) {
                out.status = AdmissionOutcome::Refused;
                out.refusal = refusal(kReceiptRefusalOnSave, AdmissionField::FeeName);
                return false;
            }

            writeStudentAccount(cnn, s, account);
            if (!exists) {
                cnn.exec(QStringLiteral("INSERT INTO Admission (Admissionno, Transfer) VALUES (?, 0)"), {number});
                created = true;
            }
            writeAdmissionRow(cnn, s, number, account, roll);
            db::stampChange(cnn, kAdmission, QStringLiteral("Admissionno = ?"), {number});
            common::WriteUserLog(cnn, QString(kAdmissionAuditType), digits,
                                 created ? common::UserLogAction::Created : common::UserLogAction::Modified);

            probe(QStringLiteral("ledger"));
            // The fee of a pupil admitted in an earlier year stands in her opening balance.
            if (!earlierYear)
                postAdmissionFee(cnn, account, number, Date::parse(s.admissionDate),
                                 s.feeLines.empty() ? Money() : totals.netAmount);
            if (s.photoFlag) {
                probe(QStringLiteral("photo"));
                common::SaveStudentPhotoBytes(digits, s.photo, cnn);
            }
            if (auto r = writeOpeningBills(cnn, number, account, s)) {
                out.status = AdmissionOutcome::Refused;
                out.refusal = *r;
                return false;
            }
            postOpeningDues(cnn, number, account, Date::parse(s.admissionDate));
            tx.commit();
            return true;
        });
        if (!saved)
            return out;
    } catch (const db::UniqueViolation &e) {
        // Another desktop stored the number between the look-up and the write.
        bool storedMeanwhile = false;
        try {
            storedMeanwhile =
                s.isNew && cnn.query(QStringLiteral("SELECT 1 FROM Admission WHERE Admissionno = ?"), {number}).next();
        } catch (const db::Error &) {
        }
        if (storedMeanwhile) {
            out.status = AdmissionOutcome::Refused;
            out.refusal = refusal(QStringLiteral("Admission No. %1 Already Saved ???").arg(number), AdmissionField::AdmissionNo);
            return out;
        }
        out.status = AdmissionOutcome::Failed;
        out.refusal = refusal(failure(QStringLiteral("Admission Not Saved ???"), e), AdmissionField::SaveButton);
        return out;
    } catch (const db::Error &e) {
        out.status = AdmissionOutcome::Failed;
        out.refusal = refusal(failure(QStringLiteral("Admission Not Saved ???"), e), AdmissionField::SaveButton);
        return out;
    } catch (const ParseError &e) {
        out.status = AdmissionOutcome::Failed;
        out.refusal = refusal(QStringLiteral("Admission Not Saved ???\r") + QString::fromUtf8(e.what()),
                              AdmissionField::SaveButton);
        return out;
    }

    out.status = AdmissionOutcome::Done;
    out.created = created;
    out.rollNo = roll;
    out.note = note;
    if (roll > 0) {
        s.rollNo = QString::number(roll);
        s.rollNoTyped = false;
    }
    if (s.isNew) {
        // The number and the account code now belong to the student: their holds go,
        // also those the save itself took.
        db::Transaction tx(cnn);
        releaseAccountCode(cnn, s);
        common::ReleaseReservation(kParty, QString::number(account), cnn);
        common::ReleaseReservation(kAdmission, digits, cnn);
        s.reservedAdmissionNo.clear();
        s.accountCode = account;
        s.isNew = false; // the number is stored: leaving it keeps its discounts
        OfferNextAdmissionNo(cnn, s);
        commitQuietly(tx);
        out.refusal.focus = AdmissionField::ClassName;
    } else {
        ShowAdmissionRecord(cnn, s);
        out.refusal.focus = AdmissionField::AdmissionNo;
    }
    return out;
}

// ---- deleting ----------------------------------------------------------------------

namespace {

bool anyRowOf(db::Connection &cnn, const QString &table, const QString &admissionNo)
{
    // The catalogue knows the table by its bare name ("[Money]" is Money).
    if (!tableExists(cnn, QString(table).remove(QLatin1Char('[')).remove(QLatin1Char(']'))))
        return false;
    const qint64 n = admissionNumber(admissionNo).value_or(0);
    return cnn.query(QStringLiteral("SELECT 1 FROM %1 WHERE Admissionno = ?").arg(table), {n}).next();
}

// The refusals of a delete: receipts, bills, and any ledger line on the student's
// account besides the admission fee's own (a voucher, a sale, a library fine): the
// account goes with the admission, and a line left on it would stand on no account.
// With `sheetsGoWithHer` her own lines on her class's sheets do not keep her.
std::optional<AdmissionRefusal> deleteRefusal(db::Connection &cnn, const QString &admissionNo, bool sheetsGoWithHer)
{
    if (AdmissionHasMoneyReceipts(cnn, admissionNo))
        return refusal(QStringLiteral("Cannot Remove ! Money Transaction Exists ???\rFirst Remove All Money Receipts !!!"),
                       AdmissionField::AdmissionNo);
    if (AdmissionHasDemandBills(cnn, admissionNo))
        return refusal(QStringLiteral("Cannot Remove ! Demand Bills Exists ???\rFirst Remove All Demand Bills"),
                       AdmissionField::AdmissionNo);
    const qint64 n = admissionNumber(admissionNo).value_or(0);
    // Her hostel place, library card and loans stay with a stored pupil.
    if (auto use = common::findUseBesides(cnn, kAdmission, n, sheetsGoWithHer ? pupilSheetLineTables() : QStringList()))
        return refusal(common::inUseMessage(QStringLiteral("Student Admission"), *use), AdmissionField::AdmissionNo);
    const qint64 account = studentAccount(cnn, n);
    if (account > 0
        && accounts::hasLinesBesides(cnn, account, QStringList{admissionFeeReference(n), accounts::openingDuesReference(n)}))
        return refusal(common::inUseMessage(QStringLiteral("Party Account"),
                                            {kParty, kPcode, QStringLiteral("Voucherdetail"), kPcode, QStringLiteral("Ledger")}),
                       AdmissionField::AdmissionNo);
    return std::nullopt;
}

} // namespace

bool AdmissionHasMoneyReceipts(db::Connection &cnn, const QString &admissionNo)
{
    return anyRowOf(cnn, QStringLiteral("[Money]"), admissionNo);
}

bool AdmissionHasDemandBills(db::Connection &cnn, const QString &admissionNo)
{
    return anyRowOf(cnn, QStringLiteral("StudentFeestruct"), admissionNo);
}

std::optional<AdmissionRefusal> checkAdmissionDelete(db::Connection &cnn, const AdmissionScreen &s)
{
    if (auto r = rightRefusal(users::Role::Delete))
        return r;
    try {
        return deleteRefusal(cnn, s.admissionNo, true);
    } catch (const db::Error &e) {
        return refusal(failure(QStringLiteral("Admission Not Deleted ???"), e), AdmissionField::AdmissionNo);
    }
}

AdmissionOutcome DeleteAdmissionRecord(db::Connection &cnn, AdmissionScreen &s,
                                       const std::optional<PupilSheetLines> &agreed)
{
    AdmissionOutcome out;
    if (auto r = rightRefusal(users::Role::Delete)) {
        out.status = AdmissionOutcome::Refused;
        out.refusal = *r;
        return out;
    }
    const std::optional<qint64> n = admissionNumber(s.admissionNo);
    if (!n) {
        out.status = AdmissionOutcome::Refused;
        out.refusal = refusal(QStringLiteral("Please Enter A Valid Admission No. ???"), AdmissionField::AdmissionNo);
        return out;
    }
    const QString digits = numberDigits(*n);
    try {
        db::Transaction tx(cnn);
        // The pupil first, then what names her: a hostel allotment, library card or book
        // issue saved for her at this moment on another desktop is waited for and found.
        common::takeMasterForDelete(cnn, kAdmission, kAdmissionNoField, *n);
        // Only the admission the screen loaded.
        if (takeShownAdmission(cnn, *n, s.isNew ? std::nullopt : s.shownStamp) == db::Taken::Changed) {
            out.status = AdmissionOutcome::Refused;
            out.refusal = refusal(changedMeanwhile(*n), AdmissionField::AdmissionNo);
            return out;
        }
        // Her own account likewise: a sale or voucher posted to it at this moment is found.
        if (const qint64 own = studentAccount(cnn, *n); own > 0)
            common::takeMasterForDelete(cnn, kParty, kPcode, own);
        if (auto r = deleteRefusal(cnn, digits, agreed.has_value())) {
            out.status = AdmissionOutcome::Refused;
            out.refusal = *r;
            return out;
        }
        // Her lines on the sheets go with her only as the clerk was told.
        const PupilSheetLines sheetLines = pupilSheetLines(cnn, *n);
        if (agreed && sheetLines != *agreed) {
            out.status = AdmissionOutcome::Refused;
            out.refusal = refusal(QStringLiteral("Student %1 was marked on a sheet on another desktop meanwhile: "
                                                 "delete her again ???")
                                      .arg(s.studentName.trimmed()),
                                  AdmissionField::AdmissionNo);
            return out;
        }
        const std::optional<qint64> stored = findStudentAccount(cnn, *n);
        const bool exists = stored.has_value();
        const qint64 account = stored.value_or(0);
        if (exists) {
            common::RecycleCopy copy;
            copy.location = QString::fromLatin1(kAdmissionBinLocation);
            copy.recordNo = digits;
            copy.numberField = kAdmissionNoField;
            copy.numberType = 1;
            copy.masterTable = kAdmission;
            copy.details = {{QStringLiteral("Documentdetail"), kAdmissionNoField, 1, {}},
                            {QStringLiteral("AdmissionFeedetail"), kAdmissionNoField, 1, {}},
                            {QStringLiteral("Admissionfee"), kAdmissionNoField, 1, {}},
                            {QStringLiteral("FeeDiscountmaster"), kAdmissionNoField, 1, {}}};
            copy.details.push_back({kParty, kPcode, 1, QString::number(account)});
            probe(QStringLiteral("recycle"));
            common::SaveToRecycleBin(cnn, copy);
        }
        if (agreed)
            takePupilOffSheets(cnn, *n, sheetLines);
        cnn.exec(QStringLiteral("DELETE FROM Documentdetail WHERE Admissionno = ?"), {*n});
        cnn.exec(QStringLiteral("DELETE FROM AdmissionFeedetail WHERE Admissionno = ?"), {*n});
        cnn.exec(QStringLiteral("DELETE FROM Admissionfee WHERE Admissionno = ?"), {*n});
        if (exists) {
            accounts::removeWithCash(cnn, account, admissionFeeReference(*n));
            // Her opening dues stay under her number, their line goes with her account.
            accounts::removeReference(cnn, accounts::openingDuesReference(*n));
            cnn.exec(QStringLiteral("DELETE FROM Party WHERE Pcode = ?"), {account});
            cnn.exec(QStringLiteral("DELETE FROM Admission WHERE Admissionno = ?"), {*n});
            common::WriteUserLog(cnn, QString(kAdmissionAuditType), digits, common::UserLogAction::Deleted);
        }
        cnn.exec(QStringLiteral("DELETE FROM FeeDiscountmaster WHERE Admissionno = ?"), {*n});
        if (exists) {
            // The bills and photo left under the number, and the account's, stay with
            // the deleted student: neither number is handed out again.
            picklists::RetireNumber(digits, kAdmissionNoField, kAdmission, cnn);
            if (account > 0)
                picklists::RetireNumber(QString::number(account), kPcode, kParty, cnn);
        }
        tx.commit();
    } catch (const db::Error &e) {
        out.status = AdmissionOutcome::Failed;
        out.refusal = refusal(failure(QStringLiteral("Admission Not Deleted ???"), e), AdmissionField::AdmissionNo);
        return out;
    }
    out.status = AdmissionOutcome::Done;
    // The screen moves on to the next new number.
    if (s.reservedAccountCode == s.accountCode)
        s.reservedAccountCode = 0;
    s.reservedAdmissionNo.clear();
    s.isNew = false;
    db::Transaction tx(cnn);
    OfferNextAdmissionNo(cnn, s);
    commitQuietly(tx);
    out.refusal.focus = AdmissionField::AdmissionNo;
    return out;
}

} // namespace raridi::students
