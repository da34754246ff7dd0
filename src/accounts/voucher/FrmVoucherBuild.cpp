// The voucher screen built: the window and its header, the entry boxes with their
// look-ups, keys and checks, the line grid, the buttons, and the panel of type buttons
// (laid out five to a row, coloured, and scrolled to the current type).
#include "accounts/voucher/FrmVoucher.h"

#include "accounts/ModVouchertype.h"
#include "accounts/PartyLookup.h"
#include "accounts/PaymentModes.h"
#include "accounts/WindowColours.h"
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
#include "masters/EntryDateBox.h"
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

// Sizes are in twips and go through placeTw or twipsToPixelsY before they reach a widget. Five
// buttons of 2540 take 12700, which fits the sheet's 12720 and leaves the strip from 12735 to
// 12960 for the scroll bar, so a change to the button width or the buttons per row must keep that
// sum.
constexpr int kWidth = 13080;
constexpr int kHeight = 7300;
constexpr int kButtonWidth = 2540;
constexpr int kButtonHeight = 375;
constexpr int kButtonsPerRow = 5;

const QString kVoucherTable = QStringLiteral("Voucher");

// A white caption of fixed height 240. The colour is set in the label's own palette, so it stays
// readable on the blue window whatever the parent's text colour is.
QLabel *caption(QWidget *parent, const QString &name, const QString &text, int left, int top, int width)
{
    auto *l = parts::label(parent, name, text);
    parts::placeTw(l, left, top, width, 240);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

// Sets both the Button and the Window role, so that one helper serves push buttons and plain
// panels alike. Without the auto fill a plain child widget would let its parent's background show
// through.
void paint(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Button, c);
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

// The order of the calls matters. The panel builders fill the box pointers that the key router,
// the look-ups and the connections then take by value, so a box made later would be handed over as
// null. The type buttons come near the end because they need the window and sheet of
// buildTypeWindow.
FrmVoucher::FrmVoucher(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmVoucher"));
    setWindowTitle(QStringLiteral("Multi - Voucher Entry"));
    parts::sizeTw(this, kWidth, kHeight);
    paint(this, ui::vbColor(kAccountsWindowBlue));
    auto header = parts::buildHeader(this, kWidth);
    parts::setHeaderTitle(header, QStringLiteral("Multi - Voucher Entry"));
    parts::nameCaptionWords(header, QStringLiteral("Text8"), QStringLiteral("Text9"), QStringLiteral("Accounts"),
                            parts::WordWidth::AsDrawn);

    buildTypeWindow();
    buildHeader();
    buildChequeStrip();
    // The Ok button is not kept as a member, so it is handed back here for the key order and the
    // click connection below.
    QPushButton *ok = buildLineEntry();
    buildLines();

    caption(this, QStringLiteral("Label18"), QStringLiteral("Remarks"), 120, 6420, 1000);
    remarks_ = parts::entryBox(this, QStringLiteral("Text11"), 250);
    parts::placeTw(remarks_, 1200, 6400, 11820, 315);
    parts::upperCaseTyping(remarks_);

    QPushButton *print = nullptr;
    parts::buttonRow(this,
                     {{&buttons_.accept, "Command2", "&Accept"},
                      {&print, "Command5", "&Print Preview"},
                      {&buttons_.remove, "Command3", "&Delete"},
                      {&buttons_.reject, "Command4", "&Reject"}},
                     {2900, 6800, 1700, 420, 1700 + 120});

    // Built after the grid, the remarks and the button row: sibling widgets stack in the order
    // they are made, so the list frame covers them when it is shown.
    buildList();

    // These boxes are state as well as storage: the textChanged signals of Text10 and Text12,
    // connected below, are what load a type and lay out the line entry.
    parts::hiddenBoxes(this, {{&typeHeld_.number, "Text10"},
                              {&typeHeld_.entryType, "Text12"},
                              {&numberHold_.held, "Text17"},
                              {&typeHeld_.prefix, "Text18"},
                              {&typeHeld_.startNumber, "Text19"}});
    numberHold_.typed = parts::hiddenCheck(this, QStringLiteral("Check3"));

    parts::buttonRoles(
        {{buttons_.accept, users::Role::Save}, {print, users::Role::Print}, {buttons_.remove, users::Role::Delete}});

    const QString listTip = QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection");
    for (QLineEdit *b : {header_.type, header_.payMode, line_.side.box, line_.party.box})
        b->setToolTip(listTip);
    for (QLineEdit *b : {header_.payMode, line_.side.box, cheque_.number, cheque_.bank})
        parts::upperCaseTyping(b);

    keys_ = new ui::KeyRouter(this);
    // The boxes stand in the order of entry: header, cheque strip, line, Ok, remarks, buttons. A
    // new box has to be put in at its place here as well as on the screen.
    keys_->setFields({header_.type, header_.number, header_.date, header_.payMode, cheque_.number, cheque_.date,
                      cheque_.bank, cheque_.amount, cheque_.clearDate, line_.side.box, line_.party.box, line_.cr.box,
                      line_.dr.box, ok, remarks_, buttons_.accept, buttons_.remove, buttons_.reject});
    keys_->setButtons({buttons_.accept, buttons_.remove, buttons_.reject}, header_.number);
    keys_->setButtons({ok}, line_.party.box);
    // Enter on Ok with no party or amount typed goes on past the lines, to the remarks (the
    // Cr/Dr box alone, which the screen fills itself, is no line).
    keys_->setLineOk(ok, {line_.party.box, line_.cr.box, line_.dr.box}, remarks_);
    keys_->setButtons({print}, nullptr);
    // Reject is exempt from the checks, so that an entry can be given up while the box being left
    // still holds a text its validator refuses.
    keys_->setCausesValidation(buttons_.reject, false);

    buildLookups();
    connectKeys();

    // The type, number and date boxes stay out of the Tab order until the mode of
    // payment box first receives the focus (the openers give it the focus).
    for (QWidget *b : {static_cast<QWidget *>(header_.type), static_cast<QWidget *>(header_.number),
                       static_cast<QWidget *>(header_.date)})
        b->setFocusPolicy(Qt::ClickFocus);

    // Every key of the screen's controls passes here first (the number box's, the line
    // boxes' and the grid's own keys included), before the controls' own handling.
    qApp->installEventFilter(this);

    // QLineEdit emits textChanged only when the text really differs, so writing the number of the
    // type already held does not load that type again.
    connect(typeHeld_.number, &QLineEdit::textChanged, this, &FrmVoucher::typeNumberChanged);
    connect(typeHeld_.entryType, &QLineEdit::textChanged, this, &FrmVoucher::ApplyVoucherEntryLayout);
    connect(header_.number, &QLineEdit::textChanged, this, &FrmVoucher::numberChanged);
    // Keeps the party's name in step with its code when the code is set by the program and not by
    // typing. A blank code leaves the name box alone, so clearing the code does not wipe what is
    // being typed there.
    connect(line_.partyCode, &QLineEdit::textChanged, this, [this](const QString &code) {
        if (code.trimmed().isEmpty())
            return;
        // The handler runs inside a Qt signal, out of which no exception may pass. When the read
        // fails, the name box just keeps its text.
        try {
            const auto party = findParty(common::Cnn(), qint64(db::val(code)));
            if (party && line_.party.box->text() != party->name) {
                // With the box's signals blocked, writing the name does not count as typing, so it
                // cannot start a new look-up that would set the code again.
                const QSignalBlocker quiet(line_.party.box);
                line_.party.box->setText(party->name);
            }
        } catch (const std::exception &) {
        }
    });
    connect(lines_.grid, &ui::FlexGrid::DblClick, this, &FrmVoucher::EditVoucherLine);
    connect(ok, &QPushButton::clicked, this, &FrmVoucher::AddVoucherLine);
    connect(buttons_.accept, &QPushButton::clicked, this, &FrmVoucher::SaveVoucher);
    // The right is checked at the click and not inside PrintVoucher, so another caller of
    // PrintVoucher has to check it too.
    connect(print, &QPushButton::clicked, this, [this] {
        if (users::checkFormRight(this, users::Role::Print))
            PrintVoucher();
    });
    // The right is tested before the question, so a user without it is never asked to confirm.
    // DeleteVoucher runs only after both have passed.
    connect(buttons_.remove, &QPushButton::clicked, this, [this] {
        if (!users::checkFormRight(this, users::Role::Delete))
            return;
        if (parts::areYouSure(QStringLiteral("Delete")))
            DeleteVoucher();
    });
    connect(buttons_.reject, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Reject")))
            ui::ScreenRegistry::closeScreen(this);
    });

    BuildVoucherTypePanel();
    // The grid gets the columns of entry type 3 at the start, so that it has a layout before
    // Text12 first changes.
    setupLineGrid(3);
    common::attachFocusHighlight(this);
    updateAcceptState();
}

