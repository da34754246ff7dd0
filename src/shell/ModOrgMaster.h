#pragma once
// Organisation records: show, check, save and delete one organisation, its Master row
// in the organisation database and the Raridi, MFBHF and Dt rows of its data file.
//
// A new organisation is made whole or not at all: its data file from the template,
// the settings row, the header and footer lines, the financial year, the first
// operator, then the Master row; when a step fails, everything made so far is removed
// and the error is reported. A changed short name renames the data file with the row.
// A deleted organisation's data file is copied to the Backup folder first.

#include "common/ShortNames.h"
#include "db/Date.h"

#include <QString>
#include <array>
#include <optional>
#include <stdexcept>

namespace raridi::shell {

class DataFiles;

// The boxes of the organisation master, as typed.
struct Organisation {
    QString number;     // Text1 (Compno)
    QString fromText;   // MaskEdBox1, "dd/mm/yyyy" or a blank mask
    QString toText;     // MaskEdBox2
    QString name;       // Text10
    QString shortName;  // Text26 (Datafile)
    QString address1, address2, city, state, pin;  // Text9, Text2, Text6, Text5, Text30
    QString phone1, phone2, phone3;                 // Text7, Text8, Text11
    QString email, fax;                             // Text12, Text13
    QString chairman, secretary, director, principal; // Text14 .. Text17
    std::array<QString, 5> headers;                 // Text20, Text19, Text18, Text4, Text3
    std::array<QString, 3> footers;                 // Text23, Text22, Text21
};

// What the show found for a number: whether a Master row has it, and the values to
// put into the boxes (an empty text or date leaves its box as it is).
struct ShownOrganisation {
    bool onFile = false;
    bool dataFileFound = false;
    Organisation values;
};

// A refused entry: the message and the box that gets the cursor.
struct Refusal {
    QString message;
    QString control;
};

// A failed database or file step of a save or delete.
class OrgError : public std::runtime_error {
public:
    explicit OrgError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// The number at the start of a text, 0 when it starts with none ("07" is 7).
long long numberValue(const QString &text);
// The short-name rule is the program's one (common/ShortNames.h).
using common::isPlainShortName;
using common::isReservedShortName;

class OrgMaster {
public:
    explicit OrgMaster(DataFiles &files) : files_(files) {}

    ShownOrganisation show(const QString &number);
    // True when a Master row of another number uses the short name (any case).
    bool findOrganisationByDataFile(const QString &number, const QString &shortName);
    // The Datafile of the row with this number; empty when there is none.
    QString dataFileOf(const QString &number);
    // True when a Master row has the number.
    bool onFile(const QString &number);

    // The checks of a save, in order; nothing when the entry may be saved.
    std::optional<Refusal> check(const Organisation &org);
    // Adds or changes the organisation (adding when no row has the number). A new
    // organisation's first operator "Administrator" gets `adminPassword`. With
    // `mustAdd`, a number that has a row by now (another desktop saved it meanwhile) is
    // refused instead of changing that organisation. Throws OrgError when a step
    // fails, after undoing what it did.
    void save(const Organisation &org, const QString &adminPassword = {}, bool mustAdd = false);
    // Removes the row of the number and its data file, after a backup copy of the
    // file. Returns false when no row has the number. Throws OrgError when the copy
    // cannot be made (nothing is removed then) or the row cannot be removed.
    // `*dropError` receives the reason when the row went but the file could not.
    bool remove(const QString &number, QString *backupPlace = nullptr, QString *dropError = nullptr);

private:
    void writeDataFileRows(const QString &shortName, const Organisation &org, bool adding,
                           const QString &adminPassword);
    DataFiles &files_;
};

} // namespace raridi::shell
