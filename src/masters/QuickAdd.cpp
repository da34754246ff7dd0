#include "masters/QuickAdd.h"

#include "common/AppState.h"
#include "common/PickGrid.h"
#include "masters/FrmCitymaster.h"
#include "masters/FrmMasterEntry.h"
#include "masters/MasterCatalogue.h"
#include "masters/ModMasterEntry.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

#include <QPointer>
#include <QWidget>

namespace raridi::masters {

QuickAddResult RunQuickMasterEntry(QWidget *parent, const QString &title, const QString &codeField,
                                   const QString &nameField, const QString &table)
{
    common::app().pickReturn.clear();
    QuickAddResult result;
    {
        FrmMasterEntry1 popup(parent);
        const MasterDef *def = findMasterByTable(table);
        popup.form()->setUp({title, codeField, nameField, table}, def ? def->rightsMenuKey() : QString());
        popup.exec();
        result.code = popup.form()->lastSavedCode();
    }
    result.name = common::app().pickReturn;
    // The entry saved last may have been deleted again in the same opening: then
    // nothing is handed back.
    if (result.saved() && !findMasterEntry(common::Cnn(), {title, codeField, nameField, table}, result.code)) {
        result = {};
        common::app().pickReturn.clear();
    }
    return result;
}

QuickAddResult OpenQuickMasterEntry(QWidget *lookupBox, const QString &title, const QString &codeField,
                                    const QString &nameField, const QString &table)
{
    QPointer<QWidget> box(lookupBox);
    const QuickAddResult result =
        RunQuickMasterEntry(lookupBox ? lookupBox->window() : nullptr, title, codeField, nameField, table);
    ui::takeQuickAddName(box, result.name, [&](const QString &) { return result.saved(); });
    return result;
}

QuickAddResult OpenQuickMasterEntry(QWidget *lookupBox, const MasterDef &def)
{
    return OpenQuickMasterEntry(lookupBox, def.title, def.codeField, def.nameField, def.table);
}

QuickAddResult OpenQuickMasterEntry(QWidget *lookupBox, const QString &master)
{
    const MasterDef *def = findMasterByTitle(master);
    if (!def)
        def = findMasterByTable(master);
    if (!def)
        return {};
    return OpenQuickMasterEntry(lookupBox, *def);
}

QWidget *createMasterEntryWindow(const MasterDef &def, const QString &menuKey)
{
    // One window serves the main-menu masters: a window open for another master closes
    // (giving up the number it held) and this one takes its place.
    auto &reg = ui::ScreenRegistry::instance();
    for (const MasterDef &m : genericMasters())
        if (!m.menuKey.isEmpty() && m.menuKey != menuKey && reg.openInstance(m.menuKey))
            reg.close(m.menuKey);
    auto *w = new FrmMasterEntry;
    w->setUp(MasterSpec::of(def), menuKey);
    return w;
}

QWidget *OpenMasterEntryWindow(const MasterDef &def, const QString &menuKey)
{
    auto &reg = ui::ScreenRegistry::instance();
    if (reg.isBound(menuKey))
        return reg.open(menuKey);
    QWidget *w = createMasterEntryWindow(def, menuKey);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

QuickAddResult OpenCityQuickAdd(QWidget *cityBox)
{
    QuickAddResult result;
    FrmCitymaster popup(cityBox ? cityBox->window() : nullptr);
    common::ShowPickForm(&popup, cityBox, 0);
    result.code = popup.lastSavedCode();
    result.name = popup.lastSavedName();
    return result;
}

} // namespace raridi::masters
