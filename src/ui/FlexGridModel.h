#pragma once
// The cells of a FlexGrid (private to the grid: its panes and painting use it).
//
// A row keeps either the texts it was handed (the caller's list itself, shared, never
// copied) or typed values packed (an amount, a date or a number turned into text only
// when the cell is painted or read; a text kept once for all the cells that show it),
// its own colours and boldness as one of the grid's few row styles, and the formats of
// the few cells that have any. A grid of many thousand rows costs little more than what
// it shows.

#include "ui/GridRow.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <memory>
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

// The typed rows' cells, packed in a few large blocks: per row its number of cells, a
// kind per cell and a value per cell (an amount in paise, a day number, a whole number,
// or a text's place in the model's texts), 4 bytes a value when every value of the row
// fits in 32 bits, else 8. A row of ten cells costs 64 bytes (104 with a value past 32
// bits), with no allocation of its own; a refill lets the blocks go at once.
class CellArena
{
public:
    enum Kind : quint8 { Empty, Text, Amount, Day, Number };

    // A row's cells: where they stand (0: none).
    using Ref = quint32;

    // A row of n cells of these kinds and values (an empty cell's value unread).
    Ref add(int n, const quint8 *kinds, const quint64 *values);
    int size(Ref r) const { return r ? int(quint32(at(r)[0])) : 0; }
    Kind kind(Ref r, int c) const { return Kind(kinds(r)[c]); }
    quint64 value(Ref r, int c) const
    {
        const quint64 *p = at(r);
        const quint64 *v = p + 1 + kindWords(int(quint32(p[0])));
        if (p[0] >> 32)
            return quint64(qint64(reinterpret_cast<const qint32 *>(v)[c])); // narrow
        return v[c];
    }
    // A row's kinds, for reading many of its cells.
    const quint8 *kinds(Ref r) const { return reinterpret_cast<const quint8 *>(at(r) + 1); }
    void clear();
    void swap(CellArena &o) noexcept
    {
        m_blocks.swap(o.m_blocks);
        std::swap(m_used, o.m_used);
    }

private:
    static constexpr int kBlockWords = 1 << 16;
    static int kindWords(int n) { return (n + 7) / 8; }
    quint64 *at(Ref r) const { return m_blocks[size_t((r >> 16) - 1)].get() + (r & 0xffff); }
    std::vector<std::unique_ptr<quint64[]>> m_blocks;
    int m_used = kBlockWords; // words used in the last block
};

class FlexGridModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A row: 12 bytes, its texts and cell formats (which few rows of a long grid have)
    // kept apart.
    struct Row {
        CellArena::Ref values = 0; // a typed row's cells (then no texts)
        quint32 style = 0;         // its own colours and boldness (m_styles; 0: none)
        quint32 more = 0;          // its texts and formats (m_more; 0: none)
    };
    struct RowMore {
        QList<QString> texts;                   // a row of texts
        QMap<int, QMap<int, QVariant>> formats; // column -> role -> value
    };

    bool notify = true; // false while the grid does not paint: no change notices
    // Counts every change of the cells (texts, formats, colours), noticed or not: the grid
    // measures the texts it shows again after one.
    quint32 changes = 0;
    // Counts the changes of single cells' texts (setText), which typing into a cell makes;
    // rows handed over whole are not among them.
    quint32 textChanges = 0;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &) const override;
    QVariant data(const QModelIndex &idx, int role) const override;

    QVariant cellData(int r, int c, int role) const;
    // Whether the cell has a font or alignment of its own (a bold row's cells with text).
    bool hasFormat(int r, int c) const;
    // The text the cell shows.
    QString text(int r, int c) const;
    // Whether two cells show the same text (a text kept once compares by its place).
    bool sameText(int r1, int c1, int r2, int c2) const;
    // The last column j below `end` such that the cells c .. j of row r show one text
    // (sameText of c and each; c itself when its right neighbour differs).
    int sameTextRunEnd(int r, int c, int end) const;
    // Returns false when the text was already there.
    bool setText(int r, int c, const QString &t);
    void setRole(int r, int c, int role, const QVariant &v);
    void setRowColours(int r, const QColor &fore, const QColor &back);
    // The texts, or the typed rows, of the rows from first on, handed over whole (one
    // change notice); the rows' formats stay.
    void setRowTexts(int first, QList<QStringList> rows);
    void setTypedRows(int first, std::vector<GridRow> rows);
    void packTypedRows(int first, const std::vector<GridRowView> &rows);
    // The format the dates of a column are shown in (empty: "dd/MM/yyyy").
    QString dateFormat(int c) const;
    void setDateFormat(int c, const QString &format);

    void clearCells();
    void setRowCountTo(int n);
    void insertRowsAt(int at, int n);
    void removeRowsAt(int at, int n);
    void setColumnCountTo(int n);
    void insertColumnsAt(int at, int n);
    void removeColumnsAt(int at, int n);
    // Row `from` moves to `to`, the ones between shift by one.
    void moveRow(int from, int to);
    void moveColumn(int from, int to);
    // Rows first.. take the rows first + perm[i] (whole: cells, colours, formats).
    void permuteRows(int first, const std::vector<int> &perm);

