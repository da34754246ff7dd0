/*
 * Drives modal criteria windows from tests and reads back what a grid, a label, an exported
 * workbook or a PDF holds. The answer functions only register a step, so they are called before
 * the window is opened and the step runs once it is up. The grid readers return plain string lists
 * for a test to compare, and some of them move the grid's current cell or its scrolling. The cut
 * checks compare the size a text needs in its own font with the room inside its margins, and list
 * just the texts that do not fit. Workbooks and PDFs are read through the external programs unzip
 * and pdftotext.
 */
#include "support/ScreenSteps.h"

#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/FlexGridMetrics.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Units.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace raridi::test {

void answerPeriod(const QString &from, const QString &to)
{
    // The dates are captured by value because the step runs after this function has returned, when
    // the caller's strings may be gone.
    whenModal(QStringLiteral("FrmDatedialog"), [from, to](QWidget *d) {
        auto *start = find<ui::MaskedDateEdit>(d, QStringLiteral("MaskEdBox1"));
        auto *end = find<ui::MaskedDateEdit>(d, QStringLiteral("MaskEdBox2"));
        if (from.isEmpty()) {
            pressKey(start, Qt::Key_Escape);
            return;
        }
        start->setText(from);
        end->setText(to);
        pressKey(end, Qt::Key_Return);
    });
}

void tickOptions(QWidget *window, const OptionTicks &ticks)
{
    // A failed ASSERT leaves this function only: the remaining ticks are skipped, but
    // answerOptions still goes on to press the button, so the window is not left waiting.
    for (const auto &[n, text] : ticks) {
        auto *list = find<QListWidget>(window, QStringLiteral("List%1").arg(n));
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << "List" << n << ": " << text.toStdString();
        // The key acts on the list's current item, so the item found is made current before Space
        // is sent.
        list->setCurrentItem(found.first());
        QTest::keyClick(list, Qt::Key_Space);
    }
}

void answerOptions(MsgScript &msgs, const OptionAnswer &answer)
{
    // The whole answer is copied into the step, its callbacks included, since it is used only when
    // the window opens. Whatever those callbacks capture by reference must still be alive then.
    whenModal(QStringLiteral("SOPT"), [answer](QWidget *o) {
        if (answer.look)
            answer.look(o);
        tickOptions(o, answer.ticks);
        if (answer.more)
            answer.more(o);
        click(find<QPushButton>(o, answer.accept ? QStringLiteral("Command1") : QStringLiteral("Command2")));
    });
    // This runs at once, before the window is opened, so the Yes is already scripted when the step
    // above presses Command2 and the question comes up.
    if (!answer.accept)
        msgs.yes();
}

ModalWatch::ModalWatch(const QString &name)
{
    timer_.setInterval(5);
    // The timer also fires inside a modal window's own event loop, which is how a window that
    // blocks the caller still gets closed. A window that stays up is closed again at the next
    // tick, 5 ms later. The connection ends with timer_, a member, so the captured this does not
    // outlive the object.
    QObject::connect(&timer_, &QTimer::timeout, [this, name] {
        if (QWidget *m = QApplication::activeModalWidget(); m && m->objectName() == name) {
            seen_ = true;
            m->close();
        }
    });
    timer_.start();
}

QStringList gridHeadings(ui::FlexGrid *g) { return gridRow(g, 0); }

QStringList gridRow(ui::FlexGrid *g, int row)
{
    // Every column is included, hidden ones too, so a position in the list is the column number.
    QStringList out;
    for (int c = 0; c < g->Cols(); ++c)
        out << g->TextMatrix(row, c);
    return out;
}

