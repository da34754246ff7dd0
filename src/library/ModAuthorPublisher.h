#pragma once
// The library's two address masters, authors and publishers: twin tables (Author,
// Publisher) with a number, a name unique without regard to case, and six free-text
// address fields. One set of record operations serves both, told apart by their
// AddressMaster description.

#include "db/Connection.h"
#include "masters/ModMasterEntry.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace raridi::library {

inline constexpr const char *kBookMenuKey = "mnuLibMastercreation(0)";
inline constexpr const char *kAuthorMenuKey = "mnuLibMastercreation(1)";
inline constexpr const char *kPublisherMenuKey = "mnuLibMastercreation(2)";

struct AddressMaster {
    QString table;        // "Author"
    QString numberField;  // "Authorno"
    QString nameField;    // "Authorname"
    QString label;        // "Author": the messages' word and the audit record type
    QString recycleType;  // "AUTHOR MASTER"
    QString menuKey;
};
const AddressMaster &authorMaster();
const AddressMaster &publisherMaster();

// The six address fields, in the boxes' order: Address1, Address2, City, State,
// phone, Mobile.
inline constexpr int kAddressFields = 6;
struct AddressRecord {
    QString name;
    std::array<QString, kAddressFields> address;
    // As stored: the stamp of its last change (Changestamp, 0: none). As saved: the stamp
    // its window loaded, so that the save writes over only that record ("Author No. 3 was
    // changed or deleted on another desktop ...", masters::StampedRow); none: any stored one.
    std::optional<qint64> stamp = std::nullopt;
};

// The record of the number typed (read as a number); nothing when there is none.
std::optional<AddressRecord> findAddressRecord(db::Connection &cnn, const AddressMaster &m, const QString &numberText);

// Every row: number, name and the six address fields, in the table's order.
std::vector<std::vector<QString>> listAddressRecords(db::Connection &cnn, const AddressMaster &m);

// True when another record (another number) has the name, case and surrounding
// blanks ignored.
bool isDuplicateAddressName(db::Connection &cnn, const AddressMaster &m, const QString &name,
                            const QString &numberText);

// The checks of a save, in order: a number, not zero, a whole number above 0, for a
// new record (`isNew`) no row of the number saved meanwhile, a name, no other record
// of that name.
std::optional<masters::Refusal> checkAddressRecord(db::Connection &cnn, const AddressMaster &m,
                                                   const QString &numberText, const QString &nameText, bool isNew);

// Writes the record and its audit row ("Created"/"Modified") in one transaction; the
// checks run again inside it. Name and address boxes are stored trimmed; an empty
// address box leaves its stored field as it is.
masters::SaveOutcome saveAddressRecord(db::Connection &cnn, const AddressMaster &m, const QString &numberText,
                                       const AddressRecord &rec, bool isNew);

// Deletes the record with its recycle-bin copy and audit row in one transaction,
// refused while a book names it.
// With `shownStamp` (the stamp its screen read, or its own last save left) only while the
// stored row bears it, refused in the shared words else (masters::deleteWithAudit).
masters::DeleteOutcome deleteAddressRecord(db::Connection &cnn, const AddressMaster &m, const QString &numberText,
                                           std::optional<qint64> shownStamp = std::nullopt);

// The library's uses of master codes, for the in-use refusals of deletes.
void registerLibraryReferences();

} // namespace raridi::library
