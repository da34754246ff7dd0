#pragma once
// A school's day beside a test: a small school made on the test's data file through the
// program's own saves, two or three other desktops working on it (each a thread with a
// connection of its own to the data file) through the same saves, and the money check a
// school's auditor makes afterwards.
//
//   const test::School school = test::makeSchool(cnn());
//   test::SchoolDay day(dataFile(), school);
//   day.start();
//   for (int i = 0; i < 10; ++i)
//       tools::verifyReceiptData(own);            // the tool beside the other desktops
//   const test::DayRecord &record = day.finish(); // told to stop, waited for
//   EXPECT_EQ(test::schoolMoneyFaults(cnn(), record), QStringList{});
//
// The desks (DayPlan says which work):
//   counter desks  money receipts: new ones, corrections saved unchanged and changed
//                  (Modify), deletions; each desk on pupils of its own (classes I and II),
//                  paying their demand bills and admission fees;
//   monthly desk   monthly fee receipts of class III, over the billed months and the next
//                  ones (which the receipts bill);
//   office desk    admissions into IV-A, promotions from IV-A to V-A, the month's bill run
//                  of class V, a month at a time.
// No two desks work on one pupil: a refusal is never the other desk's doing, and the
// money check counts every refusal the clerk would have seen. The school's own numbers:
// classes 71 to 75, fee heads 7101 to 7103, receipts from 1 (made by makeSchool), from
// 100000, 200000 and 300000 (the counters) and from 500000 (the monthly desk),
// promotions from 9001.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/monthly/ModFeeReceipt.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace raridi::test {

// What makeSchool made.
struct School {
    Date day;                               // the day's date, in the financial year
    qint64 tuition = 0, computer = 0;       // the monthly fee heads
    qint64 admissionFee = 0;                // the admission fee's head
    struct Month {
        qint64 number = 0;
        QString name;
        Date from, to;
    };
    std::vector<Month> months;              // APRIL to SEPTEMBER; the first two billed for I, II and III
    struct ClassRoom {
        qint64 code = 0;
        QString name;
    };
    std::vector<ClassRoom> classes;         // I, II, III, IV, V
    qint64 section = 0;                     // A, the section of every pupil
    struct Pupil {
        qint64 admissionNo = 0, account = 0, classCode = 0, sectionCode = 0, rollNo = 0;
        QString name;
    };
    std::vector<Pupil> pupils;              // as admitted by makeSchool
    std::vector<qint64> receipts;           // money receipts saved by makeSchool, for the counters to correct
    qint64 classOf(const QString &name) const;
};

// A cash receipt of `number` on `date` for `pupil`, paying the one item (its adjust amount
// of its dues), as the money receipt screen makes it.
fees::MoneyReceipt cashReceiptOf(const School::Pupil &pupil, qint64 number, const Date &date, const fees::ReceiptItem &item);

// The receipt item of one of the pupil's open items, `adjust` of it spread over its fee
// heads as the screen spreads it (a sale invoice or an old invoice: its one head on the
// sale account); no adjustment voucher yet.
fees::ReceiptItem receiptItemOf(db::Connection &cnn, const fees::OpenItem &open, const School::Pupil &pupil, Money adjust);

// A new money receipt of `pupil` through its save: the open item `which` (none: her
// oldest open bill or admission fee), up to `cap` of it, spread over its fee heads as the
// screen spreads it, under an adjustment voucher number held for it. Nothing when she owes
// nothing on it. Throws what the save throws.
struct OpenItemKey {
    QString type; // "M" a demand bill, "A" the admission fee
    qint64 number = 0;
};
std::optional<fees::MoneyReceipt> takeMoneyReceipt(db::Connection &cnn, const School &school, const School::Pupil &pupil,
                                                   qint64 number, Money cap, const std::optional<OpenItemKey> &which = {});
// A monthly fee receipt of `pupil` over the school's months through its save: the lines of
// the first month she owes on (a billed month's unpaid lines, or the next month's structure
// lines, which the receipt bills), up to `cap` of them paid. Nothing when she owes nothing.
std::optional<fees::MonthlyFeeReceipt> takeMonthlyReceipt(db::Connection &cnn, const School &school, const School::Pupil &pupil,
                                                          qint64 number, Money cap);

// A receipt as a clerk corrects it: its first fee head of more than two rupees lowered by
// one, with the item's and the receipt's amounts.
void lowerByARupee(fees::MoneyReceipt &r);
// The words a refusal showed, by what was thrown.
QString wordsOf(const std::exception_ptr &e);

// A pupil joining at one desk, admitted into class II through the admission's save, with
// an admission fee of 1,000.00 and the dues she brings from her last school (opening bill
// 5 of TUITION FEE for the first month). Fails the test (ADD_FAILURE) on a refusal.
School::Pupil admitJoiner(db::Connection &cnn, const School &school, const QString &name, Money dues);

// How many pupils of each class makeSchool admits.
struct SchoolSize {
    int perClass = 6;
};

// A small school through the program's saves: the new data file's own rows (the starter
// accounts and settings), the masters a school keeps (session, medium, classes, section
// A, fee heads, fee months, a class fee structure for every month), the financial year
// when the file has none, pupils admitted with an admission fee (classes I to IV, and two
// in V), the first two months billed by bill runs for I, II and III, and a few money
// receipts of the counters' pupils. Fails the test (ADD_FAILURE) on a refusal.
School makeSchool(db::Connection &cnn, const SchoolSize &size = {});

