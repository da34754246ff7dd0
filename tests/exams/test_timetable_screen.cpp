// The timetable window as a clerk uses it: opening, the look-ups, Ok, taking a line
// back, Accept to the next number, Esc, the F2 list, the rights of "Time Table", the
// audit rows and the line counter; a failing audit row stores nothing.

#include "TimetableFixture.h"

#include "exams/FrmTimetable.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "users/Rights.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

const QString kAccept = QStringLiteral("Accept  !!!\rAre you Sure ?");

class TimetableScreen : public test::TimetableTest {
protected:
    void header(QWidget *w, const QString &cls, const QString &section, const QString &from, const QString &to)
    {
        fill(w, {{"Text15", cls}});
        if (!section.isEmpty())
            fill(w, {{"Text16", section}});
        fill(w, {{"MaskEdBox2", QString(from).remove(QLatin1Char('/'))}, {"MaskEdBox3", QString(to).remove(QLatin1Char('/'))}});
    }
    // The line boxes typed (those given), then Ok; what the clerk was told.
    QStringList line(QWidget *w, const QString &day, const QString &period, const QString &subject,
                     const QString &teacher)
    {
        msgs->clear();
        for (const auto &[name, text] : std::vector<std::pair<const char *, QString>>{
                 {"Text12", day}, {"Text13", period}, {"Text14", subject}, {"Text17", teacher}})
            if (!text.isEmpty())
                fill(w, {{name, text}});
        find<QPushButton>(w, "Command1")->click();
        test::settle();
        return msgs->texts();
    }
    QStringList lines(QWidget *w) { return gridRows(find<ui::FlexGrid>(w, "MSHFlexGrid1")); }
    QString text(QWidget *w, const char *name) { return find<QLineEdit>(w, name)->text(); }
    void show(QWidget *w, const QString &number)
    {
        retype(find<QLineEdit>(w, "Text1"), QString());
        retype(find<QLineEdit>(w, "Text1"), number);
    }
};

TEST_F(TimetableScreen, EnteringATimetableLineByLine)
{
    QWidget *w = openTimetable();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(w, "Text1"), "1");
    EXPECT_EQ(text(w, "MaskEdBox1"), "14/06/2024");
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Text15")) << "the clerk starts with the class";
    header(w, "i", "a", "01/04/2024", "30/06/2024");
    EXPECT_EQ(text(w, "Text15"), "I");
    EXPECT_EQ(text(w, "Text2"), "1");

    // Refusals of the entry row, in order; nothing stored.
    EXPECT_EQ(line(w, "monday", "", "", ""), QStringList{"Please Enter Period ???"});
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Text13"));
    EXPECT_EQ(line(w, "", "1", "english", ""), QStringList{"Please Enter Teacher ???"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Timetable")), 0);

    // A typed code is the code: "1" is the first period.
    EXPECT_TRUE(line(w, "", "", "", "ram").isEmpty());
    EXPECT_EQ(lines(w), QStringList{"MONDAY|1ST[ 08:00 AM - 08:40 AM ]|ENGLISH|RAM|2|1|1|1"});
    EXPECT_EQ(text(w, "Text12"), "MONDAY") << "the day stays for the next line";
    EXPECT_TRUE(text(w, "Text13").isEmpty() && text(w, "Text9").isEmpty());
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Text13"));
    EXPECT_EQ(text(w, "Text10"), "1");
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Sdate, Class, [Section], Fdate, Tdate, Nitem FROM Timetable")),
              QStringList{"1|2024-06-14|1|1|2024-04-01|2024-06-30|1"});
    EXPECT_EQ(auditRows(), QStringList{"Time-Table|1|Created"});

    EXPECT_EQ(line(w, "", "1", "maths", "sita"), QStringList{"Duplicate Period For Same Day Not Allowed ???"});
    EXPECT_TRUE(line(w, "", "2", "maths", "sita").isEmpty());
    EXPECT_EQ(text(w, "Text10"), "2");

    // Enter on a line takes it back into the boxes and out of the timetable.
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    grid->setCurrentCell(1, 0);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(text(w, "Text13"), "1ST[ 08:00 AM - 08:40 AM ]");
    EXPECT_EQ(text(w, "Text17"), "RAM");
    EXPECT_EQ(text(w, "Text9"), "1");
    EXPECT_EQ(storedLines(1), QStringList{"2|2|2|2"});
    EXPECT_EQ(text(w, "Text10"), "1");
    EXPECT_EQ(count(QStringLiteral("SELECT Nitem FROM Timetable")), 1);
    EXPECT_TRUE(line(w, "", "", "", "").isEmpty());
    EXPECT_EQ(storedLines(1), (QStringList{"2|1|1|1", "2|2|2|2"}));

    // Esc in the day box goes to Accept while lines are there.
    find<QWidget>(w, "Text12")->setFocus();
    QTest::keyClick(find<QWidget>(w, "Text12"), Qt::Key_Escape);
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Command2"));
    // Esc on a button goes back to the number.
    QTest::keyClick(find<QWidget>(w, "Command2"), Qt::Key_Escape);
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Text1"));

    // Accept: the question, the audit row, the next number with an empty grid.
    msgs->clear();
    msgs->yes();
    find<QPushButton>(w, "Command2")->click();
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{kAccept});
    EXPECT_EQ(auditRows(), (QStringList{"Time-Table|1|Created", "Time-Table|1|Modified", "Time-Table|1|Modified",
                                        "Time-Table|1|Modified", "Time-Table|1|Modified"}));
    EXPECT_EQ(text(w, "Text1"), "2");
    EXPECT_TRUE(lines(w).isEmpty());
    EXPECT_TRUE(text(w, "Text10").isEmpty());
    EXPECT_EQ(text(w, "MaskEdBox1"), "14/06/2024");
    EXPECT_EQ(QString(text(w, "MaskEdBox2")).remove(QLatin1Char('/')).trimmed(), QString());
    // Accept with no line.
    header(w, "ii", "", "01/04/2024", "30/06/2024");
    msgs->clear();
    find<QPushButton>(w, "Command2")->click();
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"Please Enter Timetable Detail ???"});

    // F2 lists the timetables; Enter shows the chosen one.
    find<QWidget>(w, "Text1")->setFocus();
    QTest::keyClick(find<QWidget>(w, "Text1"), Qt::Key_F2);
    test::settle();
    EXPECT_TRUE(find<QGroupBox>(w, "Frame10")->isVisible());
    auto *list = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_EQ(gridRows(list), QStringList{"1|14/06/2024|01/04/2024|30/06/2024|I|A"});
    QTest::keyClick(list, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(text(w, "Text1"), "1");
    EXPECT_EQ(text(w, "Text15"), "I");
    EXPECT_EQ(text(w, "Text16"), "A");
    EXPECT_EQ(lines(w).size(), 2);
    test::saveScreenshot(w, QStringLiteral("FrmTimetable"));
}

