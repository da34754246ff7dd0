/*
 * Runs an entry window for numbered records made of short lines and longer texts, with its look
 * taken from a layout and its database work from four functions given to the constructor. build
 * creates the boxes in layout order and wires the number box to ShowRecord, which finds the record
 * and sets mode_ and shownStamp_. SaveRecord and DeleteRecord rely on both, so a record must have
 * been shown before they run. lines_ and texts_ keep the layout's order, and the values passed to
 * and from the four functions depend on it.
 */
#include "messages/FrmTextMaster.h"

#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/PickGrid.h"
#include "common/ReadOrNone.h"
#include "masters/MasterSaveStops.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/ScreenBuilders.h"
#include "messages/MessageWindowParts.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace raridi::messages {

namespace parts = masters::parts;

namespace {
// The list of records over the fields, as F2 in the number box shows it.
constexpr parts::ListPlace kListPlace{2800, 840, 5400, 3200, 2650, 2880};
} // namespace

// The layout and functions are moved into members first; build uses only the members, since the
// parameters are empty shells by then.
FrmTextMaster::FrmTextMaster(TextMasterLayout layout, Find find, Check check, Save save, Delete del, QWidget *parent)
    : QWidget(parent), layout_(std::move(layout)), find_(std::move(find)), check_(std::move(check)),
      save_(std::move(save)), delete_(std::move(del))
{
    build();
}

