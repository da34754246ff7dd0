// The exam area's masters and the question bank keep a stamp of their last change. Each is
// opened from its menu item in the main window over a stored entry. The kinds whose boxes
// take the shared corrections are corrected in test_StampedMasters.cpp; here the exam
// timings and the class periods (names of three letters) and the questions (a text box of
// many lines) are corrected twice in a row from one screen and then once while another
// desktop saves a correction of its own (refused in the shared words, nothing written).
// And every kind's Delete over an entry that another desktop corrected since the screen
// showed it is refused in those words and deletes nothing; shown again, it is deleted.

#include "EntryAccepts.h"
#include "app/YearAtTheMainWindow.h"
#include "support/ClerkFixture.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"

#include "db/TakeForChange.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;

namespace {

struct StampedExamKind {
    const char *what; // the entry as the shared refusal names it
    const char *menu;
    const char *rows;      // the stored entry (and what it names)
    const char *number;    // typed into Text1 to show it
    const char *otherDesk; // another desktop's correction of the same entry
    const char *count;     // how many rows of the entry are stored
    // The corrections, where this file makes them: the box retyped (a line or a text box),
    // what it is stored as, the three texts (twice in a row, then the stale one) and what
    // the other desktop's correction stores there.
    const char *box = nullptr;
    const char *stored = nullptr;
    const char *texts[3] = {};
    const char *otherStored = nullptr;
    bool acceptMovesOn = false; // Accept moves on to a new entry: the entry is shown again
};

// In delete order: the exam last, for the others name it.
const StampedExamKind kKinds[] = {
    {"Exam Timing No. 1", "mnuExammastercreation(6)",
     "INSERT INTO ExTime (ExTimeno, ExTime, FromTime, ToTime, Tname) "
     "VALUES (1, 'I', '09:00:00', '12:00:00', 'I[ 09:00 AM - 12:00 PM ]')",
     "1", "UPDATE ExTime SET ExTime = 'OD', ToTime = '11:30:00' WHERE ExTimeno = 1",
     "SELECT COUNT(*) FROM ExTime WHERE ExTimeno = 1", "Text2", "SELECT upper(ExTime) FROM ExTime WHERE ExTimeno = 1",
     {"II", "III", "IV"}, "OD", true},
    {"Period No. 2", "mnuMiscmasterCreation(0)",
     "INSERT INTO [Period] (Periodno, [Period], FromTime, ToTime, Pname) "
     "VALUES (2, '1ST', '08:00:00', '08:40:00', '1ST[ 08:00 AM - 08:40 AM ]')",
     "2", "UPDATE [Period] SET [Period] = 'OD', ToTime = '08:45:00' WHERE Periodno = 2",
     "SELECT COUNT(*) FROM [Period] WHERE Periodno = 2", "Text2", "SELECT upper([Period]) FROM [Period] WHERE Periodno = 2",
     {"2ND", "3RD", "4TH"}, "OD"},
    {"Question No. 7", "mnuQuestionbank(0)",
     "INSERT INTO Questiontype (Sno, Sname) VALUES (1, 'SHORT ANSWER');"
     "INSERT INTO Subject (Subcode, Subname) VALUES (6, 'HISTORY');"
     "INSERT INTO QuestionBank (Qno, Type, Subject, Question, Answer) "
     "VALUES (7, 1, 6, 'WHO BUILT THE TAJ MAHAL', 'SHAH JAHAN')",
     "7", "UPDATE QuestionBank SET Question = 'OTHER DESK', Answer = 'MUMTAZ' WHERE Qno = 7",
     "SELECT COUNT(*) FROM QuestionBank WHERE Qno = 7", "Text5", "SELECT upper(Question) FROM QuestionBank WHERE Qno = 7",
     {"WHEN WAS IT BUILT", "WHERE DOES IT STAND", "WHAT STONE IS IT OF"}, "OTHER DESK"},
    {"Grade No. 2", "mnuExammastercreation(7)",
     "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, GradePoint, Subgroup, SubSection) "
     "VALUES (2, 'A1', 91, 100, 10, 0, 0)",
     "2", "UPDATE Grade SET Mingradeper = 81 WHERE Gradeno = 2", "SELECT COUNT(*) FROM Grade WHERE Gradeno = 2"},
    {"Descriptive Indicator No. 3", "mnuExammastercreation(9)",
     "INSERT INTO DIndicator (DIndicatorno, DIndicatorname, gradepoint) VALUES (3, 'READS FLUENTLY', 4)", "3",
     "UPDATE DIndicator SET gradepoint = 3 WHERE DIndicatorno = 3",
     "SELECT COUNT(*) FROM DIndicator WHERE DIndicatorno = 3"},
    {"Subject No. 5", "mnuExammastercreation(3)",
     "INSERT INTO Subject (Subcode, Subname, Subgroup, SubSection, Nonteaching) VALUES (5, 'SCIENCE', 0, 0, 0)", "5",
     "UPDATE Subject SET Remarks = 'THEORY' WHERE Subcode = 5", "SELECT COUNT(*) FROM Subject WHERE Subcode = 5"},
    {"Regular Test No. 4", "mnuExammastercreation(11)",
     "INSERT INTO Examgroup (Examgroupno, Examgroupname) VALUES (1, 'TERM');"
     "INSERT INTO Exam (Examno, Examname, Examgroupno, Wtgper) VALUES (3, 'HALF YEARLY', 1, 40);"
     "INSERT INTO RegularTest (RegularTestno, RegularTestName, RegularTestFor) VALUES (4, 'UNIT TEST 1', 3)",
     "4", "UPDATE RegularTest SET RegularTestName = 'UNIT TEST ONE' WHERE RegularTestno = 4",
     "SELECT COUNT(*) FROM RegularTest WHERE RegularTestno = 4"},
    {"Exam No. 3", "mnuExammastercreation(0)", "", "3", "UPDATE Exam SET Wtgper = 60 WHERE Examno = 3",
     "SELECT COUNT(*) FROM Exam WHERE Examno = 3"},
};

class StampedExams : public YearAtTheMainWindow {
protected:
    QWidget *openOver(const StampedExamKind &k)
    {
        QWidget *screen = chooseMenuItem(main_, QString::fromLatin1(k.menu));
        if (screen)
            show(screen, k);
        return screen;
    }
    // The number typed and Enter: the entry is shown.
    void show(QWidget *screen, const StampedExamKind &k) { enterBox(screen, "Text1", k.number); }
    // The box retyped: a line box, or a text box of many lines.
    void retype(QWidget *screen, const StampedExamKind &k, const char *text)
    {
        if (auto *memo = screen->findChild<QPlainTextEdit *>(QString::fromLatin1(k.box))) {
            focus(memo);
            memo->selectAll();
            QTest::keyClick(memo, Qt::Key_Backspace);
            QTest::keyClicks(memo, QString::fromLatin1(text));
            return;
        }
        retypeBox(screen, k.box, text);
    }
    void press(QWidget *screen, const char *button)
    {
        click(find<QPushButton>(screen, QString::fromLatin1(button)));
        settle();
    }
    std::string joined(const QStringList &texts) { return texts.join(QStringLiteral(" | ")).toStdString(); }
};

TEST_F(StampedExams, TimingsPeriodsAndQuestionsAreCorrectedTwiceInARowAndNeverOverAnotherDesktopsCorrection)
{
    db::Connection other = openSecond();
    for (const StampedExamKind &k : kKinds) {
        if (!k.box)
            continue;
        SCOPED_TRACE(k.menu);
        cnn().execScript(QString::fromLatin1(k.rows));
        msgs->clear();
        QPointer<QWidget> screen = openOver(k);
        ASSERT_TRUE(screen) << joined(msgs->texts());
        const QString stored = QString::fromLatin1(k.stored);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(k.texts[i]);
            msgs->clear();
            ASSERT_TRUE(screen) << joined(msgs->texts());
            if (k.acceptMovesOn && i > 0)
                show(screen, k);
            retype(screen, k, k.texts[i]);
            QStringList audit;
            if (i < 2)
                msgs->yes();
            else // the last one while another desktop corrects it under the screen's question
                msgs->answer(true, [&] {
                    other.exec(QString::fromLatin1(k.otherDesk));
                    audit = auditRows();
                });
            press(screen, "Command2");
            EXPECT_EQ(msgs->answersLeft(), 0) << joined(msgs->texts());
            if (i < 2) {
                EXPECT_EQ(joined(column(stored)), k.texts[i]) << joined(msgs->texts());
                EXPECT_FALSE(msgs->saw(QStringLiteral("another desktop"))) << joined(msgs->texts());
            } else {
                EXPECT_TRUE(msgs->last().endsWith(db::changedOnAnotherDesktop(QString::fromLatin1(k.what))))
                    << joined(msgs->texts());
                EXPECT_EQ(joined(column(stored)), k.otherStored);
                EXPECT_EQ(joined(auditRows()), joined(audit)) << "nothing of the stale screen is written";
            }
        }
        closeAllScreens();
    }
}

