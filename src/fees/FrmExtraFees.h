#pragma once
// The extra fee screen FrmExtraFees ("Monthly Extra Fee Detail"): a fee head (Fee Name
// Text5, code Text7) charged for a fee month (Text2, code Text6; blank: every month) to
// the students of the grid MSHFlexGrid1, each with the amount typed in its Amount
// column. Serial No. Text1 (held number Text15) shows a saved extra fee; F3 in the grid
// brings the hostel students (below a saved extra fee's own rows). Print Preview
// (Command5) prints the saved extra fee.

#include "ui/EntryMode.h"
#include "fees/ExtraFees.h"
#include "fees/FeeLookups.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>

namespace raridi::masters::parts {
class RecordNumberBox;
}

namespace raridi::fees {

class FrmExtraFees : public QWidget {
    Q_OBJECT
public:
    explicit FrmExtraFees(QWidget *parent = nullptr);

    void ShowExtraFee();
    void FillExtraFeeStudentGrid();
    void FilterExtraFeeStudentGrid();
    void SaveExtraFee();
    void DeleteExtraFee();
    // F2 in the serial number box: the saved extra fees by date; Enter shows the chosen one.
    void ListExtraFees();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setGrid(const std::vector<ExtraFeeStudent> &rows, bool keepRows);
    bool saved() const;
    // The stamp of the stored extra fee as this screen loaded it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;

    QLineEdit *text1_ = nullptr, *text15_ = nullptr;
    MasterPick month_; // Fee Month Text2, its code Text6, "+" Command1
    MasterPick head_;  // Fee Name Text5, its code Text7, "+" Command7
    QCheckBox *check1_ = nullptr, *typed_ = nullptr;
    ui::MaskedDateEdit *mask1_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    ui::EntryMode mode_ = ui::EntryMode::New;
    QPushButton *command2_ = nullptr, *command3_ = nullptr, *command4_ = nullptr, *command5_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
    qint64 feeGroup_ = 0;
    QGroupBox *frame10_ = nullptr;
    ui::FlexGrid *list_ = nullptr;
    QLabel *label2_ = nullptr;
};

} // namespace raridi::fees
