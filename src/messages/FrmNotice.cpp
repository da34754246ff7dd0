#include "messages/FrmNotice.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/PrefixedNumberBox.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "masters/MasterWindowParts.h"
#include "masters/NarrationNoteKeys.h"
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
    for (int i = 0; i < 3; ++i) {
        auto *l = parts::label(frame1, QStringLiteral("Label%1").arg(i + 5), QString::fromLatin1(captions[i]));
        parts::placeTw(l, 150, 180 + i * 400, 1300, 315);
    }
    text1_ = parts::entryBox(frame1, QStringLiteral("Text1"), 12);
    parts::placeTw(text1_, 1500, 180, 1500, 315);
    mask1_ = new ui::MaskedDateEdit(frame1);
    mask1_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(mask1_, 1500, 580, 1500, 315);
    {
        QPalette p = mask1_->palette();
        p.setColor(QPalette::Base, ui::vbColor(parts::kEntryYellow));
        mask1_->setPalette(p);
    }
    text5_ = parts::entryBox(frame1, QStringLiteral("Text5"), 50);
    parts::placeTw(text5_, 1500, 980, 6000, 315);
    text5_->setEnabled(false);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QStringLiteral(" Header "));
    parts::placeTw(frame2, 60, 2300, width - 120, 1000);
    text7_ = textBox(frame2, QStringLiteral("Text7"), 680, width - 120, 255);
    auto *frame3 = parts::frame(this, QStringLiteral("Frame3"), QStringLiteral(" Matter "));
    parts::placeTw(frame3, 60, 3340, width - 120, 2400);
    text8_ = textBox(frame3, QStringLiteral("Text8"), 2080, width - 120, 0);
    text8_->setToolTip(parts::numberBoxToolTip());
    auto *frame5 = parts::frame(this, QStringLiteral("Frame5"), QStringLiteral(" Footer "));
    parts::placeTw(frame5, 60, 5780, width - 120, 1000);
    text9_ = textBox(frame5, QStringLiteral("Text9"), 680, width - 120, 255);
    for (auto [box, field] : {std::pair{text7_, "Header"}, std::pair{text8_, "Matter"}, std::pair{text9_, "Footer"}})
        masters::attachNarrationNoteKeys(box, QStringLiteral("FrmNotice"), QString::fromLatin1(field),
                                         QStringLiteral("Notice"));

    command2_ = parts::button(this, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    command7_ = parts::button(this, QStringLiteral("Command7"), QStringLiteral("&Print Preview"));
    command3_ = parts::button(this, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    command4_ = parts::button(this, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    int x = 1800;
    for (QPushButton *b : {command2_, command7_, command3_, command4_}) {
        parts::placeTw(b, x, 6950, 1700, 420);
        x += 1700 + 120;
    }

    text6_ = parts::hiddenBox(this, QStringLiteral("Text6"));
    text10_ = parts::hiddenBox(this, QStringLiteral("Text10"));
    text11_ = parts::hiddenBox(this, QStringLiteral("Text11"));
    text12_ = parts::hiddenBox(this, QStringLiteral("Text12"));
    check2_ = parts::hiddenCheck(this, QStringLiteral("Check2"));

    users::registerButtonRole(command2_, users::Role::Save);
    users::registerButtonRole(command7_, users::Role::Print);
    users::registerButtonRole(command3_, users::Role::Delete);

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, mask1_, command2_});
    keys_->setButtons({command2_, command7_, command3_, command4_}, text1_);
    keys_->setCausesValidation(command4_, false);
    keys_->setValidator(text1_, [this] { return leaveNumber(QStringLiteral("Serial No ")); });
    keys_->setValidator(mask1_, [this] { return !common::IsDateOutsideFinYear(mask1_); });
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (leaveNumber(QStringLiteral("No ")))
            text7_->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(text7_, Qt::Key_Escape, [this] { text8_->setFocus(Qt::OtherFocusReason); });
    keys_->onKey(text8_, Qt::Key_Escape, [this] { text9_->setFocus(Qt::OtherFocusReason); });
    keys_->onKey(text9_, Qt::Key_Escape, [this] { command2_->setFocus(Qt::OtherFocusReason); });
    text1_->installEventFilter(this);
    setTabOrder(text1_, mask1_);
    setTabOrder(mask1_, text7_);
    setTabOrder(text7_, text8_);
    setTabOrder(text8_, text9_);
    setTabOrder(text9_, command2_);
    setTabOrder(command2_, command7_);
    setTabOrder(command7_, command3_);
    setTabOrder(command3_, command4_);

    connect(text1_, &QLineEdit::textChanged, this, &FrmNotice::numberChanged);
    connect(command2_, &QPushButton::clicked, this, &FrmNotice::SaveNotice);
    connect(command7_, &QPushButton::clicked, this, [this] {
        if (users::checkRight(rightsKey(), users::Role::Print))
            PrintNotice();
    });
    connect(command3_, &QPushButton::clicked, this, [this] {
        if (parts::deleteConfirmed(rightsKey()))
            DeleteNotice();
    });
    connect(command4_, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Reject")))
            ui::ScreenRegistry::closeScreen(this);
    });
    common::attachFocusHighlight(this);
}

