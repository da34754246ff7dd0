/*
 * Works out, stores, modifies and deletes the demand bills of students. A run loads what the bills
 * depend on once, builds each bill in memory, and stores header, lines, log entry and ledger line
 * in one transaction per student, so one student's trouble does not undo another's bill. Modify
 * and delete lock the lines before the header, compare the bill with what the screen showed, and
 * look at what receipts have paid before they write. The header's totals, the lines and the ledger
 * line must agree, which is why they are written together.
 */
#include "fees/DemandBills.h"

#include "accounts/DocumentPostings.h"
#include "common/AmountEntry.h"
#include "common/Lookup.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"
#include "masters/DataFileTables.h"

#include <QScopeGuard>
#include <QSet>
#include <cmath>
#include <map>

namespace raridi::fees {

namespace {

const QString kBillTable = QStringLiteral("Studentfeestruct");
const QString kBillNumberField = QStringLiteral("Sno");

// A null date becomes a null parameter. In modifyBill that keeps the stored due date.
db::Param dateOrNull(const Date &d)
{
    return d.isNull() ? db::Param() : db::Param(d);
}

// Blank text is stored as null; in modifyBill that keeps the stored remarks.
db::Param textOrNull(const QString &t)
{
    const QString v = t.trimmed();
    return v.isEmpty() ? db::Param() : db::Param(v);
}

// No value when the period is missing or blank, which IsPeriodicFeeDue takes as due on any bill.
// Reading it as 0 would instead mean a period of no length.
std::optional<int> periodOf(const db::Recordset &rs, const QString &field)
{
    if (rs.isNull(field) || rs.text(field).trimmed().isEmpty())
        return std::nullopt;
    return int(rs.integer(field));
}

// The percent becomes whole hundredths and the rest is integer work: 12.5 % is 1250 of 10000, so
// 800.00 gives 100.00.
Money percentOf(Money amount, double percent)
{
    // Percentages are kept to hundredths.
    return amount.mulDiv(qint64(std::llround(percent * 100.0)), 10000);
}

// The standing discount rule's percent: worked in double precision on the paise and
// rounded half away from zero only at the end (1001.00 x 50 % = 500.50).
Money discountPercentOf(Money amount, double percent)
{
    return Money::fromDouble(double(amount.paise()) * percent / 10000.0);
}

// Adds a line and moves the three totals with it, so that gross stays total less discount. A fee
// of 500.00 with 50.00 off adds 500.00 to total, 50.00 to discount and 450.00 to gross.
// buildDemandBill adds its lines through here and nowhere else.
void addLine(BillDraft &bill, qint64 feeno, Money feeAmt, Money discount, Money paid)
{
    bill.lines.push_back({feeno, feeAmt, discount, feeAmt - discount, paid});
    bill.total = bill.total + feeAmt;
    bill.discount = bill.discount + discount;
    bill.gross = bill.gross + (feeAmt - discount);
}

} // namespace

// A derived table in brackets, for the caller to give an alias: each bill with the date it is
// placed at, which is the start of its fee month, or the bill's own date when the month has no row
// or no start.
QString placedBills()
{
    return QStringLiteral("(SELECT S.*, COALESCE(M.Fromdate, S.Sdate) AS Placed FROM StudentFeestruct S "
                          "LEFT JOIN FeeMonth M ON M.FeeMonthno = S.Feemonth)");
}

// The condition that bill e comes before bill b of the same student: by Placed, then bill date,
// then number. Both aliases must stand for placedBills, as the plain table has no Placed. Of bills
// 12 and 15 with equal dates, 12 comes first.
QString billComesBefore(const QString &e, const QString &b)
{
    return QStringLiteral("%1.Admissionno = %2.Admissionno AND %1.Sno <> %2.Sno AND (%1.Placed < %2.Placed "
                          "OR (%1.Placed = %2.Placed AND (%1.Sdate < %2.Sdate OR (%1.Sdate = %2.Sdate AND %1.Sno < %2.Sno))))")
        .arg(e, b);
}

QString demandBillReference(qint64 sno)
{
    return accounts::demandBillReference(sno);
}

// New, modified and restored bills post through here, so their ledger lines have one shape. The
// amount is the gross, the fees after discount.
void postBillLine(db::Connection &cnn, qint64 account, qint64 sno, const Date &date, Money gross, const QString &feeMonthName)
{
    accounts::postDocument(cnn, accounts::demandBillPosting(sno, account, date, gross, feeMonthName));
}

// ---- periodic charges ---------------------------------------------------------------------

bool IsPeriodicFeeDue(const PeriodicHistory &history, const Date &billDate, std::optional<int> periodLength,
                      const QString &periodUnit, const Date &serviceStart)
{
    // The start is the newest fact known about the head: the last bill that holds it, else the
    // admission date when the admission fee covered it, else the start of the service. Taking the
    // service start first would charge again for a period already billed.
    Date start = serviceStart;
    if (!history.lastBillWithHead.isNull())
        start = history.lastBillWithHead;
    else if (history.headInAdmissionFee)
        start = history.admissionDate;
    const QString unit = periodUnit.trimmed().toUpper();
    // Without a start, a length or a known unit no next date can be worked out, and the charge
    // counts as due.
    if (start.isNull() || !periodLength || (unit != QLatin1String("YYYY") && unit != QLatin1String("M")
                                            && unit != QLatin1String("D")))
        return true;
    Date next;
    if (unit == QLatin1String("YYYY"))
        next = start.addYears(*periodLength);
    else if (unit == QLatin1String("M"))
        next = start.addMonths(*periodLength);
    else
        next = start.addDays(*periodLength);
    // The day within the month does not delay a charge. Last billed on 20 April for 1 month, the
    // next date is 20 May, whose month starts on 1 May: a bill of 1 May takes the charge, one of
    // 30 April does not.
    return next.monthStart() <= billDate;
}

// Reads for one student and one head the facts that loadRunSources gathers for a whole class in
// lastBillByHead and admissionFeeHeads. A change to either rule has to be made in both.
PeriodicHistory ReadPeriodicHistory(db::Connection &cnn, qint64 admissionNo, qint64 feeHead)
{
    PeriodicHistory h;
    {
        auto rs = cnn.query(QStringLiteral("SELECT max(b.Sdate) FROM StudentFeestruct b INNER JOIN StudentFeestructdetail d "
                                           "ON d.Sno = b.Sno WHERE b.Admissionno = ? AND d.Feeno = ?"),
                            {admissionNo, feeHead});
        if (rs.next())
            h.lastBillWithHead = rs.date(0);
    }
    {
        auto rs = cnn.query(QStringLiteral("SELECT a.Admissiondate FROM Admission a WHERE a.Admissionno = ? AND EXISTS "
                                           "(SELECT 1 FROM Admissionfee f INNER JOIN AdmissionFeedetail d "
                                           "ON d.Admissionno = f.Admissionno WHERE f.Admissionno = a.Admissionno "
                                           "AND d.Fee = ?)"),
                            {admissionNo, feeHead});
        // A row comes back only when the student's admission fee holds the head, so its presence
        // is the answer and its date the start of the period.
        if (rs.next()) {
            h.headInAdmissionFee = true;
            h.admissionDate = rs.date(0);
        }
    }
    return h;
}


// ---- standing discounts ----------------------------------------------------------------------

Money GetFeeHeadDiscount(const QString &wardType, qint64 feeHead, Money amount, qint64 tuitionHead,
                         double staffWardPercent, const StandingDiscounts &discounts)
{
    // A percent above 0 decides and the amount is then ignored. On a fee of 400.00, 10 % with an
    // amount of 25.00 gives 40.00; 0 % gives the 25.00.
    auto fromRow = [&](const DiscountRow &row) {
        return row.percent > 0 ? discountPercentOf(amount, row.percent) : row.amount;
    };
    // The ward letter as stored: a lower-case or padded letter is no ward type.
    if (wardType == QLatin1String("S")) {
        // A row of the staff plan decides for its head, tuition included, even if it gives less
        // than the general staff percent. Without a row tuition gets that percent and other heads
        // get nothing.
        auto it = discounts.staffPlan.find(feeHead);
        if (it != discounts.staffPlan.end())
            return fromRow(it->second);
        return feeHead == tuitionHead ? discountPercentOf(amount, staffWardPercent) : Money();
    }
    if (wardType == QLatin1String("H"))
        return feeHead == tuitionHead ? discountPercentOf(amount, 50) : Money();
    // The discount equals the fee, so buildDemandBill leaves the tuition line out of the bill.
    if (wardType == QLatin1String("F"))
        return feeHead == tuitionHead ? amount : Money();
    // This ward type takes the rows kept for the student herself; a head without a row has no
    // discount.
    if (wardType == QLatin1String("M")) {
        auto it = discounts.manual.find(feeHead);
        return it != discounts.manual.end() ? fromRow(it->second) : Money();
    }
    return Money();
}

DiscountRow discountRowOf(const db::Recordset &rs, int firstColumn)
{
    // A row without the value that decides is not a discount: the rule fails whole.
    if (rs.isNull(firstColumn))
        throw db::Error(QStringLiteral("A standing discount row has no discount percent"));
    // The amount must be the column right after the percent in the caller's SELECT. A null amount
    // is accepted beside a percent above 0, because it is not used then.
    DiscountRow row{rs.number(firstColumn), rs.money(firstColumn + 1)};
    if (row.percent <= 0 && rs.isNull(firstColumn + 1))
        throw db::Error(QStringLiteral("A standing discount row has no discount amount"));
    return row;
}

std::map<qint64, DiscountRow> readStaffDiscountRows(db::Connection &cnn)
{
    // emplace keeps the first row met for a fee head, so a second one does not replace it.
    std::map<qint64, DiscountRow> plan;
    auto rs = cnn.query(QStringLiteral("SELECT Feeno, Disper, Disamt FROM StaffDis"));
    while (rs.next())
        plan.emplace(rs.integer(0), discountRowOf(rs, 1));
    return plan;
}

// ---- building a bill ---------------------------------------------------------------------------

BillSettings readBillSettings(db::Connection &cnn)
{
    // The columns are read by position, so the SELECT and the reads must change together. Without
    // a settings row these fields keep the defaults of BillSettings, while the fee group is still
    // read.
    BillSettings s;
    auto rs = cnn.query(QStringLiteral("SELECT TransportFeeno, HostalFeeno, LibraryFeeno, TutionFeeAcc, StaffwardDisper, "
                                       "ProjectFeeno FROM Raridi"));
    if (rs.next()) {
        s.transportHead = rs.integer(0);
        s.hostelHead = rs.integer(1);
        s.libraryHead = rs.integer(2);
        s.tuitionHead = rs.integer(3);
        s.staffWardPercent = rs.number(4);
        s.projectHead = rs.integer(5);
    }
    s.feeGroup = common::FeeHeadGroupSetting(cnn).toLongLong();
    return s;
}

BillDraft buildDemandBill(const BillSettings &settings, const StudentToBill &student,
                          const std::vector<BillGridLine> &grid, const Date &billDate, const VehicleDiscount &vehicle)
{
    // Works from its arguments alone and reads no database. saveDemandBillRun relies on this: it
    // builds each bill once to check it and again to store it, and both come out alike.
    BillDraft bill;
    const QString ward = student.wardType.trimmed().toUpper();
    // A project student's bill is the one project line, without discount, grid lines or services.
    // When the project head is unset or the fee is not above 0, she falls through to the ordinary
    // bill.
    if (ward == QLatin1String("P") && settings.projectHead > 0 && student.projectFee > Money()) {
        addLine(bill, settings.projectHead, student.projectFee, Money(), Money());
        return bill;
    }
    auto discountOn = [&](qint64 head, Money amount) {
        return GetFeeHeadDiscount(student.wardType, head, amount, settings.tuitionHead, settings.staffWardPercent,
                                  student.discounts);
    };
    // Gathers from the loaded student what IsPeriodicFeeDue needs, so building a bill costs no
    // query per head.
    auto history = [&](qint64 head) {
        PeriodicHistory h;
        auto it = student.lastBillByHead.find(head);
        if (it != student.lastBillByHead.end())
            h.lastBillWithHead = it->second;
        h.headInAdmissionFee = student.admissionFeeHeads.count(head) > 0;
        h.admissionDate = student.admissionDate;
        return h;
    };

    for (const BillGridLine &g : grid) {
        const Money d = discountOn(g.feeno, g.feeAmt);
        // A fee discounted in full makes no line, and neither does a fee of 0, since 0 is not
        // below 0. The same test guards the transport, hostel and library lines.
        if (d < g.feeAmt)
            addLine(bill, g.feeno, g.feeAmt, d, g.paid);
    }
    // Transport is charged by the month; the service row carries no period of its own, unlike a
    // hostel place or a library card.
    if (student.transport
        && IsPeriodicFeeDue(history(settings.transportHead), billDate, 1, QStringLiteral("M"), student.transport->fromDate)) {
        const Money charge = student.transport->charge;
        Money d = discountOn(settings.transportHead, charge);
        // The run's vehicle discount takes the place of the standing one and is not added to it:
        // on a charge of 600.00 with 60.00 standing discount, 25 % gives 150.00 off. At 100 % no
        // transport line is made.
        if (vehicle.on && vehicle.percent > 0)
            d = percentOf(charge, vehicle.percent);
        if (d < charge)
            addLine(bill, settings.transportHead, charge, d, Money());
    }
    if (student.hostel
        && IsPeriodicFeeDue(history(settings.hostelHead), billDate, student.hostel->period, student.hostel->periodType,
                            student.hostel->checkinDate)) {
        const Money charge = student.hostel->charge;
        const Money d = discountOn(settings.hostelHead, charge);
        if (d < charge)
            addLine(bill, settings.hostelHead, charge, d, Money());
    }
    for (const LibraryCard &card : student.libraryCards) {
        // The card must outlast the bill date: one valid up to the very day of the bill is passed
        // over, as is one without an end date.
        if (card.validUpto.isNull() || !(card.validUpto > billDate))
            continue;
        // The first valid card settles the matter even when it is not due. The loop ends either
        // way, so a later card is not charged in its place and a bill gets at most one library
        // line.
        if (IsPeriodicFeeDue(history(settings.libraryHead), billDate, card.period, card.periodType, card.issueDate)) {
            const Money d = discountOn(settings.libraryHead, card.fee);
            if (d < card.fee)
                addLine(bill, settings.libraryHead, card.fee, d, Money());
        }
        break; // the first card still valid
    }
    // Extra fees go on as entered, with no discount and no test of a period, after the regular
    // lines.
    for (const ExtraFeeCharge &x : student.extraFees)
        addLine(bill, x.feeno, x.amount, Money(), Money());
    return bill;
}

// ---- a run -----------------------------------------------------------------------------------------

std::vector<StudentToBill> loadRunSources(db::Connection &cnn, const std::vector<qint64> &admissionNos,
                                          qint64 classCode, qint64 feeMonth)
{
    // Students keep the order in which their numbers were asked for, and a repeated number is
    // dropped, so nobody is taken twice in one run. The index holds positions, because the vector
    // may move its elements while it grows.
    std::vector<StudentToBill> out;
    std::map<qint64, size_t> index;
    for (qint64 no : admissionNos) {
        if (index.count(no))
            continue;
        index[no] = out.size();
        StudentToBill s;
        s.admissionNo = no;
        out.push_back(s);
    }
    // The pointer leads into the vector, which no longer grows from here on. Null means a student
    // of the class who was not asked for; the loops below skip her row.
    auto find = [&](qint64 no) -> StudentToBill * {
        auto it = index.find(no);
        return it == index.end() ? nullptr : &out[it->second];
    };
    // The students looked at: those of the class, and any other asked for.
    const QString ofRun = QStringLiteral("Admissionno IN (SELECT Admissionno FROM Admission WHERE Classcode = ?)");

    {
        // The class is given twice, for the project fee plan and for the students. A missing
        // section is read as 0, the form in which holdStudentForBill compares it later.
        auto rs = cnn.query(QStringLiteral("SELECT a.Admissionno, a.Studentname, a.Pcode, a.Wardtype, a.Admissiondate, "
                                           "(SELECT p.Amount FROM ProjectFeePlan p WHERE p.ProjectType = a.Projecttype "
                                           "AND p.Classcode = ?), COALESCE(a.Sectioncode, 0) FROM Admission a WHERE a.Classcode = ?"),
                            {classCode, classCode});
        while (rs.next())
            if (StudentToBill *s = find(rs.integer(0))) {
                s->name = rs.text(1);
                s->account = rs.integer(2);
                s->wardType = rs.text(3).trimmed();
                s->admissionDate = rs.date(4);
                s->projectFee = rs.money(5);
                s->sectionCode = rs.integer(6);
            }
    }
    // The table may be absent from the data file; then no student of the run has a bus place. The
    // hostel and library reads are guarded the same way.
    if (masters::tableExists(cnn, QStringLiteral("Busstudent"))) {
        auto rs = cnn.query(QStringLiteral("SELECT Admissionno, Fromdate, Charge FROM Busstudent WHERE Status <> 0 AND ") + ofRun,
                            {classCode});
        // The first active row met is kept; a further one for the same student is ignored.
        while (rs.next())
            if (StudentToBill *s = find(rs.integer(0)); s && !s->transport)
                s->transport = TransportService{rs.date(1), rs.money(2)};
    }
    if (masters::tableExists(cnn, QStringLiteral("Hostalstudent"))) {
        // A place with no discharge mark counts as still occupied, the same as one marked 0.
        auto rs = cnn.query(QStringLiteral("SELECT Admissionno, Checkindate, Charge, FeeForPeriod, PeriodType FROM Hostalstudent "
                                           "WHERE COALESCE(Discharge, 0) = 0 AND ") + ofRun,
                            {classCode});
        while (rs.next())
            if (StudentToBill *s = find(rs.integer(0)); s && !s->hostel)
                s->hostel = HostelService{rs.date(1), rs.money(2), periodOf(rs, QStringLiteral("FeeForPeriod")), rs.text(4)};
    }
    if (masters::tableExists(cnn, QStringLiteral("Library"))) {
        auto rs = cnn.query(QStringLiteral("SELECT Admissionno, Issuedate, Validupto, Libraryfee, FeeForPeriod, Periodtype "
                                           "FROM Library WHERE ") + ofRun,
                            {classCode});
        while (rs.next())
            if (StudentToBill *s = find(rs.integer(0)))
                s->libraryCards.push_back({rs.date(1), rs.date(2), rs.money(3), periodOf(rs, QStringLiteral("FeeForPeriod")),
                                           rs.text(5)});
    }
    {
        // Takes the fees entered for this month and those entered for no month, which go on the
        // bills of whatever month is run. ofRun starts with the bare column name so that a table
        // alias such as "d." can be set before it.
        auto rs = cnn.query(QStringLiteral("SELECT d.Admissionno, h.Pcode, d.Amount FROM ExtraFees h INNER JOIN ExtraFeesdetail d "
                                           "ON d.Sno = h.Sno WHERE (h.Feemonthno = ? OR COALESCE(h.Feemonthno, 0) = 0) AND d.")
                                + ofRun + QStringLiteral(" ORDER BY h.Sno, d.Lineid"),
                            {feeMonth, classCode});
        while (rs.next())
            if (StudentToBill *s = find(rs.integer(0)))
                s->extraFees.push_back({rs.integer(1), rs.money(2)});
    }
    {
        // The standing discounts of the run's students: a failing read fails the run.
        auto rs = cnn.query(QStringLiteral("SELECT Admissionno, Feeno, Disper, Disamt FROM FeeDiscountmaster WHERE ") + ofRun,
                            {classCode});
        while (rs.next())
            if (StudentToBill *s = find(rs.integer(0)))
                s->discounts.manual.emplace(rs.integer(1), discountRowOf(rs, 2));
    }
    {
        // The staff plan is the same for everyone, so it is read once and copied to each student;
        // GetFeeHeadDiscount looks at it just for the staff ward type.
        const std::map<qint64, DiscountRow> plan = readStaffDiscountRows(cnn);
        for (StudentToBill &s : out)
            s.discounts.staffPlan = plan;
    }
    {
        // One row per student and head with the latest bill date, counting bills of any fee month
        // and class.
        auto rs = cnn.query(QStringLiteral("SELECT b.Admissionno, d.Feeno, max(b.Sdate) FROM StudentFeestruct b "
                                           "INNER JOIN StudentFeestructdetail d ON d.Sno = b.Sno WHERE b.")
                                + ofRun + QStringLiteral(" GROUP BY b.Admissionno, d.Feeno"),
                            {classCode});
        while (rs.next())
            if (StudentToBill *s = find(rs.integer(0)))
                s->lastBillByHead[rs.integer(1)] = rs.date(2);
    }
    {
        // Heads of an admission fee count only while its header row exists, the same rule as in
        // ReadPeriodicHistory.
        auto rs = cnn.query(QStringLiteral("SELECT DISTINCT d.Admissionno, d.Fee FROM AdmissionFeedetail d WHERE EXISTS "
                                           "(SELECT 1 FROM Admissionfee f WHERE f.Admissionno = d.Admissionno) AND d.")
                                + ofRun,
                            {classCode});
        while (rs.next())
            if (StudentToBill *s = find(rs.integer(0)))
                s->admissionFeeHeads.insert(rs.integer(1));
    }
    return out;
}

namespace {

void insertLine(db::Connection &cnn, qint64 sno, const BillLine &l)
{
    cnn.exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, FeeAmt, FeeDiscount, Amount, Paid) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {sno, l.feeno, l.feeAmt, l.discount, l.amount, l.paid});
}

} // namespace

