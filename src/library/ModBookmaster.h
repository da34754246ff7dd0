#pragma once
// Book titles: a Bookmaster row, its stock item (a Product of type 2 named by the
// title) and the reader groups it is recommended for (BookRecomended, in the order
// written), saved together.

#include "db/Connection.h"
#include "db/Money.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace raridi::library {

struct BookEntry {
    QString numberText;
    QString title;
    QString isbn;
    QString edition;
    QString pages;
    QString price;
    qint64 authorNo = 0;
    qint64 publisherNo = 0;
    qint64 supplier = 0;
    qint64 category = 0;
    std::vector<qint64> recommendedFor; // Recomended.Recomendedno, in list order
    // A stored book's stamp as the window loaded it: the save writes over only that book
    // ("Book No. 3 was changed or deleted on another desktop ...", masters::StampedRow).
    std::optional<qint64> stamp = std::nullopt;
};

struct BookRecord {
    qint64 serialNo = 0;
    qint64 pno1 = 0;
    QString title, isbn, edition;
    qint64 pages = 0;
    Money price;
    qint64 authorNo = 0, publisherNo = 0, supplier = 0, category = 0;
    std::vector<qint64> recommendedFor;
    qint64 stamp = 0; // Changestamp, 0: none (db/TakeForChange.h)
};
// The book with its list, read in one moment.
std::optional<BookRecord> findBook(db::Connection &cnn, qint64 serialNo);

// The checks of a save: number, title, no other book or product of that title.
std::optional<masters::Refusal> checkBook(db::Connection &cnn, const BookEntry &e, bool isNew);

// Writes the stock item, the recommended list and the book with the audit row ("Book
// Master") last, in one transaction. A new book's stock item takes the next product
// number; an empty box leaves its stored field as it is.
masters::SaveOutcome saveBook(db::Connection &cnn, const BookEntry &e, bool isNew);

// Deletes the book, its list and its own stock item, after a recycle-bin copy of all
// three ("BOOK MASTER"); refused while an issue or return line or a class book list
// names it.
// With `shownStamp` (the stamp its screen read, or its own last save left) only while the
// stored row bears it, refused in the shared words else (masters::deleteWithAudit).
masters::DeleteOutcome deleteBook(db::Connection &cnn, const QString &numberText,
                                  std::optional<qint64> shownStamp = std::nullopt);

// Every book for the book screens' list: number, title, ISBN, author, publisher,
// category, edition, pages and price (two decimals), by number.
std::vector<QStringList> listBooks(db::Connection &cnn);

} // namespace raridi::library
