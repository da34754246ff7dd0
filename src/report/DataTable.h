#pragma once
// DataTable: the rows that feed one table of a layout. The report runner makes one per
// statement of its query list and hands them to the report by position: the first
// table of the layout (and of every sub-report) gets the first DataTable, and so on.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace raridi::report {

struct DataTable {
    QString name;                 // informational; the layout names its tables itself
    QStringList columns;          // column names, matched without regard to case
    QList<QVariantList> rows;     // one QVariant per column; a missing cell reads as null
    QStringList moneyColumns;     // columns holding whole paise (qint64), case-insensitive

    DataTable() = default;
    DataTable(QStringList cols, QList<QVariantList> data, QStringList money = {})
        : columns(std::move(cols)), rows(std::move(data)), moneyColumns(std::move(money)) {}

    int columnIndex(const QString &column) const
    {
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    bool isMoney(const QString &column) const
    {
        for (const QString &m : moneyColumns)
            if (m.compare(column, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    QVariant cell(int row, int column) const
    {
        if (row < 0 || row >= rows.size() || column < 0)
            return {};
        const QVariantList &r = rows.at(row);
        return column < r.size() ? r.at(column) : QVariant();
    }
};

} // namespace raridi::report
