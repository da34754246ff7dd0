#pragma once
// The bulk SMS screen: the gateway boxes Text1 (address), Text2 (user name), Text3
// (password: empty, masked; blank sends with the stored one), Text4 (sender id), the
// numbers box Text6 and the message box Text5 (160 characters); the student list
// MSHFlexGrid1 on the tab "Student List" of SSTab1 (Space ticks the row, F3 all, F2
// by class, F4 with dues, F5 absentees, F6 by bus), the tick-all box Check1, the
// status label Label2, Send Command1, Clear Command2, Exit Command3. Send goes out as
// one request in the background; its outcome is told when it comes.

#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>

class QTabWidget;

namespace raridi::platform {
class HttpGet;
struct HttpResult;
} // namespace raridi::platform

namespace raridi::messages {

struct RecipientRow;

class Vq_FrmSendSMS : public QWidget {
    Q_OBJECT
public:
    explicit Vq_FrmSendSMS(QWidget *parent = nullptr);
    ~Vq_FrmSendSMS() override;

    void LoadSmsSettingsIntoSendScreen();
    void SendSmsToTickedNumbers();

    void ListAllSmsRecipients();
    void ListSmsRecipientsByClass();
    void ListSmsRecipientsWithDues();
    void ListAbsentSmsRecipients();
    void ListSmsRecipientsByBus();
    void ToggleSmsRecipientTick();
    void TickAllSmsRecipients();
    void CollectTickedMobileNumbers();

    bool requestRunning() const;

private:
    void fillList(const std::vector<RecipientRow> &rows, bool busList);
    void paintTick(int row, bool ticked);
    void sendClicked();
    void requestDone(const platform::HttpResult &r);
    // The outcome of a send on the status label and in a message box.
    void tellOutcome(const QString &outcome);
    void listByClassAndStatus(bool withDues);

    QString sealedPassword_;
    // The gateway row: the address Text1, the user name Text2, the password Text3 and the
    // sender id Text4.
    struct GatewayBoxes {
        QLineEdit *url = nullptr;
        QLineEdit *userName = nullptr;
        QLineEdit *password = nullptr;
        QLineEdit *senderId = nullptr;
    } gateway_;
    // The lists of the tabs: the students MSHFlexGrid1 with its tick-all box Check1, and
    // the employees MSHFlexGrid2.
    struct RecipientLists {
        ui::FlexGrid *students = nullptr;
        QCheckBox *tickAll = nullptr;
        ui::FlexGrid *employees = nullptr;
    } lists_;
    QPlainTextEdit *numbers_ = nullptr; // Text6
    QPlainTextEdit *message_ = nullptr; // Text5
    QLabel *status_ = nullptr;          // Label2
    QPushButton *send_ = nullptr;       // Command1
    platform::HttpGet *http_ = nullptr;
};

} // namespace raridi::messages
