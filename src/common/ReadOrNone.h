#pragma once
// What a screen fills its boxes, lists, trees and grids from: what a module's read returns
// from the data file, or nothing (no record, no rows) where the read fails. A read that
// fails is said ("The data file could not be read: ..."), so that the boxes and lists then
// standing empty are never taken for what the data file holds.
//
//   for (const HolidayRow &r : common::readOrNone(listHolidays))
//   std::vector<RecipientRow> rows = common::readOrNone(listRecipientsByClass, classes, status);

#include "common/AppState.h"
#include "ui/ReadFailed.h"

#include <exception>
#include <functional>
#include <type_traits>

namespace raridi::common {

// `read(Cnn(), args...)`, or an empty result where it throws (said).
template <class Read, class... Args>
auto readOrNone(Read &&read, Args &&...args) -> std::invoke_result_t<Read, db::Connection &, Args...>
{
    try {
        return std::invoke(std::forward<Read>(read), Cnn(), std::forward<Args>(args)...);
    } catch (const std::exception &e) {
        ui::tellDataNotRead(ui::readFailureReason(e));
        return {};
    }
}

} // namespace raridi::common
