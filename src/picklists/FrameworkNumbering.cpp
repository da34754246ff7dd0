/*
 * Finds a record number that no row holds and claims it with a row in XXX before giving it out.
 * The search compares counts of distinct numbers with the width of a range to close in on a gap,
 * and falls back to the highest number plus one. Claiming runs in a fixed order: look for a hold,
 * insert one, then check the table again, with the unique key settling a race between desktops.
 * Typed numbers and codes take the same path through a shared template. The XXX rows are the only
 * state the desktops share, so every path builds its key with reservationKey.
 */
#include "picklists/FrameworkNumbering.h"

#include "common/NumberReservation.h"
#include "picklists/PickSearch.h"
#include "platform/ComputerName.h"
#include "platform/RunLock.h"

#include <cmath>
#include <limits>
#include <set>

namespace raridi::picklists {

namespace {

QString thisComputer() { return platform::computerName().trimmed(); }

// Rounds to the nearest whole number, halves away from zero, so a value of 12.5 counts as 13.
qint64 wholeValue(const QString &text) { return qint64(std::llround(val(text))); }

struct Reservation {
    bool found = false;
    QString holder; // the desktop the row names
    bool ours = false;
};

// Turns the common look-up into a plain record. With no hold on the key, found and ours stay false
// and holder stays empty, so callers must test found before reading the others.
Reservation findReservation(db::Connection &cnn, const QString &key)
{
    Reservation r;
    if (auto h = common::findHold(cnn, key)) {
        r.found = true;
        r.holder = h->desktop;
        r.ours = h->ours();
    }
    return r;
}

// Writes a framework reservation row for this run, handed out as the common
// numbering's holds are; throws db::UniqueViolation when the key is taken.
void writeReservation(db::Connection &cnn, const QString &key, const QString &no,
                      const QString &table, const QString &holder)
{
    cnn.exec("INSERT INTO XXX (Sno, [No], [Name], CL, Runid) VALUES (?, ?, ?, ?, ?)",
             {key, no, table, holder, platform::runId()});
    common::NoteHoldHandedOut(cnn, key);
}

// Gives up a hold of this run (whichever numbering wrote it).
void dropOwnHold(db::Connection &cnn, const QString &key) { common::GiveUpOwnHold(cnn, key); }

// The day filter of the dated gap search: [day, next day) so that a date field that
// carries a time of day still counts for its day.
QString dayClause(const QString &dateField)
{
    return QString(" AND %1 >= ? AND %1 < ?").arg(dateField);
}

// The rows a gap search looks at: the whole table, or one day of it. where() and dayParams() test
// the same blank dateField, so the two placeholders and the two bound dates appear or vanish
// together; change one only with the other.
struct NumberSet {
    QString table;
    QString field;
    QString dateField; // blank: every row
    Date day;

