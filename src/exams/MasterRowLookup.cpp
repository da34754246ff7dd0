#include "exams/MasterRowLookup.h"

#include "common/AppState.h"
#include "db/Connection.h"

#include <QRegularExpression>

namespace raridi::exams {

std::optional<ui::LookupMatch> findCodeOrNameRow(const QString &table, const QString &codeField,
                                                 const QString &nameField, const QString &text)
{
    try {
        db::Connection &cnn = common::Cnn();
        static const QRegularExpression numeric(QStringLiteral("^-?\\d+(\\.\\d*)?$"));
        if (numeric.match(text).hasMatch()) {
            auto rs = cnn.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = ?").arg(codeField, nameField, table),
                                {db::val(text)});
            if (rs.next())
                return ui::LookupMatch{rs.text(0), rs.text(1)};
        }
        auto rs = cnn.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE upper(trim(%2)) = upper(?)")
                                .arg(codeField, nameField, table),
                            {text.trimmed()});
        if (rs.next())
            return ui::LookupMatch{rs.text(0), rs.text(1)};
    } catch (const db::Error &) {
    }
    return std::nullopt;
}

} // namespace raridi::exams
