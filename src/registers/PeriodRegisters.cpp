/*
 * Reads the admission, transfer and promotion registers for a date period and turns them into rows
 * for a list. PeriodRegister selects everything: defOf gives the SQL, title, menu key and date
 * fields, and periodRegisterColumns gives the headings. Data goes from readPeriodRegister as plain
 * text cells to buildPeriodRegister, which adds columns and blank rows and needs no database.
 * Cells and headings are matched by position alone, so the SELECT list, the column list and the
 * date positions of a register have to be changed together.
 */
#include "registers/PeriodRegisters.h"

#include "registers/ListTypes.h"

namespace raridi::registers {

namespace {

// A short form for the tables below, with plain literals in place of QString; columnsOf turns it
// into the real columns.
struct ColumnSpec {
    const char *heading;
    int width;
    int align;
};

// Keeps the order of the specs, which is what ties a heading to its field. The last member of
// ListColumn is 1 for every column made here.
QList<ListColumn> columnsOf(std::initializer_list<ColumnSpec> specs)
{
    QList<ListColumn> out;
    for (const ColumnSpec &c : specs)
        out << ListColumn{QString::fromLatin1(c.heading), c.width, c.align, 1};
    return out;
}

// The date cells: "dd/mm/yyyy", empty when missing.
QString dateCell(const db::Recordset &rs, int field)
{
    const Date d = rs.date(field);
    return d.isNull() ? QString() : d.format(QStringLiteral("dd/MM/yyyy"));
}

// The left joins keep a student whose class, city or other code has no match; only that cell lacks
// its text. Qualification and Occupation are joined twice, with the _1 aliases for the father and
// the plain names for the mother, so mixing them up would swap the parents' cells. A missing or
// unknown sex falls to OTHER. BETWEEN takes in both end dates.
const char *const kAdmissionSql =
    "SELECT Admission.Admissionno AS Admno, Admission.Admissiondate, Admission.Registrationno, "
    "[Session].[Session] AS CSession, Lmedium.Lmedium, Class.Class, [Section].[Section] AS CSec, Admission.Rollno, "
    "Admission.Studentname, Admission.DOB, CASE WHEN Admission.Sex = 'M' THEN 'MALE' WHEN Admission.Sex = 'F' THEN 'FEMALE' ELSE 'OTHER' END AS Sex, "
    "Admission.Address1, Admission.Address2, City.City, State.State, Admission.Pincode, Admission.Phone, "
    "Admission.Fathername, Qualification_1.Qualification AS FQual, Occupation_1.Occupation AS FOccp, "
    "Admission.Mothername, Qualification.Qualification AS MQual, Occupation.Occupation AS MOccp, Caste.Caste, "
    "Religion.Religion, Nationality.Nationality, Admission.Idmark, Admission.Pcode "
    "FROM Admission "
    "LEFT JOIN [Session] ON Admission.[Session] = [Session].Sessionno "
    "LEFT JOIN Lmedium ON Admission.Lmedium = Lmedium.Lmediumno "
    "LEFT JOIN Caste ON Admission.Castecode = Caste.CasteCode "
    "LEFT JOIN Nationality ON Admission.Nationalitycode = Nationality.NationalityCode "
    "LEFT JOIN Religion ON Admission.Relogioncode = Religion.ReligionCode "
    "LEFT JOIN Class ON Admission.Classcode = Class.ClassCode "
    "LEFT JOIN [Section] ON Admission.Sectioncode = [Section].SectionCode "
    "LEFT JOIN State ON Admission.State = State.StateCode "
    "LEFT JOIN Qualification Qualification_1 ON Admission.FatherQualification = Qualification_1.QualificationCode "
    "LEFT JOIN Occupation Occupation_1 ON Admission.FatherOccupation = Occupation_1.OccupationCode "
    "LEFT JOIN Qualification ON Admission.MotherQualification = Qualification.QualificationCode "
    "LEFT JOIN Occupation ON Admission.MotherOccupation = Occupation.OccupationCode "
    "LEFT JOIN City ON Admission.City = City.CityCode "
    "WHERE Admission.Admissiondate BETWEEN ? AND ? "
    "ORDER BY Admno";

// Student, class and section are reached through the admission, again by left joins: a transfer
// whose admission is not found still has its line, with those cells empty. Transfers of one day
// are put in order by their number.
const char *const kTransferSql =
    "SELECT Transfer.Transferno, Transfer.Transferdate, Admission.Studentname, Admission.Registrationno, Class.Class, "
    "[Section].[Section] AS CSec, Admission.Rollno, Transfer.Uptodate, Transfer.Prevexam, Transfer.Examyear, "
    "Transfer.Examgrade, Transfer.Boardname, Transfer.Subject1, Transfer.Subject2, Transfer.[Character] AS Chr, "
    "Transfer.Otheractivity1, Transfer.Otheractivity2, Transfer.Otheractivity3, Transfer.Othersgrade, Transfer.Reason "
    "FROM Transfer "
    "LEFT JOIN Admission ON Transfer.Admissionno = Admission.Admissionno "
    "LEFT JOIN Class ON Admission.Classcode = Class.ClassCode "
    "LEFT JOIN [Section] ON Admission.Sectioncode = [Section].SectionCode "
    "WHERE Transfer.Transferdate BETWEEN ? AND ? "
    "ORDER BY Transfer.Transferdate, Transfer.Transferno";

// Every student line once per promotion (no UNION merging two lines that look alike).
const char *const kPromotionSql =
    "SELECT Promotion.Sno, Promotion.Sdate, Admission.Registrationno, Admission.Studentname, Admission.Fathername, "
    "CASE WHEN Admission.Sex = 'M' THEN 'MALE' WHEN Admission.Sex = 'F' THEN 'FEMALE' ELSE 'OTHER' END AS Sex, Class.Class AS FromClassName, "
    "[Section].[Section] AS FromSec, Promotiondetail.PrevRollno, Class_1.Class AS ToClassName, "
    "Section_1.[Section] AS ToSec, Promotiondetail.Rollno, Promotion.Remarks "
    "FROM Promotion "
    "JOIN Promotiondetail ON Promotion.Sno = Promotiondetail.Sno "
    "JOIN Admission ON Promotiondetail.Admissionno = Admission.Admissionno "
    "LEFT JOIN Class ON Promotion.Fromclass = Class.ClassCode "
    "LEFT JOIN Class Class_1 ON Promotion.ToClass = Class_1.ClassCode "
    "LEFT JOIN [Section] ON Promotion.FromSection = [Section].SectionCode "
    "LEFT JOIN [Section] Section_1 ON Promotion.ToSection = Section_1.SectionCode "
    "WHERE Promotion.Sdate BETWEEN ? AND ? "
    "ORDER BY Promotion.Sno, Promotiondetail.Admissionno";

// What differs between the registers apart from their columns; one entry for each is held in
// defOf.
struct RegisterDef {
    const char *sql;
    const char *title;
    const char *menuKey;
    // Positions in the SELECT list counted from 0, not column names; a field put in before a date
    // moves them.
    std::vector<int> dateColumns;
};

// The entries are static, so the reference stays valid after the call and callers need not copy
// it.
const RegisterDef &defOf(PeriodRegister which)
{
    // For the admissions 1 is Admissiondate and 9 is DOB; for the transfers 1 is Transferdate and
    // 7 is Uptodate.
    static const RegisterDef admission{kAdmissionSql, "Admission Register", kAdmissionRegisterKey, {1, 9}};
    static const RegisterDef transfer{kTransferSql, "Transfer Register", kTransferRegisterKey, {1, 7}};
    static const RegisterDef promotion{kPromotionSql, "Promotion Register", kPromotionRegisterKey, {1}};
    switch (which) {
    case PeriodRegister::Admission: return admission;
    case PeriodRegister::Transfer: return transfer;
    // Leaves the switch for the return below, which also gives every path a result. Without a
    // default label, compilers can warn when a new register is added and not handled here.
    case PeriodRegister::Promotion: break;
    }
    return promotion;
}

} // namespace

// Each list is built on the first call and then shared, so callers get a reference to data that
// lives as long as the program.
const QList<ListColumn> &periodRegisterColumns(PeriodRegister which)
{
    // 28 headings for the 28 fields of kAdmissionSql, in the same order; a heading added or moved
    // alone would put the following cells under the wrong names.
    static const QList<ListColumn> admission = columnsOf({
        {"ADM NO", 1000, 1},           {"ADM DATE", 1200, 1},         {"REGD NO", 2000, 1},
        {"SESSION", 1500, 1},          {"LANGUAGE MEDIUM", 2500, 1},  {"CLASS", 2000, 1},
        {"SECTION", 1000, 4},          {"ROLL NO", 1000, 4},          {"STUDENT NAME", 3500, 1},
        {"BIRTH DATE", 1300, 1},       {"SEX", 1000, 1},              {"ADDRESS1", 4000, 1},
        {"ADDRESS2", 4000, 1},         {"CITY", 2000, 1},             {"STATE", 2000, 1},
        {"PIN CODE", 1000, 1},         {"PHONE", 3000, 1},            {"FATHER NAME", 3500, 1},
        {"FATHER QUALIFICATION", 3000, 1}, {"FATHER OCCUPATION", 3000, 1}, {"MOTHER NAME", 3500, 1},
        {"MOTHER QUALIFICATION", 3000, 1}, {"MOTHER OCCUPATION", 3000, 1}, {"CASTE", 2000, 1},
        {"RELIGION", 2000, 1},         {"NATIONALITY", 2000, 1},      {"INDETIFICATION MARK", 5000, 1},
        {"ACCOUNT CODE", 2000, 1},
    });
    // 20 headings in the order of kTransferSql.
    static const QList<ListColumn> transfer = columnsOf({
        {"TR NO", 1000, 1},            {"TR DATE", 1200, 1},          {"STUDENT NAME", 3500, 1},
        {"REGD NO", 2000, 1},          {"CLASS", 2500, 1},            {"SECTION", 1000, 4},
        {"ROLL NO", 1000, 4},          {"UP TO", 1200, 1},            {"PREV EXAM NAME", 3500, 1},
        {"EXAM YEAR", 1500, 1},        {"GRADE OF PASSING", 2500, 1}, {"BOARD NAME", 3500, 1},
        {"EXAM SUBJECTS1", 4000, 1},   {"EXAM SUBJECTS2", 4000, 1},   {"CHARACTER", 3000, 1},
        {"OTHER ACTIVITY1", 3000, 1},  {"OTHER ACTIVITY2", 3000, 1},  {"OTHER ACTIVITY3", 3000, 1},
        {"GRADE", 2000, 1},            {"REASON", 4000, 1},
    });
    // 13 headings in the order of kPromotionSql. SECTION and ROLL NO appear twice, first for the
    // class left and then for the class entered, so a heading can't serve as a key to its column.
    static const QList<ListColumn> promotion = columnsOf({
        {"PR NO", 1000, 1},       {"PR DATE", 1200, 1},    {"REGD NO", 2000, 1},  {"STUDENT NAME", 3500, 1},
        {"FATHER NAME", 3500, 1}, {"SEX", 1500, 1},        {"FROM CLASS", 2000, 1}, {"SECTION", 1000, 4},
        {"ROLL NO", 1000, 4},     {"TO CLASS", 2000, 1},   {"SECTION", 1000, 4},  {"ROLL NO", 1000, 4},
        {"REMARKS", 4000, 1},
    });
    switch (which) {
    case PeriodRegister::Admission: return admission;
    case PeriodRegister::Transfer: return transfer;
    case PeriodRegister::Promotion: break;
    }
    return promotion;
}

// Returns one string list per record, with as many cells as the query has fields. A period without
// records, or one whose start lies after its end, gives an empty vector.
std::vector<QStringList> readPeriodRegister(db::Connection &cnn, PeriodRegister which, const Date &from, const Date &to)
{
    const RegisterDef &def = defOf(which);
    std::vector<QStringList> out;
    // The two dates fill the two placeholders of BETWEEN in this order, so every register's SQL
    // must have exactly these two, start first.
    auto rs = cnn.query(QString::fromLatin1(def.sql), {from, to});
    const int n = rs.fieldCount();
    // Flags by position save a search through dateColumns for each cell. The loop below writes
    // without a bounds check, so every position in a RegisterDef has to be smaller than the field
    // count.
    std::vector<bool> isDate(size_t(n), false);
    for (int c : def.dateColumns)
        isDate[size_t(c)] = true;
    while (rs.next()) {
        QStringList cells;
        cells.reserve(n);
        // Dates go through dateCell so that they look alike in all registers; other fields are
        // taken as the recordset's text.
        for (int i = 0; i < n; ++i)
            cells << (isDate[size_t(i)] ? dateCell(rs, i) : rs.text(i));
        out.push_back(std::move(cells));
    }
    return out;
}

// Works on the records alone, so it can be called with any list of cells that fits the register's
// columns.
PeriodList buildPeriodRegister(PeriodRegister which, const std::vector<QStringList> &records)
{
    PeriodList list{periodRegisterColumns(which), {}};
    // Room for the largest number of blank rows, so that adding them doesn't move the rows again.
    list.rows.reserve(records.size() + 2);
    for (const QStringList &r : records) {
        ListRow row;
        row.cells = r;
        list.rows.push_back(std::move(row));
    }
    // An empty row follows the last record; a register without records shows two.
    const int blanks = records.empty() ? 2 : 1;
    // With 3 records the list has 4 rows; with none it has 2, both blank.
    for (int i = 0; i < blanks; ++i) {
        ListRow blank;
        // Marks the row by its role, since its cells are left empty; code that counts records must
        // go by the role and not by the number of rows.
        blank.role = ListRowRole::Blank;
        list.rows.push_back(std::move(blank));
    }
    return list;
}

// The year has two digits here and four in the cells: a period from 1 April 2024 to 31 March 2025
// gives "Admission Register From 01/04/24 To 31/03/25".
QString periodRegisterTitle(PeriodRegister which, const Date &from, const Date &to)
{
    return QString::fromLatin1(defOf(which).title) + QStringLiteral(" From ") + from.format(QStringLiteral("dd/MM/yy")) +
           QStringLiteral(" To ") + to.format(QStringLiteral("dd/MM/yy"));
}

// Taken from the same entry as the SQL and the title, so the key can't drift apart from the
// register it belongs to.
const char *periodRegisterKey(PeriodRegister which)
{
    return defOf(which).menuKey;
}

} // namespace raridi::registers
