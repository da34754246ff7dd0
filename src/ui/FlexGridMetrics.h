#pragma once
// What a FlexGrid cell leaves for its text: the pixels kept clear on each side (the
// painting's margin), and the width in twips a column needs to show a single-line text
// whole in a font (the body's Font(), the headings' FontFixed(), a cell's cellFont).
// Fitted columns measure through these, so that they agree with the painting.

#include <QString>
#include <QTextOption>

class QFont;

namespace raridi::ui {

class FlexGrid;

inline constexpr int kFlexCellTextMargin = 3;

int flexTextWidthTw(const FlexGrid &grid, const QString &text, const QFont &font);

// A heading's text broken into lines `width` pixels wide: at its words, and inside a
// word only when the word alone is wider. The painting and the heading row's height go
// by it.
QTextOption flexHeadingWrap(Qt::Alignment alignment);
// The pixels the text takes broken so.
int flexWrappedHeightPx(const QFont &font, const QString &text, int width);

} // namespace raridi::ui
