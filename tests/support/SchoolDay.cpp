/*
 * Fills a data file with a small school, lets several desks work on it at once, each on its own
 * thread and connection, and then checks the money they left behind. Receipts, bills, admissions
 * and promotions go through the program's own save functions, and each desk notes in its own
 * DayRecord what it was told saved. makeSchool comes first, then SchoolDay::start, which waits
 * until each desk is ready or has failed; finish joins the threads and merges their records.
 * schoolMoneyFaults compares the merged record with the rows in the data file, and also checks
 * sums that need no record. Receipt desks have number ranges and pupils of their own, so no two of
 * them work on the same receipt.
 */
#include "SchoolDay.h"

#include "accounts/Postings.h"
#include "accounts/StarterRows.h"
#include "fees/DemandBills.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/monthly/ModFeeReceipt.h"
#include "students/ModStudentAdmission.h"
#include "students/ModStudentPromotion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <variant>

namespace raridi::test {

// Turns one open document into a receipt item that pays adjust of it. For a document with fee
// heads the heads are loaded first and the amount is then spread over them, so the head rows and
// item.adjust describe the same payment.
fees::ReceiptItem receiptItemOf(db::Connection &cnn, const fees::OpenItem &open, const School::Pupil &pupil, Money adjust)
{
    fees::ReceiptItem item = fees::receiptItemFrom(open);
    item.adjust = adjust;
    if (fees::isFeeHeadItemType(item.type)) {
        item.heads = fees::SourceItemHeads(cnn, {item.type, item.number, pupil.admissionNo, pupil.account});
        fees::SpreadFeeHeadAdjustAmount(item.heads, item.adjust);
    } else {
        // A document without fee heads gets a single row carrying the whole item, so that the rows
        // still add up to item.adjust, the sum checkReceipt asks for.
        item.heads.push_back({2, QString(), item.gross, item.paid, item.dues, item.adjust});
    }
    return item;
}

// Makes a cash receipt of exactly one item, with nothing left unallotted. With dues of 600 rupees
// and an adjust of 200, amount and adjustable are 200, payable is 600 and balance is 400.
fees::MoneyReceipt cashReceiptOf(const School::Pupil &pupil, qint64 number, const Date &date, const fees::ReceiptItem &item)
{
    fees::MoneyReceipt r;
    r.number = number;
    r.date = date;
    r.admissionNo = pupil.admissionNo;
    r.account = pupil.account;
    r.classCode = pupil.classCode;
    r.sectionCode = pupil.sectionCode;
    r.mode = QStringLiteral("CASH");
    r.amount = r.adjustable = item.adjust;
    r.payable = item.dues;
    r.balance = item.dues - item.adjust;
    r.items = {item};
    return r;
}

namespace {

// The index is the class code less kFirstClass, so 73 is DAY THREE. AdmissionDesk::admit finds the
// name this way, which holds as long as makeSchool gives out the codes in this order.
const char *const kClassNames[] = {"DAY ONE", "DAY TWO", "DAY THREE", "DAY FOUR", "DAY FIVE"};
// Index m is calendar month 4 + m. The names must stay in capitals: makeSchool compares them with
// upper(FeeMonthname) and does not raise its own side.
const char *const kMonthNames[] = {"APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER"};
constexpr qint64 kFirstClass = 71;   // the school's classes are 71 to 75
constexpr qint64 kFirstHead = 7101;  // its fee heads 7101 to 7103
// Three counters start at 100000, 200000 and 300000, the monthly desk at 500000, and the school's
// own receipts at 1. The ranges stay apart as long as a desk uses fewer than 100000 numbers.
constexpr qint64 kCounterReceipts = 100000; // counter k numbers its receipts from (k + 1) * this
constexpr qint64 kMonthlyReceipts = 500000;
// The office raises its count before adding it, so its first promotion is number 9001.
constexpr qint64 kPromotions = 9000;

// Tuition and computer fee make up the 600 rupees a class asks each month. The class structure in
// makeSchool and the lines of runBills both take them from here and must go on agreeing.
const Money kTuitionFee = Money::fromRupees(500);
const Money kComputerFee = Money::fromRupees(100);
const Money kAdmissionFee = Money::fromRupees(1000);

// Gives none both when no row comes back and when the value is NULL. The second case is the usual
// one for MAX over an empty table, which answers with one row holding NULL.
qint64 scalarOr(db::Connection &cnn, const QString &sql, const db::Params &params, qint64 none)
{
    const QVariant v = cnn.scalar(sql, params);
    return v.isValid() && !v.isNull() ? v.toLongLong() : none;
}

// The code of the row named so, made when there is none.
qint64 rowNamed(db::Connection &cnn, const QString &table, const QString &key, const QString &nameColumn, const QString &name,
                qint64 wanted)
{
    // Table and column names cannot be query parameters, so they go into the text; the callers
    // pass literals. The name itself is a parameter and is matched without regard to case. A
    // result of 0 stands for no such row.
    const qint64 found = scalarOr(cnn, QStringLiteral("SELECT %1 FROM %2 WHERE upper(%3) = upper(?)").arg(key, table, nameColumn),
                                  {name}, 0);
    if (found != 0)
        return found;
    // The wanted code may belong to a row of another name, so codes are tried upwards until a free
    // one turns up: with 1 and 2 taken and 1 wanted, the new row gets 3.
    qint64 code = wanted;
    while (scalarOr(cnn, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, key), {code}, 0) > 0)
        ++code;
    cnn.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(table, key, nameColumn), {code, name});
    return code;
}

// The school's own prefix for adjustment vouchers, or an empty string when Raridi has no row.
QString schoolPrefix(db::Connection &cnn)
{
    auto rs = cnn.query(QStringLiteral("SELECT MAdjprefix FROM Raridi"));
    return rs.next() ? rs.text(0) : QString();
}


} // namespace

// Rethrows the stored exception so that the catch clauses can sort it by type. The pointer must
// hold an exception, since rethrowing a null one is undefined; the callers here pass
// std::current_exception() from inside a catch block.
QString wordsOf(const std::exception_ptr &e)
{
    try {
        std::rethrow_exception(e);
    } catch (const db::Error &x) {
        return x.message();
    } catch (const std::exception &x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
        return QStringLiteral("(an unknown failure)");
    }
}

// Takes one rupee off a single fee head and off every total that contains it, so the receipt still
// adds up. A head of 100, an item and amount of 120 and a balance of 480 become 99, 119, 119 and
// 481.
void lowerByARupee(fees::MoneyReceipt &r)
{
    for (fees::ReceiptItem &item : r.items) {
        // Strictly more than two rupees, so a lowered head still holds more than one rupee and its
        // row does not drop to zero.
        auto head = std::find_if(item.heads.begin(), item.heads.end(),
                                 [](const fees::ItemHead &h) { return h.adjust > Money::fromRupees(2); });
        // An item without such a head is passed over. When no item has one, the receipt stays as
        // it was and is then saved unchanged.
        if (head == item.heads.end())
            continue;
        const Money rupee = Money::fromRupees(1);
        head->adjust -= rupee;
        item.adjust -= rupee;
        r.amount -= rupee;
        r.adjustable -= rupee;
        r.balance += rupee;
        return;
    }
}

// ---- the documents, each through its save ---------------------------------------------------

std::optional<fees::MoneyReceipt> takeMoneyReceipt(db::Connection &cnn, const School &school, const School::Pupil &pupil,
                                                   qint64 number, Money cap, const std::optional<OpenItemKey> &which)
{
    // Read afresh on each call, because earlier receipts, the caller's own included, change what
    // is still open.
    const std::vector<fees::OpenItem> open = fees::ListStudentOpenItems(cnn, pupil.admissionNo, pupil.account);
    const auto it = std::find_if(open.begin(), open.end(), [&](const fees::OpenItem &i) {
        // With a key given, just that document will do. If it is settled or not in the list, the
        // pupil counts as owing nothing, even when other documents are open.
        if (which)
            return i.type == which->type && i.number == which->number && i.dues() > Money();
        // Without a key, the first open bill (M) or admission fee (A) in the list is taken;
        // documents of other types are passed over.
        return (i.type == QLatin1String("M") || i.type == QLatin1String("A")) && i.dues() > Money();
    });
    // No voucher is reserved yet at this point, so there is nothing to release, and the caller may
    // use the receipt number for another pupil.
    if (it == open.end())
        return std::nullopt;
    // Pays the dues or the cap, whichever is less: with a cap of 120 rupees, dues of 600 take 120
    // and dues of 80 take 80.
    fees::ReceiptItem item = receiptItemOf(cnn, *it, pupil, std::min(it->dues(), cap));
    // The voucher number is part of the item that is saved, so it has to be reserved before the
    // save. From here on each way out must release the reservation.
    const std::optional<QString> voucher =
        fees::ReserveAdjustmentVoucherNo(cnn, fees::adjustmentPrefix(item.type, schoolPrefix(cnn)));
    if (!voucher)
        throw fees::ReceiptRefused("Adjustment Voucher No. Could Not Be Reserved ???");
    item.voucherNo = *voucher;
    fees::MoneyReceipt r = cashReceiptOf(pupil, number, school.day, item);
    try {
        fees::SaveMoneyReceipt(cnn, r, fees::ReceiptSave::New);
    } catch (...) {
        // A refused save gives the reservation up as well, and the exception then goes on
        // unchanged for the caller to put into words.
        accounts::releaseReference(cnn, *voucher);
        throw;
    }
    accounts::releaseReference(cnn, *voucher);
    return r;
}

