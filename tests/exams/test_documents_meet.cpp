// The exam documents beside other desktops: a schedule, timetable or result sheet shown
// while another desktop saves a correction of it is shown as one save left it, so that
// its Accept never writes the old lines back; a master deleted beside a timetable line,
// a result sheet or a class syllabus that names it leaves nothing naming it.

#include "TimetableFixture.h"

#include "db/DocumentMoment.h"
#include "db/TakeForChange.h"
#include "exams/ModClassLists.h"
#include "exams/ModExamMasters.h"
#include "exams/ModExamSchedule.h"
#include "exams/ModPeriodmaster.h"
#include "exams/ModResult.h"
#include "exams/ModSubjectmaster.h"
#include "masters/MasterCatalogue.h"
#include "masters/ModMasterEntry.h"
#include "staff/ModEmpmaster.h"
#include "support/DocumentMeet.h"

#include <functional>
#include <gtest/gtest.h>

using namespace raridi;

namespace {

// Runs the saves, shows and deletions of the exam documents over two connections that stand for
// two desktops, and checks what is left when they cross. The first test uses a hook between a
// show's reads to let the other desktop commit a correction there, then compares lines, stamp and
// the answer to a late Accept. The second lets a save and a master's deletion meet in both orders,
// adds a save after a finished deletion, and searches the tables for numbers whose master is gone.
// The static builders here make the entries both tests save, and words() turns an outcome into one
// text to compare. The read hook outlives the call that sets it, so it has to be emptied again.
class DocumentsMeet : public test::TimetableTest {
protected:
    void SetUp() override
    {
        TimetableTest::SetUp();
        // Returning here keeps the inserts off a fixture whose base SetUp was skipped.
        if (IsSkipped())
            return;
        // The masters that ofHalfYearlyOfClassOne(), schedule() and sheet() name by number;
        // Admission 101 is the student on the sheet's single line.
        cnn().execScript(QStringLiteral(
            "INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2024-25');"
            "INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (1, 'HALF YEARLY', 1);"
            "INSERT INTO ExTime (ExTimeno, ExTime, FromTime, ToTime, Tname) "
            "VALUES (1, 'I', '09:00:00', '12:00:00', 'I[ 09:00 AM - 12:00 PM ]');"
            "INSERT INTO Admission (Admissionno, Studentname, Registrationno, Rollno, Fathername, Classcode, "
            "Sectioncode, Transfer) VALUES (101, 'AMIT', 'R101', 1, 'RAM', 1, 1, 0);"));
        // The uses of an employee that the program knows once the staff area is there: the
        // timetables' teachers and the sheets' examiners among them.
        staff::registerEmployeeData();
    }
    void TearDown() override
    {
        // Emptied here as well as in the test, because a failed ASSERT may return in between. The
        // hook holds references to the test's locals, and a show that ran it afterwards would
        // reach objects that are gone.
        db::setDocumentReadStepHook({});
        TimetableTest::TearDown();
    }