TEST_F(TimetableScreen, ANumberHeldElsewhereAndAFailingAuditWriteNothing)
{
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) "
                              "VALUES ('Timetable3', 'Timetable', 'Sno', '3', 'DESK-B', 'RUN-B')"));
    QWidget *w = openTimetable();
    ASSERT_NE(w, nullptr);
    msgs->clear();
    retype(find<QLineEdit>(w, "Text1"), QStringLiteral("3"));
    QTest::keyClick(find<QLineEdit>(w, "Text1"), Qt::Key_Tab);
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"Serial No 3 Reserved By DESK-B"});
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Text1"));
    // A number that is no number.
    retype(find<QLineEdit>(w, "Text1"), QStringLiteral("0"));
    header(w, "i", "", "01/04/2024", "30/06/2024");
    EXPECT_EQ(line(w, "monday", "1", "english", "ram"), QStringList{"Serial No. Cannot Be Zero ???"});

    retype(find<QLineEdit>(w, "Text1"), QStringLiteral("4"));
    header(w, "i", "", "01/04/2024", "30/06/2024");
    cnn().exec(QStringLiteral("DROP TABLE Userlog"));
    const QStringList said = line(w, "monday", "1", "english", "ram");
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("Time-Table Not Saved: "))) << said[0].toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Timetable")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Timetabledetail")), 0);
    EXPECT_EQ(text(w, "Text17"), "RAM") << "the boxes keep what was typed";
}

