#pragma once
// The SMS gateway settings: table SMSSetting, no row or one (the first row returned
// counts). The gateway password is kept sealed (libsodium secretbox, the key derived
// from the installation's database password) and opened only to send; it is never
// put into a box, logged or shown. A save replaces the whole table in one transaction
// with its audit row "SMS Setting"; a blank password keeps the stored one.

#include "db/Connection.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace raridi::messages {

inline constexpr const char *kSmsSettingMenuKey = "mnuSMSSetting(0)";

struct SmsSettings {
    QString providerUrl;
    QString userName;
    QString senderId;
    bool afterDemandBill = false;
    bool afterReceipt = false;
    bool afterAdmission = false;
    QString sealedPassword; // as stored; empty when none
    qint64 stamp = 0;       // of its last change (db/TakeForChange.h, a table of one row)
};

// The first row; nothing when the table is empty.
std::optional<SmsSettings> loadSmsSettings(db::Connection &cnn);

// The gateway password sealed for storing, and opened again; nothing when the stored
// text cannot be opened (another installation's key, a damaged value).
QString sealSmsPassword(const QString &clear);
std::optional<QString> openSmsPassword(const QString &sealed);

// The refusal when the stored password cannot be opened.
QString unreadablePasswordMessage();

// Replaces the settings: texts trimmed, blank ones Null; `typedPassword` blank keeps
// the stored password. One transaction with the audit row. Throws db::Error (the old
// row is then still there). With `shownStamp` (the stamp its window read, 0 for none
// stored) only while the stored settings bear it: else refused, "The SMS Setting was
// changed or deleted on another desktop since this screen showed it: show it again ???",
// and nothing written.
struct SmsSettingsSave {
    std::optional<QString> refusal;
    qint64 stamp = 0; // saved: the stamp the row ends with, which the window keeps
};
SmsSettingsSave saveSmsSettings(db::Connection &cnn, const SmsSettings &entry, const QString &typedPassword,
                                std::optional<qint64> shownStamp = std::nullopt);

// Deletes the settings with the audit row "SMS Setting" "Deleted", in one transaction;
// with `shownStamp`, only the settings as the window showed them (else the refusal, and
// nothing deleted).
std::optional<QString> deleteSmsSettings(db::Connection &cnn, std::optional<qint64> shownStamp = std::nullopt);

} // namespace raridi::messages
