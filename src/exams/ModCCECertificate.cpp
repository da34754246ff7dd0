/*
 * Builds the certificate grid from the exam and subject masters and, for a student, from his
 * results. Scheme holds the masters, Results the student's lines by subject and exam, and Builder
 * turns both into a ReportGrid. Builder's steps must run as columns, rows, titles: rows write
 * across the columns already there, and both rows and titles move lines to the top, the later ones
 * above the earlier. The exam number kept in a column's data ties the header to the marks, while
 * totals and grades go to fixed column numbers.
 */
#include "exams/ModCCECertificate.h"

#include "exams/ResultMarks.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>

namespace raridi::exams {

namespace {

const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);

using Name = std::optional<QString>;
using Number = std::optional<qint64>;

// The previous group or section number: none yet (differs from every number), a
// missing number, or a number.
struct Previous {
    // Kept apart from a missing value: after none the first number is a change, after a missing
    // number it is not.
    bool none = true;
    Number value;
    // A missing number on either side is no change.
    bool differs(const Number &n) const { return n && (none || (value && *value != *n)); }
    void take(const Number &n)
    {
        none = false;
        value = n;
    }
};

// Without a sum the text is a bare percent sign, as for the term total of a scheme that has no
// exams.
QString sumText(const std::optional<Marks> &sum)
{
    return (sum ? sum->text() : QString()) + QLatin1Char('%');
}

bool isScholastic(const Number &g, const Number &s)
{
    return g && s && *g == 1 && *s == 1;
}

// The co-scholastic bands: the text of column c in a TERM row, an indicator heading
// row, or a subject row (grade of term I and II, remarks of term I and II).
QString bandText(int c, const QString &g1, const QString &r1, const QString &g2, const QString &r2)
{
    // Columns past the last band stay empty. Otherwise the last band starting at or before c wins:
    // column 8 lies between the starts 3 and 9 and takes r1, column 9 is the gap, column 10 takes
    // g2.
    if (c > kCCEBandEnd)
        return QString();
    const QString texts[kCCEBandCount] = {g1, r1, QStringLiteral(" "), g2, r2};
    int band = 0;
    while (band + 1 < kCCEBandCount && kCCEBandFirstColumns[band + 1] <= c)
        ++band;
    return texts[band];
}

struct SubjectMarks {
    QString credit; // per exam: the first result by sheet number
    QString grade, remarks;
    // Tell a missing value from a stored empty one: a missing grade leaves the placeholder of the
    // co-scholastic row, an empty one replaces it.
    bool gradeNull = true, remarksNull = true;
    Marks full;     // weighted full marks
};

// The masters every certificate is laid out from, read once for a whole printout.
struct Scheme {
    struct Exam {
        qint64 examno = 0;
        Name group, sub;
        QString shortName;
        std::optional<double> weightage;
    };
    struct Subject {
        Number group, section;
        QString groupName, sectionName, name;
        qint64 subcode = 0;
    };
    struct Band {
        qint64 group, section;
        QString name;
        Marks min, max;
    };
    std::vector<Exam> exams;
    std::vector<Subject> subjects;
    std::vector<Band> bands;

