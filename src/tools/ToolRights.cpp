#include "tools/ToolRights.h"

#include "common/AppState.h"
#include "common/UserLog.h"
#include "db/Connection.h"
#include "ui/Msg.h"
#include "users/Rights.h"

namespace raridi::tools {

bool requireAdministrator(const QString &tool)
{
    if (users::OperatorRights::current().isAdministrator())
        return true;
    auditToolQuietly(tool, QStringLiteral("Refused"));
    ui::Msg::information(QStringLiteral("%1 is for administrators only (an operator of group 1) ???").arg(tool));
    return false;
}

void auditTool(db::Connection &cnn, const QString &tool, const QString &action)
{
    common::WriteUserLog(cnn, tool, common::app().dataFile, action);
}

void auditToolQuietly(const QString &tool, const QString &action)
{
    try {
        if (common::Cnn().isOpen())
            auditTool(common::Cnn(), tool, action);
    } catch (const db::Error &) {
    }
}

} // namespace raridi::tools
