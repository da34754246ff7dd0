// Rights on screens and on actions.

#include "users/Rights.h"

#include "common/AppState.h"
#include "common/MenuTree.h"
#include "db/Connection.h"
#include "ui/EntryMode.h"
#include "ui/Msg.h"

#include <QAbstractButton>
#include <QWidget>
#include <optional>

namespace raridi::users {

namespace {

// These dynamic properties carry the state between calls: the role sits on each governed control
// as an int, the menu key on the form, and the Tag on a control keeps the rights text given at
// opening for the later passes.
const char *const kRoleProperty = "rightsRole";
const char *const kMenuKeyProperty = "rightsMenuKey";
const char *const kTagProperty = "Tag";

// A rights text names what is withheld, not what is granted: "Entry,Delete" bars new records and
// deletion but leaves Modify and Print open, and an empty text bars nothing. The match is
// case-sensitive.
bool contains(const QString &text, const char *right) { return text.contains(QLatin1String(right)); }

// The Accept button saves a stored record: it is then governed by Modify instead of
// Entry. A screen that keeps its mode says so on the button; another one's button reads
// "&Modify" while a stored record is shown.
bool showsModify(const QWidget *w)
{
    const auto *b = qobject_cast<const QAbstractButton *>(w);
    if (!b)
        return false;
    if (const auto mode = ui::buttonEntryMode(b))
        return *mode == ui::EntryMode::Stored;
    // The shortcut mark has to go before the comparison: "&Modify" becomes "MODIFY" and matches,
    // while with the ampersand left in it would not start with the word.
    QString caption = b->text();
    caption.remove(QLatin1Char('&'));
    return caption.trimmed().toUpper().startsWith(QLatin1String("MODIFY"));
}

// Collects the descendants of the form, at any depth, that carry a role at the moment of the call.
// The form itself is not looked at, and a control registered afterwards is only met by the next
// pass.
std::vector<std::pair<QWidget *, Role>> governedControls(QWidget *form)
{
    std::vector<std::pair<QWidget *, Role>> out;
    if (!form)
        return out;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        Role r;
        if (buttonRole(w, &r))
            out.emplace_back(w, r);
    }
    return out;
}

// The logged-in operator's row, read afresh (NotLoaded: nothing read, nothing barred).
std::optional<OperatorSettings> freshOperator()
{
    // A closed connection, a missing row and a failed read all end as an empty result, so the
    // callers decide how strict to be; those here take it as barred.
    try {
        auto &cnn = common::Cnn();
        if (!cnn.isOpen())
            return std::nullopt;
        OperatorSettings s = readOperatorSettings(cnn, common::app().currentUser);
        if (!s.found)
            return std::nullopt;
        return s;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Quick-add barred: "No Master Creation", or the operator's row cannot be read.
bool quickAddBarred()
{
    // Before a login there is no operator whose row could bar anything; after a failed load the
    // answer is the strict one, without another read.
    switch (OperatorRights::current().status()) {
    case OperatorRights::Status::NotLoaded:
        return false;
    case OperatorRights::Status::Failed:
        return true;
    case OperatorRights::Status::Loaded:
        break;
    }
    const auto op = freshOperator();
    return !op || op->noMasterCreation;
}

// Turns a menu key into the text of withheld rights. A key that does not parse gives an empty
// text, which withholds nothing by itself.
QString rightsTextOfKey(const QString &menuKey)
{
    QString name;
    int index = 0;
    if (!common::MenuTree::parseKey(menuKey, &name, &index))
        return {};
    // An entry the operator may not use at all withholds every right of its screens,
    // however they are reached.
    if (OperatorRights::current().status() == OperatorRights::Status::Loaded
        && OperatorRights::current().isHidden(name, index))
        return QStringLiteral("Entry,Modify,Delete,Print");
    return OperatorRights::current().rightsText(name, index);
}

} // namespace

void registerButtonRole(QWidget *control, Role role)
{
    if (control)
        control->setProperty(kRoleProperty, int(role));
}

bool buttonRole(const QWidget *control, Role *role)
{
    if (!control)
        return false;
    // An unset property reads as an invalid QVariant, which keeps "no role" apart from a role
    // whose number is 0. The output is left untouched in that case.
    const QVariant v = control->property(kRoleProperty);
    if (!v.isValid())
        return false;
    *role = Role(v.toInt());
    return true;
}

// Climbs from the widget through its parents and takes the nearest key, so a button or a page
// inside a screen finds the key its screen was opened under. Empty when no ancestor has one.
QString formMenuKey(const QWidget *form)
{
    for (const QWidget *w = form; w; w = w->parentWidget()) {
        const QVariant v = w->property(kMenuKeyProperty);
        if (v.isValid())
            return v.toString();
    }
    return {};
}

void ApplyFormRights(QWidget *form, const QString &menuKey)
{
    ApplyFormRightsByMenuTag(form, rightsTextOfKey(menuKey), menuKey);
}

void ApplyFormRightsByMenuTag(QWidget *form, const QString &rightsText, const QString &menuKey)
{
    if (!form)
        return;
    // An empty key does not wipe one stored earlier, so formMenuKey goes on finding it.
    if (!menuKey.isEmpty())
        form->setProperty(kMenuKeyProperty, menuKey);
    const bool failed = OperatorRights::current().status() == OperatorRights::Status::Failed;
    // Worked out once ahead of the loop, because it may read the operator's row from the data
    // file.
    const bool barred = quickAddBarred();
    for (auto [w, role] : governedControls(form)) {
        bool enabled = true;
        switch (role) {
        case Role::Save:
            // The text is left on the control because ApplyRightsToFormControls gets no menu key
            // and has only this Tag to go by.
            w->setProperty(kTagProperty, rightsText);
            enabled = !contains(rightsText, showsModify(w) ? "Modify" : "Entry");
            break;
        case Role::Browse:
        case Role::QuickAdd:
            w->setProperty(kTagProperty, rightsText);
            enabled = !contains(rightsText, "Entry");
            break;
        case Role::Modify:
            w->setProperty(kTagProperty, rightsText);
            enabled = !contains(rightsText, "Modify");
            break;
        case Role::Delete:
            w->setProperty(kTagProperty, rightsText);
            enabled = !contains(rightsText, "Delete");
            break;
        case Role::Print:
            w->setProperty(kTagProperty, rightsText);
            enabled = !contains(rightsText, "Print");
            break;
        case Role::Ok:
        case Role::Grid:
        case Role::Open:
            if (failed)
                w->setEnabled(false);
            continue; // neither tagged nor changed at opening
        }
        if (role == Role::QuickAdd && barred)
            enabled = false;
        // This enables as well as disables: a control the screen had switched off itself comes
        // back on when its right is not withheld, so a screen's own disabling belongs after this
        // call.
        w->setEnabled(enabled && !failed);
    }
}

// Repeats the decision from the Tags while a screen is in use, for instance when it passes from a
// new record to a stored one. It needs an earlier ApplyFormRightsByMenuTag, since a control
// without a Tag counts as having nothing withheld.
void ApplyRightsToFormControls(QWidget *form)
{
    const bool failed = OperatorRights::current().status() == OperatorRights::Status::Failed;
    const bool barred = quickAddBarred();
    for (auto [w, role] : governedControls(form)) {
        const QString tag = w->property(kTagProperty).toString();
        bool enabled = true;
        switch (role) {
        case Role::Save:
            // The button's mode is looked at again on each pass. With the text "Modify" the Accept
            // button is enabled for a new record and goes off once a stored one is shown.
            enabled = !contains(tag, showsModify(w) ? "Modify" : "Entry");
            break;
        case Role::Modify:
            enabled = !contains(tag, "Modify");
            break;
        case Role::Print:
            enabled = !contains(tag, "Print");
            break;
        case Role::Ok:
        case Role::Browse:
        case Role::QuickAdd:
        case Role::Grid:
            // Either word is enough here, whereas the opening looks at Entry alone for Browse and
            // QuickAdd: with the text "Modify" they open enabled and are switched off by this
            // pass.
            enabled = !contains(tag, "Entry") && !contains(tag, "Modify");
            break;
        case Role::Delete:
        case Role::Open:
            continue; // as the opening left it
        }
        if (role == Role::QuickAdd && barred)
            enabled = false;
        w->setEnabled(enabled && !failed);
    }
}

// Returns the key to act on, or 0 when the operator's rights swallow it. The caller has to go on
// with the returned value, as the parameter is a copy.
int CheckRecordAccessRight(QWidget *form, int key)
{
    const auto status = OperatorRights::current().status();
    QString text;
    // The opening writes one and the same text on controls of these three roles, so it does not
    // matter which of them is read last.
    for (auto [w, role] : governedControls(form))
        if (role == Role::Save || role == Role::Modify || role == Role::Delete)
            text = w->property(kTagProperty).toString();
    // Before anyone has logged in there is no operator row to read: only the
    // screen's own rights text counts.
    bool viewRecords = true;
    bool lastModify = false;
    if (status != OperatorRights::Status::NotLoaded) {
        std::optional<OperatorSettings> op;
        if (status == OperatorRights::Status::Loaded)
            op = freshOperator();
        // An operator row that cannot be read counts as: no browsing of previous
        // records, latest date only.
        viewRecords = op && op->viewRecords;
        lastModify = !op || op->lastModify;
    }
    const bool browseKey = key == 33 || key == 34 || key == 113 || key == 38 || key == 40;
    // Both conditions are needed: an operator without viewRecords who may still modify gets key 33
    // back unchanged, and only with "Modify" withheld too does it become 0.
    if (!viewRecords && contains(text, "Modify") && browseKey)
        key = 0;
    if (lastModify && key == 113)
        key = 0;
    if (contains(text, "Entry") && key == 45)
        key = 0;
    // After a failed load the rule on browsing above still depends on the Tag holding "Modify";
    // this line stops the browsing keys and 45 whatever the Tag says.
    if (status == OperatorRights::Status::Failed && (browseKey || key == 45))
        key = 0;
    return key;
}

// Tells whether the operator may change a record of the given date. Without lastModify any
// non-empty date passes; with it only the latest date in the table does: if that is 31 March, a
// record of 31 March passes and one of 30 March does not. An unknown operator, a blank date or an
// exception gives false.
bool IsWithinLastModifyPeriod(const QString &userName, const QString &table, const QString &dateField,
                              const QString &recordDate, db::Connection &cnn)
{
    try {
        // Table and column names cannot be bound as SQL parameters, so they are put into the text
        // and must be plain identifiers.
        const QVariant latest = cnn.scalar(QStringLiteral("SELECT MAX(%1) AS Mdt FROM %2").arg(dateField, table));
        if (recordDate.trimmed().isEmpty())
            return false;
        const OperatorSettings op = readOperatorSettings(cnn, userName);
        if (!op.found)
            return false;
        if (!op.lastModify)
            return true;
        Date record;
        // The program's own way of writing a date is tried first, then the ISO form.
        if (auto d = Date::tryParse(recordDate.trimmed()))
            record = *d;
        else
            record = Date::fromIso(recordDate.trimmed());
        if (!latest.isValid())
            return false;
        return record == Date::fromIso(latest.toString());
    } catch (const std::exception &) {
        return false;
    }
}

// Changes the caller's key and returns the same value: 'a' stays as it is, while a space becomes 0
// in both places.
int FilterNameKey(int &key)
{
    const bool pass = (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9')
                      || key == '.' || key == 8 || key == 13;
    if (!pass)
        key = 0;
    return key;
}

// ---- actions ---------------------------------------------------------------------------

QString refusalText(Role role)
{
    switch (role) {
    case Role::Save:
        return QStringLiteral("You Have No Right To Enter New Records Here ???");
    case Role::Modify:
        return QStringLiteral("You Have No Right To Modify Records Here ???");
    case Role::Delete:
        return QStringLiteral("You Have No Right To Delete Records Here ???");
    case Role::Print:
        return QStringLiteral("You Have No Right To Print Here ???");
    case Role::QuickAdd:
        return QStringLiteral("You Have No Right To Create Masters Here ???");
    case Role::Browse:
    case Role::Ok:
    case Role::Grid:
        return QStringLiteral("You Have No Right To Change Records Here ???");
    case Role::Open:
        break;
    }
    return QStringLiteral("You Have No Right To Open This Screen ???");
}

// Answers from the rights state alone, without looking at a button. Save therefore means a new
// record here, and code about to change a stored one has to ask for Modify. Under a loaded state,
// a key that does not parse leaves the text empty, so nothing is withheld through it.
bool hasRight(const QString &menuKey, Role role)
{
    // A Print right that no operator can be refused is no right: whatever asks it is
    // refused for every operator, so that the fault shows at once.
    if (role == Role::Print && !menuKey.isEmpty() && !printRightOffered(menuKey)) {
        qWarning("Print asked under \"%s\", which has no Print right in the rights tree", qUtf8Printable(menuKey));
        return false;
    }
    const OperatorRights &state = OperatorRights::current();
    switch (state.status()) {
    case OperatorRights::Status::NotLoaded:
        return true;
    case OperatorRights::Status::Failed:
        return false;
    case OperatorRights::Status::Loaded:
        break;
    }
    QString name;
    int index = 0;
    QString text;
    if (common::MenuTree::parseKey(menuKey, &name, &index)) {
        // Hiding outranks the single rights: even Open, which no word in the text can withhold, is
        // refused for a hidden entry.
        if (state.isHidden(name, index))
            return false;
        text = state.rightsText(name, index);
    }
    switch (role) {
    case Role::Save:
    case Role::Browse:
        return !contains(text, "Entry");
    case Role::Modify:
        return !contains(text, "Modify");
    case Role::Delete:
        return !contains(text, "Delete");
    case Role::Print:
        return !contains(text, "Print");
    case Role::QuickAdd:
        // The Entry test comes first, so the operator's row is read only when the text has not
        // settled the answer.
        return !contains(text, "Entry") && !quickAddBarred();
    case Role::Ok:
    case Role::Grid:
        return !contains(text, "Entry") && !contains(text, "Modify");
    case Role::Open:
        return true;
    }
    return false;
}

// The asking form of hasRight: it shows the refusal itself, so a caller just stops on false and
// shows no message of its own.
bool checkRight(const QString &menuKey, Role role)
{
    if (hasRight(menuKey, role))
        return true;
    QString name;
    int index = 0;
    const bool hidden = common::MenuTree::parseKey(menuKey, &name, &index)
                        && OperatorRights::current().isHidden(name, index);
    // For a hidden entry the message speaks of opening the screen instead of the action, since the
    // whole screen is withheld and not that one right.
    ui::Msg::information(refusalText(hidden ? Role::Open : role));
    return false;
}

bool checkFormRight(const QWidget *form, Role role)
{
    return checkRight(formMenuKey(form), role);
}

} // namespace raridi::users
