/*
 * Keeps an in-memory list of which table fields hold which master's codes, and uses it to tell
 * whether a code is still in use in the open data file. The list starts from a compiled table,
 * grows through registration, and is handed out as copies made under one mutex, so database
 * queries run without that mutex held. The searches share one routine that checks the listed
 * tables against the data file's catalogue and counts matching rows until it finds a use. The
 * remaining functions hold master rows inside the caller's transaction, either for a deletion or
 * for a document being saved, and build the refusal texts.
 */
#include "common/References.h"

#include "db/Connection.h"
#include "db/Schema.h"

#include <QMutex>

#include <algorithm>

namespace raridi::common {

namespace {

// One built-in use in plain literals, so the table below needs no QString construction until
// builtIn() converts it.
struct Line {
    const char *master;
    // Carried into the map for callers; the search in firstUse compares the code's value with the
    // referencing field and never reads this name.
    const char *code;
    const char *table;
    const char *field;
    // Ends up in the middle of the refusal text, so it is worded as a singular record name.
    // Several lines may share one caption, as the two Promotion lines do.
    const char *kind;
};

// The uses of every master's codes that the system's own tables make.
const Line kBuiltIn[] = {
    // Class
    {"Class", "Classcode", "Admission", "Classcode", "Student Admission"},
    {"Class", "Classcode", "StudentFeestruct", "Classcode", "Demand Bill"},
    {"Class", "Classcode", "Money", "Classcode", "Fee Receipt"},
    {"Class", "Classcode", "OpFee", "Classcode", "Opening Fee Bill"},
    {"Class", "Classcode", "Admfeestruct", "Class", "Admission Fee Structure"},
    {"Class", "Classcode", "Classfeestruct", "Class", "Monthly Fee Structure"},
    {"Class", "Classcode", "ProjectFeePlan", "Classcode", "Project Fee Plan"},
    {"Class", "Classcode", "Promotion", "Fromclass", "Promotion"},
    {"Class", "Classcode", "Promotion", "ToClass", "Promotion"},
    {"Class", "Classcode", "SAttendance", "Classcode", "Student Attendance"},
    {"Class", "Classcode", "ExamSchedule", "Classcode", "Exam Schedule"},
    {"Class", "Classcode", "ClassWtgdetail", "Classcode", "Class-Exam Weightage"},
    {"Class", "Classcode", "Result", "Classcode", "Exam Result"},
    {"Class", "Classcode", "TestResult", "Classcode", "Regular Test Result"},
    {"Class", "Classcode", "Timetable", "Class", "Time Table"},
    {"Class", "Classcode", "Classsyllabus", "Classcode", "Class Syllabus"},
    {"Class", "Classcode", "ClassBook", "Class", "Class Book List"},
    {"Class", "Classcode", "QuestionBank", "Classcode", "Question Bank"},
    // Section
    {"Section", "Sectioncode", "Admission", "Sectioncode", "Student Admission"},
    {"Section", "Sectioncode", "Money", "Sectioncode", "Fee Receipt"},
    {"Section", "Sectioncode", "Promotion", "FromSection", "Promotion"},
    {"Section", "Sectioncode", "Promotion", "ToSection", "Promotion"},
    {"Section", "Sectioncode", "SAttendance", "Sectioncode", "Student Attendance"},
    {"Section", "Sectioncode", "Result", "Sectioncode", "Exam Result"},
    {"Section", "Sectioncode", "TestResult", "Sectioncode", "Regular Test Result"},
    {"Section", "Sectioncode", "Timetable", "Section", "Time Table"},
    // Session
    {"Session", "Sessionno", "Admission", "Session", "Student Admission"},
    {"Session", "Sessionno", "ExamSchedule", "Sessionno", "Exam Schedule"},
    {"Session", "Sessionno", "Result", "Sessionno", "Exam Result"},
    {"Session", "Sessionno", "TestResult", "Sessionno", "Regular Test Result"},
    {"Session", "Sessionno", "Raridi", "DefaultSession", "School Settings"},
    // Language medium
    {"Lmedium", "Lmediumno", "Admission", "Lmedium", "Student Admission"},
    {"Lmedium", "Lmediumno", "Raridi", "Defaultlmedium", "School Settings"},
    // State
    {"State", "StateCode", "City", "State", "City"},
    {"State", "StateCode", "Admission", "State", "Student Admission"},
    {"State", "StateCode", "Empmaster", "Cstate", "Employee"},
    {"State", "StateCode", "Empmaster", "Pstate", "Employee"},
    // City
    {"City", "Citycode", "Admission", "City", "Student Admission"},
    {"City", "Citycode", "Empmaster", "Ccity", "Employee"},
    {"City", "Citycode", "Empmaster", "Pcity", "Employee"},
    // Caste, religion, nationality
    {"Caste", "CasteCode", "Admission", "Castecode", "Student Admission"},
    {"Caste", "CasteCode", "Empmaster", "Caste", "Employee"},
    {"Religion", "ReligionCode", "Admission", "Relogioncode", "Student Admission"},
    {"Religion", "ReligionCode", "Empmaster", "Religion", "Employee"},
    {"Nationality", "NationalityCode", "Admission", "Nationalitycode", "Student Admission"},
    // Qualification, occupation
    {"Qualification", "QualificationCode", "Admission", "FatherQualification", "Student Admission"},
    {"Qualification", "QualificationCode", "Admission", "MotherQualification", "Student Admission"},
    {"Qualification", "QualificationCode", "EmpQualificationdetail", "Qualificationno", "Employee Qualification"},
    {"Occupation", "OccupationCode", "Admission", "FatherOccupation", "Student Admission"},
    {"Occupation", "OccupationCode", "Admission", "MotherOccupation", "Student Admission"},
    // Admission's other masters
    {"Document", "Documentno", "Documentdetail", "Document", "Student Document"},
    {"Bloodgroup", "Bloodgroupno", "Admission", "Bloodgroup", "Student Admission"},
    {"Physicalstatus", "Sno", "Admission", "Physicalstatus", "Student Admission"},
    {"Nature", "Sno", "Admission", "Nature", "Student Admission"},
    {"ProjectType", "Sno", "Admission", "Projecttype", "Student Admission"},
    {"ProjectType", "Sno", "ProjectFeePlan", "ProjectType", "Project Fee Plan"},
    // Fee month
    {"FeeMonth", "FeeMonthno", "StudentFeestruct", "Feemonth", "Demand Bill"},
    {"FeeMonth", "FeeMonthno", "Classfeestruct", "Feemonth", "Monthly Fee Structure"},
    {"FeeMonth", "FeeMonthno", "OpFee", "Feemonth", "Opening Fee Bill"},
    {"FeeMonth", "FeeMonthno", "Openingbalance", "Feemonth", "Opening Balance"},
    {"FeeMonth", "FeeMonthno", "StudentFeeDisdetail", "Feemonth", "Fee Discount"},
    {"FeeMonth", "FeeMonthno", "ExtraFees", "Feemonthno", "Monthly Extra Fees"},
    // Employee masters
    {"Dropouttype", "Sno", "EmpDropout", "Dropouttype", "Employee Drop Out"},
    {"Emptype", "Sno", "EmpStatus", "Emptype", "Service Record"},
    {"Emptype", "Sno", "LeavePlan", "Emptype", "Leave Plan"},
    {"Department", "Departmentno", "Empmaster", "Department", "Employee"},
    {"Department", "Departmentno", "EmpStatus", "Department", "Service Record"},
    {"Department", "Departmentno", "EmpAttendancedetail", "Department", "Employee Attendance"},
    {"Department", "Departmentno", "EmpMonthlyAttendancedetail", "Department", "Employee Monthly Attendance"},
    {"Designation", "Designationno", "Empmaster", "Designation", "Employee"},
    {"Designation", "Designationno", "EmpStatus", "Designation", "Service Record"},
    {"Designation", "Designationno", "EmpAttendancedetail", "Designation", "Employee Attendance"},
    {"Designation", "Designationno", "EmpMonthlyAttendancedetail", "Designation", "Employee Monthly Attendance"},
    {"Designation", "Designationno", "Raridi", "Teacherdesignation", "School Settings"},
    {"Experience", "Experienceno", "EmpExperiencedetail", "Experienceno", "Employee Experience"},
    // Library
    {"Category", "Categoryno", "Bookmaster", "Category", "Book"},
    {"Recomended", "Recomendedno", "BookRecomended", "RecomendedFor", "Book"},
    // Exams and curriculum
    {"Examgroup", "Examgroupno", "Exam", "Examgroupno", "Exam"},
    {"Examsubgroup", "Examsubgroupno", "Exam", "Examsubgroupno", "Exam"},
    {"Subgroup", "Subgroupno", "Subject", "Subgroup", "Subject"},
    {"Subgroup", "Subgroupno", "Grade", "Subgroup", "Result Grade"},
    {"Subsection", "Subsectionno", "Subject", "SubSection", "Subject"},
    {"Subsection", "Subsectionno", "Grade", "SubSection", "Result Grade"},
    {"Questiontype", "Sno", "QuestionBank", "Type", "Question Bank"},
    {"SyllabusTitle", "Sno", "Classsyllabus", "Titleno", "Class Syllabus"},
    {"SyllabusMonth", "Sno", "Classsyllabusdetail", "Syllabusmonthno", "Class Syllabus"},
    // Account groups
    {"AccountGroup", "Groupno", "Party", "Acctype", "Ledger Account"},
    {"AccountGroup", "Groupno", "Vchcrdetail", "Account", "Voucher Type"},
    {"AccountGroup", "Groupno", "Vchdrdetail", "Account", "Voucher Type"},
    {"AccountGroup", "Groupno", "Raridi", "StudentAccno", "School Settings"},
    {"AccountGroup", "Groupno", "Raridi", "CashAccno", "School Settings"},
    {"AccountGroup", "Groupno", "Raridi", "PurAccno", "School Settings"},
    {"AccountGroup", "Groupno", "Raridi", "Employeeaccno", "School Settings"},
    {"AccountGroup", "Groupno", "Raridi", "Expenseaccno", "School Settings"},
    {"AccountGroup", "Groupno", "Raridi", "Bankaccno", "School Settings"},
    {"AccountGroup", "Groupno", "Raridi", "Liabilityaccno", "School Settings"},
    {"AccountGroup", "Groupno", "Raridi", "Salaryaccno", "School Settings"},
    {"AccountGroup", "Groupno", "Raridi", "FeeHeadaccno", "School Settings"},
};

// Guards the list returned by map(). It is not recursive, so a function that holds it must not
// call another one that locks it, such as referencesTo().
QMutex g_mutex;

// Makes a fresh list in the order of kBuiltIn. That order matters: when a code has several uses,
// the earliest line is the one the clerk is told about.
std::vector<MasterReference> builtIn()
{
    std::vector<MasterReference> out;
    out.reserve(std::size(kBuiltIn));
    for (const Line &l : kBuiltIn)
        out.push_back({QString::fromLatin1(l.master), QString::fromLatin1(l.code), QString::fromLatin1(l.table),
                       QString::fromLatin1(l.field), QString::fromLatin1(l.kind)});
    return out;
}

// Returns the live list itself, not a copy, so callers hold g_mutex for as long as they use the
// reference.
std::vector<MasterReference> &map()
{
    // Built on the first call, so the built-in lines are in place before the first addReference()
    // appends, whichever function is called first.
    static std::vector<MasterReference> m = builtIn();
    return m;
}

// Tells whether a line already covers this use. The code field and the caption are left out, so a
// second registration with another caption keeps the first one's words. Two fields of one table
// are separate uses: Promotion's Fromclass and ToClass both stay.
bool sameLine(const MasterReference &a, const QString &master, const QString &table, const QString &field)
{
    return referenceNameKey(a.masterTable) == referenceNameKey(master)
        && referenceNameKey(a.referencingTable) == referenceNameKey(table)
        && referenceNameKey(a.referencingField) == referenceNameKey(field);
}

// The column kinds whose values can be compared with a bound integer directly; a column of another
// kind goes through val() in firstUse.
bool isNumberKind(const QString &kind)
{
    return kind == QLatin1String("integer") || kind == QLatin1String("bigint") || kind == QLatin1String("smallint")
        || kind == QLatin1String("double");
}

} // namespace

// Both sides of a comparison must go through this, since the map, the callers and the catalogue
// may spell a name differently. For example, " [Section] " is trimmed, loses its brackets and
// becomes "section".
QString referenceNameKey(const QString &name)
{
    QString n = name.trimmed();
    // Brackets come off only as a pair, and the inside is trimmed again, so "[ Section ]" gives
    // the same key as "Section".
    if (n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']')))
        n = n.mid(1, n.size() - 2).trimmed();
    return n.toLower();
}

