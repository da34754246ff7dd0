// The school bench year (BenchData.h): a school's year of bills, receipts, attendance,
// promotions and transfers, each document through the save its screen calls.

#include "BenchData.h"
#include "BenchSize.h"

#include "common/AppState.h"
#include "common/Lookup.h"
#include "common/StructureCheck.h"
#include "db/Schema.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/monthly/ModFeeReceipt.h"
#include "students/ModSAttendance.h"
#include "students/ModStudentAdmission.h"
#include "students/ModStudentPromotion.h"
#include "students/ModTransferout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>

namespace raridi::bench {

namespace {

const Date kYearEnd(2025, 3, 31);

// The saves run inside larger transactions of the maker, each save's own becoming a
// savepoint: the same rows, the data file written far fewer times.
class Chunks {
public:
    Chunks(db::Connection &cnn, int size) : cnn_(cnn), size_(size) { tx_.emplace(cnn_); }
    void done()
    {
        if (++count_ % size_ == 0) {
            tx_->commit();
            tx_.emplace(cnn_);
        }
    }
    void commit() { tx_->commit(); }

private:
    db::Connection &cnn_;
    int size_, count_ = 0;
    std::optional<db::Transaction> tx_;
};

struct Student {
    qint64 admission = 0, account = 0, classCode = 0, sectionCode = 0;
    QString name;
    Date admitted;
};

std::vector<Student> readStudents(db::Connection &cnn)
{
    std::vector<Student> out;
    auto rs = cnn.query(QStringLiteral("SELECT Admissionno, Pcode, Classcode, Sectioncode, Studentname, Admissiondate "
                                       "FROM Admission ORDER BY Admissionno"));
    while (rs.next())
        out.push_back({rs.integer(0), rs.integer(1), rs.integer(2), rs.integer(3), rs.text(4), rs.date(5)});
    return out;
}

// Fee month m (1 up): its bill date (the billing runs' 5th of the month), first and last day.
Date billDate(int m) { return Date(2024, 4, 5).addMonths(m - 1); }
Date monthStart(int m) { return Date(2024, 4, 1).addMonths(m - 1); }

qint64 half(Money m) { return m.paise() / 2; }

// One receipt to write, in date order.
struct Planned {
    enum Kind { Months, MonthsPart, Bill, AdmissionFee, Invoice } kind = Months;
    Date date;
    size_t student = 0;
    int month = 0, months = 1;   // Months, MonthsPart, Bill: the first fee month and how many
    qint64 number = 0;           // Invoice: the sale invoice
    int share = 1;               // Bill, AdmissionFee, Invoice: 1 all the dues, 2 half, 3 a third
    bool oldBill = false;        // AdmissionFee: the old fee bill too, in full
};

// Receipts written through the monthly fee receipt's and the money receipt's saves, with
// the numbers and adjustment vouchers their screens would hold. Those are numbered here in
// turn: the screens' look-up of the next adjustment number reads every ledger reference,
// and a year's receipts would spend most of their time there.
class ReceiptWriter {
public:
    explicit ReceiptWriter(db::Connection &cnn) : cnn_(cnn)
    {
        auto rs = cnn.query(QStringLiteral("SELECT MAdjprefix FROM Raridi"));
        schoolPrefix_ = rs.next() ? rs.text(0) : QString();
    }
    int fees = 0, money = 0;

    QString write(const Planned &p, const Student &s)
    {
        try {
            switch (p.kind) {
            case Planned::Months:
            case Planned::MonthsPart: return monthly(p, s);
            default: return moneyReceipt(p, s);
            }
        } catch (const fees::ReceiptRefused &e) {
            return QString::fromUtf8(e.what());
        } catch (const db::Error &e) {
            return e.message();
        }
    }

private:
    QString voucher(const QString &type)
    {
        const QString prefix = fees::adjustmentPrefix(type, schoolPrefix_);
        return prefix + QString::number(++vouchers_[prefix.toUpper()]);
    }

