// Class promotions: ticked students moved with their new roll numbers and moved back
// by a change or a delete, each one transaction; the roll-number typing of the list.
#include "StudentsFixture.h"
#include "common/NumberReservation.h"
#include "db/TakeForChange.h"

#include "students/FrmStudentPromotion.h"
#include "students/ModStudentPromotion.h"
#include "support/Gallery.h"
#include "tools/Vq_ModDeleRec.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace raridi;
using namespace raridi::students;
using raridi::test::find;

namespace raridi::test {
namespace {

class PromotionTest : public StudentsTest {
protected:
    // `count` students of II-A (numbers 101..), roll numbers 1..; classes III and IV.
    void students(int count)
    {
        cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (3, 'III'), (4, 'IV')"));
        db::Transaction tx(cnn());
        for (int i = 1; i <= count; ++i)
            cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, "
                                      "Transfer) VALUES (?, ?, 2, 1, ?, 0)"),
                       {100 + i, QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), i});
        tx.commit();
    }
    QWidget *openScreen() { return openMenuScreen(kPromotionMenuKey); }
    // "admission|class|section|roll" of every student, by number.
    QStringList places()
    {
        return column(QStringLiteral("SELECT Admissionno || '|' || Classcode || '|' || Sectioncode || '|' || "
                                     "COALESCE(Rollno, 0) FROM Admission ORDER BY Admissionno"));
    }
    QStringList details()
    {
        return column(QStringLiteral("SELECT Sno || '|' || Admissionno || '|' || Rollno || '|' || PrevRollno FROM "
                                     "Promotiondetail ORDER BY Sno, Admissionno"));
    }
    // A promotion of II-A to III-A of the given students (admission number, new roll).
    PromotionEntry entryFor(qint64 number, const std::vector<std::pair<int, int>> &ticked, int count)
    {
        PromotionEntry e;
        e.number = QString::number(number);
        e.date = QStringLiteral("15/06/2024");
        e.fromClassName = QStringLiteral("II");
        e.fromClassCode = QStringLiteral("2");
        e.fromSectionCode = QStringLiteral("1");
        e.toClassName = QStringLiteral("III");
        e.toClassCode = QStringLiteral("3");
        e.toSectionCode = QStringLiteral("1");
        e.students = FillPromotionStudents(cnn(), 2, 1);
        EXPECT_EQ(int(e.students.size()), count);
        for (PromotionStudent &s : e.students)
            for (const auto &[adm, roll] : ticked)
                if (s.admissionNo.toInt() == adm) {
                    s.ticked = true;
                    s.rollNo = QString::number(roll);
                }
        return e;
    }
};