namespace {

// These two leave the student's transaction by exception, so it ends without a commit. They are
// not database errors, which lets the run note the student and go on with the next one.
struct AlreadyBilled {};
struct MovedMeanwhile {};

// The student judged in the transaction that bills her, her admission row held till its
// end (a promotion waits for the bill, or the bill for the promotion): still in the
// class and the section the run read, not left, her ledger account the one read and on
// file. False: she is not to be billed.
bool holdStudentForBill(db::Connection &cnn, const StudentToBill &student, qint64 classCode)
{
    // The update sets the number to itself: no data changes, but the row is locked and the count
    // of rows tells whether the conditions still hold. Reading them with a SELECT would leave room
    // for a promotion between the check and the bill.
    return cnn.exec(QStringLiteral("UPDATE Admission SET Admissionno = Admissionno WHERE Admissionno = ? AND Classcode = ? "
                                   "AND COALESCE(Sectioncode, 0) = ? AND COALESCE(Transfer, 0) = 0 AND Pcode = ? AND Pcode > 0 "
                                   "AND EXISTS (SELECT 1 FROM Party p WHERE p.Pcode = Admission.Pcode)"),
                    {student.admissionNo, classCode, student.sectionCode, student.account})
        > 0;
}

// Where a student not billed stands now, in words: "PUPIL 4 moved to UKG meanwhile: not
// billed".
QString movedWords(db::Connection &cnn, const StudentToBill &student, qint64 classCode)
{
    auto rs = cnn.query(QStringLiteral("SELECT a.Studentname, COALESCE(a.Transfer, 0), a.Classcode, c.Class, "
                                       "COALESCE(a.Sectioncode, 0), s.[Section] FROM Admission a "
                                       "LEFT JOIN Class c ON c.Classcode = a.Classcode "
                                       "LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode WHERE a.Admissionno = ?"),
                        {student.admissionNo});
    // The name as it stands now is preferred, then the one the run read, then the admission
    // number, so the message has something to call her by.
    QString name = student.name.trimmed();
    if (!rs.next()) {
        if (name.isEmpty())
            name = QString::number(student.admissionNo);
        return name + QStringLiteral(" left the school meanwhile: not billed");
    }
    if (!rs.text(0).trimmed().isEmpty())
        name = rs.text(0).trimmed();
    if (name.isEmpty())
        name = QString::number(student.admissionNo);
    // The reasons are tried in the order left, class, section. When none applies, what remains of
    // the conditions in holdStudentForBill is the ledger account, which is what the last return
    // says.
    QString where;
    if (rs.integer(1) != 0)
        where = QStringLiteral("left the school");
    else if (rs.integer(2) != classCode)
        where = QStringLiteral("moved to ") + (rs.text(3).trimmed().isEmpty() ? QStringLiteral("another class") : rs.text(3).trimmed());
    else if (rs.integer(4) != student.sectionCode)
        where = QStringLiteral("moved to section ") + (rs.text(5).trimmed().isEmpty() ? QStringLiteral("none") : rs.text(5).trimmed());
    else
        return name + QStringLiteral(" has no ledger account: not billed");
    return name + QLatin1Char(' ') + where + QStringLiteral(" meanwhile: not billed");
}

} // namespace

