#include "fees/bills/FrmFeebillHF.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/ReadOrNone.h"
#include "fees/bills/ModFeebillHF.h"
#include "masters/MasterWindowParts.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"
#include "ui/SaveStep.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::fees {

namespace parts = masters::parts;

FrmFeebillHF::FrmFeebillHF(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFeebillHF"));
    setWindowTitle(QStringLiteral("  Monthly Fee Bill Print [ Header / Footer ]"));
    const int width = 9000;
    parts::sizeTw(this, width, 6300);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    setPalette(pal);
    setAutoFillBackground(true);
    auto header = parts::buildHeader(this, width);
    parts::setHeaderTitle(header, QStringLiteral("Monthly Fee Bill Print"));

    auto *heads = parts::frame(this, QStringLiteral("Frame1"), QStringLiteral(" Header "));
    parts::placeTw(heads, 60, 780, width - 120, 2400);
    auto *foots = parts::frame(this, QStringLiteral("Frame3"), QStringLiteral(" Footer "));
    parts::placeTw(foots, 60, 3240, width - 120, 1560);
    for (int i = 0; i < 8; ++i) {
        QWidget *frame = i < 5 ? heads : foots;
        const int row = i < 5 ? i : i - 5;
        parts::placeTw(parts::label(frame, QStringLiteral("Label%1").arg(i + 1), QStringLiteral("%1.").arg(row + 1)), 120,
                       300 + row * 420, 400, 315);
        QLineEdit *box = parts::entryBox(frame, QStringLiteral("Text%1").arg(i + 1), 255);
        parts::upperCaseTyping(box);
        parts::placeTw(box, 540, 300 + row * 420, width - 900, 315);
        boxes_[size_t(i)] = box;
    }
    auto *buttons = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(buttons, 60, 4860, width - 120, 900);
    command2_ = parts::button(buttons, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    command4_ = parts::button(buttons, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    parts::placeTw(command2_, 2400, 270, 1635, 375);
    parts::placeTw(command4_, 4935, 270, 1635, 375);
    users::registerButtonRole(command2_, users::Role::Save);

    keys_ = new ui::KeyRouter(this);
    QList<QWidget *> order(boxes_.begin(), boxes_.end());
    order << command2_ << command4_;
    keys_->setFields(order);
    keys_->setButtons({command2_, command4_}, boxes_[0]);
    keys_->setCausesValidation(command4_, false);
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));

    connect(command2_, &QPushButton::clicked, this, &FrmFeebillHF::SaveBillHeaderFooter);
    connect(command4_, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Reject")) && closeWindow)
            closeWindow();
    });
    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, QString::fromLatin1(kSettingsMenuKey));
    LoadBillHeaderFooter();
}

void FrmFeebillHF::LoadBillHeaderFooter()
{
    const std::optional<BillHeaderFooter> hf = common::readOrSay(fees::LoadBillHeaderFooter);
    // Lines that could not be read are shown as none, and saved as the clerk types them.
    shownStamp_ = hf ? std::optional<qint64>(hf->stamp) : std::nullopt;
    for (int i = 0; i < 8; ++i)
        boxes_[size_t(i)]->setText(hf ? hf->lines[size_t(i)] : QString());
}

void FrmFeebillHF::SaveBillHeaderFooter()
{
    ui::SaveStepParts steps;
    steps.screen = QString::fromLatin1(kBillHeaderFooterKey);
    steps.question = QStringLiteral("Accept");
    steps.entry = [] { return QStringLiteral("Bill Header / Footer"); };
    steps.quietWithoutWords = true; // a right refused says so itself
    steps.save = [this]() -> std::optional<ui::SaveStop> {
        BillHeaderFooter hf;
        for (int i = 0; i < 8; ++i)
            hf.lines[size_t(i)] = boxes_[size_t(i)]->text();
        const HeaderFooterSave out = fees::SaveBillHeaderFooter(common::Cnn(), hf, shownStamp_);
        if (out.saved) {
            shownStamp_ = out.stamp; // the window's next save is over its own
            return std::nullopt;
        }
        return ui::SaveStop{out.message, ui::SaveStop::Icon::Error, {}};
    };
    ui::runSaveStep(steps);
}

void ShowBillHeaderFooterWindow(QWidget *parent)
{
    parts::ModalWindow host(QStringLiteral("frmFeebillHFWindow"), parent);
    host.setWindowTitle(QStringLiteral("  Monthly Fee Bill Print [ Header / Footer ]"));
    auto *form = new FrmFeebillHF(&host);
    host.setForm(form, [] { common::ClearActiveControlHighlight(); });
    form->closeWindow = [&host] { host.reject(); };
    host.exec();
}

} // namespace raridi::fees
