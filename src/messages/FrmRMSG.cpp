#include "messages/FrmRMSG.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/PickGrid.h"
#include "common/ReadOrNone.h"
#include "masters/ScreenBuilders.h"
#include "messages/MessageWindowParts.h"
#include "messages/ModRMSG.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace raridi::messages {

namespace parts = masters::parts;
using masters::EntryField;

namespace {
QString menuKey()
{
    return QString::fromLatin1(kReminderMenuKey);
}

// Letters typed into the message box come out in capitals.
class UpperCasePlain : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        const QString t = k->text();
        if (t.size() == 1 && t[0] >= QLatin1Char('a') && t[0] <= QLatin1Char('z')) {
            if (auto *p = qobject_cast<QPlainTextEdit *>(o))
                p->insertPlainText(t.toUpper());
            return true;
        }
        return false;
    }
};
} // namespace

FrmRMSG::FrmRMSG(QWidget *parent) : QWidget(parent)
{
    const int width = 6780;
    parts::steelBlueFormWithHeader(this, QStringLiteral("FrmRMSG"), QStringLiteral("  Reminder Message"),
                                   QStringLiteral("Reminder Message Master"), width, 5085);

    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 60, 840, width - 120, 1500);
    const char *captions[3] = {"No.", "Msg Date", "Type"};
    for (int i = 0; i < 3; ++i) {
        auto *l = parts::label(frame1, QStringLiteral("Label%1").arg(i + 3), QString::fromLatin1(captions[i]));
        parts::placeTw(l, 150, 200 + i * 420, 1100, 315);
    }
    text1_ = parts::entryBox(frame1, QStringLiteral("Text1"), 6);
    text1_->setToolTip(parts::numberBoxToolTip());
    parts::placeTw(text1_, 1300, 200, 1200, 315);
    mask1_ = new ui::MaskedDateEdit(frame1);
    mask1_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(mask1_, 1300, 620, 1500, 315);
    {
        QPalette p = mask1_->palette();
        p.setColor(QPalette::Base, ui::vbColor(parts::kEntryYellow));
        mask1_->setPalette(p);
    }
    text12_ = parts::entryBox(frame1, QStringLiteral("Text12"), 20);
    text12_->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    parts::placeTw(text12_, 1300, 1040, 3000, 315);
    parts::upperCaseTyping(text12_);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QStringLiteral("Message "));
    parts::placeTw(frame2, 60, 2400, width - 120, 1700);
    text2_ = new QPlainTextEdit(frame2);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        QPalette p = text2_->palette();
        p.setColor(QPalette::Base, ui::vbColor(parts::kEntryYellow));
        text2_->setPalette(p);
    }
    parts::placeTw(text2_, 90, 240, width - 300, 1380);
    text2_->installEventFilter(new UpperCasePlain(text2_));

    buttons_ = entryButtonRow(this, {1200, 4300, 1575, 420, 1575 + 120});

    frame10_ = parts::frame(this, QStringLiteral("Frame10"), QString());
    parts::placeTw(frame10_, 60, 860, 5055, 2655);
    grid_ = new ui::FlexGrid(frame10_);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid3"));
    parts::placeTw(grid_, 60, 200, 4935, 2150);
    label2_ = parts::label(frame10_, QStringLiteral("Label2"), QString());
    parts::placeTw(label2_, 60, 2380, 4935, 240);
    frame10_->hide();

    text6_ = parts::hiddenBox(this, QStringLiteral("Text6"));
    check2_ = parts::hiddenCheck(this, QStringLiteral("Check2"));

    users::registerButtonRole(buttons_.accept, users::Role::Save);
    users::registerButtonRole(buttons_.remove, users::Role::Delete);

    number_ = new parts::RecordNumberBox(this, text1_, text6_, check2_, QStringLiteral("Sno"),
                                         QStringLiteral("RemMessage"));
    number_->onShow = [this] { ShowReminderMessage(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, mask1_, text12_, text2_, buttons_.accept, buttons_.remove, buttons_.reject});
    keys_->setNavigation(text2_, ui::KeyRouter::NoMove);
    keys_->setButtons({buttons_.accept, buttons_.remove, buttons_.reject}, text1_);
    keys_->setCausesValidation(buttons_.reject, false);
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->setValidator(mask1_, [this] { return !common::IsDateOutsideFinYear(mask1_); });
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListReminderMessages(); });
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (!number_->leaveCheck())
            return;
        if (text2_->toPlainText().trimmed().isEmpty())
            buttons_.reject->setFocus(Qt::OtherFocusReason);
        else
            buttons_.accept->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(text12_, Qt::Key_Return, [this] {
        if (text12_->text().trimmed().isEmpty())
            pickType();
        else
            text2_->setFocus(Qt::OtherFocusReason);
    });
    keys_->setLookup(text12_, [this] { pickType(); });
    setTabOrder(text1_, mask1_);
    setTabOrder(mask1_, text12_);
    setTabOrder(text12_, text2_);
    setTabOrder(text2_, buttons_.accept);
    setTabOrder(buttons_.accept, buttons_.remove);
    setTabOrder(buttons_.remove, buttons_.reject);

    connect(buttons_.accept, &QPushButton::clicked, this, &FrmRMSG::SaveReminderMessage);
    connect(buttons_.remove, &QPushButton::clicked, this, [this] {
        if (parts::deleteConfirmed(menuKey()))
            DeleteReminderMessage();
    });
    connect(buttons_.reject, &QPushButton::clicked, this, [this] {
        if (!parts::areYouSure(QStringLiteral("Reject")))
            return;
        if (QWidget *w = window(); w != this)
            w->close();
        else
            close();
    });

    parts::paintCurrentCellOnEnter(grid_);
    grid_->setFocusPolicy(Qt::ClickFocus);
    common::AttachPickGrid(grid_, text1_, label2_, frame10_);
    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        ShowReminderMessage();
    mask1_->setFocus(Qt::OtherFocusReason);
}

