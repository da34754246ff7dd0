/*
 * Runs one window for entering, changing, printing and deleting notices of whichever type it was
 * last opened for. FrmNotice::OpenNotice puts the type's code, prefix and start number into hidden
 * boxes, which the later steps read back. A change of the number box moves this desktop's hold on
 * the number and then calls ShowNotice, which sets mode_ and shownStamp_. SaveNotice and
 * DeleteNotice depend on those two, so they must match the number on screen when either runs. The
 * hold is given up again when the window closes.
 */
#include "messages/FrmNotice.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/PrefixedNumberBox.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "masters/EntryDateBox.h"
#include "masters/MasterSaveStops.h"
#include "masters/MasterWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/PrefixedNumberOffer.h"
#include "masters/ScreenBuilders.h"
#include "messages/MessageWindowParts.h"
#include "messages/ModNotice.h"
#include "messages/ModNoticeType.h"
#include "output/ReportRunner.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace raridi::messages {

namespace parts = masters::parts;
using masters::EntryField;

namespace {
// The box starts 90 in from the frame's left edge and is 180 narrower than the frame, so both side
// margins are equal: a 9480 wide frame gets a 9300 wide box. The 240 at the top leaves room for
// the frame's caption. With a height of 680 the box ends at 920, inside the 1000 high Header and
// Footer frames.
QPlainTextEdit *textBox(QWidget *frame, const QString &name, int heightTw, int widthTw, int max)
{
    auto *box = letterBox(frame, name, max);
    parts::placeTw(box, 90, 240, widthTw - 180, heightTw);
    return box;
}

} // namespace

