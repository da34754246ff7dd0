#include "stock/registers/SalesProfit.h"

#include "db/Connection.h"
#include "masters/RowReading.h"
#include "output/PeriodDrill.h"
#include "output/RegisterWindow.h"
#include "stock/registers/RegisterParts.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

namespace raridi::stock {

using output::RegisterView;
using output::RegisterWindow;

namespace {

const QString kMonthForm = QStringLiteral("FrmMSProfit");
const QString kDetailForm = QStringLiteral("FrmDSProfit");

output::DrillSums linesByDay()
{
    return {QStringLiteral("SELECT h.Sdate, SUM(d.Qty * d.Rate), SUM(d.Discount), SUM(d.Tax), SUM(d.Qty * d.Netrate) "
                           "FROM Saledetail d INNER JOIN Sale h ON h.Sno = d.Sno "
                           "WHERE h.Sdate >= ? AND h.Sdate < ? GROUP BY h.Sdate"),
            {},
            4};
}

output::DrillSums invoicesByDay()
{
    return {QStringLiteral("SELECT Sdate, SUM(Cashdiscount), "
                           "SUM(CASE WHEN Freight IS NULL AND Otheradj IS NULL THEN NULL "
                           "ELSE COALESCE(Freight, 0) + COALESCE(Otheradj, 0) END) "
                           "FROM Sale WHERE Sdate >= ? AND Sdate < ? GROUP BY Sdate"),
            {},
            2};
}

output::ProfitFigures figuresOf(const std::vector<std::optional<Money>> &lines, const std::vector<std::optional<Money>> &sales)
{
    output::ProfitFigures f;
    if (lines.size() == 4) {
        f.value = lines[0];
        f.discount = lines[1];
        f.tax = lines[2];
        f.cost = lines[3];
    }
    if (sales.size() == 2) {
        f.cashDiscount = sales[0];
        f.otherAdj = sales[1];
    }
    return f;
}

} // namespace

RegisterView profitYearRegisterView(db::Connection &cnn, const std::optional<Date> &yearStart)
{
    const auto months = output::financialYearMonths(yearStart);
    std::vector<output::ProfitFigures> figures(size_t(months.size()));
    if (yearStart) {
        QList<output::PeriodRow> rows;
        for (const auto &m : months)
            rows.append({m.first, m.last, m.label});
        const Date first = rows.first().first, last = rows.last().last;
        const auto lines = output::sumsByPeriod(output::sumsByDay(cnn, linesByDay(), first, last), rows, 4);
        const auto sales = output::sumsByPeriod(output::sumsByDay(cnn, invoicesByDay(), first, last), rows, 2);
        for (size_t i = 0; i < figures.size(); ++i)
            figures[i] = figuresOf(lines.at(i), sales.at(i));
    }
    return output::profitYearView(months, figures);
}

RegisterView profitMonthRegisterView(db::Connection &cnn, const Date &first, const Date &last)
{
    const auto lines = output::sumsByDay(cnn, linesByDay(), first, last);
    const auto sales = output::sumsByDay(cnn, invoicesByDay(), first, last);
    std::vector<output::DayProfit> days;
    for (auto it = lines.constBegin(); it != lines.constEnd(); ++it)
        days.push_back({it.key(), figuresOf(it.value(), sales.value(it.key()))});
    return output::profitMonthView(days);
}

std::vector<output::ProfitBill> readProfitBills(db::Connection &cnn, const Date &first, const Date &last)
{
    auto rs = cnn.query(QStringLiteral("SELECT h.Sdate, h.Pcode, a.Studentname, h.Sno, SUM(d.Qty * d.Rate), SUM(d.Discount), "
                                       "SUM(d.Tax), SUM(d.Qty * d.Netrate), h.Cashdiscount, h.Freight, h.Otheradj, h.Roundoff "
                                       "FROM Sale h INNER JOIN Saledetail d ON d.Sno = h.Sno "
                                       "INNER JOIN Admission a ON a.Pcode = h.Pcode "
                                       "WHERE h.Sdate >= ? AND h.Sdate < ? "
                                       "GROUP BY h.Sdate, h.Pcode, a.Studentname, h.Sno, h.Cashdiscount, h.Freight, "
                                       "h.Otheradj, h.Roundoff"),
                        {first, last.addDays(1)});
    std::vector<output::ProfitBill> out;
    while (rs.next()) {
        output::ProfitBill b;
        masters::readFields(rs, b.date, b.party, b.name, b.number);
        readMoneyColumns(rs, 4,
                         {&b.value, &b.discount, &b.tax, &b.cost, &b.cashDiscount, &b.freight, &b.otherAdj, &b.roundOff});
        out.push_back(std::move(b));
    }
    return out;
}

std::vector<output::ProfitProduct> readProfitProducts(db::Connection &cnn, const Date &first, const Date &last)
{
    auto rs = cnn.query(QStringLiteral("SELECT h.Sdate, d.Pno1, p.Pname, SUM(d.Qty * d.Rate), SUM(d.Discount), SUM(d.Tax), "
                                       "SUM(d.Qty * d.Netrate) FROM Sale h INNER JOIN Saledetail d ON d.Sno = h.Sno "
                                       "INNER JOIN Product p ON p.Pno1 = d.Pno1 "
                                       "WHERE h.Sdate >= ? AND h.Sdate < ? GROUP BY h.Sdate, d.Pno1, p.Pname"),
                        {first, last.addDays(1)});
    std::vector<output::ProfitProduct> out;
    while (rs.next()) {
        output::ProfitProduct p;
        masters::readFields(rs, p.date, p.product, p.name);
        readMoneyColumns(rs, 3, {&p.value, &p.discount, &p.tax, &p.cost});
        out.push_back(std::move(p));
    }
    return out;
}

std::map<Date, output::ProfitDayAmounts> readProfitDayAmounts(db::Connection &cnn, const Date &first, const Date &last)
{
    auto rs = cnn.query(QStringLiteral("SELECT Sdate, SUM(Cashdiscount), "
                                       "SUM(COALESCE(Freight, 0) + COALESCE(Otheradj, 0) - COALESCE(Roundoff, 0)) "
                                       "FROM Sale WHERE Sdate >= ? AND Sdate < ? GROUP BY Sdate"),
                        {first, last.addDays(1)});
    std::map<Date, output::ProfitDayAmounts> out;
    while (rs.next())
        out[rs.date(0)] = {moneyOf(rs, 1), moneyOf(rs, 2)};
    return out;
}

RegisterView profitListView(db::Connection &cnn, ProfitList list, const Date &first, const Date &last)
{
    switch (list) {
    case ProfitList::StudentsOfDay:
        return output::profitBillsOfDayView(readProfitBills(cnn, first, last));
    case ProfitList::StudentsOfPeriod:
        return output::profitBillsOfPeriodView(readProfitBills(cnn, first, last));
    case ProfitList::ProductsOfDay: {
        const auto days = readProfitDayAmounts(cnn, first, last);
        output::ProfitDayAmounts day;
        for (const auto &d : days) {
            if (d.second.cashDiscount)
                day.cashDiscount = day.cashDiscount.value_or(Money()) + *d.second.cashDiscount;
            if (d.second.adjustments)
                day.adjustments = day.adjustments.value_or(Money()) + *d.second.adjustments;
        }
        auto products = readProfitProducts(cnn, first, last);
        for (auto &p : products)
            p.date = first; // one day: one date
        return output::profitProductsOfDayView(std::move(products), day);
    }
    case ProfitList::ProductsOfPeriod:
        break;
    }
    return output::profitProductsOfPeriodView(readProfitProducts(cnn, first, last), readProfitDayAmounts(cnn, first, last));
}

QString profitListTitle(ProfitList list, const Date &first, const Date &last)
{
    if (list == ProfitList::StudentsOfDay || list == ProfitList::ProductsOfDay)
        return QStringLiteral("Net Sales Profit Detail As On ") + output::dayText(first);
    return QStringLiteral("Net Sales Profit Detail From ") + output::dayText(first) + QStringLiteral(" To ")
           + output::dayText(last);
}

// ---- the windows ---------------------------------------------------------------------------

namespace {

void notShown(const std::exception &e)
{
    ui::Msg::warning(QStringLiteral("Net Sales Profit Not Shown: ") + QString::fromUtf8(e.what()) + QStringLiteral(" ???"));
}

output::RegisterWindowSetup setupOf(const QString &form, const QString &exportItem, const QString &legend1 = {},
                                    const QString &legend2 = {})
{
    output::RegisterWindowSetup s{form, QStringLiteral("Net Sales Profit Detail"), exportItem, legend1, legend2,
                                  [] { return users::checkRight(QString::fromLatin1(kSalesProfitKey), users::Role::Print); },
                                  QString()};
    // The profit windows' own grid: Arial bold, 12 points (the detail window 9.75), on the
    // window's steel blue, the headings yellow on dark blue.
    const QColor steelBlue(86, 158, 192);
    s.gridLook = output::RegisterGridLook{form == kDetailForm ? 9.75 : 12.0,
                                          steelBlue,
                                          QApplication::palette().color(QPalette::WindowText),
                                          QColor(0, 0, 64),
                                          QColor(255, 255, 0),
                                          steelBlue};
    return s;
}

void fromYear(RegisterWindow *w, int key)
{
    const ChosenMonth m = chosenMonth(w);
    if (m.first.isNull())
        return;
    if (key == Qt::Key_Return)
        ShowSalesProfitMonth(m.first, m.last);
    else
        ShowSalesProfitList(key == Qt::Key_F2 ? ProfitList::StudentsOfPeriod : ProfitList::ProductsOfPeriod, m.first,
                            m.last);
}

void fromMonth(RegisterWindow *w, ProfitList list)
{
    if (const auto day = dayWithValue(w))
        ShowSalesProfitList(list, *day, *day);
}

QWidget *makeYearWindow()
{
    auto year = readYear(profitYearRegisterView, notShown);
    if (!year)
        return nullptr;
    output::RegisterWindowSetup setup =
        setupOf(QStringLiteral("FrmSProfit"), QStringLiteral("mnuexpexcel"), kYearLegend1, kYearLegend2);
    setup.exportPrefix = QStringLiteral("Sales Profit/Loss For");
    auto *w = new RegisterWindow(setup);
    w->showView(std::move(year->view), QStringLiteral("FINANCIAL YEAR : ") + year->yearText);
    keepChosenMonth(w);
    onYearKeys(w, [w](int key) { fromYear(w, key); });
    return w;
}

QWidget *makeMonthWindow()
{
    auto *w = new RegisterWindow(setupOf(kMonthForm, QStringLiteral("mnuexptoexcel"), kMonthLegend1, kMonthLegend2));
    w->onGridKey(Qt::Key_Return, [w] { fromMonth(w, ProfitList::StudentsOfDay); });
    w->onGridKey(Qt::Key_F3, [w] { fromMonth(w, ProfitList::ProductsOfDay); });
    return w;
}

} // namespace

RegisterWindow *ShowSalesProfitMonth(const Date &first, const Date &last)
{
    return showRegisterView(
        kMonthForm, QStringLiteral("MONTH : ") + last.format(QStringLiteral("MMMM yyyy")),
        [&first, &last](db::Connection &cnn) { return profitMonthRegisterView(cnn, first, last); }, notShown);
}

RegisterWindow *ShowSalesProfitList(ProfitList list, const Date &first, const Date &last)
{
    return showRegisterView(
        kDetailForm, profitListTitle(list, first, last),
        [list, &first, &last](db::Connection &cnn) { return profitListView(cnn, list, first, last); }, notShown);
}

void registerSalesProfit(ui::ScreenRegistry &registry)
{
    registry.registerScreen(QString::fromLatin1(kSalesProfitKey), QStringLiteral("Net Sales Profit"), [] { return makeYearWindow(); });
    registry.registerScreen(kMonthForm, QString(), [] { return makeMonthWindow(); });
    registry.registerScreen(kDetailForm, QString(), [] {
        return new RegisterWindow(setupOf(kDetailForm, QStringLiteral("mnuexpexcel")));
    });
}

} // namespace raridi::stock
