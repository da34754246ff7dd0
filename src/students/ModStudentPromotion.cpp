#include "students/ModStudentPromotion.h"
#include "masters/RowReading.h"
#include "students/DocumentRecord.h"
#include "students/ModStudentAdmission.h"
#include "students/RecordText.h"

#include "common/DateEntry.h"
#include "common/DocumentStore.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "db/Date.h"

namespace raridi::students {

namespace {

// What the recycle bin calls the document.
constexpr const char *kPromotionBinLocation = "STUDENT PROMOTION";

using namespace record;

// A roll number typed into the list: a whole number above 0, digits only.
std::optional<qint64> rollOf(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok || v <= 0)
        return std::nullopt;
    return v;
}

// Where a student is now; nothing when the student is missing.
struct Place {
    QString name;
    qint64 classCode = 0, sectionCode = 0;
};
std::optional<Place> placeOf(db::Connection &cnn, qint64 adm)
{
    auto rs = cnn.query(QStringLiteral("SELECT Studentname, Classcode, Sectioncode FROM Admission WHERE Admissionno = ?"),
                        {adm});
    if (!rs.next())
        return std::nullopt;
    return Place{rs.text(0), rs.integer(1), rs.integer(2)};
}

QString movedMessage(const QString &name)
{
    return QStringLiteral("Student %1 Is No Longer In That Class And Section ???").arg(name.trimmed());
}

struct StoredHeader {
    qint64 fromClass = 0, fromSection = 0, toClass = 0, toSection = 0;
};

std::optional<StoredHeader> storedHeader(db::Connection &cnn, qint64 number)
{
    auto rs = cnn.query(QStringLiteral("SELECT Fromclass, FromSection, ToClass, ToSection FROM Promotion WHERE Sno = ?"),
                        {number});
    if (!rs.next())
        return std::nullopt;
    return StoredHeader{rs.integer(0), rs.integer(1), rs.integer(2), rs.integer(3)};
}

// Moves the stored students of a promotion back to its from class and section with
// their earlier roll numbers and removes their rows. Returns the refusal when one of
// them is no longer in the to class and section (nothing is then to be kept).
std::optional<QString> undoPromotion(db::Connection &cnn, qint64 number, const StoredHeader &h)
{
    struct Row {
        qint64 adm;
        qint64 prev;
    };
    std::vector<Row> rows;
    {
        auto rs = cnn.query(QStringLiteral("SELECT Admissionno, PrevRollno FROM Promotiondetail WHERE Sno = ? "
                                           "ORDER BY Admissionno"),
                            {number});
        while (rs.next())
            rows.push_back({rs.integer(0), rs.integer(1)});
    }
    for (const Row &r : rows) {
        const auto at = placeOf(cnn, r.adm);
        if (!at)
            continue; // a student no longer on the books: nothing to move back
        if (at->classCode != h.toClass || at->sectionCode != h.toSection)
            return movedMessage(at->name);
        QString taken;
        MoveStudentToClass(cnn, r.adm, h.fromClass, h.fromSection, r.prev, &taken, number);
        if (!taken.isEmpty())
            return QStringLiteral("%1: %2").arg(at->name.trimmed(), taken);
    }
    cnn.exec(QStringLiteral("DELETE FROM Promotiondetail WHERE Sno = ?"), {number});
    return std::nullopt;
}

} // namespace

std::vector<PromotionStudent> FillPromotionStudents(db::Connection &cnn, qint64 classCode, qint64 sectionCode)
{
    return masters::readRows<PromotionStudent>(
        cnn.query(QStringLiteral("SELECT a.Studentname, s.[Section], a.Rollno, a.Fathername, a.Registrationno, "
                                 "a.Admissionno, a.Pcode FROM Admission a LEFT JOIN [Section] s ON s.Sectioncode = "
                                 "a.Sectioncode WHERE a.Classcode = ? AND COALESCE(a.Sectioncode, 0) = ? AND "
                                 "COALESCE(a.Transfer, 0) = 0 ORDER BY a.Sectioncode, a.Rollno, a.Admissionno"),
                  {classCode, sectionCode}),
        [&](db::Recordset &rs) -> PromotionStudent {
            return {rs.text(0), rs.text(1), rs.isNull(2) ? QString() : rs.text(2), rs.text(3),
                    rs.text(4), rs.text(5), rs.isNull(6) ? QString() : rs.text(6), false};
        });
}

