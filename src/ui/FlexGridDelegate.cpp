/*
 * Paints a grid cell in layers: background, picture, text, grid lines, then the focus frame.
 * Colours, fonts and cell states come from the grid `g`, contents and per-cell formats from the
 * model through item roles. paint turns the alignment code into Qt flags and asks lineAdvance
 * whether the text fits, which decides between one line and wrapping. The measured widths sit in a
 * mutable cache that the const paint fills as it goes.
 */
#include "ui/FlexGridDelegate.h"
#include "ui/FlexGrid.h"
#include "ui/FlexGridMetrics.h"
#include "ui/FlexGridModel.h"

#include <QPainter>
#include <algorithm>
#include <iterator>

namespace raridi::ui {

namespace {

Qt::Alignment alignmentFlags(int code, const QString &text)
{
    // A code outside 0 to 8 leaves the choice to the text: numbers go right, other texts left.
    if (code < 0 || code > 8) {
        double v;
        return (flexReadNumber(text, &v) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    // The code counts down the three vertical places, then across: 5 gives 5 / 3 = 1 and 5 % 3 =
    // 2, centred at the bottom.
    Qt::Alignment h = code / 3 == 0 ? Qt::AlignLeft : code / 3 == 1 ? Qt::AlignHCenter : Qt::AlignRight;
    Qt::Alignment v = code % 3 == 0 ? Qt::AlignTop : code % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    return h | v;
}

} // namespace

FlexGridDelegate::FlexGridDelegate(FlexGrid *grid) : QStyledItemDelegate(grid), g(grid) {}

int FlexGridDelegate::lineAdvance(const QPainter &p, const QString &text) const
{
    constexpr size_t kFonts = 8;
    constexpr qsizetype kTexts = 20000;
    const QFont &font = p.font();
    const int dpi = p.device() ? p.device()->logicalDpiY() : 0;
    // The resolution is part of the key because a font sized in points takes other pixels on
    // another device.
    auto it = std::find_if(m_measured.begin(), m_measured.end(),
                           [&](const Measured &m) { return m.dpi == dpi && m.font == font; });
    if (it == m_measured.end()) {
        // The font added first goes; a hit does not move a font back in the list.
        if (m_measured.size() >= kFonts)
            m_measured.erase(m_measured.begin());
        m_measured.push_back({font, dpi, {}});
        it = std::prev(m_measured.end());
    }
    // Taken after the erase and push_back above, which may move the entries.
    QHash<QString, int> &known = it->advance;
    if (const auto hit = known.constFind(text); hit != known.cend())
        return *hit;
    if (known.size() >= kTexts)
        known.clear();
    const int px = p.fontMetrics().horizontalAdvance(text);
    known.insert(text, px);
    return px;
}

void FlexGridDelegate::paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &idx) const
{
    const int r = idx.row();
    const int c = idx.column();
    const bool fixed = g->isFixedCell(r, c);
    QColor bg = fixed ? g->BackColorFixed() : g->BackColor();
    QColor fg = fixed ? g->ForeColorFixed() : g->ForeColor();
    const QVariant b = idx.data(Qt::BackgroundRole);
    if (b.isValid())
        bg = qvariant_cast<QBrush>(b).color();
    const QVariant f = idx.data(Qt::ForegroundRole);
    if (f.isValid())
        fg = qvariant_cast<QBrush>(f).color();
    // Comes last so that the selection's colours win over the cell's own.
    if (g->isCellHighlighted(r, c)) {
        bg = g->BackColorSel();
        fg = g->ForeColorSel();
    }
    const QRect rect = opt.rect;
    // Leaves before save(), so that save() and restore() stay paired.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    p->save();
    p->setClipRect(rect);
    p->fillRect(rect, bg);
    const QVariant pic = idx.data(RolePicture);
    if (pic.isValid()) {
        const QPixmap pm = qvariant_cast<QPixmap>(pic);
        // The + 1 makes up for center() rounding down: 10 pixels in a cell 20 wide start at 9 - 5
        // + 1 = 5, with 5 left on both sides.
        if (!pm.isNull())
            p->drawPixmap(rect.center().x() - pm.width() / 2 + 1, rect.center().y() - pm.height() / 2 + 1, pm);
    }
    const QString text = idx.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        // Must precede lineAdvance and fontMetrics(), which measure in the painter's font.
        p->setFont(g->cellFont(r, c));
        p->setPen(fg);
        const Qt::Alignment align = alignmentFlags(g->effectiveAlignment(r, c), text);
        const int m = kFlexCellTextMargin;
        const QRect room = rect.adjusted(m, 1, -m, -1);
        const bool multiLine = text.contains(QLatin1Char('\n'));
        // A heading wider than its column goes over more lines (the row is as high as
        // they need); so do the words of a text in a row high enough for more than one
        // line. A figure never breaks.
        const bool wide = !multiLine && lineAdvance(*p, text) > room.width();
        const bool wraps = wide
                           && (r < g->FixedRows()
                               || (text.contains(QLatin1Char(' ')) && room.height() >= 2 * p->fontMetrics().lineSpacing()
                                   && !flexReadNumber(text, nullptr)));
        if (wraps)
            p->drawText(QRectF(room), text, flexHeadingWrap(align));
        else
            p->drawText(room, int(align) | (multiLine ? 0 : int(Qt::TextSingleLine)), text);
    }
    const int style = fixed ? g->GridLinesFixed() : g->GridLines();
    const QColor line = fixed ? g->GridColorFixed() : g->GridColor();
    const QColor light(Qt::white), dark(0x80, 0x80, 0x80);
    switch (style) {
    // Just the right and bottom edges are drawn, so neighbours do not double a line.
    case 1:
        p->setPen(line);
        p->drawLine(rect.topRight(), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        break;
    case 2:
    case 3:
        p->setPen(style == 2 ? dark : light);
        p->drawLine(rect.topLeft(), rect.topRight());
        p->drawLine(rect.topLeft(), rect.bottomLeft());
        p->setPen(style == 2 ? light : dark);
        p->drawLine(rect.topRight(), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        break;
    default:
        break;
    }
    if (g->isCurrentCellFocused(r, c)) {
        QPen pen(fg);
        pen.setStyle(Qt::DotLine);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        // drawRect with a thin pen reaches one pixel past the width, hence -2: the frame lies one
        // pixel inside the cell on all sides.
        p->drawRect(rect.adjusted(1, 1, -2, -2));
    }
    p->restore();
}

} // namespace raridi::ui
