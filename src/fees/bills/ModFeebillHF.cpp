#include "fees/bills/ModFeebillHF.h"

#include "common/UserLog.h"
#include "db/Connection.h"
#include "users/Rights.h"

namespace raridi::fees {

namespace {

const char *const kFields[8] = {"Header1", "Header2", "Header3", "Header4", "Header5", "Footer1", "Footer2", "Footer3"};

// The width of Userlog.Recno.
constexpr int kRecnoWidth = 100;

} // namespace

BillHeaderFooter LoadBillHeaderFooter(db::Connection &cnn)
{
    BillHeaderFooter out;
    auto rs = cnn.query(QStringLiteral("SELECT * FROM MFBHF"));
    if (rs.next())
        for (int i = 0; i < 8; ++i)
            if (!rs.isNull(kFields[i]))
                out.lines[size_t(i)] = rs.text(kFields[i]);
    return out;
}

HeaderFooterSave SaveBillHeaderFooter(db::Connection &cnn, const BillHeaderFooter &typed)
{
    HeaderFooterSave out;
    if (!users::checkRight(QString::fromLatin1(kSettingsMenuKey), users::Role::Save))
        return out;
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
        const qint64 n = cnn.exec(QStringLiteral("UPDATE MFBHF SET ") + sets.join(QStringLiteral(", ")), values);
        if (n == 0)
            cnn.exec(QStringLiteral("INSERT INTO MFBHF (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                         + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                     values);
        common::WriteUserLog(cnn, QString::fromLatin1(kBillHeaderFooterRecordType), typed.lines[0].left(kRecnoWidth),
                             QString::fromLatin1(common::UserLogAction::Modified));
        tx.commit();
        out.saved = true;
    } catch (const std::exception &) {
        out.message = QStringLiteral("Header/Footer Not Saved ???");
    }
    return out;
}

} // namespace raridi::fees
