#pragma once
// The fee month windows ("  Raridi Work Month"): FrmFeemonthmaster1, the main-menu
// screen with the list of all months beside the fields, and FrmFeemonthmaster, the
// modal pop-up of the fee-month "+" buttons, whose list shows on F2 and which hands
// the month saved last back to the caller's box.
//
// Controls: number box Text1, Name Text2, From MaskEdBox1, To MaskEdBox2, Due
// MaskEdBox3, Accept/Modify Command2, Delete Command3, Reject Command4, hidden Text7
// (the number held) and Check3 (a number was typed), list Frame10 with MSHFlexGrid3
// and the search label Label2.

#include "fees/ModFeemonthmaster.h"
#include "masters/MasterWindowParts.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace raridi::ui {
class FlexGrid;
class KeyRouter;
class MaskedDateEdit;
} // namespace raridi::ui

namespace raridi::fees {

class FeeMonthForm : public QWidget {
    Q_OBJECT
public:
    enum Mode { Popup = 0, MainMenu = 1 };
    explicit FeeMonthForm(Mode mode, QWidget *parent = nullptr);

    Mode mode() const { return mode_; }
    QString lastSavedName() const { return lastSavedName_; }

    void SaveFeeMonth();
    void DeleteFeeMonth();
    void ShowFeeMonth();
    void FillFeeMonthList();
    void ListFeeMonths();

    std::function<void()> closeWindow;
    void windowClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    bool toDateAcceptable();
    void deleteClicked();
    void rejectClicked();
    void focusField(EntryField f);
    void clearDate(ui::MaskedDateEdit *box);

    Mode mode_;
    QString lastSavedName_;
    masters::parts::Header header_;
    QLineEdit *text1_ = nullptr;
    QLineEdit *text2_ = nullptr;
    ui::MaskedDateEdit *mask1_ = nullptr;
    ui::MaskedDateEdit *mask2_ = nullptr;
    ui::MaskedDateEdit *mask3_ = nullptr;
    QLineEdit *text7_ = nullptr;
    QCheckBox *check3_ = nullptr;
    QPushButton *command2_ = nullptr;
    QPushButton *command3_ = nullptr;
    QPushButton *command4_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    QLabel *label2_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
};

// The main-menu screen.
class FrmFeemonthmaster1 : public FeeMonthForm {
    Q_OBJECT
public:
    explicit FrmFeemonthmaster1(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

// The pop-up: modal, closed by Reject or its close box.
class FrmFeemonthmaster : public masters::parts::ModalWindow {
    Q_OBJECT
public:
    explicit FrmFeemonthmaster(QWidget *parent = nullptr);
    FeeMonthForm *form() const { return form_; }
    QString lastSavedName() const { return form_->lastSavedName(); }

private:
    FeeMonthForm *form_ = nullptr;
};

// The pop-up over `parent`: the name of the month saved last in it (empty when none).
QString RunFeeMonthPopup(QWidget *parent);

} // namespace raridi::fees