QString unsetFeeAccountRefusal(const BillSettings &settings, const StudentToBill &student)
{
    const QString who = student.name.trimmed().isEmpty() ? QString::number(student.admissionNo) : student.name.trimmed();
    QString setting = QStringLiteral("Fee");
    QString what = QStringLiteral("Fees");
    // Names the first service the student has whose head is unset, in the order bus, hostel,
    // library. When none fits, for example because a grid line itself has no head, the general
    // words "Fee" and "Fees" stand.
    if (student.transport && settings.transportHead <= 0) {
        setting = QStringLiteral("Transport Fee");
        what = QStringLiteral("Bus Place");
    } else if (student.hostel && settings.hostelHead <= 0) {
        setting = QStringLiteral("Hostal Fee");
        what = QStringLiteral("Hostel Place");
    } else if (!student.libraryCards.empty() && settings.libraryHead <= 0) {
        setting = QStringLiteral("Library Fee");
        what = QStringLiteral("Library Card");
    }
    // One call with three texts fills the places in a single pass, so a "%1" inside a student's
    // name is not taken for a place.
    return QStringLiteral("No %1 Account In School Settings: The %2 Of %3 Cannot Be Billed ???").arg(setting, what, who);
}

// Checks the whole run, then stores the bills student by student. Bills already stored stay when a
// later one fails: the error ends the run and the outcome names what was done. A student with
// nothing to bill, already billed or moved is noted and the run goes on.
RunOutcome saveDemandBillRun(db::Connection &cnn, const BillSettings &settings, const RunRequest &request,
                             const std::vector<StudentToBill> &students, const RunProgress &progress)
{
    RunOutcome out;
    // The run's date and fees are checked once, before any bill: a refused run writes
    // nothing and gives back nothing it did not hold.
    out.error = common::documentDateRefusal(request.billDate, cnn);
    for (const BillGridLine &l : request.lines)
        if (out.error.isEmpty())
            out.error = common::amountRefusal(l.feeAmt, true, true);
    // A bus place, hostel place or library card whose fee account the settings leave
    // empty would make a line of no fee head, which no receipt could pay: the run is
    // refused before any bill, in words that name the setting.
    for (const StudentToBill &student : students) {
        if (!out.error.isEmpty())
            break;
        const BillDraft bill = buildDemandBill(settings, student, request.lines, request.billDate, request.vehicle);
        for (const BillLine &l : bill.lines)
            if (l.feeno <= 0) {
                out.error = unsetFeeAccountRefusal(settings, student);
                break;
            }
    }
    // Leaves before held takes the screen's number over, so a refused run does not release it.
    if (!out.error.isEmpty())
        return out;
    qint64 held = request.firstNumber.value_or(0); // the number this desktop holds; 0: none
    // The search for a free number starts after the last bill stored, so a long run does not try
    // its own numbers again.
    qint64 lastTried = 0;
    qint64 dropHold = 0; // a held number to give up after the student's transaction; 0: none
    const int total = int(students.size());
    int done = 0;
    for (const StudentToBill &student : students) {
        const BillDraft bill = buildDemandBill(settings, student, request.lines, request.billDate, request.vehicle);
        // Every line may be within the limit while their sum is not, so the totals are checked as
        // well. A refusal here comes after earlier bills were stored, and they stay.
        for (const Money m : {bill.total, bill.gross})
            if (out.error.isEmpty())
                out.error = common::amountRefusal(m, true, true);
        if (!out.error.isEmpty())
            break;
        // No transaction is opened and no number is used for a student with nothing to bill.
        if (bill.lines.empty()) {
            out.noLines.push_back(student.admissionNo);
        } else {
            qint64 sno = 0;
            // Remembered so that the comparison after the save can tell a commit lost on this
            // student from one reported earlier.
            const quint64 lostBefore = db::lostCommitNews().serial;
            try {
                // The student's bill in a transaction of its own, run again when it met
                // another desktop's save.
                db::retrying(cnn, [&] {
                    db::Transaction tx(cnn);
                    // Comes before the number and the bill, so a student who moved uses up
                    // neither, and the lock then covers the writes that follow.
                    if (!holdStudentForBill(cnn, student, request.classCode))
                        throw MovedMeanwhile{};
                    // The bill's number by the rule of every maker of bills: the number the
                    // screen holds for the run's first bill, else the next free one; a number
                    // stored meanwhile by another desktop sends the bill on to the next.
                    qint64 passedOver = 0;
                    common::NumberedRow row{
                        .keyColumn = QStringLiteral("Sno"),
                        .table = kBillTable,
                        .held = held,
                        .after = lastTried,
                        .insert =
                            [&](qint64 n) {
                                // Called with the number to try, so the number has to come from
                                // the argument and not from held. The bill starts with nothing
                                // paid and with a fresh change stamp, which billChangedSinceShown
                                // later compares.
                                cnn.exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, "
                                                        "Duedate, Nitems, Total, Discount, Gross, Paid, Remarks, Changestamp) "
                                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                                         {n, request.billDate, student.admissionNo, request.classCode, request.feeMonth,
                                          dateOrNull(request.dueDate), qint64(bill.lines.size()), bill.total, bill.discount,
                                          bill.gross, textOrNull(request.remarks), db::newChangeStamp()});
                            },
                        .clashOnAnotherKey =
                            [&] {
                                // Billed for the month meanwhile: this student alone is rolled back and named.
                                if (cnn.query(QStringLiteral("SELECT 1 FROM StudentFeestruct WHERE Admissionno = ? AND Feemonth = ?"),
                                              {student.admissionNo, request.feeMonth})
                                        .next())
                                    throw AlreadyBilled{};
                            },
                    };
                    // The guard runs on success and on an exception, but while the transaction is
                    // still open. It therefore just notes the number, and ReleaseReservation is
                    // called after retrying has returned. Clearing held keeps a further attempt
                    // from trying the same number again.
                    const auto givenUp = qScopeGuard([&] {
                        // Given up once this transaction is over, whatever its end.
                        if (passedOver != 0) {
                            dropHold = passedOver;
                            held = 0;
                        }
                    });
                    sno = common::InsertUnderFreeNumber(cnn, row, &passedOver);
                    // The lines carry the bill's number, so they can be written only after the
                    // header has found its own.
                    for (const BillLine &l : bill.lines)
                        insertLine(cnn, sno, l);
                    common::WriteUserLog(cnn, QString::fromLatin1(kDemandBillRecordType), sno, common::UserLogAction::Created);
                    // Posted before the commit, so that bill and ledger line stand or fall
                    // together.
                    postBillLine(cnn, student.account, sno, request.billDate, bill.gross, request.feeMonthName);
                    tx.commit();
                });
                // Done after the commit and not inside the retried work: an attempt that is rolled
                // back must not count as a stored bill, and until then the held number may still
                // be needed. Later bills take the next free number.
                held = 0;
                lastTried = sno;
                out.billNumbers.push_back(sno);
                out.billedStudents.push_back(student.admissionNo);
            } catch (const AlreadyBilled &) {
                // This student alone is rolled back and named.
                out.alreadyBilled << (student.name.isEmpty() ? QString::number(student.admissionNo) : student.name);
            } catch (const MovedMeanwhile &) {
                try {
                    out.movedMeanwhile << movedWords(cnn, student, request.classCode);
                } catch (const db::Error &e) {
                    out.error = e.message();
                }
            } catch (const db::Error &e) {
                out.error = e.message();
            }
            // A new serial with the loss at the commit itself means the bill may or may not be
            // stored. It is reported apart, with its number, and is not listed among the stored
            // bills unless the work above came to its end.
            if (const db::LostCommitNews news = db::lostCommitNews(); news.serial != lostBefore && news.atCommit)
                out.cut = RunOutcome::CutBill{sno, student.admissionNo, student.name};
            if (dropHold != 0) {
                common::ReleaseReservation(kBillTable, QString::number(dropHold), cnn);
                dropHold = 0;
            }
            if (!out.error.isEmpty())
                break;
        }
        // Counts the students looked at, billed or not, so the progress reaches the total.
        ++done;
        if (progress && !progress(done, total, out.standing())) {
            // A stop asked for after the last student leaves nothing undone and is not reported as
            // cancelled: 30 of 30 is complete, 29 of 30 is cancelled.
            out.cancelled = done < total;
            break;
        }
    }
    // The screen's number is still held when no bill took it, for example when no student had
    // anything to bill, and is given back here.
    if (held != 0)
        common::ReleaseReservation(kBillTable, QString::number(held), cnn);
    return out;
}

