// The admission of a student: its totals and ward codes, the opening, moving and closing
// of the screen's record, and the pieces the admission's other files share (reading a
// record: AdmissionShow; checking: AdmissionChecks; saving and deleting: AdmissionSave;
// its lists and lines: AdmissionLines).
#include "students/ModStudentAdmission.h"
#include "students/AdmissionParts.h"

#include "accounts/DocumentPostings.h"
#include "accounts/LedgerLines.h"
#include "accounts/Postings.h"
#include "common/DateEntry.h"
#include "common/Lookup.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/StartupHooks.h"
#include "common/StudentPhoto.h"
#include "common/UserLog.h"
#include "db/Schema.h"
#include "fees/ReceiptCore.h"
#include "picklists/FrameworkNumbering.h"
#include "ui/Msg.h"
#include "ui/ReadFailed.h"
#include "users/Rights.h"

#include <QBuffer>
#include <QHash>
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

} // namespace

namespace admission_parts {

void probe(const QString &step)
{
    if (saveProbe())
        saveProbe()(step);
}


bool blank(const QString &t) { return t.trimmed().isEmpty(); }

// A text box's value for a field that is null when the box is empty.
db::Param textOrNull(const QString &t)
{
    const QString v = t.trimmed();
    return v.isEmpty() ? db::Param() : db::Param(v);
}

// Which of the tables the data file has, in lower case, in one look-up.
QSet<QString> existingTables(db::Connection &cnn, const QStringList &tables)
{
    QSet<QString> out;
    try {
        if (tables.isEmpty())
            return out;
        QStringList marks;
        db::Params params;
        for (const QString &t : tables) {
            marks << QStringLiteral("(?)");
            params.push_back(t.toLower());
        }
        // (No ARRAY[...] on PostgreSQL: the layer reads brackets as a quoted name.)
        const QString sql = cnn.backend() == db::Backend::SQLite
                                ? QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table' AND lower(name) IN "
                                                 "(SELECT column1 FROM (VALUES %1))")
                                : QStringLiteral("SELECT lower(relname) FROM pg_class WHERE oid IN (SELECT to_regclass(CAST(t AS "
                                                 "text)) FROM (VALUES %1) x(t))");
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
    fresh.billEntry.takenUp.reset(); // a line of the admission left behind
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

namespace {

// The tables besides Admission that keep rows under an admission number, as the template
// makes them (every table with an Admissionno, and the photos by their Sno), each with
// the clerk's words for what it keeps; those the data file has.
struct KeptUnder {
    QString table;
    QString column;
    QString words;
    // Rows of a new admission entered before its save are its own, not another pupil's:
    // opening-balance bills on an account that is not made yet (the screen's held code).
    QString anotherPupils = {};
};

std::vector<KeptUnder> tablesKeepingAdmissionNos(db::Connection &cnn)
{
    static const std::vector<KeptUnder> all = [] {
        static const QHash<QString, QString> words{
            {"admissionfee", "admission fee"},        {"admissionfeedetail", "admission fee"},
            {"documentdetail", "documents"},          {"openingbalance", "opening balance bills"},
            {"transfer", "transfer"},                 {"promotiondetail", "promotion"},
            {"sattendancedetail", "attendance"},      {"money", "receipts"},
            {"studentfeestruct", "bills"},            {"extrafeesdetail", "extra fees"},
            {"feediscountmaster", "fee discount"},    {"studentfeedis", "fee discount"},
            {"library", "library card"},              {"bookissue", "library books"},
            {"bookreturn", "library books"},          {"resultdetail", "marks"},
            {"testresultdetail", "marks"},            {"busstudent", "bus place"},
            {"hostalstudent", "hostel room"},         {"roomsdetail", "hostel room"},
            {"roomtransfer", "hostel room"},          {"roomdischarge", "hostel room"},
            {"opfee", "bills carried from last year"}, {"oplibisuue", "library books carried from last year"}};
        std::vector<KeptUnder> out;
        for (const db::TableInfo &t : db::Schema::templateCatalogue().tables) {
            if (t.name.compare(kAdmission, Qt::CaseInsensitive) == 0 || !t.column(kAdmissionNoField))
                continue;
            out.push_back({t.name, kAdmissionNoField, words.value(t.name.toLower(), QStringLiteral("records"))});
            if (t.name.compare(QStringLiteral("Openingbalance"), Qt::CaseInsensitive) == 0)
                out.back().anotherPupils = QStringLiteral(" AND EXISTS (SELECT 1 FROM Party p WHERE p.Pcode = k.Pcode)");
        }
        out.push_back({QStringLiteral("Spic"), QStringLiteral("Sno"), QStringLiteral("photo")});
        return out;
    }();
    QStringList names;
    for (const KeptUnder &k : all)
        names << k.table;
    const QSet<QString> present = existingTables(cnn, names);
    std::vector<KeptUnder> out;
    for (const KeptUnder &k : all)
        if (present.contains(k.table.toLower()))
            out.push_back(k);
    return out;
}

// The column's value as a whole number: the photos keep the number as text.
QString numberOf(const KeptUnder &k, const QString &alias = {})
{
    const QString c = alias.isEmpty() ? k.column : alias + QLatin1Char('.') + k.column;
    return k.column.compare(kAdmissionNoField, Qt::CaseInsensitive) == 0 ? c : QStringLiteral("val(%1)").arg(c);
}

const char *const kRetiredAdmissionNos = "upper(Tblname) = 'ADMISSION' AND Cn = '(DELETED)'";

} // namespace

qint64 highestAdmissionNoOnFile(db::Connection &cnn)
{
    QStringList parts{QStringLiteral("SELECT MAX(Admissionno) AS n FROM Admission"),
                      QStringLiteral("SELECT MAX(val(fldvalue)) AS n FROM XXX WHERE %1").arg(QLatin1String(kRetiredAdmissionNos))};
    for (const KeptUnder &k : tablesKeepingAdmissionNos(cnn))
        parts << QStringLiteral("SELECT MAX(%1) AS n FROM [%2]").arg(numberOf(k), k.table);
    const QVariant v = cnn.scalar(QStringLiteral("SELECT MAX(n) FROM (%1) x").arg(parts.join(QStringLiteral(" UNION ALL "))));
    return v.isNull() ? 0 : qint64(std::llround(v.toDouble()));
}

QString admissionNoKeptRefusal(db::Connection &cnn, qint64 number)
{
    QStringList parts;
    db::Params params;
    for (const KeptUnder &k : tablesKeepingAdmissionNos(cnn)) {
        parts << QStringLiteral("SELECT '%1' AS t WHERE EXISTS (SELECT 1 FROM [%2] k WHERE %3 = ?%4)")
                     .arg(k.words, k.table, numberOf(k, QStringLiteral("k")), k.anotherPupils);
        params.push_back(number);
    }
    // A number retired by a delete or by the closing, though nothing else stands under it.
    const QString retired = QStringLiteral("(retired)");
    parts << QStringLiteral("SELECT '%1' AS t WHERE EXISTS (SELECT 1 FROM XXX WHERE upper(trim(Sno)) = upper(?) AND %2)")
                 .arg(retired, QLatin1String(kRetiredAdmissionNos));
    params.push_back(kAdmission + QString::number(number));
    QStringList kept;
    bool isRetired = false;
    auto rs = cnn.query(parts.join(QStringLiteral(" UNION ALL ")), params);
    while (rs.next())
        if (rs.text(0) == retired)
            isRetired = true;
        else if (!kept.contains(rs.text(0)))
            kept << rs.text(0);
    if (kept.isEmpty() && isRetired)
        return QStringLiteral("Admission No. %1 belongs to a pupil who left or was removed. A new pupil takes another "
                              "number ???")
            .arg(number);
    if (kept.isEmpty())
        return {};
    return QStringLiteral("Admission No. %1 belongs to a pupil who left or was removed: his %2 stand under it. "
                          "A new pupil takes another number ???")
        .arg(number)
        .arg(kept.join(QStringLiteral(", ")));
}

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

QString carriedBillRefusal(qint64 billNo)
{
    return QStringLiteral("Bill No. %1 was carried from an earlier year: its dues were carried in her opening balance, so "
                          "its Cr and Dr amounts cannot be changed here.\rPut the amounts back as they were to save the "
                          "admission.")
        .arg(billNo);
}

std::optional<AdmissionRefusal> writeOpeningBills(db::Connection &cnn, qint64 number, qint64 account,
                                                  const AdmissionScreen &s)
{
    const AdmissionRefusal paidMeanwhile =
        refusal(QStringLiteral("Cannot Save ! Fee Receipt Exists ???\rFirst Remove Receipt Against It !!!"),
                AdmissionField::BillNo);
    const AdmissionRefusal duplicate{QStringLiteral("Duplicate Bill No Not Allowed ???"), AdmissionField::BillNo, false};
    const QString row =
        QStringLiteral("Admissionno = ? AND Sno = ? AND COALESCE(upper(Type), '') = ? AND COALESCE(Feeno, 0) = ?");
    const auto rowParams = [&](const BillRowKey &k) -> db::Params { return {number, k.billNo, k.type, k.feeNo}; };
    const auto kept = [&](const BillRowKey &k) {
        return std::any_of(s.bills.begin(), s.bills.end(), [&](const OpeningBill &b) { return b.stored && b.storedAs == k; });
    };
    // The rows the screen no longer shows go first, so that a corrected head may take a
    // key one of them had.
    // A carried line (one the closing carried in, Posted 0 or 2) had its dues in her
    // account's opening balance: the line taken out is kept, so that her ledger takes
    // them off again with her open item (postOpeningDues).
    std::optional<bool> takenOutKept; // (looked up at the first line that goes)
    for (const OpeningBill &shown : s.billsShown) {
        if (kept(shown.storedAs))
            continue;
        db::Params p = rowParams(shown.storedAs);
        std::optional<db::Params> carried;
        if (!takenOutKept)
            takenOutKept = db::Schema::hasColumn(cnn, QStringLiteral("Openingtakenout"), QStringLiteral("Dramount"));
        if (*takenOutKept) {
            auto rs = cnn.query(QStringLiteral("SELECT Sno, Type, COALESCE(Feeno, 0), COALESCE(Cramount, 0), "
                                               "COALESCE(Dramount, 0) FROM Openingbalance WHERE ")
                                    + row + QStringLiteral(" AND COALESCE(Paid, 0) = 0 AND COALESCE(Posted, 0) <> 1"),
                                p);
            if (rs.next())
                carried = db::Params{number, rs.integer(0), rs.text(1), rs.integer(2), rs.money(3), rs.money(4)};
        }
        if (cnn.exec(QStringLiteral("DELETE FROM Openingbalance WHERE ") + row + QStringLiteral(" AND COALESCE(Paid, 0) = 0"), p)
            == 0) {
            if (cnn.query(QStringLiteral("SELECT 1 FROM Openingbalance WHERE ") + row, p).next())
                return paidMeanwhile;
        } else if (carried) {
            cnn.exec(QStringLiteral("INSERT INTO Openingtakenout (Admissionno, Sno, Type, Feeno, Cramount, Dramount) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     *carried);
        }
    }
    // The numbers this save gives stored rows: the heads of one bill renumbered together
    // stand under the new number as one bill.
    std::set<qint64> renumberedHere;
    for (const OpeningBill &b : s.bills) {
        if (!b.stored)
            continue;
        const auto was = std::find_if(s.billsShown.begin(), s.billsShown.end(),
                                      [&](const OpeningBill &x) { return x.storedAs == b.storedAs; });
        if (was != s.billsShown.end() && was->billNo == b.billNo && was->billDate == b.billDate && was->dueDate == b.dueDate
            && was->credit == b.credit && was->debit == b.debit && was->feeMonth == b.feeMonth && was->feeNo == b.feeNo
            && was->type() == b.type())
            continue; // put back as it was
        // A row the closing carried in has its dues in her account's opening balance, which
        // a new amount here would leave apart from her open item: its amounts stand.
        if (!b.posted && was != s.billsShown.end() && (was->credit != b.credit || was->debit != b.debit))
            return refusal(carriedBillRefusal(b.storedAs.billNo), AdmissionField::BillNo);
        if (b.billNo != b.storedAs.billNo && !renumberedHere.contains(b.billNo)
            && std::none_of(s.billsShown.begin(), s.billsShown.end(),
                            [&](const OpeningBill &x) { return x.storedAs.billNo == b.billNo; })
            && cnn.query(QStringLiteral("SELECT 1 FROM Openingbalance WHERE Admissionno = ? AND Sno = ?"), {number, b.billNo}).next())
            return duplicate;
        if (b.billNo != b.storedAs.billNo)
            renumberedHere.insert(b.billNo);
        db::Params p{b.billNo, b.billDate, b.dueDate, account, b.credit, b.debit, b.feeMonth, b.feeNo, b.type()};
        const db::Params k = rowParams(b.storedAs);
        // A carried line renumbered is kept under the number it was carried with, which no
        // writer makes her open item again (the data file's guard).
        if (b.billNo != b.storedAs.billNo
            && db::Schema::hasColumn(cnn, QStringLiteral("Openingrenumbered"), QStringLiteral("Feeno")))
            cnn.exec(QStringLiteral("INSERT INTO Openingrenumbered (Admissionno, Sno, Type, Feeno) SELECT Admissionno, Sno, "
                                    "Type, COALESCE(Feeno, 0) FROM Openingbalance WHERE ")
                         + row + QStringLiteral(" AND COALESCE(Posted, 0) <> 1"),
                     k);
        p.insert(p.end(), k.begin(), k.end());
        qint64 written = 0;
        try {
            written = cnn.exec(QStringLiteral("UPDATE Openingbalance SET Sno = ?, Sdate = ?, duedate = ?, Pcode = ?, "
                                              "Cramount = ?, Dramount = ?, Feemonth = ?, Feeno = ?, Type = ? WHERE ")
                                   + row + QStringLiteral(" AND COALESCE(Paid, 0) = 0"),
                               p);
        } catch (const db::UniqueViolation &) {
            return duplicate; // its head stored under the number meanwhile
        }
        if (written == 0)
            return paidMeanwhile;
    }
    for (const OpeningBill &b : s.bills) {
        if (b.stored)
            continue;
        // A number the screen never showed, stored meanwhile by another desktop or carried
        // in by the closing, is another bill.
        if (std::none_of(s.billsShown.begin(), s.billsShown.end(), [&](const OpeningBill &x) { return x.storedAs.billNo == b.billNo; })
            && cnn.query(QStringLiteral("SELECT 1 FROM Openingbalance WHERE Admissionno = ? AND Sno = ?"), {number, b.billNo}).next())
            return duplicate;
        try {
            cnn.exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, duedate, Admissionno, Pcode, Cramount, "
                                    "Dramount, Feemonth, Feeno, Type, Paid, Posted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                     {b.billNo, b.billDate, b.dueDate, number, account, b.credit, b.debit, b.feeMonth, b.feeNo, b.type(),
                      Money()});
        } catch (const db::UniqueViolation &) {
            return duplicate;
        }
    }
    return std::nullopt;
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

} // namespace admission_parts

using namespace admission_parts;

void setSaveStepProbe(std::function<void(const QString &)> p) { saveProbe() = std::move(p); }

void TotalAdmissionFees(FeeTotals &t)
{
    t.gross = t.total - t.discount;
    t.netAmount = Money::fromRupees(t.gross.rupees());
    t.roundOff = t.gross - t.netAmount;
}

QString OpeningBill::type() const
{
    // A stored row keeps its type (a carried bill's head without a fee month is "M").
    if (stored && !storedAs.type.isEmpty())
        return storedAs.type;
    return !blank(feeMonthName) && !blank(feeName) ? QStringLiteral("M") : QStringLiteral("S");
}

BillRowKey OpeningBill::key() const { return {billNo, type(), feeNo}; }

void postOpeningDues(db::Connection &cnn, qint64 admissionNo, qint64 account, const Date &admissionDate)
{
    std::vector<accounts::OpeningDue> dues;
    const bool takenOutKept = db::Schema::hasColumn(cnn, QStringLiteral("Openingtakenout"), QStringLiteral("Dramount"));
    auto rs = cnn.query(QStringLiteral("SELECT u.Sno, u.Debit, u.Credit, u.Takenout FROM ") + accounts::openingDuesRowsSql(takenOutKept)
                            + QStringLiteral(" u WHERE u.Admissionno = ?") + accounts::openingDuesOrder(QStringLiteral("u")),
                        {admissionNo});
    while (rs.next())
        dues.push_back({rs.integer(0), rs.money(1), rs.money(2), rs.integer(3) == 1});
    accounts::postDocument(cnn, accounts::openingDuesPosting(admissionNo, account,
                                                             accounts::openingDuesDate(cnn, admissionDate), dues));
}

EarlierDuesPosted PostEarlierReleasesOpeningDues(db::Connection &cnn)
{
    EarlierDuesPosted out;
    if (!db::Schema::hasColumn(cnn, QStringLiteral("Openingbalance"), QStringLiteral("Posted")))
        return out;
    const QString unposted = QStringLiteral(
        "FROM Openingbalance o JOIN Admission a ON a.Admissionno = o.Admissionno WHERE COALESCE(o.Posted, 0) = 0 "
        "AND a.Admissiondate >= (SELECT MIN(dt.Fromyear) FROM Dt dt) AND COALESCE(a.Pcode, 0) <> 0");
    // An earlier release's closing carried such rows of last year's admissions on as they
    // stood, neither posted nor marked as carried (no Carriedpaid), beside the open items it
    // made of the bills and invoices (which OpFee and OpSale hold) and whose dues stand in
    // her opening balance. A row carried more than once cannot be told from a carried bill,
    // so only those of a pupil admitted in the year before are taken; any other is named
    // at the opening among the pupils whose carried dues are more than their ledger owes.
    const bool carriedKept = db::Schema::hasColumn(cnn, QStringLiteral("Openingbalance"), QStringLiteral("Carriedpaid"));
    Date from;
    if (carriedKept) {
        auto dt = cnn.query(QStringLiteral("SELECT MIN(Fromyear) FROM Dt"));
        if (dt.next() && !dt.isNull(0))
            from = dt.date(0);
    }
    const QString carriedRow = QStringLiteral(
        "COALESCE(%1.Posted, 0) = 0 AND %1.Carriedpaid IS NULL AND NOT (upper(%1.Type) = 'M' AND EXISTS (SELECT 1 FROM "
        "OpFee f WHERE f.Admissionno = %1.Admissionno AND f.Sno = %1.Sno)) AND NOT (upper(%1.Type) = 'S' AND EXISTS "
        "(SELECT 1 FROM OpSale s INNER JOIN Admission b ON b.Pcode = s.Pcode WHERE b.Admissionno = %1.Admissionno "
        "AND s.Sno = %1.Sno))");
    const QString lastYears = QStringLiteral("a.Admissiondate >= ? AND a.Admissiondate < ? AND COALESCE(a.Pcode, 0) <> 0");
    const QString carried = QStringLiteral("FROM Openingbalance o JOIN Admission a ON a.Admissionno = o.Admissionno WHERE ")
                            + carriedRow.arg(QStringLiteral("o")) + QStringLiteral(" AND ") + lastYears;
    const db::Params years = from.isNull() ? db::Params{} : db::Params{from.addYears(-1), from};
    if (!cnn.query(QStringLiteral("SELECT 1 ") + unposted + QStringLiteral(" LIMIT 1")).next()
        && (from.isNull() || !cnn.query(QStringLiteral("SELECT 1 ") + carried + QStringLiteral(" LIMIT 1"), years).next()))
        return out;
    db::retrying(cnn, [&] {
        out = {};
        db::Transaction tx(cnn);
        struct Admitted {
            qint64 number, account;
            Date date;
        };
        std::vector<Admitted> admitted;
        auto rs = cnn.query(QStringLiteral("SELECT DISTINCT a.Admissionno, a.Pcode, a.Admissiondate ") + unposted
                            + QStringLiteral(" ORDER BY a.Admissionno"));
        while (rs.next())
            admitted.push_back({rs.integer(0), rs.integer(1), rs.date(2)});
        for (const Admitted &a : admitted)
            cnn.exec(QStringLiteral("UPDATE Openingbalance SET Posted = 1 WHERE Admissionno = ? AND COALESCE(Posted, 0) = 0"),
                     {a.number});
        out.admissions = int(admitted.size());
        if (!from.isNull()) {
            auto c = cnn.query(QStringLiteral("SELECT a.Admissionno, a.Pcode, a.Admissiondate, a.Studentname, "
                                              "SUM(COALESCE(o.Dramount, 0) - COALESCE(o.Cramount, 0)) ")
                                   + carried
                                   + QStringLiteral(" GROUP BY a.Admissionno, a.Pcode, a.Admissiondate, a.Studentname "
                                                    "ORDER BY a.Admissionno"),
                               years);
            while (c.next()) {
                admitted.push_back({c.integer(0), c.integer(1), c.date(2)});
                out.carried.push_back({c.integer(0), c.text(3).trimmed(), c.money(4)});
            }
            // What was paid on each row before this year is kept apart (Carriedpaid), as a
            // closing keeps it, so that Account Verification counts its Paid again from it
            // and the year's receipts; the row's dues are posted here from now on (Posted).
            const QString thisYearsM = QStringLiteral(
                "(SELECT COALESCE(SUM(r.Adjust), 0) FROM Moneydetail1 r INNER JOIN [Money] m ON m.Sno = r.Sno WHERE "
                "upper(trim(r.Type)) = 'OM' AND r.Tono = Openingbalance.Sno AND r.Feeno = Openingbalance.Feeno "
                "AND m.Admissionno = Openingbalance.Admissionno)");
            const QString thisYears = QStringLiteral("(CASE WHEN upper(Type) = 'S' THEN %1 ELSE %2 END)")
                                          .arg(fees::carriedInvoiceRowShare(false), thisYearsM);
            cnn.exec(QStringLiteral("UPDATE Openingbalance SET Carriedpaid = CASE WHEN COALESCE(Paid, 0) > %1 THEN "
                                    "COALESCE(Paid, 0) - %1 ELSE 0 END, Posted = 1 WHERE ")
                             .arg(thisYears)
                         + carriedRow.arg(QStringLiteral("Openingbalance"))
                         + QStringLiteral(" AND Admissionno IN (SELECT a.Admissionno FROM Admission a WHERE ") + lastYears
                         + QLatin1Char(')'),
                     years);
        }
        for (const Admitted &a : admitted)
            postOpeningDues(cnn, a.number, a.account, a.date);
        tx.commit();
    });
    return out;
}

std::vector<TakenOutPutRight> PutTakenOutLinesRight(db::Connection &cnn)
{
    std::vector<TakenOutPutRight> out;
    if (!db::Schema::hasColumn(cnn, QStringLiteral("Openingtakenout"), QStringLiteral("Dramount")))
        return out;
    // Her take-out lines are fewer than her lines taken out (each has one).
    const QString lacking = QStringLiteral(
        "SELECT t.Admissionno FROM Openingtakenout t WHERE COALESCE(t.Cramount, 0) <> 0 OR COALESCE(t.Dramount, 0) <> 0 "
        "GROUP BY t.Admissionno HAVING COUNT(*) > (SELECT COUNT(*) FROM Voucherdetail v WHERE upper(trim(v.Voucherno)) = "
        "'OPDUE' || t.Admissionno AND v.Remarks LIKE 'CARRIED BILL NO. % TAKEN OUT')");
    if (!cnn.query(lacking + QStringLiteral(" LIMIT 1")).next())
        return out;
    db::retrying(cnn, [&] {
        out.clear();
        db::Transaction tx(cnn);
        auto rs = cnn.query(QStringLiteral("SELECT a.Admissionno, a.Pcode, a.Admissiondate, a.Studentname, (SELECT "
                                           "COALESCE(SUM(t.Cramount - t.Dramount), 0) FROM Openingtakenout t WHERE "
                                           "t.Admissionno = a.Admissionno) FROM Admission a WHERE a.Admissionno IN (")
                            + lacking + QStringLiteral(") AND COALESCE(a.Pcode, 0) <> 0 ORDER BY a.Admissionno"));
        struct Pupil {
            qint64 number, account;
            Date date;
            TakenOutPutRight named;
        };
        std::vector<Pupil> pupils;
        while (rs.next())
            pupils.push_back({rs.integer(0), rs.integer(1), rs.date(2), {rs.integer(0), rs.text(3).trimmed(), rs.money(4)}});
        for (const Pupil &p : pupils) {
            postOpeningDues(cnn, p.number, p.account, p.date);
            out.push_back(p.named);
        }
        tx.commit();
    });
    return out;
}

QString takenOutPutRightWords(const std::vector<TakenOutPutRight> &pupils)
{
    if (pupils.empty())
        return {};
    QString words = QStringLiteral("A desktop of an earlier release saved the admission of these pupils, or verified "
                                   "the accounts, and put the dues of their carried lines taken out back in their "
                                   "ledgers. Their ledgers were put right (the lines taken out, credited again):");
    for (const TakenOutPutRight &p : pupils)
        words += QStringLiteral("\r%1  %2: taken out %3").arg(p.name).arg(p.admissionNo).arg(p.takenOut.toString());
    words += QStringLiteral("\rUpgrade raridi on every desktop before saving admissions there (the guide: Tools, "
                            "Upgrading the office to a new release).");
    return words;
}

QString earlierDuesPostedWords(const EarlierDuesPosted &posted)
{
    if (posted.carried.empty())
        return {};
    QString words = QStringLiteral("A year closing of an earlier release carried the opening dues entered at these "
                                   "pupils' admissions last year, which that release never posted to their ledgers. "
                                   "Their ledgers were put right (the dues posted on the year's first day):");
    for (const EarlierDuesPosted::Pupil &p : posted.carried)
        words += QStringLiteral("\r%1  %2: opening dues %3").arg(p.name).arg(p.admissionNo).arg(p.dues.toString());
    return words;
}

void installEarlierOpeningDuesStep()
{
    common::hooks::addDataFileStep([](db::Connection &cnn) {
        if (const QString words = earlierDuesPostedWords(PostEarlierReleasesOpeningDues(cnn)); !words.isEmpty())
            ui::Msg::warning(words);
        if (const QString words = takenOutPutRightWords(PutTakenOutLinesRight(cnn)); !words.isEmpty())
            ui::Msg::warning(words);
    });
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
    OfferNextAdmissionNo(cnn, s);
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

namespace {

// The new admission's number is this screen's (it holds it): the fee discounts under it
// are the ones entered on it, never another pupil's left under a number not free.
bool heldHere(const AdmissionScreen &s)
{
    return !s.reservedAdmissionNo.isEmpty() && s.reservedAdmissionNo.trimmed() == s.admissionNo.trimmed();
}

} // namespace

bool ChangeAdmissionNo(db::Connection &cnn, AdmissionScreen &s, const QString &text, QString *holder)
{
    // One transaction for the holds given up and taken, so that a change costs one
    // commit.
    db::Transaction tx(cnn);
    if (s.isNew && text.trimmed() != s.admissionNo.trimmed() && heldHere(s))
        DropUnsavedFeeDiscounts(cnn, s.admissionNo);
    s.admissionNo = text;
    if (!s.reservedAdmissionNo.isEmpty())
        common::ReleaseReservation(kAdmission, s.reservedAdmissionNo, cnn);
    s.reservedAdmissionNo.clear();
    QString who, refused;
    const std::optional<qint64> n = admissionNumber(text);
    bool free = true;
    if (n && !keyExists(cnn, kAdmission, kAdmissionNoField, *n)) {
        // A number that another pupil's rows stand under is not a new pupil's; unread,
        // it is not taken for free either. One this run holds already (the next number,
        // offered above every number on file) was looked at when it was taken.
        try {
            const std::optional<common::NumberHold> hold = common::findHold(cnn, kAdmission + QString::number(*n));
            if (!hold || !hold->ours())
                refused = admissionNoKeptRefusal(cnn, *n);
        } catch (const db::Error &e) {
            refused = ui::lookupNotReadText(QString::number(*n), e.message());
        }
        free = refused.isEmpty()
               && common::ReserveEnteredNumber(kAdmissionNoField, kAdmission, QString::number(*n), &who, cnn);
        if (free)
            s.reservedAdmissionNo = QString::number(*n);
        else if (refused.isEmpty())
            refused = common::reservationRefusal(QStringLiteral("Admission No "), QString::number(*n), who);
    }
    if (holder)
        *holder = free ? QString() : who;
    ShowAdmissionRecord(cnn, s);
    s.numberRefusal = refused;
    if (blank(s.registrationNo))
        SetDefaultRegistrationNo(cnn, s);
    commitQuietly(tx);
    return free;
}

namespace {

// The next admission number held: after every admission number still on file, in
// whichever table (highestAdmissionNoOnFile); nothing when they cannot be read.
std::optional<qint64> reserveNextAdmissionNo(db::Connection &cnn)
{
    qint64 onFile = 0;
    try {
        onFile = highestAdmissionNoOnFile(cnn);
    } catch (const db::Error &e) {
        common::noteReservationFailure(e, common::ReservationFailure::NotRead, cnn);
        return std::nullopt;
    }
    return common::ReserveNextNumber(kAdmissionNoField, kAdmission, onFile, cnn);
}

} // namespace

void OfferNextAdmissionNo(db::Connection &cnn, AdmissionScreen &s)
{
    const std::optional<qint64> next = reserveNextAdmissionNo(cnn);
    s.numberNotRead = !next && common::lastReservationFailure() == common::ReservationFailure::NotRead
                          ? common::lastReservationError()
                          : QString();
    ChangeAdmissionNo(cnn, s, next ? QString::number(*next) : QString());
}

std::optional<QString> TakeNextAdmissionNo(db::Connection &cnn, AdmissionScreen &s)
{
    const std::optional<qint64> next = reserveNextAdmissionNo(cnn);
    if (!next) {
        s.numberNotRead = common::lastReservationFailure() == common::ReservationFailure::NotRead
                              ? common::lastReservationError()
                              : QString();
        return std::nullopt;
    }
    s.numberNotRead.clear();
    s.admissionNo = QString::number(*next);
    s.reservedAdmissionNo = s.admissionNo;
    return s.admissionNo;
}

void CloseAdmissionScreen(db::Connection &cnn, AdmissionScreen &s)
{
    if (s.isNew && heldHere(s))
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

} // namespace raridi::students
