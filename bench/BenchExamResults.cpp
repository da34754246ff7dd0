// The exam results of the school year: six exams in two terms, ten subjects with their
// marks scheme in every exam, the grade bands of their subject group, and the marks of
// every student in eight subjects of every exam, one sheet per class, subject and
// exam, saved through the sheet's own save.

#include "BenchData.h"

#include "exams/ModResult.h"

namespace raridi::bench {

// Writes the masters first in a transaction of their own, then builds and saves one sheet for each
// exam, subject and class, and returns how many sheets and lines were saved. The school's classes
// and students must already be in the data file, because the lines come from the class's grid.
// subjectsMarked is meant to stay within 1 to 10, the subject codes inserted here.
ExamResultsData makeExamResults(db::Connection &cnn, const SchoolData &school, int subjectsMarked)
{
    ExamResultsData out;
    {
        // The inner block ends this transaction before the first marks scheme is read, so the
        // sheets are built on committed masters.
        db::Transaction tx(cnn);
        static const char *const exams[] = {"UNIT TEST I", "UNIT TEST II", "HALF YEARLY",
                                            "UNIT TEST III", "UNIT TEST IV", "ANNUAL"};
        // Exams are numbered from 1; numbers 1 to 3 go to group 1 and 4 to 6 to group 2.
        for (int e = 0; e < 6; ++e)
            cnn.exec(QStringLiteral("INSERT INTO Exam (Examno, Examname, Examgroupno) VALUES (?, ?, ?)"),
                     {e + 1, QString::fromLatin1(exams[e]), e < 3 ? 1 : 2});
        static const char *const subjects[] = {"ENGLISH", "HINDI",   "MATHS",    "SCIENCE", "SOCIAL SCIENCE",
                                               "SANSKRIT", "COMPUTER", "DRAWING", "MUSIC",   "GAMES"};
        for (int s = 0; s < 10; ++s) {
            // Codes 9 and 10, MUSIC and GAMES, are marked as non-teaching; the other eight
            // subjects carry marks in the usual way.
            cnn.exec(QStringLiteral("INSERT INTO Subject (Subcode, Subname, Subgroup, SubSection, Nonteaching) "
                                    "VALUES (?, ?, 1, 1, ?)"),
                     {s + 1, QString::fromLatin1(subjects[s]), s >= 8 ? 1 : 0});
            // Exams 3 and 6 are out of 100 with 33 to pass and a weight of 30; the other four are
            // out of 20 with 7 to pass and a weight of 10. The weights of a subject add up to 4 x
            // 10 + 2 x 30 = 100.
            for (int e = 1; e <= 6; ++e)
                cnn.exec(QStringLiteral("INSERT INTO Subjectdetail (Subcode, Examno, Fullmarks, Passmarks, Wtgper) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {s + 1, e, e == 3 || e == 6 ? 100 : 20, e == 3 || e == 6 ? 33 : 7, e == 3 || e == 6 ? 30 : 10});
        }
        // Both limits belong to the band, and each band begins one above the end of the next lower
        // one, so the whole percents from 0 to 100 fall in exactly one band.
        const struct {
            const char *name;
            int lo, hi, point;
            const char *remark;
        } bands[] = {{"A1", 91, 100, 10, "OUTSTANDING"}, {"A2", 81, 90, 9, "EXCELLENT"}, {"B1", 71, 80, 8, "VERY GOOD"},
                     {"B2", 61, 70, 7, "GOOD"},          {"C1", 51, 60, 6, "FAIR"},       {"C2", 41, 50, 5, "AVERAGE"},
                     {"D", 33, 40, 4, "BELOW AVERAGE"},  {"E", 0, 32, 0, "NEEDS CARE"}};
        int g = 0;
        for (const auto &b : bands)
            cnn.exec(QStringLiteral("INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, GradePoint, "
                                    "Subgroup, SubSection, Remarks) VALUES (?, ?, ?, ?, ?, 1, 1, ?)"),
                     {++g, QString::fromLatin1(b.name), b.lo, b.hi, b.point, QString::fromLatin1(b.remark)});
        tx.commit();
    }
    // Runs on through all exams, subjects and classes, and is raised even when a save fails, so no
    // two sheets of this call share a number.
    int number = 0;
    for (int exam = 1; exam <= 6; ++exam)
        for (int subject = 1; subject <= subjectsMarked; ++subject) {
            // The scheme depends on subject and exam but not on class, so it is read once here and
            // used for all the classes below.
            const exams::MarksScheme scheme = exams::LoadSubjectMarksScheme(cnn, subject, exam);
            const exams::Marks full = exams::Marks::fromText(scheme.fullMarks);
            const exams::Marks wtg = exams::Marks::fromText(scheme.wtgPercent);
            for (qint64 cls : school.classes) {
                exams::ResultSheetEntry e;
                e.number = QString::number(++number);
                e.sheetDate = QStringLiteral("15/09/2024");
                // The names are fillers, the same on each sheet; the codes set below tell the
                // sheets apart.
                e.examName = e.sessionName = e.className = e.subjectName = QStringLiteral("X");
                e.examNo = exam;
                // Session 2 is 2024-25, the one makeMasters sets as the default.
                e.sessionNo = 2;
                e.classCode = cls;
                e.subcode = subject;
                e.fullMarks = full;
                e.passMarks = exams::Marks::fromText(scheme.passMarks);
                for (const exams::ResultGridRow &row : exams::FillResultGridWithClass(cnn, cls, 0)) {
                    // The mark follows from the admission number, exam and subject, so a repeated
                    // run gives the same marks. For admission 101, exam 1, subject 1 and 20 full
                    // marks: 3737 + 11 + 7 = 3755, modulo 2001 is 1754, and cutting down to a
                    // multiple of 50 gives 1750 hundredths, or 17.5. The 1 added to the full marks
                    // lets the top mark itself occur.
                    const qint64 adm = row[exams::kColAdmission].toLongLong();
                    // Marks spread over the scale, halves included.
                    const exams::Marks m = exams::Marks::fromHundredths((adm * 37 + exam * 11 + subject * 7) %
                                                                        (full.hundredths() + 1) / 50 * 50);
                    const exams::LineMarks l =
                        exams::ComputeResultLineMarks(m.text(), full, wtg, scheme.nonTeaching, scheme.bands);
                    e.lines.push_back({adm, m, l.grade, exams::Marks::fromText(l.point),
                                       exams::Marks::fromText(l.weighted), l.remark, 0, {}});
                }
                // A sheet that isn't saved is passed over without a message and left out of both
                // counts. With 12 classes and 8 subjects the count is at most 6 x 8 x 12 = 576, so
                // a lower figure shows that some were not saved.
                if (exams::SaveResultSheet(cnn, e, true).status != exams::ExamSaveOutcome::Saved)
                    continue;
                ++out.sheets;
                out.lines += qint64(e.lines.size());
            }
        }
    return out;
}

// Takes the same path as makeExamResults but saves under testSheetKind, with fixed full and pass
// marks instead of a loaded scheme, and leaves grade, point, weighted marks and remark empty. It
// inserts no subjects, so codes 1 to subjectsMarked must come from elsewhere, such as
// makeExamResults.
ExamResultsData makeRegularTestResults(db::Connection &cnn, const SchoolData &school, int tests, int subjectsMarked)
{
    ExamResultsData out;
    for (int t = 1; t <= tests; ++t)
        cnn.exec(QStringLiteral("INSERT INTO RegularTest (RegularTestno, RegularTestName) VALUES (?, ?)"),
                 {t, QStringLiteral("CLASS TEST %1").arg(t)});
    int number = 0;
    for (int t = 1; t <= tests; ++t)
        for (int subject = 1; subject <= subjectsMarked; ++subject)
            for (qint64 cls : school.classes) {
                exams::ResultSheetEntry e;
                e.number = QString::number(++number);
                e.sheetDate = QStringLiteral("15/08/2024");
                e.examName = e.sessionName = e.className = e.subjectName = QStringLiteral("X");
                // For this kind of sheet the exam number field carries the RegularTestno inserted
                // above.
                e.examNo = t;
                e.sessionNo = 2;
                e.classCode = cls;
                e.subcode = subject;
                e.fullMarks = exams::Marks::whole(25);
                e.passMarks = exams::Marks::whole(9);
                for (const exams::ResultGridRow &row : exams::FillResultGridWithClass(cnn, cls, 0)) {
                    const qint64 adm = row[exams::kColAdmission].toLongLong();
                    e.lines.push_back({adm, exams::Marks::fromHundredths((adm * 13 + t * 7 + subject * 5) % 2551 / 50 * 50),
                                       {}, {}, {}, {}, 0, {}});
                }
                if (exams::saveSheet(cnn, exams::testSheetKind(), e, true).status != exams::ExamSaveOutcome::Saved)
                    continue;
                ++out.sheets;
                out.lines += qint64(e.lines.size());
            }
    return out;
}

} // namespace raridi::bench
