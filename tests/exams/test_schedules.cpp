// Exam schedules through their window as a clerk keeps them: the checks of a line
// and of a save, the one schedule per session, exam and class (also across two
// desktops), taking lines back, what a save keeps, deleting, the tree, the printout
// and the rights of the menu item.

#include "ExamsFixture.h"

#include "common/AppState.h"
#include "db/Date.h"
#include "exams/FrmExamSchedule.h"
#include "exams/ModExamSchedule.h"
#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/FlexGrid.h"
#include "users/Rights.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

// The whole text is compared, line break included. It is the question for a number not stored yet;
// a stored schedule is asked with Modify instead.
const QString kAccept = QStringLiteral("Accept  !!!\rAre you Sure ?");

// The tests type into the window's boxes by object name and then read the grid, the labels and the
// tables, so a renamed box breaks them. They count on subjects ENGLISH (1) and MATHS (2) being
// there before SetUp adds SCIENCE (3).
class Schedules : public test::ExamsTest {
protected:
    void SetUp() override
    {
        ExamsTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before it uses the database.
        if (IsSkipped())
            return;
        // The year runs from April 2024 to March 2025. The serial dates, periods and exam dates
        // used below all lie in September 2024, inside it.
        cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
        // Sessions 2 and 12 and exams 1 and 11 are numbered so that different pairs give the same
        // digits when joined without a separator; the tree test depends on it. Timings 1 and 2
        // carry the long name the grid and the tree show.
        cnn().execScript(QStringLiteral(
            "INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2024-25');"
            "INSERT INTO [Session] (Sessionno, [Session]) VALUES (2, '2025-26');"
            "INSERT INTO [Session] (Sessionno, [Session]) VALUES (12, '2036-37');"
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'I');"
            "INSERT INTO Class (Classcode, Class) VALUES (2, 'II');"
            "INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (1, 'HALF YEARLY', 1);"
            "INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (11, 'ANNUAL', 1);"
            "INSERT INTO Subject (Subcode, Subname) VALUES (3, 'SCIENCE');"
            "INSERT INTO ExTime (ExTimeno, ExTime, FromTime, ToTime, Tname) "
            "VALUES (1, 'I', '09:00:00', '12:00:00', 'I[ 09:00 AM - 12:00 PM ]');"
            "INSERT INTO ExTime (ExTimeno, ExTime, FromTime, ToTime, Tname) "
            "VALUES (2, 'II', '13:00:00', '16:00:00', 'II[ 01:00 PM - 04:00 PM ]');"));
    }

    QWidget *openSchedule() { return open(exams::kScheduleMenuKey); }

    // The date boxes are typed without slashes and show them afterwards: "10/09/2024" is typed as
    // 10092024. The removal works on a copy, so the caller's text keeps its slashes.
    static QString digits(const QString &date) { return QString(date).remove(QLatin1Char('/')); }

    // Fills exam, session, class and period but leaves the serial number and serial date as the
    // window offers them. Names may be given in small letters, as the window matches them to the
    // masters regardless of case.
    void header(QWidget *w, const QString &exam, const QString &session, const QString &cls, const QString &from,
                const QString &to)
    {
        fill(w, {{"Text14", exam}, {"Text15", session}, {"Text16", cls}});
        fill(w, {{"MaskEdBox2", digits(from)}, {"MaskEdBox3", digits(to)}});
    }
    // The line boxes typed, then Ok by its access key; what the clerk was told.
    QStringList line(QWidget *w, const QString &subject, const QString &date, const QString &timing)
    {
        // Emptied before the typing, so the returned list holds whatever this one line caused,
        // both from the boxes and from Ok.
        msgs->clear();
        // Boxes left empty are not typed into (the focus may be held where it is).
        for (const auto &[name, text] : std::vector<std::pair<const char *, QString>>{
                 {"Text17", subject}, {"MaskEdBox4", digits(date)}, {"Text18", timing}})
            if (!text.isEmpty())
                fill(w, {{name, text}});
        // A click made in code does not move the focus to the button, so the box typed last still
        // has it when Ok runs, just as with the access key.
        find<QPushButton>(w, "Command1")->click();
        test::settle();
        return msgs->texts();
    }
    // Each grid row comes back as one text with its cells joined by a bar. The last two cells are
    // the subject code and the timing number, so SCIENCE in the first timing ends in 3|1.
    QStringList lines(QWidget *w) { return gridRows(find<ui::FlexGrid>(w, "MSHFlexGrid1")); }
    // Reads the lines in the order they were written, as subject code, date and timing number. The
    // date comes back year first, 2024-09-10, unlike the 10/09/2024 on the screen.
    QStringList storedLines(int sno)
    {
        return rows(QStringLiteral("SELECT Subcode, Examdate, Timeno FROM ExamScheduledetail WHERE Sno = %1 ORDER BY Lineno")
                        .arg(sno));
    }
    // Emptying the box first makes the number that follows a real change even when the box already
    // holds it, so the schedule is read again.
    void show(QWidget *w, const QString &number)
    {
        retype(find<QLineEdit>(w, "Text1"), QString());
        retype(find<QLineEdit>(w, "Text1"), number);
    }
    // A stored schedule, written as another desktop would have.
    void stored(int sno, int session, int exam, int cls, const std::vector<std::tuple<int, Date, int>> &ls)
    {
        // Goes round the saving code, so nothing is checked and no audit row is written; tests
        // that read the audit see what the window did and nothing else. The period is fixed at 10
        // to 20 September and the remarks are OLD, which callers must fit their lines to.
        cnn().exec(QStringLiteral("INSERT INTO ExamSchedule (Sno, Sdate, Sessionno, Exmno, Classcode, Fdate, Tdate, "
                                  "noofitems, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'OLD')"),
                   {sno, Date(2024, 9, 1), session, exam, cls, Date(2024, 9, 10), Date(2024, 9, 20), qint64(ls.size())});
        // No line number is given here. The tests rely on the database numbering the lines in the
        // order of these inserts.
        for (const auto &[sub, d, t] : ls)
            cnn().exec(QStringLiteral("INSERT INTO ExamScheduledetail (Sno, Subcode, Examdate, Timeno) VALUES (?, ?, ?, ?)"),
                       {sno, sub, d, t});
    }
};

