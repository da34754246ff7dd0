#pragma once
// What a screen fills its boxes, lists, trees and grids from: what a module's read returns
// from the data file, or nothing (no record, no rows) where the read fails, the boxes
// and lists then standing empty.
//
//   for (const HolidayRow &r : common::readOrNone(listHolidays))
//   std::vector<RecipientRow> rows = common::readOrNone(listRecipientsByClass, classes, status);

#include "common/AppState.h"

#include <exception>
#include <functional>
#include <type_traits>

namespace raridi::common {

// `read(Cnn(), args...)`, or an empty result where it throws.
template <class Read, class... Args>
auto readOrNone(Read &&read, Args &&...args) -> std::invoke_result_t<Read, db::Connection &, Args...>
{
    try {
        return std::invoke(std::forward<Read>(read), Cnn(), std::forward<Args>(args)...);
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace raridi::common
