#pragma once
// The login window: user name and password against the operators of the open data
// file. There are no buttons; Enter in the password box (or on a check box) logs in.
// Space in an empty user-name box opens the user list; Ctrl+Alt+F9 in that list opens
// the legacy user master after an administrator's login.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace raridi::users {

class FrmLogin : public QDialog
{
    Q_OBJECT

public:
    explicit FrmLogin(QWidget *parent = nullptr);

    // The login: true (and the dialog accepted) when the name and password are right.
    bool tryLogin();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void fillAutoCompleteLogin();
    void userNameChanged();
    void showUserList();
    bool leaveUserList();
    void openLegacyUserMaster();

    QComboBox *Combo1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QCheckBox *Check2 = nullptr; // Auto Complete
    QCheckBox *Check1 = nullptr; // Save Password
    QLineEdit *Text3 = nullptr;  // hidden: the chosen operator's number
    bool listValidating_ = false;
};

// The login step of the start-up: prepares the data file's operators (clear
// passwords hashed), then shows the login window over `parent`. True when an
// operator logged in (CurrentUser is set).
bool runLoginStep(QWidget *parent);

} // namespace raridi::users
