// The receipt, voucher and account reports on a small school bench year (bills made by
// the billing run, fee and money receipts through their saves, among them receipts of
// two bills and admission fees, with their ledger lines, and vouchers through the voucher
// save), on both backends: each GRAND TOTAL, head by head in the fee cross-tabs, equals
// a sum taken straight from the receipts, items, lines or ledger lines the report lists.

#include "BenchYearFixture.h"

#ifdef RARIDI_REGISTERS_BENCHDATA
#include "accounts/LedgerText.h"
#include "registers/FeeReceiptReports.h"
#include "registers/VoucherReports.h"

#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using namespace registers;

// Both ends count: the reports get these two dates and the comparison queries use them in BETWEEN,
// so receipts of 1 April and of 31 March belong to the totals.
const Date kFrom(2024, 4, 1), kTo(2025, 3, 31);

// Fills the books afresh before each test. The helpers below return totals as text, so a report's
// printed figures are compared with the SQL sums character for character.
class ReceiptTies : public BenchYearTest {
protected:
    ReceiptTies() : BenchYearTest(Date(2024, 8, 15)) {}
    void SetUp() override
    {
        BenchYearTest::SetUp();
        // A skip in the base SetUp only ends that function, so it has to be tested here or the
        // billing run would start without a usable connection.
        if (IsSkipped())
            return;
        bench::SchoolYear year;
        QString error;
        ASSERT_TRUE(bench::makeSchoolYear(common::Cnn(), year, {60, 4, 0, 3}, &error)) << error.toStdString();
        ASSERT_TRUE(bench::makeVoucherYear(common::Cnn(), 60, 20, &error)) << error.toStdString();
    }

    // Takes `count` cells from column `from` of the first GRAND TOTAL row. A report without such a
    // row yields a one-item text that equals no list of amounts, so the comparison fails and says
    // why.
    static QStringList grand(const output::ReportList &l, int from, int count)
    {
        for (const output::ListRow &r : l.rows)
            if (r.role == output::ListRowRole::GrandTotal)
                return r.texts().mid(from, count);
        return {QStringLiteral("no GRAND TOTAL")};
    }
    // The codes of every entry an option window would offer, as if the clerk had ticked them all;
    // only then must a report of chosen entries reach the total of the whole period.
    static QList<qint64> all(const picklists::OptionList &l)
    {
        QList<qint64> out;
        for (const picklists::OptionItem &i : l.items)
            out << i.data;
        return out;
    }
};

TEST_F(ReceiptTies, FeeCrossTabsTieHeadByHeadToTheReceiptLines)
{
    ASSERT_GT(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM [Money]")).toLongLong(), 150);
    // Receipts with several monthly items are where a join could count a fee line twice, so the
    // test insists that the data holds some before it trusts equal totals.
    ASSERT_GT(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT Sno FROM Moneydetail WHERE Type = 'M' "
                                          "GROUP BY Sno HAVING COUNT(*) > 1) x")).toLongLong(),
              0)
        << "receipts of two bills";
    const struct {
        FeeReceiptReport report;
        QList<qint64> chosen;
    } cases[] = {
        {FeeReceiptReport::DetailByDate, {}},
        {FeeReceiptReport::SummaryByDate, {}},
        {FeeReceiptReport::ByClass, all(feeReceiptClasses(cnn(), kFrom, kTo))},
        {FeeReceiptReport::ByStudent, all(feeReceiptStudents(cnn(), kFrom, kTo))},
    };
    // Left open after Feeno: the loop below ends it with "= ?" for one head or with an IN list for
    // all of them. The period is judged by the receipt's date, not by the month of the bill paid.
    const QString line = QStringLiteral("SELECT SUM(m1.Adjust) FROM Moneydetail1 m1 INNER JOIN [Money] m ON m.Sno = m1.Sno "
                                        "WHERE m.Sdate BETWEEN ? AND ? AND m1.Feeno ");
    for (const auto &c : cases) {
        const FeeReceiptData d = readFeeReceipts(cnn(), c.report, kFrom, kTo, c.chosen);
        ASSERT_GE(d.pivot.size(), 5);
        const output::ReportList l = buildFeeReceipts(c.report, d, nullptr);
        QStringList want;
        QStringList heads;
        // The sums are gathered in the order of the pivot's codes, because they are compared with
        // the report's columns by position.
        for (qint64 head : d.pivot.codes()) {
            want << sums(line + QStringLiteral("= ?"), {kFrom, kTo, head});
            heads << QString::number(head);
        }
        want << sums(line + QStringLiteral("IN (") + heads.join(QLatin1Char(',')) + QLatin1Char(')'), {kFrom, kTo});
        // The head columns and their total stand last, while the number of columns before them may
        // differ by report. With 5 heads, `want` holds 6 sums, so in a list of 9 columns the
        // comparison starts at column 3.
        const int first = int(l.columns.size()) - int(want.size());
        EXPECT_EQ(grand(l, first, int(want.size())), want) << int(c.report);
    }
}

