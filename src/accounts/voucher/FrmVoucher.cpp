#include "accounts/voucher/FrmVoucher.h"

#include "accounts/ModVouchertype.h"
#include "accounts/PartyLookup.h"
#include "accounts/PaymentModes.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/PickGrid.h"
#include "common/RecordNavigation.h"
#include "common/SettingsStore.h"
#include "common/StartupHooks.h"
#include "common/VoucherRef.h"
#include "masters/MasterWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/ScreenBuilders.h"
#include "output/ReportRunner.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace raridi::accounts {

namespace parts = masters::parts;

namespace {

constexpr int kWidth = 13080;
constexpr int kHeight = 7300;
constexpr int kButtonWidth = 2540;
constexpr int kButtonHeight = 375;
constexpr int kButtonsPerRow = 5;
constexpr quint32 kWindowBlue = 0xC09E56;

const QString kVoucherTable = QStringLiteral("Voucher");
const QString kMno = QStringLiteral("Mno");

QLabel *caption(QWidget *parent, const QString &name, const QString &text, int left, int top, int width)
{
    auto *l = parts::label(parent, name, text);
    parts::placeTw(l, left, top, width, 240);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

void paint(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Button, c);
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A virtual-key code of the keys the shortcut lookups know; 0 for any other key.
int virtualKey(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 65 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Home: return 36;
    case Qt::Key_End: return 35;
    default: return 0;
    }
}

int recordKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Insert: return 45;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    default: return 0;
    }
}

bool isCtrlA(const QKeyEvent *k)
{
    return k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier);
}

} // namespace