    QString where() const { return dateField.trimmed().isEmpty() ? QString() : dayClause(dateField); }
    db::Params dayParams() const
    {
        if (dateField.trimmed().isEmpty())
            return {};
        return {day, day.addDays(1)};
    }
};

// The numbers of this table held in XXX: number -> present, and the exact keys.
struct TableReservations {
    std::set<qint64> numbers;
    std::set<QString> keys; // upper-case, trimmed
};

// The prefix comparison ignores case, and what follows the table name is read as a number: for
// table Groups, the key Groups12 puts 12 into numbers. The full key text is kept beside it because
// the last step of the gap search compares whole keys, not numbers.
TableReservations readReservations(db::Connection &cnn, const QString &table)
{
    TableReservations out;
    const QString name = table.trimmed();
    auto rs = cnn.query("SELECT Sno FROM XXX WHERE upper(substr(trim(Sno), 1, ?)) = upper(?)",
                        {int(name.size()), name});
    while (rs.next()) {
        const QString key = rs.text(0).trimmed();
        out.keys.insert(key.toUpper());
        out.numbers.insert(wholeValue(key.mid(name.size())));
    }
    return out;
}

// Counts distinct values because duplicates would hide a gap: 1, 2, 2, 4 are four rows over a
// range of four, yet only three numbers. The bounds are bound first and the day after them, in the
// order of the placeholders.
qint64 countDistinct(db::Connection &cnn, const NumberSet &s, qint64 lo, qint64 hi)
{
    db::Params p{lo, hi};
    for (auto &x : s.dayParams())
        p.push_back(x);
    return cnn.scalar(QString("SELECT COUNT(DISTINCT val(%1)) FROM %2 WHERE val(%1) >= ? AND val(%1) <= ?%3")
                          .arg(s.field, s.table, s.where()),
                      p)
        .toLongLong();
}

// Asks about the rows of the set only, day filter included, unlike IsNumberUsed, which looks at
// the whole table. The halving search needs this form so that its two counts cover the same rows.
bool inSet(db::Connection &cnn, const NumberSet &s, qint64 n)
{
    db::Params p{n};
    for (auto &x : s.dayParams())
        p.push_back(x);
    return cnn.scalar(QString("SELECT COUNT(*) FROM %2 WHERE val(%1) = ?%3").arg(s.field, s.table, s.where()), p)
               .toLongLong()
        > 0;
}

// Compares how many numbers are taken with how wide the range is, then halves the range toward a
// shortfall. It only reads; the number found is not held until the caller writes its reservation.
int gapSearch(db::Connection &cnn, const NumberSet &s)
{
    auto rs = cnn.query(QString("SELECT MIN(val(%1)), MAX(val(%1)), COUNT(*) FROM %2 WHERE 1 = 1%3")
                            .arg(s.field, s.table, s.where()),
                        s.dayParams());
    // An empty set has no range to search. The 0 sends nextReservedNumber on to the highest number
    // plus one.
    if (!rs.next() || rs.integer(2) == 0 || rs.isNull(0))
        return 0;
    qint64 lo = qint64(std::llround(rs.number(0)));
    qint64 hi = qint64(std::llround(rs.number(1)));
    qint64 size = hi - lo + 1;
    // As many distinct numbers as places means no gap, so the reservations need not be read.
    if (countDistinct(cnn, s, lo, hi) >= size)
        return 0;

    const TableReservations held = readReservations(cnn, s.table);
    // Reserved numbers that no row of the set has: they count as taken.
    auto reservedFree = [&](qint64 a, qint64 b) {
        qint64 n = 0;
        // A held number that also has a row is already in countDistinct; adding it again could
        // make a range with a gap look full.
        for (auto it = held.numbers.lower_bound(a); it != held.numbers.end() && *it <= b; ++it)
            if (!inSet(cnn, s, *it))
                ++n;
        return n;
    };
    // Each turn keeps the lower part if it has fewer taken numbers than places, else the upper
    // part. With 1, 2, 3, 5, 6, 7, 8 stored and none held, mid is 5 and 4 of 5 places are taken,
    // so hi becomes 5; then mid is 3 and 3 of 3 are taken, so lo becomes 3. The scan below tries 3
    // to 5 and returns 4. As mid stays in the kept part, the loop stops at four places or fewer.
    while (size > 4) {
        // half the size rounded to the nearest whole number, an exact half to the even one
        qint64 half = size / 2;
        if (size % 2 == 1 && half % 2 == 1)
            ++half;
        const qint64 mid = lo + half;
        const qint64 n = countDistinct(cnn, s, lo, mid) + reservedFree(lo, mid);
        if (n != mid - lo + 1)
            hi = mid;
        else
            lo = mid;
        size = hi - lo + 1;
    }
    for (qint64 i = lo; i <= hi; ++i) {
        // Stored values may be zero, negative or wider than int; such numbers are not handed out,
        // and the cast below needs the upper limit.
        if (i <= 0 || i > std::numeric_limits<int>::max())
            continue;
        // This check covers the whole table even in a dated search, so a number stored under
        // another day, which counted as a gap while halving, is refused here.
        if (IsNumberUsed(i, s.field, s.table, cnn))
            continue;
        if (held.keys.count(reservationKey(s.table, QString::number(i)).trimmed().toUpper()))
            continue;
        return int(i);
    }
    return 0;
}

qint64 highestNumber(db::Connection &cnn, const QString &field, const QString &table)
{
    const QVariant v = cnn.scalar(QString("SELECT MAX(val(%1)) FROM %2").arg(field, table));
    // MAX over no rows is null; the 0 makes 1 the first number of an empty table.
    if (!v.isValid() || v.isNull())
        return 0;
    return qint64(std::llround(v.toDouble()));
}

} // namespace

QString reservationKey(const QString &table, const QString &number) { return table + number; }

bool IsNumberUsed(qint64 number, const QString &numberField, const QString &table, db::Connection &cnn)
{
    return cnn.scalar(QString("SELECT COUNT(*) FROM %1 WHERE val(%2) = ?").arg(table, numberField), {number})
               .toLongLong()
        > 0;
}

// The cast to text lets a numeric column be compared with the typed text too.
bool IsValueUsed(const QString &value, const QString &field, const QString &table, db::Connection &cnn)
{
    return cnn.scalar(QString("SELECT COUNT(*) FROM %1 WHERE upper(CAST(%2 AS VARCHAR(255))) = upper(?)")
                          .arg(table, field),
                      {value})
               .toLongLong()
        > 0;
}

int FindFreeNumberInGaps(const QString &numberField, const QString &table, db::Connection &cnn)
{
    return gapSearch(cnn, NumberSet{table, numberField, QString(), Date()});
}

int FindFreeNumberOnDate(const Date &documentDate, const QString &dateField, const QString &numberField,
                         const QString &table, db::Connection &cnn)
{
    if (documentDate.isNull())
        return 0;
    return gapSearch(cnn, NumberSet{table, numberField, dateField, documentDate});
}

namespace {
int nextReservedNumber(const QString &numberField, const QString &table, db::Connection &cnn, Date *documentDate,
                       const QString &dateField, bool &writing);
} // namespace

// The writing flag is passed by reference so that it outlives the exception: it tells the handler
// whether the insert or some read was under way. The old failure note is cleared first, and the
// exception goes on to the caller after the new one is noted.
int GetNextReservedNumber(const QString &numberField, const QString &table, db::Connection &cnn,
                          Date *documentDate, const QString &dateField)
{
    common::noteReservationFailure(QString());
    bool writing = false;
    try {
        return nextReservedNumber(numberField, table, cnn, documentDate, dateField, writing);
    } catch (const db::Error &e) {
        // What could not be done, for the screen to say: a hold not written, or a number
        // (the highest, a gap, a hold) not read; a lost connection is always the latter.
        const bool lost = dynamic_cast<const db::ConnectionLost *>(&e) != nullptr;
        common::noteReservationFailure(
            e, writing && !lost ? common::ReservationFailure::NotWritten : common::ReservationFailure::NotRead, cnn);
        throw;
    }
}

namespace {
int nextReservedNumber(const QString &numberField, const QString &table, db::Connection &cnn, Date *documentDate,
                       const QString &dateField, bool &writing)
{
    const QString me = thisComputer();
    qint64 candidate = 0;
    // With a date field the search day is the later of the document's date and the table's latest
    // date. A missing document date takes the latest one; if the table has none either, the day
    // stays null, the dated search answers 0 and numbering goes on from the top.
    if (!dateField.trimmed().isEmpty()) {
        Date doc = documentDate ? *documentDate : Date();
        auto rs = cnn.query(QString("SELECT MAX(%1) FROM %2").arg(dateField, table));
        if (rs.next() && !rs.isNull(0)) {
            const Date latest = rs.date(0);
            if (!latest.isNull() && (doc.isNull() || latest > doc)) {
                doc = latest;
                if (documentDate)
                    *documentDate = doc;
            }
        }
        candidate = FindFreeNumberOnDate(doc, dateField, numberField, table, cnn);
    } else {
        candidate = FindFreeNumberInGaps(numberField, table, cnn);
    }
    bool fromTop = false;
    if (candidate == 0) {
        candidate = highestNumber(cnn, numberField, table) + 1;
        fromTop = true;
    }

    // Ends by returning a held number or by throwing. A gap that fails is not searched for again:
    // the next candidate is the highest number plus one, and from there it counts upward. If gap 3
    // is lost while 9 is the highest, 10 is tried next, then 11.
    for (;;) {
        if (candidate > std::numeric_limits<int>::max()) {
            writing = true; // nothing unread: no number is left to hold
            throw db::Error(QString("No free number is left in %1.").arg(table));
        }
        const QString key = reservationKey(table, QString::number(candidate));
        if (!findReservation(cnn, key).found) {
            bool held = false;
            try {
                // Set only around the insert. Any error other than a duplicate key leaves it true,
                // and the failure is then noted as a hold not written, unless the connection was
                // lost.
                writing = true;
                writeReservation(cnn, key, QString::number(candidate), table, me);
                writing = false;
                held = true;
            } catch (const db::UniqueViolation &) {
                // another desktop wrote the key first
                writing = false;
            }
            // Held first, checked after: a record saved under the number a moment
            // before the hold is seen here, and the number is given up again.
            if (held) {
                if (!IsNumberUsed(candidate, numberField, table, cnn))
                    return int(candidate);
                dropOwnHold(cnn, key);
            }
        }
        // next candidate
        if (!fromTop) {
            candidate = highestNumber(cnn, numberField, table) + 1;
            fromTop = true;
        } else {
            ++candidate;
            // Passes over a run of held numbers without trying an insert for each; the look-up at
            // the top of the loop still checks the one it stops at.
            while (findReservation(cnn, reservationKey(table, QString::number(candidate))).found)
                ++candidate;
        }
    }
}

} // namespace

namespace {
// This desktop holds the typed value, unless a hold on it exists already or a stored
// row has it (`used`); false only when the hold cannot be written.
template <class Used>
bool holdTyped(const QString &typed, const QString &table, db::Connection &cnn, Used used)
{
    common::noteReservationFailure(QString());
    const QString key = reservationKey(table, typed);
    if (findReservation(cnn, key).found)
        return true;
    if (used())
        return true;
    try {
        writeReservation(cnn, key, typed, table, thisComputer());
    } catch (const db::UniqueViolation &) {
        return true; // another desktop holds it since the look-up
    } catch (const db::Error &e) {
        common::noteReservationFailure(e, common::ReservationFailure::NotWritten, cnn); // the screen tells why
        return false;
    }
    // The value may have been saved between the first check and the insert. The stored row then
    // protects it, so the hold goes and the answer is still true.
    if (used())
        dropOwnHold(cnn, key);
    return true;
}
} // namespace

bool ReserveTypedNumber(const QString &typed, const QString &numberField, const QString &table,
                        db::Connection &cnn)
{
    if (val(typed) <= 0)
        return true;
    return holdTyped(typed, table, cnn, [&] { return IsNumberUsed(wholeValue(typed), numberField, table, cnn); });
}

bool ReserveTypedCode(const QString &typed, const QString &codeField, const QString &table,
                      db::Connection &cnn)
{
    if (typed.trimmed().isEmpty())
        return true;
    return holdTyped(typed, table, cnn, [&] { return IsValueUsed(typed, codeField, table, cnn); });
}

namespace {
bool checkElsewhere(const QString &typed, bool exists, const QString &table, db::Connection &cnn,
                    QString *holder)
{
    common::noteReservationFailure(QString());
    // A stored record comes before any reservation, so a hold on an existing number raises no
    // objection.
    if (exists)
        return true;
    const Reservation r = findReservation(cnn, reservationKey(table, typed));
    if (!r.found)
        return true;
    if (!r.ours) {
        if (holder)
            *holder = r.holder;
        return false;
    }
    return true;
}
} // namespace

bool CheckNumberReservedElsewhere(const QString &typed, const QString &numberField, const QString &,
                                  const QString &table, db::Connection &cnn, QString *holder)
{
    if (val(typed) <= 0)
        return true;
    return checkElsewhere(typed, IsNumberUsed(wholeValue(typed), numberField, table, cnn), table, cnn, holder);
}

bool CheckCodeReservedElsewhere(const QString &typed, const QString &codeField, const QString &,
                                const QString &table, db::Connection &cnn, QString *holder)
{
    if (typed.trimmed().isEmpty())
        return true;
    return checkElsewhere(typed, IsValueUsed(typed, codeField, table, cnn), table, cnn, holder);
}

void ReleaseNumberReservation(const QString &number, QString &lastReserved, const QString &,
                              const QString &, const QString &table, db::Connection &cnn)
{
    // Retired numbers name no run, so no release removes them.
    dropOwnHold(cnn, reservationKey(table, lastReserved));
    lastReserved = number;
}

void RetireNumber(const QString &number, const QString &numberField, const QString &table,
                  db::Connection &cnn)
{
    if (number.trimmed().isEmpty())
        return;
    const QString key = reservationKey(table, number.trimmed());
    // Sno is unique, so any hold on the key, whichever run wrote it, must go before the permanent
    // row can be inserted. The transaction keeps both steps together; a failed insert must not
    // leave the number without a row.
    db::Transaction tx(cnn);
    cnn.exec("DELETE FROM XXX WHERE upper(trim(Sno)) = upper(?)", {key});
    cnn.exec("INSERT INTO XXX (Sno, [No], [Name], CL, Tblname, Fldname, fldvalue, Cn) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {key, number.trimmed(), table, QString(RetiredHolder), table, numberField, number.trimmed(),
              QString(RetiredHolder)});
    tx.commit();
}

} // namespace raridi::picklists
