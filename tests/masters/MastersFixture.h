#pragma once
// The clerk's data file and desktop (support/ClerkFixture.h) with a financial year
// 01/04/2024 - 31/03/2025.

#include "support/ClerkFixture.h"

#include <QStringList>

namespace raridi::test {

class MastersTest : public ClerkTest {
protected:
    void SetUp() override;

    qint64 count(const QString &sql, const db::Params &params = {});

    // A table "TstUse" with an integer column "Code" holding the code, registered as a
    // use of the master's codes ("Test Use").
    void useCode(const QString &masterTable, const QString &codeField, qint64 code);
};

} // namespace raridi::test
