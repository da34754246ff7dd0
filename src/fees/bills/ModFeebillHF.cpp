/*
 * Reads and replaces the one MFBHF row. Load returns the eight lines with the row's stamp, and the
 * caller hands that stamp back to Save, which compares it inside the transaction before writing.
 * Both sides walk kFields in the same order, so a line's place in the array decides its column.
 */
#include "fees/bills/ModFeebillHF.h"

#include "common/UserLog.h"
#include "db/Connection.h"
#include "db/TakeForChange.h"
#include "users/Rights.h"

namespace raridi::fees {

namespace {

// Entry i is the column of lines[i]: 0 to 4 are the headers, 5 to 7 the footers. Another order
// here would load and store texts under the wrong columns.
const char *const kFields[8] = {"Header1", "Header2", "Header3", "Header4", "Header5", "Footer1", "Footer2", "Footer3"};

// The width of Userlog.Recno.
constexpr int kRecnoWidth = 100;

// The stamp of the row read (0: none stored, or a file of an earlier release without the column).
qint64 storedStamp(db::Recordset &rs)
{
    const int at = rs.fieldIndex(QString::fromLatin1(db::kChangeStampColumn));
    return at < 0 || rs.isNull(at) ? 0 : rs.integer(at);
}

const QString kWhat = QStringLiteral("The Bill Header / Footer");

} // namespace

BillHeaderFooter LoadBillHeaderFooter(db::Connection &cnn)
{
    BillHeaderFooter out;
    auto rs = cnn.query(QStringLiteral("SELECT * FROM MFBHF"));
    if (rs.next()) {
        for (int i = 0; i < 8; ++i)
            if (!rs.isNull(kFields[i]))
                out.lines[size_t(i)] = rs.text(kFields[i]);
        out.stamp = storedStamp(rs);
    }
    return out;
}

HeaderFooterSave SaveBillHeaderFooter(db::Connection &cnn, const BillHeaderFooter &typed, std::optional<qint64> shownStamp)
{
    HeaderFooterSave out;
    if (!users::checkRight(QString::fromLatin1(kSettingsMenuKey), users::Role::Save))
        return out;
    // One list of values serves both the UPDATE and the INSERT, since sets and names are filled in
    // the same order.
    db::Params values;
    QStringList sets, names, marks;
    for (int i = 0; i < 8; ++i) {
        const QString &box = typed.lines[size_t(i)];
        // An empty box leaves its line unset; a box of blanks stores an empty line.
        values.push_back(box.isEmpty() ? db::Param() : db::Param(box.trimmed()));
        sets << QString::fromLatin1(kFields[i]) + QStringLiteral(" = ?");
        names << QString::fromLatin1(kFields[i]);
        marks << QStringLiteral("?");
    }
    try {
        db::Transaction tx(cnn);
        if (auto why = db::takeOneRowAsShown(cnn, QStringLiteral("MFBHF"), shownStamp, kWhat)) {
            out.message = *why;
            return out; // rolled back: nothing written
        }
        const qint64 n = cnn.exec(QStringLiteral("UPDATE MFBHF SET ") + sets.join(QStringLiteral(", ")), values);
        // No row updated means an empty table, so the first save adds the row.
        if (n == 0)
            cnn.exec(QStringLiteral("INSERT INTO MFBHF (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                         + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                     values);
        out.stamp = db::stampOneRow(cnn, QStringLiteral("MFBHF"));
        common::WriteUserLog(cnn, QString::fromLatin1(kBillHeaderFooterRecordType), typed.lines[0].left(kRecnoWidth),
                             QString::fromLatin1(common::UserLogAction::Modified));
        tx.commit();
        out.saved = true;
    } catch (const std::exception &) {
        // The stamp may already be set when the audit row or the commit fails; a save that was
        // rolled back must not report it.
        out.stamp = 0;
        out.message = QStringLiteral("Header/Footer Not Saved ???");
    }
    return out;
}

} // namespace raridi::fees