void FrmRMSG::pickType()
{
    picklists::ShowFixedChoiceList(text12_, reminderTypeWords(), QStringLiteral("MESSAGE TYPE"), text2_);
}

void FrmRMSG::ShowReminderMessage()
{
    text2_->clear();
    text12_->clear();
    mask1_->setMask(QString());
    mask1_->setText(QString());
    mask1_->setMask(QString::fromLatin1(ui::MaskedDateEdit::DateMask));
    std::optional<ReminderRecord> r = common::readOrNone(findReminder, text1_->text());
    ui::setEntryMode(mode_, r.has_value() ? ui::EntryMode::Stored : ui::EntryMode::New, buttons_.accept);
    users::ApplyRightsToFormControls(this);
    if (!r)
        return;
    if (!r->date.isNull())
        mask1_->setText(r->date.toString());
    text12_->setText(r->typeWord);
    text2_->setPlainText(r->message);
}

void FrmRMSG::ListReminderMessages()
{
    std::vector<QStringList> cells;
    for (const ReminderRow &r : common::readOrNone(listReminders))
        cells.push_back({r.number, r.date, r.message});
    parts::fillList(grid_, label2_, {{"No.", 700}, {"Date", 1100}, {"Message", 3000}}, cells);
    frame10_->show();
    frame10_->raise();
    parts::paintCurrentCell(grid_, parts::kCellOrange);
    grid_->setFocus(Qt::OtherFocusReason);
}

