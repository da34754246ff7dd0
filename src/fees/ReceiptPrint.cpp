/*
 * Gathers the tables of the money receipt's print and runs them through the receipt layout.
 * PrintMoneyReceipt first reads everything through MoneyReceiptTables, which runs eight plain
 * queries and appends the fee-head pivot, and only then hands the list to the print form.
 * FeeHeadPivotTable turns the Moneydetail1 rows into one row per receipt with a cell for each fee
 * head of the group. A receipt number of 0 makes the pivot cover all receipts.
 */
#include "fees/ReceiptPrint.h"

#include "common/AppState.h"
#include "fees/ModSFeeReceipt.h"
#include "output/ReportRunner.h"
#include "ui/ReadFailed.h"

#include <map>

namespace raridi::fees {

report::DataTable FeeHeadPivotTable(db::Connection &cnn, qint64 feeHeadGroup, qint64 receiptNo)
{
    // The heads of the group, by code: every one is a column, named after its account
    // (a name two heads share gets the code added, so that no column hides another).
    std::vector<std::pair<qint64, QString>> heads;
    {
        auto rs = cnn.query(QStringLiteral("SELECT Pcode, Pname FROM Party WHERE Acctype = ? ORDER BY Pcode"), {feeHeadGroup});
        while (rs.next())
            heads.emplace_back(rs.integer("Pcode"), rs.text("Pname"));
    }
    report::DataTable t;
    t.name = QStringLiteral("FeeHeads");
    t.columns << QStringLiteral("Sno");
    std::map<qint64, int> columnOf;
    for (const auto &[code, name] : heads) {
        QString col = name.trimmed().isEmpty() ? QStringLiteral("Head ") + QString::number(code) : name.trimmed();
        // Of two heads 5 and 9 both named "Tuition", the lower code comes first and keeps
        // "Tuition"; the other becomes "Tuition (9)".
        if (t.columnIndex(col) >= 0)
            col += QStringLiteral(" (") + QString::number(code) + QLatin1Char(')');
        // Sno holds column 0, so the first head gets 1. The same index addresses the cell in a row
        // below, so rows must keep Sno first and one cell per head in this order.
        columnOf[code] = int(t.columns.size());
        t.columns << col;
        t.moneyColumns << col;
    }
    // Several items of one receipt may pay the same head: 500 on one bill and 300 on another are
    // summed into one cell of 800.
    QString sql = QStringLiteral("SELECT d.Sno, d.Feeno, SUM(d.Adjust) AS amt FROM Moneydetail1 d JOIN Party p ON p.Pcode = d.Feeno "
                                 "WHERE p.Acctype = ?");
    db::Params params{feeHeadGroup};
    if (receiptNo > 0) {
        sql += QStringLiteral(" AND d.Sno = ?");
        params.push_back(receiptNo);
    }
    sql += QStringLiteral(" GROUP BY d.Sno, d.Feeno ORDER BY d.Sno");
    std::map<qint64, QVariantList> rows;
    auto rs = cnn.query(sql, params);
    while (rs.next()) {
        const qint64 sno = rs.integer("Sno");
        auto it = rows.find(sno);
        if (it == rows.end()) {
            QVariantList row;
            // Heads the receipt did not pay keep an empty cell, not a zero.
            row << sno;
            for (size_t i = 0; i < heads.size(); ++i)
                row << QVariant();
            it = rows.emplace(sno, row).first;
        }
        const auto c = columnOf.find(rs.integer("Feeno"));
        if (c != columnOf.end())
            it->second[c->second] = rs.money("amt").paise();
    }
    for (auto &[sno, row] : rows)
        t.rows << row;
    return t;
}

report::DataTable FeeHeadPivotTable(db::Connection &cnn, qint64 feeHeadGroup)
{
    return FeeHeadPivotTable(cnn, feeHeadGroup, 0);
}

QList<report::DataTable> MoneyReceiptTables(db::Connection &cnn, qint64 receiptNo, qint64 feeHeadGroup)
{
    const QString statements = QStringLiteral(
        "SELECT * FROM [Money] WHERE Sno = ?::SELECT * FROM Moneydetail WHERE Sno = ?::"
        "SELECT * FROM Moneydetail1 WHERE Sno = ?::SELECT * FROM Party::SELECT * FROM Admission::SELECT * FROM Class::"
        "SELECT * FROM [Section]::SELECT * FROM MFBHF");
    // The "::" parts the statements, and the three parameter lists go to the first three in order;
    // the other five take none.
    QList<report::DataTable> tables =
        output::runQueryList(cnn, statements, nullptr, {{receiptNo}, {receiptNo}, {receiptNo}});
    // Names are given by position, so this list must keep the order of the statements above.
    const char *names[] = {"Money", "Moneydetail", "Moneydetail1", "Party", "Admission", "Class", "Section", "MFBHF"};
    for (int i = 0; i < tables.size() && i < 8; ++i)
        tables[i].name = QString::fromLatin1(names[i]);
    tables << FeeHeadPivotTable(cnn, feeHeadGroup, receiptNo);
    return tables;
}

void PrintMoneyReceipt(qint64 receiptNo, qint64 feeHeadGroup, QWidget *)
{
    db::Connection &cnn = common::Cnn();
    QList<report::DataTable> tables;
    try {
        tables = MoneyReceiptTables(cnn, receiptNo, feeHeadGroup);
    } catch (const std::exception &e) {
        ui::tellDataNotRead(ui::readFailureReason(e)); // nothing printed in silence
        return;
    }
    output::RunPrintFormReport(QString::fromLatin1(kReceiptReportCode), kMoneyReceiptPrintForm, tables,
                               QStringLiteral("1,2"), cnn);
}

} // namespace raridi::fees
