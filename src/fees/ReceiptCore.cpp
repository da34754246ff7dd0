/*
 * Settles a receipt's items against the documents they pay, and undoes that again. A document's
 * kind is first turned into a table, a condition and parameters, so the same routines move Paid on
 * bills, admission fees, carried items and sales. Writing an item raises Paid on the lines and
 * then the header, records the amounts in Moneydetail1 and Moneydetail and posts the voucher;
 * taking a receipt back reads those two tables to know what to lower. A refusal is thrown and may
 * come after some rows were written, and no transaction is opened or committed here, so the caller
 * must hold one and roll it back on an exception.
 */
#include "fees/ReceiptCore.h"

#include "accounts/DocumentPostings.h"
#include "accounts/PartyLookup.h"
#include "accounts/Postings.h"
#include "common/AppState.h"
#include "common/NumberReservation.h"
#include "db/Schema.h"
#include "masters/RowReading.h"

#include <algorithm>
#include <map>

namespace raridi::fees {

namespace {

// The kinds as normType writes them. A new kind also needs a branch in lineSpec, and one in
// headerSpec if a separate header row keeps its Paid.
const QStringList kTypes{QStringLiteral("M"), QStringLiteral("A"), QStringLiteral("OM"), QStringLiteral("OS"),
                         QStringLiteral("S")};

// Types are compared only in this form, so " om " from a stored row or a screen still matches
// "OM".
QString normType(const QString &t)
{
    return t.trimmed().toUpper();
}

// Where the fee-head lines of a document live: the table, the column that orders its
// lines (and finds one), the charge column and the condition that picks the document's
// lines of one head.
struct LineSpec {
    // These are pasted into the SQL as text, and key may be an expression instead of a bare
    // column. Each '?' in where takes its value from params in the same order, so a condition
    // added to where must push its parameter at the same time.
    QString table, key, charge, where;
    db::Params params;
    bool valid = false;
};

// Builds the condition for one document and head. An unknown type comes back with valid false and
// must not be queried, as its table name is empty.
LineSpec lineSpec(const SourceDocument &doc, qint64 feeHead)
{
    const QString t = normType(doc.type);
    LineSpec s;
    s.valid = true;
    if (t == QLatin1String("M")) {
        s = {QStringLiteral("StudentFeestructdetail"), QStringLiteral("Lineid"), QStringLiteral("Amount"),
             QStringLiteral("Sno = ? AND Feeno = ?"), {doc.number, feeHead}, true};
        // A receipt's bill is hers: a bill number freed by a deletion and given to another
        // pupil's new bill meanwhile is no bill of hers, whatever a screen still shows.
        if (doc.admissionNo != 0) {
            s.where += QStringLiteral(" AND EXISTS (SELECT 1 FROM StudentFeestruct b WHERE b.Sno = StudentFeestructdetail.Sno "
                                      "AND b.Admissionno = ?)");
            s.params.push_back(doc.admissionNo);
        }
    } else if (t == QLatin1String("A")) {
        s = {QStringLiteral("AdmissionFeedetail"), QStringLiteral("Lineno"), QStringLiteral("Charge"),
             QStringLiteral("Admissionno = ? AND Fee = ?"), {doc.number, feeHead}, true};
    } else if (t == QLatin1String("OM") || t == QLatin1String("OS")) {
        // A carried item's rows are the pupil's under its number and kind, one a fee head
        // (Admissionno, Sno, Type, Feeno is each row's own key): a line is found by its
        // head, never by the number, which the item's other rows and other pupils' share.
        // A carried bill's head is one row; a carried invoice is all its rows, whatever
        // head each was carried under.
        s = {QStringLiteral("Openingbalance"), QStringLiteral("COALESCE(Feeno, 0)"), QStringLiteral("Dramount"),
             QStringLiteral("Sno = ? AND Admissionno = ? AND upper(trim(Type)) = '%1'").arg(t.mid(1)),
             {doc.number, doc.admissionNo},
             true};
        // Only the carried bill is narrowed to a head. For OS the head passed in is ignored, and
        // the payment runs over the invoice's rows in the order of their Feeno.
        if (t == QLatin1String("OM")) {
            s.where += QStringLiteral(" AND COALESCE(Feeno, 0) = ?");
            s.params.push_back(feeHead);
        }
    } else if (t == QLatin1String("S")) {
        s = {QStringLiteral("Sale"), QStringLiteral("Sno"), QStringLiteral("Payable"), QStringLiteral("Sno = ?"),
             {doc.number}, true};
        // With account 0 the sale is found by its number alone; otherwise it must also belong to
        // that account, and a sale of another account gives no lines.
        if (doc.account != 0) {
            s.where += QStringLiteral(" AND Pcode = ?");
            s.params.push_back(doc.account);
        }
    } else {
        s.valid = false;
    }
    return s;
}

struct SourceLine {
    qint64 key = 0;
    Money charge, paid;
    Money floor; // what a take-back leaves on the line
};

// `floor`: what of a line's Paid no receipt paid (a carried row's paid before the year).
std::vector<SourceLine> readLines(db::Connection &cnn, const LineSpec &s, const QString &floor = QStringLiteral("0"))
{
    // The order by key matters to the callers: a payment fills the lines from the first, and a
    // take-back empties them from the last.
    return masters::readRows<SourceLine>(
        cnn.query(QStringLiteral("SELECT %1 AS k, %2 AS charge, COALESCE(Paid, 0) AS paid, %5 AS floor FROM %3 WHERE %4 "
                                 "ORDER BY %1")
                      .arg(s.key, s.charge, s.table, s.where, floor),
                  s.params),
        [&](db::Recordset &rs) -> SourceLine {
            return {rs.integer("k"), rs.money("charge"), rs.money("paid"), rs.money("floor")};
        });
}

// What can still be paid on the lines together. A line paid beyond its charge adds nothing and
// does not eat the room of another: charges 500 and 300 with 200 and 350 paid leave 300, not 250.
Money roomOf(const std::vector<SourceLine> &lines)
{
    Money room;
    for (const SourceLine &l : lines)
        if (l.charge > l.paid)
            room += l.charge - l.paid;
    return room;
}

// Parameters are bound by position, so the parts are joined in the order their '?' stand in the
// statement: the SET values, then the document's condition, then the line's key and any check
// after it.
db::Params withParams(db::Params head, const db::Params &tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A line read a moment ago that its write no longer finds: another desktop removed it
// meanwhile (a bill's lines written anew, as an earlier release's modify does). The write
// is never left out of its document's save: the save is undone, and run again on the lines
// as they now stand (db::Contention, which db::retrying takes).
void refuseLineGone(db::Connection &cnn, const LineSpec &s, qint64 key)
{
    // Called when an update changed no row, to tell the two causes apart. If the line is still
    // there this returns, and the caller decides what the unchanged row means.
    if (cnn.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND %3 = ?").arg(s.table, s.where, s.key), withParams(s.params, {key}))
            .next())
        return;
    throw db::Contention(QStringLiteral("%1 line %2 was removed by another transaction").arg(s.table).arg(key));
}

// The header row of a document (Paid moved by UpdateSourceDocumentPaid).
struct HeaderSpec {
    QString table, where;
    db::Params params;
    bool valid = false;
};

// A sale ("S") has no entry here: its Paid stands on the Sale row that lineSpec already names, so
// moving a header as well would count the amount twice.
HeaderSpec headerSpec(const SourceDocument &doc)
{
    const QString t = normType(doc.type);
    if (t == QLatin1String("M"))
        return doc.admissionNo != 0 ? HeaderSpec{QStringLiteral("StudentFeestruct"), QStringLiteral("Sno = ? AND Admissionno = ?"),
                                                 {doc.number, doc.admissionNo}, true}
                                    : HeaderSpec{QStringLiteral("StudentFeestruct"), QStringLiteral("Sno = ?"), {doc.number}, true};
    if (t == QLatin1String("A"))
        return {QStringLiteral("Admissionfee"), QStringLiteral("Admissionno = ?"), {doc.number}, true};
    if (t == QLatin1String("OM"))
        return {QStringLiteral("OpFee"), QStringLiteral("Sno = ? AND Admissionno = ?"), {doc.number, doc.admissionNo},
                true};
    if (t == QLatin1String("OS"))
        return {QStringLiteral("OpSale"), QStringLiteral("Sno = ? AND Pcode = ?"), {doc.number, doc.account}, true};
    return {};
}

// Takes the same amount twice, once for the comparison and once for the subtraction. Paid never
// goes below 0: taking 500 from a Paid of 300 leaves 0, and a null Paid counts as 0.
const QString kLowerPaid = QStringLiteral("Paid = CASE WHEN COALESCE(Paid, 0) > ? THEN COALESCE(Paid, 0) - ? ELSE 0 END");

} // namespace

bool isKnownItemType(const QString &type)
{
    return kTypes.contains(normType(type));
}

// The kinds whose items must bring their own fee heads. For the other two, WriteReceiptItem makes
// a single head on the sale account when none is given.
bool isFeeHeadItemType(const QString &type)
{
    const QString t = normType(type);
    return t == QLatin1String("M") || t == QLatin1String("A") || t == QLatin1String("OM");
}

// Carries what may still be adjusted, both as a value and in the message. The text is stored as
// UTF-8, which ReplayReceiptItems relies on when it turns what() back into a QString.
DuesExceeded::DuesExceeded(Money d)
    : std::runtime_error(
          (QStringLiteral("Adjust Amount Cannot Be More Than ") + d.toString() + QStringLiteral(" ???")).toStdString())
    , dues(d)
{
}

// Shares each pupil's opening credits over the carried items, oldest first, as a subquery to
// select from. Credits of 700 against items owing 500, 400 and 100 give 500, then 200, then 0.
// With onePupil the admission number must be bound twice, since the condition stands in both the
// items and the credits.
QString openingCreditSharesSql(bool onePupil)
{
    const QString pupil = onePupil ? QStringLiteral(" AND Admissionno = ?") : QString();
    // Each item's dues, then what the items before it owe (the credits go to those first).
    const QString items = QStringLiteral(
        "SELECT Admissionno, upper(Type) AS Kind, Sno, CASE WHEN MIN(Sdate) IS NULL THEN 0 ELSE 1 END AS Dated, "
        "MIN(Sdate) AS Sdate, SUM(COALESCE(Dramount, 0)) - SUM(COALESCE(Paid, 0)) AS Dues FROM Openingbalance "
        "WHERE upper(Type) IN ('M', 'S')%1 GROUP BY Admissionno, upper(Type), Sno "
        "HAVING SUM(COALESCE(Dramount, 0)) > SUM(COALESCE(Paid, 0))")
                              .arg(pupil);
    // The window ends one row before the current item, so Owedbefore leaves out the item's own
    // dues; the first item has no earlier row and gets 0 through COALESCE. Undated items come
    // first, and between equal dates and numbers the S item comes before the M one.
    const QString before = QStringLiteral(
        "SELECT Admissionno, Kind, Sno, Dues, COALESCE(SUM(Dues) OVER (PARTITION BY Admissionno "
        "ORDER BY Dated, Sdate, Sno, Kind DESC ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS Owedbefore "
        "FROM (%1) g")
                               .arg(items);
    // Credits are summed over all the pupil's rows, whatever their type. A pupil without credit is
    // missing here, and the inner join then gives no row for any of her items.
    const QString credits = QStringLiteral("SELECT Admissionno, SUM(COALESCE(Cramount, 0)) AS Credit FROM Openingbalance "
                                           "WHERE 1 = 1%1 GROUP BY Admissionno HAVING SUM(COALESCE(Cramount, 0)) > 0")
                                .arg(pupil);
    return QStringLiteral("(SELECT i.Admissionno AS Admissionno, i.Kind AS Kind, i.Sno AS Sno, CAST(CASE "
                          "WHEN c.Credit <= i.Owedbefore THEN 0 WHEN c.Credit - i.Owedbefore < i.Dues THEN c.Credit - i.Owedbefore "
                          "ELSE i.Dues END AS BIGINT) AS Paidbefore FROM (%1) i JOIN (%2) c ON c.Admissionno = i.Admissionno)")
        .arg(before, credits);
}

// What the pupil's opening credits pay on this carried item, 0 for other kinds or without an
// admission number. The share is worked out anew at each call and is not part of the stored Paid,
// so dues must subtract it separately.
Money openingCreditShare(db::Connection &cnn, const SourceDocument &doc)
{
    const QString t = normType(doc.type);
    if ((t != QLatin1String("OM") && t != QLatin1String("OS")) || doc.admissionNo == 0)
        return Money();
    // Openingbalance keeps the kind without its leading O, hence mid(1). The parameters follow the
    // text: the pupil for the items, the pupil for the credits, then the kind and number.
    auto rs = cnn.query(QStringLiteral("SELECT s.Paidbefore FROM ") + openingCreditSharesSql(true)
                            + QStringLiteral(" s WHERE s.Kind = ? AND s.Sno = ?"),
                        {doc.admissionNo, doc.admissionNo, t.mid(1), doc.number});
    return rs.next() ? rs.money(0) : Money();
}

// Spreads a carried bill's share over its unpaid heads in the order of their names. A share of 200
// on heads owing 150 and 100 gives 150 to the first and 50 to the second; heads after the share is
// used up are listed with 0.
std::vector<std::pair<qint64, Money>> openingCreditOnHeads(db::Connection &cnn, const SourceDocument &doc)
{
    std::vector<std::pair<qint64, Money>> out;
    Money share = openingCreditShare(cnn, doc);
    if (normType(doc.type) != QLatin1String("OM") || !(share > Money()))
        return out;
    auto rs = cnn.query(QStringLiteral("SELECT l.Feeno AS head, SUM(l.Dramount) - SUM(COALESCE(l.Paid, 0)) AS dues "
                                       "FROM Openingbalance l JOIN Party p ON p.Pcode = l.Feeno WHERE l.Sno = ? "
                                       "AND l.Admissionno = ? AND upper(l.Type) = 'M' AND l.Dramount > COALESCE(l.Paid, 0) "
                                       "GROUP BY l.Feeno, p.Pname ORDER BY p.Pname, l.Feeno"),
                        {doc.number, doc.admissionNo});
    while (rs.next()) {
        const Money part = std::min(share, rs.money("dues"));
        out.emplace_back(rs.integer("head"), part);
        share -= part;
    }
    return out;
}

// A carried invoice is paid as one whole whatever the head, so its entire share is returned. For
// M, A and S the list of heads is empty and the answer is 0.
Money openingCreditOnHead(db::Connection &cnn, const SourceDocument &doc, qint64 feeHead)
{
    if (normType(doc.type) == QLatin1String("OS"))
        return openingCreditShare(cnn, doc);
    for (const auto &[head, share] : openingCreditOnHeads(cnn, doc))
        if (head == feeHead)
            return share;
    return Money();
}

namespace {

// What lines of `room` still owe once her opening credits took `credit` of them, never
// below 0.
Money duesBeyond(Money room, Money credit)
{
    return room > credit ? room - credit : Money();
}

} // namespace

// What a payment on this head may still take: the room on its lines less the opening credits'
// share. TakeBackSourceLinePaid holds a payment to the same limit, so a screen that shows this
// figure agrees with the save.
Money SourceHeadDues(db::Connection &cnn, const SourceDocument &doc, qint64 feeHead)
{
    const LineSpec s = lineSpec(doc, feeHead);
    if (!s.valid)
        return Money();
    return duesBeyond(roomOf(readLines(cnn, s)), openingCreditOnHead(cnn, doc, feeHead));
}

// Moves Paid on the lines in either direction, as move says. An Add of 250 on lines with room for
// 200 and 100 puts 200 on the first and 50 on the second; taking back 80 then lowers the second by
// 50 and the first by 30.
void TakeBackSourceLinePaid(db::Connection &cnn, const SourceDocument &doc, qint64 feeHead, Money amount,
                            PaidMove move)
{
    if (amount <= Money())
        return;
    const LineSpec s = lineSpec(doc, feeHead);
    if (!s.valid) {
        // A payment on an unknown kind is refused with dues of 0, while a take-back of one is
        // passed over, so that an old receipt holding such a row can still be undone.
        if (move == PaidMove::Add)
            throw DuesExceeded(Money());
        return;
    }
    // A carried row keeps what was paid on it before the year (Carriedpaid, where the file
    // keeps it apart): a receipt taken back takes back what receipts paid, so that the
    // invoice's other rows give back theirs, not this row's older paid.
    const bool carried = move == PaidMove::TakeBack && s.table == QLatin1String("Openingbalance")
                         && db::Schema::hasColumn(cnn, s.table, QStringLiteral("Carriedpaid"));
    // The floor is read along with the line. Where it does not apply it is the constant 0, and the
    // whole of Paid may be given back.
    std::vector<SourceLine> lines =
        readLines(cnn, s, carried ? QStringLiteral("COALESCE(Carriedpaid, 0)") : QStringLiteral("0"));
    Money rest = amount;
    if (move == PaidMove::Add) {
        // What her opening credits pay on the item is no longer due on it. Their share
        // stays while every payment keeps within what is due, so the read after the
        // writes below sees whether another desktop's payment took that room meanwhile.
        const Money credit = openingCreditOnHead(cnn, doc, feeHead);
        // The whole amount is checked before the first update, so an amount that is too large by
        // these figures is refused with nothing written.
        const Money room = duesBeyond(roomOf(lines), credit);
        if (amount > room)
            throw DuesExceeded(room);
        for (const SourceLine &l : lines) {
            if (rest.isZero())
                break;
            if (!(l.charge > l.paid))
                continue;
            const Money take = std::min(rest, l.charge - l.paid);
            // The charge is checked again by the update itself: a payment another desktop
            // committed since the read makes it change nothing, and the save is refused.
            const qint64 n = cnn.exec(
                QStringLiteral("UPDATE %1 SET Paid = COALESCE(Paid, 0) + ? WHERE %2 AND %3 = ? AND %4 - COALESCE(Paid, 0) >= ?")
                    .arg(s.table, s.where, s.key, s.charge),
                withParams(withParams({take}, s.params), {l.key, take}));
            // No row changed means either that the line was removed, which throws Contention so
            // the save can run again, or that its room was taken meanwhile. The second is refused
            // with the dues read afresh, as the figures read above are out of date.
            if (n == 0) {
                refuseLineGone(cnn, s, l.key);
                throw DuesExceeded(SourceHeadDues(cnn, doc, feeHead));
            }
            rest -= take;
        }
        // Each update guards only the charge of its own line, not the room kept for the credits.
        // With room 500 and credit 200, paying 300 must leave 200; if another desktop paid 100 in
        // between only 100 is left, and the refusal names 100 + 300 - 200 = 200 as the dues.
        if (credit > Money()) {
            const Money left = roomOf(readLines(cnn, s));
            if (left < credit)
                throw DuesExceeded(duesBeyond(left + amount, credit));
        }
        return;
    }
    // Goes from the last line to the first, the reverse of how an Add fills them. An amount larger
    // than what the lines can give back is not an error: the loop ends and the rest is dropped.
    for (auto it = lines.rbegin(); it != lines.rend() && !rest.isZero(); ++it) {
        // A negative floor counts as 0. With Paid 500 and a floor of 200 the line gives back at
        // most 300, and a line already at its floor is skipped.
        const Money floor = it->floor > Money() ? it->floor : Money();
        if (!(it->paid > floor))
            continue;
        const Money take = std::min(rest, it->paid - floor);
        if (cnn.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND %4 = ?").arg(s.table, kLowerPaid, s.where, s.key),
                     withParams(withParams({take, take}, s.params), {it->key}))
            == 0)
            refuseLineGone(cnn, s, it->key);
        rest -= take;
    }
}

// Moves Paid on the document's header row, and does nothing for a kind without one. It does not
// compare with the charge, so for a payment the lines must be moved first: their check is what
// refuses too much.
void UpdateSourceDocumentPaid(db::Connection &cnn, const SourceDocument &doc, Money amount, PaidMove move)
{
    if (amount.isZero())
        return;
    const HeaderSpec h = headerSpec(doc);
    if (!h.valid)
        return;
    if (move == PaidMove::TakeBack || amount.isNegative()) {
        // An Add of -50 is turned into lowering by 50, so that it too stops at 0 instead of
        // leaving a negative Paid.
        const Money a = amount.isNegative() && move == PaidMove::Add ? -amount : amount;
        cnn.execLater(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(h.table, kLowerPaid, h.where),
                      withParams({a, a}, h.params));
        return;
    }
    cnn.execLater(QStringLiteral("UPDATE %1 SET Paid = COALESCE(Paid, 0) + ? WHERE %2").arg(h.table, h.where),
                  withParams({amount}, h.params));
}

QString GetNextAdjustmentVoucherNo(db::Connection &cnn, const QString &prefix)
{
    return accounts::nextReference(cnn, prefix);
}

std::optional<QString> ReserveAdjustmentVoucherNo(db::Connection &cnn, const QString &prefix)
{
    return accounts::reserveNextReference(cnn, prefix);
}

// Both sale kinds share one prefix and ignore the school's. Otherwise a letter goes before the
// school's prefix: "XY" gives "AXY" for an admission fee and "MXY" for a bill, and a blank one
// gives "AADJ" or "MADJ".
QString adjustmentPrefix(const QString &itemType, const QString &schoolPrefix)
{
    const QString t = normType(itemType);
    if (t == QLatin1String("S") || t == QLatin1String("OS"))
        return QStringLiteral("SAdj");
    const QString p = schoolPrefix.trimmed().isEmpty() ? QStringLiteral("ADJ") : schoolPrefix.trimmed();
    return (t == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("M")) + p;
}

// Takes the numbers the receipt already bears, its own and those of its items, before they are
// used again. It reads them from the stored detail rows, so it must run before
// TakeBackReceiptItems deletes those.
void TakeBackAdjustmentVoucherNos(db::Connection &cnn, qint64 receiptNo, const QString &receiptVoucher)
{
    QStringList numbers;
    const auto note = [&](const QString &n) {
        const QString t = n.trimmed();
        // Blank numbers are skipped and the same number in another case counts once, as an item
        // and its heads carry the same voucher number.
        if (!t.isEmpty() && !numbers.contains(t, Qt::CaseInsensitive))
            numbers << t;
    };
    note(receiptVoucher);
    auto rs = cnn.query(QStringLiteral("SELECT Fromno FROM Moneydetail WHERE Sno = ? UNION SELECT Fromno FROM Moneydetail1 "
                                       "WHERE Sno = ?"),
                        {receiptNo, receiptNo});
    while (rs.next())
        note(rs.text(0));
    // In sorted order two saves that share numbers ask for them in the same sequence, so neither
    // holds one the other needs while waiting for its next.
    std::sort(numbers.begin(), numbers.end());
    for (const QString &n : numbers)
        if (!common::TakeKeyInSave(cnn, QStringLiteral("Voucherno"), QStringLiteral("Voucherdetail"), n))
            throw db::Error(QStringLiteral("Adjustment Voucher No. %1 Is In Use").arg(n));
}

void RemoveAdjustmentVoucherLines(db::Connection &cnn, const QString &voucherNo)
{
    if (voucherNo.trimmed().isEmpty())
        return;
    accounts::removeReference(cnn, voucherNo);
}

// Writes one item whole. The checks down to the late fine come before the first write, so an
// invalid_argument leaves nothing behind; DuesExceeded can come from a later head after earlier
// ones were written, and then the caller's rollback is needed.
void WriteReceiptItem(db::Connection &cnn, const ReceiptPosting &posting, const ReceiptItem &item)
{
    if (item.adjust.isNegative())
        throw std::invalid_argument("Adjust Amount Cannot Be Negative ???");
    // An item with nothing adjusted is left out entirely, together with any late fine it holds,
    // and the checks below are not run on it.
    if (item.adjust.isZero())
        return;
    const QString type = normType(item.type);
    if (!isKnownItemType(type))
        throw std::invalid_argument("Unknown Item Type ???");
    if (item.voucherNo.trimmed().isEmpty())
        throw std::invalid_argument("Item Has No Adjustment Voucher No ???");
    std::vector<ItemHead> heads = item.heads;
    // A sale has no fee heads, but its adjustment still needs a Moneydetail1 row and a posting.
    // One head on the sale account, with the item's own figures, lets the loop below treat it like
    // the others.
    if (!isFeeHeadItemType(type) && heads.empty())
        heads.push_back({accounts::kSaleAccount, QString(), item.gross, item.paid, item.dues, item.adjust});
    Money total;
    for (const ItemHead &h : heads) {
        if (h.adjust.isNegative())
            throw std::invalid_argument("Adjust Amount Cannot Be Negative ???");
        total += h.adjust;
    }
    // The lines are raised by the heads and the header by the item, so unequal sums would leave
    // the two apart: heads of 300 and 200 need an item of exactly 500.
    if (total != item.adjust)
        throw std::invalid_argument("Adjust Amount Must Equal Fee Head Total ???");
    const ItemLateFine &fine = item.lateFine;
    if (fine.amount.isNegative() || fine.excuse.isNegative() || fine.paid.isNegative())
        throw std::invalid_argument("Late Fine Cannot Be Negative ???");
    if (fine.excuse > fine.amount)
        throw std::invalid_argument("Excuse Amount Cannot Be More Than Late Fine ???");

    // Holds both the pupil and the ledger account, since some kinds are found by the one and some
    // by the other.
    const SourceDocument doc{type, item.number, posting.admissionNo, posting.studentAccount};
    const QString n = item.voucherNo.trimmed();
    // Summed by head, so that a head listed twice in the item reaches the voucher as one amount.
    std::map<qint64, Money> debits;
    for (const ItemHead &h : heads) {
        if (!(h.adjust > Money()))
            continue;
        // Comes before the head's row is inserted because it is the step that can refuse. Heads
        // with nothing adjusted were skipped above and get no row in Moneydetail1.
        TakeBackSourceLinePaid(cnn, doc, h.feeHead, h.adjust, PaidMove::Add);
        cnn.execLater(QStringLiteral("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Gross, Paid, Dues, Adjust, Fromno) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {posting.receiptNo, item.number, type, h.feeHead, h.gross, h.paid, h.dues, h.adjust, n});
        debits[h.feeHead] += h.adjust;
    }
    UpdateSourceDocumentPaid(cnn, doc, item.adjust, PaidMove::Add);
    // The days are kept only when the item has a fine or a due date to count from; otherwise 0 is
    // stored, whatever the caller passed.
    const bool hasFine = !fine.amount.isZero() || !fine.paid.isZero() || !fine.dueDate.isNull();
    cnn.execLater(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, pcode, Todate, Remarks, Gross, Paid, Dues, "
                            "Adjust, Duedate, Duedays, LFineCharge, LFineForPeriod, LatefineAmt, LatefineExcuse, "
                            "LatefinePaid, LateFineAccount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {posting.receiptNo, item.number, type, n, posting.studentAccount,
              item.date.isNull() ? db::Param() : db::Param(item.date), item.particulars, item.gross, item.paid,
              item.dues, item.adjust, fine.dueDate.isNull() ? db::Param() : db::Param(fine.dueDate),
              hasFine ? fine.dueDays : 0, fine.rate,
              fine.period.trimmed().isEmpty() ? db::Param() : db::Param(fine.period.trimmed()), fine.amount,
              fine.excuse, fine.paid, fine.account});

    // The late fine is not among these debits. It is posted below under the same voucher number,
    // so both are found by one reference.
    accounts::postDocument(cnn, accounts::receiptPosting(n, posting.receiptNo, posting.studentAccount, posting.date,
                                                         posting.paymentRemarks, debits));

    if (fine.paid > Money())
        accounts::add(cnn, LateFineLines(n, posting.date, posting.studentAccount, fine.account, fine.paid, item.particulars,
                                         posting.paymentRemarks));
}

// Three lines for the fine that was paid. For 50 the student is debited 50 and credited 50, which
// leaves his balance as it was, and the fine account is debited 50. Nothing paid gives no lines,
// even if a fine was charged.
std::vector<accounts::Posting> LateFineLines(const QString &reference, const Date &date, qint64 studentAccount,
                                             qint64 fineAccount, Money paid, const QString &particulars,
                                             const QString &paymentRemarks)
{
    if (!(paid > Money()))
        return {};
    // The fine charged to the student and paid by him, and the fine account's share.
    const QString remarks = QStringLiteral("LATE FINE FOR ") + particulars;
    const auto line = [&](qint64 account, Money debit, Money credit, const QString &text) {
        return accounts::Posting{.account = account, .reference = reference.trimmed(), .date = date, .debit = debit,
                                 .credit = credit, .remarks = text, .kind = accounts::PostingKind::LateFine};
    };
    return {line(studentAccount, paid, Money(), remarks), line(studentAccount, Money(), paid, remarks),
            line(fineAccount, paid, Money(), paymentRemarks)};
}

// The reverse of WriteReceiptItem. What was paid is read in full before anything changes, as the
// detail rows deleted at the end are the only source here for the amounts, documents and vouchers.
void TakeBackReceiptItems(db::Connection &cnn, qint64 receiptNo, qint64 admissionNo, qint64 studentAccount)
{
    // The receipt's head lines and items in one reading; a table with no row of the
    // receipt is not written to (a new receipt's save).
    const PaidTakeBack paid = ReadPaidTakeBack(cnn, receiptNo, admissionNo, studentAccount);
    for (const PaidTakeBack::Head &h : paid.heads) {
        TakeBackSourceLinePaid(cnn, h.doc, h.feeHead, h.adjust, PaidMove::TakeBack);
        RemoveAdjustmentVoucherLines(cnn, h.voucherNo);
    }
    // Vouchers are removed here as well as under the heads, so an item that has no rows in
    // Moneydetail1 still loses its postings.
    for (const PaidTakeBack::Item &i : paid.items) {
        UpdateSourceDocumentPaid(cnn, i.doc, i.adjust, PaidMove::TakeBack);
        RemoveAdjustmentVoucherLines(cnn, i.voucherNo);
    }
    if (!paid.heads.empty())
        cnn.execLater(QStringLiteral("DELETE FROM Moneydetail1 WHERE Sno = ?"), {receiptNo});
    if (!paid.items.empty())
        cnn.execLater(QStringLiteral("DELETE FROM Moneydetail WHERE Sno = ?"), {receiptNo});
}

// Reads both tables in one query: part 1 is a fee head and part 2 an item, whose Feeno of 0 only
// fills the column. The fixed order makes every take-back of a receipt touch its documents in the
// same sequence. The pupil and account come from the caller and are set on each document.
PaidTakeBack ReadPaidTakeBack(db::Connection &cnn, qint64 receiptNo, qint64 admissionNo, qint64 studentAccount)
{
    PaidTakeBack out;
    auto rs = cnn.query(QStringLiteral("SELECT 1 AS part, Tono, Type, Feeno, Adjust, Fromno FROM Moneydetail1 WHERE Sno = ? "
                                       "UNION ALL SELECT 2 AS part, Tono, Type, 0 AS Feeno, Adjust, Fromno FROM Moneydetail "
                                       "WHERE Sno = ? ORDER BY part, Tono, Type, Feeno"),
                        {receiptNo, receiptNo});
    while (rs.next()) {
        const SourceDocument doc{normType(rs.text(2)), rs.integer(1), admissionNo, studentAccount};
        if (rs.integer(0) == 1)
            out.heads.push_back({doc, rs.integer(3), rs.money(4), rs.text(5)});
        else
            out.items.push_back({doc, rs.money(4), rs.text(5)});
    }
    return out;
}

// Lowers Paid only. The receipt's detail rows and vouchers stay as they are, unlike in
// TakeBackReceiptItems.
void TakeBackPaid(db::Connection &cnn, const PaidTakeBack &paid)
{
    for (const PaidTakeBack::Head &h : paid.heads)
        TakeBackSourceLinePaid(cnn, h.doc, h.feeHead, h.adjust, PaidMove::TakeBack);
    for (const PaidTakeBack::Item &i : paid.items)
        UpdateSourceDocumentPaid(cnn, i.doc, i.adjust, PaidMove::TakeBack);
}

// Writes a stored receipt's items again from its own rows. It lowers no Paid itself, so the old
// amounts must have been taken back first; otherwise they would be added a second time or be
// refused for want of room.
void ReplayReceiptItems(db::Connection &cnn, const ReceiptPosting &posting)
{
    if (!accounts::partyExists(cnn, posting.studentAccount))
        throw db::Error(QStringLiteral("Student's Ledger Account %1 Not Found ???").arg(posting.studentAccount));
    // Must come before the deletes, as the items are rebuilt from the very rows those remove.
    const std::vector<ReceiptItem> items = LoadReceiptItems(cnn, posting.receiptNo);
    cnn.exec(QStringLiteral("DELETE FROM Moneydetail1 WHERE Sno = ?"), {posting.receiptNo});
    // Rows with nothing adjusted are kept: WriteReceiptItem writes none for them, so deleting them
    // here would lose them.
    cnn.exec(QStringLiteral("DELETE FROM Moneydetail WHERE Sno = ? AND Adjust > 0"), {posting.receiptNo});
    for (const ReceiptItem &item : items) {
        if (!(item.adjust > Money()))
            continue;
        // Refusals are turned into db::Error with the item's particulars in front, so the message
        // says which item failed. Contention is not caught, and so can still reach a retry.
        try {
            WriteReceiptItem(cnn, posting, item);
        } catch (const DuesExceeded &e) {
            throw db::Error(QStringLiteral("%1: %2").arg(item.particulars, QString::fromUtf8(e.what())));
        } catch (const std::invalid_argument &e) {
            throw db::Error(QStringLiteral("%1: %2").arg(item.particulars, QString::fromUtf8(e.what())));
        }
    }
}

// Rebuilds the items in two readings, first the items and then their heads. A head row that
// matches no item is left out, while a head with no Party row is still loaded, because of the left
// join.
std::vector<ReceiptItem> LoadReceiptItems(db::Connection &cnn, qint64 receiptNo)
{
    std::vector<ReceiptItem> items;
    auto rs = cnn.query(QStringLiteral("SELECT * FROM Moneydetail WHERE Sno = ? ORDER BY Tono, Type"), {receiptNo});
    while (rs.next()) {
        ReceiptItem it;
        it.type = normType(rs.text("Type"));
        it.number = rs.integer("Tono");
        it.date = rs.date("Todate");
        it.particulars = rs.text("Remarks");
        it.gross = rs.money("Gross");
        it.paid = rs.money("Paid");
        it.dues = rs.money("Dues");
        it.adjust = rs.money("Adjust");
        it.voucherNo = rs.text("Fromno").trimmed();
        it.lateFine.dueDate = rs.date("Duedate");
        it.lateFine.dueDays = rs.integer("Duedays");
        it.lateFine.rate = rs.money("LFineCharge");
        it.lateFine.period = rs.text("LFineForPeriod");
        it.lateFine.amount = rs.money("LatefineAmt");
        it.lateFine.excuse = rs.money("LatefineExcuse");
        it.lateFine.paid = rs.money("LatefinePaid");
        it.lateFine.account = rs.integer("LateFineAccount");
        items.push_back(std::move(it));
    }
    auto hs = cnn.query(QStringLiteral("SELECT d.Tono, d.Type, d.Feeno, p.Pname, d.Gross, d.Paid, d.Dues, d.Adjust "
                                       "FROM Moneydetail1 d LEFT JOIN Party p ON p.Pcode = d.Feeno WHERE d.Sno = ? "
                                       "ORDER BY p.Pname, d.Feeno"),
                        {receiptNo});
    while (hs.next()) {
        const qint64 tono = hs.integer("Tono");
        const QString type = normType(hs.text("Type"));
        for (ReceiptItem &it : items) {
            // The number alone does not identify an item: one receipt can hold bill 12 and sale
            // 12, so the type must match as well.
            if (it.number == tono && it.type == type) {
                it.heads.push_back({hs.integer("Feeno"), hs.text("Pname"), hs.money("Gross"), hs.money("Paid"),
                                    hs.money("Dues"), hs.money("Adjust")});
                break;
            }
        }
    }
    return items;
}

// Gives an SQL expression for how much of the receipts' payments on a carried invoice falls on one
// of its rows, filling the rows in the order of Feeno. It has no '?' and names Openingbalance
// directly, so the statement around it must use that table without an alias.
QString carriedInvoiceRowShare(bool keepsCarriedPaid)
{
    // What a row owed at the year's start: less what was paid before it, where the file keeps that.
    const auto room = [keepsCarriedPaid](const QString &row) {
        return keepsCarriedPaid ? QStringLiteral("CASE WHEN COALESCE(%1.Dramount, 0) > COALESCE(%1.Carriedpaid, 0) THEN "
                                                 "COALESCE(%1.Dramount, 0) - COALESCE(%1.Carriedpaid, 0) ELSE 0 END")
                                      .arg(row)
                                : QStringLiteral("CASE WHEN COALESCE(%1.Dramount, 0) > 0 THEN %1.Dramount ELSE 0 END").arg(row);
    };
    // The pupil is reached through the receipt's [Money] row, since Moneydetail1 does not tell
    // whose invoice it is and other pupils' invoices may bear the same number.
    const QString sum = QStringLiteral(
        "(SELECT COALESCE(SUM(r.Adjust), 0) FROM Moneydetail1 r INNER JOIN [Money] m ON m.Sno = r.Sno WHERE "
        "upper(trim(r.Type)) = 'OS' AND r.Tono = Openingbalance.Sno AND m.Admissionno = Openingbalance.Admissionno)");
    const QString sameInvoice = QStringLiteral("g.Admissionno = Openingbalance.Admissionno AND g.Sno = Openingbalance.Sno "
                                               "AND upper(trim(g.Type)) = 'S'");
    // The room of the rows before this one, which are filled first. A null Feeno counts as 0, and
    // the first row, having none before it, gets 0.
    const QString before = QStringLiteral("COALESCE((SELECT SUM(%1) FROM Openingbalance g WHERE %2 AND COALESCE(g.Feeno, 0) "
                                          "< COALESCE(Openingbalance.Feeno, 0)), 0)")
                               .arg(room(QStringLiteral("g")), sameInvoice);
    // With rooms of 100 and 200, payments of 250 give 100 and 150. The last row takes all that is
    // left even beyond its room, so payments of 350 give 100 and 250 and the shares still add up
    // to the sum.
    return QStringLiteral("(CASE WHEN %1 <= %2 THEN 0 WHEN NOT EXISTS (SELECT 1 FROM Openingbalance g WHERE %3 AND "
                          "COALESCE(g.Feeno, 0) > COALESCE(Openingbalance.Feeno, 0)) OR %1 - %2 < %4 THEN %1 - %2 ELSE %4 END)")
        .arg(sum, before, sameInvoice, room(QStringLiteral("Openingbalance")));
}

} // namespace raridi::fees
