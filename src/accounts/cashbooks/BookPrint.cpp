#include "accounts/cashbooks/BookPrint.h"

#include "common/AppState.h"
#include "common/Lookup.h"
#include "output/PrintableForms.h"

namespace raridi::accounts {

namespace {

constexpr qint64 kNoGroup = -2147483647;

qint64 groupSetting(db::Connection &cnn, const char *field)
{
    const QVariant v = common::GetRaridiField(QString::fromLatin1(field), cnn);
    bool ok = false;
    const qint64 n = v.isValid() ? v.toLongLong(&ok) : 0;
    return ok ? n : kNoGroup;
}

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
    const qint64 cash = groupSetting(cnn, "CashAccno");
    const qint64 student = groupSetting(cnn, "StudentAccno");
    BookPrintJob job;
    const QString title = page.period ? QStringLiteral("CASH BOOK FROM ") + page.first.toString() + QStringLiteral(" To ")
            + page.last.toString()
                                      : QStringLiteral("CASH IN HAND AS ON ") + page.first.toString();
    job.reportText = plainReportText(title);
    job.formno = page.period ? kPeriodCashBookForm : kDailyCashBookForm;
    const QString voucher = QStringLiteral("(EXISTS (SELECT 1 FROM Voucher V WHERE upper(V.Mno) = upper(D.Mno)) "
                                           "AND COALESCE(P.Acctype, ?) <> ?)");
    const QString student_ = QStringLiteral("(P.Acctype = ? AND COALESCE(D.Vchtype, 0) = 0)");
    const QString order = page.period ? QStringLiteral(" ORDER BY D.Mdate, D.Mno, D.Detailno")
                                      : QStringLiteral(" ORDER BY D.Mno, D.Detailno");
    const QString month = page.period ? title : QString();
    const DateBounds range = periodBounds(page.first, page.last);
    // Each line once, also when it is of both kinds.
    job.statements << QStringLiteral("SELECT D.Mdate, D.Mno, P.Pname AS Party, D.Cramount AS Amount, ? AS Month "
                                     "FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode "
                                     "WHERE D.Mdate >= ? AND D.Mdate < ? AND D.Cramount > 0 AND (")
            + student_ + QStringLiteral(" OR ") + voucher + QStringLiteral(")") + order;
    job.params.push_back({month, range.from, range.until, student, kNoGroup + 1, cash});
    job.statements << QStringLiteral("SELECT D.Mdate, D.Mno, P.Pname AS Party, D.Dramount AS Amount, ? AS Month "
                                     "FROM Voucherdetail D JOIN Party P ON P.Pcode = D.Pcode "
                                     "WHERE D.Mdate >= ? AND D.Mdate < ? AND D.Dramount > 0 AND ")
            + voucher + order;
    job.params.push_back({month, range.from, range.until, kNoGroup + 1, cash});
    job.statements << QStringLiteral("SELECT * FROM MFBHF");
    job.params.push_back({});
    job.statements << headerStatement();
    const Money first = page.grids.size() > 0 ? page.grids[0].total : Money();
    const Money second = page.grids.size() > 1 ? page.grids[1].total : Money();
    job.params.push_back({page.first, page.openingText(), page.closingText(), first, second, month});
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
}

} // namespace raridi::accounts
