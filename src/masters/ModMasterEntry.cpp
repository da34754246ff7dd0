/*
 * Carries the save and delete sequences that the master tables share, with the number, name and
 * period checks they rest on. A save runs its check, the stamp comparison, the write, the new
 * stamp and the audit row in one transaction, and a delete is built the same way around a search
 * for uses. Masters with just a code and a name are described by a MasterSpec: its table and
 * column names are put into the SQL text, while typed values are bound as parameters. Callers with
 * more fields pass their own check and write functions.
 */
#include "masters/ModMasterEntry.h"

#include "common/DateEntry.h"
#include "common/NumberReservation.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "masters/DeleteInTransaction.h"
#include "masters/MasterCatalogue.h"
#include "db/TakeForChange.h"

#include <QRegularExpression>

namespace raridi::masters {

MasterSpec MasterSpec::of(const MasterDef &def)
{
    return {def.title, def.codeField, def.nameField, def.table};
}

std::vector<MasterRow> listMasterEntries(db::Connection &cnn, const MasterSpec &spec, MasterRoute route)
{
    // The quick-add list runs in code order and leaves out entries without a name; the other list
    // shows every row in name order. The numbered places let %2 stand twice for the same column.
    const QString sql = route == MasterRoute::QuickAdd
                            ? QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 IS NOT NULL ORDER BY %1")
                            : QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2");
    std::vector<MasterRow> rows;
    auto rs = cnn.query(sql.arg(spec.codeField, spec.nameField, spec.table));
    while (rs.next())
        rows.push_back({rs.text(0), rs.text(1)});
    return rows;
}

std::optional<QString> findMasterEntry(db::Connection &cnn, const MasterSpec &spec, const QString &codeText)
{
    const double code = db::val(codeText.trimmed());
    auto rs = cnn.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(spec.nameField, spec.table, spec.codeField),
                        {code});
    if (!rs.next())
        return std::nullopt;
    // A result means that the row exists, even if its name is empty. checkMasterEntry and
    // saveMasterEntry rely on this and test only for presence.
    return rs.text(0);
}

std::optional<StoredMasterEntry> readMasterEntry(db::Connection &cnn, const MasterSpec &spec, const QString &codeText)
{
    const double code = db::val(codeText.trimmed());
    // A row that was never stamped reads as 0, so the caller gets a number to hand back as the
    // shown stamp.
    auto rs = cnn.query(QStringLiteral("SELECT %1, COALESCE(Changestamp, 0) FROM %2 WHERE %3 = ?")
                            .arg(spec.nameField, spec.table, spec.codeField),
                        {code});
    if (!rs.next())
        return std::nullopt;
    return StoredMasterEntry{rs.text(0), rs.integer(1)};
}

bool isDuplicateMasterName(db::Connection &cnn, const MasterSpec &spec, const QString &name, const QString &codeText)
{
    const double code = db::val(codeText.trimmed());
    // Stored and typed names are compared in capitals and without outer blanks, so a stored "
    // Delhi " clashes with a typed "delhi".
    auto rs = cnn.query(QStringLiteral("SELECT %1 FROM %2 WHERE upper(trim(%3)) = upper(?)")
                            .arg(spec.codeField, spec.table, spec.nameField),
                        {name.trimmed()});
    // Every match is looked at, because the entry's own row may come first. Saving code 5 under a
    // name held by 5 alone gives false; held by 5 and 8 it gives true.
    while (rs.next())
        if (rs.number(0) != code)
            return true;
    return false;
}

std::optional<qint64> parseMasterCode(const QString &codeText)
{
    // One to nine digits, then at most a point and zeros: "007" gives 7 and "12.00" gives 12,
    // while "12.5", "-3" and a ten-digit number are refused. The largest code, 999999999, fits a
    // 32-bit integer.
    static const QRegularExpression whole(QStringLiteral("^\\d{1,9}(\\.0*)?$"));
    const QString t = codeText.trimmed();
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    const qint64 v = qint64(db::val(t));
    // The pattern lets "0" and "000" through, so zero is turned away here.
    if (v <= 0)
        return std::nullopt;
    return v;
}

std::optional<Refusal> checkNumberText(const QString &numberText, const NumberRefusals &messages)
{
    const QString code = numberText.trimmed();
    if (code.isEmpty())
        return Refusal{messages.empty, EntryField::Code};
    // Wider than the pattern in parseMasterCode, with any count of digits and any decimals, so
    // that "0.00" or a row of ten zeros gets the message about zero. "0.5" matches too but is not
    // zero, and ends at the invalid message below.
    static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d*)?$"));
    if (number.match(code).hasMatch() && db::val(code) == 0)
        return Refusal{messages.zero, EntryField::Code};
    if (!parseMasterCode(code))
        return Refusal{messages.invalid, EntryField::Code};
    return std::nullopt;
}