FrmVoucher::FrmVoucher(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmVoucher"));
    setWindowTitle(QStringLiteral("Multi - Voucher Entry"));
    parts::sizeTw(this, kWidth, kHeight);
    paint(this, ui::vbColor(kWindowBlue));
    auto header = parts::buildHeader(this, kWidth);
    parts::setHeaderTitle(header, QStringLiteral("Multi - Voucher Entry"));
    if (header.band) {
        const QList<QLineEdit *> words = header.band->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly);
        const QStringList names{QStringLiteral("Text8"), QStringLiteral("Text9")};
        const QStringList captions{QStringLiteral("Raridi"), QStringLiteral("Accounts")};
        for (int i = 0; i < words.size() && i < 2; ++i) {
            words[i]->setObjectName(names[i]);
            words[i]->setText(captions[i]);
        }
    }

    // The type buttons: a window two rows high over the sheet that carries them.
    picture4_ = new QWidget(this);
    picture4_->setObjectName(QStringLiteral("Picture4"));
    parts::placeTw(picture4_, 60, 820, 12960, 2 * kButtonHeight + 40);
    picture3_ = new QWidget(picture4_);
    picture3_->setObjectName(QStringLiteral("Picture3"));
    parts::placeTw(picture3_, 0, 0, 12720, 735);
    vscroll1_ = new QScrollBar(Qt::Vertical, picture4_);
    vscroll1_->setObjectName(QStringLiteral("VScroll1"));
    vscroll1_->setFocusPolicy(Qt::NoFocus);
    parts::placeTw(vscroll1_, 12735, 0, 225, kButtonHeight);
    vscroll1_->setEnabled(false);
    connect(vscroll1_, &QScrollBar::valueChanged, this, [this](int v) { picture3_->move(0, -v); });

    // Header.
    caption(this, QStringLiteral("Label3"), QStringLiteral("Voucher Name"), 120, 1640, 3600);
    caption(this, QStringLiteral("Label6"), QStringLiteral("Voucher No."), 3840, 1640, 2000);
    caption(this, QStringLiteral("Label7"), QStringLiteral("Voucher Date"), 6000, 1640, 1600);
    text20_ = parts::entryBox(this, QStringLiteral("Text20"), 50);
    parts::placeTw(text20_, 120, 1860, 3600, 315);
    text1_ = parts::entryBox(this, QStringLiteral("Text1"), 50);
    parts::placeTw(text1_, 3840, 1860, 2000, 315);
    text1_->setToolTip(QStringLiteral("'INSERT' Key For New Entry , 'PAGEUP' Key For Prev. Record ,  'PAGEDOWN' Key For "
                                      "Next Record , 'F2' For All Records List View"));
    mask1_ = new ui::MaskedDateEdit(this);
    mask1_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(mask1_, 6000, 1860, 1600, 315);

    // Mode of payment and the cheque strip.
    caption(this, QStringLiteral("Label11"), QStringLiteral("Mode Of Payment"), 120, 2220, 1800);
    text23_ = parts::entryBox(this, QStringLiteral("Text23"), 10);
    parts::placeTw(text23_, 120, 2440, 1800, 315);
    picture2_ = new QWidget(this);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    parts::placeTw(picture2_, 2040, 2220, 10980, 560);
    caption(picture2_, QStringLiteral("Label12"), QStringLiteral("M.O.P. No."), 0, 0, 2000);
    caption(picture2_, QStringLiteral("Label13"), QStringLiteral("M.O.P. Date"), 2100, 0, 1500);
    caption(picture2_, QStringLiteral("Label15"), QStringLiteral("M.O.P Bank"), 3700, 0, 3600);
    caption(picture2_, QStringLiteral("Label16"), QStringLiteral("Amount"), 7400, 0, 1800);
    caption(picture2_, QStringLiteral("Label17"), QStringLiteral("Clear Date"), 9300, 0, 1600);
    text2_ = parts::entryBox(picture2_, QStringLiteral("Text2"), 50);
    parts::placeTw(text2_, 0, 220, 2000, 315);
    mask2_ = new ui::MaskedDateEdit(picture2_);
    mask2_->setObjectName(QStringLiteral("MaskEdBox2"));
    parts::placeTw(mask2_, 2100, 220, 1500, 315);
    text3_ = parts::entryBox(picture2_, QStringLiteral("Text3"), 100);
    parts::placeTw(text3_, 3700, 220, 3600, 315);
    text4_ = parts::entryBox(picture2_, QStringLiteral("Text4"), 15);
    text4_->setAlignment(Qt::AlignRight);
    parts::placeTw(text4_, 7400, 220, 1800, 315);
    mask3_ = new ui::MaskedDateEdit(picture2_);
    mask3_->setObjectName(QStringLiteral("MaskEdBox3"));
    parts::placeTw(mask3_, 9300, 220, 1600, 315);
    for (auto *m : {mask1_, mask2_, mask3_}) {
        QPalette p = m->palette();
        p.setColor(QPalette::Base, ui::vbColor(parts::kEntryYellow));
        m->setPalette(p);
    }
    picture2_->hide();

    // Line entry: each box in a panel that the entry type's layout shows, hides and moves.
    auto *lineFrame = new QWidget(this);
    lineFrame->setObjectName(QStringLiteral("Frame2"));
    parts::placeTw(lineFrame, 60, 2800, 12960, 600);
    auto panel = [&](const QString &name, const QString &boxName, const QString &text, int left, int width,
                     QLineEdit **box, QLabel **label) {
        auto *p = new QWidget(lineFrame);
        p->setObjectName(name);
        parts::placeTw(p, left, 0, width, 600);
        auto *l = caption(p, QString(), text, 0, 0, width);
        *box = parts::entryBox(p, boxName, 100);
        parts::placeTw(*box, 0, 240, width - 60, 315);
        if (label)
            *label = l;
        return p;
    };
    picture6_ = panel(QStringLiteral("Picture6"), QStringLiteral("Text21"), QStringLiteral("Cr/Dr"), 120, 860, &text21_,
                      nullptr);
    text21_->setMaxLength(2);
    picture7_ = panel(QStringLiteral("Picture7"), QStringLiteral("Text5"), QStringLiteral("Party Name "), 1080, 5900,
                      &text5_, nullptr);
    picture8_ = panel(QStringLiteral("Picture8"), QStringLiteral("Text6"), QStringLiteral("Cr Amount "), 7020, 2700,
                      &text6_, nullptr);
    picture9_ = panel(QStringLiteral("Picture9"), QStringLiteral("Text7"), QStringLiteral("Dr Amount "), 9720, 2700,
                      &text7_, &label14_12_);
    label14_12_->setObjectName(QStringLiteral("Label14_12"));
    text6_->setMaxLength(15);
    text7_->setMaxLength(15);
    text6_->setAlignment(Qt::AlignRight);
    text7_->setAlignment(Qt::AlignRight);
    command1_ = parts::button(lineFrame, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(command1_, 12300, 220, 640, 340);
    text13_ = parts::hiddenBox(this, QStringLiteral("Text13"));

    // Lines and totals.
    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 3420, 12960, 2600);
    picture5_ = new QWidget(this);
    picture5_->setObjectName(QStringLiteral("Picture5"));
    parts::placeTw(picture5_, 60, 6040, 12960, 300);
    caption(picture5_, QStringLiteral("Label9"), QStringLiteral("No. Of Items :  "), 60, 30, 1500);
    label10_ = caption(picture5_, QStringLiteral("Label10"), QStringLiteral("0"), 1560, 30, 900);
    caption(picture5_, QStringLiteral("Label20"), QStringLiteral("Grand Total : "), 5200, 30, 1500);
    label21_ = caption(picture5_, QStringLiteral("Label21"), QStringLiteral("0.00"), 6960, 30, 2640);
    label4_ = caption(picture5_, QStringLiteral("Label4"), QStringLiteral("0.00"), 9660, 30, 2640);
    label21_->setAlignment(Qt::AlignRight);
    label4_->setAlignment(Qt::AlignRight);

    caption(this, QStringLiteral("Label18"), QStringLiteral("Remarks"), 120, 6420, 1000);
    text11_ = parts::entryBox(this, QStringLiteral("Text11"), 250);
    parts::placeTw(text11_, 1200, 6400, 11820, 315);
    parts::upperCaseTyping(text11_);

    parts::buttonRow(this,
                     {{&command2_, "Command2", "&Accept"},
                      {&command5_, "Command5", "&Print Preview"},
                      {&command3_, "Command3", "&Delete"},
                      {&command4_, "Command4", "&Reject"}},
                     {2900, 6800, 1700, 420, 1700 + 120});

    // The F2 list.
    frame10_ = new QWidget(this);
    frame10_->setObjectName(QStringLiteral("Frame10"));
    paint(frame10_, ui::vbColor(kWindowBlue));
    parts::placeTw(frame10_, 3960, 1640, 9060, 5600);
    label5_ = caption(frame10_, QStringLiteral("Label5"), QString(), 120, 60, 8800);
    grid3_ = new ui::FlexGrid(frame10_);
    grid3_->setObjectName(QStringLiteral("MSHFlexGrid3"));
    parts::placeTw(grid3_, 60, 360, 8940, 5180);
    frame10_->hide();
    common::AttachPickGrid(grid3_, text1_, label5_, frame10_);

    parts::hiddenBoxes(
        this,
        {{&text10_, "Text10"}, {&text12_, "Text12"}, {&text17_, "Text17"}, {&text18_, "Text18"}, {&text19_, "Text19"}});
    check3_ = parts::hiddenCheck(this, QStringLiteral("Check3"));

    parts::buttonRoles({{command2_, users::Role::Save}, {command5_, users::Role::Print},
                        {command3_, users::Role::Delete}});

    const QString listTip = QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection");
    for (QLineEdit *b : {text20_, text23_, text21_, text5_})
        b->setToolTip(listTip);
    for (QLineEdit *b : {text23_, text21_, text2_, text3_})
        parts::upperCaseTyping(b);

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text20_, text1_, mask1_, text23_, text2_, mask2_, text3_, text4_, mask3_, text21_, text5_, text6_,
                      text7_, command1_, text11_, command2_, command3_, command4_});
    keys_->setButtons({command2_, command3_, command4_}, text1_);
    keys_->setButtons({command1_}, text5_);
    keys_->setButtons({command5_}, nullptr);
    keys_->setCausesValidation(command4_, false);

    // The voucher type box: a name (or a number) resolved against the types.
    {
        ui::LookupBoxConfig cfg;
        cfg.find = [](const QString &text) -> std::optional<ui::LookupMatch> {
            try {
                auto &cnn = common::Cnn();
                std::optional<VoucherTypeInfo> t;
                bool number = !text.isEmpty();
                for (QChar c : text)
                    number = number && c.isDigit();
                if (number)
                    t = findVoucherTypeInfo(cnn, text);
                if (!t)
                    t = findVoucherTypeByName(cnn, text);
                if (t)
                    return ui::LookupMatch{QString::number(t->sno), t->name};
            } catch (const std::exception &) {
            }
            return std::nullopt;
        };
        cfg.openList = [](QLineEdit *box, QWidget *next) {
            picklists::ShowPickList(box, QStringLiteral("Select Vchname From Vchtype Order By Vchname"),
                                    QStringLiteral("VOUCHER TYPE LIST"), next);
        };
        cfg.focusAfterChoice = text1_;
        typeLookup_ = new ui::LookupBox(text20_, text10_, cfg, keys_);
    }
    // The party box: an account's name or code, from the groups the type allows.
    {
        ui::LookupBoxConfig cfg;
        cfg.find = partyFinder();
        cfg.openList = [this](QLineEdit *, QWidget *) { openPartyList(); };
        partyLookup_ = new ui::LookupBox(text5_, text13_, cfg, keys_);
    }

    keys_->setValidator(text1_, [this] { return leaveNumber(); });
    keys_->setValidator(mask1_, [this] { return !common::IsDateOutsideFinYear(mask1_); });
    keys_->setValidator(mask2_, [this] { return !common::IsDateOutsideFinYear(mask2_); });
    keys_->setValidator(text23_, [this] {
        return text23_->text().trimmed() == QLatin1String("OTHER") || common::CompletePayModeText(text23_);
    });
    keys_->setValidator(text21_, [this] {
        if (!common::CompleteCrDrText(text21_))
            return false;
        if (!text21_->text().trimmed().isEmpty())
            ApplyLineSideChoice();
        return true;
    });
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (leaveNumber())
            text23_->setFocus(Qt::OtherFocusReason);
    });
    // An empty box moves on like any other (the mode is asked for when the line is
    // added); a text that is no mode of payment opens the list.
    keys_->onKey(text23_, Qt::Key_Return, [this] {
        const QString t = text23_->text().trimmed();
        if (!t.isEmpty() && t != QLatin1String("OTHER") && !common::CompletePayModeText(text23_))
            picklists::ShowFixedChoiceList(text23_, QStringLiteral("CASH,CHEQUE,DRAFT,ECS"),
                                           QStringLiteral("MODE OF PAYMENTS"), text23_);
        else
            keys_->focusNext(text23_);
    });
    keys_->setLookup(text23_, [this] {
        picklists::ShowFixedChoiceList(text23_, QStringLiteral("CASH,CHEQUE,DRAFT,ECS"),
                                       QStringLiteral("MODE OF PAYMENTS"), text23_);
    });
    keys_->onKey(text23_, Qt::Key_Escape, [this] {
        const QString t = text23_->text().trimmed();
        if (!t.isEmpty() && t != QLatin1String("OTHER") && !common::CompletePayModeText(text23_))
            return;
        (picture6_->isVisible() ? text21_ : text5_)->setFocus(Qt::OtherFocusReason);
    });
    auto sideList = [this] {
        picklists::ShowFixedChoiceList(text21_, QStringLiteral("CR,DR"), QStringLiteral("CR/DR TYPE"), text5_);
        ApplyLineSideChoice();
    };
    keys_->onKey(text21_, Qt::Key_Return, [this, sideList] {
        if (text21_->text().trimmed().isEmpty() || !common::CompleteCrDrText(text21_))
            sideList();
        else
            keys_->focusNext(text21_);
    });
    keys_->setLookup(text21_, sideList);
    auto escFromLine = [this] {
        if (lineCount() > 0)
            goToGrid();
        else
            text11_->setFocus(Qt::OtherFocusReason);
    };
    keys_->onKey(text21_, Qt::Key_Escape, escFromLine);
    keys_->onKey(text5_, Qt::Key_Escape, escFromLine);
    keys_->onKey(text11_, Qt::Key_Escape, [this] {
        (lineCount() > 0 ? command2_ : command4_)->setFocus(Qt::OtherFocusReason);
    });
    // A voucher's amounts are never negative: the side says which way a line goes.
    for (QLineEdit *box : {text6_, text7_, text4_}) {
        common::installKeyFilter(box, common::FilterUnsignedAmountKey);
        keys_->setValidator(box, [box] { return common::acceptAmountBox(box); });
    }
    masters::attachNarrationNoteKeys(text11_, QStringLiteral("FrmVoucher"), QStringLiteral("Narration"), kVoucherTable);

    // The type, number and date boxes stay out of the Tab order until the mode of
    // payment box first receives the focus (the openers give it the focus).
    for (QWidget *b : {static_cast<QWidget *>(text20_), static_cast<QWidget *>(text1_), static_cast<QWidget *>(mask1_)})
        b->setFocusPolicy(Qt::ClickFocus);

    // Every key of the screen's controls passes here first (the number box's, the line
    // boxes' and the grid's own keys included), before the controls' own handling.
    qApp->installEventFilter(this);

    connect(text10_, &QLineEdit::textChanged, this, &FrmVoucher::typeNumberChanged);
    connect(text12_, &QLineEdit::textChanged, this, &FrmVoucher::ApplyVoucherEntryLayout);
    connect(text1_, &QLineEdit::textChanged, this, &FrmVoucher::numberChanged);
    connect(text23_, &QLineEdit::textChanged, this, [this](const QString &t) {
        const QString m = t.trimmed();
        picture2_->setVisible(!m.isEmpty() && m != QLatin1String("CASH"));
    });
    connect(text13_, &QLineEdit::textChanged, this, [this](const QString &code) {
        if (code.trimmed().isEmpty())
            return;
        try {
            const auto party = findParty(common::Cnn(), qint64(db::val(code)));
            if (party && text5_->text() != party->name) {
                const QSignalBlocker quiet(text5_);
                text5_->setText(party->name);
            }
        } catch (const std::exception &) {
        }
    });
    connect(grid_, &ui::FlexGrid::DblClick, this, &FrmVoucher::EditVoucherLine);
    connect(command1_, &QPushButton::clicked, this, &FrmVoucher::AddVoucherLine);
    connect(command2_, &QPushButton::clicked, this, &FrmVoucher::SaveVoucher);
    connect(command5_, &QPushButton::clicked, this, [this] {
        if (users::checkFormRight(this, users::Role::Print))
            PrintVoucher();
    });
    connect(command3_, &QPushButton::clicked, this, [this] {
        if (!users::checkFormRight(this, users::Role::Delete))
            return;
        if (parts::areYouSure(QStringLiteral("Delete")))
            DeleteVoucher();
    });
    connect(command4_, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Reject")))
            ui::ScreenRegistry::closeScreen(this);
    });

    BuildVoucherTypePanel();
    setupLineGrid(3);
    common::attachFocusHighlight(this);
    updateAcceptState();
}

