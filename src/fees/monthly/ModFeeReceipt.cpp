/*
 * Finds what a student owes month by month, and saves, loads, deletes and re-posts the receipt
 * that pays it. A line with a bill number pays a stored bill; a line with bill number 0 belongs to
 * a month that has no bill yet, and the save makes that bill. Such bills are marked Newbill = 1 on
 * the receipt's Moneydetail row, and correction, deletion and restore read this mark to know which
 * bills go with the receipt. Save and delete take the receipt row first, then undo its old
 * payments, and only then change or remove bills.
 */
#include "fees/monthly/ModFeeReceipt.h"

#include "accounts/DocumentPostings.h"
#include "accounts/PartyLookup.h"
#include "accounts/Postings.h"
#include "common/AmountEntry.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "db/TakeForChange.h"
#include "fees/DemandBills.h"
#include "fees/ModClassfeestruct.h"
#include "fees/ModSFeeReceipt.h"
#include "masters/RowReading.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

namespace raridi::fees {

namespace {

// Trims before it decides, so text of spaces alone is bound as an empty parameter and " 12 " is
// bound as "12".
db::Param textOrNull(const QString &s)
{
    const QString v = s.trimmed();
    return v.isEmpty() ? db::Param() : db::Param(v);
}

db::Param dateOrNull(const Date &d)
{
    return d.isNull() ? db::Param() : db::Param(d);
}

// Offers the whole net as due and as paid: a fee of 500 with a discount of 50 gives 450 in net,
// dues and paid. The bill number and the earlier payment are left unset because no bill stands
// behind the line yet.
void addComputed(std::vector<FeeReceiptLine> &out, const QString &monthName, qint64 monthNo, const Date &start,
                 const QString &name, qint64 feeno, Money fee, Money discount)
{
    FeeReceiptLine l;
    l.monthName = monthName;
    l.feeName = name;
    l.fee = fee;
    l.discount = discount;
    l.net = fee - discount;
    l.dues = l.net;
    l.paid = l.net;
    l.feeMonth = monthNo;
    l.feeno = feeno;
    l.billDate = start;
    out.push_back(l);
}

} // namespace

// Adds up the lines as they stand and recomputes nothing, so the lines must have been through
// checkFeeReceiptLine first when amounts were edited. The save stores the paid total as Amount and
// Adjustable, and the dues total as Payable.
FeeReceiptTotals totalsOf(const std::vector<FeeReceiptLine> &lines)
{
    FeeReceiptTotals t;
    for (const FeeReceiptLine &l : lines) {
        ++t.count;
        t.net += l.net;
        t.prevPaid += l.prevPaid;
        t.dues += l.dues;
        t.paid += l.paid;
    }
    return t;
}

// Gathers the unpaid lines of stored bills first, then works out charges for the months of the
// range that have no bill. A database error comes back in the error text of the result and not as
// an exception, so a caller has to look there before using the lines.
DueFeeLines CollectDueFeeLines(db::Connection &cnn, qint64 admissionNo, const Date &from, const Date &to)
{
    DueFeeLines out;
    try {
        qint64 classCode = 0;
        {
            auto rs = cnn.query(QStringLiteral("SELECT Classcode FROM Admission WHERE Admissionno = ?"), {admissionNo});
            if (!rs.next()) {
                out.error = QStringLiteral("Student Not Found ???");
                return out;
            }
            classCode = rs.integer(0);
        }
        // What she owes on her opening-balance items, which this receipt does not take.
        out.earlierDues = openingItemsDues(cnn, admissionNo);
        // Unpaid lines of every bill of the student, whatever its month.
        std::set<qint64> billedMonths;
        {
            // Every billed month is collected here, the fully paid ones too. The next query
            // returns unpaid lines only, so without this set a month paid in full would look
            // unbilled and be charged a second time.
            auto rs = cnn.query(QStringLiteral("SELECT b.Feemonth FROM StudentFeestruct b WHERE b.Admissionno = ?"),
                                {admissionNo});
            while (rs.next())
                billedMonths.insert(rs.integer(0));
        }
        {
            // The left joins keep an unpaid line in the list even when its fee head or month has
            // no name row. Sorting by bill date puts the oldest debts first.
            auto rs = cnn.query(
                QStringLiteral("SELECT m.FeeMonthname, p.Pname, d.FeeAmt, d.FeeDiscount, d.Amount, COALESCE(d.Paid, 0), "
                               "b.Feemonth, d.Feeno, b.Sdate, b.Sno FROM StudentFeestruct b "
                               "INNER JOIN StudentFeestructdetail d ON d.Sno = b.Sno "
                               "LEFT JOIN Party p ON p.Pcode = d.Feeno LEFT JOIN FeeMonth m ON m.FeeMonthno = b.Feemonth "
                               "WHERE b.Admissionno = ? AND d.Amount > COALESCE(d.Paid, 0) "
                               "ORDER BY b.Sdate, b.Feemonth, p.Pname, d.Lineid"),
                {admissionNo});
            while (rs.next()) {
                FeeReceiptLine l;
                // The targets follow the order of the selected columns, so a column added to the
                // query must be added here at the same place.
                masters::readFields(rs, l.monthName, l.feeName, l.fee, l.discount, l.net, l.prevPaid, l.feeMonth,
                                    l.feeno, l.billDate, l.billNo);
                // With an amount of 1000 of which 400 is already paid, the dues are 600 and the
                // line proposes to pay all 600.
                l.dues = l.net - l.prevPaid;
                l.paid = l.dues;
                l.prevType = l.prevPaid > Money();
                out.lines.push_back(l);
            }
        }
        // Without both ends of a period only the lines of stored bills are returned; no charge is
        // worked out for an unbilled month.
        if (from.isNull() || to.isNull())
            return out;

        struct Month {
            qint64 no;
            QString name;
            Date start;
        };
        std::vector<Month> months;
        {
            // A month belongs to the range by its start date, both ends included: a range from 15
            // April leaves out a month that starts on 1 April. The order matters as well, because
            // a periodic charge offered in one month influences the months handled after it.
            auto rs = cnn.query(QStringLiteral("SELECT FeeMonthno, FeeMonthname, Fromdate FROM FeeMonth "
                                               "WHERE Fromdate >= ? AND Fromdate <= ? ORDER BY FeeMonthno"),
                                {from, to});
            // A month that has a bill is left out whole, even if the bill lacks a head that the
            // class structure or an extra fee would add.
            while (rs.next())
                if (!billedMonths.count(rs.integer(0)))
                    months.push_back({rs.integer(0), rs.text(1), rs.date(2)});
        }
        if (months.empty())
            return out;

        const BillSettings settings = readBillSettings(cnn);
        const std::vector<StudentToBill> sources = loadRunSources(cnn, {admissionNo}, classCode, 0);
        const StudentToBill &student = sources.front();
        // Class structure, transport, hostel and library charges all get their discount through
        // this one call. Extra fees do not pass through it and are offered with a discount of
        // zero.
        auto discountOf = [&](qint64 feeno, Money amount) {
            return GetFeeHeadDiscount(student.wardType, feeno, amount, settings.tuitionHead, settings.staffWardPercent,
                                      student.discounts);
        };
        const QString transportName = accounts::partyName(cnn, settings.transportHead);
        const QString hostelName = accounts::partyName(cnn, settings.hostelHead);
        const QString libraryName = accounts::partyName(cnn, settings.libraryHead);

        // Extra fees of every month of the period and of month 0, in entry order.
        std::map<qint64, std::vector<std::pair<qint64, Money>>> extras;
        {
            // One query fetches the student's extra fees for all months, grouped by month number.
            // A fee entered without a month falls under key 0, together with those entered for
            // month 0.
            auto rs = cnn.query(QStringLiteral("SELECT COALESCE(h.Feemonthno, 0), h.Pcode, d.Amount FROM ExtraFees h "
                                               "INNER JOIN ExtraFeesdetail d ON d.Sno = h.Sno WHERE d.Admissionno = ? "
                                               "ORDER BY h.Sno, d.Lineid"),
                                {admissionNo});
            while (rs.next())
                extras[rs.integer(0)].emplace_back(rs.integer(1), rs.money(2));
        }
        std::map<qint64, QString> names;
        // Remembers each name after the first lookup, so a head that recurs in twelve months is
        // read once.
        auto nameOf = [&](qint64 pcode) {
            auto it = names.find(pcode);
            if (it == names.end())
                it = names.emplace(pcode, accounts::partyName(cnn, pcode)).first;
            return it->second;
        };

        // A periodic charge offered for one month of the range counts as billed then for
        // the months after it, as the bills this receipt makes will hold it: a yearly card
        // falling due in May is offered in May only, not in every month up to March.
        std::map<qint64, PeriodicHistory> periodic;
        // Reads the history of a head on first use and hands out a reference, not a copy: the loop
        // below writes the month just offered into it, and the following months must see that
        // change. References into a std::map stay valid when other heads are added.
        auto historyOf = [&](qint64 head) -> PeriodicHistory & {
            auto it = periodic.find(head);
            if (it == periodic.end())
                it = periodic.emplace(head, ReadPeriodicHistory(cnn, admissionNo, head)).first;
            return it->second;
        };

        // Marks where the worked-out lines begin, so that the check for a missing fee head at the
        // end looks at these alone and leaves the lines of stored bills as they are.
        const std::size_t firstComputed = out.lines.size();
        for (const Month &m : months) {
            const StructureLines s = ReadClassFeeStructureLines(cnn, classCode, m.no, FallbackOrder::MonthlyReceipt);
            for (const FeeLine &f : s.lines) {
                // A line is offered only if something remains to be paid. A fee of 500 with a
                // discount of 500 gives no line, and neither does a fee of zero.
                const Money dis = discountOf(f.feeno, f.amount);
                if (dis < f.amount)
                    addComputed(out.lines, m.name, m.no, m.start, f.particulars, f.feeno, f.amount, dis);
            }
            // Transport is charged every month while the service runs.
            if (student.transport) {
                const Money fee = student.transport->charge;
                const Money dis = discountOf(settings.transportHead, fee);
                if (dis < fee)
                    addComputed(out.lines, m.name, m.no, m.start, transportName, settings.transportHead, fee, dis);
            }
            if (student.hostel
                && IsPeriodicFeeDue(historyOf(settings.hostelHead), m.start, student.hostel->period,
                                    student.hostel->periodType, student.hostel->checkinDate)) {
                const Money fee = student.hostel->charge;
                const Money dis = discountOf(settings.hostelHead, fee);
                // The history moves forward only when a line was really offered. A charge
                // discounted in full leaves it alone, so the next month is judged as if this one
                // had not been billed.
                if (dis < fee) {
                    addComputed(out.lines, m.name, m.no, m.start, hostelName, settings.hostelHead, fee, dis);
                    historyOf(settings.hostelHead).lastBillWithHead = m.start;
                }
            }
            for (const LibraryCard &card : student.libraryCards) {
                // The card must still be valid after the month's first day: one valid up to 1 May
                // is not charged for a month starting on 1 May. A card that fails is passed over,
                // and the first that passes ends the search, whether or not it was due for a
                // charge.
                if (card.validUpto.isNull() || !(m.start < card.validUpto))
                    continue;
                if (IsPeriodicFeeDue(historyOf(settings.libraryHead), m.start, card.period, card.periodType,
                                     card.issueDate)) {
                    const Money dis = discountOf(settings.libraryHead, card.fee);
                    if (dis < card.fee) {
                        addComputed(out.lines, m.name, m.no, m.start, libraryName, settings.libraryHead, card.fee, dis);
                        historyOf(settings.libraryHead).lastBillWithHead = m.start;
                    }
                }
                break; // the first valid card only
            }
            // Each month takes its own extra fees and then those of key 0, so a fee of key 0 is
            // offered again in every unbilled month of the range. The check inside keeps a month
            // that is itself numbered 0 from taking the same list twice.
            for (qint64 key : {m.no, qint64(0)}) {
                if (key == 0 && m.no == 0)
                    continue;
                auto it = extras.find(key);
                if (it == extras.end())
                    continue;
                for (const auto &[pcode, amount] : it->second)
                    addComputed(out.lines, m.name, m.no, m.start, nameOf(pcode), pcode, amount, Money());
            }
        }
        // A charge of no fee head (a bus place while the settings name no transport fee
        // account) is refused as the bill run refuses it: no receipt could pay its line.
        for (std::size_t i = firstComputed; i < out.lines.size(); ++i)
            if (out.lines[i].feeno <= 0) {
                // The lines of stored bills are dropped too, so an error never comes together with
                // a partial list that could be collected by mistake.
                out.lines.clear();
                out.error = unsetFeeAccountRefusal(settings, student);
                return out;
            }
    } catch (const db::Error &e) {
        out.lines.clear();
        out.error = e.message();
    }
    return out;
}

QString earlierDuesWords(Money dues)
{
    return QStringLiteral("Earlier Dues %1 (Opening Balance, Carried From Last Year) Are Taken In Fee/Money Receipt !!!")
        .arg(dues.toString());
}

// Corrects the line as well as checking it: net and dues are worked out again from fee, discount
// and earlier payment, and whatever the caller had in them is overwritten. With a fee of 1000, a
// discount of 100 and 300 paid earlier, net is 900 and dues are 600, so paying 600 passes and 601
// is refused. An empty result means the line is accepted.
std::optional<QString> checkFeeReceiptLine(FeeReceiptLine &l)
{
    if (l.fee.isNegative() || l.discount.isNegative() || l.prevPaid.isNegative() || l.paid.isNegative())
        return QStringLiteral("Amount Cannot Be Negative ???");
    if (const QString why = common::amountRefusal(l.fee, true); !why.isEmpty())
        return why;
    if (const QString why = common::amountRefusal(l.paid, true); !why.isEmpty())
        return why;
    if (l.discount > l.fee)
        return QStringLiteral("Discount Cannot Be More Than Fee ???");
    // Nobody can have paid on a bill that does not exist, so an earlier payment carried by such a
    // line is dropped. This has to happen before the dues are worked out, or they would come out
    // too low.
    if (l.billNo == 0)
        l.prevPaid = Money();
    l.net = l.fee - l.discount;
    l.dues = l.net - l.prevPaid;
    // Reached when the bill has been paid beyond its new net: a fee of 1000 with the discount
    // raised to 300 and 800 already paid would leave dues of -100.
    if (l.dues.isNegative())
        return QStringLiteral("Amount Cannot Be Negative ???");
    if (l.paid > l.dues)
        return QStringLiteral("Paid Amount Cannot Be More Than Dues ???");
    return std::nullopt;
}

// ---- load -----------------------------------------------------------------------------------

std::optional<MonthlyFeeReceipt> LoadMonthlyFeeReceipt(db::Connection &cnn, qint64 number, bool *isMoneyReceipt)
{
    // An empty result has two meanings, and this flag tells them apart: it ends up true only when
    // the number exists but belongs to the other kind of receipt. It is cleared first so that an
    // old value in the caller's variable cannot mislead.
    if (isMoneyReceipt)
        *isMoneyReceipt = false;
    // The receipt, its items and its bills' lines of one moment (inside a transaction, a
    // restore, the transaction holds what it reads).
    std::optional<db::ReadSnapshot> moment;
    if (!cnn.inTransaction())
        moment.emplace(cnn);
    auto rs = cnn.query(
        QStringLiteral("SELECT Sdate, Admissionno, Pcode, Classcode, Sectioncode, Fromdate, Todate, Mop, Mopno, "
                       "Mopdate, Mopbank, Mopamount, Cleardate, Remarks, Fromno, Username, COALESCE(Changestamp, 0) "
                       "FROM [Money] WHERE Sno = ?"),
        {number});
    if (!rs.next())
        return std::nullopt;
    // The from date is what marks a monthly receipt, since the save refuses one without it. The
    // save and the delete use the same test on the stored row.
    if (rs.date(5).isNull()) {
        if (isMoneyReceipt)
            *isMoneyReceipt = true;
        return std::nullopt;
    }
    MonthlyFeeReceipt r;
    r.number = number;
    masters::readFields(rs, r.date, r.admissionNo, r.account, r.classCode, r.sectionCode, r.fromDate, r.toDate);
    r.mode = paymentModeName(rs.text(7));
    if (r.mode.isEmpty())
        r.mode = QStringLiteral("CASH");
    // Reading resumes at column 8 because column 7, the payment mode, was turned into its name
    // above. The six targets take columns 8 to 13.
    masters::readFieldsFrom(rs, 8, r.modeNo, r.modeDate, r.modeBank, r.modeAmount, r.clearDate, r.remarks);
    r.voucherNo = rs.text(14).trimmed();
    r.userName = rs.text(15);
    // Kept so that a later correction can hand it to takeShownReceipt along with the number; a row
    // without a stamp gives 0.
    r.stamp = rs.integer(16);
    // Per bill of the receipt: the heads it paid, and every head of a bill it made (a
    // head it paid nothing on stays on the bill and on the screen). Prev.Paid is what the
    // bill's lines hold less this receipt's part.
    struct Item {
        qint64 bill;
        bool made;
        QString voucher;
    };
    std::vector<Item> items;
    {
        // The inner join leaves out an item whose bill is no longer stored, and the order by bill
        // date is the order in which the lines appear.
        auto is = cnn.query(QStringLiteral("SELECT d.Tono, COALESCE(d.Newbill, 0), d.Fromno FROM Moneydetail d "
                                           "INNER JOIN StudentFeestruct b ON b.Sno = d.Tono "
                                           "WHERE d.Sno = ? AND upper(trim(d.Type)) = 'M' ORDER BY b.Sdate, b.Feemonth"),
                            {number});
        while (is.next())
            items.push_back({is.integer(0), is.integer(1) == 1, is.text(2).trimmed()});
    }
    for (const Item &it : items) {
        // Detail lines of the same head are summed into one line, because the receipt's own
        // payments are kept per bill and head, not per detail line. The inner SELECT is NULL when
        // this receipt has no payment row for the head, which the loop below relies on.
        auto ls = cnn.query(
            QStringLiteral("SELECT m.FeeMonthname, p.Pname, b.Feemonth, d.Feeno, b.Sdate, SUM(d.FeeAmt), SUM(d.FeeDiscount), "
                           "SUM(d.Amount), SUM(COALESCE(d.Paid, 0)), (SELECT SUM(x.Adjust) FROM Moneydetail1 x WHERE x.Sno = ? "
                           "AND x.Tono = b.Sno AND upper(trim(x.Type)) = 'M' AND x.Feeno = d.Feeno) "
                           "FROM StudentFeestruct b INNER JOIN StudentFeestructdetail d ON d.Sno = b.Sno "
                           "LEFT JOIN FeeMonth m ON m.FeeMonthno = b.Feemonth LEFT JOIN Party p ON p.Pcode = d.Feeno "
                           "WHERE b.Sno = ? GROUP BY b.Sno, m.FeeMonthname, p.Pname, b.Feemonth, d.Feeno, b.Sdate ORDER BY p.Pname"),
            {number, it.bill});
        while (ls.next()) {
            if (ls.isNull(9) && !it.made)
                continue;
            FeeReceiptLine l;
            masters::readFields(ls, l.monthName, l.feeName, l.feeMonth, l.feeno, l.billDate, l.fee, l.discount, l.net);
            l.billNo = it.bill;
            l.paid = ls.money(9);
            // The bill's paid sum includes this receipt, so its own part is taken out. With an
            // amount of 1000, 700 paid in all and 300 of it by this receipt, the earlier payment
            // is 400 and the dues are 600, which is the most a correction may pay.
            l.prevPaid = ls.money(8) - l.paid;
            l.dues = l.net - l.prevPaid;
            l.prevType = l.prevPaid > Money();
            l.fromNo = it.voucher;
            r.lines.push_back(l);
        }
    }
    return r;
}

// ---- save and delete ----------------------------------------------------------------------------

namespace {

struct BillHead {
    qint64 sno = 0;
    Date sdate;
    qint64 feeMonth = 0;
    Money gross, paid;
};

// The condition is joined to the SQL text as it is, so callers pass fixed wording with question
// marks and give the values in params. An empty result means that no such bill is stored.
std::optional<BillHead> billOf(db::Connection &cnn, const QString &where, const db::Params &params)
{
    auto rs = cnn.query(QStringLiteral("SELECT Sno, Sdate, Feemonth, Gross, COALESCE(Paid, 0) FROM StudentFeestruct WHERE ")
                            + where,
                        params);
    if (!rs.next())
        return std::nullopt;
    return BillHead{rs.integer(0), rs.date(1), rs.integer(2), rs.money(3), rs.money(4)};
}

// Has to run after every change to a bill's detail lines, since header and ledger would otherwise
// keep the old sums. Lines of 500 less 50 and of 300 give 2 items, a total of 800, a discount of
// 50 and a gross of 750. Paid is not touched. The ledger line is posted on the bill's own date,
// not on the receipt's.
void recomputeBillHeader(db::Connection &cnn, qint64 sno, qint64 account, const QString &monthName)
{
    auto rs = cnn.query(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(FeeAmt), 0), COALESCE(SUM(FeeDiscount), 0), "
                                       "COALESCE(SUM(Amount), 0) FROM StudentFeestructdetail WHERE Sno = ?"),
                        {sno});
    rs.next();
    const Money gross = rs.money(3);
    cnn.exec(QStringLiteral("UPDATE StudentFeestruct SET Nitems = ?, Total = ?, Discount = ?, Gross = ? WHERE Sno = ?"),
             {rs.integer(0), rs.money(1), rs.money(2), gross, sno});
    auto d = cnn.query(QStringLiteral("SELECT Sdate FROM StudentFeestruct WHERE Sno = ?"), {sno});
    d.next();
    postBillLine(cnn, account, sno, d.date(0), gross, monthName);
}

