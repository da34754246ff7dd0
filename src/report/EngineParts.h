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
// Word wrap for text mode at blanks; a word longer than the width stays whole on a
// line of its own.
QStringList wrapText(const QString &text, int width);
// Whether a text-like object's text, its value of the kind given, is a figure: a
// number, an amount, a date or a time, or a text that holds nothing but one (a
// statement's "2425.00 Dr", "05/04/2024"). In paginated text a figure is never cut to
// its column nor printed against another one; a caption and a text of words, digits
// in it or not ("FEE FOR APRIL 2024", "RCP::624"), are words.
bool isFigure(const ReportObject &o, Value::Type kind, const QString &text);
// Where a line `advance` wide starts in `box` under the alignment `flags`.
qreal lineOffset(int flags, const QRectF &box, qreal advance);

} // namespace raridi::report::detail
