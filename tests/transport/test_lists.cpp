// The four bus-student lists of Transport > Bus Student, run from their menu items with
// the criteria window answered as a clerk would, read off the register window's grid.

#include "TransportFixture.h"

#include "output/FrmRaridiRegister.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "transport/BusStudentLists.h"
#include "transport/ModBusStudentLists.h"
#include "transport/RegisterTransport.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::transport;
using raridi::test::find;

namespace {

using Toggles = std::vector<std::pair<int, QString>>; // grid number, row text

// Runs a list from its menu key, answers the criteria window and reads the resulting grid back as
// plain strings. The base data holds two classes, two sections, two stops and two buses; each test
// adds its own students and services.
class BusStudentLists : public test::TransportTest {
protected:
    void SetUp() override
    {
        TransportTest::SetUp();
        if (IsSkipped())
            return;
        registerTransportScreens(ui::ScreenRegistry::instance());
        cnn().execScript(QStringLiteral(
            "INSERT INTO Class (Classcode, Class) VALUES (901, 'TI'), (902, 'TII');"
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (901, 'TA'), (902, 'TB');"
            "INSERT INTO Busstop (Busstopno, Busstop, Charge) VALUES (1, 'GATE', 45000), (2, 'BAZAR', 30000);"
            "INSERT INTO Busmaster (Busserialno, Busno, Seats, Nstop) VALUES (1, 'JH01', 40, 2), (2, 'JH02', 30, 1);"));
    }
    void TearDown() override
    {
        // The register windows are top-level and outlive the test body, so they are closed here.
        // Deletions queued by closing are then delivered by hand, because no event loop is running
        // to do it, and before the base fixture takes down what they may still use.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<output::FrmRaridiRegister *>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TransportTest::TearDown();
    }
    // Registration and roll number are derived from the admission number: student 3 gets "R-3" and
    // roll number 3, which the expected rows rely on.
    void student(int adm, const char *name, int classCode, int sectionCode, const char *father = "")
    {
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Fathername, Registrationno, Rollno, "
                                  "Classcode, Sectioncode) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {adm, QString::fromLatin1(name), QString::fromLatin1(father), QStringLiteral("R-%1").arg(adm), adm,
                    classCode, sectionCode});
    }
    // The charge is 1000 times the service number, so service 2 costs 20.00 although its stop
    // BAZAR costs 300.00. An expected 20.00 thus proves that the list shows the service's own
    // charge. Without an end date an invalid QDate is bound, and the list shows an empty cell.
    void service(int sno, int adm, int stop, int bus, const char *from, bool running, const char *to = nullptr)
    {
        cnn().exec(QStringLiteral("INSERT INTO Busstudent (Sno, Admissionno, Busstop, Busserialno, Charge, Fromdate, "
                                  "Todate, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {sno, adm, stop, bus, qint64(1000 * sno), QDate::fromString(QString::fromLatin1(from), Qt::ISODate),
                    to ? QDate::fromString(QString::fromLatin1(to), Qt::ISODate) : QDate(), running ? 1 : 0});
    }
    // Runs the menu item with the criteria window answered: the rows toggled (by text)
    // in their grids, then Accept (or Reject).
    output::FrmRaridiRegister *run(const char *key, const Toggles &toggles, bool accept = true)
    {
        // The handler must be in place before open() is called, because open() does not return
        // until the criteria window has been answered.
        test::whenModal(QStringLiteral("VQ_FrmCusparty"), [&](QWidget *w) {
            for (const auto &[n, text] : toggles) {
                auto *g = find<ui::FlexGrid>(w, QStringLiteral("MSHFlexGrid%1").arg(n));
                bool found = false;
                // Column 2 holds the text to match. The cell is made current first, since Space
                // acts on the current row. A text that is not found fails the test instead of
                // silently running with other criteria.
                for (int r = 1; r < g->Rows(); ++r)
                    if (g->TextMatrix(r, 2) == text) {
                        g->setCurrentCell(r, 2);
                        QTest::keyClick(g, Qt::Key_Space);
                        found = true;
                    }
                EXPECT_TRUE(found) << text.toStdString();
            }
            test::click(find<QPushButton>(w, accept ? QStringLiteral("Command1") : QStringLiteral("Command2")));
        });
        // Windows from earlier runs may still be open, so the new one is found by comparing the
        // visible registers before and after. The result is null when none was added, as after
        // Reject. open() itself gives null because these items run a list and have no screen to
        // return.
        const QList<output::FrmRaridiRegister *> before = registers();
        EXPECT_EQ(ui::ScreenRegistry::instance().open(QString::fromLatin1(key)), nullptr);
        output::FrmRaridiRegister *shown = nullptr;
        for (output::FrmRaridiRegister *r : registers())
            if (!before.contains(r)) {
                EXPECT_EQ(shown, nullptr) << "two register windows";
                shown = r;
            }
        return shown;
    }
    // Hidden windows are left out, so a closed register that is still waiting to be deleted does
    // not count.
    static QList<output::FrmRaridiRegister *> registers()
    {
        QList<output::FrmRaridiRegister *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *r = qobject_cast<output::FrmRaridiRegister *>(w); r && r->isVisible())
                out << r;
        return out;
    }
    // Column `col` of every row below the headings; a group row's cell marked "[Y]",
    // a bold cell "[B]".
    static QStringList column(ui::FlexGrid *g, int col = 0)
    {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r) {
            // Colour and boldness are read from the current cell, so it has to be moved along with
            // the loop. This leaves the grid's current cell on the last row.
            g->setCurrentCell(r, col);
            QString t = g->TextMatrix(r, col);
            // Visual Basic colours keep red in the lowest byte, so 0x00FFFF is full red and green
            // without blue, which is yellow.
            if (g->CellBackColor() == ui::vbColor(0x00FFFF))
                t += QStringLiteral("[Y]");
            if (g->CellFontBold())
                t += QStringLiteral("[B]");
            out << t;
        }
        return out;
    }
    static QStringList row(ui::FlexGrid *g, int r)
    {
        QStringList out;
        for (int c = 0; c < g->Cols(); ++c)
            out << g->TextMatrix(r, c);
        return out;
    }
};

