#include "students/ModStudentAdmission.h"

#include "accounts/DocumentPostings.h"
#include "accounts/LedgerLines.h"
#include "accounts/PartyLookup.h"
#include "accounts/Postings.h"
#include "common/DateEntry.h"
#include "common/Lookup.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/StudentPhoto.h"
#include "common/UserLog.h"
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

namespace {

std::function<void(const QString &)> &saveProbe()
{
    static std::function<void(const QString &)> probe;
    return probe;
}

void probe(const QString &step)
{
    if (saveProbe())
        saveProbe()(step);
}

const QString kAdmission = QStringLiteral("Admission");
const QString kAdmissionNoField = QStringLiteral("Admissionno");
const QString kParty = QStringLiteral("Party");
const QString kPcode = QStringLiteral("Pcode");
const QString kReceiptRefusal = QStringLiteral("Cannot Remove ! Fee Receipt Exists ???\rFirst Remove Receipt Against It !!!");

bool blank(const QString &t) { return t.trimmed().isEmpty(); }

// A text box's value for a field that is null when the box is empty.
db::Param textOrNull(const QString &t)
{
    const QString v = t.trimmed();
    return v.isEmpty() ? db::Param() : db::Param(v);
}

// The tables of later areas that the admission reads: a data file without one has none
// of its rows.
bool tableExists(db::Connection &cnn, const QString &table)
{
    try {
        if (cnn.backend() == db::Backend::SQLite)
            return cnn.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
                             {table})
                .next();
        return cnn.query(QStringLiteral("SELECT 1 WHERE to_regclass(lower(?)) IS NOT NULL"), {table}).next();
    } catch (const db::Error &) {
        return false;
    }
}

// Which of the tables the data file has, in lower case, in one look-up.
QSet<QString> existingTables(db::Connection &cnn, const QStringList &tables)
{
    QSet<QString> out;
    try {
        QStringList marks;
        db::Params params;
        for (const QString &t : tables) {
            marks << QStringLiteral("?");
            params.push_back(t.toLower());
        }
        const QString sql = cnn.backend() == db::Backend::SQLite
                                ? QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table' AND lower(name) IN (%1)")
                                : QStringLiteral("SELECT lower(relname) FROM pg_class WHERE oid IN (SELECT to_regclass(t) FROM "
                                                 "(SELECT unnest(ARRAY[%1]::text[]) AS t) x)");
        auto rs = cnn.query(sql.arg(marks.join(QStringLiteral(", "))), params);
        while (rs.next())
            out.insert(rs.text(0));
    } catch (const db::Error &) {
    }
    return out;
}

// Whether a row of the table has the whole-number key (an indexed look-up).
bool keyExists(db::Connection &cnn, const QString &table, const QString &field, qint64 value)
{
    try {
        return cnn.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, field), {value}).next();
    } catch (const db::Error &) {
        return false;
    }
}

std::optional<Money> parseAmount(const QString &text)
{
    if (blank(text))
        return Money();
    return Money::tryParse(text.trimmed());
}

QString dateText(const Date &d) { return d.isNull() ? QString() : d.toString(); }

AdmissionRefusal refusal(const QString &message, AdmissionField focus) { return {message, focus}; }

std::optional<AdmissionRefusal> rightRefusal(users::Role role)
{
    if (users::hasRight(QString::fromLatin1(kAdmissionMenuKey), role))
        return std::nullopt;
    return refusal(users::refusalText(role), AdmissionField::SaveButton);
}

// The admission number's digits as the references and audit rows use them.
QString numberDigits(qint64 n) { return QString::number(n); }

void clearForShow(AdmissionScreen &s, bool keepDefaults)
{
    AdmissionScreen fresh;
    fresh.admissionNo = s.admissionNo;
    fresh.reservedAdmissionNo = s.reservedAdmissionNo;
    fresh.accountCode = s.accountCode;
    fresh.reservedAccountCode = s.reservedAccountCode;
    fresh.feeAccountGroup = s.feeAccountGroup;
    fresh.studentAccountGroup = s.studentAccountGroup;
    fresh.billEntry = s.billEntry;
    fresh.feeTotals.discount = Money();
    if (keepDefaults) {
        fresh.admissionDate = s.admissionDate;
        fresh.sessionCode = s.sessionCode;
        fresh.sessionName = s.sessionName;
        fresh.mediumCode = s.mediumCode;
        fresh.mediumName = s.mediumName;
    }
    s = std::move(fresh);
}

// The account code box takes a code: the code held before is released (when this
// desktop holds it) and the new one reserved when it is neither a stored account nor
// reserved yet.
void releaseAccountCode(db::Connection &cnn, AdmissionScreen &s)
{
    if (s.reservedAccountCode > 0)
        common::ReleaseReservation(kParty, QString::number(s.reservedAccountCode), cnn);
    s.reservedAccountCode = 0;
}

void setAccountCode(db::Connection &cnn, AdmissionScreen &s, qint64 code)
{
    releaseAccountCode(cnn, s);
    s.accountCode = code;
    if (code > 0 && !keyExists(cnn, kParty, kPcode, code)
        && common::ReserveEnteredNumber(kPcode, kParty, QString::number(code), nullptr, cnn))
        s.reservedAccountCode = code;
}

// The first row's value of a services table, or 0 (also without the table).
qint64 firstServiceNo(db::Connection &cnn, const QSet<QString> &tables, const QString &table, const QString &field,
                      qint64 number)
{
    if (!tables.contains(table.toLower()))
        return 0;
    try {
        auto rs = cnn.query(QStringLiteral("SELECT %1 FROM %2 WHERE Admissionno = ? ORDER BY %1").arg(field, table),
                            {number});
        return rs.next() ? rs.integer(0) : 0;
    } catch (const db::Error &) {
        return 0;
    }
}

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

PaidNow readPaid(db::Connection &cnn, qint64 number)
{
    PaidNow out;
    auto d = cnn.query(QStringLiteral("SELECT Paid FROM Admissionfee WHERE Admissionno = ?"), {number});
    if (d.next())
        out.demand = d.money(0);
    auto rs = cnn.query(QStringLiteral("SELECT Fee, SUM(Paid) FROM AdmissionFeedetail WHERE Admissionno = ? GROUP BY Fee"),
                        {number});
    while (rs.next())
        out.byHead.push_back({rs.integer(0), rs.money(1)});
    return out;
}

