// The four shapes of the fee receipt registers, each laid out once on the grouped
// rows (output::buildGroupedList) and the code pivot (output::CodePivot).

#include "registers/feereceipts/FeeReceiptRegisters.h"
#include "registers/ListTypes.h"

#include <QSet>
#include <algorithm>
#include <limits>
#include <map>

namespace raridi::registers::feereceipts {

namespace {

constexpr qint64 kNoCode = std::numeric_limits<qint64>::min();

QString shortDate(const Date &d) { return d.isNull() ? QString() : d.format(QStringLiteral("dd/MM/yy")); }
QString longDate(const Date &d) { return d.isNull() ? QString() : d.format(QStringLiteral("dd/MM/yyyy")); }
QString number(const std::optional<qint64> &n) { return n ? QString::number(*n) : QString(); }

QList<ListColumn> columnsOf(const FeeReceiptRegister &r)
{
    QList<ListColumn> out;
    for (const ReceiptColumn &c : r.columns) {
        ListColumn col{QString::fromLatin1(c.heading), c.widthTw, c.align, 1};
        if (c.field == ReceiptField::ReceiptDate || c.field == ReceiptField::PaymentDate)
            col.dateFormat = QStringLiteral("dd/MM/yy"); // typed dates shown "dd/mm/yy"
        out << col;
    }
    return out;
}

int columnOf(const FeeReceiptRegister &r, ReceiptField f)
{
    for (size_t i = 0; i < r.columns.size(); ++i)
        if (r.columns[i].field == f)
            return int(i);
    return -1;
}

output::TotalRowSpec totalOf(const ReceiptTotal &t)
{
    if (!t.caption)
        return {};
    return {QString::fromLatin1(t.caption), RowColour::Bold, t.column};
}

QString billsText(int bills) { return QStringLiteral("NO OF BILLS : ") + QString::number(bills); }

// ---- Keys ----

// A key of a row, column or group: a day, a class or a fee head by its code, shown by
// its name. `none`: the unnamed class (a receipt class without a Class row) or the
// lines without a named head; it stands first.
struct KeyValue {
    bool none = false;
    qint64 code = kNoCode;
    QString name;    // shown in rows, ordered by
    QString heading; // shown over a column
};

bool lessKey(ReceiptKey k, bool classByName, const KeyValue &a, const KeyValue &b)
{
    if (a.none != b.none)
        return a.none;
    if (a.none)
        return false;
    if (k == ReceiptKey::Head || (k == ReceiptKey::Class && classByName)) {
        if (const int c = QString::compare(a.name, b.name, Qt::CaseSensitive))
            return c < 0;
    }
    return a.code < b.code;
}

KeyValue dateKey(const Date &d, bool longForm)
{
    const QString text = longForm ? longDate(d) : shortDate(d);
    return {false, d.isNull() ? kNoCode : d.qdate().toJulianDay(), text, text};
}

KeyValue classKey(const std::optional<qint64> &code, const ReceiptData &data)
{
    if (!code)
        return {true, kNoCode, {}, {}};
    const auto it = data.classes.constFind(*code);
    if (it == data.classes.cend())
        return {true, kNoCode, {}, {}};
    return {false, *code, *it, *it};
}

// A sum's head: none for lines whose head is no named account; nothing for receipts
// and items without lines (unless `linelessIsNone`).
std::optional<KeyValue> headKey(const ReceiptSum &s, const ReceiptData &data, bool linelessIsNone)
{
    if (s.lines == 0 && !linelessIsNone)
        return std::nullopt;
    if (s.lines > 0 && s.feeNo) {
        const auto it = data.heads.constFind(*s.feeNo);
        if (it != data.heads.cend())
            return KeyValue{false, it->code, it->name, it->shortName.trimmed().isEmpty() ? it->name : it->shortName};
    }
    return KeyValue{true, kNoCode, {}, {}};
}

std::optional<KeyValue> keyOf(ReceiptKey k, const ReceiptSum &s, const ReceiptData &data, bool longDates,
                              bool linelessIsNone)
{
    switch (k) {
    case ReceiptKey::Date: return dateKey(s.sdate, longDates);
    case ReceiptKey::Class: return classKey(s.classCode, data);
    case ReceiptKey::Head: return headKey(s, data, linelessIsNone);
    default: break;
    }
    return std::nullopt;
}

QString keyText(const KeyValue &k) { return k.none ? QStringLiteral("-") : QString::number(k.code); }

// ---- Bound list: a row per receipt and the total ----

QString receiptCell(ReceiptField f, const ReceiptRow &r)
{
    switch (f) {
    case ReceiptField::ReceiptNo: return QString::number(r.sno);
    case ReceiptField::ReceiptDate: return shortDate(r.sdate);
    case ReceiptField::Student: return r.student;
    case ReceiptField::AdmissionNo: return number(r.admissionNo);
    case ReceiptField::RegistrationNo: return r.regNo;
    case ReceiptField::Class: return r.className;
    case ReceiptField::Section: return r.sectionName;
    case ReceiptField::RollNo: return r.rollNo;
    case ReceiptField::Amount: return r.gross ? r.gross->toString() : QString();
    case ReceiptField::PaymentMode: return r.mop;
    case ReceiptField::PaymentNo: return r.mopNo;
    case ReceiptField::PaymentDate: return shortDate(r.mopDate);
    case ReceiptField::PaymentBank: return r.mopBank;
    case ReceiptField::Remarks: return r.remarks;
    default: break;
    }
    return {};
}

// The same cell typed: numbers, amounts and dates as they are (the grid writes them).
ui::GridCell receiptValue(ReceiptField f, const ReceiptRow &r)
{
    switch (f) {
    case ReceiptField::ReceiptNo: return r.sno;
    case ReceiptField::ReceiptDate: return r.sdate;
    case ReceiptField::AdmissionNo: return r.admissionNo ? ui::GridCell(*r.admissionNo) : ui::GridCell();
    case ReceiptField::Amount: return r.gross ? ui::GridCell(*r.gross) : ui::GridCell();
    case ReceiptField::PaymentDate: return r.mopDate;
    default: break;
    }
    return receiptCell(f, r);
}

FeeReceiptList boundList(const FeeReceiptRegister &r, const ReceiptData &data)
{
    FeeReceiptList out{columnsOf(r), {}};
    const int amount = columnOf(r, ReceiptField::Amount);
    std::vector<ListRecord> records;
    records.reserve(data.receipts.size());
    bool anyItems = false;
    for (const ReceiptRow &row : data.receipts) {
        ListRecord rec;
        rec.values.reserve(r.columns.size());
        for (const ReceiptColumn &c : r.columns)
            rec.values.push_back(receiptValue(c.field, row));
        rec.amounts = {row.gross.value_or(Money())};
        anyItems = anyItems || row.gross.has_value();
        records.push_back(std::move(rec));
    }
    GroupedListSpec spec;
    spec.columns = out.columns;
    spec.totalColumns = {amount};
    spec.grand = totalOf(r.grand);
    spec.grandWhen = output::GrandWhen::Always;
    spec.blankFirst = records.empty(); // the grid's row 1 stays when nothing is listed
    spec.blankLast = true;
    spec.adjustGrand = [amount, anyItems](ListRow &total) {
        if (!anyItems)
            total.cells[amount].clear(); // no item in the range: nothing summed
    };
    out.rows = output::buildGroupedList(spec, std::move(records)).rows;
    return out;
}

// ---- Summaries with their lines in rows ----

FeeReceiptList summaryInRows(const FeeReceiptRegister &r, const ReceiptData &data)
{
    FeeReceiptList out{columnsOf(r), {}};
    struct Line {
        KeyValue outer, inner;
        Money amount;
        int lines = 0;
    };
    std::vector<Line> found;
    QHash<QString, size_t> at;
    for (const ReceiptSum &s : data.sums) {
        const KeyValue o = *keyOf(r.outer, s, data, true, true);
        const KeyValue i = *keyOf(r.inner, s, data, true, true);
        const QString k = keyText(o) + QLatin1Char('|') + keyText(i);
        auto it = at.constFind(k);
        if (it == at.cend()) {
            it = at.insert(k, found.size());
            found.push_back({o, i, Money(), 0});
        }
        found[*it].amount += s.amount;
        found[*it].lines += s.lines;
    }
    std::sort(found.begin(), found.end(), [&r](const Line &a, const Line &b) {
        if (lessKey(r.outer, false, a.outer, b.outer))
            return true;
        if (lessKey(r.outer, false, b.outer, a.outer))
            return false;
        return lessKey(r.inner, false, a.inner, b.inner);
    });
    std::vector<ListRecord> records;
    records.reserve(found.size());
    for (const Line &l : found) {
        ListRecord rec;
        rec.keys = {keyText(l.outer)};
        // A line whose receipts have no fee-head line shows no amount and adds 0.
        rec.cells << l.outer.name << l.inner.name << (l.lines > 0 ? l.amount.toString() : QString());
        rec.amounts = {l.lines > 0 ? l.amount : Money()};
        records.push_back(std::move(rec));
    }
    GroupedListSpec spec;
    spec.columns = out.columns;
    spec.totalColumns = {2};
    GroupLevel group;
    group.firstRowOnly = {0};
    group.total = totalOf(r.outerTotal);
    spec.levels = {group};
    spec.grand = totalOf(r.grand);
    spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    spec.blankBeforeGrand = r.blankBeforeGrand;
    spec.blankLast = true;
    out.rows = output::buildGroupedList(spec, records).rows;
    return out;
}

// ---- Cross-tabs ----

FeeReceiptList crossTab(const FeeReceiptRegister &r, const ReceiptData &data)
{
    // The columns: every day or receipt class of the range, or every head of its lines;
    // the rows: the keys that have a cell.
    std::vector<KeyValue> colKeys, rowKeys;
    QSet<QString> seenCol, seenRow;
    struct Cell {
        KeyValue row, col;
        Money amount;
    };
    std::vector<Cell> cells;
    for (const ReceiptSum &s : data.sums) {
        const std::optional<KeyValue> c = keyOf(r.inner, s, data, false, false);
        if (c && !seenCol.contains(keyText(*c))) {
            seenCol.insert(keyText(*c));
            colKeys.push_back(*c);
        }
        const std::optional<KeyValue> w = keyOf(r.outer, s, data, false, false);
        if (!c || !w)
            continue; // a receipt or item without lines has no head
        if (!seenRow.contains(keyText(*w))) {
            seenRow.insert(keyText(*w));
            rowKeys.push_back(*w);
        }
        cells.push_back({*w, *c, s.lines > 0 ? s.amount : Money()});
    }
    // Columns: heads by name and code, classes by code, days by day; rows: heads and
    // classes by name and code, days by day.
    std::sort(colKeys.begin(), colKeys.end(), [&r](const KeyValue &a, const KeyValue &b) { return lessKey(r.inner, false, a, b); });
    std::sort(rowKeys.begin(), rowKeys.end(), [&r](const KeyValue &a, const KeyValue &b) { return lessKey(r.outer, true, a, b); });

    std::vector<output::PivotHead> named;
    bool unnamedColumn = false;
    for (const KeyValue &k : colKeys) {
        if (k.none)
            unnamedColumn = true;
        else
            named.push_back({k.code, k.name, r.inner == ReceiptKey::Head ? k.heading : QString()});
    }
    output::CodePivot pivot = output::CodePivot::inOrder(named);
    if (unnamedColumn)
        pivot.addUnheadedColumn(); // the unnamed class, or the lines without a named head

    FeeReceiptList out{columnsOf(r), {}};
    for (const QString &h : pivot.headings())
        out.columns << ListColumn{h, 1500, 7, 1};
    out.columns << ListColumn{QStringLiteral("TOTAL"), 1500, 7, 1};

    QHash<QString, size_t> rowAt;
    for (size_t i = 0; i < rowKeys.size(); ++i)
        rowAt.insert(keyText(rowKeys[i]), i);
    std::vector<std::vector<Money>> amounts(rowKeys.size(), pivot.zeros());
    for (const Cell &c : cells)
        pivot.add(amounts[rowAt.value(keyText(c.row))], c.col.none ? kNoCode : c.col.code, c.amount);

    std::vector<ListRecord> records;
    records.reserve(rowKeys.size());
    for (size_t i = 0; i < rowKeys.size(); ++i) {
        ListRecord rec;
        rec.cells << rowKeys[i].name << pivot.cells(amounts[i], true);
        rec.amounts = amounts[i];
        Money sum;
        for (const Money &m : amounts[i])
            sum += m;
        rec.amounts.push_back(sum);
        records.push_back(std::move(rec));
    }
    GroupedListSpec spec;
    spec.columns = out.columns;
    for (int c = 1; c < out.columns.size(); ++c)
        spec.totalColumns << c;
    spec.grand = totalOf(r.grand);
    spec.grandWhen = output::GrandWhen::TwoOrMoreRecords;
    spec.blankBeforeGrand = true;
    spec.blankLast = true;
    out.rows = output::buildGroupedList(spec, records).rows;
    return out;
}

// ---- Details: every receipt with its lines ----

const ListedReceipt &receiptOf(const ReceiptLine &l, const ReceiptData &data) { return data.listed[size_t(l.receipt)]; }

QString feeMonthOf(const ReceiptLine &l, const ReceiptData &data)
{
    return l.item >= 0 ? data.items[size_t(l.item)].feeMonth : QString();
}

// The receipt's own cells (shown on its first row).
QString receiptCell(ReceiptField f, const ListedReceipt &r)
{
    switch (f) {
    case ReceiptField::ReceiptNo: return r.number;
    case ReceiptField::ReceiptDate: return shortDate(r.sdate);
    case ReceiptField::Student: return r.student;
    case ReceiptField::AdmissionNo: return number(r.admissionNo);
    case ReceiptField::RegistrationNo: return r.regNo;
    case ReceiptField::Class: return r.className;
    case ReceiptField::Section: return r.sectionName;
    case ReceiptField::ClassSection:
        return r.className.isEmpty() ? QString() : r.className + QLatin1Char(' ') + r.sectionName;
    case ReceiptField::RollNo: return r.rollNo;
    default: break;
    }
    return {};
}

ui::GridCell receiptValue(ReceiptField f, const ListedReceipt &r)
{
    switch (f) {
    case ReceiptField::ReceiptNo: return r.sno;
    case ReceiptField::ReceiptDate: return r.sdate;
    case ReceiptField::AdmissionNo: return r.admissionNo ? ui::GridCell(*r.admissionNo) : ui::GridCell();
    default: break;
    }
    return receiptCell(f, r);
}

QString headName(const ReceiptLine &l, const ReceiptData &data)
{
    if (l.hasLine && l.feeNo)
        if (const auto it = data.heads.constFind(*l.feeNo); it != data.heads.cend())
            return it->name;
    return {};
}

QString outerHeading(const FeeReceiptRegister &r, const ListedReceipt &l)
{
    if (r.outer == ReceiptKey::ClassSection)
        return l.className + QLatin1Char(' ') + l.sectionName;
    return longDate(l.sdate);
}

bool hasOuter(const FeeReceiptRegister &r) { return r.outer == ReceiptKey::ClassSection || r.outer == ReceiptKey::Date; }

// The levels of a detail register: the class or day (when it has one), then the receipt.
// A record comes with the cells of its receipt on the receipt's first row only.
std::vector<GroupLevel> detailLevels(const FeeReceiptRegister &r, const std::vector<int> &billsOfGroup,
                                     const std::function<QString(int tag)> &heading)
{
    std::vector<GroupLevel> levels;
    if (hasOuter(r)) {
        GroupLevel outer;
        outer.heading = [heading](const ListRecord &first) { return QStringList{heading(first.tag)}; };
        outer.headingColour = RowColour::YellowFirstCell;
        outer.blankBetween = true;
        outer.total = totalOf(r.outerTotal);
        outer.countInnerGroups = true; // a class or day of two or more receipts
        if (r.outerBills) {
            const int col = r.billsColumn;
            outer.adjust = [col, &billsOfGroup](ListRow &row, const ListRecord &first) {
                row.cells[col] = billsText(billsOfGroup[size_t(first.tag)]);
            };
        }
        levels.push_back(outer);
    }
    GroupLevel receipt;
    receipt.total = totalOf(r.billTotal);
    levels.push_back(receipt);
    return levels;
}

// Per line, the receipts of its class or day, and the fee-month groups of its receipt.
struct GroupCounts {
    std::vector<int> billsOfGroup, monthGroupsOfReceipt;
    int bills = 0;
};

GroupCounts countGroups(const ReceiptData &data)
{
    const std::vector<ReceiptLine> &lines = data.lines;
    GroupCounts g;
    g.billsOfGroup.assign(lines.size(), 0);
    g.monthGroupsOfReceipt.assign(lines.size(), 0);
    size_t groupStart = 0, receiptStart = 0;
    int groupBills = 0, months = 0;
    for (size_t i = 0; i <= lines.size(); ++i) {
        const bool end = i == lines.size();
        const bool newReceipt = end || i == 0 || lines[i].receipt != lines[i - 1].receipt;
        const bool newGroup =
            end || i == 0 || (newReceipt && receiptOf(lines[i], data).outerKey != receiptOf(lines[i - 1], data).outerKey);
        const bool newMonth = newReceipt || feeMonthOf(lines[i], data) != feeMonthOf(lines[i - 1], data);
        if (newReceipt && i > 0) {
            for (size_t k = receiptStart; k < i; ++k)
                g.monthGroupsOfReceipt[k] = months;
            months = 0;
            receiptStart = i;
        }
        if (newGroup && i > 0) {
            for (size_t k = groupStart; k < i; ++k)
                g.billsOfGroup[k] = groupBills;
            groupBills = 0;
            groupStart = i;
        }
        if (end)
            break;
        if (newReceipt) {
            ++groupBills;
            ++g.bills;
        }
        if (newMonth)
            ++months;
    }
    return g;
}

FeeReceiptList detailInRows(const FeeReceiptRegister &r, const ReceiptData &data, const std::function<void()> &lineStep)
{
    FeeReceiptList out{columnsOf(r), {}};
    const std::vector<ReceiptLine> &lines = data.lines;
    const GroupCounts counts = countGroups(data);
    const int amount = columnOf(r, ReceiptField::LineAmount);

    std::vector<ListRecord> records;
    records.reserve(lines.size());
    const int cols = int(r.columns.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lineStep)
            lineStep();
        const ReceiptLine &l = lines[i];
        const ListedReceipt &receipt = receiptOf(l, data);
        const QString month = feeMonthOf(l, data);
        const bool firstOfReceipt = i == 0 || l.receipt != lines[i - 1].receipt;
        const bool firstOfMonth = firstOfReceipt || month != feeMonthOf(lines[i - 1], data);
        ListRecord rec;
        if (!firstOfMonth && !records.empty()) {
            rec.keys = records.back().keys; // the same groups: the keys shared, not written again
        } else {
            if (hasOuter(r))
                rec.keys << receipt.outerKey;
            rec.keys << receipt.number << month;
        }
        rec.values.reserve(size_t(cols));
        for (const ReceiptColumn &c : r.columns) {
            switch (c.field) {
            case ReceiptField::FeeMonth: rec.values.push_back(firstOfMonth ? month : QString()); break;
            case ReceiptField::Particulars: rec.values.push_back(headName(l, data)); break;
            case ReceiptField::LineAmount: rec.values.push_back(l.hasLine ? l.amount : Money()); break;
            default:
                rec.values.push_back(firstOfReceipt ? receiptValue(c.field, receipt) : ui::GridCell());
                break;
            }
        }
        rec.amounts = {l.hasLine ? l.amount : Money()};
        rec.tag = int(i);
        records.push_back(std::move(rec));
    }
    auto heading = [&r, &lines, &data](int tag) { return outerHeading(r, receiptOf(lines[size_t(tag)], data)); };
    GroupedListSpec spec;
    spec.columns = out.columns;
    spec.totalColumns = {amount};
    spec.levels = detailLevels(r, counts.billsOfGroup, heading);
    // The fee-month group: its total when it has two or more lines in a receipt of two
    // or more groups.
    GroupLevel feeMonth;
    feeMonth.total = totalOf(r.monthTotal);
    feeMonth.totalWhen = [&counts](int count, const ListRow &total) {
        return count >= 2 && counts.monthGroupsOfReceipt[size_t(total.tag)] >= 2;
    };
    spec.levels.push_back(feeMonth);
    spec.grand = totalOf(r.grand);
    spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    spec.blankBeforeGrand = r.blankBeforeGrand;
    spec.blankFirst = r.firstRowBlank;
    spec.blankLast = true;
    const int bills = counts.bills, billsCol = r.billsColumn;
    spec.adjustGrand = [bills, billsCol](ListRow &row) {
        if (billsCol >= 0)
            row.cells[billsCol] = billsText(bills);
    };
    out.rows = output::buildGroupedList(spec, std::move(records)).rows;
    return out;
}

FeeReceiptList detailInColumns(const FeeReceiptRegister &r, const ReceiptData &data,
                               const std::function<void()> &lineStep)
{
    // The columns: the range's heads by name and code, and the unheaded lines first
    // when there are any.
    std::vector<output::PivotHead> named;
    bool unheaded = false;
    for (qint64 code : data.rangeHeads) {
        const auto it = data.heads.constFind(code);
        if (it == data.heads.cend())
            unheaded = true;
        else
            named.push_back(*it);
    }
    output::CodePivot pivot(named);
    if (unheaded)
        pivot.addUnheadedColumn();
    FeeReceiptList out{columnsOf(r), {}};
    const int fixed = int(out.columns.size());
    for (const QString &h : pivot.headings())
        out.columns << ListColumn{h, 1500, 7, 1};
    out.columns << ListColumn{QStringLiteral("TOTAL"), 1500, 7, 1};

    // A row per receipt and run of equal fee-month texts.
    const std::vector<ReceiptLine> &lines = data.lines;
    std::vector<ListRecord> records;
    std::vector<size_t> firstLine;
    std::vector<Money> amounts;
    auto close = [&] {
        if (records.empty())
            return;
        ListRecord &rec = records.back();
        rec.cells << pivot.cells(amounts, true);
        Money sum;
        for (const Money &m : amounts)
            sum += m;
        rec.amounts = amounts;
        rec.amounts.push_back(sum);
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lineStep)
            lineStep();
        const ReceiptLine &l = lines[i];
        const ListedReceipt &receipt = receiptOf(l, data);
        const QString month = feeMonthOf(l, data);
        const bool firstOfReceipt = i == 0 || l.receipt != lines[i - 1].receipt;
        if (firstOfReceipt || month != feeMonthOf(lines[i - 1], data)) {
            close();
            ListRecord rec;
            if (hasOuter(r))
                rec.keys << receipt.outerKey;
            rec.keys << receipt.number;
            for (const ReceiptColumn &c : r.columns)
                rec.cells << (c.field == ReceiptField::FeeMonth ? month
                              : firstOfReceipt                  ? receiptCell(c.field, receipt)
                                                                : QString());
            rec.tag = int(records.size());
            records.push_back(std::move(rec));
            firstLine.push_back(i);
            amounts = pivot.zeros();
        }
        if (l.hasLine)
            pivot.add(amounts, l.feeNo.value_or(kNoCode), l.amount);
    }
    close();

