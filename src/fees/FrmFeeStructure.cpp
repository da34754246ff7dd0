#include "fees/FrmFeeStructure.h"
#include "fees/AmountKeys.h"
#include "fees/FeeLookups.h"
#include "fees/FeeWindow.h"

#include "accounts/PartyLookup.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/Lookup.h"
#include "common/PickGrid.h"
#include "common/RecordNavigation.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/RowReading.h"
#include "masters/ScreenBuilders.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/FocusMap.h"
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
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace raridi::fees {

namespace parts = masters::parts;

namespace {

QIcon redDisc()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(200, 0, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 14, 14);
    p.setBrush(Qt::white);
    p.drawRect(4, 7, 8, 2);
    return QIcon(pm);
}

QIcon picture(int n)
{
    QStyle *s = QApplication::style();
    switch (n) {
    case 1: return redDisc();
    case 3: return s->standardIcon(QStyle::SP_DirClosedIcon);
    case 4: return s->standardIcon(QStyle::SP_DirOpenIcon);
    default: return {};
    }
}

} // namespace

FeeStructureForm::FeeStructureForm(StructureKind kind, QWidget *parent)
    : QWidget(parent), kind_(kind), monthly_(kind == StructureKind::Monthly)
{
    build();
}

QString FeeStructureForm::menuKey() const
{
    return QString::fromLatin1(monthly_ ? kClassFeeStructureMenuKey : kAdmissionFeeStructureMenuKey);
}

