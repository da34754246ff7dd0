#include "fees/ModSFeeReceipt.h"

#include "common/DocumentIdentity.h"

#include "accounts/DocumentPostings.h"
#include "accounts/LedgerLines.h"
#include "accounts/Postings.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DocumentIdentity.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/UserLog.h"
#include "db/Schema.h"
#include "db/TakeForChange.h"
#include "masters/RowReading.h"

#include <algorithm>
#include <cmath>

namespace raridi::fees {

namespace {

QString up(const QString &s)
{
    return s.trimmed().toUpper();
}

db::Param textOrNull(const QString &s)
{
    return s.trimmed().isEmpty() ? db::Param() : db::Param(s.trimmed());
}

} // namespace

// ---- Open items ---------------------------------------------------------------------------

std::vector<OpenItem> ListStudentOpenItems(db::Connection &cnn, qint64 admissionNo, qint64 account)
{
    std::vector<OpenItem> items;
    auto take = [&](const QString &type, const QString &sql, const db::Params &params, auto particulars) {
        auto rs = cnn.query(sql, params);
        while (rs.next()) {
            OpenItem it;
            it.type = type;
            it.number = rs.integer("n");
            it.date = rs.date("d");
            it.gross = rs.money("gross");
            it.paid = rs.money("paid");
            it.particulars = particulars(rs, it.number);
            items.push_back(std::move(it));
        }
    };
    if (admissionNo > 0) {
        take(QStringLiteral("A"),
             QStringLiteral("SELECT a.Admissionno AS n, a.Admissiondate AS d, f.NetAmount AS gross, COALESCE(f.Paid, 0) AS paid "
                            "FROM Admissionfee f JOIN Admission a ON a.Admissionno = f.Admissionno "
                            "WHERE f.Admissionno = ? AND f.NetAmount > COALESCE(f.Paid, 0)"),
             {admissionNo}, [](const db::Recordset &, qint64) { return QStringLiteral("ADMISSION FEE"); });
        take(QStringLiteral("OS"),
             QStringLiteral("SELECT Sno AS n, MIN(Sdate) AS d, SUM(Dramount) AS gross, SUM(COALESCE(Paid, 0)) AS paid "
                            "FROM Openingbalance WHERE Admissionno = ? AND upper(Type) = 'S' GROUP BY Sno "
                            "HAVING SUM(Dramount) > SUM(COALESCE(Paid, 0))"),
             {admissionNo}, [](const db::Recordset &, qint64 n) { return QStringLiteral("INVOICE - ") + QString::number(n); });
        take(QStringLiteral("OM"),
             QStringLiteral("SELECT o.Sno AS n, MIN(o.Sdate) AS d, MAX(m.FeeMonthname) AS month, SUM(o.Dramount) AS gross, "
                            "SUM(COALESCE(o.Paid, 0)) AS paid FROM Openingbalance o LEFT JOIN FeeMonth m "
                            "ON m.FeeMonthno = o.Feemonth WHERE o.Admissionno = ? AND upper(o.Type) = 'M' "
                            "GROUP BY o.Sno HAVING SUM(o.Dramount) > SUM(COALESCE(o.Paid, 0))"),
             {admissionNo}, [](const db::Recordset &rs, qint64) {
                 const QString month = rs.text("month");
                 return month.isEmpty() ? QString() : QStringLiteral("OP.BAL- FEE OF ") + month;
             });
    }
    if (account > 0)
        take(QStringLiteral("S"),
             QStringLiteral("SELECT Sno AS n, Sdate AS d, Payable AS gross, COALESCE(Paid, 0) AS paid FROM Sale "
                            "WHERE Pcode = ? AND Payable > COALESCE(Paid, 0)"),
             {account}, [](const db::Recordset &, qint64 n) { return QStringLiteral("SALE INVOICE - ") + QString::number(n); });
    if (admissionNo > 0)
        take(QStringLiteral("M"),
             QStringLiteral("SELECT s.Sno AS n, s.Sdate AS d, m.FeeMonthname AS month, s.Gross AS gross, "
                            "COALESCE(s.Paid, 0) AS paid FROM StudentFeestruct s JOIN FeeMonth m ON m.FeeMonthno = s.Feemonth "
                            "WHERE s.Admissionno = ? AND s.Gross > COALESCE(s.Paid, 0)"),
             {admissionNo}, [](const db::Recordset &rs, qint64) { return QStringLiteral("FEE OF ") + rs.text("month"); });
    std::stable_sort(items.begin(), items.end(), [](const OpenItem &a, const OpenItem &b) {
        if (a.date != b.date)
            return a.date < b.date;
        return a.number < b.number;
    });
    if (admissionNo > 0) {
        auto rs = cnn.query(QStringLiteral("SELECT s.Kind, s.Sno, s.Paidbefore FROM ") + openingCreditSharesSql(true)
                                + QStringLiteral(" s WHERE s.Paidbefore > 0"),
                            {admissionNo, admissionNo});
        while (rs.next()) {
            const QString type = QLatin1Char('O') + rs.text(0);
            const qint64 number = rs.integer(1);
            for (OpenItem &it : items)
                if (it.type == type && it.number == number) {
                    it.paidBefore = rs.money(2);
                    it.paid += it.paidBefore;
                }
        }
        items.erase(std::remove_if(items.begin(), items.end(), [](const OpenItem &it) { return !(it.dues() > Money()); }),
                    items.end());
    }
    return items;
}

Money openingItemsDues(db::Connection &cnn, qint64 admissionNo)
{
    auto rs = cnn.query(QStringLiteral("SELECT o.Dues FROM ") + accounts::openingItemsDuesByPupilSql()
                            + QStringLiteral(" o WHERE o.Admissionno = ?"),
                        {admissionNo});
    return rs.next() ? rs.money(0) : Money();
}

ReceiptItem receiptItemFrom(const OpenItem &open)
{
    ReceiptItem item;
    item.type = open.type;
    item.number = open.number;
    item.date = open.date;
    item.particulars = open.particulars;
    item.gross = open.gross;
    item.paid = open.paid;
    item.dues = open.dues();
    return item;
}

std::vector<std::optional<Money>> SpreadAdjustAmountOverDues(const std::vector<Money> &dues, Money amount)
{
    std::vector<std::optional<Money>> out;
    Money rest = amount;
    for (const Money &d : dues) {
        if (!(rest > Money())) {
            out.push_back(std::nullopt);
        } else if (d >= rest) {
            out.push_back(rest);
            rest = Money();
        } else {
            out.push_back(d);
            rest -= d;
        }
    }
    return out;
}

std::vector<ItemHead> SourceItemHeads(db::Connection &cnn, const SourceDocument &doc)
{
    const QString t = up(doc.type);
    QString sql;
    db::Params params;
    if (t == QLatin1String("A")) {
        sql = QStringLiteral("SELECT l.Fee AS head, p.Pname AS name, SUM(l.Charge) AS charge, SUM(COALESCE(l.Paid, 0)) AS paid "
                             "FROM AdmissionFeedetail l JOIN Party p ON p.Pcode = l.Fee "
                             "WHERE l.Admissionno = ? AND l.Charge > COALESCE(l.Paid, 0) GROUP BY l.Fee, p.Pname ORDER BY p.Pname, l.Fee");
        params = {doc.number};
    } else if (t == QLatin1String("M")) {
        sql = QStringLiteral("SELECT l.Feeno AS head, p.Pname AS name, SUM(l.Amount) AS charge, SUM(COALESCE(l.Paid, 0)) AS paid "
                             "FROM StudentFeestructdetail l JOIN Party p ON p.Pcode = l.Feeno "
                             "WHERE l.Sno = ? AND l.Amount > COALESCE(l.Paid, 0) GROUP BY l.Feeno, p.Pname ORDER BY p.Pname, l.Feeno");
        params = {doc.number};
    } else if (t == QLatin1String("OM")) {
        sql = QStringLiteral("SELECT l.Feeno AS head, p.Pname AS name, SUM(l.Dramount) AS charge, SUM(COALESCE(l.Paid, 0)) AS paid "
                             "FROM Openingbalance l JOIN Party p ON p.Pcode = l.Feeno WHERE l.Sno = ? AND l.Admissionno = ? "
                             "AND upper(l.Type) = 'M' AND l.Dramount > COALESCE(l.Paid, 0) GROUP BY l.Feeno, p.Pname ORDER BY p.Pname, l.Feeno");
        params = {doc.number, doc.admissionNo};
    } else {
        return {};
    }
    std::vector<ItemHead> heads;
    auto rs = cnn.query(sql, params);
    while (rs.next()) {
        ItemHead h;
        h.feeHead = rs.integer("head");
        h.name = rs.text("name");
        h.gross = rs.money("charge");
        h.paid = rs.money("paid");
        h.dues = h.gross - h.paid;
        heads.push_back(std::move(h));
    }
    if (t == QLatin1String("OM") && !heads.empty()) {
        // The old bill's share of her opening credits is paid on its heads, and a head it
        // settles is no longer open.
        for (const auto &[head, share] : openingCreditOnHeads(cnn, doc))
            for (ItemHead &h : heads)
                if (h.feeHead == head) {
                    h.paid += share;
                    h.dues -= share;
                }
        heads.erase(std::remove_if(heads.begin(), heads.end(), [](const ItemHead &h) { return !(h.dues > Money()); }),
                    heads.end());
    }
    return heads;
}

void SpreadFeeHeadAdjustAmount(std::vector<ItemHead> &heads, Money amount)
{
    std::vector<Money> dues;
    for (const ItemHead &h : heads)
        dues.push_back(h.dues);
    // A negative amount falls whole on the first head, as typed.
    if (amount.isNegative()) {
        for (size_t i = 0; i < heads.size(); ++i)
            heads[i].adjust = i == 0 ? amount : Money();
        return;
    }
    const auto spread = SpreadAdjustAmountOverDues(dues, amount);
    for (size_t i = 0; i < heads.size(); ++i)
        heads[i].adjust = spread[i].value_or(Money());
}

// ---- Late fine ----------------------------------------------------------------------------

std::optional<LateFinePlanRule> ReadFeeLateFinePlan(db::Connection &cnn)
{
    auto rs = cnn.query(QStringLiteral("SELECT Account, FinePerday, FinePerdayPeriod, MaxFineAmt, MaxFineAmtPeriod "
                                       "FROM LateFinePlan WHERE PlanFor = 'F'"));
    if (!rs.next())
        return std::nullopt;
    LateFinePlanRule p;
    masters::readFields(rs, p.account, p.finePerDay, p.perDayPeriod, p.blockFine, p.blockPeriod);
    return p;
}

ItemLateFine LateFineFor(const LateFinePlanRule &plan, qint64 days)
{
    ItemLateFine f;
    f.account = plan.account;
    f.dueDays = days;
    if (plan.perDayPeriod >= days || !(plan.blockFine > Money()) || plan.blockPeriod <= 0) {
        f.rate = plan.finePerDay;
        f.period = QStringLiteral("1 Day");
        f.amount = plan.finePerDay * days;
    } else {
        const qint64 blocks = (days + plan.blockPeriod - 1) / plan.blockPeriod;
        f.rate = plan.blockFine;
        f.period = QStringLiteral("<=") + QString::number(plan.blockPeriod) + QStringLiteral(" Days");
        f.amount = plan.blockFine * blocks;
    }
    if (!(f.amount > Money()))
        f.amount = Money();
    f.paid = f.amount;
    return f;
}

std::optional<ItemLateFine> ComputeItemLateFine(db::Connection &cnn, const QString &type, qint64 number,
                                                qint64 admissionNo, const Date &receiptDate)
{
    const auto plan = ReadFeeLateFinePlan(cnn);
    if (!plan)
        return std::nullopt;
    const QString t = up(type);
    QString sql;
    db::Params params{number};
    if (t == QLatin1String("A")) {
        sql = QStringLiteral("SELECT Admissiondate AS d FROM Admission WHERE Admissionno = ?");
    } else if (t == QLatin1String("M")) {
        sql = QStringLiteral("SELECT COALESCE(Duedate, Sdate) AS d FROM StudentFeestruct WHERE Sno = ?");
    } else if (t == QLatin1String("OM")) {
        // A carried bill's rows keep its dates themselves, whichever closing carried them
        // (a bill carried twice has no OpFee row), under the pupil's own number (numbers
        // repeat across pupils). A bill entered at admission (Posted 1, or 2 once a closing
        // carried it on) has no late fine.
        sql = QStringLiteral("SELECT MIN(COALESCE(duedate, Sdate)) AS d FROM Openingbalance WHERE Sno = ? AND "
                             "Admissionno = ? AND upper(Type) = 'M' AND COALESCE(Posted, 0) = 0 HAVING COUNT(*) > 0");
        params.push_back(admissionNo);
    } else {
        return std::nullopt;
    }
    auto rs = cnn.query(sql, params);
    if (!rs.next())
        return std::nullopt;
    const Date due = rs.date("d");
    const qint64 days = due.isNull() || receiptDate.isNull() ? 0 : due.daysTo(receiptDate);
    ItemLateFine f = LateFineFor(*plan, days);
    f.dueDate = due;
    return f;
}

// ---- The receipt -------------------------------------------------------------------------

QString paymentModeLetter(const QString &mode)
{
    return accounts::receiptModeLetter(mode);
}

QString paymentModeName(const QString &letter)
{
    return accounts::receiptModeName(letter);
}

QString paymentRemark(const QString &mode, const QString &modeNo)
{
    return accounts::receiptPaymentRemarks(paymentModeLetter(mode), modeNo);
}

std::optional<MoneyReceipt> LoadMoneyReceipt(db::Connection &cnn, qint64 number)
{
    // The header and its items of one moment: never a header from before another
    // desktop's save with the items from after it. Inside a transaction (a restore) the
    // transaction holds what it reads.
    std::optional<db::ReadSnapshot> moment;
    if (!cnn.inTransaction())
        moment.emplace(cnn);
    auto rs =
        cnn.query(QStringLiteral("SELECT Sno, Sdate, Admissionno, Pcode, Classcode, Sectioncode, Mop, Mopno, Mopdate, "
                                 "Mopbank, Amount, Payable, Balance, Adjustable, Fromno, Remarks, Bankdeposit, Mno, "
                                 "Bankaccno, Vchtype, Username, Fromdate, COALESCE(Changestamp, 0) FROM [Money] WHERE Sno = ?"),
                  {number});
    if (!rs.next())
        return std::nullopt;
    MoneyReceipt r;
    masters::readFields(rs, r.number, r.date, r.admissionNo, r.account, r.classCode, r.sectionCode);
    r.mode = paymentModeName(rs.text(6));
    masters::readFieldsFrom(rs, 7, r.modeNo, r.modeDate, r.modeBank, r.amount, r.payable, r.balance, r.adjustable,
                            r.fromNo, r.remarks, r.bankDeposit);
    r.depositVoucher = rs.text(17).trimmed();
    masters::readFieldsFrom(rs, 18, r.bankAccount, r.voucherType, r.userName, r.fromDate, r.stamp);
    r.items = LoadReceiptItems(cnn, number);
    return r;
}

namespace {

void removeDepositVoucher(db::Connection &cnn, const QString &mno)
{
    if (mno.trimmed().isEmpty())
        return;
    accounts::removeVoucherLines(cnn, mno);
    cnn.exec(QStringLiteral("DELETE FROM Voucher WHERE upper(Mno) = upper(?)"), {mno.trimmed()});
}

// Rebuilds the receipt's bank-deposit voucher (a debit of the bank account, a credit of
// the voucher type's account, cash when it has none). A missing voucher type keeps the
// earlier voucher and its number. Numbers newly reserved are put in `reserved`.
void postBankDepositVoucher(db::Connection &cnn, MoneyReceipt &r, QStringList &reserved)
{
    if (!r.bankDeposit) {
        removeDepositVoucher(cnn, r.depositVoucher);
        r.depositVoucher.clear();
        return;
    }
    auto vt = cnn.query(QStringLiteral("SELECT Prefix, Startno, Optype FROM Vchtype WHERE Sno = ?"), {r.voucherType});
    if (!vt.next())
        return;
    const QString prefix = vt.text("Prefix").trimmed();
    qint64 start = vt.integer("Startno");
    const qint64 creditAccount = vt.integer("Optype") > 0 ? vt.integer("Optype") : 1;
    QString mno = r.depositVoucher.trimmed();
    if (mno.isEmpty()) {
        const auto n = common::ReserveNextPrefixedNumber(prefix, QStringLiteral("Mno"), QStringLiteral("Voucher"), start, cnn);
        if (!n)
            throw ReceiptRefused("Bank Deposit Voucher No. Could Not Be Reserved ???");
        mno = *n;
        reserved << mno;
    }
    removeDepositVoucher(cnn, mno);
    const auto line = [&](qint64 account, Money debit, Money credit, const QString &side) {
        return accounts::Posting{.account = account, .reference = mno, .date = r.date, .debit = debit, .credit = credit,
                                 .kind = accounts::PostingKind::Deposit, .side = side, .voucherType = r.voucherType};
    };
    accounts::add(cnn, {line(r.bankAccount, r.adjustable, Money(), QStringLiteral("DR")),
                        line(creditAccount, Money(), r.adjustable, QStringLiteral("CR"))});
    const QString mop = paymentModeLetter(r.mode);
    cnn.exec(QStringLiteral("INSERT INTO Voucher (Mno, Mdate, Mop, Mopno, mopdate, mopbank, noitem, Vchtype, Narration) "
                            "VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?)"),
             {mno, r.date, textOrNull(mop), textOrNull(r.modeNo), r.modeDate, textOrNull(r.modeBank), r.voucherType,
              QStringLiteral("By Fee Receipt No - ") + QString::number(r.number)});
    r.depositVoucher = mno;
}

} // namespace

void refuseReceiptWithoutNumberOrAccount(qint64 number, qint64 account)
{
    if (number <= 0)
        throw ReceiptRefused("Serial No. Cannot Be Zero ???");
    if (account <= 0)
        throw ReceiptRefused("Student Has No Ledger Account ???");
}

bool takeStoredReceipt(db::Connection &cnn, qint64 number)
{
    return db::takeForChange(cnn, QStringLiteral("[Money]"), QStringLiteral("Sno"), QStringLiteral("Sno = ?"), {number});
}

bool takeShownReceipt(db::Connection &cnn, qint64 number, qint64 shownStamp)
{
    const db::Taken taken =
        db::takeAsShown(cnn, QStringLiteral("[Money]"), QStringLiteral("Sno"), QStringLiteral("Sno = ?"), {number}, shownStamp);
    if (taken == db::Taken::Changed)
        throw ReceiptRefused(receiptChangedMeanwhile(number).toStdString());
    return taken == db::Taken::AsShown;
}

QString receiptChangedMeanwhile(qint64 number)
{
    return db::changedOnAnotherDesktop(QStringLiteral("Receipt %1").arg(number));
}

QString receiptItemsOffTotal(Money adjusted, Money items)
{
    return QStringLiteral("The Receipt's Adjusted Amount %1 Is Not The Total Of Its Items %2 ???")
        .arg(adjusted.toString(), items.toString());
}

QString receiptDeletedMeanwhile(qint64 number)
{
    return QStringLiteral("Receipt %1 was deleted on another desktop meanwhile ???").arg(number);
}

void refuseStoredAgainstSave(bool exists, ReceiptSave how, qint64 number)
{
    if (how == ReceiptSave::New && exists)
        throw ReceiptRefused(common::alreadySavedMessage(QString::number(number)).toStdString());
    if (how == ReceiptSave::Modify && !exists)
        throw ReceiptRefused(receiptDeletedMeanwhile(number).toStdString());
}

void writeReceiptItemOrRefuse(db::Connection &cnn, const ReceiptPosting &posting, const ReceiptItem &item)
{
    try {
        WriteReceiptItem(cnn, posting, item);
    } catch (const DuesExceeded &e) {
        throw ReceiptRefused(QStringLiteral("%1: %2").arg(item.particulars, QString::fromUtf8(e.what())).toStdString());
    } catch (const std::invalid_argument &e) {
        throw ReceiptRefused(QStringLiteral("%1: %2").arg(item.particulars, QString::fromUtf8(e.what())).toStdString());
    }
}

qint64 writeMoneyRow(db::Connection &cnn, const MoneyRowWrite &row, QString &userName)
{
    // The row's new stamp goes with the row's own statement.
    const qint64 stamp = db::newChangeStamp();
    if (row.exists) {
        db::Params p = row.values;
        p.push_back(stamp);
        p.push_back(row.number);
        cnn.execLater(row.updateSql, p);
    } else {
        db::Params p{row.number};
        p.insert(p.end(), row.values.begin(), row.values.end());
        p.push_back(common::app().currentUser);
        p.push_back(stamp);
        QString columns = row.insertColumns + QStringLiteral(", Username, Changestamp");
        // The file the receipt is made in, named by the save itself (empty in a file not
        // given its identity yet: the opening and the import give it): the data file refuses
        // a receipt inserted without it (an earlier release's desktop, which numbers after
        // a receipt an import brought) where its number follows such a receipt.
        if (db::Schema::hasColumn(cnn, QStringLiteral("Money"), QStringLiteral("Madein"))) {
            columns += QStringLiteral(", Madein");
            p.push_back(common::ReadDataFileIdentity(cnn));
        }
        QStringList marks;
        for (std::size_t i = 0; i < p.size(); ++i)
            marks << QStringLiteral("?");
        cnn.execLater(QStringLiteral("INSERT INTO [Money] (%1) VALUES (%2)").arg(columns, marks.join(QStringLiteral(", "))), p);
        userName = common::app().currentUser;
    }
    common::WriteUserLog(cnn, QString::fromLatin1(row.logType), row.number,
                         row.exists ? common::UserLogAction::Modified : common::UserLogAction::Created);
    return stamp;
}

void deleteMoneyRow(db::Connection &cnn, qint64 number, const char *logType)
{
    cnn.exec(QStringLiteral("DELETE FROM [Money] WHERE Sno = ?"), {number});
    common::WriteUserLog(cnn, QString::fromLatin1(logType), number, common::UserLogAction::Deleted);
}

void SaveMoneyReceipt(db::Connection &cnn, MoneyReceipt &r, ReceiptSave how)
{
    refuseReceiptWithoutNumberOrAccount(r.number, r.account);
    if (r.amount.isZero())
        throw ReceiptRefused("Receipt Amount Cannot Be Zero ???");
    // The money taken is at least 0.01; the figures beside it (what was to pay, the
    // balance, the adjusted total) may be nil or negative, never beyond the largest amount.
    if (const QString why = common::amountRefusal(r.amount); !why.isEmpty())
        throw ReceiptRefused(why.toStdString());
    for (const Money m : {r.payable, r.balance, r.adjustable})
        if (const QString why = common::amountRefusal(m, true, true); !why.isEmpty())
            throw ReceiptRefused(why.toStdString());
    Money itemsTotal;
    for (const ReceiptItem &item : r.items) {
        if (const QString why = common::amountRefusal(item.adjust, true); !why.isEmpty())
            throw ReceiptRefused(QStringLiteral("%1: %2").arg(item.particulars, why).toStdString());
        itemsTotal += item.adjust;
    }
    if (const QString why = common::documentDateRefusal(r.date, cnn); !why.isEmpty())
        throw ReceiptRefused(why.toStdString());
    // What a receipt with items adjusted is what its items take: a receipt whose figures
    // come from two moments (or two desktops) is never stored.
    if (!r.items.empty() && itemsTotal != r.adjustable)
        throw ReceiptRefused(receiptItemsOffTotal(r.adjustable, itemsTotal).toStdString());
    // One transaction, run again from the receipt as given when it met another desktop's
    // save (db::retrying).
    const MoneyReceipt given = r;
    QStringList reserved;
    db::retrying(cnn, [&] {
        r = given;
        reserved.clear();
        db::Transaction tx(cnn);
        // The stored receipt is taken before its items are read: a second desktop
        // correcting or deleting it waits here, then reads what this one leaves. A
        // correction takes only the receipt it loaded.
        const bool taken = how == ReceiptSave::Modify ? takeShownReceipt(cnn, r.number, r.stamp) : takeStoredReceipt(cnn, r.number);
        auto stored = cnn.query(QStringLiteral("SELECT Admissionno, Pcode, Fromdate, Username, Mop FROM [Money] WHERE Sno = ?"),
                                {r.number});
        const bool exists = taken && stored.next();
        const QString earlierMop = exists ? stored.text("Mop") : QString();
        refuseStoredAgainstSave(exists, how, r.number);
        if (exists && !stored.date("Fromdate").isNull())
            throw ReceiptRefused("Use Monthly Fee Receipt For This Receipt ???");
        if (exists)
            TakeBackReceiptItems(cnn, r.number, stored.integer("Admissionno"), stored.integer("Pcode"));
        else
            // Rows left by older data under a number that has no receipt.
            TakeBackReceiptItems(cnn, r.number, r.admissionNo, r.account);

        // A mode that stores no letter keeps the receipt's earlier one: the lines are worded
        // by the letter the receipt keeps.
        const QString mop = paymentModeLetter(r.mode);
        const QString storedMop = mop.isEmpty() ? earlierMop : mop;
        const ReceiptPosting posting{r.number, r.admissionNo, r.account, r.date,
                                     accounts::receiptPaymentRemarks(storedMop, r.modeNo)};
        for (const ReceiptItem &item : r.items) {
            if (!(item.adjust > Money()))
                continue;
            writeReceiptItemOrRefuse(cnn, posting, item);
        }
        postBankDepositVoucher(cnn, r, reserved);

        db::Params values{r.date,
                          r.account,
                          r.classCode,
                          r.sectionCode,
                          r.admissionNo,
                          textOrNull(r.modeNo),
                          r.modeDate,
                          textOrNull(r.modeBank),
                          r.amount,
                          r.payable,
                          r.balance,
                          r.adjustable,
                          textOrNull(r.fromNo),
                          textOrNull(r.remarks),
                          r.bankDeposit ? 1 : 0,
                          textOrNull(r.depositVoucher),
                          r.bankAccount,
                          r.voucherType};
        values.push_back(textOrNull(mop));
        r.stamp = writeMoneyRow(cnn,
                      {exists, r.number, values,
                       QStringLiteral("UPDATE [Money] SET Sdate = ?, Pcode = ?, Classcode = ?, Sectioncode = ?, Admissionno = ?, "
                                      "Mopno = ?, Mopdate = ?, Mopbank = ?, Amount = ?, Payable = ?, Balance = ?, Adjustable = ?, "
                                      "Fromno = ?, Remarks = ?, Bankdeposit = ?, Mno = ?, Bankaccno = ?, Vchtype = ?, "
                                      "Mop = COALESCE(?, Mop), Changestamp = ? WHERE Sno = ?"),
                       QStringLiteral("Sno, Sdate, Pcode, Classcode, Sectioncode, Admissionno, Mopno, Mopdate, "
                                      "Mopbank, Amount, Payable, Balance, Adjustable, Fromno, Remarks, Bankdeposit, Mno, Bankaccno, "
                                      "Vchtype, Mop"),
                       kMoneyReceiptLogType},
                      r.userName);
        tx.commit();
    });
    for (const QString &mno : reserved)
        common::ReleaseReservation(QStringLiteral("Voucher"), mno, cnn);
}

bool DeleteMoneyReceipt(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp)
{
    return db::retrying(cnn, [&] {
        db::Transaction tx(cnn);
        if (!(shownStamp ? takeShownReceipt(cnn, number, *shownStamp) : takeStoredReceipt(cnn, number)))
            return false;
        auto stored = cnn.query(QStringLiteral("SELECT Admissionno, Pcode, Fromdate, Mno FROM [Money] WHERE Sno = ?"), {number});
        if (!stored.next())
            return false;
        if (!stored.date("Fromdate").isNull())
            throw ReceiptRefused("Use Monthly Fee Receipt For This Receipt ???");
        common::SaveToRecycleBin(cnn, receiptRecycleCopy(kMoneyReceiptBinLocation, number));
        TakeBackReceiptItems(cnn, number, stored.integer("Admissionno"), stored.integer("Pcode"));
        removeDepositVoucher(cnn, stored.text("Mno"));
        deleteMoneyRow(cnn, number, kMoneyReceiptLogType);
        tx.commit();
        return true;
    });
}

common::RecycleCopy receiptRecycleCopy(const char *location, qint64 number)
{
    const QString key = QStringLiteral("Sno");
    return {QString::fromLatin1(location), QString::number(number), key, 1, QStringLiteral("[Money]"),
            {{QStringLiteral("Moneydetail"), key, 1, {}}, {QStringLiteral("Moneydetail1"), key, 1, {}}}};
}

void RestoreMoneyReceiptPostings(db::Connection &cnn, qint64 number)
{
    std::optional<MoneyReceipt> r = LoadMoneyReceipt(cnn, number);
    if (!r)
        return;
    TakeBackAdjustmentVoucherNos(cnn, number);
    ReplayReceiptItems(cnn, {r->number, r->admissionNo, r->account, r->date, paymentRemark(r->mode, r->modeNo)});
    if (!r->bankDeposit || r->depositVoucher.isEmpty())
        return;
    // The deposit voucher comes back under its number, unless another voucher took it or
    // a screen holds it: taken by the rule of the numbers, as the vouchers take theirs.
    if (!common::TakeKeyInSave(cnn, QStringLiteral("Mno"), QStringLiteral("Voucher"), r->depositVoucher)
        || accounts::voucherHasLines(cnn, r->depositVoucher))
        throw db::Error(QStringLiteral("Bank Deposit Voucher No. %1 Is In Use").arg(r->depositVoucher));
    QStringList reserved;
    postBankDepositVoucher(cnn, *r, reserved);
}

void UndoUnsavedReceiptItems(db::Connection &cnn, qint64 number)
{
    if (number <= 0)
        return;
    db::Transaction tx(cnn);
    auto stored = cnn.query(QStringLiteral("SELECT Pcode FROM [Money] WHERE Sno = ?"), {number});
    if (stored.next())
        return;
    auto who = cnn.query(QStringLiteral("SELECT MAX(pcode) AS p FROM Moneydetail WHERE Sno = ?"), {number});
    const qint64 account = who.next() ? who.integer("p") : 0;
    qint64 admissionNo = 0;
    if (account > 0) {
        auto a = cnn.query(QStringLiteral("SELECT Admissionno FROM Admission WHERE Pcode = ?"), {account});
        if (a.next())
            admissionNo = a.integer("Admissionno");
    }
    TakeBackReceiptItems(cnn, number, admissionNo, account);
    tx.commit();
}

std::vector<ReceiptListRow> ListMoneyReceipts(db::Connection &cnn)
{
    return masters::readRows<ReceiptListRow>(
        cnn.query(QStringLiteral(
            "SELECT m.Sno, m.Sdate, a.Studentname, c.Class, s.[Section] AS sec, a.Registrationno, a.Rollno, "
            "m.Adjustable, m.Remarks FROM [Money] m JOIN Admission a ON a.Admissionno = m.Admissionno "
            "LEFT JOIN Class c ON c.Classcode = a.Classcode LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode "
            "WHERE m.Sdate IS NOT NULL ORDER BY m.Sdate, m.Sno")),
        [&](db::Recordset &rs) -> ReceiptListRow {
            return {rs.integer("Sno"), rs.date("Sdate"), rs.text("Studentname"), rs.text("Class"), rs.text("sec"),
                    rs.text("Registrationno"), rs.text("Rollno"), rs.money("Adjustable"), rs.text("Remarks")};
        });
}

qint64 NextReceiptNumberFloor(db::Connection &cnn, qint64 startNumber)
{
    qint64 next = common::GetNextNumber(QStringLiteral("Sno"), QStringLiteral("Money"), cnn);
    // This file's own series (common/DocumentIdentity.h): the receipts the import brought
    // from another counter keep the numbers of that counter's series, and are not followed
    // here (else each counter would go on from the other's highest, and the two series
    // would meet).
    if (next > 1 && common::BroughtByAnImport(cnn, next - 1))
        next = common::GetNextNumber(QStringLiteral("Sno"), QStringLiteral("Money"),
                                     common::NumberSeries{QStringLiteral("own receipts"), common::OwnReceiptCondition(cnn), {}},
                                     cnn);
    return std::max(next, startNumber);
}

namespace {

qint64 nextFreeReceiptNumber(db::Connection &cnn, qint64 from)
{
    return common::FirstFreeNumber(QStringLiteral("Sno"), QString::fromLatin1(kReceiptReservationTable), from, cnn);
}

} // namespace

qint64 TakeReceiptNumberInSave(db::Connection &cnn, qint64 shown, bool typed)
{
    qint64 taken = 0;
    const common::NumberedRow row{.keyColumn = QStringLiteral("Sno"),
                                  .table = QString::fromLatin1(kReceiptReservationTable),
                                  .after = shown,
                                  .unheld = shown,
                                  .typedByClerk = typed,
                                  // The counter's own series goes on from the number shown,
                                  // past the numbers stored above it, never after the
                                  // highest of another counter's series brought here.
                                  .firstFree = [&](qint64 from) { return nextFreeReceiptNumber(cnn, from); },
                                  .insert = [&](qint64 n) { taken = n; }};
    return common::InsertUnderFreeNumber(cnn, row) == 0 ? 0 : taken;
}

namespace {

qint64 reserveNextReceiptNumberOnce(db::Connection &cnn, qint64 startNumber)
{
    const QString table = QString::fromLatin1(kReceiptReservationTable);
    constexpr int kTries = 1000;
    common::noteReservationFailure(QString());
    qint64 n = 0;
    try {
        n = NextReceiptNumberFloor(cnn, startNumber);
    } catch (const db::Contention &) {
        throw;
    } catch (const db::Error &e) {
        // The highest receipt number could not be read: no number follows it.
        common::noteReservationFailure(e.message(), common::ReservationFailure::NotRead);
        return 0;
    }
    try {
        // The first number of the series from there on that no receipt has, whatever
        // the file holds above this file's own highest (another counter's receipts of
        // the same series brought by an import): found at once, never walked to.
        n = nextFreeReceiptNumber(cnn, n);
        for (int tries = 0; tries < kTries; ++tries) {
            // A number held already, by any run (this one's other window too), or saved
            // by another desktop since it was looked up, is not offered; the numbers held
            // together (an import's) are passed over in one step.
            n = common::FirstUnheldNumber(cnn, table, n);
            try {
                if (common::HoldNumberIfFree(QStringLiteral("Sno"), table, n, cnn))
                    return n;
            } catch (const db::UniqueViolation &) {
                // another run wrote its hold of the number at that moment
            }
            n = nextFreeReceiptNumber(cnn, n + 1);
        }
    } catch (const db::Contention &) {
        throw;
    } catch (const db::Error &e) {
        // A lost connection: not read; the file locked past its wait: busy.
        common::noteReservationFailure(e, common::ReservationFailure::NotWritten, cnn);
        if (common::isFileBusy(e, cnn))
            common::noteReservationFailure(common::fileBusyWords(QStringLiteral("receipt number")));
        return 0;
    }
    // Every number tried was held by another run or saved at that moment (numbers stored
    // are passed over at once, never counted here): the file busy with other desktops'
    // holds and saves.
    common::noteReservationFailure(common::fileBusyWords(QStringLiteral("receipt number")));
    return 0;
}

} // namespace

qint64 ReserveNextReceiptNumber(db::Connection &cnn, qint64 startNumber)
{
    // Each try outside a transaction: one that met another desktop's transaction is made
    // again, as the saves are (db::retrying); inside one, the caller's runs again.
    try {
        return db::retrying(cnn, [&] { return reserveNextReceiptNumberOnce(cnn, startNumber); });
    } catch (const db::Contention &e) {
        if (cnn.inTransaction())
            throw;
        common::noteReservationFailure(e, common::ReservationFailure::NotWritten, cnn);
        return 0;
    }
}

} // namespace raridi::fees