// A bill the receipt made goes, unless something else pays it: judged with the bill taken
// (its lines, then its header, as a receipt writes them), so that a receipt paying it on
// another desktop at that moment is waited for and counted.
void removeMadeBill(db::Connection &cnn, qint64 sno, qint64 receiptNo)
{
    db::takeForChange(cnn, QStringLiteral("StudentFeestructdetail"), QStringLiteral("Sno"), QStringLiteral("Sno = ?"), {sno});
    db::takeForChange(cnn, QStringLiteral("StudentFeestruct"), QStringLiteral("Sno"), QStringLiteral("Sno = ?"), {sno});
    // Two signs of another payment are looked for: an item of a different receipt, or any paid
    // amount left on the header or the lines. The second does not ask whose payment it is, so this
    // receipt's own payments must be taken back before the call, or they would block the removal.
    const bool paidElsewhere =
        cnn.query(QStringLiteral("SELECT 1 FROM Moneydetail WHERE Tono = ? AND upper(trim(Type)) = 'M' AND Sno <> ?"),
                  {sno, receiptNo})
            .next()
        || cnn.query(QStringLiteral("SELECT 1 FROM StudentFeestruct WHERE Sno = ? AND COALESCE(Paid, 0) <> 0 UNION ALL "
                                    "SELECT 1 FROM StudentFeestructdetail WHERE Sno = ? AND COALESCE(Paid, 0) <> 0"),
                     {sno, sno})
               .next();
    if (paidElsewhere)
        throw ReceiptRefused("Cannot Remove ! Bill Receipts Exists ???\rFirst Remove Receipts Against It !!!");
    accounts::removeReference(cnn, demandBillReference(sno));
    cnn.exec(QStringLiteral("DELETE FROM StudentFeestructdetail WHERE Sno = ?"), {sno});
    cnn.exec(QStringLiteral("DELETE FROM StudentFeestruct WHERE Sno = ?"), {sno});
}