void FeeStructureForm::build()
{
    const QString title =
        monthly_ ? QStringLiteral("Monthly Fee Structure") : QStringLiteral("Admission Fee Structure");
    const int width = 13260;
    header_ = parts::steelBlueFormWithHeader(
        this, monthly_ ? QStringLiteral("FrmClassfeestruct") : QStringLiteral("FrmAdmfeestruct"), title, title, width,
        9000);

    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 0, 720, 4455, 8220);
    tree_ = new QTreeWidget(frame1);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    parts::placeTw(tree_, 60, 180, 4335, 7980);

    auto *entry = parts::frame(this, QStringLiteral("Frame3"), QString());
    parts::placeTw(entry, 4560, 720, 8580, 1920);
    auto label = [&](const char *text, int left, int top) {
        parts::placeTw(parts::label(entry, QString(), QString::fromLatin1(text)), left, top, 1300, 315);
    };
    label("Serial No.", 150, 200);
    text1_ = parts::entryBox(entry, QStringLiteral("Text1"));
    text1_->setToolTip(parts::numberBoxToolTip());
    parts::placeTw(text1_, 1500, 200, 1200, 315);
    label("Class", 150, 620);
    pickBoxWithAdd(entry, {&text18_, "Text18", 1500, 620, 2700, &command5_, "Command5", 4230, 605, "Click Here To Add New Class"});
    if (monthly_) {
        label("Due Date", 4700, 200);
        mask1_ = new ui::MaskedDateEdit(entry);
        mask1_->setObjectName(QStringLiteral("MaskEdBox1"));
        QPalette p = mask1_->palette();
        p.setColor(QPalette::Base, ui::vbColor(parts::kEntryYellow));
        mask1_->setPalette(p);
        parts::placeTw(mask1_, 5900, 200, 1300, 315);
        label("Fee Month", 4700, 620);
        pickBoxWithAdd(entry, {&text19_, "Text19", 5900, 620, 2200, &command8_, "Command8", 8130, 605, "Click Here To Add New Fee Month"});
    }
    label("Particulars", 150, 1040);
    pickBoxWithAdd(entry, {&text20_, "Text20", 1500, 1040, 5500, &command6_, "Command6", 7030, 1025,
                                                          "Click Here To Add New Fee Account Under 'Cash In Hand' Group"});
    label("Amount", 150, 1460);
    text6_ = parts::entryBox(entry, QStringLiteral("Text6"));
    text6_->setAlignment(Qt::AlignRight);
    parts::placeTw(text6_, 1500, 1460, 1500, 315);
    command1_ = parts::button(entry, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(command1_, 3150, 1430, 1000, 375);

    lines_ = new ui::FlexGrid(this);
    lines_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(lines_, 4560, 2700, 8580, 4200);
    auto *l10 = new QLabel(QStringLiteral("No. Of Items :  "), this);
    parts::placeTw(l10, 4560, 6960, 1400, 300);
    label10_ = parts::label(this, QStringLiteral("Label10"), QStringLiteral("0"));
    parts::placeTw(label10_, 5960, 6960, 800, 300);
    auto *l21 = new QLabel(QStringLiteral("Grand Total :"), this);
    parts::placeTw(l21, 9600, 6960, 1300, 300);
    label21_ = parts::label(this, QStringLiteral("Label21"), QStringLiteral("0.00"));
    label21_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parts::placeTw(label21_, 10900, 6960, 2200, 300);
    auto *lr = new QLabel(QStringLiteral("Remarks"), this);
    parts::placeTw(lr, 4560, 7350, 1200, 315);
    text2_ = parts::entryBox(this, QStringLiteral("Text2"));
    parts::placeTw(text2_, 5800, 7350, 7340, 315);
    parts::upperCaseTyping(text2_);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 4560, 7760, 8580, 760);
    parts::buttonRow(
        frame2,
        {{&command2_, "Command2", "&Accept"}, {&command3_, "Command3", "&Delete"}, {&command4_, "Command4", "&Reject"}},
        {1200, 220, 1635, 375, 1635 + 1000});

    parts::pickList(this, {&frame10_, &list_, &label2_, "Label2"},
                    {6480, 960, 6675, 7935, 6555, 7515, 7680, 5415, 195});

    text9_ = parts::hiddenBox(this, QStringLiteral("Text9"));
    text9_->setText(QStringLiteral("0"));
    check3_ = parts::hiddenCheck(this, QStringLiteral("Check3"));
    parts::hiddenBoxes(this, {{&text5_, "Text5"}, {&text13_, "Text13"}, {&text8_, "Text8"}});
    if (monthly_)
        text7_ = parts::hiddenBox(this, QStringLiteral("Text7"));

    parts::buttonRoles({{command1_, users::Role::Ok}, {command2_, users::Role::Save},
                        {command3_, users::Role::Delete}});
    for (QPushButton *b : {command5_, command6_, command8_})
        if (b)
            users::registerButtonRole(b, users::Role::QuickAdd);

    const QString table = monthly_ ? QStringLiteral("Classfeestruct") : QStringLiteral("Admfeestruct");
    number_ = new parts::RecordNumberBox(this, text1_, text9_, check3_, QStringLiteral("Sno"), table);
    number_->heldPrefix = monthly_ ? QStringLiteral("Serial No. ") : QStringLiteral("Serial No ");
    number_->onShow = [this] { ShowStructure(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    QList<QWidget *> fields{text1_, text18_, command5_};
    if (monthly_)
        fields << text19_ << command8_ << mask1_;
    fields << text20_ << command6_ << text6_ << command1_ << text2_ << command2_ << command3_ << command4_;
    keys_->setFields(fields);
    keys_->setButtons({command2_, command3_, command4_}, text1_);
    keys_->setCausesValidation(command4_, false);
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (!number_->holdTypedNumberOrSay())
            return;
        number_->showIfTyped();
        text20_->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListStructures(); });

    auto classCfg = masterLookup(QStringLiteral("Class"), QStringLiteral("Classcode"), QStringLiteral("Class"),
                                QStringLiteral("Select Class As B From Class order By Classcode"), QStringLiteral("CLASS LIST"));
    classCfg.quickAdd = quickAddButton(menuKey(), QStringLiteral("master"), QStringLiteral("Class"), QStringLiteral("Classcode"),
                                 QStringLiteral("Class"), QStringLiteral("Class"));
    classCfg.focusAfterChoice = monthly_ ? static_cast<QWidget *>(text19_) : static_cast<QWidget *>(text20_);
    classBox_ = new ui::LookupBox(text18_, text5_, classCfg, keys_, command5_);
    classBox_->setQuickAddTabStopWhenEmpty(true);
    keys_->setValidator(text18_, [this] { return classBox_->resolve() && !duplicateRefused(text18_); });
    if (monthly_) {
        auto monthCfg = masterLookup(QStringLiteral("FeeMonthname"), QStringLiteral("FeeMonthno"), QStringLiteral("FeeMonth"),
                                    QStringLiteral("Select FeeMonthname As B From FeeMonth order By FeeMonthname"),
                                    QStringLiteral("FEE MONTH LIST"));
        monthCfg.quickAdd = quickAddButton(menuKey(), QStringLiteral("feemonth"));
        monthCfg.focusAfterChoice = mask1_;
        monthBox_ = new ui::LookupBox(text19_, text7_, monthCfg, keys_, command8_);
        monthBox_->setQuickAddTabStopWhenEmpty(true);
        keys_->setValidator(text19_, [this] { return monthBox_->resolve() && !duplicateRefused(text19_); });
        keys_->setValidator(mask1_, [this] { return !common::IsDateOutsideFinYear(mask1_); });
    }
    auto headCfg = accounts::partyLookup(accounts::groupPartyNamesSql(), QStringLiteral("RARIDI FEE LIST"), nullptr,
                                         [this] { return db::Params{db::val(text8_->text())}; });
    headCfg.quickAdd = quickAddButton(menuKey(), QStringLiteral("ledger"));
    headCfg.focusAfterChoice = text6_;
    headBox_ = new ui::LookupBox(text20_, text13_, headCfg, keys_, command6_);
    headBox_->setQuickAddTabStopWhenEmpty(true);
    keys_->onKey(text20_, Qt::Key_Escape, [this] { escapeFromParticulars(); });
    keys_->onKey(text2_, Qt::Key_Escape, [this] { escapeFromRemarks(); });
    // Enter on Ok adds the line (the walk Particulars, Amount, Ok ends there); Esc goes
    // back to Particulars.
    keys_->setButtons({command1_}, text20_);
    if (monthly_)
        masters::attachNarrationNoteKeys(text2_, QStringLiteral("ClassFeeStruct"), QStringLiteral("remarks"),
                                         QStringLiteral("Classfeestruct"));
    else
        masters::attachNarrationNoteKeys(text2_, QStringLiteral("AdmFeeStruct"), QStringLiteral("Remarks"),
                                         QStringLiteral("Admfeestruct"));

    text6_->installEventFilter(this);
    keys_->setValidator(text6_, [this] { return common::acceptAmountBox(text6_); });
    text20_->installEventFilter(this);
    lines_->installEventFilter(this);
    list_->installEventFilter(this);
    connect(command1_, &QPushButton::clicked, this, &FeeStructureForm::AddFeeLine);
    connect(command2_, &QPushButton::clicked, this, &FeeStructureForm::SaveStructure);
    connect(command3_, &QPushButton::clicked, this, &FeeStructureForm::deleteClicked);
    connect(command4_, &QPushButton::clicked, this, &FeeStructureForm::rejectClicked);
    connect(lines_, &ui::FlexGrid::DblClick, this, &FeeStructureForm::TakeBackFeeLine);

    parts::paintCurrentCellOnEnter(list_);
    parts::paintCurrentCellOnEnter(lines_);
    list_->setFocusPolicy(Qt::ClickFocus);
    common::AttachPickGrid(list_, text1_, label2_, frame10_);

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());

    try {
        text8_->setText(common::FeeHeadGroupSetting().toString());
    } catch (const std::exception &) {
    }
    resetLineGrid();
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        ShowStructure();
    FillStructureTree();
}

