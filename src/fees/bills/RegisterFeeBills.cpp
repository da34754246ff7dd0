/*
 * Ties the printed bills and identity cards to the rest of the program: one call hands the output
 * side a printable form and the screen registry five openers under menu keys. Nothing is printed
 * or built at that time, because each opener is a lambda that runs when its screen is asked for.
 * Three of them do their whole work inside the call and return nullptr, while the two bill sheet
 * openers create a window, show it and return it.
 */
#include "fees/bills/RegisterFeeBills.h"

#include "fees/bills/FrmFeebillHF.h"
#include "fees/bills/FrmPrintFeebill.h"
#include "fees/bills/ModFeebillHF.h"
#include "fees/bills/ModStudentFeeBillPrint.h"
#include "output/PrintableForms.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QMdiArea>

namespace raridi::fees {

namespace {

// Found anew at each opening, so registration does not depend on the MDI area being there already.
// Without an MDI area the active window is taken, which Qt reports as null when the application
// has none.
QWidget *mainWindow()
{
    QMdiArea *mdi = ui::ScreenRegistry::instance().mdiArea();
    return mdi ? mdi->window() : QApplication::activeWindow();
}

} // namespace

void registerFeeBillScreens(ui::ScreenRegistry &registry)
{
    output::PrintableForm form;
    form.formno = kDemandBillFormNo;
    form.formname = QString::fromLatin1(kDemandBillReportCode);
    form.displayName = QStringLiteral("DEMAND BILL");
    form.style.name = QString::fromLatin1(kDemandBillReportCode);
    form.style.layout = QString::fromLatin1(kDemandBillLayout);
    output::registerPrintableForm(form);

    // The printouts run inside their opening; nothing stays open.
    registry.registerScreen(QString::fromLatin1(kDemandBillPrintMenuKey), QStringLiteral("Demand Bill Print"),
                            []() -> QWidget * {
                                PrintDemandBills(mainWindow());
                                return nullptr;
                            });
    registry.registerScreen(QString::fromLatin1(kIdentityCardMenuKey), QStringLiteral("Identity Card Preview"),
                            []() -> QWidget * {
                                PrintIdentityCards(mainWindow());
                                return nullptr;
                            });
    registry.registerScreen(QString::fromLatin1(kBillHeaderFooterKey), QStringLiteral("Monthly Fee Bill Print [ Header / Footer ]"),
                            []() -> QWidget * {
                                ShowBillHeaderFooterWindow(mainWindow());
                                return nullptr;
                            });
    // Top-level windows of their own, owned by the main window.
    registry.registerScreen(QString::fromLatin1(kClassBillSheetMenuKey), QStringLiteral("Monthly Fee Bill Print"),
                            []() -> QWidget * {
                                // The parent deletes the window through Qt's ownership, so there
                                // is no delete here.
                                auto *w = new FrmPrintFeebill(mainWindow());
                                w->show();
                                return w;
                            });
    // Both bill sheet screens have the same title; only the key and the window class tell them
    // apart.
    registry.registerScreen(QString::fromLatin1(kStudentBillSheetMenuKey), QStringLiteral("Monthly Fee Bill Print"),
                            []() -> QWidget * {
                                auto *w = new FrmPrintSFeebill(mainWindow());
                                w->show();
                                return w;
                            });
}

} // namespace raridi::fees
