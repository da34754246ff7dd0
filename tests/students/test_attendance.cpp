// Daily attendance sheets: a class of 60 marked on the screen and saved in one go, a
// stored sheet locked to its class, the duplicate refused on two connections, the list
// by date, and the delete with its recycle-bin copy and audit row.
#include "StudentsFixture.h"

#include "common/NumberReservation.h"
#include "db/DocumentMoment.h"
#include "db/TakeForChange.h"
#include "students/FrmSAttendance.h"
#include "students/ModSAttendance.h"
#include "support/Gallery.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace raridi;
using namespace raridi::students;
using raridi::test::find;

namespace raridi::test {
namespace {

class AttendanceTest : public StudentsTest {
protected:
    void SetUp() override
    {
        StudentsTest::SetUp();
        if (IsSkipped())
            return;
        cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (2, 'B')"));
        // 60 students of II-A, named so that their name order is their number order,
        // one of II-B and one of II-A who has left.
        db::Transaction tx(cnn());
        for (int i = 1; i <= 60; ++i)
            cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, "
                                      "Fathername, Transfer) VALUES (?, ?, 2, 1, ?, 'FATHER', 0)"),
                       {100 + i, QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), i});
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Transfer) "
                                  "VALUES (201, 'BEENA', 2, 2, 0), (202, 'GONE', 2, 1, 1)"));
        tx.commit();
    }
    QWidget *openScreen() { return openMenuScreen(kAttendanceMenuKey); }
    // Picks the text from the box's pick list (opened with a double-click).
    static void pick(QWidget *w, const char *name, const QString &text)
    {
        retype(w, name, text);
        whenModal(QStringLiteral("FrmSelection"),
                  [](QWidget *d) { QTest::keyClick(d->findChild<ui::FlexGrid *>(), Qt::Key_Return); });
        doubleClick(find<QLineEdit>(w, name));
        settle();
    }
    AttendanceSheet sheetFor(qint64 number, const QString &date, qint64 section)
    {
        AttendanceSheet s;
        s.number = QString::number(number);
        s.serialDate = QStringLiteral("15/06/2024");
        s.attendanceDate = date;
        s.className = QStringLiteral("II");
        s.classCode = QStringLiteral("2");
        s.sectionCode = QString::number(section);
        s.rows = FillAttendanceStudents(cnn(), 2, section);
        return s;
    }
    QStringList marks(qint64 sheet)
    {
        return column(QStringLiteral("SELECT Admissionno || Attendance FROM SAttendancedetail WHERE Sno = ? "
                                     "ORDER BY Admissionno"),
                      {sheet});
    }
};

TEST_F(AttendanceTest, ClerkMarksAClassOfSixtyAndModifiesIt)
{
    MsgScript msgs;
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(w, "Text15"));
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    EXPECT_EQ(grid->Rows(), 1);
    pick(w, "Text15", "II");
    EXPECT_EQ(grid->Rows(), 62); // the whole class, the one who left not listed
    pick(w, "Text16", "A");
    ASSERT_EQ(grid->Rows(), 61);
    focus(grid);
    grid->setCurrentCell(1, 5);
    pressKey(grid, Qt::Key_P);
    grid->setCurrentCell(2, 5);
    pressKey(grid, Qt::Key_A);
    grid->setCurrentCell(3, 5);
    pressKey(grid, Qt::Key_A);
    pressKey(grid, Qt::Key_Delete);
    grid->setCurrentCell(4, 5);
    pressKey(grid, Qt::Key_A, Qt::ShiftModifier); // no mark with Shift
    grid->setCurrentCell(5, 3);
    pressKey(grid, Qt::Key_A); // no mark outside the attendance column
    QStringList shown;
    for (int r = 1; r <= 5; ++r)
        shown << grid->TextMatrix(r, 1) + grid->TextMatrix(r, 5).trimmed();
    ASSERT_EQ(shown, QStringList({"101P", "102A", "103", "104", "105"}));
    pressKey(grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(w, "Text15"));

    msgs.yes();
    click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs.texts(), QStringList({"Accept  !!!\rAre you Sure ?"}));
    QStringList expected;
    for (int i = 1; i <= 60; ++i)
        expected << QString::number(100 + i) + (i == 2 ? QStringLiteral("A") : QStringLiteral("P"));
    EXPECT_EQ(marks(1), expected);
    EXPECT_EQ(column(QStringLiteral("SELECT Nitem || '|' || Classcode || '|' || Sectioncode FROM SAttendance")),
              QStringList({"60|2|1"}));
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");
    EXPECT_EQ(grid->Rows(), 1);

    // The stored sheet: its students and marks, its class and section locked.
    retype(w, "Text1", "1");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    EXPECT_EQ(find<QLineEdit>(w, "Text15")->text(), "II");
    EXPECT_TRUE(find<QLineEdit>(w, "Text15")->isReadOnly());
    EXPECT_TRUE(find<QLineEdit>(w, "Text16")->isReadOnly());
    ASSERT_EQ(grid->Rows(), 61);
    EXPECT_EQ(grid->TextMatrix(2, 5), "A");
    focus(grid);
    grid->setCurrentCell(1, 5);
    pressKey(grid, Qt::Key_A);
    msgs.clear();
    msgs.yes();
    click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs.texts(), QStringList({"Modify  !!!\rAre you Sure ?"}));
    EXPECT_EQ(marks(1).mid(0, 3), QStringList({"101A", "102A", "103P"}));
    EXPECT_EQ(auditRows().filter(QStringLiteral("Student Attendance")),
              QStringList({"Student Attendance|1|Created", "Student Attendance|1|Modified"}));
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("FrmSAttendance")).isEmpty());
}

