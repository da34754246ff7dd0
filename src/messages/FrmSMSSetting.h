#pragma once
// The SMS gateway settings window (" SMS - Setting"), modal: Provider URL Text1, User
// Name Text2, Password Text3 (masked; always opens empty: blank keeps the stored
// password), Sender Id Text4, the three choices Check1 to Check3, Accept / Modify
// Command2, Delete Command3, Reject Command4. Opened from "SMS Setting" under that
// menu item's rights.

#include "ui/ScreenWidgetsFwd.h"
#include "ui/EntryMode.h"
#include <QDialog>
#include <optional>

namespace raridi::messages {

class FrmSMSSetting : public QDialog {
    Q_OBJECT
public:
    explicit FrmSMSSetting(QWidget *parent = nullptr);

    void ShowSmsSettings();
    void SaveSmsSettings();
    void DeleteSmsSettings();

    void reject() override; // the close box: closes without a question

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *text1_ = nullptr;
    QLineEdit *text2_ = nullptr;
    QLineEdit *text3_ = nullptr;
    QLineEdit *text4_ = nullptr;
    QCheckBox *check_[3] = {};
    ui::EntryMode mode_ = ui::EntryMode::New;
    QPushButton *command2_ = nullptr;
    QPushButton *command3_ = nullptr;
    QPushButton *command4_ = nullptr;
    // The stamp of the settings shown (0: none stored), which a save or delete must find.
    std::optional<qint64> shownStamp_;
};

void ShowSmsSettingWindow(QWidget *parent);

} // namespace raridi::messages
