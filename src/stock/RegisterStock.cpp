#include "stock/RegisterStock.h"

#include "stock/FrmOpstock.h"
#include "stock/FrmProductmaster.h"
#include "stock/FrmStockStatus.h"
#include "stock/ModProductmaster.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QMdiArea>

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

    ui::registerQuickAddWindow(QStringLiteral("product"), [](const ui::QuickAddRequest &r) {
        return RunProductMaster(r.parent, true);
    });
}

} // namespace raridi::stock
