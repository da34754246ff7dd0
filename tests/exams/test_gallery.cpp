// Pictures of the nine exam master windows with some data in them, under
// ${RARIDI_BUILD_DIR}/screens.

#include "ExamsFixture.h"

#include "exams/FrmClassWtg.h"
#include "exams/FrmExamMasters.h"
#include "exams/ModExamSchedule.h"
#include "exams/ModExamMasters.h"
#include "support/Gallery.h"
#include "support/Widgets.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

// Seeds one set of rows that the windows below share, so their pictures show filled boxes and
// lists. What is checked is little: that a window opens, that its picture is saved and, for the
// menu windows and the class weightage, that it fits the screen.
class ExamsGallery : public test::ExamsTest {
protected:
    // The base set-up has to run first, because it supplies the database that the script below
    // fills. A skip raised inside it ends only that function, so IsSkipped() has to be asked again
    // here, or the inserts would run without their set-up.
    void SetUp() override
    {
        ExamsTest::SetUp();
        if (IsSkipped())
            return;
        // The rows hang together by number. Subject 1 is updated and not inserted, so it must
        // already be there from the base set-up. Schedule 1 is exam 2 for class 1, its noofitems
        // of 2 matching its two detail rows; schedule 2 is the same exam for class 2 with one
        // paper. When a number changes in one insert, the rows that refer to it must follow.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Exam (Examno, Examname, Examgroupno, Examsubgroupno, Shortname, Wtgper) VALUES "
            "(1, 'FIRST TERMINAL', 1, 1, 'FT', 20);"
            "INSERT INTO Exam (Examno, Examname, Examgroupno, Examsubgroupno, Shortname, Wtgper) VALUES "
            "(2, 'HALF YEARLY', 1, 1, 'HY', 30);"
            "INSERT INTO Exam (Examno, Examname, Examgroupno, Examsubgroupno, Shortname, Wtgper) VALUES "
            "(3, 'ANNUAL', 2, 1, 'AN', 50);"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, GradePoint, Subgroup, SubSection, Remarks) "
            "VALUES (1, 'A1', 91, 100, 10, 1, 1, 'OUTSTANDING');"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, GradePoint, Subgroup, SubSection, Remarks) "
            "VALUES (2, 'A2', 81, 90, 9, 1, 1, 'EXCELLENT');"
            "INSERT INTO DIndicator (DIndicatorno, DIndicatorname, Subcode, gradepoint, Grade, Description) "
            "VALUES (1, 'READS FLUENTLY', 1, 4, 'A', 'Reads aloud with expression');"
            "INSERT INTO ExTime (ExTimeno, ExTime, FromTime, ToTime, Tname) "
            "VALUES (1, 'I', '09:00:00', '12:00:00', 'I[ 09:00 AM - 12:00 PM ]');"
            "INSERT INTO ExTime (ExTimeno, ExTime, FromTime, ToTime, Tname) "
            "VALUES (2, 'II', '13:00:00', '16:00:00', 'II[ 01:00 PM - 04:00 PM ]');"
            "INSERT INTO RegularTest (RegularTestno, RegularTestName, RegularTestFor) VALUES (1, 'UNIT TEST I', 1);"
            "UPDATE Subject SET Subgroup = 1, SubSection = 1, Remarks = 'Language' WHERE Subcode = 1;"
            "INSERT INTO Subjectdetail (Subcode, Examno, Fullmarks, Passmarks, Wtgper) VALUES (1, 1, 50, 17, 20);"
            "INSERT INTO Subjectdetail (Subcode, Examno, Fullmarks, Passmarks, Wtgper) VALUES (1, 2, 80, 27, 30);"
            "INSERT INTO Subjectdetail (Subcode, Examno, Fullmarks, Passmarks, Wtgper) VALUES (1, 3, 100, 33, 50);"
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'I');"
            "INSERT INTO Class (Classcode, Class) VALUES (2, 'II');"
            "INSERT INTO ClassWtgdetail (Classcode, Examno, WTG) VALUES (1, 1, 20);"
            "INSERT INTO ClassWtgdetail (Classcode, Examno, WTG) VALUES (1, 2, 30);"
            "INSERT INTO ClassWtgdetail (Classcode, Examno, WTG) VALUES (2, 3, 50);"
            "INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2024-25');"
            "INSERT INTO ExamSchedule (Sno, Sdate, Sessionno, Exmno, Classcode, Fdate, Tdate, noofitems, Remarks) "
            "VALUES (1, '2024-09-01', 1, 2, 1, '2024-09-10', '2024-09-20', 2, 'FIRST TERM');"
            "INSERT INTO ExamScheduledetail (Sno, Subcode, Examdate, Timeno) VALUES (1, 1, '2024-09-10', 1);"
            "INSERT INTO ExamScheduledetail (Sno, Subcode, Examdate, Timeno) VALUES (1, 2, '2024-09-11', 2);"
            "INSERT INTO ExamSchedule (Sno, Sdate, Sessionno, Exmno, Classcode, Fdate, Tdate, noofitems) "
            "VALUES (2, '2024-09-01', 1, 2, 2, '2024-09-10', '2024-09-20', 1);"
            "INSERT INTO ExamScheduledetail (Sno, Subcode, Examdate, Timeno) VALUES (2, 2, '2024-09-12', 1);"));
        // Takes the place of the message script from the base set-up. The test below queues no
        // answers and reads no message texts, so it uses the lenient kind.
        msgs = std::make_unique<test::MsgScript>(test::MsgScript::Lenient);
    }
};