// ---- a stored bill ------------------------------------------------------------------------------------

// Every line of the bill, also one whose fee head is no longer kept (empty particulars):
// a modify rewrites the lines shown, so none may be left out of them.
StoredBill loadDemandBill(db::Connection &cnn, qint64 sno)
{
    StoredBill b;
    b.sno = sno;
    // Header and lines come from two queries; without one snapshot a save in between could give an
    // old header with new lines. Inside a caller's transaction no snapshot is opened.
    std::optional<db::ReadSnapshot> moment; // the bill and its lines of one moment
    if (!cnn.inTransaction())
        moment.emplace(cnn);
    auto rs = cnn.query(QStringLiteral("SELECT b.Sdate, b.Admissionno, a.Studentname, a.Pcode, b.Classcode, c.Class, b.Feemonth, "
                                       "m.FeeMonthname, b.Duedate, b.Nitems, b.Total, b.Discount, b.Gross, b.Paid, b.Remarks, "
                                       "COALESCE(b.Changestamp, 0) FROM StudentFeestruct b LEFT JOIN Admission a ON a.Admissionno = b.Admissionno "
                                       "LEFT JOIN Class c ON c.Classcode = b.Classcode "
                                       "LEFT JOIN FeeMonth m ON m.FeeMonthno = b.Feemonth WHERE b.Sno = ?"),
                        {sno});
    // found keeps its default, which is how the caller learns that there is no such bill.
    if (!rs.next())
        return b;
    b.found = true;
    b.sdate = rs.date(0);
    b.admissionNo = rs.integer(1);
    b.studentName = rs.text(2);
    b.account = rs.integer(3);
    b.classCode = rs.integer(4);
    b.className = rs.text(5);
    b.feeMonth = rs.integer(6);
    b.feeMonthName = rs.text(7);
    b.dueDate = rs.date(8);
    b.nitems = int(rs.integer(9));
    b.total = rs.money(10);
    b.discount = rs.money(11);
    b.gross = rs.money(12);
    b.paid = rs.money(13);
    b.remarks = rs.text(14);
    b.stamp = rs.integer(15);
    // Ordered as in linePaid, because modifyBill compares the paid amounts shown with the stored
    // ones place by place.
    auto ls = cnn.query(QStringLiteral("SELECT d.Feeno, p.Pname, d.FeeAmt, d.FeeDiscount, d.Amount, d.Paid "
                                       "FROM StudentFeestructdetail d LEFT JOIN Party p ON p.Pcode = d.Feeno "
                                       "WHERE d.Sno = ? ORDER BY d.Lineid"),
                        {sno});
    while (ls.next())
        b.lines.push_back({ls.integer(0), ls.text(1), ls.money(2), ls.money(3), ls.money(4), ls.money(5)});
    return b;
}

