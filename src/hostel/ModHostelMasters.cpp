/*
 * Reads, checks, saves and deletes rows of the Hostal and Room tables, working from the texts of
 * the screens' boxes. A save hands its check and its writes as two callbacks to
 * masters::saveWithAudit, with a stampedRow built from the stamp the screen loaded; a deletion
 * hands a RowDelete and its recycle copy to masters::deleteWithAudit. The checks lean on the
 * exists and duplicate-name queries and stop at the first refusal. Numbers come in as text and
 * pass through db::val before they meet the database. addHostelReferences stands apart: it
 * registers the columns in which these numbers are used.
 */
#include "hostel/ModHostelMasters.h"

#include "common/AmountEntry.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"

namespace raridi::hostel {

using masters::EntryField;
using masters::Refusal;

namespace {

// A NULL column and a stored empty text both come out as an empty string. This also covers columns
// of a LEFT JOIN that found no row, such as the administrator's name.
QString textOrEmpty(const db::Recordset &rs, int i)
{
    return rs.isNull(i) ? QString() : rs.text(i);
}

// An amount that was never entered shows as a blank in the lists, so it can be told from a stored
// zero.
QString moneyOrEmpty(const db::Recordset &rs, int i)
{
    return rs.isNull(i) ? QString() : rs.money(i).toString();
}

// A whole number of the number box, for the bound parameters.
qint64 numberOf(const QString &text)
{
    // The cast to qint64 drops a fraction: 12.7 would give 12.
    return qint64(db::val(text.trimmed()));
}

// The words checkHostel passes to masters::checkNumberText: for a blank number, for zero and for
// one that is not valid. The order of the three matters.
const masters::NumberRefusals kHostelNumber{QStringLiteral("Please Enter Hostal No. !!!"),
                                            QStringLiteral("Hostal No. Cannot be Zero ???"),
                                            QStringLiteral("Please Enter A Valid No !!!")};
const masters::NumberRefusals kRoomNumber{QStringLiteral("Please Enter Room/Bed No. !!!"),
                                          QStringLiteral("Room/Bed No. Cannot be Zero ???"),
                                          QStringLiteral("Please Enter A Valid No !!!")};

} // namespace

// ---- hostels ------------------------------------------------------------------------------

bool hostelExists(db::Connection &cnn, const QString &numberText)
{
    // COUNT(*) gives one row even when nothing matches, so a missing hostel reads as 0 and there
    // is no empty result to handle.
    return cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Hostal WHERE Hostalno = ?"), {db::val(numberText.trimmed())})
               .toLongLong() > 0;
}

std::optional<HostelRecord> findHostel(db::Connection &cnn, const QString &numberText)
{
    // The LEFT JOIN keeps a hostel whose administrator is unset or has no Party row; an inner join
    // would make such a hostel look as if it were not stored. COALESCE turns a missing stamp into
    // 0.
    auto rs = cnn.query(QStringLiteral("SELECT h.Hostalname, h.Address1, h.Address2, h.Phone, h.Administrator, p.Pname, "
                                       "h.RoomCharges, COALESCE(h.Changestamp, 0) FROM Hostal h LEFT JOIN Party p ON p.Pcode = h.Administrator "
                                       "WHERE h.Hostalno = ?"),
                        {db::val(numberText.trimmed())});
    if (!rs.next())
        return std::nullopt;
    HostelRecord h;
    h.name = textOrEmpty(rs, 0);
    h.address1 = textOrEmpty(rs, 1);
    h.address2 = textOrEmpty(rs, 2);
    h.phone = textOrEmpty(rs, 3);
    // 0 stands for no administrator. The code can be set while administratorName is empty, when no
    // account has that code any more.
    h.administrator = rs.isNull(4) ? 0 : rs.integer(4);
    h.administratorName = textOrEmpty(rs, 5);
    // Left unset for NULL, so the caller can tell "no standard charge" from a charge of zero.
    if (!rs.isNull(6))
        h.roomCharges = rs.money(6);
    h.stamp = rs.integer(7);
    return h;
}

// Compares without regard to case or outer blanks: the stored name is trimmed in SQL, the typed
// one here. With "Main" stored as hostel 3, typing "main " for hostel 5 is a duplicate, but for
// hostel 3 it is not.
bool isDuplicateHostelName(db::Connection &cnn, const QString &name, const QString &numberText)
{
    const double number = db::val(numberText.trimmed());
    auto rs = cnn.query(QStringLiteral("SELECT Hostalno FROM Hostal WHERE upper(trim(Hostalname)) = upper(?)"),
                        {name.trimmed()});
    // The hostel's own row may be among the matches, so the loop reads on until it meets another
    // number or runs out of rows.
    while (rs.next())
        if (rs.number(0) != number)
            return true;
    return false;
}

std::vector<HostelRow> listHostels(db::Connection &cnn)
{
    std::vector<HostelRow> rows;
    auto rs = cnn.query(QStringLiteral("SELECT h.Hostalno, h.Hostalname, h.Address1, h.Address2, h.Phone, p.Pname, "
                                       "h.RoomCharges FROM Hostal h LEFT JOIN Party p ON p.Pcode = h.Administrator "
                                       "ORDER BY h.Hostalno"));
    // The values must stand in the order of HostelRow's fields. All of them are strings, so a
    // swapped pair would still compile and show under the wrong heading.
    while (rs.next())
        rows.push_back({rs.text(0), textOrEmpty(rs, 1), textOrEmpty(rs, 2), textOrEmpty(rs, 3), textOrEmpty(rs, 4),
                        textOrEmpty(rs, 5), moneyOrEmpty(rs, 6)});
    return rows;
}

// The number is checked first because the queries further down use it. Each refusal carries the
// EntryField it concerns, and only the first one found is returned.
std::optional<Refusal> checkHostel(db::Connection &cnn, const HostelEntry &e, bool isNew)
{
    if (auto refusal = masters::checkNumberText(e.number, kHostelNumber))
        return refusal;
    // Only a new hostel may not meet its own number in the table; for a correction the stored row
    // is expected.
    if (isNew && hostelExists(cnn, e.number))
        return masters::alreadySaved(e.number);
    if (e.name.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Hostal Name !!!"), EntryField::Name};
    if (isDuplicateHostelName(cnn, e.name, e.number))
        return Refusal{QStringLiteral("Duplicate Hostal Name Not Allowed ???"), EntryField::Name};
    QString why;
    // Parsed here only to learn whether the amount can be read; `why` receives the reason.
    // saveHostel parses the text again and relies on this having passed.
    if (!common::readAmount(e.roomCharges, &why))
        return Refusal{why, EntryField::Opening, true};
    return std::nullopt;
}

masters::SaveOutcome saveHostel(db::Connection &cnn, const HostelEntry &e, bool isNew)
{
    // The check goes in as a callback beside the writes instead of being run here beforehand. The
    // second callback returns whether a row was created. A new hostel passes no stamp, as no
    // stored row was loaded to compare with.
    return masters::saveWithAudit(cnn, QStringLiteral("Hostal"), e.number, [&] { return checkHostel(cnn, e, isNew); }, [&] {
        const qint64 number = numberOf(e.number);
        // Decided before the INSERT, because afterwards hostelExists would be true in either case.
        const bool created = isNew || !hostelExists(cnn, e.number);
        // Inserts the bare number only; the updates below fill the row, so a creation and a
        // correction share one path.
        if (created)
            cnn.exec(QStringLiteral("INSERT INTO Hostal (Hostalno) VALUES (?)"), {number});
        // A column name cannot be a bound parameter, so it is put into the SQL text. Pass only
        // literals as `field`; the value itself is bound.
        auto set = [&](const char *field, const db::Param &value) {
            cnn.exec(QStringLiteral("UPDATE Hostal SET %1 = ? WHERE Hostalno = ?").arg(QLatin1String(field)), {value, number});
        };
        set("Hostalname", e.name.trimmed());
        // As blank means "keep", emptying a box on the screen does not empty the stored column.
        // The same holds for the four fields that follow.
        if (!e.address1.trimmed().isEmpty())
            set("Address1", e.address1.trimmed());
        if (!e.address2.trimmed().isEmpty())
            set("Address2", e.address2.trimmed());
        if (!e.phone.trimmed().isEmpty())
            set("Phone", e.phone.trimmed());
        if (!e.administratorCode.trimmed().isEmpty())
            set("Administrator", numberOf(e.administratorCode));
        // The dereference needs a readable amount, which checkHostel has made sure of.
        if (!e.roomCharges.trimmed().isEmpty())
            set("RoomCharges", *common::readAmount(e.roomCharges));
        return created;
    }, masters::stampedRow(QStringLiteral("Hostal"), QStringLiteral("Hostalno"), QStringLiteral("Hostal"), e.number,
                           isNew ? std::nullopt : e.stamp));
}

masters::DeleteOutcome deleteHostel(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    // The recycle copy is filed under "HOSTEL MASTER" with the trimmed number, while the row
    // itself is looked up from numberText.
    masters::RowDelete row{QStringLiteral("Hostal"), QStringLiteral("Hostalno"), QStringLiteral("Hostal"),
                           QStringLiteral("Hostal"),
                           common::RecycleCopy{QStringLiteral("HOSTEL MASTER"), numberText.trimmed(),
                                               QStringLiteral("Hostalno"), 1, QStringLiteral("Hostal"), {}}};
    return masters::deleteWithAudit(cnn, row, numberText,
                                    masters::stampedRow(QStringLiteral("Hostal"), QStringLiteral("Hostalno"),
                                                        QStringLiteral("Hostal"), numberText, shownStamp));
}

// ---- rooms and beds -------------------------------------------------------------------------

bool roomExists(db::Connection &cnn, const QString &numberText)
{
    return cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Room WHERE Roomno = ?"), {db::val(numberText.trimmed())})
               .toLongLong() > 0;
}

std::optional<RoomRecord> findRoom(db::Connection &cnn, const QString &numberText)
{
    // The LEFT JOIN still finds a room whose hostel row is gone: `hostel` then holds the stored
    // number and hostelName is empty.
    auto rs = cnn.query(QStringLiteral("SELECT r.Roomname, r.Hostalno, h.Hostalname, r.Location, r.Charge, COALESCE(r.Changestamp, 0) FROM Room r "
                                       "LEFT JOIN Hostal h ON h.Hostalno = r.Hostalno WHERE r.Roomno = ?"),
                        {db::val(numberText.trimmed())});
    if (!rs.next())
        return std::nullopt;
    RoomRecord r;
    r.name = textOrEmpty(rs, 0);
    r.hostel = rs.isNull(1) ? 0 : rs.integer(1);
    r.hostelName = textOrEmpty(rs, 2);
    r.location = textOrEmpty(rs, 3);
    r.charge = rs.money(4);
    r.stamp = rs.integer(5);
    return r;
}

// The query has no condition on the hostel, so a room "101" in hostel 1 blocks a room "101" in
// hostel 2. The room's own row is passed over, as in isDuplicateHostelName.
bool isDuplicateRoomName(db::Connection &cnn, const QString &name, const QString &numberText)
{
    const double number = db::val(numberText.trimmed());
    auto rs = cnn.query(QStringLiteral("SELECT Roomno FROM Room WHERE upper(trim(Roomname)) = upper(?)"), {name.trimmed()});
    while (rs.next())
        if (rs.number(0) != number)
            return true;
    return false;
}

QString hostelName(db::Connection &cnn, qint64 hostel)
{
    // Callers may pass the 0 that stands for "no hostel"; it is answered without a query.
    if (hostel <= 0)
        return QString();
    // Without a matching row the value is invalid, and its toString() is the empty string.
    return cnn.scalar(QStringLiteral("SELECT Hostalname FROM Hostal WHERE Hostalno = ?"), {hostel}).toString();
}

QString roomName(db::Connection &cnn, qint64 room)
{
    if (room <= 0)
        return QString();
    return cnn.scalar(QStringLiteral("SELECT Roomname FROM Room WHERE Roomno = ?"), {room}).toString();
}

QString hostelRoomCharge(db::Connection &cnn, qint64 hostel)
{
    // Read through a recordset, so that a missing hostel can be told from a stored one and
    // answered with "0.00".
    auto rs = cnn.query(QStringLiteral("SELECT RoomCharges FROM Hostal WHERE Hostalno = ?"), {hostel});
    return rs.next() ? rs.money(0).toString() : QStringLiteral("0.00");
}

std::vector<RoomRow> listRooms(db::Connection &cnn)
{
    std::vector<RoomRow> rows;
    auto rs = cnn.query(QStringLiteral("SELECT r.Roomno, r.Roomname, h.Hostalname, r.Location, r.Charge FROM Room r "
                                       "LEFT JOIN Hostal h ON h.Hostalno = r.Hostalno ORDER BY r.Roomno"));
    while (rs.next())
        rows.push_back({rs.text(0), textOrEmpty(rs, 1), textOrEmpty(rs, 2), textOrEmpty(rs, 3), moneyOrEmpty(rs, 4)});
    return rows;
}

// Follows the order of checkHostel, but here the hostel and the charge are required too.
std::optional<Refusal> checkRoom(db::Connection &cnn, const RoomEntry &e, bool isNew)
{
    if (auto refusal = masters::checkNumberText(e.number, kRoomNumber))
        return refusal;
    if (isNew && roomExists(cnn, e.number))
        return masters::alreadySaved(e.number);
    if (e.name.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Room/Bed Name !!!"), EntryField::Name};
    if (isDuplicateRoomName(cnn, e.name, e.number))
        return Refusal{QStringLiteral("Duplicate Room/Bed Name Not Allowed ???"), EntryField::Name};
    if (e.hostelName.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Hostal Name !!!"), EntryField::Group};
    // A blank charge gets its own words before parsing, so the reason from readAmount appears only
    // for a text that was typed.
    if (e.charge.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Yearly Room/Bed Charge !!!"), EntryField::Opening};
    QString why;
    const auto charge = common::readAmount(e.charge, &why);
    if (!charge)
        return Refusal{why, EntryField::Opening, true};
    // A room must cost something, whereas checkHostel lets a standard charge of zero pass.
    if (charge->isZero())
        return Refusal{QStringLiteral("Yearly Room/Bed Charge Cannot Be Zero !!!"), EntryField::Opening};
    return std::nullopt;
}

masters::SaveOutcome saveRoom(db::Connection &cnn, const RoomEntry &e, bool isNew)
{
    return masters::saveWithAudit(cnn, QStringLiteral("Room"), e.number, [&] { return checkRoom(cnn, e, isNew); }, [&] {
        const qint64 number = numberOf(e.number);
        const bool created = isNew || !roomExists(cnn, e.number);
        if (created)
            cnn.exec(QStringLiteral("INSERT INTO Room (Roomno) VALUES (?)"), {number});
        // These three columns are required and go in one statement, a correction overwriting them
        // each time. Location is written apart because a blank one must leave the stored text
        // alone.
        cnn.exec(QStringLiteral("UPDATE Room SET Roomname = ?, Hostalno = ?, Charge = ? WHERE Roomno = ?"),
                 {e.name.trimmed(), numberOf(e.hostelCode), *common::readAmount(e.charge), number});
        if (!e.location.trimmed().isEmpty())
            cnn.exec(QStringLiteral("UPDATE Room SET Location = ? WHERE Roomno = ?"), {e.location.trimmed(), number});
        return created;
    }, masters::stampedRow(QStringLiteral("Room"), QStringLiteral("Roomno"), QStringLiteral("Room"), e.number,
                           isNew ? std::nullopt : e.stamp));
}

masters::DeleteOutcome deleteRoom(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    masters::RowDelete row{QStringLiteral("Room"), QStringLiteral("Roomno"), QStringLiteral("Room"),
                           QStringLiteral("Room/Bed"),
                           common::RecycleCopy{QStringLiteral("ROOM MASTER"), numberText.trimmed(),
                                               QStringLiteral("Roomno"), 1, QStringLiteral("Room"), {}}};
    return masters::deleteWithAudit(cnn, row, numberText,
                                    masters::stampedRow(QStringLiteral("Room"), QStringLiteral("Roomno"),
                                                        QStringLiteral("Room"), numberText, shownStamp));
}

void addHostelReferences()
{
    using common::addReference;
    // Each call names the master table and its key, then the table and column that use the number,
    // then the words for that use. A new table that stores a hostel or room number needs its own
    // entry here.
    addReference(QStringLiteral("Hostal"), QStringLiteral("Hostalno"), QStringLiteral("Room"), QStringLiteral("Hostalno"),
                 QStringLiteral("Room/Bed"));
    addReference(QStringLiteral("Hostal"), QStringLiteral("Hostalno"), QStringLiteral("Hostalstudent"),
                 QStringLiteral("Hostalno"), QStringLiteral("Hostal Allotment"));
    // Roomsdetail also keeps the stays that have ended, so a hostel that a pupil has since left by
    // transfer still counts as used.
    addReference(QStringLiteral("Hostal"), QStringLiteral("Hostalno"), QStringLiteral("Roomsdetail"),
                 QStringLiteral("Hostalno"), QStringLiteral("Hostal Allotment"));
    // A transfer stores both ends, the hostel moved to and the one moved from, so each column
    // needs an entry; the rooms below are treated alike.
    addReference(QStringLiteral("Hostal"), QStringLiteral("Hostalno"), QStringLiteral("RoomTransfer"),
                 QStringLiteral("ToHostal"), QStringLiteral("Room/Bed Transfer"));
    addReference(QStringLiteral("Hostal"), QStringLiteral("Hostalno"), QStringLiteral("RoomTransfer"),
                 QStringLiteral("FromHostal"), QStringLiteral("Room/Bed Transfer"));
    addReference(QStringLiteral("Room"), QStringLiteral("Roomno"), QStringLiteral("Hostalstudent"), QStringLiteral("Roomno"),
                 QStringLiteral("Hostal Allotment"));
    addReference(QStringLiteral("Room"), QStringLiteral("Roomno"), QStringLiteral("Roomsdetail"), QStringLiteral("Roomno"),
                 QStringLiteral("Hostal Allotment"));
    addReference(QStringLiteral("Room"), QStringLiteral("Roomno"), QStringLiteral("RoomTransfer"),
                 QStringLiteral("ToRoomno"), QStringLiteral("Room/Bed Transfer"));
    addReference(QStringLiteral("Room"), QStringLiteral("Roomno"), QStringLiteral("RoomTransfer"),
                 QStringLiteral("FromRoomno"), QStringLiteral("Room/Bed Transfer"));
    // The pupil while she holds a hostel place.
    addReference(QStringLiteral("Admission"), QStringLiteral("Admissionno"), QStringLiteral("Hostalstudent"),
                 QStringLiteral("Admissionno"), QStringLiteral("Hostal Allotment"));
    // Here the hostel is the user: an account that serves as a hostel's administrator counts as in
    // use.
    addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("Hostal"), QStringLiteral("Administrator"),
                 QStringLiteral("Hostal"));
}

} // namespace raridi::hostel
