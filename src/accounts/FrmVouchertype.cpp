/*
 * Maintains voucher types: a serial number brings up a type, its boxes and group lists are edited,
 * and Accept or Delete writes the change. ShowVoucherTypeRecord loads the type and sets
 * showsSavedType_ and shownStamp_, which entry() later uses to tell a new type from a stored one.
 * The entry type drives the layout through ApplyVoucherEntryType, which enables the credit side,
 * the debit side or both. The two sides are GroupSide members handled by the same code, moving
 * groups between a combo and a list. After a save or delete the Voucher menu and the list are
 * refreshed and the next number is offered.
 */
#include "accounts/FrmVouchertype.h"

#include "common/ReadOrNone.h"
#include "common/StartupHooks.h"
#include "common/AppState.h"
#include "common/Combo.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "masters/FindGridRowByPrefix.h"
#include "masters/ScreenBuilders.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "ui/UnsavedEntry.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace raridi::accounts {

namespace parts = masters::parts;

namespace {

// Builds a combo that can be typed into. Such text need not match any line, so the entry type,
// account and group combos get a check of their own in build().
QComboBox *comboBox(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    // Without this, Enter on a typed text would add it to the list as a new line.
    c->setInsertPolicy(QComboBox::NoInsert);
    // Turns off Qt's own completion, so the text stays exactly as the user typed it until it is
    // matched.
    c->setCompleter(nullptr);
    QPalette p = c->palette();
    p.setColor(QPalette::Base, ui::vbColor(parts::kEntryYellow));
    p.setColor(QPalette::Text, Qt::black);
    c->setPalette(p);
    return c;
}

QListWidget *listBox(QWidget *parent, const QString &name)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(name);
    QPalette p = l->palette();
    p.setColor(QPalette::Base, ui::vbColor(parts::kEntryYellow));
    p.setColor(QPalette::Text, Qt::black);
    l->setPalette(p);
    return l;
}

} // namespace

FrmVouchertype::FrmVouchertype(QWidget *parent) : QWidget(parent)
{
    build();
}

