#pragma once
// Vq_FrmOperatorGroup: the operator groups, each a number, a name and the rights tree
// of what its members may do (a ticked node is a right, an unticked one withheld).

#include "ui/EntryMode.h"
#include "users/ModOperator.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace raridi::ui {
class KeyRouter;
}

namespace raridi::users {

class RightsTreeWidget;

class FrmOperatorGroup : public QWidget
{
    Q_OBJECT

public:
    explicit FrmOperatorGroup(QWidget *parent = nullptr);
    ~FrmOperatorGroup() override;

    void ShowOperatorGroup();
    void SaveOperatorGroup();
    void DeleteOperatorGroup();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void numberChanged();
    // The next number held into the number box (users::offerNextNumber).
    void offerNextNumber();
    bool leaveNumber();
    void escapeNumber();
    void rejectScreen();
    void releaseReservation();

    Viewer viewer_;
    ui::KeyRouter *keys_ = nullptr;
    bool released_ = false;

    QLineEdit *Text1 = nullptr;  // number
    QLineEdit *Text2 = nullptr;  // name
    QLineEdit *Text7 = nullptr;  // hidden: reserved number
    QCheckBox *Check1 = nullptr; // hidden: changed flag
    QCheckBox *Check2 = nullptr; // hidden: number typed
    ui::EntryMode mode_ = ui::EntryMode::New;
    QPushButton *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    RightsTreeWidget *TreeView1 = nullptr;
};

} // namespace raridi::users
