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

    QLineEdit *Text1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    QLineEdit *Text4 = nullptr;
    QCheckBox *Check[4] = {};
    QListWidget *List1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    bool listValidating_ = false;
    bool filling_ = false;
};

} // namespace raridi::users
