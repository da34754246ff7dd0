#pragma once
// A sheet of monthly class demand bills as readable lines, one per row, for comparing
// sheets row for row:
//   "T 9999994 A4 M | DEMAND BILLS OF V A ( APRIL )"    a title row (its text once)
//   "999999 M | --- || "                                  slot 1 a dash row, slot 2 empty
//   "| Bill No.;1;Bill Date;01/04/24 || ..."              the four cells of each slot
// Flags first: T title, the RowData when set, A<n> a whole-row alignment, M merged. A
// slot whose four cells are equal shows its text once ("---" for the dash line); shownSlots
// are joined by " || ". A text in a gap column fails the check that reads the dump.

#include "registers/ClassBillSheet.h"

#include <QStringList>

namespace raridi::test {

inline QString slotText(const QStringList &cells, int c)
{
    const QString dash(90, QLatin1Char('-'));
    auto shown = [&](const QString &t) { return t == dash ? QStringLiteral("---") : t; };
    bool same = true, empty = true;
    for (int i = 0; i < 4; ++i) {
        same = same && cells.value(c + i) == cells.value(c);
        empty = empty && cells.value(c + i).isEmpty();
    }
    if (empty)
        return QString();
    if (same)
        return shown(cells.value(c));
    if (cells.value(c + 1) == cells.value(c) && cells.value(c + 2) == cells.value(c))
        return shown(cells.value(c)) + QStringLiteral(">>") + cells.value(c + 3);
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts << shown(cells.value(c + i));
    return parts.join(QLatin1Char(';'));
}

inline QStringList dumpSheet(const registers::ClassBillSheet &sheet)
{
    QStringList out;
    for (const registers::SheetRow &row : sheet.rows) {
        QStringList flags;
        if (row.title)
            flags << QStringLiteral("T");
        if (row.rowData)
            flags << QString::number(row.rowData);
        if (row.align)
            flags << QStringLiteral("A%1").arg(row.align);
        if (row.merge)
            flags << QStringLiteral("M");
        QString line = flags.join(QLatin1Char(' '));
        line += line.isEmpty() ? QStringLiteral("|") : QStringLiteral(" |");
        if (row.title) {
            line += QLatin1Char(' ') + row.cells.value(0);
        } else {
            QStringList shownSlots;
            for (int c = 0; c + 4 < sheet.columns + 1; c += 5) {
                shownSlots << slotText(row.cells, c);
                if (!row.cells.value(c + 4).isEmpty())
                    shownSlots << QStringLiteral("GAP!");
            }
            while (!shownSlots.isEmpty() && shownSlots.last().isEmpty())
                shownSlots.removeLast();
            if (!shownSlots.isEmpty())
                line += QLatin1Char(' ') + shownSlots.join(QStringLiteral(" || "));
        }
        out << line;
    }
    return out;
}

} // namespace raridi::test
