#pragma once
// FrmStockStatus: the stock list window (one shared instance). It shows one of the
// stock lists at a time under its title (Label1), row by row in a read-only grid
// (MSHFlexGrid1), and prints it as text or exports it to a spreadsheet from its
// "&Report" menu (mnuPreview "Print" Ctrl+P, mnuexpexcel "Export To Excel" Ctrl+M,
// mnuQuit "&Quit"). Esc asks and closes. Printing and export need the Print right of
// "Opening Stock", whose rights the lists follow.
//
// ChooseStockReport: the stock chooser behind the toolbar's stock button.

#include "stock/ModStockstatus.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>

namespace raridi::stock {

class FrmStockStatus : public QWidget {
    Q_OBJECT
public:
    explicit FrmStockStatus(QWidget *parent = nullptr);

    // Fills the window with a list.
    void showList(StockList list);
    void print();
    void exportToExcel();
    void quit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *label1_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
};

// The list in the shared window, opened (or brought to the front) under the rights
// of "Opening Stock". Null when the operator may not.
FrmStockStatus *OpenStockList(StockList list);

// The task picker with the three lists and the opening stock screen.
void ChooseStockReport(QWidget *parent = nullptr);

} // namespace raridi::stock