// One window goes through all the cases in turn. Each case repairs what the case before was
// refused for, so the next check in the order is the one that fails; moving or dropping a case
// changes what the later ones meet.
TEST_F(Schedules, TheChecksOfALineInOrder)
{
    // Schedule 7 serves two purposes: the window must offer 8 as the next number, and its session
    // 1, exam 11 and class 1 are what case 7 collides with.
    stored(7, 1, 11, 1, {{1, Date(2024, 9, 10), 1}});
    QWidget *w = openSchedule();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "8");
    EXPECT_EQ(find<QLabel>(w, "Label10")->text(), "0");
    // The header boxes keep their contents from case to case, while subject, date and timing are
    // given afresh. Case 7 leaves those three empty because a duplicate class holds the focus in
    // its own box.
    const struct {
        const char *what;
        std::vector<std::pair<const char *, QString>> boxes; // typed over what the case before left
        const char *subject, *date, *timing;
        const char *message; // "" accepted
        // The box that must have the focus afterwards: the one the message is about, or the
        // subject box, ready for the next line, when the line was accepted.
        const char *focus;
    } cases[] = {
        {"1 no serial number", {{"Text1", ""}}, "english", "10/09/2024", "1", "Please Enter Serial No. ???", "Text1"},
        {"2 serial zero, written 0.0", {{"Text1", "0.0"}}, "english", "10/09/2024", "1", "Serial No. Cannot Be Zero !!!",
         "Text1"},
        {"3 no serial date", {{"Text1", "8"}, {"MaskEdBox1", ""}}, "english", "10/09/2024", "1",
         "Please Enter Serial Date !!!", "MaskEdBox1"},
        {"4 no exam", {{"MaskEdBox1", "01092024"}}, "english", "10/09/2024", "1", "Please Enter Exam Name ???", "Text14"},
        {"5 no session", {{"Text14", "annual"}}, "english", "10/09/2024", "1", "Please Enter Session ???", "Text15"},
        {"6 no class", {{"Text15", "2024-25"}}, "english", "10/09/2024", "1", "Please Enter Class Name ???", "Text16"},
        {"7 another schedule's session, exam and class", {{"Text16", "i"}}, "", "", "",
         "Duplicate Exam Schedule Not Allowed ???", "Text16"},
        {"8 no from date", {{"Text16", "ii"}}, "english", "10/09/2024", "1", "Please Enter From Date !!!", "MaskEdBox2"},
        {"9 no to date", {{"MaskEdBox2", "10092024"}}, "english", "10/09/2024", "1", "Please Enter To Date !!!",
         "MaskEdBox3"},
        {"10 no subject", {{"MaskEdBox3", "20092024"}}, "", "10/09/2024", "1", "Please Enter Subject Name ???", "Text17"},
        {"accepted: the first day of the period", {}, "english", "10/09/2024", "1", "", "Text17"},
        {"11 the same subject, other case", {}, "English", "11/09/2024", "1", "Duplicate Subject Not Allowed ???", "Text17"},
        {"12 no exam date", {}, "maths", "", "1", "Please Enter Exam Date !!!", "MaskEdBox4"},
        {"13 a day before the period", {}, "maths", "09/09/2024", "1", "Exam Date Cannot Be Less Than From Date !!!",
         "MaskEdBox4"},
        {"14 a day after it", {}, "maths", "21/09/2024", "1", "Exam Date Cannot Be More Than To Date !!!", "MaskEdBox4"},
        {"15 no timing", {}, "maths", "20/09/2024", "", "Please Enter Exam Timming ???", "Text18"},
        {"16 the same date and timing", {}, "maths", "10/09/2024", "1", "Duplicate Exam Date & Timing Not Allowed ???",
         "Text18"},
        {"accepted: same date, another timing; the last day", {}, "maths", "10/09/2024", "2", "", "Text17"},
        {"accepted: same timing, another date", {}, "science", "20/09/2024", "1", "", "Text17"},
    };
    // With a period of 10 to 20 September, the 9th and the 21st are refused while the 10th and the
    // 20th are accepted, so both ends belong to it. Date and timing clash as a pair: the 10th in
    // timing 1 is taken, but the 10th in timing 2 and the 20th in timing 1 are free.
    for (const auto &c : cases) {
        fill(w, c.boxes);
        // The line boxes start empty in each case, so a case without a subject or timing meets an
        // empty box and not what an earlier case typed.
        for (const char *b : {"Text17", "Text18"})
            find<QLineEdit>(w, b)->clear();
        find<QLineEdit>(w, "MaskEdBox4")->clear();
        const QStringList told = line(w, QString::fromLatin1(c.subject), QString::fromLatin1(c.date),
                                      QString::fromLatin1(c.timing));
        // The full list is compared: a refused line gives exactly one message, so the checks stop
        // at the first failure, and an accepted line gives none.
        EXPECT_EQ(told, *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{}) << c.what;
        // Stops the test here when nothing has the focus, because the next line reads the name
        // through this pointer.
        ASSERT_NE(test::focused(), nullptr) << c.what;
        EXPECT_EQ(test::focused()->objectName(), QString::fromLatin1(c.focus)) << c.what;
    }
    // Three accepted lines and no trace of the refused ones. Names typed in small letters appear
    // as the masters write them.
    EXPECT_EQ(lines(w), (QStringList{"ENGLISH|10/09/2024|I[ 09:00 AM - 12:00 PM ]|1|1",
                                     "MATHS|10/09/2024|II[ 01:00 PM - 04:00 PM ]|2|2",
                                     "SCIENCE|20/09/2024|I[ 09:00 AM - 12:00 PM ]|3|1"}));
    EXPECT_EQ(find<QLabel>(w, "Label10")->text(), "3");
    // The remarks are typed in small letters and expected in capitals in the stored row below.
    fill(w, {{"Text2", "first term"}});
    // The question is the only message, so a successful save is not announced separately.
    EXPECT_EQ(save(w), QStringList{kAccept});
    // Besides the typed header this checks noofitems, which must be the number of lines in the
    // grid, 3, and the names turned into their numbers: session 1, exam 11, class 2.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Sdate, Sessionno, Exmno, Classcode, Fdate, Tdate, noofitems, Remarks "
                                  "FROM ExamSchedule WHERE Sno = 8")),
              QStringList{"8|2024-09-01|1|11|2|2024-09-10|2024-09-20|3|FIRST TERM"});
    EXPECT_EQ(storedLines(8), (QStringList{"1|2024-09-10|1", "2|2024-09-10|2", "3|2024-09-20|1"}));
    EXPECT_EQ(auditRows(), QStringList{"Exam Schedule|8|Created"});
    // On to the next number, an empty schedule; the serial date stays.
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "9");
    EXPECT_TRUE(lines(w).isEmpty());
    EXPECT_EQ(find<QLabel>(w, "Label10")->text(), "0");
    // The caption tells the two states of the window apart: Accept for a number not stored, Modify
    // for a stored schedule.
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    EXPECT_EQ(find<QLineEdit>(w, "MaskEdBox1")->text(), "01/09/2024");
}