FrmVoucher::~FrmVoucher()
{
    if (qApp)
        qApp->removeEventFilter(this);
    windowClosing();
}

// ---- the type buttons ---------------------------------------------------------------

void FrmVoucher::BuildVoucherTypePanel()
{
    std::vector<VoucherTypeInfo> types;
    try {
        types = voucherTypesByName(common::Cnn());
    } catch (const std::exception &) {
    }
    int rows = 1;
    for (size_t n = 0; n < types.size(); ++n) {
        const VoucherTypeInfo &t = types[n];
        auto *b = new QPushButton(t.name + QStringLiteral(" [") + t.shortcut + QStringLiteral("]"), picture3_);
        b->setObjectName(QStringLiteral("Command7_%1").arg(n));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
        const int row = int(n) / kButtonsPerRow;
        const int col = int(n) % kButtonsPerRow;
        rows = row + 1;
        parts::placeTw(b, col * kButtonWidth, row * kButtonHeight, kButtonWidth, kButtonHeight);
        paint(b, kOtherTypeColour);
        const int index = int(n);
        connect(b, &QPushButton::clicked, this, [this, index] { typeButtonClicked(index); });
        buttons_.push_back(b);
        text15_ << t.name + QLatin1Char(' ') + QString::number(t.sno);
        shortcuts_.push_back(splitVoucherShortcut(t.shortcut));
    }
    const int sheet = rows > 1 ? rows * kButtonHeight + 40 : 735;
    parts::placeTw(picture3_, 0, 0, 12720, sheet);
    parts::placeTw(vscroll1_, 12735, 0, 225, rows > 1 ? 2 * kButtonHeight : kButtonHeight);
    vscroll1_->setEnabled(sheet > 2 * kButtonHeight);
    vscroll1_->setRange(0, std::max(0, picture3_->height() - picture4_->height()));
    vscroll1_->setSingleStep(ui::twipsToPixelsY(kButtonHeight, this));
    vscroll1_->setValue(0);
}

