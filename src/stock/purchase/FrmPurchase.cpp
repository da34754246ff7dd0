/*
 * Builds the purchase invoice window and ties its boxes, grids and buttons to the purchase
 * functions that check, store and delete. A changed serial number leads to a load that fills the
 * header, lines and totals; from there lines are added or taken back one at a time, each time
 * against the database, and Accept finishes the invoice. The hidden boxes hold the codes behind
 * the names on screen, and screenState() gathers boxes and loaded values into the snapshot that
 * line changes and Accept work from. After a line change afterLineOperation() must take over the
 * new count, total and stamp, because the next snapshot sends them along. Much of the sequence
 * around refusals, messages and focus sits in the shared invoice screen, which is handed small
 * functions from here.
 */
#include "stock/purchase/FrmPurchase.h"

#include "accounts/PartyLookup.h"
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
#include "stock/FrmProductmaster.h"
#include "stock/NetRate.h"
#include "stock/common/StockScreenParts.h"
#include "ui/FlexGrid.h"
#include "ui/FocusMap.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::stock {

namespace parts = masters::parts;

namespace {

// The order must match the headings and widths in layoutLineGrid() and the cells in setLineRow(),
// which are plain lists matched by position. kCols is last, so it equals the number of columns,
// 12.
enum Col { cName, cType, cQty, cRate, cMrp, cTax, cDisc, cAmount, cLineTax, cLineDisc, cPno, cStock, kCols };

const QString kMenuKey = QString::fromLatin1(kPurchaseMenuKey);

// Completes a typed beginning to one of the words; the word's place (1 up) or 0.
int completeWord(const QString &text, const QStringList &words)
{
    // The words are held in capitals, so the typed text is raised to capitals before comparing.
    const QString t = text.trimmed().toUpper();
    // Every word starts with the empty text, so without this test a blank box would choose the
    // first word.
    if (t.isEmpty())
        return 0;
    // The first match wins. Among SALE, LIBRARY, OTHERS the typed text "li" becomes "LI", matches
    // at i = 1 and returns 2.
    for (int i = 0; i < words.size(); ++i)
        if (words[i].startsWith(t))
            return i + 1;
    // 0 can mean no match because real places start at 1.
    return 0;
}

// A word's place is its code, so the order matters: ITEM is 1 and BOOK is 2, the same numbers the
// product list below puts into its Type condition.
const QStringList kTypes{QStringLiteral("ITEM"), QStringLiteral("BOOK")};
// The place becomes the stock type stored with a line (SALE 1, LIBRARY 2, OTHERS 3), so reordering
// the words would change the meaning of lines already saved.
const QStringList kStockTypes{QStringLiteral("SALE"), QStringLiteral("LIBRARY"), QStringLiteral("OTHERS")};

// Makes a lookup over a fixed word list instead of a table: typing is completed by completeWord(),
// and the list offers the same words. The functions keep their own copies of words and title
// because they run long after this call has returned.
ui::LookupBoxConfig wordLookup(const QStringList &words, const QString &title, QWidget *next)
{
    ui::LookupBoxConfig cfg;
    cfg.find = [words](const QString &text) -> std::optional<ui::LookupMatch> {
        const int i = completeWord(text, words);
        if (i == 0)
            return std::nullopt;
        // The code is the place counted from 1 and the vector counts from 0, hence i - 1. For "li"
        // the match is "2" with "LIBRARY".
        return ui::LookupMatch{QString::number(i), words[i - 1]};
    };
    cfg.openList = [words, title](QLineEdit *box, QWidget *nextControl) {
        picklists::ShowFixedChoiceList(box, words.join(QLatin1Char(',')), title, nextControl);
    };
    cfg.focusAfterChoice = next;
    return cfg;
}

} // namespace

FrmPurchase::FrmPurchase(QWidget *parent)
    : InvoiceScreen(QStringLiteral("Purchase"), kMenuKey, parent)
{
    build();
}

FrmPurchase::~FrmPurchase()
{
    // Closing the window by any route ends here, so the serial is let go even when the invoice was
    // neither accepted nor rejected.
    releaseSerial();
}

