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

ProductForm::ProductForm(bool quickAdd, QWidget *parent) : QWidget(parent), quickAdd_(quickAdd)
{
    build();
}

void ProductForm::build()
{
    setObjectName(QStringLiteral("ProductForm"));
    const int width = 6435;
    setupStockForm(this, width, 5040);
    setWindowTitle(QStringLiteral("  Product Master"));

    // The header band.
    QWidget *band = titleBand(this, width, 796);
    bandTitle(band, QStringLiteral("Label7"), QStringLiteral("Product Entry / Modify"), 240, 150, width - 360, 500);

    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QStringLiteral("Product "));
    parts::placeTw(frame1, 60, 840, width - 120, 2520);
    auto caption = [&](const QString &text, int left, int top) {
        auto *l = parts::label(frame1, QString(), text);
        parts::placeTw(l, left, top, 1400, 315);
    };
    caption(QStringLiteral("No."), 240, 300);
    text1_ = parts::entryBox(frame1, QStringLiteral("Text1"));
    parts::placeTw(text1_, 1740, 300, 4275, 315);
    caption(QStringLiteral("Product Name"), 240, 720);
    text2_ = parts::entryBox(frame1, QStringLiteral("Text2"), 100);
    parts::placeTw(text2_, 1740, 720, 4275, 315);
    parts::upperCaseTyping(text2_);
    caption(QStringLiteral("Purchase Rate"), 240, 1140);
    text3_ = parts::entryBox(frame1, QStringLiteral("Text3"));
    parts::placeTw(text3_, 1740, 1140, 1455, 315);
    caption(QStringLiteral("Sale Rate"), 3360, 1140);
    text4_ = parts::entryBox(frame1, QStringLiteral("Text4"));
    parts::placeTw(text4_, 4560, 1140, 1455, 315);
    caption(QStringLiteral("Tax @%"), 240, 1560);
    text5_ = parts::entryBox(frame1, QStringLiteral("Text5"));
    parts::placeTw(text5_, 1740, 1560, 1455, 315);
    caption(QStringLiteral("Disc @%"), 3360, 1560);
    text6_ = parts::entryBox(frame1, QStringLiteral("Text6"));
    parts::placeTw(text6_, 4560, 1560, 1455, 315);
    caption(QStringLiteral("Company"), 240, 1980);
    combo1_ = new QComboBox(frame1);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    parts::placeTw(combo1_, 1740, 1980, 3855, 315);
    command5_ = parts::button(frame1, QStringLiteral("Command5"), QStringLiteral("+"));
    command5_->setToolTip(QStringLiteral("Click Here To Add New Company"));
    parts::placeTw(command5_, 5640, 1965, 375, 345);
    for (QLineEdit *b : {text3_, text4_, text5_, text6_})
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 3420, width - 120, 915);
    command2_ = parts::button(frame2, QStringLiteral("Command2"), ui::acceptCaption(ui::EntryMode::New));
    command3_ = parts::button(frame2, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    command4_ = parts::button(frame2, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    parts::placeTw(command2_, 180, 300, 1575, 375);
    parts::placeTw(command3_, 2340, 300, 1575, 375);
    parts::placeTw(command4_, 4560, 300, 1575, 375);

    frame10_ = parts::frame(this, QStringLiteral("Frame10"), QString());
    grid_ = new ui::FlexGrid(frame10_);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid3"));
    label2_ = parts::label(frame10_, QStringLiteral("Label2"), QString());
    label2_->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    parts::placeTw(frame10_, 120, 1020, 6195, 3075);
    parts::placeTw(grid_, 60, 200, 6075, 2550);
    parts::placeTw(label2_, 60, 2780, 6075, 240);
    frame10_->hide();

    text7_ = parts::hiddenBox(this, QStringLiteral("Text7"));
    text8_ = parts::hiddenBox(this, QStringLiteral("Text8"));
    text9_ = parts::hiddenBox(this, QStringLiteral("Text9"));
    check2_ = parts::hiddenCheck(this, QStringLiteral("Check2"));

    users::registerButtonRole(command2_, users::Role::Save);
    users::registerButtonRole(command3_, users::Role::Delete);
    users::registerButtonRole(command5_, users::Role::QuickAdd);

    number_ = new parts::RecordNumberBox(this, text1_, text9_, check2_, QStringLiteral("Pno1"),
                                         QStringLiteral("Product"));
    number_->onShow = [this] { ShowProduct(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, text2_, text3_, text4_, text5_, text6_, combo1_, command2_, command3_, command4_,
                      command5_});
    keys_->setNavigation(text1_, ui::KeyRouter::EnterMoves);
    keys_->setNavigation(combo1_, ui::KeyRouter::EnterMoves);
    keys_->setButtons({command5_, command2_, command3_, command4_}, text1_);
    keys_->setCausesValidation(command4_, false);
    keys_->setValidator(combo1_, [this] { return common::MatchComboText(combo1_, text7_); });
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListProducts(); });
    for (QLineEdit *b : {text3_, text4_, text5_, text6_}) {
        common::installKeyFilter(b, common::FilterAmountKey);
        b->installEventFilter(this); // leaving: the value written back
    }
    combo1_->installEventFilter(this); // getting the focus: the accounts again

    connect(command5_, &QPushButton::clicked, this, &ProductForm::addCompany);
    connect(command2_, &QPushButton::clicked, this, &ProductForm::SaveProduct);
    connect(command3_, &QPushButton::clicked, this, &ProductForm::deleteClicked);
    connect(command4_, &QPushButton::clicked, this, &ProductForm::rejectClicked);

    parts::paintCurrentCellOnEnter(grid_);
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->installEventFilter(this);

    common::attachFocusHighlight(this);

    users::ApplyFormRightsByMenuTag(this, parts::popupRightsText(QString::fromLatin1(kProductMenuKey)),
                                    QString::fromLatin1(kProductMenuKey));
    const QVariant group = common::GetRaridiField(QStringLiteral("PurAccno"));
    text8_->setText(group.isValid() && !group.isNull() ? group.toString() : QString());
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        ShowProduct();
}