void FrmVoucher::typeButtonClicked(int index)
{
    if (index < 0 || index >= text15_.size())
        return;
    const QString number = common::TextAfterLastSpace(text15_[index]);
    if (number != text10_->text() && !confirmTypeSwitch())
        return;
    {
        const QSignalBlocker quiet(text20_);
        text20_->setText(common::TextBeforeLastSpace(text15_[index]));
    }
    previousName_ = text20_->text();
    dirty_ = false;
    text10_->setText(number);
    text1_->setFocus(Qt::OtherFocusReason);
}

bool FrmVoucher::confirmTypeSwitch()
{
    if (!dirty_)
        return true;
    return parts::areYouSure(QStringLiteral("Reject"));
}

void FrmVoucher::typeNumberChanged()
{
    if (quiet_) {
        loadType(false);
        previousType_ = text10_->text();
        return;
    }
    // A type switch over lines typed and not saved asks first; No keeps them.
    if (dirty_ && !confirmTypeSwitch()) {
        const QSignalBlocker q1(text10_), q2(text20_);
        text10_->setText(previousType_);
        text20_->setText(previousName_);
        return;
    }
    dirty_ = false;
    previousType_ = text10_->text();
    previousName_ = text20_->text();
    loadType(true);
}

void FrmVoucher::loadType(bool reserve)
{
    std::optional<VoucherTypeInfo> t;
    try {
        t = findVoucherTypeInfo(common::Cnn(), text10_->text());
    } catch (const std::exception &) {
    }
    if (t) {
        text18_->setText(t->prefix);
        text19_->setText(QString::number(t->startNo));
        const QString et = QString::number(t->entryType);
        if (text12_->text() == et)
            ApplyVoucherEntryLayout();
        else
            text12_->setText(et);
    }
    if (reserve && t)
        takeNextNumber();
    HighlightVoucherTypeButton();
    updateAcceptState();
}

