#include "students/RegisterStudents.h"

#include "common/References.h"
#include "ui/ScreenRegistry.h"

namespace raridi::students {

void registerStudentsScreens(ui::ScreenRegistry &)
{
    using common::addReference;
    // The ledger accounts the student tables keep: fee heads of admission fees and of
    // opening-balance bills, and the student's own account on those bills.
    const QString party = QStringLiteral("Party");
    const QString pcode = QStringLiteral("Pcode");
    addReference(party, pcode, QStringLiteral("AdmissionFeedetail"), QStringLiteral("Fee"), QStringLiteral("Admission Fee"));
    addReference(party, pcode, QStringLiteral("Openingbalance"), QStringLiteral("Feeno"), QStringLiteral("Opening Balance"));
    addReference(party, pcode, QStringLiteral("Openingbalance"), pcode, QStringLiteral("Opening Balance"));
}

} // namespace raridi::students