std::optional<PromotionRefusal> checkPromotion(db::Connection &cnn, const PromotionEntry &e)
{
    if (const QString why = record::numberRefusal(e.number, QStringLiteral("Serial No."), QStringLiteral("!!!"));
        !why.isEmpty())
        return PromotionRefusal{why, PromotionField::Number};
    if (const QString why = record::dateRefusal(cnn, e.date, QStringLiteral("Please Enter Date !!!")); !why.isEmpty())
        return PromotionRefusal{why, PromotionField::Date};
    if (blank(e.fromClassName) || codeOf(e.fromClassCode) <= 0)
        return PromotionRefusal{QStringLiteral("Please Enter Promotion From Class ???"), PromotionField::FromClass};
    if (blank(e.toClassName) || codeOf(e.toClassCode) <= 0)
        return PromotionRefusal{QStringLiteral("Please Enter Promotion To Class ???"), PromotionField::ToClass};
    bool any = false;
    for (size_t i = 0; i < e.students.size(); ++i) {
        const PromotionStudent &s = e.students[i];
        if (!s.ticked)
            continue;
        any = true;
        if (!rollOf(s.rollNo))
            return PromotionRefusal{QStringLiteral("Please Enter A Valid Roll No. ???"), PromotionField::Students, int(i)};
    }
    if (!any)
        return PromotionRefusal{QStringLiteral("Please Select Student For Promotion ???"), PromotionField::Students};
    return std::nullopt;
}

qint64 MoveStudentToClass(db::Connection &cnn, qint64 admissionNo, qint64 classCode, qint64 sectionCode, qint64 rollNo,
                          QString *refusal, qint64 undonePromotion)
{
    auto rs = cnn.query(QStringLiteral("SELECT Rollno, Classcode, Sectioncode FROM Admission WHERE Admissionno = ?"),
                        {admissionNo});
    if (!rs.next())
        return 0;
    const qint64 before = rs.isNull(0) ? 0 : rs.integer(0);
    // A pupil who stays where she is under her number keeps it as it is.
    if (rollNo > 0 && (rs.isNull(0) || before != rollNo || rs.integer(1) != classCode || rs.integer(2) != sectionCode)) {
        common::NumberSeries series = rollNumberSeries(classCode, sectionCode);
        if (undonePromotion > 0) {
            series.where += QStringLiteral(" AND Admissionno NOT IN (SELECT Admissionno FROM Promotiondetail WHERE Sno = ?)");
            series.params.push_back(undonePromotion);
        }
        if (TakeRollNumber(cnn, series, rollNo, true) == 0) {
            const QString why = rollNumberTakenMessage(cnn, series, rollNo);
            if (!refusal)
                throw db::Error(why);
            *refusal = why;
            return 0;
        }
    }
    cnn.exec(QStringLiteral("UPDATE Admission SET Classcode = ?, Sectioncode = ?, Rollno = ? WHERE Admissionno = ?"),
             {classCode, sectionCode, rollNo, admissionNo});
    return before;
}

