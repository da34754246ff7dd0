#pragma once
// Salary line formulas: arithmetic over the amounts of a service record's other lines.
//
// A formula names line k (counted from 1) as "R" followed by k without leading zeros;
// "%" stands for "/100". Numbers typed are rounded to two decimals (halves away from
// zero) before use, and so is the result. The evaluation is exact: fractions of
// 128-bit integers, no binary floating point; nothing of the text reaches SQL or a
// script engine. Anything it cannot read (letters, a reference to no line, unbalanced
// parentheses, a missing operand, two numbers side by side, a division by zero, a
// value beyond what an amount holds) makes the formula wrong.

#include "db/Money.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::staff {

// The formula with every line reference replaced by that line's amount written as a
// plain decimal ("1500", "1234.5", "-9500") and every "%" by "/100". References to
// no line (R0, R01, a number above the lines) are left in place.
QString ExpandFormulaReferences(const std::vector<Money> &amounts, const QString &formula);

// The formula's value over the lines' amounts, rounded to paise; nothing when the
// formula is wrong. The caller treats a blank formula as no formula.
std::optional<Money> EvaluateSalaryFormula(const std::vector<Money> &amounts, const QString &formula);

// True when the formula names the label ("R3") as a whole reference: not inside "R31".
bool FormulaRefersTo(const QString &formula, const QString &label);

// The formula after line `removed` (1-based) left the lines: references to lines below
// it name the line one up (R4 becomes R3). A reference to the removed line stays.
QString RelabelAfterRemoval(const QString &formula, int removed);

} // namespace raridi::staff
