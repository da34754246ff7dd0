/*
 * Reads which rights are withheld from an operator, keeps the result in one shared OperatorRights
 * object, and applies it to the main menu. ApplyMenuRights drives the path: the operator's row and
 * the withheld rows come from the database, load() turns them into rights texts and a set of
 * hidden entries, and the same rows are then written onto the menu's actions. A failed read or an
 * unknown operator ends in failClosed(), which refuses everything. The menu's original state is
 * saved on the actions themselves, so the rights can be applied again from a clean start.
 */
#include "users/Rights.h"

#include "common/AppState.h"
#include "common/MenuTree.h"
#include "db/Connection.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QWidget>
#include <optional>

namespace raridi::users {

using common::MenuTree;
using common::MenuItemDef;

namespace {

const QString kRightNames[] = {QStringLiteral("Entry"), QStringLiteral("Modify"), QStringLiteral("Delete"),
                               QStringLiteral("Print")};

bool isRightName(const QString &name)
{
    // The comparison is exact, case included. A name that fails here is taken by load() as a row
    // that hides the whole entry, not as a single right.
    for (const QString &r : kRightNames)
        if (name == r)
            return true;
    return false;
}

// The menu data entry of a control name and index: the entry itself, or for a member
// that the main window adds to a type list at start-up, the list's member 0.
const MenuItemDef *menuDef(const QString &controlName, int index, bool *addedMember = nullptr)
{
    if (addedMember)
        *addedMember = false;
    if (const MenuItemDef *d = MenuTree::item(controlName, index))
        return d;
    const MenuItemDef *first = MenuTree::item(controlName, 0);
    // Example: index 5 of a type list has no entry in the menu data, so member 0 stands in for it
    // and addedMember becomes true. Index 0 was already tried above, hence index > 0.
    if (first && (first->flags & common::MenuTypeList) && index > 0) {
        if (addedMember)
            *addedMember = true;
        return first;
    }
    return nullptr;
}

} // namespace

bool rightsHideEntry(const QString &rightsText)
{
    // Order and extra names do not matter: "Delete,Entry,Print,Modify" hides the entry,
    // "Entry,Delete,Print" does not.
    return rightsText.contains(QLatin1String("Entry")) && rightsText.contains(QLatin1String("Modify"))
           && rightsText.contains(QLatin1String("Delete"));
}

// ---- reading -----------------------------------------------------------------------------

OperatorSettings readOperatorSettings(db::Connection &cnn, const QString &userName)
{
    OperatorSettings s;
    // Should several rows match the name, the one with the lowest Sno is taken, since only the
    // first row is read.
    auto rs = cnn.query(QStringLiteral("SELECT * FROM Operator WHERE upper(trim(UserName)) = upper(?) ORDER BY Sno"),
                        {userName.trimmed()});
    // No row leaves found at false. The caller must test it, because the other fields then hold
    // plain defaults that look like an operator without restrictions.
    if (!rs.next())
        return s;
    s.found = true;
    s.sno = rs.integer("Sno");
    s.userName = rs.text("UserName");
    s.group = int(rs.integer("group"));
    s.lastModify = rs.integer("Lastmodify") == 1;
    s.viewRecords = rs.integer("ViewRecords") == 1;
    s.noMasterCreation = rs.integer("Nomastercreation") == 1;
    s.disableQuickToolbar = rs.integer("disableQuicktoolbar") == 1;
    s.disableHiddenKeys = rs.integer("disablehiddenkeys") == 1;
    s.empInDaybook = rs.integer("Empindbook") == 1;
    s.mrtStartNo = rs.isNull("MRTStartno") ? QString() : rs.text("MRTStartno");
    s.adjPrefix = rs.isNull("MAdjprefix") ? QString() : rs.text("MAdjprefix");
    return s;
}

std::vector<WithheldRight> readWithheldRights(db::Connection &cnn, const QString &userName)
{
    const QString form = QString::fromLatin1(common::kMainFormName);
    // Type keeps the two halves of the union apart, so a right withheld by both the group and the
    // operator arrives as two rows. A rights text can therefore hold a name twice, which does not
    // matter to code that only asks whether the name is in it.
    auto rs = cnn.query(QStringLiteral(
                            "SELECT '1' AS Type, g.MenuName AS MenuName, g.MenuIndex AS MenuIndex, g.RightName AS RightName "
                            "FROM OperatorGroupRight g, Operator o "
                            "WHERE upper(trim(o.UserName)) = upper(?) AND g.Sno = o.[group] AND trim(g.Formname) = ? "
                            "UNION "
                            "SELECT '2' AS Type, r.MenuName AS MenuName, r.MenuIndex AS MenuIndex, r.RightName AS RightName "
                            "FROM OperatorRight r, Operator o "
                            "WHERE upper(trim(o.UserName)) = upper(?) AND r.Sno = o.Sno AND trim(r.Formname) = ? "
                            "ORDER BY MenuName"),
                        {userName.trimmed(), form, userName.trimmed(), form});
    std::vector<WithheldRight> out;
    while (rs.next())
        out.push_back({int(rs.integer("Type")), rs.text("MenuName"), int(rs.integer("MenuIndex")),
                       rs.text("RightName")});
    return out;
}

bool withholdsAtLeast(const std::vector<WithheldRight> &target, const std::vector<WithheldRight> &floor)
{
    // Both sets are read as the start-up reads an operator's rows; the group only
    // decides the Services menu, which is not at stake here.
    OperatorSettings op;
    op.found = true;
    op.group = 1;
    // Local objects, separate from current(): load() fills them without touching the logged-in
    // operator's rights or the quick-add permission.
    OperatorRights t, f;
    t.load(op, target);
    f.load(op, floor);
    for (const WithheldRight &r : floor) {
        if (!menuDef(r.menuName, r.menuIndex))
            continue;
        // A hidden entry withholds everything, so the target meets any row of the floor here.
        if (t.isHidden(r.menuName, r.menuIndex))
            continue;
        // The floor hides the entry while the target still shows it; no set of single rights makes
        // up for that.
        if (f.isHidden(r.menuName, r.menuIndex))
            return false;
        // Names are compared one by one. With a floor of "Entry,Print" and a target of "Entry",
        // Print is not found and the answer is false; a target of "Print,Entry,Modify" passes.
        const QString have = t.rightsText(r.menuName, r.menuIndex);
        const QStringList need = f.rightsText(r.menuName, r.menuIndex).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &right : need)
            if (!have.split(QLatin1Char(',')).contains(right))
                return false;
    }
    return true;
}

