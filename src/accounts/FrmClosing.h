#pragma once
// The year closing window (" Financial Year Closing"), modal, of the menu entry
// "Close Financial Year": the open year's branch and dates, the proposed next year,
// the six carry-forward options and Accept, which closes the year (ModClosing.h).
// Administrators with the entry's Entry right only, checked at opening and at Accept.

#include "accounts/ModClosing.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QDialog>

namespace raridi::accounts {

class FrmClosing : public QDialog {
    Q_OBJECT
public:
    // place: where the data files are (the installation's unless a test gives its own).
    explicit FrmClosing(QWidget *parent = nullptr, std::optional<ClosingPlace> place = std::nullopt);

    // Fills the window from the open data file (called when it is made).
    void ShowClosingDefaults();
    // Accept: the checks, the question, the run and its message.
    void CloseFinancialYear();
    // The options as ticked.
    ClosingOptions options() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rejectClicked();
    ClosingPlace place() const;

    std::optional<ClosingPlace> place_;
    QLineEdit *text1_ = nullptr;
    QLineEdit *text2_ = nullptr;
    ui::MaskedDateEdit *mask1_ = nullptr;
    ui::MaskedDateEdit *mask2_ = nullptr;
    ui::MaskedDateEdit *mask3_ = nullptr;
    ui::MaskedDateEdit *mask4_ = nullptr;
    QCheckBox *checks_[6] = {};
    QPushButton *command2_ = nullptr;
    QPushButton *command4_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
};

// Opens the window modally over `parent` after the rights check (a refusal is shown).
void OpenYearClosing(QWidget *parent);

} // namespace raridi::accounts