// Keeps what checkReceipt later compares with the data file. Items paying nothing are left out,
// because that check reads only rows with Adjust above 0. The fee month stays 0, as a money
// receipt's items are told apart by document number. The count of saves is the caller's to set.
DayRecord::Receipt recordOf(const fees::MoneyReceipt &r, const QString &desk)
{
    DayRecord::Receipt out;
    out.number = r.number;
    out.admissionNo = r.admissionNo;
    out.account = r.account;
    out.amount = r.amount;
    out.desk = desk;
    for (const fees::ReceiptItem &i : r.items)
        if (i.adjust > Money())
            out.items.push_back({i.type, i.number, 0, i.adjust, i.voucherNo.trimmed()});
    return out;
}

// The lines of a monthly receipt are one per fee head, while the check works by fee month, so the
// paid amounts are added up per month. Lines of one month paying 250 and 0 give one item of 250.
// Its document number stays 0 and each month carries the receipt's single voucher number.
DayRecord::Receipt recordOf(const fees::MonthlyFeeReceipt &r, const QString &desk)
{
    DayRecord::Receipt out;
    out.number = r.number;
    out.monthly = true;
    out.admissionNo = r.admissionNo;
    out.account = r.account;
    out.desk = desk;
    std::map<qint64, Money> byMonth;
    for (const fees::FeeReceiptLine &l : r.lines) {
        out.amount += l.paid;
        byMonth[l.feeMonth] += l.paid;
    }
    for (const auto &[month, paid] : byMonth)
        if (paid > Money())
            out.items.push_back({QStringLiteral("M"), 0, month, paid, r.voucherNo.trimmed()});
    return out;
}

namespace {

// Pays towards one fee month, up to cap. The result is empty when nothing is due, while a
// collecting error is thrown as a refusal.
std::optional<fees::MonthlyFeeReceipt> collectAndSaveMonthlyReceipt(db::Connection &cnn, const School &school,
                                                                    const School::Pupil &pupil, qint64 number, Money cap)
{
    // Asks for the whole span of the school's months; the loop below narrows the answer to one of
    // them.
    const fees::DueFeeLines due =
        fees::CollectDueFeeLines(cnn, pupil.admissionNo, school.months.front().from, school.months.back().to);
    if (!due.error.isEmpty())
        throw fees::ReceiptRefused(due.error.toStdString());
    std::vector<fees::FeeReceiptLine> lines;
    // The first line fixes the month and lines of other months are left for a later receipt.
    for (const fees::FeeReceiptLine &l : due.lines)
        if (lines.empty() || l.feeMonth == lines.front().feeMonth)
            lines.push_back(l);
    Money rest = cap;
    // The cap is given out in line order until it is used up. With a cap of 250, dues of 500 and
    // 100 are paid 250 and 0, while dues of 50 and 100 are paid in full and leave 100 over.
    for (fees::FeeReceiptLine &l : lines) {
        l.paid = std::min(rest, l.dues);
        rest -= l.paid;
    }
    // A rest equal to the cap means that no line took anything, which happens when the lines found
    // have no dues left. No receipt of zero is saved.
    if (lines.empty() || rest == cap)
        return std::nullopt;
    fees::MonthlyFeeReceipt r;
    r.number = number;
    r.date = school.day;
    r.admissionNo = pupil.admissionNo;
    r.account = pupil.account;
    r.classCode = pupil.classCode;
    r.sectionCode = pupil.sectionCode;
    r.fromDate = school.months.front().from;
    r.toDate = school.months.back().to;
    r.lines = std::move(lines);
    // Nothing here sets voucherNo, yet recordOf reads it, so callers must use the r that has been
    // through this save.
    fees::SaveMonthlyFeeReceipt(cnn, r, fees::ReceiptSave::New);
    return r;
}

} // namespace

// Makes at most three tries, all with the same receipt number. Each try collects the lines anew,
// so the month billed in between is taken into account.
std::optional<fees::MonthlyFeeReceipt> takeMonthlyReceipt(db::Connection &cnn, const School &school, const School::Pupil &pupil,
                                                          qint64 number, Money cap)
{
    // A month billed by another desktop between the collecting of the lines and the save
    // is refused "... Billed Meanwhile: Collect The Lines Again ???": the clerk collects
    // them again, as she is told, and saves.
    for (int tries = 1;; ++tries) {
        try {
            return collectAndSaveMonthlyReceipt(cnn, school, pupil, number, cap);
        } catch (const fees::ReceiptRefused &e) {
            // The refusal is known by the end of its text, so these words must match those of the
            // save. Other refusals, and this one on the third try, go on to the caller.
            if (tries >= 3 || !QString::fromStdString(e.what()).endsWith(QLatin1String("Collect The Lines Again ???")))
                throw;
        }
    }
}

namespace {

struct AdmissionMade {
    qint64 admissionNo = 0, account = 0, rollNo = 0;
};

// Admissions into one class and section, on one admission screen: each pupil's roll
// number as given (typed) or, for 0, the screen's proposal.
class AdmissionDesk {
public:
    // The connection and the school are kept by reference and must outlive the desk. The session
    // and medium names are read once here, since each admission puts them on the screen beside
    // their codes.
    AdmissionDesk(db::Connection &cnn, const School &school, qint64 session, qint64 medium)
        : cnn_(cnn), school_(school), session_(session), medium_(medium)
    {
        sessionName_ = cnn_.scalar(QStringLiteral("SELECT [Session] FROM [Session] WHERE Sessionno = ?"), {session}).toString();
        mediumName_ = cnn_.scalar(QStringLiteral("SELECT Lmedium FROM Lmedium WHERE Lmediumno = ?"), {medium}).toString();
        students::OpenNewAdmission(cnn_, s_);
    }
    // Closing the screen uses the connection, so the desk has to be destroyed while that is still
    // open.
    ~AdmissionDesk() { students::CloseAdmissionScreen(cnn_, s_); }

    // The admission, or the refusal's words.
    std::variant<AdmissionMade, QString> admit(const QString &name, qint64 classCode, qint64 rollNo)
    {
        // A number still on the screen is used before a new one is taken.
        if (s_.admissionNo.trimmed().isEmpty())
            students::TakeNextAdmissionNo(cnn_, s_);
        s_.admissionDate = school_.day.toString();
        s_.sessionCode = session_;
        s_.sessionName = sessionName_;
        s_.mediumCode = medium_;
        s_.mediumName = mediumName_;
        s_.classCode = classCode;
        // classCode must be one of 71 to 75; another code would read outside the array.
        s_.className = QString::fromLatin1(kClassNames[classCode - kFirstClass]);
        s_.sectionCode = school_.section;
        s_.sectionName = QStringLiteral("A");
        s_.rollNoTyped = rollNo > 0;
        // A positive number counts as typed by the clerk. For 0 the next number of the class and
        // section is asked for and put on the screen as a proposal.
        s_.rollNo = QString::number(rollNo > 0 ? rollNo : students::SetNextRollNo(cnn_, classCode, school_.section));
        s_.studentName = name;
        s_.gender = QStringLiteral("FEMALE");
        s_.fatherName = QStringLiteral("FATHER OF ") + name;
        s_.dateOfBirth = QStringLiteral("02/03/2015");
        s_.feeLines = {{QStringLiteral("ADMISSION FEE"), kAdmissionFee, school_.admissionFee, Money()}};
        AdmissionMade made;
        // Number and account are noted before the save, which is handed the screen itself, so made
        // keeps this pupil's values whatever the screen holds afterwards.
        made.admissionNo = s_.admissionNo.toLongLong();
        made.account = s_.accountCode;
        // A refusal comes back as the QString side of the variant. Exceptions are not caught here,
        // so callers need both ways of handling failure.
        const students::AdmissionOutcome o = students::SaveAdmissionRecord(cnn_, s_);
        if (o.status != students::AdmissionOutcome::Done)
            return o.refusal.message;
        // Taken from the outcome and not from the screen, so that the number recorded is the one
        // the save reports.
        made.rollNo = o.rollNo;
        return made;
    }

private:
    db::Connection &cnn_;
    const School &school_;
    qint64 session_, medium_;
    QString sessionName_, mediumName_;
    students::AdmissionScreen s_;
};

// A bill run of a class for a month, for every pupil of the class not billed for it.
fees::RunOutcome runBills(db::Connection &cnn, const School &school, qint64 classCode, const School::Month &month)
{
    std::vector<qint64> pupils;
    for (const fees::UnbilledStudent &u : fees::ListUnbilledStudents(cnn, classCode, month.number))
        pupils.push_back(u.admissionNo);
    // With nobody left to bill the result is an empty outcome, without error or bill numbers,
    // which callers count neither as a save nor as a refusal.
    if (pupils.empty())
        return {};
    fees::RunRequest r;
    r.classCode = classCode;
    r.feeMonth = month.number;
    r.feeMonthName = month.name;
    // The fifth of the month, but no later than the school day. With the school day on 15 June,
    // May is billed on 5 May and July on 15 June.
    r.billDate = month.from.addDays(4) < school.day ? month.from.addDays(4) : school.day;
    r.lines = {{school.tuition, QStringLiteral("TUITION FEE"), kTuitionFee, {}, {}, {}},
               {school.computer, QStringLiteral("COMPUTER FEE"), kComputerFee, {}, {}, {}}};
    return fees::saveDemandBillRun(cnn, fees::readBillSettings(cnn), r, fees::loadRunSources(cnn, pupils, classCode, month.number));
}

} // namespace

