#pragma once
// The operator's rights: read once when the main window loads, applied to the main
// menu, to the buttons of every screen, to the record keys of number boxes, and
// checked again by every save, modify, delete and print action.
//
// Rights are stored as exceptions: each OperatorRight / OperatorGroupRight row
// withholds one right of one menu entry (control name + index). An entry's rights
// text is the names of its withheld rights ("Entry", "Modify", "Delete", "Print")
// joined by ",".
//
// Screens:
//   ui.Command2 is the Accept button ("&Accept" / "&Modify"), Command3 Delete ...
//   registerButtonRole(ui.Command2, Role::Save);
//   registerButtonRole(ui.Command3, Role::Delete);
//   registerButtonRole(ui.Command5, Role::Print);
//   registerButtonRole(ui.Command9, Role::QuickAdd);    // a "+" quick-add button
//   ApplyFormRights(this, "mnuMreceipt(3)");           // after the screen is shown
// Logic modules, before they act:
//   if (!checkRight("mnuMreceipt(3)", Role::Save)) return;   // says why itself
// A screen that knows its key from ApplyFormRights can ask checkFormRight(this, ...).
//
// Before anyone has logged in in this process (tests of other areas, tools run
// without the program) nothing is withheld. When the rights could not be read at the
// main window's load, everything is refused and the main window closes.

#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

class QWidget;

namespace raridi::db {
class Connection;
}

namespace raridi::users {

enum class Role {
    Save,          // the Accept button / creating a record: the Entry right
    Entry = Save,
    Modify,        // changing a stored record
    Delete,
    Print,         // print and print preview
    Browse,        // a browse or blank-caption button: Entry
    QuickAdd,      // a quick-add ("+") button: Entry, and not barred by "No Master Creation"
    Ok,            // an Ok button: enabled after look-ups unless its own Tag withholds Entry/Modify
    Grid,          // an editable grid, as Ok
    Open,          // reaching the screen at all
};

// The operator fields that rights and start-up read.
struct OperatorSettings {
    bool found = false;
    qint64 sno = 0;
    QString userName;
    int group = 0;
    bool lastModify = false;
    bool viewRecords = false;
    bool noMasterCreation = false;
    bool disableQuickToolbar = false;
    bool disableHiddenKeys = false;
    bool empInDaybook = false;
    QString mrtStartNo;   // as text; empty when NULL
    QString adjPrefix;    // empty when NULL
};

// The Operator row of the trimmed name (case ignored). Throws db::Error.
OperatorSettings readOperatorSettings(db::Connection &cnn, const QString &userName);

// One withheld right as the start-up reads it.
struct WithheldRight {
    int type = 0;          // 1 the group's, 2 the operator's own
    QString menuName;
    int menuIndex = 0;
    QString rightName;
};
// The union of the group's and the operator's own rows for the main window, ordered
// by MenuName. Throws db::Error.
std::vector<WithheldRight> readWithheldRights(db::Connection &cnn, const QString &userName);

// Whether the rows `target` withhold at least what the rows `floor` withhold: every
// entry that the floor hides (itself or through a menu above it) the target hides,
// and every right that the floor withholds from an entry the target withholds too or
// hides the entry. Rows of entries that the menu no longer has count for neither.
bool withholdsAtLeast(const std::vector<WithheldRight> &target, const std::vector<WithheldRight> &floor);

// Whether an entry's rights text hides the entry: Entry, Modify and Delete all withheld
// (Print plays no part). A hidden entry withholds every right of its screens, Print
// included, however they are reached; the rights tree shows its Print node so.
bool rightsHideEntry(const QString &rightsText);

// The rights of the operator who logged in, as the start-up left them.
class OperatorRights {
public:
    enum class Status { NotLoaded, Loaded, Failed };

    static OperatorRights &current();

    Status status() const { return status_; }
    const OperatorSettings &settings() const { return settings_; }
    // The rights text of an entry (empty: nothing withheld).
    QString rightsText(const QString &controlName, int index) const;
    // Hidden by the rights, itself or through a menu above it.
    bool isHidden(const QString &controlName, int index) const;
    // Whether the operator may use the entry (NotLoaded: yes; Failed: no).
    bool mayUse(const QString &controlName, int index) const;
    // The operator belongs to group 1, the administrators.
    bool isAdministrator() const { return status_ == Status::Loaded && settings_.group == 1; }

