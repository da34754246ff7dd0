#pragma once
// The registers' tests stand on the clerk's data file (support/ClerkFixture.h) with a
// small school: two classes and a class whose name has an apostrophe, two sections, two
// sessions, cities, media and in-out natures, two buses ("9" and "10") and two stops.
// Students and bus services are added through the builders below, the only place
// that knows their columns.

#include "db/Money.h"
#include "support/ClerkFixture.h"

#include <QDate>
#include <QString>

namespace raridi::test {

class RegistersTest : public ClerkTest {
protected:
    void SetUp() override
    {
        ClerkTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'V'), (2, 'VI'), (3, 'O''NEIL');"
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A'), (2, 'B');"
            "INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2024-25'), (2, '2025-26');"
            "INSERT INTO City (Citycode, City) VALUES (1, 'PATNA'), (2, 'RANCHI');"
            "INSERT INTO Lmedium (Lmediumno, Lmedium) VALUES (1, 'HINDI'), (2, 'ENGLISH');"
            "INSERT INTO Nature (Sno, Sname) VALUES (1, 'DAY'), (2, 'HOSTEL');"
            "INSERT INTO Busstop (Busstopno, Busstop, Charge) VALUES (1, 'GATE', 45000), (2, 'BAZAR', 30000);"
            "INSERT INTO Busmaster (Busserialno, Busno, Seats, Nstop) VALUES (1, '9', 40, 2), (2, '10', 30, 1);"));
    }

    struct Student {
        int adm;
        const char *name;
        int classCode;
        int sectionCode = 0; // 0: none
        const char *sex = "M";
        int roll = 1;
        bool transfer = false;
        const char *ward = "G";
        int session = 1, city = 1, medium = 1, nature = 1;
        const char *regd = nullptr; // the registration number; none: "R-" and the admission number
    };
    void admit(const Student &s)
    {
        auto code = [](int c) { return c ? db::Param(c) : db::Param(); };
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Sex, Rollno, "
                                  "Transfer, Wardtype, [Session], City, Lmedium, Nature, Registrationno, Fathername, "
                                  "Address1, Address2, Phone, DOB, Admissiondate) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {s.adm, QString::fromLatin1(s.name), s.classCode, code(s.sectionCode), QString::fromLatin1(s.sex),
                    s.roll, s.transfer ? 1 : 0, QString::fromLatin1(s.ward), code(s.session), code(s.city),
                    code(s.medium), code(s.nature), s.regd ? QString::fromLatin1(s.regd) : QStringLiteral("R-%1").arg(s.adm),
                    QStringLiteral("FATHER %1").arg(s.adm), QStringLiteral("LANE %1").arg(s.adm), QString(),
                    QStringLiteral("555%1").arg(s.adm), QDate(2015, 3, 9), QDate(2024, 4, 2)});
    }
    void service(int sno, int adm, int bus, int stop, bool running)
    {
        cnn().exec(QStringLiteral("INSERT INTO Busstudent (Sno, Admissionno, Busstop, Busserialno, Charge, Fromdate, "
                                  "Status) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {sno, adm, stop, bus, qint64(45000), QDate(2024, 4, 1), running ? 1 : 0});
    }

    // The school of the query and screen tests:
    //   1 ASHA   V/A  F roll 1  ward G    session 1  city PATNA
    //   2 RAVI   V/A  M roll 2  ward S    session 2  city RANCHI
    //   3 MINA   V/-  F roll 3  no ward   session 9 (no row), no city
    //   4 OLD    V/A  M roll 4  left the school
    //   5 ODD    VI/B M roll 1  ward X    medium 2, nature 2
    //   6 GHOST  class 99 (no Class row)
    //   7 NOSEX  V/A  sex X roll 5
    //   8 KIM    O'NEIL/A F roll 1 ward H
    // Services: ASHA on bus 9 and bus 10 (both running), RAVI stopped, MINA on bus 77
    // (no bus row), OLD (left) on bus 9, ODD on bus 9 at stop 99 (no stop row), GHOST on bus 9.
    void school()
    {
        admit({1, "ASHA", 1, 1, "F", 1, false, "G", 1, 1});
        admit({2, "RAVI", 1, 1, "M", 2, false, "S", 2, 2});
        admit({3, "MINA", 1, 0, "F", 3, false, "", 9, 0});
        admit({4, "OLD", 1, 1, "M", 4, true, "G"});
        admit({5, "ODD", 2, 2, "M", 1, false, "X", 1, 1, 2, 2});
        admit({6, "GHOST", 99, 0, "M", 1});
        admit({7, "NOSEX", 1, 1, "X", 5});
        admit({8, "KIM", 3, 1, "F", 1, false, "H"});
        service(1, 1, 1, 1, true);
        service(2, 1, 2, 2, true);
        service(3, 2, 1, 1, false);
        service(4, 3, 77, 1, true);
        service(5, 4, 1, 1, true);
        service(6, 5, 1, 99, true);
        service(7, 6, 1, 2, true);
    }

    // ---- Fees: fee months, fee heads, demand bills with their lines, carried-over
    // bills, sale invoices and ledger lines.
    static Money rs(const char *amount) { return Money::parse(QString::fromLatin1(amount)); }
    void feeMasters()
    {
        cnn().execScript(QStringLiteral(
            "INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (1, 'APRIL'), (2, 'MAY'), (5, 'AUGUST'), (7, '');"
            "INSERT INTO Party (Pcode, Pname) VALUES (101, 'TUITION FEE'), (102, 'BUS'), (103, 'ANNUAL CHARGES'), "
            "(104, 'BUS');"
            "INSERT INTO Dt (Fromyear, Toyear) VALUES ('2024-04-01', '2025-03-31');"));
    }
    struct FeeLine {
        int head;
        const char *amount;
        const char *paid = "0";
    };
    struct Bill {
        int sno;
        int adm;
        int classCode; // the class stored on the bill
        int month;
        std::vector<FeeLine> lines;
        QDate due = QDate(2024, 4, 10);
        QDate date = QDate(2024, 4, 1);
        bool paidNull = false;      // Paid not recorded
        const char *gross = nullptr; // else the lines' sum
        const char *paid = nullptr;  // else the lines' sum
    };
    // A demand bill with its lines (Gross and Paid their sums unless given).
    void bill(const Bill &b, bool carriedOver = false)
    {
        Money gross, paid;
        for (const FeeLine &l : b.lines) {
            gross += rs(l.amount);
            paid += rs(l.paid);
            if (!carriedOver)
                cnn().exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount, Paid) VALUES (?, ?, ?, ?)"),
                           {b.sno, l.head, rs(l.amount), rs(l.paid)});
        }
        if (b.gross)
            gross = rs(b.gross);
        if (b.paid)
            paid = rs(b.paid);
        cnn().exec(QStringLiteral("INSERT INTO %1 (Sno, Sdate, Duedate, Admissionno, Classcode, Feemonth, Gross, Paid) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(carriedOver ? QStringLiteral("OpFee") : QStringLiteral("StudentFeestruct")),
                   {b.sno, b.date, b.due.isValid() ? db::Param(b.due) : db::Param(), b.adm, b.classCode, b.month, gross,
                    b.paidNull ? db::Param() : db::Param(paid)});
        if (carriedOver) // and the pupil's open item, as the closing writes it: a row a head
            for (const FeeLine &l : b.lines)
                cnn().exec(QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, duedate, Admissionno, Pcode, Dramount, "
                                          "Feemonth, Feeno, Type, Paid) VALUES (?, ?, ?, ?, (SELECT Pcode FROM Admission "
                                          "WHERE Admissionno = ?), ?, ?, ?, 'M', ?)"),
                           {b.sno, b.date, b.due.isValid() ? db::Param(b.due) : db::Param(), b.adm, b.adm, rs(l.amount),
                            b.month, l.head, b.paidNull ? db::Param() : db::Param(rs(l.paid))});
    }
    // The fee school (after school()):
    //   125 A in VI/A; 9 HUNDRED in V, section 100 (C); 10 ASHA (a second one) in VI/B.
    //   APRIL: ASHA 500 paid 500; RAVI 500 paid 550 and a line of no head; MINA (V, no
    //          section) TUITION 1000 + BUS 234.50, 250 paid on BUS, due 05/06/2024;
    //          A (VI) TUITION 300, due 15/06/2024; OLD (V/A) 60 on a line of no head only.
    //   MAY:   ODD (billed in V, now VI/B) TUITION 400 paid 100 + ANNUAL 50, no due
    //          date, billed 14/06/2024.
    //   AUGUST: NOSEX TUITION 100, ANNUAL -150; RAVI TUITION 20 paid 20.
    //   KIM (O'NEIL): BUS (the second head of that name) 200 paid, APRIL.
    //   Carried over, APRIL: MINA 300 (Paid not recorded), ASHA 200 paid 50.
    //   A bill of the fee month without a name (7): NOSEX 100.
    void feeSchool()
    {
        feeMasters();
        cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (100, 'C')"));
        admit({125, "A", 2, 1});
        admit({9, "HUNDRED", 1, 100, "M", 6});
        admit({10, "ASHA", 2, 2});
        bill({1, 1, 1, 1, {{101, "500", "500"}}});
        bill({2, 2, 1, 1, {{101, "500", "550"}, {999, "77"}}, QDate(2024, 4, 10), QDate(2024, 4, 1), false, "500", "550"});
        bill({3, 3, 1, 1, {{101, "1000"}, {102, "234.50", "250"}}, QDate(2024, 6, 5)});
        bill({4, 125, 2, 1, {{101, "300"}}, QDate(2024, 6, 15)});
        bill({11, 4, 1, 1, {{999, "60"}}});
        bill({5, 5, 1, 2, {{101, "400", "100"}, {103, "50"}}, QDate(), QDate(2024, 6, 14)});
        bill({6, 8, 3, 1, {{104, "200", "200"}}});
        bill({8, 7, 1, 5, {{101, "100"}, {103, "-150"}}});
        bill({10, 2, 1, 5, {{101, "20", "20"}}});
        bill({7, 7, 1, 7, {{101, "100"}}});
        bill({901, 3, 1, 1, {{0, "300"}}, QDate(2024, 4, 10), QDate(2024, 4, 1), true}, true);
        bill({902, 1, 1, 1, {{0, "200", "50"}}}, true);
    }
    void sale(int sno, int pcode, QDate date, const char *payable, const char *paid)
    {
        cnn().exec(QStringLiteral("INSERT INTO Sale (Sno, Sdate, Pcode, Payable, Paid) VALUES (?, ?, ?, ?, ?)"),
                   {sno, date, pcode, rs(payable), rs(paid)});
    }
    void ledger(int pcode, QDate date, const char *dr, const char *cr)
    {
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mdate, Pcode, Dramount, Cramount) VALUES (?, ?, ?, ?)"),
                   {date, pcode, rs(dr), rs(cr)});
    }
    void giveAccount(int adm, int pcode)
    {
        cnn().exec(QStringLiteral("UPDATE Admission SET Pcode = ? WHERE Admissionno = ?"), {pcode, adm});
    }
};

} // namespace raridi::test
