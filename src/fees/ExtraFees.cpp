/*
 * Lists the students an extra fee can charge, and loads, saves, deletes and lists extra fees. Each
 * is one ExtraFees row and its ExtraFeesdetail lines, tied by Sno. The stamp that loadExtraFee
 * reads comes back with a correction or deletion, and takeShownExtraFee compares it before
 * anything is changed. A save then takes the rows it depends on, checks for double charges under a
 * shared lock and replaces the lines, all in one transaction.
 */
#include "fees/ExtraFees.h"
#include "fees/FeeTransaction.h"

#include "common/AmountEntry.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/SaveLock.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"
#include "masters/DataFileTables.h"
#include "masters/RowReading.h"

#include <set>

namespace raridi::fees {

namespace {

const QString kRecordType = QStringLiteral("Extra Fees");
// The lock row of the extra fee saves (common/SaveLock.h).
const char *const kChargesLock = "ExtraFees*CHARGES";

// studentOf reads these six columns by position, and loadExtraFee appends two more as columns 6
// and 7, so a column added or moved here shifts both. The COALESCE calls keep a missing class or
// section from making the joined text null.
const QString kStudentColumns = QStringLiteral(
    "a.Admissionno, a.Studentname, COALESCE(c.Class, '') || ' ' || COALESCE(s.[Section], ''), a.Rollno, a.Fathername, "
    "a.Registrationno");

// Reads only the shared columns; the amount keeps its default until the caller sets it.
ExtraFeeStudent studentOf(const db::Recordset &rs)
{
    ExtraFeeStudent st;
    st.admissionNo = rs.integer(0);
    st.name = rs.text(1);
    // With neither class nor section the query gives a single space, which becomes an empty string
    // here. Other text is kept as read, so class UKG without a section stays "UKG " with its
    // trailing space.
    st.classSection = rs.text(2).trimmed().isEmpty() ? QString() : rs.text(2);
    st.rollNo = rs.text(3);
    st.fatherName = rs.text(4);
    st.registrationNo = rs.text(5);
    return st;
}

} // namespace

// Leaves out the students whom saveExtraFee would refuse as already charged, by the same match of
// student, month and head with null read as 0. The month is compared exactly: a student charged
// under month 0 is still listed for month 4.
std::vector<ExtraFeeStudent> listChargeableStudents(db::Connection &cnn, qint64 feeMonth, qint64 feeHead, bool hostelOnly)
{
    QString sql = QStringLiteral("SELECT ") + kStudentColumns
                  + QStringLiteral(" FROM Admission a LEFT JOIN Class c ON c.Classcode = a.Classcode "
                                   "LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode WHERE COALESCE(a.Transfer, 0) = 0 "
                                   "AND NOT EXISTS (SELECT 1 FROM ExtraFeesdetail d INNER JOIN ExtraFees h ON h.Sno = d.Sno "
                                   "WHERE d.Admissionno = a.Admissionno AND COALESCE(h.Feemonthno, 0) = ? "
                                   "AND COALESCE(h.Pcode, 0) = ?)");
    if (hostelOnly) {
        // Without the hostel table there is no hostel student to list, and the subquery below
        // would name a table that does not exist.
        if (!masters::tableExists(cnn, QStringLiteral("Hostalstudent")))
            return {};
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM Hostalstudent hs WHERE hs.Admissionno = a.Admissionno "
                              "AND COALESCE(hs.Discharge, 0) = 0)");
    }
    sql += QStringLiteral(" ORDER BY a.Classcode, a.Sectioncode, a.Rollno");
    std::vector<ExtraFeeStudent> out;
    auto rs = cnn.query(sql, {feeMonth, feeHead});
    while (rs.next())
        out.push_back(studentOf(rs));
    return out;
}

