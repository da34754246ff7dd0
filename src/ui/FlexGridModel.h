#pragma once
// The cells of a FlexGrid (private to the grid: its panes and painting use it).
//
// A row keeps either the texts it was handed (the caller's list itself, shared, never
// copied) or typed values (an amount, a date or a number turned into text only when the
// cell is painted or read), its own colours and the formats of the few cells that have
// any. A grid of many thousand rows costs little more than what it was handed.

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

class FlexGridModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    struct Row {
        QList<QString> texts;                   // a row of texts
        std::vector<GridCell> values;           // a typed row (then no texts)
        QColor fore, back;                      // the row's own colours (invalid: none)
        QMap<int, QMap<int, QVariant>> formats; // column -> role -> value
    };

    bool notify = true; // false while the grid does not paint: no change notices

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &) const override;
    QVariant data(const QModelIndex &idx, int role) const override;

    QVariant cellData(int r, int c, int role) const;
    bool hasFormat(int r, int c) const { return m_rows[size_t(r)].formats.contains(c); }
    // The text the cell shows.
    QString text(int r, int c) const;
    // Returns false when the text was already there.
    bool setText(int r, int c, const QString &t);
    void setRole(int r, int c, int role, const QVariant &v);
    void setRowColours(int r, const QColor &fore, const QColor &back);
    // The texts, or the typed rows, of the rows from first on, handed over whole (one
    // change notice); the rows' formats stay.
    void setRowTexts(int first, QList<QStringList> rows);
    void setTypedRows(int first, std::vector<GridRow> rows);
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
    void fitCells(std::vector<GridCell> &cells) const;
    void changed(int r1, int c1, int r2, int c2);

    std::vector<Row> m_rows;
    std::vector<QString> m_dateFormats; // per column
    int m_cols = 0;
};

} // namespace raridi::ui
