/*
 * Builds the bus stop look-up shared by the transport windows, and the add-button function that
 * opens a master's pop-up by its kind.
 */
#include "transport/TransportLookups.h"

#include "settings/LookupBoxData.h"

#include <QLineEdit>

namespace raridi::transport {

std::function<QString(QLineEdit *)> addInPopup(const QString &kind)
{
    // `kind` is captured by value, as the function is called after addInPopup has returned.
    return [kind](QLineEdit *box) {
        ui::QuickAddRequest r;
        r.kind = kind;
        r.parent = box->window();
        ui::runQuickAddWindow(r);
        return box->text();
    };
}

ui::LookupBoxConfig busStopLookup(QWidget *focusAfterChoice)
{
    auto cfg = settings::tableLookup({QStringLiteral("Busstop"), QStringLiteral("Busstopno"), QStringLiteral("Busstop"),
                                      QStringLiteral("Select Busstop As B From Busstop order By Busstop"),
                                      QStringLiteral("BUS-STOPS LIST")},
                                     focusAfterChoice);
    cfg.quickAdd = addInPopup(QStringLiteral("busstop"));
    return cfg;
}

} // namespace raridi::transport
