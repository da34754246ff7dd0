/*
 * Lets the user look up, enter, change and delete accounts through one form shared by two windows,
 * a main-menu screen and a modal pop-up. The number box leads to ShowAccountRecord, which fills
 * the boxes and sets entryMode_ and shownStamp_. Accept takes one snapshot of the boxes with
 * entry() and runs it through check, save and follow-up, while Delete works from the number box
 * and the same stamp. mode_ decides how rights are applied, where the list appears and how a saved
 * name is passed on. The window around the form has to set closeWindow, because Reject closes
 * through it.
 */
#include "accounts/FrmPartymaster.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ReadOrNone.h"
#include "masters/EntryDateBox.h"
#include "masters/FindGridRowByPrefix.h"
#include "masters/MasterSaveStops.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/ScreenBuilders.h"
#include "settings/LookupBoxData.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::accounts {

namespace parts = masters::parts;
using masters::EntryField;

AccountForm::AccountForm(Mode mode, const QString &menuKey, QWidget *parent)
    : QWidget(parent), mode_(mode), menuKey_(menuKey)
{
    // build() reads mode_ and menuKey_, so both are set in the initialiser list. It also runs
    // before the body of a derived window's constructor, when closeWindow is still empty;
    // rejectClicked reads that member at click time, so the later assignment is in time.
    build();
}

