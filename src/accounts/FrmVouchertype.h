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
    void addGroup(QComboBox *combo, QLineEdit *code, QListWidget *list);
    void takeBack(QListWidget *list, QComboBox *combo);
    void comboFocused(QComboBox *combo);
    void focusRefusal(const VoucherTypeRefusal &r);
    void deleteClicked();
    void rejectClicked();
    VoucherTypeEntry entry() const;

    masters::parts::Header header_;
    QLineEdit *text1_ = nullptr;
    QComboBox *combo1_ = nullptr;
    QLineEdit *text2_ = nullptr;
    QLineEdit *text3_ = nullptr;
    QLineEdit *text4_ = nullptr;
    QComboBox *combo2_ = nullptr;
    QLabel *oppositeLabel_ = nullptr;
    QComboBox *combo3_ = nullptr;
    QComboBox *combo4_ = nullptr;
    QComboBox *combo5_ = nullptr;
    QPushButton *command5_ = nullptr;
    QPushButton *command1_ = nullptr;
    QListWidget *list1_ = nullptr;
    QListWidget *list2_ = nullptr;
    masters::parts::EntryButtons buttons_; // Accept Command2, Delete Command3, Reject Command4
    QLineEdit *text5_ = nullptr;
    QLineEdit *text6_ = nullptr;
    QLineEdit *text7_ = nullptr;
    QLineEdit *text8_ = nullptr;
    QLineEdit *text11_ = nullptr;
    QCheckBox *typed_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    QLabel *label2_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
    bool showsSavedType_ = false; // the serial shown has a saved type
};

} // namespace raridi::accounts