PromotionOutcome SavePromotion(db::Connection &cnn, const PromotionEntry &e, bool asNew)
{
    const PromotionOutcome saved = common::saveInTransaction<PromotionOutcome>(cnn, [&](PromotionOutcome &out) {
        auto refused = [&out](const PromotionRefusal &r) { common::refuseDocument(out, r); };
        if (auto r = checkPromotion(cnn, e))
            return refused(*r);
        const qint64 number = *numberOf(e.number);
        const auto stored = storedHeader(cnn, number);
        if (asNew)
            if (const QString why =
                    record::newNumberRefusal(cnn, stored.has_value(), number, QStringLiteral("Sno"),
                                             QStringLiteral("Promotion"), QStringLiteral("Promotion No "));
                !why.isEmpty())
                return refused({why, PromotionField::Number});
        if (stored)
            if (auto why = undoPromotion(cnn, number, *stored))
                return refused({*why, PromotionField::Students});
        const qint64 fromClass = codeOf(e.fromClassCode), fromSection = codeOf(e.fromSectionCode);
        const qint64 toClass = codeOf(e.toClassCode), toSection = codeOf(e.toSectionCode);
        int ticked = 0;
        for (size_t i = 0; i < e.students.size(); ++i) {
            const PromotionStudent &s = e.students[i];
            if (!s.ticked)
                continue;
            const qint64 adm = codeOf(s.admissionNo);
            const qint64 roll = *rollOf(s.rollNo);
            const auto at = placeOf(cnn, adm);
            if (at && (at->classCode != fromClass || at->sectionCode != fromSection))
                return refused({movedMessage(at->name), PromotionField::Students, int(i)});
            QString taken;
            const qint64 before = at ? MoveStudentToClass(cnn, adm, toClass, toSection, roll, &taken) : 0;
            if (!taken.isEmpty())
                return refused({taken, PromotionField::Students, int(i)});
            cnn.exec(QStringLiteral("INSERT INTO Promotiondetail (Sno, Admissionno, Rollno, PrevRollno) VALUES (?, ?, ?, ?)"),
                     {number, adm, roll, before});
            ++ticked;
        }
        const Date date = Date::parse(e.date.trimmed());
        if (!stored)
            cnn.exec(QStringLiteral("INSERT INTO Promotion (Sno) VALUES (?)"), {number});
        cnn.exec(QStringLiteral("UPDATE Promotion SET Sdate = ?, Fromclass = ?, FromSection = ?, ToClass = ?, "
                                "ToSection = ?, Nitems = ? WHERE Sno = ?"),
                 {date, fromClass, fromSection, toClass, toSection, ticked, number});
        if (!blank(e.remarks))
            cnn.exec(QStringLiteral("UPDATE Promotion SET Remarks = ? WHERE Sno = ?"), {e.remarks.trimmed(), number});
        out.created = !stored;
    });
    if (saved.status == PromotionOutcome::Saved && asNew)
        common::ReleaseReservation(QStringLiteral("Promotion"), QString::number(*numberOf(e.number)), cnn);
    return saved;
}

StoredPromotion ShowPromotion(db::Connection &cnn, const QString &numberText)
{
    StoredPromotion r;
    const auto number = numberOf(numberText);
    if (!number)
        return r;
    PromotionEntry &e = r.entry;
    e.number = QString::number(*number);
    auto rows = cnn.query(QStringLiteral("SELECT a.Studentname, s.[Section], a.Rollno, a.Fathername, a.Registrationno, "
                                         "a.Admissionno, a.Pcode FROM Promotiondetail d JOIN Admission a ON a.Admissionno "
                                         "= d.Admissionno LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode "
                                         "WHERE d.Sno = ? ORDER BY a.Sectioncode, a.Rollno, a.Admissionno"),
                          {*number});
    while (rows.next())
        e.students.push_back({rows.text(0), rows.text(1), rows.isNull(2) ? QString() : rows.text(2), rows.text(3),
                              rows.text(4), rows.text(5), rows.isNull(6) ? QString() : rows.text(6), true});
    auto rs = cnn.query(QStringLiteral("SELECT Sdate, Fromclass, FromSection, ToClass, ToSection, Nitems, Remarks "
                                       "FROM Promotion WHERE Sno = ?"),
                        {*number});
    if (!rs.next())
        return r;
    r.found = true;
    e.date = rs.isNull(0) ? QString() : rs.date(0).toString();
    auto codeAndName = [&](int col, QString &code, QString &name, bool isClass) {
        const qint64 c = rs.integer(col);
        if (c <= 0)
            return;
        code = QString::number(c);
        name = isClass ? nameByCode(cnn, "Class", "Classcode", "Class", c)
                       : nameByCode(cnn, "[Section]", "Sectioncode", "[Section]", c);
    };
    codeAndName(1, e.fromClassCode, e.fromClassName, true);
    codeAndName(2, e.fromSectionCode, e.fromSectionName, false);
    codeAndName(3, e.toClassCode, e.toClassName, true);
    codeAndName(4, e.toSectionCode, e.toSectionName, false);
    r.nitems = int(rs.integer(5));
    e.remarks = rs.isNull(6) ? QString() : rs.text(6);
    return r;
}

