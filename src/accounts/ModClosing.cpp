#include "accounts/ModClosing.h"

#include "accounts/DocumentPostings.h"
#include "accounts/Postings.h"
#include "accounts/cashbooks/CashBook.h"
#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/DataFileCopies.h"
#include "common/OneTimeChanges.h"
#include "common/SaveLock.h"
#include "common/ProgramRelease.h"
#include "common/ShortNames.h"
#include "common/StartupHooks.h"
#include "common/StructureCheck.h"
#include "common/UserLog.h"
#include "db/Schema.h"
#include "platform/ComputerName.h"
#include "ui/Msg.h"
#include "users/Rights.h"

#include <algorithm>
#include <QDateTime>
#include <QSet>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace raridi::accounts {

namespace {

ClosingStepSeam &stepSeam()
{
    static ClosingStepSeam seam;
    return seam;
}

void passed(ClosingStep step)
{
    if (stepSeam())
        stepSeam()(step);
}

// The tables the new year starts without, in the order they are emptied.
const char *const kClearedTables[] = {
    "Voucherdetail", "Voucher", "Userlog", "Transfer", "Timetable", "Timetabledetail",
    "Studentfeestructdetail", "Studentfeestruct", "SAttendancedetail", "SAttendance", "Saledetail", "Sale",
    "Resultrank", "Resultdetail", "Result", "Purchasedetail", "Purchase", "Promotiondetail", "Promotion",
    "Moneydetail1", "Moneydetail", "Money", "Leavesanction", "Holiday", "EmpWorkdetail", "EmpWork",
    "EmpMonthlyAttendancedetail", "EmpMonthlyAttendance", "EmpDropout", "EmpAttendancedetail", "EmpAttendance",
    "ClassFeeStruct", "ClassFeeStructdetail", "BookReturndetail", "BookReturn", "BookIssuedetail", "BookIssue",
    "OpFee", "OpFeedetail", "OpLibIsuue", "CashBookDay", "CashBookKept", "Openingtakenout", "Openingrenumbered",
};
const char *const kLastCleared = "Openingbalance";

QString ref(const QString &name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

bool hasTable(const db::Catalogue &cat, const char *name) { return cat.table(QString::fromLatin1(name)) != nullptr; }
bool hasColumn(const db::Catalogue &cat, const char *table, const char *column)
{
    const db::TableInfo *t = cat.table(QString::fromLatin1(table));
    return t && t->column(QString::fromLatin1(column));
}

// The sums of the ledger lines of the accounts chosen by `where` (over Party p).
struct Balance {
    qint64 account = 0;
    Money credit;
    Money debit;
};

std::vector<Balance> balancesOf(db::Connection &closing, const QString &where)
{
    std::vector<Balance> out;
    auto rs = closing.query(QStringLiteral("SELECT p.Pcode AS Pcode, SUM(v.Cramount) AS Tcr, SUM(v.Dramount) AS Tdr "
                                           "FROM Party p LEFT JOIN Voucherdetail v ON v.Pcode = p.Pcode WHERE ")
                            + where + QStringLiteral(" GROUP BY p.Pcode ORDER BY p.Pcode"));
    out.reserve(size_t(rs.rowCount()));
    while (rs.next())
        out.push_back({rs.integer("Pcode"), rs.money("Tcr"), rs.money("Tdr")});
    return out;
}

// Credit and debit openings of a balance: the larger side less the other.
std::pair<Money, Money> netOf(Money credit, Money debit)
{
    if (credit > debit)
        return {credit - debit, Money()};
    if (debit > credit)
        return {Money(), debit - credit};
    return {Money(), Money()};
}

void carryBalances(db::Connection &closing, const Date &opening, db::Connection &newYear, const QString &where)
{
    const std::vector<Balance> balances = balancesOf(closing, where);
    if (balances.empty())
        return;
    for (const Balance &b : balances) {
        const auto [cr, dr] = netOf(b.credit, b.debit);
        if (cr != Money() || dr != Money())
            PostOpeningBalanceLine(newYear, b.account, cr, dr, opening);
    }
    db::Batch fields(newYear, QStringLiteral("UPDATE Party SET Cropening = ?, Dropening = ? WHERE Pcode = ?"));
    for (const Balance &b : balances) {
        const auto [cr, dr] = netOf(b.credit, b.debit);
        fields.add({cr, dr, b.account});
    }
    fields.finish();
}

// Rows of a query on the closing year into a table of the new file, column by column.
qint64 carryRows(db::Connection &closing, const QString &select, const db::Params &params, db::Connection &newYear,
                 const QString &table, const QStringList &columns)
{
    auto rs = closing.query(select, params);
    if (rs.rowCount() == 0)
        return 0;
    QStringList cols, marks;
    for (const QString &c : columns) {
        cols << ref(c);
        marks << QStringLiteral("?");
    }
    db::Batch rows(newYear, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    db::Params values(size_t(columns.size()));
    while (rs.next()) {
        for (int i = 0; i < int(columns.size()); ++i)
            values[size_t(i)] = db::Param::fromVariant(rs.value(i));
        rows.add(values);
    }
    return rows.finish();
}

// The accounts that each balance step carries. Account 1 is the cash account: only
// the cash step carries it, whatever its group.
const char *const kStudentAccounts = "COALESCE(p.Acctype, 0) = 2 AND p.Pcode <> 1";
const char *const kPartyAccounts = "COALESCE(p.Acctype, 0) NOT IN (2, 6, 3, 12, 11) AND p.Pcode <> 1";
const char *const kEmployeeAccounts = "COALESCE(p.Acctype, 0) IN (3, 12) AND p.Pcode <> 1";

// A bill carried: still owed on its own Paid, with lines and a student on file.
const char *const kOpenBill = "COALESCE(f.Gross, 0) > COALESCE(f.Paid, 0) "
                              "AND EXISTS (SELECT 1 FROM StudentFeestructdetail d2 WHERE d2.Sno = f.Sno) "
                              "AND EXISTS (SELECT 1 FROM Admission a WHERE a.Admissionno = f.Admissionno)";

// Why the closing failed, for its message. A full disk or a lost server is said as the
// whole-file tools say it, in the clerk's words (common::toolFailureWords: the closing
// year is only read, and the new year's file goes again); the other failures are the
// closing's own words.
QString failureText(const std::exception &e, const db::ConnectionInfo &closingYear)
{
    if (auto *d = dynamic_cast<const db::Error *>(&e)) {
        if (dynamic_cast<const db::DiskFull *>(d) || dynamic_cast<const db::ConnectionLost *>(d))
            return common::toolFailureWords(closingYear, {QStringLiteral("the new year's data file could not be made")}, d,
                                            QStringLiteral("close the year again"));
        return d->message();
    }
    return QString::fromLocal8Bit(e.what());
}

// The mark of a new year being made: a row of the organisation database's XXX, written
// before the new year's file is made and removed in the transaction that adds the year
// to the organisation list. Its Cn is no desktop's, so that no clearing of a desktop's
// ended holds takes it; Name is the desktop that made it.
const char *const kBeingMadeMark = "(YEAR BEING MADE)";

QString beingMadeKey(const QString &name) { return QStringLiteral("CLOSING ") + name.trimmed().toUpper(); }

bool markedBeingMade(db::Connection &main, const QString &name)
{
    return main.query(QStringLiteral("SELECT 1 FROM XXX WHERE Sno = ?"), {beingMadeKey(name)}).next();
}

void markBeingMade(db::Connection &main, const QString &name)
{
    if (markedBeingMade(main, name))
        return;
    main.exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Name) VALUES (?, 'Master', 'Datafile', ?, ?, ?)"),
              {beingMadeKey(name), name.trimmed().toUpper(), QString::fromLatin1(kBeingMadeMark), platform::computerName()});
}

void dropBeingMadeMark(db::Connection &main, const QString &name)
{
    main.exec(QStringLiteral("DELETE FROM XXX WHERE Sno = ?"), {beingMadeKey(name)});
}

} // namespace

