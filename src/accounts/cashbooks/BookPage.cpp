/*
 * Carries a computed book to the screen or a spreadsheet, and orders the references listed in it.
 * Rows from a grouped list are turned into typed book rows, which showBookGrid then paints and
 * bookGridCells copies as plain text; both add a blank row to an empty book so the two outputs
 * match. The ordering exists twice, as a direct comparison and as a sort key, and the two must be
 * changed together.
 */
#include "accounts/cashbooks/BookPage.h"

#include "ui/FlexGrid.h"

#include <algorithm>

namespace raridi::accounts {

// Walks both texts with separate positions, since leading zeros can make equal numbers differ in
// length. Digit runs are compared without converting them, so a number of any length cannot
// overflow.
int compareNumbered(QStringView a, QStringView b)
{
    auto digit = [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; };
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            // Two numbers: without their leading zeros, the longer is the larger; of
            // equal length the first differing digit decides.
            while (i < a.size() && a[i] == u'0')
                ++i;
            while (j < b.size() && b[j] == u'0')
                ++j;
            qsizetype ei = i, ej = j;
            while (ei < a.size() && digit(a[ei]))
                ++ei;
            while (ej < b.size() && digit(b[ej]))
                ++ej;
            // "RCP::9" against "RCP::10" is decided here: one digit against two, so 9 comes first.
            // A run of zeros alone has length 0 and sorts below every other number.
            if (ei - i != ej - j)
                return ei - i < ej - j ? -1 : 1;
            for (; i < ei; ++i, ++j)
                if (a[i] != b[j])
                    return a[i] < b[j] ? -1 : 1;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    // One text ran out with everything before it equal, so the shorter one comes first: "RCP"
    // before "RCP1".
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Reached by texts such as "RCP::08" and "RCP::8"; comparing them in full puts "RCP::08" first
    // and returns 0 only for identical texts, which keeps the sort order definite.
    const int c = a.compare(b);
    return c == 0 ? 0 : (c < 0 ? -1 : 1);
}

// Putting the length before the digits makes a plain comparison see the size of the number first:
// "9" becomes '0', 1, '9' and "10" becomes '0', 2, '1', '0', so 1 against 2 decides.
QString numberedKey(QStringView a)
{
    auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    // A run of digits grows by its marker and length at most: at most one run for every
    // two characters.
    QString key(2 * a.size() + 2, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(key.data());
    char16_t *const start = out;
    const char16_t *in = a.utf16();
    const char16_t *const end = in + a.size();
    while (in < end) {
        if (!digit(*in)) {
            *out++ = *in++;
            continue;
        }
        // Any digit orders against any other character as '0' does: the digits are one
        // block of characters.
        while (in < end && *in == u'0')
            ++in;
        const char16_t *run = in;
        while (run < end && digit(*run))
            ++run;
        *out++ = u'0';
        *out++ = char16_t(std::min<qsizetype>(run - in, 0xFFFF));
        while (in < run)
            *out++ = *in++;
    }
    // The buffer was sized for the worst case; the unused, uninitialized tail must be cut off.
    key.truncate(out - start);
    return key;
}

QString BookPage::dayCaption() const
{
    if (period)
        return first.toString() + QStringLiteral(" - ") + last.toString();
    return first.format(QStringLiteral("dd MMMM yyyy"));
}

std::vector<QStringList> bookGridCells(const BookGrid &book)
{
    std::vector<QStringList> out;
    QStringList headings;
    for (const BookColumn &c : book.columns)
        headings << c.heading;
    out.push_back(headings);
    for (const BookRow &r : book.rows)
        out.push_back(r.cells);
    if (book.rows.empty())
        out.push_back(QStringList(int(book.columns.size()), QString()));
    return out;
}

void appendListRows(BookGrid &grid, const std::vector<output::ListRow> &rows, const std::function<QString(int tag)> &reference)
{
    grid.rows.reserve(grid.rows.size() + rows.size());
    for (const output::ListRow &r : rows) {
        BookRow row;
        row.cells = r.cells;
        row.colour = r.colour;
        // When a list row has several amounts, the last one becomes the row's amount.
        row.amount = r.amounts.empty() ? Money() : r.amounts.back();
        switch (r.role) {
        case output::ListRowRole::Record:
            row.kind = BookRowKind::Line;
            // A negative tag marks a record without a reference, so the callback is not asked and
            // the row opens no document.
            if (reference && r.tag >= 0)
                row.reference = reference(r.tag).trimmed();
            break;
        case output::ListRowRole::Heading: row.kind = BookRowKind::DayHeading; break;
        case output::ListRowRole::Total: row.kind = BookRowKind::GroupTotal; break;
        case output::ListRowRole::GrandTotal: row.kind = BookRowKind::GrandTotal; break;
        case output::ListRowRole::Blank: row.kind = BookRowKind::Blank; break;
        }
        grid.rows.push_back(std::move(row));
    }
}

QList<output::ListColumn> listColumns(const QList<BookColumn> &columns)
{
    QList<output::ListColumn> out;
    for (const BookColumn &c : columns)
        out << output::ListColumn{c.heading, c.widthTw, c.align, c.headingAlign};
    return out;
}

void showBookGrid(ui::FlexGrid &grid, const BookGrid &book)
{
    // The cell marker follows the cursor through the signals; none while filling.
    const bool blocked = grid.blockSignals(true);
    grid.setRedraw(false);
    grid.Clear();
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setCols(int(book.columns.size()));
    // One row for the headings, plus a blank one for an empty book, so that row 1 exists when the
    // cursor is set there below.
    grid.setRows(1 + int(book.rows.size()) + (book.rows.empty() ? 1 : 0));
    for (int c = 0; c < book.columns.size(); ++c) {
        const BookColumn &col = book.columns.at(c);
        grid.setTextMatrix(0, c, col.heading);
        grid.setColWidth(c, col.widthTw);
        grid.setColAlignment(c, col.align);
        grid.setColAlignmentFixed(c, col.headingAlign >= 0 ? col.headingAlign : col.align);
    }
    // The rows go over whole, then the few coloured ones are painted.
    QList<QStringList> texts;
    texts.reserve(qsizetype(book.rows.size()));
    for (const BookRow &row : book.rows)
        texts << row.cells;
    grid.setRowTexts(1, std::move(texts));
    for (int i = 0; i < int(book.rows.size()); ++i) {
        const BookRow &row = book.rows[size_t(i)];
        output::RowColour colour = row.colour;
        // A colour set on the row itself wins; the kind decides only when there is none.
        if (colour == output::RowColour::None) {
            switch (row.kind) {
            case BookRowKind::DayHeading: colour = output::RowColour::RedFirstCell; break;
            case BookRowKind::GrandTotal: colour = output::RowColour::YellowRed; break;
            case BookRowKind::GroupTotal: colour = output::RowColour::Bold; break;
            default: break;
            }
        }
        // Book row 0 is grid row 1, because the headings take grid row 0.
        output::paintFilledGridRow(grid, i + 1, colour);
    }
    grid.setFixedRows(1);
    grid.setFixedCols(book.fixedCols);
    grid.setRow(1);
    // The cursor starts in the first column that is not fixed, or in column 0 when the fixed
    // columns leave none.
    grid.setCol(book.fixedCols < book.columns.size() ? book.fixedCols : 0);
    grid.setRedraw(true);
    // Restores the earlier state instead of unblocking, so a caller that had already blocked the
    // signals keeps them blocked.
    grid.blockSignals(blocked);
}

} // namespace raridi::accounts
