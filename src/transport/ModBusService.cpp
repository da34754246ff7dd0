/*
 * Checks, stores and deletes the rows of Busstudent and reads what the bus service screens show
 * beside them. The boxes' texts come in unparsed. A save hands saveWithAudit a check and a write:
 * the check takes a loaded service by its stamp, tests the texts, then takes the student, stop and
 * bus, and the write parses the same texts again without testing them, so it relies on the check
 * having passed. A deletion that brings a stamp goes through the same stamp test. The remaining
 * functions only read, or build the SQL text of a pick list.
 */
#include "transport/ModBusService.h"

#include "common/AmountEntry.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "db/TakeForChange.h"
#include "masters/RowReading.h"

namespace raridi::transport {

using masters::EntryField;
using masters::Refusal;

// Slashes and underscores are dropped before the test, so "__/__/____" is as blank as an empty
// text, while "1_/__/____" is not blank and has to pass as a date.
bool dateBlank(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    return t.trimmed().isEmpty();
}

// Gives an invalid QDate for a text that is no real day, such as "31/02/2024", and for a blank one
// too. Callers that word the two cases differently ask dateBlank first.
QDate dateOf(const QString &text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// The LEFT JOINs keep a service readable when its student, stop or bus row is gone: the codes come
// from Busstudent itself, only the names are then null. A row that was never stamped reads as
// stamp 0.
std::optional<ServiceRecord> findService(db::Connection &cnn, const QString &numberText)
{
    auto rs = cnn.query(QStringLiteral("SELECT b.Sdate, b.Admissionno, a.Studentname, b.Busstop, s.Busstop, b.Busserialno, "
                                       "m.Busno, b.Charge, b.Fromdate, b.Todate, b.Status, COALESCE(b.Changestamp, 0) "
                                       "FROM Busstudent b "
                                       "LEFT JOIN Admission a ON a.Admissionno = b.Admissionno "
                                       "LEFT JOIN Busstop s ON s.Busstopno = b.Busstop "
                                       "LEFT JOIN Busmaster m ON m.Busserialno = b.Busserialno WHERE b.Sno = ?"),
                        {db::val(numberText.trimmed())});
    if (!rs.next())
        return std::nullopt;
    ServiceRecord r;
    r.recordDate = rs.date(0).qdate();
    // Fills columns 1 to 7 in the order of the arguments, and the reads below go on at 8 by
    // position. A column added to the SELECT anywhere but at its end shifts them all.
    masters::readFieldsFrom(rs, 1, r.admissionNo, r.studentName, r.stop, r.stopName, r.bus, r.busName, r.charge);
    r.fromDate = rs.date(8).qdate();
    r.toDate = rs.date(9).qdate();
    // A null Status reads as running; only a stored 0 means stopped.
    r.running = rs.isNull(10) || rs.integer(10) != 0;
    r.stamp = rs.integer(11);
    return r;
}

qint64 firstServiceOf(db::Connection &cnn, qint64 admissionNo)
{
    auto rs = cnn.query(QStringLiteral("SELECT Sno FROM Busstudent WHERE Admissionno = ? ORDER BY Sno"), {admissionNo});
    return rs.next() ? rs.integer(0) : 0;
}

// Returns the first refusal only, so the order of the tests decides what the user is told first.
// The field names are those of the common master entry: here Reason is the student, Group the
// stop, State the bus and Opening the fee. Outside a transaction only the entry and the number's
// being free are tested; the masters are not taken.
std::optional<Refusal> checkService(db::Connection &cnn, const ServiceEntry &e, bool isNew)
{
    if (auto refusal = masters::checkNumberText(e.number, {QStringLiteral("Please Enter A Valid Serial No. !!!"),
                                                           QStringLiteral("Serial No. Cannot be Zero"),
                                                           QStringLiteral("Please Enter A Valid Serial No. !!!")}))
        return refusal;
    if (isNew && findService(cnn, e.number))
        return masters::alreadySaved(e.number);
    // The student is judged by the admission number, while the stop and the bus are judged here by
    // their names. Their codes are first used when the masters are taken below.
    if (db::val(e.admissionNo) <= 0)
        return Refusal{QStringLiteral("Please Enter Student Name !!!"), EntryField::Reason};
    if (e.stopName.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Bus Stop Name !!!"), EntryField::Group};
    if (e.busName.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Bus No./Name !!!"), EntryField::State};
    // Blank is tested before valid because dateOf answers both with an invalid date, and the two
    // need different messages.
    if (dateBlank(e.fromDate))
        return Refusal{QStringLiteral("Please Enter Service Start Date !!!"), EntryField::FromDate};
    if (!dateOf(e.fromDate).isValid())
        return Refusal{QStringLiteral("Not A Valid date ???"), EntryField::FromDate};
    // The record date may stay blank, as the save then leaves the stored one alone; only a date
    // that was typed has to be valid.
    if (!dateBlank(e.recordDate) && !dateOf(e.recordDate).isValid())
        return Refusal{QStringLiteral("Not A Valid date ???"), EntryField::Date};
    if (e.charge.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Student Transport Fee !!!"), EntryField::Opening};
    QString why;
    // readAmount gives nothing for a text it cannot read and puts the reason in why, which becomes
    // the refusal's message. The zero test must come after this one, since it looks into the
    // amount.
    const auto charge = common::readAmount(e.charge, &why);
    if (!charge)
        return Refusal{why, EntryField::Opening, true};
    if (charge->isZero())
        return Refusal{QStringLiteral("Transport Fee Cannot Be Zero !!!"), EntryField::Opening};
    // The end date is looked at only when the service is stopped. For a running one the box may
    // hold anything, because the save does not write it.
    if (!e.running) {
        if (dateBlank(e.toDate))
            return Refusal{QStringLiteral("Please Enter End Date ???"), EntryField::ToDate, true};
        if (!dateOf(e.toDate).isValid())
            return Refusal{QStringLiteral("Not A Valid date ???"), EntryField::ToDate};
    }
    // Inside the save, the pupil, the bus and the stop it names are taken: one deleted on
    // another desktop (since the screen listed it, or at this moment) is refused, and the
    // pupil's deletion waits for this save and then finds her service.
    if (cnn.inTransaction()) {
        const QString student = e.studentName.trimmed().isEmpty() ? e.admissionNo.trimmed() : e.studentName.trimmed();
        if (auto gone = common::takeMastersForUse(cnn, {{QStringLiteral("Admission"), QStringLiteral("Admissionno"),
                                                         qint64(db::val(e.admissionNo)), QStringLiteral("Student"), student}}))
            return Refusal{*gone, EntryField::Reason};
        if (auto gone = common::takeMastersForUse(cnn, {{QStringLiteral("Busstop"), QStringLiteral("Busstopno"),
                                                         qint64(db::val(e.stopCode)), QStringLiteral("Bus Stop"), e.stopName}}))
            return Refusal{*gone, EntryField::Group};
        if (auto gone = common::takeMastersForUse(cnn, {{QStringLiteral("Busmaster"), QStringLiteral("Busserialno"),
                                                         qint64(db::val(e.busCode)), QStringLiteral("Bus"), e.busName}}))
            return Refusal{*gone, EntryField::State};
    }
    return std::nullopt;
}

namespace {

// The stored service a screen loaded, taken for its correction or deletion: the refusal
// unless it is stored still as the screen showed it (db::takeAsShown). Inside a transaction.
std::optional<QString> shownServiceRefusal(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    // A number that cannot be parsed is no refusal here. In a save, checkService comes next and
    // words that refusal itself.
    const std::optional<qint64> number = masters::parseMasterCode(numberText);
    if (!number)
        return std::nullopt;
    return db::refusalUnlessAsShown(cnn, QStringLiteral("Busstudent"), QStringLiteral("Sno"), *number, shownStamp,
                                    QStringLiteral("Bus Service %1").arg(*number));
}

} // namespace

masters::SaveOutcome saveService(db::Connection &cnn, const ServiceEntry &e, bool isNew)
{
    // A correction takes only the service its screen loaded, before the checks read it.
    const auto check = [&]() -> std::optional<Refusal> {
        // A new service has no loaded row to compare with, so the stamp test is left out and
        // checkService looks for a number already in use instead.
        if (!isNew)
            if (auto why = shownServiceRefusal(cnn, e.number, e.stamp))
                return Refusal{*why};
        return checkService(cnn, e, isNew);
    };
    return masters::saveWithAudit(cnn, QStringLiteral("Bus Service"), e.number, check, [&] {
        // Dereferenced without a test: the check has already refused a text that is no valid
        // number.
        const qint64 number = *masters::parseMasterCode(e.number);
        // Also true for a correction that finds no row under its number, since the UPDATEs below
        // would change nothing without one. The flag is returned to tell a creation from a
        // correction.
        const bool created = isNew || !findService(cnn, e.number);
        // Only the key is inserted. The values follow in the UPDATE that new and corrected
        // services share, so a new column needs adding in one place.
        if (created)
            cnn.exec(QStringLiteral("INSERT INTO Busstudent (Sno) VALUES (?)"), {number});
        // The charge and the start date are parsed again from the texts the check accepted, so
        // neither can be empty or invalid here. Sdate and Todate are left out because each is
        // written only under its own condition.
        cnn.exec(QStringLiteral("UPDATE Busstudent SET Admissionno = ?, Busstop = ?, Busserialno = ?, Charge = ?, "
                                "Fromdate = ?, Status = ? WHERE Sno = ?"),
                 {qint64(db::val(e.admissionNo)), qint64(db::val(e.stopCode)), qint64(db::val(e.busCode)),
                  *common::readAmount(e.charge), Date(dateOf(e.fromDate)), e.running ? 1 : 0, number});
        if (!dateBlank(e.recordDate))
            cnn.exec(QStringLiteral("UPDATE Busstudent SET Sdate = ? WHERE Sno = ?"), {Date(dateOf(e.recordDate)), number});
        if (!e.running)
            cnn.exec(QStringLiteral("UPDATE Busstudent SET Todate = ? WHERE Sno = ?"), {Date(dateOf(e.toDate)), number});
        // Renews the stamp in the same transaction as the values. A screen that still holds the
        // former stamp is then refused when it saves or deletes this service.
        db::stampChange(cnn, QStringLiteral("Busstudent"), QStringLiteral("Sno = ?"), {number});
        return created;
    });
}

masters::DeleteOutcome deleteService(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    // Describes the row to delete and its recycle bin copy once, for both ways of deleting below.
    const masters::RowDelete row{QStringLiteral("Busstudent"), QStringLiteral("Sno"), QStringLiteral("Bus Service"), QString(),
                                 common::RecycleCopy{QStringLiteral("BUS SERVICE"), numberText.trimmed(),
                                                     QStringLiteral("Sno"), 1, QStringLiteral("Busstudent"), {}}};
    // Without a stamp the deletion takes whatever service is stored under the number.
    if (!shownStamp)
        return masters::deleteWithAudit(cnn, row, numberText);
    // A screen's deletion takes only the service it loaded.
    return masters::deleteAsShown(
        cnn, [&] { return shownServiceRefusal(cnn, numberText, shownStamp); },
        [&] { return masters::deleteWithAudit(cnn, row, numberText); });
}

QString stopCharge(db::Connection &cnn, qint64 stop)
{
    auto rs = cnn.query(QStringLiteral("SELECT Charge FROM Busstop WHERE Busstopno = ?"), {stop});
    // A missing stop goes through the same formatting as a real charge, so the box gets one form
    // of text either way.
    return rs.next() ? rs.money(0).toString() : Money().toString();
}

// Only builds the text; the caller runs it. The IN subquery lists a bus once even when its route
// names the stop twice, which a join would repeat.
QString busesPassingStopSql(qint64 stop)
{
    return QStringLiteral("Select Busno As B From Busmaster Where Busserialno In (Select Busserialno From Busdetail "
                          "Where Busstop = %1) order By Busno")
        .arg(stop);
}

// Nothing is returned only when the bus itself is missing. A bus without a driver still gives its
// licence text, seats and count, with the driver's texts left empty.
std::optional<BusDetail> busDetail(db::Connection &cnn, qint64 bus)
{
    auto rs = cnn.query(QStringLiteral("SELECT m.Dlno, m.Seats, p.Pname, p.Address1, p.Address2, p.Phone, p.Pcode FROM "
                                       "Busmaster m LEFT JOIN Party p ON p.Pcode = m.Driver WHERE m.Busserialno = ?"),
                        {bus});
    if (!rs.next())
        return std::nullopt;
    BusDetail d;
    d.dlNo = rs.text(0);
    d.seats = rs.isNull(1) ? QString() : rs.text(1);
    // Pcode is selected just to tell whether the join found the driver. Without this test a bus
    // with no driver would show the address as ", ".
    if (!rs.isNull(6)) {
        d.driverName = rs.text(2);
        d.driverAddress = rs.text(3) + QStringLiteral(", ") + rs.text(4);
        d.driverPhone = rs.text(5);
    }
    d.running = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Busstudent WHERE Busserialno = ? AND Status <> 0"), {bus})
                    .toLongLong();
    return d;
}

// The LEFT JOINs keep a student who has no class, section, city or medium on file. Students of the
// same name follow each other by admission number.
QString studentPickListSql()
{
    return QStringLiteral(
        "SELECT a.Admissionno, a.Admissiondate, a.Registrationno, a.Studentname, c.Class, se.Section, a.Rollno, "
        "a.Fathername, ci.City, st.State, ss.[Session], lm.Lmedium FROM Admission a "
        "LEFT JOIN Class c ON c.Classcode = a.Classcode LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode "
        "LEFT JOIN City ci ON ci.Citycode = a.City LEFT JOIN State st ON st.Statecode = a.State "
        "LEFT JOIN Lmedium lm ON lm.Lmediumno = a.Lmedium LEFT JOIN [Session] ss ON ss.Sessionno = a.[Session] "
        "WHERE a.Admissiondate IS NOT NULL ORDER BY a.Studentname, a.Admissionno");
}

std::vector<ServiceRow> listServices(db::Connection &cnn)
{
    auto rs = cnn.query(QStringLiteral(
        "SELECT b.Sno, b.Fromdate, a.Studentname, a.Registrationno, c.Class, se.Section, a.Rollno, m.Busno, s.Busstop, "
        "b.Charge, b.Todate FROM Busstudent b LEFT JOIN Admission a ON a.Admissionno = b.Admissionno "
        "LEFT JOIN Class c ON c.Classcode = a.Classcode LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode "
        "LEFT JOIN Busmaster m ON m.Busserialno = b.Busserialno LEFT JOIN Busstop s ON s.Busstopno = b.Busstop "
        "ORDER BY b.Fromdate, b.Sno"));
    // A service with no end date shows an empty cell.
    auto shortDate = [](const Date &d) { return d.isNull() ? QString() : d.qdate().toString(QStringLiteral("dd/MM/yy")); };
    return masters::readRows<ServiceRow>(std::move(rs), [&](const db::Recordset &rs) -> ServiceRow {
        // ServiceRow is filled by position and its members are all strings, so a swapped pair
        // would compile and show under the wrong heading. The SELECT list, this line and the
        // struct must keep one order.
        return {rs.text(0), shortDate(rs.date(1)), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6),
                rs.text(7), rs.text(8), rs.money(9).toString(), shortDate(rs.date(10))};
    });
}

} // namespace raridi::transport