bool yearLeftHalfMade(db::Connection &main, const QString &name)
{
    return markedBeingMade(main, name) && !common::masterRowNamesDataFile(main, name);
}

ClosingStepSeam setClosingStepSeam(ClosingStepSeam seam)
{
    ClosingStepSeam old = std::move(stepSeam());
    stepSeam() = std::move(seam);
    return old;
}

std::optional<YearSpan> proposeNextYear(const Date &from, const Date &to)
{
    if (from.isNull() || to.isNull())
        return std::nullopt;
    const int span = (to.year() * 12 + to.month()) - (from.year() * 12 + from.month());
    const Date first = to.addDays(1);
    const Date last = first.addMonths(span).monthEnd();
    return YearSpan{first, last};
}

ClosingPlace installationClosingPlace()
{
    ClosingPlace p;
    p.dataFile = [](const QString &name) { return common::dataFileInfo(name); };
    p.main = common::dataFileInfo(QStringLiteral("Main"));
    p.openDataFile = common::app().dataFile;
    return p;
}

QString closingRightsRefusal()
{
    if (!users::OperatorRights::current().isAdministrator())
        return QStringLiteral("Close Financial Year is for administrators only (an operator of group 1) ???");
    if (!users::hasRight(QString::fromLatin1(kClosingMenuKey), users::Role::Entry))
        return users::refusalText(users::Role::Entry);
    return {};
}

std::optional<ClosingRefusal> checkClosing(const ClosingRequest &request, const ClosingPlace &place)
{
    const QString name = request.name.trimmed();
    const QString text2 = QStringLiteral("Text2"), box3 = QStringLiteral("MaskEdBox3"),
                  box4 = QStringLiteral("MaskEdBox4");
    if (name.isEmpty())
        return ClosingRefusal{QStringLiteral("Please Enter Branch Name ???"), text2};
    if (Date::isBlankMask(request.fromText))
        return ClosingRefusal{QStringLiteral("Please Enter From Date ???"), box3};
    if (Date::isBlankMask(request.toText))
        return ClosingRefusal{QStringLiteral("Please Enter To Date ???"), box4};
    if (const QString why = common::shortNameRefusal(name); !why.isEmpty())
        return ClosingRefusal{why, text2};
    const auto from = Date::tryParse(request.fromText);
    if (!from)
        return ClosingRefusal{QStringLiteral("Not A Valid date ???"), box3};
    const auto to = Date::tryParse(request.toText);
    if (!to)
        return ClosingRefusal{QStringLiteral("Not A Valid date ???"), box4};
    if (*from > *to)
        return ClosingRefusal{QStringLiteral("From Date Must Not Be After To Date ???"), box3};
    if (name.compare(place.openDataFile.trimmed(), Qt::CaseInsensitive) == 0)
        return ClosingRefusal{common::dataFileExistsMessage(name), text2};
    db::Connection main = db::Connection::open(place.main);
    // A year that a closing stopped half-way left under the name is no year: the closing
    // removes it (CloseFinancialYear).
    if (db::Schema::dataFileExists(place.dataFile(name)) && !yearLeftHalfMade(main, name))
        return ClosingRefusal{common::dataFileExistsMessage(name), text2};
    if (common::masterRowNamesDataFile(main, name))
        return ClosingRefusal{QString::fromLatin1(common::kDuplicateShortName), text2};
    return std::nullopt;
}

// ---- the steps -----------------------------------------------------------------------