// Runs the bills and returns what went wrong, joined by semicolons, or an empty string when all
// went through. The numbers of the bills made are appended to bills, keeping what it holds, even
// when there are words to return; bills may be null.
QString runSchoolBills(db::Connection &cnn, const School &school, qint64 classCode, const School::Month &month,
                       std::vector<qint64> *bills)
{
    const fees::RunOutcome out = runBills(cnn, school, classCode, month);
    if (bills)
        bills->insert(bills->end(), out.billNumbers.begin(), out.billNumbers.end());
    QStringList words;
    if (!out.error.isEmpty())
        words << out.error;
    if (!out.alreadyBilled.isEmpty())
        words << QStringLiteral("already billed: ") + out.alreadyBilled.join(QStringLiteral(", "));
    words << out.movedMeanwhile;
    return words.join(QStringLiteral("; "));
}

// Moves the given pupils from one class to another, both in the school's one section. An empty
// string means saved; otherwise it is the refusal's message or the error. A pupil not listed in
// fromClass is passed over.
QString promoteSchoolPupils(db::Connection &cnn, const School &school, qint64 number, qint64 fromClass, qint64 toClass,
                           const std::vector<qint64> &pupils)
{
    const auto nameOf = [&](qint64 code) {
        for (const School::ClassRoom &c : school.classes)
            if (c.code == code)
                return c.name;
        return QString();
    };
    students::PromotionEntry e;
    e.number = QString::number(number);
    e.date = school.day.toString();
    e.fromClassName = nameOf(fromClass);
    e.fromClassCode = QString::number(fromClass);
    e.fromSectionName = QStringLiteral("A");
    e.fromSectionCode = QString::number(school.section);
    e.toClassName = nameOf(toClass);
    e.toClassCode = QString::number(toClass);
    e.toSectionName = QStringLiteral("A");
    e.toSectionCode = QString::number(school.section);
    e.students = students::FillPromotionStudents(cnn, fromClass, school.section);
    // Each listed pupil is set explicitly to ticked or not, so the state the list comes with has
    // no say in who is promoted.
    for (students::PromotionStudent &s : e.students)
        s.ticked = std::find(pupils.begin(), pupils.end(), s.admissionNo.toLongLong()) != pupils.end();
    const students::PromotionOutcome o = students::SavePromotion(cnn, e, true);
    if (o.status == students::PromotionOutcome::Saved)
        return {};
    return o.status == students::PromotionOutcome::Refused ? o.refusal.message : o.error;
}

// The name must match exactly, capitals included. The school's codes start at 71, so 0 cannot be
// mistaken for one of its classes.
qint64 School::classOf(const QString &name) const
{
    for (const ClassRoom &c : classes)
        if (c.name == name)
            return c.code;
    return 0;
}

// Admits one more pupil into the second class on a screen of her own, with a bill for dues already
// entered on it. The school must come from makeSchool, since its classes, months and fee heads are
// used.
School::Pupil admitJoiner(db::Connection &c, const School &school, const QString &name, Money dues)
{
    students::AdmissionScreen s;
    students::OpenNewAdmission(c, s);
    students::TakeNextAdmissionNo(c, s);
    s.admissionDate = school.day.toString();
    s.sessionCode = c.scalar(QStringLiteral("SELECT MIN(Sessionno) FROM [Session]")).toLongLong();
    s.sessionName = c.scalar(QStringLiteral("SELECT [Session] FROM [Session] WHERE Sessionno = ?"), {s.sessionCode}).toString();
    s.mediumCode = c.scalar(QStringLiteral("SELECT MIN(Lmediumno) FROM Lmedium")).toLongLong();
    s.mediumName = c.scalar(QStringLiteral("SELECT Lmedium FROM Lmedium WHERE Lmediumno = ?"), {s.mediumCode}).toString();
    s.classCode = school.classes[1].code;
    s.className = school.classes[1].name;
    s.sectionCode = school.section;
    s.sectionName = QStringLiteral("A");
    s.rollNo = QString::number(students::SetNextRollNo(c, s.classCode, school.section));
    s.studentName = name;
    s.gender = QStringLiteral("FEMALE");
    s.fatherName = QStringLiteral("FATHER OF ") + name;
    s.dateOfBirth = QStringLiteral("02/03/2015");
    s.feeLines = {{QStringLiteral("ADMISSION FEE"), Money::fromRupees(1000), school.admissionFee, Money()}};
    // One bill under the tuition head for the school's first month holds the dues she brings with
    // her; it is dated 1 March of the school day's year.
    s.bills.push_back({5, Date(school.day.year(), 3, 1), Date(), Money(), dues, school.months[0].name,
                       QStringLiteral("TUITION FEE"), school.months[0].number, school.tuition, Money(), false});
    // Copied from the screen before it is saved and closed. The roll number is left at 0, so
    // callers cannot read her real one from here.
    const School::Pupil p{s.admissionNo.toLongLong(), s.accountCode, s.classCode, s.sectionCode, 0, name};
    const students::AdmissionOutcome o = students::SaveAdmissionRecord(c, s);
    students::CloseAdmissionScreen(c, s);
    // A refusal marks the test as failed but does not end it: the caller still gets the pupil as
    // she was entered.
    if (o.status != students::AdmissionOutcome::Done)
        ADD_FAILURE() << "the admission of " << qPrintable(name) << " was refused: " << qPrintable(o.refusal.message);
    return p;
}