void FrmVoucher::takeNextNumber()
{
    qint64 start = qint64(db::val(text19_->text()));
    std::optional<QString> next;
    try {
        next = common::ReserveNextPrefixedNumber(text18_->text().trimmed(), kMno, kVoucherTable, start);
    } catch (const std::exception &) {
    }
    if (next)
        text1_->setText(*next);
    else
        common::tellReservationFailure();
}

void FrmVoucher::HighlightVoucherTypeButton()
{
    if (buttons_.empty())
        return;
    ScrollToVoucherTypeButton(*this, text10_->text(), int(buttons_.size()) - 1);
    // The buttons stand five to a row: the sheet shows the current button's row.
    const double wanted = db::val(text10_->text().trimmed());
    for (int i = 0; i < text15_.size(); ++i) {
        if (db::val(common::TextAfterLastSpace(text15_[i]).trimmed()) != wanted)
            continue;
        const int h = typeButtonHeight();
        const int rowTop = (i / kButtonsPerRow) * h;
        int top = picture3_->y();
        if (rowTop + top < 0)
            top = -rowTop;
        else if (rowTop + h + top > visibleHeight())
            top = visibleHeight() - (rowTop + h);
        setPanelTop(std::min(0, top));
        break;
    }
}

QString FrmVoucher::entryTypeCode() const
{
    return text12_->text().trimmed();
}
QString FrmVoucher::voucherTypeNumber() const
{
    return text10_->text();
}
QString FrmVoucher::lineSide() const
{
    return text21_->text().trimmed();
}
QString FrmVoucher::typeButtonText(int index) const
{
    return index >= 0 && index < text15_.size() ? text15_[index] : QString();
}
void FrmVoucher::setTypeButtonColour(int index, const QColor &colour)
{
    if (index >= 0 && index < int(buttons_.size()))
        paint(buttons_[size_t(index)], colour);
}
int FrmVoucher::typeButtonHeight() const
{
    return ui::twipsToPixelsY(kButtonHeight, this);
}
int FrmVoucher::visibleHeight() const
{
    return picture4_->height();
}
int FrmVoucher::scrollValue() const
{
    return vscroll1_->value();
}
void FrmVoucher::setPanelTop(int top)
{
    const int lowest = std::min(0, picture4_->height() - picture3_->height());
    top = std::clamp(top, lowest, 0);
    picture3_->move(0, top);
    const QSignalBlocker quiet(vscroll1_);
    vscroll1_->setValue(-top);
}

