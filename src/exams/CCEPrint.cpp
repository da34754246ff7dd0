/*
 * Builds the data tables of the CCE certificate from stored results and hands them to the report
 * runner. A CCEChoice, one student and session or lists of sessions and classes, becomes a WHERE
 * clause with its parameters, shared by the results table, the certificate rows and the count
 * shown before printing. Rows of results are turned into one column per exam in memory, and the
 * certificate grids are flattened into rows that say how they print. PrintCCECertificates asks for
 * the choice and passes it to previewCCECertificates, which reads every table through cceTables
 * before the report is run.
 */
#include "exams/CCEPrint.h"

#include "common/AppState.h"
#include "common/ReadOrNone.h"
#include "exams/ModCCECertificate.h"
#include "exams/ResultMarks.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "masters/CriteriaLists.h"
#include "picklists/Criteria.h"
#include "ui/Msg.h"
#include "users/Rights.h"

#include <QHash>
#include <map>

namespace raridi::exams {

namespace {

// A stored number as the results crosstab writes it: a blank before a number that is
// not negative; a missing one as empty text.
QString strOf(const db::Recordset &rs, int i)
{
    // A missing number still leaves its place in the joined cell, since the separators around it
    // are written by the caller.
    if (rs.isNull(i))
        return QString();
    const Marks m = Marks::fromDouble(rs.number(i));
    return m < Marks() ? m.text() : QLatin1Char(' ') + m.text();
}

// The name goes into the SQL as it is given, so a reserved word must come in brackets, and the
// brackets stay in the name of the table handed to the report.
report::DataTable wholeTable(db::Connection &cnn, const QString &table)
{
    report::DataTable t;
    t.name = table;
    auto rs = cnn.query(QStringLiteral("SELECT * FROM ") + table);
    for (int i = 0; i < rs.fieldCount(); ++i)
        t.columns << rs.fieldName(i);
    while (rs.next()) {
        QVariantList row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << rs.value(i);
        t.rows << row;
    }
    return t;
}

// The filter of the results: one student and session, or the chosen sessions and
// classes (none chosen: every one).
QString resultFilter(const CCEChoice &c, db::Params &params)
{
    // A condition that is always true, so that each later one can be added with AND. Every query
    // that takes this text must name Resultdetail d and Result r.
    QString where = QStringLiteral(" WHERE 1 = 1");
    if (c.single) {
        where += QStringLiteral(" AND d.Admissionno = ? AND r.Sessionno = ?");
        params.push_back(db::val(c.admission));
        params.push_back(db::val(c.session));
        return where;
    }
    // Adds one '?' per value and its parameter in the same order. Sessions 3 and 4 with no class
    // chosen give " AND r.Sessionno IN (?,?)" with parameters 3 and 4, and no condition on the
    // class.
    auto in = [&](const char *field, const std::vector<qint64> &values) {
        if (values.empty())
            return;
        QStringList marks;
        for (qint64 v : values) {
            marks << QStringLiteral("?");
            params.push_back(v);
        }
        where += QStringLiteral(" AND r.%1 IN (%2)").arg(QString::fromLatin1(field), marks.join(QLatin1Char(',')));
    };
    in("Sessionno", c.sessions);
    in("Classcode", c.classes);
    return where;
}

// Turns result lines into one row for each combination of the eight grouping columns, with a cell
// per exam. Two lines that differ only in exams FA1 and FA2 end as one row with both cells filled.
// The order by Resultno and Lineno decides which line wins when two fall in the same cell. The
// LEFT JOIN keeps results whose subject has no row.
report::DataTable resultsCrosstab(db::Connection &cnn, const CCEChoice &c)
{
    db::Params params;
    const QString where = resultFilter(c, params);
    auto rs = cnn.query(
        QStringLiteral("SELECT r.Resultno, r.Resultdate, d.Admissionno, r.Subcode, s.Subgroup, s.SubSection, "
                       "r.Classcode, r.Sessionno, r.Sectioncode, r.Examiner, e.Examno, e.Shortname, r.Totalmarks, "
                       "d.Obtained, d.Credit, d.Grade, d.Remarks "
                       "FROM ((Exam e JOIN Result r ON e.Examno = r.Examno) JOIN Resultdetail d ON r.Resultno = "
                       "d.Resultno) LEFT JOIN Subject s ON r.Subcode = s.Subcode") +
            where + QStringLiteral(" ORDER BY r.Resultno, d.Lineno"),
        params);
    struct Row {
        QVariantList head; // Resultno, Resultdate, then the eight grouping columns
        QHash<QString, QString> cells;
    };
    std::vector<Row> rows;
    // Holds positions in rows, not pointers, because the vector may move its elements as it grows.
    QHash<QString, size_t> index;
    std::map<QString, bool> pivots; // in name order
    while (rs.next()) {
        QStringList keyParts;
        // Columns 2 to 9 are Admissionno to Examiner. A null is written as a control character, so
        // that it groups apart from an empty text.
        for (int i = 2; i <= 9; ++i)
            keyParts << (rs.isNull(i) ? QStringLiteral("\x1f") : rs.text(i));
        const QString key = keyParts.join(QLatin1Char('|'));
        auto it = index.constFind(key);
        if (it == index.constEnd()) {
            Row row;
            // Resultno and Resultdate are not part of the key: the row carries those of the first
            // result met, which is the one with the lowest number.
            for (int i = 0; i <= 9; ++i)
                row.head << rs.value(i);
            it = index.insert(key, rows.size());
            rows.push_back(row);
        }
        // An exam without a short name is headed by its number. Exams that share a short name
        // share one column.
        const QString pivot = rs.isNull(11) || rs.text(11).isEmpty() ? rs.text(10) : rs.text(11);
        pivots[pivot] = true;
        // Taken only after the push_back above, which could leave an earlier reference dangling.
        Row &row = rows[*it];
        if (row.cells.contains(pivot))
            continue; // the first line of a cell
        const QString sep = QStringLiteral("CCE");
        // SubSection 1 gives total, obtained and credit; another value, or none, gives grade and
        // remarks. The parts are joined by the text CCE, so a cell of marks has two separators and
        // a cell of grades one.
        const bool marks = !rs.isNull(5) && rs.integer(5) == 1;
        row.cells.insert(pivot, marks ? strOf(rs, 12) + sep + strOf(rs, 13) + sep + strOf(rs, 14)
                                      : rs.text(15) + sep + rs.text(16));
    }
    report::DataTable t;
    t.name = QStringLiteral("Results");
    // The same order as columns 0 to 9 of the query, from which each row's head is filled.
    t.columns = QStringList{QStringLiteral("Resultno"),    QStringLiteral("Resultdate"), QStringLiteral("Admissionno"),
                            QStringLiteral("Subcode"),     QStringLiteral("Subgroup"),   QStringLiteral("SubSection"),
                            QStringLiteral("Classcode"),   QStringLiteral("Sessionno"),  QStringLiteral("Sectioncode"),
                            QStringLiteral("Examiner")};
    for (const auto &[p, _] : pivots)
        t.columns << p;
    for (const Row &row : rows) {
        QVariantList out = row.head;
        // A null keeps the place of an exam the row has no line for, so that later cells stay
        // under their headings.
        for (const auto &[p, _] : pivots)
            out << (row.cells.contains(p) ? QVariant(row.cells.value(p)) : QVariant());
        t.rows << out;
    }
    return t;
}

// One row per class, one column per exam. The columns are named by the same rule as in
// resultsCrosstab, so an exam bears the same heading in both tables; the two rules must change
// together.
report::DataTable weightageCrosstab(db::Connection &cnn)
{
    auto rs = cnn.query(QStringLiteral("SELECT w.Classcode, e.Examno, e.Shortname, w.WTG FROM ClassWtgdetail w "
                                       "JOIN Exam e ON w.Examno = e.Examno ORDER BY w.Classcode, e.Examno"));
    std::map<qint64, QHash<QString, QVariant>> classes;
    std::map<QString, bool> pivots;
    while (rs.next()) {
        const QString pivot = rs.isNull(2) || rs.text(2).isEmpty() ? rs.text(1) : rs.text(2);
        pivots[pivot] = true;
        auto &row = classes[rs.integer(0)];
        // When two exams of a class share a heading, the one with the lower Examno is kept.
        if (!row.contains(pivot))
            row.insert(pivot, rs.value(3));
    }
    report::DataTable t;
    t.name = QStringLiteral("Weightage");
    t.columns << QStringLiteral("Classcode");
    for (const auto &[p, _] : pivots)
        t.columns << p;
    for (const auto &[code, cells] : classes) {
        QVariantList row{code};
        // An exam the class has no weightage for gives an invalid QVariant, which still fills its
        // column.
        for (const auto &[p, _] : pivots)
            row << cells.value(p);
        t.rows << row;
    }
    return t;
}

// How a row of the certificate prints: a plain row cell by cell; a merged row of one run
// as one line across the page; a co-scholastic row (merged, below the heading) band by
// band, each band's text across the band's columns, the grade and indicator of a term
// as one when the screen shows them as one run.
enum class RowKind { Cells = 0, Line = 1, Bands = 2 };
// cells and bands are filled for every kind, so each row of the table has the same width; line has
// text only for a Line row.
struct CertificateRow {
    RowKind kind = RowKind::Cells;
    QString line;
    QStringList cells, bands;
    bool termIJoined = false, termIIJoined = false;
};

CertificateRow certificateRow(const ReportGrid &g, int r)
{
    CertificateRow out;
    const bool merged = g.mergeRow[size_t(r)];
    bool oneRun = merged;
    // Starts from merged, so an unmerged row is never one run even when all its texts are equal.
    for (int col = 1; oneRun && col < g.cols(); ++col)
        oneRun = g.text(r, col) == g.text(r, 0);
    // Row 0, the heading, prints cell by cell when it is merged but holds more than one run.
    out.kind = oneRun ? RowKind::Line : merged && r > 0 ? RowKind::Bands : RowKind::Cells;
    if (oneRun)
        out.line = g.text(r, 0).trimmed();
    for (int col = 0; col < kCCEPrintColumns; ++col) {
        // Compared with the grid's text and not with the cells already written: A, A, A, B gives
        // A, blank, blank, B, while a look at the blanked cell would bring the third A back.
        QString text = g.text(r, col);
        // The runs of a merged row print once, in their first cell.
        if (merged && col > 0 && text == g.text(r, col - 1))
            text.clear();
        out.cells << text;
    }
    for (int b = 0; b < kCCEBandCount; ++b)
        out.bands << g.text(r, kCCEBandFirstColumns[b]);
    if (out.kind == RowKind::Bands) {
        // Bands 0 and 1 are the grade and indicator of the first term, 3 and 4 those of the
        // second, so there must be at least five bands. Equal texts count as one run.
        out.termIJoined = out.bands[0] == out.bands[1];
        out.termIIJoined = out.bands[3] == out.bands[4];
    }
    return out;
}

// Lists the students and sessions to print, has their grids filled in one call, and writes each
// grid row as one table row.
report::DataTable certificateRows(db::Connection &cnn, const CCEChoice &c)
{
    std::vector<std::pair<QString, QString>> pairs; // admission, session
    if (c.single) {
        pairs.emplace_back(QString::number(qint64(db::val(c.admission))), QString::number(qint64(db::val(c.session))));
    } else {
        db::Params params;
        const QString where = resultFilter(c, params);
        // Studentname is selected only for the sort: with DISTINCT, PostgreSQL accepts in ORDER BY
        // only what is selected. A student with many result lines in a session comes once.
        auto rs = cnn.query(QStringLiteral("SELECT DISTINCT a.Studentname, d.Admissionno, r.Sessionno FROM (Result r "
                                           "JOIN Resultdetail d ON r.Resultno = d.Resultno) JOIN Admission a ON "
                                           "d.Admissionno = a.Admissionno") +
                                where + QStringLiteral(" ORDER BY a.Studentname, d.Admissionno, r.Sessionno"),
                            params);
        while (rs.next())
            pairs.emplace_back(rs.text(1), rs.text(2));
    }
    report::DataTable t;
    t.name = QStringLiteral("Certificate");
    // The headings here and the values added for each row below must keep the same order: five
    // fixed columns, the cells from C0, the bands from B1, then J1 and J2.
    t.columns = QStringList{QStringLiteral("Admissionno"), QStringLiteral("Sessionno"), QStringLiteral("Rowno"),
                            QStringLiteral("Merged"), QStringLiteral("Line")};
    for (int i = 0; i < kCCEPrintColumns; ++i)
        t.columns << QStringLiteral("C%1").arg(i);
    for (int b = 1; b <= kCCEBandCount; ++b)
        t.columns << QStringLiteral("B%1").arg(b);
    t.columns << QStringLiteral("J1") << QStringLiteral("J2");
    std::vector<CCEStudentSession> students;
    students.reserve(pairs.size());
    for (const auto &[adm, session] : pairs)
        students.push_back({qint64(db::val(adm)), qint64(db::val(session))});
    // The grids are matched to the pairs by position, so students must keep the order of pairs.
    const std::vector<ReportGrid> grids = FillCCECertificates(cnn, students);
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto &[adm, session] = pairs[i];
        const ReportGrid &g = grids[i];
        for (int r = 0; r < g.rows(); ++r) {
            const CertificateRow row = certificateRow(g, r);
            // Rowno starts again at 0 for each certificate, and Merged holds the number of the
            // RowKind, so renumbering that enum changes what the report receives.
            QVariantList cells{qint64(db::val(adm)), qint64(db::val(session)), r, int(row.kind), row.line};
            for (const QString &c : row.cells)
                cells << c;
            for (const QString &b : row.bands)
                cells << b;
            cells << (row.termIJoined ? 1 : 0) << (row.termIIJoined ? 1 : 0);
            t.rows << cells;
        }
    }
    return t;
}

} // namespace

