/*
 * Runs the modal card window of one student, from building its controls to saving or deleting the
 * card. build ends by putting the student's card number, or the next free one, into the number
 * box, and number_ calls ShowLibraryCard to load what belongs to it. ShowLibraryCard sets mode_
 * and shownStamp_, and SaveLibraryCard and DeleteLibraryCard rely on both to tell a new card from
 * a stored one. Changes to the issue date, units or period recompute a hidden next fee date that
 * is saved with the card. OpenStudentLibraryCard wraps the window and reads the stored result once
 * it has closed.
 */
#include "library/FrmLibraryMem.h"

#include "common/NumberReservation.h"
#include "common/AmountEntry.h"
#include "common/FocusHighlight.h"
#include "common/ReadOrNone.h"
#include "masters/ScreenBuilders.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::library {

namespace parts = masters::parts;

// The trimmed admission number serves twice: build looks up the student's card with it, and
// ShowLibraryCard writes it into a new entry.
FrmLibraryMem::FrmLibraryMem(const QString &admissionNo, QWidget *parent)
    : parts::ModalWindow(QStringLiteral("FrmLibraryMem"), parent), student_(admissionNo.trimmed())
{
    build();
}

// The order matters here: controls come first, then number_ and keys_ that take pointers to them,
// then the signal connections and rights, and the card lookup last.
void FrmLibraryMem::build()
{
    auto *form = new QWidget(this);
    const int width = 6600;
    parts::steelBlueFormWithHeader(form, QStringLiteral("LibraryMemForm"), QString(),
                                   QStringLiteral("Library Member Master"), width, 3900);

    auto *frame1 = parts::frame(form, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 60, 840, width - 120, 1800);
    auto lab = [&](const char *caption, int left, int top) {
        parts::placeTw(parts::label(frame1, QString(), QString::fromLatin1(caption)), left, top, 1300, 315);
    };
    auto dateBox = [&](const char *name, int left, int top) {
        auto *m = new ui::MaskedDateEdit(frame1);
        m->setObjectName(QString::fromLatin1(name));
        parts::placeTw(m, left, top, 1500, 315);
        QPalette p = m->palette();
        p.setColor(QPalette::Base, ui::vbColor(parts::kEntryYellow));
        m->setPalette(p);
        return m;
    };
    lab("Lib. Card No.", 150, 300);
    cardNo_ = parts::entryBox(frame1, QStringLiteral("Text1"));
    parts::placeTw(cardNo_, 1500, 300, 1200, 315);
    cardNo_->setToolTip(parts::numberBoxToolTip());
    lab("IssueDate", 150, 750);
    dates_.issue = dateBox("MaskEdBox1", 1500, 750);
    dates_.issue->setToolTip(parts::serviceStartToolTip());
    lab("Valid UpTo", 3300, 750);
    dates_.validUpto = dateBox("MaskEdBox2", 4650, 750);
    lab("Fee Charge", 150, 1200);
    fee_.amount = parts::entryBox(frame1, QStringLiteral("Text3"));
    fee_.amount->setAlignment(Qt::AlignRight);
    parts::placeTw(fee_.amount, 1500, 1200, 1500, 315);
    lab("For Period", 3300, 1200);
    fee_.units = parts::entryBox(frame1, QStringLiteral("Text7"));
    fee_.units->setAlignment(Qt::AlignRight);
    parts::placeTw(fee_.units, 4650, 1200, 500, 315);
    fee_.period = new QComboBox(frame1);
    fee_.period->setObjectName(QStringLiteral("Combo1"));
    fee_.period->setEditable(true);
    // The position in this list is the period code less one: Year is 1, Month 2, Day 3. Reordering
    // the words would change the codes written to Text4.
    fee_.period->addItems({QStringLiteral("Year"), QStringLiteral("Month"), QStringLiteral("Day")});
    // Filling an empty combo box selects its first entry, so the choice is taken back to none.
    fee_.period->setCurrentIndex(-1);
    parts::placeTw(fee_.period, 5200, 1200, 1150, 315);
    // Hidden but in use: ComputeCardNextFeeDate and ShowLibraryCard write this date, and
    // SaveLibraryCard reads it into the entry.
    dates_.nextFee = dateBox("MaskEdBox3", 4650, 300);
    dates_.nextFee->hide();
    QLineEdit *heldBox = nullptr;
    // hiddenBoxes fills these pointers, so it has to run before number_ is given heldBox.
    parts::hiddenBoxes(form, {{&admissionNo_, "Text2"}, {&fee_.periodCode, "Text4"}, {&heldBox, "Text5"}});
    auto *typedFlag = parts::hiddenCheck(form, QStringLiteral("Check2"));

    auto *frame2 = parts::frame(form, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 2700, width - 120, 900);
    buttons_.accept = parts::button(frame2, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    buttons_.remove = parts::button(frame2, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    buttons_.reject = parts::button(frame2, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    // Three buttons leave four equal gaps. With width 6600 the frame is 6480 wide, the buttons
    // take 4905, and 1575 / 4 gives a gap of 393, so they start at 393, 2421 and 4449.
    const int bw = 1635, gap = (width - 120 - 3 * bw) / 4;
    int x = gap;
    for (QPushButton *b : {buttons_.accept, buttons_.remove, buttons_.reject}) {
        parts::placeTw(b, x, 300, bw, 375);
        x += bw + gap;
    }
    users::registerButtonRole(buttons_.accept, users::Role::Save);
    users::registerButtonRole(buttons_.remove, users::Role::Delete);

    number_ = new parts::RecordNumberBox(form, cardNo_, heldBox, typedFlag, QStringLiteral("Cardno"),
                                         QStringLiteral("Library"));
    number_->heldPrefix = QStringLiteral("Lib Card No ");
    // Loading hangs on this hook, so a number that is shown again refreshes the fields, the mode
    // and the stamp together.
    number_->onShow = [this] { ShowLibraryCard(); };
    number_->afterKey = [form] { users::ApplyRightsToFormControls(form); };

    keys_ = new ui::KeyRouter(form);
    keys_->setFields({cardNo_, dates_.issue, dates_.validUpto, fee_.amount, fee_.units, fee_.period, buttons_.accept,
                      buttons_.remove, buttons_.reject});
    keys_->setButtons({buttons_.accept, buttons_.remove, buttons_.reject}, dates_.issue);
    // Reject is exempt from the field checks, so a half-typed amount or unknown period does not
    // keep the user from leaving.
    keys_->setCausesValidation(buttons_.reject, false);
    keys_->setValidator(cardNo_, [this] { return number_->leaveCheck(); });
    keys_->setValidator(fee_.period, [this] { return periodTypeMatches(); });
    // Tab passes over the card number; a click or a setFocus call still reaches it.
    cardNo_->setFocusPolicy(Qt::ClickFocus);

    // textChanged also fires when code sets the text, not only on typing. That is why
    // ShowLibraryCard blocks signals while it fills these boxes.
    connect(fee_.units, &QLineEdit::textChanged, this, [this] { ComputeCardNextFeeDate(); });
    connect(dates_.issue, &QLineEdit::textChanged, this, [this] { ComputeCardNextFeeDate(); });
    connect(fee_.period, &QComboBox::currentTextChanged, this, [this] { ComputeCardNextFeeDate(); });
    // The fee: a valid amount is shown with two decimals as the box is left; anything
    // else is refused there with the fee's own message and stays as typed.
    connect(fee_.amount, &QLineEdit::editingFinished, this, [this] {
        if (const auto m = common::readAmount(fee_.amount->text()))
            fee_.amount->setText(m->toString());
    });
    keys_->setValidator(fee_.amount,
                        [this] { return common::acceptAmountBox(fee_.amount, QStringLiteral("Fee Charge"), QString::fromUtf8(kBadFeeMessage)); });
    connect(buttons_.accept, &QPushButton::clicked, this, &FrmLibraryMem::SaveLibraryCard);
    connect(buttons_.remove, &QPushButton::clicked, this, [this] {
        if (parts::deleteConfirmed(QString::fromLatin1(kAdmissionMenuKey)))
            DeleteLibraryCard();
    });
    connect(buttons_.reject, &QPushButton::clicked, this, [this] { parts::closeConfirmed([this] { reject(); }); });
    common::attachFocusHighlight(form);
    // The callback tells number_ that the window is closing, which ends its hold on the card
    // number.
    setForm(form, [this] { number_->windowClosing(); });
    users::ApplyFormRights(form, QString::fromLatin1(kAdmissionMenuKey));

    // Done after the hooks and connections above, so a load started by the number finds them in
    // place.
    std::optional<LibraryCard> card = common::readOrNone(findStudentLibraryCard, qint64(db::val(student_)));
    if (card)
        cardNo_->setText(QString::number(card->cardNo));
    else
        number_->offerNextNumber();
    dates_.issue->setFocus(Qt::OtherFocusReason);
}

// Resets the window to a blank new card dated today, then overlays the stored card if the number
// has one. An unreadable number finds no card and so stays a new entry.
void FrmLibraryMem::ShowLibraryCard()
{
    // This blocker lasts until the method returns. It also covers the later setText of the units,
    // which would otherwise recompute the next fee date over the stored one.
    const QSignalBlocker quiet7(fee_.units);
    fee_.units->clear();
    admissionNo_->clear();
    fee_.periodCode->clear();
    fee_.amount->clear();
    {
        const QSignalBlocker quiet(fee_.period);
        fee_.period->setCurrentIndex(-1);
        fee_.period->setEditText(QString());
    }
    dates_.issue->setText(Date::today().toString());
    dates_.validUpto->setText(Date::today().toString());
    // Emptied after the issue date is set, because that change still runs ComputeCardNextFeeDate.
    dates_.nextFee->setText(QString());
    ui::setEntryMode(mode_, ui::EntryMode::New, buttons_.accept);
    std::optional<LibraryCard> card;
    common::readOrNone([&](db::Connection &cnn) {
        if (const auto number = masters::parseMasterCode(cardNo_->text()))
            card = findLibraryCard(cnn, *number);
    });
    // The stamp belongs to the card as loaded here and goes back with a save or delete of a stored
    // card.
    shownStamp_ = card ? card->stamp : 0;
    if (!card || card->admissionNo <= 0) {
        // A number without a card is a new card of the student the window serves.
        admissionNo_->setText(student_);
        return;
    }
    // From here the issue date is filled silently, so the stored next fee date is shown as it was
    // saved and not recalculated.
    const QSignalBlocker quietMask(dates_.issue);
    ui::setEntryMode(mode_, ui::EntryMode::Stored, buttons_.accept);
    // A stored card without an issue date keeps today's date from the reset above; the valid-upto
    // date works the same way, while a missing next fee date stays empty.
    if (!card->issueDate.isNull())
        dates_.issue->setText(card->issueDate.toString());
    if (!card->validUpto.isNull())
        dates_.validUpto->setText(card->validUpto.toString());
    if (!card->dueDate.isNull())
        dates_.nextFee->setText(card->dueDate.toString());
    admissionNo_->setText(QString::number(card->admissionNo));
    fee_.amount->setText(card->fee.toString());
    fee_.units->setText(QString::number(card->feeForPeriod));
    const QString word = periodWord(card->periodType);
    const QSignalBlocker quiet(fee_.period);
    // A word that is not in the list gives index -1, which shows no choice. For "Month" the index
    // is 1 and the hidden code becomes 2.
    fee_.period->setCurrentIndex(fee_.period->findText(word));
    if (!word.isEmpty())
        fee_.periodCode->setText(QString::number(fee_.period->currentIndex() + 1));
}

// Recomputes the hidden next fee date from the three boxes. An unreadable issue date is passed on
// as a null date.
void FrmLibraryMem::ComputeCardNextFeeDate()
{
    const Date next = nextFeeDate(Date::tryParse(dates_.issue->Text()).value_or(Date()),
                                  int(common::shownCount(fee_.units->text())), fee_.period->currentText());
    // Another period word leaves the date alone; an invalid issue date empties it.
    if (!periodCode(fee_.period->currentText()).isEmpty())
        dates_.nextFee->setText(next.toString());
}

// Validator of the period box, which is editable and so can hold any text. It keeps the hidden
// code in step with the word: an empty box passes and leaves the code as it is, an unknown word
// clears the code and fails.
bool FrmLibraryMem::periodTypeMatches()
{
    const QString t = fee_.period->currentText().trimmed();
    if (t.isEmpty())
        return true;
    // MatchFixedString ignores case, so a typed "month" matches "Month" at index 1 and gives code
    // 2.
    const int i = fee_.period->findText(t, Qt::MatchFixedString);
    if (i < 0) {
        fee_.periodCode->clear();
        return false;
    }
    fee_.periodCode->setText(QString::number(i + 1));
    return true;
}

// Turns the field named by a refusal into its widget. CardField::None leaves the focus where it
// is, and a new CardField value needs its own case here.
void FrmLibraryMem::focusField(CardField f)
{
    QWidget *w = nullptr;
    switch (f) {
    case CardField::Number: w = cardNo_; break;
    case CardField::IssueDate: w = dates_.issue; break;
    case CardField::ValidUpto: w = dates_.validUpto; break;
    case CardField::Fee: w = fee_.amount; break;
    case CardField::Units: w = fee_.units; break;
    case CardField::Period: w = fee_.period; break;
    case CardField::None: break;
    }
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

// Takes one snapshot of the boxes and passes it to both the check and the save. The steps capture
// that snapshot by reference, so they are valid only while this method runs.
void FrmLibraryMem::SaveLibraryCard()
{
    const bool isNew = mode_ == ui::EntryMode::New;
    CardEntry e{cardNo_->text(),        admissionNo_->text(), dates_.issue->Text(), dates_.validUpto->Text(),
                dates_.nextFee->Text(), fee_.amount->text(),  fee_.units->text(),   fee_.period->currentText()};
    // Only a stored card sends its stamp; a new one has no earlier state to compare with.
    if (!isNew)
        e.stamp = shownStamp_;
    // The field is copied into the callback because the refusal itself may be gone by the time the
    // focus is moved.
    const auto stop = [this](const CardRefusal &r) {
        const auto icon = r.information ? parts::SaveStop::Icon::Information : parts::SaveStop::Icon::Warning;
        return parts::SaveStop{r.message, icon, [this, f = r.focus] { focusField(f); }};
    };
    parts::runEntrySave({
        .menuKey = QString::fromLatin1(kAdmissionMenuKey),
        .mode = mode_,
        .check = [&]() -> std::optional<parts::SaveStop> {
            // The entry is checked before the number is held, so a refused entry reserves nothing.
            if (auto r = checkLibraryCard(common::Cnn(), e, isNew))
                return stop(*r);
            if (isNew) {
                QString holder;
                // Only a failed hold that names a holder stops the save here; without a name the
                // step passes and saveLibraryCard decides.
                if (!number_->holdTypedNumber(&holder) && !holder.isEmpty())
                    return stop({common::reservationRefusal(QStringLiteral("Lib Card No "), cardNo_->text().trimmed(), holder),
                                 CardField::Number, true});
            }
            return std::nullopt;
        },
        .save = [&]() -> std::optional<parts::SaveStop> {
            // A refusal brings its own message and field to focus, while a failure shows the error
            // text and moves no focus.
            const CardSaveOutcome out = saveLibraryCard(common::Cnn(), e, isNew);
            if (out.status == CardSaveOutcome::Refused)
                return stop(out.refusal);
            if (out.status == CardSaveOutcome::Failed)
                return parts::SaveStop{QStringLiteral("Library Member Not Saved: %1 ???").arg(out.error),
                                       parts::SaveStop::Icon::Warning, {}};
            return std::nullopt;
        },
        .saved = [this] { accept(); },
        .notSaved = QStringLiteral("Library Member Not Saved ???"),
    });
}

// The stamp is passed only for a stored card; for a new entry the argument is empty. Unlike a
// save, a delete does not close the window.
void FrmLibraryMem::DeleteLibraryCard()
{
    const std::optional<qint64> shown = mode_ == ui::EntryMode::Stored ? std::optional<qint64>(shownStamp_) : std::nullopt;
    const masters::DeleteOutcome out = deleteLibraryCard(common::Cnn(), cardNo_->text(), shown);
    if (!parts::deleteWentThrough(out, cardNo_, QStringLiteral("Library Member Not Deleted ???")))
        return;
    number_->retype();
    cardNo_->setFocus(Qt::OtherFocusReason);
}

students::ServiceRecord OpenStudentLibraryCard(const QString &admissionNo, QWidget *parent)
{
    {
        // The inner block destroys the window before the card is read again.
        FrmLibraryMem w(admissionNo, parent);
        w.exec();
    }
    // The result comes from storage and not from the window, so it is right whether the user
    // saved, deleted or rejected.
    if (auto card = common::readOrNone(findStudentLibraryCard, qint64(db::val(admissionNo))))
        return students::ServiceRecord{card->cardNo, card->fee};
    return {};
}

} // namespace raridi::library