void FeeStructureForm::resetLineGrid()
{
    const QSignalBlocker quiet(lines_);
    lines_->Clear();
    lines_->setRows(2);
    lines_->setCols(3);
    const char *headings[3] = {"PARTICULARS", "AMOUNT", "Feeno"};
    const int widths[3] = {6100, 1800, 1};
    for (int c = 0; c < 3; ++c) {
        lines_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        lines_->setColWidth(c, widths[c]);
        lines_->setColAlignment(c, c == 1 ? 7 : 1);
        lines_->setColAlignmentFixed(c, 1);
    }
    lines_->setFixedCols(0);
    lines_->setFixedRows(1);
    lines_->setRows(1);
}

void FeeStructureForm::fillLineGrid()
{
    resetLineGrid();
    const QSignalBlocker quiet(lines_);
    lines_->setRows(int(feeLines_.size()) + 1);
    for (size_t i = 0; i < feeLines_.size(); ++i) {
        const int r = int(i) + 1;
        lines_->setTextMatrix(r, 0, feeLines_[i].particulars);
        lines_->setTextMatrix(r, 1, feeLines_[i].amount.toString());
        lines_->setTextMatrix(r, 2, QString::number(feeLines_[i].feeno));
    }
}

void FeeStructureForm::setTotals(int items, const Money &total)
{
    label10_->setText(QString::number(items));
    label21_->setText(total.toString());
}

