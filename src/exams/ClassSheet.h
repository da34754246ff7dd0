#pragma once
// Class result sheets: every subject sheet of one exam (or regular test) for one
// session, class and section gathered into one grid, a row per student with his marks
// in each subject, the total, the percentage, the result, the rank and the remarks.
// Nothing of it is stored; the roll numbers can follow its order.
//
// One builder serves both kinds of sheet (SheetKind): one query for the subject
// sheets, one for all their lines, the rest worked out here with the exact Marks:
// - a subject cell is red when its marks are below that subject's pass marks (an
//   empty cell counts 0);
// - TOTAL plain, MARKS% half up to two decimals, and the grade band is found for the
//   percentage as shown (59.996 shows 60.00 and takes the band from 60);
// - GRADE: FAIL (red) when the total is below the pass total or a subject failed,
//   with "FAIL IN <n> SUBJECTS" (red) when subjects failed; else the first band in
//   Gradeno order holding the percentage (its remarks), PASS when there are no bands;
//   a full-marks total of 0 leaves MARKS%, GRADE and REMARKS empty;
// - RANK from the grid's TOTAL: 1 + the candidates (no failed subject) with a strictly
//   greater total; a student graded FAIL (a band of that name too) gets none;
// - rows: ranked by rank (ties in name order), then the unranked, then an empty row.

#include "exams/ModResult.h"

#include <vector>

namespace raridi::exams {

inline constexpr const char *kClassTestResultMenuKey = "mnuRegularTestR(1)";
inline constexpr const char *kAdmissionMenuKey = "mnuAdmission(0)";

struct ClassSheetCell {
    QString text;
    bool red = false;
};

struct ClassSheetChoice {
    qint64 session = 0, second = 0, classCode = 0, sectionCode = 0;
};

struct ClassSheet {
    bool found = false;           // false: no subject sheet, the grid keeps what it shows
    QStringList subjects;         // column headings, by subject name
    std::vector<qint64> subcodes; // the subject of each column (List1)
    // Rows 1 .. : full marks, pass marks, the students, an empty row; each has
    // subjects + 6 cells (name, subjects, TOTAL, MARKS%, GRADE, RANK, REMARKS).
    std::vector<std::vector<ClassSheetCell>> rows;
    std::vector<qint64> admissionNos; // per row: 0 for the marks rows and the empty row
    int columns() const { return int(subjects.size()) + 6; }
};

enum ClassSheetTail { kTailTotal = 1, kTailPercent, kTailGrade, kTailRank, kTailRemarks };

ClassSheet BuildClassSheet(db::Connection &cnn, const SheetKind &kind, const ClassSheetChoice &choice);

// The headings of row 0.
QStringList classSheetHeadings(const ClassSheet &sheet);

struct RollUpdateOutcome {
    enum Status { Updated, Failed } status = Updated;
    int changed = 0;
    QString error;
    QString note; // Updated: the pupils whose ranked numbers were taken, and the numbers given
};
// Roll numbers 1, 2, 3 ... in the order given to the students still in the class (and
// the section, when above 0) who have not left; the others keep theirs and take no
// number. A ranked number that another pupil of the section has (one off the sheet) is
// a proposal: the pupil takes the number after the highest of the section, and `note` says so. One transaction, an audit row ("Admission", number, "Modified") per student
// whose roll number changes.
RollUpdateOutcome UpdateRollNoByRank(db::Connection &cnn, const std::vector<qint64> &admissionNos, qint64 classCode,
                                     qint64 sectionCode);

} // namespace raridi::exams
