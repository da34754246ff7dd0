// A leave plan, a drop-out record or a service record whose screen was left standing
// while another desktop deleted it and saved another one under the number it was
// offered again: the stale screen's Accept and Delete write nothing over the new one.

#include "StaffFixture.h"

#include "common/NumberReservation.h"
#include "db/TakeForChange.h"
#include "staff/ModEmpStatus.h"
#include "staff/ModLeaveAndDropOut.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace raridi;
using namespace raridi::staff;
using raridi::test::find;

namespace {

class StaleRecords : public test::StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "INSERT INTO Emptype (Sno, Sname) VALUES (1, 'PERMANENT'), (2, 'TEMPORARY');"
            "INSERT INTO AttendanceType (Sno, Type, Attendancetype, Sname, CountDays) VALUES "
            "(91, 'L', 'CASUAL LEAVE', 'CL', 1);"
            "INSERT INTO Dropouttype (Sno, Sname) VALUES (1, 'RESIGNED');"
            "INSERT INTO Department (Departmentno, Department) VALUES (1, 'ACADEMIC');"
            "INSERT INTO Designation (Designationno, Designation) VALUES (1, 'TEACHER');"
            "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (501, 'BASIC PAY', 9), (502, 'H.R.A.', 9);"
            "INSERT INTO Empmaster (Empno, Empname, Dropout) VALUES (1, 'RAM KUMAR', 0), (2, 'SITA DEVI', 0)"));
    }

    // The plan of employee type `type` for casual leave.
    static LeavePlanEntry plan(qint64 number, int type, std::optional<qint64> stamp = std::nullopt)
    {
        return {QString::number(number), QStringLiteral("X"), QString::number(type), QStringLiteral("Y"),
                QStringLiteral("91"), QString::number(10 + type), stamp};
    }
    // Employee `emp` resigned.
    static DropOutEntry dropOut(qint64 number, int emp, std::optional<qint64> stamp = std::nullopt)
    {
        return {QString::number(number), QStringLiteral("10/08/2024"), QStringLiteral("X"), QString::number(emp),
                QStringLiteral("RESIGNED"), QStringLiteral("1"), QString(), QStringLiteral("PRINCIPAL"), stamp};
    }
    // Employee `emp`'s record of `lines` salary lines.
    static ServiceEntry service(qint64 number, int emp, int lines, std::optional<qint64> stamp = std::nullopt)
    {
        ServiceEntry e;
        e.number = QString::number(number);
        e.fromDate = QStringLiteral("01/04/2024");
        e.employeeNo = QString::number(emp);
        e.employeeName = QStringLiteral("X");
        e.typeNo = e.departmentNo = e.designationNo = QStringLiteral("1");
        e.typeName = e.departmentName = e.designationName = QStringLiteral("X");
        for (int i = 0; i < lines; ++i) {
            SalaryLine l;
            l.type = QStringLiteral("EARNING");
            l.amount = Money::fromRupees(1000 * (i + 1));
            l.pcode = 501 + i;
            e.lines.push_back(l);
        }
        e.stamp = stamp;
        return e;
    }
};

