#pragma once
// The lines of a text print that stand together on paper: what one record of a report
// prints (a bill with its header and footer lines, its fee heads and its totals), with
// the titles and headers kept with it. A page longer than a sheet is cut into sheets
// between them, never through one that a sheet can hold (output::printTextFile); a sheet
// that goes on with a block taller than a sheet prints the block's heading first, so that
// it names what it goes on with (the bill and its pupil).

#include <QList>
#include <QStringList>
#include <utility>

namespace raridi::report {

struct TextBlock {
    TextBlock(int page = 0, int first = 0, int lines = 0, QStringList heading = {})
        : page(page), first(first), lines(lines), heading(std::move(heading))
    {
    }
    int page = 0;    // 0-based page of the text
    int first = 0;   // its first line on the page, 0-based
    int lines = 0;   // how many lines it takes
    // The lines a sheet that goes on with the block prints above the rest of it: the page
    // headers as they print on a page that goes on with the block's record (a bill's
    // "(continued)" line); empty: none.
    QStringList heading;
    bool operator==(const TextBlock &) const = default;
};
using TextBlocks = QList<TextBlock>;

// The lines that any sheet a text print goes on holds (a sheet of A6 at 10 points holds
// more): a block of no more lines is never cut, and has no heading.
inline constexpr int LinesEverySheetHolds = 24;

} // namespace raridi::report
