/*
 * Reads and writes narration notes in NMaster and keeps one undo step per note in the settings.
 * Adding a note runs through a check, a reserved number and a transaction that checks again;
 * deleting writes a recycle-bin entry and removes the row in one transaction. The history key is
 * built from the note's number, screen and box, so a caller must read the note before deleting it.
 * Database errors pass through the find, update and delete functions to the caller, while
 * addNarrationNote returns them as text in its outcome.
 */
#include "masters/VQ_ModNMaster.h"

#include "common/AppState.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "db/Schema.h"
#include "picklists/FrameworkNumbering.h"
#include "platform/Settings.h"
#include "ui/Msg.h"
#include "ui/SaveStep.h"

namespace raridi::masters {

namespace {

// The same name is used to reserve a number and to build its key in XXX, so that the reservation
// can be found again and released.
const char *const kReservationTable = "Nmaster";

// Needs a recordset already standing on a row, and a query that selected all four columns, since
// they are read by name.
NarrationNote noteOf(db::Recordset &rs)
{
    return {rs.integer(QStringLiteral("Sno")), rs.text(QStringLiteral("Ndetail")), rs.text(QStringLiteral("FName")),
            rs.text(QStringLiteral("LName"))};
}

QString app() { return QString::fromLatin1(kNoteHistoryApp); }

} // namespace

std::vector<NarrationNote> listNarrationNotes(db::Connection &cnn, int mode, const QString &screenName,
                                              const QString &boxName)
{
    std::vector<NarrationNote> notes;
    // Ordering by Sno after the text gives notes with equal text a fixed order between them.
    const QString fields = QStringLiteral("SELECT Sno, Ndetail, FName, LName FROM NMaster ");
    db::Recordset rs;
    switch (mode) {
    case 4:
        rs = cnn.query(fields + QStringLiteral("ORDER BY Ndetail, Sno"));
        break;
    case 2:
        rs = cnn.query(fields + QStringLiteral("WHERE FName = ? ORDER BY Ndetail, Sno"), {screenName});
        break;
    case 0:
        rs = cnn.query(fields + QStringLiteral("WHERE FName = ? AND LName = ? ORDER BY Ndetail, Sno"),
                       {screenName, boxName});
        break;
    default:
        // Any other mode gives an empty list without running a query.
        return notes;
    }
    while (rs.next())
        notes.push_back(noteOf(rs));
    return notes;
}

// Table and column names cannot be bound as query parameters. They are looked up in the catalogue,
// and the SQL is built from the catalogue's spelling, not from the caller's; an unknown name gives
// an empty list.
QStringList listDistinctFieldValues(db::Connection &cnn, const QString &table, const QString &field)
{
    QStringList values;
    const db::Catalogue catalogue = db::Schema::readCatalogue(cnn);
    const db::TableInfo *t = catalogue.table(common::referenceNameKey(table));
    if (!t)
        return values;
    const db::ColumnInfo *c = t->column(common::referenceNameKey(field));
    if (!c)
        return values;
    const QString tn = QLatin1Char('[') + t->name + QLatin1Char(']');
    const QString fn = QLatin1Char('[') + c->name + QLatin1Char(']');
    // Columns of kind "text" are read without DISTINCT, so repeats stay: stored A, A, B lists as
    // A, A, B there, but as A, B for other kinds.
    const bool longText = c->kind == QLatin1String("text");
    const QString sql = longText ? QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY %1")
                                 : QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY %1");
    auto rs = cnn.query(sql.arg(fn, tn));
    while (rs.next())
        values << rs.text(0);
    return values;
}

// Tests in order of cost: blank, too long, then the query for a duplicate. Case and outer blanks
// do not matter, so "rent " meets a stored "RENT", but only within the same screen and box.
NoteCheck checkNewNote(db::Connection &cnn, const QString &screenName, const QString &boxName, const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return NoteCheck::Blank;
    if (t.size() > kNoteMaxLength)
        return NoteCheck::TooLong;
    const QVariant n = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM NMaster WHERE upper(trim(Ndetail)) = upper(?) "
                                                 "AND FName = ? AND LName = ?"),
                                  {t, screenName, boxName});
    return n.toLongLong() > 0 ? NoteCheck::Duplicate : NoteCheck::Ok;
}