namespace {

// Every quick-add ("+") of every screen asks this before its window opens.
void installQuickAddPermission()
{
    ui::setQuickAddPermission([](bool explain) {
        // The empty key ties the question to no particular menu entry. With explain false the
        // caller gets the answer without a message box.
        if (hasRight(QString(), Role::QuickAdd))
            return true;
        if (explain)
            ui::Msg::information(refusalText(Role::QuickAdd));
        return false;
    });
}

} // namespace

bool printRightOffered(const QString &menuKey)
{
    QString name;
    int index = 0;
    // Each later step needs a valid name and index, so a text that is no key ends here with false.
    if (!MenuTree::parseKey(menuKey, &name, &index))
        return false;
    const MenuItemDef *d = menuDef(name, index);
    return d && d->kind == common::MenuKind::Command && common::offersPrintRight(d->helpContextId);
}

// ---- the operator's rights -----------------------------------------------------------------

OperatorRights &OperatorRights::current()
{
    // Created at first use and shared by the whole process, in the state NotLoaded until load() or
    // setFailed() is called.
    static OperatorRights r;
    return r;
}

QString OperatorRights::key(const QString &controlName, int index)
{
    // Blanks around the name and its case are dropped so that names from database rows meet those
    // of the menu data: " mnuMreceipt " with index 3 becomes "mnumreceipt|3". Both containers must
    // be read and written through this function.
    return controlName.trimmed().toLower() + QLatin1Char('|') + QString::number(index);
}

QString OperatorRights::rightsText(const QString &controlName, int index) const
{
    return texts_.value(key(controlName, index));
}

bool OperatorRights::isHidden(const QString &controlName, int index) const
{
    // The entry's own key is tested before the menu data, so an entry in the hidden set counts as
    // hidden even when the menu data does not know it.
    if (hidden_.contains(key(controlName, index)))
        return true;
    const MenuItemDef *d = menuDef(controlName, index);
    if (!d)
        return false;
    // An added member hangs where member 0 hangs (member 0 itself is its sibling).
    int pos = d->parent;
    const auto &items = MenuTree::items();
    // Climbs from parent to parent until a position below 0, which marks the top of the menu. One
    // hidden menu on the way hides everything beneath it.
    while (pos >= 0) {
        const MenuItemDef &p = items[size_t(pos)];
        if (hidden_.contains(key(p.controlName, p.rightsIndex())))
            return true;
        pos = p.parent;
    }
    return false;
}

