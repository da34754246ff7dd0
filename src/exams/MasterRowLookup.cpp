/*
 * Finds a master row from typed text, first by code when the text looks like a number and then by
 * name, and builds look-up boxes on that search. The boxes' callbacks keep their own copies of the
 * table, column and query texts, since they run after masterLookupConfig has returned. Table and
 * column names are pasted into the SQL, so they must come from constants such as those of
 * masterlist; the typed value is bound.
 */
#include "exams/MasterRowLookup.h"

#include "common/AppState.h"
#include "db/Connection.h"
#include "picklists/PickLists.h"

#include <QRegularExpression>

namespace raridi::exams {

std::optional<ui::LookupMatch> findCodeOrNameRow(const QString &table, const QString &codeField,
                                                 const QString &nameField, const QString &text, RowLookupRule rule)
{
    try {
        db::Connection &cnn = common::Cnn();
        // 12, 12. and 12.5 pass; .5 does not and is looked up as a name.
        static const QRegularExpression signedNumber(QStringLiteral("^-?\\d+(\\.\\d*)?$"));
        static const QRegularExpression unsignedNumber(QStringLiteral("^\\d+(\\.\\d*)?$"));
        const QString typed = rule.blanksAroundNumber ? text.trimmed() : text;
        if ((rule.negativeNumber ? signedNumber : unsignedNumber).match(typed).hasMatch()) {
            auto rs = cnn.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = ?").arg(codeField, nameField, table),
                                {db::val(text)});
            if (rs.next())
                return ui::LookupMatch{rs.text(0), rs.text(1)};
        }
        // Also reached when a number matched no code, so a class named 10 is found though no row
        // has code 10. The placeholders stay open until the ORDER BY is added, because it names
        // the code column too.
        QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE upper(trim(%2)) = upper(?)");
        if (rule.lowestCode)
            sql += QStringLiteral(" ORDER BY %1");
        auto rs = cnn.query(sql.arg(codeField, nameField, table), {text.trimmed()});
        if (rs.next())
            return ui::LookupMatch{rs.text(0), rs.text(1)};
    } catch (const db::Error &) {
    }
    // No row and a failed read give the same empty answer.
    return std::nullopt;
}

std::optional<ui::LookupMatch> findMasterRow(const QString &table, const QString &codeField, const QString &nameField,
                                             const QString &text)
{
    return findCodeOrNameRow(table, codeField, nameField, text, {true, true, true});
}

ui::LookupBoxConfig masterLookupConfig(const QString &table, const QString &codeField, const QString &nameField,
                                       const QString &query, const QString &title)
{
    ui::LookupBoxConfig cfg;
    cfg.find = [table, codeField, nameField](const QString &t) { return findMasterRow(table, codeField, nameField, t); };
    cfg.openList = [query, title](QLineEdit *bx, QWidget *next) { picklists::ShowPickList(bx, query, title, next); };
    return cfg;
}

ui::LookupBoxConfig masterLookupConfig(const NamedMaster &m)
{
    return masterLookupConfig(QString::fromLatin1(m.table), QString::fromLatin1(m.codeField),
                              QString::fromLatin1(m.nameField), QString::fromLatin1(m.query),
                              QString::fromLatin1(m.title));
}

} // namespace raridi::exams
