#pragma once
// The employee pick list of the staff windows: twenty columns over the employees who
// have not left, opened on the name column; a choice puts the employee number into the
// box, which its look-up then turns into the name.

#include "ui/LookupBox.h"

#include <initializer_list>

class QLineEdit;
class QWidget;

namespace raridi::staff {

// Opens the list over `box`; a choice moves the focus to `next`.
void ShowEmployeePickList(QLineEdit *box, QWidget *next);

// The look-up of an employee box: a number, an employee code or a name (any case)
// names the employee; the list above opens on Enter over a blank or unknown text.
ui::LookupBoxConfig employeeLookup(QWidget *next);

} // namespace raridi::staff

namespace raridi::staff {

// The staff windows open on the employee box: `heldBack` (the number and date boxes)
// leave the tab order until the employee box first takes the focus, then come back so
// that Up arrow and Shift+Tab reach them.
void openOnEmployeeBox(QWidget *employeeBox, std::initializer_list<QWidget *> heldBack);

} // namespace raridi::staff
