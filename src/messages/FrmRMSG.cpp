/*
 * Lets the user enter, change, list and delete numbered reminder messages, and shows the coming
 * ones in a pop-up. The number box drives the form: its RecordNumberBox calls ShowReminderMessage,
 * which reads the record, sets mode_ to New or Stored and keeps the record's stamp in shownStamp_.
 * Delete, and Accept on a stored message, hand that stamp on, so the form must have been shown
 * first; the constructor sees to that. ShowTodaysReminders reads its own rows and shares no state
 * with the form.
 */
#include "messages/FrmRMSG.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/PickGrid.h"
#include "common/ReadOrNone.h"
#include "masters/EntryDateBox.h"
#include "masters/MasterSaveStops.h"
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
// The key under which the form's rights are applied and under which save and delete are asked for;
// the three must agree.
QString menuKey()
{
    return QString::fromLatin1(kReminderMenuKey);
}

// Letters typed into the message box come out in capitals.
class UpperCasePlain : public QObject {
public:
    using QObject::QObject;
    // Replaces the key press instead of changing it: the capital is inserted at the cursor, over a
    // selection if there is one, and true stops the box from adding the small letter as well.
    // Pasted text and letters outside a to z pass through as they are.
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
    // The label tops are 200, 620 and 1040, the same as those of the three boxes below, so a
    // change to the 420 step must be made in both places.
    for (int i = 0; i < 3; ++i) {
        auto *l = parts::label(frame1, QStringLiteral("Label%1").arg(i + 3), QString::fromLatin1(captions[i]));
        parts::placeTw(l, 150, 200 + i * 420, 1100, 315);
    }
    numberBox_ = parts::entryBox(frame1, QStringLiteral("Text1"), 6);
    numberBox_->setToolTip(parts::numberBoxToolTip());
    parts::placeTw(numberBox_, 1300, 200, 1200, 315);
    date_ = parts::entryDateBox(frame1, QStringLiteral("MaskEdBox1"), 1300, 620, 1500);
    type_ = parts::entryBox(frame1, QStringLiteral("Text12"), 20);
    type_->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    parts::placeTw(type_, 1300, 1040, 3000, 315);
    parts::upperCaseTyping(type_);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QStringLiteral("Message "));
    parts::placeTw(frame2, 60, 2400, width - 120, 1700);
    message_ = new QPlainTextEdit(frame2);
    message_->setObjectName(QStringLiteral("Text2"));
    message_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        QPalette p = message_->palette();
        p.setColor(QPalette::Base, ui::vbColor(parts::kEntryYellow));
        message_->setPalette(p);
    }
    // The frame is 6780 - 120 = 6660 wide and the box 6480, which leaves 90 on either side.
    parts::placeTw(message_, 90, 240, width - 300, 1380);
    // The filter is a child of the box it watches, so Qt deletes it together with the box.
    message_->installEventFilter(new UpperCasePlain(message_));

    buttons_ = entryButtonRow(this, {1200, 4300, 1575, 420, 1575 + 120});

    // The list lies over the entry frames and stays hidden until ListReminderMessages shows and
    // raises it.
    list_.frame = parts::frame(this, QStringLiteral("Frame10"), QString());
    parts::placeTw(list_.frame, 60, 860, 5055, 2655);
    list_.grid = new ui::FlexGrid(list_.frame);
    list_.grid->setObjectName(QStringLiteral("MSHFlexGrid3"));
    parts::placeTw(list_.grid, 60, 200, 4935, 2150);
    list_.search = parts::label(list_.frame, QStringLiteral("Label2"), QString());
    parts::placeTw(list_.search, 60, 2380, 4935, 240);
    list_.frame->hide();

    auto *held = parts::hiddenBox(this, QStringLiteral("Text6"));
    auto *typed = parts::hiddenCheck(this, QStringLiteral("Check2"));

    // The roles must be known before ApplyFormRights runs at the end of the constructor. Reject
    // has no role here.
    users::registerButtonRole(buttons_.accept, users::Role::Save);
    users::registerButtonRole(buttons_.remove, users::Role::Delete);

    number_ =
        new parts::RecordNumberBox(this, numberBox_, held, typed, QStringLiteral("Sno"), QStringLiteral("RemMessage"));
    // Both callbacks are set before offerNextNumber is called below, so a number that brings up a
    // record finds them in place.
    number_->onShow = [this] { ShowReminderMessage(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({numberBox_, date_, type_, message_, buttons_.accept, buttons_.remove, buttons_.reject});
    keys_->setNavigation(message_, ui::KeyRouter::NoMove);
    keys_->setButtons({buttons_.accept, buttons_.remove, buttons_.reject}, numberBox_);
    keys_->setCausesValidation(buttons_.reject, false);
    keys_->setValidator(numberBox_, [this] { return number_->leaveCheck(); });
    // A validator answers true to let the user go on, hence the negation: a date outside the
    // financial year keeps the user in the box.
    keys_->setValidator(date_, [this] { return !common::IsDateOutsideFinYear(date_); });
    keys_->onKey(numberBox_, Qt::Key_F2, [this] { ListReminderMessages(); });
    // Esc takes the short way out of the number box. The number is checked first, and a refused
    // one leaves the focus where it is. After that a message that is empty or only blanks leads to
    // Reject, since there is nothing to save, and one with words leads to Accept.
    keys_->onKey(numberBox_, Qt::Key_Escape, [this] {
        if (!number_->leaveCheck())
            return;
        if (message_->toPlainText().trimmed().isEmpty())
            buttons_.reject->setFocus(Qt::OtherFocusReason);
        else
            buttons_.accept->setFocus(Qt::OtherFocusReason);
    });
    // Enter has two meanings here: with no type yet, blanks counting as none, it opens the list,
    // and with a type it goes on to the message.
    keys_->onKey(type_, Qt::Key_Return, [this] {
        if (type_->text().trimmed().isEmpty())
            pickType();
        else
            message_->setFocus(Qt::OtherFocusReason);
    });
    keys_->setLookup(type_, [this] { pickType(); });
    setTabOrder(numberBox_, date_);
    setTabOrder(date_, type_);
    setTabOrder(type_, message_);
    setTabOrder(message_, buttons_.accept);
    setTabOrder(buttons_.accept, buttons_.remove);
    setTabOrder(buttons_.remove, buttons_.reject);

    connect(buttons_.accept, &QPushButton::clicked, this, &FrmRMSG::SaveReminderMessage);
    // Rights and the first question come from deleteConfirmed; DeleteReminderMessage then asks
    // once more before it touches the database.
    connect(buttons_.remove, &QPushButton::clicked, this, [this] {
        if (parts::deleteConfirmed(menuKey()))
            DeleteReminderMessage();
    });
    connect(buttons_.reject, &QPushButton::clicked, this, [this] {
        if (!parts::areYouSure(QStringLiteral("Reject")))
            return;
        // Inside ShowReminderWindow the form is a child of the modal host, and closing only the
        // form would leave an empty host running, so the top window is closed. Standing alone, the
        // form is its own window and closes itself.
        if (QWidget *w = window(); w != this)
            w->close();
        else
            close();
    });

    parts::paintCurrentCellOnEnter(list_.grid);
    list_.grid->setFocusPolicy(Qt::ClickFocus);
    common::AttachPickGrid(list_.grid, numberBox_, list_.search, list_.frame);
    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    number_->offerNextNumber();
    // With no number in the box there is nothing to look up, yet the mode, the stamp and the
    // rights still have to be set, so the empty form is shown from here.
    if (numberBox_->text().isEmpty())
        ShowReminderMessage();
    date_->setFocus(Qt::OtherFocusReason);
}

void FrmRMSG::pickType()
{
    // The picked word goes into type_, and message_ is handed over as the box that follows it.
    picklists::ShowFixedChoiceList(type_, reminderTypeWords(), QStringLiteral("MESSAGE TYPE"), message_);
}

// Empties the fields before it reads, so a number without a record leaves a blank form in New mode
// and nothing of the message shown before.
void FrmRMSG::ShowReminderMessage()
{
    message_->clear();
    type_->clear();
    // The mask comes off while the date is emptied and goes back on before a stored date is put
    // in.
    date_->setMask(QString());
    date_->setText(QString());
    date_->setMask(QString::fromLatin1(ui::MaskedDateEdit::DateMask));
    std::optional<ReminderRecord> r = common::readOrNone(findReminder, numberBox_->text());
    ui::setEntryMode(mode_, r.has_value() ? ui::EntryMode::Stored : ui::EntryMode::New, buttons_.accept);
    // This must follow the record on screen. A stamp left over from an earlier number would be
    // handed on with the wrong message at the next save or delete.
    shownStamp_ = r ? std::optional<qint64>(r->stamp) : std::nullopt;
    // Stands before the early return so that new and stored messages both get the rights applied,
    // and after setEntryMode, which works on the Accept button.
    users::ApplyRightsToFormControls(this);
    if (!r)
        return;
    // A record without a date keeps the empty masked box; its type and message are still shown.
    if (!r->date.isNull())
        date_->setText(r->date.toString());
    type_->setText(r->typeWord);
    message_->setPlainText(r->message);
}

void FrmRMSG::ListReminderMessages()
{
    std::vector<QStringList> cells;
    for (const ReminderRow &r : common::listOrNone(listReminders))
        cells.push_back({r.number, r.date, r.message});
    // The columns take 700 + 1100 + 3000 = 4800 of the grid's 4935.
    parts::fillList(list_.grid, list_.search, {{"No.", 700}, {"Date", 1100}, {"Message", 3000}}, cells);
    list_.frame->show();
    list_.frame->raise();
    parts::paintCurrentCell(list_.grid, parts::kCellOrange);
    list_.grid->setFocus(Qt::OtherFocusReason);
}

// Turns the field named by a failed check into a box of this form. State stands for the type and
// Reason for the message; a field without a box here leaves the focus alone.
void FrmRMSG::focusField(EntryField f)
{
    switch (f) {
    case EntryField::Code: numberBox_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::FromDate: date_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::State: type_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Reason: message_->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
}

// Reads the boxes once, so the check and the save work on the same values. The steps handed to
// runEntrySave refer to these locals and are valid only until this method returns.
void FrmRMSG::SaveReminderMessage()
{
    auto &cnn = common::Cnn();
    const QString number = numberBox_->text();
    const QString date = date_->Text();
    const QString type = type_->text();
    const QString message = message_->toPlainText();
    // Kept apart from mode_ because showing a record after the save sets mode_ again, while the
    // saved step must still know what was saved.
    const bool isNew = mode_ == ui::EntryMode::New;
    const auto focus = [this](EntryField f) { focusField(f); };
    const QString notSaved = QStringLiteral("Reminder Message Not Saved ???");
    parts::runEntrySave({
        .menuKey = menuKey(),
        .mode = mode_,
        .check = [&]() -> std::optional<parts::SaveStop> {
            // A new message's number must be this desktop's: one another desktop holds is
            // refused (the number box says so itself).
            if (isNew && masters::parseMasterCode(number)
                && !number_->holdTypedNumberOrSay(parts::RecordNumberBox::HoldAt::Accept))
                return parts::SaveStop{
                    {}, parts::SaveStop::Icon::Information, [this] { focusField(EntryField::Code); }};
            return parts::checkStop(checkReminder(cnn, number, date, type, message, isNew), focus);
        },
        .save =
            [&] {
                // A new message is saved with no stamp, a stored one with the stamp it was shown
                // with. The stamp is read for saveReminder before keepingStamp gets shownStamp_ to
                // update.
                return parts::outcomeStop(
                    masters::keepingStamp(
                        saveReminder(cnn, number, date, type, message, isNew, isNew ? std::nullopt : shownStamp_),
                        shownStamp_),
                    notSaved, focus);
            },
        .saved =
            [&] {
                // After a new message the form moves on to the next number; after a change the
                // same message is read again, which also renews its stamp.
                if (isNew)
                    number_->offerNextNumber();
                else
                    ShowReminderMessage();
                numberBox_->setFocus(Qt::OtherFocusReason);
            },
        .notSaved = notSaved,
        .quietWithoutWords = true,
    });
}

void FrmRMSG::DeleteReminderMessage()
{
    // The second question of a delete.
    if (!parts::areYouSure(QStringLiteral("Delete")))
        return;
    // The stamp goes along so that the delete is tied to the message as it was shown. If it does
    // not go through, the form is left as it stands.
    const auto out = deleteReminder(common::Cnn(), numberBox_->text(), shownStamp_);
    if (!parts::deleteWentThrough(out, numberBox_, QStringLiteral("Reminder Message Not Deleted ???")))
        return;
    number_->retype();
    numberBox_->setFocus(Qt::OtherFocusReason);
}

// Passes the closing on to the number box. It is reached from closeEvent when the form is its own
// window and from the host's callback when it is not, because Qt sends no close event to a child
// of the window being closed.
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
    // The host lives on the stack and owns the form, so both are gone when exec returns, and the
    // callback's form pointer stays valid while the host runs.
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
    // The dialog and the grid's cells, fixed rows and empty area share one colour, so the pop-up
    // looks like a single board.
    pal.setColor(QPalette::Window, QColor(64, 64, 0));
    setPalette(pal);
    setAutoFillBackground(true);
    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 0, 60, 10635, 8835);
    QFont f(QStringLiteral("Courier New"));
    // Where Courier New is not installed, the hint makes Qt choose another fixed-width font.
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
    // Accepting the event without calling QDialog keeps its own key handling out.
    event->accept(); // no other key closes the window
}

void ShowTodaysReminders(QWidget *parent)
{
    std::vector<ReminderRow> rows;
    // A failed read counts as no reminders: the caller goes on without a message or a window.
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
    // Two heading rows come on top of the reminders: three reminders give five rows, with 0 and 1
    // fixed and the reminders in 2 to 4.
    g->setRows(int(rows.size()) + 2);
    g->setFixedRows(2);
    g->setFixedCols(0);
    g->setColWidth(0, 2000);
    g->setColWidth(1, 8350);
    // The banner is put into both columns because merging joins neighbouring cells with equal
    // text; different words would leave two cells.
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
    // Merging is switched on for the banner row alone and applied last, when the texts it compares
    // are in place.
    g->setMergeCells(1);
    g->setMergeRow(0, true);
    g->applyMerges();
    w.exec();
}

} // namespace raridi::messages
