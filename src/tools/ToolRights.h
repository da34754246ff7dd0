#pragma once
// Who may use the data-file tools, and the audit row each use leaves.
//
// The tools that can wipe, overwrite or rewrite the data file, or run any SQL on it
// (every item of the Services menu, Re-Arrange, Repair Database and the two
// verifications), are for administrators only: an operator of group 1, on a desktop
// whose release is not older than the data file's (common/ProgramRelease.h). The check
// runs in the action itself, whatever reached it (menu, toolbar, a test), and a
// refusal is written to the audit log as well as shown.
//
//   if (!tools::requireAdministrator(QStringLiteral("Clear Data"))) return;
//   ... the work ...
//   tools::auditTool(cnn, QStringLiteral("Clear Data"), QStringLiteral("Done"));

#include <QString>

namespace raridi::db {
class Connection;
}

namespace raridi::tools {

// True for an operator of group 1 on a desktop of the data file's release or a newer one.
// Otherwise shows "<tool> is for administrators only ..." (or the words of
// common::olderReleaseRefusal), writes the audit row "Refused" on the data connection and
// returns false.
bool requireAdministrator(const QString &tool);

// One audit row of a tool: Rectype the tool, Recno the open data file, Action as given
// ("Done", "Refused", "Failed"). Throws db::Error like any statement.
void auditTool(db::Connection &cnn, const QString &tool, const QString &action);
// The same on the data connection, swallowing a failure (after the work is done, a
// missing audit row must not undo it).
void auditToolQuietly(const QString &tool, const QString &action);

} // namespace raridi::tools
