/*
 * Lets the user look up, enter, change and delete numbered periods of days in one window. The
 * number box drives it: its onShow callback runs ShowHoliday, which fills the fields and sets
 * mode_ and shownStamp_ together. SaveHoliday and DeleteHoliday later work from those two, so they
 * act on the record as it was shown. The two date boxes feed CountHolidayDays on each change of
 * text and are checked by validators in the key router. After a save or delete that went through,
 * the window moves on to the next number.
 */
#include "masters/FrmSholidays.h"

#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/PickGrid.h"
#include "common/ReadOrNone.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/ScreenBuilders.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::masters {

namespace {
// The list of holidays over the fields, as F2 in the number box shows it.
constexpr parts::ListPlace kListPlace{60, 840, 5355, 2955, 2420, 2650};
} // namespace

FrmSholidays::FrmSholidays(QWidget *parent) : QWidget(parent)
{
    build();
}

// The order matters: the boxes come first, then the number box, the keys and the signals, and a
// number is offered last. Offering one can lead through onShow to ShowHoliday, which writes to the
// date, reason and total boxes and would meet null pointers if they were not made yet.
void FrmSholidays::build()
{
    const int width = 5535;
    header_ = parts::steelBlueFormWithHeader(this, QStringLiteral("FrmSholidays"), QStringLiteral("  Raridi Holidays"),
                                             QStringLiteral("Raridi Holidays"), width, 4260);

    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 60, 840, 5415, 2295);
    const char *captions[5] = {"No.", "Reason", "From Date", "To Date", "Total Days"};
    // Paired with the captions by index, not by position on screen: "Reason" is second in the list
    // but stands lowest, at 1860, below "Total Days" at 1470.
    const int tops[5] = {240, 1860, 660, 1080, 1470};
    for (int i = 0; i < 5; ++i) {
        auto *l = parts::label(frame1, QStringLiteral("Label14_%1").arg(i), QString::fromLatin1(captions[i]));
        parts::placeTw(l, 150, tops[i], 1200, 315);
    }
    text1_ = parts::entryBox(frame1, QStringLiteral("Text1"));
    parts::placeTw(text1_, 1440, 240, 1200, 315);
    mask1_ = new ui::MaskedDateEdit(frame1);
    mask1_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(mask1_, 1440, 660, 1500, 315);
    mask2_ = new ui::MaskedDateEdit(frame1);
    mask2_->setObjectName(QStringLiteral("MaskEdBox2"));
    parts::placeTw(mask2_, 1440, 1080, 1500, 315);
    for (QLineEdit *m : {static_cast<QLineEdit *>(mask1_), static_cast<QLineEdit *>(mask2_)}) {
        QPalette p = m->palette();
        p.setColor(QPalette::Base, ui::vbColor(parts::kEntryYellow));
        m->setPalette(p);
    }
    text3_ = parts::entryBox(frame1, QStringLiteral("Text3"), 30);
    // Read-only stops typing alone; setText from CountHolidayDays and ShowHoliday still fills the
    // box.
    text3_->setReadOnly(true);
    parts::placeTw(text3_, 1440, 1470, 900, 315);
    text2_ = parts::entryBox(frame1, QStringLiteral("Text2"), 30);
    parts::placeTw(text2_, 1440, 1860, 3810, 315);
    parts::upperCaseTyping(text2_);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 3180, 5415, 915);
    buttons_ = parts::entryButtons(frame2, 330, 1575, 180);
    list_ = parts::listFrame(this, false, kListPlace);
    parts::placeList(list_.frame, list_.grid, list_.search, kListPlace);

    text4_ = parts::hiddenBox(this, QStringLiteral("Text4"));

    users::registerButtonRole(buttons_.accept, users::Role::Save);
    users::registerButtonRole(buttons_.remove, users::Role::Delete);

    // The null pointer stands where ListedMasterForm passes its hidden check box; this window has
    // none.
    number_ = new parts::RecordNumberBox(this, text1_, text4_, nullptr, QStringLiteral("Sno"), QStringLiteral("Holiday"));
    number_->onShow = [this] { ShowHoliday(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    // The fields follow the rows from top to bottom (240, 660, 1080, 1470, 1860), so the reason
    // comes after the total.
    keys_->setFields({text1_, mask1_, mask2_, text3_, text2_, buttons_.accept, buttons_.remove, buttons_.reject});
    keys_->setButtons({buttons_.accept, buttons_.remove, buttons_.reject}, text1_);
    // Without this, a half-typed or refused date would be validated on the way to Reject and could
    // keep the user from leaving the window.
    keys_->setCausesValidation(buttons_.reject, false);
    // A validator answers true to let the focus go, hence the negation.
    keys_->setValidator(mask1_, [this] { return !common::IsDateOutsideFinYear(mask1_); });
    keys_->setValidator(mask2_, [this] { return toDateAcceptable(); });
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListHolidays(); });
    // Esc, wherever the focus is, asks Reject's question: the window has no other way
    // out from the keyboard (its frame takes neither Esc nor Enter).
    for (QWidget *w : std::initializer_list<QWidget *>{text1_, mask1_, mask2_, text3_, text2_, buttons_.accept, buttons_.remove,
                                                       buttons_.reject})
        keys_->onKey(w, Qt::Key_Escape, [this] { rejectClicked(); });
    attachNarrationNoteKeys(text2_, QStringLiteral("FrmSholidays"), QStringLiteral("Remarks"), QStringLiteral("Holiday"));

    // textChanged also fires for setText, so dates filled in by ShowHoliday are counted as well as
    // typed ones.
    connect(mask1_, &QLineEdit::textChanged, this, [this] { CountHolidayDays(); });
    connect(mask2_, &QLineEdit::textChanged, this, [this] { CountHolidayDays(); });
    connect(buttons_.accept, &QPushButton::clicked, this, &FrmSholidays::SaveHoliday);
    connect(buttons_.remove, &QPushButton::clicked, this, &FrmSholidays::deleteClicked);
    connect(buttons_.reject, &QPushButton::clicked, this, &FrmSholidays::rejectClicked);

    parts::paintCurrentCellOnEnter(list_.grid);
    // Tab passes the list by; it takes the focus from a click or from a setFocus call.
    list_.grid->setFocusPolicy(Qt::ClickFocus);
    common::AttachPickGrid(list_.grid, text1_, list_.search, list_.frame);

    common::attachFocusHighlight(this);

    // If no number was offered, the box is still empty and ShowHoliday is called directly, so that
    // the fields, mode_ and shownStamp_ are set either way.
    users::ApplyFormRights(this, QString::fromLatin1(kHolidaysMenuKey));
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        ShowHoliday();
}

