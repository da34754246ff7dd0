// Each exam master kept through its main-menu screen: the refusals of a save in their
// order, what a save writes (and keeps), and its audit rows.

#include "ExamsFixture.h"

#include "exams/ModExamMasters.h"
#include "support/LooseFigures.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

// Types lists of cases into one open master window after another and compares the messages, the
// focus, the stored rows, the audit rows and the grid. A test stores a record, lets another
// desktop hold a number and hands its SaveCase list to run(), which enters, accepts and checks
// each case in turn. The cases of a list share the window and the database, so their order counts:
// a record saved by one is there for the next. Two further tests cover figures that cannot be read
// and new entries whose number is already stored.
const QString kAccept = QStringLiteral("Accept  !!!\rAre you Sure ?");
// Asked for stored exams, regular tests and indicators. The grade and timing windows ask the
// Accept question for a stored record as well, so their cases expect kAccept while the audit row
// still says Modified.
const QString kModify = QStringLiteral("Modify  !!!\rAre you Sure ?");

// One attempt to save. Boxes that are not listed keep what the window shows after the number is
// typed, which is how a case leaves a stored value alone. An empty message list stands for a save
// that stops silently at a look-up box.
struct SaveCase {
    const char *what;
    const char *number;
    std::vector<std::pair<const char *, QString>> boxes;
    QStringList messages; // what the clerk is told, in order
    const char *focus;    // the box that has the focus afterwards (nullptr: not checked)
};

class ExamSaves : public test::ExamsTest {
protected:
    // Another desktop holds `number` of `table`.
    void heldElsewhere(const QString &table, const QString &keyField, int number)
    {
        // The reservation's key joins table and number, such as "Exam6". Its desktop and run are
        // DESK-B and RUN-B, so it counts as somebody else's, and DESK-B is the name that the
        // refusal shows.
        cnn().exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) VALUES (?, ?, ?, ?, 'DESK-B', 'RUN-B')"),
                   {table + QString::number(number), table, keyField, QString::number(number)});
    }

    void run(QWidget *w, const std::vector<SaveCase> &cases)
    {
        auto *number = find<QLineEdit>(w, "Text1");
        for (const SaveCase &c : cases) {
            msgs->clear();
            // Emptied first, so that the number's record is shown afresh even when it
            // is the number the box held.
            retype(number, QString());
            // The number goes in before the other boxes, because it brings up the stored record,
            // and that would overwrite entries made earlier.
            retype(number, QString::fromLatin1(c.number));
            fill(w, c.boxes);
            // A yes is prepared just for the cases that expect a question.
            if (c.messages.contains(kAccept) || c.messages.contains(kModify))
                msgs->yes();
            accept(w);
            // The whole list is compared in order, so a refusal that comes along with a second
            // message fails the case.
            EXPECT_EQ(msgs->texts(), c.messages) << c.what;
            if (c.focus) {
                // A fatal assertion leaves run() and not the test that called it, so the checks on
                // rows and audit still follow.
                ASSERT_NE(test::focused(), nullptr) << c.what;
                EXPECT_EQ(test::focused()->objectName(), QString::fromLatin1(c.focus)) << c.what;
            }
            // A look-up box that holds a name its table lacks keeps the focus until
            // the clerk empties it.
            if (c.messages.isEmpty())
                retype(test::focused(), QString());
        }
    }
};

