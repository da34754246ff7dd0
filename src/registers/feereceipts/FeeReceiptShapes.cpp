// The four shapes of the fee receipt registers, each laid out once on the grouped
// rows (output::buildGroupedList) and the code pivot (output::CodePivot).

#include "registers/feereceipts/FeeReceiptRegisters.h"
#include "registers/ListTypes.h"

#include <QSet>
#include <algorithm>
#include <array>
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

// A row per receipt, straight as the grid's rows (typed, the amount in its cell), then
// a blank row, the total of the amounts (none when no receipt of the range has an item)
// and a blank row; a range without receipts keeps the grid's row 1 empty.
FeeReceiptList boundList(const FeeReceiptRegister &r, const ReceiptData &data)
{
    FeeReceiptList out{columnsOf(r), {}};
    const int amount = columnOf(r, ReceiptField::Amount);
    const int cols = int(r.columns.size());
    std::vector<ListRow> &rows = out.rows;
    rows.reserve(data.receipts.size() + 4);
    auto blank = [&] { rows.push_back({ListRowRole::Blank, -1, RowColour::None, QStringList(cols, QString()), {}, -1}); };
    if (data.receipts.empty())
        blank();
    bool anyItems = false;
    Money sum;
    for (const ReceiptRow &receipt : data.receipts) {
        ListRow row{ListRowRole::Record, -1, RowColour::None, {}, {}, -1};
        row.values.reserve(size_t(cols));
        for (const ReceiptColumn &c : r.columns)
            row.values.push_back(receiptValue(c.field, receipt));
        sum += receipt.gross.value_or(Money());
        anyItems = anyItems || receipt.gross.has_value();
        rows.push_back(std::move(row));
    }
    if (!r.grand.caption) {
        blank();
        return out;
    }
    blank();
    ListRow total{ListRowRole::GrandTotal, -1, RowColour::Bold, QStringList(cols, QString()), {sum}, -1};
    if (r.grand.column >= 0 && r.grand.column < cols)
        total.cells[r.grand.column] = QString::fromLatin1(r.grand.caption);
    if (amount >= 0 && amount < cols && anyItems) // no item in the range: nothing summed
        total.cells[amount] = sum.toString();
    rows.push_back(std::move(total));
    blank();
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

const QString &feeMonthOf(const ReceiptLine &l, const ReceiptData &data)
{
    static const QString none;
    return l.item >= 0 ? data.items[size_t(l.item)].feeMonth : none;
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

// The details with their lines in rows, laid out straight as the grid's rows (a year
// holds some 370,000 lines): a row per line, its receipt's cells on the receipt's first
// line and its fee-month text on the month's first; the fee-month, receipt, class or day
// and grand totals, bold, where the register has them. The groups are those the grouped
// list would form over (class or day,) receipt and fee month, each total the sum of its
// lines; a record row carries its cells only (the amounts are in them): typed, or for a
// line that shows only its head and amount the texts it shares with every such line.
FeeReceiptList detailInRows(const FeeReceiptRegister &r, const ReceiptData &data, const std::function<void()> &lineStep)
{
    FeeReceiptList out{columnsOf(r), {}};
    const std::vector<ReceiptLine> &lines = data.lines;
    const int amount = columnOf(r, ReceiptField::LineAmount);
    const int cols = int(r.columns.size());
    const bool outer = hasOuter(r);
    // The rows in the list's own blocks, handed to the grid block by block.
    output::ListRows &rows = out.laid;

    const QStringList blankCells(cols, QString());
    auto blank = [&] { rows.addTexts(ListRowRole::Blank, -1, RowColour::None, -1, blankCells); };
    // A total row's texts: its caption, the sum in the amount column. The texts of a
    // caption and sum are made once and shared by every total row that shows them.
    QHash<QPair<QPair<const char *, int>, qint64>, QStringList> totalTexts;
    auto totalCells = [&](const ReceiptTotal &t, Money sum) -> const QStringList & {
        const QPair<QPair<const char *, int>, qint64> key{{t.caption, t.column}, sum.paise()};
        auto it = totalTexts.find(key);
        if (it == totalTexts.end()) {
            QStringList cells(cols, QString());
            if (t.column >= 0 && t.column < cols)
                cells[t.column] = QString::fromLatin1(t.caption);
            if (amount >= 0 && amount < cols)
                cells[amount] = sum.toString();
            it = totalTexts.insert(key, std::move(cells));
        }
        return *it;
    };
    // A total row, bold, with the number of bills in `billsColumn` when it is one.
    auto total = [&](ListRowRole role, int level, const ReceiptTotal &t, Money sum, int tag, int billsColumn = -1,
                     int billCount = 0) {
        QStringList cells = totalCells(t, sum);
        if (billsColumn >= 0)
            cells[billsColumn] = billsText(billCount);
        rows.addTexts(role, level, RowColour::Bold, tag, std::move(cells));
    };
    const int receiptLevel = outer ? 1 : 0, monthLevel = receiptLevel + 1;

    // The open groups: the class or day, the receipt, the fee month; each its first line,
    // its count (lines, or receipts for the class or day) and its sum.
    struct Group {
        size_t first = 0;
        int count = 0;
        Money sum;
    };
    Group outerGroup, receiptGroup, monthGroup;
    int monthsOfReceipt = 0; // the fee-month groups of the open receipt
    int billsOfOuter = 0;    // the receipts of the open class or day
    int bills = 0, outerGroups = 0;
    Money grand;
    auto closeMonth = [&] {
        if (r.monthTotal.caption && monthGroup.count >= 2 && monthsOfReceipt >= 2)
            total(ListRowRole::Total, monthLevel, r.monthTotal, monthGroup.sum, int(monthGroup.first));
    };
    auto closeReceipt = [&] {
        if (r.billTotal.caption && receiptGroup.count >= 2)
            total(ListRowRole::Total, receiptLevel, r.billTotal, receiptGroup.sum, int(receiptGroup.first));
    };
    auto closeOuter = [&] {
        if (!r.outerTotal.caption || outerGroup.count < 2)
            return;
        total(ListRowRole::Total, 0, r.outerTotal, outerGroup.sum, int(outerGroup.first), r.outerBills ? r.billsColumn : -1,
              billsOfOuter);
    };
    // What starts at line i: the fee-month groups of its receipt, the receipts of its
    // class or day.
    auto monthsFrom = [&](size_t i) {
        int n = 1;
        for (size_t j = i + 1; j < lines.size() && lines[j].receipt == lines[i].receipt; ++j)
            n += feeMonthOf(lines[j], data) != feeMonthOf(lines[j - 1], data) ? 1 : 0;
        return n;
    };
    auto billsFrom = [&](size_t i) {
        int n = 1;
        const QString &key = receiptOf(lines[i], data).outerKey;
        for (size_t j = i + 1; j < lines.size(); ++j)
            if (lines[j].receipt != lines[j - 1].receipt) {
                if (receiptOf(lines[j], data).outerKey != key)
                    break;
                ++n;
            }
        return n;
    };

    if (r.firstRowBlank)
        blank();
    // The head names of the lines, the last ones found kept by their code's lowest bits.
    struct KnownHead {
        bool set = false;
        std::optional<qint64> code;
        QString name;
    };
    std::array<KnownHead, 64> known{};
    auto particulars = [&](const ReceiptLine &l) -> const QString & {
        static const QString none;
        if (!l.hasLine)
            return none;
        KnownHead &k = known[size_t(quint64(l.feeNo.value_or(0)) % known.size())];
        if (!k.set || k.code != l.feeNo)
            k = {true, l.feeNo, headName(l, data)};
        return k.name;
    };
    auto addUp = [&](Money m) {
        ++monthGroup.count;
        ++receiptGroup.count;
        monthGroup.sum += m;
        receiptGroup.sum += m;
        outerGroup.sum += m;
        grand += m;
    };
    // The texts of the lines that show only their head and amount, by head and amount.
    // The grid widens the amount column to its longest amount: among typed amounts the
    // text of the least or the most, among texts the first of the greatest length (the
    // digits being of one width, texts of one length and sign are of one width). An
    // amount as long as the longest but of the other sign stays typed, so that the
    // width is that of the same text as when every line is typed.
    qint64 least = 0, most = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const qint64 p = lines[i].hasLine ? lines[i].amount.paise() : 0;
        least = i == 0 ? p : std::min(least, p);
        most = i == 0 ? p : std::max(most, p);
    }
    const QString leastText = Money::fromPaise(least).toString(), mostText = Money::fromPaise(most).toString();
    const QString &widest = leastText.size() >= mostText.size() ? leastText : mostText;
    const bool widestNegative = widest.startsWith(QLatin1Char('-'));
    const int headColumn = columnOf(r, ReceiptField::Particulars);
    struct PlainLine {
        QStringList cells;
        bool typed = false; // shown typed instead
    };
    constexpr qint64 kNoLine = kNoCode + 1;
    QHash<QPair<qint64, qint64>, PlainLine> plain;
    // The sets found last, each kept in a place its head and amount decide: a receipt's
    // lines go from head to head, the next receipt's mostly over the same heads and
    // amounts. A set made anew may move the others: the places are then emptied.
    struct Found {
        QPair<qint64, qint64> key{kNoCode, 0};
        const PlainLine *line = nullptr;
    };
    std::array<Found, 256> found{};
    auto plainLine = [&](const ReceiptLine &l, Money m) -> const QStringList * {
        if (amount < 0 || headColumn < 0)
            return nullptr;
        const QPair<qint64, qint64> key{l.hasLine ? l.feeNo.value_or(kNoCode) : kNoLine, m.paise()};
        Found &f = found[size_t((quint64(key.first) * 31 + quint64(key.second)) % found.size())];
        if (!f.line || f.key != key) {
            auto it = plain.find(key);
            if (it == plain.end()) {
                PlainLine p;
                const QString text = m.toString();
                p.typed = text.size() >= widest.size() && (m.paise() < 0) != widestNegative;
                if (!p.typed) {
                    p.cells = QStringList(cols, QString());
                    p.cells[headColumn] = particulars(l);
                    p.cells[amount] = text;
                }
                it = plain.insert(key, std::move(p));
                found.fill({});
            }
            f = {key, &*it};
        }
        return f.line->typed ? nullptr : &f.line->cells;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lineStep)
            lineStep();
        const ReceiptLine &l = lines[i];
        const ListedReceipt &receipt = receiptOf(l, data);
        const QString &month = feeMonthOf(l, data);
        const bool newReceipt = i == 0 || l.receipt != lines[i - 1].receipt;
        const bool newOuter = outer && (i == 0 || (newReceipt && receipt.outerKey != receiptOf(lines[i - 1], data).outerKey));
        const bool newMonth = newReceipt || month != feeMonthOf(lines[i - 1], data);
        if (i > 0) {
            if (newMonth)
                closeMonth();
            if (newReceipt)
                closeReceipt();
            if (newOuter)
                closeOuter();
        }
        if (newOuter) {
            if (outerGroups > 0)
                blank();
            QStringList heading(cols, QString());
            heading[0] = outerHeading(r, receipt);
            rows.addTexts(ListRowRole::Heading, 0, RowColour::YellowFirstCell, int(i), std::move(heading));
            outerGroup = {i, 0, Money()};
            billsOfOuter = billsFrom(i);
        }
        if (newReceipt) {
            receiptGroup = {i, 0, Money()};
            monthsOfReceipt = monthsFrom(i);
            ++outerGroup.count;
            ++bills;
            if (!outer)
                ++outerGroups;
        }
        if (newOuter)
            ++outerGroups;
        if (newMonth)
            monthGroup = {i, 0, Money()};

        const Money m = l.hasLine ? l.amount : Money();
        if (!newReceipt && !newMonth) {
            // A line below its receipt's first and its month's: its head and amount only,
            // one set of texts shared by every such line of the same head and amount.
            if (const QStringList *shared = plainLine(l, m)) {
                rows.addTexts(ListRowRole::Record, -1, RowColour::None, int(i), *shared);
                addUp(m);
                continue;
            }
        }
        ui::GridCell *cells = rows.addTyped(ListRowRole::Record, -1, RowColour::None, int(i), cols);
        for (int c = 0; c < cols; ++c) {
            ui::GridCell &cell = cells[c];
            switch (r.columns[size_t(c)].field) {
            case ReceiptField::FeeMonth:
                if (newMonth)
                    cell = month;
                else
                    cell = QString();
                break;
            case ReceiptField::Particulars: cell = particulars(l); break;
            case ReceiptField::LineAmount: cell = m; break;
            default:
                if (newReceipt)
                    cell = receiptValue(r.columns[size_t(c)].field, receipt);
                break;
            }
        }
        addUp(m);
    }
    if (!lines.empty()) {
        closeMonth();
        closeReceipt();
        if (outer)
            closeOuter();
    }
    if (r.grand.caption && outerGroups >= 2) {
        if (r.blankBeforeGrand)
            blank();
        total(ListRowRole::GrandTotal, -1, r.grand, grand, -1, r.billsColumn, bills);
    }
    blank();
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
