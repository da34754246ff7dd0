/*
 * Turns a computed book page into a print job and hands it to the report runner. A job's two lists
 * run in parallel: entry n of params holds the values of statement n, so a statement without
 * values still gets an empty entry. The order is the layout's: the book's lists, MFBHF, then the
 * header row, whose balances and totals come from the page. The cash and expenses books select
 * their lines from the ledger again for the page's days, while the inflow and outflow book carries
 * the page's own rows as bound values.
 */
#include "accounts/cashbooks/BookPrint.h"

#include "accounts/cashbooks/BookSettings.h"

#include "common/AppState.h"
#include "common/Lookup.h"
#include "output/PrintableForms.h"

namespace raridi::accounts {

namespace {

// The header row of a book, computed from its page.
QString headerStatement() { return QStringLiteral("SELECT ? AS Mdate, ? AS Obal, ? AS Cbal, ? AS TColl, ? AS TPaid, ? AS Month"); }

} // namespace

// The characters are swapped one for one, so a title "A/B:C" becomes "A-B-C" and keeps its length.
QString plainReportText(const QString &title)
{
    QString t = title;
    t.replace(QLatin1Char('/'), QLatin1Char('-'));
    t.replace(QLatin1Char('\\'), QLatin1Char('-'));
    t.replace(QLatin1Char(':'), QLatin1Char('-'));
    return t;
}

BookPrintJob cashBookPrintJob(const BookPage &page)
{
    db::Connection &cnn = common::Cnn();
    // Both groups may be bound as NULL. Without a cash group neither the voucher lines nor the
    // document lines match, since a comparison with NULL is not true, and only the student
    // postings are left in the book.
    const db::Param cash = bookGroupParam(cashGroup(cnn));
    const db::Param student = bookGroupParam(bookGroupSetting(cnn, "StudentAccno"));
    BookPrintJob job;
    const QString title = page.period ? QStringLiteral("CASH BOOK FROM ") + page.first.toString() + QStringLiteral(" To ")
            + page.last.toString()
                                      : QStringLiteral("CASH IN HAND AS ON ") + page.first.toString();
    job.reportText = plainReportText(title);
    job.formno = page.period ? kPeriodCashBookForm : kDailyCashBookForm;
    const QString student_ = QStringLiteral("(P.Acctype = ? AND ") + studentCashPosting() + QStringLiteral(")");
    const QString order = page.period ? QStringLiteral(" ORDER BY Mdate, Mno, Detailno") : QStringLiteral(" ORDER BY Mno, Detailno");
    // Only a period's title goes into the Month column, in the lines and the header row alike; the
    // daily book binds an empty text there.
    const QString month = page.period ? title : QString();
    const DateBounds range = periodBounds(page.first, page.last);
    // The lines of the book's one rule of cash (BookSettings.h), each once, also when it
    // is of both the student and the voucher kind; a document's cash lines as one line
    // a day, debit less credit, under its party's name.
    const QString lines = QStringLiteral("FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode WHERE D.Mdate >= ? AND D.Mdate < ? ");
    // %1 is the amount and stands twice, in the list and in HAVING; arg() fills both. With 500
    // debited and 120 credited on a document's cash lines of one day, the receipts compute 380 and
    // the payments -380, which HAVING drops. A document so shows on one side only, and on neither
    // when the two sums are equal. A document with no line outside the cash group goes under the
    // cash account's own name.
    const QString documents = QStringLiteral(
        "SELECT D.Mdate, D.Mno, COALESCE((SELECT OP.Pname FROM Voucherdetail O JOIN Party OP ON OP.Pcode = O.Pcode "
        "WHERE O.Mno = D.Mno AND COALESCE(OP.Acctype, ?) <> ? ORDER BY O.Detailno LIMIT 1), MIN(P.Pname)) AS Party, "
        "%1 AS Amount, ? AS Month, MIN(D.Detailno) AS Detailno FROM Party P CROSS JOIN Voucherdetail D "
        "WHERE D.Pcode = P.Pcode AND D.Mdate >= ? AND D.Mdate < ? AND ")
        + documentCashLine() + QStringLiteral(" GROUP BY D.Mno, D.Mdate HAVING %1 > 0");
    // The values follow the question marks from left to right: two for the party's name, the
    // month, the two day limits, then the cash and student groups of documentCashLine(). A mark
    // added to the text needs its value at the same place here.
    const db::Params documentParams{kNoAccountGroup, cash, month, range.from, range.until, cash, student};
    job.statements << QStringLiteral("SELECT Mdate, Mno, Party, Amount, Month FROM ("
                                     "SELECT D.Mdate, D.Mno, P.Pname AS Party, D.Cramount AS Amount, ? AS Month, "
                                     "D.Detailno AS Detailno ")
            + lines + QStringLiteral("AND D.Cramount > 0 AND (") + student_ + QStringLiteral(" OR ") + voucherCashLine()
            + QStringLiteral(") UNION ALL ") + documents.arg(QStringLiteral("(SUM(D.Dramount) - SUM(D.Cramount))"))
            + QStringLiteral(") T") + order;
    // The student group stands before the voucher pair because student_ comes before
    // voucherCashLine() in the text. The document values go last, as their SELECT is the second
    // half of the UNION.
    db::Params receipts{month, range.from, range.until, student, kNoAccountGroup, cash};
    receipts.insert(receipts.end(), documentParams.begin(), documentParams.end());
    job.params.push_back(receipts);
    job.statements << QStringLiteral("SELECT Mdate, Mno, Party, Amount, Month FROM ("
                                     "SELECT D.Mdate, D.Mno, P.Pname AS Party, D.Dramount AS Amount, ? AS Month, "
                                     "D.Detailno AS Detailno ")
            + lines + QStringLiteral("AND D.Dramount > 0 AND ") + voucherCashLine() + QStringLiteral(" UNION ALL ")
            + documents.arg(QStringLiteral("(SUM(D.Cramount) - SUM(D.Dramount))")) + QStringLiteral(") T") + order;
    // Payments have no student kind, so no student group is bound before the voucher pair.
    db::Params payments{month, range.from, range.until, kNoAccountGroup, cash};
    payments.insert(payments.end(), documentParams.begin(), documentParams.end());
    job.params.push_back(payments);
    job.statements << QStringLiteral("SELECT * FROM MFBHF");
    job.params.push_back({});
    job.statements << headerStatement();
    const Money first = page.grids.size() > 0 ? page.grids[0].total : Money();
    const Money second = page.grids.size() > 1 ? page.grids[1].total : Money();
    job.params.push_back({page.first, page.openingText(), page.closingText(), first, second, month});
    return job;
}

namespace {

// A grid's lines as a statement of their own (Mdate, Mno, Party, Amount, Narration), in
// the grid's order: the print lists what the screen lists.
void gridStatement(BookPrintJob &job, const BookGrid &grid, const Date &day)
{
    QStringList rows;
    db::Params params;
    for (const BookRow &r : grid.rows) {
        // Only rows of the kind Line are printed, and cells.at(2) below needs three cells.
        if (r.kind != BookRowKind::Line || r.cells.size() < 3)
            continue;
        // Seq is written into the text as the count of rows taken so far: 0, 1, 2, with no gap for
        // a skipped row. UNION ALL promises no order, so the outer ORDER BY Seq restores the
        // grid's.
        rows << QStringLiteral("SELECT ? AS Mdate, '' AS Mno, ? AS Party, ? AS Amount, ? AS Narration, %1 AS Seq")
                    .arg(rows.size());
        params.insert(params.end(), {day, r.cells.at(0), r.amount, r.cells.at(2)});
    }
    // An empty list still needs a statement, or the ones after it would move up a place. This one
    // has the same five column names, no rows and no values.
    if (rows.isEmpty()) {
        job.statements << QStringLiteral("SELECT Mdate, Mno, Pname AS Party, Dramount AS Amount, Remarks AS Narration "
                                         "FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode WHERE 1 = 0");
    } else {
        job.statements << QStringLiteral("SELECT Mdate, Mno, Party, Amount, Narration FROM (")
                + rows.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") T ORDER BY Seq");
    }
    job.params.push_back(params);
}

} // namespace

