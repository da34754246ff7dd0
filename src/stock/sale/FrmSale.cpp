/*
 * Builds and runs the sale invoice window. A serial in the top box decides what LoadSaleInvoice
 * shows: a stored sale or a blank new one. Choosing a party, a product and a stock lot fills
 * hidden number boxes beside the visible names, and Ok writes the item row to the database
 * straight away as a line of the invoice. AddSaleLine, EditSaleLine and AcceptSaleInvoice work
 * from a screenState snapshot, while afterLineOperation copies the stored header back to the
 * screen and to the loaded values the next snapshot carries. Text boxes drive each other through
 * textChanged, so the order in which they are filled or cleared matters throughout.
 */
#include "stock/sale/FrmSale.h"

#include "accounts/PartyLookup.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/Lookup.h"
#include "common/ReadOrNone.h"
#include "masters/MasterWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "output/ReportRunner.h"
#include "picklists/PickLists.h"
#include "settings/LookupBoxData.h"
#include "stock/ModProductmaster.h"
#include "stock/NetRate.h"
#include "stock/common/StockScreenParts.h"
#include "ui/FlexGrid.h"
#include "ui/FocusMap.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace raridi::stock {

namespace parts = masters::parts;

namespace {

// The order here is the order of the grid's columns: the headings and widths in SetupSaleLineGrid
// and the cells in setLineRow follow it by position, not by name. A new column has to be added in
// the same place in all three, before kCols.
enum Col { cName, cQty, cRate, cMrp, cTax, cDisc, cAmount, cLineTax, cLineDisc, cPno, cNetRate, cStockNo, kCols };

const QString kMenuKey = QString::fromLatin1(kSaleMenuKey);

// The nine columns match the nine headings, widths and alignments passed to the pick list in
// build. The trailing space lets a WHERE or ORDER BY be appended directly. The inner join leaves
// out a party whose Acctype has no row in AccountGroup.
const QString kPartyColumns = QStringLiteral(
    "SELECT Party.Pcode, Party.Pname, Party.Address1, Party.Address2, Party.City, Party.State, Party.Phone, "
    "Party.Mobile, AccountGroup.Groupname FROM Party INNER JOIN AccountGroup ON Party.Acctype = AccountGroup.Groupno ");

// A computed amount written without the money format: at most 15 significant digits,
// no trailing zeros.
QString plainText(Money m)
{
    // With format 'g', 1250.50 becomes "1250.5" and 300.00 becomes "300". From 1e15 upwards Qt
    // switches to exponent notation.
    return QString::number(m.toDouble(), 'g', 15);
}

} // namespace

FrmSale::FrmSale(QWidget *parent)
    : InvoiceScreen(QStringLiteral("Sale"), kMenuKey, parent)
{
    build();
}

// The destructor body runs before QWidget deletes the child widgets, so the boxes still exist
// while the serial is given up.
FrmSale::~FrmSale()
{
    releaseSerial();
}