private:
    struct RowStyle {
        QColor fore, back;
        bool bold = false;
        int align = -1;
    };
    quint32 styleOf(const QColor &fore, const QColor &back, bool bold, int align = -1);
    const RowStyle &style(const Row &row) const { return m_styles[row.style]; }
    // A row's texts and formats (none: the empty slot 0, never written); moreOf gives
    // the row a slot of its own first, release lets it go.
    const RowMore &more(const Row &row) const { return m_more[row.more]; }
    RowMore &moreOf(Row &row);
    void release(Row &row);
    // A row that takes typed cells lets its texts go (its formats stay).
    void dropRowTexts(Row &row);
    // A typed row's cells packed (the trailing empty ones and those past the last column
    // left out; the texts moved out of `cells`), and back.
    CellArena::Ref pack(std::vector<GridCell> &cells, CellArena &into);
    // The same for n cells where they stand (the texts moved out of `movable`, when given,
    // else copied), or for n texts.
    CellArena::Ref pack(const GridCell *cells, GridCell *movable, int n, CellArena &into);
    CellArena::Ref packTexts(const QString *texts, int n, CellArena &into);
    std::vector<GridCell> unpack(CellArena::Ref cells) const;
    GridCell cellValue(CellArena::Ref cells, int c) const;
    // Every typed row's cells changed by `change` and packed again into fresh blocks.
    void repackRows(const std::function<void(std::vector<GridCell> &)> &change);
    quint32 pooled(const QString &t, QString *movable, int column);
    void dropTexts();
    void changed(int r1, int c1, int r2, int c2);

    std::vector<Row> m_rows;
    std::vector<RowMore> m_more{RowMore()};
    std::vector<quint32> m_freeMore; // slots let go
    std::vector<QString> m_dateFormats; // per column
    int m_cols = 0;
    // The texts of the typed rows: a text handed over in many cells (the caller's one
    // QString) is kept once when it comes back while it is among the recent ones, found
    // by its characters' address.
    std::deque<QString> m_texts; // grows without moving nor doubling
    struct Recent {
        const void *at = nullptr;
        quint32 index = 0;
    };
    std::array<Recent, 16 * 64> m_recent{};
    CellArena m_cells;
    std::vector<RowStyle> m_styles{RowStyle()};
    quint32 m_lastStyle = 0; // the style found last (rows come in runs of one style)
    // The lists of texts packed last in one hand-over, by their address.
    struct SharedTexts {
        const QString *at = nullptr;
        int size = 0;
        CellArena::Ref cells = 0;
    };
    std::array<SharedTexts, 256> m_sharedTexts{};
    // A row's kinds and values while it is packed.
    std::vector<quint8> m_packKinds;
    std::vector<quint64> m_packValues;
};

} // namespace raridi::ui
