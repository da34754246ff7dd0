#pragma once
// The steps that change a stored invoice, said once for the purchase and the sale: its
// load, a line added or taken back, Accept, Delete and the restore from the recycle bin.
// Each runs in one transaction; a line operation and Accept first check that the stored
// invoice is still the one the screen shows.
//
// What differs between the two kinds is given by a kind type:
//
//   struct Kind {
//       using Header, Line, State, Outcome;       // PurchaseHeader, PurchaseLine ...
//       static const InvoiceTables &tables();
//       static Line lineFromRow(db::Recordset &rs);  // a row of tables().lineSelect
//       // The party of a header row (Pcode, Partyname) and what else the kind keeps.
//       static void readParty(const db::Recordset &rs, Header &h);
//       // The screen's header fields (date, party, charges, remarks) for the serial.
//       static Header screenHeader(db::Connection &, const State &, qint64 serial);
//       // The header row (insert or update) and its posting.
//       static void writeHeader(db::Connection &, const Header &, bool exists);
//       // The party the header names, as its step takes it (common/References.h).
//       static common::NamedMaster party(const Header &);
//       // Whether Accept's audit row says "modified".
//       static bool acceptModifies(db::Connection &, qint64 serial, bool exists);
//       // Delete: a refusal before anything is removed; the stock of the lines given
//       // back; the posting taken away.
//       static std::optional<Outcome> refuseDelete(db::Connection &, qint64 serial);
//       static void giveStockBack(db::Connection &, qint64 serial, std::vector<Line> &lines);
//       static void removePosting(db::Connection &, const Header &, qint64 serial);
//       // Restore: the stock of a line taken again; the posting made again.
//       static void takeStockAgain(db::Connection &, const Line &);
//       static void postAgain(db::Connection &, const Header &);
//   };

#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "masters/RowReading.h"
#include "picklists/FrameworkNumbering.h"
#include "stock/common/InvoiceRecords.h"

#include <utility>

