#include "tools/Vq_FrmRecycleBin.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/PickGrid.h"
#include "picklists/FrameworkEntry.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace raridi::tools {

namespace {

// Column 0 shows whether a row is ticked.
const QString kUnticked = QStringLiteral("\u2610");
const QString kTicked = QStringLiteral("\u2611");
constexpr int kColMark = 0;
constexpr int kColSno = 5;
constexpr int kColSel = 6;
constexpr int kKeySpace = 32;
constexpr int kKeyF3 = 114;
constexpr int kPanelWidthTw = 3600;

QColor highlightGreen() { return ui::vbColor(0x00FF00); }

void placeTw(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(ui::twipsToPixelsX(left, w), ui::twipsToPixelsY(top, w), ui::twipsToPixelsX(width, w),
                   ui::twipsToPixelsY(height, w));
}

QLabel *label(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    placeTw(l, left, top, width, 255);
    return l;
}

int keyCodeOf(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Space:
        return kKeySpace;
    case Qt::Key_F3:
        return kKeyF3;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    default:
        return e->key() < 0x01000000 ? e->key() : 0;
    }
}

} // namespace

Vq_FrmRecycleBin::Vq_FrmRecycleBin(QWidget *parent) : QWidget(parent)
{
    build();
    InitRecycleBinDates();
    Option1->setChecked(true); // lists every entry
}

