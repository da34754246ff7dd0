#include "library/FrmLibraryMem.h"

#include "common/AmountEntry.h"
#include "common/FocusHighlight.h"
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

FrmLibraryMem::FrmLibraryMem(const QString &admissionNo, QWidget *parent)
    : parts::ModalWindow(QStringLiteral("FrmLibraryMem"), parent), student_(admissionNo.trimmed())
{
    build();
}

void FrmLibraryMem::build()
{
    form_ = new QWidget(this);
    const int width = 6600;
    parts::steelBlueFormWithHeader(form_, QStringLiteral("LibraryMemForm"), QString(),
                                   QStringLiteral("Library Member Master"), width, 3900);

    auto *frame1 = parts::frame(form_, QStringLiteral("Frame1"), QString());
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
    text1_ = parts::entryBox(frame1, QStringLiteral("Text1"));
    parts::placeTw(text1_, 1500, 300, 1200, 315);
    text1_->setToolTip(parts::numberBoxToolTip());
    lab("IssueDate", 150, 750);
    mask1_ = dateBox("MaskEdBox1", 1500, 750);
    mask1_->setToolTip(parts::serviceStartToolTip());
    lab("Valid UpTo", 3300, 750);
    mask2_ = dateBox("MaskEdBox2", 4650, 750);
    lab("Fee Charge", 150, 1200);
    text3_ = parts::entryBox(frame1, QStringLiteral("Text3"));
    text3_->setAlignment(Qt::AlignRight);
    parts::placeTw(text3_, 1500, 1200, 1500, 315);
    lab("For Period", 3300, 1200);
    text7_ = parts::entryBox(frame1, QStringLiteral("Text7"));
    text7_->setAlignment(Qt::AlignRight);
    parts::placeTw(text7_, 4650, 1200, 500, 315);
    combo1_ = new QComboBox(frame1);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    combo1_->addItems({QStringLiteral("Year"), QStringLiteral("Month"), QStringLiteral("Day")});
    combo1_->setCurrentIndex(-1);
    parts::placeTw(combo1_, 5200, 1200, 1150, 315);
    mask3_ = dateBox("MaskEdBox3", 4650, 300);
    mask3_->hide();
    parts::hiddenBoxes(form_, {{&text2_, "Text2"}, {&text4_, "Text4"}, {&text5_, "Text5"}});
    check2_ = parts::hiddenCheck(form_, QStringLiteral("Check2"));

    auto *frame2 = parts::frame(form_, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 2700, width - 120, 900);
    command2_ = parts::button(frame2, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    command3_ = parts::button(frame2, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    command4_ = parts::button(frame2, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    const int bw = 1635, gap = (width - 120 - 3 * bw) / 4;
    int x = gap;
    for (QPushButton *b : {command2_, command3_, command4_}) {
        parts::placeTw(b, x, 300, bw, 375);
        x += bw + gap;
    }
    users::registerButtonRole(command2_, users::Role::Save);
    users::registerButtonRole(command3_, users::Role::Delete);

    number_ = new parts::RecordNumberBox(form_, text1_, text5_, check2_, QStringLiteral("Cardno"), QStringLiteral("Library"));
    number_->heldPrefix = QStringLiteral("Lib Card No ");
    number_->onShow = [this] { ShowLibraryCard(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(form_); };

    keys_ = new ui::KeyRouter(form_);
    keys_->setFields({text1_, mask1_, mask2_, text3_, text7_, combo1_, command2_, command3_, command4_});
    keys_->setButtons({command2_, command3_, command4_}, mask1_);
    keys_->setCausesValidation(command4_, false);
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->setValidator(combo1_, [this] { return periodTypeMatches(); });
    text1_->setFocusPolicy(Qt::ClickFocus);

    connect(text7_, &QLineEdit::textChanged, this, [this] { ComputeCardNextFeeDate(); });
    connect(mask1_, &QLineEdit::textChanged, this, [this] { ComputeCardNextFeeDate(); });
    connect(combo1_, &QComboBox::currentTextChanged, this, [this] { ComputeCardNextFeeDate(); });
    // The fee: a valid amount is shown with two decimals as the box is left; anything
    // else is refused there with the fee's own message and stays as typed.
    connect(text3_, &QLineEdit::editingFinished, this, [this] {
        if (const auto m = common::readAmount(text3_->text()))
            text3_->setText(m->toString());
    });
    keys_->setValidator(text3_, [this] { return common::acceptAmountBox(text3_, QString::fromUtf8(kBadFeeMessage)); });
    connect(command2_, &QPushButton::clicked, this, &FrmLibraryMem::SaveLibraryCard);
    connect(command3_, &QPushButton::clicked, this, [this] {
        if (parts::deleteConfirmed(QString::fromLatin1(kAdmissionMenuKey)))
            DeleteLibraryCard();
    });
    connect(command4_, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Reject")))
            reject();
    });
    common::attachFocusHighlight(form_);
    setForm(form_, [this] { number_->windowClosing(); });
    users::ApplyFormRights(form_, QString::fromLatin1(kAdmissionMenuKey));

    std::optional<LibraryCard> card;
    try {
        card = findStudentLibraryCard(common::Cnn(), qint64(db::val(student_)));
    } catch (const std::exception &) {
    }
    if (card)
        text1_->setText(QString::number(card->cardNo));
    else
        number_->offerNextNumber();
    mask1_->setFocus(Qt::OtherFocusReason);
}

void FrmLibraryMem::ShowLibraryCard()
{
    const QSignalBlocker quiet7(text7_);
    text7_->clear();
    text2_->clear();
    text4_->clear();
    text3_->clear();
    {
        const QSignalBlocker quiet(combo1_);
        combo1_->setCurrentIndex(-1);
        combo1_->setEditText(QString());
    }
    mask1_->setText(Date::today().toString());
    mask2_->setText(Date::today().toString());
    mask3_->setText(QString());
    ui::setEntryMode(mode_, ui::EntryMode::New, command2_);
    std::optional<LibraryCard> card;
    try {
        if (const auto number = masters::parseMasterCode(text1_->text()))
            card = findLibraryCard(common::Cnn(), *number);
    } catch (const std::exception &) {
    }
    if (!card || card->admissionNo <= 0) {
        // A number without a card is a new card of the student the window serves.
        text2_->setText(student_);
        return;
    }
    const QSignalBlocker quietMask(mask1_);
    ui::setEntryMode(mode_, ui::EntryMode::Stored, command2_);
    if (!card->issueDate.isNull())
        mask1_->setText(card->issueDate.toString());
    if (!card->validUpto.isNull())
        mask2_->setText(card->validUpto.toString());
    if (!card->dueDate.isNull())
        mask3_->setText(card->dueDate.toString());
    text2_->setText(QString::number(card->admissionNo));
    text3_->setText(card->fee.toString());
    text7_->setText(QString::number(card->feeForPeriod));
    const QString word = periodWord(card->periodType);
    const QSignalBlocker quiet(combo1_);
    combo1_->setCurrentIndex(combo1_->findText(word));
    if (!word.isEmpty())
        text4_->setText(QString::number(combo1_->currentIndex() + 1));
}

void FrmLibraryMem::ComputeCardNextFeeDate()
{
    const Date next = nextFeeDate(Date::tryParse(mask1_->Text()).value_or(Date()), int(common::shownCount(text7_->text())),
                                  combo1_->currentText());
    // Another period word leaves the date alone; an invalid issue date empties it.
    if (!periodCode(combo1_->currentText()).isEmpty())
        mask3_->setText(next.toString());
}

bool FrmLibraryMem::periodTypeMatches()
{
    const QString t = combo1_->currentText().trimmed();
    if (t.isEmpty())
        return true;
    const int i = combo1_->findText(t, Qt::MatchFixedString);
    if (i < 0) {
        text4_->clear();
        return false;
    }
    text4_->setText(QString::number(i + 1));
    return true;
}

void FrmLibraryMem::focusField(CardField f)
{
    QWidget *w = nullptr;
    switch (f) {
    case CardField::Number: w = text1_; break;
    case CardField::IssueDate: w = mask1_; break;
    case CardField::ValidUpto: w = mask2_; break;
    case CardField::Fee: w = text3_; break;
    case CardField::Units: w = text7_; break;
    case CardField::Period: w = combo1_; break;
    case CardField::None: break;
    }
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

void FrmLibraryMem::SaveLibraryCard()
{
    const bool isNew = mode_ == ui::EntryMode::New;
    CardEntry e{text1_->text(), text2_->text(), mask1_->Text(), mask2_->Text(), mask3_->Text(),
                text3_->text(), text7_->text(), combo1_->currentText()};
    const auto stop = [this](const CardRefusal &r) {
        const auto icon = r.information ? parts::SaveStop::Icon::Information : parts::SaveStop::Icon::Warning;
        return parts::SaveStop{r.message, icon, [this, f = r.focus] { focusField(f); }};
    };
    parts::runEntrySave({
        .menuKey = QString::fromLatin1(kAdmissionMenuKey),
        .mode = mode_,
        .check = [&]() -> std::optional<parts::SaveStop> {
            if (auto r = checkLibraryCard(common::Cnn(), e, isNew))
                return stop(*r);
            if (isNew) {
                QString holder;
                if (!number_->holdTypedNumber(&holder) && !holder.isEmpty())
                    return stop({QStringLiteral("Lib Card No %1 Reserved By %2").arg(text1_->text().trimmed(), holder),
                                 CardField::Number, true});
            }
            return std::nullopt;
        },
        .save = [&]() -> std::optional<parts::SaveStop> {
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

void FrmLibraryMem::DeleteLibraryCard()
{
    const masters::DeleteOutcome out = deleteLibraryCard(common::Cnn(), text1_->text());
    if (!parts::deleteWentThrough(out, text1_, QStringLiteral("Library Member Not Deleted ???")))
        return;
    number_->retype();
    text1_->setFocus(Qt::OtherFocusReason);
}

students::ServiceRecord OpenStudentLibraryCard(const QString &admissionNo, QWidget *parent)
{
    {
        FrmLibraryMem w(admissionNo, parent);
        w.exec();
    }
    try {
        if (auto card = findStudentLibraryCard(common::Cnn(), qint64(db::val(admissionNo))))
            return students::ServiceRecord{card->cardNo, card->fee};
    } catch (const std::exception &) {
    }
    return {};
}

} // namespace raridi::library
