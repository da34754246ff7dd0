#pragma once
// The lines of a text print that stand together on paper: what one record of a report
// prints (a bill with its header and footer lines, its fee heads and its totals), with
// the titles and headers kept with it. A page longer than a sheet is cut into sheets
// between them, never through one that a sheet can hold (output::printTextFile).

#include <QList>

namespace raridi::report {

struct TextBlock {
    int page = 0;    // 0-based page of the text
    int first = 0;   // its first line on the page, 0-based
    int lines = 0;   // how many lines it takes
    bool operator==(const TextBlock &) const = default;
};
using TextBlocks = QList<TextBlock>;

} // namespace raridi::report
