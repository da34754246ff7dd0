// The gallery: a picture of every registered screen, and of the control stand-ins, in
// ${build}/screens, to look at the screens without running the program.

#include "support/Gallery.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"

#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"

#ifdef RARIDI_GALLERY_REGISTER
#include "app/Registration.h"
#include "common/AppState.h"
#include "common/DataFile.h"
#include "platform/Home.h"
#include "shell/DataFiles.h"
#include "shell/ModOrgMaster.h"
#include "users/Rights.h"
#include <QTemporaryDir>
#endif

#include <QDialog>
#include <QFileInfo>
#include <QTimer>
#include <QFormLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <iostream>

using namespace raridi;
using raridi::ui::FlexGrid;

namespace {

QMainWindow *mainWindow()
{
    static QMainWindow *w = [] {
        auto *win = new QMainWindow;
        auto *mdi = new QMdiArea;
        win->setCentralWidget(mdi);
        win->resize(1366, 768);
        win->setWindowTitle(QStringLiteral("raridi"));
        ui::ScreenRegistry::instance().setMdiArea(mdi);
        win->show();
        return win;
    }();
    return w;
}

class GalleryScreen : public ::testing::Test
{
public:
    explicit GalleryScreen(QString key) : m_key(std::move(key)) {}

    void TestBody() override
    {
        mainWindow();
        test::MsgScript msgs(test::MsgScript::Lenient);
        auto &reg = ui::ScreenRegistry::instance();
        // A screen that first asks something in a modal dialog (a date period, an
        // option) would wait for a clerk: take a picture of the dialog and cancel it.
        int dialogs = 0;
        QTimer closer;
        closer.setInterval(100);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto *modal = QApplication::activeModalWidget()) {
                test::saveScreenshot(modal, m_key + QStringLiteral("_dialog%1").arg(++dialogs));
                if (auto *dlg = qobject_cast<QDialog *>(modal))
                    dlg->reject();
                else
                    modal->close();
            }
        });
        closer.start();
        int files = 0; // a menu action that first asks for a file: cancelled
        auto lastFiles = ui::FileDialogs::setHandler([&](const ui::FileDialogRequest &) { return ++files, QString(); });
        QWidget *w = reg.open(m_key);
        ui::FileDialogs::setHandler(lastFiles);
        closer.stop();
        if (!w && (dialogs > 0 || msgs.count() > 0 || files > 0))
            return; // the screen opens only after its dialog is answered, or it is a menu action
        ASSERT_NE(w, nullptr) << "the screen " << m_key.toStdString() << " did not open";
        QWidget *shot = ui::ScreenRegistry::subWindowOf(w);
        const QString path = test::saveScreenshot(shot ? shot : w, m_key);
        EXPECT_FALSE(path.isEmpty()) << "no picture written for " << m_key.toStdString();
        for (const auto &m : msgs.shown())
            std::cout << "[gallery] " << m_key.toStdString() << " showed: " << m.text.toStdString() << "\n";
        reg.close(m_key);
        test::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QString m_key;
};

// A register-like grid: heading row, a fixed serial column, amounts right-aligned,
// a merged, bold total row and a coloured cell.
FlexGrid *sampleGrid(QWidget *parent)
{
    auto *g = new FlexGrid(parent);
    g->setObjectName(QStringLiteral("MSHFlexGrid1"));
    g->setRows(1);
    g->setCols(5);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setFormatString(QStringLiteral("^Sno|<Student Name                |<Class   |>Fee Amount  |>Paid Amount  "));
    const QStringList names = {"AARAV SHARMA", "DIYA PATEL", "KABIR SINGH", "MEERA NAIR", "ROHAN GUPTA",
                               "SANYA IYER", "VIHAAN RAO", "ZARA KHAN"};
    for (int i = 0; i < names.size(); ++i) {
        g->AddItem(QStringLiteral("%1\t%2\tVII-A\t%3\t%4")
                       .arg(i + 1)
                       .arg(names[i])
                       .arg(1250.0 + 100 * i, 0, 'f', 2)
                       .arg(i % 3 == 0 ? 0.0 : 1250.0 + 100 * i, 0, 'f', 2));
    }
    const int total = g->Rows();
    g->AddItem(QStringLiteral("\tTOTAL\tTOTAL\t12800.00\t8150.00"));
    g->setMergeCells(1);
    g->setMergeRow(total, true);
    g->setRow(total);
    g->setCol(1);
    g->setColSel(4);
    g->setFillStyle(1);
    g->setCellFontBold(true);
    g->setCellBackColor(ui::vbColor(0x00C0FFFF));
    g->setFillStyle(0);
    g->setRow(3);
    g->setCol(4);
    g->setCellBackColor(ui::vbColor(0x0080C0FF));
    g->setCellForeColor(Qt::darkRed);
    g->setRow(2);
    g->setCol(1);
    g->setRowSel(4);
    g->setColSel(2);
    return g;
}

