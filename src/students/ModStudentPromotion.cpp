/*
 * Saves, shows, lists, deletes and restores promotions, which move students from one class and
 * section to another and give them roll numbers there. A promotion is a Promotion row with a
 * Promotiondetail row per student, while a student's current place is kept in Admission, so both
 * sides have to change together. Saving, undoing and restoring all move students through
 * MoveStudentsToClass. A correction first undoes the stored promotion and then promotes the ticked
 * students afresh; a deletion is the same undo followed by removing the header. The roll number
 * turn is taken before students' places are read, so that other writers of roll numbers wait.
 */
#include "students/ModStudentPromotion.h"
#include "masters/RowReading.h"
#include "students/DocumentRecord.h"
#include "students/ModStudentAdmission.h"
#include "students/RecordText.h"

#include "common/DateEntry.h"
#include "common/DocumentStore.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "db/TakeForChange.h"
#include "db/Date.h"

#include <algorithm>
#include <map>

namespace raridi::students {

namespace {

// What the recycle bin calls the document.
constexpr const char *kPromotionBinLocation = "STUDENT PROMOTION";

using namespace record;

// A roll number typed into the list: a whole number above 0, digits only.
std::optional<qint64> rollOf(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // Empty text, letters and numbers too large for 64 bits all clear ok, so they end here
    // together with 0 and negatives: " 12 " gives 12, while "0" and "12A" give nothing.
    if (!ok || v <= 0)
        return std::nullopt;
    return v;
}

// Where a student is now; nothing when the student is missing.
struct Place {
    QString name;
    qint64 classCode = 0, sectionCode = 0;
};
// An empty result is no refusal by itself: both callers compare class and section only when a row
// was found.
std::optional<Place> placeOf(db::Connection &cnn, qint64 adm)
{
    auto rs = cnn.query(QStringLiteral("SELECT Studentname, Classcode, Sectioncode FROM Admission WHERE Admissionno = ?"),
                        {adm});
    if (!rs.next())
        return std::nullopt;
    return Place{rs.text(0), rs.integer(1), rs.integer(2)};
}

QString movedMessage(const QString &name)
{
    return QStringLiteral("Student %1 Is No Longer In That Class And Section ???").arg(name.trimmed());
}

// The codes a promotion was saved with. The undo must use these and not the ones on the screen,
// which a correction may have changed.
struct StoredHeader {
    qint64 fromClass = 0, fromSection = 0, toClass = 0, toSection = 0;
};

// Having a result also tells whether the number is stored: SavePromotion hands that to the check
// for new numbers and later chooses by it whether the Promotion row must be inserted first.
std::optional<StoredHeader> storedHeader(db::Connection &cnn, qint64 number)
{
    auto rs = cnn.query(QStringLiteral("SELECT Fromclass, FromSection, ToClass, ToSection FROM Promotion WHERE Sno = ?"),
                        {number});
    if (!rs.next())
        return std::nullopt;
    return StoredHeader{rs.integer(0), rs.integer(1), rs.integer(2), rs.integer(3)};
}

// The words over the numbers that moved on.
QString movedNote(const QString &done, const std::vector<RollNumberMove> &moved)
{
    return rollNumbersMovedNote(done + QStringLiteral(" ") + kTakenRollNumbersMovedOn, moved);
}

// Moves the stored students of a promotion back to its from class and section with
// their earlier roll numbers (proposals: one given meanwhile moves on, into `moved`) and
// removes their rows. Returns the refusal when one of them is no longer in the to class
// and section (nothing is then to be kept).
std::optional<QString> undoPromotion(db::Connection &cnn, qint64 number, const StoredHeader &h,
                                     std::vector<RollNumberMove> &moved, std::map<qint64, qint64> *earlier = nullptr)
{
    // The rows are gathered in a block of their own, so the recordset is gone before the queries
    // and updates below run on the same connection. A PrevRollno that is null becomes a wish for
    // 0.
    std::vector<RollNumberWish> back;
    {
        auto rs = cnn.query(QStringLiteral("SELECT Admissionno, PrevRollno FROM Promotiondetail WHERE Sno = ? "
                                           "ORDER BY Admissionno"),
                            {number});
        while (rs.next())
            back.push_back({rs.integer(0), h.fromSection, rs.isNull(1) ? 0 : rs.integer(1), false});
    }
    // Filled from the stored PrevRollno before anything moves, because the move back may hand out
    // a different number and the rows are deleted at the end.
    if (earlier)
        for (const RollNumberWish &r : back)
            (*earlier)[r.admissionNo] = r.wanted;
    // Every student is checked before the first one is moved. One with no Admission row passes
    // this check and is skipped later by MoveStudentsToClass, so a missing student does not block
    // the undo.
    for (const RollNumberWish &r : back) {
        const auto at = placeOf(cnn, r.admissionNo);
        if (at && (at->classCode != h.toClass || at->sectionCode != h.toSection))
            return movedMessage(at->name);
    }
    const RollNumbering given = MoveStudentsToClass(cnn, h.fromClass, h.fromSection, std::move(back));
    // Appended, not assigned: the caller owns the list and may add the moves of a later step to
    // it.
    moved.insert(moved.end(), given.moved.begin(), given.moved.end());
    cnn.exec(QStringLiteral("DELETE FROM Promotiondetail WHERE Sno = ?"), {number});
    return std::nullopt;
}

} // namespace

// Lists the students who can be promoted from a class and section, all unticked. A section code of
// 0 finds those with no section, since a null Sectioncode counts as 0, and the LEFT JOIN keeps
// them in the list without a section name. Students with a nonzero Transfer are left out.
std::vector<PromotionStudent> FillPromotionStudents(db::Connection &cnn, qint64 classCode, qint64 sectionCode)
{
    return masters::readRows<PromotionStudent>(
        cnn.query(QStringLiteral("SELECT a.Studentname, s.[Section], a.Rollno, a.Fathername, a.Registrationno, "
                                 "a.Admissionno, a.Pcode FROM Admission a LEFT JOIN [Section] s ON s.Sectioncode = "
                                 "a.Sectioncode WHERE a.Classcode = ? AND COALESCE(a.Sectioncode, 0) = ? AND "
                                 "COALESCE(a.Transfer, 0) = 0 ORDER BY a.Sectioncode, a.Rollno, a.Admissionno"),
                  {classCode, sectionCode}),
        [&](db::Recordset &rs) -> PromotionStudent {
            return {rs.text(0), rs.text(1), rs.isNull(2) ? QString() : rs.text(2), rs.text(3),
                    rs.text(4), rs.text(5), rs.isNull(6) ? QString() : rs.text(6), false};
        });
}

// Checks what can be judged from the entry before any student is touched, and returns the first
// refusal with the field it belongs to. SavePromotion relies on it having passed: it dereferences
// numberOf and rollOf without testing them again.
std::optional<PromotionRefusal> checkPromotion(db::Connection &cnn, const PromotionEntry &e)
{
    if (const QString why = record::numberRefusal(e.number, QStringLiteral("Serial No."), QStringLiteral("!!!"));
        !why.isEmpty())
        return PromotionRefusal{why, PromotionField::Number};
    if (const QString why = record::dateRefusal(cnn, e.date, QStringLiteral("Please Enter Date !!!")); !why.isEmpty())
        return PromotionRefusal{why, PromotionField::Date};
    if (blank(e.fromClassName) || codeOf(e.fromClassCode) <= 0)
        return PromotionRefusal{QStringLiteral("Please Enter Promotion From Class ???"), PromotionField::FromClass};
    if (blank(e.toClassName) || codeOf(e.toClassCode) <= 0)
        return PromotionRefusal{QStringLiteral("Please Enter Promotion To Class ???"), PromotionField::ToClass};
    bool any = false;
    for (size_t i = 0; i < e.students.size(); ++i) {
        const PromotionStudent &s = e.students[i];
        // Rows left unticked are not looked at, so a bad roll number there does not stop the save.
        // For a ticked row the refusal carries its index in the whole list, which is the row on
        // the screen.
        if (!s.ticked)
            continue;
        any = true;
        if (!rollOf(s.rollNo))
            return PromotionRefusal{QStringLiteral("Please Enter A Valid Roll No. ???"), PromotionField::Students, int(i)};
    }
    if (!any)
        return PromotionRefusal{QStringLiteral("Please Select Student For Promotion ???"), PromotionField::Students};
    return std::nullopt;
}

// Puts the students into the class and section and gives each a roll number, writing Admission
// through the callback of GiveRollNumbers. The result lines up with the caller's wishes, as does
// `before`, which receives the roll numbers held until now. A student with no Admission row keeps
// her slot in both, with 0.
RollNumbering MoveStudentsToClass(db::Connection &cnn, qint64 classCode, qint64 sectionCode,
                                  std::vector<RollNumberWish> wishes, std::vector<qint64> *before)
{
    TakeRollNumberTurn(cnn);
    std::vector<qint64> was(wishes.size(), 0);
    std::vector<RollNumberWish> onBooks;
    // Maps a position in onBooks to one in wishes, as students without a row are dropped in
    // between. With wishes for A, B and C and B missing, onBooks is A, C and index is 0, 2.
    std::vector<size_t> index;
    for (size_t i = 0; i < wishes.size(); ++i) {
        auto rs = cnn.query(QStringLiteral("SELECT Rollno FROM Admission WHERE Admissionno = ?"), {wishes[i].admissionNo});
        if (!rs.next())
            continue;
        // The old number must be read here, before the callback below overwrites it.
        was[i] = rs.isNull(0) ? 0 : rs.integer(0);
        wishes[i].sectionCode = sectionCode;
        onBooks.push_back(wishes[i]);
        index.push_back(i);
    }
    // The callback's k counts in onBooks, not in wishes, so the admission number has to be looked
    // up there.
    RollNumbering given = GiveRollNumbers(cnn, classCode, onBooks, [&](size_t k, qint64 n) {
        cnn.exec(QStringLiteral("UPDATE Admission SET Classcode = ?, Sectioncode = ?, Rollno = ? WHERE Admissionno = ?"),
                 {classCode, sectionCode, n, onBooks[k].admissionNo});
    });
    // Back to the caller's rows.
    std::vector<qint64> all(wishes.size(), 0);
    // With index 0, 2 and given numbers 5, 6 the caller gets 5, 0, 6; a refusal at position 1 is
    // likewise reported as 2.
    for (size_t k = 0; k < index.size(); ++k)
        all[index[k]] = given.given[k];
    if (given.refused >= 0)
        given.refused = int(index[size_t(given.refused)]);
    given.given = std::move(all);
    if (before)
        *before = std::move(was);
    return given;
}

namespace {

// The stored promotion a screen loaded, taken for its correction or deletion: the
// refusal unless it is stored still as the screen showed it. Inside a transaction.
std::optional<QString> shownPromotionRefusal(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp)
{
    return db::refusalUnlessAsShown(cnn, QStringLiteral("Promotion"), QStringLiteral("Sno"), number, shownStamp,
                                    QStringLiteral("Promotion No %1").arg(number));
}

} // namespace

PromotionOutcome SavePromotion(db::Connection &cnn, const PromotionEntry &e, bool asNew)
{
    const PromotionOutcome saved = common::saveInTransaction<PromotionOutcome>(cnn, [&](PromotionOutcome &out) {
        auto refused = [&out](const PromotionRefusal &r) { common::refuseDocument(out, r); };
        // A refusal leaves the lambda at once. Those after the undo come when rows have already
        // been changed, so the whole save has to stay inside saveInTransaction.
        if (auto r = checkPromotion(cnn, e))
            return refused(*r);
        // Where the pupils are is read in turn with the other writers of roll numbers.
        TakeRollNumberTurn(cnn);
        const qint64 number = *numberOf(e.number);
        // A correction takes only the promotion its screen loaded.
        if (!asNew)
            if (auto why = shownPromotionRefusal(cnn, number, e.stamp))
                return refused({*why, PromotionField::Number});
        // Read before the undo and kept: the undo needs the old codes, and the Promotion row
        // itself stays in place during a correction.
        const auto stored = storedHeader(cnn, number);
        if (asNew)
            if (const QString why =
                    record::newNumberRefusal(cnn, stored.has_value(), number, QStringLiteral("Sno"),
                                             QStringLiteral("Promotion"), QStringLiteral("Promotion No "));
                !why.isEmpty())
                return refused({why, PromotionField::Number});
        std::vector<RollNumberMove> moved;
        std::map<qint64, qint64> earlier; // a changed promotion's pupils: their numbers before it
        // The undo must come before the list is read below. The students of the stored promotion
        // are then back in its from class, where the check on fromClass expects to find them;
        // without it each of them would be refused as moved.
        if (stored)
            if (auto why = undoPromotion(cnn, number, *stored, moved, &earlier))
                return refused({*why, PromotionField::Students});
        const qint64 fromClass = codeOf(e.fromClassCode), fromSection = codeOf(e.fromSectionCode);
        const qint64 toClass = codeOf(e.toClassCode), toSection = codeOf(e.toSectionCode);
        // The class and section the pupils go to stay while they are moved there.
        if (auto gone = common::takeMastersForUse(
                cnn, {{QStringLiteral("Class"), QStringLiteral("Classcode"), toClass, QStringLiteral("Class"), e.toClassName},
                      {QStringLiteral("[Section]"), QStringLiteral("Sectioncode"), toSection, QStringLiteral("Section"),
                       e.toSectionName}}))
            return refused({*gone, PromotionField::ToClass});
        std::vector<RollNumberWish> wishes;
        // Runs parallel to wishes and holds the row of each ticked student in e.students. If rows
        // 0 and 3 are ticked, it is 0, 3, and a refusal at wish 1 points to row 3.
        std::vector<size_t> rowOf;
        for (size_t i = 0; i < e.students.size(); ++i) {
            const PromotionStudent &s = e.students[i];
            if (!s.ticked)
                continue;
            const qint64 adm = codeOf(s.admissionNo);
            // The pupil is taken: one deleted on another desktop since the list showed her
            // is refused, and her deletion waits for this save and then finds her line.
            if (auto gone = common::takeMastersForUse(
                    cnn, {{QStringLiteral("Admission"), QStringLiteral("Admissionno"), adm, QStringLiteral("Student"),
                           s.name.trimmed().isEmpty() ? s.admissionNo.trimmed() : s.name.trimmed()}}))
                return refused({*gone, PromotionField::Students, int(i)});
            const auto at = placeOf(cnn, adm);
            // After an undo the students are in the stored from class. A correction that names
            // another from class is therefore refused for them here.
            if (at && (at->classCode != fromClass || at->sectionCode != fromSection))
                return refused({movedMessage(at->name), PromotionField::Students, int(i)});
            wishes.push_back({adm, toSection, *rollOf(s.rollNo), s.rollTyped});
            rowOf.push_back(i);
        }
        // Filled by the move with the numbers held just before it. For students who were not in
        // the stored promotion these become PrevRollno.
        std::vector<qint64> before;
        const RollNumbering given = MoveStudentsToClass(cnn, toClass, toSection, wishes, &before);
        if (given.refused >= 0) {
            const size_t row = rowOf[size_t(given.refused)];
            return refused({QStringLiteral("%1: %2").arg(e.students[row].name.trimmed(), given.refusal),
                            PromotionField::Students, int(row)});
        }
        for (size_t k = 0; k < wishes.size(); ++k) {
            // A student no longer on the books keeps the number the list gave her.
            const qint64 roll = given.given[k] > 0 ? given.given[k] : wishes[k].wanted;
            // Promoted again by a change: the number she had before the promotion, not
            // the one its undo gave her a moment ago.
            const auto was = earlier.find(wishes[k].admissionNo);
            // Say a student had 7, was promoted, and 7 went to someone else. The undo may give her
            // 9, so before[k] is 9, but earlier still holds 7 and that is stored. A later undo
            // then asks for 7 again.
            cnn.exec(QStringLiteral("INSERT INTO Promotiondetail (Sno, Admissionno, Rollno, PrevRollno) VALUES (?, ?, ?, ?)"),
                     {number, wishes[k].admissionNo, roll, was != earlier.end() ? was->second : before[k]});
        }
        const int ticked = int(wishes.size());
        // Those moved back by the change and promoted again went where the list says.
        std::erase_if(moved, [&](const RollNumberMove &m) {
            return std::any_of(wishes.begin(), wishes.end(), [&](const RollNumberWish &w) { return w.admissionNo == m.admissionNo; });
        });
        moved.insert(moved.end(), given.moved.begin(), given.moved.end());
        out.note = movedNote(QStringLiteral("Saved."), moved);
        const Date date = Date::parse(e.date.trimmed());
        // A new promotion gets a bare row first, so that the one UPDATE below serves new and
        // corrected promotions alike.
        if (!stored)
            cnn.exec(QStringLiteral("INSERT INTO Promotion (Sno) VALUES (?)"), {number});
        cnn.exec(QStringLiteral("UPDATE Promotion SET Sdate = ?, Fromclass = ?, FromSection = ?, ToClass = ?, "
                                "ToSection = ?, Nitems = ? WHERE Sno = ?"),
                 {date, fromClass, fromSection, toClass, toSection, ticked, number});
        // Blank remarks leave the column as it is.
        if (!blank(e.remarks))
            cnn.exec(QStringLiteral("UPDATE Promotion SET Remarks = ? WHERE Sno = ?"), {e.remarks.trimmed(), number});
        db::stampChange(cnn, QStringLiteral("Promotion"), QStringLiteral("Sno = ?"), {number});
        out.created = !stored;
    });
    // Done after the transaction and only when it saved, so a refused new promotion keeps its
    // reserved number for another try.
    if (saved.status == PromotionOutcome::Saved && asNew)
        common::ReleaseReservation(QStringLiteral("Promotion"), QString::number(*numberOf(e.number)), cnn);
    return saved;
}

// Loads a promotion for the screen. Callers must go by `found`, since the entry already carries
// the number, and perhaps students, when there is no Promotion row. Text that is no number returns
// an empty result.
StoredPromotion ShowPromotion(db::Connection &cnn, const QString &numberText)
{
    StoredPromotion r;
    const auto number = numberOf(numberText);
    if (!number)
        return r;
    PromotionEntry &e = r.entry;
    e.number = QString::number(*number);
    // The promotion and its students of one moment.
    std::optional<db::ReadSnapshot> moment;
    if (!cnn.inTransaction())
        moment.emplace(cnn);
    // Section and roll number come from Admission, so they are the student's current ones and not
    // those saved in Promotiondetail. The inner join leaves out students who have no Admission
    // row. All rows come back ticked.
    auto rows = cnn.query(QStringLiteral("SELECT a.Studentname, s.[Section], a.Rollno, a.Fathername, a.Registrationno, "
                                         "a.Admissionno, a.Pcode FROM Promotiondetail d JOIN Admission a ON a.Admissionno "
                                         "= d.Admissionno LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode "
                                         "WHERE d.Sno = ? ORDER BY a.Sectioncode, a.Rollno, a.Admissionno"),
                          {*number});
    while (rows.next())
        e.students.push_back({rows.text(0), rows.text(1), rows.isNull(2) ? QString() : rows.text(2), rows.text(3),
                              rows.text(4), rows.text(5), rows.isNull(6) ? QString() : rows.text(6), true});
    auto rs = cnn.query(QStringLiteral("SELECT Sdate, Fromclass, FromSection, ToClass, ToSection, Nitems, Remarks, "
                                       "COALESCE(Changestamp, 0) FROM Promotion WHERE Sno = ?"),
                        {*number});
    if (!rs.next())
        return r;
    r.found = true;
    e.date = rs.isNull(0) ? QString() : rs.date(0).toString();
    auto codeAndName = [&](int col, QString &code, QString &name, bool isClass) {
        const qint64 c = rs.integer(col);
        // A code of 0 or less means none was chosen: code and name both stay empty, and no lookup
        // is made.
        if (c <= 0)
            return;
        code = QString::number(c);
        name = isClass ? nameByCode(cnn, "Class", "Classcode", "Class", c)
                       : nameByCode(cnn, "[Section]", "Sectioncode", "[Section]", c);
    };
    codeAndName(1, e.fromClassCode, e.fromClassName, true);
    codeAndName(2, e.fromSectionCode, e.fromSectionName, false);
    codeAndName(3, e.toClassCode, e.toClassName, true);
    codeAndName(4, e.toSectionCode, e.toSectionName, false);
    r.nitems = int(rs.integer(5));
    e.remarks = rs.isNull(6) ? QString() : rs.text(6);
    // The caller hands this back as the stamp when correcting or deleting, which lets the
    // promotion be compared with what was shown. A null stamp is read as 0.
    r.stamp = rs.integer(7);
    return r;
}

// Undoes the promotion and removes it. With a stamp it first checks that the promotion is still as
// shown, then calls itself without the stamp, so the second call goes past this branch to the real
// deletion.
masters::DeleteOutcome DeletePromotion(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    if (const auto number = numberOf(numberText); number && shownStamp) {
        // A screen's deletion takes only the promotion it loaded.
        return masters::deleteAsShown(
            cnn, [&] { return shownPromotionRefusal(cnn, *number, shownStamp); }, [&] { return DeletePromotion(cnn, numberText); });
    }
    const record::DocumentDelete promotion{QString::fromLatin1(kPromotionBinLocation),
                                           QStringLiteral("Sno"),
                                           QStringLiteral("Promotion"),
                                           {{QStringLiteral("Promotiondetail"), QStringLiteral("Sno"), 1, {}}},
                                           QString()};
    // Shared by the two callbacks below: the first fills it, the second dereferences it. The
    // second may therefore run only after the first has returned true.
    std::optional<StoredHeader> stored;
    std::vector<RollNumberMove> moved;
    masters::DeleteOutcome out = record::deleteDocument(
        cnn, numberText, promotion,
        [&](qint64 number) {
            // Taken before the header is read, so the places checked by the undo cannot be changed
            // meanwhile by another writer that takes its turn.
            TakeRollNumberTurn(cnn);
            stored = storedHeader(cnn, number);
            return stored.has_value();
        },
        [&](qint64 number) -> std::optional<QString> {
            if (auto why = undoPromotion(cnn, number, *stored, moved))
                return why;
            cnn.exec(QStringLiteral("DELETE FROM Promotion WHERE Sno = ?"), {number});
            return std::nullopt;
        });
    // Only a completed deletion gets this message; otherwise the one from deleteDocument stands.
    if (out.status == masters::DeleteOutcome::Deleted)
        out.message = movedNote(QStringLiteral("Deleted."), moved);
    return out;
}

// Lists the dated promotions, oldest first and by number within a day. Class and Section are each
// joined twice, for the from and the to side, and the LEFT JOINs keep a promotion whose class or
// section no longer exists.
std::vector<PromotionListRow> ListPromotions(db::Connection &cnn)
{
    return masters::readRows<PromotionListRow>(
        cnn.query(QStringLiteral(
            "SELECT p.Sno, p.Sdate, fc.Class, fs.[Section], tc.Class, ts.[Section], p.Nitems, p.Remarks "
            "FROM Promotion p LEFT JOIN Class fc ON fc.Classcode = p.Fromclass "
            "LEFT JOIN [Section] fs ON fs.Sectioncode = p.FromSection "
            "LEFT JOIN Class tc ON tc.Classcode = p.ToClass LEFT JOIN [Section] ts ON ts.Sectioncode = p.ToSection "
            "WHERE p.Sdate IS NOT NULL ORDER BY p.Sdate, p.Sno")),
        [&](db::Recordset &rs) -> PromotionListRow {
            return {rs.text(0), rs.date(1).toString(), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6),
                    rs.text(7)};
        });
}

