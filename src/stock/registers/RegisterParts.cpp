#include "stock/registers/RegisterParts.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "db/Connection.h"
#include "output/RegisterWindow.h"
#include "picklists/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QDate>
#include <QVariant>

namespace raridi::stock {

using output::RegisterView;
using output::RegisterWindow;

const QString kYearLegend1 = QStringLiteral("TO VIEW DETAIL OF DESIRED MONTH PRESS FOLLOWING KEY ON THAT MONTH LINE");
const QString kYearLegend2 = QStringLiteral("ENTER - FOR DATEWISE OR F2 KEY FOR BILLWISE OR F3 KEY FOR PRODUCTWISE");
const QString kMonthLegend1 = QStringLiteral("TO VIEW DETAIL OF DATE PRESS FOLLOWING KEY ON THAT DATE LINE");
const QString kMonthLegend2 = QStringLiteral("ENTER :- FOR BILLWISE DETAIL  OR F3 KEY FOR PRODUCTWISE DETAIL");

namespace {

const char *const kChosenFirst = "chosenFirst";
const char *const kChosenLast = "chosenLast";

void keepMonth(RegisterWindow *w)
{
    const output::RegisterRow *row = w->currentRow();
    if (!row || row->kind != output::RegisterRowKind::Period || row->first.isNull())
        return;
    w->setProperty(kChosenFirst, row->first.qdate());
    w->setProperty(kChosenLast, row->last.qdate());
}

RegisterWindow *singleWindow(const QString &key)
{
    auto &registry = ui::ScreenRegistry::instance();
    if (auto *open = qobject_cast<RegisterWindow *>(registry.openInstance(key)))
        return open;
    return qobject_cast<RegisterWindow *>(registry.open(key));
}

} // namespace

std::optional<Money> moneyOf(const db::Recordset &rs, int column)
{
    if (rs.isNull(column))
        return std::nullopt;
    return rs.money(column);
}

ChosenMonth chosenMonth(const RegisterWindow *yearWindow)
{
    if (!yearWindow)
        return {};
    return {Date(yearWindow->property(kChosenFirst).toDate()), Date(yearWindow->property(kChosenLast).toDate())};
}

void keepChosenMonth(RegisterWindow *yearWindow)
{
    keepMonth(yearWindow);
    QObject::connect(yearWindow->MSHFlexGrid1, &ui::FlexGrid::RowColChange, yearWindow,
                     [yearWindow] { keepMonth(yearWindow); });
}

void onYearKeys(RegisterWindow *yearWindow, const std::function<void(int key)> &onKey)
{
    for (int key : {int(Qt::Key_Return), int(Qt::Key_F2), int(Qt::Key_F3)})
        yearWindow->onGridKey(key, [onKey, key] { onKey(key); });
}

std::optional<Date> dayWithValue(const RegisterWindow *monthWindow)
{
    const output::RegisterRow *row = monthWindow->currentRow();
    if (!row || row->kind != output::RegisterRowKind::Period || row->first.isNull() || row->value <= Money())
        return std::nullopt;
    return row->first;
}

std::optional<YearRead> readYear(const std::function<RegisterView(db::Connection &, const std::optional<Date> &)> &read,
                                 const std::function<void(const std::exception &)> &notShown)
{
    db::Connection &cnn = common::Cnn();
    YearRead out;
    picklists::ProgressWindow progress(QString::fromLatin1(picklists::ProgressCaption));
    try {
        std::optional<Date> start;
        if (const auto fy = common::readFinancialYear(cnn))
            start = fy->first;
        out.yearText = common::GetFinancialYearText(cnn);
        progress.setValue(30);
        out.view = read(cnn, start);
        progress.setValue(100);
    } catch (const std::exception &e) {
        progress.close();
        notShown(e);
        return std::nullopt;
    }
    return out;
}

RegisterWindow *showRegisterView(const QString &form, const QString &title,
                                 const std::function<RegisterView(db::Connection &)> &read,
                                 const std::function<void(const std::exception &)> &notShown,
                                 const std::function<void()> &onFail)
{
    RegisterView view;
    try {
        picklists::ProgressWindow progress(QString::fromLatin1(picklists::ProgressCaption));
        view = read(common::Cnn());
        progress.setValue(100);
    } catch (const std::exception &e) {
        notShown(e);
        if (onFail)
            onFail();
        return nullptr;
    }
    RegisterWindow *w = singleWindow(form);
    if (!w) {
        if (onFail)
            onFail();
        return nullptr;
    }
    w->showView(std::move(view), title);
    ui::ScreenRegistry::instance().open(form);
    return w;
}

} // namespace raridi::stock
