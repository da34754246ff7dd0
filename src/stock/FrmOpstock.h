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

#include "common/Combo.h"
#include "stock/ModStockstatus.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>
#include <map>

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
    // The stamp of each line the grid shows, by its number (db/TakeForChange.h).
    std::map<qint64, qint64> shownStamps_;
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

    // The entry row: the lists, each with the code of the row it names; the figures
    // typed; the amount and the unit cost worked out from them.
    struct EntryRow {
        common::CodedCombo type;      // Combo4, code Text13
        common::CodedCombo product;   // Combo1, number Text10
        common::CodedCombo stockType; // Combo3, code Text12
        struct Typed {
            QLineEdit *qty = nullptr;          // Text2
            QLineEdit *purchaseRate = nullptr; // Text5
            QLineEdit *mrp = nullptr;          // Text25
            QLineEdit *taxPercent = nullptr;   // Text6
            QLineEdit *discPercent = nullptr;  // Text7
        } typed;
        QLineEdit *amount = nullptr;  // Text8
        QLineEdit *netRate = nullptr; // Text1
    };
    EntryRow row_;
    ui::FlexGrid *grid_ = nullptr;  // the stored lines
    QLabel *count_ = nullptr;       // Label10
    QPushButton *reject_ = nullptr; // Command4
    ui::KeyRouter *keys_ = nullptr;
};

} // namespace raridi::stock