void FrmRMSG::focusField(EntryField f)
{
    switch (f) {
    case EntryField::Code: text1_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::FromDate: mask1_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::State: text12_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Reason: text2_->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
}

void FrmRMSG::SaveReminderMessage()
{
    auto &cnn = common::Cnn();
    const QString number = text1_->text();
    const QString date = mask1_->Text();
    const QString type = text12_->text();
    const QString message = text2_->toPlainText();
    const bool isNew = mode_ == ui::EntryMode::New;
    // A new message's number must be this desktop's: one another desktop holds is refused.
    if (isNew && masters::parseMasterCode(number) && !number_->holdTypedNumberOrSay()) {
        text1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    parts::SaveSteps steps;
    steps.check = [&] { return checkReminder(cnn, number, date, type, message, isNew); };
    steps.allowed = [&] { return users::checkRight(menuKey(), isNew ? users::Role::Save : users::Role::Modify); };
    steps.question = isNew ? QStringLiteral("Accept") : QStringLiteral("Modify");
    steps.save = [&] { return saveReminder(cnn, number, date, type, message, isNew); };
    steps.focus = [this](EntryField f) { focusField(f); };
    steps.notSaved = QStringLiteral("Reminder Message Not Saved ???");
    if (!parts::runSave(steps))
        return;
    if (isNew)
        number_->offerNextNumber();
    else
        ShowReminderMessage();
    text1_->setFocus(Qt::OtherFocusReason);
}

void FrmRMSG::DeleteReminderMessage()
{
    // The second question of a delete.
    if (!parts::areYouSure(QStringLiteral("Delete")))
        return;
    const auto out = deleteReminder(common::Cnn(), text1_->text());
    if (!parts::deleteWentThrough(out, text1_, QStringLiteral("Reminder Message Not Deleted ???")))
        return;
    number_->retype();
    text1_->setFocus(Qt::OtherFocusReason);
}

void FrmRMSG::windowClosing()
{
    number_->windowClosing();
}

void FrmRMSG::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

void ShowReminderWindow(QWidget *parent)
{
    parts::ModalWindow host(QStringLiteral("FrmRMSGWindow"), parent);
    auto *form = new FrmRMSG(&host);
    host.setWindowTitle(form->windowTitle());
    host.setForm(form, [form] { form->windowClosing(); });
    host.exec();
}

// ---- the pop-up after login ------------------------------------------------------------

FrmRemmessage::FrmRemmessage(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmRemmessage"));
    parts::sizeTw(this, 10665, 8940);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 0));
    setPalette(pal);
    setAutoFillBackground(true);
    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 0, 60, 10635, 8835);
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    grid_->setFont(f);
    grid_->setBackColor(QColor(64, 64, 0));
    grid_->setBackColorFixed(QColor(64, 64, 0));
    grid_->setBackColorBkg(QColor(64, 64, 0));
    grid_->setForeColor(QColor(224, 224, 224));
    grid_->setForeColorFixed(QColor(255, 192, 192));
}

void FrmRemmessage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    event->accept(); // no other key closes the window
}

void ShowTodaysReminders(QWidget *parent)
{
    std::vector<ReminderRow> rows;
    try {
        rows = remindersFrom(common::Cnn(), Date::today());
    } catch (const std::exception &) {
        return;
    }
    if (rows.empty())
        return;
    FrmRemmessage w(parent);
    ui::FlexGrid *g = w.grid();
    g->setCols(2);
    g->setRows(int(rows.size()) + 2);
    g->setFixedRows(2);
    g->setFixedCols(0);
    g->setColWidth(0, 2000);
    g->setColWidth(1, 8350);
    g->setTextMatrix(0, 0, QStringLiteral("DID YOU KNOW"));
    g->setTextMatrix(0, 1, QStringLiteral("DID YOU KNOW"));
    g->setTextMatrix(1, 0, QStringLiteral("DATE"));
    g->setTextMatrix(1, 1, QStringLiteral("MESSAGE"));
    g->setColAlignment(0, 4);
    g->setColAlignment(1, 1);
    g->setColAlignmentFixed(0, 4);
    g->setColAlignmentFixed(1, 4);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = int(i) + 2;
        g->setTextMatrix(r, 0, rows[i].date);
        g->setTextMatrix(r, 1, rows[i].message);
        g->setRowHeight(r, 1000);
    }
    g->setMergeCells(1);
    g->setMergeRow(0, true);
    g->applyMerges();
    w.exec();
}

} // namespace raridi::messages
