/*
 * Reads typed box text into numbers and dates, and does the database side of changing stored staff
 * documents, which are rows keyed by Sno with optional line rows. A document is first taken,
 * either as it stands or against the stamp the screen loaded, and then changed or deleted; a saved
 * row gets a new stamp. deleteShownDocument adds the stamp check in front of deleteStoredDocument,
 * which does the actual work. Table and field names go into the SQL as text while values are
 * bound, so names must be constants of the program.
 */
#include "staff/StaffRecords.h"

#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"
#include "masters/DocumentDelete.h"
#include "masters/ModMasterEntry.h"
#include "output/PrintableForms.h"

namespace raridi::staff::records {

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The trimmed text must be a number as a whole: 12 is accepted, while 0, -3, 12a and a blank box
// give nothing, so callers need no separate test for blank.
std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n <= 0)
        return std::nullopt;
    return n;
}

// More lenient than wholeNumber: it has no way to refuse a text, so callers must treat 0 as no
// code.
qint64 codeOf(const QString &text)
{
    return qint64(db::val(text.trimmed()));
}

// A blank mask and a text that is no date give the same empty result; a caller that must tell them
// apart has to test for the mask itself.
std::optional<Date> dateOf(const QString &text)
{
    if (Date::isBlankMask(text))
        return std::nullopt;
    return Date::tryParse(text.trimmed());
}

// A missing row and a row with an empty name look the same to the caller.
QString nameByCode(db::Connection &cnn, const char *nameField, const char *codeField, const char *table, qint64 code)
{
    auto rs = cnn.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(QString::fromLatin1(nameField), QString::fromLatin1(table), QString::fromLatin1(codeField)),
                        {code});
    return rs.next() ? rs.text(0) : QString();
}

QString departmentName(db::Connection &cnn, qint64 code)
{
    return nameByCode(cnn, "Department", "Departmentno", "Department", code);
}

QString designationName(db::Connection &cnn, qint64 code)
{
    return nameByCode(cnn, "Designation", "Designationno", "Designation", code);
}

QString employeeTypeName(db::Connection &cnn, qint64 code)
{
    return nameByCode(cnn, "Sname", "Sno", "Emptype", code);
}

// This reserves as well as asks, so it is not a check to repeat freely. The stored test comes
// first: a number already saved is refused without being reserved.
QString newNumberRefusal(db::Connection &cnn, bool stored, qint64 number, const char *table, const char *heldPrefix)
{
    const QString n = QString::number(number);
    if (stored)
        return common::alreadySavedMessage(n);
    QString holder;
    if (!common::ReserveEnteredNumber(QStringLiteral("Sno"), QString::fromLatin1(table), n, &holder, cnn))
        return common::reservationRefusal(QString::fromLatin1(heldPrefix), n, holder);
    return {};
}

bool takeStoredDocument(db::Connection &cnn, const char *table, qint64 number)
{
    return db::takeForChange(cnn, QString::fromLatin1(table), QStringLiteral("Sno"), QStringLiteral("Sno = ?"), {number});
}

db::Taken takeShownDocument(db::Connection &cnn, const char *table, qint64 number, std::optional<qint64> shownStamp)
{
    return db::takeShown(cnn, QString::fromLatin1(table), QStringLiteral("Sno"), QStringLiteral("Sno = ?"), {number},
                         shownStamp);
}

QString changedMeanwhile(const QString &what)
{
    return db::changedOnAnotherDesktop(what);
}

// A returned text is the refusal to show; an empty optional means the save may go on.
std::optional<QString> employeeGone(db::Connection &cnn, qint64 empno, const QString &name)
{
    return common::takeMastersForUse(
        cnn, {{QStringLiteral("Empmaster"), QStringLiteral("Empno"), empno, QStringLiteral("Employee"), name}});
}

qint64 stampDocument(db::Connection &cnn, const char *table, qint64 number)
{
    return db::stampChange(cnn, QString::fromLatin1(table), QStringLiteral("Sno = ?"), {number});
}

