/*
 * Builds the mark table of one class and section from its subject sheets, with totals, percentage,
 * grade and rank, and writes roll numbers in the order of a list of pupils. The build only reads:
 * sheets become columns, their lines become pupils, and the ranks follow once all totals are
 * known. The renumbering is one transaction and reports a database error in its outcome, while the
 * build lets such an error pass to its caller. The admission numbers run in step with the rows and
 * hold 0 for rows without a pupil, which the renumbering skips.
 */
#include "exams/ClassSheet.h"

#include "common/NumberReservation.h"
#include "common/UserLog.h"
#include "students/ModStudentAdmission.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace raridi::exams {

namespace {

// One row of the Grade table. Both limits belong to the band.
struct Band {
    QString name;
    Marks min, max;
    QString remarks;
};

// An empty mark means no line or no figure was entered. It is kept apart from an entered 0, which
// is shown as a mark, though both add nothing to the total.
struct Student {
    QString name;
    qint64 admissionNo = 0;
    std::vector<std::optional<Marks>> marks; // per column
};

// A null stays an empty text rather than turning into 0.
QString storedText(const db::Recordset &rs, int i)
{
    return rs.isNull(i) ? QString() : Marks::fromDouble(rs.number(i)).text();
}

} // namespace

// The order must agree with the kTail offsets used to fill the cells: the name, then the subjects,
// then the five closing columns. Three subjects give 1 + 3 + 5 = 9 headings.
QStringList classSheetHeadings(const ClassSheet &sheet)
{
    QStringList h{QStringLiteral("STUDENT NAME")};
    h << sheet.subjects;
    h << QStringLiteral("TOTAL") << QStringLiteral("MARKS%") << QStringLiteral("GRADE") << QStringLiteral("RANK")
      << QStringLiteral("REMARKS");
    return h;
}

