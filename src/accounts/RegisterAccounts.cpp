#include "accounts/RegisterAccounts.h"

#include "accounts/FrmClosing.h"
#include "accounts/FrmPartymaster.h"
#include "accounts/FrmVouchertype.h"
#include "accounts/ModPartymaster.h"
#include "accounts/ModVouchertype.h"
#include "accounts/StarterRows.h"
#include "accounts/voucher/FrmVoucher.h"
#include "accounts/ledgers/LedgerScreens.h"
#include "accounts/cashbooks/CashBookScreens.h"
#include "accounts/daybooks/DayBookScreens.h"
#include "accounts/pl/PlWindows.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/StartupHooks.h"
#include "db/Connection.h"
#include "ui/DialogParent.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QMdiArea>

namespace raridi::accounts {

namespace {

const char *const kAccountMenuKeys[] = {kPartyAccountMenuKey, kSalaryAccountMenuKey, kFeeAccountMenuKey};

// The records that keep a ledger account's number or a voucher type's (an account's
// ledger lines are tested apart: its own opening-balance line does not keep it).
void addAccountReferences()
{
    using common::addReference;
    const QString party = QStringLiteral("Party");
    const QString pcode = QStringLiteral("Pcode");
    const QString settings = QStringLiteral("School Settings");
    addReference(party, pcode, QStringLiteral("Admission"), pcode, QStringLiteral("Student Admission"));
    addReference(party, pcode, QStringLiteral("Vchtype"), QStringLiteral("Optype"), QStringLiteral("Voucher Type"));
    for (const char *f : {"LibraryFeeno", "TransportFeeno", "HostalFeeno", "LibLatefineno", "FeeLatefineno",
                          "FeeDiscountno", "TutionFeeAcc", "Raridibankaccount", "ProjectFeeno", "Pupilsfeeno"})
        addReference(party, pcode, QStringLiteral("Raridi"), QString::fromLatin1(f), settings);
    for (int k = 1; k <= 20; ++k)
        addReference(party, pcode, QStringLiteral("Raridi"), QStringLiteral("Fee%1").arg(k), settings);

    const QString vchtype = QStringLiteral("Vchtype");
    const QString sno = QStringLiteral("Sno");
    for (const char *f : {"ReceiptVoucher", "PaymentVoucher", "BankdepositVoucher", "ExpenseVoucher"})
        addReference(vchtype, sno, QStringLiteral("Raridi"), QString::fromLatin1(f), settings);
    addReference(vchtype, sno, QStringLiteral("Voucher"), QStringLiteral("Vchtype"), QStringLiteral("Voucher"));
    addReference(vchtype, sno, QStringLiteral("Voucherdetail"), QStringLiteral("Vchtype"), QStringLiteral("Voucher"));
}

} // namespace

void registerAccountsScreens(ui::ScreenRegistry &registry)
{
    addAccountReferences();

    // The year closing: a modal window over the main window, for administrators.
    registry.registerScreen(QString::fromLatin1(kClosingMenuKey), QStringLiteral(" Financial Year Closing"),
                            []() -> QWidget * {
                                OpenYearClosing(ui::dialogParent(nullptr));
                                return nullptr;
                            });

    // One account master for the three menu items: opened from another item while it
    // is open, the same screen comes to the front, as it is, under the rights of the
    // item clicked last.
    for (const char *key : kAccountMenuKeys) {
        const QString menuKey = QString::fromLatin1(key);
        registry.registerScreen(menuKey, QStringLiteral("  Account / Party Master"), [menuKey]() -> QWidget * {
            auto &reg = ui::ScreenRegistry::instance();
            for (const char *other : kAccountMenuKeys) {
                const QString otherKey = QString::fromLatin1(other);
                if (otherKey == menuKey)
                    continue;
                if (auto *open = qobject_cast<AccountForm *>(reg.openInstance(otherKey))) {
                    reg.open(otherKey);
                    open->setMenuKey(menuKey);
                    return nullptr;
                }
            }
            return new FrmPartymaster1(menuKey);
        });
    }
    // Opened again from its own item: that item's rights again.
    static bool following = false;
    if (!following) {
        following = true;
        QObject::connect(&ui::ScreenRegistry::instance(), &ui::ScreenRegistry::screenOpened,
                         [](const QString &key, QWidget *screen) {
                             for (const char *k : kAccountMenuKeys)
                                 if (key == QLatin1String(k))
                                     if (auto *form = qobject_cast<AccountForm *>(screen))
                                         form->setMenuKey(key);
                         });
    }
    registry.registerScreen(QString::fromLatin1(kVoucherTypeMenuKey), QString(), [] { return new FrmVouchertype; });
    // The account ledgers, their print forms and the toolbar's account status chooser.
    registerLedgerScreens(registry);
    // The cash books, the daily registers and the day-book chooser.
    registerCashBookScreens(registry);
    // The six day books.
    registerDayBookScreens(registry);
    // Profit and loss, the balance sheet and the trial balances.
    registerPlScreens(registry);

    // The "+" buttons beside account boxes, and the opening-balance line's drill-down.
    ui::registerQuickAddWindow(QStringLiteral("ledger"),
                               [](const ui::QuickAddRequest &r) { return runAccountPopup(ui::dialogParent(r.parent)); });
    registry.registerDocumentOpener(QStringLiteral("OPBAL"), QString::fromLatin1(kPartyAccountMenuKey), [](const QString &docNo, QWidget *caller, int) {
        QString number = docNo.trimmed();
        if (number.startsWith(QLatin1String("OPBAL"), Qt::CaseInsensitive))
            number = number.mid(5);
        QWidget *window = caller ? caller->window() : nullptr;
        if (window)
            window->setEnabled(false);
        showAccountPopup(number, ui::dialogParent(caller));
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

    // A voucher comes back only while its type and the accounts of its lines are there.
    common::addRestoreMasters(QStringLiteral("Voucher"),
                              {{QStringLiteral("Voucher"), QStringLiteral("Vchtype"), QStringLiteral("Vchtype"),
                                QStringLiteral("Sno"), QStringLiteral("Voucher Type")},
                               {QStringLiteral("Voucherdetail"), QStringLiteral("Pcode"), QStringLiteral("Party"),
                                QStringLiteral("Pcode"), QStringLiteral("Account")}});

    // A student's or employee's account kept with the record.
    common::addRestoreKeyName(QStringLiteral("Party"), QStringLiteral("A/c Code"));

    // Voucher entry: the screen of the menu, the voucher menu's items and the voucher references.
    registerVoucherEntry();
}

} // namespace raridi::accounts
