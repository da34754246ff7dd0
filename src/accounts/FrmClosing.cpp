#include "accounts/FrmClosing.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ShortNames.h"
#include "masters/MasterWindowParts.h"
#include "masters/ScreenBuilders.h"
#include "picklists/Dialogs.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/Units.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::accounts {

namespace parts = masters::parts;

namespace {

const char *const kOptionCaptions[6] = {
    "Export Student Outstandings As Opening Balance", "Export Party Outstandings As Opening Balance",
    "Export Current Stock As Opening Stock",          "Export Employees Outstandings As Opening Balance",
    "Export Library Books In Pending Details",        "Export Cash In Hand  As Opening Cash Balance",
};

ui::MaskedDateEdit *dateBox(QWidget *parent, const char *name, int left, int top)
{
    auto *m = new ui::MaskedDateEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    parts::placeTw(m, left, top, 1275, 315);
    QPalette p = m->palette();
    p.setColor(QPalette::Base, ui::vbColor(parts::kEntryYellow));
    m->setPalette(p);
    return m;
}

} // namespace

FrmClosing::FrmClosing(QWidget *parent, std::optional<ClosingPlace> place) : QDialog(parent), place_(std::move(place))
{
    const int width = 9600;
    parts::steelBlueFormWithHeader(this, QStringLiteral("FrmClosing"), QStringLiteral(" Financial Year Closing"),
                                   QStringLiteral("Current Financial Year Closing"), width, 6900);

    int label = 0;
    auto caption = [&](QWidget *frame, const char *text, int left, int top, int w) {
        QLabel *l = parts::label(frame, QStringLiteral("Label14_%1").arg(label++), QString::fromLatin1(text));
        parts::placeTw(l, left, top, w + 180, 315);
    };

    auto *current = parts::frame(this, QStringLiteral("Frame1"), QStringLiteral(" Current Financial Year "));
    parts::placeTw(current, 60, 900, 4710, 1665);
    caption(current, "Branch Name", 150, 330, 1200);
    text1_ = parts::entryBox(current, QStringLiteral("Text1"), common::kShortNameMaxLength);
    text1_->setReadOnly(true);
    parts::placeTw(text1_, 1560, 330, 2955, 315);
    caption(current, "From Date", 150, 750, 1200);
    mask1_ = dateBox(current, "MaskEdBox1", 1560, 750);
    mask1_->setReadOnly(true);
    caption(current, "To Date", 150, 1170, 1200);
    mask2_ = dateBox(current, "MaskEdBox2", 1560, 1170);
    mask2_->setReadOnly(true);

    auto *next = parts::frame(this, QStringLiteral("Frame2"), QStringLiteral(" New Financial Year "));
    parts::placeTw(next, 4830, 900, 4710, 1665);
    caption(next, "Branch Name", 150, 330, 1200);
    text2_ = parts::entryBox(next, QStringLiteral("Text2"), common::kShortNameMaxLength);
    text2_->setToolTip(QStringLiteral("The new year's data file: letters, digits, ( ) and -"));
    parts::placeTw(text2_, 1560, 330, 2955, 315);
    caption(next, "From Date", 150, 750, 1200);
    mask3_ = dateBox(next, "MaskEdBox3", 1560, 750);
    caption(next, "To Date", 150, 1170, 1200);
    mask4_ = dateBox(next, "MaskEdBox4", 1560, 1170);

    auto *optionsFrame = parts::frame(this, QStringLiteral("Frame3"), QStringLiteral(" Closing Options "));
    parts::placeTw(optionsFrame, 60, 2640, 9480, 2985);
    for (int i = 0; i < 6; ++i) {
        auto *c = new QCheckBox(QString::fromLatin1(kOptionCaptions[i]), optionsFrame);
        c->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        parts::placeTw(c, 300, 330 + i * 420, 8800, 315);
        checks_[i] = c;
    }

    auto *buttons = parts::frame(this, QStringLiteral("Frame4"), QString());
    parts::placeTw(buttons, 60, 5700, 9480, 855);
    command2_ = parts::button(buttons, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    command4_ = parts::button(buttons, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    parts::placeTw(command2_, 5820, 270, 1575, 375);
    parts::placeTw(command4_, 7575, 270, 1575, 375);

    // Short names: letters, digits, "-", "(", ")"; letters come out in capitals.
    for (QLineEdit *box : {text1_, text2_}) {
        common::installKeyFilter(box, common::FilterCodeKey);
        parts::upperCaseTyping(box);
    }

    keys_ = new ui::KeyRouter(this);
    QList<QWidget *> fields{text1_, mask1_, mask2_, text2_, mask3_, mask4_};
    for (QCheckBox *c : checks_)
        fields << c;
    fields << command2_ << command4_;
    keys_->setFields(fields);
    keys_->setButtons({command2_, command4_}, text2_);
    for (qsizetype i = 1; i < fields.size(); ++i)
        setTabOrder(fields[i - 1], fields[i]);

    connect(command2_, &QPushButton::clicked, this, &FrmClosing::CloseFinancialYear);
    connect(command4_, &QPushButton::clicked, this, &FrmClosing::rejectClicked);
    common::attachFocusHighlight(this);

    ShowClosingDefaults();
    text2_->setFocus(Qt::OtherFocusReason);
}

ClosingPlace FrmClosing::place() const { return place_ ? *place_ : installationClosingPlace(); }

void FrmClosing::ShowClosingDefaults()
{
    db::Connection &cnn = common::Cnn();
    Date from, to;
    try {
        auto raridi = cnn.query(QStringLiteral("SELECT Branchname FROM Raridi ORDER BY Raridino"));
        if (raridi.next() && !raridi.text(0).trimmed().isEmpty())
            text1_->setText(raridi.text(0));
        auto dt = cnn.query(QStringLiteral("SELECT Fromyear, Toyear FROM Dt"));
        if (dt.next()) {
            from = dt.date("Fromyear");
            to = dt.date("Toyear");
        }
    } catch (const db::Error &) {
    }
    mask1_->setDate(from.qdate());
    mask2_->setDate(to.qdate());
    // Without the year's dates nothing is proposed: the clerk types the new year.
    if (auto next = proposeNextYear(from, to)) {
        mask3_->setDate(next->from.qdate());
        mask4_->setDate(next->to.qdate());
    }
    for (QCheckBox *c : checks_)
        c->setChecked(true);
}

ClosingOptions FrmClosing::options() const
{
    return {checks_[0]->isChecked(), checks_[1]->isChecked(), checks_[2]->isChecked(),
            checks_[3]->isChecked(), checks_[4]->isChecked(), checks_[5]->isChecked()};
}

void FrmClosing::CloseFinancialYear()
{
    if (const QString why = closingRightsRefusal(); !why.isEmpty()) {
        ui::Msg::information(why);
        return;
    }
    const ClosingRequest request{text2_->text(), mask3_->Text(), mask4_->Text(), options()};
    const ClosingPlace where = place();
    std::optional<ClosingRefusal> refusal;
    try {
        refusal = checkClosing(request, where);
    } catch (const db::Error &e) {
        refusal = ClosingRefusal{QStringLiteral("Financial Year Not Closed: ") + e.message() + QStringLiteral(" ???"),
                                 QStringLiteral("Text2")};
    }
    if (refusal) {
        ui::Msg::information(refusal->message);
        if (auto *box = findChild<QWidget *>(refusal->control))
            box->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!parts::areYouSure(QStringLiteral("Accept")))
        return;

    // The window stays up under the progress window: hiding a modal window would end it,
    // and after a failure it must still hold what was typed.
    ClosingResult done;
    {
        picklists::ProgressWindow progress(QStringLiteral("Closing Current Financial Year !!! Please Wait ........"));
        done = accounts::CloseFinancialYear(common::Cnn().info(), request, where,
                                            [&](int step) { progress.setValue(step * 100.0 / 15.0); });
    }
    activateWindow(); // back from the progress window
    if (!done.closed) {
        ui::Msg::information(QStringLiteral("Financial Year Not Closed: ") + done.reason + QStringLiteral(" ???"));
        text2_->setFocus(Qt::OtherFocusReason);
        return;
    }
    ui::Msg::information(QStringLiteral("Current Financial Year Has Been Closed Successfully !!!"));
    accept();
}

void FrmClosing::rejectClicked()
{
    if (parts::areYouSure(QStringLiteral("Reject")))
        reject();
}

void FrmClosing::keyPressEvent(QKeyEvent *event)
{
    // Esc closes nothing here: on the buttons it goes back to the new branch name.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void OpenYearClosing(QWidget *parent)
{
    if (const QString why = closingRightsRefusal(); !why.isEmpty()) {
        ui::Msg::information(why);
        return;
    }
    FrmClosing w(parent);
    w.exec();
}

} // namespace raridi::accounts
