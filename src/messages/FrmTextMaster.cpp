#include "messages/FrmTextMaster.h"

#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/PickGrid.h"
#include "masters/NarrationNoteKeys.h"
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

// Multi-line boxes keep at most `max` characters, however the text came in.
void limitLength(QPlainTextEdit *box, int max)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, max] {
        const QString t = box->toPlainText();
        if (t.size() <= max)
            return;
        const QSignalBlocker quiet(box);
        box->setPlainText(t.left(max));
        box->moveCursor(QTextCursor::End);
    });
}

} // namespace

FrmTextMaster::FrmTextMaster(TextMasterLayout layout, Find find, Check check, Save save, Delete del, QWidget *parent)
    : QWidget(parent), layout_(std::move(layout)), find_(std::move(find)), check_(std::move(check)),
      save_(std::move(save)), delete_(std::move(del))
{
    build();
}

void FrmTextMaster::build()
{
    setObjectName(layout_.formName);
    setWindowTitle(layout_.title);
    const int width = 9600;
    int textHeights = 0;
    for (const auto &t : layout_.texts)
        textHeights += t.heightTw + 360;
    const int linesHeight = 420 * int(layout_.lines.size() + 1) + 300;
    parts::sizeTw(this, width, 840 + linesHeight + textHeights + 1000);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    setPalette(pal);
    setAutoFillBackground(true);
    auto header = parts::buildHeader(this, width);
    parts::setHeaderTitle(header, layout_.title);
    // The strip's two caption boxes: "Raridi" and the window's own word.
    if (header.band) {
        const QList<QLineEdit *> words = header.band->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly);
        const QStringList names{QStringLiteral("Text3"), QStringLiteral("Text4")};
        const QStringList captions{QStringLiteral("Raridi"), layout_.caption2};
        for (int i = 0; i < words.size() && i < 2; ++i) {
            words[i]->setObjectName(names[i]);
            words[i]->setText(captions[i]);
            words[i]->resize(words[i]->width() * 5 / 4, words[i]->height());
        }
    }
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
    for (const auto &line : layout_.lines) {
        top += 420;
        auto *l = parts::label(frame1, QStringLiteral("Label_") + line.name, line.label);
        parts::placeTw(l, 150, top, 1300, 315);
        QLineEdit *box = parts::entryBox(frame1, line.name, line.maxLength);
        parts::placeTw(box, 1500, top, line.maxLength > 10 ? 6000 : 1200, 315);
        if (line.upper)
            parts::upperCaseTyping(box);
        if (line.numeric)
            common::installKeyFilter(box, &common::FilterAmountKey);
        lines_.push_back(box);
    }
    int y = 840 + linesHeight + 60;
    for (const auto &t : layout_.texts) {
        auto *f = parts::frame(this, QStringLiteral("Frame_") + t.name, t.label);
        parts::placeTw(f, 60, y, width - 120, t.heightTw + 300);
        auto *box = new QPlainTextEdit(f);
        box->setObjectName(t.name);
        box->setTabChangesFocus(false);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, ui::vbColor(parts::kEntryYellow));
        box->setPalette(p);
        parts::placeTw(box, 90, 240, width - 300, t.heightTw);
        if (t.maxLength > 0)
            limitLength(box, t.maxLength);
        masters::attachNarrationNoteKeys(box, layout_.formName, t.field, layout_.table);
        texts_.push_back(box);
        y += t.heightTw + 330;
    }
    command2_ = parts::button(this, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    command3_ = parts::button(this, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    command4_ = parts::button(this, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    int x = width - 3 * 1575 - 3 * 180;
    for (QPushButton *b : {command2_, command3_, command4_}) {
        parts::placeTw(b, x, y + 120, 1575, 420);
        x += 1575 + 180;
    }
    parts::sizeTw(this, width, y + 640);

    frame10_ = parts::frame(this, QStringLiteral("Frame10"), QString());
    parts::placeTw(frame10_, 2800, 840, 5400, 3200);
    grid_ = new ui::FlexGrid(frame10_);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid3"));
    parts::placeTw(grid_, 60, 200, 5280, 2650);
    label2_ = parts::label(frame10_, QStringLiteral("Label2"), QString());
    label2_->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    parts::placeTw(label2_, 60, 2880, 5280, 240);
    frame10_->hide();

    text42_ = parts::hiddenBox(this, QStringLiteral("Text42"));

    users::registerButtonRole(command2_, users::Role::Save);
    users::registerButtonRole(command3_, users::Role::Delete);

    number_ = new parts::RecordNumberBox(this, text1_, text42_, nullptr, QStringLiteral("Sno"), layout_.table);
    number_->onShow = [this] { ShowRecord(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    // Tab and Enter order.
    QList<QWidget *> order;
    for (const QString &name : layout_.tabOrder)
        if (QWidget *w = findChild<QWidget *>(name))
            order << w;
    keys_ = new ui::KeyRouter(this);
    keys_->setFields(order);
    for (QPlainTextEdit *t : texts_)
        keys_->setNavigation(t, ui::KeyRouter::NoMove);
    keys_->addField(text1_, ui::KeyRouter::EnterMoves);
    keys_->setButtons({command2_, command3_, command4_}, text1_);
    keys_->setCausesValidation(command4_, false);
    keys_->setValidator(text1_, [this] { return leaveNumber(); });
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListRecords(); });
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (!leaveNumber())
            return;
        if (QWidget *w = findChild<QWidget *>(layout_.escFromNumber))
            w->setFocus(Qt::OtherFocusReason);
    });
    // Esc in a text box: the next text box, the last one to Accept.
    for (size_t i = 0; i < texts_.size(); ++i) {
        QWidget *next = i + 1 < texts_.size() ? static_cast<QWidget *>(texts_[i + 1]) : command2_;
        if (layout_.formName == QLatin1String("FrmLetterMaster") && texts_[i]->objectName() == QLatin1String("Text9"))
            next = command2_;
        keys_->onKey(texts_[i], Qt::Key_Escape, [next] { next->setFocus(Qt::OtherFocusReason); });
    }
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    // The number box is no Tab stop: the window starts in the name box.
    text1_->setFocusPolicy(Qt::ClickFocus);

    connect(command2_, &QPushButton::clicked, this, &FrmTextMaster::SaveRecord);
    connect(command3_, &QPushButton::clicked, this, [this] {
        if (parts::deleteConfirmed(layout_.menuKey))
            DeleteRecord();
    });
    connect(command4_, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Reject")))
            ui::ScreenRegistry::closeScreen(this);
    });

    parts::paintCurrentCellOnEnter(grid_);
    grid_->setFocusPolicy(Qt::ClickFocus);
    common::AttachPickGrid(grid_, text1_, label2_, frame10_);
    common::attachFocusHighlight(this);

    users::ApplyFormRights(this, layout_.menuKey);
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        ShowRecord();
}