// Last year's pupil still sits in III-A under roll number 3. A number the clerk typed in
// the list is his: one that pupil has is refused, naming the row's pupil and her; a
// number carried from II-A is a proposal and moves on past the highest of III-A, and the
// window says who took which.
TEST_F(PromotionTest, ClerkPromotesThreeOfTenWithRetypedRolls)
{
    students(10);
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, Transfer) "
                              "VALUES (201, 'OLD', 3, 1, 3, 0)"));
    MsgScript msgs;
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(w, "Text15"));
    enter(w, "Text15", "ii");
    enter(w, "Text16", "a");
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid2");
    ASSERT_EQ(grid->Rows(), 11);
    enter(w, "Text17", "iii");
    enter(w, "Text18", "a");
    EXPECT_EQ(QApplication::focusWidget(), grid);
    for (int r : {1, 2, 3}) {
        grid->setCurrentCell(r, 1);
        pressKey(grid, Qt::Key_Space);
    }
    EXPECT_EQ(find<QLabel>(w, "Label21")->text(), "3");
    // Roll typing: the first key in a cell replaces, the next ones append; a key in
    // another cell starts that cell afresh.
    grid->setCurrentCell(1, 3);
    pressKey(grid, Qt::Key_1);
    pressKey(grid, Qt::Key_2);
    grid->setCurrentCell(2, 3);
    pressKey(grid, Qt::Key_3);
    grid->setCurrentCell(3, 3);
    pressKey(grid, Qt::Key_X); // a letter changes nothing
    EXPECT_EQ(QStringList({grid->TextMatrix(1, 3), grid->TextMatrix(2, 3), grid->TextMatrix(3, 3)}),
              QStringList({"12", "3", "3"}));
    // A refill is kept off once rolls were typed.
    EXPECT_TRUE(find<QWidget>(w, "Check2")->property("checked").toBool());
    // The 3 typed in row 2 is refused, and nobody is moved.
    const QStringList before = places();
    msgs.yes();
    click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs.texts(),
              QStringList({"Accept  !!!\rAre you Sure ?", "S02: Roll No. 3 Already Given To OLD (Adm No. 201) ???"}));
    EXPECT_EQ(places(), before);
    EXPECT_EQ(details(), QStringList());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->Row(), 2);
    pressKey(grid, Qt::Key_4);
    msgs.clear();
    msgs.yes();
    click(find<QPushButton>(w, "Command2"));
    // Row 3's 3, carried, went on to 13: the highest of III-A was 12.
    EXPECT_EQ(msgs.texts(), QStringList({"Accept  !!!\rAre you Sure ?",
                                         "Saved. Roll numbers already taken moved on to the numbers after the highest of the class and section:\r"
                                         "S03 (Adm No. 103) in III A with Roll No. 13: No. 3 was taken"}));
    const QStringList after = places();
    EXPECT_EQ(after.mid(0, 4), QStringList({"101|3|1|12", "102|3|1|4", "103|3|1|13", "104|2|1|4"}));
    EXPECT_EQ(after.last(), "201|3|1|3");
    EXPECT_EQ(details(), QStringList({"1|101|12|1", "1|102|4|2", "1|103|13|3"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Nitems || '|' || Fromclass || '|' || ToClass FROM Promotion")),
              QStringList({"3|2|3"}));
    EXPECT_TRUE(auditRows().filter(QStringLiteral("Promotion")).isEmpty());
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");

    // The stored promotion: its students ticked, Modify; a re-save changes nothing.
    retype(w, "Text1", "1");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(1, 7), "1");
    EXPECT_EQ(find<QLineEdit>(w, "Text17")->text(), "III");
    msgs.clear();
    msgs.yes();
    click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs.texts(), QStringList({"Modify  !!!\rAre you Sure ?"}));
    EXPECT_EQ(places(), after);
    EXPECT_EQ(details(), QStringList({"1|101|12|1", "1|102|4|2", "1|103|13|3"}));
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("FrmStudentPromotion")).isEmpty());
}

// A fast typist who never leaves the list: Accept by its access key from the roll number
// just typed. A
// refused number is typed over by the number typed next, and one number typed for two
// rows is refused naming both rows' pupils.
TEST_F(PromotionTest, RollNumberTypedAfterARefusalReplacesTheRefusedOne)
{
    students(4);
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, Transfer) "
                              "VALUES (201, 'OLD', 3, 1, 3, 0)"));
    MsgScript msgs;
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    enter(w, "Text15", "ii");
    enter(w, "Text16", "a");
    enter(w, "Text17", "iii");
    enter(w, "Text18", "a");
    auto *grid = find<ui::FlexGrid>(w, "MSHFlexGrid2");
    ASSERT_EQ(QApplication::focusWidget(), grid);
    for (int r : {1, 2, 3}) {
        grid->setCurrentCell(r, 1);
        pressKey(grid, Qt::Key_Space);
    }
    const auto accept = [&] {
        msgs.clear();
        msgs.yes();
        // As its access key presses it: the keyboard stays in the list.
        find<QPushButton>(w, "Command2")->click();
        settle();
        return msgs.texts();
    };
    const QStringList before = places();
    grid->setCurrentCell(2, 3);
    QTest::keyClicks(grid, QStringLiteral("3"));
    EXPECT_EQ(accept(),
              QStringList({"Accept  !!!\rAre you Sure ?", "S02: Roll No. 3 Already Given To OLD (Adm No. 201) ???"}));
    ASSERT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(QPoint(grid->Row(), grid->Col()), QPoint(2, 3));
    QTest::keyClicks(grid, QStringLiteral("14"));
    EXPECT_EQ(grid->TextMatrix(2, 3), "14");

    // Row 1 typed alike.
    grid->setCurrentCell(1, 3);
    QTest::keyClicks(grid, QStringLiteral("14"));
    EXPECT_EQ(accept(),
              QStringList({"Accept  !!!\rAre you Sure ?", "S02: Roll No. 14 Is Also Typed For S01 (Adm No. 101) ???"}));
    EXPECT_EQ(places(), before);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(QPoint(grid->Row(), grid->Col()), QPoint(2, 3));
    QTest::keyClicks(grid, QStringLiteral("15"));
    EXPECT_EQ(grid->TextMatrix(2, 3), "15");
    const QStringList saved = accept();
    ASSERT_EQ(saved.size(), 2) << saved.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(saved[1].startsWith(QStringLiteral("Saved."))) << saved[1].toStdString();
    // Row 3's carried 3, taken by OLD, went on past the highest of III-A.
    EXPECT_EQ(places().mid(0, 4), QStringList({"101|3|1|14", "102|3|1|15", "103|3|1|16", "104|2|1|4"}));
}

