#pragma once
// Shared by the helper plug-in tests: where the built plug-ins are, and a guard under
// which both plug-ins are missing.

#include <QString>
#include <QTemporaryDir>

namespace raridi::test {

// The folder the build puts the plug-ins in.
QString builtPluginFolder();

// Both facades look in the built folder again and load on their next call.
void useBuiltPlugins();

// While it lives, neither plug-in can be found (a folder without them is searched), or
// only the one named in `keep` ("calfmt", "CRUFLVQFN"), and the facades have forgotten
// their instances.
class PluginsMissing {
public:
    explicit PluginsMissing(const QString &keep = QString());
    ~PluginsMissing();
    PluginsMissing(const PluginsMissing &) = delete;
    PluginsMissing &operator=(const PluginsMissing &) = delete;

private:
    QTemporaryDir empty_;
};

} // namespace raridi::test