void FeeStructureForm::ShowStructure()
{
    feeLines_.clear();
    heldBack_.reset();
    for (QLineEdit *b : {text5_, text18_, text20_, text6_, text13_, text2_})
        b->clear();
    if (monthly_) {
        text7_->clear();
        text19_->clear();
    }
    setTotals(0, Money());
    FeeStructure s = masters::readOrEmpty([&] { return loadFeeStructure(common::Cnn(), kind_, text1_->text()); });
    feeLines_ = s.lines;
    fillLineGrid();
    if (monthly_) {
        // A new structure proposes today; a stored one shows its own due date, or none.
        if (!s.stored)
            mask1_->setText(Date::today().toString());
        else
            mask1_->setText(s.dueDate.isNull() ? QString() : s.dueDate.toString());
    }
    if (s.stored) {
        text5_->setText(QString::number(s.classCode));
        if (s.classCode > 0)
            text18_->setText(s.className);
        if (monthly_) {
            text7_->setText(QString::number(s.feeMonth));
            if (s.feeMonth > 0)
                text19_->setText(s.feeMonthName);
        }
        setTotals(s.nitems, s.gross);
        text2_->setText(s.remarks);
        ui::setEntryMode(mode_, ui::EntryMode::Stored, command2_);
    } else {
        ui::setEntryMode(mode_, ui::EntryMode::New, command2_);
    }
    users::ApplyRightsToFormControls(this);
}

bool FeeStructureForm::duplicateRefused(QLineEdit *box)
{
    // The boxes test a pair once both name it; a blank box is the save's business,
    // which counts it as 0 (every class, every month).
    if (text18_->text().trimmed().isEmpty() || (monthly_ && text19_->text().trimmed().isEmpty()))
        return false;
    const qint64 classCode = qint64(db::val(text5_->text()));
    const qint64 month = monthly_ ? qint64(db::val(text7_->text())) : 0;
    bool other = false;
    try {
        other = hasOtherFeeStructure(common::Cnn(), kind_, classCode, month, text1_->text());
    } catch (const std::exception &) {
    }
    if (!other)
        return false;
    ui::Msg::information(QStringLiteral("Duplicate Month Fee Structure Not Allowed ???"));
    box->setFocus(Qt::OtherFocusReason);
    return true;
}

void FeeStructureForm::focusField(EntryField f)
{
    ui::focusMapped(f, {{EntryField::Code, text1_},
                        {EntryField::Name, text20_},
                        {EntryField::Opening, text6_},
                        {EntryField::Group, text18_},
                        {EntryField::Date, mask1_}});
}

void FeeStructureForm::AddFeeLine()
{
    if (!users::checkRight(menuKey(), mode_ == ui::EntryMode::New ? users::Role::Save : users::Role::Modify))
        return;
    // The head must be the one the box resolved: a name typed after the look-up ran.
    if (!text20_->text().trimmed().isEmpty() && !headBox_->resolve())
        text13_->clear();
    if (auto r = checkFeeLine(text1_->text(), text20_->text(), text13_->text(), text6_->text(), feeLines_)) {
        ui::Msg::information(r->message);
        focusField(r->focus);
        return;
    }
    const FeeLine line{qint64(db::val(text13_->text())), text20_->text(), *common::readAmount(text6_->text())};
    feeLines_.push_back(line);
    heldBack_.reset();
    fillLineGrid();
    setTotals(int(db::val(label10_->text())) + 1, shownTotal() + line.amount);
    for (QLineEdit *b : {text20_, text13_, text6_})
        b->clear();
    text20_->setFocus(Qt::OtherFocusReason);
}

Money FeeStructureForm::shownTotal() const
{
    return common::shownAmount(label21_->text());
}

void FeeStructureForm::TakeBackFeeLine()
{
    const int row = lines_->Row();
    if (row < 1 || row > int(feeLines_.size()))
        return;
    // A line still held in the entry boxes goes back to the grid first, so that taking
    // back a second line does not lose the first.
    if (heldBack_) {
        feeLines_.push_back(*heldBack_);
        setTotals(int(db::val(label10_->text())) + 1, shownTotal() + heldBack_->amount);
        heldBack_.reset();
    }
    const FeeLine line = feeLines_[size_t(row - 1)];
    feeLines_.erase(feeLines_.begin() + (row - 1));
    heldBack_ = line;
    text20_->setText(line.particulars);
    text6_->setText(line.amount.toString());
    text13_->setText(QString::number(line.feeno));
    setTotals(int(db::val(label10_->text())) - 1, shownTotal() - line.amount);
    fillLineGrid();
    text20_->setFocus(Qt::OtherFocusReason);
}

