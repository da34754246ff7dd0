// The voucher screen built: the window and its header, the entry boxes with their
// look-ups, keys and checks, the line grid, the buttons, and the panel of type buttons
// (laid out five to a row, coloured, and scrolled to the current type).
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
#include "common/PrefixedNumberBox.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "common/SettingsStore.h"
#include "common/StartupHooks.h"
#include "common/VoucherRef.h"
#include "masters/HeaderCaptionWords.h"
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

} // namespace

FrmVoucher::FrmVoucher(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmVoucher"));
    setWindowTitle(QStringLiteral("Multi - Voucher Entry"));
    parts::sizeTw(this, kWidth, kHeight);
    paint(this, ui::vbColor(kWindowBlue));
    auto header = parts::buildHeader(this, kWidth);
    parts::setHeaderTitle(header, QStringLiteral("Multi - Voucher Entry"));
    parts::nameCaptionWords(header, QStringLiteral("Text8"), QStringLiteral("Text9"), QStringLiteral("Accounts"),
                            parts::WordWidth::AsDrawn);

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
    std::vector<VoucherTypeInfo> types = common::readOrNone(voucherTypesByName);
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

} // namespace raridi::accounts