void AccountForm::build()
{
    const bool main = mode_ == MainMenu;
    const QString formName = main ? QStringLiteral("frmPartymaster1") : QStringLiteral("frmPartymaster");
    // On the pop-up the modal window around the form already bears the name frmPartymaster, so the
    // form inside takes another object name. formName still goes to the narration notes further
    // down, which therefore differ by window.
    setObjectName(main ? formName : QStringLiteral("AccountForm"));
    const int width = main ? 13260 : 6480;
    parts::sizeTw(this, width, 7020);
    setWindowTitle(main ? QStringLiteral("  Account / Party Master") : QStringLiteral("  Party Master"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    setPalette(pal);
    setAutoFillBackground(true);

    header_ = parts::buildHeader(this, width);
    parts::setHeaderTitle(header_, main ? QStringLiteral("Raridi Accounts / Party") : QStringLiteral("Account Party Creation"));

    const int frameW = 6240;
    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), main ? QStringLiteral(" Account / Party ") : QStringLiteral(" Party "));
    parts::placeTw(frame1, 60, 840, frameW, 5100);
    const int boxLeft = 1500;
    const int boxW = frameW - boxLeft - 180;
    int row = 0;
    // Rows are 420 apart, starting at 300. The openings are row 10, so they start at 300 + 10 *
    // 420 = 4500 and end at 4815, inside the frame height of 5100; a further row would end at 5235
    // and need a taller frame.
    auto top = [](int r) { return 300 + r * 420; };
    auto labelAt = [&](const QString &caption, int r, int left = 150, int w = 1300) {
        auto *l = parts::label(frame1, QString(), caption);
        parts::placeTw(l, left, top(r), w, 315);
        return l;
    };
    auto boxAt = [&](const QString &name, int r, int left, int w, int maxLength = 0) {
        QLineEdit *b = parts::entryBox(frame1, name, maxLength);
        parts::placeTw(b, left, top(r), w, 315);
        return b;
    };

    labelAt(QStringLiteral("No."), row);
    numberBox_ = boxAt(QStringLiteral("Text1"), row, boxLeft, 1200);
    labelAt(QStringLiteral("Creation Date"), row, boxLeft + 1400, 1300);
    date_ = parts::entryDateBox(frame1, QStringLiteral("MaskEdBox1"), boxLeft + boxW - 1500, top(row), 1500);
    ++row;
    labelAt(QStringLiteral("Name"), row);
    auto *name = boxAt(QStringLiteral("Text2"), row++, boxLeft, boxW, 100);
    labelAt(QStringLiteral("Short Name"), row);
    auto *shortName = boxAt(QStringLiteral("Text11"), row++, boxLeft, 1800, 10);
    labelAt(QStringLiteral("A/c Type"), row);
    // The box gives up 420 of the row's width to the "+" button: it ends at 1500 + 4140 = 5640 and
    // the button starts at 5700. The row counter moves on only when that button is placed.
    group_.name = boxAt(QStringLiteral("Text15"), row, boxLeft, boxW - 420);
    group_.name->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    {
        // The group box stands out: yellow on dark purple.
        QPalette p = group_.name->palette();
        p.setColor(QPalette::Base, ui::vbColor(0x400040));
        p.setColor(QPalette::Text, ui::vbColor(parts::kEntryYellow));
        group_.name->setPalette(p);
    }
    auto *addGroup = parts::button(frame1, QStringLiteral("Command5"), QStringLiteral("+"));
    addGroup->setToolTip(QStringLiteral("Click Here To Add New Account Group"));
    parts::placeTw(addGroup, boxLeft + boxW - 360, top(row++) - 15, 360, 345);
    labelAt(QStringLiteral("Address"), row);
    auto *address1 = boxAt(QStringLiteral("Text3"), row++, boxLeft, boxW, 100);
    auto *address2 = boxAt(QStringLiteral("Text4"), row++, boxLeft, boxW, 100);
    labelAt(QStringLiteral("City"), row);
    auto *city = boxAt(QStringLiteral("Text5"), row++, boxLeft, boxW, 50);
    labelAt(QStringLiteral("State"), row);
    auto *state = boxAt(QStringLiteral("Text6"), row++, boxLeft, boxW, 50);
    labelAt(QStringLiteral("Phone No."), row);
    auto *phone = boxAt(QStringLiteral("Text7"), row++, boxLeft, boxW, 30);
    labelAt(QStringLiteral("Mobile"), row);
    auto *mobile = boxAt(QStringLiteral("Text8"), row++, boxLeft, boxW, 30);
    labelAt(QStringLiteral("Cr Opening"), row);
    opening_.credit = boxAt(QStringLiteral("Text12"), row, boxLeft, 1500);
    labelAt(QStringLiteral("Dr Opening"), row, boxLeft + 1700, 1200);
    opening_.debit = boxAt(QStringLiteral("Text13"), row, boxLeft + boxW - 1500, 1500);
    // This table ties each box to its member, and clearing, showing and reading the form all loop
    // over it. The name must stay first because nameBox() returns element 0. A new particular
    // needs its entry here and a larger array size in the header.
    particulars_ = {{{&AccountParticulars::name, name},
                     {&AccountParticulars::shortName, shortName},
                     {&AccountParticulars::address1, address1},
                     {&AccountParticulars::address2, address2},
                     {&AccountParticulars::city, city},
                     {&AccountParticulars::state, state},
                     {&AccountParticulars::phone, phone},
                     {&AccountParticulars::mobile, mobile}}};
    for (QLineEdit *b : {name, shortName, address1, address2, city, state})
        parts::upperCaseTyping(b);
    for (QLineEdit *b : {opening_.credit, opening_.debit}) {
        b->setAlignment(Qt::AlignRight);
        common::installKeyFilter(b, &common::FilterAmountKey);
    }

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 5985, frameW, 915);
    const int bw = 1635;
    buttons_ = parts::entryButtons(frame2, 300, bw, (frameW - 3 * bw) / 4);
    list_ = parts::listFrame(this, main, {6360, 840, 6840, 6060, 5520, 5760});

    group_.code = parts::hiddenBox(this, QStringLiteral("Text9"));
    auto *held = parts::hiddenBox(this, main ? QStringLiteral("Text16") : QStringLiteral("Text14"));
    auto *typed = parts::hiddenCheck(this, QStringLiteral("Check3"));
    typed->setText(QStringLiteral("Check1"));

    parts::buttonRoles({{buttons_.accept, users::Role::Save}, {buttons_.remove, users::Role::Delete}});
    // On the main screen the "+" button gets a role, like Accept and Delete above. On the pop-up
    // its enabled state is set directly from the right instead.
    if (main)
        users::registerButtonRole(addGroup, users::Role::QuickAdd);
    else
        addGroup->setEnabled(users::hasRight(QString(), users::Role::QuickAdd));

    number_ =
        new parts::RecordNumberBox(this, numberBox_, held, typed, QStringLiteral("Pcode"), QStringLiteral("Party"));
    number_->heldPrefix = QStringLiteral("Party Code ");
    // The hooks have to be in place before offerNextNumber() runs at the end of build(), since
    // filling the form for a number goes through onShow.
    number_->onShow = [this] { ShowAccountRecord(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({numberBox_, date_, name, shortName, group_.name, addGroup, address1, address2, city, state, phone,
                      mobile, opening_.credit, opening_.debit, buttons_.accept, buttons_.remove, buttons_.reject});
    keys_->setButtons({buttons_.accept, buttons_.remove, buttons_.reject}, numberBox_);
    // Reject is exempt from validation, so a number or date that fails its check does not keep the
    // user from leaving the form.
    keys_->setCausesValidation(buttons_.reject, false);
    keys_->setValidator(numberBox_, [this] { return number_->leaveCheck(); });
    // A validator returns true when the field may be left, hence the negation: a date outside the
    // financial year gives false.
    keys_->setValidator(date_, [this] { return !common::IsDateOutsideFinYear(date_); });
    keys_->onKey(numberBox_, Qt::Key_Escape, [this, name] { number_->escape(name, buttons_.accept, buttons_.reject); });
    keys_->onKey(numberBox_, Qt::Key_Up, [] {});
    keys_->onKey(numberBox_, Qt::Key_F2, [this] {
        // The main screen has its list in view already, so F2 just moves into it. The pop-up has
        // to fill and raise its list first.
        if (mode_ == MainMenu)
            list_.grid->setFocus(Qt::OtherFocusReason);
        else
            ListAccountsInPopup();
    });

    // The group box: a group by number or name, the group list, the add-group window.
    ui::LookupBoxConfig group =
        settings::tableLookup({QStringLiteral("AccountGroup"), QStringLiteral("Groupno"), QStringLiteral("Groupname"),
                               QStringLiteral("Select Groupname As B From AccountGroup order By Groupname"),
                               QStringLiteral("ACCOUNT GROUP LIST")},
                              address1);
    group.quickAdd = settings::masterQuickAdd(QStringLiteral("Account Group"), QStringLiteral("Groupno"),
                                              QStringLiteral("Groupname"), QStringLiteral("AccountGroup"));
    auto *groupBox = new ui::LookupBox(group_.name, group_.code, group, keys_, addGroup);
    groupBox->setQuickAddTabStopWhenEmpty(true);

    const std::pair<QLineEdit *, const char *> notes[] = {
        {address1, "Address1"}, {address2, "Address2"}, {city, "City"}, {state, "State"}};
    for (const auto &[box, field] : notes)
        masters::attachNarrationNoteKeys(box, formName, QString::fromLatin1(field), QStringLiteral("Party"));

    // Only the main screen follows the name in its list, which build() fills at once; the pop-up's
    // grid gets its rows on F2. Text set by ShowAccountRecord raises the same signal, so showing
    // an account also moves the list to it.
    if (main)
        connect(name, &QLineEdit::textChanged, this,
                [this](const QString &t) { masters::FindGridRowByPrefix(list_.grid, t); });
    connect(buttons_.accept, &QPushButton::clicked, this, &AccountForm::SaveAccount);
    connect(buttons_.remove, &QPushButton::clicked, this, &AccountForm::deleteClicked);
    connect(buttons_.reject, &QPushButton::clicked, this, &AccountForm::rejectClicked);

    parts::paintCurrentCellOnEnter(list_.grid);
    list_.grid->setFocusPolicy(Qt::ClickFocus);
    list_.grid->installEventFilter(this);

    common::attachFocusHighlight(this);

    // The rights come after the controls exist and their roles are registered. The steps below
    // depend on the same setup, as ShowAccountRecord applies the rights to the controls again.
    applyRights();
    number_->offerNextNumber();
    // With no number offered, the form is still brought to its blank state in New mode by a direct
    // call.
    if (numberBox_->text().isEmpty())
        ShowAccountRecord();
    // ShowAccountRecord clears every entry box but the date, which it changes only for a stored
    // account that has one. A fresh form therefore gets today's date here, after that call.
    date_->setDate(Date::today().qdate());
    if (main)
        ListAccounts();
}

void AccountForm::setMenuKey(const QString &menuKey)
{
    menuKey_ = menuKey;
    // Rights belong to the menu item, so a new key has no effect on the buttons until they are
    // applied again.
    applyRights();
}

void AccountForm::applyRights()
{
    if (mode_ == MainMenu)
        users::ApplyFormRights(this, menuKey_);
    else
    {
        // The pop-up adds accounts for the "+" button that opened it; changing and
        // deleting follow the Party Account item.
        QStringList withheld;
        // Collects the names of the rights the user lacks, joined by a comma. A user with Modify
        // but not Delete gives "Delete"; one with neither gives "Modify,Delete"; one with both
        // gives an empty text.
        if (!users::hasRight(menuKey_, users::Role::Modify))
            withheld << QStringLiteral("Modify");
        if (!users::hasRight(menuKey_, users::Role::Delete))
            withheld << QStringLiteral("Delete");
        users::ApplyFormRightsByMenuTag(this, withheld.join(QLatin1Char(',')), menuKey_);
    }
}

void AccountForm::showAccount(const QString &number)
{
    // Replaces the number offered by build(). The account is not read here; filling the boxes is
    // left to the number box and its onShow hook.
    numberBox_->setText(number.trimmed());
}

// Clears the form first and fills it only if an account is found, so nothing of the previous
// account stays behind except the date. It also decides between a new and a stored entry, which
// entry() and SaveAccount rely on.
void AccountForm::ShowAccountRecord()
{
    for (const ParticularBox &p : particulars_)
        p.box->clear();
    for (QLineEdit *b : {group_.code, opening_.credit, opening_.debit, group_.name})
        b->clear();
    std::optional<AccountRecord> a;
    // Text that does not parse as an account number skips the read. It ends in the same state as a
    // number with no account: blank boxes, New mode and no stamp.
    if (auto code = parseAccountNumber(numberBox_->text())) {
        a = common::readOrNone(findAccount, *code);
    }
    // Set on both paths, so the stamp of the account shown before can't go along with a different
    // number.
    shownStamp_ = a ? std::optional<qint64>(a->stamp) : std::nullopt;
    if (a) {
        if (!a->creationDate.isNull())
            date_->setDate(a->creationDate.qdate());
        for (const ParticularBox &p : particulars_)
            p.box->setText((*a).*p.field);
        opening_.credit->setText(a->creditOpening.toString());
        opening_.debit->setText(a->debitOpening.toString());
        group_.code->setText(QString::number(a->group));
        group_.name->setText(a->groupName);
        ui::setEntryMode(entryMode_, ui::EntryMode::Stored, buttons_.accept);
    } else {
        ui::setEntryMode(entryMode_, ui::EntryMode::New, buttons_.accept);
    }
    // Runs after the entry mode is set, because setEntryMode is handed the Accept button as well
    // and the rights have to be applied on top of that.
    users::ApplyRightsToFormControls(this);
}

void AccountForm::fillGrid(bool byName)
{
    std::vector<QStringList> cells;
    // The order of the nine cells must match the nine headings below; a column added to one needs
    // its place in the other.
    for (const AccountRow &r : common::listOrNone(listAccounts, byName))
        cells.push_back({r.code, r.name, r.address1, r.address2, r.city, r.state, r.phone, r.mobile, r.groupName});
    parts::fillList(list_.grid, list_.search,
                    {{"No.", 700},
                     {"Name", 3500},
                     {"Address1", 3000},
                     {"Address2", 3000},
                     {"City", 2000},
                     {"State", 2000},
                     {"Phone", 2000},
                     {"Mobile", 2000},
                     {"Under A/c", 3000}},
                    cells);
}

void AccountForm::ListAccounts()
{
    fillGrid(false);
}

void AccountForm::ListAccountsInPopup()
{
    // The rows are filled before the list is raised. This list asks for its rows by name, while
    // the main screen's passes false, and its cursor starts on the name column.
    fillGrid(true);
    parts::popUpList(list_.frame, list_.grid, list_.search, {120, 840, 6255, 5235, 4700, 4950},
                     parts::ListCursor::OnName);
}

void AccountForm::focusField(EntryField f)
{
    switch (f) {
    case EntryField::Code: numberBox_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Name: nameBox()->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Group: group_.name->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Date: date_->setFocus(Qt::OtherFocusReason); break;
    // One field value stands for two boxes. If the credit text passes isOpeningAmount the focus
    // goes to the debit box, otherwise to the credit box itself.
    case EntryField::Opening:
        (isOpeningAmount(opening_.credit->text()) ? opening_.debit : opening_.credit)->setFocus(Qt::OtherFocusReason);
        break;
    default: break;
    }
}

// Hands over the texts as they stand in the boxes, apart from the stamp; judging them is left to
// checkAccount.
AccountEntry AccountForm::entry() const
{
    AccountEntry e;
    e.number = numberBox_->text();
    for (const ParticularBox &p : particulars_)
        e.*p.field = p.box->text();
    e.groupName = group_.name->text();
    e.groupCode = group_.code->text();
    e.creditOpening = opening_.credit->text();
    e.debitOpening = opening_.debit->text();
    e.creationDate = date_->Text();
    // A new entry goes without a stamp, whatever shownStamp_ holds.
    e.stamp = entryMode_ == ui::EntryMode::New ? std::nullopt : shownStamp_;
    return e;
}

void AccountForm::SaveAccount()
{
    // The mode and the entry are taken once, so check, save and follow-up all work on the same
    // values. The callbacks below hold these locals by reference and must not outlive this call.
    const bool isNew = entryMode_ == ui::EntryMode::New;
    const AccountEntry e = entry();
    const auto focus = [this](EntryField f) { focusField(f); };
    const QString notSaved = QStringLiteral("Account Not Saved ???");
    parts::runEntrySave({
        .menuKey = menuKey_,
        .mode = entryMode_,
        .check = [&] { return parts::checkStop(checkAccount(common::Cnn(), e), focus); },
        .save =
            [&] {
                // shownStamp_ is handed over to be kept up to date with the save, so the same
                // account can be changed again without being shown anew.
                return parts::outcomeStop(masters::keepingStamp(SaveAccountRecord(common::Cnn(), e, isNew), shownStamp_),
                                          notSaved, focus);
            },
        .saved =
            [&] {
                // The dereference counts on the number parsing, which holds for an entry that has
                // been stored. The code is written from the parsed value, not from the text as
                // typed.
                lastSavedCode_ = QString::number(*parseAccountNumber(e.number));
                lastSavedName_ = e.name.trimmed();
                // The main screen reloads its list to show the change. The pop-up leaves the name
                // in pickReturn, and each further save in the same opening replaces it.
                if (mode_ == MainMenu)
                    ListAccounts();
                else
                    common::app().pickReturn = lastSavedName_;
                parts::afterSave(isNew, number_, numberBox_, nameBox());
            },
        .notSaved = notSaved,
        // A new account from a "+" button is that button's business.
        .askRight = !(mode_ == Popup && isNew),
    });
}

void AccountForm::deleteClicked()
{
    // The confirmation is asked here and not in DeleteAccount, so a direct call to that public
    // method deletes without a question.
    if (parts::deleteConfirmed(menuKey_))
        DeleteAccount();
}

void AccountForm::DeleteAccount()
{
    // The account is the one named in the number box, together with the stamp from when it was
    // last shown or saved. A main screen reloads its list through the callback handed to
    // finishDelete below.
    const DeleteOutcome out = DeleteAccountRecord(common::Cnn(), numberBox_->text(), shownStamp_);
    parts::finishDelete(out, number_, numberBox_, QStringLiteral("Account Not Deleted ???"), [this] {
        if (mode_ == MainMenu)
            ListAccounts();
    });
}

void AccountForm::rejectClicked()
{
    parts::closeConfirmed(closeWindow);
}

void AccountForm::windowClosing()
{
    number_->windowClosing();
}

void AccountForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first box to type in is the name, as the number is normally offered. A focus already in
    // the name or number box is left alone.
    if (!nameBox()->hasFocus() && !numberBox_->hasFocus())
        nameBox()->setFocus(Qt::OtherFocusReason);
}

