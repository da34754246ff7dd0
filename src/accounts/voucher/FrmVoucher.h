#pragma once
// The multi-voucher entry screen: vouchers of every voucher type on one screen.
//
// From the top: the type buttons (Picture4 showing two rows of the sheet Picture3 with
// Command7_<i>, scroll bar VScroll1), the type Text20, number Text1 and date
// MaskEdBox1, the mode of payment Text23 with the cheque strip Picture2 (Text2,
// MaskEdBox2, Text3, Text4, MaskEdBox3), the line entry (Cr/Dr Text21, party Text5 with
// its code Text13, Cr amount Text6, Dr amount Text7, Ok Command1), the line grid
// MSHFlexGrid1 with the count Label10 and the totals Label21 (Cr) and Label4 (Dr), the
// remarks Text11 and the buttons Accept Command2, Print Preview Command5, Delete
// Command3, Reject Command4. F2 in the number box shows the list Frame10 (grid
// MSHFlexGrid3, search label Label5). Hidden state: type number Text10, entry type
// Text12, prefix Text18, start number Text19, held number Text17, typed flag Check3.
//
// The screen answers to the voucher type shortcut keys (Ctrl, Alt, Shift and plain
// lookups) from every control.

#include "accounts/VoucherEntryHelpers.h"
#include "accounts/voucher/ModVoucher.h"
#include "ui/EntryMode.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>
#include <vector>

class QScrollBar;

namespace raridi::accounts {

class FrmVoucher : public QWidget, public VoucherEntryView {
    Q_OBJECT
public:
    explicit FrmVoucher(QWidget *parent = nullptr);
    ~FrmVoucher() override;

    // Opening from the menu (the remembered type, else the first) and for a type of
    // the voucher menu; showing a stored voucher (from a ledger line).
    void OpenForMenu();
    void OpenForType(const QString &typeName);
    void OpenForVoucher(const QString &number);

    // The screen's operations.
    void SaveVoucher();
    void AddVoucherLine();
    void EditVoucherLine();
    void ShowVoucher();
    void DeleteVoucher();
    void ListVouchers();
    void PrintVoucher();
    void ApplyVoucherEntryLayout();
    void SuggestBalancingLine();
    void ApplyLineSideChoice();
    void HighlightVoucherTypeButton();

    // Shortcut lookups (the key code is a virtual-key code: 65-90 letters, 112-123 F1-F12 ...).
    void ApplyCtrlTypeShortcut(int keyCode);
    void ApplyPlainTypeShortcut(int keyCode);
    void ClickShiftVoucherShortcut(int keyCode);
    void ClickAltVoucherShortcut(int keyCode);

    int typeButtonCount() const { return int(buttons_.size()); }
    void windowClosing();

    // VoucherEntryView
    QString entryTypeCode() const override;
    QString voucherTypeNumber() const override;
    QString lineSide() const override;
    QString typeButtonText(int index) const override;
    void setTypeButtonColour(int index, const QColor &colour) override;
    int typeButtonHeight() const override;
    int visibleHeight() const override;
    int scrollValue() const override;
    void setPanelTop(int top) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildVoucherTypePanel();
    void typeButtonClicked(int index);
    bool confirmTypeSwitch();
    void typeNumberChanged();
    void loadType(bool reserve);
    void takeNextNumber();
    void numberChanged();
    bool leaveNumber();
    void showStoredType(qint64 type);
    // Shows the type by name (without a lookup) and sets its number, which loads it.
    void setType(const VoucherTypeInfo &t);
    // Accept as the screen now allows it, the focus in the mode of payment.
    void readyForEntry();
    void updateAcceptState();
    void setupLineGrid(int entryType);
    void setTotals(Money cr, Money dr, int count);
    Money crTotal() const;
    Money drTotal() const;
    int lineCount() const;
    void goToGrid();
    void openPartyList();
    void applyShortcut(const QString &modifier, int keyCode);
    bool formKeyDown(QKeyEvent *k);
    VoucherEntry entryFromScreen() const;
    void focusField(VoucherField f);
    QString rightsKey() const;

    ui::EntryMode mode_ = ui::EntryMode::New;
    bool dirty_ = false;
    bool closed_ = false;
    bool quiet_ = false; // a type set without a new number (a shown voucher's type)
    QString previousType_;
    QString previousName_;

    QLineEdit *text1_ = nullptr;
    ui::MaskedDateEdit *mask1_ = nullptr;
    QLineEdit *text20_ = nullptr;
    QLineEdit *text23_ = nullptr;
    QWidget *picture2_ = nullptr;
    QLineEdit *text2_ = nullptr;
    ui::MaskedDateEdit *mask2_ = nullptr;
    QLineEdit *text3_ = nullptr;
    QLineEdit *text4_ = nullptr;
    ui::MaskedDateEdit *mask3_ = nullptr;
    QWidget *picture6_ = nullptr;
    QWidget *picture7_ = nullptr;
    QWidget *picture8_ = nullptr;
    QWidget *picture9_ = nullptr;
    QLineEdit *text21_ = nullptr;
    QLineEdit *text5_ = nullptr;
    QLineEdit *text13_ = nullptr;
    QLineEdit *text6_ = nullptr;
    QLineEdit *text7_ = nullptr;
    QLabel *label14_12_ = nullptr;
    QPushButton *command1_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    QWidget *picture5_ = nullptr;
    QLabel *label10_ = nullptr;
    QLabel *label21_ = nullptr;
    QLabel *label4_ = nullptr;
    QLineEdit *text11_ = nullptr;
    QPushButton *command2_ = nullptr;
    QPushButton *command5_ = nullptr;
    QPushButton *command3_ = nullptr;
    QPushButton *command4_ = nullptr;
    QWidget *frame10_ = nullptr;
    ui::FlexGrid *grid3_ = nullptr;
    QLabel *label5_ = nullptr;
    QLineEdit *text10_ = nullptr;
    QLineEdit *text12_ = nullptr;
    QLineEdit *text17_ = nullptr;
    QLineEdit *text18_ = nullptr;
    QLineEdit *text19_ = nullptr;
    QCheckBox *check3_ = nullptr;
    QWidget *picture4_ = nullptr;
    QWidget *picture3_ = nullptr;
    QScrollBar *vscroll1_ = nullptr;
    std::vector<QPushButton *> buttons_; // Command7
    QStringList text15_;                 // each button's type name, a space and its number
    std::vector<VoucherShortcut> shortcuts_; // List1 / List2
    ui::KeyRouter *keys_ = nullptr;
    ui::LookupBox *typeLookup_ = nullptr;
    ui::LookupBox *partyLookup_ = nullptr;
};

// The voucher screen of the menu, in the front panel (a new voucher of the type used
// last); of a voucher menu item (its caption the type's name, its Tag the type's
// number and the rights withheld); and of a ledger line (the voucher shown in a
// modal screen of its own).
QWidget *OpenVoucherEntry(const QString &number, QWidget *caller, int mode);
void OpenVoucherEntryForType(const QString &typeName, const QString &tag);

// Registers the screen, the voucher menu's opener, the document opener of voucher
// references and the print form.
void registerVoucherEntry();

} // namespace raridi::accounts