std::optional<Refusal> checkPeriod(db::Connection &cnn, const QString &fromText, const QString &toText,
                                   const std::vector<DateInYear> &alsoInYear,
                                   const std::function<bool(const Date &from, const Date &to)> &taken)
{
    if (Date::isBlankMask(fromText))
        return Refusal{QStringLiteral("Please Enter From Date !!!"), EntryField::FromDate};
    if (Date::isBlankMask(toText))
        return Refusal{QStringLiteral("Please Enter To Date !!!"), EntryField::ToDate};
    // A box that holds no date (the boxes let go of one only through Reject).
    std::vector<DateInYear> inYear{{fromText, EntryField::FromDate}, {toText, EntryField::ToDate}};
    // The further dates come after the two period dates, so the first refusal shown follows that
    // order.
    inYear.insert(inYear.end(), alsoInYear.begin(), alsoInYear.end());
    for (const DateInYear &d : inYear) {
        const QString refusal = common::finYearRefusal(d.text, cnn);
        if (!refusal.isEmpty())
            return Refusal{refusal, d.field, true};
    }
    const Date from = Date::parse(fromText);
    const Date to = Date::parse(toText);
    // Equal dates pass, so a period may be a single day.
    if (to < from)
        return Refusal{QStringLiteral("To Date Must Be Greater Than From Date ???"), EntryField::ToDate, true};
    // Asked last, so the callback gets both dates parsed and never an end before the start.
    if (taken(from, to))
        return Refusal{QStringLiteral("Duplicate Date Period Not Allowed ???"), EntryField::FromDate, true};
    return std::nullopt;
}

Refusal alreadySaved(const QString &numberText)
{
    return Refusal{common::alreadySavedMessage(numberText), EntryField::Code, true};
}

std::optional<Refusal> checkMasterEntry(db::Connection &cnn, const MasterSpec &spec, const QString &codeText,
                                        const QString &nameText, bool isNew)
{
    // The number comes first because the lookups below search by it.
    if (auto refusal = checkNumberText(codeText, {QStringLiteral("Please Enter No !!!"), QStringLiteral("No Cannot be Zero"),
                                                  QStringLiteral("Please Enter A Valid No !!!")}))
        return refusal;
    if (isNew && findMasterEntry(cnn, spec, codeText))
        return alreadySaved(codeText);
    if (nameText.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Name !!!"), EntryField::Name};
    // The code is passed so that an entry may keep its own name.
    if (isDuplicateMasterName(cnn, spec, nameText, codeText.trimmed()))
        return Refusal{QStringLiteral("Duplicate Name Not Allowed"), EntryField::Name};
    return std::nullopt;
}

StampedRow stampedRow(const QString &table, const QString &keyColumn, const QString &title, const QString &numberText,
                      std::optional<qint64> shown)
{
    // This runs while the arguments of a save are put together, before its check has seen the
    // text, so a bad number must not be dereferenced: it becomes key 0. The key also gives the
    // wording, so "007" under the title "City" reads "City No. 7".
    const qint64 key = parseMasterCode(numberText).value_or(0);
    return StampedRow{table, keyColumn, key, QStringLiteral("%1 No. %2").arg(title).arg(key), shown};
}

std::optional<QString> refusalUnlessAsShown(db::Connection &cnn, const std::optional<StampedRow> &stamped)
{
    // No stamped row means no comparison at all. That differs from a row whose shown stamp is
    // empty, which is still passed on.
    if (!stamped)
        return std::nullopt;
    return db::refusalUnlessAsShown(cnn, stamped->table, stamped->keyColumn, stamped->key, stamped->shown, stamped->what);
}

SaveOutcome saveWithAudit(db::Connection &cnn, const QString &recordType, const QString &numberText,
                          const std::function<std::optional<Refusal>()> &check, const std::function<bool()> &write,
                          const std::optional<StampedRow> &stamped)
{
    SaveOutcome out;
    bool duplicate = false;
    try {
        // Opened before the check, so that what the check finds and what is written belong to one
        // transaction. The early returns below leave without a commit.
        db::Transaction tx(cnn);
        if (auto refusal = check()) {
            out.status = SaveOutcome::Refused;
            out.refusal = *refusal;
            return out;
        }
        if (auto why = refusalUnlessAsShown(cnn, stamped)) {
            out.status = SaveOutcome::Refused;
            out.refusal = Refusal{*why, EntryField::Code};
            return out;
        }
        const bool created = write();
        // Stamped after the write, since a new row must exist before it can bear a stamp. The new
        // stamp goes back to the caller, whose next save has to show this one and not the stamp it
        // first read.
        if (stamped)
            out.stamp = db::stampChange(cnn, stamped->table, stamped->keyColumn + QStringLiteral(" = ?"), {stamped->key});
        // Written before the commit, so the audit row and the record are kept or undone together.
        common::WriteUserLog(cnn, recordType, numberText.trimmed(),
                             created ? common::UserLogAction::Created : common::UserLogAction::Modified);
        tx.commit();
        // Set only once the commit has returned; a commit that throws ends as Failed.
        out.status = SaveOutcome::Saved;
        out.created = created;
    } catch (const db::UniqueViolation &e) {
        out.status = SaveOutcome::Failed;
        out.error = e.message();
        // Remembered so that the check below can replace the database's words with a refusal that
        // names a field.
        duplicate = true;
    } catch (const db::Error &e) {
        out.status = SaveOutcome::Failed;
        out.error = e.message();
    }
    if (duplicate) {
        // Rolled back: the row that another desktop committed first is seen now. The
        // check runs in a transaction of its own that is undone (it may take a lock row).
        try {
            db::Transaction again(cnn);
            // If two desktops both add No. 7, the later one passes its first check, fails on the
            // unique key, and is now told that the number is already saved. When this check finds
            // nothing, the Failed outcome stands.
            if (auto refusal = check()) {
                out.status = SaveOutcome::Refused;
                out.refusal = *refusal;
            }
        } catch (const db::Error &) {
        }
    }
    return out;
}

SaveOutcome saveMasterEntry(db::Connection &cnn, const MasterSpec &spec, const QString &codeText,
                            const QString &nameText, bool isNew, std::optional<qint64> shownStamp)
{
    // A new entry has no stamp that a screen could have shown, so none is passed for it.
    return saveWithAudit(
        cnn, spec.recordType(), codeText, [&] { return checkMasterEntry(cnn, spec, codeText, nameText, isNew); },
        [&] {
            const qint64 code = *parseMasterCode(codeText);
            const QString name = nameText.trimmed();
            // For a changed entry with no stored row, control falls to the INSERT, unless the
            // stamp comparison has refused the save before.
            if (!isNew && findMasterEntry(cnn, spec, codeText)) {
                cnn.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(spec.table, spec.nameField, spec.codeField),
                         {name, code});
                return false;
            }
            cnn.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(spec.table, spec.codeField, spec.nameField),
                     {code, name});
            return true;
        },
        stampedRow(spec.table, spec.codeField, spec.title, codeText, isNew ? std::nullopt : shownStamp));
}

