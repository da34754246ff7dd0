/*
 * Reads, checks, stores, deletes and lists the rows of the Product table. A save goes through
 * masters::saveWithAudit, which gets checkProduct as its check, a lambda that writes the row, and
 * the stamp the entry was shown with. The write step relies on the check, since it dereferences
 * parsed numbers and amounts without testing them again. A delete passes its stamp to
 * deleteWithAudit in the same way. Company names are not in Product, which holds only an account
 * code; companyName looks them up for both the single record and the list.
 */
#include "stock/ModProductmaster.h"

#include "accounts/PartyLookup.h"
#include "common/AmountEntry.h"
#include "common/Lookup.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "stock/NetRate.h"

namespace raridi::stock {

using masters::EntryField;
using masters::Refusal;

namespace {

// A rate box: empty keeps the field; otherwise an exact amount.
bool rateOk(const QString &text)
{
    return common::readAmount(text).has_value();
}

// A percent box: empty keeps the field; otherwise a plain decimal ("1e5" is none).
bool percentOk(const QString &text)
{
    return common::readQuantity(text).has_value();
}

double percentOf(const QString &text)
{
    return roundPercent(common::shownQuantity(text)); // checked by percentOk first
}

// Stored rates are whole paise, so 12550 stands for 125.50. A rate never entered is null and lists
// as 0.00, while findProduct keeps null apart from zero.
QString listMoney(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("0.00") : moneyText(Money::fromPaise(v.toLongLong()));
}

} // namespace

// In the first five entries Product is the table referred to, and the other table holds its Pno1.
// The last one turns round: Product is the one that refers, through Company, to a Party row.
void registerProductReferences()
{
    const QString p = QStringLiteral("Product");
    const QString f = QStringLiteral("Pno1");
    common::addReference(p, f, QStringLiteral("Stock"), f, QStringLiteral("Stock"));
    common::addReference(p, f, QStringLiteral("Prodstockopening"), f, QStringLiteral("Opening Stock"));
    common::addReference(p, f, QStringLiteral("Purchasedetail"), f, QStringLiteral("Purchase"));
    common::addReference(p, f, QStringLiteral("Saledetail"), f, QStringLiteral("Sale"));
    common::addReference(p, f, QStringLiteral("Bookmaster"), f, QStringLiteral("Book Master"));
    // A product's company is a ledger account.
    common::addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), p, QStringLiteral("Company"),
                         QStringLiteral("Product"));
}

// Any database error ends here as an empty name, so a product can still be shown or listed when
// its company cannot be looked up.
QString companyName(db::Connection &cnn, qint64 code)
{
    try {
        return accounts::partyName(cnn, code);
    } catch (const db::Error &) {
        return QString(); // no ledger accounts in this data file
    }
}

std::optional<ProductRecord> findProduct(db::Connection &cnn, const QString &numberText)
{
    // A row without a Changestamp reads as stamp 0, so a stored product always comes back with a
    // stamp.
    auto rs = cnn.query(QStringLiteral("SELECT Pno1, Pname, PRate, Srate, Taxper, Discper, Company, Type, "
                                       "COALESCE(Changestamp, 0) FROM Product WHERE Pno1 = ?"),
                        {db::val(numberText.trimmed())});
    if (!rs.next())
        return std::nullopt;
    ProductRecord p;
    p.number = rs.integer(0);
    p.name = rs.text(1);
    // Null columns are skipped, so a field never filled in stays distinct from one saved as zero.
    if (!rs.isNull(2))
        p.purchaseRate = rs.money(2);
    if (!rs.isNull(3))
        p.saleRate = rs.money(3);
    if (!rs.isNull(4))
        p.taxPercent = rs.number(4);
    if (!rs.isNull(5))
        p.discPercent = rs.number(5);
    if (!rs.isNull(6))
        p.company = rs.integer(6);
    // A null Type counts as 1, the same value saveProduct gives to a new row.
    p.type = rs.isNull(7) ? 1 : int(rs.integer(7));
    p.stamp = rs.integer(8);
    if (p.company)
        p.companyName = companyName(cnn, *p.company);
    return p;
}

bool isDuplicateProductName(db::Connection &cnn, const QString &name, const QString &numberText)
{
    return common::NameHeldByAnother(cnn, QStringLiteral("Product"), QStringLiteral("Pno1"), QStringLiteral("Pname"), name,
                                     numberText);
}