    // The exam, session and class a schedule or a sheet names: the half-yearly exam of 2024-25, class I.
    template <typename Entry>
    static void ofHalfYearlyOfClassOne(Entry &e)
    {
        // A template because schedule and sheet entries are separate types that share these member
        // names. Name and number are set together: a case that swaps in its own exam or session
        // has to replace both.
        e.examName = QStringLiteral("HALF YEARLY");
        e.examNo = 1;
        e.sessionName = QStringLiteral("2024-25");
        e.sessionNo = 1;
        e.className = QStringLiteral("I");
        e.classCode = 1;
    }
    // A schedule with one line, numbered 5 unless the caller changes it. The days the tests pass,
    // 10/09 and 12/09, lie within its from and to dates.
    static exams::ScheduleEntry schedule(const QString &subject, qint64 subcode, const QString &day)
    {
        exams::ScheduleEntry e;
        e.number = QStringLiteral("5");
        e.serialDate = QStringLiteral("01/09/2024");
        ofHalfYearlyOfClassOne(e);
        e.fromDate = QStringLiteral("10/09/2024");
        e.toDate = QStringLiteral("20/09/2024");
        // In order: subject name, day, timing name, subject code, timing number.
        e.lines = {{subject, day, QStringLiteral("I"), subcode, 1}};
        return e;
    }
    // A result sheet of class I-A in the half-yearly exam: AMIT's marks.
    static exams::ResultSheetEntry sheet(qint64 number, qint64 subcode, qint64 examiner, const QString &examinerName,
                                         const QString &marks)
    {
        exams::ResultSheetEntry e;
        e.number = QString::number(number);
        e.sheetDate = QStringLiteral("01/10/2024");
        ofHalfYearlyOfClassOne(e);
        // The name follows from the code, so subject 12 is SUB12, the same pattern addMasters
        // stores in the second test.
        e.subjectName = QStringLiteral("SUB%1").arg(subcode);
        e.subcode = subcode;
        e.sectionName = QStringLiteral("A");
        e.sectionCode = 1;
        e.examiner = examiner;
        e.examinerName = examinerName;
        e.fullMarks = exams::Marks::fromText(QStringLiteral("100"));
        e.passMarks = exams::Marks::fromText(QStringLiteral("33"));
        exams::ResultLine l;
        l.admissionNo = 101;
        l.obtained = exams::Marks::fromText(marks);
        l.studentName = QStringLiteral("AMIT");
        e.lines = {l};
        return e;
    }
    static QString words(const exams::ExamSaveOutcome &o)
    {
        // A refusal and an error are joined, so a comparison with "saved" that fails prints the
        // reason, whichever of the two carried it.
        return o.status == exams::ExamSaveOutcome::Saved ? QStringLiteral("saved") : o.refusal.message + o.error;
    }
    // The same for a timetable's outcome, which is a type of its own; with the overload the table
    // of kinds can call words() on either.
    static QString words(const exams::TimetableOutcome &o)
    {
        return o.status == exams::TimetableOutcome::Saved ? QStringLiteral("saved") : o.refusal.message + o.error;
    }
};

} // namespace

