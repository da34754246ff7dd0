#pragma once
// The login of an administrator (an operator of group 1) asked before the legacy
// user master and before an organisation is changed or deleted.

class QWidget;

namespace raridi::db {
class Connection;
}

namespace raridi::users {

// Asks for the user name and password of an operator of group 1 of the data file on
// `cnn` until they are right or the window is cancelled. True when given.
bool AskAdministratorLogin(QWidget *parent, db::Connection &cnn);

} // namespace raridi::users
