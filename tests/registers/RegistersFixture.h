#pragma once
// The registers' tests stand on the clerk's data file (support/ClerkFixture.h) with a
// small school: two classes and a class whose name has an apostrophe, two sections, two
// sessions, cities, media and in-out natures, two buses ("9" and "10") and two stops.
// Students and bus services are added through the builders below, the only place
// that knows their columns.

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
                    code(s.medium), code(s.nature), QStringLiteral("R-%1").arg(s.adm),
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
};

} // namespace raridi::test