TEST_F(BusStudentLists, AllServicesByStatus)
{
    student(1, "ASHA", 901, 901);
    student(2, "RAVI", 902, 901);
    student(3, "MINA", 901, 902);
    service(1, 1, 1, 1, "2024-05-01", true);
    service(2, 2, 2, 2, "2024-04-10", false, "2024-09-30");
    service(3, 3, 1, 2, "2024-04-01", true);
    struct Case {
        bool continued, stopped;
        QStringList numbers;
    };
    // The order is by start date: service 3 starts on 1 April, 2 on 10 April and 1 on 1 May.
    // Ticking no status gives the same rows as ticking both.
    const Case cases[] = {
        {true, false, {"3", "1"}},
        {false, true, {"2"}},
        {true, true, {"3", "2", "1"}},
        {false, false, {"3", "2", "1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.continued) + std::to_string(c.stopped));
        Toggles t;
        if (c.continued)
            t.push_back({1, QStringLiteral("CONTINUED")});
        if (c.stopped)
            t.push_back({1, QStringLiteral("STOPPED")});
        output::FrmRaridiRegister *w = run(kAllBusStudentsMenuKey, t);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->title(), QStringLiteral("LIST OF ALL BUS STUDENT"));
        ui::FlexGrid *g = w->MSHFlexGrid1;
        // Row 0 with the headings makes up the rest: one service gives 3 rows, three services give
        // 5.
        ASSERT_EQ(g->Rows(), c.numbers.size() + 2); // the rows and one blank row
        QStringList numbers;
        for (int r = 1; r <= c.numbers.size(); ++r)
            numbers << g->TextMatrix(r, 0);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(row(g, g->Rows() - 1).join(QString()), QString());
        w->close();
    }
    output::FrmRaridiRegister *w = run(kAllBusStudentsMenuKey, {{1, QStringLiteral("STOPPED")}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(row(w->MSHFlexGrid1, 0),
              (QStringList{"NO", "STUDENT NAME", "REGD. NO", "CLASS", "SECTION", "ROLL NO", "BUS NO/NAME", "BUS-STOP",
                           "CHARGE", "START DATE", "END DATE"}));
    // Dates appear as day, month and two-digit year, so 2024-04-10 becomes 10/04/24.
    EXPECT_EQ(row(w->MSHFlexGrid1, 1),
              (QStringList{"2", "RAVI", "R-2", "TII", "TA", "2", "JH02", "BAZAR", "20.00", "10/04/24", "30/09/24"}));
}

TEST_F(BusStudentLists, RejectShowsNothing)
{
    service(1, 1, 1, 1, "2024-05-01", true);
    for (const char *key : {kAllBusStudentsMenuKey, kClassWiseBusStudentsMenuKey, kRouteWiseBusStudentsMenuKey,
                            kBusWiseBusStudentsMenuKey}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(run(key, {}, false), nullptr);
    }
}

// Class I A with two students, II A with one, II B with two.
TEST_F(BusStudentLists, ClassWiseGroupsCountsAndTotal)
{
    student(1, "BINA", 901, 901, "B SR");
    student(2, "ANU", 901, 901);
    student(3, "CHANDU", 902, 901);
    student(4, "DEV", 902, 902);
    student(5, "EKTA", 902, 902);
    student(6, "GONE", 902, 902); // stopped: not listed with the default status
    // Odd services use stop 2 and even ones stop 1, so BINA's service 1 shows BAZAR in the row
    // checked below.
    for (int i = 1; i <= 5; ++i)
        service(i, i, 1 + i % 2, 1, "2024-04-01", true);
    service(6, 6, 1, 1, "2024-04-01", false, "2024-06-30");
    output::FrmRaridiRegister *w =
        run(kClassWiseBusStudentsMenuKey, {{2, QStringLiteral("TI")}, {2, QStringLiteral("TII")}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("CLASS WISE BUS STUDENTS"));
    ui::FlexGrid *g = w->MSHFlexGrid1;
    // Within a group the students go by name, so ANU comes before BINA although she was entered
    // later. A count row appears only from two students on: CHANDU, alone in TII TA, has none. The
    // total of 5 leaves out GONE, because without a ticked status this list takes running services
    // only.
    EXPECT_EQ(column(g), (QStringList{"", "TI TA[Y]", "ANU", "BINA", "CLASS BUS-STUDENTS: 2[B]", "", "TII TA[Y]",
                                      "CHANDU", "", "TII TB[Y]", "DEV", "EKTA", "CLASS BUS-STUDENTS: 2[B]", "",
                                      "TOTAL BUS-STUDENTS: 5[B]", ""}));
    // The 16 rows returned by column() and the heading row.
    EXPECT_EQ(g->Rows(), 17);
    EXPECT_EQ(row(g, 4), (QStringList{"BINA", "B SR", "R-1", "1", "JH01", "BAZAR", "10.00", "01/04/24", ""}));
    // A section ticked narrows the classes' rows to it; one group, no total.
    w = run(kClassWiseBusStudentsMenuKey, {{3, QStringLiteral("TB")}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(column(w->MSHFlexGrid1),
              (QStringList{"", "TII TB[Y]", "DEV", "EKTA", "CLASS BUS-STUDENTS: 2[B]", ""}));
}

TEST_F(BusStudentLists, SingleStudentGroupsAndTwoClassesOfOneName)
{
    // A data file from before names were unique may hold two classes of one name.
    cnn().exec(QStringLiteral("DROP INDEX Class_name_u"));
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (903, 'TI')"));
    student(1, "ASHA", 901, 901);
    student(2, "BABU", 903, 901);
    student(3, "CHINU", 901, 901);
    for (int i = 1; i <= 3; ++i)
        service(i, i, 1, 1, "2024-04-01", true);
    output::FrmRaridiRegister *w = run(kClassWiseBusStudentsMenuKey, {});
    ASSERT_NE(w, nullptr);
    // Groups follow the class code, not the printed name. Grouped by name alone, BABU of class 903
    // would stand between ASHA and CHINU under a single heading.
    EXPECT_EQ(column(w->MSHFlexGrid1), (QStringList{"", "TI TA[Y]", "ASHA", "CHINU", "CLASS BUS-STUDENTS: 2[B]", "",
                                                    "TI TA[Y]", "BABU", "", "TOTAL BUS-STUDENTS: 3[B]", ""}));
    // Two groups of one student each: no count rows, a total of 2.
    cnn().exec(QStringLiteral("DELETE FROM Busstudent WHERE Sno = 3"));
    w = run(kClassWiseBusStudentsMenuKey, {});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(column(w->MSHFlexGrid1),
              (QStringList{"", "TI TA[Y]", "ASHA", "", "TI TA[Y]", "BABU", "", "TOTAL BUS-STUDENTS: 2[B]", ""}));
}

// A service whose stop row is gone, and one whose bus row is gone.
TEST_F(BusStudentLists, RouteAndBusWiseWithMissingStopOrBus)
{
    student(1, "ASHA", 901, 901);
    // Section code 0 matches no section, so the class cell later reads "TII " with its trailing
    // space.
    student(2, "BABU", 902, 0);
    student(3, "CHINU", 901, 902);
    student(4, "DOLLY", 902, 901);
    service(1, 1, 1, 1, "2024-04-01", true);
    service(2, 2, 99, 1, "2024-04-02", true); // no stop 99
    service(3, 3, 2, 77, "2024-04-03", true); // no bus 77
    service(4, 4, 1, 2, "2024-04-04", true);

    output::FrmRaridiRegister *w = run(kRouteWiseBusStudentsMenuKey, {});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("ROUTE WISE BUS STUDENTS"));
    ui::FlexGrid *g = w->MSHFlexGrid1;
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("ROUTE/STUDENT NAME"));
    EXPECT_EQ(g->TextMatrix(0, 5), QStringLiteral("BUS NO/NAME"));
    // BABU is missing because his stop 99 does not exist and there is no route to list him under;
    // the total is 3, not 4. CHINU stays, with an empty bus cell, since only the bus is unknown.
    EXPECT_EQ(column(g), (QStringList{"", "BAZAR[Y]", "CHINU", "", "GATE[Y]", "ASHA", "DOLLY",
                                      "ROUTE BUS-STUDENTS: 2[B]", "", "TOTAL BUS-STUDENTS: 3[B]", ""}));
    EXPECT_EQ(row(g, 3), (QStringList{"CHINU", "", "R-3", "TI TB", "3", "", "30.00", "03/04/24", ""}));

    w = run(kBusWiseBusStudentsMenuKey, {});
    ASSERT_NE(w, nullptr);
    g = w->MSHFlexGrid1;
    EXPECT_EQ(w->title(), QStringLiteral("BUS WISE BUS STUDENTS"));
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("BUS/STUDENT NAME"));
    EXPECT_EQ(g->TextMatrix(0, 5), QStringLiteral("BUS-STOP"));
    // The reverse of the route list: CHINU drops out for want of bus 77, while BABU is listed
    // under JH01 with an empty stop cell.
    EXPECT_EQ(column(g), (QStringList{"", "JH01[Y]", "ASHA", "BABU", "BUS-STUDENTS: 2[B]", "", "JH02[Y]", "DOLLY", "",
                                      "TOTAL BUS-STUDENTS: 3[B]", ""}));
    EXPECT_EQ(row(g, 4), (QStringList{"BABU", "", "R-2", "TII ", "2", "", "20.00", "02/04/24", ""}));

    // One bus ticked: one group, no total.
    w = run(kBusWiseBusStudentsMenuKey, {{2, QStringLiteral("JH02")}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(column(w->MSHFlexGrid1), (QStringList{"", "JH02[Y]", "DOLLY", ""}));
}

TEST_F(BusStudentLists, GalleryClassWise)
{
    student(1, "ASHA KUMARI", 901, 901, "RAMESH PRASAD");
    student(2, "ANKIT SINGH", 901, 901, "R K SINGH");
    student(3, "BHAVNA RAO", 902, 902, "S RAO");
    // Services 1 and 3 get stop 2 and bus 2, service 2 gets stop 1 and bus 1. The picture so holds
    // one group of two with its count row, one group of a single student, and the total.
    for (int i = 1; i <= 3; ++i)
        service(i, i, 1 + i % 2, 1 + i % 2, "2024-04-01", true);
    output::FrmRaridiRegister *w = run(kClassWiseBusStudentsMenuKey, {});
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("transport_FrmRaridiRegister_BusClassWise")).isEmpty());
}

} // namespace