// Only the results and the certificate rows follow the choice; the other tables are read whole. A
// db::Error is left to the caller.
QList<report::DataTable> cceTables(db::Connection &cnn, const CCEChoice &choice)
{
    QList<report::DataTable> tables;
    tables << resultsCrosstab(cnn, choice);
    for (const char *table : {"Admission", "Class", "[Section]", "[Session]", "Subject", "Subgroup", "Subsection",
                              "Party", "MFBHF"})
        tables << wholeTable(cnn, QString::fromLatin1(table));
    tables << weightageCrosstab(cnn);
    tables << certificateRows(cnn, choice);
    return tables;
}

void registerCCEPrintForm()
{
    output::PrintableForm form;
    // The number previewCCECertificates runs the report by, so both must use the same constant.
    form.formno = kCCEFormNo;
    form.formname = QString::fromLatin1(kCCEFormName);
    form.displayName = QString::fromLatin1(kCCEFormName);
    form.style.name = QString::fromLatin1(kCCEFormName);
    form.style.layout = QStringLiteral("CCE");
    form.style.orientation = 2;
    form.style.leftMargin = form.style.rightMargin = 0.4;
    form.fixedNumber = true;
    output::registerPrintableForm(form);
}

void previewCCECertificates(const CCEChoice &choice)
{
    db::Connection &cnn = common::Cnn();
    QList<report::DataTable> tables;
    // Everything is read before the report starts, so a failed read shows the message and opens no
    // partly filled certificate.
    try {
        tables = cceTables(cnn, choice);
    } catch (const db::Error &err) {
        ui::Msg::error(QStringLiteral("CCE Certificate Not Printed: ") + err.message() + QStringLiteral(" ???"));
        return;
    }
    output::RunPrintFormReport(QStringLiteral("CCE"), kCCEFormNo, tables, QString(), cnn);
}