bool OperatorRights::mayUse(const QString &controlName, int index) const
{
    switch (status_) {
    case Status::NotLoaded:
        return true;
    case Status::Failed:
        return false;
    case Status::Loaded:
        break;
    }
    // Only hiding counts here. An entry from which just Print or Delete is withheld may still be
    // opened.
    return !isHidden(controlName, index);
}

void OperatorRights::load(const OperatorSettings &op, const std::vector<WithheldRight> &rows)
{
    // Everything from an earlier load goes first, since the loop below appends to the texts and
    // would otherwise pile up old and new rights.
    texts_.clear();
    hidden_.clear();
    settings_ = op;
    QString lastKey;
    std::optional<int> kind;
    for (const WithheldRight &r : rows) {
        const QString k = key(r.menuName, r.menuIndex);
        // The cached lookup only saves work. Rows of one entry that do not follow each other cause
        // another lookup but hide the same entries.
        if (k != lastKey) {
            const MenuItemDef *d = menuDef(r.menuName, r.menuIndex);
            // An empty kind means that the menu has no such entry; its rows are skipped, not
            // treated as an error.
            kind = d ? std::optional<int>(d->helpContextId) : std::nullopt;
            lastKey = k;
        }
        if (!kind)
            continue;
        // Below 1 the entry has no single rights to withhold, so any row hides it, whatever its
        // right name.
        if (*kind < 1) {
            hidden_.insert(k);
            continue;
        }
        if (isRightName(r.rightName)) {
            QString &text = texts_[k];
            text = text.isEmpty() ? r.rightName : text + QLatin1Char(',') + r.rightName;
        } else {
            hidden_.insert(k);
        }
        // Asked after each row because the rights arrive one at a time: after "Entry" and "Modify"
        // the entry is still open, and "Delete" as the third row hides it.
        if (rightsHideEntry(texts_.value(k)))
            hidden_.insert(k);
    }
    // The data-wiping tools of Services are the administrator's alone: operators of
    // group 1 see them, every other operator has them hidden.
    if (op.group != 1)
        hidden_.insert(key(QStringLiteral("mnuservices"), 0));
    status_ = Status::Loaded;
    // Only the shared object may install the permission; the temporary ones in withholdsAtLeast()
    // must leave the program's state alone.
    if (this == &current())
        installQuickAddPermission();
}

void OperatorRights::setFailed()
{
    texts_.clear();
    hidden_.clear();
    settings_ = {};
    // The status alone makes mayUse() refuse. The emptied texts and hidden set must not be read as
    // "nothing withheld" without looking at it.
    status_ = Status::Failed;
    if (this == &current())
        installQuickAddPermission();
}

void OperatorRights::reset()
{
    texts_.clear();
    hidden_.clear();
    settings_ = {};
    status_ = Status::NotLoaded;
}

// ---- the main menu ---------------------------------------------------------------------

namespace {

// The menu's state before the rights were first applied, kept on each action so that
// a reload can start from it.
void rememberDesignState(QWidget *mainWindow)
{
    for (QAction *a : common::menu::actions(mainWindow)) {
        // An action is saved once. Saving it again after rights were applied would turn hidden
        // entries and withheld rights into its design state, and no reload could bring them back.
        if (a->property("designSaved").toBool())
            continue;
        a->setProperty("designSaved", true);
        a->setProperty("designVisible", a->isVisible());
        a->setProperty("designEnabled", a->isEnabled());
        a->setProperty("designTag", common::menu::tag(a));
    }
}

void restoreDesignState(QWidget *mainWindow)
{
    for (QAction *a : common::menu::actions(mainWindow)) {
        // Actions that were never saved, such as those of a newly built type list, still carry
        // their own state and are left alone.
        if (!a->property("designSaved").toBool())
            continue;
        a->setVisible(a->property("designVisible").toBool());
        a->setEnabled(a->property("designEnabled").toBool());
        common::menu::setTag(a, a->property("designTag").toString());
    }
}

void failClosed(QWidget *mainWindow, const QString &why)
{
    // Comes before the message box, so that rights checks made while the box is open are already
    // refused.
    OperatorRights::current().setFailed();
    if (mainWindow) {
        for (QAction *a : common::menu::actions(mainWindow))
            if (a->property("menuPos").toInt() >= 0) {
                const int pos = a->property("menuPos").toInt();
                if (pos < int(MenuTree::items().size()) && MenuTree::items()[size_t(pos)].level == 0)
                    common::menu::hide(a);
            }
    }
    ui::Msg::error(QStringLiteral("The Operator's Rights Could Not Be Read !!!\r") + why
                   + QStringLiteral("\rThe Program Will Close."));
    // Queued, so the window closes only once control is back in the event loop and not in the
    // middle of its own loading.
    if (mainWindow)
        QMetaObject::invokeMethod(mainWindow, "close", Qt::QueuedConnection);
}

void setHiddenControl(QWidget *mainWindow, const char *name, bool ticked)
{
    if (auto *c = mainWindow->findChild<QCheckBox *>(QString::fromLatin1(name)))
        c->setChecked(ticked);
}

} // namespace