namespace raridi::stock {

// The tables of one kind of invoice and its own words.
struct InvoiceTables {
    QString table;        // the header rows by Sno: Purchase, Sale
    QString detail;       // the lines by Sno and ProductPos
    QString lineSelect;   // a line's fields (with its product's name), up to the WHERE
    QString changedWords; // the stored invoice is no longer the one shown
    QString formName;     // where the recycle bin keeps it
};

// The stored lines of an invoice, in their order.
template <class Kind>
std::vector<typename Kind::Line> readInvoiceLines(db::Connection &cnn, qint64 serial)
{
    const InvoiceTables &t = Kind::tables();
    return masters::readRows<typename Kind::Line>(
        cnn.query(t.lineSelect + QStringLiteral("WHERE %1.Sno = ? ORDER BY %1.ProductPos").arg(t.detail), {serial}),
        Kind::lineFromRow);
}

// The header row with its party's name (as Partyname), read into a header: its date,
// charges and remarks here, its party (and what else the kind keeps) by the kind.
template <class Kind>
std::optional<typename Kind::Header> readInvoiceHeader(db::Connection &cnn, qint64 serial)
{
    auto rs = cnn.query(QStringLiteral("SELECT %1.*, Party.Pname AS Partyname FROM %1 "
                                       "LEFT JOIN Party ON %1.Pcode = Party.Pcode WHERE %1.Sno = ?")
                            .arg(Kind::tables().table),
                        {serial});
    if (!rs.next())
        return std::nullopt;
    typename Kind::Header h;
    h.serial = serial;
    h.date = rs.date(QStringLiteral("Sdate"));
    readCharges(rs, h);
    h.remarks = rs.text(QStringLiteral("remarks"));
    h.stamp = rs.isNull(QStringLiteral("Changestamp")) ? 0 : rs.integer(QStringLiteral("Changestamp"));
    Kind::readParty(rs, h);
    return h;
}

// The invoice with its lines by position, renumbered 1, 2, 3 ... where a line was taken
// away; `more` reads what else the invoice holds in the same transaction.
template <class Kind, class Invoice, class More>
Invoice loadInvoice(db::Connection &cnn, qint64 serial, More &&more)
{
    Invoice inv;
    inv.header.serial = serial;
    db::Transaction tx(cnn);
    inv.lines = readInvoiceLines<Kind>(cnn, serial);
    renumberLines(cnn, Kind::tables().detail, serial, inv.lines);
    if (auto h = readInvoiceHeader<Kind>(cnn, serial)) {
        inv.stored = true;
        inv.header = *h;
    }
    std::forward<More>(more)(inv);
    tx.commit();
    return inv;
}

// No refusal: for a step that checks nothing first.
template <class Outcome>
std::optional<decltype(std::declval<Outcome &>().refusal)> noRefusal()
{
    return std::nullopt;
}

// An invoice step: refused at once for the serial of an invoice deleted meanwhile (whatever
// else the screen holds, nothing is to be written under it); else `first` (checks that may
// refuse) runs, then the step is refused while another desktop holds the serial, else `step`
// runs. A database error comes back as Failed with its words.
template <class Outcome, class First, class Step>
Outcome guardedInvoiceStep(db::Connection &cnn, const QString &table, qint64 serial, First &&first, Step &&step)
{
    using Field = decltype(std::declval<Outcome &>().refusal.focus);
    try {
        if (auto gone = deletedSerial(cnn, table, serial))
            return refusedOutcome<Outcome>(*gone, Field::Serial);
        if (auto r = std::forward<First>(first)())
            return refusedOutcome<Outcome>(r->message, r->focus);
        if (auto held = serialHeldElsewhere(cnn, table, serial))
            return refusedOutcome<Outcome>(*held, Field::Serial);
        return std::forward<Step>(step)();
    } catch (const db::Error &err) {
        return failedOutcome<Outcome>(err.message());
    }
}

// A change to the invoice the screen shows, guarded as above: in one transaction the
// header row is locked and the stored lines matched against what the screen last loaded
// (Changed where they differ), then `change` runs with the transaction, the serial and
// whether the header row exists.
template <class Kind, class First, class Change>
typename Kind::Outcome changeShownInvoice(db::Connection &cnn, const typename Kind::State &s, First &&first,
                                          Change &&change)
{
    using Outcome = typename Kind::Outcome;
    const InvoiceTables &t = Kind::tables();
    const qint64 serial = serialOf(s.serialText);
    return guardedInvoiceStep<Outcome>(cnn, t.table, serial, std::forward<First>(first), [&] {
        db::Transaction tx(cnn);
        bool exists = false;
        if (!lockAndMatch(cnn, t.table, t.detail, serial, s.loadedItems, s.loadedTotal, s.loadedStamp, exists))
            return changedOutcome<Outcome>(t.changedWords);
        return std::forward<Change>(change)(tx, serial, exists);
    });
}

// The same with nothing checked first (the caller checked before).
template <class Kind, class Change>
typename Kind::Outcome changeShownInvoice(db::Connection &cnn, const typename Kind::State &s, Change &&change)
{
    return changeShownInvoice<Kind>(cnn, s, noRefusal<typename Kind::Outcome>, std::forward<Change>(change));
}

// The stored line at `position` read and removed; none where it is gone.
template <class Kind>
std::optional<typename Kind::Line> takeOutLine(db::Connection &cnn, qint64 serial, int position)
{
    const InvoiceTables &t = Kind::tables();
    auto rs = cnn.query(t.lineSelect + QStringLiteral("WHERE %1.Sno = ? AND %1.ProductPos = ?").arg(t.detail),
                        {serial, position});
    if (!rs.next())
        return std::nullopt;
    typename Kind::Line line = Kind::lineFromRow(rs);
    cnn.exec(QStringLiteral("DELETE FROM %1 WHERE Sno = ? AND ProductPos = ?").arg(t.detail), {serial, position});
    return line;
}

// The header as the screen shows it over the sums of the stored lines (after a line
// operation, `recompute`: the cash discount on the new total at the screen's percent and
// what follows from it), written with its posting and the audit row ("modified" where
// `modified`), committed.
template <class Kind>
typename Kind::Outcome writeShownHeader(db::Connection &cnn, db::Transaction &tx, const typename Kind::State &s,
                                        qint64 serial, bool exists, bool modified, bool recompute,
                                        typename Kind::Outcome out)
{
    const InvoiceTables &t = Kind::tables();
    const StoredSums sums = storedSums(cnn, t.detail, serial);
    out.header = Kind::screenHeader(cnn, s, serial);
    // The party the header names is taken: one deleted on another desktop (since the
    // screen listed it, or at this moment) is refused and nothing of the step is written;
    // its deletion waits for this step and then finds the invoice.
    using Field = decltype(out.refusal.focus);
    if (auto gone = common::takeMastersForUse(cnn, {Kind::party(out.header)}))
        return refusedOutcome<typename Kind::Outcome>(*gone, Field::Party);
    if (recompute)
        recomputeAfterLineChange(out.header, sums);
    else
        takeStoredSums(out.header, sums);
    Kind::writeHeader(cnn, out.header, exists);
    out.header.stamp = stampInvoice(cnn, t.table, serial);
    writeSaveAudit(cnn, t.table, serial, modified);
    tx.commit();
    out.created = !exists;
    out.status = Kind::Outcome::Done;
    return out;
}

// The end of a line operation: the header from the stored lines, committed.
template <class Kind>
typename Kind::Outcome finishLineChange(db::Connection &cnn, db::Transaction &tx, const typename Kind::State &s,
                                        qint64 serial, bool exists, typename Kind::Outcome out)
{
    return writeShownHeader<Kind>(cnn, tx, s, serial, exists, exists, true, std::move(out));
}

// Accept: `check` first, then the header as the screen shows it.
template <class Kind, class Check>
typename Kind::Outcome acceptInvoice(db::Connection &cnn, const typename Kind::State &s, Check &&check)
{
    return changeShownInvoice<Kind>(cnn, s, std::forward<Check>(check), [&](db::Transaction &tx, qint64 serial,
                                                                            bool exists) {
        const bool modifies = Kind::acceptModifies(cnn, serial, exists);
        return writeShownHeader<Kind>(cnn, tx, s, serial, exists, modifies, false, {});
    });
}

// Delete: refused while another desktop holds the serial or where the kind refuses;
// else the stock back, the invoice kept in the recycle bin, lines, header and posting
// removed, the audit row, the serial retired; one transaction. Nothing stored is Done.
// With `shownStamp` (the stamp the screen loaded), a stored invoice changed since is refused.
template <class Kind>
typename Kind::Outcome deleteInvoice(db::Connection &cnn, qint64 serial, std::optional<qint64> shownStamp = std::nullopt)
{
    using Outcome = typename Kind::Outcome;
    const InvoiceTables &t = Kind::tables();
    return guardedInvoiceStep<Outcome>(cnn, t.table, serial, noRefusal<Outcome>, [&] {
        Outcome out;
        db::Transaction tx(cnn);
        const bool exists = takeInvoice(cnn, t.table, serial);
        if (exists && invoiceChangedSince(cnn, t.table, serial, shownStamp))
            return changedOutcome<Outcome>(t.changedWords);
        if (auto refused = Kind::refuseDelete(cnn, serial))
            return *refused;
        std::vector<typename Kind::Line> lines = readInvoiceLines<Kind>(cnn, serial);
        if (!exists && lines.empty()) {
            out.status = Outcome::Done;
            return out;
        }
        if (exists)
            out.header = *readInvoiceHeader<Kind>(cnn, serial);
        // The stock back first, so that the copy names the lots that took it.
        Kind::giveStockBack(cnn, serial, lines);
        keepInRecycleBin(cnn, t.formName, t.table, t.detail, serial);
        cnn.exec(QStringLiteral("DELETE FROM %1 WHERE Sno = ?").arg(t.detail), {serial});
        cnn.exec(QStringLiteral("DELETE FROM %1 WHERE Sno = ?").arg(t.table), {serial});
        Kind::removePosting(cnn, out.header, serial);
        if (exists)
            common::WriteUserLog(cnn, t.table, QString::number(serial), QString::fromLatin1(common::UserLogAction::Deleted));
        picklists::RetireNumber(QString::number(serial), QStringLiteral("Sno"), t.table, cnn);
        tx.commit();
        out.status = Outcome::Done;
        return out;
    });
}

// Back from the recycle bin: the stock of each line taken again, the posting made
// again (a header without a date refuses the restore), the serial the invoice's own.
template <class Kind>
void addInvoiceRestoreStep()
{
    common::addRestoreStep(Kind::tables().table, [](db::Connection &cnn, const common::RecycleEntry &entry) {
        const InvoiceTables &t = Kind::tables();
        const qint64 serial = serialOf(entry.recordNo);
        if (serial <= 0)
            return;
        for (const typename Kind::Line &l : readInvoiceLines<Kind>(cnn, serial))
            Kind::takeStockAgain(cnn, l);
        if (auto h = readInvoiceHeader<Kind>(cnn, serial)) {
            if (h->date.isNull())
                throw db::Error(QStringLiteral("%1 %2 has no date.").arg(t.table).arg(serial));
            Kind::postAgain(cnn, *h);
        }
        unretireSerial(cnn, t.table, serial);
    });
}

} // namespace raridi::stock