TEST_F(TimetableScreen, DeleteAsksThenKeepsACopy)
{
    stored(1, 1, 1, Date(2024, 4, 1), Date(2024, 6, 30), {{2, 1, 1, 1}});
    QWidget *w = openTimetable();
    ASSERT_NE(w, nullptr);
    show(w, QStringLiteral("1"));
    EXPECT_EQ(lines(w).size(), 1);
    msgs->clear();
    msgs->no();
    find<QPushButton>(w, "Command3")->click();
    test::settle();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Timetable")), 1);
    msgs->yes();
    find<QPushButton>(w, "Command3")->click();
    test::settle();
    EXPECT_EQ(msgs->texts(), (QStringList{"Delete  !!!\rAre you Sure ?", "Delete  !!!\rAre you Sure ?"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Timetable")), 0);
    EXPECT_TRUE(storedLines(1).isEmpty());
    EXPECT_EQ(recycled(), QStringList{"Timetable|1|TIME-TABLE"});
    EXPECT_EQ(auditRows(), QStringList{"Time-Table|1|Deleted"});
    EXPECT_EQ(text(w, "Text1"), "1") << "the number is free again";
    EXPECT_TRUE(lines(w).isEmpty());
}

TEST_F(TimetableScreen, TheRightsOfTimeTable)
{
    stored(1, 1, 1, Date(2024, 4, 1), Date(2024, 6, 30), {{2, 1, 1, 1}});
    const struct {
        const char *withheld;
        const char *number; // "" a new timetable
        users::Role role;
        const char *button;
        void (exams::FrmTimetable::*action)();
    } cases[] = {
        {"Entry", "", users::Role::Save, "Command1", &exams::FrmTimetable::addLine},
        {"Modify", "1", users::Role::Modify, "Command2", &exams::FrmTimetable::save},
        {"Modify", "1", users::Role::Modify, "Command1", &exams::FrmTimetable::addLine},
        {"Modify", "1", users::Role::Modify, "Command1", &exams::FrmTimetable::takeBackLine},
        {"Delete", "1", users::Role::Delete, "Command3", &exams::FrmTimetable::deleteClicked},
        {"Print", "1", users::Role::Print, "Command6", &exams::FrmTimetable::previewClicked},
    };
    bool first = true;
    for (const auto &c : cases) {
        if (std::exchange(first, false))
            withhold({{"mnuTimetable", 0, c.withheld}});
        else {
            users::OperatorSettings op;
            op.found = true;
            op.userName = QStringLiteral("CLERK");
            op.group = 2;
            users::OperatorRights::current().load(op, {{2, QStringLiteral("mnuTimetable"), 0,
                                                        QString::fromLatin1(c.withheld)}});
        }
        auto *w = qobject_cast<exams::FrmTimetable *>(openTimetable());
        ASSERT_NE(w, nullptr);
        if (*c.number)
            show(w, QString::fromLatin1(c.number));
        else
            header(w, "ii", "", "01/04/2024", "30/06/2024");
        fill(w, {{"Text12", "tuesday"}, {"Text13", "2"}, {"Text14", "maths"}, {"Text17", "sita"}});
        auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        if (grid->Rows() > 1)
            grid->setCurrentCell(1, 0);
        msgs->clear();
        (w->*c.action)();
        test::settle();
        EXPECT_EQ(msgs->texts(), QStringList{users::refusalText(c.role)}) << c.withheld << " " << c.button;
        test::closeAllScreens();
    }
    EXPECT_EQ(storedLines(1), QStringList{"2|1|1|1"});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Timetable")), 1);
    EXPECT_TRUE(auditRows().isEmpty());
}


// The screen shows timetable 1; another desktop deletes it and saves another class's
// under 1: the screen's Ok, a line taken back, Accept and Delete are each refused in the
// shared words and the other desktop's timetable stands.
TEST_F(TimetableScreen, ATimetableSavedAfreshUnderAShownNumberIsNotWrittenOverFromTheScreen)
{
    const Date from(2024, 4, 1), to(2024, 6, 30);
    QWidget *w = openTimetable();
    ASSERT_NE(w, nullptr);
    const QString told = QStringLiteral(
        "Time-Table No 1 was changed or deleted on another desktop since this screen showed it: show it again ???");
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    const struct {
        const char *step;
        std::function<void()> act;
    } steps[] = {
        {"Ok", [&] { line(w, "", "1", "english", "ram"); }},
        {"take back",
         [&] {
             grid->setCurrentCell(1, 0);
             grid->setFocus();
             QTest::keyClick(grid, Qt::Key_Return);
             test::settle();
         }},
        {"Accept",
         [&] {
             msgs->yes();
             find<QPushButton>(w, "Command2")->click();
             test::settle();
         }},
        {"Delete",
         [&] {
             msgs->yes();
             find<QPushButton>(w, "Command3")->click();
             test::settle();
         }},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        ASSERT_EQ(exams::addTimetableLine(cnn(), head(1, 1, 1, from, to), boxes(2, 3, 1, 3), true).status,
                  exams::TimetableOutcome::Saved);
        show(w, QStringLiteral("1"));
        ASSERT_EQ(lines(w).size(), 1);
        fill(w, {{"Text12", QStringLiteral("monday")}}); // the clerk goes on to a line
        ASSERT_EQ(exams::deleteTimetable(cnn(), QStringLiteral("1")).status, masters::DeleteOutcome::Deleted);
        ASSERT_EQ(exams::addTimetableLine(cnn(), head(1, 2, 0, from, to), boxes(3, 2, 1, 2), true).status,
                  exams::TimetableOutcome::Saved);
        msgs->clear();
        s.act();
        EXPECT_TRUE(msgs->texts().contains(told)) << msgs->texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(rows(QStringLiteral("SELECT Class, COALESCE([Section], 0) FROM Timetable WHERE Sno = 1")),
                  QStringList{"2|0"});
        EXPECT_EQ(storedLines(1), QStringList{"3|2|1|2"});
        ASSERT_EQ(exams::deleteTimetable(cnn(), QStringLiteral("1")).status, masters::DeleteOutcome::Deleted);
    }
}

} // namespace

namespace {

// A line's period, subject or teacher deleted on another desktop after the clerk chose it and
// before her Ok: the line is refused in words naming what went, nothing of it is stored, and
// the boxes keep what she typed. The teacher is typed and the box left by the click on Ok
// (looked up again then), or chosen by Enter, which takes the keyboard on to Ok.
TEST_F(TimetableScreen, ALineNamingAMasterDeletedSinceItWasChosenIsRefusedInWords)
{
    struct Case {
        const char *deleted;
        const char *told;
        bool teacherByEnter = false;
        bool okPressedInPlace = false; // Ok pressed with the keyboard left in the teacher box
    };
    const Case cases[] = {
        // The box the clerk leaves looks its name up again: gone from its list.
        {"DELETE FROM Empmaster WHERE Empno = 1", "No Entry \"RAM\" In Its List !!!\rChoose one from the list."},
        {"DELETE FROM Empmaster WHERE Empno = 1", "Teacher RAM was deleted on another desktop meanwhile ???", true},
        {"DELETE FROM Empmaster WHERE Empno = 1", "No Entry \"RAM\" In Its List !!!\rChoose one from the list.", false,
         true},
        {"DELETE FROM [Period] WHERE Periodno = 1", "Period 1ST[ 08:00 AM - 08:40 AM ] was deleted on another desktop meanwhile ???"},
        {"DELETE FROM Subject WHERE Subcode = 1", "Subject ENGLISH was deleted on another desktop meanwhile ???"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.deleted);
        QWidget *w = openTimetable();
        ASSERT_NE(w, nullptr);
        header(w, "i", "a", "01/04/2024", "30/06/2024");
        for (const auto &[name, typed] : std::vector<std::pair<const char *, QString>>{
                 {"Text12", QStringLiteral("monday")}, {"Text13", QStringLiteral("1")},
                 {"Text14", QStringLiteral("english")}, {"Text17", QStringLiteral("ram")}})
            fill(w, {{name, typed}});
        ASSERT_EQ(text(w, "Text17"), "RAM");
        if (c.teacherByEnter) {
            test::pressKey(find<QWidget>(w, "Text17"), Qt::Key_Return);
            test::settle();
            ASSERT_EQ(test::focused(), find<QWidget>(w, "Command1"));
        }
        cnn().exec(QString::fromLatin1(c.deleted)); // the other desktop
        msgs->clear();
        if (c.okPressedInPlace)
            find<QPushButton>(w, "Command1")->click();
        else
            test::click(find<QPushButton>(w, "Command1")); // as the clerk clicks: the keyboard leaves the box
        test::settle();
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.told)});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Timetabledetail")), 0);
        EXPECT_EQ(text(w, "Text14"), "ENGLISH");
        w->close();
        test::settle();
        // The master back for the next case, as the fixture made it.
        cnn().execScript(QStringLiteral(
            "DELETE FROM [Period] WHERE Periodno = 1; DELETE FROM Subject WHERE Subcode = 1; "
            "DELETE FROM Empmaster WHERE Empno = 1;"
            "INSERT INTO [Period] (Periodno, [Period], FromTime, ToTime, Pname) "
            "VALUES (1, '1ST', '08:00:00', '08:40:00', '1ST[ 08:00 AM - 08:40 AM ]');"
            "INSERT INTO Subject (Subcode, Subname) VALUES (1, 'ENGLISH');"
            "INSERT INTO Empmaster (Empno, Empname) VALUES (1, 'RAM')"));
    }
}

} // namespace