    // The grade bands are read on request, since the empty layout has no percentage to grade.
    explicit Scheme(db::Connection &cnn, bool withBands);
};

Scheme::Scheme(db::Connection &cnn, bool withBands)
{
    {
        // The left joins keep an exam whose group or sub-group has no master row; its name is then
        // missing, which columns() does not take for a change of term or sub-group.
        auto rs = cnn.query(QStringLiteral("SELECT e.Examno, g.Examgroupname, s.Examsubgroupname, e.Shortname, e.Wtgper "
                                           "FROM (Exam e LEFT JOIN Examgroup g ON e.Examgroupno = g.Examgroupno) "
                                           "LEFT JOIN Examsubgroup s ON e.Examsubgroupno = s.Examsubgroupno "
                                           "ORDER BY e.Examno"));
        auto name = [&rs](int i) { return rs.isNull(i) ? Name() : Name(rs.text(i)); };
        while (rs.next())
            exams.push_back({rs.integer(0), name(1), name(2), rs.text(3),
                             rs.isNull(4) ? std::optional<double>() : std::optional<double>(rs.number(4))});
    }
    {
        // The group and section numbers come from the joined masters, not from the subject, so a
        // number without a master row reads as missing. The CASE terms put those subjects last
        // however the database sorts nulls. rows() relies on this order, because it opens a
        // heading wherever the number changes.
        auto rs = cnn.query(QStringLiteral(
            "SELECT g.Subgroupno, g.Subgroupname, n.Subsectionno, n.Subsectionname, s.Subname, s.Subcode "
            "FROM (Subject s LEFT JOIN Subgroup g ON s.Subgroup = g.Subgroupno) "
            "LEFT JOIN Subsection n ON s.SubSection = n.Subsectionno "
            "ORDER BY CASE WHEN g.Subgroupno IS NULL THEN 1 ELSE 0 END, g.Subgroupno, "
            "CASE WHEN n.Subsectionno IS NULL THEN 1 ELSE 0 END, n.Subsectionno, s.Subcode"));
        while (rs.next())
            subjects.push_back({rs.isNull(0) ? Number() : Number(rs.integer(0)),
                                rs.isNull(2) ? Number() : Number(rs.integer(2)), rs.text(1), rs.text(3), rs.text(4),
                                rs.integer(5)});
    }
    if (withBands) {
        // Read in Gradeno order because the first band that holds the percentage is taken. A band
        // lacking either limit is left out.
        auto rs = cnn.query(QStringLiteral("SELECT Subgroup, SubSection, Gradename, Mingradeper, Maxgradeper FROM Grade "
                                           "WHERE Mingradeper IS NOT NULL AND Maxgradeper IS NOT NULL ORDER BY Gradeno"));
        while (rs.next())
            bands.push_back({rs.integer(0), rs.integer(1), rs.text(2), Marks::fromDouble(rs.number(3)),
                             Marks::fromDouble(rs.number(4))});
    }
}

using Results = QHash<QPair<qint64, qint64>, SubjectMarks>; // (subject, exam)

// Takes a result line (Subcode, Examno, Credit, Totalmarks, Wtgper, Grade, Remarks from
// column `first` on); the first line of a subject and exam counts.
void takeResult(Results &results, const db::Recordset &rs, int first)
{
    // The caller's ORDER BY Resultno, Lineno decides which line is the first and so counts; a
    // later line of the same subject and exam is dropped.
    const QPair<qint64, qint64> key(rs.integer(first), rs.integer(first + 1));
    if (results.contains(key))
        return;
    SubjectMarks m;
    m.credit = rs.isNull(first + 2) ? QString() : Marks::fromDouble(rs.number(first + 2)).text();
    const Marks total = Marks::fromDouble(rs.number(first + 3)), wtg = Marks::fromDouble(rs.number(first + 4));
    // The full marks stay zero unless both figures are above zero. Total marks of 80 at a
    // weightage of 10 give 8.
    if (total > Marks() && wtg > Marks())
        m.full = Marks::weighted(total, wtg);
    m.gradeNull = rs.isNull(first + 5);
    m.grade = rs.text(first + 5);
    m.remarksNull = rs.isNull(first + 6);
    m.remarks = rs.text(first + 6);
    results.insert(key, m);
}

// takeResult reads these by position, so their order must change together with it. The FROM text
// ends in a blank so that a WHERE can follow it directly.
const char *const kResultColumns = "r.Subcode, r.Examno, d.Credit, r.Totalmarks, e.Wtgper, d.Grade, d.Remarks";
const char *const kResultFrom = " FROM (Result r JOIN Resultdetail d ON r.Resultno = d.Resultno) "
                                "LEFT JOIN Exam e ON r.Examno = e.Examno ";

// Keeps a reference to the scheme and a pointer to the results, so both must outlive it. The
// results may be null as long as rows(true) is not called. The finished grid is moved out of g by
// the caller.
class Builder {
public:
    Builder(const Scheme &scheme, const Results *results) : scheme_(scheme), results_(results) {}

