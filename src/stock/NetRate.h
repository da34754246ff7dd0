#pragma once
// The unit cost of stock and the amount of a line, as purchase, opening stock and sale
// lines compute them from a rate, a quantity and the tax and discount percents:
//
//   net rate    = rate + rate x tax % / 100 - rate x disc % / 100
//   line amount = qty x rate, plus tax, less discount, on that base
//
// Percents count to hundredths (12.345 % is 12.35 %), quantities to thousandths; the
// result is rounded once to paise, halves away from zero. A tax or discount of 0 or
// less is not applied; a rate of 0 or less has the net rate 0; a base of 0 or less
// (a negative quantity) is the amount as it is, without tax or discount.

#include "db/Money.h"

namespace raridi::stock {

// A percent as a whole number of hundredths (12.5 -> 1250).
qint64 percentHundredths(double percent);
// The percent as stored: rounded to hundredths.
double roundPercent(double percent);

Money netRate(Money rate, double taxPercent, double discPercent);
Money lineAmount(double qty, Money rate, double taxPercent, double discPercent);
// amount x percent / 100, to paise (the tax and discount columns of a line).
Money percentOf(Money amount, double percent);

// Money as the boxes show it: "########0.00".
QString moneyText(Money m);
// A percent as the boxes show it: two decimals.
QString percentText(double percent);
// A quantity as the lists show it: up to three decimals, no trailing zeros.
QString qtyText(double qty);

} // namespace raridi::stock
