/*
 * Builds the collection and payment figures of the profit and loss view: single sums as text, and
 * grids by month or by day. plMeasure holds the query for each measure, and plSum and the two
 * model builders both go through it, so one rule decides what counts. The model builders run their
 * queries inside readSnapshot to see one state of the data. The order of PlMeasure ties everything
 * together: the column headings, the column positions in plDerived and the title tables all follow
 * it, so a change to one must be made in all.
 */
#include "accounts/pl/ModPLAccount.h"

#include "accounts/LedgerText.h"
#include "common/Lookup.h"

namespace raridi::accounts {

namespace {

// Gives the settings column with the account group of a payment measure. The three collection
// measures have queries of their own and no group, so they get nullptr. A new payment measure
// needs a case here before plMeasure can use it.
const char *groupField(PlMeasure m)
{
    switch (m) {
    case PlMeasure::Employee: return "Employeeaccno";
    case PlMeasure::Purchase: return "PurAccno";
    case PlMeasure::Expense: return "Expenseaccno";
    case PlMeasure::Liability: return "Liabilityaccno";
    default: return nullptr;
    }
}

// A failed read leaves v invalid, so it ends as a null parameter, just like an unset or
// non-numeric setting. In SQL a comparison with null matches no row, so the measure then comes out
// empty and does not stop the others.
db::Param groupNumber(db::Connection &cnn, const char *field)
{
    QVariant v;
    try {
        v = cnn.scalar(QStringLiteral("SELECT ") + QString::fromLatin1(field) + QStringLiteral(" FROM Raridi"));
    } catch (const db::Error &) {
    }
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (v.isNull() || !ok)
        return db::Param::null();
    return n;
}

QString sumText(const std::optional<Money> &m) { return m ? output::amountText(*m) : QString(); }

// A database error gives an empty text, the same as a period without a sum, so callers can put the
// result straight into a field without handling errors.
QString fromTo(PlMeasure m, const Date &from, const Date &to)
{
    try {
        return plSum(common::Cnn(), m, from, to);
    } catch (const db::Error &) {
        return QString();
    }
}

} // namespace

// Each query returns the date first and its sum second, and begins with two date marks, the upper
// one exclusive. The caller supplies the dates, and the list beside the query holds only what
// follows them, which is the group number for payments. A new query must keep this shape to work
// with both sumPeriod and buildDrill.
output::DrillMeasure plMeasure(db::Connection &cnn, PlMeasure m)
{
    switch (m) {
    case PlMeasure::Admission:
        // Fees are counted on the date of the admission, because the query takes its date from
        // Admission.
        return {QStringLiteral("SELECT a.Admissiondate, SUM(f.Paid) FROM Admissionfee f JOIN Admission a "
                               "ON a.Admissionno = f.Admissionno WHERE a.Admissiondate >= ? AND a.Admissiondate < ? "
                               "GROUP BY a.Admissiondate"),
                {}};
    case PlMeasure::Fee:
        // Only detail lines of type M count, so a receipt that also covers other types contributes
        // just that part.
        return {QStringLiteral("SELECT m.Sdate, SUM(d.Adjust) FROM Moneydetail d JOIN [Money] m ON m.Sno = d.Sno "
                               "WHERE m.Sdate >= ? AND m.Sdate < ? AND d.Type = 'M' GROUP BY m.Sdate"),
                {}};
    case PlMeasure::Sale:
        return {QStringLiteral("SELECT Sdate, SUM(Paid) FROM Sale WHERE Sdate >= ? AND Sdate < ? GROUP BY Sdate"), {}};
    default:
        // The group's accounts one by one through the ledger's (Pcode, Mdate, ...) index,
        // which holds the amounts (CROSS JOIN keeps SQLite from reading every line of the
        // period by date for the few accounts of a group).
        return {QStringLiteral("SELECT v.Mdate, SUM(v.Dramount) FROM Party p CROSS JOIN Voucherdetail v "
                               "WHERE v.Mdate >= ? AND v.Mdate < ? AND p.Acctype = ? AND v.Pcode = p.Pcode "
                               "GROUP BY v.Mdate"),
                {groupNumber(cnn, groupField(m))}};
    }
}

// Casting the index makes the list follow the numeric order of PlMeasure, and the position in this
// list becomes the column in the grid.
QList<output::DrillMeasure> plMeasures(db::Connection &cnn)
{
    QList<output::DrillMeasure> out;
    for (int i = 0; i < kPlMeasureCount; ++i)
        out << plMeasure(cnn, PlMeasure(i));
    return out;
}

QString plSum(db::Connection &cnn, PlMeasure m, const Date &from, const Date &to)
{
    return sumText(output::sumPeriod(cnn, plMeasure(cnn, m), from, to));
}

QString SumAdmissionCollectionFromTo(const Date &f, const Date &t) { return fromTo(PlMeasure::Admission, f, t); }
QString SumFeeCollectionFromTo(const Date &f, const Date &t) { return fromTo(PlMeasure::Fee, f, t); }
QString SumSaleCollectionFromTo(const Date &f, const Date &t) { return fromTo(PlMeasure::Sale, f, t); }
QString SumEmployeePaymentsFromTo(const Date &f, const Date &t) { return fromTo(PlMeasure::Employee, f, t); }
QString SumPurchasePaymentsFromTo(const Date &f, const Date &t) { return fromTo(PlMeasure::Purchase, f, t); }
QString SumExpensesFromTo(const Date &f, const Date &t) { return fromTo(PlMeasure::Expense, f, t); }
QString SumLiabilityPaymentsFromTo(const Date &f, const Date &t) { return fromTo(PlMeasure::Liability, f, t); }
// The forms for one day pass it as both ends, so they share the queries and the error handling of
// the period forms.
QString SumAdmissionCollectionAsOn(const Date &d) { return fromTo(PlMeasure::Admission, d, d); }
QString SumFeeCollectionAsOn(const Date &d) { return fromTo(PlMeasure::Fee, d, d); }
QString SumSaleCollectionAsOn(const Date &d) { return fromTo(PlMeasure::Sale, d, d); }
QString SumEmployeePaymentsAsOn(const Date &d) { return fromTo(PlMeasure::Employee, d, d); }
QString SumPurchasePaymentsAsOn(const Date &d) { return fromTo(PlMeasure::Purchase, d, d); }
QString SumExpensesAsOn(const Date &d) { return fromTo(PlMeasure::Expense, d, d); }
QString SumLiabilityPaymentsAsOn(const Date &d) { return fromTo(PlMeasure::Liability, d, d); }

// Reads the first row only. Without a row both dates keep their default values, and it is up to
// the caller to notice.
FinancialYear readFinancialYear(db::Connection &cnn)
{
    FinancialYear y;
    auto rs = cnn.query(QStringLiteral("SELECT Fromyear, Toyear FROM Dt"));
    if (rs.next()) {
        y.from = rs.date(0);
        y.to = rs.date(1);
    }
    return y;
}

QString yearTitle(const FinancialYear &y)
{
    return QStringLiteral("FINANCIAL YEAR : ") + y.from.format(QStringLiteral("MMM yyyy")).toUpper() + QStringLiteral(" - ")
           + y.to.format(QStringLiteral("MMM yyyy")).toUpper();
}

QString monthTitle(const Date &to) { return QStringLiteral("MONTH : ") + to.format(QStringLiteral("MMMM yyyy")); }

// Runs work so that all its queries see the same data. On PostgreSQL, a voucher posted halfway
// through cannot reach one column and miss another. Inside an open transaction the session is left
// alone, because these settings affect only transactions that start later. The work must only
// read, and it hands back results through what it captures.
void readSnapshot(db::Connection &cnn, const std::function<void()> &work)
{
    // PostgreSQL: the next transaction is a read-only snapshot. The characteristics are
    // set for the session just around it (a statement inside the transaction runs under
    // a savepoint, where they cannot be set) and put back to the server's defaults.
    const bool snapshot = cnn.backend() == db::Backend::PostgreSQL && cnn.transactionDepth() == 0;
    // Declared before the transaction so that it is destroyed after it: the session is reset once
    // the transaction has ended, also when work throws. It exists before the settings are changed,
    // so a failure there is covered too.
    struct Restore {
        db::Connection &cnn;
        bool on;
        ~Restore()
        {
            if (!on)
                return;
            // An exception leaving a destructor would end the program, so a failed reset is
            // swallowed.
            try {
                cnn.exec(QStringLiteral("RESET default_transaction_isolation"));
                cnn.exec(QStringLiteral("RESET default_transaction_read_only"));
            } catch (const db::Error &) {
            }
        }
    } restore{cnn, snapshot};
    if (snapshot)
        cnn.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
    db::Transaction t(cnn);
    work();
    // Nothing was written, so there is nothing to commit. The results are already in the caller's
    // variables.
    t.rollback();
}

// The measures are built inside the snapshot as well, so the group numbers come from the same
// state of the data as the ledger lines. There is one row for each month from y.from to y.to.
output::DrillModel buildYearModel(db::Connection &cnn, const FinancialYear &y)
{
    output::DrillModel m;
    readSnapshot(cnn, [&] { m = output::buildDrill(cnn, output::monthRows(y.from, y.to, QStringLiteral("MMM yyyy")), plMeasures(cnn)); });
    return m;
}

output::DrillModel buildMonthModel(db::Connection &cnn, const Date &first, const Date &last)
{
    output::DrillModel m;
    readSnapshot(cnn, [&] { m = output::buildDrill(cnn, output::dayRows(first, last, QStringLiteral("dd MMM yyyy")), plMeasures(cnn)); });
    return m;
}

namespace {

// Figures are read by grid column: 1 to 3 are the collections, 4 to 7 the payments, and 8 and 9
// the collection and payment totals built here. PROFIT/LOSS reads those two, so they must stay
// ahead of it in the returned list. Collections of 500, 300 and 200 with payments of 400 give 1000
// in column 8, 400 in column 9 and a balance between the two.
QList<output::DerivedColumn> plDerived(int width)
{
    auto positive = [](Money m) { return m.isNegative() || m.isZero() ? QString() : output::amountText(m); };
    auto balance = [](Money c, Money p) { return balanceText(c, p, ZeroSide::Dr); };
    output::DerivedColumn collection{QStringLiteral("COLLECTION"), width,
                                     [positive](const output::DrillRowFigures &f) { return positive(f.at(1) + f.at(2) + f.at(3)); }, {}};
    output::DerivedColumn payments{QStringLiteral("PAYMENTS"), width,
                                   [positive](const output::DrillRowFigures &f) {
                                       return positive(f.at(4) + f.at(5) + f.at(6) + f.at(7));
                                   },
                                   {}};
    output::DerivedColumn profit{QStringLiteral("PROFIT/LOSS"), width,
                                 [balance](const output::DrillRowFigures &f) {
                                     const Money c = f.at(8), p = f.at(9);
                                     // A row with neither collections nor payments stays blank
                                     // instead of showing a zero balance. The second function of
                                     // this column has no such test and so gives a balance for
                                     // zero figures too.
                                     if (c.paise() <= 0 && p.paise() <= 0)
                                         return QString();
                                     return balance(c, p);
                                 },
                                 [balance](const output::DrillRowFigures &f) { return balance(f.at(8), f.at(9)); }};
    return {collection, payments, profit};
}

// The headings must stand in the order of PlMeasure, because plMeasures fills the columns in that
// order.
const QStringList kMeasureHeadings = {QStringLiteral("ADM COLL"),  QStringLiteral("FEE COLL"),    QStringLiteral("SALE COLL"),
                                      QStringLiteral("EMP(PAID)"), QStringLiteral("PUR(PAID)"),   QStringLiteral("EXPENSES"),
                                      QStringLiteral("LIABILITIES")};

} // namespace

// A row here covers a span of days, so it carries two date columns, where monthGridSpec has one.
// The derived columns take the same width as the measures.
output::DrillGridSpec yearGridSpec()
{
    output::DrillGridSpec s;
    s.firstHeading = QStringLiteral("MONTH");
    s.firstWidth = 1000;
    s.measureHeadings = kMeasureHeadings;
    s.measureWidth = 1500;
    s.derived = plDerived(1500);
    s.totalCaption = QStringLiteral("GRAND TOTAL");
    s.dateHeadings = {QStringLiteral("FDATE"), QStringLiteral("TDATE")};
    s.headingHeight = 500;
    s.rowHeight = 400;
    return s;
}

output::DrillGridSpec monthGridSpec()
{
    output::DrillGridSpec s;
    s.firstHeading = QStringLiteral("DATE");
    s.firstWidth = 1800;
    s.measureHeadings = kMeasureHeadings;
    s.measureWidth = 2100;
    s.derived = plDerived(2100);
    s.totalCaption = QStringLiteral("Grand Total");
    s.dateHeadings = {QStringLiteral("YEAR")};
    s.headingHeight = 500;
    s.headingAlignment = 4; // centre
    return s;
}

// Both tables are indexed by the number of the measure, so their entries must follow PlMeasure,
// and m must be one of its seven measures. For one day only from is used, and to is ignored.
QString plListTitle(PlMeasure m, bool oneDay, const Date &from, const Date &to)
{
    static const char *const day[] = {"Admission Collection Detail As On ", "Monthly Fee Collection Detail As On ",
                                      "Sale Collection Detail As On ",      "Employees Payments Detail As On ",
                                      "Purchase Payments Detail As On ",    "Expenses Detail As On ",
                                      "Payments Against Liabilities As On "};
    static const char *const period[] = {"Admission Collection From ", "Monthly Fee Collection From ", "Sale Collection From ",
                                         "Employees Payments From ",   "Purchase Payments From ",       "Expenses Detail From ",
                                         "Payments Against Liabilities From "};
    const QString f = QStringLiteral("dd MMM yyyy");
    if (oneDay)
        return QString::fromLatin1(day[int(m)]) + from.format(f);
    return QString::fromLatin1(period[int(m)]) + from.format(f) + QStringLiteral(" To ") + to.format(f);
}

} // namespace raridi::accounts
