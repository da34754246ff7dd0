#include "messages/TextRecords.h"

#include "common/RecycleBin.h"

namespace raridi::messages {

std::optional<QStringList> findTextRecord(db::Connection &cnn, const QString &table, const QStringList &fields,
                                          const QString &numberText)
{
    const auto number = masters::parseMasterCode(numberText);
    if (!number)
        return std::nullopt;
    auto rs = cnn.query(QStringLiteral("SELECT %1 FROM %2 WHERE Sno = ?").arg(fields.join(QStringLiteral(", ")), table),
                        {*number});
    if (!rs.next())
        return std::nullopt;
    QStringList out;
    for (int i = 0; i < fields.size(); ++i)
        out << (rs.isNull(i) ? QString() : rs.text(i));
    return out;
}

bool isDuplicateName(db::Connection &cnn, const QString &table, const QString &name, const QString &numberText)
{
    auto rs = cnn.query(QStringLiteral("SELECT Sno FROM %1 WHERE upper(trim(Sname)) = upper(?)").arg(table),
                        {name.trimmed()});
    const double mine = db::val(numberText.trimmed());
    while (rs.next())
        if (rs.number(0) != mine)
            return true;
    return false;
}

std::optional<Refusal> checkRecordNumber(db::Connection &cnn, const QString &table, const QString &numberText,
                                         bool isNew)
{
    if (auto r = masters::checkNumberText(numberText, {QStringLiteral("Please Enter No. !!!"),
                                                       QStringLiteral("No. Cannot be Zero ???"),
                                                       QStringLiteral("Please Enter A Valid No !!!")}))
        return r;
    if (isNew && findTextRecord(cnn, table, {QStringLiteral("Sno")}, numberText))
        return masters::alreadySaved(numberText);
    return std::nullopt;
}

QString stampColumn()
{
    return QStringLiteral("COALESCE(Changestamp, 0)");
}

db::Param textOrNull(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return db::Param::null();
    return t;
}

bool writeTextRecord(db::Connection &cnn, const QString &table, const QString &numberText,
                     const QStringList &fields, const db::Params &values, bool isNew)
{
    const qint64 number = *masters::parseMasterCode(numberText);
    db::Params params = values;
    const bool exists = !isNew && findTextRecord(cnn, table, {QStringLiteral("Sno")}, numberText).has_value();
    if (exists) {
        QStringList sets;
        for (const QString &f : fields)
            sets << f + QStringLiteral(" = ?");
        params.push_back(number);
        cnn.exec(QStringLiteral("UPDATE %1 SET %2 WHERE Sno = ?").arg(table, sets.join(QStringLiteral(", "))), params);
        return false;
    }
    params.insert(params.begin(), number);
    QStringList marks(fields.size() + 1, QStringLiteral("?"));
    cnn.exec(QStringLiteral("INSERT INTO %1 (Sno, %2) VALUES (%3)")
                 .arg(table, fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
             params);
    return true;
}

DeleteOutcome deleteTextRecord(db::Connection &cnn, const QString &table, const QString &recordType,
                               const QString &binLocation, const QString &numberText,
                               const std::optional<masters::StampedRow> &stamped)
{
    return masters::deleteWithAudit(
        cnn,
        {table,
         QStringLiteral("Sno"),
         recordType,
         {},
         common::RecycleCopy{binLocation, numberText.trimmed(), QStringLiteral("Sno"), 1, table, {}}},
        numberText, stamped);
}

std::vector<NumberedName> listNumberedNames(db::Connection &cnn, const QString &table)
{
    std::vector<NumberedName> out;
    auto rs = cnn.query(QStringLiteral("SELECT Sno, Sname FROM %1 ORDER BY Sno").arg(table));
    while (rs.next())
        out.push_back({rs.text(0), rs.isNull(1) ? QString() : rs.text(1)});
    return out;
}

} // namespace raridi::messages
