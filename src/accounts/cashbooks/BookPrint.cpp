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
    const db::Param cash = bookGroupParam(cashGroup(cnn));
    const db::Param student = bookGroupParam(bookGroupSetting(cnn, "StudentAccno"));
    BookPrintJob job;
    const QString title = page.period ? QStringLiteral("CASH BOOK FROM ") + page.first.toString() + QStringLiteral(" To ")
            + page.last.toString()
                                      : QStringLiteral("CASH IN HAND AS ON ") + page.first.toString();
    job.reportText = plainReportText(title);
    job.formno = page.period ? kPeriodCashBookForm : kDailyCashBookForm;
    const QString voucher = QStringLiteral("(D.Mno IN (SELECT V.Mno FROM Voucher V) "
                                           "AND COALESCE(P.Acctype, ?) <> ?)");
    const QString student_ = QStringLiteral("(P.Acctype = ? AND ") + studentCashPosting() + QStringLiteral(")");
    const QString order = page.period ? QStringLiteral(" ORDER BY D.Mdate, D.Mno, D.Detailno")
                                      : QStringLiteral(" ORDER BY D.Mno, D.Detailno");
    const QString month = page.period ? title : QString();
    const DateBounds range = periodBounds(page.first, page.last);
    // Each line once, also when it is of both kinds.
    job.statements << QStringLiteral("SELECT D.Mdate, D.Mno, P.Pname AS Party, D.Cramount AS Amount, ? AS Month "
                                     "FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode "
                                     "WHERE D.Mdate >= ? AND D.Mdate < ? AND D.Cramount > 0 AND (")
            + student_ + QStringLiteral(" OR ") + voucher + QStringLiteral(")") + order;
    job.params.push_back({month, range.from, range.until, student, kNoAccountGroup, cash});
    job.statements << QStringLiteral("SELECT D.Mdate, D.Mno, P.Pname AS Party, D.Dramount AS Amount, ? AS Month "
                                     "FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode "
                                     "WHERE D.Mdate >= ? AND D.Mdate < ? AND D.Dramount > 0 AND ")
            + voucher + order;
    job.params.push_back({month, range.from, range.until, kNoAccountGroup, cash});
    job.statements << QStringLiteral("SELECT * FROM MFBHF");
    job.params.push_back({});
    job.statements << headerStatement();
    const Money first = page.grids.size() > 0 ? page.grids[0].total : Money();
    const Money second = page.grids.size() > 1 ? page.grids[1].total : Money();
    job.params.push_back({page.first, page.openingText(), page.closingText(), first, second, month});
    return job;
}

BookPrintJob inflowOutflowPrintJob(const BookPage &page)
{
    db::Connection &cnn = common::Cnn();
    const db::Param group = bookGroupParam(cashGroup(cnn));
    const DateBounds range = dayBounds(page.first);
    BookPrintJob job;
    job.reportText = QStringLiteral("DBOOK");
    job.formno = kInflowOutflowForm;
    const QString narration = QStringLiteral("(SELECT MIN(V.Narration) FROM Voucher V WHERE V.Mno = D.Mno)");
    const QString voucherLines = QStringLiteral(
        "FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode WHERE D.Mdate >= ? AND D.Mdate < ? "
        "AND COALESCE(P.Acctype, ?) <> ? AND D.Mno IN (SELECT V.Mno FROM Voucher V) ");
    // One row per account of the cash group, then per voucher and account outside it.
    job.statements << QStringLiteral(
        "SELECT Mdate, Mno, Party, Amount, Narration FROM ("
        "SELECT MIN(D.Mdate) AS Mdate, ' ' || CAST(MIN(P.Acctype) AS VARCHAR(20)) AS Mno, MIN(P.Pname) AS Party, "
        "SUM(D.Dramount) AS Amount, '' AS Narration, '0' AS Sort0, MIN(P.Pname) AS Sort1, P.Pcode AS Sort2, '' AS Sort3 "
        "FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode WHERE D.Mdate >= ? AND D.Mdate < ? AND P.Acctype = ? "
        "AND D.Pcode <> 1 GROUP BY P.Pcode HAVING SUM(D.Dramount) > 0 "
        "UNION ALL "
        "SELECT MIN(D.Mdate), CAST(MIN(P.Acctype) AS VARCHAR(20)), '[' || D.Mno || '] ' || MIN(P.Pname), "
        "SUM(D.Cramount), MIN(%1), '1', MIN(P.Pname), P.Pcode, D.Mno ")
                          .arg(narration)
        + voucherLines + QStringLiteral("GROUP BY D.Mno, P.Pcode HAVING SUM(D.Cramount) > 0) T ORDER BY Sort0, Sort1, Sort2, Sort3");
    job.params.push_back({range.from, range.until, group, range.from, range.until, kNoAccountGroup, group});
    job.statements << QStringLiteral("SELECT MIN(D.Mdate) AS Mdate, CAST(MIN(P.Acctype) AS VARCHAR(20)) AS Mno, "
                                     "'[' || D.Mno || '] ' || MIN(P.Pname) AS Party, SUM(D.Dramount) AS Amount, "
                                     "MIN(%1) AS Narration ")
                          .arg(narration)
        + voucherLines + QStringLiteral("GROUP BY D.Mno, P.Pcode HAVING SUM(D.Dramount) > 0 ORDER BY MIN(P.Pname), P.Pcode, D.Mno");
    job.params.push_back({range.from, range.until, kNoAccountGroup, group});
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
    const QString today = QStringLiteral(
        "SELECT D.Mdate, P.Pname AS Party, (SELECT MIN(V.Narration) FROM Voucher V WHERE V.Mno = D.Mno) "
        "AS remarks, D.Mno, D.Dramount AS Amount FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode "
        "WHERE D.Mdate >= ? AND D.Mdate < ? AND P.Acctype = ? AND D.Dramount > 0 "
        "AND D.Mno IN (SELECT V.Mno FROM Voucher V) ORDER BY D.Mno, P.Pname, D.Detailno");
    job.statements << today << today;
    job.params.push_back({range.from, range.until, group});
    job.params.push_back({range.from, range.until, group});
    job.statements << QStringLiteral("SELECT * FROM MFBHF");
    job.params.push_back({});
    job.statements << headerStatement();
    job.params.push_back({page.first, page.openingText(), page.closingText(), db::Param(),
                          page.grids.size() > 0 ? page.grids[0].total : Money(), QString()});
    // Each expense account's debits up to the day.
    job.statements << QStringLiteral("SELECT MIN(P.Pname) AS Studentname, SUM(D.Dramount) AS Gross FROM Voucherdetail D "
                                     "JOIN Party P ON P.Pcode = D.Pcode WHERE D.Mdate < ? AND P.Acctype = ? "
                                     "GROUP BY P.Pcode HAVING SUM(D.Dramount) > 0 ORDER BY MIN(P.Pname), P.Pcode");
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
