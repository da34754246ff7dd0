#pragma once
// What the staff modules read and write alike: the typed text of a box (blank, a code, a
// date), a master's name by its code, and the delete of a stored document with its lines
// (copied to the recycle bin and written to the user log), and the printout of a document.

#include "db/Connection.h"
#include "masters/ModMasterEntry.h"
#include "db/Date.h"
#include "db/TakeForChange.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

namespace raridi::staff::records {

bool blank(const QString &text);
// A whole number above 0, as a number box may hold it; nothing for any other text.
std::optional<qint64> wholeNumber(const QString &text);
// A typed code's value (0 for none).
qint64 codeOf(const QString &text);
// A typed date; none for a blank mask or no date.
std::optional<Date> dateOf(const QString &text);
// The name of a master row by its code; empty when there is none.
QString nameByCode(db::Connection &cnn, const char *nameField, const char *codeField, const char *table, qint64 code);
// The names of a department, a designation and an employee type by their codes.
QString departmentName(db::Connection &cnn, qint64 code);
QString designationName(db::Connection &cnn, qint64 code);
QString employeeTypeName(db::Connection &cnn, qint64 code);

// For a new document numbered `number` (by Sno) in `table`: the words that refuse it, the
// number saved meanwhile (`stored`) or held by another desktop; empty when this run now
// holds the number. `heldPrefix` begins the words of a held number ("Status No ").
QString newNumberRefusal(db::Connection &cnn, bool stored, qint64 number, const char *table, const char *heldPrefix);

// Takes the stored document numbered `number` (by Sno) in `table` for a correction or a
// deletion, before anything of it is read (db::takeForChange): a second desktop on the same
// document waits until the first has ended. False when none is stored (deleted meanwhile).
bool takeStoredDocument(db::Connection &cnn, const char *table, qint64 number);

// The same, for a screen's correction or deletion: the document is taken only while its
// stored row still bears the stamp the screen loaded (db::takeAsShown; column
// Changestamp). Without a stamp (a tool's or a test's own change) any stored one is
// taken. Changed is refused in changedMeanwhile's words.
db::Taken takeShownDocument(db::Connection &cnn, const char *table, qint64 number, std::optional<qint64> shownStamp);
// "<what> was changed or deleted on another desktop since this screen showed it: show it
// again ???" (what: "Loan No. 3").
QString changedMeanwhile(const QString &what);
// The employee a document names, taken for its save (common::takeMastersForUse, inside
// its transaction): "Employee AMIT was deleted on another desktop meanwhile ???" when he
// is gone, maybe since the screen listed him; his deletion waits for the save, then finds
// what it wrote. Nothing when he stands, or when `empno` names no employee (0).
std::optional<QString> employeeGone(db::Connection &cnn, qint64 empno, const QString &name);
// A new stamp on the stored document (every save of a stamped kind, once its row is
// written); the stamp written.
qint64 stampDocument(db::Connection &cnn, const char *table, qint64 number);

// A stored document: its table (numbered by Sno), the table of its lines (none: null), where
// the recycle bin keeps it and the user log's word for it.
struct StoredDocument {
    const char *table;
    const char *lineTable = nullptr;
    const char *binLocation = nullptr;
    const char *auditType = nullptr;
    bool linesWithoutRow = false; // its lines go even when the row is not there
};

// Deletes a stored document by its typed number in one transaction: taken first
// (takeStoredDocument), copied to the recycle
// bin with its lines, then its lines and its row deleted and the delete written to the user
// log. NotFound for no number or no row; `inUse` may refuse (its words) before anything is
// written; `beforeDelete` runs just before the rows go. Failed with the engine's words.
masters::DeleteOutcome deleteStoredDocument(db::Connection &cnn, const StoredDocument &doc, const QString &numberText,
                                            const std::function<std::optional<QString>(qint64)> &inUse = {},
                                            const std::function<void(qint64)> &beforeDelete = {});

// deleteStoredDocument for a screen's deletion: only while the stored document still bears
// the stamp the screen loaded (takeShownDocument, on doc.table); else refused (InUse) in
// changedMeanwhile's words for what(number), "Attendance No 3". Without a stamp or a
// number, deleteStoredDocument as it is. `inUse` and `beforeDelete` as there.
masters::DeleteOutcome deleteShownDocument(db::Connection &cnn, const StoredDocument &doc, const QString &numberText,
                                           std::optional<qint64> shownStamp,
                                           const std::function<QString(qint64)> &what,
                                           const std::function<std::optional<QString>(qint64)> &inUse = {},
                                           const std::function<void(qint64)> &beforeDelete = {});

// A field of `table` that keeps the code of `master` (common::addReference), and the words
// that name the table's records in a refused delete.
struct KeptCode {
    const char *master, *code, *table, *field, *caption;
};
void addReferences(std::initializer_list<KeptCode> uses);

// The printout of a staff document: form number `formno` named `code`, whose default style
// of the same name prints the layout `layout`.
void registerNumberedForm(int formno, const char *code, const char *layout);

} // namespace raridi::staff::records
