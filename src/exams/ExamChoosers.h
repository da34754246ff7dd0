#pragma once
// The toolbar's choosers: the exam tasks (F9) and the result tasks (F12). An entry
// opens its menu item's screen through the registry, as the menu does, when the
// operator may use that item.

namespace raridi::exams {

void ChooseExamScreen();
void ChooseResultScreen();

} // namespace raridi::exams
