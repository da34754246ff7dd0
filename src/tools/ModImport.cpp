#include "tools/ModImport.h"

#include "accounts/PartyLookup.h"
#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/UserLog.h"
#include "db/Schema.h"
#include "picklists/Dialogs.h"
#include "tools/ModDataVerification.h"
#include "tools/ModServices.h"
#include "tools/Vq_FrmCopyData.h"
#include "ui/FileDialogs.h"
#include "ui/Msg.h"
#include "users/Rights.h"

namespace raridi::tools {

namespace {

const char *kImportRightKey = "mnuMreceipt(12)";

bool exists(db::Connection &cnn, const QString &sql, const db::Params &params)
{
    return cnn.scalar(sql, params).isValid();
}

// A number a desktop holds reserved for a new record of the table counts as taken.
bool reserved(db::Connection &cnn, const QString &table, qint64 number)
{
    return exists(cnn, QStringLiteral("SELECT 1 FROM XXX WHERE upper(trim(Sno)) = upper(?)"),
                  {table + QString::number(number)});
}

// Whether a bill item of the other file's receipt names a bill this file lacks while a
// desktop holds its number.
bool namesHeldBill(db::Connection &source, db::Connection &dest, qint64 receipt)
{
    auto items = source.query(QStringLiteral("SELECT DISTINCT Tono FROM Moneydetail WHERE Sno = ? AND Type = 'M'"), {receipt});
    while (items.next()) {
        const qint64 bill = items.integer(0);
        if (!exists(dest, QStringLiteral("SELECT 1 FROM StudentFeestruct WHERE Sno = ?"), {bill})
            && reserved(dest, QStringLiteral("StudentFeestruct"), bill))
            return true;
    }
    return false;
}

} // namespace

ImportResult importReceipts(const db::ConnectionInfo &sourceInfo, db::Connection &dest, const Date &from, const Date &to)
{
    ImportResult r;
    if (sameDataFile(sourceInfo, dest.info())) {
        r.ok = true; // nothing to import from the file itself
        return r;
    }
    try {
        db::Connection source = db::Connection::open(sourceInfo);
        // The other file is read in one moment: a receipt saved or corrected there
        // meanwhile comes with its own items and bills, or not at all.
        db::ReadSnapshot moment(source);
        const db::Catalogue srcCat = db::Schema::readCatalogue(source);
        const db::Catalogue destCat = db::Schema::readCatalogue(dest);
        auto both = [&](const char *t) { return srcCat.table(QString::fromLatin1(t)) && destCat.table(QString::fromLatin1(t)); };
        if (!both("Money")) {
            r.ok = true;
            return r;
        }
        const bool partyHere = both("Party");
        const bool billsHere = both("StudentFeestruct");
        const bool billItemsThere = billsHere && srcCat.table(QStringLiteral("Moneydetail"));

        // The import as one transaction, run again from its start when it met another
        // desktop's save.
        db::retrying(dest, [&] {
            r = ImportResult();
            QList<qint64> receipts, admissions, bills;
            db::Transaction tx(dest);
            auto rs = source.query(QStringLiteral("SELECT Sno, Admissionno FROM [Money] WHERE Sdate >= ? AND Sdate <= ? ORDER BY Sno"),
                                   {from, to});
            while (rs.next()) {
                const qint64 sno = rs.integer(0);
                const qint64 admissionNo = rs.integer(1);
                const bool present = exists(dest, QStringLiteral("SELECT 1 FROM [Money] WHERE Sno = ?"), {sno}) ||
                                     reserved(dest, QStringLiteral("Money"), sno);
                if (present) {
                    ++r.leftOut;
                } else {
                    // A student or bill number another desktop only holds is not stored here,
                    // and cannot be brought along under that number: the receipt would pay
                    // into a student or bill that is not there.
                    const bool studentHere =
                        exists(dest, QStringLiteral("SELECT 1 FROM Admission WHERE Admissionno = ?"), {admissionNo});
                    if ((!studentHere && reserved(dest, QStringLiteral("Admission"), admissionNo))
                        || (billItemsThere && namesHeldBill(source, dest, sno))) {
                        ++r.leftOut;
                        continue;
                    }
                    bool skip = false;
                    bool copyParty = false;
                    qint64 pcode = 0;
                    if (!studentHere && partyHere) {
                        pcode = source.scalar(QStringLiteral("SELECT Pcode FROM Admission WHERE Admissionno = ?"), {admissionNo})
                                    .toLongLong();
                        if (pcode > 0) {
                            const auto mine = accounts::findParty(dest, pcode);
                            const auto theirs = accounts::findParty(source, pcode);
                            if (!mine)
                                copyParty = theirs.has_value();
                            else if (mine->name.trimmed().compare(theirs ? theirs->name.trimmed() : QString(),
                                                                  Qt::CaseInsensitive) != 0)
                                skip = true; // that account number is another's here
                        }
                    }
                    if (skip) {
                        ++r.leftOut;
                        continue;
                    }
                    if (!studentHere && admissionNo > 0) {
                        if (copyTableRowsWhere(source, dest, QStringLiteral("Admission"), QStringLiteral("Admissionno = ?"),
                                               {admissionNo}) > 0) {
                            copyTableRowsWhere(source, dest, QStringLiteral("Admissionfee"), QStringLiteral("Admissionno = ?"),
                                               {admissionNo});
                            copyTableRowsWhere(source, dest, QStringLiteral("AdmissionFeedetail"),
                                               QStringLiteral("Admissionno = ?"), {admissionNo});
                            if (copyParty)
                                copyTableRowsWhere(source, dest, QStringLiteral("Party"), QStringLiteral("Pcode = ?"), {pcode});
                            admissions << admissionNo;
                            ++r.students;
                        }
                    }
                    copyTableRowsWhere(source, dest, QStringLiteral("Money"), QStringLiteral("Sno = ?"), {sno});
                    copyTableRowsWhere(source, dest, QStringLiteral("Moneydetail"), QStringLiteral("Sno = ?"), {sno});
                    copyTableRowsWhere(source, dest, QStringLiteral("Moneydetail1"), QStringLiteral("Sno = ?"), {sno});
                    receipts << sno;
                    ++r.imported;
                }
                // The demand bills its bill items name, when this file lacks them.
                if (!billsHere || !destCat.table(QStringLiteral("Moneydetail")))
                    continue;
                auto items = dest.query(QStringLiteral("SELECT DISTINCT Tono FROM Moneydetail WHERE Sno = ? AND Type = 'M'"), {sno});
                while (items.next()) {
                    const qint64 bill = items.integer(0);
                    if (bills.contains(bill) ||
                        exists(dest, QStringLiteral("SELECT 1 FROM StudentFeestruct WHERE Sno = ?"), {bill}) ||
                        reserved(dest, QStringLiteral("StudentFeestruct"), bill))
                        continue;
                    if (copyTableRowsWhere(source, dest, QStringLiteral("StudentFeestruct"), QStringLiteral("Sno = ?"), {bill}) > 0) {
                        copyTableRowsWhere(source, dest, QStringLiteral("StudentFeestructdetail"), QStringLiteral("Sno = ?"), {bill});
                        bills << bill;
                        ++r.bills;
                    }
                }
            }
            if (r.imported > 0 || !bills.isEmpty()) {
                postDocuments(dest, receipts, admissions, bills);
                recountPaidAmounts(dest);
            }
            common::WriteUserLog(dest, QStringLiteral("Import Fee/Money Receipt"), QString::number(r.imported),
                                 QStringLiteral("Done"));
            tx.commit();
        });
    } catch (const db::Error &e) {
        r = ImportResult();
        r.message = e.message();
        return r;
    }
    r.ok = true;
    return r;
}

void ImportReceiptsFromDataFile(QWidget *parent)
{
    if (!users::checkRight(QString::fromLatin1(kImportRightKey), users::Role::Entry))
        return;
    const auto period = picklists::ShowDatePeriodDialog(parent);
    if (!period)
        return;
    db::Connection &dest = common::Cnn();
    const std::optional<db::ConnectionInfo> chosen = chooseSourceDataFile(parent, QStringLiteral("Import Fee/Money Receipt"));
    if (!chosen)
        return;
    const db::ConnectionInfo &source = *chosen;
    ImportResult r;
    {
        picklists::ProgressWindow progress(QString::fromLatin1(picklists::ProgressCaption), parent);
        progress.setValue(10);
        r = importReceipts(source, dest, period->from, period->to);
        progress.setValue(100);
    }
    if (!r.ok) {
        ui::Msg::error(QStringLiteral("Import Not Done: %1 ???\nNothing was imported.").arg(r.message));
        return;
    }
    QString text = QStringLiteral("%1 Data Imported Successfully !!!").arg(r.imported);
    if (r.leftOut > 0)
        text += QStringLiteral("\n%1 receipt(s) left out: their number is already used or held here, their student's or "
                               "bill's number is held here by another desktop, or the student's account number belongs "
                               "to another name.")
                    .arg(r.leftOut);
    ui::Msg::information(text);
}

} // namespace raridi::tools