// Creates the widgets first, then the key order, lookups, signals and filters that refer to them,
// and applies the rights near the end. A new box has to exist before it is named in any of those
// later lists.
void FrmPurchase::build()
{
    setObjectName(QStringLiteral("FrmPurchase"));
    setWindowTitle(QStringLiteral("Purchase Entry / Modify"));
    const int width = 12960;
    setupStockForm(this, width, 7260);

    // The header picture.
    QWidget *band = titleBand(this, width, 700);
    bandWords(band, QStringLiteral("background-color: rgb(255, 224, 192); color: rgb(64, 0, 64); font-weight: bold;"),
              {QStringLiteral("Purchase"), 40}, {QStringLiteral("Invoice"), 350});
    bandTitle(band, QStringLiteral("Label1"), QStringLiteral("Purchase Entry / Modify"), 1500, 120, 7000, 460);

    auto caption = [this](const QString &text, int left, int top, int w) {
        return captionAt(this, text, left, top, w);
    };
    auto box = [this](const QString &name, int left, int top, int w, bool right) {
        return boxAt(this, name, left, top, w, right);
    };

    // The header: serial, date, party.
    caption(QStringLiteral("Serial No."), 120, 780, 1100);
    text1_ = box(QStringLiteral("Text1"), 120, 1020, 1100, false);
    text1_->setToolTip(parts::numberBoxToolTip());
    caption(QStringLiteral("Serial Date"), 1320, 780, 1300);
    date_ = new ui::MaskedDateEdit(this);
    date_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(date_, 1320, 1020, 1300, 315);
    caption(QStringLiteral("Party Name     "), 2720, 780, 3000);
    text30_ = box(QStringLiteral("Text30"), 2720, 1020, 6000, false);
    text30_->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    command5_ = parts::button(this, QStringLiteral("Command5"), QStringLiteral("+"));
    parts::placeTw(command5_, 8740, 1005, 345, 345);

    // The item row.
    const int ct = 1420, it = 1660;
    caption(QStringLiteral("TYPE"), 120, ct, 800);
    text29_ = box(QStringLiteral("Text29"), 120, it, 800, false);
    caption(QStringLiteral("PARTICULARS"), 960, ct, 3700);
    text31_ = box(QStringLiteral("Text31"), 960, it, 3700, false);
    command6_ = parts::button(this, QStringLiteral("Command6"), QStringLiteral("+"));
    parts::placeTw(command6_, 4680, it - 15, 345, 345);
    caption(QStringLiteral("STOCK TYPE"), 5060, ct, 1150);
    text32_ = box(QStringLiteral("Text32"), 5060, it, 1150, false);
    for (QLineEdit *b : {text29_, text31_, text32_})
        b->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    caption(QStringLiteral("QTY"), 6250, ct, 750);
    text2_ = box(QStringLiteral("Text2"), 6250, it, 750, true);
    caption(QStringLiteral("P. RATE"), 7040, ct, 1000);
    text5_ = box(QStringLiteral("Text5"), 7040, it, 1000, true);
    caption(QStringLiteral("M.R.P."), 8080, ct, 1000);
    text25_ = box(QStringLiteral("Text25"), 8080, it, 1000, true);
    caption(QStringLiteral("TAX%"), 9120, ct, 650);
    text6_ = box(QStringLiteral("Text6"), 9120, it, 650, true);
    caption(QStringLiteral("DISC%"), 9810, ct, 650);
    text7_ = box(QStringLiteral("Text7"), 9810, it, 650, true);
    caption(QStringLiteral("AMOUNT"), 10500, ct, 1300);
    text8_ = box(QStringLiteral("Text8"), 10500, it, 1300, true);
    command1_ = parts::button(this, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(command1_, 11860, it - 30, 1000, 375);

    // The line grid and the count.
    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 2100, width - 120, 2500);
    caption(QStringLiteral("No. Of Items : "), 120, 4660, 1500)->setObjectName(QStringLiteral("Label9"));
    label10_ = parts::label(this, QStringLiteral("Label10"), QStringLiteral("0"));
    parts::placeTw(label10_, 1620, 4660, 1000, 240);

    // The totals: three columns of three rows and the net payable.
    auto total = [&](const QString &name, const QString &cap, int col, int row, int boxLeft = -1, int boxWidth = 1300) {
        // Column and row give the place. FREIGHT at column 1, row 2 gets left 120 + 3600 = 3720
        // and top 5000 + 760 = 5760.
        const int left = 120 + col * 3600;
        const int top = 5000 + row * 380;
        caption(cap, left, top + 40, col == 1 ? 1950 : 1800);
        // The middle column has longer captions, so its boxes start further right and are 50
        // narrower. For left 3720 the box runs from 5700 to 6950.
        if (col == 1 && boxLeft < 0) {
            boxLeft = left + 1980;
            boxWidth = 1250;
        }
        return box(name, boxLeft < 0 ? left + 1850 : boxLeft, top, boxWidth, true);
    };
    text9_ = total(QStringLiteral("Text9"), QStringLiteral("TOTAL AMOUNT"), 0, 0);
    text10_ = total(QStringLiteral("Text10"), QStringLiteral("PROD TAX"), 0, 1);
    text11_ = total(QStringLiteral("Text11"), QStringLiteral("PROD DISCOUNT"), 0, 2);
    text12_ = total(QStringLiteral("Text12"), QStringLiteral("CASH DISCOUNT ON"), 1, 0);
    // This row holds two boxes, percent and amount, so it is placed by hand instead of through
    // total(). Its top of 5380 is that of row 1, and the amount box ends at 6000 + 950 = 6950,
    // level with the boxes above and below.
    caption(QStringLiteral("CASH DISCOUNT"), 3720, 5420, 1480);
    caption(QStringLiteral("@ %"), 5200, 5420, 400);
    text13_ = box(QStringLiteral("Text13"), 5600, 5380, 380, true);
    text15_ = box(QStringLiteral("Text15"), 6000, 5380, 950, true);
    text16_ = total(QStringLiteral("Text16"), QStringLiteral("FREIGHT"), 1, 2);
    text17_ = total(QStringLiteral("Text17"), QStringLiteral("OTHER ADJ."), 2, 0);
    text18_ = total(QStringLiteral("Text18"), QStringLiteral("GROSS AMOUNT"), 2, 1);
    text19_ = total(QStringLiteral("Text19"), QStringLiteral("ROUNDED OFF"), 2, 2);
    caption(QStringLiteral("NET PAYABLE"), 11000, 5000, 1840);
    text20_ = box(QStringLiteral("Text20"), 11000, 5300, 1840, true);
    QFont big = text20_->font();
    big.setBold(true);
    text20_->setFont(big);

    caption(QStringLiteral("Remarks"), 120, 6210, 1000);
    text24_ = box(QStringLiteral("Text24"), 1200, 6170, width - 1320, false);

    command2_ = parts::button(this, QStringLiteral("Command2"), ui::acceptCaption(ui::EntryMode::New));
    command7_ = parts::button(this, QStringLiteral("Command7"), QStringLiteral("&Print Preview"));
    command3_ = parts::button(this, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    command4_ = parts::button(this, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    placeButtonRow({command2_, command7_, command3_, command4_}, 4000, 6700);

    // The hidden state boxes.
    text14_ = parts::hiddenBox(this, QStringLiteral("Text14"));
    // The product code behind the name in Text31. A change of this text also fetches the product's
    // rates, see the connection further down.
    text21_ = parts::hiddenBox(this, QStringLiteral("Text21"));
    // The stock type's code, 1 to 3, behind the word in Text32; AddPurchaseLine() reads this box
    // and not the word.
    text22_ = parts::hiddenBox(this, QStringLiteral("Text22"));
    text23_ = parts::hiddenBox(this, QStringLiteral("Text23"));
    text28_ = parts::hiddenBox(this, QStringLiteral("Text28"));
    typeCode_ = parts::hiddenBox(this, QStringLiteral("TypeCode"));
    text28_->setText(QStringLiteral("0"));
    heldBox_ = text28_;
    partyBox_ = text30_;
    // The position AddPurchaseLine() sends with the entry; it starts at the first line.
    text23_->setText(QStringLiteral("1"));

    // The invoice list, hidden until F2.
    const PickPanel invoices = makePickPanel(this, QStringLiteral("Frame10"), QStringLiteral("MSHFlexGrid3"),
                                             QStringLiteral("Label2"), 2960, 960, 9915, 6200, 5700, 5880);
    frame10_ = invoices.frame;
    list_ = invoices.grid;
    label2_ = invoices.search;

    // The roles are registered before ApplyFormRights() runs at the end of build(), so the rights
    // can tell these buttons apart. Reject gets no role.
    users::registerButtonRole(command2_, users::Role::Save);
    users::registerButtonRole(command3_, users::Role::Delete);
    users::registerButtonRole(command7_, users::Role::Print);
    users::registerButtonRole(command5_, users::Role::QuickAdd);
    users::registerButtonRole(command6_, users::Role::QuickAdd);

    keys_ = new ui::KeyRouter(this);
    // The order of this list is the order in which the keys walk the form: header, item row,
    // charges, remarks, buttons. The line amount, the three line totals and the net payable are
    // left out because they are worked out rather than typed.
    keys_->setFields({text1_, date_, text30_, text29_, text31_, text32_, text2_, text5_, text25_, text6_, text7_,
                      command1_, text12_, text13_, text15_, text16_, text17_, text18_, text19_, text24_, command2_,
                      command7_, command3_, command4_});
    keys_->setButtons({command1_}, text31_);
    // Enter on Ok with no item typed goes on past the lines, to the invoice's charges.
    keys_->setLineOk(command1_, {text29_, text31_, text32_, text2_, text5_, text25_, text6_, text7_});
    keys_->setButtons({command2_, command7_, command3_, command4_}, text1_);
    keys_->setButtons({command5_}, text30_);
    keys_->setButtons({command6_}, text31_);
    // Reject is exempt from validation, so a date the validator below refuses does not trap the
    // user in the window.
    keys_->setCausesValidation(command4_, false);
    keys_->setValidator(date_, [this] { return !common::IsDateOutsideFinYear(date_); });
    // With click focus Tab passes over these figures, while the mouse can still reach them.
    for (QLineEdit *b : {text8_, text9_, text10_, text11_, text20_})
        b->setFocusPolicy(Qt::ClickFocus);

    // The lookups.
    ui::LookupBoxConfig partyCfg = accounts::partyLookup(accounts::partyNamesSql(), QStringLiteral("ACCOUNT LIST"), text29_);
    // Only the list is replaced; matching a typed name stays with partyLookup(). Nine columns are
    // selected, so the headings, widths and alignments must each have nine entries in the same
    // order. The inner join leaves out a party whose account group does not exist.
    partyCfg.openList = [](QLineEdit *box, QWidget *next) {
        picklists::ShowMultiColumnPickList(
            box,
            QStringLiteral("SELECT Party.Pcode, Party.Pname, Party.Address1, Party.Address2, Party.City, Party.State, "
                           "Party.Phone, Party.Mobile, AccountGroup.Groupname FROM Party INNER JOIN AccountGroup ON "
                           "Party.Acctype = AccountGroup.Groupno Order By Party.Pname"),
            next, QStringLiteral("CODE NO,NAME,ADDRESS1,ADDRESS2,CITY,STATE,PHONE,MOBILE,UNDER A/C GROUP"),
            QStringLiteral("1000,3500,3500,3500,2000,2000,2000,2000,3000"), QStringLiteral("1,1,1,1,1,1,1,1,1"), 1, 0);
    };
    partyCfg.quickAdd = settings::ledgerQuickAdd();
    // The chosen party's code lands in Text14, from where screenState() takes the supplier. The
    // object is not kept in a member; eventFilter() gets at such lookups through
    // ui::LookupBox::of().
    new ui::LookupBox(text30_, text14_, partyCfg, keys_, command5_);

    // The next two steps of the item row look at the word in Text29, not at this code.
    new ui::LookupBox(text29_, typeCode_, wordLookup(kTypes, QStringLiteral("ITEM TYPE"), text31_), keys_);

    settings::LookupSource product{QStringLiteral("Product"), QStringLiteral("Pno1"), QStringLiteral("Pname"),
                                   QString(), QStringLiteral("PRODUCT LIST")};
    ui::LookupBoxConfig productCfg = settings::tableLookup(product, text32_);
    productCfg.openList = [this](QLineEdit *box, QWidget *next) {
        // Only the full word BOOK gives 2; an empty or unfinished type lists the products of type
        // 1.
        const int type = text29_->text().trimmed() == QLatin1String("BOOK") ? 2 : 1;
        picklists::ShowPickList(box, QStringLiteral("Select Pname As B From Product Where Type = ? order By Pname"),
                                QStringLiteral("PRODUCT LIST"), next, {type});
    };
    productCfg.quickAdd = [this](QLineEdit *) {
        ui::QuickAddRequest r;
        // The same test as for the list, so the window that opens for a new product fits the type
        // shown in the row.
        r.kind = text29_->text().trimmed() == QLatin1String("BOOK") ? QStringLiteral("book") : QStringLiteral("product");
        r.parent = window();
        return ui::runQuickAddWindow(r);
    };
    auto *productBox = new ui::LookupBox(text31_, text21_, productCfg, keys_, command6_);
    productBox->setQuickAddTabStopWhenEmpty(true);

    new ui::LookupBox(text32_, text22_, wordLookup(kStockTypes, QStringLiteral("STOCK TYPE"), text2_), keys_);

    // Keys.
    attachSerialKeys(keys_, text1_, QStringLiteral("Purchase"), this);
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListPurchases(); });
    common::installKeyFilter(text1_, common::FilterAmountKey);
    // The computed boxes among these can be clicked into and typed over, so they get the same
    // filter as the typed ones.
    for (QLineEdit *b : {text2_, text5_, text25_, text6_, text7_, text8_, text10_, text11_, text12_, text13_, text15_,
                         text16_, text17_, text18_, text19_, text20_})
        common::installKeyFilter(b, common::FilterAmountKey);
    parts::upperCaseTyping(text24_);
    masters::attachNarrationNoteKeys(text24_, QStringLiteral("FrmPurchase"), QStringLiteral("remarks"),
                                     QStringLiteral("Purchase"));

    // The arithmetic while typing.
    connect(text1_, &QLineEdit::textChanged, this, &FrmPurchase::serialChanged);
    connectLineAmount(this, text2_, text5_, text8_);
    totals_.attach({text9_, text10_, text11_, text12_, text13_, text15_, text16_, text17_, text18_, text19_, text20_},
                   this);
    // Runs on any change of the product code, including one made by code. EditPurchaseLine()
    // depends on its order of steps because of this.
    connect(text21_, &QLineEdit::textChanged, this,
            [this] { showProductRates(text21_->text(), text5_, text6_, text7_); });
    // Leaving: money boxes written with two decimals.
    for (QLineEdit *b : {text25_, text6_, text7_, text8_, text9_, text15_, text18_, text19_, text20_})
        b->installEventFilter(this);

    connect(command1_, &QPushButton::clicked, this, &FrmPurchase::AddPurchaseLine);
    connect(command2_, &QPushButton::clicked, this, &FrmPurchase::AcceptPurchase);
    connect(command3_, &QPushButton::clicked, this, &FrmPurchase::deleteClicked);
    connect(command4_, &QPushButton::clicked, this, &FrmPurchase::rejectClicked);
    connect(command7_, &QPushButton::clicked, this, &FrmPurchase::PrintPurchase);

    grid_->setFocusPolicy(Qt::ClickFocus);
    // Both get the filter because Qt delivers key presses to the grid itself and mouse events to
    // its viewport.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    parts::paintCurrentCellOnEnter(grid_);
    list_->setFocusPolicy(Qt::ClickFocus);
    list_->installEventFilter(this);
    parts::paintCurrentCellOnEnter(list_);

    // Esc of the boxes, ahead of their key filters.
    for (QLineEdit *b : {text1_, text12_, text24_, text29_, text31_})
        b->installEventFilter(this);

    common::attachFocusHighlight(this);
    // Comes after the roles are registered and the buttons exist. ShowPurchase() applies the
    // rights again for each invoice it shows.
    users::ApplyFormRights(this, kMenuKey);
    layoutLineGrid();
}