// Two desktops on one data file: the second sheet of the same date, class and section
// is refused; another section or the whole class is not a duplicate.
TEST_F(AttendanceTest, DuplicateSheetRefusedOnTwoConnections)
{
    db::Connection other = openSecond();
    ASSERT_EQ(SaveAttendanceSheet(cnn(), sheetFor(1, QStringLiteral("20/06/2024"), 1), true).status,
              AttendanceOutcome::Saved);
    const AttendanceOutcome dup = SaveAttendanceSheet(other, sheetFor(2, QStringLiteral("20/06/2024"), 1), true);
    EXPECT_EQ(dup.status, AttendanceOutcome::Refused);
    EXPECT_EQ(dup.refusal.message, QStringLiteral("Duplicate Attendance Not Allowed ???"));
    EXPECT_EQ(SaveAttendanceSheet(other, sheetFor(3, QStringLiteral("20/06/2024"), 2), true).status,
              AttendanceOutcome::Saved);
    EXPECT_EQ(SaveAttendanceSheet(other, sheetFor(4, QStringLiteral("20/06/2024"), 0), true).status,
              AttendanceOutcome::Saved);
    // The sheet itself saved again is no duplicate of itself.
    EXPECT_EQ(SaveAttendanceSheet(cnn(), sheetFor(1, QStringLiteral("20/06/2024"), 1), false).status,
              AttendanceOutcome::Saved);
    // Behind the check, the unique index: a sheet written past it is refused too.
    EXPECT_THROW(other.exec(QStringLiteral("INSERT INTO SAttendance (Sno, Sdate, Attendancedate, Classcode, Sectioncode) "
                                           "VALUES (9, ?, ?, 2, 1)"),
                            {Date(2024, 6, 15), Date(2024, 6, 20)}),
                 db::UniqueViolation);
    EXPECT_EQ(rows(QStringLiteral("SAttendance")), 3);
    EXPECT_EQ(marks(2), QStringList());
}

