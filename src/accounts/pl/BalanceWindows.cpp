/*
 * Builds the balance sheet in its own window and runs the other lists, one at a time, into a
 * single shared detail window. A list request finds or opens that window, builds its rows inside a
 * read snapshot, and only after success updates the chain key, marker and captions, so these keep
 * describing the list on display. The marker and the group filter are the state that Ctrl+D later
 * reads to rerun a trial balance for a period. Enter on a balance sheet row leads into the same
 * window, and the registration at the end ties the trial balance menu items to it.
 */
#include "accounts/pl/BalanceWindows.h"

#include "accounts/pl/ModPLAccount.h"
#include "common/AppState.h"
#include "picklists/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/ScreenRegistry.h"

#include <QKeyEvent>
#include <QLabel>

namespace raridi::accounts {

namespace {

// The open window is looked up first, so that a new list reuses it; only when none is open does
// the registry create one. Null comes back when the registry yields no window of this type, and
// callers must test for it.
FrmBSheetdetail *detailWindow()
{
    auto &reg = ui::ScreenRegistry::instance();
    if (auto *open = qobject_cast<FrmBSheetdetail *>(reg.openInstance(QString::fromLatin1(kSheetDetailKey))))
        return open;
    return qobject_cast<FrmBSheetdetail *>(reg.open(QString::fromLatin1(kSheetDetailKey)));
}

void toFront() { ui::ScreenRegistry::instance().open(QString::fromLatin1(kSheetDetailKey)); }

// Builds a list into the window inside one read snapshot; on failure the window keeps
// what it showed and the message names the list. The window's title bar names the list
// it shows.
template <class Build>
bool runList(FrmBSheetdetail *w, const QString &what, Build build)
{
    // Success needs two answers: ran says the frame finished the run, ok is what build itself
    // reported. The title changes only when both hold, and callers leave their captions and marker
    // alone on false.
    bool ok = true;
    const bool ran = ReportFrame::runShown(what, [&](picklists::ProgressWindow &progress) {
        readSnapshot(common::Cnn(), [&] { ok = build(); });
        progress.setValue(100);
    });
    if (ran && ok)
        w->setWindowTitle(what);
    return ran && ok;
}

// Quotes each number and joins them with commas: groups 3 and 7 give '3','7', and an empty list
// gives an empty string.
QString groupFilterText(const QList<qint64> &groups)
{
    QStringList parts;
    for (qint64 g : groups)
        parts << QStringLiteral("'%1'").arg(g);
    return parts.join(QLatin1Char(','));
}

} // namespace

// The balance sheet and trial balance windows fit the working area of a 1366x768 display
// whole, their headings above the grid.
constexpr int kBalanceWidthTw = 14000;
constexpr int kBalanceHeightTw = ReportFrameSetup::kFitHeightTw;

// ---- balance sheet ------------------------------------------------------------------------

FrmBalanceSheet::FrmBalanceSheet(QWidget *parent)
    : ReportFrame({QStringLiteral("FrmBalanceSheet"), QStringLiteral("Raridi Balance Sheet"), QStringLiteral("mnuexptoexcel"),
                   kBalanceWidthTw, kBalanceHeightTw},
                  parent)
{
    setChainKey(QString::fromLatin1(kBalanceSheetMenuKey));
    MSHFlexGrid1->setToolTip(QStringLiteral("Press 'Enter Key' To View Details of Cell Amount"));
    QFont f(QStringLiteral("Courier New"), 12);
    f.setBold(true);
    MSHFlexGrid1->setFont(f);
    keys_->onKey(MSHFlexGrid1, Qt::Key_Return, [this] { drillDown(); });
    keys_->onKey(MSHFlexGrid1, Qt::Key_Enter, [this] { drillDown(); });
    ShowBalanceSheet();
}

bool FrmBalanceSheet::ShowBalanceSheet()
{
    return runShown(QStringLiteral("Balance Sheet"), [this](picklists::ProgressWindow &progress) {
        QList<SheetRow> rows;
        // The rows are read into a local list first. If the read throws, rows_ and the grid both
        // still hold the previous sheet, which matters because drillDown pairs them by position.
        readSnapshot(common::Cnn(), [&] { rows = buildBalanceSheet(common::Cnn()); });
        progress.setValue(90);
        rows_ = rows;
        Label3->setText(balanceSheetTitle(Date::today()));
        fillBalanceSheet(*MSHFlexGrid1, rows_);
        progress.setValue(100);
    });
}

void FrmBalanceSheet::drillDown()
{
    // Grid row 0 holds the headings, so grid row 1 is rows_[0]. With the cursor on the headings
    // the index is -1 and nothing opens.
    const int r = MSHFlexGrid1->Row() - 1;
    if (r < 0 || r >= rows_.size())
        return;
    const SheetRow &row = rows_.at(r);
    // The credit figure is used when the row has one, otherwise the debit, otherwise zero. A row
    // with no credit and a debit of 1,250.00 gives 125000 paise and opens its list; a zero or
    // negative figure opens nothing.
    const Money figure = row.cr ? *row.cr : row.dr.value_or(Money());
    if (row.kind == SheetRow::Total || row.kind == SheetRow::Blank || figure.paise() <= 0)
        return;
    switch (row.kind) {
    case SheetRow::Group: ShowAccountGroupBalances(row.groupno, chainKey()); break;
    case SheetRow::Stock: ShowStockInHand(chainKey()); break;
    case SheetRow::SalesProfit: ShowSalesProfitByProduct(chainKey()); break;
    case SheetRow::Taxes: ShowTaxesAndDuties(chainKey()); break;
    default: break;
    }
}

// ---- trial balance window -----------------------------------------------------------------

FrmBSheetdetail::FrmBSheetdetail(QWidget *parent)
    : ReportFrame({QStringLiteral("FrmBSheetdetail"), QStringLiteral("Raridi Balance Sheet"), QStringLiteral("mnuexpexcel"),
                   kBalanceWidthTw, kBalanceHeightTw},
                  parent)
{
    // The header boxes are Text4 and Text5 here: Text2 and Text3 keep the list's state.
    ReportFrame::Text4->setObjectName(QStringLiteral("Text5"));
    // The qualifier reaches the frame's own box. Plain Text3 below is this class's hidden box, so
    // dropping the qualifier here would dereference a pointer not yet created.
    ReportFrame::Text3->setObjectName(QStringLiteral("Text4"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->hide();
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->hide();
    MSHFlexGrid1->setRows(1);
    MSHFlexGrid1->setCols(1);
}

bool FrmBSheetdetail::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        // The key is taken from whichever watched widget in this window has the focus, but not
        // from widgets of another top-level window such as a dialog. The widget test must precede
        // the cast, since a filter can also be handed objects that are not widgets. Returning true
        // keeps the key from the widget itself.
        if (ke->key() == Qt::Key_D && (ke->modifiers() & Qt::ControlModifier) && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == window()) {
            ctrlD();
            return true;
        }
    }
    return ReportFrame::eventFilter(watched, event);
}

// ctrlD decides by marker_, while Text2 mirrors the same number as text; set both through here so
// they can't drift apart.
void FrmBSheetdetail::setMarker(int marker)
{
    marker_ = marker;
    Text2->setText(QString::number(marker));
}

void FrmBSheetdetail::setGroupFilter(const QList<qint64> &groups)
{
    groups_ = groups;
    Text3->setText(groupFilterText(groups));
}

// Asks for a period and reruns the trial balance on display. A list already limited to a period
// can be rerun for another one, while the group balances, stock, taxes and profit lists ignore the
// key.
void FrmBSheetdetail::ctrlD()
{
    if (marker_ == Trial || marker_ == TrialPeriod)
        ShowTrialBalanceFromTo(this);
    if (marker_ == GroupTrial || marker_ == GroupTrialPeriod)
        ShowTrialBalanceByGroupFromTo(this);
}

// ---- the lists ------------------------------------------------------------------------------

FrmBSheetdetail *ShowAccountGroupBalances(qint64 groupno, const QString &chainKey)
{
    // A number that names no group changes nothing.
    if (!common::Cnn().scalar(QStringLiteral("SELECT Groupno FROM AccountGroup WHERE Groupno = ?"), {groupno}).isValid())
        return nullptr;
    auto *w = detailWindow();
    if (!w)
        return nullptr;
    QString title;
    if (!runList(w, QStringLiteral("Account Group Balances"),
                 [&] { return fillGroupBalances(common::Cnn(), *w->MSHFlexGrid1, groupno, &title); }))
        return w;
    w->setChainKey(chainKey);
    w->setMarker(FrmBSheetdetail::GroupBalances);
    w->Label3->setText(title);
    toFront();
    return w;
}

namespace {
// Common path of the lists whose fill function reports no result, so the build lambda returns true
// and only a failed run stops it. The fill also writes the title, which is why Label3 is set after
// the run. On failure the window is still returned, with its earlier captions.
template <class Fill>
FrmBSheetdetail *showSheetList(const QString &what, int marker, const QString &chainKey, Fill fill)
{
    auto *w = detailWindow();
    if (!w)
        return nullptr;
    QString title;
    if (!runList(w, what, [&] {
            fill(common::Cnn(), *w->MSHFlexGrid1, &title);
            return true;
        }))
        return w;
    w->setChainKey(chainKey);
    w->setMarker(marker);
    w->Label3->setText(title);
    toFront();
    return w;
}
} // namespace

FrmBSheetdetail *ShowStockInHand(const QString &chainKey)
{
    return showSheetList(QStringLiteral("Stock In Hand"), FrmBSheetdetail::StockInHand, chainKey, fillStockInHand);
}

FrmBSheetdetail *ShowTaxesAndDuties(const QString &chainKey)
{
    return showSheetList(QStringLiteral("Taxes And Duties"), FrmBSheetdetail::Taxes, chainKey, fillTaxesAndDuties);
}

FrmBSheetdetail *ShowSalesProfitByProduct(const QString &chainKey)
{
    return showSheetList(QStringLiteral("Sales Profit / Loss"), FrmBSheetdetail::SalesProfit, chainKey, fillSalesProfitByProduct);
}

namespace {
// Without a period the sums are taken as on today's caption; with one, the same rows are built
// from the sums of that period.
bool buildTrial(FrmBSheetdetail *w, const std::optional<Period> &period)
{
    return runList(w, QStringLiteral("Trial Balance"), [&] {
        db::Connection &cnn = common::Cnn();
        const auto rows = trialBalanceRows(accountSums(cnn, period), readTrialGroups(cnn));
        fillTrialBalance(*w->MSHFlexGrid1, rows);
        return true;
    });
}

bool buildGroupTrial(FrmBSheetdetail *w, const std::optional<Period> &period, const QList<qint64> &groups)
{
    return runList(w, QStringLiteral("Trial Balance (A/c Group)"), [&] {
        // With no group chosen the list is filled with no accounts and accountSums is not called:
        // buildTrial calls it without groups to get the whole trial balance, which is not what an
        // empty choice means here.
        if (groups.isEmpty()) {
            fillTrialBalanceByGroup(*w->MSHFlexGrid1, {});
            return true;
        }
        fillTrialBalanceByGroup(*w->MSHFlexGrid1, accountSums(common::Cnn(), period, groups));
        return true;
    });
}
} // namespace

FrmBSheetdetail *ShowTrialBalance()
{
    auto *w = detailWindow();
    if (!w)
        return nullptr;
    if (!buildTrial(w, std::nullopt))
        return w;
    w->setChainKey(QString::fromLatin1(kTrialBalanceMenuKey));
    w->Label1->setText(QStringLiteral("Raridi Trial Balance"));
    w->Label3->setText(QStringLiteral("Trial Balance As On ") + Date::today().format(QStringLiteral("dd MMM yyyy")));
    w->setMarker(FrmBSheetdetail::Trial);
    // The whole trial balance has no group filter, so one left by an earlier list by group is
    // cleared.
    w->setGroupFilter({});
    toFront();
    return w;
}

// Works on the window already in front, so it neither looks it up nor raises it. A cancelled
// dialog returns before anything is touched.
void ShowTrialBalanceFromTo(FrmBSheetdetail *w)
{
    const auto period = picklists::ShowDatePeriodDialog(w);
    if (!period)
        return;
    if (!buildTrial(w, Period{period->from, period->to}))
        return;
    w->Label1->setText(QStringLiteral("Raridi Trial Balance"));
    w->Label3->setText(QStringLiteral("Trial Balance From ") + period->from.toString() + QStringLiteral(" TO ") + period->to.toString());
    w->setMarker(FrmBSheetdetail::TrialPeriod);
    w->setGroupFilter({});
}

FrmBSheetdetail *ShowTrialBalanceByGroup()
{
    picklists::ReportOptions o;
    o.List1 = picklists::optionListFromQuery(common::Cnn(),
                                             QStringLiteral("SELECT Groupname, Groupno FROM AccountGroup ORDER BY Groupname, Groupno"));
    o.List1.visible = true;
    const auto answer = picklists::ShowReportOptions(o);
    // Rejected (or no group at all): the trial balance window stays as it was.
    if (!answer || answer.List1.items.isEmpty())
        return nullptr;
    // The choice is read before the detail window is asked for, so cancelling the options doesn't
    // open an empty window.
    const QList<qint64> groups = answer.List1.chosenData();
    auto *w = detailWindow();
    if (!w)
        return nullptr;
    if (!buildGroupTrial(w, std::nullopt, groups))
        return w;
    w->setChainKey(QString::fromLatin1(kGroupTrialBalanceMenuKey));
    w->Label1->setText(QStringLiteral("Raridi Trial Balance"));
    w->Label3->setText(QStringLiteral("Trial Balance (A/c Group) As On ") + Date::today().format(QStringLiteral("dd MMM yyyy")));
    w->setMarker(FrmBSheetdetail::GroupTrial);
    w->setGroupFilter(groups);
    toFront();
    return w;
}

void ShowTrialBalanceByGroupFromTo(FrmBSheetdetail *w)
{
    const auto period = picklists::ShowDatePeriodDialog(w);
    if (!period)
        return;
    // The groups come from the filter that ShowTrialBalanceByGroup stored in the window. They stay
    // the same for the new period, so the filter is not set again below.
    if (!buildGroupTrial(w, Period{period->from, period->to}, w->groupFilter()))
        return;
    w->Label1->setText(QStringLiteral("Raridi Trial Balance"));
    w->Label3->setText(QStringLiteral("Trial Balance (A/c Group) From ") + period->from.toString() + QStringLiteral(" To ")
                       + period->to.toString());
    w->setMarker(FrmBSheetdetail::GroupTrialPeriod);
}

void registerBalanceSheetScreens(ui::ScreenRegistry &registry)
{
    registry.registerScreen(QString::fromLatin1(kBalanceSheetMenuKey), QString(), [] { return new FrmBalanceSheet; });
    registry.registerScreen(QString::fromLatin1(kSheetDetailKey), QString(), [] { return new FrmBSheetdetail; });
    // The two trial balance items run their list into the trial balance window, which
    // they hand back as their screen; opened again while it is open, they run it anew.
    static bool running = false; // a list being run: the window's own openings pass
    static bool created = false; // the factory has just run the list
    // Wraps a show function as a screen factory. While show runs it opens the detail window
    // through the registry, and running makes the handler below ignore the signals this raises. A
    // null result, as from cancelled options, leaves created false.
    auto runner = [](FrmBSheetdetail *(*show)()) {
        return [show]() -> QWidget * {
            running = true;
            FrmBSheetdetail *w = show();
            running = false;
            created = w != nullptr;
            return w;
        };
    };
    registry.registerScreen(QString::fromLatin1(kTrialBalanceMenuKey), QString(), runner(&ShowTrialBalance));
    registry.registerScreen(QString::fromLatin1(kGroupTrialBalanceMenuKey), QString(), runner(&ShowTrialBalanceByGroup));
    static QMetaObject::Connection again;
    // The handle is static so that registering again drops the earlier connection; otherwise one
    // opening would run the list twice.
    QObject::disconnect(again);
    again = QObject::connect(&registry, &ui::ScreenRegistry::screenOpened, &registry, [](const QString &key, QWidget *) {
        if (running)
            return;
        // The factory has already built the list for this opening, so its signal is used up here.
        // Without this the first opening would build the list twice, and the list by group would
        // ask for its groups twice.
        if (created) {
            created = false;
            return;
        }
        // Set around the rerun because the show functions open the detail window themselves, and
        // that signal would come back into this handler. Keys other than the two trial balance
        // items run nothing.
        running = true;
        if (key == QLatin1String(kTrialBalanceMenuKey))
            ShowTrialBalance();
        else if (key == QLatin1String(kGroupTrialBalanceMenuKey))
            ShowTrialBalanceByGroup();
        running = false;
    });
}

} // namespace raridi::accounts
