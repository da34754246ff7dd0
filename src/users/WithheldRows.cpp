/*
 * Reads, compares and replaces the withheld-rights rows of one operator or group; the table comes
 * from WithheldTable, the rows from Sno. The comparison has to run before the write, because the
 * write deletes the stored rows that it reads.
 */
#include "users/WithheldRows.h"

#include "common/MenuTree.h"
#include "db/Connection.h"

#include <QSet>
#include <cmath>

namespace raridi::users {

namespace {

QString tableName(WithheldTable table)
{
    return table == WithheldTable::Operator ? QStringLiteral("OperatorRight") : QStringLiteral("OperatorGroupRight");
}

// Two rows are the same right when these three parts agree. The path is left out, so an entry
// moved under another menu still matches. The menu name ignores case, the right name does not:
// "mnuFees", 2, "Entry" gives "mnufees|2|Entry".
QString identityOf(const QString &menuName, int menuIndex, const QString &rightName)
{
    return menuName.trimmed().toLower() + QLatin1Char('|') + QString::number(menuIndex) + QLatin1Char('|')
           + rightName.trimmed();
}

// Whether the menu still has the entry a stored row names.
bool menuHasEntry(const QString &menuName, int menuIndex)
{
    if (menuName.trimmed() == QLatin1String(common::kMainFormName))
        return true;
    if (common::MenuTree::item(menuName, menuIndex))
        return true;
    // A type list's members need not be in the menu data, so when entry 0 carries the list flag
    // any index counts as present.
    const auto *first = common::MenuTree::item(menuName, 0);
    return first && (first->flags & common::MenuTypeList);
}

} // namespace

std::optional<qint64> wholeNumber(const QString &text)
{
    const double v = db::val(text);
    // 1.5 differs from its floor and gives nothing, as does a NaN, which differs from itself. The
    // limit stays just under 2^53 (about 9.007e15), up to which a double holds every whole number
    // exactly.
    if (v != std::floor(v) || std::abs(v) > 9e15)
        return std::nullopt;
    return qint64(v);
}

std::vector<QString> readWithheldPaths(db::Connection &cnn, WithheldTable table, qint64 sno)
{
    std::vector<QString> out;
    auto rs = cnn.query(QStringLiteral("SELECT Rights FROM %1 WHERE Sno = ?").arg(tableName(table)), {sno});
    while (rs.next())
        out.push_back(rs.text("Rights"));
    return out;
}

bool dropsStoredRestriction(db::Connection &cnn, WithheldTable table, qint64 sno,
                            const std::vector<RightsRow> &withheld)
{
    QSet<QString> keep;
    for (const RightsRow &r : withheld)
        keep.insert(identityOf(r.menuName, r.menuIndex, r.rightName));
    auto rs = cnn.query(QStringLiteral("SELECT MenuName, MenuIndex, RightName FROM %1 WHERE Sno = ?").arg(tableName(table)),
                        {sno});
    while (rs.next()) {
        if (!menuHasEntry(rs.text("MenuName"), int(rs.integer("MenuIndex"))))
            continue;
        if (!keep.contains(identityOf(rs.text("MenuName"), int(rs.integer("MenuIndex")), rs.text("RightName"))))
            return true;
    }
    return false;
}

void writeWithheldRows(db::Connection &cnn, WithheldTable table, qint64 sno, const std::vector<RightsRow> &withheld)
{
    const QString name = tableName(table);
    // Runs even when `withheld` is empty, which leaves the number with no rows and so nothing
    // withheld.
    cnn.exec(QStringLiteral("DELETE FROM %1 WHERE Sno = ?").arg(name), {sno});
    for (const RightsRow &r : withheld)
        cnn.exec(QStringLiteral("INSERT INTO %1 (Sno, Rights, Formname, MenuName, MenuIndex, RightName) "
                                "VALUES (?, ?, ?, ?, ?, ?)")
                     .arg(name),
                 {sno, r.rights, r.formName, r.menuName, r.menuIndex, r.rightName});
}

} // namespace raridi::users