ClassSheet BuildClassSheet(db::Connection &cnn, const SheetKind &k, const ClassSheetChoice &c)
{
    ClassSheet out;
    // The values stand in the order of the placeholders in the condition below, and both sheet
    // queries bind them. Only table and column names are put in as text.
    const db::Params key{c.session, c.second, c.classCode, c.sectionCode};
    const QString where =
        QStringLiteral("r.Sessionno = ? AND r.%1 = ? AND r.Classcode = ? AND r.Sectioncode = ?").arg(k.second);

    // The subject sheets, by subject name; a sheet whose subject is gone is left out.
    QHash<qint64, int> columnOfSheet;
    std::vector<Marks> full, pass;
    QStringList fullText, passText;
    {
        auto rs = cnn.query(QStringLiteral("SELECT r.%1, r.Subcode, s.Subname, r.Totalmarks, r.Passmarks FROM %2 r "
                                           "JOIN Subject s ON r.Subcode = s.Subcode WHERE ")
                                    .arg(k.key, k.header) +
                                where + QStringLiteral(" ORDER BY s.Subname, r.%1").arg(k.key),
                            key);
        while (rs.next()) {
            // The column number is the count of subjects before this one is added, so the insert
            // must come before the append. The key is the sheet, not the subject: two sheets of
            // one subject get two columns.
            columnOfSheet.insert(qint64(rs.number(0)), int(out.subjects.size()));
            out.subcodes.push_back(qint64(rs.number(1)));
            out.subjects << rs.text(2);
            fullText << storedText(rs, 3);
            passText << storedText(rs, 4);
            // Parsed from the text that is shown, so the totals are sums of the figures printed
            // above them.
            full.push_back(Marks::fromText(fullText.back()));
            pass.push_back(Marks::fromText(passText.back()));
        }
    }
    // Without a subject sheet the result goes back with no rows and before found is set.
    if (out.subjects.isEmpty())
        return out;
    out.found = true;
    const int n = int(out.subjects.size());
    const int cols = out.columns();
    Marks fullTotal, passTotal;
    for (int i = 0; i < n; ++i) {
        fullTotal += full[size_t(i)];
        passTotal += pass[size_t(i)];
    }
    // Serves the full marks row and the pass marks row; the name, percentage, grade, rank and
    // remarks cells stay empty.
    auto marksRow = [&](const QStringList &texts, Marks total) {
        auto row = std::vector<ClassSheetCell>(size_t(cols));
        for (int i = 0; i < n; ++i)
            row[size_t(i + 1)].text = texts[i];
        row[size_t(n + kTailTotal)].text = total.text();
        return row;
    };

    // Every line of those sheets: the first per student and sheet; students by name,
    // then number.
    std::vector<Student> students;
    {
        // Admission number to position in students. The vector keeps the name order of the query,
        // which a hash would lose.
        QHash<qint64, size_t> index;
        auto rs = cnn.query(QStringLiteral("SELECT d.%1, d.Admissionno, a.Studentname, d.Obtained FROM (%2 r "
                                           "JOIN %3 d ON r.%1 = d.%1) JOIN Admission a ON d.Admissionno = "
                                           "a.Admissionno WHERE ")
                                    .arg(k.key, k.header, k.detail) +
                                where + QStringLiteral(" ORDER BY a.Studentname, d.Admissionno, d.Lineno"),
                            key);
        while (rs.next()) {
            const auto col = columnOfSheet.constFind(qint64(rs.number(0)));
            // Skipped before a pupil is created, so one who appears only on sheets without a
            // column gets no row.
            if (col == columnOfSheet.constEnd())
                continue;
            const qint64 adm = qint64(rs.number(1));
            auto it = index.constFind(adm);
            if (it == index.constEnd()) {
                it = index.insert(adm, students.size());
                students.push_back({rs.text(2), adm, std::vector<std::optional<Marks>>(size_t(n))});
            }
            std::optional<Marks> &cell = students[*it].marks[size_t(*col)];
            // A null does not take the cell: lines holding null, 12 and 15 for one pupil and sheet
            // give 12.
            if (!cell && !rs.isNull(3))
                cell = Marks::fromDouble(rs.number(3));
        }
    }

    std::vector<Band> bands;
    {
        auto rs = cnn.query(QStringLiteral("SELECT Gradename, Mingradeper, Maxgradeper, Remarks FROM Grade "
                                           "ORDER BY Gradeno"));
        while (rs.next())
            bands.push_back({rs.text(0), Marks::fromDouble(rs.number(1)), Marks::fromDouble(rs.number(2)), rs.text(3)});
    }

    // A candidate failed no subject, and his total counts when ranks are worked out. Ranked means
    // the grade is not FAIL, and rank 0 means none was given. The two differ when a grade band is
    // itself named FAIL: such a pupil is a candidate but gets no rank.
    struct Row {
        std::vector<ClassSheetCell> cells;
        qint64 admissionNo;
        Marks total;
        bool candidate;
        bool ranked;
        qint64 rank = 0;
    };
    std::vector<Row> rows;
    rows.reserve(students.size());
    for (const Student &s : students) {
        Row r{std::vector<ClassSheetCell>(size_t(cols)), s.admissionNo, Marks(), true, false};
        r.cells[0].text = s.name + QLatin1Char(' ') + QString::number(s.admissionNo);
        int failed = 0;
        for (int i = 0; i < n; ++i) {
            // A missing mark counts as 0. With a pass mark of 33 the cell stays empty but turns
            // red and counts as a failed subject; with a pass mark of 0 it does not.
            const Marks m = s.marks[size_t(i)].value_or(Marks());
            ClassSheetCell &cell = r.cells[size_t(i + 1)];
            if (s.marks[size_t(i)])
                cell.text = m.text();
            r.total += m;
            if (pass[size_t(i)] > m) {
                cell.red = true;
                ++failed;
            }
        }
        r.candidate = failed == 0;
        r.cells[size_t(n + kTailTotal)].text = r.total.text();
        ClassSheetCell &grade = r.cells[size_t(n + kTailGrade)];
        ClassSheetCell &remarks = r.cells[size_t(n + kTailRemarks)];
        const QString failText = QStringLiteral("FAIL IN ") + QString::number(failed) + QStringLiteral(" SUBJECTS");
        // A full total of zero would leave nothing to divide by; the percentage and grade then
        // stay empty, though the pupil can still be ranked.
        const bool percentKnown = fullTotal > Marks() || fullTotal < Marks();
        const Marks percent = percentKnown ? Marks::percentToHundredths(r.total, fullTotal) : Marks();
        if (percentKnown)
            r.cells[size_t(n + kTailPercent)].text = percent.fixedText();
        // A good total does not make up for one failed subject. With pass marks of 33 in three
        // subjects, marks of 80, 20 and 75 total 175 against 99, yet give FAIL and "FAIL IN 1
        // SUBJECTS".
        if (passTotal > r.total || failed > 0) {
            grade = {QStringLiteral("FAIL"), true};
            if (failed > 0)
                remarks = {failText, true};
        } else if (percentKnown) {
            // PASS stands in only when the Grade table has no rows at all.
            if (bands.empty()) {
                grade.text = QStringLiteral("PASS");
            } else {
                // The first band in Gradeno order wins: with 60 to 70 before 70 to 80, a
                // percentage of 70 gets the first. A percentage between bands, such as 69.5 with
                // bands 60 to 69 and 70 to 79, gets no grade but is still ranked.
                for (const Band &b : bands)
                    if (b.min <= percent && b.max >= percent) {
                        grade.text = b.name;
                        if (!b.remarks.trimmed().isEmpty())
                            remarks.text = b.remarks;
                        break;
                    }
            }
        }
        // Compared in capitals, so a band named "Fail" also shuts its pupils out of the ranks.
        r.ranked = grade.text.toUpper() != QLatin1String("FAIL");
        rows.push_back(std::move(r));
    }

    // Ranks from the totals shown; only when somebody is a candidate.
    std::vector<Marks> candidates;
    for (const Row &r : rows)
        if (r.candidate)
            candidates.push_back(r.total);
    // Highest first, the order the search with std::greater below relies on.
    std::sort(candidates.begin(), candidates.end(), std::greater<>());
    if (!candidates.empty())
        for (Row &r : rows)
            if (r.ranked) {
                // Candidates with a strictly greater total: a student never outranks
                // himself, his own total not being greater.
                const auto greater = std::lower_bound(candidates.begin(), candidates.end(), r.total, std::greater<>());
                // Totals of 250, 240, 240 and 200 give ranks 1, 2, 2 and 4: equal totals share a
                // rank and the next one is skipped.
                r.rank = 1 + qint64(greater - candidates.begin());
                r.cells[size_t(n + kTailRank)].text = QString::number(r.rank);
            }
    // Ranked pupils come first, by rank, then the others. The sort must be stable, so that equal
    // ranks and the unranked keep the name order of the query.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        const bool ra = a.rank > 0, rb = b.rank > 0;
        if (ra != rb)
            return ra;
        return ra && a.rank < b.rank;
    });

    // Rows and admission numbers grow together: full marks, pass marks, the pupils, then one blank
    // row. The first pupil is therefore at index 2 in both lists.
    out.rows.push_back(marksRow(fullText, fullTotal));
    out.rows.push_back(marksRow(passText, passTotal));
    out.admissionNos = {0, 0};
    for (Row &r : rows) {
        out.rows.push_back(std::move(r.cells));
        out.admissionNos.push_back(r.admissionNo);
    }
    out.rows.emplace_back(size_t(cols));
    out.admissionNos.push_back(0);
    return out;
}

