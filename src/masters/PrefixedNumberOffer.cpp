#include "masters/PrefixedNumberOffer.h"

#include "common/NumberReservation.h"
#include "db/Connection.h"

#include <QLineEdit>

#include <optional>

namespace raridi::masters::parts {

void offerNextPrefixedNumber(const common::PrefixedNumberBox &box)
{
    qint64 start = qint64(db::val(box.start->text()));
    std::optional<QString> next;
    try {
        next = common::ReserveNextPrefixedNumber(box.prefix->text().trimmed(), box.keyColumn, box.table, start);
    } catch (const std::exception &) {
    }
    if (next)
        box.number->setText(*next);
    else
        common::tellReservationFailure();
}

void retypeNumber(QLineEdit *box)
{
    const QString n = box->text();
    box->setText(QString());
    box->setText(n);
}

} // namespace raridi::masters::parts
