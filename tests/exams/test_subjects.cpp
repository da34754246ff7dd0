// Subjects kept through their main-menu screen as a clerk does: the refusals of a save,
// the marks-scheme lines (refusals, taking a line back, their order), what a save
// writes and keeps when it fails, and deleting (refused while in use; else the bin
// keeps subject and scheme).

#include "ExamsFixture.h"

#include "db/DocumentMoment.h"
#include "db/TakeForChange.h"
#include "exams/ModSubjectmaster.h"
#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/FlexGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

// Asked for new and stored subjects alike, so the tests below expect it for both.
const QString kAccept = QStringLiteral("Accept  !!!\rAre you Sure ?");

// Works like a clerk at the subject window and checks the tables afterwards. ENGLISH (1) and MATHS
// (2) must be there before SetUp runs, which makes 3 the first free number.
class Subjects : public test::ExamsTest {
protected:
    void SetUp() override
    {
        ExamsTest::SetUp();
        // The base SetUp can skip the test but cannot end this function, so the exams are inserted
        // only when the test really runs.
        if (IsSkipped())
            return;
        // The exam numbers 1 to 3 appear as the last cell of the grid's lines and in the first
        // column of the stored ones.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (1, 'HALF YEARLY', 1);"
            "INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (2, 'ANNUAL', 1);"
            "INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (3, 'UNIT TEST', 1);"));
    }

    // The box is emptied before the number is typed, so a number already in it is read again from
    // the database.
    void show(QWidget *w, const QString &number)
    {
        retype(find<QLineEdit>(w, "Text1"), QString());
        retype(find<QLineEdit>(w, "Text1"), number);
    }
    void ok(QWidget *w)
    {
        // As its access key: clicked, the focus left where it is.
        find<QPushButton>(w, "Command5")->click();
        test::settle();
    }
    QStringList lines(QWidget *w) { return gridRows(find<ui::FlexGrid>(w, "MSHFlexGrid1")); }
    // Gives the scheme in the order its lines were written, as exam number, full marks, pass marks
    // and weight. The exam names are not stored with it.
    QStringList stored(int subcode)
    {
        return rows(QStringLiteral("SELECT Examno, Fullmarks, Passmarks, Wtgper FROM Subjectdetail WHERE Subcode = %1 "
                                   "ORDER BY Lineno")
                        .arg(subcode));
    }
    // Takes back the grid's line `row` with Enter.
    void takeBack(QWidget *w, int row)
    {
        // Row 0 is the heading, so 1 means the first line. The line leaves the grid and fills the
        // boxes, and the lines below it move up by one.
        auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
        test::focus(g);
        g->setCurrentCell(row, 0);
        QTest::keyClick(g, Qt::Key_Return);
        test::settle();
    }
};