QStringList gridColumn(ui::FlexGrid *g, int col, int marks, int firstRow)
{
    QStringList out;
    for (int r = firstRow; r < g->Rows(); ++r) {
        QString t = g->TextMatrix(r, col);
        // The colours and font are read from the current cell, so each cell is made current first.
        // With marks 0 the current cell stays where it was. A yellow bold cell "Total" read with
        // MarkYellow | MarkBold gives "Total[Y][B]".
        if (marks) {
            g->setCurrentCell(r, col);
            const QColor back = g->CellBackColor(), fore = g->CellForeColor();
            // A VB colour keeps red in its lowest byte, so 0x00FFFF is red 255, green 255, blue 0:
            // yellow, not the cyan it would be as RGB.
            if ((marks & MarkYellow) && back == ui::vbColor(0x00FFFF))
                t += QStringLiteral("[Y]");
            if ((marks & MarkWhiteOnBlue) && back == QColor(0, 0, 255) && fore == QColor(255, 255, 255))
                t += QStringLiteral("[W]");
            if ((marks & MarkBlack) && back == QColor(0, 0, 0))
                t += QStringLiteral("[K]");
            if ((marks & MarkRed) && fore == QColor(255, 0, 0))
                t += QStringLiteral("[R]");
            // MarkBoldUnderline counts only together with MarkBold; asked for alone it adds
            // nothing.
            if ((marks & MarkBold) && g->CellFontBold())
                t += (marks & MarkBoldUnderline) && g->CellFontUnderline() ? QStringLiteral("[BU]") : QStringLiteral("[B]");
        }
        out << t;
    }
    return out;
}

QString exportedStrings(const QString &folder)
{
    // QDir::Time sorts the newest first, so first() is the latest export.
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Time);
    if (files.isEmpty())
        return {};
    QProcess unzip;
    // The -p option writes the part to standard output, so nothing is unpacked on disk. What comes
    // back is the raw XML, with its tags and entities.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), folder + QLatin1Char('/') + files.first(),
                                          QStringLiteral("xl/sharedStrings.xml")});
    unzip.waitForFinished();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    // The last "-" sends the text to standard output instead of a file beside the PDF.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

namespace {
// Gives the bytes of one part of the workbook, or nothing when unzip cannot deliver it. The XML
// loops in exportedCells then end at once, leaving their table empty.
QByteArray unzipPart(const QString &file, const QString &part)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}
} // namespace

// Reads three parts in order: the shared strings, the styles, then the sheet, whose cells refer to
// the first two by index. Both tables must therefore be complete, and in file order, before the
// first cell is read.
std::map<QString, WorkbookCell> exportedCells(const QString &folder)
{
    std::map<QString, WorkbookCell> cells;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Time);
    if (files.isEmpty())
        return cells;
    const QString file = folder + QLatin1Char('/') + files.first();
    QStringList strings;
    {
        QXmlStreamReader x(unzipPart(file, QStringLiteral("xl/sharedStrings.xml")));
        QString cur;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si"))
                cur.clear();
            else if (x.isStartElement() && x.name() == QLatin1String("t"))
                cur += x.readElementText();
            else if (x.isEndElement() && x.name() == QLatin1String("si"))
                strings << cur;
        }
    }
    // Built-in formats are not listed in the styles part, so id 2 is entered beforehand; the
    // numFmt elements read below add the workbook's own.
    std::map<int, QString> numFmts{{2, QStringLiteral("0.00")}};
    std::vector<int> xfFormats;
    {
        QXmlStreamReader x(unzipPart(file, QStringLiteral("xl/styles.xml")));
        // Elements named xf also stand in other lists of the styles part. A cell's style number
        // counts only those inside cellXfs, so taking the others would shift every index.
        bool inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
                numFmts[x.attributes().value(QLatin1String("numFmtId")).toInt()] =
                    x.attributes().value(QLatin1String("formatCode")).toString();
            else if (x.isStartElement() && x.name() == QLatin1String("cellXfs"))
                inXfs = true;
            else if (x.isEndElement() && x.name() == QLatin1String("cellXfs"))
                inXfs = false;
            else if (inXfs && x.isStartElement() && x.name() == QLatin1String("xf"))
                xfFormats.push_back(x.attributes().value(QLatin1String("numFmtId")).toInt());
        }
    }
    QXmlStreamReader x(unzipPart(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != QLatin1String("c"))
            continue;
        const QString ref = x.attributes().value(QLatin1String("r")).toString();
        const QString type = x.attributes().value(QLatin1String("t")).toString();
        const int style = x.attributes().value(QLatin1String("s")).toInt();
        WorkbookCell cell;
        // Style 0 and a format id not in the table leave the format empty, which callers read as
        // General.
        if (style > 0 && style < int(xfFormats.size()) && numFmts.count(xfFormats[size_t(style)]))
            cell.format = numFmts.at(xfFormats[size_t(style)]);
        while (!(x.isEndElement() && x.name() == QLatin1String("c")) && !x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("v")) {
                const QString v = x.readElementText();
                // Type "s" means the value is an index into the shared strings: a v of 7 gives
                // strings[7], and an index out of range gives an empty text. Otherwise the value
                // is kept as written.
                cell.number = type != QLatin1String("s");
                cell.text = cell.number ? v : strings.value(v.toInt());
            }
        }
        if (!cell.number)
            cell.format.clear();
        cells[ref] = cell;
    }
    return cells;
}