// Adds a note in a way that holds up when two desktops save together. A refusal comes back in
// check, a database failure in error, and added is true only after the commit.
NoteAddOutcome addNarrationNote(db::Connection &cnn, const QString &screenName, const QString &boxName,
                                const QString &text)
{
    NoteAddOutcome out;
    try {
        out.check = checkNewNote(cnn, screenName, boxName, text);
        // Refused text returns before a number is reserved, so it uses none up.
        if (out.check != NoteCheck::Ok)
            return out;
        // The number is reserved on its own (committed at once), so that another desktop
        // writing a note at the same moment passes over it.
        const int sno = picklists::GetNextReservedNumber(QStringLiteral("Sno"), QString::fromLatin1(kReservationTable), cnn);
        const QString key = picklists::reservationKey(QString::fromLatin1(kReservationTable), QString::number(sno));
        try {
            // If the second check refuses the text, this scope ends without a commit and the
            // reservation is released further down.
            db::Transaction tx(cnn);
            // Again inside the save: another desktop may have saved the text meanwhile
            // (the unique index on the note refuses what slips past).
            out.check = checkNewNote(cnn, screenName, boxName, text);
            if (out.check == NoteCheck::Ok) {
                cnn.exec(QStringLiteral("INSERT INTO NMaster (Sno, Ndetail, FName, LName) VALUES (?, ?, ?, ?)"),
                         {sno, text, screenName, boxName});
                // Releasing the reservation belongs to the same transaction as the insert: either
                // the note is stored and its reservation gone, or neither has happened.
                cnn.exec(QStringLiteral("DELETE FROM XXX WHERE Sno = ?"), {key});
                tx.commit();
            }
        } catch (const db::UniqueViolation &) {
            // Rolled back: the note another desktop committed first is seen now.
            out.check = checkNewNote(cnn, screenName, boxName, text);
            // No duplicate is visible, so the violation had another cause. The number is released
            // and the error passed on instead of being reported as a repeated note.
            if (out.check == NoteCheck::Ok) {
                cnn.exec(QStringLiteral("DELETE FROM XXX WHERE Sno = ?"), {key});
                throw;
            }
        } catch (const db::Error &) {
            // The transaction object is already gone when this handler runs, so the release stands
            // by itself and is not rolled back with the failed insert.
            cnn.exec(QStringLiteral("DELETE FROM XXX WHERE Sno = ?"), {key});
            throw;
        }
        // Covers a duplicate found inside the transaction as well as one found after a unique
        // violation.
        if (out.check != NoteCheck::Ok) {
            cnn.exec(QStringLiteral("DELETE FROM XXX WHERE Sno = ?"), {key});
            return out;
        }
        out.added = true;
        out.sno = sno;
        // A number once used by a deleted note starts without an edit history.
        removeNoteHistory(noteHistorySuffix({sno, text, screenName, boxName}));
    } catch (const db::Error &e) {
        out.error = e.message();
    }
    return out;
}

std::optional<NarrationNote> findNarrationNote(db::Connection &cnn, qint64 sno)
{
    auto rs = cnn.query(QStringLiteral("SELECT Sno, Ndetail, FName, LName FROM NMaster WHERE Sno = ?"), {sno});
    if (!rs.next())
        return std::nullopt;
    return noteOf(rs);
}

// The same text may belong to several boxes; the lowest number wins, so of notes 4 and 9 it
// returns note 4.
std::optional<NarrationNote> findNarrationNoteByText(db::Connection &cnn, const QString &text)
{
    auto rs = cnn.query(QStringLiteral("SELECT Sno, Ndetail, FName, LName FROM NMaster WHERE upper(trim(Ndetail)) = upper(?) "
                                       "ORDER BY Sno"),
                        {text.trimmed()});
    if (!rs.next())
        return std::nullopt;
    return noteOf(rs);
}

// False means that no note has this number any more; a failing statement throws instead.
bool updateNarrationNote(db::Connection &cnn, qint64 sno, const QString &text)
{
    return cnn.exec(QStringLiteral("UPDATE NMaster SET Ndetail = ? WHERE Sno = ?"), {text, sno}) > 0;
}