TEST_F(PromotionTest, RefusalsOfAccept)
{
    students(3);
    struct Case {
        const char *what;
        std::function<void(PromotionEntry &)> change;
        const char *message;
    };
    const Case cases[] = {
        {"zero", [](PromotionEntry &e) { e.number = "00"; }, "Serial No. Cannot Be Zero !!!"},
        {"no date", [](PromotionEntry &e) { e.date = "  /  /    "; }, "Please Enter Date !!!"},
        {"no to class", [](PromotionEntry &e) { e.toClassName.clear(); }, "Please Enter Promotion To Class ???"},
        {"none ticked", [](PromotionEntry &e) { for (auto &s : e.students) s.ticked = false; },
         "Please Select Student For Promotion ???"},
        {"roll not a number", [](PromotionEntry &e) { e.students[0].rollNo = "1.5"; }, "Please Enter A Valid Roll No. ???"},
        {"roll empty", [](PromotionEntry &e) { e.students[0].rollNo = " "; }, "Please Enter A Valid Roll No. ???"},
        {"roll zero", [](PromotionEntry &e) { e.students[0].rollNo = "0"; }, "Please Enter A Valid Roll No. ???"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PromotionEntry e = entryFor(1, {{101, 5}}, 3);
        c.change(e);
        const PromotionOutcome o = SavePromotion(cnn(), e, true);
        EXPECT_EQ(o.status, PromotionOutcome::Refused);
        EXPECT_EQ(o.refusal.message, QString::fromLatin1(c.message));
    }
    // To section 0 is allowed.
    PromotionEntry e = entryFor(1, {{101, 5}}, 3);
    e.toSectionCode.clear();
    EXPECT_EQ(SavePromotion(cnn(), e, true).status, PromotionOutcome::Saved);
    EXPECT_EQ(places().first(), "101|3|0|5");
}

TEST_F(PromotionTest, UntickOneAndDeleteMoveStudentsBack)
{
    students(5);
    ASSERT_EQ(SavePromotion(cnn(), entryFor(1, {{101, 7}, {102, 8}, {103, 9}}, 5), true).status, PromotionOutcome::Saved);
    // Unticking one student: it returns to II-A with its old roll and loses its row.
    StoredPromotion shown = ShowPromotion(cnn(), "1");
    ASSERT_TRUE(shown.found);
    ASSERT_EQ(shown.entry.students.size(), 3u);
    shown.entry.students[1].ticked = false;
    ASSERT_EQ(SavePromotion(cnn(), shown.entry, false).status, PromotionOutcome::Saved);
    EXPECT_EQ(places().mid(0, 3), QStringList({"101|3|1|7", "102|2|1|2", "103|3|1|9"}));
    EXPECT_EQ(details(), QStringList({"1|101|7|1", "1|103|9|3"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Nitems FROM Promotion")), QStringList({"2"}));

    // Delete after the from boxes changed on the screen: the stored classes count.
    MsgScript msgs;
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    retype(w, "Text1", "1");
    enter(w, "Text15", "iv");
    msgs.yes();
    click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs.texts(), QStringList({"Delete  !!!\rAre you Sure ?"}));
    EXPECT_EQ(places(), QStringList({"101|2|1|1", "102|2|1|2", "103|2|1|3", "104|2|1|4", "105|2|1|5"}));
    EXPECT_EQ(rows(QStringLiteral("Promotion")), 0);
    EXPECT_EQ(rows(QStringLiteral("Promotiondetail")), 0);
    EXPECT_EQ(rows(QStringLiteral("DeleRec"), QStringLiteral("Rectype = ?"), {QStringLiteral("STUDENT PROMOTION")}), 1);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "1");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
}

// A promotion screen left standing over promotion N (desktop B) while desktop A deletes
// it and saves another promotion under the number it is offered again (the highest plus
// one): B's Accept and B's Delete are refused in words, and the pupils stay where A's
// promotion put them.
TEST_F(PromotionTest, AStaleScreenNeverWritesOverThePromotionSavedUnderItsNumberAgain)
{
    students(4);
    const auto offer = [&] {
        const qint64 n = common::ReserveNextNumber(QStringLiteral("Sno"), QStringLiteral("Promotion"), cnn()).value_or(0);
        common::ReleaseReservation(QStringLiteral("Promotion"), QString::number(n), cnn());
        return n;
    };
    const qint64 number = offer();
    ASSERT_EQ(SavePromotion(cnn(), entryFor(number, {{101, 1}, {102, 2}}, 4), true).status, PromotionOutcome::Saved);
    db::Connection b = openSecond();
    const StoredPromotion shownOnB = ShowPromotion(b, QString::number(number));
    ASSERT_TRUE(shownOnB.found);
    EXPECT_GT(shownOnB.stamp, 0) << "a saved promotion bears a stamp";
    ASSERT_EQ(DeletePromotion(cnn(), QString::number(number), ShowPromotion(cnn(), QString::number(number)).stamp).status,
              masters::DeleteOutcome::Deleted);
    ASSERT_EQ(offer(), number) << "the deleted number is the one offered next";
    ASSERT_EQ(SavePromotion(cnn(), entryFor(number, {{103, 1}}, 4), true).status, PromotionOutcome::Saved);
    const QString told = db::changedOnAnotherDesktop(QStringLiteral("Promotion No %1").arg(number));
    const QStringList stand{"101|2|1|1", "102|2|1|2", "103|3|1|1", "104|2|1|4"};
    PromotionEntry corrected = shownOnB.entry;
    corrected.remarks = QStringLiteral("CORRECTED");
    corrected.stamp = shownOnB.stamp;
    const PromotionOutcome accepted = SavePromotion(b, corrected, false);
    EXPECT_EQ(accepted.status, PromotionOutcome::Refused);
    EXPECT_EQ(accepted.refusal.message, told);
    EXPECT_EQ(places(), stand);
    const masters::DeleteOutcome deleted = DeletePromotion(b, QString::number(number), shownOnB.stamp);
    EXPECT_EQ(deleted.status, masters::DeleteOutcome::InUse);
    EXPECT_EQ(deleted.message, told);
    EXPECT_EQ(places(), stand);
    EXPECT_EQ(details(), QStringList{QStringLiteral("%1|103|1|3").arg(number)});
}

// A promotion taken back from the recycle bin moves its students again.
TEST_F(PromotionTest, RestoredPromotionMovesItsStudentsAgain)
{
    students(3);
    ASSERT_EQ(SavePromotion(cnn(), entryFor(1, {{101, 7}, {103, 9}}, 3), true).status, PromotionOutcome::Saved);
    const QStringList promoted = places();
    ASSERT_EQ(DeletePromotion(cnn(), "1").status, masters::DeleteOutcome::Deleted);
    ASSERT_EQ(places(), QStringList({"101|2|1|1", "102|2|1|2", "103|2|1|3"}));
    const qint64 bin = cnn().scalar(QStringLiteral("SELECT MAX(Sno) FROM DeleRec")).toLongLong();
    const tools::RestoreOutcome r = tools::restoreRecycleEntry(cnn(), bin);
    ASSERT_EQ(r.status, tools::RestoreOutcome::Restored) << r.message.toStdString();
    EXPECT_EQ(places(), promoted);
    EXPECT_EQ(details(), QStringList({"1|101|7|1", "1|103|9|3"}));

    // Deleted again, and meanwhile another pupil is given No. 7 in III-A: restored, S01
    // takes the number after the highest and the promotion's row holds it.
    ASSERT_EQ(DeletePromotion(cnn(), "1").status, masters::DeleteOutcome::Deleted);
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, Transfer) "
                              "VALUES (202, 'NEW', 3, 1, 7, 0)"));
    const qint64 again = cnn().scalar(QStringLiteral("SELECT MAX(Sno) FROM DeleRec")).toLongLong();
    const tools::RestoreOutcome back = tools::restoreRecycleEntry(cnn(), again);
    ASSERT_EQ(back.status, tools::RestoreOutcome::Restored);
    EXPECT_EQ(back.message, QStringLiteral("NO-1 Restored To STUDENT PROMOTION Successfully !!!\rRoll numbers already "
                                           "taken moved on to the numbers after the highest of the class and section:\r"
                                           "S01 (Adm No. 101) in III A with Roll No. 10: No. 7 was taken"));
    EXPECT_EQ(places(), QStringList({"101|3|1|10", "102|2|1|2", "103|3|1|9", "202|3|1|7"}));
    EXPECT_EQ(details(), QStringList({"1|101|10|1", "1|103|9|3"}));
}