// ---- openers --------------------------------------------------------------------------

void FrmVoucher::OpenForMenu()
{
    const common::LastVoucherType last = common::ReadLastVoucherType();
    std::optional<VoucherTypeInfo> t;
    try {
        if (last.used)
            t = findVoucherTypeInfo(common::Cnn(), last.number);
        // A remembered type deleted meanwhile: the first type.
        if (!t) {
            auto all = voucherTypesByName(common::Cnn());
            if (!all.empty())
                t = all.front();
        }
    } catch (const std::exception &) {
    }
    if (mask1_->isBlank())
        mask1_->setText(Date::today().toString());
    if (t && db::val(text10_->text()) != double(t->sno)) {
        if (confirmTypeSwitch()) {
            dirty_ = false;
            setType(*t);
        }
    }
    readyForEntry();
}

void FrmVoucher::OpenForType(const QString &typeName)
{
    mask1_->setText(Date::today().toString());
    std::optional<VoucherTypeInfo> t;
    try {
        t = findVoucherTypeByName(common::Cnn(), typeName);
    } catch (const std::exception &) {
    }
    if (t && db::val(text10_->text()) != double(t->sno) && confirmTypeSwitch()) {
        dirty_ = false;
        setType(*t);
    }
    readyForEntry();
}

void FrmVoucher::OpenForVoucher(const QString &number)
{
    mask1_->setText(Date::today().toString());
    text1_->setText(number.trimmed());
    readyForEntry();
}

void FrmVoucher::readyForEntry()
{
    updateAcceptState();
    text23_->setFocus(Qt::OtherFocusReason);
}

void FrmVoucher::setType(const VoucherTypeInfo &t)
{
    {
        const QSignalBlocker quiet(text20_);
        text20_->setText(t.name);
    }
    previousName_ = t.name;
    text10_->setText(QString::number(t.sno));
}

// ---- the number -------------------------------------------------------------------------

void FrmVoucher::numberChanged()
{
    try {
        RemoveEmptyVoucher(common::Cnn(), text17_->text());
    } catch (const std::exception &) {
    }
    try {
        common::ReleaseReservedKey(kVoucherTable, text1_, text17_);
        const QString t = text1_->text().trimmed();
        bool plain = !t.isEmpty();
        for (QChar c : t)
            plain = plain && c.isDigit();
        if (plain && t.toLongLong() > 0)
            common::ReserveEnteredNumber(kMno, kVoucherTable, text1_);
    } catch (const std::exception &) {
    }
    ShowVoucher();
}

bool FrmVoucher::leaveNumber()
{
    QString holder;
    bool ok = true;
    try {
        ok = common::ReserveEnteredKey(kMno, kVoucherTable, text1_, &holder);
    } catch (const std::exception &) {
    }
    if (!ok) {
        ui::Msg::information(holder.isEmpty()
                                 ? common::reservationRefusal(QStringLiteral("Voucher No "), text1_->text(), holder)
                                 : QStringLiteral("Voucher No ") + text1_->text() + QStringLiteral(" Reserved By ") +
                                       holder);
        return false;
    }
    if (check3_->isChecked()) {
        ShowVoucher();
        check3_->setChecked(false);
    }
    return true;
}

void FrmVoucher::showStoredType(qint64 type)
{
    // A voucher of another type is shown under its own type; no number is reserved.
    if (type <= 0 || db::val(text10_->text()) == double(type))
        return;
    std::optional<VoucherTypeInfo> t;
    try {
        t = findVoucherTypeInfo(common::Cnn(), QString::number(type));
    } catch (const std::exception &) {
    }
    if (!t)
        return;
    quiet_ = true;
    setType(*t);
    quiet_ = false;
}

