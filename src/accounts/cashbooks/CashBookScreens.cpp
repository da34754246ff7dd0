#include "accounts/cashbooks/CashBookScreens.h"

#include "accounts/cashbooks/BookPrint.h"
#include "accounts/cashbooks/CashBook.h"
#include "accounts/cashbooks/DayBooks.h"
#include "common/AppState.h"
#include "picklists/Dialogs.h"
#include "ui/ScreenRegistry.h"

namespace raridi::accounts {

namespace {

std::optional<Date> dayOf(const QString &text) { return Date::tryParse(text.trimmed()); }

} // namespace

BookWindow *bookWindow(const char *key, bool open)
{
    auto &reg = ui::ScreenRegistry::instance();
    const QString k = QString::fromLatin1(key);
    QWidget *w = open ? reg.open(k) : reg.openInstance(k);
    return qobject_cast<BookWindow *>(w);
}

BookWindow *newDailyCashBookWindow()
{
    BookSetup s;
    s.formName = QStringLiteral("FrmDailycashbook");
    s.menuKey = QString::fromLatin1(kDailyCashBookKey);
    s.bookTitle = QStringLiteral("Cash Book");
    s.titleWord1 = QStringLiteral("Daily Cash");
    s.titleWord2 = QStringLiteral("Book");
    s.label1 = QStringLiteral("Cash In Hand Detail");
    s.callerTag = QStringLiteral("CASH BOOK");
    s.compute = [](const Date &first, const Date &) {
        db::Connection &cnn = common::Cnn();
        return DailyCashBook(cnn, first, employeesTogetherInDayBooks(cnn));
    };
    s.print = [](const BookPage &page) { PrintCashBook(page); };
    auto *w = new BookWindow(s);
    w->showDay(Date::today());
    return w;
}

BookWindow *newPeriodCashBookWindow()
{
    BookSetup s;
    s.formName = QStringLiteral("FrmMonthlycashbook");
    s.menuKey = QString::fromLatin1(kPeriodCashBookKey);
    s.bookTitle = QStringLiteral("Cash Book");
    s.titleWord1 = QStringLiteral("Monthly");
    s.titleWord2 = QStringLiteral("Cash Book");
    s.label1 = QStringLiteral("Cash In Hand Detail");
    s.period = true;
    s.compute = [](const Date &first, const Date &last) { return PeriodCashBook(common::Cnn(), first, last); };
    s.print = [](const BookPage &page) { PrintCashBook(page); };
    auto *w = new BookWindow(s);
    const Date today = Date::today();
    w->showRange(today.monthStart(), today.monthEnd());
    return w;
}

BookWindow *newInflowOutflowWindow()
{
    BookSetup s;
    s.formName = QStringLiteral("FrmFcashbook");
    s.menuKey = QString::fromLatin1(kInflowOutflowKey);
    s.bookTitle = QStringLiteral("Inflow/Outflow Book");
    s.titleWord1 = QStringLiteral("Cash Flow");
    s.titleWord2 = QStringLiteral("Book");
    s.label1 = QStringLiteral("Inflow/Outflow Summary");
    s.callerTag = QStringLiteral("FLOW BOOK");
    s.openingCaption = QStringLiteral("Opening Balance ( Inflow/Outflow ) :");
    s.closingCaption = QStringLiteral("Closing Balance ( Inflow/Outflow ) :");
    s.exportTitle = QStringLiteral("CASH INFLOW/OUTFLOW AS ON ");
    s.compute = [](const Date &first, const Date &) { return InflowOutflowBook(common::Cnn(), first); };
    s.print = [](const BookPage &page) { PrintBook(inflowOutflowPrintJob(page)); };
    auto *w = new BookWindow(s);
    w->showDay(Date::today());
    return w;
}

BookWindow *newExpensesBookWindow()
{
    BookSetup s;
    s.formName = QStringLiteral("FrmExpensebook");
    s.menuKey = QString::fromLatin1(kExpensesBookKey);
    s.bookTitle = QStringLiteral("Expenses Book");
    s.titleWord1 = QStringLiteral("Expense");
    s.titleWord2 = QStringLiteral("Book");
    s.label1 = QStringLiteral("Daily Expense Account");
    s.callerTag = QStringLiteral("EXPENSE BOOK");
    s.stacked = true;
    s.exportTwoGrids = true;
    s.openingCaption = QStringLiteral("Opening Balance ( Expense Account ) :");
    s.closingCaption = QStringLiteral("Closing Balance ( Expense Account ) :");
    s.exportTitle = QStringLiteral("EXPENSE ACCOUNT DETAIL AS ON ");
    s.compute = [](const Date &first, const Date &) { return ExpensesBook(common::Cnn(), first); };
    s.print = [](const BookPage &page) { PrintBook(expensesPrintJob(page)); };
    auto *w = new BookWindow(s);
    w->showDay(Date::today());
    return w;
}

void ShowInflowOutflowForDay(const QString &dateText)
{
    if (const auto day = dayOf(dateText))
        if (BookWindow *w = bookWindow(kInflowOutflowKey, true))
            w->showDay(*day);
}

void ShowExpensesBookForDay(const QString &dateText)
{
    if (const auto day = dayOf(dateText))
        if (BookWindow *w = bookWindow(kExpensesBookKey, true))
            w->showDay(*day);
}

void ShowCashBookForDay(const QString &dateText)
{
    const auto day = dayOf(dateText);
    if (!day)
        return;
    if (BookWindow *w = bookWindow(kDailyCashBookKey, true))
        w->showDay(*day);
}

void ShowCashBookForPeriod(const QString &firstText, const QString &lastText)
{
    const auto first = dayOf(firstText);
    const auto last = dayOf(lastText);
    if (!first || !last)
        return;
    if (BookWindow *w = bookWindow(kPeriodCashBookKey, true))
        w->showRange(*first, *last);
}

void registerCashBookScreens(ui::ScreenRegistry &registry)
{
    registerBookForms();
    registry.registerScreen(QString::fromLatin1(kDailyCashBookKey), QStringLiteral("Cash In Hand - Daily"),
                            [] { return newDailyCashBookWindow(); });
    registry.registerScreen(QString::fromLatin1(kPeriodCashBookKey), QStringLiteral("Cash In Hand - Monthly"),
                            [] { return newPeriodCashBookWindow(); });
    registry.registerScreen(QString::fromLatin1(kInflowOutflowKey), QStringLiteral("Inflow-Outflow"),
                            [] { return newInflowOutflowWindow(); });
    registry.registerScreen(QString::fromLatin1(kExpensesBookKey), QStringLiteral("Expenses"),
                            [] { return newExpensesBookWindow(); });
    picklists::registerDayBookRoutine(QStringLiteral("CASH BOOK"), [](const QString &date) { ShowCashBookForDay(date); });
    picklists::registerDayBookRoutine(QStringLiteral("FLOW BOOK"), [](const QString &date) { ShowInflowOutflowForDay(date); });
    picklists::registerDayBookRoutine(QStringLiteral("EXPENSE BOOK"),
                                      [](const QString &date) { ShowExpensesBookForDay(date); });
}

} // namespace raridi::accounts