// Both lines are inside the period when they are added and fall outside it only because the period
// is changed later. Checking lines only on entry would let such a schedule be stored.
TEST_F(Schedules, ASaveChecksTheLinesAgainstThePeriodAsItStands)
{
    QWidget *w = openSchedule();
    ASSERT_NE(w, nullptr);
    header(w, "annual", "2024-25", "i", "10/09/2024", "20/09/2024");
    // The header is complete at this point, so the missing lines are all that can refuse the save.
    EXPECT_EQ(save(w, false), QStringList{"Please Enter Exam Schedule Detail ???"});
    // The two lines lie exactly on the first and the last day, so moving either end inwards by one
    // day leaves exactly one of them outside.
    EXPECT_TRUE(line(w, "english", "10/09/2024", "1").isEmpty());
    EXPECT_TRUE(line(w, "maths", "20/09/2024", "1").isEmpty());
    const struct {
        const char *from, *to, *message;
    } periods[] = {
        {"11/09/2024", "20/09/2024", "Exam Date Cannot Be Less Than From Date !!!"},
        {"10/09/2024", "19/09/2024", "Exam Date Cannot Be More Than To Date !!!"},
    };
    for (const auto &p : periods) {
        // Both dates are typed in each round because the second needs the start moved back from
        // the 11th to the 10th. Otherwise the line of the 10th would still fail first and the end
        // date would go untested.
        fill(w, {{"MaskEdBox2", digits(QString::fromLatin1(p.from))}, {"MaskEdBox3", digits(QString::fromLatin1(p.to))}});
        EXPECT_EQ(save(w, false), QStringList{QString::fromLatin1(p.message)}) << p.from << " " << p.to;
    }
    // No refused save may leave a header row behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ExamSchedule")), 0);
}