void addReference(const QString &masterTable, const QString &codeField, const QString &referencingTable,
                  const QString &referencingField, const QString &kindCaption)
{
    // Held over both the search for a duplicate and the append, so two threads adding the same
    // line cannot both find it missing.
    QMutexLocker lock(&g_mutex);
    for (const MasterReference &r : map())
        if (sameLine(r, masterTable, referencingTable, referencingField))
            return;
    map().push_back({masterTable, codeField, referencingTable, referencingField, kindCaption});
}

std::vector<MasterReference> referencesTo(const QString &masterTable)
{
    QMutexLocker lock(&g_mutex);
    // Copies are collected so that the caller can go through them after the lock is released,
    // while other lines are being added. A master without lines gives an empty list.
    std::vector<MasterReference> out;
    const QString key = referenceNameKey(masterTable);
    for (const MasterReference &r : map())
        if (referenceNameKey(r.masterTable) == key)
            out.push_back(r);
    return out;
}

std::vector<MasterReference> allReferences()
{
    QMutexLocker lock(&g_mutex);
    // The return value is copied from the list before the lock is released.
    return map();
}

void resetReferences()
{
    QMutexLocker lock(&g_mutex);
    // Replaces the whole list, so lines added by addReference() are gone until they are registered
    // again.
    map() = builtIn();
}

