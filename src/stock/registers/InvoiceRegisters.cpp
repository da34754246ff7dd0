/*
 * Reads, shows and opens the sale and purchase registers through one set of functions, driven by
 * an InvoiceRegister that supplies table names, captions and window keys. The month and detail
 * Show functions give showRegisterView a callback that queries the database, packs the rows into
 * figures, bills or lines, and hands them to the matching output view. The year window is filled
 * while it is being made; the other two are made empty and filled by their Show functions. Dates
 * come in as first and last day, both included. The window callbacks hold references to the two
 * InvoiceRegister objects, which therefore live until the program ends.
 */
#include "stock/registers/InvoiceRegisters.h"

#include "db/Connection.h"
#include "masters/RowReading.h"
#include "output/PeriodDrill.h"
#include "output/RegisterWindow.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QLabel>

namespace raridi::stock {

using output::RegisterView;
using output::RegisterWindow;

namespace {

// One flag picks a side in every pair, so a new field needs a value for both registers. With sale
// = true the tables are Sale and Saledetail and the windows FrmSRegister, FrmMSRegister and
// FrmDSRegister.
InvoiceRegister makeRegister(bool sale)
{
    InvoiceRegister r;
    r.header = sale ? QStringLiteral("Sale") : QStringLiteral("Purchase");
    r.lines = sale ? QStringLiteral("Saledetail") : QStringLiteral("Purchasedetail");
    r.word = r.header;
    r.name = sale ? QStringLiteral("Sales Register") : QStringLiteral("Purchase Register");
    r.heading = sale ? QStringLiteral("Raridi Sale Register") : QStringLiteral("Raridi Purchase Register");
    r.yearKey = QString::fromLatin1(sale ? kSaleRegisterKey : kPurchaseRegisterKey);
    r.yearForm = sale ? QStringLiteral("FrmSRegister") : QStringLiteral("FrmPRegister");
    r.monthForm = sale ? QStringLiteral("FrmMSRegister") : QStringLiteral("FrmMPRegister");
    r.detailForm = sale ? QStringLiteral("FrmDSRegister") : QStringLiteral("FrmDPRegister");
    r.yearWords = sale ? output::saleYearWords() : output::purchaseYearWords();
    r.monthWords = sale ? output::saleMonthWords() : output::purchaseMonthWords();
    return r;
}

// Table names come from the configuration only.
QString sql(const InvoiceRegister &reg, QString text)
{
    // A table name cannot be a bound parameter, so it is put into the text here while the dates
    // stay as marks. For the purchase register "FROM <L> d" becomes "FROM Purchasedetail d".
    return text.replace(QStringLiteral("<H>"), reg.header).replace(QStringLiteral("<L>"), reg.lines);
}

// The three sums after the date must stay in the order value, discount, tax, because figuresOf
// picks them by position. The 3 is their count and has to change with the SELECT list.
output::DrillSums linesByDay(const InvoiceRegister &reg)
{
    return {sql(reg, QStringLiteral("SELECT h.Sdate, SUM(d.Qty * d.Rate), SUM(d.Discount), SUM(d.Tax) FROM <L> d "
                                    "INNER JOIN <H> h ON h.Sno = d.Sno WHERE h.Sdate >= ? AND h.Sdate < ? GROUP BY h.Sdate")),
            {},
            3};
}

output::DrillSums invoicesByDay(const InvoiceRegister &reg)
{
    // The CASE keeps "nothing entered" apart from zero: SUM skips nulls, so a day on which no
    // invoice has freight or adjustment gives null. Freight 50 with a null Otheradj still adds 50,
    // because COALESCE fills the missing half. There is no join to Party here, so an invoice
    // counts even where readBills leaves it out.
    return {sql(reg, QStringLiteral("SELECT Sdate, SUM(Cashdiscount), "
                                    "SUM(CASE WHEN Freight IS NULL AND Otheradj IS NULL THEN NULL "
                                    "ELSE COALESCE(Freight, 0) + COALESCE(Otheradj, 0) END), SUM(Roundoff) "
                                    "FROM <H> WHERE Sdate >= ? AND Sdate < ? GROUP BY Sdate")),
            {},
            3};
}

// Joins the two halves of a day or period. A list that does not hold exactly three sums, such as
// the empty one for a day found by just one of the queries, leaves its three figures at their
// defaults.
output::PeriodFigures figuresOf(const std::vector<std::optional<Money>> &lines, const std::vector<std::optional<Money>> &invoices)
{
    output::PeriodFigures f;
    if (lines.size() == 3) {
        f.value = lines[0];
        f.discount = lines[1];
        f.tax = lines[2];
    }
    if (invoices.size() == 3) {
        f.cashDiscount = invoices[0];
        f.otherAdj = invoices[1];
        f.roundOff = invoices[2];
    }
    return f;
}

} // namespace

// Built on the first call and kept until the program ends. The screen factories and key handlers
// keep a pointer or reference to this object, so it must not become a temporary.
const InvoiceRegister &saleRegister()
{
    static const InvoiceRegister r = makeRegister(true);
    return r;
}

const InvoiceRegister &purchaseRegister()
{
    static const InvoiceRegister r = makeRegister(false);
    return r;
}

// ---- reading -------------------------------------------------------------------------------

std::vector<output::PeriodFigures> readPeriodFigures(db::Connection &cnn, const InvoiceRegister &reg,
                                                     const QList<output::PeriodSpan> &periods)
{
    // Sized to the periods asked for, not to those with dates, so that out[i] belongs to
    // periods[i] even when some are skipped.
    std::vector<output::PeriodFigures> out(size_t(periods.size()));
    QList<output::PeriodRow> rows;
    for (const auto &p : periods)
        if (!p.first.isNull())
            rows.append({p.first, p.last, p.label});
    // Without a dated period there is no range to query, and rows.first() below needs a list that
    // is not empty. The caller gets default figures for each period.
    if (rows.isEmpty())
        return out;
    // One range covers all the rows, from the start of the first to the end of the last, so the
    // periods must arrive in date order.
    const Date first = rows.first().first, last = rows.last().last;
    const auto lines = output::sumsByPeriod(output::sumsByDay(cnn, linesByDay(reg), first, last), rows, 3);
    const auto invoices = output::sumsByPeriod(output::sumsByDay(cnn, invoicesByDay(reg), first, last), rows, 3);
    // r counts the dated periods and i all of them. With periods (no date, April, May), April is i
    // = 1 but r = 0, so r may advance just when a row was used.
    int r = 0;
    for (int i = 0; i < periods.size(); ++i)
        if (!periods.at(i).first.isNull()) {
            out[size_t(i)] = figuresOf(lines.at(size_t(r)), invoices.at(size_t(r)));
            ++r;
        }
    return out;
}

std::vector<output::DayFigures> readDayFigures(db::Connection &cnn, const InvoiceRegister &reg, const Date &first,
                                               const Date &last)
{
    const auto lines = output::sumsByDay(cnn, linesByDay(reg), first, last);
    const auto invoices = output::sumsByDay(cnn, invoicesByDay(reg), first, last);
    // Used as a sorted set: a date found by both queries is held once, and walking the map gives
    // the days in date order whatever order the queries returned.
    QMap<Date, bool> days;
    for (auto it = lines.constBegin(); it != lines.constEnd(); ++it)
        days.insert(it.key(), true);
    for (auto it = invoices.constBegin(); it != invoices.constEnd(); ++it)
        days.insert(it.key(), true);
    std::vector<output::DayFigures> out;
    // value() gives an empty list for a day that one of the queries did not return, and figuresOf
    // accepts that; at() or a shared iterator would not do here.
    for (auto it = days.constBegin(); it != days.constEnd(); ++it)
        out.push_back({it.key(), figuresOf(lines.value(it.key()), invoices.value(it.key()))});
    return out;
}

std::vector<output::RegisterBill> readBills(db::Connection &cnn, const InvoiceRegister &reg, const Date &first,
                                            const Date &last)
{
    // The end is the day after `last`, compared with "<". For first = last = 5 April the range is
    // >= 5 April and < 6 April, which is that whole day.
    auto rs = cnn.query(sql(reg, QStringLiteral("SELECT h.Sdate, h.Pcode, p.Pname, h.Sno, h.Total, h.ProductDiscount, "
                                                "h.Producttax, h.Cashdiscount, h.Freight, h.Otheradj, h.Roundoff, h.Payable "
                                                "FROM <H> h INNER JOIN Party p ON p.Pcode = h.Pcode "
                                                "WHERE h.Sdate >= ? AND h.Sdate < ? ORDER BY h.Sdate, h.Sno")),
                        {first, last.addDays(1)});
    std::vector<output::RegisterBill> out;
    out.reserve(size_t(rs.rowCount()));
    while (rs.next()) {
        output::RegisterBill b;
        masters::readFields(rs, b.date, b.party, b.partyName, b.number);
        // Money starts at column 4, after the four fields read above. The eight targets follow the
        // SELECT list from h.Total to h.Payable, so a column added or moved there must be added or
        // moved here too.
        readMoneyColumns(rs, 4,
                         {&b.total, &b.discount, &b.tax, &b.cashDiscount, &b.freight, &b.otherAdj, &b.roundOff, &b.payable});
        out.push_back(std::move(b));
    }
    return out;
}

std::vector<output::RegisterLine> readLines(db::Connection &cnn, const InvoiceRegister &reg, const Date &first,
                                            const Date &last)
{
    // The rate is part of the grouping, so one product bought at two rates in a bill gives two
    // lines: 2 at 10 and 3 at 12 come back as quantity 2, value 20 and quantity 3, value 36.
    // Grouping by Pno1 as well as by name keeps two products with the same name apart. No order is
    // asked for, so callers cannot rely on one.
    auto rs = cnn.query(sql(reg, QStringLiteral("SELECT d.Sno, pr.Pname, d.Rate, SUM(d.Qty), SUM(d.Qty * d.Rate), "
                                                "SUM(d.Discount), SUM(d.Tax) FROM <L> d "
                                                "INNER JOIN <H> h ON h.Sno = d.Sno "
                                                "INNER JOIN Product pr ON pr.Pno1 = d.Pno1 "
                                                "WHERE h.Sdate >= ? AND h.Sdate < ? "
                                                "GROUP BY d.Sno, d.Pno1, pr.Pname, d.Rate")),
                        {first, last.addDays(1)});
    std::vector<output::RegisterLine> out;
    out.reserve(size_t(rs.rowCount()));
    while (rs.next()) {
        output::RegisterLine l;
        masters::readFields(rs, l.bill, l.product);
        // Columns 2, 5 and 6 are read through moneyOf, and the quantity and value between them (3
        // and 4) by readFieldsFrom. The numbers follow the SELECT list.
        l.rate = moneyOf(rs, 2);
        masters::readFieldsFrom(rs, 3, l.qty, l.value);
        l.discount = moneyOf(rs, 5);
        l.tax = moneyOf(rs, 6);
        out.push_back(std::move(l));
    }
    return out;
}

// ---- the views -----------------------------------------------------------------------------

RegisterView yearRegisterView(db::Connection &cnn, const InvoiceRegister &reg, const std::optional<Date> &yearStart)
{
    // The same list goes to the reader and to the view, which keeps each month next to its own
    // figures.
    const auto months = output::financialYearMonths(yearStart);
    return output::yearView(reg.yearWords, months, readPeriodFigures(cnn, reg, months));
}

RegisterView monthRegisterView(db::Connection &cnn, const InvoiceRegister &reg, const Date &first, const Date &last)
{
    return output::monthView(reg.monthWords, readDayFigures(cnn, reg, first, last));
}

RegisterView detailRegisterView(db::Connection &cnn, const InvoiceRegister &reg, DetailKind kind, const Date &first,
                                const Date &last)
{
    // Views of bills need one query, product views a second one for the lines. The last case
    // breaks out to the return below the switch, so the function returns a view on every path.
    switch (kind) {
    case DetailKind::BillsOfDay:
        return output::billsOfDayView(readBills(cnn, reg, first, last));
    case DetailKind::BillsOfPeriod:
        return output::billsOfPeriodView(readBills(cnn, reg, first, last));
    case DetailKind::ProductsOfDay:
        return output::productsOfDayView(readBills(cnn, reg, first, last), readLines(cnn, reg, first, last));
    case DetailKind::ProductsOfPeriod:
        break;
    }
    return output::productsOfPeriodView(readBills(cnn, reg, first, last), readLines(cnn, reg, first, last));
}

// The two day kinds name just `first`, so their callers pass the same day twice.
QString detailTitle(const InvoiceRegister &reg, DetailKind kind, const Date &first, const Date &last)
{
    if (kind == DetailKind::BillsOfDay || kind == DetailKind::ProductsOfDay)
        return reg.word + QStringLiteral(" Detail As On ") + output::dayText(first);
    return reg.word + QStringLiteral(" Detail From ") + output::dayText(first) + QStringLiteral(" To ") + output::dayText(last);
}

QString monthTitle(const Date &last) { return QStringLiteral("MONTH : ") + last.format(QStringLiteral("MMMM yyyy")); }

// ---- the windows ---------------------------------------------------------------------------

namespace {

void notShown(const InvoiceRegister &reg, const std::exception &e)
{
    ui::Msg::warning(reg.name + QStringLiteral(" Not Shown: ") + QString::fromUtf8(e.what()) + QStringLiteral(" ???"));
}

// The right is checked when the window calls the function, not when it is built. The lambda holds
// its own copy of the key and so does not depend on `reg`.
output::RegisterWindowSetup setupOf(const InvoiceRegister &reg, const QString &form, const QString &exportItem,
                                    const QString &legend1 = {}, const QString &legend2 = {})
{
    const QString key = reg.yearKey;
    return {form, reg.heading, exportItem, legend1, legend2,
            [key] { return users::checkRight(key, users::Role::Print); }, QString()};
}

RegisterWindow *yearWindowOf(const InvoiceRegister &reg)
{
    return qobject_cast<RegisterWindow *>(ui::ScreenRegistry::instance().openInstance(reg.yearKey));
}

// Does nothing when there is no year window, as can happen when a detail window was opened through
// one of the Show functions directly.
void enableYearWindow(const InvoiceRegister &reg)
{
    if (RegisterWindow *y = yearWindowOf(reg))
        y->setEnabled(true);
}

// Enter leaves the year window usable beside the month window; the other keys disable it while a
// detail window is open. A key that is neither Return nor F2 is taken as the product-wise request.
void fromYear(const InvoiceRegister &reg, RegisterWindow *w, int key)
{
    const ChosenMonth m = chosenMonth(w);
    if (m.first.isNull())
        return; // no financial year: nothing to open
    if (key == Qt::Key_Return) {
        ShowRegisterMonth(reg, m.first, m.last);
        return;
    }
    // Disabled before the detail window is shown, so that its close handler is the later step and
    // can enable it again. When null comes back there is no detail window left to do that, so it
    // is enabled here.
    w->setEnabled(false);
    if (!ShowRegisterDetail(reg, key == Qt::Key_F2 ? DetailKind::BillsOfPeriod : DetailKind::ProductsOfPeriod, m.first,
                            m.last))
        w->setEnabled(true);
}

// A row for which dayWithValue gives no day makes the key do nothing. The year window is not
// disabled on this path.
void fromMonth(const InvoiceRegister &reg, RegisterWindow *w, DetailKind kind)
{
    if (const auto day = dayWithValue(w))
        ShowRegisterDetail(reg, kind, *day, *day);
}

// The figures are read before the window is created, so a failed read gives null and leaves no
// half-made window behind.
QWidget *makeYearWindow(const InvoiceRegister &reg)
{
    auto year = readYear([&reg](db::Connection &cnn, const std::optional<Date> &start) {
        return yearRegisterView(cnn, reg, start);
    },
                         [&reg](const std::exception &e) { notShown(reg, e); });
    if (!year)
        return nullptr;
    auto *w = new RegisterWindow(setupOf(reg, reg.yearForm, QStringLiteral("mnuexpexcel"), kYearLegend1, kYearLegend2));
    // The fill must come before keepChosenMonth, which takes over the row that is current at that
    // moment. Moving the view out leaves yearText intact.
    w->showView(std::move(year->view), QStringLiteral("FINANCIAL YEAR : ") + year->yearText);
    keepChosenMonth(w); // April, the row the fill leaves current
    onYearKeys(w, [&reg, w](int key) { fromYear(reg, w, key); });
    return w;
}

// Comes up without figures; ShowRegisterMonth supplies them. The handlers ask for the day at the
// time of the key press, so they stay right after a new month is filled in.
QWidget *makeMonthWindow(const InvoiceRegister &reg)
{
    auto *w = new RegisterWindow(setupOf(reg, reg.monthForm, QStringLiteral("mnuexptoexcel"), kMonthLegend1, kMonthLegend2));
    w->onGridKey(Qt::Key_Return, [&reg, w] { fromMonth(reg, w, DetailKind::BillsOfDay); });
    w->onGridKey(Qt::Key_F3, [&reg, w] { fromMonth(reg, w, DetailKind::ProductsOfDay); });
    return w;
}

QWidget *makeDetailWindow(const InvoiceRegister &reg)
{
    auto *w = new RegisterWindow(setupOf(reg, reg.detailForm, QStringLiteral("mnuexpexcel")));
    w->setOnClose([&reg] { enableYearWindow(reg); });
    return w;
}

} // namespace

// The read callback refers to the caller's dates, so it may run only while this call lasts and
// must not be stored. The same holds for ShowRegisterDetail.
RegisterWindow *ShowRegisterMonth(const InvoiceRegister &reg, const Date &first, const Date &last)
{
    return showRegisterView(
        reg.monthForm, monthTitle(last),
        [&reg, &first, &last](db::Connection &cnn) { return monthRegisterView(cnn, reg, first, last); },
        [&reg](const std::exception &e) { notShown(reg, e); });
}

// All four kinds share one form key. The last callback and the window's own close handler both
// lead to enableYearWindow, which can run twice without harm.
RegisterWindow *ShowRegisterDetail(const InvoiceRegister &reg, DetailKind kind, const Date &first, const Date &last)
{
    return showRegisterView(
        reg.detailForm, detailTitle(reg, kind, first, last),
        [&reg, kind, &first, &last](db::Connection &cnn) { return detailRegisterView(cnn, reg, kind, first, last); },
        [&reg](const std::exception &e) { notShown(reg, e); }, [&reg] { enableYearWindow(reg); });
}

RegisterWindow *ShowSaleRegisterYear()
{
    return qobject_cast<RegisterWindow *>(ui::ScreenRegistry::instance().open(saleRegister().yearKey));
}
RegisterWindow *ShowPurchaseYear()
{
    return qobject_cast<RegisterWindow *>(ui::ScreenRegistry::instance().open(purchaseRegister().yearKey));
}
RegisterWindow *ShowSaleRegisterMonth(const Date &first, const Date &last) { return ShowRegisterMonth(saleRegister(), first, last); }
// A day's report is a period whose first and last day are the same.
RegisterWindow *ShowSaleBillsOfDay(const Date &day) { return ShowRegisterDetail(saleRegister(), DetailKind::BillsOfDay, day, day); }
RegisterWindow *ShowSaleProductsOfDay(const Date &day)
{
    return ShowRegisterDetail(saleRegister(), DetailKind::ProductsOfDay, day, day);
}
RegisterWindow *ShowSalePeriodBills(const Date &first, const Date &last)
{
    return ShowRegisterDetail(saleRegister(), DetailKind::BillsOfPeriod, first, last);
}
RegisterWindow *ShowSalePeriodProducts(const Date &first, const Date &last)
{
    return ShowRegisterDetail(saleRegister(), DetailKind::ProductsOfPeriod, first, last);
}
RegisterWindow *ShowPurchaseMonth(const Date &first, const Date &last) { return ShowRegisterMonth(purchaseRegister(), first, last); }
RegisterWindow *ShowPurchaseDayBills(const Date &day)
{
    return ShowRegisterDetail(purchaseRegister(), DetailKind::BillsOfDay, day, day);
}
RegisterWindow *ShowPurchaseDayProducts(const Date &day)
{
    return ShowRegisterDetail(purchaseRegister(), DetailKind::ProductsOfDay, day, day);
}
RegisterWindow *ShowPurchasePeriodBills(const Date &first, const Date &last)
{
    return ShowRegisterDetail(purchaseRegister(), DetailKind::BillsOfPeriod, first, last);
}
RegisterWindow *ShowPurchasePeriodProducts(const Date &first, const Date &last)
{
    return ShowRegisterDetail(purchaseRegister(), DetailKind::ProductsOfPeriod, first, last);
}

void registerInvoiceRegisters(ui::ScreenRegistry &registry)
{
    // The loop walks pointers and the lambdas copy them, so a factory that runs later still
    // reaches its own register after the loop variable is gone. The year window is registered
    // under its menu key, the other two under their form names, which are the keys the Show
    // functions pass.
    for (const InvoiceRegister *reg : {&saleRegister(), &purchaseRegister()}) {
        registry.registerScreen(reg->yearKey, reg->name, [reg] { return makeYearWindow(*reg); });
        registry.registerScreen(reg->monthForm, QString(), [reg] { return makeMonthWindow(*reg); });
        registry.registerScreen(reg->detailForm, QString(), [reg] { return makeDetailWindow(*reg); });
    }
}

} // namespace raridi::stock