void FrmTextMaster::build()
{
    const int width = 9600;
    int textHeights = 0;
    for (const auto &t : layout_.texts)
        textHeights += t.heightTw + 360;
    // One row more than there are lines, for the number: three lines give 420 * 4 + 300 = 1980.
    const int linesHeight = 420 * int(layout_.lines.size() + 1) + 300;
    // This height is a first estimate with 360 for each text; the final one is set below, when the
    // last text has been placed.
    auto header = parts::steelBlueFormWithHeader(this, layout_.formName, layout_.title, layout_.title, width,
                                                 840 + linesHeight + textHeights + 1000);
    parts::nameCaptionWords(header, QStringLiteral("Text3"), QStringLiteral("Text4"), layout_.caption2);
    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), layout_.formName == QLatin1String("FrmNoticeType")
                                                                     ? QStringLiteral(" Notice/Certificate Type ")
                                                                     : QString());
    parts::placeTw(frame1, 60, 840, width - 120, linesHeight);
    int top = 300;
    auto *l1 = parts::label(frame1, QStringLiteral("Label5"),
                            layout_.formName == QLatin1String("FrmLetterMaster") ? QStringLiteral("S. No.")
                                                                                 : QStringLiteral("No."));
    parts::placeTw(l1, 150, top, 1300, 315);
    text1_ = parts::entryBox(frame1, QStringLiteral("Text1"), 6);
    text1_->setToolTip(parts::numberBoxToolTip());
    parts::placeTw(text1_, 1500, top, 1200, 315);
    // The number stands at 300, so the lines follow at 720, 1140 and so on. Each box takes its
    // object name from the layout, and the tab order and the Esc target later find it by that
    // name.
    for (const auto &line : layout_.lines) {
        top += 420;
        auto *l = parts::label(frame1, QStringLiteral("Label_") + line.name, line.label);
        parts::placeTw(l, 150, top, 1300, 315);
        QLineEdit *box = parts::entryBox(frame1, line.name, line.maxLength);
        // The width follows from the length allowed: up to 10 characters get the narrow box,
        // longer ones the wide one.
        parts::placeTw(box, 1500, top, line.maxLength > 10 ? 6000 : 1200, 315);
        if (line.upper)
            parts::upperCaseTyping(box);
        if (line.numeric)
            common::installKeyFilter(box, &common::FilterAmountKey);
        lines_.push_back(box);
    }
    // With three lines the texts begin at 840 + 1980 + 60 = 2880, and each moves y on by its own
    // height plus 330: 300 for the frame and 30 between frames.
    int y = 840 + linesHeight + 60;
    for (const auto &t : layout_.texts) {
        auto *f = parts::frame(this, QStringLiteral("Frame_") + t.name, t.label);
        parts::placeTw(f, 60, y, width - 120, t.heightTw + 300);
        auto *box = letterBox(f, t.name, t.maxLength);
        parts::placeTw(box, 90, 240, width - 300, t.heightTw);
        masters::attachNarrationNoteKeys(box, layout_.formName, t.field, layout_.table);
        texts_.push_back(box);
        y += t.heightTw + 330;
    }
    // Counted back from the right edge by three widths and three gaps: 9600 - 4725 - 540 = 4335.
    // Rows 420 high from y + 120 end at y + 540, which leaves 100 below them.
    buttons_ = entryButtonRow(this, {width - 3 * 1575 - 3 * 180, y + 120, 1575, 420, 1575 + 180});
    parts::sizeTw(this, width, y + 640);

    list_ = parts::listFrame(this, false, kListPlace);
    parts::placeList(list_.frame, list_.grid, list_.search, kListPlace);

    auto *held = parts::hiddenBox(this, QStringLiteral("Text42"));

    users::registerButtonRole(buttons_.accept, users::Role::Save);
    users::registerButtonRole(buttons_.remove, users::Role::Delete);

    number_ = new parts::RecordNumberBox(this, text1_, held, nullptr, QStringLiteral("Sno"), layout_.table);
    number_->onShow = [this] { ShowRecord(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    // Tab and Enter order.
    QList<QWidget *> order;
    // The names are looked up among the finished children, so this has to come after the boxes and
    // buttons are made. A name that matches nothing is left out of the order without a word.
    for (const QString &name : layout_.tabOrder)
        if (QWidget *w = findChild<QWidget *>(name))
            order << w;
    keys_ = new ui::KeyRouter(this);
    keys_->setFields(order);
    for (QPlainTextEdit *t : texts_)
        keys_->setNavigation(t, ui::KeyRouter::NoMove);
    keys_->addField(text1_, ui::KeyRouter::EnterMoves);
    keys_->setButtons({buttons_.accept, buttons_.remove, buttons_.reject}, text1_);
    keys_->setCausesValidation(buttons_.reject, false);
    keys_->setValidator(text1_, [this] { return leaveNumber(); });
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListRecords(); });
    // A refused number keeps the user in the box. Otherwise the layout names the box to go to, and
    // if it does not exist the focus stays.
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (!leaveNumber())
            return;
        if (QWidget *w = findChild<QWidget *>(layout_.escFromNumber))
            w->setFocus(Qt::OtherFocusReason);
    });
    // Esc in a text box: the next text box, the last one to Accept.
    for (size_t i = 0; i < texts_.size(); ++i) {
        // In the letter master Text9 leads to Accept wherever it stands among the texts; the
        // pointer is captured by value and names a child that lives as long as the window.
        QWidget *next = i + 1 < texts_.size() ? static_cast<QWidget *>(texts_[i + 1]) : buttons_.accept;
        if (layout_.formName == QLatin1String("FrmLetterMaster") && texts_[i]->objectName() == QLatin1String("Text9"))
            next = buttons_.accept;
        keys_->onKey(texts_[i], Qt::Key_Escape, [next] { next->setFocus(Qt::OtherFocusReason); });
    }
    // Joins neighbours in pairs; an order with fewer than two boxes gives no pair and the loop
    // does nothing.
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    // The number box is no Tab stop: the window starts in the name box.
    text1_->setFocusPolicy(Qt::ClickFocus);

    connect(buttons_.accept, &QPushButton::clicked, this, &FrmTextMaster::SaveRecord);
    connect(buttons_.remove, &QPushButton::clicked, this, [this] {
        if (parts::deleteConfirmed(layout_.menuKey))
            DeleteRecord();
    });
    connect(buttons_.reject, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Reject")))
            ui::ScreenRegistry::closeScreen(this);
    });

    parts::paintCurrentCellOnEnter(list_.grid);
    list_.grid->setFocusPolicy(Qt::ClickFocus);
    common::AttachPickGrid(list_.grid, text1_, list_.search, list_.frame);
    common::attachFocusHighlight(this);

    // Comes after the roles are registered and onShow is set. When no number is offered,
    // ShowRecord is called directly so that the mode and the stamp are set even so.
    users::ApplyFormRights(this, layout_.menuKey);
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        ShowRecord();
}

// Tries to hold the typed number for this window and answers whether the user may leave the box.
// On a refusal it tells the user itself, naming the holder, so callers add no message of their
// own. The validator, Esc and the save check all go through here.
bool FrmTextMaster::leaveNumber()
{
    QString holder;
    if (!number_->holdTypedNumber(&holder)) {
        ui::Msg::information(common::reservationRefusal(layout_.refusalLabel, text1_->text(), holder));
        return false;
    }
    return true;
}

// The number is not among these values; save and check get it as an argument of its own.
QStringList FrmTextMaster::lineTexts() const
{
    QStringList out;
    for (QLineEdit *l : lines_)
        out << l->text();
    return out;
}

QStringList FrmTextMaster::textTexts() const
{
    QStringList out;
    for (QPlainTextEdit *t : texts_)
        out << t->toPlainText();
    return out;
}