// Builds the school in the order its parts need one another: starter rows and year, session,
// classes and fee heads, months and class structures, then pupils, their bills, and receipts
// against those. When an admission or a receipt fails, the test is marked failed and the school is
// returned as far as it got.
School makeSchool(db::Connection &cnn, const SchoolSize &size)
{
    School school;
    accounts::writeStarterRows(cnn);
    Date from, to;
    {
        // The inner block ends the query before the INSERT that may follow on the same connection.
        auto rs = cnn.query(QStringLiteral("SELECT Fromyear, Toyear FROM Dt ORDER BY Fromyear"));
        if (rs.next()) {
            from = rs.date(0);
            to = rs.date(1);
        }
    }
    // A financial year already in the data file is used as it stands; 2024-25 is written only when
    // there is none.
    if (from.isNull()) {
        from = Date(2024, 4, 1);
        to = Date(2025, 3, 31);
        cnn.exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {from, to});
    }
    // 15 June lies in the third month from April, so the two months billed below are over and the
    // later ones are left for the day's own bill runs.
    school.day = Date(from.year(), 6, 15);
    // The session is named after the year, with two padded digits for its end: 2024 gives 2024-25
    // and 2099 gives 2099-00.
    const qint64 session = rowNamed(cnn, QStringLiteral("[Session]"), QStringLiteral("Sessionno"), QStringLiteral("[Session]"),
                                    QStringLiteral("%1-%2").arg(from.year()).arg((from.year() + 1) % 100, 2, 10, QLatin1Char('0')), 1);
    const qint64 medium = rowNamed(cnn, QStringLiteral("Lmedium"), QStringLiteral("Lmediumno"), QStringLiteral("Lmedium"),
                                   QStringLiteral("ENGLISH"), 1);
    // Unlike the session and the section, the classes are written without looking for existing
    // rows, so the codes 71 to 75 are taken to be free.
    for (qint64 c = 0; c < 5; ++c) {
        const QString name = QString::fromLatin1(kClassNames[c]);
        cnn.exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"), {kFirstClass + c, name});
        school.classes.push_back({kFirstClass + c, name});
    }
    school.section = rowNamed(cnn, QStringLiteral("[Section]"), QStringLiteral("Sectioncode"), QStringLiteral("[Section]"),
                              QStringLiteral("A"), 1);
    // The account group that the three fee heads are put under; 6 is used when Raridi names none.
    const qint64 feeGroup = scalarOr(cnn, QStringLiteral("SELECT FeeHeadaccno FROM Raridi"), {}, 6);
    school.tuition = kFirstHead;
    school.computer = kFirstHead + 1;
    school.admissionFee = kFirstHead + 2;
    cnn.exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype, Cropening, Dropening) VALUES (?, 'TUITION FEE', ?, 0, 0), "
                            "(?, 'COMPUTER FEE', ?, 0, 0), (?, 'ADMISSION FEE', ?, 0, 0)"),
             {school.tuition, feeGroup, school.computer, feeGroup, school.admissionFee, feeGroup});
    // The end of a month is the first of the next less one day: for m = 0 that is 1 May less a
    // day, 30 April.
    for (int m = 0; m < 6; ++m) {
        School::Month month;
        month.name = QString::fromLatin1(kMonthNames[m]);
        month.from = Date(from.year(), 4 + m, 1);
        month.to = Date(from.year(), 5 + m, 1).addDays(-1);
        month.number = scalarOr(cnn, QStringLiteral("SELECT FeeMonthno FROM FeeMonth WHERE upper(FeeMonthname) = ?"), {month.name}, 0);
        if (month.number == 0) {
            // One above the highest number in use, which gives 1 for an empty table.
            month.number = scalarOr(cnn, QStringLiteral("SELECT MAX(FeeMonthno) FROM FeeMonth"), {}, 0) + 1;
            cnn.exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate) VALUES (?, ?, ?, ?)"),
                     {month.number, month.name, month.from, month.to});
        } else {
            // A month the data file already knows keeps its own dates, which replace the computed
            // ones. The row is sure to be there, as its number was just read from the same table.
            auto rs = cnn.query(QStringLiteral("SELECT Fromdate, Todate FROM FeeMonth WHERE FeeMonthno = ?"), {month.number});
            rs.next();
            month.from = rs.date(0);
            month.to = rs.date(1);
        }
        school.months.push_back(month);
    }
    // Every month of the school's classes asks the same fees (the structure of each class).
    {
        // Serial numbers go on from the highest one in the table, so structures already there are
        // left alone.
        qint64 sno = scalarOr(cnn, QStringLiteral("SELECT MAX(Sno) FROM Classfeestruct"), {}, 0);
        for (const School::ClassRoom &c : school.classes) {
            ++sno;
            // The 2 and the gross of 600 rupees describe the two detail rows written next, so
            // adding a fee there means changing both here.
            cnn.exec(QStringLiteral("INSERT INTO Classfeestruct (Sno, Class, Feemonth, Nitems, Gross) VALUES (?, ?, 0, 2, ?)"),
                     {sno, c.code, kTuitionFee + kComputerFee});
            cnn.exec(QStringLiteral("INSERT INTO Classfeestructdetail (Sno, Feeno, Amount) VALUES (?, ?, ?), (?, ?, ?)"),
                     {sno, school.tuition, kTuitionFee, sno, school.computer, kComputerFee});
        }
    }

    // The pupils, each admitted with her admission fee: classes I to IV, and two in V.
    {
        // One screen serves all the admissions, and the block closes it before the bills are run.
        AdmissionDesk desk(cnn, school, session, medium);
        for (std::size_t c = 0; c < school.classes.size(); ++c) {
            // The fifth class has two pupils whatever size.perClass says; the office adds to it by
            // promotion.
            const int count = c == 4 ? 2 : size.perClass;
            for (int i = 1; i <= count; ++i) {
                const QString name = QStringLiteral("PUPIL %1-%2").arg(c + 1).arg(i);
                // The roll number is passed as typed, so each class is numbered from 1 in order of
                // admission.
                const auto made = desk.admit(name, school.classes[c].code, i);
                if (const QString *refusal = std::get_if<QString>(&made)) {
                    ADD_FAILURE() << "the school's admission of " << qPrintable(name) << " was refused: " << qPrintable(*refusal);
                    return school;
                }
                const AdmissionMade &a = std::get<AdmissionMade>(made);
                school.pupils.push_back({a.admissionNo, a.account, school.classes[c].code, school.section, a.rollNo, name});
            }
        }
    }
    // The first two months billed for I, II and III.
    for (int c = 0; c < 3; ++c)
        for (int m = 0; m < 2; ++m) {
            // The third class is billed for the monthly desk to collect from. The fourth is left
            // without bills and the fifth is billed by the office during the day.
            const fees::RunOutcome out = runBills(cnn, school, school.classes[c].code, school.months[m]);
            if (!out.error.isEmpty() || !out.alreadyBilled.isEmpty())
                ADD_FAILURE() << "the school's bill run failed: " << qPrintable(out.error) << qPrintable(out.alreadyBilled.join(", "));
        }
    // A few money receipts of the counters' pupils (classes I and II), to be corrected.
    qint64 number = 1;
    for (const School::Pupil &p : school.pupils) {
        if (p.classCode != school.classes[0].code && p.classCode != school.classes[1].code)
            continue;
        try {
            // The number moves on only after a saved receipt, so a pupil who owes nothing leaves
            // no gap, and school.receipts lists just the numbers that exist.
            if (takeMoneyReceipt(cnn, school, p, number, Money::fromRupees(200)))
                school.receipts.push_back(number++);
        } catch (...) {
            ADD_FAILURE() << "the school's receipt " << number << " was refused: " << qPrintable(wordsOf(std::current_exception()));
            return school;
        }
    }
    return school;
}

// ---- the desks ---------------------------------------------------------------------------------

struct SchoolDay::Desk {
    // The order of the kinds matters beyond their names: the value goes into each desk's random
    // seed in start().
    enum Kind { Counter, Monthly, Office } kind = Counter;
    int index = 0; // the counter's number
    QString name;
    std::thread thread;
    // Written by the desk's own thread and read by finish() after that thread is joined, so it
    // needs no lock.
    DayRecord record;
    // Tells a desk that never reached the data file from one that stopped later, as the two are
    // reported in different words.
    bool connected = false;
    QString connectFailure;
};

namespace {

struct DeskContext {
    // References to objects that belong to the desk's thread function, the Desk and the SchoolDay;
    // a Work keeps a reference to this context in turn, so the context has to outlive it.
    db::Connection &cnn;
    const School &school;
    DayRecord &record;
    const QString &desk;
    // One generator for each desk, with a fixed seed, so desks do not share its state and a desk
    // draws from the same sequence in each run.
    std::mt19937 random;
    std::function<void(const QString &kind)> told; // each save told saved, as it is

    void refused(const QString &what, const QString &words)
    {
        // Carriage returns become spaces so that a message of several lines stays one entry. The
        // words are copied first because replace changes the string in place.
        record.refusals << QStringLiteral("%1: %2: %3").arg(desk, what, QString(words).replace(QLatin1Char('\r'), QLatin1Char(' ')));
    }
    void saved(const QString &kind)
    {
        // The desk's own counts need no lock. told then passes the save on to the shared tally at
        // once, before the round has ended.
        ++record.done[kind];
        ++record.saves;
        if (told)
            told(kind);
    }
};

// What a desk does, a round (one save) at a time.
class Work {
public:
    // Virtual because start() destroys each desk's work through a pointer to this base.
    virtual ~Work() = default;
    virtual void round(int n) = 0;
};

// A desk that takes receipts of one kind, numbered on from its first number, each for the
// next pupil who owes one; the receipts it took are its own to correct and delete.
class ReceiptDesk : public Work {
protected:
    // The pupils are copied, since the list start() passes ends with its block while the desk
    // works on. Earlier receipts join the desk's own and can be corrected or deleted like them.
    ReceiptDesk(DeskContext &c, const std::vector<School::Pupil> &pupils, qint64 firstNumber, std::vector<qint64> earlier = {})
        : c_(c), pupils_(pupils), next_(firstNumber), mine_(std::move(earlier))
    {
    }

    // The next receipt, through `take` (a pupil and a number to the receipt saved, or none
    // when the pupil owes nothing): counted as `kind`, a refusal named "`what` N".
    template <typename Take>
    void takeNext(const QString &kind, const QString &what, Take take)
    {
        // Each pupil is tried at most once in a round, so the search ends even when nobody owes
        // anything, and then the round does nothing. An empty list skips the loop and with it the
        // division by its size.
        for (std::size_t tries = 0; tries < pupils_.size(); ++tries) {
            // The position carries on from round to round, so the receipts go round all the pupils
            // instead of starting again with the first.
            const School::Pupil &p = pupils_[pupil_++ % pupils_.size()];
            const qint64 number = next_;
            try {
                const auto r = take(p, number);
                // This pupil owes nothing: the number has not been used and is offered to the next
                // one.
                if (!r)
                    continue;
                ++next_;
                DayRecord::Receipt rec = recordOf(*r, c_.desk);
                rec.saves = 1;
                c_.record.receipts[number] = rec;
                mine_.push_back(number);
                c_.saved(kind);
            } catch (...) {
                // A refused number is given up, so no later receipt is tried under a number whose
                // save failed.
                ++next_;
                c_.refused(QStringLiteral("%1 %2").arg(what).arg(number), wordsOf(std::current_exception()));
            }
            // One receipt or one refusal ends the round; a refusal does not lead on to the next
            // pupil.
            return;
        }
    }

    DeskContext &c_;
    std::vector<School::Pupil> pupils_;
    qint64 next_;
    std::vector<qint64> mine_;
    std::size_t pupil_ = 0;
};

// One round of a counter desk: a new receipt, a correction saved unchanged, one changed,
// or a deletion, in turn; each on a pupil of its own. The receipts the school saved for
// its pupils are its own from the start, as they stood.
class CounterWork : public ReceiptDesk {
public:
    CounterWork(DeskContext &c, const std::vector<School::Pupil> &pupils, qint64 firstNumber,
                const std::vector<qint64> &earlier)
        : ReceiptDesk(c, pupils, firstNumber, earlier)
    {
        // The school's receipts are recorded as they stand in the data file before this desk
        // touches them, so they are checked at the end even if no round picks them. Faults in them
        // name the school until this desk corrects them.
        for (qint64 n : mine_)
            if (const std::optional<fees::MoneyReceipt> r = fees::LoadMoneyReceipt(c_.cnn, n))
                c_.record.receipts[n] = recordOf(*r, QStringLiteral("the school"));
    }