// Numbers the listed pupils 1, 2, 3 and so on in list order; pupils of equal rank still get
// different numbers. The count and note are filled in only after the commit, so a failed run
// reports neither.
RollUpdateOutcome UpdateRollNoByRank(db::Connection &cnn, const std::vector<qint64> &admissionNos, qint64 classCode,
                                     qint64 sectionCode)
{
    RollUpdateOutcome out;
    try {
        db::Transaction tx(cnn);
        // In turn with the promotions and admissions of other desktops, so that the class
        // read here is the one the numbers are written into.
        students::TakeRollNumberTurn(cnn);
        // The students of the class (and section) who have not left, with their rolls.
        QString sql = QStringLiteral("SELECT Admissionno, Rollno, COALESCE(Sectioncode, 0) FROM Admission WHERE "
                                     "Classcode = ? AND COALESCE(Transfer, 0) = 0");
        db::Params params{classCode};
        // A section code of 0 or less takes in the whole class, and the numbers then run on across
        // its sections.
        if (sectionCode > 0) {
            sql += QStringLiteral(" AND Sectioncode = ?");
            params.push_back(sectionCode);
        }
        // Pupils not yet met in the list. A missing section is held as 0, the same reading the
        // update's condition uses.
        std::map<qint64, std::pair<std::optional<qint64>, qint64>> inClass; // roll, section
        {
            auto rs = cnn.query(sql, params);
            while (rs.next())
                inClass[qint64(rs.number(0))] = {rs.isNull(1) ? std::nullopt : std::optional<qint64>(qint64(rs.number(1))),
                                                 rs.integer(2)};
        }
        // The ranked numbers, given by the rule of the roll numbers: the sheet's pupils are
        // renumbered among themselves, so only the other pupils of a section count
        // against them; where one of those has a ranked number (or an admission into the
        // section takes it at this moment), the pupil takes the number after the highest.
        qint64 roll = 0;
        std::vector<students::RollNumberWish> changes;
        std::vector<std::optional<qint64>> previous;
        for (qint64 adm : admissionNos) {
            auto it = inClass.find(adm);
            if (adm <= 0 || it == inClass.end())
                continue;
            // Only pupils found in the class use up a number: for 0, 0, 17, 99, 23 with 99 having
            // left, 17 gets 1 and 23 gets 2.
            ++roll;
            // The count goes on even when the pupil already has the number and nothing needs
            // writing. A pupil without a roll number always differs. Each entry in previous
            // belongs to the change at the same index.
            if (it->second.first != roll) {
                changes.push_back({adm, it->second.second, roll, false});
                previous.push_back(it->second.first);
            }
            inClass.erase(it); // a student listed twice takes his first number
        }
        // Each number written to the pupil where the sheet's class has her still: one moved
        // to another class or section since is passed over.
        std::vector<bool> written(changes.size(), false);
        const students::RollNumbering given =
            students::GiveRollNumbers(cnn, classCode, changes, [&](size_t i, qint64 n) {
                // The index is that of the wish in changes. The flag tells whether the update met
                // a row, and so whether the change is logged below.
                written[i] = cnn.exec(QStringLiteral("UPDATE Admission SET Rollno = ? WHERE Admissionno = ? AND "
                                                     "Classcode = ? AND COALESCE(Sectioncode, 0) = ? AND "
                                                     "COALESCE(Transfer, 0) = 0"),
                                      {n, changes[i].admissionNo, classCode, changes[i].sectionCode})
                             > 0;
            });
        int changed = 0;
        // The number given may differ from the one wished for. A pupil who had 41, wished for 3
        // and was moved on to 41 again has not changed, and is neither logged nor counted.
        for (size_t i = 0; i < changes.size(); ++i)
            if (written[i] && previous[i] != given.given[i]) {
                common::WriteUserLog(cnn, QStringLiteral("Admission"), changes[i].admissionNo, common::UserLogAction::Modified);
                ++changed;
            }
        // The log entries go through the same connection before this commit, together with the
        // numbers they report.
        tx.commit();
        out.changed = changed;
        out.note = students::rollNumbersMovedNote(
            QStringLiteral("Roll No. Updated. Ranked numbers that pupils off the sheet have moved on to the numbers "
                           "after the highest of the class and section:"),
            given.moved);
    } catch (const db::Error &err) {
        out.status = RollUpdateOutcome::Failed;
        out.error = err.message();
    }
    return out;
}

} // namespace raridi::exams
