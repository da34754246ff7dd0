/*
 * Keeps string settings in one ini file per application, under a folder that setPath, the
 * environment or the system's configuration location decides. Each operation opens its own
 * QSettings on that file, finds the stored spelling of the section and key, and then reads or
 * changes the entry. The free functions and the variants without an application name only forward
 * to the static ...For methods, which do the work.
 */
#include "platform/Settings.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace raridi::platform {

namespace {

QMutex g_mutex;
// Read and written from several calls, so it is only touched under the mutex; the default is
// worked out anew whenever it is needed.
QString g_path; // guarded by g_mutex; empty: the default folder

QString defaultPath()
{
    const QString env = qEnvironmentVariable("RARIDI_SETTINGS_DIR");
    if (!env.trimmed().isEmpty())
        return QDir::cleanPath(env);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base);
}

// The spelling already in the store of a section (group) or key, matched without
// regard to case; the caller's spelling when there is none.
QString existingName(const QStringList &names, const QString &wanted)
{
    // An exact match goes first, so that if a store holds both "Font" and "font", each can still
    // be reached by its own spelling.
    for (const QString &n : names)
        if (n == wanted)
            return n;
    for (const QString &n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return n;
    return wanted;
}

// QSettings reads an unquoted ini value with commas as a list, for which toString() would give an
// empty string. Joining the parts turns a,b back into "a,b".
QString valueText(const QVariant &v)
{
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

} // namespace

void Settings::setPath(const QString &dir)
{
    QMutexLocker lock(&g_mutex);
    g_path = dir.isEmpty() ? QString() : QDir::cleanPath(dir);
}

QString Settings::path()
{
    // The mutex is not recursive, so path() and filePath() must not be called while it is held.
    QMutexLocker lock(&g_mutex);
    return g_path.isEmpty() ? defaultPath() : g_path;
}

QString Settings::filePath(const QString &app)
{
    return path() + QStringLiteral("/TRVO/") + app + QStringLiteral(".ini");
}

QString Settings::getFor(const QString &app, const QString &section, const QString &key,
                         const QString &def)
{
    QSettings s(filePath(app), QSettings::IniFormat);
    // A store that cannot be read gives an empty string, not def; def stands only for a key that
    // is absent.
    if (s.status() != QSettings::NoError)
        return QString();
    // The group must be entered before the keys are listed, because childKeys() sees only the
    // current group.
    s.beginGroup(existingName(s.childGroups(), section));
    const QString k = existingName(s.childKeys(), key);
    if (!s.contains(k))
        return def;
    return valueText(s.value(k));
}

void Settings::setFor(const QString &app, const QString &section, const QString &key,
                      const QString &value)
{
    QSettings s(filePath(app), QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return;
    // Writing under the spelling already stored keeps "main" from being added as a second section
    // beside "Main".
    s.beginGroup(existingName(s.childGroups(), section));
    s.setValue(existingName(s.childKeys(), key), value);
    s.endGroup();
    s.sync();
}

void Settings::removeFor(const QString &app, const QString &section, const QString &key)
{
    QSettings s(filePath(app), QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return;
    const QString group = existingName(s.childGroups(), section);
    s.beginGroup(group);
    const QString k = existingName(s.childKeys(), key);
    // An absent key ends the call here, before anything is changed or written.
    if (!s.contains(k))
        return;
    s.remove(k);
    s.endGroup();
    s.sync();
}

void Settings::removeSectionFor(const QString &app, const QString &section)
{
    QSettings s(filePath(app), QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return;
    const QStringList groups = s.childGroups();
    // Every spelling of the section goes, "Main" and "main" alike, where the other methods settle
    // on one. Removing a group also removes all the keys and groups within it.
    for (const QString &g : groups)
        if (g.compare(section, Qt::CaseInsensitive) == 0)
            s.remove(g);
    s.sync();
}

// get, set and remove fix the application to AppName, so they share their file with GetSetting and
// its companions when those are given that name.
QString Settings::get(const QString &section, const QString &key, const QString &def)
{
    return getFor(QString::fromLatin1(AppName), section, key, def);
}

void Settings::set(const QString &section, const QString &key, const QString &value)
{
    setFor(QString::fromLatin1(AppName), section, key, value);
}

void Settings::remove(const QString &section, const QString &key)
{
    removeFor(QString::fromLatin1(AppName), section, key);
}

QString GetSetting(const QString &app, const QString &section, const QString &key, const QString &def)
{
    return Settings::getFor(app, section, key, def);
}

void SaveSetting(const QString &app, const QString &section, const QString &key, const QString &value)
{
    Settings::setFor(app, section, key, value);
}

void DeleteSetting(const QString &app, const QString &section, const QString &key)
{
    Settings::removeFor(app, section, key);
}

// Without a key the whole section is deleted, not a single entry.
void DeleteSetting(const QString &app, const QString &section)
{
    Settings::removeSectionFor(app, section);
}

QString GetAppSetting(const QString &section, const QString &key, const QString &def)
{
    return Settings::get(section, key, def);
}

void SaveAppSetting(const QString &section, const QString &key, const QString &value)
{
    Settings::set(section, key, value);
}

void DeleteAppSetting(const QString &section, const QString &key)
{
    Settings::remove(section, key);
}

} // namespace raridi::platform