void FrmVouchertype::build()
{
    setObjectName(QStringLiteral("FrmVouchertype"));
    const int width = 13260;
    // The whole window under the school's name band of a maximised main window at 1366x768.
    parts::sizeTw(this, width, 7560);
    setWindowTitle(QString());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    setPalette(pal);
    setAutoFillBackground(true);
    header_ = parts::buildHeader(this, width);
    parts::setHeaderTitle(header_, QStringLiteral("Multi - Voucher Type"));

    const int frameW = 6900;
    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 60, 840, frameW, 2100);
    // Captions, lefts and tops are parallel arrays read by the same index, which is not the order
    // on the screen. Index 1, "Serial No.", sits at top 240, while index 0, "Voucher Name", is
    // below it at 600.
    const char *captions[7] = {"Voucher Name", "Serial No.", "Entry Type", "Cr Account", "Start No.", "Prefix",
                               "ShortCut Key "};
    // Rows: serial and entry type; name; start number and prefix; shortcut; opposite account.
    const int lefts[7] = {150, 150, 3500, 150, 150, 3500, 150};
    const int tops[7] = {600, 240, 240, 1680, 960, 960, 1320};
    QLabel *labels[7];
    for (int i = 0; i < 7; ++i) {
        labels[i] = parts::label(frame1, QStringLiteral("Label14_%1").arg(i), QString::fromLatin1(captions[i]));
        parts::placeTw(labels[i], lefts[i], tops[i], 1500, 315);
    }
    // Index 3 is the opposite account's caption. It is kept because ApplyVoucherEntryType changes
    // its text and hides it with the box.
    oppositeLabel_ = labels[3];
    const int boxLeft = 1750;
    text1_ = parts::entryBox(frame1, QStringLiteral("Text1"));
    parts::placeTw(text1_, boxLeft, 240, 1400, 315);
    entryType_.list = comboBox(frame1, QStringLiteral("Combo1"));
    parts::placeTw(entryType_.list, 5000, 240, 1750, 315);
    const QStringList types = entryTypeNames();
    // Each name carries its code as data, counting from 1: the first name gets 1 and the third 3.
    // ShowVoucherTypeRecord goes the other way with type - 1, so the order of entryTypeNames()
    // must agree with the codes.
    for (int i = 0; i < types.size(); ++i)
        entryType_.list->addItem(types[i], i + 1);
    // Adding lines to an empty combo selects the first one. This takes that back, so a new type
    // starts without an entry type.
    entryType_.list->setCurrentIndex(-1);
    text2_ = parts::entryBox(frame1, QStringLiteral("Text2"), 50);
    parts::placeTw(text2_, boxLeft, 600, 5000, 315);
    text3_ = parts::entryBox(frame1, QStringLiteral("Text3"));
    parts::placeTw(text3_, boxLeft, 960, 1400, 315);
    text4_ = parts::entryBox(frame1, QStringLiteral("Text4"), 3);
    parts::placeTw(text4_, 5000, 960, 1000, 315);
    combo2_ = comboBox(frame1, QStringLiteral("Combo2"));
    parts::placeTw(combo2_, boxLeft, 1320, 2200, 315);
    opposite_.list = comboBox(frame1, QStringLiteral("Combo3"));
    parts::placeTw(opposite_.list, boxLeft, 1680, 5000, 315);
    parts::upperCaseTyping(text2_);
    parts::upperCaseTyping(text4_);
    common::installKeyFilter(text3_, &common::FilterAmountKey);

    // Builds one side's frame and stores its controls in the GroupSide passed in. The frames start
    // at 60 and 3540 and are 3420 wide, so they leave a gap of 60 and the right one ends at 6960,
    // level with Frame1.
    auto sideFrame = [&](const QString &name, const QString &caption, int left, GroupSide &side,
                         const QString &comboName, const QString &okName, const QString &listName) {
        auto *f = parts::frame(this, name, caption);
        parts::placeTw(f, left, 2985, 3420, 3510);
        side.combo = comboBox(f, comboName);
        parts::placeTw(side.combo, 120, 270, 2500, 315);
        side.ok = parts::button(f, okName, QStringLiteral("Ok"));
        parts::placeTw(side.ok, 2700, 255, 600, 345);
        side.list = listBox(f, listName);
        parts::placeTw(side.list, 120, 690, 3180, 2700);
    };
    sideFrame(QStringLiteral("Frame3"), QStringLiteral(" Cr Accounts "), 60, credit_, QStringLiteral("Combo4"),
              QStringLiteral("Command5"), QStringLiteral("List1"));
    sideFrame(QStringLiteral("Frame4"), QStringLiteral(" Dr Accounts "), 3540, debit_, QStringLiteral("Combo5"),
              QStringLiteral("Command1"), QStringLiteral("List2"));

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 6540, frameW, 675);
    const int bw = 1635;
    buttons_ = parts::entryButtons(frame2, 180, bw, (frameW - 3 * bw) / 4);

    list_.frame = parts::frame(this, QStringLiteral("Frame10"), QString());
    parts::placeTw(list_.frame, 7080, 840, 6060, 6375);
    list_.grid = new ui::FlexGrid(list_.frame);
    list_.grid->setObjectName(QStringLiteral("MSHFlexGrid3"));
    parts::placeTw(list_.grid, 60, 200, 5940, 6040);
    list_.search = parts::label(this, QStringLiteral("Label2"), QString());
    list_.search->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    parts::placeTw(list_.search, 7080, 7245, 6060, 300);

    QLineEdit *held = nullptr;
    // The boxes are handed back through the addresses given. Until this call the code pointers and
    // held are not set, so it has to come before number_ and the checks below use them.
    parts::hiddenBoxes(this, {{&entryType_.code, "Text5"},
                              {&opposite_.code, "Text6"},
                              {&credit_.code, "Text7"},
                              {&debit_.code, "Text8"},
                              {&held, "Text11"}});
    auto *typed = parts::hiddenCheck(this, QStringLiteral("Check1"));

    parts::buttonRoles({{buttons_.accept, users::Role::Save}, {buttons_.remove, users::Role::Delete}});

    number_ = new parts::RecordNumberBox(this, text1_, held, typed, QStringLiteral("Sno"), QStringLiteral("Vchtype"));
    number_->heldPrefix = QStringLiteral("Serial No. ");
    // As this hook is what shows a type for a serial number, it must be set before
    // offerNextNumber() is called below.
    number_->onShow = [this] { ShowVoucherTypeRecord(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, entryType_.list, text2_, text3_, text4_, combo2_, opposite_.list, credit_.combo,
                      credit_.ok, debit_.combo, debit_.ok, buttons_.accept, buttons_.remove, buttons_.reject});
    keys_->setButtons({buttons_.accept, buttons_.remove, buttons_.reject}, text1_);
    // The loops over both sides go through pointers to the members credit_ and debit_, not to
    // copies. The handlers may therefore keep those pointers for as long as the screen lives.
    for (const GroupSide *side : {&credit_, &debit_}) {
        keys_->setButtons({side->ok}, side->combo);
        keys_->setLineOk(side->ok, {side->combo});
    }
    // Reject can be reached even when the field being left would fail its check.
    keys_->setCausesValidation(buttons_.reject, false);
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->onKey(text1_, Qt::Key_F2, [this] { list_.grid->setFocus(Qt::OtherFocusReason); });
    // The text must match an entry type before the layout follows it. Returning false refuses to
    // let the user leave the box, and the layout stays as it was.
    keys_->setValidator(entryType_.list, [this] {
        if (!common::MatchComboTextOrSay(entryType_, QStringLiteral("Entry Type")))
            return false;
        ApplyVoucherEntryType();
        return true;
    });
    keys_->setValidator(opposite_.list,
                        [this] { return common::MatchComboTextOrSay(opposite_, QStringLiteral("Account")); });
    for (const GroupSide *side : {&credit_, &debit_}) {
        // The check also takes the side's hidden code box, which addGroup later reads for the
        // group's number. Leaving the combo for Ok passes through here first.
        keys_->setValidator(side->combo,
                            [side] { return common::MatchComboTextOrSay(side->combo, side->code, QStringLiteral("Account")); });
        // In a side's list, Enter moves the current group back into the combo and Esc returns to
        // the combo with the list unchanged. Ctrl+A in the combo is the way into the list.
        keys_->onKey(side->list, Qt::Key_Return, [this, side] { takeBack(*side); });
        keys_->onKey(side->list, Qt::Key_Escape, [side] { side->combo->setFocus(Qt::OtherFocusReason); });
    }
    keys_->setFocusHook([this](QWidget *w, bool in) {
        // Only a combo that gains the focus matters; leaving one is covered by the validators.
        if (!in)
            return;
        if (auto *c = qobject_cast<QComboBox *>(w))
            comboFocused(c);
    });

    // A choice from the list changes the layout at once, without waiting for the box to be left.
    // activated is raised by the user's choice and not by code, so filling the screen from a
    // record does not come through here.
    connect(entryType_.list, qOverload<int>(&QComboBox::activated), this, [this](int) {
        common::MatchComboText(entryType_);
        ApplyVoucherEntryType();
    });
    // Erasing the opposite account clears it.
    connect(opposite_.list, &QComboBox::editTextChanged, this, [this](const QString &t) {
        // entry() sends only the hidden code for this account, not the name. Without this, an
        // erased name would still save the account chosen before.
        if (t.trimmed().isEmpty())
            opposite_.code->clear();
    });
    for (const GroupSide *side : {&credit_, &debit_}) {
        connect(side->list, &QListWidget::itemDoubleClicked, this, [this, side] { takeBack(*side); });
        connect(side->ok, &QPushButton::clicked, this, [this, side] { addGroup(*side); });
    }
    connect(text2_, &QLineEdit::textChanged, this,
            [this](const QString &t) { masters::FindGridRowByPrefix(list_.grid, t); });
    connect(buttons_.accept, &QPushButton::clicked, this, &FrmVouchertype::SaveVoucherType);
    connect(buttons_.remove, &QPushButton::clicked, this, &FrmVouchertype::deleteClicked);
    connect(buttons_.reject, &QPushButton::clicked, this, &FrmVouchertype::rejectClicked);
    for (const GroupSide *side : {&credit_, &debit_})
        side->combo->installEventFilter(this); // Ctrl+A

    parts::paintCurrentCellOnEnter(list_.grid);
    // Click focus keeps the grid out of the Tab order; F2 in the serial box is the way in from the
    // keyboard.
    list_.grid->setFocusPolicy(Qt::ClickFocus);
    list_.grid->installEventFilter(this);
    common::attachFocusHighlight(this);

    // The shortcut names are filled once, as later calls only change the combo's text. This comes
    // before the first type is shown, because filling leaves the combo blank and would wipe a
    // shortcut already set.
    FillShortcutKeyList(combo2_);
    users::ApplyFormRights(this, QString::fromLatin1(kVoucherTypeMenuKey));
    number_->offerNextNumber();
    // If no number was offered, the blank state is set up by a direct call, including the start
    // number 1.
    if (text1_->text().isEmpty())
        ShowVoucherTypeRecord();
    ListVoucherTypes();
    text1_->setFocus(Qt::OtherFocusReason);
}

