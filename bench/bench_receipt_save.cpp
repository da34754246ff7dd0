// A money receipt saved on the school bench year (BenchData.h: 3,000 students, about
// 35,500 receipts, 390,000 ledger lines, every adjustment reference of the year in the
// ledger), as the clerk's Save does it: the next receipt number held, the next adjustment
// reference of the item held, the receipt saved in its one transaction. One unpaid
// demand bill of a student, paid in part; the receipt is deleted again and its holds
// given up outside the timing. Saved on the year's first day and on its last: the two
// cost the same (every look-up of a save goes through an index). Each of the three
// commits (the two holds and the save) is on the disk before it returns, so the figure
// is mostly the disk's sync time: about 0.4 ms a save without the syncs, 11 to 13 ms
// with them on a shared virtual disk whose sync takes 4 ms.
//   first_day / last_day     goal: under 20 ms on SQLite, 15 ms on PostgreSQL

#include "BenchReady.h"
#include "common/AppState.h"
#include "common/NumberReservation.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/ReceiptCore.h"

#include <benchmark/benchmark.h>

using namespace raridi;

namespace {

struct Payer {
    qint64 admission = 0, account = 0, classCode = 0, sectionCode = 0;
    fees::OpenItem bill;
};

// The first student (by admission number) with an unpaid demand bill.
std::optional<Payer> findPayer(db::Connection &cnn)
{
    auto rs = cnn.query(QStringLiteral("SELECT Admissionno, Pcode, Classcode, Sectioncode FROM Admission "
                                       "WHERE Pcode > 0 ORDER BY Admissionno"));
    std::vector<Payer> students;
    while (rs.next())
        students.push_back({rs.integer(0), rs.integer(1), rs.integer(2), rs.integer(3), {}});
    for (Payer &p : students)
        for (const fees::OpenItem &o : fees::ListStudentOpenItems(cnn, p.admission, p.account))
            if (o.type == QLatin1String("M") && o.paid.isZero() && o.dues() > Money::fromRupees(10)) {
                p.bill = o;
                return p;
            }
    return std::nullopt;
}

void BM_ReceiptSave(benchmark::State &state, db::Backend backend, Date date)
{
    if (!bench::readySchoolFile(state, backend, [backend] { return bench::prepareSchoolYear(backend); }))
        return;
    db::Connection &cnn = common::Cnn();
    static std::map<db::Backend, std::optional<Payer>> payers;
    if (!payers.contains(backend))
        payers[backend] = findPayer(cnn);
    const std::optional<Payer> &payer = payers[backend];
    if (!payer) {
        state.SkipWithError("no student with an unpaid demand bill");
        return;
    }
    const QString schoolPrefix = cnn.scalar(QStringLiteral("SELECT MAdjprefix FROM Raridi")).toString().trimmed();
    const QString receiptTable = QString::fromLatin1(fees::kReceiptReservationTable);
    for (auto _ : state) {
        const qint64 number = fees::ReserveNextReceiptNumber(cnn, 1);
        const std::optional<QString> reference =
            fees::ReserveAdjustmentVoucherNo(cnn, fees::adjustmentPrefix(QStringLiteral("M"), schoolPrefix));
        if (number <= 0 || !reference) {
            state.SkipWithError("no number could be held");
            return;
        }
        fees::MoneyReceipt r = bench::cashReceiptOnBill(cnn, number, date, payer->admission, payer->account,
                                                              payer->classCode, payer->sectionCode, payer->bill,
                                                              Money::fromRupees(10), *reference);
        fees::SaveMoneyReceipt(cnn, r, fees::ReceiptSave::New);
        state.PauseTiming();
        common::ReleaseReservation(receiptTable, QString::number(number), cnn);
        common::ReleaseReservation(QStringLiteral("Voucherdetail"), *reference, cnn);
        fees::DeleteMoneyReceipt(cnn, number);
        state.ResumeTiming();
    }
    state.SetLabel(backend == db::Backend::SQLite ? "goal < 20 ms" : "goal < 15 ms");
}

} // namespace

#define RECEIPT_SAVE(tag, backend)                                                                                     \
    BENCHMARK_CAPTURE(BM_ReceiptSave, first_day_##tag, backend, Date(2024, 4, 1))                                      \
        ->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->UseRealTime();                                \
    BENCHMARK_CAPTURE(BM_ReceiptSave, last_day_##tag, backend, Date(2025, 3, 31))                                      \
        ->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->UseRealTime();
RECEIPT_SAVE(sqlite, db::Backend::SQLite)
RECEIPT_SAVE(postgres, db::Backend::PostgreSQL)

int main(int argc, char **argv) { return raridi::bench::runSchoolFileBenchmarks(argc, argv); }
