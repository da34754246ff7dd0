/*
 * Reads students or running bus services from the database and lays them out as grouped report
 * rows for one of three lists, chosen by the QuickList value that is passed along. The codes
 * offered by quickListChoices are what readQuickList filters on, and buildQuickList turns the rows
 * read into cells, headings and totals without touching the database. Marking the section totals
 * compares neighbouring rows, so the order of the rows must be kept between the two steps. Records
 * point back to their source row by an index in the tag, which the heading and total callbacks
 * use.
 */
#include "registers/QuickLists.h"

#include "masters/RowReading.h"
#include "picklists/Criteria.h"
#include "registers/ListTypes.h"
#include "registers/StudentRegisters.h"
#include "transport/ModBusStudentLists.h"

#include <QLocale>

namespace raridi::registers {

namespace {

enum class Field { Name, Class, Section, RegdNo, BirthDate, Sex, RollNo, Bus, Stop, Father, Address, City, Phone };

// Heading, width and source field stand together, so a column is added or moved in one place and
// its cells follow.
struct QuickColumn {
    const char *heading;
    int width;
    Field field;
};

// The tables are static, so the returned reference stays valid after the call. A list has no
// column for its own group: the class is absent from the two class lists and the bus from the bus
// list, since the heading row of the group carries the name.
const std::vector<QuickColumn> &columnsOf(QuickList list)
{
    static const std::vector<QuickColumn> students = {
        {"Student Name", 3000, Field::Name}, {"Regd. No.", 1500, Field::RegdNo},      {"Birth Date", 1200, Field::BirthDate},
        {"Sex", 800, Field::Sex},            {"Roll No.", 900, Field::RollNo},        {"Father Name", 3500, Field::Father},
        {"Address", 4000, Field::Address},   {"City", 2000, Field::City},             {"Phone", 1500, Field::Phone}};
    static const std::vector<QuickColumn> byClass = {
        {"Student Name", 3000, Field::Name}, {"Regd. No.", 1500, Field::RegdNo}, {"Birth Date", 1200, Field::BirthDate},
        {"Sex", 800, Field::Sex},            {"Roll No.", 900, Field::RollNo},   {"Bus No./Name", 2500, Field::Bus},
        {"Father Name", 3500, Field::Father}, {"Address", 4000, Field::Address}, {"City", 2000, Field::City},
        {"Phone", 1500, Field::Phone}};
    static const std::vector<QuickColumn> byBus = {
        {"Student Name", 3000, Field::Name}, {"Class", 2000, Field::Class},     {"Section", 1200, Field::Section},
        {"Regd. No.", 1500, Field::RegdNo},  {"Birth Date", 1200, Field::BirthDate}, {"Sex", 800, Field::Sex},
        {"Roll No.", 900, Field::RollNo},    {"Bus Stop", 2500, Field::Stop},   {"Father Name", 3500, Field::Father},
        {"Address", 4000, Field::Address},   {"City", 2000, Field::City},       {"Phone", 1500, Field::Phone}};
    switch (list) {
    case QuickList::Students: return students;
    case QuickList::BusStudentsByClass: return byClass;
    case QuickList::BusStudentsByBus: break;
    }
    return byBus;
}

QString cell(const QuickStudent &s, Field f)
{
    switch (f) {
    case Field::Name: return s.studentName;
    case Field::Class: return s.className;
    case Field::Section: return s.sectionName;
    case Field::RegdNo: return s.regdNo;
    // A null date gives an empty cell. Otherwise the default locale's short format is used, so the
    // same date can look different under another locale.
    case Field::BirthDate: return s.dob.isNull() ? QString() : QLocale().toString(s.dob.qdate(), QLocale::ShortFormat);
    case Field::Sex: return s.sex;
    case Field::RollNo: return s.rollNo;
    case Field::Bus: return s.busNo;
    case Field::Stop: return s.stopName;
    case Field::Father: return s.fatherName;
    case Field::Address: return s.address1 + QStringLiteral(", ") + s.address2;
    case Field::City: return s.cityName;
    case Field::Phone: return s.phone;
    }
    return QString();
}

// Picks the group by the kind of list: bus serial number and bus number for the bus list, class
// code and class name otherwise. Class, bus and stop are also kept as plain fields, because a list
// may show as a column what is not its group.
QuickStudent fromService(const transport::BusStudentRow &r, QuickList list)
{
    QuickStudent s;
    if (list == QuickList::BusStudentsByBus) {
        s.groupCode = r.busSerial;
        s.groupName = r.busNo;
    } else {
        s.groupCode = r.classCode;
        s.groupName = r.className;
    }
    s.sectionCode = r.sectionCode;
    s.sectionName = r.sectionName;
    s.studentName = r.studentName;
    s.regdNo = r.regdNo;
    s.sex = r.sex;
    s.rollNo = r.rollNo;
    s.fatherName = r.fatherName;
    s.address1 = r.address1;
    s.address2 = r.address2;
    s.cityName = r.cityName;
    s.phone = r.phone;
    s.className = r.className;
    s.busNo = r.busNo;
    s.stopName = r.stopName;
    s.dob = r.dob;
    return s;
}

} // namespace

std::vector<QuickChoice> quickListChoices(db::Connection &cnn, QuickList list)
{
    // DISTINCT gives one choice per group however many students join to it, and it requires the
    // sort columns to be among the selected ones. Both queries return the text first and the code
    // second, as the loop below reads them.
    const QString sql =
        list == QuickList::BusStudentsByBus
            ? QStringLiteral("SELECT DISTINCT Busmaster.Busno, Busmaster.Busserialno FROM Busmaster INNER JOIN Busstudent "
                             "ON Busmaster.Busserialno = Busstudent.Busserialno ORDER BY Busmaster.Busno, "
                             "Busmaster.Busserialno")
            : QStringLiteral("SELECT DISTINCT Class.Class, Class.Classcode FROM Admission INNER JOIN Class "
                             "ON Admission.Classcode = Class.Classcode ORDER BY Class.Classcode");
    std::vector<QuickChoice> out;
    auto rs = cnn.query(sql);
    while (rs.next())
        out.push_back({rs.text(0), rs.integer(1)});
    return out;
}

std::vector<QuickStudent> readQuickList(db::Connection &cnn, QuickList list, const QList<qint64> &codes)
{
    std::vector<QuickStudent> out;
    if (list != QuickList::Students) {
        // The codes are bus serial numbers or class codes according to the value chosen here.
        const auto of = list == QuickList::BusStudentsByBus ? transport::ServicesOf::Buses : transport::ServicesOf::Classes;
        for (const transport::BusStudentRow &r : transport::listRunningServices(cnn, of, codes))
            out.push_back(fromService(r, list));
        return out;
    }
    // The codes are bound, not written into the text; in.sql and in.params come from one call and
    // must be used together.
    const picklists::InList in = picklists::inValues(db::Params(codes.begin(), codes.end()));
    // Section and city are left joined, so a student without one is still listed. A Transfer of
    // null or 0 passes the filter. The CASE puts students without a section first in their class,
    // wherever the database would sort nulls, and the order keeps the rows of a section together
    // for buildQuickList.
    auto rs = cnn.query(
        QStringLiteral("SELECT c.Classcode, c.Class, a.Sectioncode, se.[Section], a.Studentname, a.Registrationno, a.DOB, "
                       "a.Sex, a.Rollno, a.Fathername, a.Address1, a.Address2, ci.City, a.Phone "
                       "FROM Admission a INNER JOIN Class c ON c.Classcode = a.Classcode "
                       "LEFT JOIN [Section] se ON se.Sectioncode = a.Sectioncode LEFT JOIN City ci ON ci.Citycode = a.City "
                       "WHERE COALESCE(a.Transfer, 0) = 0 AND a.Classcode ") +
            in.sql +
            QStringLiteral(" ORDER BY c.Classcode, CASE WHEN a.Sectioncode IS NULL THEN 0 ELSE 1 END, a.Sectioncode, "
                           "a.Rollno, a.Admissionno"),
        in.params);
    while (rs.next()) {
        QuickStudent s;
        // The fields follow the order of the SELECT columns, so a change to one needs the same
        // change in the other. className, busNo and stopName stay empty here; the columns of the
        // student list do not use them.
        masters::readFields(rs, s.groupCode, s.groupName, s.sectionCode, s.sectionName, s.studentName, s.regdNo, s.dob,
                            s.sex, s.rollNo, s.fatherName, s.address1, s.address2, s.cityName, s.phone);
        out.push_back(std::move(s));
    }
    return out;
}

output::ReportList buildQuickList(QuickList list, const std::vector<QuickStudent> &rows)
{
    const std::vector<QuickColumn> &table = columnsOf(list);
    output::ReportList out;
    for (const QuickColumn &c : table)
        out.columns << ListColumn{QString::fromLatin1(c.heading), c.width, 1, -1};

    const bool byBus = list == QuickList::BusStudentsByBus;
    // The student list totals each section group: a named one, and one without a name
    // when its class has other section groups.
    std::vector<char> sectionTotal(rows.size(), 0);
    std::vector<ListRecord> records;
    records.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const QuickStudent &s = rows[i];
        ListRecord r;
        // Codes, not names, are the keys: classes 3 and 9, both called V, get different keys. The
        // first key belongs to the class or bus level, the second to the section level, which the
        // bus list does not have.
        r.keys = {QString::number(s.groupCode), QString::number(s.sectionCode)};
        for (const QuickColumn &c : table)
            r.cells << cell(s, c.field);
        // The index into rows lets the callbacks below reach names that are not among the cells.
        r.tag = int(i);
        records.push_back(std::move(r));
    }
    if (list == QuickList::Students) {
        size_t classStart = 0;
        // Runs one step past the last row so that the last class is closed too; the size test
        // comes first, so rows[i] is not read there. With no rows the single pass covers an empty
        // range and marks nothing.
        for (size_t i = 0; i <= rows.size(); ++i) {
            if (i < rows.size() && rows[i].groupCode == rows[classStart].groupCode)
                continue;
            // rows [classStart, i) are one class; mark the first row of each section group.
            std::vector<size_t> firsts;
            // Section codes 0, 0, 3 within one class give its first and third rows.
            for (size_t j = classStart; j < i; ++j)
                if (j == classStart || rows[j].sectionCode != rows[j - 1].sectionCode)
                    firsts.push_back(j);
            // With two groups or more all are marked, the nameless one included. A lone group
            // needs a name, so a class without sections does not repeat its class total as a
            // section total.
            for (size_t f : firsts)
                sectionTotal[f] = firsts.size() > 1 || !rows[f].sectionName.trimmed().isEmpty();
            classStart = i;
        }
    }

