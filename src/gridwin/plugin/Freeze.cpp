/*
 * Freezes a grid by moving a narrow extra row and column to the current cell and fixing everything
 * up to them, and undoes this from values stored in the grid. Both directions use the same caption
 * slots and the same property, so a change to one side's layout must be made on the other too. The
 * Tag decides what happens: unfreezing does nothing without the marker, and freezing starts with
 * an unfreeze when it finds it.
 */
#include "Freeze.h"

#include "ui/FlexGrid.h"

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace raridi::gridwin {

namespace {

// The property of the grid object that holds the collapsed sizes.
const char *const kCollapsed = "raridiFreezeCollapsed";

// An invalid colour is stored as empty text, which colourFrom turns back into an invalid colour;
// the ARGB form keeps the alpha value, so opaque red becomes "#ffff0000".
QString colourText(const QColor &c)
{
    return c.isValid() ? c.name(QColor::HexArgb) : QString();
}

QColor colourFrom(const QString &text)
{
    return text.isEmpty() ? QColor() : QColor::fromString(text);
}

// Text that is not a whole number reads as 0.
int number(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

QString freezeMarker()
{
    return QStringLiteral("FREEZ GRID");
}

QString Vq_FreezGridWnd(ui::FlexGrid *g)
{
    const QString result = QStringLiteral("Unfreez Grid");
    if (!g)
        return result;
    // Without this the counts read below would include the separators and the enlarged fixed area.
    if (g->Tag() == freezeMarker())
        Vq_UnFreezGridWnd(g);

    // Taken before the first change, since the steps below move the current cell and alter the
    // counts.
    const int R = g->Row(), C = g->Col();
    const int FR = g->FixedRows(), FC = g->FixedCols();
    const int LC = g->LeftCol(), TR = g->TopRow();
    g->setColHeaderCaption(3, 0, QString::number(LC));
    g->setColHeaderCaption(3, 1, QString::number(TR));

    // The rows and columns scrolled out of view are collapsed; their sizes are kept.
    QVariantList rowHeights, colWidths;
    // With FR 1 and TR 5, rows 1 to 4 shrink and their heights become entries 0 to 3, so entry i -
    // FR belongs to row i.
    if (TR != FR)
        for (int i = FR; i < TR; ++i) {
            rowHeights << g->RowHeight(i);
            g->setRowHeight(i, 1);
        }
    if (LC != FC)
        for (int i = FC; i < LC; ++i) {
            colWidths << g->ColWidth(i);
            g->setColWidth(i, 1);
        }
    g->setProperty(kCollapsed, QVariantMap{{QStringLiteral("rows"), rowHeights}, {QStringLiteral("cols"), colWidths}});

    // The separators: a new last row and column, moved to the current cell.
    g->setRows(g->Rows() + 1);
    g->setCols(g->Cols() + 1);
    // With 10 rows and R 4, the new row 10 moves to 4 and the former current row becomes 5. The
    // sizes are set after the moves, when R and C name the separators.
    g->setRowPosition(g->Rows() - 1, R);
    g->setColPosition(g->Cols() - 1, C);
    g->setColWidth(C, 20);
    g->setRowHeight(R, 20);

    // Saved before the fixed colours and counts are overwritten further down.
    g->setColHeaderCaption(0, 0, colourText(g->BackColorFixed()));
    g->setColHeaderCaption(0, 1, colourText(g->ForeColorFixed()));
    g->setColHeaderCaption(1, 0, QString::number(FR));
    g->setColHeaderCaption(1, 1, QString::number(FC));
    g->setColHeaderCaption(2, 0, QString::number(R));
    g->setColHeaderCaption(2, 1, QString::number(C));
    g->setTag(freezeMarker());

    // The former fixed rows and columns keep their look as ordinary cells.
    if (FR > 0) {
        // Row and Col set one corner of the block, RowSel and ColSel the other; the fill style is
        // 1 only while the block is coloured.
        g->setFillStyle(1);
        g->setRow(0);
        g->setCol(0);
        g->setRowSel(FR - 1);
        g->setColSel(g->Cols() - 1);
        g->setCellBackColor(g->BackColorFixed());
        g->setCellForeColor(g->ForeColorFixed());
        g->setFillStyle(0);
    }
    if (FC > 0) {
        g->setFillStyle(1);
        g->setRow(0);
        g->setCol(0);
        g->setRowSel(g->Rows() - 1);
        g->setColSel(FC - 1);
        g->setCellBackColor(g->BackColorFixed());
        g->setCellForeColor(g->ForeColorFixed());
        g->setFillStyle(0);
    }
    // The frozen part is drawn like ordinary cells.
    g->setBackColorFixed(g->BackColor());
    // Must follow the cell colouring above, which still reads the original fixed colours.
    g->setForeColorFixed(g->ForeColor());
    // Rows 0 to R include the separator, hence R + 1; the current cell lands just past it, on the
    // cell it was on before.
    g->setFixedRows(R + 1);
    g->setFixedCols(C + 1);
    g->setRow(R + 1);
    g->setCol(C + 1);
    g->setGridLinesFixed(3);
    g->setGridLines(3);
    g->setFocus();
    return result;
}

QString Vq_UnFreezGridWnd(ui::FlexGrid *g)
{
    if (!g || g->Tag() != freezeMarker())
        return {};
    g->setGridLinesFixed(2);
    g->setGridLines(1);
    const int FR = number(g->ColHeaderCaption(1, 0));
    const int FC = number(g->ColHeaderCaption(1, 1));
    const int LC = number(g->ColHeaderCaption(3, 0));
    const int TR = number(g->ColHeaderCaption(3, 1));
    // Read before the separators are moved out, while the position still counts them.
    const int r = g->Row(), c = g->Col();

    g->setFixedRows(FR);
    g->setFixedCols(FC);
    g->setBackColorFixed(colourFrom(g->ColHeaderCaption(0, 0)));
    g->setForeColorFixed(colourFrom(g->ColHeaderCaption(0, 1)));

    // The separators go to the end and are dropped.
    const int R = number(g->ColHeaderCaption(2, 0));
    const int C = number(g->ColHeaderCaption(2, 1));
    // A stored place inside the original fixed rows or past the end leaves the rows alone.
    // Separator 4 of 11 rows moves to 10 and is cut off by the new count of 10.
    if (R >= FR && R < g->Rows()) {
        g->setRowPosition(R, g->Rows() - 1);
        g->setRows(g->Rows() - 1);
    }
    if (C >= FC && C < g->Cols()) {
        g->setColPosition(C, g->Cols() - 1);
        g->setCols(g->Cols() - 1);
    }
    g->setRow(r - 1);
    g->setCol(c - 1);

    // The collapsed rows and columns get their sizes back.
    const QVariantMap collapsed = g->property(kCollapsed).toMap();
    const QVariantList rowHeights = collapsed.value(QStringLiteral("rows")).toList();
    const QVariantList colWidths = collapsed.value(QStringLiteral("cols")).toList();
    // The second bound stops at the stored sizes, so a missing or short list leaves the remaining
    // rows as they are.
    if (TR != FR)
        for (int i = FR; i < TR && i - FR < rowHeights.size(); ++i)
            g->setRowHeight(i, rowHeights[i - FR].toInt());
    if (LC != FC)
        for (int i = FC; i < LC && i - FC < colWidths.size(); ++i)
            g->setColWidth(i, colWidths[i - FC].toInt());
    // An invalid QVariant removes the dynamic property from the object.
    g->setProperty(kCollapsed, QVariant());

    g->setRow(r - 1);
    g->setCol(c - 1);
    // Scrolled only after the rows and columns have their sizes back.
    g->setTopRow(TR);
    g->setLeftCol(LC);
    g->setTag(QString());
    return QStringLiteral("Freez Grid");
}

} // namespace raridi::gridwin