// An older data file's section holding two pupils under one number is promoted whole:
// the second takes the number after the highest, and so again when the promotion is deleted.
TEST_F(PromotionTest, ASectionWithTwoPupilsUnderOneNumberIsPromoted)
{
    students(4);
    cnn().exec(QStringLiteral("UPDATE Admission SET Rollno = 3 WHERE Admissionno = 104"));
    PromotionEntry e = entryFor(1, {}, 4);
    for (PromotionStudent &s : e.students)
        s.ticked = true; // each with the number the list carries
    e.toClassCode = QStringLiteral("4");
    e.toClassName = QStringLiteral("IV");
    const PromotionOutcome o = SavePromotion(cnn(), e, true);
    ASSERT_EQ(o.status, PromotionOutcome::Saved) << o.refusal.message.toStdString();
    EXPECT_EQ(o.note, QStringLiteral("Saved. Roll numbers already taken moved on to the numbers after the highest of the class and section:\r"
                                     "S04 (Adm No. 104) in IV A with Roll No. 4: No. 3 was taken"));
    EXPECT_EQ(places(), QStringList({"101|4|1|1", "102|4|1|2", "103|4|1|3", "104|4|1|4"}));
    const masters::DeleteOutcome d = DeletePromotion(cnn(), "1");
    ASSERT_EQ(d.status, masters::DeleteOutcome::Deleted) << d.message.toStdString();
    EXPECT_EQ(d.message, QStringLiteral("Deleted. Roll numbers already taken moved on to the numbers after the highest of the class and section:\r"
                                        "S04 (Adm No. 104) in II A with Roll No. 4: No. 3 was taken"));
    EXPECT_EQ(places(), QStringList({"101|2|1|1", "102|2|1|2", "103|2|1|3", "104|2|1|4"}));
}