// The menu windows come first, then the pop-ups, then the class weightage window. A failed ASSERT
// ends the whole test, so a menu window that does not open also costs the pictures after it, while
// a failed EXPECT lets the run go on.
TEST_F(ExamsGallery, Windows)
{
    const struct {
        const char *key;
        const char *picture;
        const char *show; // a number to show
    } screens[] = {
        {exams::kExamMenuKey, "FrmExammaster1", "2"},
        {exams::kGradeMenuKey, "FrmGrademaster", "1"},
        {exams::kIndicatorMenuKey, "FrmIndicatormaster1", "1"},
        {exams::kTimingMenuKey, "FrmExTimemaster1", "2"},
        {exams::kRegularTestMenuKey, "FrmRegularTestmaster1", "1"},
        {exams::kSubjectMenuKey, "FrmSubjectmaster1", "1"},
        {exams::kScheduleMenuKey, "FrmExamSchedule", "1"},
    };
    for (const auto &s : screens) {
        QWidget *w = open(s.key);
        ASSERT_NE(w, nullptr) << s.key;
        // Typing a stored number loads its record: 2 in the exam window brings up HALF YEARLY, and
        // 2 in the timing window brings up II, 01:00 PM to 04:00 PM.
        retype(find<QLineEdit>(w, "Text1"), QString::fromLatin1(s.show));
        EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("exams_") + QString::fromLatin1(s.picture)).isEmpty());
        // The frame geometry counts the title bar and borders, so the whole window has to fit a
        // screen of 1366 by 768.
        const QSize size = w->frameGeometry().size();
        EXPECT_LE(size.width(), 1366) << s.picture;
        EXPECT_LE(size.height(), 768) << s.picture;
    }
    for (exams::ExamMaster kind : {exams::ExamMaster::Exam, exams::ExamMaster::SecondIndicator,
                                   exams::ExamMaster::Timing, exams::ExamMaster::RegularTest,
                                   exams::ExamMaster::Subject}) {
        exams::FrmExamMasterPopup popup(kind);
        popup.show();
        test::showWindow(&popup);
        // Subject 1 is the one with marks for all three exams; the other kinds are pictured as
        // they open.
        if (kind == exams::ExamMaster::Subject)
            retype(find<QLineEdit>(popup.form(), "Text1"), QStringLiteral("1"));
        const QString name = exams::examWindowName(kind, false);
        EXPECT_FALSE(test::saveScreenshot(&popup, QStringLiteral("exams_") + name).isEmpty());
        popup.form()->listInPopup();
        // Both pictures carry the same window name, so the "_list" ending keeps this one from
        // overwriting the first.
        EXPECT_FALSE(test::saveScreenshot(&popup, QStringLiteral("exams_") + name + QStringLiteral("_list")).isEmpty());
        // The pop-up lives for one turn of the loop and is closed before it is destroyed and the
        // next kind is built.
        popup.reject();
    }
    exams::FrmClassWtg weightage;
    weightage.show();
    test::showWindow(&weightage);
    EXPECT_FALSE(test::saveScreenshot(&weightage, QStringLiteral("exams_FrmClassWtg")).isEmpty());
    EXPECT_LE(weightage.frameGeometry().width(), 1366);
    EXPECT_LE(weightage.frameGeometry().height(), 768);
}

} // namespace
