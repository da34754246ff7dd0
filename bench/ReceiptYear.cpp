// Money receipts for a billed year (BenchData.h), in plain rows.

#include "BenchData.h"
#include "db/Money.h"

#include <QHash>
#include <map>

namespace raridi::bench {

namespace {

// Turns the paid amounts on demand bills and the charged admission fees into receipts with their
// items, fee-head lines and ledger lines. Everything is read into memory first, then the receipt
// lambda writes each receipt through four batches in one transaction. Bills come before admission
// fees, and both draw on one running receipt number. The fee heads' debits on a receipt add up to
// the student's single credit.
struct PaidLine {
    qint64 head = 0;
    Money paid;
};
// One demand bill; lines stays empty until the second query fills it, and a bill still empty then
// gets no receipt.
struct PaidBill {
    qint64 sno = 0, admissionNo = 0, classCode = 0, month = 0;
    Date date;
    QString monthName;
    std::vector<PaidLine> lines;
};
// One document settled by a receipt: type M with the bill's Sno in tono, or type A with the
// admission number.
struct Item {
    QString type;
    qint64 tono = 0;
    Date todate;
    QString remarks;
    std::vector<PaidLine> lines;
};

} // namespace

// Returns false with the exception's text when a query or write throws a std::exception; error may
// be null.
bool makeReceiptYear(db::Connection &cnn, QString *error)
{
    try {
        // The bills with something paid, by student and fee month, with their paid lines.
        std::vector<PaidBill> bills;
        // Bill Sno to its index in bills. An index stays valid while the vector grows, where a
        // pointer might not.
        QHash<qint64, size_t> at;
        // The order matters: the pairing below expects a student's next bill at i + 1. The left
        // join keeps bills whose month has no Feemonth row.
        auto bs = cnn.query(QStringLiteral(
            "SELECT b.Sno, b.Admissionno, b.Classcode, b.Feemonth, b.Sdate, f.Feemonthname FROM StudentFeestruct b "
            "LEFT JOIN Feemonth f ON f.Feemonthno = b.Feemonth ORDER BY b.Admissionno, b.Feemonth, b.Sno"));
        while (bs.next()) {
            at.insert(bs.integer(0), bills.size());
            bills.push_back({bs.integer(0), bs.integer(1), bs.integer(2), bs.integer(3), bs.date(4), bs.text(5), {}});
        }
        // Payment is judged by the lines, not by the bill's own Paid, so a bill with a null Paid
        // still gets receipts. Lines with null or zero Paid drop out.
        auto ls = cnn.query(QStringLiteral("SELECT Sno, Feeno, Paid FROM StudentFeestructdetail WHERE Paid > 0 ORDER BY Lineid"));
        while (ls.next())
            if (const auto it = at.constFind(ls.integer(0)); it != at.cend())
                bills[*it].lines.push_back({ls.integer(1), ls.money(2)});
        QHash<qint64, qint64> accounts, classes; // student -> own account, present class
        std::map<qint64, Date> admitted;
        auto as = cnn.query(QStringLiteral("SELECT Admissionno, Pcode, Admissiondate, Classcode FROM Admission"));
        while (as.next()) {
            accounts.insert(as.integer(0), as.integer(1));
            classes.insert(as.integer(0), as.integer(3));
            // A student without an admission date counts as admitted on 15 June 2024.
            admitted[as.integer(0)] = as.date(2).isNull() ? Date(2024, 6, 15) : as.date(2);
        }
        std::map<qint64, std::vector<PaidLine>> admissionFees;
        auto fs = cnn.query(QStringLiteral("SELECT Admissionno, Fee, Charge FROM AdmissionFeedetail WHERE Charge > 0 "
                                           "ORDER BY Lineno"));
        while (fs.next())
            admissionFees[fs.integer(0)].push_back({fs.integer(1), fs.money(2)});

        db::Transaction tx(cnn);
        db::Batch money(cnn, QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Pcode, Classcode, Admissionno, Amount, "
                                            "Payable, Adjustable, Mop, Username) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'C', 'BENCH')"));
        db::Batch items(cnn, QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, pcode, Todate, Remarks, "
                                            "Adjust) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        db::Batch heads(cnn, QStringLiteral("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) "
                                            "VALUES (?, ?, ?, ?, ?, ?)"));
        db::Batch ledger(cnn, QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Voucherno, Pcode, Dramount, Cramount, "
                                             "Remarks, Username) VALUES (?, ?, ?, ?, ?, ?, 'RECEIPT', 'BENCH')"));
        // Numbers are counted from 1 without looking at what Money already holds.
        qint64 next = 0;
        // Writes one receipt over one or more items, summing upwards: lines into the item's
        // Adjust, items into the receipt's total. Receipt 7 gets MADJ7 as its voucher number and
        // SMADJ7 as its Mno. A student missing from Admission gets account 0.
        auto receipt = [&](qint64 adm, qint64 cls, const Date &day, const std::vector<Item> &its) {
            const qint64 sno = ++next;
            const QString adj = QStringLiteral("MADJ%1").arg(sno);
            const qint64 pcode = accounts.value(adm);
            Money total;
            for (const Item &i : its) {
                Money sum;
                for (const PaidLine &l : i.lines) {
                    heads.add({sno, i.tono, i.type, l.head, l.paid, adj});
                    ledger.add({QStringLiteral("S") + adj, day, adj, l.head, l.paid, Money()});
                    sum += l.paid;
                }
                items.add({sno, i.tono, i.type, adj, pcode, i.todate, i.remarks, sum});
                total += sum;
            }
            ledger.add({QStringLiteral("S") + adj, day, adj, pcode, Money(), total});
            money.add({sno, day, pcode, cls, adm, total, total, total});
        };
        auto itemOf = [](const PaidBill &b, const std::vector<PaidLine> &lines) {
            return Item{QStringLiteral("M"), b.sno, b.date, QStringLiteral("FEE FOR ") + b.monthName, lines};
        };
        for (size_t i = 0; i < bills.size(); ++i) {
            const PaidBill &b = bills[i];
            // Nothing was paid on this bill.
            if (b.lines.empty())
                continue;
            // Every tenth student pays the first two months together.
            if (b.admissionNo % 10 == 0 && b.month == 1 && i + 1 < bills.size() &&
                bills[i + 1].admissionNo == b.admissionNo && bills[i + 1].month == 2 && !bills[i + 1].lines.empty()) {
                // Dated from the later bill, so the receipt precedes neither billing date if
                // months run forward. The extra ++i keeps that second bill from being receipted
                // again. This case is tested before the halving, so a paired bill is never split.
                const PaidBill &n = bills[i + 1];
                receipt(b.admissionNo, b.classCode, n.date.addDays(3), {itemOf(b, b.lines), itemOf(n, n.lines)});
                ++i;
                continue;
            }
            if (b.sno % 6 == 0) { // half now, the rest in the next month
                std::vector<PaidLine> first, rest;
                for (const PaidLine &l : b.lines) {
                    // The halves are rounded down and the remainder goes to the second receipt, so
                    // the two add up exactly: 10001 paise splits into 5000 and 5001.
                    const Money half = Money::fromPaise(l.paid.paise() / 2);
                    first.push_back({l.head, half});
                    rest.push_back({l.head, l.paid - half});
                }
                receipt(b.admissionNo, b.classCode, b.date.addDays(10), {itemOf(b, first)});
                receipt(b.admissionNo, b.classCode, b.date.addDays(40), {itemOf(b, rest)});
                continue;
            }
            // Spreads payment over 0 to 29 days after billing: Sno 47 pays 17 days later.
            receipt(b.admissionNo, b.classCode, b.date.addDays(b.sno % 30), {itemOf(b, b.lines)});
        }
        // These take the numbers after all the bill receipts, even where their dates are earlier.
        // The class is the student's present one, while bill receipts use the class on the bill.
        for (const auto &[adm, lines] : admissionFees) {
            const Date day = admitted.count(adm) ? admitted[adm] : Date(2024, 6, 15);
            receipt(adm, classes.value(adm), day, {Item{QStringLiteral("A"), adm, day, QStringLiteral("ADMISSION FEE"), lines}});
        }
        // Each batch is a savepoint inside the one made before it: the last made ends first.
        ledger.finish();
        heads.finish();
        items.finish();
        money.finish();
        tx.commit();
        return true;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace raridi::bench