DeleteOutcome deleteAsShown(db::Connection &cnn, const std::function<std::optional<QString>()> &refusal,
                            const std::function<DeleteOutcome()> &remove)
{
    DeleteOutcome out;
    try {
        db::Transaction tx(cnn);
        // Any refusal comes back as InUse, whatever its reason, with its words for the window to
        // show.
        if (auto why = refusal())
            return {DeleteOutcome::InUse, *why};
        out = remove();
        // Other outcomes leave the block uncommitted, which undoes whatever `remove` had written.
        if (out.status == DeleteOutcome::Deleted)
            tx.commit();
    } catch (const db::Error &err) {
        out = {DeleteOutcome::Failed, err.message()};
    }
    return out;
}

DeleteOutcome deleteWithAudit(db::Connection &cnn, const RowDelete &row, const QString &numberText,
                              const std::optional<StampedRow> &stamped)
{
    const QString number = numberText.trimmed();
    // An outcome returned from this function stops the delete; nothing returned at its end means
    // that the row was deleted.
    return deleteInTransaction(cnn, [&]() -> std::optional<DeleteOutcome> {
        // The record first, as its screen showed it, then its uses: a document saved at
        // this moment naming it is waited for and found.
        if (auto why = refusalUnlessAsShown(cnn, stamped))
            return inUse(*why);
        if (!common::takeMasterForDelete(cnn, row.table, row.codeField, db::val(number)))
            return notFound();
        // A row description with an empty `usedAs` skips the search for uses.
        if (!row.usedAs.isEmpty()) {
            if (auto use = common::findUse(cnn, row.table, number))
                return inUse(common::inUseMessage(row.usedAs, *use));
        }
        // The copy has to come before the DELETE, while the row can still be read.
        if (row.recycle)
            common::SaveToRecycleBin(cnn, *row.recycle);
        cnn.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(row.table, row.codeField), {db::val(number)});
        common::WriteUserLog(cnn, row.recordType, number, common::UserLogAction::Deleted);
        return std::nullopt;
    });
}

DeleteOutcome deleteMasterEntry(db::Connection &cnn, const MasterSpec &spec, const QString &codeText,
                                MasterRoute, std::optional<qint64> shownStamp)
{
    // The order of the members counts: table, key column, the audit's record type, the word for
    // the in-use message, then the recycle copy.
    RowDelete row{spec.table, spec.codeField, spec.recordType(), spec.title,
                  common::RecycleCopy{spec.location(), codeText.trimmed(), spec.codeField, 1, spec.table, {}}};
    return deleteWithAudit(cnn, row, codeText, stampedRow(spec.table, spec.codeField, spec.title, codeText, shownStamp));
}

} // namespace raridi::masters
