// Pictures of the accounts windows with some data in them, under ${RARIDI_BUILD_DIR}/screens.

#include "AccountsFixture.h"

#include "accounts/FrmPartymaster.h"
#include "accounts/ModPartymaster.h"
#include "accounts/ModVouchertype.h"
#include "accounts/Postings.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::accounts;
using raridi::test::find;

namespace {

// Seeds a handful of party accounts, then opens the accounts windows one after another and saves a
// picture of each state. The pictures are not compared with anything: a test passes when each
// window opens and each save returns a non-empty result. The fixture's connection supplies the
// rows, and the windows' own text boxes choose which record is on show.
class AccountsGallery : public test::AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the insert below would still run.
        if (IsSkipped())
            return;
        // The codes are written out because the test picks its account by number: typing 3 refers
        // to the bank row here.
        cnn().execScript(QStringLiteral(
            "INSERT INTO Party (Pcode, Pname, Sname, Address1, City, State, Phone, Acctype, Cropening, Dropening) VALUES "
            "(3, 'STATE BANK OF INDIA', 'SBI', 'MAIN ROAD', 'PATNA', 'BIHAR', '0612-222333', 4, 0, 12500000),"
            "(4, 'TUITION FEE', 'TUITION', NULL, NULL, NULL, NULL, 6, 0, 0),"
            "(5, 'ADMISSION FEE', 'ADM', NULL, NULL, NULL, NULL, 6, 0, 0),"
            "(6, 'SHARMA BOOK DEPOT', 'SHARMA', 'STATION ROAD', 'PATNA', 'BIHAR', '9835012345', 5, 2500000, 0),"
            "(7, 'ELECTRICITY CHARGES', 'ELEC', NULL, NULL, NULL, NULL, 8, 0, 0)"));
        // The voucher types are the ones every new data file starts with.
        msgs = std::make_unique<test::MsgScript>(test::MsgScript::Lenient);
    }
};

TEST_F(AccountsGallery, Windows)
{
    auto &reg = ui::ScreenRegistry::instance();
    QWidget *main = reg.open(QString::fromLatin1(kPartyAccountMenuKey));
    // ASSERT rather than EXPECT, since the lines below use the pointer; a failed picture, by
    // contrast, lets the later ones still be taken.
    ASSERT_NE(main, nullptr);
    test::showWindow(main);
    find<QLineEdit>(main, "Text1")->setText(QStringLiteral("3"));
    EXPECT_FALSE(test::saveScreenshot(main, QStringLiteral("frmPartymaster1")).isEmpty());

    FrmPartymaster popup;
    test::showWindow(&popup);
    test::typeInto(find<QLineEdit>(&popup, "Text2"), QStringLiteral("library fee"));
    EXPECT_FALSE(test::saveScreenshot(&popup, QStringLiteral("frmPartymaster")).isEmpty());
    // Called after the plain picture is saved, so that one shows the typed name without the list.
    popup.form()->ListAccountsInPopup();
    EXPECT_FALSE(test::saveScreenshot(&popup, QStringLiteral("frmPartymaster_list")).isEmpty());
    popup.reject();

    QWidget *types = reg.open(QString::fromLatin1(kVoucherTypeMenuKey));
    ASSERT_NE(types, nullptr);
    test::showWindow(types);
    test::closePopups();
    find<QLineEdit>(types, "Text1")->setText(QStringLiteral("3"));
    // Closed again because the picture follows at once and should show the window without popups.
    test::closePopups();
    EXPECT_FALSE(test::saveScreenshot(types, QStringLiteral("FrmVouchertype")).isEmpty());
    // Reuses the window already open, so this picture differs from the previous one by the voucher
    // type number, 1 instead of 3.
    find<QLineEdit>(types, "Text1")->setText(QStringLiteral("1"));
    EXPECT_FALSE(test::saveScreenshot(types, QStringLiteral("FrmVouchertype_cr")).isEmpty());
}

} // namespace
