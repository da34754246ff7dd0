#pragma once
// The per-desktop settings store: values addressed by application, section and key,
// kept per user in an INI file (organisation "TRVO": <config>/TRVO/<application>.ini).
// The system's own values live under the application "TRVO"; a few screens keep
// theirs under another application name. Section and key names are matched without
// regard to case; a new section or key keeps the spelling of its first writer.
//
// Values survive between runs on this desktop. Nothing here shows a message: a value
// that cannot be written is simply not written.

#include <QString>

namespace raridi::platform {

class Settings {
public:
    static constexpr const char *AppName = "TRVO";

    // Values of the application "TRVO".
    // The stored value, or def when the section or key does not exist; an empty
    // text when the store itself cannot be read.
    static QString get(const QString &section, const QString &key, const QString &def = {});
    static void set(const QString &section, const QString &key, const QString &value);
    // Removes the key; a missing key is left alone.
    static void remove(const QString &section, const QString &key);

    // The same for any application name.
    static QString getFor(const QString &app, const QString &section, const QString &key,
                          const QString &def = {});
    static void setFor(const QString &app, const QString &section, const QString &key,
                       const QString &value);
    static void removeFor(const QString &app, const QString &section, const QString &key);
    // Removes a whole section with all its keys.
    static void removeSectionFor(const QString &app, const QString &section);

    // The folder that holds the "TRVO" folder. By default the environment variable
    // RARIDI_SETTINGS_DIR when set, else the user's configuration folder
    // (~/.config). Tests point it at a temporary folder; an empty dir restores the
    // default.
    static void setPath(const QString &dir);
    static QString path();
    // The INI file of an application.
    static QString filePath(const QString &app = QString::fromLatin1(AppName));
};

// The settings calls as the screens make them.
QString GetSetting(const QString &app, const QString &section, const QString &key,
                   const QString &def = {});
void SaveSetting(const QString &app, const QString &section, const QString &key,
                 const QString &value);
void DeleteSetting(const QString &app, const QString &section, const QString &key);
void DeleteSetting(const QString &app, const QString &section);

// The same, with the application name "TRVO" in front.
QString GetAppSetting(const QString &section, const QString &key, const QString &def = {});
void SaveAppSetting(const QString &section, const QString &key, const QString &value);
void DeleteAppSetting(const QString &section, const QString &key);

} // namespace raridi::platform
