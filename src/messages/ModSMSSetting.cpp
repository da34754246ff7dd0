/*
 * Keeps the single row of SMS gateway settings and seals its password. sealSmsPassword and
 * openSmsPassword are a pair: both derive the same key through sealingKey and agree on one layout
 * of the stored text. Saving and deleting each run in a transaction that first takes the row as
 * the window showed it, then changes it, writes the audit row and commits. Loading returns the
 * password still sealed.
 */
#include "messages/ModSMSSetting.h"

#include "common/DataFile.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"

#include <sodium.h>

namespace raridi::messages {

namespace {

// The static makes sodium_init run once, on the first call. It returns 0 on success, 1 when
// already started and -1 on failure, hence the test for 0 or above.
bool sodiumReady()
{
    static const int rc = sodium_init();
    return rc >= 0;
}

// The key: a hash of the installation's database password under this use's own name.
QByteArray sealingKey()
{
    // A changed database password or prefix gives another key. Passwords sealed before then no
    // longer open and must be typed again.
    const QByteArray secret = QByteArrayLiteral("raridi sms gateway password\n") +
                              common::installConfig().databasePassword().toUtf8();
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    // An unkeyed hash (no key, length 0) whose output length is set to the key size, so it fills
    // the key exactly.
    crypto_generichash(reinterpret_cast<unsigned char *>(key.data()), size_t(key.size()),
                       reinterpret_cast<const unsigned char *>(secret.constData()), size_t(secret.size()), nullptr, 0);
    return key;
}

// Blank texts are stored as Null, which loadSmsSettings turns back into empty texts.
db::Param textOrNull(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? db::Param::null() : db::Param(t);
}

} // namespace

std::optional<SmsSettings> loadSmsSettings(db::Connection &cnn)
{
    auto rs = cnn.query(QStringLiteral("SELECT ProviderURL, Username, Password, SenderId, SMSAfterDbill, "
                                       "SMSAfterFeeReciept, SMSAfterAdmission FROM SMSSetting"));
    if (!rs.next())
        return std::nullopt;
    SmsSettings s;
    s.providerUrl = rs.isNull(0) ? QString() : rs.text(0);
    s.userName = rs.isNull(1) ? QString() : rs.text(1);
    s.sealedPassword = rs.isNull(2) ? QString() : rs.text(2);
    s.senderId = rs.isNull(3) ? QString() : rs.text(3);
    // A flag that is Null counts as off, any number but 0 as on.
    s.afterDemandBill = !rs.isNull(4) && rs.integer(4) != 0;
    s.afterReceipt = !rs.isNull(5) && rs.integer(5) != 0;
    s.afterAdmission = !rs.isNull(6) && rs.integer(6) != 0;
    s.stamp = db::oneRowStamp(cnn, QStringLiteral("SMSSetting"));
    return s;
}

// The result is Base64 of the nonce, then the MAC and the encrypted text. A password of 8 bytes
// gives 24 + 16 + 8 = 48 bytes, so 64 characters. Empty when libsodium cannot start.
QString sealSmsPassword(const QString &clear)
{
    if (!sodiumReady())
        return {};
    const QByteArray key = sealingKey();
    const QByteArray plain = clear.toUtf8();
    QByteArray nonce(crypto_secretbox_NONCEBYTES, '\0');
    // A nonce must not repeat under one key, so each sealing draws a new one and the same password
    // gives a different text each time. It is no secret and is stored in front, where opening
    // finds it.
    randombytes_buf(nonce.data(), size_t(nonce.size()));
    QByteArray box(int(crypto_secretbox_MACBYTES) + plain.size(), '\0');
    crypto_secretbox_easy(reinterpret_cast<unsigned char *>(box.data()),
                          reinterpret_cast<const unsigned char *>(plain.constData()), size_t(plain.size()),
                          reinterpret_cast<const unsigned char *>(nonce.constData()),
                          reinterpret_cast<const unsigned char *>(key.constData()));
    return QString::fromLatin1((nonce + box).toBase64());
}

std::optional<QString> openSmsPassword(const QString &sealed)
{
    if (!sodiumReady())
        return std::nullopt;
    // fromBase64 skips characters that are not Base64, so a damaged text shows only in the length
    // test or the MAC check below.
    const QByteArray raw = QByteArray::fromBase64(sealed.toLatin1());
    const int n = int(crypto_secretbox_NONCEBYTES);
    const int mac = int(crypto_secretbox_MACBYTES);
    // The shortest valid value is 24 + 16 = 40 bytes, an empty password. Anything shorter would
    // make the size of `plain` negative.
    if (raw.size() < n + mac)
        return std::nullopt;
    const QByteArray key = sealingKey();
    QByteArray plain(raw.size() - n - mac, '\0');
    // A result other than 0 means that the MAC does not match, from another key or altered bytes;
    // `plain` is then not used.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()),
                                   reinterpret_cast<const unsigned char *>(raw.constData()) + n,
                                   size_t(raw.size() - n),
                                   reinterpret_cast<const unsigned char *>(raw.constData()),
                                   reinterpret_cast<const unsigned char *>(key.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

namespace {
const QString kWhat = QStringLiteral("The SMS Setting");
} // namespace

QString unreadablePasswordMessage()
{
    return QStringLiteral("SMS Password Cannot Be Read, Enter It Again In SMS Setting ???");
}

SmsSettingsSave saveSmsSettings(db::Connection &cnn, const SmsSettings &entry, const QString &typedPassword,
                                std::optional<qint64> shownStamp)
{
    SmsSettingsSave out;
    db::Transaction tx(cnn);
    if ((out.refusal = db::takeOneRowAsShown(cnn, QStringLiteral("SMSSetting"), shownStamp, kWhat)))
        return out; // rolled back: nothing written
    // Read before the DELETE, which removes the sealed password that a blank entry has to keep. It
    // also decides between Created and Modified in the audit row.
    const auto old = loadSmsSettings(cnn);
    QString sealed = old ? old->sealedPassword : QString();
    // The password comes only from `typedPassword` or the old row; `entry.sealedPassword` is not
    // looked at. A kept password is copied still sealed, so it need not be readable.
    if (!typedPassword.trimmed().isEmpty())
        sealed = sealSmsPassword(typedPassword.trimmed());
    // Emptying the table first leaves exactly one row, whatever it held before.
    cnn.exec(QStringLiteral("DELETE FROM SMSSetting"));
    cnn.exec(QStringLiteral("INSERT INTO SMSSetting (ProviderURL, Username, Password, SenderId, SMSAfterDbill, "
                            "SMSAfterFeeReciept, SMSAfterAdmission) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {textOrNull(entry.providerUrl), textOrNull(entry.userName),
              sealed.isEmpty() ? db::Param::null() : db::Param(sealed), textOrNull(entry.senderId),
              entry.afterDemandBill, entry.afterReceipt, entry.afterAdmission});
    // Stamped after the INSERT, because the DELETE took the old row away.
    out.stamp = db::stampOneRow(cnn, QStringLiteral("SMSSetting"));
    common::WriteUserLog(cnn, QStringLiteral("SMS Setting"), QStringLiteral("1"),
                         old ? common::UserLogAction::Modified : common::UserLogAction::Created);
    tx.commit();
    return out;
}

// Nothing returned means deleted; a text is the refusal.
std::optional<QString> deleteSmsSettings(db::Connection &cnn, std::optional<qint64> shownStamp)
{
    db::Transaction tx(cnn);
    if (auto why = db::takeOneRowAsShown(cnn, QStringLiteral("SMSSetting"), shownStamp, kWhat))
        return why; // rolled back: nothing deleted
    cnn.exec(QStringLiteral("DELETE FROM SMSSetting"));
    common::WriteUserLog(cnn, QStringLiteral("SMS Setting"), QStringLiteral("1"), common::UserLogAction::Deleted);
    tx.commit();
    return std::nullopt;
}

} // namespace raridi::messages
