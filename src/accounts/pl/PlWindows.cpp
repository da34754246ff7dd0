/*
 * Runs the windows of the profit and loss drill-down: the year view, the month view and the detail
 * list. Enter on a year row opens that month; F2 on a year cell or Enter on a month cell goes to
 * ShowPlList, which fills the detail window through the installed filler. The year and month
 * windows keep the model they have drawn, and a grid position is mapped back to it by subtracting
 * one for the heading row and one for the label column. The windows come from the ScreenRegistry
 * by key, so registerPlScreens has to run before they can be opened.
 */
#include "accounts/pl/PlWindows.h"

#include "accounts/pl/BalanceWindows.h"
#include "accounts/pl/PlLists.h"

#include "common/AppState.h"
#include "masters/MasterWindowParts.h"
#include "picklists/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/ScreenRegistry.h"

#include <QLabel>
#include <QKeyEvent>

namespace raridi::accounts {

namespace {

// A function-local static is created on first use, so setting the filler does not depend on the
// initialisation order of other globals.
PlListFiller &listFiller()
{
    static PlListFiller f;
    return f;
}

// Returns the open window for the key or opens one. The result is null when none could be opened
// or when it is not a T, so callers must test it.
template <class T>
T *singleWindow(const char *key)
{
    auto &reg = ui::ScreenRegistry::instance();
    if (auto *open = qobject_cast<T *>(reg.openInstance(QString::fromLatin1(key))))
        return open;
    return qobject_cast<T *>(reg.open(QString::fromLatin1(key)));
}

} // namespace

// ---- year view ---------------------------------------------------------------------------

FrmPlAccount::FrmPlAccount(QWidget *parent)
    : ReportFrame({QStringLiteral("FrmPlAccount"), QStringLiteral("Profit And Loss Detail"), QStringLiteral("mnuexpexcel")},
                  parent)
{
    setChainKey(QString::fromLatin1(kPlAccountMenuKey));
    // The two hidden boxes carry the first and last date of the current row; takeRowDates writes
    // them.
    MaskEdBox2 = new QLineEdit(this);
    MaskEdBox2->setObjectName(QStringLiteral("MaskEdBox2"));
    MaskEdBox2->hide();
    MaskEdBox3 = new QLineEdit(this);
    MaskEdBox3->setObjectName(QStringLiteral("MaskEdBox3"));
    MaskEdBox3->hide();
    connect(MSHFlexGrid1, &ui::FlexGrid::RowColChange, this, &FrmPlAccount::takeRowDates);
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
    // bound.
    keys_->onKey(MSHFlexGrid1, Qt::Key_Return, [this] { openMonth(); });
    keys_->onKey(MSHFlexGrid1, Qt::Key_Enter, [this] { openMonth(); });
    keys_->onKey(MSHFlexGrid1, Qt::Key_F2, [this] { openList(); });
    // Comes last because the fill ends in takeRowDates, which writes to the boxes created above.
    ShowProfitAndLossYear();
}

QString FrmPlAccount::exportTitle() const { return QStringLiteral("P/L Account ") + Label3->text(); }

bool FrmPlAccount::ShowProfitAndLossYear()
{
    return runShown(QStringLiteral("P/L Account"), [this](picklists::ProgressWindow &progress) {
        const FinancialYear y = readFinancialYear(common::Cnn());
        progress.setValue(25);
        output::DrillModel m = buildYearModel(common::Cnn(), y);
        progress.setValue(75);
        // The new model is built in a local first, so an exception while reading leaves model_
        // matching the grid. It is stored before the fill because a RowColChange raised during the
        // fill reads it.
        model_ = std::move(m);
        Label3->setText(yearTitle(y));
        output::fillDrillGrid(*MSHFlexGrid1, yearGridSpec(), model_);
        // Called directly as well, since the current cell may stay where it was and then no change
        // signal would update the dates.
        takeRowDates();
        progress.setValue(100);
    });
}

void FrmPlAccount::takeRowDates()
{
    const int r = MSHFlexGrid1->Row() - 1;
    // With 12 month rows, grid rows 1 to 12 give 0 to 11, the heading gives -1 and the total row
    // 12. On those last two the dates of the previous row stay.
    if (r < 0 || r >= model_.rows.size())
        return;
    first_ = model_.rows.at(r).first;
    last_ = model_.rows.at(r).last;
    MaskEdBox2->setText(first_.toString());
    MaskEdBox3->setText(last_.toString());
}

void FrmPlAccount::openMonth()
{
    const int r = MSHFlexGrid1->Row() - 1;
    if (r < 0 || r >= model_.rows.size())
        return; // the heading and the GRAND TOTAL row open nothing
    ShowProfitAndLossMonth(model_.rows.at(r).first, model_.rows.at(r).last, chainKey());
}

void FrmPlAccount::openList()
{
    const int r = MSHFlexGrid1->Row() - 1;
    const int c = MSHFlexGrid1->Col();
    if (r < 0 || r >= model_.rows.size() || c < 1 || c > kPlMeasureCount)
        return;
    // Columns 1 to 7 must follow the order of PlMeasure: column 4 gives value 3, Employee. The
    // amount is not tested here, so an empty figure also opens its list.
    ShowPlList(PlMeasure(c - 1), false, model_.rows.at(r).first, model_.rows.at(r).last, chainKey());
}

// ---- month view ---------------------------------------------------------------------------

FrmMPlAccount::FrmMPlAccount(QWidget *parent)
    : ReportFrame({QStringLiteral("FrmMPlAccount"), QStringLiteral("Profit And Loss Detail"), QStringLiteral("mnuexptoexcel"),
                   17000, ReportFrameSetup::kFitHeightTw},
                  parent)
{
    const QString hint = QStringLiteral("TO VIEW DETAIL OF ANY CELL AMOUNT PRESS ENTER KEY ON THAT CELL");
    MSHFlexGrid1->setToolTip(hint);
    Label4 = new QLabel(hint, this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setStyleSheet(QStringLiteral("color:#000080; font:bold 9pt;"));
    placeGrid(bandsBottomTw() + 60, ReportFrameSetup::kFitHeightTw - 400);
    masters::parts::placeTw(Label4, 120, ReportFrameSetup::kFitHeightTw - 360, 12000, 300);
    keys_->onKey(MSHFlexGrid1, Qt::Key_Return, [this] { openList(); });
    keys_->onKey(MSHFlexGrid1, Qt::Key_Enter, [this] { openList(); });
}

// Called again whenever the one month window is reused for another month.
bool FrmMPlAccount::build(const Date &first, const Date &last)
{
    return runShown(QStringLiteral("P/L Account"), [&](picklists::ProgressWindow &progress) {
        output::DrillModel m = buildMonthModel(common::Cnn(), first, last);
        progress.setValue(80);
        model_ = std::move(m);
        output::fillDrillGrid(*MSHFlexGrid1, monthGridSpec(), model_);
        Label3->setText(monthTitle(last));
        progress.setValue(100);
    });
}

void FrmMPlAccount::openList()
{
    const int r = MSHFlexGrid1->Row() - 1;
    const int c = MSHFlexGrid1->Col();
    if (r < 0 || r >= model_.rows.size() || c < 1 || c > kPlMeasureCount)
        return;
    const auto &v = model_.values.at(size_t(r)).at(size_t(c - 1));
    // An absent, zero or negative amount opens nothing, unlike in the year view.
    if (!v || v->paise() <= 0)
        return;
    // A row of this view is a single day, so its first date serves as both ends.
    const Date day = model_.rows.at(r).first;
    ShowPlList(PlMeasure(c - 1), true, day, day, chainKey());
}

FrmMPlAccount *ShowProfitAndLossMonth(const Date &first, const Date &last, const QString &chainKey)
{
    auto *w = singleWindow<FrmMPlAccount>(kMonthPlKey);
    if (!w)
        return nullptr;
    w->setChainKey(chainKey);
    w->build(first, last);
    // singleWindow returns a window that is already open without calling open, so this call is
    // needed for the reused one.
    ui::ScreenRegistry::instance().open(QString::fromLatin1(kMonthPlKey));
    return w;
}

// ---- detail window ------------------------------------------------------------------------

FrmDPlAccount::FrmDPlAccount(QWidget *parent)
    : ReportFrame({QStringLiteral("FrmDPlAccount"), QStringLiteral("Profit And Loss Detail"), QStringLiteral("mnuexpexcel")},
                  parent)
{
}

// Replaces the current filler; with an empty one, ShowPlList shows a blank grid.
void setPlListFiller(PlListFiller filler) { listFiller() = std::move(filler); }

FrmDPlAccount *ShowPlList(PlMeasure m, bool oneDay, const Date &from, const Date &to, const QString &chainKey)
{
    auto &reg = ui::ScreenRegistry::instance();
    // Must be read before singleWindow, which may open the window and make the answer always true.
    const bool wasOpen = reg.openInstance(QString::fromLatin1(kDetailPlKey)) != nullptr;
    auto *w = singleWindow<FrmDPlAccount>(kDetailPlKey);
    if (!w)
        return nullptr;
    if (listFiller()) {
        // On failure a window opened just for this list is closed again and null is returned. One
        // that was open before stays with its old list, title and chain key, since the new ones
        // are set only after a successful fill.
        if (!listFiller()(*w->MSHFlexGrid1, m, oneDay, from, to)) {
            if (!wasOpen)
                w->close(); // nothing to keep
            return wasOpen ? w : nullptr;
        }
    } else {
        w->MSHFlexGrid1->Clear();
        w->MSHFlexGrid1->setFixedRows(0);
        w->MSHFlexGrid1->setFixedCols(0);
        w->MSHFlexGrid1->setRows(1);
        w->MSHFlexGrid1->setCols(1);
    }
    w->setChainKey(chainKey);
    w->Label3->setText(plListTitle(m, oneDay, from, to));
    // Cell (1, 1) exists only when there is a row below the heading and a column beside the first.
    if (w->MSHFlexGrid1->Rows() > 1 && w->MSHFlexGrid1->Cols() > 1)
        w->MSHFlexGrid1->setCurrentCell(1, 1);
    reg.open(QString::fromLatin1(kDetailPlKey));
    return w;
}

// Only factories are stored here; a window, and with it the year view's first read of the
// database, is created when its key is opened.
void registerPlScreens(ui::ScreenRegistry &registry)
{
    registry.registerScreen(QString::fromLatin1(kPlAccountMenuKey), QString(), [] { return new FrmPlAccount; });
    registry.registerScreen(QString::fromLatin1(kMonthPlKey), QString(), [] { return new FrmMPlAccount; });
    registry.registerScreen(QString::fromLatin1(kDetailPlKey), QString(), [] { return new FrmDPlAccount; });
    installPlLists();
    registerBalanceSheetScreens(registry);
}

} // namespace raridi::accounts