    // The clerk's monthly fee receipt: the student's unpaid lines collected, those of the
    // months kept; paid in full, or in part (the first half of the lines in full, the
    // next at half, the rest left).
    QString monthly(const Planned &p, const Student &s)
    {
        fees::DueFeeLines due = fees::CollectDueFeeLines(cnn_, s.admission, Date(), Date());
        if (!due.error.isEmpty())
            return due.error;
        fees::MonthlyFeeReceipt r;
        r.date = p.date;
        r.admissionNo = s.admission;
        r.account = s.account;
        r.classCode = s.classCode;
        r.sectionCode = s.sectionCode;
        r.fromDate = monthStart(p.month);
        r.toDate = monthStart(p.month + p.months - 1).monthEnd();
        for (const fees::FeeReceiptLine &l : due.lines)
            if (l.feeMonth >= p.month && l.feeMonth < p.month + p.months)
                r.lines.push_back(l);
        if (r.lines.empty())
            return {};
        if (p.kind == Planned::MonthsPart) {
            const size_t full = r.lines.size() / 2;
            for (size_t i = full; i < r.lines.size(); ++i)
                r.lines[i].paid = i == full ? Money::fromPaise(half(r.lines[i].dues)) : Money();
        }
        r.number = ++number_;
        r.voucherNo = voucher(QStringLiteral("M"));
        fees::SaveMonthlyFeeReceipt(cnn_, r, fees::ReceiptSave::New);
        ++fees;
        return {};
    }

    // The clerk's money receipt: the student's open items listed, the ones planned chosen
    // and their share of the dues spread over their fee heads.
    QString moneyReceipt(const Planned &p, const Student &s)
    {
        fees::MoneyReceipt r;
        r.date = p.date;
        r.admissionNo = s.admission;
        r.account = s.account;
        r.classCode = s.classCode;
        r.sectionCode = s.sectionCode;
        r.mode = QStringLiteral("CASH");
        for (const fees::OpenItem &o : fees::ListStudentOpenItems(cnn_, s.admission, s.account)) {
            bool chosen = false;
            switch (p.kind) {
            case Planned::Bill: chosen = o.type == QLatin1String("M") && o.date == billDate(p.month); break;
            case Planned::AdmissionFee:
                chosen = o.type == QLatin1String("A") || (o.type == QLatin1String("OM") && p.oldBill);
                break;
            case Planned::Invoice: chosen = o.type == QLatin1String("S") && o.number == p.number; break;
            default: break;
            }
            if (!chosen)
                continue;
            fees::ReceiptItem it = fees::receiptItemFrom(o);
            it.adjust = o.type == QLatin1String("OM") ? it.dues : Money::fromPaise(it.dues.paise() / p.share);
            if (!(it.adjust > Money()))
                continue;
            it.voucherNo = voucher(o.type == QLatin1String("OM") ? QStringLiteral("M") : o.type);
            if (fees::isFeeHeadItemType(o.type)) {
                it.heads = fees::SourceItemHeads(cnn_, {o.type, o.number, s.admission, s.account});
                fees::SpreadFeeHeadAdjustAmount(it.heads, it.adjust);
            }
            r.payable += it.dues;
            r.amount += it.adjust;
            r.items.push_back(std::move(it));
        }
        if (r.items.empty())
            return {};
        r.adjustable = r.amount;
        r.balance = r.payable - r.amount;
        r.number = ++number_;
        fees::SaveMoneyReceipt(cnn_, r, fees::ReceiptSave::New);
        ++money;
        return {};
    }

