#include "accounts/cashbooks/CashBookScreens.h"

#include "accounts/cashbooks/BookPrint.h"
#include "accounts/cashbooks/CashBook.h"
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
    picklists::registerDayBookRoutine(QStringLiteral("CASH BOOK"), [](const QString &date) { ShowCashBookForDay(date); });
}

} // namespace raridi::accounts