bool AccountForm::eventFilter(QObject *watched, QEvent *event)
{
    // The list stays on the main-menu screen; the pop-up's list hides on Enter and Esc.
    if (watched == list_.grid &&
        parts::routeListKey(event, list_.grid, numberBox_, list_.search, list_.frame, mode_ == MainMenu))
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---- the two windows ---------------------------------------------------------------

FrmPartymaster1::FrmPartymaster1(const QString &menuKey, QWidget *parent) : AccountForm(MainMenu, menuKey, parent)
{
    closeWindow = [this] { ui::ScreenRegistry::closeScreen(this); };
}

void FrmPartymaster1::closeEvent(QCloseEvent *event)
{
    // Told before the close is accepted, while the form and its number box still exist. The pop-up
    // reaches the same method through the callback it gives to setForm.
    windowClosing();
    event->accept();
}

FrmPartymaster::FrmPartymaster(QWidget *parent) : parts::ModalWindow(QStringLiteral("frmPartymaster"), parent)
{
    form_ = new AccountForm(AccountForm::Popup, QString::fromLatin1(kPartyAccountMenuKey), this);
    setForm(form_, [this] { form_->windowClosing(); });
    setWindowTitle(form_->windowTitle());
    // Reject on the form ends the dialog's exec(). Set only now, because form_ has to exist first.
    form_->closeWindow = [this] { reject(); };
}

QString runAccountPopup(QWidget *parent)
{
    // Cleared before the pop-up opens, so a name left by an earlier pick can't be taken for the
    // result when nothing is saved this time.
    common::app().pickReturn.clear();
    FrmPartymaster popup(parent);
    popup.exec();
    // Read while the pop-up still exists, since the name lives in its form. After several saves in
    // one opening it is the last name.
    return popup.lastSavedName();
}

void showAccountPopup(const QString &number, QWidget *parent)
{
    FrmPartymaster popup(parent);
    // The number is set before exec(), which does not return until the window closes.
    popup.form()->showAccount(number);
    popup.exec();
}

} // namespace raridi::accounts
