#pragma once
// A built list's texts for the registers' row tests: its headings, and one column of
// its rows with the rows' colours marked, so that a table of expected texts shows the
// rows as the window paints them.

#include "output/GroupedList.h"

#include <QStringList>

namespace raridi::test {

// The colour marks listColumn adds to a cell's text (each only when asked for).
enum ListMark {
    ListWhiteOnBlue = 1,   // [W] white on blue, in column 0
    ListRedRow = 2,        // [R] red text
    ListRedFirstCell = 4,  // [R] red text in column 0
    ListYellowRed = 8,     // [Y] red on yellow
    ListRedOnBlack = 16,   // [K] red on black
    ListRedLastCell = 32,  // [r] red in the last column only
};

template <class List>
QStringList listHeadings(const List &l)
{
    QStringList out;
    for (const output::ListColumn &c : l.columns)
        out << c.heading;
    return out;
}

// Column `col` of the list's rows, the colours asked for marked.
template <class List>
QStringList listColumn(const List &l, int col, int marks)
{
    using output::RowColour;
    QStringList out;
    for (const output::ListRow &r : l.rows) {
        QString t = r.text(col, col < l.columns.size() ? l.columns.at(col).dateFormat : QString());
        const bool first = col == 0;
        if ((marks & ListWhiteOnBlue) && r.colour == RowColour::WhiteOnBlueFirstCell && first)
            t += QStringLiteral("[W]");
        if (((marks & ListRedRow) && r.colour == RowColour::RedRow) ||
            ((marks & ListRedFirstCell) && r.colour == RowColour::RedFirstCell && first))
            t += QStringLiteral("[R]");
        if ((marks & ListYellowRed) && r.colour == RowColour::YellowRed)
            t += QStringLiteral("[Y]");
        if ((marks & ListRedOnBlack) && r.colour == RowColour::RedOnBlack)
            t += QStringLiteral("[K]");
        if ((marks & ListRedLastCell) && r.colour == RowColour::RedLastCell && col == l.columns.size() - 1)
            t += QStringLiteral("[r]");
        out << t;
    }
    return out;
}

} // namespace raridi::test