std::optional<MasterReference> findUse(db::Connection &cnn, const QString &masterTable, qint64 code)
{
    // An owner with an empty table name switches off the owner exclusion in firstUse, so every row
    // counts.
    return findUse(cnn, masterTable, code, OwnerRow{});
}

namespace {

// The first use of `code` by a row of the map's tables, `owner`'s own row and the tables
// of `passOver` passed over.
std::optional<MasterReference> firstUse(db::Connection &cnn, const QString &masterTable, qint64 code,
                                        const OwnerRow &owner, const QStringList &passOver)
{
    std::vector<MasterReference> refs = referencesTo(masterTable);
    // Tables passed over are dropped before any query is made. The erase works on this call's own
    // copy, so the shared map keeps its lines.
    std::erase_if(refs, [&](const MasterReference &r) {
        return std::any_of(passOver.begin(), passOver.end(), [&](const QString &t) {
            return referenceNameKey(t) == referenceNameKey(r.referencingTable);
        });
    });
    // Leaves before the catalogue is read when there is nothing to look for: a master without
    // lines, one whose lines were all passed over, or a code that names no row.
    if (refs.empty() || code <= 0) // no master row has a code of 0 or below
        return std::nullopt;
    // Read once per search and used for all lines, so each name is checked against the open data
    // file before it is put into a statement.
    const db::Catalogue catalogue = db::Schema::readCatalogue(cnn);
    for (const MasterReference &r : refs) {
        const db::TableInfo *table = catalogue.table(referenceNameKey(r.referencingTable));
        if (!table)
            continue;
        const db::ColumnInfo *column = table->column(referenceNameKey(r.referencingField));
        if (!column)
            continue;
        // The names as the data file has them, bracketed so that reserved words pass.
        const QString t = QLatin1Char('[') + table->name + QLatin1Char(']');
        const QString f = QLatin1Char('[') + column->name + QLatin1Char(']');
        // A numeric column is compared directly. Another kind is compared by its leading number,
        // so a text field holding "12" matches code 12; nulls are filtered out as they name no
        // master.
        QString where = isNumberKind(column->kind) ? QStringLiteral("%1 = ?").arg(f)
                                                   : QStringLiteral("%1 IS NOT NULL AND val(%1) = ?").arg(f);
        // The bound type follows the comparison: an integer for a numeric column, a double against
        // the result of val(). The code must stay the first parameter, because the owner's key is
        // appended after it to match the second placeholder.
        db::Params params{isNumberKind(column->kind) ? db::Param(code) : db::Param(double(code))};
        // The owner's own row is no use of its part.
        if (!owner.table.isEmpty() && referenceNameKey(owner.table) == referenceNameKey(table->name)) {
            // When the owner's table has no such key column, the exclusion is left out and the
            // owner's row counts as a use, which leans towards refusing the delete.
            const db::ColumnInfo *key = table->column(referenceNameKey(owner.keyField));
            if (key) {
                where += QStringLiteral(" AND NOT ([%1] = ?)").arg(key->name);
                // For a book with key 7 the condition ends in "AND NOT ([Bookserialno] = ?)" with
                // 7 bound, so only rows of other books are counted.
                params.push_back(owner.key);
            }
        }
        // COUNT(*) gives one row even when nothing matches, so zero means no use here and the
        // search goes on to the next line. An error from the query is not caught, and so cannot
        // pass for "not in use".
        const QVariant used = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(t, where), params);
        if (used.toLongLong() > 0)
            return r;
    }
    return std::nullopt;
}

} // namespace