// B loads document N; A deletes it and saves another employee's (or employee type's)
// under N, the number it is offered again: B's Accept and B's Delete are refused in the
// shared words and A's document stands; a screen that loads the new one corrects and
// deletes it.
TEST_F(StaleRecords, AStaleScreenNeverWritesOverTheRecordSavedUnderItsNumberAgain)
{
    struct Kind {
        const char *table, *what;
        // Saves the first (B's) or the second (A's new) document under the number; "" saved.
        std::function<QString(db::Connection &, qint64, bool second, std::optional<qint64> stamp)> save;
        // The stamp of the stored document as its screen loads it.
        std::function<qint64(db::Connection &, qint64)> show;
        std::function<masters::DeleteOutcome(db::Connection &, qint64, qint64)> remove;
        const char *stands; // what is stored under the number: the first's, then the second's
        QString first, second;
    };
    const auto said = [](const auto &out) { return out.status == StoreOutcome::Saved ? QString() : out.refusal.message + out.error; };
    const Kind kinds[] = {
        {"LeavePlan", "Leave Plan No %1",
         [&](db::Connection &c, qint64 n, bool second, std::optional<qint64> stamp) {
             return said(SaveLeavePlan(c, plan(n, second ? 2 : 1, stamp), !stamp));
         },
         [](db::Connection &c, qint64 n) { return LoadLeavePlan(c, QString::number(n)).stamp; },
         [](db::Connection &c, qint64 n, qint64 stamp) { return DeleteLeavePlan(c, QString::number(n), stamp); },
         "SELECT Emptype || '|' || CAST(Validdays AS INTEGER) FROM LeavePlan WHERE Sno = ?", "1|11", "2|12"},
        {"EmpDropout", "Drop-Out No %1",
         [&](db::Connection &c, qint64 n, bool second, std::optional<qint64> stamp) {
             return said(SaveEmployeeDropOut(c, dropOut(n, second ? 2 : 1, stamp), !stamp));
         },
         [](db::Connection &c, qint64 n) { return LoadEmployeeDropOut(c, QString::number(n)).stamp; },
         [](db::Connection &c, qint64 n, qint64 stamp) { return DeleteEmployeeDropOut(c, QString::number(n), stamp); },
         // The leaving marks follow the record that stands.
         "SELECT d.Empno || '|' || (SELECT SUM(Dropout) FROM Empmaster) || '|' || e.Dropout FROM EmpDropout d "
         "JOIN Empmaster e ON e.Empno = d.Empno WHERE d.Sno = ?",
         "1|1|1", "2|1|1"},
        {"EmpStatus", "Status No %1",
         [&](db::Connection &c, qint64 n, bool second, std::optional<qint64> stamp) {
             const ServiceSaveOutcome o = SaveServiceRecord(c, service(n, second ? 2 : 1, second ? 2 : 1, stamp), !stamp);
             return o.status == ServiceSaveOutcome::Saved ? QString() : o.refusal.message + o.error;
         },
         [](db::Connection &c, qint64 n) { return LoadServiceRecord(c, QString::number(n)).stamp; },
         [](db::Connection &c, qint64 n, qint64 stamp) { return DeleteServiceRecord(c, QString::number(n), stamp); },
         "SELECT s.Empno || '|' || s.nitems || '|' || (SELECT COUNT(*) FROM EmpStatusdetail d WHERE d.Sno = s.Sno) "
         "FROM EmpStatus s WHERE s.Sno = ?",
         "1|1|1", "2|2|2"},
    };
    db::Connection b = openSecond();
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.table);
        const QString table = QString::fromLatin1(kind.table);
        const auto offer = [&] {
            const qint64 n = common::ReserveNextNumber(QStringLiteral("Sno"), table, cnn()).value_or(0);
            common::ReleaseReservation(table, QString::number(n), cnn());
            return n;
        };
        const auto stands = [&](qint64 n) { return column(QString::fromLatin1(kind.stands), {n}); };
        const qint64 number = offer();
        ASSERT_GT(number, 0);
        ASSERT_EQ(kind.save(cnn(), number, false, std::nullopt), QString());
        // The screen gives up the number it held once the document is saved.
        common::ReleaseReservation(table, QString::number(number), cnn());
        ASSERT_EQ(stands(number), QStringList{kind.first});
        const qint64 shownOnB = kind.show(b, number);
        EXPECT_GT(shownOnB, 0) << "a saved document bears a stamp";
        // A deletes it as its own screen shows it, and saves another under the number.
        const masters::DeleteOutcome removedOnA = kind.remove(cnn(), number, kind.show(cnn(), number));
        ASSERT_EQ(removedOnA.status, masters::DeleteOutcome::Deleted) << removedOnA.message.toStdString();
        ASSERT_EQ(offer(), number) << "the deleted number is the one offered next";
        ASSERT_EQ(kind.save(cnn(), number, true, std::nullopt), QString());
        const QString told = db::changedOnAnotherDesktop(QString::fromLatin1(kind.what).arg(number));
        EXPECT_EQ(kind.save(b, number, false, shownOnB), told) << "Accept";
        EXPECT_EQ(stands(number), QStringList{kind.second});
        const masters::DeleteOutcome deleted = kind.remove(b, number, shownOnB);
        EXPECT_EQ(deleted.status, masters::DeleteOutcome::InUse);
        EXPECT_EQ(deleted.message, told) << "Delete";
        EXPECT_EQ(stands(number), QStringList{kind.second});
        // A screen showing the new one corrects and deletes it.
        EXPECT_EQ(kind.save(b, number, true, kind.show(b, number)), QString());
        EXPECT_EQ(kind.remove(b, number, kind.show(b, number)).status, masters::DeleteOutcome::Deleted);
        EXPECT_EQ(stands(number), QStringList{});
    }
}


