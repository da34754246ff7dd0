#pragma once
// What the issue and return screens show beside their entry: the card holder, the
// books he has not returned, the details of a book, the stored issues, and the card
// and book pick lists.

#include "db/Connection.h"
#include "db/Date.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace raridi::library {

// The admission number of a card: 0 for a text that is no number above 0 (nothing to
// look up), nothing for a number no card has.
std::optional<qint64> cardToAdmissionNo(db::Connection &cnn, const QString &cardText);

struct MemberDetail {
    QString studentName;
    // father, mother, address 1, address 2, city, state, pin code, phone, registration
    // number, class, section, roll number
    QStringList labels;
    Date validUpto;
};
std::optional<MemberDetail> memberDetail(db::Connection &cnn, qint64 admissionNo, qint64 cardNo);

// The member's lines not returned: issue number, issue date, title, author, publisher,
// edition, pages, price; by issue and line.
std::vector<QStringList> booksNotReturned(db::Connection &cnn, qint64 admissionNo);

// Author, publisher, recommended for (joined with ", "), ISBN, edition, pages, price.
QStringList bookDetail(db::Connection &cnn, qint64 pno1);

// The stored issues: number, date, student, class, roll number, registration number,
// father, mother; by number.
std::vector<QStringList> listBookIssues(db::Connection &cnn);

// A book typed into a book box: by product number, else by title (any case).
struct BookMatch {
    qint64 pno1 = 0;
    QString title;
};
std::optional<BookMatch> findBookByText(db::Connection &cnn, const QString &text);

// The pick lists' statements (nothing typed reaches them).
QString cardPickListSql();
QString bookPickListSql();

} // namespace raridi::library
