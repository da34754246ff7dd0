#pragma once
// Finding and loading the program's plug-ins (VQCOMMDLL, calfmt, CRUFLVQFN) at run time.
//
//   QObject *root = platform::loadPlugin("calfmt");   // null when missing
//   auto *c1 = qobject_cast<calfmt::Class1Interface *>(root);
//
// A plug-in is looked for, in this order, in the folders of the environment variable
// RARIDI_PLUGIN_DIR (separated like PATH), <program folder>/../plugins and
// <program folder>/plugins, where <program folder> is the folder of the running
// executable. The file is "<name>" or "lib<name>" with the platform's library suffix
// (calfmt.so, libcalfmt.so, calfmt.dll). A plug-in once loaded stays loaded for the
// run; loading it again gives the same root object.

#include <QObject>
#include <QString>
#include <QStringList>

namespace raridi::platform {

// The folders searched, in order (those that do not exist included).
QStringList pluginSearchPath();
// Replaces the folders searched (tests); an empty list goes back to the default.
void setPluginSearchPath(const QStringList &folders);

// The root object of the plug-in, or null when no folder holds a loadable plug-in of
// that name (the reason in *error when given). The first loadable file wins.
QObject *loadPlugin(const QString &name, QString *error = nullptr);

} // namespace raridi::platform
