#include "stock/RegisterStock.h"

#include "stock/FrmOpstock.h"
#include "stock/FrmProductmaster.h"
#include "stock/FrmStockStatus.h"
#include "stock/ModProductmaster.h"
#include "stock/purchase/FrmPurchase.h"
#include "stock/sale/FrmSale.h"
#include "stock/registers/InvoiceRegisters.h"
#include "stock/registers/SalesProfit.h"
#include "stock/registers/PurchaseReports.h"
#include "common/StartupHooks.h"
#include "common/VoucherRef.h"
#include "users/Rights.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>

namespace raridi::stock {

namespace {

QWidget *mainWindow()
{
    QMdiArea *mdi = ui::ScreenRegistry::instance().mdiArea();
    return mdi ? mdi->window() : QApplication::activeWindow();
}

} // namespace

void registerStockScreens(ui::ScreenRegistry &registry)
{
    registerProductReferences();

    // The product master is modal: it runs inside the opening.
    registry.registerScreen(QString::fromLatin1(kProductMenuKey), QStringLiteral("  Product Master"), []() -> QWidget * {
        RunProductMaster(mainWindow(), false);
        return nullptr;
    });

    // One opening stock screen, under the rights of the item that opened it.
    const QString opening = QString::fromLatin1(kOpeningStockMenuKey);
    const QString books = QString::fromLatin1(kBooksStockMenuKey);
    auto openingFactory = [](const QString &other) {
        return [other]() -> QWidget * {
            ui::ScreenRegistry::instance().close(other);
            return new FrmOpstock;
        };
    };
    registry.registerScreen(opening, QStringLiteral("  Opening Stock"), openingFactory(books));
    registry.registerScreen(books, QStringLiteral("  Opening Stock"), openingFactory(opening));
    static QMetaObject::Connection reopened;
    QObject::disconnect(reopened);
    reopened = QObject::connect(&registry, &ui::ScreenRegistry::screenOpened, &registry,
                                [opening, books](const QString &key, QWidget *screen) {
                                    if (key != opening && key != books)
                                        return;
                                    // Opened again: the list as stored now.
                                    if (auto *w = qobject_cast<FrmOpstock *>(screen))
                                        w->ListOpeningStock();
                                });

    registry.registerScreen(QString::fromLatin1(kStockListKey), QStringLiteral("  Stock Status"),
                            [] { return new FrmStockStatus; });
    registry.registerScreen(QString::fromLatin1(kStockChooserKey), QStringLiteral("Stock"), []() -> QWidget * {
        ChooseStockReport(mainWindow());
        return nullptr;
    });

    // Purchase invoices: the menu item and its toolbar button start a new invoice on
    // the one screen in the front panel; a ledger line's "PUR" reference shows a stored
    // invoice in a window of its own.
    registerPurchaseData();
    const QString purchase = QString::fromLatin1(kPurchaseMenuKey);
    registry.registerScreen(purchase, QStringLiteral("Purchase Entry / Modify"), []() -> QWidget * {
        // In the front panel when the main window has one, else a screen of its own;
        // either way the opening below starts a new invoice on it.
        auto *screen = new FrmPurchase;
        common::hooks::hostDocumentScreen(screen);
        return screen;
    });
    static QMetaObject::Connection purchaseOpened;
    QObject::disconnect(purchaseOpened);
    purchaseOpened = QObject::connect(&registry, &ui::ScreenRegistry::screenOpened, &registry,
                                      [purchase](const QString &key, QWidget *screen) {
                                          if (key != purchase)
                                              return;
                                          if (auto *w = qobject_cast<FrmPurchase *>(screen)) {
                                              users::ApplyFormRights(w, purchase);
                                              w->newInvoice();
                                          }
                                      });
    registry.registerDocumentOpener(QString::fromLatin1(common::DocKind::Purchase), purchase,
                                    [](const QString &docNo, QWidget *caller, int) {
                                        QString number = docNo.trimmed();
                                        if (number.startsWith(QLatin1String("PURCHASE"), Qt::CaseInsensitive))
                                            number = number.mid(8);
                                        OpenPurchaseEntry(number, caller);
                                    });

    // Sale invoices: the menu item and its toolbar button start a new invoice on the one
    // screen in the front panel; a ledger line's "SALE" reference and the day book's
    // "INV" show a stored invoice in a window of its own.
    registerSaleData();
    const QString sale = QString::fromLatin1(kSaleMenuKey);
    registry.registerScreen(sale, QStringLiteral("Raridi Sale Invoice"), []() -> QWidget * {
        auto *screen = new FrmSale;
        common::hooks::hostDocumentScreen(screen);
        return screen;
    });
    static QMetaObject::Connection saleOpened;
    QObject::disconnect(saleOpened);
    saleOpened = QObject::connect(&registry, &ui::ScreenRegistry::screenOpened, &registry,
                                  [sale](const QString &key, QWidget *screen) {
                                      if (key != sale)
                                          return;
                                      if (auto *w = qobject_cast<FrmSale *>(screen)) {
                                          users::ApplyFormRights(w, sale);
                                          w->newInvoice();
                                      }
                                  });
    for (const QString &kind : {QString::fromLatin1(common::DocKind::Sale), QStringLiteral("INV")}) {
        registry.registerDocumentOpener(kind, sale, [](const QString &docNo, QWidget *caller, int) {
            QString number = docNo.trimmed();
            if (number.startsWith(QLatin1String("SALE"), Qt::CaseInsensitive))
                number = number.mid(4);
            OpenSaleInvoice(number, caller);
        });
    }

    // The sale and purchase registers: their year windows under the menu items (the
    // account-status chooser opens the same keys), the month and detail windows by name.
    registerInvoiceRegisters(registry);
    registerSalesProfit(registry);
    registerPurchaseReports();

    ui::registerQuickAddWindow(QStringLiteral("product"), [](const ui::QuickAddRequest &r) {
        return RunProductMaster(r.parent, true);
    });
}

} // namespace raridi::stock
