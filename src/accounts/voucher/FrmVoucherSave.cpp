// The voucher screen's save, delete, list and print: the voucher read from the boxes and
// grid, the save step with its checks and rights, and what follows a save or a delete.
#include "accounts/voucher/FrmVoucher.h"

#include "accounts/ModVouchertype.h"
#include "accounts/PartyLookup.h"
#include "accounts/PaymentModes.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/PickGrid.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "common/SettingsStore.h"
#include "common/StartupHooks.h"
#include "common/VoucherRef.h"
#include "masters/MasterWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/PrefixedNumberOffer.h"
#include "output/ReportRunner.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace raridi::accounts {

namespace parts = masters::parts;

// ---- saving, deleting, listing, printing ----------------------------------------------

VoucherEntry FrmVoucher::entryFromScreen() const
{
    // A plain copy of the screen with no checks of its own, so that checking and saving work on
    // the same values even if a box changes in between.
    VoucherEntry e;
    e.number = header_.number->text();
    e.dateText = header_.date->Text();
    e.typeName = header_.type->text();
    e.typeNumber = typeHeld_.number->text();
    e.mop = header_.payMode->text().trimmed();
    e.mopNo = cheque_.number->text();
    e.mopDateText = cheque_.date->Text();
    e.mopBank = cheque_.bank->text();
    // SaveVoucher has already read this text strictly, so an unreadable amount does not get this
    // far.
    e.mopAmount = common::shownAmount(cheque_.amount->text());
    e.clearDateText = cheque_.clearDate->Text();
    e.narration = remarks_->text();
    // Row 0 is the heading. The grid holds only the lines the user entered; the opposite postings
    // of a one-sided type are made by the save.
    for (int r = 1; r < lines_.grid->Rows(); ++r) {
        VoucherLine l;
        l.side = lines_.grid->TextMatrix(r, 0);
        l.party = lines_.grid->TextMatrix(r, 1);
        l.cr = common::shownAmount(lines_.grid->TextMatrix(r, 2));
        l.dr = common::shownAmount(lines_.grid->TextMatrix(r, 3));
        l.pcode = qint64(db::val(lines_.grid->TextMatrix(r, 4)));
        e.lines.push_back(l);
    }
    e.asNew = mode_ == ui::EntryMode::New;
    // The stamp loaded with the voucher lets the save refuse one that another desktop has
    // corrected since. A new voucher has none to compare.
    if (!e.asNew)
        e.stamp = shownStamp_.value_or(0);
    return e;
}