// The bin entry is written while the row still exists. When the delete then finds no row, the
// early return skips the commit, so no entry is kept for a note that was not there.
bool deleteNarrationNote(db::Connection &cnn, qint64 sno)
{
    db::Transaction tx(cnn);
    common::SaveToRecycleBin(cnn, {QStringLiteral("NARRATION NOTES"), QString::number(sno), QStringLiteral("Sno"), 1,
                                   QStringLiteral("NMaster"), {}});
    if (cnn.exec(QStringLiteral("DELETE FROM NMaster WHERE Sno = ?"), {sno}) == 0)
        return false;
    tx.commit();
    return true;
}

// Joins the parts with nothing between them: note 12 of screen "Sales" and box "Text1" gives
// "12SalesText1". Changing this format would cut existing notes off from their stored history.
QString noteHistorySuffix(const NarrationNote &note)
{
    return QString::number(note.sno) + note.fname + note.lname;
}

NoteEditHistory readNoteHistory(const QString &suffix)
{
    NoteEditHistory h;
    // Only a stored "Yes" counts; a note that was never edited falls back to "No", and its two
    // texts should then be ignored.
    h.saved = platform::Settings::getFor(app(), QStringLiteral("Saved"), QStringLiteral("Row") + suffix,
                                         QStringLiteral("No"))
              == QLatin1String("Yes");
    h.previous = platform::Settings::getFor(app(), QStringLiteral("NMEdit"), QStringLiteral("Previous") + suffix);
    h.now = platform::Settings::getFor(app(), QStringLiteral("NMEdit"), QStringLiteral("Now") + suffix);
    return h;
}

// Overwrites the earlier entry under the same suffix, so only the latest edit can be undone.
void writeNoteHistory(const QString &suffix, const QString &previous, const QString &now)
{
    platform::Settings::setFor(app(), QStringLiteral("Saved"), QStringLiteral("Row") + suffix, QStringLiteral("Yes"));
    platform::Settings::setFor(app(), QStringLiteral("NMEdit"), QStringLiteral("Previous") + suffix, previous);
    platform::Settings::setFor(app(), QStringLiteral("NMEdit"), QStringLiteral("Now") + suffix, now);
}

// Clears the flag together with both texts, after which readNoteHistory reports nothing saved.
void removeNoteHistory(const QString &suffix)
{
    platform::Settings::removeFor(app(), QStringLiteral("Saved"), QStringLiteral("Row") + suffix);
    platform::Settings::removeFor(app(), QStringLiteral("NMEdit"), QStringLiteral("Previous") + suffix);
    platform::Settings::removeFor(app(), QStringLiteral("NMEdit"), QStringLiteral("Now") + suffix);
}

// Asks, adds and reports the outcome to the clerk. The question comes before any check, so even
// blank text is confirmed first and refused afterwards. Success is silent.
void SaveNarrationNote(const QString &screenName, const QString &boxName, const QString &text)
{
    if (!ui::Msg::question(QStringLiteral("Accept ???\rAre You Sure ?")))
        return;
    const ui::ReadWatch watch;
    const NoteAddOutcome out = addNarrationNote(common::Cnn(), screenName, boxName, text);
    switch (out.check) {
    case NoteCheck::Blank:
        ui::Msg::information(QStringLiteral("Please Enter Ndetail ??? "));
        return;
    case NoteCheck::TooLong:
        ui::Msg::information(QStringLiteral("Ndetail Cannot be more than 80 Characters ???\r\nNo. Of Characters Entered : ")
                             + QString::number(text.trimmed().size()));
        return;
    case NoteCheck::Duplicate:
        ui::Msg::information(QStringLiteral("Duplicate Ndetail Not Allowed ???"));
        return;
    case NoteCheck::Ok:
        break;
    }
    // The refusals have returned by now, so a note not added here points to a database failure,
    // whose text is in out.error.
    if (!out.added)
        watch.tellFailure(QStringLiteral("Ndetail Not Saved ???"), QStringLiteral("Ndetail Not Saved ???\r") + out.error);
}

} // namespace raridi::masters