void Vq_FrmRecycleBin::build()
{
    setObjectName(QStringLiteral("Vq_FrmRecycleBin"));
    setWindowTitle(QStringLiteral(" Recycle Bin"));
    resize(ui::twipsToPixelsX(kPanelWidthTw + 14700, this), ui::twipsToPixelsY(7000, this));

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Raised);

    Option1 = new QRadioButton(QStringLiteral("View All Items"), Picture1);
    Option1->setObjectName(QStringLiteral("Option1"));
    placeTw(Option1, 120, 120, 3300, 300);
    Option2 = new QRadioButton(QStringLiteral("View Items As Per Creteria"), Picture1);
    Option2->setObjectName(QStringLiteral("Option2"));
    placeTw(Option2, 120, 450, 3300, 300);

    Frame1 = new QGroupBox(Picture1);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    placeTw(Frame1, 60, 840, 3480, 2400);
    label(Frame1, QStringLiteral("Label1"), QStringLiteral("For Location"), 120, 180, 3000);
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral("For Location | <'Enter> or <Double Click>  Open List of Location For Selection"));
    placeTw(Text1, 120, 450, 3240, 315);
    label(Frame1, QStringLiteral("Label2"), QStringLiteral("From Date"), 120, 900, 1500);
    label(Frame1, QStringLiteral("Label3"), QStringLiteral("To Date"), 1800, 900, 1500);
    MaskEdBox1 = new ui::MaskedDateEdit(Frame1);
    MaskEdBox1->setObjectName(QStringLiteral("MaskEdBox1"));
    MaskEdBox1->setToolTip(QStringLiteral("From Date | Enter From Date In 'dd/MM/yyyy' Format"));
    placeTw(MaskEdBox1, 120, 1170, 1260, 315);
    MaskEdBox2 = new ui::MaskedDateEdit(Frame1);
    MaskEdBox2->setObjectName(QStringLiteral("MaskEdBox2"));
    MaskEdBox2->setToolTip(QStringLiteral("To Date | Enter To Date In 'dd/MM/yyyy' Format"));
    placeTw(MaskEdBox2, 1800, 1170, 1260, 315);
    DTPicker1 = new QDateEdit(Frame1);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker2 = new QDateEdit(Frame1);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    for (QDateEdit *p : {DTPicker1, DTPicker2}) {
        p->setCalendarPopup(true);
        p->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        p->setDate(QDate::currentDate());
        p->setFocusPolicy(Qt::ClickFocus);
    }
    placeTw(DTPicker1, 120, 1560, 1500, 315);
    placeTw(DTPicker2, 1800, 1560, 1500, 315);
    Command6 = new QPushButton(QStringLiteral("Ok"), Frame1);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setToolTip(QStringLiteral("Ok | Search Recycle Bin For Given Location And Date Period"));
    placeTw(Command6, 2280, 1950, 1080, 345);

    Frame3 = new QGroupBox(Picture1);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Command2 = new QPushButton(QStringLiteral("Re&Store"), Frame3);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("Restore | <Enter> or <Click> or <ALT+S>: Restore Selected"));
    Command1 = new QPushButton(QStringLiteral("&Delete"), Frame3);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Delete | <Enter> or <Click> or <ALT+D>: Delete Selected"));
    Command3 = new QPushButton(QStringLiteral("&Reject"), Frame3);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setToolTip(QStringLiteral("Reject | <Enter> or <Click> or <ALT+R>: Close recycle Bin"));
    int y = 180;
    for (QPushButton *b : {Command2, Command1, Command3}) {
        placeTw(b, 240, y, 3000, 400);
        y += 480;
    }
    Check1 = new QCheckBox(Frame3);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->hide();

    MSHFlexGrid1 = new ui::FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setToolTip(
        QStringLiteral("List of Recycle Bin | <Spacebar> or <CLick>: Single Selection, <F3>: Select/Deselect All"));
    MSHFlexGrid1->setFocusPolicy(Qt::StrongFocus);

    // The type-ahead search of the list: typed letters collect in Label4.
    Frame12 = new QFrame(this);
    Frame12->setObjectName(QStringLiteral("Frame12"));
    Text2 = new QLineEdit(Frame12);
    Text2->setObjectName(QStringLiteral("Text2"));
    Label4 = new QLabel(Frame12);
    Label4->setObjectName(QStringLiteral("Label4"));
    Frame12->hide();

    users::registerButtonRole(Command2, users::Role::Entry);
    users::registerButtonRole(Command1, users::Role::Delete);

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({Option1, Option2, Text1, MaskEdBox1, MaskEdBox2, Command6, Command2, Command1, Command3});
    keys_->setButtons({Command6, Command2, Command1, Command3}, MaskEdBox1);
    keys_->setCausesValidation(Command3, false);
    keys_->onKey(Text1, Qt::Key_Return, [this] { locationEnter(); });
    keys_->setLookup(Text1, [this] { pickLocation(); });
    keys_->onKey(MaskEdBox1, Qt::Key_Return, [this] { dateEnter(MaskEdBox1); });
    keys_->onKey(MaskEdBox2, Qt::Key_Return, [this] { dateEnter(MaskEdBox2); });
    keys_->onKey(MaskEdBox1, Qt::Key_Escape, [this] {
        if (hasDataRows()) {
            MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
            MSHFlexGrid1->setCurrentCell(1, 1);
        } else {
            Command3->setFocus(Qt::OtherFocusReason);
        }
    });
    keys_->setValidator(Text1, [this] {
        try {
            return picklists::IsKnownValueOrBlank(Text1->text().trimmed(), QStringLiteral("Rectype"),
                                                  QStringLiteral("DeleRec"), common::Cnn());
        } catch (const db::Error &) {
            return true; // an unreadable bin keeps nobody in the box
        }
    });
    keys_->setValidator(MaskEdBox1, [this] { return common::IsDateInCompanyYear(MaskEdBox1, 1); });
    keys_->setValidator(MaskEdBox2, [this] { return common::IsDateInCompanyYear(MaskEdBox2, 1); });
    common::installKeyFilter(MaskEdBox1, common::FilterAmountKey);
    common::installKeyFilter(MaskEdBox2, common::FilterAmountKey);

    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            Frame1->setEnabled(false);
            ListAllRecycleBinEntries();
        }
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        Frame1->setEnabled(on);
        if (on)
            ListRecycleBinEntries();
    });
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString upper = t.toUpper();
        if (upper != t) {
            const int pos = Text1->cursorPosition();
            Text1->setText(upper);
            Text1->setCursorPosition(pos);
        }
    });
    connect(Text1, &QLineEdit::textChanged, this, [this] { ListRecycleBinEntries(); });
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        MaskEdBox1->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
        ListRecycleBinEntries();
    });
    connect(DTPicker2, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        MaskEdBox2->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
        ListRecycleBinEntries();
    });
    connect(Command6, &QPushButton::clicked, this, [this] { ListRecycleBinEntries(); });
    connect(Command2, &QPushButton::clicked, this, [this] { RestoreRecycleBinEntries(); });
    connect(Command1, &QPushButton::clicked, this, [this] { PurgeRecycleBinEntries(); });
    connect(Command3, &QPushButton::clicked, this, [this] { ui::ScreenRegistry::closeScreen(this); });

    connect(MSHFlexGrid1, &ui::FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        ToggleRecycleBinMark(keyCodeOf(&e));
        if (key == Qt::Key_Escape)
            Command2->setFocus(Qt::OtherFocusReason);
    });
    connect(MSHFlexGrid1, &ui::FlexGrid::KeyPress, this, [this](int ascii) {
        if (ascii == common::kKeyEnter || ascii == kKeySpace || ascii == common::kKeyEsc)
            return;
        common::HandleActiveGridKey(this, Text2, Label4, ascii, Frame12);
    });
    connect(MSHFlexGrid1, &ui::FlexGrid::Click, this, [this] { gridClicked(); });
    connect(MSHFlexGrid1, &ui::FlexGrid::EnterCell, this, [this] {
        Label4->clear();
        paintCurrent(true);
    });
    connect(MSHFlexGrid1, &ui::FlexGrid::RowColChange, this, [this] { Label4->clear(); });
    connect(MSHFlexGrid1, &ui::FlexGrid::SelChange, this, [this] { paintCurrent(true); });
    connect(MSHFlexGrid1, &ui::FlexGrid::GotFocus, this, [this] { paintCurrent(true); });
    connect(MSHFlexGrid1, &ui::FlexGrid::LeaveCell, this, [this] { paintCurrent(false); });
    connect(MSHFlexGrid1, &ui::FlexGrid::LostFocus, this, [this] { paintCurrent(false); });

    users::ApplyFormRights(this, QString::fromLatin1(kRecycleBinMenuKey));
    common::attachFocusHighlight(this);
    // Typing anywhere in the window marks it changed (ticking rows does not).
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool Vq_FrmRecycleBin::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(e)->text();
        if (typed.size() == 1)
            picklists::MarkEntryChanged(typed[0], Check1);
    } else if (e->type() == QEvent::MouseButtonDblClick && o == Text1) {
        pickLocation();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void Vq_FrmRecycleBin::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const int panel = ui::twipsToPixelsX(kPanelWidthTw, this);
    Picture1->setGeometry(0, 0, panel, height());
    MSHFlexGrid1->setGeometry(panel, 0, std::max(0, width() - panel), height());
    const int frameHeight = ui::twipsToPixelsY(1700, this);
    Frame3->setGeometry(ui::twipsToPixelsX(60, this), height() - frameHeight - ui::twipsToPixelsY(100, this),
                        panel - ui::twipsToPixelsX(120, this), frameHeight);
}

