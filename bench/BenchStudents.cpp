/*
 * Fills a fresh school data file for the benchmarks and keeps one such file per backend for the
 * whole run. The makers hand their results on in SchoolData: makeMasters returns the codes,
 * admitStudents adds the admission numbers, makeMonthlyStructures adds two fee heads, and
 * makeExtraFees reads both lists, so they belong in that order. Simple masters are plain inserts,
 * while fee structures, admissions and extra fees go through the program's own saves. The open
 * connection in common::app() and the map of prepared files are shared state, which
 * dropPreparedFiles closes and empties.
 */
#include "BenchData.h"

#include "accounts/StarterRows.h"
#include "common/AppState.h"
#include "common/Lookup.h"
#include "db/Schema.h"
#include "fees/FeeStructures.h"
#include "platform/ComputerName.h"
#include "students/ModStudentAdmission.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <unistd.h>

namespace raridi::bench {

using namespace students;

// Replaces the program's open connection and sets the computer name, today's date and the user for
// the whole process, so code that reads them sees the same values in each run. Returns what is
// needed to open the same file again later.
db::ConnectionInfo openSchoolDataFile(const QString &folder, const QString &name, bool postgres)
{
    common::app().cnn = openFreshDataFile(folder, name, postgres);
    platform::setComputerName(QStringLiteral("BENCH"));
    Date::setToday(Date(2024, 6, 15)); // inside the data file's year
    common::app().currentUser = QStringLiteral("CLERK");
    db::Connection &cnn = common::app().cnn;
    // The starter rows and the year from 01/04/2024 to 31/03/2025 are committed together, so the
    // file doesn't end up with one and not the other.
    db::Transaction tx(cnn);
    accounts::writeStarterRows(cnn);
    cnn.exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    tx.commit();
    return cnn.info();
}

namespace {
// What is remembered of a file after its fill: how to reopen it, and the fill's error text, empty
// when it went well.
struct PreparedFile {
    db::ConnectionInfo info;
    QString error;
};
std::map<db::Backend, PreparedFile> &preparedFiles()
{
    // A static inside the function is built on first use and then shared by prepareSchoolFile and
    // dropPreparedFiles.
    static std::map<db::Backend, PreparedFile> files;
    return files;
}
} // namespace

// The first call for a backend makes and fills the file; later calls ignore name and fill, reopen
// the file and return the first call's error. A failed fill is therefore remembered and not tried
// again, and each benchmark on that backend gets the same reason.
QString prepareSchoolFile(db::Backend backend, const QString &name, const std::function<QString()> &fill)
{
    // Static because QTemporaryDir deletes its folder when destroyed; a local one would take the
    // data file away at the end of this call.
    static QTemporaryDir scratch;
    auto &files = preparedFiles();
    if (auto it = files.find(backend); it != files.end()) {
        common::app().cnn = db::Connection::open(it->second.info);
        return it->second.error;
    }
    PreparedFile p;
    // The process number keeps two runs at the same time from using one name, and the last digit
    // keeps the backends apart: name "fees" in process 4321 gives fees_4321_1 for SQLite and
    // fees_4321_2 for PostgreSQL.
    const QString file = QStringLiteral("%1_%2_%3").arg(name).arg(::getpid()).arg(backend == db::Backend::SQLite ? 1 : 2);
    p.info = openSchoolDataFile(scratch.path(), file, backend == db::Backend::PostgreSQL);
    p.error = fill();
    return files.emplace(backend, std::move(p)).first->second.error;
}

void dropPreparedFiles()
{
    // Closed before the loop, so that the program's own connection isn't still open on a file
    // being dropped.
    common::app().cnn.close();
    const bool keep = !qEnvironmentVariableIsEmpty("RARIDI_BENCH_KEEP");
    for (const auto &[backend, p] : preparedFiles()) {
        if (keep) { // left for a look at the plans (EXPLAIN) after the run
            std::fprintf(stderr, "kept: %s\n", qPrintable(p.info.describe()));
            continue;
        }
        // A file that can't be dropped must not keep the remaining ones from being dropped or end
        // the program with an exception.
        try {
            db::Schema::dropDataFile(p.info);
        } catch (const std::exception &) {
        }
    }
    preparedFiles().clear();
}

// Commits the masters in one transaction and then saves an admission fee structure per class,
// which needs the classes and fee heads to exist. A structure that isn't saved throws, since the
// admissions later depend on it.
SchoolData makeMasters(db::Connection &cnn)
{
    SchoolData s;
    db::Transaction tx(cnn);
    cnn.exec(QStringLiteral("INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2023-24'), (2, '2024-25')"));
    cnn.exec(QStringLiteral("INSERT INTO Lmedium (Lmediumno, Lmedium) VALUES (1, 'ENGLISH'), (2, 'HINDI')"));
    static const char *const classNames[] = {"NURSERY", "LKG", "UKG", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    for (int i = 0; i < 12; ++i) {
        cnn.exec(QStringLiteral("INSERT INTO Class (Classcode, Class, Corder) VALUES (?, ?, ?)"),
                 {i + 1, QString::fromLatin1(classNames[i]), i + 1});
        s.classes.push_back(i + 1);
    }
    cnn.exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A'), (2, 'B')"));
    s.sections = {1, 2};
    for (int st = 1; st <= 4; ++st)
        cnn.exec(QStringLiteral("INSERT INTO State (StateCode, State) VALUES (?, ?)"), {st, QStringLiteral("STATE %1").arg(st)});
    // 1 + c % 4 spreads the cities over the four states, five to each: city 1 goes to state 2 and
    // city 4 to state 1.
    for (int c = 1; c <= 20; ++c) {
        cnn.exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (?, ?, ?)"),
                 {c, QStringLiteral("CITY %1").arg(c), 1 + c % 4});
        s.cities.push_back(c);
    }
    static const char *const docs[] = {"BIRTH CERTIFICATE", "TRANSFER CERTIFICATE", "MARK SHEET", "PHOTOGRAPH",
                                       "ADDRESS PROOF", "MEDICAL CERTIFICATE"};
    for (int d = 0; d < 6; ++d) {
        cnn.exec(QStringLiteral("INSERT INTO Document (Documentno, Document) VALUES (?, ?)"),
                 {d + 1, QString::fromLatin1(docs[d])});
        s.documents.push_back({d + 1, QString::fromLatin1(docs[d])});
    }
    const qint64 feeGroup = common::FeeHeadGroupSetting(cnn).toLongLong();
    static const char *const heads[] = {"ADMISSION FEE", "TUITION FEE", "COMPUTER FEE", "LIBRARY FEE",
                                        "SPORTS FEE", "EXAMINATION FEE", "DEVELOPMENT FEE", "CAUTION MONEY"};
    for (int h = 0; h < 8; ++h) {
        // The heads get account codes 101 to 108, kept in the order of the list because classFees
        // picks them by position.
        const qint64 code = 101 + h;
        makeAccount(cnn, code, QString::fromLatin1(heads[h]), feeGroup); // as the fee master saves it
        s.feeHeads.push_back({code, QString::fromLatin1(heads[h])});
    }
    // The defaults point at rows inserted above: session 2 is 2024-25 and medium 1 is ENGLISH.
    cnn.exec(QStringLiteral("UPDATE Raridi SET DefaultSession = 2, Defaultlmedium = 1, Regprefix = 'RS'"));
    tx.commit();
    // Each class's admission fees, through the fee structure's own save.
    for (qint64 cls : s.classes) {
        fees::FeeStructureEntry e;
        e.number = QString::number(cls);
        e.classCode = cls;
        for (const ClassFeeLine &l : classFees(s, cls))
            e.lines.push_back({l.head.code, l.head.name, Money::fromPaise(l.paise)});
        const fees::SaveOutcome out = fees::saveFeeStructure(cnn, fees::StructureKind::Admission, e);
        if (out.status != fees::SaveOutcome::Saved)
            throw std::runtime_error("fee structure not saved: " + (out.error + out.refusal.message).toStdString());
    }
    return s;
}

// Works the lines out from the class code alone, so a caller can compute them again without
// reading the file. Class 5 has 3 + 5 % 4 = 4 lines, starting at 50000 + 12500 = 62500 paise and
// rising by 1075: 625.00, 635.75, 646.50 and 657.25 rupees. A shorter list of heads cuts the
// number of lines.
std::vector<ClassFeeLine> classFees(const SchoolData &school, qint64 classCode)
{
    std::vector<ClassFeeLine> out;
    const int lines = 3 + int(classCode % 4);
    for (int i = 0; i < lines && i < int(school.feeHeads.size()); ++i)
        out.push_back({school.feeHeads[size_t(i)], 50000 + classCode * 2500 + i * 1075});
    return out;
}

namespace {

QByteArray photoBytes()
{
    // The picture is encoded to PNG once and the bytes are reused, so the encoding isn't repeated
    // for each student with a photo.
    static const QByteArray bytes = [] {
        QImage image(137, 125, QImage::Format_RGB32);
        image.fill(QColor(90, 120, 200));
        QByteArray out;
        QBuffer b(&out);
        b.open(QIODevice::WriteOnly);
        image.save(&b, "PNG");
        return out;
    }();
    return bytes;
}

} // namespace

// Admits the students one after another on a single screen state, as a clerk would. It stops at
// the first refusal, puts the message in error if that isn't null and returns false; students
// saved before that stay in the file and in school.admissions.
bool admitStudents(db::Connection &cnn, SchoolData &school, int count, QString *error)
{
    AdmissionScreen s;
    OpenNewAdmission(cnn, s);
    for (int i = 0; i < count; ++i) {
        const qint64 cls = school.classes[size_t(i % school.classes.size())];
        // The section changes after each full round of classes. With 12 classes and 2 sections,
        // students 0 to 11 go to section A of classes 1 to 12, 12 to 23 to section B, and 24
        // starts again at class 1, section A.
        const qint64 sec = school.sections[size_t((i / int(school.classes.size())) % school.sections.size())];
        s.classCode = cls;
        s.className = QStringLiteral("CLASS %1").arg(cls);
        s.sectionCode = sec;
        s.sectionName = sec == 1 ? QStringLiteral("A") : QStringLiteral("B");
        // Asked for anew each time, after the previous student is saved, because it depends on who
        // is already in the class and section.
        s.rollNo = QString::number(SetNextRollNo(cnn, cls, sec));
        s.studentName = QStringLiteral("STUDENT %1").arg(i + 1);
        s.gender = i % 2 ? QStringLiteral("FEMALE") : QStringLiteral("MALE");
        s.fatherName = QStringLiteral("FATHER %1").arg(i + 1);
        s.motherName = QStringLiteral("MOTHER %1").arg(i + 1);
        // Days stay within 1 to 28, so the date exists in whatever month comes up.
        s.dateOfBirth = Date(2010 + int(cls % 10), 1 + i % 12, 1 + i % 28).toString();
        s.address1 = QStringLiteral("HOUSE %1").arg(i + 1);
        s.cityCode = school.cities[size_t(i % school.cities.size())];
        s.cityName = QStringLiteral("CITY %1").arg(s.cityCode);
        s.mobile = QStringLiteral("98%1").arg(10000000 + i, 8, 10, QLatin1Char('0'));
        // The second document is picked from positions 1 to 5, so it can't repeat the first at
        // position 0. SchoolData holds code then name, while the screen takes name then code.
        s.documents = {{school.documents[0].second, school.documents[0].first},
                       {school.documents[size_t(1 + i % 5)].second, school.documents[size_t(1 + i % 5)].first}};
        auto r = LoadClassAdmissionFees(cnn, s); // Ctrl+D: the class's structure
        // An empty fee list counts as a failure too, because the admission would otherwise be
        // saved without the fees the benchmarks expect.
        if (r || s.feeLines.empty()) {
            if (error)
                *error = r ? r->message : QStringLiteral("the class has no admission fee lines");
            return false;
        }
        // The first student and each tenth after it also get a photo and an opening balance, whose
        // bill is dated before the year starts on 01/04/2024.
        if (i % 10 == 0) {
            s.photo = photoBytes();
            s.photoFlag = true;
            s.billEntry = {QStringLiteral("1"), QStringLiteral("15/03/2024"), QString(), QString(), QStringLiteral("1250.50"),
                           {}, 0, {}, 0};
            if (auto r = AddOpeningBalanceLine(cnn, s)) {
                if (error)
                    *error = r->message;
                return false;
            }
        }
        // The loop doesn't set the admission number; it comes from the screen and is read before
        // the save, so that it is the number of this student.
        const qint64 number = s.admissionNo.toLongLong();
        const AdmissionOutcome o = SaveAdmissionRecord(cnn, s);
        if (o.status != AdmissionOutcome::Done) {
            if (error)
                *error = o.refusal.message;
            return false;
        }
        school.admissions.push_back(number);
    }
    CloseAdmissionScreen(cnn, s);
    return true;
}

} // namespace raridi::bench

