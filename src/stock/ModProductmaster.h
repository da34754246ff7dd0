#pragma once
// The product master's data work: table Product (Pno1, Pname, PRate, Srate, Taxper,
// Discper, Company = Party.Pcode, Type 1 item / 2 book). The product window
// (frmProductmaster) calls these with its boxes' texts; nothing here touches a widget.
//
// A save is one transaction: the checks (the name test among them, backed by the
// unique index on the upper-cased trimmed name), the row, the audit row "Product".
// A box left empty keeps the stored value of its field (nothing on a new product);
// rates are read exactly into paise, percents to hundredths. A product made here is an
// item (Type 1); a modification keeps the product's type, so books stay books.
//
// A delete is refused while stock rows, opening stock, purchase or sale lines or a
// book title keep the product's number; otherwise the row goes to the recycle bin
// ("PRODUCT MASTER"), is deleted and audited, in one transaction.

#include "db/Connection.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <optional>
#include <vector>

namespace raridi::stock {

inline constexpr const char *kProductMenuKey = "mnuStockMasterCreation(0)";

// The boxes of the product window, as typed.
struct ProductEntry {
    QString number;
    QString name;
    QString purchaseRate;
    QString saleRate;
    QString taxPercent;
    QString discPercent;
    QString companyCode; // the hidden code box: kept when the company's name is emptied
    // A stored product's stamp as the window loaded it (ProductRecord::stamp): the save
    // writes over only that product, refused "Product No. 3 was changed or deleted on
    // another desktop since this screen showed it: show it again ???" once another desktop
    // saved or deleted it. None: any stored one.
    std::optional<qint64> stamp = std::nullopt;
};

struct ProductRecord {
    qint64 number = 0;
    QString name;
    std::optional<Money> purchaseRate;
    std::optional<Money> saleRate;
    std::optional<double> taxPercent;
    std::optional<double> discPercent;
    std::optional<qint64> company;
    QString companyName; // empty when the account does not exist
    int type = 1;
    qint64 stamp = 0; // Changestamp, 0: none (db/TakeForChange.h)
};

// Where a refusal sends the focus beyond the master windows' fields.
namespace ProductField {
inline constexpr masters::EntryField Number = masters::EntryField::Code;
inline constexpr masters::EntryField Name = masters::EntryField::Name;
inline constexpr auto PurchaseRate = masters::EntryField(101);
inline constexpr auto SaleRate = masters::EntryField(102);
inline constexpr auto Tax = masters::EntryField(103);
inline constexpr auto Disc = masters::EntryField(104);
} // namespace ProductField

// The product of the number typed (compared by its value); nothing when none.
std::optional<ProductRecord> findProduct(db::Connection &cnn, const QString &numberText);

// The name of the ledger account `code` (Party.Pname); empty when there is none.
QString companyName(db::Connection &cnn, qint64 code);

// True when another product (another number) carries the name, compared trimmed and
// without regard to case.
bool isDuplicateProductName(db::Connection &cnn, const QString &name, const QString &numberText);

// The checks of a save in their order: a number, not zero, a whole number above 0, for
// a new product (`isNew`) no stored product of that number, a name, no other product of
// that name, rates and percents that are numbers.
std::optional<masters::Refusal> checkProduct(db::Connection &cnn, const ProductEntry &entry, bool isNew);

masters::SaveOutcome saveProduct(db::Connection &cnn, const ProductEntry &entry, bool isNew);

// With `shownStamp` (the stamp its screen read, or its own last save left) only while the
// stored row bears it, refused in the shared words else (masters::deleteWithAudit).
masters::DeleteOutcome deleteProduct(db::Connection &cnn, const QString &numberText,
                                     std::optional<qint64> shownStamp = std::nullopt);

struct ProductListRow {
    QString number;
    QString name;
    QString purchaseRate; // "###0.00"
    QString saleRate;
    QString taxPercent;
    QString discPercent;
    QString company;
};
// Every product for the F2 list, by number.
std::vector<ProductListRow> listProducts(db::Connection &cnn);

// The delete checks' lines: the tables that keep a product's number.
void registerProductReferences();

} // namespace raridi::stock
