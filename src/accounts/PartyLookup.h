#pragma once
// Looking a ledger account (table Party) up: by the code or the name typed into a box, by
// its code alone, and the boxes that name an account. Every screen and save that names an
// account, or needs to know that one stands, asks here rather than reading Party itself.

#include "db/Connection.h"
#include "settings/LookupBoxData.h"
#include "ui/LookupBox.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace raridi::accounts {

// An account as a box shows it.
struct PartyRef {
    qint64 code = 0;
    QString name;
};

// The account whose code (a number typed) or name (trimmed, without regard to case) the
// text is; nothing for a blank text, when none is, or when the data file cannot answer.
std::optional<ui::LookupMatch> findParty(db::Connection &cnn, const QString &codeOrName);
// The account with the code; nothing when none has it. Throws db::Error.
std::optional<PartyRef> findParty(db::Connection &cnn, qint64 code);
// Its name; empty when no account has the code (or its name is blank). Throws db::Error.
QString partyName(db::Connection &cnn, qint64 code);
// True when an account has the code. Throws db::Error.
bool partyExists(db::Connection &cnn, qint64 code);

// The pick list of every account: their names, by name.
QString partyNamesSql();
// The pick list of one group's accounts: their names, by name; the group is the
// statement's one parameter.
QString groupPartyNamesSql();

// What a box naming an account looks in: its code and name, and the pick list of names
// `listSql` (one column) titled `title`.
settings::LookupSource partySource(const QString &listSql, const QString &title);
// A box's search: findParty on the connection (by default the program's data connection).
std::function<std::optional<ui::LookupMatch>(const QString &)> partyFinder(settings::ConnectionSource connection = {});
// A box naming an account: the search above, Enter opens the pick list (its statement
// bound to `params` when given) and a choice moves the focus to `focusAfterChoice`.
ui::LookupBoxConfig partyLookup(const QString &listSql, const QString &title, QWidget *focusAfterChoice = nullptr,
                                std::function<db::Params()> params = {});

} // namespace raridi::accounts
