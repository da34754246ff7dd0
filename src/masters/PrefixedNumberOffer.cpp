#include "masters/PrefixedNumberOffer.h"

#include "common/NumberReservation.h"
#include "db/Connection.h"
#include "ui/SaveStep.h"

#include <QLineEdit>

#include <optional>

namespace raridi::masters::parts {

namespace {

std::optional<QString> reserveNext(const common::PrefixedNumberBox &box)
{
    qint64 start = qint64(db::val(box.start->text()));
    return common::ReserveNextPrefixedNumber(box.prefix->text().trimmed(), box.keyColumn, box.table, start);
}

} // namespace

void offerNextPrefixedNumber(const common::PrefixedNumberBox &box)
{
    const std::optional<QString> next = reserveNext(box);
    if (next) {
        box.number->setText(*next);
        return;
    }
    common::tellReservationFailure();
    if (common::lastReservationFailure() != common::ReservationFailure::NotRead)
        return;
    // No number in place of one that could not be read: not the one the box held before
    // (a document just saved), which the next Accept would refuse as saved.
    box.number->setText(QString());
    ui::takeNumberAtAccept(box.number, [box] { return takeNextPrefixedNumber(box); });
}

ui::NumberTaken takeNextPrefixedNumber(const common::PrefixedNumberBox &box)
{
    if (const std::optional<QString> taken = reserveNext(box))
        return {*taken, {}};
    if (common::lastReservationFailure() == common::ReservationFailure::NotRead)
        return {{}, common::lastReservationError()};
    common::tellReservationFailure();
    return {};
}

void retypeNumber(QLineEdit *box)
{
    const QString n = box->text();
    box->setText(QString());
    box->setText(n);
}

} // namespace raridi::masters::parts
