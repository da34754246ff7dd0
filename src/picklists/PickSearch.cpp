/*
 * Sorts plain rows of text, finds the row a typed prefix names and works out where a list window
 * goes. The searches share one pattern: sort by a column when their rule asks for it, then scan
 * down with findPrefix and hand back a 0-based data row or -1. Sorting happens in place, so a row
 * number held from before a call may name another row after it. Only sortGridAndFindPrefix keeps
 * state between calls, in the caller's FrameworkSortState.
 */
#include "picklists/PickSearch.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace raridi::picklists {

namespace {

// Reads the leading number of text from position i; returns false when none.
bool readNumber(const QString &text, double *out, qsizetype *end)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    QString digits;
    bool point = false;
    bool any = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        // Blanks inside the number are passed over as well, so "12 34" reads as 1234.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            any = true;
        } else if (c == QLatin1Char('.') && !point) {
            digits += c;
            point = true;
        } else {
            break;
        }
    }
    if (end)
        *end = i;
    // A sign or a point without a digit is no number: "-." gives 0 and false.
    if (!any) {
        *out = 0;
        return false;
    }
    double v = digits.toDouble();
    *out = negative ? -v : v;
    return true;
}

} // namespace

double val(const QString &text)
{
    double v = 0;
    readNumber(text, &v, nullptr);
    return v;
}

bool isNumeric(const QString &text)
{
    // The whole text has to convert, unlike val(): "12A" is not numeric although val() reads 12
    // from it, and "1,234" is refused for its comma, while "1e3" is accepted.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

int compareNoCase(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

int compareGeneric(const QString &a, const QString &b)
{
    const bool na = isNumeric(a);
    const bool nb = isNumeric(b);
    if (na && nb) {
        const double x = a.trimmed().toDouble();
        const double y = b.trimmed().toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A blank cell counts as text, so an ascending sort gives 9, 10, blank, abc.
    if (na != nb)
        return na ? -1 : 1;
    return compareNoCase(a, b);
}

double trailingNumberKey(const QString &cell)
{
    // The added 1 protects trailing zeros: A20 becomes "A201", reversed "102A", read as 102 and
    // turned back to 201. Without it "02A" would read as 2 and A20 would sort like A2.
    QString t = cell + QLatin1Char('1');
    std::reverse(t.begin(), t.end());
    const double first = val(t);
    QString digits = QString::number(first, 'f', 0);
    std::reverse(digits.begin(), digits.end());
    return val(digits);
}

QString cellText(const Rows &rows, int row, int column)
{
    if (row < 0 || row >= int(rows.size()) || column < 0 || column >= rows[size_t(row)].size())
        return QString();
    return rows[size_t(row)][column];
}

void sortRows(Rows &rows, int column, SortOrder order)
{
    // The keys are taken once into their own arrays and only the indexes are sorted; each row is
    // then moved a single time into its new place.
    std::vector<size_t> idx(rows.size());
    std::iota(idx.begin(), idx.end(), 0);
    std::vector<QString> key(rows.size());
    std::vector<double> num(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        key[i] = cellText(rows, int(i), column);
        if (order == SortOrder::TrailingNumberAscending || order == SortOrder::TrailingNumberDescending)
            num[i] = trailingNumberKey(key[i]);
    }
    auto less = [&](size_t a, size_t b) {
        switch (order) {
        case SortOrder::GenericAscending: return compareGeneric(key[a], key[b]) < 0;
        case SortOrder::GenericDescending: return compareGeneric(key[a], key[b]) > 0;
        case SortOrder::NoCaseAscending: return compareNoCase(key[a], key[b]) < 0;
        case SortOrder::TrailingNumberAscending: return num[a] < num[b];
        case SortOrder::TrailingNumberDescending: return num[a] > num[b];
        }
        return false;
    };
    // Equal keys compare false both ways, so stable_sort leaves such rows in their earlier order,
    // in the descending orders too.
    std::stable_sort(idx.begin(), idx.end(), less);
    Rows sorted;
    sorted.reserve(rows.size());
    for (size_t i : idx)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

int findPrefix(const Rows &rows, int column, const QString &text, int from, bool trimCell)
{
    // A text of blanks trims to nothing, has length 0 and therefore matches the first row from the
    // start position.
    const QString t = text.trimmed().toUpper();
    const qsizetype n = t.size();
    for (int r = std::max(0, from); r < int(rows.size()); ++r) {
        QString cell = cellText(rows, r, column);
        if (trimCell)
            cell = cell.trimmed();
        if (cell.left(n).toUpper() == t)
            return r;
    }
    return -1;
}

int searchGridByPrefix(Rows &rows, int column, const QString &text)
{
    sortRows(rows, column, SortOrder::GenericAscending);
    if (text.isEmpty())
        return rows.empty() ? -1 : 0;
    return findPrefix(rows, column, text, 0, true);
}

int searchActiveGridByPrefix(Rows &rows, int column, const QString &text)
{
    sortRows(rows, column, SortOrder::GenericAscending);
    if (text.trimmed().isEmpty())
        return rows.empty() ? -1 : 0;
    return findPrefix(rows, column, text, 0, false);
}

int searchCriteriaGrid(Rows &rows, int column, const QString &text)
{
    if (text.isEmpty()) {
        sortRows(rows, column, SortOrder::GenericAscending);
        return rows.empty() ? -1 : 0;
    }
    return findPrefix(rows, column, text, 0, false);
}

int sortGridAndFindPrefix(Rows &rows, FrameworkSortState &state, const QString &text,
                          bool fromCurrentRow, int currentRow, int column,
                          const QString &codeSortColumn, bool codeSortDescending)
{
    if (text.isEmpty()) {
        if (state.sortedColumn != column) {
            sortRows(rows, column, SortOrder::GenericAscending);
            state.sortedColumn = column;
        }
        return rows.empty() ? -1 : 0;
    }
    if (state.sortedColumn != column) {
        const QString k = codeSortColumn.trimmed();
        // The floor test refuses a fraction: "2.5" would otherwise pass as column 2, because int()
        // cuts it.
        if (!k.isEmpty() && int(val(k)) == column && val(k) == std::floor(val(k))) {
            sortRows(rows, column, codeSortDescending ? SortOrder::TrailingNumberDescending
                                                      : SortOrder::TrailingNumberAscending);
        } else if (isNumeric(cellText(rows, currentRow, column))) {
            // The cell in the current row, read before the sort, decides for the whole column: a
            // number there gives the generic order, a text the plain text order.
            sortRows(rows, column, SortOrder::GenericAscending);
        } else {
            sortRows(rows, column, SortOrder::NoCaseAscending);
        }
        state.sortedColumn = column;
    }
    return findPrefix(rows, column, text, fromCurrentRow ? currentRow : 0, false);
}

QPoint placePickWindow(const QRect &box, const QSize &window, const QRect &screen, EdgeRule rule)
{
    const int x = box.x();
    const int y = box.y();
    // The edge is computed as position plus width because QRect::right() is one pixel less.
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    int left = x;
    int top = y;
    // With a screen 1920 wide, a box at 1800 that is 100 wide and a window of 300, the window
    // would end at 2100; MoveBySize puts it at 1500, AlignWithBox at 1600.
    if (x + window.width() > screenRight)
        left = rule == EdgeRule::MoveBySize ? x - window.width() : box.x() + box.width() - window.width();
    if (y + window.height() > screenBottom)
        top = rule == EdgeRule::MoveBySize ? y - window.height() : box.y() + box.height() - window.height();
    return QPoint(left, top);
}

} // namespace raridi::picklists
