#include "tools/ToolRights.h"

#include "common/AppState.h"
#include "common/ProgramRelease.h"
#include "common/UserLog.h"
#include "db/Connection.h"
#include "ui/Msg.h"
#include "users/Rights.h"

namespace raridi::tools {

bool requireAdministrator(const QString &tool)
{
    if (!users::OperatorRights::current().isAdministrator()) {
        auditToolQuietly(tool, QStringLiteral("Refused"));
        ui::Msg::information(QStringLiteral("%1 is for administrators only (an operator of group 1) ???").arg(tool));
        return false;
    }
    if (common::Cnn().isOpen()) {
        if (const QString older = common::olderReleaseRefusal(common::Cnn(), tool); !older.isEmpty()) {
            auditToolQuietly(tool, QStringLiteral("Refused"));
            ui::Msg::information(older);
            return false;
        }
    }
    return true;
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