void Vq_FrmRecycleBin::closeEvent(QCloseEvent *e)
{
    if (!picklists::ConfirmRejectChanges(Check1)) {
        e->ignore();
        return;
    }
    common::ClearActiveControlHighlight();
    QWidget::closeEvent(e);
}

void Vq_FrmRecycleBin::InitRecycleBinDates()
{
    const QString today = Date::today().toString();
    MaskEdBox1->setText(today);
    MaskEdBox2->setText(today);
}

void Vq_FrmRecycleBin::ListRecycleBinEntries()
{
    RecycleListCriteria c;
    c.location = Text1->text().trimmed();
    // A box that is blank or holds no date sets no bound.
    c.from = Date(MaskEdBox1->date());
    c.to = Date(MaskEdBox2->date());
    std::vector<RecycleListRow> rows;
    try {
        rows = readRecycleBinList(common::Cnn(), c);
    } catch (const db::Error &) {
        // an unreadable bin lists nothing
    }
    fillGrid(rows, false);
}

void Vq_FrmRecycleBin::ListAllRecycleBinEntries()
{
    std::vector<RecycleListRow> rows;
    try {
        rows = readAllRecycleBinEntries(common::Cnn());
    } catch (const db::Error &) {
    }
    fillGrid(rows, true);
}

void Vq_FrmRecycleBin::listByChosenView()
{
    if (Option2->isChecked())
        ListRecycleBinEntries();
    else
        ListAllRecycleBinEntries();
}

void Vq_FrmRecycleBin::fillGrid(const std::vector<RecycleListRow> &rows, bool fullList)
{
    ui::FlexGrid *g = MSHFlexGrid1;
    listing_ = true;
    g->setRedraw(false);
    g->Clear();
    g->setRows(2);
    g->setCols(7);
    g->setFixedRows(1);
    g->setFixedCols(1);
    // A new list starts with nothing ticked, so the next F3 ticks all.
    allTicked_ = false;
    if (rows.empty()) {
        g->setRows(1);
    } else {
        g->setRows(int(rows.size()) + 1);
        for (int r = 0; r < int(rows.size()); ++r) {
            const RecycleListRow &e = rows[size_t(r)];
            const QString cells[] = {e.recordNo, e.location, e.deletedAt, e.deletedBy, QString::number(e.sno),
                                     QStringLiteral("0")};
            for (int c = 0; c < 6; ++c)
                g->setTextMatrix(r + 1, c + 1, cells[c]);
        }
    }
    const char *headings[] = {"", "NAME", "ORIGINAL LOCATION", "DATE DELETED", "DELETED BY", "RCLNO", "SEL"};
    const int widths[] = {250, 2000, fullList ? 4000 : 3500, 2500, fullList ? 2600 : 3000, 1, 1};
    for (int c = 0; c < 7; ++c) {
        g->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        g->setColWidth(c, widths[c]);
        g->setColAlignment(c, 1);
        g->setColAlignmentFixed(c, 1);
    }
    g->setColAlignment(kColMark, 4);
    g->setColAlignmentFixed(kColMark, 4);
    if (!rows.empty()) {
        for (int r = 1; r < g->Rows(); ++r)
            g->setTextMatrix(r, kColMark, kUnticked);
        g->setCurrentCell(1, 1);
    }
    g->setRedraw(true);
    listing_ = false;
}

