#pragma once
// The small helpers the engine's files share: a colour from its text, the alignment's
// flags, the kind of a line object, text-mode word wrap, and where an aligned line of
// text starts in its box.

#include "report/Engine.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace raridi::report::detail {

// The colour a layout names, or `fallback` when it names none or no colour.
QColor colorOf(const QString &s, const QColor &fallback);
// The Qt alignment of an object's text.
int alignFlags(Align a);
// A line object standing upright, or lying flat.
bool isVerticalLine(const ReportObject &o);
bool isHorizontalLine(const ReportObject &o);
// Word wrap for text mode; a word longer than the width goes on over the next lines,
// but one holding a figure stays whole on a line of its own.
QStringList wrapText(const QString &text, int width);
// Whether a text holds a date, an amount or a number (any digit): in paginated text
// such a text is never cut to its column nor printed against another one.
bool holdsFigure(const QString &text);
// Where a line `advance` wide starts in `box` under the alignment `flags`.
qreal lineOffset(int flags, const QRectF &box, qreal advance);

} // namespace raridi::report::detail
