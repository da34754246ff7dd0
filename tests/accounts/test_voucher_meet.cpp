// Two desktops correcting or deleting the same voucher at once, for each kind of
// voucher (journal, payment, contra, cash receipt): the first holds its transaction open
// until the second has begun and waits for it. The second then works on what the first
// left, or is refused in plain words; afterwards no ledger line stands without its
// voucher, and a stored voucher's lines are those of its last save.

#include "AccountsFixture.h"

#include "accounts/ModVouchertype.h"
#include "accounts/voucher/ModVoucher.h"
#include "common/NumberReservation.h"
#include "support/DocumentMeet.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::accounts;

namespace {

class VoucherMeetTest : public test::AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        if (IsSkipped())
            return;
        deleteStarterVoucherTypes();
        for (const auto &[code, name, group] : {std::tuple{7, "RENT", 5}, {9, "SALARY", 5}, {11, "CITY BANK", 6}})
            cnn().exec("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, ?)", {code, name, group});
        // Number, name, entry type (1 credit lines, 2 debit lines, 3 both), prefix, counter account.
        for (const auto &[sno, name, entry, prefix, counter] :
             {std::tuple{1, "RECEIPT", 1, "RV", 1}, {2, "PAYMENT", 2, "PV", 1}, {3, "JOURNAL", 3, "JV", 0},
              {4, "CONTRA", 3, "CV", 0}})
            cnn().exec("INSERT INTO Vchtype (Sno, Vchname, Type, Prefix, Startno, Optype) VALUES (?, ?, ?, ?, 1, ?)",
                       {sno, name, entry, prefix, counter});
    }

    // The voucher of the type for `rupees`: a one-sided type's line on RENT, else RENT (or
    // CITY BANK for a contra) debited and SALARY (cash) credited.
    static VoucherEntry entry(const QString &number, const QString &type, qint64 typeNo, int entryType, int rupees,
                              bool asNew)
    {
        VoucherEntry e;
        e.number = number;
        e.dateText = "15/06/2024";
        e.typeName = type;
        e.typeNumber = QString::number(typeNo);
        e.mop = "CASH";
        e.asNew = asNew;
        const Money m = Money::fromRupees(rupees);
        if (entryType == 1)
            e.lines = {{"CR", "RENT", 7, m, Money()}};
        else if (entryType == 2)
            e.lines = {{"DR", "RENT", 7, Money(), m}};
        else if (type == "CONTRA")
            e.lines = {{"DR", "CITY BANK", 11, Money(), m}, {"CR", "CASH", 1, m, Money()}};
        else
            e.lines = {{"DR", "RENT", 7, Money(), m}, {"CR", "SALARY", 9, m, Money()}};
        return e;
    }

    // The lines of entered vouchers whose voucher is not stored, as "Mno: n lines".
    QStringList linesOfNoVoucher()
    {
        QStringList out;
        auto rs = cnn().query("SELECT d.Mno, COUNT(*) FROM Voucherdetail d WHERE d.Vchtype IS NOT NULL AND NOT EXISTS "
                              "(SELECT 1 FROM Voucher v WHERE v.Mno = d.Mno) GROUP BY d.Mno ORDER BY d.Mno");
        while (rs.next())
            out << QStringLiteral("%1: %2 lines").arg(rs.text(0), rs.text(1));
        return out;
    }
    // The voucher's debit total over its lines, and how many lines; "(none)" without its header.
    QString stored(const QString &mno)
    {
        if (cnn().scalar("SELECT COUNT(*) FROM Voucher WHERE Mno = ?", {mno}).toLongLong() == 0)
            return QStringLiteral("(none)");
        auto rs = cnn().query("SELECT COUNT(*), COALESCE(SUM(Dramount), 0) FROM Voucherdetail WHERE Mno = ?", {mno});
        rs.next();
        return QStringLiteral("%1 lines, debits %2").arg(rs.text(0), rs.money(1).toString());
    }
};

