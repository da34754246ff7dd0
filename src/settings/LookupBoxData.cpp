/*
 * Builds the callbacks that tie a lookup box to a code-and-name table: find turns typed text into
 * a code and name, openList shows the pick list, and the quick-add makers open a window for a new
 * record. The callbacks copy what they need, so they outlive the call that built them.
 */
#include "settings/LookupBoxData.h"

#include "common/AppState.h"
#include "common/RecordNavigation.h"
#include "picklists/PickLists.h"

#include <QLineEdit>

namespace raridi::settings {

ui::LookupBoxConfig tableLookup(const LookupSource &source, QWidget *focusAfterChoice, ConnectionSource connection)
{
    // An empty std::function throws when called, so the default is put in before find copies it.
    // The connection is asked for at each search rather than held here.
    if (!connection)
        connection = []() -> db::Connection & { return common::Cnn(); };
    ui::LookupBoxConfig cfg;
    cfg.focusAfterChoice = focusAfterChoice;
    cfg.find = [source, connection](const QString &text) -> std::optional<ui::LookupMatch> {
        try {
            const auto row = common::findCodeAndName(text, source.nameField, source.codeField, source.table,
                                                     source.extraNameField, connection());
            if (row)
                return ui::LookupMatch{row->code, row->name};
        } catch (const std::exception &) {
            // a search that cannot run finds nothing
        }
        return std::nullopt;
    };
    // The pick list is given no connection, so a ConnectionSource passed to tableLookup serves
    // find alone.
    cfg.openList = [source](QLineEdit *box, QWidget *next) {
        try {
            picklists::ShowPickList(box, source.listSql, source.listTitle, next);
        } catch (const std::exception &) {
            // no list when the data file cannot be read
        }
    };
    return cfg;
}

std::function<QString(QLineEdit *)> masterQuickAdd(const QString &title, const QString &codeField,
                                                    const QString &nameField, const QString &table)
{
    return [=](QLineEdit *box) {
        ui::QuickAddRequest r;
        r.kind = QStringLiteral("master");
        r.title = title;
        r.codeField = codeField;
        r.nameField = nameField;
        r.table = table;
        r.parent = box ? box->window() : nullptr;
        return ui::runQuickAddWindow(r);
    };
}

std::function<QString(QLineEdit *)> ledgerQuickAdd()
{
    return [](QLineEdit *box) {
        ui::QuickAddRequest r;
        r.kind = QStringLiteral("ledger");
        r.parent = box ? box->window() : nullptr;
        return ui::runQuickAddWindow(r);
    };
}

} // namespace raridi::settings
