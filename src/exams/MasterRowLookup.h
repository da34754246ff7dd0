#pragma once
// The look-up of a master row (session, exam, class, subject ...) behind the exam
// windows' boxes: a typed number is its code, anything else its name, letter case and
// outer blanks of the name ignored.

#include "ui/LookupBox.h"

#include <optional>

namespace raridi::exams {

// How a typed text is matched: whether blanks around a number still make it a code,
// whether a number may be negative, and where names repeat whether the row of the lowest
// code is taken (else the first the data file gives).
struct RowLookupRule {
    bool blanksAroundNumber = false;
    bool negativeNumber = true;
    bool lowestCode = false;
};
std::optional<ui::LookupMatch> findCodeOrNameRow(const QString &table, const QString &codeField,
                                                 const QString &nameField, const QString &text,
                                                 RowLookupRule rule = {});

// The result screens' look-up: the same, with blanks around a number passed over and,
// where names repeat, the row of the lowest code.
std::optional<ui::LookupMatch> findMasterRow(const QString &table, const QString &codeField, const QString &nameField,
                                             const QString &text);
// A look-up box over `table` by findMasterRow, with the one-column pick list of `query`
// under `title`.
ui::LookupBoxConfig masterLookupConfig(const QString &table, const QString &codeField, const QString &nameField,
                                       const QString &query, const QString &title);

} // namespace raridi::exams