masters::DeleteOutcome DeletePromotion(db::Connection &cnn, const QString &numberText)
{
    const record::DocumentDelete promotion{QString::fromLatin1(kPromotionBinLocation),
                                           QStringLiteral("Sno"),
                                           QStringLiteral("Promotion"),
                                           {{QStringLiteral("Promotiondetail"), QStringLiteral("Sno"), 1, {}}},
                                           QString()};
    std::optional<StoredHeader> stored;
    return record::deleteDocument(
        cnn, numberText, promotion,
        [&](qint64 number) {
            stored = storedHeader(cnn, number);
            return stored.has_value();
        },
        [&](qint64 number) -> std::optional<QString> {
            if (auto why = undoPromotion(cnn, number, *stored))
                return why;
            cnn.exec(QStringLiteral("DELETE FROM Promotion WHERE Sno = ?"), {number});
            return std::nullopt;
        });
}

std::vector<PromotionListRow> ListPromotions(db::Connection &cnn)
{
    return masters::readRows<PromotionListRow>(
        cnn.query(QStringLiteral(
            "SELECT p.Sno, p.Sdate, fc.Class, fs.[Section], tc.Class, ts.[Section], p.Nitems, p.Remarks "
            "FROM Promotion p LEFT JOIN Class fc ON fc.Classcode = p.Fromclass "
            "LEFT JOIN [Section] fs ON fs.Sectioncode = p.FromSection "
            "LEFT JOIN Class tc ON tc.Classcode = p.ToClass LEFT JOIN [Section] ts ON ts.Sectioncode = p.ToSection "
            "WHERE p.Sdate IS NOT NULL ORDER BY p.Sdate, p.Sno")),
        [&](db::Recordset &rs) -> PromotionListRow {
            return {rs.text(0), rs.date(1).toString(), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6),
                    rs.text(7)};
        });
}

void registerPromotionData()
{
    common::addRestoreStep(QStringLiteral("Promotion"), [](db::Connection &cnn, const common::RecycleEntry &entry) {
        const qint64 number = qint64(db::val(entry.recordNo.trimmed()));
        const auto h = storedHeader(cnn, number);
        if (!h)
            return;
        struct Row {
            qint64 adm, roll;
        };
        std::vector<Row> rows;
        {
            auto rs = cnn.query(QStringLiteral("SELECT Admissionno, Rollno FROM Promotiondetail WHERE Sno = ?"), {number});
            while (rs.next())
                rows.push_back({rs.integer(0), rs.integer(1)});
        }
        for (const Row &r : rows)
            MoveStudentToClass(cnn, r.adm, h->toClass, h->toSection, r.roll);
    });
}

QString promotionPrintQueryList()
{
    return QStringLiteral("Select * From Promotion Where Sno = ?::Select * From Promotiondetail Where Sno = ?::"
                          "Select * From Class::Select * From [Section]::Select * From Class::Select * From [Section]::"
                          "Select * From Admission::Select * From MFBHF");
}

std::vector<db::Params> promotionPrintParams(const QString &numberText)
{
    const qint64 n = numberOf(numberText).value_or(0);
    return {db::Params{n}, db::Params{n}};
}

} // namespace raridi::students
