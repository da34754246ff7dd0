// The fee receipt registers on the school bench year (receipts of every kind through
// the receipts' own saves), for a month and for the year, on both backends: each
// register's last total equals the money of the period's receipts taken straight from
// the fee-head lines (the receipts' items for the bound list), "NO OF BILLS : " the
// receipts of the period, every TOTAL column its row's sum and every TOTAL row its
// columns' sums, the twins of each pair the same amount per key, and every detail the
// same amount per receipt.

#include "../BenchYearFixture.h"

#ifdef RARIDI_REGISTERS_BENCHDATA
#include "registers/feereceipts/FeeReceiptRegisters.h"

#include <QHash>
#include <QMap>
#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using namespace registers::feereceipts;
using output::ListRow;
using output::ListRowRole;

class FeeReceiptTies : public BenchYearTest {
protected:
    FeeReceiptTies() : BenchYearTest(Date(2024, 6, 15), bench::SchoolYearSize{48, 4, 0, 10}) {}
    void SetUp() override
    {
        BenchYearTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_GT(benchYear.moneyReceipts, 20);
        classes = codes(QStringLiteral("SELECT Classcode FROM Class"));
    }

    QList<qint64> classes; // every class, for the class-wise details

    FeeReceiptList run(int item, const Date &from, const Date &to)
    {
        const FeeReceiptRegister &r = *feeReceiptRegister(item);
        FeeReceiptList l =
            buildFeeReceiptRegister(r, readFeeReceiptData(cnn(), r, {from, to, r.asksClasses ? classes : QList<qint64>{}, {}}));
        l.rows = l.listedRows(); // every row in `rows`, wherever the register laid them out
        return l;
    }
    Money sum(const QString &sql, const Date &from, const Date &to)
    {
        return Money::fromPaise(cnn().scalar(sql, {from, to}).toLongLong());
    }
    static int columnOf(const FeeReceiptList &l, const QString &heading)
    {
        for (int c = 0; c < l.columns.size(); ++c)
            if (l.columns[c].heading == heading)
                return c;
        return -1;
    }
    static Money cell(const ListRow &r, int c) { return Money::parseOrZero(r.text(c)); }
    static const ListRow *last(const FeeReceiptList &l, ListRowRole role)
    {
        const ListRow *found = nullptr;
        for (const ListRow &r : l.rows)
            if (r.role == role)
                found = &r;
        return found;
    }

    // Per receipt, the amounts a detail register lists: its lines (or rows) summed.
    static QMap<qint64, Money> perReceipt(const FeeReceiptRegister &r, const FeeReceiptList &l)
    {
        int sno = -1, amount = -1;
        for (size_t c = 0; c < r.columns.size(); ++c)
            if (r.columns[c].field == ReceiptField::ReceiptNo)
                sno = int(c);
        amount = r.shape == ReceiptShape::HeadColumns ? int(l.columns.size()) - 1 : int(r.columns.size()) - 1;
        QMap<qint64, Money> out;
        qint64 current = 0;
        for (const ListRow &row : l.rows) {
            if (row.role != ListRowRole::Record)
                continue;
            if (!row.text(sno).isEmpty())
                current = row.text(sno).toLongLong();
            out[current] += cell(row, amount);
        }
        return out;
    }
    // A cross-tab's cells by row label and column heading (a head's short name read as
    // its name, as the rows show heads).
    QMap<QString, Money> cells(const FeeReceiptList &l, bool transpose)
    {
        QHash<QString, QString> names;
        auto rs = cnn().query(QStringLiteral("SELECT Sname, Pname FROM Party WHERE Sname IS NOT NULL AND Sname <> ''"));
        while (rs.next())
            names.insert(rs.text(0), rs.text(1));
        QMap<QString, Money> out;
        for (const ListRow &row : l.rows) {
            if (row.role != ListRowRole::Record)
                continue;
            for (int c = 1; c + 1 < l.columns.size(); ++c) {
                const Money m = cell(row, c);
                if (m.isZero())
                    continue;
                const QString heading = names.value(l.columns[c].heading, l.columns[c].heading);
                const QString key = transpose ? heading + QLatin1Char('|') + row.text(0)
                                              : row.text(0) + QLatin1Char('|') + heading;
                out[key] += m;
            }
        }
        return out;
    }

