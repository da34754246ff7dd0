#pragma once
// frmFeebillHF, "  Monthly Fee Bill Print [ Header / Footer ]": the five header and
// three footer lines of the printed bills (table MFBHF). A modal window opened by the
// school settings' "&Print Setting" and the class-wise bill print window's "&Setting".
//
// Controls: header lines Text1 .. Text5 (frame " Header "), footer lines Text6 ..
// Text8 (frame " Footer "), each at most 255 characters, letters typed in capitals;
// Accept Command2, Reject Command4. Enter moves on, Up arrow back; Esc on a button
// goes to the first line.

#include <QWidget>
#include <array>
#include <optional>
#include <functional>

class QLineEdit;
class QPushButton;

namespace raridi::ui {
class KeyRouter;
}

namespace raridi::fees {

class FrmFeebillHF : public QWidget {
    Q_OBJECT
public:
    explicit FrmFeebillHF(QWidget *parent = nullptr);

    void LoadBillHeaderFooter();
    void SaveBillHeaderFooter();

    std::function<void()> closeWindow;

private:
    std::array<QLineEdit *, 8> boxes_{};
    QPushButton *command2_ = nullptr, *command4_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    // The stamp of the lines shown (none: they could not be read).
    std::optional<qint64> shownStamp_;
};

// Shows the window modally over `parent` and returns when it has closed.
void ShowBillHeaderFooterWindow(QWidget *parent);

} // namespace raridi::fees