QString cellRef(int row, int col)
{
    QString letters;
    // Letters have no zero digit, hence the c - 1 at each step. Column 28 gives B, then c = 27 /
    // 26 = 1 gives A: "AB". Column 26 gives Z and stops, as 25 / 26 is 0.
    for (int c = col; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(QLatin1Char('A').unicode() + (c - 1) % 26));
    return letters + QString::number(row);
}

QStringList cutCells(ui::FlexGrid *g, const QList<int> &headingCols)
{
    // Matches a whole text such as "01/04/2024", "-1,250.00" or "300 Dr"; words and mixed texts do
    // not match and are not measured.
    static const QRegularExpression dateOrAmount(
        QStringLiteral("^\\s*(\\d{1,2}/\\d{1,2}/\\d{2,4}|-?\\d[\\d,]*(\\.\\d+)?(\\s*(Cr|Dr))?)\\s*$"));
    QStringList out;
    for (int r = 0; r < g->Rows(); ++r)
        for (int c = 0; c < g->Cols(); ++c) {
            const QString t = g->TextMatrix(r, c).trimmed();
            if (t.isEmpty() || t.contains(QLatin1Char('\n')))
                continue;
            // Row 0 is chosen by column and every other row by its content, so with no headingCols
            // no heading is measured.
            if (r == 0 ? !headingCols.contains(c) : !dateOrAmount.match(t).hasMatch())
                continue;
            const int room = g->columnWidth(c) - 2 * ui::kFlexCellTextMargin;
            if (QFontMetrics(g->cellFont(r, c)).horizontalAdvance(t) > room)
                out << QStringLiteral("%1,%2: %3").arg(r).arg(c).arg(t);
        }
    return out;
}

namespace {

// The cell's text does not show whole in it, broken at its words over the lines it holds.
bool cutInItsCell(ui::FlexGrid *g, int r, int c, const QString &t)
{
    const QRect cell = g->cellRect(r, c);
    if (t.isEmpty() || g->columnWidth(c) <= 0 || cell.isEmpty())
        return false;
    const QRect room = cell.adjusted(ui::kFlexCellTextMargin, 1, -ui::kFlexCellTextMargin, -1);
    // The height of 100000 is only a ceiling: the text wraps at the room's width and the result
    // tells the height it really takes. A single word wider than the room cannot be wrapped and
    // shows up as too wide.
    const QRect needed =
        QFontMetrics(g->cellFont(r, c)).boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, t);
    return needed.width() > room.width() || needed.height() > room.height();
}

} // namespace

namespace {

bool isRule(const QString &text)
{
    static const QRegularExpression rule(QStringLiteral("^\\s*(-{3,}|={3,}|_{3,})\\s*$"));
    return rule.match(text).hasMatch();
}

} // namespace

