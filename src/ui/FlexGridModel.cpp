#include "ui/FlexGridModel.h"

namespace raridi::ui {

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

namespace {

// The formats of the columns from `from` on move by `by`.
void shiftFormats(FlexGridModel::Row &row, int from, int by)
{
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

int FlexGridModel::rowCount(const QModelIndex &parent) const
{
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

QVariant FlexGridModel::cellData(int r, int c, int role) const
{
    if (r < 0 || c < 0 || r >= int(m_rows.size()) || c >= m_cols)
        return {};
    const Row &row = m_rows[size_t(r)];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text(r, c);
    const auto cell = row.formats.constFind(c);
    if (cell != row.formats.constEnd()) {
        const auto v = cell->constFind(role);
        if (v != cell->constEnd())
            return *v;
    }
    if (role == Qt::ForegroundRole && row.fore.isValid())
        return QBrush(row.fore);
    if (role == Qt::BackgroundRole && row.back.isValid())
        return QBrush(row.back);
    return {};
}

QString FlexGridModel::text(int r, int c) const
{
    const Row &row = m_rows[size_t(r)];
    if (row.values.empty())
        return c >= 0 && c < row.texts.size() ? row.texts.at(c) : QString();
    if (c < 0 || c >= int(row.values.size()))
        return {};
    const GridCell &cell = row.values[size_t(c)];
    if (const auto *s = std::get_if<QString>(&cell))
        return *s;
    return gridCellText(cell, dateFormat(c));
}

bool FlexGridModel::setText(int r, int c, const QString &t)
{
    Row &row = m_rows[size_t(r)];
    if (!row.values.empty()) {
        if (c >= int(row.values.size())) {
            if (t.isEmpty())
                return false;
            row.values.resize(size_t(c) + 1);
        } else if (text(r, c) == t) {
            return false;
        }
        row.values[size_t(c)] = t;
        dropTrailingEmpty(row.values);
        if (row.values.empty())
            row.texts.clear();
    } else {
        if (c >= row.texts.size()) {
            if (t.isEmpty())
                return false;
            row.texts.resize(c + 1);
        } else if (row.texts.at(c) == t) {
            return false;
        }
        row.texts[c] = t;
    }
    changed(r, c, r, c);
    return true;
}

void FlexGridModel::setRole(int r, int c, int role, const QVariant &v)
{
    Row &row = m_rows[size_t(r)];
    if (v.isValid()) {
        row.formats[c].insert(role, v);
    } else {
        auto cell = row.formats.find(c);
        if (cell == row.formats.end())
            return;
        cell->remove(role);
        if (cell->isEmpty())
            row.formats.erase(cell);
    }
    changed(r, c, r, c);
}

void FlexGridModel::setRowColours(int r, const QColor &fore, const QColor &back)
{
    Row &row = m_rows[size_t(r)];
    row.fore = fore;
    row.back = back;
    changed(r, 0, r, m_cols - 1);
}

void FlexGridModel::fitCells(std::vector<GridCell> &cells) const
{
    if (int(cells.size()) > m_cols)
        cells.resize(size_t(m_cols));
    dropTrailingEmpty(cells);
}

void FlexGridModel::setRowTexts(int first, QList<QStringList> rows)
{
    const int n = std::min<int>(int(rows.size()), int(m_rows.size()) - first);
    for (int i = 0; i < n; ++i) {
        Row &row = m_rows[size_t(first + i)];
        row.texts = std::move(rows[i]); // kept as handed over: a list shared with the caller stays shared
        if (row.texts.size() > m_cols)
            row.texts.resize(m_cols);
        std::vector<GridCell>().swap(row.values);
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
        to.values.swap(from.cells); // the old values go with `rows`, all at once
        fitCells(to.values);
        to.texts.clear();
        to.fore = from.fore;
        to.back = from.back;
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
    m_dateFormats[size_t(c)] = format;
    changed(0, c, int(m_rows.size()) - 1, c);
}

void FlexGridModel::clearCells()
{
    for (Row &row : m_rows)
        row = Row();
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

void FlexGridModel::insertRowsAt(int at, int n)
{
    beginInsertRows({}, at, at + n - 1);
    m_rows.insert(m_rows.begin() + at, size_t(n), Row());
    endInsertRows();
}

void FlexGridModel::removeRowsAt(int at, int n)
{
    beginRemoveRows({}, at, at + n - 1);
    m_rows.erase(m_rows.begin() + at, m_rows.begin() + at + n);
    endRemoveRows();
}

void FlexGridModel::setColumnCountTo(int n)
{
    if (n > m_cols)
        insertColumnsAt(m_cols, n - m_cols);
    else if (n < m_cols)
        removeColumnsAt(n, m_cols - n);
}

void FlexGridModel::insertColumnsAt(int at, int n)
{
    beginInsertColumns({}, at, at + n - 1);
    m_cols += n;
    m_dateFormats.insert(m_dateFormats.begin() + at, size_t(n), QString());
    for (Row &row : m_rows) {
        if (row.texts.size() > at)
            row.texts.insert(at, n, QString());
        if (int(row.values.size()) > at)
            row.values.insert(row.values.begin() + at, size_t(n), GridCell());
        shiftFormats(row, at, n);
    }
    endInsertColumns();
}

void FlexGridModel::removeColumnsAt(int at, int n)
{
    beginRemoveColumns({}, at, at + n - 1);
    m_cols -= n;
    m_dateFormats.erase(m_dateFormats.begin() + at, m_dateFormats.begin() + at + n);
    for (Row &row : m_rows) {
        if (row.texts.size() > at)
            row.texts.remove(at, std::min<qsizetype>(n, row.texts.size() - at));
        if (int(row.values.size()) > at)
            row.values.erase(row.values.begin() + at, row.values.begin() + std::min<int>(at + n, int(row.values.size())));
        for (int c = at; c < at + n; ++c)
            row.formats.remove(c);
        shiftFormats(row, at + n, -n);
    }
    endRemoveColumns();
}

void FlexGridModel::moveRow(int from, int to)
{
    rotateMove(m_rows, from, to);
    changed(std::min(from, to), 0, std::max(from, to), m_cols - 1);
}

void FlexGridModel::moveColumn(int from, int to)
{
    // A date keeps its column's format: the formats move with the columns.
    rotateMove(m_dateFormats, from, to);
    for (Row &row : m_rows) {
        if (row.texts.size() > std::min(from, to)) {
            row.texts.resize(m_cols);
            std::vector<QString> v(row.texts.begin(), row.texts.end());
            rotateMove(v, from, to);
            row.texts = QList<QString>(v.begin(), v.end());
            while (!row.texts.isEmpty() && row.texts.constLast().isEmpty())
                row.texts.removeLast();
        }
        if (int(row.values.size()) > std::min(from, to)) {
            row.values.resize(size_t(m_cols));
            rotateMove(row.values, from, to);
            dropTrailingEmpty(row.values);
        }
        if (!row.formats.isEmpty()) {
            QMap<int, QMap<int, QVariant>> moved;
            for (auto it = row.formats.cbegin(); it != row.formats.cend(); ++it)
                moved.insert(movedIndex(it.key(), from, to), it.value());
            row.formats = std::move(moved);
        }
    }
    changed(0, std::min(from, to), int(m_rows.size()) - 1, std::max(from, to));
}

void FlexGridModel::permuteRows(int first, const std::vector<int> &perm)
{
    std::vector<Row> taken(perm.size());
    for (size_t i = 0; i < perm.size(); ++i)
        taken[i] = std::move(m_rows[size_t(first + perm[i])]);
    for (size_t i = 0; i < perm.size(); ++i)
        m_rows[size_t(first) + i] = std::move(taken[i]);
    changed(first, 0, first + int(perm.size()) - 1, m_cols - 1);
}

void FlexGridModel::changed(int r1, int c1, int r2, int c2)
{
    if (notify && r2 >= r1 && c2 >= c1)
        emit dataChanged(index(r1, c1), index(r2, c2));
}

} // namespace raridi::ui
