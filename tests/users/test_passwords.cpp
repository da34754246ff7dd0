// Passwords are kept only as salted hashes; clear passwords of older data files are
// hashed when the data file is first opened.

#include "UsersFixture.h"

#include "users/FirstOperator.h"
#include "users/ModLoginusermaster.h"
#include "users/Passwords.h"

using namespace raridi;
using namespace raridi::users;

namespace {

// The empty class gives the tests that need a data file the helpers of UsersTest under a suite
// name of their own; the PasswordHash tests are plain TESTs because hashing and matching work on
// texts alone.
class Passwords : public test::UsersTest {};

TEST(PasswordHash, ComparesTrimmedAndExactCase)
{
    // Blanks around the password are dropped before it is hashed: the hash of " Secret1 " matches
    // a typed "Secret1".
    const QString h = hashPassword(QStringLiteral(" Secret1 "));
    EXPECT_TRUE(isPasswordHash(h));
    EXPECT_FALSE(h.contains(QLatin1String("Secret1")));
    // Two hashes of one password differ, so a stored hash has to be checked with passwordMatches
    // and not by comparing texts.
    EXPECT_NE(h, hashPassword(QStringLiteral("Secret1"))) << "each hash is salted";
    EXPECT_TRUE(passwordMatches(h, QStringLiteral("Secret1")));
    EXPECT_TRUE(passwordMatches(h, QStringLiteral("  Secret1")));
    EXPECT_FALSE(passwordMatches(h, QStringLiteral("SECRET1")));
    EXPECT_FALSE(passwordMatches(h, QStringLiteral("Secret")));
    // A stored text that is not a hash (a clear password, NULL) never matches.
    EXPECT_FALSE(passwordMatches(QStringLiteral("Secret1"), QStringLiteral("Secret1")));
    // Two null strings are equal as texts, yet they must not match, or an operator without a
    // password could log in by typing nothing.
    EXPECT_FALSE(passwordMatches(QString(), QString()));
}

TEST(PasswordHash, HashesKeptAtAnEarlierCostStillMatch)
{
    // Stored by an earlier version, at 64 MiB; a new hash costs less but this one keeps
    // its own cost in its text.
    const QString kept = QStringLiteral(
        "$argon2id$v=19$m=65536,t=2,p=1$tlb6kbCrjOL2iwIPixnBXQ$MKywdeY3FLaOGzHvx/tXtMtcGcL6IkKJaLWMLMHDWA4");
    EXPECT_TRUE(passwordMatches(kept, QStringLiteral("Kept2024")));
    EXPECT_FALSE(passwordMatches(kept, QStringLiteral("Kept2025")));
    // Just the algorithm's prefix is compared, so the cost of new hashes may change without
    // breaking this check.
    EXPECT_TRUE(hashPassword(QStringLiteral("Kept2024")).startsWith(QLatin1String("$argon2id$")));
}

TEST_F(Passwords, ClearPasswordsAreHashedOnFirstOpen)
{
    // The clear password is stored with blanks around it, and the login below with "abc12"
    // succeeds because the conversion trims before hashing.
    addClearOperator(1, QStringLiteral("ADMIN"), QStringLiteral(" abc12 "), 1);
    addClearOperator(2, QStringLiteral("CLERK"), QStringLiteral("x"), 2);
    data().exec(QStringLiteral("INSERT INTO Operator (Sno, UserName, [group]) VALUES (3, 'NOPASS', 2)"));
    // The [user] table holds passwords too, so the conversion has to cover both tables.
    data().exec(QStringLiteral("INSERT INTO [user] (Username, Password, Entry) VALUES ('OLD', 'pw', 1)"));

    prepareOperators(data());

    EXPECT_TRUE(isPasswordHash(storedPassword(1)));
    EXPECT_TRUE(isPasswordHash(storedPassword(2)));
    EXPECT_TRUE(data().scalar(QStringLiteral("SELECT Password FROM Operator WHERE Sno = 3")).isNull())
        << "a missing password stays missing: it never matches";
    EXPECT_TRUE(isPasswordHash(data().scalar(QStringLiteral("SELECT Password FROM [user]")).toString()));
    EXPECT_TRUE(CheckOperatorLogin(data(), QStringLiteral("ADMIN"), QStringLiteral("abc12")));
    // The user name is found whatever its case ("clerk" for CLERK), unlike the password.
    EXPECT_TRUE(CheckOperatorLogin(data(), QStringLiteral("clerk"), QStringLiteral("x")));
    // Group 1 has operators but no group row: the login adds it.
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT GroupName FROM OperatorGroup WHERE Sno = 1")).toString(),
              QStringLiteral("ADMINISTRATOR"));

    // A new salt would change the text even for equal input, so an unchanged text proves that the
    // second run left the row alone. Hashing the hash would lock the operator out.
    const QString before = storedPassword(1);
    prepareOperators(data());
    EXPECT_EQ(storedPassword(1), before) << "a hash is not hashed again";
}

TEST_F(Passwords, FirstOperatorOfANewDataFile)
{
    // The name is trimmed but keeps its case when stored; the login then finds it in lower case.
    createFirstOperator(data(), QStringLiteral(" Administrator "), QStringLiteral(" topsecret "));
    EXPECT_TRUE(CheckOperatorLogin(data(), QStringLiteral("administrator"), QStringLiteral("topsecret")));
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT UserName FROM Operator WHERE Sno = 1")).toString(),
              QStringLiteral("Administrator"));
    EXPECT_EQ(data().scalar(QStringLiteral("SELECT [group] FROM Operator WHERE Sno = 1")).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM OperatorGroup WHERE Sno = 1")), 1);
    const auto group = CheckOperatorGroupLogin(data(), QStringLiteral("Administrator"), QStringLiteral("topsecret"));
    ASSERT_TRUE(group.has_value());
    EXPECT_EQ(*group, 1);
}

TEST_F(Passwords, FirstOperatorNeedsAPasswordThatIsNotBlanks)
{
    // The last sample shows that a tab counts as a blank.
    for (const char *blank : {"", "   ", "\t "}) {
        SCOPED_TRACE(blank);
        EXPECT_THROW(createFirstOperator(data(), QStringLiteral("Administrator"), QString::fromLatin1(blank)),
                     std::runtime_error);
        // The refusal must come before anything is written: no operator row may be left behind.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Operator")), 0);
    }
    // Blanks inside a password are part of it; trimming leaves "Adm@n #1".
    createFirstOperator(data(), QStringLiteral("Administrator"), QStringLiteral(" Adm@n #1 "));
    EXPECT_TRUE(CheckOperatorLogin(data(), QStringLiteral("Administrator"), QStringLiteral("Adm@n #1")));
    EXPECT_FALSE(CheckOperatorLogin(data(), QStringLiteral("Administrator"), QString()));
}

} // namespace