namespace {

// The tables of both files, read once for the whole run.
struct Catalogues {
    db::Catalogue closing;
    db::Catalogue newYear;
    Catalogues(db::Connection &c, db::Connection &n)
        : closing(db::Schema::readCatalogue(c)), newYear(db::Schema::readCatalogue(n))
    {
    }
};

void copyYear(db::Connection &closing, db::Connection &newYear, const Catalogues &cats)
{
    QSet<QString> cleared;
    for (const char *t : kClearedTables)
        cleared.insert(QString::fromLatin1(t).toUpper());
    cleared.insert(QString::fromLatin1(kLastCleared).toUpper());

    const db::Catalogue &target = cats.newYear;
    QStringList copied;
    for (const db::TableInfo &st : cats.closing.tables) {
        const db::TableInfo *dt = target.table(st.name);
        if (!dt)
            continue;
        const QString upper = dt->name.toUpper();
        // The closing year's rows take the place of the template's.
        newYear.exec(QStringLiteral("DELETE FROM ") + ref(dt->name));
        if (cleared.contains(upper))
            continue;
        qint64 rows = 0;
        if (upper == QLatin1String("XXX"))
            rows = common::CopyTableRows(closing, newYear, st, *dt, QStringLiteral("WHERE upper(trim(Cn)) = ?"),
                                         {QStringLiteral("(DELETED)")});
        else if (upper == QLatin1String("ADMISSION") && st.column(QStringLiteral("Transfer")))
            rows = common::CopyTableRows(closing, newYear, st, *dt, QStringLiteral("WHERE COALESCE(Transfer, 0) = 0"));
        else if (upper == QLatin1String("EMPMASTER") && st.column(QStringLiteral("Dropout")))
            rows = common::CopyTableRows(closing, newYear, st, *dt, QStringLiteral("WHERE COALESCE(Dropout, 0) = 0"));
        else
            rows = common::CopyTableRows(closing, newYear, st, *dt);
        if (rows > 0)
            copied << dt->name;
    }
    // The pupils who left are not carried, yet their numbers stay given (their fee, bus
    // and library rows stay under them): retired, as a deleted admission's number is, so
    // that the new year's admissions are numbered after them.
    if (cats.closing.table(QStringLiteral("Admission")) && cats.closing.table(QStringLiteral("Admission"))->column(QStringLiteral("Transfer"))
        && target.table(QStringLiteral("XXX")))
        carryRows(closing,
                  QStringLiteral("SELECT 'Admission' || CAST(Admissionno AS VARCHAR(20)), 'Admission', 'Admissionno', "
                                 "CAST(Admissionno AS VARCHAR(20)), '(DELETED)', CAST(Admissionno AS VARCHAR(20)), "
                                 "'Admission', '(DELETED)' FROM Admission a WHERE COALESCE(Transfer, 0) <> 0 AND NOT EXISTS "
                                 "(SELECT 1 FROM XXX x WHERE upper(x.Sno) = upper('Admission' || CAST(a.Admissionno AS "
                                 "VARCHAR(20))) AND upper(trim(x.Cn)) = '(DELETED)') ORDER BY Admissionno"),
                  {}, newYear, QStringLiteral("XXX"),
                  {QStringLiteral("Sno"), QStringLiteral("Tblname"), QStringLiteral("Fldname"), QStringLiteral("fldvalue"),
                   QStringLiteral("Cn"), QStringLiteral("No"), QStringLiteral("Name"), QStringLiteral("CL")});
    common::ResumeNumberedKeys(newYear, copied);
}

// The fee months come over with the masters; their periods and due dates move into the new
// year by the years between the two years' starts, so that they lie in the year as the Fee
// Month master keeps them. A month the closing year's file dated outside that year (one the
// clerk had already given the next year's dates) keeps its dates. Moving every month by the
// same years keeps them apart as they were.
void moveFeeMonthsIntoTheYear(db::Connection &closing, db::Connection &newYear, const Date &newFrom)
{
    auto dt = closing.query(QStringLiteral("SELECT Fromyear, Toyear FROM Dt"));
    if (!dt.next())
        return;
    const Date oldFrom = dt.date(0), oldTo = dt.date(1);
    if (oldFrom.isNull() || oldTo.isNull() || newFrom.isNull())
        return;
    const int years = newFrom.year() - oldFrom.year();
    if (years <= 0)
        return;
    const auto inOldYear = [&](const Date &d) { return !d.isNull() && !(d < oldFrom) && !(oldTo < d); };
    const auto moved = [&](const Date &d) { return d.isNull() ? d : d.addYears(years); };
    auto rs = newYear.query(QStringLiteral("SELECT FeeMonthno, Fromdate, Todate, Duedate FROM FeeMonth"));
    struct Month {
        qint64 no;
        Date from, to, due;
    };
    std::vector<Month> months;
    while (rs.next())
        months.push_back({rs.integer(0), rs.date(1), rs.date(2), rs.date(3)});
    const auto moves = [&](const Month &m) { return inOldYear(m.from) && inOldYear(m.to); };
    // A moved month that would share a day with one that keeps its dates keeps its own too:
    // no two months ever share a day.
    const auto meetsAStayingMonth = [&](const Month &m) {
        const Date from = m.from.addYears(years), to = m.to.addYears(years);
        return std::any_of(months.begin(), months.end(), [&](const Month &o) {
            return !moves(o) && !o.from.isNull() && !o.to.isNull() && !(to < o.from) && !(o.to < from);
        });
    };
    for (const Month &m : months) {
        if (!moves(m) || meetsAStayingMonth(m))
            continue;
        newYear.exec(QStringLiteral("UPDATE FeeMonth SET Fromdate = ?, Todate = ?, Duedate = ? WHERE FeeMonthno = ?"),
                     {moved(m.from), moved(m.to), moved(m.due), m.no});
    }
}

void clearTables(db::Connection &newYear, const db::Catalogue &cat)
{
    auto clear = [&](const char *table, const QString &where) {
        if (hasTable(cat, table))
            newYear.exec(QStringLiteral("DELETE FROM ") + ref(QString::fromLatin1(table)) + where);
    };
    for (const char *t : kClearedTables)
        clear(t, QString());
    clear("Admission", QStringLiteral(" WHERE Transfer = 1"));
    clear("Empmaster", QStringLiteral(" WHERE Dropout = 1"));
    clear(kLastCleared, QString());
}

// The books still out that the year's OpLibIsuue holds, as the year's own issues under
// their issue numbers, dates and cards (Book Issue counts them out, Book Return lists
// and takes them back): each carried issue that the year has not yet, one line per book.
// An issue counts as written when the year has an issue of its card and date with the
// book. A carried number that a new issue of the year took already (a year closed by an
// earlier release numbered its issues from 1) goes under the next free number. `only`,
// when given, is a further condition on the carried lines (OpLibIsuue o) to be written.
int writeCarriedIssues(db::Connection &year, const QString &only = {})
{
    const QString also = only.isEmpty() ? QString() : QStringLiteral(" AND ") + only;
    struct Carried {
        qint64 issueNo;
        Date date;
        qint64 card, student;
        QString remarks;
    };
    std::vector<Carried> issues;
    {
        auto rs = year.query(QStringLiteral(
            "SELECT o.Issueno, MIN(o.Issuedate), MIN(o.Cardno), MIN(o.Admissionno), MIN(o.Remarks) FROM OpLibIsuue o "
            "WHERE COALESCE(o.[Return], 0) = 0 AND NOT EXISTS (SELECT 1 FROM BookIssuedetail d INNER JOIN BookIssue i "
            "ON i.Issueno = d.Issueno WHERE i.Cardno = o.Cardno AND i.Issuedate = o.Issuedate AND d.Pno1 = o.Pno1)%1 "
            "GROUP BY o.Issueno ORDER BY o.Issueno").arg(also));
        while (rs.next())
            issues.push_back({rs.integer(0), rs.date(1), rs.integer(2), rs.integer(3), rs.text(4)});
    }
    if (issues.empty())
        return 0;
    qint64 next = std::max(year.scalar(QStringLiteral("SELECT COALESCE(MAX(Issueno), 0) FROM BookIssue")).toLongLong(),
                           year.scalar(QStringLiteral("SELECT COALESCE(MAX(Issueno), 0) FROM OpLibIsuue")).toLongLong());
    int books = 0;
    for (const Carried &c : issues) {
        qint64 number = c.issueNo;
        if (year.query(QStringLiteral("SELECT 1 FROM BookIssue WHERE Issueno = ?"), {number}).next())
            number = ++next;
        books += int(year.exec(QStringLiteral("INSERT INTO BookIssuedetail (Issueno, Pno1, Qty, Duedate, [Return]) "
                                              "SELECT ?, o.Pno1, o.Qty, o.Duedate, 0 FROM OpLibIsuue o WHERE o.Issueno = ? "
                                              "AND COALESCE(o.[Return], 0) = 0%1").arg(also),
                               {number, c.issueNo}));
        year.exec(QStringLiteral("INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno, Noofbooks, Remarks) "
                                 "VALUES (?, ?, ?, ?, (SELECT COUNT(*) FROM BookIssuedetail WHERE Issueno = ?), ?)"),
                  {number, c.date.isNull() ? db::Param() : db::Param(c.date), c.card, c.student, number,
                   c.remarks.isEmpty() ? db::Param() : db::Param(c.remarks)});
    }
    return books;
}

// The carried bills (OpFee, OpFeedetail) and invoices (OpSale) of a year closed by an
// earlier release, as the pupils' open items (Openingbalance rows under the carried
// numbers, as the closing now writes them): each one still owing that has no row of its
// number and kind for the pupil yet; `only`, when given, a further condition on the
// carried bill (OpFee f) or invoice (OpSale s), written over its Openitem.
int writeCarriedBillsAsOpenItems(db::Connection &year, bool keepsCarriedPaid, const QString &only = {})
{
    const auto also = [&only](const char *alias) {
        return only.isEmpty() ? QString() : QStringLiteral(" AND ") + QString::fromLatin1(alias) + QLatin1Char('.') + only;
    };
    // What was paid before the year, where the rows keep it apart (Openingbalance.Carriedpaid).
    const QString carried = keepsCarriedPaid ? QStringLiteral(", Carriedpaid") : QString();
    int rows = int(year.exec(QStringLiteral(
        "INSERT INTO Openingbalance (Sno, Sdate, duedate, Admissionno, Pcode, Cramount, Dramount, Feemonth, Feeno, Type, "
        "Paid%1) SELECT f.Sno, MIN(f.Sdate), MIN(f.Duedate), f.Admissionno, COALESCE(MAX(a.Pcode), 0), 0, "
        "CAST(SUM(COALESCE(d.Amount, 0)) AS BIGINT), COALESCE(MAX(f.Feemonth), 0), COALESCE(d.Feeno, 0), 'M', "
        "CAST(SUM(COALESCE(d.Paid, 0)) AS BIGINT)%2 FROM OpFee f INNER JOIN OpFeedetail d ON d.Sno = f.Sno "
        "LEFT JOIN Admission a ON a.Admissionno = f.Admissionno WHERE COALESCE(f.Gross, 0) > COALESCE(f.Paid, 0) "
        "AND NOT EXISTS (SELECT 1 FROM Openingbalance o WHERE o.Admissionno = f.Admissionno AND o.Sno = f.Sno "
        "AND upper(o.Type) = 'M')%3 GROUP BY f.Admissionno, f.Sno, COALESCE(d.Feeno, 0)")
                                 .arg(carried,
                                      keepsCarriedPaid ? QStringLiteral(", CAST(SUM(COALESCE(d.Paid, 0)) AS BIGINT)") : QString(),
                                      also("f"))));
    rows += int(year.exec(QStringLiteral(
        "INSERT INTO Openingbalance (Sno, Sdate, Admissionno, Pcode, Cramount, Dramount, Feemonth, Feeno, Type, Paid%1) "
        "SELECT s.Sno, MIN(s.Sdate), a.Admissionno, s.Pcode, 0, CAST(SUM(COALESCE(s.Payable, 0)) AS BIGINT), 0, 0, 'S', "
        "CAST(SUM(COALESCE(s.Paid, 0)) AS BIGINT)%2 FROM OpSale s INNER JOIN Admission a ON a.Pcode = s.Pcode "
        "WHERE COALESCE(s.Payable, 0) > COALESCE(s.Paid, 0) AND NOT EXISTS (SELECT 1 FROM Openingbalance o "
        "WHERE o.Admissionno = a.Admissionno AND o.Sno = s.Sno AND upper(o.Type) = 'S')%3 "
        "GROUP BY a.Admissionno, s.Sno, s.Pcode")
                              .arg(carried,
                                   keepsCarriedPaid ? QStringLiteral(", CAST(SUM(COALESCE(s.Paid, 0)) AS BIGINT)") : QString(),
                                   also("s"))));
    return rows;
}

void carryDues(db::Connection &closing, const Date &opening, db::Connection &newYear, const Catalogues &cats);
void carryOpenItems(db::Connection &closing, db::Connection &newYear, const Catalogues &cats);
void carryBooks(db::Connection &closing, db::Connection &newYear, const Catalogues &cats);

} // namespace