// Hooks promotions into the restore from the recycle bin. Restored rows alone would leave the
// students where the deletion put them, so the step moves them to the to class and section again.
void registerPromotionData()
{
    // Its pupils move: in turn with the other writers of roll numbers from the start.
    common::addRestoreFirstStep(QStringLiteral("Promotion"), &TakeRollNumberTurn);
    common::addRestoreStepWithNote(QStringLiteral("Promotion"), [](db::Connection &cnn, const common::RecycleEntry &entry) {
        const qint64 number = qint64(db::val(entry.recordNo.trimmed()));
        const auto h = storedHeader(cnn, number);
        // Without a header there is no class to move to, so the step ends with an empty note.
        if (!h)
            return QString();
        std::vector<RollNumberWish> wishes;
        {
            auto rs = cnn.query(QStringLiteral("SELECT Admissionno, Rollno FROM Promotiondetail WHERE Sno = ?"), {number});
            while (rs.next())
                wishes.push_back({rs.integer(0), h->toSection, rs.isNull(1) ? 0 : rs.integer(1), false});
        }
        const RollNumbering given = MoveStudentsToClass(cnn, h->toClass, h->toSection, wishes);
        // A stored roll number may have been given to someone else since the deletion. The student
        // then gets another one, and her row must follow so that it agrees with Admission;
        // PrevRollno stays, as a later undo needs it.
        for (const RollNumberMove &m : given.moved)
            cnn.exec(QStringLiteral("UPDATE Promotiondetail SET Rollno = ? WHERE Sno = ? AND Admissionno = ?"),
                     {m.given, number, m.admissionNo});
        return rollNumbersMovedNote(QString::fromLatin1(kTakenRollNumbersMovedOn),
                                    given.moved);
    });
}

// Statements are separated by "::", and their order is fixed by promotionPrintParams: the two that
// take a number come first.
QString promotionPrintQueryList()
{
    return QStringLiteral("Select * From Promotion Where Sno = ?::Select * From Promotiondetail Where Sno = ?::"
                          "Select * From Class::Select * From [Section]::Select * From Class::Select * From [Section]::"
                          "Select * From Admission::Select * From MFBHF");
}

// One set of parameters for each of the first two statements of promotionPrintQueryList, in the
// same order; the others have no placeholder. Text that is no number becomes 0.
std::vector<db::Params> promotionPrintParams(const QString &numberText)
{
    const qint64 n = numberOf(numberText).value_or(0);
    return {db::Params{n}, db::Params{n}};
}

} // namespace raridi::students