// Empties a date box with its mask off, then puts the date mask back. Under an input mask a line
// edit keeps the mask's separators in its text, so an empty string alone would not leave it truly
// blank before the mask returns.
void FrmSholidays::clearDate(ui::MaskedDateEdit *box)
{
    box->setMask(QString());
    box->setText(QString());
    box->setMask(QString::fromLatin1(ui::MaskedDateEdit::DateMask));
}

// Runs while a date is still being typed. Until both dates are valid it returns early and the
// total stays as it was. The order of the dates is not looked at here; toDateAcceptable does that.
void FrmSholidays::CountHolidayDays()
{
    if (!mask1_->date().isValid() || !mask2_->date().isValid())
        return;
    text3_->setText(countHolidayDays(mask1_->Text(), mask2_->Text()));
}

// Equal dates pass, so a one-day period can be entered: 5 May to 5 May is accepted, 5 May to 4 May
// is refused with the message. A From Date that is not valid is refused here too, with the same
// message, while a To Date outside the year returns before it.
bool FrmSholidays::toDateAcceptable()
{
    if (common::IsDateOutsideFinYear(mask2_))
        return false;
    const QDate from = mask1_->date();
    const QDate to = mask2_->date();
    if (from.isValid() && to.isValid() && from <= to)
        return true;
    ui::Msg::information(QStringLiteral("To Date Must Be Greater Than From Date ???"));
    return false;
}

// Clears the fields before reading, so nothing of the record shown earlier remains when the number
// has none. In that case mode_ becomes New, the stamp is dropped and the fields stay empty.
void FrmSholidays::ShowHoliday()
{
    text2_->clear();
    text3_->clear();
    clearDate(mask1_);
    clearDate(mask2_);
    std::optional<HolidayRecord> h = common::readOrNone(findHoliday, text1_->text());
    mode_ = h ? ui::EntryMode::Stored : ui::EntryMode::New;
    shownStamp_ = h ? std::optional<qint64>(h->stamp) : std::nullopt;
    if (!h)
        return;
    if (!h->remarks.isEmpty())
        text2_->setText(h->remarks);
    if (!h->fromDate.isNull())
        mask1_->setText(h->fromDate.toString());
    if (!h->toDate.isNull())
        mask2_->setText(h->toDate.toString());
    // Set last on purpose: filling the dates above has already run CountHolidayDays, and the
    // stored total must replace that count. When no total is stored, the counted one stays.
    if (!h->totalDays.isEmpty())
        text3_->setText(h->totalDays);
}

