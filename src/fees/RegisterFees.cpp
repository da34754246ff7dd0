/*
 * Plugs the fee screens into the program's shared registries, mostly in one call of
 * registerFeesScreens. It declares which columns store the codes of accounts, pupils, classes and
 * sections, what must exist before a deleted receipt, bill or discount is restored, and which
 * postings are written again afterwards. It then ties menu keys to screen factories and ledger
 * references to document openers. A factory returns its widget, or null when a modal window has
 * already run inside the call. Receipt screens opened from the menu are also started on a new
 * receipt through the registry's screenOpened signal. Quick-add windows for fee months come last.
 */
#include "fees/RegisterFees.h"
#include "fees/DemandBills.h"
#include "fees/FrmStudentfeestruct.h"
#include "fees/FrmDelmultidemandbill.h"
#include "fees/ExtraFeePrint.h"
#include "fees/FrmExtraFees.h"
#include "fees/FrmSFeeReceipt.h"
#include "masters/CanvasWindow.h"
#include "fees/monthly/FrmFeeReceipt.h"
#include "fees/monthly/ModFeeReceipt.h"
#include "fees/ModSFeeDis.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/ReceiptPrint.h"
#include "output/PrintableForms.h"
#include "common/StartupHooks.h"
#include "common/VoucherRef.h"
#include "users/Rights.h"
#include "fees/bills/RegisterFeeBills.h"

#include "common/References.h"
#include "fees/FrmFeeStructure.h"
#include "fees/FrmFeemonthmaster.h"
#include "fees/FrmProjectFeePlan.h"
#include "fees/FrmLateFinePlan.h"
#include "fees/FrmSFeediscount.h"
#include "common/VoucherRef.h"
#include "fees/FrmStaffDismaster.h"
#include "fees/ModLateFinePlan.h"
#include "fees/ModStaffDismaster.h"
#include "students/FrmAdmission.h"
#include "masters/QuickAdd.h"
#include "ui/DialogParent.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

#include <QMdiSubWindow>
#include <QStyle>