    void round(int n) override
    {
        // Six rounds hold two new receipts, two corrections without change, one with a change and
        // one deletion. When all succeed the desk ends them with one receipt more than before.
        switch (n % 6) {
        case 0:
        case 3:
            take();
            break;
        case 1:
        case 4:
            correct(false);
            break;
        case 2:
            correct(true);
            break;
        default:
            remove();
            break;
        }
    }

private:
    void take()
    {
        takeNext(QStringLiteral("money receipt"), QStringLiteral("money receipt"), [this](const School::Pupil &p, qint64 number) {
            // At 120 rupees a time, a bill of 600 takes five receipts to clear, so a pupil goes on
            // owing for several rounds.
            return takeMoneyReceipt(c_.cnn, c_.school, p, number, Money::fromRupees(120));
        });
    }

    std::optional<qint64> pick()
    {
        if (mine_.empty())
            return std::nullopt;
        // The distribution includes both ends, hence size() - 1. On an empty list that would wrap
        // round to a huge number, which the test above prevents.
        return mine_[std::uniform_int_distribution<std::size_t>(0, mine_.size() - 1)(c_.random)];
    }

    // A receipt opened and saved again (Modify): as it stands, or with its first fee head
    // lowered by one rupee.
    void correct(bool changed)
    {
        const std::optional<qint64> number = pick();
        if (!number)
            return;
        const QString what = QStringLiteral("money receipt %1 corrected%2").arg(*number).arg(changed ? QString() : QStringLiteral(" unchanged"));
        try {
            // Loaded again from the data file instead of kept in memory, so the correction starts
            // from what is really stored.
            std::optional<fees::MoneyReceipt> r = fees::LoadMoneyReceipt(c_.cnn, *number);
            if (!r) {
                // Each number in mine_ was either told saved or found by the school's setup, so a
                // missing receipt is noted as a failure and not passed over.
                c_.refused(what, QStringLiteral("(the receipt told saved is not found)"));
                return;
            }
            if (changed)
                lowerByARupee(*r);
            fees::SaveMoneyReceipt(c_.cnn, *r, fees::ReceiptSave::Modify);
            DayRecord::Receipt rec = recordOf(*r, c_.desk);
            // The count is read from the old entry before the next line replaces it. As both come
            // after the save, a refused correction leaves the last saved state as the one to be
            // checked.
            rec.saves = c_.record.receipts[*number].saves + 1;
            c_.record.receipts[*number] = rec;
            c_.saved(changed ? QStringLiteral("correction") : QStringLiteral("correction unchanged"));
        } catch (...) {
            c_.refused(what, wordsOf(std::current_exception()));
        }
    }

    void remove()
    {
        // With fewer than three receipts the round corrects one instead. A deletion therefore
        // leaves at least two, and the pick below is sure to find a number.
        if (mine_.size() < 3)
            return correct(false);
        const std::optional<qint64> number = pick();
        const QString what = QStringLiteral("money receipt %1 deleted").arg(*number);
        try {
            if (!fees::DeleteMoneyReceipt(c_.cnn, *number)) {
                c_.refused(what, QStringLiteral("(the receipt told saved is not found)"));
                return;
            }
            // The record is moved, not dropped: checkDeleted needs its number, account and voucher
            // references to look for rows left behind. It has to be copied before the erase.
            c_.record.deleted[*number] = c_.record.receipts[*number];
            c_.record.receipts.erase(*number);
            mine_.erase(std::find(mine_.begin(), mine_.end(), *number));
            c_.saved(QStringLiteral("deletion"));
        } catch (...) {
            c_.refused(what, wordsOf(std::current_exception()));
        }
    }
};

// One round of the monthly desk: two new receipts, then one saved again unchanged.
class MonthlyWork : public ReceiptDesk {
public:
    MonthlyWork(DeskContext &c, const std::vector<School::Pupil> &pupils) : ReceiptDesk(c, pupils, kMonthlyReceipts) {}

    void round(int n) override
    {
        // Rounds 0 and 1 take receipts and round 2 corrects one. If nothing has been saved yet,
        // round 2 takes a receipt too, so correct() can rely on a list that is not empty.
        if (n % 3 == 2 && !mine_.empty())
            return correct();
        takeNext(QStringLiteral("monthly receipt"), QStringLiteral("monthly fee receipt"), [this](const School::Pupil &p, qint64 number) {
            // With 250 rupees at most, a month of 600 takes three receipts, of 250, 250 and 100.
            return takeMonthlyReceipt(c_.cnn, c_.school, p, number, Money::fromRupees(250));
        });
    }

private:
    void correct()
    {
        const qint64 number = mine_[std::uniform_int_distribution<std::size_t>(0, mine_.size() - 1)(c_.random)];
        const QString what = QStringLiteral("monthly fee receipt %1 corrected unchanged").arg(number);
        try {
            std::optional<fees::MonthlyFeeReceipt> r = fees::LoadMonthlyFeeReceipt(c_.cnn, number);
            if (!r) {
                c_.refused(what, QStringLiteral("(the receipt told saved is not found)"));
                return;
            }
            fees::SaveMonthlyFeeReceipt(c_.cnn, *r, fees::ReceiptSave::Modify);
            DayRecord::Receipt rec = recordOf(*r, c_.desk);
            // As at the counters, the old count is read first and the entry replaced only after a
            // save that went through.
            rec.saves = c_.record.receipts[number].saves + 1;
            c_.record.receipts[number] = rec;
            c_.saved(QStringLiteral("monthly correction unchanged"));
        } catch (...) {
            c_.refused(what, wordsOf(std::current_exception()));
        }
    }

};

// One round of the office: an admission into IV-A, a promotion from IV-A to V-A, or the
// next month's bill run of V, in turn.
class OfficeWork : public Work {
public:
    // Builds the admission desk at once, which opens its screen on this connection; that screen
    // stays open for as long as the office works.
    OfficeWork(DeskContext &c, qint64 session, qint64 medium) : c_(c), admissions_(c.cnn, c.school, session, medium) {}

    void round(int n) override
    {
        // Admitting comes first in the turn, so that the fourth class gains a pupil before two are
        // moved out of it.
        switch (n % 3) {
        case 0:
            admit();
            break;
        case 1:
            promote();
            break;
        default:
            bill();
            break;
        }
    }

private:
    qint64 four() const { return c_.school.classes[3].code; }
    qint64 five() const { return c_.school.classes[4].code; }

    void admit()
    {
        const QString name = QStringLiteral("NEW PUPIL %1").arg(++admitted_);
        try {
            // A roll number of 0 leaves the choice to the screen's proposal, unlike the school's
            // own pupils, whose numbers are typed.
            const auto made = admissions_.admit(name, four(), 0);
            if (const QString *refusal = std::get_if<QString>(&made)) {
                c_.refused(QStringLiteral("admission of %1").arg(name), *refusal);
                return;
            }
            const AdmissionMade &a = std::get<AdmissionMade>(made);
            // Records the class she was admitted to. If she is promoted later this entry stays,
            // and schoolMoneyFaults lets the promotion override it.
            c_.record.admitted.push_back({a.admissionNo, four(), c_.school.section, a.rollNo, name});
            c_.saved(QStringLiteral("admission"));
        } catch (...) {
            c_.refused(QStringLiteral("admission of %1").arg(name), wordsOf(std::current_exception()));
        }
    }

    void promote()
    {
        // The number is used up even when the promotion is refused or there is nobody to promote.
        const qint64 number = kPromotions + (++promotions_);
        const QString what = QStringLiteral("promotion %1").arg(number);
        try {
            DayRecord::Promoted rec{number, five(), c_.school.section, {}};
            // The two pupils of the class admitted first.
            std::vector<qint64> pupils;
            for (const students::PromotionStudent &s : students::FillPromotionStudents(c_.cnn, four(), c_.school.section))
                pupils.push_back(s.admissionNo.toLongLong());
            // The list's own order is not relied on: the lowest admission numbers are the pupils
            // admitted first.
            std::sort(pupils.begin(), pupils.end());
            rec.pupils.assign(pupils.begin(), pupils.begin() + qsizetype(std::min<std::size_t>(pupils.size(), 2)));
            // An empty class makes the round do nothing, which counts neither as a save nor as a
            // refusal.
            if (rec.pupils.empty())
                return;
            if (const QString why = promoteSchoolPupils(c_.cnn, c_.school, number, four(), five(), rec.pupils); !why.isEmpty()) {
                c_.refused(what, why);
                return;
            }
            c_.record.promoted.push_back(rec);
            c_.saved(QStringLiteral("promotion"));
        } catch (...) {
            c_.refused(what, wordsOf(std::current_exception()));
        }
    }

