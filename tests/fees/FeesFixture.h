#pragma once
// The clerk's data file and desktop (support/ClerkFixture.h) with a financial year
// 01/04/2024 - 31/03/2025 and the fees area's screens registered.

#include "support/ClerkFixture.h"

#include <QStringList>

class QLineEdit;

namespace raridi::test {

class FeesTest : public ClerkTest {
protected:
    void SetUp() override;

    // Data rows a school keeps: a class, a fee month, a fee head (a ledger account of
    // the fee group), a project type.
    void addClass(qint64 code, const QString &name);
    void addFeeMonth(qint64 no, const QString &name, const QString &from, const QString &to,
                     const QString &due = QString());
    void addFeeHead(qint64 pcode, const QString &name);
    void addProjectType(qint64 sno, const QString &name);
    // Receipts `first` to `last` of pupil `admissionNo` (account `account`, 1.00 each, on
    // `date`) as an import brings them from another counter's file named `source`.
    void addReceiptsBroughtFrom(const QString &source, qint64 first, qint64 last, qint64 admissionNo, qint64 account,
                                const QString &date);

    static void retype(QLineEdit *box, const QString &text);
};

} // namespace raridi::test