void FrmVoucher::ShowVoucher()
{
    auto &cnn = common::Cnn();
    std::optional<VoucherHeader> h;
    try {
        h = readVoucherHeader(cnn, text1_->text());
    } catch (const std::exception &) {
    }
    if (h)
        showStoredType(h->type);
    ApplyVoucherEntryLayout();
    for (QLineEdit *b : {text13_, text11_, text23_, text2_, text3_, text4_, text5_, text6_, text7_})
        b->clear();
    mask2_->setText(QString());
    mask3_->setText(QString());
    std::vector<VoucherLine> lines;
    try {
        lines = readVoucherLines(cnn, text1_->text(), text12_->text());
    } catch (const std::exception &) {
    }
    Money cr, dr;
    for (const VoucherLine &l : lines) {
        const int r = grid_->Rows();
        grid_->setRows(r + 1);
        grid_->setTextMatrix(r, 0, l.side);
        grid_->setTextMatrix(r, 1, l.party);
        grid_->setTextMatrix(r, 2, voucherAmountText(l.cr));
        grid_->setTextMatrix(r, 3, voucherAmountText(l.dr));
        grid_->setTextMatrix(r, 4, QString::number(l.pcode));
        cr += l.cr;
        dr += l.dr;
    }
    setTotals(cr, dr, int(lines.size()));
    mode_ = h ? ui::EntryMode::Stored : ui::EntryMode::New;
    if (h) {
        if (!h->date.isNull())
            mask1_->setText(h->date.toString());
        text23_->setText(h->mop);
        text2_->setText(h->mopNo);
        if (!h->mopDate.isNull())
            mask2_->setText(h->mopDate.toString());
        text3_->setText(h->mopBank);
        if (h->mopAmount) {
            const Money m = *h->mopAmount;
            text4_->setText(m.paise() % 100 == 0 ? QString::number(m.paise() / 100) : m.toString());
        }
        if (!h->clearDate.isNull())
            mask3_->setText(h->clearDate.toString());
        text11_->setText(h->narration);
    }
    command2_->setText(ui::acceptCaption(mode_));
    // The side box and the balancing amount follow the lines just shown.
    const QString et = entryTypeCode();
    if (et == QLatin1String("1"))
        text21_->setText(QStringLiteral("CR"));
    else if (et == QLatin1String("2"))
        text21_->setText(QStringLiteral("DR"));
    else
        SuggestBalancingLine();
    dirty_ = false;
    updateAcceptState();
}

// ---- keys -------------------------------------------------------------------------------

void FrmVoucher::applyShortcut(const QString &modifier, int keyCode)
{
    const int i = findVoucherShortcut(shortcuts_, modifier, keyCode);
    if (i >= 0)
        buttons_[size_t(i)]->click();
}

void FrmVoucher::ApplyCtrlTypeShortcut(int keyCode)
{
    applyShortcut(QStringLiteral("Ctrl"), keyCode);
}
void FrmVoucher::ApplyPlainTypeShortcut(int keyCode)
{
    applyShortcut(QString(), keyCode);
}
void FrmVoucher::ClickShiftVoucherShortcut(int keyCode)
{
    applyShortcut(QStringLiteral("Shift"), keyCode);
}
void FrmVoucher::ClickAltVoucherShortcut(int keyCode)
{
    applyShortcut(QStringLiteral("Alt"), keyCode);
}

bool FrmVoucher::formKeyDown(QKeyEvent *k)
{
    const int vk = virtualKey(k->key());
    if (vk == 0)
        return false;
    const Qt::KeyboardModifiers mods = k->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const bool shift = mods & Qt::ShiftModifier;
    // In a box that takes typing, a capital letter and the editing keys are typed.
    const bool typing = qobject_cast<QLineEdit *>(QApplication::focusWidget()) && !ctrl && !alt &&
                        (vk < 112 || vk > 123);
    if (ctrl)
        ApplyCtrlTypeShortcut(vk);
    if (alt)
        ClickAltVoucherShortcut(vk);
    if (shift && !typing)
        ClickShiftVoucherShortcut(vk);
    if (!typing)
        ApplyPlainTypeShortcut(vk);
    return false;
}

