/*
 * Reads, checks, saves and deletes buses, each one a Busmaster row plus the Busdetail route rows
 * under the same Busserialno. The windows pass in the texts of their boxes. findBus hands out the
 * bus with its stamp, and saveBus and deleteBus take that stamp back, so that a bus changed
 * meanwhile is refused. saveBus gives its check and its writes to masters::saveWithAudit, and
 * deleteBus works inside masters::deleteInTransaction. A stored bus's own row is taken before its
 * route is touched, so two desktops on one bus queue up there.
 */
#include "transport/ModBusmaster.h"

#include "common/AmountEntry.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"
#include "masters/DocumentDelete.h"
#include "masters/InUseRefusal.h"

namespace raridi::transport {

using masters::EntryField;
using masters::Refusal;

namespace {

// A LEFT JOIN gives null where the joined row is missing, and a column may itself hold null; both
// become an empty text.
QString textOrEmpty(const db::Recordset &rs, int i)
{
    return rs.isNull(i) ? QString() : rs.text(i);
}

} // namespace

// The LEFT JOIN keeps a stop whose Busstop row is gone: it stays at its place in the route, with
// an empty name.
std::vector<RouteStop> busRoute(db::Connection &cnn, qint64 bus)
{
    std::vector<RouteStop> route;
    auto rs = cnn.query(QStringLiteral("SELECT d.Busstop, s.Busstop FROM Busdetail d LEFT JOIN Busstop s ON s.Busstopno = "
                                       "d.Busstop WHERE d.Busserialno = ? ORDER BY d.Seqno"),
                        {bus});
    while (rs.next())
        route.push_back({rs.integer(0), textOrEmpty(rs, 1)});
    return route;
}

bool busExists(db::Connection &cnn, const QString &numberText)
{
    return cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Busmaster WHERE Busserialno = ?"), {db::val(numberText.trimmed())})
               .toLongLong() > 0;
}

std::optional<BusRecord> findBus(db::Connection &cnn, const QString &numberText)
{
    const double number = db::val(numberText.trimmed());
    // The route and the bus row come from two queries, so a snapshot makes both show the same
    // moment. Inside a transaction none is opened, and the reads simply run as part of it.
    std::optional<db::ReadSnapshot> moment;
    if (!cnn.inTransaction())
        moment.emplace(cnn);
    BusRecord b;
    b.route = busRoute(cnn, qint64(number));
    auto rs = cnn.query(QStringLiteral("SELECT m.Busno, m.Driver, p.Pname, m.Dlno, m.Seats, m.Nstop, "
                                       "COALESCE(m.Changestamp, 0) FROM Busmaster m "
                                       "LEFT JOIN Party p ON p.Pcode = m.Driver WHERE m.Busserialno = ?"),
                        {number});
    // Route rows alone still give a record: with stops stored for number 5 but no bus 5, the
    // caller gets that route, `stored` false and the other fields at their defaults.
    if (!rs.next())
        return b.route.empty() ? std::nullopt : std::optional<BusRecord>(b);
    b.busNo = textOrEmpty(rs, 0);
    b.driver = rs.isNull(1) ? 0 : rs.integer(1);
    b.driverName = textOrEmpty(rs, 2);
    b.dlNo = textOrEmpty(rs, 3);
    b.seats = textOrEmpty(rs, 4);
    b.nstop = textOrEmpty(rs, 5);
    b.stamp = rs.integer(6);
    b.stored = true;
    return b;
}

std::vector<BusRow> listBuses(db::Connection &cnn)
{
    std::vector<BusRow> rows;
    auto rs = cnn.query(QStringLiteral("SELECT m.Busserialno, m.Busno, p.Pname, m.Dlno, m.Seats, m.Nstop FROM Busmaster m "
                                       "LEFT JOIN Party p ON p.Pcode = m.Driver ORDER BY m.Busserialno"));
    while (rs.next())
        rows.push_back({rs.text(0), textOrEmpty(rs, 1), textOrEmpty(rs, 2), textOrEmpty(rs, 3), textOrEmpty(rs, 4),
                        textOrEmpty(rs, 5)});
    return rows;
}

// The bus's own number is passed over, so bus 3 may be saved under its unchanged name, while bus 5
// with that name makes it a duplicate. Both sides are trimmed and upper-cased. The loop goes on
// past the bus's own row because another match may follow it.
bool isDuplicateBusName(db::Connection &cnn, const QString &name, const QString &numberText)
{
    const double number = db::val(numberText.trimmed());
    auto rs = cnn.query(QStringLiteral("SELECT Busserialno FROM Busmaster WHERE upper(trim(Busno)) = upper(?)"),
                        {name.trimmed()});
    while (rs.next())
        if (rs.number(0) != number)
            return true;
    return false;
}

namespace {
// The bus as its screen showed it ("Bus No. 3"), for the save's and the delete's guard.
masters::StampedRow busRow(const QString &numberText, std::optional<qint64> shownStamp)
{
    return masters::stampedRow(QStringLiteral("Busmaster"), QStringLiteral("Busserialno"), QStringLiteral("Bus"), numberText,
                               shownStamp);
}

// The stored bus taken for a change before its route is read (db::takeForChange).
bool takeBus(db::Connection &cnn, qint64 number)
{
    return db::takeForChange(cnn, QStringLiteral("Busmaster"), QStringLiteral("Busserialno"),
                             QStringLiteral("Busserialno = ?"), {number});
}
} // namespace

// The first failed check ends the run, and its EntryField says which box is meant. The number's
// text comes first, so that the look-ups by number further down work on a valid one.
std::optional<Refusal> checkBus(db::Connection &cnn, const BusEntry &e, bool isNew)
{
    if (auto refusal = masters::checkNumberText(e.number, {QStringLiteral("Please Enter Bus Serial No. !!!"),
                                                           QStringLiteral("Bus Serial No. Cannot be Zero ???"),
                                                           QStringLiteral("Please Enter A Valid Serial No. !!!")}))
        return refusal;
    // Only a new bus is refused for a number in use; for a stored bus that row is the one to be
    // written.
    if (isNew && busExists(cnn, e.number))
        return masters::alreadySaved(e.number);
    if (e.busNo.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Bus Name/No. !!!"), EntryField::Name};
    if (e.seats.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Bus Capacity !!!"), EntryField::Opening};
    if (QString why; !common::readCount(e.seats, &why))
        return Refusal{common::boxRefusal(QStringLiteral("Capacity"), why), EntryField::Opening};
    if (e.route.empty())
        return Refusal{QStringLiteral("Please Enter Bus Stops !!!"), EntryField::Group};
    if (isDuplicateBusName(cnn, e.busNo, e.number))
        return Refusal{QStringLiteral("Duplicate Bus Name/No. Not Allowed ???"), EntryField::Name};
    return std::nullopt;
}

masters::SaveOutcome saveBus(db::Connection &cnn, const BusEntry &e, bool isNew)
{
    const auto check = [&]() -> std::optional<Refusal> {
        // A stored bus is taken before its route is read or written: one deleted on another
        // desktop meanwhile is refused, never made again (with the stamp its screen showed,
        // by the guard of the save, in the shared words).
        const auto number = masters::parseMasterCode(e.number);
        // A number that does not parse skips the taking and goes on to checkBus, which refuses it
        // with the proper message.
        if (!isNew && !e.stamp && number && !takeBus(cnn, *number))
            return Refusal{QStringLiteral("Bus %1 was deleted on another desktop meanwhile ???").arg(*number),
                           EntryField::Code};
        return checkBus(cnn, e, isNew);
    };
    return masters::saveWithAudit(cnn, QStringLiteral("Bus Master"), e.number, check, [&] {
        // This dereference, and the one of readCount below, rely on checkBus having accepted the
        // same texts; a check loosened there would leave them without a value.
        const qint64 number = *masters::parseMasterCode(e.number);
        // The old route goes first, then the stops are numbered from 1 in list order: stops 7, 4,
        // 9 get Seqno 1, 2, 3. The delete also clears route rows left under a number that had no
        // bus.
        cnn.exec(QStringLiteral("DELETE FROM Busdetail WHERE Busserialno = ?"), {number});
        int seq = 0;
        for (qint64 stop : e.route)
            cnn.exec(QStringLiteral("INSERT INTO Busdetail (Busserialno, Seqno, Busstop) VALUES (?, ?, ?)"),
                     {number, ++seq, stop});
        // A new bus first gets a row with nothing but its number, so that the same updates below
        // fill new and stored buses alike.
        const bool created = isNew || !busExists(cnn, e.number);
        if (created)
            cnn.exec(QStringLiteral("INSERT INTO Busmaster (Busserialno) VALUES (?)"), {number});
        // A box left empty keeps what is stored.
        auto set = [&](const char *field, const db::Param &value) {
            // Only the column name, a literal from the calls below, goes into the statement's
            // text; the value and the number are bound.
            cnn.exec(QStringLiteral("UPDATE Busmaster SET %1 = ? WHERE Busserialno = ?").arg(QLatin1String(field)),
                     {value, number});
        };
        set("Busno", e.busNo.trimmed());
        if (!e.driverCode.trimmed().isEmpty())
            set("Driver", qint64(db::val(e.driverCode)));
        if (!e.dlNo.trimmed().isEmpty())
            set("Dlno", e.dlNo.trimmed());
        if (!e.seats.trimmed().isEmpty())
            set("Seats", *common::readCount(e.seats));
        set("Nstop", qint64(e.route.size()));
        return created;
    }, busRow(e.number, isNew ? std::nullopt : e.stamp));
}

masters::DeleteOutcome deleteBus(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    const QString number = numberText.trimmed();
    return masters::deleteInTransaction<masters::DeleteOutcome>(cnn, [&](masters::DeleteOutcome &out) {
        // The stored bus first, as its screen showed it, then its route: a second desktop on
        // the same bus waits here.
        if (auto why = masters::refusalUnlessAsShown(cnn, busRow(numberText, shownStamp))) {
            out = {masters::DeleteOutcome::InUse, *why};
            return false;
        }
        // Taking the row also tells whether there is one. Without it the in-use check, the recycle
        // copy and the log are skipped, but the route rows are still cleared.
        const bool exists = takeBus(cnn, qint64(db::val(number)));
        if (exists) {
            // A bus service counts as a use (registerTransportReferences). The bus's own route is
            // not registered as one, so it does not block the deletion but goes with the bus.
            if (masters::refusedInUse(cnn, out, QStringLiteral("Busmaster"), number, QStringLiteral("Bus")))
                return false;
            // The copy has to be made while the bus and its route are still stored, hence before
            // both deletes.
            common::SaveToRecycleBin(cnn, {QStringLiteral("BUS MASTER"), number, QStringLiteral("Busserialno"), 1,
                                           QStringLiteral("Busmaster"),
                                           {{QStringLiteral("Busdetail"), QStringLiteral("Busserialno"), 1, QString()}}});
        }
        cnn.exec(QStringLiteral("DELETE FROM Busdetail WHERE Busserialno = ?"), {db::val(number)});
        if (exists) {
            cnn.exec(QStringLiteral("DELETE FROM Busmaster WHERE Busserialno = ?"), {db::val(number)});
            common::WriteUserLog(cnn, QStringLiteral("Bus Master"), number, common::UserLogAction::Deleted);
        }
        // The status speaks of the bus row alone: a number with only route rows ends as NotFound,
        // although those rows were removed.
        out.status = exists ? masters::DeleteOutcome::Deleted : masters::DeleteOutcome::NotFound;
        return true;
    });
}

} // namespace raridi::transport
