#include "fees/VQ_FrmFrcptPoption.h"

#include "common/AmountEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/SettingsStore.h"
#include "fees/frmFeeheadAdjust.h"
#include "masters/MasterWindowParts.h"
#include "masters/ScreenBuilders.h"
#include "ui/KeyRouter.h"
#include "ui/Units.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::fees {

namespace parts = masters::parts;

namespace {
const QString kSection = QStringLiteral("SMReceipt");
}

VQ_FrmFrcptPoption::VQ_FrmFrcptPoption(QWidget *parent) : QDialog(parent)
{
    parts::steelBlueForm(this, QStringLiteral("VQ_FrmFrcptPoption"), QStringLiteral(" Print Preview [ Fee Receipt ]"),
                         5400, 2300);
    auto *frame = parts::frame(this, QStringLiteral("Frame1"), QStringLiteral(" Page Setup "));
    parts::placeTw(frame, 60, 60, 5280, 1200);
    const char *captions[3] = {"Page Width", "Page Height", "Line Height(D)"};
    QLineEdit **boxes[3] = {&text1_, &text2_, &text3_};
    const char *names[3] = {"Text1", "Text2", "Text3"};
    for (int i = 0; i < 3; ++i) {
        parts::placeTw(parts::label(frame, QString(), QString::fromLatin1(captions[i])), 150 + i * 1700, 300, 1600, 300);
        *boxes[i] = parts::entryBox(frame, QString::fromLatin1(names[i]));
        (*boxes[i])->setAlignment(Qt::AlignRight);
        parts::placeTw(*boxes[i], 150 + i * 1700, 650, 1500, 315);
        common::installKeyFilter(*boxes[i], &common::FilterAmountKey);
        QLineEdit *b = *boxes[i];
        connect(b, &QLineEdit::editingFinished, this, [b] { b->setText(common::shownAmount(b->text()).toString()); });
    }
    auto *buttons = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(buttons, 60, 1320, 5280, 800);
    command2_ = parts::button(buttons, QStringLiteral("Command2"), QStringLiteral("&Preview"));
    command4_ = parts::button(buttons, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    parts::placeTw(command2_, 1000, 200, 1500, 375);
    parts::placeTw(command4_, 2900, 200, 1500, 375);
    parts::hiddenBoxes(this, {{&text4_, "Text4"}, {&text5_, "Text5"}, {&text6_, "Text6"}});
    check1_ = parts::hiddenCheck(this, QStringLiteral("Check1"));
    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, text2_, text3_, command2_, command4_});
    keys_->setButtons({command2_, command4_}, text1_);
    text4_->setText(common::GetAppSetting(kSection, QStringLiteral("FWidth"), QStringLiteral("1150")));
    text5_->setText(common::GetAppSetting(kSection, QStringLiteral("LHeight"), QStringLiteral("30")));
    text6_->setText(common::GetAppSetting(kSection, QStringLiteral("Fheight"), QStringLiteral("1000")));
    text1_->setText(common::shownAmount(text4_->text()).toString());
    text3_->setText(common::shownAmount(text5_->text()).toString());
    text2_->setText(common::shownAmount(text6_->text()).toString());
    connect(command2_, &QPushButton::clicked, this, &VQ_FrmFrcptPoption::Preview);
    connect(command4_, &QPushButton::clicked, this, [this] {
        check1_->setChecked(true);
        hide();
    });
    common::attachFocusHighlight(this);
}

bool VQ_FrmFrcptPoption::rejected() const
{
    return check1_->isChecked();
}

void VQ_FrmFrcptPoption::Preview()
{
    auto store = [](QLineEdit *stored, QLineEdit *box, const char *key) {
        if (common::shownAmount(stored->text()) != common::shownAmount(box->text())) {
            common::DeleteAppSetting(kSection, QString::fromLatin1(key));
            common::SaveAppSetting(kSection, QString::fromLatin1(key), QString::number(db::val(box->text())));
        }
    };
    store(text4_, text1_, "FWidth");
    store(text5_, text3_, "LHeight");
    store(text6_, text2_, "Fheight");
    hide();
}

} // namespace raridi::fees