bool Vq_FrmRecycleBin::hasDataRows() const
{
    return MSHFlexGrid1->Rows() > 1;
}

void Vq_FrmRecycleBin::setMark(int row, bool ticked)
{
    MSHFlexGrid1->setTextMatrix(row, kColMark, ticked ? kTicked : kUnticked);
    MSHFlexGrid1->setTextMatrix(row, kColSel, ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

void Vq_FrmRecycleBin::paintCurrent(bool on)
{
    ui::FlexGrid *g = MSHFlexGrid1;
    if (listing_ || g->Row() < 1 || g->Col() < 1 || !hasDataRows())
        return;
    g->setCellBackColor(on ? highlightGreen() : palette().color(QPalette::Base));
}

void Vq_FrmRecycleBin::ToggleRecycleBinMark(int keyCode)
{
    ui::FlexGrid *g = MSHFlexGrid1;
    const int row = g->Row();
    const int col = g->Col();
    if (keyCode == kKeySpace && hasDataRows() && row >= 1)
        setMark(row, db::val(g->TextMatrix(row, kColSel)) == 0);
    if (keyCode == kKeyF3 && hasDataRows()) {
        const bool tick = !allTicked_;
        for (int r = 1; r < g->Rows(); ++r)
            setMark(r, tick);
        allTicked_ = tick;
    }
    if (hasDataRows()) {
        g->setCurrentCell(std::max(row, 1), std::max(col, 1));
        paintCurrent(true);
    }
    g->setFocus(Qt::OtherFocusReason);
}

void Vq_FrmRecycleBin::gridClicked()
{
    ui::FlexGrid *g = MSHFlexGrid1;
    if (!hasDataRows() || g->MouseCol() != kColMark)
        return;
    if (g->MouseRow() == 0) {
        ToggleRecycleBinMark(kKeyF3);
    } else if (g->MouseRow() > 0) {
        g->setRow(g->MouseRow());
        ToggleRecycleBinMark(kKeySpace);
    }
}

std::vector<qint64> Vq_FrmRecycleBin::tickedEntries() const
{
    std::vector<qint64> out;
    for (int r = 1; r < MSHFlexGrid1->Rows(); ++r)
        if (db::val(MSHFlexGrid1->TextMatrix(r, kColSel)) > 0)
            out.push_back(qint64(db::val(MSHFlexGrid1->TextMatrix(r, kColSno))));
    return out;
}

void Vq_FrmRecycleBin::RestoreRecycleBinEntries()
{
    if (!users::checkRight(QString::fromLatin1(kRecycleBinMenuKey), users::Role::Entry))
        return;
    if (!ui::Msg::question(QStringLiteral("Restore ???\rAre You Sure ?")))
        return;
    for (qint64 sno : tickedEntries()) {
        const RestoreOutcome out = restoreRecycleEntry(common::Cnn(), sno);
        if (!out.message.isEmpty())
            ui::Msg::information(out.message);
    }
    listByChosenView();
}

void Vq_FrmRecycleBin::PurgeRecycleBinEntries()
{
    if (!users::checkRight(QString::fromLatin1(kRecycleBinMenuKey), users::Role::Delete))
        return;
    if (!ui::Msg::question(QStringLiteral("Delete ???\rAre You Sure ?")))
        return;
    const std::vector<qint64> ticked = tickedEntries();
    if (!ticked.empty()) {
        try {
            purgeRecycleEntries(common::Cnn(), ticked);
        } catch (const db::Error &e) {
            ui::Msg::error(QStringLiteral("The Entries Were Not Deleted: %1 ???").arg(e.message()));
        }
    }
    listByChosenView();
}

void Vq_FrmRecycleBin::pickLocation()
{
    if (!Frame1->isEnabled())
        return;
    picklists::ShowPagedPickList(Text1, recycleLocationListQuery(), QStringLiteral("LOCATION LIST"), common::Cnn(),
                                 Command6);
}

void Vq_FrmRecycleBin::locationEnter()
{
    bool known = false;
    try {
        known = picklists::IsKnownValueOrBlank(Text1->text().trimmed(), QStringLiteral("Rectype"),
                                               QStringLiteral("DeleRec"), common::Cnn());
    } catch (const db::Error &) {
    }
    if (Text1->text().trimmed().isEmpty() || !known)
        pickLocation();
    else
        keys_->focusNext(Text1);
}

void Vq_FrmRecycleBin::dateEnter(ui::MaskedDateEdit *box)
{
    common::CompleteMaskedDate(box);
    keys_->focusNext(box);
}

} // namespace raridi::tools
