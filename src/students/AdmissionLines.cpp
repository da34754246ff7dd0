// An admission's lists and lines: the list of admissions, the next roll and registration
// numbers, the photo, the fee lines, the opening-balance bills and the submitted documents.

#include "students/AdmissionParts.h"
#include "accounts/DocumentPostings.h"
#include "accounts/LedgerLines.h"
#include "accounts/PartyLookup.h"
#include "accounts/Postings.h"
#include "common/DateEntry.h"
#include "common/Lookup.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/SaveLock.h"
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
#include <map>
#include <set>

namespace raridi::students {

using namespace admission_parts;

// ---- list, roll number, registration number, photo ------------------------------------

std::vector<AdmissionListRow> ListAdmissions(db::Connection &cnn)
{
    std::vector<AdmissionListRow> out;
    // The left joins keep an admission in the list when one of its codes matches no row of the
    // joined table; an inner join would drop the pupil. Admissions of one date follow one another
    // by number.
    auto rs = cnn.query(QStringLiteral(
        "SELECT a.Admissionno, a.Admissiondate, a.Studentname, a.Registrationno, a.Rollno, c.Class, s.[Section], "
        "ci.City, st.State, se.[Session], lm.Lmedium FROM Admission a "
        "LEFT JOIN Class c ON a.Classcode = c.Classcode "
        "LEFT JOIN [Section] s ON a.Sectioncode = s.Sectioncode "
        "LEFT JOIN City ci ON a.City = ci.Citycode "
        "LEFT JOIN State st ON a.State = st.StateCode "
        "LEFT JOIN Lmedium lm ON a.Lmedium = lm.Lmediumno "
        "LEFT JOIN [Session] se ON a.[Session] = se.Sessionno "
        "WHERE a.Admissiondate IS NOT NULL ORDER BY a.Admissiondate, a.Admissionno"));
    // The columns are read by position, 0 to 10, so a change to the SELECT's order must be matched
    // here and in the order of AdmissionListRow's members.
    while (rs.next())
        out.push_back({rs.text(0), rs.date(1).toString(), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6),
                       rs.text(7), rs.text(8), rs.text(9), rs.text(10)});
    return out;
}

namespace {
// Every admission of the class and section, whether or not the pupil has left.
const char *const kClassAndSection = "Classcode = ? AND COALESCE(Sectioncode, 0) = ?";
} // namespace

// Class 5 and section 2 give the name "ROLLNO 5/2 ". A pupil with no section counts as section 0.
// The two params answer the two placeholders of the condition in order, so a caller that adds
// conditions to `where` must append its params behind them.
common::NumberSeries rollNumberSeries(qint64 classCode, qint64 sectionCode)
{
    // A pupil who has left keeps her number in the books but holds it for nobody.
    return {QStringLiteral("ROLLNO %1/%2 ").arg(classCode).arg(sectionCode),
            QString::fromLatin1(kClassAndSection) + QStringLiteral(" AND COALESCE(Transfer, 0) = 0"),
            {classCode, sectionCode}};
}

qint64 SetNextRollNo(db::Connection &cnn, qint64 classCode, qint64 sectionCode)
{
    // The proposal follows the highest number of the section's every admission.
    common::NumberSeries all = rollNumberSeries(classCode, sectionCode);
    // Only the condition is widened; its two placeholders still match the params. If a pupil who
    // left had 41 and the highest of those still there is 38, the proposal follows 41, although
    // rollNumberSeries no longer counts 41 as held.
    all.where = QString::fromLatin1(kClassAndSection);
    return common::GetNextNumber(QStringLiteral("Rollno"), kAdmission, all, cnn);
}

// Call this inside the transaction that writes the roll numbers, and before reading those it
// relies on. The key names no class or section, so writers of roll numbers wait for one another
// across the whole school. Since the row is dropped at once, one transaction can take the turn
// twice, as SaveAdmissionRecord does when it goes on to TakeRollNumber.
void TakeRollNumberTurn(db::Connection &cnn)
{
    // The lock row is written and removed at once: another transaction's writing of it
    // waits all the same until this one ends (PostgreSQL: the row's unique key; SQLite:
    // the save's write lock).
    const QString key = QStringLiteral("Admission*ROLLNO");
    common::TakeSaveLock(cnn, key, kAdmission, QStringLiteral("Rollno"));
    common::DropSaveLock(cnn, key);
}