// A bill run of the school's fees (TUITION 500.00, COMPUTER 100.00) for a class and
// month, for every pupil of the class not billed for it, through the program's run. The
// run's failure, and the pupils billed meanwhile by others, in words (empty: none); the
// bills written are added to `bills`.
QString runSchoolBills(db::Connection &cnn, const School &school, qint64 classCode, const School::Month &month,
                       std::vector<qint64> *bills = nullptr);

// A promotion of the pupils (admission numbers) from section A of one class to section A
// of another, under `number`, through the program's save. Its refusal or failure in
// words (empty: saved).
QString promoteSchoolPupils(db::Connection &cnn, const School &school, qint64 number, qint64 fromClass, qint64 toClass,
                           const std::vector<qint64> &pupils);

struct DayPlan {
    int counters = 2;           // desks taking, correcting and deleting money receipts (0 to 3)
    bool monthly = true;        // the desk taking monthly fee receipts
    bool office = true;         // the desk admitting, promoting and billing
    int rounds = 1000;          // saves a desk makes at most
    std::chrono::milliseconds limit{120000}; // and for so long at most
    std::chrono::milliseconds between{2};    // a desk's pause after each save (the clerk's next entry)
};

// Every save a desk was told saved, and every refusal it was shown.
struct DayRecord {
    struct Item {
        QString type;           // "M" a demand bill, "A" an admission fee
        qint64 number = 0;      // the bill or admission number (a money receipt's item)
        qint64 feeMonth = 0;    // a monthly receipt's item: its fee month
        Money adjust;
        QString reference;      // its adjustment voucher
    };
    struct Receipt {
        qint64 number = 0;
        bool monthly = false;
        qint64 admissionNo = 0, account = 0;
        Money amount;
        std::vector<Item> items; // with an amount
        QString desk;
        int saves = 0;           // how often told saved (the first save and corrections)
    };
    std::map<qint64, Receipt> receipts;  // told saved, as last told, not deleted since
    std::map<qint64, Receipt> deleted;   // told deleted, as they were before
    struct Admitted {
        qint64 admissionNo = 0, classCode = 0, sectionCode = 0, rollNo = 0;
        QString name;
    };
    std::vector<Admitted> admitted;
    struct Promoted {
        qint64 number = 0, toClass = 0, toSection = 0;
        std::vector<qint64> pupils;
    };
    std::vector<Promoted> promoted;
    std::vector<qint64> billed;          // bills the bill runs were told saved
    QStringList refusals;                // "desk: what: the words shown", in the order met
    // Saves told saved by kind of work: "money receipt", "correction", "correction
    // unchanged", "deletion", "monthly receipt", "monthly correction unchanged",
    // "admission", "promotion", "bill run".
    std::map<QString, int> done;
    int saves = 0;                       // told saved, all kinds
};

// A receipt as the desk that was told it saved records it (its amount, and its items
// with an amount).
DayRecord::Receipt recordOf(const fees::MoneyReceipt &r, const QString &desk);
DayRecord::Receipt recordOf(const fees::MonthlyFeeReceipt &r, const QString &desk);

class SchoolDay {
public:
    SchoolDay(const db::ConnectionInfo &file, const School &school, const DayPlan &plan = {});
    ~SchoolDay(); // stops the desks and waits for them
    SchoolDay(const SchoolDay &) = delete;
    SchoolDay &operator=(const SchoolDay &) = delete;

    // The desks begin; returns once each has its connection.
    void start();
    // Each desk stops after the save it is making.
    void stop();
    // stop(), then waits: the record of every desk.
    const DayRecord &finish();
    // A desk still works (none has reached its rounds or time).
    bool running() const;
    // Saves told saved so far, all desks.
    int saves() const;
    // Waits until the desks together have been told saved `count` saves of the kind (the
    // kinds of DayRecord::done; an empty kind: all kinds) since start(), or until every
    // desk has stopped (its rounds or time done): a test that asks what the desks did
    // beside its own work makes them do it so, a step at a time. False when they stopped
    // first.
    bool waitForSaves(const QString &kind, int count);

private:
    struct Desk;
    const db::ConnectionInfo file_;
    const School school_;
    const DayPlan plan_;
    std::atomic<bool> stop_{false};
    std::atomic<int> working_{0};
    std::atomic<int> saves_{0};
    std::vector<std::unique_ptr<Desk>> desks_;
    std::mutex tallyLock_;               // the saves by kind so far, for waitForSaves
    std::condition_variable tallied_;
    std::map<QString, int> tally_;
    DayRecord record_;
    bool finished_ = false;
};

// The faults a school's auditor finds in the data file after a day, each in words: a
// receipt told saved that is not whole (its row and amount, its items, the fee-head rows
// adding up to each item, the lines of its adjustment vouchers in the ledger), a receipt
// told deleted that left something behind, a bill or admission fee paid above its amount
// or whose paid amount (header and each fee head) differs from its receipts and
// discounts, a bill without its ledger line, rows of a receipt, a fee discount or a bill
// whose document is gone, a month's dues billed or taken twice, a pupil told admitted or
// promoted who is not where she was put, a roll number held twice in a section, and
// every refusal a desk was shown. None: an empty list.
QStringList schoolMoneyFaults(db::Connection &cnn, const DayRecord &record);

} // namespace raridi::test
