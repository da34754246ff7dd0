#pragma once
// The fee-head adjustment window frmFeeheadAdjust ("  Fee Head Adjust"): F3 on a bill,
// the admission fee or an old fee bill of the money receipt spreads the amount over the
// item's fee heads and shows its late fine; the clerk changes the heads' amounts, the
// fine and its excuse, and Accept hands the split back to the receipt, which writes it
// when the receipt itself is accepted. The window writes nothing.
//
// Controls: Bill No. Text1, Bill Amount Text3, Paid Amount Text4, Dues Amount Text5,
// Adjust Amount Text6, fee heads MSHFlexGrid1 (Fee Name, Amount, Paid, Dues, Adjust and
// hidden Sno, Tono, Type, Feeno), late-fine strip Frame3 (Due Date MaskEdBox2, Due Days
// Text12, Late Fine@ Text13, For Days Text14, L. Fine Amt Text15, Excuse Amt Text16,
// Paid Amt Text17, fine account Text18), Accept Command1, Reject Command4; Check1 marks
// that the current Adjust cell has been typed into (later keys append).

#include "fees/ReceiptCore.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QDialog>
#include <optional>

namespace raridi::fees {

// What the receipt hands the window for one item.
struct FeeHeadAdjustRequest {
    qint64 receiptNo = 0;
    ReceiptItem item;          // type, number, date, particulars, gross, paid, dues, voucher no.
    Money amount;              // the amount to adjust (the row's Adjust, else its dues)
    qint64 admissionNo = 0;
    qint64 account = 0;
    Date receiptDate;
    QString paymentRemarks;
    // The item's split as staged on the receipt (or stored with a saved receipt): shown
    // as it is, with no new spread and its own late fine.
    std::optional<ReceiptItem> staged;
};

class FrmFeeheadAdjust : public QDialog {
    Q_OBJECT
public:
    explicit FrmFeeheadAdjust(QWidget *parent = nullptr);

    // Fills the window: the staged split, else the item's open fee heads with the
    // amount spread and the late fine of the receipt date.
    void fill(const FeeHeadAdjustRequest &request, db::Connection &cnn);
    // The split accepted (Accept), nothing after Reject or the close box.
    const std::optional<ReceiptItem> &result() const { return result_; }

    void SpreadFeeHeadAdjustAmount(Money amount);
    QString SumFeeHeadAdjust() const;
    void SaveFeeHeadAdjust(); // Accept

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void SetFeeHeadAdjustGrid();
    void addHeadRow(const ItemHead &h);
    void showLateFine(const ItemLateFine &f);
    void lateFineChanged();
    void gridKey(int keyAscii);
    bool checkCell(int row, bool tell);
    void paintCell(int row, int col, bool current);

    QLineEdit *text1_ = nullptr, *text3_ = nullptr, *text4_ = nullptr, *text5_ = nullptr, *text6_ = nullptr;
    QLineEdit *text12_ = nullptr, *text13_ = nullptr, *text14_ = nullptr, *text15_ = nullptr, *text16_ = nullptr,
              *text17_ = nullptr, *text18_ = nullptr, *text19_ = nullptr;
    ui::MaskedDateEdit *mask2_ = nullptr;
    QGroupBox *frame3_ = nullptr;
    QCheckBox *check1_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    QPushButton *command1_ = nullptr, *command4_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;

    FeeHeadAdjustRequest request_;
    std::optional<ReceiptItem> result_;
    int lastRow_ = 0, lastCol_ = 0;
    bool checking_ = false;
};

// Shows the window modally over `parent` and returns the accepted split (the item with
// its heads, adjust amount and late fine), or nothing after Reject or the close box.
std::optional<ReceiptItem> OpenFeeHeadAdjust(QWidget *parent, const FeeHeadAdjustRequest &request);

} // namespace raridi::fees