TEST_F(ExamSaves, Exams)
{
    // The name is stored in mixed case on purpose for the checks below: a comparison that ignores
    // case must find it, and a save that leaves the name alone must not turn it into capitals.
    cnn().exec(QStringLiteral("INSERT INTO Exam (Examno, Examname, Examgroupno, Shortname, Wtgper) "
                              "VALUES (5, 'Annual', 2, 'AN', 50)"));
    heldElsewhere(QStringLiteral("Exam"), QStringLiteral("Examno"), 6);
    QWidget *w = open(exams::kExamMenuKey);
    ASSERT_NE(w, nullptr);
    // Exam 5 is stored and 6 is held by DESK-B, so the window offers 7: a held number is passed
    // over just like a used one.
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "7") << "the next number nobody holds";
    const QString full = QStringLiteral("HALF YEARLY");
    // The refusals run from the number through the name to the group, and each sends the focus to
    // the box at fault. "  annual " meets the stored "Annual", since blanks around the name and
    // its case do not count. Once exam 7 is saved, the next case opens it again and empties three
    // boxes, and its own name is not taken for a duplicate.
    run(w, {
               {"no number", "", {{"Text2", full}, {"Text12", "term i"}}, {"Please Enter Exam No !!!"}, "Text1"},
               {"zero", "0", {{"Text2", full}, {"Text12", "term i"}}, {"Exam No. Cannot be Zero"}, "Text1"},
               {"zero written 00", "00", {{"Text2", full}, {"Text12", "term i"}}, {"Exam No. Cannot be Zero"}, "Text1"},
               {"negative", "-3", {{"Text2", full}, {"Text12", "term i"}}, {"Please Enter A Valid Exam No. !!!"}, "Text1"},
               {"fraction", "1.5", {{"Text2", full}, {"Text12", "term i"}}, {"Please Enter A Valid Exam No. !!!"}, "Text1"},
               {"held by another desktop", "6", {}, {"No 6 Reserved By DESK-B"}, "Text1"},
               {"blank name", "7", {{"Text2", "   "}, {"Text12", "term i"}}, {"Please Enter Exam Name !!!"}, "Text2"},
               {"no group", "7", {{"Text2", full}}, {"Please Enter Exam Group !!!"}, "Text12"},
               {"a group the masters lack", "7", {{"Text2", full}, {"Text12", "nosuch"}}, {}, "Text12"},
               {"another exam's name, other case, blanks", "7", {{"Text2", "  annual "}, {"Text12", "term i"}},
                {"Duplicate Exam Name Not Allowed"}, "Text2"},
               {"a new exam: group by name, sub-group by code", "7",
                {{"Text2", "half yearly"}, {"Text11", "hy"}, {"Text13", "40"}, {"Text12", "term i"}, {"Text7", "1"}},
                {kAccept}, "Text2"},
               {"its own name again, the short name and sub-group emptied, no weightage", "7",
                {{"Text11", ""}, {"Text13", ""}, {"Text7", ""}}, {kModify}, "Text1"},
               {"a stored exam moved to another group", "5", {{"Text12", "term i"}}, {kModify}, "Text1"},
           });
    // Emptying a box does not mean the same everywhere. Exam 7 keeps its short name HY and
    // sub-group 1, though both were emptied, while its weightage falls from 40 to 0. Exam 5
    // changes its group from 2 to 1 and nothing else. Typed names are stored in capitals.
    EXPECT_EQ(rows(QStringLiteral("SELECT Examno, Examname, Examgroupno, Examsubgroupno, Shortname, Wtgper FROM Exam "
                                  "ORDER BY Examno")),
              (QStringList{"5|Annual|1|NULL|AN|50", "7|HALF YEARLY|1|1|HY|0"}));
    // One row for each save, in the order of the saves. The refused attempts leave none.
    EXPECT_EQ(auditRows(), (QStringList{"Exam|7|Created", "Exam|7|Modified", "Exam|5|Modified"}));
    // The grid shows the names of group and sub-group in place of their codes, and a blank where
    // the sub-group is NULL.
    EXPECT_EQ(gridRows(find<ui::FlexGrid>(w, "MSHFlexGrid3")),
              (QStringList{"5|Annual|TERM I||AN|50", "7|HALF YEARLY|TERM I|WRITTEN|HY|0"}));
}

