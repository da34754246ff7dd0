#include "masters/MasterCatalogue.h"

#include "common/References.h"

namespace raridi::masters {

const std::vector<MasterDef> &genericMasters()
{
    static const std::vector<MasterDef> masters = {
        {"Class", "Class", "Classcode", "Class", "mnuStudentMastercreation(0)", {}},
        {"Section", "[Section]", "Sectioncode", "[Section]", "mnuStudentMastercreation(1)", {}},
        {"Session", "[Session]", "Sessionno", "[Session]", "mnuStudentMastercreation(2)", {}},
        {"Language Medium", "Lmedium", "Lmediumno", "Lmedium", "mnuStudentMastercreation(3)", {}},
        {"State", "State", "StateCode", "State", "mnuStudentMastercreation(5)", {}},
        {"Caste", "Caste", "CasteCode", "Caste", "mnuStudentMastercreation(6)", {}},
        {"Religion", "Religion", "ReligionCode", "Religion", "mnuStudentMastercreation(7)", {}},
        {"Nationality", "Nationality", "NationalityCode", "Nationality", "mnuStudentMastercreation(8)", {}},
        {"Qualification", "Qualification", "QualificationCode", "Qualification", "mnuStudentMastercreation(9)", {}},
        {"Occupation", "Occupation", "OccupationCode", "Occupation", "mnuStudentMastercreation(10)", {}},
        {"Document", "Document", "Documentno", "Document", "mnuStudentMastercreation(11)", {}},
        {"Blood-Group", "Bloodgroup", "Bloodgroupno", "Bloodgroup", "mnuStudentMastercreation(12)", {}},
        {"Physical Status", "Physicalstatus", "Sno", "Sname", "mnuStudentMastercreation(13)", {}},
        {"In/Out Nature", "Nature", "Sno", "Sname", "mnuStudentMastercreation(14)", {}},
        {"Project Type", "ProjectType", "Sno", "Sname", {}, {}},
        {"Fee Month", "FeeMonth", "FeeMonthno", "FeeMonthname", {}, "mnuFeeMasterCreation(1)"},
        {"Drop Out Type", "Dropouttype", "Sno", "Sname", "mnuEmpMastercreation(1)", {}},
        {"Employee Type", "Emptype", "Sno", "Sname", "mnuEmpMastercreation(2)", {}},
        {"Department", "Department", "Departmentno", "Department", "mnuEmpMastercreation(4)", {}},
        {"Designation", "Designation", "Designationno", "Designation", "mnuEmpMastercreation(5)", {}},
        {"Experience", "Experience", "Experienceno", "Experiencename", {}, {}},
        {"Book Category", "Category", "Categoryno", "Category", "mnuLibMastercreation(3)", {}},
        {"Recomended For", "Recomended", "Recomendedno", "Recomended", "mnuLibMastercreation(4)", {}},
        {"Exam Group", "Examgroup", "Examgroupno", "Examgroupname", "mnuExammastercreation(1)", {}},
        {"Exam Sub-Group", "Examsubgroup", "Examsubgroupno", "Examsubgroupname", "mnuExammastercreation(2)", {}},
        {"Subject-Group", "Subgroup", "Subgroupno", "Subgroupname", "mnuExammastercreation(4)", {}},
        {"Subject-Section", "Subsection", "Subsectionno", "Subsectionname", "mnuExammastercreation(5)", {}},
        {"Question Type", "Questiontype", "Sno", "Sname", "mnuExammastercreation(8)", {}},
        {"Syllabus-Title", "SyllabusTitle", "Sno", "Sname", {}, {}},
        {"Syllabus Month", "SyllabusMonth", "Sno", "Sname", {}, {}},
        {"Account Group", "AccountGroup", "Groupno", "Groupname", "mnuAccountmastercreation(1)", {}},
    };
    return masters;
}

const MasterDef *findMasterByTable(const QString &table)
{
    const QString key = common::referenceNameKey(table);
    for (const MasterDef &m : genericMasters())
        if (common::referenceNameKey(m.table) == key)
            return &m;
    return nullptr;
}

const MasterDef *findMasterByTitle(const QString &title)
{
    for (const MasterDef &m : genericMasters())
        if (m.title.compare(title.trimmed(), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

const MasterDef *findMasterByMenuKey(const QString &menuKey)
{
    for (const MasterDef &m : genericMasters())
        if (!m.menuKey.isEmpty() && m.menuKey.compare(menuKey.trimmed(), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

} // namespace raridi::masters