void FrmPurchase::layoutLineGrid()
{
    // Adding a column to Col stops the build here until the headings, widths and setLineRow() have
    // been looked at again.
    static_assert(kCols == 12);
    // The namespace is spelled out because the member of the same name would otherwise hide the
    // shared function. The last four columns are 1 wide: they carry figures and codes for the
    // program, and EditPurchaseLine() names two of them when it takes a line back.
    stock::layoutLineGrid(grid_,
                          {QStringLiteral("PARTICULARS"), QStringLiteral("STOCK TYPE"), QStringLiteral("QTY"),
                           QStringLiteral("P.RATE"), QStringLiteral("M.R.P"), QStringLiteral("TAX%"),
                           QStringLiteral("DISC%"), QStringLiteral("AMOUNT"), QStringLiteral("TAX"),
                           QStringLiteral("DISC"), QStringLiteral("PNO1"), QStringLiteral("STOCK")},
                          {5350, 1550, 750, 1100, 1100, 600, 700, 1400, 1, 1, 1, 1}, cAmount, cType + 1);
}

// Writes one line as twelve cells in the order of Col. The stock type goes in twice, as a word to
// read and as the number to work with. Loading and adding both come through here, so a line looks
// the same either way.
void FrmPurchase::setLineRow(int row, const PurchaseLine &l)
{
    setGridRow(grid_, row,
               {l.productName, purchaseStockTypeName(l.stockType), qtyText(l.qty), moneyText(l.rate),
                moneyText(l.mrp), percentText(l.taxPercent), percentText(l.discPercent), moneyText(l.amount),
                moneyText(l.tax), moneyText(l.discount), QString::number(l.product), QString::number(l.stockType)});
}