TEST_F(ExamSaves, RegularTests)
{
    cnn().exec(QStringLiteral("INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (1, 'ANNUAL', 1)"));
    cnn().exec(QStringLiteral("INSERT INTO RegularTest (RegularTestno, RegularTestName, RegularTestFor) "
                              "VALUES (1, 'Unit I', 1)"));
    // With test 1 stored and 3 held, the window offers 2, and the cases use 3 to meet the
    // reservation.
    heldElsewhere(QStringLiteral("RegularTest"), QStringLiteral("RegularTestno"), 3);
    QWidget *w = open(exams::kRegularTestMenuKey);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");
    // The exam can be given by name or by number: "annual" and "1" both mean exam 1. An exam
    // number that nobody has, 9, brings no message and keeps the focus in Text12. The last case
    // types the stored test's own name, which is not a duplicate of itself, and leaves its exam as
    // loaded.
    run(w, {
               {"no number", "", {{"Text2", "UNIT II"}, {"Text12", "annual"}}, {"Please Enter RegularTest Code !!!"}, "Text1"},
               {"zero written 00", "00", {{"Text2", "UNIT II"}}, {"RegularTest No. Cannot be Zero"}, "Text1"},
               {"fraction", "1.5", {{"Text2", "UNIT II"}}, {"Please Enter A Valid RegularTest No. !!!"}, "Text1"},
               {"held by another desktop", "3", {}, {"No 3 Reserved By DESK-B"}, "Text1"},
               {"blank name", "2", {{"Text2", "  "}, {"Text12", "annual"}}, {"Please Enter RegularTest Name !!!"}, "Text2"},
               {"no exam", "2", {{"Text2", "UNIT II"}}, {"Please Enter Exam Name !!!"}, "Text12"},
               {"an exam nobody has", "2", {{"Text2", "UNIT II"}, {"Text12", "9"}}, {}, "Text12"},
               {"another test's name", "2", {{"Text2", " unit i"}, {"Text12", "annual"}},
                {"Duplicate RegularTest Name Not Allowed"}, "Text2"},
               {"a new test, exam by number", "2", {{"Text2", "unit ii"}, {"Text12", "1"}}, {kAccept}, "Text2"},
               {"a stored test keeps its name", "1", {{"Text2", "UNIT I"}}, {kModify}, "Text1"},
           });
    // Test 1 was stored as "Unit I" and comes back as "UNIT I", because its name was typed again.
    // Exam 5 in the test above kept its "Annual", as its name box was not touched.
    EXPECT_EQ(rows(QStringLiteral("SELECT RegularTestno, RegularTestName, RegularTestFor FROM RegularTest ORDER BY 1")),
              (QStringList{"1|UNIT I|1", "2|UNIT II|1"}));
    EXPECT_EQ(auditRows(), (QStringList{"RegularTest|2|Created", "RegularTest|1|Modified"}));
}

TEST_F(ExamSaves, ResultGrades)
{
    // Every column has a value, so the last case can show which of them survive an emptied box.
    cnn().exec(QStringLiteral("INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, GradePoint, Subgroup, "
                              "SubSection, Remarks, Dindicators) VALUES (1, 'A1', 91, 100, 10, 1, 1, 'OUTSTANDING', 'X')"));
    heldElsewhere(QStringLiteral("Grade"), QStringLiteral("Gradeno"), 3);
    QWidget *w = open(exams::kGradeMenuKey);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");
    // Shared by the cases that are about another box, so that the name gives no reason for a
    // refusal.
    const std::pair<const char *, QString> a2{"Text2", "a2"};
    // A grade name may occur again in another group or section: "a1" is refused under SCHOLASTIC
    // and PART A, where grade 1 has it, and accepted with neither. The band may be a single value,
    // so 41 to 40 is refused and 40 to 40 is saved.
    run(w, {
               {"no number", "", {a2}, {"Please Enter Grade no !!!"}, "Text1"},
               {"zero written 00", "00", {a2}, {"Grade No. Cannot be Zero"}, "Text1"},
               {"negative", "-3", {a2}, {"Please Enter A Valid Grade No. !!!"}, "Text1"},
               {"held by another desktop (the number box says so first)", "3", {}, {"No 3 Reserved By DESK-B"}, "Text1"},
               {"blank name", "2", {{"Text2", "   "}}, {"Please Enter Grade Name !!!"}, "Text2"},
               {"the name in the same group and section", "2",
                {{"Text2", " a1 "}, {"Text25", "scholastic"}, {"Text7", "part a"}},
                {"Duplicate Grade Name Not Allowed"}, "Text2"},
               {"Min above Max", "2", {a2, {"Text5", "41"}, {"Text6", "40"}},
                {"Min Marks% Cannot Be Greater Than Max Marks% !!!"}, "Text6"},
               {"a section the masters lack", "2", {a2, {"Text7", "nosuch"}}, {}, "Text7"},
               {"the same name elsewhere, Min equal to Max", "2",
                {{"Text2", "a1"}, {"Text5", "40"}, {"Text6", "40"}, {"Text12", "7.5"}, {"Text3", "fine"}},
                {kAccept}, "Text2"},
               {"a stored band: remarks and indicators emptied", "1", {{"Text3", ""}, {"Text13", ""}}, {kAccept}, "Text1"},
           });
    // Of the two boxes emptied in grade 1, the remarks keep their old text and the indicators
    // become NULL. Grade 2, saved without group and section, gets 0 in both columns and not NULL.
    EXPECT_EQ(rows(QStringLiteral("SELECT Gradeno, Gradename, Mingradeper, Maxgradeper, GradePoint, Subgroup, SubSection, "
                                  "Remarks, Dindicators FROM Grade ORDER BY Gradeno")),
              (QStringList{"1|A1|91|100|10|1|1|OUTSTANDING|NULL", "2|A1|40|40|7.5|0|0|FINE|NULL"}));
    EXPECT_EQ(auditRows(), (QStringList{"Grade|2|Created", "Grade|1|Modified"}));
    // Percentages are shown with two decimals, so 91 becomes 91.00, while the grade point appears
    // as it is, 10 or 7.5. The zeros for group and section show as blanks.
    EXPECT_EQ(gridRows(find<ui::FlexGrid>(w, "MSHFlexGrid3")),
              (QStringList{"1|A1|91.00|100.00|10|SCHOLASTIC|PART A|OUTSTANDING", "2|A1|40.00|40.00|7.5|||FINE"}));
}

