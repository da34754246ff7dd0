#pragma once
// The cash books' year: 3,334 students (or the given number), twelve monthly bills each
// (a debit on the student, five fee-head credits), every bill paid by its own receipt
// (Money, its item and five fee-head lines; the student's credit and the cash account's
// debit), and 4,000 entered expense vouchers (the expense account's debit, the cash
// account's credit): about 330,000 ledger lines. Bill k is paid by receipt k.
// It runs on the settings a new data file gets (the starter rows).

#include "BenchData.h"
#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"

namespace raridi::bench {

inline void makeCashYear(db::Connection &cnn, int students)
{
    // The fee heads', expenses' and students' accounts, through the account master's save.
    for (int h = 1; h <= 5; ++h)
        makeAccount(cnn, 100 + h, QStringLiteral("FEE HEAD %1").arg(h), 6, Date(2024, 4, 1), QStringLiteral("FH%1").arg(h));
    for (int e = 1; e <= 10; ++e)
        makeAccount(cnn, 200 + e, QStringLiteral("EXPENSE %1").arg(e), 8);
    for (int s = 1; s <= students; ++s)
        makeAccount(cnn, 1000 + s, QStringLiteral("STUDENT %1").arg(s), 2);
    db::Transaction tx(cnn);
    {
        db::Batch adm(cnn, QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Registrationno, Rollno, "
                                          "Classcode, Sectioncode, Pcode) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (int s = 1; s <= students; ++s) {
            const int pcode = 1000 + s;
            adm.add({s, QStringLiteral("STUDENT %1").arg(s), QStringLiteral("R-%1").arg(s), (s - 1) / 24 + 1, (s - 1) % 12 + 1,
                     ((s - 1) / 12) % 2 + 1, pcode});
        }
        adm.finish();
    }
    db::Batch lines(cnn, QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Voucherno, Pcode, Dramount, Cramount, Remarks, "
                                        "Vchtype) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Batch money(cnn, QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Admissionno, Classcode, Pcode, Amount) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"));
    db::Batch items(cnn, QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Remarks, Todate, Adjust) "
                                        "VALUES (?, ?, 'M', ?, ?, ?, ?)"));
    db::Batch heads(cnn, QStringLiteral("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust) VALUES (?, ?, 'M', ?, ?)"));
    db::Batch vouchers(cnn, QStringLiteral("INSERT INTO Voucher (Mno, Mdate, Vchtype, Narration) VALUES (?, ?, 1, ?)"));
    int bill = 0;
    for (int m = 1; m <= 12; ++m) {
        const Date billDay = Date(2024, 4, 1).addMonths(m - 1);
        for (int s = 1; s <= students; ++s) {
            ++bill;
            const int pcode = 1000 + s;
            const Money amount = Money::fromPaise(150000 + 500 * (s % 11));
            const Money part = amount.mulDiv(1, 5);
            const QString billNo = QString::number(bill);
            const QString remarks = QStringLiteral("FEE FOR MONTH %1").arg(m);
            lines.add({QStringLiteral("SMFEE") + billNo, billDay, billNo, pcode, amount, Money(), remarks, 0});
            for (int h = 1; h <= 5; ++h)
                lines.add({QStringLiteral("SMFEE") + billNo, billDay, billNo, 100 + h, Money(), part, remarks, 0});
            // Paid over the month's first 25 days.
            const Date paid = billDay.addDays(s % 25);
            const QString adj = QStringLiteral("MADJ") + billNo;
            money.add({bill, paid, s, (s - 1) % 12 + 1, pcode, part * 5});
            items.add({bill, bill, adj, remarks, billDay.monthEnd(), part * 5});
            for (int h = 1; h <= 5; ++h)
                heads.add({bill, bill, 100 + h, part});
            lines.add({QStringLiteral("S") + adj, paid, adj, pcode, Money(), part * 5, QStringLiteral("RECEIPT"), 0});
            lines.add({QStringLiteral("S") + adj, paid, adj, 1, part * 5, Money(), QStringLiteral("RECEIPT"), 0});
        }
    }
    for (int v = 1; v <= 4000; ++v) {
        const Date day = Date(2024, 4, 1).addDays(v % 365);
        const QString no = QStringLiteral("EXP%1").arg(v);
        const Money amount = Money::fromPaise(10000 + 137 * (v % 50));
        vouchers.add({no, day, QStringLiteral("EXPENSE %1").arg(v)});
        lines.add({no, day, no, 200 + (v % 10) + 1, amount, Money(), QStringLiteral("PAID"), 1});
        lines.add({no, day, no, 1, Money(), amount, QStringLiteral("PAID"), 1});
    }
    vouchers.finish();
    heads.finish();
    items.finish();
    money.finish();
    lines.finish();
    tx.commit();
}

} // namespace raridi::bench
