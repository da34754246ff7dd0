#pragma once
// Opening stock and the stock on hand.
//
// Opening stock: one Prodstockopening row per line entered on the opening stock screen
// (FrmOpstock); its quantity goes into the stock rows at once (common/StockRows). A
// line is only added or removed, never changed: to correct one the clerk removes it,
// which gives its values back to the entry row, and adds it again. Adding and removing
// are each one transaction: the line row, the stock change and the audit row
// ("Opening Stock", the line number, "Created" / "Deleted").
//
// The stock lists: the stock rows on hand, row by row, of the items for sale, the
// books for sale and the library books, for the stock list window (FrmStockStatus).

#include "db/Connection.h"
#include "db/Money.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace raridi::stock {

inline constexpr const char *kOpeningStockMenuKey = "mnuOpStock(0)";
inline constexpr const char *kBooksStockMenuKey = "mnulibstock(0)";
inline constexpr const char *kStockChooserKey = "ChooseStockReport";
inline constexpr const char *kStockListKey = "FrmStockStatus";

// The names of the stock type codes (table Stocktype), by code.
QString stockTypeName(db::Connection &cnn, int code);

// The entry row of the opening stock screen, as typed.
struct OpeningEntry {
    QString productName;
    QString productNumber; // the hidden code box of the product chosen
    QString stockTypeCode; // 1, 2 or 3 (the hidden code box)
    QString qty;
    QString purchaseRate;
    QString mrp;
    QString taxPercent;
    QString discPercent;
};

// One stored line.
struct OpeningLine {
    qint64 sno = 0;
    qint64 product = 0;
    QString productName;
    int stockType = 0;
    QString stockTypeName;
    double qty = 0;
    Money purchaseRate;
    Money mrp;
    double taxPercent = 0;
    double discPercent = 0;
    Money netRate;
    Money amount;
    qint64 stamp = 0; // of the line's save (db/TakeForChange.h); 0: none
};

// The fields of the entry row a refusal sends the focus to.
enum class OpeningField { Product, StockType, Qty, PurchaseRate, Mrp, Tax, Disc };

struct OpeningRefusal {
    QString message;
    OpeningField focus = OpeningField::Product;
};

// The net rate and amount the entry row shows (zero for blank boxes); `read` is false,
// and the figures are none, while a box holds what is no amount or quantity.
struct OpeningFigures {
    Money netRate;
    Money amount;
    bool read = true;
};
OpeningFigures computeOpeningFigures(const OpeningEntry &entry);

// The checks of Ok in their order: a product, a stock type, a quantity above 0, a
// purchase rate, an M.R.P, percents that are numbers.
std::optional<OpeningRefusal> checkOpeningEntry(const OpeningEntry &entry);

struct OpeningOutcome {
    enum Status { Done, Refused, Failed } status = Failed;
    OpeningLine line;       // Done: the line added or removed
    OpeningRefusal refusal; // Refused
    QString error;          // Failed: the database's message
};

// Stores the line, adds its quantity to the stock row of its product, stock type and
// net rate, and writes the audit row, in one transaction.
OpeningOutcome addOpeningLine(db::Connection &cnn, const OpeningEntry &entry);

// Deletes line `sno`, takes its quantity off the stock row of its product, net rate
// and stock type (none left, the goods being sold: the shortfall is recorded as a
// negative row, so that adding the line again restores what is really on hand), and
// writes the audit row, in one transaction. The line's values come back in `line`.
// With `shownStamp` (the line's stamp as the screen listed it), only that line is
// removed: a line stored under the number since is refused ("Opening Stock Line 3 was
// changed or deleted on another desktop since this screen showed it: show it again ???").
OpeningOutcome removeOpeningLine(db::Connection &cnn, qint64 sno, std::optional<qint64> shownStamp = std::nullopt);

// Every opening stock line, in the order they were entered.
std::vector<OpeningLine> listOpeningStock(db::Connection &cnn);

// ---- the stock lists ---------------------------------------------------------------------

enum class StockList { Items, BooksForSale, LibraryBooks };

struct StockListData {
    QString title;              // "Items Stock For Sale"
    QStringList headings;
    std::vector<int> widths;    // twips
    std::vector<bool> right;    // right-aligned columns
    std::vector<QStringList> rows;
};

// The title shown for a list, and the chooser's entry that opens it.
QString stockListTitle(StockList list);
QString stockListChoice(StockList list);

// The rows on hand of a list, by name and stock row. Throws db::Error.
StockListData readStockList(db::Connection &cnn, StockList list);

} // namespace raridi::stock