// A promotion of every pupil of a class's section A to another's, the roll numbers
// carried as the list shows them.
PromotionEntry carried(db::Connection &cnn, qint64 number, qint64 from, qint64 to)
{
    PromotionEntry e;
    e.number = QString::number(number);
    e.date = QStringLiteral("15/06/2024");
    e.fromClassName = QStringLiteral("FROM");
    e.fromClassCode = QString::number(from);
    e.fromSectionCode = QStringLiteral("1");
    e.toClassName = QStringLiteral("TO");
    e.toClassCode = QString::number(to);
    e.toSectionCode = QStringLiteral("1");
    e.students = FillPromotionStudents(cnn, from, 1);
    for (PromotionStudent &s : e.students)
        s.ticked = true;
    return e;
}

// After Year Closing every class still holds last year's pupils. Roll numbers carried by
// a promotion (not typed in its list) are proposals: one taken in the section the pupil
// goes to moves on to the number after the highest, and the window's words say who took which.
// Only a number typed in the list is refused, naming its row's pupil and the holder.
// Moving pupils back (a change or a delete, after the next class was promoted into
// their section) follows the same rule, and so does an older file's section that holds
// two pupils under one number. No section ever holds a roll number twice.
TEST_F(PromotionTest, CarriedRollNumbersTakenInTheSectionMoveOnAndTypedOnesAreRefused)
{
    students(5);
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'I')"));
    const auto admit = [&](qint64 adm, const char *name, qint64 cls, qint64 roll) {
        cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, "
                                  "Transfer) VALUES (?, ?, ?, 1, ?, 0)"),
                   {adm, QString::fromLatin1(name), cls, roll});
    };
    // Last year's pupils of III-A, and the pupils of I-A who follow into II-A.
    admit(201, "ASHA", 3, 1);
    admit(202, "BINA", 3, 2);
    admit(203, "CHARU", 3, 3);
    admit(301, "P1", 1, 1);
    admit(302, "P2", 1, 2);
    const auto doubled = [&] {
        return column(QStringLiteral("SELECT Classcode || '|' || Sectioncode || '|' || Rollno FROM Admission WHERE "
                                     "COALESCE(Transfer, 0) = 0 GROUP BY Classcode, Sectioncode, Rollno HAVING COUNT(*) > 1"));
    };
    const QString heading = QStringLiteral("Roll numbers already taken moved on to the numbers after the highest of the class and section:");

    // A typed number another pupil has: refused, naming the row and the holder.
    PromotionEntry e = carried(cnn(), 1, 2, 3);
    e.students[1].rollNo = QStringLiteral("3");
    e.students[1].rollTyped = true;
    const QStringList before = places();
    PromotionOutcome o = SavePromotion(cnn(), e, true);
    EXPECT_EQ(o.status, PromotionOutcome::Refused);
    EXPECT_EQ(o.refusal.message, QStringLiteral("S02: Roll No. 3 Already Given To CHARU (Adm No. 203) ???"));
    EXPECT_EQ(o.refusal.row, 1);
    EXPECT_EQ(places(), before);
    EXPECT_EQ(rows(QStringLiteral("Promotiondetail")), 0);

    // The lower class into III-A as it stands: the free carried numbers are kept.
    o = SavePromotion(cnn(), carried(cnn(), 1, 2, 3), true);
    ASSERT_EQ(o.status, PromotionOutcome::Saved) << o.refusal.message.toStdString();
    EXPECT_EQ(o.note, QStringLiteral("Saved. ") + heading
                          + QStringLiteral("\rS01 (Adm No. 101) in III A with Roll No. 6: No. 1 was taken"
                                           "\rS02 (Adm No. 102) in III A with Roll No. 7: No. 2 was taken"
                                           "\rS03 (Adm No. 103) in III A with Roll No. 8: No. 3 was taken"));
    EXPECT_EQ(places().mid(0, 5), QStringList({"101|3|1|6", "102|3|1|7", "103|3|1|8", "104|3|1|4", "105|3|1|5"}));
    EXPECT_EQ(details(), QStringList({"1|101|6|1", "1|102|7|2", "1|103|8|3", "1|104|4|4", "1|105|5|5"}));
    EXPECT_EQ(doubled(), QStringList());

    // The next class promoted into II-A; then the first promotion, found wrong, is
    // changed (S01 left behind) and deleted.
    ASSERT_EQ(SavePromotion(cnn(), carried(cnn(), 2, 1, 2), true).status, PromotionOutcome::Saved);
    StoredPromotion shown = ShowPromotion(cnn(), "1");
    ASSERT_EQ(shown.entry.students.size(), 5u);
    for (PromotionStudent &s : shown.entry.students)
        s.ticked = s.admissionNo != QLatin1String("101");
    o = SavePromotion(cnn(), shown.entry, false);
    ASSERT_EQ(o.status, PromotionOutcome::Saved) << o.refusal.message.toStdString();
    EXPECT_EQ(o.note, QStringLiteral("Saved. ") + heading
                          + QStringLiteral("\rS01 (Adm No. 101) in II A with Roll No. 6: No. 1 was taken"));
    EXPECT_EQ(doubled(), QStringList());
    // The earlier numbers stay those they had before the first save.
    EXPECT_EQ(details(), QStringList({"1|102|7|2", "1|103|8|3", "1|104|4|4", "1|105|5|5", "2|301|1|1", "2|302|2|2"}));
    masters::DeleteOutcome d = DeletePromotion(cnn(), "1");
    ASSERT_EQ(d.status, masters::DeleteOutcome::Deleted) << d.message.toStdString();
    EXPECT_EQ(d.message, QStringLiteral("Deleted. ") + heading
                             + QStringLiteral("\rS02 (Adm No. 102) in II A with Roll No. 7: No. 2 was taken"));
    EXPECT_EQ(places(), QStringList({"101|2|1|6", "102|2|1|7", "103|2|1|3", "104|2|1|4", "105|2|1|5", "201|3|1|1",
                                     "202|3|1|2", "203|3|1|3", "301|2|1|1", "302|2|1|2"}));
    EXPECT_EQ(doubled(), QStringList());
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM XXX WHERE Sno LIKE 'ROLLNO%'")), QStringList());
}