// The type buttons: a window two rows high over the sheet that carries them.
void FrmVoucher::buildTypeWindow()
{
    typePanel_.window = new QWidget(this);
    typePanel_.window->setObjectName(QStringLiteral("Picture4"));
    // Two rows of 375 and 40 to spare make 790, so the window ends at 1610, just above the header
    // captions at 1640. A third visible row would mean moving everything below.
    parts::placeTw(typePanel_.window, 60, 820, 12960, 2 * kButtonHeight + 40);
    typePanel_.sheet = new QWidget(typePanel_.window);
    typePanel_.sheet->setObjectName(QStringLiteral("Picture3"));
    // This height and the disabled scroll bar are only a start: BuildVoucherTypePanel sets both
    // again once it knows how many rows there are.
    parts::placeTw(typePanel_.sheet, 0, 0, 12720, 735);
    typePanel_.scroll = new QScrollBar(Qt::Vertical, typePanel_.window);
    typePanel_.scroll->setObjectName(QStringLiteral("VScroll1"));
    typePanel_.scroll->setFocusPolicy(Qt::NoFocus);
    parts::placeTw(typePanel_.scroll, 12735, 0, 225, kButtonHeight);
    typePanel_.scroll->setEnabled(false);
    // The scroll bar counts in pixels from the top of the sheet, so value 25 puts the sheet at y =
    // -25. setPanelTop does the reverse and must keep the same relation.
    connect(typePanel_.scroll, &QScrollBar::valueChanged, this, [this](int v) { typePanel_.sheet->move(0, -v); });
}