namespace {

// TakeRollNumber under the turn taken already.
qint64 takeRollNumberInTurn(db::Connection &cnn, const common::NumberSeries &series, qint64 wanted, bool typed)
{
    qint64 taken = 0;
    // The insert step stores nothing and just notes the number that was found. Until the caller
    // writes it into the pupil's row, the turn alone keeps others from it. A wish of 0 or less is
    // asked for as 1.
    common::NumberedRow row{.keyColumn = QStringLiteral("Rollno"),
                            .table = kAdmission,
                            .series = series,
                            .unheld = std::max<qint64>(wanted, 1),
                            .typedByClerk = typed,
                            .insert = [&](qint64 n) { taken = n; }};
    if (common::InsertUnderFreeNumber(cnn, row) == 0)
        return 0;
    return taken;
}

} // namespace

// Returns 0 when the number cannot be given, which SaveAdmissionRecord turns into a refusal. With
// `typed` false the result may differ from `wanted`, so the caller must compare the two and store
// the one returned, in the same transaction.
qint64 TakeRollNumber(db::Connection &cnn, const common::NumberSeries &series, qint64 wanted, bool typed)
{
    TakeRollNumberTurn(cnn);
    return takeRollNumberInTurn(cnn, series, wanted, typed);
}

QString rollNumberTakenMessage(db::Connection &cnn, const common::NumberSeries &series, qint64 roll)
{
    // The roll number goes first because its placeholder stands before the series' condition. The
    // series must be the one the number was refused under, or the pupil named could be one who
    // does not hold it there.
    db::Params p{roll};
    p.insert(p.end(), series.params.begin(), series.params.end());
    auto rs = cnn.query(QStringLiteral("SELECT Studentname, Admissionno FROM Admission WHERE Rollno = ? AND ")
                            + series.where + QStringLiteral(" ORDER BY Admissionno"),
                        p);
    // When no stored row bears the number there is nobody to name, and the text below says that it
    // is being given to another student.
    if (rs.next())
        return QStringLiteral("Roll No. %1 Already Given To %2 (Adm No. %3) ???")
            .arg(roll)
            .arg(rs.text(0).trimmed(), rs.text(1).trimmed());
    return QStringLiteral("Roll No. %1 Is Being Given To Another Student Of This Class And Section ???").arg(roll);
}

