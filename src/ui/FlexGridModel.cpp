/*
 * Stores the grid's cells and serves them to the views as a table model. A row is held as a list
 * of texts in a side slot, or as typed cells that pack() trims, splits into kinds and values and
 * writes to a CellArena; text() and cellData() turn them back on reading. A row itself is three
 * indexes, so moving rows leaves the contents where they are, while column changes rewrite the
 * slots and repack the typed rows. Writers of contents end in changed(), which counts the change
 * and tells the views.
 */
#include "ui/FlexGridModel.h"

#include <limits>
#include <type_traits>

namespace raridi::ui {

// Commas are dropped wherever they stand and the rest must parse whole: " 1,234.50 " gives 1234.5,
// "12 kg" fails. On failure `value` keeps what it had; it may be null when just the answer is
// wanted.
bool flexReadNumber(const QString &text, double *value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

// Empty means that the cell shows nothing. A zero amount or number does show, so it counts as
// filled and is not trimmed from the end of a row.
bool gridCellEmpty(const GridCell &cell)
{
    if (std::holds_alternative<std::monostate>(cell))
        return true;
    if (const auto *s = std::get_if<QString>(&cell))
        return s->isEmpty();
    if (const auto *d = std::get_if<Date>(&cell))
        return d->isNull();
    return false;
}

QString gridCellText(const GridCell &cell, const QString &dateFormat)
{
    // Holds the format by reference, which is enough because the visit ends before gridCellText
    // returns.
    struct Shown {
        const QString &dateFormat;
        QString operator()(std::monostate) const { return {}; }
        QString operator()(const QString &s) const { return s; }
        QString operator()(const Money &m) const { return m.toString(); }
        QString operator()(const Date &d) const
        {
            if (d.isNull())
                return {};
            return d.format(dateFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy") : dateFormat);
        }
        QString operator()(qint64 n) const { return QString::number(n); }
    };
    return std::visit(Shown{dateFormat}, cell);
}

// A row is laid out as one head word, the kinds at a byte each rounded up to whole words, then the
// values. Ten cells take 1 + 2 + 5 = 8 words when narrow, 1 + 2 + 10 = 13 when not.
CellArena::Ref CellArena::add(int n, const quint8 *kinds, const quint64 *values)
{
    // 0 can stand for no cells because blocks are counted from 1 in a Ref's upper half, so a
    // stored row's Ref is not 0.
    if (n <= 0)
        return 0;
    // One value past 32 bits makes the whole row wide. The value of an empty cell is skipped,
    // since packTexts leaves old numbers there.
    bool narrow = true;
    for (int c = 0; c < n && narrow; ++c)
        narrow = kinds[c] == Empty || (qint64(values[c]) >= std::numeric_limits<qint32>::min() &&
                                       qint64(values[c]) <= std::numeric_limits<qint32>::max());
    const int kw = kindWords(n);
    const int words = 1 + kw + (narrow ? (n + 1) / 2 : n);
    if (m_used + words > kBlockWords) {
        // A new block (a row too long for one gets a block of its own size).
        m_blocks.push_back(std::make_unique_for_overwrite<quint64[]>(size_t(std::max(words, kBlockWords))));
        // The rest of the previous block stays unused. After a row longer than a block, m_used
        // exceeds kBlockWords, so the next row opens a new block again.
        m_used = 0;
    }
    quint64 *p = m_blocks.back().get() + m_used;
    // The low 32 bits hold the number of cells and bit 32 the narrow mark, which value() tests
    // with a shift.
    p[0] = quint64(quint32(n)) | (narrow ? quint64(1) << 32 : 0);
    p[kw] = 0; // the last kinds' word, past the row's kinds
    std::copy(kinds, kinds + n, reinterpret_cast<quint8 *>(p + 1));
    quint64 *v = p + 1 + kw;
    if (narrow) {
        v[words - 2 - kw] = 0; // the last value's word, half used when n is odd
        auto *w = reinterpret_cast<qint32 *>(v);
        // Signed 32-bit numbers are stored so that value() can widen negative ones back to 64 bits
        // unchanged.
        for (int c = 0; c < n; ++c)
            w[c] = kinds[c] == Empty ? 0 : qint32(qint64(values[c]));
    } else {
        for (int c = 0; c < n; ++c)
            v[c] = kinds[c] == Empty ? 0 : values[c];
    }
    // Block number above, first word below: the row at word 8 of the second block gets (2 << 16) |
    // 8, and at() takes the 1 off again.
    const Ref r = (Ref(m_blocks.size()) << 16) | Ref(m_used);
    m_used += words;
    return r;
}

void CellArena::clear()
{
    // Swapping with an empty vector gives the memory back, which clear() on the vector would not
    // do for its own array. Refs handed out before are void from here on.
    std::vector<std::unique_ptr<quint64[]>>().swap(m_blocks);
    // Marks the last block as full, so that the next add() makes a block before it touches
    // m_blocks.back().
    m_used = kBlockWords;
}

namespace {

// The formats of the columns from `from` on move by `by`.
void shiftFormats(FlexGridModel::RowMore &row, int from, int by)
{
    // The map is sorted by column, so its last key tells whether anything has to move.
    if (row.formats.isEmpty() || row.formats.lastKey() < from)
        return;
    QMap<int, QMap<int, QVariant>> moved;
    for (auto it = row.formats.cbegin(); it != row.formats.cend(); ++it)
        moved.insert(it.key() >= from ? it.key() + by : it.key(), it.value());
    row.formats = std::move(moved);
}

// Where index i ends up when `from` moves to `to`.
int movedIndex(int i, int from, int to)
{
    if (i == from)
        return to;
    if (from < to && i > from && i <= to)
        return i - 1;
    if (to < from && i >= to && i < from)
        return i + 1;
    return i;
}

void dropTrailingEmpty(std::vector<GridCell> &cells)
{
    while (!cells.empty() && gridCellEmpty(cells.back()))
        cells.pop_back();
}

} // namespace

// Gives the row's slot, taking a released one before growing m_more. Growing may move the slots,
// so a reference got from more() or moreOf() must not be used after a later call for another row.
FlexGridModel::RowMore &FlexGridModel::moreOf(Row &row)
{
    if (row.more)
        return m_more[row.more];
    if (!m_freeMore.empty()) {
        row.more = m_freeMore.back();
        m_freeMore.pop_back();
    } else {
        // m_more starts with the shared empty slot 0, so a new slot's index is at least 1 and does
        // not read as none.
        row.more = quint32(m_more.size());
        m_more.emplace_back();
    }
    return m_more[row.more];
}

// The slot is emptied before it goes on the free list, because moreOf hands it out again as it is.
void FlexGridModel::release(Row &row)
{
    if (!row.more)
        return;
    m_more[row.more] = RowMore();
    m_freeMore.push_back(row.more);
    row.more = 0;
}

// Finds the index of an equal style or adds one. Styles are shared between rows and not altered in
// place, so a row changes its look by taking another index.
quint32 FlexGridModel::styleOf(const QColor &fore, const QColor &back, bool bold, int align)
{
    // Most rows have no colours of their own: two invalid colours are the same without
    // the library's comparison.
    auto colour = [](const QColor &a, const QColor &b) { return a.isValid() || b.isValid() ? a == b : true; };
    auto same = [&](const RowStyle &s) {
        return s.bold == bold && s.align == align && colour(s.fore, fore) && colour(s.back, back);
    };
    // Tries the style found last before the search through the list, which pays off in runs of
    // like rows.
    if (m_lastStyle < m_styles.size() && same(m_styles[m_lastStyle]))
        return m_lastStyle;
    for (size_t i = 0; i < m_styles.size(); ++i) {
        if (same(m_styles[i]))
            return m_lastStyle = quint32(i);
    }
    m_styles.push_back({fore, back, bold, align});
    return m_lastStyle = quint32(m_styles.size() - 1);
}

quint32 FlexGridModel::pooled(const QString &t, QString *movable, int column)
{
    // The same characters at the same address are the same text: a QString shared by
    // the cells of many rows is kept once while it keeps coming back, and is then not
    // even copied. Each column has its own recent texts (a column of names does not
    // push out another's heads). A text kept anew is moved in from `movable` (the same
    // text, the caller's to give) when given: its characters are not touched.
    const void *at = t.constData();
    // A column has 64 entries, chosen by the address, and columns 16 apart share them: column 17
    // uses entries 64 to 127, as column 1 does. A clash just overwrites the entry, and the older
    // text is kept anew if it comes back.
    Recent &r = m_recent[size_t(column % 16) * 64 + (quintptr(at) >> 4) % 64];
    if (r.at == at && r.index < m_texts.size() && m_texts[r.index].size() == t.size())
        return r.index;
    const quint32 i = quint32(m_texts.size());
    if (movable)
        m_texts.push_back(std::move(*movable));
    else
        m_texts.push_back(t);
    // The address is read from the kept text, not from `t`, which may have been moved out. As
    // m_texts holds on to those characters, their address cannot pass to another text while the
    // entry stands.
    r = {m_texts.back().constData(), i};
    return i;
}

// Both go together: a recent address left behind could match a new text once the old characters
// are freed. The places in m_texts are void afterwards, so the typed cells have to go as well.
void FlexGridModel::dropTexts()
{
    std::deque<QString>().swap(m_texts);
    m_recent = {};
}

CellArena::Ref FlexGridModel::pack(std::vector<GridCell> &cells, CellArena &into)
{
    // The same cells serve as source and as giver, so their texts may be moved out; callers do not
    // read them again.
    return pack(cells.data(), cells.data(), int(cells.size()), into);
}

CellArena::Ref FlexGridModel::packTexts(const QString *texts, int n, CellArena &into)
{
    n = std::min(n, m_cols);
    // Trailing empty cells are left out because reading past a packed row's end gives empty
    // anyway.
    while (n > 0 && texts[n - 1].isEmpty())
        --n;
    // The kinds are reset to Empty, but the values are not, as add() does not read the value of an
    // empty cell.
    m_packKinds.assign(size_t(std::max(n, 0)), CellArena::Empty);
    m_packValues.resize(size_t(std::max(n, 0)));
    for (int c = 0; c < n; ++c)
        if (!texts[c].isEmpty()) {
            m_packKinds[size_t(c)] = CellArena::Text;
            m_packValues[size_t(c)] = pooled(texts[c], nullptr, c);
        }
    return into.add(n, m_packKinds.data(), m_packValues.data());
}

// pack() switches on the variant's index, so a reordering of GridCell must fail to compile instead
// of mixing up kinds.
static_assert(std::is_same_v<std::variant_alternative_t<1, GridCell>, QString> &&
              std::is_same_v<std::variant_alternative_t<2, GridCell>, Money> &&
              std::is_same_v<std::variant_alternative_t<3, GridCell>, Date> &&
              std::is_same_v<std::variant_alternative_t<4, GridCell>, qint64>);

// `movable`, when given, must hold the same cells in the same places as `cells`. The result is 0
// when nothing is left to show, and the row then reads as a row without typed cells.
CellArena::Ref FlexGridModel::pack(const GridCell *cells, GridCell *movable, int n, CellArena &into)
{
    n = std::min(n, m_cols);
    while (n > 0 && gridCellEmpty(cells[n - 1]))
        --n;
    if (n <= 0)
        return 0;
    m_packKinds.resize(size_t(n));
    m_packValues.resize(size_t(n));
    quint8 *kinds = m_packKinds.data();
    quint64 *values = m_packValues.data();
    for (int c = 0; c < n; ++c) {
        const GridCell &cell = cells[c];
        CellArena::Kind k = CellArena::Empty;
        quint64 v = 0;
        switch (cell.index()) {
        case 1: // a text
            // Empty texts and null dates are stored as Empty; sameText relies on this when it
            // compares by kind.
            if (const QString &t = *std::get_if<QString>(&cell); !t.isEmpty()) {
                k = CellArena::Text;
                v = pooled(t, movable ? std::get_if<QString>(&movable[c]) : nullptr, c);
            }
            break;
        case 2: // an amount
            k = CellArena::Amount;
            v = quint64(std::get_if<Money>(&cell)->paise());
            break;
        case 3: // a date
            if (const Date &d = *std::get_if<Date>(&cell); !d.isNull()) {
                k = CellArena::Day;
                // The Julian day is a plain day count, which cellValue turns back with
                // fromJulianDay.
                v = quint64(d.qdate().toJulianDay());
            }
            break;
        case 4: // a whole number
            k = CellArena::Number;
            v = quint64(*std::get_if<qint64>(&cell));
            break;
        default: break;
        }
        kinds[c] = k;
        values[c] = v;
    }
    return into.add(n, kinds, values);
}

GridCell FlexGridModel::cellValue(CellArena::Ref cells, int c) const
{
    // Covers trimmed cells and also Ref 0, whose size is 0.
    if (c < 0 || c >= m_cells.size(cells))
        return {};
    const quint64 v = m_cells.value(cells, c);
    switch (m_cells.kind(cells, c)) {
    case CellArena::Empty: break;
    case CellArena::Text: return m_texts[size_t(v)];
    case CellArena::Amount: return Money::fromPaise(qint64(v));
    case CellArena::Day: return Date(QDate::fromJulianDay(qint64(v)));
    case CellArena::Number: return qint64(v);
    }
    return {};
}

std::vector<GridCell> FlexGridModel::unpack(CellArena::Ref cells) const
{
    std::vector<GridCell> out(size_t(m_cells.size(cells)));
    for (int c = 0; c < int(out.size()); ++c)
        out[size_t(c)] = cellValue(cells, c);
    return out;
}

// Used when columns shift. m_cells stays untouched until the swap because unpack reads from it
// during the loop; the old blocks go with `fresh` at the end. m_cols must already have its new
// value, as pack() cuts rows to it. Rows that shared packed cells get their own here.
void FlexGridModel::repackRows(const std::function<void(std::vector<GridCell> &)> &change)
{
    CellArena fresh;
    for (Row &row : m_rows) {
        if (!row.values)
            continue;
        std::vector<GridCell> cells = unpack(row.values);
        change(cells);
        row.values = pack(cells, fresh);
    }
    m_cells.swap(fresh);
}

int FlexGridModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int FlexGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex &) const
{
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant FlexGridModel::data(const QModelIndex &idx, int role) const
{
    if (!idx.isValid())
        return {};
    return cellData(idx.row(), idx.column(), role);
}

bool FlexGridModel::hasFormat(int r, int c) const
{
    const Row &row = m_rows[size_t(r)];
    // A format for any role counts, a colour too. setRole erases a cell's map when it becomes
    // empty, so being in the map means having a format.
    if (more(row).formats.contains(c))
        return true;
    return style(row).bold && !text(r, c).isEmpty();
}

QVariant FlexGridModel::cellData(int r, int c, int role) const
{
    if (r < 0 || c < 0 || r >= int(m_rows.size()) || c >= m_cols)
        return {};
    const Row &row = m_rows[size_t(r)];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text(r, c);
    const auto &formats = more(row).formats;
    const auto cell = formats.constFind(c);
    // The cell's own format comes before the row's style, role by role: a cell with just a colour
    // still takes the row's boldness.
    if (cell != formats.constEnd()) {
        const auto v = cell->constFind(role);
        if (v != cell->constEnd())
            return *v;
    }
    const RowStyle &s = style(row);
    if (role == Qt::ForegroundRole && s.fore.isValid())
        return QBrush(s.fore);
    if (role == Qt::BackgroundRole && s.back.isValid())
        return QBrush(s.back);
    // An empty cell is not reported bold, in line with hasFormat.
    if (role == RoleBold && s.bold && !text(r, c).isEmpty())
        return true;
    if (role == RoleAlign && s.align >= 0)
        return s.align;
    return {};
}

QString FlexGridModel::text(int r, int c) const
{
    const Row &row = m_rows[size_t(r)];
    // Without typed cells the row shows its texts; a row that has neither reads slot 0 and gives
    // an empty text.
    if (!row.values) {
        const QList<QString> &texts = more(row).texts;
        return c >= 0 && c < texts.size() ? texts.at(c) : QString();
    }
    if (c < 0 || c >= m_cells.size(row.values))
        return {};
    switch (m_cells.kind(row.values, c)) {
    case CellArena::Empty: return {};
    // Returned straight from the pool, without going through a GridCell.
    case CellArena::Text: return m_texts[size_t(m_cells.value(row.values, c))];
    default: break;
    }
    return gridCellText(cellValue(row.values, c), dateFormat(c));
}

bool FlexGridModel::sameText(int r1, int c1, int r2, int c2) const
{
    const Row &a = m_rows[size_t(r1)], &b = m_rows[size_t(r2)];
    if (!a.values && !b.values) {
        // Gives x and y something to refer to for a cell past the end of its list, without copying
        // a text.
        const QString none;
        const QList<QString> &at = more(a).texts, &bt = more(b).texts;
        const QString &x = c1 >= 0 && c1 < at.size() ? at.at(c1) : none;
        const QString &y = c2 >= 0 && c2 < bt.size() ? bt.at(c2) : none;
        return x == y;
    }
    if (a.values && b.values) {
        auto kind = [this](CellArena::Ref cells, int c) {
            return c >= 0 && c < m_cells.size(cells) ? m_cells.kind(cells, c) : CellArena::Empty;
        };
        const CellArena::Kind ka = kind(a.values, c1), kb = kind(b.values, c2);
        // A packed cell that shows nothing is empty (no empty text nor null date is kept).
        if (ka == CellArena::Empty || kb == CellArena::Empty)
            return ka == kb;
        if (ka == CellArena::Text && kb == CellArena::Text) {
            const quint64 x = m_cells.value(a.values, c1), y = m_cells.value(b.values, c2);
            // Equal places mean equal text, but different places may still hold the same
            // characters, so those are compared too.
            return x == y || m_texts[size_t(x)] == m_texts[size_t(y)];
        }
    }
    // Reached for a text row against a typed one, and for kinds that differ or hold values: these
    // are compared by the text they show, so an amount can equal a typed text.
    return text(r1, c1) == text(r2, c2);
}

// `end` is exclusive and the result is at least c. For the texts A, A, B with c = 0 and end = 3 it
// is 1.
int FlexGridModel::sameTextRunEnd(int r, int c, int end) const
{
    const Row &row = m_rows[size_t(r)];
    int j = c;
    if (!row.values) {
        while (j + 1 < end && sameText(r, c, r, j + 1))
            ++j;
        return j;
    }
    // A typed row's cells read straight from its block: a run of one kept text, or of
    // empty cells, compares by kind and place; anything else as sameText does.
    const int n = m_cells.size(row.values);
    const quint8 *kinds = m_cells.kinds(row.values);
    // Cells past the packed end count as Empty, so a run of blanks goes on through the trimmed
    // columns.
    auto kind = [&](int k) { return k < n ? CellArena::Kind(kinds[k]) : CellArena::Empty; };
    const CellArena::Kind first = kind(c);
    const quint64 value = c < n ? m_cells.value(row.values, c) : 0;
    while (j + 1 < end) {
        const CellArena::Kind next = kind(j + 1);
        if (first == CellArena::Empty || next == CellArena::Empty) {
            if (first != next)
                break;
        } else if (first == CellArena::Text && next == CellArena::Text) {
            const quint64 v = m_cells.value(row.values, j + 1);
            if (v != value && m_texts[size_t(v)] != m_texts[size_t(value)])
                break;
        } else if (!sameText(r, c, r, j + 1)) {
            break;
        }
        ++j;
    }
    return j;
}

// r and c must lie within the grid. A row keeps its form: a typed row is packed again with this
// cell as a text, even where an amount or date stood, and a row of texts has its list changed.
bool FlexGridModel::setText(int r, int c, const QString &t)
{
    Row &row = m_rows[size_t(r)];
    if (row.values) {
        if (text(r, c) == t)
            return false;
        // The cells are packed anew, not written in place, because rows filled by packTypedRows
        // may share them.
        std::vector<GridCell> cells = unpack(row.values);
        if (c >= int(cells.size()))
            cells.resize(size_t(c) + 1);
        cells[size_t(c)] = t;
        row.values = pack(cells, m_cells); // the old cells' room stays until the next refill
    } else {
        const QList<QString> &now = more(row).texts;
        if (c >= now.size()) {
            // A cell past the end of the list already reads as empty, so no slot is taken for it.
            if (t.isEmpty())
                return false;
        } else if (now.at(c) == t) {
            return false;
        }
        // `now` is not read after this, since moreOf may move the slots.
        QList<QString> &texts = moreOf(row).texts;
        if (c >= texts.size())
            texts.resize(c + 1);
        texts[c] = t;
    }
    ++textChanges;
    changed(r, c, r, c);
    return true;
}

// An invalid value takes the role away, and the cell's entry with it when no role is left. A row
// without such a format is left alone, with no slot taken and no change counted.
void FlexGridModel::setRole(int r, int c, int role, const QVariant &v)
{
    Row &row = m_rows[size_t(r)];
    if (v.isValid()) {
        moreOf(row).formats[c].insert(role, v);
    } else {
        if (!more(row).formats.contains(c))
            return;
        auto &formats = moreOf(row).formats;
        auto cell = formats.find(c);
        cell->remove(role);
        if (cell->isEmpty())
            formats.erase(cell);
    }
    changed(r, c, r, c);
}

void FlexGridModel::setRowColours(int r, const QColor &fore, const QColor &back)
{
    Row &row = m_rows[size_t(r)];
    // Boldness and alignment are carried over from the present style, so just the colours change.
    row.style = styleOf(fore, back, style(row).bold, style(row).align);
    changed(r, 0, r, m_cols - 1);
}

void FlexGridModel::setRowTexts(int first, QList<QStringList> rows)
{
    // Rows past the end of the grid are ignored: 5 rows handed over at first = 8 in a grid of 10
    // fill two.
    const int n = std::min<int>(int(rows.size()), int(m_rows.size()) - first);
    for (int i = 0; i < n; ++i) {
        Row &row = m_rows[size_t(first + i)];
        QList<QString> &texts = moreOf(row).texts;
        texts = std::move(rows[i]); // kept as handed over: a list shared with the caller stays shared
        if (texts.size() > m_cols)
            texts.resize(m_cols);
        // text() prefers typed cells, so these must go for the new texts to show.
        row.values = 0;
    }
    if (n > 0)
        changed(first, 0, first + n - 1, m_cols - 1);
}

void FlexGridModel::setTypedRows(int first, std::vector<GridRow> rows)
{
    const int n = std::min<int>(int(rows.size()), int(m_rows.size()) - first);
    for (int i = 0; i < n; ++i) {
        GridRow &from = rows[size_t(i)];
        Row &to = m_rows[size_t(first + i)];
        // Packed before the texts are dropped; the row's formats and slot are not touched by this.
        to.values = pack(from.cells, m_cells);
        // Freeing row by row keeps the handed-over cells and the packed ones from both standing in
        // memory in full.
        std::vector<GridCell>().swap(from.cells); // what was handed over goes as it is taken
        dropRowTexts(to);
        to.style = styleOf(from.fore, from.back, from.bold, from.align);
    }
    if (n > 0)
        changed(first, 0, first + n - 1, m_cols - 1);
}

// Needed even though typed cells hide the texts: a typed row with nothing to show packs to 0, and
// text() would then bring the old texts back. The slot itself is released unless formats still
// need it.
void FlexGridModel::dropRowTexts(Row &row)
{
    if (!row.more)
        return;
    if (more(row).formats.isEmpty())
        release(row);
    else
        m_more[row.more].texts = QList<QString>();
}

void FlexGridModel::packTypedRows(int first, const std::vector<GridRowView> &rows)
{
    const int n = std::min<int>(int(rows.size()), int(m_rows.size()) - first);
    // Rows handed over as one list of texts (the caller's one list, shared by many rows:
    // a register's lines that show the same) are packed once and share their cells:
    // packed cells are never written where they stand (a change packs its row anew).
    // The caller's arrays stand still only while they are handed over: what is known
    // of them goes with this call.
    m_sharedTexts.fill({});
    for (int i = 0; i < n; ++i) {
        const GridRowView &from = rows[size_t(i)];
        Row &to = m_rows[size_t(first + i)];
        if (from.cells) {
            to.values = pack(from.cells, from.movable, from.size, m_cells);
        } else if (from.texts && from.size > 0) {
            // The entry is picked by the list's address; lists that fall on the same entry replace
            // one another and are just packed again.
            SharedTexts &s = m_sharedTexts[(quintptr(from.texts) / sizeof(QString)) % m_sharedTexts.size()];
            // The size is compared too, as a shorter view of the same list gives other cells.
            if (s.at != from.texts || s.size != from.size)
                s = {from.texts, from.size, packTexts(from.texts, from.size, m_cells)};
            to.values = s.cells;
        } else {
            to.values = 0;
        }
        dropRowTexts(to);
        to.style = styleOf(from.fore, from.back, from.bold, from.align);
    }
    if (n > 0)
        changed(first, 0, first + n - 1, m_cols - 1);
}

QString FlexGridModel::dateFormat(int c) const
{
    return c >= 0 && c < int(m_dateFormats.size()) ? m_dateFormats[size_t(c)] : QString();
}

void FlexGridModel::setDateFormat(int c, const QString &format)
{
    if (c < 0 || c >= m_cols)
        return;
    // The packed dates hold days, not text, so the new format shows at the next reading without
    // repacking.
    m_dateFormats[size_t(c)] = format;
    changed(0, c, int(m_rows.size()) - 1, c);
}

// Empties the cells, formats and row styles but keeps the numbers of rows and columns and the date
// formats. The rows are reset along with the stores, as their indexes would otherwise point at
// things that are gone.
void FlexGridModel::clearCells()
{
    for (Row &row : m_rows)
        row = Row();
    // One element stays: the empty slot 0, which more() reads for rows without a slot.
    std::vector<RowMore>(1).swap(m_more);
    std::vector<quint32>().swap(m_freeMore);
    dropTexts();
    m_cells.clear();
    if (!m_rows.empty())
        changed(0, 0, int(m_rows.size()) - 1, m_cols - 1);
}

void FlexGridModel::setRowCountTo(int n)
{
    const int R = int(m_rows.size());
    if (n > R)
        insertRowsAt(R, n - R);
    else if (n < R)
        removeRowsAt(n, R - n);
}

// n must be at least 1, since Qt is given the last new row as at + n - 1. The new rows have no
// cells and the plain style.
void FlexGridModel::insertRowsAt(int at, int n)
{
    beginInsertRows({}, at, at + n - 1);
    if (at == int(m_rows.size())) {
        m_rows.resize(m_rows.size() + size_t(n));
    } else {
        std::vector<Row> fresh(static_cast<size_t>(n));
        m_rows.insert(m_rows.begin() + at, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    }
    endInsertRows();
}

void FlexGridModel::removeRowsAt(int at, int n)
{
    beginRemoveRows({}, at, at + n - 1);
    // The slots are returned before the rows go, as nothing else remembers which ones they held.
    for (int r = at; r < at + n; ++r)
        release(m_rows[size_t(r)]);
    m_rows.erase(m_rows.begin() + at, m_rows.begin() + at + n);
    // Packed cells of removed rows stay in their blocks while other rows remain; with the last row
    // gone, the stores can be emptied as a whole.
    if (m_rows.empty()) {
        dropTexts();
        m_cells.clear();
        std::vector<RowMore>(1).swap(m_more);
        std::vector<quint32>().swap(m_freeMore);
    }
    endRemoveRows();
}

void FlexGridModel::setColumnCountTo(int n)
{
    if (n > m_cols)
        insertColumnsAt(m_cols, n - m_cols);
    else if (n < m_cols)
        removeColumnsAt(n, m_cols - n);
}

// Existing contents from `at` on move right by n. A row that ends before `at` needs no change, as
// its missing cells read as empty.
void FlexGridModel::insertColumnsAt(int at, int n)
{
    beginInsertColumns({}, at, at + n - 1);
    // Raised before repackRows, or pack() would cut off the cells pushed to the right.
    m_cols += n;
    m_dateFormats.insert(m_dateFormats.begin() + at, size_t(n), QString());
    // Starts at 1 because slot 0 is shared by the rows without one and must stay empty.
    for (size_t i = 1; i < m_more.size(); ++i) {
        RowMore &row = m_more[i];
        if (row.texts.size() > at)
            row.texts.insert(at, n, QString());
        shiftFormats(row, at, n);
    }
    repackRows([at, n](std::vector<GridCell> &cells) {
        if (int(cells.size()) > at)
            cells.insert(cells.begin() + at, size_t(n), GridCell());
    });
    endInsertColumns();
}

void FlexGridModel::removeColumnsAt(int at, int n)
{
    beginRemoveColumns({}, at, at + n - 1);
    m_cols -= n;
    m_dateFormats.erase(m_dateFormats.begin() + at, m_dateFormats.begin() + at + n);
    for (size_t i = 1; i < m_more.size(); ++i) {
        RowMore &row = m_more[i];
        if (row.texts.size() > at)
            row.texts.remove(at, std::min<qsizetype>(n, row.texts.size() - at));
        // The formats of the removed columns go first, or the shifted ones would land on them.
        // With at = 2 and n = 2, the keys 2 and 3 are dropped and 5 becomes 3.
        for (int c = at; c < at + n; ++c)
            row.formats.remove(c);
        shiftFormats(row, at + n, -n);
    }
    repackRows([at, n](std::vector<GridCell> &cells) {
        if (int(cells.size()) > at)
            cells.erase(cells.begin() + at, cells.begin() + std::min<int>(at + n, int(cells.size())));
    });
    endRemoveColumns();
}

// The contents move under fixed indexes: views get a data change for the rows between, not a row
// move. The row's texts, formats and style follow through its three indexes.
void FlexGridModel::moveRow(int from, int to)
{
    rotateMove(m_rows, from, to);
    changed(std::min(from, to), 0, std::max(from, to), m_cols - 1);
}

void FlexGridModel::moveColumn(int from, int to)
{
    // A date keeps its column's format: the formats move with the columns.
    rotateMove(m_dateFormats, from, to);
    for (size_t i = 1; i < m_more.size(); ++i) {
        RowMore &row = m_more[i];
        if (row.texts.size() > std::min(from, to)) {
            // rotateMove ignores positions past the end of its vector, so the list is filled up to
            // all columns first and its empty tail is cut again afterwards.
            row.texts.resize(m_cols);
            std::vector<QString> v(row.texts.begin(), row.texts.end());
            rotateMove(v, from, to);
            row.texts = QList<QString>(v.begin(), v.end());
            while (!row.texts.isEmpty() && row.texts.constLast().isEmpty())
                row.texts.removeLast();
        }
        if (!row.formats.isEmpty()) {
            QMap<int, QMap<int, QVariant>> moved;
            for (auto it = row.formats.cbegin(); it != row.formats.cend(); ++it)
                moved.insert(movedIndex(it.key(), from, to), it.value());
            row.formats = std::move(moved);
        }
    }
    const int cols = m_cols;
    repackRows([cols, from, to](std::vector<GridCell> &cells) {
        // A row that ends before both columns has only empty cells in the moved stretch.
        if (int(cells.size()) <= std::min(from, to))
            return;
        cells.resize(size_t(cols));
        rotateMove(cells, from, to);
        dropTrailingEmpty(cells);
    });
    changed(0, std::min(from, to), int(m_rows.size()) - 1, std::max(from, to));
}

// `perm` must name each offset from 0 to its size - 1 once: a row taken twice would leave two rows
// on one slot of texts and formats. With first = 5 and perm 2, 0, 1, row 5 takes row 7, row 6
// takes row 5 and row 7 takes row 6.
void FlexGridModel::permuteRows(int first, const std::vector<int> &perm)
{
    // The rows are lifted out first, since writing straight into m_rows would overwrite rows still
    // to be read.
    std::vector<Row> taken(perm.size());
    for (size_t i = 0; i < perm.size(); ++i)
        taken[i] = std::move(m_rows[size_t(first + perm[i])]);
    for (size_t i = 0; i < perm.size(); ++i)
        m_rows[size_t(first) + i] = std::move(taken[i]);
    changed(first, 0, first + int(perm.size()) - 1, m_cols - 1);
}

void FlexGridModel::changed(int r1, int c1, int r2, int c2)
{
    // Counted even when no notice goes out, as the grid goes by the count for measuring again. An
    // empty range, such as in a grid without rows or columns, sends nothing.
    ++changes;
    if (notify && r2 >= r1 && c2 >= c1)
        emit dataChanged(index(r1, c1), index(r2, c2));
}

} // namespace raridi::ui
