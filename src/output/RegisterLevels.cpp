/*
 * Carries the drill-down from a year window to the register windows below it. keepChosenMonth
 * stores the dates of the current month row as properties of the year window, and a handler set by
 * onYearKeys can read them back through chosenMonth. The reads run under a progress window and
 * turn an exception into a call of notShown and an empty result. showRegisterView reads first and
 * asks for the window only after success.
 */
#include "output/RegisterLevels.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "db/Connection.h"
#include "output/RegisterWindow.h"
#include "picklists/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QDate>
#include <QVariant>

namespace raridi::output {

namespace {

const char *const kChosenFirst = "chosenFirst";
const char *const kChosenLast = "chosenLast";

// A total or blank row, or a month without dates, leaves the properties as they are, so the last
// real month stays chosen while the cursor stands on Grand Total.
void keepMonth(RegisterWindow *w)
{
    const RegisterRow *row = w->currentRow();
    if (!row || row->kind != RegisterRowKind::Period || row->first.isNull())
        return;
    w->setProperty(kChosenFirst, row->first.qdate());
    w->setProperty(kChosenLast, row->last.qdate());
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
    // Until a month has been kept the properties are unset, and toDate() then gives null dates.
    return {Date(yearWindow->property(kChosenFirst).toDate()), Date(yearWindow->property(kChosenLast).toDate())};
}

void keepChosenMonth(RegisterWindow *yearWindow)
{
    // Called once directly, because the signal below reports only later moves of the cursor.
    keepMonth(yearWindow);
    // The window is also the context of the connection, so the handler ends with it.
    QObject::connect(yearWindow->MSHFlexGrid1, &ui::FlexGrid::RowColChange, yearWindow,
                     [yearWindow] { keepMonth(yearWindow); });
}

void onYearKeys(RegisterWindow *yearWindow, const std::function<void(int key)> &onKey, const QList<int> &keys)
{
    for (int key : keys)
        yearWindow->onGridKey(key, [onKey, key] { onKey(key); });
}

std::optional<Date> dayWithValue(const RegisterWindow *monthWindow)
{
    const RegisterRow *row = monthWindow->currentRow();
    if (!row || row->kind != RegisterRowKind::Period || row->first.isNull() || row->value <= Money())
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
        // Without a financial year the start stays empty and read is called all the same.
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

RegisterWindow *singleRegisterWindow(const QString &form)
{
    auto &registry = ui::ScreenRegistry::instance();
    if (auto *open = qobject_cast<RegisterWindow *>(registry.openInstance(form)))
        return open;
    return qobject_cast<RegisterWindow *>(registry.open(form));
}

RegisterWindow *showRegisterView(const QString &form, const QString &title,
                                 const std::function<RegisterView(db::Connection &)> &read,
                                 const std::function<void(const std::exception &)> &notShown,
                                 const std::function<void()> &onFail)
{
    RegisterView view;
    try {
        // The progress window lives inside the try block, so it is gone before notShown runs.
        picklists::ProgressWindow progress(QString::fromLatin1(picklists::ProgressCaption));
        view = read(common::Cnn());
        progress.setValue(100);
    } catch (const std::exception &e) {
        notShown(e);
        if (onFail)
            onFail();
        return nullptr;
    }
    RegisterWindow *w = singleRegisterWindow(form);
    if (!w) {
        if (onFail)
            onFail();
        return nullptr;
    }
    w->showView(std::move(view), title);
    ui::ScreenRegistry::instance().open(form);
    return w;
}

} // namespace raridi::output