#include "fees/ExtraFees.h"

namespace raridi::bench {

// Makes at most 12 months, from April 2024. The second is MAY, from 01/05/2024 to 31/05/2024, due
// nine days after its start, on 10/05/2024.
void makeFeeMonths(db::Connection &cnn, int months)
{
    static const char *const names[] = {"APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER",
                                        "DECEMBER", "JANUARY", "FEBRUARY", "MARCH"};
    db::Transaction tx(cnn);
    for (int m = 0; m < months && m < 12; ++m) {
        const Date from = Date(2024, 4, 1).addMonths(m);
        cnn.exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate, Duedate) VALUES (?, ?, ?, ?, ?)"),
                 {m + 1, QString::fromLatin1(names[m]), from, from.monthEnd(), from.addDays(9)});
    }
    tx.commit();
}

// Appends two heads to school.feeHeads, so a second call would add them again. classFees isn't
// affected, as it uses at most the first six.
void makeMonthlyStructures(db::Connection &cnn, SchoolData &school)
{
    const qint64 feeGroup = common::FeeHeadGroupSetting(cnn).toLongLong();
    {
        for (const char *name : {"ACTIVITY FEE", "SMART CLASS FEE"}) {
            // Read inside the loop, after the previous account is made, so the second head gets a
            // new code.
            const qint64 code = cnn.scalar(QStringLiteral("SELECT COALESCE(MAX(Pcode), 0) + 1 FROM Party")).toLongLong();
            makeAccount(cnn, code, QString::fromLatin1(name), feeGroup);
            school.feeHeads.push_back({code, QString::fromLatin1(name)});
        }
    }
    for (qint64 cls : school.classes) {
        fees::FeeStructureEntry e;
        e.number = QString::number(cls);
        e.classCode = cls;
        e.feeMonth = 0;
        // Every head gets a line, with the amount rising by class and position: class 3 and
        // position 2 give 20000 + 3000 + 1000 = 24000 paise, or 240 rupees.
        for (size_t i = 0; i < school.feeHeads.size(); ++i)
            e.lines.push_back({school.feeHeads[i].code, school.feeHeads[i].name, Money::fromPaise(20000 + cls * 1000 + qint64(i) * 500)});
        const fees::SaveOutcome out = fees::saveFeeStructure(cnn, fees::StructureKind::Monthly, e);
        if (out.status != fees::SaveOutcome::Saved)
            throw std::runtime_error("monthly structure not saved: " + (out.error + out.refusal.message).toStdString());
    }
}