// The same through the screens: a screen shows document N, another desktop deletes it and
// saves another employee's (or type's) under N; the screen's Accept and then its Delete
// are refused in the shared words and the new one stands.
TEST_F(StaleRecords, TheScreensKeepTheStampOfTheDocumentTheyShow)
{
    const struct {
        const char *menuKey, *what, *stands;
        std::function<bool(qint64 n, bool second)> save;
        std::function<bool(qint64 n)> remove;
    } screens[] = {
        {kLeavePlanMenuKey, "Leave Plan No %1", "SELECT Emptype FROM LeavePlan WHERE Sno = ?",
         [&](qint64 n, bool second) { return SaveLeavePlan(cnn(), plan(n, second ? 2 : 1), true).status == StoreOutcome::Saved; },
         [&](qint64 n) { return DeleteLeavePlan(cnn(), QString::number(n)).status == masters::DeleteOutcome::Deleted; }},
        {kDropOutMenuKey, "Drop-Out No %1", "SELECT Empno FROM EmpDropout WHERE Sno = ?",
         [&](qint64 n, bool second) {
             return SaveEmployeeDropOut(cnn(), dropOut(n, second ? 2 : 1), true).status == StoreOutcome::Saved;
         },
         [&](qint64 n) { return DeleteEmployeeDropOut(cnn(), QString::number(n)).status == masters::DeleteOutcome::Deleted; }},
        {kServiceRecordMenuKey, "Status No %1", "SELECT Empno FROM EmpStatus WHERE Sno = ?",
         [&](qint64 n, bool second) {
             return SaveServiceRecord(cnn(), service(n, second ? 2 : 1, 1), true).status == ServiceSaveOutcome::Saved;
         },
         [&](qint64 n) { return DeleteServiceRecord(cnn(), QString::number(n)).status == masters::DeleteOutcome::Deleted; }},
    };
    for (const auto &sc : screens) {
        SCOPED_TRACE(sc.menuKey);
        QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(sc.menuKey));
        ASSERT_TRUE(w);
        test::showWindow(w);
        auto *number = find<QLineEdit>(w, "Text1");
        const qint64 n = number->text().toLongLong();
        ASSERT_GT(n, 0) << "the screen offers a number";
        ASSERT_TRUE(sc.save(n, false));
        test::focus(number);
        number->selectAll();
        QTest::keyClick(number, Qt::Key_Backspace);
        QTest::keyClicks(number, QString::number(n));
        test::pressKey(number, Qt::Key_Return); // the clerk goes on into the document
        test::settle();
        ASSERT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
        ASSERT_NE(test::focused(), number);
        ASSERT_TRUE(sc.remove(n));
        ASSERT_TRUE(sc.save(n, true));
        const QString told = db::changedOnAnotherDesktop(QString::fromLatin1(sc.what).arg(n));
        for (const char *button : {"Command2", "Command3"}) {
            SCOPED_TRACE(button);
            msgs->clear();
            msgs->yes();
            test::click(find<QPushButton>(w, button));
            test::settle();
            EXPECT_TRUE(msgs->texts().contains(told)) << msgs->texts().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(column(QString::fromLatin1(sc.stands), {n}), QStringList{"2"});
        }
        w->close();
        test::settle();
    }
}

} // namespace
