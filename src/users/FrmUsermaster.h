#pragma once
// The legacy user master: an older list of login users (table [user]) with four
// action rights and eighteen module permissions, which nothing else reads. Reached
// only from the login window's user list, after an administrator has logged in.
// Stored passwords are never shown: a blank password keeps the stored one.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace raridi::users {

struct LegacyUser;

class FrmUsermaster : public QDialog
{
    Q_OBJECT

public:
    explicit FrmUsermaster(QWidget *parent = nullptr);

    void ResetLegacyUserScreen();
    void SaveLegacyUser();
    void ShowLegacyUser(const QString &userName);
    void DeleteLegacyUser();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    void defaultRights();
    void fillUserList();
    void clearBoxes();
    LegacyUser entered() const;
    void paintButton(QPushButton *b, bool focused);
    // An entry of the user-name list chosen: another user than the one shown is shown (after
    // asking, when the clerk has typed or ticked something since the screen was last shown or
    // cleared); the user shown chosen again changes nothing.
    void userChosen(int index);

    // The user's name Text1, the list of users Combo1 that Space opens over it, and the
    // chosen user's number (hidden Text4).
    struct NameBoxes {
        QLineEdit *typed = nullptr;
        QComboBox *list = nullptr;
        QLineEdit *number = nullptr;
    } name_;
    // The password Text2 and its second typing Text3.
    struct PasswordBoxes {
        QLineEdit *password = nullptr;
        QLineEdit *verify = nullptr;
    } passwords_;
    QCheckBox *rights_[4] = {};      // Check1 to Check4: Entry, Modify, Delete, Print
    QListWidget *modules_ = nullptr; // List1
    bool listValidating_ = false;
    bool filling_ = false;
    QString shownUser_;   // the user the boxes were filled from; empty for a new one
    bool edited_ = false; // the clerk typed or ticked something since then
};

} // namespace raridi::users
