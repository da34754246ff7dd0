#include "support/ScreenSteps.h"

#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Units.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace raridi::test {

void answerPeriod(const QString &from, const QString &to)
{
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
    for (const auto &[n, text] : ticks) {
        auto *list = find<QListWidget>(window, QStringLiteral("List%1").arg(n));
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << "List" << n << ": " << text.toStdString();
        list->setCurrentItem(found.first());
        QTest::keyClick(list, Qt::Key_Space);
    }
}

void answerOptions(MsgScript &msgs, const OptionAnswer &answer)
{
    whenModal(QStringLiteral("SOPT"), [answer](QWidget *o) {
        if (answer.look)
            answer.look(o);
        tickOptions(o, answer.ticks);
        if (answer.more)
            answer.more(o);
        click(find<QPushButton>(o, answer.accept ? QStringLiteral("Command1") : QStringLiteral("Command2")));
    });
    if (!answer.accept)
        msgs.yes();
}

ModalWatch::ModalWatch(const QString &name)
{
    timer_.setInterval(5);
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
        if (marks) {
            g->setCurrentCell(r, col);
            const QColor back = g->CellBackColor(), fore = g->CellForeColor();
            if ((marks & MarkYellow) && back == ui::vbColor(0x00FFFF))
                t += QStringLiteral("[Y]");
            if ((marks & MarkWhiteOnBlue) && back == QColor(0, 0, 255) && fore == QColor(255, 255, 255))
                t += QStringLiteral("[W]");
            if ((marks & MarkBlack) && back == QColor(0, 0, 0))
                t += QStringLiteral("[K]");
            if ((marks & MarkRed) && fore == QColor(255, 0, 0))
                t += QStringLiteral("[R]");
            if ((marks & MarkBold) && g->CellFontBold())
                t += (marks & MarkBoldUnderline) && g->CellFontUnderline() ? QStringLiteral("[BU]") : QStringLiteral("[B]");
        }
        out << t;
    }
    return out;
}

QString exportedStrings(const QString &folder)
{
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Time);
    if (files.isEmpty())
        return {};
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), folder + QLatin1Char('/') + files.first(),
                                          QStringLiteral("xl/sharedStrings.xml")});
    unzip.waitForFinished();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace raridi::test