void FrmSholidays::ListHolidays()
{
    std::vector<QStringList> cells;
    // The values must keep the order of the headings given to fillList below: number, reason,
    // from, to, days.
    for (const HolidayRow &r : common::listOrNone(listHolidays))
        cells.push_back({r.sno, r.remarks, r.fromDate, r.toDate, r.totalDays});
    parts::fillList(list_.grid, list_.search, {{"S.No.", 700}, {"Reason", 3000}, {"From Date", 1100}, {"To Date", 1100}, {"T.Days", 800}},
                    cells);
    parts::popUpList(list_.frame, list_.grid, list_.search, kListPlace, parts::ListCursor::AsFilled);
}

// Takes the cursor to the field a save step names; a field this window does not have leaves the
// focus where it is.
void FrmSholidays::focusField(EntryField f)
{
    switch (f) {
    case EntryField::Code: text1_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::FromDate: mask1_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::ToDate: mask2_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Reason: text2_->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
}

// Collects the entry once and hands runSave the steps to run. The lambdas capture these locals by
// reference, which holds because runSave is called before the method returns.
void FrmSholidays::SaveHoliday()
{
    auto &cnn = common::Cnn();
    const QString number = text1_->text();
    const QString from = mask1_->Text();
    const QString to = mask2_->Text();
    const QString reason = text2_->text();
    // The window's state, not the table's: a number shown as free is saved as a new
    // period or not at all.
    const bool isNew = mode_ == ui::EntryMode::New;
    // Written by the check step and read by the allowed step, so the right asked depends on the
    // check having run first. It follows the table, while isNew follows the window: a number found
    // stored asks for Modify, another for Save.
    bool exists = false;
    parts::SaveSteps steps;
    steps.check = [&] {
        exists = findHoliday(cnn, number).has_value();
        return checkHoliday(cnn, number, from, to, reason, isNew);
    };
    steps.allowed = [&] {
        return users::checkRight(QString::fromLatin1(kHolidaysMenuKey), exists ? users::Role::Modify : users::Role::Save);
    };
    steps.question = QStringLiteral("Accept");
    steps.save = [&] {
        // A new period has no stamp to compare, so none is passed. For a stored one the shown
        // stamp goes along, and keepingStamp updates it so that the next change or delete starts
        // from this save.
        return keepingStamp(saveHoliday(cnn, number, from, to, reason, isNew, isNew ? std::nullopt : shownStamp_),
                            shownStamp_);
    };
    steps.focus = [this](EntryField f) { focusField(f); };
    steps.notSaved = QStringLiteral("Holiday Not Saved ???");
    // Without a completed save the method ends here, and the fields keep what was typed.
    if (!parts::runSave(steps))
        return;
    // After a new period and after a change alike, a new number with empty fields.
    number_->offerNextNumber();
    text1_->setFocus(Qt::OtherFocusReason);
}

// The confirmation is here and not in DeleteHoliday, which asks nothing itself; another caller of
// that public method has to confirm first.
void FrmSholidays::deleteClicked()
{
    if (parts::deleteConfirmed(QString::fromLatin1(kHolidaysMenuKey)))
        DeleteHoliday();
}

void FrmSholidays::DeleteHoliday()
{
    // The stamp ties the delete to the record as shown or as last saved here. If it does not go
    // through, the number and the fields stay as they are.
    const DeleteOutcome out = deleteHoliday(common::Cnn(), text1_->text(), shownStamp_);
    if (!parts::deleteWentThrough(out, text1_, QStringLiteral("Holiday Not Deleted ???")))
        return;
    text1_->setText(QString());
    number_->offerNextNumber();
    text1_->setFocus(Qt::OtherFocusReason);
}

void FrmSholidays::rejectClicked()
{
    parts::closeConfirmed([this] { ui::ScreenRegistry::closeScreen(this); });
}

// Reached from the form's own closeEvent and from the callback given to the modal host, which is
// why it is public.
void FrmSholidays::windowClosing()
{
    number_->windowClosing();
}

void FrmSholidays::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

void FrmSholidays::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // focusWidget() is the child that last took the focus within this form, so the number box gets
    // it only when no field has been chosen yet; a later show keeps the user's place.
    if (!focusWidget())
        text1_->setFocus(Qt::OtherFocusReason);
}

void ShowHolidaysWindow(QWidget *parent)
{
    parts::ModalWindow host(QStringLiteral("FrmSholidaysWindow"), parent);
    // The form is a child of the host, which lives on the stack: both go when exec() has returned
    // and the function ends, so the pointer held by the closing callback stays valid as long as
    // the host.
    auto *form = new FrmSholidays(&host);
    host.setForm(form, [form] { form->windowClosing(); });
    host.exec();
}

} // namespace raridi::masters