void writeBill(db::Connection &cnn, qint64 number, qint64 account, const OpeningBill &b)
{
    cnn.exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, duedate, Admissionno, Pcode, Cramount, Dramount, "
                            "Feemonth, Feeno, Type, Paid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {b.billNo, b.billDate, b.dueDate, number, account, b.credit, b.debit, b.feeMonth, b.feeNo, b.type(), Money()});
}

QString failure(const QString &what, const db::Error &e) { return what + QLatin1Char('\r') + e.message(); }

// The holds of a number change: when they cannot be committed they are simply not
// there, and the save takes them itself.
void commitQuietly(db::Transaction &tx)
{
    try {
        tx.commit();
    } catch (const db::Error &) {
    }
}

} // namespace

void setSaveStepProbe(std::function<void(const QString &)> p) { saveProbe() = std::move(p); }

void TotalAdmissionFees(FeeTotals &t)
{
    t.gross = t.total - t.discount;
    t.netAmount = Money::fromRupees(t.gross.rupees());
    t.roundOff = t.gross - t.netAmount;
}

QString OpeningBill::type() const
{
    return !blank(feeMonthName) && !blank(feeName) ? QStringLiteral("M") : QStringLiteral("S");
}

QString wardTypeCode(WardType w)
{
    switch (w) {
    case WardType::General: return QStringLiteral("G");
    case WardType::Staff: return QStringLiteral("S");
    case WardType::Project: return QStringLiteral("P");
    case WardType::FullFree: return QStringLiteral("F");
    case WardType::HalfFree: return QStringLiteral("H");
    case WardType::ManualDiscount: return QStringLiteral("M");
    }
    return QStringLiteral("G");
}

WardType wardTypeFromCode(const QString &c)
{
    if (c == QLatin1String("S")) return WardType::Staff;
    if (c == QLatin1String("P")) return WardType::Project;
    if (c == QLatin1String("F")) return WardType::FullFree;
    if (c == QLatin1String("H")) return WardType::HalfFree;
    if (c == QLatin1String("M")) return WardType::ManualDiscount;
    return WardType::General;
}

int billCount(const AdmissionScreen &s) { return int(s.bills.size()); }

Money billCreditTotal(const AdmissionScreen &s)
{
    Money m;
    for (const OpeningBill &b : s.bills)
        m += b.credit;
    return m;
}

Money billDebitTotal(const AdmissionScreen &s)
{
    Money m;
    for (const OpeningBill &b : s.bills)
        m += b.debit;
    return m;
}

std::optional<qint64> admissionNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit())
            return std::nullopt;
    const qint64 n = t.toLongLong();
    if (n <= 0)
        return std::nullopt;
    return n;
}

// ---- opening, moving, closing -----------------------------------------------------

namespace {

struct SchoolSettings {
    qint64 feeGroup = 0;
    qint64 studentGroup = 0;
    qint64 session = 0;
    qint64 medium = 0;
    bool found = false;
};

SchoolSettings readSchoolSettings(db::Connection &cnn)
{
    SchoolSettings out;
    try {
        auto rs = cnn.query(QStringLiteral("SELECT StudentAccno, DefaultSession, Defaultlmedium FROM Raridi"));
        if (rs.next()) {
            out.found = true;
            out.feeGroup = common::FeeHeadGroupSetting(cnn).toLongLong();
            out.studentGroup = rs.integer(0);
            out.session = rs.integer(1);
            out.medium = rs.integer(2);
        }
    } catch (const db::Error &) {
    }
    return out;
}

QString lookupName(db::Connection &cnn, const QString &sql, qint64 code)
{
    if (code <= 0)
        return {};
    try {
        auto rs = cnn.query(sql, {code});
        return rs.next() ? rs.text(0) : QString();
    } catch (const db::Error &) {
        return {};
    }
}

} // namespace

AdmissionField OpenNewAdmission(db::Connection &cnn, AdmissionScreen &s)
{
    s.admissionDate = Date::today().toString();
    SetAdmissionFeeGridLayout(s);
    SetOpeningBalanceGridLayout(s);
    const SchoolSettings set = readSchoolSettings(cnn);
    if (set.found) {
        s.feeAccountGroup = set.feeGroup;
        s.studentAccountGroup = set.studentGroup;
        s.sessionCode = set.session;
        if (set.session > 0)
            s.sessionName = lookupName(cnn, QStringLiteral("SELECT [Session] FROM [Session] WHERE Sessionno = ?"), set.session);
        s.mediumCode = set.medium;
        if (set.medium > 0)
            s.mediumName = lookupName(cnn, QStringLiteral("SELECT Lmedium FROM Lmedium WHERE Lmediumno = ?"), set.medium);
    }
    // The next number is taken while the one shown is still held, so that a new
    // admission always gets a number of its own; the change then releases the old one.
    db::Transaction tx(cnn);
    const std::optional<qint64> next = common::ReserveNextNumber(kAdmissionNoField, kAdmission, cnn);
    ChangeAdmissionNo(cnn, s, next ? QString::number(*next) : QString());
    commitQuietly(tx);
    if (blank(s.sessionName))
        return AdmissionField::Session;
    if (blank(s.mediumName))
        return AdmissionField::Medium;
    return AdmissionField::ClassName;
}

void OpenAdmissionView(db::Connection &cnn, AdmissionScreen &s, const QString &number)
{
    CloseAdmissionScreen(cnn, s);
    s = AdmissionScreen();
    s.admissionDate = Date::today().toString();
    const SchoolSettings set = readSchoolSettings(cnn);
    s.feeAccountGroup = set.feeGroup;
    s.studentAccountGroup = set.studentGroup;
    ChangeAdmissionNo(cnn, s, number.trimmed());
}

bool ChangeAdmissionNo(db::Connection &cnn, AdmissionScreen &s, const QString &text, QString *holder)
{
    // One transaction for the holds given up and taken, so that a change costs one
    // commit.
    db::Transaction tx(cnn);
    if (s.isNew && text.trimmed() != s.admissionNo.trimmed())
        DropUnsavedFeeDiscounts(cnn, s.admissionNo);
    s.admissionNo = text;
    if (!s.reservedAdmissionNo.isEmpty())
        common::ReleaseReservation(kAdmission, s.reservedAdmissionNo, cnn);
    s.reservedAdmissionNo.clear();
    QString who;
    const std::optional<qint64> n = admissionNumber(text);
    bool free = true;
    if (n && !keyExists(cnn, kAdmission, kAdmissionNoField, *n)) {
        free = common::ReserveEnteredNumber(kAdmissionNoField, kAdmission, QString::number(*n), &who, cnn);
        if (free)
            s.reservedAdmissionNo = QString::number(*n);
    }
    if (holder)
        *holder = free ? QString() : who;
    ShowAdmissionRecord(cnn, s);
    if (blank(s.registrationNo))
        SetDefaultRegistrationNo(cnn, s);
    commitQuietly(tx);
    return free;
}

