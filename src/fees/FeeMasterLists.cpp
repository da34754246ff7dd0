/*
 * Holds the ready-made look-ups for class, section and fee month, and the pick list of admitted
 * students. The three look-ups differ only in the names and statement they hand to masterLookup,
 * and lookUp then attaches such a configuration to a window's boxes. The student list goes its own
 * way, through openStudentList, because it shows several columns.
 */
#include "fees/FeeMasterLists.h"

#include "picklists/PickLists.h"

namespace raridi::fees {

const StudentList &admittedStudentsList()
{
    // Built at the first call and kept for the rest of the program, so the returned reference
    // stays valid. The statement, headings, widths and alignments each have 12 entries in the same
    // order, and a column added to one must be added to all four. The LEFT JOINs keep a student
    // whose class, city or other master is missing, while one without an admission date is left
    // out.
    static const StudentList list{
        QStringLiteral(
            "SELECT Admission.Admissionno, Admission.Admissiondate, Admission.Registrationno, Admission.Studentname, "
            "Class.Class, [Section].[Section], Admission.Rollno, Admission.Fathername, City.City, State.State, "
            "[Session].[Session], Lmedium.Lmedium FROM Admission LEFT JOIN Class ON Admission.Classcode = Class.ClassCode "
            "LEFT JOIN [Section] ON Admission.Sectioncode = [Section].SectionCode LEFT JOIN City ON Admission.City = "
            "City.CityCode LEFT JOIN State ON Admission.State = State.StateCode LEFT JOIN Lmedium ON Admission.Lmedium = "
            "Lmedium.Lmediumno LEFT JOIN [Session] ON Admission.[Session] = [Session].Sessionno WHERE Admissiondate IS "
            "NOT NULL ORDER BY Admission.Studentname"),
        QStringLiteral("ADM NO,ADM DATE,REGD NO,STUDENT NAME,CLASS,SECTION,ROLL NO,FATHER NAME,CITY,STATE,SESSION,MEDIUM"),
        QStringLiteral("1000,1100,1800,3500,1500,1000,1200,3000,2000,2000,1500,2000"),
        QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1"), 3};
    return list;
}

void openStudentList(QLineEdit *box, QWidget *next, const StudentList &list)
{
    try {
        picklists::ShowMultiColumnPickList(box, list.statement, next, list.headers, list.widths, list.alignments,
                                           list.startColumn, 0);
    } catch (const std::exception &) {
    }
}

ui::LookupBoxConfig classLookup()
{
    return masterLookup(QStringLiteral("Class"), QStringLiteral("Classcode"), QStringLiteral("Class"),
                        QStringLiteral("Select Class As B From Class order By Classcode"), QStringLiteral("CLASS LIST"));
}

ui::LookupBoxConfig sectionLookup()
{
    // The brackets quote the name in SQL and are part of the field and table names passed on.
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
    // The name and code boxes must be made before this call. A second call on the same pick
    // replaces the pointer without deleting the first look-up.
    pick.lookup = new ui::LookupBox(pick.name, pick.code, std::move(config), keys, pick.add);
}

} // namespace raridi::fees