    void tie(const Date &from, const Date &to)
    {
        const Money lines = sum(QStringLiteral("SELECT SUM(Adjust) FROM Moneydetail1 WHERE Sno IN "
                                               "(SELECT Sno FROM [Money] WHERE Sdate BETWEEN ? AND ?)"),
                                from, to);
        const Money items = sum(QStringLiteral("SELECT SUM(Adjust) FROM Moneydetail WHERE Sno IN "
                                               "(SELECT Sno FROM [Money] WHERE Sdate BETWEEN ? AND ?)"),
                                from, to);
        const qint64 receipts =
            cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Sdate BETWEEN ? AND ?"), {from, to}).toLongLong();
        ASSERT_GT(receipts, 20);
        ASSERT_GT(lines, Money());
        QMap<qint64, Money> byReceipt;
        {
            auto rs = cnn().query(QStringLiteral("SELECT m.Sno, SUM(l.Adjust) FROM [Money] m LEFT JOIN Moneydetail1 l "
                                                 "ON l.Sno = m.Sno WHERE m.Sdate BETWEEN ? AND ? GROUP BY m.Sno"),
                                  {from, to});
            while (rs.next())
                byReceipt[rs.integer(0)] = rs.money(1);
        }
        const QString bills = QStringLiteral("NO OF BILLS : %1").arg(receipts);

        for (const FeeReceiptRegister &r : feeReceiptRegisters()) {
            SCOPED_TRACE(r.operation);
            const FeeReceiptList l = run(r.item, from, to);
            const ListRow *grand = last(l, ListRowRole::GrandTotal);
            ASSERT_NE(grand, nullptr);
            const int amountCol = r.shape == ReceiptShape::BoundList ? columnOf(l, QStringLiteral("AMOUNT"))
                                  : r.shape == ReceiptShape::HeadsInRows ? int(l.columns.size()) - 1
                                                                          : int(l.columns.size()) - 1;
            EXPECT_EQ(cell(*grand, amountCol), r.shape == ReceiptShape::BoundList ? items : lines);
            if (r.billsColumn >= 0) {
                EXPECT_EQ(grand->text(r.billsColumn), bills);
            }
            if (r.shape == ReceiptShape::CrossTab || r.shape == ReceiptShape::HeadColumns) {
                // TOTAL column = the row's sum; the grand row = the records' column sums.
                const int first = r.shape == ReceiptShape::CrossTab ? 1 : int(r.columns.size());
                std::vector<Money> columns(size_t(l.columns.size()));
                for (const ListRow &row : l.rows) {
                    if (row.role == ListRowRole::Blank || row.role == ListRowRole::Heading)
                        continue;
                    Money across;
                    for (int c = first; c + 1 < l.columns.size(); ++c)
                        across += cell(row, c);
                    EXPECT_EQ(across, cell(row, amountCol)) << row.texts().join(QLatin1Char('|')).toStdString();
                    if (row.role == ListRowRole::Record)
                        for (int c = first; c < l.columns.size(); ++c)
                            columns[size_t(c)] += cell(row, c);
                }
                for (int c = first; c < l.columns.size(); ++c)
                    EXPECT_EQ(cell(*grand, c), columns[size_t(c)]) << l.columns[c].heading.toStdString();
            }
            if (r.detail) {
                EXPECT_EQ(perReceipt(r, l), byReceipt) << "every receipt listed with its own money";
            }
        }
        // The twins of each cross-tab pair: the same amount per key.
        for (const auto &[a, b] : {std::pair{5, 6}, std::pair{7, 8}, std::pair{9, 10}})
            EXPECT_EQ(cells(run(a, from, to), false), cells(run(b, from, to), true)) << a << " and " << b;
    }
};

TEST_F(FeeReceiptTies, AMonthAndTheYearTieToTheReceipts)
{
    tie(Date(2024, 5, 1), Date(2024, 5, 31));
    tie(Date(2024, 4, 1), Date(2025, 3, 31));
}

} // namespace
} // namespace raridi::test
#endif
