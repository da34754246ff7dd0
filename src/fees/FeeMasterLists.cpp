#include "fees/FeeMasterLists.h"

namespace raridi::fees {

ui::LookupBoxConfig classLookup()
{
    return masterLookup(QStringLiteral("Class"), QStringLiteral("Classcode"), QStringLiteral("Class"),
                        QStringLiteral("Select Class As B From Class order By Classcode"), QStringLiteral("CLASS LIST"));
}

ui::LookupBoxConfig sectionLookup()
{
    return masterLookup(QStringLiteral("[Section]"), QStringLiteral("Sectioncode"), QStringLiteral("[Section]"),
                        QStringLiteral("Select [Section] As B From [Section] order By [Section]"),
                        QStringLiteral("SECTION LIST"));
}

ui::LookupBoxConfig feeMonthLookup(FeeMonthListOrder order)
{
    return masterLookup(QStringLiteral("FeeMonthname"), QStringLiteral("FeeMonthno"), QStringLiteral("FeeMonth"),
                        order == FeeMonthListOrder::ByName
                            ? QStringLiteral("Select FeeMonthname As B From FeeMonth order By FeeMonthname")
                            : QStringLiteral("Select FeeMonthname As B From FeeMonth order By FeeMonthno"),
                        QStringLiteral("FEE MONTH LIST"));
}

void lookUp(MasterPick &pick, ui::LookupBoxConfig config, ui::KeyRouter *keys)
{
    pick.lookup = new ui::LookupBox(pick.name, pick.code, std::move(config), keys, pick.add);
}

} // namespace raridi::fees