    void bill()
    {
        const std::vector<School::Month> &months = c_.school.months;
        // Starts at the third month and goes round: with six months the runs are for June, July,
        // August, September and then June again. A repeated month bills only pupils who came into
        // the class since. There must be more than two months.
        const School::Month &month = months[2 + std::size_t(bills_++) % (months.size() - 2)];
        const QString what = QStringLiteral("bill run of %1 for %2").arg(QString::fromLatin1(kClassNames[4]), month.name);
        try {
            const fees::RunOutcome out = runBills(c_.cnn, c_.school, five(), month);
            // The numbers are kept before the outcome's faults are looked at, so bills made in a
            // run that also reports trouble are still recorded.
            c_.record.billed.insert(c_.record.billed.end(), out.billNumbers.begin(), out.billNumbers.end());
            if (!out.error.isEmpty())
                c_.refused(what, out.error);
            if (!out.alreadyBilled.isEmpty())
                c_.refused(what, QStringLiteral("already billed: ") + out.alreadyBilled.join(QStringLiteral(", ")));
            for (const QString &moved : out.movedMeanwhile)
                c_.refused(what, moved);
            // Counts as one save if at least one bill was made, however many pupils were billed
            // and whatever was refused beside them.
            if (!out.billNumbers.empty())
                c_.saved(QStringLiteral("bill run"));
        } catch (...) {
            c_.refused(what, wordsOf(std::current_exception()));
        }
    }

    DeskContext &c_;
    AdmissionDesk admissions_;
    int admitted_ = 0, promotions_ = 0, bills_ = 0;
};

} // namespace

SchoolDay::SchoolDay(const db::ConnectionInfo &file, const School &school, const DayPlan &plan)
    : file_(file), school_(school), plan_(plan)
{
}

SchoolDay::~SchoolDay()
{
    // The threads use this object and must end before it does; destroying a thread that is still
    // joinable would also end the program.
    finish();
}

void SchoolDay::start()
{
    std::vector<std::pair<Desk::Kind, int>> kinds;
    // Three at most, which matches the counters' number ranges below the monthly desk's.
    for (int k = 0; k < std::clamp(plan_.counters, 0, 3); ++k)
        kinds.emplace_back(Desk::Counter, k);
    if (plan_.monthly)
        kinds.emplace_back(Desk::Monthly, 0);
    if (plan_.office)
        kinds.emplace_back(Desk::Office, 0);

    std::mutex m;
    std::condition_variable cv;
    int ready = 0;
    // One deadline for all the desks, counted from here, so the time taken to connect is part of
    // it.
    const auto deadline = std::chrono::steady_clock::now() + plan_.limit;
    // At least 1 here, unlike above, because it divides the pupils among the counters. With no
    // counters planned no desk uses it.
    const int counters = std::clamp(plan_.counters, 1, 3);
    for (const auto &[kind, index] : kinds) {
        auto desk = std::make_unique<Desk>();
        desk->kind = kind;
        desk->index = index;
        desk->name = kind == Desk::Counter ? QStringLiteral("counter %1").arg(index + 1)
                     : kind == Desk::Monthly ? QStringLiteral("monthly desk")
                                             : QStringLiteral("office");
        // Moving the unique_ptr into desks_ does not move the Desk, so the thread's plain pointer
        // stays good.
        Desk *d = desk.get();
        // Counted before the thread exists, so running() already holds when the desk begins, and
        // the thread's own decrement has something to take off.
        ++working_;
        d->thread = std::thread([this, d, deadline, counters, &m, &cv, &ready] {
            // Connected and ready for its first round, the desk says so; then it works.
            bool told = false;
            // Called when the desk is set up and once more at the end. The second call covers a
            // desk that failed on the way, for which start() would otherwise wait for ever; told
            // keeps a desk from being counted twice.
            const auto sayReady = [&] {
                if (told)
                    return;
                told = true;
                {
                    std::lock_guard l(m);
                    ++ready;
                }
                cv.notify_all();
            };
            try {
                // Declared before the context and the work, so it is destroyed after them: the
                // office's admission screen is closed through it.
                db::Connection cnn = db::Connection::open(file_);
                d->connected = true;
                // The seeds differ for each desk: 17, 18 and 19 for the counters, 24 for the
                // monthly desk and 31 for the office.
                DeskContext c{cnn, school_, d->record, d->name, std::mt19937(unsigned(17 + int(d->kind) * 7 + d->index)),
                              [this](const QString &kind) {
                                  {
                                      std::lock_guard l(tallyLock_);
                                      ++tally_[kind];
                                      // The entry under QString() counts the saves of every kind,
                                      // so waitForSaves can be asked for saves in general.
                                      ++tally_[QString()];
                                  }
                                  tallied_.notify_all();
                              }};
                std::unique_ptr<Work> w;
                if (d->kind == Desk::Counter) {
                    std::vector<School::Pupil> pupils;
                    // Counts just the pupils of the first two classes and deals them out in turn.
                    // With two counters the first gets numbers 0, 2 and 4, the second 1, 3 and 5,
                    // so each pupil has exactly one counter.
                    int i = 0;
                    for (const School::Pupil &p : school_.pupils)
                        if (p.classCode == school_.classes[0].code || p.classCode == school_.classes[1].code)
                            if (i++ % counters == d->index)
                                pupils.push_back(p);
                    std::set<qint64> own;
                    for (const School::Pupil &p : pupils)
                        own.insert(p.admissionNo);
                    std::vector<qint64> earlier;
                    for (qint64 n : school_.receipts) {
                        // A school receipt goes to the counter that has its pupil, so just one
                        // desk corrects or deletes it. school.receipts holds numbers alone, hence
                        // the look into the data file.
                        auto rs = cnn.query(QStringLiteral("SELECT Admissionno FROM [Money] WHERE Sno = ?"), {n});
                        if (rs.next() && own.count(rs.integer(0)))
                            earlier.push_back(n);
                    }
                    w = std::make_unique<CounterWork>(c, pupils, kCounterReceipts * (d->index + 1), earlier);
                } else if (d->kind == Desk::Monthly) {
                    std::vector<School::Pupil> pupils;
                    for (const School::Pupil &p : school_.pupils)
                        if (p.classCode == school_.classes[2].code)
                            pupils.push_back(p);
                    // The monthly desk has the third class to itself, so it does not compete with
                    // the counters for the same dues.
                    w = std::make_unique<MonthlyWork>(c, pupils);
                } else {
                    const qint64 session = cnn.scalar(QStringLiteral("SELECT MIN(Sessionno) FROM [Session]")).toLongLong();
                    const qint64 medium = cnn.scalar(QStringLiteral("SELECT MIN(Lmediumno) FROM Lmedium")).toLongLong();
                    w = std::make_unique<OfficeWork>(c, session, medium);
                }
                // Said only after the work is built, since that already reads from the data file,
                // and for the office opens a screen.
                sayReady();
                // The three limits are looked at between rounds, so a save under way is finished
                // and not cut off.
                for (int n = 0; n < plan_.rounds && !stop_ && std::chrono::steady_clock::now() < deadline; ++n) {
                    // A round may save nothing, so the total grows by the difference and not by
                    // one.
                    const int before = c.record.saves;
                    w->round(n);
                    saves_ += c.record.saves - before;
                    std::this_thread::sleep_for(plan_.between);
                }
            } catch (...) {
                // Rounds catch the failures of their own saves, so what arrives here comes from
                // connecting, setting up or something unforeseen. It ends this desk alone, and
                // finish() passes it on.
                if (!d->connected)
                    d->connectFailure = wordsOf(std::current_exception());
                else
                    d->record.refusals << d->name + QStringLiteral(": the desk stopped: ") + wordsOf(std::current_exception());
            }
            sayReady();
            {
                // Lowered under the same lock that waitForSaves holds while it tests its
                // condition; without it, the last desk could end between that test and the wait,
                // and the wake-up would be missed.
                std::lock_guard l(tallyLock_);
                --working_;
            }
            tallied_.notify_all();
        });
        desks_.push_back(std::move(desk));
    }
    std::unique_lock l(m);
    // Returns once each desk is set up or has given up. A desk that is ready does not wait for the
    // others, so saves may already have been made by then.
    cv.wait(l, [&] { return ready == int(desks_.size()); });
}

void SchoolDay::stop()
{
    // Only asks: the desks notice it before their next round, and finish() is what waits for them.
    stop_ = true;
}

// Stops the desks, waits for them and merges their records. A day that should run its full number
// of rounds must be waited for before this is called, because it ends the rounds still to come.
const DayRecord &SchoolDay::finish()
{
    stop();
    // Later calls, the destructor's among them, find the record already merged and return it as it
    // is; merging again would double the counts.
    if (finished_)
        return record_;
    finished_ = true;
    // All the threads are joined before the first record is read, as the records themselves have
    // no lock.
    for (auto &d : desks_)
        if (d->thread.joinable())
            d->thread.join();
    for (auto &d : desks_) {
        if (!d->connected)
            record_.refusals << d->name + QStringLiteral(": could not connect: ") + d->connectFailure;
        // Keyed by receipt number, which works because the desks' number ranges do not meet.
        for (const auto &[n, r] : d->record.receipts)
            record_.receipts[n] = r;
        for (const auto &[n, r] : d->record.deleted)
            record_.deleted[n] = r;
        record_.admitted.insert(record_.admitted.end(), d->record.admitted.begin(), d->record.admitted.end());
        record_.promoted.insert(record_.promoted.end(), d->record.promoted.begin(), d->record.promoted.end());
        record_.billed.insert(record_.billed.end(), d->record.billed.begin(), d->record.billed.end());
        record_.refusals << d->record.refusals;
        for (const auto &[k, n] : d->record.done)
            record_.done[k] += n;
        record_.saves += d->record.saves;
    }
    // A number is checked either as a receipt that must be there or as one that must be gone, not
    // as both.
    for (const auto &[n, r] : record_.deleted)
        record_.receipts.erase(n);
    return record_;
}

