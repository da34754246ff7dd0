#pragma once
// Vq_FrmOperator: the operators (user name, new password, group, management person's
// account, behaviour flags, receipt numbering) with the rights tree of what the
// operator's group leaves. Stored passwords are never shown: the password boxes
// take a new password, and stay blank to keep the stored one.

#include "ui/EntryMode.h"
#include "users/ModOperator.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace raridi::ui {
class KeyRouter;
class MaskedDateEdit;
}

namespace raridi::users {

class RightsTreeWidget;

class FrmOperator : public QWidget
{
    Q_OBJECT

public:
    explicit FrmOperator(QWidget *parent = nullptr);
    ~FrmOperator() override;

    void ShowOperator();
    void SaveOperator();
    void DeleteOperator();
    void BuildOperatorRightsTree();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void numberChanged();
    // The next number held into the number box (users::offerNextNumber).
    void offerNextNumber();
    void handleNumberKey(int key);
    void browse(bool forward);
    bool numberReservationCheck();
    bool dateCheck();
    bool resolveGroup();
    bool resolveAccount();
    void pickGroup();
    void pickAccount();
    void showOperatorList();
    void rejectScreen();
    void releaseReservation();
    OperatorRecord entered() const;

    Viewer viewer_;
    ui::KeyRouter *keys_ = nullptr;
    bool showing_ = false;
    bool released_ = false;

    QLineEdit *Text1 = nullptr;   // number
    ui::MaskedDateEdit *MaskEdBox1 = nullptr;
    QLineEdit *Text2 = nullptr;   // user name
    QLineEdit *Text3 = nullptr;   // new password
    QLineEdit *Text4 = nullptr;   // new password again
    QLabel *Label3 = nullptr;     // "Password" / "New Password"
    QLineEdit *Text5 = nullptr;   // group name
    QLineEdit *Text6 = nullptr;   // account name
    QLineEdit *Text7 = nullptr;   // hidden: reserved number
    QLineEdit *Text8 = nullptr;   // hidden: group number
    QLineEdit *Text9 = nullptr;   // hidden: account code
    QLineEdit *Text10 = nullptr;  // hidden: viewer's level
    QLineEdit *Text11 = nullptr;  // hidden: list query
    QCheckBox *Check1 = nullptr;  // hidden: changed flag
    // The operator's options, Check3 to Check10, each with its field of the record.
    struct OptionBox {
        bool OperatorRecord::*field;
        QCheckBox *box;
    };
    std::array<OptionBox, 8> options_{};
    QLineEdit *TxtRcpstartno = nullptr;
    QLineEdit *TxtAdjprefix = nullptr;
    QGroupBox *Frame3 = nullptr;
    ui::EntryMode mode_ = ui::EntryMode::New;
    QPushButton *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    RightsTreeWidget *TreeView1 = nullptr;
};

} // namespace raridi::users
