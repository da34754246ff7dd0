/*
 * Keeps a book in step across its Bookmaster row, its Product row and its BookRecomended list,
 * with the database connection as the only state passed between steps. The check, the save and the
 * delete all read the stored book through findBook, so they work from the same picture of it. A
 * save hands checkBook and a write step to the shared save routine, and the write step relies on
 * that check having passed. A delete first takes hold of the rows, then looks for uses, copies to
 * the recycle bin and only then removes.
 */
#include "library/ModBookmaster.h"

#include "common/AmountEntry.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "masters/DeleteInTransaction.h"

namespace raridi::library {

std::optional<BookRecord> findBook(db::Connection &cnn, qint64 serialNo)
{
    // The book and its list come from two queries. Outside a transaction the snapshot makes both
    // see the same state, and it must live until the function returns; inside one, the caller's
    // transaction is used and no snapshot is opened.
    std::optional<db::ReadSnapshot> moment;
    if (!cnn.inTransaction())
        moment.emplace(cnn);
    auto rs = cnn.query(QStringLiteral("SELECT Bookserialno, Pno1, Title, Isbnno, edition, Noofpages, price, Authorno, "
                                       "Publisherno, Supplier, Category, COALESCE(Changestamp, 0) FROM Bookmaster "
                                       "WHERE Bookserialno = ?"),
                        {serialNo});
    if (!rs.next())
        return std::nullopt;
    // Filled by position: the SELECT's column order must follow the member order of BookRecord.
    // The empty braces stand for recommendedFor, filled by the second query, and column 11 is the
    // stamp, so a member inserted in the middle shifts everything after it.
    BookRecord b{rs.integer(0), rs.integer(1), rs.text(2), rs.text(3), rs.text(4), rs.integer(5), rs.money(6),
                 rs.integer(7), rs.integer(8), rs.integer(9), rs.integer(10), {}, rs.integer(11)};
    auto r = cnn.query(QStringLiteral("SELECT RecomendedFor FROM BookRecomended WHERE Bookserialno = ? ORDER BY Lineno"),
                       {serialNo});
    while (r.next())
        b.recommendedFor.push_back(r.integer(0));
    return b;
}

std::optional<masters::Refusal> checkBook(db::Connection &cnn, const BookEntry &e, bool isNew)
{
    using masters::EntryField;
    using masters::Refusal;
    // Must come first: the number is dereferenced without a test just below, and the later checks
    // compare against it.
    if (auto r = masters::checkNumberText(e.numberText, {QStringLiteral("Please Enter Book Serial No. !!!"),
                                                         QStringLiteral("Book Serial No. Cannot be Zero ???"),
                                                         QStringLiteral("Please Enter A Valid No !!!")}))
        return r;
    const qint64 number = *masters::parseMasterCode(e.numberText);
    const auto stored = findBook(cnn, number);
    if (isNew && stored)
        return masters::alreadySaved(e.numberText);
    if (e.title.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Book Title !!!"), EntryField::Name};
    // Titles are compared without case or outer blanks, so " algebra " clashes with "Algebra". The
    // loop passes over the book's own row, which lets book 3 be saved again under its unchanged
    // title while the same title on book 5 is refused.
    auto t = cnn.query(QStringLiteral("SELECT Bookserialno FROM Bookmaster WHERE upper(trim(Title)) = upper(?)"),
                       {e.title.trimmed()});
    while (t.next())
        if (t.integer(0) != number)
            return Refusal{QStringLiteral("Duplicate Book Title Not Allowed ???"), EntryField::Name};
    // A stored book may share its name with its own stock item only. A new book has none, so 0 is
    // used and an existing product of that name refuses it.
    const qint64 ownProduct = stored ? stored->pno1 : 0;
    auto p = cnn.query(QStringLiteral("SELECT Pno1 FROM Product WHERE upper(trim(Pname)) = upper(?)"), {e.title.trimmed()});
    while (p.next())
        if (p.integer(0) != ownProduct)
            return Refusal{QStringLiteral("Duplicate Product Name Not Allowed ???"), EntryField::Name};
    // The price as typed: a text that is no amount is refused, never read as its leading
    // number.
    QString why;
    if (!common::readAmount(e.price, &why))
        return Refusal{why, EntryField::Opening, true};
    if (!common::readCount(e.pages, &why))
        return Refusal{common::boxRefusal(QStringLiteral("No. Of Pages"), why), EntryField::None, true};
    return std::nullopt;
}

namespace {

// A new book's stock item under the next free number, by the rule of every writer of
// product numbers: a number another desktop holds for a product window, or one a product
// saved meanwhile took, is passed by; a clash on the name is the save's to tell.
qint64 insertBookProduct(db::Connection &cnn, const QString &title)
{
    // The callback writes just the number, name and type under the number it is given; saveBook
    // adds the selling price afterwards.
    return common::InsertUnderFreeNumber(
        cnn, {.keyColumn = QStringLiteral("Pno1"),
              .table = QStringLiteral("Product"),
              .insert = [&](qint64 n) {
                  cnn.exec(QStringLiteral("INSERT INTO Product (Pno1, Pname, Type) VALUES (?, ?, 2)"), {n, title});
              }});
}

// The book as its screen showed it ("Book No. 3"), for the save's and the delete's guard.
masters::StampedRow bookRow(const QString &numberText, std::optional<qint64> shownStamp)
{
    return masters::stampedRow(QStringLiteral("Bookmaster"), QStringLiteral("Bookserialno"), QStringLiteral("Book"),
                               numberText, shownStamp);
}

} // namespace

masters::SaveOutcome saveBook(db::Connection &cnn, const BookEntry &e, bool isNew)
{
    return masters::saveWithAudit(
        cnn, QStringLiteral("Book Master"), e.numberText, [&] { return checkBook(cnn, e, isNew); },
        [&] {
            const qint64 number = *masters::parseMasterCode(e.numberText);
            // Read again here, because the stored row, not isNew, decides between insert and
            // update and supplies the stock item to keep.
            const auto stored = findBook(cnn, number);
            // The stock item: the book's own, or a new one under the next number.
            qint64 pno1 = stored ? stored->pno1 : 0;
            // A book with no stock number, or whose product row is gone, gets a new product, and
            // the book row is pointed to it further down.
            if (pno1 <= 0 || cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Product WHERE Pno1 = ?"), {pno1}).toLongLong() == 0) {
                pno1 = insertBookProduct(cnn, e.title.trimmed());
            } else {
                cnn.exec(QStringLiteral("UPDATE Product SET Pname = ?, Type = 2 WHERE Pno1 = ?"), {e.title.trimmed(), pno1});
            }
            const Money price = *common::readAmount(e.price);
            if (!e.price.trimmed().isEmpty())
                cnn.exec(QStringLiteral("UPDATE Product SET Srate = ? WHERE Pno1 = ?"), {price, pno1});
            cnn.exec(QStringLiteral("DELETE FROM BookRecomended WHERE Bookserialno = ?"), {number});
            int line = 0;
            for (qint64 r : e.recommendedFor)
                cnn.exec(QStringLiteral("INSERT INTO BookRecomended (Bookserialno, Lineno, RecomendedFor) VALUES (?, ?, ?)"),
                         {number, ++line, r});
            // The row has to exist before the optional fields follow, since those are plain
            // UPDATEs that would match nothing.
            if (!stored)
                cnn.exec(QStringLiteral("INSERT INTO Bookmaster (Bookserialno, Title, Pno1) VALUES (?, ?, ?)"),
                         {number, e.title.trimmed(), pno1});
            else
                cnn.exec(QStringLiteral("UPDATE Bookmaster SET Title = ?, Pno1 = ? WHERE Bookserialno = ?"),
                         {e.title.trimmed(), pno1, number});
            // The column name is placed into the SQL text itself, so pass only literals; the value
            // and the book number are bound.
            auto set = [&](const char *field, const db::Param &v) {
                cnn.exec(QStringLiteral("UPDATE Bookmaster SET %1 = ? WHERE Bookserialno = ?").arg(QLatin1String(field)),
                         {v, number});
            };
            if (!e.isbn.trimmed().isEmpty())
                set("Isbnno", e.isbn.trimmed());
            if (!e.edition.trimmed().isEmpty())
                set("edition", e.edition.trimmed());
            if (e.authorNo > 0)
                set("Authorno", e.authorNo);
            if (e.publisherNo > 0)
                set("Publisherno", e.publisherNo);
            if (e.supplier > 0)
                set("Supplier", e.supplier);
            if (e.category > 0)
                set("Category", e.category);
            if (const qint64 pages = *common::readCount(e.pages); pages != 0)
                set("Noofpages", pages);
            if (!price.isZero())
                set("price", price);
            return !stored;
        },
        bookRow(e.numberText, isNew ? std::nullopt : e.stamp));
}

masters::DeleteOutcome deleteBook(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    const auto number = masters::parseMasterCode(numberText);
    return masters::deleteInTransaction(cnn, [&]() -> std::optional<masters::DeleteOutcome> {
        // The book (as its screen showed it) and its stock item first, then their uses: an
        // issue, purchase or sale saved at this moment naming it is waited for and found.
        if (auto why = masters::refusalUnlessAsShown(cnn, bookRow(numberText, shownStamp)))
            return masters::inUse(*why);
        // The test for a parsed number must stay on the left, as the right side dereferences it.
        if (!number || !common::takeMasterForDelete(cnn, QStringLiteral("Bookmaster"), QStringLiteral("Bookserialno"), *number))
            return masters::notFound();
        const auto stored = findBook(cnn, *number);
        if (!stored)
            return masters::notFound();
        // The result is not looked at: a missing product row does not stop the book from being
        // deleted.
        if (stored->pno1 > 0)
            common::takeMasterForDelete(cnn, QStringLiteral("Product"), QStringLiteral("Pno1"), stored->pno1);
        std::optional<common::MasterReference> use = common::findUse(cnn, QStringLiteral("Bookmaster"), *number);
        // The book's stock item goes with the book: the book's own row is no use of it.
        if (!use && stored->pno1 > 0)
            use = common::findUse(cnn, QStringLiteral("Product"), stored->pno1,
                                  common::OwnerRow{QStringLiteral("Bookmaster"), QStringLiteral("Bookserialno"), *number});
        if (use)
            return masters::inUse(common::inUseMessage(QStringLiteral("Book"), *use));
        // Copied while all the rows still stand. The product is found by its own Pno1 rather than
        // the book number, so that key is passed along.
        common::SaveToRecycleBin(
            cnn, common::RecycleCopy{QStringLiteral("BOOK MASTER"), QString::number(*number), QStringLiteral("Bookserialno"), 1,
                                     QStringLiteral("Bookmaster"),
                                     {{QStringLiteral("BookRecomended"), QStringLiteral("Bookserialno"), 1, {}},
                                      {QStringLiteral("Product"), QStringLiteral("Pno1"), 1, QString::number(stored->pno1)}}});
        cnn.exec(QStringLiteral("DELETE FROM BookRecomended WHERE Bookserialno = ?"), {*number});
        cnn.exec(QStringLiteral("DELETE FROM Product WHERE Pno1 = ?"), {stored->pno1});
        cnn.exec(QStringLiteral("DELETE FROM Bookmaster WHERE Bookserialno = ?"), {*number});
        common::WriteUserLog(cnn, QStringLiteral("Book Master"), numberText.trimmed(), common::UserLogAction::Deleted);
        return std::nullopt;
    });
}

std::vector<QStringList> listBooks(db::Connection &cnn)
{
    std::vector<QStringList> rows;
    // Left joins keep a book in the list when its author, publisher or category is unset or no
    // longer exists.
    auto rs = cnn.query(QStringLiteral(
        "SELECT b.Bookserialno, b.Title, b.Isbnno, a.Authorname, p.Publishername, c.Category, b.edition, b.Noofpages, "
        "b.price FROM Bookmaster b LEFT JOIN Author a ON a.Authorno = b.Authorno "
        "LEFT JOIN Publisher p ON p.Publisherno = b.Publisherno LEFT JOIN Category c ON c.Categoryno = b.Category "
        "ORDER BY b.Bookserialno"));
    // Null pages or price show as blank, which keeps them apart from a stored 0.
    while (rs.next())
        rows.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6),
                        rs.isNull(7) ? QString() : rs.text(7), rs.isNull(8) ? QString() : rs.money(8).toString()});
    return rows;
}

} // namespace raridi::library