    void columns();
    // fill: the student's results are written in; otherwise the layout's placeholders.
    void rows(bool fill);
    void titles();

    ReportGrid g;

private:
    // Appends a merged row filled with the text and returns its index. Rows that belong higher up
    // are moved there afterwards, so an index taken earlier may no longer point to the same row.
    int mergedRow(const QString &text, bool mark = true)
    {
        const int r = g.addRow();
        g.fillRow(r, text);
        g.mergeRow[size_t(r)] = true;
        if (mark)
            g.rowData[size_t(r)] = kCentredRowMark;
        return r;
    }
    void coScholasticHeader(const Number &grp, const Number &sec, int &row);
    void fillScholastic(int r, qint64 subcode, const Number &grp, const Number &sec);
    void fillCoScholastic(int r, qint64 subcode);

    const Scheme &scheme_;
    const Results *results_;
};

// Walks the exams in number order and closes a sub-group or term when its name changes. With exams
// 1 and 2 in one sub-group and 3 in another, then 4, 5 and 6 likewise in a second term, the exams
// stand at columns 1, 2, 4, 7, 8 and 10, sub-totals at 3 and 9, term totals at 5 and 11,
// separators at 6 and 12, and the last three columns at 13 to 15. fillScholastic counts on these
// places.
void Builder::columns()
{
    for (int i = 0; i < 3; ++i)
        g.addRow();
    g.addColumn({3000, kAlignLeftCentre, kAlignLeftCentre, 0});
    g.setText(0, 0, QStringLiteral("SUBJECT"));
    // The data value is the exam number of an exam column and 0 elsewhere, by which fillScholastic
    // knows where marks go.
    auto add = [this](int width, const QString &h0, const QString &h1, const QString &h2, qint64 data = 0) {
        const int c = g.addColumn({width, kAlignCentre, kAlignCentre, data});
        g.setText(0, c, h0);
        g.setText(1, c, h1);
        g.setText(2, c, h2);
    };
    int term = 1;
    Name prevGroup, prevSub;
    std::optional<Marks> termSum, subSum;
    // Both names must be there and the earlier one not blank, so neither the first exam nor one
    // after a blank name closes a total.
    auto changed = [](const Name &prev, const Name &now) {
        return prev && now && !prev->trimmed().isEmpty() && *prev != *now;
    };
    // Works on the variables as they stand, so it must run before prevGroup, termSum and term move
    // on to the next term.
    auto termTotal = [&] {
        add(850, prevGroup.value_or(QString()), QStringLiteral("TOTAL ") + QString::number(term), sumText(termSum));
        add(200, QString(), QString(), QString());
    };
    for (const Scheme::Exam &exam : scheme_.exams) {
        const Name &group = exam.group, &sub = exam.sub;
        if (changed(prevGroup, group)) {
            termTotal();
            termSum = subSum = Marks();
            // A blank name keeps the first exam of the new term from closing a sub-group. The last
            // sub-group of a term therefore has no total of its own before the term total.
            prevSub = QString();
            ++term;
        }
        prevGroup = group;
        if (changed(prevSub, sub)) {
            add(700, group.value_or(QString()), QStringLiteral("TOTAL"), sumText(subSum));
            subSum = Marks();
        }
        prevSub = sub;
        const QString weight = (exam.weightage ? Marks::fromDouble(*exam.weightage).text() : QString()) + QLatin1Char('%');
        add(500, group.value_or(QString()), exam.shortName, weight, exam.examno);
        const Marks w = Marks::fromText(weight);
        termSum = termSum.value_or(Marks()) + w;
        subSum = subSum.value_or(Marks()) + w;
    }
    // The last term has no following exam to close it.
    termTotal();
    const QString both = QStringLiteral("TERM I + II");
    add(1350, both, QStringLiteral("GRAND TOTAL"), QStringLiteral("TermI+TermII"));
    add(700, both, QStringLiteral("GRADE"), QString());
    add(1200, both, QStringLiteral("PERCENTILE"), QString());
    g.merge = true;
    g.mergeRow[0] = true;
    g.rowData[0] = kCentredRowMark;
}

// Puts the headings that a section needs beyond its name. For the scholastic section the name row
// itself goes to row 1, right under the group name that rows() has put at row 0, which places both
// above the three column header rows.
void Builder::coScholasticHeader(const Number &grp, const Number &sec, int &row)
{
    if (isScholastic(grp, sec)) {
        g.moveRow(row, 1);
        return;
    }
    // A first section outside group 1, or a missing number, gets its name row and no band
    // headings.
    if (!(grp && sec && *grp >= 1 && *sec > 1))
        return;
    const int term = mergedRow(QString());
    const int ind = mergedRow(QString());
    QString label;
    if (*grp == 2 && *sec == 3)
        label = QStringLiteral("SKILL");
    else if (*grp == 2 && *sec == 4)
        label = QStringLiteral("ATTITUDE TOWARDS");
    else if (*grp == 3)
        label = QStringLiteral("ACTIVITY");
    g.setText(ind, 0, label);
    g.at(ind, 0).align = kAlignCentre;
    for (int c = 1; c < g.cols(); ++c) {
        // The limits 8 and 9 repeat the band edges of kCCEBandFirstColumns, where the gap is
        // column 9; change them together.
        g.setText(term, c, c <= 8 ? QStringLiteral("TERM I") : c == 9 ? QStringLiteral(" ") : QStringLiteral("TERM II"));
        g.setText(ind, c,
                  bandText(c, QStringLiteral("GRADE"), QStringLiteral("DESCRIPTIVE INDICATOR"), QStringLiteral("GRADE "),
                           QStringLiteral("DESCRIPTIVE INDICATOR")));
    }
    row = ind;
}

// Adds the subjects in the order of the scheme, with a heading row at each change of group or
// section. Scholastic headings are moved above the column headers, the others stay in line with
// their subjects after a blank row.
void Builder::rows(bool fill)
{
    Previous prevGroup, prevSection;
    for (const Scheme::Subject &subject : scheme_.subjects) {
        const Number &grp = subject.group, &sec = subject.section;
        const bool scholastic = isScholastic(grp, sec);
        if (prevGroup.differs(grp)) {
            if (!scholastic)
                mergedRow(QStringLiteral(" "));
            const int head = mergedRow(subject.groupName);
            g.at(head, 0).align = kAlignCentre;
            g.at(head, 0).back = kYellow;
            if (scholastic)
                g.moveRow(head, 0);
            // Forgets the section so that a new group opens its own heading even under the same
            // number, as when section 3 of group 2 is followed by section 3 of group 3.
            prevSection = Previous();
        }
        prevGroup.take(grp);
        if (prevSection.differs(sec)) {
            int head = mergedRow(subject.sectionName);
            g.at(head, 0).fore = kBlue;
            coScholasticHeader(grp, sec, head);
        }
        prevSection.take(sec);
        const int r = mergedRow(QString());
        g.fillRow(r, QString());
        g.setText(r, 0, QLatin1Char(' ') + subject.name);
        const qint64 subcode = subject.subcode;
        if (fill && scholastic) {
            // Mark cells stand each for itself, so the merging and the centring mark set by
            // mergedRow are taken off again.
            g.mergeRow[size_t(r)] = false;
            g.rowData[size_t(r)] = 0;
            fillScholastic(r, subcode, grp, sec);
        } else if (fill) {
            fillCoScholastic(r, subcode);
        } else if (!scholastic) {
            for (int c = 1; c < g.cols(); ++c)
                g.setText(r, c, bandText(c, QStringLiteral("."), QStringLiteral("-"), QStringLiteral("."),
                                         QStringLiteral("-")));
        }
    }
}

// Writes the marks by exam column and then derives totals, percentage and grade from the cells.
// Marks of 8, 9 and 25 give 17 in column 3 and 42 in column 5; 7, 8 and 23 give 15 and 38, so the
// grand total is 80. Out of weighted full marks of 100 that is 80.00 and, with no band of its own,
// B1.
void Builder::fillScholastic(int r, qint64 subcode, const Number &grp, const Number &sec)
{
    Marks full;
    for (int c = 1; c < g.cols(); ++c) {
        const qint64 exam = g.columns[size_t(c)].data;
        if (exam == 0)
            continue;
        const auto it = results_->constFind({subcode, exam});
        // An exam without a result adds nothing to the full marks either, so it does not lower the
        // percentage. A result whose credit is missing does add its full marks.
        if (it == results_->constEnd())
            continue;
        g.setText(r, c, it->credit);
        full += it->full;
    }
    auto cell = [&](int c) { return Marks::fromText(g.text(r, c)); };
    // A zero total leaves its cell blank, and a column the scheme does not have is passed over.
    auto put = [&](int c, Marks v) {
        if (c < g.cols() && v > Marks())
            g.setText(r, c, v.text());
    };
    const Marks sub1 = cell(1) + cell(2), term1 = sub1 + cell(4);
    const Marks sub2 = cell(7) + cell(8), term2 = sub2 + cell(10);
    put(3, sub1);
    put(5, term1);
    put(9, sub2);
    put(11, term2);
    const Marks grand = term1 + term2;
    if (!(grand > Marks()))
        return;
    put(13, grand);
    if (!(full > Marks()))
        return; // no weighted full marks: no percentage, no grade
    const Marks percent = Marks::percentToHundredths(grand, full);
    if (15 < g.cols())
        g.setText(r, 15, percent.fixedText());
    QString grade;
    // Both limits belong to the band, so a percentage on the edge of two bands takes the one with
    // the lower Gradeno.
    for (const Scheme::Band &b : scheme_.bands)
        if (grp && sec && b.group == *grp && b.section == *sec && b.min <= percent && b.max >= percent) {
            grade = b.name;
            break;
        }
    // Reached also when the percentage falls between two bands: 80.50 is in neither 71 to 80 nor
    // 81 to 90, and the scale makes it B1. A band with an empty name ends here too.
    if (grade.isEmpty()) {
        // Must run from the highest bound down, because the first one reached is taken.
        static const struct {
            int from;
            const char *name;
        } scale[] = {{91, "A1"}, {81, "A2"}, {71, "B1"}, {61, "B2"}, {51, "C1"}, {41, "C2"}, {33, "D"}, {21, "E1"}};
        grade = QStringLiteral("E2");
        for (const auto &s : scale)
            if (percent >= Marks::whole(s.from)) {
                grade = QString::fromLatin1(s.name);
                break;
            }
    }
    if (14 < g.cols())
        g.setText(r, 14, grade);
}

void Builder::fillCoScholastic(int r, qint64 subcode)
{
    QString g1 = QStringLiteral("."), r1 = QStringLiteral("-"), g2 = g1, r2 = r1;
    auto take = [&](qint64 exam, QString &grade, QString &remarks) {
        const auto it = results_->constFind({subcode, exam});
        if (it == results_->constEnd())
            return;
        if (!it->gradeNull)
            grade = it->grade;
        if (!it->remarksNull)
            remarks = it->remarks;
    };
    take(3, g1, r1);
    take(6, g2, r2);
    for (int c = 1; c < g.cols(); ++c)
        g.setText(r, c, bandText(c, g1, r1, g2, r2));
}

// Must come last: the rows moved to 0, 1 and 2 push the headings and column headers down. Called
// before rows(), the scholastic headings would land above the titles. The second blank row stays
// at the foot.
void Builder::titles()
{
    const int t1 = mergedRow(QStringLiteral("CONTINUOUS AND COMPREHENSIVE EVALUATION"));
    g.at(t1, 0).align = kAlignCentre;
    g.moveRow(t1, 0);
    const int t2 = mergedRow(QStringLiteral("CERTIFICATE OF RARIDI - BASED ASSESSMENT"));
    g.at(t2, 0).align = kAlignCentre;
    g.moveRow(t2, 1);
    const int blank = mergedRow(QStringLiteral(" "), false);
    g.moveRow(blank, 2);
    mergedRow(QStringLiteral(" "), false);
    g.fixedRows = 2;
}

} // namespace