QStringList cutCellsThroughout(ui::FlexGrid *g)
{
    QStringList out;
    QSet<qint64> measured; // cells measured, once each (r * columns + c)
    auto measure = [&](int r) {
        for (int c = 0; c < g->Cols(); ++c) {
            // Only widths from 0 to 99 are left out; a negative width goes on to be measured.
            if (g->ColWidth(c) >= 0 && g->ColWidth(c) < 100)
                continue;
            // Unique for each cell because c stays below the column count: with 10 columns, row 3
            // column 4 is 34. It keeps fixed rows and rows shown on two screenfuls from being
            // reported twice.
            const qint64 key = qint64(r) * g->Cols() + c;
            if (measured.contains(key))
                continue;
            measured.insert(key);
            const QString t = g->TextMatrix(r, c);
            const QRect cell = g->cellRect(r, c);
            if (t.trimmed().isEmpty() || t.contains(QLatin1Char('\n')) || isRule(t) || cell.isEmpty())
                continue;
            const QRect room = cell.adjusted(ui::kFlexCellTextMargin, 1, -ui::kFlexCellTextMargin, -1);
            const QRect needed =
                QFontMetrics(g->cellFont(r, c)).boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, t);
            if (needed.width() > room.width() || needed.height() > room.height())
                out << QStringLiteral("%1,%2: %3").arg(r).arg(c).arg(t);
        }
    };
    g->setTopRow(g->FixedRows());
    for (;;) {
        // The screenful is painted and pending events are handled before measuring, so the
        // rectangles read below are those of the rows as shown.
        g->viewport()->repaint();
        settle();
        for (int r = 0; r < g->FixedRows(); ++r)
            measure(r);
        const int top = g->TopRow();
        // No row lies at the lowest pixel when the rows end above it; the last row is then the
        // bottom one.
        int bottom = g->rowAt(g->viewport()->height() - 1);
        if (bottom < 0)
            bottom = g->Rows() - 1;
        for (int r = top; r <= bottom; ++r)
            measure(r);
        if (bottom >= g->Rows() - 1 || top < 0)
            break;
        // The bottom row may be only partly shown, so it becomes the next top: rows 10 to 24 are
        // followed by a screenful from 24. When one row fills the view, top + 1 still moves on.
        g->setTopRow(std::max(bottom, top + 1));
        // The grid may refuse to scroll further; without this check the loop would never end.
        if (g->TopRow() <= top)
            break; // at the end of the scrolling
    }
    g->setTopRow(g->FixedRows());
    settle();
    return out;
}

QString currentCellCut(ui::FlexGrid *g)
{
    const QRect cell = g->visualRect(g->model()->index(g->Row(), g->Col()));
    const QRect area = g->viewport()->rect();
    // Both rectangles are in viewport coordinates. The cell must lie wholly inside, so one larger
    // than the viewport is always reported.
    if (area.contains(cell))
        return {};
    return QStringLiteral("row %1 col %2 at (%3,%4)-(%5,%6) in %7x%8")
        .arg(g->Row())
        .arg(g->Col())
        .arg(cell.left())
        .arg(cell.top())
        .arg(cell.right())
        .arg(cell.bottom())
        .arg(area.width())
        .arg(area.height());
}

QStringList keyWalkCuts(ui::FlexGrid *g, const QString &name, int key, Qt::KeyboardModifiers mods, int untilRow)
{
    QStringList out;
    // The limit ends a walk whose key never reaches untilRow: a grid of 40 rows gets at most 80
    // presses. The place before the first press is not checked.
    for (int i = 0; i < 2 * g->Rows(); ++i) {
        pressKey(g, key, mods);
        settle(); // painted, and the rows shown measured
        const QString cut = currentCellCut(g);
        if (!cut.isEmpty())
            out << name + QStringLiteral(": ") + cut;
        if (untilRow < 0 || g->Row() == untilRow)
            break;
    }
    return out;
}

QStringList cutLabels(QWidget *window)
{
    QStringList out;
    for (QLabel *l : window->findChildren<QLabel *>()) {
        const QString t = l->text();
        // Plain font metrics cannot size rich text or a picture, so those labels are left out, as
        // are labels not visible now, such as those on a hidden page.
        if (!l->isVisible() || t.trimmed().isEmpty() || l->textFormat() == Qt::RichText || !l->pixmap().isNull())
            continue;
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const QRect needed = l->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000),
                                                           l->wordWrap() ? int(Qt::TextWordWrap) : 0, t);
        if (needed.width() > room.width() || needed.height() > room.height())
            out << QStringLiteral("%1: %2").arg(l->objectName(), t);
    }
    return out;
}

QStringList cutHeadings(ui::FlexGrid *g)
{
    QStringList out;
    for (int r = 0; r < g->FixedRows(); ++r)
        for (int c = 0; c < g->Cols(); ++c)
            if (const QString t = g->TextMatrix(r, c).trimmed(); cutInItsCell(g, r, c, t))
                out << QStringLiteral("%1,%2: %3").arg(r).arg(c).arg(t);
    return out;
}

QStringList cutCaptions(ui::FlexGrid *g, const QStringList &captions)
{
    QStringList out;
    for (int r = 0; r < g->Rows(); ++r)
        for (int c = 0; c < g->Cols(); ++c)
            if (const QString t = g->TextMatrix(r, c).trimmed(); captions.contains(t) && cutInItsCell(g, r, c, t))
                out << QStringLiteral("%1,%2: %3").arg(r).arg(c).arg(t);
    return out;
}

} // namespace raridi::test
