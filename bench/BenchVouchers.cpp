// The generator's entered vouchers: a year of receipts, payments and journals saved
// through the voucher save, each under the number the voucher screen would reserve.

#include "BenchData.h"

#include "accounts/voucher/ModVoucher.h"
#include "common/NumberReservation.h"
#include "db/Date.h"
#include "db/Money.h"

#include <stdexcept>

namespace raridi::bench {

namespace {
// Builds vouchers from a running index and passes them one at a time to the voucher save; the same
// index and sizes give the same entry data. makeVoucherTypes has to run first, because the
// vouchers post to accounts numbered from this constant and use the type numbers and prefixes it
// inserts. makeVoucherYear keeps that order and stops at the first voucher that fails, with no
// transaction of its own around the earlier ones.
const qint64 kFirstAccount = 9001;
} // namespace

void makeVoucherTypes(db::Connection &cnn, int accounts)
{
    db::Transaction tx(cnn);
    // A data file that already has a year keeps it; the row goes in only when Dt is empty.
    if (cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Dt")).toLongLong() == 0)
        cnn.exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    // The cash account is a new organisation's (openFreshDataFile); the others are made
    // through the account master's save.
    for (int i = 0; i < accounts; ++i)
        makeAccount(cnn, kFirstAccount + i, QStringLiteral("LEDGER ACCOUNT %1").arg(i + 1), 5);
    cnn.exec(QStringLiteral("INSERT INTO Vchtype (Sno, Vchname, Type, Prefix, Startno, Optype, Shortcut) VALUES "
                            "(901, 'BENCH RECEIPT', 1, 'BRC', 1, 1, 'F5'), (902, 'BENCH PAYMENT', 2, 'BPY', 1, 1, 'F6'), "
                            "(903, 'BENCH JOURNAL', 3, 'BJV', 1, 0, 'F7')"));
    tx.commit();
}

VoucherEntryData benchVoucher(int n, int lines, int accounts)
{
    VoucherEntryData v;
    v.type = 901 + n % 3;
    // Must match the Prefix column of the Vchtype rows inserted above.
    v.prefix = v.type == 901 ? QStringLiteral("BRC") : v.type == 902 ? QStringLiteral("BPY") : QStringLiteral("BJV");
    // Wraps inside the 365 days up to 31 March 2025: n = 53 gives 371 % 365 = 6, so 7 April 2024.
    v.date = Date(2024, 4, 1).addDays((n * 7) % 365);
    v.lines = lines;
    // With more accounts than lines, the whole run of accounts exists: 100 accounts and 2 lines at
    // n = 10 give 130 % 98 = 32, so 9033 and 9034. Otherwise max keeps the divisor at 1 and the
    // run starts at 9001.
    v.firstAccount = kFirstAccount + (n * 13) % std::max(1, accounts - lines);
    return v;
}

bool saveBenchVoucher(db::Connection &cnn, const VoucherEntryData &v, QString *error)
{
    qint64 start = 1;
    const auto number = common::ReserveNextPrefixedNumber(v.prefix, QStringLiteral("Mno"), QStringLiteral("Voucher"),
                                                          start, cnn);
    if (!number) {
        if (error)
            *error = QStringLiteral("no number: ") + common::lastReservationError();
        return false;
    }
    accounts::VoucherEntry e;
    e.number = *number;
    e.dateText = v.date.toString();
    e.typeNumber = QString::number(v.type);
    e.typeName = QStringLiteral("TYPE %1").arg(v.type);
    e.mop = v.type == 903 ? QStringLiteral("CHEQUE") : QStringLiteral("CASH");
    e.narration = QStringLiteral("BENCH VOUCHER");
    Money total;
    for (int i = 0; i < v.lines; ++i) {
        const Money amount = Money::fromPaise(10000 + 137 * ((i + v.lines) % 50));
        accounts::VoucherLine l;
        l.pcode = v.firstAccount + i;
        l.party = QStringLiteral("LEDGER ACCOUNT");
        // Receipts credit every line and payments debit every line. A journal credits all but its
        // last line, which debits their sum: four lines credit 10548, 10685 and 10822 paise, then
        // debit 32055.
        if (v.type == 901 || (v.type == 903 && i + 1 < v.lines)) {
            l.side = QStringLiteral("CR");
            l.cr = amount;
            total += amount;
        } else if (v.type == 902) {
            l.side = QStringLiteral("DR");
            l.dr = amount;
        } else {
            l.side = QStringLiteral("DR");
            l.dr = total;
        }
        e.lines.push_back(l);
    }
    const auto out = accounts::saveVoucherRecord(cnn, e);
    if (out.status != accounts::VoucherSaveOutcome::Saved) {
        if (error)
            *error = out.status == accounts::VoucherSaveOutcome::Refused ? out.refusal.message : out.error;
        return false;
    }
    return true;
}

bool makeVoucherYear(db::Connection &cnn, int vouchers, int accounts, QString *error)
{
    makeVoucherTypes(cnn, accounts);
    for (int n = 0; n < vouchers; ++n)
        if (!saveBenchVoucher(cnn, benchVoucher(n, 2 + n % 3, accounts), error))
            return false;
    return true;
}

} // namespace raridi::bench
