/*
 * Keeps one student's standing discount list in FeeDiscountmaster and looks up the stored discount
 * for a single fee head. Showing, saving and deleting all describe the student's rows through
 * studentList, so the mark handed out with the shown lines refers to the same rows that a later
 * save or delete checks. The discount lookup only fetches the matching row; the overload that
 * takes StandingDiscounts works out the money.
 */
#include "fees/ModFeediscountmaster.h"

#include "common/RecycleBin.h"
#include "fees/DemandBills.h"
#include "fees/PlanTables.h"

namespace raridi::fees {

namespace detail {

// Reads by position: the query must select name, percent, amount and fee head number in that
// order.
std::vector<FeeDiscountLine> readLines(db::Recordset &rs)
{
    std::vector<FeeDiscountLine> out;
    while (rs.next())
        out.push_back({rs.text(0), rs.number(1), rs.money(2), rs.integer(3)});
    return out;
}

} // namespace detail

using namespace detail;

namespace {

PlanRows studentList(qint64 admissionNo)
{
    return {QStringLiteral("FeeDiscountmaster"), QStringLiteral("Admissionno"), QStringLiteral("Admissionno = ?"),
            {admissionNo}, QStringLiteral("%1 of Admission No. %2").arg(QLatin1String(kFeeDiscountRecordType)).arg(admissionNo)};
}

} // namespace

// Both sides are trimmed and put in capitals, so " Tuition fee" matches "TUITION FEE". A blank
// name matches a line whose fee account is gone, as that line's name is empty.
bool IsFeeDiscountLineDuplicate(const std::vector<FeeDiscountLine> &lines, const QString &feeName)
{
    const QString name = feeName.trimmed().toUpper();
    for (const FeeDiscountLine &l : lines)
        if (l.feeName.trimmed().toUpper() == name)
            return true;
    return false;
}

// The LEFT JOIN keeps lines whose Party row is missing. Their name counts as '' in the sort, so
// they come first, ordered by fee head number.
std::vector<FeeDiscountLine> loadFeeDiscounts(db::Connection &cnn, qint64 admissionNo)
{
    auto rs = cnn.query(QStringLiteral("SELECT p.Pname, d.Disper, d.Disamt, d.Feeno FROM FeeDiscountmaster d "
                                       "LEFT JOIN Party p ON p.Pcode = d.Feeno WHERE d.Admissionno = ? "
                                       "ORDER BY COALESCE(p.Pname, ''), d.Feeno"),
                        {admissionNo});
    return readLines(rs);
}

ShownDiscounts showFeeDiscounts(db::Connection &cnn, qint64 admissionNo)
{
    return readPlanShown(cnn, studentList(admissionNo), [&] { return loadFeeDiscounts(cnn, admissionNo); });
}

masters::SaveOutcome SaveFeeDiscounts(db::Connection &cnn, qint64 admissionNo, const std::vector<FeeDiscountLine> &lines,
                                      std::optional<qint64> shownMark)
{
    return replacePlanLines(
        cnn, QString::fromLatin1(kFeeDiscountRecordType), QString::number(admissionNo),
        [&] {
            // The count of deleted rows tells whether the student had a list before, which decides
            // between "Created" and "Modified". It has to be taken before the inserts. With empty
            // `lines` the list is simply cleared.
            const bool had =
                cnn.exec(QStringLiteral("DELETE FROM FeeDiscountmaster WHERE Admissionno = ?"), {admissionNo}) > 0;
            for (const FeeDiscountLine &l : lines)
                cnn.exec(QStringLiteral("INSERT INTO FeeDiscountmaster (Admissionno, Feeno, Disper, Disamt) VALUES (?, ?, ?, ?)"),
                         {admissionNo, l.feeNo, l.percent, l.amount});
            return had;
        },
        studentList(admissionNo), shownMark);
}

masters::DeleteOutcome DeleteFeeDiscounts(db::Connection &cnn, qint64 admissionNo, std::optional<qint64> shownMark)
{
    return deletePlanLines(cnn, QString::fromLatin1(kFeeDiscountRecordType), [&]() -> std::optional<QString> {
        // Without a row there is nothing to copy or delete, and the empty result is what becomes
        // NotFound.
        if (!cnn.query(QStringLiteral("SELECT 1 FROM FeeDiscountmaster WHERE Admissionno = ?"), {admissionNo}).next())
            return std::nullopt;
        common::RecycleCopy copy;
        copy.location = QString::fromLatin1(kFeeDiscountBinLocation);
        copy.recordNo = QString::number(admissionNo);
        copy.numberField = QStringLiteral("Admissionno");
        copy.numberType = 1;
        copy.masterTable = QStringLiteral("FeeDiscountmaster");
        // The copy is made from the table's rows, so it must come before the DELETE.
        common::SaveToRecycleBin(cnn, copy);
        cnn.exec(QStringLiteral("DELETE FROM FeeDiscountmaster WHERE Admissionno = ?"), {admissionNo});
        return QString::number(admissionNo);
    }, studentList(admissionNo), shownMark);
}

Money GetFeeHeadDiscount(db::Connection &cnn, const QString &wardType, qint64 admissionNo, qint64 feeHead, Money amount,
                         qint64 tuitionHead, double staffWardPercent)
{
    // At most one of the two maps gets a row. Ward type "S" is looked up by fee head alone, since
    // the staff list is common to all students; "M" also needs the admission number. For other
    // ward types, or when no row matches, the maps stay empty and the overload decides from its
    // other arguments.
    StandingDiscounts rows;
    if (wardType == QLatin1String("S")) {
        auto rs = cnn.query(QStringLiteral("SELECT Disper, Disamt FROM StaffDis WHERE Feeno = ?"), {feeHead});
        if (rs.next())
            rows.staffPlan.emplace(feeHead, discountRowOf(rs, 0));
    } else if (wardType == QLatin1String("M")) {
        auto rs = cnn.query(QStringLiteral("SELECT Disper, Disamt FROM FeeDiscountmaster WHERE Admissionno = ? AND Feeno = ?"),
                            {admissionNo, feeHead});
        if (rs.next())
            rows.manual.emplace(feeHead, discountRowOf(rs, 0));
    }
    return GetFeeHeadDiscount(wardType, feeHead, amount, tuitionHead, staffWardPercent, rows);
}

} // namespace raridi::fees
