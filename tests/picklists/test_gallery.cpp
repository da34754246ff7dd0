// Every window of the area, opened through the screen registry on sample data and
// pictured under ${RARIDI_BUILD_DIR}/screens.
#include "support/Gallery.h"
#include "PickTest.h"
#include "picklists/RegisterPicklists.h"
#include "ui/ScreenRegistry.h"

#include <QFileInfo>

using namespace raridi;
using namespace raridi::test;

TEST(PicklistsGallery, EveryWindowOpensAndIsPictured)
{
    auto &reg = ui::ScreenRegistry::instance();
    reg.clear();
    picklists::registerPicklistsScreens(reg);
    const QStringList expected{"FrmSelection", "FrmMultiColSelection", "VQ_FrmSelection", "VQ_FrmMulticolSelection",
                               "FrmDatedialog", "SOPT", "Frmaskdailydate", "FrmAskoption", "Frmprogress",
                               "VQ_FrmCusparty"};
    EXPECT_EQ(reg.keys(), expected);
    for (const QString &key : reg.keys()) {
        QWidget *w = reg.open(key);
        ASSERT_TRUE(w) << key.toStdString();
        EXPECT_EQ(w->objectName(), key);
        const QString file = saveScreenshot(w, key);
        EXPECT_TRUE(QFileInfo(file).size() > 0) << key.toStdString();
        reg.close(key);
    }
    reg.clear();
}