TEST_F(ReceiptTies, MoneyReceiptsTieToTheirItemsAndLines)
{
    // The detail: each fee-head line of the period once, under its own item.
    const output::ReportList detail = buildMoneyReceiptDetail(readMoneyReceiptDetail(cnn(), kFrom, kTo));
    EXPECT_EQ(grand(detail, 8, 1), sums(QStringLiteral("SELECT SUM(m1.Adjust) FROM Moneydetail1 m1 INNER JOIN [Money] m "
                                                       "ON m.Sno = m1.Sno WHERE m.Sdate BETWEEN ? AND ?"),
                                        {kFrom, kTo}));
    // Counting the filled amount cells as well finds a line that is missing or repeated where the
    // sum alone would not show it, such as a line of zero.
    int amounts = 0;
    for (const output::ListRow &r : detail.rows)
        if (r.role == output::ListRowRole::Record && !r.text(8).isEmpty())
            ++amounts;
    EXPECT_EQ(amounts, cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Moneydetail1 m1 INNER JOIN [Money] m ON m.Sno = m1.Sno "
                                                   "WHERE m.Sdate BETWEEN ? AND ?"),
                                    {kFrom, kTo})
                           .toInt());

    // The summary of every class: dues and the month's money, split by the receipt's and
    // the item's month, read apart.
    const QList<qint64> classes = all(moneyReceiptClasses(cnn()));
    const output::ReportList summary =
        buildMoneyReceiptSummary(readMoneyReceiptSummary(cnn(), kFrom, kTo, classes));
    Money dues, current;
    auto rs = cnn().query(QStringLiteral("SELECT m.Sdate, md.Todate, md.Adjust FROM [Money] m "
                                         "INNER JOIN Moneydetail md ON md.Sno = m.Sno "
                                         "INNER JOIN Admission a ON a.Admissionno = m.Admissionno "
                                         "WHERE m.Sdate BETWEEN ? AND ?"),
                          {kFrom, kTo});
    while (rs.next()) {
        const Date paid = rs.date(0), item = rs.date(1);
        // Year and month must both agree. A receipt of 10/04/2024 for an item of 10/04/2024 is
        // current; one for an item of 01/05/2024, of April 2023 or without a date goes to dues.
        const bool same = !item.isNull() && item.year() == paid.year() && item.month() == paid.month();
        (same ? current : dues) += rs.money(2);
    }
    // Both parts must be above zero, otherwise a summary that put all the money in one column
    // could still agree.
    ASSERT_GT(dues, Money());
    ASSERT_GT(current, Money());
    EXPECT_EQ(grand(summary, 6, 3), (QStringList{dues.toString(), current.toString(), (dues + current).toString()}));
}

TEST_F(ReceiptTies, VoucherDetailsTieToTheirListedLines)
{
    // The lines of the vouchers of the year that their type lists.
    const QString listed = QStringLiteral(
        "SELECT SUM(d.Cramount), SUM(d.Dramount) FROM Voucher v INNER JOIN Voucherdetail d ON d.Mno = v.Mno "
        "LEFT JOIN Vchtype t ON t.Sno = v.Vchtype WHERE v.Mdate BETWEEN ? AND ? AND (t.Type IS NULL "
        "OR t.Type NOT IN (1, 2) OR (t.Type = 1 AND upper(d.Type) = 'CR') OR (t.Type = 2 AND upper(d.Type) = 'DR'))");
    // A type 1 voucher counts only its CR lines and a type 2 voucher only its DR lines; others
    // count both. A type 2 voucher with DR 250 and CR 250 thus adds 250 to the debit sum and
    // nothing to the credit sum. The IS NULL test is needed because NOT IN is not true for a null,
    // which would drop vouchers without a known type.
    const QStringList want = sums(listed, {kFrom, kTo});
    ASSERT_NE(want.value(0), "0.00");
    const struct {
        VoucherReport report;
        QList<qint64> chosen;
        // The credit column; the debit column must follow it directly, since two cells are read
        // from here.
        int crCol;
        QString extra; // the lines the report leaves out
    } cases[] = {
        {VoucherReport::ByType, {}, 3, {}},
        {VoucherReport::ByDate, {}, 3, {}},
        {VoucherReport::Period, {}, 4, {}},
        {VoucherReport::ChosenTypes, all(voucherTypesOffered(cnn(), kFrom, kTo)), 3, {}},
        {VoucherReport::ChosenAccounts, all(voucherAccountsOffered(cnn(), kFrom, kTo)), 3, QStringLiteral(" AND d.Pcode <> 1")},
    };
    for (const auto &c : cases) {
        const output::ReportList l = buildVoucherDetail(c.report, readVoucherLines(cnn(), c.report, kFrom, kTo, c.chosen));
        // The extra condition can simply be appended because the OR group in `listed` is closed in
        // brackets, so the AND applies to every line.
        EXPECT_EQ(grand(l, c.crCol, 2), c.extra.isEmpty() ? want : sums(listed + c.extra, {kFrom, kTo})) << int(c.report);
    }
}