void FrmPurchase::newInvoice()
{
    offerNewInvoice(text30_, false);
}

// Shows whatever belongs to the serial now in the box: empties the form, reads the invoice, fills
// the lines, then the header. A serial without a stored invoice ends as a blank new one.
void FrmPurchase::ShowPurchase()
{
    frame10_->hide();
    layoutLineGrid();
    text24_->clear();
    label10_->setText(QStringLiteral("0"));
    {
        // Keeps the totals area from recalculating while its boxes are emptied one by one; it ends
        // with this block, before the new figures arrive.
        const InvoiceTotalsArea::Quiet quiet(totals_);
        for (QLineEdit *b : {text14_, text9_, text10_, text11_, text12_, text15_, text16_, text17_, text18_,
                             text19_, text20_, text21_})
            b->clear();
        text30_->clear();
    }
    // Stays at its defaults when the serial is zero or less, since nothing is read then, and an
    // invoice that is not marked stored takes the new-header branch below.
    PurchaseInvoice inv;
    const qint64 serial = serialOf(text1_->text());
    common::readOrNone([&](db::Connection &cnn) {
        if (serial > 0)
            inv = loadPurchase(cnn, serial);
    });
    showLoadedLines(inv, [this](int row, const PurchaseLine &l) { setLineRow(row, l); });
    if (inv.stored) {
        const PurchaseHeader &h = inv.header;
        // An invoice without a supplier code leaves both party boxes as emptied above.
        if (h.supplier > 0) {
            // The code is set silently, so nothing listening to Text14 reacts to it, and the name
            // comes from the loaded header. The block lasts until the end of this branch.
            const QSignalBlocker q(text14_);
            text14_->setText(QString::number(h.supplier));
            text30_->setText(h.supplierName);
        }
        // The percentage is written with two decimals, so 2.5 appears as 2.50.
        showStoredHeader(h, QString::number(h.cashDiscountPercent, 'f', 2));
    } else {
        showNewHeader();
    }
    // Done last, when it is settled whether the form shows a stored invoice or a new one.
    users::ApplyRightsToFormControls(this);
}

