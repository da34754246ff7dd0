/*
 * Builds the four cash book windows, fills the daily registers, and binds both to the screen
 * registry, the day-book routines and the daily receipts form. Each window is described by a
 * BookSetup whose compute and print functions run later, for whatever day or period is asked;
 * compute fetches the connection at each run. Dates arrive from outside as text and are parsed
 * before a window opens or a query runs. The registers share one FrmDailyRegister window and are
 * told apart by a kind such as "DFEE RECEIPT". registerCashBookScreens has to run before the Show
 * functions can find the book screens by key.
 */
#include "accounts/cashbooks/CashBookScreens.h"

#include "accounts/cashbooks/BookPrint.h"
#include "accounts/cashbooks/CashBook.h"
#include "accounts/cashbooks/DayBooks.h"
#include "accounts/cashbooks/Registers.h"
#include "output/FrmDailyRegister.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"
#include "users/Rights.h"
#include "common/AppState.h"
#include "picklists/Dialogs.h"
#include "ui/ScreenRegistry.h"

namespace raridi::accounts {

namespace {

// Blanks around the text are dropped, so " 05/04/2024 " reads like "05/04/2024". Text that is no
// date gives nullopt, which the Show functions test first.
std::optional<Date> dayOf(const QString &text) { return Date::tryParse(text.trimmed()); }

} // namespace

// The registry hands back a plain QWidget; qobject_cast turns null, or a window of another class,
// into null, so the caller has to test the result.
BookWindow *bookWindow(const char *key, bool open)
{
    auto &reg = ui::ScreenRegistry::instance();
    const QString k = QString::fromLatin1(key);
    QWidget *w = open ? reg.open(k) : reg.openInstance(k);
    return qobject_cast<BookWindow *>(w);
}

// Sets the names alone. compute and print are filled in by each new...Window function before it
// builds the BookWindow. callerTag is the same text under which registerCashBookScreens registers
// the screen's day-book routine.
BookSetup bookSetup(const char *formName, const char *menuKey, const QString &bookTitle, const QString &titleWord1,
                    const QString &titleWord2, const QString &label1, const QString &callerTag)
{
    BookSetup s;
    s.formName = QString::fromLatin1(formName);
    s.menuKey = QString::fromLatin1(menuKey);
    s.bookTitle = bookTitle;
    s.titleWord1 = titleWord1;
    s.titleWord2 = titleWord2;
    s.label1 = label1;
    s.callerTag = callerTag;
    return s;
}

// For screens that show a single day, as it ends in showDay; the period book needs two dates and
// goes through ShowCashBookForPeriod. When no book window comes back for the key, the call ends
// quietly.
void showBookForDay(const char *key, const QString &dateText)
{
    if (const auto day = dayOf(dateText))
        if (BookWindow *w = bookWindow(key, true))
            w->showDay(*day);
}

BookWindow *newDailyCashBookWindow()
{
    BookSetup s = bookSetup("FrmDailycashbook", kDailyCashBookKey, QStringLiteral("Cash Book"), QStringLiteral("Daily Cash"),
                            QStringLiteral("Book"), QStringLiteral("Cash In Hand Detail"), QStringLiteral("CASH BOOK"));
    // The second date is ignored, as this screen shows one day. Whether employees are summed is
    // asked at each run, not once when the window is built.
    s.compute = [](const Date &first, const Date &) {
        db::Connection &cnn = common::Cnn();
        return DailyCashBook(cnn, first, employeesTogetherInDayBooks(cnn));
    };
    s.print = [](const BookPage &page) { PrintCashBook(page); };
    // The setup has to be complete by here, since the window takes compute and print from it and
    // showDay below has a page to fill.
    auto *w = new BookWindow(s);
    w->showDay(Date::today());
    return w;
}

BookWindow *newPeriodCashBookWindow()
{
    BookSetup s = bookSetup("FrmMonthlycashbook", kPeriodCashBookKey, QStringLiteral("Cash Book"), QStringLiteral("Monthly"),
                            QStringLiteral("Cash Book"), QStringLiteral("Cash In Hand Detail"));
    // The other three setups leave this flag alone and their compute ignores the second date; here
    // both dates count.
    s.period = true;
    s.compute = [](const Date &first, const Date &last) { return PeriodCashBook(common::Cnn(), first, last); };
    s.print = [](const BookPage &page) { PrintCashBook(page); };
    auto *w = new BookWindow(s);
    const Date today = Date::today();
    // Opens on the whole current month, days still to come included: on 14/02/2023 that is
    // 01/02/2023 to 28/02/2023, and PeriodCashBook counts the last day too.
    w->showRange(today.monthStart(), today.monthEnd());
    return w;
}

BookWindow *newInflowOutflowWindow()
{
    BookSetup s = bookSetup("FrmFcashbook", kInflowOutflowKey, QStringLiteral("Inflow/Outflow Book"),
                            QStringLiteral("Cash Flow"), QStringLiteral("Book"), QStringLiteral("Inflow/Outflow Summary"),
                            QStringLiteral("FLOW BOOK"));
    // The captions and the export title replace the defaults of BookSetup, which the two cash
    // books keep.
    s.openingCaption = QStringLiteral("Opening Balance ( Inflow/Outflow ) :");
    s.closingCaption = QStringLiteral("Closing Balance ( Inflow/Outflow ) :");
    s.exportTitle = QStringLiteral("CASH INFLOW/OUTFLOW AS ON ");
    s.compute = [](const Date &first, const Date &) { return InflowOutflowBook(common::Cnn(), first); };
    // The page is first turned into a print job and then goes to PrintBook, whereas the cash books
    // hand the page itself to PrintCashBook.
    s.print = [](const BookPage &page) { PrintBook(inflowOutflowPrintJob(page)); };
    auto *w = new BookWindow(s);
    w->showDay(Date::today());
    return w;
}

BookWindow *newExpensesBookWindow()
{
    BookSetup s = bookSetup("FrmExpensebook", kExpensesBookKey, QStringLiteral("Expenses Book"), QStringLiteral("Expense"),
                            QStringLiteral("Book"), QStringLiteral("Daily Expense Account"), QStringLiteral("EXPENSE BOOK"));
    // Of the four setups this one alone sets stacked and exportTwoGrids; the others stay with the
    // defaults of BookSetup.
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

void ShowInflowOutflowForDay(const QString &dateText) { showBookForDay(kInflowOutflowKey, dateText); }
void ShowExpensesBookForDay(const QString &dateText) { showBookForDay(kExpensesBookKey, dateText); }
void ShowCashBookForDay(const QString &dateText) { showBookForDay(kDailyCashBookKey, dateText); }

void ShowCashBookForPeriod(const QString &firstText, const QString &lastText)
{
    const auto first = dayOf(firstText);
    const auto last = dayOf(lastText);
    // One unreadable date is enough to stop: the window is then neither opened nor changed, even
    // when the other date is good.
    if (!first || !last)
        return;
    if (BookWindow *w = bookWindow(kPeriodCashBookKey, true))
        w->showRange(*first, *last);
}

namespace {

// The key is copied into the returned function, which outlives this call. The right is checked
// whenever that function is called, not when the register is filled.
std::function<bool()> printRightOf(const char *menuKey)
{
    const QString key = QString::fromLatin1(menuKey);
    return [key] { return users::checkRight(key, users::Role::Print); };
}

// Computes a register and shows it in the daily register window; a failing query says so
// and leaves the window as it was.
void showRegister(const QString &kind, const Date &day, const QString &title, const char *menuKey,
                  const std::function<BookGrid(db::Connection &)> &compute)
{
    // Declared outside the block so that the grid outlives the progress window, which is destroyed
    // at the closing brace, before the register window is fetched.
    BookGrid grid;
    {
        picklists::ProgressWindow progress(QString::fromLatin1(picklists::ProgressCaption));
        progress.setValue(100.0 / 3);
        try {
            // Runs before the register window is touched, which is why a query that throws leaves
            // the earlier register standing. compute is called here and not kept, so callers may
            // capture their locals by reference.
            grid = compute(common::Cnn());
        } catch (const std::exception &e) {
            // Closed by hand because the destructor runs on leaving the block, which is after the
            // message has been shown.
            progress.close();
            ui::Msg::warning(title + QStringLiteral(" Not Shown: ") + QString::fromUtf8(e.what()) + QStringLiteral(" ???"));
            return;
        }
        progress.setValue(200.0 / 3);
    }
    auto *w = output::FrmDailyRegister::shared();
    if (!w)
        return;
    showBookGrid(*w->MSHFlexGrid1, grid);
    w->setRegister(kind, day, day.format(QStringLiteral("dd MMMM yyyy")), title, printRightOf(menuKey));
}

} // namespace

void ShowDailyFeeReceiptRegister(const QString &dateText, int mode)
{
    Q_UNUSED(mode); // the window always comes to the front at the top left
    const auto day = dayOf(dateText);
    if (!day)
        return;
    // The kind "DFEE RECEIPT" is also the text under which registerCashBookScreens sets the print
    // and the day-book routine, so a change here has to be made there too.
    showRegister(QStringLiteral("DFEE RECEIPT"), *day,
                 QStringLiteral("Students Fee Receipt Detail As On ") + day->format(QStringLiteral("dd/MM/yy")),
                 kDailyFeeReceiptKey, [&](db::Connection &cnn) { return DailyFeeReceiptRegister(cnn, *day); });
}

void ShowDailyMoneyReceiptRegister(const QString &dateText)
{
    const auto day = dayOf(dateText);
    if (!day)
        return;
    showRegister(QStringLiteral("MONEY RECEIPT"), *day, QStringLiteral("Money Receipt Detail"), kDailyMoneyReceiptKey,
                 [&](db::Connection &cnn) { return DailyMoneyReceiptRegister(cnn, *day); });
}

void ShowTodaysAccountsStatus(const QString &dateText)
{
    const auto day = dayOf(dateText);
    if (!day)
        return;
    picklists::ReportOptions options;
    options.List1.visible = true;
    // The accounts are read before the options are shown, so a failing query is reported and
    // nothing is asked. Each name carries its account code, and it is the codes that go on to the
    // query, so two accounts of the same name stay apart.
    try {
        for (const auto &[name, code] : accountsUpTo(common::Cnn(), *day))
            options.List1.items.append({name, code});
    } catch (const std::exception &e) {
        ui::Msg::warning(QStringLiteral("TODAY'S ACCOUNTS STATUS Not Shown: ") + QString::fromUtf8(e.what())
                         + QStringLiteral(" ???"));
        return;
    }
    const picklists::ReportOptionsResult answer = picklists::ShowReportOptions(options);
    // A dismissed dialog or an empty list of accounts ends here, with the register window left as
    // it was.
    if (!answer || answer.List1.items.isEmpty())
        return;
    const QList<qint64> chosen = answer.List1.chosenData();
    showRegister(QStringLiteral("DACSTATUS"), *day, QStringLiteral("TODAY'S ACCOUNTS STATUS"), kAccountsStatusKey,
                 [&](db::Connection &cnn) { return TodaysAccountsStatus(cnn, *day, chosen); });
}

// The statements are joined with "::" into one text, so none of them may contain "::" itself. The
// second member runs alongside: entry n holds the values for statement n.
std::pair<QString, std::vector<db::Params>> dailyReceiptStatements(const Date &day)
{
    // The range takes in the day and stops before the next: for 05/04/2024 a receipt stamped 17:30
    // that day is in, one stamped 00:00 on 06/04/2024 is out.
    const DateBounds range = dayBounds(day);
    // The day's receipts with their items, fee-head lines and students.
    const QStringList statements = {
        QStringLiteral("SELECT * FROM [Money] WHERE Sdate >= ? AND Sdate < ? ORDER BY Sno"),
        QStringLiteral("SELECT D.* FROM Moneydetail D JOIN [Money] M ON M.Sno = D.Sno WHERE M.Sdate >= ? AND M.Sdate < ?"),
        QStringLiteral("SELECT D1.* FROM Moneydetail1 D1 JOIN [Money] M ON M.Sno = D1.Sno WHERE M.Sdate >= ? AND M.Sdate < ?"),
        QStringLiteral("SELECT A.* FROM Admission A WHERE A.Admissionno IN (SELECT M.Admissionno FROM [Money] M "
                       "WHERE M.Sdate >= ? AND M.Sdate < ?)"),
        QStringLiteral("SELECT * FROM Class"),
        QStringLiteral("SELECT * FROM [Section]"),
        QStringLiteral("SELECT * FROM [Session]"),
        QStringLiteral("SELECT * FROM Party WHERE Pcode IN (SELECT D1.Feeno FROM Moneydetail1 D1 JOIN [Money] M "
                       "ON M.Sno = D1.Sno WHERE M.Sdate >= ? AND M.Sdate < ?)"),
        QStringLiteral("SELECT * FROM MFBHF")};
    // One pair serves each dated statement, as each has two question marks in the same order.
    // Students and fee heads are picked with IN and not joined, so a student with two receipts
    // that day comes once.
    const db::Params r{range.from, range.until};
    // Nine statements, nine entries: the five that filter by date take r; Class, Section, Session
    // and MFBHF have no question mark and take an empty entry. A statement added or moved needs
    // the same change here.
    return {statements.join(QStringLiteral("::")), {r, r, r, r, {}, {}, {}, r, {}}};
}

// The form name and number passed here are those registered in registerCashBookScreens, and the
// two places have to agree.
void PrintDailyRegisterForDate(const Date &day)
{
    const auto [statements, params] = dailyReceiptStatements(day);
    output::RunPrintFormReport(QStringLiteral("COLL"), kDailyReceiptsForm, statements, QString(), common::Cnn(), params);
}

// Positions matter: ChooseDayBook uses the picked index in its own key list, so an entry added or
// moved here needs the same in `keys`.
QStringList dayBookChoices()
{
    return {QStringLiteral("CASH IN HAND"),      QStringLiteral("DAILY INFLOW/OUTFLOW"), QStringLiteral("RARIDI FEE BOOK"),
            QStringLiteral("MONTHLY FEE BOOK"),  QStringLiteral("PURCHASE BOOK"),        QStringLiteral("SALES BOOK"),
            QStringLiteral("ADMISSION BOOK"),    QStringLiteral("EMPLOYEES BOOK"),       QStringLiteral("EXPENSES BOOK"),
            QStringLiteral("DAILY FEE RECEIPT"), QStringLiteral("DAILY MONEY RECEIPT"),  QStringLiteral("TODAY'S ACCOUNTS STATUS")};
}

void ChooseDayBook()
{
    // Each choice goes through its menu item, whose rights apply.
    static const char *const keys[] = {kDailyCashBookKey, kInflowOutflowKey, "mnusfeebook(0)", "mnumfeebook(0)",
                                       "mnupurchbook(0)",  "mnusalesbook(0)", "mnuadmbook(0)",  "mnuempbook(0)",
                                       kExpensesBookKey,  kDailyFeeReceiptKey, kDailyMoneyReceiptKey, kAccountsStatusKey};
    const picklists::TaskChoice choice = picklists::ShowTaskPicker(dayBookChoices(), 6000);
    // Keeps the look-up within the 12 keys. Index 9, "DAILY FEE RECEIPT", leads to keys[9],
    // kDailyFeeReceiptKey.
    if (choice.index < 0 || choice.index >= int(std::size(keys)))
        return;
    auto &reg = ui::ScreenRegistry::instance();
    const QString key = QString::fromLatin1(keys[choice.index]);
    // Keys such as "mnusfeebook(0)" are not bound by registerCashBookScreens; a choice whose key
    // has no screen bound does nothing.
    if (reg.isBound(key))
        reg.open(key);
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
    // The daily registers: the menu items run them for today (again at every click),
    // Ctrl+D for another day. The register window is the items' screen.
    static bool filling = false;
    // `filling` carries word from a register's factory to the screenOpened handler below. It is
    // static because both run after this function has returned.
    auto registerItem = [&](const char *key, const QString &title, void (*fill)()) {
        // Captures the function pointer by value, since the factory is called after registerItem
        // and its references are gone.
        registry.registerScreen(QString::fromLatin1(key), title, [fill]() -> QWidget * {
            fill();
            filling = true; // the opening that follows is this one
            return output::FrmDailyRegister::shared(false);
        });
    };
    // Today is worked out when the item runs, not at registration, so a program left running past
    // midnight shows the new day. Without captures the lambda converts to the plain function
    // pointer that registerItem takes.
    auto fee = [] { ShowDailyFeeReceiptRegister(Date::today().toString(), 1); };
    auto money = [] { ShowDailyMoneyReceiptRegister(Date::today().toString()); };
    registerItem(kDailyFeeReceiptKey, QStringLiteral("Daily Fee Receipt"), fee);
    registerItem(kDailyMoneyReceiptKey, QStringLiteral("Daily Money Receipt"), money);
    static QMetaObject::Connection again;
    // Drops the handler of an earlier registration, so that registering again does not compute a
    // register twice per click. On the first run the connection is empty and this does nothing.
    QObject::disconnect(again);
    again = QObject::connect(&registry, &ui::ScreenRegistry::screenOpened, &registry, [](const QString &key, QWidget *) {
        // The factory has just filled the register, so the flag is cleared and the work is not
        // repeated. An opening that finds the flag down did not come through the factory, and the
        // register is computed afresh below.
        if (filling) {
            filling = false;
            return;
        }
        if (key == QLatin1String(kDailyFeeReceiptKey))
            ShowDailyFeeReceiptRegister(Date::today().toString(), 1);
        else if (key == QLatin1String(kDailyMoneyReceiptKey))
            ShowDailyMoneyReceiptRegister(Date::today().toString());
    });
    registry.registerScreen(QString::fromLatin1(kAccountsStatusKey), QStringLiteral("Today's Accounts Status"),
                            []() -> QWidget * {
                                // The tag "DACSTATUS" is the one registered below for
                                // ShowTodaysAccountsStatus. The item has no window to give the
                                // registry, hence the null.
                                picklists::ShowSingleDateDialog(QStringLiteral("DACSTATUS"));
                                return nullptr;
                            });
    registry.registerScreen(QString::fromLatin1(kDayBookChooserKey), QString(), []() -> QWidget * {
        ChooseDayBook();
        return nullptr;
    });
    // Matched by kind to the register that ShowDailyFeeReceiptRegister fills; the day comes from
    // the caller, so a register of another day prints that day.
    output::setDailyRegisterPrint(QStringLiteral("DFEE RECEIPT"), [](const Date &day) { PrintDailyRegisterForDate(day); });
    {
        output::PrintableForm f;
        f.formno = kDailyReceiptsForm;
        f.fixedNumber = true;
        f.formname = QStringLiteral("COLL");
        f.displayName = QStringLiteral("DAILY FEE COLLECTION");
        f.style.name = QStringLiteral("COLL");
        f.style.layout = QStringLiteral("COLL");
        output::registerPrintableForm(f);
    }
    // The tags "CASH BOOK", "FLOW BOOK" and "EXPENSE BOOK" equal the callerTag of their window's
    // setup; changing one alone parts the screen from its routine. The period book has an empty
    // tag and gets no routine here.
    picklists::registerDayBookRoutine(QStringLiteral("CASH BOOK"), [](const QString &date) { ShowCashBookForDay(date); });
    picklists::registerDayBookRoutine(QStringLiteral("DFEE RECEIPT"),
                                      [](const QString &date) { ShowDailyFeeReceiptRegister(date, 0); });
    picklists::registerDayBookRoutine(QStringLiteral("MONEY RECEIPT"),
                                      [](const QString &date) { ShowDailyMoneyReceiptRegister(date); });
    picklists::registerDayBookRoutine(QStringLiteral("DACSTATUS"), [](const QString &date) { ShowTodaysAccountsStatus(date); });
    picklists::registerDayBookRoutine(QStringLiteral("FLOW BOOK"), [](const QString &date) { ShowInflowOutflowForDay(date); });
    picklists::registerDayBookRoutine(QStringLiteral("EXPENSE BOOK"),
                                      [](const QString &date) { ShowExpensesBookForDay(date); });
}

} // namespace raridi::accounts