namespace {

// Locks the bill for the rest of the transaction in the order every writer of a bill's
// paid amounts takes it: its lines, then its header (a receipt pays the lines, then the
// header). A receipt writes the lines it pays one by one in an order of its own, so this
// gives way to a receipt that is writing the bill at that moment (db::GivingWay: the
// receipt goes on, and the caller's retrying() locks the bill again after it), and never
// keeps one waiting on it. PostgreSQL: the rows; SQLite holds the write lock once
// anything is written, so the touch takes it at once. False when there is no such bill.
bool lockBill(db::Connection &cnn, qint64 sno)
{
    const db::GivingWay way(cnn);
    cnn.exec(QStringLiteral("UPDATE StudentFeestructdetail SET Sno = Sno WHERE Sno = ?"), {sno});
    // The header's count decides, so a bill that has no lines is still found.
    return cnn.exec(QStringLiteral("UPDATE StudentFeestruct SET Sno = Sno WHERE Sno = ?"), {sno}) > 0;
}

// Whether the locked bill is still the one a screen showed with `shownStamp` (none: not
// judged); else the refusal.
std::optional<QString> billChangedSinceShown(db::Connection &cnn, qint64 sno, std::optional<qint64> shownStamp)
{
    if (!shownStamp)
        return std::nullopt;
    // A bill stored without a stamp reads as 0 here and in loadDemandBill, so it compares equal as
    // long as nobody has stamped it.
    const qint64 stored =
        cnn.scalar(QStringLiteral("SELECT COALESCE(Changestamp, 0) FROM StudentFeestruct WHERE Sno = ?"), {sno}).toLongLong();
    if (stored == *shownStamp)
        return std::nullopt;
    return db::changedOnAnotherDesktop(QStringLiteral("Demand Bill %1").arg(sno));
}

std::vector<Money> linePaid(db::Connection &cnn, qint64 sno)
{
    std::vector<Money> out;
    auto rs = cnn.query(QStringLiteral("SELECT Paid FROM StudentFeestructdetail WHERE Sno = ? ORDER BY Lineid"), {sno});
    while (rs.next())
        out.push_back(rs.money(0));
    return out;
}

// The modify in one transaction: the bill locked (its lines, then its header), checked
// against what was shown, its lines written in place (rewriteBillLines: a receipt that
// waits for one of them then writes it as modified) and its header and ledger line
// written again.
BillOutcome modifyBill(db::Connection &cnn, const ModifyRequest &request)
{
    BillOutcome out;
    const QString no = QString::number(request.sno);
    {
        // The early returns below leave without a commit, so the locks go and nothing is changed.
        db::Transaction tx(cnn);
        if (!lockBill(cnn, request.sno)) {
            out.status = BillOutcome::Refused;
            out.message = QStringLiteral("Demand Bill No ") + no + QStringLiteral(" Not Found ???");
            return out;
        }
        // Read after the lock, so the paid amount judged here is the one that holds until the
        // commit. The account is the one the student has now, which the ledger line below is
        // posted to.
        auto rs = cnn.query(QStringLiteral("SELECT b.Paid, a.Pcode FROM StudentFeestruct b LEFT JOIN Admission a "
                                           "ON a.Admissionno = b.Admissionno WHERE b.Sno = ?"),
                            {request.sno});
        rs.next();
        const Money paid = rs.money(0);
        const qint64 account = rs.integer(1);
        if (const auto why = billChangedSinceShown(cnn, request.sno, request.stampWhenShown)) {
            out.status = BillOutcome::Refused;
            out.message = *why;
            return out;
        }
        // A receipt saved since the screen was filled shows up as a different amount on the header
        // or on a line. Both are compared, since an amount moved from one line to another leaves
        // the header's sum the same.
        if (paid != request.paidWhenShown || linePaid(cnn, request.sno) != request.linePaidWhenShown) {
            out.status = BillOutcome::Refused;
            out.message = QStringLiteral("Demand Bill Changed On Another Desktop ???");
            return out;
        }
        // The lines kept are written in place with what receipts paid on them.
        std::vector<BillLine> lines;
        Money total, discount, gross;
        // The header's totals are summed from the lines of the request, so they agree with what
        // rewriteBillLines stores.
        for (const BillGridLine &g : request.lines) {
            lines.push_back({g.feeno, g.feeAmt, g.discount, g.amount, g.paid});
            total = total + g.feeAmt;
            discount = discount + g.discount;
            gross = gross + g.amount;
        }
        // False means a receipt has paid more than the new lines would allow; no line has been
        // altered at that point.
        if (!rewriteBillLines(cnn, request.sno, lines)) {
            out.status = BillOutcome::Refused;
            out.message = QStringLiteral("Cannot Remove ! Fee Receipt Exists ???\rFirst Remove Receipt Against It !!!");
            return out;
        }
        // An empty due date or blank remarks leave the stored ones as they are. Paid is not set
        // here, because it belongs to the receipts.
        cnn.exec(QStringLiteral("UPDATE StudentFeestruct SET Sdate = ?, Duedate = COALESCE(?, Duedate), Nitems = ?, Total = ?, "
                                "Discount = ?, Gross = ?, Remarks = COALESCE(?, Remarks) WHERE Sno = ?"),
                 {request.billDate, dateOrNull(request.dueDate), qint64(request.lines.size()), total, discount, gross,
                  textOrNull(request.remarks), request.sno});
        // The new stamp makes a screen that still shows the old bill fail billChangedSinceShown
        // when it tries to save or delete.
        db::stampChange(cnn, QStringLiteral("StudentFeestruct"), QStringLiteral("Sno = ?"), {request.sno});
        postBillLine(cnn, account, request.sno, request.billDate, gross, request.feeMonthName);
        common::WriteUserLog(cnn, QString::fromLatin1(kDemandBillRecordType), request.sno, common::UserLogAction::Modified);
        tx.commit();
        out.status = BillOutcome::Done;
    }
    return out;
}

} // namespace