void PrintCCECertificates()
{
    if (!users::checkRight(QString::fromLatin1(kCCEMultiMenuKey), users::Role::Print))
        return;
    picklists::CriteriaParams p = masters::criteriaLists(
        {{"Select [Session],Sessionno From [Session] Order By Sessionno", "SESSION,SESSONNO", "3500,1", "1,1"},
         {"Select Class,Classcode From Class Order By Classcode", "CLASS,CLASSCODE", "3500,1", "1,1"}});
    p.FitGrids = 1;
    auto numbers = [](const picklists::CriteriaGrid &g) {
        std::vector<qint64> out;
        for (const QString &v : g.chosenValues(3))
            out.push_back(qint64(db::val(v)));
        return out;
    };
    // Grid 1 is the session list and grid 2 the class list, in the order they are given to
    // criteriaLists above; swapping those queries would swap the filters.
    auto choice = [&numbers](const picklists::CriteriaResult &r) {
        CCEChoice c;
        c.sessions = numbers(r.grid(1));
        c.classes = numbers(r.grid(2));
        return c;
    };
    // Sessions or classes left unticked make every one's certificates: said first.
    p.allMeans = {QStringLiteral("every session"), QStringLiteral("every class"), QString(), QString()};
    p.countNoun = QStringLiteral("certificates");
    // Captures choice by reference, which itself refers to numbers, so the window must be done
    // with p before this function returns.
    p.count = [&choice](const picklists::CriteriaResult &r) {
        db::Params params;
        const QString where = resultFilter(choice(r), params);
        // Stays 0 when the read does not get through.
        qint64 n = 0;
        common::readOrNone([&](db::Connection &cnn) {
            // Counts pairs of student and session, not result lines: 30 lines of one student in
            // one session count as 1.
            n = cnn.scalar(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT d.Admissionno, r.Sessionno FROM Result r "
                                          "JOIN Resultdetail d ON r.Resultno = d.Resultno")
                               + where + QStringLiteral(") x"),
                           params)
                    .toLongLong();
        });
        return n;
    };
    const picklists::CriteriaResult r = picklists::ShowCriteriaWindow(p);
    // Leaving a list unticked does not stop here; it goes on as an empty list, which resultFilter
    // takes as every one.
    if (!r || r.grid(1).Rows() <= 1 || r.grid(2).Rows() <= 1)
        return;
    previewCCECertificates(choice(r));
}

} // namespace raridi::exams