// Save and delete call this before the receipt's items are taken back, and the restore before they
// are replayed. The set then stands in for the mark until the mark is written again.
std::set<qint64> billsMadeBy(db::Connection &cnn, qint64 receiptNo)
{
    std::set<qint64> out;
    auto rs = cnn.query(QStringLiteral("SELECT Tono FROM Moneydetail WHERE Sno = ? AND upper(trim(Type)) = 'M' AND Newbill = 1"),
                        {receiptNo});
    while (rs.next())
        out.insert(rs.integer(0));
    return out;
}

QString schoolAdjustmentPrefix(db::Connection &cnn)
{
    auto rs = cnn.query(QStringLiteral("SELECT MAdjprefix FROM Raridi"));
    return adjustmentPrefix(QStringLiteral("M"), rs.next() ? rs.text(0) : QString());
}

// The receipt's one adjustment voucher, whose lines each item's write replaced, posted
// again whole from the fee-head rows: the student's credit of everything paid and one
// debit per fee-head account, summed over the bills.
void postReceiptVoucher(db::Connection &cnn, const ReceiptPosting &posting, const QString &voucherNo)
{
    // The old lines go first, so a receipt that now pays nothing ends with no voucher lines at
    // all. If April pays 500 tuition and 200 transport and May pays 500 tuition, the credit adds
    // up to 1200 and the debits are 1000 for tuition and 200 for transport.
    RemoveAdjustmentVoucherLines(cnn, voucherNo);
    Money credit;
    std::map<qint64, Money> debits;
    auto rs = cnn.query(QStringLiteral("SELECT Feeno, Adjust FROM Moneydetail1 WHERE Sno = ? AND Adjust > 0"),
                        {posting.receiptNo});
    while (rs.next()) {
        credit += rs.money(1);
        debits[rs.integer(0)] += rs.money(1);
    }
    if (credit > Money())
        accounts::postDocument(cnn, accounts::receiptPosting(voucherNo, posting.receiptNo, posting.studentAccount, posting.date,
                                                             posting.paymentRemarks, debits));
}

