#pragma once
// What the sale and purchase registers and the net sales profit run alike on the
// register engine: a figure that may be empty, the year window that keeps the month of
// the row last entered and passes Enter, F2 and F3 on, the month row a key opens, a
// year read under the progress window, and a month or detail window filled and shown
// once (the window already open is filled again).

#include "output/RegisterRows.h"

#include <QString>
#include <functional>
#include <optional>

namespace raridi::db {
class Connection;
class Recordset;
} // namespace raridi::db
namespace raridi::output {
class RegisterWindow;
}

namespace raridi::stock {

// The year and month windows' legends.
extern const QString kYearLegend1, kYearLegend2, kMonthLegend1, kMonthLegend2;

// A column's money, none when it is Null.
std::optional<Money> moneyOf(const db::Recordset &rs, int column);

// The year window keeps the month of the row last entered.
struct ChosenMonth {
    Date first;
    Date last;
};
ChosenMonth chosenMonth(const output::RegisterWindow *yearWindow);
// From now on the year window keeps the month of its current row (April at first).
void keepChosenMonth(output::RegisterWindow *yearWindow);
// Enter, F2 and F3 on the year window's grid, each passed to `onKey` with its key.
void onYearKeys(output::RegisterWindow *yearWindow, const std::function<void(int key)> &onKey);

// The day of the month window's current row, when it is a day with a value above 0.
std::optional<Date> dayWithValue(const output::RegisterWindow *monthWindow);

// The financial year's months read by `read` under the progress window, with the
// year's text; none after `notShown` told why it failed.
struct YearRead {
    output::RegisterView view;
    QString yearText;
};
std::optional<YearRead> readYear(const std::function<output::RegisterView(db::Connection &, const std::optional<Date> &)> &read,
                                 const std::function<void(const std::exception &)> &notShown);

// A month or detail window (one at a time, `form`): the view read under the progress
// window, shown under `title`. A failed read is told by `notShown`; on any failure
// `onFail` runs and nothing is returned.
output::RegisterWindow *showRegisterView(const QString &form, const QString &title,
                                         const std::function<output::RegisterView(db::Connection &)> &read,
                                         const std::function<void(const std::exception &)> &notShown,
                                         const std::function<void()> &onFail = {});

} // namespace raridi::stock