// Copies the form into plain values, so the purchase functions need not touch a widget. It also
// carries the count, total and stamp from the last load or line change, which tell those functions
// which state of the invoice the user was looking at.
PurchaseScreenState FrmPurchase::screenState() const
{
    PurchaseScreenState s;
    s.serialText = text1_->text();
    s.dateText = date_->Text();
    s.supplierName = text30_->text();
    s.supplier = qint64(db::val(text14_->text()));
    PurchaseHeader &h = s.shown;
    h.items = int(db::val(label10_->text()));
    totals_.read(h);
    h.remarks = text24_->text().trimmed();
    s.loadedItems = loadedItems_;
    s.loadedTotal = loadedTotal_;
    // The stamp goes along only for a stored invoice, so one left from an earlier invoice is not
    // sent with a new one.
    s.loadedStamp = stored_ ? loadedStamp_ : std::nullopt;
    return s;
}

// Turns the field named in a refusal into the widget to go to. The purchase functions know only
// PurchaseField, so a field they start to report needs its entry here.
void FrmPurchase::focusField(PurchaseField f)
{
    ui::focusMapped(f, {{PurchaseField::Serial, text1_}, {PurchaseField::Date, date_}, {PurchaseField::Party, text30_},
                        {PurchaseField::Product, text31_}, {PurchaseField::Rate, text5_}, {PurchaseField::Qty, text2_},
                        {PurchaseField::Grid, grid_}});
}