// The lines are pointers into the receipt's own vector, which must not grow, shrink or be
// reassigned while a group is in use. The save therefore builds its groups anew in each run, after
// the receipt has been reset.
struct MonthGroup {
    qint64 feeMonth = 0;
    QString monthName;
    Date start;
    std::vector<const FeeReceiptLine *> lines;
};

} // namespace

void SaveMonthlyFeeReceipt(db::Connection &cnn, MonthlyFeeReceipt &r, ReceiptSave how)
{
    // All checks of the receipt itself come before a voucher number is reserved or a transaction
    // opened, so a receipt refused here leaves nothing behind.
    refuseReceiptWithoutNumberOrAccount(r.number, r.account);
    if (r.fromDate.isNull() || r.toDate.isNull())
        throw ReceiptRefused("Enter From And To Date ???");
    if (const QString why = common::documentDateRefusal(r.date, cnn); !why.isEmpty())
        throw ReceiptRefused(why.toStdString());
    if (const QString why = common::amountRefusal(r.modeAmount, true); !why.isEmpty())
        throw ReceiptRefused(why.toStdString());
    // The check also works out net and dues again, so it has to run before the receipt is copied
    // below: every run starts from that copy and would otherwise bring back the amounts as typed.
    for (FeeReceiptLine &l : r.lines)
        if (auto why = checkFeeReceiptLine(l))
            throw ReceiptRefused((l.monthName + QStringLiteral(" ") + l.feeName + QStringLiteral(": ") + *why).toStdString());

    // The number held for the save, given back after it whatever its end.
    std::optional<QString> heldVoucher;
    auto release = [&] {
        if (heldVoucher)
            accounts::releaseReference(cnn, *heldVoucher);
    };
    const bool needVoucher = r.voucherNo.trimmed().isEmpty();
    // The reservation may come back empty. That is judged only inside the transaction, because a
    // stored receipt may supply its own voucher number and make the reserved one unnecessary.
    if (needVoucher)
        heldVoucher = ReserveAdjustmentVoucherNo(cnn, schoolAdjustmentPrefix(cnn));
    // One transaction, run again from the receipt as given when it met another desktop's
    // save (db::retrying); the voucher number held before it stays held for every run.
    const MonthlyFeeReceipt given = r;
    try {
        db::retrying(cnn, [&] {
            // Throws away what an earlier run wrote into the receipt, such as its number and
            // voucher number, so that a repeat decides these again from the database as it is now.
            r = given;
            db::Transaction tx(cnn);
            // A number shown without its hold is taken here, by the rule of the numbers:
            // another desktop may hold it or have saved under it since.
            if (how == ReceiptSave::New && !r.numberHeld) {
                // A result of 0 means that no number could be taken. If another desktop holds the
                // number shown, the refusal names that desktop; otherwise the number is treated as
                // already stored.
                const qint64 n = TakeReceiptNumberInSave(cnn, r.number, r.numberTyped);
                if (n == 0) {
                    const QString shown = QString::number(r.number);
                    const auto hold = common::findHold(cnn, QString::fromLatin1(kReceiptReservationTable) + shown);
                    if (hold && !hold->ours())
                        throw ReceiptRefused(
                            common::reservationRefusal(QStringLiteral("Receipt No "), shown, hold->desktop).toStdString());
                    refuseStoredAgainstSave(true, how, r.number);
                }
                r.number = n;
            }
            // The stored receipt is taken before its items are read: a second desktop
            // correcting or deleting it waits here, then reads what this one leaves.
            const bool taken =
                how == ReceiptSave::Modify ? takeShownReceipt(cnn, r.number, r.stamp) : takeStoredReceipt(cnn, r.number);
            auto stored = cnn.query(QStringLiteral("SELECT Admissionno, Pcode, Fromdate, Fromno FROM [Money] WHERE Sno = ?"),
                                    {r.number});
            const bool exists = taken && stored.next();
            refuseStoredAgainstSave(exists, how, r.number);
            if (exists && stored.date("Fromdate").isNull())
                throw ReceiptRefused(kUseOtherReceiptMessage);
            std::set<qint64> madeEarlier;
            if (exists) {
                madeEarlier = billsMadeBy(cnn, r.number);
                // A corrected receipt keeps the voucher number it was stored with, whatever the
                // caller passed. A number reserved above then goes unused and is released at the
                // end.
                const QString earlierVoucher = stored.text("Fromno").trimmed();
                if (!earlierVoucher.isEmpty())
                    r.voucherNo = earlierVoucher;
                // Student and account come from the stored row and not from the receipt being
                // saved: the correction may have changed them, and the old payments have to be
                // undone where they were made.
                TakeBackReceiptItems(cnn, r.number, stored.integer("Admissionno"), stored.integer("Pcode"));
            }
            // A number taken without its hold could be another desktop's at this moment:
            // two receipts would share one adjustment voucher. The save fails instead, and
            // the clerk's Accept again reserves one.
            if (r.voucherNo.trimmed().isEmpty() && !heldVoucher)
                throw db::Error(QStringLiteral("The adjustment voucher number could not be reserved: %1")
                                    .arg(common::lastReservationError()));
            if (r.voucherNo.trimmed().isEmpty())
                r.voucherNo = *heldVoucher;

            // The lines by fee month, in the order they first come.
            std::vector<MonthGroup> groups;
            for (const FeeReceiptLine &l : r.lines) {
                auto it = std::find_if(groups.begin(), groups.end(), [&](const MonthGroup &g) { return g.feeMonth == l.feeMonth; });
                if (it == groups.end()) {
                    groups.push_back({l.feeMonth, l.monthName, l.billDate, {}});
                    it = std::prev(groups.end());
                }
                it->lines.push_back(&l);
            }
            // Holds bill numbers, not month numbers: the bills this save has paid or made. A bill
            // made earlier that is missing from it at the end is removed.
            std::set<qint64> monthsKept;
            const ReceiptPosting posting{r.number, r.admissionNo, r.account, r.date, paymentRemark(r.mode, r.modeNo)};
            for (MonthGroup &g : groups) {
                // The bill is looked up by student and month and not by the number on the lines,
                // so a bill made since the lines were collected is noticed.
                std::optional<BillHead> bill =
                    billOf(cnn, QStringLiteral("Admissionno = ? AND Feemonth = ?"), {r.admissionNo, g.feeMonth});
                bool made = false;
                if (bill) {
                    made = madeEarlier.count(bill->sno) > 0;
                    // Each line must name the bill found, except that lines with number 0 may be
                    // added to a bill this receipt made itself. If the month was collected as
                    // unbilled and another desktop has since stored bill 57, the lines still say 0
                    // and the save is refused, so the month is not charged twice.
                    for (const FeeReceiptLine *l : g.lines)
                        if (l->billNo != bill->sno && !(made && l->billNo == 0))
                            throw ReceiptRefused(
                                (g.monthName + QStringLiteral(" Billed Meanwhile: Collect The Lines Again ???")).toStdString());
                    if (made) {
                        // Rewritten in place, a line a fee head: the lines of the grid, with
                        // what others paid on them kept.
                        std::vector<BillLine> want;
                        // Lines of the same head are merged, so two tuition lines of 300 and 200
                        // become one bill line of 500. This receipt's payments were taken back
                        // above, so what is still paid on the bill came from others.
                        for (const FeeReceiptLine *l : g.lines) {
                            auto it = std::find_if(want.begin(), want.end(), [&](const BillLine &w) { return w.feeno == l->feeno; });
                            if (it == want.end())
                                it = want.insert(want.end(), BillLine{l->feeno, {}, {}, {}, {}});
                            it->feeAmt += l->fee;
                            it->discount += l->discount;
                            it->amount += l->net;
                        }
                        if (!rewriteBillLines(cnn, bill->sno, want))
                            throw ReceiptRefused("Cannot Remove ! Bill Receipts Exists ???\rFirst Remove Receipts Against It !!!");
                        recomputeBillHeader(cnn, bill->sno, r.account, g.monthName);
                    }
                } else {
                    // A line that names a bill while its month has none was collected before that
                    // bill was deleted. It is refused and not quietly billed anew under another
                    // number.
                    for (const FeeReceiptLine *l : g.lines)
                        if (l->billNo != 0)
                            throw ReceiptRefused(
                                (QStringLiteral("Demand Bill No %1 Not Found: Collect The Lines Again ???").arg(l->billNo))
                                    .toStdString());
                    Date start;
                    {
                        auto ms = cnn.query(QStringLiteral("SELECT Fromdate FROM FeeMonth WHERE FeeMonthno = ?"), {g.feeMonth});
                        if (ms.next())
                            start = ms.date(0);
                    }
                    // The bill is dated on the month's first day, so a May fee collected in April
                    // is still a May bill. The receipt's date serves when the month has no row or
                    // no start date.
                    const Date billDate = start.isNull() ? r.date : start;
                    // The month's bill under the next free number, by the rule of every maker of
                    // bills: a bill run on another desktop that stores the number first sends
                    // this one on to the next.
                    const qint64 sno = common::InsertUnderFreeNumber(
                        cnn, {.keyColumn = QStringLiteral("Sno"),
                              .table = QStringLiteral("StudentFeestruct"),
                              .insert =
                                  [&](qint64 n) {
                                      // The header is stored with zero sums because the detail
                                      // lines need its number first; recomputeBillHeader fills the
                                      // sums in once they are stored.
                                      cnn.exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, "
                                                              "Feemonth, Nitems, Total, Discount, Gross, Paid, Remarks, Changestamp) "
                                                              "VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, 0, ?, ?)"),
                                               {n, billDate, r.admissionNo, r.classCode, g.feeMonth,
                                                QStringLiteral("FEE FOR MONTH ") + g.monthName.trimmed(), db::newChangeStamp()});
                                  },
                              .clashOnAnotherKey =
                                  [&] {
                                      // Billed meanwhile by another desktop.
                                      if (billOf(cnn, QStringLiteral("Admissionno = ? AND Feemonth = ?"),
                                                 {r.admissionNo, g.feeMonth}))
                                          throw ReceiptRefused((g.monthName
                                                                + QStringLiteral(" Billed Meanwhile: Collect The Lines Again ???"))
                                                                   .toStdString());
                                  }});
                    for (const FeeReceiptLine *l : g.lines)
                        cnn.exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, FeeAmt, FeeDiscount, Amount, Paid) "
                                                "VALUES (?, ?, ?, ?, ?, 0)"),
                                 {sno, l->feeno, l->fee, l->discount, l->net});
                    recomputeBillHeader(cnn, sno, r.account, g.monthName);
                    // The zero amounts are never used: only the bill number is read from here, and
                    // the header is fetched again below with its real sums.
                    bill = BillHead{sno, billDate, g.feeMonth, Money(), Money()};
                    made = true;
                }
                monthsKept.insert(bill->sno);

                // The bill as it stands now, one receipt item with its fee heads: a bill
                // deleted on another desktop since it was found is not paid.
                const std::optional<BillHead> standing = billOf(cnn, QStringLiteral("Sno = ?"), {bill->sno});
                if (!standing)
                    throw ReceiptRefused(
                        (QStringLiteral("Demand Bill No %1 Not Found: Collect The Lines Again ???").arg(bill->sno)).toStdString());
                const BillHead &now = *standing;
                ReceiptItem item;
                item.type = QStringLiteral("M");
                item.number = now.sno;
                item.date = now.sdate;
                item.particulars = QStringLiteral("FEE OF ") + g.monthName.trimmed();
                item.gross = now.gross;
                item.paid = now.paid;
                item.dues = now.gross - now.paid;
                item.voucherNo = r.voucherNo;
                std::map<qint64, Money> byHead;
                for (const FeeReceiptLine *l : g.lines)
                    byHead[l->feeno] += l->paid;
                for (const auto &[feeno, adjust] : byHead) {
                    // Gross and paid of the head are read from the bill and not from the screen,
                    // so the item records what stands now. A head of 1000 with 400 paid by others
                    // gives dues of 600, whatever part of it this receipt pays.
                    auto hs = cnn.query(QStringLiteral("SELECT COALESCE(SUM(Amount), 0), COALESCE(SUM(Paid), 0) "
                                                       "FROM StudentFeestructdetail WHERE Sno = ? AND Feeno = ?"),
                                        {now.sno, feeno});
                    hs.next();
                    ItemHead h;
                    h.feeHead = feeno;
                    h.gross = hs.money(0);
                    h.paid = hs.money(1);
                    h.dues = h.gross - h.paid;
                    h.adjust = adjust;
                    item.heads.push_back(h);
                    item.adjust += adjust;
                }
                writeReceiptItemOrRefuse(cnn, posting, item);
                // The mark is written at every save, also for a bill made by an earlier one.
                // Without it the next correction would treat the bill as an ordinary one, and
                // deleting the receipt would leave the bill behind.
                if (made) {
                    // A bill the receipt made is kept with it even when nothing is paid on it.
                    if (item.adjust.isZero())
                        cnn.exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, pcode, Todate, Remarks, Gross, "
                                                "Paid, Dues, Adjust, Newbill) VALUES (?, ?, 'M', ?, ?, ?, ?, ?, ?, ?, 0, 1)"),
                                 {r.number, now.sno, r.voucherNo, r.account, now.sdate, item.particulars, item.gross, item.paid,
                                  item.dues});
                    else
                        cnn.exec(QStringLiteral("UPDATE Moneydetail SET Newbill = 1 WHERE Sno = ? AND Tono = ? AND upper(trim(Type)) = 'M'"),
                                 {r.number, now.sno});
                }
            }
            // The items share the receipt's one adjustment voucher, whose lines each item's
            // write replaced: it is posted again whole, the student's credit of everything
            // paid and one debit per fee-head account, summed over the bills.
            postReceiptVoucher(cnn, posting, r.voucherNo);
            // Bills made earlier whose month left the receipt.
            for (qint64 sno : madeEarlier)
                if (!monthsKept.count(sno))
                    removeMadeBill(cnn, sno, r.number);

            const FeeReceiptTotals t = totalsOf(r.lines);
            const QString mop = paymentModeLetter(r.mode);
            // The order of these values must match both the UPDATE text and the column list below.
            // Changestamp and the number in the UPDATE are not among them; writeMoneyRow gets the
            // number separately and returns the stamp.
            db::Params values{r.date,          r.account,          r.classCode,         r.sectionCode,    r.admissionNo,
                              r.fromDate,      r.toDate,           textOrNull(mop),     textOrNull(r.modeNo), dateOrNull(r.modeDate),
                              textOrNull(r.modeBank), r.modeAmount, dateOrNull(r.clearDate), t.paid, t.dues, t.paid,
                              textOrNull(r.voucherNo), textOrNull(r.remarks)};
            // The new stamp goes back into the caller's receipt, so the same receipt can be
            // corrected again without being loaded first.
            r.stamp = writeMoneyRow(cnn,
                          {exists, r.number, values,
                           QStringLiteral("UPDATE [Money] SET Sdate = ?, Pcode = ?, Classcode = ?, Sectioncode = ?, Admissionno = ?, "
                                          "Fromdate = ?, Todate = ?, Mop = ?, Mopno = ?, Mopdate = ?, Mopbank = ?, Mopamount = ?, Cleardate = ?, Amount = ?, "
                                          "Payable = ?, Adjustable = ?, Fromno = ?, Remarks = ?, Changestamp = ? WHERE Sno = ?"),
                           QStringLiteral("Sno, Sdate, Pcode, Classcode, Sectioncode, Admissionno, Fromdate, Todate, "
                                          "Mop, Mopno, Mopdate, Mopbank, Mopamount, Cleardate, Amount, Payable, Adjustable, Fromno, "
                                          "Remarks"),
                           kMonthlyFeeReceiptLogType},
                          r.userName);
            tx.commit();
        });
    } catch (...) {
        // The hold is about to be given back, so a number reserved by this call must not stay on
        // the receipt: the next attempt has to see a blank one and reserve again. A number the
        // caller brought along is not cleared.
        if (needVoucher)
            r.voucherNo.clear();
        release();
        throw;
    }
    // Given back only after the commit; until then the hold alone keeps the number from being
    // reserved elsewhere.
    release();
}

