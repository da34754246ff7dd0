/*
 * Loads, checks, saves and deletes the numbered lists of a class, which are either a syllabus by
 * month or a book list with prices; tablesOf supplies the names that differ, so both kinds run
 * through the same steps. A list is a header row and detail lines sharing one Sno. Loading returns
 * the header's change stamp, and a correction or deletion hands it back to be compared inside the
 * transaction, so a list changed meanwhile is refused. Saving repeats the checks there, replaces
 * the lines as a whole and returns the new stamp. The last two functions read the book lists for
 * display.
 */
#include "exams/ModClassLists.h"

#include "common/AmountEntry.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/DocumentMoment.h"
#include "db/TakeForChange.h"
#include "masters/DocumentDelete.h"

#include <QSet>

namespace raridi::exams {

namespace {

// The names that differ between the two kinds. They go into the SQL as text, so they must stay
// constants; codeField is the line's reference to nameTable, where the same code is held in
// nameCode.
struct Tables {
    QString header, detail, classField, codeField, valueField, nameTable, nameCode, nameField;
};

Tables tablesOf(ClassListKind k)
{
    if (k == ClassListKind::Syllabus)
        return {QStringLiteral("Classsyllabus"), QStringLiteral("Classsyllabusdetail"), QStringLiteral("Classcode"),
                QStringLiteral("Syllabusmonthno"), QStringLiteral("Syllabus"), QStringLiteral("SyllabusMonth"),
                QStringLiteral("Sno"), QStringLiteral("Sname")};
    // Anything but a syllabus is handled as a book list. The Class column of ClassBook holds the
    // class code, not its name.
    return {QStringLiteral("ClassBook"), QStringLiteral("ClassBookdetail"), QStringLiteral("Class"),
            QStringLiteral("Bookserialno"), QStringLiteral("Price"), QStringLiteral("Bookmaster"),
            QStringLiteral("Bookserialno"), QStringLiteral("Title")};
}

// Turns the shared number check into a refusal that points to the number box.
std::optional<ExamRefusal> numberRefusal(const QString &number)
{
    if (auto r = masters::checkNumberText(number, {QStringLiteral("Please Enter Serial No. ???"),
                                                   QStringLiteral("Serial No. Cannot Be Zero !!!"),
                                                   QStringLiteral("Please Enter A Valid Serial No. !!!")}))
        return ExamRefusal{r->message, QStringLiteral("Text1"), true};
    return std::nullopt;
}

ExamRefusal info(const char *message, const char *focus)
{
    return ExamRefusal{QString::fromLatin1(message), QString::fromLatin1(focus), true};
}

// The stored list a screen loaded, taken for its correction or deletion: the refusal
// unless it is stored still as the screen showed it. Inside a transaction.
std::optional<QString> shownListRefusal(db::Connection &cnn, ClassListKind kind, qint64 number,
                                        std::optional<qint64> shownStamp)
{
    return db::refusalUnlessAsShown(
        cnn, tablesOf(kind).header, QStringLiteral("Sno"), number, shownStamp,
        (kind == ClassListKind::Books ? QStringLiteral("Book List No %1") : QStringLiteral("Syllabus No %1")).arg(number));
}

} // namespace

// A text that is no amount comes back as typed, so the entry stays in view until
// checkClassListLine refuses it.
QString priceText(const QString &typed)
{
    const auto m = common::readAmount(typed);
    return m ? m->toString() : typed;
}

// Reads the lines first and then the header. found depends on the header alone, so lines left
// without one come back with found unset.
ClassListRecord findClassList(db::Connection &cnn, ClassListKind kind, const QString &numberText)
{
    const Tables t = tablesOf(kind);
    const double n = db::val(numberText.trimmed());
    ClassListRecord r;
    // The lines and the header with its stamp of one moment.
    db::DocumentMoment moment(cnn);
    {
        // The left join keeps a line whose book or month is no longer on record; its code is then
        // there without a name.
        auto rs = cnn.query(QStringLiteral("SELECT d.%1, m.%2, d.%3 FROM %4 d LEFT JOIN %5 m ON d.%1 = m.%6 "
                                           "WHERE d.Sno = ? ORDER BY d.Lineno")
                                .arg(t.codeField, t.nameField, t.valueField, t.detail, t.nameTable, t.nameCode),
                            {n});
        while (rs.next()) {
            // A price is read as money and not as text, in the same way as the total it is added
            // to.
            ClassListLine l{rs.text(1), rs.text(0),
                            kind == ClassListKind::Books ? rs.money(2).toString() : rs.text(2)};
            if (kind == ClassListKind::Books)
                r.total += rs.money(2);
            r.lines.push_back(l);
        }
        r.items = int(r.lines.size());
    }
    moment.step();
    // A book list has no title, so two nulls take its place and the later columns keep the same
    // positions for both kinds.
    const QString title = kind == ClassListKind::Syllabus ? QStringLiteral("h.Titleno, t.Sname")
                                                          : QStringLiteral("NULL, NULL");
    const QString titleJoin = kind == ClassListKind::Syllabus
                                  ? QStringLiteral(" LEFT JOIN SyllabusTitle t ON h.Titleno = t.Sno")
                                  : QString();
    // A header that has no stamp yet reads as 0.
    auto rs = cnn.query(QStringLiteral("SELECT h.%1, c.Class, %2, h.Remarks, COALESCE(h.Changestamp, 0) FROM (%3 h "
                                       "LEFT JOIN Class c ON h.%1 = c.Classcode)%4 WHERE h.Sno = ?")
                            .arg(t.classField, title, t.header, titleJoin),
                        {n});
    if (rs.next()) {
        r.found = true;
        // A class code of zero or less leaves both code and name empty, even if a class row was
        // joined; the title below follows the same rule.
        if (rs.integer(0) > 0) {
            r.classCode = rs.text(0);
            r.className = rs.text(1);
        }
        if (rs.integer(2) > 0) {
            r.titleCode = rs.text(2);
            r.titleName = rs.text(3);
        }
        r.remarks = rs.text(4);
        r.stamp = rs.integer(5);
    }
    return r;
}

// Checks one line before it joins the list and returns the first refusal, going from number, class
// and title to the line itself. The line must not be among e.lines already, or it would be refused
// as its own duplicate.
std::optional<ExamRefusal> checkClassListLine(ClassListKind kind, const ClassListEntry &e, const ClassListLine &line)
{
    const bool syllabus = kind == ClassListKind::Syllabus;
    if (auto r = numberRefusal(e.number))
        return r;
    if (!e.classNamed)
        return info("Please Enter Class Name ???", "Text18");
    if (syllabus && !e.titleNamed)
        return info("Please Enter Book Title ???", "Text9");
    const char *lineBox = syllabus ? "Text10" : "Text9";
    // A name alone is not enough: without a code above zero it was not matched to a master row.
    if (line.name.trimmed().isEmpty() || db::val(line.code) <= 0)
        return info(syllabus ? "Please Enter Month/Period ???" : "Please Enter Book Title ???", lineBox);
    // Compared by name, not by code, with letter case and outer blanks ignored, so " march "
    // repeats "March".
    for (const ClassListLine &l : e.lines)
        if (l.name.trimmed().toUpper() == line.name.trimmed().toUpper())
            return ExamRefusal{QString::fromLatin1(syllabus ? "Duplicate Month/Period Not Allowed ???"
                                                            : "Duplicate Book Title Not Allowed ???"),
                               QString::fromLatin1(lineBox), true, true};
    if (line.value.trimmed().isEmpty())
        return info(syllabus ? "Please Enter Syllabus Detail ???" : "Please Enter Book Price ???", "Text6");
    // A book's price is read strictly: a text that is no amount is refused.
    QString why;
    if (!syllabus && !common::readAmount(line.value, &why))
        return ExamRefusal{why, QStringLiteral("Text6"), true};
    return std::nullopt;
}

// Checks the whole list before it is written. saveClassList calls it inside the transaction, so
// the test for a number already in use sees the data as it stands at the save.
std::optional<ExamRefusal> checkClassList(db::Connection &cnn, ClassListKind kind, const ClassListEntry &e, bool isNew)
{
    const bool syllabus = kind == ClassListKind::Syllabus;
    if (auto r = numberRefusal(e.number))
        return r;
    if (!e.classNamed || e.classCode <= 0)
        return info("Please Enter Class Name ???", "Text18");
    if (syllabus && (!e.titleNamed || e.titleCode <= 0))
        return info("Please Enter Book Name ???", "Text9");
    if (e.lines.empty())
        return syllabus ? info("Please Enter Month/Period ???", "Text10") : info("Please Enter Book Title ???", "Text9");
    // Prices are read again here because the save takes the amount out of readAmount without
    // testing it.
    for (const ClassListLine &l : e.lines) {
        QString why;
        if (!syllabus && !common::readAmount(l.value, &why))
            return ExamRefusal{why, QStringLiteral("Text6"), true};
    }
    const Tables t = tablesOf(kind);
    // Asked for a new list alone; a correction expects its number to be there.
    if (isNew && cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Sno = ?").arg(t.header),
                            {db::val(e.number.trimmed())})
                         .toLongLong() > 0)
        return ExamRefusal{QStringLiteral("Serial No. ") + e.number.trimmed() + QStringLiteral(" Already Saved ???"),
                           QStringLiteral("Text1"), true};
    return std::nullopt;
}