QString FrmNotice::rightsKey() const
{
    return rightsKey_;
}

void FrmNotice::OpenNotice(const QString &typeName, const QString &rightsKey)
{
    rightsKey_ = rightsKey;
    text5_->clear();
    mask1_->setText(Date::today().toString());
    text5_->setText(typeName.trimmed());
    text5_->setEnabled(false);
    title_->setText(typeName.trimmed());
    std::optional<NoticeTypeRecord> type = common::readOrNone(findNoticeTypeByName, typeName);
    if (type) {
        text10_->setText(type->prefix);
        text11_->setText(QString::number(type->startNo));
        text6_->setText(QString::number(type->number));
    }
    takeNextNumber();
    CopyNoticeTypeTexts();
}

void FrmNotice::takeNextNumber()
{
    qint64 start = qint64(db::val(text11_->text()));
    std::optional<QString> next;
    try {
        next = common::ReserveNextPrefixedNumber(text10_->text().trimmed(), QStringLiteral("Sno"),
                                                 QStringLiteral("Notice"), start);
    } catch (const std::exception &) {
    }
    if (next)
        text1_->setText(*next);
    else
        common::tellReservationFailure();
}

void FrmNotice::CopyNoticeTypeTexts()
{
    text7_->clear();
    text8_->clear();
    text9_->clear();
    std::optional<NoticeTypeRecord> type = common::readOrNone(findNoticeType, text6_->text());
    if (!type)
        return;
    text7_->setPlainText(type->header);
    text8_->setPlainText(type->matter);
    text9_->setPlainText(type->footer);
}

void FrmNotice::numberChanged()
{
    try {
        common::ReleaseReservedKey(QStringLiteral("Notice"), text1_, text12_);
        // A plain number without the prefix is held as a number.
        const QString t = text1_->text().trimmed();
        bool plain = !t.isEmpty();
        for (QChar c : t)
            plain = plain && c.isDigit();
        if (plain && t.toLongLong() > 0)
            common::ReserveEnteredNumber(QStringLiteral("Sno"), QStringLiteral("Notice"), text1_);
    } catch (const std::exception &) {
    }
    ShowNotice();
}

bool FrmNotice::leaveNumber(const QString &label)
{
    QString holder;
    if (!common::ReserveEnteredKey(QStringLiteral("Sno"), QStringLiteral("Notice"), text1_, &holder)) {
        ui::Msg::information(common::reservationRefusal(label, text1_->text(), holder));
        return false;
    }
    if (check2_->isChecked()) {
        ShowNotice();
        check2_->setChecked(false);
    }
    return true;
}

bool FrmNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == text1_
        && common::prefixedNumberKey(event, {text1_, text10_, text11_, check2_, QStringLiteral("Sno"), QStringLiteral("Notice")}))
        return true;
    return QWidget::eventFilter(watched, event);
}