namespace {

// The deletion in one transaction.
bool deleteMonthlyReceipt(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp)
{
    // False means there was no such receipt to delete; a receipt of the other kind or a bill paid
    // by someone else is refused with an exception. With a stamp the receipt is taken as the clerk
    // saw it, without one as it is stored.
    db::Transaction tx(cnn);
    if (!(shownStamp ? takeShownReceipt(cnn, number, *shownStamp) : takeStoredReceipt(cnn, number)))
        return false;
    auto stored = cnn.query(QStringLiteral("SELECT Admissionno, Pcode, Fromdate FROM [Money] WHERE Sno = ?"), {number});
    if (!stored.next())
        return false;
    if (stored.date("Fromdate").isNull())
        throw ReceiptRefused(kUseOtherReceiptMessage);
    const std::set<qint64> made = billsMadeBy(cnn, number);
    // The copy holds the bills the receipt made, which go with it.
    common::RecycleCopy copy = receiptRecycleCopy(kMonthlyFeeReceiptBinLocation, number);
    for (qint64 sno : made) {
        copy.details.push_back({QStringLiteral("StudentFeestruct"), QStringLiteral("Sno"), 1, QString::number(sno)});
        copy.details.push_back({QStringLiteral("StudentFeestructdetail"), QStringLiteral("Sno"), 1, QString::number(sno)});
    }
    // The copy is made while the receipt's payments still stand on the bills, because the restore
    // expects to find the bills in that state.
    common::SaveToRecycleBin(cnn, copy);
    // Payments are undone before the bills go, since removeMadeBill refuses a bill that still
    // shows a paid amount. If it refuses because of another receipt, the exception leaves before
    // the commit, and the deletion is dropped as a whole.
    TakeBackReceiptItems(cnn, number, stored.integer("Admissionno"), stored.integer("Pcode"));
    for (qint64 sno : made)
        removeMadeBill(cnn, sno, number);
    deleteMoneyRow(cnn, number, kMonthlyFeeReceiptLogType);
    tx.commit();
    return true;
}

} // namespace