// Works in passes: typed numbers, proposals still free, then proposals already taken. Each number
// goes through `write` at once, because the next look-up reads the table. Take three pupils of one
// section without numbers, A typed 5, B proposed 5, C proposed 6: A gets 5, B is put off, C gets 6
// and B ends with 7, reported in `moved`. A refusal returns after earlier numbers may have been
// written, so the caller must then roll back.
RollNumbering GiveRollNumbers(db::Connection &cnn, qint64 classCode, const std::vector<RollNumberWish> &wishes,
                              const std::function<void(size_t, qint64)> &write)
{
    TakeRollNumberTurn(cnn);
    RollNumbering out;
    out.given.assign(wishes.size(), 0);
    std::vector<bool> done(wishes.size(), false);
    // The series of a pupil's section, without the pupils still to be written.
    const auto seriesOf = [&](size_t i) {
        // Pupils not yet written are left out because their old numbers are about to be replaced:
        // two pupils swapping 3 and 4 would otherwise block each other. The series is built afresh
        // for each pupil, as `done` changes in between. It is asked for only while pupil i is not
        // done, so the NOT IN list has at least one mark.
        common::NumberSeries series = rollNumberSeries(classCode, wishes[i].sectionCode);
        QStringList marks;
        for (size_t k = 0; k < wishes.size(); ++k)
            if (!done[k]) {
                marks << QStringLiteral("?");
                series.params.push_back(wishes[k].admissionNo);
            }
        series.where += QStringLiteral(" AND Admissionno NOT IN (%1)").arg(marks.join(QStringLiteral(", ")));
        return series;
    };
    const auto standsUnder = [&](size_t i) {
        const common::NumberSeries series = rollNumberSeries(classCode, wishes[i].sectionCode);
        db::Params p{wishes[i].admissionNo, wishes[i].wanted};
        p.insert(p.end(), series.params.begin(), series.params.end());
        return cnn.query(QStringLiteral("SELECT 1 FROM Admission WHERE Admissionno = ? AND Rollno = ? AND ") + series.where, p)
            .next();
    };
    const auto give = [&](size_t i, qint64 n) {
        write(i, n);
        out.given[i] = n;
        done[i] = true;
    };
    // The typed numbers, then the proposals that are free, as they are.
    for (const bool typedPass : {true, false})
        for (size_t i = 0; i < wishes.size(); ++i) {
            const RollNumberWish &w = wishes[i];
            // A proposal has to wait for the second pass even if it stands first in the list, or
            // it could take the number a clerk typed for a pupil further down.
            if (done[i] || w.typed != typedPass)
                continue;
            // One number typed for two pupils of a section: refused, naming the other.
            if (w.typed && w.wanted > 0)
                for (size_t k = 0; k < i; ++k)
                    if (wishes[k].typed && wishes[k].wanted == w.wanted && wishes[k].sectionCode == w.sectionCode) {
                        // Only earlier wishes are compared, so the refusal points at the later
                        // pupil of the pair by her index in `wishes` and names the earlier one.
                        const QVariant other = cnn.scalar(
                            QStringLiteral("SELECT Studentname FROM Admission WHERE Admissionno = ?"), {wishes[k].admissionNo});
                        out.refused = int(i);
                        out.refusal = QStringLiteral("Roll No. %1 Is Also Typed For %2 (Adm No. %3) ???")
                                          .arg(w.wanted)
                                          .arg(other.toString().trimmed())
                                          .arg(wishes[k].admissionNo);
                        return out;
                    }
            // A wish of 0 or less asks for no number: `write` receives 0 and no series is
            // searched.
            if (w.wanted <= 0 || standsUnder(i)) {
                give(i, std::max<qint64>(w.wanted, 0));
                continue;
            }
            const common::NumberSeries series = seriesOf(i);
            // Proposals too are asked for as if typed, so that a taken one comes back as 0 instead
            // of moving to a new number straight away. Moving it now could use up a number that a
            // later proposal wants.
            const qint64 n = takeRollNumberInTurn(cnn, series, w.wanted, true);
            if (n != 0) {
                give(i, n);
            } else if (w.typed) {
                out.refused = int(i);
                out.refusal = rollNumberTakenMessage(cnn, series, w.wanted);
                return out;
            }
        }
    // The proposals that were taken: the numbers after the highest.
    std::map<qint64, QString> places;
    for (size_t i = 0; i < wishes.size(); ++i) {
        if (done[i])
            continue;
        const RollNumberWish &w = wishes[i];
        // Asked for as a true proposal this time, so a taken number gives way to a later one. Each
        // is written before the next is sought: with 40 the highest, two pupils of a section get
        // 41 and 42.
        const qint64 n = takeRollNumberInTurn(cnn, seriesOf(i), w.wanted, false);
        give(i, n);
        auto place = places.find(w.sectionCode);
        // All wishes share one class, so the section code alone is enough to look each place name
        // up once. In the query the section's placeholder stands before the class's, hence the
        // order of the params.
        if (place == places.end()) {
            auto rs = cnn.query(QStringLiteral("SELECT c.Class, s.[Section] FROM Class c LEFT JOIN [Section] s ON "
                                               "s.Sectioncode = ? WHERE c.Classcode = ?"),
                                {w.sectionCode, classCode});
            QString text;
            if (rs.next())
                text = (rs.text(0).trimmed() + QLatin1Char(' ') + rs.text(1).trimmed()).trimmed();
            place = places.emplace(w.sectionCode, text).first;
        }
        const QVariant name = cnn.scalar(QStringLiteral("SELECT Studentname FROM Admission WHERE Admissionno = ?"),
                                         {w.admissionNo});
        out.moved.push_back({w.admissionNo, name.toString().trimmed(), place->second, w.wanted, n});
    }
    return out;
}

