/*
 * Loads, checks, saves and deletes fee structures, each a header row with its detail lines, in one
 * of two table pairs chosen by the structure's kind. checkFeeLine judges one line as it is
 * entered, and saveFeeStructure checks the whole structure again before it writes. The stamp read
 * by loadFeeStructure comes back with the save or delete, which compares it with the stored row
 * before changing anything. Header, lines, stamp and log row are written in one transaction, so
 * they are kept or dropped together.
 */
#include "fees/FeeStructures.h"
#include "fees/FeeTransaction.h"

#include "common/AmountEntry.h"

#include "common/DateEntry.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"

namespace raridi::fees {

namespace {

// The table names are put into the SQL text with arg(), which suits only fixed names such as those
// of tablesOf; values are bound with ? instead. monthly tells whether the header has the fee month
// and due date columns.
struct Tables {
    QString header;
    QString detail;
    bool monthly;
};

Tables tablesOf(StructureKind kind)
{
    if (kind == StructureKind::Monthly)
        return {QStringLiteral("Classfeestruct"), QStringLiteral("Classfeestructdetail"), true};
    return {QStringLiteral("Admfeestruct"), QStringLiteral("Admfeestructdetail"), false};
}

// The structure as its window showed it ("Fee Structure No 3"), for the save's and the
// delete's guard.
masters::StampedRow structureRow(const Tables &t, const QString &numberText, std::optional<qint64> shownStamp)
{
    // Text that does not parse as a number becomes 0 here instead of being refused.
    const qint64 number = masters::parseMasterCode(numberText).value_or(0);
    return masters::StampedRow{t.header, QStringLiteral("Sno"), number, QStringLiteral("Fee Structure No %1").arg(number),
                               shownStamp};
}

// Shared by the check before writing and by the unique index's refusal, so the user reads the same
// words whichever finds the duplicate.
const QString kDuplicate = QStringLiteral("Duplicate Month Fee Structure Not Allowed ???");

} // namespace

QString structureRecordType(StructureKind kind)
{
    // Written into the user log by both save and delete, so a changed text would split one
    // structure's log entries between two names.
    return kind == StructureKind::Monthly ? QStringLiteral("Class Fee Structure") : QStringLiteral("Admission Fee Structure");
}

QString structureLocation(StructureKind kind)
{
    return kind == StructureKind::Monthly ? QStringLiteral("MONTHLY-FEE STRUCTURE") : QStringLiteral("ADMISSION-FEE STRUCTURE");
}

FeeStructure loadFeeStructure(db::Connection &cnn, StructureKind kind, const QString &numberText)
{
    const Tables t = tablesOf(kind);
    const double number = db::val(numberText.trimmed());
    FeeStructure s;
    s.sno = qint64(number);
    // Its lines and its header (with its stamp) in one moment: lines saved between two
    // reads never come under another save's stamp.
    std::optional<db::ReadSnapshot> moment;
    // Inside a caller's transaction no snapshot is opened and the reads belong to that
    // transaction. Otherwise the snapshot lives until the function returns, which covers both
    // queries.
    if (!cnn.inTransaction())
        moment.emplace(cnn);
    // The LEFT JOIN keeps a line whose fee head is no longer in Party, with no name, so the lines
    // still add up to the stored gross.
    auto lines = cnn.query(QStringLiteral("SELECT d.Feeno, p.Pname, d.Amount FROM %1 d LEFT JOIN Party p ON p.Pcode = d.Feeno "
                                          "WHERE d.Sno = ? ORDER BY d.Sno, d.Lineid")
                               .arg(t.detail),
                           {number});
    while (lines.next())
        s.lines.push_back({lines.integer(0), lines.text(1), lines.money(2)});
    // The monthly columns come after the six common ones, so indexes 0 to 5 mean the same for both
    // kinds and 6 to 8 are read only for a monthly structure. A new common column has to shift
    // those three.
    const QString monthCols = t.monthly ? QStringLiteral(", h.Feemonth, m.FeeMonthname, h.Duedate") : QString();
    const QString monthJoin = t.monthly ? QStringLiteral(" LEFT JOIN FeeMonth m ON m.FeeMonthno = h.Feemonth") : QString();
    auto rs = cnn.query(QStringLiteral("SELECT h.Class, c.Class, h.Nitems, h.Gross, h.Remarks, COALESCE(h.Changestamp, 0)%1 "
                                       "FROM %2 h "
                                       "LEFT JOIN Class c ON c.Classcode = h.Class%3 WHERE h.Sno = ?")
                            .arg(monthCols, t.header, monthJoin),
                        {number});
    // Without a header row stored stays false, though lines found under the number have already
    // been added.
    if (rs.next()) {
        s.stored = true;
        s.classCode = rs.integer(0);
        // Code 0 stands for every class and has no name to show; fee month 0 is treated the same
        // way below.
        s.className = s.classCode > 0 ? rs.text(1) : QString();
        s.nitems = int(rs.integer(2));
        s.gross = rs.money(3);
        s.remarks = rs.text(4);
        s.stamp = rs.integer(5);
        if (t.monthly) {
            s.feeMonth = rs.integer(6);
            s.feeMonthName = s.feeMonth > 0 ? rs.text(7) : QString();
            s.dueDate = rs.date(8);
        }
    }
    return s;
}

bool hasOtherFeeStructure(db::Connection &cnn, StructureKind kind, qint64 classCode, qint64 feeMonth,
                          const QString &numberText)
{
    // The structure's own number is left out, so a correction does not clash with itself: while
    // saving structure 3 for class 5 and month 4, only another number with that same class and
    // month counts. Class 0 is compared as a plain value, so a structure for every class does not
    // clash with one for class 5. An admission structure ignores feeMonth.
    const Tables t = tablesOf(kind);
    QVariant n;
    if (t.monthly)
        n = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Classfeestruct WHERE Class = ? AND Feemonth = ? AND Sno <> ?"),
                       {classCode, feeMonth, db::val(numberText.trimmed())});
    else
        n = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Admfeestruct WHERE Class = ? AND Sno <> ?"),
                       {classCode, db::val(numberText.trimmed())});
    return n.toLongLong() > 0;
}

