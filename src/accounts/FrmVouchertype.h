#pragma once
// The voucher type screen: a type's serial number, name, entry type, start number,
// prefix, shortcut key and opposite account, and the account groups allowed on the
// credit and the debit side of its vouchers, edited on the screen until Accept.
//
// Controls: serial Text1, entry type Combo1 (code in hidden Text5), name Text2, start
// number Text3, prefix Text4, shortcut Combo2, opposite account Combo3 (code in hidden
// Text6) with its label Label14_3, credit groups Combo4 (Text7), "Ok" Command5 and
// List1, debit groups Combo5 (Text8), "Ok" Command1 and List2; Accept Command2, Delete
// Command3, Reject Command4; the number held in hidden Text11; the list of types
// MSHFlexGrid3 in Frame10 with its search text Label2.

#include "accounts/ModVouchertype.h"
#include "common/Combo.h"
#include "masters/MasterWindowParts.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>

namespace raridi::accounts {

class FrmVouchertype : public QWidget {
    Q_OBJECT
public:
    explicit FrmVouchertype(QWidget *parent = nullptr);

    void SaveVoucherType();
    void DeleteVoucherType();
    void ShowVoucherTypeRecord();
    void ApplyVoucherEntryType();
    void ListVoucherTypes();
    static void FillShortcutKeyList(QComboBox *combo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    // The account groups allowed on one side of the type's vouchers: the group box (its
    // code in a hidden box), its "Ok" button and the list of the groups taken.
    struct GroupSide {
        QComboBox *combo = nullptr;
        QPushButton *ok = nullptr;
        QListWidget *list = nullptr;
        QLineEdit *code = nullptr;
    };

    void addGroup(const GroupSide &side);
    void takeBack(const GroupSide &side);
    void comboFocused(QComboBox *combo);
    // A refusal as the save step shows it (the entry type cleared first where it says so).
    masters::parts::SaveStop refusalStop(const VoucherTypeRefusal &r);
    void focusField(VoucherTypeField f);
    void deleteClicked();
    void rejectClicked();
    VoucherTypeEntry entry() const;

    masters::parts::Header header_;
    QLineEdit *text1_ = nullptr;
    common::CodedCombo entryType_; // Combo1, its code Text5
    QLineEdit *text2_ = nullptr;
    QLineEdit *text3_ = nullptr;
    QLineEdit *text4_ = nullptr;
    QComboBox *combo2_ = nullptr;
    QLabel *oppositeLabel_ = nullptr;
    common::CodedCombo opposite_;                  // Combo3, its code Text6
    GroupSide credit_;                     // Combo4, Command5, List1, Text7
    GroupSide debit_;                      // Combo5, Command1, List2, Text8
    masters::parts::EntryButtons buttons_; // Accept Command2, Delete Command3, Reject Command4
    masters::parts::ListFrame list_;       // Frame10 with the grid MSHFlexGrid3; the search Label2
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
    bool showsSavedType_ = false; // the serial shown has a saved type
    // The stamp of the saved type as shown, or as this screen's last save left it
    // (db/TakeForChange.h); none while it shows no saved type.
    std::optional<qint64> shownStamp_;
};

} // namespace raridi::accounts