TEST_F(Schedules, TakingBackFewerLinesAndRemarks)
{
    // Three lines with different subjects and dates but the same timing, so each can be told apart
    // after they are moved.
    stored(5, 1, 11, 1, {{1, Date(2024, 9, 10), 1}, {2, Date(2024, 9, 11), 1}, {3, Date(2024, 9, 12), 1}});
    QWidget *w = openSchedule();
    ASSERT_NE(w, nullptr);
    show(w, QStringLiteral("5"));
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    EXPECT_EQ(find<QLabel>(w, "Label10")->text(), "3");
    auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    // Enter on a grid row moves that line out of the grid and into the line boxes. Row 1 is the
    // first line, as row 0 is the heading.
    auto takeBack = [&](int row) {
        test::focus(g);
        g->setCurrentCell(row, 0);
        QTest::keyClick(g, Qt::Key_Return);
        test::settle();
    };
    takeBack(1);
    EXPECT_EQ(find<QLineEdit>(w, "Text17")->text(), "ENGLISH");
    EXPECT_EQ(find<QLineEdit>(w, "MaskEdBox4")->text(), "10/09/2024");
    // The subject's code comes back beside its name, so adding the line again does not depend on
    // the name being typed afresh.
    EXPECT_EQ(find<QLineEdit>(w, "Text11")->text(), "1");
    // The line is now in the boxes and nowhere in the grid, so the count drops from 3 to 2 at
    // once.
    EXPECT_EQ(find<QLabel>(w, "Label10")->text(), "2");
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Text17"));
    // Corrected and added again: at the end.
    retype(find<QLineEdit>(w, "Text18"), QStringLiteral("2"));
    // ENGLISH goes in again with timing 2 behind the other two. The grid is now MATHS, SCIENCE,
    // ENGLISH, which makes MATHS row 1 for the next step.
    find<QPushButton>(w, "Command1")->click();
    test::settle();
    takeBack(1); // MATHS goes
    // MATHS is now only in the line boxes. Emptying them drops it, and the save has the two lines
    // left in the grid.
    find<QLineEdit>(w, "Text17")->clear();
    find<QLineEdit>(w, "Text18")->clear();
    find<QLineEdit>(w, "MaskEdBox4")->clear();
    retype(find<QLineEdit>(w, "Text2"), QString()); // remarks emptied: the stored ones stay
    EXPECT_EQ(save(w), QStringList{QStringLiteral("Modify  !!!\rAre you Sure ?")});
    // The stored lines follow the grid: SCIENCE first, then ENGLISH with its new timing 2. The row
    // of MATHS is gone although the save began with three stored lines.
    EXPECT_EQ(storedLines(5), (QStringList{"3|2024-09-12|1", "1|2024-09-10|2"}));
    // The item count is written anew as 2, while the empty remarks box leaves OLD in place.
    EXPECT_EQ(rows(QStringLiteral("SELECT noofitems, Remarks FROM ExamSchedule WHERE Sno = 5")), QStringList{"2|OLD"});
    EXPECT_EQ(auditRows(), QStringList{"Exam Schedule|5|Modified"});
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "5") << "a stored schedule stays on the screen";
}