// Charges the last two fee heads, which after makeMonthlyStructures are the two it added. With
// fewer than two heads it does nothing, which also keeps n - 2 from wrapping below zero.
void makeExtraFees(db::Connection &cnn, const SchoolData &school, int nth)
{
    const size_t n = school.feeHeads.size();
    if (n < 2)
        return;
    // The second charge is for month 3, which is JUNE if makeFeeMonths made at least three months.
    const std::pair<qint64, qint64> charges[] = {{0, school.feeHeads[n - 2].code}, {3, school.feeHeads[n - 1].code}};
    qint64 sno = 1;
    for (const auto &[month, head] : charges) {
        fees::ExtraFeeEntry e;
        e.sno = sno++;
        e.sdate = Date(2024, 4, 1);
        e.feeMonth = month;
        e.feeHead = head;
        // Takes the first student and each nth after it; the lower limit of 1 keeps a zero nth
        // from looping forever.
        for (size_t i = 0; i < school.admissions.size(); i += size_t(std::max(1, nth))) {
            fees::ExtraFeeStudent st;
            st.admissionNo = school.admissions[i];
            st.amount = Money::fromPaise(15000);
            e.rows.push_back(st);
        }
        const fees::ExtraFeeOutcome out = fees::saveExtraFee(cnn, e);
        if (out.status != fees::ExtraFeeOutcome::Saved)
            throw std::runtime_error("extra fee not saved: " + out.message.toStdString());
    }
}

} // namespace raridi::bench
