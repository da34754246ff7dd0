#pragma once
// Drivers for the modal windows of the pick lists: a script that runs on the window
// once its modal loop has started, and a fixture that makes the test's data file the
// program's connection and gives a calling screen with a few boxes.

#include "common/AppState.h"
#include "support/MsgScript.h"
#include "support/TestDb.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace raridi::test {

// Runs steps(window) on the next modal window to open (the one the following call
// shows). A window that the steps leave open is rejected, and the test fails, so that
// a wrong step never hangs the suite.
inline void onModal(std::function<void(QWidget *)> steps, const QString &objectName = QString())
{
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [steps, objectName, tries, poll] {
        QWidget *w = QApplication::activeModalWidget();
        bool ready = w && w->isVisible() && (objectName.isEmpty() || w->objectName() == objectName);
        if (ready && !w->isActiveWindow()) { // let the window system make it the active window
            w->activateWindow();
            ready = *tries > 100;
        }
        if (!ready) {
            if (++*tries > 500) {
                ADD_FAILURE() << "no modal window " << objectName.toStdString() << " opened";
                return;
            }
            QTimer::singleShot(5, *poll);
            return;
        }
        QPointer<QWidget> guard(w);
        steps(w);
        if (guard && guard->isVisible() && QApplication::activeModalWidget() == guard) {
            ADD_FAILURE() << "the steps left " << guard->objectName().toStdString() << " open";
            if (auto *d = qobject_cast<QDialog *>(guard.data()))
                d->done(QDialog::Rejected);
        }
    };
    QTimer::singleShot(0, *poll);
}

// A click (or double-click) on a cell of a grid, wherever the cell is drawn.
inline void clickCell(ui::FlexGrid *grid, int row, int col, bool twice = false)
{
    grid->ensureCellVisible(row, col);
    const QRect r = grid->cellRect(row, col);
    const QPoint p = r.center();
    QWidget *target = grid->childAt(p);
    if (!target)
        target = grid;
    const QPoint local = target->mapFrom(grid, p);
    // A real double-click starts with a click (QTest's double-click alone does not press).
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
    if (twice)
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, local);
}

inline ui::FlexGrid *gridOf(QWidget *w, const QString &name = "MSHFlexGrid1")
{
    return find<ui::FlexGrid>(w, name);
}

// The text of the current row of a grid in a column.
inline QString currentText(ui::FlexGrid *g, int col) { return g->TextMatrix(g->Row(), col); }

// The test's data file is the program's connection, and a calling screen with the
// boxes Text1 (the lookup box), Text2 (the next field) and Text3 (a third field).
class PickFixture : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        common::app().cnn = db::Connection::open(dataFile());
        host = std::make_unique<QWidget>();
        host->setObjectName("Host");
        auto *lay = new QVBoxLayout(host.get());
        for (const char *name : {"Text0", "Text1", "Text2", "Text3"}) {
            auto *b = new QLineEdit(host.get());
            b->setObjectName(name);
            lay->addWidget(b);
        }
        text0 = find<QLineEdit>(host.get(), "Text0");
        text1 = find<QLineEdit>(host.get(), "Text1");
        text2 = find<QLineEdit>(host.get(), "Text2");
        text3 = find<QLineEdit>(host.get(), "Text3");
        host->resize(300, 160);
        host->move(40, 40);
        showWindow(host.get());
        focus(text1);
    }
    void TearDown() override
    {
        host.reset();
        common::app().cnn.close();
        DbTest::TearDown();
    }

    std::unique_ptr<QWidget> host;
    QLineEdit *text0 = nullptr;
    QLineEdit *text1 = nullptr;
    QLineEdit *text2 = nullptr;
    QLineEdit *text3 = nullptr;
};

} // namespace raridi::test
