/*
 * Builds the six day-book windows from one table of texts, so that the books differ in their row
 * of that table and in the kind handed to the page computation and the print. Registration walks
 * the table once and gives the registry a factory and the pick lists a day routine for each row.
 * Making a window fills a setup from the row, hangs the compute and print callbacks on it, shows
 * today and then shrinks the labels that would be cut. A request for a given day goes by the
 * book's key to the shared book window code.
 */
#include "accounts/daybooks/DayBookScreens.h"

#include "accounts/cashbooks/CashBookScreens.h"
#include "accounts/cashbooks/DayBookPrint.h"
#include "common/AppState.h"
#include "picklists/Dialogs.h"

#include <QFontMetrics>
#include <QLabel>
#include "ui/ScreenRegistry.h"

namespace raridi::accounts {

namespace {

// The fields are filled by position and nearly all have the same type, so a swapped pair in a row
// still compiles and shows up as a wrong caption. The texts are read as Latin-1.
struct DayBookText {
    DayBookKind kind;
    const char *key;
    const char *formName;
    const char *bookTitle;
    const char *title;    // Text3
    const char *label1;
    const char *opening;  // Label2
    const char *closing;  // Label5
    const char *callerTag;
    const char *sheetTitle;
    const char *menuCaption;
};

const DayBookText kBooks[] = {
    {DayBookKind::Sales, kSalesBookKey, "FrmSalebook", "Sales Book", "Daily Sales", "Daily Sales Account",
     "Opening Balance ( Sales A/C Outstandings ):", "Closing Balance ( Sales A/C Outstandings ):", "Sale",
     "SALES OUTSTANDINGS AS ON ", "Sales Book"},
    {DayBookKind::Purchase, kPurchaseBookKey, "FrmPurchasebook", "Purchase Book", "Purchase", "Daily Purchase Account",
     "Opening Balance (Purchase A/C Outstandings):", "Closing Balance (Purchase A/C Outstandings):", "Purchase",
     "PURCHASE ACCOUNT OUTSTANDINGS AS ON ", "Purchase Book"},
    {DayBookKind::RaridiFee, kRaridiFeeBookKey, "FrmRaridiFeebook", "Raridi Fee Book", "Raridi Fee", "Raridi Fees Account",
     "Opening Balance ( Raridi Fees ) :", "Closing Balance ( Raridi Fees ) :", "RaridiFee", "RARIDI FEE HEAD SUMMARY AS ON ",
     "Raridi Fee Book"},
    {DayBookKind::Employees, kEmployeesBookKey, "FrmEmpbook", "Employees Book", "Emp. Pay", "Daily Employees Account",
     "Opening Balance (Employee A/C Outstandings):", "Closing Balance (Employee A/C Outstandings):", "Employee",
     "EMPLOYEES OUTSTANDINGS AS ON ", "Employees Book"},
    {DayBookKind::Admission, kAdmissionBookKey, "FrmAdmissionbook", "Admission Book", "Admission", "Daily Admission Account",
     "Opening Balance (Admission A/C Outstandings):", "Closing Balance (Admission A/C Outstandings):", "Admission",
     "ADMISSION FEE OUTSTANDINGS AS ON ", "Admission Book"},
    {DayBookKind::MonthlyFee, kMonthlyFeeBookKey, "FrmMFeebook", "Monthly Fee Book", "Monthly Fee", "Monthly Fee Account",
     "Opening Balance ( Monthly Fee Outstandings ) :", "Closing Balance ( Monthly Fee Outstandings ) :", "MFee",
     "MONTHLY FEE DETAIL AS ON ", "Monthly Fee Book"},
};

const DayBookText &textsOf(DayBookKind kind)
{
    for (const DayBookText &t : kBooks)
        if (t.kind == kind)
            return t;
    // A kind without a row falls back to the first one, the sales book; a new kind therefore needs
    // its own row here.
    return kBooks[0];
}

// The longer titles and captions of the day books in the boxes the book window gives
// them: a smaller type where a text would be cut.
void fitTexts(QWidget *w)
{
    for (QLabel *l : w->findChildren<QLabel *>()) {
        if (l->text().isEmpty() || l->wordWrap())
            continue;
        QFont f = l->font();
        // Goes down by half a point until the text fits with 4 pixels to spare or the size is no
        // longer above 7: a 9 point label that stays too long ends at 7.
        while (f.pointSizeF() > 7 && QFontMetrics(f).horizontalAdvance(l->text()) > l->contentsRect().width() - 4)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        l->setFont(f);
    }
}

} // namespace

const char *dayBookKey(DayBookKind kind) { return textsOf(kind).key; }

BookWindow *newDayBookWindow(DayBookKind kind)
{
    const DayBookText &t = textsOf(kind);
    BookSetup s = bookSetup(t.formName, t.key, QString::fromLatin1(t.bookTitle), QString::fromLatin1(t.title),
                            QStringLiteral("Book"), QString::fromLatin1(t.label1), QString::fromLatin1(t.callerTag));
    s.openingCaption = QString::fromLatin1(t.opening);
    s.closingCaption = QString::fromLatin1(t.closing);
    s.exportTitle = QString::fromLatin1(t.sheetTitle);
    // A day book covers one day, so the second date of the range is ignored. The kind is captured
    // by value because the callback outlives this call.
    s.compute = [kind](const Date &first, const Date &) { return computeDayBook(kind, common::Cnn(), first).page; };
    s.print = [kind](const BookPage &page) { PrintDayBook(kind, page); };
    s.thirdGrid = true;
    // The school fee book's lists open nothing, mark no cell and are no tab stops.
    const bool fees = kind == DayBookKind::RaridiFee;
    s.cellMarker = s.drillDown = s.gridTabStops = !fees;
    auto *w = new BookWindow(s);
    w->showDay(Date::today());
    // Comes after the day is shown, so that the labels are measured with the texts they then hold.
    fitTexts(w);
    return w;
}

void ShowDayBookForDay(DayBookKind kind, const QString &dateText) { showBookForDay(dayBookKey(kind), dateText); }

void registerDayBookScreens(ui::ScreenRegistry &registry)
{
    registerDayBookForms();
    for (const DayBookText &t : kBooks) {
        // Copied for the two lambdas, which are called long after the loop has ended.
        const DayBookKind kind = t.kind;
        registry.registerScreen(QString::fromLatin1(t.key), QString::fromLatin1(t.menuCaption),
                                [kind] { return newDayBookWindow(kind); });
        picklists::registerDayBookRoutine(QString::fromLatin1(t.callerTag),
                                          [kind](const QString &date) { ShowDayBookForDay(kind, date); });
    }
}

} // namespace raridi::accounts
