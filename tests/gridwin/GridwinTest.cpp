#include "GridwinTest.h"

#include "gridwin/VqCommon.h"
#include "ui/FlexGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace raridi::test {

QString builtPluginFolder()
{
    const QString build = qEnvironmentVariable("RARIDI_BUILD_DIR");
    if (!build.isEmpty())
        return QDir::cleanPath(build + QStringLiteral("/plugins"));
    // tests/gridwin/test_gridwin -> plugins
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../../plugins"));
}

void useBuiltGridwin()
{
    gridwin::setPluginSearchPath({builtPluginFolder()});
    gridwin::resetForTests();
}

GridwinMissing::GridwinMissing()
{
    gridwin::setPluginSearchPath({empty_.path()});
    gridwin::resetForTests();
}

GridwinMissing::~GridwinMissing()
{
    useBuiltGridwin();
}

RegisterWindow makeRegisterWindow(bool laidOut)
{
    RegisterWindow r;
    r.window = std::make_unique<QWidget>();
    r.window->setObjectName(QStringLiteral("FrmRaridiRegister"));
    r.window->resize(760, 420);
    r.picture2 = new QWidget(r.window.get());
    r.picture2->setObjectName(QStringLiteral("Picture2"));
    r.picture2->setAutoFillBackground(true);
    QPalette pal = r.picture2->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 128));
    r.picture2->setPalette(pal);
    r.label4 = new QLabel(QStringLiteral("Fee Register From 01/04/24 To 31/03/25"), r.picture2);
    r.label4->setObjectName(QStringLiteral("Label4"));
    QPalette lpal = r.label4->palette();
    lpal.setColor(QPalette::WindowText, Qt::yellow);
    r.label4->setPalette(lpal);
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(12);
    f.setBold(true);
    r.label4->setFont(f);
    r.grid = new ui::FlexGrid(r.window.get());
    r.grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    if (laidOut) {
        auto *title = new QVBoxLayout(r.picture2);
        title->setContentsMargins(6, 4, 6, 4);
        title->addWidget(r.label4);
        auto *lay = new QVBoxLayout(r.window.get());
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        lay->addWidget(r.picture2);
        lay->addWidget(r.grid, 1);
    } else {
        r.picture2->setGeometry(0, 0, 760, 36);
        r.label4->setGeometry(6, 4, 740, 28);
        r.grid->setGeometry(0, 36, 760, 384);
    }
    return r;
}

void fillFeeRegister(ui::FlexGrid *g)
{
    const QList<QStringList> rows = {
        {QStringLiteral("Student Name"), QStringLiteral("Class"), QStringLiteral("Fees Due"),
         QStringLiteral("Received"), QStringLiteral("Remarks")},
        {QStringLiteral("Amit Kumar"), QStringLiteral("V-A"), QStringLiteral("1200.00"), QStringLiteral("1000.00"),
         QStringLiteral("Part paid")},
        {QStringLiteral("Bina Devi"), QStringLiteral("V-B"), QStringLiteral("1500.00"), QStringLiteral("1500.00"),
         QString()},
        {QString(), QString(), QStringLiteral("  "), QString(), QString()},
        {QStringLiteral("Chetan Rao"), QStringLiteral("VI-A"), QStringLiteral("900.00"), QString(),
         QStringLiteral("New")},
        {QStringLiteral("Deepa Singh"), QStringLiteral("VI-B"), QStringLiteral("1100.50"), QStringLiteral("1100.50"),
         QStringLiteral("Paid")},
        {QStringLiteral("TOTAL"), QString(), QStringLiteral("4700.50"), QStringLiteral("3600.50"), QString()},
    };
    g->Clear();
    g->setCols(5);
    g->setRows(int(rows.size()));
    g->setFixedRows(1);
    g->setFixedCols(0);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 5; ++c)
            g->setTextMatrix(r, c, rows[r][c]);
    const int widths[] = {2200, 900, 1300, 1300, 1600};
    const int aligns[] = {1, 4, 7, 7, 1};
    for (int c = 0; c < 5; ++c) {
        g->setColWidth(c, widths[c]);
        g->setColAlignment(c, aligns[c]);
        g->setColAlignmentFixed(c, 4);
    }
    g->setCurrentCell(1, 0);
}

void fillNumbered(ui::FlexGrid *g, int rows, int cols, int fixedRows, int fixedCols)
{
    g->Clear();
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setCols(cols);
    g->setRows(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            QString t = r == 0 ? QStringLiteral("Head%1").arg(c) : QStringLiteral("R%1C%2").arg(r).arg(c);
            if ((r == 3 && c <= 1) || (r == 7 && c == 2))
                t.clear();
            g->setTextMatrix(r, c, t);
        }
    g->setFixedRows(fixedRows);
    g->setFixedCols(fixedCols);
    g->setCurrentCell(fixedRows, fixedCols);
}

void deleteClosed()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ui::FlexGrid *splitPane(QWidget *split, int i)
{
    if (!split)
        return nullptr;
    // The pane grids are made inside the plug-in: found as table views.
    auto *t = split->findChild<QTableView *>(QStringLiteral("MSHFlexGrid3(%1)").arg(i));
    return static_cast<ui::FlexGrid *>(t);
}

} // namespace raridi::test
