/*
 * Reads the Voucherdetail rows in Detailno order and turns each into one text with its cells
 * joined by bars.
 */
#include "support/LedgerLines.h"

namespace raridi::test {

QStringList storedLedgerLines(db::Connection &cnn)
{
    QStringList out;
    auto rs = cnn.query(QStringLiteral("SELECT Voucherno, Mno, Mdate, Pcode, Dramount, Cramount, Remarks, Username, Purchase, "
                                       "Type, Vchtype, VchPos, Billtype, Billno, Sale FROM Voucherdetail ORDER BY Detailno"));
    while (rs.next()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            // Null is tested first, so it stays distinct from an empty text. Index 2 is Mdate and
            // depends on the column order in the SELECT.
            if (rs.isNull(i))
                cells << QStringLiteral("-");
            else if (i == 2)
                cells << rs.date(i).toIso();
            else
                cells << rs.text(i);
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace raridi::test
