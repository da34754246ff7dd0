#pragma once
// What the sale and purchase registers and the net sales profit run alike on the
// register engine: the year and month windows' legends; the drill-down's routines
// (the kept month, the year's keys, a level's one window) are output's
// (output/RegisterLevels.h), named here as the stock registers call them; a record's
// money columns read into a row's fields.

#include "output/RegisterLevels.h"

#include <QString>
#include <initializer_list>
#include <optional>

namespace raridi::stock {

// The year and month windows' legends.
extern const QString kYearLegend1, kYearLegend2, kMonthLegend1, kMonthLegend2;

// The money columns of `rs` from `first` on, each into its field in the order given
// (none where the column is null).
void readMoneyColumns(const db::Recordset &rs, int first, std::initializer_list<std::optional<Money> *> fields);

using output::ChosenMonth;
using output::chosenMonth;
using output::dayWithValue;
using output::keepChosenMonth;
using output::moneyOf;
using output::onYearKeys;
using output::readYear;
using output::showRegisterView;
using output::YearRead;

} // namespace raridi::stock
