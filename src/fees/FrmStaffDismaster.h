#pragma once
// The staff-ward discount window ("  Staff Discount Master"): the standing discount
// window of fees/FrmFeeDiscountmaster.h over the StaffDis list, opened modally from
// its menu item under that item's rights.

#include "fees/FrmFeeDiscountmaster.h"

namespace raridi::fees {

class FrmStaffDismaster : public FrmFeeDiscountmaster {
    Q_OBJECT
public:
    explicit FrmStaffDismaster(QWidget *parent = nullptr);
};

// Shows the window modally over `parent` and returns when it has closed.
void ShowStaffDiscountWindow(QWidget *parent);

} // namespace raridi::fees
