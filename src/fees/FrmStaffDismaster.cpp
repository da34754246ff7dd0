#include "fees/FrmStaffDismaster.h"

#include "common/FocusHighlight.h"

namespace raridi::fees {

namespace parts = masters::parts;

FrmStaffDismaster::FrmStaffDismaster(QWidget *parent) : FrmFeeDiscountmaster(Owner::Staff, parent)
{
    LoadStaffDiscounts();
}

void ShowStaffDiscountWindow(QWidget *parent)
{
    parts::ModalWindow host(QStringLiteral("FrmStaffDismasterWindow"), parent);
    host.setWindowTitle(QStringLiteral("  Staff Discount Master"));
    auto *form = new FrmStaffDismaster(&host);
    host.setForm(form, [] { common::ClearActiveControlHighlight(); });
    form->closeWindow = [&host] { host.reject(); };
    host.exec();
}

} // namespace raridi::fees