// Takes the header as the database now has it after a line was added or taken back. Without the
// new stamp, count and total the next snapshot would describe the invoice as it was before this
// change.
void FrmPurchase::afterLineOperation(const PurchaseOutcome &out)
{
    label10_->setText(QString::number(out.header.items));
    totals_.show(out.header, false, QString());
    loadedItems_ = out.header.items;
    loadedTotal_ = out.header.total;
    loadedStamp_ = out.header.stamp;
    // The first line added to a new invoice already stores it. From here on line changes run as on
    // a stored invoice, and printing is allowed.
    stored_ = true;
}

// The hidden codes are emptied along with the visible boxes; a code left behind would belong to
// the previous item while the user types the next one.
void FrmPurchase::clearItemRow()
{
    for (QLineEdit *b : {text29_, text31_, text2_, text25_, text5_, text6_, text7_, text8_, text21_, text32_, text22_,
                         typeCode_})
        b->clear();
}

// Collects the item row and passes it on to be checked and stored. Quantity, rates and percentages
// go as typed text, so judging them is left to checkPurchaseLine(), while the codes are turned
// into numbers here.
void FrmPurchase::AddPurchaseLine()
{
    PurchaseLineEntry e;
    e.productName = text31_->text();
    e.product = qint64(db::val(text21_->text()));
    e.stockType = int(db::val(text22_->text()));
    e.qty = text2_->text();
    e.rate = text5_->text();
    e.mrp = text25_->text();
    e.taxPercent = text6_->text();
    e.discPercent = text7_->text();
    e.amount = text8_->text();
    e.position = int(db::val(text23_->text()));
    // Taken once, so the check and the write work from the same state of the form.
    const PurchaseScreenState s = screenState();
    // The check is an argument and so has run before addLine() starts, whereas the write is a
    // function that addLine() calls when it gets that far. That function refers to s and e in
    // place, so it must not be kept beyond this call.
    addLine(
        checkPurchaseLine(common::Cnn(), s, e), [this](PurchaseField f) { focusField(f); },
        stored_ ? ui::EntryMode::Stored : ui::EntryMode::New, [&] { return addPurchaseLine(common::Cnn(), s, e); },
        [this](int row, const PurchaseLine &l) { setLineRow(row, l); },
        [this](const PurchaseOutcome &out) { afterLineOperation(out); }, [this] { clearItemRow(); }, text29_);
}

