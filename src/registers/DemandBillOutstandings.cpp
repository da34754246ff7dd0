#include "registers/DemandBillOutstandings.h"

#include "registers/ClassBillSheet.h"
#include "ui/ScreenRegistry.h"

namespace raridi::registers {

void registerDemandBillOutstandings(ui::ScreenRegistry &registry)
{
    registry.registerScreen(QString::fromLatin1(kMonthlyClassDemandBillsKey),
                            QString::fromLatin1(kMonthlyClassDemandBillsTitle), []() -> QWidget * {
                                ShowMonthlyClassDemandBills();
                                return nullptr;
                            });
}

} // namespace raridi::registers
