#include "common/OperatorSeed.h"

#include "db/Connection.h"
#include "db/Date.h"

#include <sodium.h>
#include <stdexcept>

namespace raridi::common {

namespace {

void initSodium()
{
    static const int rc = sodium_init();
    if (rc < 0)
        throw std::runtime_error("the password hashing library cannot start");
}

// Argon2id at 19 MiB and two passes: the least cost the common password-storage guidance
// accepts for it. A hash keeps its own cost in its text, so passwords hashed at another
// cost (64 MiB before) still verify as they are.
constexpr unsigned long long kHashPasses = 2;
constexpr size_t kHashMemory = 19u * 1024u * 1024u;

} // namespace

QString hashOperatorPassword(const QString &password)
{
    initSodium();
    const QByteArray pw = password.trimmed().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), (unsigned long long)pw.size(),
                          kHashPasses, kHashMemory) != 0)
        throw std::runtime_error("the password could not be hashed (out of memory)");
    return QString::fromLatin1(out);
}

bool verifyOperatorPassword(const QString &storedHash, const QString &password)
{
    initSodium();
    const QByteArray stored = storedHash.trimmed().toLatin1();
    if (!stored.startsWith("$argon2"))
        return false;
    const QByteArray pw = password.trimmed().toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), pw.constData(), (unsigned long long)pw.size()) == 0;
}

bool hasOperatorTable(db::Connection &cnn)
{
    // A probe inside its own (nested) transaction: a refused statement is rolled back
    // to the savepoint, so that a surrounding transaction can go on.
    db::Transaction probe(cnn);
    try {
        cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Operator WHERE 1 = 0"));
        return true;
    } catch (const db::Error &) {
        return false;
    }
}

AdminCheck checkAdministrator(db::Connection &cnn, const QString &userName, const QString &password)
{
    if (!hasOperatorTable(cnn))
        return AdminCheck::NoOperatorTable;
    auto rs = cnn.query(QStringLiteral("SELECT Password, [group] AS Grp FROM Operator "
                                       "WHERE upper(trim(UserName)) = upper(?)"),
                        {userName.trimmed()});
    while (rs.next()) {
        if (rs.integer("Grp") != kAdministratorGroup)
            continue;
        if (verifyOperatorPassword(rs.text("Password"), password))
            return AdminCheck::Granted;
    }
    return AdminCheck::Refused;
}

} // namespace raridi::common