    std::vector<int> billsOfGroup; // not shown on these registers' class totals
    auto heading = [&r, &lines, &data, &firstLine](int tag) {
        return outerHeading(r, receiptOf(lines[firstLine[size_t(tag)]], data));
    };
    GroupedListSpec spec;
    spec.columns = out.columns;
    for (int c = fixed; c < out.columns.size(); ++c)
        spec.totalColumns << c;
    spec.levels = detailLevels(r, billsOfGroup, heading);
    spec.grand = totalOf(r.grand);
    spec.grandWhen = output::GrandWhen::TwoOrMoreGroups;
    spec.blankBeforeGrand = r.blankBeforeGrand;
    spec.blankFirst = r.firstRowBlank;
    spec.blankLast = true;
    out.rows = output::buildGroupedList(spec, records).rows;
    return out;
}

} // namespace

FeeReceiptList buildFeeReceiptRegister(const FeeReceiptRegister &r, const ReceiptData &data,
                                       const std::function<void()> &lineStep)
{
    switch (r.shape) {
    case ReceiptShape::BoundList: return boundList(r, data);
    case ReceiptShape::CrossTab: return crossTab(r, data);
    case ReceiptShape::HeadsInRows: return r.detail ? detailInRows(r, data, lineStep) : summaryInRows(r, data);
    case ReceiptShape::HeadColumns: break;
    }
    return detailInColumns(r, data, lineStep);
}

} // namespace raridi::registers::feereceipts
