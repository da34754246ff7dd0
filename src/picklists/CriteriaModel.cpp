// The criteria window's logic: filling, tick lists, narrowing, remembered choices.
#include "common/AppState.h"
#include "picklists/Criteria.h"

#include <QDebug>
#include <cmath>
#include <set>

namespace raridi::picklists {

namespace {

// Whole values under 9e15 pass through qint64, so they print with no decimal point or exponent:
// 3.0 gives "3". Other values keep up to 15 significant digits, so 2.5 gives "2.5". The bound also
// keeps the cast inside the range of qint64.
QString numberText(double v)
{
    if (v == std::floor(v) && std::fabs(v) < 9e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

} // namespace

// Cell 0 of a row is its tick, so a row counts one column less than its size. With two headings
// and a row of four cells the answer is 3: a row wider than the headings still counts in full.
int CriteriaGrid::dataColumns() const
{
    int n = int(headings.size());
    for (const auto &r : rows)
        n = std::max(n, int(r.size()) - 1);
    return n;
}

// Row 0 holds the headings and column 1 the ticks, so field k, counted from 0, stands at column k
// + 2. Grid row 1, column 2 is therefore rows[0], cell 1, under heading 0. Places outside the grid
// read as empty text.
QString CriteriaGrid::TextMatrix(int row, int column) const
{
    if (row == 0)
        return column >= 2 ? headings.value(column - 2) : QString();
    if (row < 1 || row > int(rows.size()) || column < 1)
        return QString();
    return rows[size_t(row - 1)].value(column - 1);
}

bool CriteriaGrid::ticked(int row) const { return val(TextMatrix(row, 1)) != 0; }

void CriteriaGrid::setTicked(int row, bool on)
{
    if (row < 1 || row > int(rows.size()))
        return;
    auto &r = rows[size_t(row - 1)];
    if (r.isEmpty())
        r << QString();
    r[0] = on ? "1" : "0";
}

// With no row ticked, every data row counts as chosen. The result is empty only for a grid without
// data rows, and the IN lists and NarrowLinkedGrid build on that.
std::vector<int> CriteriaGrid::chosenRows() const
{
    std::vector<int> out;
    for (int r = 1; r < Rows(); ++r)
        if (ticked(r))
            out.push_back(r);
    if (out.empty())
        for (int r = 1; r < Rows(); ++r)
            out.push_back(r);
    return out;
}

QStringList CriteriaGrid::chosenValues(int column) const
{
    QStringList out;
    for (int r : chosenRows())
        out << TextMatrix(r, column);
    return out;
}

// The table points at this object's own numbered fields, so one body serves all four grids. A
// number outside 1 to 4 changes nothing.
void CriteriaParams::setCheckGrid(int n, const QString &source, const QString &heading, bool isList)
{
    struct Grid {
        QString *source;
        int *isList;
        QString *headers, *widths, *aligns;
        int *mode;
    };
    const Grid grids[4] = {{&Source1, &IsList1, &Headers1, &Widths1, &Aligns1, &Mode1},
                           {&Source2, &IsList2, &Headers2, &Widths2, &Aligns2, &Mode2},
                           {&Source3, &IsList3, &Headers3, &Widths3, &Aligns3, &Mode3},
                           {&Source4, &IsList4, &Headers4, &Widths4, &Aligns4, &Mode4}};
    if (n < 1 || n > 4)
        return;
    const Grid &g = grids[n - 1];
    *g.source = source;
    *g.isList = isList ? 1 : 0;
    *g.headers = heading;
    *g.widths = QStringLiteral("3500");
    *g.aligns = QStringLiteral("1");
    *g.mode = 1;
}

InList inValues(db::Params values)
{
    InList in;
    QStringList marks;
    for (size_t i = 0; i < values.size(); ++i)
        marks << "?";
    // One mark stands for each value, in the order of the parameters: three values give "IN (?, ?,
    // ?)". With no values the list is IN (NULL), which stays valid SQL and matches no row.
    in.sql = marks.isEmpty() ? QString("IN (NULL)") : "IN (" + marks.join(", ") + ")";
    in.params = std::move(values);
    return in;
}

InList CriteriaGrid::inTexts(int column) const
{
    db::Params values;
    for (const QString &v : chosenValues(column))
        values.emplace_back(v);
    return inValues(std::move(values));
}

// The cell texts are read as numbers, and whole ones are bound as integers: "12" goes in as qint64
// 12, "2.5" as a double.
InList CriteriaGrid::inNumbers(int column) const
{
    db::Params values;
    for (const QString &v : chosenValues(column)) {
        const double d = val(v);
        if (d == std::floor(d) && std::fabs(d) < 9e15)
            values.emplace_back(qint64(d));
        else
            values.emplace_back(d);
    }
    return inValues(std::move(values));
}

// Gives the first ticked row, or 0 when there is none; 0 is the heading row, so it cannot be
// mistaken for a data row.
int CriteriaGrid::tickedPosition() const
{
    for (int r = 1; r < Rows(); ++r)
        if (ticked(r))
            return r;
    return 0;
}

// "A,|SL|B,|CURP|C" gives three rows, with B ticked and cursorRow 3. One mark is taken off per
// item, and an empty item between two commas still makes a row.
CriteriaGrid fillFromOptionList(const QString &source, int mode)
{
    CriteriaGrid g;
    g.mode = mode;
    if (source.isEmpty())
        return g; // no item: only the heading row
    const QStringList items = source.split(',');
    for (const QString &raw : items) {
        QString item = raw.trimmed();
        QString tick = "0";
        if (item.startsWith("|SL|")) {
            item = item.mid(4);
            tick = "1";
        } else if (item.startsWith("|CURP|")) {
            item = item.mid(6);
            // Counted before the row is added, so the size plus one is this item's own grid row.
            g.cursorRow = int(g.rows.size()) + 1;
        }
        g.rows.push_back(QStringList{tick, item});
    }
    return g;
}

CriteriaGrid fillFromQuery(db::Connection &cnn, const QString &sql, const db::Params &params, int mode)
{
    CriteriaGrid g;
    g.mode = mode;
    try {
        auto rs = cnn.query(sql, params);
        for (int i = 0; i < rs.fieldCount(); ++i)
            g.fields << rs.fieldName(i);
        g.headings = g.fields;
        while (rs.next()) {
            QStringList row{"0"};
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << (rs.isNull(i) ? QString() : rs.text(i));
            g.rows.push_back(row);
        }
    } catch (const db::Error &e) {
        // Rows read before the failure are dropped, so that half a list is not shown as the whole;
        // unreadWhy tells the caller why.
        g = CriteriaGrid();
        g.mode = mode;
        g.unreadWhy = e.message();
    }
    // Reached after an empty result and after a failed read alike. A query of three fields without
    // rows gets a tick cell and three blanks; after a failure there are two blanks. As the only
    // row, this one is what chosenRows() returns.
    if (g.rows.empty()) {
        // the heading row and one empty, unticked row, as the window always showed
        const int cols = std::max<int>(2, int(g.fields.size()));
        QStringList row{"0"};
        for (int i = 0; i < cols; ++i)
            row << QString();
        g.rows.push_back(row);
        while (g.headings.size() < cols)
            g.headings << QString();
    }
    return g;
}

// Cuts at the first "::", so "SELECT x::1=2" gives the query "SELECT x" and the link "1=2".
// Without the mark the whole text is the query and the link is emptied. link may be null, query
// may not.
void splitSource(const QString &source, QString *query, QString *link)
{
    const qsizetype at = source.indexOf("::");
    if (at < 0) {
        *query = source;
        if (link)
            link->clear();
        return;
    }
    *query = source.left(at);
    if (link)
        *link = source.mid(at + 2);
}

QString GetGridTickList(const CriteriaGrid &grid)
{
    QStringList ticks;
    for (int r = 1; r < grid.Rows(); ++r)
        ticks << numberText(val(grid.TextMatrix(r, 1)));
    return ticks.join(',');
}

// Entries are matched by position, as GetGridTickList wrote them: "0,1" sets rows 1 and 2 and
// leaves later rows as they are. Entries beyond the last row are ignored, and a blank list changes
// no tick.
void ApplySavedTicks(CriteriaGrid &grid, const QString &list)
{
    if (list.trimmed().isEmpty())
        return;
    const QStringList entries = list.split(',');
    for (int i = 0; i < entries.size() && i + 1 < grid.Rows(); ++i) {
        auto &row = grid.rows[size_t(i)];
        if (row.isEmpty())
            row << QString();
        row[0] = numberText(val(entries[i]));
    }
}

bool NarrowLinkedGrid(const CriteriaGrid &before, CriteriaGrid &linked, const QString &query,
                      const QString &link, db::Connection &cnn, const db::Params &params)
{
    // In a link "1=2", field 1 of the linked query must equal field 2 of the grid before it, both
    // counted from 0. Field 0 cannot be named, since both numbers must be above 0.
    const QStringList parts = link.split('=');
    const int a = int(val(parts.value(0)));
    const int b = int(val(parts.value(1)));
    if (!(a > 0 && b > 0 && !query.trimmed().isEmpty()))
        return false;
    common::app().gridCol = a + 2;
    if (linked.fields.value(a).trimmed().isEmpty())
        return false;

    // When nothing is ticked in the first grid, the values of all its rows are wanted.
    std::set<double> wanted;
    for (int r : before.chosenRows())
        wanted.insert(val(before.TextMatrix(r, b + 2)));

    CriteriaGrid fresh;
    fresh.mode = linked.mode;
    try {
        auto rs = cnn.query(query, params);
        for (int i = 0; i < rs.fieldCount(); ++i)
            fresh.fields << rs.fieldName(i);
        while (rs.next()) {
            // Both sides are compared as numbers, with NULL read as empty text. An empty wanted
            // set lets every row through.
            if (!wanted.empty() && a < rs.fieldCount() && !wanted.count(val(rs.isNull(a) ? QString() : rs.text(a))))
                continue;
            QStringList row{"0"};
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << (rs.isNull(i) ? QString() : rs.text(i));
            fresh.rows.push_back(row);
        }
    } catch (const db::Error &e) {
        // The rows shown stay: a list that could not be read is not taken for one that
        // no row passes.
        linked.unreadWhy = e.message();
        return false;
    }
    // Headings of columns the grid had before stay; new columns show their field names.
    fresh.headings = fresh.fields;
    for (int i = 0; i < fresh.headings.size() && i < linked.headings.size(); ++i)
        fresh.headings[i] = linked.headings[i];
    if (fresh.fields.isEmpty())
        fresh.headings = linked.headings;
    if (fresh.fields.isEmpty())
        fresh.fields = linked.fields;
    // The grid is replaced whole and only now, so a failed read leaves its rows alone. The new
    // rows all start unticked.
    linked = fresh;
    return true;
}

std::optional<SavedChoice> ReadCriteriaChoices(db::Connection &cnn, const QString &reportName, int reportNo)
{
    try {
        auto rs = cnn.query("SELECT Grid1, Grid2, Grid3, Grid4, Textvalue, Checkbox FROM Cusparty "
                            "WHERE ReportName = ? AND cuspartyno = ?",
                            {reportName, reportNo});
        // No record and a failed read both give nullopt. A NULL tick list comes back as empty
        // text, which ApplySavedTicks passes over.
        if (!rs.next())
            return std::nullopt;
        SavedChoice c;
        for (int i = 0; i < 4; ++i)
            c.grids[size_t(i)] = rs.isNull(i) ? QString() : rs.text(i);
        c.hasText = !rs.isNull(4) && !rs.text(4).isEmpty();
        c.text = c.hasText ? rs.text(4) : QString();
        c.checked = !rs.isNull(5) && rs.integer(5) != 0;
        return c;
    } catch (const db::Error &e) {
        qWarning("remembered criteria could not be read: %s", qPrintable(e.message()));
        return std::nullopt;
    }
}

void SaveCriteriaChoices(db::Connection &cnn, const QString &reportName, int reportNo,
                         const std::array<int, 4> &keepGrids, const std::array<QString, 4> &tickLists,
                         const QString &text, bool checked)
{
    // The order must follow the INSERT's columns: the two keys, four tick lists, the text and the
    // check box, eight in all. A grid that is not kept still takes its place, with an empty
    // parameter.
    db::Params p{reportName, reportNo};
    for (size_t i = 0; i < 4; ++i) {
        if (keepGrids[i] > 0 && !tickLists[i].trimmed().isEmpty())
            p.emplace_back(tickLists[i]);
        else
            p.emplace_back();
    }
    if (text.trimmed().isEmpty())
        p.emplace_back();
    else
        p.emplace_back(text);
    p.emplace_back(checked ? 1 : 0);
    try {
        // The old record is deleted and the new one inserted in one transaction, committed after
        // both have succeeded, so a key keeps one record from save to save.
        db::Transaction tx(cnn);
        cnn.exec("DELETE FROM Cusparty WHERE ReportName = ? AND cuspartyno = ?", {reportName, reportNo});
        cnn.exec("INSERT INTO Cusparty (ReportName, cuspartyno, Grid1, Grid2, Grid3, Grid4, Textvalue, Checkbox) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 p);
        tx.commit();
    } catch (const db::Error &e) {
        // The report goes on with the clerk's choice; only the memory of it is lost.
        qWarning("remembered criteria could not be saved: %s", qPrintable(e.message()));
    }
}

} // namespace raridi::picklists
