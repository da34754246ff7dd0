#pragma once
// The drop-down list of user names that lies over the user-name box of the login
// window and of the login user master. Internal to the users area.

#include <QString>

class QComboBox;
class QEvent;
class QWidget;

namespace raridi::users {

// The list (Combo1): editable, adds nothing of its own, hidden until asked for.
QComboBox *makeUserNameList(QWidget *parent);

// Whether a focus-out event of the list (or its edit line) takes the focus out of the
// list while it is shown; its own drop-down opening does not.
bool focusLeavesUserNameList(QEvent *e, QComboBox *list);

// A single small letter a..z as typed (the list takes names in capitals).
bool isSmallLetter(const QString &t);

} // namespace raridi::users