BookPrintJob inflowOutflowPrintJob(const BookPage &page)
{
    BookPrintJob job;
    job.reportText = QStringLiteral("DBOOK");
    job.formno = kInflowOutflowForm;
    // A grid the page lacks is replaced by an empty one, which keeps the statement's place.
    gridStatement(job, page.grids.size() > 0 ? page.grids[0] : BookGrid(), page.first);
    gridStatement(job, page.grids.size() > 1 ? page.grids[1] : BookGrid(), page.first);
    job.statements << QStringLiteral("SELECT * FROM MFBHF");
    job.params.push_back({});
    job.statements << headerStatement();
    job.params.push_back({page.first, page.openingText(), page.closingText(), page.grids.size() > 0 ? page.grids[0].total : Money(),
                          page.grids.size() > 1 ? page.grids[1].total : Money(), QString()});
    return job;
}

BookPrintJob expensesPrintJob(const BookPage &page)
{
    db::Connection &cnn = common::Cnn();
    const db::Param group = bookGroupParam(bookGroupSetting(cnn, "Expenseaccno"));
    const DateBounds range = dayBounds(page.first);
    BookPrintJob job;
    job.reportText = QStringLiteral("DBOOK");
    job.formno = kExpensesBookForm;
    // MIN() takes a single narration even when several headers share the number, so the subquery
    // stays valid and each ledger line prints once.
    const QString today = QStringLiteral(
        "SELECT D.Mdate, P.Pname AS Party, (SELECT MIN(V.Narration) FROM Voucher V WHERE V.Mno = D.Mno) "
        "AS remarks, D.Mno, D.Dramount AS Amount FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode "
        "WHERE D.Mdate >= ? AND D.Mdate < ? AND P.Acctype = ? AND D.Dramount > 0 "
        "AND D.Mno IN (SELECT V.Mno FROM Voucher V) ORDER BY D.Mno, P.Pname, D.Detailno");
    // The same list fills two places of the layout, so its values are pushed twice as well.
    job.statements << today << today;
    job.params.push_back({range.from, range.until, group});
    job.params.push_back({range.from, range.until, group});
    job.statements << QStringLiteral("SELECT * FROM MFBHF");
    job.params.push_back({});
    job.statements << headerStatement();
    // TColl is bound as NULL, because expenses have no collection side; the only total goes into
    // TPaid.
    job.params.push_back({page.first, page.openingText(), page.closingText(), db::Param(),
                          page.grids.size() > 0 ? page.grids[0].total : Money(), QString()});
    // Each expense account's debits up to the day.
    job.statements << QStringLiteral("SELECT MIN(P.Pname) AS Studentname, SUM(D.Dramount) AS Gross FROM Voucherdetail D "
                                     "JOIN Party P ON P.Pcode = D.Pcode WHERE D.Mdate < ? AND P.Acctype = ? "
                                     "GROUP BY P.Pcode HAVING SUM(D.Dramount) > 0 ORDER BY MIN(P.Pname), P.Pcode");
    // Just the day's upper limit is bound, so all earlier debits count, and unlike the day's list
    // this one does not ask for a voucher header. Grouping by Pcode keeps two accounts of the same
    // name apart.
    job.params.push_back({range.until, group});
    return job;
}