void CopyYearIntoNewFile(db::Connection &closing, db::Connection &newYear)
{
    copyYear(closing, newYear, Catalogues(closing, newYear));
}

void ClearNewYearTables(db::Connection &newYear)
{
    clearTables(newYear, db::Schema::readCatalogue(newYear));
}

void PostOpeningBalanceLine(db::Connection &newYear, qint64 account, Money credit, Money debit, const Date &opening)
{
    PostOpeningBalance(newYear, account, credit, debit, opening);
}

void CarryStudentDues(db::Connection &closing, const Date &opening, db::Connection &newYear)
{
    carryDues(closing, opening, newYear, Catalogues(closing, newYear));
}

namespace {
// The pupils' open items of the new year, as the money receipt takes them (the rows of
// Openingbalance): the opening-balance rows still owing (a bill entered at admission,
// or carried at an earlier closing, owing while its rows' Dramount exceeds their Paid)
// and, while a pupil has such a row, her rows with a Cr amount (an advance, what she
// paid before), which the money receipt sets against those rows' dues as her ledger does,
// each carried bill's fee-head lines under its number (type "M", what was paid on each
// head kept), and each carried sale invoice of a pupil's account under its number
// (type "S"). Rows of one pupil, number, type and head of one source are summed into one.
//
// An opening-balance item and a bill or invoice of the year of one pupil under one number
// (a bill entered at admission under the number of one of her demand bills, or a year
// whose bills an earlier release numbered from 1 beside the carried ones) stay two items:
// the bill keeps its number, which OpFee holds and the receipts move, and the older item
// goes under a number after every bill, invoice and opening-balance number of its kind
// in the closing year.
void carryOpenItems(db::Connection &closing, db::Connection &newYear, const Catalogues &cats)
{
    const db::Catalogue &source = cats.closing;
    if (!hasTable(cats.newYear, kLastCleared))
        return;
    QStringList parts;
    QStringList highest; // the numbers in use, by kind
    if (hasTable(source, kLastCleared)) {
        // A bill entered at admission (Posted 1), or carried on from one (2), stays one:
        // its money was posted in its own year, and it takes no late fine.
        const QString posted = hasColumn(source, kLastCleared, "Posted")
                                   ? QStringLiteral("CASE WHEN COALESCE(o.Posted, 0) <> 0 THEN 2 ELSE 0 END")
                                   : QStringLiteral("0");
        parts << QStringLiteral(
                     "SELECT 0 AS Src, o.Sno, o.Sdate, o.duedate AS Due, o.Admissionno, o.Pcode, COALESCE(o.Cramount, 0) AS Cr, "
                     "COALESCE(o.Dramount, 0) AS Dr, COALESCE(o.Feemonth, 0) AS Month, COALESCE(o.Feeno, 0) AS Head, "
                     "upper(o.Type) AS Kind, COALESCE(o.Paid, 0) AS Paid, %1 AS Posted FROM Openingbalance o WHERE "
                     "(SELECT SUM(COALESCE(g.Dramount, 0) - COALESCE(g.Paid, 0)) FROM Openingbalance g "
                     "WHERE g.Admissionno = o.Admissionno AND g.Sno = o.Sno AND upper(g.Type) = upper(o.Type)) > 0 "
                     "OR (COALESCE(o.Cramount, 0) <> 0 AND EXISTS (SELECT 1 FROM Openingbalance g WHERE "
                     "g.Admissionno = o.Admissionno AND COALESCE(g.Dramount, 0) > COALESCE(g.Paid, 0)))")
                     .arg(posted);
        highest << QStringLiteral("SELECT upper(Type) AS Kind, MAX(Sno) AS Top FROM Openingbalance GROUP BY upper(Type)");
    }
    if (hasTable(source, "StudentFeestruct") && hasTable(source, "StudentFeestructdetail")) {
        parts << QStringLiteral("SELECT 1 AS Src, f.Sno, f.Sdate, f.Duedate AS Due, f.Admissionno, a.Pcode, 0 AS Cr, "
                                "COALESCE(d.Amount, 0) AS Dr, COALESCE(f.Feemonth, 0) AS Month, "
                                "COALESCE(d.Feeno, 0) AS Head, 'M' AS Kind, COALESCE(d.Paid, 0) AS Paid, 0 AS Posted "
                                "FROM StudentFeestruct f INNER JOIN StudentFeestructdetail d ON d.Sno = f.Sno "
                                "INNER JOIN Admission a ON a.Admissionno = f.Admissionno WHERE ")
                     + QString::fromLatin1(kOpenBill);
        highest << QStringLiteral("SELECT 'M' AS Kind, MAX(Sno) AS Top FROM StudentFeestruct");
    }
    if (hasTable(source, "Sale")) {
        parts << QStringLiteral("SELECT 1 AS Src, s.Sno, s.Sdate, NULL AS Due, a.Admissionno, s.Pcode, 0 AS Cr, "
                                "COALESCE(s.Payable, 0) AS Dr, 0 AS Month, 0 AS Head, 'S' AS Kind, "
                                "COALESCE(s.Paid, 0) AS Paid, 0 AS Posted FROM Sale s INNER JOIN Admission a "
                                "ON a.Pcode = s.Pcode WHERE COALESCE(s.Payable, 0) > COALESCE(s.Paid, 0)");
        highest << QStringLiteral("SELECT 'S' AS Kind, MAX(Sno) AS Top FROM Sale");
    }
    if (parts.isEmpty())
        return;

    struct Row {
        int src;
        qint64 sno;
        QVariant sdate, due;
        qint64 admissionNo;
        QVariant pcode;
        qint64 cr, dr, month, head;
        QString kind;
        qint64 paid, posted;
    };
    std::vector<Row> rows;
    // (pupil, number, kind) of the year's own bills and invoices.
    using Item = std::tuple<qint64, qint64, QString>;
    std::set<Item> ofTheYear;
    {
        auto rs = closing.query(QStringLiteral("SELECT Src, Sno, MIN(Sdate), MIN(Due), Admissionno, MAX(Pcode), "
                                               "CAST(SUM(Cr) AS BIGINT), CAST(SUM(Dr) AS BIGINT), MAX(Month), Head, Kind, "
                                               "CAST(SUM(Paid) AS BIGINT), MAX(Posted) FROM (")
                                + parts.join(QStringLiteral(" UNION ALL "))
                                + QStringLiteral(") r GROUP BY Admissionno, Sno, Kind, Head, Src "
                                                 "ORDER BY Admissionno, Sno, Kind, Head, Src"));
        rows.reserve(size_t(rs.rowCount()));
        while (rs.next()) {
            Row r{int(rs.integer(0)), rs.integer(1), rs.value(2), rs.value(3), rs.integer(4), rs.value(5),
                  rs.integer(6), rs.integer(7), rs.integer(8), rs.integer(9), rs.text(10), rs.integer(11),
                  rs.integer(12)};
            if (r.src == 1)
                ofTheYear.insert({r.admissionNo, r.sno, r.kind});
            rows.push_back(std::move(r));
        }
    }
    if (rows.empty())
        return;
    std::map<QString, qint64> next; // the last number given, by kind
    std::map<Item, qint64> moved;   // an older item's new number
    for (const Row &r : rows)
        if (r.src == 0 && ofTheYear.count({r.admissionNo, r.sno, r.kind}))
            moved.emplace(Item{r.admissionNo, r.sno, r.kind}, 0);
    if (!moved.empty()) {
        auto top = closing.query(QStringLiteral("SELECT Kind, MAX(Top) FROM (") + highest.join(QStringLiteral(" UNION ALL "))
                                 + QStringLiteral(") t GROUP BY Kind"));
        while (top.next())
            next[top.text(0)] = top.integer(1);
        // In the order of the pupils and numbers, as the rows come.
        for (const Row &r : rows) {
            const auto it = r.src == 0 ? moved.find({r.admissionNo, r.sno, r.kind}) : moved.end();
            if (it != moved.end() && it->second == 0)
                it->second = ++next[r.kind];
        }
    }
    // Each row keeps apart what was paid on it before the new year (its Carriedpaid), from
    // which Account Verification counts its Paid again with the new year's receipts.
    db::Batch out(newYear, QStringLiteral("INSERT INTO Openingbalance (Sno, Sdate, duedate, Admissionno, Pcode, Cramount, "
                                          "Dramount, Feemonth, Feeno, Type, Paid, Carriedpaid, Posted) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const Row &r : rows) {
        qint64 number = r.sno;
        if (r.src == 0)
            if (const auto it = moved.find({r.admissionNo, r.sno, r.kind}); it != moved.end())
                number = it->second;
        out.add({number, db::Param::fromVariant(r.sdate), db::Param::fromVariant(r.due), r.admissionNo,
                 db::Param::fromVariant(r.pcode), Money::fromPaise(r.cr), Money::fromPaise(r.dr), r.month, r.head, r.kind,
                 Money::fromPaise(r.paid), Money::fromPaise(r.paid), r.posted});
    }
    out.finish();
}

void carryDues(db::Connection &closing, const Date &opening, db::Connection &newYear, const Catalogues &cats)
{
    const db::Catalogue &source = cats.closing;
    const db::Catalogue &target = cats.newYear;
    // Unpaid demand bills with their lines; what was paid on them stays with them.
    if (hasTable(source, "StudentFeestruct") && hasTable(source, "StudentFeestructdetail") && hasTable(target, "OpFee")
        && hasTable(target, "OpFeedetail")) {
        carryRows(closing,
                  QStringLiteral("SELECT f.Sno, f.Sdate, f.Admissionno, COALESCE(f.Classcode, 0), "
                                 "COALESCE(f.Feemonth, 0), COALESCE(f.Nitems, 0), COALESCE(f.Gross, 0), f.Duedate, "
                                 "f.Remarks, COALESCE(f.Paid, 0) FROM StudentFeestruct f WHERE ")
                      + QString::fromLatin1(kOpenBill) + QStringLiteral(" ORDER BY f.Sno"),
                  {}, newYear, QStringLiteral("OpFee"),
                  {QStringLiteral("Sno"), QStringLiteral("Sdate"), QStringLiteral("Admissionno"),
                   QStringLiteral("Classcode"), QStringLiteral("Feemonth"), QStringLiteral("Nitems"),
                   QStringLiteral("Gross"), QStringLiteral("Duedate"), QStringLiteral("Remarks"), QStringLiteral("Paid")});
        carryRows(closing,
                  QStringLiteral("SELECT d.Sno, d.Feeno, COALESCE(d.Amount, 0), COALESCE(d.Paid, 0) "
                                 "FROM StudentFeestructdetail d INNER JOIN StudentFeestruct f ON f.Sno = d.Sno WHERE ")
                      + QString::fromLatin1(kOpenBill) + QStringLiteral(" ORDER BY d.Sno, d.Lineid"),
                  {}, newYear, QStringLiteral("OpFeedetail"),
                  {QStringLiteral("Sno"), QStringLiteral("Feeno"), QStringLiteral("Amount"), QStringLiteral("Paid")});
    }
    // Unpaid sale invoices, headers only.
    if (hasTable(source, "Sale") && hasTable(target, "OpSale"))
        carryRows(closing,
                  QStringLiteral("SELECT Sno, Sdate, Pcode, COALESCE(Nitem, 0), COALESCE(Total, 0), "
                                 "COALESCE(Producttax, 0), COALESCE(ProductDiscount, 0), COALESCE(Cashdiscounton, 0), "
                                 "COALESCE(Cashdiscountper, 0), COALESCE(Cashdiscount, 0), COALESCE(Freight, 0), "
                                 "COALESCE(Otheradj, 0), COALESCE(Gross, 0), COALESCE(Roundoff, 0), "
                                 "COALESCE(Payable, 0), remarks, COALESCE(Paid, 0) FROM Sale "
                                 "WHERE COALESCE(Payable, 0) > COALESCE(Paid, 0) ORDER BY Sno"),
                  {}, newYear, QStringLiteral("OpSale"),
                  {QStringLiteral("Sno"), QStringLiteral("Sdate"), QStringLiteral("Pcode"), QStringLiteral("Nitem"),
                   QStringLiteral("Total"), QStringLiteral("Producttax"), QStringLiteral("ProductDiscount"),
                   QStringLiteral("Cashdiscounton"), QStringLiteral("Cashdiscountper"), QStringLiteral("Cashdiscount"),
                   QStringLiteral("Freight"), QStringLiteral("Otheradj"), QStringLiteral("Gross"),
                   QStringLiteral("Roundoff"), QStringLiteral("Payable"), QStringLiteral("Remarks"),
                   QStringLiteral("Paid")});
    carryOpenItems(closing, newYear, cats);
    carryBalances(closing, opening, newYear, QString::fromLatin1(kStudentAccounts));
}

} // namespace

void CarryPartyBalances(db::Connection &closing, const Date &opening, db::Connection &newYear)
{
    carryBalances(closing, opening, newYear, QString::fromLatin1(kPartyAccounts));
}

void CarryEmployeeBalances(db::Connection &closing, const Date &opening, db::Connection &newYear)
{
    carryBalances(closing, opening, newYear, QString::fromLatin1(kEmployeeAccounts));
}

void CarryStock(db::Connection &closing, db::Connection &newYear)
{
    // The new year's opening stock is what is on hand now, batch by batch: last
    // year's own opening lines go, or taking one back would lower a current batch.
    newYear.exec(QStringLiteral("DELETE FROM Prodstockopening"));
    newYear.exec(QStringLiteral("DELETE FROM Stock WHERE COALESCE(Qty, 0) = 0"));
    carryRows(closing,
              QStringLiteral("SELECT Pno1, Stock, Qty, Netrate, mrp FROM Stock WHERE COALESCE(Qty, 0) <> 0 ORDER BY Sno"),
              {}, newYear, QStringLiteral("Prodstockopening"),
              {QStringLiteral("Pno1"), QStringLiteral("Stock"), QStringLiteral("Qty"), QStringLiteral("Netrate"),
               QStringLiteral("mrp")});
}

void CarryLibraryIssues(db::Connection &closing, db::Connection &newYear)
{
    carryBooks(closing, newYear, Catalogues(closing, newYear));
}

namespace {
void carryBooks(db::Connection &closing, db::Connection &newYear, const Catalogues &cats)
{
    if (!hasTable(cats.closing, "BookIssue") || !hasTable(cats.closing, "BookIssuedetail")
        || !hasTable(cats.newYear, "OpLibIsuue"))
        return;
    carryRows(closing,
              QStringLiteral("SELECT i.Issueno, i.Issuedate, i.Cardno, i.Admissionno, d.Pno1, d.Qty, 0, d.Duedate, "
                             "d.Returndate, i.Remarks FROM BookIssue i INNER JOIN BookIssuedetail d "
                             "ON d.Issueno = i.Issueno WHERE COALESCE(d.[Return], 0) = 0 ORDER BY i.Issueno, d.Lineid"),
              {}, newYear, QStringLiteral("OpLibIsuue"),
              {QStringLiteral("Issueno"), QStringLiteral("Issuedate"), QStringLiteral("Cardno"),
               QStringLiteral("Admissionno"), QStringLiteral("Pno1"), QStringLiteral("Qty"), QStringLiteral("Return"),
               QStringLiteral("Duedate"), QStringLiteral("Returndate"), QStringLiteral("Remarks")});
    writeCarriedIssues(newYear);
}

} // namespace

void CarryCashBalance(db::Connection &closing, const Date &opening, db::Connection &newYear)
{
    // The cash book's cash in hand at the end of the closing year's last day (the day
    // before the new year when the closing year has no dates).
    Date cutoff = opening;
    auto year = closing.query(QStringLiteral("SELECT Toyear FROM Dt"));
    if (year.next() && !year.isNull(0))
        cutoff = year.date(0).addDays(1);
    const Money inHand = cashInHandBefore(closing, cutoff);
    const auto [cr, dr] = inHand.isNegative() ? netOf(-inHand, Money()) : netOf(Money(), inHand);
    if (cr != Money() || dr != Money())
        PostOpeningBalanceLine(newYear, kCashAccount, cr, dr, opening);
    newYear.exec(QStringLiteral("UPDATE Party SET Cropening = ?, Dropening = ? WHERE Pcode = ?"), {cr, dr, kCashAccount});
}

// ---- a year closed by an earlier release ---------------------------------------------

namespace {

const char *const kCarriedTables[] = {"OpFee", "OpSale", "OpLibIsuue"};

// Whether any of the looks finds a row in the year (each read for one row only).
bool anyProbeFinds(db::Connection &year, const QStringList &probes)
{
    for (const QString &probe : probes)
        if (year.query(probe + QStringLiteral(" LIMIT 1")).next())
            return true;
    return false;
}

// Whether the year keeps the carried rows' marks (their Openitem), as its structure has
// them once checked.
bool keepsCarriedMarks(const db::Catalogue &cat)
{
    for (const char *t : kCarriedTables)
        if (hasTable(cat, t) && !hasColumn(cat, t, "Openitem"))
            return false;
    return true;
}

// A year whose carried rows were marked by none (its rows came before the marks) had its
// carried items made already where any of them was made: every writer made them all at
// once (the closings since release 0.1.0, and the openings of a year closed before), so
// a carried item that is no open item there was renumbered or taken out by the clerk.
// Where none is, the year was closed by a release that made none, and they are made.
bool carriedItemsMadeBefore(db::Connection &year, const db::Catalogue &cat)
{
    QStringList probes;
    if (hasColumn(cat, kLastCleared, "Carriedpaid"))
        probes << QStringLiteral("SELECT 1 FROM Openingbalance WHERE Carriedpaid IS NOT NULL");
    if (hasTable(cat, "OpFee") && hasTable(cat, kLastCleared))
        probes << QStringLiteral("SELECT 1 FROM OpFee f WHERE EXISTS (SELECT 1 FROM Openingbalance o WHERE "
                                 "o.Admissionno = f.Admissionno AND o.Sno = f.Sno AND upper(o.Type) = 'M')");
    if (hasTable(cat, "OpSale") && hasTable(cat, kLastCleared) && hasTable(cat, "Admission"))
        probes << QStringLiteral("SELECT 1 FROM OpSale s INNER JOIN Admission a ON a.Pcode = s.Pcode WHERE EXISTS "
                                 "(SELECT 1 FROM Openingbalance o WHERE o.Admissionno = a.Admissionno AND o.Sno = s.Sno "
                                 "AND upper(o.Type) = 'S')");
    if (hasTable(cat, "OpLibIsuue") && hasTable(cat, "BookIssue") && hasTable(cat, "BookIssuedetail"))
        probes << QStringLiteral("SELECT 1 FROM OpLibIsuue o WHERE EXISTS (SELECT 1 FROM BookIssuedetail d "
                                 "INNER JOIN BookIssue i ON i.Issueno = d.Issueno WHERE i.Cardno = o.Cardno "
                                 "AND i.Issuedate = o.Issuedate AND d.Pno1 = o.Pno1)");
    return anyProbeFinds(year, probes);
}

// Every carried row of the year marked as made (the closing's, whose rows are all made).
void markCarriedRowsMade(db::Connection &year, const db::Catalogue &cat)
{
    for (const char *t : kCarriedTables)
        if (hasTable(cat, t) && hasColumn(cat, t, "Openitem"))
            year.exec(QStringLiteral("UPDATE %1 SET Openitem = 1 WHERE Openitem IS NULL OR Openitem <> 1")
                          .arg(QString::fromLatin1(t)));
    if (common::keepsOneTimeChanges(year) && !common::oneTimeChangeDone(year, QString::fromLatin1(kCarriedItemsMarked)))
        year.exec(QStringLiteral("INSERT INTO Onetimechange (Changename, Changedon, Rowschanged) VALUES (?, ?, 0)"),
                  {QString::fromLatin1(kCarriedItemsMarked), QDateTime::currentDateTime()});
}

} // namespace

int MakeCarriedOpenItems(db::Connection &year)
{
    const db::Catalogue cat = db::Schema::readCatalogue(year);
    const bool bills =
        hasTable(cat, "OpFee") && hasTable(cat, "OpFeedetail") && hasTable(cat, "OpSale") && hasTable(cat, kLastCleared);
    const bool books = hasTable(cat, "OpLibIsuue") && hasTable(cat, "BookIssue") && hasTable(cat, "BookIssuedetail");
    const bool keepsCarriedPaid = hasColumn(cat, kLastCleared, "Carriedpaid");
    int rows = 0;
    if (!keepsCarriedMarks(cat)) {
        // A structure not brought up to date: what is missing is made, as it could not be marked.
        if (bills)
            rows += writeCarriedBillsAsOpenItems(year, keepsCarriedPaid);
        if (books)
            rows += writeCarriedIssues(year);
        return rows;
    }
    const bool marksKept = common::oneTimeChangeDone(year, QString::fromLatin1(kCarriedItemsMarked));
    const bool madeBefore = !marksKept && carriedItemsMadeBefore(year, cat);
    // The rows not yet marked are taken first (Openitem 2 inside this transaction only): a
    // second desktop opening the year at the same moment waits on them, then finds them
    // marked and takes none.
    for (const char *t : kCarriedTables)
        if (hasTable(cat, t))
            year.exec(QStringLiteral("UPDATE %1 SET Openitem = 2 WHERE Openitem IS NULL OR Openitem <> 1")
                          .arg(QString::fromLatin1(t)));
    if (!madeBefore) {
        if (bills)
            rows += writeCarriedBillsAsOpenItems(year, keepsCarriedPaid, QStringLiteral("Openitem = 2"));
        if (books)
            rows += writeCarriedIssues(year, QStringLiteral("o.Openitem = 2"));
    }
    markCarriedRowsMade(year, cat);
    return rows;
}

namespace {

// Which of `names` the data file has, in lower case: one look at the engine's own list
// of tables (reading the whole catalogue costs a PostgreSQL server a quarter of a second,
// and its information schema is slow to ask too); with `column`, only those that have it.
QSet<QString> tablesOf(db::Connection &year, const QStringList &names, const QString &column = {})
{
    QStringList marks;
    db::Params params;
    for (const QString &n : names) {
        marks << QStringLiteral("?");
        params.push_back(n.toLower());
    }
    const bool sqlite = year.backend() == db::Backend::SQLite;
    QString sql = sqlite ? QStringLiteral("SELECT lower(m.name) FROM sqlite_master m%2 WHERE m.type = 'table' "
                                          "AND lower(m.name) IN (%1)")
                         : QStringLiteral("SELECT lower(c.relname) FROM pg_catalog.pg_class c INNER JOIN "
                                          "pg_catalog.pg_namespace n ON n.oid = c.relnamespace%2 WHERE n.nspname = "
                                          "current_schema() AND c.relkind IN ('r', 'p') AND lower(c.relname) IN (%1)");
    QString joined;
    if (!column.isEmpty()) {
        joined = sqlite ? QStringLiteral(" JOIN pragma_table_info(m.name) col")
                        : QStringLiteral(" INNER JOIN pg_catalog.pg_attribute col ON col.attrelid = c.oid AND col.attnum > 0 "
                                         "AND NOT col.attisdropped");
        sql += sqlite ? QStringLiteral(" AND lower(col.name) = ?") : QStringLiteral(" AND lower(col.attname) = ?");
        params.push_back(column.toLower());
    }
    QSet<QString> out;
    auto rs = year.query(sql.arg(marks.join(QStringLiteral(", ")), joined), params);
    while (rs.next())
        out.insert(rs.text(0));
    return out;
}

// Whether the year holds carried rows that MakeCarriedOpenItems would judge: one not yet
// marked as made (a quick read of the carried tables); in a year that cannot keep the
// marks, one still owing without its open item, each looked up in the open items' (or
// the issues') own index.
bool lacksCarriedOpenItems(db::Connection &year)
{
    const QSet<QString> has = tablesOf(year, {QStringLiteral("OpFee"), QStringLiteral("OpFeedetail"),
                                              QStringLiteral("OpSale"), QString::fromLatin1(kLastCleared),
                                              QStringLiteral("OpLibIsuue"), QStringLiteral("BookIssue"),
                                              QStringLiteral("BookIssuedetail"), QStringLiteral("Admission")});
    auto all = [&has](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (!has.contains(QString::fromLatin1(n).toLower()))
                return false;
        return true;
    };
    QStringList carried;
    for (const char *t : kCarriedTables)
        if (has.contains(QString::fromLatin1(t).toLower()))
            carried << QString::fromLatin1(t);
    if (carried.isEmpty())
        return false;
    if (tablesOf(year, carried, QStringLiteral("Openitem")).size() == carried.size()) {
        for (const char *t : kCarriedTables)
            if (has.contains(QString::fromLatin1(t).toLower())
                && year.query(QStringLiteral("SELECT 1 FROM %1 WHERE Openitem IS NULL OR Openitem <> 1 LIMIT 1")
                                  .arg(QString::fromLatin1(t)))
                       .next())
                return true;
        return false;
    }
    // A carried bill owing without open-item rows; one that has no lines either gets none,
    // so it is looked up apart (rarely: only when bills without rows are found at all).
    if (all({"OpFee", "OpFeedetail", "OpSale", kLastCleared})) {
        auto bills = year.query(QStringLiteral(
            "SELECT f.Sno FROM OpFee f WHERE COALESCE(f.Gross, 0) > COALESCE(f.Paid, 0) "
            "AND NOT EXISTS (SELECT 1 FROM Openingbalance o WHERE o.Admissionno = f.Admissionno AND o.Sno = f.Sno "
            "AND upper(o.Type) = 'M')"));
        while (bills.next())
            if (year.query(QStringLiteral("SELECT 1 FROM OpFeedetail WHERE Sno = ?"), {bills.integer(0)}).next())
                return true;
    }
    QStringList probes;
    if (all({"OpFee", "OpFeedetail", "OpSale", kLastCleared, "Admission"}))
        probes << QStringLiteral(
            "SELECT 1 FROM OpSale s INNER JOIN Admission a ON a.Pcode = s.Pcode "
            "WHERE COALESCE(s.Payable, 0) > COALESCE(s.Paid, 0) AND NOT EXISTS (SELECT 1 FROM Openingbalance o "
            "WHERE o.Admissionno = a.Admissionno AND o.Sno = s.Sno AND upper(o.Type) = 'S')");
    if (all({"OpLibIsuue", "BookIssue", "BookIssuedetail"}))
        probes << QStringLiteral(
            "SELECT 1 FROM OpLibIsuue o WHERE COALESCE(o.[Return], 0) = 0 AND NOT EXISTS (SELECT 1 FROM BookIssuedetail d "
            "INNER JOIN BookIssue i ON i.Issueno = d.Issueno WHERE i.Cardno = o.Cardno AND i.Issuedate = o.Issuedate "
            "AND d.Pno1 = o.Pno1)");
    return anyProbeFinds(year, probes);
}

} // namespace

std::vector<OverCarriedPupil> pupilsCarriedBeyondTheirLedger(db::Connection &year)
{
    std::vector<OverCarriedPupil> out;
    const db::Catalogue cat = db::Schema::readCatalogue(year);
    if (!hasTable(cat, kLastCleared) || !hasTable(cat, "Admission"))
        return out;
    // Her carried dues are what her opening-balance rows owe as open items, of every kind a
    // closing carries (a bill, an invoice, an opening due or credit entered at an admission
    // of an earlier year), as the money receipt takes them.
    auto rs = year.query(QStringLiteral(
        "SELECT a.Admissionno, a.Studentname, c.Dues AS Carried, "
        "(SELECT COALESCE(SUM(COALESCE(v.Dramount, 0) - COALESCE(v.Cramount, 0)), 0) FROM Voucherdetail v "
        "  WHERE v.Pcode = a.Pcode) "
        "- (SELECT COALESCE(SUM(b.Gross - COALESCE(b.Paid, 0)), 0) FROM StudentFeestruct b "
        "  WHERE b.Admissionno = a.Admissionno AND b.Gross > COALESCE(b.Paid, 0)) "
        "- (SELECT COALESCE(SUM(x.NetAmount - COALESCE(x.Paid, 0)), 0) FROM Admissionfee x "
        "  WHERE x.Admissionno = a.Admissionno AND x.NetAmount > COALESCE(x.Paid, 0)) "
        "- (SELECT COALESCE(SUM(s.Payable - COALESCE(s.Paid, 0)), 0) FROM Sale s WHERE s.Pcode = a.Pcode "
        "  AND s.Payable > COALESCE(s.Paid, 0)) AS Owes "
        "FROM Admission a INNER JOIN ") + openingItemsDuesByPupilSql() + QStringLiteral(
        " c ON c.Admissionno = a.Admissionno WHERE c.Dues > 0 ORDER BY a.Admissionno"));
    while (rs.next()) {
        OverCarriedPupil p{rs.integer(0), rs.text(1).trimmed(), rs.money(2), rs.money(3)};
        if (p.carried > Money() && p.carried > p.ledgerOwes)
            out.push_back(std::move(p));
    }
    return out;
}

QString overCarriedWords(const std::vector<OverCarriedPupil> &pupils)
{
    if (pupils.empty())
        return {};
    QString words = QStringLiteral("Last year's carried dues are now open items of the Money Receipt. The carried dues "
                                   "of these pupils are more than their ledger owes (settled earlier, perhaps by a "
                                   "journal voucher):");
    for (const OverCarriedPupil &p : pupils)
        words += QStringLiteral("\r%1  %2: carried %3, ledger owes %4")
                     .arg(p.name)
                     .arg(p.admissionNo)
                     .arg(p.carried.toString(), p.ledgerOwes.toString());
    words += QStringLiteral("\rBefore taking their receipts, delete the voucher that settled such dues and take them by "
                            "a Money Receipt instead (the guide: Accounts, Carried dues settled by a voucher).");
    return words;
}

namespace {

// The data file was last opened by an earlier release than this one, or by none that
// kept its release (this opening records this release after the data-file steps).
bool firstOpeningOfThisRelease(db::Connection &year)
{
    const std::optional<QString> recorded = common::newerReleaseOf(year, QStringLiteral("0.0.0"));
    return !recorded || common::releaseOrder(*recorded) < common::releaseOrder(common::programRelease());
}

} // namespace

CarriedItemsUpgrade UpgradeCarriedItems(db::Connection &year)
{
    CarriedItemsUpgrade done;
    // The pupils are named once: at the first opening by this release the opening's
    // release is recorded at once (as the opening records it after its steps), so that
    // no later opening names them again.
    const bool first = firstOpeningOfThisRelease(year);
    if (lacksCarriedOpenItems(year)) {
        // The opening-balance rows of one bill are one per fee head: the index that allowed
        // one row per bill goes first (the structure check's own step, run again here).
        common::addMissingIndexes(year);
        try {
            db::retrying(year, [&] {
                db::Transaction tx(year);
                done.rows = MakeCarriedOpenItems(year);
                tx.commit();
            });
        } catch (const db::UniqueViolation &) {
            return {}; // another desktop opening the year made them a moment ago
        }
    }
    // An earlier release's closing made the carried items open items itself, and named
    // nobody: its year's pupils are named at its first opening here.
    if (done.rows > 0 || first)
        done.overCarried = pupilsCarriedBeyondTheirLedger(year);
    if (first)
        common::recordOpeningRelease(year);
    return done;
}

void installCarriedItemsStep()
{
    common::hooks::addDataFileStep([](db::Connection &cnn) {
        const CarriedItemsUpgrade done = UpgradeCarriedItems(cnn);
        if (const QString words = overCarriedWords(done.overCarried); !words.isEmpty())
            ui::Msg::warning(words);
    });
}

// ---- the run -------------------------------------------------------------------------

ClosingResult CloseFinancialYear(const db::ConnectionInfo &closingYear, const ClosingRequest &request,
                                 const ClosingPlace &place, const std::function<void(int)> &progress)
{
    ClosingResult result;
    auto step = [&](int n) {
        if (progress)
            progress(n);
    };
    const QString name = request.name.trimmed();
    const ClosingOptions &o = request.options;
    bool made = false;
    db::ConnectionInfo target;
    try {
        if (auto refusal = checkClosing(request, place)) {
            result.reason = refusal->message;
            return result;
        }
        // A desktop of an older release than the year's file's closes no year of it.
        if (const QString older = common::olderReleaseRefusal(closingYear, QString::fromLatin1(kClosingTool));
            !older.isEmpty()) {
            result.reason = older;
            return result;
        }
        target = place.dataFile(name);
        const Date from = Date::parse(request.fromText);
        const Date to = Date::parse(request.toText);
        // From here to the end no other program has the closing year open, as Repair keeps
        // it: what another desktop saved is all in, and nothing is saved there meanwhile
        // that the new year would miss. Refused, naming who has it, while another desktop
        // has it open or another tool holds it.
        QString refusal;
        const std::unique_ptr<db::FileHold> hold =
            common::holdDataFile(closingYear, db::FileHold::Session::Keep, QString::fromLatin1(kClosingTool),
                                 place.openDataFile.trimmed(), &refusal);
        if (!hold) {
            result.reason = refusal;
            return result;
        }
        db::Connection &closing = hold->connection();
        db::ReadSnapshot moment(closing);
        step(1);

        // The year is marked as being made until the organisation list has it; what a
        // closing stopped half-way (killed, the desktop gone) left under the name goes.
        {
            db::Connection main = db::Connection::open(place.main);
            if (yearLeftHalfMade(main, name) && db::Schema::dataFileExists(target)) {
                if (db::Schema::openElsewhere(target)) {
                    result.reason = common::dataFileExistsMessage(name);
                    return result;
                }
                db::Schema::dropDataFile(target);
            }
            markBeingMade(main, name);
        }
        db::Schema::createDataFile(target);
        made = true;
        passed(ClosingStep::Made);
        step(2);
        {
            db::Connection newYear = db::Connection::open(target);
            step(3);
            db::Transaction tx(newYear);
            const Catalogues cats(closing, newYear);
            copyYear(closing, newYear, cats);
            passed(ClosingStep::Copied);
            if (newYear.exec(QStringLiteral("UPDATE Dt SET Fromyear = ?, Toyear = ?"), {from, to}) == 0)
                newYear.exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {from, to});
            moveFeeMonthsIntoTheYear(closing, newYear, from);
            passed(ClosingStep::Dates);
            step(4);
            step(5);
            clearTables(newYear, cats.newYear);
            passed(ClosingStep::Cleared);
            step(6);
            if (o.studentDues) {
                carryDues(closing, from, newYear, cats);
                passed(ClosingStep::StudentDues);
            }
            step(7);
            if (o.partyBalances) {
                CarryPartyBalances(closing, from, newYear);
                passed(ClosingStep::PartyBalances);
            }
            step(8);
            if (o.stock) {
                CarryStock(closing, newYear);
                passed(ClosingStep::Stock);
            }
            step(9);
            if (o.employeeBalances) {
                CarryEmployeeBalances(closing, from, newYear);
                passed(ClosingStep::EmployeeBalances);
            }
            step(10);
            if (o.libraryIssues) {
                carryBooks(closing, newYear, cats);
                passed(ClosingStep::LibraryIssues);
            }
            step(11);
            if (o.cash) {
                CarryCashBalance(closing, from, newYear);
                passed(ClosingStep::Cash);
            }
            // The carried items are the new year's open items already: each carried row
            // is marked as made, and so is the opening's change for a year closed by an
            // earlier release.
            markCarriedRowsMade(newYear, cats.newYear);
            if (!common::oneTimeChangeDone(newYear, QString::fromLatin1(kCarriedItemsChange)))
                newYear.exec(QStringLiteral("INSERT INTO Onetimechange (Changename, Changedon, Rowschanged) "
                                            "VALUES (?, ?, 0)"),
                             {QString::fromLatin1(kCarriedItemsChange), QDateTime::currentDateTime()});
            common::WriteUserLog(newYear, QStringLiteral("Year Closing"), name,
                                 QString::fromLatin1(common::UserLogAction::Created));
            passed(ClosingStep::Audited);
            tx.commit();
        }

        // The new year in the organisation list, from the closing year's settings.
        db::Connection main = db::Connection::open(place.main);
        db::Transaction tx(main);
        common::TakeSaveLock(main, QString::fromLatin1(common::kMasterNumberLock), QStringLiteral("Master"),
                             QStringLiteral("Compno"));
        if (common::masterRowNamesDataFile(main, name))
            throw db::Error(QString::fromLatin1(common::kDuplicateShortName));
        qint64 highest = 0;
        auto numbers = main.query(QStringLiteral("SELECT Compno FROM Master"));
        while (numbers.next())
            highest = std::max<qint64>(highest, qint64(db::val(numbers.text(0))));
        result.compno = QString::number(highest + 1);
        QStringList names{QStringLiteral("Compno"), QStringLiteral("Datafile"), QStringLiteral("Fromyear"),
                          QStringLiteral("Toyear")};
        db::Params values{result.compno, name, from, to};
        auto raridi = closing.query(QStringLiteral("SELECT * FROM Raridi ORDER BY Raridino"));
        if (raridi.next()) {
            auto take = [&](const char *from, const char *to) {
                const QString f = QString::fromLatin1(from);
                if (raridi.fieldIndex(f) < 0 || raridi.isNull(f) || raridi.text(f).trimmed().isEmpty())
                    return;
                names << QString::fromLatin1(to);
                values.push_back(raridi.text(f));
            };
            take("Raridiname", "Name");
            for (const char *f : {"Address1", "Address2", "City", "State", "Pin", "Phone1", "Phone2", "Phone3",
                                  "Email", "Fax", "Director", "Principal", "Secretary", "Chairman"})
                take(f, f);
        }
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        main.exec(QStringLiteral("INSERT INTO Master (%1) VALUES (%2)")
                      .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                  values);
        dropBeingMadeMark(main, name); // the year is whole
        common::DropSaveLock(main, QString::fromLatin1(common::kMasterNumberLock));
        passed(ClosingStep::Registered);
        step(12);
        tx.commit();
        result.closed = true;
    } catch (const std::exception &e) {
        result.closed = false;
        result.compno.clear();
        result.reason = failureText(e, closingYear);
        if (made) {
            try {
                db::Schema::dropDataFile(target);
                // Gone again: no year is left half-made. (When it cannot go now, the
                // mark stays, and the next closing under the name removes it.)
                db::Connection main = db::Connection::open(place.main);
                dropBeingMadeMark(main, name);
            } catch (const std::exception &) {
            }
        }
    }
    return result;
}

} // namespace raridi::accounts