TEST_F(Schedules, OneSchedulePerSessionExamAndClassAlsoFromTwoDesktops)
{
    QWidget *w = openSchedule();
    ASSERT_NE(w, nullptr);
    header(w, "annual", "2024-25", "i", "10/09/2024", "20/09/2024");
    EXPECT_TRUE(line(w, "english", "10/09/2024", "1").isEmpty());
    // Another desktop saves the same session, exam and class meanwhile.
    db::Connection other = openSecond();
    // Only the number and the three key columns are filled, as these are enough to clash with
    // session 1, exam 11 and class 1. Number 30 is far from the window's own, so the serial number
    // cannot be the cause of the refusal.
    other.exec(QStringLiteral("INSERT INTO ExamSchedule (Sno, Sessionno, Exmno, Classcode) VALUES (30, 1, 11, 1)"));
    // When the class was typed no such schedule existed, so this message can come only from a
    // check made again at the save.
    EXPECT_EQ(save(w, false), QStringList{"Duplicate Exam Schedule Not Allowed ???"});
    // The one row is the other desktop's number 30.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ExamSchedule")), 1);
    EXPECT_TRUE(storedLines(8).isEmpty() && storedLines(1).isEmpty());
    EXPECT_TRUE(auditRows().isEmpty());
    // The store itself checks inside its transaction, whatever the window read before.
    exams::ScheduleEntry e;
    // This entry is handed straight to the store, past every check of the window. Number 9 is free
    // and the line is in order, so only the session, exam and class held by number 30 can refuse
    // it.
    e.number = "9";
    e.serialDate = "01/09/2024";
    e.examName = "ANNUAL";
    e.examNo = 11;
    e.sessionName = "2024-25";
    e.sessionNo = 1;
    e.className = "I";
    e.classCode = 1;
    e.fromDate = "10/09/2024";
    e.toDate = "20/09/2024";
    // A line is the subject name, date and timing name followed by the subject code and the timing
    // number.
    e.lines = {{"ENGLISH", "10/09/2024", "I", 1, 1}};
    const auto out = exams::saveSchedule(cnn(), e, true);
    EXPECT_EQ(out.status, exams::ExamSaveOutcome::Refused);
    EXPECT_EQ(out.refusal.message, "Duplicate Exam Schedule Not Allowed ???");
    // Refused inside the transaction, the save leaves no detail rows either.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ExamScheduledetail")), 0);
    // On one screen: the class box says so when it is left.
    msgs->clear();
    retype(find<QLineEdit>(w, "Text16"), QStringLiteral("i"));
    // The check runs when the box is left. Tab is therefore needed to bring the message, and the
    // focus must come back to the class box instead of moving on.
    QTest::keyClick(find<QLineEdit>(w, "Text16"), Qt::Key_Tab);
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"Duplicate Exam Schedule Not Allowed ???"});
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Text16"));
}

TEST_F(Schedules, ASerialHeldElsewhereIsNotSaved)
{
    // A row in this table reserves a number: its key is the table name followed by the number, and
    // Cn names the desktop that the message shows to the clerk.
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) "
                              "VALUES ('ExamSchedule3', 'ExamSchedule', 'Sno', '3', 'DESK-B', 'RUN-B')"));
    QWidget *w = openSchedule();
    ASSERT_NE(w, nullptr);
    msgs->clear();
    retype(find<QLineEdit>(w, "Text1"), QStringLiteral("3"));
    // Leaving the number box is what tests the reservation, and a number held elsewhere keeps the
    // focus there, so the clerk cannot go on to the other boxes with it.
    QTest::keyClick(find<QLineEdit>(w, "Text1"), Qt::Key_Tab);
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"Exam Schedule No 3 Reserved By DESK-B"});
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Text1"));
}