void ApplyMenuRights(const QString &userName, QWidget *mainWindow, db::Connection &cnn)
{
    OperatorSettings op;
    std::vector<WithheldRight> rows;
    // Both reads finish before any state changes, so an error in the second one cannot leave the
    // operator's settings loaded without the withheld rows.
    try {
        op = readOperatorSettings(cnn, userName);
        rows = readWithheldRights(cnn, userName);
    } catch (const db::Error &e) {
        failClosed(mainWindow, e.message());
        return;
    }
    // An unknown name is handled like a failed read. Going on would load an empty list of withheld
    // rows, which means full rights.
    if (!op.found) {
        failClosed(mainWindow, QStringLiteral("No operator is named \"") + userName.trimmed() + QStringLiteral("\"."));
        return;
    }
    OperatorRights &state = OperatorRights::current();
    state.load(op, rows);
    // The rights are in force even without a window; only the work on the menu is left out.
    if (!mainWindow)
        return;
    // Applied again (a type list built anew): from the design state, so that no right
    // is appended twice to an item's Tag.
    restoreDesignState(mainWindow);
    // Must follow the restore. Known actions are back in their design state and are skipped, and
    // actions seen for the first time are saved before a right touches them.
    rememberDesignState(mainWindow);

    // The rows of one entry come together (ordered by MenuName): the entry is looked
    // up once per change of key.
    QString lastKey;
    QAction *item = nullptr;
    for (const WithheldRight &r : rows) {
        const QString k = r.menuName.trimmed().toUpper() + QStringLiteral("|:|") + QString::number(r.menuIndex);
        if (k != lastKey) {
            item = common::menu::find(mainWindow, r.menuName, r.menuIndex);
            lastKey = k;
        }
        if (!item)
            continue;
        // From here the loop makes the same decisions as OperatorRights::load(), but on the menu's
        // actions. The two must change together, or the menu would show entries that mayUse()
        // refuses, or the reverse.
        if (item->property("helpContextId").toInt() < 1) {
            common::menu::hide(item);
            continue;
        }
        if (isRightName(r.rightName)) {
            // Appends to whatever the Tag holds: an empty Tag becomes "Entry", and a following
            // "Delete" makes it "Entry,Delete".
            const QString tag = common::menu::tag(item);
            common::menu::setTag(item, tag.isEmpty() ? r.rightName : tag + QLatin1Char(',') + r.rightName);
        } else {
            common::menu::hide(item);
        }
        if (rightsHideEntry(common::menu::tag(item)))
            common::menu::hide(item);
    }

    setHiddenControl(mainWindow, "ChkdisableQuicktoolbar", op.disableQuickToolbar);
    setHiddenControl(mainWindow, "Chkdisablehiddenkeys", op.disableHiddenKeys);
    setHiddenControl(mainWindow, "Chkempindaybook", op.empInDaybook);
    if (auto *t = mainWindow->findChild<QLineEdit *>(QStringLiteral("TxtRcpstartno")))
        t->setText(op.mrtStartNo);
    // Unlike the start number above, an empty prefix is not written and the text already in the
    // box stays.
    if (auto *t = mainWindow->findChild<QLineEdit *>(QStringLiteral("TxtAdjprefix")); t && !op.adjPrefix.isEmpty())
        t->setText(op.adjPrefix);
    // Shows on the menu what load() has put into the hidden set for operators outside group 1.
    if (op.group != 1)
        if (QAction *services = common::menu::find(mainWindow, QStringLiteral("mnuservices"), 0))
            services->setVisible(false);
}

void ReloadMenuRights(QWidget *mainWindow, db::Connection &cnn)
{
    if (!mainWindow)
        return;
    restoreDesignState(mainWindow);
    // ApplyMenuRights skips an empty prefix, so without this a prefix that was removed from the
    // operator would stay in the box.
    if (auto *t = mainWindow->findChild<QLineEdit *>(QStringLiteral("TxtAdjprefix")))
        t->clear();
    ApplyMenuRights(common::app().currentUser, mainWindow, cnn);
}

} // namespace raridi::users