void FrmVoucher::buildHeader()
{
    caption(this, QStringLiteral("Label3"), QStringLiteral("Voucher Name"), 120, 1640, 3600);
    caption(this, QStringLiteral("Label6"), QStringLiteral("Voucher No."), 3840, 1640, 2000);
    caption(this, QStringLiteral("Label7"), QStringLiteral("Voucher Date"), 6000, 1640, 1600);
    header_.type = parts::entryBox(this, QStringLiteral("Text20"), 50);
    parts::placeTw(header_.type, 120, 1860, 3600, 315);
    header_.number = parts::entryBox(this, QStringLiteral("Text1"), 50);
    parts::placeTw(header_.number, 3840, 1860, 2000, 315);
    header_.number->setToolTip(
        QStringLiteral("'INSERT' Key For New Entry , 'PAGEUP' Key For Prev. Record ,  'PAGEDOWN' Key For "
                       "Next Record , 'F2' For All Records List View"));
    header_.date = parts::entryDateBox(this, QStringLiteral("MaskEdBox1"), 6000, 1860, 1600);

    caption(this, QStringLiteral("Label11"), QStringLiteral("Mode Of Payment"), 120, 2220, 1800);
    header_.payMode = parts::entryBox(this, QStringLiteral("Text23"), 10);
    parts::placeTw(header_.payMode, 120, 2440, 1800, 315);
}