ExtraFee loadExtraFee(db::Connection &cnn, qint64 sno)
{
    ExtraFee x;
    x.sno = sno;
    // The extra fee and its lines of one moment.
    std::optional<db::ReadSnapshot> moment;
    // Inside a caller's transaction no snapshot is opened. Otherwise the optional holds it until
    // the function returns, so both queries below fall within it.
    if (!cnn.inTransaction())
        moment.emplace(cnn);
    {
        // The joins start from the line, so a charge whose student, class or section row is gone
        // is still loaded, with those texts empty.
        auto rs = cnn.query(QStringLiteral("SELECT ") + kStudentColumns
                                + QStringLiteral(", d.Amount, d.Admissionno FROM ExtraFeesdetail d LEFT JOIN Admission a "
                                                 "ON a.Admissionno = d.Admissionno LEFT JOIN Class c ON c.Classcode = a.Classcode "
                                                 "LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode WHERE d.Sno = ? "
                                                 "ORDER BY d.Lineid"),
                            {sno});
        while (rs.next()) {
            ExtraFeeStudent st = studentOf(rs);
            // studentOf took the number from Admission, which is null when that row is gone; the
            // line's own number replaces it.
            st.admissionNo = rs.integer(7);
            st.amount = rs.money(6);
            x.students.push_back(st);
        }
    }
    auto rs = cnn.query(QStringLiteral("SELECT h.Sdate, h.Feemonthno, m.FeeMonthname, h.Pcode, p.Pname, "
                                       "COALESCE(h.Changestamp, 0) FROM ExtraFees h "
                                       "LEFT JOIN FeeMonth m ON m.FeeMonthno = h.Feemonthno LEFT JOIN Party p ON p.Pcode = h.Pcode "
                                       "WHERE h.Sno = ?"),
                        {sno});
    // Without a header row stored stays false, even though the number and perhaps some lines are
    // filled in. Callers must test stored first.
    if (rs.next()) {
        x.stored = true;
        // The fields are filled in the order of the SELECT list, so the two must change together.
        masters::readFields(rs, x.sdate, x.feeMonth, x.feeMonthName, x.feeHead, x.feeName, x.stamp);
    }
    return x;
}

namespace {

// The stored extra fee taken for a screen's correction or deletion: false (and `out`
// refused) unless it is still the one the screen loaded.
bool takeShownExtraFee(db::Connection &cnn, qint64 sno, std::optional<qint64> shownStamp, ExtraFeeOutcome &out)
{
    // A returned text is the refusal; nothing returned means the caller may go on. The outcome is
    // filled here, so callers only have to leave.
    const std::optional<QString> refusal = db::refusalUnlessAsShown(
        cnn, QStringLiteral("ExtraFees"), QStringLiteral("Sno"), sno, shownStamp, QStringLiteral("Extra Fee %1").arg(sno));
    if (!refusal)
        return true;
    out.status = ExtraFeeOutcome::Refused;
    out.message = *refusal;
    return false;
}

} // namespace

