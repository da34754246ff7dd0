/*
 * Keeps the notices and certificates in table Notice and declares how they are printed. Notice
 * numbers are text such as TC3, so this code runs its own SQL, comparing them without regard to
 * case, instead of using the text-record helpers. Saving and deleting share one guard, which
 * compares the stored notice with the stamp its window was shown before anything is written. A
 * save then stamps the row anew and hands that stamp back for the window's next change.
 */
#include "messages/ModNotice.h"

#include "common/DateEntry.h"
#include "common/RecycleBin.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"
#include "masters/DocumentDelete.h"
#include "output/PrintableForms.h"

namespace raridi::messages {

namespace {
// Both sides are put in capitals, so "tc3" finds TC3. The same condition serves for taking the row
// and for stamping it, and so both reach the row that the UPDATE and DELETE below reach.
const char *const kByNumber = "upper(Sno) = upper(?)";

// A window's correction or deletion of the notice it showed (`shownStamp`; none: any),
// the notice taken first: the refusal unless it is stored still as the window showed it
// (its number is text, so it is taken here rather than as a master by its whole number).
// Inside a transaction.
std::optional<QString> shownNoticeRefusal(db::Connection &cnn, const QString &key, std::optional<qint64> shownStamp)
{
    // Without a shown stamp the || stops here: the row is not taken and no refusal can come of it.
    // With one, any result but AsShown is refused, whether the notice was changed or is gone.
    if (!shownStamp
        || db::takeAsShown(cnn, QStringLiteral("Notice"), QStringLiteral("Sno"), QString::fromLatin1(kByNumber), {key},
                           *shownStamp)
               == db::Taken::AsShown)
        return std::nullopt;
    return db::changedOnAnotherDesktop(QStringLiteral("Notice No. %1").arg(key));
}
} // namespace

std::optional<NoticeRecord> findNotice(db::Connection &cnn, const QString &numberText)
{
    const QString key = numberText.trimmed();
    if (key.isEmpty())
        return std::nullopt;
    auto rs = cnn.query(QStringLiteral("SELECT Sdate, Type, Header, Matter, Footer, %1 FROM Notice WHERE upper(Sno) = upper(?)")
                            .arg(stampColumn()),
                        {key});
    if (!rs.next())
        return std::nullopt;
    // Columns are read by their place in the SELECT above, the stamp last at 5. A null header,
    // matter or footer becomes an empty text, the counterpart of textOrNull in the save.
    return NoticeRecord{rs.date(0),
                        rs.integer(1),
                        {rs.isNull(2) ? QString() : rs.text(2), rs.isNull(3) ? QString() : rs.text(3),
                         rs.isNull(4) ? QString() : rs.text(4)},
                        rs.integer(5)};
}

std::optional<Refusal> checkNotice(db::Connection &cnn, const QString &numberText, const NoticeEntry &e, bool isNew)
{
    if (numberText.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Serial No. !!!"), EntryField::Code, false};
    // Only a new notice is refused for a number already stored; a correction is expected to find
    // its own row. The lookup ignores case, so a new "tc3" is refused while TC3 exists.
    if (isNew && findNotice(cnn, numberText))
        return masters::alreadySaved(numberText.trimmed());
    // An untouched date box may hold its mask instead of nothing, so both forms count as missing.
    // This comes before the financial-year check, which is thus given a date text with something
    // in it.
    if (Date::isBlankMask(e.dateText) || e.dateText.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Serial Date ???"), EntryField::FromDate, true};
    // An empty text means the date is accepted; otherwise the text is itself the message shown.
    const QString dateRefusal = common::finYearRefusal(e.dateText, cnn);
    if (!dateRefusal.isEmpty())
        return Refusal{dateRefusal, EntryField::FromDate, true};
    if (e.typeName.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Notice/Certificate-Type ???"), EntryField::None, true};
    if (e.matter.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Description ???"), EntryField::Reason, true};
    return std::nullopt;
}

SaveOutcome saveNotice(db::Connection &cnn, const QString &numberText, const NoticeEntry &e, bool isNew,
                       std::optional<qint64> shownStamp)
{
    const QString key = numberText.trimmed();
    // Set inside the write lambda and read after saveWithAudit returns, hence declared out here
    // and captured by reference.
    qint64 stamp = 0;
    SaveOutcome out = masters::saveWithAudit(
        cnn, QStringLiteral("Notice/Certificate"), numberText,
        [&]() -> std::optional<Refusal> {
            // The plain checks go first, so the stored row is not taken for an entry that would be
            // refused anyway.
            if (auto r = checkNotice(cnn, numberText, e, isNew))
                return r;
            // A correction writes over only the notice its screen showed.
            if (auto why = shownNoticeRefusal(cnn, key, isNew ? std::nullopt : shownStamp))
                return Refusal{*why, EntryField::Code};
            return std::nullopt;
        },
        [&] {
            const Date date = Date::parse(e.dateText);
            // A new notice skips the lookup, its number having just been checked as free. A
            // correction given no stamp whose row is no longer there falls to the INSERT and is
            // added again.
            const bool exists = !isNew && findNotice(cnn, key).has_value();
            if (exists)
                cnn.exec(QStringLiteral("UPDATE Notice SET Sdate = ?, Type = ?, Header = ?, Matter = ?, Footer = ? "
                                        "WHERE upper(Sno) = upper(?)"),
                         {date, e.type, textOrNull(e.header), e.matter.trimmed(), textOrNull(e.footer), key});
            else
                cnn.exec(QStringLiteral("INSERT INTO Notice (Sno, Sdate, Type, Header, Matter, Footer) VALUES (?, ?, ?, ?, ?, ?)"),
                         {key, date, e.type, textOrNull(e.header), e.matter.trimmed(), textOrNull(e.footer)});
            // Stamped after the row is written, since a new notice has no row to stamp before its
            // INSERT.
            stamp = db::stampChange(cnn, QStringLiteral("Notice"), QString::fromLatin1(kByNumber), {key});
            // True tells saveWithAudit that a row was added, false that a stored one was
            // corrected.
            return !exists;
        });
    // A save that did not go through leaves the outcome's stamp alone, so a value from an
    // unfinished write is not handed to the window.
    if (out.status == SaveOutcome::Saved)
        out.stamp = stamp;
    return out;
}

DeleteOutcome deleteNotice(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    const QString key = numberText.trimmed();
    return masters::deleteInTransaction<DeleteOutcome>(cnn, [&](DeleteOutcome &out) {
        if (!findNotice(cnn, key)) {
            out.status = DeleteOutcome::NotFound;
            return false;
        }
        // A window's deletion takes only the notice it showed.
        if (auto why = shownNoticeRefusal(cnn, key, shownStamp)) {
            // InUse carries the reason as its text. Like NotFound above, it returns before the
            // recycle-bin copy and the DELETE, so the notice stays as it was.
            out = {DeleteOutcome::InUse, *why};
            return false;
        }
        // The copy is told the table and key, not the values, so it has to be made while the row
        // still exists.
        common::SaveToRecycleBin(cnn, common::RecycleCopy{QStringLiteral("NOTICE/CERTIFICATES"), key,
                                                          QStringLiteral("Sno"), 0, QStringLiteral("Notice"), {}});
        cnn.exec(QStringLiteral("DELETE FROM Notice WHERE upper(Sno) = upper(?)"), {key});
        common::WriteUserLog(cnn, QStringLiteral("Notice/Certificate"), key, common::UserLogAction::Deleted);
        out.status = DeleteOutcome::Deleted;
        return true;
    });
}

QString noticePrintQueries()
{
    return QStringLiteral("Select * From Notice Where Sno = ?::Select * From Noticetype::Select * From MFBHF");
}

std::vector<db::Params> noticePrintParams(const QString &numberText)
{
    // One list for each "::"-separated statement of noticePrintQueries, in the same order. Only
    // the first statement has a placeholder, so the other two lists are empty.
    return {db::Params{numberText}, {}, {}};
}

void registerNoticePrintForm()
{
    output::PrintableForm f;
    f.formno = kNoticePrintForm;
    f.formname = QStringLiteral("NOTICE");
    f.displayName = QStringLiteral("NOTICE / CERTIFICATE");
    f.style.name = QStringLiteral("NOTICE");
    f.style.layout = QStringLiteral("NOTICE");
    output::registerPrintableForm(f);
}

} // namespace raridi::messages
