#include "exams/MasterRowLookup.h"

#include "common/AppState.h"
#include "db/Connection.h"
#include "picklists/PickLists.h"

#include <QRegularExpression>

namespace raridi::exams {

namespace {

// A typed number (`trimNumber`: blanks around it passed over) is a code, anything else a
// name; `lowestCode`: where names repeat, the row of the lowest code.
std::optional<ui::LookupMatch> findRow(const QString &table, const QString &codeField, const QString &nameField,
                                       const QString &text, bool trimNumber, bool lowestCode)
{
    try {
        db::Connection &cnn = common::Cnn();
        static const QRegularExpression numeric(QStringLiteral("^-?\\d+(\\.\\d*)?$"));
        if (numeric.match(trimNumber ? text.trimmed() : text).hasMatch()) {
            auto rs = cnn.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = ?").arg(codeField, nameField, table),
                                {db::val(text)});
            if (rs.next())
                return ui::LookupMatch{rs.text(0), rs.text(1)};
        }
        QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE upper(trim(%2)) = upper(?)");
        if (lowestCode)
            sql += QStringLiteral(" ORDER BY %1");
        auto rs = cnn.query(sql.arg(codeField, nameField, table), {text.trimmed()});
        if (rs.next())
            return ui::LookupMatch{rs.text(0), rs.text(1)};
    } catch (const db::Error &) {
    }
    return std::nullopt;
}

} // namespace

std::optional<ui::LookupMatch> findCodeOrNameRow(const QString &table, const QString &codeField,
                                                 const QString &nameField, const QString &text)
{
    return findRow(table, codeField, nameField, text, false, false);
}

std::optional<ui::LookupMatch> findMasterRow(const QString &table, const QString &codeField, const QString &nameField,
                                             const QString &text)
{
    return findRow(table, codeField, nameField, text, true, true);
}

ui::LookupBoxConfig masterLookupConfig(const QString &table, const QString &codeField, const QString &nameField,
                                       const QString &query, const QString &title)
{
    ui::LookupBoxConfig cfg;
    cfg.find = [table, codeField, nameField](const QString &t) { return findMasterRow(table, codeField, nameField, t); };
    cfg.openList = [query, title](QLineEdit *bx, QWidget *next) { picklists::ShowPickList(bx, query, title, next); };
    return cfg;
}

} // namespace raridi::exams