// Amounts are judged before the transaction opens. Inside it the order is the extra fee's own row,
// fee head, fee month, pupils, the save lock, the double charge check and then the writes. A
// refusal returns before tx.commit(), so nothing of the entry is committed.
ExtraFeeOutcome saveExtraFee(db::Connection &cnn, const ExtraFeeEntry &entry)
{
    ExtraFeeOutcome out;
    // Every amount within the limits of an amount (0.00: the student is not charged).
    for (const ExtraFeeStudent &st : entry.rows)
        if (const QString why = common::amountRefusal(st.amount, true); !why.isEmpty()) {
            out.status = ExtraFeeOutcome::Refused;
            out.message = why;
            return out;
        }
    try {
        db::Transaction tx(cnn);
        if (!entry.isNew && !takeShownExtraFee(cnn, entry.sno, entry.stamp, out))
            return out;
        // Changes no value: the count of rows hit tells whether the number is stored, and the
        // updated row is held against other writers until the transaction ends.
        const bool exists = cnn.exec(QStringLiteral("UPDATE ExtraFees SET Sno = Sno WHERE Sno = ?"), {entry.sno}) > 0;
        if (exists && entry.isNew) {
            out.status = ExtraFeeOutcome::Refused;
            out.message = common::alreadySavedMessage(QString::number(entry.sno));
            return out;
        }
        // A stored extra fee that another desktop deleted since this one showed it is not
        // made again by its correction.
        if (!exists && !entry.isNew) {
            out.status = ExtraFeeOutcome::Refused;
            out.message = QStringLiteral("Extra Fees %1 was deleted on another desktop meanwhile ???").arg(entry.sno);
            return out;
        }
        // The fee head and the fee month it charges stay while it is saved.
        if (!common::takeMasterForUse(cnn, QStringLiteral("Party"), QStringLiteral("Pcode"), entry.feeHead)) {
            out.status = ExtraFeeOutcome::Refused;
            out.message = common::masterGoneMessage(QStringLiteral("Fee Head"), QString::number(entry.feeHead));
            return out;
        }
        // Month 0 has no FeeMonth row to hold, so only a real month is taken.
        if (entry.feeMonth > 0
            && !common::takeMasterForUse(cnn, QStringLiteral("FeeMonth"), QStringLiteral("FeeMonthno"), entry.feeMonth)) {
            out.status = ExtraFeeOutcome::Refused;
            out.message = common::masterGoneMessage(QStringLiteral("Fee Month"), QString::number(entry.feeMonth));
            return out;
        }
        // Each pupil the entry charges anew is taken: one deleted on another desktop since the
        // screen listed her is refused, and her deletion waits for this save and then finds
        // her charge. A pupil the stored entry charges already is kept by her charge.
        {
            // Stays empty for a new entry, so each pupil with an amount is taken. If the stored
            // lines hold pupils 11 and 12 and the entry charges 12 and 13, only 13 is taken.
            std::set<qint64> charged;
            if (exists) {
                auto rs = cnn.query(QStringLiteral("SELECT Admissionno FROM ExtraFeesdetail WHERE Sno = ?"), {entry.sno});
                while (rs.next())
                    charged.insert(rs.integer(0));
            }
            for (const ExtraFeeStudent &st : entry.rows) {
                // An amount of 0.00 means no charge. The same test stands in the double charge
                // check and in the insert loop, and the three must agree, or a pupil could be
                // written unchecked.
                if (st.amount <= Money() || charged.count(st.admissionNo))
                    continue;
                if (auto gone = common::takeMastersForUse(
                        cnn, {{QStringLiteral("Admission"), QStringLiteral("Admissionno"), st.admissionNo,
                               QStringLiteral("Student"), st.name.isEmpty() ? QString::number(st.admissionNo) : st.name}})) {
                    out.status = ExtraFeeOutcome::Refused;
                    out.message = *gone;
                    return out;
                }
            }
        }
        // The saves of extra fees take turns for the check below: two desktops charging one
        // pupil for one fee month and fee head at the same moment would each miss the other.
        common::TakeSaveLock(cnn, QString::fromLatin1(kChargesLock), QStringLiteral("ExtraFees"), QStringLiteral("Sno"));
        // One charge per student, fee month and fee head, whichever extra fee holds it.
        for (const ExtraFeeStudent &st : entry.rows) {
            if (st.amount <= Money())
                continue;
            // The entry's own number is left out because its old lines are still stored at this
            // point; without that, a correction would be refused for its own charges.
            auto rs = cnn.query(QStringLiteral("SELECT a.Studentname FROM ExtraFeesdetail d INNER JOIN ExtraFees h ON h.Sno = d.Sno "
                                               "LEFT JOIN Admission a ON a.Admissionno = d.Admissionno WHERE d.Admissionno = ? "
                                               "AND h.Sno <> ? AND COALESCE(h.Feemonthno, 0) = ? AND COALESCE(h.Pcode, 0) = ?"),
                                {st.admissionNo, entry.sno, entry.feeMonth, entry.feeHead});
            if (rs.next()) {
                out.status = ExtraFeeOutcome::Refused;
                // The name as the screen sent it comes first; the Admission name fills in when
                // that is empty.
                out.message = (st.name.isEmpty() ? rs.text(0) : st.name)
                              + QStringLiteral(" Already Charged For This Fee Month And Fee Name ???");
                return out;
            }
        }
        // Lines are replaced as a whole, not matched one by one, so a pupil dropped from the entry
        // or set to 0.00 loses her line. This comes after the check, once nothing is left to
        // refuse.
        cnn.exec(QStringLiteral("DELETE FROM ExtraFeesdetail WHERE Sno = ?"), {entry.sno});
        // Count and total cover only the lines written: rows of 100.00, 0.00 and 50.50 store 2
        // items and 150.50.
        qint64 count = 0;
        Money total;
        for (const ExtraFeeStudent &st : entry.rows) {
            if (st.amount <= Money())
                continue;
            cnn.exec(QStringLiteral("INSERT INTO ExtraFeesdetail (Sno, Admissionno, Amount) VALUES (?, ?, ?)"),
                     {entry.sno, st.admissionNo, st.amount});
            ++count;
            total = total + st.amount;
        }
        if (exists)
            cnn.exec(QStringLiteral("UPDATE ExtraFees SET Sdate = ?, Feemonthno = ?, Pcode = ?, Nitems = ?, TotalAmt = ? WHERE Sno = ?"),
                     {entry.sdate, entry.feeMonth, entry.feeHead, count, total, entry.sno});
        else
            cnn.exec(QStringLiteral("INSERT INTO ExtraFees (Sno, Sdate, Feemonthno, Pcode, Nitems, TotalAmt) VALUES (?, ?, ?, ?, ?, ?)"),
                     {entry.sno, entry.sdate, entry.feeMonth, entry.feeHead, count, total});
        // Comes after the header is written, since for a new extra fee there is no row to stamp
        // before the insert. The new stamp makes a screen still showing the old state fail its
        // check.
        db::stampChange(cnn, QStringLiteral("ExtraFees"), QStringLiteral("Sno = ?"), {entry.sno});
        common::DropSaveLock(cnn, QString::fromLatin1(kChargesLock));
        common::WriteUserLog(cnn, kRecordType, entry.sno, exists ? common::UserLogAction::Modified : common::UserLogAction::Created);
        common::ReleaseReservation(QStringLiteral("ExtraFees"), QString::number(entry.sno), cnn);
        tx.commit();
        // Set only once commit has returned; a commit that throws ends in one of the handlers
        // below.
        out.status = ExtraFeeOutcome::Saved;
        out.created = !exists;
    } catch (const db::UniqueViolation &) {
        // A number inserted by another desktop after the existence test above ends here, with the
        // same words as that test, instead of the database's message.
        out.status = ExtraFeeOutcome::Refused;
        out.message = common::alreadySavedMessage(QString::number(entry.sno));
    } catch (const db::Error &e) {
        out.status = ExtraFeeOutcome::Failed;
        out.message = e.message();
    }
    return out;
}