TEST_F(ExamSaves, DescriptiveIndicators)
{
    cnn().exec(QStringLiteral("INSERT INTO DIndicator (DIndicatorno, DIndicatorname, Subcode, gradepoint, Grade, "
                              "Description) VALUES (1, 'Neat', 1, 4, 'B', 'Writes neatly')"));
    heldElsewhere(QStringLiteral("DIndicator"), QStringLiteral("DIndicatorno"), 3);
    QWidget *w = open(exams::kIndicatorMenuKey);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");
    const std::pair<const char *, QString> name{"Text2", "careful"};
    // Names are unique over all subjects here, unlike the grades, where group and section count
    // too: " NEAT" is refused even with maths chosen. The subject may be left out, but one that is
    // typed must exist, so "history" holds the focus in Text12 without a message.
    run(w, {
               {"no number", "", {name}, {"Please Enter DIndicator No. !!!"}, "Text1"},
               {"zero written 00", "00", {name}, {"DIndicator No. Cannot be Zero"}, "Text1"},
               {"fraction", "2.5", {name}, {"Please Enter A Valid DIndicator No. !!!"}, "Text1"},
               {"held by another desktop", "3", {}, {"No 3 Reserved By DESK-B"}, "Text1"},
               {"blank name", "2", {{"Text2", "  "}}, {"Please Enter DIndicator Name !!!"}, "Text2"},
               {"another indicator's name, whatever the subject", "2", {{"Text2", " NEAT"}, {"Text12", "maths"}},
                {"Duplicate DIndicator Name Not Allowed"}, "Text2"},
               {"a subject nobody has", "2", {name, {"Text12", "history"}}, {}, "Text12"},
               {"a new indicator without a subject", "2", {name, {"Text7", "3.5"}, {"Text8", "b+"}}, {kAccept}, "Text2"},
               {"a stored one: subject, grade and description emptied, no point", "1",
                {{"Text12", ""}, {"Text7", ""}, {"Text8", ""}, {"Text11", ""}}, {kModify}, "Text1"},
           });
    // Indicator 1 had four boxes emptied, yet only the grade point changes, from 4 to 0; subject,
    // grade and description stay as stored. In the new indicator 2, the subject and description
    // that were not entered are NULL.
    EXPECT_EQ(rows(QStringLiteral("SELECT DIndicatorno, DIndicatorname, Subcode, gradepoint, Grade, Description "
                                  "FROM DIndicator ORDER BY 1")),
              (QStringList{"1|Neat|1|0|B|Writes neatly", "2|CAREFUL|NULL|3.5|B+|NULL"}));
    EXPECT_EQ(auditRows(), (QStringList{"DIndicator|2|Created", "DIndicator|1|Modified"}));
}

