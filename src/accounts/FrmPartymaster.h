#pragma once
// The account master's two windows, with the same controls under the same names:
//  - frmPartymaster1, the main-menu screen ("Party Account", "Salary Account" and "Fee
//    Account"): every account listed beside the entry boxes, following the name as it
//    is typed;
//  - frmPartymaster, the pop-up of the "+" buttons beside account boxes and of the
//    opening-balance drill-down: a modal window whose list appears on F2; it hands the
//    name of the account saved last back to the box that opened it.
//
// Controls: number Text1, creation date MaskEdBox1, name Text2, short name Text11,
// group Text15 (its number in the hidden Text9) with the add-group button Command5,
// address Text3 and Text4, city Text5, state Text6, phone Text7, mobile Text8,
// openings Text12 (credit) and Text13 (debit), Accept Command2, Delete Command3,
// Reject Command4; the number held in hidden Text16 (Text14 on the pop-up), the typed
// flag Check3; the list MSHFlexGrid3 in Frame10 with its search text Label2.

#include "accounts/ModPartymaster.h"
#include "masters/MasterWindowParts.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>
#include <array>

namespace raridi::accounts {

class AccountForm : public QWidget {
    Q_OBJECT
public:
    enum Mode { Popup = 0, MainMenu = 1 };
    AccountForm(Mode mode, const QString &menuKey, QWidget *parent = nullptr);

    Mode mode() const { return mode_; }
    QString menuKey() const { return menuKey_; }
    // The rights of another menu item (the main-menu screen opened from it).
    void setMenuKey(const QString &menuKey);
    // The name and number of the account saved last in this opening.
    QString lastSavedName() const { return lastSavedName_; }
    QString lastSavedCode() const { return lastSavedCode_; }
    // Shows the account of the number (the opening-balance drill-down).
    void showAccount(const QString &number);

    void SaveAccount();
    void DeleteAccount();
    void ShowAccountRecord();
    void ListAccounts();
    void ListAccountsInPopup();

    std::function<void()> closeWindow;
    void windowClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void applyRights();
    void fillGrid(bool byName);
    void deleteClicked();
    void rejectClicked();
    void focusField(masters::EntryField f);
    AccountEntry entry() const;
    QLineEdit *nameBox() const { return particulars_[0].box; }

    Mode mode_;
    QString menuKey_;
    QString lastSavedName_;
    QString lastSavedCode_;
    masters::parts::Header header_;
    // The boxes of Frame1, as the builder fills them: the number Text1 and the creation
    // date MaskEdBox1; the particulars, each with its field (name Text2 first, short name
    // Text11, address Text3 and Text4, city Text5, state Text6, phone Text7, mobile Text8);
    // the group Text15 with its number in the hidden Text9; the openings.
    QLineEdit *numberBox_ = nullptr;
    ui::MaskedDateEdit *date_ = nullptr;
    struct ParticularBox {
        QString AccountParticulars::*field;
        QLineEdit *box;
    };
    std::array<ParticularBox, 8> particulars_{};
    struct GroupBoxes {
        QLineEdit *name = nullptr; // Text15
        QLineEdit *code = nullptr; // Text9
    } group_;
    struct OpeningBoxes {
        QLineEdit *credit = nullptr; // Text12
        QLineEdit *debit = nullptr;  // Text13
    } opening_;
    ui::EntryMode entryMode_ = ui::EntryMode::New;
    // The stamp of the stored account as shown, or as this screen's last save left it
    // (db/TakeForChange.h); none while it shows a new entry.
    std::optional<qint64> shownStamp_;
    masters::parts::EntryButtons buttons_; // Accept Command2, Delete Command3, Reject Command4
    masters::parts::ListFrame list_;       // Frame10 with the grid MSHFlexGrid3 and the search Label2
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
};

// The main-menu screen.
class FrmPartymaster1 : public AccountForm {
    Q_OBJECT
public:
    explicit FrmPartymaster1(const QString &menuKey = QString::fromLatin1(kPartyAccountMenuKey),
                             QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

// The pop-up: modal, closed by Reject or its close box.
class FrmPartymaster : public masters::parts::ModalWindow {
    Q_OBJECT
public:
    explicit FrmPartymaster(QWidget *parent = nullptr);
    AccountForm *form() const { return form_; }
    QString lastSavedName() const { return form_->lastSavedName(); }

private:
    AccountForm *form_ = nullptr;
};

// The pop-up over `parent`, modally; the name of the account saved last (empty when
// none was saved).
QString runAccountPopup(QWidget *parent);
// The pop-up showing one account (the opening-balance line's drill-down).
void showAccountPopup(const QString &number, QWidget *parent);

} // namespace raridi::accounts