// Editing means taking the line out of the stored invoice and putting its values back in the item
// row, to be added again with Ok. The snapshot is made inside the function, at the moment the line
// is taken back.
void FrmPurchase::EditPurchaseLine()
{
    takeBackLine(
        cPno, cStock, stored_ ? ui::EntryMode::Stored : ui::EntryMode::New,
        [this](int r) { return takeBackPurchaseLine(common::Cnn(), screenState(), r); },
        [this](PurchaseField f) { focusField(f); },
        [this](const PurchaseLine &l) {
            // Must come before the rate, tax and discount: setting the code fetches the product's
            // own rates into those boxes, and the line's values written below then replace them.
            text21_->setText(QString::number(l.product));
            text31_->setText(l.productName);
            text32_->setText(purchaseStockTypeName(l.stockType));
            text22_->setText(QString::number(l.stockType));
            text2_->setText(qtyText(l.qty));
            text5_->setText(moneyText(l.rate));
            text25_->setText(moneyText(l.mrp));
            text6_->setText(percentText(l.taxPercent));
            text7_->setText(percentText(l.discPercent));
            // Comes after quantity and rate, whose changes drive the line amount, so the amount
            // stored with the line is the one left showing.
            text8_->setText(moneyText(l.amount));
        },
        [this](const PurchaseOutcome &out) { afterLineOperation(out); });
}

void FrmPurchase::AcceptPurchase()
{
    const PurchaseScreenState s = screenState();
    // The steps go in as functions: a look for a refused totals box, the check, the focus after a
    // refusal, the write, and a new invoice afterwards. The check and the write share the snapshot
    // taken above.
    acceptInvoice<PurchaseRefusal, PurchaseOutcome>(
        [this](QString *why) { return totals_.refusedBox(why); },
        [&]() -> std::optional<PurchaseRefusal> {
            // A check that throws gives no refusal, the same result as a check that found nothing
            // to object to.
            try {
                return checkPurchaseAccept(common::Cnn(), s);
            } catch (const std::exception &) {
            }
            return std::nullopt;
        },
        [this](PurchaseField f) { focusField(f); }, [&] { return acceptPurchase(common::Cnn(), s); },
        ui::saveWord(mode_), [this] { newInvoice(); });
}

void FrmPurchase::DeletePurchase()
{
    const qint64 serial = serialOf(text1_->text());
    // Read before the delete, so that wentThrough() can tell a commit lost during this delete from
    // one lost earlier.
    const quint64 lostBefore = lostCommitSerial();
    const PurchaseOutcome out = deletePurchase(common::Cnn(), serial, stored_ ? loadedStamp_ : std::nullopt);
    // When the delete did not go through, the form stays as it is, still showing the invoice.
    if (!wentThrough(out, [this](PurchaseField f) { focusField(f); }, Step::Delete, lostBefore))
        return;
    // Qt sends textChanged only when the text differs, so setting the same serial again would do
    // nothing. Emptying the box first makes serialChanged() run, and the form then shows the
    // serial as it stands after the delete.
    const QString kept = text1_->text();
    text1_->clear();
    text1_->setText(kept);
    text1_->setFocus(Qt::OtherFocusReason);
}

// Returns three queries in one text, parted by "::": the form's heading data, the invoice with its
// party, and the lines in their entered order. The left joins keep the invoice and its lines in
// print even if the party or a product is gone.
QString FrmPurchase::printQueries(qint64 serial)
{
    const QString n = QString::number(serial);
    // A single arg() fills both %1 places, because it replaces each occurrence of the lowest
    // marker. Serial 12 gives Sno = 12 in the second and third query.
    return QStringLiteral("Select * From MFBHF::"
                          "Select Purchase.*, Party.Pname, Party.Address1, Party.City From Purchase "
                          "Left Join Party On Purchase.Pcode = Party.Pcode Where Purchase.Sno = %1::"
                          "Select Purchasedetail.*, Product.Pname From Purchasedetail Left Join Product On "
                          "Purchasedetail.Pno1 = Product.Pno1 Where Purchasedetail.Sno = %1 Order By Purchasedetail.ProductPos")
        .arg(n);
}

