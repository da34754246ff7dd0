#pragma once
// Screenshots for the gallery: a widget's picture as a PNG under the build folder, so
// that the screens can be looked at without running the program.

#include <QString>

class QWidget;

namespace raridi::test {

// ${RARIDI_BUILD_DIR}/screens (the current folder's "screens" when the variable is not
// set); created when missing.
QString screensDir();

// Lets the widget's window lay itself out and paint, then writes <name>.png into
// screensDir(). Characters that do not belong in a file name become "_". Returns the
// file's path, or an empty text when it could not be written.
QString saveScreenshot(QWidget *w, const QString &name);

// The file name saveScreenshot uses for a name (without folder): "mnuMaster(3)" ->
// "mnuMaster_3_.png".
QString screenshotFileName(const QString &name);

} // namespace raridi::test