namespace raridi::fees {

namespace {

// The number of a document reference handed to an opener: "312", "DBILL::312".
qint64 documentNumber(const QString &docNo, const char *kind)
{
    // A reference may come bare or with its kind in front, in either case of letters: " dbill::312
    // " is trimmed, loses its seven-character prefix and gives 312, as "312" does.
    QString number = docNo.trimmed();
    const QString prefix = QString::fromLatin1(kind) + QStringLiteral("::");
    if (number.startsWith(prefix, Qt::CaseInsensitive))
        number = number.mid(prefix.size());
    bool ok = false;
    const qint64 n = number.trimmed().toLongLong(&ok);
    // Text that is no whole number, or one too large for 64 bits, gives 0, which the opener below
    // takes as nothing to open.
    return ok ? n : 0;
}

} // namespace

void registerFeesScreens(ui::ScreenRegistry &registry)
{
    // The fee heads of the structures' lines are ledger accounts.
    common::addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("Classfeestructdetail"),
                         QStringLiteral("Feeno"), QStringLiteral("Monthly Fee Structure"));
    common::addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("Admfeestructdetail"),
                         QStringLiteral("Feeno"), QStringLiteral("Admission Fee Structure"));
    common::addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("StudentFeestructdetail"),
                         QStringLiteral("Feeno"), QStringLiteral("Demand Bill"));
    // Extra fees keep their fee head in a column named Pcode, not Feeno as the structures and
    // bills do, so the field has to be named for each table.
    common::addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("ExtraFees"),
                         QStringLiteral("Pcode"), QStringLiteral("Monthly Extra Fees"));
    common::addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("FeeDiscountmaster"),
                         QStringLiteral("Feeno"), QStringLiteral("Fee Discount Master"));
    common::addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("StaffDis"),
                         QStringLiteral("Feeno"), QStringLiteral("Staff Discount Master"));
    // A late fine plan names the ledger account its fines go to in Account; the code stored there
    // is still a Party.Pcode.
    common::addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("LateFinePlan"),
                         QStringLiteral("Account"), QStringLiteral("Late Fine Plan"));
    common::addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("StudentFeeDisdetail"),
                         QStringLiteral("Feeno"), QStringLiteral("Fee Discount"));
    // The pupil while an extra fee charges her.
    common::addReference(QStringLiteral("Admission"), QStringLiteral("Admissionno"), QStringLiteral("ExtraFeesdetail"),
                         QStringLiteral("Admissionno"), QStringLiteral("Monthly Extra Fees"));
    registerDemandBillRestore();
    // What a receipt, a bill or a discount names comes back only while it is there.
    const common::RestoredMaster pupil{{}, QStringLiteral("Admissionno"), QStringLiteral("Admission"),
                                       QStringLiteral("Admissionno"), QStringLiteral("Student Adm No.")};
    // The pupil check is the same for three tables, so `pupil` leaves its table blank and this
    // fills it in. The master is taken by value: the shared one stays blank for the next use.
    const auto in = [](const char *table, common::RestoredMaster m) {
        m.table = QString::fromLatin1(table);
        return m;
    };
    // Builds the check that an account code stored in `table`.`field` is still found in Party;
    // `title` is the name given to that field.
    const auto account = [](const char *table, const char *field, const char *title) {
        return common::RestoredMaster{QString::fromLatin1(table), QString::fromLatin1(field), QStringLiteral("Party"),
                                      QStringLiteral("Pcode"), QString::fromLatin1(title)};
    };
    // The first name is the record's header table, while a check may read one of its detail
    // tables: the fee heads of a receipt stand in Moneydetail1, not in Money.
    common::addRestoreMasters(QStringLiteral("Money"),
                              {in("Money", pupil), account("Money", "Pcode", "Account"),
                               {QStringLiteral("Money"), QStringLiteral("Classcode"), QStringLiteral("Class"),
                                QStringLiteral("Classcode"), QStringLiteral("Class")},
                               {QStringLiteral("Money"), QStringLiteral("Sectioncode"), QStringLiteral("[Section]"),
                                QStringLiteral("Sectioncode"), QStringLiteral("Section")},
                               account("Money", "Bankaccno", "Bank Account"), account("Moneydetail1", "Feeno", "Fee Head")});
    common::addRestoreMasters(QStringLiteral("StudentFeestruct"),
                              {in("StudentFeestruct", pupil), account("StudentFeestructdetail", "Feeno", "Fee Head")});
    common::addRestoreMasters(QStringLiteral("StudentFeeDis"),
                              {in("StudentFeeDis", pupil), account("StudentFeeDisdetail", "Feeno", "Fee Head")});
    // A receipt back from the recycle bin posts its items again: a monthly fee receipt
    // (it has a From date) or a money receipt.
    common::addRestoreStep(QStringLiteral("Money"), [](db::Connection &cnn, const common::RecycleEntry &entry) {
        // The recycle bin's entry carries the number as text; text that is no number becomes 0.
        const qint64 number = entry.recordNo.trimmed().toLongLong();
        auto rs = cnn.query(QStringLiteral("SELECT Fromdate FROM [Money] WHERE Sno = ?"), {number});
        // Without the header row the kind of receipt cannot be told, so nothing is posted.
        if (!rs.next())
            return;
        // The two kinds share the table Money and differ here only by Fromdate: a Null one leads
        // to the money receipt's postings, a filled one to the monthly receipt's. A monthly
        // receipt saved without its From date would therefore be posted again as a money receipt.
        if (rs.date(0).isNull())
            RestoreMoneyReceiptPostings(cnn, number);
        else
            RestoreMonthlyFeeReceiptPostings(cnn, number);
    });
    common::addRestoreStep(QStringLiteral("StudentFeeDis"), [](db::Connection &cnn, const common::RecycleEntry &entry) {
        // Discounts have a single kind, so the entry's number goes straight to the posting without
        // a look at the row first.
        RestoreFeeDiscountPostings(cnn, entry.recordNo.trimmed().toLongLong());
    });
    registerFeeBillScreens(registry);

    // A bill run is a document screen: the front panel holds it when the main window has one.
    registry.registerScreen(QString::fromLatin1(kDemandBillMenuKey), QStringLiteral("Monthly Demand Bill Creation"),
                            []() -> QWidget * {
                                auto *screen = new FrmStudentfeestruct;
                                // The fitting is done only when a host took the screen. Otherwise
                                // it keeps its own size, and the registry gets the widget in both
                                // cases.
                                if (common::hooks::hostDocumentScreen(screen))
                                    masters::parts::fitCanvasWindow(screen);
                                return screen;
                            });
    // A ledger line's "DBILL::" reference (a bill's "MFee" posting) shows the bill
    // modally, under the rights of the bill creation's menu item.
    registry.registerDocumentOpener(QString::fromLatin1(common::DocKind::DemandBill),
                                    QString::fromLatin1(kDemandBillMenuKey),
                                    [](const QString &docNo, QWidget *caller, int) {
                                        const qint64 bill = documentNumber(docNo, common::DocKind::DemandBill);
                                        // A reference without a usable number opens nothing,
                                        // rather than a bill creation screen on bill 0. The mode
                                        // handed to the opener is ignored: a bill reached this way
                                        // is opened with mode 1.
                                        if (bill > 0)
                                            OpenDemandBillCreation(caller, bill, 1);
                                    });
    registry.registerScreen(QString::fromLatin1(kMultiDemandBillDeleteMenuKey), QStringLiteral("Multi-Demand Bill Deleting"),
                            [] { return new FrmDelmultidemandbill; });
    registerExtraFeePrintForm();
    registry.registerScreen(QString::fromLatin1(kExtraFeesMenuKey), QStringLiteral("Monthly Extra Fee Detail"),
                            [] { return new FrmExtraFees; });

    // Replaces the code-and-name master window under the same item: fee months have dates.
    registry.registerScreen(QString::fromLatin1(kFeeMonthMenuKey), QStringLiteral("  Raridi Work Month"),
                            [] { return new FrmFeemonthmaster1; });

    // The monthly and the admission fee structure are separate windows under separate menu keys,
    // so each can carry its own rights.
    registry.registerScreen(QString::fromLatin1(kClassFeeStructureMenuKey), QStringLiteral("Monthly Fee Structure"),
                            [] { return new FrmClassfeestruct; });
    registry.registerScreen(QString::fromLatin1(kAdmissionFeeStructureMenuKey), QStringLiteral("Admission Fee Structure"),
                            [] { return new FrmAdmfeestruct; });

    // The project fee plan is modal: it runs inside the opening.
    registry.registerScreen(QString::fromLatin1(kProjectFeePlanMenuKey), QStringLiteral("  Project Fee Plan"),
                            []() -> QWidget * {
                                // The call returns once the window is closed. The null that
                                // follows tells the registry there is no widget left to place.
                                ShowProjectFeePlanWindow(ui::dialogParent(nullptr));
                                return nullptr;
                            });

    // The money receipt: its accounts, its printout, the Fees menu's new receipt in
    // the front panel, and a receipt named by a ledger or day-book line, modally.
    common::addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("Money"),
                         QStringLiteral("Pcode"), QStringLiteral("Money Receipt"));
    // Money receipts refer to Party through three columns: the account in Money.Pcode, the fee
    // heads in Moneydetail1.Feeno and the bank account in Money.Bankaccno. Each needs its own
    // entry, since an entry covers one column.
    common::addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("Moneydetail1"),
                         QStringLiteral("Feeno"), QStringLiteral("Money Receipt"));
    common::addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("Money"),
                         QStringLiteral("Bankaccno"), QStringLiteral("Money Receipt"));
    common::addReference(QStringLiteral("Vchtype"), QStringLiteral("Sno"), QStringLiteral("Money"),
                         QStringLiteral("Vchtype"), QStringLiteral("Money Receipt"));
    // The form number and the layout code are the same constants PrintMoneyReceipt passes to the
    // report runner. They must stay shared, or the form listed here and the one printed would
    // part.
    output::PrintableForm receiptForm;
    receiptForm.formno = kMoneyReceiptPrintForm;
    receiptForm.fixedNumber = true;
    receiptForm.formname = QStringLiteral("Money Receipt");
    receiptForm.displayName = QStringLiteral("Money Receipt");
    receiptForm.style.name = QStringLiteral("Money Receipt");
    receiptForm.style.layout = QString::fromLatin1(kReceiptReportCode);
    output::registerPrintableForm(receiptForm);
    // One key serves the screen, its document opener and the signal handler below. The handler
    // captures it by value because it runs long after this function has returned.
    const QString receiptKey = QString::fromLatin1(kMoneyReceiptMenuKey);
    registry.registerScreen(receiptKey, QStringLiteral("Students Money Receipt"), []() -> QWidget * {
        auto *screen = new FrmSFeeReceipt;
        if (common::hooks::hostDocumentScreen(screen))
            masters::parts::fitCanvasWindow(screen);
        return screen;
    });
    // The connection is kept between calls so that registering again replaces the handler instead
    // of adding a second one. On the first call it is empty and the disconnect does nothing. Only
    // one is remembered, so registering with another registry drops the handler of the former.
    static QMetaObject::Connection receiptOpened;
    QObject::disconnect(receiptOpened);
    receiptOpened = QObject::connect(&registry, &ui::ScreenRegistry::screenOpened, &registry,
                                     [receiptKey](const QString &k, QWidget *screen) {
                                         // The signal reports every screen the registry opens, so
                                         // other keys are turned away before the widget is looked
                                         // at.
                                         if (k != receiptKey)
                                             return;
                                         // A null or different widget is passed over. A screen
                                         // that already shows a receipt (number other than 0) is
                                         // left alone, so that starting a new one does not clear
                                         // it.
                                         if (auto *w = qobject_cast<FrmSFeeReceipt *>(screen))
                                             if (w->shownNumber() == 0)
                                                 w->StartNewReceipt();
                                     });
    registry.registerDocumentOpener(QString::fromLatin1(common::DocKind::MoneyReceipt), receiptKey,
                                    [](const QString &docNo, QWidget *caller, int mode) {
                                        // A mode of 0 or below becomes 1 and others pass
                                        // unchanged: 0 gives 1, 2 stays 2. The reference goes on
                                        // as it came, prefix included, unlike a demand bill's.
                                        OpenMoneyReceipt(docNo, caller, mode <= 0 ? 1 : mode);
                                    });
    // The monthly fee receipt: the Fees menu's hidden item (side button "F3 : Fee Struct").
    common::addReference(QStringLiteral("Class"), QStringLiteral("Classcode"), QStringLiteral("Money"),
                         QStringLiteral("Classcode"), QStringLiteral("Money Receipt"));
    // The brackets belong to the table name as SQL needs it; the restore check of Money above
    // writes it the same way.
    common::addReference(QStringLiteral("[Section]"), QStringLiteral("Sectioncode"), QStringLiteral("Money"),
                         QStringLiteral("Sectioncode"), QStringLiteral("Money Receipt"));
    registry.registerScreen(QString::fromLatin1(kMonthlyFeeReceiptMenuKey), QStringLiteral("Monthly Fee Receipt"),
                            []() -> QWidget * {
                                auto *screen = new FrmFeeReceipt;
                                if (common::hooks::hostDocumentScreen(screen))
                                    masters::parts::fitCanvasWindow(screen);
                                return screen;
                            });
    // Kept apart from the money receipt's connection: with one shared variable, connecting this
    // handler would first remove the other.
    static QMetaObject::Connection monthlyOpened;
    QObject::disconnect(monthlyOpened);
    monthlyOpened = QObject::connect(&registry, &ui::ScreenRegistry::screenOpened, &registry,
                                     [](const QString &k, QWidget *screen) {
                                         if (k != QLatin1String(kMonthlyFeeReceiptMenuKey))
                                             return;
                                         // The same rule as for the money receipt: only a screen
                                         // showing no receipt yet is started on a new one.
                                         if (auto *w = qobject_cast<FrmFeeReceipt *>(screen))
                                             if (w->shownNumber() == 0)
                                                 w->StartNewReceipt();
                                     });
    // The late fine plans and the staff-ward discounts are modal, like the project fee plan.
    registry.registerScreen(QString::fromLatin1(kLateFinePlanMenuKey),
                            QStringLiteral(" Plan For Late Fine (Fee/Library)"), []() -> QWidget * {
                                ShowLateFinePlanWindow(ui::dialogParent(nullptr));
                                return nullptr;
                            });
    registry.registerScreen(QString::fromLatin1(kStaffDiscountMenuKey), QStringLiteral("  Staff Discount Master"),
                            []() -> QWidget * {
                                ShowStaffDiscountWindow(ui::dialogParent(nullptr));
                                return nullptr;
                            });
    // Fees > Fee - Discount: a new discount entry in the front panel; a ledger line's
    // "DIS::" reference opens its entry modally.
    registry.registerScreen(QString::fromLatin1(kFeeDiscountEntryMenuKey), QStringLiteral("Students Fees Discount"),
                            [] { return OpenStudentFeeDiscount(QString(), nullptr, 0); });
    // Entries opened from the ledger pass mode 1 and the caller's window, while the menu's factory
    // above passes mode 0, no number and no parent.
    registry.registerDocumentOpener(QString::fromLatin1(common::DocKind::FeeDiscount),
                                    QString::fromLatin1(kFeeDiscountEntryMenuKey), [](const QString &docNo, QWidget *caller, int) {
                                        QString number = docNo.trimmed();
                                        const QString kind = QString::fromLatin1(common::DocKind::FeeDiscount);
                                        // Kind and separator are taken off in two steps, so
                                        // "DIS::45", "::45" and "45" all end as "45". The number
                                        // stays text here, since OpenStudentFeeDiscount takes it
                                        // so; an empty one is passed on as well.
                                        if (number.startsWith(kind, Qt::CaseInsensitive))
                                            number = number.mid(kind.size());
                                        if (number.startsWith(QLatin1String("::")))
                                            number = number.mid(2);
                                        OpenStudentFeeDiscount(number.trimmed(), caller, 1);
                                    });
    // The admission screen's "Manual Dis": the student's standing discounts. The
    // admission screen shows itself again when the window closes.
    students::registerAdmissionServiceWindow(students::AdmissionService::ManualDiscount,
                                             [](const QString &admissionNo, QWidget *screen) -> qint64 {
                                                 // The discount window hands no number back to the
                                                 // admission screen, so the service's result is a
                                                 // fixed 0.
                                                 OpenStudentFeeDiscountMaster(admissionNo, ui::dialogParent(screen));
                                                 return 0;
                                             });

    ui::registerQuickAddWindow(QStringLiteral("feemonth"), [](const ui::QuickAddRequest &r) {
        return RunFeeMonthPopup(ui::dialogParent(r.parent));
    });
    // A "+" that asks the code-and-name pop-up for table FeeMonth gets the fee month
    // window too: the generic pop-up would make months without dates.
    ui::registerQuickAddWindow(QStringLiteral("master"), [](const ui::QuickAddRequest &r) {
        // The table is compared by its reference key rather than its raw spelling. This test must
        // come before the generic pop-up, which would otherwise take the fee month table like any
        // other code-and-name master.
        if (common::referenceNameKey(r.table) == QLatin1String("feemonth"))
            return RunFeeMonthPopup(ui::dialogParent(r.parent));
        // The "+" box needs only the new entry's name, so the rest of the pop-up's result is
        // dropped.
        return masters::RunQuickMasterEntry(r.parent, r.title, r.codeField, r.nameField, r.table).name;
    });
}

} // namespace raridi::fees
