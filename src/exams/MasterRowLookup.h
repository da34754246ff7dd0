#pragma once
// The look-up of a master row (session, exam, class, subject ...) behind the exam
// windows' boxes: a typed number is its code, anything else its name, letter case and
// outer blanks of the name ignored.

#include "ui/LookupBox.h"

#include <optional>

namespace raridi::exams {

std::optional<ui::LookupMatch> findCodeOrNameRow(const QString &table, const QString &codeField,
                                                 const QString &nameField, const QString &text);

} // namespace raridi::exams
