#pragma once
// FrmDailyRegister: the one window in which a register of one day is shown (the daily
// fee and money receipt registers, today's accounts status, the day timetables). A
// filler computes the register, puts it into the grid and hands the window its kind,
// day and title:
//
//   auto *w = FrmDailyRegister::shared();                 // opened when it is not
//   showBookGrid(*w->MSHFlexGrid1, ...);                   // the grid
//   w->setRegister("MONEY RECEIPT", day, day.format("dd MMMM yyyy"), "Money Receipt Detail");
//
// The window keeps the kind and the day. Ctrl+D asks for another day and runs the
// day-book routine registered under the kind (picklists::registerDayBookRoutine),
// which refills the window; Esc asks "Reject  !!!" / "Are you Sure ?". Its "Report"
// menu: "Print" (Ctrl+P: the kind's own print when one is set, else the grid as text
// with the school's heading lines), "Export To Excel" (Ctrl+M), "Reset Col Width",
// "Exit". Print and export ask the filler's right check first.

#include "db/Date.h"

#include <QWidget>
#include <functional>

class QAction;
class QLabel;

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::output {

class FrmDailyRegister : public QWidget {
    Q_OBJECT
public:
    explicit FrmDailyRegister(QWidget *parent = nullptr);
    ~FrmDailyRegister() override;

    // The key it is opened under in the screen registry.
    static QString registryKey();
    // The one instance, opened (and brought to the front) when `open`; else null when
    // it is not open.
    static FrmDailyRegister *shared(bool open = true);

    // What the filler leaves: the kind (the caller tag of Ctrl+D), the day, its caption
    // and the title. `printAllowed` is asked before Print and Export To Excel.
    void setRegister(const QString &kind, const Date &day, const QString &dayCaption, const QString &title,
                     std::function<bool()> printAllowed = {});
    QString kind() const { return kind_; }
    Date day() const { return day_; }
    QString title() const;

    void changeDay();          // Ctrl+D
    void printRegister();      // Report > Print
    QString exportRegister();  // Report > Export To Excel; the file written
    void resetColumnWidths();  // Report > Reset Col Width
    QAction *action(const QString &name) const;

    ui::FlexGrid *MSHFlexGrid1 = nullptr;
    QLabel *Label2 = nullptr; // the day
    QLabel *Label4 = nullptr; // the title
    QLabel *Label6 = nullptr; // measures column widths

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString kind_;
    Date day_;
    std::function<bool()> printAllowed_;
    QList<QAction *> actions_;
    bool closing_ = false;
};

// The print of a register kind other than the grid as text ("DFEE RECEIPT": the day's
// receipt report), by kind; an empty function goes back to the grid as text.
void setDailyRegisterPrint(const QString &kind, std::function<void(const Date &day)> print);

} // namespace raridi::output