bool SchoolDay::running() const
{
    return working_ > 0;
}

int SchoolDay::saves() const
{
    // Raised after a round ends, so it can lag for a moment behind the tally that waitForSaves
    // reads.
    return saves_;
}

bool SchoolDay::waitForSaves(const QString &kind, int count)
{
    std::unique_lock l(tallyLock_);
    // Also wakes when no desk is left working, since the count can then no longer be reached.
    // Asking for a kind not yet saved adds an entry of 0 to the map, which is one more reason to
    // hold the lock.
    tallied_.wait(l, [&] { return tally_[kind] >= count || working_ == 0; });
    // False tells the caller that the desks ended before count was reached.
    return tally_[kind] >= count;
}

// ---- the money check --------------------------------------------------------------------------

namespace {

QString money(Money m)
{
    return m.toString();
}

// The first value of the first row, or zero when the query finds no row.
Money moneyOf(db::Connection &cnn, const QString &sql, const db::Params &params)
{
    auto rs = cnn.query(sql, params);
    return rs.next() ? rs.money(0) : Money();
}

// The lines of an adjustment voucher under its reference: the student's credit and the
// debits of the others, as the receipt posted them.
struct VoucherLines {
    Money credit, debits;
    int lines = 0;
};

VoucherLines voucherLines(db::Connection &cnn, const QString &reference, qint64 account)
{
    VoucherLines v;
    auto rs = cnn.query(QStringLiteral("SELECT Pcode, Dramount, Cramount FROM Voucherdetail WHERE ")
                            + accounts::referenceMatch(QStringLiteral("Voucherno"))
                            + QStringLiteral(" AND upper(substr(trim(Mno), 1, 1)) = 'S'"),
                        {reference});
    while (rs.next()) {
        // Counted apart from the amounts, so that checkDeleted also notices lines left behind
        // whose amounts are zero or cancel out.
        ++v.lines;
        // Both sides are net amounts. For a receipt of 120 rupees over two heads, a student line
        // of Cr 120 and head lines of Dr 100 and Dr 20 give credit 120 and debits 120.
        if (rs.integer(0) == account)
            v.credit += rs.money(2) - rs.money(1);
        else
            v.debits += rs.money(1) - rs.money(2);
    }
    return v;
}

// Compares one receipt as recorded with its header, its items, its fee-head rows and its ledger
// lines, adding a line to faults for each difference.
void checkReceipt(db::Connection &cnn, const DayRecord::Receipt &r, QStringList &faults)
{
    const QString who = QStringLiteral("receipt %1 (%2, told saved %3 time(s))").arg(r.number).arg(r.desk).arg(r.saves);
    auto row = cnn.query(QStringLiteral("SELECT Amount, Adjustable FROM [Money] WHERE Sno = ?"), {r.number});
    if (!row.next()) {
        faults << who + QStringLiteral(": not in the data file");
        // Without the header the remaining checks would just repeat the same fault in other words.
        return;
    }
    if (row.money(0) != r.amount)
        faults << who + QStringLiteral(": its amount is %1, told saved with %2").arg(money(row.money(0)), money(r.amount));
    // Its items, by document (a money receipt) or by fee month (a monthly receipt).
    std::map<std::pair<QString, qint64>, Money> items;
    // The join finds the fee month of each bill, which a monthly receipt is recorded by. It is a
    // LEFT JOIN so that admission fee items, which have no bill, stay in the result.
    auto rs = cnn.query(QStringLiteral("SELECT d.Type, d.Tono, b.Feemonth, d.Adjust FROM Moneydetail d "
                                       "LEFT JOIN StudentFeestruct b ON b.Sno = d.Tono AND d.Type = 'M' "
                                       "WHERE d.Sno = ? AND d.Adjust > 0"),
                        {r.number});
    while (rs.next())
        items[{rs.text(0), r.monthly ? rs.integer(2) : rs.integer(1)}] += rs.money(3);
    std::map<QString, Money> byReference;
    Money total;
    for (const DayRecord::Item &i : r.items) {
        const std::pair<QString, qint64> key{i.type, r.monthly ? i.feeMonth : i.number};
        const QString what = r.monthly ? QStringLiteral("its item of fee month %1").arg(i.feeMonth)
                                       : QStringLiteral("its item %1 %2").arg(i.type).arg(i.number);
        const auto it = items.find(key);
        if (it == items.end())
            faults << who + QStringLiteral(": %1 (%2) is gone").arg(what, money(i.adjust));
        else if (it->second != i.adjust)
            faults << who + QStringLiteral(": %1 holds %2, told saved with %3").arg(what, money(it->second), money(i.adjust));
        // Matched items are struck off, so what is left after the loop are rows the receipt was
        // not saved with.
        if (it != items.end())
            items.erase(it);
        // Several items may share one voucher, so the ledger is compared with their sum. Capitals
        // make two spellings of one reference the same key.
        byReference[i.reference.toUpper()] += i.adjust;
        total += i.adjust;
    }
    for (const auto &[key, adjust] : items)
        faults << who + QStringLiteral(": an item %1 %2 (%3) it was not saved with").arg(key.first).arg(key.second).arg(money(adjust));
    // The fee-head rows of each item add up to it.
    auto heads = cnn.query(QStringLiteral("SELECT d.Type, d.Tono, d.Adjust, COALESCE((SELECT SUM(h.Adjust) FROM Moneydetail1 h "
                                          "WHERE h.Sno = d.Sno AND h.Tono = d.Tono AND h.Type = d.Type), 0) FROM Moneydetail d "
                                          "WHERE d.Sno = ? AND d.Adjust > 0"),
                           {r.number});
    // An item without any fee-head rows gives 0 here through COALESCE and is therefore reported as
    // well.
    while (heads.next())
        if (heads.money(3) != heads.money(2))
            faults << who + QStringLiteral(": the fee-head rows of its item %1 %2 add up to %3, the item %4")
                                .arg(heads.text(0), heads.text(1), money(heads.money(3)), money(heads.money(2)));
    // The sum over the whole receipt also catches fee-head rows that belong to no item, which the
    // comparison item by item cannot see.
    if (moneyOf(cnn, QStringLiteral("SELECT SUM(Adjust) FROM Moneydetail1 WHERE Sno = ?"), {r.number}) != total)
        faults << who + QStringLiteral(": its fee-head rows add up to %1, the receipt %2")
                            .arg(money(moneyOf(cnn, QStringLiteral("SELECT SUM(Adjust) FROM Moneydetail1 WHERE Sno = ?"), {r.number})),
                                 money(total));
    // The ledger: each adjustment voucher credits the student and debits the fee heads.
    for (const auto &[reference, amount] : byReference) {
        // Credit and debits are each held against the amount, so a voucher that is balanced but
        // for the wrong sum is found, and so is one with one side missing.
        const VoucherLines v = voucherLines(cnn, reference, r.account);
        if (v.credit != amount || v.debits != amount)
            faults << who + QStringLiteral(": its ledger lines under %1 credit the student %2 and debit the fee heads %3, the receipt %4")
                                .arg(reference, money(v.credit), money(v.debits), money(amount));
    }
}

void checkDeleted(db::Connection &cnn, const DayRecord::Receipt &r, const std::set<QString> &held, QStringList &faults)
{
    const QString who = QStringLiteral("receipt %1 (%2, told deleted)").arg(r.number).arg(r.desk);
    // The header, the items and the fee-head rows are looked at separately, so the fault names the
    // table in which rows were left.
    for (const char *table : {"[Money]", "Moneydetail", "Moneydetail1"}) {
        const qint64 n = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Sno = ?").arg(QLatin1String(table)), {r.number})
                             .toLongLong();
        if (n > 0)
            faults << who + QStringLiteral(": %1 row(s) left in %2").arg(n).arg(QString::fromLatin1(table));
    }
    std::set<QString> references;
    // A set, so a voucher shared by several items is reported once.
    for (const DayRecord::Item &i : r.items)
        references.insert(i.reference.toUpper());
    // (A reference given up with the receipt may be another receipt's since.)
    for (const QString &reference : references)
        if (!held.count(reference) && voucherLines(cnn, reference, r.account).lines > 0)
            faults << who + QStringLiteral(": its ledger lines under %1 are left").arg(reference);
}

// A document whose paid amount (header and fee heads) is checked against what pays it.
struct PaidCheck {
    const char *what;        // "bill", "admission fee"
    const char *header;      // SELECT number, amount, paid, ...
    const char *lines;       // SELECT number, head, amount, paid, what its receipts and discounts pay
};

// Runs the same test on two levels, the document and each of its fee heads. Money booked to the
// wrong head leaves the document's total right, and only the second level shows it.
void checkPaid(db::Connection &cnn, const PaidCheck &c, QStringList &faults)
{
    const QString what = QString::fromLatin1(c.what);
    auto rs = cnn.query(QString::fromLatin1(c.header));
    while (rs.next()) {
        const qint64 n = rs.integer(0);
        const Money amount = rs.money(1), paid = rs.money(2), paying = rs.money(3);
        if (paid > amount)
            faults << QStringLiteral("%1 %2: paid %3, above its amount %4").arg(what).arg(n).arg(money(paid), money(amount));
        if (paid != paying)
            faults << QStringLiteral("%1 %2: paid %3, its receipts and discounts %4").arg(what).arg(n).arg(money(paid), money(paying));
    }
    auto ls = cnn.query(QString::fromLatin1(c.lines));
    while (ls.next()) {
        const qint64 n = ls.integer(0), head = ls.integer(1);
        const Money amount = ls.money(2), paid = ls.money(3), paying = ls.money(4);
        // Measured by what the receipts and discounts took, not by the stored paid amount. Two
        // receipts of 300 rupees on a head asking 500 show up here even if the document still says
        // 500 paid.
        if (paying > amount)
            faults << QStringLiteral("%1 %2: its receipts and discounts took %3 of fee head %4, which asks %5 (dues taken twice)")
                          .arg(what).arg(n).arg(money(paying)).arg(head).arg(money(amount));
        if (paid != paying)
            faults << QStringLiteral("%1 %2: fee head %3 paid %4, its receipts and discounts %5")
                          .arg(what).arg(n).arg(head).arg(money(paid), money(paying));
    }
}

} // namespace

