#pragma once
// The day books' documents over the cash books' year (bench/CashYear.h, run first): the
// bills kept as demand bills (bill k = receipt k's item), each student's admission fee
// (half of them half paid), 5,000 sales to students (every other one settled by a
// receipt of its own), 20 suppliers with 1,000 purchases and their payments, and 100
// employees (two service records each, a salary and a payment every month).

#include "BenchData.h"
#include "accounts/ModPartymaster.h"
#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"

#include <stdexcept>

namespace raridi::bench {

inline void makeDayBookYear(db::Connection &cnn, int students)
{
    // The suppliers' and employees' accounts, through the account master's save.
    for (int p = 1; p <= 20; ++p) {
        accounts::AccountEntry e;
        e.number = QString::number(500 + p);
        e.name = QStringLiteral("SUPPLIER %1").arg(p);
        e.address1 = QStringLiteral("MARKET");
        e.city = QStringLiteral("PUNE");
        e.groupCode = QStringLiteral("5");
        e.groupName = QStringLiteral("SUPPLIERS");
        e.creationDate = QStringLiteral("01/04/2024");
        if (accounts::SaveAccountRecord(cnn, e, true).status != masters::SaveOutcome::Saved)
            throw std::runtime_error("supplier account not saved");
    }
    for (int e = 1; e <= 100; ++e)
        makeAccount(cnn, 700 + e, QStringLiteral("EMPLOYEE %1").arg(e), 3);
    db::Transaction tx(cnn);
    cnn.exec(QStringLiteral("UPDATE Raridi SET PurAccno = 5, Employeeaccno = 3"));
    // The monthly bills as demand bills, bill k = receipt k's item.
    {
        db::Batch bills(cnn, QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross, Paid) "
                                            "VALUES (?, ?, ?, ?, ?, ?)"));
        db::Batch heads(cnn, QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount) VALUES (?, ?, ?)"));
        int bill = 0;
        for (int m = 1; m <= 12; ++m)
            for (int s = 1; s <= students; ++s) {
                ++bill;
                const Money amount = Money::fromPaise(150000 + 500 * (s % 11));
                bills.add({bill, Date(2024, 4, 1).addMonths(m - 1), s, m, amount, amount});
                for (int h = 1; h <= 5; ++h)
                    heads.add({bill, 100 + h, amount.mulDiv(1, 5)});
            }
        heads.finish();
        bills.finish();
    }
    // Admission fees, half paid.
    {
        db::Batch fees(cnn, QStringLiteral("INSERT INTO Admissionfee (Admissionno, NetAmount, Paid) VALUES (?, ?, ?)"));
        for (int s = 1; s <= students; ++s)
            fees.add({s, Money::fromPaise(500000), Money::fromPaise(s % 2 ? 500000 : 250000)});
        fees.finish();
        cnn.exec(QStringLiteral("UPDATE Admission SET Admissiondate = ?"), {Date(2024, 4, 1)});
    }
    // Sales to students; every other one settled by a receipt of its own.
    {
        db::Batch sales(cnn, QStringLiteral("INSERT INTO Sale (Sno, Sdate, Pcode, Payable, CurPaid) VALUES (?, ?, ?, ?, ?)"));
        db::Batch money(cnn, QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Admissionno) VALUES (?, ?, ?)"));
        db::Batch items(cnn, QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Adjust) VALUES (?, ?, 'S', ?)"));
        for (int k = 1; k <= 5000; ++k) {
            const int s = (k * 7) % students + 1;
            const Date day = Date(2024, 4, 1).addDays(k % 360);
            sales.add({k, day, 1000 + s, Money::fromPaise(40000), Money()});
            if (k % 2) {
                money.add({1000000 + k, day.addDays(3), s});
                items.add({1000000 + k, k, Money::fromPaise(40000)});
            }
        }
        items.finish();
        money.finish();
        sales.finish();
    }
    db::Batch lines(cnn, QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Voucherno, Pcode, Dramount, Cramount, Vchtype, "
                                        "Purchase) VALUES (?, ?, ?, ?, ?, ?, 0, ?)"));
    // Suppliers, their purchases and payments.
    {
        db::Batch purchases(cnn, QStringLiteral("INSERT INTO Purchase (Sno, Sdate, Pcode, Payable) VALUES (?, ?, ?, ?)"));
        for (int k = 1; k <= 1000; ++k) {
            const Date day = Date(2024, 4, 1).addDays(k % 360);
            const int party = 500 + k % 20 + 1;
            const Money amount = Money::fromPaise(250000 + k);
            purchases.add({k, day, party, amount});
            lines.add({QStringLiteral("SPURCHASE%1").arg(k), day, QString::number(k), party, Money(), amount, 1});
            lines.add({QStringLiteral("PAY%1").arg(k), day.addDays(5), QString::number(k), party, amount, Money(), 0});
        }
        purchases.finish();
    }
    // Employees: two service records, a salary and a payment every month.
    {
        db::Batch emp(cnn, QStringLiteral("INSERT INTO Empmaster (Empno, Empname, Cphone, Pcode) VALUES (?, ?, '9800', ?)"));
        db::Batch status(cnn, QStringLiteral("INSERT INTO EmpStatus (Sno, Empno, Fromdate, Department, Designation) "
                                             "VALUES (?, ?, ?, 1, ?)"));
        for (int e = 1; e <= 100; ++e) {
            const int pcode = 700 + e;
            emp.add({e, QStringLiteral("EMPLOYEE %1").arg(e), pcode});
            status.add({2 * e - 1, e, Date(2024, 4, 1), 1});
            status.add({2 * e, e, Date(2024, 10, 1), 2});
            for (int m = 0; m < 12; ++m) {
                const Date day = Date(2024, 4, 28).addMonths(m);
                lines.add({QStringLiteral("ESALARY%1").arg(e * 100 + m), day, QString::number(e), pcode, Money(),
                           Money::fromPaise(2500000), 0});
                lines.add({QStringLiteral("SAL%1").arg(e * 100 + m), day.addDays(3), QString::number(e), pcode,
                           Money::fromPaise(2400000), Money(), 0});
            }
        }
        status.finish();
        emp.finish();
    }
    lines.finish();
    tx.commit();
}

} // namespace raridi::bench