bool FrmTextMaster::leaveNumber()
{
    QString holder;
    if (!number_->holdTypedNumber(&holder)) {
        ui::Msg::information(common::reservationRefusal(layout_.refusalLabel, text1_->text(), holder));
        return false;
    }
    return true;
}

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
    std::optional<QStringList> row;
    try {
        row = find_(common::Cnn(), text1_->text());
    } catch (const std::exception &) {
    }
    ui::setEntryMode(mode_, row.has_value() ? ui::EntryMode::Stored : ui::EntryMode::New, command2_);
    users::ApplyRightsToFormControls(this);
    if (!row)
        return;
    int i = 0;
    for (QLineEdit *l : lines_)
        l->setText(row->value(i++));
    for (QPlainTextEdit *t : texts_)
        t->setPlainText(row->value(i++));
}

void FrmTextMaster::ListRecords()
{
    std::vector<QStringList> cells;
    try {
        for (const NumberedName &r : listNumberedNames(common::Cnn(), layout_.table))
            cells.push_back({r.number, r.name});
    } catch (const std::exception &) {
    }
    parts::fillList(grid_, label2_, {{"No.", 900}, {"Name", 4000}}, cells);
    frame10_->show();
    frame10_->raise();
    parts::paintCurrentCell(grid_, parts::kCellOrange);
    grid_->setFocus(Qt::OtherFocusReason);
}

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
    auto &cnn = common::Cnn();
    const QString number = text1_->text();
    const QStringList lines = lineTexts();
    const QStringList texts = textTexts();
    const bool isNew = mode_ == ui::EntryMode::New;
    // A new record's number must be this desktop's: one another desktop holds is refused.
    if (isNew && masters::parseMasterCode(number) && !leaveNumber()) {
        text1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    parts::SaveSteps steps;
    steps.check = [&] { return check_(cnn, number, lines, texts, isNew); };
    steps.allowed = [&] { return users::checkRight(layout_.menuKey, isNew ? users::Role::Save : users::Role::Modify); };
    steps.question = isNew ? QStringLiteral("Accept") : QStringLiteral("Modify");
    steps.save = [&] { return save_(cnn, number, lines, texts, isNew); };
    steps.focus = [this](EntryField f) { focusField(f); };
    steps.notSaved = QStringLiteral("Entry Not Saved ???");
    if (!parts::runSave(steps))
        return;
    if (isNew) {
        number_->offerNextNumber();
        if (!lines_.empty())
            lines_[0]->setFocus(Qt::OtherFocusReason);
    } else {
        ShowRecord();
        text1_->setFocus(Qt::OtherFocusReason);
    }
}

void FrmTextMaster::DeleteRecord()
{
    const DeleteOutcome out = delete_(common::Cnn(), text1_->text());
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

void FrmTextMaster::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

void FrmTextMaster::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!focusWidget() && !lines_.empty())
        lines_[0]->setFocus(Qt::OtherFocusReason);
}

} // namespace raridi::messages
