#pragma once
// The school fee register's and the fee structure registers' tests stand on the
// registers' small school (RegistersFixture.h) with its fee heads (101 TUITION FEE,
// 102 BUS, 103 ANNUAL CHARGES, 104 BUS) and the year 01/04/2024 - 31/03/2025. Students,
// admission fees, bills and monthly fee structures come through the builders below.

#include "RegistersFixture.h"
#include "output/RegisterRows.h"

#include <QDate>
#include <vector>

namespace raridi::test {

class FeeRegisterTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        if (IsSkipped())
            return;
        feeMasters();
    }

    // A student of a class, admitted on a day.
    void admitOn(int adm, const char *name, int classCode, QDate day)
    {
        admit({adm, name, classCode, 1});
        cnn().exec(QStringLiteral("UPDATE Admission SET Admissiondate = ? WHERE Admissionno = ?"), {day, adm});
    }
    // The admission fee of a student: its lines (head, charge, paid).
    struct AdmissionLine {
        int head;
        const char *charge;
        const char *paid = "0";
    };
    void admissionFee(int adm, const std::vector<AdmissionLine> &lines)
    {
        Money total, paid;
        for (const AdmissionLine &l : lines) {
            cnn().exec(QStringLiteral("INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge, Paid) VALUES (?, ?, ?, ?)"),
                       {adm, l.head, rs(l.charge), rs(l.paid)});
            total += rs(l.charge);
            paid += rs(l.paid);
        }
        cnn().exec(QStringLiteral("INSERT INTO Admissionfee (Admissionno, Nitems, Total, Gross, NetAmount, Paid) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {adm, int(lines.size()), total, total, total, paid});
    }
    // A demand bill of a day, for the class it names.
    void billOn(int sno, int adm, int classCode, int month, QDate day, std::vector<FeeLine> lines)
    {
        bill({sno, adm, classCode, month, std::move(lines), QDate(2024, 4, 10), day});
    }

    // The fee register's school:
    //   1 ASHA (V) admitted 02/04/2024: ANNUAL 1000 paid 400, and a line of head 0 (50)
    //   2 RAVI (V)
    //   3 ASHA (V, a namesake) admitted 25/04/2024: TUITION 100
    //   5 ODD, now in VI, admitted 20/04/2024: ANNUAL 200; billed in V
    //   9 OLDIE (V) admitted 01/06/2023, before the year: TUITION 7777
    // Bills: 1 ASHA 01/04 (V): TUITION 500 paid 500, BUS(102) 200, ANNUAL 1000 paid 400
    //        (a bill half equal to her admission fee's); 2 RAVI 30/04: TUITION 500 paid
    //        100 and 77 under head 999 (no account); 3 ASHA(3) 01/05: TUITION 500;
    //        4 ODD 15/04, billed in V: BUS(104) 300 paid 300; 5 RAVI 05/04/2025 and
    //        6 ASHA(3) 31/03/2024, outside the year: 9999 and 8888.
    void feeRegisterSchool()
    {
        admitOn(1, "ASHA", 1, QDate(2024, 4, 2));
        admissionFee(1, {{103, "1000", "400"}, {0, "50"}});
        admitOn(2, "RAVI", 1, QDate(2024, 4, 2));
        admitOn(3, "ASHA", 1, QDate(2024, 4, 25));
        admissionFee(3, {{101, "100"}});
        admitOn(5, "ODD", 2, QDate(2024, 4, 20));
        admissionFee(5, {{103, "200"}});
        admitOn(9, "OLDIE", 1, QDate(2023, 6, 1));
        admissionFee(9, {{101, "7777"}});
        billOn(1, 1, 1, 1, QDate(2024, 4, 1), {{101, "500", "500"}, {102, "200"}, {103, "1000", "400"}});
        billOn(2, 2, 1, 1, QDate(2024, 4, 30), {{101, "500", "100"}, {999, "77"}});
        billOn(3, 3, 1, 2, QDate(2024, 5, 1), {{101, "500"}});
        billOn(4, 5, 1, 1, QDate(2024, 4, 15), {{104, "300", "300"}});
        billOn(5, 2, 1, 2, QDate(2025, 4, 5), {{101, "9999"}});
        billOn(6, 3, 1, 1, QDate(2024, 3, 31), {{101, "8888"}});
    }

    // ---- monthly fee structures ----
    struct StructureLine {
        int head;
        const char *amount;
    };
    void structure(int sno, int classCode, int month, QDate due, const std::vector<StructureLine> &lines)
    {
        Money gross;
        for (const StructureLine &l : lines) {
            cnn().exec(QStringLiteral("INSERT INTO Classfeestructdetail (Sno, Feeno, Amount) VALUES (?, ?, ?)"),
                       {sno, l.head, rs(l.amount)});
            gross += rs(l.amount);
        }
        cnn().exec(QStringLiteral("INSERT INTO Classfeestruct (Sno, Class, Feemonth, Duedate, Nitems, Gross) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {sno, classCode, month, due.isValid() ? db::Param(due) : db::Param(), int(lines.size()), gross});
    }
    // The structures (TUITION FEE's short name "TUIT"):
    //   V  APRIL  due 10/04/2024: TUITION 500, BUS(102) 200, TUITION 25 (a second line)
    //   V  MAY    no due date, no lines
    //   VI APRIL  due 12/04/2024: TUITION 600, 50 under head 999 (no account)
    //   every class (0) APRIL: TUITION 1; V every month (0): TUITION 2; VI month 9 (no row): 3
    void structures()
    {
        cnn().exec(QStringLiteral("UPDATE Party SET Sname = 'TUIT' WHERE Pcode = 101"));
        structure(1, 1, 1, QDate(2024, 4, 10), {{101, "500"}, {102, "200"}, {101, "25"}});
        structure(2, 1, 2, QDate(), {});
        structure(3, 2, 1, QDate(2024, 4, 12), {{101, "600"}, {999, "50"}});
        structure(4, 0, 1, QDate(2024, 4, 1), {{101, "1"}});
        structure(5, 1, 0, QDate(2024, 4, 1), {{101, "2"}});
        structure(6, 2, 9, QDate(2024, 4, 1), {{101, "3"}});
    }
};

// A view's heading row and rows, each "cell|cell|...".
inline QStringList viewRows(const output::RegisterView &v)
{
    QStringList out;
    for (const QStringList &r : output::registerCells(v))
        out << r.join(QLatin1Char('|'));
    return out;
}

} // namespace raridi::test