// Pairs the wanted lines with the stored ones by fee head and, within a head, by order, so that a
// kept row keeps its Lineid and what was paid on it. Stored heads 7, 7, 9 and wanted 7, 9, 4: the
// first 7 and the 9 are updated, the second 7 is deleted, and 4 is inserted.
bool rewriteBillLines(db::Connection &cnn, qint64 sno, const std::vector<BillLine> &wanted)
{
    db::takeForChange(cnn, QStringLiteral("StudentFeestructdetail"), QStringLiteral("Sno"), QStringLiteral("Sno = ?"), {sno});
    struct Stored {
        qint64 lineId = 0;
        Money paid;
        // Points into the caller's list, which outlives this call; null marks a stored line that
        // is no longer wanted.
        const BillLine *wanted = nullptr;
    };
    std::map<qint64, std::vector<Stored>> byHead;
    {
        auto rs = cnn.query(QStringLiteral("SELECT Lineid, Feeno, COALESCE(Paid, 0) FROM StudentFeestructdetail WHERE Sno = ? "
                                           "ORDER BY Lineid"),
                            {sno});
        while (rs.next())
            byHead[rs.integer(1)].push_back({rs.integer(0), rs.money(2), nullptr});
    }
    std::map<qint64, std::size_t> matched;
    std::vector<const BillLine *> added;
    for (const BillLine &l : wanted) {
        std::vector<Stored> &stored = byHead[l.feeno];
        std::size_t &k = matched[l.feeno];
        // matched counts how many stored lines of this head are taken. When they run out, or the
        // head was not stored at all and its list is empty, the line is a new one.
        if (k < stored.size())
            stored[k++].wanted = &l;
        else
            added.push_back(&l);
    }
    // The whole bill is checked before the first write, so a refusal leaves the lines as they
    // were. A kept line may not fall below what was paid on it (300.00 paid, new amount 250.00:
    // refused), and a dropped line must have nothing paid.
    for (const auto &[head, stored] : byHead)
        for (const Stored &s : stored)
            if (s.wanted ? s.paid > s.wanted->amount : !s.paid.isZero())
                return false;
    for (const auto &[head, stored] : byHead)
        for (const Stored &s : stored) {
            // Paid is left out of the update, so the receipts' amount on the line survives the
            // modify.
            if (s.wanted)
                cnn.exec(QStringLiteral("UPDATE StudentFeestructdetail SET FeeAmt = ?, FeeDiscount = ?, Amount = ? WHERE Lineid = ?"),
                         {s.wanted->feeAmt, s.wanted->discount, s.wanted->amount, s.lineId});
            else
                cnn.exec(QStringLiteral("DELETE FROM StudentFeestructdetail WHERE Lineid = ?"), {s.lineId});
        }
    // A new line starts unpaid, whatever paid amount came with the request.
    for (const BillLine *l : added)
        insertLine(cnn, sno, {l->feeno, l->feeAmt, l->discount, l->amount, Money()});
    return true;
}