QString rollNumbersMovedNote(const QString &heading, const std::vector<RollNumberMove> &moved)
{
    // No moves give an empty text rather than a heading alone; restoreAdmission returns the result
    // as it is, so empty there means nothing to tell.
    if (moved.empty())
        return {};
    QStringList lines{heading};
    for (size_t i = 0; i < moved.size(); ++i) {
        const RollNumberMove &m = moved[i];
        // The number given fills the text before the one proposed, the reverse of their order in
        // RollNumberMove's list: "... in V A with Roll No. 41: No. 7 was taken". An empty place
        // drops the word "in" as well.
        lines << QStringLiteral("%1 (Adm No. %2)%3 with Roll No. %4: No. %5 was taken")
                     .arg(m.name)
                     .arg(m.admissionNo)
                     .arg(m.place.isEmpty() ? QString() : QStringLiteral(" in ") + m.place)
                     .arg(m.given)
                     .arg(m.proposed);
    }
    return lines.join(QLatin1Char('\r'));
}

void SetDefaultRegistrationNo(db::Connection &cnn, AdmissionScreen &s)
{
    QString prefix;
    // The prefix is optional: with no settings row, or when the read fails, the number is built
    // without it.
    try {
        auto rs = cnn.query(QStringLiteral("SELECT Regprefix FROM Raridi"));
        if (rs.next())
            prefix = rs.text(0);
    } catch (const db::Error &) {
    }
    // With prefix "R-", admission number 57 and a date in 2024 the result is "R-57/2024". A date
    // that is blank or cannot be read falls back to the current year. Whatever the box held before
    // is replaced.
    const std::optional<Date> d = Date::tryParse(s.admissionDate);
    const int year = d ? d->year() : Date::today().year();
    s.registrationNo = prefix + s.admissionNo.trimmed() + QLatin1Char('/') + QString::number(year);
}

std::optional<AdmissionRefusal> BrowseStudentPhoto(AdmissionScreen &s, const QByteArray &fileBytes, double dpi)
{
    QImage picture;
    // Bytes that do not decode to a picture are refused before the screen is touched, so the photo
    // already there stays.
    if (fileBytes.isEmpty() || !picture.loadFromData(fileBytes) || picture.isNull())
        return refusal(QStringLiteral("Not A Valid Picture File ???"), AdmissionField::None);
    // The box is measured in 1440ths of an inch and turned into pixels: at 96 dpi it is 137 by
    // 125. The lower bound of 1 keeps a very small dpi from giving an empty picture. The picture
    // is stretched to fill the box, so its proportions may change.
    const int w = std::max(1, int(std::lround(2055.0 * dpi / 1440.0)));
    const int h = std::max(1, int(std::lround(1875.0 * dpi / 1440.0)));
    const QImage stretched = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    stretched.save(&buffer, "PNG");
    s.photo = png;
    // Without this flag SaveAdmissionRecord leaves the photo alone. Until that save the new
    // picture exists on the screen only, as PNG whatever format the file had.
    s.photoFlag = true;
    return std::nullopt;
}

// ---- fee lines -----------------------------------------------------------------------

void SetAdmissionFeeGridLayout(AdmissionScreen &s) { s.feeLines.clear(); }

namespace {

// The total and the item count are summed afresh from the lines, never adjusted by a difference,
// and the discount is left as it stands before TotalAdmissionFees runs. Code that changes a fee
// line must call this afterwards, or the screen shows old totals.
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
    // Names are compared without regard to case. Fee number 0 means no fee head, so such lines
    // clash by name only. checkStoredState applies the same rule again at the save.
    for (const FeeLine &l : s.feeLines)
        if (l.feeName.toUpper() == e.feeName.toUpper() || (e.feeNo != 0 && l.feeNo == e.feeNo))
            return AdmissionRefusal{QStringLiteral("Duplicate Fee Name Not Allowed ???"), AdmissionField::FeeName, true};
    if (e.charge.isEmpty())
        return refusal(QStringLiteral("Please Enter Fee Charge ???"), AdmissionField::FeeCharge);
    // Only an empty box or an unreadable amount is refused; nothing here turns away a charge of
    // zero.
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
    // A line number outside the grid is ignored without a message.
    if (line < 0 || line >= int(s.feeLines.size()))
        return std::nullopt;
    // A copy is needed, since the erase below would leave a reference pointing at another line.
    // The line goes back into the entry boxes for correction, replacing what they held. Its paid
    // amount need not be carried along, because a line with money on it has been refused by then.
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
    // An unset fee head becomes 0, which ApplyServiceFeeLine takes as a service without a fee
    // line.
    const QVariant v = common::GetRaridiField(QString::fromLatin1(field), cnn);
    return v.isNull() ? 0 : v.toLongLong();
}