void CloseAdmissionScreen(db::Connection &cnn, AdmissionScreen &s)
{
    if (s.isNew)
        DropUnsavedFeeDiscounts(cnn, s.admissionNo);
    if (!s.reservedAdmissionNo.isEmpty())
        common::ReleaseReservation(kAdmission, s.reservedAdmissionNo, cnn);
    s.reservedAdmissionNo.clear();
    releaseAccountCode(cnn, s);
}

void DropUnsavedFeeDiscounts(db::Connection &cnn, const QString &admissionNo)
{
    const std::optional<qint64> n = admissionNumber(admissionNo);
    if (!n)
        return;
    try {
        cnn.exec(QStringLiteral("DELETE FROM FeeDiscountmaster WHERE Admissionno = ? AND NOT EXISTS "
                                "(SELECT 1 FROM Admission WHERE Admissionno = ?)"),
                 {*n, *n});
    } catch (const db::Error &) {
        // Left for the next close; the lines name a number that no student has.
    }
}

// ---- showing ---------------------------------------------------------------------

void ShowAdmissionRecord(db::Connection &cnn, AdmissionScreen &s)
{
    const qint64 number = admissionNumber(s.admissionNo).value_or(0);
    bool stored = false;
    db::Recordset adm;
    try {
        adm = cnn.query(QStringLiteral(
                            "SELECT a.*, se.[Session] AS SessionName, lm.Lmedium AS MediumName, c.Class AS ClassName, "
                            "sc.[Section] AS SectionName, ci.City AS CityName, st.State AS StateName, "
                            "ca.Caste AS CasteName, re.Religion AS ReligionName, na.Nationality AS NationalityName, "
                            "fq.Qualification AS FqName, fo.Occupation AS FoName, mq.Qualification AS MqName, "
                            "mo.Occupation AS MoName, bg.Bloodgroup AS BgName, ps.Sname AS PsName, nt.Sname AS NtName, "
                            "pt.Sname AS PtName FROM Admission a "
                            "LEFT JOIN [Session] se ON se.Sessionno = a.[Session] "
                            "LEFT JOIN Lmedium lm ON lm.Lmediumno = a.Lmedium "
                            "LEFT JOIN Class c ON c.Classcode = a.Classcode "
                            "LEFT JOIN [Section] sc ON sc.Sectioncode = a.Sectioncode "
                            "LEFT JOIN City ci ON ci.Citycode = a.City "
                            "LEFT JOIN State st ON st.StateCode = a.State "
                            "LEFT JOIN Caste ca ON ca.CasteCode = a.Castecode "
                            "LEFT JOIN Religion re ON re.ReligionCode = a.Relogioncode "
                            "LEFT JOIN Nationality na ON na.NationalityCode = a.Nationalitycode "
                            "LEFT JOIN Qualification fq ON fq.QualificationCode = a.FatherQualification "
                            "LEFT JOIN Occupation fo ON fo.OccupationCode = a.FatherOccupation "
                            "LEFT JOIN Qualification mq ON mq.QualificationCode = a.MotherQualification "
                            "LEFT JOIN Occupation mo ON mo.OccupationCode = a.MotherOccupation "
                            "LEFT JOIN Bloodgroup bg ON bg.Bloodgroupno = a.Bloodgroup "
                            "LEFT JOIN Physicalstatus ps ON ps.Sno = a.Physicalstatus "
                            "LEFT JOIN Nature nt ON nt.Sno = a.Nature "
                            "LEFT JOIN ProjectType pt ON pt.Sno = a.Projecttype "
                            "WHERE a.Admissionno = ?"),
                        {number});
        stored = number > 0 && adm.next();
    } catch (const db::Error &) {
        stored = false;
    }

    // A stored admission shows its own session, medium and date, empty ones included;
    // only a new number keeps those of the screen.
    clearForShow(s, !stored);

    const QSet<QString> tables = existingTables(
        cnn, {QStringLiteral("FeeMonth"), QStringLiteral("Busstudent"), QStringLiteral("Library"), QStringLiteral("Hostalstudent")});
    // Opening-balance bills, by bill date (bills without one first), then number.
    try {
        const bool months = tables.contains(QStringLiteral("feemonth"));
        const QString monthName = months ? QStringLiteral("fm.FeeMonthname") : QStringLiteral("NULL");
        const QString monthJoin = months ? QStringLiteral(" LEFT JOIN FeeMonth fm ON fm.FeeMonthno = o.Feemonth") : QString();
        auto rs = cnn.query(QStringLiteral("SELECT o.Sno, o.Sdate, o.duedate, o.Cramount, o.Dramount, %1 AS FeeMonthname, "
                                           "p.Pname, o.Feemonth, o.Feeno, o.Paid FROM Openingbalance o%2 "
                                           "LEFT JOIN Party p ON p.Pcode = o.Feeno WHERE o.Admissionno = ? "
                                           "ORDER BY CASE WHEN o.Sdate IS NULL THEN 0 ELSE 1 END, o.Sdate, o.Sno")
                                .arg(monthName, monthJoin),
                            {number});
        while (rs.next()) {
            OpeningBill b;
            b.billNo = rs.integer(0);
            b.billDate = rs.date(1);
            b.dueDate = rs.date(2);
            b.credit = rs.money(3);
            b.debit = rs.money(4);
            b.feeMonthName = rs.text(5);
            b.feeName = rs.text(6);
            b.feeMonth = rs.integer(7);
            b.feeNo = rs.integer(8);
            b.paid = rs.money(9);
            b.stored = true;
            s.bills.push_back(b);
        }
    } catch (const db::Error &) {
    }

    // Documents and fee lines, in the order the save wrote them.
    try {
        auto rs = cnn.query(QStringLiteral("SELECT d.Document, m.Document FROM Documentdetail d LEFT JOIN Document m "
                                           "ON m.Documentno = d.Document WHERE d.Admissionno = ? ORDER BY d.Lineno"),
                            {number});
        while (rs.next())
            s.documents.push_back({rs.text(1), rs.integer(0)});
    } catch (const db::Error &) {
    }
    try {
        auto rs = cnn.query(QStringLiteral("SELECT f.Fee, f.Charge, f.Paid, p.Pname FROM AdmissionFeedetail f LEFT JOIN Party p "
                                           "ON p.Pcode = f.Fee WHERE f.Admissionno = ? ORDER BY f.Lineno"),
                            {number});
        while (rs.next())
            s.feeLines.push_back({rs.text(3), rs.money(1), rs.integer(0), rs.money(2)});
    } catch (const db::Error &) {
    }
    try {
        auto rs = cnn.query(QStringLiteral("SELECT Nitems, Total, Discount, Gross, Roundoff, NetAmount FROM Admissionfee "
                                           "WHERE Admissionno = ?"),
                            {number});
        if (rs.next())
            s.feeTotals = {int(rs.integer(0)), rs.money(1), rs.money(2), rs.money(3), rs.money(4), rs.money(5)};
    } catch (const db::Error &) {
    }

    if (stored) {
        s.isNew = false;
        s.admissionDate = dateText(adm.date("Admissiondate"));
        s.registrationNo = adm.text("Registrationno");
        s.sessionCode = adm.integer("Session");
        s.sessionName = adm.text("SessionName");
        s.mediumCode = adm.integer("Lmedium");
        s.mediumName = adm.text("MediumName");
        s.classCode = adm.integer("Classcode");
        s.className = adm.text("ClassName");
        s.sectionCode = adm.integer("Sectioncode");
        s.sectionName = adm.text("SectionName");
        s.rollNo = adm.isNull("Rollno") ? QString() : adm.text("Rollno");
        s.studentName = adm.text("Studentname");
        s.address1 = adm.text("Address1");
        s.address2 = adm.text("Address2");
        s.cityCode = adm.integer("City");
        s.cityName = adm.text("CityName");
        s.stateCode = adm.integer("State");
        s.stateName = adm.text("StateName");
        s.pincode = adm.text("Pincode");
        s.phone = adm.text("Phone");
        s.dateOfBirth = dateText(adm.date("DOB"));
        const QString sex = adm.text("Sex");
        s.gender = sex == QLatin1String("M") ? QStringLiteral("MALE")
                   : sex == QLatin1String("F") ? QStringLiteral("FEMALE")
                                                : QString();
        s.casteCode = adm.integer("Castecode");
        s.casteName = adm.text("CasteName");
        s.religionCode = adm.integer("Relogioncode");
        s.religionName = adm.text("ReligionName");
        s.nationalityCode = adm.integer("Nationalitycode");
        s.nationalityName = adm.text("NationalityName");
        s.fatherName = adm.text("Fathername");
        s.fatherQualificationCode = adm.integer("FatherQualification");
        s.fatherQualificationName = adm.text("FqName");
        s.fatherOccupationCode = adm.integer("FatherOccupation");
        s.fatherOccupationName = adm.text("FoName");
        s.motherName = adm.text("Mothername");
        s.motherQualificationCode = adm.integer("MotherQualification");
        s.motherQualificationName = adm.text("MqName");
        s.motherOccupationCode = adm.integer("MotherOccupation");
        s.motherOccupationName = adm.text("MoName");
        s.idMark = adm.text("Idmark");
        s.officePhone = adm.text("Phone2");
        s.mobile = adm.text("Mobile");
        s.bloodGroupCode = adm.integer("Bloodgroup");
        s.bloodGroupName = adm.text("BgName");
        s.physicalStatusCode = adm.integer("Physicalstatus");
        s.physicalStatusName = adm.text("PsName");
        s.natureCode = adm.integer("Nature");
        s.natureName = adm.text("NtName");
        s.fatherIncome = adm.money("FatherAnnualincome");
        s.motherIncome = adm.money("MotherAnnualincome");
        s.totalIncome = adm.money("TotalAnnualincome");
        const auto yes = [&](const char *f) { return adm.text(QString::fromLatin1(f)) == QLatin1String("Y"); };
        s.bcg = yes("BCG");
        s.opv = yes("OPV");
        s.opvBooster = yes("OPVBOOSTER");
        s.mmr = yes("MMR");
        s.dpt = yes("DPT");
        s.dptBooster = yes("DPTBOOSTER");
        s.measles = yes("MEASLES");
        s.thyroid = yes("THYROID");
        s.hepatitisB = yes("HEPATITISB");
        s.allergy = adm.text("ALLERGYFROM");
        s.history = adm.text("HISTORYOFDISORDER");
        s.previousClass = adm.text("Previousclass");
        s.tcNo = adm.text("Tcno");
        s.previousSchool = adm.text("Previousschool");
        s.wardType = wardTypeFromCode(adm.text("Wardtype"));
        s.projectTypeCode = adm.integer("Projecttype");
        s.projectTypeName = adm.text("PtName");
        try {
            if (auto bytes = common::LoadStudentPhotoBytes(numberDigits(number), cnn)) {
                s.photo = *bytes;
                s.photoFlag = true;
            }
        } catch (const db::Error &) {
        }
        setAccountCode(cnn, s, adm.integer("Pcode"));
    } else {
        s.isNew = true;
        // The code held before goes back first, so that the next free code may be it.
        releaseAccountCode(cnn, s);
        s.accountCode = 0;
        if (auto code = common::ReserveNextNumber(kPcode, kParty, cnn)) {
            s.accountCode = *code;
            s.reservedAccountCode = *code;
        }
    }

    s.busServiceNo = firstServiceNo(cnn, tables, QStringLiteral("Busstudent"), QStringLiteral("Sno"), number);
    s.libraryCardNo = firstServiceNo(cnn, tables, QStringLiteral("Library"), QStringLiteral("Cardno"), number);
    s.hostelAllotmentNo = firstServiceNo(cnn, tables, QStringLiteral("Hostalstudent"), QStringLiteral("Sno"), number);
}

