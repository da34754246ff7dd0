// A ledger account or a voucher type deleted on one desktop while another saves a voucher
// naming it: the first desktop holds its transaction open until the second has begun and
// waits for it. The deletion that comes second finds the voucher and refuses; the save
// that comes second finds the master gone and refuses; no ledger line ever names an
// account that is not stored, nor a voucher a type that is not.

#include "AccountsFixture.h"

#include "accounts/ModPartymaster.h"
#include "accounts/Postings.h"
#include "accounts/ModVouchertype.h"
#include "accounts/voucher/ModVoucher.h"
#include "support/DocumentMeet.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::accounts;

namespace {

class MasterMeetTest : public test::AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        if (IsSkipped())
            return;
        deleteStarterVoucherTypes();
    }

    // A ledger account and a journal type of its own for each case.
    void addMasters(qint64 account, qint64 type)
    {
        cnn().exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 5)", {account, QStringLiteral("RENT %1").arg(account)});
        cnn().exec("INSERT INTO Vchtype (Sno, Vchname, Type, Prefix, Startno, Optype) VALUES (?, ?, 3, ?, 1, 0)",
                   {type, QStringLiteral("JOURNAL %1").arg(type), QStringLiteral("J%1").arg(type)});
    }

    // A journal voucher of the type: the account debited, cash credited.
    static VoucherEntry journal(qint64 account, qint64 type)
    {
        VoucherEntry e;
        e.number = QStringLiteral("J%1%2").arg(type).arg(1);
        e.dateText = "15/06/2024";
        e.typeName = QStringLiteral("JOURNAL %1").arg(type);
        e.typeNumber = QString::number(type);
        e.mop = "CASH";
        e.asNew = true;
        const Money m = Money::fromRupees(40);
        e.lines = {{"DR", QStringLiteral("RENT %1").arg(account), account, Money(), m}, {"CR", "CASH", 1, m, Money()}};
        return e;
    }

    // Ledger lines naming an account that is not stored, and vouchers of a type that is not.
    QStringList orphans()
    {
        QStringList out;
        auto rs = cnn().query("SELECT Mno, Pcode FROM Voucherdetail d WHERE NOT EXISTS "
                              "(SELECT 1 FROM Party p WHERE p.Pcode = d.Pcode) ORDER BY Mno, Pcode");
        while (rs.next())
            out << QStringLiteral("line %1 on %2").arg(rs.text(0), rs.text(1));
        auto rv = cnn().query("SELECT Mno, Vchtype FROM Voucher v WHERE NOT EXISTS "
                              "(SELECT 1 FROM Vchtype t WHERE t.Sno = v.Vchtype) ORDER BY Mno");
        while (rv.next())
            out << QStringLiteral("voucher %1 of type %2").arg(rv.text(0), rv.text(1));
        return out;
    }
};

TEST_F(MasterMeetTest, AVoucherAndTheDeletionOfAMasterItNamesNeverLeaveALineWithoutItsMaster)
{
    enum Step { Save, DeleteAccount, DeleteType };
    struct Case {
        Step first, second;
        const char *secondRefusal; // the second's refusal; "%1" the case's account
        bool voucherStored, accountStored, typeStored;
    };
    const Case cases[] = {
        // The deletion waits for the save, then finds the voucher's lines.
        {Save, DeleteAccount, "Party Account In Use By Ledger Record, Delete Not Allowed ???", true, true, true},
        {Save, DeleteType, "Voucher Type In Use By Voucher Record, Delete Not Allowed ???", true, true, true},
        // The save waits for the deletion, then finds its master gone.
        {DeleteAccount, Save, "Party RENT %1 Not Found ???", false, false, true},
        {DeleteType, Save, "Voucher Type JOURNAL %1 was deleted on another desktop meanwhile ???", false, true, false},
    };
    db::Connection other = openSecond();
    qint64 code = 40;
    for (const Case &c : cases) {
        ++code;
        SCOPED_TRACE(code);
        addMasters(code, code);
        const auto step = [&](Step s) {
            return [&, s](db::Connection &on) -> test::ChangeOutcome {
                if (s == Save) {
                    const VoucherSaveOutcome out = saveVoucherRecord(on, journal(code, code));
                    return {out.status == VoucherSaveOutcome::Saved,
                            out.status == VoucherSaveOutcome::Failed ? out.error : out.refusal.message};
                }
                if (s == DeleteAccount) {
                    const DeleteOutcome out = DeleteAccountRecord(on, QString::number(code));
                    return {out.status == DeleteOutcome::Deleted, out.message};
                }
                const auto out = DeleteVoucherTypeRecord(on, QString::number(code));
                return {out.status == decltype(out)::Deleted, out.message};
            };
        };
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, code);
        EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM Voucher WHERE Vchtype = ?", {code}).toInt(), c.voucherStored ? 1 : 0);
        EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM Party WHERE Pcode = ?", {code}).toInt(), c.accountStored ? 1 : 0);
        EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM Vchtype WHERE Sno = ?", {code}).toInt(), c.typeStored ? 1 : 0);
        EXPECT_EQ(orphans(), QStringList{});
    }
}