masters::DeleteOutcome deleteStoredDocument(db::Connection &cnn, const StoredDocument &doc, const QString &numberText,
                                            const std::function<std::optional<QString>(qint64)> &inUse,
                                            const std::function<void(qint64)> &beforeDelete)
{
    const auto number = masters::parseMasterCode(numberText);
    if (!number)
        return {masters::DeleteOutcome::NotFound, {}};
    const QString table = QString::fromLatin1(doc.table);
    // No line table becomes an empty name, which the later steps test to leave the lines out.
    const QString lines = doc.lineTable ? QString::fromLatin1(doc.lineTable) : QString();
    const auto steps = [&](masters::DeleteOutcome &out) {
        out.status = masters::DeleteOutcome::NotFound;
        const bool stored = takeStoredDocument(cnn, doc.table, *number);
        // With linesWithoutRow the steps go on without a row: the lines are deleted, but there is
        // no inUse question, bin copy, beforeDelete call or log entry, and the outcome stays
        // NotFound.
        if (!stored && !doc.linesWithoutRow)
            return false;
        if (stored && inUse) {
            // Asked once the document is taken but before the first write, so a refusal leaves
            // nothing to undo.
            if (const std::optional<QString> use = inUse(*number)) {
                out.status = masters::DeleteOutcome::InUse;
                out.message = *use;
                return false;
            }
        }
        const QString n = QString::number(*number);
        if (stored) {
            // The copy names tables and a number, not their contents, so it must be saved while
            // the row and its lines still exist.
            common::RecycleCopy copy{.location = QString::fromLatin1(doc.binLocation),
                                     .recordNo = n,
                                     .numberField = QStringLiteral("Sno"),
                                     .numberType = 1,
                                     .masterTable = table,
                                     .details = {}};
            if (!lines.isEmpty())
                copy.details.push_back({lines, QStringLiteral("Sno"), 1, QString()});
            common::SaveToRecycleBin(cnn, copy);
        }
        // Placed between the bin copy and the deletes: the callback can still read the row and its
        // lines, and what it changes does not get into the copy.
        if (stored && beforeDelete)
            beforeDelete(*number);
        if (!lines.isEmpty())
            cnn.exec(QStringLiteral("DELETE FROM %1 WHERE Sno = ?").arg(lines), {*number});
        if (stored) {
            cnn.exec(QStringLiteral("DELETE FROM %1 WHERE Sno = ?").arg(table), {*number});
            common::WriteUserLog(cnn, QString::fromLatin1(doc.auditType), n, common::UserLogAction::Deleted);
            out.status = masters::DeleteOutcome::Deleted;
        }
        return true;
    };
    return masters::deleteInTransaction<masters::DeleteOutcome>(cnn, steps);
}

masters::DeleteOutcome deleteShownDocument(db::Connection &cnn, const StoredDocument &doc, const QString &numberText,
                                           std::optional<qint64> shownStamp,
                                           const std::function<QString(qint64)> &what,
                                           const std::function<std::optional<QString>(qint64)> &inUse,
                                           const std::function<void(qint64)> &beforeDelete)
{
    // Parsed here for the stamp check and its message; deleteStoredDocument parses the text again.
    // Without a stamp or number there is nothing to compare, so the plain delete decides and
    // answers NotFound for text that is no number.
    const auto number = masters::parseMasterCode(numberText);
    if (!shownStamp || !number)
        return deleteStoredDocument(cnn, doc, numberText, inUse, beforeDelete);
    return masters::deleteAsShown(
        cnn,
        [&]() -> std::optional<QString> {
            // Any result but AsShown refuses, so a changed row and a missing one get the same
            // words. The check has to come before deleteStoredDocument, which takes the row
            // whatever its stamp.
            if (takeShownDocument(cnn, doc.table, *number, shownStamp) != db::Taken::AsShown)
                return changedMeanwhile(what(*number));
            return std::nullopt;
        },
        [&] { return deleteStoredDocument(cnn, doc, numberText, inUse, beforeDelete); });
}

// Takes one entry per field that keeps a code; a table keeping the codes of two masters needs two
// entries.
void addReferences(std::initializer_list<KeptCode> uses)
{
    for (const KeptCode &u : uses)
        common::addReference(QString::fromLatin1(u.master), QString::fromLatin1(u.code), QString::fromLatin1(u.table),
                             QString::fromLatin1(u.field), QString::fromLatin1(u.caption));
}

void registerNumberedForm(int formno, const char *code, const char *layout)
{
    output::PrintableForm form;
    form.formno = formno;
    form.formname = QString::fromLatin1(code);
    form.displayName = form.formname;
    form.style.name = form.formname;
    form.style.layout = QString::fromLatin1(layout);
    output::registerPrintableForm(form);
}

} // namespace raridi::staff::records
