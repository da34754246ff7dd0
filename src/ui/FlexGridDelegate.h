#pragma once
// Painting of every cell of a FlexGrid (private to the grid).

#include <QStyledItemDelegate>

namespace raridi::ui {

class FlexGrid;

// ---------------------------------------------------------------------------------
// Painting of every cell, shared by the body and the fixed panes.

class FlexGridDelegate : public QStyledItemDelegate
{
public:
    explicit FlexGridDelegate(FlexGrid *grid);

    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &idx) const override;

private:
    FlexGrid *g;
};

} // namespace raridi::ui
