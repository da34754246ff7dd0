#pragma once
// frmProductmaster: the product master, a small modal window. It opens from the menu
// item "Product" (Stock > Master Creation - Stock) and from the "+" beside any product
// box (quick-add kind "product", which hands back the name saved last).
//
// Controls: number box Text1, name Text2, purchase rate Text3, sale rate Text4, tax
// Text5, discount Text6, company Combo1 with its hidden code box Text7, hidden Text8
// (the purchase account group) and Text9 (the number held), Check2 (typed flag), the
// add-account button Command5, Accept Command2, Delete Command3, Reject Command4, and
// the F2 list MSHFlexGrid3 in Frame10 with its search text Label2.

#include "common/Combo.h"
#include "masters/MasterWindowParts.h"
#include "stock/ModProductmaster.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>

namespace raridi::stock {

class ProductForm : public QWidget {
    Q_OBJECT
public:
    // quickAdd: opened from a "+" button, where "No Master Creation" bars new products.
    explicit ProductForm(bool quickAdd, QWidget *parent = nullptr);

    QString lastSavedName() const { return lastSavedName_; }

    void SaveProduct();
    void DeleteProduct();
    void ShowProduct();
    void ListProducts();

    std::function<void()> closeWindow;
    void windowClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void refreshCompanies();
    void addCompany();
    void deleteClicked();
    void rejectClicked();
    void focusField(masters::EntryField f);
    void formatRateBox(QLineEdit *box, bool percent);
    ProductEntry entry() const;

    bool quickAdd_;
    QString lastSavedName_;
    // The product's boxes: number, name, rates and company (with its account code).
    struct Fields {
        QLineEdit *number = nullptr; // Text1
        QLineEdit *name = nullptr;   // Text2
        struct Rates {
            QLineEdit *purchase = nullptr;    // Text3
            QLineEdit *sale = nullptr;        // Text4
            QLineEdit *taxPercent = nullptr;  // Text5
            QLineEdit *discPercent = nullptr; // Text6
        } rates;
        common::CodedCombo company; // Combo1, code Text7
    };
    Fields fields_;
    QLineEdit *accountGroup_ = nullptr; // Text8: the companies' account group
    ui::EntryMode mode_ = ui::EntryMode::New;
    // The stamp of the stored product as shown, or as this window's last save left it
    // (db/TakeForChange.h); none while it shows a new entry.
    std::optional<qint64> shownStamp_;
    masters::parts::EntryButtons buttons_;
    masters::parts::ListFrame list_;
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
};

// The modal window: closed by Reject or its close box (the number held is given up).
class FrmProductmaster : public masters::parts::ModalWindow {
    Q_OBJECT
public:
    explicit FrmProductmaster(bool quickAdd, QWidget *parent = nullptr);
    ProductForm *form() const { return form_; }
    QString lastSavedName() const { return form_->lastSavedName(); }

private:
    ProductForm *form_ = nullptr;
};

// Shows the window modally; the name saved last (empty when nothing was saved).
QString RunProductMaster(QWidget *parent, bool quickAdd);

} // namespace raridi::stock
