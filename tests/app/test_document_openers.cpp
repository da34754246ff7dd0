// The documents a ledger, cash book or day book line opens, with every area registered
// as the program registers them: each kind of document has its opener, and an operator
// who may not use a document's screen is refused its opening from a line too, as from
// the menu, and sees no window of it.

#include "support/ClerkFixture.h"
#include "support/Widgets.h"

#include "app/Registration.h"
#include "common/MenuTree.h"
#include "common/StartupHooks.h"
#include "common/VoucherRef.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace raridi;

namespace {

class DocumentOpeners : public test::ClerkTest {
protected:
    void SetUp() override
    {
        ClerkTest::SetUp();
        if (IsSkipped())
            return;
        ui::ScreenRegistry::instance().clear();
        registerAllScreens(ui::ScreenRegistry::instance());
    }
    void afterScreensClosed() override
    {
        ui::ScreenRegistry::instance().clear();
        common::hooks::resetAll();
    }
};

TEST_F(DocumentOpeners, EveryDocumentKindOpensOnlyForWhoMayUseItsScreen)
{
    using namespace common::DocKind;
    auto &reg = ui::ScreenRegistry::instance();
    for (const char *kind : {MoneyReceipt, Voucher, Purchase, Sale, Salary, DemandBill, FeeDiscount, Admission, OpeningBalance}) {
        SCOPED_TRACE(kind);
        const QString code = QString::fromLatin1(kind);
        ASSERT_TRUE(reg.hasDocumentOpener(code));
        const QString screen = reg.documentScreenKey(code);
        QString menu;
        int index = 0;
        ASSERT_TRUE(common::MenuTree::parseKey(screen, &menu, &index)) << screen.toStdString();
        EXPECT_TRUE(reg.isBound(screen)) << screen.toStdString();

        // The screen withheld: the line's drill-down says so and opens nothing.
        cnn().exec(QStringLiteral("DELETE FROM Operator"));
        withhold({{menu.toLatin1().constData(), index, "Open"}});
        msgs->clear();
        EXPECT_TRUE(common::OpenVoucherRefDocument(nullptr, code + QStringLiteral("::5")));
        test::settle();
        EXPECT_EQ(msgs->texts(), QStringList{users::refusalText(users::Role::Open)});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        users::OperatorRights::current().reset();
    }
}

} // namespace