// Refusals and successful saves run through one window. The saves come last, and the tables are
// compared once at the end, so anything a refused save had written would show there.
TEST_F(Subjects, SaveChecksInOrder)
{
    // Reserves number 4 for another desktop. This gives one case its refusal and also affects the
    // number offered at the end.
    cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) "
                              "VALUES ('Subject4', 'Subject', 'Subcode', '4', 'DESK-B', 'RUN-B')"));
    QWidget *w = open(exams::kSubjectMenuKey);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "3");
    const struct {
        const char *what;
        const char *number;
        std::vector<std::pair<const char *, QString>> boxes;
        // The list may be empty for a refusal too: a group the masters lack brings no message, and
        // only the focus staying in its box tells the clerk.
        QStringList messages;
        const char *focus;
    } cases[] = {
        {"no number", "", {{"Text2", "science"}}, {"Please Enter Sub Code !!!"}, "Text1"},
        {"zero", "0", {{"Text2", "science"}}, {"Sub No. Cannot be Zero"}, "Text1"},
        {"zero written 00", "00", {{"Text2", "science"}}, {"Sub No. Cannot be Zero"}, "Text1"},
        {"zero written 0.0", "0.0", {{"Text2", "science"}}, {"Sub No. Cannot be Zero"}, "Text1"},
        {"held by another desktop", "4", {}, {"No 4 Reserved By DESK-B"}, "Text1"},
        {"blank name", "3", {{"Text2", "   "}}, {"Please Enter Sub Name !!!"}, "Text2"},
        {"another subject's name, blanks around", "3", {{"Text2", " english "}}, {"Duplicate Sub Name Not Allowed"},
         "Text2"},
        {"a group the masters lack", "3", {{"Text2", "science"}, {"Text25", "nosuch"}}, {}, "Text25"},
        {"a new subject, blank remark", "3",
         {{"Text2", "science"}, {"Text25", "scholastic"}, {"Text4", "part a"}, {"Text12", "   "}}, {kAccept}, "Text1"},
        {"a stored subject under its own name (the question still says Accept)", "1",
         {{"Text2", "english"}, {"Text12", "core"}}, {kAccept}, "Text1"},
    };
    for (const auto &c : cases) {
        msgs->clear();
        // The number goes in first because showing it loads or clears the other boxes, which would
        // undo anything typed before. A zero is recognised by its value, so 0, 00 and 0.0 are all
        // refused alike.
        show(w, QString::fromLatin1(c.number));
        fill(w, c.boxes);
        // A Yes is prepared only where the question is expected, so that no answer is left over
        // for a later case.
        if (c.messages.contains(kAccept))
            msgs->yes();
        accept(w);
        EXPECT_EQ(msgs->texts(), c.messages) << c.what;
        ASSERT_NE(test::focused(), nullptr) << c.what;
        EXPECT_EQ(test::focused()->objectName(), QString::fromLatin1(c.focus)) << c.what;
        // A wrong group holds the focus in its box. Emptying the box lets the next case move on to
        // the number.
        if (c.messages.isEmpty())
            retype(test::focused(), QString());
    }
    // A remark of blanks is stored as NULL and an empty group as 0. MATHS was never saved, so it
    // keeps its NULLs. Names are turned into capitals while the remark "core" stays as typed.
    EXPECT_EQ(rows(QStringLiteral("SELECT Subcode, Subname, Subgroup, SubSection, Nonteaching, Remarks FROM Subject "
                                  "ORDER BY Subcode")),
              (QStringList{"1|ENGLISH|0|0|0|core", "2|MATHS|NULL|NULL|NULL|NULL", "3|SCIENCE|1|1|0|NULL"}));
    // Two rows for two saves, in the order they were made; the refused attempts leave none. The
    // action is Modified for the stored subject, although its question said Accept.
    EXPECT_EQ(auditRows(), (QStringList{"Subject|3|Created", "Subject|1|Modified"}));
    // The list of subjects shows the names of group and section where the table holds their
    // numbers, and it already includes the subject just saved.
    EXPECT_EQ(gridRows(find<ui::FlexGrid>(w, "MSHFlexGrid3")),
              (QStringList{"1|ENGLISH||", "2|MATHS||", "3|SCIENCE|SCHOLASTIC|PART A"}));
    // After a save the window offers the next free number.
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "5");
}

