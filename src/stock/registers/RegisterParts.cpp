#include "stock/registers/RegisterParts.h"

namespace raridi::stock {

const QString kYearLegend1 = QStringLiteral("TO VIEW DETAIL OF DESIRED MONTH PRESS FOLLOWING KEY ON THAT MONTH LINE");
const QString kYearLegend2 = QStringLiteral("ENTER - FOR DATEWISE OR F2 KEY FOR BILLWISE OR F3 KEY FOR PRODUCTWISE");
const QString kMonthLegend1 = QStringLiteral("TO VIEW DETAIL OF DATE PRESS FOLLOWING KEY ON THAT DATE LINE");
const QString kMonthLegend2 = QStringLiteral("ENTER :- FOR BILLWISE DETAIL  OR F3 KEY FOR PRODUCTWISE DETAIL");

void readMoneyColumns(const db::Recordset &rs, int first, std::initializer_list<std::optional<Money> *> fields)
{
    int column = first;
    for (std::optional<Money> *field : fields)
        *field = moneyOf(rs, column++);
}

} // namespace raridi::stock