BillOutcome modifyDemandBill(db::Connection &cnn, const ModifyRequest &request)
{
    // A refusal comes back as the outcome of modifyBill; a database error that outlasts the
    // retries is turned into Failed with its message, so the caller needs no handler of its own.
    try {
        // Run again when it met another desktop's save.
        return db::retrying(cnn, [&] { return modifyBill(cnn, request); });
    } catch (const db::Error &e) {
        return {BillOutcome::Failed, e.message()};
    }
}

bool BillHasReceipts(db::Connection &cnn, qint64 sno)
{
    // Type is compared without regard to case or surrounding blanks; details of other types may
    // carry the same number for something else.
    return cnn.query(QStringLiteral("SELECT 1 FROM Moneydetail WHERE Tono = ? AND upper(trim(Type)) = 'M'"), {sno}).next();
}

namespace {

// Inside the caller's transaction. Refused: the message; NotFound: an empty message.
BillOutcome deleteOne(db::Connection &cnn, qint64 sno, std::optional<qint64> shownStamp = std::nullopt)
{
    BillOutcome out;
    // Set first so that the early returns need to add just their message; Done is set after the
    // last write.
    out.status = BillOutcome::Refused;
    if (!lockBill(cnn, sno)) {
        out.message = QStringLiteral("Demand Bill No ") + QString::number(sno) + QStringLiteral(" Not Found ???");
        return out;
    }
    if (const auto why = billChangedSinceShown(cnn, sno, shownStamp)) {
        out.message = *why;
        return out;
    }
    if (BillHasReceipts(cnn, sno)) {
        out.message = QStringLiteral("Cannot Remove ! Bill Receipts Exists ???\rFirst Remove Receipts Against It !!!");
        return out;
    }
    // A second test, by amount: it also stops a bill on which something is paid, on the header or
    // on one line, though no receipt detail of type M names it.
    if (cnn.query(QStringLiteral("SELECT 1 FROM StudentFeestruct WHERE Sno = ? AND Paid <> 0 UNION ALL "
                                 "SELECT 1 FROM StudentFeestructdetail WHERE Sno = ? AND Paid <> 0"),
                  {sno, sno})
            .next()) {
        out.message = QStringLiteral("Cannot Remove ! Bill Receipts Exists ???\rFirst Remove Receipts Against It !!!");
        return out;
    }
    // Must come before the deletes, while the header and its lines are still there to be saved.
    // PostDemandBillLedgerLine writes the ledger line anew when the bill is restored.
    common::SaveToRecycleBin(cnn, {QString::fromLatin1(kDemandBillLocation), QString::number(sno), QStringLiteral("Sno"), 1,
                                   QStringLiteral("StudentFeestruct"),
                                   {{QStringLiteral("StudentFeestructdetail"), QStringLiteral("Sno"), 1, {}}}});
    accounts::removeReference(cnn, demandBillReference(sno));
    // Lines before the header, the order in which lockBill took them.
    cnn.exec(QStringLiteral("DELETE FROM StudentFeestructdetail WHERE Sno = ?"), {sno});
    cnn.exec(QStringLiteral("DELETE FROM StudentFeestruct WHERE Sno = ?"), {sno});
    common::WriteUserLog(cnn, QString::fromLatin1(kDemandBillRecordType), sno, common::UserLogAction::Deleted);
    out.status = BillOutcome::Done;
    return out;
}

// One bill deleted in a transaction of its own, run again when it met another desktop's
// save.
BillOutcome deleteBill(db::Connection &cnn, qint64 sno, std::optional<qint64> shownStamp = std::nullopt)
{
    return db::retrying(cnn, [&] {
        db::Transaction tx(cnn);
        BillOutcome out = deleteOne(cnn, sno, shownStamp);
        // A refused bill leaves without a commit, which gives its locks back at once.
        if (out.status == BillOutcome::Done)
            tx.commit();
        return out;
    });
}

} // namespace

