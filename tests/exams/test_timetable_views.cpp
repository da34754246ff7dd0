// The daily views of the timetables and their printouts, on one fixture: Sunday
// 01/02/2026; class I A and class II have timetables for the first quarter of 2026,
// class III's ended in 2025; RAM is marked absent that day, SITA present, HARI (no
// teacher by designation) not marked.

#include "TimetableFixture.h"

#include "common/AppState.h"
#include "output/DefaultLayouts.h"
#include "output/FrmDailyRegister.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;
using exams::DayView;

namespace {

// Class II's second line and the Ctrl+D step fall on the day after this date, and the attendance
// rows are written relative to it, so moving it means moving them together.
const Date kSunday(2026, 2, 1);

// The fixture's data is chosen so that each view has something to leave out: an ended timetable, a
// member of staff who is no teacher, and a period and a class without lines on the day.
class TimetableViews : public test::TimetableTest {
protected:
    void SetUp() override
    {
        TimetableTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the inserts below would still run.
        if (IsSkipped())
            return;
        // Designation 5 is the teacher designation. Employees 1 and 2 hold it and employee 3 holds
        // 6, which keeps HARI out of the teachers offered.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Raridi (Raridino, Teacherdesignation) VALUES (1, 5);"
            "INSERT INTO EmpStatus (Sno, Empno, Designation) VALUES (1, 1, 5);"
            "INSERT INTO EmpStatus (Sno, Empno, Designation) VALUES (2, 2, 5);"
            "INSERT INTO EmpStatus (Sno, Empno, Designation) VALUES (3, 3, 6);"
            "INSERT INTO AttendanceType (Sno, [Type], Attendancetype, Sname) VALUES (1, 'P', 'PRESENT', 'P');"
            "INSERT INTO AttendanceType (Sno, [Type], Attendancetype, Sname) VALUES (2, 'A', 'ABSENT', 'A');"));
        // Attendance holds the Sno of AttendanceType: 2 is absent, 1 is present. RAM's third row
        // marks him present on the Saturday before, so a view that ignored the date could take him
        // for present on Sunday.
        cnn().exec(QStringLiteral("INSERT INTO EmpAttendancedetail (Sno, Empno, Attendance, Attendancedate) VALUES "
                                  "(1, 1, 2, ?), (1, 2, 1, ?), (2, 1, 1, ?)"),
                   {kSunday, kSunday, kSunday.addDays(-1)});
        // Each line is day, period, subject, teacher: {1, 2, 2, 2} is Sunday, second period,
        // MATHS, SITA.
        stored(1, 1, 1, Date(2026, 1, 1), Date(2026, 3, 31), {{1, 1, 1, 1}, {1, 2, 2, 2}});
        stored(2, 2, 0, Date(2026, 1, 1), Date(2026, 3, 31), {{1, 1, 2, 2}, {2, 1, 1, 1}});
        // This line falls on a Sunday too, so only the timetable's end date keeps it out of the
        // views.
        stored(3, 3, 0, Date(2025, 1, 1), Date(2025, 12, 31), {{1, 1, 1, 3}});
    }
    // A view's rows: the cells joined by "|", " [Y]" after a yellow group cell, " [B]"
    // after a line in blue.
    static QStringList shown(const exams::DayViewRows &rows)
    {
        QStringList out;
        for (const auto &r : rows) {
            QString s = r[0].text + QLatin1Char('|') + r[1].text + QLatin1Char('|') + r[2].text;
            if (r[0].yellow)
                s += QStringLiteral(" [Y]");
            // All three cells must be blue for the mark, so a line coloured only in part shows up
            // as a difference.
            if (r[0].blue && r[1].blue && r[2].blue)
                s += QStringLiteral(" [B]");
            out << s;
        }
        return out;
    }
    // Gives the window's grid the same text form as the overload for DayViewRows, so the two can
    // be compared directly. Colours are read from the first column only.
    static QStringList shown(ui::FlexGrid *g)
    {
        QStringList out;
        for (int r = 0; r < g->Rows(); ++r) {
            QString s = g->TextMatrix(r, 0) + QLatin1Char('|') + g->TextMatrix(r, 1) + QLatin1Char('|') + g->TextMatrix(r, 2);
            // The Cell colour properties speak of the current cell, so it has to be moved to the
            // row before they are read. The grid is left with its last row current.
            g->setCurrentCell(r, 0);
            if (g->CellBackColor() == QColor(255, 255, 0))
                s += QStringLiteral(" [Y]");
            if (g->CellForeColor() == QColor(0, 0, 255))
                s += QStringLiteral(" [B]");
            out << s;
        }
        return out;
    }
    // Prints a form to a PDF file and returns its text. `first` selects the timetables to print
    // and `params` are the values bound to it.
    QString pdfText(int formno, const QString &first, const db::Params &params)
    {
        output::addMissingPrintableForms(cnn());
        common::app().appPath = tempDir();
        output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
        // The folder and the PDF go when this function returns, so the text is read out before
        // that.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("TBL.pdf"));
        output::PrintChoice choice;
        choice.action = output::PrintAction::Print;
        // Only the first list is filled, because `params` belongs to `first`, the statement the
        // others are built around.
        std::vector<db::Params> all(9);
        all[0] = params;
        const auto r = output::RunFormReportWithStyle(QStringLiteral("TBL"), formno,
                                                      exams::timetableStatements(first).join(QStringLiteral("::")), {},
                                                      cnn(), choice, pdf, all);
        EXPECT_TRUE(r.printed) << r.error.toStdString();
        QProcess p;
        // The "-" sends the text to standard output, and -layout keeps words in their printed
        // positions. If the tool cannot start, the text is empty and the checks for expected words
        // fail.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(TimetableViews, TheThreeViewsOfADay)
{
    // Days count from Sunday as 1 to Saturday as 7, the same numbers the stored lines carry.
    EXPECT_EQ(exams::weekdayNumber(kSunday), 1);
    EXPECT_EQ(exams::weekdayNumber(Date(2026, 2, 7)), 7);
    const QString p1 = QStringLiteral("1ST[ 08:00 AM - 08:40 AM ]");
    const QString p2 = QStringLiteral("2ND[ 08:40 AM - 09:20 AM ]");
    // Rows open with the headings and an empty row, and each group ends with an empty row. A
    // choice without lines gets no group: period 3 is missing from the first case, and class III
    // alone leaves just the headings and two empty rows.
    const struct {
        DayView view;
        QList<qint64> chosen;
        QStringList rows;
    } cases[] = {
        {DayView::Period,
         {1, 2, 3},
         {"PERIOD/CLASS NAME|SUBJECT|TEACHER", "||", "PERIOD " + p1 + "|| [Y]", "I A|ENGLISH|RAM [B]", "II|MATHS|SITA",
          "||", "PERIOD " + p2 + "|| [Y]", "I A|MATHS|SITA", "||"}},
        {DayView::Teacher,
         {1, 2},
         {"TEACHER / PERIOD|CLASS|SUBJECT", "||", "RAM|| [Y]", p1 + "|I A|ENGLISH [B]", "||", "SITA|| [Y]",
          p1 + "|II|MATHS", p2 + "|I A|MATHS", "||"}},
        {DayView::Class,
         {1, 2, 3},
         {"CLASS/PERIOD NAME|SUBJECT|TEACHER", "||", "I A|| [Y]", p1 + "|ENGLISH|RAM [B]", p2 + "|MATHS|SITA", "||",
          "II|| [Y]", p1 + "|MATHS|SITA", "||"}},
        {DayView::Class, {3}, {"CLASS/PERIOD NAME|SUBJECT|TEACHER", "||", "||"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shown(exams::dayViewRows(cnn(), c.view, kSunday, c.chosen)), c.rows) << int(c.view);
    // The teachers offered are those of the teacher designation.
    QStringList teachers;
    for (const auto &[name, code] : exams::dayViewChoices(cnn(), DayView::Teacher))
        teachers << name;
    EXPECT_EQ(teachers, (QStringList{"RAM", "SITA"}));
    // Without a teacher designation nobody counts as a teacher, so the list is empty rather than
    // holding all staff.
    cnn().exec(QStringLiteral("UPDATE Raridi SET Teacherdesignation = NULL"));
    EXPECT_TRUE(exams::dayViewChoices(cnn(), DayView::Teacher).empty());
}

// From the menu for today, the option window accepted with nothing ticked; Ctrl+D to
// another day keeps the view.
TEST_F(TimetableViews, TheRegisterWindowShowsThem)
{
    // The menu opens the register for today, so today must be the fixture's Sunday before a view
    // is opened.
    Date::setToday(kSunday);
    const struct {
        const char *key;
        const char *title, *kind, *picture;
    } views[] = {
        {exams::kPeriodViewMenuKey, "Period Wise Time-Table", "Period Time-Table", "FrmDailyRegister_Period"},
        {exams::kTeacherViewMenuKey, "Teacher Wise Time-Table", "Teacher Time-Table", "FrmDailyRegister_Teacher"},
        {exams::kClassViewMenuKey, "Class Wise Time-Table", "Class Time-Table", "FrmDailyRegister_Class"},
    };
    // Runs parallel to `views` through `i`; a view added or moved there must be added or moved
    // here too.
    const DayView kinds[] = {DayView::Period, DayView::Teacher, DayView::Class};
    int i = 0;
    for (const auto &v : views) {
        // The handler is set before open(), since the option window is modal and holds that call
        // until it is closed.
        test::whenModal(QStringLiteral("SOPT"), [](QWidget *o) { test::click(find<QPushButton>(o, "Command1")); });
        ui::ScreenRegistry::instance().open(QString::fromLatin1(v.key));
        test::settle();
        auto *w = output::FrmDailyRegister::shared(false);
        ASSERT_NE(w, nullptr) << v.key;
        test::showWindow(w);
        EXPECT_EQ(w->title(), QString::fromLatin1(v.title));
        EXPECT_EQ(w->kind(), QString::fromLatin1(v.kind));
        EXPECT_EQ(w->Label2->text(), QStringLiteral("Sunday 01 February 2026"));
        // Nothing ticked means everything, so the expected rows are built from every choice on
        // offer.
        QList<qint64> all;
        for (const auto &[name, code] : exams::dayViewChoices(cnn(), kinds[i]))
            all << code;
        EXPECT_EQ(shown(w->MSHFlexGrid1), shown(exams::dayViewRows(cnn(), kinds[i], kSunday, all))) << v.key;
        test::saveScreenshot(w, QString::fromLatin1(v.picture));
        ++i;
    }
    // Ctrl+D: Monday, the class view asked again; class II has its Monday line.
    auto *w = output::FrmDailyRegister::shared(false);
    // Two windows follow one another here. The handler for the option window is set inside the one
    // for the date, before Return accepts the date and brings the options up.
    test::whenModal(QStringLiteral("Frmaskdailydate"), [](QWidget *d) {
        auto *box = find<ui::MaskedDateEdit>(d, QStringLiteral("MaskEdBox1"));
        box->setText(QStringLiteral("02/02/2026"));
        test::whenModal(QStringLiteral("SOPT"), [](QWidget *o) { test::click(find<QPushButton>(o, "Command1")); });
        QTest::keyClick(box, Qt::Key_Return);
    });
    test::pressKey(w->MSHFlexGrid1, Qt::Key_D, Qt::ControlModifier);
    test::settle();
    ASSERT_EQ(output::FrmDailyRegister::shared(false), w);
    EXPECT_EQ(w->kind(), QStringLiteral("Class Time-Table"));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Monday 02 February 2026"));
    // Class I A has no Monday line and so no group. RAM is blue without an absence, so a teacher
    // not marked at all is coloured like one marked absent.
    EXPECT_EQ(shown(w->MSHFlexGrid1), (QStringList{"CLASS/PERIOD NAME|SUBJECT|TEACHER", "||", "II|| [Y]",
                                                   "1ST[ 08:00 AM - 08:40 AM ]|ENGLISH|RAM [B]", "||"}))
        << "nobody marked RAM on Monday";
}

TEST_F(TimetableViews, PrintoutsOfNumbersClassesAndTeachers)
{
    // Runs a statement with its own values and lists the timetable numbers in the order returned,
    // repeats included.
    auto snos = [this](const std::pair<QString, db::Params> &s) {
        QStringList out;
        auto rs = cnn().query(s.first, s.second);
        while (rs.next())
            out << rs.text("Sno");
        return out;
    };
    // Nothing ticked: no condition, so a timetable without a section prints.
    EXPECT_EQ(snos(exams::classTimetablesStatement({}, {})), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(snos(exams::classTimetablesStatement({1, 2}, {})), (QStringList{"1", "2"}));
    EXPECT_EQ(snos(exams::classTimetablesStatement({}, {1})), QStringList{"1"});
    // Section 0 stands for no section, which is how timetables 2 and 3 were stored.
    EXPECT_EQ(snos(exams::classTimetablesStatement({}, {0})), (QStringList{"2", "3"}));
    // A timetable once for each line of a chosen teacher.
    EXPECT_EQ(snos(exams::teacherTimetablesStatement({1, 2})), (QStringList{"1", "1", "2", "2"}));
    // HARI's timetable ended in 2025 and is still selected: the printouts, unlike the daily views,
    // do not look at the dates.
    EXPECT_EQ(snos(exams::teacherTimetablesStatement({3})), QStringList{"3"});

    const QString one = pdfText(exams::kTimetableForm, QStringLiteral("Select * From Timetable Where Sno = ?"), {2});
    for (const char *s : {"Time Table", "II", "01/01/2026", "31/03/2026", "SUNDAY", "MONDAY", "MATHS", "SITA", "RAM"})
        EXPECT_TRUE(one.contains(QLatin1String(s))) << s << "\n" << one.toStdString();
    // HARI teaches only in timetable 3, so his name here would mean lines of another timetable had
    // been printed.
    EXPECT_FALSE(one.contains(QLatin1String("HARI")));
    // Days print in week order; by name, MONDAY would come before SUNDAY.
    EXPECT_LT(one.indexOf(QLatin1String("SUNDAY")), one.indexOf(QLatin1String("MONDAY")));

    const auto classes = exams::classTimetablesStatement({2}, {});
    const QString byClass = pdfText(exams::kClassTimetablesForm, classes.first, classes.second);
    EXPECT_TRUE(byClass.contains(QLatin1String("Classes Time Table")));
    EXPECT_EQ(byClass.count(QLatin1String("T.T. No.")), 1);

    const auto teachers = exams::teacherTimetablesStatement({1, 2});
    const QString byTeacher = pdfText(exams::kTeacherTimetablesForm, teachers.first, teachers.second);
    EXPECT_TRUE(byTeacher.contains(QLatin1String("Teachers Time Table")));
    // The statement returns 1, 1, 2, 2, yet the form must print two headings, not four.
    EXPECT_EQ(byTeacher.count(QLatin1String("T.T. No.")), 2) << "each timetable once\n" << byTeacher.toStdString();
    // Timetables 1 and 2 have one MATHS line each. Printing the lines again for each repeated
    // number would give four.
    EXPECT_EQ(byTeacher.count(QLatin1String("MATHS")), 2) << "each line once";
}

} // namespace