// The cheque strip, shown while the mode of payment is one other than cash.
void FrmVoucher::buildChequeStrip()
{
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Picture2"));
    parts::placeTw(strip, 2040, 2220, 10980, 560);
    caption(strip, QStringLiteral("Label12"), QStringLiteral("M.O.P. No."), 0, 0, 2000);
    caption(strip, QStringLiteral("Label13"), QStringLiteral("M.O.P. Date"), 2100, 0, 1500);
    caption(strip, QStringLiteral("Label15"), QStringLiteral("M.O.P Bank"), 3700, 0, 3600);
    caption(strip, QStringLiteral("Label16"), QStringLiteral("Amount"), 7400, 0, 1800);
    caption(strip, QStringLiteral("Label17"), QStringLiteral("Clear Date"), 9300, 0, 1600);
    cheque_.number = parts::entryBox(strip, QStringLiteral("Text2"), 50);
    parts::placeTw(cheque_.number, 0, 220, 2000, 315);
    cheque_.date = parts::entryDateBox(strip, QStringLiteral("MaskEdBox2"), 2100, 220, 1500);
    cheque_.bank = parts::entryBox(strip, QStringLiteral("Text3"), 100);
    parts::placeTw(cheque_.bank, 3700, 220, 3600, 315);
    cheque_.amount = parts::entryBox(strip, QStringLiteral("Text4"), 15);
    cheque_.amount->setAlignment(Qt::AlignRight);
    parts::placeTw(cheque_.amount, 7400, 220, 1800, 315);
    cheque_.clearDate = parts::entryDateBox(strip, QStringLiteral("MaskEdBox3"), 9300, 220, 1600);
    // The box starts empty and sends no textChanged until it is edited, so the strip has to be
    // hidden here by hand.
    strip->hide();
    // The strip itself is the context object, so Qt drops the connection when the strip is
    // destroyed and the captured pointer is never used after that. The comparison is case
    // sensitive and relies on the upper-case typing that the constructor sets on the mode box. A
    // text of blanks counts as empty and hides the strip.
    connect(header_.payMode, &QLineEdit::textChanged, strip, [strip](const QString &t) {
        const QString m = t.trimmed();
        strip->setVisible(!m.isEmpty() && m != QLatin1String("CASH"));
    });
}