void FeeStructureForm::SaveStructure()
{
    const bool isNew = mode_ == ui::EntryMode::New;
    FeeStructureEntry entry;
    entry.number = text1_->text();
    entry.classCode = text18_->text().trimmed().isEmpty() ? 0 : qint64(db::val(text5_->text()));
    if (monthly_) {
        entry.feeMonth = text19_->text().trimmed().isEmpty() ? 0 : qint64(db::val(text7_->text()));
        entry.dueDate = mask1_->Text();
    }
    entry.remarks = text2_->text();
    entry.lines = feeLines_;
    entry.isNew = isNew;
    parts::SaveSteps steps;
    steps.check = [&]() -> std::optional<Refusal> {
        if (text1_->text().trimmed().isEmpty())
            return Refusal{QStringLiteral("Please Enter Serial No. ???"), EntryField::Code, true};
        if (text1_->text().trimmed() == QLatin1String("0"))
            return Refusal{QStringLiteral("Serial No. Cannot Be Zero !!!"), EntryField::Code, true};
        if (feeLines_.empty())
            return Refusal{QStringLiteral("Please Enter Fee Detail ???"), EntryField::Name, true};
        return std::nullopt;
    };
    steps.allowed = [&] { return users::checkRight(menuKey(), isNew ? users::Role::Save : users::Role::Modify); };
    steps.question = QString::fromLatin1(isNew ? "Accept" : "Modify");
    steps.save = [&] { return saveFeeStructure(common::Cnn(), kind_, entry); };
    steps.focus = [this](EntryField f) { focusField(f); };
    steps.notSaved = monthly_ ? QStringLiteral("Monthly Fee Structure Not Saved ???")
                              : QStringLiteral("Admission Fee Structure Not Saved ???");
    if (!parts::runSave(steps))
        return;
    FillStructureTree();
    if (isNew) {
        number_->offerNextNumber();
        text18_->setFocus(Qt::OtherFocusReason);
    } else {
        ShowStructure();
        text1_->setFocus(Qt::OtherFocusReason);
    }
}

void FeeStructureForm::deleteClicked()
{
    if (!users::checkRight(menuKey(), users::Role::Delete))
        return;
    if (parts::areYouSure(QStringLiteral("Delete")))
        DeleteStructure();
}

void FeeStructureForm::DeleteStructure()
{
    if (!users::checkRight(menuKey(), users::Role::Delete))
        return;
    const DeleteOutcome out = deleteFeeStructure(common::Cnn(), kind_, text1_->text());
    if (!parts::deleteWentThrough(out, text1_,
                                  monthly_ ? QStringLiteral("Monthly Fee Structure Not Deleted ???")
                                           : QStringLiteral("Admission Fee Structure Not Deleted ???")))
        return;
    FillStructureTree();
    number_->retype();
    text1_->setFocus(Qt::OtherFocusReason);
}

void FeeStructureForm::rejectClicked()
{
    if (parts::areYouSure(QStringLiteral("Reject")))
        ui::ScreenRegistry::closeScreen(this);
}

