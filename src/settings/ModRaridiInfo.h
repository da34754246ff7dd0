#pragma once
// The school settings: the one row of Raridi (number 1) and the financial-year row of
// Dt, as the settings screen shows, saves and deletes them.
//
// The screen's boxes travel as texts keyed by their control names (Text10, Text20,
// TxtRcpVchno ...), so that the show, the save and the delete work without widgets:
//
//   RaridiScreen s = ...;                       // the screen's texts
//   showRaridiSettings(cnn, 1, s);              // fills s from row 1 and Dt
//   auto r = saveRaridiSettings(cnn, s);        // one transaction with its audit row
//   if (!r.ok) Msg::error(r.message);
//
// Every field of the row is described once in raridiFields(): its control, kind, the
// name box and source table of a lookup, and how the show empties and fills it.

#include "db/Connection.h"
#include "db/Money.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace raridi::settings {

// The record type of the settings' audit rows.
inline constexpr const char *kAuditRecordType = "Raridi Information";

enum class FieldKind {
    Text,      // saved trimmed when the box is not blank; a blank box keeps the stored text
    Code,      // a lookup's code box: saved as its numeric value (0 when empty)
    Number,    // a whole number box: its numeric value
    Amount,    // money, "########0.00"; read as Money, never through a double
    Percent,   // a number with two decimals, "########0.00", checked as an amount
    Flag,      // a check box
    AdjPrefix, // text, emptied (NULL) when the box is blank
};

// How the show treats the boxes before it fills them.
enum class Clear {
    Both,     // the box (and its name box) are emptied
    NameOnly, // only the name box is emptied; the code box keeps its text
    None,     // nothing is emptied
};

// How a code box's name is shown.
enum class NameRule {
    None,
    ByText,    // every time: the name of the code box's text, empty when no row has it
    AboveZero, // only when the code is above 0; the name box is left alone otherwise
};

struct LookupTable {
    const char *table;     // as written in SQL: "Party", "[Session]"
    const char *codeField; // "Pcode"
    const char *nameField; // "Pname", "[Session]"
};

// The six tables that the settings' codes name.
extern const LookupTable kParty;
extern const LookupTable kAccountGroup;
extern const LookupTable kVchtype;
extern const LookupTable kSession;
extern const LookupTable kLmedium;
extern const LookupTable kDesignation;

struct RaridiField {
    const char *field;           // column of Raridi
    FieldKind kind;
    const char *box;             // control that holds the value (the code box of a lookup)
    const char *nameBox;         // lookup: the visible name box; else nullptr
    const LookupTable *source;   // lookup: where the name comes from; else nullptr
    Clear clear;
    NameRule rule;
};

// Every field the screen shows and saves, in the order the show fills them
// (Raridino and Branchname are not on the screen).
const std::vector<RaridiField> &raridiFields();

// The check boxes of the two flags.
inline constexpr const char *kCheckGrade = "Check1";
inline constexpr const char *kCheckIndicator = "Check2";
// The date boxes of Dt.
inline constexpr const char *kFromDateBox = "MaskEdBox1";
inline constexpr const char *kToDateBox = "MaskEdBox2";

// What the screen holds: every text box by control name, the two check boxes and the
// two date boxes ("dd/mm/yyyy", blank or empty when nothing is typed).
struct RaridiScreen {
    QHash<QString, QString> text;
    bool check1 = false;
    bool check2 = false;
    QString fromDate;
    QString toDate;

    QString value(const QString &box) const { return text.value(box); }
};

// The number with which a text begins (" 12ab" 12, "ab" 0), as the boxes are read.
double numericValue(const QString &text);
// "########0.00": at least one digit before the point, two after it.
QString formatAmount(double value);

// Empties the boxes as each field's Clear says, reads the Raridi row of that number
// and fills the boxes and names from it, then fills the dates from the first Dt row.
// A query that fails throws db::Error, the boxes emptied: settings that could not be
// read are never shown as blank ones in silence.
void showRaridiSettings(db::Connection &cnn, int number, RaridiScreen &screen);

struct SettingsResult {
    bool ok = false;
    bool created = false; // the save added row 1
    bool deleted = false; // the delete found a row
    QString message;      // why nothing was written
    QString focusBox;     // the box to put right, when one is to blame
};

// An amount box's text as Money: blank is 0.00; nothing for a text that is no amount
// ("1,500.00", "12abc", "1e3"), which the save refuses.
std::optional<Money> amountOfBox(const QString &text);

// Checks the amount boxes (kBadAmountMessage, focusBox the first wrong box) and the
// two dates (both valid, From not after To) before anything is written;
// then writes row 1 (added when missing: blank text boxes stay empty; an existing row
// keeps the stored text of every blank text box), replaces Dt by the one row of the
// two dates and writes the audit row, all in one transaction. A save from a screen
// that showed no stored row (`isNew`) only ever adds row 1: when another desktop has
// stored it meanwhile, nothing is written ("No 1 Already Saved ???").
SettingsResult saveRaridiSettings(db::Connection &cnn, const RaridiScreen &screen, bool isNew = false);

// Whether the Raridi row of that number is stored; throws db::Error when it cannot be
// read (a row not known to be there is not a row to add).
bool raridiSettingsStored(db::Connection &cnn, int number);

// Deletes the first Raridi row of that number (one row, should the number stand on
// more than one) and writes the audit row, in one transaction. ok with deleted false
// when there was no such row.
SettingsResult deleteRaridiSettings(db::Connection &cnn, int number);

// The messages of the date check.
inline constexpr const char *kBadDateMessage = "Not A Valid date ???";
inline constexpr const char *kDateOrderMessage = "From Date Must Not Be After To Date ???";
// The message of an amount box whose text is no amount.
inline constexpr const char *kBadAmountMessage = "Please Enter A Valid Amount ???";

} // namespace raridi::settings
