// A stand-in for the recycle-bin store while the common routines do not provide it
// yet: weak definitions, replaced by the real ones as soon as they are linked in.
// It keeps nothing: a delete that needs the bin is refused.
#include "common/RecycleBin.h"
#include "db/Connection.h"

#include <QHash>

namespace raridi::common {

namespace {
QHash<QString, RestoreStep> &standInSteps()
{
    static QHash<QString, RestoreStep> steps;
    return steps;
}
QString standInKey(QString table)
{
    table = table.trimmed();
    if (table.startsWith(QLatin1Char('[')) && table.endsWith(QLatin1Char(']')))
        table = table.mid(1, table.size() - 2);
    return table.toLower();
}
} // namespace

__attribute__((weak)) void SaveToRecycleBin(db::Connection &, const RecycleCopy &)
{
    throw db::Error(QStringLiteral("The recycle bin cannot keep the record."));
}

__attribute__((weak)) void addRestoreStep(const QString &masterTable, RestoreStep step)
{
    standInSteps()[standInKey(masterTable)] = std::move(step);
}

__attribute__((weak)) RestoreStep restoreStepFor(const QString &masterTable)
{
    return standInSteps().value(standInKey(masterTable));
}

} // namespace raridi::common