// The stamp is the one the screen showed; without it the bill is deleted as it stands, provided no
// receipt is against it.
BillOutcome deleteDemandBill(db::Connection &cnn, qint64 sno, std::optional<qint64> shownStamp)
{
    try {
        return deleteBill(cnn, sno, shownStamp);
    } catch (const db::Error &e) {
        return {BillOutcome::Failed, e.message()};
    }
}

std::vector<BillRow> listBillsForDeletion(db::Connection &cnn, qint64 classCode, qint64 feeMonth)
{
    std::vector<BillRow> out;
    // The left join keeps a bill whose student row is gone in the list, so that it can still be
    // deleted. Bills are found by the class stored on them, not by the student's present class.
    auto rs = cnn.query(QStringLiteral("SELECT b.Sno, b.Sdate, a.Studentname, a.Rollno, b.Gross, b.Duedate, a.Pcode "
                                       "FROM StudentFeestruct b LEFT JOIN Admission a ON a.Admissionno = b.Admissionno "
                                       "WHERE b.Classcode = ? AND b.Feemonth = ? ORDER BY b.Sno, b.Sdate"),
                        {classCode, feeMonth});
    while (rs.next())
        out.push_back({rs.integer(0), rs.date(1), rs.text(2), rs.text(3), rs.money(4), rs.date(5), rs.integer(6)});
    return out;
}

// Each bill has its own transaction: one with receipts, or one that is gone, goes to held and the
// rest continue, while a database error ends the loop. Bills deleted before the error stay deleted
// and are listed.
BulkDeleteOutcome deleteDemandBills(db::Connection &cnn, const std::vector<qint64> &snos)
{
    BulkDeleteOutcome out;
    for (qint64 sno : snos) {
        try {
            // No stamp is given, so a bill modified since the list was shown is deleted all the
            // same; the receipt checks still apply.
            const BillOutcome one = deleteBill(cnn, sno);
            if (one.status == BillOutcome::Done)
                out.deleted.push_back(sno);
            else
                out.held.push_back(sno);
        } catch (const db::Error &e) {
            out.error = e.message();
            break;
        }
    }
    return out;
}

std::vector<UnbilledStudent> ListUnbilledStudents(db::Connection &cnn, qint64 classCode, qint64 feeMonth)
{
    std::vector<UnbilledStudent> out;
    // A bill for the month counts whatever class it was made in, so a pupil who changed class
    // after being billed is not offered again. Pupils who have left are skipped, and a missing
    // section sorts as an empty name.
    auto rs = cnn.query(QStringLiteral("SELECT a.Admissionno, a.Studentname, a.Fathername, a.Registrationno, s.[Section], a.Rollno, "
                                       "a.Pcode, a.Wardtype, (SELECT p.Amount FROM ProjectFeePlan p WHERE p.ProjectType = "
                                       "a.Projecttype AND p.Classcode = a.Classcode) FROM Admission a LEFT JOIN [Section] s "
                                       "ON s.Sectioncode = a.Sectioncode WHERE a.Classcode = ? AND COALESCE(a.Transfer, 0) = 0 "
                                       "AND NOT EXISTS (SELECT 1 FROM StudentFeestruct b WHERE b.Admissionno = a.Admissionno "
                                       "AND b.Feemonth = ?) ORDER BY COALESCE(s.[Section], ''), a.Rollno, a.Studentname"),
                        {classCode, feeMonth});
    while (rs.next())
        out.push_back({rs.integer(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.integer(6),
                       rs.text(7).trimmed(), rs.money(8)});
    return out;
}

void registerDemandBillRestore()
{
    // The bills a monthly fee receipt made come back with it under their own numbers.
    for (const char *table : {"StudentFeestruct", "StudentFeestructdetail"})
        common::addRestoreKeyName(QString::fromLatin1(table), QStringLiteral("Bill No."));
    // A restored bill's ledger line comes back with it, at the bill's Gross.
    common::addRestoreStep(QStringLiteral("StudentFeestruct"), [](db::Connection &cnn, const common::RecycleEntry &entry) {
        // Runs for the header table alone; the lines need no step, because the posting takes its
        // amount from the header's Gross.
        PostDemandBillLedgerLine(cnn, entry.recordNo.toLongLong());
    });
}

// Rebuilds the ledger line from the stored bill instead of keeping a copy of it. The account and
// the month's name are looked up as they are now, so they may differ from those at the time of the
// deletion.
void PostDemandBillLedgerLine(db::Connection &cnn, qint64 sno)
{
    auto rs = cnn.query(QStringLiteral("SELECT b.Sdate, b.Gross, a.Pcode, m.FeeMonthname FROM StudentFeestruct b "
                                       "LEFT JOIN Admission a ON a.Admissionno = b.Admissionno "
                                       "LEFT JOIN FeeMonth m ON m.FeeMonthno = b.Feemonth WHERE b.Sno = ?"),
                        {sno});
    // Without a stored bill there is nothing to post, and the call ends quietly.
    if (!rs.next())
        return;
    postBillLine(cnn, rs.integer(2), sno, rs.date(0), rs.money(1), rs.text(3));
}

} // namespace raridi::fees
