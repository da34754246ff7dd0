// Class promotions: ticked students moved with their new roll numbers and moved back
// by a change or a delete, each one transaction; the roll-number typing of the list.
#include "StudentsFixture.h"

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

TEST_F(PromotionTest, ClerkPromotesThreeOfTenWithRetypedRolls)
{
    students(10);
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
    // Two pupils under one roll number in III-A: the second is refused, naming the first,
    // and nobody is moved.
    const QStringList before = places();
    msgs.yes();
    click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs.texts(), QStringList({"Accept  !!!\rAre you Sure ?", "Roll No. 3 Already Given To S02 (Adm No. 102) ???"}));
    EXPECT_EQ(places(), before);
    EXPECT_EQ(details(), QStringList());
    grid->setCurrentCell(3, 3);
    pressKey(grid, Qt::Key_4);
    msgs.clear();
    msgs.yes();
    click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs.texts(), QStringList({"Accept  !!!\rAre you Sure ?"}));
    const QStringList after = places();
    EXPECT_EQ(after.mid(0, 4), QStringList({"101|3|1|12", "102|3|1|3", "103|3|1|4", "104|2|1|4"}));
    EXPECT_EQ(details(), QStringList({"1|101|12|1", "1|102|3|2", "1|103|4|3"}));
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
    EXPECT_EQ(places(), after);
    EXPECT_EQ(details(), QStringList({"1|101|12|1", "1|102|3|2", "1|103|4|3"}));
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("FrmStudentPromotion")).isEmpty());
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
}

// The roll numbers a promotion gives are the clerk's: one that a pupil of the to class
// and section has already refuses the whole save, naming her. Moving the pupils back (a
// delete) gives each her earlier number, refused where a pupil admitted meanwhile has
// it; two of the promotion's own pupils that shared one (an older data file's) get it
// back both.
TEST_F(PromotionTest, ARollNumberAnotherPupilOfTheSectionHasIsRefused)
{
    students(4);
    cnn().exec(QStringLiteral("UPDATE Admission SET Rollno = 3 WHERE Admissionno = 104"));
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, Transfer) "
                              "VALUES (201, 'T01', 3, 1, 7, 0)"));
    const QStringList before = places();
    PromotionOutcome o = SavePromotion(cnn(), entryFor(1, {{101, 5}, {102, 7}}, 4), true);
    EXPECT_EQ(o.status, PromotionOutcome::Refused);
    EXPECT_EQ(o.refusal.message, QStringLiteral("Roll No. 7 Already Given To T01 (Adm No. 201) ???"));
    EXPECT_EQ(places(), before);
    EXPECT_EQ(rows(QStringLiteral("Promotiondetail")), 0);

    ASSERT_EQ(SavePromotion(cnn(), entryFor(1, {{101, 5}, {103, 8}, {104, 9}}, 4), true).status, PromotionOutcome::Saved);
    // Another desktop admits a pupil into II-A under the first one's earlier number.
    cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, Transfer) "
                              "VALUES (202, 'NEW', 2, 1, 1, 0)"));
    const QStringList promoted = places();
    masters::DeleteOutcome d = DeletePromotion(cnn(), "1");
    EXPECT_EQ(d.status, masters::DeleteOutcome::InUse);
    EXPECT_EQ(d.message, QStringLiteral("S01: Roll No. 1 Already Given To NEW (Adm No. 202) ???"));
    EXPECT_EQ(places(), promoted);
    cnn().exec(QStringLiteral("UPDATE Admission SET Rollno = 6 WHERE Admissionno = 202"));
    d = DeletePromotion(cnn(), "1");
    ASSERT_EQ(d.status, masters::DeleteOutcome::Deleted) << d.message.toStdString();
    EXPECT_EQ(places().mid(0, 4), QStringList({"101|2|1|1", "102|2|1|2", "103|2|1|3", "104|2|1|3"}));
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
