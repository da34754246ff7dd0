#pragma once
// The school holidays window ("  Raridi Holidays"): one period per number, with its
// reason, first and last date and number of days. Opened modally (ShowHolidaysWindow)
// from the menu item "Raridi Holidays" and from the task picker's "RARIDI HOLIDAYS",
// both under that menu item's rights.
//
// Controls: number box Text1, From Date MaskEdBox1, To Date MaskEdBox2, Total Days
// Text3 (filled by the window), Reason Text2 (with the note keys), Accept Command2,
// Delete Command3, Reject Command4, hidden Text4 (the number held), and the list
// panel Frame10 with Label2 and MSHFlexGrid3, shown by F2 in the number box.

#include "ui/ScreenWidgetsFwd.h"
#include "masters/MasterWindowParts.h"
#include "masters/ModSholidays.h"

#include <QWidget>

namespace raridi::masters {

class FrmSholidays : public QWidget {
    Q_OBJECT
public:
    explicit FrmSholidays(QWidget *parent = nullptr);

    void SaveHoliday();
    void DeleteHoliday();
    void ShowHoliday();
    void ListHolidays();
    void CountHolidayDays();

    // The window closes: the number held is given up, the focus highlight cleared.
    void windowClosing();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    bool toDateAcceptable();
    void focusField(EntryField f);
    void deleteClicked();
    void rejectClicked();
    void clearDate(ui::MaskedDateEdit *box);

    parts::Header header_;
    ui::EntryMode mode_ = ui::EntryMode::New; // Stored: the number shown is a stored period
    // The stamp of the stored period as shown, or as this window's last save left it
    // (db/TakeForChange.h); none while it shows a new period.
    std::optional<qint64> shownStamp_;
    QLineEdit *text1_ = nullptr;
    ui::MaskedDateEdit *mask1_ = nullptr;
    ui::MaskedDateEdit *mask2_ = nullptr;
    QLineEdit *text3_ = nullptr;
    QLineEdit *text2_ = nullptr;
    QLineEdit *text4_ = nullptr;
    parts::EntryButtons buttons_; // Accept, Delete, Reject
    parts::ListFrame list_;       // the list F2 shows
    ui::KeyRouter *keys_ = nullptr;
    parts::RecordNumberBox *number_ = nullptr;
};

// Shows the holidays window modally over `parent` and returns when it has closed
// (Reject or its close box; Esc does not close it).
void ShowHolidaysWindow(QWidget *parent);

} // namespace raridi::masters