TEST_F(Schedules, TheTreeKeepsEveryScheduleApart)
{
    // Exam 1 of session 12 and exam 11 of session 2 must not share a node.
    stored(1, 12, 1, 1, {{1, Date(2024, 9, 10), 1}});
    // Joined with the exam first, exam 1 with session 12 gives 112, and so does exam 11 with
    // session 2. A node key without a separator would put both exams under one node.
    stored(2, 2, 11, 1, {{2, Date(2024, 9, 11), 2}});
    // The lines are written SCIENCE first, yet the tree must show ENGLISH of the 11th before
    // SCIENCE of the 12th, so it does not follow the line order. It also puts a second class under
    // the same exam.
    stored(3, 2, 11, 2, {{3, Date(2024, 9, 12), 1}, {1, Date(2024, 9, 11), 1}});
    QWidget *w = openSchedule();
    ASSERT_NE(w, nullptr);
    auto *tree = find<QTreeWidget>(w, "TreeView1");
    QStringList shown;
    // Kept in a std::function because the walk calls itself, which a plain auto lambda cannot do
    // by name.
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
        // Two blanks for each level, and a plus sign after an item that is not expanded. The lines
        // at the bottom carry it too, as they have nothing to open.
        shown << QString(depth * 2, QLatin1Char(' ')) + item->text(0) + (item->isExpanded() ? "" : " +");
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    // Sessions and exams are open and classes are closed. Session 2025-26 stands first although
    // the schedule of 2036-37 was stored before it, and session 2024-25, which has no schedule,
    // does not appear.
    EXPECT_EQ(shown, (QStringList{
                         "2025-26",
                         "  ANNUAL",
                         "    I +",
                         "      MATHS (11/09/2024::II[ 01:00 PM - 04:00 PM ]) +",
                         "    II +",
                         "      ENGLISH (11/09/2024::I[ 09:00 AM - 12:00 PM ]) +",
                         "      SCIENCE (12/09/2024::I[ 09:00 AM - 12:00 PM ]) +",
                         "2036-37",
                         "  HALF YEARLY",
                         "    I +",
                         "      ENGLISH (10/09/2024::I[ 09:00 AM - 12:00 PM ]) +",
                     }));
}

TEST_F(Schedules, DeleteKeepsACopyInTheBin)
{
    stored(4, 1, 11, 1, {{1, Date(2024, 9, 10), 1}, {2, Date(2024, 9, 11), 1}});
    QWidget *w = openSchedule();
    ASSERT_NE(w, nullptr);
    show(w, QStringLiteral("4"));
    msgs->clear();
    // The same button is pressed twice, answered first with No and then with Yes, to show that the
    // deletion waits for the answer.
    msgs->no();
    find<QPushButton>(w, "Command3")->click();
    test::settle();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ExamSchedule")), 1) << "No keeps it";
    msgs->yes();
    find<QPushButton>(w, "Command3")->click();
    test::settle();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ExamSchedule")), 0);
    EXPECT_TRUE(storedLines(4).isEmpty());
    // The bin entry records the table, the number and a title. The one entry stands for the header
    // and its lines together.
    EXPECT_EQ(recycled(), QStringList{"ExamSchedule|4|EXAM SCHEDULE"});
    EXPECT_EQ(auditRows(), QStringList{"Exam Schedule|4|Deleted"});
    // The deleted number stays in the box. As it is free again, the caption goes back to Accept
    // and the tree loses the schedule.
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "4");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    EXPECT_EQ(find<QTreeWidget>(w, "TreeView1")->topLevelItemCount(), 0);
    // The newest bin entry has the highest number, and it is the one this deletion made.
    const qint64 sno = cnn().scalar(QStringLiteral("SELECT MAX(Sno) FROM DeleRec")).toLongLong();
    EXPECT_EQ(tools::restoreRecycleEntry(cnn(), sno).status, tools::RestoreOutcome::Restored);
    // Restoring brings back the detail lines as well as the header, in their old order.
    EXPECT_EQ(storedLines(4), (QStringList{"1|2024-09-10|1", "2|2024-09-11|1"}));
}

