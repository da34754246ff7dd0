#pragma once
// The two small windows of the organisation master: the password of a new data
// file's first operator, and the login of an administrator before an organisation is
// changed or deleted.

#include <QString>
#include <optional>

class QWidget;

namespace raridi::db {
class Connection;
}

namespace raridi::shell {

// Asks twice for the password of the operator "Administrator" of a new data file.
// Nothing when the user cancels.
std::optional<QString> askNewAdministratorPassword(QWidget *parent);

// Asks for the user name and password of an operator of group 1 of the data file on
// `cnn` until they are right or the user cancels. True when given.
bool askAdministratorLogin(QWidget *parent, db::Connection &cnn);

} // namespace raridi::shell
