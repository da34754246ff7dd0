#pragma once
// The monthly class fee structures beyond saving and loading (FeeStructures.h): the
// F2 list, the tree of months, classes and fee heads, and the routine with which the
// demand bills and the monthly fee receipt read a class's lines for a fee month.

#include "fees/FeeStructures.h"

#include <QString>
#include <vector>

namespace raridi::fees {

inline constexpr const char *kClassFeeStructureMenuKey = "mnuMreceipt(6)";
inline constexpr const char *kAdmissionFeeStructureMenuKey = "mnuMreceipt(7)";

// One row of a structure list.
struct FeeStructureRow {
    QString sno;
    QString className;
    QString feeMonthName; // monthly only
    QString gross;        // "########0.00"
    QString dueDate;      // monthly only, dd/mm/yyyy
    QString items;
};
// Monthly: the structures that have a due date, by number. Admission: every structure.
std::vector<FeeStructureRow> listFeeStructures(db::Connection &cnn, StructureKind kind);

// One node of a structure tree; parentKey empty for a top node. Pictures: 1 a fee
// line, 3 a closed book, 4 an open book.
struct TreeNode {
    QString key;
    QString parentKey;
    QString text;
    int picture = 3;
    int expandedPicture = 4;
    bool expanded = false;
};
// Monthly: fee month (structures with a due date decide which months are shown) ->
// class -> fee line. Admission: class -> fee line. Keys join their numbers with "|",
// so that class 1 of month 12 is not class 11 of month 2; fee heads without a Party
// row are not shown.
std::vector<TreeNode> buildFeeStructureTree(db::Connection &cnn, StructureKind kind);

// ---- the operations under the names the windows know them by -------------------------

inline FeeStructure LoadClassFeeStructure(db::Connection &cnn, const QString &numberText)
{
    return loadFeeStructure(cnn, StructureKind::Monthly, numberText);
}
inline SaveOutcome SaveClassFeeStructure(db::Connection &cnn, const FeeStructureEntry &entry)
{
    return saveFeeStructure(cnn, StructureKind::Monthly, entry);
}
inline DeleteOutcome DeleteClassFeeStructure(db::Connection &cnn, const QString &numberText)
{
    return deleteFeeStructure(cnn, StructureKind::Monthly, numberText);
}
inline bool HasOtherClassFeeStructure(db::Connection &cnn, qint64 classCode, qint64 feeMonth, const QString &numberText)
{
    return hasOtherFeeStructure(cnn, StructureKind::Monthly, classCode, feeMonth, numberText);
}
inline std::vector<FeeStructureRow> ListClassFeeStructures(db::Connection &cnn)
{
    return listFeeStructures(cnn, StructureKind::Monthly);
}
inline std::vector<TreeNode> BuildFeeStructureTree(db::Connection &cnn)
{
    return buildFeeStructureTree(cnn, StructureKind::Monthly);
}
inline FeeStructure ShowAdmissionFeeStructure(db::Connection &cnn, const QString &numberText)
{
    return loadFeeStructure(cnn, StructureKind::Admission, numberText);
}
inline SaveOutcome SaveAdmissionFeeStructure(db::Connection &cnn, const FeeStructureEntry &entry)
{
    return saveFeeStructure(cnn, StructureKind::Admission, entry);
}
inline DeleteOutcome DeleteAdmissionFeeStructure(db::Connection &cnn, const QString &numberText)
{
    return deleteFeeStructure(cnn, StructureKind::Admission, numberText);
}
inline bool IsDuplicateAdmissionFeeStructure(db::Connection &cnn, qint64 classCode, const QString &numberText)
{
    return hasOtherFeeStructure(cnn, StructureKind::Admission, classCode, 0, numberText);
}
inline std::vector<FeeStructureRow> ListAdmissionFeeStructures(db::Connection &cnn)
{
    return listFeeStructures(cnn, StructureKind::Admission);
}
inline std::vector<TreeNode> FillAdmissionFeeStructureTree(db::Connection &cnn)
{
    return buildFeeStructureTree(cnn, StructureKind::Admission);
}

// ---- reading a class's lines for a fee month ------------------------------------------

// The order in which the levels of structures are tried: the class and month first,
// then either the structures of any class for the month (demand bills) or those of the
// class for any month (monthly fee receipt), then the other one, then any class and
// any month.
enum class FallbackOrder { DemandBill, MonthlyReceipt };

struct StructureLines {
    bool found = false;
    qint64 classCode = 0; // the level that won: its class (0 any) ...
    qint64 feeMonth = 0;  // ... and month (0 any)
    qint64 sno = 0;
    Date dueDate;         // null when the structure has none
    std::vector<FeeLine> lines; // in written order, only fee heads that Party keeps
};
// The first level, in the order asked, whose structure has a line; its lines only
// (levels are never merged).
StructureLines ReadClassFeeStructureLines(db::Connection &cnn, qint64 classCode, qint64 feeMonth, FallbackOrder order);

// The admission fee lines of a class: its own structure's, else class 0's.
StructureLines ReadAdmissionFeeStructureLines(db::Connection &cnn, qint64 classCode);

} // namespace raridi::fees
