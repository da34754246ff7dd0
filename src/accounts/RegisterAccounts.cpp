#include "accounts/RegisterAccounts.h"

#include "accounts/FrmPartymaster.h"
#include "accounts/FrmVouchertype.h"
#include "accounts/ModPartymaster.h"
#include "accounts/ModVouchertype.h"
#include "accounts/StarterRows.h"
#include "common/RecycleBin.h"
#include "common/StartupHooks.h"
#include "db/Connection.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QMdiArea>

namespace raridi::accounts {

namespace {

QWidget *dialogParent(QWidget *caller)
{
    if (caller)
        return caller->window();
    QMdiArea *mdi = ui::ScreenRegistry::instance().mdiArea();
    return mdi ? mdi->window() : QApplication::activeWindow();
}

const char *const kAccountMenuKeys[] = {kPartyAccountMenuKey, kSalaryAccountMenuKey, kFeeAccountMenuKey};

} // namespace

void registerAccountsScreens(ui::ScreenRegistry &registry)
{
    // One account master for the three menu items: opening it from another item
    // closes the one open under the item before, so that the rights are the new item's.
    for (const char *key : kAccountMenuKeys) {
        const QString menuKey = QString::fromLatin1(key);
        registry.registerScreen(menuKey, QStringLiteral("  Account / Party Master"), [menuKey]() -> QWidget * {
            auto &reg = ui::ScreenRegistry::instance();
            for (const char *other : kAccountMenuKeys)
                if (QString::fromLatin1(other) != menuKey)
                    reg.close(QString::fromLatin1(other));
            return new FrmPartymaster1(menuKey);
        });
    }
    registry.registerScreen(QString::fromLatin1(kVoucherTypeMenuKey), QString(), [] { return new FrmVouchertype; });

    // The "+" buttons beside account boxes, and the opening-balance line's drill-down.
    ui::registerQuickAddWindow(QStringLiteral("ledger"),
                               [](const ui::QuickAddRequest &r) { return runAccountPopup(dialogParent(r.parent)); });
    registry.registerDocumentOpener(QStringLiteral("OPBAL"), [](const QString &docNo, QWidget *caller, int) {
        QString number = docNo.trimmed();
        if (number.startsWith(QLatin1String("OPBAL"), Qt::CaseInsensitive))
            number = number.mid(5);
        QWidget *window = caller ? caller->window() : nullptr;
        if (window)
            window->setEnabled(false);
        showAccountPopup(number, dialogParent(caller));
        if (window)
            window->setEnabled(true);
    });

    // The voucher menu: one item per voucher type, by name.
    common::hooks::setTypeMenu(QStringLiteral("MVCH"), [] { return voucherTypeMenu(common::Cnn()); }, {});

    // Every new data file starts with the cash and sale accounts and the account groups.
    common::hooks::addNewDataFileStep([](db::Connection &cnn) { writeStarterRows(cnn); });

    // An account back from the recycle bin gets its opening-balance line again.
    common::addRestoreStep(QStringLiteral("Party"), [](db::Connection &cnn, const common::RecycleEntry &entry) {
        if (auto code = parseAccountNumber(entry.recordNo))
            restoreOpeningBalance(cnn, *code);
    });
}

} // namespace raridi::accounts
