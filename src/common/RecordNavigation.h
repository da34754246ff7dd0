#pragma once
// The keys of a screen's record-number box and the resolution of look-up boxes.
//
// From the number box's key release:
//   HandleRecordNumberKeys(key, Text1, "Examno", "Exam");
// Insert (45) puts the next reserved number into the box, PageUp (33) / PageDown (34)
// the nearest saved number below / above the box's number, any other key sets the
// screen's buttons for an existing or a new record. Changing the box's text runs the
// screen's own change handling (release, reserve, show).
//
// The operator's rights come from the users area through setRecordRights(); without
// them every key is allowed and the buttons are left as they are.

#include "common/AppState.h"

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

namespace raridi::common {

// Button modes of ApplyRightsToFormControls.
enum RecordButtonMode { ExistingRecordButtons = 0, NewRecordButtons = 1 };

struct RecordRights {
    // The key the operator may use on the screen: the key itself, or 0 when refused.
    std::function<int(QWidget *form, int key)> checkRecordAccessRight;
    // Sets the screen's buttons for an existing (0) or a new (1) record.
    std::function<void(QWidget *form, int mode)> applyRightsToFormControls;
};
void setRecordRights(RecordRights rights);

// The screen that holds a control: the widget right inside its MDI sub-window, or its
// top-level window.
QWidget *formOf(QWidget *control);

// Returns the button mode it set (0 or 1), or -1 for PageUp and PageDown, which set
// none. `key` may be turned into 0 by the rights; a refused key then only sets the
// buttons from the number in the box.
int HandleRecordNumberKeys(int &key, QLineEdit *numberBox, const QString &keyColumn,
                           const QString &table, QWidget *form = nullptr,
                           db::Connection &cnn = Cnn());

// The voucher and notice screens' twin for prefixed keys (no rights, no buttons).
// `startNumber` is the document type's start number (see ReserveNextPrefixedNumber).
void HandlePrefixedNumberKeys(const QString &prefix, int key, QLineEdit *numberBox,
                              const QString &keyColumn, const QString &table, qint64 &startNumber,
                              db::Connection &cnn = Cnn());

// A next number asked for (Insert in a number box, a line's voucher number) could not be
// had, and the box or line keeps what it held: one that could not be read is said as the
// data file not read, to be asked for again; a data file that cannot be written as the
// reservation says it (tellReservationFailure).
void tellNextNumberFailure();

// The saved number nearest below (PageUp) or above (PageDown) `number`, as the table
// stores it; nothing at the end of the table.
std::optional<QString> previousRecordNumber(double number, const QString &keyColumn,
                                            const QString &table, db::Connection &cnn = Cnn());
std::optional<QString> nextRecordNumber(double number, const QString &keyColumn,
                                        const QString &table, db::Connection &cnn = Cnn());

// A look-up box: the typed code, name or second key (extraColumn, "" when none) of a
// master row becomes the row's name in the entry box and its code in the code box.
// True when the entry is blank (nothing changes) or a row was found; false otherwise
// (both boxes keep their texts). Names and second keys are compared trimmed and
// without regard to case.
bool FillCodeAndNameBoxes(QLineEdit *entryBox, QLineEdit *codeBox, const QString &nameColumn,
                          const QString &codeColumn, const QString &table,
                          const QString &extraColumn = QString(), db::Connection &cnn = Cnn());

struct CodeAndName {
    QString code;
    QString name;
};
// The same on texts: the row found for the entry, or nothing (also for a blank entry).
std::optional<CodeAndName> findCodeAndName(const QString &entry, const QString &nameColumn,
                                           const QString &codeColumn, const QString &table,
                                           const QString &extraColumn = QString(),
                                           db::Connection &cnn = Cnn());

} // namespace raridi::common