std::optional<AdmissionRefusal> ApplyServiceFeeLine(db::Connection &cnn, AdmissionScreen &s, qint64 feeHead,
                                                    const ServiceRecord &record)
{
    if (feeHead <= 0)
        return std::nullopt;
    // A pupil admitted in an earlier year had her admission fee carried in her opening
    // balance: the service is kept, her fee lines stand as they are (the year's charge for it
    // comes with her bills).
    if (!s.isNew) {
        // The stored admission date decides, not the one in the screen's box, which the clerk may
        // have changed.
        const std::optional<qint64> stored = admissionNumber(s.admissionNo);
        if (stored && accounts::admittedInAnEarlierYear(cnn, storedAdmissionDate(cnn, *stored)))
            return std::nullopt;
    }
    const auto it = std::find_if(s.feeLines.begin(), s.feeLines.end(), [feeHead](const FeeLine &l) { return l.feeNo == feeHead; });
    // A line with money on it may be neither removed nor given another charge, but saving the
    // service again at the same charge passes. With a receipt against a line of 1500, a record of
    // 1500 goes through and one of 1800 is refused. A record number of 0 or less means that the
    // service is gone.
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
    // Loading replaces the whole list, so a single line with money received is enough to refuse
    // it.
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
            // Fee structures stored under class 0 serve a class that has none of its own; the two
            // are never mixed.
            load(s.classCode);
            if (lines.empty())
                load(0);
        } catch (const db::Error &e) {
            return refusal(failure(QStringLiteral("Fee Structure Not Read ???"), e), AdmissionField::FeeName);
        }
    }
    // The screen's lines are replaced only after the read has succeeded, so a database error
    // leaves them as they were. When no structure is found, or the tables do not exist, the list
    // becomes empty.
    s.feeLines = std::move(lines);
    refreshFeeTotals(s);
    return std::nullopt;
}

// ---- opening-balance bills --------------------------------------------------------------

void SetOpeningBalanceGridLayout(AdmissionScreen &s) { s.bills.clear(); }