std::optional<MasterReference> findUse(db::Connection &cnn, const QString &masterTable, qint64 code,
                                       const OwnerRow &owner)
{
    // The empty list means no referencing table is skipped as a whole; only the owner's single row
    // is.
    return firstUse(cnn, masterTable, code, owner, {});
}

std::optional<MasterReference> findUseBesides(db::Connection &cnn, const QString &masterTable, qint64 code,
                                              const QStringList &passOver)
{
    return firstUse(cnn, masterTable, code, OwnerRow{}, passOver);
}

std::optional<MasterReference> findUse(db::Connection &cnn, const QString &masterTable, const QString &codeText)
{
    const double v = db::val(codeText);
    // Only a positive whole number can be a code: "12" is searched as 12, while "12.5" fails the
    // round trip through an integer and gives no use without a query.
    if (v <= 0 || v != double(qint64(v)))
        return std::nullopt; // no master row has such a code
    return findUse(cnn, masterTable, qint64(v));
}

QString inUseMessage(const QString &title, const MasterReference &use)
{
    return title.trimmed() + QStringLiteral(" In Use By ") + use.kindCaption + QStringLiteral(" Record, Delete Not Allowed ???");
}

namespace {

// Outside a transaction a row lock ends with its own statement, so the master could vanish before
// the document is stored. Throwing here makes such a call fail at once.
void requireTransaction(db::Connection &cnn)
{
    if (!cnn.inTransaction())
        throw db::Error(QStringLiteral("A master is taken for a document only inside a transaction"));
}

} // namespace

