#pragma once
// Hook points of the start-up chain and the main window, filled by the areas that
// come later (login, backup, reminders, rights, voucher and notice types), so that
// the shell runs them without including their headers.
//
// Start-up, in order:
//   organisation list, Enter -> OpenDataFile -> login step -> after-login steps
//   (backup window, today's reminders) -> main window load:
//   type-list menus filled -> menu hooks (rights) -> front picture -> timers.
// Quitting: shutdown hooks (report-formula connection) -> data connection closed.
//
// Every setter replaces (set*) or appends (add*); tests reset everything with
// resetAll(). A hook that throws is the hook's failure: the shell reports it and goes
// on with the next step as the step itself would have.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace raridi::db {
class Connection;
}

namespace raridi::common::hooks {

// ---- login ----------------------------------------------------------------------
// Shows the login window over `parent`; true when an operator logged in (the step has
// set app().currentUser). False leaves the organisation list active.
using LoginStep = std::function<bool(QWidget *parent)>;
void setLoginStep(LoginStep step);
// Runs the registered login step. With none registered the operator is
// "Administrator" and the answer is true.
bool runLoginStep(QWidget *parent);

// The login compares a typed password with its stored hash on a worker thread (the
// hash costs a quarter of a second by design). Meanwhile this thread runs `prepare`
// (the shell builds its main window there: hidden, not loaded, no operator, no
// rights, nothing read into it). A refused password runs `discard` before the refusal
// is said, so that nothing prepared stays; a password that passes leaves what was
// prepared to the step that set it. The shell sets these around its login step.
struct LoginPreparation {
    std::function<void()> prepare;
    std::function<void()> discard;
};
void setLoginPreparation(LoginPreparation preparation);
// Run by the login (each does nothing when none is set; neither throws).
void prepareWhilePasswordChecks();
void discardLoginPreparation();

// ---- after login ----------------------------------------------------------------
// Windows shown between the login and the main window (backup, reminders), in the
// order of registration. `order` sorts them (lower first; equal orders keep the
// order of registration): backup uses 100, reminders 200.
using AfterLoginStep = std::function<void(QWidget *parent)>;
void addAfterLoginStep(int order, AfterLoginStep step);
void runAfterLoginSteps(QWidget *parent);

// ---- new data file ----------------------------------------------------------------
// The rows every new data file starts with (the cash account, the starter account
// groups), written by the areas that own those tables. Run, in the order of
// registration, inside the transaction that makes a new data file's first rows; a
// step adds only what the file lacks.
using NewDataFileStep = std::function<void(db::Connection &cnn)>;
void addNewDataFileStep(NewDataFileStep step);
void runNewDataFileSteps(db::Connection &cnn);

// ---- main window ----------------------------------------------------------------
// Lists filled into the menu at the main window's load: one item per type, member 0
// taking the first type; with no types the design member stays ("MVCH", "NOTICE").
struct TypeMenuEntry {
    QString caption;
    QString tag; // the item's Tag before rights are applied (the type's number)
    // The item's index in the rights tables: the type's own number, so that a type
    // added or renamed moves no operator's rights to another type; below 0, the
    // item's place in the list.
    int rightsIndex = -1;
};
using TypeMenuFill = std::function<std::vector<TypeMenuEntry>()>;
// Runs the clicked item: its caption and its Tag (rights appended by the rights hook).
using TypeMenuOpen = std::function<void(const QString &caption, const QString &tag)>;
// arrayName: "MVCH" (voucher types) or "MNOTICE" (notice types).
void setTypeMenu(const QString &arrayName, TypeMenuFill fill, TypeMenuOpen open);
TypeMenuFill typeMenuFill(const QString &arrayName);
TypeMenuOpen typeMenuOpen(const QString &arrayName);
// A type was saved, renamed or deleted: the running main window builds the list again
// (with the operator's rights) at once. The main window installs the handler; without
// one nothing happens.
using TypeMenuChanged = std::function<void(const QString &arrayName)>;
void setTypeMenuChangedHandler(TypeMenuChanged handler);
void typeMenuChanged(const QString &arrayName);

// Run by the main window's load after the type lists are built and before the window
// is shown, with the main window (its menu actions carry the properties described in
// common/MenuTree.h): the operator's rights go into the items here.
using MainWindowHook = std::function<void(QWidget *mainWindow)>;
void addMenuHook(MainWindowHook hook);
void runMenuHooks(QWidget *mainWindow);

// Run first by the main window's unload, before the data connection is closed (the
// report-formula library closes its own connection here).
using ShutdownHook = std::function<void()>;
void addShutdownHook(ShutdownHook hook);
void runShutdownHooks();

// ---- data files -----------------------------------------------------------------
// Steps run on every data file that the program creates (the organisation master,
// after the new file's first rows) or opens (common::OpenDataFile, once the data
// connection is open), with that file's connection: each area adds here the rows that
// every data file must hold (the printable forms and their default print styles,
// output/PrintableForms.h). A step adds only what is missing, in a transaction of its
// own, and never changes a row that exists, but through a one-time change of the data
// file (common/OneTimeChanges.h), which runs once in its life. A step that throws does
// not stop the opening or the creation (a read-only data file, another desktop adding
// the same rows first): the others still run, and the failures come back as texts.
using DataFileStep = std::function<void(db::Connection &dataFile)>;
void addDataFileStep(DataFileStep step);
QStringList runDataFileSteps(db::Connection &dataFile);

// ---- rights ---------------------------------------------------------------------
// May the operator use the menu entry (control name, rights index)? Asked by the
// toolbar, the utility task picker and anything else that reaches a menu entry's
// screen without the menu. Without a registered check everything is allowed.
using RightsCheck = std::function<bool(const QString &controlName, int index)>;
void setRightsCheck(RightsCheck check);
bool mayUse(const QString &controlName, int index);

// Asks for the login of an operator of group 1 (the administrators) in the data file
// open on `dataFile`; true when given. The organisation master asks it before an
// organisation is changed or deleted. Without a registered one the shell uses its
// own small login window against the Operator table.
using AdministratorLogin = std::function<bool(QWidget *parent, db::Connection &dataFile)>;
void setAdministratorLogin(AdministratorLogin login);
AdministratorLogin administratorLogin();

// ---- front-picture panel ----------------------------------------------------------
// The document screens that start a new document from the menu (admission, demand
// bills, fee receipts, discounts, vouchers, purchase, sale, salary) live inside the
// main window's front-picture panel: put at its top-left corner in their own size,
// shown and brought to the front, lying over the picture. Several can be inside at
// once; the panel neither arranges nor closes them. The main window registers the
// host at its load and removes it at its unload.
// The host takes the screen (it is deleted when it closes) and answers true; false
// when there is no main window (tests, or before the load): the caller then shows
// the screen on its own.
using DocumentHost = std::function<bool(QWidget *screen)>;
void setDocumentHost(DocumentHost host);
bool hostDocumentScreen(QWidget *screen);

// ---- assistant character ----------------------------------------------------------
// The animated character beside a progress window. The shell registers its own
// widget at start-up; without one the calls do nothing.
using ShowAssistant = std::function<void(int character, int animation, QWidget *window, int position)>;
using HideAssistant = std::function<void()>;
void setAssistant(ShowAssistant show, HideAssistant hide);
void showAssistantCharacter(int character, int animation, QWidget *window, int position);
void hideAssistantCharacter();

// Back to no hooks at all (tests).
void resetAll();

} // namespace raridi::common::hooks
