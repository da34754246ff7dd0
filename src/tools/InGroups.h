#pragma once
// Statements that name many numbers or texts at once: the items in groups of a few
// hundred, each group's "(?, ?, ...)" list and its parameters given to the caller's work.
//
//   tools::inGroups(receipts, [&](const QString &list, const db::Params &params) {
//       cnn.exec("DELETE FROM Moneydetail WHERE Sno IN " + list, params);
//   });

#include "db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace raridi::tools {

// How many items one statement names.
inline constexpr qsizetype kItemsAStatement = 500;

template <typename T, typename Each>
void inGroups(const QList<T> &items, Each each)
{
    for (qsizetype at = 0; at < items.size(); at += kItemsAStatement) {
        const qsizetype n = std::min(kItemsAStatement, items.size() - at);
        QStringList marks;
        db::Params params;
        params.reserve(std::size_t(n));
        for (qsizetype i = 0; i < n; ++i) {
            marks << QStringLiteral("?");
            params.push_back(items.at(at + i));
        }
        each(QStringLiteral("(%1)").arg(marks.join(QStringLiteral(", "))), params);
    }
}

// The numbers in ascending order, each once.
inline QList<qint64> sortedUnique(QList<qint64> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

} // namespace raridi::tools