// A student moved since (by another desktop or screen) refuses the whole save or
// delete, naming the student, and nothing moves.
TEST_F(PromotionTest, MovedSinceRefusesTheWhole)
{
    students(4);
    ASSERT_EQ(SavePromotion(cnn(), entryFor(1, {{101, 1}, {102, 2}}, 4), true).status, PromotionOutcome::Saved);
    cnn().exec(QStringLiteral("UPDATE Admission SET Classcode = 4 WHERE Admissionno = 102"));
    const QStringList before = places();
    const masters::DeleteOutcome d = DeletePromotion(cnn(), "1");
    EXPECT_EQ(d.status, masters::DeleteOutcome::InUse);
    EXPECT_TRUE(d.message.contains(QStringLiteral("S02"))) << d.message.toStdString();
    EXPECT_EQ(places(), before);
    EXPECT_EQ(rows(QStringLiteral("Promotiondetail")), 2);
    EXPECT_EQ(rows(QStringLiteral("DeleRec")), 0);

    // A ticked student that another desktop moved out of the from class.
    PromotionEntry e = entryFor(2, {{103, 5}, {104, 6}}, 2);
    cnn().exec(QStringLiteral("UPDATE Admission SET Sectioncode = 0 WHERE Admissionno = 104"));
    const PromotionOutcome o = SavePromotion(cnn(), e, true);
    EXPECT_EQ(o.status, PromotionOutcome::Refused);
    EXPECT_TRUE(o.refusal.message.contains(QStringLiteral("S04"))) << o.refusal.message.toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT Classcode || '|' || Rollno FROM Admission WHERE Admissionno = 103")),
              QStringList({"2|3"}));
    EXPECT_EQ(rows(QStringLiteral("Promotion"), QStringLiteral("Sno = 2")), 0);
}

