#pragma once
// The levels of a register drill-down on RegisterWindow (the sale, purchase and profit
// registers, the school fee register): a figure that may be empty, the year window
// that keeps the month of the row last entered and passes its keys on, the month row a
// key opens, a year read under the progress window, and a lower level's one window
// filled and shown (the window already open is filled again).
//
//   auto year = output::readYear(readView, notShown);          // nothing after a failure
//   auto *w = new RegisterWindow(setup);
//   w->showView(std::move(year->view), "FINANCIAL YEAR : " + year->yearText);
//   output::keepChosenMonth(w);
//   output::onYearKeys(w, [w](int key) { ... output::chosenMonth(w) ... });
//   output::showRegisterView("FrmMSRegister", title, readMonth, notShown);

#include "output/RegisterRows.h"

#include <QList>
#include <QString>
#include <qnamespace.h>
#include <exception>
#include <functional>
#include <optional>

namespace raridi::db {
class Connection;
class Recordset;
} // namespace raridi::db

namespace raridi::output {

class RegisterWindow;

// A column's money, none when it is Null.
std::optional<Money> moneyOf(const db::Recordset &rs, int column);

// The year window keeps the month of the row last entered.
struct ChosenMonth {
    Date first;
    Date last;
};
ChosenMonth chosenMonth(const RegisterWindow *yearWindow);
// From now on the year window keeps the month of its current row (the row current now at first).
void keepChosenMonth(RegisterWindow *yearWindow);
// Keys on the year window's grid (Enter, F2 and F3 unless given), each passed to
// `onKey` with its key.
void onYearKeys(RegisterWindow *yearWindow, const std::function<void(int key)> &onKey,
                const QList<int> &keys = {int(Qt::Key_Return), int(Qt::Key_F2), int(Qt::Key_F3)});

// The day of the month window's current row, when it is a day with a value above 0.
std::optional<Date> dayWithValue(const RegisterWindow *monthWindow);

// The financial year's months read by `read` under the progress window, with the
// year's text; none after `notShown` told why it failed.
struct YearRead {
    RegisterView view;
    QString yearText;
};
std::optional<YearRead> readYear(const std::function<RegisterView(db::Connection &, const std::optional<Date> &)> &read,
                                 const std::function<void(const std::exception &)> &notShown);

// The screen registry's one window of `form` (opened when none is): the registry's
// open guard applies to a new one. Null when it cannot be had.
RegisterWindow *singleRegisterWindow(const QString &form);

// A lower level's window (one at a time, `form`): the view read under the progress
// window, shown under `title`. A failed read is told by `notShown` and leaves an open
// window as it was (and opens none); on any failure `onFail` runs and nothing is returned.
RegisterWindow *showRegisterView(const QString &form, const QString &title,
                                 const std::function<RegisterView(db::Connection &)> &read,
                                 const std::function<void(const std::exception &)> &notShown,
                                 const std::function<void()> &onFail = {});

} // namespace raridi::output