void FeeStructureForm::ListStructures()
{
    label2_->clear();
    const int cols = monthly_ ? 6 : 4;
    {
        const QSignalBlocker quiet(list_);
        list_->Clear();
        list_->setRows(2);
        list_->setCols(cols);
        list_->setFixedRows(1);
        list_->setFixedCols(0);
        std::vector<FeeStructureRow> rows = masters::readOrEmpty([&] { return listFeeStructures(common::Cnn(), kind_); });
        if (!rows.empty()) {
            list_->setRows(int(rows.size()) + 1);
            for (size_t i = 0; i < rows.size(); ++i) {
                const int r = int(i) + 1;
                const FeeStructureRow &s = rows[i];
                const QStringList cells = monthly_ ? QStringList{s.sno, s.className, s.feeMonthName, s.gross, s.dueDate, s.items}
                                                   : QStringList{s.sno, s.className, s.gross, s.items};
                for (int c = 0; c < cols; ++c)
                    list_->setTextMatrix(r, c, cells[c]);
            }
        }
        const QStringList headings = monthly_
            ? QStringList{QStringLiteral("S.No."), QStringLiteral("Class"), QStringLiteral("Fee Month"), QStringLiteral("Gross"),
                          QStringLiteral("Due Date"), QStringLiteral("Items")}
            : QStringList{QStringLiteral("S.No."), QStringLiteral("Class"), QStringLiteral("Gross"), QStringLiteral("Items")};
        const std::vector<int> widths = monthly_ ? std::vector<int>{700, 2000, 2000, 1200, 1200, 700}
                                                 : std::vector<int>{700, 2000, 1200, 700};
        for (int c = 0; c < cols; ++c) {
            list_->setTextMatrix(0, c, headings[c]);
            list_->setColWidth(c, widths[size_t(c)]);
            list_->setColAlignment(c, headings[c] == QLatin1String("Gross") ? 7 : 1);
            list_->setColAlignmentFixed(c, 1);
        }
        list_->setCol(1);
        if (list_->Rows() > 2) {
            list_->setRow(1);
            list_->setRowSel(list_->Rows() - 1);
            list_->setColSel(1);
            list_->setSort(1);
        }
        list_->setCurrentCell(1, 1);
    }
    frame10_->show();
    frame10_->raise();
    parts::paintCurrentCell(list_, parts::kCellOrange);
    list_->setFocus(Qt::OtherFocusReason);
}

void FeeStructureForm::FillStructureTree()
{
    tree_->clear();
    std::vector<TreeNode> nodes = masters::readOrEmpty([&] { return buildFeeStructureTree(common::Cnn(), kind_); });
    QHash<QString, QTreeWidgetItem *> items;
    for (const TreeNode &n : nodes) {
        QTreeWidgetItem *parent = n.parentKey.isEmpty() ? nullptr : items.value(n.parentKey);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        item->setData(0, Qt::UserRole + 1, n.picture);
        item->setData(0, Qt::UserRole + 2, n.expandedPicture);
        item->setIcon(0, picture(n.picture));
        items.insert(n.key, item);
    }
    for (const TreeNode &n : nodes) {
        QTreeWidgetItem *item = items.value(n.key);
        item->setExpanded(n.expanded);
        if (n.expanded && item->childCount() > 0)
            item->setIcon(0, picture(n.expandedPicture));
    }
}

void FeeStructureForm::firstGridLine()
{
    if (feeLines_.empty())
        return;
    lines_->setFocus(Qt::OtherFocusReason);
    lines_->setCurrentCell(1, 0);
}

void FeeStructureForm::escapeFromParticulars()
{
    if (!text20_->text().trimmed().isEmpty() && !headBox_->resolve())
        return;
    if (!feeLines_.empty())
        firstGridLine();
    else
        text2_->setFocus(Qt::OtherFocusReason);
}

void FeeStructureForm::escapeFromRemarks()
{
    if (!feeLines_.empty())
        command2_->setFocus(Qt::OtherFocusReason);
    else
        command4_->setFocus(Qt::OtherFocusReason);
}

void FeeStructureForm::windowClosing()
{
    if (closed_)
        return;
    closed_ = true;
    number_->windowClosing();
}

void FeeStructureForm::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

void FeeStructureForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!focusWidget())
        (monthly_ ? text18_ : text1_)->setFocus(Qt::OtherFocusReason);
}

bool FeeStructureForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool ctrlA = k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier);
        if (watched == text6_) {
            if (keyRefusedByAmount(k))
                return true;
        } else if (watched == text20_ && ctrlA) {
            firstGridLine();
            return true;
        } else if (watched == lines_) {
            if (ctrlA) {
                text20_->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                text2_->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                TakeBackFeeLine();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut && watched == text6_) {
        // A valid amount is shown in the program's form; anything else stays as typed
        // for the box's check to refuse.
        if (const auto m = common::readAmount(text6_->text()))
            text6_->setText(m->toString());
    } else if (event->type() == QEvent::FocusOut && watched == list_) {
        if (!list_->hasFocus() && QApplication::activeModalWidget() == nullptr)
            frame10_->hide();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::fees