ProductEntry ProductForm::entry() const
{
    return {text1_->text(), text2_->text(), text3_->text(), text4_->text(),
            text5_->text(), text6_->text(), text7_->text()};
}

void ProductForm::ShowProduct()
{
    text7_->clear();
    combo1_->setEditText(QString());
    for (QLineEdit *b : {text2_, text3_, text4_, text5_, text6_})
        b->clear();
    std::optional<ProductRecord> p = common::readOrNone(findProduct, text1_->text());
    if (p) {
        text2_->setText(p->name);
        if (p->purchaseRate)
            text3_->setText(moneyText(*p->purchaseRate));
        if (p->saleRate)
            text4_->setText(moneyText(*p->saleRate));
        if (p->taxPercent)
            text5_->setText(percentText(*p->taxPercent));
        if (p->discPercent)
            text6_->setText(percentText(*p->discPercent));
        if (p->company) {
            text7_->setText(QString::number(*p->company));
            combo1_->setEditText(p->companyName);
        }
    }
    ui::setEntryMode(mode_, p ? ui::EntryMode::Stored : ui::EntryMode::New, command2_);
    users::ApplyRightsToFormControls(this);
}

void ProductForm::ListProducts()
{
    label2_->clear();
    std::vector<ProductListRow> rows = common::readOrNone(listProducts);
    ListColumns cols;
    cols.headings = {QStringLiteral("No."),   QStringLiteral("Name"),   QStringLiteral("P.Rate"), QStringLiteral("S.Rate"),
                     QStringLiteral("Tax@%"), QStringLiteral("Disc@%"), QStringLiteral("Company")};
    cols.widths = {700, 2500, 1500, 1000, 1200, 1000, 1000};
    cols.alignments = {2, 2};
    cols.headingsLeft = false;
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    for (const ProductListRow &r : rows)
        cells.push_back({r.number, r.name, r.purchaseRate, r.saleRate, r.taxPercent, r.discPercent, r.company});
    fillListGrid(grid_, cols, cells);
    showPickPanel(frame10_, grid_);
}

void ProductForm::focusField(EntryField f)
{
    if (f == ProductField::Number)
        text1_->setFocus(Qt::OtherFocusReason);
    else if (f == ProductField::Name)
        text2_->setFocus(Qt::OtherFocusReason);
    else if (f == ProductField::PurchaseRate)
        text3_->setFocus(Qt::OtherFocusReason);
    else if (f == ProductField::SaleRate)
        text4_->setFocus(Qt::OtherFocusReason);
    else if (f == ProductField::Tax)
        text5_->setFocus(Qt::OtherFocusReason);
    else if (f == ProductField::Disc)
        text6_->setFocus(Qt::OtherFocusReason);
}