TEST_F(VoucherMeetTest, TwoDesktopsOnOneVoucherLeaveNoLineWithoutItsVoucher)
{
    enum Step { Modify, Delete };
    struct Case {
        const char *type;
        qint64 typeNo;
        int entryType;
        Step first, second;
        const char *secondRefusal; // the second's refusal; empty: it goes through
        const char *after;         // what is stored afterwards
    };
    const Case cases[] = {
        // The deletion waits for the correction, then takes the lines it wrote.
        {"JOURNAL", 3, 3, Modify, Delete, "", "(none)"},
        {"PAYMENT", 2, 2, Modify, Delete, "", "(none)"},
        // The correction waits for the deletion, and writes nothing of a voucher gone.
        {"CONTRA", 4, 3, Delete, Modify, "Voucher CV1 was deleted on another desktop meanwhile ???", "(none)"},
        {"RECEIPT", 1, 1, Delete, Modify, "Voucher RV1 was deleted on another desktop meanwhile ???", "(none)"},
        // A second deletion finds it gone.
        {"JOURNAL", 3, 3, Delete, Delete, "Voucher JV2 was deleted on another desktop meanwhile ???", "(none)"},
        // Two corrections: one after the other, the last one's lines.
        {"PAYMENT", 2, 2, Modify, Modify, "", "2 lines, debits 30.00"},
    };
    db::Connection other = openSecond();
    for (const Case &c : cases) {
        qint64 start = 1;
        const auto number = common::ReserveNextPrefixedNumber(QString::fromLatin1(c.type).left(1) + "V", "Mno", "Voucher",
                                                              start, cnn());
        ASSERT_TRUE(number.has_value());
        SCOPED_TRACE(number->toStdString());
        ASSERT_EQ(saveVoucherRecord(cnn(), entry(*number, c.type, c.typeNo, c.entryType, 10, true)).status,
                  VoucherSaveOutcome::Saved);
        int rupees = 20;
        const auto step = [&](Step s) {
            return [&, s](db::Connection &on) {
                if (s == Modify) {
                    const VoucherSaveOutcome out =
                        saveVoucherRecord(on, entry(*number, c.type, c.typeNo, c.entryType, rupees, false));
                    rupees += 10;
                    return test::ChangeOutcome{out.status == VoucherSaveOutcome::Saved,
                                               out.status == VoucherSaveOutcome::Failed ? out.error : out.refusal.message};
                }
                const VoucherDeleteOutcome out = deleteVoucherRecord(on, *number);
                return test::ChangeOutcome{out.status == VoucherDeleteOutcome::Deleted,
                                           out.status == VoucherDeleteOutcome::NotFound ? QStringLiteral("not found")
                                                                                        : out.message};
            };
        };
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, 0);
        EXPECT_EQ(stored(*number), c.after);
        EXPECT_EQ(linesOfNoVoucher(), QStringList{});
    }
}

// A voucher type's groups go with it: a type deleted while another desktop corrects it
// leaves no group row behind.
TEST_F(VoucherMeetTest, TwoDesktopsOnOneVoucherTypeLeaveNoGroupWithoutItsType)
{
    enum Step { Modify, Delete };
    const struct {
        Step first, second;
        const char *secondRefusal; // the second's refusal; empty: it goes through; nullptr: refused in any words
        int typesLeft;
    } cases[] = {
        {Modify, Delete, "", 0},
        {Delete, Delete, nullptr, 0},
        {Modify, Modify, "", 1},
    };
    db::Connection other = openSecond();
    qint64 sno = 10;
    for (const auto &c : cases) {
        ++sno;
        SCOPED_TRACE(sno);
        const auto entry = [&](std::vector<GroupItem> credit) {
            VoucherTypeEntry e;
            e.serial = QString::number(sno);
            e.entryType = QStringLiteral("Cr/Dr Both");
            e.name = QStringLiteral("TYPE %1").arg(sno);
            e.startNo = QStringLiteral("1");
            e.prefix = QStringLiteral("T%1").arg(sno);
            e.credit = std::move(credit);
            e.debit = {{5, {}}};
            return e;
        };
        VoucherTypeEntry fresh = entry({{5, {}}});
        fresh.asNew = true;
        const VoucherTypeSaveOutcome saved = SaveVoucherTypeRecord(cnn(), fresh);
        ASSERT_EQ(saved.status, VoucherTypeSaveOutcome::Saved) << saved.error.toStdString() << saved.refusal.message.toStdString();
        const auto step = [&](Step s) {
            return [&, s](db::Connection &on) {
                if (s == Modify) {
                    const VoucherTypeSaveOutcome out = SaveVoucherTypeRecord(on, entry({{5, {}}, {6, {}}}));
                    return test::ChangeOutcome{out.status == VoucherTypeSaveOutcome::Saved, out.refusal.message + out.error};
                }
                const auto out = DeleteVoucherTypeRecord(on, QString::number(sno));
                return test::ChangeOutcome{out.status == decltype(out)::Deleted, out.message};
            };
        };
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, sno);
        EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM Vchtype WHERE Sno = ?", {sno}).toInt(), c.typesLeft);
        for (const char *groups : {"Vchcrdetail", "Vchdrdetail"})
            EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 g WHERE NOT EXISTS "
                                                  "(SELECT 1 FROM Vchtype t WHERE t.Sno = g.Sno)")
                                       .arg(QString::fromLatin1(groups)))
                          .toInt(),
                      0)
                << groups;
    }
}

} // namespace
