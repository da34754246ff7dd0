/*
 * Opens the employee list over a box and builds the look-up that uses it. The look-up takes its
 * table settings from tableLookup and replaces only the step that opens the list. A failure to
 * read the data ends without a list and without a message.
 */
#include "staff/EmployeePickList.h"

#include "picklists/PickLists.h"
#include "settings/LookupBoxData.h"
#include "ui/TabOrderHold.h"

#include <QLineEdit>

namespace raridi::staff {

void ShowEmployeePickList(QLineEdit *box, QWidget *next)
{
    // Cities and states by outer join: an address whose code names no row shows blank.
    static const QString sql = QStringLiteral(
        "SELECT e.Empno, e.Empcode, e.Empname, e.Fathername, e.Sex, e.Birthdate, e.Cadd1, e.Cadd2, "
        "cc.City, cs.State, e.Cpin, e.Cphone, e.Padd1, e.Padd2, pc.City, ps.State, e.PPin, e.Pphone, "
        "e.Joiningdate, e.Maritalstatus "
        "FROM Empmaster e "
        "LEFT JOIN City cc ON cc.Citycode = e.Ccity LEFT JOIN State cs ON cs.StateCode = e.Cstate "
        "LEFT JOIN City pc ON pc.Citycode = e.Pcity LEFT JOIN State ps ON ps.StateCode = e.Pstate "
        "WHERE e.Dropout = 0");
    try {
        // The headers, widths and alignments match the selected columns by position, twenty of
        // each, so a column added to the query needs an entry in all three. Column 2, counted from
        // 0, is the name.
        picklists::ShowMultiColumnPickList(
            box, sql, next,
            QStringLiteral("EMP NO,EMP CODE,NAME,FATHER NAME,SEX,D.O.B,CORRESPONDANCE ADDRESS1,ADDRESS2,CITY,STATE,"
                           "PIN,PHONE,PERMANENT ADDRESS1,ADDRESS2,CITY,STATE,PIN,PHONE,JOINING DATE,MARITAL STATUS"),
            QStringLiteral("1000,1500,3500,3500,1000,1200,3000,3000,2000,2000,1000,2000,3000,3000,2000,2000,1000,2000,"
                           "1500,2000"),
            QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"), 2, 0);
    } catch (const std::exception &) {
        // no list when the data file cannot be read
    }
}

ui::LookupBoxConfig employeeLookup(QWidget *next)
{
    ui::LookupBoxConfig cfg = settings::tableLookup(
        {QStringLiteral("Empmaster"), QStringLiteral("Empno"), QStringLiteral("Empname"), QString(),
         QStringLiteral("EMPLOYEE LIST"), QStringLiteral("Empcode")},
        next);
    // Set after tableLookup has filled the configuration, or its own value would replace this one.
    cfg.openList = [](QLineEdit *box, QWidget *after) { ShowEmployeePickList(box, after); };
    return cfg;
}

} // namespace raridi::staff

namespace raridi::staff {

void openOnEmployeeBox(QWidget *employeeBox, std::initializer_list<QWidget *> heldBack)
{
    // The hold comes before the focus because it ends when the box first takes the focus.
    ui::holdOutOfTabOrder(employeeBox, heldBack);
    employeeBox->setFocus(Qt::OtherFocusReason);
}

} // namespace raridi::staff