void ProductForm::SaveProduct()
{
    const bool isNew = mode_ == ui::EntryMode::New;
    const QString key = QString::fromLatin1(kProductMenuKey);
    const ProductEntry e = entry();
    parts::SaveSteps steps;
    steps.check = [&]() -> std::optional<Refusal> {
        if (auto refusal = checkProduct(common::Cnn(), e, isNew))
            return refusal;
        // A number that another desktop holds is that desktop's product in the making.
        QString holder;
        if (!number_->holdTypedNumber(&holder))
            return Refusal{common::reservationRefusal(QStringLiteral("Product No. "), e.number.trimmed(), holder),
                           ProductField::Number, true};
        return std::nullopt;
    };
    steps.allowed = [&] {
        if (!users::checkRight(key, isNew ? users::Role::Save : users::Role::Modify))
            return false;
        return !(quickAdd_ && isNew) || ui::quickAddAllowed(true);
    };
    steps.question = ui::saveWord(mode_);
    steps.save = [&] { return saveProduct(common::Cnn(), e, isNew); };
    steps.focus = [this](EntryField f) { focusField(f); };
    steps.notSaved = QStringLiteral("Product Not Saved:");
    if (!parts::runSave(steps))
        return;
    lastSavedName_ = e.name.trimmed();
    common::app().pickReturn = lastSavedName_;
    number_->offerNextNumber();
    text1_->setFocus(Qt::OtherFocusReason);
}

void ProductForm::deleteClicked()
{
    if (!users::checkRight(QString::fromLatin1(kProductMenuKey), users::Role::Delete))
        return;
    if (parts::areYouSure(QStringLiteral("Delete")))
        DeleteProduct();
}

void ProductForm::DeleteProduct()
{
    const masters::DeleteOutcome out = deleteProduct(common::Cnn(), text1_->text());
    if (!parts::deleteWentThrough(out, text1_, QStringLiteral("Product Not Deleted:")))
        return;
    text1_->clear();
    number_->offerNextNumber();
    text1_->setFocus(Qt::OtherFocusReason);
}

void ProductForm::rejectClicked()
{
    if (parts::areYouSure(QStringLiteral("Reject")) && closeWindow)
        closeWindow();
}

void ProductForm::refreshCompanies()
{
    common::RefreshComboFromTable(combo1_, QStringLiteral("Pname"), QStringLiteral("Pcode"), QStringLiteral("Party"),
                                  QStringLiteral("Acctype"), int(db::val(text8_->text())));
}

void ProductForm::addCompany()
{
    if (!ui::quickAddAllowed(true))
        return;
    ui::QuickAddRequest r;
    r.kind = QStringLiteral("ledger");
    r.parent = window();
    const QString name = ui::runQuickAddWindow(r);
    refreshCompanies();
    if (!name.trimmed().isEmpty()) {
        combo1_->setEditText(name.trimmed());
        common::MatchComboText(combo1_, text7_);
    }
    combo1_->setFocus(Qt::OtherFocusReason);
}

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

void ProductForm::windowClosing()
{
    number_->windowClosing();
}

void ProductForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!text1_->hasFocus() && !text2_->hasFocus())
        text2_->setFocus(Qt::OtherFocusReason);
}

bool ProductForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == combo1_ && event->type() == QEvent::FocusIn)
        refreshCompanies();
    if (event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == text3_ || watched == text4_)
            formatRateBox(static_cast<QLineEdit *>(watched), false);
        else if (watched == text5_ || watched == text6_)
            formatRateBox(static_cast<QLineEdit *>(watched), true);
    }
    if (watched == grid_ && parts::routeListKey(event, grid_, text1_, label2_, frame10_, false))
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---- the window ------------------------------------------------------------------------

FrmProductmaster::FrmProductmaster(bool quickAdd, QWidget *parent)
    : parts::ModalWindow(QStringLiteral("frmProductmaster"), parent)
{
    form_ = new ProductForm(quickAdd, this);
    setForm(form_, [this] { form_->windowClosing(); });
    form_->closeWindow = [this] { reject(); };
}

QString RunProductMaster(QWidget *parent, bool quickAdd)
{
    common::app().pickReturn.clear();
    FrmProductmaster w(quickAdd, parent);
    w.exec();
    return w.lastSavedName();
}

} // namespace raridi::stock
