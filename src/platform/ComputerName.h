#pragma once
// The name of this desktop, as number reservations and the text-print file name use
// it. It comes from raridi.ini (Workstation/Name) when set there, else from the
// host name; start-up passes the configured one to setComputerName().

#include <QString>

namespace raridi::platform {

// The host name of this machine, trimmed ("localhost" when the system gives none).
QString hostComputerName();

// The desktop's name for this run: the one given to setComputerName, else the host
// name. Trimmed. Before using it in a file name, check it with isPlainFileName.
QString computerName();

// Sets the desktop's name for this run (start-up from raridi.ini; tests that play
// two desktops). A blank name goes back to the host name.
void setComputerName(const QString &name);

// Whether two stored computer names denote the same desktop: compared trimmed and
// without regard to case.
bool sameComputer(const QString &a, const QString &b);

} // namespace raridi::platform
