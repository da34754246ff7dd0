#pragma once
// The short name of an organisation and period: it names the period's data file
// (<home>/<name>.db, or the database raridi_<name>) and the Datafile of its Master row
// in the organisation database. One rule for every place that makes a data file (the
// organisation master, the year closing):
//
//   if (const QString why = common::shortNameRefusal(name); !why.isEmpty()) ...
//   if (common::masterRowNamesDataFile(main, name, ownNumber)) ... // "Duplicate Short Name ..."
//
// A name is letters, digits, "(", ")" and "-", at most 20 characters, and neither Main
// nor Start (the organisation database and the template); names are compared without
// regard to case, as data files are found.

#include <QString>

namespace raridi::db {
class Connection;
}

namespace raridi::common {

inline constexpr int kShortNameMaxLength = 20;

// Letters, digits, "(", ")", "-" only (and at least one of them).
bool isPlainShortName(const QString &name);
// Main and Start name the organisation database and the template.
bool isReservedShortName(const QString &name);
// Why the (trimmed) name cannot name a data file; empty when it can:
// "Short Name May Hold Only Letters, Digits, ( ) And - ???",
// "Short Name May Hold At Most 20 Characters ???",
// "Short Name <NAME> Is Reserved By The Program ???".
QString shortNameRefusal(const QString &name);
// True when a Master row of the organisation database names the data file (any case),
// leaving out the row whose Compno has the numeric value ownNumber (0: none left out).
bool masterRowNamesDataFile(db::Connection &main, const QString &shortName, long long ownNumber = 0);

inline const char *const kDuplicateShortName = "Duplicate Short Name Not Allowed ???";
// "A Data File Named <name> Exists Already ???"
QString dataFileExistsMessage(const QString &shortName);

// The lock row that the saves adding a Master row take in the organisation database's
// XXX (common/SaveLock), so that two desktops never give one organisation number.
inline constexpr const char *kMasterNumberLock = "Master*COMPNO";

} // namespace raridi::common