// Hands two steps to saveInTransaction: the first returns a refusal or nothing, the second writes
// and tells whether the header was new. The first goes from the stamp to the fields to the
// masters, so an outdated list is refused before its contents are looked at.
ExamSaveOutcome saveClassList(db::Connection &cnn, ClassListKind kind, const ClassListEntry &e, bool isNew)
{
    const Tables t = tablesOf(kind);
    // Set by the writing step and handed on after the transaction, once the outcome is known to be
    // a save.
    qint64 stamp = 0;
    ExamSaveOutcome out = detail::saveInTransaction(
        cnn, QStringLiteral("Class Syllabus"), e.number,
        [&]() -> std::optional<ExamRefusal> {
            // A correction from a screen takes only the list it loaded.
            if (const auto n = masters::parseMasterCode(e.number); n && !isNew)
                if (auto why = shownListRefusal(cnn, kind, *n, e.stamp))
                    return ExamRefusal{*why, QStringLiteral("Text1"), true};
            if (auto r = checkClassList(cnn, kind, e, isNew))
                return r;
            // The masters the list names are taken: one deleted on another desktop since the
            // boxes named it is refused, and its deletion waits for this save and then finds
            // the list.
            std::vector<common::NamedMaster> named{
                {QStringLiteral("Class"), QStringLiteral("Classcode"), e.classCode, QStringLiteral("Class"), e.className}};
            if (kind == ClassListKind::Syllabus)
                named.push_back({QStringLiteral("SyllabusTitle"), QStringLiteral("Sno"), e.titleCode,
                                 QStringLiteral("Syllabus Title"), e.titleName});
            for (const ClassListLine &l : e.lines)
                named.push_back({t.nameTable, t.nameCode, qint64(db::val(l.code)),
                                 kind == ClassListKind::Syllabus ? QStringLiteral("Month/Period") : QStringLiteral("Book"),
                                 l.name});
            if (auto gone = common::takeMastersForUse(cnn, named))
                return ExamRefusal{*gone, QStringLiteral("Text1"), true};
            return std::nullopt;
        },
        [&] {
            const qint64 n = *masters::parseMasterCode(e.number);
            // Old lines are deleted and the present ones inserted, so removed and changed lines
            // need no comparison. The insert does not set Lineno, by which the lines are read
            // back; that is left to the database.
            cnn.exec(QStringLiteral("DELETE FROM %1 WHERE Sno = ?").arg(t.detail), {n});
            // Summed from the lines being written, so the stored total agrees with them: 120.50
            // and 80 give 200.50.
            Money total;
            {
                db::Batch batch(cnn, QStringLiteral("INSERT INTO %1 (Sno, %2, %3) VALUES (?, ?, ?)")
                                         .arg(t.detail, t.codeField, t.valueField));
                for (const ClassListLine &l : e.lines) {
                    const qint64 code = qint64(db::val(l.code));
                    if (kind == ClassListKind::Books) {
                        // Taken without a test because checkClassList has refused a list with an
                        // unreadable price.
                        const Money price = *common::readAmount(l.value);
                        total += price;
                        batch.add({n, code, price});
                    } else {
                        batch.add({n, code, l.value});
                    }
                }
                batch.finish();
            }
            // A missing header is first added with its number alone; the UPDATE below then fills
            // new and existing rows alike.
            const bool exists =
                cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Sno = ?").arg(t.header), {n}).toLongLong() > 0;
            if (!exists)
                cnn.exec(QStringLiteral("INSERT INTO %1 (Sno) VALUES (?)").arg(t.header), {n});
            const QString remarks = e.remarks.trimmed();
            // Blank remarks are bound as a default db::Param instead of an empty text.
            const db::Param rem = remarks.isEmpty() ? db::Param() : db::Param(remarks);
            // Two statements, since a syllabus stores its title and a book list its total.
            if (kind == ClassListKind::Syllabus)
                cnn.exec(QStringLiteral("UPDATE Classsyllabus SET Classcode = ?, Titleno = ?, noofitems = ?, Remarks = ? "
                                        "WHERE Sno = ?"),
                         {e.classCode, e.titleCode, qint64(e.lines.size()), rem, n});
            else
                cnn.exec(QStringLiteral("UPDATE ClassBook SET Class = ?, noofitems = ?, total = ?, Remarks = ? "
                                        "WHERE Sno = ?"),
                         {e.classCode, qint64(e.lines.size()), total, rem, n});
            // Stamped after the header row is sure to exist, which a new list does not have at the
            // start.
            stamp = db::stampChange(cnn, t.header, QStringLiteral("Sno = ?"), {n});
            return !exists;
        });
    if (out.status == ExamSaveOutcome::Saved)
        out.stamp = stamp;
    return out;
}

