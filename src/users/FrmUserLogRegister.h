#pragma once
// FrmUserLogRegister: the audit rows of Userlog for a date period, in a grid that can
// be exported to a spreadsheet. Shown modally by ShowUserLogRegister.

#include "db/Date.h"

#include <QDialog>

class QLabel;

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::users {

class FrmUserLogRegister : public QDialog
{
    Q_OBJECT

public:
    explicit FrmUserLogRegister(QWidget *parent = nullptr);

    // Fills the title and the grid for the period (a failing query leaves the
    // headings and one empty row).
    void fill(const Date &from, const Date &to);
    // "Export To Excel": the grid with the title; the workbook's path ("" when none).
    QString exportToExcel();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    QLabel *Label4 = nullptr;
    ui::FlexGrid *MSHFlexGrid1 = nullptr;
};

// Asks for the date period and shows the register modally; nothing when the period
// is cancelled.
void ShowUserLogRegister(QWidget *parent = nullptr);

} // namespace raridi::users
