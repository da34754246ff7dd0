#pragma once
// The one place where the fee receipt reports join a receipt to its items, their
// fee-head lines and the student. Every query of the fee receipt registers (and of any
// report over money receipts) is built here, so the joins are written once:
//
//   m   [Money]       the receipts, chosen by their date (both days included)
//   d   Moneydetail   a receipt's items: d.Sno = m.Sno
//   l   Moneydetail1  an item's fee-head lines: l.Sno = d.Sno AND l.Tono = d.Tono AND
//                     l.Type = d.Type (a receipt paying bill 15 and sale invoice 15
//                     holds two items numbered 15; the type tells their lines apart)
//   a   Admission     the student who paid, c Class and se [Section] his present class
//                     and section
//   rc  Class         the class stored on the receipt (m.Classcode)
//
//   ReceiptQuery q(from, to);
//   q.items().lines();                               // the joins a query needs
//   q.where("a.Classcode " + in.sql, in.params);     // further conditions, bound
//   auto rs = cnn.query(q.select("m.Sdate, l.Feeno, SUM(l.Adjust)", "GROUP BY m.Sdate, l.Feeno"), q.params());
//
// Dates and every value are bound parameters; no name is spliced into the text.

#include "db/Connection.h"
#include "db/Date.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace raridi::registers::feereceipts {

class ReceiptQuery {
public:
    ReceiptQuery(const Date &from, const Date &to);

    ReceiptQuery &items();          // d: the receipts' items (LEFT JOIN: a receipt without items stays)
    ReceiptQuery &lines();          // l: the items' fee-head lines (with items)
    ReceiptQuery &receiptLines();   // l: the receipts' fee-head lines (inner join by Sno alone)
    ReceiptQuery &student();        // a, c, se: the student and his present class and section
    ReceiptQuery &receiptClass();   // rc: the class stored on the receipt
    ReceiptQuery &where(const QString &condition, const db::Params &params = {});

    // "SELECT <columns> FROM <joins> WHERE <date range and conditions> <tail>"
    QString select(const QString &columns, const QString &tail = {}) const;
    const db::Params &params() const { return params_; }

    // "SELECT <columns> FROM Moneydetail1 l": every fee-head line of the data file.
    static QString everyLine(const QString &columns);

private:
    bool items_ = false, lines_ = false, receiptLines_ = false, student_ = false, receiptClass_ = false;
    QStringList conditions_;
    db::Params params_;
};

// The admission records of these numbers, each read once: `columns` (of a, c and se,
// the admission number first) for each number found, given to `row`. For many numbers
// the whole table in its own order, rather than one look-up per number.
void readStudentsOf(db::Connection &cnn, const QString &columns, const QSet<qint64> &numbers,
                    const std::function<void(qint64 number, const db::Recordset &rs)> &row);
// Every admission record, as readStudentsOf gives them.
void readEveryStudent(db::Connection &cnn, const QString &columns,
                      const std::function<void(qint64 number, const db::Recordset &rs)> &row);

// Spans of numbers from `low` to `high`, both included, one after another, each number
// in exactly one: `parts` of them, equal but the last, which runs to the end; a single
// one when there are fewer numbers than parts. (Unsigned, so that any two ends are safe.)
std::vector<std::pair<qint64, qint64>> numberSpans(qint64 low, qint64 high, int parts);

// The lowest and the highest rowid of the fee-head lines (Moneydetail1) on SQLite, each
// found from one end of the table (both in one aggregate would read it whole); none when
// the table is empty.
std::optional<std::pair<qint64, qint64>> lineRowidEnds(db::Connection &cnn);

} // namespace raridi::registers::feereceipts
