/*
 * Connects the library screens to the rest of the program by handing over functions under menu
 * keys and names. It runs once at set-up and opens no window itself; the windows are created
 * inside the lambdas, when these are called. Screens, the admission service and the quick-add
 * pop-ups go to three different registries, so a new library window must be added to the one its
 * callers look in.
 */
#include "library/RegisterLibrary.h"

#include "common/RecycleBin.h"
#include "library/FrmAddressMaster.h"
#include "library/FrmBookmaster.h"
#include "library/FrmLibBookIssue.h"
#include "library/FrmLibBookReturn.h"
#include "library/ModBookReturn.h"
#include "library/LibraryPrints.h"
#include "library/LibraryRegisters.h"
#include "library/ModBookIssue.h"
#include "library/FrmLibraryMem.h"
#include "library/ModAuthorPublisher.h"
#include "students/FrmAdmission.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"

namespace raridi::library {

void registerLibraryScreens(ui::ScreenRegistry &registry)
{
    registerLibraryReferences();
    registerLibraryPrintForms();
    // A book return back from the recycle bin closes its loans and posts its fine again.
    common::addRestoreStep(QStringLiteral("BookReturn"), &restoreBookReturn);
    registry.registerScreen(QString::fromLatin1(kIssueMenuKey), QStringLiteral("  Library Books Issue"),
                            [] { return new FrmLibBookIssue; });
    // Runs its own dialogue and returns null because there is no widget to hand over; the register
    // entry below works the same way. Code that opens these entries must therefore accept a null
    // widget.
    registry.registerScreen(QStringLiteral("ChooseLibraryScreen"), QString(), []() -> QWidget * {
        ChooseLibraryScreen();
        return nullptr;
    });
    registry.registerScreen(QString::fromLatin1(kIssueRegisterMenuKey), QStringLiteral("Issue/Return Register"),
                            []() -> QWidget * {
                                ShowIssueReturnRegister();
                                return nullptr;
                            });
    // Issue and return use the keys of their own headers, so a key is changed in one place only.
    registry.registerScreen(QString::fromLatin1(kReturnMenuKey), QStringLiteral("  Library Books Return"),
                            [] { return new FrmLibBookReturn; });
    registry.registerScreen(QString::fromLatin1(kBookMenuKey), QStringLiteral("Book Master"),
                            [] { return new FrmBookmaster1; });
    registry.registerScreen(QString::fromLatin1(kAuthorMenuKey), QStringLiteral("Author"),
                            [] { return new FrmAuthormaster1; });
    registry.registerScreen(QString::fromLatin1(kPublisherMenuKey), QStringLiteral("Publisher"),
                            [] { return new FrmPublishermaster1; });
    // The admission screen's library button: the student's member card.
    students::registerAdmissionServiceWindow(students::AdmissionService::Library,
                                             [](const QString &admissionNo, QWidget *screen) {
                                                 return OpenStudentLibraryCard(admissionNo, screen);
                                             });
    // The pop-up lives on the stack: exec blocks until it is closed, and the saved name must be
    // read before the window is destroyed at the end of the lambda. The book and publisher pop-ups
    // follow the same order.
    ui::registerQuickAddWindow(QStringLiteral("author"), [](const ui::QuickAddRequest &r) {
        FrmAuthormaster w(r.parent);
        w.exec();
        return w.lastSavedName();
    });
    // The book pop-up of the purchase, opening-stock and class-book screens: the title
    // it saved last.
    ui::registerQuickAddWindow(QStringLiteral("book"), [](const ui::QuickAddRequest &r) {
        FrmBookmaster w(r.parent);
        w.exec();
        return w.lastSavedTitle();
    });
    ui::registerQuickAddWindow(QStringLiteral("publisher"), [](const ui::QuickAddRequest &r) {
        FrmPublishermaster w(r.parent);
        w.exec();
        return w.lastSavedName();
    });
}

} // namespace raridi::library