void FrmVouchertype::FillShortcutKeyList(QComboBox *combo)
{
    combo->clear();
    combo->addItems(shortcutKeyNames());
    // Adding names to the emptied combo selects the first, so the selection and the text are
    // blanked again. No shortcut is the starting state.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

// Refills the account and group combos from their tables each time they gain the focus, so the
// choices don't date from when the screen opened. The entry type and shortcut combos keep the
// lines they got in build(). A combo that is blank and has lines then drops its list open; one
// that already has text stays closed.
void FrmVouchertype::comboFocused(QComboBox *c)
{
    if (c == opposite_.list)
        common::RefreshComboFromTable(c, QStringLiteral("Pname"), QStringLiteral("Pcode"), QStringLiteral("Party"),
                                      QStringLiteral("Acctype"), 11);
    else if (c == credit_.combo || c == debit_.combo)
        common::RefreshComboFromTable(c, QStringLiteral("Groupname"), QStringLiteral("Groupno"),
                                      QStringLiteral("AccountGroup"));
    // (Not where Enter goes on past the blank line: after Esc in the list, or a duplicate.)
    if (c->currentText().isEmpty() && c->count() > 0 && !keys_->goesPastLine(c))
        common::DropDownComboOnEntry(c);
}

// Blanks the whole screen, then fills it if the serial number belongs to a stored type. A text
// that is not a number ends the same way as an unused number: a new entry with start number 1 and
// empty group lists.
void FrmVouchertype::ShowVoucherTypeRecord()
{
    for (QComboBox *c : {entryType_.list, combo2_, opposite_.list, credit_.combo, debit_.combo}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    for (QLineEdit *b : {text2_, text4_, entryType_.code, opposite_.code, credit_.code, debit_.code})
        b->clear();
    text3_->setText(QStringLiteral("1"));
    credit_.list->clear();
    debit_.list->clear();
    std::optional<VoucherTypeRecord> r;
    if (auto sno = masters::parseMasterCode(text1_->text())) {
        r = common::readOrNone(findVoucherType, *sno);
    }
    // These two are what remains of the lookup. entry() reads them later, so they must be set for
    // a type that was not found too, or a new entry would pass as a change to the previous one.
    showsSavedType_ = r.has_value();
    shownStamp_ = r ? std::optional<qint64>(r->stamp) : std::nullopt;
    if (r) {
        for (const auto &[list, items] : {std::pair{credit_.list, &r->credit}, std::pair{debit_.list, &r->debit}})
            for (const GroupItem &g : *items) {
                auto *item = new QListWidgetItem(g.name, list);
                // The list shows the name while the group number travels along as item data.
                // entry() reads both back, and addGroup stores them in the same way.
                item->setData(Qt::UserRole, g.group);
            }
        text2_->setText(r->name);
        entryType_.code->setText(QString::number(r->type));
        // The range check guards the index into the names: type 2 reads element 1, while 0 or 4
        // would read outside the three codes and leaves the box blank. The hidden code box gets
        // the stored number in either case.
        if (r->type >= 1 && r->type <= 3)
            entryType_.list->setEditText(entryTypeNames()[r->type - 1]);
        text3_->setText(r->startNo);
        text4_->setText(r->prefix);
        opposite_.code->setText(r->oppositeAccount);
        {
            const QSignalBlocker quiet(opposite_.list); // the code stays with the name
            opposite_.list->setEditText(r->oppositeName);
        }
        combo2_->setEditText(r->shortcut);
        ui::entryShown(text1_); // only looked up: nothing on the screen is unsaved
    }
    // Has to follow the filling above, as it reads the entry type from the combo's text. With a
    // blank entry type it changes nothing.
    ApplyVoucherEntryType();
    users::ApplyRightsToFormControls(this);
}

// Fits the screen to the entry type. EntryCr enables the credit side, disables the debit side and
// captions the opposite account "Dr Account"; EntryDr does the reverse. EntryBoth enables both
// sides and hides the opposite account, since neither side is then left to a single account.
void FrmVouchertype::ApplyVoucherEntryType()
{
    const int code = entryTypeCode(entryType_.list->currentText());
    // Text that is no entry type gives 0 and leaves the captions and sides as they stand.
    if (code == 0)
        return;
    const bool credit = code == EntryCr || code == EntryBoth;
    const bool debit = code == EntryDr || code == EntryBoth;
    oppositeLabel_->setVisible(code != EntryBoth);
    opposite_.list->setVisible(code != EntryBoth);
    if (code == EntryCr)
        oppositeLabel_->setText(QStringLiteral("Dr Account"));
    else if (code == EntryDr)
        oppositeLabel_->setText(QStringLiteral("Cr Account"));
    for (const auto &[side, on] : {std::pair{&credit_, credit}, std::pair{&debit_, debit}})
        for (QWidget *w : {static_cast<QWidget *>(side->combo), static_cast<QWidget *>(side->list),
                           static_cast<QWidget *>(side->ok)})
            w->setEnabled(on);
}

void FrmVouchertype::ListVoucherTypes()
{
    std::vector<QStringList> cells;
    // The order of the four cells must match the headings passed to fillList.
    for (const VoucherTypeRow &r : common::listOrNone(listVoucherTypes))
        cells.push_back({r.sno, r.name, r.prefix, r.entryType});
    parts::fillList(list_.grid, list_.search,
                    {{"No.", 700}, {"Voucher Name", 3000}, {"Prefix", 800}, {"Entry Type", 1300}}, cells);
}

// Moves the group in the side's combo to its list. A blank text only returns to the combo, and a
// group already listed is refused with a message, so a group is listed once per side.
void FrmVouchertype::addGroup(const GroupSide &side)
{
    QComboBox *combo = side.combo;
    QString text = combo->currentText();
    // The group as its list names it, whatever the case typed.
    const int line = combo->findText(text.trimmed(), Qt::MatchFixedString);
    if (line >= 0)
        text = combo->itemText(line);
    if (text.trimmed().isEmpty()) {
        combo->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (common::ListBoxContains(side.list, text)) {
        ui::Msg::information(QStringLiteral("Duplicate Account Not Allowed ???"));
        keys_->lineRefusedAsDuplicate(combo);
        return;
    }
    auto *item = new QListWidgetItem(text, side.list);
    // The number comes from the hidden code box and not from the combo, so it must belong to the
    // text being added. The combo's validator is given that box for this purpose.
    item->setData(Qt::UserRole, qint64(db::val(side.code->text())));
    // The combo is emptied and keeps the focus, ready for the next group of the same side.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    combo->setFocus(Qt::OtherFocusReason);
}

// The reverse of addGroup: the current group leaves the list and its name returns to the combo,
// where it can be changed or dropped. With no current line nothing happens.
void FrmVouchertype::takeBack(const GroupSide &side)
{
    QListWidgetItem *item = side.list->currentItem();
    if (!item)
        return;
    // The text is read before the next step frees the item. Only the name goes back; its number is
    // settled again when the combo is checked.
    side.combo->setEditText(item->text());
    // takeItem removes the line but hands its ownership to the caller, so the item has to be
    // deleted here.
    delete side.list->takeItem(side.list->row(item));
    side.combo->setFocus(Qt::OtherFocusReason);
}

// Copies the screen into one value for check and save. Whether it is new depends on the last
// lookup, not on a fresh one, and a new type carries no stamp. Both lists are read from top to
// bottom, so the groups keep the order shown.
VoucherTypeEntry FrmVouchertype::entry() const
{
    VoucherTypeEntry e;
    e.serial = text1_->text();
    e.entryType = entryType_.list->currentText();
    e.name = text2_->text();
    e.startNo = text3_->text();
    e.prefix = text4_->text();
    e.oppositeAccount = opposite_.code->text();
    e.shortcut = combo2_->currentText();
    e.asNew = !showsSavedType_;
    e.stamp = showsSavedType_ ? shownStamp_ : std::nullopt;
    for (const auto &[list, items] : {std::pair{credit_.list, &e.credit}, std::pair{debit_.list, &e.debit}})
        for (int i = 0; i < list->count(); ++i)
            items->push_back({list->item(i)->data(Qt::UserRole).toLongLong(), list->item(i)->text()});
    return e;
}

masters::parts::SaveStop FrmVouchertype::refusalStop(const VoucherTypeRefusal &r)
{
    // The entry type is blanked at once, whereas the move of the focus is returned as a callback
    // for whoever shows the message. The callback copies the field, because the refusal it comes
    // from may be gone by then.
    if (r.clearEntryType)
        entryType_.list->setEditText(QString());
    return {r.message, r.information ? parts::SaveStop::Icon::Information : parts::SaveStop::Icon::Warning,
            [this, field = r.focus] { focusField(field); }};
}

void FrmVouchertype::focusField(VoucherTypeField f)
{
    QWidget *target = text1_;
    switch (f) {
    case VoucherTypeField::Serial: target = text1_; break;
    case VoucherTypeField::EntryType: target = entryType_.list; break;
    case VoucherTypeField::Name: target = text2_; break;
    case VoucherTypeField::StartNo: target = text3_; break;
    case VoucherTypeField::Prefix: target = text4_; break;
    // The groups have two possible boxes. The credit combo is taken when enabled, so it also wins
    // for EntryBoth; for EntryDr it is disabled and the debit combo gets the focus.
    case VoucherTypeField::Groups: target = credit_.combo->isEnabled() ? credit_.combo : debit_.combo; break;
    case VoucherTypeField::Opposite: target = opposite_.list; break;
    case VoucherTypeField::Shortcut: target = combo2_; break;
    }
    target->setFocus(Qt::OtherFocusReason);
}

void FrmVouchertype::SaveVoucherType()
{
    // Taken once, so the values checked are the values saved. The callbacks refer to this local
    // and must finish before the method returns.
    const VoucherTypeEntry e = entry();
    const QString notSaved = QStringLiteral("Voucher Type Not Saved ???");
    parts::runEntrySave({
        .menuKey = QString::fromLatin1(kVoucherTypeMenuKey),
        .mode = e.asNew ? ui::EntryMode::New : ui::EntryMode::Stored,
        .check = [&]() -> std::optional<parts::SaveStop> {
            if (const auto refusal = checkVoucherType(common::Cnn(), e))
                return refusalStop(*refusal);
            return std::nullopt;
        },
        .save = [&]() -> std::optional<parts::SaveStop> {
            // A save can still be refused after the check has passed, and it is then reported like
            // a refused check, with its field. A failure has no field to go to, so it shows the
            // error text and leaves the focus action empty.
            const VoucherTypeSaveOutcome out = SaveVoucherTypeRecord(common::Cnn(), e);
            if (out.status == VoucherTypeSaveOutcome::Refused)
                return refusalStop(out.refusal);
            if (out.status == VoucherTypeSaveOutcome::Failed)
                return parts::SaveStop{notSaved + QLatin1Char('\r') + out.error, parts::SaveStop::Icon::Error, {}};
            shownStamp_ = out.stamp; // the type as this save left it
            return std::nullopt;
        },
        .saved =
            [&] {
                common::hooks::typeMenuChanged(QStringLiteral("MVCH")); // the Voucher menu shows it at once
                ListVoucherTypes();
                // Runs after a change as well as after a new type, so the screen moves on to a new
                // entry each time.
                number_->offerNextNumber();
                text1_->setFocus(Qt::OtherFocusReason);
            },
        .notSaved = notSaved,
        // Modify asks "Accept" too.
        .question = QStringLiteral("Accept"),
    });
}

void FrmVouchertype::deleteClicked()
{
    // The question is asked here only; DeleteVoucherType itself deletes without asking.
    if (parts::deleteConfirmed(QString::fromLatin1(kVoucherTypeMenuKey)))
        DeleteVoucherType();
}

void FrmVouchertype::DeleteVoucherType()
{
    const DeleteOutcome out = DeleteVoucherTypeRecord(common::Cnn(), text1_->text(), shownStamp_);
    // If the delete did not go through, the screen keeps what it shows and neither the menu nor
    // the list is refreshed.
    if (!parts::deleteWentThrough(out, text1_, QStringLiteral("Voucher Type Not Deleted ???")))
        return;
    common::hooks::typeMenuChanged(QStringLiteral("MVCH"));
    ListVoucherTypes();
    text1_->clear();
    number_->offerNextNumber();
    text1_->setFocus(Qt::OtherFocusReason);
}

void FrmVouchertype::rejectClicked()
{
    if (parts::areYouSure(QStringLiteral("Reject")))
        ui::ScreenRegistry::closeScreen(this);
}

void FrmVouchertype::closeEvent(QCloseEvent *event)
{
    // Comes before the close is accepted, while number_ and its box still exist. No question is
    // asked here; that belongs to rejectClicked.
    number_->windowClosing();
    event->accept();
}

bool FrmVouchertype::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == credit_.combo || watched == debit_.combo) && event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        // The modifiers are compared for equality, so Ctrl+Shift+A is not caught. The key is used
        // up even when the list is empty, in which case the focus stays in the combo.
        if (e->key() == Qt::Key_A && e->modifiers() == Qt::ControlModifier) {
            QListWidget *list = watched == credit_.combo ? credit_.list : debit_.list;
            if (list->count() > 0) {
                // A current line is set first, because takeBack acts on it and does nothing
                // without one.
                list->setCurrentRow(0);
                list->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
    }
    // The last argument is true as on the main-menu account screen, because this list too is
    // always in view.
    if (watched == list_.grid && parts::routeListKey(event, list_.grid, text1_, list_.search, list_.frame, true))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::accounts