// Line entry: each box in a panel that the entry type's layout shows, hides and moves;
// the Ok button that adds the line.
QPushButton *FrmVoucher::buildLineEntry()
{
    auto *lineFrame = new QWidget(this);
    lineFrame->setObjectName(QStringLiteral("Frame2"));
    parts::placeTw(lineFrame, 60, 2800, 12960, 600);
    // Makes one column: a panel in the line frame with its caption at the top and its box 240
    // below, 60 narrower than the panel to leave a gap to the next one. The label is handed back
    // only where the caller passes a place for it, which the Dr column does because its caption is
    // kept for later changes.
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
    line_.side.panel = panel(QStringLiteral("Picture6"), QStringLiteral("Text21"), QStringLiteral("Cr/Dr"), 120, 860,
                             &line_.side.box, nullptr);
    // Cuts the general limit of 100 down to the two letters of CR or DR.
    line_.side.box->setMaxLength(2);
    line_.party.panel = panel(QStringLiteral("Picture7"), QStringLiteral("Text5"), QStringLiteral("Party Name "), 1080,
                              5900, &line_.party.box, nullptr);
    line_.cr.panel = panel(QStringLiteral("Picture8"), QStringLiteral("Text6"), QStringLiteral("Cr Amount "), 7020,
                           2700, &line_.cr.box, nullptr);
    line_.dr.panel = panel(QStringLiteral("Picture9"), QStringLiteral("Text7"), QStringLiteral("Dr Amount "), 9720,
                           2700, &line_.dr.box, &line_.drCaption);
    line_.drCaption->setObjectName(QStringLiteral("Label14_12"));
    line_.cr.box->setMaxLength(15);
    line_.dr.box->setMaxLength(15);
    line_.cr.box->setAlignment(Qt::AlignRight);
    line_.dr.box->setAlignment(Qt::AlignRight);
    auto *ok = parts::button(lineFrame, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(ok, 12300, 220, 640, 340);
    // The code box belongs to the screen and not to the party panel. Its textChanged, connected in
    // the constructor, writes the party's name back into the party box.
    line_.partyCode = parts::hiddenBox(this, QStringLiteral("Text13"));
    return ok;
}

// Lines and totals.
void FrmVoucher::buildLines()
{
    lines_.grid = new ui::FlexGrid(this);
    lines_.grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(lines_.grid, 60, 3420, 12960, 2600);
    auto *totals = new QWidget(this);
    totals->setObjectName(QStringLiteral("Picture5"));
    parts::placeTw(totals, 60, 6040, 12960, 300);
    caption(totals, QStringLiteral("Label9"), QStringLiteral("No. Of Items :  "), 60, 30, 1500);
    // The count and the two totals are kept as members because they change with the lines, while
    // the captions beside them stay fixed and are not held.
    lines_.count = caption(totals, QStringLiteral("Label10"), QStringLiteral("0"), 1560, 30, 900);
    caption(totals, QStringLiteral("Label20"), QStringLiteral("Grand Total : "), 5200, 30, 1500);
    lines_.crTotal = caption(totals, QStringLiteral("Label21"), QStringLiteral("0.00"), 6960, 30, 2640);
    lines_.drTotal = caption(totals, QStringLiteral("Label4"), QStringLiteral("0.00"), 9660, 30, 2640);
    lines_.crTotal->setAlignment(Qt::AlignRight);
    lines_.drTotal->setAlignment(Qt::AlignRight);
}

// The F2 list.
void FrmVoucher::buildList()
{
    list_.frame = new QWidget(this);
    list_.frame->setObjectName(QStringLiteral("Frame10"));
    paint(list_.frame, ui::vbColor(kAccountsWindowBlue));
    parts::placeTw(list_.frame, 3960, 1640, 9060, 5600);
    list_.search = caption(list_.frame, QStringLiteral("Label5"), QString(), 120, 60, 8800);
    list_.grid = new ui::FlexGrid(list_.frame);
    list_.grid->setObjectName(QStringLiteral("MSHFlexGrid3"));
    parts::placeTw(list_.grid, 60, 360, 8940, 5180);
    list_.frame->hide();
    // The number box is passed as a pointer value, so buildHeader must have run before this.
    common::AttachPickGrid(list_.grid, header_.number, list_.search, list_.frame);
}

void FrmVoucher::buildLookups()
{
    // The voucher type box: a name (or a number) resolved against the types.
    {
        ui::LookupBoxConfig cfg;
        // Tries a text made of digits alone as a type number first, then as a name, so a type
        // whose name is "12" is still found when no type has the number 12. An empty text is not
        // taken for a number and goes straight to the search by name. A failed read answers like a
        // text that matches nothing. The match carries the number for Text10 and the name for the
        // type box.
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
        // Shows the types by name. It uses only its arguments, so it captures nothing of the
        // screen.
        cfg.openList = [](QLineEdit *box, QWidget *next) {
            picklists::ShowPickList(box, QStringLiteral("Select Vchname From Vchtype Order By Vchname"),
                                    QStringLiteral("VOUCHER TYPE LIST"), next);
        };
        cfg.focusAfterChoice = header_.number;
        new ui::LookupBox(header_.type, typeHeld_.number, cfg, keys_); // a child of the type box
    }
    // The party box: an account's name or code, from the groups the type allows.
    {
        ui::LookupBoxConfig cfg;
        cfg.find = partyFinder();
        // The box and the next control are ignored here: openPartyList is a member and works from
        // the screen's own fields.
        cfg.openList = [this](QLineEdit *, QWidget *) { openPartyList(); };
        partyLookup_ = new ui::LookupBox(line_.party.box, line_.partyCode, cfg, keys_);
    }
}

// The boxes' checks on leaving and their Enter, Esc and list keys.
void FrmVoucher::connectKeys()
{
    // A validator answers true to let the box be left and false to refuse. The same leaveNumber
    // also serves the Esc key below, so both ways out of the number box apply one check.
    keys_->setValidator(header_.number, [this] { return leaveNumber(); });
    keys_->setValidator(header_.date, [this] { return !common::IsDateOutsideFinYear(header_.date); });
    keys_->setValidator(cheque_.date, [this] { return !common::IsDateOutsideFinYear(cheque_.date); });
    // OTHER is let through before the completion is asked, because it is not among the four modes
    // that the list offers. The Enter and Esc handlers below make the same exception, and the
    // three must stay alike.
    keys_->setValidator(header_.payMode, [this] {
        return header_.payMode->text().trimmed() == QLatin1String("OTHER") ||
               common::CompletePayModeText(header_.payMode);
    });
    // The text is completed first, so that ApplyLineSideChoice sees the finished side. A box still
    // blank after that may be left, but then no side is applied.
    keys_->setValidator(line_.side.box, [this] {
        if (!common::CompleteCrDrText(line_.side.box))
            return false;
        if (!line_.side.box->text().trimmed().isEmpty())
            ApplyLineSideChoice();
        return true;
    });
    // The focus moves only when the number passes its check; otherwise it stays in the number box.
    keys_->onKey(header_.number, Qt::Key_Escape, [this] {
        if (leaveNumber())
            header_.payMode->setFocus(Qt::OtherFocusReason);
    });
    // An empty box moves on like any other (the mode is asked for when the line is
    // added); a text that is no mode of payment opens the list.
    keys_->onKey(header_.payMode, Qt::Key_Return, [this] {
        const QString t = header_.payMode->text().trimmed();
        // The blank and OTHER tests come first so that the completion runs only on a text that
        // needs it. The list is given the mode box itself as the control to go to, so after a
        // choice the operator is back here and the next Enter moves on.
        if (!t.isEmpty() && t != QLatin1String("OTHER") && !common::CompletePayModeText(header_.payMode))
            picklists::ShowFixedChoiceList(header_.payMode, QStringLiteral("CASH,CHEQUE,DRAFT,ECS"),
                                           QStringLiteral("MODE OF PAYMENTS"), header_.payMode);
        else
            keys_->focusNext(header_.payMode);
    });
    keys_->setLookup(header_.payMode, [this] {
        picklists::ShowFixedChoiceList(header_.payMode, QStringLiteral("CASH,CHEQUE,DRAFT,ECS"),
                                       QStringLiteral("MODE OF PAYMENTS"), header_.payMode);
    });
    // Esc jumps over the cheque strip straight to the line entry. It refuses to leave while the
    // text is no mode of payment. The Cr/Dr panel can be hidden by the entry type's layout, and
    // the focus then goes to the party box instead.
    keys_->onKey(header_.payMode, Qt::Key_Escape, [this] {
        const QString t = header_.payMode->text().trimmed();
        if (!t.isEmpty() && t != QLatin1String("OTHER") && !common::CompletePayModeText(header_.payMode))
            return;
        (line_.side.panel->isVisible() ? line_.side.box : line_.party.box)->setFocus(Qt::OtherFocusReason);
    });
    // ApplyLineSideChoice follows as soon as the list call returns, even if the box is still
    // blank, whereas the validator above skips it for a blank box.
    auto sideList = [this] {
        picklists::ShowFixedChoiceList(line_.side.box, QStringLiteral("CR,DR"), QStringLiteral("CR/DR TYPE"),
                                       line_.party.box);
        ApplyLineSideChoice();
    };
    keys_->onKey(line_.side.box, Qt::Key_Return, [this, sideList] {
        // The blank test is needed beside the completion, because the completion may accept an
        // empty box, as the validator's own blank test allows for. Without it Enter on an empty
        // box would not open the list.
        if (line_.side.box->text().trimmed().isEmpty() || !common::CompleteCrDrText(line_.side.box))
            sideList();
        else
            keys_->focusNext(line_.side.box);
    });
    keys_->setLookup(line_.side.box, sideList);
    // Left blank by its list (Esc), the next Enter goes on to the party, never round a loop of
    // lists; the line's Ok asks for the side when the line is added.
    keys_->setOptionalBox(line_.side.box, true, line_.party.box);
    // Esc leads out of the line entry. With lines present it goes to the grid and, from the
    // remarks, to Accept; with none it goes to the remarks and from there to Reject, as there is
    // nothing to accept.
    auto escFromLine = [this] {
        if (lineCount() > 0)
            goToGrid();
        else
            remarks_->setFocus(Qt::OtherFocusReason);
    };
    keys_->onKey(line_.side.box, Qt::Key_Escape, escFromLine);
    keys_->onKey(line_.party.box, Qt::Key_Escape, escFromLine);
    keys_->onKey(remarks_, Qt::Key_Escape,
                 [this] { (lineCount() > 0 ? buttons_.accept : buttons_.reject)->setFocus(Qt::OtherFocusReason); });
    // A voucher's amounts are never negative: the side says which way a line goes.
    const std::pair<QLineEdit *, const char *> amountBoxes[] = {
        {line_.cr.box, "Cr Amount"}, {line_.dr.box, "Dr Amount"}, {cheque_.amount, "Amount"}};
    // Each amount box gets two checks: the key filter works while typing, and the validator looks
    // at the whole text on leaving, which also covers a text that came in by paste. The captions
    // are string literals and outlive this function, so the validators can keep the bare pointers.
    for (const auto &[box, caption] : amountBoxes) {
        common::installKeyFilter(box, common::FilterUnsignedAmountKey);
        keys_->setValidator(box, [box, caption] { return common::acceptAmountBox(box, QString::fromLatin1(caption)); });
    }
    masters::attachNarrationNoteKeys(remarks_, QStringLiteral("FrmVoucher"), QStringLiteral("Narration"),
                                     kVoucherTable);
}

// The filter sits on the whole application, so it is taken off before anything else is torn down;
// otherwise events sent during the closing would still reach this object. The application object
// may already be gone, hence the test. A widget can be destroyed without ever getting a close
// event, so windowClosing is called here too.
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
        auto *b = new QPushButton(t.name + QStringLiteral(" [") + t.shortcut + QStringLiteral("]"), typePanel_.sheet);
        b->setObjectName(QStringLiteral("Command7_%1").arg(n));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
        // Integer division gives the row and the remainder the column: button 7 stands in row 1,
        // column 2, at left 5080 and top 375.
        const int row = int(n) / kButtonsPerRow;
        const int col = int(n) % kButtonsPerRow;
        rows = row + 1;
        parts::placeTw(b, col * kButtonWidth, row * kButtonHeight, kButtonWidth, kButtonHeight);
        paint(b, kOtherTypeColour);
        // The slot needs its own copy of the index, since the loop counter is gone by the time the
        // button is clicked.
        const int index = int(n);
        connect(b, &QPushButton::clicked, this, [this, index] { typeButtonClicked(index); });
        typePanel_.buttons.push_back(b);
        // The number is read back as the text after the last space, so type names may hold spaces
        // themselves: "Cash Payment 4" gives 4. Nothing may be added after the number.
        typePanel_.names << t.name + QLatin1Char(' ') + QString::number(t.sno);
        typePanel_.shortcuts.push_back(splitVoucherShortcut(t.shortcut));
    }
    // A sheet of several rows gets the same 40 to spare as the window. Twelve types make three
    // rows and a sheet of 3 * 375 + 40 = 1165.
    const int sheet = rows > 1 ? rows * kButtonHeight + 40 : 735;
    parts::placeTw(typePanel_.sheet, 0, 0, 12720, sheet);
    parts::placeTw(typePanel_.scroll, 12735, 0, 225, rows > 1 ? 2 * kButtonHeight : kButtonHeight);
    typePanel_.scroll->setEnabled(sheet > 2 * kButtonHeight);
    // Taken from the widgets' pixel heights, so it must come after the sheet is placed. For three
    // rows the range is 1165 - 790 = 375 twips in pixels, just one row, which is also the single
    // step set next.
    typePanel_.scroll->setRange(0, std::max(0, typePanel_.sheet->height() - typePanel_.window->height()));
    typePanel_.scroll->setSingleStep(ui::twipsToPixelsY(kButtonHeight, this));
    typePanel_.scroll->setValue(0);
}