// ---- checks ----------------------------------------------------------------------

std::optional<AdmissionRefusal> checkAdmissionHeader(db::Connection &cnn, const AdmissionScreen &s,
                                                     bool demandDateOfBirth)
{
    using F = AdmissionField;
    if (blank(s.admissionNo))
        return refusal(QStringLiteral("Please Enter Admission No. ???"), F::AdmissionNo);
    if (s.admissionNo.trimmed() == QLatin1String("0"))
        return refusal(QStringLiteral("Admission No. Cannot Be Zero !!!"), F::AdmissionNo);
    if (!admissionNumber(s.admissionNo))
        return refusal(QStringLiteral("Please Enter A Valid Admission No. ???"), F::AdmissionNo);
    if (Date::isBlankMask(s.admissionDate))
        return refusal(QStringLiteral("Please Enter Admission Date !!!"), F::AdmissionDate);
    {
        // A stored admission keeps the date it was admitted on, also from an earlier
        // year; a date typed anew must lie in the financial year.
        const std::optional<Date> typed = Date::tryParse(s.admissionDate);
        bool keptDate = false;
        if (typed && !s.isNew) {
            try {
                auto rs = cnn.query(QStringLiteral("SELECT Admissiondate FROM Admission WHERE Admissionno = ?"),
                                    {*admissionNumber(s.admissionNo)});
                keptDate = rs.next() && rs.date(0) == *typed;
            } catch (const db::Error &) {
            }
        }
        const QString dateRefusal = keptDate ? QString() : common::finYearRefusal(s.admissionDate, cnn);
        if (!dateRefusal.isEmpty())
            return refusal(dateRefusal, F::AdmissionDate);
    }
    if (blank(s.registrationNo))
        return refusal(QStringLiteral("Please Enter Registration No. ???"), F::RegistrationNo);
    if (blank(s.sessionName))
        return refusal(QStringLiteral("Please Enter Session Name ???"), F::Session);
    if (blank(s.mediumName))
        return refusal(QStringLiteral("Please Enter Language Medium ???"), F::Medium);
    if (blank(s.className))
        return refusal(QStringLiteral("Please Enter Class Name ???"), F::ClassName);
    if (blank(s.rollNo))
        return refusal(QStringLiteral("Please Enter Roll No. ???"), F::RollNo);
    {
        const std::optional<qint64> roll = admissionNumber(s.rollNo);
        if (!roll || s.rollNo.trimmed().size() > 5)
            return refusal(QStringLiteral("Please Enter A Valid Roll No. ???"), F::RollNo);
    }
    if (blank(s.studentName))
        return refusal(QStringLiteral("Please Enter Student Name ???"), F::StudentName);
    if (Date::isBlankMask(s.dateOfBirth)) {
        if (demandDateOfBirth)
            return refusal(QStringLiteral("Please Enter Date Of Birth !!!"), F::DateOfBirth);
    } else if (!Date::tryParse(s.dateOfBirth)) {
        return refusal(QStringLiteral("Not A Valid date ???"), F::DateOfBirth);
    }
    if (blank(s.gender))
        return refusal(QStringLiteral("Please Enter Sex ???"), F::Gender);
    if (blank(s.fatherName))
        return refusal(QStringLiteral("Please Enter Father Name ???"), F::FatherName);
    return std::nullopt;
}