TEST_F(Subjects, MarksLines)
{
    QWidget *w = open(exams::kSubjectMenuKey);
    ASSERT_NE(w, nullptr);
    // The lines need a subject that could itself be saved, so a stored one is shown first; the end
    // of the test tries the same without a name.
    show(w, QStringLiteral("1"));
    // The grid grows from case to case, and the duplicate exam is refused because of the line
    // added two cases earlier. Pass marks of 81 against full marks of 80 are refused, while 80
    // against 80 are accepted.
    const struct {
        const char *what;
        std::vector<std::pair<const char *, QString>> boxes;
        QStringList messages;
        const char *focus;
        QStringList lines; // the grid afterwards
    } cases[] = {
        {"pass above full", {{"Text20", "half yearly"}, {"Text5", "80"}, {"Text6", "81"}},
         {"Pass Marks Cannot Be Greater Than Full Marks !!!"}, "Text6", {}},
        {"pass equal to full", {{"Text20", "half yearly"}, {"Text5", "80"}, {"Text6", "80"}, {"Text11", "40"}}, {},
         "Text20", {"HALF YEARLY|80|80|40|1"}},
        {"no exam", {{"Text5", "10"}}, {"Please Enter Exam Name ???"}, "Text20", {"HALF YEARLY|80|80|40|1"}},
        {"the same exam, other case and blanks", {{"Text20", " Half yearly "}, {"Text5", "10"}},
         {"Duplicate Exam Name Not Allowed ???"}, "Text20", {"HALF YEARLY|80|80|40|1"}},
        {"another exam, its number typed", {{"Text20", "2"}, {"Text5", "100"}, {"Text6", "33"}, {"Text11", "60"}}, {},
         "Text20", {"HALF YEARLY|80|80|40|1", "ANNUAL|100|33|60|2"}},
    };
    for (const auto &c : cases) {
        msgs->clear();
        // Empties the four line boxes so a case without an exam really has none, whatever the case
        // before left there.
        for (const char *b : {"Text20", "Text5", "Text6", "Text11"})
            find<QLineEdit>(w, b)->clear();
        fill(w, c.boxes);
        ok(w);
        EXPECT_EQ(msgs->texts(), c.messages) << c.what;
        ASSERT_NE(test::focused(), nullptr) << c.what;
        EXPECT_EQ(test::focused()->objectName(), QString::fromLatin1(c.focus)) << c.what;
        // The whole grid is compared after refusals as well, to show that a refused line neither
        // adds a row nor changes one. An exam typed as 2 appears under its name, ANNUAL.
        EXPECT_EQ(lines(w), c.lines) << c.what;
    }

    // One exam chosen with Enter, then another typed over it and Ok by its access key:
    // the line takes the exam typed last.
    fill(w, {{"Text5", "20"}, {"Text6", "8"}});
    retype(find<QLineEdit>(w, "Text20"), QStringLiteral("half yearly"));
    // Enter settles on HALF YEARLY, which is already in the grid. Had the line kept that choice
    // after UNIT TEST was typed over it, Ok would refuse it as a duplicate.
    QTest::keyClick(find<QLineEdit>(w, "Text20"), Qt::Key_Return);
    retype(find<QLineEdit>(w, "Text20"), QStringLiteral("unit test"));
    ok(w);
    // The weight was not typed and counts as 0. The 60 of the line before is gone too, so an
    // accepted line empties its boxes.
    EXPECT_EQ(lines(w), (QStringList{"HALF YEARLY|80|80|40|1", "ANNUAL|100|33|60|2", "UNIT TEST|20|8|0|3"}));

    // A line taken back goes into the boxes; added again it comes at the end.
    takeBack(w, 1);
    EXPECT_EQ(find<QLineEdit>(w, "Text20")->text(), "HALF YEARLY");
    // The exam number returns with the name, so the line can be added again below without typing
    // anything.
    EXPECT_EQ(find<QLineEdit>(w, "Text13")->text(), "1");
    EXPECT_EQ(test::focused(), find<QWidget>(w, "Text20"));
    EXPECT_EQ(lines(w), (QStringList{"ANNUAL|100|33|60|2", "UNIT TEST|20|8|0|3"}));
    ok(w);
    msgs->yes();
    accept(w);
    // HALF YEARLY is now last, as in the grid: the stored order is that of the lines on the screen
    // and not of the exam numbers.
    EXPECT_EQ(stored(1), (QStringList{"2|100|33|60", "3|20|8|0", "1|80|80|40"}));
    // Going to another subject and back makes the window read the lines from the database, so the
    // next check does not merely see the grid left by the save.
    show(w, QStringLiteral("2"));
    show(w, QStringLiteral("1"));
    EXPECT_EQ(lines(w), (QStringList{"ANNUAL|100|33|60|2", "UNIT TEST|20|8|0|3", "HALF YEARLY|80|80|40|1"}))
        << "in the order saved, after a reload";

    // A line refuses what a save refuses of the subject itself.
    msgs->clear();
    // Number 3 is not stored, so the name box is empty. The line's own boxes are in order, and the
    // missing name is what stops it.
    show(w, QStringLiteral("3"));
    fill(w, {{"Text20", "annual"}, {"Text5", "10"}});
    ok(w);
    EXPECT_EQ(msgs->texts(), QStringList{"Please Enter Sub Name !!!"});
}