// Order matters in several places: boxes exist before they are handed to the key router and
// lookups, this form's event filters go on after those of the lookups and key filters so that they
// run first, and rights are applied after the buttons have registered their roles.
void FrmSale::build()
{
    setObjectName(QStringLiteral("FrmSale"));
    setWindowTitle(QStringLiteral("Raridi Sale Invoice"));
    // The same form number is passed to the report runner in PrintSaleInvoice.
    setProperty("Tag", QString::number(kSaleFormNo));
    const int width = 12960;
    setupStockForm(this, width, 7050);

    // The title strip.
    QWidget *band = titleBand(this, width, 700);
    // The lambda captures band by reference, so it is meant for use inside build and must not be
    // stored.
    auto titleWord = [&](const QString &name, const QString &text, int left, int top, int w, int h, int pt) {
        auto *t = new QLabel(text, band);
        t->setObjectName(name);
        t->setAlignment(Qt::AlignCenter);
        QFont f(QStringLiteral("Times New Roman"));
        f.setBold(true);
        f.setPointSizeF(pt);
        t->setFont(f);
        t->setStyleSheet(QStringLiteral("color: rgb(170, 182, 208);"));
        parts::placeTw(t, left, top, w, h);
    };
    titleWord(QStringLiteral("Text3"), QStringLiteral("Raridi"), 0, 0, 1635, 435, 18);
    titleWord(QStringLiteral("Text4"), QStringLiteral("Sale"), 180, 330, 975, 370, 14);
    auto *title = new QLabel(QStringLiteral("Raridi Sale Invoice"), band);
    title->setObjectName(QStringLiteral("Label1"));
    QFont tf(QStringLiteral("Times New Roman"));
    tf.setPointSizeF(20);
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color: white;"));
    parts::placeTw(title, 2400, 100, 6500, 500);
    auto *product = new QLabel(QStringLiteral("Brinor Raridi Veraduvozo"), band);
    product->setObjectName(QStringLiteral("Label3"));
    product->setStyleSheet(QStringLiteral("color: rgb(255, 224, 192);"));
    parts::placeTw(product, 9300, 220, 3500, 300);

    // Captures this alone, as does box below; both put their widgets directly on the form rather
    // than on the title strip.
    auto caption = [this](const QString &text, int left, int top, int w) {
        return captionAt(this, text, left, top, w);
    };
    auto box = [this](const QString &name, int left, int top, int w, bool right) {
        return boxAt(this, name, left, top, w, right);
    };

    // The header: serial and date, then the party and the library tick.
    caption(QStringLiteral("Serial No."), 120, 800, 1100);
    text1_ = box(QStringLiteral("Text1"), 1260, 770, 1200, false);
    text1_->setToolTip(parts::numberBoxToolTip());
    caption(QStringLiteral("Date"), 2700, 800, 600);
    date_ = new ui::MaskedDateEdit(this);
    date_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(date_, 3300, 770, 1300, 315);
    caption(QStringLiteral("Party Name     "), 120, 1160, 1140);
    text32_ = box(QStringLiteral("Text32"), 1260, 1130, 6000, false);
    text32_->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    check2_ = new QCheckBox(QStringLiteral("Sale From Library Stock"), this);
    check2_->setObjectName(QStringLiteral("Check2"));
    {
        QFont f(QStringLiteral("Courier New"));
        f.setPointSize(14);
        f.setBold(true);
        check2_->setFont(f);
        check2_->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    }
    parts::placeTw(check2_, 7500, 1100, 5300, 375);

    // The item row.
    const int ct = 1500, it = 1740;
    caption(QStringLiteral("PARTICULARS"), 120, ct, 5000);
    text33_ = box(QStringLiteral("Text33"), 120, it, 5000, false);
    text33_->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    caption(QStringLiteral("QTY"), 5200, ct, 700);
    text2_ = box(QStringLiteral("Text2"), 5200, it, 700, true);
    caption(QStringLiteral("SALE RATE"), 5960, ct, 1100);
    text5_ = box(QStringLiteral("Text5"), 5960, it, 1100, true);
    caption(QStringLiteral("M.R.P"), 7120, ct, 1000);
    text26_ = box(QStringLiteral("Text26"), 7120, it, 1000, true);
    // The M.R.P. is not typed: ShowStockBatchRates fills it from the chosen lot, and EditSaleLine
    // from the line taken back.
    text26_->setReadOnly(true);
    caption(QStringLiteral("TAX @ %"), 8180, ct, 800);
    text6_ = box(QStringLiteral("Text6"), 8180, it, 800, true);
    caption(QStringLiteral("DISC @ %"), 9040, ct, 850);
    text7_ = box(QStringLiteral("Text7"), 9040, it, 850, true);
    caption(QStringLiteral("AMOUNT"), 9950, ct, 1300);
    text8_ = box(QStringLiteral("Text8"), 9950, it, 1300, true);
    command1_ = parts::button(this, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(command1_, 11400, it - 30, 900, 375);

    // The line grid and the count.
    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 2130, width - 120, 2400);
    caption(QStringLiteral("No. Of Items : "), 120, 4570, 1500)->setObjectName(QStringLiteral("Label9"));
    label10_ = parts::label(this, QStringLiteral("Label10"), QStringLiteral("0"));
    parts::placeTw(label10_, 1620, 4570, 1000, 240);

    // The totals: four columns.
    const int tt = 4880;
    // Rows are 360 apart starting at tt, with the caption 40 lower than its box. For row 2 the box
    // sits at 4880 + 720 = 5600 and the caption at 5640. The box is returned so the caller can
    // keep it in its member.
    auto total = [&](const QString &name, const QString &cap, int capLeft, int capWidth, int boxLeft, int row,
                     int boxWidth) {
        caption(cap, capLeft, tt + row * 360 + 40, capWidth);
        return box(name, boxLeft, tt + row * 360, boxWidth, true);
    };
    text9_ = total(QStringLiteral("Text9"), QStringLiteral("TOTAL AMOUNT"), 120, 1700, 1860, 0, 1695);
    text10_ = total(QStringLiteral("Text10"), QStringLiteral("PROD TAX"), 120, 1700, 1860, 1, 1695);
    text11_ = total(QStringLiteral("Text11"), QStringLiteral("PROD DISCOUNT"), 120, 1700, 1860, 2, 1695);
    text12_ = total(QStringLiteral("Text12"), QStringLiteral("CASH DISCOUNT ON"), 3660, 2200, 5940, 0, 1695);
    caption(QStringLiteral("CASH DISCOUNT"), 3660, tt + 400, 1700);
    caption(QStringLiteral(" @ %"), 5400, tt + 400, 520);
    text13_ = box(QStringLiteral("Text13"), 5940, tt + 360, 615, true);
    text15_ = box(QStringLiteral("Text15"), 6600, tt + 360, 1035, true);
    text16_ = total(QStringLiteral("Text16"), QStringLiteral("FREIGHT"), 3660, 2200, 5940, 2, 1695);
    text17_ = total(QStringLiteral("Text17"), QStringLiteral("OTHER ADJ."), 7740, 1600, 9420, 0, 1695);
    text18_ = total(QStringLiteral("Text18"), QStringLiteral("GROSS AMOUNT"), 7740, 1600, 9420, 1, 1695);
    text19_ = total(QStringLiteral("Text19"), QStringLiteral("ROUNDED OFF"), 7740, 1600, 9420, 2, 1695);
    auto *net = caption(QStringLiteral("NET PAYABLE"), 11160, tt - 60, 1635);
    net->setAlignment(Qt::AlignCenter);
    text20_ = box(QStringLiteral("Text20"), 11160, tt + 180, 1635, true);
    auto *paid = caption(QStringLiteral("PAID AMOUNT"), 11160, tt + 500, 1635);
    paid->setAlignment(Qt::AlignCenter);
    text27_ = box(QStringLiteral("Text27"), 11160, tt + 740, 1635, true);
    QFont big = text20_->font();
    big.setBold(true);
    text20_->setFont(big);

    caption(QStringLiteral("Remarks"), 120, 6090, 900);
    text24_ = box(QStringLiteral("Text24"), 1080, 6060, 11715, false);

    command2_ = parts::button(this, QStringLiteral("Command2"), ui::acceptCaption(ui::EntryMode::New));
    command7_ = parts::button(this, QStringLiteral("Command7"), QStringLiteral("&Print Preview"));
    command3_ = parts::button(this, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    command4_ = parts::button(this, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    placeButtonRow({command2_, command7_, command3_, command4_}, 3600, 6480);
    // Stays off until LoadSaleInvoice or afterLineOperation finds at least one line to print.
    command7_->setEnabled(false);

    // The hidden state boxes.
    text14_ = parts::hiddenBox(this, QStringLiteral("Text14"));
    text21_ = parts::hiddenBox(this, QStringLiteral("Text21"));
    text22_ = parts::hiddenBox(this, QStringLiteral("Text22"));
    text23_ = parts::hiddenBox(this, QStringLiteral("Text23"));
    text25_ = parts::hiddenBox(this, QStringLiteral("Text25"));
    text28_ = parts::hiddenBox(this, QStringLiteral("Text28"));
    text29_ = parts::hiddenBox(this, QStringLiteral("Text29"));
    text30_ = parts::hiddenBox(this, QStringLiteral("Text30"));
    text31_ = parts::hiddenBox(this, QStringLiteral("Text31"));
    check1_ = new QCheckBox(this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->hide();
    // AddSaleLine reads this as the position of the line being entered.
    text23_->setText(QStringLiteral("1"));
    // Points the base screen's own pointers at this form's boxes. heldBox_ is also what
    // DeleteSaleInvoice hands to offerNextSerial.
    heldBox_ = text31_;
    partyBox_ = text32_;

    // The invoice list, hidden until F2.
    const PickPanel invoices = makePickPanel(this, QStringLiteral("Frame10"), QStringLiteral("MSHFlexGrid3"),
                                             QStringLiteral("Label2"), 2960, 720, 9915, 6200, 5700, 5880);
    frame10_ = invoices.frame;
    list_ = invoices.grid;
    label2_ = invoices.search;

    // The lot panel, hidden until a product is picked.
    const PickPanel lots = makePickPanel(this, QStringLiteral("Frame8"), QStringLiteral("MSHFlexGrid4"),
                                         QStringLiteral("Label5"), 5300, 2280, 7575, 3615, 3120, 3300);
    frame8_ = lots.frame;
    lots_ = lots.grid;
    label5_ = lots.search;

    users::registerButtonRole(command2_, users::Role::Save);
    users::registerButtonRole(command3_, users::Role::Delete);
    users::registerButtonRole(command7_, users::Role::Print);

    keys_ = new ui::KeyRouter(this);
    // The Enter order through the form. Boxes that are computed or filled in by the form, such as
    // M.R.P. and NET PAYABLE, are left out, so Enter passes them by.
    keys_->setFields({text1_, date_, text32_, check2_, text33_, text2_, text5_, text6_, text7_, command1_, text12_,
                      text13_, text15_, text16_, text17_, text18_, text19_, text27_, text24_, command2_, command7_,
                      command3_, command4_});
    keys_->setButtons({command1_}, text33_);
    // Enter on Ok with no item typed goes on past the lines, to the invoice's charges.
    keys_->setLineOk(command1_, {text33_, text2_, text5_, text6_, text7_});
    keys_->setButtons({command2_, command7_, command3_, command4_}, text1_);
    // Reject is exempt from validation, so a date outside the financial year does not hold the
    // user in the date box when giving up the invoice.
    keys_->setCausesValidation(command4_, false);
    // The validator answers true when the date may be left, hence the negation.
    keys_->setValidator(date_, [this] { return !common::IsDateOutsideFinYear(date_); });
    // The six boxes missing from the router's field list. They can still be clicked, for instance
    // to copy a value, but Tab does not stop on them.
    for (QLineEdit *b : {text26_, text8_, text9_, text10_, text11_, text20_})
        b->setFocusPolicy(Qt::ClickFocus);

    // The party: a double-click lists the students' accounts, Enter every account.
    ui::LookupBoxConfig partyCfg = accounts::partyLookup(QString(), QStringLiteral("ACCOUNT LIST"), text33_);
    // Replaces the lookup's own list. The flag comes from eventFilter, which sees the double-click
    // before the lookup does; it is read and reset at once so that the next Enter lists every
    // account again.
    partyCfg.openList = [this](QLineEdit *b, QWidget *next) {
        const bool students = partyFromDoubleClick_;
        partyFromDoubleClick_ = false;
        const QString sql = students ? kPartyColumns + QStringLiteral("WHERE Party.Acctype = ? ORDER BY Party.Pname")
                                     : kPartyColumns + QStringLiteral("ORDER BY Party.Pname");
        db::Params params;
        // The parameter is added just for the query that has a placeholder; the full list has
        // none, and a spare value would not match it.
        if (students)
            params.push_back(qint64(std::floor(leadingNumber(text30_->text()))));
        picklists::ShowMultiColumnPickList(
            b, sql, next, QStringLiteral("CODE NO,NAME,ADDRESS1,ADDRESS2,CITY,STATE,PHONE,MOBILE,UNDER A/C GROUP"),
            QStringLiteral("1000,3500,3500,3500,2000,2000,2000,2000,3000"), QStringLiteral("1,1,1,1,1,1,1,1,1"), 1, 0,
            params);
    };
    new ui::LookupBox(text32_, text14_, partyCfg, keys_);
    // Qt calls the filter installed last first. The double-click flag must be set before the
    // lookup opens its list, or the list would show every account.
    text32_->installEventFilter(this); // after the lookup's own filter: runs first

    // The product: its list, then the lot panel.
    settings::LookupSource productSrc{QStringLiteral("Product"), QStringLiteral("Pno1"), QStringLiteral("Pname"),
                                      QStringLiteral("Select Pname As B From Product Where Type In (1,2) order By Pname"),
                                      QStringLiteral("PRODUCT LIST")};
    // Pairs the visible product name with text21_, which receives the product number that the lot
    // list and AddSaleLine work from.
    new ui::LookupBox(text33_, text21_, settings::tableLookup(productSrc, text33_), keys_);
    text33_->installEventFilter(this);
    // Enter: the list for a box that names no product, the lot panel for a product
    // without its lot, else on to the quantity.
    keys_->onKey(text33_, Qt::Key_Return, [this] {
        if (!productNamed())
            pickProduct();
        else if (text22_->text().trimmed().isEmpty())
            ShowStockBatchPicker();
        else
            keys_->focusNext(text33_);
    });

    // Keys.
    attachSerialKeys(keys_, text1_, QStringLiteral("Sale"), this);
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListSaleInvoices(); });
    common::installKeyFilter(text1_, common::FilterAmountKey);
    for (QLineEdit *b : {text2_, text5_, text26_, text6_, text7_, text8_, text10_, text11_, text12_, text13_, text15_,
                         text16_, text17_, text18_, text19_, text20_, text27_})
        common::installKeyFilter(b, common::FilterAmountKey);
    parts::upperCaseTyping(text24_);
    masters::attachNarrationNoteKeys(text24_, QStringLiteral("FrmSale"), QStringLiteral("Remarks"),
                                     QStringLiteral("Sale"));

    // The arithmetic while typing.
    connect(text1_, &QLineEdit::textChanged, this, &FrmSale::serialChanged);
    // Quantity, sale rate and amount of the item row, in that order.
    connectLineAmount(this, text2_, text5_, text8_);
    totals_.attach({text9_, text10_, text11_, text12_, text13_, text15_, text16_, text17_, text18_, text19_, text20_},
                   this);
    connect(text27_, &QLineEdit::textChanged, this, &FrmSale::recomputeCurrentPayment);
    // Choosing a lot brings in its prices. While check1_ is ticked, changes to the lot or product
    // box are left without this follow-up.
    connect(text22_, &QLineEdit::textChanged, this, [this] {
        if (!check1_->isChecked())
            ShowStockBatchRates();
    });
    // Sale or library stock: the lot chosen is of the other kind.
    connect(check2_, &QCheckBox::toggled, this, [this] { text22_->clear(); });
    // Another product: the lot chosen for the last one is not this one's.
    connect(text21_, &QLineEdit::textChanged, this, [this] {
        if (!check1_->isChecked())
            text22_->clear();
    });
    // Leaving: money boxes written with two decimals.
    for (QLineEdit *b : {text26_, text6_, text7_, text8_, text9_, text15_, text16_, text17_, text18_, text19_, text20_,
                         text27_})
        b->installEventFilter(this);

    connect(command1_, &QPushButton::clicked, this, &FrmSale::AddSaleLine);
    connect(command2_, &QPushButton::clicked, this, &FrmSale::AcceptSaleInvoice);
    connect(command3_, &QPushButton::clicked, this, &FrmSale::deleteClicked);
    connect(command4_, &QPushButton::clicked, this, &FrmSale::rejectClicked);
    connect(command7_, &QPushButton::clicked, this, &FrmSale::PrintSaleInvoice);

    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    parts::paintCurrentCellOnEnter(grid_);
    for (ui::FlexGrid *g : {list_, lots_}) {
        g->setFocusPolicy(Qt::ClickFocus);
        g->installEventFilter(this);
        parts::paintCurrentCellOnEnter(g);
    }

    // Esc of the boxes, ahead of their key filters.
    for (QLineEdit *b : {text1_, text12_})
        b->installEventFilter(this);

    common::attachFocusHighlight(this);
    // Needs the roles registered above and the finished buttons. LoadSaleInvoice and
    // afterLineOperation apply the rights again whenever the state of the invoice changes.
    users::ApplyFormRights(this, kMenuKey);
    // The account group the double-click party list is limited to. It is read once per window, so
    // a changed setting takes effect in a window opened afterwards.
    common::readOrNone([this](db::Connection &cnn) {
        text30_->setText(common::GetRaridiField(QStringLiteral("StudentAccno"), cnn).toString());
    });
    SetupSaleLineGrid();
}

// Called when the window is built and again at the start of each load, so a new load begins from a
// freshly laid out grid.
void FrmSale::SetupSaleLineGrid()
{
    // Stops the build if a column is added to Col, as a reminder that the headings and widths
    // below must grow with it.
    static_assert(kCols == 12);
    // The last five columns, from the line's tax to the stock number, have width 1: they carry
    // values with the row without taking visible space.
    layoutLineGrid(grid_,
                   {QStringLiteral("PARTICULARS"), QStringLiteral("QTY"), QStringLiteral("S.RATE"),
                    QStringLiteral("M.R.P"), QStringLiteral("TAX @%"), QStringLiteral("DISC @%"),
                    QStringLiteral("AMOUNT"), QStringLiteral("TAX"), QStringLiteral("DISC"), QStringLiteral("PNO1"),
                    QStringLiteral("NETRATE"), QStringLiteral("Stockno")},
                   {5500, 850, 1250, 1250, 1000, 1000, 1500, 1, 1, 1, 1, 1}, cAmount, cName + 1);
}

// Used for loaded lines and for lines just added, so both look alike. The cells follow Col by
// position. The net rate goes in through plainText, so it is not cut to the money format's
// decimals.
void FrmSale::setLineRow(int row, const SaleLine &l)
{
    setGridRow(grid_, row,
               {l.productName, qtyText(l.qty), moneyText(l.rate), moneyText(l.mrp), percentText(l.taxPercent),
                percentText(l.discPercent), moneyText(l.amount), moneyText(l.tax), moneyText(l.discount),
                QString::number(l.product), plainText(l.netRate), QString::number(l.stockNo)});
}

void FrmSale::newInvoice()
{
    offerNewInvoice(text32_, true);
}

// The receipts go in first because a change of text27_ runs recomputeCurrentPayment, which
// subtracts them. If the paid amount is unchanged no signal comes, so the sum is redone by hand:
// with 500.00 paid and receipts going from 200 to 250, text29_ would otherwise stay at 300 instead
// of 250.
void FrmSale::showPayment(Money paid, Money receipts)
{
    text28_->setText(plainText(receipts));
    if (!setBoxText(text27_, moneyText(paid)))
        recomputeCurrentPayment();
}

// Empties the whole screen first and then fills it, so nothing of the previous invoice remains
// when the serial has no stored sale or the sale has no buyer.
void FrmSale::LoadSaleInvoice()
{
    frame10_->hide();
    frame8_->hide();
    SetupSaleLineGrid();
    label10_->setText(QStringLiteral("0"));
    {
        // Holds the totals arithmetic still while the boxes are emptied one by one; it ends with
        // the block, before the new figures arrive.
        const InvoiceTotalsArea::Quiet quiet(totals_);
        // text29_ comes after text28_ and text27_ on purpose: clearing text27_ runs
        // recomputeCurrentPayment, which writes to text29_, so clearing it earlier would leave a
        // figure in it.
        for (QLineEdit *b : {text14_, text9_, text10_, text11_, text12_, text13_, text15_, text16_, text17_,
                             text18_, text19_, text20_, text28_, text27_, text29_, text21_, text22_, text32_, text24_})
            b->clear();
    }
    SaleInvoice inv;
    const qint64 serial = serialOf(text1_->text());
    // A blank or zero serial never reaches the database, and inv stays as constructed.
    common::readOrNone([&](db::Connection &cnn) {
        if (serial > 0)
            inv = loadSale(cnn, serial);
    });
    showLoadedLines(inv, [this](int row, const SaleLine &l) { setLineRow(row, l); });
    if (inv.stored) {
        const SaleHeader &h = inv.header;
        // Without a buyer number both party boxes stay empty from the clearing above.
        if (h.buyer > 0) {
            text32_->setText(h.buyerName);
            text14_->setText(QString::number(h.buyer));
        }
        showStoredHeader(h, moneyText(Money::fromDouble(h.cashDiscountPercent)));
        showPayment(h.paid, inv.receipts);
    } else {
        showNewHeader();
    }
    // Rights come first because they may switch Print Preview on; the next statement can only
    // switch it off again.
    users::ApplyRightsToFormControls(this);
    // Row 0 holds the headings, so two rows mean at least one line. An invoice with no lines
    // cannot be previewed.
    command7_->setEnabled(command7_->isEnabled() && grid_->Rows() >= 2
                          && users::hasRight(kMenuKey, users::Role::Print));
}

// What is being paid on this invoice itself, apart from receipts: 500.00 paid less 200 in receipts
// gives "300". It runs on each change of text27_, and showPayment calls it when only the receipts
// have changed.
void FrmSale::recomputeCurrentPayment()
{
    text29_->setText(plainText(common::shownAmount(text27_->text()) - common::shownAmount(text28_->text())));
}

// Runs when the lot box changes, and from lotChosen when the same lot is picked again. Values the
// lot or product lacks leave their boxes as they were.
void FrmSale::ShowStockBatchRates()
{
    common::readOrNone([&](db::Connection &cnn) {
        if (auto lot = findLot(cnn, qint64(db::val(text22_->text())))) {
            // The M.R.P. is offered as sale rate just when the rate is empty. With 110 already
            // typed and an M.R.P. of 120, the rate stays 110 and text26_ shows 120.00.
            if (lot->mrp && text5_->text().isEmpty())
                text5_->setText(moneyText(*lot->mrp));
            if (lot->mrp)
                text26_->setText(moneyText(*lot->mrp));
            if (lot->netRate)
                text25_->setText(plainText(*lot->netRate));
        }
        // Tax and discount percentages come from the product, not the lot, and replace what the
        // boxes held.
        if (auto p = findProduct(cnn, text21_->text())) {
            if (p->taxPercent)
                text6_->setText(percentText(*p->taxPercent));
            if (p->discPercent)
                text7_->setText(percentText(*p->discPercent));
        }
    });
}

// Gathers in one value what the checks and the database functions need, so they do not touch
// widgets. The figures shown travel together with those last loaded or stored, which lets the two
// be compared.
SaleScreenState FrmSale::screenState() const
{
    SaleScreenState s;
    s.serialText = text1_->text();
    s.dateText = date_->Text();
    s.buyerName = text32_->text();
    s.buyer = qint64(db::val(text14_->text()));
    SaleHeader &h = s.shown;
    h.items = int(db::val(label10_->text()));
    totals_.read(h);
    h.paid = common::shownAmount(text27_->text());
    h.remarks = text24_->text().trimmed();
    s.receiptsShown = common::shownAmount(text28_->text());
    s.loadedItems = loadedItems_;
    s.loadedTotal = loadedTotal_;
    // An invoice not yet stored has no stamp, so a leftover from an earlier load is not passed on.
    s.loadedStamp = stored_ ? loadedStamp_ : std::nullopt;
    return s;
}

// The checks in the data layer name a field, not a widget; this is where the name becomes a box on
// this form. A new SaleField value needs an entry here to receive the focus.
void FrmSale::focusField(SaleField f)
{
    ui::focusMapped(f, {{SaleField::Serial, text1_}, {SaleField::Date, date_}, {SaleField::Party, text32_},
                        {SaleField::Product, text33_}, {SaleField::Rate, text5_}, {SaleField::Qty, text2_},
                        {SaleField::Paid, text27_}, {SaleField::Grid, grid_}});
}

// Runs after a line has been added or taken back. The screen takes its figures from the header
// that came back rather than from its own arithmetic.
void FrmSale::afterLineOperation(const SaleOutcome &out)
{
    label10_->setText(QString::number(out.header.items));
    totals_.show(out.header, false, QString());
    // The receipts as stored now: a receipt saved meanwhile shows in PAID AMOUNT.
    showPayment(out.header.paid, out.header.paid - out.header.curPaid);
    // The loaded values move on to what was just written, so the next operation is compared with
    // this state and not with the one before it.
    loadedItems_ = out.header.items;
    loadedTotal_ = out.header.total;
    loadedStamp_ = out.header.stamp;
    // From the first line on the invoice counts as stored, even before Accept, so its stamp goes
    // with later operations.
    stored_ = true;
    users::ApplyRightsToFormControls(this);
    command7_->setEnabled(out.header.items > 0 && users::hasRight(kMenuKey, users::Role::Print));
}

void FrmSale::clearItemRow()
{
    label5_->clear();
    // text21_ is cleared before text22_. Emptying the lot runs ShowStockBatchRates, and with the
    // product number still there it would write that product's percentages back into text6_ and
    // text7_.
    for (QLineEdit *b : {text33_, text2_, text26_, text5_, text6_, text7_, text8_, text21_, text22_, text25_})
        b->clear();
}

// Quantities and amounts go along as typed text, leaving their reading to the check, while the
// product and stock numbers are already converted. The check and the write get the same snapshot
// and entry, so both judge the same values.
void FrmSale::AddSaleLine()
{
    SaleLineEntry e;
    e.productName = text33_->text();
    e.product = qint64(db::val(text21_->text()));
    e.stockNo = qint64(db::val(text22_->text()));
    e.qty = text2_->text();
    e.rate = text5_->text();
    e.mrp = text26_->text();
    e.netRate = text25_->text();
    e.taxPercent = text6_->text();
    e.discPercent = text7_->text();
    e.amount = text8_->text();
    e.position = int(db::val(text23_->text()));
    const SaleScreenState s = screenState();
    std::optional<SaleRefusal> r = common::readOrNone(checkSaleLine, s, e);
    // A new invoice (the caption says so until Accept) is entry, a loaded one a change.
    addLine(
        r, [this](SaleField f) { focusField(f); }, mode_, [&] { return addSaleLine(common::Cnn(), s, e); },
        [this](int row, const SaleLine &l) { setLineRow(row, l); },
        [this](const SaleOutcome &out) { afterLineOperation(out); }, [this] { clearItemRow(); }, text33_);
}

// Takes a stored line out of the invoice and puts it back in the item row, where Ok can add it
// again. The snapshot is taken inside the callback, at the moment of the database call.
void FrmSale::EditSaleLine()
{
    takeBackLine(
        cPno, kCols, mode_, [this](int r) { return takeBackSaleLine(common::Cnn(), screenState(), r); },
        [this](SaleField f) { focusField(f); },
        [this](const SaleLine &l) {
            // The product number goes in ahead of the lot: a change of text21_ clears text22_
            // unless check1_ is ticked, so the reverse order could lose the lot.
            text21_->setText(QString::number(l.product));
            text33_->setText(l.productName);
            text2_->setText(qtyText(l.qty));
            text5_->setText(moneyText(l.rate));
            text26_->setText(moneyText(l.mrp));
            text6_->setText(percentText(l.taxPercent));
            text7_->setText(percentText(l.discPercent));
            text8_->setText(moneyText(l.amount));
            text25_->setText(plainText(l.netRate));
            text22_->setText(QString::number(l.stockNo));
        },
        [this](const SaleOutcome &out) { afterLineOperation(out); });
}

// The steps are handed to acceptInvoice as callbacks: amounts that cannot be read, then the check,
// then the write, then what follows success.
void FrmSale::AcceptSaleInvoice()
{
    const SaleScreenState s = screenState();
    acceptInvoice<SaleRefusal, SaleOutcome>(
        [this](QString *why) {
            // The totals area is asked first and the paid amount last. A null result means every
            // one of these boxes could be read.
            QLineEdit *refused = totals_.refusedBox(why);
            if (!refused && !common::readAmount(text27_->text(), why))
                refused = text27_;
            return refused;
        },
        [&]() -> std::optional<SaleRefusal> {
            // A check that fails with an exception counts as no refusal, which leaves the outcome
            // to acceptSale.
            try {
                return checkSaleAccept(common::Cnn(), s);
            } catch (const std::exception &) {
            }
            return std::nullopt;
        },
        [this](SaleField f) { focusField(f); }, [&] { return acceptSale(common::Cnn(), s); },
        // The sale always asks "Accept".
        QStringLiteral("Accept"),
        [this] {
            // The preview has to come before newInvoice: PrintSaleInvoice takes the serial from
            // text1_, which is then replaced for the next invoice.
            if (parts::areYouSure(QStringLiteral("Show Print Preview")))
                PrintSaleInvoice();
            newInvoice();
        });
}

void FrmSale::DeleteSaleInvoice()
{
    // Ticked around the delete so that changes to the product or lot box do not set off their
    // handlers meanwhile.
    check1_->setChecked(true);
    // Read before the delete so that wentThrough can tell whether the count moved during this
    // operation.
    const quint64 lostBefore = lostCommitSerial();
    const SaleOutcome out = deleteSale(common::Cnn(), serialOf(text1_->text()), stored_ ? loadedStamp_ : std::nullopt);
    check1_->setChecked(false);
    // If the delete did not go through, the invoice stays on screen with its serial.
    if (!wentThrough(out, [this](SaleField f) { focusField(f); }, Step::Delete, lostBefore))
        return;
    // Emptying the box first makes sure textChanged fires even if the number offered next equals
    // the one just deleted; Qt sends no signal when the text stays the same.
    text1_->clear();
    offerNextSerial(QStringLiteral("Sale"), text1_, heldBox_);
    text1_->setFocus(Qt::OtherFocusReason);
}

// Reached from the button and from Accept, so the right is checked here and not left to the button
// being disabled. Without a positive serial it returns without a message.
void FrmSale::PrintSaleInvoice()
{
    if (!users::checkFormRight(this, users::Role::Print))
        return;
    const qint64 serial = serialOf(text1_->text());
    if (serial <= 0)
        return;
    output::RunPrintFormReport(QString::fromLatin1(kSaleFormCode), QString::number(kSaleFormNo),
                               salePrintQueries(serial), {});
}

void FrmSale::ListSaleInvoices()
{
    // A list that could not be read says so and does not open.
    const std::optional<std::vector<SaleListRow>> read = common::listOrSay(listSales);
    if (!read)
        return;
    const std::vector<SaleListRow> &rows = *read;
    label2_->clear();
    // Headings, widths, alignments and the cells below are four parallel lists of sixteen entries;
    // a column changed in one must change in all.
    ListColumns cols;
    cols.headings = {QStringLiteral("S.No."),        QStringLiteral("Date"),          QStringLiteral("Party"),
                     QStringLiteral("N.Item"),       QStringLiteral("Total"),         QStringLiteral("Prod.Tax"),
                     QStringLiteral("Prod.Disc"),    QStringLiteral("Cash Disc. On"), QStringLiteral("Cash Disc %"),
                     QStringLiteral("Cash Discount"), QStringLiteral("Freight"),      QStringLiteral("Other Adj."),
                     QStringLiteral("Gross"),        QStringLiteral("Rounded"),       QStringLiteral("Net Payable"),
                     QStringLiteral("Remarks")};
    cols.widths = {800, 1100, 3000, 700, 1200, 1100, 1100, 1500, 1200, 1500, 1100, 1100, 1200, 1100, 1200, 3000};
    cols.alignments = {1, 1, 1, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 1};
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    for (const SaleListRow &r : rows)
        cells.push_back({QString::number(r.serial), r.date.toString(), r.buyerName, QString::number(r.items),
                         moneyText(r.total), moneyText(r.productTax), moneyText(r.productDiscount),
                         moneyText(r.cashDiscountOn), moneyText(Money::fromDouble(r.cashDiscountPercent)),
                         moneyText(r.cashDiscount), moneyText(r.freight), moneyText(r.otherAdj), moneyText(r.gross),
                         moneyText(r.roundoff), moneyText(r.payable), r.remarks});
    showInvoiceList(cols, cells);
}

// Offers the lots of the product in text21_, from library stock when check2_ is ticked and from
// sale stock otherwise. Column 0 must remain the stock number, because lotChosen reads it from
// there.
void FrmSale::ShowStockBatchPicker()
{
    const std::optional<std::vector<SaleLot>> read =
        common::listOrSay(saleLots, qint64(db::val(text21_->text())), check2_->isChecked() ? 2 : 1);
    if (!read)
        return; // said: no list of no stock
    const std::vector<SaleLot> &rows = *read;
    label5_->clear();
    ListColumns cols;
    cols.headings = {QStringLiteral("No."), QStringLiteral("Product Name"), QStringLiteral("M.R.P."),
                     QStringLiteral("Net Rate"), QStringLiteral("Cur.Qty")};
    cols.widths = {800, 3300, 1000, 1000, 950};
    cols.alignments = {1, 1, 7, 7, 1};
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    // A lot without an M.R.P. or net rate shows an empty cell, which keeps it apart from a price
    // of 0.00. The name is the one in the product box, the same on every row.
    for (const SaleLot &l : rows)
        cells.push_back({QString::number(l.stockNo), text33_->text(), l.mrp ? moneyText(*l.mrp) : QString(),
                         l.netRate ? moneyText(*l.netRate) : QString(), qtyText(l.qty)});
    fillListGrid(lots_, cols, cells);
    showPickPanel(frame8_, lots_);
}

// On the heading row the lot is empty, which clears the lot box. Picking the lot that is already
// set changes no text and so sends no signal; the rates are then fetched by a direct call.
void FrmSale::lotChosen()
{
    const int r = lots_->Row();
    const QString lot = r >= 1 ? lots_->TextMatrix(r, 0).trimmed() : QString();
    frame8_->hide();
    if (!setBoxText(text22_, lot) && !lot.isEmpty())
        ShowStockBatchRates();
    text2_->setFocus(Qt::OtherFocusReason);
}

// An empty box is answered without asking the lookup. Otherwise the typed text has to resolve to a
// product.
bool FrmSale::productNamed()
{
    return !text33_->text().trimmed().isEmpty() && ui::LookupBox::of(text33_)->resolve();
}

// The lot panel follows as soon as the list returns, provided the box then names a product; with
// the box left empty nothing more opens.
void FrmSale::pickProduct()
{
    ui::LookupBox::of(text33_)->openList();
    if (productNamed())
        ShowStockBatchPicker();
}

// The branches run from the particular to the general: this form's own keys first, then the shared
// invoice and line grid routing. Returning true ends the event there; false lets filters installed
// earlier and the widget itself have it.
bool FrmSale::eventFilter(QObject *watched, QEvent *event)
{
    // Called for every event and its outcome is not used, so tidying a box on leaving never
    // swallows the event. text6_ and text7_ are percentages, the rest money.
    formatBoxOnLeave(watched, event, {text6_, text7_},
                     {text26_, text8_, text9_, text15_, text16_, text17_, text18_, text19_, text20_, text27_});
    // Just sets the flag and lets the event go on, so that the lookup opens the list itself.
    if (watched == text32_ && event->type() == QEvent::MouseButtonDblClick) {
        partyFromDoubleClick_ = true;
        return false;
    }
    if (watched == text33_) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // Consumed here, because the lookup's own filter would otherwise handle the same
            // double-click as well.
            pickProduct();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto *e = static_cast<QKeyEvent *>(event);
            if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
                // Esc goes on to the cash discount if the box is empty or names a product. With
                // text that names none the focus stays, and the key is consumed either way.
                if (text33_->text().trimmed().isEmpty() || productNamed())
                    text12_->setFocus(Qt::OtherFocusReason);
                return true;
            }
            // Ctrl+A jumps to the lines here instead of selecting the text in the box.
            if (e->key() == Qt::Key_A && (e->modifiers() & Qt::ControlModifier)) {
                focusFirstLineOr(grid_, nullptr);
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        // With at least one line Esc moves to Accept, with none to Reject.
        if (watched == text12_) {
            (grid_->Rows() > 1 ? command2_ : command4_)->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    if (watched == lots_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lotChosen();
            return true;
        }
        // Closes the panel without touching the lot already set. Enter and Esc are dealt with
        // before routeListKey, which gets the remaining keys.
        if (key == Qt::Key_Escape) {
            frame8_->hide();
            text2_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (parts::routeListKey(event, lots_, text22_, label5_, frame8_, true))
            return true;
    }
    if (routeInvoiceKeys(watched, event, text33_))
        return true;
    if (routeLineGridEvent(watched, event, grid_, text33_, text12_, [this] { EditSaleLine(); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

void OpenSaleInvoice(const QString &serial, QWidget *caller)
{
    Q_UNUSED(caller);
    // A window of its own: an invoice being entered in the panel stays as it is.
    runFormWindow<FrmSale>(QStringLiteral("FrmSaleModal"), QStringLiteral("Raridi Sale Invoice"), serial);
}

} // namespace raridi::stock
