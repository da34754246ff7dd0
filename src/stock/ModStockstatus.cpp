/*
 * Adds, removes and lists the lines of opening stock, and reads the stock lists for display. A
 * typed entry passes checkOpeningEntry, is turned into values with a net rate and an amount, and
 * is written through changeOpeningStock, which gives adding and removing the same transaction and
 * error handling. Product, net rate and stock type tie a line to its stock row, so a removal must
 * use the net rate the line was added with. The plain reads do not catch a failing query:
 * db::Error reaches their caller.
 */
#include "stock/ModStockstatus.h"

#include "common/AmountEntry.h"
#include "common/StockRows.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"
#include "stock/NetRate.h"

namespace raridi::stock {

namespace {

// A quantity or percent box (0 when blank); nothing when it holds no plain decimal
// ("1e5" and "2abc" are none).
std::optional<double> number(const QString &text)
{
    return common::readQuantity(text);
}

OpeningLine lineFromRow(db::Recordset &rs)
{
    OpeningLine l;
    l.sno = rs.integer(QStringLiteral("Sno"));
    l.product = rs.integer(QStringLiteral("Pno1"));
    l.productName = rs.text(QStringLiteral("Pname"));
    l.stockType = int(rs.integer(QStringLiteral("Stock")));
    l.stockTypeName = rs.text(QStringLiteral("StockType"));
    l.qty = rs.number(QStringLiteral("Qty"));
    l.purchaseRate = rs.money(QStringLiteral("PRate"));
    l.mrp = rs.money(QStringLiteral("mrp"));
    l.taxPercent = rs.number(QStringLiteral("Taxper"));
    l.discPercent = rs.number(QStringLiteral("Discper"));
    // Lines the year closing carried hold a net rate but no purchase rate.
    l.netRate = rs.isNull(QStringLiteral("Netrate")) ? netRate(l.purchaseRate, l.taxPercent, l.discPercent)
                                                     : rs.money(QStringLiteral("Netrate"));
    l.amount = rs.money(QStringLiteral("Gross"));
    l.stamp = rs.integer(QStringLiteral("Changestamp"));
    return l;
}

// The aliases are the names lineFromRow reads, so the two change together. Both joins are LEFT: a
// line whose product or stock type row is gone is still listed and can still be removed. A line
// without a stamp reads as stamp 0. The text ends in a space because the callers append WHERE or
// ORDER BY.
const QString kLineSelect = QStringLiteral(
    "SELECT Prodstockopening.Sno AS Sno, Prodstockopening.Pno1 AS Pno1, Product.Pname AS Pname, "
    "Prodstockopening.Stock AS Stock, Stocktype.StockType AS StockType, Prodstockopening.Qty AS Qty, "
    "Prodstockopening.PRate AS PRate, Prodstockopening.mrp AS mrp, Prodstockopening.Taxper AS Taxper, "
    "Prodstockopening.Discper AS Discper, Prodstockopening.Netrate AS Netrate, Prodstockopening.Gross AS Gross, "
    "COALESCE(Prodstockopening.Changestamp, 0) AS Changestamp "
    "FROM Prodstockopening LEFT JOIN Product ON Prodstockopening.Pno1 = Product.Pno1 "
    "LEFT JOIN Stocktype ON Prodstockopening.Stock = Stocktype.Sno ");

} // namespace

QString stockTypeName(db::Connection &cnn, int code)
{
    return cnn.scalar(QStringLiteral("SELECT StockType FROM Stocktype WHERE Sno = ?"), {code}).toString();
}

// Shows beforehand what addOpeningLine will store. The percents go in unrounded, but netRate and
// lineAmount count them in hundredths themselves, so both ways give the same figures. Rate 100.00,
// quantity 2, tax 5 and discount 10 make the factor 10000 + 500 - 1000 = 9500, hence net rate
// 95.00 and amount 190.00.
OpeningFigures computeOpeningFigures(const OpeningEntry &e)
{
    const auto rate = common::readAmount(e.purchaseRate);
    const auto tax = number(e.taxPercent), disc = number(e.discPercent), qty = number(e.qty);
    if (!rate || !tax || !disc || !qty)
        return {Money(), Money(), false};
    return {netRate(*rate, *tax, *disc), lineAmount(*qty, *rate, *tax, *disc), true};
}

// Stops at the first check that fails, so message and focus concern one box. addOpeningLine reads
// the same boxes again and uses the results untested, so a check dropped here would let it
// dereference an empty optional.
std::optional<OpeningRefusal> checkOpeningEntry(const OpeningEntry &e)
{
    // A name alone is not enough: the line is stored under the product's number, which must be
    // above 0.
    if (e.productName.trimmed().isEmpty() || db::val(e.productNumber) <= 0)
        return OpeningRefusal{QStringLiteral("Please Select Particulars ???"), OpeningField::Product};
    const double type = db::val(e.stockTypeCode);
    if (type < 1 || type > 3)
        return OpeningRefusal{QStringLiteral("Please Select Stock Type ???"), OpeningField::StockType};
    const std::optional<double> qty = number(e.qty);
    if (!qty || *qty <= 0)
        return OpeningRefusal{QStringLiteral("Please Enter Qty ???"), OpeningField::Qty};
    // A blank box reads as the amount 0, so blankness is tested apart and a rate of 0 has to be
    // typed. The percents have no such test: a blank one counts as 0.
    if (e.purchaseRate.trimmed().isEmpty() || !common::readAmount(e.purchaseRate))
        return OpeningRefusal{QStringLiteral("Please Enter Purchase Rate !!!"), OpeningField::PurchaseRate};
    if (e.mrp.trimmed().isEmpty() || !common::readAmount(e.mrp))
        return OpeningRefusal{QStringLiteral("Please Enter M.R.P !!!"), OpeningField::Mrp};
    if (!number(e.taxPercent))
        return OpeningRefusal{QStringLiteral("Please Enter A Valid Tax% !!!"), OpeningField::Tax};
    if (!number(e.discPercent))
        return OpeningRefusal{QStringLiteral("Please Enter A Valid Disc% !!!"), OpeningField::Disc};
    return std::nullopt;
}

// A change of the opening stock in one transaction: `steps(out)` writes and fills the
// outcome's line, then it is committed; where the steps stop (false: the outcome says why)
// nothing is kept. A database error fails the change with its words.
template <class Steps>
OpeningOutcome changeOpeningStock(db::Connection &cnn, OpeningOutcome out, Steps &&steps)
{
    try {
        // Leaving the block by return or by an exception destroys the transaction uncommitted,
        // which undoes the writes. Done is set after commit has returned, so a failing commit
        // still ends as Failed.
        db::Transaction tx(cnn);
        if (!steps(out))
            return out;
        tx.commit();
        out.status = OpeningOutcome::Done;
    } catch (const db::Error &err) {
        // The line may already be filled at this point, even with a number whose row was rolled
        // back, so its values count only with Done.
        out.status = OpeningOutcome::Failed;
        out.error = err.message();
    }
    return out;
}

OpeningOutcome addOpeningLine(db::Connection &cnn, const OpeningEntry &e)
{
    OpeningOutcome out;
    // Refused before a transaction is opened, so a bad entry writes nothing.
    if (auto refusal = checkOpeningEntry(e)) {
        out.status = OpeningOutcome::Refused;
        out.refusal = *refusal;
        return out;
    }
    OpeningLine &l = out.line;
    l.product = qint64(db::val(e.productNumber));
    l.productName = e.productName.trimmed();
    l.stockType = int(db::val(e.stockTypeCode));
    l.qty = *number(e.qty);
    l.purchaseRate = *common::readAmount(e.purchaseRate);
    l.mrp = *common::readAmount(e.mrp);
    // Rounded before the figures are computed, so the stored percent and the stored net rate
    // agree: 12.346 is kept and reckoned as 12.35.
    l.taxPercent = roundPercent(*number(e.taxPercent));
    l.discPercent = roundPercent(*number(e.discPercent));
    l.netRate = netRate(l.purchaseRate, l.taxPercent, l.discPercent);
    l.amount = lineAmount(l.qty, l.purchaseRate, l.taxPercent, l.discPercent);
    // The outcome is moved away here, so l no longer names the live line; the steps work on the
    // outcome handed to them as o.
    return changeOpeningStock(cnn, std::move(out), [&](OpeningOutcome &o) {
        OpeningLine &stored = o.line;
        cnn.exec(QStringLiteral("INSERT INTO Prodstockopening (Pno1, Stock, Qty, PRate, mrp, Taxper, Discper, Netrate, "
                                "Tax, Discount, Gross) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {stored.product, stored.stockType, stored.qty, stored.purchaseRate, stored.mrp, stored.taxPercent,
                  stored.discPercent, stored.netRate, percentOf(stored.amount, stored.taxPercent),
                  percentOf(stored.amount, stored.discPercent), stored.amount});
        // Read directly after the INSERT, before the calls below can insert rows of their own. The
        // stamp and the audit row both need this number.
        stored.sno = cnn.lastInsertId();
        stored.stamp = db::stampChange(cnn, QStringLiteral("Prodstockopening"), QStringLiteral("Sno = ?"), {stored.sno});
        double qty = stored.qty;
        // Booked under the very net rate written to the Netrate column, which removeOpeningLine
        // later reads back to find the stock row.
        common::AddStockByRate(cnn, stored.product, qty, stored.netRate, stored.mrp, stored.stockType);
        common::WriteUserLog(cnn, QStringLiteral("Opening Stock"), stored.sno,
                             QString::fromLatin1(common::UserLogAction::Created));
        stored.stockTypeName = stockTypeName(cnn, stored.stockType);
        return true;
    });
}

OpeningOutcome removeOpeningLine(db::Connection &cnn, qint64 sno, std::optional<qint64> shownStamp)
{
    return changeOpeningStock(cnn, {}, [&](OpeningOutcome &out) {
        // The stored line first: a second desktop removing it waits here, then finds it
        // gone, so its pieces leave the stock once. A screen removes only the line it shows.
        const db::Taken take = shownStamp ? db::takeAsShown(cnn, QStringLiteral("Prodstockopening"), QStringLiteral("Sno"),
                                                            QStringLiteral("Sno = ?"), {sno}, *shownStamp)
                                          : db::takeForChange(cnn, QStringLiteral("Prodstockopening"), QStringLiteral("Sno"),
                                                              QStringLiteral("Sno = ?"), {sno})
                                              ? db::Taken::AsShown
                                              : db::Taken::Gone;
        // Changed can only come from takeAsShown. Without a stamp the yes or no of takeForChange
        // becomes AsShown or Gone, and whatever line is stored under the number is removed.
        if (take == db::Taken::Changed) {
            out.status = OpeningOutcome::Failed;
            out.error = db::changedOnAnotherDesktop(QStringLiteral("Opening Stock Line %1").arg(sno));
            return false;
        }
        const bool taken = take == db::Taken::AsShown;
        // Read after the row is taken, so the quantity and net rate used below are those of the
        // row being deleted.
        auto rs = cnn.query(kLineSelect + QStringLiteral("WHERE Prodstockopening.Sno = ?"), {sno});
        if (!taken || !rs.next()) {
            out.status = OpeningOutcome::Failed;
            out.error = QStringLiteral("The line is no longer stored.");
            return false;
        }
        out.line = lineFromRow(rs);
        // Lets go of the SELECT before its row is deleted; the values needed are already in
        // out.line.
        rs = db::Recordset();
        const OpeningLine &l = out.line;
        cnn.exec(QStringLiteral("DELETE FROM Prodstockopening WHERE Sno = ?"), {sno});
        if (!common::SubtractStockByRate(cnn, l.product, l.qty, l.netRate, l.stockType)) {
            // Sold out: the goods are gone, so the line's quantity is owed to the stock.
            double shortfall = -l.qty;
            // The whole quantity is entered, not just a missing part: a line of 10 adds -10, and
            // adding the same line again brings 10 back, which makes 0.
            common::AddStockByRate(cnn, l.product, shortfall, l.netRate, l.mrp, l.stockType);
        }
        common::WriteUserLog(cnn, QStringLiteral("Opening Stock"), sno, QString::fromLatin1(common::UserLogAction::Deleted));
        return true;
    });
}

std::vector<OpeningLine> listOpeningStock(db::Connection &cnn)
{
    std::vector<OpeningLine> lines;
    auto rs = cnn.query(kLineSelect + QStringLiteral("ORDER BY Prodstockopening.Sno"));
    while (rs.next())
        lines.push_back(lineFromRow(rs));
    return lines;
}

// ---- the stock lists ---------------------------------------------------------------------

QString stockListTitle(StockList list)
{
    // Library books take the return after the switch, which also gives the function a result for a
    // value outside the enum.
    switch (list) {
    case StockList::Items: return QStringLiteral("Items Stock For Sale");
    case StockList::BooksForSale: return QStringLiteral("Books Stock For Sale");
    case StockList::LibraryBooks: break;
    }
    return QStringLiteral("Library Books Stock");
}

QString stockListChoice(StockList list)
{
    // Derived from the title, so renaming a list renames its chooser entry as well.
    return stockListTitle(list).toUpper();
}

// Headings, widths, right and the cells of a row match by position, 4 columns for items and 10 for
// books; a new column goes into all of them and into the SELECT at the same place. No condition on
// the quantity is set, so rows at zero and the negative ones left by removeOpeningLine are listed
// too.
StockListData readStockList(db::Connection &cnn, StockList list)
{
    StockListData d;
    d.title = stockListTitle(list);
    if (list == StockList::Items) {
        d.headings = {QStringLiteral("Product Name"), QStringLiteral("M.R.P."), QStringLiteral("Net Rate"),
                      QStringLiteral("Qty")};
        d.widths = {5000, 1500, 1500, 2000};
        d.right = {false, true, true, true};
        // The product type keeps books out of this list. The book lists need no such test, since
        // their inner join admits only stock whose product number has a title in Bookmaster.
        auto rs = cnn.query(QStringLiteral("SELECT Product.Pname, Stock.mrp, Stock.Netrate, Stock.Qty FROM Stock "
                                           "INNER JOIN Product ON Stock.Pno1 = Product.Pno1 "
                                           "WHERE Product.Type = ? AND Stock.Stock = ? "
                                           "ORDER BY Product.Pname, Stock.Sno"),
                            {1, common::StockType::Sale});
        while (rs.next())
            d.rows.push_back({rs.text(0), moneyText(rs.money(1)), moneyText(rs.money(2)), qtyText(rs.number(3))});
        return d;
    }
    d.headings = {QStringLiteral("Book Name"), QStringLiteral("M.R.P."),  QStringLiteral("Net Rate"),
                  QStringLiteral("Qty"),       QStringLiteral("Edition"), QStringLiteral("Pages"),
                  QStringLiteral("Author"),    QStringLiteral("Publisher"), QStringLiteral("Supplier"),
                  QStringLiteral("Category")};
    d.widths = {3000, 1500, 1500, 1000, 1500, 1000, 3000, 3000, 3000, 2000};
    d.right = {false, true, true, true, false, true, false, false, false, false};
    // The supplier is a ledger account; a data file without ledger accounts lists none.
    bool ledger = true;
    try {
        // The condition matches no row, so this costs nothing and only finds out whether the table
        // can be queried.
        cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Party WHERE 1 = 0"));
    } catch (const db::Error &) {
        ledger = false;
    }
    // NULL holds the supplier's place in the SELECT, so the category stays at index 9 with or
    // without ledger accounts.
    const QString supplier = ledger ? QStringLiteral("Party.Pname") : QStringLiteral("NULL");
    const QString partyJoin =
        ledger ? QStringLiteral("LEFT JOIN Party ON Bookmaster.Supplier = Party.Pcode ") : QString();
    const int type = list == StockList::BooksForSale ? common::StockType::Sale : common::StockType::Library;
    // The author, publisher, category and supplier joins are LEFT, so a book lacking one of them
    // is listed with that cell empty.
    auto rs = cnn.query(QStringLiteral("SELECT Bookmaster.Title, Stock.mrp, Stock.Netrate, Stock.Qty, Bookmaster.edition, "
                                       "Bookmaster.Noofpages, Author.Authorname, Publisher.Publishername, %1, "
                                       "Category.Category FROM Stock "
                                       "INNER JOIN Bookmaster ON Stock.Pno1 = Bookmaster.Pno1 "
                                       "LEFT JOIN Author ON Bookmaster.Authorno = Author.Authorno "
                                       "%2"
                                       "LEFT JOIN Publisher ON Bookmaster.Publisherno = Publisher.Publisherno "
                                       "LEFT JOIN Category ON Bookmaster.Category = Category.Categoryno "
                                       "WHERE Stock.Stock = ? ORDER BY Bookmaster.Title, Stock.Sno")
                            .arg(supplier, partyJoin),
                        {type});
    while (rs.next())
        d.rows.push_back({rs.text(0), moneyText(rs.money(1)), moneyText(rs.money(2)), qtyText(rs.number(3)),
                          rs.text(4), rs.isNull(5) ? QString() : rs.text(5), rs.text(6), rs.text(7), rs.text(8),
                          rs.text(9)});
    return d;
}

} // namespace raridi::stock