TEST_F(Schedules, PrintedSchedule)
{
    // The line of the 11th is written before the line of the 10th, so a printout sorted by date or
    // by subject name would fail the order check at the end.
    stored(4, 1, 11, 1, {{2, Date(2024, 9, 11), 2}, {1, Date(2024, 9, 10), 1}});
    QWidget *w = openSchedule();
    ASSERT_NE(w, nullptr);
    msgs->clear();
    // The window still shows a new number here, and a printout is made from the stored rows, so it
    // asks for a save first.
    find<QPushButton>(w, "Command10")->click();
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"Please Save Exam Schedule First ???"});

    // The form rows and the layout files have to be in place before the form number is looked up
    // and the report is run. The application path is pointed at the temporary directory where the
    // Reports folder is put.
    output::addMissingPrintableForms(cnn());
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("EXAMSCHEDULE.pdf"));
    output::PrintChoice choice;
    choice.action = output::PrintAction::Print;
    const qint64 formno = cnn().scalar(QStringLiteral("SELECT Formno FROM PrintForms WHERE Formname = 'Exam Schedule'"))
                              .toLongLong();
    EXPECT_GE(formno, 901);
    // The report is run directly into a PDF file, with the query list and parameters of schedule
    // 4, so the test needs neither a printer nor a dialog.
    const auto r = output::RunFormReportWithStyle(QStringLiteral("EXAMSCHEDULE"), formno,
                                                  exams::scheduleQueryList(), {}, cnn(), choice, pdf,
                                                  exams::scheduleQueryParams(cnn(), 4));
    // Without a PDF there is nothing to read below, so the test ends here and shows the report's
    // own error.
    ASSERT_TRUE(r.printed) << r.error.toStdString();
    QProcess p;
    // The -layout option keeps the text placed as on the page, and the final dash sends it to
    // standard output. The pdftotext program must be on the machine, otherwise the wait below
    // fails.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *s : {"Classes Exam Schedule", "2024-25", "ANNUAL", "10/09/2024 To 20/09/2024"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
    EXPECT_LT(text.indexOf(QLatin1String("MATHS")), text.indexOf(QLatin1String("ENGLISH"))) << "in line order";
}

TEST_F(Schedules, TheItemsRightsHoldOnEveryRoute)
{
    stored(4, 1, 11, 1, {{1, Date(2024, 9, 10), 1}});
    // Each case withholds one right, presses the button that needs it and expects the refusal text
    // of the matching role. An empty number means a new schedule typed in; otherwise the stored
    // schedule 4 is shown.
    const struct {
        const char *what;
        const char *withheld;
        bool chooser;
        const char *button;
        const char *number;
        users::Role role;
    } cases[] = {
        {"chooser: a new one needs Entry", "Entry", true, "Command2", "", users::Role::Save},
        {"chooser: a stored one needs Modify", "Modify", true, "Command2", "4", users::Role::Modify},
        {"chooser: delete", "Delete", true, "Command3", "4", users::Role::Delete},
        {"chooser: print", "Print", true, "Command10", "4", users::Role::Print},
    };
    bool operatorAdded = false;
    for (const auto &c : cases) {
        // std::exchange returns the old value, so the first case goes through withhold() and the
        // later ones take the other branch, which loads a fresh set of rights for the same group
        // instead.
        if (!std::exchange(operatorAdded, true))
            withhold({{"mnuExamSchedule", 0, c.withheld}});
        else {
            users::OperatorSettings op;
            op.found = true;
            op.userName = QStringLiteral("CLERK");
            op.group = 2;
            users::OperatorRights::current().load(op, {{2, QStringLiteral("mnuExamSchedule"), 0,
                                                        QString::fromLatin1(c.withheld)}});
        }
        // Opened only after the rights are loaded, since each case has to meet the window under
        // its own set.
        QWidget *w = c.chooser ? exams::OpenExamScheduleFromChooser() : openSchedule();
        ASSERT_NE(w, nullptr) << c.what;
        test::showWindow(w);
        if (*c.number)
            show(w, QString::fromLatin1(c.number));
        else {
            header(w, "annual", "2024-25", "ii", "10/09/2024", "20/09/2024");
            line(w, "english", "10/09/2024", "1");
        }
        // Drops anything said while the entry was filled in, so the list below is the answer to
        // the button alone.
        msgs->clear();
        find<QPushButton>(w, c.button)->click();
        test::settle();
        // Only the refusal is expected, so the right is tested before any question is asked.
        EXPECT_EQ(msgs->texts(), QStringList{users::refusalText(c.role)}) << c.what;
        test::closeAllScreens();
    }
    // From the menu the buttons show it.
    QWidget *w = openSchedule();
    ASSERT_NE(w, nullptr);
    show(w, QStringLiteral("4"));
    // Print is still withheld from the last case. Opened from the menu, the window greys the
    // button, and a click made in code does nothing on a disabled button, so its state is checked
    // here and not a message.
    EXPECT_FALSE(find<QPushButton>(w, "Command10")->isEnabled());
    // After all the refused attempts, schedule 4 still stands alone with its one line and the
    // audit is empty.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ExamSchedule")), 1);
    EXPECT_EQ(storedLines(4), QStringList{"1|2024-09-10|1"});
    EXPECT_TRUE(auditRows().isEmpty());
}

} // namespace

