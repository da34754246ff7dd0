#pragma once
// The formula language of report layouts: parsing into a tree, and the registry of
// functions that libraries add by name (the report formula functions plug-in does).
//
//   {Table.Field}  {Field}  {@FormulaName}      field and formula references
//   12  12.5  "text"  'text'  True  False       literals ("" inside "..." is one ")
//   + - * / mod   &   = <> < <= > >=   and or not
//   if c then a else b     IIF(c, a, b)
//   Sum({T.Amount}) Sum({T.Amount}, {T.Class}) Count(..) Min Max Avg DistinctCount
//   RunningSum RunningCount, ToText(x [, "0.00"]), Trim, Left, Mid, ... (docs)
//   PageNumber TotalPageCount PrintDate RecordNumber GroupNumber ReportTitle ReportCode
//   InRepeatedGroupHeader
// The evaluation lives with the engine; this header is shared by the engine, the layout
// checks and the designer.

#include "report/Value.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace raridi::report {

// A function that formulas call by name (case-insensitive). Arguments arrive as plain
// QVariants: numbers as double, amounts as double rupees, texts, QDate, bool, or an
// invalid QVariant for null. The result is taken back the same way (an integer or
// double is a number, QString text, QDate a date).
using ReportFunction = std::function<QVariant(const QVariantList &args)>;

// Process-wide registry: libraries loaded at run time add their functions here. A
// name the engine itself defines (Sum, Trim, ...) cannot be replaced.
void registerFunction(const QString &name, ReportFunction fn);
void unregisterFunction(const QString &name);
bool isFunctionRegistered(const QString &name);
ReportFunction registeredFunction(const QString &name);   // empty when none

namespace formula {

struct Node;
using NodePtr = std::shared_ptr<Node>;

struct Node {
    enum class Kind { Literal, Field, FormulaRef, Special, Unary, Binary, If, Call, Aggregate };
    Kind kind = Kind::Literal;
    Value literal;
    QString name;          // field "Table.Field" / "Field", formula name, special name,
                           // operator, or function name in lower case
    QString source;        // the node's own text, lower case without blanks
    std::vector<NodePtr> args;

    // Filled in when the formula is bound to a layout and its tables.
    int table = -1;        // position of the field's table
    int column = -1;
    bool money = false;    // statically known to be an amount
    NodePtr target;        // FormulaRef: the referenced formula
    // Aggregates
    enum class Agg { Sum, Count, Min, Max, Avg, DistinctCount } agg = Agg::Sum;
    int level = -1;        // -1 whole report, 0.. group level, -2 page
    bool running = false;
};

struct ParseResult {
    NodePtr root;
    QString error;         // empty when it parsed
    bool ok() const { return root != nullptr && error.isEmpty(); }
};

ParseResult parse(const QString &text);
// The form used to match a group: lower case, blanks removed.
QString normalise(const QString &expressionText);
// Function names the engine defines itself (lower case).
bool isBuiltinFunction(const QString &lowerName);
bool isAggregateFunction(const QString &lowerName);

} // namespace formula
} // namespace raridi::report
