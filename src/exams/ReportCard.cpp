/*
 * Builds two ready-to-show ReportGrid models from the database: one student's marks for a session,
 * and a month-by-month calendar. The card first fixes its columns from the session's exams or
 * tests, then loads the student's marks into a hash keyed by group and subject, then walks the
 * subjects, filling cells and adding to one Totals per group. The summary rows come last because
 * they read those totals. Group i starts at column 1 + 3 * i, so names, keys and totals must stay
 * in the same order.
 */
#include "exams/ReportCard.h"

#include <QDate>
#include <QHash>
#include <QLocale>

namespace raridi::exams {

namespace {

const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// One grade range; both limits belong to it.
struct Band {
    QString name;
    Marks min, max;
    QString remarks;
};

// Running sums of one column group over the subjects; failed counts the subjects whose pass marks
// exceed the marks obtained.
struct Totals {
    Marks full, pass, obtained;
    int failed = 0;
};

// A null stays an empty text, so a mark never entered shows blank and not as 0. Other values pass
// through Marks, which drops trailing zeros: 45.50 shows as 45.5.
QString storedText(const db::Recordset &rs, int i)
{
    return rs.isNull(i) ? QString() : Marks::fromDouble(rs.number(i)).text();
}

} // namespace

ReportCard BuildReportCard(db::Connection &cnn, const SheetKind &k, const QString &sessionText,
                           const QString &admissionText)
{
    ReportCard card;
    ReportGrid &g = card.grid;
    const double session = db::val(sessionText);
    const double admission = db::val(admissionText);
    g.merge = true;
    g.addColumn({2500, kAlignLeftCentre, kAlignLeftCentre, 0});
    g.addRow();
    g.addRow();
    g.at(0, 0) = {QStringLiteral("SUBJECT NAME"), {}, {}, 8, -1};
    // The group name is written into all three of its columns; the merge flag lets these equal
    // neighbours show as one heading.
    g.mergeRow[0] = true;

    // The column groups, in number order.
    QStringList names;
    {
        // The student is not part of this query, so an exam he has no marks in still gets its
        // three columns. Only table and column names go in through arg(); the session is bound as
        // a value.
        auto rs = cnn.query(QStringLiteral("SELECT DISTINCT t.%1, t.%2 FROM %3 r JOIN %4 t ON r.%2 = t.%2 "
                                           "WHERE r.Sessionno = ? ORDER BY t.%2")
                                .arg(k.secondName, k.second, k.header, k.secondTable),
                            {session});
        while (rs.next()) {
            names << rs.text(0);
            card.groupKeys.push_back(rs.integer(1));
        }
    }
    const int groups = int(card.groupKeys.size());
    for (int i = 0; i < groups; ++i) {
        // Taken before the columns are added, this is the index of the group's first one: 1, 4, 7
        // and so on.
        const int c = g.cols();
        g.addColumn({750, kAlignCentre, kAlignCentre, 0});
        g.addColumn({750, kAlignCentre, kAlignCentre, 0});
        g.addColumn({900, kAlignCentre, kAlignCentre, 0});
        const char *headings[] = {"FUll", "PASS", "OBTAINED"};
        for (int j = 0; j < 3; ++j) {
            g.at(0, c + j) = {names[i], {}, {}, 8, -1};
            g.at(1, c + j) = {QString::fromLatin1(headings[j]), {}, {}, 8, -1};
        }
        g.rowData[0] = kJoinRowMark;
    }

    // The subjects, by name.
    struct SubjectRow {
        QString name;
        qint64 code;
    };
    std::vector<SubjectRow> subjects;
    {
        // The code is selected and sorted along with the name, so two subjects that share a name
        // keep separate rows in a steady order.
        auto rs = cnn.query(QStringLiteral("SELECT DISTINCT s.Subname, s.Subcode FROM %1 r JOIN Subject s ON "
                                           "r.Subcode = s.Subcode WHERE r.Sessionno = ? ORDER BY s.Subname, s.Subcode")
                                .arg(k.header),
                            {session});
        while (rs.next())
            subjects.push_back({rs.text(0), rs.integer(1)});
    }

    // The student's lines in the session: the first per group and subject, by sheet
    // number, then line.
    struct Cell {
        QString full, pass, obtained;
    };
    QHash<QPair<qint64, qint64>, Cell> marks;
    {
        // The ORDER BY decides which line wins when a subject occurs twice in a group, since the
        // loop below keeps the first one it meets. The inner join on Admission drops lines whose
        // admission number has no record there.
        auto rs = cnn.query(QStringLiteral("SELECT r.%1, r.Subcode, r.Totalmarks, r.Passmarks, d.Obtained "
                                           "FROM (%2 r JOIN %3 d ON r.%4 = d.%4) JOIN Admission a ON d.Admissionno "
                                           "= a.Admissionno WHERE r.Sessionno = ? AND d.Admissionno = ? "
                                           "ORDER BY r.%4, d.Lineno")
                                .arg(k.second, k.header, k.detail, k.key),
                            {session, admission});
        while (rs.next()) {
            const QPair<qint64, qint64> key(rs.integer(0), rs.integer(1));
            if (!marks.contains(key))
                marks.insert(key, {storedText(rs, 2), storedText(rs, 3), storedText(rs, 4)});
        }
    }

    std::vector<Totals> totals(size_t(std::max(groups, 1)));
    for (const SubjectRow &s : subjects) {
        const int r = g.addRow();
        g.at(r, 0) = {s.name, {}, {}, 8, -1};
        for (int i = 0; i < groups; ++i) {
            const int col = 1 + 3 * i;
            ReportCell &obtained = g.at(r, col + 2);
            obtained.back = kYellow;
            const auto it = marks.constFind({card.groupKeys[size_t(i)], s.code});
            if (it != marks.constEnd()) {
                g.at(r, col).text = it->full;
                g.at(r, col + 1).text = it->pass;
                obtained.text = it->obtained;
            }
            Totals &t = totals[size_t(i)];
            // Marks are read back from the cell texts, so the totals add up exactly what the card
            // shows. A blank counts as zero: a subject without a line adds nothing and is no
            // failure (0 against 0), but pass marks of 33 with a blank obtained mark do fail.
            const Marks full = Marks::fromText(g.at(r, col).text), pass = Marks::fromText(g.at(r, col + 1).text),
                        got = Marks::fromText(obtained.text);
            t.full += full;
            t.pass += pass;
            t.obtained += got;
            // Marks equal to the pass marks are a pass.
            if (pass > got) {
                obtained.fore = kRed;
                ++t.failed;
            }
        }
    }

    // Adds a summary row and gives its index. The blue set here is the default for its cells; a
    // failed group overrides it with red later.
    auto captionRow = [&g](const char *caption) {
        const int r = g.addRow();
        g.at(r, 0) = {QString::fromLatin1(caption), {}, {}, 8, -1};
        for (int c = 1; c < g.cols(); ++c)
            g.at(r, c).fore = kBlue;
        return r;
    };
    const int total = captionRow("GRAND TOTAL");
    for (int i = 0; i < groups; ++i) {
        const int col = 1 + 3 * i;
        const Totals &t = totals[size_t(i)];
        g.at(total, col).text = t.full.text();
        g.at(total, col + 1).text = t.pass.text();
        g.at(total, col + 2).text = t.obtained.text();
        g.at(total, col + 2).back = kYellow;
    }
    const int percentRow = captionRow("% OF MARKS");
    for (int i = 0; i < groups; ++i) {
        const int col = 1 + 3 * i;
        const Totals &t = totals[size_t(i)];
        g.at(percentRow, col + 2).back = kYellow;
        // A group with nothing obtained keeps an empty percentage, not 0.00. With 437 obtained out
        // of 600 the cell shows 72.83.
        if (t.obtained > Marks() && !t.full.isZero())
            g.at(percentRow, col + 2).text = Marks::percentToHundredths(t.obtained, t.full).fixedText();
    }
    const int gradeRow = captionRow(k.gradedLines ? "RESULT GRADE" : "TestResult GRADE");
    const int remarksRow = captionRow("CLASS TEACHER'S REMARKS");
    // Lets the text printout join the three equal remark cells of a group. The merge flag for the
    // screen is set further down, once some group has a remark.
    g.rowData[size_t(remarksRow)] = kJoinRowMark;

    // The grades are read at most once, and only when a group has passed. anyBand also counts rows
    // with an empty limit: if the table holds only such rows, the grade stays blank, and PASS is
    // kept for a table with no rows at all.
    std::vector<Band> bands;
    bool bandsRead = false, anyBand = false;
    for (int i = 0; i < groups; ++i) {
        const int col = 1 + 3 * i;
        const Totals &t = totals[size_t(i)];
        // The growing number of full stops keeps the same remark in neighbouring groups from being
        // equal, so merging stops at the group's edge: "GOOD." beside "GOOD..".
        const QString suffix(i + 1, QLatin1Char('.'));
        ReportCell &grade = g.at(gradeRow, col + 2);
        grade.back = kYellow;
        if (t.full > Marks()) {
            const Marks percent = Marks::percentToHundredths(t.obtained, t.full);
            QString remark;
            bool remarked = false;
            QColor remarkColour = kBlue;
            // One failed subject fails the group, however high its total. With 90, 90 and 30
            // against pass marks of 33 each, the remark begins "FAIL IN 1 SUBJECTS".
            if (t.pass > t.obtained || t.failed > 0) {
                grade.text = QStringLiteral("FAIL");
                grade.fore = kRed;
                remark = QStringLiteral("FAIL IN ") + QString::number(t.failed) + QStringLiteral(" SUBJECTS") + suffix;
                remarked = true;
                remarkColour = kRed;
            } else {
                if (!bandsRead) {
                    auto rs = cnn.query(QStringLiteral("SELECT Gradename, Mingradeper, Maxgradeper, Remarks FROM Grade "
                                                       "ORDER BY Gradeno"));
                    while (rs.next()) {
                        anyBand = true;
                        if (rs.isNull(1) || rs.isNull(2))
                            continue; // an open band holds nothing
                        bands.push_back({rs.text(0), Marks::fromDouble(rs.number(1)),
                                         Marks::fromDouble(rs.number(2)), rs.text(3)});
                    }
                    bandsRead = true;
                }
                if (!anyBand) {
                    grade.text = QStringLiteral("PASS");
                } else {
                    // When no band holds the percentage, grade and remark both stay empty: with
                    // bands 50 to 59 and 60 to 100, a result of 59.50 falls between them.
                    for (const Band &b : bands)
                        if (b.min <= percent && b.max >= percent) {
                            grade.text = b.name;
                            grade.fore = kBlue;
                            remark = b.remarks + suffix;
                            remarked = true;
                            break;
                        }
                }
            }
            if (remarked) {
                g.mergeRow[size_t(remarksRow)] = true;
                // All three cells need the same text and colour, since merging works on equal
                // neighbours.
                for (int j = 0; j < 3; ++j) {
                    g.at(remarksRow, col + j).text = remark;
                    g.at(remarksRow, col + j).fore = remarkColour;
                }
            }
        }
        // Runs for groups without a result too, so the remarks row is yellow across all groups.
        for (int j = 0; j < 3; ++j) {
            g.at(remarksRow, col + j).fontSize = 9;
            g.at(remarksRow, col + j).back = kYellow;
        }
    }
    g.addRow();
    g.fixedRows = 2;
    g.fixedCols = 1;
    return card;
}

ReportGrid BuildAttendanceBlock(db::Connection &cnn)
{
    ReportGrid g;
    g.addRow();
    g.addColumn({1450, kAlignCentre, kAlignCentre, 0});
    g.setText(0, 0, QStringLiteral("MONTH"));
    // The month caption takes column 0, so day d sits in column d. The four totals follow in
    // columns 32 to 35.
    for (int d = 1; d <= 31; ++d) {
        g.addColumn({300, kAlignCentre, kAlignCentre, 0});
        g.setText(0, d, QString::number(d));
    }
    for (const char *h : {"T.D.", "T.W.", "T.P.", "T.A."}) {
        const int c = g.addColumn({500, kAlignCentre, kAlignCentre, 0});
        g.setText(0, c, QString::fromLatin1(h));
    }
    g.fixedRows = 1;
    g.fixedCols = 1;

    QDate from, to;
    {
        auto rs = cnn.query(QStringLiteral("SELECT Fromyear, Toyear FROM Dt"));
        if (!rs.next())
            return g; // no financial year: the headings alone
        from = rs.date(0).qdate();
        to = rs.date(1).qdate();
    }
    if (!from.isValid() || !to.isValid())
        return g;
    std::vector<std::pair<QDate, QDate>> holidays;
    {
        // The range is a month wider than the year on both sides because each month is drawn
        // whole, even if the year begins or ends inside it. The test is for overlap, so a holiday
        // that starts before the range and runs into it is found.
        auto rs = cnn.query(QStringLiteral("SELECT Fromdate, Todate FROM Holiday WHERE Fromdate IS NOT NULL AND "
                                           "Todate IS NOT NULL AND Fromdate <= ? AND Todate >= ?"),
                            {Date(to.addMonths(1)), Date(from.addMonths(-1))});
        while (rs.next())
            holidays.emplace_back(rs.date(0).qdate(), rs.date(1).qdate());
    }
    // The C locale gives English month names whatever language the system uses.
    const QLocale c = QLocale::c();
    // A year from 1 April to 31 March gives twelve rows.
    for (QDate step = from; step <= to; step = step.addMonths(1)) {
        const int r = g.addRow();
        g.setText(r, 0, c.toString(step, QStringLiteral("MMM yy")));
        const int days = step.daysInMonth();
        int working = days;
        for (int d = 1; d <= days; ++d) {
            const QDate day(step.year(), step.month(), d);
            ReportCell &cell = g.at(r, d);
            // Sundays are settled first and skip the holiday search, so a holiday on a Sunday
            // shows S and is taken off the working days only once.
            if (day.dayOfWeek() == Qt::Sunday) {
                cell.text = QStringLiteral("S");
                cell.fore = kRed;
                --working;
                continue;
            }
            for (const auto &[a, b] : holidays)
                if (a <= day && b >= day) {
                    cell.text = QStringLiteral("H");
                    cell.fore = kBlue;
                    --working;
                    // Stopping at the first match keeps a day covered by two holidays from being
                    // deducted twice.
                    break;
                }
        }
        for (int d = days + 1; d <= 31; ++d)
            g.at(r, d).back = QColor(0, 0, 0);
        g.setText(r, 32, QString::number(days));
        // A month of 30 days with 4 Sundays and 2 holidays on other days gives 24.
        g.setText(r, 33, QString::number(working));
    }
    return g;
}

} // namespace raridi::exams