bool DeleteMonthlyFeeReceipt(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp)
{
    // Every repeat opens its own transaction and reads the receipt and its bills again, so nothing
    // from a failed run is carried over.
    return db::retrying(cnn, [&] { return deleteMonthlyReceipt(cnn, number, shownStamp); });
}

// Expects the receipt, its items and the bills it made to be back in their tables already, and
// rebuilds only what follows from them. It opens no transaction of its own, and does nothing when
// the number is not a monthly receipt.
void RestoreMonthlyFeeReceiptPostings(db::Connection &cnn, qint64 number)
{
    std::optional<MonthlyFeeReceipt> r = LoadMonthlyFeeReceipt(cnn, number);
    if (!r)
        return;
    TakeBackAdjustmentVoucherNos(cnn, number, r->voucherNo);
    // The bills it made are back as the delete found them, holding this receipt's
    // payment alone (a bill paid by anything else is not deleted with it): they start
    // unpaid, with their ledger lines, and the items pay them again.
    const std::set<qint64> made = billsMadeBy(cnn, number);
    for (qint64 sno : made) {
        // Header and lines must both be cleared before the replay: a bill restored with 500 paid
        // would otherwise have the same 500 added again and show 1000.
        cnn.exec(QStringLiteral("UPDATE StudentFeestruct SET Paid = 0 WHERE Sno = ?"), {sno});
        cnn.exec(QStringLiteral("UPDATE StudentFeestructdetail SET Paid = 0 WHERE Sno = ?"), {sno});
        PostDemandBillLedgerLine(cnn, sno);
    }
    const ReceiptPosting posting{r->number, r->admissionNo, r->account, r->date, paymentRemark(r->mode, r->modeNo)};
    ReplayReceiptItems(cnn, posting);
    // The mark is set after the replay, so that it stands on the item rows the replay leaves. A
    // later delete or correction then still finds the bills this receipt made.
    for (qint64 sno : made)
        cnn.exec(QStringLiteral("UPDATE Moneydetail SET Newbill = 1 WHERE Sno = ? AND Tono = ? AND upper(trim(Type)) = 'M'"),
                 {number, sno});
    // Comes last because it sums the payments per fee head over all bills, which have to be in
    // place by then.
    postReceiptVoucher(cnn, posting, r->voucherNo);
}

} // namespace raridi::fees