TEST_F(ReceiptTies, AccountSummaryTiesToTheLedger)
{
    const qint64 cash = raridiGroup(cnn(), QStringLiteral("CashAccno"));
    const QList<qint64> accounts = all(accountSummaryAccounts(cnn(), kFrom, kTo));
    ASSERT_GT(accounts.size(), 50);
    const output::ReportList l = buildAccountSummary(readAccountSummary(cnn(), accounts, kFrom, kTo, cash));
    // The period's sums of every day row, the cash group's sides exchanged.
    Money cr, dr;
    // Only day rows are added up; taking the account and grand totals too would count the same
    // amounts again.
    for (const output::ListRow &r : l.rows)
        if (r.role == output::ListRowRole::Record) {
            cr += output::leadingAmount(r.text(2));
            dr += output::leadingAmount(r.text(3));
        }
    // For accounts of the cash group debit and credit change places: a deposit written as DR 5000
    // is expected as 5000 in the credit column. The text stops after Mdate so that the period can
    // be added, and the two group codes must be bound before the dates.
    const QString sides = QStringLiteral(
        "SELECT SUM(CASE WHEN p.Acctype = ? THEN v.Dramount ELSE v.Cramount END), "
        "SUM(CASE WHEN p.Acctype = ? THEN v.Cramount ELSE v.Dramount END) FROM Voucherdetail v "
        "INNER JOIN Party p ON p.Pcode = v.Pcode WHERE v.Pcode <> 1 AND v.Mdate ");
    EXPECT_EQ((QStringList{cr.toString(), dr.toString()}), sums(sides + QStringLiteral("BETWEEN ? AND ?"), {cash, cash, kFrom, kTo}));
    // Each account's last CLOSING: its lines up to the period's end (accounts told
    // apart by name where the name is theirs alone).
    QHash<QString, QString> closing; // account heading -> the last day's CLOSING
    QHash<QString, int> headed;
    QString account;
    for (const output::ListRow &r : l.rows) {
        // Sets the current account and counts its heading in one step; the day rows that follow
        // are filed under that name, each overwriting the one before, so the last day's balance
        // remains.
        if (r.role == output::ListRowRole::Heading)
            ++headed[account = r.text(0)];
        else if (r.role == output::ListRowRole::Record)
            closing[account] = r.text(4);
    }
    // There is no lower date limit here, because a closing balance also carries everything posted
    // before the period began.
    auto bs = cnn().query(QStringLiteral("SELECT p.Pname, SUM(CASE WHEN p.Acctype = ? THEN v.Dramount ELSE v.Cramount END), "
                                         "SUM(CASE WHEN p.Acctype = ? THEN v.Cramount ELSE v.Dramount END) "
                                         "FROM Voucherdetail v INNER JOIN Party p ON p.Pcode = v.Pcode "
                                         "WHERE v.Pcode <> 1 AND v.Mdate <= ? GROUP BY p.Pcode, p.Pname"),
                          {cash, cash, kTo});
    int checked = 0;
    while (bs.next()) {
        const QString name = bs.text(0);
        // Skips names headed more than once, whose balances would have overwritten each other, and
        // accounts the report does not show at all.
        if (headed.value(name) != 1)
            continue;
        EXPECT_EQ(closing[name], accounts::balanceText(bs.money(2), bs.money(1), accounts::ZeroSide::Cr)) << name.toStdString();
        ++checked;
    }
    // Without this the loop could skip every account and the test would pass having compared
    // nothing.
    EXPECT_GT(checked, 50);
}

} // namespace
} // namespace raridi::test
#endif
