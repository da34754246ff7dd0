#pragma once
// Boxes held out of the tab order until another box has had the focus: a screen that
// opens with the cursor past its first boxes (the name after the number, the employee
// after the number and date) keeps them from taking the opening focus, and gives them
// back to Tab, Shift+Tab and Up arrow once the clerk is in the box it opens on.
//
//   ui::holdOutOfTabOrder(Text2, {Text1});   // Text1 a tab stop again once Text2 had the focus

#include <initializer_list>

class QWidget;

namespace raridi::ui {

void holdOutOfTabOrder(QWidget *openingBox, std::initializer_list<QWidget *> heldBack);

} // namespace raridi::ui