void FrmNotice::ShowNotice()
{
    text7_->clear();
    text8_->clear();
    text9_->clear();
    std::optional<NoticeRecord> n = common::readOrNone(findNotice, text1_->text());
    ui::setEntryMode(mode_, n.has_value() ? ui::EntryMode::Stored : ui::EntryMode::New, command2_);
    if (!n)
        return;
    if (!n->date.isNull())
        mask1_->setText(n->date.toString());
    text6_->setText(QString::number(n->type));
    text5_->clear();
    if (n->type > 0) {
        try {
            if (auto t = findNoticeType(common::Cnn(), QString::number(n->type)))
                text5_->setText(t->name);
        } catch (const std::exception &) {
        }
    }
    text7_->setPlainText(n->header);
    text8_->setPlainText(n->matter);
    text9_->setPlainText(n->footer);
}

void FrmNotice::focusField(EntryField f)
{
    switch (f) {
    case EntryField::Code: text1_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::FromDate: mask1_->setFocus(Qt::OtherFocusReason); break;
    case EntryField::Reason: text8_->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
}

void FrmNotice::SaveNotice()
{
    auto &cnn = common::Cnn();
    const QString number = text1_->text();
    NoticeEntry e;
    e.dateText = mask1_->Text();
    e.typeName = text5_->text();
    e.type = qint64(db::val(text6_->text()));
    e.header = text7_->toPlainText();
    e.matter = text8_->toPlainText();
    e.footer = text9_->toPlainText();
    const bool isNew = mode_ == ui::EntryMode::New;
    // A new notice's number must be this desktop's: one another desktop holds is refused.
    if (isNew && !number.trimmed().isEmpty()) {
        QString holder;
        if (!common::ReserveEnteredKey(QStringLiteral("Sno"), QStringLiteral("Notice"), text1_, &holder)) {
            ui::Msg::information(common::reservationRefusal(QStringLiteral("Serial No "), number, holder));
            text1_->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    masters::parts::SaveSteps steps;
    steps.check = [&] { return checkNotice(cnn, number, e, isNew); };
    steps.allowed = [&] { return users::checkRight(rightsKey(), isNew ? users::Role::Save : users::Role::Modify); };
    steps.question = isNew ? QStringLiteral("Accept") : QStringLiteral("Modify");
    steps.save = [&] { return saveNotice(cnn, number, e, isNew); };
    steps.focus = [this](EntryField f) { focusField(f); };
    steps.notSaved = QStringLiteral("Notice Not Saved ???");
    if (!masters::parts::runSave(steps))
        return;
    if (isNew) {
        // The saved notice is printed, then the next number of the type.
        if (users::hasRight(rightsKey(), users::Role::Print))
            PrintNotice();
        takeNextNumber();
        text7_->setFocus(Qt::OtherFocusReason);
    } else {
        ShowNotice();
        text1_->setFocus(Qt::OtherFocusReason);
    }
}

void FrmNotice::PrintNotice()
{
    output::RunPrintFormReport(QStringLiteral("NOT"), kNoticePrintForm, noticePrintQueries(), QString(), common::Cnn(),
                               noticePrintParams(text1_->text()));
}

void FrmNotice::DeleteNotice()
{
    const DeleteOutcome out = deleteNotice(common::Cnn(), text1_->text());
    if (!parts::deleteWentThrough(out, text1_, QStringLiteral("Notice Not Deleted ???")))
        return;
    const QString n = text1_->text();
    text1_->setText(QString());
    text1_->setText(n);
    text1_->setFocus(Qt::OtherFocusReason);
}

void FrmNotice::windowClosing()
{
    if (closed_)
        return;
    closed_ = true;
    try {
        common::ReleaseReservedKey(QStringLiteral("Notice"), text1_, text12_);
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
    auto *w = qobject_cast<FrmNotice *>(reg.open(QString::fromLatin1(kNoticeScreenKey)));
    if (!w)
        return;
    const QString number = tag.section(QLatin1Char(','), 0, 0).trimmed();
    const QString key = QStringLiteral("MNOTICE(%1)").arg(number.isEmpty() ? QStringLiteral("0") : number);
    w->OpenNotice(typeName, key);
    users::ApplyFormRightsByMenuTag(w, tag, key);
    w->activateWindow();
    w->raise();
}

} // namespace raridi::messages
