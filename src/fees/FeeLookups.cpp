/*
 * Builds the callbacks that a fee window hangs on its master boxes: finding what was typed,
 * opening a pick list and adding a master. Each function only returns a callback or a
 * configuration; the database and the rights are consulted later, when the box or button is used.
 * A database failure in finding or listing ends quietly, as no match or no list.
 */
#include "fees/FeeLookups.h"

#include "common/AppState.h"
#include "common/RecordNavigation.h"
#include "picklists/PickLists.h"
#include "users/Rights.h"

#include <QLineEdit>
#include <exception>

namespace raridi::fees {

std::function<std::optional<ui::LookupMatch>(const QString &)> codeAndNameFinder(const QString &nameField,
                                                                                 const QString &codeField,
                                                                                 const QString &table,
                                                                                 const QString &otherField)
{
    // The names are captured by copy because the callback outlives the references passed in. The
    // connection is not captured: common::Cnn() is asked again at each look-up.
    return [=](const QString &text) -> std::optional<ui::LookupMatch> {
        try {
            if (auto row = common::findCodeAndName(text, nameField, codeField, table, otherField, common::Cnn()))
                return ui::LookupMatch{row->code, row->name};
        } catch (const std::exception &) {
        }
        return std::nullopt;
    };
}

ui::LookupBoxConfig masterLookup(const QString &nameField, const QString &codeField, const QString &table,
                                 const QString &listSql, const QString &title, std::function<db::Params()> params)
{
    ui::LookupBoxConfig cfg;
    cfg.find = codeAndNameFinder(nameField, codeField, table);
    cfg.openList = [=](QLineEdit *box, QWidget *next) {
        try {
            // params is called each time the list opens, so a filter follows the values of that
            // moment; without it the statement runs with no bound values.
            picklists::ShowPickList(box, listSql, title, next, params ? params() : db::Params{});
        } catch (const std::exception &) {
        }
    };
    return cfg;
}

std::function<QString(QLineEdit *)> quickAddButton(const QString &menuKey, const QString &kind, const QString &title,
                                                   const QString &codeField, const QString &nameField,
                                                   const QString &table)
{
    return [=](QLineEdit *box) -> QString {
        // The right is checked at each press, so a change of rights applies to a window already
        // open. Without the right the answer is an empty string and no window opens.
        if (!users::checkRight(menuKey, users::Role::QuickAdd))
            return {};
        ui::QuickAddRequest r;
        r.kind = kind;
        r.title = title;
        r.codeField = codeField;
        r.nameField = nameField;
        r.table = table;
        r.parent = box ? box->window() : nullptr;
        return ui::runQuickAddWindow(r);
    };
}

} // namespace raridi::fees
