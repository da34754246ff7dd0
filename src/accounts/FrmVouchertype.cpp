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

QComboBox *comboBox(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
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
    parts::sizeTw(this, width, 9330);
    setWindowTitle(QString());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    setPalette(pal);
    setAutoFillBackground(true);
    header_ = parts::buildHeader(this, width);
    parts::setHeaderTitle(header_, QStringLiteral("Multi - Voucher Type"));

    const int frameW = 6900;
    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 60, 840, frameW, 2520);
    const char *captions[7] = {"Voucher Name", "Serial No.", "Entry Type", "Cr Account", "Start No.", "Prefix",
                               "ShortCut Key "};
    // Rows: serial and entry type; name; start number and prefix; shortcut; opposite account.
    const int lefts[7] = {150, 150, 3500, 150, 150, 3500, 150};
    const int tops[7] = {720, 300, 300, 1980, 1140, 1140, 1560};
    QLabel *labels[7];
    for (int i = 0; i < 7; ++i) {
        labels[i] = parts::label(frame1, QStringLiteral("Label14_%1").arg(i), QString::fromLatin1(captions[i]));
        parts::placeTw(labels[i], lefts[i], tops[i], 1500, 315);
    }
    oppositeLabel_ = labels[3];
    const int boxLeft = 1750;
    text1_ = parts::entryBox(frame1, QStringLiteral("Text1"));
    parts::placeTw(text1_, boxLeft, 300, 1400, 315);
    combo1_ = comboBox(frame1, QStringLiteral("Combo1"));
    parts::placeTw(combo1_, 5000, 300, 1750, 315);
    const QStringList types = entryTypeNames();
    for (int i = 0; i < types.size(); ++i)
        combo1_->addItem(types[i], i + 1);
    combo1_->setCurrentIndex(-1);
    text2_ = parts::entryBox(frame1, QStringLiteral("Text2"), 50);
    parts::placeTw(text2_, boxLeft, 720, 5000, 315);
    text3_ = parts::entryBox(frame1, QStringLiteral("Text3"));
    parts::placeTw(text3_, boxLeft, 1140, 1400, 315);
    text4_ = parts::entryBox(frame1, QStringLiteral("Text4"), 3);
    parts::placeTw(text4_, 5000, 1140, 1000, 315);
    combo2_ = comboBox(frame1, QStringLiteral("Combo2"));
    parts::placeTw(combo2_, boxLeft, 1560, 2200, 315);
    combo3_ = comboBox(frame1, QStringLiteral("Combo3"));
    parts::placeTw(combo3_, boxLeft, 1980, 5000, 315);
    parts::upperCaseTyping(text2_);
    parts::upperCaseTyping(text4_);
    common::installKeyFilter(text3_, &common::FilterAmountKey);

    auto sideFrame = [&](const QString &name, const QString &caption, int left, QComboBox *&combo,
                         QPushButton *&ok, const QString &comboName, const QString &okName, QListWidget *&list,
                         const QString &listName) {
        auto *f = parts::frame(this, name, caption);
        parts::placeTw(f, left, 3420, 3420, 4380);
        combo = comboBox(f, comboName);
        parts::placeTw(combo, 120, 300, 2500, 315);
        ok = parts::button(f, okName, QStringLiteral("Ok"));
        parts::placeTw(ok, 2700, 285, 600, 345);
        list = listBox(f, listName);
        parts::placeTw(list, 120, 720, 3180, 3540);
    };
    sideFrame(QStringLiteral("Frame3"), QStringLiteral(" Cr Accounts "), 60, combo4_, command5_, QStringLiteral("Combo4"),
              QStringLiteral("Command5"), list1_, QStringLiteral("List1"));
    sideFrame(QStringLiteral("Frame4"), QStringLiteral(" Dr Accounts "), 3540, combo5_, command1_, QStringLiteral("Combo5"),
              QStringLiteral("Command1"), list2_, QStringLiteral("List2"));

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 7860, frameW, 915);
    const int bw = 1635;
    buttons_ = parts::entryButtons(frame2, 300, bw, (frameW - 3 * bw) / 4);

    frame10_ = parts::frame(this, QStringLiteral("Frame10"), QString());
    parts::placeTw(frame10_, 7080, 840, 6060, 7935);
    grid_ = new ui::FlexGrid(frame10_);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid3"));
    parts::placeTw(grid_, 60, 200, 5940, 7400);
    label2_ = parts::label(this, QStringLiteral("Label2"), QString());
    label2_->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    parts::placeTw(label2_, 7080, 8820, 6060, 300);

    parts::hiddenBoxes(
        this, {{&text5_, "Text5"}, {&text6_, "Text6"}, {&text7_, "Text7"}, {&text8_, "Text8"}, {&text11_, "Text11"}});
    typed_ = parts::hiddenCheck(this, QStringLiteral("Check1"));

    parts::buttonRoles({{buttons_.accept, users::Role::Save}, {buttons_.remove, users::Role::Delete}});

    number_ = new parts::RecordNumberBox(this, text1_, text11_, typed_, QStringLiteral("Sno"), QStringLiteral("Vchtype"));
    number_->heldPrefix = QStringLiteral("Serial No. ");
    number_->onShow = [this] { ShowVoucherTypeRecord(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, combo1_, text2_, text3_, text4_, combo2_, combo3_, combo4_, command5_, combo5_, command1_,
                      buttons_.accept, buttons_.remove, buttons_.reject});
    keys_->setButtons({buttons_.accept, buttons_.remove, buttons_.reject}, text1_);
    keys_->setButtons({command5_}, combo4_);
    keys_->setButtons({command1_}, combo5_);
    keys_->setCausesValidation(buttons_.reject, false);
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->onKey(text1_, Qt::Key_F2, [this] { grid_->setFocus(Qt::OtherFocusReason); });
    keys_->setValidator(combo1_, [this] {
        if (!common::MatchComboText(combo1_, text5_))
            return false;
        ApplyVoucherEntryType();
        return true;
    });
    keys_->setValidator(combo3_, [this] { return common::MatchComboText(combo3_, text6_); });
    keys_->setValidator(combo4_, [this] { return common::MatchComboText(combo4_, text7_); });
    keys_->setValidator(combo5_, [this] { return common::MatchComboText(combo5_, text8_); });
    keys_->onKey(list1_, Qt::Key_Return, [this] { takeBack(list1_, combo4_); });
    keys_->onKey(list2_, Qt::Key_Return, [this] { takeBack(list2_, combo5_); });
    keys_->onKey(list1_, Qt::Key_Escape, [this] { combo4_->setFocus(Qt::OtherFocusReason); });
    keys_->onKey(list2_, Qt::Key_Escape, [this] { combo5_->setFocus(Qt::OtherFocusReason); });
    keys_->setFocusHook([this](QWidget *w, bool in) {
        if (!in)
            return;
        if (auto *c = qobject_cast<QComboBox *>(w))
            comboFocused(c);
    });

    connect(combo1_, qOverload<int>(&QComboBox::activated), this, [this](int) {
        common::MatchComboText(combo1_, text5_);
        ApplyVoucherEntryType();
    });
    // Erasing the opposite account clears it.
    connect(combo3_, &QComboBox::editTextChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty())
            text6_->clear();
    });
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { takeBack(list1_, combo4_); });
    connect(list2_, &QListWidget::itemDoubleClicked, this, [this] { takeBack(list2_, combo5_); });
    connect(command5_, &QPushButton::clicked, this, [this] { addGroup(combo4_, text7_, list1_); });
    connect(command1_, &QPushButton::clicked, this, [this] { addGroup(combo5_, text8_, list2_); });
    connect(text2_, &QLineEdit::textChanged, this, [this](const QString &t) { masters::FindGridRowByPrefix(grid_, t); });
    connect(buttons_.accept, &QPushButton::clicked, this, &FrmVouchertype::SaveVoucherType);
    connect(buttons_.remove, &QPushButton::clicked, this, &FrmVouchertype::deleteClicked);
    connect(buttons_.reject, &QPushButton::clicked, this, &FrmVouchertype::rejectClicked);
    for (QComboBox *c : {combo4_, combo5_})
        c->installEventFilter(this); // Ctrl+A

    parts::paintCurrentCellOnEnter(grid_);
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->installEventFilter(this);
    common::attachFocusHighlight(this);

    FillShortcutKeyList(combo2_);
    users::ApplyFormRights(this, QString::fromLatin1(kVoucherTypeMenuKey));
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        ShowVoucherTypeRecord();
    ListVoucherTypes();
    text1_->setFocus(Qt::OtherFocusReason);
}