    output::GroupedListSpec spec;
    spec.columns = out.columns;
    spec.blankFirst = true;
    spec.blankLast = true;
    GroupLevel group;
    // rows is captured by reference, as sectionTotal is further down; both outlive spec, which is
    // local to this function.
    group.heading = [byBus, &rows](const ListRecord &r) {
        return QStringList{(byBus ? QStringLiteral("Bus : ") : QStringLiteral("Class : ")) + rows[size_t(r.tag)].groupName};
    };
    group.headingColour = RowColour::WhiteOnBlueFirstCell;
    group.blankAfter = true;
    if (list == QuickList::Students) {
        group.total = {QStringLiteral("TOTAL - "), RowColour::None, 0, true};
        group.totalFrom = 1;
    }
    spec.levels = {group};
    // The bus list stays at one level and shows the section as a column instead.
    if (!byBus) {
        GroupLevel section;
        section.heading = [&rows](const ListRecord &r) {
            const QString name = rows[size_t(r.tag)].sectionName.trimmed();
            return name.isEmpty() ? QStringList() : QStringList{QStringLiteral("Section : ") + name};
        };
        section.headingColour = RowColour::RedFirstCell;
        if (list == QuickList::Students) {
            section.total = {QStringLiteral("TOTAL - "), RowColour::None, 0, true};
            // The flag is set at the first row of a section group, so the row passed in has to
            // carry that row's tag.
            section.totalWhen = [&sectionTotal](int, const output::ListRow &row) {
                return sectionTotal[size_t(row.tag)] != 0;
            };
        }
        spec.levels.push_back(section);
    }
    out.rows = output::buildGroupedList(spec, records).rows;
    return out;
}

QString quickListTitle(QuickList list)
{
    switch (list) {
    case QuickList::Students: return QStringLiteral("RARIDI STUDENT LIST [ CLASS WISE ]");
    case QuickList::BusStudentsByClass: return QStringLiteral("RARIDI BUS STUDENT LIST [ CLASS WISE ]");
    case QuickList::BusStudentsByBus: break;
    }
    return QStringLiteral("RARIDI BUS STUDENT LIST [ BUS WISE ]");
}

// A new QuickList value without its own case would end at the bus-wise key here, and likewise at
// the bus-wise title and columns in quickListTitle and columnsOf.
const char *quickListRightKey(QuickList list)
{
    switch (list) {
    case QuickList::Students: return kClassWiseListMenuKey;
    case QuickList::BusStudentsByClass: return transport::kClassWiseBusStudentsMenuKey;
    case QuickList::BusStudentsByBus: break;
    }
    return transport::kBusWiseBusStudentsMenuKey;
}

} // namespace raridi::registers
