#include "fees/ModSFeeDis.h"
#include "fees/FeeTransaction.h"

#include "accounts/DocumentPostings.h"
#include "accounts/LedgerLines.h"
#include "accounts/Postings.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"
#include "fees/ReceiptCore.h"
#include "masters/RowReading.h"

namespace raridi::fees {

namespace {

const QString kRecordType = QString::fromLatin1(kFeeDiscountEntryRecordType);

FeeDiscountEntryLine readLine(const db::Recordset &rs)
{
    return {rs.text(0), rs.text(1), rs.money(2), rs.money(3), rs.money(4), rs.money(5), rs.integer(6), rs.integer(7),
            rs.integer(8)};
}

// The student's ledger account; 0 when the student is gone.
qint64 studentAccount(db::Connection &cnn, qint64 admissionNo)
{
    auto rs = cnn.query(QStringLiteral("SELECT Pcode FROM Admission WHERE Admissionno = ?"), {admissionNo});
    return rs.next() ? rs.integer(0) : 0;
}

} // namespace

QString feeDiscountReference(qint64 sno)
{
    return accounts::feeDiscountReference(sno);
}

void AdjustBillPaidByDiscount(db::Connection &cnn, qint64 billNo, qint64 feeNo, Money amount, bool takeBack)
{
    // The receipts' write-back: a bill may carry one fee head on two lines.
    SourceDocument bill;
    bill.type = QStringLiteral("M");
    bill.number = billNo;
    const PaidMove move = takeBack ? PaidMove::TakeBack : PaidMove::Add;
    TakeBackSourceLinePaid(cnn, bill, feeNo, amount, move);
    UpdateSourceDocumentPaid(cnn, bill, amount, move);
}

std::vector<FeeDiscountEntryLine> ListOpenBillLinesForDiscount(db::Connection &cnn, qint64 admissionNo)
{
    std::vector<FeeDiscountEntryLine> out;
    auto rs = cnn.query(QStringLiteral("SELECT m.FeeMonthname, p.Pname, d.Amount, COALESCE(d.Paid, 0), d.Amount - COALESCE(d.Paid, 0), "
                                       "d.Amount - COALESCE(d.Paid, 0), b.Sno, m.FeeMonthno, p.Pcode "
                                       "FROM StudentFeestructdetail d INNER JOIN StudentFeestruct b ON b.Sno = d.Sno "
                                       "INNER JOIN FeeMonth m ON m.FeeMonthno = b.Feemonth INNER JOIN Party p ON p.Pcode = d.Feeno "
                                       "WHERE b.Admissionno = ? AND d.Amount > COALESCE(d.Paid, 0) "
                                       "ORDER BY m.Fromdate, m.FeeMonthno, b.Sno, d.Lineid"),
                        {admissionNo});
    while (rs.next())
        out.push_back(readLine(rs));
    return out;
}

StoredFeeDiscount loadStudentFeeDiscount(db::Connection &cnn, qint64 sno)
{
    StoredFeeDiscount x;
    // The entry and its lines of one moment.
    std::optional<db::ReadSnapshot> moment;
    if (!cnn.inTransaction())
        moment.emplace(cnn);
    {
        auto rs = cnn.query(QStringLiteral("SELECT h.Sdate, h.Admissionno, a.Studentname, h.Totaldiscount, h.Remarks, "
                                           "COALESCE(h.Changestamp, 0) FROM StudentFeeDis h LEFT JOIN Admission a ON a.Admissionno = h.Admissionno "
                                           "WHERE h.Sno = ?"),
                            {sno});
        if (!rs.next())
            return x;
        x.stored = true;
        masters::readFields(rs, x.sdate, x.admissionNo, x.studentName, x.total, x.remarks, x.stamp);
    }
    auto rs = cnn.query(QStringLiteral("SELECT m.FeeMonthname, p.Pname, d.Amount, d.Paid, d.Dues, d.Disamt, d.Billno, d.Feemonth, "
                                       "d.Feeno FROM StudentFeeDisdetail d LEFT JOIN FeeMonth m ON m.FeeMonthno = d.Feemonth "
                                       "LEFT JOIN Party p ON p.Pcode = d.Feeno WHERE d.Sno = ? "
                                       "ORDER BY d.Feemonth, COALESCE(p.Pname, ''), d.Lineid"),
                        {sno});
    while (rs.next())
        x.lines.push_back(readLine(rs));
    return x;
}

Money GetFeeDiscountTotal(const std::vector<FeeDiscountEntryLine> &lines)
{
    Money t;
    for (const FeeDiscountEntryLine &l : lines)
        t += l.discount;
    return t;
}

namespace {

// The entry's header row taken for a change before anything of it is read
// (db::takeForChange): a second desktop saving or deleting the same entry waits here,
// then reads what this one left. True when it is stored.
bool takeEntry(db::Connection &cnn, qint64 sno)
{
    return db::takeForChange(cnn, QStringLiteral("StudentFeeDis"), QStringLiteral("Sno"), QStringLiteral("Sno = ?"), {sno});
}

QString deletedMeanwhile(qint64 sno)
{
    return QStringLiteral("Fee Discount %1 was deleted on another desktop meanwhile ???").arg(sno);
}

// The entry a screen loaded (its stamp), taken: Gone and Changed are refused.
db::Taken takeShownEntry(db::Connection &cnn, qint64 sno, qint64 shownStamp)
{
    return db::takeAsShown(cnn, QStringLiteral("StudentFeeDis"), QStringLiteral("Sno"), QStringLiteral("Sno = ?"), {sno},
                           shownStamp);
}

QString changedMeanwhile(qint64 sno)
{
    return db::changedOnAnotherDesktop(QStringLiteral("Fee Discount %1").arg(sno));
}

// Takes the stored lines of the entry back from the bills and removes them; how many
// there were.
std::size_t takeBackLines(db::Connection &cnn, qint64 sno)
{
    struct Stored {
        qint64 bill, fee;
        Money amount;
    };
    std::vector<Stored> stored;
    {
        auto rs = cnn.query(QStringLiteral("SELECT Billno, Feeno, Disamt FROM StudentFeeDisdetail WHERE Sno = ? ORDER BY Lineid"),
                            {sno});
        while (rs.next())
            stored.push_back({rs.integer(0), rs.integer(1), rs.money(2)});
    }
    for (const Stored &s : stored)
        AdjustBillPaidByDiscount(cnn, s.bill, s.fee, s.amount, true);
    cnn.exec(QStringLiteral("DELETE FROM StudentFeeDisdetail WHERE Sno = ?"), {sno});
    return stored.size();
}

constexpr const char *kDiscountAboveDues = "Discount Cannot be More Than Dues !!!";

// Counts each line with a discount above 0 as paid on its bill and stores it, checked
// against the bill line's dues as they stand now (another desktop's receipt or discount
// may have settled it since it was listed): the first line above its dues stops it.
struct AppliedLines {
    Money total;
    int refusedLine = -1;
};
AppliedLines applyLines(db::Connection &cnn, qint64 sno, const std::vector<FeeDiscountEntryLine> &lines)
{
    AppliedLines out;
    for (size_t i = 0; i < lines.size(); ++i) {
        const FeeDiscountEntryLine &l = lines[i];
        if (l.discount <= Money())
            continue;
        SourceDocument bill;
        bill.type = QStringLiteral("M");
        bill.number = l.billNo;
        if (l.discount > SourceHeadDues(cnn, bill, l.feeNo)) {
            out.refusedLine = int(i);
            return out;
        }
        AdjustBillPaidByDiscount(cnn, l.billNo, l.feeNo, l.discount, false);
        cnn.exec(QStringLiteral("INSERT INTO StudentFeeDisdetail (Sno, Billno, Feemonth, Feeno, Amount, Paid, Dues, Disamt) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {sno, l.billNo, l.feeMonth, l.feeNo, l.amount, l.paid, l.dues, l.discount});
        out.total += l.discount;
    }
    return out;
}

// The entry's credit line on the student's account; a saved-again entry whose student
// changed leaves no line on the earlier account.
void postEntry(db::Connection &cnn, qint64 sno, qint64 admissionNo, Money total, const Date &date)
{
    accounts::postDocument(cnn, accounts::feeDiscountPosting(sno, studentAccount(cnn, admissionNo), date, total));
}

// The save in one transaction: refused, or saved whole.
FeeDiscountOutcome saveFeeDiscount(db::Connection &cnn, const FeeDiscountEntry &entry)
{
    FeeDiscountOutcome out;
    try {
        db::Transaction tx(cnn);
        // The header row, when there is one, taken for the rest of the save; a correction
        // takes only the entry its screen loaded.
        if (!entry.isNew && takeShownEntry(cnn, entry.sno, entry.stamp) == db::Taken::Changed) {
            out.status = FeeDiscountOutcome::Refused;
            out.message = changedMeanwhile(entry.sno);
            return out;
        }
        const bool exists = takeEntry(cnn, entry.sno);
        if (exists && entry.isNew) {
            out.status = FeeDiscountOutcome::Refused;
            out.message = common::alreadySavedMessage(QString::number(entry.sno));
            return out;
        }
        if (!exists && !entry.isNew) {
            out.status = FeeDiscountOutcome::Refused;
            out.message = deletedMeanwhile(entry.sno);
            return out;
        }
        takeBackLines(cnn, entry.sno);
        const AppliedLines applied = applyLines(cnn, entry.sno, entry.lines);
        if (applied.refusedLine >= 0) {
            out.status = FeeDiscountOutcome::Refused;
            out.message = QString::fromLatin1(kDiscountAboveDues);
            out.line = applied.refusedLine;
            return out;
        }
        const Money total = applied.total;
        const QString remarks = entry.remarks.trimmed();
        const db::Param remarksParam = remarks.isEmpty() ? db::Param() : db::Param(remarks);
        if (exists)
            cnn.exec(QStringLiteral("UPDATE StudentFeeDis SET Sdate = ?, Admissionno = ?, Totaldiscount = ?, Remarks = ? WHERE Sno = ?"),
                     {entry.sdate, entry.admissionNo, total, remarksParam, entry.sno});
        else
            cnn.exec(QStringLiteral("INSERT INTO StudentFeeDis (Sno, Sdate, Admissionno, Totaldiscount, Remarks) VALUES (?, ?, ?, ?, ?)"),
                     {entry.sno, entry.sdate, entry.admissionNo, total, remarksParam});
        db::stampChange(cnn, QStringLiteral("StudentFeeDis"), QStringLiteral("Sno = ?"), {entry.sno});
        postEntry(cnn, entry.sno, entry.admissionNo, total, entry.sdate);
        common::WriteUserLog(cnn, kRecordType, entry.sno, exists ? common::UserLogAction::Modified : common::UserLogAction::Created);
        common::ReleaseReservation(QStringLiteral("StudentFeeDis"), QString::number(entry.sno), cnn);
        tx.commit();
        out.status = FeeDiscountOutcome::Saved;
        out.created = !exists;
    } catch (const db::UniqueViolation &) {
        out.status = FeeDiscountOutcome::Refused;
        out.message = common::alreadySavedMessage(QString::number(entry.sno));
    } catch (const DuesExceeded &) {
        // Another desktop settled the line between the check and the write.
        out.status = FeeDiscountOutcome::Refused;
        out.message = QString::fromLatin1(kDiscountAboveDues);
    }
    return out;
}

} // namespace

FeeDiscountOutcome SaveStudentFeeDiscount(db::Connection &cnn, const FeeDiscountEntry &entry)
{
    FeeDiscountOutcome out;
    try {
        // One transaction, run again when it met another desktop's save.
        db::retrying(cnn, [&] { out = saveFeeDiscount(cnn, entry); });
    } catch (const db::Error &e) {
        out.status = FeeDiscountOutcome::Failed;
        out.message = e.message();
    }
    return out;
}

FeeDiscountOutcome DeleteStudentFeeDiscount(db::Connection &cnn, qint64 sno, std::optional<qint64> shownStamp)
{
    return writeInTransaction<FeeDiscountOutcome>(cnn, FeeDiscountOutcome::Saved, [&](FeeDiscountOutcome &out) {
        // The entry taken before its lines are read: a second deletion waits here, then
        // finds it gone and takes nothing back again. A screen's deletion takes only the
        // entry it loaded.
        if (shownStamp && takeShownEntry(cnn, sno, *shownStamp) == db::Taken::Changed) {
            out.status = FeeDiscountOutcome::Refused;
            out.message = changedMeanwhile(sno);
            return false;
        }
        const bool exists = takeEntry(cnn, sno);
        auto rs = cnn.query(QStringLiteral("SELECT Admissionno FROM StudentFeeDis WHERE Sno = ?"), {sno});
        const qint64 admissionNo = exists && rs.next() ? rs.integer(0) : 0;
        if (exists)
            common::SaveToRecycleBin(cnn, {QString::fromLatin1(kFeeDiscountEntryBinLocation), QString::number(sno),
                                           QStringLiteral("Sno"), 1, QStringLiteral("StudentFeeDis"),
                                           {{QStringLiteral("StudentFeeDisdetail"), QStringLiteral("Sno"), 1, {}}}});
        // Lines left under a number without its entry (older data) go too.
        if (takeBackLines(cnn, sno) == 0 && !exists) {
            out.status = FeeDiscountOutcome::Refused;
            out.message = deletedMeanwhile(sno);
            return false;
        }
        if (exists) {
            cnn.exec(QStringLiteral("DELETE FROM StudentFeeDis WHERE Sno = ?"), {sno});
            common::WriteUserLog(cnn, kRecordType, sno, common::UserLogAction::Deleted);
            if (const qint64 account = studentAccount(cnn, admissionNo); account > 0)
                accounts::removeWithCash(cnn, account, feeDiscountReference(sno));
        }
        return true;
    });
}

void RestoreFeeDiscountPostings(db::Connection &cnn, qint64 sno)
{
    const StoredFeeDiscount stored = loadStudentFeeDiscount(cnn, sno);
    if (!stored.stored)
        return;
    // The restored lines are counted against their bills again, as the save counts them.
    cnn.exec(QStringLiteral("DELETE FROM StudentFeeDisdetail WHERE Sno = ?"), {sno});
    const AppliedLines applied = applyLines(cnn, sno, stored.lines);
    if (applied.refusedLine >= 0)
        throw db::Error(QString::fromLatin1(kDiscountAboveDues));
    postEntry(cnn, sno, stored.admissionNo, applied.total, stored.sdate);
}

} // namespace raridi::fees
