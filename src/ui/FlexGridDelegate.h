#pragma once
// Painting of every cell of a FlexGrid (private to the grid).

#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>
#include <vector>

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
    // The pixels a single line of text takes in the painter's font (its QFontMetrics, the
    // painting's own measure), each text measured once per font and resolution: a
    // register's dates, amounts and names come again row after row as it is paged.
    int lineAdvance(const QPainter &p, const QString &text) const;
    struct Measured {
        QFont font;
        int dpi = 0;
        QHash<QString, int> advance;
    };
    mutable std::vector<Measured> m_measured; // the few fonts the grid paints in, the latest last

    FlexGrid *g;
};

} // namespace raridi::ui
