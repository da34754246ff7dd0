#pragma once
// The reminder messages window ("  Reminder Message"), modal: number Text1 (its hold in
// the hidden Text6, typed flag Check2), Msg Date MaskEdBox1, Type Text12 (Enter on a
// blank box or a double-click offers the four kinds), Message Text2, Accept / Modify
// Command2, Delete Command3 (asks twice), Reject Command4, and the list Frame10 /
// MSHFlexGrid3 / Label2 that F2 in the number box opens.
//
// FrmRemmessage: the pop-up after login with the messages of the next ten days under
// a "DID YOU KNOW" banner; Esc closes it.

#include "ui/ScreenWidgetsFwd.h"
#include "masters/MasterWindowParts.h"

#include <QDialog>
#include <QWidget>

namespace raridi::messages {

class FrmRMSG : public QWidget {
    Q_OBJECT
public:
    explicit FrmRMSG(QWidget *parent = nullptr);

    void SaveReminderMessage();
    void DeleteReminderMessage();
    void ShowReminderMessage();
    void ListReminderMessages();
    void windowClosing();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void focusField(masters::EntryField f);
    void pickType();

    ui::EntryMode mode_ = ui::EntryMode::New;
    // The stamp of the stored message as shown, or as this window's last save left it
    // (db/TakeForChange.h); none while it shows a new message.
    std::optional<qint64> shownStamp_;
    QLineEdit *numberBox_ = nullptr;       // Text1
    ui::MaskedDateEdit *date_ = nullptr;   // MaskEdBox1
    QLineEdit *type_ = nullptr;            // Text12
    QPlainTextEdit *message_ = nullptr;    // Text2
    masters::parts::EntryButtons buttons_; // Accept, Delete, Reject
    masters::parts::ListFrame list_;       // Frame10 with MSHFlexGrid3 and the search Label2
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
};

// Shows the window modally over `parent` (the menu item's opening).
void ShowReminderWindow(QWidget *parent);

class FrmRemmessage : public QDialog {
    Q_OBJECT
public:
    explicit FrmRemmessage(QWidget *parent = nullptr);
    ui::FlexGrid *grid() const { return grid_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ui::FlexGrid *grid_ = nullptr;
};

// The messages dated today to ten days ahead in FrmRemmessage, modally; nothing
// shown when there are none. Returns when the window is closed.
void ShowTodaysReminders(QWidget *parent);

} // namespace raridi::messages
