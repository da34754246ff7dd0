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
#include "common/PrefixedNumberBox.h"
#include "masters/MasterWindowParts.h"
#include "ui/EntryMode.h"
#include "ui/SaveStep.h"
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

    int typeButtonCount() const { return int(typePanel_.buttons.size()); }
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
    // The number of a new voucher whose opening could not read it, nor its type: the
    // types read again, the type the menu opens with chosen, and its next number taken.
    ui::NumberTaken takeNumberAfterOpening();
    // The number box with the type's prefix and start number, and the typed flag.
    common::PrefixedNumberBox numberBox() const;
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
    // The stamp of the stored voucher as this screen loaded it, or as its last save left
    // it (db/TakeForChange.h); none while it shows no stored voucher.
    std::optional<qint64> shownStamp_;
    bool dirty_ = false;
    bool closed_ = false;
    bool quiet_ = false; // a type set without a new number (a shown voucher's type)
    QString previousType_;
    QString previousName_;

    // The boxes of the screen, by panel; each builder fills its panel's.
    // The header: the type Text20, the number Text1, the date MaskEdBox1 and the mode of
    // payment Text23.
    struct HeaderBoxes {
        QLineEdit *type = nullptr;
        QLineEdit *number = nullptr;
        ui::MaskedDateEdit *date = nullptr;
        QLineEdit *payMode = nullptr;
    };
    // The cheque strip Picture2, shown for a mode other than cash: the number Text2, the
    // date MaskEdBox2, the bank Text3, the amount Text4 and the clear date MaskEdBox3.
    struct ChequeBoxes {
        QLineEdit *number = nullptr;
        ui::MaskedDateEdit *date = nullptr;
        QLineEdit *bank = nullptr;
        QLineEdit *amount = nullptr;
        ui::MaskedDateEdit *clearDate = nullptr;
    };
    // One box of the line entry in the panel that the entry type's layout shows, hides
    // and moves.
    struct LineColumn {
        QWidget *panel = nullptr;
        QLineEdit *box = nullptr;
    };
    // The line entry: Cr/Dr (Picture6, Text21), the party (Picture7, Text5, its code in
    // the hidden Text13), the Cr amount (Picture8, Text6) and the Dr amount (Picture9,
    // Text7, its caption Label14_12).
    struct LineEntry {
        LineColumn side;
        LineColumn party;
        LineColumn cr;
        LineColumn dr;
        QLineEdit *partyCode = nullptr;
        QLabel *drCaption = nullptr;
    };
    // The line grid MSHFlexGrid1 with the count Label10 and the totals Label21 (Cr) and
    // Label4 (Dr).
    struct LinesPanel {
        ui::FlexGrid *grid = nullptr;
        QLabel *count = nullptr;
        QLabel *crTotal = nullptr;
        QLabel *drTotal = nullptr;
    };
    // The F2 list: the frame Frame10, its grid MSHFlexGrid3 and search label Label5.
    struct VoucherList {
        QWidget *frame = nullptr;
        ui::FlexGrid *grid = nullptr;
        QLabel *search = nullptr;
    };
    // The type in hidden boxes: its number Text10, entry type Text12, prefix Text18 and
    // start number Text19.
    struct TypeHeld {
        QLineEdit *number = nullptr;
        QLineEdit *entryType = nullptr;
        QLineEdit *prefix = nullptr;
        QLineEdit *startNumber = nullptr;
    };
    // The number held for this desktop (Text17) and the typed flag Check3.
    struct NumberHold {
        QLineEdit *held = nullptr;
        QCheckBox *typed = nullptr;
    };
    // The type buttons Command7 on the sheet Picture3, seen through the window Picture4
    // two rows high, scrolled by VScroll1; each button's type name, a space and its number
    // (the list Text15), and its shortcut (List1 / List2).
    struct TypePanel {
        QWidget *window = nullptr;
        QWidget *sheet = nullptr;
        QScrollBar *scroll = nullptr;
        std::vector<QPushButton *> buttons;
        QStringList names;
        std::vector<VoucherShortcut> shortcuts;
    };

    // The builders of the panels, in the order the constructor runs them.
    void buildTypeWindow();
    void buildHeader();
    void buildChequeStrip();
    QPushButton *buildLineEntry();
    void buildLines();
    void buildList();
    void buildLookups();
    void connectKeys();

    HeaderBoxes header_;
    ChequeBoxes cheque_;
    LineEntry line_;
    LinesPanel lines_;
    QLineEdit *remarks_ = nullptr;         // Text11
    masters::parts::EntryButtons buttons_; // Command2, Command3, Command4
    VoucherList list_;
    TypeHeld typeHeld_;
    NumberHold numberHold_;
    TypePanel typePanel_;
    ui::KeyRouter *keys_ = nullptr;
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