QStringList schoolMoneyFaults(db::Connection &cnn, const DayRecord &record)
{
    // Starts from the refusals, so a day counts as faultless only when no save was refused and
    // each check below found nothing.
    QStringList faults = record.refusals;
    for (const auto &[n, r] : record.receipts)
        checkReceipt(cnn, r, faults);
    // The voucher references of receipts that still exist. It has to be complete before any
    // deleted receipt is checked, since one of these may now use a number that was given up.
    std::set<QString> held;
    for (const auto &[n, r] : record.receipts)
        for (const DayRecord::Item &i : r.items)
            held.insert(i.reference.toUpper());
    for (const auto &[n, r] : record.deleted)
        checkDeleted(cnn, r, held, faults);

    // A bill is paid by receipt rows of type M and by fee discounts. Each sum is a subquery of its
    // own, because joining both tables would count every receipt row once for each discount row.
    // Lines are grouped by head, so a head on two lines is compared once.
    const PaidCheck bills{
        "bill",
        "SELECT b.Sno, b.Gross, COALESCE(b.Paid, 0), "
        "COALESCE((SELECT SUM(h.Adjust) FROM Moneydetail1 h WHERE h.Type = 'M' AND h.Tono = b.Sno), 0) "
        "+ COALESCE((SELECT SUM(x.Disamt) FROM StudentFeeDisdetail x WHERE x.Billno = b.Sno), 0) FROM StudentFeestruct b ORDER BY b.Sno",
        "SELECT l.Sno, l.Feeno, SUM(l.Amount), SUM(COALESCE(l.Paid, 0)), "
        "COALESCE((SELECT SUM(h.Adjust) FROM Moneydetail1 h WHERE h.Type = 'M' AND h.Tono = l.Sno AND h.Feeno = l.Feeno), 0) "
        "+ COALESCE((SELECT SUM(x.Disamt) FROM StudentFeeDisdetail x WHERE x.Billno = l.Sno AND x.Feeno = l.Feeno), 0) "
        "FROM StudentFeestructdetail l GROUP BY l.Sno, l.Feeno ORDER BY l.Sno, l.Feeno"};
    // An admission fee has no number of its own: the admission number takes that place, in Tono as
    // well. Only receipt rows of type A are set against it, not discounts.
    const PaidCheck admissionFees{
        "admission fee",
        "SELECT f.Admissionno, f.NetAmount, COALESCE(f.Paid, 0), "
        "COALESCE((SELECT SUM(h.Adjust) FROM Moneydetail1 h WHERE h.Type = 'A' AND h.Tono = f.Admissionno), 0) "
        "FROM Admissionfee f ORDER BY f.Admissionno",
        "SELECT l.Admissionno, l.Fee, SUM(l.Charge), SUM(COALESCE(l.Paid, 0)), "
        "COALESCE((SELECT SUM(h.Adjust) FROM Moneydetail1 h WHERE h.Type = 'A' AND h.Tono = l.Admissionno AND h.Feeno = l.Fee), 0) "
        "FROM AdmissionFeedetail l GROUP BY l.Admissionno, l.Fee ORDER BY l.Admissionno, l.Fee"};
    checkPaid(cnn, bills, faults);
    checkPaid(cnn, admissionFees, faults);

    // Rows of a document whose document is gone: a receipt's items and fee-head rows, a
    // fee discount's lines, a bill's lines.
    {
        struct Rows {
            const char *table, *document, *what;
        };
        // Looks through the whole data file and not just the recorded receipts, so rows left by a
        // save that was refused are found too.
        for (const Rows &r : {Rows{"Moneydetail", "[Money]", "receipt"}, Rows{"Moneydetail1", "[Money]", "receipt"},
                              Rows{"StudentFeeDisdetail", "StudentFeeDis", "fee discount"},
                              Rows{"StudentFeestructdetail", "StudentFeestruct", "bill"}}) {
            auto rs = cnn.query(QStringLiteral("SELECT r.Sno, COUNT(*) FROM %1 r WHERE NOT EXISTS (SELECT 1 FROM %2 d WHERE d.Sno = r.Sno) "
                                               "GROUP BY r.Sno ORDER BY r.Sno")
                                    .arg(QLatin1String(r.table), QLatin1String(r.document)));
            while (rs.next())
                faults << QStringLiteral("%1 %2: %3 row(s) left in %4 with no %1").arg(QLatin1String(r.what), rs.text(0), rs.text(1),
                                                                                        QLatin1String(r.table));
        }
    }

    // Each bill's ledger line: the pupil debited with its amount.
    {
        // The LEFT JOIN keeps a bill whose pupil is not in Admission, so that it is checked as
        // well.
        auto rs = cnn.query(QStringLiteral("SELECT b.Sno, b.Gross, a.Pcode FROM StudentFeestruct b "
                                           "LEFT JOIN Admission a ON a.Admissionno = b.Admissionno ORDER BY b.Sno"));
        while (rs.next()) {
            const qint64 n = rs.integer(0);
            const QString reference = fees::demandBillReference(n);
            // Only debits to the pupil's own account under the bill's reference count; the
            // matching credits to the fee heads are not looked at.
            const Money debit = moneyOf(cnn, QStringLiteral("SELECT SUM(Dramount) FROM Voucherdetail WHERE Pcode = ? AND ")
                                                 + accounts::referenceMatch(QStringLiteral("Voucherno")),
                                        {rs.integer(2), reference});
            if (debit != rs.money(1))
                faults << QStringLiteral("bill %1: its ledger line debits the pupil %2, the bill %3").arg(n).arg(money(debit), money(rs.money(1)));
        }
    }
    // A month billed twice to a pupil.
    {
        // Two desktops billing the same class at once would show here as a count of 2.
        auto rs = cnn.query(QStringLiteral("SELECT Admissionno, Feemonth, COUNT(*) FROM StudentFeestruct GROUP BY Admissionno, Feemonth "
                                           "HAVING COUNT(*) > 1"));
        while (rs.next())
            faults << QStringLiteral("pupil %1: fee month %2 billed %3 times").arg(rs.text(0), rs.text(1), rs.text(2));
    }
    // The pupils told admitted and promoted are where they were put.
    {
        // Admissions are entered first and promotions after them, so the later place wins: a pupil
        // admitted into 74 and promoted to 75 is expected in 75.
        std::map<qint64, std::pair<qint64, qint64>> place;
        for (const DayRecord::Admitted &a : record.admitted)
            place[a.admissionNo] = {a.classCode, a.sectionCode};
        for (const DayRecord::Promoted &p : record.promoted)
            for (qint64 n : p.pupils)
                place[n] = {p.toClass, p.toSection};
        for (const auto &[n, where] : place) {
            auto rs = cnn.query(QStringLiteral("SELECT Classcode, Sectioncode FROM Admission WHERE Admissionno = ?"), {n});
            if (!rs.next())
                faults << QStringLiteral("pupil %1: told admitted, not in the data file").arg(n);
            else if (rs.integer(0) != where.first || rs.integer(1) != where.second)
                faults << QStringLiteral("pupil %1: in class %2 section %3, told put in class %4 section %5")
                              .arg(n).arg(rs.integer(0)).arg(rs.integer(1)).arg(where.first).arg(where.second);
        }
    }
    // A roll number held by two pupils of a section.
    {
        // Pupils with Transfer set, and those whose roll number is NULL or 0, are left out, so two
        // pupils without a number do not count as sharing one.
        auto rs = cnn.query(QStringLiteral("SELECT Classcode, Sectioncode, Rollno, COUNT(*) FROM Admission "
                                           "WHERE COALESCE(Transfer, 0) = 0 AND Rollno IS NOT NULL AND Rollno <> 0 "
                                           "GROUP BY Classcode, Sectioncode, Rollno HAVING COUNT(*) > 1 ORDER BY 1, 2, 3"));
        while (rs.next())
            faults << QStringLiteral("class %1 section %2: roll number %3 held by %4 pupils")
                          .arg(rs.text(0), rs.text(1), rs.text(2), rs.text(3));
    }
    return faults;
}

} // namespace raridi::test