    db::Connection &cnn_;
    QString schoolPrefix_;
    qint64 number_ = 0;
    std::map<QString, qint64> vouchers_;
};

// Every receipt of the year, by date (then student, then as planned). For fee month m of
// student i, k = (7i + 5m) mod 20: 0-11 the month in full by a monthly fee receipt,
// 12 that month and the next at once, 13-15 the month in part (15: its rest by a money
// receipt a month later), 16 the bill in full by a money receipt, 17 a third of it, a
// month later a third again; 18-19 nothing.
std::vector<Planned> planReceipts(db::Connection &cnn, const std::vector<Student> &students, int months)
{
    std::vector<Planned> plan;
    auto add = [&](Planned p) {
        if (p.date <= kYearEnd)
            plan.push_back(p);
    };
    for (size_t i = 0; i < students.size(); ++i) {
        const int day = int(i % 20);
        for (int m = 1; m <= months; ++m) {
            const int k = int((7 * i + 5 * size_t(m)) % 20);
            const Date paid = billDate(m).addDays(day);
            if (k < 12) {
                add({Planned::Months, paid, i, m});
            } else if (k == 12 && m < months) {
                add({Planned::Months, billDate(m + 1).addDays(day), i, m, 2});
                ++m; // the next month is paid with this one
            } else if (k >= 13 && k <= 15) {
                add({Planned::MonthsPart, paid, i, m});
                if (k == 15)
                    add({Planned::Bill, paid.addMonths(1), i, m, 1, 0, 1});
            } else if (k == 16) {
                add({Planned::Bill, paid.addDays(3), i, m, 1, 0, 1});
            } else if (k == 17) {
                add({Planned::Bill, paid.addDays(3), i, m, 1, 0, 3});
                add({Planned::Bill, paid.addDays(3).addMonths(1), i, m, 1, 0, 2});
            }
        }
        // The admission fee, in the days after the admission: in full for seven in ten,
        // half for two; the old fee bill of every second one that has it, in full.
        const int a = int(i % 10);
        if (a < 9)
            add({Planned::AdmissionFee, students[i].admitted.addDays(qint64(i % 12)), i, 0, 1, 0, a < 7 ? 1 : 2, i % 20 == 0});
    }
    // Sale invoices: three in four paid a week after, two of them in full, one half.
    std::map<qint64, size_t> byAccount;
    for (size_t i = 0; i < students.size(); ++i)
        byAccount[students[i].account] = i;
    auto rs = cnn.query(QStringLiteral("SELECT Sno, Sdate, Pcode FROM Sale ORDER BY Sno"));
    while (rs.next()) {
        const qint64 sno = rs.integer(0);
        const auto it = byAccount.find(rs.integer(2));
        if (it == byAccount.end() || sno % 4 == 0)
            continue;
        add({Planned::Invoice, rs.date(1).addDays(7), it->second, 0, 1, sno, sno % 4 == 3 ? 2 : 1});
    }
    std::stable_sort(plan.begin(), plan.end(), [](const Planned &x, const Planned &y) {
        return x.date != y.date ? x.date < y.date : x.student < y.student;
    });
    return plan;
}

QString attendance(db::Connection &cnn, SchoolYear &year, int months)
{
    std::map<std::pair<qint64, qint64>, std::vector<students::AttendanceRow>> sections;
    for (qint64 c : year.school.classes)
        for (qint64 s : year.school.sections)
            sections[{c, s}] = students::FillAttendanceStudents(cnn, c, s);
    Chunks chunks(cnn, 100);
    for (Date d(2024, 4, 1); d < Date(2024, 4, 1).addMonths(months); d = d.addDays(1)) {
        if (d.dayOfWeek() == 7)
            continue;
        for (auto &[key, rows] : sections) {
            if (rows.empty())
                continue;
            for (students::AttendanceRow &r : rows) {
                const qint64 n = r.admissionNo.toLongLong() + d.day();
                r.mark = n % 9 == 0 ? QStringLiteral("A") : n % 31 == 0 ? QString() : QStringLiteral("P");
            }
            const students::AttendanceOutcome o = students::SaveAttendanceSheet(
                cnn, attendanceSheet(year.sheets + 1, d, key.first, key.second, rows), true);
            if (o.status != students::AttendanceOutcome::Saved)
                return o.refusal.message + o.error;
            ++year.sheets;
            chunks.done();
        }
    }
    chunks.commit();
    return {};
}

QString promotions(db::Connection &cnn, SchoolYear &year)
{
    const auto &classes = year.school.classes;
    if (classes.size() < 2 || year.school.sections.size() < 2)
        return {};
    const qint64 section = year.school.sections[1];
    int number = 0;
    // From the last but one class down, so that nobody is moved twice.
    for (size_t c = classes.size() - 1; c-- > 0;) {
        qint64 roll = students::SetNextRollNo(cnn, classes[c + 1], section);
        int ticked = 0;
        students::PromotionEntry e = promotionEntry(cnn, ++number, Date(2024, 10, 1), classes[c], classes[c + 1], section,
                                                    [&](const students::PromotionStudent &) -> qint64 {
                                                        if (ticked == 10)
                                                            return 0; // ten of the section
                                                        ++ticked;
                                                        return roll++;
                                                    });
        e.remarks = QStringLiteral("MID-YEAR");
        if (ticked == 0)
            continue;
        const students::PromotionOutcome o = students::SavePromotion(cnn, e, true);
        if (o.status != students::PromotionOutcome::Saved)
            return o.refusal.message + o.error;
        year.promoted += ticked;
    }
    return {};
}

QString transfers(db::Connection &cnn, SchoolYear &year, const std::vector<Student> &students)
{
    const QStringList types = QString::fromLatin1(students::kLeavingTypes).split(QLatin1Char(','));
    for (size_t i = 3; i < students.size(); i += 25) {
        students::TransferEntry e;
        e.number = QString::number(year.transfers + 1);
        e.date = Date(2024, 12, 15).addDays(qint64(i % 100)).toString();
        e.admissionNo = QString::number(students[i].admission);
        e.studentName = students[i].name;
        e.pcode = QString::number(students[i].account);
        e.type = types.value(int(i / 25) % int(types.size()));
        e.reason = QStringLiteral("MOVED");
        const students::TransferOutcome o = students::SaveTransferRecord(cnn, e, true);
        if (o.status != students::TransferOutcome::Saved)
            return o.refusal.message + o.error;
        ++year.transfers;
    }
    return {};
}

} // namespace

students::PromotionEntry promotionEntry(db::Connection &cnn, qint64 number, const Date &date, qint64 fromClass,
                                        qint64 toClass, qint64 section,
                                        const std::function<qint64(const students::PromotionStudent &)> &newRoll)
{
    students::PromotionEntry e;
    e.number = QString::number(number);
    e.date = date.toString();
    e.fromClassName = e.toClassName = QStringLiteral("CLASS");
    e.fromClassCode = QString::number(fromClass);
    e.toClassCode = QString::number(toClass);
    e.fromSectionCode = e.toSectionCode = QString::number(section);
    e.students = students::FillPromotionStudents(cnn, fromClass, section);
    for (students::PromotionStudent &s : e.students)
        if (const qint64 roll = newRoll(s); roll > 0) {
            s.ticked = true;
            s.rollNo = QString::number(roll);
        }
    return e;
}

students::AttendanceSheet attendanceSheet(qint64 number, const Date &date, qint64 classCode, qint64 sectionCode,
                                          std::vector<students::AttendanceRow> rows)
{
    students::AttendanceSheet s;
    s.number = QString::number(number);
    s.serialDate = s.attendanceDate = date.toString();
    s.className = QStringLiteral("CLASS");
    s.classCode = QString::number(classCode);
    s.sectionCode = QString::number(sectionCode);
    s.rows = std::move(rows);
    return s;
}

bool makeSchoolYear(db::Connection &cnn, SchoolYear &year, const SchoolYearSize &size, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    SchoolData &school = year.school;
    auto lap = std::chrono::steady_clock::now();
    auto phase = [&](const char *name) {
        const auto now = std::chrono::steady_clock::now();
        year.phases.emplace_back(QString::fromLatin1(name), std::chrono::duration<double>(now - lap).count());
        lap = now;
    };
    school = makeMasters(cnn);
    QString why;
    {
        db::Transaction tx(cnn); // the admission saves' own transactions within it
        if (!admitStudents(cnn, school, size.students, &why))
            return fail(why);
        tx.commit();
    }
    phase("admissions");
    makeFeeMonths(cnn, size.months);
    makeMonthlyStructures(cnn, school);
    {
        // The transport head and the settings' fee heads, as the settings screen keeps them.
        const qint64 transport = cnn.scalar(QStringLiteral("SELECT COALESCE(MAX(Pcode), 0) + 1 FROM Party")).toLongLong();
        makeAccount(cnn, transport, QStringLiteral("TRANSPORT FEE"), common::FeeHeadGroupSetting(cnn).toLongLong());
        db::Transaction tx(cnn);
        school.feeHeads.push_back({transport, QStringLiteral("TRANSPORT FEE")});
        QStringList columns;
        db::Params heads;
        for (const FeeHead &h : school.feeHeads)
            if (h.name != QLatin1String("CAUTION MONEY")) {
                columns << QStringLiteral("Fee%1 = ?").arg(columns.size() + 1);
                heads.emplace_back(h.code);
            }
        auto code = [&](const char *name) {
            for (const FeeHead &h : school.feeHeads)
                if (h.name == QLatin1String(name))
                    return h.code;
            return qint64(0);
        };
        heads.emplace_back(code("TUITION FEE"));
        heads.emplace_back(transport);
        heads.emplace_back(code("ACTIVITY FEE"));
        cnn.exec(QStringLiteral("UPDATE Raridi SET %1, TutionFeeAcc = ?, TransportFeeno = ?, Pupilsfeeno = ?")
                     .arg(columns.join(QStringLiteral(", "))),
                 heads);
        tx.commit();
    }
    if (!makeBusServices(cnn, school, 30, 20, size.busEvery, &why))
        return fail(why);
    phase("services");
    if (!runDemandBills(cnn, school, size.months, &why))
        return fail(why);
    phase("bills");
    year.bills = int(cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct")).toLongLong());

    const std::vector<Student> students = readStudents(cnn);
    std::vector<qint64> buyers;
    for (size_t i = 0; i < students.size(); i += 5)
        buyers.push_back(students[i].account);
    try {
        makeProducts(cnn, 20, 0);
        makeSales(cnn, buyers, 20, int(buyers.size()), 2);
    } catch (const std::exception &e) {
        return fail(QString::fromUtf8(e.what()));
    }
    year.invoices = int(buyers.size());
    phase("invoices");

    ReceiptWriter writer(cnn);
    {
        Chunks chunks(cnn, 250);
        for (const Planned &p : planReceipts(cnn, students, size.months)) {
            if (const QString refused = writer.write(p, students[p.student]); !refused.isEmpty())
                return fail(QStringLiteral("receipt of %1 on %2: %3")
                                .arg(students[p.student].admission)
                                .arg(p.date.toString(), refused));
            chunks.done();
        }
        chunks.commit();
    }
    year.feeReceipts = writer.fees;
    year.moneyReceipts = writer.money;
    phase("receipts");

    if (QString e = attendance(cnn, year, size.attendanceMonths); !e.isEmpty())
        return fail(e);
    phase("attendance");
    if (QString e = promotions(cnn, year); !e.isEmpty())
        return fail(e);
    if (QString e = transfers(cnn, year, students); !e.isEmpty())
        return fail(e);
    phase("promotions, transfers");
    return true;
}

namespace {

// Where the made years are kept: RARIDI_BENCH_CACHE (scripts/bench.sh empties one per
// run, so that every benchmark program of the run shares one year), else a scratch
// folder of this process.
QString yearFolder()
{
    static QTemporaryDir scratch;
    const QString cache = qEnvironmentVariable("RARIDI_BENCH_CACHE");
    if (cache.isEmpty())
        return scratch.path();
    QDir().mkpath(cache);
    return cache;
}

// The year made once on SQLite and kept unchanged:
// <folder>/schoolyear<version>_<students>_<schema>.db (the version counts the changes of
// the generator that give other rows).
// Made when missing (openSchoolDataFile, makeSchoolYear; the run's connection is the one
// filled meanwhile), the time it took and its counts written to stderr.
QString pristineYear(const SchoolYearSize &size, QString *error)
{
    const QString folder = yearFolder();
    const QString name = QStringLiteral("schoolyear2_%1_%2").arg(size.students).arg(db::Schema::schemaHash().left(12));
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".db");
    if (QFile::exists(path))
        return path;
    // Made under a name of this process: two benchmark programs started together each make
    // their own and the first one done is kept.
    const db::ConnectionInfo work =
        openSchoolDataFile(folder, name + QStringLiteral("_part%1").arg(QCoreApplication::applicationPid()));
    SchoolYear year;
    const auto start = std::chrono::steady_clock::now();
    makeSchoolYear(common::Cnn(), year, size, error);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    QStringList parts;
    for (const auto &[phase, seconds] : year.phases)
        parts << QStringLiteral("%1 %2 s").arg(phase).arg(seconds, 0, 'f', 0);
    std::fprintf(stderr,
                 "school year: %.0f s to make on SQLite (%s): %zu students, %d bills, %d fee and %d money receipts, "
                 "%d invoices, %d attendance sheets, %d promoted, %d transfers, %lld ledger lines%s%s\n",
                 s, qPrintable(parts.join(QStringLiteral(", "))), year.school.admissions.size(), year.bills,
                 year.feeReceipts, year.moneyReceipts, year.invoices, year.sheets, year.promoted, year.transfers,
                 common::Cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucherdetail")).toLongLong(),
                 error->isEmpty() ? "" : "; stopped: ", qPrintable(*error));
    common::app().cnn.close(); // the last connection: the WAL goes into the file
    if (error->isEmpty() && !QFile::exists(path) && !QFile::rename(work.path, path))
        *error = QStringLiteral("the school year could not be kept as ") + path;
    db::Schema::dropDataFile(work);
    return error->isEmpty() ? path : QString();
}

QString ref(const QString &name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

// Every row of `source` into the tables of `dest` (emptied first) over the columns both
// have, each table in one batch (common::CopyTableRows), in one transaction; number
// reservations left out; on PostgreSQL the identities moved past the rows copied.
void copyRows(db::Connection &source, db::Connection &dest)
{
    const db::Catalogue from = db::Schema::readCatalogue(source);
    QStringList copied;
    db::Transaction tx(dest);
    for (const db::TableInfo &t : db::Schema::readCatalogue(dest).tables) {
        const db::TableInfo *st = from.table(t.name);
        dest.exec(QStringLiteral("DELETE FROM ") + ref(t.name));
        if (!st || t.name.compare(QLatin1String("XXX"), Qt::CaseInsensitive) == 0)
            continue;
        common::CopyTableRows(source, dest, *st, t);
        copied << t.name;
    }
    common::ResumeNumberedKeys(dest, copied);
    tx.commit();
}

} // namespace

db::ConnectionInfo beside(const db::ConnectionInfo &of, const QString &name)
{
    db::ConnectionInfo c = of;
    if (of.backend == db::Backend::SQLite)
        c.path = name;
    else
        c.database = name;
    return c;
}

QString closedSchoolYear(db::Backend backend, db::ConnectionInfo *info)
{
    if (backend == db::Backend::PostgreSQL && benchServer().isEmpty())
        return QStringLiteral("no PostgreSQL server (RARIDI_BENCH_PG)");
    if (const QString error = prepareSchoolYear(backend); !error.isEmpty())
        return error;
    *info = common::Cnn().info();
    common::app().cnn.close();
    return {};
}

QString prepareSchoolYear(db::Backend backend)
{
    return prepareSchoolFile(backend, QStringLiteral("schoolyear"), [backend] {
        const db::ConnectionInfo target = common::Cnn().info();
        SchoolYearSize size;
        if (smallRun())
            size = {48, 4, 1, 2};
        if (const int n = qEnvironmentVariableIntValue("RARIDI_BENCH_STUDENTS"); n > 0)
            size.students = n;
        QString error;
        const QString year = pristineYear(size, &error);
        if (!error.isEmpty())
            return error;
        const auto start = std::chrono::steady_clock::now();
        try {
            if (backend == db::Backend::SQLite) {
                // A copy of the kept file, so that what a benchmark writes stays its own.
                common::app().cnn.close();
                db::Schema::dropDataFile(target);
                if (!QFile::copy(year, target.path))
                    return QStringLiteral("the school year could not be copied to ") + target.path;
                common::app().cnn = db::Connection::open(target);
            } else {
                // The same rows on PostgreSQL, vacuumed and with statistics taken as the
                // server's autovacuum leaves a data file in use (a table never vacuumed has
                // no visibility map, and the planner then counts on no index-only scan).
                common::app().cnn = db::Connection::open(target);
                db::Connection source = db::Connection::open(db::ConnectionInfo::sqlite(year));
                copyRows(source, common::Cnn());
                common::Cnn().execScript(QStringLiteral("VACUUM ANALYZE"));
                std::fprintf(stderr, "school year: %.0f s to copy to PostgreSQL\n",
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            }
        } catch (const db::Error &e) {
            return e.message();
        }
        return QString();
    });
}

} // namespace raridi::bench
