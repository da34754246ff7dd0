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
    // A year's boxes: its branch name and its first and last dates.
    struct YearBoxes {
        QLineEdit *branch = nullptr;
        ui::MaskedDateEdit *from = nullptr;
        ui::MaskedDateEdit *to = nullptr;
    };
    YearBoxes current_; // the open year: Text1, MaskEdBox1, MaskEdBox2 (shown, not typed)
    YearBoxes next_;    // the next year: Text2, MaskEdBox3, MaskEdBox4
    QCheckBox *checks_[6] = {};
    ui::KeyRouter *keys_ = nullptr;
    QString reopenError_; // why the open year could not be opened again after the run
};

// Opens the window modally over `parent` after the rights check (a refusal is shown).
void OpenYearClosing(QWidget *parent);

} // namespace raridi::accounts