// Works in two steps: the shared helper acts on this screen through its VoucherEntryView methods,
// then the loop below corrects the position of the sheet for rows of five.
void FrmVoucher::HighlightVoucherTypeButton()
{
    if (typePanel_.buttons.empty())
        return;
    ScrollToVoucherTypeButton(*this, typeHeld_.number->text(), int(typePanel_.buttons.size()) - 1);
    // The buttons stand five to a row: the sheet shows the current button's row.
    const double wanted = db::val(typeHeld_.number->text().trimmed());
    // Compares the numbers by value and stops at the first match. If the type number belongs to no
    // button, the sheet stays where the helper left it.
    for (int i = 0; i < typePanel_.names.size(); ++i) {
        if (db::val(common::TextAfterLastSpace(typePanel_.names[i]).trimmed()) != wanted)
            continue;
        const int h = typeButtonHeight();
        const int rowTop = (i / kButtonsPerRow) * h;
        int top = typePanel_.sheet->y();
        // Moves the sheet only as far as needed. With rows of 25 pixels and a window of 53, button
        // 12 is in row 2 at 50; its lower edge at 75 is below the window, so top becomes 53 - 75 =
        // -22. Going back to button 3, in row 0, gives 0 - 22 < 0 and top returns to 0. A row
        // already in full view causes no move.
        if (rowTop + top < 0)
            top = -rowTop;
        else if (rowTop + h + top > visibleHeight())
            top = visibleHeight() - (rowTop + h);
        setPanelTop(std::min(0, top));
        break;
    }
}

