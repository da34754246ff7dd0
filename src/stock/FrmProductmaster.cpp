/*
 * Enters, changes, lists and deletes products in a form held by a modal window. The number box
 * leads: the product found under its number decides between new and stored mode, and with it the
 * right asked and the stamp passed on when saving. SaveProduct hands its checks, rights, question
 * and store call to a shared sequence as callbacks. After a save or a delete the next number is
 * offered and the form is ready for another product. RunProductMaster opens the window and gives
 * its caller the last name saved.
 */
#include "stock/FrmProductmaster.h"

#include "common/AmountEntry.h"
#include "common/Combo.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/Lookup.h"
#include "common/NumberReservation.h"
#include "common/ReadOrNone.h"
#include "stock/NetRate.h"
#include "stock/common/StockScreenParts.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::stock {

namespace parts = masters::parts;
using masters::EntryField;
using masters::Refusal;

// With quickAdd the form is the "+" window of another screen; saving a new product then needs the
// quick-add right as well.
ProductForm::ProductForm(bool quickAdd, QWidget *parent) : QWidget(parent), quickAdd_(quickAdd)
{
    build();
}

// Builds the controls, wires them, applies the rights and offers the first number. The number is
// offered last, because showing a product touches the boxes, buttons and callbacks set up before
// it.
void ProductForm::build()
{
    setObjectName(QStringLiteral("ProductForm"));
    const int width = 6435;
    setupStockForm(this, width, 5040);
    setWindowTitle(QStringLiteral("  Product Master"));

    // The header band.
    QWidget *band = titleBand(this, width, 796);
    bandTitle(band, QStringLiteral("Label7"), QStringLiteral("Product Entry / Modify"), 240, 150, width - 360, 500);

    // The entry boxes are children of this frame, so their positions count from its corner and not
    // from the window's.
    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QStringLiteral("Product "));
    parts::placeTw(frame1, 60, 840, width - 120, 2520);
    auto caption = [&](const QString &text, int left, int top) {
        auto *l = parts::label(frame1, QString(), text);
        parts::placeTw(l, left, top, 1400, 315);
    };
    caption(QStringLiteral("No."), 240, 300);
    fields_.number = parts::entryBox(frame1, QStringLiteral("Text1"));
    parts::placeTw(fields_.number, 1740, 300, 4275, 315);
    caption(QStringLiteral("Product Name"), 240, 720);
    fields_.name = parts::entryBox(frame1, QStringLiteral("Text2"), 100);
    parts::placeTw(fields_.name, 1740, 720, 4275, 315);
    parts::upperCaseTyping(fields_.name);
    caption(QStringLiteral("Purchase Rate"), 240, 1140);
    fields_.rates.purchase = parts::entryBox(frame1, QStringLiteral("Text3"));
    parts::placeTw(fields_.rates.purchase, 1740, 1140, 1455, 315);
    caption(QStringLiteral("Sale Rate"), 3360, 1140);
    fields_.rates.sale = parts::entryBox(frame1, QStringLiteral("Text4"));
    parts::placeTw(fields_.rates.sale, 4560, 1140, 1455, 315);
    caption(QStringLiteral("Tax @%"), 240, 1560);
    fields_.rates.taxPercent = parts::entryBox(frame1, QStringLiteral("Text5"));
    parts::placeTw(fields_.rates.taxPercent, 1740, 1560, 1455, 315);
    caption(QStringLiteral("Disc @%"), 3360, 1560);
    fields_.rates.discPercent = parts::entryBox(frame1, QStringLiteral("Text6"));
    parts::placeTw(fields_.rates.discPercent, 4560, 1560, 1455, 315);
    caption(QStringLiteral("Company"), 240, 1980);
    fields_.company.list = new QComboBox(frame1);
    fields_.company.list->setObjectName(QStringLiteral("Combo1"));
    fields_.company.list->setEditable(true);
    fields_.company.list->setInsertPolicy(QComboBox::NoInsert);
    parts::placeTw(fields_.company.list, 1740, 1980, 3855, 315);
    auto *addCompanyButton = parts::button(frame1, QStringLiteral("Command5"), QStringLiteral("+"));
    addCompanyButton->setToolTip(QStringLiteral("Click Here To Add New Company"));
    parts::placeTw(addCompanyButton, 5640, 1965, 375, 345);
    for (QLineEdit *b :
         {fields_.rates.purchase, fields_.rates.sale, fields_.rates.taxPercent, fields_.rates.discPercent})
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 3420, width - 120, 915);
    // Starts with the caption of a new entry; ShowProduct changes it along with the mode.
    buttons_.accept = parts::button(frame2, QStringLiteral("Command2"), ui::acceptCaption(ui::EntryMode::New));
    buttons_.remove = parts::button(frame2, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    buttons_.reject = parts::button(frame2, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    parts::placeTw(buttons_.accept, 180, 300, 1575, 375);
    parts::placeTw(buttons_.remove, 2340, 300, 1575, 375);
    parts::placeTw(buttons_.reject, 4560, 300, 1575, 375);

    list_ = parts::listFrame(this, true, {120, 1020, 6195, 3075, 2550, 2780});
    // The product list stays hidden until F2 in the number box calls ListProducts.
    list_.frame->hide();

    fields_.company.code = parts::hiddenBox(this, QStringLiteral("Text7"));
    accountGroup_ = parts::hiddenBox(this, QStringLiteral("Text8"));
    auto *heldBox = parts::hiddenBox(this, QStringLiteral("Text9"));
    auto *typedFlag = parts::hiddenCheck(this, QStringLiteral("Check2"));

    // The roles are registered before the rights are applied at the end of build(), so the buttons
    // are known by their role by then.
    users::registerButtonRole(buttons_.accept, users::Role::Save);
    users::registerButtonRole(buttons_.remove, users::Role::Delete);
    users::registerButtonRole(addCompanyButton, users::Role::QuickAdd);

    number_ = new parts::RecordNumberBox(this, fields_.number, heldBox, typedFlag, QStringLiteral("Pno1"),
                                         QStringLiteral("Product"));
    // Both callbacks are set before offerNextNumber is called below, so a number put in the box
    // already finds the form ready to show its product.
    number_->onShow = [this] { ShowProduct(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({fields_.number, fields_.name, fields_.rates.purchase, fields_.rates.sale,
                      fields_.rates.taxPercent, fields_.rates.discPercent, fields_.company.list, buttons_.accept,
                      buttons_.remove, buttons_.reject, addCompanyButton});
    keys_->setNavigation(fields_.number, ui::KeyRouter::EnterMoves);
    keys_->setNavigation(fields_.company.list, ui::KeyRouter::EnterMoves);
    keys_->setButtons({addCompanyButton, buttons_.accept, buttons_.remove, buttons_.reject}, fields_.number);
    // Reject does not cause validation, so an unknown company name does not stand in the way of
    // leaving.
    keys_->setCausesValidation(buttons_.reject, false);
    keys_->setValidator(fields_.company.list,
                        [this] { return common::MatchComboTextOrSay(fields_.company, QStringLiteral("Company")); });
    keys_->onKey(fields_.number, Qt::Key_F2, [this] { ListProducts(); });
    for (QLineEdit *b :
         {fields_.rates.purchase, fields_.rates.sale, fields_.rates.taxPercent, fields_.rates.discPercent}) {
        common::installKeyFilter(b, common::FilterAmountKey);
        b->installEventFilter(this); // leaving: the value written back
    }
    fields_.company.list->installEventFilter(this); // getting the focus: the accounts again

    connect(addCompanyButton, &QPushButton::clicked, this, &ProductForm::addCompany);
    connect(buttons_.accept, &QPushButton::clicked, this, &ProductForm::SaveProduct);
    connect(buttons_.remove, &QPushButton::clicked, this, &ProductForm::deleteClicked);
    connect(buttons_.reject, &QPushButton::clicked, this, &ProductForm::rejectClicked);

    parts::paintCurrentCellOnEnter(list_.grid);
    list_.grid->setFocusPolicy(Qt::ClickFocus);
    // Key presses in the list are routed by eventFilter, which ties them to the number box and the
    // search box.
    list_.grid->installEventFilter(this);

    common::attachFocusHighlight(this);

    users::ApplyFormRightsByMenuTag(this, parts::popupRightsText(QString::fromLatin1(kProductMenuKey)),
                                    QString::fromLatin1(kProductMenuKey));
    // The account group whose parties are offered as companies. It is kept as text in a hidden box
    // and left blank when no value can be read; refreshCompanies turns it into a number.
    const QVariant group = common::readOrNone(
        [](db::Connection &cnn) { return common::GetRaridiField(QStringLiteral("PurAccno"), cnn); });
    accountGroup_->setText(group.isValid() && !group.isNull() ? group.toString() : QString());
    number_->offerNextNumber();
    // With no number to offer, the box stays blank, so ShowProduct is called directly to give the
    // empty form its mode, Accept caption and rights.
    if (fields_.number->text().isEmpty())
        ShowProduct();
}

// The form's texts as typed, matched to the struct by position. The company goes in by its code,
// not its name. The stamp is passed for a stored product; a new one has no earlier state to be
// held against.
ProductEntry ProductForm::entry() const
{
    return {fields_.number->text(),           fields_.name->text(),
            fields_.rates.purchase->text(),   fields_.rates.sale->text(),
            fields_.rates.taxPercent->text(), fields_.rates.discPercent->text(),
            fields_.company.code->text(),     mode_ == ui::EntryMode::New ? std::nullopt : shownStamp_};
}

// Fills the form from the number in the box and sets the mode by whether a product was found. The
// boxes are emptied first, so nothing of the product shown before remains when the new one has
// blanks or does not exist.
void ProductForm::ShowProduct()
{
    fields_.company.code->clear();
    fields_.company.list->setEditText(QString());
    for (QLineEdit *b : {fields_.name, fields_.rates.purchase, fields_.rates.sale, fields_.rates.taxPercent,
                         fields_.rates.discPercent})
        b->clear();
    std::optional<ProductRecord> p = common::readOrNone(findProduct, fields_.number->text());
    // Belongs to the product now on the screen; saving and deleting hand it over with the number.
    // It is reset here when none is found, so a stamp never outlives its product.
    shownStamp_ = p ? std::optional<qint64>(p->stamp) : std::nullopt;
    if (p) {
        fields_.name->setText(p->name);
        // A rate that the record does not hold leaves its box blank, which keeps it apart from a
        // stored zero.
        if (p->purchaseRate)
            fields_.rates.purchase->setText(moneyText(*p->purchaseRate));
        if (p->saleRate)
            fields_.rates.sale->setText(moneyText(*p->saleRate));
        if (p->taxPercent)
            fields_.rates.taxPercent->setText(percentText(*p->taxPercent));
        if (p->discPercent)
            fields_.rates.discPercent->setText(percentText(*p->discPercent));
        // Code and name are written together: the name is what the clerk sees, the code is what
        // entry() saves.
        if (p->company) {
            fields_.company.code->setText(QString::number(*p->company));
            fields_.company.list->setEditText(p->companyName);
        }
    }
    // The rights are applied again after the mode, since Accept now stands for either saving or
    // modifying.
    ui::setEntryMode(mode_, p ? ui::EntryMode::Stored : ui::EntryMode::New, buttons_.accept);
    users::ApplyRightsToFormControls(this);
}

// Fills the pick list from the start on each call, with the search text of the last time cleared.
// The panel is shown after the grid is filled.
void ProductForm::ListProducts()
{
    list_.search->clear();
    std::vector<ProductListRow> rows = common::listOrNone(listProducts);
    ListColumns cols;
    cols.headings = {QStringLiteral("No."),   QStringLiteral("Name"),   QStringLiteral("P.Rate"), QStringLiteral("S.Rate"),
                     QStringLiteral("Tax@%"), QStringLiteral("Disc@%"), QStringLiteral("Company")};
    // Widths and headings run in the same order as the seven cells of each row below; a column
    // added to one has to be added to the others. Alignments are given for the number and name
    // alone.
    cols.widths = {700, 2500, 1500, 1000, 1200, 1000, 1000};
    cols.alignments = {2, 2};
    cols.headingsLeft = false;
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    for (const ProductListRow &r : rows)
        cells.push_back({r.number, r.name, r.purchaseRate, r.saleRate, r.taxPercent, r.discPercent, r.company});
    fillListGrid(list_.grid, cols, cells);
    showPickPanel(list_.frame, list_.grid);
}

// Puts the focus on the box a refusal names. The company is not among them; a field without a
// branch leaves the focus where it is.
void ProductForm::focusField(EntryField f)
{
    if (f == ProductField::Number)
        fields_.number->setFocus(Qt::OtherFocusReason);
    else if (f == ProductField::Name)
        fields_.name->setFocus(Qt::OtherFocusReason);
    else if (f == ProductField::PurchaseRate)
        fields_.rates.purchase->setFocus(Qt::OtherFocusReason);
    else if (f == ProductField::SaleRate)
        fields_.rates.sale->setFocus(Qt::OtherFocusReason);
    else if (f == ProductField::Tax)
        fields_.rates.taxPercent->setFocus(Qt::OtherFocusReason);
    else if (f == ProductField::Disc)
        fields_.rates.discPercent->setFocus(Qt::OtherFocusReason);
}

// Gathers the steps of a save and lets runSave carry them out. The mode and the texts are read
// once at the start, so the check, the right and the store call work on the same values. The
// callbacks refer to locals of this method, so they must not be kept beyond it.
void ProductForm::SaveProduct()
{
    const bool isNew = mode_ == ui::EntryMode::New;
    const QString key = QString::fromLatin1(kProductMenuKey);
    const ProductEntry e = entry();
    parts::SaveSteps steps;
    steps.check = [&]() -> std::optional<Refusal> {
        // The contents are checked first, and the number is held only for an entry that passes, so
        // a faulty entry does not take a number.
        if (auto refusal = checkProduct(common::Cnn(), e, isNew))
            return refusal;
        // A number that another desktop holds is that desktop's product in the making.
        QString holder;
        // Fills in the holder when the number cannot be had; the refusal then names it and sends
        // the focus back to the number.
        if (!number_->holdTypedNumber(&holder))
            return Refusal{common::reservationRefusal(QStringLiteral("Product No. "), e.number.trimmed(), holder),
                           ProductField::Number, true};
        return std::nullopt;
    };
    steps.allowed = [&] {
        // A new product needs the Save right, a stored one the Modify right.
        if (!users::checkRight(key, isNew ? users::Role::Save : users::Role::Modify))
            return false;
        // The quick-add right counts for new products alone: with quickAdd_ set and isNew true
        // quickAddAllowed decides, while changing a stored product in the same window passes on
        // the Modify right.
        return !(quickAdd_ && isNew) || ui::quickAddAllowed(true);
    };
    steps.question = ui::saveWord(mode_);
    steps.save = [&] { return masters::keepingStamp(saveProduct(common::Cnn(), e, isNew), shownStamp_); };
    steps.focus = [this](EntryField f) { focusField(f); };
    steps.notSaved = QStringLiteral("Product Not Saved:");
    // When the save does not go through, the form keeps what was typed, and neither the saved name
    // nor the number changes.
    if (!parts::runSave(steps))
        return;
    // The name goes to both places a calling screen may look. Each further save in the same window
    // replaces it, so the caller gets the last one.
    lastSavedName_ = e.name.trimmed();
    common::app().pickReturn = lastSavedName_;
    number_->offerNextNumber();
    fields_.number->setFocus(Qt::OtherFocusReason);
}

void ProductForm::deleteClicked()
{
    if (parts::deleteConfirmed(QString::fromLatin1(kProductMenuKey)))
        DeleteProduct();
}

// Deletes without asking; the question and the right belong to deleteClicked, so another caller
// has to see to both.
void ProductForm::DeleteProduct()
{
    const masters::DeleteOutcome out = deleteProduct(common::Cnn(), fields_.number->text(), shownStamp_);
    // Stops here when the delete is refused or fails, leaving the product on the screen.
    if (!parts::deleteWentThrough(out, fields_.number, QStringLiteral("Product Not Deleted:")))
        return;
    fields_.number->clear();
    number_->offerNextNumber();
    fields_.number->setFocus(Qt::OtherFocusReason);
}

void ProductForm::rejectClicked()
{
    // The form does not know its window: closeWindow is set by FrmProductmaster and must be in
    // place before Reject can be used.
    parts::closeConfirmed(closeWindow);
}

// Offers as companies the parties whose Acctype equals the account group read in build(). It runs
// each time the box gets the focus and after a ledger has been added.
void ProductForm::refreshCompanies()
{
    common::RefreshComboFromTable(fields_.company.list, QStringLiteral("Pname"), QStringLiteral("Pcode"),
                                  QStringLiteral("Party"), QStringLiteral("Acctype"),
                                  int(db::val(accountGroup_->text())));
}

void ProductForm::addCompany()
{
    if (!ui::quickAddAllowed(true))
        return;
    ui::QuickAddRequest r;
    r.kind = QStringLiteral("ledger");
    r.parent = window();
    const QString name = ui::runQuickAddWindow(r);
    // The list is read again before the match below, which finds the new account's code among the
    // list's items.
    refreshCompanies();
    // A window closed without saving gives no name, and then no company text is written.
    if (!name.trimmed().isEmpty()) {
        fields_.company.list->setEditText(name.trimmed());
        common::MatchComboText(fields_.company);
    }
    fields_.company.list->setFocus(Qt::OtherFocusReason);
}

// Writes a rate back in its standard form when the box is left. A box with nothing but blanks
// becomes "0.00". Percentages are read as quantities and rates as amounts, so the flag has to suit
// the box.
void ProductForm::formatRateBox(QLineEdit *box, bool percent)
{
    const QString t = box->text().trimmed();
    if (t.isEmpty()) {
        box->setText(QStringLiteral("0.00"));
        return;
    }
    // A text that is no percent or amount stays as typed, for the save to refuse.
    if (percent) {
        if (const auto v = common::readQuantity(t))
            box->setText(percentText(*v));
    } else if (const auto m = common::readAmount(t)) {
        box->setText(moneyText(*m));
    }
}

// Called by the window as it closes, so that the number box, through which numbers are held, can
// finish its own work.
void ProductForm::windowClosing()
{
    number_->windowClosing();
}

void ProductForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The number is already offered, so typing starts at the name, unless the number or name box
    // has taken the focus before.
    if (!fields_.number->hasFocus() && !fields_.name->hasFocus())
        fields_.name->setFocus(Qt::OtherFocusReason);
}

// Refreshes the companies on entry, tidies the rates on leaving and routes the keys of the product
// list.
bool ProductForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fields_.company.list && event->type() == QEvent::FocusIn)
        refreshCompanies();
    // Switching to another program or opening a popup also takes the focus away, but the clerk has
    // not finished with the box, so a half-typed value is left alone then.
    if (event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == fields_.rates.purchase || watched == fields_.rates.sale)
            formatRateBox(static_cast<QLineEdit *>(watched), false);
        else if (watched == fields_.rates.taxPercent || watched == fields_.rates.discPercent)
            formatRateBox(static_cast<QLineEdit *>(watched), true);
    }
    // A key the list has used is swallowed; the rest goes on to the grid.
    if (watched == list_.grid
        && parts::routeListKey(event, list_.grid, fields_.number, list_.search, list_.frame, false))
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---- the window ------------------------------------------------------------------------

FrmProductmaster::FrmProductmaster(bool quickAdd, QWidget *parent)
    : parts::ModalWindow(QStringLiteral("frmProductmaster"), parent)
{
    // The window owns the form as its child. It tells the form when it closes, and the form asks
    // it to close through closeWindow, where reject() ends exec().
    form_ = new ProductForm(quickAdd, this);
    setForm(form_, [this] { form_->windowClosing(); });
    form_->closeWindow = [this] { reject(); };
}

QString RunProductMaster(QWidget *parent, bool quickAdd)
{
    // Cleared before the window opens, so a name from an earlier pick is not taken for this one
    // when nothing is saved.
    common::app().pickReturn.clear();
    FrmProductmaster w(quickAdd, parent);
    w.exec();
    // exec() returns once the window is closed, and the window object still exists here, so its
    // name can be read. It is the last of several saves, or empty after none.
    return w.lastSavedName();
}

} // namespace raridi::stock