// The figures of the exam, grade and indicator masters, pasted as texts that are no
// figure: the box is named, the focus put into it, nothing saved.
TEST_F(ExamSaves, TheMastersFiguresAreReadWholeOrRefusedByName)
{
    // valid holds entries that would pass, so the one box under test is the sole reason for a
    // refusal. For grades, 40 and 50 also keep the check of Min against Max out of the way. The
    // caption is the name by which the message must call the box.
    const struct {
        const char *menuKey, *table;
        std::vector<std::pair<const char *, QString>> valid;
        std::vector<std::pair<const char *, const char *>> figures; // box, caption
    } masters[] = {
        {exams::kExamMenuKey, "Exam", {{"Text2", "HALF YEARLY"}, {"Text12", "term i"}}, {{"Text13", "WTG %"}}},
        {exams::kGradeMenuKey,
         "Grade",
         {{"Text2", "A2"}, {"Text5", "40"}, {"Text6", "50"}, {"Text12", "7"}},
         {{"Text5", "Min%"}, {"Text6", "Max%"}, {"Text12", "Point"}}},
        {exams::kIndicatorMenuKey, "DIndicator", {{"Text2", "CAREFUL"}, {"Text7", "3"}}, {{"Text7", "Grade-Point"}}},
    };
    for (const auto &m : masters) {
        QWidget *w = open(m.menuKey);
        ASSERT_NE(w, nullptr) << m.table;
        for (const auto &[name, caption] : m.figures)
            for (const char *text : test::kLooseTexts) {
                SCOPED_TRACE(std::string(m.table) + " " + name + " " + text);
                // Filled anew in every round, which replaces the bad text left by the round
                // before. Without it, a broken Min% would still be there when Max% has its turn.
                fill(w, m.valid);
                // Sets the text in one go and without key presses, so it arrives whole, as typing
                // might not let it.
                find<QLineEdit>(w, QString::fromLatin1(name))->setText(QString::fromLatin1(text)); // pasted
                msgs->clear();
                accept(w);
                // The expected message is built from the caption and the very text, so it must
                // name the box and repeat what was put into it.
                EXPECT_EQ(msgs->texts(), QStringList{test::looseTextMessage(test::Figure::Marks, QString::fromLatin1(caption),
                                                                             QString::fromLatin1(text))});
                ASSERT_NE(test::focused(), nullptr);
                EXPECT_EQ(test::focused()->objectName(), QString::fromLatin1(name));
            }
        // Nothing is stored in these tables beforehand, so a count of 0 after all the rounds means
        // that not one of them saved.
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(m.table)), QStringList{"0"}) << m.table;
    }
}

TEST_F(ExamSaves, ExamTimings)
{
    // Tname joins the name with both times. It is stored in full here so that the renaming below
    // can show it being rebuilt.
    cnn().exec(QStringLiteral("INSERT INTO ExTime (ExTimeno, ExTime, FromTime, ToTime, Tname) "
                              "VALUES (1, 'I', '09:00:00', '12:00:00', 'I[ 09:00 AM - 12:00 PM ]')"));
    heldElsewhere(QStringLiteral("ExTime"), QStringLiteral("ExTimeno"), 3);
    QWidget *w = open(exams::kTimingMenuKey);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");
    // One to three in the afternoon lies outside the stored nine to twelve, so these two boxes
    // pass whenever a case is about something else. The times are typed as digits and am or pm,
    // without the colon.
    const std::pair<const char *, QString> name{"Text2", "ii"}, from{"MaskEdBox1", "0100pm"}, to{"MaskEdBox2", "0300pm"};
    // Times are checked for presence, then for order, then against the other timings. Ten at night
    // to two in the morning is refused as To before From, and "1375am" ends in the same message.
    // Ten to half past ten lies within the stored nine to twelve and is refused with the focus on
    // the From box. The renamed timing 1 keeps its hours and does not clash with itself.
    run(w, {
               {"no number", "", {name, from, to}, {"Please Enter ExTime Code !!!"}, "Text1"},
               {"zero written 00", "00", {name, from, to}, {"ExTime No. Cannot be Zero"}, "Text1"},
               {"negative", "-3", {name, from, to}, {"Please Enter A Valid ExTime No. !!!"}, "Text1"},
               {"held by another desktop", "3", {}, {"No 3 Reserved By DESK-B"}, "Text1"},
               {"blank name", "2", {{"Text2", "  "}, from, to}, {"Please Enter ExTime Name !!!"}, "Text2"},
               {"another timing's name", "2", {{"Text2", "i"}, from, to}, {"Duplicate ExTime Name Not Allowed"}, "Text2"},
               {"no from time", "2", {name, to}, {"Please Enter From Time ???"}, "MaskEdBox1"},
               {"no to time", "2", {name, from}, {"Please Enter To Time ???"}, "MaskEdBox2"},
               {"to before from", "2", {name, {"MaskEdBox1", "1000pm"}, {"MaskEdBox2", "0200am"}},
                {"To Time Cannot Be Less Than From Time ???"}, "MaskEdBox2"},
               {"not a time", "2", {name, {"MaskEdBox1", "1375am"}, to},
                {"To Time Cannot Be Less Than From Time ???"}, "MaskEdBox2"},
               {"inside another timing", "2", {name, {"MaskEdBox1", "1000am"}, {"MaskEdBox2", "1030am"}},
                {"Duplicate ExTime Timing Not Allowed ???"}, "MaskEdBox1"},
               {"a new timing", "2", {name, from, to}, {kAccept}, "Text1"},
               {"a stored timing with a new name only", "1", {{"Text2", "1st"}}, {kAccept}, "Text1"},
           });
    // Only the name of timing 1 was typed, yet its Tname follows with the new name and the old
    // hours.
    EXPECT_EQ(rows(QStringLiteral("SELECT ExTimeno, ExTime, Tname FROM ExTime ORDER BY 1")),
              (QStringList{"1|1ST|1ST[ 09:00 AM - 12:00 PM ]", "2|II|II[ 01:00 PM - 03:00 PM ]"}));
    EXPECT_EQ(auditRows(), (QStringList{"ExTime|2|Created", "ExTime|1|Modified"}));
    // Timings 1 and 2 are stored and 3 is still held by DESK-B. The window offers 4 even though
    // the last save was a change of timing 1.
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "4") << "the next free number after every save";
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
    EXPECT_EQ(gridRows(find<ui::FlexGrid>(w, "MSHFlexGrid3")),
              (QStringList{"1|1ST|09:00 AM|12:00 PM", "2|II|01:00 PM|03:00 PM"}));
}

} // namespace