// An index outside the list is ignored, so a caller may pass one without checking it against the
// number of types.
void FrmVoucher::setTypeButtonColour(int index, const QColor &colour)
{
    if (index >= 0 && index < int(typePanel_.buttons.size()))
        paint(typePanel_.buttons[size_t(index)], colour);
}
// In pixels, like visibleHeight, scrollValue and setPanelTop, so that a caller can combine these
// values directly.
int FrmVoucher::typeButtonHeight() const
{
    return ui::twipsToPixelsY(kButtonHeight, this);
}
int FrmVoucher::visibleHeight() const
{
    return typePanel_.window->height();
}
int FrmVoucher::scrollValue() const
{
    return typePanel_.scroll->value();
}
void FrmVoucher::setPanelTop(int top)
{
    // The lowest position lets the end of the sheet meet the end of the window. The min with 0
    // keeps the lower bound from passing the upper one, which std::clamp requires, and pins a
    // sheet shorter than the window to the top. With a window of 53 and a sheet of 78 pixels, a
    // top of -40 becomes -25.
    const int lowest = std::min(0, typePanel_.window->height() - typePanel_.sheet->height());
    top = std::clamp(top, lowest, 0);
    typePanel_.sheet->move(0, top);
    // The sheet has already been moved, so the scroll bar follows silently; its valueChanged would
    // otherwise move the sheet a second time.
    const QSignalBlocker quiet(typePanel_.scroll);
    typePanel_.scroll->setValue(-top);
}

} // namespace raridi::accounts