ExtraFeeOutcome deleteExtraFee(db::Connection &cnn, qint64 sno, std::optional<qint64> shownStamp)
{
    // Saved also stands for a finished deletion. The lambda returns false once takeShownExtraFee
    // has filled in the refusal, and true when the work is done.
    return writeInTransaction<ExtraFeeOutcome>(cnn, ExtraFeeOutcome::Saved, [&](ExtraFeeOutcome &out) {
        if (!takeShownExtraFee(cnn, sno, shownStamp, out))
            return false;
        const bool exists = cnn.exec(QStringLiteral("UPDATE ExtraFees SET Sno = Sno WHERE Sno = ?"), {sno}) > 0;
        // The recycle-bin copy must come before the deletes, while the header and its lines can
        // still be read.
        common::SaveToRecycleBin(cnn, {QStringLiteral("EXTRA-FEES DETAIL"), QString::number(sno), QStringLiteral("Sno"), 1,
                                       QStringLiteral("ExtraFees"),
                                       {{QStringLiteral("ExtraFeesdetail"), QStringLiteral("Sno"), 1, {}}}});
        cnn.exec(QStringLiteral("DELETE FROM ExtraFeesdetail WHERE Sno = ?"), {sno});
        // Lines are removed whether or not a header was found; the header's delete and the log
        // entry need one.
        if (exists) {
            cnn.exec(QStringLiteral("DELETE FROM ExtraFees WHERE Sno = ?"), {sno});
            common::WriteUserLog(cnn, kRecordType, sno, common::UserLogAction::Deleted);
        }
        return true;
    });
}

std::vector<ExtraFeeRow> listExtraFees(db::Connection &cnn)
{
    // The left joins keep an extra fee in the list when it has no month row, as with month 0, or
    // when its fee head is gone; that name is then empty.
    return masters::readRows<ExtraFeeRow>(
        cnn.query(QStringLiteral("SELECT h.Sno, h.Sdate, m.FeeMonthname, p.Pname FROM ExtraFees h LEFT JOIN FeeMonth m "
                                 "ON m.FeeMonthno = h.Feemonthno LEFT JOIN Party p ON p.Pcode = h.Pcode "
                                 "ORDER BY h.Sdate, h.Sno")),
        [&](db::Recordset &rs) -> ExtraFeeRow {
            // Filled by position, so the SELECT list and the fields of ExtraFeeRow must keep the
            // same order.
            return {rs.integer(0), rs.date(1), rs.text(2), rs.text(3)};
        });
}

} // namespace raridi::fees