// A class of 60 moves whole or not at all: a failure at the 40th student leaves every
// student where it was.
TEST_F(PromotionTest, FailureAtTheFortiethOfSixtyChangesNothing)
{
    students(60);
    if (onPostgres())
        cnn().execScript(QStringLiteral("CREATE FUNCTION refuse_move() RETURNS trigger LANGUAGE plpgsql AS "
                                        "$$ BEGIN IF NEW.admissionno = 140 THEN RAISE EXCEPTION 'disk full'; END IF; "
                                        "RETURN NEW; END $$;"
                                        "CREATE TRIGGER refuse BEFORE UPDATE ON admission FOR EACH ROW "
                                        "EXECUTE FUNCTION refuse_move()"));
    else
        cnn().execScript(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Admission WHEN NEW.Admissionno = 140 "
                                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    std::vector<std::pair<int, int>> all;
    for (int i = 1; i <= 60; ++i)
        all.push_back({100 + i, 61 - i});
    const QStringList before = places();
    const PromotionOutcome o = SavePromotion(cnn(), entryFor(1, all, 60), true);
    EXPECT_EQ(o.status, PromotionOutcome::Failed);
    EXPECT_TRUE(o.error.contains(QStringLiteral("disk full"))) << o.error.toStdString();
    EXPECT_EQ(places(), before);
    EXPECT_EQ(rows(QStringLiteral("Promotiondetail")), 0);
    EXPECT_EQ(rows(QStringLiteral("Promotion")), 0);
}

} // namespace
} // namespace raridi::test

namespace raridi::test {
namespace {

class VerificationTest : public StudentsTest {};

// The verification screen only chooses a class and a section; nothing fills its grid.
TEST_F(VerificationTest, ChoosesClassAndSectionOnly)
{
    MsgScript msgs;
    QWidget *w = ui::ScreenRegistry::instance().open(QStringLiteral("mnuAdmission(11)"));
    ASSERT_TRUE(w);
    showWindow(w);
    auto *cls = find<QLineEdit>(w, "Text2");
    EXPECT_EQ(QApplication::focusWidget(), cls);
    QTest::keyClicks(cls, "ii");
    EXPECT_EQ(cls->text(), "II");
    pressKey(cls, Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(w, "Text3"));
    QTest::keyClicks(find<QLineEdit>(w, "Text3"), "a");
    pressKey(find<QLineEdit>(w, "Text3"), Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>(w, "Text4")->text(), "1");
    EXPECT_TRUE(find<ui::FlexGrid>(w, "MSHFlexGrid1")->TextMatrix(1, 1).isEmpty());
    msgs.no();
    pressKey(find<QLineEdit>(w, "Text3"), Qt::Key_Escape);
    EXPECT_EQ(msgs.texts(), QStringList({"Exit  !!!\rAre you Sure ?"}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("FrmStudentVerification")).isEmpty());
}

} // namespace
} // namespace raridi::test