bool FrmVoucher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == text23_ && event->type() == QEvent::FocusIn && text1_->focusPolicy() != Qt::StrongFocus)
        for (QWidget *b : {static_cast<QWidget *>(text20_), static_cast<QWidget *>(text1_), static_cast<QWidget *>(mask1_)})
            b->setFocusPolicy(Qt::StrongFocus);
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *k = static_cast<QKeyEvent *>(event);
        // The screen sees every key of its controls before they do (once: a key that a
        // control passes on to its parent is not seen again).
        auto *w = static_cast<QWidget *>(watched);
        QWidget *focus = QApplication::focusWidget();
        const bool ours = w == this || isAncestorOf(w);
        const bool focusOurs = focus && (focus == this || isAncestorOf(focus));
        if (ours && (w == focus || !focusOurs))
            formKeyDown(k);
    }
    if (watched == text1_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_F2 && k->modifiers() == Qt::NoModifier) {
            ListVouchers();
            return true;
        }
        if (k->key() == Qt::Key_Delete)
            return true;
        if (k->key() == Qt::Key_Backspace) {
            if (text1_->text().size() == text18_->text().trimmed().size() && !text1_->hasSelectedText())
                return true;
            common::FlagDigitKey(8, check3_);
            return false;
        }
        const QString t = k->text();
        if (t.size() == 1 && t[0].isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            int key = t[0].unicode();
            if (common::FilterAmountKey(key) == 0)
                return true;
            common::FlagDigitKey(key, check3_);
        }
    } else if (watched == text1_ && event->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(event);
        const int code = recordKeyCode(k->key());
        if (code != 0 && !k->isAutoRepeat()) {
            qint64 start = qint64(db::val(text19_->text()));
            try {
                common::HandlePrefixedNumberKeys(text18_->text().trimmed(), code, text1_, kMno, kVoucherTable, start);
            } catch (const std::exception &) {
            }
            return true;
        }
    } else if ((watched == text21_ || watched == text5_) && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (isCtrlA(k)) {
            goToGrid();
            return true;
        }
    } else if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (isCtrlA(k)) {
            text5_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            EditVoucherLine();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            text11_->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmVoucher::windowClosing()
{
    if (closed_)
        return;
    closed_ = true;
    try {
        RemoveEmptyVoucher(common::Cnn(), text17_->text());
        common::ReleaseReservedKey(kVoucherTable, text1_, text17_);
    } catch (const std::exception &) {
    }
    common::ClearActiveControlHighlight();
}

void FrmVoucher::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

// ---- openers and registration ------------------------------------------------------------

namespace {
bool openingForType = false;

QWidget *dialogParent(QWidget *caller)
{
    if (caller)
        return caller->window();
    QMdiArea *mdi = ui::ScreenRegistry::instance().mdiArea();
    return mdi ? mdi->window() : QApplication::activeWindow();
}
} // namespace

QWidget *OpenVoucherEntry(const QString &number, QWidget *caller, int mode)
{
    if (mode >= 1) {
        // A stored voucher from a ledger line: a screen of its own, modal, so that a
        // voucher being typed in the front panel keeps its lines.
        auto *screen = new FrmVoucher;
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->setWindowFlag(Qt::Window);
        screen->setWindowModality(Qt::ApplicationModal);
        users::ApplyFormRights(screen, QString::fromLatin1(kVoucherMenuKey));
        screen->OpenForVoucher(number);
        QWidget *owner = dialogParent(caller);
        const QPoint origin = owner ? owner->geometry().topLeft() : QPoint();
        screen->move(origin.x(), origin.y() + ui::twipsToPixelsY(1120));
        QEventLoop loop;
        QObject::connect(screen, &QObject::destroyed, &loop, &QEventLoop::quit);
        screen->show();
        loop.exec();
        return nullptr;
    }
    auto *screen = new FrmVoucher;
    common::hooks::hostDocumentScreen(screen);
    return screen;
}

void OpenVoucherEntryForType(const QString &typeName, const QString &tag)
{
    auto &reg = ui::ScreenRegistry::instance();
    openingForType = true;
    auto *w = qobject_cast<FrmVoucher *>(reg.open(QString::fromLatin1(kVoucherMenuKey)));
    openingForType = false;
    if (!w)
        return;
    const QString number = tag.section(QLatin1Char(','), 0, 0).trimmed();
    const QString key = QStringLiteral("MVCH(%1)").arg(number.isEmpty() ? QStringLiteral("0") : number);
    users::ApplyFormRightsByMenuTag(w, tag, key);
    w->OpenForType(typeName);
    w->activateWindow();
    w->raise();
}

void registerVoucherEntry()
{
    auto &registry = ui::ScreenRegistry::instance();
    const QString key = QString::fromLatin1(kVoucherMenuKey);
    registry.registerScreen(key, QStringLiteral("Multi - Voucher Entry"),
                            [] { return OpenVoucherEntry(QString(), nullptr, 0); });
    static QMetaObject::Connection opened;
    QObject::disconnect(opened);
    opened = QObject::connect(&registry, &ui::ScreenRegistry::screenOpened, &registry,
                              [key](const QString &k, QWidget *screen) {
                                  if (k != key || openingForType)
                                      return;
                                  if (auto *w = qobject_cast<FrmVoucher *>(screen)) {
                                      users::ApplyFormRights(w, key);
                                      w->OpenForMenu();
                                  }
                              });
    // The voucher menu: one item per type, its rights kept under the type's number, so
    // that adding or deleting a type moves no operator's rights to another type.
    common::hooks::setTypeMenu(
        QStringLiteral("MVCH"),
        [] {
            auto items = voucherTypeMenu(common::Cnn());
            for (auto &item : items)
                item.rightsIndex = int(db::val(item.tag));
            return items;
        },
        [](const QString &caption, const QString &tag) { OpenVoucherEntryForType(caption, tag); });
    registry.registerDocumentOpener(QString::fromLatin1(common::DocKind::Voucher), key,
                                    [](const QString &docNo, QWidget *caller, int) {
                                        QString number = docNo.trimmed();
                                        const QString kind = QString::fromLatin1(common::DocKind::Voucher);
                                        if (number.startsWith(kind + QStringLiteral("::"), Qt::CaseInsensitive))
                                            number = number.mid(kind.size() + 2);
                                        OpenVoucherEntry(number.trimmed(), caller, 1);
                                    });
    registerVoucherPrintForm();
}

} // namespace raridi::accounts
