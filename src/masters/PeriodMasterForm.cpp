#include "masters/PeriodMasterForm.h"

#include "common/DateEntry.h"
#include "masters/PeriodBoxes.h"
#include "ui/FlexGrid.h"
#include "ui/FocusMap.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "users/Rights.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::masters {

PeriodMasterForm::PeriodMasterForm(Mode mode, const Spec &spec, QWidget *parent) : ListedMasterForm(mode, spec, parent)
{
}

void PeriodMasterForm::caption(QGroupBox *frame, const char *text, int left, int top, int width)
{
    parts::placeTw(parts::label(frame, QString(), QString::fromLatin1(text)), left, top, width, 315);
}

void PeriodMasterForm::buildPeriodWindow(const Layout &layout, const OwnParts &own)
{
    const bool main = mode_ == MainMenu;
    popupList_ = layout.popupList;
    buildWindow(main ? 13260 : 5475, main ? 4500 : layout.popupHeight);

    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"),
                                QString::fromLatin1(main ? layout.frameCaption : layout.popupFrameCaption));
    parts::placeTw(frame1, 60, 900, 5355, layout.frameHeight);
    caption(frame1, "No.", 150, 300, 1100);
    caption(frame1, "Name", 150, 690, 1100);
    caption(frame1, "From Date", 150, 1080, 1100);
    caption(frame1, "To Date", 2760, 1080, 1000);
    text1_ = parts::entryBox(frame1, QStringLiteral("Text1"));
    text1_->setToolTip(parts::numberBoxToolTip());
    parts::placeTw(text1_, 1320, 300, 3855, 315);
    text2_ = parts::entryBox(frame1, QStringLiteral("Text2"), layout.nameLength);
    parts::placeTw(text2_, 1320, 690, 3855, 315);
    parts::upperCaseTyping(text2_);
    mask1_ = parts::periodDateBox(frame1, "MaskEdBox1", 1320, 1080);
    mask2_ = parts::periodDateBox(frame1, "MaskEdBox2", 3900, 1080);
    const QList<QWidget *> ownBoxes = own.boxes(frame1);
    ownField_ = own.refusedField;
    ownBox_ = ownBoxes.value(0);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 900 + layout.frameHeight + 45, 5355, 855);
    const parts::EntryButtons buttons = parts::entryButtons(frame2, 270, 1575, 180);
    command2_ = buttons.accept;
    command3_ = buttons.remove;
    command4_ = buttons.reject;

    const parts::ListFrame list = parts::listFrame(this, main, layout.list);
    frame10_ = list.frame;
    grid_ = list.grid;
    label2_ = list.search;

    buildNumber(QStringLiteral("Text7"), QStringLiteral("Check3"));
    const bool blankPasses = layout.blankToDatePasses;
    keys_->setValidator(mask1_, [this] { return !common::IsDateOutsideFinYear(mask1_); });
    keys_->setValidator(mask2_, [this, blankPasses] { return parts::toDateAcceptable(mask1_, mask2_, blankPasses); });
    if (own.keys)
        own.keys();
    connect(command2_, &QPushButton::clicked, this, own.save);
    finishBuild(QList<QWidget *>{text1_, text2_, mask1_, mask2_} + ownBoxes +
                    QList<QWidget *>{command2_, command3_, command4_},
                {command2_, command3_, command4_});
}

void PeriodMasterForm::clearPeriod()
{
    text2_->clear();
    parts::clearDateBox(mask1_);
    parts::clearDateBox(mask2_);
}

void PeriodMasterForm::showPeriod(const QString &name, const Date &from, const Date &to)
{
    text2_->setText(name);
    if (!from.isNull())
        mask1_->setText(from.toString());
    if (!to.isNull())
        mask2_->setText(to.toString());
}

void PeriodMasterForm::periodShown(bool found)
{
    ui::setEntryMode(entryMode_, found ? ui::EntryMode::Stored : ui::EntryMode::New, command2_);
    users::ApplyRightsToFormControls(this);
}

void PeriodMasterForm::listInPopup()
{
    listRecords();
    parts::popUpList(frame10_, grid_, label2_, popupList_, parts::ListCursor::AsFilled);
}

void PeriodMasterForm::focusField(EntryField f)
{
    ui::focusMapped(f, {{EntryField::Code, text1_},
                        {EntryField::Name, text2_},
                        {EntryField::FromDate, mask1_},
                        {EntryField::ToDate, mask2_},
                        {ownField_, ownBox_}});
}

} // namespace raridi::masters
