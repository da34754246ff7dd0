#pragma once
// Finding and loading the helper plug-ins (calfmt, CRUFLVQFN) at run time: the
// program's one plug-in loader (platform/PluginLoader.h) under the helpers' names.
//
//   QObject *root = helpers::loadHelperPlugin("calfmt");   // null when missing
//   auto *c1 = qobject_cast<calfmt::Class1Interface *>(root);
//
// The folders searched are those of every plug-in of the program: RARIDI_PLUGIN_DIR,
// <program folder>/../plugins and <program folder>/plugins.

#include "platform/PluginLoader.h"

namespace raridi::helpers {

// The folders searched, in order (those that do not exist included).
inline QStringList pluginSearchPath()
{
    return platform::pluginSearchPath();
}

// Replaces the folders searched (tests); an empty list goes back to the default. The
// grid window library is looked for in the same folders.
inline void setPluginSearchPath(const QStringList &folders)
{
    platform::setPluginSearchPath(folders);
}

// The root object of the plug-in, or null when no folder holds a loadable plug-in of
// that name (the reason in *error when given).
inline QObject *loadHelperPlugin(const QString &name, QString *error = nullptr)
{
    return platform::loadPlugin(name, error);
}

} // namespace raridi::helpers
