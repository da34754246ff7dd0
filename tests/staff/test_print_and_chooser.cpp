// The bio-data print, the toolbar's staff chooser and the screen's gallery picture.

#include "StaffFixture.h"

#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "staff/ModEmpmaster.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"
#include "users/RegisterUsers.h"
#include "users/Rights.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;
using raridi::test::find;

namespace {

// Covers two ways in which the staff data reaches the operator. StaffPrint stores two employees
// through SaveEmployee, prints one of them to a PDF and reads the text back; the gallery pictures
// use the same two. StaffChooser opens the modal list from the registry, picks an entry by keys
// and looks at which screen is open afterwards, also with rights withheld. Both build on StaffTest
// for the database, the messages and the rights.
class StaffPrint : public test::StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        // A skip in the base SetUp ends that function alone, so this one has to return by itself
        // before it uses the connection.
        if (IsSkipped())
            return;
        common::app().appPath = tempDir();
        output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
        cnn().exec("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'Ranchi')");
        output::addMissingPrintableForms(cnn());
        // Two employees with their lines, stored as the screen stores them.
        EmployeeEntry e;
        e.number = "1";
        e.joiningDate = "01/05/2024";
        e.birthDate = "12/03/1985";
        e.name = "RAM KUMAR";
        e.fatherName = "SHYAM KUMAR";
        e.gender = "MALE";
        e.religionName = "HINDU";
        e.religionCode = "1";
        e.casteName = "OBC";
        e.casteCode = "2";
        e.maritalStatus = "MARRIED";
        e.cAddress1 = "MAIN ROAD";
        // Cities and states are given by code alone. BIHAR and NEW DELHI, which the print must
        // show, can therefore only come from a lookup, and so can B.A., B.ED. and TEACHING for the
        // lines below.
        e.cCityCode = "1";
        e.cStateCode = "1";
        e.pCityCode = "3";
        e.pStateCode = "2";
        e.accountCode = "3";
        e.accountGroup = "7";
        e.qualifications = {{"", "MAGADH UNIVERSITY", "1998", "72.50", "1"}, {"", "PATNA UNIVERSITY", "2001", "65", "3"}};
        e.experiences = {{"", "D.A.V. SCHOOL", "2 YEARS", "1"}};
        ASSERT_EQ(SaveEmployee(cnn(), e, true).status, EmployeeSaveOutcome::Saved);
        // The same entry is used again: what is not set here, such as the father's name and the
        // birth date, is the same for both employees. The checks on the print must therefore look
        // for text that belongs to one of them.
        e.number = "2";
        e.name = "SITA DEVI";
        e.accountCode = "4";
        e.qualifications = {{"", "DELHI UNIVERSITY", "2005", "80", "2"}};
        // Emptied, or the second employee would be stored with the first one's experience.
        e.experiences = {};
        ASSERT_EQ(SaveEmployee(cnn(), e, true).status, EmployeeSaveOutcome::Saved);
    }
};

// Checks that the head and the lines of employee 1 are printed with names in place of codes, and
// that nothing of employee 2 gets in.
TEST_F(StaffPrint, BiodataPrintsTheEmployeeWithNamesAndLines)
{
    ASSERT_EQ(column("SELECT Formname FROM PrintForms WHERE Formno = 24"), QStringList({"EMPLOYEE BIODATA"}));
    const QString dir = reportsDir();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pdf = dir + QStringLiteral("/EMPBIODATA.pdf");
    output::PrintChoice print;
    print.action = output::PrintAction::Print;
    // The 1 given to biodataQueryList is the employee number, and is what keeps the second
    // employee out.
    const output::RunOutcome r = output::RunFormReportWithStyle(QString::fromLatin1(kBiodataReportCode), kBiodataFormNo,
                                                                biodataQueryList(1), {}, cnn(), print, pdf);
    ASSERT_TRUE(r.printed) << r.error.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false if pdftotext could not be started, so a machine without it fails here and not at
    // the texts below.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *shown : {"SUNRISE PUBLIC SCHOOL", "EMPLOYEE BIO-DATA", "RAM KUMAR", "SHYAM KUMAR", "12/03/1985",
                              "HINDU", "OBC", "PATNA", "BIHAR", "NEW DELHI", "DELHI", "B.A.", "MAGADH UNIVERSITY", "72.50",
                              "B.ED.", "TEACHING", "D.A.V. SCHOOL"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown;
    // Only the employee asked for.
    EXPECT_FALSE(text.contains(QStringLiteral("SITA DEVI")));
    // Tests the lines apart from the head. DELHI alone would not do, as it is in the first
    // employee's address.
    EXPECT_FALSE(text.contains(QStringLiteral("DELHI UNIVERSITY")));
}

