// Pictures of the library's windows on a register, for the gallery (build/screens).

#include "GridwinTest.h"
#include "gridwin/VqCommon.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;

namespace {

// A fee register of a dozen students.
void fillGalleryRegister(ui::FlexGrid *g)
{
    const char *names[] = {"Amit Kumar", "Bina Devi", "Chetan Rao", "Deepa Singh", "Esha Gupta", "Farhan Ali",
                           "Gita Nair", "Harish Menon", "Indu Pillai", "Jatin Shah", "Kavya Iyer", "Lalit Verma"};
    const char *classes[] = {"V-A", "V-B", "VI-A", "VI-B"};
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(9.75);
    g->setFont(f);
    QFont bold = f;
    bold.setBold(true);
    g->setFontFixed(bold);
    g->Clear();
    g->setCols(8);
    // Fourteen rows are the heading, the twelve students in rows 1 to 12 and the total in row 13.
    // The loops and the bold formatting below rely on these positions.
    g->setRows(14);
    g->setFixedRows(1);
    g->setFixedCols(0);
    const QStringList heads = {"Sno", "Student Name", "Class", "Fees Due", "Received", "Discount", "Balance", "Remarks"};
    for (int c = 0; c < heads.size(); ++c)
        g->setTextMatrix(0, c, heads[c]);
    double due = 0, got = 0, disc = 0;
    for (int i = 0; i < 12; ++i) {
        // The amounts are worked out from the row number, so each run gives the same picture. For
        // i = 1, d is 1125, r is 1125 - 250 = 875 and k is 50, which leaves a balance of 200.00
        // and the remark "Due". For i = 0, d and r are both 1000, the balance is 0.00 and the
        // remark stays blank.
        const double d = 1000 + 125 * (i % 5), r = (i % 3 == 0) ? d : d - 250 * (i % 3), k = (i % 4 == 1) ? 50 : 0;
        due += d;
        got += r;
        disc += k;
        const QStringList row = {QString::number(i + 1), QLatin1String(names[i]), QLatin1String(classes[i % 4]),
                                 QString::number(d, 'f', 2), QString::number(r, 'f', 2), QString::number(k, 'f', 2),
                                 QString::number(d - r - k, 'f', 2), d - r - k > 0 ? QStringLiteral("Due") : QString()};
        for (int c = 0; c < row.size(); ++c)
            g->setTextMatrix(i + 1, c, row[c]);
    }
    const QStringList total = {QString(), QStringLiteral("TOTAL"), QString(), QString::number(due, 'f', 2),
                               QString::number(got, 'f', 2), QString::number(disc, 'f', 2),
                               QString::number(due - got - disc, 'f', 2), QString()};
    for (int c = 0; c < total.size(); ++c)
        g->setTextMatrix(13, c, total[c]);
    // One entry for each of the eight columns, in the order of the headings. The four amount
    // columns share one alignment, and the headings get the same one throughout.
    const int widths[] = {600, 2200, 900, 1300, 1300, 1200, 1300, 1100};
    const int aligns[] = {4, 1, 4, 7, 7, 7, 7, 1};
    for (int c = 0; c < 8; ++c) {
        g->setColWidth(c, widths[c]);
        g->setColAlignment(c, aligns[c]);
        g->setColAlignmentFixed(c, 4);
    }
    // With fill style 1 a cell format goes to the whole selection, so one call makes the total row
    // bold from column 0 to 7. The current cell is set before the selection is stretched, because
    // moving it would collapse the selection.
    g->setFillStyle(1);
    g->setRow(13);
    g->setCol(0);
    g->setColSel(7);
    g->setCellFontBold(true);
    // Back to single-cell formatting, so that a later format does not spread over a selection.
    g->setFillStyle(0);
    g->setCurrentCell(1, 0);
}

class GalleryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests can count on a
        // filled and shown register.
        ASSERT_TRUE(gridwin::available());
        reg = makeRegisterWindow();
        fillGalleryRegister(reg.grid);
        showWindow(reg.window.get());
        settle();
    }
    void save(QWidget *w, const char *name)
    {
        const QString path = saveScreenshot(w, QLatin1String(name));
        EXPECT_FALSE(path.isEmpty());
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    RegisterWindow reg;
};

TEST_F(GalleryTest, SplitWindow)
{
    // The split is cut at the current cell, so the cell has to be chosen before the call.
    reg.grid->setCurrentCell(6, 3);
    const QString id = gridwin::VQ_ShowSplitWnd(reg.grid);
    ASSERT_NE(gridwin::windowById(id), nullptr);
    // The split window lies inside the register's window, so the picture is taken of the whole
    // register.
    save(reg.window.get(), "gridwin_FrmSplitgrid1");
    gridwin::VQ_HideSplitWnd(id);
}

TEST_F(GalleryTest, CellEditor)
{
    reg.grid->setCurrentCell(4, 4);
    // Cell (4, 4) is "Received" of the fourth student: i = 3 gives 1375.00.
    const QString id = gridwin::Vq_ShowGridEditWnd(reg.grid, 0);
    QWidget *editor = gridwin::windowById(id);
    ASSERT_NE(editor, nullptr);
    auto *box = editor->findChild<QLineEdit *>(QStringLiteral("Text1"));
    box->selectAll();
    save(reg.window.get(), "gridwin_Frmeditgrid1");
    gridwin::VQ_HideGridEditWnd(id);
}

TEST_F(GalleryTest, ChartWindowAndEditor)
{
    reg.window->resize(760, 520);
    reg.grid->resize(760, 484);
    const QString id = gridwin::VQ_ShowChartWindow(reg.grid, reg.picture2, 0);
    QWidget *strip = gridwin::windowById(id);
    ASSERT_NE(strip, nullptr);
    save(reg.window.get(), "gridwin_FrmGridChart1");

    bool shot = false;
    // Queued before the editor is opened, because trigger() comes back only when the editor's own
    // event loop ends. The timer fires inside that loop, while the locals captured by reference
    // are still alive.
    QTimer::singleShot(0, strip, [&] {
        QWidget *editor = QApplication::activeModalWidget();
        // Without a modal window shot stays false, and the check after trigger() reports it.
        if (!editor)
            return;
        editor->findChild<QToolButton *>(QStringLiteral("Marker"))->click();
        // The picture once the editor's loop has run again (the old drawing is gone).
        QTimer::singleShot(0, editor, [&, editor] {
            save(editor, "gridwin_FrmChartEditor");
            shot = true;
            // Closing the editor ends its loop and lets trigger() return.
            editor->close();
        });
    });
    strip->findChild<QAction *>(QStringLiteral("Editor"))->trigger();
    EXPECT_TRUE(shot);
    gridwin::HideChartWnd(id);
}

} // namespace
