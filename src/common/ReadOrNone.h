#pragma once
// What a screen fills its boxes, lists, trees and grids from: what a module's read returns
// from the data file, or nothing (no record, no rows) where the read fails. A read that
// fails is said, so that the boxes and lists then standing empty are never taken for what
// the data file holds:
//   - readOrNone: "The data file could not be read: ..." (a record, a setting, a screen's
//     lines);
//   - listOrNone: "The list could not be read: ..." (a list's rows: a screen's F2 list, a
//     grid of stored rows, the choices of a combo or an option window).
// Their ...OrSay twins return nothing at all where the read failed (an empty optional;
// false for a read that returns nothing), for a caller that must not go on as if the read
// had found nothing: a list frame that is then not shown, a stored record that is not
// taken for a new one.
//
//   for (const HolidayRow &r : common::readOrNone(listHolidays))
//   std::vector<RecipientRow> rows = common::readOrNone(listRecipientsByClass, classes, status);
//   parts::fillList(grid, label, columns, common::listOrNone(listPeriods));
//   if (auto rows = common::listOrSay(listBills)) { fill(*rows); frame->show(); }
//   common::readOrNone([&](db::Connection &cnn) { lines_ = loadLines(cnn, number); });

#include "common/AppState.h"
#include "ui/ReadFailed.h"

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace raridi::common {

namespace read_detail {

template <class Read, class... Args>
using Result = std::invoke_result_t<Read, db::Connection &, Args...>;

// `read(Cnn(), args...)`; where it throws, `tell` is told why and the answer is empty
// (false for a read that returns nothing).
template <class Tell, class Read, class... Args>
auto readOrTell(Tell tell, Read &&read, Args &&...args)
    -> std::conditional_t<std::is_void_v<Result<Read, Args...>>, bool, std::optional<Result<Read, Args...>>>
{
    try {
        if constexpr (std::is_void_v<Result<Read, Args...>>) {
            std::invoke(std::forward<Read>(read), Cnn(), std::forward<Args>(args)...);
            return true;
        } else {
            return std::invoke(std::forward<Read>(read), Cnn(), std::forward<Args>(args)...);
        }
    } catch (const std::exception &e) {
        tell(ui::readFailureReason(e));
        return {};
    }
}

template <class Answer>
auto valueOrNone(Answer &&answer)
{
    if constexpr (std::is_same_v<std::decay_t<Answer>, bool>)
        return answer;
    else
        return std::move(answer).value_or(typename std::decay_t<Answer>::value_type{});
}

} // namespace read_detail

// `read(Cnn(), args...)`, or an empty result where it throws (said as the data file not
// read). A read that returns nothing gives whether it went through.
template <class Read, class... Args>
auto readOrNone(Read &&read, Args &&...args)
{
    return read_detail::valueOrNone(
        read_detail::readOrTell(&ui::tellDataNotRead, std::forward<Read>(read), std::forward<Args>(args)...));
}

// The same, said as a list not read.
template <class Read, class... Args>
auto listOrNone(Read &&read, Args &&...args)
{
    return read_detail::valueOrNone(
        read_detail::readOrTell(&ui::tellListNotRead, std::forward<Read>(read), std::forward<Args>(args)...));
}

// `read(Cnn(), args...)`, or nothing where it throws (said as the data file not read).
template <class Read, class... Args>
auto readOrSay(Read &&read, Args &&...args)
{
    return read_detail::readOrTell(&ui::tellDataNotRead, std::forward<Read>(read), std::forward<Args>(args)...);
}

// The same, said as a list not read.
template <class Read, class... Args>
auto listOrSay(Read &&read, Args &&...args)
{
    return read_detail::readOrTell(&ui::tellListNotRead, std::forward<Read>(read), std::forward<Args>(args)...);
}

} // namespace raridi::common
