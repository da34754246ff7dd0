#pragma once
// The look-up of a master row (session, exam, class, subject ...) behind the exam
// windows' boxes: a typed number is its code, anything else its name, letter case and
// outer blanks of the name ignored.

#include "ui/LookupBox.h"

#include <optional>

namespace raridi::exams {

std::optional<ui::LookupMatch> findCodeOrNameRow(const QString &table, const QString &codeField,
                                                 const QString &nameField, const QString &text);

// The result screens' look-up: the same, with blanks around a number passed over and,
// where names repeat, the row of the lowest code.
std::optional<ui::LookupMatch> findMasterRow(const QString &table, const QString &codeField, const QString &nameField,
                                             const QString &text);
// A look-up box over `table` by findMasterRow, with the one-column pick list of `query`
// under `title`.
ui::LookupBoxConfig masterLookupConfig(const QString &table, const QString &codeField, const QString &nameField,
                                       const QString &query, const QString &title);

} // namespace raridi::exams