TEST_F(StampedExams, ADeleteOverAnotherDesktopsCorrectionIsRefusedAndTheEntryShownAgainIsDeleted)
{
    db::Connection other = openSecond();
    for (const StampedExamKind &k : kKinds)
        if (*k.rows)
            cnn().execScript(QString::fromLatin1(k.rows));
    for (const StampedExamKind &k : kKinds) {
        SCOPED_TRACE(k.menu);
        const QString count = QString::fromLatin1(k.count);
        msgs->clear();
        QPointer<QWidget> screen = openOver(k);
        ASSERT_TRUE(screen) << joined(msgs->texts());
        other.exec(QString::fromLatin1(k.otherDesk));
        const QStringList audit = auditRows();
        msgs->yes();
        press(screen, "Command3");
        EXPECT_TRUE(msgs->last().endsWith(db::changedOnAnotherDesktop(QString::fromLatin1(k.what))))
            << joined(msgs->texts());
        EXPECT_EQ(joined(column(count)), "1") << "the corrected entry is kept";
        EXPECT_EQ(joined(auditRows()), joined(audit)) << "nothing of the stale screen is written";

        msgs->clear();
        ASSERT_TRUE(screen) << joined(msgs->texts());
        show(screen, k);
        msgs->yes();
        press(screen, "Command3");
        EXPECT_FALSE(msgs->saw(QStringLiteral("another desktop"))) << joined(msgs->texts());
        EXPECT_EQ(joined(column(count)), "0") << joined(msgs->texts());
        closeAllScreens();
    }
}

} // namespace