FrmNotice::FrmNotice(QWidget *parent) : QWidget(parent)
{
    const int width = 9600;
    const QString title = QStringLiteral("Raridi Notices / Certificates");
    auto header = parts::steelBlueFormWithHeader(this, QStringLiteral("FrmNotice"), title, title, width, 7900);
    title_ = header.title;
    parts::nameCaptionWords(header, QStringLiteral("Text3"), QStringLiteral("Text4"), QStringLiteral("Documents"));

    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 60, 840, width - 120, 1400);
    const char *captions[3] = {"Serial No.", "Serial Date", "Type"};
    // The labels become Label5 to Label7 at tops 180, 580 and 980. The three entry boxes below
    // repeat these tops by hand, so a change of the 400 step has to be made there as well.
    for (int i = 0; i < 3; ++i) {
        auto *l = parts::label(frame1, QStringLiteral("Label%1").arg(i + 5), QString::fromLatin1(captions[i]));
        parts::placeTw(l, 150, 180 + i * 400, 1300, 315);
    }
    number_.number = parts::entryBox(frame1, QStringLiteral("Text1"), 12);
    parts::placeTw(number_.number, 1500, 180, 1500, 315);
    date_ = parts::entryDateBox(frame1, QStringLiteral("MaskEdBox1"), 1500, 580, 1500);
    type_.name = parts::entryBox(frame1, QStringLiteral("Text5"), 50);
    parts::placeTw(type_.name, 1500, 980, 6000, 315);
    type_.name->setEnabled(false);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QStringLiteral(" Header "));
    parts::placeTw(frame2, 60, 2300, width - 120, 1000);
    letter_.header = textBox(frame2, QStringLiteral("Text7"), 680, width - 120, 255);
    auto *frame3 = parts::frame(this, QStringLiteral("Frame3"), QStringLiteral(" Matter "));
    parts::placeTw(frame3, 60, 3340, width - 120, 2400);
    letter_.matter = textBox(frame3, QStringLiteral("Text8"), 2080, width - 120, 0);
    letter_.matter->setToolTip(parts::numberBoxToolTip());
    auto *frame5 = parts::frame(this, QStringLiteral("Frame5"), QStringLiteral(" Footer "));
    parts::placeTw(frame5, 60, 5780, width - 120, 1000);
    letter_.footer = textBox(frame5, QStringLiteral("Text9"), 680, width - 120, 255);
    // Notes are kept by screen and box name, so other strings here would part the boxes from the
    // notes already stored under these. The names carry no notice type, so all types share one set
    // of notes for each box.
    for (auto [box, field] : {std::pair{letter_.header, "Header"}, std::pair{letter_.matter, "Matter"},
                              std::pair{letter_.footer, "Footer"}})
        masters::attachNarrationNoteKeys(box, QStringLiteral("FrmNotice"), QString::fromLatin1(field),
                                         QStringLiteral("Notice"));

    accept_ = parts::button(this, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    auto *print = parts::button(this, QStringLiteral("Command7"), QStringLiteral("&Print Preview"));
    auto *remove = parts::button(this, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    auto *reject = parts::button(this, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    int x = 1800;
    // Each button starts 1820 after the one before: 1800, 3620, 5440 and 7260. The last ends at
    // 8960, within the form's 9600; a fifth button would not fit at this width.
    for (QPushButton *b : {accept_, print, remove, reject}) {
        parts::placeTw(b, x, 6950, 1700, 420);
        x += 1700 + 120;
    }

    type_.code = parts::hiddenBox(this, QStringLiteral("Text6"));
    number_.prefix = parts::hiddenBox(this, QStringLiteral("Text10"));
    number_.start = parts::hiddenBox(this, QStringLiteral("Text11"));
    held_ = parts::hiddenBox(this, QStringLiteral("Text12"));
    number_.typed = parts::hiddenCheck(this, QStringLiteral("Check2"));
    // The same column and table names are written out in numberChanged, leaveNumber and
    // SaveNotice. They must stay equal, or the number offered and the number held would belong to
    // different keys.
    number_.keyColumn = QStringLiteral("Sno");
    number_.table = QStringLiteral("Notice");

    users::registerButtonRole(accept_, users::Role::Save);
    users::registerButtonRole(print, users::Role::Print);
    users::registerButtonRole(remove, users::Role::Delete);

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({number_.number, date_, accept_});
    keys_->setButtons({accept_, print, remove, reject}, number_.number);
    // Reject skips the validators, so the window can be left even while the number is held by
    // another desktop or the date is outside the financial year.
    keys_->setCausesValidation(reject, false);
    keys_->setValidator(number_.number, [this] { return leaveNumber(QStringLiteral("Serial No ")); });
    // A validator returns true to let the focus go, hence the negation: a date outside the year
    // gives false.
    keys_->setValidator(date_, [this] { return !common::IsDateOutsideFinYear(date_); });
    // Escape jumps over the date straight to the header text. It goes through leaveNumber first,
    // so this short cut can't get past a number that is refused.
    keys_->onKey(number_.number, Qt::Key_Escape, [this] {
        if (leaveNumber(QStringLiteral("No ")))
            letter_.header->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(letter_.header, Qt::Key_Escape, [this] { letter_.matter->setFocus(Qt::OtherFocusReason); });
    keys_->onKey(letter_.matter, Qt::Key_Escape, [this] { letter_.footer->setFocus(Qt::OtherFocusReason); });
    keys_->onKey(letter_.footer, Qt::Key_Escape, [this] { accept_->setFocus(Qt::OtherFocusReason); });
    // Without this filter eventFilter would not see the number box's keys, and the prefix handling
    // there would not run.
    number_.number->installEventFilter(this);
    setTabOrder(number_.number, date_);
    setTabOrder(date_, letter_.header);
    setTabOrder(letter_.header, letter_.matter);
    setTabOrder(letter_.matter, letter_.footer);
    setTabOrder(letter_.footer, accept_);
    setTabOrder(accept_, print);
    setTabOrder(print, remove);
    setTabOrder(remove, reject);

    // textChanged fires for text set by code as well as for typing, so a new number written into
    // the box by takeNextNumber also moves the hold and reloads the window. Setting the same text
    // again emits nothing.
    connect(number_.number, &QLineEdit::textChanged, this, &FrmNotice::numberChanged);
    connect(accept_, &QPushButton::clicked, this, &FrmNotice::SaveNotice);
    connect(print, &QPushButton::clicked, this, [this] {
        // The right is looked up at each click, not once here, because rightsKey_ changes whenever
        // the window is opened for another type.
        if (users::checkRight(rightsKey(), users::Role::Print))
            PrintNotice();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (parts::deleteConfirmed(rightsKey()))
            DeleteNotice();
    });
    connect(reject, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Reject")))
            ui::ScreenRegistry::closeScreen(this);
    });
    common::attachFocusHighlight(this);
}

QString FrmNotice::rightsKey() const
{
    return rightsKey_;
}

// The order matters. The prefix and start number must be in their boxes before takeNextNumber,
// which works from number_ alone, and the code before CopyNoticeTypeTexts, which reads it. The
// texts are copied last because a change of the number runs ShowNotice, and that clears the letter
// boxes.
void FrmNotice::OpenNotice(const QString &typeName, const QString &rightsKey)
{
    rightsKey_ = rightsKey;
    type_.name->clear();
    date_->setText(Date::today().toString());
    type_.name->setText(typeName.trimmed());
    type_.name->setEnabled(false);
    title_->setText(typeName.trimmed());
    std::optional<NoticeTypeRecord> type = common::readOrNone(findNoticeTypeByName, typeName);
    if (type) {
        number_.prefix->setText(type->prefix);
        number_.start->setText(QString::number(type->startNo));
        type_.code->setText(QString::number(type->number));
    }
    takeNextNumber();
    CopyNoticeTypeTexts();
}

void FrmNotice::takeNextNumber()
{
    parts::offerNextPrefixedNumber(number_);
}

// The type is found through the hidden code box, which ShowNotice overwrites with the type of a
// stored notice. When no type is found the three boxes stay blank.
void FrmNotice::CopyNoticeTypeTexts()
{
    letter_.clear();
    std::optional<NoticeTypeRecord> type = common::readOrNone(findNoticeType, type_.code->text());
    if (!type)
        return;
    letter_.show(type->texts);
}

void FrmNotice::LetterBoxes::clear() const
{
    header->clear();
    matter->clear();
    footer->clear();
}

void FrmNotice::LetterBoxes::show(const NoticeTexts &texts) const
{
    header->setPlainText(texts.header);
    matter->setPlainText(texts.matter);
    footer->setPlainText(texts.footer);
}

void FrmNotice::numberChanged()
{
    // A failure to release or reserve is swallowed so that typing can go on and the number is
    // still looked up. The hold is asked for again in leaveNumber and, for a new notice, in
    // SaveNotice.
    try {
        common::ReleaseReservedKey(QStringLiteral("Notice"), number_.number, held_);
        // A plain number without the prefix is held as a number.
        const QString t = number_.number->text().trimmed();
        // Starting from "not empty" keeps an empty box from counting as plain, since the loop
        // would not run for it. "12" is reserved here; "N12" has to wait for leaveNumber. "0"
        // fails the test above zero, and so does a run of digits too long for 64 bits, for which
        // toLongLong gives 0.
        bool plain = !t.isEmpty();
        for (QChar c : t)
            plain = plain && c.isDigit();
        if (plain && t.toLongLong() > 0)
            common::ReserveEnteredNumber(QStringLiteral("Sno"), QStringLiteral("Notice"), number_.number);
    } catch (const std::exception &) {
    }
    ShowNotice();
}

// Returns false, after telling who holds the number, when the hold can't be had; the validator
// then keeps the focus in the box.
bool FrmNotice::leaveNumber(const QString &label)
{
    QString holder;
    if (!common::ReserveEnteredKey(QStringLiteral("Sno"), QStringLiteral("Notice"), number_.number, &holder)) {
        ui::Msg::information(common::reservationRefusal(label, number_.number->text(), holder));
        return false;
    }
    // ShowNotice refills the letter boxes from the database, so it runs only after the number was
    // typed. Without the flag, passing through the number box again would wipe texts already
    // edited but not saved.
    if (number_.typed->isChecked()) {
        ShowNotice();
        number_.typed->setChecked(false);
    }
    return true;
}

bool FrmNotice::eventFilter(QObject *watched, QEvent *event)
{
    // The && hands only the number box's events to the prefix handling. Returning true swallows
    // the key, so the box does not process it a second time.
    if (watched == number_.number && common::prefixedNumberKey(event, number_))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Looks up the number on screen and makes the window match it. When there is no such notice, the
// letter boxes are blank, the stamp is dropped and the mode is New, but the date and the type stay
// as they were, ready for a new notice.
void FrmNotice::ShowNotice()
{
    letter_.clear();
    std::optional<NoticeRecord> n = common::readOrNone(findNotice, number_.number->text());
    ui::setEntryMode(mode_, n.has_value() ? ui::EntryMode::Stored : ui::EntryMode::New, accept_);
    shownStamp_ = n ? std::optional<qint64>(n->stamp) : std::nullopt;
    if (!n)
        return;
    // A stored notice without a date leaves the date box unchanged.
    if (!n->date.isNull())
        date_->setText(n->date.toString());
    // The code and name now follow the notice, while the prefix and start number remain those of
    // the type the window was opened for.
    type_.code->setText(QString::number(n->type));
    // Cleared before the lookup, so that a missing type or a failed read leaves the name blank
    // instead of showing the previous notice's type. The texts are shown either way.
    type_.name->clear();
    if (n->type > 0) {
        try {
            if (auto t = findNoticeType(common::Cnn(), QString::number(n->type)))
                type_.name->setText(t->name);
        } catch (const std::exception &) {
        }
    }
    letter_.show(n->texts);
}

// Moves the focus to the box a refused check names. The type box is disabled and has no case; a
// field not listed leaves the focus where it is.
void FrmNotice::focusField(EntryField f)
{
    switch (f) {
    case EntryField::Code: number_.number->setFocus(Qt::OtherFocusReason); break;
    case EntryField::FromDate: date_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Reason: letter_.matter->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
}

void FrmNotice::SaveNotice()
{
    auto &cnn = common::Cnn();
    const QString number = number_.number->text();
    NoticeEntry e;
    e.dateText = date_->Text();
    e.typeName = type_.name->text();
    e.type = qint64(db::val(type_.code->text()));
    e.header = letter_.header->toPlainText();
    e.matter = letter_.matter->toPlainText();
    e.footer = letter_.footer->toPlainText();
    // Fixed before the save, because the steps after it call takeNextNumber or ShowNotice, which
    // can change mode_. The callbacks hold this and the other locals by reference, so they may run
    // only while SaveNotice is still on the stack.
    const bool isNew = mode_ == ui::EntryMode::New;
    const auto focus = [this](EntryField f) { focusField(f); };
    const QString notSaved = QStringLiteral("Notice Not Saved ???");
    parts::runEntrySave({
        .menuKey = rightsKey(),
        .mode = mode_,
        .check = [&]() -> std::optional<parts::SaveStop> {
            // A new notice's number must be this desktop's: one another desktop holds is refused.
            QString holder;
            // The hold is tried only for a new notice with a number; a blank number goes on to
            // checkNotice, as does a change to a stored notice.
            if (isNew && !number.trimmed().isEmpty() &&
                !common::ReserveEnteredKey(QStringLiteral("Sno"), QStringLiteral("Notice"), number_.number, &holder))
                return parts::SaveStop{common::reservationRefusal(QStringLiteral("Serial No "), number, holder),
                                       parts::SaveStop::Icon::Information,
                                       [this] { number_.number->setFocus(Qt::OtherFocusReason); }};
            return parts::checkStop(checkNotice(cnn, number, e, isNew), focus);
        },
        .save =
            [&] {
                // A new notice has no earlier state to compare with and passes no stamp. A change
                // passes the stamp of the notice as shown; keepingStamp gets shownStamp_ too, so
                // that a further save from this window starts from its own last one.
                return parts::outcomeStop(
                    masters::keepingStamp(saveNotice(cnn, number, e, isNew, isNew ? std::nullopt : shownStamp_), shownStamp_),
                    notSaved, focus);
            },
        .saved =
            [&] {
                // Printing must come before takeNextNumber, because PrintNotice takes the number
                // from the box, which would by then hold the next notice's.
                if (isNew) {
                    // The saved notice is printed, then the next number of the type.
                    if (users::hasRight(rightsKey(), users::Role::Print))
                        PrintNotice();
                    takeNextNumber();
                    letter_.header->setFocus(Qt::OtherFocusReason);
                } else {
                    // Reads the notice back, so the boxes and the stamp show what is stored now.
                    ShowNotice();
                    number_.number->setFocus(Qt::OtherFocusReason);
                }
            },
        .notSaved = notSaved,
    });
}

// Only the number is handed to the report, so the print shows the notice as stored; changes in the
// letter boxes appear only once they are saved.
void FrmNotice::PrintNotice()
{
    output::RunPrintFormReport(QStringLiteral("NOT"), kNoticePrintForm, noticePrintQueries(), QString(), common::Cnn(),
                               noticePrintParams(number_.number->text()));
}

void FrmNotice::DeleteNotice()
{
    // The stamp goes along only while a stored notice is shown. If the delete does not go through,
    // the window keeps the number and texts as they are.
    const DeleteOutcome out =
        deleteNotice(common::Cnn(), number_.number->text(), mode_ == ui::EntryMode::Stored ? shownStamp_ : std::nullopt);
    if (!parts::deleteWentThrough(out, number_.number, QStringLiteral("Notice Not Deleted ???")))
        return;
    parts::retypeNumber(number_.number);
    number_.number->setFocus(Qt::OtherFocusReason);
}

// closed_ makes a second call do nothing, so the hold is released once. An error in the release is
// swallowed and can't keep the window from closing.
void FrmNotice::windowClosing()
{
    if (closed_)
        return;
    closed_ = true;
    try {
        common::ReleaseReservedKey(QStringLiteral("Notice"), number_.number, held_);
    } catch (const std::exception &) {
    }
    common::ClearActiveControlHighlight();
}

void FrmNotice::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

void OpenNotice(const QString &typeName, const QString &tag)
{
    auto &reg = ui::ScreenRegistry::instance();
    // The cast gives null when the registry opens no window or one of another class; nothing
    // further happens then.
    auto *w = qobject_cast<FrmNotice *>(reg.open(QString::fromLatin1(kNoticeScreenKey)));
    if (!w)
        return;
    // The tag's first part, up to the comma, is the type's number: a tag starting "12," gives the
    // key "MNOTICE(12)", and an empty tag gives "MNOTICE(0)". Each type thus has its own rights,
    // although all share one window.
    const QString number = tag.section(QLatin1Char(','), 0, 0).trimmed();
    const QString key = QStringLiteral("MNOTICE(%1)").arg(number.isEmpty() ? QStringLiteral("0") : number);
    w->OpenNotice(typeName, key);
    users::ApplyFormRightsByMenuTag(w, tag, key);
    w->activateWindow();
    w->raise();
}

} // namespace raridi::messages
