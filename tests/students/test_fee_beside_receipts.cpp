// An admission saved again on one desktop while another takes receipts on its admission
// fee: the fee lines the save keeps keep what the receipts wrote into them, so that the
// fee's paid amount always equals its receipts.
#include "StudentsFixture.h"

#include "fees/ModSFeeReceipt.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace raridi;
using namespace raridi::students;

namespace raridi::test {
namespace {

class AdmissionFeeBesideReceipts : public StudentsTest {
protected:
    // A cash receipt of `paise` on the admission fee's tuition line.
    static fees::MoneyReceipt feeReceipt(qint64 number, qint64 admissionNo, qint64 account, Money charge, qint64 paise)
    {
        fees::MoneyReceipt r;
        r.number = number;
        r.date = Date(2024, 6, 15);
        r.admissionNo = admissionNo;
        r.account = account;
        r.mode = QStringLiteral("CASH");
        r.amount = r.adjustable = Money::fromPaise(paise);
        fees::ReceiptItem item;
        item.type = QStringLiteral("A");
        item.number = admissionNo;
        item.date = Date(2024, 6, 15);
        item.particulars = QStringLiteral("ADMISSION FEE");
        item.gross = item.dues = charge;
        item.adjust = Money::fromPaise(paise);
        item.voucherNo = QStringLiteral("AADJ%1").arg(number);
        item.heads = {{501, QStringLiteral("TUITION FEE"), charge, Money(), charge, Money::fromPaise(paise)}};
        r.items = {item};
        return r;
    }

    // Waits until the other connection's statement waits for a lock this save holds
    // (PostgreSQL); an embedded file lets one desktop write at a time, so the receipt
    // waits for the save's commit whatever the moment.
    void waitUntilBlocked(db::Connection &watch)
    {
        if (!onPostgres()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return;
        }
        for (int i = 0; i < 1000; ++i) {
            if (watch.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted")).toLongLong() > 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "the receipt never waited for the save";
    }
};

TEST_F(AdmissionFeeBesideReceipts, AReceiptTakenWhileTheAdmissionIsSavedAgainKeepsItsPaidAmount)
{
    const qint64 no = admit(QStringLiteral("ASHA"), {{QStringLiteral("TUITION FEE"), Money::fromRupees(1000), 501, Money()}});
    const qint64 account = cnn().scalar(QStringLiteral("SELECT Pcode FROM Admission WHERE Admissionno = ?"), {no}).toLongLong();
    db::Connection desk = openSecond(), watch = openSecond();
    // Each save meets one receipt: the receipt comes while the save holds the fee's rows.
    struct Round {
        const char *what;
        qint64 charge; // rupees
    };
    const Round rounds[] = {{"charge raised", 1200}, {"unchanged", 1200}, {"charge lowered", 1000}};
    qint64 receiptNo = 0;
    for (const Round &round : rounds) {
        SCOPED_TRACE(round.what);
        AdmissionScreen s;
        OpenAdmissionView(common::Cnn(), s, QString::number(no));
        ASSERT_EQ(s.feeLines.size(), 1u);
        s.feeLines[0].charge = Money::fromRupees(round.charge);
        const qint64 number = ++receiptNo;
        std::thread receipt;
        QString receiptError;
        std::atomic<bool> met{false};
        setSaveStepProbe([&](const QString &step) {
            if (step != QLatin1String("ledger") || met.exchange(true))
                return;
            receipt = std::thread([&] {
                try {
                    fees::MoneyReceipt r = feeReceipt(number, no, account, Money::fromRupees(1000), 100);
                    fees::SaveMoneyReceipt(desk, r, fees::ReceiptSave::New);
                } catch (const std::exception &e) {
                    receiptError = QString::fromUtf8(e.what());
                }
            });
            waitUntilBlocked(watch);
        });
        const AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
        setSaveStepProbe({});
        if (receipt.joinable())
            receipt.join();
        ASSERT_TRUE(met);
        EXPECT_EQ(o.status, AdmissionOutcome::Done) << o.refusal.message.toStdString();
        EXPECT_EQ(receiptError, QString());
        // Paid equals the receipts, on the line and on the demand.
        const QString receipts = QString::number(number * 100);
        EXPECT_EQ(column(QStringLiteral("SELECT Charge || ':' || Paid FROM AdmissionFeedetail WHERE Admissionno = ?"), {no}),
                  QStringList{QStringLiteral("%1:%2").arg(round.charge * 100).arg(receipts)});
        EXPECT_EQ(column(QStringLiteral("SELECT NetAmount || ':' || Paid FROM Admissionfee WHERE Admissionno = ?"), {no}),
                  QStringList{QStringLiteral("%1:%2").arg(round.charge * 100).arg(receipts)});
        EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM [Money] WHERE Admissionno = ?"), {no}),
                  QStringList{QString::number(number)});
    }
}

} // namespace
} // namespace raridi::test