    // Computes the rights from the rows (as ApplyMenuRights does, without a window).
    void load(const OperatorSettings &op, const std::vector<WithheldRight> &rows);
    void setFailed();
    void reset(); // back to NotLoaded (tests, a new login)

private:
    static QString key(const QString &controlName, int index);
    Status status_ = Status::NotLoaded;
    OperatorSettings settings_;
    QHash<QString, QString> texts_;
    QSet<QString> hidden_;
};

// The main window's load: reads the rights of `userName`, writes each withheld
// entry's rights text into its action's "Tag", hides the entries the operator may
// not use, copies the operator's settings into the main window's hidden controls and
// hides "Ser&vices" from operators in a group. When the rights cannot be read it says
// so, hides every menu and closes the main window (nothing is allowed then).
void ApplyMenuRights(const QString &userName, QWidget *mainWindow, db::Connection &cnn);
// The same again on a main window that has had it (after rights were saved): the
// menu goes back to its state before the first application, then the rights are
// read and applied anew. Open screens stay open.
void ReloadMenuRights(QWidget *mainWindow, db::Connection &cnn);

// ---- screens -------------------------------------------------------------------------

// Marks a control as governed by the rights (kept in its "rightsRole" property).
void registerButtonRole(QWidget *control, Role role);
// The role registered on a control, if any.
bool buttonRole(const QWidget *control, Role *role);

// At a screen's opening, with the key of the menu entry that owns it
// ("mnuMreceipt(3)"): governed buttons take the entry's rights text into their "Tag"
// and are enabled or disabled by it; quick-add buttons are disabled when the operator
// has "No Master Creation". The key is kept on the screen for checkFormRight().
void ApplyFormRights(QWidget *form, const QString &menuKey);
// The same with a rights text given directly (a voucher-type entry's Tag).
void ApplyFormRightsByMenuTag(QWidget *form, const QString &rightsText, const QString &menuKey = {});
// After every record look-up: governed buttons are enabled or disabled by their own
// kept Tag; Delete buttons are left as the opening set them.
void ApplyRightsToFormControls(QWidget *form);
// A navigation key of a number box: the key, or 0 when the operator may not use it.
int CheckRecordAccessRight(QWidget *form, int key);
// The latest-date rule of record stepping.
bool IsWithinLastModifyPeriod(const QString &userName, const QString &table, const QString &dateField,
                              const QString &recordDate, db::Connection &cnn);
// Letters, digits, ".", Backspace and Enter pass; any other key becomes 0.
int FilterNameKey(int &key);

// The menu key ApplyFormRights left on the screen (or one of its parents); empty.
QString formMenuKey(const QWidget *form);

// ---- actions ---------------------------------------------------------------------------

// Whether the operator may do `role` on the screen of the menu entry `menuKey`
// ("<controlName>(<index>)"). A key that names no entry withholds nothing, except for
// Print: a print, preview, export or save asks the Print right of an entry whose rights
// tree node has one (printRightOffered), and is refused, whoever asks, under any other
// key, so that a register bound to an entry without a Print node can never print
// unchecked (the fault is written to the program's log with the key). An empty key (a
// screen opened without one) withholds nothing.
bool hasRight(const QString &menuKey, Role role);
// Whether the rights tree gives the entry that `menuKey` names a Print node (a member
// that the main window adds to a type list counts as its list's member 0). False for
// a text that is no key or names no entry.
bool printRightOffered(const QString &menuKey);
// The same, saying why when it refuses (an information box).
bool checkRight(const QString &menuKey, Role role);
// checkRight with the key ApplyFormRights left on the screen; a screen opened
// without one withholds nothing, except that a quick-add stays barred by "No Master
// Creation".
bool checkFormRight(const QWidget *form, Role role);
// The refusal text for a role.
QString refusalText(Role role);

} // namespace raridi::users
