/*
 * Copies short grid descriptions into the numbered argument fields of the criteria window, through
 * a table of pointers that lets one loop serve all four grids.
 */
#include "masters/CriteriaLists.h"

namespace raridi::masters {

namespace {

// The fields of one grid of the window's arguments.
struct GridFields {
    // These point into the CriteriaParams being filled and own nothing.
    QString *source;
    int *isList;
    QString *headers, *widths, *aligns;
    int *mode;
};

} // namespace

picklists::CriteriaParams criteriaLists(std::initializer_list<CriteriaList> lists)
{
    picklists::CriteriaParams p;
    const GridFields grids[4] = {
        {&p.Source1, &p.IsList1, &p.Headers1, &p.Widths1, &p.Aligns1, &p.Mode1},
        {&p.Source2, &p.IsList2, &p.Headers2, &p.Widths2, &p.Aligns2, &p.Mode2},
        {&p.Source3, &p.IsList3, &p.Headers3, &p.Widths3, &p.Aligns3, &p.Mode3},
        {&p.Source4, &p.IsList4, &p.Headers4, &p.Widths4, &p.Aligns4, &p.Mode4},
    };
    int i = 0;
    for (const CriteriaList &list : lists) {
        // A fifth list is dropped silently, which keeps the index inside the table.
        if (i == 4)
            break;
        // The first list goes to Source1 and its fellows, the second to Source2; two lists leave
        // grids 3 and 4 at their defaults.
        const GridFields &g = grids[i++];
        *g.source = QString::fromLatin1(list.source);
        *g.isList = list.isList ? 1 : 0;
        *g.headers = QString::fromLatin1(list.headers);
        *g.widths = QString::fromLatin1(list.widths);
        *g.aligns = QString::fromLatin1(list.aligns);
        *g.mode = list.mode;
    }
    return p;
}

} // namespace raridi::masters
