/*
 * Finds ledger accounts by code or by typed text and sets up the lookup boxes that choose one.
 * partyLookup joins the two ways to choose: partyFinder resolves what was typed, and a pick list
 * opens on the given SQL. Searches by text swallow exceptions, while lookups by numeric code let
 * them reach the caller.
 */
#include "accounts/PartyLookup.h"

#include "common/AppState.h"
#include "common/RecordNavigation.h"
#include "picklists/PickLists.h"

#include <QLineEdit>
#include <exception>

namespace raridi::accounts {

std::optional<ui::LookupMatch> findParty(db::Connection &cnn, const QString &codeOrName)
{
    try {
        if (auto row = common::findCodeAndName(codeOrName, QStringLiteral("Pname"), QStringLiteral("Pcode"),
                                               QStringLiteral("Party"), QString(), cnn))
            return ui::LookupMatch{row->code, row->name};
    } catch (const std::exception &) {
        // a search that cannot run finds nothing
    }
    return std::nullopt;
}

std::optional<PartyRef> findParty(db::Connection &cnn, qint64 code)
{
    auto rs = cnn.query(QStringLiteral("SELECT Pcode, Pname FROM Party WHERE Pcode = ?"), {code});
    if (!rs.next())
        return std::nullopt;
    return PartyRef{rs.integer(0), rs.text(1)};
}

// An empty result can also mean an account stored without a name; use partyExists to test for the
// row.
QString partyName(db::Connection &cnn, qint64 code)
{
    const auto party = findParty(cnn, code);
    return party ? party->name : QString();
}

bool partyExists(db::Connection &cnn, qint64 code) { return findParty(cnn, code).has_value(); }

QString partyNamesSql() { return QStringLiteral("Select Pname As B From Party order By Pname"); }

// The query has one placeholder, the group number, so whoever opens the list has to supply that
// parameter.
QString groupPartyNamesSql()
{
    return QStringLiteral("Select Pname As B From Party Where val(Acctype) = ? order By Pname");
}

settings::LookupSource partySource(const QString &listSql, const QString &title)
{
    return {QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("Pname"), listSql, title};
}

std::function<std::optional<ui::LookupMatch>(const QString &)> partyFinder(settings::ConnectionSource connection)
{
    if (!connection)
        connection = []() -> db::Connection & { return common::Cnn(); };
    // The connection is asked for at each search, not when the finder is built.
    return [connection](const QString &text) { return findParty(connection(), text); };
}

ui::LookupBoxConfig partyLookup(const QString &listSql, const QString &title, QWidget *focusAfterChoice,
                                std::function<db::Params()> params)
{
    ui::LookupBoxConfig cfg;
    cfg.focusAfterChoice = focusAfterChoice;
    cfg.find = partyFinder();
    // Captured by value, since the box uses this after partyLookup has returned. params runs at
    // each opening, so the list follows the values of that moment.
    cfg.openList = [listSql, title, params](QLineEdit *box, QWidget *next) {
        try {
            picklists::ShowPickList(box, listSql, title, next, params ? params() : db::Params{});
        } catch (const std::exception &) {
            // no list when the data file cannot be read
        }
    };
    return cfg;
}

} // namespace raridi::accounts