TEST_F(AttendanceTest, ListByDateAndDeleteWithBinCopyAndAudit)
{
    const char *dates[] = {"05/07/2024", "20/06/2024", "10/06/2024"};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(SaveAttendanceSheet(cnn(), sheetFor(i + 1, QString::fromLatin1(dates[i]), 1), true).status,
                  AttendanceOutcome::Saved);
    QStringList listed;
    for (const AttendanceListRow &r : ListAttendanceSheets(cnn()))
        listed << r.number + QLatin1Char('|') + r.attendanceDate + QLatin1Char('|') + r.className + QLatin1Char('|') +
                      r.sectionName;
    EXPECT_EQ(listed, QStringList({"3|10/06/2024|II|A", "2|20/06/2024|II|A", "1|05/07/2024|II|A"}));

    MsgScript msgs;
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    // Delete on a number without a sheet does nothing.
    msgs.yes();
    click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(rows(QStringLiteral("DeleRec")), 0);
    retype(w, "Text1", "2");
    msgs.clear();
    msgs.yes();
    click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs.texts(), QStringList({"Delete  !!!\rAre you Sure ?"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM SAttendance ORDER BY Sno")), QStringList({"1", "3"}));
    EXPECT_EQ(marks(2), QStringList());
    EXPECT_EQ(rows(QStringLiteral("DeleRec"), QStringLiteral("Rectype = ? AND Recno = '2'"),
                   {QStringLiteral("STUDENT ATTENDANCE")}),
              1);
    EXPECT_EQ(auditRows().last(), "Student Attendance|2|Deleted");
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
}


// The screen shows sheet N; another desktop deletes it and saves another section's sheet
// under N, the number it is offered again: the screen's Accept and Delete are refused in
// words and the new sheet stands.
TEST_F(AttendanceTest, ASheetSavedAfreshUnderAShownNumberIsNotWrittenOverFromTheScreen)
{
    enum Action { Accept, Delete };
    MsgScript msgs;
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    // The number the screen offers is taken by the whole class's sheet of another day.
    ASSERT_EQ(SaveAttendanceSheet(cnn(), sheetFor(1, QStringLiteral("19/06/2024"), 0), true).status,
              AttendanceOutcome::Saved);
    const auto offer = [&] {
        const qint64 n = common::ReserveNextNumber(QStringLiteral("Sno"), QStringLiteral("SAttendance"), cnn()).value_or(0);
        common::ReleaseReservation(QStringLiteral("SAttendance"), QString::number(n), cnn());
        return n;
    };
    int day = 20;
    for (const Action a : {Accept, Delete}) {
        SCOPED_TRACE(a == Accept ? "Accept" : "Delete");
        const QString date = QStringLiteral("%1/06/2024").arg(++day);
        const qint64 n = offer();
        ASSERT_EQ(n, 2);
        ASSERT_EQ(SaveAttendanceSheet(cnn(), sheetFor(n, date, 1), true).status, AttendanceOutcome::Saved);
        retype(w, "Text1", QString::number(n));
        pressKey(find<QLineEdit>(w, "Text1"), Qt::Key_Return);
        settle();
        ASSERT_EQ(find<ui::FlexGrid>(w, "MSHFlexGrid1")->Rows(), 61);
        ASSERT_EQ(DeleteAttendanceSheet(cnn(), QString::number(n)).status, masters::DeleteOutcome::Deleted);
        ASSERT_EQ(offer(), n) << "the deleted number is the one offered next";
        ASSERT_EQ(SaveAttendanceSheet(cnn(), sheetFor(n, date, 2), true).status, AttendanceOutcome::Saved);
        msgs.clear();
        msgs.yes();
        click(find<QPushButton>(w, a == Accept ? "Command2" : "Command3"));
        settle();
        EXPECT_TRUE(msgs.texts().contains(QStringLiteral("S.Attendance No %1 was changed or deleted on another desktop "
                                                         "since this screen showed it: show it again ???")
                                              .arg(n)))
            << msgs.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(marks(n), QStringList({"201P"}));
        EXPECT_EQ(column(QStringLiteral("SELECT Sectioncode FROM SAttendance WHERE Sno = ?"), {n}), QStringList({"2"}));
        ASSERT_EQ(DeleteAttendanceSheet(cnn(), QString::number(n)).status, masters::DeleteOutcome::Deleted);
    }
}

// Desktop B shows a sheet while desktop A saves a correction of it (S05 marked absent),
// the correction committed between B's reads of the marks and of the header (the step
// the reads pass): B shows the marks of before the correction with that save's stamp,
// and B's Accept is refused, so that A's correction stands.
TEST_F(AttendanceTest, ASheetShownWhileAnotherDesktopCorrectsItIsOfOneSave)
{
    AttendanceSheet first = sheetFor(1, QStringLiteral("19/06/2024"), 1);
    const AttendanceOutcome saved = SaveAttendanceSheet(cnn(), first, true);
    ASSERT_EQ(saved.status, AttendanceOutcome::Saved);
    const StoredAttendance before = ShowAttendanceSheet(cnn(), QStringLiteral("1"));
    const struct HookOff {
        ~HookOff() { db::setDocumentReadStepHook({}); }
    } hookOff;
    db::Connection a = openSecond();
    QString corrected;
    int steps = 0;
    db::setDocumentReadStepHook([&](db::Connection &reader) {
        if (&reader != &cnn() || steps++ > 0)
            return;
        AttendanceSheet c = first;
        c.stamp = saved.stamp;
        c.rows[4].mark = QStringLiteral("A");
        const AttendanceOutcome o = SaveAttendanceSheet(a, c, false);
        corrected = o.status == AttendanceOutcome::Saved ? QStringLiteral("saved") : o.refusal.message + o.error;
    });
    StoredAttendance shown = ShowAttendanceSheet(cnn(), QStringLiteral("1"));
    db::setDocumentReadStepHook({});
    ASSERT_EQ(steps, 1) << "the show never passed between its reads";
    ASSERT_EQ(corrected, QStringLiteral("saved"));
    const auto marksOf = [](const StoredAttendance &r) {
        QStringList out;
        for (const AttendanceRow &row : r.sheet.rows)
            out << row.admissionNo + row.mark;
        return out;
    };
    EXPECT_EQ(marksOf(shown), marksOf(before)) << "the marks of before the correction";
    EXPECT_EQ(shown.stamp, saved.stamp) << "the marks of one save with the stamp of another";
    shown.sheet.stamp = shown.stamp;
    const AttendanceOutcome accepted = SaveAttendanceSheet(cnn(), shown.sheet, false);
    EXPECT_EQ(accepted.refusal.message, db::changedOnAnotherDesktop(QStringLiteral("S.Attendance No 1")));
    EXPECT_EQ(column(QStringLiteral("SELECT Attendance FROM SAttendancedetail WHERE Sno = 1 AND Admissionno = 105")),
              QStringList({"A"}))
        << "the correction written over";
}

} // namespace
} // namespace raridi::test
