#include "masters/RegisterMasters.h"

#include "masters/FrmCitymaster.h"
#include "masters/FrmSholidays.h"
#include "masters/MasterCatalogue.h"
#include "masters/QuickAdd.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QMdiArea>

using namespace raridi::masters;

void registerMastersScreens(raridi::ui::ScreenRegistry &registry)
{
    for (const MasterDef &def : genericMasters()) {
        if (def.menuKey.isEmpty())
            continue;
        const MasterDef copy = def;
        registry.registerScreen(def.menuKey, QLatin1Char(' ') + def.title,
                                [copy] { return createMasterEntryWindow(copy, copy.menuKey); });
    }
    registry.registerScreen(QString::fromLatin1(kCityMenuKey), QStringLiteral("  City"),
                            [] { return new FrmCitymaster1; });
    // The holidays window is modal: it runs inside the opening.
    registry.registerScreen(QString::fromLatin1(kHolidaysMenuKey), QStringLiteral("  Raridi Holidays"),
                            []() -> QWidget * {
                                QMdiArea *mdi = raridi::ui::ScreenRegistry::instance().mdiArea();
                                QWidget *parent = mdi ? mdi->window() : QApplication::activeWindow();
                                ShowHolidaysWindow(parent);
                                return nullptr;
                            });

    // The "+" buttons of lookup boxes on screens below this area reach the pop-ups here.
    raridi::ui::registerQuickAddWindow(QStringLiteral("master"), [](const raridi::ui::QuickAddRequest &r) {
        return RunQuickMasterEntry(r.parent, r.title, r.codeField, r.nameField, r.table).name;
    });
    raridi::ui::registerQuickAddWindow(QStringLiteral("city"), [](const raridi::ui::QuickAddRequest &r) {
        FrmCitymaster popup(r.parent);
        popup.exec();
        return QString(); // the city pop-up hands nothing back: the city is picked in the box
    });
}