void FrmPurchase::PrintPurchase()
{
    if (!users::checkFormRight(this, users::Role::Print))
        return;
    const qint64 serial = serialOf(text1_->text());
    // The report reads the tables, not the form, so there must be a stored invoice. Changes to the
    // charges that are not yet accepted do not appear in print.
    if (serial <= 0 || !stored_) {
        ui::Msg::information(QStringLiteral("Please Enter Purchase Detail ???"));
        return;
    }
    const QVariant formno = common::GetPrintFormNo(QString::fromLatin1(kPurchaseFormCode));
    if (!formno.isValid()) {
        ui::Msg::information(QStringLiteral("Print form not found: ") + QString::fromLatin1(kPurchaseFormName));
        return;
    }
    output::RunPrintFormReport(QString::fromLatin1(kPurchaseFormCode), formno.toString(), printQueries(serial), {});
}

void FrmPurchase::ListPurchases()
{
    // A list that could not be read says so and does not open.
    const std::optional<std::vector<PurchaseListRow>> read = common::listOrSay(listPurchases);
    // Empty means the read failed; a read that found no invoices gives an empty list and goes on.
    if (!read)
        return;
    const std::vector<PurchaseListRow> &rows = *read;
    label2_->clear();
    ListColumns cols;
    // Headings, widths, alignments and the cells below are matched by position, so each must keep
    // 13 entries in one order. The nine money columns take alignment 7, the others 1.
    cols.headings = {QStringLiteral("S No"),       QStringLiteral("S Date"),   QStringLiteral("Party"),
                     QStringLiteral("Total"),      QStringLiteral("Prod.Tax"), QStringLiteral("Prod.Disc"),
                     QStringLiteral("Cash Discount"), QStringLiteral("Freight"), QStringLiteral("Other Adj."),
                     QStringLiteral("Gross"),      QStringLiteral("Rounded"),  QStringLiteral("Net Payable"),
                     QStringLiteral("Remarks")};
    cols.widths = {800, 1100, 3000, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 5000};
    cols.alignments = {1, 1, 1, 7, 7, 7, 7, 7, 7, 7, 7, 7, 1};
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    for (const PurchaseListRow &r : rows)
        cells.push_back({QString::number(r.serial), r.date.toString(), r.supplierName, moneyText(r.total),
                         moneyText(r.productTax), moneyText(r.productDiscount), moneyText(r.cashDiscount),
                         moneyText(r.freight), moneyText(r.otherAdj), moneyText(r.gross), moneyText(r.roundoff),
                         moneyText(r.payable), r.remarks});
    showInvoiceList(cols, cells);
}

// Sees events before the watched widget does. Leaving a box is handled first, then this form's own
// Esc moves, then the shared invoice keys, then the line grid; the first that deals with the event
// ends the chain by returning true.
bool FrmPurchase::eventFilter(QObject *watched, QEvent *event)
{
    // The first group is written as percentages, the second as money.
    formatBoxOnLeave(watched, event, {text6_, text7_}, {text25_, text8_, text9_, text15_, text18_, text19_, text20_});
    // Only a plain Esc counts; with Shift or Ctrl held it goes on to the handlers below.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        if (watched == text12_) {
            text24_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Row 0 is the heading, so more than one row means there is at least one line and Esc
        // leads to Accept. With no lines it leads to Reject.
        if (watched == text24_) {
            (grid_->Rows() > 1 ? command2_ : command4_)->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Esc leaves the item row for the charges. Text already typed must first resolve to a
        // known entry; if it does not, the focus stays, and the key is used up in both cases.
        if (watched == text29_ || watched == text31_) {
            auto *b = static_cast<QLineEdit *>(watched);
            if (b->text().trimmed().isEmpty() || ui::LookupBox::of(b)->resolve())
                text12_->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    if (routeInvoiceKeys(watched, event, text29_))
        return true;
    // Comes after the Esc moves, so it sees only what they let through. Taking a line back for
    // editing starts from here.
    if (routeLineGridEvent(watched, event, grid_, text31_, text12_, [this] { EditPurchaseLine(); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

void OpenPurchaseEntry(const QString &serial, QWidget *caller)
{
    Q_UNUSED(caller);
    // A window of its own: an invoice being entered in the panel stays as it is.
    runFormWindow<FrmPurchase>(QStringLiteral("FrmPurchaseModal"), QStringLiteral("Purchase Entry / Modify"), serial);
}

} // namespace raridi::stock