// Every document's ledger lines go through the one posting routine: a line posted while
// another desktop deletes its account waits for the deletion and is refused in plain
// words, or the deletion waits for it and finds the line.
TEST_F(MasterMeetTest, ALedgerLineAndTheDeletionOfItsAccountTakeTurns)
{
    enum Step { Post, DeleteAccount };
    struct Case {
        Step first, second;
        const char *secondRefusal; // "%1" the case's account
        bool accountStored;
    };
    const Case cases[] = {
        {Post, DeleteAccount, "Party Account In Use By Ledger Record, Delete Not Allowed ???", true},
        {DeleteAccount, Post, "The ledger line of MFee%1 names account %1, which does not exist: it is not saved.", false},
    };
    db::Connection other = openSecond();
    qint64 code = 60;
    for (const Case &c : cases) {
        ++code;
        SCOPED_TRACE(code);
        addMasters(code, code);
        const auto step = [&](Step s) {
            return [&, s](db::Connection &on) -> test::ChangeOutcome {
                if (s == DeleteAccount) {
                    const DeleteOutcome out = DeleteAccountRecord(on, QString::number(code));
                    return {out.status == DeleteOutcome::Deleted, out.message};
                }
                try {
                    db::Transaction tx(on);
                    add(on, {{.account = code, .reference = QStringLiteral("MFee%1").arg(code), .date = Date(2024, 6, 15),
                              .debit = Money::fromRupees(25), .credit = Money()}});
                    tx.commit();
                    return {true, {}};
                } catch (const db::Error &e) {
                    return {false, e.message()};
                }
            };
        };
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, code);
        EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM Party WHERE Pcode = ?", {code}).toInt(), c.accountStored ? 1 : 0);
        EXPECT_EQ(orphans(), QStringList{});
    }
}

// A screen that listed a voucher type deleted since: its save is refused in words that
// name the type, and a type that vouchers use is not deleted at all.
TEST_F(MasterMeetTest, AVoucherTypeInUseStaysAndOneDeletedSinceTheScreenListedItTakesNoVoucher)
{
    addMasters(51, 51);
    addMasters(52, 52);
    ASSERT_EQ(saveVoucherRecord(cnn(), journal(51, 51)).status, VoucherSaveOutcome::Saved);
    const auto refused = DeleteVoucherTypeRecord(cnn(), QStringLiteral("51"));
    EXPECT_EQ(refused.status, decltype(refused)::InUse);
    EXPECT_EQ(refused.message, QStringLiteral("Voucher Type In Use By Voucher Record, Delete Not Allowed ???"));

    ASSERT_EQ(DeleteVoucherTypeRecord(cnn(), QStringLiteral("52")).status, decltype(refused)::Deleted);
    const VoucherSaveOutcome out = saveVoucherRecord(cnn(), journal(52, 52));
    EXPECT_EQ(out.status, VoucherSaveOutcome::Refused);
    EXPECT_EQ(out.refusal.message, QStringLiteral("Voucher Type JOURNAL 52 was deleted on another desktop meanwhile ???"));
    EXPECT_EQ(orphans(), QStringList{});
}

} // namespace
