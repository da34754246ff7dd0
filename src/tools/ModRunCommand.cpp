#include "tools/ModRunCommand.h"

#include "accounts/cashbooks/CashKept.h"
#include "common/UserLog.h"
#include "db/Connection.h"

#include <QRegularExpression>

namespace raridi::tools {

QString singleStatement(const QString &sql, bool *several)
{
    if (several)
        *several = false;
    QString text = sql.trimmed();
    while (text.endsWith(QLatin1Char(';')))
        text = text.chopped(1).trimmed();
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            quote = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        } else if (c == QLatin1Char(';')) {
            if (several)
                *several = true;
            return {};
        }
    }
    return text;
}

RunResult runStatement(db::Connection &cnn, const QString &sql)
{
    RunResult r;
    bool several = false;
    const QString statement = singleStatement(sql, &several);
    if (several) {
        r.message = QStringLiteral("only one statement can be run at a time");
        return r;
    }
    if (statement.isEmpty()) {
        r.empty = true;
        return r;
    }
    static const QRegularExpression query(QStringLiteral("^\\s*(SELECT|WITH|PRAGMA|EXPLAIN|VALUES)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    try {
        db::Transaction tx(cnn);
        if (query.match(statement).hasMatch()) {
            auto rs = cnn.query(statement);
            r.rows = rs.rowCount();
        } else {
            r.rows = cnn.exec(statement);
            // Whatever it wrote, the cash books read their days from the ledger again.
            accounts::cashKeptDropped(cnn);
        }
        common::WriteUserLog(cnn, QStringLiteral("Run Command"), statement.simplified().left(100), QStringLiteral("Done"));
        tx.commit();
    } catch (const db::Error &e) {
        r.message = e.message();
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace raridi::tools