void FrmVouchertype::FillShortcutKeyList(QComboBox *combo)
{
    combo->clear();
    combo->addItems(shortcutKeyNames());
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

void FrmVouchertype::comboFocused(QComboBox *c)
{
    if (c == combo3_)
        common::RefreshComboFromTable(c, QStringLiteral("Pname"), QStringLiteral("Pcode"), QStringLiteral("Party"),
                                      QStringLiteral("Acctype"), 11);
    else if (c == combo4_ || c == combo5_)
        common::RefreshComboFromTable(c, QStringLiteral("Groupname"), QStringLiteral("Groupno"),
                                      QStringLiteral("AccountGroup"));
    if (c->currentText().isEmpty() && c->count() > 0)
        common::DropDownCombo(c);
}

void FrmVouchertype::ShowVoucherTypeRecord()
{
    for (QComboBox *c : {combo1_, combo2_, combo3_, combo4_, combo5_}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    for (QLineEdit *b : {text2_, text4_, text5_, text6_, text7_, text8_})
        b->clear();
    text3_->setText(QStringLiteral("1"));
    list1_->clear();
    list2_->clear();
    std::optional<VoucherTypeRecord> r;
    if (auto sno = masters::parseMasterCode(text1_->text())) {
        r = common::readOrNone(findVoucherType, *sno);
    }
    showsSavedType_ = r.has_value();
    if (r) {
        for (const auto &[list, items] : {std::pair{list1_, &r->credit}, std::pair{list2_, &r->debit}})
            for (const GroupItem &g : *items) {
                auto *item = new QListWidgetItem(g.name, list);
                item->setData(Qt::UserRole, g.group);
            }
        text2_->setText(r->name);
        text5_->setText(QString::number(r->type));
        if (r->type >= 1 && r->type <= 3)
            combo1_->setEditText(entryTypeNames()[r->type - 1]);
        text3_->setText(r->startNo);
        text4_->setText(r->prefix);
        text6_->setText(r->oppositeAccount);
        {
            const QSignalBlocker quiet(combo3_); // the code stays with the name
            combo3_->setEditText(r->oppositeName);
        }
        combo2_->setEditText(r->shortcut);
    }
    ApplyVoucherEntryType();
    users::ApplyRightsToFormControls(this);
}

void FrmVouchertype::ApplyVoucherEntryType()
{
    const int code = entryTypeCode(combo1_->currentText());
    if (code == 0)
        return;
    const bool credit = code == EntryCr || code == EntryBoth;
    const bool debit = code == EntryDr || code == EntryBoth;
    oppositeLabel_->setVisible(code != EntryBoth);
    combo3_->setVisible(code != EntryBoth);
    if (code == EntryCr)
        oppositeLabel_->setText(QStringLiteral("Dr Account"));
    else if (code == EntryDr)
        oppositeLabel_->setText(QStringLiteral("Cr Account"));
    for (QWidget *w : {static_cast<QWidget *>(combo4_), static_cast<QWidget *>(list1_), static_cast<QWidget *>(command5_)})
        w->setEnabled(credit);
    for (QWidget *w : {static_cast<QWidget *>(combo5_), static_cast<QWidget *>(list2_), static_cast<QWidget *>(command1_)})
        w->setEnabled(debit);
}

void FrmVouchertype::ListVoucherTypes()
{
    std::vector<QStringList> cells;
    for (const VoucherTypeRow &r : common::readOrNone(listVoucherTypes))
        cells.push_back({r.sno, r.name, r.prefix, r.entryType});
    parts::fillList(grid_, label2_, {{"No.", 700}, {"Voucher Name", 3000}, {"Prefix", 800}, {"Entry Type", 1300}},
                    cells);
}

void FrmVouchertype::addGroup(QComboBox *combo, QLineEdit *code, QListWidget *list)
{
    QString text = combo->currentText();
    // The group as its list names it, whatever the case typed.
    const int line = combo->findText(text.trimmed(), Qt::MatchFixedString);
    if (line >= 0)
        text = combo->itemText(line);
    if (text.trimmed().isEmpty()) {
        combo->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (common::ListBoxContains(list, text)) {
        ui::Msg::information(QStringLiteral("Duplicate Account Not Allowed ???"));
        combo->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto *item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, qint64(db::val(code->text())));
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    combo->setFocus(Qt::OtherFocusReason);
}

void FrmVouchertype::takeBack(QListWidget *list, QComboBox *combo)
{
    QListWidgetItem *item = list->currentItem();
    if (!item)
        return;
    combo->setEditText(item->text());
    delete list->takeItem(list->row(item));
    combo->setFocus(Qt::OtherFocusReason);
}

VoucherTypeEntry FrmVouchertype::entry() const
{
    VoucherTypeEntry e;
    e.serial = text1_->text();
    e.entryType = combo1_->currentText();
    e.name = text2_->text();
    e.startNo = text3_->text();
    e.prefix = text4_->text();
    e.oppositeAccount = text6_->text();
    e.shortcut = combo2_->currentText();
    e.asNew = !showsSavedType_;
    for (const auto &[list, items] : {std::pair{list1_, &e.credit}, std::pair{list2_, &e.debit}})
        for (int i = 0; i < list->count(); ++i)
            items->push_back({list->item(i)->data(Qt::UserRole).toLongLong(), list->item(i)->text()});
    return e;
}

void FrmVouchertype::focusRefusal(const VoucherTypeRefusal &r)
{
    if (r.clearEntryType)
        combo1_->setEditText(QString());
    if (r.information)
        ui::Msg::information(r.message);
    else
        ui::Msg::warning(r.message);
    QWidget *target = text1_;
    switch (r.focus) {
    case VoucherTypeField::Serial: target = text1_; break;
    case VoucherTypeField::EntryType: target = combo1_; break;
    case VoucherTypeField::Name: target = text2_; break;
    case VoucherTypeField::StartNo: target = text3_; break;
    case VoucherTypeField::Prefix: target = text4_; break;
    case VoucherTypeField::Groups: target = combo4_->isEnabled() ? combo4_ : combo5_; break;
    case VoucherTypeField::Opposite: target = combo3_; break;
    }
    target->setFocus(Qt::OtherFocusReason);
}

void FrmVouchertype::SaveVoucherType()
{
    const VoucherTypeEntry e = entry();
    std::optional<VoucherTypeRefusal> refusal;
    bool exists = false;
    try {
        refusal = checkVoucherType(common::Cnn(), e);
        exists = !e.asNew;
    } catch (const std::exception &err) {
        ui::Msg::error(QStringLiteral("Voucher Type Not Saved ???\r") + QString::fromUtf8(err.what()));
        return;
    }
    if (refusal) {
        focusRefusal(*refusal);
        return;
    }
    if (!users::checkRight(QString::fromLatin1(kVoucherTypeMenuKey), exists ? users::Role::Modify : users::Role::Save))
        return;
    if (!parts::areYouSure(QStringLiteral("Accept")))
        return;
    const VoucherTypeSaveOutcome out = SaveVoucherTypeRecord(common::Cnn(), e);
    if (out.status == VoucherTypeSaveOutcome::Refused) {
        focusRefusal(out.refusal);
        return;
    }
    if (out.status == VoucherTypeSaveOutcome::Failed) {
        ui::Msg::error(QStringLiteral("Voucher Type Not Saved ???\r") + out.error);
        return;
    }
    common::hooks::typeMenuChanged(QStringLiteral("MVCH")); // the Voucher menu shows it at once
    ListVoucherTypes();
    number_->offerNextNumber();
    text1_->setFocus(Qt::OtherFocusReason);
}

void FrmVouchertype::deleteClicked()
{
    if (parts::deleteConfirmed(QString::fromLatin1(kVoucherTypeMenuKey)))
        DeleteVoucherType();
}

void FrmVouchertype::DeleteVoucherType()
{
    const DeleteOutcome out = DeleteVoucherTypeRecord(common::Cnn(), text1_->text());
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
    number_->windowClosing();
    event->accept();
}

bool FrmVouchertype::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == combo4_ || watched == combo5_) && event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        if (e->key() == Qt::Key_A && e->modifiers() == Qt::ControlModifier) {
            QListWidget *list = watched == combo4_ ? list1_ : list2_;
            if (list->count() > 0) {
                list->setCurrentRow(0);
                list->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
    }
    if (watched == grid_ && parts::routeListKey(event, grid_, text1_, label2_, frame10_, true))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::accounts