namespace {

// A new entry whose number another desktop saved meanwhile is refused, never turned
// into a change of the stored one.
TEST_F(ExamSaves, ANewEntryNeverReplacesAStoredOne)
{
    // Each of the five tables gets a number 4 with a name of its own, so that all the saves below
    // can use the same number.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (4, 'ANNUAL', 1);"
        "INSERT INTO Grade (Gradeno, Gradename, Subgroup, SubSection) VALUES (4, 'A1', 0, 0);"
        "INSERT INTO DIndicator (DIndicatorno, DIndicatorname) VALUES (4, 'NEAT');"
        "INSERT INTO ExTime (ExTimeno, ExTime, FromTime, ToTime, Tname) VALUES (4, 'I', '09:00:00', '10:00:00', 'I');"
        "INSERT INTO RegularTest (RegularTestno, RegularTestName, RegularTestFor) VALUES (4, 'UNIT I', 4);"));
    const QString n = QStringLiteral("4");
    // The save functions are called directly because typing 4 into a window would bring up the
    // stored record. The last argument, true, marks the entry as new. The names differ from the
    // stored ones, and eleven to twelve is clear of the stored nine to ten, which leaves the
    // number as the reason to refuse.
    const exams::ExamSaveOutcome outcomes[] = {
        exams::saveExam(cnn(), {n, QStringLiteral("OTHER"), {}, 0, true, 1, false, 0}, true),
        exams::saveGrade(cnn(), {n, QStringLiteral("B1"), 0, 0, 0, {}, 0, 0, {}}, true),
        exams::saveIndicator(cnn(), {n, QStringLiteral("OTHER"), false, 0, 0, {}, {}}, true),
        exams::saveTiming(cnn(), {n, QStringLiteral("X"), QStringLiteral("11:00 AM"), QStringLiteral("12:00 PM")}, true),
        exams::saveRegularTest(cnn(), {n, QStringLiteral("OTHER"), true, 4}, true),
    };
    for (const auto &out : outcomes) {
        // The status must be Refused, which carries a message for the clerk; the error text is
        // printed if it is anything else.
        EXPECT_EQ(out.status, exams::ExamSaveOutcome::Refused) << out.error.toStdString();
        EXPECT_EQ(out.refusal.message, "No 4 Already Saved ???");
    }
    // One query gathers the names from all five tables, so a replaced name or an added row would
    // show in the list.
    EXPECT_EQ(rows(QStringLiteral("SELECT Examname FROM Exam UNION ALL SELECT Gradename FROM Grade UNION ALL "
                                  "SELECT DIndicatorname FROM DIndicator UNION ALL SELECT ExTime FROM ExTime UNION ALL "
                                  "SELECT RegularTestName FROM RegularTest")),
              (QStringList{"ANNUAL", "A1", "NEAT", "I", "UNIT I"}));
    EXPECT_TRUE(auditRows().isEmpty());
}

} // namespace