output::RunOutcome PrintBook(const BookPrintJob &job)
{
    return output::RunPrintFormReport(job.reportText, job.formno, job.queryList(), QString(), common::Cnn(), job.params);
}

output::RunOutcome PrintCashBook(const BookPage &page) { return PrintBook(cashBookPrintJob(page)); }

void registerBookForms()
{
    // One name serves as form name, style name and layout name. The numbers passed in are the
    // constants the jobs put into formno, so both must change together.
    auto form = [](int no, const char *name, const char *display) {
        output::PrintableForm f;
        f.formno = no;
        f.fixedNumber = true;
        f.formname = QString::fromLatin1(name);
        f.displayName = QString::fromLatin1(display);
        f.style.name = QString::fromLatin1(name);
        f.style.layout = QString::fromLatin1(name);
        output::registerPrintableForm(f);
    };
    form(kDailyCashBookForm, "CASHBOOK", "CASH BOOK ( DAILY )");
    form(kPeriodCashBookForm, "CASHBOOKP", "CASH BOOK ( PERIOD )");
    form(kInflowOutflowForm, "FLOWBOOK", "DAILY INFLOW/OUTFLOW");
    form(kExpensesBookForm, "EXPBOOK", "EXPENSES BOOK");
}

} // namespace raridi::accounts