QString confirmationText(const AdmissionScreen &s)
{
    return (s.isNew ? QStringLiteral("Accept") : QStringLiteral("Modify")) + QStringLiteral("  !!!\rAre you Sure ?");
}

// ---- saving ----------------------------------------------------------------------

namespace {

// The checks that need the stored rows, inside the save's transaction.
std::optional<AdmissionRefusal> checkStoredState(db::Connection &cnn, const AdmissionScreen &s, qint64 number,
                                                 const PaidNow &paid, bool exists)
{
    if (!s.isNew && !exists) // deleted meanwhile on another desktop: its number stays retired
        return refusal(QStringLiteral("Admission No. %1 Not Found ???").arg(number), AdmissionField::AdmissionNo);
    if (s.isNew) {
        if (exists)
            return refusal(QStringLiteral("Admission No. %1 Already Saved ???").arg(number), AdmissionField::AdmissionNo);
        QString holder;
        if (!common::ReserveEnteredNumber(kAdmissionNoField, kAdmission, QString::number(number), &holder, cnn)) {
            if (holder.isEmpty())
                throw db::Error(common::lastReservationError());
            return refusal(QStringLiteral("Admission No ") + QString::number(number) + QStringLiteral(" Reserved By ")
                               + holder,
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
    const QString receipt = QStringLiteral("Cannot Save ! Fee Receipt Exists ???\rFirst Remove Receipt Against It !!!");
    for (const auto &[fee, p] : paid.byHead)
        if (!p.isZero() && !heads.count(fee) && !(fee == 0 && std::any_of(s.feeLines.begin(), s.feeLines.end(),
                                                                          [](const FeeLine &l) { return l.feeNo == 0; })))
            return refusal(receipt, AdmissionField::FeeName);
    if (!paid.demand.isZero() && s.feeLines.empty())
        return refusal(receipt, AdmissionField::FeeName);
    return std::nullopt;
}

// The UPDATE of the Admission row: the fields the save writes, each only where its
// box says so.
void writeAdmissionRow(db::Connection &cnn, const AdmissionScreen &s, qint64 number, qint64 account)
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
    if (!blank(s.rollNo))
        set("Rollno", *admissionNumber(s.rollNo));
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
    accounts::postDocument(cnn, accounts::admissionFeePosting(admissionNo, account, date, netFee));
}

void restoreAdmissionPosting(db::Connection &cnn, const common::RecycleEntry &entry)
{
    const qint64 number = admissionNumber(entry.recordNo).value_or(0);
    auto a = cnn.query(QStringLiteral("SELECT Pcode, Admissiondate FROM Admission WHERE Admissionno = ?"), {number});
    if (!a.next())
        return;
    auto fee = cnn.query(QStringLiteral("SELECT NetAmount FROM Admissionfee WHERE Admissionno = ?"), {number});
    const Money net = fee.next() ? fee.money(0) : Money();
    postAdmissionFee(cnn, a.integer(0), number, a.date(1), net);
}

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
    const qint64 number = *admissionNumber(s.admissionNo);
    const QString digits = numberDigits(number);
    qint64 account = s.accountCode;
    bool created = false;
    FeeTotals totals;
    try {
        db::Transaction tx(cnn);
        const bool exists = cnn.query(QStringLiteral("SELECT 1 FROM Admission WHERE Admissionno = ?"), {number}).next();
        const PaidNow paid = readPaid(cnn, number);
        if (auto r = checkStoredState(cnn, s, number, paid, exists)) {
            out.status = AdmissionOutcome::Refused;
            out.refusal = *r;
            return out;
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
            return out;
        }

        cnn.exec(QStringLiteral("DELETE FROM Documentdetail WHERE Admissionno = ?"), {number});
        cnn.exec(QStringLiteral("DELETE FROM AdmissionFeedetail WHERE Admissionno = ?"), {number});
        cnn.exec(QStringLiteral("DELETE FROM Admissionfee WHERE Admissionno = ?"), {number});
        for (const SubmittedDocument &d : s.documents)
            cnn.exec(QStringLiteral("INSERT INTO Documentdetail (Admissionno, Document) VALUES (?, ?)"),
                     {number, d.documentNo});
        totals.discount = s.feeTotals.discount;
        for (const FeeLine &l : s.feeLines) {
            cnn.exec(QStringLiteral("INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge, Paid) VALUES (?, ?, ?, ?)"),
                     {number, l.feeNo, l.charge, paid.forHead(l.feeNo)});
            totals.total += l.charge;
            ++totals.items;
        }
        TotalAdmissionFees(totals);
        if (!s.feeLines.empty())
            cnn.exec(QStringLiteral("INSERT INTO Admissionfee (Admissionno, Nitems, Total, Discount, Gross, Roundoff, "
                                    "NetAmount, Paid) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {number, totals.items, totals.total, totals.discount, totals.gross, totals.roundOff,
                      totals.netAmount, paid.demand});

        writeStudentAccount(cnn, s, account);
        if (!exists) {
            cnn.exec(QStringLiteral("INSERT INTO Admission (Admissionno, Transfer) VALUES (?, 0)"), {number});
            created = true;
        }
        writeAdmissionRow(cnn, s, number, account);
        common::WriteUserLog(cnn, QString(kAdmissionAuditType), digits,
                             created ? common::UserLogAction::Created : common::UserLogAction::Modified);

        probe(QStringLiteral("ledger"));
        postAdmissionFee(cnn, account, number, Date::parse(s.admissionDate), s.feeLines.empty() ? Money() : totals.netAmount);
        if (s.photoFlag) {
            probe(QStringLiteral("photo"));
            common::SaveStudentPhotoBytes(digits, s.photo, cnn);
        }
        for (const OpeningBill &b : s.bills)
            if (!b.stored)
                writeBill(cnn, number, account, b);
        tx.commit();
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
        const std::optional<qint64> next = common::ReserveNextNumber(kAdmissionNoField, kAdmission, cnn);
        ChangeAdmissionNo(cnn, s, next ? QString::number(*next) : QString());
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
std::optional<AdmissionRefusal> deleteRefusal(db::Connection &cnn, const QString &admissionNo)
{
    if (AdmissionHasMoneyReceipts(cnn, admissionNo))
        return refusal(QStringLiteral("Cannot Remove ! Money Transaction Exists ???\rFirst Remove All Money Receipts !!!"),
                       AdmissionField::AdmissionNo);
    if (AdmissionHasDemandBills(cnn, admissionNo))
        return refusal(QStringLiteral("Cannot Remove ! Demand Bills Exists ???\rFirst Remove All Demand Bills"),
                       AdmissionField::AdmissionNo);
    const qint64 n = admissionNumber(admissionNo).value_or(0);
    const qint64 account = studentAccount(cnn, n);
    if (account > 0
        && accounts::hasLinesBesides(cnn, account, admissionFeeReference(n)))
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
        return deleteRefusal(cnn, s.admissionNo);
    } catch (const db::Error &e) {
        return refusal(failure(QStringLiteral("Admission Not Deleted ???"), e), AdmissionField::AdmissionNo);
    }
}

AdmissionOutcome DeleteAdmissionRecord(db::Connection &cnn, AdmissionScreen &s)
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
        if (auto r = deleteRefusal(cnn, digits)) {
            out.status = AdmissionOutcome::Refused;
            out.refusal = *r;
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
        cnn.exec(QStringLiteral("DELETE FROM Documentdetail WHERE Admissionno = ?"), {*n});
        cnn.exec(QStringLiteral("DELETE FROM AdmissionFeedetail WHERE Admissionno = ?"), {*n});
        cnn.exec(QStringLiteral("DELETE FROM Admissionfee WHERE Admissionno = ?"), {*n});
        if (exists) {
            accounts::removeWithCash(cnn, account, admissionFeeReference(*n));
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
    const std::optional<qint64> next = common::ReserveNextNumber(kAdmissionNoField, kAdmission, cnn);
    ChangeAdmissionNo(cnn, s, next ? QString::number(*next) : QString());
    commitQuietly(tx);
    out.refusal.focus = AdmissionField::AdmissionNo;
    return out;
}

// ---- list, roll number, registration number, photo ------------------------------------

std::vector<AdmissionListRow> ListAdmissions(db::Connection &cnn)
{
    std::vector<AdmissionListRow> out;
    db::Recordset rs;
    try {
        rs = cnn.query(QStringLiteral(
        "SELECT a.Admissionno, a.Admissiondate, a.Studentname, a.Registrationno, a.Rollno, c.Class, s.[Section], "
        "ci.City, st.State, se.[Session], lm.Lmedium FROM Admission a "
        "LEFT JOIN Class c ON a.Classcode = c.Classcode "
        "LEFT JOIN [Section] s ON a.Sectioncode = s.Sectioncode "
        "LEFT JOIN City ci ON a.City = ci.Citycode "
        "LEFT JOIN State st ON a.State = st.StateCode "
        "LEFT JOIN Lmedium lm ON a.Lmedium = lm.Lmediumno "
        "LEFT JOIN [Session] se ON a.[Session] = se.Sessionno "
        "WHERE a.Admissiondate IS NOT NULL ORDER BY a.Admissiondate, a.Admissionno"));
    } catch (const db::Error &) {
        return out; // the list opens empty
    }
    while (rs.next())
        out.push_back({rs.text(0), rs.date(1).toString(), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6),
                       rs.text(7), rs.text(8), rs.text(9), rs.text(10)});
    return out;
}

qint64 SetNextRollNo(db::Connection &cnn, qint64 classCode, qint64 sectionCode)
{
    try {
        const QVariant v = cnn.scalar(QStringLiteral("SELECT MAX(Rollno) FROM Admission WHERE Classcode = ? AND Sectioncode = ?"),
                                      {classCode, sectionCode});
        if (!v.isValid() || v.isNull())
            return 1;
        return qint64(db::val(v.toString())) + 1;
    } catch (const db::Error &) {
        return 1;
    }
}

void SetDefaultRegistrationNo(db::Connection &cnn, AdmissionScreen &s)
{
    QString prefix;
    try {
        auto rs = cnn.query(QStringLiteral("SELECT Regprefix FROM Raridi"));
        if (rs.next())
            prefix = rs.text(0);
    } catch (const db::Error &) {
    }
    const std::optional<Date> d = Date::tryParse(s.admissionDate);
    const int year = d ? d->year() : Date::today().year();
    s.registrationNo = prefix + s.admissionNo.trimmed() + QLatin1Char('/') + QString::number(year);
}

std::optional<AdmissionRefusal> BrowseStudentPhoto(AdmissionScreen &s, const QByteArray &fileBytes, double dpi)
{
    QImage picture;
    if (fileBytes.isEmpty() || !picture.loadFromData(fileBytes) || picture.isNull())
        return refusal(QStringLiteral("Not A Valid Picture File ???"), AdmissionField::None);
    const int w = std::max(1, int(std::lround(2055.0 * dpi / 1440.0)));
    const int h = std::max(1, int(std::lround(1875.0 * dpi / 1440.0)));
    const QImage stretched = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    stretched.save(&buffer, "PNG");
    s.photo = png;
    s.photoFlag = true;
    return std::nullopt;
}

// ---- fee lines -----------------------------------------------------------------------

void SetAdmissionFeeGridLayout(AdmissionScreen &s) { s.feeLines.clear(); }

namespace {

void refreshFeeTotals(AdmissionScreen &s)
{
    Money total;
    for (const FeeLine &l : s.feeLines)
        total += l.charge;
    s.feeTotals.total = total;
    s.feeTotals.items = int(s.feeLines.size());
    TotalAdmissionFees(s.feeTotals);
}

} // namespace

std::optional<AdmissionRefusal> AddAdmissionFeeLine(db::Connection &cnn, AdmissionScreen &s)
{
    if (auto r = checkAdmissionHeader(cnn, s, true))
        return r;
    FeeLineEntry &e = s.feeEntry;
    if (blank(e.feeName))
        return refusal(QStringLiteral("Please Enter Fee Name ???"), AdmissionField::FeeName);
    for (const FeeLine &l : s.feeLines)
        if (l.feeName.toUpper() == e.feeName.toUpper() || (e.feeNo != 0 && l.feeNo == e.feeNo))
            return refusal(QStringLiteral("Duplicate Fee Name Not Allowed ???"), AdmissionField::FeeName);
    if (e.charge.isEmpty())
        return refusal(QStringLiteral("Please Enter Fee Charge ???"), AdmissionField::FeeCharge);
    const std::optional<Money> charge = parseAmount(e.charge);
    if (!charge)
        return refusal(QStringLiteral("Please Enter Fee Charge ???"), AdmissionField::FeeCharge);
    s.feeLines.push_back({e.feeName, *charge, e.feeNo, Money()});
    refreshFeeTotals(s);
    e = FeeLineEntry();
    return std::nullopt;
}

std::optional<AdmissionRefusal> RemoveAdmissionFeeLine(AdmissionScreen &s, int line)
{
    if (line < 0 || line >= int(s.feeLines.size()))
        return std::nullopt;
    const FeeLine l = s.feeLines[size_t(line)];
    if (!l.paid.isZero())
        return refusal(kReceiptRefusal, AdmissionField::FeeName);
    s.feeEntry = {l.feeName, l.feeNo, l.charge.toString()};
    s.feeLines.erase(s.feeLines.begin() + line);
    refreshFeeTotals(s);
    return std::nullopt;
}

qint64 serviceFeeHead(db::Connection &cnn, ServiceKind kind)
{
    const char *field = kind == ServiceKind::Bus ? "TransportFeeno" : kind == ServiceKind::Library ? "LibraryFeeno" : "HostalFeeno";
    const QVariant v = common::GetRaridiField(QString::fromLatin1(field), cnn);
    return v.isNull() ? 0 : v.toLongLong();
}

std::optional<AdmissionRefusal> ApplyServiceFeeLine(db::Connection &cnn, AdmissionScreen &s, qint64 feeHead,
                                                    const ServiceRecord &record)
{
    if (feeHead <= 0)
        return std::nullopt;
    const auto it = std::find_if(s.feeLines.begin(), s.feeLines.end(), [feeHead](const FeeLine &l) { return l.feeNo == feeHead; });
    if (it != s.feeLines.end() && !it->paid.isZero() && (record.number <= 0 || it->charge != record.charge))
        return refusal(kReceiptRefusal, AdmissionField::FeeName);
    if (record.number <= 0) {
        if (it != s.feeLines.end())
            s.feeLines.erase(it);
    } else if (it != s.feeLines.end()) {
        it->charge = record.charge;
    } else {
        s.feeLines.push_back({accounts::partyName(cnn, feeHead), record.charge, feeHead, Money()});
    }
    refreshFeeTotals(s);
    return std::nullopt;
}

std::optional<AdmissionRefusal> LoadClassAdmissionFees(db::Connection &cnn, AdmissionScreen &s)
{
    for (const FeeLine &l : s.feeLines)
        if (!l.paid.isZero())
            return refusal(kReceiptRefusal, AdmissionField::FeeName);
    std::vector<FeeLine> lines;
    if (tableExists(cnn, QStringLiteral("Admfeestruct")) && tableExists(cnn, QStringLiteral("Admfeestructdetail"))) {
        const auto load = [&](qint64 cls) {
            auto rs = cnn.query(QStringLiteral("SELECT d.Feeno, d.Amount, p.Pname FROM Admfeestruct h INNER JOIN "
                                               "Admfeestructdetail d ON h.Sno = d.Sno LEFT JOIN Party p ON p.Pcode = d.Feeno "
                                               "WHERE h.Class = ? ORDER BY h.Sno, d.Lineid"),
                                {cls});
            while (rs.next())
                lines.push_back({rs.text(2), rs.money(1), rs.integer(0), Money()});
        };
        try {
            load(s.classCode);
            if (lines.empty())
                load(0);
        } catch (const db::Error &e) {
            return refusal(failure(QStringLiteral("Fee Structure Not Read ???"), e), AdmissionField::FeeName);
        }
    }
    s.feeLines = std::move(lines);
    refreshFeeTotals(s);
    return std::nullopt;
}

// ---- opening-balance bills --------------------------------------------------------------

void SetOpeningBalanceGridLayout(AdmissionScreen &s) { s.bills.clear(); }

std::optional<AdmissionRefusal> AddOpeningBalanceLine(db::Connection &cnn, AdmissionScreen &s)
{
    using F = AdmissionField;
    if (auto r = checkAdmissionHeader(cnn, s, true))
        return r;
    BillEntry &e = s.billEntry;
    if (blank(e.billNo))
        return refusal(QStringLiteral("Please Enter Bill No ???"), F::BillNo);
    const std::optional<qint64> billNo = admissionNumber(e.billNo);
    if (!billNo)
        return refusal(QStringLiteral("Please Enter A Valid Bill No ???"), F::BillNo);
    if (Date::isBlankMask(e.billDate))
        return refusal(QStringLiteral("Please Enter Bill Date ???"), F::BillDate);
    const std::optional<Date> billDate = Date::tryParse(e.billDate);
    if (!billDate)
        return refusal(QStringLiteral("Not A Valid Date ???"), F::BillDate);
    std::optional<Date> dueDate = Date();
    if (!Date::isBlankMask(e.dueDate)) {
        dueDate = Date::tryParse(e.dueDate);
        if (!dueDate)
            return refusal(QStringLiteral("Not A Valid Date ???"), F::BillDueDate);
    }
    const std::optional<Money> credit = parseAmount(e.credit);
    const std::optional<Money> debit = parseAmount(e.debit);
    if (!credit || !debit || (credit->isZero() && debit->isZero()))
        return refusal(QStringLiteral("Please Enter Cr Amount Or Dr Amount ???"), F::BillCredit);
    for (const OpeningBill &b : s.bills)
        if (b.billNo == *billNo)
            return refusal(QStringLiteral("Duplicate Bill No Not Allowed ???"), F::BillNo);

    OpeningBill bill;
    bill.billNo = *billNo;
    bill.billDate = *billDate;
    bill.dueDate = *dueDate;
    bill.credit = *credit;
    bill.debit = *debit;
    bill.feeMonthName = e.feeMonthName.trimmed();
    bill.feeName = e.feeName.trimmed();
    bill.feeMonth = e.feeMonth;
    bill.feeNo = e.feeNo;
    if (!s.isNew) {
        if (auto r = rightRefusal(users::Role::Modify))
            return r;
        const qint64 number = *admissionNumber(s.admissionNo);
        try {
            db::Transaction tx(cnn);
            writeBill(cnn, number, s.accountCode, bill);
            common::WriteUserLog(cnn, QString(kAdmissionAuditType), numberDigits(number), common::UserLogAction::Modified);
            tx.commit();
        } catch (const db::UniqueViolation &) {
            return refusal(QStringLiteral("Duplicate Bill No Not Allowed ???"), F::BillNo);
        } catch (const db::Error &e2) {
            return refusal(failure(QStringLiteral("Bill Not Saved ???"), e2), F::BillNo);
        }
        bill.stored = true;
    }
    s.bills.push_back(bill);
    e = BillEntry();
    return std::nullopt;
}

std::optional<AdmissionRefusal> RemoveOpeningBalanceLine(db::Connection &cnn, AdmissionScreen &s, int line)
{
    if (line < 0 || line >= int(s.bills.size()))
        return std::nullopt;
    const QString receipt = QStringLiteral("Cannot Remove ! Receipt Exists ???\rFirst Remove Receipt Against It !!!");
    const OpeningBill b = s.bills[size_t(line)];
    if (!b.paid.isZero())
        return refusal(receipt, AdmissionField::BillNo);
    if (b.stored) {
        if (auto r = rightRefusal(users::Role::Modify))
            return r;
        const qint64 number = admissionNumber(s.admissionNo).value_or(0);
        try {
            db::Transaction tx(cnn);
            auto rs = cnn.query(QStringLiteral("SELECT Paid FROM Openingbalance WHERE Admissionno = ? AND Sno = ?"),
                                {number, b.billNo});
            Money paid;
            while (rs.next())
                paid += rs.money(0);
            if (!paid.isZero()) {
                s.bills[size_t(line)].paid = paid;
                return refusal(receipt, AdmissionField::BillNo);
            }
            cnn.exec(QStringLiteral("DELETE FROM Openingbalance WHERE Admissionno = ? AND Sno = ?"), {number, b.billNo});
            common::WriteUserLog(cnn, QString(kAdmissionAuditType), numberDigits(number), common::UserLogAction::Modified);
            tx.commit();
        } catch (const db::Error &e) {
            return refusal(failure(QStringLiteral("Bill Not Removed ???"), e), AdmissionField::BillNo);
        }
    }
    BillEntry &e = s.billEntry;
    e.billNo = QString::number(b.billNo);
    if (!b.billDate.isNull())
        e.billDate = b.billDate.toString();
    if (!b.dueDate.isNull())
        e.dueDate = b.dueDate.toString();
    e.credit = b.credit.toString();
    e.debit = b.debit.toString();
    e.feeMonthName = b.feeMonthName;
    e.feeName = b.feeName;
    e.feeMonth = b.feeMonth;
    e.feeNo = b.feeNo;
    s.bills.erase(s.bills.begin() + line);
    return std::nullopt;
}

// ---- submitted documents -----------------------------------------------------------------

std::optional<AdmissionRefusal> AddSubmittedDocument(AdmissionScreen &s)
{
    DocumentEntry &e = s.documentEntry;
    if (blank(e.name))
        return refusal(QStringLiteral("Please Enter Document Name ???"), AdmissionField::DocumentName);
    for (const SubmittedDocument &d : s.documents)
        if (d.name.toUpper() == e.name.toUpper())
            return refusal(QStringLiteral("Duplicate Document Not Allowed ???"), AdmissionField::DocumentName);
    const int at = std::clamp(s.selectedDocument + 1, 0, int(s.documents.size()));
    s.documents.insert(s.documents.begin() + at, {e.name, e.documentNo});
    e.name.clear();
    return std::nullopt;
}

void EditDocumentLine(AdmissionScreen &s)
{
    const int k = s.selectedDocument;
    if (k < 0 || k >= int(s.documents.size())) {
        s.documentEntry.name.clear();
        return;
    }
    s.documentEntry = {s.documents[size_t(k)].name, s.documents[size_t(k)].documentNo};
    s.documents.erase(s.documents.begin() + k);
    s.selectedDocument = -1;
}

} // namespace raridi::students