// Returns the first refusal found, with the field it concerns, or nothing when the entry may be
// saved. The number is checked first because the two lookups that follow use it. Only a new entry
// is refused for a number already stored; an edit is expected to find its row.
std::optional<Refusal> checkProduct(db::Connection &cnn, const ProductEntry &e, bool isNew)
{
    if (auto refusal = masters::checkNumberText(e.number, {QStringLiteral("Please Enter Product No. !!!"),
                                                           QStringLiteral("Product No. Cannot be Zero ???"),
                                                           QStringLiteral("Please Enter A Valid Product No. !!!")}))
        return refusal;
    if (isNew && findProduct(cnn, e.number))
        return masters::alreadySaved(e.number);
    if (e.name.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Product Name !!!"), ProductField::Name};
    if (isDuplicateProductName(cnn, e.name, e.number))
        return Refusal{QStringLiteral("Duplicate Product Name Not Allowed ???"), ProductField::Name};
    if (!rateOk(e.purchaseRate))
        return Refusal{QStringLiteral("Please Enter A Valid Purchase Rate !!!"), ProductField::PurchaseRate};
    if (!rateOk(e.saleRate))
        return Refusal{QStringLiteral("Please Enter A Valid Sale Rate !!!"), ProductField::SaleRate};
    if (!percentOk(e.taxPercent))
        return Refusal{QStringLiteral("Please Enter A Valid Tax @% !!!"), ProductField::Tax};
    if (!percentOk(e.discPercent))
        return Refusal{QStringLiteral("Please Enter A Valid Disc @% !!!"), ProductField::Disc};
    return std::nullopt;
}

masters::SaveOutcome saveProduct(db::Connection &cnn, const ProductEntry &e, bool isNew)
{
    return masters::saveWithAudit(
        cnn, QStringLiteral("Product"), e.number, [&] { return checkProduct(cnn, e, isNew); },
        [&] {
            // Dereferenced without a test: checkNumberText in checkProduct has to have accepted
            // the text before this step runs.
            const qint64 number = *masters::parseMasterCode(e.number);
            // False for a new entry and also for an edit whose row is not found; both then insert
            // a bare row. The UPDATE below fills in the rest, so new and existing products share
            // one path.
            const bool stored = !isNew && findProduct(cnn, e.number).has_value();
            if (!stored)
                cnn.exec(QStringLiteral("INSERT INTO Product (Pno1, Pname, Type) VALUES (?, ?, 1)"),
                         {number, e.name.trimmed()});
            // Each field only from a box that holds something.
            QStringList sets{QStringLiteral("Pname = ?")};
            // Values must be pushed in the same order as their "= ?" parts join sets. With only a
            // purchase rate of 12.50 entered, the statement is SET Pname = ?, PRate = ? WHERE Pno1
            // = ?, and params holds the name, the rate and the number.
            db::Params params{e.name.trimmed()};
            auto money = [&](const char *field, const QString &text) {
                // Clearing a box therefore does not clear the stored value; a rate goes back to
                // nothing only by entering 0.
                if (text.trimmed().isEmpty())
                    return;
                sets << QString::fromLatin1(field) + QStringLiteral(" = ?");
                params.push_back(*common::readAmount(text));
            };
            auto percent = [&](const char *field, const QString &text) {
                if (text.trimmed().isEmpty())
                    return;
                sets << QString::fromLatin1(field) + QStringLiteral(" = ?");
                params.push_back(percentOf(text));
            };
            money("PRate", e.purchaseRate);
            money("Srate", e.saleRate);
            percent("Taxper", e.taxPercent);
            percent("Discper", e.discPercent);
            if (!e.companyCode.trimmed().isEmpty()) {
                sets << QStringLiteral("Company = ?");
                params.push_back(qint64(db::val(e.companyCode.trimmed())));
            }
            // Goes last, since the WHERE placeholder comes after all those of the SET list.
            params.push_back(number);
            cnn.exec(QStringLiteral("UPDATE Product SET ") + sets.join(QStringLiteral(", ")) +
                         QStringLiteral(" WHERE Pno1 = ?"),
                     params);
            // Tells saveWithAudit whether a row was added (true) or an existing one changed.
            return !stored;
        },
        masters::stampedRow(QStringLiteral("Product"), QStringLiteral("Pno1"), QStringLiteral("Product"), e.number,
                            isNew ? std::nullopt : e.stamp));
}

// shownStamp is the stamp of the product as the caller displayed it, passed on with the table and
// key so the row can be matched against it.
masters::DeleteOutcome deleteProduct(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    return masters::deleteWithAudit(cnn,
                                    {QStringLiteral("Product"), QStringLiteral("Pno1"), QStringLiteral("Product"),
                                     QStringLiteral("Product"),
                                     common::RecycleCopy{QStringLiteral("PRODUCT MASTER"), numberText.trimmed(),
                                                         QStringLiteral("Pno1"), 1, QStringLiteral("Product"), {}}},
                                    numberText,
                                    masters::stampedRow(QStringLiteral("Product"), QStringLiteral("Pno1"),
                                                        QStringLiteral("Product"), numberText, shownStamp));
}

// Works in two passes: the first reads the rows and leaves the account code, as text, in company;
// the second puts the name in its place.
std::vector<ProductListRow> listProducts(db::Connection &cnn)
{
    std::vector<ProductListRow> rows;
    auto rs = cnn.query(QStringLiteral("SELECT Pno1, Pname, PRate, Srate, Taxper, Discper, Company FROM Product "
                                       "ORDER BY Pno1"));
    // Names found so far, by account code: 300 products of 4 companies need 4 lookups, not 300. An
    // empty name is kept too, so a failed lookup is not repeated for the next product.
    QHash<qint64, QString> companies;
    while (rs.next()) {
        ProductListRow r;
        r.number = rs.text(0);
        r.name = rs.text(1);
        r.purchaseRate = listMoney(rs.value(2));
        r.saleRate = listMoney(rs.value(3));
        r.taxPercent = percentText(rs.number(4));
        r.discPercent = percentText(rs.number(5));
        if (!rs.isNull(6)) {
            r.company = QString::number(rs.integer(6)); // its name below, once per account
        }
        rows.push_back(r);
    }
    for (ProductListRow &r : rows) {
        if (r.company.isEmpty())
            continue;
        const qint64 code = r.company.toLongLong();
        auto it = companies.find(code);
        if (it == companies.end())
            it = companies.insert(code, companyName(cnn, code));
        // Overwrites the code even when the name is empty, so a bare account code never reaches
        // the list.
        r.company = *it;
    }
    return rows;
}

} // namespace raridi::stock