class StaffChooser : public test::StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        if (IsSkipped())
            return;
        registerUsersScreens(ui::ScreenRegistry::instance());
    }
    // Opens the chooser and plays the keys into its list. The keys have to end in Return or
    // Escape, since the list is modal and has to be closed for open() to come back.
    void choose(const std::vector<int> &keys)
    {
        // Set up before the list is opened, because open() does not return while the list is
        // shown.
        test::whenModal(QStringLiteral("FrmAskoption"), [keys](QWidget *w) {
            auto *list = find<QListWidget>(w, "List1");
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->item(i)->text();
            EXPECT_EQ(items, QStringList({"EMPLOYEE APPOINTMENT", "EMPLOYEE ATTENDANCE", "EMPLOYEE CREDIT WORK"}));
            for (int k : keys)
                QTest::keyClick(list, Qt::Key(k));
        });
        ui::ScreenRegistry::instance().open(QStringLiteral("ChooseEmployeeScreen"));
        test::settle();
    }
    // Gives the screen if it is open and null if not, without opening it, so a check does not
    // change what it looks at.
    static QWidget *openOf(const char *key) { return ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(key)); }
};

// Runs through the entries and Escape, checking each time that the chosen screen is open and the
// other two are not.
TEST_F(StaffChooser, EachEntryOpensItsScreenThroughItsMenuItem)
{
    struct Case {
        const char *what;
        std::vector<int> keys;
        const char *opened; // "" : nothing
    };
    const Case cases[] = {
        {"Esc", {Qt::Key_Escape}, ""},
        {"appointment", {Qt::Key_Return}, kEmployeeMenuKey},
        {"attendance", {Qt::Key_Down, Qt::Key_Return}, kAttendanceMenuKey},
        {"credit work", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, kSalaryMenuKey},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        choose(c.keys);
        // For Escape the name is empty and equals none of the keys, so all three screens must be
        // closed.
        for (const char *key : {kEmployeeMenuKey, kAttendanceMenuKey, kSalaryMenuKey})
            EXPECT_EQ(openOf(key) != nullptr, QLatin1String(key) == QLatin1String(c.opened)) << key;
        // Closed after each case, or a screen left open would count as opened by the next one.
        for (const char *key : {kEmployeeMenuKey, kAttendanceMenuKey, kSalaryMenuKey})
            ui::ScreenRegistry::instance().close(QString::fromLatin1(key));
        test::settle();
    }
    // Chosen again while open: the same screen, as it was.
    choose({Qt::Key_Return});
    QWidget *w = openOf(kEmployeeMenuKey);
    ASSERT_TRUE(w);
    // Leaves unsaved text in the screen. The same pointer and the same text afterwards show that
    // it was neither opened anew nor cleared; the box turns the text into capitals.
    test::typeInto(find<QLineEdit>(w, "Text2"), QStringLiteral("half typed"));
    choose({Qt::Key_Return});
    EXPECT_EQ(openOf(kEmployeeMenuKey), w);
    EXPECT_EQ(find<QLineEdit>(w, "Text2")->text(), "HALF TYPED");
}

TEST_F(StaffChooser, TheMenuItemsRightsApply)
{
    // An operator who may not use Bio-Data gets no screen from the chooser either;
    // one who may not add employees gets it with Accept off.
    withhold({{"mnuEmployeemenu", 0, "Open"}});
    choose({Qt::Key_Return});
    EXPECT_EQ(openOf(kEmployeeMenuKey), nullptr);
    EXPECT_EQ(msgs->texts(), QStringList({users::refusalText(users::Role::Open)}));
    // Removes the rights withheld so far. Otherwise Open would still be refused and the second
    // part would get no screen.
    cnn().exec("DELETE FROM Operator");
    // Item 0 governs the employee screen and item 7 the daily attendance, so each screen has to
    // follow its own entry.
    withhold({{"mnuEmployeemenu", 0, "Entry"}, {"mnuEmployeemenu", 7, "Entry"}, {"mnuEmployeemenu", 7, "Delete"}});
    choose({Qt::Key_Return});
    QWidget *w = openOf(kEmployeeMenuKey);
    ASSERT_TRUE(w);
    EXPECT_FALSE(find<QPushButton>(w, "Command2")->isEnabled());
    // The daily attendance through its own menu item's rights.
    choose({Qt::Key_Down, Qt::Key_Return});
    QWidget *daily = openOf(kAttendanceMenuKey);
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->objectName(), "FrmEmpAttendance");
    EXPECT_FALSE(find<QPushButton>(daily, "Command2")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(daily, "Command3")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(daily, "Command5")->isEnabled());
}

// Needs the employees stored in SetUp: number 1 is shown for the first picture, and F2 in the
// number box lists the employees for the second.
TEST_F(StaffPrint, GalleryPicture)
{
    QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kEmployeeMenuKey));
    ASSERT_TRUE(w);
    test::showWindow(w);
    find<QLineEdit>(w, "Text1")->setText(QStringLiteral("1"));
    test::settle();
    EXPECT_LE(w->width(), 1366);
    EXPECT_LE(w->height(), 700);
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("FrmEmpmaster")).isEmpty());
    find<QLineEdit>(w, "Text1")->setFocus();
    test::pressKey(find<QLineEdit>(w, "Text1"), Qt::Key_F2);
    EXPECT_EQ(find<ui::FlexGrid>(w, "MSHFlexGrid3")->TextMatrix(1, 2), "RAM KUMAR");
    EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("FrmEmpmaster_list")).isEmpty());
}

} // namespace
