#pragma once
// The check-list grids of the criteria window (picklists::ShowCriteriaWindow) said as one
// row each, in the window's order: what fills the grid (a query, or the "|"-marked items
// of a list), its headings, widths and alignments as the window's comma lists, and its
// mode. A register sets all its grids in one call instead of five fields a grid:
//
//   auto p = masters::criteriaLists({{"Select Class,Classcode From Class Order By Classcode",
//                                     "CLASS,NO", "3500,1", "1,1"}});

#include "picklists/Criteria.h"

#include <initializer_list>

namespace raridi::masters {

struct CriteriaList {
    const char *source;  // the query, or the items of a list
    const char *headers; // "CLASS,NO"
    const char *widths;  // "3500,1"
    const char *aligns;  // "1,1"
    int mode = 1;        // 1 check boxes, 2 option circles
    bool isList = false; // `source` is a list of items, not a query
};

// The window's grids 1 .. 4 set from `lists` in their order (at most four); the rest of
// the window's arguments as CriteriaParams leaves them.
picklists::CriteriaParams criteriaLists(std::initializer_list<CriteriaList> lists);

} // namespace raridi::masters