ReportGrid LayOutCCECertificate(db::Connection &cnn)
{
    const Scheme scheme(cnn, false);
    Builder b(scheme, nullptr);
    b.columns();
    b.rows(false);
    b.titles();
    // A member is not moved out by a plain return, so without std::move the whole grid would be
    // copied.
    return std::move(b.g);
}

namespace {

ReportGrid filled(const Scheme &scheme, const Results &results)
{
    Builder b(scheme, &results);
    b.columns();
    b.rows(true);
    b.titles();
    return std::move(b.g);
}

} // namespace

// A student without results still gets the full layout, with blank marks and the co-scholastic
// placeholders.
ReportGrid FillCCECertificate(db::Connection &cnn, const QString &admissionText, const QString &sessionText)
{
    Results results;
    auto rs = cnn.query(QStringLiteral("SELECT ") + QString::fromLatin1(kResultColumns) + QString::fromLatin1(kResultFrom) +
                            QStringLiteral("WHERE r.Sessionno = ? AND d.Admissionno = ? ORDER BY r.Resultno, d.Lineno"),
                        {db::val(sessionText), db::val(admissionText)});
    while (rs.next())
        takeResult(results, rs, 0);
    return filled(Scheme(cnn, true), results);
}

// Groups the pairs by session, reads the results in chunks, then builds the grids in the order of
// the pairs. A pair given twice gets two grids.
std::vector<ReportGrid> FillCCECertificates(db::Connection &cnn, const std::vector<CCEStudentSession> &pairs)
{
    const Scheme scheme(cnn, true);
    // The results of the students of a session, a few hundred students a statement.
    std::map<std::pair<qint64, qint64>, Results> results; // (session, admission)
    std::map<qint64, std::vector<qint64>> bySession;
    for (const CCEStudentSession &p : pairs)
        bySession[p.sessionNo].push_back(p.admissionNo);
    constexpr size_t kChunk = 500;
    for (auto &[session, admissions] : bySession) {
        // A student named twice in a session is asked for once.
        std::sort(admissions.begin(), admissions.end());
        admissions.erase(std::unique(admissions.begin(), admissions.end()), admissions.end());
        // 1200 students make three statements, of 500, 500 and 200. A student's lines of a session
        // come from one statement, so its order still decides which result is the first.
        for (size_t from = 0; from < admissions.size(); from += kChunk) {
            const size_t to = std::min(admissions.size(), from + kChunk);
            // The session is bound first, as its question mark stands before those of the
            // students.
            db::Params params{session};
            QStringList marks;
            for (size_t i = from; i < to; ++i) {
                params.push_back(admissions[i]);
                marks << QStringLiteral("?");
            }
            auto rs = cnn.query(QStringLiteral("SELECT d.Admissionno, ") + QString::fromLatin1(kResultColumns) +
                                    QString::fromLatin1(kResultFrom) + QStringLiteral("WHERE r.Sessionno = ? AND d.Admissionno IN (") +
                                    marks.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY r.Resultno, d.Lineno"),
                                params);
            while (rs.next())
                takeResult(results[{session, rs.integer(0)}], rs, 1);
        }
    }
    std::vector<ReportGrid> out;
    out.reserve(pairs.size());
    // Stands in for a pair that had no result lines.
    const Results none;
    for (const CCEStudentSession &p : pairs) {
        const auto it = results.find({p.sessionNo, p.admissionNo});
        out.push_back(filled(scheme, it == results.end() ? none : it->second));
    }
    return out;
}

} // namespace raridi::exams
