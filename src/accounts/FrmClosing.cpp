/*
 * Shows the year-closing dialog, gathers the new year's name, dates and carry-forward ticks, and
 * hands them to the closing run. OpenYearClosing asks the rights before it builds the window; the
 * constructor lays out the boxes and then fills them through ShowClosingDefaults. Accept leads to
 * CloseFinancialYear, which passes a check, a save and a saved step to runEntrySave. The save step
 * leaves a failed reopening in reopenError_, which the saved step reads after a successful
 * closing.
 */
#include "accounts/FrmClosing.h"

#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ShortNames.h"
#include "masters/EntryDateBox.h"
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

// The position ties three places together: caption i labels checks_[i], and options() passes the
// ticks to ClosingOptions in the same order. Moving a caption alone would make its tick switch a
// different carry-forward.
const char *const kOptionCaptions[6] = {
    "Export Student Outstandings As Opening Balance", "Export Party Outstandings As Opening Balance",
    "Export Current Stock As Opening Stock",          "Export Employees Outstandings As Opening Balance",
    "Export Library Books In Pending Details",        "Export Cash In Hand  As Opening Cash Balance",
};

} // namespace

FrmClosing::FrmClosing(QWidget *parent, std::optional<ClosingPlace> place) : QDialog(parent), place_(std::move(place))
{
    const int width = 9600;
    parts::steelBlueFormWithHeader(this, QStringLiteral("FrmClosing"), QStringLiteral(" Financial Year Closing"),
                                   QStringLiteral("Current Financial Year Closing"), width, 6900);

    // One counter runs through both year frames, so the six captions get distinct object names,
    // Label14_0 to Label14_5.
    int label = 0;
    auto caption = [&](QWidget *frame, const char *text, int left, int top, int w) {
        QLabel *l = parts::label(frame, QStringLiteral("Label14_%1").arg(label++), QString::fromLatin1(text));
        // The 180 added to the width uses the gap before the box: 150 + 1200 + 180 = 1530, just
        // short of the boxes at 1560.
        parts::placeTw(l, left, top, w + 180, 315);
    };

    auto *current = parts::frame(this, QStringLiteral("Frame1"), QStringLiteral(" Current Financial Year "));
    parts::placeTw(current, 60, 900, 4710, 1665);
    caption(current, "Branch Name", 150, 330, 1200);
    current_.branch = parts::entryBox(current, QStringLiteral("Text1"), common::kShortNameMaxLength);
    current_.branch->setReadOnly(true);
    parts::placeTw(current_.branch, 1560, 330, 2955, 315);
    caption(current, "From Date", 150, 750, 1200);
    current_.from = parts::entryDateBox(current, QStringLiteral("MaskEdBox1"), 1560, 750, 1275);
    current_.from->setReadOnly(true);
    caption(current, "To Date", 150, 1170, 1200);
    current_.to = parts::entryDateBox(current, QStringLiteral("MaskEdBox2"), 1560, 1170, 1275);
    current_.to->setReadOnly(true);

    auto *next = parts::frame(this, QStringLiteral("Frame2"), QStringLiteral(" New Financial Year "));
    parts::placeTw(next, 4830, 900, 4710, 1665);
    caption(next, "Branch Name", 150, 330, 1200);
    next_.branch = parts::entryBox(next, QStringLiteral("Text2"), common::kShortNameMaxLength);
    next_.branch->setToolTip(QStringLiteral("The new year's data file: letters, digits, ( ) and -"));
    parts::placeTw(next_.branch, 1560, 330, 2955, 315);
    caption(next, "From Date", 150, 750, 1200);
    next_.from = parts::entryDateBox(next, QStringLiteral("MaskEdBox3"), 1560, 750, 1275);
    caption(next, "To Date", 150, 1170, 1200);
    next_.to = parts::entryDateBox(next, QStringLiteral("MaskEdBox4"), 1560, 1170, 1275);

    auto *optionsFrame = parts::frame(this, QStringLiteral("Frame3"), QStringLiteral(" Closing Options "));
    parts::placeTw(optionsFrame, 60, 2640, 9480, 2985);
    for (int i = 0; i < 6; ++i) {
        auto *c = new QCheckBox(QString::fromLatin1(kOptionCaptions[i]), optionsFrame);
        c->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        // Rows are 420 apart: the sixth starts at 330 + 5 * 420 = 2430 and ends at 2745, inside
        // the frame's height of 2985. A seventh would not fit.
        parts::placeTw(c, 300, 330 + i * 420, 8800, 315);
        checks_[i] = c;
    }

    auto *buttons = parts::frame(this, QStringLiteral("Frame4"), QString());
    parts::placeTw(buttons, 60, 5700, 9480, 855);
    auto *acceptButton = parts::button(buttons, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    auto *rejectButton = parts::button(buttons, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    parts::placeTw(acceptButton, 5820, 270, 1575, 375);
    parts::placeTw(rejectButton, 7575, 270, 1575, 375);

    // Short names: letters, digits, "-", "(", ")"; letters come out in capitals.
    for (QLineEdit *box : {current_.branch, next_.branch}) {
        common::installKeyFilter(box, common::FilterCodeKey);
        parts::upperCaseTyping(box);
    }

    keys_ = new ui::KeyRouter(this);
    // This one list gives both the key router's field order and the tab order, so a new box has to
    // be added here at its place on the screen.
    QList<QWidget *> fields{current_.branch, current_.from, current_.to, next_.branch, next_.from, next_.to};
    for (QCheckBox *c : checks_)
        fields << c;
    fields << acceptButton << rejectButton;
    keys_->setFields(fields);
    keys_->setButtons({acceptButton, rejectButton}, next_.branch);
    for (qsizetype i = 1; i < fields.size(); ++i)
        setTabOrder(fields[i - 1], fields[i]);

    connect(acceptButton, &QPushButton::clicked, this, &FrmClosing::CloseFinancialYear);
    connect(rejectButton, &QPushButton::clicked, this, &FrmClosing::rejectClicked);
    common::attachFocusHighlight(this);

    // Comes after the whole layout, because it writes into the boxes and check boxes made above.
    ShowClosingDefaults();
    next_.branch->setFocus(Qt::OtherFocusReason);
}

ClosingPlace FrmClosing::place() const { return place_ ? *place_ : installationClosingPlace(); }

// Reads the branch name from the first Raridi row by number and the year from Dt. Every call ticks
// all six options again, so calling it later would undo the clerk's choices.
void FrmClosing::ShowClosingDefaults()
{
    db::Connection &cnn = common::Cnn();
    Date from, to;
    // Both reads share one try: when the Raridi query fails, Dt is not read either, the dates keep
    // their initial values and the window still opens.
    try {
        auto raridi = cnn.query(QStringLiteral("SELECT Branchname FROM Raridi ORDER BY Raridino"));
        if (raridi.next() && !raridi.text(0).trimmed().isEmpty())
            current_.branch->setText(raridi.text(0));
        auto dt = cnn.query(QStringLiteral("SELECT Fromyear, Toyear FROM Dt"));
        if (dt.next()) {
            from = dt.date("Fromyear");
            to = dt.date("Toyear");
        }
    } catch (const db::Error &) {
    }
    current_.from->setDate(from.qdate());
    current_.to->setDate(to.qdate());
    // Without the year's dates nothing is proposed: the clerk types the new year.
    if (auto next = proposeNextYear(from, to)) {
        next_.from->setDate(next->from.qdate());
        next_.to->setDate(next->to.qdate());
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
    // The entries are taken once, the dates as typed text, so the check and the run work on the
    // same values and the same place.
    const ClosingRequest request{next_.branch->text(), next_.from->Text(), next_.to->Text(), options()};
    const ClosingPlace where = place();
    // Builds a stop that shows the message and then puts the focus on the box. A null box moves no
    // focus, as for the rights refusal or a control name that findChild does not find.
    const auto information = [](const QString &message, QWidget *box) {
        return parts::SaveStop{message, parts::SaveStop::Icon::Information, [box] {
                                   if (box)
                                       box->setFocus(Qt::OtherFocusReason);
                               }};
    };
    parts::runEntrySave({
        .menuKey = {},
        .mode = ui::EntryMode::New,
        .check = [&]() -> std::optional<parts::SaveStop> {
            // The entry's right was settled at opening; it is asked again as the year closes.
            if (const QString why = closingRightsRefusal(); !why.isEmpty())
                return information(why, nullptr);
            std::optional<ClosingRefusal> refusal;
            try {
                refusal = checkClosing(request, where);
            } catch (const db::Error &e) {
                // A database error during the check becomes an ordinary refusal pointing at the
                // new branch name, so it takes the same way out as a wrong entry.
                refusal =
                    ClosingRefusal{QStringLiteral("Financial Year Not Closed: ") + e.message() + QStringLiteral(" ???"),
                                   QStringLiteral("Text2")};
            }
            if (refusal)
                return information(refusal->message, findChild<QWidget *>(refusal->control));
            return std::nullopt;
        },
        .save = [&]() -> std::optional<parts::SaveStop> {
            // The window stays up under the progress window: hiding a modal window would end
            // it, and after a failure it must still hold what was typed.
            ClosingResult done;
            {
                picklists::ProgressWindow progress(
                    QStringLiteral("Closing Current Financial Year !!! Please Wait ........"));
                // The closing keeps the year to itself: this program's connection to it is
                // closed around the run, as the whole-file tools close it, and opened again.
                const common::SuspendedDataFile open = common::SuspendDataFile();
                // The step is scaled to a percentage of 15 steps: step 3 shows 20, step 15 shows
                // 100.
                done = accounts::CloseFinancialYear(open.info, request, where,
                                                    [&](int step) { progress.setValue(step * 100.0 / 15.0); });
                // Cleared for each run, so that a second try does not repeat the reopening error
                // of the first.
                reopenError_.clear();
                // Reopens the data file before the result is looked at, so a closing that was
                // refused also gets its connection back.
                common::ResumeDataFile(open, &reopenError_);
            }
            activateWindow(); // back from the progress window
            // A failed closing can come with a failed reopening; both reasons then go into one
            // message.
            if (!done.closed)
                return information(QStringLiteral("Financial Year Not Closed: ") + done.reason + QStringLiteral(" ???")
                                       + (reopenError_.isEmpty() ? QString() : QLatin1Char('\r') + reopenError_),
                                   next_.branch);
            return std::nullopt;
        },
        .saved =
            [this] {
                ui::Msg::information(QStringLiteral("Current Financial Year Has Been Closed Successfully !!!"));
                // The year is closed even if its file could not be opened again, so this error
                // follows the success message and the window still ends as accepted.
                if (!reopenError_.isEmpty())
                    ui::Msg::error(reopenError_);
                accept();
            },
        .notSaved = QStringLiteral("Financial Year Not Closed ???"),
        .askRight = false,
    });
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
        // QDialog's own handling of Esc would reject the dialog without the question rejectClicked
        // asks. Accepting the event here also keeps it from going on to the parent.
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
    // Blocks until the dialog is accepted or rejected. The window lives on the stack, so it must
    // not be set to delete itself on closing.
    w.exec();
}

} // namespace raridi::accounts