// Turns the field named by a refusal into the control to correct, so the checks need to know
// nothing of the widgets.
void FrmVoucher::focusField(VoucherField f)
{
    QWidget *w = nullptr;
    switch (f) {
    case VoucherField::Number: w = header_.number; break;
    case VoucherField::Date: w = header_.date; break;
    case VoucherField::TypeName: w = header_.type; break;
    case VoucherField::Mop: w = header_.payMode; break;
    case VoucherField::MopDate: w = cheque_.date; break;
    case VoucherField::ClearDate: w = cheque_.clearDate; break;
    case VoucherField::Party: w = line_.party.box; break;
    // Without lines there is nothing in the grid to correct, and the user is sent to the party box
    // to enter one.
    case VoucherField::Lines: w = lineCount() > 0 ? static_cast<QWidget *>(lines_.grid) : line_.party.box; break;
    case VoucherField::None: break;
    }
    // A control that is hidden at the moment is passed over, and None leaves the focus where it
    // is.
    if (w && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

void FrmVoucher::SaveVoucher()
{
    QString why;
    // Must come before entryFromScreen, which keeps only the amount: later checks see a number and
    // could no longer tell that the text was unreadable.
    if (!common::readAmount(cheque_.amount->text(), &why)) {
        ui::Msg::information(why);
        cheque_.amount->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Taken once, and used by the check, the save and the follow-up alike. The steps below hold
    // this and savedStamp by reference, so they are valid only while this method runs.
    const VoucherEntry e = entryFromScreen();
    qint64 savedStamp = 0;
    const auto stopAt = [this](const QString &message, VoucherField field) {
        return parts::SaveStop{message, parts::SaveStop::Icon::Information, [this, field] { focusField(field); }};
    };
    parts::runEntrySave({
        .menuKey = {},
        .mode = e.asNew ? ui::EntryMode::New : ui::EntryMode::Stored,
        .check = [&]() -> std::optional<parts::SaveStop> {
            std::optional<VoucherRefusal> refusal;
            // A failed database read in the check becomes an ordinary refusal with its text, and
            // without a field to focus.
            try {
                refusal = checkVoucherEntry(common::Cnn(), e);
            } catch (const std::exception &ex) {
                refusal = VoucherRefusal{QStringLiteral("Voucher Not Saved: %1 ???").arg(QString::fromUtf8(ex.what())),
                                         VoucherField::None};
            }
            if (!refusal)
                return std::nullopt;
            // Set when a type name has no number behind it; emptying the box forces a fresh
            // choice.
            if (refusal->clearTypeName)
                header_.type->clear();
            return stopAt(refusal->message, refusal->focus);
        },
        .save = [&]() -> std::optional<parts::SaveStop> {
            // The same checks run again inside the transaction, because another desktop may have
            // deleted the type or an account since the first pass.
            const VoucherSaveOutcome out = saveVoucherRecord(common::Cnn(), e);
            if (out.status == VoucherSaveOutcome::Refused)
                return stopAt(out.refusal.message, out.refusal.focus);
            // A failure, unlike a refusal, has no field to blame, so the stop carries no focus
            // step.
            if (out.status != VoucherSaveOutcome::Saved)
                return parts::SaveStop{QStringLiteral("Voucher Not Saved: %1 ???").arg(out.error),
                                       parts::SaveStop::Icon::Information, {}};
            // Kept for the screen after a correction: with the old stamp, a second save of the
            // same voucher would look like one changed on another desktop.
            savedStamp = out.stamp;
            return std::nullopt;
        },
        .saved =
            [&] {
                common::SaveLastVoucherType(header_.type->text(), typeHeld_.number->text());
                dirty_ = false;
                if (e.asNew) {
                    // Printing comes before takeNextNumber because PrintVoucher takes the number
                    // from the box; in the other order it would ask for a voucher not yet saved.
                    // The print right is asked only after the user says yes.
                    if (ui::Msg::question(QStringLiteral("Print ???\rAre You Sure ?"), {}, false) &&
                        users::checkFormRight(this, users::Role::Print))
                        PrintVoucher();
                    takeNextNumber();
                    header_.payMode->setFocus(Qt::OtherFocusReason);
                } else {
                    // The screen goes on showing the voucher as this save left it.
                    shownStamp_ = savedStamp;
                    header_.number->setFocus(Qt::OtherFocusReason);
                }
            },
        .notSaved = QStringLiteral("Voucher Not Saved ???"),
        // The right follows the screen's own menu item (the voucher type's).
        .askRight = false,
        .afterRight = [&] { return users::checkFormRight(this, e.asNew ? users::Role::Save : users::Role::Modify); },
    });
}

// Asks for the deletion and reacts to its outcome. Refused and Failed show a message and keep the
// voucher on screen; NotFound goes the same way as Deleted, since either way no voucher of that
// number is stored.
void FrmVoucher::DeleteVoucher()
{
    // Only a stored voucher has a loaded stamp to hold against the database; in a new entry the
    // number alone decides.
    const VoucherDeleteOutcome out = deleteVoucherRecord(
        common::Cnn(), header_.number->text(), mode_ == ui::EntryMode::New ? std::nullopt : shownStamp_);
    if (out.status == VoucherDeleteOutcome::Refused) {
        ui::Msg::information(out.message);
        header_.number->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (out.status == VoucherDeleteOutcome::Failed) {
        ui::Msg::information(QStringLiteral("Voucher Not Deleted: %1 ???").arg(out.message));
        return;
    }
    parts::retypeNumber(header_.number);
    header_.payMode->setFocus(Qt::OtherFocusReason);
}

void FrmVoucher::ListVouchers()
{
    // A list that could not be read says so and does not open.
    const std::optional<std::vector<VoucherListRow>> read = common::listOrSay(listVouchers, typeHeld_.number->text());
    if (!read)
        return;
    const std::vector<VoucherListRow> &rows = *read;
    list_.search->clear();
    list_.grid->Clear();
    // At least two rows, so that row 1 exists for the selection below even when the type has no
    // vouchers: none gives 2 rows, five give 6.
    list_.grid->setRows(std::max<int>(2, int(rows.size()) + 1));
    list_.grid->setCols(8);
    const char *heads[8] = {"No.", "Date", "M.O.P", "M.O.P No.", "M.O.P. Bank", "M.O.P Date", "Clear Date", "Voucher"};
    const int widths[8] = {1200, 1200, 1200, 1500, 2800, 1200, 1200, 2000};
    for (int c = 0; c < 8; ++c) {
        list_.grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        list_.grid->setColWidth(c, widths[c]);
        list_.grid->setColAlignment(c, 2);
    }
    list_.grid->setFixedCols(0);
    list_.grid->setFixedRows(1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const VoucherListRow &v = rows[i];
        const int r = int(i) + 1;
        // The cells follow the order of the headings above, and the two have to be changed
        // together.
        const QStringList cells{v.number, v.date, v.mop, v.mopNo, v.mopBank, v.mopDate, v.clearDate, v.typeName};
        for (int c = 0; c < 8; ++c)
            list_.grid->setTextMatrix(r, c, cells[c]);
    }
    list_.frame->show();
    list_.frame->raise();
    list_.grid->setCurrentCell(1, 1);
    list_.grid->setFocus(Qt::OtherFocusReason);
}

// Prints what is stored under the number in the box, not what is on the screen, so unsaved changes
// do not appear.
void FrmVoucher::PrintVoucher()
{
    output::RunPrintFormReport(QString::fromLatin1(kVoucherReportCode), kVoucherPrintForm, voucherPrintQueries(),
                               QString(), common::Cnn(), voucherPrintParams(header_.number->text()));
}

} // namespace raridi::accounts