// B shows schedule N; A deletes it and saves another class's under N: B's Accept and
// Delete are refused and the new schedule stands.
TEST_F(Schedules, AScheduleSavedAfreshUnderAShownNumberIsNotWrittenOverFromTheScreen)
{
    enum Action { Accept, Delete };
    const Action cases[] = {Accept, Delete};
    db::Connection other = openSecond();
    QWidget *w = openSchedule();
    ASSERT_NE(w, nullptr);
    // Two schedules made here differ only in number and class. That leaves the class as the sign
    // of which one is stored.
    const auto schedule = [](qint64 number, qint64 cls) {
        exams::ScheduleEntry e;
        e.number = QString::number(number);
        e.serialDate = "01/09/2024";
        e.examName = "ANNUAL";
        e.examNo = 11;
        e.sessionName = "2024-25";
        e.sessionNo = 1;
        e.className = cls == 1 ? "I" : "II";
        e.classCode = cls;
        e.fromDate = "10/09/2024";
        e.toDate = "20/09/2024";
        e.lines = {{"ENGLISH", "10/09/2024", "I", 1, 1}};
        return e;
    };
    qint64 number = 20;
    for (const Action a : cases) {
        // Each case works on its own number, 21 and then 22.
        ++number;
        SCOPED_TRACE(number);
        ASSERT_EQ(exams::saveSchedule(cnn(), schedule(number, 1), true).status, exams::ExamSaveOutcome::Saved);
        show(w, QString::number(number));
        ASSERT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
        test::focus(find<QLineEdit>(w, "Text2")); // B goes on to the remarks
        // Deleted and saved again under the same number, the schedule still exists when B acts. A
        // test for a missing row would notice nothing; the save has to see that the row is not the
        // one shown.
        ASSERT_EQ(exams::deleteSchedule(other, QString::number(number)).status, masters::DeleteOutcome::Deleted);
        ASSERT_EQ(exams::saveSchedule(other, schedule(number, 2), true).status, exams::ExamSaveOutcome::Saved);
        msgs->clear();
        if (a == Accept) {
            find<QPushButton>(w, "Command2")->click(); // refused before its question
        } else {
            // Delete asks its question first, so a Yes is made ready; the refusal has to come even
            // after it.
            msgs->yes();
            find<QPushButton>(w, "Command3")->click();
        }
        test::settle();
        // Looks for the refusal among the messages instead of comparing the whole list, because
        // the two buttons do not ask the same things before it.
        EXPECT_TRUE(msgs->texts().contains(QStringLiteral("Exam Schedule No %1 was changed or deleted on another "
                                                          "desktop since this screen showed it: show it again ???")
                                               .arg(number)))
            << msgs->texts().join(QLatin1Char('\n')).toStdString();
        // Class 2 is the schedule A saved. The line looks the same in both schedules, so the class
        // is what proves that B wrote nothing.
        EXPECT_EQ(rows(QStringLiteral("SELECT Classcode FROM ExamSchedule WHERE Sno = %1").arg(number)),
                  QStringList{"2"});
        EXPECT_EQ(storedLines(int(number)), QStringList{"1|2024-09-10|1"});
        // Clears the way for the next round: with class II still stored under 21, saving it under
        // 22 would be refused as a duplicate of session, exam and class.
        ASSERT_EQ(exams::deleteSchedule(other, QString::number(number)).status, masters::DeleteOutcome::Deleted);
    }
}
