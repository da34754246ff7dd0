#pragma once
// FrmOpstock: the opening stock screen. One entry row (type, product, stock type,
// quantity, rates) whose Ok stores the line at once, and below it the list of stored
// lines; Enter or a double-click on a line removes it and gives its values back to the
// entry row for correction. Opened from "Opening Stock" and "Books Stock" (under the
// rights of the item it came from) and from the stock chooser.
//
// Controls: type Combo4 (hidden code Text13), Particulars Combo1 (hidden product number
// Text10), quick-add Command6, stock type Combo3 (hidden code Text12), Qty Text2,
// P. Rate Text5, S. Rate (the M.R.P) Text25, Tax% Text6, Disc% Text7, Amount Text8,
// hidden net rate Text1, Ok Command1, the list MSHFlexGrid1, the count Label10 after
// "No. Of Items : " (Label9), Reject Command4.

#include "stock/ModStockstatus.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>

namespace raridi::stock {

class FrmOpstock : public QWidget {
    Q_OBJECT
public:
    explicit FrmOpstock(QWidget *parent = nullptr);

    // Fills the list from the data file.
    void ListOpeningStock();
    void AddOpeningStockLine();
    // Removes the list's current line after the question.
    void RemoveOpeningStockLine();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void layoutGrid();
    void appendLine(const OpeningLine &l);
    void fillProductRates();
    void recompute();
    void quickAdd();
    void rejectClicked();
    void focusField(OpeningField f);
    OpeningEntry entry() const;
    void updateCount();

    QComboBox *combo4_ = nullptr;
    QComboBox *combo1_ = nullptr;
    QComboBox *combo3_ = nullptr;
    QLineEdit *text2_ = nullptr;
    QLineEdit *text5_ = nullptr;
    QLineEdit *text25_ = nullptr;
    QLineEdit *text6_ = nullptr;
    QLineEdit *text7_ = nullptr;
    QLineEdit *text8_ = nullptr;
    QLineEdit *text1_ = nullptr;
    QLineEdit *text10_ = nullptr;
    QLineEdit *text12_ = nullptr;
    QLineEdit *text13_ = nullptr;
    QPushButton *command6_ = nullptr;
    QPushButton *command1_ = nullptr;
    QPushButton *command4_ = nullptr;
    QLabel *label10_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
};

} // namespace raridi::stock
