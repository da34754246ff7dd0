// Pictures of the tools' windows with some data in them, under ${RARIDI_BUILD_DIR}/screens.

#include "DataToolsFixture.h"

#include "common/AppState.h"
#include "platform/Settings.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "tools/FrmBackup.h"
#include "tools/FrmRunCommand.h"
#include "tools/Vq_FrmCopyData.h"
#include "tools/Vq_FrmOpenTable.h"
#include "tools/VQ_frmSQLMaster.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::tools;
using test::find;

namespace {

// Opens the tools' windows one after another on seeded rows, gives most of them something to show,
// and saves a picture of each. Every window lives in its own block, so it is destroyed before the
// next is built. The shared helper shows the window, lets it settle, then captures and measures
// it. Its checks are non-fatal, so one bad picture does not stop the later ones.
class ToolsGallery : public test::DataToolsTest {
protected:
    void SetUp() override
    {
        DataToolsTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this test the
        // seeding below would still run.
        if (IsSkipped())
            return;
        platform::Settings::setPath(tempDir() + QStringLiteral("/settings"));
        seedRows();
    }
    void TearDown() override
    {
        platform::Settings::setPath(QString());
        DataToolsTest::TearDown();
    }
    void shoot(QWidget *w, const QString &name)
    {
        test::showWindow(w);
        test::settle();
        EXPECT_FALSE(test::saveScreenshot(w, name).isEmpty()) << qPrintable(name);
        // The frame counts the title bar and borders, so a window whose contents just fit 1366 by
        // 768 can still fail.
        EXPECT_LE(w->frameGeometry().width(), 1366);
        EXPECT_LE(w->frameGeometry().height(), 768);
    }
};

TEST_F(ToolsGallery, Windows)
{
    {
        Vq_FrmOpenTable w;
        auto *list = find<QTableWidget>(&w, QStringLiteral("MSHFlexGrid1"));
        // Every row needs an item in column 0, as its text is read unchecked; with no CITY row the
        // selection stays as it was.
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->item(r, 0)->text() == QLatin1String("CITY"))
                list->setCurrentCell(r, 0);
        shoot(&w, QStringLiteral("Vq_FrmOpenTable"));
    }
    {
        FrmRunCommand w;
        find<QPlainTextEdit>(&w, QStringLiteral("Text1"))->setPlainText(QStringLiteral("UPDATE CITY SET STATE = 1 WHERE CITYCODE = 3"));
        shoot(&w, QStringLiteral("FrmRunCommand"));
    }
    {
        cnn().exec(QStringLiteral("INSERT INTO SQLMaster (Sno, SName, Description) VALUES (1, 'CITIES OF BIHAR', ?)"),
                   {QStringLiteral("SELECT CITY.CITY, STATE.STATE\nFROM CITY, STATE\nWHERE CITY.STATE = STATE.STATECODE\n"
                                   "AND STATE.STATE = 'BIHAR'")});
        VQ_frmSQLMaster w;
        // Matches the Sno of the row inserted above.
        find<QLineEdit>(&w, QStringLiteral("Text1"))->setText(QStringLiteral("1"));
        shoot(&w, QStringLiteral("VQ_frmSQLMaster"));
        w.accept();
    }
    {
        FrmBackup w;
        shoot(&w, QStringLiteral("FrmBackup"));
    }
    {
        Vq_FrmCopyData w;
        w.setTables({QStringLiteral("ADMISSION"), QStringLiteral("CITY"), QStringLiteral("CLASS"), QStringLiteral("HOLIDAY"),
                     QStringLiteral("STATE"), QStringLiteral("USERLOG")});
        auto *list = find<QListWidget>(&w, QStringLiteral("List1"));
        list->item(1)->setSelected(true);
        // Both rows stay selected only if the list allows multiple selection.
        list->item(2)->setSelected(true);
        shoot(&w, QStringLiteral("Vq_FrmCopyData"));
    }
}

} // namespace
