#pragma once
// The bulk deletion of demand bills, FrmDelmultidemandbill ("Multi-Demand Bill
// Deleting"): the clerk chooses a class (Text2, code Text1) and a fee month (Text3,
// code Text4), ticks bills in the grid MSHFlexGrid1 (Space one, F3 all; Check1 holds
// what F3 did last) and deletes them with Delete (Command3). Bills a receipt or a
// payment holds are left and named. Esc anywhere asks "Exit  !!!".

#include "fees/FeeLookups.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>

namespace raridi::fees {

inline constexpr const char *kMultiDemandBillDeleteMenuKey = "mnuMreceipt(9)";

class FrmDelmultidemandbill : public QWidget {
    Q_OBJECT
public:
    explicit FrmDelmultidemandbill(QWidget *parent = nullptr);

    void ListDemandBillsForDeletion();
    void MarkDemandBillForDeletion();
    void MarkAllDemandBillsForDeletion();
    void DeleteMarkedDemandBills();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void paintTick(int row, bool on);

    MasterPick class_; // Class/Course Name Text2, its code Text1
    MasterPick month_; // Fee Month Text3, its code Text4
    QCheckBox *check1_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    QPushButton *command3_ = nullptr, *command4_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
};

} // namespace raridi::fees
