#pragma once
// The users area's part of the program: its screens under their menu keys, and the
// login and rights hooks of the start-up.
//
//   "mnuuser(0)"       User            -> Vq_FrmOperator
//   "mnuusergroup(0)"  User Group      -> Vq_FrmOperatorGroup
//   "mnuuserlog(0)"    UserLog Detail  -> the user log register: asks the date period
//                      and shows the register modally inside the opening, which then
//                      answers no screen (nullptr)
//
// Hooks: the login step; the menu rights at the main window's load; the rights check
// of the toolbar and the task picker; the administrator login of the organisation
// master; the record-key rights of number boxes; and on the screen registry a guard
// that refuses screens the operator may not use and applies the operator's rights to
// every screen opened under a menu key.

namespace raridi::ui {
class ScreenRegistry;
}

void registerUsersScreens(raridi::ui::ScreenRegistry &registry);