bool takeMasterForDelete(db::Connection &cnn, const QString &table, const QString &codeField, const db::Param &code)
{
    requireTransaction(cnn);
    // Setting the field to itself changes no value but counts as a write, which is what takes the
    // lock. The affected-row count then tells whether the row exists, so no separate read is
    // needed.
    return cnn.exec(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = ?").arg(table, codeField), {code}) > 0;
}

QString forShare(db::Connection &cnn)
{
    // SQLite has no FOR SHARE clause, so the suffix is empty there. The text begins with a space
    // because callers append it straight to the statement.
    return cnn.backend() == db::Backend::PostgreSQL && cnn.inTransaction() ? QStringLiteral(" FOR SHARE") : QString();
}

bool takeMasterForUse(db::Connection &cnn, const QString &table, const QString &codeField, qint64 code)
{
    // Checked before the code is looked at, so a caller without a transaction gets the error even
    // when the code is 0.
    requireTransaction(cnn);
    if (code <= 0)
        return false;
    auto rs = cnn.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, codeField) + forShare(cnn), {code});
    return rs.next();
}

std::optional<QString> takeMastersForUse(db::Connection &cnn, const std::vector<NamedMaster> &masters)
{
    // Stops at the first master that is gone, so the order of the list decides which one is named.
    // Rows taken before it stay locked until the caller's transaction ends. An optional master
    // left at 0 is skipped, not reported.
    for (const NamedMaster &m : masters)
        if (m.code > 0 && !takeMasterForUse(cnn, m.table, m.codeField, m.code))
            return masterGoneMessage(m.title, m.name.trimmed().isEmpty() ? QString::number(m.code) : m.name);
    return std::nullopt;
}

std::set<qint64> takeMasterCodesForUse(db::Connection &cnn, const QString &table, const QString &codeField,
                                       const std::vector<qint64> &codes)
{
    requireTransaction(cnn);
    // Starts as all the codes asked for and loses each one found stored; what is left is the
    // answer. The set also merges duplicates: {7, 0, 3, 7} becomes {3, 7}, and if only 3 is
    // stored, {7} is returned.
    std::set<qint64> gone;
    for (qint64 code : codes)
        if (code > 0)
            gone.insert(code);
    // A separate copy for building the batches, because codes are erased from the set while the
    // loop is still running.
    const std::vector<qint64> wanted(gone.begin(), gone.end());
    // Keeps the number of placeholders in one statement bounded, since databases limit it. With
    // 1200 codes the batches hold 500, 500 and 200; with no codes no statement runs.
    constexpr size_t kPerStatement = 500;
    for (size_t first = 0; first < wanted.size(); first += kPerStatement) {
        const size_t n = std::min(kPerStatement, wanted.size() - first);
        db::Params params;
        QStringList marks;
        for (size_t i = 0; i < n; ++i) {
            params.push_back(wanted[first + i]);
            marks << QStringLiteral("?");
        }
        // The share lock is taken by the same read that reports which codes exist, so a code found
        // here cannot be deleted by another PostgreSQL transaction before this one ends.
        auto rs = cnn.query(QStringLiteral("SELECT %2 FROM %1 WHERE %2 IN (%3)").arg(table, codeField, marks.join(u',')) +
                                forShare(cnn),
                            params);
        while (rs.next())
            gone.erase(rs.integer(0));
    }
    return gone;
}

QString masterGoneMessage(const QString &title, const QString &name)
{
    // Both values are filled in by one arg() call, so a percent sign followed by a digit inside a
    // title or name is shown as it is and not taken for a placeholder.
    return QStringLiteral("%1 %2 was deleted on another desktop meanwhile ???").arg(title.trimmed(), name.trimmed());
}

} // namespace raridi::common
