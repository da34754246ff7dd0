/*
 * Holds the small steps that two entry screens share: button colours, questions before a delete or
 * reject, and the handling of record numbers. The number functions read the last failure noted by
 * common/NumberReservation, so they must run right after the attempt they report on. Nothing is
 * stored here; only the callback left behind by a failed reservation lives on until the next
 * Accept.
 */
#include "users/OperatorScreenParts.h"

#include "common/AppState.h"
#include "common/NumberReservation.h"
#include "picklists/FrameworkEntry.h"
#include "ui/Msg.h"
#include "ui/SaveStep.h"
#include "users/Rights.h"
#include "users/RightsTree.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

namespace raridi::users {

namespace {

const QString kGreen = QStringLiteral("QPushButton { background-color: rgb(0,255,0); font: bold; font-family: Tahoma; }");
const QString kOrange = QStringLiteral("QPushButton { background-color: rgb(255,128,0); font: bold; font-family: Tahoma; }");

} // namespace

void paintCommandButtonFocus(QObject *o, QEvent *e, std::initializer_list<QPushButton *> buttons)
{
    // Other objects and buttons outside the list are passed over, so a screen can hand in every
    // event it filters.
    auto *b = qobject_cast<QPushButton *>(o);
    if (!b || std::find(buttons.begin(), buttons.end(), b) == buttons.end())
        return;
    if (e->type() == QEvent::FocusIn)
        b->setStyleSheet(kOrange);
    else if (e->type() == QEvent::FocusOut)
        b->setStyleSheet(kGreen);
}

bool confirmDeleteEntry()
{
    return ui::Msg::question(QStringLiteral("Delete  !!!\rAre you Sure ?"));
}

bool confirmRejectEntry(const QCheckBox *changed)
{
    // The question is asked only when the changed flag is ticked; an untouched screen closes
    // without one.
    return !changed->isChecked() || ui::Msg::question(picklists::RejectChangesQuestion());
}

void showNumberHeldBy(const QString &holder, const QString &number)
{
    // A reservation that could not be made names no holder: its reason is told.
    if (holder.trimmed().isEmpty() && !common::lastReservationFullDisk().isEmpty()) {
        ui::Msg::information(common::reservationRefusal(QStringLiteral("No "), number, holder));
        return;
    }
    if (holder.trimmed().isEmpty() && !common::lastReservationError().isEmpty()) {
        ui::Msg::information(QStringLiteral("Please Try Other No !!!\rThe data file cannot be written.\r")
                             + common::lastReservationError());
        return;
    }
    // A retired number has a marker in place of a desktop's name, so it must be caught before the
    // last message, which would print that marker as the holder.
    if (common::isRetiredHolder(holder)) {
        ui::Msg::information(QStringLiteral("Please Try Other No !!!\r")
                             + common::reservationRefusal(QStringLiteral("No "), number, holder));
        return;
    }
    ui::Msg::information(QStringLiteral("Please Try Other No !!!\rNo Reserved By ") + holder + QStringLiteral(" ???"));
}

void offerNextNumber(QLineEdit *number, QLineEdit *held, const std::function<std::optional<qint64>()> &reserve)
{
    if (const std::optional<qint64> next = reserve()) {
        number->setText(QString::number(*next));
        return;
    }
    // Every failure is told, but only a number that could not be read is tried again at Accept.
    // After the others the box keeps its text.
    common::tellReservationFailure();
    if (common::lastReservationFailure() != common::ReservationFailure::NotRead)
        return;
    number->setText(QString());
    // The callback runs after this function has returned, so it keeps its own copy of `reserve`,
    // and a guarded pointer to `held` that turns null if the box is destroyed first.
    ui::takeNumberAtAccept(number, [reserve, held = QPointer<QLineEdit>(held)]() -> ui::NumberTaken {
        if (const std::optional<qint64> next = reserve()) {
            if (held)
                held->setText(QString::number(*next)); // given up as the box moves on
            return {QString::number(*next), {}};
        }
        // This reason is handed back for the caller to tell; the other failures are told here and
        // return an empty result.
        if (common::lastReservationFailure() == common::ReservationFailure::NotRead)
            return {{}, common::lastReservationError()};
        common::tellReservationFailure();
        return {};
    });
}

void reshowNumber(QLineEdit *number, QWidget *next)
{
    // QLineEdit signals no change when it is given the text it already holds. Emptying it first
    // makes the handlers run again for the same number.
    const QString keep = number->text();
    number->setText(QString());
    number->setText(keep);
    next->setFocus();
}

void reloadRunningMenuRights()
{
    if (QWidget *mw = runningMainWindow())
        ReloadMenuRights(mw, common::Cnn());
}

} // namespace raridi::users
