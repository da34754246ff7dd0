#pragma once
// What a student still owes, as every report that lists dues or defaulters tests it:
// a demand bill is unpaid while its net amount is above what has been paid on it, a
// bill line while its amount is, an admission fee while its net amount is. A Paid
// that was never written counts as nothing paid.
//
//   "SELECT ... FROM StudentFeestruct S WHERE " + fees::unpaidBill("S")
//
// The dues of a bill are Gross - COALESCE(Paid, 0) (unpaidBillDues).

#include <QString>

namespace raridi::fees {

// "<a>.Gross > COALESCE(<a>.Paid, 0)"
inline QString unpaidBill(const QString &alias)
{
    return alias + QStringLiteral(".Gross > COALESCE(") + alias + QStringLiteral(".Paid, 0)");
}
// "<a>.Gross - COALESCE(<a>.Paid, 0)"
inline QString unpaidBillDues(const QString &alias)
{
    return alias + QStringLiteral(".Gross - COALESCE(") + alias + QStringLiteral(".Paid, 0)");
}
// "<a>.Amount > COALESCE(<a>.Paid, 0)": a line of a bill (StudentFeestructdetail)
inline QString unpaidLine(const QString &alias)
{
    return alias + QStringLiteral(".Amount > COALESCE(") + alias + QStringLiteral(".Paid, 0)");
}
// "<a>.NetAmount > COALESCE(<a>.Paid, 0)": an admission fee (Admissionfee)
inline QString unpaidAdmissionFee(const QString &alias)
{
    return alias + QStringLiteral(".NetAmount > COALESCE(") + alias + QStringLiteral(".Paid, 0)");
}

} // namespace raridi::fees
