/*
 * Shows and edits a single set of SMS gateway settings, so there is no number box and no list.
 * ShowSmsSettings fills the boxes and remembers the stamp of what it read; SaveSmsSettings and
 * DeleteSmsSettings hand that stamp back with their request. A save takes over the new stamp, and
 * a delete shows the form afresh. The stored password never reaches the screen: only a typed one
 * travels, separately from the other settings.
 */
#include "messages/FrmSMSSetting.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/ReadOrNone.h"
#include "masters/MasterWindowParts.h"
#include "masters/ScreenBuilders.h"
#include "messages/ModSMSSetting.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::messages {

namespace parts = masters::parts;

namespace {
const QString menuKey()
{
    return QString::fromLatin1(kSmsSettingMenuKey);
}
} // namespace

FrmSMSSetting::FrmSMSSetting(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    const int width = 7200;
    parts::steelBlueFormWithHeader(this, QStringLiteral("FrmSMSSetting"), QStringLiteral(" SMS - Setting"),
                                   QStringLiteral("SMS Setting"), width, 4900);

    const char *labels[4] = {"Provider URL", "User Name", "Password", "Sender Id"};
    const int lengths[4] = {0, 50, 20, 8};
    // The loop sets the four members through their addresses, so none of the text boxes may be
    // used before it has run.
    QLineEdit **boxes[4] = {&text1_, &text2_, &text3_, &text4_};
    // One running top places everything: the boxes stand at 960, 1380, 1800 and 2220, the choices
    // at 2640, 3000 and 3360, and the buttons at 3720 + 150 = 3870. A further row moves all that
    // follows, and the form height of 4900 has to allow for it.
    int top = 960;
    for (int i = 0; i < 4; ++i) {
        auto *l = parts::label(this, QStringLiteral("Label%1").arg(i + 1), QString::fromLatin1(labels[i]));
        parts::placeTw(l, 150, top, 1400, 315);
        *boxes[i] = parts::entryBox(this, QStringLiteral("Text%1").arg(i + 1), lengths[i]);
        parts::placeTw(*boxes[i], 1600, top, i == 0 ? 5400 : 3000, 315);
        top += 420;
    }
    text3_->setEchoMode(QLineEdit::Password);
    const char *choices[3] = {"Send Auto SMS After Demand Bill Creation", "Send Auto SMS After Fee/Money Receipt",
                              "Send Auto SMS After Student Admission"};
    // The order of the choices is fixed by their index: ShowSmsSettings and SaveSmsSettings use 0
    // for demand bills, 1 for receipts and 2 for admissions.
    for (int i = 0; i < 3; ++i) {
        check_[i] = new QCheckBox(QString::fromLatin1(choices[i]), this);
        check_[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        parts::placeTw(check_[i], 1600, top, 5000, 300);
        top += 360;
    }
    command2_ = parts::button(this, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    command3_ = parts::button(this, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    command4_ = parts::button(this, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    // The buttons begin at 1600, 3295 and 4990; the last ends at 6565, inside the width of 7200.
    int x = 1600;
    for (QPushButton *b : {command2_, command3_, command4_}) {
        parts::placeTw(b, x, top + 150, 1575, 420);
        x += 1575 + 120;
    }
    // Must come before ApplyFormRights below, which works from the registered roles.
    users::registerButtonRole(command2_, users::Role::Save);
    users::registerButtonRole(command3_, users::Role::Delete);

    auto *keys = new ui::KeyRouter(this);
    keys->setFields({text1_, text2_, text3_, text4_, check_[0], check_[1], check_[2], command2_, command3_, command4_});
    for (QWidget *b : {static_cast<QWidget *>(command2_), static_cast<QWidget *>(command3_),
                       static_cast<QWidget *>(command4_)})
        keys->setNavigation(b, ui::KeyRouter::NoMove);
    keys->setButtons({command2_, command3_, command4_}, text1_);
    setTabOrder(text1_, text2_);
    setTabOrder(text2_, text3_);
    setTabOrder(text3_, text4_);
    setTabOrder(text4_, check_[0]);
    setTabOrder(check_[0], check_[1]);
    setTabOrder(check_[1], check_[2]);
    setTabOrder(check_[2], command2_);
    setTabOrder(command2_, command3_);
    setTabOrder(command3_, command4_);

    connect(command2_, &QPushButton::clicked, this, &FrmSMSSetting::SaveSmsSettings);
    connect(command3_, &QPushButton::clicked, this, &FrmSMSSetting::DeleteSmsSettings);
    // Only this button asks before closing; the window's close box goes straight to reject().
    connect(command4_, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Reject")))
            QDialog::reject();
    });
    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    ShowSmsSettings();
    text1_->setFocus(Qt::OtherFocusReason);
}

// Clears everything first, so that with no stored settings, as after a delete, the form is blank
// and in New mode.
void FrmSMSSetting::ShowSmsSettings()
{
    for (QLineEdit *b : {text1_, text2_, text3_, text4_})
        b->clear();
    for (QCheckBox *c : check_)
        c->setChecked(false);
    text3_->setPlaceholderText(QString());
    std::optional<SmsSettings> s = common::readOrNone(loadSmsSettings);
    ui::setEntryMode(mode_, s ? ui::EntryMode::Stored : ui::EntryMode::New, command2_);
    // Set on both paths. 0 tells a later save or delete that the window saw no stored settings.
    shownStamp_ = s ? s->stamp : 0;
    if (!s)
        return;
    text1_->setText(s->providerUrl);
    text2_->setText(s->userName);
    text4_->setText(s->senderId);
    // The password stays out of the box: only that one is kept is shown.
    if (!s->sealedPassword.isEmpty())
        text3_->setPlaceholderText(QStringLiteral("(kept; type to change)"));
    check_[0]->setChecked(s->afterDemandBill);
    check_[1]->setChecked(s->afterReceipt);
    check_[2]->setChecked(s->afterAdmission);
}

void FrmSMSSetting::SaveSmsSettings()
{
    parts::runEntrySave({
        .menuKey = menuKey(),
        .mode = mode_,
        .check = {},
        .save = [this]() -> std::optional<parts::SaveStop> {
            SmsSettings s;
            s.providerUrl = text1_->text();
            s.userName = text2_->text();
            s.senderId = text4_->text();
            s.afterDemandBill = check_[0]->isChecked();
            s.afterReceipt = check_[1]->isChecked();
            s.afterAdmission = check_[2]->isChecked();
            // The typed password goes as an argument of its own, and the sealed one in s is left
            // unset. A blank box thus means no change to the password, not an empty password.
            const SmsSettingsSave out = saveSmsSettings(common::Cnn(), s, text3_->text(), shownStamp_);
            // A refusal leaves the boxes and shownStamp_ as they were, so the next try is made
            // against the same stamp.
            if (out.refusal)
                return parts::SaveStop{*out.refusal, parts::SaveStop::Icon::Warning, {}};
            shownStamp_ = out.stamp; // the window's next save is over its own
            return std::nullopt;
        },
        // The typed password is not kept in the box once stored.
        .saved = [this] {
            text3_->clear();
            text3_->setPlaceholderText(QStringLiteral("(kept; type to change)"));
        },
        .notSaved = QStringLiteral("SMS Setting Not Saved ???"),
    });
}

void FrmSMSSetting::DeleteSmsSettings()
{
    // The right is checked before the question, so a user without it is not asked to confirm
    // something that cannot follow.
    if (!users::checkRight(menuKey(), users::Role::Delete))
        return;
    if (!parts::areYouSure(QStringLiteral("Delete")))
        return;
    // A delete can fail in two ways: a returned reason is shown as a warning, a database error as
    // an error. Both leave the form and its stamp unchanged.
    try {
        if (const auto why = deleteSmsSettings(common::Cnn(), shownStamp_)) {
            ui::Msg::warning(QStringLiteral("SMS Setting Not Deleted ???\r") + *why);
            return;
        }
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("SMS Setting Not Deleted ???\r") + e.message());
        return;
    }
    // Reading again after the delete blanks the boxes and sets the mode to New and the stamp to 0.
    ShowSmsSettings();
}

void FrmSMSSetting::reject()
{
    QDialog::reject();
}

void FrmSMSSetting::keyPressEvent(QKeyEvent *event)
{
    // Esc does not close the window (the buttons' Esc goes to the address box).
    if (event->key() == Qt::Key_Escape) {
        // QDialog would answer Esc by calling reject(), so the key is accepted here and goes no
        // further.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowSmsSettingWindow(QWidget *parent)
{
    // A new window is built at each opening, so the settings are read afresh and nothing typed
    // earlier remains.
    FrmSMSSetting w(parent);
    w.exec();
}

} // namespace raridi::messages