void FrmTextMaster::ShowRecord()
{
    for (QLineEdit *l : lines_)
        l->clear();
    for (QPlainTextEdit *t : texts_)
        t->clear();
    std::optional<ShownRecord> row = common::readOrNone(find_, text1_->text());
    ui::setEntryMode(mode_, row.has_value() ? ui::EntryMode::Stored : ui::EntryMode::New, buttons_.accept);
    // Set together with the mode: a new record has no stamp, and one kept from the record before
    // would be handed to a delete.
    shownStamp_ = row ? std::optional<qint64>(row->stamp) : std::nullopt;
    users::ApplyRightsToFormControls(this);
    if (!row)
        return;
    // One counter runs through both loops, because a found record holds the lines first and the
    // texts after them. With three lines, values 0 to 2 fill the lines and value 3 the first text.
    int i = 0;
    for (QLineEdit *l : lines_)
        l->setText(row->texts.value(i++));
    for (QPlainTextEdit *t : texts_)
        t->setPlainText(row->texts.value(i++));
}

// Reads the numbers and names from the layout's table at each call, so records saved since the
// last opening are included.
void FrmTextMaster::ListRecords()
{
    std::vector<QStringList> cells;
    for (const NumberedName &r : common::listOrNone(listNumberedNames, layout_.table))
        cells.push_back({r.number, r.name});
    parts::fillList(list_.grid, list_.search, {{"No.", 900}, {"Name", 4000}}, cells);
    parts::popUpList(list_.frame, list_.grid, list_.search, kListPlace, parts::ListCursor::AsFilled);
}

// Name, State and FromDate stand for the first, second and third line, whatever their labels are.
// A layout with only two lines has no box for FromDate, and the focus then stays where it is.
void FrmTextMaster::focusField(EntryField f)
{
    QWidget *w = nullptr;
    switch (f) {
    case EntryField::Code: w = text1_; break;
    case EntryField::Name: w = lines_.size() > 0 ? lines_[0] : nullptr; break;
    case EntryField::State: w = lines_.size() > 1 ? lines_[1] : nullptr; break;
    case EntryField::FromDate: w = lines_.size() > 2 ? lines_[2] : nullptr; break;
    default: break;
    }
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

void FrmTextMaster::SaveRecord()
{
    // The values are read once for both check and save. The steps below hold references to these
    // locals, so they may be used only during this call.
    auto &cnn = common::Cnn();
    const QString number = text1_->text();
    const QStringList lines = lineTexts();
    const QStringList texts = textTexts();
    const bool isNew = mode_ == ui::EntryMode::New;
    const auto focus = [this](EntryField f) { focusField(f); };
    const QString notSaved = QStringLiteral("Entry Not Saved ???");
    parts::runEntrySave({
        .menuKey = layout_.menuKey,
        .mode = mode_,
        .check = [&]() -> std::optional<parts::SaveStop> {
            // A new record's number must be this desktop's: one another desktop holds is
            // refused (leaveNumber says so itself).
            if (isNew && masters::parseMasterCode(number) && !leaveNumber())
                return parts::SaveStop{
                    {}, parts::SaveStop::Icon::Information, [this] { focusField(EntryField::Code); }};
            return parts::checkStop(check_(cnn, number, lines, texts, isNew), focus);
        },
        .save =
            [&] {
                return parts::outcomeStop(
                    masters::keepingStamp(save_(cnn, number, lines, texts, isNew, isNew ? std::nullopt : shownStamp_),
                                          shownStamp_),
                    notSaved, focus);
            },
        .saved =
            [&] {
                // After a new record the user stands in the first line under the next number,
                // ready for another. After a change the record is read again and the number box
                // gets the focus.
                if (isNew) {
                    number_->offerNextNumber();
                    if (!lines_.empty())
                        lines_[0]->setFocus(Qt::OtherFocusReason);
                } else {
                    ShowRecord();
                    text1_->setFocus(Qt::OtherFocusReason);
                }
            },
        .notSaved = notSaved,
        .quietWithoutWords = true,
    });
}

void FrmTextMaster::DeleteRecord()
{
    // Asks nothing itself: the button's handler has put the question already, and any new caller
    // has to do the same.
    const DeleteOutcome out = delete_(common::Cnn(), text1_->text(), shownStamp_);
    if (!parts::deleteWentThrough(out, text1_, QStringLiteral("Entry Not Deleted ???")))
        return;
    number_->retype();
    if (!lines_.empty())
        lines_[0]->setFocus(Qt::OtherFocusReason);
}

void FrmTextMaster::windowClosing()
{
    number_->windowClosing();
}

// Closing is never refused here; the number box is told first, while it still exists.
void FrmTextMaster::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

void FrmTextMaster::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Moves the focus only when no box in the window has it yet, so showing the window again keeps
    // the user's place.
    if (!focusWidget() && !lines_.empty())
        lines_[0]->setFocus(Qt::OtherFocusReason);
}

} // namespace raridi::messages