namespace {

std::optional<Refusal> checkNumber(const QString &numberText)
{
    const QString n = numberText.trimmed();
    if (n.isEmpty())
        return Refusal{QStringLiteral("Please Enter Serial No. ???"), EntryField::Code, true};
    if (n == QLatin1String("0") || !masters::parseMasterCode(n))
        return Refusal{QStringLiteral("Serial No. Cannot Be Zero !!!"), EntryField::Code, true};
    return std::nullopt;
}

} // namespace

std::optional<Refusal> checkFeeLine(const QString &numberText, const QString &particulars, const QString &feenoText,
                                    const QString &amountText, const std::vector<FeeLine> &lines)
{
    // The first failure ends the check, so the user is told of one thing at a time, in the order
    // number, name, duplicate, amount.
    if (auto r = checkNumber(numberText))
        return r;
    // A name that no account has been resolved for would leave a line on account 0.
    if (particulars.trimmed().isEmpty() || db::val(feenoText.trimmed()) <= 0)
        return Refusal{QStringLiteral("Please Enter Particulars Name ???"), EntryField::Name, true};
    // Names are compared trimmed and in capitals, so " Tuition Fee" equals "TUITION FEE". A line
    // taken back for editing must already be out of `lines`, or it would count as its own
    // duplicate.
    const QString key = particulars.trimmed().toUpper();
    for (const FeeLine &l : lines)
        if (l.particulars.trimmed().toUpper() == key)
            return Refusal{QStringLiteral("Duplicate Particulars Not Allowed ???"), EntryField::Name, true, true};
    if (amountText.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Particulars Charge ???"), EntryField::Opening, true};
    QString why;
    // When the text cannot be read as an amount, readAmount returns nothing and leaves the reason
    // in `why`, which becomes the message.
    const auto amount = common::readAmount(amountText, &why);
    if (!amount)
        return Refusal{why, EntryField::Opening, true};
    if (amount->isZero())
        return Refusal{QStringLiteral("Particulars Charge Cannot Be Zero ???"), EntryField::Opening, true};
    return std::nullopt;
}

SaveOutcome saveFeeStructure(db::Connection &cnn, StructureKind kind, const FeeStructureEntry &e)
{
    const Tables t = tablesOf(kind);
    SaveOutcome out;
    // Used inside the transaction too: the return then comes before tx.commit(), so nothing of the
    // save is kept.
    auto refuse = [&](const Refusal &r) {
        out.status = SaveOutcome::Refused;
        out.refusal = r;
        return out;
    };
    if (auto r = checkNumber(e.number))
        return refuse(*r);
    if (e.lines.empty())
        return refuse(Refusal{QStringLiteral("Please Enter Fee Detail ???"), EntryField::Name, true});
    Money total;
    for (const FeeLine &l : e.lines) {
        if (l.feeno <= 0)
            return refuse(Refusal{QStringLiteral("Please Enter Particulars Name ???"), EntryField::Name, true});
        // A line may be negative (a concession within the structure), never nil.
        const QString why = l.amount.isZero() ? QStringLiteral("Particulars Charge Cannot Be Zero ???")
                                              : common::amountRefusal(l.amount, false, true);
        if (!why.isEmpty())
            return refuse(Refusal{why, EntryField::Opening, true});
        total += l.amount;
    }
    // The sum is checked on its own, since lines that each pass do not settle what they add up to.
    if (const QString why = common::amountRefusal(total, true, true); !why.isEmpty())
        return refuse(Refusal{why, EntryField::Opening, true});
    if (t.monthly) {
        const QString dueRefusal = common::finYearRefusal(e.dueDate, cnn);
        if (!dueRefusal.isEmpty())
            return refuse(Refusal{dueRefusal, EntryField::Date, true});
    }
    const qint64 number = *masters::parseMasterCode(e.number);
    try {
        db::Transaction tx(cnn);
        // Counted inside the transaction that writes. This result, not isNew, chooses between
        // INSERT and UPDATE further down, and a new structure whose number has been taken is
        // refused instead of overwriting the other.
        const bool exists = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Sno = ?").arg(t.header), {number}).toLongLong() > 0;
        if (exists && e.isNew)
            return refuse(Refusal{QStringLiteral("Serial No. %1 Is Already Saved ???").arg(number), EntryField::Code, true});
        // A correction writes over only the structure its window loaded.
        if (!e.isNew)
            if (auto why = masters::refusalUnlessAsShown(cnn, structureRow(t, e.number, e.stamp)))
                return refuse(Refusal{*why, EntryField::Code});
        if (hasOtherFeeStructure(cnn, kind, e.classCode, e.feeMonth, e.number))
            return refuse(Refusal{kDuplicate, EntryField::Group, true});
        // The class, the fee month and each fee head the structure names stay while it is
        // saved (0: every class, every month).
        if (auto gone = common::takeMastersForUse(
                cnn, {{QStringLiteral("Class"), QStringLiteral("Classcode"), e.classCode, QStringLiteral("Class"), {}},
                      {QStringLiteral("FeeMonth"), QStringLiteral("FeeMonthno"), e.feeMonth, QStringLiteral("Fee Month"), {}}}))
            return refuse(Refusal{*gone, EntryField::Group, true});
        for (const FeeLine &l : e.lines)
            if (auto gone = common::takeMastersForUse(
                    cnn, {{QStringLiteral("Party"), QStringLiteral("Pcode"), l.feeno, QStringLiteral("Fee Head"), l.particulars}}))
                return refuse(Refusal{*gone, EntryField::Name, true});
        // The lines are replaced as a whole, not matched one by one: with three stored and two
        // entered, two remain. All refusals by the checks come before this point.
        cnn.exec(QStringLiteral("DELETE FROM %1 WHERE Sno = ?").arg(t.detail), {number});
        // Count and gross come from the lines just written, so the header agrees with its detail:
        // 500, 300 and -100 give 3 items and a gross of 700.
        Money gross;
        for (const FeeLine &l : e.lines) {
            cnn.exec(QStringLiteral("INSERT INTO %1 (Sno, Feeno, Amount) VALUES (?, ?, ?)").arg(t.detail),
                     {number, l.feeno, l.amount});
            gross = gross + l.amount;
        }
        const qint64 nitems = qint64(e.lines.size());
        if (!exists) {
            if (t.monthly)
                cnn.exec(QStringLiteral("INSERT INTO Classfeestruct (Sno, Class, Feemonth, Duedate, Nitems, Gross, Remarks) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {number, e.classCode, e.feeMonth, Date::parseOrNull(e.dueDate), nitems, gross,
                          e.remarks.trimmed().isEmpty() ? db::Param::null() : db::Param(e.remarks.trimmed())});
            else
                cnn.exec(QStringLiteral("INSERT INTO Admfeestruct (Sno, Class, Nitems, Gross, Remarks) VALUES (?, ?, ?, ?, ?)"),
                         {number, e.classCode, nitems, gross,
                          e.remarks.trimmed().isEmpty() ? db::Param::null() : db::Param(e.remarks.trimmed())});
        } else {
            // The due date and remarks are left out of these updates and written separately below,
            // only when filled in. A correction with either one blank therefore keeps the stored
            // value.
            if (t.monthly)
                cnn.exec(QStringLiteral("UPDATE Classfeestruct SET Class = ?, Feemonth = ?, Nitems = ?, Gross = ? WHERE Sno = ?"),
                         {e.classCode, e.feeMonth, nitems, gross, number});
            else
                cnn.exec(QStringLiteral("UPDATE Admfeestruct SET Class = ?, Nitems = ?, Gross = ? WHERE Sno = ?"),
                         {e.classCode, nitems, gross, number});
            if (t.monthly && !Date::isBlankMask(e.dueDate))
                cnn.exec(QStringLiteral("UPDATE Classfeestruct SET Duedate = ? WHERE Sno = ?"), {Date::parse(e.dueDate), number});
            if (!e.remarks.trimmed().isEmpty())
                cnn.exec(QStringLiteral("UPDATE %1 SET Remarks = ? WHERE Sno = ?").arg(t.header), {e.remarks.trimmed(), number});
        }
        // Stamped after the header is written, because the row must exist under its number. The
        // new stamp goes back to the caller, which can present it at its next save.
        out.stamp = db::stampChange(cnn, t.header, QStringLiteral("Sno = ?"), {number});
        common::WriteUserLog(cnn, structureRecordType(kind), QString::number(number),
                             exists ? common::UserLogAction::Modified : common::UserLogAction::Created);
        tx.commit();
        // Set only after the commit, so a commit that fails is reported by the handlers below and
        // not as saved.
        out.status = SaveOutcome::Saved;
        out.created = !exists;
    } catch (const db::UniqueViolation &) {
        // Another desktop saved a structure of the class (and month) meanwhile.
        return refuse(Refusal{kDuplicate, EntryField::Group, true});
    } catch (const db::Error &err) {
        // Other database errors come back as a status with their message; exceptions of other
        // types pass through to the caller.
        out.status = SaveOutcome::Failed;
        out.error = err.message();
    }
    return out;
}

DeleteOutcome deleteFeeStructure(db::Connection &cnn, StructureKind kind, const QString &numberText,
                                 std::optional<qint64> shownStamp)
{
    const Tables t = tablesOf(kind);
    const QString number = numberText.trimmed();
    const double value = db::val(number);
    // The callback returns false where it leaves without having written anything, and true once
    // the rows are deleted.
    return writeInTransaction<DeleteOutcome>(cnn, DeleteOutcome::Deleted, [&](DeleteOutcome &out) {
        if (auto why = masters::refusalUnlessAsShown(cnn, structureRow(t, number, shownStamp))) {
            // A structure that is no longer as shown is reported under the InUse status, with the
            // guard's text as the reason.
            out = {DeleteOutcome::InUse, *why};
            return false;
        }
        // Header and lines are counted separately so that lines left without a header can still be
        // deleted; only when both are missing is the answer NotFound.
        const bool header = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Sno = ?").arg(t.header), {value}).toLongLong() > 0;
        const bool lines = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Sno = ?").arg(t.detail), {value}).toLongLong() > 0;
        if (!header && !lines) {
            out.status = DeleteOutcome::NotFound;
            return false;
        }
        // The copy must come before the deletes, while the rows are still there to be read.
        common::SaveToRecycleBin(cnn, common::RecycleCopy{structureLocation(kind), number, QStringLiteral("Sno"), 1, t.header,
                                                          {common::RecycleDetailTable{t.detail, QStringLiteral("Sno"), 1, {}}}});
        cnn.exec(QStringLiteral("DELETE FROM %1 WHERE Sno = ?").arg(t.detail), {value});
        // Lines without a header are removed without a log row.
        if (header) {
            cnn.exec(QStringLiteral("DELETE FROM %1 WHERE Sno = ?").arg(t.header), {value});
            common::WriteUserLog(cnn, structureRecordType(kind), number, common::UserLogAction::Deleted);
        }
        return true;
    });
}

} // namespace raridi::fees