TEST(Gallery, FlexGridSample)
{
    QWidget form;
    form.setWindowTitle(QStringLiteral("FlexGrid"));
    auto *lay = new QVBoxLayout(&form);
    lay->addWidget(new QLabel(QStringLiteral("Fee Register (FlexGrid)")));
    FlexGrid *g = sampleGrid(&form);
    lay->addWidget(g);
    form.resize(720, 330);
    test::showWindow(&form);
    g->setFocus();
    EXPECT_FALSE(test::saveScreenshot(&form, QStringLiteral("ui_FlexGrid")).isEmpty());
}

TEST(Gallery, FlexGridScrolledKeepsFixedCells)
{
    QWidget form;
    auto *lay = new QVBoxLayout(&form);
    auto *g = new FlexGrid(&form);
    lay->addWidget(g);
    g->setRows(60);
    g->setCols(14);
    g->setFixedRows(2);
    g->setFixedCols(1);
    for (int c = 0; c < g->Cols(); ++c) {
        g->setTextMatrix(0, c, c == 0 ? QStringLiteral("Row") : QStringLiteral("Month %1").arg(c));
        g->setTextMatrix(1, c, c == 0 ? QString() : QStringLiteral("Amount"));
    }
    for (int r = 2; r < g->Rows(); ++r) {
        g->setTextMatrix(r, 0, QString::number(r - 1));
        for (int c = 1; c < g->Cols(); ++c)
            g->setTextMatrix(r, c, QString::number((r * 37 + c * 11) % 500) + QStringLiteral(".00"));
    }
    form.resize(640, 360);
    test::showWindow(&form);
    g->setTopRow(25);
    g->setLeftCol(4);
    EXPECT_EQ(g->TopRow(), 25);
    EXPECT_EQ(g->LeftCol(), 4);
    EXPECT_FALSE(test::saveScreenshot(&form, QStringLiteral("ui_FlexGrid_scrolled")).isEmpty());
}

TEST(Gallery, MaskedDateEditStates)
{
    QWidget form;
    form.setWindowTitle(QStringLiteral("MaskedDateEdit"));
    auto *lay = new QFormLayout(&form);
    auto *empty = new ui::MaskedDateEdit;
    auto *partly = new ui::MaskedDateEdit;
    auto *full = new ui::MaskedDateEdit;
    lay->addRow(QStringLiteral("Empty"), empty);
    lay->addRow(QStringLiteral("Partly typed"), partly);
    lay->addRow(QStringLiteral("Date"), full);
    form.resize(300, 120);
    test::showWindow(&form);
    test::typeInto(partly, QStringLiteral("1203"));
    full->setText(QStringLiteral("15/08/2024"));
    EXPECT_FALSE(test::saveScreenshot(&form, QStringLiteral("ui_MaskedDateEdit")).isEmpty());
}

#ifdef RARIDI_GALLERY_REGISTER
// A home folder with one organisation, open as the program has it after the login,
// so that every screen shows on a real data file.
void openDemoOrganisation()
{
    static QTemporaryDir home;
    const QString dir = home.path();
    platform::ensureHomeFolders(dir);
    common::app().appPath = dir;
    auto files = shell::installationDataFiles(dir);
    files->openMain();
    shell::OrgMaster master(*files);
    shell::Organisation org;
    org.number = QStringLiteral("1");
    org.fromText = QStringLiteral("01/04/2026");
    org.toText = QStringLiteral("31/03/2027");
    org.name = QStringLiteral("SUNRISE PUBLIC SCHOOL");
    org.shortName = QStringLiteral("DEMO2026");
    org.address1 = QStringLiteral("12, STATION ROAD");
    org.city = QStringLiteral("NASHIK");
    org.state = QStringLiteral("MAHARASHTRA");
    org.principal = QStringLiteral("MRS. A. KULKARNI");
    org.headers = {QStringLiteral("SUNRISE PUBLIC SCHOOL"), QStringLiteral("12, STATION ROAD, NASHIK"),
                   QString(), QString(), QString()};
    master.save(org, QStringLiteral("gallery"));
    if (!common::OpenDataFile(org.shortName))
        std::cerr << "[gallery] the demo data file did not open\n";
    common::app().currentUser = QStringLiteral("Administrator");
    users::OperatorSettings admin;
    admin.group = 1;
    users::OperatorRights::current().load(admin, {});
}
#endif

} // namespace

int main(int argc, char **argv)
{
    return test::runQtTests(argc, argv, [] {
        auto &reg = ui::ScreenRegistry::instance();
#ifdef RARIDI_GALLERY_REGISTER
        openDemoOrganisation();
        registerAllScreens(reg);
#endif
        for (const QString &key : reg.keys()) {
            const std::string name = QFileInfo(test::screenshotFileName(key)).completeBaseName().toStdString();
            ::testing::RegisterTest("GalleryScreen", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                    [key]() -> ::testing::Test * { return new GalleryScreen(key); });
        }
    });
}
