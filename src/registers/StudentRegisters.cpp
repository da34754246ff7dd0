/*
 * Reads the students that match a set of criteria and lays them out as a register, one row per
 * student under headings with counts. The grouping picks a GroupingParams constant, or null for
 * the class-wise register, and that one pointer steers the SQL, the heading texts, the dropped
 * column and the title. readRegisterStudents joins one SELECT per sex with UNION and returns the
 * students already sorted. buildStudentRegister passes them on in that order without sorting
 * again, so both calls need the same grouping. A student's cells and the register's columns are
 * matched by position alone.
 */
#include "registers/StudentRegisters.h"

#include "db/Date.h"
#include "picklists/Criteria.h"
#include "registers/ListTypes.h"

namespace raridi::registers {

namespace {

// The members are filled by position, in the order GroupingParams declares them. The number is an
// index into registerColumns: 24 is SESSION, which the group heading already shows, so that column
// is dropped. Inserting or moving a register column means changing these numbers too.
const GroupingParams kSession{kSessionWiseListMenuKey,
                              "Select [Session] From [Session] order By [Session]",
                              "SESSION",
                              "[Session].[Session]",
                              "[Session].Sessionno",
                              "SESSION : ",
                              "NO. OF SESSION STUDENTS : ",
                              24,
                              "SESSION/CLASS WISE CURRENT STUDENT LIST",
                              "SESSION/CLASS WISE PREVIOUS STUDENT LIST"};
const GroupingParams kCity{kCityWiseListMenuKey,
                           "Select City From City order By City",
                           "CITY",
                           "City.City",
                           "City.Citycode",
                           "CITY : ",
                           "NO. OF STUDENTS : ",
                           14,
                           "CITY/CLASS WISE CURRENT STUDENT LIST",
                           "CITY/CLASS WISE PREVIOUS STUDENT LIST"};
// The empty prefix leaves the bare name in the heading row, and -1 drops nothing because none of
// the register's columns shows this group.
const GroupingParams kNature{kNatureWiseListMenuKey,
                             "Select Sname From Nature order By Sname",
                             "IN/OUT NATURE",
                             "Nature.Sname",
                             "Nature.Sno",
                             "",
                             "NO. OF STUDENTS : ",
                             -1,
                             "IN/OUT NATURE WISE CURRENT STUDENT LIST",
                             "IN/OUT NATURE WISE WISE PREVIOUS STUDENT LIST"};
const GroupingParams kMedium{kMediumWiseListMenuKey,
                             "Select Lmedium From Lmedium order By Lmedium",
                             "LANGUAGE MEDIUM",
                             "Lmedium.Lmedium",
                             "Lmedium.Lmediumno",
                             "",
                             "NO. OF STUDENTS : ",
                             25,
                             "LANGUAGE-MEDIUM WISE CURRENT STUDENT LIST",
                             "LANGUAGE-MEDIUM WISE PREVIOUS STUDENT LIST"};

// The select list of one sex's SELECT: the 29 cells' sources, then the keys and the
// order columns (ORDER BY of a UNION names its output columns on both backends).
QString selectList(const char *sexWord, const GroupingParams *g)
{
    // Without a grouping the group columns become the constants '' and 0. The SELECT keeps its
    // shape, and the leading ORDER BY columns tie for every student, so the class decides the
    // order.
    const QString groupName = g ? QString::fromLatin1(g->nameField) : QStringLiteral("''");
    const QString groupCode = g ? QString::fromLatin1(g->codeField) : QStringLiteral("0");
    // The COALESCE columns at the end serve the sorting: a student without a section sorts as ''
    // and 0 instead of as a null, whose place in the order differs between databases. The
    // three-argument arg() fills the markers in one pass, and %2 is filled in both places where it
    // stands.
    return QStringLiteral(
               "SELECT Admission.Admissionno As Admno, Admission.Admissiondate As Admdate, "
               "Admission.Registrationno As Regno, [Session].[Session] As CSession, Lmedium.Lmedium As Lmedium, "
               "Class.Class As Class, [Section].[Section] As CSec, Admission.Rollno As Rollno, "
               "Admission.Studentname As Studentname, Admission.DOB As DOB, '%1' As Sex, Admission.Address1 As Add1, "
               "Admission.Address2 As Add2, City.City As City, State.State As State, Admission.Pincode As Pincode, "
               "Admission.Phone As Phone, Admission.Fathername As Fathername, Qualification_1.Qualification As FQual, "
               "Occupation_1.Occupation As FOccp, Admission.Mothername As Mothername, "
               "Qualification.Qualification As MQual, Occupation.Occupation As MOccp, Caste.Caste As Caste, "
               "Religion.Religion As Religion, Nationality.Nationality As Nationality, Admission.Idmark As Idmark, "
               "Admission.Pcode As Pcode, Admission.Previousclass As Prevclass, "
               "Admission.Previousschool As Prevschool, Admission.Wardtype As Wardtype, "
               "%2 As GName, %3 As GCode, Class.Classcode As Ccode, COALESCE(Admission.Sectioncode, 0) As Scode, "
               "COALESCE(%2, '') As OGroup, COALESCE(Class.Class, '') As OClass, "
               "COALESCE([Section].[Section], '') As OSec, COALESCE(Admission.Rollno, 0) As ORoll")
        .arg(QString::fromLatin1(sexWord), groupName, groupCode);
}

// Left joins keep a student whose city, caste or other code has no master row; the joined name is
// then null. Class and the group's table are joined the same way, but the IN conditions that
// criteriaSql puts on their names reject a null. Father and mother take their qualification and
// occupation from the same tables, so the father's are joined under a second alias.
const char *const kFrom =
    " FROM Admission LEFT JOIN [Session] ON Admission.[Session] = [Session].Sessionno"
    " LEFT JOIN Lmedium ON Admission.Lmedium = Lmedium.Lmediumno"
    " LEFT JOIN Caste ON Admission.Castecode = Caste.CasteCode"
    " LEFT JOIN Nationality ON Admission.Nationalitycode = Nationality.NationalityCode"
    " LEFT JOIN Religion ON Admission.Relogioncode = Religion.ReligionCode"
    " LEFT JOIN Class ON Admission.Classcode = Class.ClassCode"
    " LEFT JOIN [Section] ON Admission.Sectioncode = [Section].SectionCode"
    " LEFT JOIN State ON Admission.State = State.StateCode"
    " LEFT JOIN Qualification Qualification_1 ON Admission.FatherQualification = Qualification_1.QualificationCode"
    " LEFT JOIN Occupation Occupation_1 ON Admission.FatherOccupation = Occupation_1.OccupationCode"
    " LEFT JOIN Qualification ON Admission.MotherQualification = Qualification.QualificationCode"
    " LEFT JOIN Occupation ON Admission.MotherOccupation = Occupation.OccupationCode"
    " LEFT JOIN City ON Admission.City = City.CityCode"
    " LEFT JOIN Nature ON Admission.Nature = Nature.Sno";

// " AND field IN (?, ...)", the values bound; an empty list matches nothing.
QString inList(const QString &field, const QStringList &values, db::Params &params)
{
    // The values are added at the end of params in the order in which their question marks enter
    // the SQL. Text and values have to be appended together, or a later condition would be
    // compared with the wrong values.
    picklists::InList in = picklists::inValues(db::Params(values.begin(), values.end()));
    params.insert(params.end(), in.params.begin(), in.params.end());
    return QStringLiteral(" AND ") + field + QLatin1Char(' ') + in.sql;
}

// Builds the conditions that continue a WHERE already begun, which is why each piece starts with
// AND. It is called once for each SELECT of the UNION and adds its values again each time, because
// each copy of the text has its own question marks: two classes and a status in the class-wise
// register give 3 values per SELECT and 9 in all.
QString criteriaSql(const GroupingParams *g, const RegisterCriteria &c, db::Params &params)
{
    QString sql;
    if (g)
        sql += inList(QString::fromLatin1(g->nameField), c.groups, params);
    // Unlike the sections and ward letters, classes and groups are not tested for being empty. An
    // empty list here lists nobody, so the caller has to pass every name when none is ticked.
    sql += inList(QStringLiteral("Class.Class"), c.classes, params);
    if (c.sections && !c.sections->isEmpty())
        sql += inList(QStringLiteral("[Section].[Section]"), *c.sections, params);
    if (!c.wardLetters.isEmpty())
        sql += inList(QStringLiteral("Admission.Wardtype"), c.wardLetters, params);
    if (c.status != RegisterStatus::All) {
        // The CASE folds Transfer to 0 or 1 before comparing, so null and 0 count as current and
        // any other number, such as -1, counts as previous.
        sql += QStringLiteral(" AND (CASE WHEN COALESCE(Admission.Transfer, 0) <> 0 THEN 1 ELSE 0 END) = ?");
        params.push_back(c.status == RegisterStatus::Previous ? 1 : 0);
    }
    return sql;
}

QString heading(const char *prefix, const QString &text)
{
    return QString::fromLatin1(prefix) + text;
}

} // namespace

RegisterStatus statusFromRows(bool continued, bool notContinued)
{
    if (continued && !notContinued)
        return RegisterStatus::Current;
    if (notContinued && !continued)
        return RegisterStatus::Previous;
    return RegisterStatus::All;
}

// The pointers lead to constants of this file, so a caller neither frees nor copies them. A value
// added to StudentGrouping needs a case here; without one it falls to the last return and is
// treated as the class-wise register.
const GroupingParams *groupingParams(StudentGrouping grouping)
{
    switch (grouping) {
    case StudentGrouping::Class: return nullptr;
    case StudentGrouping::City: return &kCity;
    case StudentGrouping::Session: return &kSession;
    case StudentGrouping::Nature: return &kNature;
    case StudentGrouping::Medium: return &kMedium;
    }
    return nullptr;
}

// The class-wise register has no GroupingParams to hold its menu key, so the key is supplied here.
const char *menuKeyOf(StudentGrouping grouping)
{
    const GroupingParams *g = groupingParams(grouping);
    return g ? g->menuKey : kClassWiseListMenuKey;
}

// The word is found by the letter's position in kWardLetters, so the two arrays must keep the same
// order and length: H stands at 4 and gives HALF-FREE. The comparison is exact, so a small letter
// or a letter with a space beside it gives an empty word.
QString wardWord(const QString &letter)
{
    static const char *const words[] = {"GENERAL", "STAFF", "PROJECT", "FULL-FREE", "HALF-FREE", "MANUAL-DIS"};
    for (size_t i = 0; i < std::size(kWardLetters); ++i)
        if (letter == QChar::fromLatin1(kWardLetters[i]))
            return QString::fromLatin1(words[i]);
    return QString();
}

// The list is built on the first call and shared by reference afterwards. Code that needs fewer
// columns has to work on a copy, as buildStudentRegister does.
const QList<ListColumn> &registerColumns()
{
    static const QList<ListColumn> columns = [] {
        const struct {
            const char *heading;
            int width;
            int align;
        } table[] = {{"CLASS/STUDENT NAME", 3500, 1}, {"ADM NO", 1000, 1},         {"REGD NO", 2000, 1},
                     {"ROLL NO", 1200, 4},            {"SEX", 1000, 1},            {"BIRTH DATE", 1300, 1},
                     {"FATHER NAME", 3500, 1},        {"FATHER QUALIFICATION", 3000, 1},
                     {"FATHER OCCUPATION", 3000, 1},  {"MOTHER NAME", 3500, 1},    {"MOTHER QUALIFICATION", 3000, 1},
                     {"MOTHER OCCUPATION", 3000, 1},  {"ADDRESS1", 4000, 1},       {"ADDRESS2", 4000, 1},
                     {"CITY", 2000, 1},               {"STATE", 2000, 1},          {"PIN CODE", 1000, 1},
                     {"PHONE", 3000, 1},              {"CASTE", 2000, 1},          {"RELIGION", 2000, 1},
                     {"NATIONALITY", 2000, 1},        {"IDENTIFICATION MARK", 4000, 1},
                     {"ACCOUNT CODE", 2000, 1},       {"ADM DATE", 1100, 1},       {"SESSION", 1200, 1},
                     {"LANGUAGE MEDIUM", 1500, 1},    {"PREVIOUS CLASS", 2000, 1}, {"PREVIOUS RARIDI", 3000, 1},
                     {"WARD TYPE", 2500, 1}};
        QList<ListColumn> out;
        for (const auto &c : table)
            out << ListColumn{QString::fromLatin1(c.heading), c.width, c.align, -1};
        return out;
    }();
    return columns;
}

std::vector<RegisterStudent> readRegisterStudents(db::Connection &cnn, StudentGrouping grouping,
                                                  const RegisterCriteria &criteria)
{
    const GroupingParams *g = groupingParams(grouping);
    db::Params params;
    // The three WHERE clauses exclude one another, so a student falls into one SELECT only, and
    // the sex word can be a constant in each.
    QString sql = selectList("MALE", g) + QString::fromLatin1(kFrom) + QStringLiteral(" WHERE Admission.Sex = 'M'") +
                  criteriaSql(g, criteria, params);
    sql += QStringLiteral(" UNION ") + selectList("FEMALE", g) + QString::fromLatin1(kFrom) +
           QStringLiteral(" WHERE Admission.Sex = 'F'") + criteriaSql(g, criteria, params);
    // A student of neither sex (older or imported data) is listed and counted all the same.
    sql += QStringLiteral(" UNION ") + selectList("OTHER", g) + QString::fromLatin1(kFrom) +
           QStringLiteral(" WHERE COALESCE(Admission.Sex, '') NOT IN ('M', 'F')") + criteriaSql(g, criteria, params);
    // Each name is followed by its code, so that two classes of one name stay in separate runs: if
    // two classes V have the codes 3 and 8, the rows of 3 all come before those of 8. Sorting by
    // name alone would mix them and break up the groups.
    sql += QStringLiteral(" ORDER BY OGroup, GCode, OClass, Ccode, OSec, Scode, ORoll, Admno");

    // The source field of each cell, in the order of registerColumns: 28 entries here, and the
    // ward type is added after them as the 29th. The two nullptr entries hold places 5 and 23 for
    // the dates, which need formatting first. A new column needs an entry at the same position in
    // both lists.
    static const char *const textFields[] = {"Studentname", "Admno",      "Regno",      "Rollno",   "Sex",
                                             nullptr /*DOB*/, "Fathername", "FQual",      "FOccp",    "Mothername",
                                             "MQual",         "MOccp",      "Add1",       "Add2",     "City",
                                             "State",         "Pincode",    "Phone",      "Caste",    "Religion",
                                             "Nationality",   "Idmark",     "Pcode",      nullptr /*Admdate*/,
                                             "CSession",      "Lmedium",    "Prevclass",  "Prevschool"};
    std::vector<RegisterStudent> out;
    auto rs = cnn.query(sql, params);
    // Fields by position, looked up once.
    std::vector<int> cellField;
    for (const char *f : textFields)
        cellField.push_back(f ? rs.fieldIndex(f) : -1);
    const int gCode = rs.fieldIndex("GCode"), gName = rs.fieldIndex("GName"), cCode = rs.fieldIndex("Ccode"),
              cName = rs.fieldIndex("Class"), sCode = rs.fieldIndex("Scode"), sName = rs.fieldIndex("CSec"),
              dob = rs.fieldIndex("DOB"), admDate = rs.fieldIndex("Admdate"), ward = rs.fieldIndex("Wardtype");
    // A null date becomes an empty cell before format is reached. The lambda holds rs by
    // reference, so it reads whichever row is current when it is called.
    auto dateCell = [&rs](int field) {
        const Date d = rs.date(field);
        return d.isNull() ? QString() : d.format(QStringLiteral("dd/MM/yy"));
    };
    while (rs.next()) {
        RegisterStudent s;
        s.groupCode = rs.integer(gCode);
        s.groupName = rs.text(gName);
        s.classCode = rs.integer(cCode);
        s.className = rs.text(cName);
        s.sectionCode = rs.integer(sCode);
        s.sectionName = rs.text(sName);
        s.cells.reserve(29);
        for (int f : cellField)
            s.cells << (f >= 0 ? rs.text(f) : QString());
        // Fills the two places the loop left empty. These indices have to move along if an entry
        // is inserted before them in textFields.
        s.cells[5] = dateCell(dob);
        s.cells[23] = dateCell(admDate);
        s.cells << wardWord(rs.text(ward));
        out.push_back(std::move(s));
    }
    return out;
}

RegisterList buildStudentRegister(StudentGrouping grouping, const std::vector<RegisterStudent> &students)
{
    const GroupingParams *g = groupingParams(grouping);
    const bool grouped = g != nullptr;
    const char *classPrefix = grouping == StudentGrouping::Nature ? "" : "CLASS : ";

    std::vector<ListRecord> records;
    records.reserve(students.size());
    for (size_t i = 0; i < students.size(); ++i) {
        const RegisterStudent &s = students[i];
        ListRecord r;
        // The slash keeps the two codes apart: class 1 with section 23 gives 1/23 and class 12
        // with section 3 gives 12/3, which would both be 123 without it. A student without a
        // section has section code 0 and so gets a key different from those of the class's
        // sections.
        const QString classKey = QString::number(s.classCode) + QLatin1Char('/') + QString::number(s.sectionCode);
        const QString classHeading = heading(classPrefix, s.className + QLatin1Char(' ') + s.sectionName);
        // The codes come first, one per level from the outside in, and the heading texts follow.
        // The heading functions below fetch the texts by position, 1 without a group and 2 and 3
        // with one, so a key added here shifts them.
        if (grouped)
            r.keys = {QString::number(s.groupCode), classKey, heading(g->headingPrefix, s.groupName), classHeading};
        else
            r.keys = {classKey, classHeading};
        r.cells = s.cells;
        r.tag = int(i);
        records.push_back(std::move(r));
    }

    output::GroupedListSpec spec;
    spec.columns = registerColumns();
    spec.blankFirst = true;
    spec.blankLast = true;
    spec.grand = {QStringLiteral("TOTAL NO OF STUDENTS : "), RowColour::BoldFirstCell, 0, true};
    spec.blankBeforeGrand = true;
    if (!grouped) {
        // A class (and section): yellow heading, its count, a blank row; the grand
        // total under any list of students.
        GroupLevel cls;
        cls.heading = [](const ListRecord &r) { return QStringList{r.keys.value(1)}; };
        cls.headingColour = RowColour::YellowFirstCell;
        cls.total = {QStringLiteral("NO. OF STUDENTS : "), RowColour::BoldFirstCell, 0, true};
        cls.totalFrom = 1;
        cls.blankAfter = true;
        spec.levels = {cls};
        spec.grandWhen = output::GrandWhen::AnyRecord;
        spec.blankAfterGrand = true;
    } else {
        // The group: yellow heading, its count once two class headings have been
        // written in the list; the class: bold heading, its count from two students, a
        // blank row before the next class of the group; the grand total from two groups.
        GroupLevel group;
        group.heading = [](const ListRecord &r) { return QStringList{r.keys.value(2)}; };
        group.headingColour = RowColour::YellowFirstCell;
        group.total = {QString::fromLatin1(g->countLabel), RowColour::BoldFirstCell, 0, true};
        group.totalFrom = 1;
        group.totalFromInnerSoFar = 2;
        group.blankBetween = true;
        GroupLevel cls;
        cls.heading = [](const ListRecord &r) { return QStringList{r.keys.value(3)}; };
        cls.headingColour = RowColour::BoldFirstCell;
        cls.total = {QStringLiteral("NO. OF CLASS STUDENTS : "), RowColour::BoldFirstCell, 0, true};
        cls.totalFrom = 2;
        cls.blankBetween = true;
        spec.levels = {group, cls};
        spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    }
    RegisterList list{spec.columns, output::buildGroupedList(spec, records).rows};
    // The column is dropped after the rows are finished, so the cell positions hold during the
    // whole build. It goes from the headings and the rows together to keep them aligned, and from
    // this list's own copy, which leaves the shared registerColumns as it was.
    if (grouped && g->droppedColumn >= 0)
        output::dropColumn(list.columns, list.rows, g->droppedColumn);
    return list;
}

// A grouped register has two titles to choose from, so All takes the same one as Current; the
// class-wise register has a third title for All.
QString registerTitle(StudentGrouping grouping, RegisterStatus status)
{
    if (const GroupingParams *g = groupingParams(grouping))
        return QString::fromLatin1(status == RegisterStatus::Previous ? g->previousTitle : g->currentTitle);
    switch (status) {
    case RegisterStatus::Current: return QStringLiteral("CLASS WISE CURRENT STUDENT LIST");
    case RegisterStatus::Previous: return QStringLiteral("CLASS WISE PREVIOUS STUDENT LIST");
    case RegisterStatus::All: break;
    }
    return QStringLiteral("CLASS WISE ALL STUDENT LIST (CURRENT+PREVIOUS)");
}

} // namespace raridi::registers