// Deletes header and lines after copying them to the recycle bin. Returning false from the step
// ends it before anything is copied or deleted. Without a shown stamp the comparison is skipped
// and the list is deleted as it is.
masters::DeleteOutcome deleteClassList(db::Connection &cnn, ClassListKind kind, const QString &numberText,
                                       std::optional<qint64> shownStamp)
{
    const Tables t = tablesOf(kind);
    const double n = db::val(numberText.trimmed());
    return masters::deleteInTransaction<masters::DeleteOutcome>(cnn, [&](masters::DeleteOutcome &out) {
        // A screen's deletion takes only the list it loaded.
        if (const auto number = masters::parseMasterCode(numberText); number && shownStamp)
            if (auto why = shownListRefusal(cnn, kind, *number, shownStamp)) {
                // InUse also carries this refusal; the message tells that the list is not as
                // shown.
                out.status = masters::DeleteOutcome::InUse;
                out.message = *why;
                return false;
            }
        const bool header =
            cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Sno = ?").arg(t.header), {n}).toLongLong() > 0;
        // Counted apart from the header so that lines without a header can still be deleted; not
        // found means that neither exists.
        const bool lines =
            cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Sno = ?").arg(t.detail), {n}).toLongLong() > 0;
        if (!header && !lines) {
            out.status = masters::DeleteOutcome::NotFound;
            return false;
        }
        // Must come before the deletions, while the rows can still be copied.
        common::SaveToRecycleBin(cnn, common::RecycleCopy{QStringLiteral("BOOK-LIST"), numberText.trimmed(),
                                                          QStringLiteral("Sno"), 1, t.header,
                                                          {{t.detail, QStringLiteral("Sno"), 1, {}}}});
        cnn.exec(QStringLiteral("DELETE FROM %1 WHERE Sno = ?").arg(t.detail), {n});
        // Lines without a header are deleted without an entry in the user log.
        if (header) {
            cnn.exec(QStringLiteral("DELETE FROM %1 WHERE Sno = ?").arg(t.header), {n});
            common::WriteUserLog(cnn, QStringLiteral("Class Syllabus"), numberText.trimmed(),
                                 common::UserLogAction::Deleted);
        }
        out.status = masters::DeleteOutcome::Deleted;
        return true;
    });
}

