#include "library/FrmAddressMaster.h"

#include "common/FocusHighlight.h"
#include "masters/FindGridRowByPrefix.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::library {

namespace parts = masters::parts;
using masters::EntryField;
using masters::Refusal;

namespace {
const char *const kCaptions[kAddressFields] = {"Address1", "Address2", "City", "State", "Phone", "Mobile"};
const std::vector<parts::ListColumn> kListColumns = {{"No.", 700},      {"Name", 3500},  {"Address1", 3000},
                                                      {"Address2", 3000}, {"City", 2000},  {"State", 2000},
                                                      {"Phone", 2000},    {"Mobile", 2000}};
} // namespace

AddressMasterForm::AddressMasterForm(const AddressMaster &master, Mode mode, QWidget *parent)
    : QWidget(parent), master_(master), mode_(mode)
{
    build();
}

void AddressMasterForm::build()
{
    const bool main = mode_ == MainMenu;
    const QString base = master_.table == QLatin1String("Author") ? QStringLiteral("frmAuthormaster")
                                                                  : QStringLiteral("frmPublishermaster");
    setObjectName(main ? base + QLatin1Char('1') : base + QStringLiteral("Form"));
    const int width = main ? 13260 : 6480;
    parts::sizeTw(this, width, main ? 6000 : 6000);
    setWindowTitle(QStringLiteral("  ") + master_.label);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    setPalette(pal);
    setAutoFillBackground(true);

    header_ = parts::buildHeader(this, width);
    parts::setHeaderTitle(header_, master_.label + (main ? QStringLiteral(" Master Creation") : QStringLiteral(" Master")));

    const int frameW = main ? 6600 : 6360;
    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QStringLiteral(" %1 ").arg(master_.label));
    parts::placeTw(frame1, 60, 840, frameW, 4050);
    const int boxLeft = 1300;
    const int boxW = frameW - boxLeft - 180;
    auto row = [&](int i, const QString &caption, QLineEdit *box, int w) {
        auto *l = parts::label(frame1, QString(), caption);
        parts::placeTw(l, 150, 300 + i * 450, 1100, 315);
        parts::placeTw(box, boxLeft, 300 + i * 450, w, 315);
    };
    text1_ = parts::entryBox(frame1, QStringLiteral("Text1"));
    row(0, QStringLiteral("No."), text1_, 1200);
    text2_ = parts::entryBox(frame1, QStringLiteral("Text2"), 100);
    row(1, QStringLiteral("Name"), text2_, boxW);
    parts::upperCaseTyping(text2_);
    for (int i = 0; i < kAddressFields; ++i) {
        address_[size_t(i)] = parts::entryBox(frame1, QStringLiteral("Text%1").arg(i + 3), i < 2 ? 100 : 50);
        row(i + 2, QString::fromLatin1(kCaptions[i]), address_[size_t(i)], i < 2 ? boxW : boxW / 2 + 600);
    }

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 4950, frameW, 900);
    const int bw = 1635;
    const parts::EntryButtons buttons = parts::entryButtons(frame2, 300, bw, (frameW - 3 * bw) / 4);
    command2_ = buttons.accept;
    command3_ = buttons.remove;
    command4_ = buttons.reject;

    const parts::ListFrame list = parts::listFrame(this, main, {6780, 840, 6420, 5010, 4480, 4720});
    frame10_ = list.frame;
    grid_ = list.grid;
    label2_ = list.search;

    text9_ = parts::hiddenBox(this, QStringLiteral("Text9"));
    check2_ = parts::hiddenCheck(this, QStringLiteral("Check2"));

    users::registerButtonRole(command2_, users::Role::Save);
    users::registerButtonRole(command3_, users::Role::Delete);

    number_ = new parts::RecordNumberBox(this, text1_, text9_, check2_, master_.numberField, master_.table);
    number_->heldPrefix = master_.label + QStringLiteral(" No ");
    number_->onShow = [this] { Show(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    QList<QWidget *> fields{text1_, text2_};
    for (QLineEdit *b : address_)
        fields << b;
    fields << command2_ << command3_ << command4_;
    keys_->setFields(fields);
    keys_->setButtons({command2_, command3_, command4_}, text1_);
    keys_->setCausesValidation(command4_, false);
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->onKey(text1_, Qt::Key_Escape, [this] { number_->escape(text2_, command2_, command4_); });
    keys_->onKey(text1_, Qt::Key_F2, [this] {
        if (mode_ == MainMenu)
            grid_->setFocus(Qt::OtherFocusReason);
        else
            ListInPopup();
    });

    if (main)
        connect(text2_, &QLineEdit::textChanged, this, [this](const QString &t) { masters::FindGridRowByPrefix(grid_, t); });
    connect(command2_, &QPushButton::clicked, this, &AddressMasterForm::Save);
    connect(command3_, &QPushButton::clicked, this, &AddressMasterForm::deleteClicked);
    connect(command4_, &QPushButton::clicked, this, &AddressMasterForm::rejectClicked);

    parts::paintCurrentCellOnEnter(grid_);
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->installEventFilter(this);

    common::attachFocusHighlight(this);

    if (main)
        users::ApplyFormRights(this, master_.menuKey);
    else
        users::ApplyFormRightsByMenuTag(this, parts::popupRightsText(master_.menuKey), master_.menuKey);
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        Show();
    if (main)
        List();
}

void AddressMasterForm::Show()
{
    text2_->clear();
    for (QLineEdit *b : address_)
        b->clear();
    std::optional<AddressRecord> rec;
    try {
        rec = findAddressRecord(common::Cnn(), master_, text1_->text());
    } catch (const std::exception &) {
    }
    if (rec) {
        text2_->setText(rec->name);
        for (int i = 0; i < kAddressFields; ++i)
            address_[size_t(i)]->setText(rec->address[size_t(i)]);
        ui::setEntryMode(entryMode_, ui::EntryMode::Stored, command2_);
    } else {
        ui::setEntryMode(entryMode_, ui::EntryMode::New, command2_);
    }
    users::ApplyRightsToFormControls(this);
}

void AddressMasterForm::fillGrid()
{
    std::vector<QStringList> cells;
    try {
        for (const std::vector<QString> &r : listAddressRecords(common::Cnn(), master_))
            cells.emplace_back(r.begin(), r.end());
    } catch (const std::exception &) {
    }
    parts::fillList(grid_, label2_, kListColumns, cells);
}

void AddressMasterForm::List()
{
    fillGrid();
}

void AddressMasterForm::ListInPopup()
{
    fillGrid();
    parts::popUpList(frame10_, grid_, label2_, {60, 840, 6360, 4275, 3750, 3990}, parts::ListCursor::SortedByName);
}

void AddressMasterForm::focusField(EntryField f)
{
    if (f == EntryField::Code)
        text1_->setFocus(Qt::OtherFocusReason);
    else if (f == EntryField::Name)
        text2_->setFocus(Qt::OtherFocusReason);
}

void AddressMasterForm::Save()
{
    const bool isNew = entryMode_ == ui::EntryMode::New;
    const QString number = text1_->text();
    AddressRecord rec;
    rec.name = text2_->text();
    for (int i = 0; i < kAddressFields; ++i)
        rec.address[size_t(i)] = address_[size_t(i)]->text();
    parts::SaveSteps steps;
    steps.check = [&]() -> std::optional<Refusal> {
        if (auto refusal = checkAddressRecord(common::Cnn(), master_, number, rec.name, isNew))
            return refusal;
        // A new number must still be held for this desktop.
        if (isNew) {
            QString holder;
            if (!number_->holdTypedNumber(&holder) && !holder.isEmpty())
                return Refusal{QStringLiteral("%1 No %2 Reserved By %3").arg(master_.label, number.trimmed(), holder),
                               EntryField::Code, true};
        }
        return std::nullopt;
    };
    steps.allowed = [&] {
        if (!users::checkRight(master_.menuKey, isNew ? users::Role::Save : users::Role::Modify))
            return false;
        return !(mode_ == Popup && isNew) || ui::quickAddAllowed(true);
    };
    steps.question = QString::fromLatin1(isNew ? "Accept" : "Modify");
    steps.save = [&] { return saveAddressRecord(common::Cnn(), master_, number, rec, isNew); };
    steps.focus = [this](EntryField f) { focusField(f); };
    steps.notSaved = master_.label + QStringLiteral(" Not Saved ???");
    if (!parts::runSave(steps))
        return;
    lastSavedName_ = rec.name.trimmed();
    if (mode_ == MainMenu)
        List();
    if (isNew) {
        number_->offerNextNumber();
        text2_->setFocus(Qt::OtherFocusReason);
    } else {
        Show();
        text1_->setFocus(Qt::OtherFocusReason);
    }
}

void AddressMasterForm::deleteClicked()
{
    if (parts::deleteConfirmed(master_.menuKey))
        Delete();
}

void AddressMasterForm::Delete()
{
    const masters::DeleteOutcome out = deleteAddressRecord(common::Cnn(), master_, text1_->text());
    parts::finishDelete(out, number_, text1_, master_.label + QStringLiteral(" Not Deleted ???"), [this] {
        if (mode_ == MainMenu)
            List();
    });
}

void AddressMasterForm::rejectClicked()
{
    parts::closeConfirmed(closeWindow);
}

void AddressMasterForm::windowClosing()
{
    number_->windowClosing();
}

void AddressMasterForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!text2_->hasFocus() && !text1_->hasFocus())
        text2_->setFocus(Qt::OtherFocusReason);
}

bool AddressMasterForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && parts::routeListKey(event, grid_, text1_, label2_, frame10_, mode_ == MainMenu))
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---- the windows --------------------------------------------------------------------

AddressMasterScreen::AddressMasterScreen(const AddressMaster &master, QWidget *parent)
    : AddressMasterForm(master, MainMenu, parent)
{
    closeWindow = [this] { ui::ScreenRegistry::closeScreen(this); };
}

void AddressMasterScreen::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

AddressMasterPopup::AddressMasterPopup(const AddressMaster &master, const QString &name, QWidget *parent)
    : parts::ModalWindow(name, parent)
{
    form_ = new AddressMasterForm(master, AddressMasterForm::Popup, this);
    setForm(form_, [this] { form_->windowClosing(); });
    form_->closeWindow = [this] { reject(); };
}

} // namespace raridi::library
