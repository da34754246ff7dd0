/*
 * Supplies the SQL and row locking beneath each step that changes a stored invoice, with the
 * header and detail tables passed in by name. A step locks the header row first, compares what the
 * screen loaded with what is stored, and stamps the header again after writing it. A deleted
 * invoice's number stays as a reservation under a special holder, so one lookup answers both who
 * holds a serial and whether it is retired. No transaction is begun or committed here; the
 * caller's must span the calls of a step.
 */
#include "stock/common/InvoiceRecords.h"

#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"
#include "masters/RowReading.h"
#include "output/PrintableForms.h"
#include "picklists/FrameworkNumbering.h"

namespace raridi::stock {

StoredSums storedSums(db::Connection &cnn, const QString &detailTable, qint64 serial)
{
    // An aggregate without GROUP BY gives one row even for a serial without lines: the count is 0
    // and the sums are NULL. The columns carry no names, so their order must match the fields read
    // below.
    auto rs = cnn.query(
        QStringLiteral("SELECT COUNT(*), SUM(Amount), SUM(Tax), SUM(Discount) FROM %1 WHERE Sno = ?").arg(detailTable),
        {serial});
    StoredSums s;
    if (rs.next())
        masters::readFields(rs, s.items, s.total, s.tax, s.discount);
    return s;
}

bool takeInvoice(db::Connection &cnn, const QString &table, qint64 serial)
{
    return db::takeForChange(cnn, table, QStringLiteral("Sno"), QStringLiteral("Sno = ?"), {serial});
}

bool invoiceChangedSince(db::Connection &cnn, const QString &table, qint64 serial, std::optional<qint64> shownStamp)
{
    // Only Changed counts as a change. A row that is not stored also gives false, so whether it
    // exists has to come from takeInvoice.
    return db::takeShown(cnn, table, QStringLiteral("Sno"), QStringLiteral("Sno = ?"), {serial}, shownStamp)
           == db::Taken::Changed;
}

bool lockAndMatch(db::Connection &cnn, const QString &table, const QString &detailTable, qint64 serial,
                  int loadedItems, Money loadedTotal, std::optional<qint64> loadedStamp, bool &exists)
{
    // Set before either return, so the caller can rely on it after a mismatch too.
    exists = takeInvoice(cnn, table, serial);
    // A stamp is judged only on a stored invoice: a header deleted since is found by its lines.
    if (exists && invoiceChangedSince(cnn, table, serial, loadedStamp))
        return false;
    // Summed only after the header is locked, so another desktop's finished step is included. A
    // screen that loaded 2 lines totalling 300 is refused once a third line is stored. A new
    // invoice matches with 0 lines and a zero total.
    const StoredSums sums = storedSums(cnn, detailTable, serial);
    return sums.items == loadedItems && sums.total == loadedTotal;
}

qint64 stampInvoice(db::Connection &cnn, const QString &table, qint64 serial)
{
    return db::stampChange(cnn, table, QStringLiteral("Sno = ?"), {serial});
}

std::optional<QString> deletedSerial(db::Connection &cnn, const QString &table, qint64 serial)
{
    const auto hold = common::findHold(cnn, picklists::reservationKey(table, QString::number(serial)));
    if (!hold || !common::isRetiredHolder(hold->desktop))
        return std::nullopt;
    return QStringLiteral("%1 %2 has been deleted, and a deleted %3's number is not given again ???\r"
                          "Press Insert in Serial No. for a new %3.")
        .arg(table)
        .arg(serial)
        .arg(table.toLower());
}

std::optional<QString> serialHeldElsewhere(db::Connection &cnn, const QString &table, qint64 serial)
{
    const auto hold = common::findHold(cnn, picklists::reservationKey(table, QString::number(serial)));
    // Nobody's hold or this desktop's own lets the step go on. guardedInvoiceStep asks
    // deletedSerial earlier, so the retired case below catches an invoice deleted while its first
    // checks ran.
    if (!hold || hold->ours())
        return std::nullopt;
    // The number of a deleted invoice, kept by its deletion: no desktop holds it.
    if (common::isRetiredHolder(hold->desktop))
        return deletedSerial(cnn, table, serial);
    return QStringLiteral("Serial No. %1 Reserved By %2").arg(serial).arg(hold->desktop.trimmed());
}

void writeSaveAudit(db::Connection &cnn, const QString &table, qint64 serial, bool modified)
{
    common::WriteUserLog(cnn, table, QString::number(serial),
                         QString::fromLatin1(modified ? common::UserLogAction::Modified : common::UserLogAction::Created));
}

void keepInRecycleBin(db::Connection &cnn, const QString &location, const QString &table,
                      const QString &detailTable, qint64 serial)
{
    // Only table names and the serial are handed over, no rows, so this has to run while header
    // and lines are still stored; deleteInvoice calls it ahead of its DELETEs.
    common::SaveToRecycleBin(cnn, {.location = location,
                                   .recordNo = QString::number(serial),
                                   .numberField = QStringLiteral("Sno"),
                                   .numberType = 1,
                                   .masterTable = table,
                                   .details = {{detailTable, QStringLiteral("Sno"), 1, {}}}});
}

void unretireSerial(db::Connection &cnn, const QString &table, qint64 serial)
{
    // The test on Cn limits this to the retired mark: a desktop's live reservation of the same
    // serial stays.
    cnn.exec(QStringLiteral("DELETE FROM XXX WHERE upper(trim(Sno)) = upper(?) AND Cn = ?"),
             {picklists::reservationKey(table, QString::number(serial)), QString::fromLatin1(picklists::RetiredHolder)});
}

bool positionTaken(db::Connection &cnn, const QString &detailTable, qint64 serial, int position)
{
    return cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Sno = ? AND ProductPos = ?").arg(detailTable),
                      {serial, position})
               .toLongLong()
           > 0;
}

void registerInvoiceForm(int formNo, const char *code, const char *name)
{
    output::DefaultPrintStyle style;
    style.name = QString::fromLatin1(name);
    style.layout = QString::fromLatin1(code);
    output::registerPrintableForm({formNo, QString::fromLatin1(code), QString::fromLatin1(name), style});
}

// A product number of 0 or less names no master and passes unchecked. With a blank name the
// refusal shows the number instead, such as 57.
std::optional<QString> takeLineProduct(db::Connection &cnn, qint64 product, const QString &name)
{
    if (product > 0 && !common::takeMasterForUse(cnn, QStringLiteral("Product"), QStringLiteral("Pno1"), product))
        return common::masterGoneMessage(QStringLiteral("Product"), name.trimmed().isEmpty() ? QString::number(product) : name);
    return std::nullopt;
}

} // namespace raridi::stock
