#pragma once
// The cells of a FlexGrid (private to the grid: its panes and painting use it).

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <vector>

namespace raridi::ui {

// Item roles that hold a cell's own font settings and alignment.
enum CellRole {
    RoleBold = Qt::UserRole + 100,
    RoleItalic,
    RoleUnderline,
    RoleStrike,
    RoleFontName,
    RoleFontSize,
    RoleAlign,
    RolePicture,
};

// Whole text a number (blanks around it and thousands commas ignored)?
bool flexReadNumber(const QString &text, double *value);

template <class T>
void rotateMove(std::vector<T> &v, int from, int to)
{
    if (from < 0 || to < 0 || from >= int(v.size()) || to >= int(v.size()) || from == to)
        return;
    if (from < to)
        std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
    else
        std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
}

// ---------------------------------------------------------------------------------
// The cells: a row keeps its texts (up to its last filled cell), its own colours and
// the formats of the few cells that have any. A grid of many thousand rows costs
// little more than its texts.

class FlexGridModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    struct Row {
        QList<QString> texts;
        QColor fore, back;                    // the row's own colours (invalid: none)
        QMap<int, QMap<int, QVariant>> cells; // column -> role -> value
    };

    bool notify = true; // false while the grid does not paint: no change notices

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_cols;
    }
    Qt::ItemFlags flags(const QModelIndex &) const override
    {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    QVariant data(const QModelIndex &idx, int role) const override
    {
        if (!idx.isValid())
            return {};
        return cellData(idx.row(), idx.column(), role);
    }

    QVariant cellData(int r, int c, int role) const
    {
        if (r < 0 || c < 0 || r >= int(m_rows.size()) || c >= m_cols)
            return {};
        const Row &row = m_rows[size_t(r)];
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return c < row.texts.size() ? row.texts.at(c) : QString();
        const auto cell = row.cells.constFind(c);
        if (cell != row.cells.constEnd()) {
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

    bool hasFormat(int r, int c) const
    {
        return m_rows[size_t(r)].cells.contains(c);
    }

    QString text(int r, int c) const
    {
        const Row &row = m_rows[size_t(r)];
        return c < row.texts.size() ? row.texts.at(c) : QString();
    }

    // Returns false when the text was already there.
    bool setText(int r, int c, const QString &t)
    {
        Row &row = m_rows[size_t(r)];
        if (c >= row.texts.size()) {
            if (t.isEmpty())
                return false;
            row.texts.resize(c + 1);
        } else if (row.texts.at(c) == t) {
            return false;
        }
        row.texts[c] = t;
        changed(r, c, r, c);
        return true;
    }

    void setRole(int r, int c, int role, const QVariant &v)
    {
        Row &row = m_rows[size_t(r)];
        if (v.isValid()) {
            row.cells[c].insert(role, v);
        } else {
            auto cell = row.cells.find(c);
            if (cell == row.cells.end())
                return;
            cell->remove(role);
            if (cell->isEmpty())
                row.cells.erase(cell);
        }
        changed(r, c, r, c);
    }

    void setRowColours(int r, const QColor &fore, const QColor &back)
    {
        Row &row = m_rows[size_t(r)];
        row.fore = fore;
        row.back = back;
        changed(r, 0, r, m_cols - 1);
    }

    // The texts of the rows from first on, handed over whole.
    void setRowTexts(int first, QList<QStringList> rows)
    {
        const int n = std::min<int>(int(rows.size()), int(m_rows.size()) - first);
        for (int i = 0; i < n; ++i) {
            QList<QString> &texts = m_rows[size_t(first + i)].texts;
            texts = std::move(rows[i]);
            if (texts.size() > m_cols)
                texts.resize(m_cols);
            while (!texts.isEmpty() && texts.constLast().isEmpty())
                texts.removeLast();
        }
        if (n > 0)
            changed(first, 0, first + n - 1, m_cols - 1);
    }

    void clearCells()
    {
        for (Row &row : m_rows)
            row = Row();
        if (!m_rows.empty())
            changed(0, 0, int(m_rows.size()) - 1, m_cols - 1);
    }

    void setRowCountTo(int n)
    {
        const int R = int(m_rows.size());
        if (n > R)
            insertRowsAt(R, n - R);
        else if (n < R)
            removeRowsAt(n, R - n);
    }

    void insertRowsAt(int at, int n)
    {
        beginInsertRows({}, at, at + n - 1);
        m_rows.insert(m_rows.begin() + at, size_t(n), Row());
        endInsertRows();
    }

    void removeRowsAt(int at, int n)
    {
        beginRemoveRows({}, at, at + n - 1);
        m_rows.erase(m_rows.begin() + at, m_rows.begin() + at + n);
        endRemoveRows();
    }

    void setColumnCountTo(int n)
    {
        if (n > m_cols)
            insertColumnsAt(m_cols, n - m_cols);
        else if (n < m_cols)
            removeColumnsAt(n, m_cols - n);
    }

    void insertColumnsAt(int at, int n)
    {
        beginInsertColumns({}, at, at + n - 1);
        m_cols += n;
        for (Row &row : m_rows) {
            if (row.texts.size() > at)
                row.texts.insert(at, n, QString());
            shiftFormats(row, at, n);
        }
        endInsertColumns();
    }

    void removeColumnsAt(int at, int n)
    {
        beginRemoveColumns({}, at, at + n - 1);
        m_cols -= n;
        for (Row &row : m_rows) {
            if (row.texts.size() > at)
                row.texts.remove(at, std::min<qsizetype>(n, row.texts.size() - at));
            for (int c = at; c < at + n; ++c)
                row.cells.remove(c);
            shiftFormats(row, at + n, -n);
        }
        endRemoveColumns();
    }

    // Row `from` moves to `to`, the ones between shift by one.
    void moveRow(int from, int to)
    {
        rotateMove(m_rows, from, to);
        changed(std::min(from, to), 0, std::max(from, to), m_cols - 1);
    }

    void moveColumn(int from, int to)
    {
        for (Row &row : m_rows) {
            if (row.texts.size() > std::min(from, to)) {
                row.texts.resize(m_cols);
                std::vector<QString> v(row.texts.begin(), row.texts.end());
                rotateMove(v, from, to);
                row.texts = QList<QString>(v.begin(), v.end());
                while (!row.texts.isEmpty() && row.texts.constLast().isEmpty())
                    row.texts.removeLast();
            }
            if (!row.cells.isEmpty()) {
                QMap<int, QMap<int, QVariant>> moved;
                for (auto it = row.cells.cbegin(); it != row.cells.cend(); ++it)
                    moved.insert(movedIndex(it.key(), from, to), it.value());
                row.cells = std::move(moved);
            }
        }
        changed(0, std::min(from, to), int(m_rows.size()) - 1, std::max(from, to));
    }

    // Rows first.. take the rows first + perm[i] (whole: texts, colours, formats).
    void permuteRows(int first, const std::vector<int> &perm)
    {
        std::vector<Row> taken(perm.size());
        for (size_t i = 0; i < perm.size(); ++i)
            taken[i] = std::move(m_rows[size_t(first + perm[i])]);
        for (size_t i = 0; i < perm.size(); ++i)
            m_rows[size_t(first) + i] = std::move(taken[i]);
        changed(first, 0, first + int(perm.size()) - 1, m_cols - 1);
    }

private:
    // The formats of the columns from `from` on move by `by`.
    static void shiftFormats(Row &row, int from, int by)
    {
        if (row.cells.isEmpty() || row.cells.lastKey() < from)
            return;
        QMap<int, QMap<int, QVariant>> moved;
        for (auto it = row.cells.cbegin(); it != row.cells.cend(); ++it)
            moved.insert(it.key() >= from ? it.key() + by : it.key(), it.value());
        row.cells = std::move(moved);
    }

    // Where index i ends up when `from` moves to `to`.
    static int movedIndex(int i, int from, int to)
    {
        if (i == from)
            return to;
        if (from < to && i > from && i <= to)
            return i - 1;
        if (to < from && i >= to && i < from)
            return i + 1;
        return i;
    }

    void changed(int r1, int c1, int r2, int c2)
    {
        if (notify && r2 >= r1 && c2 >= c1)
            emit dataChanged(index(r1, c1), index(r2, c2));
    }

    std::vector<Row> m_rows;
    int m_cols = 0;
};

} // namespace raridi::ui