// The left join keeps a list whose class is no longer on record, with the class name empty.
ListRows listClassBookLists(db::Connection &cnn)
{
    ListRows rows;
    auto rs = cnn.query(QStringLiteral("SELECT b.Sno, c.Class, b.noofitems, b.total, b.Remarks FROM ClassBook b "
                                       "LEFT JOIN Class c ON b.Class = c.Classcode ORDER BY b.Sno"));
    while (rs.next())
        rows.push_back({rs.text(0), rs.text(1), rs.text(2), rs.money(3).toString(), rs.text(4)});
    return rows;
}

// Builds one node for a class, with the books of its lists as children. Several lists of a class
// run together, a list whose class is gone is left out, and a class whose lists have no lines
// keeps a node without children.
std::vector<BookTreeNode> classBookTree(db::Connection &cnn)
{
    std::vector<BookTreeNode> out;
    QSet<QString> keys;
    // Sorted by class first, because children are added to the last node and the rows of a class
    // must therefore come together.
    auto rs = cnn.query(QStringLiteral("SELECT c.Classcode, c.Class, m.Bookserialno, m.Title, d.Price "
                                       "FROM ((ClassBook b JOIN Class c ON b.Class = c.Classcode) "
                                       "LEFT JOIN ClassBookdetail d ON d.Sno = b.Sno) "
                                       "LEFT JOIN Bookmaster m ON d.Bookserialno = m.Bookserialno "
                                       "ORDER BY c.Classcode, b.Sno, d.Lineno"));
    while (rs.next()) {
        const QString classKey = QStringLiteral("M") + rs.text(0);
        if (!keys.contains(classKey)) {
            keys.insert(classKey);
            out.push_back({classKey, rs.text(1), {}});
        }
        if (rs.isNull(2))
            continue; // no line, or a book no longer on record
        // The bar keeps the two numbers apart: book 1 of class 12 and book 11 of class 2 would
        // otherwise both give T112.
        const QString bookKey = QStringLiteral("T") + rs.text(2) + QLatin1Char('|') + rs.text(0);
        // A book on two lists of the same class is shown once, with the price of the list that has
        // the lower Sno.
        if (keys.contains(bookKey))
            continue;
        keys.insert(bookKey);
        out.back().children.push_back(
            {bookKey, rs.text(3) + QStringLiteral(" [ Price : ") + rs.money(4).toString() + QStringLiteral(" ]"), {}});
    }
    return out;
}

} // namespace raridi::exams