std::optional<AdmissionRefusal> billNotPutBack(const AdmissionScreen &s)
{
    const BillEntry &e = s.billEntry;
    // A bill taken up has left the grid and stands only in the entry boxes, so saving now would
    // treat its row as removed. Clearing the bill number is how the clerk says that this is meant.
    // The message gives the number the bill had when taken up, not one typed since.
    if (!e.takenUp || blank(e.billNo))
        return std::nullopt;
    return refusal(QStringLiteral("Bill No. %1 Is Taken Up: Put It Back With Ok, Or Clear The Bill No To Remove It ???")
                       .arg(e.takenUp->billNo),
                   AdmissionField::BillNo);
}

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
    // Starts as a null date rather than as no value: a blank due date is allowed and stored as
    // null, and the optional always holds something when it is read below.
    std::optional<Date> dueDate = Date();
    if (!Date::isBlankMask(e.dueDate)) {
        dueDate = Date::tryParse(e.dueDate);
        if (!dueDate)
            return refusal(QStringLiteral("Not A Valid Date ???"), F::BillDueDate);
    }
    // One of the two sides may be zero but not both; both may also be filled.
    const std::optional<Money> credit = parseAmount(e.credit);
    const std::optional<Money> debit = parseAmount(e.debit);
    if (!credit || !debit || (credit->isZero() && debit->isZero()))
        return refusal(QStringLiteral("Please Enter Cr Amount Or Dr Amount ???"), F::BillCredit);

    OpeningBill bill;
    if (e.takenUp) {
        // The line taken up keeps the row it stands in and what was paid on it.
        bill = *e.takenUp;
    }
    bill.billNo = *billNo;
    bill.billDate = *billDate;
    bill.dueDate = *dueDate;
    bill.credit = *credit;
    bill.debit = *debit;
    bill.feeMonthName = e.feeMonthName.trimmed();
    bill.feeName = e.feeName.trimmed();
    bill.feeMonth = e.feeMonth;
    bill.feeNo = e.feeNo;
    // One bill number, one bill: a number the grid holds is refused, but the number of
    // the line taken up, whose bill's other fee heads stand in the grid, takes it back
    // under a head of its own.
    // So too for the heads of one stored bill renumbered one after the other: the second
    // takes the number the first was given, and they stay one bill.
    const bool ownBill = e.takenUp && e.takenUp->billNo == *billNo;
    const auto sameStoredBill = [&](const OpeningBill &b) {
        return e.takenUp && e.takenUp->stored && b.stored && b.storedAs.billNo == e.takenUp->storedAs.billNo;
    };
    // Say stored bill 12 has two fee heads. Taking up one and putting it back as 12 passes, as the
    // other has a different key. Renumbering the first to 15 and then the second to 15 passes too,
    // since both were stored as 12. An equal key is refused even within one bill.
    for (const OpeningBill &b : s.bills)
        if (b.billNo == *billNo && (!(ownBill || sameStoredBill(b)) || b.key() == bill.key()))
            return AdmissionRefusal{QStringLiteral("Duplicate Bill No Not Allowed ???"), F::BillNo, true};
    // The bill goes to the end of the grid, so one taken up and put back does not return to its
    // old place. The entry is cleared after this, which also ends its taken-up state.
    s.bills.push_back(bill);
    e = BillEntry();
    return std::nullopt;
}

std::optional<AdmissionRefusal> RemoveOpeningBalanceLine(db::Connection &cnn, AdmissionScreen &s, int line)
{
    Q_UNUSED(cnn);
    if (line < 0 || line >= int(s.bills.size()))
        return std::nullopt;
    const OpeningBill b = s.bills[size_t(line)];
    if (!b.paid.isZero())
        return refusal(QStringLiteral("Cannot Remove ! Receipt Exists ???\rFirst Remove Receipt Against It !!!"),
                       AdmissionField::BillNo);
    // The entry boxes hold one bill at a time: filling them while another is still taken up would
    // lose that one.
    if (auto r = billNotPutBack(s))
        return r;
    // Only the screen's line moves: the save writes what the grid then holds.
    BillEntry &e = s.billEntry;
    e = BillEntry();
    e.billNo = QString::number(b.billNo);
    // A null date leaves the box as a fresh BillEntry has it, which AddOpeningBalanceLine can then
    // judge as blank.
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
    // The whole bill is kept beside the boxes because they show only part of it:
    // AddOpeningBalanceLine starts from this copy and so keeps the paid amount and the stored
    // row's details.
    e.takenUp = b;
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
            return AdmissionRefusal{QStringLiteral("Duplicate Document Not Allowed ???"), AdmissionField::DocumentName, true};
    // The new document goes in just below the selected one. With three documents, selection 1
    // gives place 2, no selection (-1) gives the top, and an outdated selection of 7 is held to 3,
    // the end.
    const int at = std::clamp(s.selectedDocument + 1, 0, int(s.documents.size()));
    s.documents.insert(s.documents.begin() + at, {e.name, e.documentNo});
    e.name.clear();
    return std::nullopt;
}

void EditDocumentLine(AdmissionScreen &s)
{
    const int k = s.selectedDocument;
    // With no valid line selected only the name box is emptied; the list stays as it is.
    if (k < 0 || k >= int(s.documents.size())) {
        s.documentEntry.name.clear();
        return;
    }
    s.documentEntry = {s.documents[size_t(k)].name, s.documents[size_t(k)].documentNo};
    s.documents.erase(s.documents.begin() + k);
    // The index would now point at the next document, or past the end. With nothing selected,
    // AddSubmittedDocument puts the corrected document at the top, not where it stood.
    s.selectedDocument = -1;
}

} // namespace raridi::students