// Desktop B shows a document while desktop A saves a correction of it, the correction
// committed between B's reads of the lines and of the header (the step the reads pass).
// B shows the document as it was before the correction, with that save's stamp, and B's
// Accept is refused: A's correction stands.
TEST_F(DocumentsMeet, ADocumentShownWhileAnotherDesktopCorrectsItIsOfOneSave)
{
    // What the three kinds of document have in common, so that one loop can compare them: their
    // lines as text and the header's stamp, 0 where no header was found.
    struct Shown {
        QStringList lines;
        qint64 stamp = 0;
    };
    // One kind of document as a set of steps. The order matters: acceptShown sends back what the
    // latest show on cnn() kept, so show has to have run there first.
    struct Kind {
        const char *name;
        std::function<QString(db::Connection &on)> save;       // the first version, as a new document
        std::function<Shown(db::Connection &on)> show;         // what a screen on `on` shows
        std::function<QString(db::Connection &on)> correct;    // A's correction of what `on` shows now
        std::function<QString(db::Connection &on)> acceptShown; // B's Accept of what B showed
        QString changedWhat;                                   // in the refusal's words
    };
    // What desktop B last showed, kept between show and acceptShown. The lambdas below hold these
    // by reference, so they have to be declared before the table and live as long.
    std::optional<exams::ShownSchedule> shownSchedule;
    std::optional<exams::ShownTimetable> shownTimetable;
    std::optional<exams::ShownSheet> shownSheet;
    const Date from(2024, 7, 1), to(2024, 7, 31);
    const Kind kinds[] = {
        {"exam schedule",
         [&](db::Connection &on) {
             // The last argument is true for a new document and false for a correction; a
             // correction also carries the stamp it was read with.
             return words(exams::saveSchedule(on, schedule(QStringLiteral("ENGLISH"), 1, QStringLiteral("10/09/2024")), true));
         },
         [&](db::Connection &on) {
             const exams::ShownSchedule s = exams::showSchedule(on, QStringLiteral("5"));
             // Only a show on B's own connection is kept. A shows the document too, before its
             // correction and after it, and keeping those would give B the new stamp and make its
             // Accept look up to date.
             if (&on == &cnn())
                 shownSchedule = s;
             Shown out{{}, s.header ? s.header->stamp : 0};
             for (const exams::ScheduleLine &l : s.lines)
                 out.lines << QStringLiteral("%1 %2").arg(l.subjectName, l.examDate);
             return out;
         },
         [&](db::Connection &on) {
             exams::ScheduleEntry e = schedule(QStringLiteral("MATHS"), 2, QStringLiteral("12/09/2024"));
             // A reads the stamp afresh just before saving, so its correction is accepted. This
             // read passes the hook too, with A's connection as the reader.
             e.stamp = exams::showSchedule(on, QStringLiteral("5")).header->stamp;
             return words(exams::saveSchedule(on, e, false));
         },
         [&](db::Connection &on) {
             exams::ScheduleEntry e = schedule(QString(), 0, QString());
             // Lines and stamp both come from the one show. Old lines with the newer stamp would
             // pass as a correction of the current version and write over A's work, which is the
             // mixture this test looks for.
             e.lines = shownSchedule->lines;
             e.stamp = shownSchedule->header->stamp;
             return words(exams::saveSchedule(on, e, false));
         },
         QStringLiteral("Exam Schedule No 5")},
        {"timetable",
         [&](db::Connection &on) { return words(exams::addTimetableLine(on, head(5, 1, 1, from, to), boxes(2, 1, 1, 1), true)); },
         [&](db::Connection &on) {
             const exams::ShownTimetable t = exams::showTimetable(on, QStringLiteral("5"));
             if (&on == &cnn())
                 shownTimetable = t;
             Shown out{{}, t.header ? t.header->stamp : 0};
             for (const exams::TimetableLine &l : t.lines)
                 out.lines << QStringLiteral("%1 %2 %3").arg(l.dayName, l.periodName, l.teacherName);
             return out;
         },
         [&](db::Connection &on) {
             exams::TimetableHeader h = head(5, 1, 1, from, to);
             h.stamp = exams::showTimetable(on, QStringLiteral("5")).header->stamp;
             // The correction of a timetable is a further line added under the same header, so A's
             // version has more lines than the one B shows.
             return words(exams::addTimetableLine(on, h, boxes(2, 2, 2, 2), false));
         },
         [&](db::Connection &on) {
             exams::TimetableHeader h = head(5, 1, 1, from, to);
             // Accept sends the header alone and no lines, so the stamp is all that can tell the
             // save that B's view is old.
             h.stamp = shownTimetable->header->stamp;
             return words(exams::saveTimetable(on, h, false));
         },
         QStringLiteral("Time-Table No 5")},
        {"result sheet",
         [&](db::Connection &on) { return words(exams::SaveResultSheet(on, sheet(5, 1, 1, QStringLiteral("RAM"), QStringLiteral("40")), true)); },
         [&](db::Connection &on) {
             const exams::ShownSheet s = exams::showSheet(on, exams::examSheetKind(), QStringLiteral("5"));
             if (&on == &cnn())
                 shownSheet = s;
             Shown out{{}, s.header ? s.header->stamp : 0};
             for (const exams::ResultGridRow &r : s.lines)
                 out.lines << QStringLiteral("%1 %2").arg(r[exams::kColStudent], r[exams::kColMarks]);
             return out;
         },
         [&](db::Connection &on) {
             const exams::ShownSheet s = exams::showSheet(on, exams::examSheetKind(), QStringLiteral("5"));
             exams::ResultSheetEntry e = sheet(5, 1, 1, QStringLiteral("RAM"), QStringLiteral("55"));
             e.stamp = s.header->stamp;
             // A sheet is saved against two stamps, the header's and one for its lines. Both are
             // taken from the same show, here for A and below for B.
             return words(exams::SaveResultSheet(on, e, false, s.linesStamp));
         },
         [&](db::Connection &on) {
             // The marks go back as B saw them, 40 where A has meanwhile saved 55; a save that
             // went through would undo the correction.
             exams::ResultSheetEntry e = sheet(5, 1, 1, QStringLiteral("RAM"), shownSheet->lines.at(0)[exams::kColMarks]);
             e.stamp = shownSheet->header->stamp;
             return words(exams::SaveResultSheet(on, e, false, shownSheet->linesStamp));
         },
         QStringLiteral("Serial No. 5")},
    };
    // Desktop A writes through this second connection, and cnn() plays desktop B. With a single
    // connection the correction would not be another desktop's commit between B's reads.
    db::Connection a = openSecond();
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.name);
        ASSERT_EQ(k.save(cnn()), QStringLiteral("saved"));
        // The baseline: the lines and the stamp of the first save, which the interrupted show has
        // to match as a pair.
        const Shown before = k.show(cnn());
        QString corrected;
        int steps = 0;
        db::setDocumentReadStepHook([&](db::Connection &reader) {
            // The hook is called for any reader, so B is told by the address of its connection.
            // B's first pass finds steps at 0, makes it 1 and lets A correct; A's own show inside
            // that correction fails the first test, so steps stays 1 and the correction does not
            // start itself again.
            if (&reader == &cnn() && steps++ == 0)
                corrected = k.correct(a);
        });
        const Shown shown = k.show(cnn());
        // Taken off at once, so that steps counts the passes of this one show and the later shows
        // run without interruption.
        db::setDocumentReadStepHook({});
        // With 0 steps the correction never ran between the reads, and the comparisons below would
        // prove nothing.
        ASSERT_EQ(steps, 1) << "the show never passed between its reads";
        ASSERT_EQ(corrected, QStringLiteral("saved"));
        const Shown after = k.show(a);
        // If both versions had the same lines, the checks below could not tell which one B was
        // shown.
        ASSERT_NE(after.lines, before.lines) << "the correction changed nothing";
        EXPECT_EQ(shown.lines, before.lines) << "the lines of before the correction";
        EXPECT_EQ(shown.stamp, before.stamp) << "the lines of one save with the stamp of another";
        EXPECT_EQ(k.acceptShown(cnn()), db::changedOnAnotherDesktop(k.changedWhat));
        // The refusal's words alone do not prove that nothing was written, so the stored lines are
        // read again and have to be A's.
        EXPECT_EQ(k.show(cnn()).lines, after.lines) << "the correction written over";
    }
}

