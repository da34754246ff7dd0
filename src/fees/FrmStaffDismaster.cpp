/*
 * Sets up the shared discount window for the staff owner, loads its list during construction, and
 * runs it modally under a window name of its own.
 */
#include "fees/FrmStaffDismaster.h"

#include "common/FocusHighlight.h"
#include "fees/ModalFeeWindow.h"

namespace raridi::fees {

namespace parts = masters::parts;

FrmStaffDismaster::FrmStaffDismaster(QWidget *parent) : FrmFeeDiscountmaster(Owner::Staff, parent)
{
    LoadStaffDiscounts();
}

void ShowStaffDiscountWindow(QWidget *parent)
{
    runModalFeeWindow<FrmStaffDismaster>(QStringLiteral("FrmStaffDismasterWindow"),
                                         QStringLiteral("  Staff Discount Master"), parent);
}

} // namespace raridi::fees