TEST_F(Subjects, NoLinesRemovesTheStoredScheme)
{
    cnn().execScript(QStringLiteral(
        "INSERT INTO Subjectdetail (Subcode, Examno, Fullmarks, Passmarks, Wtgper) VALUES (2, 1, 50, 20, 10);"
        "INSERT INTO Subjectdetail (Subcode, Examno, Fullmarks, Passmarks, Wtgper) VALUES (2, 2, 100, 33, 90);"));
    QWidget *w = open(exams::kSubjectMenuKey);
    ASSERT_NE(w, nullptr);
    show(w, QStringLiteral("2"));
    EXPECT_EQ(lines(w), (QStringList{"HALF YEARLY|50|20|10|1", "ANNUAL|100|33|90|2"}));
    // Row 1 is taken twice because the second line moves up into its place. The boxes then hold
    // ANNUAL, the line taken last.
    takeBack(w, 1);
    takeBack(w, 1);
    test::focus(find<QCheckBox>(w, "Check1"));
    // Space toggles the check box, but only while it has the focus, which the line above gives it.
    QTest::keyClick(find<QCheckBox>(w, "Check1"), Qt::Key_Space);
    EXPECT_TRUE(lines(w).isEmpty());
    msgs->yes();
    accept(w);
    // Both stored rows are gone although ANNUAL was still in the line boxes: a save takes the
    // lines of the grid and nothing that waits to be added.
    EXPECT_TRUE(stored(2).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT Nonteaching FROM Subject WHERE Subcode = 2")), QStringList{"1"});
    // Shown again so that the tick is read from the stored row; the window moved on to another
    // number after the save.
    show(w, QStringLiteral("2"));
    EXPECT_TRUE(find<QCheckBox>(w, "Check1")->isChecked());
}

// The subject row, its scheme and its audit row are stored together or not at all.
TEST_F(Subjects, AFailingAuditWriteKeepsTheOldSubject)
{
    cnn().exec(QStringLiteral(
        "INSERT INTO Subjectdetail (Subcode, Examno, Fullmarks, Passmarks, Wtgper) VALUES (1, 1, 50, 20, 10)"));
    // Makes the database itself refuse the audit row, so the save fails after its checks have
    // passed. PostgreSQL needs a function for the trigger to call, while the other database takes
    // the refusal inside the trigger.
    if (onPostgres())
        cnn().execScript(QStringLiteral("CREATE FUNCTION refuse_log() RETURNS trigger LANGUAGE plpgsql AS "
                                        "$$ BEGIN RAISE EXCEPTION 'disk full'; END $$;"
                                        "CREATE TRIGGER refuse BEFORE INSERT ON userlog FOR EACH ROW "
                                        "EXECUTE FUNCTION refuse_log()"));
    else
        cnn().execScript(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Userlog BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    QWidget *w = open(exams::kSubjectMenuKey);
    ASSERT_NE(w, nullptr);
    show(w, QStringLiteral("1"));
    fill(w, {{"Text2", "english literature"}});
    // Takes the line back, changes its full marks from 50 to 80 and adds it again, so the name and
    // the scheme both differ from what is stored when the save fails.
    takeBack(w, 1);
    fill(w, {{"Text5", "80"}});
    ok(w);
    msgs->clear();
    msgs->yes();
    accept(w);
    // The question and the failure, two messages. The test stops here if the count is wrong, as
    // the next line reads the last of them.
    ASSERT_EQ(msgs->texts().size(), 2);
    EXPECT_TRUE(msgs->last().startsWith("Subject Not Saved:")) << msgs->last().toStdString();
    // Name and scheme must both be the old ones; a new value in either would mean that part of the
    // save was kept.
    EXPECT_EQ(rows(QStringLiteral("SELECT Subname FROM Subject WHERE Subcode = 1")), QStringList{"ENGLISH"});
    EXPECT_EQ(stored(1), QStringList{"1|50|20|10"});
    // The screen keeps what the clerk entered.
    EXPECT_EQ(find<QLineEdit>(w, "Text2")->text(), "ENGLISH LITERATURE");
    EXPECT_EQ(lines(w), QStringList{"HALF YEARLY|80|20|10|1"});
}

// Desktop B shows a subject while desktop A saves a correction of its marks scheme, the
// correction committed between B's reads of the scheme and of the subject (the step the
// reads pass). B shows the subject as one save left it, scheme and stamp together, and
// B's Accept of what it showed is refused: A's full marks stand, which the results take.
TEST_F(Subjects, ASubjectShownWhileAnotherDesktopCorrectsItsSchemeIsOfOneSave)
{
    // Subject 1 with no group, section or remarks, and one line for exam 1: full marks 80, pass
    // marks 27, weight 40.
    exams::SubjectEntry e{QStringLiteral("1"), QStringLiteral("ENGLISH"), 0, 0, false, {},
                          {{QStringLiteral("HALF YEARLY"), 80, 27, 40, 1}}};
    ASSERT_EQ(exams::saveSubject(cnn(), e, false).status, exams::ExamSaveOutcome::Saved);
    const auto fullMarks = [](const exams::SubjectRecord &r) {
        QStringList out;
        for (const exams::MarksLine &l : r.lines)
            out << QString::number(l.fullMarks);
        return out.join(QLatin1Char(','));
    };
    // The state before the correction, with its stamp, for comparison with what B is shown later.
    const exams::SubjectRecord before = *exams::findSubject(cnn(), QStringLiteral("1"));
    db::Connection a = openSecond();
    exams::ExamSaveOutcome corrected;
    int steps = 0;
    // The hook is called in the middle of a read, and it saves A's correction there through A's
    // own connection. The moment is therefore the same on every run and does not depend on timing.
    db::setDocumentReadStepHook([&](db::Connection &reader) {
        // A's own lookup below can pass through this hook as well. Its connection differs, so it
        // returns without being counted and without starting a second save. Only the first step of
        // B's reading goes further.
        if (&reader != &cnn() || steps++ > 0)
            return;
        exams::SubjectEntry c = e;
        c.lines[0].fullMarks = 100;
        // A reads the stamp immediately before saving, so its own save is not refused as out of
        // date.
        c.stamp = exams::findSubject(a, QStringLiteral("1"))->stamp;
        corrected = exams::saveSubject(a, c, false);
    });
    const exams::SubjectRecord shown = *exams::findSubject(cnn(), QStringLiteral("1"));
    // Taken out before anything is asserted, since it holds references to local variables and must
    // not run during the later save.
    db::setDocumentReadStepHook({});
    // Exactly one step of B's reading was counted. With none, the correction was never saved and
    // the comparisons below would prove nothing.
    ASSERT_EQ(steps, 1) << "the show never passed between its reads";
    ASSERT_EQ(corrected.status, exams::ExamSaveOutcome::Saved) << corrected.error.toStdString();
    // B must see 80, the full marks before the correction, even though 100 was committed before
    // its reading ended.
    EXPECT_EQ(fullMarks(shown), fullMarks(before)) << "the scheme of before the correction";
    EXPECT_EQ(shown.stamp, before.stamp) << "the scheme of one save with the stamp of another";

    exams::SubjectEntry stale = e;
    // The stamp is the one B was shown. A's save has replaced it in the database, and that
    // difference is what refuses B.
    stale.stamp = shown.stamp;
    const exams::ExamSaveOutcome out = exams::saveSubject(cnn(), stale, false);
    EXPECT_EQ(out.status, exams::ExamSaveOutcome::Refused) << out.error.toStdString();
    EXPECT_EQ(out.refusal.message, db::changedOnAnotherDesktop(QStringLiteral("Subject No. 1")));
    // A's 100 stands. Had B been given the old scheme with the new stamp, its save would have
    // passed and put 80 back.
    EXPECT_EQ(stored(1), QStringList{"1|100|27|40"});
}

TEST_F(Subjects, DeleteRefusedWhileUsedElseTheBinKeepsSubjectAndScheme)
{
    // The subject's own scheme line does not count as a use: the last deletion succeeds with it in
    // place and has to take it along.
    cnn().exec(QStringLiteral(
        "INSERT INTO Subjectdetail (Subcode, Examno, Fullmarks, Passmarks, Wtgper) VALUES (1, 2, 100, 33, 60)"));
    QWidget *w = open(exams::kSubjectMenuKey);
    ASSERT_NE(w, nullptr);
    // Shows the subject again for each attempt and has a Yes ready, so a refusal is never just an
    // unanswered question.
    auto del = [&] {
        msgs->clear();
        show(w, QStringLiteral("1"));
        msgs->yes();
        find<QPushButton>(w, "Command3")->click();
        test::settle();
    };
    // Each entry holds one kind of record that keeps the subject, the statement that adds it and
    // the one that removes it. The kind is also the word expected in the message.
    const struct {
        const char *kind;
        const char *use;  // a row that keeps subject 1
        const char *gone; // takes it away again
    } uses[] = {
        {"Descriptive Indicator", "INSERT INTO DIndicator (DIndicatorno, DIndicatorname, Subcode) VALUES (1, 'NEAT', 1)",
         "DELETE FROM DIndicator"},
        {"Exam Schedule", "INSERT INTO ExamScheduledetail (Sno, Subcode) VALUES (1, 1)", "DELETE FROM ExamScheduledetail"},
        {"Result", "INSERT INTO Result (Resultno, Subcode) VALUES (1, 1)", "DELETE FROM Result"},
        {"Test Result", "INSERT INTO TestResult (Testresultno, Subcode) VALUES (1, 1)", "DELETE FROM TestResult"},
        {"Question Bank", "INSERT INTO QuestionBank (Qno, Subject) VALUES (1, 1)", "DELETE FROM QuestionBank"},
        {"Time Table", "INSERT INTO Timetabledetail (Timetableno, Subject) VALUES (1, 1)", "DELETE FROM Timetabledetail"},
    };
    for (const auto &u : uses) {
        try {
            cnn().exec(QString::fromLatin1(u.use));
        } catch (const db::Error &) {
            continue; // that area's tables are not in this data file yet
        }
        del();
        EXPECT_EQ(msgs->last(), QStringLiteral("Subject In Use By %1 Record, Delete Not Allowed ???")
                                    .arg(QString::fromLatin1(u.kind)));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Subject WHERE Subcode = 1")), 1) << u.kind;
        // The row is removed before the next kind is tried, so each refusal comes from its own
        // table and the last deletion finds no use left.
        cnn().exec(QString::fromLatin1(u.gone));
    }
    del();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Subject WHERE Subcode = 1")), 0);
    EXPECT_TRUE(stored(1).isEmpty());
    EXPECT_EQ(recycled(), QStringList{"Subject|1|SUBJECT MASTER"});
    EXPECT_EQ(auditRows(), QStringList{"Subject|1|Deleted"});
    // The window is cleared after the deletion, name and lines alike, so the deleted subject
    // cannot be saved again by accident from what is still shown.
    EXPECT_EQ(find<QLineEdit>(w, "Text2")->text(), QString());
    EXPECT_TRUE(lines(w).isEmpty());

    const qint64 sno = cnn().scalar(QStringLiteral("SELECT MAX(Sno) FROM DeleRec")).toLongLong();
    // Restoring the single entry has to bring back the subject row and its scheme line, as the two
    // checks below confirm.
    const auto out = tools::restoreRecycleEntry(cnn(), sno);
    EXPECT_EQ(out.status, tools::RestoreOutcome::Restored) << out.message.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT Subcode, Subname FROM Subject WHERE Subcode = 1")), QStringList{"1|ENGLISH"});
    EXPECT_EQ(stored(1), QStringList{"2|100|33|60"});
}

} // namespace
