#pragma once
// The measured start (`raridi --measure-start`, for the start benchmark; no menu, window
// or message mentions it): the program starts as always, and the windows of the start are
// answered as a clerk answers them: Enter on the organisation list's first row, the
// operator's name and password typed into the login (read as two lines from the standard
// input: nothing is taken past the login as it stands), the backup window left without a
// backup. Once the main window has been painted the program writes
//   painted <milliseconds since the process started>
// to the standard output and ends. Nothing else changes: the same data file checks, the
// same login, the same after-login steps.

#include <QStringList>

namespace raridi::shell {

// Whether the arguments ask for the measured start.
bool measureStartAsked(const QStringList &arguments);

// Installs the answers on the application (once, before the organisation list shows).
void installStartMeasure();

} // namespace raridi::shell
