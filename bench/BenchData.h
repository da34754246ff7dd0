#pragma once
// The benchmarks' data generator: fills a data file made from the template the way the
// program's own routines would, so that the benchmarks measure real rows. Each area
// adds the makers of its documents here; a benchmark calls the ones it needs.
//
//   db::Connection cnn = bench::openFreshDataFile(tempFolder, "stock");
//   bench::makeProducts(cnn, 1000, 300);     // 700 items through the product save,
//   bench::makeOpeningStock(cnn, 3000);      // 300 books with their titles
//   bench::makeStockRows(cnn, 5000);         // more stock rows, as purchases leave them
//   bench::makeEmployees(cnn, 500);          // employees through the employee save

#include "db/Connection.h"
#include "db/Date.h"
#include "fees/ModSFeeReceipt.h"
#include "students/ModSAttendance.h"
#include "students/ModStudentPromotion.h"

#include <QString>
#include <functional>
#include <vector>

namespace raridi::bench {

// The PostgreSQL server of the benchmarks (RARIDI_BENCH_PG, else RARIDI_TEST_PG); empty
// when none is named.
QString benchServer();

// A new data file from the template with the rows a new organisation gets (the account
// groups, the cash and sale accounts, the settings row, the starter voucher types):
// SQLite in `folder`, or on the benchmarks' server when `postgres` is set (replacing a
// data file of that name).
db::Connection openFreshDataFile(const QString &folder, const QString &name, bool postgres = false);

// `count` ledger accounts numbered from `first`, named `name` and the number, in account
// group `group`, each through the account master's save (with its opening-balance line
// and audit row), created on `created`. Every account a benchmark's documents post to
// is made so (or by the save that makes it in the program: an admission, an employee);
// throws with the save's words when one is refused.
void makeAccounts(db::Connection &cnn, qint64 first, int count, qint64 group, const QString &name,
                  const Date &created = Date(2024, 4, 1));
// One account so, named `name`.
void makeAccount(db::Connection &cnn, qint64 code, const QString &name, qint64 group,
                 const Date &created = Date(2024, 4, 1), const QString &shortName = {});

// `total` products numbered from 1: the last `books` of them book titles (Type 2 with a
// Bookmaster row, an author and a publisher), the others items saved through the
// product master's save.
void makeProducts(db::Connection &cnn, int total, int books);

// `lines` opening stock lines through the opening stock routine, spread over the
// products made by makeProducts, stock types for sale and library, several rates.
void makeOpeningStock(db::Connection &cnn, int lines);

// Adds stock rows through the stock routines (new net rates of the products) until the
// data file holds `total` of them.
void makeStockRows(db::Connection &cnn, int total);

// `suppliers` ledger accounts (codes 5001 up, through makeAccounts) and `invoices` purchase invoices of
// `lines` lines each, entered through the purchase line routine (one transaction per
// line, as the screen stores them) over the products of makeProducts; serials 1 up.
void makePurchases(db::Connection &cnn, int suppliers, int invoices, int lines);

// Sale invoices to the students' accounts `buyers` (in turn): a sale lot of 1,000,000
// pieces for each of the first `lots` products (stock through the stock routines), then
// `invoices` invoices of `lines` lines each entered through the sale line routine, every
// third paid at the counter; serials from `firstSerial` up.
void makeSales(db::Connection &cnn, const std::vector<qint64> &buyers, int lots, int invoices, int lines,
               qint64 firstSerial = 1);

// `total` employees numbered from 1 through the employee save, each with two
// qualification and two experience lines, a photo and an own ledger account; the
// financial year and a few religions, castes, cities, qualifications and experiences
// are added when the data file has none.
void makeEmployees(db::Connection &cnn, int total);

// ---- students -------------------------------------------------------------------
// A school's data file: a new data file (openFreshDataFile) that becomes the run's data
// connection, with the rows a new organisation gets, a financial year 01/04/2024 -
// 31/03/2025 (today is taken as 15/06/2024), the operator CLERK and the desktop BENCH.
// Masters: two sessions, two language media, 12 classes of two sections, 20 cities in 4
// states, 6 documents, 8 fee heads (accounts of the fee-head group) and each class's
// admission fee structure (through the structure's save). Students: spread over the
// classes and their two sections, each admitted through the admission save with the
// fee lines of its class's structure and two documents, and every tenth with a photo
// and an opening-balance bill.
//
//   bench::openSchoolDataFile(folder, "students");
//   bench::SchoolData school = bench::makeMasters(common::Cnn());
//   bench::admitStudents(common::Cnn(), school, 3000);
db::ConnectionInfo openSchoolDataFile(const QString &folder, const QString &name, bool postgres = false);

// A benchmark program's school data file per backend, in a scratch folder of the run:
// made on first use (openSchoolDataFile, then `fill`, which gives an error text or an
// empty one), opened again as the run's connection after that. Gives fill's error.
// dropPreparedFiles() at the end of main drops every file made (RARIDI_BENCH_KEEP set:
// keeps them, and names them on stderr, for a look at the plans afterwards).
QString prepareSchoolFile(db::Backend backend, const QString &name, const std::function<QString()> &fill);
void dropPreparedFiles();

struct FeeHead {
    qint64 code = 0;
    QString name;
};

struct SchoolData {
    std::vector<qint64> classes;  // class codes
    std::vector<qint64> sections; // section codes
    std::vector<qint64> cities;
    std::vector<FeeHead> feeHeads;
    std::vector<std::pair<qint64, QString>> documents;
    std::vector<qint64> admissions; // admission numbers saved by admitStudents
};

SchoolData makeMasters(db::Connection &cnn);

// Admits `count` students through the admission save; returns false (and stops) at
// the first refusal or failure, with the message in *error.
bool admitStudents(db::Connection &cnn, SchoolData &school, int count, QString *error = nullptr);

// ---- transport ---------------------------------------------------------------------
// `buses` buses numbered "1" up (as text, so "10" before "9") and `stops` stops, and a
// bus service from 01/04/2024 for every `nth` admitted student through the service save:
// one in ten of them stopped, every fiftieth student with a second running service.
// False (and stops) at the first refusal or failure.
bool makeBusServices(db::Connection &cnn, const SchoolData &school, int buses, int stops, int nth,
                     QString *error = nullptr);

// The admission fee lines of a class's structure.
struct ClassFeeLine {
    FeeHead head;
    qint64 paise = 0;
};
std::vector<ClassFeeLine> classFees(const SchoolData &school, qint64 classCode);

// A school year of fees on a data file of openFreshDataFile: `students` admissions with
// their accounts (1001 up) and admission fees, `months` demand bills each of `heads` fee
// heads (accounts 101 up), every bill paid by its own receipt, and `voucherLines` lines
// of entered vouchers between the cash account and account 5. Every account is made
// through the account master's save. No ledger lines of the documents: the account
// verification writes them.
void makeFeeYear(db::Connection &cnn, int students, int months, int heads, int voucherLines);

// ---- fee months, monthly structures, extra fees ---------------------------------
// `months` fee months numbered 1 up, April onwards, each a calendar month of the year.
void makeFeeMonths(db::Connection &cnn, int months);
// Each class's monthly fee structure for every month (month 0), through the structure
// save: every fee head of the school plus two monthly heads (ACTIVITY FEE, SMART CLASS
// FEE, added to school.feeHeads), ten lines in all.
void makeMonthlyStructures(db::Connection &cnn, SchoolData &school);
// A year of demand bills: `months` fee months and each class's monthly structure, every
// class billed for every month through the billing run (due ten days after the bill);
// then paid as receipts leave the lines and bills (a third in full, a third in part, a
// line over-paid here and there, now and then a bill without Paid), a bill of every
// tenth student carried over from the year before (OpFee, with her open item in
// Openingbalance as the closing writes it), and a sale invoice to every
// fifth student (a third of them paid). False (and the message) when a run fails.
bool makeBilledYear(db::Connection &cnn, SchoolData &school, int months, QString *error = nullptr);
// The billing runs of makeBilledYear alone: every class billed for fee months 1 to
// `months` through the billing run (its fee months and monthly structures made before).
bool runDemandBills(db::Connection &cnn, const SchoolData &school, int months, QString *error = nullptr);
// Extra fees: every `nth` admitted student charged the first monthly head for every
// month and the second for month 3, through the extra fee save.
void makeExtraFees(db::Connection &cnn, const SchoolData &school, int nth);

// ---- entered vouchers ------------------------------------------------------------
// The financial year (when missing), `accounts` ledger accounts (codes 9001 up, through
// makeAccounts; the cash account is the new organisation's) and three voucher types of
// its own beside the starter ones: 901 BENCH RECEIPT
// (credit lines, prefix BRC), 902 BENCH PAYMENT (debit lines, BPY), 903 BENCH JOURNAL
// (both sides, BJV).
void makeVoucherTypes(db::Connection &cnn, int accounts);
// One voucher of the generator: the n-th of the year, its type, prefix, date and lines.
struct VoucherEntryData {
    qint64 type = 0;
    QString prefix;
    Date date;
    int lines = 0;
    qint64 firstAccount = 0;
};
VoucherEntryData benchVoucher(int n, int lines, int accounts);
// Saves it through the voucher save, under the next number reserved as the screen does.
bool saveBenchVoucher(db::Connection &cnn, const VoucherEntryData &v, QString *error = nullptr);
// makeVoucherTypes, then `vouchers` vouchers of two to four lines, spread over the year
// and the three types. False (and stops) at the first refusal or failure.
bool makeVoucherYear(db::Connection &cnn, int vouchers, int accounts = 200, QString *error = nullptr);

// ---- exam results ----------------------------------------------------------------

// Six exams in two terms, ten subjects (two non-teaching) with a marks scheme in every
// exam, the eight grade bands of their group, and for every exam and each of the first
// `subjectsMarked` subjects one sheet per class with the marks of all its students,
// each through the sheet's own save (3,000 students, 8 subjects: 144,000 lines).
struct ExamResultsData {
    int sheets = 0;
    qint64 lines = 0;
};
ExamResultsData makeExamResults(db::Connection &cnn, const SchoolData &school, int subjectsMarked = 8);
// `tests` regular tests and, for each, one regular test sheet per class and each of the
// first `subjectsMarked` subjects with the marks of all its students (session 2, whole
// class), through the sheet core's save.
ExamResultsData makeRegularTestResults(db::Connection &cnn, const SchoolData &school, int tests = 2,
                                       int subjectsMarked = 8);

// ---- the school bench year -------------------------------------------------------------
// The one school year of the student registers' and the fee reports' benchmarks and
// ties, every document through the program's own saves, the same on SQLite and on
// PostgreSQL (nothing depends on the order a backend gives unordered rows in):
//   - the school of makeMasters and admitStudents, fee months and monthly structures,
//     a TRANSPORT FEE head, the settings' fee columns (Fee1 .. Fee10: every head but
//     CAUTION MONEY, which no column shows), tuition, transport and pupils' fund heads;
//   - bus services for every `busEvery`-th student (makeBusServices, 30 buses, 20 stops);
//   - every class billed for each fee month through the billing run (runDemandBills;
//     transport first billed a month after the service starts, as the run charges it);
//   - sale invoices to every fifth student (makeSales), a third part paid at the counter;
//   - receipts in date order, numbered as dated, each through its screen's save: monthly
//     fee receipts paying a month in full, two months at once or a month in part; money
//     receipts paying a bill in full, in part or in two instalments, the rest of a part
//     paid month, the admission fee (in full or half) with the old fee bill, and sale
//     invoices (in full or half); about one bill in ten stays unpaid;
//   - `attendanceMonths` months of attendance from April: a sheet per class, section and
//     weekday through the sheet's save;
//   - promotions on 01/10/2024: ten students of section B of each class (but the last)
//     to the next class, and transfers of every 25th student from 15/12/2024 on.
// With 3,000 students and 12 months: 36,000 bills, 28,650 fee and 6,895 money receipts,
// 1,872 attendance sheets, 391,840 ledger lines; about three minutes on SQLite. The
// registers' ties make a small one ({48, 4, 0, 2}: 192 bills, a few seconds).
struct SchoolYearSize {
    int students = 3000;
    int months = 12;
    int attendanceMonths = 3;
    int busEvery = 2;
};
struct SchoolYear {
    SchoolData school;
    int bills = 0, feeReceipts = 0, moneyReceipts = 0, invoices = 0, sheets = 0, promoted = 0, transfers = 0;
    std::vector<std::pair<QString, double>> phases; // what took how long (seconds)
};
// False (and stops) at the first refusal or failure, with the message in *error.
bool makeSchoolYear(db::Connection &cnn, SchoolYear &year, const SchoolYearSize &size = {}, QString *error = nullptr);
// The school year as a benchmark program's data file on a backend (prepareSchoolFile:
// once per program run, then reused). The year is made once on SQLite (the time it
// took and its counts go to stderr) and kept unchanged in RARIDI_BENCH_CACHE, which
// scripts/bench.sh sets for all the programs of its run (else in a scratch folder of
// the program): SQLite takes a copy of that file, PostgreSQL the same rows copied in
// (with VACUUM ANALYZE). RARIDI_BENCH_STUDENTS makes a smaller school. Gives the maker's
// error, empty when ready.
//
//   return bench::readySchoolFile(state, backend, [backend] { return bench::prepareSchoolYear(backend); });
QString prepareSchoolYear(db::Backend backend);
// The school year's data file on `backend` (prepareSchoolYear) in *info, this program's
// connection to it closed (the whole-file tools refuse while any program has it open);
// the error (no PostgreSQL server named, or the maker's) when it cannot be had.
QString closedSchoolYear(db::Backend backend, db::ConnectionInfo *info);
// The data file `name` (a path or a database name) beside `of`, as a tool names its copies.
db::ConnectionInfo beside(const db::ConnectionInfo &of, const QString &name);

// The promotion and attendance entries as their screens fill them, for the year and
// for the benchmarks of the saves themselves (bench_promotion_attendance).
// A promotion of a class section to another class (same section): its students listed
// by FillPromotionStudents, those given a new roll number above 0 by `newRoll` ticked.
students::PromotionEntry promotionEntry(db::Connection &cnn, qint64 number, const Date &date, qint64 fromClass,
                                        qint64 toClass, qint64 section,
                                        const std::function<qint64(const students::PromotionStudent &)> &newRoll);
// An attendance sheet of a class section for a day with its students' rows and marks.
students::AttendanceSheet attendanceSheet(qint64 number, const Date &date, qint64 classCode, qint64 sectionCode,
                                          std::vector<students::AttendanceRow> rows);

// A cash receipt of `adjust` on a pupil's demand bill, as the money receipt screen fills
// it (the part paid spread over the bill's fee heads as the screen spreads it), under
// `number` and the adjustment reference `reference` held for it: for the saves' benchmarks.
fees::MoneyReceipt cashReceiptOnBill(db::Connection &cnn, qint64 number, const Date &date, qint64 admission, qint64 account,
                                     qint64 classCode, qint64 sectionCode, const fees::OpenItem &bill, Money adjust,
                                     const QString &reference);

} // namespace raridi::bench

namespace raridi::bench {

// The planner's statistics of a data file just filled, as the server's own background
// work gathers them within a minute or so on an installation: PostgreSQL plans its
// statements on them. Nothing on SQLite (the program never gathers any there).
void gatherStatistics(db::Connection &cnn);

} // namespace raridi::bench
