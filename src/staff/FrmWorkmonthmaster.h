#pragma once
// The work month windows ("  Raridi Work Month"): FrmWorkmonthmaster1, the main-menu
// screen with the list of all work months beside the fields, and FrmWorkmonthmaster,
// the modal pop-up of the work month "+" buttons, whose list shows on F2. The pop-up
// hands nothing back: the opener's box keeps its text.
//
// Controls: number Text1, Name Text2, From MaskEdBox1, To MaskEdBox2, Total Days
// Text3, N.Sunday Text4, Holidays Text5, Work Days Text6 (Text3, Text4, Text6 read
// only), Accept/Modify Command2, Delete Command3, Reject Command4, hidden Text7 (the
// number held) and Check3 (a number was typed), list Frame10 with MSHFlexGrid3 and the
// search label Label2.

#include "staff/ModWorkmonthmaster.h"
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

namespace raridi::staff {

class WorkMonthForm : public QWidget {
    Q_OBJECT
public:
    enum Mode { Popup = 0, MainMenu = 1 };
    explicit WorkMonthForm(Mode mode, QWidget *parent = nullptr);

    Mode mode() const { return mode_; }

    void SaveWorkMonth();
    void DeleteWorkMonth();
    void LoadWorkMonth();
    void ListWorkMonths();
    void ListWorkMonthsInPopup();
    void CountWorkMonthDays();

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
    void focusField(masters::EntryField f);
    void clearDate(ui::MaskedDateEdit *box);
    void recomputeWorkDays();

    Mode mode_;
    masters::parts::Header header_;
    QLineEdit *text1_ = nullptr;
    QLineEdit *text2_ = nullptr;
    ui::MaskedDateEdit *mask1_ = nullptr;
    ui::MaskedDateEdit *mask2_ = nullptr;
    QLineEdit *text3_ = nullptr;
    QLineEdit *text4_ = nullptr;
    QLineEdit *text5_ = nullptr;
    QLineEdit *text6_ = nullptr;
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
class FrmWorkmonthmaster1 : public WorkMonthForm {
    Q_OBJECT
public:
    explicit FrmWorkmonthmaster1(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

// The pop-up: modal, closed by Reject or its close box.
class FrmWorkmonthmaster : public masters::parts::ModalWindow {
    Q_OBJECT
public:
    explicit FrmWorkmonthmaster(QWidget *parent = nullptr);
    WorkMonthForm *form() const { return form_; }

private:
    WorkMonthForm *form_ = nullptr;
};

// The pop-up over `parent`, modal.
void RunWorkMonthPopup(QWidget *parent);

} // namespace raridi::staff
