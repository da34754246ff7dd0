#pragma once
// The fee receipt's page setup VQ_FrmFrcptPoption (" Print Preview [ Fee Receipt ]"):
// page width, page height and line height kept per desktop (settings "SMReceipt":
// "FWidth" 1150, "Fheight" 1000, "LHeight" 30). Preview stores what was changed;
// Reject stores nothing. No screen opens it yet.

#include "ui/ScreenWidgetsFwd.h"

#include <QDialog>

namespace raridi::fees {

class VQ_FrmFrcptPoption : public QDialog {
    Q_OBJECT
public:
    explicit VQ_FrmFrcptPoption(QWidget *parent = nullptr);
    bool rejected() const;
    void Preview();

private:
    QLineEdit *text1_ = nullptr, *text2_ = nullptr, *text3_ = nullptr, *text4_ = nullptr, *text5_ = nullptr,
              *text6_ = nullptr;
    QCheckBox *check1_ = nullptr;
    QPushButton *command2_ = nullptr, *command4_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
};

} // namespace raridi::fees
