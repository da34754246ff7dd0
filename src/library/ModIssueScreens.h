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
// The admission number of the card of that number; 0 when no card has it.
qint64 cardHolder(db::Connection &cnn, qint64 cardNo);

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

// The stored returns, as the stored issues.
std::vector<QStringList> listBookReturns(db::Connection &cnn);

// A stored return's lines as its screen shows them: title, issue date, due date, late
// days, fine per day, total fine, excused, net fine, issue number, product number,
// issue line; in the order they were added.
std::vector<QStringList> returnLinesShown(db::Connection &cnn, qint64 returnNo);

// The member's books not returned for the return screen's list: product number, issue
// number, issue date (dd/mm/yy), title, due date, issue line (hidden).
QString pendingPickListSql(qint64 admissionNo);

// An issue line of the member to be returned: the one picked, else the oldest
// pending line of the book.
struct ReturnCandidate {
    qint64 lineId = 0, issueNo = 0;
    Date issueDate, due;
};
std::optional<ReturnCandidate> returnCandidate(db::Connection &cnn, qint64 admissionNo, qint64 lineId, qint64 pno1);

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