// A master deleted on one desktop while another saves a document naming it: a timetable
// line (its teacher, subject, period, the timetable's class), a result sheet (its
// examiner, subject, session), a class syllabus (its title, a month, its class), an exam
// schedule (its exam, a paper's subject and timing). Either the save holds its transaction open until the
// deletion has begun and waits for it, and the deletion then finds the document and is
// refused; or the deletion holds its transaction until the save waits, and the save then
// finds the master gone and is refused in words that name it. Then (the deletion long
// done) a screen whose boxes named the master before is refused as well. Nothing names a
// master that is not stored.
TEST_F(DocumentsMeet, AMasterIsNeverLeftNamedByADocumentWhileItIsDeleted)
{
    // Syllabus has no test of its own in save(): it is what remains after the other three, so a
    // further document needs its branch ahead of that.
    enum Document { TimetableLine, ResultSheet, Syllabus, Schedule };
    enum Master { Teacher, Subject, Period, Examiner, Title, Month, Class, Session, Exam, Timing };
    enum Order { SaveFirst, DeleteFirst, DeletedBefore };
    // Thirteen pairs of a document and one master it names, each run in three orders, so 39 runs
    // in all.
    const struct {
        Document document;
        Master master;
        const char *inUse; // the deletion's refusal when the save went first
        const char *gone;  // the save's refusal when the deletion went first ("%1" the case's number)
    } cases[] = {
        {TimetableLine, Teacher, "Employee In Use By Time Table Record, Delete Not Allowed ???",
         "Teacher T%1 was deleted on another desktop meanwhile ???"},
        {TimetableLine, Subject, "Subject In Use By Time Table Record, Delete Not Allowed ???",
         "Subject SUB%1 was deleted on another desktop meanwhile ???"},
        {TimetableLine, Period, "Period In Use By Time-Table Record, Delete Not Allowed ???",
         "Period P%1 was deleted on another desktop meanwhile ???"},
        {ResultSheet, Examiner, "Employee In Use By Result Record, Delete Not Allowed ???",
         "Examiner EX%1 was deleted on another desktop meanwhile ???"},
        {ResultSheet, Subject, "Subject In Use By Result Record, Delete Not Allowed ???",
         "Subject SUB%1 was deleted on another desktop meanwhile ???"},
        {Syllabus, Title, "Syllabus-Title In Use By Class Syllabus Record, Delete Not Allowed ???",
         "Syllabus Title TITLE%1 was deleted on another desktop meanwhile ???"},
        {Syllabus, Month, "Syllabus Month In Use By Class Syllabus Record, Delete Not Allowed ???",
         "Month/Period MONTH%1 was deleted on another desktop meanwhile ???"},
        {TimetableLine, Class, "Class In Use By Time Table Record, Delete Not Allowed ???",
         "Class CL%1 was deleted on another desktop meanwhile ???"},
        {ResultSheet, Session, "Session In Use By Exam Result Record, Delete Not Allowed ???",
         "Session SE%1 was deleted on another desktop meanwhile ???"},
        {Syllabus, Class, "Class In Use By Class Syllabus Record, Delete Not Allowed ???",
         "Class CL%1 was deleted on another desktop meanwhile ???"},
        {Schedule, Exam, "Exam In Use By Exam Schedule Record, Delete Not Allowed ???",
         "Exam EXAM%1 was deleted on another desktop meanwhile ???"},
        {Schedule, Subject, "Subject In Use By Exam Schedule Record, Delete Not Allowed ???",
         "Subject SUB%1 was deleted on another desktop meanwhile ???"},
        {Schedule, Timing, "Exam Timing In Use By Exam Schedule Record, Delete Not Allowed ???",
         "Exam Timing TM%1 was deleted on another desktop meanwhile ???"},
    };
    db::Connection other = openSecond();
    // Raised before each run, so it goes from 11 to 49. The lambdas hold it by reference and build
    // names and codes from its value at the moment they are called. The offsets keep the codes
    // apart: teachers 11 to 49, examiners 111 to 149, classes, sessions and exams 211 to 249.
    qint64 n = 10;
    // Each case's own masters, named by its number: nothing else names them.
    const auto addMasters = [&] {
        cnn().exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 7), (?, ?, 7)",
                   {600 + n, QStringLiteral("T%1").arg(n), 700 + n, QStringLiteral("EX%1").arg(n)});
        // Two employees for each run, the teacher under n and the examiner under 100 + n, each
        // tied to the Party row of the same name.
        cnn().exec("INSERT INTO Empmaster (Empno, Empname, Pcode, Dropout) VALUES (?, ?, ?, 0), (?, ?, ?, 0)",
                   {n, QStringLiteral("T%1").arg(n), 600 + n, 100 + n, QStringLiteral("EX%1").arg(n), 700 + n});
        cnn().exec("INSERT INTO Subject (Subcode, Subname) VALUES (?, ?)", {n, QStringLiteral("SUB%1").arg(n)});
        cnn().exec("INSERT INTO [Period] (Periodno, [Period], FromTime, ToTime, Pname) "
                   "VALUES (?, ?, '11:00:00', '11:40:00', ?)",
                   {n, QStringLiteral("P%1").arg(n), QStringLiteral("P%1").arg(n)});
        cnn().exec("INSERT INTO SyllabusTitle (Sno, Sname) VALUES (?, ?)", {n, QStringLiteral("TITLE%1").arg(n)});
        cnn().exec("INSERT INTO SyllabusMonth (Sno, Sname) VALUES (?, ?)", {n, QStringLiteral("MONTH%1").arg(n)});
        cnn().exec("INSERT INTO Class (Classcode, Class) VALUES (?, ?)", {200 + n, QStringLiteral("CL%1").arg(n)});
        cnn().exec("INSERT INTO [Session] (Sessionno, [Session]) VALUES (?, ?)", {200 + n, QStringLiteral("SE%1").arg(n)});
        cnn().exec("INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (?, ?, 1)", {200 + n, QStringLiteral("EXAM%1").arg(n)});
        // The timing's name in the document and in the refusal is Tname, TM11 in the first run,
        // and not the X11 of the ExTime column.
        cnn().exec("INSERT INTO ExTime (ExTimeno, ExTime, FromTime, ToTime, Tname) VALUES (?, ?, '13:00:00', '14:00:00', ?)",
                   {n, QStringLiteral("X%1").arg(n), QStringLiteral("TM%1").arg(n)});
    };
    // Saves a new document naming this run's masters on the given connection, and reduces its
    // outcome to done or not and the words told. It is called for either side of the meeting, so
    // it keeps nothing between calls.
    const auto save = [&](Document d, db::Connection &on) -> test::ChangeOutcome {
        const auto told = [](const auto &out) {
            // The outcomes differ in type but each has its own Saved. The parameter is a const
            // reference, and decay strips that down to the type whose Saved can be named.
            return test::ChangeOutcome{out.status == std::decay_t<decltype(out)>::Saved, out.refusal.message + out.error};
        };
        if (d == TimetableLine) {
            // A year of its own, so that no other case's timetable clashes with it.
            exams::LineBoxes l = boxes(2, int(n), int(n), int(n));
            // The names are set to those addMasters stored, because the refusal expected when the
            // master is gone quotes the name and not the number.
            l.line.periodName = QStringLiteral("P%1").arg(n);
            l.line.subjectName = QStringLiteral("SUB%1").arg(n);
            l.line.teacherName = QStringLiteral("T%1").arg(n);
            exams::TimetableHeader h = head(int(n), int(200 + n), 0, Date(2024, 7, 1), Date(2024, 7, 31));
            h.className = QStringLiteral("CL%1").arg(n);
            return told(exams::addTimetableLine(on, h, l, true));
        }
        if (d == ResultSheet) {
            exams::ResultSheetEntry e = sheet(n, n, 100 + n, QStringLiteral("EX%1").arg(n), QStringLiteral("40"));
            // Replaces the shared session 1 set by sheet() with this run's own. Deleting the
            // shared one would pull it from under the documents of other runs; exam and class stay
            // shared, as no result sheet case deletes them.
            e.sessionNo = 200 + n;
            e.sessionName = QStringLiteral("SE%1").arg(n);
            return told(exams::SaveResultSheet(on, e, true));
        }
        if (d == Schedule) {
            exams::ScheduleEntry e = schedule(QStringLiteral("SUB%1").arg(n), n, QStringLiteral("12/09/2024"));
            // schedule() numbers its entry 5. Schedules of earlier runs stay stored, so each new
            // one needs a number of its own.
            e.number = QString::number(n);
            e.examNo = 200 + n;
            e.examName = QStringLiteral("EXAM%1").arg(n);
            e.lines[0].timeno = n;
            e.lines[0].timingName = QStringLiteral("TM%1").arg(n);
            return told(exams::saveSchedule(on, e, true));
        }
        exams::ClassListEntry e;
        e.number = QString::number(n);
        e.classNamed = e.titleNamed = true;
        e.classCode = 200 + n;
        e.className = QStringLiteral("CL%1").arg(n);
        e.titleCode = n;
        e.titleName = QStringLiteral("TITLE%1").arg(n);
        // One line with the month's name, its number as text and the text of its cell; the month
        // case depends on that number.
        e.lines = {{QStringLiteral("MONTH%1").arg(n), QString::number(n), QStringLiteral("CELLS")}};
        return told(exams::saveClassList(on, exams::ClassListKind::Syllabus, e, true));
    };
    const auto remove = [&](Master m, db::Connection &on) {
        // The examiner is the employee under 100 + n: in run 20 that is 120, while the subject or
        // the timing of that run is 20.
        const QString code = QString::number(m == Examiner ? 100 + n : n);
        const auto master = [&](const char *table, const QString &which) {
            // The lookup's result is used without a test, so the table has to be written as the
            // catalogue knows it, brackets included.
            return masters::deleteMasterEntry(on, masters::MasterSpec::of(*masters::findMasterByTable(QString::fromLatin1(table))),
                                              which, masters::MasterRoute::MainMenu);
        };
        const QString ofHeader = QString::number(200 + n); // a class, session or exam
        // Only the chosen arm runs, so one call deletes one master. The last arm takes whatever is
        // left, which today is Session; a further Master needs its own arm before it, or its case
        // would delete the session instead.
        const masters::DeleteOutcome out = m == Teacher || m == Examiner ? staff::DeleteEmployee(on, code)
                                           : m == Subject                ? exams::deleteSubject(on, code)
                                           : m == Period                 ? exams::deletePeriod(on, code)
                                           : m == Timing                 ? exams::deleteTiming(on, code)
                                           : m == Exam                   ? exams::deleteExam(on, ofHeader)
                                           : m == Title                  ? master("SyllabusTitle", code)
                                           : m == Month                  ? master("SyllabusMonth", code)
                                           : m == Class                  ? master("Class", ofHeader)
                                                                         : master("[Session]", ofHeader);
        return test::ChangeOutcome{out.status == masters::DeleteOutcome::Deleted, out.message};
    };
    // Each SELECT gives one label for a document row whose number has no master, such as
    // "timetable 11 teacher", so a failure prints what was left behind. The whole tables are
    // searched, not just this run's rows. A result with no examiner number above 0 is passed over.
    // A case for another kind of reference needs a SELECT of its own here, or a leftover of it
    // would go unseen.
    const auto nothingNamesAGoneMaster = [&] {
        EXPECT_EQ(column(QStringLiteral(
                      "SELECT 'timetable ' || d.Sno || ' teacher' FROM Timetabledetail d WHERE NOT EXISTS "
                      "(SELECT 1 FROM Empmaster e WHERE e.Empno = d.Teacher) UNION ALL "
                      "SELECT 'timetable ' || d.Sno || ' subject' FROM Timetabledetail d WHERE NOT EXISTS "
                      "(SELECT 1 FROM Subject s WHERE s.Subcode = d.Subject) UNION ALL "
                      "SELECT 'timetable ' || d.Sno || ' period' FROM Timetabledetail d WHERE NOT EXISTS "
                      "(SELECT 1 FROM [Period] p WHERE p.Periodno = d.[Period]) UNION ALL "
                      "SELECT 'result ' || r.Resultno || ' examiner' FROM Result r WHERE r.Examiner > 0 AND NOT EXISTS "
                      "(SELECT 1 FROM Empmaster e WHERE e.Empno = r.Examiner) UNION ALL "
                      "SELECT 'result ' || r.Resultno || ' subject' FROM Result r WHERE NOT EXISTS "
                      "(SELECT 1 FROM Subject s WHERE s.Subcode = r.Subcode) UNION ALL "
                      "SELECT 'syllabus ' || c.Sno || ' title' FROM Classsyllabus c WHERE NOT EXISTS "
                      "(SELECT 1 FROM SyllabusTitle t WHERE t.Sno = c.Titleno) UNION ALL "
                      "SELECT 'syllabus ' || d.Sno || ' month' FROM Classsyllabusdetail d WHERE NOT EXISTS "
                      "(SELECT 1 FROM SyllabusMonth m WHERE m.Sno = d.Syllabusmonthno) UNION ALL "
                      "SELECT 'syllabus ' || c.Sno || ' class' FROM Classsyllabus c WHERE NOT EXISTS "
                      "(SELECT 1 FROM Class k WHERE k.Classcode = c.Classcode) UNION ALL "
                      "SELECT 'timetable ' || t.Sno || ' class' FROM Timetable t WHERE NOT EXISTS "
                      "(SELECT 1 FROM Class k WHERE k.Classcode = t.Class) UNION ALL "
                      "SELECT 'result ' || r.Resultno || ' session' FROM Result r WHERE NOT EXISTS "
                      "(SELECT 1 FROM [Session] s WHERE s.Sessionno = r.Sessionno) UNION ALL "
                      "SELECT 'schedule ' || s.Sno || ' exam' FROM ExamSchedule s WHERE NOT EXISTS "
                      "(SELECT 1 FROM Exam x WHERE x.Examno = s.Exmno) UNION ALL "
                      "SELECT 'schedule ' || d.Sno || ' subject' FROM ExamScheduledetail d WHERE NOT EXISTS "
                      "(SELECT 1 FROM Subject s WHERE s.Subcode = d.Subcode) UNION ALL "
                      "SELECT 'schedule ' || d.Sno || ' timing' FROM ExamScheduledetail d WHERE NOT EXISTS "
                      "(SELECT 1 FROM ExTime t WHERE t.ExTimeno = d.Timeno)")),
                  QStringList{});
    };
    for (const auto &c : cases)
        for (const Order order : {SaveFirst, DeleteFirst, DeletedBefore}) {
            // A new number for each order too, since a run may leave its document stored or its
            // master deleted. The first pair runs as 11 with the save first, 12 with the deletion
            // first and 13 with the deletion done before.
            ++n;
            SCOPED_TRACE(n);
            addMasters();
            const test::DocumentChange saveIt = [&](db::Connection &on) { return save(c.document, on); };
            const test::DocumentChange deleteIt = [&](db::Connection &on) { return remove(c.master, on); };
            if (order == SaveFirst) {
                // The change passed first is the one that goes through, so the outcome compared is
                // that of the second, here the deletion.
                test::expectOutcome(test::meetOnOneDocument(cnn(), other, saveIt, deleteIt), c.inUse, n);
            } else if (order == DeleteFirst) {
                test::expectOutcome(test::meetOnOneDocument(cnn(), other, deleteIt, saveIt), c.gone, n);
            } else {
                // No document names this master yet, so its deletion has to succeed; if it did
                // not, the save below would rightly go through and the case would mean nothing.
                ASSERT_TRUE(deleteIt(cnn()).done);
                // On the same connection and with no transaction to wait for, the refusal can only
                // come from the save looking up the master itself.
                test::expectOutcome(saveIt(cnn()), c.gone, n);
            }
            // Searched after each run, so a number left behind is reported under the run that left
            // it.
            nothingNamesAGoneMaster();
        }
}
