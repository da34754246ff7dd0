#pragma once
// The four account ledger screens on the ledger screen frame, the toolbar's account
// status chooser, and their registration.
//
//   FrmSAcstatus       student ledger: class, section and student lookups    mnuAdmission(8)
//   FrmMultiSAcstatus  a class's students in a list, the current one's ledger mnuAdmission(9)
//   FrmAcstatus        any ledger account                                    mnupartyacledger(0)
//   FrmEmpAcstatus     an employee's account                                 mnuEmployeemenu(13)

#include "accounts/ledgers/LedgerScreen.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QStringList>

namespace raridi::accounts {

inline constexpr const char *kStudentLedgerMenuKey = "mnuAdmission(8)";
inline constexpr const char *kMultiStudentLedgerMenuKey = "mnuAdmission(9)";
inline constexpr const char *kPartyLedgerMenuKey = "mnupartyacledger(0)";
inline constexpr const char *kEmployeeLedgerMenuKey = "mnuEmployeemenu(13)";
inline constexpr const char *kAccountStatusChooserKey = "ChooseAccountStatus";

// The print forms of report code "SAC".
inline constexpr int kStudentLedgerForm = 9;
inline constexpr int kPartyLedgerForm = 21;
inline constexpr int kEmployeeLedgerForm = 30;

class FrmSAcstatus : public LedgerScreen {
    Q_OBJECT
public:
    explicit FrmSAcstatus(QWidget *parent = nullptr);
    QString accountCode() const override;
    QString exportTitle() const override;
    LedgerKind ledgerKind() const override;

    QLineEdit *Text12 = nullptr; // class
    QLineEdit *Text13 = nullptr; // section
    QLineEdit *Text11 = nullptr; // student name
    QLineEdit *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr;
    QLineEdit *Text5 = nullptr; // the student's account
    QLineEdit *Text1 = nullptr, *Text2 = nullptr; // class and section codes

protected:
    void fillLedger() override;
    void setupGrid() override;
    QStringList extraPrintStatements() const override;
    QWidget *firstLookupBox() const override { return Text12; }

private:
    void ShowStudentLedgerDetails();
};

class FrmMultiSAcstatus : public LedgerScreen {
    Q_OBJECT
public:
    explicit FrmMultiSAcstatus(QWidget *parent = nullptr);
    QString accountCode() const override;
    QString exportTitle() const override;
    LedgerKind ledgerKind() const override;

    // The student list from the class and section boxes; the first student is shown.
    void FillClassStudentList();
    // The type-ahead search text (Label4).
    QString searchText() const;

    QLineEdit *Text12 = nullptr, *Text13 = nullptr, *Text11 = nullptr;
    QLineEdit *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr;
    QLineEdit *Text5 = nullptr, *Text1 = nullptr, *Text2 = nullptr;
    QLabel *Label4 = nullptr;
    ui::FlexGrid *MSHFlexGrid2 = nullptr;

protected:
    void fillLedger() override;
    void setupGrid() override;
    QStringList extraPrintStatements() const override;
    QWidget *firstLookupBox() const override { return Text12; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowMultiStudentLedgerDetails();
    void studentKey(int keyAscii);
    void searchList();
    void paintListCell(bool current);

    ui::LookupBox *classBox_ = nullptr;
    ui::LookupBox *sectionBox_ = nullptr;
    bool sectionByDoubleClick_ = false;
    int shownRow_ = -1;
};

// The ledger of one account chosen by its name (the party and the employee ledgers): the
// "&Ok" button beside the boxes, the account's code in the hidden Text1, whose change shows
// the account's particulars and takes the grid back to its headings.
class OneAccountLedger : public LedgerScreen {
    Q_OBJECT
public:
    QString accountCode() const override;

    QLineEdit *Text1 = nullptr; // the account

protected:
    using LedgerScreen::LedgerScreen;
    // After the screen's boxes: "&Ok" placed, the hidden account box, and the keys over the
    // name box, "&Ok" and the grid.
    void placeAccountBox(QLineEdit *nameBox);
    // After the name box's lookup: the account box's change wired; the frame finished.
    void finishAccountSetup();
    void setupGrid() override;
    // The particulars of the account in Text1 shown in the screen's boxes.
    virtual void showParticulars() = 0;
};

class FrmAcstatus : public OneAccountLedger {
    Q_OBJECT
public:
    explicit FrmAcstatus(QWidget *parent = nullptr);
    QString exportTitle() const override;
    LedgerKind ledgerKind() const override;

    QLineEdit *Text11 = nullptr; // account name
    QLineEdit *Text2 = nullptr, *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr;

protected:
    void fillLedger() override;
    QWidget *firstLookupBox() const override { return Text11; }
    void showParticulars() override;
};

class FrmEmpAcstatus : public OneAccountLedger {
    Q_OBJECT
public:
    explicit FrmEmpAcstatus(QWidget *parent = nullptr);
    QString exportTitle() const override;
    LedgerKind ledgerKind() const override;

    QLineEdit *Text18 = nullptr; // employee name
    QLineEdit *Text2 = nullptr, *Text5 = nullptr, *Text6 = nullptr;

protected:
    void fillLedger() override;
    QStringList extraPrintStatements() const override;
    QWidget *firstLookupBox() const override { return Text18; }
    void showParticulars() override;
};

// The eleven entries of the toolbar's account status chooser, and the registry key
// each one opens through (its menu item, whose rights it meets).
QStringList accountStatusEntries();
QStringList accountStatusKeys();
// "Pick a task" with the eleven entries; the picked one opens through its menu item.
void ChooseAccountStatus();

// The screens, the chooser and the print forms of the ledgers.
void registerLedgerScreens(ui::ScreenRegistry &registry);

} // namespace raridi::accounts
